# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

# The Windows build's tests (label windows), under Wine in a prefix made anew for them (a
# fixture), one at a time since they share it: each full-screen program run headless on the
# Linux build (DORQ_NATIVE_BUILD) and here with the same command, and compared; the launcher on
# a private X server; the unit tests as a Windows program. The stripped programs that
# scripts/build-windows puts in bin/ are the ones tested.
set(DORQ_NATIVE_BUILD ${PROJECT_SOURCE_DIR}/build CACHE PATH "The Linux build the Windows build is compared with")
set(wine_prefix ${CMAKE_BINARY_DIR}/wine-prefix)
set(bin ${CMAKE_BINARY_DIR}/bin)
set(here ${CMAKE_CURRENT_SOURCE_DIR})

add_test(NAME wine_prefix_made COMMAND python3 ${here}/windows/wine_prefix.py make ${wine_prefix})
add_test(NAME wine_prefix_stopped COMMAND python3 ${here}/windows/wine_prefix.py stop ${wine_prefix})
set_tests_properties(wine_prefix_made PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine_prefix_stopped PROPERTIES FIXTURES_CLEANUP wine)

add_test(NAME comparisons COMMAND python3 ${here}/compare/comparisons_test.py)
add_test(NAME same_runs_under_wine
         COMMAND python3 ${here}/compare/same_runs.py --linux ${DORQ_NATIVE_BUILD} --windows ${bin} --prefix ${wine_prefix}
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
# The system's Python, which has python3-xlib.
add_test(NAME launcher_under_wine
         COMMAND /usr/bin/python3 ${here}/windows/launcher_wine_test.py ${bin}/launcher.exe ${DORQ_ASSETS}/launcher ${wine_prefix})
add_test(NAME unit_tests COMMAND python3 ${here}/windows/run_in_wine.py --prefix ${wine_prefix} ${bin}/unit_tests.exe --gtest_brief=1)
set(under_wine same_runs_under_wine launcher_under_wine unit_tests)
set_tests_properties(${under_wine} PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK wine_prefix)
set_tests_properties(wine_prefix_made wine_prefix_stopped comparisons ${under_wine} PROPERTIES LABELS windows TIMEOUT 1800)
