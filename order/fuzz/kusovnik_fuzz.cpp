// libFuzzer target: a bill of materials of any content (xlsx, xls, PDF or
// text by its first bytes) read as the order check reads one, without a
// crash, a hang, undefined behaviour or a broken rule of the harness.

#include <cstdio>
#include <cstdlib>

#include "order/fuzz/kusovnik_harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const order::fuzz::BillOutcome o = order::fuzz::bill_input(data, size);
    if (!o.broken.empty()) {
        std::fprintf(stderr, "bill: %s\n", o.broken.c_str());
        std::abort();
    }
    return 0;
}
