// libFuzzer target: a DXF drawing of any content through the assembled
// drawing engine must end in part records or a refusal of ours, without a
// crash, a hang, undefined behaviour or a broken rule of the harness.

#include <cstdio>
#include <cstdlib>

#include "order/fuzz/engine_harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const order::fuzz::EngineOutcome o = order::fuzz::engine_input(data, size);
    if (!o.broken.empty()) {
        std::fprintf(stderr, "drawing engine: %s\n", o.broken.c_str());
        std::abort();
    }
    return 0;
}
