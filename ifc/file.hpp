#pragma once
// An IFC model read from an ISO 10303-21 text (.ifc) or a zipped one
// (.ifczip): its header, its entity instances and their attributes.
//
// The whole text is parsed when the file is opened (in parallel); afterwards
// the model is immutable, so any number of threads may read it at once. The
// inverse-attribute index is built on first use, once, under a lock.
//
// Values, entities and the header are views into the File: they stay valid
// as long as the File lives.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QString>

#include "ifc/errors.hpp"
#include "ifc/p21.hpp"
#include "ifc/schema.hpp"

namespace ifc {

class Entity;
class File;

// One attribute value (or an element of an aggregate).
class Value {
public:
    enum class Kind : uint8_t {
        None,     // unset ($), also a missing trailing attribute
        Derived,  // * (the value is derived by the schema)
        Integer,
        Real,
        Boolean,
        Logical,  // the unknown logical .U.
        Enum,
        String,
        Binary,
        Entity,  // a reference #n
        List,
        Typed,  // a value with its type, e.g. IFCLABEL('A1')
    };

    Value() = default;

    Kind kind() const { return static_cast<Kind>(node().kind); }
    // Unset, derived or unknown-logical: no value.
    bool is_none() const { return kind() == Kind::None || kind() == Kind::Derived || kind() == Kind::Logical; }
    bool is_number() const { return kind() == Kind::Integer || kind() == Kind::Real; }

    // Accessors refuse (base::ValueError) a value of another kind. A Typed
    // value answers for the value it wraps.
    int64_t as_int() const;
    double as_double() const;  // Real or Integer
    bool as_bool() const;      // Boolean
    std::string_view as_string() const;  // String (UTF-8), Enum (its name), Binary (its hex digits)
    QString as_qstring() const { auto s = as_string(); return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
    // The referenced entity; nullptr for a reference to an instance the file
    // does not hold.
    const Entity* as_entity() const;
    // The instance number a reference names (also one the file does not
    // hold), 0 for any other value.
    uint64_t ref_number() const;

    // Aggregates: element count and elements (a non-list has size 0).
    size_t size() const;
    Value operator[](size_t k) const;
    std::vector<double> as_doubles() const;
    std::vector<const Entity*> as_entities() const;  // dangling references left out

    // Typed values: the schema's name of the type ("IfcLabel") and the
    // wrapped value. For any other value wrapped() is the value itself and
    // type_name() is empty.
    std::string_view type_name() const;
    Value wrapped() const;

    // The value as P21 text would show it, for messages and tests.
    std::string to_string() const;
    // The file the value belongs to (nullptr for a default-made value).
    const File* file() const { return file_; }

private:
    friend class File;
    friend class Entity;
    Value(const File* f, const detail::Store* s, uint32_t n) : file_(f), store_(s), node_(n) {}
    const detail::Node& node() const;
    const Value& check_kind(Kind k, const char* what) const;

    const File* file_ = nullptr;
    const detail::Store* store_ = nullptr;
    uint32_t node_ = 0;
};

class Entity {
public:
    // The instance number (the n of #n).
    int id() const { return static_cast<int>(id_); }
    // The class name as the schema spells it ("IfcExtrudedAreaSolid"); for
    // an instance of a class the schema lacks, the class it is read as (see
    // File::class_notes), else the name as the file writes it.
    std::string_view is_a() const;
    // True for the class and all its subtypes in the file's schema; false for
    // a name the schema does not define.
    bool is_a(std::string_view cls) const;
    // The class's index in the file's schema, -1 when the schema lacks it.
    int type_index() const { return type_; }
    const EntityDef* definition() const;
    const File& file() const { return *file_; }

