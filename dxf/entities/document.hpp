#pragma once
// The DXF document model: header, tables, blocks, layouts, the entity
// database and per-document named values.
//
// Everything of a document lives and ends with its Document object; there is
// no state shared between documents, so two documents can be read and used on
// two threads at once (one document is used by one thread at a time).

#include <any>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QString>
#include <QStringList>

#include "dxf/entities/entity.hpp"
#include "dxf/tags/types.hpp"

namespace dxf::entities {

class Document;
class Layout;
class Line; class Circle; class Arc; class Text; class MText; class Insert; class LWPolyline;
class Point; class Dimension;

// ---------------------------------------------------------------------------
// Header variables ($ACADVER, $INSUNITS ...), in file order.
class Header {
public:
    bool has(std::string_view name) const;
    tags::Value get(std::string_view name, const tags::Value& dflt = {}) const;
    // Stores a value; a new variable gets the group code its name has in DXF
    // (or one that fits the value's kind).
    void set(std::string_view name, const tags::Value& v);
    void discard(std::string_view name);
    QStringList names() const;

    struct Var {
        std::string name;
        int code = 0;
        tags::Value value;
        bool planar = false;  // a point written without z ($LIMMIN ...)
    };
    const std::vector<Var>& vars() const { return vars_; }
    // The loader's entry: the first value wins.
    void load(std::string name, int code, tags::Value v, bool planar = false);

private:
    // The variable of a name, or -1.
    long find(std::string_view name) const;
    // Indexes `vars_[k]` (the table grows when it is half full).
    void index(size_t k);

    std::vector<Var> vars_;
    // Open addressing over the names: a variable's index plus one per slot,
    // 0 for an empty slot; a power of two long. No node or copied name per
    // variable, as reading a header makes some 300 of them.
    std::vector<uint32_t> slots_;
};

// ---------------------------------------------------------------------------
// One symbol table (LAYER, LTYPE, STYLE, DIMSTYLE, APPID, BLOCK_RECORD, VPORT,
// VIEW, UCS). Entries iterate in file order; get() finds a name regardless of
// letter case (the lower-case mapping of str.lower).
class Table {
public:
    explicit Table(Document* doc, std::string name) : doc_(doc), name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    Entity* head() const { return head_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entity*>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    Entity* get(const QString& name) const;
    bool has(const QString& name) const { return get(name) != nullptr; }
    // Adds a new entry (with a handle) named `name`; KeyError when the name
    // exists already.
    Entity* add(const QString& name, const AttrList& attribs = {});

    // The loader's entries.
    void set_head(Entity* e) { head_ = e; }
    void append(Entity* e);  // a later entry of a name already present keeps its place but is not found by get()
    void rekey();
    void remove(Entity* e);
    // Renames an entry and updates the lookup.
    void rename(Entity* e, const QString& new_name);

private:
    Document* doc_;
    std::string name_;
    Entity* head_ = nullptr;
    std::vector<Entity*> entries_;
    std::unordered_map<QString, Entity*> index_;
    size_t shadowed_ = 0;  // entries whose name key an earlier entry holds
};

// ---------------------------------------------------------------------------
// An entity space: what model space, paper spaces and block definitions have
// in common. Iteration and queries give the live entities in stored order;
// entities added later come at the end.
class BaseLayout {
public:
    virtual ~BaseLayout() = default;
    virtual QString name() const = 0;
    Document* doc() const { return doc_; }
    // The block holding the entities (a Layout's block; a block itself).
    BlockLayout* block() const { return space_; }

    size_t size() const;
    bool empty() const { return size() == 0; }

    class iterator {
    public:
        using value_type = Entity*;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        iterator(const BlockLayout* s, size_t i);
        iterator(const iterator& o);
        iterator& operator=(const iterator& o);
        ~iterator();
        Entity* operator*() const;
        iterator& operator++();
        bool operator==(const iterator& o) const { return i_ == o.i_; }
        bool operator!=(const iterator& o) const { return i_ != o.i_; }

    private:
        void skip();
        const BlockLayout* s_ = nullptr;
        size_t i_ = 0;
        size_t end_ = 0;  // the walk covers the entities present when it began
    };
    // Iteration visits the live entities that were present when it began;
    // deleting during the walk is safe, added entities are not visited.
    iterator begin() const;
    iterator end() const;

