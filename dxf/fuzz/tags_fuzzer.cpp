// Fuzz target: the tag reader (strict and tolerant) and the binary DXF
// converter. Any input must end in tags or a StructureError, nothing else.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dxf/errors.hpp"
#include "dxf/tags.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    for (bool tolerant : {false, true}) {
        try {
            dxf::TagReader r(in, tolerant);
            dxf::TagView t;
            while (r.next(t)) {}
        } catch (const dxf::StructureError&) {
        }
        try {
            std::string bin = "AutoCAD Binary DXF\r\n\x1a";
            bin.push_back('\0');
            bin.append(in);
            dxf::binary_to_ascii(bin, tolerant);
        } catch (const dxf::StructureError&) {
        }
    }
    dxf::scan_header(in);
    dxf::search_header(in);
    dxf::looks_like_dxf(in);
    return 0;
}
