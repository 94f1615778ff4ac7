# The measuring tools under tools/, run with stand-ins for what they measure.
add_test(NAME e2e.compare_neverball_ends
  COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/compare_neverball_ends.sh ${CMAKE_SOURCE_DIR}/tools/compare-neverball.sh)
set_tests_properties(e2e.compare_neverball_ends PROPERTIES LABELS e2e TIMEOUT 120)