    // The live entities now, safe to walk while entities are added or deleted.
    std::vector<Entity*> snapshot() const;
    // The entities whose type is one of the space-separated names ("TEXT
    // MTEXT"; "*" for all), in stored order, types interleaved.
    std::vector<Entity*> query(std::string_view types = "*") const;

    // Adds an entity made by Entity::copy() or new_entity(): it gets a handle
    // and this layout as owner. StructureError when it belongs to another
    // document or already lies in a layout.
    Entity* add_entity(std::unique_ptr<Entity> e);
    // A new entity of a known graphic type with the given attributes, added.
    Entity* new_entity(std::string_view dxftype, const AttrList& attribs = {});
    Line* add_line(const tags::Vec3& start, const tags::Vec3& end, const AttrList& attribs = {});
    Circle* add_circle(const tags::Vec3& center, double radius, const AttrList& attribs = {});
    Arc* add_arc(const tags::Vec3& center, double radius, double start_angle, double end_angle,
                 const AttrList& attribs = {});
    Point* add_point(const tags::Vec3& location, const AttrList& attribs = {});
    Text* add_text(const QString& text, const AttrList& attribs = {});
    MText* add_mtext(const QString& text, const AttrList& attribs = {});
    Insert* add_blockref(const QString& name, const tags::Vec3& insert, const AttrList& attribs = {});
    // Vertices as (x, y, start width, end width, bulge).
    LWPolyline* add_lwpolyline(const std::vector<LwVertex>& points, bool closed = false,
                               const AttrList& attribs = {});
    // A linear (rotated) dimension with its definition points only: no
    // geometry block is made for it.
    Dimension* add_linear_dim(const tags::Vec3& base, const tags::Vec3& p1, const tags::Vec3& p2, double angle,
                              const QString& text = QStringLiteral("<>"),
                              const QString& dimstyle = QStringLiteral("Standard"), const AttrList& attribs = {});

    // Unlinks the entity (and its vertices or attributes) from this layout
    // and the entity database and marks it dead. ValueError when the entity
    // does not lie in this layout.
    void delete_entity(Entity* e);
    // Moves `e`, added to this layout after `old`, to the place of `old` in
    // the layout's order, and deletes `old`. ValueError when either does not
    // lie in this layout.
    void replace_entity(Entity* old, Entity* e);

protected:
    BaseLayout(Document* doc, BlockLayout* space) : doc_(doc), space_(space) {}
    Document* doc_;
    BlockLayout* space_;
};

// A block definition (also the blocks behind model and paper spaces).
class BlockLayout : public BaseLayout {
public:
    BlockLayout(Document* doc, Entity* block, Entity* endblk, Entity* record);
    // The block's name; may be empty.
    QString name() const override;
    Entity* block_entity() const { return block_; }
    Entity* endblk() const { return endblk_; }
    Entity* block_record() const { return record_; }
    QString block_record_handle() const;
    tags::Vec3 base_point() const;
    bool is_anonymous() const { return name().startsWith(QLatin1Char('*')); }
    bool is_modelspace_block() const;
    Layout* layout() const { return layout_; }  // the layout it holds, if any

    // --- the document's and the loader's entries ---------------------------
    void set_record(Entity* r) { record_ = r; }
    void set_layout(Layout* l) { layout_ = l; }
    void append_loaded(Entity* e);  // an entity read from a file, at the end
    void detach_loaded(Entity* e);  // takes a loaded entity out of the space, alive (it becomes a part of another)
    const std::vector<Entity*>& entity_slots() const { return entities_; }
    size_t live() const { return live_; }

private:
    friend class BaseLayout;
    friend class BaseLayout::iterator;
    void link(Entity* e);
    void unlink(Entity* e);
    void maybe_compact();

