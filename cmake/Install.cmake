# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

# cmake --install: the programs under libexec/zirkola-dorq (a program's title comes from its
# file's name, so they keep their own names), a dorq-<name> link to each in bin, the manual
# page with a dorq-<name> link to it for each program, and desktop entries for the launcher
# and the intro with the issue's icon at every size of the hicolor theme.
#
# The folders an install makes are noted beside install_manifest.txt, so that
# `cmake -P build/uninstall.cmake` takes away the files and then those folders, when
# nothing else has come into them.
include(GNUInstallDirs)

set(DORQ_INSTALL_DIR ${CMAKE_INSTALL_LIBEXECDIR}/zirkola-dorq)
set(DORQ_MAN_DIR ${CMAKE_INSTALL_MANDIR}/man6)
set(DORQ_ICON_SIZES 32 48 64 128 256)

set(folders ${DORQ_INSTALL_DIR} ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR}/applications ${DORQ_MAN_DIR})
foreach(size IN LISTS DORQ_ICON_SIZES)
  list(APPEND folders ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(CODE "
  set(dorq_folders \"${folders}\")
  set(dorq_folder_list \"${CMAKE_BINARY_DIR}/install_folders.txt\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/InstallFolders.cmake\")")
configure_file(${CMAKE_CURRENT_LIST_DIR}/Uninstall.cmake.in ${CMAKE_BINARY_DIR}/uninstall.cmake @ONLY)

# A symbolic link NAME in the install's folder DIR to TARGET, listed in the manifest so that
# uninstalling takes it away too.
function(dorq_install_link dir name target)
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${dir}\")
    file(CREATE_LINK \"${target}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${dir}/${name}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${CMAKE_INSTALL_PREFIX}/${dir}/${name}\")")
endfunction()

# The links point to their programs relative to bin, so that the install can be moved (a
# package's staging folder) and still hold together.
file(RELATIVE_PATH programs_from_bin /${CMAKE_INSTALL_BINDIR} /${DORQ_INSTALL_DIR})
foreach(program IN LISTS DORQ_PROGRAMS)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${DORQ_INSTALL_DIR})
    dorq_install_link(${CMAKE_INSTALL_BINDIR} dorq-${program} "${programs_from_bin}/${program}")
  endif()
endforeach()

# One page for the four programs: `man dorq-intro` finds it as well as `man dorq`.
install(FILES ${PROJECT_SOURCE_DIR}/man/dorq.6 DESTINATION ${DORQ_MAN_DIR})
foreach(program intro launcher scroller reader)
  dorq_install_link(${DORQ_MAN_DIR} dorq-${program}.6 dorq.6)
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/desktop/zirkola-dorq-launcher.desktop
              ${PROJECT_SOURCE_DIR}/desktop/zirkola-dorq-intro.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS DORQ_ICON_SIZES)
  install(FILES ${DORQ_ASSETS}/desktop/zirkola-dorq-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zirkola-dorq.png)
endforeach()
