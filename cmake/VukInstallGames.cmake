# Installing tromblix and vukdemo as desktop programs: the programs, their
# launcher entries, their icons in the desktop's icon theme (drawn by
# desktop/) and their manual pages (man/). All of it is the component
# vuk-games, the Debian package of that name (VukPackage.cmake).
#
# The programs go to bin/, or to the folder VUK_INSTALL_GAMESDIR names:
# scripts/package-deb.sh sets games/, where Debian keeps its games.
set(VUK_INSTALL_GAMESDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
    "Where tromblix and vukdemo are installed, under the prefix")
install(TARGETS tromblix vukdemo RUNTIME DESTINATION ${VUK_INSTALL_GAMESDIR} COMPONENT vuk-games)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/tromblix.desktop
              ${PROJECT_SOURCE_DIR}/desktop/vukdemo.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications COMPONENT vuk-games)
install(DIRECTORY ${PROJECT_BINARY_DIR}/desktop/hicolor
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons COMPONENT vuk-games)
install(FILES ${PROJECT_BINARY_DIR}/man/tromblix.6.gz ${PROJECT_BINARY_DIR}/man/vukdemo.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT vuk-games)
