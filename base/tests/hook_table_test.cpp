#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "base/hook_table.hpp"

namespace {

struct Hooks {
    std::function<int()> answer;
    int tag = 0;
};

TEST(HookTable, UnfilledTableAnswersItsStartAndInstallReplacesIt) {
    base::HookTable<Hooks> table{Hooks{}};
    EXPECT_FALSE(table.in_force()->answer);
    EXPECT_EQ(table.in_force()->tag, 0);

    table.install(Hooks{[] { return 7; }, 1});
    ASSERT_TRUE(table.in_force()->answer);
    EXPECT_EQ(table.in_force()->answer(), 7);
}

TEST(HookTable, TableTakenForACallOutlivesAReplacement) {
    base::HookTable<Hooks> table{Hooks{{}, 1}};
    const auto held = table.in_force();
    table.install(Hooks{{}, 2});
    EXPECT_EQ(held->tag, 1);
    EXPECT_EQ(table.in_force()->tag, 2);
}

TEST(HookTable, ScopedSwapsNestAndRestoreWhatWasInForce) {
    // Each step: what is in force after it (the tag of the table).
    base::HookTable<Hooks> table{Hooks{{}, 1}};
    {
        base::HookTable<Hooks>::ScopedSwap outer(table, Hooks{{}, 10});
        EXPECT_EQ(table.in_force()->tag, 10);
        {
            base::HookTable<Hooks>::ScopedSwap inner(table, Hooks{{}, 20});
            EXPECT_EQ(table.in_force()->tag, 20);
            // Installed beneath a swap: not seen until the swaps end.
            table.install(Hooks{{}, 2});
            EXPECT_EQ(table.in_force()->tag, 20);
        }
        EXPECT_EQ(table.in_force()->tag, 10);
    }
    // The table installed meanwhile stays installed underneath.
    EXPECT_EQ(table.in_force()->tag, 2);
}

}  // namespace
