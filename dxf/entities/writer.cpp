// The one writer: documents as ASCII DXF of their release or another one,
// new ones (made by Document::new_document and filled through the layouts)
// and read ones alike. A read drawing comes back with everything the reader
// kept: each attribute in its subclass, the raw tags under the subclass
// marker they had and in their place among the attributes, XDATA,
// application data, the sections the library does not use.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "base/encoding.hpp"
#include "base/files.hpp"
#include "base/py/pynum.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/entity_private.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tags/textcodec.hpp"

namespace dxf::entities {

using namespace dxf::tags;
using namespace dxf::geom;

using WriterP = Entity::Private;

namespace {

struct Release {
    const char* name;
    const char* acadver;
};
constexpr Release kReleases[] = {{"R2000", "AC1015"}, {"R2004", "AC1018"}, {"R2007", "AC1021"},
                                 {"R2010", "AC1024"}, {"R2013", "AC1027"}, {"R2018", "AC1032"}};

// True when a raw 67 tag puts its entity in paper space as the reader takes
// it: the value 1, blanks around it ignored.
bool paper_flag(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '\r')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.remove_suffix(1);
    return v == "1";
}

std::string acadver_of(std::string_view version) {
    for (const auto& r : kReleases)
        if (version == r.name || version == r.acadver) return r.acadver;
    throw ValueError("cannot make a DXF document of release \"" + std::string(version) +
                     "\": R2000 to R2018 (AC1015 to AC1032) are supported");
}

// Standard line types: name, description, pattern (dash > 0, gap < 0, dot 0).
struct StdLinetype {
    const char* name;
    const char* description;
    std::initializer_list<double> pattern;
};
const StdLinetype kLinetypes[] = {
    {"BORDER", "Border __ __ . __ __ . __ __ . __ __ . __ __ .", {0.5, -0.25, 0.5, -0.25, 0.0, -0.25}},
    {"CENTER", "Center ____ _ ____ _ ____ _ ____ _ ____ _ ____", {1.25, -0.25, 0.25, -0.25}},
    {"DASHDOT", "Dash dot __ . __ . __ . __ . __ . __ . __ . __", {0.5, -0.25, 0.0, -0.25}},
    {"DASHED", "Dashed __ __ __ __ __ __ __ __ __ __ __ __ __ _", {0.5, -0.25}},
    {"DIVIDE", "Divide ____ . . ____ . . ____ . . ____ . . ____", {0.5, -0.25, 0.0, -0.25, 0.0, -0.25}},
    {"DOT", "Dot . . . . . . . . . . . . . . . . . . . . . . . .", {0.0, -0.25}},
    {"HIDDEN", "Hidden __ __ __ __ __ __ __ __ __ __ __ __ __ __", {0.25, -0.125}},
    {"PHANTOM", "Phantom ______  __  __  ______  __  __  ______", {1.25, -0.25, 0.25, -0.25, 0.25, -0.25}},
};

RawTag raw(int code, std::string v) { return RawTag{code, std::move(v)}; }
RawTag rawd(int code, double d) { return RawTag{code, base::py::repr(d)}; }

}  // namespace

// ---------------------------------------------------------------------------
// A new document

std::unique_ptr<Document> Document::new_document(std::string_view version) {
    std::string acadver = acadver_of(version);
    auto doc = std::make_unique<Document>();
    Document& d = *doc;
    Header& h = d.header_;
    h.set("$ACADVER", QString::fromStdString(acadver));
    h.set("$ACADMAINTVER", 6LL);
    h.set("$DWGCODEPAGE", QStringLiteral("ANSI_1252"));
    h.set("$INSBASE", Vec3{});
    h.set("$EXTMIN", Vec3{1e20, 1e20, 1e20});
    h.set("$EXTMAX", Vec3{-1e20, -1e20, -1e20});
    h.set("$LIMMIN", Vec3{});
    h.set("$LIMMAX", Vec3{420, 297, 0});
    h.set("$LTSCALE", 1.0);
    h.set("$TEXTSTYLE", QStringLiteral("Standard"));
    h.set("$CLAYER", QStringLiteral("0"));
    h.set("$DIMSTYLE", QStringLiteral("Standard"));
    h.set("$MEASUREMENT", 1LL);
    h.set("$INSUNITS", 6LL);
    d.encoding_ = acadver >= "AC1021" ? "utf-8" : "cp1252";

    // Table heads first, then entries (handles in a stable order).
    for (auto& t : d.tables_) {
        Entity* head = d.create(type_of(TypeId::TableHead), false);
        head->dxf().set("name", QString::fromStdString(t->name()));
        d.bind(head);
        head->dxf().set("owner", QStringLiteral("0"));
        t->set_head(head);
    }
    d.vports().add(QStringLiteral("*Active"));
    d.linetypes().add(QStringLiteral("ByBlock"));
    d.linetypes().add(QStringLiteral("ByLayer"));
    Entity* cont = d.linetypes().add(QStringLiteral("Continuous"), {{"description", QStringLiteral("Solid line")}});
    cont->raw_tags_for_update() = {raw(72, "65"), raw(73, "0"), rawd(40, 0.0)};
    for (const auto& lt : kLinetypes) {
        Entity* e = d.linetypes().add(QString::fromLatin1(lt.name), {{"description", QString::fromLatin1(lt.description)}});
        double total = 0;
        for (double v : lt.pattern) total += std::fabs(v);
        std::vector<RawTag> tags = {raw(72, "65"), raw(73, std::to_string(lt.pattern.size())), rawd(40, total)};
        for (double v : lt.pattern) {
            tags.push_back(rawd(49, v));
            tags.push_back(raw(74, "0"));
        }
        e->raw_tags_for_update() = std::move(tags);
    }
    d.layers().add(QStringLiteral("0"), {{"color", 7LL}, {"linetype", QStringLiteral("Continuous")}});
    d.styles().add(QStringLiteral("Standard"), {{"font", QStringLiteral("txt")}});
    d.appids().add(QStringLiteral("ACAD"));
    d.dimstyles().add(QStringLiteral("Standard"));

    d.blocks_.new_block(QStringLiteral("*Model_Space"));
    d.blocks_.new_block(QStringLiteral("*Paper_Space"));

    // OBJECTS: root dictionary, groups, layouts.
    auto object = [&](TypeId id) {
        Entity* e = d.create(type_of(id), false);
        d.bind(e);
        d.objects_.push_back(e);
        return e;
    };
    Entity* root = object(TypeId::Dictionary);
    root->dxf().set("owner", QStringLiteral("0"));
    Entity* groups = object(TypeId::Dictionary);
    Entity* layouts = object(TypeId::Dictionary);
    auto* re = new DictionaryExtra;
    re->entries = {{QStringLiteral("ACAD_GROUP"), groups->handle()}, {QStringLiteral("ACAD_LAYOUT"), layouts->handle()}};
    WriterP::set_extra(root, re);
    WriterP::set_extra(groups, new DictionaryExtra);
    groups->dxf().set("owner", root->handle());
    layouts->dxf().set("owner", root->handle());
    auto* le = new DictionaryExtra;
    int tab = 0;
    for (const char* bname : {"*Model_Space", "*Paper_Space"}) {
        BlockLayout* b = d.blocks_.get(QString::fromLatin1(bname));
        QString lname = tab == 0 ? QStringLiteral("Model") : QStringLiteral("Layout1");
        Entity* lo = object(TypeId::LayoutObject);
        lo->dxf().set("owner", layouts->handle());
        lo->dxf().set("name", lname);
        lo->dxf().set("layout_flags", 1LL);
        lo->dxf().set("taborder", (long long)tab);
        lo->dxf().set("limmin", Vec3{});
        lo->dxf().set("limmax", Vec3{420, 297, 0});
        lo->dxf().set("insert_base", Vec3{});
        lo->dxf().set("extmin", Vec3{1e20, 1e20, 1e20});
        lo->dxf().set("extmax", Vec3{-1e20, -1e20, -1e20});
        lo->dxf().set("elevation", 0.0);
        lo->dxf().set("ucs_origin", Vec3{});
        lo->dxf().set("ucs_xaxis", Vec3{1, 0, 0});
        lo->dxf().set("ucs_yaxis", Vec3{0, 1, 0});
        lo->dxf().set("ucs_type", 1LL);
        lo->dxf().set("block_record_handle", b->block_record()->handle());
        b->block_record()->dxf().set("layout", lo->handle());
        le->entries.emplace_back(lname, lo->handle());
        d.layout_store_.push_back(std::make_unique<Layout>(&d, b, lo, lname));
        Layout* l = d.layout_store_.back().get();
        b->set_layout(l);
        d.layout_order_.push_back(l);
        ++tab;
    }
    WriterP::set_extra(layouts, le);
    d.modelspace_ = d.layout_order_.front();
    return doc;
}

