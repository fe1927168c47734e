// The structure loader behind the strict and the recovering reader.

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "base/files.hpp"
#include "base/py/pynum.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/entity_private.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tags/tags.hpp"
#include "dxf/tags/textcodec.hpp"

namespace dxf::entities {

using namespace dxf::tags;

using LoaderP = Entity::Private;

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A point is its x tag followed by its y (code + 10) and optional z
// (code + 20). The x codes are 10-18, 110-112 and 210-213; 38 is an
// elevation of its own, not a z. The role of a code below 240: 0 for none,
// else the axis (1 x, 2 y, 3 z) in the high bits and the point's slot
// (0-15) in the low ones.
constexpr int kAxisSlots = 16;
constexpr int axis_slot(int x) {
    if (x >= 10 && x <= 18) return x - 10;
    if (x >= 110 && x <= 112) return 9 + x - 110;
    if (x >= 210 && x <= 213) return 12 + x - 210;
    return -1;
}
constexpr std::array<uint8_t, 240> kAxisRoles = [] {
    std::array<uint8_t, 240> r{};
    for (int c = 0; c < 240; ++c) {
        if (axis_slot(c) >= 0) r[size_t(c)] = uint8_t(0x10 | axis_slot(c));
        else if (axis_slot(c - 10) >= 0) r[size_t(c)] = uint8_t(0x20 | axis_slot(c - 10));
        else if (axis_slot(c - 20) >= 0 && c != 38) r[size_t(c)] = uint8_t(0x30 | axis_slot(c - 20));
    }
    return r;
}();
inline uint8_t axis_role(int code) { return unsigned(code) < kAxisRoles.size() ? kAxisRoles[size_t(code)] : 0; }

bool parse_double_strict(std::string_view s, double& out) {
    if (base::py::quick_decimal(s, out)) return true;
    std::string_view t = trim(s);
    if (!t.empty() && t.front() != '+') {
        auto r = std::from_chars(t.data(), t.data() + t.size(), out);
        if (r.ec == std::errc() && r.ptr == t.data() + t.size()) return true;
    }
    auto v = base::py::parse_float(s);
    if (!v) return false;
    out = *v;
    return true;
}

bool parse_int_strict(std::string_view s, long long& out) {
    if (base::py::quick_integer(s, out)) return true;
    std::string_view t = trim(s);
    if (!t.empty() && t.front() != '+') {
        auto r = std::from_chars(t.data(), t.data() + t.size(), out);
        if (r.ec == std::errc() && r.ptr == t.data() + t.size()) return true;
    }
    auto v = base::py::parse_int(s);
    if (!v) return false;
    out = *v;
    return true;
}

constexpr int kMaxMaskWords = 4;

}  // namespace

MTextPartLists mtext_part_lists(std::span<const RawTag> tags) {
    MTextPartLists out;
    size_t g0 = 0;
    while (g0 < tags.size() && !(tags[g0].code == 1001 && trim(tags[g0].value) == "ACAD")) ++g0;
    if (g0 == tags.size()) return out;
    out.group = g0;
    size_t g1 = g0 + 1;
    while (g1 < tags.size() && tags[g1].code != 1001) ++g1;
    auto marker = [&](size_t i) {
        return tags[i].code == 1000 ? trim(tags[i].value) : std::string_view();
    };
    auto list = [&](std::string_view begin, std::string_view end) {
        MTextPartList l;
        size_t i = g0 + 1;
        while (i < g1 && marker(i) != begin) ++i;
        size_t j = i;
        while (j < g1 && marker(j) != end) ++j;
        if (j < g1) l.begin = i, l.end = j;
        return l;
    };
    out.frames = list("ACAD_MTEXT_TEXT_BORDERS_BEGIN", "ACAD_MTEXT_TEXT_BORDERS_END");
    out.info = list("ACAD_MTEXT_COLUMN_INFO_BEGIN", "ACAD_MTEXT_COLUMN_INFO_END");
    out.columns = list("ACAD_MTEXT_COLUMNS_BEGIN", "ACAD_MTEXT_COLUMNS_END");
    return out;
}

struct Loader {
    struct LoadedBlock {
        Entity* block = nullptr;
        Entity* endblk = nullptr;
        std::vector<Entity*> entities;
    };
    enum class Where { Blocks, Entities };

    Loader(std::string_view data, bool recover, const std::string& codec, std::vector<QString>* fixes,
           std::vector<recover::DamagedValue>* damaged = nullptr)
        : reader_(data, recover), dec_(codec), recover_(recover), fixes_(fixes), damaged_(damaged), text_(data) {
        group_.grow(256);
        owned_ = std::make_unique<Document>();
        doc_ = owned_.get();
        doc_->set_encoding(dec_.codec());
    }

    // --- tag stream --------------------------------------------------------
    TagReader reader_;
    bool have_peek_ = false;
    TagView peek_;
    bool next(TagView& t) {
        if (have_peek_) {
            t = peek_;
            have_peek_ = false;
            return true;
        }
        return reader_.next(t);
    }
    bool peek(TagView& t) {
        if (!have_peek_) {
            if (!reader_.next(peek_)) return false;
            have_peek_ = true;
        }
        t = peek_;
        return true;
    }
    void unread(const TagView& t) {
        peek_ = t;
        have_peek_ = true;
    }
    // The tags of a group in a buffer that only grows: adding one is a
    // store, without the call a vector's push_back costs per tag.
    struct TagGroup {
        std::vector<TagView> buf;
        size_t n = 0;
        size_t size() const { return n; }
        bool empty() const { return n == 0; }
        TagView& operator[](size_t i) { return buf[i]; }
        const TagView& operator[](size_t i) const { return buf[i]; }
        void clear() { n = 0; }
        [[gnu::always_inline]] void push_back(const TagView& t) {
            if (n == buf.size()) [[unlikely]] grow(n + 1);
            buf[n++] = t;
        }
        // Room for `count` tags, the first n kept.
        void grow(size_t count) {
            if (count > buf.size()) buf.resize(std::max(count, std::max<size_t>(256, 2 * buf.size())));
        }
    };
    TagGroup group_;
    // group_ = the (0, TYPE) tag and everything up to the next code 0.
    void read_group(const TagView& head) {
        group_.clear();
        group_.push_back(head);
        if (have_peek_) {
            if (peek_.code == 0) return;
            group_.push_back(peek_);
            have_peek_ = false;
        }
        TagView t;
        while (reader_.next(t)) {
            if (t.code == 0) {
                unread(t);
                return;
            }
            group_.push_back(t);
        }
    }

    // --- state ---------------------------------------------------------------
    std::unique_ptr<Document> owned_;
    Document* doc_;
    TextDecoder dec_;
    bool recover_;
    std::vector<QString>* fixes_;
    std::vector<recover::DamagedValue>* damaged_;
    size_t fix_count_ = 0;
    std::vector<LoadedBlock> blocks_;
    std::vector<Entity*> entities_section_;
    std::vector<Entity*> pending_;  // entities that need a new handle, in load order
    std::vector<uint8_t> scratch_;
    std::vector<const uint8_t*> ptrs_;
    // Per attribute place, the raw text of its last name and the name.
    struct LastName {
        std::string_view raw;
        uint32_t id = 0;
        bool valid = false;
    };
    std::array<LastName, 32> last_names_{};
    const TypeInfo* ptrs_type_ = nullptr;
    const uint8_t* ptrs_base_ = nullptr;
    std::string tmp_;

    void fix(const QString& what) {
        ++fix_count_;
        if (fixes_) fixes_->push_back(what);
    }
    [[noreturn]] void structure(const std::string& what) { throw StructureError(what); }
    std::string at_line(uint32_t line) { return " at line " + std::to_string(line) + "."; }

    // Premature end of the tag stream.
    bool ended(const char* where) {
        if (!recover_) throw TagStreamEnd();
        fix(QStringLiteral("the file ends inside %1; the rest is missing").arg(QLatin1String(where)));
        return true;
    }

