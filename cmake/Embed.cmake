# Embedding of the issue's data into the programs at build time.
#
# dorq_carry(target symbol file): the file in the carried-file layout (4-byte little-endian
#   length, then the bytes), as symbol[] .. symbol_end[].
# dorq_embed(target symbol file): the bare bytes, as symbol[] .. symbol_end[].
# dorq_pictures(target symbol manifest): every picture of a picture list plus a table
#   `const platform::PictureSource symbol[]` and `symbol_count`.

set(DORQ_EMBED_DIR ${CMAKE_BINARY_DIR}/embedded)
# Read-only data, and (ELF only) a note that the stack need not be executable.
if(WIN32)
  set(DORQ_EMBED_SECTION ".section .rdata,\"dr\"")
  set(DORQ_EMBED_TAIL "")
else()
  set(DORQ_EMBED_SECTION ".section .rodata")
  set(DORQ_EMBED_TAIL ".section .note.GNU-stack,\"\",@progbits\n")
endif()

function(_dorq_asm_blob out_var symbol file with_length)
  get_filename_component(abs "${file}" ABSOLUTE)
  set(text "${DORQ_EMBED_SECTION}\n.balign 16\n.global ${symbol}\n.global ${symbol}_end\n${symbol}:\n")
  if(with_length)
    # x86-64 and AArch64 are little-endian, as the layout wants.
    string(APPEND text ".4byte ${symbol}_end - ${symbol}_data\n${symbol}_data:\n")
  endif()
  string(APPEND text ".incbin \"${abs}\"\n${symbol}_end:\n.byte 0\n")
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
  file(STRINGS ${manifest} lines)
  set(asm "")
  set(decls "")
  set(rows "")
  set(deps "")
  set(expected 0)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" f "${line}")
    list(LENGTH f n)
    if(NOT n EQUAL 6)
      message(FATAL_ERROR "${manifest}: bad line '${line}'")
    endif()
    list(GET f 0 index)
    list(GET f 1 name)
    list(GET f 2 w)
    list(GET f 3 h)
    list(GET f 4 bpp)
    list(GET f 5 key)
    if(NOT index EQUAL expected)
      message(FATAL_ERROR "${manifest}: index ${index} where ${expected} was expected")
    endif()
    math(EXPR expected "${expected} + 1")
    if(key STREQUAL "black")
      set(tr "platform::Transparency::Black")
    elseif(key STREQUAL "white")
      set(tr "platform::Transparency::White")
    elseif(key STREQUAL "none")
      set(tr "platform::Transparency::None")
    else()
      message(FATAL_ERROR "${manifest}: bad transparency '${key}'")
    endif()
    if(name STREQUAL "-")
      string(APPEND rows "  {0, 0, 0, ${tr}, nullptr, nullptr},\n")
    else()
      set(png "${dir}/${name}")
      if(NOT EXISTS ${png})
        message(FATAL_ERROR "${manifest}: missing ${png}")
      endif()
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${png})
      set(sym ${symbol}_${index})
      _dorq_asm_blob(blob ${sym} ${png} FALSE)
      string(APPEND asm "${blob}")
      list(APPEND deps ${png})
      string(APPEND decls "extern \"C\" const std::uint8_t ${sym}[], ${sym}_end[];\n")
      string(APPEND rows "  {${w}, ${h}, ${bpp}, ${tr}, ${sym}, ${sym}_end},\n")
    endif()
  endforeach()
  _dorq_add_asm(${target} ${symbol} "${asm}" "${deps}")
  set(cpp ${DORQ_EMBED_DIR}/${symbol}.cpp)
  file(CONFIGURE OUTPUT ${cpp} CONTENT
"// Made at build time from ${manifest}.
#include <cstddef>
#include <cstdint>
#include \"platform/picture_list.h\"
${decls}
extern const platform::PictureSource ${symbol}[] = {
${rows}};
extern const std::size_t ${symbol}_count = ${expected};
" @ONLY)
  target_sources(${target} PRIVATE ${cpp})
endfunction()
