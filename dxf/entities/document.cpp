/*
 * Owns the data of one drawing: an arena for text and entities, the header variables, the symbol
 * tables, the handle database, and the blocks and layouts. A new entity is built detached, then
 * adopted by the document, bound to a handle and linked into a block's entity list, and
 * add_entity() runs these steps in that order. Deletion goes the other way but frees nothing: the
 * slot and handle entry are cleared and the entity is flagged dead, so pointers to it last as long
 * as the document. A layout shares the entity list of its block. The name indexes of tables and
 * blocks hold the first entry of each lower-case name and count the later ones as shadowed.
 */
#include "dxf/entities/document.hpp"

#include <algorithm>
#include <cstring>

#include "base/py/pytext.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/entity_private.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tags/textcodec.hpp"

namespace dxf::entities {

using namespace dxf::tags;

using DocumentP = Entity::Private;

namespace {

// The lookup key of table and block names: the lower-case mapping of
// Python's str.lower (ASCII takes the fast path).
QString name_key(QString s) {
    // One character outside ASCII hands the whole name to the Python mapping, since the two
    // lower-casings can differ there; "Wall_1" takes the fast path and gives "wall_1".
    const QChar* p = s.constData();
    for (qsizetype i = 0; i < s.size(); ++i)
        if (p[i].unicode() >= 0x80) return base::py::lower(s);
    // In place when the text is not shared.
    return std::move(s).toLower();
}

}  // namespace

// ---------------------------------------------------------------------------
// Document internals: arena, owned records

struct Document::Internals {
    // Chunks are arrays of 64-bit words, so that every piece cut from them in multiples of eight
    // bytes is aligned for 64-bit fields.
    std::vector<std::unique_ptr<uint64_t[]>> blocks;
    uint8_t* cur = nullptr;
    size_t left = 0;
    // Size of the next chunk; alloc() doubles it from 64 KiB until it reaches 4 MiB, so large
    // drawings need few chunks.
    size_t block_size = 64 * 1024;
    // Entities whose destructor is run by hand, because freeing the arena's chunks does not run
    // it. An entity that the heap list holds as well would be destroyed twice.
    std::vector<Entity*> destructibles;
    std::vector<std::unique_ptr<Entity>> heap;
};

Document::Document() : in_(std::make_unique<Internals>()), blocks_(this) {
    // Text id 0 is the empty string; add_text() relies on this when it returns 0 for empty text.
    strings_.push_back(std::string_view());
    interned_.emplace(std::string_view(), 0);
    for (const char* t : {"LAYER", "LTYPE", "STYLE", "DIMSTYLE", "APPID", "BLOCK_RECORD", "VPORT", "VIEW", "UCS"})
        tables_.push_back(std::make_unique<Table>(this, t));
}

Document::~Document() {
    // This must come while the arena's chunks still exist, since registered entities may lie in
    // them; the chunks go last, with the internals.
    for (Entity* e : in_->destructibles) e->~Entity();
    in_->destructibles.clear();
    // Heap records hold side records whose owned children are heap records too.
    in_->heap.clear();
}

void* Document::alloc(size_t size) {
    // Rounds up to whole words: 13 bytes take 16, and 16 stay 16.
    size = (size + 7) & ~size_t(7);
    if (size > in_->left) {
        // A request larger than the chunk size gets a chunk of just its own size. What was left of
        // the previous chunk is given up, as only one chunk is cut from at a time. The memory is
        // not zeroed.
        size_t bs = std::max(in_->block_size, size);
        if (in_->block_size < (4u << 20)) in_->block_size *= 2;
        in_->blocks.emplace_back(new uint64_t[bs / 8]);
        in_->cur = reinterpret_cast<uint8_t*>(in_->blocks.back().get());
        in_->left = bs;
    }
    void* p = in_->cur;
    in_->cur += size;
    in_->left -= size;
    return p;
}

uint32_t Document::add_text(std::string_view s) {
    if (s.empty()) return 0;
    // The bytes are copied into the arena, so the stored view stays valid after the caller's
    // buffer is gone.
    char* p = static_cast<char*>(alloc(s.size()));
    std::memcpy(p, s.data(), s.size());
    strings_.emplace_back(p, s.size());
    return uint32_t(strings_.size() - 1);
}

uint32_t Document::intern(std::string_view s) {
    // Files repeat the same text in runs, so comparing with the last result first saves a hash
    // lookup.
    if (strings_[last_interned_] == s) return last_interned_;
    auto it = interned_.find(s);
    if (it != interned_.end()) return last_interned_ = it->second;
    uint32_t id = add_text(s);
    // The key must be the arena's view and not the argument, whose buffer may not outlive this
    // call.
    interned_.emplace(strings_[id], id);
    return last_interned_ = id;
}

// Arena entities cost no allocation of their own, but their destructor runs only if
// register_destructible() was called for them. The others go to the heap list and are destroyed
// with the document. Neither kind is bound to a handle here.
Entity* Document::create(const TypeInfo& type, bool in_arena) {
    if (in_arena) {
        void* m = alloc(sizeof(Entity));
        Entity* e = DocumentP::construct(m, this, &type);
        DocumentP::set_flag(e, Entity::kArena, true);
        return e;
    }
    auto e = create_detached(type);
    Entity* raw = e.get();
    adopt(std::move(e));
    return raw;
}

// The caller owns the result until adopt() takes it over; dropping it before that simply destroys
// it, which is what happens when new_entity() fails half way.
std::unique_ptr<Entity> Document::create_detached(const TypeInfo& type) {
    void* m = ::operator new(sizeof(Entity));
    return std::unique_ptr<Entity>(DocumentP::construct(m, this, &type));
}

void Document::register_destructible(Entity* e) {
    DocumentP::set_flag(e, Entity::kRegistered, true);
    in_->destructibles.push_back(e);
}

void Document::adopt(std::unique_ptr<Entity> e) {
    DocumentP::set_flag(e.get(), Entity::kOwnedByDoc, true);
    in_->heap.push_back(std::move(e));
}

// Makes a deep, detached copy: the attribute record byte by byte, the side record through clone(),
// and children and the closing SEQEND by recursion. The copy receives no handle here; add_entity()
// binds it and its children later.
std::unique_ptr<Entity> Document::copy_entity(const Entity* src) {
    auto e = create_detached(src->schema());
    if (uint8_t* d = DocumentP::data(src)) {
        uint16_t n = DocumentP::data_size(src);
        // Allocated as zeroed 64-bit words for alignment: a record of 20 bytes takes three words,
        // and its last four bytes stay zero.
        auto* nd = reinterpret_cast<uint8_t*>(new uint64_t[(n + 7) / 8]());
        std::memcpy(nd, d, n);
        DocumentP::set_data(e.get(), nd, n);
    }
    if (src->extra()) DocumentP::set_extra(e.get(), src->extra()->clone().release());
    if (auto* ce = dynamic_cast<const ChildrenExtra*>(src->extra())) {
        // The cast relies on clone() returning the same type as its source. The copied children
        // are appended, so the clone has to start with empty lists.
        auto* ne = static_cast<ChildrenExtra*>(e->extra());
        for (Entity* c : ce->children) {
            if (!c->is_alive()) continue;
            auto cc = copy_entity(c);
            DocumentP::set_parent(cc.get(), e.get());
            // Two lists with two roles: `children` keeps the order with plain pointers, `owned`
            // keeps the copies alive until add_entity() moves them to the document.
            ne->children.push_back(cc.get());
            ne->owned.push_back(std::move(cc));
        }
        if (ce->seqend) {
            auto cs = copy_entity(ce->seqend);
            DocumentP::set_parent(cs.get(), e.get());
            ne->seqend = cs.get();
            ne->owned.push_back(std::move(cs));
        }
    }
    // The owner handle names the source's container, which the copy does not lie in; add_entity()
    // sets a new one.
    e->dxf().discard("owner");
    return e;
}

uint64_t Document::next_handle() {
    while (db_.contains(next_handle_)) ++next_handle_;
    return next_handle_++;
}

// Handle 0 asks for a fresh handle. A given handle that is already taken is redirected to this
// entity, where try_bind() would refuse.
void Document::bind(Entity* e, uint64_t handle) {
    if (handle == 0) handle = next_handle();
    DocumentP::set_handle(e, handle);
    db_.insert(handle, e);
    DocumentP::set_flag(e, Entity::kBound, true);
    // Keeps the counter above every handle bound here: binding 0x500 makes 0x501 the next
    // candidate.
    if (handle >= next_handle_) next_handle_ = handle + 1;
}

// On failure (handle 0 or one already taken) the entity and the counter are left unchanged, so the
// caller can still bind it with a new handle.
bool Document::try_bind(Entity* e, uint64_t handle) {
    if (handle == 0 || !db_.try_insert(handle, e)) return false;
    DocumentP::set_handle(e, handle);
    DocumentP::set_flag(e, Entity::kBound, true);
    if (handle >= next_handle_) next_handle_ = handle + 1;
    return true;
}

void Document::unbind(Entity* e) {
    // The entry may belong to another entity by now, because bind() can replace it; only the
    // entity's own entry is erased. The handle value itself stays on the entity.
    if (e->handle_value() && db_.get(e->handle_value()) == e) db_.erase(e->handle_value());
    DocumentP::set_flag(e, Entity::kBound, false);
}

QString Document::dxfversion() const { return to_string(header_.get("$ACADVER")); }

QString Document::units_symbol() const {
    // The $INSUNITS codes 1 to 20.
    static const char* const symbols[] = {"in",     "ft", "mi",      "mm", "cm",  "m",  "km", "\u00b5in", "mil", "yd",
                                          "\u00c5", "nm", "\u00b5m", "dm", "dam", "hm", "Gm", "AU",       "ly",  "pc"};
    // A missing variable and the code 0 both end up as "mm".
    const long long code = header_.has("$INSUNITS") ? to_int(header_.get("$INSUNITS"), 0) : 0;
    if (code == 0) return QStringLiteral("mm");
    // The table starts at code 1, so code 4 reads index 3, "mm". A code beyond the table, such as
    // 25, is reported as "$INSUNITS = 25".
    if (code >= 1 && code <= 20) return QString::fromUtf8(symbols[code - 1]);
    return QStringLiteral("$INSUNITS = %1").arg(code);
}

Layout* Document::layout(const QString& name) const {
    // Layout names are compared with case, unlike table and block names.
    for (Layout* l : layout_order_)
        if (l->name() == name) return l;
    return nullptr;
}

QStringList Document::layout_names() const {
    QStringList out;
    for (Layout* l : layout_order_) out << l->name();
    return out;
}

Table* Document::table(std::string_view name) {
    for (auto& t : tables_)
        if (t->name() == name) return t.get();
    return nullptr;
}

bool Document::has_attr(std::string_view name) const { return attrs_.count(std::string(name)) > 0; }

// Null means that no such attribute exists; an attribute holding an empty value still gives a
// pointer.
const std::any* Document::attr(std::string_view name) const {
    auto it = attrs_.find(std::string(name));
    return it == attrs_.end() ? nullptr : &it->second;
}

std::any* Document::attr(std::string_view name) {
    auto it = attrs_.find(std::string(name));
    return it == attrs_.end() ? nullptr : &it->second;
}

void Document::set_attr(std::string_view name, std::any value) { attrs_[std::string(name)] = std::move(value); }

void Document::del_attr(std::string_view name) { attrs_.erase(std::string(name)); }

// ---------------------------------------------------------------------------
// Header

namespace {

// Picks the group code under which a new variable is stored. The listed names come first because
// their code does not follow from the value type: $CECOLOR holds an integer but needs 62, not 70.
// Unlisted names go by type, with 1 for text and whatever else remains.
int header_code(std::string_view name, const Value& v) {
    struct K { const char* n; int c; };
    static const K known[] = {
        {"$ACADVER", 1}, {"$ACADMAINTVER", 70}, {"$DWGCODEPAGE", 3}, {"$HANDSEED", 5}, {"$INSUNITS", 70},
        {"$LASTSAVEDBY", 1}, {"$INSBASE", 10}, {"$EXTMIN", 10}, {"$EXTMAX", 10}, {"$LIMMIN", 10},
        {"$LIMMAX", 10}, {"$LTSCALE", 40}, {"$PDMODE", 70}, {"$PDSIZE", 40}, {"$MEASUREMENT", 70},
        {"$TEXTSTYLE", 7}, {"$CLAYER", 8}, {"$CELTYPE", 6}, {"$DIMSTYLE", 2}, {"$DIMSCALE", 40},
        {"$CECOLOR", 62}, {"$CELWEIGHT", 370}, {"$LUNITS", 70}, {"$LUPREC", 70}, {"$AUNITS", 70},
    };
    for (const auto& k : known)
        if (name == k.n) return k.c;
    if (std::holds_alternative<Vec3>(v)) return 10;
    if (std::holds_alternative<double>(v)) return 40;
    if (std::holds_alternative<long long>(v)) return 70;
    return 1;
}

}  // namespace

// Open addressing over the variables: a slot holds the variable's position plus one, and 0 marks a
// free slot. The mask needs a power of two as table size, and the loop ends because at least half
// of the slots are kept free.
long Header::find(std::string_view name) const {
    if (slots_.empty()) return -1;
    const size_t mask = slots_.size() - 1;
    for (size_t k = std::hash<std::string_view>{}(name) & mask;; k = (k + 1) & mask) {
        const uint32_t s = slots_[k];
        if (s == 0) return -1;
        if (vars_[s - 1].name == name) return long(s - 1);
    }
}

void Header::index(size_t var) {
    // Grows before the table gets more than half full. With 64 slots, the variable at position 32
    // gives 66 > 64, so the table becomes 128 slots and positions 0 to 31 are entered again; those
    // nested calls fit and do not grow it further.
    if (2 * (var + 1) > slots_.size()) {
        slots_.assign(std::max<size_t>(64, 2 * slots_.size()), 0);
        for (size_t k = 0; k < var; ++k) index(k);
    }
    const size_t mask = slots_.size() - 1;
    size_t k = std::hash<std::string_view>{}(vars_[var].name) & mask;
    while (slots_[k] != 0) k = (k + 1) & mask;
    slots_[k] = uint32_t(var + 1);
}

bool Header::has(std::string_view name) const { return find(name) >= 0; }

Value Header::get(std::string_view name, const Value& dflt) const {
    const long i = find(name);
    return i < 0 ? dflt : vars_[size_t(i)].value;
}

void Header::set(std::string_view name, const Value& v) {
    if (const long i = find(name); i >= 0) {
        // Only the value changes; the variable keeps its place, its group code and its planar
        // flag, even when the new value has another type.
        vars_[size_t(i)].value = v;
        return;
    }
    // The limits are the header's plane points.
    const bool planar = std::holds_alternative<Vec3>(v) && (name == "$LIMMIN" || name == "$LIMMAX" ||
                                                           name == "$PLIMMIN" || name == "$PLIMMAX");
    vars_.push_back(Var{std::string(name), header_code(name, v), v, planar});
    index(vars_.size() - 1);
}

void Header::discard(std::string_view name) {
    const long i = find(name);
    if (i < 0) return;
    // Erasing moves the later variables down by one, so every stored position behind it is wrong
    // and the index is built anew. The order of the variables is kept.
    vars_.erase(vars_.begin() + std::ptrdiff_t(i));
    slots_.clear();
    for (size_t k = 0; k < vars_.size(); ++k) index(k);
}

QStringList Header::names() const {
    QStringList out;
    for (const auto& v : vars_) out << QString::fromStdString(v.name);
    return out;
}

// Unlike set(), a repeated name is ignored and the first value stays.
void Header::load(std::string name, int code, Value v, bool planar) {
    if (vars_.empty()) {
        // A header of a current release holds about 300 variables.
        vars_.reserve(384);
        // 1024 slots take 512 variables before the table has to grow.
        if (slots_.size() < 1024) slots_.assign(1024, 0);
    }
    // The growth comes before the probe, since a slot found in the old table would mean nothing in
    // the new one. index() cannot do this step, as the new variable is not in the list yet.
    if (2 * (vars_.size() + 1) > slots_.size()) {
        slots_.assign(2 * slots_.size(), 0);
        for (size_t k = 0; k < vars_.size(); ++k) index(k);
    }
    // One probe finds the name or the slot it takes.
    const size_t mask = slots_.size() - 1;
    size_t k = std::hash<std::string_view>{}(name) & mask;
    for (; slots_[k] != 0; k = (k + 1) & mask)
        if (vars_[slots_[k] - 1].name == name) return;
    vars_.push_back({std::move(name), code, std::move(v), planar});
    // The size after the append is the new position plus one, which is the form the slots use.
    slots_[k] = uint32_t(vars_.size());
}

// ---------------------------------------------------------------------------
// Tables

Entity* Table::get(const QString& name) const {
    auto it = index_.find(name_key(name));
    return it == index_.end() ? nullptr : it->second;
}

void Table::append(Entity* e) {
    entries_.push_back(e);
    // Entries "Wall" and "WALL" share one key: the first stays reachable by name, while the second
    // is only in the entry list and counts as shadowed.
    if (!index_.try_emplace(name_key(e->dxf().get_str("name")), e).second) ++shadowed_;
}

void Table::rekey() {
    index_.clear();
    shadowed_ = 0;
    for (Entity* e : entries_)
        if (!index_.try_emplace(name_key(e->dxf().get_str("name")), e).second) ++shadowed_;
}

void Table::rename(Entity* e, const QString& new_name) {
    // The old key has to be taken before the attribute changes, as the name is stored nowhere
    // else.
    QString old_key = name_key(e->dxf().get_str("name"));
    e->dxf().set("name", new_name);
    if (shadowed_) {
        rekey();  // another entry may take the old name over
        return;
    }
    auto it = index_.find(old_key);
    // The index may hold another entry under the old key, and that one must stay reachable.
    if (it != index_.end() && it->second == e) index_.erase(it);
    if (!index_.try_emplace(name_key(new_name), e).second) ++shadowed_;
}

void Table::remove(Entity* e) {
    entries_.erase(std::remove(entries_.begin(), entries_.end(), e), entries_.end());
    // A full rebuild lets a shadowed entry take over the freed name. The entity itself is neither
    // destroyed nor unbound here.
    rekey();
}

Entity* Table::add(const QString& name, const AttrList& attribs) {
    if (has(name)) throw KeyError("table " + name_ + " has an entry '" + name.toStdString() + "' already");
    const TypeInfo* t = nullptr;
    if (name_ == "LAYER") t = find_type("LAYER");
    else if (name_ == "LTYPE") t = find_type("LTYPE");
    else t = find_type(name_);
    if (!t) throw TypeError("cannot add entries to table " + name_);
    Entity* e = doc_->create(*t, false);
    e->dxf().set("name", name);
    // The given attributes come after the name and can replace it; append() therefore reads the
    // key back from the entity, and has to run last.
    for (const auto& [k, v] : attribs) e->dxf().set(k, v);
    doc_->bind(e);
    if (head_ && head_->handle_value()) e->dxf().set("owner", head_->handle());
    append(e);
    return e;
}

// ---------------------------------------------------------------------------
// Entity database: a direct index for small handles, open addressing with
// linear probing and backward-shift deletion for the others.

namespace {
// Spreads the handle over all bits. The slot is taken from the low bits only, and without mixing,
// handles that differ in their high bits alone would collide.
inline size_t mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return size_t(x);
}
}  // namespace

