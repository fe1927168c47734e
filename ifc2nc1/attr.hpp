#pragma once
// Attribute access of the converter's IFC readers that refuses what a
// valid model cannot hold: an attribute that must name an entity, or a
// list of entities, and does not. The error names the instance and the
// attribute.

#include <string>
#include <string_view>
#include <vector>

#include "base/errors.hpp"
#include "ifc/file.hpp"

namespace ifc2nc1::attr {

inline const ifc::Entity& need_ref(const ifc::Entity& e, std::string_view name) {
    ifc::Value v = e.get(name);
    const ifc::Entity* r = v.kind() == ifc::Value::Kind::Entity ? v.as_entity() : nullptr;
    if (!r) throw base::ValueError(e.label() + "." + std::string(name) + " is no entity");
    return *r;
}

inline std::vector<const ifc::Entity*> list_of(const ifc::Entity& e, std::string_view name) {
    ifc::Value v = e.get(name);
    if (v.kind() != ifc::Value::Kind::List) throw base::ValueError(e.label() + "." + std::string(name) + " is no list");
    return v.as_entities();
}

}  // namespace ifc2nc1::attr
