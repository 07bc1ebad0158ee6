# Installing the game: the executable, its built resources, a desktop entry and an icon in the usual
# places, and a Debian package made with `cpack -G DEB`. An installed game finds its resources beside
# the executable's folder: <prefix>/bin/marblechain reads <prefix>/share/marblechain/res.
include(GNUInstallDirs)

install(TARGETS marblechain RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${CMAKE_BINARY_DIR}/res/ DESTINATION ${CMAKE_INSTALL_DATADIR}/marblechain/res COMPONENT game)
install(FILES packaging/marblechain.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES packaging/marblechain.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)

# A bitmap icon as well, for desktops that do not draw SVG icons.
find_program(MC_RSVG rsvg-convert)
if(MC_RSVG)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/marblechain.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${MC_RSVG} -w 256 -h 256 -o ${CMAKE_BINARY_DIR}/packaging/marblechain.png ${CMAKE_SOURCE_DIR}/packaging/marblechain.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/marblechain.svg
    COMMENT "Rendering the application icon" VERBATIM)
  add_custom_target(app_icon ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/marblechain.png)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/marblechain.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps COMPONENT game)
endif()

set(CPACK_PACKAGE_NAME "marblechain")
set(CPACK_PACKAGE_VENDOR "Marble Chain developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual chain shooter: pop the rolling marbles before they reach the hole")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Marble Chain developers <marblechain@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL game)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The library dependencies come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

if(MC_TESTS)
  # Packs and unpacks the whole game (about half a minute): label slow.
  add_test(NAME install_package
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/package_test.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/install_package_test)
  set_tests_properties(install_package PROPERTIES LABELS "e2e;slow" TIMEOUT 600)
endif()
