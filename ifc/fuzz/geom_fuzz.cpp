// libFuzzer target for the IFC geometry: swept items, profiles and their
// voids, products with their openings, and their meshes
// (ifc/fuzz/geom_harness.hpp). An input that crashes, hangs or breaks a
// rule is kept in ifc/fuzz/ifc_geom/; the regular tests replay that folder.
#include <cstdio>
#include <cstdlib>

#include "ifc/fuzz/geom_harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto out = ifc::fuzz::geom_input(data, size);
    if (!out.broken.empty()) {
        std::fprintf(stderr, "IFC geometry: %s\n", out.broken.c_str());
        std::abort();
    }
    return 0;
}
