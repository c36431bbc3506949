# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

# The web build's tests (label web): its unit tests run whole under node; each full-screen
# program under node against the Linux build's (DORQ_NATIVE_BUILD), run for run; the pages in
# each browser engine (DORQ_WEB_ENGINES) against the Linux build's frames and sound.
set(DORQ_NATIVE_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH "The Linux build the web build is compared with")

target_link_options(unit_tests PRIVATE ${DORQ_WEB_NODE_LINK})
add_test(NAME unit_tests COMMAND node --no-experimental-fetch $<TARGET_FILE:unit_tests> --gtest_brief=1)

add_test(NAME comparisons COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/compare/comparisons_test.py)
add_test(NAME same_runs_under_node
         COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/compare/same_runs.py --linux ${DORQ_NATIVE_BUILD}
                 --web ${CMAKE_BINARY_DIR}/node
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(unit_tests comparisons same_runs_under_node PROPERTIES LABELS web TIMEOUT 1800)

foreach(engine IN LISTS DORQ_WEB_ENGINES)
  add_test(NAME program_pages_${engine}
           COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/web/program_pages_test.mjs ${CMAKE_BINARY_DIR}/web ${DORQ_NATIVE_BUILD})
  set_tests_properties(program_pages_${engine} PROPERTIES LABELS web TIMEOUT 1800 ENVIRONMENT DORQ_ENGINE=${engine})
endforeach()

# The pages on a touch phone, and the whole site offline, in Chromium (its DevTools emulate the
# touch screen, the network cut and the installability check): the site as scripts/build-web makes it.
add_test(NAME touch_pages
         COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/web/touch_pages_test.mjs ${PROJECT_SOURCE_DIR}/dist/web ${DORQ_NATIVE_BUILD})
set_tests_properties(touch_pages PROPERTIES LABELS web TIMEOUT 1800 ENVIRONMENT DORQ_ENGINE=chromium)

add_test(NAME touch_gestures COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/web/gestures_test.mjs ${PROJECT_SOURCE_DIR}/platform/web/page)
set_tests_properties(touch_gestures PROPERTIES LABELS web)
