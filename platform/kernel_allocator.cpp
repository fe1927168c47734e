// The kernel's default allocator per thread (see the header).

#include "platform/kernel_allocator.hpp"
#include "platform/kernel_handlers.hpp"

// The executable links this unit through this symbol (the build names it as
// undefined), so that the definition below is part of every program that
// links the kernel.
extern "C" {
extern const int velbrant_kernel_allocator;
const int velbrant_kernel_allocator = 1;
}

#ifdef VELBRANT_KERNEL_ALLOCATOR_PER_THREAD

#include <NCollection_BaseAllocator.hxx>

#include <atomic>

namespace {

// The kernel's base allocator as it is (its constructor is protected).
class ThreadAllocator : public NCollection_BaseAllocator {
public:
    ThreadAllocator() = default;
};

// One allocator per slot, each on a cache line of its own; threads take the
// slots in turn. The slots are made once and never destroyed, so a handle
// the kernel asks for is valid at any time, also while the program or a
// thread ends and collections are destroyed.
struct alignas(64) AllocatorSlot {
    Handle(NCollection_BaseAllocator) allocator;
};
constexpr unsigned allocator_slots = 64;

AllocatorSlot* allocator_slot_table() {
    static AllocatorSlot* const table = [] {
        auto* t = new AllocatorSlot[allocator_slots];
        for (unsigned k = 0; k < allocator_slots; ++k) t[k].allocator = new ThreadAllocator();
        return t;
    }();
    return table;
}

std::atomic<unsigned> next_allocator_slot{0};
thread_local int allocator_slot_of_thread = -1;

}  // namespace

const Handle(NCollection_BaseAllocator)& NCollection_BaseAllocator::CommonBaseAllocator() {
    if (allocator_slot_of_thread < 0)
        allocator_slot_of_thread =
            static_cast<int>(next_allocator_slot.fetch_add(1, std::memory_order_relaxed) % allocator_slots);
    return allocator_slot_table()[allocator_slot_of_thread].allocator;
}

namespace platform {

bool kernel_allocator_per_thread() {
    return kernel_takes_ours("_ZN25NCollection_BaseAllocator19CommonBaseAllocatorEv",
                             reinterpret_cast<const void*>(&kernel_allocator_per_thread));
}

}  // namespace platform

#else

namespace platform {

bool kernel_allocator_per_thread() { return false; }

}  // namespace platform

#endif
