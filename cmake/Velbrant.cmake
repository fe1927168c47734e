# Shared build rules for the project's folders.

set(VELBRANT_WARNINGS -Wall -Wextra)

if(VELBRANT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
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
# CTest. Tests link velbrant::testsupport, whose main() also serves as the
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

# velbrant_fuzzer(<name> SOURCES ... [DEPS ...]) — only with VELBRANT_FUZZ=ON
# and clang. The corpus folder <folder>/fuzz/<name>/ holds inputs that once
# crashed; the regular tests replay them.
function(velbrant_fuzzer name)
  if(NOT VELBRANT_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
endfunction()
