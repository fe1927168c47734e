// The one writer: new documents (made by Document::new_document and filled
// through the layouts) as ASCII DXF of their release.

#include <cstring>

#include "base/files.hpp"
#include "base/pynum.hpp"
#include "dxf/document.hpp"
#include "dxf/entities.hpp"
#include "dxf/entity_private.hpp"
#include "dxf/errors.hpp"
#include "dxf/textcodec.hpp"

namespace dxf {

using P = Entity::Private;

namespace {

// Either spelling names a release. The AC numbers all have the same length and prefix, so
// comparing them as strings also orders them by release, which new_document() and the Writer
// constructor rely on.
struct Release {
    const char* name;
    const char* acadver;
};
// Shared by acadver_of() and version_for_writing(): a row added here is at once accepted for new
// documents and kept on writing. The range quoted in the error text of acadver_of() has to be kept
// in step by hand.
constexpr Release kReleases[] = {{"R2000", "AC1015"}, {"R2004", "AC1018"}, {"R2007", "AC1021"},
                                 {"R2010", "AC1024"}, {"R2013", "AC1027"}, {"R2018", "AC1032"}};

// Exact, case-sensitive match on either spelling: "R2010" and "AC1024" both give "AC1024", while
// "r2010" throws ValueError. new_document() calls this before it allocates anything.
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
    // A view of an array, not a container. The arrays behind kLinetypes live as long as the
    // program because the table has static storage; a StdLinetype built inside a function would
    // leave this dangling once that function returned.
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

// The value reaches the file through tag() as given, so it must already be spelled the way the
// group code expects.
RawTag raw(int code, std::string v) { return RawTag{code, std::move(v)}; }
// Uses the same repr as Writer::num(), so numbers kept as raw tags and numbers kept as attributes
// are spelled alike.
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
    // Minimum above maximum marks an empty box: the first real point compared with it replaces
    // both corners.
    h.set("$EXTMIN", Vec3{1e20, 1e20, 1e20});
    h.set("$EXTMAX", Vec3{-1e20, -1e20, -1e20});
    h.set("$LIMMIN", Vec3{});
    h.set("$LIMMAX", Vec3{420, 297, 0});
    h.set("$LTSCALE", 1.0);
    // This and the two names below refer to table entries that are added further down; renaming
    // one there means renaming it here.
    h.set("$TEXTSTYLE", QStringLiteral("Standard"));
    h.set("$CLAYER", QStringLiteral("0"));
    h.set("$DIMSTYLE", QStringLiteral("Standard"));
    h.set("$MEASUREMENT", 1LL);
    h.set("$INSUNITS", 6LL);
    // String order stands for release order: "AC1018" sorts before "AC1021" and gives cp1252,
    // "AC1021" and later give utf-8. The Writer constructor uses the same threshold, and the two
    // must agree.
    d.encoding_ = acadver >= "AC1021" ? "utf-8" : "cp1252";

