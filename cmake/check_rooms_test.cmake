# Runs the layer check on a small tree written here and holds its verdict
# against the arrows the tree was made with.
#   cmake -DWORK=<empty dir> -P check_rooms_test.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT WORK)
  message(FATAL_ERROR "check_rooms_test: WORK is required")
endif()
set(_check "${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/check_test_support.cmake")
set(_tree "${WORK}/tree")
file(REMOVE_RECURSE "${_tree}")

function(_source path)
  set(_text "#pragma once\n")
  foreach(_inc IN LISTS ARGN)
    string(APPEND _text "#include ${_inc}\n")
  endforeach()
  file(WRITE "${_tree}/${path}" "${_text}")
endfunction()

# Two folders, low below top. top declares its rooms bottom-up: the loose
# file base, then the sub-folders a and b; the loose file entry is its top.
_source(low/l.hpp "<vector>" "\"top/base.hpp\"")     # up a folder
_source(low/l_detail.hpp "\"low/l.hpp\"")
_source(low/tests/l_test.cpp "\"top/b/b.hpp\"")      # a test may check in place
_source(top/base.hpp "<QString>" "\"low/l.hpp\"")
_source(top/entry.cpp "\"top/b/b.hpp\"" "\"top/base.hpp\"" "\"low/l_detail.hpp\"")  # another folder's internals
_source(top/a/a.hpp "\"top/base.hpp\"" "\"a2.hpp\"")
_source(top/a/a2.hpp "\"top/b/b.hpp\"")             # up a room, quoted
_source(top/a/a.cpp "<top/b/b.hpp>")                # up a room, angle brackets
_source(top/a/a3.cpp "\"../b/b.hpp\"")              # up a room, relative
_source(top/a/a4.cpp "\"../entry.cpp\"")            # up to the top room
_source(top/a/tests/a_test.cpp "\"top/b/b.hpp\"")   # a room's test stays in its room
_source(top/b/b.hpp "\"top/a/a.hpp\"" "\"../base.hpp\"" "\"top/missing.hpp\"")
_source(top/tests/top_test.cpp "\"top/a/a.hpp\"" "\"top/b/b.hpp\"" "\"top/entry.cpp\"" "\"low/l_detail.hpp\"")

macro(_run out_rc out_text)
  _check_output(${out_rc} ${out_text} -DROOT=${_tree} "-DFOLDERS=low\;top" ${ARGN})
endmacro()

# Declared: every upward arrow fails the check, each listed once.
_run(_rc _text -DROOMS_top=base,a,b)
if(_rc EQUAL 0)
  set(_faults "${_faults}\n  the declared tree passed")
endif()
_expect("${_text}" "7 fault(s)")
_expect("${_text}" "top/entry.cpp -> low/l_detail.hpp (another folder's internal helpers)")
_expect("${_text}" "low/l.hpp -> top/base.hpp")
_expect("${_text}" "top/a/a2.hpp -> top/b/b.hpp (room a includes the higher room b)")
_expect("${_text}" "top/a/a.cpp -> top/b/b.hpp (room a")
_expect("${_text}" "top/a/a3.cpp -> top/b/b.hpp (room a")
_expect("${_text}" "top/a/a4.cpp -> top/entry.cpp (room a includes the higher room (top))")
_expect("${_text}" "top/a/tests/a_test.cpp -> top/b/b.hpp (room a")
_expect_not("${_text}" "l_test.cpp")
_expect_not("${_text}" "top/b/b.hpp ->")
_expect_not("${_text}" "top_test.cpp")
_expect_not("${_text}" "missing.hpp")

# A declared name that is no room, and a sub-folder left out, are faults.
_run(_rc _text -DROOMS_top=base,a,c)
_expect("${_text}" "the declared room 'c' is neither a sub-folder nor a loose file")
_expect("${_text}" "the sub-folder 'b' holds sources but is not among the declared rooms")

# Not declared: the rooms that include each other are listed with their
# arrows both ways; only the folder arrow fails.
_run(_rc _text)
_expect("${_text}" "3 pairs of rooms include each other by 11 arrows")
_expect("${_text}" "top: (top) <-> a")
_expect("${_text}" "top: a <-> b")
_expect("${_text}" "    top/b/b.hpp -> top/a/a.hpp")
_expect("${_text}" "    top/a/a3.cpp -> top/b/b.hpp")
_expect("${_text}" "2 fault(s)")
_expect("${_text}" "folders without declared rooms: low top")

if(_faults)
  message(FATAL_ERROR "check_rooms_test:${_faults}\n--- last output:\n${_text}")
endif()
message(STATUS "check_rooms_test: every arrow found as made")
