# The catalogs and the language on screen. The catalog tests check what xgettext extracts
# from the game's code and from the asset builder against every po/*.po.
add_test(NAME catalog.runtime_texts COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/catalog_complete.sh ${CMAKE_SOURCE_DIR} src)
add_test(NAME catalog.sheet_texts COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/catalog_complete.sh ${CMAKE_SOURCE_DIR} tools/assetgen)
add_test(NAME catalog.checker_catches_faults
  COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/catalog_checker.sh ${CMAKE_SOURCE_DIR}/tests/e2e/catalog_complete.sh)
set_tests_properties(catalog.runtime_texts catalog.sheet_texts catalog.checker_catches_faults PROPERTIES LABELS unit)

# On the OpenGL device, each on an X server of its own (run with the gl tests).
add_test(NAME e2e.language_pictures
  COMMAND ${CMAKE_SOURCE_DIR}/tests/own_display.sh ${CMAKE_SOURCE_DIR}/tests/e2e/language_pictures.sh $<TARGET_FILE:pomelane-script> ${POMELANE_ASSETS})
set_tests_properties(e2e.language_pictures PROPERTIES LABELS "e2e;gl" TIMEOUT 300)

add_test(NAME e2e.language_titles
  COMMAND ${CMAKE_SOURCE_DIR}/tests/own_display.sh ${CMAKE_SOURCE_DIR}/tests/e2e/language_titles.sh $<TARGET_FILE:pomelane-script> ${POMELANE_ASSETS})
set_tests_properties(e2e.language_titles PROPERTIES LABELS "e2e;gl" TIMEOUT 300)
