# The ghost: raced from a record the driver sets, on and off, and refused on another stage
# (label e2e).
add_test(NAME ghost.race COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/ghost_race.sh $<TARGET_FILE:pomelane-script>
  ${POMELANE_ASSETS} ${CMAKE_SOURCE_DIR}/tests/e2e/replays/stage0_human.script)
set_tests_properties(ghost.race PROPERTIES LABELS e2e TIMEOUT 600)

# The game itself with --ghost: refused files, and a good one opening at its stage (label gl:
# it needs Xvfb and OpenGL).
add_test(NAME gl.ghost_command_line
  COMMAND ${CMAKE_SOURCE_DIR}/tests/own_display.sh ${CMAKE_SOURCE_DIR}/tests/e2e/ghost_command_line.sh
    $<TARGET_FILE:pomelane> $<TARGET_FILE:pomelane-script> ${POMELANE_ASSETS}
    ${CMAKE_SOURCE_DIR}/tests/e2e/replays/recorded/human_station.rpl)
set_tests_properties(gl.ghost_command_line PROPERTIES LABELS gl TIMEOUT 600)
