/*
 * Stores an entity's attributes in one packed buffer and gives access to them by name. The buffer
 * starts with a bit mask of the attributes present, followed by their values in schema order with
 * no padding, so a value's place is found by adding the sizes of those before it. ConstDxf and Dxf
 * turn a name into a schema index, and Private's read, write and erase work on the bytes. Texts
 * are held as ids into the document's strings, so the bytes mean nothing without that document.
 * Buffers come from the document's arena or the heap, as the kArena flag says, while the Extra
 * record with tags is owned by the entity.
 */
#include "dxf/entities/entity.hpp"

#include <cstring>
#include <new>

#include "base/py/pynum.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/entity_private.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tags/textcodec.hpp"

namespace dxf::entities {

using namespace dxf::tags;

// ---------------------------------------------------------------------------
// Handles

QString handle_text(uint64_t h) {
    // Handle 0 means no handle and gives an empty text, matching parse_handle(), which gives 0 for
    // an empty one.
    if (h == 0) return {};
    char buf[17] = {};
    int n = 0;
    char tmp[17] = {};
    while (h) {
        // Takes the lowest hex digit first, so 0x1AF fills tmp with "FA1" and the loop below turns
        // it round to "1AF". Sixteen digits are the most 64 bits can give, which fits both
        // buffers.
        int d = int(h & 15);
        tmp[n++] = char(d < 10 ? '0' + d : 'A' + d - 10);
        h >>= 4;
    }
    for (int i = 0; i < n; ++i) buf[i] = tmp[n - 1 - i];
    return QString::fromLatin1(buf, n);
}

uint64_t parse_handle(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
    // Zero is also the answer for anything malformed below, so a caller cannot tell a bad handle
    // from an absent one.
    if (t.empty()) return 0;
    uint64_t v = 0;
    int digits = 0;
    for (char c : t) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return 0;
        // They do not count towards the limit of 16 digits, so "2A" behind twenty zeros still
        // gives 42.
        if (v == 0 && d == 0) continue;  // leading zeros
        // A seventeenth digit would push the top bits out of the value and yield some other
        // handle.
        if (++digits > 16) return 0;
        v = (v << 4) | uint64_t(d);
    }
    return v;
}

uint64_t parse_handle(const QString& text) { return parse_handle(text.toStdString()); }

// ---------------------------------------------------------------------------
// Record construction and storage

Entity::Entity(Key, Document* doc, const TypeInfo* type) : doc_(doc), space_(nullptr), type_(type) {}

Entity::~Entity() {
    // The extra is heap memory for arena entities too. Only the packed data differs: the arena
    // keeps its own, and heap data is freed as the uint64_t array that alloc() created.
    delete extra_;
    if (!(flags_ & kArena)) delete[] reinterpret_cast<uint64_t*>(data_);
}

// Builds the view class that belongs to the type in memory the caller provides. The cases match
// the type lists the views pass to VDXF_VIEW and VDXF_VIEW_OF; a type without a case becomes a
// plain Entity.
Entity* Entity::Private::construct(void* m, Document* doc, const TypeInfo* t) {
    Key k;
    switch (t->id) {
        case TypeId::Line: return new (m) Line(k, doc, t);
        case TypeId::Point: return new (m) Point(k, doc, t);
        case TypeId::Circle: return new (m) Circle(k, doc, t);
        case TypeId::Arc: return new (m) Arc(k, doc, t);
        case TypeId::Ellipse: return new (m) Ellipse(k, doc, t);
        case TypeId::Solid:
        case TypeId::Trace:
        case TypeId::Face3d: return new (m) Solid(k, doc, t);
        case TypeId::Text: return new (m) Text(k, doc, t);
        case TypeId::Attrib: return new (m) Attrib(k, doc, t);
        case TypeId::AttDef: return new (m) AttDef(k, doc, t);
        case TypeId::MText: return new (m) MText(k, doc, t);
        case TypeId::Insert: return new (m) Insert(k, doc, t);
        case TypeId::Polyline: return new (m) Polyline(k, doc, t);
        case TypeId::Vertex: return new (m) Vertex(k, doc, t);
        case TypeId::LWPolyline: return new (m) LWPolyline(k, doc, t);
        case TypeId::Spline:
        case TypeId::Helix: return new (m) Spline(k, doc, t);
        case TypeId::Dimension:
        case TypeId::ArcDimension:
        case TypeId::LargeRadialDimension: return new (m) Dimension(k, doc, t);
        case TypeId::Leader: return new (m) Leader(k, doc, t);
        case TypeId::Layer: return new (m) LayerEntry(k, doc, t);
        case TypeId::Linetype: return new (m) LinetypeEntry(k, doc, t);
        case TypeId::BlockRecord: return new (m) BlockRecordEntry(k, doc, t);
        case TypeId::Dictionary:
        case TypeId::DictionaryWithDefault: return new (m) DictionaryObject(k, doc, t);
        default: return new (m) Entity(k, doc, t);
    }
}

