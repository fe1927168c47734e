#pragma once
// A map that keeps its keys in insertion order, the iteration order of a
// Python dict, for the small keyed tables whose order other code observes
// (the faces of a part, their frames, thicknesses and depth ranges).
// Assigning to an existing key keeps its place; erasing closes the gap.
// Lookups are linear: meant for tables of a handful of keys.

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include <QString>

#include "base/errors.hpp"

namespace base {

template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const value_type& kv : items) insert_or_assign(kv.first, kv.second);
    }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }

    iterator find(const K& k) {
        return std::find_if(items_.begin(), items_.end(), [&](const value_type& kv) { return kv.first == k; });
    }
    const_iterator find(const K& k) const {
        return std::find_if(items_.begin(), items_.end(), [&](const value_type& kv) { return kv.first == k; });
    }
    bool contains(const K& k) const { return find(k) != end(); }

    // The value of k; a missing key is a KeyError (never a default value).
    V& at(const K& k) {
        auto it = find(k);
        if (it == end()) missing(k);
        return it->second;
    }
    const V& at(const K& k) const {
        auto it = find(k);
        if (it == end()) missing(k);
        return it->second;
    }
    // Pointer to the value of k, or null.
    V* get(const K& k) {
        auto it = find(k);
        return it == end() ? nullptr : &it->second;
    }
    const V* get(const K& k) const {
        auto it = find(k);
        return it == end() ? nullptr : &it->second;
    }

    // d[k]: a missing key is appended with a default value.
    V& operator[](const K& k) {
        auto it = find(k);
        if (it != end()) return it->second;
        items_.emplace_back(k, V{});
        return items_.back().second;
    }
    // d[k] = v: an existing key keeps its place.
    V& insert_or_assign(const K& k, V v) {
        auto it = find(k);
        if (it != end()) {
            it->second = std::move(v);
            return it->second;
        }
        items_.emplace_back(k, std::move(v));
        return items_.back().second;
    }
    bool erase(const K& k) {
        auto it = find(k);
        if (it == end()) return false;
        items_.erase(it);
        return true;
    }

    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(items_.size());
        for (const value_type& kv : items_) out.push_back(kv.first);
        return out;
    }

    bool operator==(const OrderedMap& o) const { return items_ == o.items_; }

private:
    [[noreturn]] static void missing(const K& k) {
        if constexpr (std::is_convertible_v<const K&, QString>)
            throw KeyError(QStringLiteral("no entry '%1'").arg(QString(k)));
        else
            throw KeyError(std::string("no entry for the key"));
    }

    std::vector<value_type> items_;
};

}  // namespace base
