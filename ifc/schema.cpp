#include "ifc/schema.hpp"

#include <algorithm>
#include <cstring>

#include "ifc/schema_data.hpp"

namespace ifc {
namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equal_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (upper(a[k]) != upper(b[k])) return false;
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

const detail::SchemaTables& tables(SchemaId id) {
    switch (id) {
        case SchemaId::Ifc2x3: return schema_tables::kIfc2x3Tables;
        case SchemaId::Ifc4: return schema_tables::kIfc4Tables;
        case SchemaId::Ifc4x3: break;
    }
    return schema_tables::kIfc4x3Tables;
}

}  // namespace

std::string_view schema_name(SchemaId id) {
    switch (id) {
        case SchemaId::Ifc2x3: return "IFC2X3";
        case SchemaId::Ifc4: return "IFC4";
        case SchemaId::Ifc4x3: break;
    }
    return "IFC4X3";
}

std::optional<SchemaId> schema_from_identifier(std::string_view identifier) {
    std::string s;
    for (char c : trim(identifier)) s += upper(c);
    if (s == "IFC2X3" || s == "IFC2X3_TC1") return SchemaId::Ifc2x3;
    if (s == "IFC4" || s == "IFC4_ADD1" || s == "IFC4_ADD2" || s == "IFC4_ADD2_TC1") return SchemaId::Ifc4;
    if (s == "IFC4X3" || s == "IFC4X3_ADD1" || s == "IFC4X3_ADD2" || s == "IFC4X3_TC1" ||
        s.rfind("IFC4X3_RC", 0) == 0)
        return SchemaId::Ifc4x3;
    return std::nullopt;
}

int EntityDef::attribute_index(std::string_view attr) const {
    for (size_t k = 0; k < attributes.size(); ++k)
        if (attributes[k].name == attr) return static_cast<int>(k);
    return -1;
}

const InverseDef* EntityDef::inverse(std::string_view attr) const {
    for (const InverseDef& inv : inverses)
        if (inv.name == attr) return &inv;
    return nullptr;
}

const Schema& Schema::get(SchemaId id) {
    // Each built on its first use (a file needs only its own), never changed
    // afterwards.
    switch (id) {
        case SchemaId::Ifc2x3: {
            static const Schema s(SchemaId::Ifc2x3);
            return s;
        }
        case SchemaId::Ifc4: {
            static const Schema s(SchemaId::Ifc4);
            return s;
        }
        case SchemaId::Ifc4x3: break;
    }
    static const Schema s(SchemaId::Ifc4x3);
    return s;
}

uint64_t Schema::hash_upper(std::string_view s) {
    // Eight bytes at a time with bit 5 of each cleared: a name and its other
    // letter cases give the same words (and so the same hash; the names
    // compared after it tell them apart).
    constexpr uint64_t fold = ~0x2020202020202020ull;
    uint64_t h = 1469598103934665603ull ^ s.size();
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        h = (h ^ (w & fold)) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    uint64_t w = 0;
    std::memcpy(&w, s.data() + i, s.size() - i);
    h = (h ^ (w & fold)) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 32);
}

void Schema::insert(NameTable& table, std::string_view name, int index) {
    uint64_t k = hash_upper(name) & table.mask;
    while (table.cells[k] >= 0) k = (k + 1) & table.mask;
    table.cells[k] = index;
}

template <class Names>
int Schema::lookup(const NameTable& table, std::string_view name, const Names& names) {
    if (table.cells.empty()) return -1;
    uint64_t k = hash_upper(name) & table.mask;
    while (table.cells[k] >= 0) {
        int idx = table.cells[k];
        if (equal_nocase(names(idx), name)) return idx;
        k = (k + 1) & table.mask;
    }
    return -1;
}

