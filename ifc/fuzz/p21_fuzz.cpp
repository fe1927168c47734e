// libFuzzer target for the P21 reader. Built only with -DVELBRANT_FUZZ=ON and
// clang; instrument the library too, e.g.
//   cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
//     -DVELBRANT_FUZZ=ON -DVELBRANT_BENCH=OFF -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined
//   cmake --build build/fuzz --target fuzz_ifc_p21
//   build/fuzz/ifc/fuzz_ifc_p21 -max_len=16384 CORPUS_DIR
// An input that crashes or hangs goes into ifc/fuzz/p21/ once fixed; the
// regular tests replay that folder.
#include "ifc/fuzz/p21_harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ifc::fuzz::p21_input(data, size);
    return 0;
}
