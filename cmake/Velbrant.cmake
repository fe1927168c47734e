# Shared build rules for the project's folders.

set(VELBRANT_WARNINGS -Wall -Wextra)

# Compile time. Test and benchmark programs carry line tables only (-g1:
# backtraces and sanitizer reports keep file and line), and the test code
# itself is not optimised (-O0: the tests' time goes into the libraries they
# call, which keep the tree's own -O2); most of a test unit's compile time
# goes into optimising and describing GoogleTest's expansions.
set(VELBRANT_TEST_OPTIONS $<$<CONFIG:RelWithDebInfo,Release>:-O0> $<$<CONFIG:RelWithDebInfo,Release>:-g1>)
# The libraries and programs of a RelWithDebInfo tree carry line tables too
# (-g1): a crash's backtrace, perf and a debugger's stack keep functions,
# files and lines; the values of variables, which cost a fifth of a library
# unit's compile time, are for a Debug tree.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
endif()
set(VELBRANT_BENCH_OPTIONS $<$<CONFIG:RelWithDebInfo>:-g1>)

# Precompiled third-party headers (cmake/pch/): four anchor targets own them
# and every library, test and benchmark of ours reuses the one that fits what
# it links (see velbrant_precompile_headers). GCC only (the checked tree,
# built with clang, compiles the headers in each unity batch instead): clang
# 14 takes them precompiled too, but saved little (a third of a test batch of
# the geometry set, nothing measurable on most library batches), and with
# them it emitted a unit's start-up initialisers in another order, so that a
# namespace-scope string built from an inline string of another header was
# built before that one (a test of the drawing converter's symmetry rules
# saw it empty).
option(VELBRANT_PCH "Precompile the third-party headers most units include (GCC)" ON)
if(VELBRANT_FUZZ OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(VELBRANT_PCH OFF)
endif()
set_property(GLOBAL PROPERTY VELBRANT_PCH_TARGETS "")

# Unity builds: the units of each library and test program are compiled in
# batches, one compiler run per batch, so the third-party templates they all
# instantiate (Qt's containers, Eigen, the kernel's handles, GoogleTest's
# expansions) are compiled and described once per batch instead of once per
# unit. A name local to one unit (anonymous namespace, static) is therefore
# unique within its target; a unit that cannot share a batch is marked
# SKIP_UNITY_BUILD_INCLUSION in its folder's CMakeLists.txt.
# A test program's batches are twice as large: its files keep their cases in
# a namespace of their own, and each batch repeats GoogleTest's expansions
# and the headers' parsing (a batch of sixteen test units takes a sixth less
# processor time than two of eight with GCC, a quarter less with clang).
option(VELBRANT_UNITY "Compile each library's and test program's units in batches" ON)
set(VELBRANT_UNITY_BATCH 8 CACHE STRING "Units per batch of a unity build")
set(VELBRANT_UNITY_TEST_BATCH 16 CACHE STRING "Units per batch of a test program's unity build")
# GCC warns of a type that uses one from an anonymous namespace only where
# the type stands in an included file, as every unit of a batch does: a test
# fixture of the anonymous namespace and GoogleTest's test classes outside it
# would each raise one.
function(_velbrant_unity target)
  if(VELBRANT_UNITY)
    set(batch ${VELBRANT_UNITY_BATCH})
    if(ARGN)
      set(batch ${ARGN})
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

set_property(GLOBAL PROPERTY VELBRANT_TEST_TARGETS "")

# The faster linker where the machine has it (Debian's lld): the links of the
# test and benchmark programs are a fifth of a fresh build with the default.
option(VELBRANT_LLD "Link with lld when it is installed" ON)
if(VELBRANT_LLD)
  find_program(VELBRANT_LLD_PROGRAM NAMES ld.lld)
  if(VELBRANT_LLD_PROGRAM)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# One checked tree for the sanitizers and the fuzz targets (scripts/test
# --sanitize and --fuzz both use build/sanitize, built with clang):
# VELBRANT_SANITIZE=ON with VELBRANT_FUZZ=ON. Its libraries carry the
# sanitizers' checks, those a fuzz target links libFuzzer's coverage too; the
# tests run on them, and the
# fuzz targets link the same libraries with the fuzzer, so CI compiles the
# engine twice (the release tree and this one), not three times.
set(VELBRANT_CHECKED_TREE OFF)
if(VELBRANT_SANITIZE OR VELBRANT_FUZZ)
  set(VELBRANT_CHECKED_TREE ON)
endif()
if(VELBRANT_CHECKED_TREE)
  # -O1 as the sanitizers advise, line tables for their reports (-g1): the
  # tree is built to run the tests and the fuzz targets, not to be debugged.
  # GCC's "undefined" leaves out a real converted to an integer it does not
  # fit (clang's includes it): named here, so both compilers check it.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow
                      $<$<CONFIG:RelWithDebInfo>:-O1> $<$<CONFIG:RelWithDebInfo>:-g1>)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  # Inside the third-party headers (the system's: the C++ library, Qt, the
  # kernel, Eigen) the undefined-behaviour sanitizer leaves out its pointer
  # checks (cmake/ubsan_systemove.txt): AddressSanitizer sees the bad
  # accesses they would precede, and they were a fifth of a library unit's
  # compile time. Its arithmetic checks stay there, and every check stays on
  # our own code.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fsanitize-ignorelist=${CMAKE_SOURCE_DIR}/cmake/ubsan_systemove.txt)
    # A program names only the shared libraries it uses, as Debian's GCC
    # links them: otherwise every test process of this tree loads, relocates
    # and initialises all the kernel's and Qt's libraries of its link line,
    # twice the processor time of a short test's start.
    add_link_options(-Wl,--as-needed)
  endif()
  # The test code itself is not checked: what the sanitizers are for is the
  # libraries the tests call, and the undefined-behaviour checks of
  # GoogleTest's expansions were a third of a test unit's compile time, the
  # address checks of the test files an eighth. With clang exactly the
  # functions the test files and GoogleTest's headers define are left out
  # (cmake/sanitize_test_code.txt.in). An inline function of any other header
  # that a test unit compiles keeps every check: the linker keeps one copy of
  # it for the test and for the library that calls it (the test unit's, met
  # first), so a unit compiled without a check would take that check from
  # the library too. Memory a test hands a library comes from the checked
  # allocator, so the library's overflow of it is found as before. GCC has no
  # such list: its test units leave out the undefined-behaviour checks whole.
  # (The programs link the whole runtime; the libraries keep every check.)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    configure_file(${CMAKE_SOURCE_DIR}/cmake/sanitize_test_code.txt.in ${CMAKE_BINARY_DIR}/sanitize_test_code.txt
                   @ONLY)
    set(_velbrant_test_checks -fsanitize-ignorelist=${CMAKE_BINARY_DIR}/sanitize_test_code.txt)
  else()
    set(_velbrant_test_checks -fno-sanitize=undefined,float-cast-overflow)
  endif()
  set(VELBRANT_TEST_OPTIONS $<$<CONFIG:RelWithDebInfo,Release>:-O0> $<$<CONFIG:RelWithDebInfo,Release>:-g1>
                            ${_velbrant_test_checks})