    // Table heads first, then entries (handles in a stable order).
    for (auto& t : d.tables_) {
        // The name is set before bind(), the owner after it. Owner "0" means that nothing in the
        // document owns the table.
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
    // The pattern of a line type has no attributes here; it is kept as raw tags, which
    // table_entry() writes after the description. A solid line has zero elements and zero length.
    cont->raw_tags_for_update() = {raw(72, "65"), raw(73, "0"), rawd(40, 0.0)};
    for (const auto& lt : kLinetypes) {
        Entity* e = d.linetypes().add(QString::fromLatin1(lt.name), {{"description", QString::fromLatin1(lt.description)}});
        // The pattern length counts gaps as well as dashes, hence the absolute values: DASHDOT is
        // 0.5 + 0.25 + 0 + 0.25 = 1.0. A plain sum would give 0 there.
        double total = 0;
        for (double v : lt.pattern) total += std::fabs(v);
        // Group 73 must equal the number of 49 groups that follow. DASHED becomes 72=65, 73=2,
        // 40=0.75, then 49=0.5, 74=0, 49=-0.25, 74=0.
        std::vector<RawTag> tags = {raw(72, "65"), raw(73, std::to_string(lt.pattern.size())), rawd(40, total)};
        for (double v : lt.pattern) {
            tags.push_back(rawd(49, v));
            tags.push_back(raw(74, "0"));
        }
        e->raw_tags_for_update() = std::move(tags);
    }
    // Layer "0" refers to the line type Continuous by name, which is why the line types come
    // first.
    d.layers().add(QStringLiteral("0"), {{"color", 7LL}, {"linetype", QStringLiteral("Continuous")}});
    d.styles().add(QStringLiteral("Standard"), {{"font", QStringLiteral("txt")}});
    d.appids().add(QStringLiteral("ACAD"));
    d.dimstyles().add(QStringLiteral("Standard"));

    // Both blocks must exist before the layout loop below, which looks them up by name and uses
    // the result without a null check.
    d.blocks_.new_block(QStringLiteral("*Model_Space"));
    d.blocks_.new_block(QStringLiteral("*Paper_Space"));

    // OBJECTS: root dictionary, groups, layouts.
    auto object = [&](TypeId id) {
        // Creates an object, binds it and appends it to objects_. The order of calls to this
        // lambda is therefore the order in the OBJECTS section.
        Entity* e = d.create(type_of(id), false);
        d.bind(e);
        d.objects_.push_back(e);
        return e;
    };
    // Has to be the first object made: DXF readers take the first dictionary of the OBJECTS
    // section as the root from which the others are found.
    Entity* root = object(TypeId::Dictionary);
    root->dxf().set("owner", QStringLiteral("0"));
    Entity* groups = object(TypeId::Dictionary);
    Entity* layouts = object(TypeId::Dictionary);
    auto* re = new DictionaryExtra;
    // The entries hold handles, not pointers, so both child dictionaries have to be created and
    // bound before this line.
    re->entries = {{QStringLiteral("ACAD_GROUP"), groups->handle()}, {QStringLiteral("ACAD_LAYOUT"), layouts->handle()}};
    P::set_extra(root, re);
    P::set_extra(groups, new DictionaryExtra);
    groups->dxf().set("owner", root->handle());
    layouts->dxf().set("owner", root->handle());
    // Filled while the layouts are made and attached to its dictionary only after the loop, when
    // both names and handles are known.
    auto* le = new DictionaryExtra;
    int tab = 0;
    // Model space must come first: it takes tab 0 and the name "Model", and the front of
    // layout_order_ becomes modelspace_ after the loop. Paper space follows as "Layout1" with tab
    // 1.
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
        // The link runs both ways: the layout object names its block record, and the next line
        // makes the record name the layout. Changing one side alone leaves the two disagreeing.
        lo->dxf().set("block_record_handle", b->block_record()->handle());
        b->block_record()->dxf().set("layout", lo->handle());
        le->entries.emplace_back(lname, lo->handle());
        // Each Layout is allocated on its own, so its address survives growth of the store. The
        // block and layout_order_ keep plain pointers to it and depend on that.
        d.layout_store_.push_back(std::make_unique<Layout>(&d, b, lo, lname));
        Layout* l = d.layout_store_.back().get();
        b->set_layout(l);
        d.layout_order_.push_back(l);
        ++tab;
    }
    P::set_extra(layouts, le);
    d.modelspace_ = d.layout_order_.front();
    return doc;
}

// Unlike acadver_of() this never throws: a version that is not in the table, such as "AC1009",
// yields "AC1024". The Writer uses the result only to choose between UTF-8 and escaped text.
std::string Document::version_for_writing() const {
    std::string v = dxfversion().toStdString();
    for (const auto& r : kReleases)
        if (v == r.acadver) return v;
    return "AC1024";
}

// ---------------------------------------------------------------------------
// Writing

namespace {

// Serializes one document into one string. An instance is good for a single run(), which moves the
// buffer out at the end, and the document must outlive it because only a reference is kept.
class Writer {
public:
    explicit Writer(const Document& d) : doc_(d) {
        out_.reserve(1 << 16);
        utf8_ = d.version_for_writing() >= "AC1021";
    }