// Returns the slot of the key, or the free slot where its probe chain ends. The table must not be
// empty and needs a free slot, or the loop would not end; growing beyond 70 percent ensures that.
size_t EntityDB::find_slot(uint64_t key) const {
    size_t mask = slots_.size() - 1;
    size_t i = mix(key) & mask;
    while (slots_[i].key != 0 && slots_[i].key != key) i = (i + 1) & mask;
    return i;
}

Entity* EntityDB::get(uint64_t handle) const {
    // Below its size the direct index alone decides, and the hash table is not asked. Handle 0
    // gives null, as insert() and try_insert() reject it.
    if (handle < dense_.size()) return dense_[handle];
    if (handle == 0 || slots_.empty()) return nullptr;
    const Slot& s = slots_[find_slot(handle)];
    return s.key == handle ? s.value : nullptr;
}

void EntityDB::grow() {
    std::vector<Slot> old = std::move(slots_);
    // Sizes stay powers of two, as the probe mask requires. The entries are placed anew because
    // their home slot depends on the size.
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    for (const Slot& s : old)
        if (s.key) slots_[find_slot(s.key)] = s;
}

// Says whether the handle belongs in the direct index, and enlarges the index when it is cheap
// enough. In an empty database the limit is 65538, so handle 47 makes an index of 48 entries while
// handle 65538 is hashed.
bool EntityDB::dense_covers(uint64_t handle) {
    if (handle < dense_.size()) return true;
    // The direct index holds at most about four slots per stored handle.
    uint64_t limit = 2 * uint64_t(count_ + 1) + 65536;
    if (handle >= limit) return false;
    size_t n = std::max<size_t>(size_t(handle) + 1, dense_.size() * 2);
    // Doubling keeps repeated enlargements rare, and the cap stops it from running far ahead of
    // the limit.
    n = std::min<size_t>(n, size_t(2 * limit));
    dense_.resize(std::max<size_t>(n, size_t(handle) + 1), nullptr);
    // Hashed handles that the direct index covers now move over.
    if (sparse_count_) {
        // The move is required, because get() no longer looks into the hash table for a handle
        // below the new size. The remaining entries are hashed into a fresh table; the total count
        // does not change.
        std::vector<Slot> keep = std::move(slots_);
        slots_.clear();
        sparse_count_ = 0;
        for (const Slot& s : keep) {
            if (!s.key) continue;
            if (s.key < dense_.size()) {
                dense_[s.key] = s.value;
            } else {
                if ((sparse_count_ + 1) * 10 > slots_.size() * 7) grow();
                slots_[find_slot(s.key)] = s;
                ++sparse_count_;
            }
        }
    }
    return true;
}

