/*
 * Builds the tables that tell, for each known DXF type, which group code carries which attribute,
 * of what kind, under which subclass marker and with what default. The Registry constructor
 * describes a type through Builder calls and hands it to add(), where finish() derives lookup
 * chains, sizes and offsets from the attribute list before the type is indexed by name and by id.
 * This happens once, on the first call of registry(); find_type, type_of and known_entity_types
 * read the result. Attributes are addressed by their position, so the order of the declarations is
 * part of the data.
 */
#include "dxf/entities/schema.hpp"

#include <cmath>
#include <memory>
#include <numbers>

namespace dxf::entities {

using namespace dxf::tags;

// Bytes one attribute takes, from which finish() computes the offsets; a Point is three doubles, 3
// * 8 = 24. A new Kind needs its own case here, since a value without one falls through to the 8
// at the end and would shift the offsets of the attributes behind it.
size_t kind_size(Kind k) {
    switch (k) {
        case Kind::Int: return 4;
        case Kind::Int64: return 8;
        case Kind::Double: return 8;
        case Kind::Text: return 4;
        case Kind::Name: return 4;
        case Kind::Handle: return 4;
        case Kind::Point: return 24;
    }
    return 8;
}

// The result is a position in attrs, which also indexes sizes, offsets and code_next, or -1 for a
// name the type does not have.
int TypeInfo::find(std::string_view n) const {
    auto it = name_index.find(n);
    return it == name_index.end() ? -1 : it->second;
}

int TypeInfo::subclass_index(std::string_view marker) const {
    // Starts at 1 because position 0 holds the empty marker the Builder constructor puts there.
    // For the types built here an empty `marker` therefore gives -1 and not 0.
    for (size_t i = 1; i < subclasses.size(); ++i)
        if (subclasses[i] == marker) return int(i);
    return -1;
}

namespace {

constexpr Kind I = Kind::Int, D = Kind::Double, T = Kind::Text, N = Kind::Name,
               H = Kind::Handle, P = Kind::Point;

// These helpers fix the type a default is stored with. F(0) turns the integer literal into a
// double, so the Value of a Double attribute holds 0.0 and not an integer.
Value S(const char* s) { return QString::fromUtf8(s); }
Value V(double x, double y, double z) { return Vec3{x, y, z}; }
Value F(double d) { return d; }
Value Int(long long i) { return i; }

// Collects one TypeInfo through chained calls. `sub` works as a cursor: an attribute takes the
// subclass it stands on when the attribute is added. -1 binds to no marker, 0 means the part ahead
// of the first marker, and 1 upwards are positions in t.subclasses. Registry::add() moves t out,
// so a Builder serves for one type and is done after that.
struct Builder {
    TypeInfo t;
    int sub = -1;

