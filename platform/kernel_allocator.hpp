#pragma once
// The geometry kernel's default allocator, one object per thread.
//
// Every collection of OpenCASCADE 7.6 made without an allocator of its own
// (lists, maps and vectors by the thousand in each boolean) takes a handle to
// the one process-wide base allocator, so its reference count, a single
// atomic, is counted up and down by every thread that builds geometry. With
// several threads at once that cache line passes from core to core on every
// copy: on the half-space sample, cut on seven threads, each cut took two to
// three times as long as alone. kernel_allocator.cpp gives the kernel's
// default allocator per thread instead; the dynamic linker hands it to the
// kernel's libraries in place of their own. The base allocator holds no
// state (it hands every request to the kernel's memory manager), so memory
// taken through one thread's object may be given back through another's,
// and a collection may outlive the thread that made it.
//
// Only for the kernel release this was written for; with any other release
// the kernel's own allocator stays in use.

#include <Standard_Version.hxx>

#if OCC_VERSION_HEX >= 0x070600 && OCC_VERSION_HEX < 0x070700 && defined(__linux__)
#define VELBRANT_KERNEL_ALLOCATOR_PER_THREAD 1
#endif

namespace platform {

// Whether the kernel's libraries take the per-thread default allocator of
// this program (false with another kernel release, or when the program was
// linked without it).
bool kernel_allocator_per_thread();

}  // namespace platform