    // Every group in the file passes through here, as two lines: the code right-aligned to three
    // columns, then the value. tag(8, "0") appends "  8", a line break, "0" and a line break.
    void tag(int code, std::string_view value) {
        char buf[16];
        int n = std::snprintf(buf, sizeof buf, "%3d\n", code);
        out_.append(buf, size_t(n));
        bool ascii = true;
        // A line break also clears the flag although it is ASCII, because such a value needs the
        // slow path below. Everything else in the 7-bit range is copied in one piece.
        for (unsigned char c : value) ascii = ascii && c < 0x80 && c != '\n' && c != '\r';
        if (ascii) {
            out_.append(value);
        } else {
            // Before R2007 the file is 8-bit: other characters are written as
            // \U+XXXX. Line breaks inside a value would break the tag
            // structure and become spaces.
            QString q = to_qstring(value);
            // Walks UTF-16 units, not characters, so one character outside the basic plane takes
            // two steps unless the pair is joined below. A CR LF inside a value becomes two
            // spaces.
            for (qsizetype i = 0; i < q.size(); ++i) {
                char16_t u = q[i].unicode();
                if (u == '\n' || u == '\r') out_.push_back(' ');
                else if (u < 0x80) out_.push_back(char(u));
                else if (utf8_) {
                    // A surrogate pair is one character of four bytes.
                    const bool pair = q[i].isHighSurrogate() && i + 1 < q.size() && q[i + 1].isLowSurrogate();
                    out_ += to_utf8(q.mid(i, pair ? 2 : 1));
                    // The low half was written together with the high half; without this extra
                    // step it would be converted again on its own, and a lone surrogate has no
                    // valid UTF-8 form.
                    if (pair) ++i;
                } else {
                    // Exactly large enough: a backslash, "U+", four hex digits and the terminator
                    // make 8 bytes. A UTF-16 unit never needs more than four digits; a surrogate
                    // pair comes out as two escapes, U+1F600 as \U+D83D\U+DE00.
                    char esc[8];
                    std::snprintf(esc, sizeof esc, "\\U+%04X", unsigned(u));
                    out_ += esc;
                }
            }
        }
        out_.push_back('\n');
    }
    // The view points into a temporary string, which lives until the call returns; tag() copies
    // the bytes into out_ before that.
    void tag(int code, const QString& v) { tag(code, std::string_view(to_utf8(v))); }
    // Keeps literals away from the other two overloads, as a const char* could convert to a
    // string_view and to a QString equally well.
    void tag(int code, const char* v) { tag(code, std::string_view(v)); }
    void num(int code, double v) { tag(code, std::string_view(base::py::repr(v))); }
    void integer(int code, long long v) { tag(code, std::string_view(std::to_string(v))); }
    // DXF spaces the coordinates of one point ten codes apart: point(11, p) writes groups 11, 21
    // and 31. With z false the third is left out, for points the format defines as 2D.
    void point(int code, const Vec3& p, bool z = true) {
        num(code, p.x);
        num(code + 10, p.y);
        if (z) num(code + 20, p.z);
    }
    // The kind declared in the schema picks the notation, not the type the value happens to hold,
    // so a number stored for a Double attribute is always written as a double.
    void value(int code, Kind kind, const Value& v) {
        switch (kind) {
            case Kind::Point: point(code, to_vec3(v)); break;
            case Kind::Double: num(code, to_double(v)); break;
            case Kind::Int:
            case Kind::Int64: integer(code, to_int(v)); break;
            default: tag(code, to_string(v)); break;
        }
    }
    // The attributes of `e` (those present) whose names are listed, in order.
    void attrs(const Entity* e, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            // Names the type does not have and attributes that are not set are both skipped
            // silently; no default is written. Groups that must appear regardless are written by
            // the callers with an explicit fallback instead.
            int i = e->schema().find(n);
            if (i < 0 || !P::present(e, i)) continue;
            const AttrDef& d = e->schema().attrs[size_t(i)];
            value(d.code, d.kind, P::read(e, i));
        }
    }
    // Any attributes not written yet, in schema order.
    void rest(const Entity* e, std::initializer_list<const char*> done) {
        // The list has to name everything the caller has written already, or those groups appear
        // twice.
        const auto& defs = e->schema().attrs;
        for (size_t i = 0; i < defs.size(); ++i) {
            if (!P::present(e, int(i))) continue;
            bool skip = false;
            for (const char* n : done) skip = skip || std::strcmp(n, defs[i].name) == 0;
            if (skip) continue;
            value(defs[i].code, defs[i].kind, P::read(e, int(i)));
        }
    }
    // Meant to be called twice, first with false and then with true. Everything before the first
    // 1001 group belongs to the first pass, everything from it on to the second, so that XDATA
    // ends up last as the format requires.
    void raw_tags(const Entity* e, bool xdata) {
        if (xdata && e->type() == TypeId::MText) {
            mtext_xdata(*e->as<MText>());
            return;
        }
        bool in_x = false;
        for (const auto& t : e->raw_tags()) {
            if (t.code == 1001) in_x = true;
            if (in_x == xdata) tag(t.code, std::string_view(t.value));
        }
    }
    // The XDATA of an MTEXT, its ACAD group naming the handles its text
    // frame and its columns have now (a copy's parts have handles of their
    // own).
    void mtext_xdata(const MText& e) {
        // These are the parts the entity has now, while the raw tags may still list the handles of
        // the entity it was copied from. Each stored 1005 inside a list is replaced by the next
        // current handle.
        const std::vector<Entity*> frames = e.text_frames(), columns = e.columns();
        const std::vector<Entity*>* parts = nullptr;  // inside a handle list: its parts
        size_t next = 0;
        bool in_x = false, acad = false;
        // Gives the text of a 1000 group without trailing blanks, and an empty view for any other
        // code, which matches none of the marker names.
        auto marker = [](const RawTag& t) {
            std::string_view v = t.value;
            while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
            return t.code == 1000 ? v : std::string_view();
        };
        for (const auto& t : e.raw_tags()) {
            if (t.code == 1001) {
                in_x = true;
                acad = t.value == "ACAD";
                // A new application group ends any handle list still open, so that a list without
                // its end marker cannot swallow 1005 groups of the next application.
                parts = nullptr;
            }
            if (!in_x) continue;
            if (acad && parts) {
                if (t.code == 1005) {
                    // Stored handles beyond the current number of parts are dropped: with A1 and
                    // A2 in the tags and only B1 as a column, B1 is written and A2 disappears.
                    if (next < parts->size()) tag(1005, (*parts)[next++]->handle());
                    continue;
                }
                // With more parts than stored handles, the surplus goes in just before the end
                // marker: A1 and A2 in the tags and columns B1 to B3 give B1, B2, then B3 here.
                // The marker itself is written by the last line of the loop.
                if (marker(t) == "ACAD_MTEXT_TEXT_BORDERS_END" || marker(t) == "ACAD_MTEXT_COLUMNS_END") {
                    while (next < parts->size()) tag(1005, (*parts)[next++]->handle());
                    parts = nullptr;
                }
            } else if (acad && !(frames.empty() && columns.empty())) {
                // Reached only when the entity has at least one frame or column; with neither, the
                // whole ACAD group is copied as stored. The begin marker is still written below,
                // since only the groups after it are affected.
                if (marker(t) == "ACAD_MTEXT_TEXT_BORDERS_BEGIN") parts = &frames, next = 0;
                else if (marker(t) == "ACAD_MTEXT_COLUMNS_BEGIN") parts = &columns, next = 0;
            }
            tag(t.code, std::string_view(t.value));
        }
    }
    void head(const Entity* e, bool graphic) {
        tag(0, e->dxftype());
        // The group code comes from the schema because it is not the same for all types: DXF gives
        // the handle of a DIMSTYLE entry code 105 instead of 5.
        tag(e->schema().handle_code, e->handle());
        QString owner = e->dxf().supports("owner") ? e->dxf().get_str("owner") : QString();
        if (!owner.isEmpty()) tag(330, owner);
        if (graphic) {
            tag(100, "AcDbEntity");
            // Set either by the section being written or by the entity's own attribute. Model
            // space entities normally carry no group 67 at all.
            if (paper_ || e->dxf().get_int("paperspace", 0)) integer(67, 1);
            tag(8, e->dxf().get_str("layer", QStringLiteral("0")));
            attrs(e, {"linetype", "color", "lineweight", "ltscale", "invisible", "true_color", "color_name",
                      "transparency"});
        }
    }
    // The attributes head() takes care of, skipped by the default case of entity(). A name added
    // to head() must be added here and to the list in the Dimension case, or it is written twice.
    static constexpr const char* kCommon[] = {
        "owner", "layer", "linetype", "color", "lineweight", "ltscale", "invisible", "paperspace", "true_color",
        "color_name", "transparency"};

