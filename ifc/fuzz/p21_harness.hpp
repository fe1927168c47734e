#pragma once
// What the P21 fuzz target does with one input, shared with the test that
// replays the inputs kept under ifc/fuzz/p21/: read the text as a model and
// walk everything the readers touch. Refusals of damaged input (the
// library's own errors) are the expected outcome; anything else, a crash or a
// hang, is a finding.

#include <cstddef>
#include <cstdint>
#include <string>

#include "ifc/file.hpp"
#include "ifc/util.hpp"

namespace ifc::fuzz {

inline void p21_input(const uint8_t* data, size_t size) {
    std::unique_ptr<File> f;
    try {
        f = File::from_text(std::string(reinterpret_cast<const char*>(data), size), "fuzz.ifc");
    } catch (const IoError&) {
        return;
    } catch (const SchemaError&) {
        return;
    }
    (void)f->header();
    size_t seen = 0;
    for (const Entity& e : f->entities()) {
        (void)e.is_a();
        for (const auto& [name, value] : e.info()) {
            (void)name;
            (void)value.to_string();
            if (value.kind() == Value::Kind::Entity) (void)value.as_entity();
        }
        if (++seen > 2000) break;
        try {
            if (e.has_inverse("IsDefinedBy")) (void)get_psets(e);
            if (e.has_attribute("ObjectPlacement")) {
                Value p = e.get("ObjectPlacement");
                if (p.kind() == Value::Kind::Entity) (void)local_placement(p.as_entity());
            }
            (void)get_material(e);
        } catch (const base::Error&) {
            // malformed attribute values are refused, as they should be
        }
    }
    try {
        (void)unit_scale(*f);
    } catch (const base::Error&) {
    }
}

}  // namespace ifc::fuzz
