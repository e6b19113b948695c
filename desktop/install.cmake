# Installation, for `cmake --install` and the Debian package alike: the
# program in bin/, its defaults (test card and sample text) in
# share/flimmrix/, the menu entry, metainfo, icons and the German man page.
# No station folder is installed: each user's first start makes one
# ($XDG_DATA_HOME/flimmrix) from the defaults, so an install, upgrade or
# removal never touches a station's own files.
include(GNUInstallDirs)

install(TARGETS flimmrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/Apollo.bmp ${PROJECT_BINARY_DIR}/melde.txt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/flimmrix)

configure_file(${CMAKE_CURRENT_LIST_DIR}/flimmrix.desktop.in ${PROJECT_BINARY_DIR}/flimmrix.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/flimmrix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/flimmrix.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/flimmrix.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(kante 16 24 32 48 64 128 256)
    install(FILES ${PROJECT_BINARY_DIR}/symbole/flimmrix-${kante}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${kante}x${kante}/apps RENAME flimmrix.png)
endforeach()

# The man page, compressed as Debian wants it.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/flimmrix.1.gz
    COMMAND gzip -9n -c ${CMAKE_CURRENT_LIST_DIR}/flimmrix.1 > ${PROJECT_BINARY_DIR}/flimmrix.1.gz
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/flimmrix.1 VERBATIM)
add_custom_target(handbuch ALL DEPENDS ${PROJECT_BINARY_DIR}/flimmrix.1.gz)
install(FILES ${PROJECT_BINARY_DIR}/flimmrix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
install(FILES ${PROJECT_BINARY_DIR}/flimmrix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# make deb: a Debian package whose dependencies come from the binary
# (dpkg-shlibdeps), not from a hand-kept list.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME flimmrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ATV-Flimmrix <flimmrix@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Testbild mit Rufzeichen und Laufschrift für Amateurfunk-Fernsehen")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Füllt den Bildschirm, dessen Videoausgang den ATV-Sender speist, mit einem
Testbild: ein Bild (BMP, WMF, ICO), das Rufzeichen der Station darüber und
eine Laufschrift am unteren Rand; auch als Video für DATV-Encoder.")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts the windows ask for, found by name rather than linked, and the German
# texts of Qt's own dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ebgaramond, xdg-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