std::string Document::version_for_writing() const {
    std::string v = dxfversion().toStdString();
    for (const auto& r : kReleases)
        if (v == r.acadver) return v;
    return "AC1024";
}

// ---------------------------------------------------------------------------
// Writing

namespace {

// One subclass of a record as written: its marker and the attributes under
// it, in order. A name written "!name" is written even when absent (with its
// DXF default: groups a CAD program requires); "@name" is data of the record
// that is no attribute (vertices, counts, dictionary entries ...).
struct Group {
    const char* marker;
    std::vector<const char*> names;
};
using Groups = std::vector<Group>;

// The raw tags of a record (before its XDATA), split where a subclass marker
// stands: the loader puts the marker in front of tags of another subclass
// than the tags kept before them. The first part lies before any marker.
struct Part {
    std::string_view marker;
    size_t begin = 0, end = 0;  // the tags after the marker
    bool written = false;
};

const char* polyline_marker(long long flags) {
    if (flags & 8) return "AcDb3dPolyline";
    if (flags & 16) return "AcDbPolygonMesh";
    if (flags & 64) return "AcDbPolyFaceMesh";
    return "AcDb2dPolyline";
}

const std::vector<const char*> kEntityAttrs = {
    "@paperspace", "!layer", "linetype", "material_handle", "color", "lineweight", "ltscale", "invisible",
    "true_color", "color_name", "transparency", "plotstyle_enum", "plotstyle_handle", "shadow_mode",
    "visualstyle_handle"};

const std::vector<const char*> kTextAttrs = {
    "thickness", "!insert", "!height", "!text", "rotation", "width", "oblique", "style", "text_generation_flag",
    "halign", "align_point", "extrusion"};

const std::vector<const char*> kDimensionAttrs = {
    "version", "geometry", "!dimstyle", "defpoint", "text_midpoint", "!dimtype", "attachment_point",
    "line_spacing_style", "line_spacing_factor", "actual_measurement", "text", "text_rotation",
    "horizontal_direction", "extrusion"};

// The subclasses of a type whose schema says where each attribute goes:
// AcDbEntity for graphic entities, then the schema's own subclasses.
Groups schema_groups(const TypeInfo& t) {
    Groups g;
    if (t.category == Category::Graphic) g.push_back({"AcDbEntity", kEntityAttrs});
    for (size_t k = 1; k < t.subclasses.size(); ++k) {
        Group s{t.subclasses[k].c_str(), {}};
        for (const auto& a : t.attrs)
            if (a.subclass == int(k)) s.names.push_back(a.name);
        g.push_back(std::move(s));
    }
    return g;
}

class Writer {
public:
    Writer(const Document& d, std::string acadver) : doc_(d), acadver_(std::move(acadver)) {
        out_.reserve(1 << 16);
        utf8_ = acadver_ >= "AC1021";
        embed_columns_ = acadver_ >= "AC1032";
        codec_ = encoding_for(acadver_, to_utf8(to_string(d.header().get("$DWGCODEPAGE"))));
    }

    // --- tags ------------------------------------------------------------------
    void hex(int code, uint64_t h) {
        char buf[17];
        int n = 16;
        do {
            const int d = int(h & 15);
            buf[--n] = char(d < 10 ? '0' + d : 'A' + d - 10);
            h >>= 4;
        } while (h);
        tag(code, std::string_view(buf + n, size_t(16 - n)));
    }
    // The group code right-aligned in three places, as CAD programs write it.
    void code_line(int code) {
        char buf[16];
        int n = 15;
        buf[n] = '\n';
        const bool negative = code < 0;
        unsigned v = negative ? 0u - unsigned(code) : unsigned(code);
        do {
            buf[--n] = char('0' + v % 10);
            v /= 10;
        } while (v);
        if (negative) buf[--n] = '-';
        while (n > 12) buf[--n] = ' ';
        out_.append(buf + n, size_t(16 - n));
    }
    void tag(int code, std::string_view value) {
        code_line(code);
        bool ascii = true;
        for (unsigned char c : value) ascii = ascii && c < 0x80 && c != '\n' && c != '\r';
        if (ascii) {
            out_.append(value);
        } else {
            // Before R2007 the file is 8-bit: a character goes in the code
            // page of $DWGCODEPAGE, or as \U+XXXX where the code page has
            // none. Line breaks inside a value would break the tag structure
            // and become spaces.
            QString q = to_qstring(value);
            for (qsizetype i = 0; i < q.size(); ++i) {
                char16_t u = q[i].unicode();
                if (u == '\n' || u == '\r') out_.push_back(' ');
                else if (u < 0x80) out_.push_back(char(u));
                else if (utf8_ && u >= 0xDC80 && u <= 0xDCFF) {
                    // A byte the reader could not decode (its escaped
                    // surrogate) goes back as that byte, so the file reads
                    // back to the same text.
                    out_.push_back(char(u - 0xDC00));
                } else if (utf8_) {
                    // A surrogate pair is one character of four bytes.
                    const bool pair = q[i].isHighSurrogate() && i + 1 < q.size() && q[i + 1].isLowSurrogate();
                    out_ += to_utf8(q.mid(i, pair ? 2 : 1));
                    if (pair) ++i;
                } else {
                    out_ += in_code_page(u);
                }
            }
        }
        out_.push_back('\n');
    }
    // One UTF-16 unit in the file's code page: its bytes there, the byte
    // the reader could not decode (an escaped surrogate U+DC80..U+DCFF), or
    // \U+XXXX.
    const std::string& in_code_page(char16_t u) {
        auto it = code_page_.find(u);
        if (it != code_page_.end()) return it->second;
        std::string bytes;
        if (u >= 0xDC80 && u <= 0xDCFF) {
            bytes.push_back(char(u - 0xDC00));
        } else if (!(u >= 0xD800 && u <= 0xDFFF)) {
            try {
                const QByteArray b = base::encode(QString(QChar(u)), codec_);
                bytes.assign(b.constData(), size_t(b.size()));
            } catch (const std::exception&) {
            }
        }
        if (bytes.empty()) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\U+%04X", unsigned(u));
            bytes = esc;
        }
        return code_page_.emplace(u, std::move(bytes)).first->second;
    }
    void tag(int code, const QString& v) { tag(code, std::string_view(to_utf8(v))); }
    void tag(int code, const char* v) { tag(code, std::string_view(v)); }
    void tag(const RawTag& t) { tag(t.code, std::string_view(t.value)); }
    void num(int code, double v) { tag(code, std::string_view(base::py::repr(v))); }
    void integer(int code, long long v) { tag(code, std::string_view(std::to_string(v))); }
    void point(int code, const Vec3& p, bool z = true) {
        num(code, p.x);
        num(code + 10, p.y);
        if (z) num(code + 20, p.z);
    }
    void value(int code, Kind kind, const Value& v) {
        switch (kind) {
            case Kind::Point: point(code, to_vec3(v)); break;
            case Kind::Double: num(code, to_double(v)); break;
            case Kind::Int:
            case Kind::Int64: integer(code, to_int(v)); break;
            default: tag(code, to_string(v)); break;
        }
    }