    Builder(const char* name, TypeId id, Category cat) {
        t.name = name;
        t.id = id;
        t.category = cat;
        // Reserves position 0, so that the first marker named by in() gets 1 and 0 keeps its
        // meaning of "ahead of the markers".
        t.subclasses.push_back("");
    }
    // Moves the cursor to a subclass and appends the marker at its first mention. A later call
    // with the same marker finds the old position again, so a marker never gets two numbers and
    // attributes can be added to it in several steps.
    Builder& in(const char* subclass) {
        int i = t.subclass_index(subclass);
        if (i < 0) {
            t.subclasses.push_back(subclass);
            i = int(t.subclasses.size()) - 1;
        }
        sub = i;
        return *this;
    }
    Builder& any() {
        sub = -1;
        return *this;
    }
    Builder& before_markers() {
        sub = 0;
        return *this;
    }
    // The subclass comes from the cursor, so in() or any() has to be called before the attributes
    // it is meant for. Where `d` is left out, a default-constructed Value is stored; true_color
    // and others for which no default is given are declared this way.
    Builder& a(const char* name, int code, Kind k, Value d = {}) {
        t.attrs.push_back(AttrDef{name, code, k, sub, std::move(d)});
        return *this;
    }
    // Stores the code together with the cursor, so it has to follow the in() or any() it belongs
    // to: HATCH ties 91 to AcDbHatch, LTYPE ties 72 to no marker. One type holds one such pair,
    // and a second call would replace the first.
    Builder& raw_from(int code) {
        t.raw_from_code = code;
        t.raw_from_subclass = sub;
        return *this;
    }
    Builder& handle_code(int c) {
        t.handle_code = c;
        return *this;
    }
    // The attributes every graphic entity has (group codes of AcDbEntity).
    Builder& graphic() {
        // Leaves the cursor on -1, unlike owner(), which restores it. An attribute added after
        // graphic() without a new in() would be bound to no marker as well.
        sub = -1;
        a("layer", 8, N, S("0"));
        a("linetype", 6, N, S("BYLAYER"));
        // 256 for the color and -1 for the lineweight mean "by layer" in DXF, as the name BYLAYER
        // does for the linetype. An entity without these groups thus follows its layer.
        a("color", 62, I, Int(256));
        a("lineweight", 370, I, Int(-1));
        a("ltscale", 48, D, F(1.0));
        a("invisible", 60, I, Int(0));
        a("paperspace", 67, I, Int(0));
        a("true_color", 420, I);
        a("color_name", 430, T);
        a("transparency", 440, I);
        a("shadow_mode", 284, I);
        a("material_handle", 347, H);
        a("visualstyle_handle", 348, H);
        a("plotstyle_enum", 380, I);
        a("plotstyle_handle", 390, H);
        return *this;
    }
    Builder& owner() {
        // The owner's 330 is written ahead of the first marker. Binding it to position 0 keeps it
        // apart from a 330 with another meaning further down, such as block_record_handle under
        // AcDbLayout. Saving the cursor lets the call stand anywhere in a chain.
        int keep = sub;
        sub = 0;
        a("owner", 330, H);
        sub = keep;
        return *this;
    }
};

// Has to run after the last a() and once per type: sizes and offsets are appended to, so a second
// run would double them. Group codes index the vectors directly, which requires every code to be
// at least 0 and below kMaxCode; the highest one declared here is 441. Positions are stored in 16
// bits, with -1 for "none".
void finish(TypeInfo& t) {
    t.code_head.assign(TypeInfo::kMaxCode, -1);
    t.code_next.assign(t.attrs.size(), -1);
    // Remembers the last attribute seen for a code, so chains grow at their end and keep the
    // declaration order. In LAYOUT the code 330 belongs to owner at position 0 and
    // block_record_handle at 14: code_head[330] becomes 0, code_next[0] becomes 14, and
    // code_next[14] stays -1.
    std::vector<int16_t> tail(TypeInfo::kMaxCode, -1);
    for (size_t i = 0; i < t.attrs.size(); ++i) {
        t.sizes.push_back(uint8_t(kind_size(t.attrs[i].kind)));
        // emplace does not overwrite, so if a type declared a name twice, find() would give the
        // earlier attribute.
        t.name_index.emplace(t.attrs[i].name, int(i));
        int c = t.attrs[i].code;
        if (tail[size_t(c)] < 0) t.code_head[size_t(c)] = int16_t(i);
        else t.code_next[size_t(tail[size_t(c)])] = int16_t(i);
        tail[size_t(c)] = int16_t(i);
    }
    // One bit per attribute, rounded up to whole words of 64: LINE with 20 attributes needs (20 +
    // 63) / 64 = 1 word, DIMSTYLE with 77 needs (77 + 63) / 64 = 2. RAW has no attributes and
    // still gets one word.
    t.mask_words = int((t.attrs.size() + 63) / 64);
    if (t.mask_words == 0) t.mask_words = 1;
    if (!t.attrs.empty()) {
        // A running sum without padding, closed by the total, so offsets has one entry more than
        // attrs. LINE starts with owner at 0, start at 4, end at 28, thickness at 52 and extrusion
        // at 60; a double may therefore begin at an offset that is no multiple of 8. For a type
        // without attributes offsets stays empty.
        uint32_t off = 0;
        for (uint8_t s : t.sizes) {
            t.offsets.push_back(off);
            off += s;
        }
        t.offsets.push_back(off);
    }
}

// An ARC record carries the circle's subclass and then its own, so both types share this part. The
// cursor is left on AcDbCircle, and ARC has to call in() before it adds its angles.
void circle_attrs(Builder& b) {
    b.in("AcDbCircle").a("center", 10, P, V(0, 0, 0)).a("radius", 40, D, F(1.0)).a("thickness", 39, D, F(0))
        .a("extrusion", 210, P, V(0, 0, 1));
}

// TEXT holds the vertical alignment in group 73. ATTRIB and ATTDEF use 73 for field_length and 74
// for valign, so they pass false here and declare both under their own marker. With true for them,
// the type would have two attributes named valign.
void text_attrs(Builder& b, bool with_valign73) {
    b.in("AcDbText")
        .a("insert", 10, P, V(0, 0, 0))
        .a("align_point", 11, P)
        .a("height", 40, D, F(2.5))
        .a("text", 1, T, S(""))
        .a("rotation", 50, D, F(0))
        .a("oblique", 51, D, F(0))
        .a("style", 7, N, S("Standard"))
        .a("width", 41, D, F(1))
        .a("halign", 72, I, Int(0))
        .a("text_generation_flag", 71, I, Int(0))
        .a("thickness", 39, D, F(0))
        .a("extrusion", 210, P, V(0, 0, 1));
    if (with_valign73) b.a("valign", 73, I, Int(0));
}

void dimension_attrs(Builder& b) {
    // Bound to no marker because the groups of a dimension are spread over several subclasses that
    // depend on its kind: a linear dimension has other markers than a radial one, while the codes
    // keep one meaning throughout this list.
    b.any()
        .a("version", 280, I, Int(0))
        .a("geometry", 2, N, S(""))
        .a("dimstyle", 3, N, S("Standard"))
        .a("defpoint", 10, P, V(0, 0, 0))
        .a("text_midpoint", 11, P)
        .a("insert", 12, P)
        .a("dimtype", 70, I, Int(0))
        .a("attachment_point", 71, I, Int(5))
        .a("line_spacing_style", 72, I, Int(1))
        .a("line_spacing_factor", 41, D, F(1))
        .a("actual_measurement", 42, D)
        .a("text", 1, T, S(""))
        .a("oblique_angle", 52, D, F(0))
        .a("text_rotation", 53, D, F(0))
        .a("horizontal_direction", 51, D, F(0))
        .a("extrusion", 210, P, V(0, 0, 1))
        .a("defpoint2", 13, P, V(0, 0, 0))
        .a("defpoint3", 14, P, V(0, 0, 0))
        .a("defpoint4", 15, P, V(0, 0, 0))
        .a("defpoint5", 16, P, V(0, 0, 0))
        .a("angle", 50, D, F(0))
        .a("leader_length", 40, D);
}

// Shared by SPLINE and HELIX. The three n_ attributes are the counts as the file states them; the
// knots and points themselves are not declared, as their codes repeat within a record and an
// attribute stands for a single value. The tangents have no default.
void spline_attrs(Builder& b) {
    b.in("AcDbSpline")
        .a("extrusion", 210, P, V(0, 0, 1))
        .a("flags", 70, I, Int(0))
        .a("degree", 71, I, Int(3))
        .a("n_knots", 72, I, Int(0))
        .a("n_control_points", 73, I, Int(0))
        .a("n_fit_points", 74, I, Int(0))
        .a("knot_tolerance", 42, D, F(1e-10))
        .a("control_point_tolerance", 43, D, F(1e-10))
        .a("fit_tolerance", 44, D, F(1e-10))
        .a("start_tangent", 12, P)
        .a("end_tangent", 13, P);
}

// IMAGE and WIPEOUT have the same groups under different markers, hence the parameter. The
// vertices of the clipping boundary follow group 91 as a repeated code, so the attributes end
// there and raw_from(91) marks the place.
void image_attrs(Builder& b, const char* subclass) {
    b.in(subclass)
        .a("class_version", 90, I, Int(0))
        .a("insert", 10, P, V(0, 0, 0))
        .a("u_pixel", 11, P, V(1, 0, 0))
        .a("v_pixel", 12, P, V(0, 1, 0))
        .a("image_size", 13, P, V(1, 1, 0))
        .a("image_def_handle", 340, H)
        .a("flags", 70, I, Int(3))
        .a("clipping", 280, I, Int(0))
        .a("brightness", 281, I, Int(50))
        .a("contrast", 282, I, Int(50))
        .a("fade", 283, I, Int(0))
        .a("image_def_reactor_handle", 360, H)
        .a("clipping_boundary_type", 71, I, Int(1))
        .raw_from(91);
}

// `types` owns the descriptions; by_name and by_id point into them. Several names may share an id,
// so by_name can lead to more types than by_id does.
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string_view, const TypeInfo*> by_name;
    std::vector<const TypeInfo*> by_id;
    std::vector<std::string> entity_names;

