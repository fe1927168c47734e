#include "ifc/walk.hpp"

#include <unordered_set>

#include "ifc/records.hpp"

namespace ifc {
namespace {

constexpr int kOnPath = -2;
constexpr int kSound = -1;

// The instances a value names, and the first number it names that the
// file lacks (0 when none).
void named_by(const Value& v, std::vector<const Entity*>& out, uint64_t& missing) {
    switch (v.kind()) {
        case Value::Kind::Entity:
            if (const Entity* e = v.as_entity()) out.push_back(e);
            else if (!missing)
                missing = v.ref_number();
            return;
        case Value::Kind::List:
            for (size_t k = 0; k < v.size(); ++k) named_by(v[k], out, missing);
            return;
        case Value::Kind::Typed: named_by(v.wrapped(), out, missing); return;
        default: return;
    }
}

RefFault missing_fault(const Entity& at, uint64_t number) {
    return {RefFault::Kind::Missing, at.id(), number,
            at.label() + " names #" + std::to_string(number) + ", which the IFC model lacks"};
}

RefFault too_deep(const Entity& at, const Entity* by, int bound) {
    return {RefFault::Kind::TooDeep, at.id(), 0,
            "the references below run more than " + std::to_string(bound) + " records deep at " + at.label() +
                (by ? ", named by " + by->label() : std::string())};
}

// The loop from `path[from]` to the end of the path, back to its first.
RefFault loop_fault(const std::vector<const Entity*>& path, size_t from, const Entity& closer) {
    const Entity& first = *path[from];
    std::string chain;
    for (size_t k = from; k < path.size(); ++k) chain += path[k]->label() + " → ";
    chain += "#" + std::to_string(first.id());
    return {RefFault::Kind::Loop, first.id(), static_cast<uint64_t>(closer.id()),
            first.label() + " leads back to itself (a reference loop: " + chain + ")"};
}

}  // namespace

const std::string& RefWalk::fit(const Entity& e) {
    const auto it = fit_.find(e.id());
    if (it != fit_.end()) return it->second;
    return fit_.emplace(e.id(), record_problem(e)).first->second;
}

std::optional<RefFault> RefWalk::check(const Value& v, const Entity& owner) {
    std::vector<const Entity*> kids;
    uint64_t missing = 0;
    named_by(v, kids, missing);
    if (missing) return missing_fault(owner, missing);
    for (const Entity* k : kids)
        if (auto f = check(*k)) return f;
    return std::nullopt;
}

std::optional<RefFault> RefWalk::check(const Entity& root) {
    struct Frame {
        const Entity* e = nullptr;
        std::vector<const Entity*> kids{};
        size_t next = 0;
        int fault = kSound;
    };
    auto answer = [&](const Entity& e) -> std::optional<RefFault> {
        const auto it = state_.find(e.id());
        if (it == state_.end() || it->second == kSound || it->second == kOnPath) return std::nullopt;
        return faults_[static_cast<size_t>(it->second)];
    };
    if (const auto it = state_.find(root.id()); it != state_.end() && it->second != kOnPath) return answer(root);

    std::vector<Frame> stack;
    std::vector<const Entity*> path;
    // Opens a record: held against its class, its references gathered.
    auto open = [&](const Entity& e) {
        state_[e.id()] = kOnPath;
        Frame f;
        f.e = &e;
        ++checked_;
        if (static_cast<int>(stack.size()) >= max_depth_) {
            faults_.push_back(too_deep(e, stack.empty() ? nullptr : stack.back().e, max_depth_));
            f.fault = static_cast<int>(faults_.size() - 1);
        } else if (std::string why = record_problem(e); !why.empty()) {
            faults_.push_back({RefFault::Kind::Damaged, e.id(), 0, why});
            f.fault = static_cast<int>(faults_.size() - 1);
        } else {
            uint64_t missing = 0;
            const size_t n = std::min(e.attribute_count(), e.value_count());
            for (size_t a = 0; a < n && !missing; ++a) named_by(e.get_unchecked(a), f.kids, missing);
            if (missing) {
                faults_.push_back(missing_fault(e, missing));
                f.fault = static_cast<int>(faults_.size() - 1);
                f.kids.clear();
            }
        }
        stack.push_back(std::move(f));
        path.push_back(&e);
    };
    open(root);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.fault == kSound && f.next < f.kids.size()) {
            const Entity* k = f.kids[f.next++];
            const auto it = state_.find(k->id());
            if (it == state_.end()) {
                open(*k);
            } else if (it->second == kOnPath) {
                size_t from = 0;
                while (path[from] != k) ++from;
                faults_.push_back(loop_fault(path, from, *f.e));
                f.fault = static_cast<int>(faults_.size() - 1);
            } else if (it->second != kSound) {
                f.fault = it->second;
            }
            continue;
        }
        const int fault = f.fault;
        state_[f.e->id()] = fault;
        stack.pop_back();
        path.pop_back();
        if (fault != kSound && !stack.empty() && stack.back().fault == kSound) stack.back().fault = fault;
    }
    return answer(root);
}

std::optional<RefFault> RefWalk::each(const std::vector<const Entity*>& roots, const Next& next) const {
    struct Frame {
        const Entity* e = nullptr;
        std::vector<const Entity*> kids{};
        size_t next = 0;
    };
    std::unordered_set<int> done, on_path;
    std::vector<Frame> stack;
    std::vector<const Entity*> path;
    for (const Entity* root : roots) {
        if (!root || done.count(root->id())) continue;
        auto open = [&](const Entity& e) {
            Frame f;
            f.e = &e;
            next(e, f.kids);
            on_path.insert(e.id());
            stack.push_back(std::move(f));
            path.push_back(&e);
        };
        open(*root);
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.next < f.kids.size()) {
                const Entity* k = f.kids[f.next++];
                if (!k || done.count(k->id())) continue;
                if (on_path.count(k->id())) {
                    size_t from = 0;
                    while (path[from] != k) ++from;
                    return loop_fault(path, from, *f.e);
                }
                if (static_cast<int>(stack.size()) >= max_depth_) return too_deep(*k, f.e, max_depth_);
                open(*k);
                continue;
            }
            done.insert(f.e->id());
            on_path.erase(f.e->id());
            stack.pop_back();
            path.pop_back();
        }
    }
    return std::nullopt;
}

}  // namespace ifc