    // --- records ---------------------------------------------------------------
    // A table entry, block structure entity, graphic entity or object: its
    // type, handle, application data and owner, its subclasses with their
    // attributes and the raw tags the file had in each, then its XDATA.
    // Attributes the groups do not name are written in the subclass their
    // schema gives them, or in the last one: a record never loses one.
    // A group list resolved for its type: attribute indices instead of
    // names, and per subclass the attributes its schema puts there (in the
    // last one: all), so that a record costs no name lookups.
    struct Item {
        int attr = -1;
        bool required = false;
        const char* special = nullptr;
    };
    struct Resolved {
        std::string_view marker;
        std::vector<Item> items;
        std::vector<int> rest;
    };
    const std::vector<Resolved>& resolved(const Groups& groups, const TypeInfo& t) {
        auto& slot = resolved_[{&groups, &t}];
        if (!slot.empty() || groups.empty()) return slot;
        for (size_t gi = 0; gi < groups.size(); ++gi) {
            Resolved r{groups[gi].marker, {}, {}};
            for (const char* n : groups[gi].names) {
                Item it;
                if (*n == '@') {
                    it.special = n + 1;
                } else {
                    it.required = *n == '!';
                    it.attr = t.find(it.required ? n + 1 : n);
                    if (it.attr < 0) continue;
                }
                r.items.push_back(it);
            }
            const bool last = gi + 1 == groups.size();
            for (size_t i = 0; i < t.attrs.size(); ++i) {
                const int sub = t.attrs[i].subclass;
                if (last || (sub > 0 && t.subclasses[size_t(sub)] == r.marker)) r.rest.push_back(int(i));
            }
            slot.push_back(std::move(r));
        }
        return slot;
    }

    void record(const Entity* e, const Groups& groups, const QString& table_name = {}) {
        const TypeInfo& t = e->schema();
        const std::vector<Resolved>& rgroups = resolved(groups, t);
        e_ = e;
        done_.assign(t.attrs.size(), false);
        split_raw(e);
        tag(0, e->dxftype());
        if (!table_name.isEmpty()) {
            tag(2, table_name);
            done("name");
        }
        if (e->handle_value()) hex(t.handle_code, e->handle_value());
        // Application data ({ACAD_REACTORS, {ACAD_XDICTIONARY ...) and what
        // else lay before the first marker. A record without markers (R12)
        // keeps only its application data here; its other tags belong to its
        // own subclass.
        const Part& first = parts_.front();
        std::vector<RawTag> own;  // tags of an unmarked record for its last subclass
        {
            int depth = 0;
            for (size_t i = first.begin; i < first.end; ++i) {
                const RawTag& rt = tags_[i];
                if (rt.code == kRepeatAnchor) {
                    // Unmarked, the tags go after every attribute anyway.
                    if (marked_) repeated(rt);
                    continue;
                }
                const bool app = depth > 0 || rt.code == 102;
                if (rt.code == 102 && !rt.value.empty() && rt.value.front() == '{') ++depth;
                else if (rt.code == 102 && depth > 0) --depth;
                if (app || marked_) tag(rt);
                else own.push_back(rt);
            }
            parts_.front().written = true;
        }
        const int owner_attr = t.find("owner");
        std::string_view owner;
        if (owner_attr >= 0 && WriterP::present(e, owner_attr)) owner = text_of(owner_attr);
        if (owner_attr >= 0) done_[size_t(owner_attr)] = true;
        const std::string owner_override = owner_.isEmpty() ? std::string() : to_utf8(owner_);
        if (!owner_override.empty()) owner = owner_override;
        if (owner.empty() && e->type() == TypeId::TableHead) owner = "0";
        // A table entry the reader made (or an R12 one) belongs to its table.
        if (owner.empty() && t.category == Category::TableEntry) owner = table_head_;
        if (!owner.empty()) tag(330, owner);
        own_ = own.empty() ? nullptr : &own;
        for (size_t gi = 0; gi < rgroups.size(); ++gi) {
            const Resolved& g = rgroups[gi];
            const bool last = gi + 1 == rgroups.size();
            tag(100, g.marker);
            marker_ = g.marker;
            for (const Item& it : g.items) item(it);
            // Attributes of this subclass the list leaves out; in the last
            // one, every attribute still left.
            for (int i : g.rest)
                if (!done_[size_t(i)] && !anchored_[size_t(i)] && WriterP::present(e, i)) attr(i);
            for (size_t k = 1; k < tail_; ++k)
                if (!parts_[k].written && parts_[k].marker == g.marker) part(k);
            if (last && own_) {
                for (const RawTag& rt : own) tag(rt);
                own_ = nullptr;
            }
        }
        // Subclasses this writer does not write itself, as the file had
        // them, then the raw region (which the reader takes to the end).
        for (size_t k = 1; k < parts_.size(); ++k)
            if (!parts_[k].written) part(k);
        if (own_) {
            for (const RawTag& rt : own) tag(rt);
            own_ = nullptr;
        }
        xdata(e);
    }

    void part(size_t k) {
        Part& p = parts_[k];
        if (p.marker != marker_) {
            tag(100, p.marker);
            marker_ = p.marker;
        }
        for (size_t i = p.begin; i < p.end; ++i) {
            if (tags_[i].code == kRepeatAnchor) {
                repeated(tags_[i]);
                continue;
            }
            if (tags_[i].code != kAttributeAnchor) {
                tag(tags_[i]);
                continue;
            }
            const int a = std::atoi(tags_[i].value.c_str());
            if (a >= 0 && size_t(a) < done_.size() && !done_[size_t(a)] && WriterP::present(e_, a)) attr(a);
        }
        p.written = true;
    }

    // The attribute a raw tag after the anchor repeats, unless written
    // already: a reader takes the first of the two as the attribute.
    void repeated(const RawTag& anchor) {
        const int a = std::atoi(anchor.value.c_str());
        if (a < 0 || size_t(a) >= done_.size() || done_[size_t(a)] || !WriterP::present(e_, a)) return;
        if (std::string_view(e_->schema().attrs[size_t(a)].name) == "paperspace") return special("paperspace");
        attr(a);
    }

