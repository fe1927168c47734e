// libFuzzer target: a customer's NC file of any content read as the
// comparison with a model reads it, without a crash, a hang, undefined
// behaviour or a broken rule of the harness.

#include <cstdio>
#include <cstdlib>

#include "step2nc1/fuzz/customer_nc_harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const step2nc1::fuzz::CustomerNcOutcome o = step2nc1::fuzz::customer_nc_input(data, size);
    if (!o.broken.empty()) {
        std::fprintf(stderr, "customer NC: %s\n", o.broken.c_str());
        std::abort();
    }
    return 0;
}
