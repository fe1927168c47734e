// Fuzz target: the strict and the recovering reader, the documents walked and
// written (dxf/fuzz/harness.hpp).

#include <cstdio>
#include <cstdlib>

#include "dxf/fuzz/harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto out = dxf::fuzz::reader_input(dxf::fuzz::bytes_of(data, size));
    if (!out.broken.empty()) {
        std::fprintf(stderr, "DXF reader: %s\n", out.broken.c_str());
        std::abort();
    }
    return 0;
}
