#pragma once
// Sets of the numbers 0 … n-1 joined pair by pair (union-find with path
// halving). A set is named by its lowest member, whatever order its pairs
// were joined in, and sets() lists the sets in the order of their first
// members, each in increasing order.

#include <cstddef>
#include <numeric>
#include <vector>

namespace base {

class DisjointSets {
public:
    explicit DisjointSets(size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), size_t{0}); }

    size_t size() const { return parent_.size(); }

    // The lowest member of the set that holds i.
    size_t root(size_t i) {
        while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
        return i;
    }

    // Puts i and j in one set.
    void join(size_t i, size_t j) {
        i = root(i);
        j = root(j);
        if (i < j) parent_[j] = i;
        else if (j < i)
            parent_[i] = j;
    }

    std::vector<std::vector<size_t>> sets() {
        std::vector<std::vector<size_t>> out;
        std::vector<size_t> index(parent_.size(), parent_.size());
        for (size_t k = 0; k < parent_.size(); ++k) {
            size_t& at = index[root(k)];
            if (at == parent_.size()) {
                at = out.size();
                out.emplace_back();
            }
            out[at].push_back(k);
        }
        return out;
    }

private:
    std::vector<size_t> parent_;
};

}  // namespace base