    // The raw tags of the record in parts; `tail_` is the first part that
    // holds the start of a raw region (boundary paths, a line type's pattern,
    // an embedded object): the reader keeps everything after that start as
    // raw tags, so the region and what follows it are written after every
    // attribute.
    void split_raw(const Entity* e) {
        tags_ = std::span<const RawTag>(e->raw_tags());
        x_ = 0;
        while (x_ < tags_.size() && tags_[x_].code != 1001) ++x_;
        parts_.clear();
        parts_.push_back(Part{{}, 0, 0});
        const int region = e->schema().raw_from_code;
        tail_ = 0;
        anchored_.assign(e->schema().attrs.size(), false);
        for (size_t i = 0; i < x_; ++i) {
            const int code = tags_[i].code;
            if (code == kAttributeAnchor) {
                const int a = std::atoi(tags_[i].value.c_str());
                if (a >= 0 && size_t(a) < anchored_.size()) anchored_[size_t(a)] = true;
            } else if (code == 100) {
                parts_.back().end = i;
                parts_.push_back(Part{tags_[i].value, i + 1, i + 1});
            } else if (!tail_ && parts_.size() > 1 && (code == 101 || (region >= 0 && code == region))) {
                tail_ = parts_.size() - 1;
            }
        }
        parts_.back().end = x_;
        if (!tail_) tail_ = parts_.size();
        marked_ = parts_.size() > 1;
    }

    // Whether the record has data of its own (raw tags the file gave, other
    // than application data): a new record gets the groups a CAD program
    // needs instead.
    bool has_own_data() const {
        if (own_) return true;
        for (size_t k = 1; k < parts_.size(); ++k)
            if (parts_[k].end > parts_[k].begin) return true;
        return false;
    }

    void xdata(const Entity* e) {
        if (e->type() == TypeId::MText) {
            if (embedding(e)) embedded_columns(*e->as<MText>());
            mtext_xdata(*e->as<MText>());
            return;
        }
        for (size_t i = x_; i < tags_.size(); ++i) tag(tags_[i]);
    }

    // --- MTEXT columns -------------------------------------------------------------
    // Before R2018 the columns after the first are MTEXTs of their own, named
    // with the column setup in the ACAD group of the first one's XDATA; from
    // R2018 on the first one holds the whole text and the setup as an
    // embedded object, and the others are not written.
    bool embedding(const Entity* e) const {
        return embed_columns_ && e->type() == TypeId::MText && !e->as<MText>()->columns().empty();
    }

    struct ColumnSetup {
        long long type = 0, count = 0;
        bool auto_height = false, reversed = false;
        double width = 0, gutter = 0, defined_height = 0;
        std::vector<double> heights;
    };

    // The setup as the ACAD group of the XDATA states it.
    ColumnSetup column_setup(const MText& e) const {
        ColumnSetup c;
        c.defined_height = e.dxf().get_double("defined_height", 0.0);
        bool acad = false;
        std::string_view section;
        // Damaged numbers read as 0, as a CAD program's default setup.
        auto number = [&](size_t i) { return base::py::parse_finite(tags_[i].value).value_or(0.0); };
        auto whole = [](double v) { return base::py::trunc_int(v).value_or(0); };
        for (size_t i = x_; i < tags_.size(); ++i) {
            const RawTag& t = tags_[i];
            if (t.code == 1001) {
                acad = t.value == "ACAD";
                continue;
            }
            if (!acad) continue;
            if (t.code == 1000) {
                std::string_view v = t.value;
                while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
                section = v.size() > 6 && v.substr(v.size() - 6) == "_BEGIN" ? v.substr(0, v.size() - 6) : std::string_view();
                continue;
            }
            if (t.code != 1070 || i + 1 >= tags_.size()) continue;
            const long long key = std::atoll(t.value.c_str());
            if (section == "ACAD_MTEXT_COLUMN_INFO") {
                const double v = number(i + 1);
                switch (key) {
                    case 75: c.type = whole(v); break;
                    case 79: c.auto_height = v != 0; break;
                    case 76: c.count = whole(v); break;
                    case 78: c.reversed = v != 0; break;
                    case 48: c.width = v; break;
                    case 49: c.gutter = v; break;
                    case 50: {
                        const long long n = whole(v);
                        for (long long k = 0; k < n && i + 2 + size_t(k) < tags_.size() &&
                                              tags_[i + 2 + size_t(k)].code == 1040;
                             ++k)
                            c.heights.push_back(number(i + 2 + size_t(k)));
                        i += size_t(c.heights.size());
                        break;
                    }
                    default: continue;
                }
                ++i;
            } else if (section == "ACAD_MTEXT_DEFINED_HEIGHT" && key == 46) {
                c.defined_height = number(i + 1);
                ++i;
            }
        }
        if (c.count <= 0) c.count = (long long)e.columns().size() + 1;
        return c;
    }

    void embedded_columns(const MText& e) {
        const ColumnSetup c = column_setup(e);
        const bool manual = c.type == 2 && !c.auto_height;
        double total_height = c.defined_height;
        if (manual && !c.heights.empty()) total_height = *std::max_element(c.heights.begin(), c.heights.end());
        tag(101, "Embedded Object");
        integer(70, 1);
        const double rotation = radians(e.dxf().get_double("rotation", 0.0));
        point(10, e.dxf().has("text_direction") ? to_vec3(e.dxf().value("text_direction"))
                                                : Vec3{std::cos(rotation), std::sin(rotation), 0});
        point(11, to_vec3(e.dxf().value("insert")));
        num(40, e.dxf().get_double("width", c.width));
        num(41, c.defined_height);
        num(42, double(c.count) * c.width + double(c.count - 1) * c.gutter);
        num(43, total_height);
        integer(71, c.type);
        integer(72, c.type == 2 && c.auto_height ? 0 : c.count);
        num(44, c.width);
        num(45, c.gutter);
        integer(73, c.auto_height ? 1 : 0);
        integer(74, c.reversed ? 1 : 0);
        for (double h : c.heights) num(46, h);
    }

    void done(const char* n) {
        int i = e_->schema().find(n);
        if (i >= 0) done_[size_t(i)] = true;
    }
    // The stored text of a present text, name or handle attribute.
    std::string_view text_of(int i) const {
        uint32_t id;
        std::memcpy(&id, WriterP::data(e_) + WriterP::offset(e_, i), 4);
        return doc_.str(id);
    }
    void attr(int i) {
        const AttrDef& d = e_->schema().attrs[size_t(i)];
        done_[size_t(i)] = true;
        if (d.kind == Kind::Text || d.kind == Kind::Name || d.kind == Kind::Handle) return tag(d.code, text_of(i));
        value(d.code, d.kind, WriterP::read(e_, i));
    }
    // One item of a group.
    void item(const Item& it) {
        if (it.special) return special(it.special);
        const int i = it.attr;
        if (done_[size_t(i)]) return;
        if (WriterP::present(e_, i)) {
            if (!anchored_[size_t(i)]) attr(i);  // else where the file had it
            return;
        }
        if (!it.required) return;
        const AttrDef& d = e_->schema().attrs[size_t(i)];
        done_[size_t(i)] = true;
        if (std::string_view(d.name) == "name2") return value(d.code, d.kind, e_->dxf().get("name"));
        value(d.code, d.kind, d.dflt);
    }

