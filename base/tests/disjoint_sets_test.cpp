#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

#include "base/disjoint_sets.hpp"

namespace disjoint_sets_test {

using Sets = std::vector<std::vector<size_t>>;

// The same pairs joined in any order give the same sets, each named by its
// lowest member (callers take that member as the set's first).
TEST(DisjointSets, SetsAreNamedByTheirLowestMemberInAnyOrderOfJoining) {
    const std::vector<std::pair<size_t, size_t>> pairs = {{7, 3}, {3, 5}, {9, 2}, {5, 7}, {8, 2}, {0, 0}};
    const Sets expected = {{0}, {1}, {2, 8, 9}, {3, 5, 7}, {4}, {6}};
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "in order");
        base::DisjointSets s(10);
        for (size_t k = 0; k < pairs.size(); ++k) {
            const auto& [a, b] = pairs[reversed ? pairs.size() - 1 - k : k];
            if (reversed) s.join(b, a);
            else
                s.join(a, b);
        }
        EXPECT_EQ(s.sets(), expected);
        for (const auto& set : expected)
            for (size_t m : set) EXPECT_EQ(s.root(m), set.front()) << m;
    }
    // A long chain joined from its far end still names the set by 0.
    base::DisjointSets chain(100000);
    for (size_t k = chain.size() - 1; k > 0; --k) chain.join(k, k - 1);
    EXPECT_EQ(chain.root(chain.size() - 1), 0u);
    EXPECT_EQ(chain.sets().size(), 1u);
}

}  // namespace disjoint_sets_test
