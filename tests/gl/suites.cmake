# Read by ctest (a test include file): the display tests, one ctest test per suite. A suite
# starts the game once for all its tests (SetUpTestSuite), so a process per suite pays one
# start-up where a process per test paid one each. A parametrised suite runs one process per
# parameter, so the two large-window cases of a suite can run side by side under ctest -j2.
# Each runs on an X server of its own (own_display.sh).
# Set by the generated file that includes this one: GL_TESTS_EXE, GL_DISPLAY_WRAPPER,
# GL_TESTS_DIR.
if(NOT EXISTS "${GL_TESTS_EXE}")
  add_test(gl.not_built "${GL_TESTS_EXE}")
  set_tests_properties(gl.not_built PROPERTIES LABELS gl)
  return()
endif()
execute_process(COMMAND "${GL_TESTS_EXE}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE result
  TIMEOUT 60)
if(NOT result EQUAL 0)
  add_test(gl.cannot_list_tests "${GL_TESTS_EXE}" --gtest_list_tests)
  set_tests_properties(gl.cannot_list_tests PROPERTIES LABELS gl)
  return()
endif()
# Parameters' values follow a '#': only the names count.
string(REGEX REPLACE " *#[^\n]*" "" listing "${listing}")
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(groups)
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite MATCHES "/")
      list(APPEND groups "${suite}|${suite}.*")
    endif()
  elseif(suite MATCHES "/([A-Za-z0-9_]+)$")
    # Prefix/Suite. with cases Name/param: one group a parameter.
    set(bare "${CMAKE_MATCH_1}")
    if(NOT line MATCHES "^  [A-Za-z0-9_]+/([A-Za-z0-9_]+)$")
      continue()
    endif()
    set(param "${CMAKE_MATCH_1}")
    list(APPEND groups "${bare}.${param}|${suite}.*/${param}")
  endif()
endforeach()
list(REMOVE_DUPLICATES groups)
foreach(group IN LISTS groups)
  string(REPLACE "|" ";" parts "${group}")
  list(GET parts 0 name)
  list(GET parts 1 filter)
  add_test("gl.${name}" "${GL_DISPLAY_WRAPPER}" "${GL_TESTS_EXE}" "--gtest_filter=${filter}")
  set_tests_properties("gl.${name}" PROPERTIES LABELS gl ENVIRONMENT LANGUAGE=C WORKING_DIRECTORY "${GL_TESTS_DIR}")
  # ctest -j2 starts the costliest first, by the times of the last run; a fresh build has none,
  # so the suite that draws at 1280 x 960 and 1920 x 1080 (minutes a parameter, where most
  # take seconds) says so, lest the longest start last and run alone.
  if(name MATCHES "^SharpPicture\\.")
    set_tests_properties("gl.${name}" PROPERTIES COST 1000)
  endif()
endforeach()