endif()
# Warnings of our own code are errors, in the release tree and in the
# checked tree (clang); the third-party headers are system includes, so
# theirs stay out. A checked tree built with GCC (-O1 with the sanitizers'
# instrumentation, where GCC's flow warnings differ) has it off. A record's
# members carry default initialisers, so `{a, b}` that leaves the rest to
# them is how records are made here (-Wmissing-field-initializers, off in
# every tree that fails on warnings and in the clang tree). GCC 12's flow
# analysis takes the value of an engaged std::optional for uninitialised
# once it is inlined, by the optimisation level and the batch
# (-Wmaybe-uninitialized). In test code `if (c) EXPECT_…;` is GoogleTest's
# own guarded else, which GCC takes for a dangling one.
set(_velbrant_werror ON)
if(VELBRANT_CHECKED_TREE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(_velbrant_werror OFF)
endif()
option(VELBRANT_WERROR "Warnings of the project's own code are errors" ${_velbrant_werror})
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND VELBRANT_WERROR)
  list(APPEND VELBRANT_WARNINGS -Wno-missing-field-initializers -Wno-maybe-uninitialized -Werror)
  list(APPEND VELBRANT_TEST_OPTIONS -Wno-dangling-else)
elseif(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND VELBRANT_WARNINGS -Wno-missing-field-initializers)
  if(VELBRANT_WERROR)
    list(APPEND VELBRANT_WARNINGS -Werror)
  endif()