    // --- strings -------------------------------------------------------------
    // A part of plain text is plain (no byte above 0x7F, and no escape lies
    // within it): one look at the file's text from a value on, up to the
    // next byte or escape that is not plain, spares one at each value that
    // lies before it. Values come in the order of the text.
    std::string_view text_;
    uintptr_t plain_from_ = 0, plain_to_ = 0;  // a stretch of the text known plain
    bool plain(std::string_view raw) {
        const auto r = reinterpret_cast<uintptr_t>(raw.data());
        if (r >= plain_from_ && r + raw.size() <= plain_to_) return true;
        const auto b = reinterpret_cast<uintptr_t>(text_.data());
        if (r >= plain_to_ && r >= b && r + raw.size() <= b + text_.size()) {
            const std::string_view rest = text_.substr(r - b);
            plain_from_ = r;
            plain_to_ = r + TextDecoder::plain_prefix(rest);
            return r + raw.size() <= plain_to_;
        }
        return TextDecoder::is_plain(raw);
    }

    // Kept inline in build() (every text value of a file passes here).
    [[gnu::always_inline]] uint32_t store(std::string_view raw, bool intern) {
        if (plain(raw)) return intern ? doc_->intern(raw) : doc_->add_text(raw);
        tmp_ = dec_.decode(raw);
        return intern ? doc_->intern(tmp_) : doc_->add_text(tmp_);
    }
    // A raw tag added to `tags` with its decoded value, built in place.
    [[gnu::always_inline]] void keep_raw(std::vector<RawTag>& tags, int code, std::string_view raw) {
        if (plain(raw)) tags.push_back({code, std::string(raw)});
        else tags.push_back({code, dec_.decode(raw)});
    }
    std::string decoded(std::string_view raw) {
        if (plain(raw)) return std::string(raw);
        return dec_.decode(raw);
    }

    // --- numbers -------------------------------------------------------------
    // Plain decimals here; every other form, and damage, in number_rest().
    [[gnu::always_inline]] bool number(const TagView& t, double& out) {
        return base::py::quick_decimal(t.value, out) || number_rest(t, out);
    }
    [[gnu::noinline]] bool number_rest(const TagView& t, double& out) {
        if (parse_double_strict(t.value, out)) return true;
        if (!recover_)
            structure("Invalid floating point value \"" + std::string(t.value.substr(0, 40)) +
                      "\" for group code " + std::to_string(t.code) + at_line(t.line));
        no_number(t);
        return false;
    }
    [[gnu::always_inline]] bool integer(const TagView& t, long long& out) {
        return base::py::quick_integer(t.value, out) || integer_rest(t, out);
    }
    [[gnu::noinline]] bool integer_rest(const TagView& t, long long& out) {
        if (parse_int_strict(t.value, out)) return true;
        if (!recover_)
            structure("Invalid integer value \"" + std::string(t.value.substr(0, 40)) + "\" for group code " +
                      std::to_string(t.code) + at_line(t.line));
        // A whole number written with its decimals ("2.0") is that number.
        if (double d;
            parse_double_strict(t.value, d) && std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e18) {
            out = (long long)d;
            fix(QStringLiteral("line %1: integer \"%2\" written with decimals read as %3")
                    .arg(t.line)
                    .arg(to_qstring(decoded(t.value.substr(0, 40))))
                    .arg(out));
            return true;
        }
        no_number(t);
        return false;
    }
    // A value that is no number, whole: never the number it begins with
    // ("9..0" is no 9, "400x" no 400). It is dropped and kept with the
    // group it stands in, for the entity's reader to name.
    void no_number(const TagView& t) {
        recover::DamagedValue d;
        d.code = t.code;
        d.line = t.line;
        d.value = to_qstring(decoded(t.value.substr(0, 40)));
        const TagView* b = group_.empty() ? nullptr : &group_[0];
        if (b && &t >= b && &t < b + group_.size()) {
            d.entity = to_qstring(decoded(trim(group_[0].value)));
            for (size_t i = 1; i < group_.size(); ++i)
                if (group_[i].code == 5 || group_[i].code == 105) {
                    d.handle = to_qstring(decoded(trim(group_[i].value)));
                    break;
                }
        }
        fix(QStringLiteral("line %1: value \"%2\" of group code %3%4 is no number, dropped")
                .arg(t.line)
                .arg(d.value)
                .arg(t.code)
                .arg(d.entity.isEmpty() ? QString()
                                        : QStringLiteral(" in ") + d.entity +
                                              (d.handle.isEmpty() ? QString() : QStringLiteral(" ") + d.handle)));
        if (damaged_) damaged_->push_back(std::move(d));
    }
    // --- point axes ----------------------------------------------------------
    // Recovery reads the axes of the points of a group by their codes, in
    // any order, as old and damaged files write them: a LINE of AC1003 as
    // 10, 11, 20, 21, 30, 31, other writers a y or z before its x. Each y
    // and z tag out of place is moved behind its x, so that point() finds
    // it there; a coordinate is completed only where the group has none
    // for it. Pairing, per code: a y right after its x is that x's; else an
    // x takes the first free y after it, up to the next x of its code, and
    // failing that the last free y before it, back to the previous x of
    // its code. Where the first y of a code comes before its first x, the
    // writer puts y before x and the search looks back first. The same for
    // z. One pass over the group and a constant state per code.
    // Application groups (102), xdata, embedded objects, the tags a type
    // keeps raw and a multileader's context data are left as they are.
    static constexpr uint32_t kNoTag = UINT32_MAX;
    struct AxisState {
        uint32_t open = kNoTag;  // the last x of the code while it looks ahead for this axis
        uint32_t back = kNoTag;  // the free tag before that x, its fallback
        uint32_t free = kNoTag;  // the last free tag of this axis since the last x
        int8_t order = 0;        // 1: axis after x, -1: axis before x, 0: not known yet
    };
    std::array<AxisState, 2 * kAxisSlots> axes_;
    std::vector<uint32_t> axis_of_;  // per tag: its y and z tag (two entries), or kNoTag
    std::vector<uint8_t> moved_;
    TagGroup reordered_;

    void order_axes(size_t from, const TypeInfo* t) {
        const size_t n = group_.size();
        bool in_place = true;
        for (size_t j = from; j < n && in_place; ++j) {
            const uint8_t r = axis_role(group_[j].code);
            if (r < 0x20) continue;
            const int prev = j > from ? group_[j - 1].code : -1;
            const int code = group_[j].code;
            in_place = prev == code - 10 || ((r >> 4) == 3 && prev == code - 20);
        }
        if (in_place) return;

        uint32_t used = 0;  // the slots met; their states are reset at the end
        axis_of_.assign(2 * n, kNoTag);
        moved_.assign(n, 0);
        auto claim = [&](uint32_t x, uint32_t tag, int axis) {
            axis_of_[2 * size_t(x) + size_t(axis)] = tag;
            moved_[tag] = 1;
        };
        auto close = [&](AxisState& s, int axis) {
            if (s.open != kNoTag && s.back != kNoTag) claim(s.open, s.back, axis);
            s.open = kNoTag;
        };
        const bool mleader = t && t->id == TypeId::MultiLeader;
        const int raw_from = t ? t->raw_from_code : -1;
        int depth = 0;
        bool context = false;
        size_t end = n;
        for (size_t j = from; j < n; ++j) {
            const TagView& tag = group_[j];
            const int code = tag.code;
            const uint8_t r = axis_role(code);
            if (!r) {
                // The codes that open or close the regions left as they are.
                if (code >= 1000) {
                    if (code == 1001) {
                        end = j;
                        break;
                    }
                } else if (code == 102) {
                    std::string_view v = trim(tag.value);
                    if (!v.empty() && v.front() == '{') ++depth;
                    else if (!v.empty() && v.front() == '}' && depth > 0) --depth;
                } else if (depth == 0) {
                    if (code == 101 || code == raw_from) {
                        end = j;
                        break;
                    }
                    if (mleader && code == 300 && trim(tag.value).substr(0, 13) == "CONTEXT_DATA{") context = true;
                    else if (context && code == 301) context = false;
                }
                continue;
            }
            if (depth > 0 || context) continue;
            if (code == raw_from) {
                end = j;
                break;
            }
            const int slot = r & 0x0f;
            used |= 1u << slot;
            AxisState* st = &axes_[size_t(2 * slot)];
            if ((r >> 4) == 1) {
                for (int axis = 0; axis < 2; ++axis) {
                    AxisState& s = st[axis];
                    close(s, axis);
                    if (s.order == 0) s.order = s.free != kNoTag ? -1 : 1;
                    if (s.order < 0 && s.free != kNoTag) {
                        claim(uint32_t(j), s.free, axis);
                    } else {
                        s.open = uint32_t(j);
                        s.back = s.order > 0 ? s.free : kNoTag;
                    }
                    s.free = kNoTag;
                }
                continue;
            }
            const int axis = (r >> 4) - 2;
            AxisState& s = st[axis];
            if (s.open != kNoTag) {
                claim(s.open, uint32_t(j), axis);
                s.open = kNoTag;
            } else {
                s.free = uint32_t(j);
            }
        }
        for (uint32_t left = used; left; left &= left - 1) {
            AxisState* st = &axes_[size_t(2 * std::countr_zero(left))];
            for (int axis = 0; axis < 2; ++axis) {
                close(st[axis], axis);
                st[axis] = AxisState{};
            }
        }

        // Every tag once: those not moved in place, each moved one behind
        // its x.
        reordered_.grow(n);
        size_t k = 0;
        for (size_t j = 0; j < n; ++j) {
            if (moved_[j]) continue;
            reordered_[k++] = group_[j];
            if (j < from || j >= end) continue;
            for (int axis = 0; axis < 2; ++axis)
                if (const uint32_t a = axis_of_[2 * j + size_t(axis)]; a != kNoTag) reordered_[k++] = group_[a];
        }
        reordered_.n = k;
        std::swap(group_, reordered_);
    }