// The returned pointer holds only until the next insertion, which may move either table. A null
// value behind it tells the caller that the handle is new.
Entity** EntityDB::slot_for(uint64_t handle, bool create) {
    if (dense_covers(handle)) return &dense_[handle];
    // With 64 slots, 44 entries fit (440 <= 448) and the 45th makes the table grow. An empty table
    // grows here too, so an insertion finds a slot.
    if (create && (sparse_count_ + 1) * 10 > slots_.size() * 7) grow();
    if (slots_.empty()) return nullptr;
    Slot& s = slots_[find_slot(handle)];
    if (s.key == 0) {
        if (!create) return nullptr;
        s.key = handle;
        ++sparse_count_;
    }
    return &s.value;
}

bool EntityDB::try_insert(uint64_t handle, Entity* e) {
    if (handle == 0) return false;
    Entity** slot = slot_for(handle, true);
    if (*slot) return false;
    *slot = e;
    ++count_;
    return true;
}

void EntityDB::insert(uint64_t handle, Entity* e) {
    if (handle == 0) return;
    Entity** slot = slot_for(handle, true);
    // Replacing the entity of a known handle leaves the count as it is.
    if (!*slot) ++count_;
    *slot = e;
}

void EntityDB::erase(uint64_t handle) {
    if (handle == 0) return;
    if (handle < dense_.size()) {
        if (dense_[handle]) --count_;
        dense_[handle] = nullptr;
        return;
    }
    if (slots_.empty()) return;
    size_t mask = slots_.size() - 1;
    size_t i = find_slot(handle);
    if (slots_[i].key != handle) return;
    slots_[i] = Slot{};
    --count_;
    --sparse_count_;
    // Slot i is now a hole, and lookups stop at holes. Entries further along the chain are pulled
    // back into it, which avoids leaving deletion marks behind.
    size_t j = i;
    for (;;) {
        j = (j + 1) & mask;
        if (slots_[j].key == 0) break;
        size_t home = mix(slots_[j].key) & mask;
        // Move slot j back to i when its home lies cyclically outside (i, j].
        bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        // With the hole at 5, an entry in slot 6 whose home is 5 moves back, while one whose home
        // is 6 stays. Across the end of a 64-slot table, with the hole at 62 and the entry in slot
        // 1, homes 63, 0 and 1 stay and home 60 moves.
        if (!between) {
            slots_[i] = slots_[j];
            slots_[j] = Slot{};
            i = j;
        }
    }
}

