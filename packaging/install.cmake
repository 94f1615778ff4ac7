# The installed game, laid out as Debian lays out its games: the program in games/, its data
# in share/games/pomelane, settings in the player's home. Also the Debian package (cpack).
include(GNUInstallDirs)

set(POMELANE_INSTALL_BINDIR games)
set(POMELANE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/pomelane)
# The program finds its data relative to itself first, so a moved install still works.
file(RELATIVE_PATH POMELANE_DATA_RELATIVE /p/${POMELANE_INSTALL_BINDIR} /p/${POMELANE_INSTALL_DATADIR})
target_compile_definitions(pomelane PRIVATE POMELANE_VERSION="${PROJECT_VERSION}"
  POMELANE_DATA_RELATIVE="${POMELANE_DATA_RELATIVE}"
  POMELANE_DATA_DIR="${CMAKE_INSTALL_PREFIX}/${POMELANE_INSTALL_DATADIR}")

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(POMELANE_PACKAGING ${CMAKE_CURRENT_LIST_DIR})
set(POMELANE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/pomelane)

# Files made from packaging/: the manual page and the changelog compressed as Debian ships
# them, the metainfo with its version.
set(POMELANE_GZ ${CMAKE_BINARY_DIR}/packaging)
foreach(f pomelane.6 changelog)
  add_custom_command(OUTPUT ${POMELANE_GZ}/${f}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${POMELANE_GZ}
    COMMAND gzip -9nc ${POMELANE_PACKAGING}/${f} > ${POMELANE_GZ}/${f}.gz
    DEPENDS ${POMELANE_PACKAGING}/${f})
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${POMELANE_GZ}/pomelane.6.gz ${POMELANE_GZ}/changelog.gz)

# Relocations resolved and made read-only at start, as Debian builds its programs.
target_link_options(pomelane PRIVATE -Wl,-z,relro,-z,now)
install(TARGETS pomelane RUNTIME DESTINATION ${POMELANE_INSTALL_BINDIR})
# Exactly the folders the game reads (bitmap/ with its per-language subfolders, stages/ with
# the built-in courses' descriptions).
install(DIRECTORY ${POMELANE_ASSETS}/XFile ${POMELANE_ASSETS}/bitmap ${POMELANE_ASSETS}/Wave
  ${POMELANE_ASSETS}/Mid ${POMELANE_ASSETS}/stages DESTINATION ${POMELANE_INSTALL_DATADIR})
install(FILES ${POMELANE_PACKAGING}/pomelane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The metainfo's release is the project's version.
configure_file(${POMELANE_PACKAGING}/pomelane.metainfo.xml.in ${POMELANE_GZ}/org.pomelane.Pomelane.metainfo.xml @ONLY)
install(FILES ${POMELANE_GZ}/org.pomelane.Pomelane.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${POMELANE_ICONS}/${size}x${size}/pomelane.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${POMELANE_GZ}/pomelane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES README.md docs/stages.md ${POMELANE_PACKAGING}/copyright ${POMELANE_GZ}/changelog.gz
  DESTINATION ${POMELANE_DOCDIR})
# The sample stage of the players' guide, for a player to copy into their own stages/.
install(DIRECTORY samples/stages DESTINATION ${POMELANE_INSTALL_DATADIR}/samples)

# cpack -G DEB in the build folder writes pomelane_<version>_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pomelane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Pomelane developers <pomelane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3-D golf with an empty drink can and an umbrella")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# xz, as Debian packs its own: the sheets drawn at higher resolutions would otherwise take the
# package past 20 MB.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# CPack indents these lines itself and turns the empty one into the paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pomelane is a 3-D golf game for one to four players, each a human at the
keyboard or a computer. Swing an umbrella at your empty drink can and send it
up a station's stairs, over a footbridge or through the traffic of a four-lane
road, or across a classroom into the trash can, in as few strokes as you can.

Free play on one stage, or a mission through all three with a score table and
an award ceremony.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time, not linked: the General MIDI sound font, the two Japanese faces, the
# rounded face translations read in and the Simplified Chinese face.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "timgm6mb-soundfont | sf2-soundfont-gm, fonts-vlgothic, fonts-motoya-l-maruberi, fonts-comfortaa, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The install test: package, unpack, run from elsewhere under the display (label install).
add_test(NAME install.package
  COMMAND ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install.package PROPERTIES LABELS install TIMEOUT 600 RUN_SERIAL ON)