endif()

# Time in the tests. VELBRANT_TIME_SCALE: how many times slower this tree runs
# the same work than the release tree (the sanitizers' five to fifteen times,
# more where the work allocates much); the tests' bounds on runaway work
# (testsupport::time_scale()) are multiplied by it. VELBRANT_TIMEOUT_SCALE:
# the factor of every test's CTest time limit (velbrant_test_timeout) in this
# tree; with the cases of the long sweeps split, a sanitizer case that takes
# a minute on a quiet machine takes three on a loaded one.
# VELBRANT_SWEEP_SHARE: a test that goes over every sample file goes in this
# tree over one file in that many (testsupport::sweep; the release tree over
# all of them).
if(VELBRANT_CHECKED_TREE)
  set(_velbrant_time_scale 20)
  set(_velbrant_timeout_scale 3)
  set(_velbrant_sweep_share 4)
else()
  set(_velbrant_time_scale 1)
  set(_velbrant_timeout_scale 1)
  set(_velbrant_sweep_share 1)
endif()
set(VELBRANT_TIME_SCALE ${_velbrant_time_scale} CACHE STRING "Slow-down of this tree's work against the release tree")
set(VELBRANT_TIMEOUT_SCALE ${_velbrant_timeout_scale} CACHE STRING "Factor of the tests' CTest time limits")
set(VELBRANT_SWEEP_SHARE ${_velbrant_sweep_share} CACHE STRING
    "A sweep over the sample files takes one file in this many in this tree")

# velbrant_test_timeout(<out> <seconds>): a test's time limit in this tree.
function(velbrant_test_timeout out seconds)
  math(EXPR scaled "${seconds} * ${VELBRANT_TIMEOUT_SCALE}")
  set(${out} ${scaled} PARENT_SCOPE)
endfunction()

# The fuzz build: the libraries a fuzz target links (the readers and what
# they link) and the targets' own units are instrumented for libFuzzer's
# coverage on top of the sanitizers' checks (velbrant_finish_targets); only
# the fuzz targets link the fuzzer itself (velbrant_fuzzer below). The other
# libraries (the window's, the viewer's, the programs' drivers that no
# target links), the programs and the test code carry no coverage: it would
# only slow their compiling and their tests. It needs clang.
if(VELBRANT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR
      "VELBRANT_FUZZ=ON needs clang (libFuzzer), but the C++ compiler is "
      "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}. Configure a separate "
      "build tree with -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++, "
      "or run ./scripts/test --fuzz.")
  endif()
endif()

# velbrant_rooms(<folder> <room>...)
# The rooms of a top-level folder, bottom-up: a file of a room includes only
# its own room, the rooms listed before it and the folders below this one. A
# room is a sub-folder or a loose file at the top of the folder, named without
# its extension (x names x.hpp and x.cpp). Loose files not listed and the
# folder's own tests/ and fuzz/ form the top room, above all the listed ones;
# a tests/ or fuzz/ inside a room belongs to that room. The layer test
# (cmake/check_layers.cmake) reads the list.
function(velbrant_rooms folder)
  set_property(GLOBAL PROPERTY VELBRANT_ROOMS_${folder} ${ARGN})
endfunction()