Schema::Schema(SchemaId id) : id_(id) {
    const detail::SchemaTables& t = tables(id);
    express_name_ = t.name;
    const size_t n = static_cast<size_t>(t.entity_count);
    entities_.resize(n);
    for (size_t k = 0; k < n; ++k) {
        const detail::EntityRow& row = t.entities[k];
        EntityDef& e = entities_[k];
        e.name = row.name;
        e.index = static_cast<int>(k);
        e.supertype = row.supertype;
        e.abstract = row.abstract;
    }
    // The tables list entities alphabetically: each entity's chain of
    // supertypes gives its depth, and the entities by depth put every
    // supertype before its subtypes.
    for (size_t k = 0; k < n; ++k) {
        int d = 0;
        for (int s = entities_[k].supertype; s >= 0 && d <= static_cast<int>(n); s = entities_[static_cast<size_t>(s)].supertype)
            ++d;
        entities_[k].depth = d;
    }
    // Counted out by depth, each depth in index order.
    std::vector<int> by_depth(n);
    {
        std::vector<size_t> at(n + 2, 0);
        for (size_t k = 0; k < n; ++k) ++at[static_cast<size_t>(entities_[k].depth) + 1];
        for (size_t d = 0; d + 1 < at.size(); ++d) at[d + 1] += at[d];
        for (size_t k = 0; k < n; ++k) by_depth[at[static_cast<size_t>(entities_[k].depth)]++] = static_cast<int>(k);
    }

    // Attributes and inverses, supertypes' first: the sizes, then each list
    // in one stretch of its pool (sized once, so the views stay valid).
    std::vector<size_t> attr_count(n, 0), inv_count(n, 0);
    for (int k : by_depth) {
        const EntityDef& e = entities_[static_cast<size_t>(k)];
        const detail::EntityRow& row = t.entities[static_cast<size_t>(k)];
        const size_t sa = e.supertype >= 0 ? attr_count[static_cast<size_t>(e.supertype)] : 0;
        const size_t si = e.supertype >= 0 ? inv_count[static_cast<size_t>(e.supertype)] : 0;
        attr_count[static_cast<size_t>(k)] = sa + static_cast<size_t>(row.attribute_count);
        inv_count[static_cast<size_t>(k)] = si + static_cast<size_t>(row.inverse_count);
    }
    size_t attr_total = 0, inv_total = 0;
    for (size_t k = 0; k < n; ++k) attr_total += attr_count[k], inv_total += inv_count[k];
    attribute_pool_.reserve(attr_total);
    for (int k : by_depth) {
        EntityDef& e = entities_[static_cast<size_t>(k)];
        const detail::EntityRow& row = t.entities[static_cast<size_t>(k)];
        const size_t at = attribute_pool_.size();
        if (e.supertype >= 0) {
            const auto& inherited = entities_[static_cast<size_t>(e.supertype)].attributes;
            attribute_pool_.insert(attribute_pool_.end(), inherited.begin(), inherited.end());
        }
        for (int a = 0; a < row.attribute_count; ++a) {
            const detail::AttributeRow& ar = t.attributes[row.attribute_begin + a];
            attribute_pool_.push_back(AttributeDef{ar.name, ar.type, ar.optional, k});
        }
        e.attributes = std::span<const AttributeDef>(attribute_pool_.data() + at, attribute_pool_.size() - at);
    }
    // Inverses need the referencing entity's attribute positions, so they
    // follow once every attribute list is complete.
    inverse_pool_.reserve(inv_total);
    for (int k : by_depth) {
        EntityDef& e = entities_[static_cast<size_t>(k)];
        const detail::EntityRow& row = t.entities[static_cast<size_t>(k)];
        const size_t at = inverse_pool_.size();
        if (e.supertype >= 0) {
            const auto& inherited = entities_[static_cast<size_t>(e.supertype)].inverses;
            inverse_pool_.insert(inverse_pool_.end(), inherited.begin(), inherited.end());
        }
        for (int a = 0; a < row.inverse_count; ++a) {
            const detail::InverseRow& ir = t.inverses[row.inverse_begin + a];
            InverseDef d;
            d.name = ir.name;
            d.entity = ir.entity;
            d.for_attribute = ir.for_attribute;
            d.for_index = entities_[static_cast<size_t>(ir.entity)].attribute_index(ir.for_attribute);
            d.aggregate = ir.aggregate;
            d.owner = k;
            inverse_pool_.push_back(d);
        }
        e.inverses = std::span<const InverseDef>(inverse_pool_.data() + at, inverse_pool_.size() - at);
    }

    // Direct subtypes and all descendants, ascending: counted, then filled
    // in index order (each entity is one of its own and its every
    // supertype's descendants).
    std::vector<size_t> sub_at(n + 1, 0), desc_at(n + 1, 0);
    for (size_t k = 0; k < n; ++k) {
        if (entities_[k].supertype >= 0) ++sub_at[static_cast<size_t>(entities_[k].supertype) + 1];
        for (int a = static_cast<int>(k); a >= 0; a = entities_[static_cast<size_t>(a)].supertype)
            ++desc_at[static_cast<size_t>(a) + 1];
    }
    for (size_t k = 0; k < n; ++k) sub_at[k + 1] += sub_at[k], desc_at[k + 1] += desc_at[k];
    subtype_pool_.assign(sub_at[n], 0);
    descendant_pool_.assign(desc_at[n], 0);
    {
        std::vector<size_t> sub_fill(sub_at.begin(), sub_at.end() - 1), desc_fill(desc_at.begin(), desc_at.end() - 1);
        for (size_t k = 0; k < n; ++k) {
            if (entities_[k].supertype >= 0) subtype_pool_[sub_fill[static_cast<size_t>(entities_[k].supertype)]++] = static_cast<int>(k);
            for (int a = static_cast<int>(k); a >= 0; a = entities_[static_cast<size_t>(a)].supertype)
                descendant_pool_[desc_fill[static_cast<size_t>(a)]++] = static_cast<int>(k);
        }
    }
    descendants_.resize(n);
    for (size_t k = 0; k < n; ++k) {
        entities_[k].subtypes = std::span<const int>(subtype_pool_.data() + sub_at[k], sub_at[k + 1] - sub_at[k]);
        descendants_[k] = std::span<const int>(descendant_pool_.data() + desc_at[k], desc_at[k + 1] - desc_at[k]);
    }

    types_.reserve(static_cast<size_t>(t.type_count));
    for (int k = 0; k < t.type_count; ++k) types_.push_back({t.types[k].name, t.types[k].kind, t.types[k].underlying});

    auto make_table = [](NameTable& table, size_t count) {
        size_t cap = 16;
        while (cap < count * 2) cap *= 2;
        table.cells.assign(cap, -1);
        table.mask = cap - 1;
    };
    make_table(entity_names_, n);
    for (size_t k = 0; k < n; ++k) insert(entity_names_, entities_[k].name, static_cast<int>(k));
    make_table(type_names_, types_.size());
    for (size_t k = 0; k < types_.size(); ++k) insert(type_names_, types_[k].name, static_cast<int>(k));
}

int Schema::find(std::string_view name) const {
    return lookup(entity_names_, name, [this](int i) { return entities_[static_cast<size_t>(i)].name; });
}

int Schema::find_type(std::string_view name) const {
    return lookup(type_names_, name, [this](int i) { return types_[static_cast<size_t>(i)].name; });
}

bool Schema::is_subtype(int type, int ancestor) const {
    if (type < 0 || ancestor < 0) return false;
    const int target_depth = entities_[static_cast<size_t>(ancestor)].depth;
    while (type >= 0) {
        const EntityDef& e = entities_[static_cast<size_t>(type)];
        if (type == ancestor) return true;
        if (e.depth <= target_depth) return false;
        type = e.supertype;
    }
    return false;
}

}  // namespace ifc