    // The index of the tag after `after` when it has the given code, else 0.
    size_t axis(size_t after, int code) const {
        return after + 1 < group_.size() && group_[after + 1].code == code ? after + 1 : 0;
    }

    // A point from group_[i] (x) and its y and optional z tags, which follow
    // it (recovery has put them there); advances i past the tags used.
    // False when the point is dropped.
    bool point(size_t& i, Vec3& p) {
        const size_t x = i;
        const TagView& tx = group_[x];
        bool ok = number(tx, p.x);
        p.y = p.z = 0;
        size_t last = x;
        if (const size_t y = axis(last, tx.code + 10)) {
            ok = number(group_[y], p.y) && ok;
            last = y;
        } else {
            if (!recover_)
                structure("Missing required y-coordinate for group code " + std::to_string(tx.code) + at_line(tx.line));
            fix(QStringLiteral("line %1: point without y-coordinate completed with 0").arg(tx.line));
        }
        if (const size_t z = axis(last, tx.code + 20)) {
            double v;
            if (number(group_[z], v)) p.z = v;
            last = z;
        }
        i = last;
        return ok;
    }

    // --- entity records ------------------------------------------------------
    static bool bit(const uint64_t* m, int i) { return (m[i / 64] >> (i % 64)) & 1; }
    static void setbit(uint64_t* m, int i) { m[i / 64] |= uint64_t(1) << (i % 64); }

    int match(const TypeInfo* t, int code, int cur, const uint64_t* mask) {
        for (int a = t->first_for(code); a >= 0; a = t->next_for(a)) {
            int sub = t->attrs[size_t(a)].subclass;
            if ((sub == -1 || sub == cur) && !bit(mask, a)) return a;
        }
        // Before any marker, or under one the schema does not know (writers
        // that leave out or misname subclass markers), the first free
        // candidate is taken.
        if (cur == 0 || cur == -2)
            for (int a = t->first_for(code); a >= 0; a = t->next_for(a))
                if (!bit(mask, a)) return a;
        return -1;
    }

    // A raw tag (the last one kept) that repeats an attribute `match` would
    // give its code here if it were not taken yet (it is: `match` gave none)
    // gets an anchor of that attribute right before it, after its marker.
    [[gnu::noinline, gnu::cold]] static void mark_repeat(const TypeInfo* t, int code, int cur, std::vector<RawTag>& tags) {
        for (int a = t->first_for(code); a >= 0; a = t->next_for(a)) {
            const int sub = t->attrs[size_t(a)].subclass;
            if (sub == -1 || sub == cur || cur == 0 || cur == -2) {
                tags.insert(tags.end() - 1, RawTag{kRepeatAnchor, std::to_string(a)});
                return;
            }
        }
    }