    void special(std::string_view n) {
        const Entity* e = e_;
        if (n == "paperspace") {
            done("paperspace");
            if (paper_) {
                integer(67, 1);
            } else if (e->dxf().has("paperspace")) {
                // In the model-space part of ENTITIES a flag of 1 (read from
                // a block, where the block tells the space) would move the
                // entity to paper space when read back.
                const long long v = e->dxf().get_int("paperspace");
                integer(67, model_ && v == 1 ? 0 : v);
            }
        } else if (n == "lwcount") {
            done("count");
            integer(90, (long long)e->as<LWPolyline>()->vertices().size());
        } else if (n == "lwvertices") {
            for (const auto& v : e->as<LWPolyline>()->vertices()) {
                num(10, v.x);
                num(20, v.y);
                if (v.start_width != 0 || v.end_width != 0) {
                    num(40, v.start_width);
                    num(41, v.end_width);
                }
                if (v.bulge != 0) num(42, v.bulge);
            }
        } else if (n == "spline_counts") {
            const SplineExtra& s = e->as<Spline>()->data();
            for (const char* c : {"n_knots", "n_control_points", "n_fit_points"}) done(c);
            integer(72, (long long)s.knots.size());
            integer(73, (long long)s.control_points.size());
            integer(74, (long long)s.fit_points.size());
        } else if (n == "spline_data") {
            const SplineExtra& s = e->as<Spline>()->data();
            for (double k : s.knots) num(40, k);
            for (double w : s.weights) num(41, w);
            for (const Vec3& p : s.control_points) point(10, p);
            for (const Vec3& p : s.fit_points) point(11, p);
        } else if (n == "leader_vertices") {
            const auto& vs = e->as<Leader>()->vertices();
            integer(76, (long long)vs.size());
            for (const Vec3& p : vs) point(10, p);
        } else if (n == "mtext_text") {
            done("text");
            std::string text = to_utf8(e->dxf().get_str("text"));
            // Columns embedded: one MTEXT holds the text of every column,
            // each but the last ending in its column break as written.
            if (embedding(e))
                for (const Entity* c : e->as<MText>()->columns()) text += to_utf8(c->dxf().get_str("text"));
            // Long content goes in chunks of 250 bytes (group 3), the rest in group 1.
            size_t at = 0;
            while (text.size() - at > 250) {
                size_t k = 250;
                while (k > 0 && (static_cast<unsigned char>(text[at + k]) & 0xC0) == 0x80) --k;
                tag(3, std::string_view(text).substr(at, k));
                at += k;
            }
            tag(1, std::string_view(text).substr(at));
        } else if (n == "attribs_follow") {
            done("attribs_follow");
            if (e->dxf().has("attribs_follow")) integer(66, e->dxf().get_int("attribs_follow"));
            else if (!e->as<Insert>()->attribs().empty()) integer(66, 1);
        } else if (n == "dictionary") {
            auto* x = dynamic_cast<const DictionaryExtra*>(e->extra());
            if (!x) return;
            for (size_t i = 0; i < x->entries.size(); ++i) {
                tag(3, x->entries[i].first);
                tag(x->entry_code(i), x->entries[i].second);
            }
        } else if (n == "layout_record" || n == "record_layout") {
            // The link between a layout and its block record as the document
            // holds it (a file's own may name a record or layout that is not
            // there).
            const char* attr_name = n == "layout_record" ? "block_record_handle" : "layout";
            done(attr_name);
            auto it = links_.find(e);
            if (it != links_.end()) tag(n == "layout_record" ? 330 : 340, it->second);
            else if (e->dxf().has(attr_name)) attr(e->schema().find(attr_name));
        } else if (n == "table_count") {
            done("count");
            integer(70, std::max<long long>(e->dxf().get_int("count", 0), (long long)table_size_));
        } else if (n == "ltype_pattern") {
            if (has_own_data()) return;
            integer(72, 65);
            integer(73, 0);
            num(40, 0.0);
        } else if (n == "vport_view") {
            if (has_own_data()) return;
            vport_view();
        } else if (n == "plot_settings") {
            if (has_own_data()) return;
            plot_settings();
        }
    }

    // The view of a new VPORT entry.
    void vport_view() {
        point(10, {0, 0, 0}, false);
        point(11, {1, 1, 0}, false);
        point(12, {0, 0, 0}, false);
        point(13, {0, 0, 0}, false);
        point(14, {0.5, 0.5, 0}, false);
        point(15, {0.5, 0.5, 0}, false);
        point(16, {0, 0, 1});
        point(17, {0, 0, 0});
        num(40, 1000);
        num(41, 1.34);
        num(42, 50);
        num(43, 0);
        num(44, 0);
        num(50, 0);
        num(51, 0);
        integer(71, 0);
        integer(72, 1000);
        integer(73, 1);
        integer(74, 3);
        integer(75, 0);
        integer(76, 0);
        integer(77, 0);
        integer(78, 0);
    }

    // The plot settings of a new LAYOUT object: A3 landscape.
    void plot_settings() {
        tag(4, "A3");
        tag(6, "");
        num(40, 7.5);
        num(41, 20.0);
        num(42, 7.5);
        num(43, 20.0);
        num(44, 420.0);
        num(45, 297.0);
        num(46, 0.0);
        num(47, 0.0);
        num(48, 0.0);
        num(49, 0.0);
        num(140, 0.0);
        num(141, 0.0);
        num(142, 1.0);
        num(143, 1.0);
        integer(70, 1024);
        integer(72, 1);
        integer(73, 0);
        integer(74, 5);
        tag(7, "");
        integer(75, 16);
        integer(76, 0);
        integer(77, 2);
        integer(78, 300);
        num(147, 1.0);
        num(148, 0.0);
        num(149, 0.0);
    }

    // The XDATA of an MTEXT, its ACAD group naming the handles its text
    // frame and its columns have now (a copy's parts have handles of their
    // own).
    void mtext_xdata(const MText& e) {
        const std::vector<Entity*> frames = e.text_frames(), columns = e.columns();
        // The lists the loader read the parts from; a list holding no part
        // (nothing of the right kind was found) keeps the handles it names,
        // and so do two lists of a damaged file that overlap (each read the
        // handles between them).
        const MTextPartLists lists = mtext_part_lists(tags_);
        const bool overlap = lists.frames.found() && lists.columns.found() &&
                             !(lists.frames.end < lists.columns.begin || lists.columns.end < lists.frames.begin);
        struct Rewrite {
            const MTextPartList& list;
            const std::vector<Entity*>& parts;
            size_t next = 0;
        } rewrites[] = {{lists.frames, frames}, {lists.columns, columns}};
        auto marker = [](const RawTag& t) {
            std::string_view v = t.value;
            while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
            return t.code == 1000 ? v : std::string_view();
        };
        // With the columns embedded, the ACAD group loses the column setup,
        // the handles of the columns and the defined height; a group left
        // empty is not written.
        const bool embedded = embedding(&e);
        auto setup = [](std::string_view m) {
            return m == "ACAD_MTEXT_COLUMN_INFO_BEGIN" || m == "ACAD_MTEXT_COLUMNS_BEGIN" ||
                   m == "ACAD_MTEXT_DEFINED_HEIGHT_BEGIN";
        };
        std::vector<bool> drop;
        if (embedded) {
            drop.assign(tags_.size(), false);
            size_t group = 0;
            bool in_acad = false, kept = false;
            for (size_t i = x_; i <= tags_.size(); ++i) {
                if (i == tags_.size() || tags_[i].code == 1001) {
                    if (in_acad && !kept) drop[group] = true;
                    if (i == tags_.size()) break;
                    in_acad = tags_[i].value == "ACAD";
                    group = i;
                    kept = false;
                    continue;
                }
                if (!in_acad) continue;
                if (setup(marker(tags_[i]))) {
                    const std::string end = std::string(marker(tags_[i]).substr(0, marker(tags_[i]).size() - 5)) + "END";
                    for (; i < tags_.size() && tags_[i].code != 1001; ++i) {
                        drop[i] = true;
                        if (marker(tags_[i]) == end) break;
                    }
                    if (i < tags_.size() && tags_[i].code == 1001) --i;  // a section left open ends with its group
                    continue;
                }
                kept = true;
            }
        }
        for (size_t i = x_; i < tags_.size(); ++i) {
            const RawTag& t = tags_[i];
            if (embedded && drop[i]) continue;
            bool replaced = false;
            for (Rewrite& r : rewrites) {
                if (r.parts.empty() || overlap) continue;
                if (r.list.inside(i) && t.code == 1005) {
                    if (r.next < r.parts.size()) tag(1005, r.parts[r.next++]->handle());
                    replaced = true;
                } else if (i == r.list.end) {
                    while (r.next < r.parts.size()) tag(1005, r.parts[r.next++]->handle());
                }
            }
            if (!replaced) tag(t);
        }
    }