// ---------------------------------------------------------------------------
// Layouts

BaseLayout::iterator::iterator(const BlockLayout* s, size_t i) : s_(s), i_(i) {
    if (s_) {
        // While an iterator exists, maybe_compact() leaves the slots in place, so its index stays
        // right. For the same reason an iterator must not outlive its layout.
        ++s_->iterating_;
        // The end is fixed now: entities added during the loop are not visited, and those deleted
        // ahead of it are skipped as empty slots.
        end_ = s_->entities_.size();
        if (i_ > end_) i_ = end_;
    }
    skip();
}
BaseLayout::iterator::iterator(const iterator& o) : s_(o.s_), i_(o.i_), end_(o.end_) {
    if (s_) ++s_->iterating_;
}
BaseLayout::iterator& BaseLayout::iterator::operator=(const iterator& o) {
    if (this == &o) return *this;
    if (s_) --s_->iterating_;
    s_ = o.s_;
    i_ = o.i_;
    end_ = o.end_;
    if (s_) ++s_->iterating_;
    return *this;
}
BaseLayout::iterator::~iterator() {
    if (s_) --s_->iterating_;
}
Entity* BaseLayout::iterator::operator*() const { return s_->entities_[i_]; }
BaseLayout::iterator& BaseLayout::iterator::operator++() {
    if (i_ < end_) ++i_;
    skip();
    return *this;
}
void BaseLayout::iterator::skip() {
    if (!s_) return;
    while (i_ < end_ && s_->entities_[i_] == nullptr) ++i_;
}

