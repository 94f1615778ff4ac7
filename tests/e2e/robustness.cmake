# The script driver stops on SIGTERM and SIGINT with a pad plugged in, its state dumped.
add_test(NAME e2e.stop_signals
  COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/stop_signals.sh $<TARGET_FILE:pomelane-script> ${POMELANE_ASSETS})
set_tests_properties(e2e.stop_signals PROPERTIES LABELS e2e TIMEOUT 180)
