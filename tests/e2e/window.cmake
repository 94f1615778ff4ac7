# The real game in a window of its own X server (label gl: it needs Xvfb and OpenGL).
add_test(NAME gl.fullscreen_without_wm
  COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/fullscreen_without_wm.sh $<TARGET_FILE:pomelane> ${POMELANE_ASSETS})
set_tests_properties(gl.fullscreen_without_wm PROPERTIES LABELS gl TIMEOUT 300)