    void entity(const Entity* e) {
        if (!e->is_graphic()) {
            // A type the library keeps as raw tags: its tags as read.
            tag(0, e->dxftype());
            // A handle value of zero means the entity has none, and the group is left out. Neither
            // the common head nor children are written on this path.
            if (e->handle_value()) tag(5, e->handle());
            raw_tags(e, false);
            raw_tags(e, true);
            return;
        }
        head(e, true);
        switch (e->type()) {
            case TypeId::Line:
                tag(100, "AcDbLine");
                attrs(e, {"thickness", "start", "end", "extrusion"});
                break;
            case TypeId::Point:
                tag(100, "AcDbPoint");
                attrs(e, {"location", "thickness", "extrusion", "angle"});
                break;
            case TypeId::Circle:
            case TypeId::Arc:
                tag(100, "AcDbCircle");
                attrs(e, {"thickness", "center", "radius", "extrusion"});
                // An arc is a circle with a second subclass section. Its angles are written even
                // when unset, falling back to the full turn from 0 to 360.
                if (e->type() == TypeId::Arc) {
                    tag(100, "AcDbArc");
                    num(50, e->dxf().get_double("start_angle", 0));
                    num(51, e->dxf().get_double("end_angle", 360));
                }
                break;
            case TypeId::Text:
                tag(100, "AcDbText");
                attrs(e, {"thickness"});
                // Insertion point, height and text are always written, with fallbacks; the
                // attributes passed to attrs() appear only when set.
                point(10, e->dxf().get_vec3("insert"));
                num(40, e->dxf().get_double("height", 2.5));
                tag(1, e->dxf().get_str("text"));
                attrs(e, {"rotation", "width", "oblique", "style", "text_generation_flag", "halign", "align_point",
                          "extrusion"});
                // Not a duplicate by mistake: the format repeats this marker in TEXT, and the
                // vertical alignment belongs to the second section.
                tag(100, "AcDbText");
                attrs(e, {"valign"});
                break;
            case TypeId::MText: {
                tag(100, "AcDbMText");
                point(10, e->dxf().get_vec3("insert"));
                num(40, e->dxf().get_double("char_height", 2.5));
                attrs(e, {"width", "defined_height", "attachment_point", "flow_direction"});
                std::string text = to_utf8(e->dxf().get_str("text"));
                // Long content goes in chunks of 250 bytes (group 3), the rest in group 1.
                size_t at = 0;
                // Text of exactly 250 bytes stays whole; 600 ASCII bytes give two group 3 chunks
                // and 100 bytes in group 1. Since more than 250 bytes remain inside the loop,
                // text[at + n] below is always in range.
                while (text.size() - at > 250) {
                    size_t n = 250;
                    while (n > 0 && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) --n;
                    // The chunk ends before the first byte that starts a character. If a
                    // three-byte character begins at offset 249, byte 250 is a continuation byte,
                    // so n drops to 249 and the character opens the next chunk.
                    tag(3, std::string_view(text).substr(at, n));
                    at += n;
                }
                tag(1, std::string_view(text).substr(at));
                attrs(e, {"style", "extrusion", "text_direction", "rotation", "line_spacing_style",
                          "line_spacing_factor"});
                break;
            }
            case TypeId::Insert:
                tag(100, "AcDbBlockReference");
                attrs(e, {"attribs_follow"});
                tag(2, e->dxf().get_str("name"));
                point(10, e->dxf().get_vec3("insert"));
                attrs(e, {"xscale", "yscale", "zscale", "rotation", "column_count", "row_count", "column_spacing",
                          "row_spacing", "extrusion"});
                break;
            case TypeId::LWPolyline: {
                tag(100, "AcDbPolyline");
                const auto& vs = e->as<LWPolyline>()->vertices();
                // The vertex count precedes the vertices and must equal the number of 10/20 pairs
                // written below.
                integer(90, (long long)vs.size());
                integer(70, e->dxf().get_int("flags", 0));
                attrs(e, {"const_width", "elevation", "thickness"});
                for (const auto& v : vs) {
                    num(10, v.x);
                    num(20, v.y);
                    // Widths and bulge follow the 10/20 pair they belong to, since only the order
                    // ties them to a vertex. If either width is nonzero both are written; zero
                    // values are left out.
                    if (v.start_width != 0 || v.end_width != 0) {
                        num(40, v.start_width);
                        num(41, v.end_width);
                    }
                    if (v.bulge != 0) num(42, v.bulge);
                }
                attrs(e, {"extrusion"});
                break;
            }
            case TypeId::Dimension:
                tag(100, "AcDbDimension");
                attrs(e, {"version", "geometry", "defpoint", "text_midpoint"});
                integer(70, e->dxf().get_int("dimtype", 0));
                attrs(e, {"attachment_point", "line_spacing_style", "line_spacing_factor", "actual_measurement",
                          "text"});
                tag(3, e->dxf().get_str("dimstyle", QStringLiteral("Standard")));
                attrs(e, {"text_rotation", "horizontal_direction", "extrusion"});
                tag(100, "AcDbAlignedDimension");
                attrs(e, {"insert", "defpoint2", "defpoint3", "angle", "oblique_angle"});
                // The low four bits hold the dimension type and the higher ones are flags: 32 & 15
                // is 0 and gets the marker, 33 & 15 is 1 and does not.
                if ((e->dxf().get_int("dimtype", 0) & 15) == 0) tag(100, "AcDbRotatedDimension");
                // Names what this case and head() have written, so that only what remains in the
                // schema follows.
                rest(e, {"version", "geometry", "defpoint", "text_midpoint", "dimtype", "attachment_point",
                         "line_spacing_style", "line_spacing_factor", "actual_measurement", "text", "dimstyle",
                         "text_rotation", "horizontal_direction", "extrusion", "insert", "defpoint2", "defpoint3",
                         "angle", "oblique_angle", "owner", "layer", "linetype", "color", "lineweight", "ltscale",
                         "invisible", "paperspace", "true_color", "color_name", "transparency"});
                break;
            default: {
                // Other types: their own attributes under their first subclass.
                const auto& subs = e->schema().subclasses;
                // The first subclass in the schema is passed over, as head() has already written
                // the common entity section.
                if (subs.size() > 1) tag(100, std::string_view(subs[1]));
                const auto& defs = e->schema().attrs;
                for (size_t i = 0; i < defs.size(); ++i) {
                    if (!P::present(e, int(i))) continue;
                    bool common = false;
                    for (const char* n : kCommon) common = common || std::strcmp(n, defs[i].name) == 0;
                    if (!common) value(defs[i].code, defs[i].kind, P::read(e, int(i)));
                }
                break;
            }
        }
        raw_tags(e, false);
        raw_tags(e, true);
        // Children come directly after their parent's XDATA, and deleted ones are skipped. The
        // parts of an MTEXT go through entity() again and so may have children of their own.
        if (auto* ce = dynamic_cast<const ChildrenExtra*>(e->extra())) {
            for (const Entity* c : ce->children) {
                if (!c->is_alive()) continue;
                // Vertices and attributes, or the parts of an MTEXT (whole
                // entities of their own).
                if (c->type() == TypeId::Vertex || c->type() == TypeId::Attrib) child(c);
                else entity(c);
            }
            if (ce->seqend) {
                // Ends the list of children for a reader. It has no groups beyond the common head.
                head(ce->seqend, true);
            }
        }
    }

