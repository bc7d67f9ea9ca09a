# What `make install` puts where, and the Debian package CPack builds from it
# (scripts/package). Paths follow the Debian layout under CMAKE_INSTALL_PREFIX
# (/usr in the package).
include(GNUInstallDirs)

set(WALL_APP_ID org.wallcontrol.WallControl)
set(WALL_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(WALL_GZ ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${WALL_GZ})

# Manual pages and the changelog go compressed, without a time stamp in the
# gzip header (a reproducible package).
foreach(name wallctl.1 wallcontrol.1 changelog.Debian)
  add_custom_command(OUTPUT ${WALL_GZ}/${name}.gz
                     COMMAND gzip -9nc ${WALL_PACKAGING}/${name} > ${WALL_GZ}/${name}.gz
                     DEPENDS ${WALL_PACKAGING}/${name} VERBATIM)
  list(APPEND WALL_GZ_FILES ${WALL_GZ}/${name}.gz)
endforeach()
add_custom_target(wall_packaging_files ALL DEPENDS ${WALL_GZ_FILES})

install(TARGETS wallcontrol wallctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${WALL_PACKAGING}/${WALL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${WALL_PACKAGING}/${WALL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${WALL_PACKAGING}/wallcontrol.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${WALL_GZ}/wallctl.1.gz ${WALL_GZ}/wallcontrol.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${WALL_PACKAGING}/wallctl.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME wallctl)
# `wallctl serve` as a service: a systemd user unit (enabled by the user with
# systemctl --user enable --now wallctl-serve) and an autostart entry the user
# may copy to ~/.config/autostart; neither starts anything by itself.
install(FILES ${WALL_PACKAGING}/wallctl-serve.service DESTINATION lib/systemd/user)
install(FILES ${WALL_PACKAGING}/wallctl-serve.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/wallcontrol/autostart)
install(FILES ${WALL_PACKAGING}/copyright ${WALL_GZ}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wallcontrol)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wallcontrol)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Wall Control developers <wallcontrol@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "operator's program for splicing video walls")
set(CPACK_PACKAGE_DESCRIPTION
    "Wall Control runs an LCD/DLP splicing video wall: a wall processor and up to\n"
    "four video matrix switchers, all on RS-232. The desktop program selects units\n"
    "on a grid of the wall, switches their sources, adjusts pictures and reads\n"
    "values back; the command-line tool wallctl does the same from scripts. A\n"
    "demo mode with a simulated wall lets everything be tried without hardware.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window needs a platform plugin, which the Qt libraries do not pull in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion")
include(CPack)