    Entity* build(const TypeInfo* t) {
        if (recover_ && t->id != TypeId::Raw) order_axes(1, t);
        const TagView& head = group_[0];
        Entity* e = doc_->create(*t, true);
        const auto& offs = t->offsets;
        if (!t->attrs.empty()) {
            if (scratch_.size() < offs.back()) scratch_.resize(offs.back());
            // The places of the type's values, kept while the type repeats.
            if (ptrs_type_ != t || ptrs_base_ != scratch_.data()) {
                ptrs_.resize(t->attrs.size());
                for (size_t i = 0; i < t->attrs.size(); ++i) ptrs_[i] = scratch_.data() + offs[i];
                ptrs_type_ = t;
                ptrs_base_ = scratch_.data();
            }
        }
        uint64_t mask[kMaxMaskWords] = {0, 0, 0, 0};
        // The side record is owned here until it is attached: a malformed
        // value may still end the reading.
        std::unique_ptr<Extra> extra_owner;
        Extra* extra = nullptr;
        auto ensure_extra = [&]() -> Extra* {
            if (extra) return extra;
            switch (t->id) {
                case TypeId::Raw:
                    extra_owner = std::make_unique<RawExtra>();
                    // Every tag but the type and the handle is kept.
                    extra_owner->tags.reserve(group_.size());
                    break;
                case TypeId::LWPolyline: extra_owner = std::make_unique<LwPolylineExtra>(); break;
                case TypeId::Spline:
                case TypeId::Helix: extra_owner = std::make_unique<SplineExtra>(); break;
                case TypeId::Leader: extra_owner = std::make_unique<PointsExtra>(); break;
                case TypeId::Dictionary:
                case TypeId::DictionaryWithDefault: extra_owner = std::make_unique<DictionaryExtra>(); break;
                default: extra_owner = std::make_unique<Extra>(); break;
            }
            extra = extra_owner.get();
            return extra;
        };
        // The subclass marker the current tags lie under, and the one the
        // raw tags kept last lie under: a raw tag under another marker than
        // the one before it is preceded by that marker, so that the writer
        // puts every kept tag back into its subclass.
        std::string_view marker, raw_marker;
        bool in_xdata = false;
        bool raw_here = false;  // raw tags kept under the current marker
        auto push_raw = [&](const TagView& tag) {
            auto& tags = (extra ? extra : ensure_extra())->tags;
            // Room for the tags left in the group (and a marker) at once.
            if (tags.capacity() == 0) tags.reserve(group_.size() - size_t(&tag - &group_[0]) + 1);
            if (!in_xdata && marker != raw_marker) {
                keep_raw(tags, 100, marker);
                raw_marker = marker;
            }
            keep_raw(tags, tag.code, tag.value);
            raw_here = !marker.empty();
        };
        auto put = [&](int a, const void* bytes, size_t n) __attribute__((always_inline)) {
            std::memcpy(scratch_.data() + offs[size_t(a)], bytes, n);
            setbit(mask, a);
        };
        if (t->id == TypeId::Raw) static_cast<RawExtra*>(ensure_extra())->dxftype = decoded(head.value);
        if (t->id == TypeId::LWPolyline || t->id == TypeId::Spline || t->id == TypeId::Helix ||
            t->id == TypeId::Leader || t->id == TypeId::Dictionary || t->id == TypeId::DictionaryWithDefault)
            ensure_extra();

        std::string_view handle_text;
        bool has_handle = false;
        int cur = 0;
        bool embedded = false, rawmode = false, columns = false, context = false;
        int appdepth = 0;
        std::string mtext;
        bool mtext_seen = false;
        QString dict_key;
        const int sub_spline = (t->id == TypeId::Spline || t->id == TypeId::Helix) ? t->subclass_index("AcDbSpline") : -9;
        const int sub_own = t->subclasses.size() > 1 ? 1 : -9;  // the type's first own subclass

        // A type read raw keeps every tag but its handle, in order: what the
        // loop below does for it, without the tests only other types need.
        size_t first = 1;
        if (t->id == TypeId::Raw) {
            auto& tags = extra->tags;
            for (size_t i = 1; i < group_.size(); ++i) {
                const TagView& tag = group_[i];
                const int code = tag.code;
                if (!in_xdata) {
                    if (code >= 1000) {
                        in_xdata = code == 1001;
                    } else if (code == 102) {
                        std::string_view v = trim(tag.value);
                        if (!v.empty() && v.front() == '{') ++appdepth;
                        else if (!v.empty() && v.front() == '}' && appdepth > 0) --appdepth;
                    } else if (appdepth == 0 && code == t->handle_code && !has_handle) {
                        has_handle = true;
                        handle_text = tag.value;
                        continue;
                    }
                }
                keep_raw(tags, code, tag.value);
            }
            first = group_.size();
        }

        for (size_t i = first; i < group_.size(); ++i) {
            const TagView& tag = group_[i];
            const int code = tag.code;
            if (in_xdata) {
                push_raw(tag);
                continue;
            }
            if (code >= 1000) {
                in_xdata = code == 1001 || in_xdata;
                push_raw(tag);
                continue;
            }
            if (code == 102) {
                std::string_view v = trim(tag.value);
                if (!v.empty() && v.front() == '{') ++appdepth;
                else if (!v.empty() && v.front() == '}' && appdepth > 0) --appdepth;
                push_raw(tag);
                continue;
            }
            if (appdepth > 0) {
                push_raw(tag);
                continue;
            }
            if (code == t->handle_code && !has_handle) {
                has_handle = true;
                handle_text = tag.value;
                continue;
            }
            if (t->id == TypeId::Raw || rawmode || embedded) {
                push_raw(tag);
                continue;
            }
            if (code == 100) {
                // A marker the schema does not know: only attributes of any
                // subclass can match under it.
                marker = trim(tag.value);
                raw_here = false;
                cur = t->subclass_index(marker);
                if (cur < 0) cur = -2;
                continue;
            }
            if (code == 101) {
                embedded = true;
                push_raw(tag);
                continue;
            }
            if (code == t->raw_from_code && (t->raw_from_subclass < 0 || t->raw_from_subclass == cur || cur == 0)) {
                rawmode = true;
                push_raw(tag);
                continue;
            }
            // Repeated groups of the types that have them.
            switch (t->id) {
                case TypeId::LWPolyline:
                    if (cur == 0 || cur == sub_own) {
                        auto& vs = static_cast<LwPolylineExtra*>(extra)->vertices;
                        if (code == 10) {
                            Vec3 p;
                            if (point(i, p)) vs.push_back(LwVertex{p.x, p.y, 0, 0, 0});
                            continue;
                        }
                        if ((code == 40 || code == 41 || code == 42) && !vs.empty()) {
                            double d;
                            if (number(tag, d)) (code == 40 ? vs.back().start_width : code == 41 ? vs.back().end_width : vs.back().bulge) = d;
                            continue;
                        }
                        if (code == 91) continue;  // vertex identifiers
                    }
                    break;
                case TypeId::Spline:
                case TypeId::Helix:
                    if (cur == 0 || cur == sub_spline) {
                        auto* sx = static_cast<SplineExtra*>(extra);
                        if (code == 40 || code == 41) {
                            double d;
                            if (number(tag, d)) (code == 40 ? sx->knots : sx->weights).push_back(d);
                            continue;
                        }
                        if (code == 10 || code == 11) {
                            Vec3 p;
                            if (point(i, p)) (code == 10 ? sx->control_points : sx->fit_points).push_back(p);
                            continue;
                        }
                    }
                    break;
                case TypeId::MText:
                    if (cur == 0 || cur == sub_own) {
                        if (code == 3 || code == 1) {
                            mtext += decoded(tag.value);
                            mtext_seen = true;
                            continue;
                        }
                        if (code == 75) columns = true;
                        if (columns && (code == 75 || code == 76 || code == 78 || code == 79 || code == 48 ||
                                        code == 49 || code == 50)) {
                            push_raw(tag);
                            continue;
                        }
                    }
                    break;
                case TypeId::MultiLeader:
                    // The context data block reuses the entity's group codes:
                    // it is kept raw as a whole (300 "CONTEXT_DATA{" ... 301 "}").
                    if (code == 300 && trim(tag.value).substr(0, 13) == "CONTEXT_DATA{") context = true;
                    if (context) {
                        push_raw(tag);
                        if (code == 301) context = false;
                        continue;
                    }
                    break;
                case TypeId::Leader:
                    if (code == 10) {
                        Vec3 p;
                        if (point(i, p)) static_cast<PointsExtra*>(extra)->vertices.push_back(p);
                        continue;
                    }
                    if (code == 76) continue;  // vertex count: the list has it
                    break;
                case TypeId::Dictionary:
                case TypeId::DictionaryWithDefault:
                    if (code == 3) {
                        dict_key = to_qstring(decoded(tag.value));
                        continue;
                    }
                    if (code == 350 || code == 360) {
                        auto* dx = static_cast<DictionaryExtra*>(extra);
                        dx->entries.emplace_back(dict_key, to_qstring(trim(tag.value)));
                        if (code == 360 || !dx->codes.empty()) {
                            dx->codes.resize(dx->entries.size(), 350);
                            dx->codes.back() = code;
                        }
                        dict_key.clear();
                        continue;
                    }
                    break;
                default: break;
            }
            int a = match(t, code, cur, mask);
            if (a < 0) {
                // A repeat of an attribute the entity already has: where it
                // stands the attribute would be read first, so the writer
                // must put the attribute before it (else a second x without
                // its y is read back as the point and refused, a whole second
                // point swaps with the first).
                push_raw(tag);
                if (t->first_for(code) >= 0) mark_repeat(t, code, cur, extra->tags);
                continue;
            }
            // An attribute after raw tags of its subclass keeps its place
            // among them (the order matters to CAD programs in tables,
            // multileaders ...).
            if (raw_here) extra->tags.push_back(RawTag{kAttributeAnchor, std::to_string(a)});
            switch (t->attrs[size_t(a)].kind) {
                case Kind::Point: {
                    Vec3 p;
                    if (point(i, p)) {
                        double xyz[3] = {p.x, p.y, p.z};
                        put(a, xyz, 24);
                    }
                    break;
                }
                case Kind::Double: {
                    double d;
                    if (number(tag, d)) put(a, &d, 8);
                    break;
                }
                case Kind::Int: {
                    long long v;
                    if (integer(tag, v)) {
                        if (v < INT32_MIN || v > INT32_MAX) {
                            if (!recover_)
                                structure("Integer value out of range for group code " + std::to_string(code) + at_line(tag.line));
                            fix(QStringLiteral("line %1: integer out of range dropped").arg(tag.line));
                            break;
                        }
                        int32_t x = int32_t(v);
                        put(a, &x, 4);
                    }
                    break;
                }
                case Kind::Int64: {
                    long long v;
                    if (integer(tag, v)) {
                        int64_t x = v;
                        put(a, &x, 8);
                    }
                    break;
                }
                case Kind::Text: {
                    uint32_t id = store(tag.value, false);
                    put(a, &id, 4);
                    break;
                }
                case Kind::Name:
                case Kind::Handle: {
                    const std::string_view raw =
                        t->attrs[size_t(a)].kind == Kind::Handle ? trim(tag.value) : tag.value;
                    // The same text as the attribute's last one (a layer, an
                    // owner) is the same name, found without hashing.
                    LastName& last = last_names_[size_t(a) % last_names_.size()];
                    if (!last.valid || last.raw != raw) last = LastName{raw, store(raw, true), true};
                    put(a, &last.id, 4);
                    break;
                }
            }
        }
        if (mtext_seen) {
            int a = t->find("text");
            uint32_t id = doc_->add_text(mtext);
            put(a, &id, 4);
        }
        if (t->id == TypeId::LWPolyline) {
            int a = t->find("count");
            int32_t n = int32_t(static_cast<LwPolylineExtra*>(extra)->vertices.size());
            put(a, &n, 4);
        }
        if (!t->attrs.empty()) LoaderP::build(e, mask, ptrs_.data());
        if (extra) LoaderP::set_extra(e, extra_owner.release());

        // Handle: kept when valid and unique, else a new one after loading.
        uint64_t h = has_handle ? parse_handle(handle_text) : 0;
        if (!doc_->try_bind(e, h)) {
            if (has_handle && recover_) {
                QString shown = to_qstring(decoded(trim(handle_text)));
                fix(h ? QStringLiteral("line %1: duplicate handle %2 of %3 replaced").arg(head.line).arg(shown).arg(to_qstring(head.value))
                      : QStringLiteral("line %1: invalid handle \"%2\" of %3 replaced").arg(head.line).arg(shown).arg(to_qstring(head.value)));
            }
            pending_.push_back(e);
        }
        return e;
    }

