# The measuring tools under tools/, run with stand-ins for what they measure.
add_test(NAME e2e.compare_neverball_ends
  COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/compare_neverball_ends.sh ${CMAKE_SOURCE_DIR}/tools/compare-neverball.sh)
set_tests_properties(e2e.compare_neverball_ends PROPERTIES LABELS e2e TIMEOUT 120)

# The stage checker of the game itself, on the sample stage and a broken copy of it.
add_test(NAME e2e.check_stage COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/check_stage.sh $<TARGET_FILE:pomelane> ${CMAKE_SOURCE_DIR})
set_tests_properties(e2e.check_stage PROPERTIES LABELS e2e TIMEOUT 120)
