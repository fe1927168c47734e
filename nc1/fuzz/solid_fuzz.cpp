// libFuzzer target: NC1 text of any content read into a part's SolidSpec
// and built by the solid builder must end in a solid or a refusal of ours, without a
// crash, a hang, undefined behaviour or a broken rule of the harness.

#include <cstdio>
#include <cstdlib>

#include "nc1/fuzz/solid_harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (nc1::solid::quiet_kernel_messages(), true);
    (void)quiet;
    const nc1::solid::fuzz::SolidOutcome o = nc1::solid::fuzz::solid_input(data, size);
    if (!o.broken.empty()) {
        std::fprintf(stderr, "NC1 solid: %s\n", o.broken.c_str());
        std::abort();
    }
    return 0;
}