# velbrant_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# A static library named velbrant_<name> with the alias velbrant::<name>.
# Sources are relative to the calling folder; headers are included as
# "<folder>/<file>.hpp" from the repository root.
function(velbrant_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(velbrant_${name} STATIC ${ARG_SOURCES})
  add_library(velbrant::${name} ALIAS velbrant_${name})
  target_include_directories(velbrant_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(velbrant_${name} PRIVATE ${VELBRANT_WARNINGS})
  target_link_libraries(velbrant_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  set_property(GLOBAL APPEND PROPERTY VELBRANT_PCH_TARGETS "velbrant_${name}|lib")
  _velbrant_unity(velbrant_${name})
endfunction()

# velbrant_tests(<name> SOURCES ... [DEPS ...] [PROPERTIES ...])
# A GoogleTest executable velbrant_<name>_tests, registered test by test with
# CTest under the labels <name> and the name of its top-level folder (ctest
# -L, scripts/test --only tekla runs every test program of tekla/). Tests
# link velbrant::testsupport, whose main() also serves as the child-process
# entry, so a test binary can re-launch itself as a worker.
function(velbrant_tests name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  velbrant_test_timeout(ARG_TIMEOUT ${ARG_TIMEOUT})
  set(target velbrant_${name}_tests)
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${VELBRANT_WARNINGS} ${VELBRANT_TEST_OPTIONS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} velbrant::testsupport_main)
  _velbrant_unity(${target} ${VELBRANT_UNITY_TEST_BATCH})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" folder "${rel}")
  set(labels ${name})
  if(folder AND NOT folder STREQUAL name)
    list(APPEND labels ${folder})
  endif()
  set_property(GLOBAL APPEND PROPERTY VELBRANT_PCH_TARGETS "${target}|test")
  string(JOIN " " label_text ${labels})
  set_property(GLOBAL APPEND PROPERTY VELBRANT_TEST_TARGETS "${target} ${label_text}")
  # Under AddressSanitizer the tests of the window's folders (the viewer and
  # its 3D view) leave out the check of a delete by a smaller type than was
  # made: Chromium does that with one of its own objects (in
  # ~WebContentsAdapter). The tests of the engine keep it.
  set(extra)
  if(VELBRANT_SANITIZE AND folder IN_LIST VELBRANT_WINDOW_FOLDERS)
    set(extra ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::new_delete_type_mismatch=0")
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 120
    NO_PRETTY_VALUES
    PROPERTIES TIMEOUT ${ARG_TIMEOUT}
               LABELS ${name}
               SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
               ENVIRONMENT "VELBRANT_FIXTURES=${VELBRANT_FIXTURES};VELBRANT_DATA=${VELBRANT_DATA};VELBRANT_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
               ${extra})
endfunction()

# velbrant_benchmark(<name> SOURCES ... [DEPS ...])
# A Google Benchmark program bench_<name>. No test runs one, so a tree's
# default build leaves them out (they were an eighth of a fresh release
# build's processor time); the target velbrant_benchmarks builds them all,
# `--target bench_<name>` one.
function(velbrant_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  if(NOT TARGET velbrant_benchmarks)
    add_custom_target(velbrant_benchmarks)
  endif()
  add_dependencies(velbrant_benchmarks bench_${name})
  target_compile_options(bench_${name} PRIVATE ${VELBRANT_WARNINGS} ${VELBRANT_BENCH_OPTIONS})
  set_property(GLOBAL APPEND PROPERTY VELBRANT_PCH_TARGETS "bench_${name}|bench")
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(bench_${name} PRIVATE
    VELBRANT_FIXTURES_DIR="${VELBRANT_FIXTURES}")
endfunction()

# velbrant_fuzzer(<name> SOURCES ... [DEPS ...] [CORPUS <dir>] [MAX_LEN <bytes>]
#                 [SEEDS <ext>...])
# — only with VELBRANT_FUZZ=ON (clang). The corpus folder (<folder>/fuzz/<name>/
# unless CORPUS names another, relative to the folder) holds our own small
# seeds and the inputs that once crashed or hung the target; the regular
# tests replay them. SEEDS names the extensions of the sample files
# that scripts/test --fuzz adds to the seed corpus at run time; MAX_LEN the
# largest input tried (default 16384). The list of targets goes to
# <build>/fuzz_targets.txt, one line each:
#   <target file> <corpus folder> <max_len> <extension>...
set_property(GLOBAL PROPERTY VELBRANT_FUZZ_TARGETS "")
function(velbrant_fuzzer name)
  if(NOT VELBRANT_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "CORPUS;MAX_LEN" "SOURCES;DEPS;SEEDS" ${ARGN})
  if(NOT ARG_MAX_LEN)
    set(ARG_MAX_LEN 16384)
  endif()
  if(NOT ARG_CORPUS)
    set(ARG_CORPUS fuzz/${name})
  endif()
  add_executable(fuzz_${name} ${ARG_SOURCES})
  if(NOT TARGET velbrant_fuzzers)
    add_custom_target(velbrant_fuzzers)
  endif()
  add_dependencies(velbrant_fuzzers fuzz_${name})
  set_property(GLOBAL APPEND PROPERTY VELBRANT_FUZZ_TARGET_NAMES fuzz_${name})
  target_compile_options(fuzz_${name} PRIVATE ${VELBRANT_WARNINGS} -fsanitize=fuzzer-no-link)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  string(JOIN " " seeds ${ARG_SEEDS})
  set_property(GLOBAL APPEND PROPERTY VELBRANT_FUZZ_TARGETS
    "$<TARGET_FILE:fuzz_${name}> ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_CORPUS} ${ARG_MAX_LEN} ${seeds}")
endfunction()

# Writes <build>/fuzz_targets.txt; called once every folder is added. The
# target velbrant_fuzzers builds every fuzz target.
function(velbrant_write_fuzz_targets)
  if(NOT VELBRANT_FUZZ)
    return()
  endif()
  get_property(lines GLOBAL PROPERTY VELBRANT_FUZZ_TARGETS)
  string(JOIN "\n" text ${lines})
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz_targets.txt CONTENT "${text}\n")
endfunction()

# Instruments for libFuzzer's coverage every library of ours that a fuzz
# target links, directly or through what it links; called once every folder
# is added. A library no fuzz target links is compiled without it.
function(velbrant_instrument_fuzzed_libraries)
  if(NOT VELBRANT_FUZZ)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY VELBRANT_FUZZ_TARGET_NAMES)
  set(libraries "")
  foreach(target IN LISTS targets)
    _velbrant_link_closure(${target} reached)
    list(APPEND libraries ${reached})
  endforeach()
  list(REMOVE_DUPLICATES libraries)
  foreach(lib IN LISTS libraries)
    get_target_property(type ${lib} TYPE)
    if(lib MATCHES "^velbrant_" AND type MATCHES "^(STATIC|OBJECT)_LIBRARY$")
      target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  endforeach()
endfunction()

# Writes <build>/widget_links.txt: one line per library of ours that links
# Qt Widgets, directly or through what it links, with its folder relative to
# the source tree ("velbrant_viewer viewer"). The layer test holds it against
# the places that may use widgets.
function(velbrant_write_widget_links)
  get_property(entries GLOBAL PROPERTY VELBRANT_PCH_TARGETS)
  set(lines "")
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 target)
    list(GET parts 1 role)
    if(NOT role STREQUAL "lib")
      continue()
    endif()
    _velbrant_links(${target} Qt6::Widgets widgets)
    if(widgets)
      get_target_property(dir ${target} SOURCE_DIR)
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
      list(APPEND lines "${target} ${rel}")
    endif()
  endforeach()
  string(JOIN "\n" text ${lines})
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/widget_links.txt CONTENT "${text}\n")
endfunction()

