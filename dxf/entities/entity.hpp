#pragma once
// DXF entities: one compact record per entity (type, handle, owner and the
// attributes the file actually gave), with an optional side record for what
// the schema does not cover (raw tags, XDATA, vertices, knots ...).
//
// An entity belongs to one document for its whole life. Entities read from a
// file or added to a layout are owned by the document; a copy not yet added
// is owned by its caller. Deleting an entity from a layout unlinks it and
// marks it dead (is_alive() false); its memory stays valid until the
// document goes, so pointers held by callers never dangle and an entity's
// address is never reused for another one while the document lives.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QString>

#include "dxf/entities/schema.hpp"
#include "dxf/tags/types.hpp"

namespace dxf::entities {

class Document;
class BlockLayout;
class Entity;

// Attributes given by name, for entity creation: {"layer", "0"}, {"color", 1}.
using AttrList = std::vector<std::pair<std::string, tags::Value>>;

struct LwVertex {
    double x = 0, y = 0;
    double start_width = 0, end_width = 0, bulge = 0;
    friend bool operator==(const LwVertex&, const LwVertex&) = default;
};

// Side record of an entity.
struct Extra {
    virtual ~Extra() = default;
    virtual std::unique_ptr<Extra> clone() const { return std::make_unique<Extra>(*this); }
    // Tags the schema does not model, in file order: application data groups
    // (102 "{NAME" ... 102 "}"), raw regions (boundary paths, pattern
    // definitions ...), unknown tags, and the XDATA (from the first 1001 on).
    // Before the XDATA, tags of another subclass than the tags kept before
    // them follow that subclass's marker (100 "AcDbHatch"), and an attribute
    // the file gave after unmodelled tags of its subclass leaves an anchor
    // there (code kAttributeAnchor, its index in the schema as text): saving
    // puts every tag back where the file had it.
    std::vector<tags::RawTag> tags;
};
// The group code of an attribute's anchor among the raw tags: below every
// group code the tag reader gives, so readers of raw tags pass over it.
constexpr int kAttributeAnchor = INT32_MIN;
// Before a raw tag that repeats an attribute's group code where a reader
// takes the code as that attribute: the attribute (its index as text) is
// written before the tag, where it is not written earlier anyway.
constexpr int kRepeatAnchor = INT32_MIN + 1;
struct RawExtra : Extra {
    std::unique_ptr<Extra> clone() const override { return std::make_unique<RawExtra>(*this); }
    std::string dxftype;
};
struct LwPolylineExtra : Extra {
    std::unique_ptr<Extra> clone() const override { return std::make_unique<LwPolylineExtra>(*this); }
    std::vector<LwVertex> vertices;
};
struct SplineExtra : Extra {
    std::unique_ptr<Extra> clone() const override { return std::make_unique<SplineExtra>(*this); }
    std::vector<double> knots, weights;
    std::vector<tags::Vec3> control_points, fit_points;
};
struct PointsExtra : Extra {  // LEADER vertices
    std::unique_ptr<Extra> clone() const override { return std::make_unique<PointsExtra>(*this); }
    std::vector<tags::Vec3> vertices;
};
// POLYLINE (VERTEX entities) and INSERT (ATTRIB entities), with the SEQEND;
// an MTEXT's parts (linked columns and text frame, no SEQEND). A clone
// copies the plain tags only; Entity::copy() copies the children.
struct ChildrenExtra : Extra {
    std::unique_ptr<Extra> clone() const override {
        auto c = std::make_unique<ChildrenExtra>();
        c->tags = tags;
        return c;
    }
    std::vector<Entity*> children;
    Entity* seqend = nullptr;
    std::vector<std::unique_ptr<Entity>> owned;  // children of a copy not yet added
};
struct DictionaryExtra : Extra {
    std::unique_ptr<Extra> clone() const override { return std::make_unique<DictionaryExtra>(*this); }
    // (key, handle) in file order; handles as hex text.
    std::vector<std::pair<QString, QString>> entries;
    // The group code of each entry's handle: 350 (a soft owner link) or 360
    // (the dictionary owns the object). Entries past its end are 350.
    std::vector<int> codes;
    int entry_code(size_t i) const { return i < codes.size() ? codes[i] : 350; }
};

class Entity;

// The attribute namespace of an entity: its DXF attributes by schema name,
// each present with a value or absent. get() gives the stored value or the
// given default; value() gives the stored value or the schema's default.
// Asking for an attribute the type does not support raises AttributeError.
class ConstDxf {
public:
    explicit ConstDxf(const Entity* e) : e_(e) {}
    bool has(std::string_view name) const;
    bool supports(std::string_view name) const;
    tags::Value get(std::string_view name, const tags::Value& dflt = {}) const;
    tags::Value value(std::string_view name) const;
    tags::Value default_of(std::string_view name) const;
    QString get_str(std::string_view name, const QString& dflt = {}) const;
    double get_double(std::string_view name, double dflt = 0.0) const;
    long long get_int(std::string_view name, long long dflt = 0) const;
    tags::Vec3 get_vec3(std::string_view name, const tags::Vec3& dflt = {}) const;
    // Names of the attributes the entity carries, in schema order.
    std::vector<std::string> present() const;

protected:
    const Entity* e_;
};

class Dxf : public ConstDxf {
public:
    explicit Dxf(Entity* e) : ConstDxf(e) {}
    // Stores a value; numbers convert between integer and real, anything else
    // of the wrong kind raises TypeError. "handle" cannot be set.
    void set(std::string_view name, const tags::Value& v) const;
    void discard(std::string_view name) const;
};

class Entity {
public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    ~Entity();