    // Consecutive entities are mostly of one type: the last answer is kept.
    std::string last_type_name_;
    const TypeInfo* last_type_ = nullptr;
    const TypeInfo* graphic_type(std::string_view name) {
        name = trim(name);
        if (last_type_ && name == last_type_name_) return last_type_;
        const TypeInfo* t = find_type(name);
        if (!t || t->category != Category::Graphic) t = &type_of(TypeId::Raw);
        last_type_name_.assign(name);
        last_type_ = t;
        return t;
    }

    // The same for objects.
    std::string last_object_name_;
    const TypeInfo* last_object_ = nullptr;
    const TypeInfo* object_type(std::string_view name) {
        name = trim(name);
        if (last_object_ && name == last_object_name_) return last_object_;
        const TypeInfo* t = find_type(name);
        if (!t || t->category != Category::Object) t = &type_of(TypeId::Raw);
        last_object_name_.assign(name);
        last_object_ = t;
        return t;
    }

    // --- sections ------------------------------------------------------------
    // Reads the next tag of a section; false at its end (ENDSEC consumed, or a
    // SECTION/EOF left for the caller in recovery, or the end of the stream).
    bool section_tag(TagView& t, const char* name) {
        if (!next(t)) {
            ended(name);
            return false;
        }
        if (t.code == 0) {
            std::string_view v = t.value;
            if (v == "ENDSEC") return false;
            if (v == "SECTION" || v == "EOF") {
                if (!recover_) structure(std::string("Missing ENDSEC of section ") + name + at_line(t.line));
                fix(QStringLiteral("line %1: section %2 without ENDSEC closed").arg(t.line).arg(QLatin1String(name)));
                unread(t);
                return false;
            }
        }
        return true;
    }

    void stray(const TagView& t, const char* where) {
        if (!recover_)
            structure("Unexpected tag (" + std::to_string(t.code) + ", \"" + std::string(t.value.substr(0, 40)) +
                      "\") in " + where + at_line(t.line));
        fix(QStringLiteral("line %1: stray tag in %2 skipped").arg(t.line).arg(QLatin1String(where)));
    }

    void load_header() {
        TagView t;
        while (section_tag(t, "HEADER")) {
            if (t.code != 9) {
                if (t.code == 0) read_group(t);
                // Tags outside a variable carry nothing the document keeps.
                if (recover_) fix(QStringLiteral("line %1: stray tag in HEADER skipped").arg(t.line));
                continue;
            }
            std::string name(trim(t.value));
            // The variable's tags, up to the next variable or the section's end.
            group_.clear();
            for (TagView v; next(v);) {
                if (v.code == 9 || v.code == 0) {
                    unread(v);
                    break;
                }
                group_.push_back(v);
            }
            if (group_.empty()) continue;
            if (recover_) order_axes(0, nullptr);
            const TagView& first = group_[0];
            Value value;
            bool ok = true, planar = false;
            if (first.code >= 10 && first.code <= 18) {
                size_t i = 0;
                Vec3 p;
                ok = point(i, p);
                value = p;
                planar = group_[i].code != first.code + 20;
            } else {
                switch (code_type(first.code)) {
                    case CodeType::Double: {
                        double d;
                        ok = number(first, d);
                        value = d;
                        break;
                    }
                    case CodeType::Int: {
                        long long n;
                        ok = integer(first, n);
                        value = n;
                        break;
                    }
                    default: value = to_qstring(decoded(first.code == 5 ? trim(first.value) : first.value)); break;
                }
            }
            if (ok) doc_->header_.load(std::move(name), first.code, std::move(value), planar);
        }
    }

    void load_raw_section(std::string name) {
        Document::RawSection s;
        s.name = std::move(name);
        TagView t;
        while (section_tag(t, "a section")) keep_raw(s.tags, t.code, t.value);
        doc_->raw_sections_.push_back(std::move(s));
    }

    void load_tables() {
        Table* cur = nullptr;
        std::string cur_name;
        TagView t;
        while (section_tag(t, "TABLES")) {
            if (t.code != 0) {
                stray(t, "TABLES");
                continue;
            }
            read_group(t);
            std::string_view type = trim(t.value);
            if (type == "TABLE") {
                std::string_view tname;
                for (size_t i = 1; i < group_.size(); ++i)
                    if (group_[i].code == 2) {
                        tname = trim(group_[i].value);
                        break;
                    }
                cur_name.assign(tname);
                cur = doc_->table(tname);
                Entity* head = build(&type_of(TypeId::TableHead));
                if (cur && !cur->head()) cur->set_head(head);
                if (!cur && recover_) fix(QStringLiteral("line %1: unknown table %2 skipped").arg(t.line).arg(to_qstring(tname)));
                if (!cur) cur_name.clear();
                continue;
            }
            if (type == "ENDTAB") {
                cur = nullptr;
                continue;
            }
            if (!cur) {
                if (cur_name.empty() && !recover_ && doc_->table(type) == nullptr) continue;  // entries of an unknown table
                if (!recover_) structure("Table entry " + std::string(type) + " outside a table" + at_line(t.line));
                fix(QStringLiteral("line %1: table entry %2 outside a table skipped").arg(t.line).arg(to_qstring(type)));
                continue;
            }
            if (type != cur->name()) {
                if (!recover_)
                    structure("Invalid entry " + std::string(type) + " in table " + cur->name() + at_line(t.line));
                fix(QStringLiteral("line %1: %2 in table %3 skipped").arg(t.line).arg(to_qstring(type)).arg(QString::fromStdString(cur->name())));
                continue;
            }
            const TypeInfo* ti = find_type(type);
            cur->append(build(ti));
        }
    }

    // Sub-entities of the last POLYLINE or INSERT.
    Entity* open_parent_ = nullptr;
    void close_parent() {
        if (!open_parent_) return;
        auto* ce = dynamic_cast<ChildrenExtra*>(open_parent_->extra());
        if (ce && !ce->seqend) {
            // A POLYLINE or an INSERT with attributes ends with a SEQEND.
            Entity* s = doc_->create(type_of(TypeId::Seqend), true);
            s->dxf().set("layer", open_parent_->dxf().get_str("layer", QStringLiteral("0")));
            LoaderP::set_parent(s, open_parent_);
            ce->seqend = s;
            pending_.push_back(s);
        }
        open_parent_ = nullptr;
    }
    ChildrenExtra* children(Entity* parent) {
        if (auto* ce = dynamic_cast<ChildrenExtra*>(parent->extra())) return ce;
        auto* ce = new ChildrenExtra;
        if (parent->extra()) ce->tags = std::move(parent->extra()->tags);
        LoaderP::set_extra(parent, ce);
        return ce;
    }

