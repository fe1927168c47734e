// libFuzzer target: an .ifczip archive of any content unpacked and opened as
// a model, within the reader's bounds, without a crash, a hang, undefined
// behaviour or a broken rule of the harness.

#include <cstdio>
#include <cstdlib>

#include "ifc/fuzz/zip_harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ifc::fuzz::ZipOutcome o = ifc::fuzz::zip_input(data, size);
    if (!o.broken.empty()) {
        std::fprintf(stderr, "IFC archive: %s\n", o.broken.c_str());
        std::abort();
    }
    return 0;
}
