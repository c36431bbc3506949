# cmake --install: the programs under libexec/zirkola-dorq (a program's title comes from its
# file's name, so they keep their own names), a dorq-<name> link to each in bin, and desktop
# entries for the launcher and the intro with the issue's icon.
include(GNUInstallDirs)

set(DORQ_INSTALL_DIR ${CMAKE_INSTALL_LIBEXECDIR}/zirkola-dorq)
foreach(program IN LISTS DORQ_PROGRAMS)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${DORQ_INSTALL_DIR})
    install(CODE "
      file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
      file(CREATE_LINK \"\${CMAKE_INSTALL_PREFIX}/${DORQ_INSTALL_DIR}/${program}\"
           \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/dorq-${program}\" SYMBOLIC)
      list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/dorq-${program}\")")
  endif()
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/desktop/zirkola-dorq-launcher.desktop
              ${PROJECT_SOURCE_DIR}/desktop/zirkola-dorq-intro.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DORQ_ASSETS}/launcher/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME zirkola-dorq.png)
