#pragma once
// The three IFC schemas the reader knows (IFC2X3, IFC4, IFC4X3): entity
// classes with their supertypes, explicit attributes in file order (inherited
// ones first) and inverse attributes, set up once from the generated tables
// and immutable afterwards (safe to share between threads).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ifc {

namespace detail {
struct SchemaTables;
}

enum class SchemaId { Ifc2x3, Ifc4, Ifc4x3 };

// "IFC2X3", "IFC4" or "IFC4X3".
std::string_view schema_name(SchemaId id);

// The schema a FILE_SCHEMA identifier stands for: IFC2X3 (and IFC2X3_TC1);
// IFC4 with its addenda IFC4_ADD1, IFC4_ADD2, IFC4_ADD2_TC1; IFC4X3 with
// IFC4X3_ADD1, IFC4X3_ADD2, IFC4X3_TC1 and the candidates IFC4X3_RC*.
// Case and surrounding blanks do not matter. Anything else: nullopt.
std::optional<SchemaId> schema_from_identifier(std::string_view identifier);

struct AttributeDef {
    std::string_view name;
    std::string_view type;  // as declared, without OPTIONAL: "LIST [1:?] OF IfcFace"
    bool optional = false;
    int owner = -1;  // the entity that declares it
};

struct InverseDef {
    std::string_view name;
    int entity = -1;                // the referencing entity class
    std::string_view for_attribute;  // its attribute that points back
    int for_index = -1;             // position of that attribute in the referencing class
    bool aggregate = false;
    int owner = -1;
};

struct EntityDef {
    std::string_view name;  // as the schema spells it: "IfcExtrudedAreaSolid"
    int index = -1;
    int supertype = -1;
    bool abstract = false;
    int depth = 0;                        // 0 for a root class
    // Views into the schema's own tables, which live as long as it does.
    std::span<const AttributeDef> attributes;  // all explicit attributes, inherited first
    std::span<const InverseDef> inverses;      // all inverse attributes, inherited included
    std::span<const int> subtypes;             // direct subtypes, ascending

    // Position of the explicit attribute `name`, or -1.
    int attribute_index(std::string_view name) const;
    // The inverse attribute `name`, or nullptr.
    const InverseDef* inverse(std::string_view name) const;
};

class Schema {
public:
    static const Schema& get(SchemaId id);

    SchemaId id() const { return id_; }
    std::string_view name() const { return schema_name(id_); }
    // The identifier of the EXPRESS file the tables came from ("IFC4X3_ADD2").
    std::string_view express_name() const { return express_name_; }

    int size() const { return static_cast<int>(entities_.size()); }
    const EntityDef& entity(int index) const { return entities_[static_cast<size_t>(index)]; }
    // Index of the entity class `name` (any letter case), or -1.
    int find(std::string_view name) const;
    // True when `type` is `ancestor` or one of its subtypes.
    bool is_subtype(int type, int ancestor) const;
    // `type` and all its subtypes, ascending.
    std::span<const int> with_subtypes(int type) const {
        const int* at = descendant_at_ + type;
        return {descendants_ + at[0], static_cast<size_t>(at[1] - at[0])};
    }

    // Named types (defined types, enumerations, selects): index by name (any
    // case) or -1, and the schema's spelling of a type.
    int find_type(std::string_view name) const;
    int type_count() const;
    std::string_view type_name(int index) const;
    // The underlying type text of a defined type ("REAL", "STRING", ...),
    // empty for enumerations and selects.
    std::string_view type_underlying(int index) const;
    // What a named type is.
    enum class TypeKind { Defined, Enumeration, Select };
    TypeKind type_kind(int index) const;

    Schema(const Schema&) = delete;
    Schema& operator=(const Schema&) = delete;

private:
    explicit Schema(SchemaId id);
    std::string_view text(int k) const;
    template <class Names>
    static int lookup(const int* cells, int cell_count, std::string_view name, const Names& names);

    SchemaId id_;
    const detail::SchemaTables* tables_ = nullptr;
    std::string_view express_name_;
    // The records a caller holds views into, copied from the generated
    // tables (which hold no pointers); everything else is read from those
    // tables in place.
    std::vector<EntityDef> entities_;
    std::vector<AttributeDef> attribute_pool_;
    std::vector<InverseDef> inverse_pool_;
    const int* descendants_ = nullptr;
    const int* descendant_at_ = nullptr;
};

}  // namespace ifc