// Takes ownership of x and deletes the previous record, so anything wanted from the old one must
// be copied first.
void Entity::Private::set_extra(Entity* e, Extra* x) {
    // Without this, setting the same record again would delete the one being kept.
    if (e->extra_ == x) return;
    delete e->extra_;
    e->extra_ = x;
    // An arena entity that gains an extra is registered with the document, since its destructor
    // must run to free that extra. The flag keeps it from being registered twice.
    if (x && (e->flags_ & kArena) && !(e->flags_ & kRegistered)) e->doc_->register_destructible(e);
}

uint8_t* Entity::Private::alloc(Entity* e, size_t n) {
    if (e->flags_ & kArena) return static_cast<uint8_t*>(e->doc_->alloc(n));
    // Rounds up to whole 8-byte words, so 20 bytes take 3 words. The words start at zero.
    return reinterpret_cast<uint8_t*>(new uint64_t[(n + 7) / 8]());
}

// Also valid for an absent attribute, where it gives the place its value would go. Example with
// one mask word, attributes 0, 1 and 3 present and sizes 4, 8 and 24: attribute 3 lies at 8 + 4 +
// 8 = 20.
size_t Entity::Private::offset(const Entity* e, int idx) {
    const TypeInfo& t = *e->type_;
    size_t off = size_t(t.mask_words) * 8;
    const uint8_t* d = e->data_;
    for (int w = 0; w <= idx / 64; ++w) {
        uint64_t bits;
        std::memcpy(&bits, d + size_t(w) * 8, 8);
        // In the last word only the bits below idx count. When idx is a multiple of 64 there are
        // none, and the words before it have already been added.
        if (w == idx / 64) bits &= (idx % 64) ? ((uint64_t(1) << (idx % 64)) - 1) : 0;
        while (bits) {
            // Visits only the set bits: take the lowest, then clear it.
            int b = __builtin_ctzll(bits);
            off += t.sizes[size_t(w * 64 + b)];
            bits &= bits - 1;
        }
    }
    return off;
}

// The attribute must be present, otherwise the offset points at the next value or past the end.
// Values are copied out with memcpy because they are packed: a double behind a 4-byte integer is
// not aligned.
Value Entity::Private::read(const Entity* e, int idx) {
    const uint8_t* p = e->data_ + offset(e, idx);
    switch (e->type_->attrs[size_t(idx)].kind) {
        case Kind::Int: {
            int32_t v;
            std::memcpy(&v, p, 4);
            return (long long)v;
        }
        case Kind::Int64: {
            int64_t v;
            std::memcpy(&v, p, 8);
            return (long long)v;
        }
        case Kind::Double: {
            double v;
            std::memcpy(&v, p, 8);
            return v;
        }
        case Kind::Text:
        case Kind::Name:
        case Kind::Handle: {
            // The buffer holds a 4-byte id, which the entity's own document resolves to the text.
            uint32_t id;
            std::memcpy(&id, p, 4);
            return to_qstring(e->doc_->str(id));
        }
        case Kind::Point: {
            Vec3 v;
            std::memcpy(&v.x, p, 8);
            std::memcpy(&v.y, p + 8, 8);
            std::memcpy(&v.z, p + 16, 8);
            return v;
        }
    }
    return {};
}

