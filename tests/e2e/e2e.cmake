# Every tests/e2e/scripts/NAME.script is a test: the driver runs it headless and its
# "#expect" lines are checked against the final state. Scripts named *.soak.script are long
# runs (label soak), one test per seed of their "#seeds N N ..." line (seed 1 without one).
file(GLOB E2E_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/scripts/*.script)
foreach(script ${E2E_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  set(run ${CMAKE_SOURCE_DIR}/tests/e2e/run_script.sh $<TARGET_FILE:pomelane-script> ${script} ${POMELANE_ASSETS})
  if(script MATCHES "\\.soak\\.script$")
    file(STRINGS ${script} seed_line REGEX "^#seeds ")
    string(REGEX REPLACE "^#seeds +" "" seeds "${seed_line}")
    separate_arguments(seeds)
    if(NOT seeds)
      set(seeds 1)
    endif()
    foreach(seed ${seeds})
      add_test(NAME soak.${name}.seed${seed} COMMAND ${run} --seed ${seed})
      set_tests_properties(soak.${name}.seed${seed} PROPERTIES LABELS soak TIMEOUT 1800)
    endforeach()
  else()
    add_test(NAME e2e.${name} COMMAND ${run})
    set_tests_properties(e2e.${name} PROPERTIES LABELS e2e TIMEOUT 600)
  endif()
endforeach()

# One whole mission of four computer players under valgrind's memcheck (label valgrind), on
# the plain build: no memory error, no block of ours lost, back at the title.
find_program(VALGRIND valgrind)
if(VALGRIND)
  add_test(NAME valgrind.mission_4cpu
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/run_script.sh ${CMAKE_SOURCE_DIR}/tests/e2e/valgrind_driver.sh
      ${CMAKE_SOURCE_DIR}/tests/e2e/scripts/soak_mission_4cpu.soak.script ${POMELANE_ASSETS} --seed 1038170283)
  set_tests_properties(valgrind.mission_4cpu PROPERTIES LABELS valgrind TIMEOUT 1800
    ENVIRONMENT "POMELANE_DRIVER=$<TARGET_FILE:pomelane-script>")
endif()
