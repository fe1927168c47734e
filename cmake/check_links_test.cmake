# Runs the link check on a small tree and link list written here and holds
# its verdict against the faults they were made with.
#   cmake -DWORK=<empty dir> -P check_links_test.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT WORK)
  message(FATAL_ERROR "check_links_test: WORK is required")
endif()
set(_check "${CMAKE_CURRENT_LIST_DIR}/check_links.cmake")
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

# Libraries: low (low/low.cpp, its header, a header-only api.hpp), mid (mid/
# m.cpp, reaching low only through its own header), two in one directory
# (top/t1.cpp and top/t2.cpp sharing top/shared.hpp, which only t2 includes),
# and the loose ones that make the faults.
_source(low/low.hpp "<vector>")
_source(low/low.cpp "\"low/low.hpp\"")
_source(low/api.hpp "\"low.hpp\"")
_source(mid/m.hpp "\"low/api.hpp\"")
_source(mid/m.cpp "\"mid/m.hpp\"")
_source(top/shared.hpp "\"mid/m.hpp\"")
_source(top/t1.cpp "\"low/low.hpp\"")
_source(top/t2.cpp "\"shared.hpp\"")
_source(loose/unlinked.cpp "\"mid/m.hpp\"")   # uses mid (and low) without a link
_source(loose/extra.cpp "\"low/low.hpp\"")    # links mid for nothing
_source(loose/wrong.cpp "\"top/shared.hpp\"")  # links t1 for the header t2 uses

function(_run list out_rc out_text)
  file(WRITE "${WORK}/links.txt" "${list}")
  _check_output(_rc _o -DROOT=${_tree} -DLINKS=${WORK}/links.txt)
  set(${out_rc} ${_rc} PARENT_SCOPE)
  set(${out_text} "${_o}" PARENT_SCOPE)
endfunction()

set(_sound "v_low|low|low/low.cpp|
v_mid|mid|mid/m.cpp|v_low
v_t1|top|top/t1.cpp|v_low
v_t2|top|top/t2.cpp|v_mid
")

# Linked as used: passes. t1 does not use the shared header of the directory:
# only t2 includes it.
_run("${_sound}" _rc _text)
if(NOT _rc EQUAL 0)
  set(_faults "${_faults}\n  the sound tree failed")
endif()
_expect("${_text}" "4 libraries link what they include")

# A use without a link (through a header, and on through that header's own
# use), and a link without a use; a link used only through another library's
# header counts as used. A header that two libraries of one directory share
# belongs to the one whose sources include it.
_run("${_sound}v_unlinked|loose|loose/unlinked.cpp|
v_extra|loose|loose/extra.cpp|v_low,v_mid
v_through|loose|loose/unlinked.cpp|v_mid
v_wrong|loose|loose/wrong.cpp|v_t1
" _rc _text)
if(_rc EQUAL 0)
  set(_faults "${_faults}\n  the faulty tree passed")
endif()
_expect("${_text}" "6 fault(s) between the links and the includes of 8 libraries")
_expect("${_text}" "v_unlinked uses v_mid without linking it (loose/unlinked.cpp -> mid/m.hpp)")
_expect("${_text}" "v_unlinked uses v_low without linking it (mid/m.hpp -> low/api.hpp)")
_expect("${_text}" "v_extra links v_mid but includes nothing of it")
_expect("${_text}" "v_wrong uses v_t2 without linking it (loose/wrong.cpp -> top/shared.hpp)")
_expect("${_text}" "v_wrong uses v_mid without linking it (top/shared.hpp -> mid/m.hpp)")
_expect("${_text}" "v_wrong links v_t1 but includes nothing of it")
_expect_not("${_text}" "v_through")
_expect_not("${_text}" "v_t1 uses")
_expect_not("${_text}" "v_t1 links")

if(_faults)
  message(FATAL_ERROR "check_links_test:${_faults}\n--- last output:\n${_text}")
endif()
message(STATUS "check_links_test: every fault found as made")
