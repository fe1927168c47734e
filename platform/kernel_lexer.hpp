#pragma once
// The geometry kernel's STEP lexer, fed in blocks.
//
// The STEP lexer of OpenCASCADE 7.6 was generated as an interactive
// scanner: it takes its input one character at a time, and at each
// character it moves the token read so far to the front of its buffer and
// scans it again, so the time of a token grows with the square of its
// length. kernel_lexer.cpp defines the lexer's input function; the dynamic
// linker hands it to the kernel's libraries in place of their own. While a
// StepInBlocks is alive on a thread, that thread's reading gets its input in
// whole blocks from the stream given, as a scanner of files does; the
// tokens it finds are the same. Every other reading goes on to the kernel's
// own function.
//
// Only for the kernel release this was written for; with any other release
// the kernel's own input function stays in use and reading is just slower.

#include <istream>

#include <Standard_Version.hxx>

#if OCC_VERSION_HEX >= 0x070600 && OCC_VERSION_HEX < 0x070700 && defined(__linux__)
#define VELBRANT_KERNEL_LEXER_IN_BLOCKS 1
#endif

namespace platform {

// For its lifetime, the STEP reading on this thread that reads `in` (a
// reader's ReadStream(name, in)) takes its input from `in` in blocks. The
// stream must be the one handed to the reader.
class StepInBlocks {
public:
    explicit StepInBlocks(std::istream& in);
    ~StepInBlocks();
    StepInBlocks(const StepInBlocks&) = delete;
    StepInBlocks& operator=(const StepInBlocks&) = delete;

private:
    std::istream* before_;
};

// Whether the kernel's libraries take this program's lexer input (false
// with another kernel release, or when the program was linked without it).
bool kernel_lexer_in_blocks();

}  // namespace platform
