#pragma once
// Layout of the generated schema tables (ifc/schema_tables/*.cpp). Plain
// constant data; ifc/schema.cpp turns it into the lookup structures.

namespace ifc::detail {

struct AttributeRow {
    const char* name;
    const char* type;
    bool optional;
};

struct InverseRow {
    const char* name;
    int entity;                 // index of the referencing entity
    const char* for_attribute;  // its attribute that points back
    bool aggregate;
};

struct EntityRow {
    const char* name;
    int supertype;  // index, -1 for a root
    bool abstract;
    int attribute_begin, attribute_count;  // own explicit attributes
    int inverse_begin, inverse_count;      // own inverse attributes
};

// kind: 'D' defined type, 'E' enumeration, 'S' select.
struct TypeRow {
    const char* name;
    char kind;
    const char* underlying;
};

struct SchemaTables {
    const char* name;  // the schema's own identifier, e.g. "IFC4X3_ADD2"
    const EntityRow* entities;
    int entity_count;
    const AttributeRow* attributes;
    const InverseRow* inverses;
    const TypeRow* types;
    int type_count;
};

}  // namespace ifc::detail

// The tables themselves, one per schema (ifc/schema_tables/).
namespace ifc::schema_tables {

extern const detail::SchemaTables kIfc2x3Tables;
extern const detail::SchemaTables kIfc4Tables;
extern const detail::SchemaTables kIfc4x3Tables;

}  // namespace ifc::schema_tables
