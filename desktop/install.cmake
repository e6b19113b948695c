# Installation: the executable with the station's default files beside it in
# one station folder (the program expects picture, ticker text and settings
# next to itself), a menu entry that starts it there, and its icons.
include(GNUInstallDirs)
set(FLIMMRIX_STATION_DIR "${CMAKE_INSTALL_LIBDIR}/flimmrix" CACHE STRING "station folder, relative to the prefix")

install(TARGETS flimmrix RUNTIME DESTINATION ${FLIMMRIX_STATION_DIR})
install(FILES ${PROJECT_BINARY_DIR}/Apollo.bmp ${PROJECT_BINARY_DIR}/melde.txt
        DESTINATION ${FLIMMRIX_STATION_DIR})

set(FLIMMRIX_STATION_PFAD "${CMAKE_INSTALL_PREFIX}/${FLIMMRIX_STATION_DIR}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/flimmrix.desktop.in ${PROJECT_BINARY_DIR}/flimmrix.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/flimmrix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/flimmrix.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/flimmrix.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(kante 16 24 32 48 64 128 256)
    install(FILES ${PROJECT_BINARY_DIR}/symbole/flimmrix-${kante}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${kante}x${kante}/apps RENAME flimmrix.png)
endforeach()
