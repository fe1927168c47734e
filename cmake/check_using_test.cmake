# Runs the using-directive check on a small tree written here and holds its
# verdict against the directives the tree was made with.
#   cmake -DWORK=<empty dir> -P check_using_test.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT WORK)
  message(FATAL_ERROR "check_using_test: WORK is required")
endif()
set(_check "${CMAKE_CURRENT_LIST_DIR}/check_using.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/check_test_support.cmake")
set(_tree "${WORK}/tree")
file(REMOVE_RECURSE "${_tree}")

function(_source path)
  string(JOIN "\n" _text ${ARGN} "")
  file(WRITE "${_tree}/${path}" "${_text}")
endfunction()

# (The sources hold no semicolons, which are lists to CMake; the check does
# not need them.) At file scope, in a header, inside an anonymous namespace at file scope,
# and after a short namespace closed without its comment: four faults.
_source(a/top.cpp "#include <x>" "using namespace one" "int f() { return 0 }")
_source(a/head.hpp "#pragma once" "using namespace two")
_source(a/anon.cpp "namespace {" "using namespace three" "}  // namespace")
_source(a/short.hpp "namespace a {" "class Fwd" "}" "using namespace four")
# Inside a named block, a function, a class, or an anonymous namespace
# inside a named one; in comments and strings; after braces that strings,
# raw strings and characters hold: none.
_source(a/named.cpp "namespace a::b {" "using namespace five" "}  // namespace a::b")
_source(a/function.cpp "void g() {" "    using namespace six" "}")
_source(a/nested.cpp "namespace a {" "namespace {" "using namespace seven" "}  // namespace" "}  // namespace a")
_source(a/text.cpp "// using namespace eight {" "/* using namespace nine { */"
        "const char* s = \"using namespace ten {\"" "const char* r = R\"({\"k\": {1}})\""
        "char c = '{'" "char q = '\\''" "namespace a {" "using namespace eleven" "}  // namespace a")
_source(b/tests/t_test.cpp "using namespace twelve" "TEST(A, B) {}")

_check_output(_rc _text -DROOT=${_tree} "-DFOLDERS=a\;b")
if(_rc EQUAL 0)
  set(_faults "${_faults}\n  the faulty tree passed")
endif()
_expect("${_text}" "5 using-directive(s) at file scope")
foreach(_found "a/top.cpp: using namespace one" "a/head.hpp: using namespace two" "a/anon.cpp: using namespace three"
               "a/short.hpp: using namespace four" "b/tests/t_test.cpp: using namespace twelve")
  _expect("${_text}" "${_found}")
endforeach()
foreach(_fine five six seven eight nine ten eleven)
  _expect_not("${_text}" "namespace ${_fine}")
endforeach()

if(_faults)
  message(FATAL_ERROR "check_using_test:${_faults}\n--- last output:\n${_text}")
endif()
message(STATUS "check_using_test: every directive judged as made")
