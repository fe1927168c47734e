// libFuzzer target for the P21 reader. Built with -DVELBRANT_FUZZ=ON (clang),
// which instruments the libraries too; `./scripts/test --fuzz` builds and runs
// it from a seed corpus. An input that crashes or hangs is kept in
// ifc/fuzz/p21/; the regular tests replay that folder.
#include "ifc/fuzz/p21_harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)ifc::fuzz::p21_input(data, size);
    return 0;
}