    void add(Builder& b) {
        // The description lives on the heap from here on and does not move when `types` grows. The
        // pointers in both indexes, and the view of the name that serves as key, rely on that.
        auto t = std::make_unique<TypeInfo>(std::move(b.t));
        finish(*t);
        size_t id = size_t(t->id);
        // Ids that have not been registered leave null entries between the others. The first type
        // of an id keeps the place, which decides for MULTILEADER and MLEADER: both have
        // TypeId::MultiLeader, and type_of() gives MULTILEADER because it is added first.
        if (by_id.size() <= id) by_id.resize(id + 1, nullptr);
        if (!by_id[id]) by_id[id] = t.get();
        // BLOCK and ENDBLK enclose the content of a block definition and are not entities within
        // it, so they stay out of the list although they have the common graphic attributes.
        if (t->category == Category::Graphic && t->id != TypeId::Block && t->id != TypeId::EndBlk)
            entity_names.push_back(t->name);
        types.push_back(std::move(t));
        // `t` has been moved from by now, so the name and the pointer are taken from types.back().
        by_name.emplace(types.back()->name, types.back().get());
    }

    Registry() {
        const double kTau = 2 * std::numbers::pi;
        {
            // Has no attributes, not even an owner. find_type() hides it, so it is reached through
            // type_of(TypeId::Raw) and not by a record that happens to be named RAW.
            Builder b("RAW", TypeId::Raw, Category::Raw);
            add(b);
        }
        // With owner() called first, owner is attribute 0 of every graphic type. The common
        // attributes are added last by b.graphic() and take the 15 positions at the end, behind
        // the type's own.
        auto graphic = [&](const char* name, TypeId id) {
            Builder b(name, id, Category::Graphic);
            b.owner();
            return b;
        };
        {
            auto b = graphic("LINE", TypeId::Line);
            b.in("AcDbLine").a("start", 10, P, V(0, 0, 0)).a("end", 11, P, V(0, 0, 0)).a("thickness", 39, D, F(0))
                .a("extrusion", 210, P, V(0, 0, 1));
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("POINT", TypeId::Point);
            b.in("AcDbPoint").a("location", 10, P, V(0, 0, 0)).a("thickness", 39, D, F(0))
                .a("extrusion", 210, P, V(0, 0, 1)).a("angle", 50, D, F(0));
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("CIRCLE", TypeId::Circle);
            circle_attrs(b);
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("ARC", TypeId::Arc);
            circle_attrs(b);
            b.in("AcDbArc").a("start_angle", 50, D, F(0)).a("end_angle", 51, D, F(360));
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("ELLIPSE", TypeId::Ellipse);
            // The parameters of an ellipse are radians, so a full ellipse runs from 0 to 2 * pi.
            // The angles of ARC are degrees and end at 360.
            b.in("AcDbEllipse").a("center", 10, P, V(0, 0, 0)).a("major_axis", 11, P, V(1, 0, 0))
                .a("extrusion", 210, P, V(0, 0, 1)).a("ratio", 40, D, F(1)).a("start_param", 41, D, F(0))
                .a("end_param", 42, D, F(kTau));
            b.graphic();
            add(b);
        }
        // Both records use the marker AcDbTrace with the same groups; the name and the id are what
        // tells them apart.
        for (auto [name, id] : {std::pair{"SOLID", TypeId::Solid}, std::pair{"TRACE", TypeId::Trace}}) {
            auto b = graphic(name, id);
            b.in("AcDbTrace").a("vtx0", 10, P, V(0, 0, 0)).a("vtx1", 11, P, V(0, 0, 0)).a("vtx2", 12, P, V(0, 0, 0))
                .a("vtx3", 13, P, V(0, 0, 0)).a("thickness", 39, D, F(0)).a("extrusion", 210, P, V(0, 0, 1));
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("3DFACE", TypeId::Face3d);
            b.in("AcDbFace").a("vtx0", 10, P, V(0, 0, 0)).a("vtx1", 11, P, V(0, 0, 0)).a("vtx2", 12, P, V(0, 0, 0))
                .a("vtx3", 13, P, V(0, 0, 0)).a("invisible_edges", 70, I, Int(0));
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("TEXT", TypeId::Text);
            text_attrs(b, true);
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("ATTRIB", TypeId::Attrib);
            text_attrs(b, false);
            b.in("AcDbAttribute").a("tag", 2, T, S("")).a("flags", 70, I, Int(0)).a("field_length", 73, I, Int(0))
                .a("valign", 74, I, Int(0)).a("lock_position", 280, I, Int(0));
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("ATTDEF", TypeId::AttDef);
            text_attrs(b, false);
            b.in("AcDbAttributeDefinition").a("prompt", 3, T, S("")).a("tag", 2, T, S("")).a("flags", 70, I, Int(0))
                .a("field_length", 73, I, Int(0)).a("valign", 74, I, Int(0)).a("lock_position", 280, I, Int(0));
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("MTEXT", TypeId::MText);
            // Several codes differ in meaning from TEXT: 41 is the width of the text frame and not
            // a width factor, 72 the flow direction and not halign, 73 the line spacing style and
            // not valign. Attribute lists of the two types cannot be merged by code.
            b.in("AcDbMText")
                .a("insert", 10, P, V(0, 0, 0))
                .a("char_height", 40, D, F(2.5))
                .a("width", 41, D)
                .a("defined_height", 46, D)
                .a("attachment_point", 71, I, Int(1))
                .a("flow_direction", 72, I, Int(1))
                .a("text", 1, T, S(""))
                .a("style", 7, N, S("Standard"))
                .a("extrusion", 210, P, V(0, 0, 1))
                .a("text_direction", 11, P, V(1, 0, 0))
                .a("rect_width", 42, D)
                .a("rect_height", 43, D)
                .a("rotation", 50, D, F(0))
                .a("line_spacing_style", 73, I, Int(1))
                .a("line_spacing_factor", 44, D, F(1))
                .a("bg_fill", 90, I)
                .a("bg_fill_color", 63, I)
                .a("box_fill_scale", 45, D)
                .a("bg_fill_color_name", 431, T)
                .a("bg_fill_true_color", 421, I)
                .a("bg_fill_transparency", 441, I);
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("INSERT", TypeId::Insert);
            // Bound to no marker, since a plain insert is written under AcDbBlockReference and one
            // with rows and columns under AcDbMInsertBlock. The counts default to 1, which makes a
            // record without them a single insertion and not an empty grid.
            b.any()
                .a("attribs_follow", 66, I, Int(0))
                .a("name", 2, N, S(""))
                .a("insert", 10, P, V(0, 0, 0))
                .a("xscale", 41, D, F(1))
                .a("yscale", 42, D, F(1))
                .a("zscale", 43, D, F(1))
                .a("rotation", 50, D, F(0))
                .a("column_count", 70, I, Int(1))
                .a("row_count", 71, I, Int(1))
                .a("column_spacing", 44, D, F(0))
                .a("row_spacing", 45, D, F(0))
                .a("extrusion", 210, P, V(0, 0, 1));
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("POLYLINE", TypeId::Polyline);
            // The marker depends on the kind of polyline (2D, 3D, polygon mesh or polyface mesh),
            // while the codes agree, so no marker is named. The vertices are records of their own,
            // declared as VERTEX next.
            b.any()
                .a("attribs_follow", 66, I)
                .a("elevation", 10, P, V(0, 0, 0))
                .a("flags", 70, I, Int(0))
                .a("default_start_width", 40, D, F(0))
                .a("default_end_width", 41, D, F(0))
                .a("m_count", 71, I, Int(0))
                .a("n_count", 72, I, Int(0))
                .a("m_smooth_density", 73, I, Int(0))
                .a("n_smooth_density", 74, I, Int(0))
                .a("smooth_type", 75, I, Int(0))
                .a("thickness", 39, D, F(0))
                .a("extrusion", 210, P, V(0, 0, 1));
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("VERTEX", TypeId::Vertex);
            // Here vtx0 to vtx3 are integers, the vertex numbers of a polyface mesh face. The
            // attributes of the same names in SOLID and 3DFACE are points, so code that goes by
            // name has to look at the type as well.
            b.any()
                .a("location", 10, P, V(0, 0, 0))
                .a("start_width", 40, D, F(0))
                .a("end_width", 41, D, F(0))
                .a("bulge", 42, D, F(0))
                .a("flags", 70, I, Int(0))
                .a("tangent", 50, D)
                .a("vtx0", 71, I)
                .a("vtx1", 72, I)
                .a("vtx2", 73, I)
                .a("vtx3", 74, I)
                .a("vertex_identifier", 91, I);
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("SEQEND", TypeId::Seqend);
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("LWPOLYLINE", TypeId::LWPolyline);
            // count is the number of vertices the file states. Position, widths and bulge repeat
            // for each vertex, so they cannot be attributes with one value and are not declared.
            b.in("AcDbPolyline").a("count", 90, I, Int(0)).a("flags", 70, I, Int(0)).a("const_width", 43, D, F(0))
                .a("elevation", 38, D, F(0)).a("thickness", 39, D, F(0)).a("extrusion", 210, P, V(0, 0, 1));
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("SPLINE", TypeId::Spline);
            spline_attrs(b);
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("HELIX", TypeId::Helix);
            // The spline part stands ahead of the helix's own part, and codes occur in both: 12 is
            // start_tangent under AcDbSpline and axis_vector under AcDbHelix, 42 is knot_tolerance
            // and turn_height. The code alone does not identify the attribute; the subclass has to
            // be known.
            spline_attrs(b);
            b.in("AcDbHelix").a("major_release_number", 90, I).a("maintenance_release_number", 91, I)
                .a("axis_base_point", 10, P, V(0, 0, 0)).a("start_point", 11, P, V(1, 0, 0))
                .a("axis_vector", 12, P, V(0, 0, 1)).a("radius", 40, D, F(1)).a("turns", 41, D, F(1))
                .a("turn_height", 42, D, F(1)).a("handedness", 290, I, Int(1)).a("constrain", 280, I, Int(1));
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("DIMENSION", TypeId::Dimension);
            dimension_attrs(b);
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("ARC_DIMENSION", TypeId::ArcDimension);
            // Declared before the general dimension attributes so that they come first in the
            // chain of a shared code. Code 40 leads to start_angle and then to leader_length, 70
            // to is_partial and then to dimtype. The general ones are bound to no marker, so in
            // the opposite order they would stand in front of the specific ones.
            b.in("AcDbArcDimension").a("start_angle", 40, D, F(0)).a("end_angle", 41, D, F(0))
                .a("is_partial", 70, I, Int(0)).a("has_leader", 71, I, Int(0)).a("leader_point1", 16, P)
                .a("leader_point2", 17, P);
            dimension_attrs(b);
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("LARGE_RADIAL_DIMENSION", TypeId::LargeRadialDimension);
            dimension_attrs(b);
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("LEADER", TypeId::Leader);
            b.any()
                .a("dimstyle", 3, N, S("Standard"))
                .a("has_arrowhead", 71, I, Int(1))
                .a("path_type", 72, I, Int(0))
                .a("annotation_type", 73, I, Int(3))
                .a("hookline_direction", 74, I, Int(1))
                .a("has_hookline", 75, I, Int(1))
                .a("text_height", 40, D, F(1))
                .a("text_width", 41, D, F(0))
                .a("block_color", 77, I, Int(7))
                .a("annotation_handle", 340, H)
                .a("normal_vector", 210, P, V(0, 0, 1))
                .a("horizontal_direction", 211, P, V(1, 0, 0))
                .a("leader_offset_block_ref", 212, P, V(0, 0, 0))
                .a("leader_offset_annotation_placement", 213, P, V(0, 0, 0));
            b.graphic();
            add(b);
        }
        // The entity occurs under both names, and each gets a complete description of its own. The
        // order of the names matters, because the first one becomes the type that type_of()
        // returns for the shared id.
        for (const char* mleader_name : {"MULTILEADER", "MLEADER"}) {
            auto b = graphic(mleader_name, TypeId::MultiLeader);
            b.in("AcDbMLeader")
                .a("version", 270, I, Int(2))
                .a("style_handle", 340, H)
                .a("property_override_flags", 90, I)
                .a("leader_type", 170, I, Int(1))
                .a("leader_line_color", 91, I)
                .a("leader_linetype_handle", 341, H)
                .a("leader_lineweight", 171, I, Int(-2))
                .a("has_landing", 290, I, Int(1))
                .a("has_dogleg", 291, I, Int(1))
                .a("dogleg_length", 41, D, F(8))
                .a("arrow_head_handle", 342, H)
                .a("arrow_head_size", 42, D, F(4))
                .a("content_type", 172, I, Int(2))
                .a("text_style_handle", 343, H)
                .a("text_left_attachment_type", 173, I, Int(1))
                .a("text_right_attachment_type", 95, I, Int(1))
                .a("text_angle_type", 174, I, Int(1))
                .a("text_alignment_type", 175, I, Int(2))
                .a("text_color", 92, I)
                .a("has_text_frame", 292, I, Int(0))
                .a("block_record_handle", 344, H)
                .a("block_color", 93, I)
                .a("block_scale_vector", 10, P, V(1, 1, 1))
                .a("block_rotation", 43, D, F(0))
                .a("block_connection_type", 176, I, Int(0))
                .a("is_annotative", 293, I, Int(0))
                .a("is_text_direction_negative", 294, I, Int(0))
                .a("text_IPE_align", 178, I, Int(0))
                .a("text_attachment_point", 179, I, Int(1))
                .a("scale", 45, D, F(1))
                .a("text_attachment_direction", 271, I, Int(0))
                .a("text_bottom_attachment_type", 272, I, Int(9))
                .a("text_top_attachment_type", 273, I, Int(9))
                .a("leader_extend_to_text", 295, I, Int(0));
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("ACAD_TABLE", TypeId::AcadTable);
            // geometry names the block that holds the drawn picture of the table, under the marker
            // an INSERT uses. n_rows and n_cols have no default, and the cells are not declared as
            // attributes.
            b.in("AcDbBlockReference").a("geometry", 2, N, S("")).a("insert", 10, P, V(0, 0, 0));
            b.in("AcDbTable").a("table_style_handle", 342, H).a("block_record_handle", 343, H)
                .a("horizontal_direction", 11, P, V(1, 0, 0)).a("n_rows", 91, I).a("n_cols", 92, I);
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("HATCH", TypeId::Hatch);
            // The boundary paths begin at group 91 and use code 10 again for their points. The
            // elevation is the 10 ahead of that place, so the raw part has to start at 91 for the
            // two to be kept apart.
            b.in("AcDbHatch").a("elevation", 10, P, V(0, 0, 0)).a("extrusion", 210, P, V(0, 0, 1))
                .a("pattern_name", 2, T, S("SOLID")).a("solid_fill", 70, I, Int(1)).a("associative", 71, I, Int(0))
                .raw_from(91);
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("MPOLYGON", TypeId::MPolygon);
            // The codes are not those of HATCH: 70 is the version here and 71 the solid fill,
            // where HATCH has the solid fill in 70 and the associative flag in 71. The defaults
            // differ too, with no pattern name and no fill.
            b.in("AcDbMPolygon").a("version", 70, I, Int(1)).a("elevation", 10, P, V(0, 0, 0))
                .a("extrusion", 210, P, V(0, 0, 1)).a("pattern_name", 2, T, S("")).a("solid_fill", 71, I, Int(0))
                .raw_from(91);
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("VIEWPORT", TypeId::Viewport);
            // center, width and height place the viewport on the sheet; view_center_point and
            // view_height say which part of the model it shows. Their ratio is the scale: a height
            // of 100 with a view_height of 200 draws at 100 / 200 = 0.5.
            b.in("AcDbViewport")
                .a("center", 10, P, V(0, 0, 0))
                .a("width", 40, D, F(1))
                .a("height", 41, D, F(1))
                .a("status", 68, I, Int(0))
                .a("id", 69, I, Int(2))
                .a("view_center_point", 12, P, V(0, 0, 0))
                .a("view_height", 45, D, F(1));
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("IMAGE", TypeId::Image);
            image_attrs(b, "AcDbRasterImage");
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("WIPEOUT", TypeId::Wipeout);
            image_attrs(b, "AcDbWipeout");
            b.graphic();
            add(b);
        }
        for (auto [name, id, sub] : {std::tuple{"XLINE", TypeId::XLine, "AcDbXline"},
                                     std::tuple{"RAY", TypeId::Ray, "AcDbRay"}}) {
            auto b = graphic(name, id);
            b.in(sub).a("start", 10, P, V(0, 0, 0)).a("unit_vector", 11, P, V(1, 0, 0));
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("MLINE", TypeId::MLine);
            // The vertices start at group 11 and repeat several codes per point, so the attributes
            // stop ahead of it. start_location is the separate group 10.
            b.in("AcDbMline").a("style_name", 2, T, S("Standard")).a("style_handle", 340, H)
                .a("scale_factor", 40, D, F(1)).a("justification", 70, I, Int(0)).a("flags", 71, I, Int(0))
                .a("count", 72, I, Int(0)).a("style_element_count", 73, I, Int(0))
                .a("start_location", 10, P, V(0, 0, 0)).a("extrusion", 210, P, V(0, 0, 1)).raw_from(11);
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("SHAPE", TypeId::Shape);
            b.in("AcDbShape").a("thickness", 39, D, F(0)).a("insert", 10, P, V(0, 0, 0)).a("size", 40, D, F(1))
                .a("name", 2, N, S("")).a("rotation", 50, D, F(0)).a("xscale", 41, D, F(1)).a("oblique", 51, D, F(0))
                .a("extrusion", 210, P, V(0, 0, 1));
            b.graphic();
            add(b);
        }
        // Known types whose own data the library keeps as raw tags.
        for (auto [name, id] : {
                 std::pair{"ACAD_PROXY_ENTITY", TypeId::AcadProxyEntity}, std::pair{"3DSOLID", TypeId::Solid3d},
                 std::pair{"REGION", TypeId::Region}, std::pair{"BODY", TypeId::Body},
                 std::pair{"MESH", TypeId::Mesh}, std::pair{"TOLERANCE", TypeId::Tolerance},
                 std::pair{"OLE2FRAME", TypeId::Ole2Frame}, std::pair{"PDFUNDERLAY", TypeId::PdfUnderlay},
                 std::pair{"DWFUNDERLAY", TypeId::DwfUnderlay}, std::pair{"DGNUNDERLAY", TypeId::DgnUnderlay},
                 std::pair{"SURFACE", TypeId::Surface}, std::pair{"EXTRUDEDSURFACE", TypeId::ExtrudedSurface},
                 std::pair{"LOFTEDSURFACE", TypeId::LoftedSurface},
                 std::pair{"REVOLVEDSURFACE", TypeId::RevolvedSurface},
                 std::pair{"SWEPTSURFACE", TypeId::SweptSurface}, std::pair{"PLANESURFACE", TypeId::PlaneSurface},
                 std::pair{"LIGHT", TypeId::Light}}) {
            // The common attributes are still declared, so layer, color and owner can be looked up
            // for these types like for others.
            auto b = graphic(name, id);
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("BLOCK", TypeId::Block);
            // name2 is a second group for the block's name, under code 3 and without a default. A
            // block that is no external reference has an empty xref_path.
            b.in("AcDbBlockBegin").a("name", 2, N, S("")).a("base_point", 10, P, V(0, 0, 0))
                .a("flags", 70, I, Int(0)).a("name2", 3, N).a("xref_path", 1, T, S("")).a("description", 4, T);
            b.graphic();
            add(b);
        }
        {
            auto b = graphic("ENDBLK", TypeId::EndBlk);
            b.graphic();
            add(b);
        }

        // Tables.
        auto entry = [&](const char* name, TypeId id) {
            // Table entries do not get the common graphic attributes. An entry that uses one of
            // those codes, as LAYER does with 62, 6 and 370, declares it itself with a default of
            // its own.
            Builder b(name, id, Category::TableEntry);
            b.owner();
            return b;
        };
        {
            Builder b("TABLE", TypeId::TableHead, Category::TableEntry);
            b.owner();
            b.any().a("name", 2, N, S("")).a("count", 70, I, Int(0));
            add(b);
        }
        {
            auto b = entry("LAYER", TypeId::Layer);
            // The defaults differ from those in graphic() because a layer is what "by layer"
            // refers to and cannot use it: color 7 in place of 256, linetype Continuous in place
            // of BYLAYER, lineweight -3 (the default lineweight) in place of -1.
            b.any().a("name", 2, N, S("")).a("flags", 70, I, Int(0)).a("color", 62, I, Int(7))
                .a("linetype", 6, N, S("Continuous")).a("plot", 290, I, Int(1)).a("lineweight", 370, I, Int(-3))
                .a("plotstyle_handle", 390, H).a("material_handle", 347, H).a("true_color", 420, I)
                .a("unknown1", 348, H);
            add(b);
        }
        {
            auto b = entry("LTYPE", TypeId::Linetype);
            // The dash lengths repeat one code per element, so the part from 72 on is not split
            // into attributes.
            b.any().a("name", 2, N, S("")).a("flags", 70, I, Int(0)).a("description", 3, T, S("")).raw_from(72);
            add(b);
        }
        {
            auto b = entry("STYLE", TypeId::TextStyle);
            b.any().a("name", 2, N, S("")).a("flags", 70, I, Int(0)).a("height", 40, D, F(0)).a("width", 41, D, F(1))
                .a("oblique", 50, D, F(0)).a("generation_flags", 71, I, Int(0)).a("last_height", 42, D, F(2.5))
                .a("font", 3, T, S("txt")).a("bigfont", 4, T, S(""));
            add(b);
        }
        {
            auto b = entry("DIMSTYLE", TypeId::DimStyle);
            // A DIMSTYLE carries its handle in group 105, since group 5, the handle code of other
            // records, holds dimblk here. Without this setting the name of an arrow block would be
            // taken for a handle.
            b.handle_code(105);
            b.any().a("name", 2, N, S("")).a("flags", 70, I, Int(0));
            struct DV { const char* n; int c; Kind k; Value d = {}; };
            // One line per dimension variable, bound to no marker by the any() above. Arrow blocks
            // appear twice, by name in 5, 6 and 7 and by handle in 342, 343 and 344, as files use
            // the one or the other form. dimdsep is a character code, 46 being the point. dimunit,
            // dimfit and the handles are given no default.
            const DV dimvars[] = {
                {"dimpost", 3, T, S("")}, {"dimapost", 4, T, S("")}, {"dimblk", 5, T, S("")},
                {"dimblk1", 6, T, S("")}, {"dimblk2", 7, T, S("")}, {"dimscale", 40, D, F(1)},
                {"dimasz", 41, D, F(0.18)}, {"dimexo", 42, D, F(0.0625)}, {"dimdli", 43, D, F(0.38)},
                {"dimexe", 44, D, F(0.18)}, {"dimrnd", 45, D, F(0)}, {"dimdle", 46, D, F(0)},
                {"dimtp", 47, D, F(0)}, {"dimtm", 48, D, F(0)}, {"dimfxl", 49, D, F(1)},
                {"dimtxt", 140, D, F(0.18)}, {"dimcen", 141, D, F(0.09)}, {"dimtsz", 142, D, F(0)},
                {"dimaltf", 143, D, F(25.4)}, {"dimlfac", 144, D, F(1)}, {"dimtvp", 145, D, F(0)},
                {"dimtfac", 146, D, F(1)}, {"dimgap", 147, D, F(0.09)}, {"dimaltrnd", 148, D, F(0)},
                {"dimtol", 71, I, Int(0)}, {"dimlim", 72, I, Int(0)}, {"dimtih", 73, I, Int(1)},
                {"dimtoh", 74, I, Int(1)}, {"dimse1", 75, I, Int(0)}, {"dimse2", 76, I, Int(0)},
                {"dimtad", 77, I, Int(0)}, {"dimzin", 78, I, Int(0)}, {"dimazin", 79, I, Int(0)},
                {"dimalt", 170, I, Int(0)}, {"dimaltd", 171, I, Int(2)}, {"dimtofl", 172, I, Int(0)},
                {"dimsah", 173, I, Int(0)}, {"dimtix", 174, I, Int(0)}, {"dimsoxd", 175, I, Int(0)},
                {"dimclrd", 176, I, Int(0)}, {"dimclre", 177, I, Int(0)}, {"dimclrt", 178, I, Int(0)},
                {"dimadec", 179, I, Int(0)}, {"dimunit", 270, I}, {"dimdec", 271, I, Int(4)},
                {"dimtdec", 272, I, Int(4)}, {"dimaltu", 273, I, Int(2)}, {"dimalttd", 274, I, Int(2)},
                {"dimaunit", 275, I, Int(0)}, {"dimfrac", 276, I, Int(0)}, {"dimlunit", 277, I, Int(2)},
                {"dimdsep", 278, I, Int(46)}, {"dimtmove", 279, I, Int(0)}, {"dimjust", 280, I, Int(0)},
                {"dimsd1", 281, I, Int(0)}, {"dimsd2", 282, I, Int(0)}, {"dimtolj", 283, I, Int(1)},
                {"dimtzin", 284, I, Int(0)}, {"dimaltz", 285, I, Int(0)}, {"dimalttz", 286, I, Int(0)},
                {"dimfit", 287, I}, {"dimupt", 288, I, Int(0)}, {"dimatfit", 289, I, Int(3)},
                {"dimfxlon", 290, I, Int(0)}, {"dimtxsty_handle", 340, H}, {"dimldrblk_handle", 341, H},
                {"dimblk_handle", 342, H}, {"dimblk1_handle", 343, H}, {"dimblk2_handle", 344, H},
                {"dimltype_handle", 345, H}, {"dimltex1_handle", 346, H}, {"dimltex2_handle", 347, H},
                {"dimlwd", 371, I, Int(-2)}, {"dimlwe", 372, I, Int(-2)},
            };
            for (const auto& d : dimvars) b.a(d.n, d.c, d.k, d.d);
            add(b);
        }
        {
            auto b = entry("APPID", TypeId::AppId);
            b.any().a("name", 2, N, S("")).a("flags", 70, I, Int(0));
            add(b);
        }
        {
            auto b = entry("BLOCK_RECORD", TypeId::BlockRecord);
            // layout is the handle of the LAYOUT object that belongs to the block; LAYOUT points
            // back with block_record_handle, so a change to one link has to keep the other in
            // step.
            b.any().a("name", 2, N, S("")).a("layout", 340, H).a("units", 70, I, Int(0)).a("explode", 280, I, Int(1))
                .a("scale", 281, I, Int(0));
            add(b);
        }
        for (auto [name, id] : {std::pair{"VPORT", TypeId::VPort}, std::pair{"VIEW", TypeId::View},
                                std::pair{"UCS", TypeId::Ucs}}) {
            auto b = entry(name, id);
            b.any().a("name", 2, N, S("")).a("flags", 70, I, Int(0));
            add(b);
        }

        // Objects.
        auto object = [&](const char* name, TypeId id) {
            // Objects are not drawn, so they have an owner at position 0 and no common graphic
            // attributes.
            Builder b(name, id, Category::Object);
            b.owner();
            return b;
        };
        {
            auto b = object("DICTIONARY", TypeId::Dictionary);
            // The entries are pairs of a name and a handle that repeat throughout the record, so
            // the attributes cover just the two settings ahead of them.
            b.in("AcDbDictionary").a("hard_owned", 280, I, Int(0)).a("cloning", 281, I, Int(1));
            add(b);
        }
        {
            auto b = object("ACDBDICTIONARYWDFLT", TypeId::DictionaryWithDefault);
            // Repeats the two attributes of DICTIONARY under the same marker, so both types have
            // them at the same positions; default then follows at position 3.
            b.in("AcDbDictionary").a("hard_owned", 280, I, Int(0)).a("cloning", 281, I, Int(1));
            b.in("AcDbDictionaryWithDefault").a("default", 340, H);
            add(b);
        }
        {
            auto b = object("LAYOUT", TypeId::LayoutObject);
            // Gets subclass number 1 by being declared first, although a LAYOUT record writes its
            // AcDbPlotSettings part ahead of this one. The numbers follow the declarations and say
            // nothing about the order in a file.
            b.in("AcDbLayout")
                .a("name", 1, T, S(""))
                .a("layout_flags", 70, I, Int(1))
                .a("taborder", 71, I, Int(1))
                .a("limmin", 10, P)
                .a("limmax", 11, P)
                .a("insert_base", 12, P)
                .a("extmin", 14, P)
                .a("extmax", 15, P)
                .a("elevation", 146, D, F(0))
                .a("ucs_origin", 13, P)
                .a("ucs_xaxis", 16, P)
                .a("ucs_yaxis", 17, P)
                .a("ucs_type", 76, I)
                .a("block_record_handle", 330, H)
                .a("viewport_handle", 331, H)
                .a("ucs_handle", 345, H)
                .a("base_ucs_handle", 346, H);
            // Group 1 is the layout's name under AcDbLayout and the page setup's name here. Both
            // are in the chain of code 1, name at position 1 and page_setup_name at 18, and the
            // subclass tells which one a tag means.
            b.in("AcDbPlotSettings").a("page_setup_name", 1, T, S(""));
            add(b);
        }
        {
            auto b = object("MLEADERSTYLE", TypeId::MLeaderStyle);
            // The codes are not those of the MULTILEADER entity: content_type is 170 here and 172
            // there, where 170 is leader_type. The linetype handle likewise has 340 here and 341
            // there.
            b.in("AcDbMLeaderStyle").a("content_type", 170, I, Int(2)).a("leader_linetype_handle", 340, H)
                .a("arrow_head_handle", 341, H).a("text_style_handle", 342, H).a("block_record_handle", 343, H)
                .a("description", 3, T, S(""));
            add(b);
        }
    }
};

const Registry& registry() {
    // Built on the first call, which C++ guarantees to happen once even when several threads
    // arrive together. The object is constant afterwards, and the pointers handed out stay valid
    // until the program ends.
    static const Registry r;
    return r;
}

}  // namespace

// Names have to match exactly, upper case included: "LINE" is found and "line" is not. "RAW" gives
// nullptr like an unknown name, so the placeholder type is not mistaken for a known one.
const TypeInfo* find_type(std::string_view dxftype) {
    const auto& r = registry();
    auto it = r.by_name.find(dxftype);
    if (it == r.by_name.end() || it->second->id == TypeId::Raw) return nullptr;
    return it->second;
}

// `id` has to be one the Registry constructor has registered; at() throws std::out_of_range for an
// id past the last of them. For an id with two names this gives the type registered first.
const TypeInfo& type_of(TypeId id) { return *registry().by_id.at(size_t(id)); }

// Returns a copy in the order of registration, which the caller may change freely. It has both
// MULTILEADER and MLEADER, and also the types without attributes of their own, such as 3DSOLID.
std::vector<std::string> known_entity_types() { return registry().entity_names; }

}  // namespace dxf::entities