    Entity* block_;
    Entity* endblk_;
    Entity* record_;
    Layout* layout_ = nullptr;
    std::vector<Entity*> entities_;  // deleted ones leave a null slot
    size_t live_ = 0;
    mutable int iterating_ = 0;  // live iterators: no compaction while > 0
};

// A model or paper space layout, backed by its block.
class Layout : public BaseLayout {
public:
    Layout(Document* doc, BlockLayout* block, Entity* layout_object, QString name);
    QString name() const override { return name_; }
    Entity* layout_object() const { return object_; }
    bool is_modelspace() const;

private:
    Entity* object_;
    QString name_;
};

// ---------------------------------------------------------------------------
// The block definitions, in the order of the block record table.
class Blocks {
public:
    explicit Blocks(Document* doc) : doc_(doc) {}
    size_t size() const { return blocks_.size(); }
    auto begin() const { return blocks_.begin(); }
    auto end() const { return blocks_.end(); }
    const std::vector<BlockLayout*>& all() const { return blocks_; }
    // The block of that name under the lower-case mapping of str.lower
    // ("OKNO" finds "Okno"; "Straße" and "STRASSE" stay two), or null.
    BlockLayout* get(const QString& name) const;
    // The same, raising KeyError for a missing block.
    BlockLayout& at(const QString& name) const;
    BlockLayout& operator[](const QString& name) const { return at(name); }
    bool contains(const QString& name) const { return get(name) != nullptr; }
    QStringList block_names() const;
    // A new, empty block definition with its block record; KeyError when the
    // name exists.
    BlockLayout* new_block(const QString& name, const tags::Vec3& base_point = {});
    // Renames the block (its BLOCK entity and record); references are not
    // changed. KeyError when old is missing or new exists.
    void rename_block(const QString& old_name, const QString& new_name);

    // The block a block record describes, or null.
    BlockLayout* of_record(const Entity* record) const;

    // --- the loader's entries ----------------------------------------------
    void append(BlockLayout* b);
    void rekey();

private:
    Document* doc_;
    std::vector<BlockLayout*> blocks_;
    std::unordered_map<QString, BlockLayout*> index_;
    std::unordered_map<const Entity*, BlockLayout*> by_record_;
    size_t shadowed_ = 0;  // blocks whose name key an earlier block holds
};

// ---------------------------------------------------------------------------
// Handle -> entity for every entity, table entry and object of a document.
// Handles of a file are mostly small and consecutive: those are indexed
// directly, the others hashed.
class EntityDB {
public:
    Entity* get(uint64_t handle) const;
    Entity* get(const QString& handle) const { return get(parse_handle(handle)); }
    bool contains(uint64_t handle) const { return get(handle) != nullptr; }
    size_t size() const { return count_; }
    void insert(uint64_t handle, Entity* e);  // replaces
    bool try_insert(uint64_t handle, Entity* e);  // false (and nothing stored) when taken
    void erase(uint64_t handle);

private:
    struct Slot {
        uint64_t key = 0;
        Entity* value = nullptr;
    };
    bool dense_covers(uint64_t handle);  // grows the direct index when that stays small
    Entity** slot_for(uint64_t handle, bool create);
    size_t find_slot(uint64_t key) const;
    void grow();
    std::vector<Entity*> dense_;
    std::vector<Slot> slots_;
    size_t sparse_count_ = 0;
    size_t count_ = 0;
};

// ---------------------------------------------------------------------------
class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // A new document of the given release ("R2010" or "AC1024" ...) with the
    // standard line types, text style "Standard", dimension style "Standard",
    // layer "0", model space "Model" and paper space "Layout1".
    static std::unique_ptr<Document> new_document(std::string_view version = "R2010");

    // $ACADVER as the file gave it; empty when the file has none.
    QString dxfversion() const;
    // The symbol of the drawing's length unit by its $INSUNITS code ("mm",
    // "in", "cm" ...); "mm" for a drawing that names none (no $INSUNITS or
    // 0, unitless, which drawings of steel parts are drawn in millimetres),
    // "$INSUNITS = <n>" for a code that is no length unit.
    QString units_symbol() const;
    // The path given to the reader (or to read()), empty when none.
    QString filename() const { return filename_; }
    void set_filename(const QString& f) { filename_ = f; }
    // The Python codec name the file's text was decoded with.
    QString encoding() const { return QString::fromStdString(encoding_); }

    Header& header() { return header_; }
    const Header& header() const { return header_; }

    Layout& modelspace() const { return *modelspace_; }
    // Every layout, model space included, in the order of the layout
    // dictionary as read (model space first when the file has none).
    const std::vector<Layout*>& layouts() const { return layout_order_; }
    Layout* layout(const QString& name) const;  // exact name
    QStringList layout_names() const;

