#pragma once
// The geometry kernel's error handlers, one chain per thread.
//
// OpenCASCADE 7.6 keeps the handlers that its guarded blocks open (every
// evaluation of its curve-on-surface check opens one) in one list for the
// whole process, locked by one mutex, and searches that list for the
// calling thread's handlers. Booleans that run on many threads spend most
// of their time waiting on that lock. kernel_handlers.cpp defines the
// kernel's handler functions over a chain per thread (what later releases
// of the kernel do themselves); the dynamic linker hands those out to the
// kernel's libraries in place of their own. The semantics stay the
// kernel's: the same handler is found for the same thread, jumps land
// where they did, callbacks are destroyed as before.
//
// Only for the kernel release whose handler layout this was written for;
// with any other release the kernel's own handlers stay in use.

#include <Standard_Version.hxx>

#if OCC_VERSION_HEX >= 0x070600 && OCC_VERSION_HEX < 0x070700 && defined(__linux__)
#define VELBRANT_KERNEL_HANDLERS_PER_THREAD 1
#endif

namespace platform {

// Whether the kernel's libraries use the per-thread handlers of this
// program (false with another kernel release, or when the program was
// linked without them).
bool kernel_handlers_per_thread();

// Whether the definition of `symbol` (its mangled name) that the dynamic
// linker hands every library lies in the same program or library as `ours`.
bool kernel_takes_ours(const char* symbol, const void* ours);

}  // namespace platform