# Writes <build>/library_links.txt for the link check (cmake/check_links.cmake):
# one line per library of ours, "<target>|<its folder>|<its sources>|<the
# libraries of ours it links directly>", the lists joined by commas, the
# sources relative to the tree.
function(velbrant_write_library_links)
  get_property(entries GLOBAL PROPERTY VELBRANT_PCH_TARGETS)
  set(lines "")
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 target)
    list(GET parts 1 role)
    if(NOT role STREQUAL "lib")
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
    get_target_property(sources ${target} SOURCES)
    set(files "")
    foreach(s IN LISTS sources)
      if(s MATCHES "^\\$<")
        continue()
      endif()
      if(NOT IS_ABSOLUTE "${s}")
        set(s "${dir}/${s}")
      endif()
      file(RELATIVE_PATH s ${CMAKE_SOURCE_DIR} ${s})
      list(APPEND files "${s}")
    endforeach()
    get_target_property(direct ${target} LINK_LIBRARIES)
    set(linked "")
    foreach(d IN LISTS direct)
      if(d MATCHES "^\\$<" OR NOT TARGET ${d})
        continue()
      endif()
      get_target_property(aliased ${d} ALIASED_TARGET)
      if(aliased)
        set(d ${aliased})
      endif()
      if(d MATCHES "^velbrant_" AND NOT d STREQUAL "velbrant_occt")
        list(APPEND linked ${d})
      endif()
    endforeach()
    list(JOIN files "," files)
    list(JOIN linked "," linked)
    list(APPEND lines "${target}|${rel}|${files}|${linked}")
  endforeach()
  string(JOIN "\n" text ${lines})
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/library_links.txt CONTENT "${text}\n")
endfunction()

