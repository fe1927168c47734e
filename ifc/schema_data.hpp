#pragma once
// Layout of the generated schema tables (ifc/schema_tables/*.cpp), and the
// name hash their lookup tables were filled with. The generator works out
// everything ifc::Schema offers (complete attribute and inverse lists,
// depths, subtypes, descendants, name tables), so a program's first file
// waits only for the entity and attribute records to be filled in. The
// tables hold no pointers but the few in SchemaTables: a pointer in constant
// data is relocated when the program loads, for every schema, used or not.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ifc::detail {

// Names and type texts are numbered: text k is
// SchemaTables::text[text_at[k] .. text_at[k + 1]).
struct AttributeRow {
    int name;
    int type;   // as declared, without OPTIONAL
    int owner;  // the entity that declares it
    bool optional;
};

struct InverseRow {
    int name;
    int entity;         // the referencing entity
    int for_attribute;  // its attribute that points back
    int for_index;      // that attribute's position in the referencing entity's list
    int owner;
    bool aggregate;
};

// An entity's attributes and inverses, inherited first, are one stretch of
// SchemaTables::attributes and ::inverses. A subtype shares its supertype's
// stretch where its own attributes can follow it (or when it adds none), so
// the lists overlap.
struct EntityRow {
    int name;
    int supertype;  // -1 for a root
    int depth;      // 0 for a root
    bool abstract;
    int attribute_begin, attribute_count;
    int inverse_begin, inverse_count;
    int subtype_begin, subtype_count;  // direct subtypes, ascending, in SchemaTables::subtypes
};

// kind: 'D' defined type, 'E' enumeration, 'S' select.
struct TypeRow {
    int name;
    int underlying;  // defined types: the underlying type text, else the empty text
    char kind;
};

struct SchemaTables {
    const char* name;  // the schema's own identifier, e.g. "IFC4X3_ADD2"
    const char* text;
    const int* text_at;  // where each text starts, and one past the last
    const EntityRow* entities;
    int entity_count;
    const AttributeRow* attributes;
    int attribute_count;
    const InverseRow* inverses;
    int inverse_count;
    const int* subtypes;
    // Entity k and its descendants, ascending: descendants[descendant_at[k] ..
    // descendant_at[k + 1]).
    const int* descendants;
    const int* descendant_at;
    const TypeRow* types;
    int type_count;
    // Open addressing with linear probing from name_hash(name) & (cells - 1):
    // an entity or type index, -1 for an empty cell. At least twice as many
    // cells as names, a power of two, filled in index order.
    const int* entity_names;
    int entity_name_cells;
    const int* type_names;
    int type_name_cells;
};

// A hash of `s` that ignores letter case: eight bytes at a time, read in
// little-endian order whatever the machine (the generator's tables and the
// reader's lookups must agree), with bit 5 of each cleared, so a name and
// its other letter cases give the same words; the names compared after it
// tell them apart.
inline uint64_t name_hash(std::string_view s) {
    constexpr uint64_t fold = ~0x2020202020202020ull;
    auto word = [](const char* p, size_t n) {
        uint64_t w = 0;
        for (size_t b = 0; b < n; ++b) w |= static_cast<uint64_t>(static_cast<unsigned char>(p[b])) << (8 * b);
        return w;
    };
    uint64_t h = 1469598103934665603ull ^ s.size();
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        h = (h ^ (word(s.data() + i, 8) & fold)) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    h = (h ^ (word(s.data() + i, s.size() - i) & fold)) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 32);
}

}  // namespace ifc::detail

// The tables themselves, one per schema (ifc/schema_tables/).
namespace ifc::schema_tables {

extern const detail::SchemaTables kIfc2x3Tables;
extern const detail::SchemaTables kIfc4Tables;
extern const detail::SchemaTables kIfc4x3Tables;

}  // namespace ifc::schema_tables
