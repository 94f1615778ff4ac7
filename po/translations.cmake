# Catalogs: every po/<lang>.po is compiled with msgfmt into the asset tree's
# locale/<lang>/LC_MESSAGES/pomelane.mo (where the game finds it when run from the tree) and
# installed under the system's locale folder. A new language is one more .po file.
include(GNUInstallDirs)
find_program(MSGFMT msgfmt REQUIRED)

# POMELANE_CATALOGS (every po/*.po) comes from the top CMakeLists, which letters the sheets too.
set(POMELANE_MO_FILES)
foreach(po ${POMELANE_CATALOGS})
  get_filename_component(lang ${po} NAME_WE)
  set(mo ${POMELANE_ASSETS}/locale/${lang}/LC_MESSAGES/pomelane.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${POMELANE_ASSETS}/locale/${lang}/LC_MESSAGES
    COMMAND ${MSGFMT} --check-format --check-domain -o ${mo} ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${lang} catalog")
  list(APPEND POMELANE_MO_FILES ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()
add_custom_target(catalogs ALL DEPENDS ${POMELANE_MO_FILES})
add_dependencies(assets catalogs)

# The game looks there last, after the asset tree and a moved install.
target_compile_definitions(pomelane_platform PRIVATE POMELANE_LOCALEDIR="${CMAKE_INSTALL_FULL_LOCALEDIR}")