# Writes <build>/test_targets.txt (one line per test program: the target, its
# CTest label, which is the program's name, its folder when that differs, and
# "engine" when the folder is none of VELBRANT_WINDOW_FOLDERS), which
# scripts/test --only reads to build and run every program of a folder, or
# of the whole engine (--only engine: each folder of the layout but the
# window's and the viewer's, so that a new folder is in without being named).
function(velbrant_write_test_targets)
  get_property(entries GLOBAL PROPERTY VELBRANT_TEST_TARGETS)
  set(lines "")
  foreach(entry IN LISTS entries)
    string(REPLACE " " ";" words "${entry}")
    list(GET words -1 folder)
    if(NOT folder IN_LIST VELBRANT_WINDOW_FOLDERS)
      string(APPEND entry " engine")
    endif()
    list(APPEND lines "${entry}")
  endforeach()
  string(JOIN "\n" text ${lines})
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/test_targets.txt CONTENT "${text}\n")
endfunction()

# Every target <target> links, directly or through the libraries it links,
# itself first; the list goes to <out>. Aliases are followed (the aliased
# target stands in the list), generator expressions and plain library names
# are passed over.
function(_velbrant_link_closure target out)
  set(seen "")
  set(reached "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      list(APPEND todo ${aliased})
      continue()
    endif()
    list(APPEND reached ${t})
    get_target_property(type ${t} TYPE)
    set(deps "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND deps ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND deps ${iface})
    endif()
    foreach(d IN LISTS deps)
      if(NOT d MATCHES "^\\$<" AND TARGET ${d})
        list(APPEND todo ${d})
      endif()
    endforeach()
  endwhile()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

# Whether <target> links <wanted>, directly or through the libraries it
# links; the answer goes to <out>.
function(_velbrant_links target wanted out)
  _velbrant_link_closure(${target} reached)
  set(found FALSE)
  if(wanted IN_LIST reached)
    set(found TRUE)
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Finishes every library, test and benchmark of ours once all folders are
# added. Engine targets (those that link neither the viewer's window nor its
# widgets) are built with QT_NO_KEYWORDS: Qt's lower-case emit, signals,
# slots, foreach and forever macros would otherwise turn a function of that
# name in a unit that includes any Qt header into something else, quietly.
# With VELBRANT_PCH they also reuse the precompiled headers that fit what they
# link: the geometry set (Qt Core, Eigen, the kernel) when they link the
# kernel, the core set otherwise, and the same with GoogleTest for tests; the
# window's and the viewer's targets the gui set (the core set and Qt Gui and
# Widgets, keywords on; not the kernel's headers, which cost the many units
# that do not include them more to load than they save the few that do). The
# anchors carry exactly the macros every such target defines (Qt Core's, the
# build type's, QT_NO_KEYWORDS), so GCC takes their headers as they are.
function(velbrant_finish_targets)
  get_property(entries GLOBAL PROPERTY VELBRANT_PCH_TARGETS)
  if(VELBRANT_PCH)
    foreach(kind core geom test_core test_geom)
      add_library(velbrant_pch_${kind} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/anchor.cpp)
      target_compile_options(velbrant_pch_${kind} PRIVATE ${VELBRANT_WARNINGS})
      target_compile_definitions(velbrant_pch_${kind} PRIVATE QT_NO_KEYWORDS)
      target_precompile_headers(velbrant_pch_${kind} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/${kind}.hpp)
    endforeach()
    target_link_libraries(velbrant_pch_core PRIVATE Qt6::Core nlohmann_json::nlohmann_json)
    target_link_libraries(velbrant_pch_geom PRIVATE Qt6::Core nlohmann_json::nlohmann_json Eigen3::Eigen velbrant_occt)
    target_link_libraries(velbrant_pch_test_core PRIVATE Qt6::Core nlohmann_json::nlohmann_json GTest::gtest)
    target_link_libraries(velbrant_pch_test_geom PRIVATE Qt6::Core nlohmann_json::nlohmann_json GTest::gtest
                          Eigen3::Eigen velbrant_occt)
    target_compile_options(velbrant_pch_test_core PRIVATE ${VELBRANT_TEST_OPTIONS})
    target_compile_options(velbrant_pch_test_geom PRIVATE ${VELBRANT_TEST_OPTIONS})
    # The window's and the viewer's own set: Qt's keywords stay on there.
    if(TARGET Qt6::Widgets)
      foreach(kind gui test_gui)
        add_library(velbrant_pch_${kind} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/anchor.cpp)
        target_compile_options(velbrant_pch_${kind} PRIVATE ${VELBRANT_WARNINGS})
        target_precompile_headers(velbrant_pch_${kind} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/${kind}.hpp)
        target_link_libraries(velbrant_pch_${kind} PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets nlohmann_json::nlohmann_json)
      endforeach()
      target_link_libraries(velbrant_pch_test_gui PRIVATE GTest::gtest)
      target_compile_options(velbrant_pch_test_gui PRIVATE ${VELBRANT_TEST_OPTIONS})
    endif()
  endif()
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 target)
    list(GET parts 1 role)
    set(gui FALSE)
    foreach(window velbrant_viewer velbrant_app velbrant_viewer_app)
      if(target STREQUAL window)
        set(gui TRUE)
      elseif(TARGET ${window} AND NOT gui)
        _velbrant_links(${target} ${window} gui)
      endif()
    endforeach()
    if(gui)
      if(VELBRANT_PCH AND TARGET velbrant_pch_gui)
        _velbrant_links(${target} Qt6::Widgets has_widgets)
        if(has_widgets AND role STREQUAL "lib")
          target_precompile_headers(${target} REUSE_FROM velbrant_pch_gui)
        elseif(has_widgets AND role STREQUAL "test")
          target_precompile_headers(${target} REUSE_FROM velbrant_pch_test_gui)
        endif()
      endif()
      continue()
    endif()
    target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
    if(NOT VELBRANT_PCH)
      continue()
    endif()
    _velbrant_links(${target} Qt6::Core has_qt)
    if(NOT has_qt)
      continue()
    endif()
    _velbrant_links(${target} velbrant_occt has_kernel)
    set(kind core)
    if(has_kernel)
      set(kind geom)
    endif()
    if(role STREQUAL "test")
      set(kind test_${kind})
    endif()
    target_precompile_headers(${target} REUSE_FROM velbrant_pch_${kind})
  endforeach()
endfunction()
