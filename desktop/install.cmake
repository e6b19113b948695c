# Installation, for `cmake --install` and the Debian package alike: the
# program in bin/, its defaults (test card and sample text) in
# share/flimmrix/, the menu entry, metainfo, icons and the German man page.
# No station folder is installed: each user's first start makes one
# ($XDG_DATA_HOME/flimmrix) from the defaults, so an install, upgrade or
# removal never touches a station's own files.
include(GNUInstallDirs)

install(TARGETS flimmrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The modules (the video encoder, the remote control's server, printing),
# loaded by the program from there.
get_property(flimmrix_module GLOBAL PROPERTY FLIMMRIX_MODULE)
install(TARGETS ${flimmrix_module} LIBRARY DESTINATION ${FLIMMRIX_MODULORDNER})
# The remote control from a script or a cron job.
install(PROGRAMS ${PROJECT_SOURCE_DIR}/tools/fern.py DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME flimmrix-fern)
# What a packager's strip also drops: the compilers' version notes (the
# package's own strip comes later and leaves them).
install(CODE "set(flimmrix_modulordner ${FLIMMRIX_MODULORDNER})")
install(CODE [[
    file(GLOB module "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${flimmrix_modulordner}/*.so")
    foreach(datei "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/flimmrix" ${module})
        execute_process(COMMAND objcopy --remove-section=.comment "${datei}")
    endforeach()
]])
# What lintian notes of the package and why it stands, for lintian itself.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME flimmrix)
install(FILES ${PROJECT_BINARY_DIR}/Apollo.bmp ${PROJECT_BINARY_DIR}/melde.txt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/flimmrix)

# The station as a user service of systemd (README: at boot, watched by systemd).
install(FILES ${CMAKE_CURRENT_LIST_DIR}/flimmrix.service DESTINATION lib/systemd/user)
configure_file(${CMAKE_CURRENT_LIST_DIR}/flimmrix.desktop.in ${PROJECT_BINARY_DIR}/flimmrix.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/flimmrix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_CURRENT_LIST_DIR}/flimmrix.metainfo.xml.in ${PROJECT_BINARY_DIR}/${FLIMMRIX_KENNUNG}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${FLIMMRIX_KENNUNG}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/flimmrix.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(kante 16 24 32 48 64 128 256)
    install(FILES ${PROJECT_BINARY_DIR}/symbole/flimmrix-${kante}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${kante}x${kante}/apps RENAME flimmrix.png)
endforeach()

# The man pages with this version, and the package's changelog, compressed as
# Debian wants them.
set(handbuecher)
foreach(datei flimmrix.1 flimmrix-fern.1 changelog)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/${datei}.in ${PROJECT_BINARY_DIR}/${datei} @ONLY)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${datei}.gz
        COMMAND gzip -9n -c ${PROJECT_BINARY_DIR}/${datei} > ${PROJECT_BINARY_DIR}/${datei}.gz
        DEPENDS ${PROJECT_BINARY_DIR}/${datei} VERBATIM)
    list(APPEND handbuecher ${PROJECT_BINARY_DIR}/${datei}.gz)
endforeach()
add_custom_target(handbuch ALL DEPENDS ${handbuecher})
foreach(ort ${CMAKE_INSTALL_MANDIR}/de/man1 ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${PROJECT_BINARY_DIR}/flimmrix.1.gz ${PROJECT_BINARY_DIR}/flimmrix-fern.1.gz DESTINATION ${ort})
endforeach()
# The copyright file in Debian's machine-readable form. The program carries a
# font made from EB Garamond; its licence's text is taken from the font's own
# package, which the build reads the font from anyway.
find_file(FLIMMRIX_EBGARAMOND_RECHTE copyright PATH_SUFFIXES doc/fonts-ebgaramond PATHS /usr/share NO_DEFAULT_PATH
          REQUIRED DOC "fonts-ebgaramond's copyright file")
file(READ ${FLIMMRIX_EBGARAMOND_RECHTE} ebgaramond_rechte)
string(REGEX MATCH "License: OFL-1.1\n(( [^\n]*)?\n)+" FLIMMRIX_OFL "${ebgaramond_rechte}")
string(REGEX REPLACE "^License: OFL-1.1\n|\n+$" "" FLIMMRIX_OFL "${FLIMMRIX_OFL}")
if(NOT FLIMMRIX_OFL MATCHES "SIL OPEN FONT LICENSE Version 1.1")
    message(FATAL_ERROR "the SIL Open Font License's text is not in fonts-ebgaramond's copyright file")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${PROJECT_BINARY_DIR}/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz ${PROJECT_BINARY_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# make deb: a Debian package whose dependencies come from the binary
# (dpkg-shlibdeps), not from a hand-kept list.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME flimmrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${FLIMMRIX_BETREUER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Testbild mit Rufzeichen und Laufschrift für Amateurfunk-Fernsehen")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Füllt den Bildschirm, dessen Videoausgang den ATV-Sender speist, mit einem
Testbild: ein Bild (BMP, WMF, ICO), das Rufzeichen der Station darüber und
eine Laufschrift am unteren Rand; auch als Video für DATV-Encoder.")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts the windows ask for, found by name rather than linked (DejaVu draws the
# mathematics of equation metafiles), and the German texts of Qt's own dialogs.
# flimmrix-fern is Python; it speaks WebSocket when python3-websockets is there.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core, qt6-translations-l10n, python3")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ebgaramond, python3-websockets, xdg-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The symbols stripped from the program and its modules go into a package
# of their own (flimmrix-dbgsym, found by the binaries' build ids), so that
# a crash at a station can be read: the Debian generator strips the files
# itself once it has taken their symbols, which CPack's own strip would
# have dropped before.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_STRIP_FILES OFF)
include(CPack)
