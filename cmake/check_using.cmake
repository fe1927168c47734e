# Checks that every using-directive (`using namespace x;`) stands inside a
# function, a class or a named namespace block, never at file scope. At file
# scope a .cpp file's directive reaches every file after it in its unity
# batch (the build compiles several sources as one unit), so that a unit
# compiles only thanks to its neighbours, and a header's directive reaches
# everything that includes it. An anonymous namespace at file scope is no
# block for this: the unit sees its names, and through them the nominated
# namespace's, everywhere.
#
# The text is read without its comments, strings and character literals;
# then its braces are followed: "namespace x {" opens a named block,
# "namespace {" an anonymous one, any other "{" a block of code.
#   cmake -DROOT=<source dir> "-DFOLDERS=base;platform;..." -P check_using.cmake
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/check_sources.cmake")

if(NOT ROOT OR NOT FOLDERS)
  message(FATAL_ERROR "check_using: ROOT and FOLDERS are required")
endif()

set(_nl "\n")
set(_bad)
set(_nfiles 0)
foreach(_folder IN LISTS FOLDERS)
  velbrant_check_sources(_files "${ROOT}" "${_folder}")
  foreach(_rel IN LISTS _files)
    math(EXPR _nfiles "${_nfiles} + 1")
    file(READ "${ROOT}/${_rel}" _text)
    if(NOT _text MATCHES "using[ \t\r\n]+namespace")
      continue()
    endif()
    # Brackets and semicolons mean lists to CMake: they are of no account here.
    string(REGEX REPLACE "[][;]" " " _text "${_text}")
    string(REGEX REPLACE "\\\\${_nl}" " " _text "${_text}")
    string(REGEX REPLACE "R\"\\(([^)]|\\)[^\"])*\\)\"" "\"\"" _text "${_text}")
    string(REGEX REPLACE "\"([^\"\\\\${_nl}]|\\\\.)*\"" "\"\"" _text "${_text}")
    string(REGEX REPLACE "'([^'\\\\${_nl}]|\\\\.[^'${_nl}]*)'" "''" _text "${_text}")
    string(REGEX REPLACE "//[^${_nl}]*" "" _text "${_text}")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" " " _text "${_text}")
    string(REGEX MATCHALL "namespace[ \t\r\n]+[A-Za-z_][A-Za-z0-9_:]*[ \t\r\n]*{|namespace[ \t\r\n]*{|using[ \t\r\n]+namespace[ \t\r\n]+[A-Za-z_][A-Za-z0-9_:]*|[{}]"
           _tokens "${_text}")
    set(_stack)
    foreach(_t IN LISTS _tokens)
      if(_t STREQUAL "{")
        list(APPEND _stack block)
      elseif(_t STREQUAL "}")
        if(_stack)
          list(POP_BACK _stack)
        endif()
      elseif(_t MATCHES "^namespace[ \t\r\n]*{$")
        list(APPEND _stack anonymous)
      elseif(_t MATCHES "^namespace")
        list(APPEND _stack named)
      else()
        # A directive at file scope, or inside anonymous namespaces only.
        set(_inside ${_stack})
        list(REMOVE_ITEM _inside anonymous)
        if("${_inside}" STREQUAL "")
          string(REGEX REPLACE "^using[ \t\r\n]+namespace[ \t\r\n]+" "" _n "${_t}")
          list(APPEND _bad "${_rel}: using namespace ${_n}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(_bad)
  list(LENGTH _bad _n)
  list(JOIN _bad "\n  " _list)
  message(FATAL_ERROR "check_using: ${_n} using-directive(s) at file scope (inside a function, a class or a named "
                      "namespace block they reach no other file):\n  ${_list}")
endif()
message(STATUS "check_using: ${_nfiles} files, no using-directive at file scope")
