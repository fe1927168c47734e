#pragma once
// What the P21 fuzz target does with one input, shared with the test that
// replays the inputs kept under ifc/fuzz/p21/ (our own seeds and inputs that
// once crashed or hung the reader): read the text as a model and walk
// everything the readers touch. Refusals of damaged input (the library's own
// errors) are the expected outcome; anything else, a crash or a hang, is a
// finding. The outcome says what was read, for the replay test to check.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ifc/file.hpp"
#include "ifc/util.hpp"

namespace ifc::fuzz {

struct P21Outcome {
    std::optional<std::string> refusal;  // type name when the file was refused
    std::string schema;
    size_t entities = 0;
    size_t psets = 0;                  // property sets found on the walked entities
    std::vector<std::array<double, 3>> origins;  // placements computed, in file order
    size_t refused_values = 0;         // attribute walks refused as malformed
    std::optional<double> unit_scale;  // none: the unit was refused
};

inline P21Outcome p21_input(const uint8_t* data, size_t size) {
    P21Outcome out;
    std::unique_ptr<File> f;
    try {
        f = File::from_text(std::string(reinterpret_cast<const char*>(data), size), "fuzz.ifc");
    } catch (const IoError& e) {
        out.refusal = e.type_name();
        return out;
    } catch (const SchemaError& e) {
        out.refusal = e.type_name();
        return out;
    }
    out.schema = std::string(f->schema());
    out.entities = f->size();
    (void)f->header();
    size_t seen = 0;
    for (const Entity& e : f->entities()) {
        (void)e.is_a();
        if (++seen > 2000) break;
        try {
            // A record whose values do not fit its class is refused by
            // every read of it, its values listed too.
            for (const auto& [name, value] : e.info()) {
                (void)name;
                (void)value.to_string();
                if (value.kind() == Value::Kind::Entity) (void)value.as_entity();
            }
            if (e.has_inverse("IsDefinedBy")) out.psets += get_psets(e).size();
            if (e.has_attribute("ObjectPlacement")) {
                Value p = e.get("ObjectPlacement");
                if (p.kind() == Value::Kind::Entity) {
                    const Mat4 m = local_placement(p.as_entity());
                    out.origins.push_back({m(0, 3), m(1, 3), m(2, 3)});
                }
            }
            (void)get_material(e);
        } catch (const base::Error&) {
            // malformed attribute values are refused, as they should be
            ++out.refused_values;
        }
    }
    try {
        out.unit_scale = unit_scale(*f);
    } catch (const base::Error&) {
    }
    return out;
}

}  // namespace ifc::fuzz