    Blocks& blocks() { return blocks_; }
    const Blocks& blocks() const { return blocks_; }
    Table& layers() { return *tables_[0]; }
    Table& linetypes() { return *tables_[1]; }
    Table& styles() { return *tables_[2]; }
    Table& dimstyles() { return *tables_[3]; }
    Table& appids() { return *tables_[4]; }
    Table& block_records() { return *tables_[5]; }
    Table& vports() { return *tables_[6]; }
    Table& views() { return *tables_[7]; }
    Table& ucs() { return *tables_[8]; }
    const Table& layers() const { return *tables_[0]; }
    const Table& linetypes() const { return *tables_[1]; }
    const Table& styles() const { return *tables_[2]; }
    const Table& dimstyles() const { return *tables_[3]; }
    const Table& appids() const { return *tables_[4]; }
    const Table& block_records() const { return *tables_[5]; }
    Table* table(std::string_view name);  // "LAYER", ...; null for other names
    const std::vector<std::unique_ptr<Table>>& tables() const { return tables_; }

    EntityDB& entitydb() { return db_; }
    const EntityDB& entitydb() const { return db_; }
    // The OBJECTS section in file order; the root dictionary is the first.
    const std::vector<Entity*>& objects() const { return objects_; }
    Entity* rootdict() const { return objects_.empty() ? nullptr : objects_.front(); }
    // Sections the library keeps without using them (CLASSES, THUMBNAILIMAGE ...).
    struct RawSection {
        std::string name;
        std::vector<tags::RawTag> tags;
    };
    const std::vector<RawSection>& raw_sections() const { return raw_sections_; }

    // --- named values of the document (absent / none / a value) ------------
    // A value set to an empty std::any is "none", which differs from absent.
    bool has_attr(std::string_view name) const;
    const std::any* attr(std::string_view name) const;  // null when absent
    std::any* attr(std::string_view name);
    void set_attr(std::string_view name, std::any value);
    void del_attr(std::string_view name);

    // --- writing ------------------------------------------------------------
    // The document as ASCII DXF text of its own release, or of the release
    // given ("R2018" or "AC1032" ...; R2000 to R2018). A document of an older
    // release (R12, R13, R14) is written as R2010. The header's $ACADVER says
    // the release written; before R2007 text outside ASCII is written as
    // \U+XXXX escapes, from R2007 on as UTF-8.
    QByteArray to_dxf(std::string_view version = {}) const;
    // Writes to_dxf(version) to the path (atomic replacement). FileError on
    // failure.
    void saveas(const QString& path, std::string_view version = {}) const;

    // --- internals shared by loader, layouts and entities --------------------
    uint32_t intern(std::string_view utf8);       // names and handles
    uint32_t add_text(std::string_view utf8);     // text values (not shared)
    std::string_view str(uint32_t id) const { return strings_[id]; }
    void* alloc(size_t size);                     // 8-aligned, lives with the document
    Entity* create(const TypeInfo& type, bool in_arena);
    std::unique_ptr<Entity> create_detached(const TypeInfo& type);
    std::unique_ptr<Entity> copy_entity(const Entity* e);
    void register_destructible(Entity* e);
    void adopt(std::unique_ptr<Entity> e);        // the document takes a heap record
    uint64_t next_handle();
    void bind(Entity* e, uint64_t handle = 0);    // into the database (new handle when 0)
    bool try_bind(Entity* e, uint64_t handle);    // false when the handle is taken
    void unbind(Entity* e);
    uint64_t handseed() const { return next_handle_; }
    void set_handseed(uint64_t h) { next_handle_ = h; }
    void set_encoding(std::string e) { encoding_ = std::move(e); }
    std::string version_for_writing() const;
    // Loader access.
    struct Internals;
    Internals& internals() { return *in_; }

private:
    friend class BaseLayout;
    friend class Blocks;
    friend struct Loader;
    friend struct Internals;

    std::unique_ptr<Internals> in_;
    std::vector<std::string_view> strings_;
    std::unordered_map<std::string_view, uint32_t> interned_;
    uint32_t last_interned_ = 0;  // names come in runs (a layer, an owner)
    Header header_;
    std::vector<std::unique_ptr<Table>> tables_;
    Blocks blocks_;
    EntityDB db_;
    std::vector<Entity*> objects_;
    std::vector<RawSection> raw_sections_;
    std::vector<std::unique_ptr<BlockLayout>> block_store_;
    std::vector<std::unique_ptr<Layout>> layout_store_;
    std::vector<Layout*> layout_order_;
    Layout* modelspace_ = nullptr;
    QString filename_;
    std::string encoding_ = "cp1252";
    uint64_t next_handle_ = 1;
    std::unordered_map<std::string, std::any> attrs_;
};

}  // namespace dxf::entities