    // --- the groups of each type -----------------------------------------------
    const Groups& groups_of(const Entity* e) {
        const TypeInfo& t = e->schema();
        switch (t.id) {
            case TypeId::Text: {
                static const Groups g = {{"AcDbEntity", kEntityAttrs}, {"AcDbText", kTextAttrs}, {"AcDbText", {"valign"}}};
                return g;
            }
            case TypeId::Attrib: {
                static const Groups g = {{"AcDbEntity", kEntityAttrs}, {"AcDbText", kTextAttrs},
                                         {"AcDbAttribute", {"!tag", "!flags", "field_length", "valign", "lock_position"}}};
                return g;
            }
            case TypeId::AttDef: {
                static const Groups g = {
                    {"AcDbEntity", kEntityAttrs}, {"AcDbText", kTextAttrs},
                    {"AcDbAttributeDefinition", {"!prompt", "!tag", "!flags", "field_length", "valign", "lock_position"}}};
                return g;
            }
            case TypeId::MText: {
                static const Groups g = {
                    {"AcDbEntity", kEntityAttrs},
                    {"AcDbMText", {"!insert", "!char_height", "width", "defined_height", "attachment_point",
                                   "flow_direction", "@mtext_text", "style", "extrusion", "text_direction", "rect_width",
                                   "rect_height", "rotation", "line_spacing_style", "line_spacing_factor", "bg_fill",
                                   "bg_fill_color", "bg_fill_true_color", "bg_fill_color_name", "box_fill_scale",
                                   "bg_fill_transparency"}}};
                return g;
            }
            case TypeId::Insert: {
                static const std::vector<const char*> names = {
                    "@attribs_follow", "!name", "!insert", "xscale", "yscale", "zscale", "rotation", "column_count",
                    "row_count", "column_spacing", "row_spacing", "extrusion"};
                static const Groups single = {{"AcDbEntity", kEntityAttrs}, {"AcDbBlockReference", names}};
                static const Groups multi = {{"AcDbEntity", kEntityAttrs}, {"AcDbMInsertBlock", names}};
                return e->as<Insert>()->is_multi() ? multi : single;
            }
            case TypeId::Polyline: {
                static const std::vector<const char*> names = {
                    "attribs_follow", "elevation", "flags", "default_start_width", "default_end_width", "m_count",
                    "n_count", "m_smooth_density", "n_smooth_density", "smooth_type", "thickness", "extrusion"};
                static const std::vector<Groups> kinds = [] {
                    std::vector<Groups> k;
                    for (long long f : {0, 8, 16, 64}) k.push_back({{"AcDbEntity", kEntityAttrs}, {polyline_marker(f), names}});
                    return k;
                }();
                const long long f = e->dxf().get_int("flags", 0);
                return kinds[(f & 8) ? 1 : (f & 16) ? 2 : (f & 64) ? 3 : 0];
            }
            case TypeId::Vertex: {
                static const std::vector<const char*> names = {
                    "location", "start_width", "end_width", "bulge", "flags", "tangent", "vtx0", "vtx1", "vtx2",
                    "vtx3", "vertex_identifier"};
                static const Groups face = {{"AcDbEntity", kEntityAttrs}, {"AcDbFaceRecord", names}};
                static const Groups v3d = {{"AcDbEntity", kEntityAttrs}, {"AcDbVertex", {}}, {"AcDb3dPolylineVertex", names}};
                static const Groups pface = {{"AcDbEntity", kEntityAttrs}, {"AcDbVertex", {}}, {"AcDbPolyFaceMeshVertex", names}};
                static const Groups mesh = {{"AcDbEntity", kEntityAttrs}, {"AcDbVertex", {}}, {"AcDbPolygonMeshVertex", names}};
                static const Groups v2d = {{"AcDbEntity", kEntityAttrs}, {"AcDbVertex", {}}, {"AcDb2dVertex", names}};
                const long long f = e->dxf().get_int("flags", 0);
                if ((f & 192) == 128) return face;
                if (f & 32) return v3d;
                if ((f & 192) == 192) return pface;
                if (f & 64) return mesh;
                return v2d;
            }
            case TypeId::LWPolyline: {
                static const Groups g = {
                    {"AcDbEntity", kEntityAttrs},
                    {"AcDbPolyline", {"@lwcount", "!flags", "const_width", "elevation", "thickness", "@lwvertices",
                                      "extrusion"}}};
                return g;
            }
            case TypeId::Spline:
            case TypeId::Helix: {
                static const std::vector<const char*> names = {
                    "extrusion", "!flags", "!degree", "@spline_counts", "knot_tolerance", "control_point_tolerance",
                    "fit_tolerance", "start_tangent", "end_tangent", "@spline_data"};
                static const Groups spline = {{"AcDbEntity", kEntityAttrs}, {"AcDbSpline", names}};
                static const Groups helix = [&] {
                    Groups h = spline;
                    h.push_back(schema_groups(t).back());
                    return h;
                }();
                return t.id == TypeId::Spline ? spline : helix;
            }
            case TypeId::Dimension: {
                static const std::vector<Groups> kinds = [] {
                    std::vector<Groups> kinds;
                    auto dim = [](std::vector<Group> own, bool linear) {
                        std::vector<const char*> common = kDimensionAttrs;
                        if (!linear) common.insert(common.end(), {"insert", "oblique_angle"});
                        Groups g = {{"AcDbEntity", kEntityAttrs}, {"AcDbDimension", common}};
                        g.insert(g.end(), own.begin(), own.end());
                        return g;
                    };
                    const std::vector<const char*> aligned = {"insert", "defpoint2", "defpoint3", "angle", "oblique_angle"};
                    kinds.push_back(dim({{"AcDbAlignedDimension", aligned}, {"AcDbRotatedDimension", {}}}, true));
                    kinds.push_back(dim({{"AcDbAlignedDimension", aligned}}, true));
                    kinds.push_back(dim({{"AcDb2LineAngularDimension", {"defpoint2", "defpoint3", "defpoint4", "defpoint5"}}}, false));
                    kinds.push_back(dim({{"AcDbDiametricDimension", {"defpoint4", "leader_length"}}}, false));
                    kinds.push_back(dim({{"AcDbRadialDimension", {"defpoint4", "leader_length"}}}, false));
                    kinds.push_back(dim({{"AcDb3PointAngularDimension", {"defpoint2", "defpoint3", "defpoint4", "defpoint5"}}}, false));
                    kinds.push_back(dim({{"AcDbOrdinateDimension", {"defpoint2", "defpoint3"}}}, false));
                    kinds.push_back(dim({}, false));
                    return kinds;
                }();
                const int k = int(e->dxf().get_int("dimtype", 0) & 15);
                return kinds[size_t(k <= 6 ? k : 7)];
            }
            case TypeId::ArcDimension: {
                static const Groups g = {
                    {"AcDbEntity", kEntityAttrs},
                    {"AcDbDimension", kDimensionAttrs},
                    {"AcDbArcDimension", {"defpoint2", "defpoint3", "defpoint4", "start_angle", "end_angle", "is_partial",
                                          "has_leader", "leader_point1", "leader_point2"}}};
                return g;
            }
            case TypeId::LargeRadialDimension: {
                static const Groups g = {{"AcDbEntity", kEntityAttrs},
                                         {"AcDbDimension", kDimensionAttrs},
                                         {"AcDbRadialDimensionLarge", {"defpoint2", "defpoint3", "defpoint4", "leader_length"}}};
                return g;
            }
            case TypeId::Leader: {
                static const Groups g = {
                    {"AcDbEntity", kEntityAttrs},
                    {"AcDbLeader", {"!dimstyle", "has_arrowhead", "path_type", "annotation_type", "hookline_direction",
                                    "has_hookline", "text_height", "text_width", "@leader_vertices", "block_color",
                                    "annotation_handle", "normal_vector", "horizontal_direction",
                                    "leader_offset_block_ref", "leader_offset_annotation_placement"}}};
                return g;
            }
            case TypeId::Arc: {
                static const Groups g = {{"AcDbEntity", kEntityAttrs},
                                         {"AcDbCircle", {"thickness", "center", "radius", "extrusion"}},
                                         {"AcDbArc", {"!start_angle", "!end_angle"}}};
                return g;
            }
            case TypeId::Block: {
                static const Groups g = {
                    {"AcDbEntity", kEntityAttrs},
                    {"AcDbBlockBegin", {"!name", "!flags", "!base_point", "!name2", "!xref_path", "description"}}};
                return g;
            }
            case TypeId::EndBlk: {
                static const Groups g = {{"AcDbEntity", kEntityAttrs}, {"AcDbBlockEnd", {}}};
                return g;
            }
            // Table entries.
            case TypeId::TableHead: {
                static const Groups g = {{"AcDbSymbolTable", {"@table_count"}}};
                static const Groups dimstyles = {{"AcDbSymbolTable", {"@table_count"}}, {"AcDbDimStyleTable", {}}};
                return table_name_ == "DIMSTYLE" ? dimstyles : g;
            }
            case TypeId::Layer: {
                static const Groups g = {{"AcDbSymbolTableRecord", {}},
                                         {"AcDbLayerTableRecord", {"!name", "!flags", "!color", "true_color", "!linetype",
                                                                   "plot", "!lineweight", "plotstyle_handle",
                                                                   "material_handle", "unknown1"}}};
                return g;
            }
            case TypeId::Linetype: {
                static const Groups g = {{"AcDbSymbolTableRecord", {}},
                                         {"AcDbLinetypeTableRecord", {"!name", "!flags", "!description", "@ltype_pattern"}}};
                return g;
            }
            case TypeId::TextStyle: {
                static const Groups g = {{"AcDbSymbolTableRecord", {}},
                                         {"AcDbTextStyleTableRecord", {"!name", "!flags", "!height", "!width", "!oblique",
                                                                       "!generation_flags", "!last_height", "!font",
                                                                       "!bigfont"}}};
                return g;
            }
            case TypeId::DimStyle: {
                static const Groups g = {{"AcDbSymbolTableRecord", {}}, {"AcDbDimStyleTableRecord", {"!name", "!flags"}}};
                return g;
            }
            case TypeId::AppId: {
                static const Groups g = {{"AcDbSymbolTableRecord", {}}, {"AcDbRegAppTableRecord", {"!name", "!flags"}}};
                return g;
            }
            case TypeId::BlockRecord: {
                static const Groups g = {{"AcDbSymbolTableRecord", {}},
                                         {"AcDbBlockTableRecord", {"!name", "@record_layout", "!units", "!explode", "!scale"}}};
                return g;
            }
            case TypeId::VPort: {
                static const Groups g = {{"AcDbSymbolTableRecord", {}},
                                         {"AcDbViewportTableRecord", {"!name", "!flags", "@vport_view"}}};
                return g;
            }
            case TypeId::View: {
                static const Groups g = {{"AcDbSymbolTableRecord", {}}, {"AcDbViewTableRecord", {"!name", "!flags"}}};
                return g;
            }
            case TypeId::Ucs: {
                static const Groups g = {{"AcDbSymbolTableRecord", {}}, {"AcDbUCSTableRecord", {"!name", "!flags"}}};
                return g;
            }
            // Objects.
            case TypeId::Dictionary: {
                static const Groups g = {{"AcDbDictionary", {"hard_owned", "!cloning", "@dictionary"}}};
                return g;
            }
            case TypeId::DictionaryWithDefault: {
                static const Groups g = {{"AcDbDictionary", {"hard_owned", "!cloning", "@dictionary"}},
                                         {"AcDbDictionaryWithDefault", {"default"}}};
                return g;
            }
            case TypeId::LayoutObject: {
                static const Groups g = {
                    {"AcDbPlotSettings", {"!page_setup_name", "@plot_settings"}},
                    {"AcDbLayout", {"!name", "layout_flags", "taborder", "limmin", "limmax", "insert_base", "extmin",
                                    "extmax", "elevation", "ucs_origin", "ucs_xaxis", "ucs_yaxis", "ucs_type",
                                    "@layout_record", "viewport_handle", "ucs_handle", "base_ucs_handle"}}};
                return g;
            }
            default: {
                // The schema's own subclasses, in order.
                auto it = by_schema_.find(&t);
                if (it == by_schema_.end()) it = by_schema_.emplace(&t, schema_groups(t)).first;
                return it->second;
            }
        }
    }

