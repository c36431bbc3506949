# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

# The web edition: every full-screen program linked twice from the same objects, for the
# browser (web/NAME.js + NAME.wasm, and web/NAME.html, its page) and for node (node/NAME.js,
# which the tests run with the files of the machine). modplay runs under node only.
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

# A program for node, named node/NAME.js, from the same sources and libraries as the browser's.
function(dorq_node_program program)
  get_target_property(sources ${program} SOURCES)
  get_target_property(dir ${program} SOURCE_DIR)
  get_target_property(libraries ${program} LINK_LIBRARIES)
  list(TRANSFORM sources PREPEND ${dir}/)
  add_executable(${program}_node ${sources})
  target_link_libraries(${program}_node PRIVATE ${libraries})
  target_link_options(${program}_node PRIVATE ${DORQ_WEB_NODE_LINK})
  set_target_properties(${program}_node PROPERTIES OUTPUT_NAME ${program}
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node
                        LINK_DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/node_environment.js)
endfunction()

foreach(program IN LISTS DORQ_PROGRAMS)
  if(NOT TARGET ${program})
    continue()
  endif()
  target_link_options(${program} PRIVATE ${DORQ_WEB_BROWSER_LINK})
  set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web
                        LINK_DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/browser_main.js)
  dorq_node_program(${program})
  # The page: the program's name and title in the one page of every program.
  set(DORQ_PAGE_PROGRAM ${program})
  configure_file(${DORQ_WEB_PAGE}/program.html ${CMAKE_BINARY_DIR}/web/${program}.html @ONLY)
endforeach()
foreach(file program.js program.css sound.js layout.js touch.js pause.js)
  configure_file(${DORQ_WEB_PAGE}/${file} ${CMAKE_BINARY_DIR}/web/${file} COPYONLY)
endforeach()
configure_file(${DORQ_ASSETS}/launcher/icon.png ${CMAKE_BINARY_DIR}/web/icon.png COPYONLY)
target_link_options(modplay PRIVATE ${DORQ_WEB_NODE_LINK})
