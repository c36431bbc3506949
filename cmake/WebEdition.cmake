# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

# The web edition. Under node each full-screen program is its own file, as on the desktop
# (node/NAME.js, which the tests run with the files of the machine); in the browser the three
# are one module (web/issue.js + issue.wasm), fetched once for all their pages and run as the
# page names it (web/NAME.html, the one page of every program). modplay runs under node only.
#
# In the browser a blocking animation stays a plain loop: ASYNCIFY lets the platform sleep
# between frames and give the page its turn. Under node nothing sleeps, and the programs run
# headless there.

set(DORQ_WEB_PAGE ${PROJECT_SOURCE_DIR}/platform/web/page)
set(DORQ_WEB_COMMON_LINK -fexceptions -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
set(DORQ_WEB_BROWSER_LINK ${DORQ_WEB_COMMON_LINK} -sENVIRONMENT=web -sASYNCIFY -sASYNCIFY_STACK_SIZE=131072
    -sINVOKE_RUN=0 "-sEXPORTED_RUNTIME_METHODS=[stringToUTF8]" --pre-js ${PROJECT_SOURCE_DIR}/platform/web/browser_main.js)
set(DORQ_WEB_NODE_LINK ${DORQ_WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1
    --pre-js ${PROJECT_SOURCE_DIR}/platform/web/node_environment.js)

foreach(program IN LISTS DORQ_PROGRAMS)
  if(NOT TARGET ${program})
    continue()
  endif()
  target_link_options(${program} PRIVATE ${DORQ_WEB_NODE_LINK})
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node
                        LINK_DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/node_environment.js)
  # The page: the program's name and title in the one page of every program. A module of the
  # program's own, left by an earlier build, is no part of the site any more.
  file(REMOVE ${CMAKE_BINARY_DIR}/web/${program}.js ${CMAKE_BINARY_DIR}/web/${program}.wasm)
  set(DORQ_PAGE_PROGRAM ${program})
  configure_file(${DORQ_WEB_PAGE}/program.html ${CMAKE_BINARY_DIR}/web/${program}.html @ONLY)
endforeach()
add_executable(issue ${PROJECT_SOURCE_DIR}/web/issue.cpp)
target_link_libraries(issue PRIVATE intro_form scroller_form reader_form)
target_link_options(issue PRIVATE ${DORQ_WEB_BROWSER_LINK})
set_target_properties(issue PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web
                      LINK_DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/browser_main.js)
foreach(file program.js program.css sound.js layout.js touch.js pause.js)
  configure_file(${DORQ_WEB_PAGE}/${file} ${CMAKE_BINARY_DIR}/web/${file} COPYONLY)
endforeach()
configure_file(${DORQ_ASSETS}/launcher/icon.png ${CMAKE_BINARY_DIR}/web/icon.png COPYONLY)
target_link_options(modplay PRIVATE ${DORQ_WEB_NODE_LINK})