    // An entity group of BLOCKS or ENTITIES; appended to `out` unless it is a
    // sub-entity.
    void take_entity(std::vector<Entity*>& out) {
        const TagView head = group_[0];
        const TypeInfo* t = graphic_type(head.value);
        TypeId id = t->id;
        if (id == TypeId::Vertex || id == TypeId::Attrib || id == TypeId::Seqend) {
            bool fits = open_parent_ && ((id == TypeId::Vertex && open_parent_->type() == TypeId::Polyline) ||
                                         (id == TypeId::Attrib && open_parent_->type() == TypeId::Insert) ||
                                         id == TypeId::Seqend);
            if (!fits) {
                if (!recover_) structure(std::string(t->name) + " without its POLYLINE or INSERT" + at_line(head.line));
                fix(QStringLiteral("line %1: %2 without its POLYLINE or INSERT removed").arg(head.line).arg(QString::fromStdString(t->name)));
                return;
            }
            Entity* e = build(t);
            LoaderP::set_parent(e, open_parent_);
            auto* ce = children(open_parent_);
            if (id == TypeId::Seqend) {
                ce->seqend = e;
                open_parent_ = nullptr;
            } else {
                ce->children.push_back(e);
            }
            return;
        }
        close_parent();
        Entity* e = build(t);
        out.push_back(e);
        if (id == TypeId::Polyline) {
            children(e);
            open_parent_ = e;
        } else if (id == TypeId::Insert) {
            // Attributes follow when group 66 says so; an ATTRIB right after
            // an INSERT is taken as its attribute in any case.
            open_parent_ = e;
        }
    }

    void load_entities(Where where) {
        LoadedBlock* blk = nullptr;
        const char* name = where == Where::Blocks ? "BLOCKS" : "ENTITIES";
        TagView t;
        while (section_tag(t, name)) {
            if (t.code != 0) {
                stray(t, name);
                continue;
            }
            read_group(t);
            std::string_view type = trim(t.value);
            if (type == "BLOCK" || type == "ENDBLK") {
                if (where == Where::Entities) {
                    if (!recover_) structure(std::string(type) + " in the ENTITIES section" + at_line(t.line));
                    fix(QStringLiteral("line %1: %2 in ENTITIES skipped").arg(t.line).arg(to_qstring(type)));
                    continue;
                }
                close_parent();
                if (type == "BLOCK") {
                    if (blk) {
                        if (!recover_) structure("BLOCK inside a block definition" + at_line(t.line));
                        fix(QStringLiteral("line %1: block definition without ENDBLK closed").arg(t.line));
                    }
                    blocks_.emplace_back();
                    blk = &blocks_.back();
                    blk->block = build(&type_of(TypeId::Block));
                } else {
                    if (!blk) {
                        if (!recover_) structure("ENDBLK without BLOCK" + at_line(t.line));
                        fix(QStringLiteral("line %1: ENDBLK without BLOCK skipped").arg(t.line));
                        continue;
                    }
                    blk->endblk = build(&type_of(TypeId::EndBlk));
                    blk = nullptr;
                }
                continue;
            }
            if (where == Where::Blocks && !blk) {
                if (!recover_) structure("Entity " + std::string(type) + " outside a block definition" + at_line(t.line));
                fix(QStringLiteral("line %1: %2 outside a block definition moved to the ENTITIES section").arg(t.line).arg(to_qstring(type)));
                take_entity(entities_section_);
                continue;
            }
            take_entity(where == Where::Blocks ? blk->entities : entities_section_);
        }
        close_parent();
        if (blk) {
            if (!recover_) structure("Block definition without ENDBLK at the end of the BLOCKS section.");
            fix(QStringLiteral("block definition without ENDBLK closed"));
        }
    }

    void load_objects() {
        TagView t;
        while (section_tag(t, "OBJECTS")) {
            if (t.code != 0) {
                stray(t, "OBJECTS");
                continue;
            }
            read_group(t);
            doc_->objects_.push_back(build(object_type(t.value)));
        }
    }

    void load_section(std::string_view name) {
        if (name == "HEADER") load_header();
        else if (name == "TABLES") load_tables();
        else if (name == "BLOCKS") load_entities(Where::Blocks);
        else if (name == "ENTITIES") load_entities(Where::Entities);
        else if (name == "OBJECTS") load_objects();
        else load_raw_section(decoded(name));
    }

    void load_structure() {
        TagView t;
        if (!next(t)) {
            if (recover_) throw EndOfFile();
            throw TagStreamEnd();
        }
        size_t sections = 0;
        bool orphan_run = false;
        // Tags in front of the first SECTION are ignored, as CAD programs do.
        while (!recover_ && !(t.code == 0 && (t.value == "SECTION" || t.value == "EOF")) && t.code <= 999) {
            if (!next(t)) throw TagStreamEnd();
        }
        for (;;) {
            if (t.code == 0 && t.value == "EOF") break;
            if (t.code == 0 && t.value == "SECTION") {
                orphan_run = false;
                TagView nm;
                if (!next(nm)) {
                    ended("a SECTION");
                    break;
                }
                std::string name;
                if (nm.code == 2) {
                    name.assign(trim(nm.value));
                } else {
                    if (!recover_) structure("Missing section name" + at_line(t.line));
                    fix(QStringLiteral("line %1: section without a name read as ENTITIES").arg(t.line));
                    unread(nm);
                    name = "ENTITIES";
                }
                load_section(name);
                ++sections;
            } else if (recover_) {
                // Tags outside any section: entities join the ENTITIES
                // section, anything else is dropped.
                if (t.code == 0) {
                    read_group(t);
                    std::string_view type = trim(t.value);
                    if (type != "ENDSEC" && graphic_type(type)->id != TypeId::Raw && type != "BLOCK" && type != "ENDBLK") {
                        fix(QStringLiteral("line %1: %2 outside a section moved to ENTITIES").arg(t.line).arg(to_qstring(type)));
                        take_entity(entities_section_);
                    } else if (!orphan_run) {
                        fix(QStringLiteral("line %1: tags outside a section skipped").arg(t.line));
                        orphan_run = true;
                    }
                } else if (!orphan_run) {
                    fix(QStringLiteral("line %1: tags outside a section skipped").arg(t.line));
                    orphan_run = true;
                }
            } else {
                structure("Expected a SECTION, got (" + std::to_string(t.code) + ", \"" +
                          std::string(t.value.substr(0, 40)) + "\")" + at_line(t.line));
            }
            if (!next(t)) {
                if (!recover_) throw TagStreamEnd();
                fix(QStringLiteral("the file ends without EOF"));
                break;
            }
        }
        close_parent();
        if (recover_ && sections == 0 && entities_section_.empty())
            throw NoDrawing("No DXF drawing found: the data has neither sections nor entities.");
        if (recover_ && reader_.skipped()) {
            size_t n = reader_.skipped();
            for (size_t k = 0; k < n && k < 10000; ++k) fix(QStringLiteral("line with an invalid group code skipped"));
            if (n > 10000) fix(QStringLiteral("%1 more lines with invalid group codes skipped").arg(n - 10000));
        }
    }

    // --- completing the document model ---------------------------------------
    Entity* new_structural(TypeId id, const QString& layer = QStringLiteral("0")) {
        Entity* e = doc_->create(type_of(id), true);
        if (e->schema().find("layer") >= 0) e->dxf().set("layer", layer);
        return e;
    }