    // The DXF type name ("LINE"; for an unknown type the name in the file).
    std::string_view dxftype() const;
    TypeId type() const { return type_->id; }
    const TypeInfo& schema() const { return *type_; }
    Category category() const { return type_->category; }
    bool is_raw() const { return type_->id == TypeId::Raw; }
    bool is_graphic() const { return type_->category == Category::Graphic; }

    Document* doc() const { return doc_; }
    // The handle as upper-case hex text, empty when the entity has none (a
    // copy not yet added to a layout).
    QString handle() const;
    uint64_t handle_value() const { return handle_; }
    bool is_alive() const { return (flags_ & kDead) == 0; }
    // The block, model or paper space the entity lies in directly; null for
    // sub-entities, table entries, objects and entities not yet added.
    BlockLayout* space() const { return (flags_ & kSub) ? nullptr : space_; }
    // The POLYLINE of a VERTEX, the INSERT of an ATTRIB, the owner of a
    // SEQEND, the MTEXT of a linked column or text frame.
    Entity* parent() const { return (flags_ & kSub) ? parent_ : nullptr; }

    Dxf dxf() { return Dxf(this); }
    ConstDxf dxf() const { return ConstDxf(this); }

    // The side record, or null.
    Extra* extra() const { return extra_; }
    // Unmodelled tags (empty when none).
    const std::vector<tags::RawTag>& raw_tags() const;
    std::vector<tags::RawTag>& raw_tags_for_update();
    // XDATA groups: the tags from 1001 appid up to the next 1001, for the
    // given application or all when appid is empty.
    std::vector<tags::RawTag> xdata(const QString& appid = {}) const;
    bool has_xdata(const QString& appid) const;
    // Replaces (or adds) the XDATA group of one application.
    void set_xdata(const QString& appid, const std::vector<tags::RawTag>& tags);

    // A copy with the same attributes and side data, not in any layout and
    // without a handle; add it with BaseLayout::add_entity(). POLYLINE
    // vertices, INSERT attributes and the parts of an MTEXT are copied with
    // it. Table entries,
    // objects and BLOCK/ENDBLK cannot be copied (TypeError).
    std::unique_ptr<Entity> copy() const;

    // Typed view: the entity as T when its type is one T models, else null.
    template <class T>
    T* as() {
        return T::matches(type()) ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    const T* as() const {
        return T::matches(type()) ? static_cast<const T*>(this) : nullptr;
    }

    // --- used by the document, the loader and the writer ------------------
    struct Private;
    enum Flags : uint16_t {
        kDead = 1,
        kSub = 2,         // parent_ is set instead of space_
        kArena = 4,       // the record lives in the document's arena
        kRegistered = 16, // the document destroys it (arena record with side data)
        kBound = 32,      // in the document's database
        kOwnedByDoc = 64, // a heap record that the document owns
    };
    uint16_t flags() const { return flags_; }
    uint32_t position() const { return pos_; }

    // Only the document makes entities (the key cannot be made elsewhere).
    class Key {
        friend struct Private;
        Key() = default;
    };
    Entity(Key, Document* doc, const TypeInfo* type);

private:
    friend class ConstDxf;
    friend class Dxf;
    friend class Document;
    friend class BaseLayout;
    friend class BlockLayout;
    friend struct Private;

    Document* doc_;
    union {
        BlockLayout* space_;
        Entity* parent_;
    };
    const TypeInfo* type_;
    uint8_t* data_ = nullptr;  // presence mask words, then the present values
    Extra* extra_ = nullptr;
    uint64_t handle_ = 0;
    uint32_t pos_ = 0;
    uint16_t flags_ = 0;
    uint16_t data_size_ = 0;
};

// Handle text <-> value. parse_handle gives 0 for text that is no handle.
QString handle_text(uint64_t h);
uint64_t parse_handle(std::string_view text);
uint64_t parse_handle(const QString& text);

}  // namespace dxf::entities