    // For parts that exist only inside a parent: unlike entity(), it never looks for children.
    void child(const Entity* c) {
        head(c, true);
        if (c->type() == TypeId::Vertex) {
            tag(100, "AcDbVertex");
            tag(100, "AcDb2dVertex");
            attrs(c, {"location", "start_width", "end_width", "bulge", "flags", "tangent"});
        } else if (c->type() == TypeId::Attrib) {
            tag(100, "AcDbText");
            point(10, c->dxf().get_vec3("insert"));
            num(40, c->dxf().get_double("height", 2.5));
            tag(1, c->dxf().get_str("text"));
            attrs(c, {"rotation", "width", "oblique", "style", "text_generation_flag", "halign", "align_point",
                      "extrusion"});
            tag(100, "AcDbAttribute");
            tag(2, c->dxf().get_str("tag"));
            integer(70, c->dxf().get_int("flags", 0));
            attrs(c, {"field_length", "valign"});
        }
        raw_tags(c, false);
        raw_tags(c, true);
    }

    void table_entry(const Entity* e, const char* subclass) {
        tag(0, e->dxftype());
        tag(e->schema().handle_code, e->handle());
        tag(330, e->dxf().get_str("owner"));
        tag(100, "AcDbSymbolTableRecord");
        tag(100, subclass);
        tag(2, e->dxf().get_str("name"));
        // Asked of the schema first, because not every kind of table entry has flags.
        if (e->dxf().supports("flags")) integer(70, e->dxf().get_int("flags", 0));
        switch (e->type()) {
            case TypeId::Layer:
                // Colour, line type and line weight are written for every layer, with these
                // fallbacks when unset.
                integer(62, e->dxf().get_int("color", 7));
                tag(6, e->dxf().get_str("linetype", QStringLiteral("Continuous")));
                attrs(e, {"plot"});
                integer(370, e->dxf().get_int("lineweight", -3));
                break;
            case TypeId::Linetype:
                // Only the description is an attribute. The dash pattern follows from raw_tags()
                // after the switch, in the form new_document() stores it.
                tag(3, e->dxf().get_str("description"));
                break;
            case TypeId::TextStyle:
                num(40, e->dxf().get_double("height", 0));
                num(41, e->dxf().get_double("width", 1));
                num(50, e->dxf().get_double("oblique", 0));
                integer(71, e->dxf().get_int("generation_flags", 0));
                num(42, e->dxf().get_double("last_height", 2.5));
                tag(3, e->dxf().get_str("font", QStringLiteral("txt")));
                tag(4, e->dxf().get_str("bigfont"));
                break;
            case TypeId::BlockRecord:
                attrs(e, {"layout"});
                integer(70, e->dxf().get_int("units", 0));
                integer(280, e->dxf().get_int("explode", 1));
                integer(281, e->dxf().get_int("scale", 0));
                break;
            case TypeId::VPort:
                // A fixed default view, the same for every viewport entry. The points with false
                // are 2D and take two groups each; the view direction and target in 16 and 17 take
                // three.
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
                break;
            default: {
                const auto& defs = e->schema().attrs;
                for (size_t i = 0; i < defs.size(); ++i) {
                    std::string_view n = defs[i].name;
                    // Skips what was written ahead of the switch; the other attributes follow in
                    // schema order.
                    if (n == "name" || n == "flags" || n == "owner" || !P::present(e, int(i))) continue;
                    value(defs[i].code, defs[i].kind, P::read(e, int(i)));
                }
            }
        }
        raw_tags(e, false);
        raw_tags(e, true);
    }

