# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

# Run by the install before it writes anything: notes which of the folders it is about to
# fill (dorq_folders, relative to the prefix), of their parents and of the prefix itself do
# not exist yet, adding them to the list in dorq_folder_list that uninstall.cmake reads. A
# staged install (DESTDIR) is a package's business and is not noted.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(noted "")
if(EXISTS "${dorq_folder_list}")
  file(STRINGS "${dorq_folder_list}" noted)
endif()
if(NOT EXISTS "${CMAKE_INSTALL_PREFIX}")
  list(APPEND noted "${CMAKE_INSTALL_PREFIX}")
endif()
foreach(folder IN LISTS dorq_folders)
  set(path "${CMAKE_INSTALL_PREFIX}")
  string(REPLACE "/" ";" parts "${folder}")
  foreach(part IN LISTS parts)
    set(path "${path}/${part}")
    if(NOT EXISTS "${path}")
      list(APPEND noted "${path}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES noted)
list(JOIN noted "\n" text)
file(WRITE "${dorq_folder_list}" "${text}\n")
