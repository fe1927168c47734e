// libFuzzer target for the P21 reader (built with -DVELBRANT_FUZZ=ON and clang).
#include "ifc/fuzz/p21_harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ifc::fuzz::p21_input(data, size);
    return 0;
}