    // Chosen by the type of the entry, not by the name of its table. It returns string literals,
    // so the pointer never expires.
    static const char* record_subclass(TypeId id) {
        switch (id) {
            case TypeId::Layer: return "AcDbLayerTableRecord";
            case TypeId::Linetype: return "AcDbLinetypeTableRecord";
            case TypeId::TextStyle: return "AcDbTextStyleTableRecord";
            case TypeId::DimStyle: return "AcDbDimStyleTableRecord";
            case TypeId::AppId: return "AcDbRegAppTableRecord";
            case TypeId::BlockRecord: return "AcDbBlockTableRecord";
            case TypeId::VPort: return "AcDbViewportTableRecord";
            case TypeId::View: return "AcDbViewTableRecord";
            case TypeId::Ucs: return "AcDbUCSTableRecord";
            default: return "AcDbSymbolTableRecord";
        }
    }

    void object(const Entity* e) {
        tag(0, e->dxftype());
        tag(5, e->handle());
        QString owner = e->dxf().supports("owner") ? e->dxf().get_str("owner") : QString();
        if (!owner.isEmpty()) tag(330, owner);
        // Null for any object that is not a dictionary, which then falls through to the branches
        // below.
        if (auto* d = e->as<DictionaryObject>()) {
            tag(100, "AcDbDictionary");
            attrs(e, {"hard_owned"});
            integer(281, e->dxf().get_int("cloning", 1));
            // Each entry is a pair whose order matters: the name in group 3, then the handle it
            // stands for in group 350.
            for (const auto& [k, h] : d->entries()) {
                tag(3, k);
                tag(350, h);
            }
        } else if (e->type() == TypeId::LayoutObject) {
            // Plot settings are constants except for the page setup name.
            tag(100, "AcDbPlotSettings");
            tag(1, e->dxf().get_str("page_setup_name"));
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
            // The marker is needed because codes are reused: group 1 above is the page setup name,
            // while group 1 below is the name of the layout.
            tag(100, "AcDbLayout");
            tag(1, e->dxf().get_str("name"));
            attrs(e, {"layout_flags", "taborder", "limmin", "limmax", "insert_base", "extmin", "extmax",
                      "elevation", "ucs_origin", "ucs_xaxis", "ucs_yaxis", "ucs_type", "block_record_handle",
                      "viewport_handle"});
        } else {
            // The owner went out as group 330 above; every other attribute that is set follows in
            // schema order.
            rest(e, {"owner"});
        }
        raw_tags(e, false);
        raw_tags(e, true);
    }