namespace {

// The stored bytes of a value for an attribute of kind k.
size_t encode(Document* doc, const AttrDef& def, const Value& v, uint8_t* out) {
    // Writes at most 24 bytes to `out` and returns how many. That number has to equal the schema's
    // size for the attribute, because offset() relies on it.
    switch (def.kind) {
        case Kind::Int:
        case Kind::Int64: {
            long long i;
            if (auto* pi = std::get_if<long long>(&v)) i = *pi;
            else if (auto* pd = std::get_if<double>(&v)) {
                // A double is accepted for an integer attribute only if it is whole: 3.0 is stored
                // as 3, 3.5 throws. Infinity equals its own truncation, hence the separate finite
                // test.
                if (!std::isfinite(*pd) || *pd != std::trunc(*pd))
                    throw TypeError(std::string("attribute '") + def.name + "' takes an integer");
                auto t = base::py::trunc_int(*pd);
                if (!t) throw ValueError(std::string("value out of range for attribute '") + def.name + "'");
                i = *t;
            } else {
                throw TypeError(std::string("attribute '") + def.name + "' takes an integer");
            }
            if (def.kind == Kind::Int) {
                // The 4-byte kind has a narrower range: 3000000000 throws here but fits an Int64
                // attribute.
                if (i < INT32_MIN || i > INT32_MAX)
                    throw ValueError(std::string("value out of range for attribute '") + def.name + "'");
                int32_t x = int32_t(i);
                std::memcpy(out, &x, 4);
                return 4;
            }
            int64_t x = i;
            std::memcpy(out, &x, 8);
            return 8;
        }
        case Kind::Double: {
            double d;
            if (auto* pd = std::get_if<double>(&v)) d = *pd;
            else if (auto* pi = std::get_if<long long>(&v)) d = double(*pi);
            else throw TypeError(std::string("attribute '") + def.name + "' takes a number");
            std::memcpy(out, &d, 8);
            return 8;
        }
        case Kind::Text:
        case Kind::Name:
        case Kind::Handle: {
            auto* s = std::get_if<QString>(&v);
            if (!s) throw TypeError(std::string("attribute '") + def.name + "' takes a text");
            std::string u = to_utf8(*s);
            // Content goes in through add_text, names and handles through intern. Either way the
            // result is an id that read() resolves with str().
            uint32_t id = def.kind == Kind::Text ? doc->add_text(u) : doc->intern(u);
            std::memcpy(out, &id, 4);
            return 4;
        }
        case Kind::Point: {
            auto* p = std::get_if<Vec3>(&v);
            if (!p) throw TypeError(std::string("attribute '") + def.name + "' takes a point");
            std::memcpy(out, &p->x, 8);
            std::memcpy(out + 8, &p->y, 8);
            std::memcpy(out + 16, &p->z, 8);
            return 24;
        }
    }
    return 0;
}

}  // namespace

void Entity::Private::write(Entity* e, int idx, const Value& v) {
    const TypeInfo& t = *e->type_;
    const AttrDef& def = t.attrs[size_t(idx)];
    uint8_t buf[24];
    // Encoding comes before any change to the entity, so a value of the wrong type or range throws
    // and leaves the attributes as they were.
    size_t n = encode(e->doc_, def, v, buf);
    // The first attribute needs a mask to be inserted into, so an entity without data starts with
    // an all-zero one.
    if (!e->data_) {
        size_t total = size_t(t.mask_words) * 8;
        uint8_t* d = alloc(e, total);
        std::memset(d, 0, total);
        set_data(e, d, uint16_t(total));
    }
    // An attribute's size is fixed by its kind, so a new value fits exactly over the old one.
    if (present(e, idx)) {
        std::memcpy(e->data_ + offset(e, idx), buf, n);
        return;
    }
    // A new attribute opens a gap in a fresh buffer: what lies before it, the value, then the
    // rest. With one mask word and a 4-byte attribute 0 stored, adding an 8-byte attribute 2 gives
    // at = 12 and a total of 20.
    size_t at = offset(e, idx);
    size_t old = e->data_size_;
    size_t total = old + n;
    uint8_t* d = alloc(e, total);
    std::memcpy(d, e->data_, at);
    std::memcpy(d + at, buf, n);
    std::memcpy(d + at + n, e->data_ + at, old - at);
    uint64_t w;
    std::memcpy(&w, d + size_t(idx / 64) * 8, 8);
    // The bit is set in the new buffer only, after the offsets were taken from the old one.
    w |= uint64_t(1) << (idx % 64);
    std::memcpy(d + size_t(idx / 64) * 8, &w, 8);
    // An arena entity's old buffer is not freed here, so each newly added attribute uses up more
    // of the arena. build() avoids this when many are set together.
    if (!(e->flags_ & kArena)) delete[] reinterpret_cast<uint64_t*>(e->data_);
    set_data(e, d, uint16_t(total));
}

void Entity::Private::erase(Entity* e, int idx) {
    if (!present(e, idx)) return;
    size_t at = offset(e, idx);
    size_t n = e->type_->sizes[size_t(idx)];
    // Closes the gap in place; memmove is needed because the ranges overlap. The buffer is not
    // reallocated, only its recorded size shrinks.
    std::memmove(e->data_ + at, e->data_ + at + n, e->data_size_ - at - n);
    e->data_size_ = uint16_t(e->data_size_ - n);
    uint64_t w;
    std::memcpy(&w, e->data_ + size_t(idx / 64) * 8, 8);
    w &= ~(uint64_t(1) << (idx % 64));
    std::memcpy(e->data_ + size_t(idx / 64) * 8, &w, 8);
}