BaseLayout::iterator BaseLayout::begin() const { return iterator(space_, 0); }
BaseLayout::iterator BaseLayout::end() const { return iterator(space_, space_->entities_.size()); }

size_t BaseLayout::size() const { return space_->live_; }

// The list is a copy, so the layout may be changed while looping over it. An entity deleted
// meanwhile stays in the list, flagged dead.
std::vector<Entity*> BaseLayout::snapshot() const {
    space_->maybe_compact();
    std::vector<Entity*> out;
    out.reserve(space_->live_);
    for (Entity* e : space_->entities_)
        if (e) out.push_back(e);
    return out;
}

// Names are separated by blanks, tabs or commas and compared exactly, with case: "LINE, CIRCLE"
// gives both types in layout order, not in the order asked. An empty query or a "*" anywhere gives
// everything.
std::vector<Entity*> BaseLayout::query(std::string_view types) const {
    std::vector<std::string_view> wanted;
    bool all = false;
    size_t i = 0;
    while (i < types.size()) {
        while (i < types.size() && (types[i] == ' ' || types[i] == '\t' || types[i] == ',')) ++i;
        size_t j = i;
        while (j < types.size() && types[j] != ' ' && types[j] != '\t' && types[j] != ',') ++j;
        if (j > i) {
            std::string_view w = types.substr(i, j - i);
            if (w == "*") all = true;
            else wanted.push_back(w);
        }
        i = j;
    }
    if (wanted.empty()) all = true;
    std::vector<Entity*> out;
    space_->maybe_compact();
    for (Entity* e : space_->entities_) {
        if (!e) continue;
        if (all) {
            out.push_back(e);
            continue;
        }
        std::string_view t = e->dxftype();
        for (auto w : wanted)
            if (w == t) {
                out.push_back(e);
                break;
            }
    }
    return out;
}