    std::string run() {
        // HEADER
        tag(0, "SECTION");
        tag(2, "HEADER");
        for (const auto& v : doc_.header().vars()) {
            // The stored value is passed over and the document's current seed is written after the
            // loop, since entities created later will have moved it on.
            if (v.name == "$HANDSEED") continue;
            tag(9, std::string_view(v.name));
            if (auto* p = std::get_if<Vec3>(&v.value)) {
                bool two_d = v.name == "$LIMMIN" || v.name == "$LIMMAX";
                // A point variable starts at its own code when that lies between 10 and 18,
                // otherwise at 10. The drawing limits are 2D and have no third group.
                point(v.code >= 10 && v.code <= 18 ? v.code : 10, *p, !two_d);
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
        tag(0, "SECTION");
        tag(2, "CLASSES");
        tag(0, "ENDSEC");
        // TABLES
        tag(0, "SECTION");
        tag(2, "TABLES");
        for (const auto& t : doc_.tables()) {
            Entity* h = t->head();
            tag(0, "TABLE");
            tag(2, std::string_view(t->name()));
            // A table without a head is still written, only without a handle.
            if (h) tag(5, h->handle());
            tag(330, "0");
            tag(100, "AcDbSymbolTable");
            integer(70, (long long)t->size());
            // The format gives this one table a second subclass marker ahead of its entries.
            if (t->name() == "DIMSTYLE") tag(100, "AcDbDimStyleTable");
            for (Entity* e : t->entries()) table_entry(e, record_subclass(e->type()));
            tag(0, "ENDTAB");
        }
        tag(0, "ENDSEC");
        // BLOCKS
        tag(0, "SECTION");
        tag(2, "BLOCKS");
        for (BlockLayout* b : doc_.blocks()) {
            const Entity* be = b->block_entity();
            head(be, true);
            tag(100, "AcDbBlockBegin");
            tag(2, b->name());
            integer(70, be->dxf().get_int("flags", 0));
            point(10, b->base_point());
            tag(3, b->name());
            tag(1, be->dxf().get_str("xref_path"));
            // Model space and the active paper space are written in ENTITIES.
            bool in_entities = b->is_modelspace_block() ||
                               b->name().compare(QLatin1String("*Paper_Space"), Qt::CaseInsensitive) == 0;
            // The contents of these two blocks are left to ENTITIES; written here as well, each
            // entity and its handle would occur twice. The name has to match completely, so
            // "*Paper_Space0" keeps its contents here.
            if (!in_entities)
                for (Entity* e : *b) entity(e);
            head(b->endblk(), true);
            tag(100, "AcDbBlockEnd");
        }
        tag(0, "ENDSEC");
        // ENTITIES: model space, then the first paper space.
        tag(0, "SECTION");
        tag(2, "ENTITIES");
        for (Entity* e : doc_.modelspace()) entity(e);
        // While this is set, head() marks every graphic entity with group 67, which is how a
        // reader tells paper space from model space in this shared section.
        paper_ = true;
        // Uses the same name test as the BLOCKS loop. If the two differed, a paper space would be
        // written twice or not at all.
        for (Layout* l : doc_.layouts())
            if (l->block()->name().compare(QLatin1String("*Paper_Space"), Qt::CaseInsensitive) == 0)
                for (Entity* e : *l) entity(e);
        paper_ = false;
        tag(0, "ENDSEC");
        // OBJECTS
        tag(0, "SECTION");
        tag(2, "OBJECTS");
        for (Entity* o : doc_.objects()) object(o);
        tag(0, "ENDSEC");
        tag(0, "EOF");
        // The explicit move is needed because out_ is a member, which a plain return would copy.
        // The writer is spent afterwards.
        return std::move(out_);
    }

private:
    const Document& doc_;
    std::string out_;
    bool utf8_ = true;
    // True only while run() writes the paper space part of ENTITIES.
    bool paper_ = false;
};

}  // namespace

QByteArray Document::to_dxf() const {
    // A new Writer for each call, so repeated calls do not share a buffer or any state.
    std::string s = Writer(*this).run();
    return QByteArray(s.data(), qsizetype(s.size()));
}

void Document::saveas(const QString& path) const {
    // The whole file is built in memory before the path is touched, so an exception while
    // serializing leaves an existing file as it was.
    QByteArray data = to_dxf();
    try {
        base::atomic_write(path, data);
    } catch (const base::IOError& e) {
        // Callers see the library's own error type with the same message. Only IOError is
        // translated; other exceptions pass through unchanged.
        throw FileError(e.what());
    }
}

}  // namespace dxf
