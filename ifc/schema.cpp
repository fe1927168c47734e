#include "ifc/schema.hpp"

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

template <class Names>
int Schema::lookup(const int* cells, int cell_count, std::string_view name, const Names& names) {
    if (cell_count <= 0) return -1;
    const uint64_t mask = static_cast<uint64_t>(cell_count) - 1;
    uint64_t k = detail::name_hash(name) & mask;
    while (cells[k] >= 0) {
        int idx = cells[k];
        if (equal_nocase(names(idx), name)) return idx;
        k = (k + 1) & mask;
    }
    return -1;
}

std::string_view Schema::text(int k) const {
    const int* at = tables_->text_at + k;
    return {tables_->text + at[0], static_cast<size_t>(at[1] - at[0])};
}

Schema::Schema(SchemaId id) : id_(id), tables_(&tables(id)) {
    // The generator has worked everything out: what a caller holds views
    // into (entities, attribute and inverse lists) is copied out of the
    // tables in one pass each, the rest is used where it lies.
    const detail::SchemaTables& t = *tables_;
    express_name_ = t.name;
    descendants_ = t.descendants;
    descendant_at_ = t.descendant_at;

    const size_t n_attr = static_cast<size_t>(t.attribute_count);
    attribute_pool_.resize(n_attr);
    AttributeDef* const attr = attribute_pool_.data();
    const detail::AttributeRow* const attr_rows = t.attributes;
    for (size_t k = 0; k < n_attr; ++k) {
        const detail::AttributeRow& r = attr_rows[k];
        attr[k] = AttributeDef{text(r.name), text(r.type), r.optional, r.owner};
    }
    const size_t n_inv = static_cast<size_t>(t.inverse_count);
    inverse_pool_.resize(n_inv);
    InverseDef* const inv = inverse_pool_.data();
    const detail::InverseRow* const inv_rows = t.inverses;
    for (size_t k = 0; k < n_inv; ++k) {
        const detail::InverseRow& r = inv_rows[k];
        inv[k] = InverseDef{text(r.name), r.entity, text(r.for_attribute), r.for_index, r.aggregate, r.owner};
    }
    const size_t n = static_cast<size_t>(t.entity_count);
    entities_.resize(n);
    EntityDef* const ent = entities_.data();
    const detail::EntityRow* const rows = t.entities;
    const int* const subtypes = t.subtypes;
    for (size_t k = 0; k < n; ++k) {
        const detail::EntityRow& r = rows[k];
        EntityDef& e = ent[k];
        e.name = text(r.name);
        e.index = static_cast<int>(k);
        e.supertype = r.supertype;
        e.abstract = r.abstract;
        e.depth = r.depth;
        e.attributes = std::span<const AttributeDef>(attr + r.attribute_begin, static_cast<size_t>(r.attribute_count));
        e.inverses = std::span<const InverseDef>(inv + r.inverse_begin, static_cast<size_t>(r.inverse_count));
        e.subtypes = std::span<const int>(subtypes + r.subtype_begin, static_cast<size_t>(r.subtype_count));
    }
}

int Schema::find(std::string_view name) const {
    return lookup(tables_->entity_names, tables_->entity_name_cells, name,
                  [this](int i) { return entities_[static_cast<size_t>(i)].name; });
}

int Schema::find_type(std::string_view name) const {
    return lookup(tables_->type_names, tables_->type_name_cells, name, [this](int i) { return type_name(i); });
}

std::string_view Schema::type_name(int index) const { return text(tables_->types[index].name); }

int Schema::type_count() const { return tables_->type_count; }

std::string_view Schema::type_underlying(int index) const { return text(tables_->types[index].underlying); }

Schema::TypeKind Schema::type_kind(int index) const {
    switch (tables_->types[index].kind) {
        case 'E': return TypeKind::Enumeration;
        case 'S': return TypeKind::Select;
        default: return TypeKind::Defined;
    }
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