    void link_blocks() {
        Table& records = doc_->block_records();
        std::unordered_set<Entity*> taken;
        std::vector<std::pair<Entity*, BlockLayout*>> by_record;
        const bool r12 = records.empty();
        // R12 names its layout blocks $MODEL_SPACE and $PAPER_SPACE: the
        // first of each becomes *Model_Space or *Paper_Space unless the file
        // has those too.
        if (r12) {
            bool star_model = false, star_paper = false;
            for (auto& lb : blocks_) {
                QString u = lb.block->dxf().get_str("name").toUpper();
                star_model = star_model || u == QLatin1String("*MODEL_SPACE");
                star_paper = star_paper || u == QLatin1String("*PAPER_SPACE");
            }
            for (auto& lb : blocks_) {
                QString u = lb.block->dxf().get_str("name").toUpper();
                if (u == QLatin1String("$MODEL_SPACE") && !star_model) {
                    lb.block->dxf().set("name", QStringLiteral("*Model_Space"));
                    star_model = true;
                } else if (u == QLatin1String("$PAPER_SPACE") && !star_paper) {
                    lb.block->dxf().set("name", QStringLiteral("*Paper_Space"));
                    star_paper = true;
                }
            }
        }
        for (auto& lb : blocks_) {
            QString name = lb.block->dxf().get_str("name");
            Entity* rec = nullptr;
            QString owner = lb.block->dxf().get_str("owner");
            if (!owner.isEmpty()) {
                Entity* o = doc_->entitydb().get(owner);
                if (o && o->type() == TypeId::BlockRecord && !taken.count(o) &&
                    o->dxf().get_str("name").compare(name, Qt::CaseInsensitive) == 0)
                    rec = o;
            }
            if (!rec) {
                Entity* o = records.get(name);
                if (o && !taken.count(o)) rec = o;
            }
            if (!rec) {
                rec = doc_->create(type_of(TypeId::BlockRecord), true);
                rec->dxf().set("name", name);
                uint64_t h = parse_handle(owner);
                if (!doc_->try_bind(rec, h)) pending_.push_back(rec);
                records.append(rec);
                if (!r12 && recover_) fix(QStringLiteral("block record of block \"%1\" created").arg(name));
            }
            taken.insert(rec);
            if (!lb.endblk) {
                lb.endblk = new_structural(TypeId::EndBlk);
                pending_.push_back(lb.endblk);
            }
            doc_->block_store_.push_back(std::make_unique<BlockLayout>(doc_, lb.block, lb.endblk, rec));
            BlockLayout* b = doc_->block_store_.back().get();
            for (Entity* e : lb.entities) b->append_loaded(e);
            by_record.emplace_back(rec, b);
        }
        // Records without a block definition get an empty one.
        for (Entity* rec : records.entries()) {
            if (taken.count(rec)) continue;
            Entity* block = new_structural(TypeId::Block);
            block->dxf().set("name", rec->dxf().get_str("name"));
            pending_.push_back(block);
            Entity* endblk = new_structural(TypeId::EndBlk);
            pending_.push_back(endblk);
            doc_->block_store_.push_back(std::make_unique<BlockLayout>(doc_, block, endblk, rec));
            by_record.emplace_back(rec, doc_->block_store_.back().get());
            if (recover_) fix(QStringLiteral("empty block definition created for block record \"%1\"").arg(rec->dxf().get_str("name")));
        }
        // The block order is the order of the block records.
        std::unordered_map<Entity*, BlockLayout*> map(by_record.begin(), by_record.end());
        for (Entity* rec : records.entries()) doc_->blocks_.append(map.at(rec));
    }

    BlockLayout* ensure_block(const QString& name) {
        if (BlockLayout* b = doc_->blocks_.get(name)) return b;
        Entity* rec = doc_->create(type_of(TypeId::BlockRecord), true);
        rec->dxf().set("name", name);
        pending_.push_back(rec);
        doc_->block_records().append(rec);
        Entity* block = new_structural(TypeId::Block);
        block->dxf().set("name", name);
        block->dxf().set("flags", 0LL);
        pending_.push_back(block);
        Entity* endblk = new_structural(TypeId::EndBlk);
        pending_.push_back(endblk);
        doc_->block_store_.push_back(std::make_unique<BlockLayout>(doc_, block, endblk, rec));
        BlockLayout* b = doc_->block_store_.back().get();
        doc_->blocks_.append(b);
        return b;
    }

    Layout* make_layout(BlockLayout* b, Entity* obj, const QString& name) {
        doc_->layout_store_.push_back(std::make_unique<Layout>(doc_, b, obj, name));
        Layout* l = doc_->layout_store_.back().get();
        b->set_layout(l);
        return l;
    }

    void link_layouts() {
        BlockLayout* msp = ensure_block(QStringLiteral("*Model_Space"));
        BlockLayout* psp = ensure_block(QStringLiteral("*Paper_Space"));
        std::vector<Layout*> order;
        // The layouts of the ACAD_LAYOUT dictionary, in its order.
        Entity* root = nullptr;
        for (Entity* o : doc_->objects_)
            if (o->type() == TypeId::Dictionary) {
                root = o;
                break;
            }
        Entity* dict = nullptr;
        if (root) dict = doc_->entitydb().get(root->as<DictionaryObject>()->get(QStringLiteral("ACAD_LAYOUT")));
        if (dict && dict->as<DictionaryObject>()) {
            std::unordered_map<uint64_t, BlockLayout*> by_layout;
            for (BlockLayout* c : doc_->blocks_)
                if (c->block_record())
                    by_layout.try_emplace(parse_handle(c->block_record()->dxf().get_str("layout")), c);
            for (const auto& [key, handle] : dict->as<DictionaryObject>()->entries()) {
                Entity* obj = doc_->entitydb().get(handle);
                if (!obj || obj->type() != TypeId::LayoutObject) {
                    if (recover_) fix(QStringLiteral("layout \"%1\" without its LAYOUT object dropped").arg(key));
                    continue;
                }
                BlockLayout* b = nullptr;
                Entity* rec = doc_->entitydb().get(obj->dxf().get_str("block_record_handle"));
                if (rec && rec->type() == TypeId::BlockRecord) b = rec->as<BlockRecordEntry>()->block_layout();
                if (!b) {
                    // The record that names this layout as its own.
                    auto it = by_layout.find(obj->handle_value());
                    if (it != by_layout.end()) b = it->second;
                    if (b && recover_) fix(QStringLiteral("block link of layout \"%1\" repaired").arg(key));
                }
                if (!b || b->layout()) {
                    if (recover_) fix(QStringLiteral("layout \"%1\" without a block of its own dropped").arg(key));
                    continue;
                }
                QString name = obj->dxf().get_str("name");
                if (name.isEmpty()) name = key;
                order.push_back(make_layout(b, obj, name));
            }
        }
        if (!msp->layout()) order.insert(order.begin(), make_layout(msp, nullptr, QStringLiteral("Model")));
        bool paper = std::any_of(order.begin(), order.end(), [](Layout* l) { return !l->is_modelspace(); });
        if (!paper && !psp->layout()) order.push_back(make_layout(psp, nullptr, QStringLiteral("Layout1")));
        doc_->layout_order_ = order;
        doc_->modelspace_ = msp->layout();
        // Entities of the ENTITIES section: model space, or the active paper
        // space for those flagged as paper space.
        BlockLayout* active_paper = psp;
        // The flag's place in the record, looked up once per schema.
        std::vector<std::pair<const TypeInfo*, int>> flag_of(256, {nullptr, -1});
        for (Entity* e : entities_section_) {
            bool ps = false;
            const size_t id = size_t(e->schema().id);
            if (id >= flag_of.size()) flag_of.resize(id + 1, {nullptr, -1});
            auto& [schema, flag] = flag_of[id];
            if (schema != &e->schema()) {
                schema = &e->schema();
                flag = schema->find("paperspace");
            }
            if (flag >= 0) {
                ps = LoaderP::present(e, flag) && e->dxf().get_int("paperspace", 0) == 1;
            } else {
                for (const auto& t : e->raw_tags())
                    if (t.code == 67) ps = trim(t.value) == "1";
            }
            (ps ? active_paper : msp)->append_loaded(e);
        }
    }

    // --- framed and multi-column MTEXT -------------------------------------------
    // Before R2018 a CAD program writes the text frame of an MTEXT as
    // LWPOLYLINEs and every column after the first as an MTEXT of its own,
    // each named by handle in the MTEXT's ACAD XDATA. They become parts of
    // that MTEXT (sub-entities out of the layout, as an INSERT's attributes
    // are), so the layout holds one MTEXT per text as CAD programs show it
    // and no reader takes a frame for an outline. Columns are linked for an
    // MTEXT without an embedded object: R2018 keeps them inside the MTEXT's
    // embedded object (only R2018 files have one), while an older drawing
    // saved as R2018 keeps its linked columns. Frames are linked in every
    // release. Saving writes the parts back after their MTEXT.
    static std::vector<uint64_t> listed_handles(const std::vector<RawTag>& tags, const MTextPartList& l) {
        std::vector<uint64_t> out;
        if (!l.found()) return out;
        for (size_t k = l.begin + 1; k < l.end; ++k)
            if (tags[k].code == 1005)
                if (uint64_t h = parse_handle(trim(tags[k].value))) out.push_back(h);
        return out;
    }