Entity* BaseLayout::add_entity(std::unique_ptr<Entity> up) {
    if (!up) throw ValueError("no entity to add");
    Entity* e = up.get();
    // All checks come before the document takes the entity over, so a refused entity is destroyed
    // with the argument and leaves no trace.
    if (e->doc() != doc_) throw StructureError("the entity belongs to another document");
    if (e->flags() & Entity::kBound) throw StructureError("the entity lies in a layout already");
    if (!e->is_graphic() && !e->is_raw()) throw TypeError("only graphic entities can be added to a layout");
    doc_->adopt(std::move(up));
    // The entity needs its handle before its children are bound, as they name it as their owner.
    doc_->bind(e);
    if (e->schema().find("owner") >= 0) {
        QString owner = space_->block_record_handle();
        if (!owner.isEmpty()) e->dxf().set("owner", owner);
        else e->dxf().discard("owner");
    }
    if (auto* ce = dynamic_cast<ChildrenExtra*>(e->extra())) {
        // The owning pointers are taken out first, then given to the document one by one as each
        // child is bound. The plain pointers in `children` stay valid throughout.
        std::vector<std::unique_ptr<Entity>> owned = std::move(ce->owned);
        ce->owned.clear();
        // Vertices and attributes belong to their entity; the parts of an
        // MTEXT (columns, text frame) to the layout, as the MTEXT does.
        const QString child_owner = e->type() == TypeId::MText ? e->dxf().get_str("owner") : e->handle();
        auto bind_child = [&](Entity* c) {
            for (auto& o : owned)
                if (o.get() == c) doc_->adopt(std::move(o));
            doc_->bind(c);
            DocumentP::set_parent(c, e);
            if (c->schema().find("owner") >= 0) {
                if (child_owner.isEmpty()) c->dxf().discard("owner");
                else c->dxf().set("owner", child_owner);
            }
        };
        for (Entity* c : ce->children) bind_child(c);
        if (ce->seqend) bind_child(ce->seqend);
    }
    space_->link(e);
    return e;
}

Entity* BaseLayout::new_entity(std::string_view dxftype, const AttrList& attribs) {
    const TypeInfo* t = find_type(dxftype);
    // These types exist only as part of a block, a polyline or a block reference, so they cannot
    // stand alone in a layout.
    if (!t || t->category != Category::Graphic || t->id == TypeId::Block || t->id == TypeId::EndBlk ||
        t->id == TypeId::Vertex || t->id == TypeId::Seqend || t->id == TypeId::Attrib)
        throw TypeError("cannot create an entity of type " + std::string(dxftype) + " in a layout");
    auto e = doc_->create_detached(*t);
    if (t->id == TypeId::LWPolyline) DocumentP::set_extra(e.get(), new LwPolylineExtra);
    else if (t->id == TypeId::Spline || t->id == TypeId::Helix) DocumentP::set_extra(e.get(), new SplineExtra);
    else if (t->id == TypeId::Leader) DocumentP::set_extra(e.get(), new PointsExtra);
    else if (t->id == TypeId::Polyline || t->id == TypeId::Insert) DocumentP::set_extra(e.get(), new ChildrenExtra);
    for (const auto& [k, v] : attribs) e->dxf().set(k, v);
    return add_entity(std::move(e));
}