// Stores a whole set of attributes with a single allocation, replacing what was there. `values` is
// indexed by schema index and read only where `mask` has a bit; each entry points at bytes already
// in stored form.
void Entity::Private::build(Entity* e, const uint64_t* mask, const uint8_t* const* values) {
    const TypeInfo& t = *e->type_;
    size_t total = size_t(t.mask_words) * 8;
    for (int w = 0; w < t.mask_words; ++w) {
        uint64_t bits = mask[w];
        while (bits) {
            int b = __builtin_ctzll(bits);
            total += t.sizes[size_t(w * 64 + b)];
            bits &= bits - 1;
        }
    }
    uint8_t* d = alloc(e, total);
    std::memcpy(d, mask, size_t(t.mask_words) * 8);
    size_t off = size_t(t.mask_words) * 8;
    // Ascending bit order is the layout offset() assumes.
    for (int w = 0; w < t.mask_words; ++w) {
        uint64_t bits = mask[w];
        while (bits) {
            int b = __builtin_ctzll(bits);
            size_t i = size_t(w * 64 + b);
            // The sizes of the kinds, copied without a call each.
            switch (t.sizes[i]) {
                case 4: std::memcpy(d + off, values[i], 4); break;
                case 8: std::memcpy(d + off, values[i], 8); break;
                case 24: std::memcpy(d + off, values[i], 24); break;
                default: std::memcpy(d + off, values[i], t.sizes[i]); break;
            }
            off += t.sizes[i];
            bits &= bits - 1;
        }
    }
    // The old buffer goes last, so `values` may point into it.
    if (!(e->flags_ & kArena)) delete[] reinterpret_cast<uint64_t*>(e->data_);
    set_data(e, d, uint16_t(total));
}

// ---------------------------------------------------------------------------
// Identity and side data

std::string_view Entity::dxftype() const {
    // The view then points into the extra record and does not outlive it.
    if (type_->id == TypeId::Raw && extra_) return static_cast<const RawExtra*>(extra_)->dxftype;
    return type_->name;
}

QString Entity::handle() const { return handle_text(handle_); }

const std::vector<RawTag>& Entity::raw_tags() const {
    static const std::vector<RawTag> none;
    return extra_ ? extra_->tags : none;
}

std::vector<RawTag>& Entity::raw_tags_for_update() {
    // The returned reference belongs to the current extra. A call that swaps the record for a
    // typed one, such as vertices_for_update(), can leave it dangling.
    if (!extra_) Private::set_extra(this, new Extra);
    return extra_->tags;
}

std::vector<RawTag> Entity::xdata(const QString& appid) const {
    std::vector<RawTag> out;
    const auto& tags = raw_tags();
    std::string app = to_utf8(appid);
    bool in = false;
    for (const auto& t : tags) {
        // Each 1001 tag decides anew whether its group is taken, and the tag itself is part of the
        // result. An empty appid takes every group; tags before the first 1001 are never returned.
        if (t.code == 1001) in = app.empty() || t.value == app;
        if (in) out.push_back(t);
    }
    return out;
}

bool Entity::has_xdata(const QString& appid) const {
    // An empty appid is compared like any other name here and does not stand for all applications
    // as in xdata().
    std::string app = to_utf8(appid);
    for (const auto& t : raw_tags())
        if (t.code == 1001 && t.value == app) return true;
    return false;
}

// The new group takes the place of the application's first one, later groups of the same name are
// dropped, and without one it is appended. With groups A, B, A, setting A gives the new A, then B.
// An empty `group` leaves a bare 1001 tag and does not remove the entry.
void Entity::set_xdata(const QString& appid, const std::vector<RawTag>& group) {
    auto& tags = raw_tags_for_update();
    std::string app = to_utf8(appid);
    std::vector<RawTag> out;
    out.reserve(tags.size() + group.size() + 1);
    bool in = false, placed = false;
    auto put = [&] {
        out.push_back(RawTag{1001, app});
        // Skipping 1001 tags lets a result of xdata() be passed back in; a second one would start
        // another group.
        for (const auto& g : group)
            if (g.code != 1001) out.push_back(g);
        placed = true;
    };
    for (const auto& t : tags) {
        if (t.code == 1001) {
            in = t.value == app;
            if (in && !placed) put();
        }
        if (!in) out.push_back(t);
    }
    if (!placed) put();
    // The list is built apart and moved in at the end, so `tags` stays intact while it is being
    // read.
    tags = std::move(out);
}

// ---------------------------------------------------------------------------
// Copy

