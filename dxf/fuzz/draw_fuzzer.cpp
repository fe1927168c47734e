// Fuzz target: a read document drawn through the front end (line patterns,
// hatches, text layout, block expansion) and the boxes of its entities
// (dxf/fuzz/draw_harness.hpp).

#include <cstdio>
#include <cstdlib>

#include "dxf/fuzz/draw_harness.hpp"
#include "dxf/fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto out = dxf::fuzz::draw_input(dxf::fuzz::bytes_of(data, size));
    if (!out.broken.empty()) {
        std::fprintf(stderr, "DXF drawing: %s\n", out.broken.c_str());
        std::abort();
    }
    return 0;
}