    // An explicit attribute by its schema name. Unset optional -> None.
    // AttributeError for a name the class does not have (inverse attributes
    // are read with inverse()); RecordError for a record whose value count
    // is not its class's attribute count (see count_problem).
    Value get(std::string_view name) const;
    // By position (0-based); past the end gives None. RecordError as get.
    Value get(size_t index) const;
    // By position whatever the record's value count: for telling where a
    // damaged record's instance lies, never for reading its figures.
    Value get_unchecked(size_t index) const;
    size_t attribute_count() const;
    // The number of values the file's record holds.
    size_t value_count() const;
    // Why the record's values do not fit its class, in words ("#114=
    // IfcRectangleProfileDef holds 6 values where its class has 5"), or
    // empty: a value count other than the class's attribute count (an
    // instance of a class another release defines, read as its supertype,
    // may hold more), or, with `aggregates`, an attribute's list, set or
    // array (and the ones nested in it) of more elements than its type
    // declares. A record of no known class has no problem.
    std::string count_problem(bool aggregates = false) const;
    // Whether the class has this explicit attribute.
    bool has_attribute(std::string_view name) const;

    // The instances that refer to this one through the inverse attribute
    // `name` (e.g. "HasOpenings", "IsDefinedBy"), ascending by instance
    // number. AttributeError when the class has no such inverse attribute.
    std::vector<const Entity*> inverse(std::string_view name) const;
    bool has_inverse(std::string_view name) const;

    // The explicit attributes in order, references left unresolved (like
    // get_info(recursive=False, include_identifier=False)).
    std::vector<std::pair<std::string_view, Value>> info() const;

    // "#12=IfcBeam" for messages.
    std::string label() const;

private:
    friend class File;
    const File* file_ = nullptr;
    uint32_t id_ = 0;
    int32_t type_ = -1;
    uint32_t store_ = 0;  // which Store holds the arguments
    uint32_t root_ = 0;   // the argument list's node
};

// Instances whose class the declared schema does not define, one record per
// class name.
struct ClassNote {
    std::string written;     // the class as its schema spells it (as the file writes it when no schema has it)
    std::string defined_in;  // the release that defines it ("IFC4"), "" when none does
    std::string read_as;     // the declared schema's class the instances are read as, "" when none fits
    bool complex = false;    // instances of several classes at once
    size_t count = 0;
};

struct Header {
    struct FileDescription {
        std::vector<std::string> description;
        std::string implementation_level;
    };
    struct FileName {
        std::string name;
        std::string time_stamp;
        std::vector<std::string> author;
        std::vector<std::string> organization;
        std::string preprocessor_version;
        std::string originating_system;
        std::string authorization;
    };
    FileDescription file_description;
    FileName file_name;
    std::vector<std::string> file_schema;  // identifiers as written
};

class File {
public:
    // Reads a model. ".ifczip" (any case) is read as a zip archive whose
    // first entry ending in ".ifc" holds the model. Throws IoError ("Unable
    // to open file ...") when the file is missing, unreadable or not valid
    // P21 text, or when its text (a plain file, or the archive's entry
    // unpacked) is larger than `limit` bytes (0: size_limit(), and never
    // below ALWAYS_READABLE for a plain file); SchemaError
    // ("Unsupported schema: X") for another schema.
    static std::unique_ptr<File> open(const QString& path, std::uint64_t limit = 0);
    // An archive is unpacked to at most this many bytes, and to at most
    // MAX_ARCHIVE_RATIO times the packed size of its model (IFC text packs
    // some 5 to 20 times; a model of a megabyte or less is not held to the
    // ratio). Beyond either, open refuses it with IoError before inflating.
    static constexpr std::uint64_t MAX_ARCHIVE_MODEL = 512'000'000;
    static constexpr std::uint64_t MAX_ARCHIVE_RATIO = 200;
    static constexpr std::uint64_t MIN_RATIO_CHECKED = 1'000'000;
    // The model text of an archive (.ifczip) as open reads it, with the same
    // bounds and refusals, for a caller that hands it on unpacked; `model`
    // is its place among the models archive_models lists (0: the first, the
    // one open reads; IoError when it holds fewer). Entries are read by their
    // place, so two entries of one name are two models.
    static std::string archive_text(const QString& path, std::uint64_t limit = 0, size_t model = 0);
    // The names of the entries of an archive that hold a model (names ending
    // in ".ifc", any case), in the archive's order, a name met twice listed
    // twice; open reads the first. IoError for a path that is no regular
    // file or no readable zip archive.
    static std::vector<std::string> archive_models(const QString& path);
    // The largest model text that fits in memory now: a quarter of the
    // memory available (the text and the model read from it take about four
    // times the text's size), 2 GiB when the system does not tell.
    static std::uint64_t size_limit();
    // A model text this large is read whatever size_limit() says.
    static constexpr std::uint64_t ALWAYS_READABLE = 64ull << 20;
    // The same from text held in memory; `name` appears in messages.
    static std::unique_ptr<File> from_text(std::string text, const std::string& name = "<memory>");

    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // "IFC2X3", "IFC4" or "IFC4X3".
    std::string_view schema() const { return schema_name(schema_id_); }
    SchemaId schema_id() const { return schema_id_; }
    const Schema& schema_def() const { return *schema_; }
    const Header& header() const { return header_; }