namespace {
// The caller's attributes go last and new_entity() sets them in order, so they win: add_circle()
// with radius 1 and an extra "radius" of 5 makes a circle of radius 5.
AttrList with(AttrList base, const AttrList& extra) {
    for (const auto& kv : extra) base.push_back(kv);
    return base;
}
}  // namespace

Line* BaseLayout::add_line(const Vec3& s, const Vec3& e, const AttrList& a) {
    return new_entity("LINE", with({{"start", s}, {"end", e}}, a))->as<Line>();
}

Circle* BaseLayout::add_circle(const Vec3& c, double r, const AttrList& a) {
    return new_entity("CIRCLE", with({{"center", c}, {"radius", r}}, a))->as<Circle>();
}

Arc* BaseLayout::add_arc(const Vec3& c, double r, double a0, double a1, const AttrList& a) {
    return new_entity("ARC", with({{"center", c}, {"radius", r}, {"start_angle", a0}, {"end_angle", a1}}, a))
        ->as<Arc>();
}

Point* BaseLayout::add_point(const Vec3& p, const AttrList& a) {
    return new_entity("POINT", with({{"location", p}}, a))->as<Point>();
}

Text* BaseLayout::add_text(const QString& text, const AttrList& a) {
    return new_entity("TEXT", with({{"text", text}}, a))->as<Text>();
}

MText* BaseLayout::add_mtext(const QString& text, const AttrList& a) {
    return new_entity("MTEXT", with({{"text", text}}, a))->as<MText>();
}

Insert* BaseLayout::add_blockref(const QString& name, const Vec3& insert, const AttrList& a) {
    return new_entity("INSERT", with({{"name", name}, {"insert", insert}}, a))->as<Insert>();
}

LWPolyline* BaseLayout::add_lwpolyline(const std::vector<LwVertex>& pts, bool closed, const AttrList& a) {
    // The closed state is bit 1 of the flags. A "flags" entry in the extra attributes replaces the
    // whole value, and `closed` with it.
    auto* p = new_entity("LWPOLYLINE", with({{"flags", (long long)(closed ? 1 : 0)}}, a))->as<LWPolyline>();
    p->set_points(pts);
    return p;
}

Dimension* BaseLayout::add_linear_dim(const Vec3& base, const Vec3& p1, const Vec3& p2, double angle,
                                      const QString& text, const QString& dimstyle, const AttrList& a) {
    AttrList attrs = {{"dimtype", 0LL}, {"defpoint", base}, {"defpoint2", p1},
                      {"defpoint3", p2}, {"angle", angle}, {"text", text}, {"dimstyle", dimstyle}};
    return new_entity("DIMENSION", with(std::move(attrs), a))->as<Dimension>();
}

// Children are unbound and flagged with their entity, but not unlinked, since they were never in
// the layout's list.
void BaseLayout::delete_entity(Entity* e) {
    if (!e || !e->is_alive() || e->space() != space_)
        throw ValueError("the entity does not lie in layout '" + name().toStdString() + "'");
    space_->unlink(e);
    doc_->unbind(e);
    DocumentP::set_flag(e, Entity::kDead, true);
    if (auto* ce = dynamic_cast<ChildrenExtra*>(e->extra())) {
        for (Entity* c : ce->children) {
            doc_->unbind(c);
            DocumentP::set_flag(c, Entity::kDead, true);
        }
        if (ce->seqend) {
            doc_->unbind(ce->seqend);
            DocumentP::set_flag(ce->seqend, Entity::kDead, true);
        }
    }
}

// Both entities must lie in this layout already. From the slots A, old, B, e the swap makes A, e,
// B, old, so the new entity takes over the drawing order of the old one and the deletion empties
// the last slot.
void BaseLayout::replace_entity(Entity* old, Entity* e) {
    for (const Entity* x : {old, e})
        if (!x || !x->is_alive() || x->space() != space_)
            throw ValueError("the entity does not lie in layout '" + name().toStdString() + "'");
    std::vector<Entity*>& slots = space_->entities_;
    const size_t a = old->position(), b = e->position();
    if (a < slots.size() && b < slots.size() && slots[a] == old && slots[b] == e) {
        std::swap(slots[a], slots[b]);
        DocumentP::set_position(e, uint32_t(a));
        DocumentP::set_position(old, uint32_t(b));
    }
    delete_entity(old);
}

BlockLayout::BlockLayout(Document* doc, Entity* block, Entity* endblk, Entity* record)
    : BaseLayout(doc, this), block_(block), endblk_(endblk), record_(record) {}

QString BlockLayout::name() const { return block_ ? block_->dxf().get_str("name") : QString(); }

QString BlockLayout::block_record_handle() const { return record_ ? record_->handle() : QString(); }

Vec3 BlockLayout::base_point() const { return block_ ? block_->dxf().get_vec3("base_point") : Vec3{}; }

bool BlockLayout::is_modelspace_block() const { return name().compare(QLatin1String("*Model_Space"), Qt::CaseInsensitive) == 0; }

// Only links the entity: unlike add_entity(), it sets no handle, owner or parent.
void BlockLayout::append_loaded(Entity* e) { link(e); }

void BlockLayout::detach_loaded(Entity* e) { unlink(e); }

