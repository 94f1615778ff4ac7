# Replays: a round recorded by a driver script and played back from the replay the game saved
# must end exactly as the round did (label e2e).
set(replay_run ${CMAKE_SOURCE_DIR}/tests/e2e/replay_matches.sh $<TARGET_FILE:pomelane-script> ${POMELANE_ASSETS})
set(replays ${CMAKE_SOURCE_DIR}/tests/e2e/replays)
add_test(NAME replay.stage0_human COMMAND ${replay_run} ${replays}/stage0_human.script 4000 1 "\"GoalFlg\":1")
add_test(NAME replay.stage1_human COMMAND ${replay_run} ${replays}/stage1_human.script 2000 1 "\"GoalFlg\":1")
add_test(NAME replay.stage2_human COMMAND ${replay_run} ${replays}/stage2_human.script 2000 1 "\"GoalFlg\":1")
add_test(NAME replay.stage0_pad COMMAND ${replay_run} ${replays}/stage0_pad.script 5000 1 "\"GoalFlg\":1")
add_test(NAME replay.mission_4cpu_ob_window_powershot COMMAND ${replay_run} ${replays}/mission_4cpu.script 80000 6
  "\"StageNo\":2" "\"Com\":1" "\"Glass\":1" "\"PowerShot\":2" "\"OB\":3")
add_test(NAME replay.mission2_give_up COMMAND ${replay_run} ${CMAKE_SOURCE_DIR}/tests/e2e/scripts/records_mission2_give_up.script
  4000 1 "\"Dasu\":[10, 10, 10, 10, 10, 10]" "\"StageNo\":8")
add_test(NAME replay.stage_carpark_human COMMAND ${replay_run} ${CMAKE_SOURCE_DIR}/tests/e2e/scripts/records_stage_carpark.script
  2100 1 "\"GoalFlg\":1" "\"StageNo\":4")
add_test(NAME replay.second_round_of_a_run COMMAND ${replay_run} ${replays}/second_round.script 9000 1 "\"Com\":1")
add_test(NAME replay.title_flow_give_up COMMAND ${replay_run} ${replays}/title_give_up.script 1200 1 "\"GiveUpFlg\":2")
set_tests_properties(replay.stage0_human replay.stage1_human replay.stage2_human replay.stage0_pad
  replay.mission_4cpu_ob_window_powershot replay.mission2_give_up replay.stage_carpark_human
  replay.second_round_of_a_run replay.title_flow_give_up
  PROPERTIES LABELS e2e TIMEOUT 600)
# The planning computer's shots depend on the game's state alone, not on how fast it thinks:
# played back on the null device and drawn by GL, the round ends the same.
add_test(NAME replay.planners COMMAND ${replay_run} ${replays}/planners.script 30000 2 "\"Skill\":\"expert\""
  "\"Skill\":\"good\"" "\"GoalFlg\":1")
set_tests_properties(replay.planners PROPERTIES LABELS e2e TIMEOUT 900)
add_test(NAME replay.planners_gl COMMAND ${replay_run} ${replays}/planners.script 30000 2 "\"Skill\":\"expert\"")
set_tests_properties(replay.planners_gl PROPERTIES LABELS gl TIMEOUT 900 ENVIRONMENT PLAYBACK_OPTIONS=--gl)
add_test(NAME replay.refused COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/replay_refused.sh $<TARGET_FILE:pomelane-script> ${POMELANE_ASSETS})
set_tests_properties(replay.refused PROPERTIES LABELS e2e TIMEOUT 300)
add_test(NAME records.unreadable COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/records_unreadable.sh
  $<TARGET_FILE:pomelane-script> ${POMELANE_ASSETS} ${replays}/stage0_human.script)
set_tests_properties(records.unreadable PROPERTIES LABELS e2e TIMEOUT 300)
# Replays recorded by the build before the stages became description files: the same play.
file(GLOB RECORDED_REPLAYS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/replays/recorded/*.rpl)
foreach(replay ${RECORDED_REPLAYS})
  get_filename_component(name ${replay} NAME_WE)
  add_test(NAME replay.recorded.${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/replay_recorded.sh
    $<TARGET_FILE:pomelane-script> ${POMELANE_ASSETS} ${replay})
  set_tests_properties(replay.recorded.${name} PROPERTIES LABELS e2e TIMEOUT 600)
endforeach()
add_test(NAME records.player_stage COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/player_stage_records.sh
  $<TARGET_FILE:pomelane-script> ${POMELANE_ASSETS})
set_tests_properties(records.player_stage PROPERTIES LABELS e2e TIMEOUT 300)