std::unique_ptr<Entity> Entity::copy() const {
    // These types exist only as parts of a table, a block or a parent entity, or as objects
    // outside any layout, so a lone copy is refused.
    if (type_->category == Category::TableEntry || type_->category == Category::Object ||
        type_->id == TypeId::Block || type_->id == TypeId::EndBlk || type_->id == TypeId::Vertex ||
        type_->id == TypeId::Seqend || type_->id == TypeId::Attrib)
        throw TypeError("cannot copy an entity of type " + std::string(dxftype()) + " on its own");
    return doc_->copy_entity(this);
}

// ---------------------------------------------------------------------------
// Attribute namespace

namespace {

int index_or_throw(const Entity* e, std::string_view name) {
    int i = e->schema().find(name);
    if (i < 0)
        throw AttributeError("invalid DXF attribute \"" + std::string(name) + "\" for entity " +
                             std::string(e->dxftype()));
    return i;
}

}  // namespace

bool ConstDxf::supports(std::string_view name) const {
    // The handle is no schema attribute but a member of the entity, which is why these methods
    // treat it by name before any lookup.
    if (name == "handle") return true;
    return e_->schema().find(name) >= 0;
}

bool ConstDxf::has(std::string_view name) const {
    if (name == "handle") return e_->handle_value() != 0;
    // An unknown name is simply not present here, while get() and value() throw AttributeError for
    // it.
    int i = e_->schema().find(name);
    return i >= 0 && Entity::Private::present(e_, i);
}

Value ConstDxf::get(std::string_view name, const Value& dflt) const {
    // An absent attribute gives the caller's default here and the schema's default in value().
    // Handle 0 counts as absent.
    if (name == "handle") return e_->handle_value() ? Value(e_->handle()) : dflt;
    int i = index_or_throw(e_, name);
    return Entity::Private::present(e_, i) ? Entity::Private::read(e_, i) : dflt;
}

Value ConstDxf::value(std::string_view name) const {
    if (name == "handle") return e_->handle_value() ? Value(e_->handle()) : Value();
    int i = index_or_throw(e_, name);
    return Entity::Private::present(e_, i) ? Entity::Private::read(e_, i) : e_->schema().attrs[size_t(i)].dflt;
}

Value ConstDxf::default_of(std::string_view name) const {
    if (name == "handle") return {};
    return e_->schema().attrs[size_t(index_or_throw(e_, name))].dflt;
}

QString ConstDxf::get_str(std::string_view name, const QString& dflt) const {
    // The default covers an absent value or one that is not a text; numbers are not converted. An
    // unknown name still throws from get().
    Value v = get(name);
    if (auto* s = std::get_if<QString>(&v)) return *s;
    return dflt;
}

double ConstDxf::get_double(std::string_view name, double dflt) const {
    Value v = get(name);
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* i = std::get_if<long long>(&v)) return double(*i);
    return dflt;
}

long long ConstDxf::get_int(std::string_view name, long long dflt) const {
    Value v = get(name);
    if (auto* i = std::get_if<long long>(&v)) return *i;
    // A stored double is converted, with dflt passed on as the fallback.
    if (auto* d = std::get_if<double>(&v)) return to_int(*d, dflt);
    return dflt;
}

Vec3 ConstDxf::get_vec3(std::string_view name, const Vec3& dflt) const {
    Value v = get(name);
    if (auto* p = std::get_if<Vec3>(&v)) return *p;
    return dflt;
}

std::vector<std::string> ConstDxf::present() const {
    std::vector<std::string> out;
    const auto& attrs = e_->schema().attrs;
    // Names come in schema order. The handle is not listed, since it has no schema index.
    for (size_t i = 0; i < attrs.size(); ++i)
        if (Entity::Private::present(e_, int(i))) out.emplace_back(attrs[i].name);
    return out;
}

void Dxf::set(std::string_view name, const Value& v) const {
    if (name == "handle") throw TypeError("the handle of an entity cannot be set");
    int i = index_or_throw(e_, name);
    // Setting none removes the attribute, after which value() gives the schema default again.
    if (is_none(v)) {
        Entity::Private::erase(const_cast<Entity*>(e_), i);
        return;
    }
    Entity::Private::write(const_cast<Entity*>(e_), i, v);
}

// Unlike setting none, this ignores names the type does not have, and the handle too.
void Dxf::discard(std::string_view name) const {
    if (name == "handle") return;
    int i = e_->schema().find(name);
    if (i >= 0) Entity::Private::erase(const_cast<Entity*>(e_), i);
}

}  // namespace dxf::entities
