#pragma once
// Reader of EXPRESS long-form schemas (ISO 10303-11), reduced to what the IFC
// reader's tables need: entity names, supertypes, explicit attributes in
// declaration order, inverse attributes, and the names of the schema's types.
// The generator tool turns a schema into the C++ tables under
// ifc/schema_tables/; the tables are committed, so nothing here runs while the
// program works.

#include <string>
#include <string_view>
#include <vector>

namespace ifc::express {

struct Attribute {
    std::string name;
    std::string type;  // the declared type, e.g. "LIST [2:3] OF IfcLengthMeasure"
    bool optional = false;
};

struct Inverse {
    std::string name;
    std::string entity;         // the referencing entity, e.g. "IfcRelVoidsElement"
    std::string for_attribute;  // its attribute that points back, e.g. "RelatingBuildingElement"
    bool aggregate = false;     // SET/BAG OF (else a single reference)
};

struct Entity {
    std::string name;
    std::string supertype;  // empty for a root entity
    bool abstract = false;
    std::vector<Attribute> attributes;  // own explicit attributes only
    std::vector<Inverse> inverses;      // own inverse attributes only
    std::vector<std::string> derived;   // inherited attributes this entity derives (SELF\X.Name)
};

enum class TypeKind { Defined, Enumeration, Select };

struct Type {
    std::string name;
    TypeKind kind = TypeKind::Defined;
    std::string underlying;  // defined types: the underlying type text
};

struct Schema {
    std::string name;  // as written after SCHEMA, e.g. "IFC4X3_ADD2"
    std::vector<Entity> entities;
    std::vector<Type> types;
};

// Parses a schema text. Throws base::ValueError naming the line of the first
// construct it cannot read, or a dangling supertype / inverse reference.
Schema parse(std::string_view text);

// C++ source of the tables of `schema`, defining `ifc::detail::<symbol>`.
// `source_note` goes into the header comment (where the schema came from).
std::string generate_tables(const Schema& schema, const std::string& symbol,
                            const std::string& source_note);

}  // namespace ifc::express
