# Writes a C++ header of the names that the dialog resources of DIR give to their controls, so
# that the program names a control by its meaning and the resource keeps the number that scripts
# use. Called at build time with -DDIR=... -DOUT=...
#
# A "name NAME" line after a dialog line names the dialog: the namespace dlg::NAME of its
# controls' names (dialogs of one layout, such as the metres and feet versions, share one). A
# "name NAME" line after a control names that control. A name given twice in one namespace must
# stand for one number.
cmake_policy(VERSION 3.25)
file(GLOB files "${DIR}/*.dlg")
list(SORT files)
set(kinds "text|group|button|radio|check|int|real|string|spin|track|progress|list")
set(spaces "")   # every namespace, in order of first appearance
foreach(f ${files})
  get_filename_component(file_name "${f}" NAME)
  file(READ "${f}" content)
  # One list element per line: the texts may hold the characters CMake lists treat specially.
  string(REPLACE ";" "," content "${content}")
  string(REPLACE "[" "(" content "${content}")
  string(REPLACE "]" ")" content "${content}")
  string(REPLACE "\\" "/" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(space "")
  set(control "")
  set(line_no 0)
  foreach(line IN LISTS lines)
    math(EXPR line_no "${line_no} + 1")
    if(line MATCHES "^dialog[ \t]+([0-9]+)")
      set(dialog "${CMAKE_MATCH_1}")
      set(space "")
      set(control "")
    elseif(line MATCHES "^(${kinds})[ \t]+(-?[0-9]+)")
      set(control "${CMAKE_MATCH_2}")
    elseif(line MATCHES "^name[ \t]")
      if(NOT line MATCHES "^name[ \t]+([a-z][a-z0-9_]*)[ \t\r]*$")
        message(FATAL_ERROR "${file_name} line ${line_no}: expected name NAME (lower case, digits, _)")
      endif()
      set(name "${CMAKE_MATCH_1}")
      if(control STREQUAL "")
        set(space "${name}")
        if(NOT "${name}" IN_LIST spaces)
          list(APPEND spaces "${name}")
          set(names_${name} "")
        endif()
        string(APPEND dialogs_${name} " ${dialog}")
      elseif(space STREQUAL "")
        message(FATAL_ERROR "${file_name} line ${line_no}: a control name in dialog ${dialog}, which has no name")
      elseif(control STREQUAL "-1")
        message(FATAL_ERROR "${file_name} line ${line_no}: a name for a label numbered -1")
      elseif(DEFINED number_${space}_${name})
        if(NOT number_${space}_${name} STREQUAL control)
          message(FATAL_ERROR "${file_name} line ${line_no}: dlg::${space}::${name} is ${number_${space}_${name}} "
                              "elsewhere, here ${control}")
        endif()
      else()
        set(number_${space}_${name} "${control}")
        list(APPEND names_${space} "${name}")
      endif()
    endif()
  endforeach()
endforeach()

set(body "")
foreach(space IN LISTS spaces)
  string(STRIP "${dialogs_${space}}" numbers)
  string(APPEND body "\n// Dialog ${numbers}\nnamespace ${space} {\n")
  foreach(name IN LISTS names_${space})
    string(APPEND body "inline constexpr int ${name} = ${number_${space}_${name}};\n")
  endforeach()
  string(APPEND body "}  // namespace ${space}\n")
endforeach()
file(WRITE "${OUT}.tmp" "// Generated from resources/*.dlg at build time; do not edit.
// The controls of the program's dialogs by name: dlg::DIALOG::CONTROL is the control's number.
#pragma once

namespace dlg {
${body}
}  // namespace dlg
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
