// Fuzz target: the tag reader (strict and tolerant), the binary DXF converter
// and the header scans (dxf/fuzz/harness.hpp).

#include <cstdio>
#include <cstdlib>

#include "dxf/fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto out = dxf::fuzz::tags_input(dxf::fuzz::bytes_of(data, size));
    if (!out.broken.empty()) {
        std::fprintf(stderr, "DXF tags: %s\n", out.broken.c_str());
        std::abort();
    }
    return 0;
}
