#include "platform/kernel_lexer.hpp"

#include <istream>

#include "platform/kernel_handlers.hpp"

#ifdef VELBRANT_KERNEL_LEXER_IN_BLOCKS
#include <dlfcn.h>
#endif

// Named for the link: every program that links the kernel links this unit.
extern const int velbrant_kernel_lexer;
const int velbrant_kernel_lexer = 1;

namespace {

// The stream the STEP reading on this thread reads, for the lexer.
thread_local std::istream* g_in_blocks = nullptr;

}  // namespace

#ifdef VELBRANT_KERNEL_LEXER_IN_BLOCKS
// int stepFlexLexer::LexerInput(char* buf, int max_size): the lexer object
// comes first, as on every call of a member function.
extern "C" int velbrant_step_lexer_input(void* lexer, char* buf,
                                         int max_size) __asm__("_ZN13stepFlexLexer10LexerInputEPci");
extern "C" int velbrant_step_lexer_input(void* lexer, char* buf, int max_size) {
    if (std::istream* in = g_in_blocks) {
        if (in->eof() || in->fail()) return 0;
        in->read(buf, max_size);
        if (in->bad()) return -1;
        return static_cast<int>(in->gcount());
    }
    using Input = int (*)(void*, char*, int);
    static const Input kernel = reinterpret_cast<Input>(dlsym(RTLD_NEXT, "_ZN13stepFlexLexer10LexerInputEPci"));
    return kernel ? kernel(lexer, buf, max_size) : -1;
}
#endif

namespace platform {

StepInBlocks::StepInBlocks(std::istream& in) : before_(g_in_blocks) { g_in_blocks = &in; }

StepInBlocks::~StepInBlocks() { g_in_blocks = before_; }

bool kernel_lexer_in_blocks() {
#ifdef VELBRANT_KERNEL_LEXER_IN_BLOCKS
    return kernel_takes_ours("_ZN13stepFlexLexer10LexerInputEPci",
                             reinterpret_cast<const void*>(&velbrant_step_lexer_input));
#else
    return false;
#endif
}

}  // namespace platform
