# Shared build rules for the project's folders.

set(VELBRANT_WARNINGS -Wall -Wextra)

if(VELBRANT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build: every library of ours (the readers and what they link) is
# instrumented for libFuzzer's coverage and checked by ASan and UBSan; only
# the fuzz targets link the fuzzer itself (velbrant_fuzzer below). It needs
# clang, and a tree of its own (scripts/test --fuzz uses build/fuzz).
if(VELBRANT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR
      "VELBRANT_FUZZ=ON needs clang (libFuzzer), but the C++ compiler is "
      "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}. Configure a separate "
      "build tree with -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++, "
      "or run ./scripts/test --fuzz.")
  endif()
  if(VELBRANT_SANITIZE)
    message(FATAL_ERROR "VELBRANT_FUZZ=ON already builds with ASan and UBSan; leave VELBRANT_SANITIZE off.")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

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
endfunction()

# velbrant_tests(<name> SOURCES ... [DEPS ...] [PROPERTIES ...])
# A GoogleTest executable velbrant_<name>_tests, registered test by test with
# CTest under the label <name> (ctest -L, scripts/test --only). Tests link velbrant::testsupport, whose main() also serves as the
# child-process entry, so a test binary can re-launch itself as a worker.
function(velbrant_tests name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(target velbrant_${name}_tests)
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${VELBRANT_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} velbrant::testsupport_main)
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT ${ARG_TIMEOUT}
               LABELS ${name}
               SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
               ENVIRONMENT "VELBRANT_FIXTURES=${VELBRANT_FIXTURES};VELBRANT_DATA=${VELBRANT_DATA};VELBRANT_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# velbrant_benchmark(<name> SOURCES ... [DEPS ...])
function(velbrant_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_compile_options(bench_${name} PRIVATE ${VELBRANT_WARNINGS})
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
  target_compile_options(fuzz_${name} PRIVATE ${VELBRANT_WARNINGS})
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
