# The ghost: raced from a record the driver sets, on and off, and refused on another stage
# (label e2e).
add_test(NAME ghost.race COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/ghost_race.sh $<TARGET_FILE:pomelane-script>
  ${POMELANE_ASSETS} ${CMAKE_SOURCE_DIR}/tests/e2e/replays/stage0_human.script)
set_tests_properties(ghost.race PROPERTIES LABELS e2e TIMEOUT 600)