    // --- sections ----------------------------------------------------------------
    void entity(const Entity* e) {
        if (e->is_raw()) {
            // A type the library keeps as raw tags: its tags as read.
            tag(0, e->dxftype());
            if (e->handle_value()) tag(5, e->handle());
            // In ENTITIES only the paper-space flag tells the two spaces
            // apart (a reader takes a raw entity's last 67 tag, the value 1
            // meaning paper space), so each says the space the entity is
            // written for: a raw entity of paper space whose tags lack it
            // gets it, and a flag read from a block (where the block tells
            // the space) that says the other space is written as this one's.
            // So it reads back where it was.
            if (paper_ && std::none_of(e->raw_tags().begin(), e->raw_tags().end(),
                                       [](const RawTag& t) { return t.code == 67; }))
                integer(67, 1);
            for (const RawTag& t : e->raw_tags()) {
                if (t.code == 67 && (paper_ || model_) && paper_flag(t.value) != paper_)
                    tag(67, paper_ ? "1" : "0");
                else
                    tag(t);
            }
            return;
        }
        record(e, groups_of(e));
        if (auto* ce = dynamic_cast<const ChildrenExtra*>(e->extra())) {
            // Vertices and attributes, or the parts of an MTEXT (whole
            // entities of their own).
            const bool embedded = embedding(e);
            for (const Entity* c : ce->children)
                if (c->is_alive() && !(embedded && c->type() == TypeId::MText)) entity(c);
            if (ce->seqend) record(ce->seqend, groups_of(ce->seqend));
        }
    }

    void object(const Entity* e) {
        if (e->is_raw()) return entity(e);
        record(e, groups_of(e));
    }

