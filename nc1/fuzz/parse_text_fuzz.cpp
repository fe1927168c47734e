// libFuzzer target: NC1 text of any content must read without a crash, an
// exception, undefined behaviour or a broken rule of the harness.

#include <cstdio>
#include <cstdlib>

#include "nc1/fuzz/parse_text_harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string broken = nc1::fuzz::parse_text_input(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "NC1 reading: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
