# SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
#
# SPDX-License-Identifier: MIT

# Embedding of the issue's data into the programs at build time.
#
# dorq_carry(target symbol file): the file in the carried-file layout (4-byte little-endian
#   length, then the bytes), as symbol[] .. symbol_end[].
# dorq_embed(target symbol file): the bare bytes, as symbol[] .. symbol_end[].
# dorq_pictures(target symbol manifest): every picture of a picture list, converted as the
#   build runs into the form drawn from (tools/art/native_pictures.py), as symbol_data[],
#   plus a table `const platform::PictureSource symbol[]` and `symbol_count`. The web edition
#   carries them deflated and inflates them as the program starts: a download of a seventh.

set(DORQ_EMBED_DIR ${CMAKE_BINARY_DIR}/embedded)
# Read-only data, and (ELF only) a note that the stack need not be executable. WebAssembly
# objects want a data section of each symbol's own (see _dorq_asm_blob) and every label sized.
if(WIN32)
  set(DORQ_EMBED_SECTION ".section .rdata,\"dr\"")
  set(DORQ_EMBED_TAIL "")
elseif(EMSCRIPTEN)
  set(DORQ_EMBED_SECTION "")
  set(DORQ_EMBED_TAIL "")
else()
  set(DORQ_EMBED_SECTION ".section .rodata")
  set(DORQ_EMBED_TAIL ".section .note.GNU-stack,\"\",@progbits\n")
endif()

function(_dorq_asm_blob out_var symbol file with_length)
  get_filename_component(abs "${file}" ABSOLUTE)
  set(section "${DORQ_EMBED_SECTION}")
  if(EMSCRIPTEN)
    set(section ".section .rodata.${symbol},\"\",@")
  endif()
  set(text "${section}\n.balign 64\n.global ${symbol}\n.global ${symbol}_end\n${symbol}:\n")
  if(with_length)
    # x86-64, AArch64 and WebAssembly are little-endian, as the layout wants.
    string(APPEND text ".4byte ${symbol}_end - ${symbol}_data\n${symbol}_data:\n")
  endif()
  string(APPEND text ".incbin \"${abs}\"\n${symbol}_end:\n.byte 0\n")
  if(EMSCRIPTEN)
    string(APPEND text ".size ${symbol}, ${symbol}_end - ${symbol}\n.size ${symbol}_end, 1\n")
    if(with_length)
      string(APPEND text ".size ${symbol}_data, ${symbol}_end - ${symbol}_data\n")
    endif()
  endif()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

function(_dorq_add_asm target symbol text deps)
  file(MAKE_DIRECTORY ${DORQ_EMBED_DIR})
  set(asm ${DORQ_EMBED_DIR}/${symbol}.S)
  file(CONFIGURE OUTPUT ${asm} CONTENT "${text}${DORQ_EMBED_TAIL}" @ONLY)
  set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS "${deps}")
  target_sources(${target} PRIVATE ${asm})
endfunction()

function(dorq_carry target symbol file)
  get_filename_component(abs "${file}" ABSOLUTE)
  _dorq_asm_blob(text ${symbol} ${abs} TRUE)
  _dorq_add_asm(${target} ${symbol} "${text}" "${abs}")
endfunction()

function(dorq_embed target symbol file)
  get_filename_component(abs "${file}" ABSOLUTE)
  _dorq_asm_blob(text ${symbol} ${abs} FALSE)
  _dorq_add_asm(${target} ${symbol} "${text}" "${abs}")
endfunction()

function(dorq_pictures target symbol manifest)
  get_filename_component(manifest "${manifest}" ABSOLUTE)
  get_filename_component(dir "${manifest}" DIRECTORY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  # The pictures named in the manifest, so that a changed picture converts again.
  file(STRINGS ${manifest} lines REGEX "^[ \t]*[0-9]")
  set(deps ${manifest} ${PROJECT_SOURCE_DIR}/tools/art/native_pictures.py ${PROJECT_SOURCE_DIR}/tools/art/pngio.py)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*[0-9]+[ \t]+([^ \t]+).*$" "\\1" name "${line}")
    if(NOT name STREQUAL "-")
      list(APPEND deps ${dir}/${name})
    endif()
  endforeach()
  set(blob ${DORQ_EMBED_DIR}/${symbol}.bin)
  set(cpp ${DORQ_EMBED_DIR}/${symbol}.cpp)
  file(MAKE_DIRECTORY ${DORQ_EMBED_DIR})
  set(packed "")
  set(embedded ${symbol}_data)
  if(EMSCRIPTEN)
    set(packed --packed)
    set(embedded ${symbol}_packed)
  endif()
  add_custom_command(OUTPUT ${blob} ${cpp}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/art/native_pictures.py ${packed} ${manifest} ${blob} ${cpp} ${symbol}
    DEPENDS ${deps}
    COMMENT "Converting the pictures of ${manifest}"
    VERBATIM)
  _dorq_asm_blob(text ${embedded} ${blob} FALSE)
  _dorq_add_asm(${target} ${embedded} "${text}" "${blob}")
  target_sources(${target} PRIVATE ${cpp} ${blob})
endfunction()
