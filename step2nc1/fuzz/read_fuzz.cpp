// libFuzzer target: a STEP file of any content through the converter's
// reader and its recognition and NC1 writing must end in parts or a
// refusal of ours, without a crash, a hang, undefined behaviour or a broken
// rule of the harness.

#include <cstdio>
#include <cstdlib>

#include "step2nc1/driver/driver_detail.hpp"
#include "step2nc1/fuzz/read_harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (step2nc1::driver::_quiet_occt(), true);
    (void)quiet;
    const step2nc1::fuzz::ReadOutcome o = step2nc1::fuzz::read_input(data, size);
    if (!o.broken.empty()) {
        std::fprintf(stderr, "STEP reading: %s\n", o.broken.c_str());
        std::abort();
    }
    return 0;
}
