# orq_compile_skin(<target> SOURCE_DIR <dir> OUTPUT <file.skn> [UNCHECKED])
# Compiles a skin source folder (skin.json and its images, see docs/skin-format.md) into one
# binary resource file, then checks it with the skin reader when the orq_skin_check tool exists.
# UNCHECKED skips the check (test fixtures that are broken on purpose).
# <target> is a custom target built by default; the .skn is rebuilt when any file changes.
function(orq_compile_skin target)
  cmake_parse_arguments(S "UNCHECKED" "SOURCE_DIR;OUTPUT" "" ${ARGN})
  if(NOT S_SOURCE_DIR OR NOT S_OUTPUT)
    message(FATAL_ERROR "orq_compile_skin(${target}): SOURCE_DIR and OUTPUT are required")
  endif()
  get_filename_component(S_SOURCE_DIR "${S_SOURCE_DIR}" ABSOLUTE)
  if(NOT EXISTS "${S_SOURCE_DIR}/skin.json")
    message(FATAL_ERROR "orq_compile_skin(${target}): ${S_SOURCE_DIR}/skin.json is missing")
  endif()

  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${S_SOURCE_DIR}" "${S_SOURCE_DIR}/*")
  list(SORT files)
  set(qrc "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
  set(deps "")
  foreach(f IN LISTS files)
    # Hidden files and notes stay out of the skin.
    if(f MATCHES "(^|/)\\." OR f MATCHES "\\.(md|txt)$")
      continue()
    endif()
    string(REPLACE "&" "&amp;" alias "${f}")
    string(REPLACE "<" "&lt;" alias "${alias}")
    string(REPLACE "&" "&amp;" path "${S_SOURCE_DIR}/${f}")
    string(REPLACE "<" "&lt;" path "${path}")
    string(APPEND qrc "  <file alias=\"${alias}\">${path}</file>\n")
    list(APPEND deps "${S_SOURCE_DIR}/${f}")
  endforeach()
  string(APPEND qrc "</qresource>\n</RCC>\n")

  set(qrc_file "${CMAKE_CURRENT_BINARY_DIR}/${target}.qrc")
  file(CONFIGURE OUTPUT "${qrc_file}" CONTENT "${qrc}" @ONLY)

  get_filename_component(out_dir "${S_OUTPUT}" DIRECTORY)
  set(commands
    COMMAND ${CMAKE_COMMAND} -E make_directory "${out_dir}"
    COMMAND Qt6::rcc --binary --no-zstd -o "${S_OUTPUT}.tmp" "${qrc_file}")
  if(TARGET orq_skin_check AND NOT S_UNCHECKED)
    list(APPEND commands COMMAND orq_skin_check "${S_OUTPUT}.tmp")
    list(APPEND deps orq_skin_check)
  endif()
  list(APPEND commands COMMAND ${CMAKE_COMMAND} -E rename "${S_OUTPUT}.tmp" "${S_OUTPUT}")

  add_custom_command(OUTPUT "${S_OUTPUT}"
    ${commands}
    DEPENDS "${qrc_file}" ${deps}
    COMMENT "Compiling skin ${target} -> ${S_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${S_OUTPUT}")
endfunction()