    // The handles of the MTEXT columns an R2018 file does not hold as
    // entities of their own, and of the objects they own (their extension
    // dictionaries and what those own): none of them is written.
    std::unordered_set<std::string> unwritten_owners() const {
        std::unordered_set<std::string> gone;
        if (!embed_columns_) return gone;
        for (BlockLayout* b : doc_.blocks())
            for (Entity* e : *b)
                if (embedding(e))
                    for (const Entity* c : e->as<MText>()->columns()) gone.insert(c->handle().toStdString());
        if (gone.empty()) return gone;
        std::unordered_map<std::string, std::vector<std::string>> owned;
        for (Entity* o : doc_.objects())
            if (o->dxf().supports("owner")) owned[to_utf8(o->dxf().get_str("owner"))].push_back(o->handle().toStdString());
        std::vector<std::string> todo(gone.begin(), gone.end());
        while (!todo.empty()) {
            const std::string h = todo.back();
            todo.pop_back();
            auto it = owned.find(h);
            if (it == owned.end()) continue;
            for (const std::string& child : it->second)
                if (gone.insert(child).second) todo.push_back(child);
        }
        return gone;
    }

    const std::vector<RawTag>* raw_section(std::string_view name) const {
        for (const auto& s : doc_.raw_sections())
            if (s.name == name) return &s.tags;
        return nullptr;
    }

    std::string run() {
        // HEADER
        tag(0, "SECTION");
        tag(2, "HEADER");
        // The release written comes first, whatever the header held.
        tag(9, "$ACADVER");
        tag(1, acadver_);
        for (const auto& v : doc_.header().vars()) {
            if (v.name == "$HANDSEED" || v.name == "$ACADVER") continue;
            tag(9, std::string_view(v.name));
            if (auto* p = std::get_if<Vec3>(&v.value)) {
                point(v.code >= 10 && v.code <= 18 ? v.code : 10, *p, !v.planar);
            } else if (auto* d = std::get_if<double>(&v.value)) {
                num(v.code, *d);
            } else if (auto* i = std::get_if<long long>(&v.value)) {
                integer(v.code, *i);
            } else {
                tag(v.code, to_string(v.value));
            }
        }
        tag(9, "$HANDSEED");
        tag(5, handle_text(doc_.handseed()));
        tag(0, "ENDSEC");
        // CLASSES as read (empty for a new document).
        tag(0, "SECTION");
        tag(2, "CLASSES");
        if (auto* classes = raw_section("CLASSES"))
            for (const RawTag& t : *classes) tag(t);
        tag(0, "ENDSEC");
        for (Layout* l : doc_.layouts()) {
            Entity* record = l->block()->block_record();
            if (!l->layout_object() || !record) continue;
            links_.emplace(l->layout_object(), record->handle());
            links_.emplace(record, l->layout_object()->handle());
        }
        // TABLES
        tag(0, "SECTION");
        tag(2, "TABLES");
        for (const auto& t : doc_.tables()) {
            table_name_ = QString::fromStdString(t->name());
            table_size_ = t->size();
            table_head_ = t->head() ? to_utf8(t->head()->handle()) : std::string();
            if (Entity* h = t->head()) {
                record(h, groups_of(h), table_name_);
            } else {
                tag(0, "TABLE");
                tag(2, table_name_);
                tag(330, "0");
                tag(100, "AcDbSymbolTable");
                integer(70, (long long)t->size());
                if (t->name() == "DIMSTYLE") tag(100, "AcDbDimStyleTable");
            }
            for (Entity* e : t->entries()) entity(e);
            tag(0, "ENDTAB");
        }
        table_name_.clear();
        table_head_.clear();
        tag(0, "ENDSEC");
        // BLOCKS
        tag(0, "SECTION");
        tag(2, "BLOCKS");
        for (BlockLayout* b : doc_.blocks()) {
            // BLOCK and ENDBLK belong to the block record (the link a reader
            // follows where names repeat or are missing).
            owner_ = b->block_record() ? b->block_record()->handle() : QString();
            record(b->block_entity(), groups_of(b->block_entity()));
            owner_.clear();
            // Model space and the active paper space are written in ENTITIES.
            bool in_entities = b->is_modelspace_block() ||
                               b->name().compare(QLatin1String("*Paper_Space"), Qt::CaseInsensitive) == 0;
            if (!in_entities)
                for (Entity* e : *b) entity(e);
            owner_ = b->block_record() ? b->block_record()->handle() : QString();
            record(b->endblk(), groups_of(b->endblk()));
            owner_.clear();
        }
        tag(0, "ENDSEC");
        // ENTITIES: model space, then the first paper space.
        tag(0, "SECTION");
        tag(2, "ENTITIES");
        model_ = true;
        for (Entity* e : doc_.modelspace()) entity(e);
        model_ = false;
        paper_ = true;
        for (Layout* l : doc_.layouts())
            if (l->block()->name().compare(QLatin1String("*Paper_Space"), Qt::CaseInsensitive) == 0)
                for (Entity* e : *l) entity(e);
        paper_ = false;
        tag(0, "ENDSEC");
        // OBJECTS
        tag(0, "SECTION");
        tag(2, "OBJECTS");
        const std::unordered_set<std::string> gone = unwritten_owners();
        for (Entity* o : doc_.objects())
            if (gone.empty() || !gone.count(o->handle().toStdString())) object(o);
        tag(0, "ENDSEC");
        // The sections kept as read (ACDSDATA, THUMBNAILIMAGE ...).
        for (const auto& s : doc_.raw_sections()) {
            if (s.name == "CLASSES") continue;
            tag(0, "SECTION");
            tag(2, std::string_view(s.name));
            for (const RawTag& t : s.tags) tag(t);
            tag(0, "ENDSEC");
        }
        tag(0, "EOF");
        return std::move(out_);
    }

private:
    const Document& doc_;
    std::string acadver_;  // the release written
    bool embed_columns_ = false;  // MTEXT columns as an embedded object (R2018)
    std::string out_;
    bool utf8_ = true;
    std::string codec_;  // the code page of a file before R2007
    std::unordered_map<char16_t, std::string> code_page_;
    bool paper_ = false;  // writing the paper space of ENTITIES
    bool model_ = false;  // writing the model space of ENTITIES
    QString table_name_;
    std::string table_head_;
    size_t table_size_ = 0;
    std::unordered_map<const Entity*, QString> links_;  // layout object <-> block record
    std::unordered_map<const TypeInfo*, Groups> by_schema_;
    struct PairHash {
        size_t operator()(const std::pair<const Groups*, const TypeInfo*>& k) const {
            return std::hash<const void*>()(k.first) ^ (std::hash<const void*>()(k.second) << 1);
        }
    };
    std::unordered_map<std::pair<const Groups*, const TypeInfo*>, std::vector<Resolved>, PairHash> resolved_;
    // The record being written.
    const Entity* e_ = nullptr;
    std::vector<bool> done_, anchored_;
    std::span<const RawTag> tags_;
    size_t x_ = 0;  // where its XDATA begins
    std::vector<Part> parts_;
    size_t tail_ = 0;
    std::string_view marker_;  // the marker written last
    QString owner_;            // the owner of a BLOCK and ENDBLK: their block record
    bool marked_ = false;
    const std::vector<RawTag>* own_ = nullptr;
};

}  // namespace

QByteArray Document::to_dxf(std::string_view version) const {
    std::string s = Writer(*this, version.empty() ? version_for_writing() : acadver_of(version)).run();
    return QByteArray(s.data(), qsizetype(s.size()));
}

void Document::saveas(const QString& path, std::string_view version) const {
    QByteArray data = to_dxf(version);
    try {
        base::atomic_write(path, data);
    } catch (const base::IOError& e) {
        throw FileError(e.what());
    }
}

}  // namespace dxf::entities