void BlockLayout::link(Entity* e) {
    DocumentP::set_space(e, this);
    // The stored position lets unlink() find the slot without a search, so whatever moves entities
    // has to update it.
    DocumentP::set_position(e, uint32_t(entities_.size()));
    entities_.push_back(e);
    ++live_;
}

void BlockLayout::unlink(Entity* e) {
    size_t pos = e->position();
    // The slot is emptied rather than erased, which keeps the positions of all other entities and
    // any running iterator valid. The search is for a position that no longer matches. The entity
    // must be in this list, as the live count drops in either case.
    if (pos < entities_.size() && entities_[pos] == e) entities_[pos] = nullptr;
    else std::replace(entities_.begin(), entities_.end(), e, static_cast<Entity*>(nullptr));
    --live_;
    maybe_compact();
}

void BlockLayout::maybe_compact() {
    size_t dead = entities_.size() - live_;
    // Compacts only when at least 64 slots are empty and these are at least as many as the live
    // ones: 100 live entities wait for 100 empty slots, 10 wait for 64. This spreads the cost of
    // moving over many deletions.
    if (iterating_ > 0 || dead < 64 || dead < live_) return;
    size_t k = 0;
    for (Entity* e : entities_)
        if (e) {
            DocumentP::set_position(e, uint32_t(k));
            entities_[k++] = e;
        }
    entities_.resize(k);
}

Layout::Layout(Document* doc, BlockLayout* block, Entity* object, QString name)
    : BaseLayout(doc, block), object_(object), name_(std::move(name)) {}

bool Layout::is_modelspace() const { return space_->is_modelspace_block(); }

// ---------------------------------------------------------------------------
// Blocks

BlockLayout* Blocks::get(const QString& name) const {
    auto it = index_.find(name_key(name));
    return it == index_.end() ? nullptr : it->second;
}

BlockLayout& Blocks::at(const QString& name) const {
    BlockLayout* b = get(name);
    if (!b) throw KeyError("block '" + name.toStdString() + "' does not exist");
    return *b;
}

QStringList Blocks::block_names() const {
    QStringList out;
    for (BlockLayout* b : blocks_) out << b->name();
    return out;
}

void Blocks::append(BlockLayout* b) {
    blocks_.push_back(b);
    if (!index_.try_emplace(name_key(b->name()), b).second) ++shadowed_;
    // Blocks are also found by their record, which does not depend on the name; rekey() can
    // therefore leave this map alone.
    if (b->block_record()) by_record_.try_emplace(b->block_record(), b);
}

void Blocks::rekey() {
    index_.clear();
    shadowed_ = 0;
    for (BlockLayout* b : blocks_)
        if (!index_.try_emplace(name_key(b->name()), b).second) ++shadowed_;
}

BlockLayout* Blocks::of_record(const Entity* record) const {
    auto it = by_record_.find(record);
    return it == by_record_.end() ? nullptr : it->second;
}

BlockLayout* Blocks::new_block(const QString& name, const Vec3& base_point) {
    if (get(name)) throw KeyError("block '" + name.toStdString() + "' exists already");
    Document* d = doc_;
    // The record comes first: it throws when the table has the name already, before any part of
    // the block is made, and the BLOCK and ENDBLK entities need its handle as owner.
    Entity* record = d->block_records().add(name);
    Entity* block = d->create(*find_type("BLOCK"), false);
    block->dxf().set("name", name);
    block->dxf().set("base_point", base_point);
    // Names starting with an asterisk mark anonymous blocks: "*U12" gets the flag 1, "DOOR" gets
    // 0.
    block->dxf().set("flags", (long long)(name.startsWith(QLatin1Char('*')) ? 1 : 0));
    block->dxf().set("layer", QStringLiteral("0"));
    d->bind(block);
    block->dxf().set("owner", record->handle());
    Entity* endblk = d->create(*find_type("ENDBLK"), false);
    endblk->dxf().set("layer", QStringLiteral("0"));
    d->bind(endblk);
    endblk->dxf().set("owner", record->handle());
    // The document's store owns the layout; the block list and the indexes keep plain pointers to
    // it.
    d->block_store_.push_back(std::make_unique<BlockLayout>(d, block, endblk, record));
    BlockLayout* b = d->block_store_.back().get();
    append(b);
    return b;
}

void Blocks::rename_block(const QString& old_name, const QString& new_name) {
    BlockLayout* b = get(old_name);
    if (!b) throw KeyError("block '" + old_name.toStdString() + "' does not exist");
    BlockLayout* other = get(new_name);
    // Finding the block itself is fine, so a change of case alone, "door" to "DOOR", is accepted.
    if (other && other != b) throw KeyError("block '" + new_name.toStdString() + "' exists already");
    QString old_key = name_key(b->name());
    // The name is held twice, in the BLOCK entity and in its record, and both have to change
    // together. INSERT entities that refer to the old name are not touched here.
    if (b->block_entity()) b->block_entity()->dxf().set("name", new_name);
    if (b->block_record()) doc_->block_records().rename(b->block_record(), new_name);
    if (shadowed_) {
        rekey();  // another block may take the old name over
        return;
    }
    auto it = index_.find(old_key);
    if (it != index_.end() && it->second == b) index_.erase(it);
    if (!index_.try_emplace(name_key(new_name), b).second) ++shadowed_;
}

}  // namespace dxf::entities