    // The instance #id; LookupError when the file has none.
    const Entity& by_id(int id) const;
    // nullptr instead of an error.
    const Entity* find(int id) const;
    // Instances of a class (and, by default, its subtypes), ascending by
    // instance number. LookupError for a class the schema does not define.
    std::vector<const Entity*> by_type(std::string_view cls, bool include_subtypes = true) const;
    // Every instance, ascending by instance number.
    const std::vector<Entity>& entities() const { return entities_; }
    size_t size() const { return entities_.size(); }

    // Same as Entity::inverse.
    std::vector<const Entity*> inverse(const Entity& e, std::string_view name) const;

    // Classes the declared schema lacks, in the order the file first uses
    // them. An instance of a class that another release defines is read as
    // that class's nearest supertype in the declared schema when the
    // supertype's attributes lead the class's own (a ...StandardCase read as
    // its plain class): is_a() then names the supertype and by_type finds it.
    // Any other such instance keeps its class name, has no attributes and
    // belongs to no class.
    const std::vector<ClassNote>& class_notes() const { return class_notes_; }
    // One text per class note, for the user: what was read how and how often.
    std::vector<std::string> class_warnings() const;

private:
    friend class Value;
    friend class Entity;
    struct Parse;
    File();
    void build_inverse_index() const;
    const detail::Node& node(const detail::Store* s, uint32_t k) const { return s->nodes[k]; }
    std::string_view text_of(const detail::Store* s, const detail::Node& n) const;

    std::string path_;
    std::string text_;  // the model's P21 text
    SchemaId schema_id_ = SchemaId::Ifc4;
    const Schema* schema_ = nullptr;
    Header header_;
    std::vector<detail::Store> stores_;
    detail::Store none_store_;  // a single None node for missing attributes
    std::vector<Entity> entities_;  // ascending by id
    // id -> index into entities_ (+1; 0 = none) when ids are dense enough,
    // else a sorted search over entities_.
    std::vector<uint32_t> dense_index_;
    std::vector<std::vector<uint32_t>> by_class_;  // schema class -> entity indices
    std::vector<std::pair<uint32_t, std::string>> unknown_names_;  // entity index -> class name as written
    std::vector<uint32_t> read_as_supertype_;  // entity indices, ascending: instances of a class read as its supertype
    std::vector<ClassNote> class_notes_;

    // Inverse index: for entity i, refs_[ref_begin_[i] .. ref_begin_[i+1])
    // are the (referring entity index, attribute position) pairs.
    mutable std::once_flag inverse_once_;
    mutable std::vector<uint32_t> ref_begin_;
    mutable std::vector<std::pair<uint32_t, uint32_t>> refs_;
};

}  // namespace ifc