    void attach_mtext_parts() {
        for (BlockLayout* b : doc_->blocks_) {
            const std::vector<Entity*> loaded = b->entity_slots();
            for (Entity* e : loaded) {
                if (!e || e->type() != TypeId::MText || !e->extra() || e->parent()) continue;
                const std::vector<RawTag>& tags = e->extra()->tags;
                const MTextPartLists lists = mtext_part_lists(tags);
                if (!lists.frames.found() && !lists.columns.found()) continue;
                std::vector<uint64_t> frames = listed_handles(tags, lists.frames);
                std::vector<uint64_t> columns;
                const bool embedded = std::any_of(tags.begin(), tags.begin() + long(lists.group),
                                                  [](const RawTag& t) { return t.code == 101; });
                if (!embedded && lists.info.found()) columns = listed_handles(tags, lists.columns);
                for (const std::vector<uint64_t>* l : {&frames, &columns})
                    for (uint64_t h : *l) named_max_ = std::max(named_max_, h);
                // `tags` ends here: attaching replaces the side record.
                for (uint64_t h : frames) attach_part(e, h, TypeId::LWPolyline, b);
                for (uint64_t h : columns) attach_part(e, h, TypeId::MText, b);
            }
        }
    }

    void attach_part(Entity* main, uint64_t handle, TypeId type, BlockLayout* b) {
        Entity* part = doc_->entitydb().get(handle);
        // Only an entity of the expected type beside the MTEXT in its own
        // space, and no MTEXT that has parts of its own.
        if (!part || part == main || part->type() != type || part->space() != b || !part->is_alive()) return;
        if (auto* ce = dynamic_cast<ChildrenExtra*>(part->extra()); ce && !ce->children.empty()) return;
        b->detach_loaded(part);
        LoaderP::set_parent(part, main);
        children(main)->children.push_back(part);
    }

    void ensure_table_entries() {
        // A table the file leaves out gets its head, so that saving gives
        // its entries their owner.
        for (auto& t : doc_->tables_) {
            if (t->head()) continue;
            Entity* head = doc_->create(type_of(TypeId::TableHead), true);
            head->dxf().set("name", QString::fromStdString(t->name()));
            pending_.push_back(head);
            t->set_head(head);
        }
        auto need = [&](Table& t, const char* name, const AttrList& attrs) {
            if (t.get(QString::fromLatin1(name))) return;
            Entity* e = doc_->create(*find_type(t.name()), true);
            e->dxf().set("name", QString::fromLatin1(name));
            for (const auto& [k, v] : attrs) e->dxf().set(k, v);
            pending_.push_back(e);
            t.append(e);
            if (recover_) fix(QStringLiteral("required %1 entry \"%2\" created").arg(QString::fromStdString(t.name())).arg(QLatin1String(name)));
        };
        need(doc_->layers(), "0", {{"color", 7LL}, {"linetype", QStringLiteral("Continuous")}});
        need(doc_->linetypes(), "ByBlock", {});
        need(doc_->linetypes(), "ByLayer", {});
        need(doc_->linetypes(), "Continuous", {});
        need(doc_->styles(), "Standard", {{"font", QStringLiteral("txt")}});
        need(doc_->dimstyles(), "Standard", {});
        need(doc_->appids(), "ACAD", {});
    }

    // The largest handle an MTEXT names as its frame or column. New handles
    // come after it: a damaged file's name of an entity it lacks would
    // otherwise come alive on saving, and the entity given that handle (a
    // duplicate's, say) become a frame or a column when the file is read
    // again, leaving its layout.
    uint64_t named_max_ = 0;

    void assign_handles() {
        if (auto seed = parse_handle(to_string(doc_->header_.get("$HANDSEED"))); seed > doc_->handseed())
            doc_->set_handseed(seed);
        if (named_max_ >= doc_->handseed() && named_max_ < (uint64_t(1) << 60)) doc_->set_handseed(named_max_ + 1);
        for (Entity* e : pending_) doc_->bind(e);
        pending_.clear();
    }

    // --- audit (recovery only) ---------------------------------------------------
    void audit() {
        // Layers that entities name must exist.
        for (BlockLayout* b : doc_->blocks_)
            for (Entity* e : b->entity_slots()) {
                if (!e || e->schema().find("layer") < 0) continue;
                QString layer = e->dxf().get_str("layer", QStringLiteral("0"));
                if (doc_->layers().get(layer)) continue;
                doc_->layers().add(layer);
                fix(QStringLiteral("layer \"%1\" used by entities created").arg(layer));
            }
        // References to blocks that do not exist. A dimension whose geometry
        // block is missing keeps its definition points, which state what it
        // measures, as a dimension written without a block does in a strict
        // reading; the name of a block that is not there is dropped.
        for (BlockLayout* b : doc_->blocks_) {
            for (Entity* e : b->snapshot()) {
                if (e->type() == TypeId::Insert) {
                    QString name = e->dxf().get_str("name");
                    if (!doc_->blocks_.get(name)) {
                        b->delete_entity(e);
                        fix(QStringLiteral("INSERT %1 of the undefined block \"%2\" removed").arg(e->handle(), name));
                    }
                } else if (e->as<Dimension>()) {
                    QString g = e->dxf().get_str("geometry");
                    if (!g.isEmpty() && !doc_->blocks_.get(g)) {
                        e->dxf().discard("geometry");
                        fix(QStringLiteral(
                                "%1 %2: its geometry block \"%3\" is missing, read from its definition points")
                                .arg(to_qstring(e->dxftype()), e->handle(), g));
                    }
                }
            }
        }
    }

    std::unique_ptr<Document> run() {
        load_structure();
        link_blocks();
        link_layouts();
        attach_mtext_parts();
        ensure_table_entries();
        assign_handles();
        if (recover_) audit();
        return std::move(owned_);
    }
};

namespace {

std::unique_ptr<Document> strict_bytes(std::string_view data, const QString& filename, const std::string& forced_codec) {
    std::string ascii;
    if (is_binary_dxf(data)) {
        ascii = binary_to_ascii(data, false);
        data = ascii;
    }
    std::string codec = forced_codec;
    if (codec.empty()) {
        HeaderInfo info = scan_header(data);
        codec = encoding_for(info.acadver, info.codepage);
    }
    Loader l(data, false, codec, nullptr);
    auto doc = l.run();
    doc->set_filename(filename);
    return doc;
}

QByteArray read_file(const QString& path) {
    try {
        return base::read_bytes(path);
    } catch (const base::IOError& e) {
        throw FileError(e.what());
    }
}

}  // namespace

std::unique_ptr<Document> readfile(const QString& path) {
    QByteArray bytes = read_file(path);
    std::string_view data(bytes.constData(), size_t(bytes.size()));
    // A UTF-8 byte-order mark before the first group: the text is UTF-8.
    const bool bom = data.substr(0, 3) == std::string_view("\xEF\xBB\xBF", 3);
    if (bom) data.remove_prefix(3);
    if (!looks_like_dxf(data)) throw NotDxfFile("File '" + path.toStdString() + "' is not a DXF file.");
    return strict_bytes(data, path, bom ? std::string("utf-8") : std::string());
}

std::unique_ptr<Document> read_bytes(std::string_view bytes, const QString& filename) {
    return strict_bytes(bytes, filename, {});
}

std::unique_ptr<Document> read(const QString& text, const QString& filename) {
    std::string utf8 = to_utf8(text);
    return strict_bytes(utf8, filename, "utf-8");
}

namespace recover {

Result read(std::string_view data, const QString& filename) {
    Result r;
    std::string ascii;
    if (is_binary_dxf(data)) {
        ascii = binary_to_ascii(data, true);
        data = ascii;
    }
    HeaderInfo info = search_header(data);
    std::string codec = encoding_for(info.acadver, info.codepage);
    Loader l(data, true, codec, &r.auditor.fixes, &r.auditor.damaged);
    r.doc = l.run();
    r.doc->set_filename(filename);
    return r;
}

Result read(const QString& text, const QString& filename) {
    // The text is decoded already: its UTF-8 is read as UTF-8 whatever code
    // page the header names.
    Result r;
    std::string utf8 = to_utf8(text);
    Loader l(utf8, true, "utf-8", &r.auditor.fixes, &r.auditor.damaged);
    r.doc = l.run();
    r.doc->set_filename(filename);
    return r;
}

Result readfile(const QString& path) {
    QByteArray bytes = read_file(path);
    return read(std::string_view(bytes.constData(), size_t(bytes.size())), path);
}

}  // namespace recover

}  // namespace dxf::entities
