#pragma once
// The one walk through the references between a model's records. Whoever
// follows references (a product's placement and shape, profiles of
// profiles, boolean operands, mapped items, openings) goes through it: it
// keeps a visited set, so each instance is walked once however often it is
// named, and bounds the depth of a chain of references, and it follows no
// recursion of its own (a chain of a thousand placements costs no stack).
//
// A checking walk holds every record it reaches against its class
// (record_problem) and finds, below a record, the first of: a record that
// does not fit its class, a reference to an instance the model lacks (a line
// of the file lost, #99999), a chain of references that comes back to a
// record on it (a reference loop), a chain deeper than the bound. What it
// found below each record is kept, so that records several roots share are
// walked once for all of them.
//
// A walk of a caller's own follows the references its `next` gives (the
// profiles of a composite profile, the operands of a boolean) and visits
// each instance once, ending at a loop or past the bound.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ifc/file.hpp"

namespace ifc {

// The deepest chain of references a walk follows (records naming records:
// real models nest a product's shape some twenty records deep, a placement
// chain three records a level).
inline constexpr int kMaxReferenceDepth = 1000;

// What a walk found below a record.
struct RefFault {
    enum class Kind { Missing, Damaged, Loop, TooDeep };
    Kind kind = Kind::Missing;
    // The record at fault: the one that names the missing instance, the one
    // that does not fit its class, the first record of the loop, the record
    // past the bound.
    int record = 0;
    // Missing: the instance number named. Loop: the record whose reference
    // closes the loop.
    uint64_t target = 0;
    // In words, naming the records: "#30=IfcLocalPlacement names #57, which
    // the IFC model lacks", "#114=IfcRectangleProfileDef holds 6 values where
    // its class has 5", "#7=IfcCompositeProfileDef leads back to itself (a
    // reference loop: #7=IfcCompositeProfileDef → #8=IfcCompositeProfileDef
    // → #7)", "the references below run more than 1000 records deep at
    // #1004=IfcLocalPlacement".
    std::string text;
};

class RefWalk {
public:
    explicit RefWalk(int max_depth = kMaxReferenceDepth) : max_depth_(max_depth) {}

    // The first fault at or below `root`, or nothing.
    std::optional<RefFault> check(const Entity& root);
    // The same below the instances a value names, a reference in it to no
    // instance being the fault of `owner`, the record that holds the value.
    std::optional<RefFault> check(const Value& v, const Entity& owner);

    // The instances `next` gives for an instance (appended to the list it is
    // handed), visited from `roots` depth first, each once; `next` is called
    // once per instance. The first loop, or a chain past the bound, ends the
    // walk with that fault.
    // Why the record does not fit its class (record_problem), without its
    // references walked: for a record many roots share, such as a relation
    // listing thousands of products, held to its class once.
    const std::string& fit(const Entity& e);

    using Next = std::function<void(const Entity&, std::vector<const Entity*>&)>;
    std::optional<RefFault> each(const std::vector<const Entity*>& roots, const Next& next) const;

    // How many records the checking walks have held against their class
    // (each once).
    size_t records_checked() const { return checked_; }

private:
    int max_depth_ = kMaxReferenceDepth;
    // Instance number -> kOnPath while it is on the walk's path, kSound once
    // nothing is wrong below it, else the index of what is in faults_.
    std::unordered_map<int, int> state_;
    std::vector<RefFault> faults_;
    std::unordered_map<int, std::string> fit_;  // instance number -> its record_problem
    size_t checked_ = 0;
};

}  // namespace ifc
