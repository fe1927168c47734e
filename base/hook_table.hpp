#pragma once
// A table of hooks for one process: the installed table (the engine's
// assembly fills it once) and, over it, a table one test sets for as long
// as its scoped swap lives. A caller takes the table in force and holds it
// for the length of its call, so a replacement meanwhile does not change it
// under its feet.

#include <atomic>
#include <memory>
#include <utility>

namespace base {

template <class T>
class HookTable {
public:
    // The installed table starts as `start` (what an unfilled table answers).
    explicit HookTable(T start) : installed_(std::make_shared<const T>(std::move(start))) {}
    HookTable(const HookTable&) = delete;
    HookTable& operator=(const HookTable&) = delete;

    // The swapped-in table while a swap lives, else the installed one.
    std::shared_ptr<const T> in_force() const {
        if (std::shared_ptr<const T> s = swapped_.load()) return s;
        return installed_.load();
    }
    // Replaces the installed table; a swap in force stays over it.
    void install(T t) { installed_.store(std::make_shared<const T>(std::move(t))); }

    // Sets `t` over the installed table for as long as it lives and then
    // restores the swap in force before (none: the installed table again).
    class ScopedSwap {
    public:
        ScopedSwap(HookTable& table, T t)
            : table_(table), before_(table.swapped_.exchange(std::make_shared<const T>(std::move(t)))) {}
        ~ScopedSwap() { table_.swapped_.store(std::move(before_)); }
        ScopedSwap(const ScopedSwap&) = delete;
        ScopedSwap& operator=(const ScopedSwap&) = delete;

    private:
        HookTable& table_;
        std::shared_ptr<const T> before_;
    };

private:
    std::atomic<std::shared_ptr<const T>> installed_;
    // The table a test set for itself; null when none.
    std::atomic<std::shared_ptr<const T>> swapped_;
};

}  // namespace base
