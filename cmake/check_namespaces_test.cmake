# Runs the namespace check on a small tree written here and holds its
# verdict against the faults the tree was made with.
#   cmake -DWORK=<empty dir> -P check_namespaces_test.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT WORK)
  message(FATAL_ERROR "check_namespaces_test: WORK is required")
endif()
set(_check "${CMAKE_CURRENT_LIST_DIR}/check_namespaces.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/check_test_support.cmake")
set(_tree "${WORK}/tree")
file(REMOVE_RECURSE "${_tree}")

function(_source path)
  string(JOIN "\n" _text "#pragma once" ${ARGN} "")
  file(WRITE "${_tree}/${path}" "${_text}")
endfunction()

_source(a/x.hpp "namespace a {" "int x();" "}  // namespace a")
_source(a/sub/y.cpp "namespace a::sub::detail {" "int y() { return 1; }" "}")
_source(a/sub/nested.cpp "namespace a {" "namespace sub {" "int n();" "}" "}")   # the nested form names a, then sub
_source(a/main.cpp "namespace {" "int m() { return 0; }" "}" "int main() { return m(); }")
_source(a/hash.hpp "namespace std {" "template <> struct hash<int>;" "}" "namespace a {" "struct H {};" "}")
_source(a/tests/t_test.cpp "namespace whatever {" "}")
_source(a/other.hpp "namespace other {" "class Fwd;" "}" "namespace a_b {" "}")
_source(b/q.hpp "namespace nope {" "}")
_source(a/room.cpp "namespace a::room {" "}")        # a loose file declared a room names it
_source(a/loose.cpp "namespace a::loose {" "}")      # one that is no room may not

macro(_run out_rc out_text)
  _check_output(${out_rc} ${out_text} -DROOT=${_tree} "-DFOLDERS=a\;b" ${ARGN})
endmacro()

# b pending: the three faults of a fail the check, b's file is only listed.
_run(_rc _text -DPENDING=b -DROOMS_a=room,sub)
if(_rc EQUAL 0)
  set(_faults "${_faults}\n  the faulty tree passed")
endif()
_expect("${_text}" "3 file(s) not in the namespace of their folder")
_expect("${_text}" "a/other.hpp: namespace other, a_b, not a")
_expect("${_text}" "a/loose.cpp: namespace a::loose, not a")
_expect("${_text}" "a/sub/nested.cpp: namespace a, sub, not a::sub")
_expect("${_text}" "b: 1 file(s), e.g.\n      b/q.hpp: namespace nope, not b")
foreach(_fine x.hpp y.cpp main.cpp hash.hpp t_test.cpp room.cpp)
  _expect_not("${_text}" "${_fine}:")
endforeach()

# Both checked, and no rooms declared: b's file fails too, and so does the
# file that names a room.
_run(_rc _text)
_expect("${_text}" "5 file(s) not in the namespace of their folder")
_expect("${_text}" "a/room.cpp: namespace a::room, not a")
_expect("${_text}" "b/q.hpp: namespace nope, not b")

if(_faults)
  message(FATAL_ERROR "check_namespaces_test:${_faults}\n--- last output:\n${_text}")
endif()
message(STATUS "check_namespaces_test: every fault found as made")
