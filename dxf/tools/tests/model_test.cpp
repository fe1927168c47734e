// The document model: attributes with presence, subclass-aware loading,
// sub-entities, blocks, layouts, queries, deletion, copies and handles.

#include <malloc.h>
#include <gtest/gtest.h>

#include <thread>

#include "base/text.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/mtext.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/entities/tests/support.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tools/transform.hpp"
#include "testsupport/timing.hpp"

namespace dxf_model_test {

using namespace dxf::tags;

using namespace dxf::geom;

using namespace dxf::entities;

using namespace dxf::tools;
using namespace dxftest;

namespace {

using namespace Qt::StringLiterals;

// EXPECT_EQ notes a wrong count without stopping the test; the ASSERT macros cannot be used here
// because they need a function that returns void. With several matches the first in stored order
// is returned, and with none a null pointer.
Entity* only(Document& d, const char* type) {
    auto v = d.modelspace().query(type);
    EXPECT_EQ(v.size(), 1u) << type;
    return v.empty() ? nullptr : v[0];
}

// Blocks "Okno" and "Straße", a block reference, layers and a layout
// dictionary whose order differs from the tab order.
std::string model_drawing() {
    return tags({
        {0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {9, "$HANDSEED"}, {5, "400"},
        {9, "$INSUNITS"}, {70, "4"}, {0, "ENDSEC"},
        {0, "SECTION"}, {2, "TABLES"},
        {0, "TABLE"}, {2, "LAYER"}, {5, "2"}, {70, "3"},
        {0, "LAYER"}, {5, "10"}, {100, "AcDbSymbolTableRecord"}, {100, "AcDbLayerTableRecord"}, {2, "0"}, {70, "0"},
        {62, "7"}, {6, "Continuous"},
        {0, "LAYER"}, {5, "11"}, {100, "AcDbSymbolTableRecord"}, {100, "AcDbLayerTableRecord"}, {2, "Hidden"},
        {70, "1"}, {62, "-3"},
        {0, "LAYER"}, {5, "12"}, {2, "Bare"},
        {0, "ENDTAB"},
        {0, "TABLE"}, {2, "APPID"}, {5, "3"},
        {0, "APPID"}, {5, "13"}, {2, "ACAD"}, {70, "0"},
        {0, "APPID"}, {5, "14"}, {2, "BOCAD_DwgExport"}, {70, "0"},
        {0, "ENDTAB"},
        {0, "TABLE"}, {2, "DIMSTYLE"}, {5, "4"},
        {0, "DIMSTYLE"}, {105, "15"}, {2, "Standard"}, {5, "OLDBLK"}, {144, "2.0"}, {271, "1"},
        {0, "ENDTAB"},
        {0, "TABLE"}, {2, "BLOCK_RECORD"}, {5, "5"},
        {0, "BLOCK_RECORD"}, {5, "20"}, {2, "*Model_Space"}, {340, "30"},
        {0, "BLOCK_RECORD"}, {5, "21"}, {2, "*Paper_Space"}, {340, "31"},
        {0, "BLOCK_RECORD"}, {5, "22"}, {2, "Stra\xdf" "e"},
        {0, "BLOCK_RECORD"}, {5, "23"}, {2, "Okno"},
        {0, "ENDTAB"},
        {0, "ENDSEC"},
        {0, "SECTION"}, {2, "BLOCKS"},
        {0, "BLOCK"}, {5, "40"}, {330, "23"}, {100, "AcDbEntity"}, {8, "0"}, {100, "AcDbBlockBegin"}, {2, "Okno"},
        {70, "0"}, {10, "1"}, {20, "2"}, {30, "0"},
        {0, "LINE"}, {5, "41"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "5"}, {21, "0"},
        {0, "ENDBLK"}, {5, "42"}, {8, "0"},
        {0, "BLOCK"}, {5, "43"}, {2, "*Model_Space"}, {10, "0"}, {20, "0"}, {0, "ENDBLK"}, {5, "44"},
        {0, "BLOCK"}, {5, "45"}, {2, "*Paper_Space"}, {10, "0"}, {20, "0"}, {0, "ENDBLK"}, {5, "46"},
        {0, "BLOCK"}, {5, "47"}, {2, "Stra\xdf" "e"}, {10, "0"}, {20, "0"}, {0, "ENDBLK"}, {5, "48"},
        {0, "ENDSEC"},
        {0, "SECTION"}, {2, "ENTITIES"},
        {0, "TEXT"}, {5, "100"}, {8, "0"}, {10, "1"}, {20, "1"}, {40, "2.5"}, {1, "A"},
        {0, "INSERT"}, {5, "101"}, {8, "0"}, {66, "1"}, {2, "OKNO"}, {10, "3"}, {20, "4"},
        {0, "ATTRIB"}, {5, "102"}, {8, "0"}, {10, "3"}, {20, "4"}, {40, "1"}, {1, "P12"}, {100, "AcDbAttribute"},
        {2, "POS"}, {70, "0"},
        {0, "SEQEND"}, {5, "103"}, {8, "0"},
        {0, "MTEXT"}, {5, "104"}, {8, "0"}, {10, "5"}, {20, "5"}, {40, "2"}, {3, "first "}, {1, "{\\fArial;B}\\Pnext"},
        {0, "TEXT"}, {5, "105"}, {8, "Hidden"}, {10, "2"}, {20, "2"}, {1, "C"},
        {0, "CUSTOM_THING"}, {5, "106"}, {8, "0"}, {10, "1"}, {20, "1"},
        {0, "LINE"}, {5, "107"}, {67, "1"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"},
        {0, "ENDSEC"},
        {0, "SECTION"}, {2, "OBJECTS"},
        {0, "DICTIONARY"}, {5, "C"}, {330, "0"}, {100, "AcDbDictionary"}, {3, "ACAD_LAYOUT"}, {350, "1A"},
        {0, "DICTIONARY"}, {5, "1A"}, {330, "C"}, {100, "AcDbDictionary"}, {3, "Sheet"}, {350, "31"}, {3, "Model"},
        {350, "30"},
        {0, "LAYOUT"}, {5, "30"}, {330, "1A"}, {100, "AcDbPlotSettings"}, {1, "setup A"}, {70, "688"},
        {100, "AcDbLayout"}, {1, "Model"}, {70, "1"}, {71, "0"}, {330, "20"},
        {0, "LAYOUT"}, {5, "31"}, {330, "1A"}, {100, "AcDbPlotSettings"}, {1, ""}, {100, "AcDbLayout"}, {1, "Sheet"},
        {70, "1"}, {71, "1"}, {330, "21"},
        {0, "ENDSEC"}, {0, "EOF"},
    });
}

}  // namespace

// Four questions about an attribute are kept apart. supports() asks whether the type knows the
// name, has() whether this entity stores it, get() returns the stored value or none, and value()
// falls back to the DXF default. For linetype here that gives true, false, none and BYLAYER.
TEST(DxfModel, AttributesKeepTheirPresence) {
    auto d = strict(entities(tags({{0, "LINE"}, {5, "2A"}, {8, "0"}, {10, "1"}, {20, "2"}, {30, "3"}, {11, "4"},
                                   {21, "5"}, {62, "1"}})));
    Entity* l = only(*d, "LINE");
    auto x = l->dxf();
    EXPECT_TRUE(x.has("color"));
    EXPECT_FALSE(x.has("linetype"));
    EXPECT_FALSE(x.has("lineweight"));
    EXPECT_TRUE(x.supports("linetype"));
    EXPECT_EQ(x.get_str("linetype", QStringLiteral("Continuous")), QStringLiteral("Continuous"));  // absent: the caller's default
    EXPECT_EQ(x.value("linetype"), Value(QStringLiteral("BYLAYER")));                            // absent: the DXF default
    EXPECT_EQ(x.value("lineweight"), Value(-1LL));
    EXPECT_TRUE(is_none(x.get("linetype")));
    EXPECT_EQ(x.get("color"), Value(1LL));
    EXPECT_EQ(x.get("handle"), Value(QStringLiteral("2A")));
    EXPECT_EQ(l->as<Line>()->start(), (Vec3{1, 2, 3}));
    // Group 31 is missing from the input, so z of the end point reads as 0 while x and y keep 4
    // and 5.
    EXPECT_EQ(l->as<Line>()->end(), (Vec3{4, 5, 0}));
    // An unknown name is an error and not an absence: radius throws on a LINE, while the merely
    // absent linetype above gives none.
    EXPECT_THROW(x.get("radius"), AttributeError);
    EXPECT_FALSE(x.supports("radius"));
    // set, discard, kinds
    x.set("linetype", QStringLiteral("DASHED"));
    x.set("color", 3.0);                      // a whole real is an integer
    // The file gave start as 1, 2, 3 and end as 4, 5. Linetype was absent until now, so storing it
    // makes the entity grow, and the checks below prove that the points, the colour and the new
    // value are still found afterwards.
    x.set("start", Vec3{7, 8, 9});
    EXPECT_EQ(x.get("linetype"), Value(QStringLiteral("DASHED")));
    EXPECT_EQ(x.get("color"), Value(3LL));
    EXPECT_EQ(l->as<Line>()->start(), (Vec3{7, 8, 9}));
    EXPECT_EQ(l->as<Line>()->end(), (Vec3{4, 5, 0}));  // neighbours survive the insertion
    x.discard("color");
    EXPECT_FALSE(x.has("color"));
    EXPECT_EQ(x.get("linetype"), Value(QStringLiteral("DASHED")));
    // A value of the wrong kind is a TypeError: a number for a name, or a real with a fraction for
    // an integer. A whole number too large for the attribute, such as 1 shifted left by 40, is a
    // ValueError.
    EXPECT_THROW(x.set("layer", 5LL), TypeError);
    EXPECT_THROW(x.set("color", 2.5), TypeError);
    EXPECT_THROW(x.set("color", 1LL << 40), ValueError);
    EXPECT_THROW(x.set("color", 4e22), ValueError);  // whole, but beyond any 64-bit integer
    EXPECT_THROW(x.set("handle", QStringLiteral("99")), TypeError);
    // present() has an order of its own that does not follow the calls above, and it leaves out
    // the handle although get() can read it. The discarded colour is gone and the linetype set
    // later is listed.
    EXPECT_EQ(x.present(), (std::vector<std::string>{"start", "end", "layer", "linetype"}));
}

TEST(DxfModel, UnknownTypesAreRawAndHaveNoLayer) {
    auto d = strict(model_drawing());
    Entity* raw = only(*d, "CUSTOM_THING");
    EXPECT_TRUE(raw->is_raw());
    EXPECT_FALSE(raw->dxf().supports("layer"));
    // The caller's default does not help here. It stands in for an absent value of a supported
    // attribute, and a raw entity supports no layer at all, so code that walks mixed entities has
    // to ask supports() first.
    EXPECT_THROW(raw->dxf().get("layer", QStringLiteral("0")), AttributeError);
    EXPECT_EQ(raw->handle(), QStringLiteral("106"));
    // Group 5 has been taken out as the handle 106, which leaves the three other groups of the
    // input.
    ASSERT_EQ(raw->raw_tags().size(), 3u);  // 8, 10, 20 kept in order
    EXPECT_EQ(raw->raw_tags()[0].code, 8);
    // Every type the drawings carry is known, with its layer.
    for (const char* t : {"LINE", "ARC", "CIRCLE", "ELLIPSE", "SPLINE", "LWPOLYLINE", "POLYLINE", "TEXT", "MTEXT",
                          "INSERT", "DIMENSION", "ARC_DIMENSION", "LARGE_RADIAL_DIMENSION", "LEADER", "MULTILEADER",
                          "ACAD_TABLE", "SOLID", "TRACE", "3DFACE", "HATCH", "MPOLYGON", "POINT", "VIEWPORT",
                          "WIPEOUT", "IMAGE", "XLINE", "RAY", "MLINE", "ACAD_PROXY_ENTITY", "3DSOLID", "REGION",
                          "BODY", "MESH", "HELIX", "SHAPE", "TOLERANCE", "OLE2FRAME", "ATTDEF"}) {
        const TypeInfo* ti = find_type(t);
        ASSERT_NE(ti, nullptr) << t;
        // find() gives the position of an attribute in the type's list, so 0 is a valid hit and
        // only a negative result means that the name is unknown.
        EXPECT_GE(ti->find("layer"), 0) << t;
    }
    EXPECT_EQ(find_type("PROXY_ENTITY"), nullptr);
}

TEST(DxfModel, SubclassesDecideWhatAGroupCodeMeans) {
    auto d = strict(model_drawing());
    // The LAYOUT object holds groups 1, 70 and 330 twice each. Group 70 is 688 under
    // AcDbPlotSettings and 1 under AcDbLayout, and layout_flags must be the latter. Group 330
    // before the first marker is the owner 1A; the one under AcDbLayout is the block record 20.
    // Reading by group code alone would mix these up.
    Entity* model = d->modelspace().layout_object();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->dxf().get_str("name"), QStringLiteral("Model"));            // group 1 of AcDbLayout
    EXPECT_EQ(model->dxf().get_str("page_setup_name"), QStringLiteral("setup A")); // group 1 of AcDbPlotSettings
    EXPECT_EQ(model->dxf().get_int("layout_flags"), 1);
    EXPECT_EQ(model->dxf().get_str("owner"), QStringLiteral("1A"));
    EXPECT_EQ(model->dxf().get_str("block_record_handle"), QStringLiteral("20"));
    // ATTRIB: 73 is the field length, 74 the vertical alignment; TEXT: 73 is the alignment.
    auto body = tags({{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {1, "t"}, {100, "AcDbText"}, {73, "2"},
                      {0, "INSERT"}, {8, "0"}, {66, "1"}, {2, "B"}, {10, "0"}, {20, "0"},
                      {0, "ATTRIB"}, {8, "0"}, {100, "AcDbText"}, {10, "0"}, {20, "0"}, {1, "v"}, {100, "AcDbAttribute"},
                      {2, "TAG"}, {73, "5"}, {74, "1"}, {0, "SEQEND"}});
    // The TEXT writes its layer, point and string before any subclass marker, and the ATTRIB has
    // two markers. Under AcDbAttribute its 73 with value 5 is the field length and its 74 with
    // value 1 the alignment, whereas the TEXT's 73 with value 2 is the alignment itself.
    auto d2 = strict(entities(body));
    EXPECT_EQ(only(*d2, "TEXT")->dxf().get_int("valign"), 2);
    Entity* a = only(*d2, "INSERT")->as<Insert>()->attribs().at(0);
    EXPECT_EQ(a->dxf().get_int("field_length"), 5);
    EXPECT_EQ(a->dxf().get_int("valign"), 1);
    EXPECT_EQ(a->as<Attrib>()->tag(), QStringLiteral("TAG"));
    // DIMSTYLE: 105 is the handle, 5 the old arrow block name.
    Entity* ds = d->dimstyles().get(QStringLiteral("standard"));
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(ds->handle(), QStringLiteral("15"));
    EXPECT_EQ(ds->dxf().get_str("dimblk"), QStringLiteral("OLDBLK"));
    EXPECT_EQ(ds->dxf().get_double("dimlfac"), 2.0);
    // The database must index the entry under group 105. Taking group 5 as the handle, as for
    // other types, would file it under the arrow name OLDBLK.
    EXPECT_EQ(d->entitydb().get(QStringLiteral("15")), ds);
    // Writers that leave out the type's own marker still give their values.
    auto d3 = strict(entities(tags({{0, "LINE"}, {100, "AcDbEntity"}, {8, "W"}, {10, "1"}, {20, "2"}, {11, "3"},
                                    {21, "4"}})));
    // The points stand under AcDbEntity here because AcDbLine is missing, and they must still
    // reach the LINE's own attributes.
    EXPECT_EQ(only(*d3, "LINE")->as<Line>()->end(), (Vec3{3, 4, 0}));
}

TEST(DxfModel, RawRegionsXdataAndApplicationData) {
    auto body = tags({
        {0, "HATCH"}, {5, "50"}, {102, "{ACAD_REACTORS"}, {330, "99"}, {102, "}"}, {330, "1F"}, {100, "AcDbEntity"},
        {8, "H"}, {100, "AcDbHatch"}, {10, "0"}, {20, "0"}, {30, "0"}, {210, "0"}, {220, "0"}, {230, "1"},
        {2, "SOLID"}, {70, "1"}, {71, "0"}, {91, "1"}, {92, "2"}, {72, "0"}, {73, "1"}, {93, "2"}, {10, "5"},
        {20, "6"}, {10, "7"}, {20, "8"}, {97, "0"}, {75, "1"}, {76, "1"}, {98, "1"}, {10, "9"}, {20, "9"},
        {1001, "ACAD"}, {1000, "DSTYLE"}, {1002, "{"}, {1070, "144"}, {1040, "0.5"}, {1002, "}"},
        {1001, "OTHER"}, {1070, "1"},
    });
    auto d = strict(entities(body));
    // Group 10 occurs four times in this HATCH: once as the elevation, twice in the boundary edge
    // and once as the seed point. Position decides which is which, so only the groups before 91
    // may fill attributes.
    Entity* h = only(*d, "HATCH");
    EXPECT_EQ(h->dxf().get_str("owner"), QStringLiteral("1F"));  // not the reactor's 330
    EXPECT_EQ(h->dxf().get_vec3("elevation"), (Vec3{0, 0, 0}));  // not a boundary or seed point
    EXPECT_EQ(h->dxf().get_str("layer"), QStringLiteral("H"));
    EXPECT_EQ(h->dxf().get_int("solid_fill"), 1);
    // The boundary paths from group 91 on stay raw, in order, after the
    // marker of the subclass they lie in.
    std::vector<int> codes;
    // Leaves out the XDATA, whose codes begin at 1000, and the reactor block of 102, 330, 102, so
    // that only the HATCH's own raw groups are compared.
    for (const auto& t : h->raw_tags())
        if (t.code < 1000 && t.code != 102 && t.code != 330) codes.push_back(t.code);
    EXPECT_EQ(codes, (std::vector<int>{100, 91, 92, 72, 73, 93, 10, 20, 10, 20, 97, 75, 76, 98, 10, 20}));
    // The three reactor tags take indexes 0 to 2, so the marker comes at index 3. AcDbEntity is
    // not among the raw tags, since everything under it became attributes.
    EXPECT_EQ(h->raw_tags()[3].value, "AcDbHatch");
    auto acad = h->xdata(QStringLiteral("ACAD"));
    // The count includes the 1001 tag that names the application: six tags for ACAD and two for
    // OTHER make the eight of the whole XDATA. For the same reason index 3 is the 1070 tag and
    // index 4 the 1040.
    ASSERT_EQ(acad.size(), 6u);
    EXPECT_EQ(acad[3].code, 1070);
    EXPECT_EQ(typed_tag(acad[4]).value, Value(0.5));
    EXPECT_EQ(h->xdata().size(), 8u);
    // Replacing one application's group keeps the others.
    h->set_xdata(QStringLiteral("ACAD"), {{1000, "DSTYLE"}, {1002, "{"}, {1070, "144"}, {1040, "2.0"}, {1002, "}"}});
    EXPECT_EQ(typed_tag(h->xdata(QStringLiteral("ACAD"))[4]).value, Value(2.0));
    EXPECT_TRUE(h->has_xdata(QStringLiteral("OTHER")));
    // MULTILEADER: the context data reuses group codes (340 is the text
    // style there); the entity's own style handle comes after it.
    auto ml = strict(entities(tags({{0, "MULTILEADER"}, {8, "0"}, {100, "AcDbMLeader"}, {270, "2"},
                                    {300, "CONTEXT_DATA{"}, {40, "1.0"}, {10, "1"}, {20, "2"}, {30, "0"}, {340, "11"},
                                    {302, "LEADER{"}, {10, "5"}, {20, "5"}, {30, "0"}, {303, "}"}, {301, "}"},
                                    {340, "D8"}, {342, "E1"}, {10, "1"}, {20, "1"}, {30, "1"}})));
    Entity* m = only(*ml, "MULTILEADER");
    EXPECT_EQ(m->dxf().get_str("style_handle"), QStringLiteral("D8"));
    EXPECT_EQ(m->dxf().get_str("arrow_head_handle"), QStringLiteral("E1"));
    EXPECT_EQ(m->dxf().get_vec3("block_scale_vector"), (Vec3{1, 1, 1}));
    EXPECT_EQ(m->raw_tags().front().value, "AcDbMLeader");
    EXPECT_EQ(m->raw_tags()[1].value, "CONTEXT_DATA{");
    // The marker, then 300 ... 301, all of it, then the anchors of the
    // three attributes that follow the context in the file.
    ASSERT_EQ(m->raw_tags().size(), 16u);
    EXPECT_EQ(m->raw_tags()[12].code, 301);
    for (size_t i = 13; i < 16; ++i) EXPECT_EQ(m->raw_tags()[i].code, kAttributeAnchor);
}

TEST(DxfModel, RepeatedGroupsOfPolylinesSplinesMtextAndLeaders) {
    auto body = tags({
        {0, "LWPOLYLINE"}, {8, "0"}, {100, "AcDbPolyline"}, {90, "3"}, {70, "1"}, {43, "0"}, {10, "0"}, {20, "0"},
        {40, "1"}, {41, "2"}, {10, "5"}, {20, "0"}, {42, "0.5"}, {91, "7"}, {10, "5"}, {20, "5"},
        {0, "SPLINE"}, {8, "0"}, {100, "AcDbSpline"}, {70, "11"}, {71, "3"}, {72, "8"}, {73, "4"}, {40, "0"}, {40, "0"},
        {40, "0"}, {40, "0"}, {40, "1"}, {40, "1"}, {40, "1"}, {40, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {10, "1"},
        {20, "1"}, {30, "0"}, {10, "2"}, {20, "0"}, {30, "0"}, {10, "3"}, {20, "1"}, {30, "0"}, {41, "1"}, {41, "2"},
        {41, "1"}, {41, "1"},
        {0, "MTEXT"}, {8, "0"}, {100, "AcDbMText"}, {10, "0"}, {20, "0"}, {40, "2"}, {3, "abc"}, {3, "def"}, {1, "gh"},
        {11, "0"}, {21, "1"}, {31, "0"}, {75, "2"}, {76, "2"}, {48, "10"}, {50, "3"}, {50, "4"},
        {0, "LEADER"}, {8, "0"}, {100, "AcDbLeader"}, {3, "Standard"}, {76, "2"}, {10, "0"}, {20, "0"}, {30, "0"},
        {10, "4"}, {20, "4"}, {30, "0"},
    });
    auto d = strict(entities(body));
    auto* p = only(*d, "LWPOLYLINE")->as<LWPolyline>();
    EXPECT_TRUE(p->closed());
    EXPECT_EQ(p->get_points("xy"), (std::vector<std::vector<double>>{{0, 0}, {5, 0}, {5, 5}}));
    // The letters choose the columns: x, y, start width, end width and bulge. Groups 40, 41 and 42
    // belong to the last group 10 before them, so widths 1 and 2 go to the first point and bulge
    // 0.5 to the second. What a vertex leaves out reads as 0, and a letter outside the set throws,
    // as the next check shows.
    EXPECT_EQ(p->get_points("xyseb"),
              (std::vector<std::vector<double>>{{0, 0, 1, 2, 0}, {5, 0, 0, 0, 0.5}, {5, 5, 0, 0, 0}}));
    EXPECT_THROW(p->get_points("xq"), ValueError);
    auto* s = only(*d, "SPLINE")->as<Spline>();
    // Flag value 11 is 8 + 2 + 1, and bit 1 means closed. The eight knots fit the four control
    // points of degree 3, as 4 + 3 + 1 = 8. Group 41 is a weight in a SPLINE, though it was an end
    // width in the LWPOLYLINE above.
    EXPECT_TRUE(s->closed());
    EXPECT_EQ(s->data().knots.size(), 8u);
    EXPECT_EQ(s->data().control_points.size(), 4u);
    EXPECT_EQ(s->data().control_points[3], (Vec3{3, 1, 0}));
    EXPECT_EQ(s->data().weights, (std::vector<double>{1, 2, 1, 1}));
    Entity* m = only(*d, "MTEXT");
    // A long text is cut into groups 3 with the rest in group 1, and the parts are joined in file
    // order: abc, def, gh.
    EXPECT_EQ(m->dxf().get_str("text"), QStringLiteral("abcdefgh"));
    // Column heights (group 50 after the column type) are no rotation; the
    // direction vector is present, the rotation is not.
    EXPECT_FALSE(m->dxf().has("rotation"));
    EXPECT_TRUE(m->dxf().has("text_direction"));
    auto* ld = only(*d, "LEADER")->as<Leader>();
    // Groups 10, 20 and 30 repeat once per vertex, so a second group 10 must open a new vertex and
    // not overwrite the first.
    EXPECT_EQ(ld->vertices().size(), 2u);
    EXPECT_EQ(ld->dxf().get_str("dimstyle"), QStringLiteral("Standard"));
}

TEST(DxfModel, PolylineVerticesAndInsertAttributesAreSubEntities) {
    auto body = tags({
        {0, "POLYLINE"}, {5, "A0"}, {8, "P"}, {66, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {70, "1"},
        {0, "VERTEX"}, {5, "A1"}, {8, "P"}, {10, "0"}, {20, "0"}, {42, "1"},
        {0, "VERTEX"}, {5, "A2"}, {8, "P"}, {10, "4"}, {20, "0"},
        {0, "SEQEND"}, {5, "A3"}, {8, "P"},
        {0, "POLYLINE"}, {5, "B0"}, {8, "P"}, {10, "0"}, {20, "0"}, {70, "8"},
        {0, "VERTEX"}, {5, "B1"}, {8, "P"}, {10, "1"}, {20, "1"}, {30, "1"}, {70, "32"},
        {0, "LINE"}, {5, "C0"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"},
    });
    auto d = strict(entities(body));
    // The three are A0, B0 and C0. The second POLYLINE has neither group 66 nor SEQEND, yet its
    // VERTEX must be gathered into it and not be left in the layout.
    EXPECT_EQ(d->modelspace().size(), 3u);  // vertices and SEQEND do not count
    auto polys = d->modelspace().query("POLYLINE");
    auto* p = polys.at(0)->as<Polyline>();
    EXPECT_TRUE(p->is_closed());
    // Group 70 tells the kinds apart: 1 on the first is only the closed bit and leaves it a 2D
    // polyline, while 8 on the second makes it a 3D one.
    EXPECT_TRUE(p->is_2d_polyline());
    auto vs = p->vertices();
    ASSERT_EQ(vs.size(), 2u);
    EXPECT_EQ(vs[0]->as<Vertex>()->bulge(), 1.0);
    EXPECT_EQ(vs[1]->as<Vertex>()->bulge(), 0.0);  // absent means 0
    EXPECT_EQ(vs[1]->parent(), p);
    // A vertex is reached through its parent and not through a layout, so its space is null even
    // while it is alive. Code that starts from the handle database has to go up by parent() first.
    EXPECT_EQ(vs[1]->space(), nullptr);
    EXPECT_EQ(d->entitydb().get(QStringLiteral("A2")), vs[1]);
    // A POLYLINE without SEQEND gets one; the next entity is not a vertex.
    auto* p3 = polys.at(1)->as<Polyline>();
    EXPECT_TRUE(p3->is_3d_polyline());
    EXPECT_EQ(p3->vertices().size(), 1u);
    EXPECT_NE(static_cast<ChildrenExtra*>(p3->extra())->seqend, nullptr);
    // Deleting the polyline takes its vertices along.
    d->modelspace().delete_entity(p);
    // The pointer to a deleted vertex may still be asked whether it is alive, but its handle no
    // longer finds anything.
    EXPECT_FALSE(vs[0]->is_alive());
    EXPECT_EQ(d->entitydb().get(QStringLiteral("A1")), nullptr);
    EXPECT_EQ(d->modelspace().size(), 2u);
}

namespace {

// A framed MTEXT with a second column, as CAD programs before R2018 write
// it: the frame LWPOLYLINE F1 and the column MTEXT C1 named in its ACAD
// XDATA; the frame list also names the LINE E1, which is no frame.
std::string framed_mtext(const char* acadver, bool borders_end = true, bool column_info = true,
                         bool embedded = false) {
    // All parts go into the one ACAD group opened by this 1001 tag, so it must come first and the
    // optional pieces are added after it. Each switch removes or adds one piece, which lets a case
    // spoil the frame list without touching the columns, and the other way round.
    std::string acad = tags({{1001, "ACAD"}, {1000, "ACAD_MTEXT_TEXT_BORDERS_BEGIN"}, {1070, "80"}, {1070, "17"},
                             {1005, "F1"}, {1005, "E1"}});
    if (borders_end) acad += tags({{1000, "ACAD_MTEXT_TEXT_BORDERS_END"}});
    if (column_info)
        acad += tags({{1000, "ACAD_MTEXT_COLUMN_INFO_BEGIN"}, {1070, "75"}, {1070, "1"}, {1070, "76"}, {1070, "2"},
                      {1000, "ACAD_MTEXT_COLUMN_INFO_END"}});
    acad += tags({{1000, "ACAD_MTEXT_COLUMNS_BEGIN"}, {1070, "47"}, {1070, "2"}, {1005, "C1"},
                  {1000, "ACAD_MTEXT_COLUMNS_END"}});
    // The embedded object stands between the MTEXT's own groups and its XDATA, because XDATA comes
    // last in an entity. The frame runs from x = -0.5 to 10.5, the column width 10 with 0.5 on
    // either side, and the second column begins at x = 12. The moving test further down uses these
    // numbers.
    return entities(
        tags({{0, "MTEXT"}, {5, "A1"}, {8, "T"}, {100, "AcDbEntity"}, {100, "AcDbMText"}, {10, "0"}, {20, "0"},
              {40, "1"}, {41, "10"}, {1, "first column"}, {90, "17"}}) +
            (embedded ? tags({{101, "Embedded Object"}, {70, "1"}, {10, "1"}, {20, "0"}, {30, "0"}, {71, "1"},
                              {72, "1"}, {44, "10"}, {45, "1"}, {73, "0"}, {74, "0"}, {46, "0"}})
                      : std::string()) +
            acad +
            tags({{0, "LWPOLYLINE"}, {5, "F1"}, {8, "T"}, {100, "AcDbEntity"}, {100, "AcDbPolyline"}, {90, "4"},
                  {70, "1"}, {10, "-0.5"}, {20, "0.5"}, {10, "-0.5"}, {20, "-5.5"}, {10, "10.5"}, {20, "-5.5"},
                  {10, "10.5"}, {20, "0.5"},
                  {0, "LINE"}, {5, "E1"}, {8, "EDGE"}, {10, "0"}, {20, "-20"}, {11, "50"}, {21, "-20"},
                  {0, "MTEXT"}, {5, "C1"}, {8, "T"}, {100, "AcDbEntity"}, {100, "AcDbMText"}, {10, "12"}, {20, "0"},
                  {40, "1"}, {41, "10"}, {1, "second column"}}),
        acadver);
}

// Lists what a walk of the layout visits, in stored order. Frames and columns taken over by an
// MTEXT do not show up here, so the string proves both membership and order in one comparison.
QString handles_in(const BaseLayout& l) {
    QStringList out;
    for (Entity* e : l) out << e->handle();
    return out.join(QLatin1Char(' '));
}

QString part_handles(const std::vector<Entity*>& parts) {
    QStringList out;
    for (Entity* e : parts) out << e->handle();
    return out.join(QLatin1Char(' '));
}

}  // namespace

TEST(DxfModel, FramesAndColumnsBelongToTheirMtext) {
    // A frame or column leaves model space only when its own list can be used. Without the end
    // marker F1 stays in the layout, but C1 is still linked; without the column info it is the
    // reverse. E1 stays in every case, being a LINE. An AC1032 file with an embedded object
    // ignores the column links, so C1 stays there too.
    const struct {
        const char* name;
        std::string text;
        const char* layout;  // handles left in model space
        size_t columns, frames;
        bool embeds = false;  // saved, the linked columns go inside the MTEXT
    } cases[] = {
        {"R2013", framed_mtext("AC1027"), "A1 E1", 1, 1},
        {"R2018 keeps columns inside the MTEXT", framed_mtext("AC1032", true, true, true), "A1 E1 C1", 0, 1},
        {"R2018 saved from an older release links them", framed_mtext("AC1032"), "A1 E1", 1, 1, true},
        {"frame list without its end", framed_mtext("AC1027", false), "A1 F1 E1", 1, 0},
        {"columns without column info", framed_mtext("AC1027", true, false), "A1 E1 C1", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both readers must come to the same result, the strict one and the recovering one.
        for (bool recovering : {false, true}) {
            auto d = recovering ? recovered(c.text).doc : strict(c.text);
            EXPECT_EQ(handles_in(d->modelspace()), QString::fromLatin1(c.layout));
            // Taken by position and not with only(), since C1 is a second MTEXT of the layout in
            // two of the cases. A1 was written first and so comes first.
            auto* mt = d->modelspace().query("MTEXT").at(0)->as<MText>();
            EXPECT_EQ(mt->columns().size(), c.columns);
            EXPECT_EQ(mt->text_frames().size(), c.frames);
            // There is a single LWPOLYLINE in the file. It is either a frame or an entity of the
            // layout, never both and never lost.
            EXPECT_TRUE(d->modelspace().query("LWPOLYLINE").size() + c.frames == 1);
            // Saved and read again, the same parts belong to it.
            const QByteArray saved = d->to_dxf();
            auto back = strict(saved.toStdString());
            EXPECT_EQ(handles_in(back->modelspace()), QString::fromLatin1(c.layout));
            auto* again = back->modelspace().query("MTEXT").at(0)->as<MText>();
            // Where the columns are saved inside the MTEXT, the file read back has no column
            // entities to link. The words of the second column must then turn up in the text of
            // the MTEXT itself, which the next check looks for; in the other cases they must not.
            EXPECT_EQ(part_handles(again->columns()), c.embeds ? QString() : part_handles(mt->columns()));
            EXPECT_EQ(again->text().contains(QStringLiteral("second column")), c.embeds);
            EXPECT_EQ(part_handles(again->text_frames()), part_handles(mt->text_frames()));
        }
    }

    auto d = strict(framed_mtext("AC1027"));
    auto* mt = only(*d, "MTEXT")->as<MText>();
    Entity* column = mt->columns().at(0);
    Entity* frame = mt->text_frames().at(0);
    // A copy carries its parts; added to a block they lie beside it there.
    BlockLayout* b = d->blocks().new_block(QStringLiteral("B"));
    auto* copy = b->add_entity(mt->copy())->as<MText>();
    // The copy has to own parts of its own. If it shared them with the original, deleting one
    // MTEXT would take the other's columns away.
    ASSERT_EQ(copy->columns().size(), 1u);
    EXPECT_NE(copy->columns()[0], column);
    EXPECT_EQ(copy->columns()[0]->parent(), copy);
    // A part has the same owner as its MTEXT. This differs from an ATTRIB, whose owner is its
    // INSERT.
    EXPECT_EQ(copy->text_frames()[0]->dxf().get_str("owner"), copy->dxf().get_str("owner"));
    EXPECT_EQ(b->size(), 1u);
    // Saved, each part follows its MTEXT as an entity of its own.
    const QByteArray saved = d->to_dxf();
    auto back = read_bytes(std::string_view(saved.constData(), size_t(saved.size())));
    // After two MTEXTs with parts were saved, the original's links still lead to its own column
    // and frame. The copy in block B must find parts through the new handles and not through C1
    // and F1.
    EXPECT_EQ(handles_in(back->modelspace()), QStringLiteral("A1 E1"));
    auto* bc = back->blocks().get(QStringLiteral("B"))->query("MTEXT").at(0)->as<MText>();
    EXPECT_EQ(bc->columns().size(), 1u);
    EXPECT_EQ(bc->text_frames().size(), 1u);
    EXPECT_EQ(back->entitydb().get(QStringLiteral("C1"))->as<MText>()->text(), QStringLiteral("second column"));
    // Moving the MTEXT moves its parts.
    transform(*mt, Matrix44::translate(5, 0, 0));
    // The insertion point was 12 and is now 17; the first corner of the frame goes from -0.5 to
    // 4.5. A part left behind would tear the text from its frame.
    EXPECT_EQ(column->dxf().get_vec3("insert"), (Vec3{17, 0, 0}));
    EXPECT_EQ(frame->as<LWPolyline>()->vertices().at(0).x, 4.5);
    // Deleting the MTEXT takes its parts along.
    d->modelspace().delete_entity(mt);
    EXPECT_FALSE(column->is_alive());
    EXPECT_FALSE(frame->is_alive());
    EXPECT_EQ(d->entitydb().get(QStringLiteral("F1")), nullptr);
}

// A damaged file names a frame A3 it lacks and holds two polylines of handle
// A2: the second gets a new handle, which must not be A3, or the file saved
// and read again would lose that polyline into the MTEXT's frame.
TEST(DxfModel, NewHandlesBringNoDanglingPartNameToLife) {
    const std::string poly = tags({{0, "LWPOLYLINE"},
                                   {5, "A2"},
                                   {8, "T"},
                                   {100, "AcDbEntity"},
                                   {100, "AcDbPolyline"},
                                   {90, "2"},
                                   {70, "0"},
                                   {10, "0"},
                                   {20, "0"},
                                   {10, "5"},
                                   {20, "0"}});
    // A2 is the highest handle among the entities written here, so simply counting on would give
    // A3, the one number that the XDATA already names.
    const std::string text = entities(tags({{0, "MTEXT"},
                                            {5, "A1"},
                                            {8, "T"},
                                            {100, "AcDbEntity"},
                                            {100, "AcDbMText"},
                                            {10, "0"},
                                            {20, "0"},
                                            {40, "1"},
                                            {41, "10"},
                                            {1, "framed"},
                                            {1001, "ACAD"},
                                            {1000, "ACAD_MTEXT_TEXT_BORDERS_BEGIN"},
                                            {1070, "80"},
                                            {1070, "17"},
                                            {1005, "A3"},
                                            {1000, "ACAD_MTEXT_TEXT_BORDERS_END"}}) +
                                          poly + poly,
                                      "AC1027");
    for (bool recovering : {false, true}) {
        SCOPED_TRACE(recovering);
        auto d = recovering ? recovered(text).doc : strict(text);
        // All three stay in the layout: the MTEXT, the first polyline with A2 and the second under
        // its new handle.
        ASSERT_EQ(d->modelspace().size(), 3u);
        const QString fresh = d->modelspace().query("LWPOLYLINE").at(1)->handle();
        EXPECT_NE(fresh, QStringLiteral("A2"));
        EXPECT_NE(fresh, QStringLiteral("A3"));
        auto back = strict(d->to_dxf().toStdString());
        // The repaired handle is written to the file, so the second read finds no duplicate and
        // keeps the numbers as they are. The name A3 still leads nowhere, which leaves the list of
        // frames empty.
        EXPECT_EQ(handles_in(back->modelspace()), QStringLiteral("A1 A2 ") + fresh);
        EXPECT_TRUE(back->modelspace().query("MTEXT").at(0)->as<MText>()->text_frames().empty());
    }
}

TEST(DxfModel, BlocksAreFoundByTheirLowerCaseName) {
    auto d = strict(model_drawing());
    Blocks& b = d->blocks();
    BlockLayout* okno = b.get(QStringLiteral("OKNO"));
    ASSERT_NE(okno, nullptr);
    EXPECT_EQ(okno->name(), QStringLiteral("Okno"));
    EXPECT_EQ(b.get(QStringLiteral("okno")), okno);  // the same object every time
    EXPECT_NE(b.get(u"STRAßE"_s), nullptr);          // lower() maps ß to itself
    EXPECT_EQ(b.get(u"STRASSE"_s), nullptr);         // no case folding
    EXPECT_EQ(b.get(QStringLiteral("nothing")), nullptr);
    try {
        // get() answers a missing name with null, while at() throws. Callers that use at() may
        // therefore use the result without a check.
        b.at(QStringLiteral("nothing"));
        FAIL();
    } catch (const KeyError& e) {
        EXPECT_EQ(e.type_name(), "DXFKeyError");
    }
    // Table (block record) order, layout blocks included.
    EXPECT_EQ(b.block_names(), (QStringList{QStringLiteral("*Model_Space"), QStringLiteral("*Paper_Space"), u"Straße"_s,
                                            QStringLiteral("Okno")}));
    EXPECT_EQ(okno->base_point(), (Vec3{1, 2, 0}));
    EXPECT_EQ(okno->size(), 1u);
    EXPECT_EQ(okno->block_record_handle(), QStringLiteral("23"));
    Entity* rec = d->entitydb().get(QStringLiteral("23"));
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->dxftype(), "BLOCK_RECORD");
    // The link works both ways: the layout knows the handle of its record, and the record leads
    // back to the same layout object.
    EXPECT_EQ(rec->as<BlockRecordEntry>()->block_layout(), okno);
    EXPECT_FALSE(okno->is_anonymous());
    // The reference and its attributes.
    auto* ins = only(*d, "INSERT")->as<Insert>();
    EXPECT_EQ(ins->block(), okno);
    ASSERT_EQ(ins->attribs().size(), 1u);
    EXPECT_EQ(ins->attribs()[0]->as<Attrib>()->text(), QStringLiteral("P12"));
    // Renaming re-keys the block; references stay as they are.
    b.rename_block(QStringLiteral("Okno"), QStringLiteral("Part-1"));
    EXPECT_EQ(b.get(QStringLiteral("part-1")), okno);
    EXPECT_EQ(b.get(QStringLiteral("Okno")), nullptr);
    EXPECT_EQ(rec->dxf().get_str("name"), QStringLiteral("Part-1"));
    EXPECT_EQ(d->block_records().get(QStringLiteral("PART-1")), rec);
    EXPECT_EQ(ins->block(), nullptr);
    ins->dxf().set("name", QStringLiteral("Part-1"));
    EXPECT_EQ(ins->block(), okno);
    // The clash is found in spite of the different case, because names are compared in lower case
    // and Straße already exists.
    EXPECT_THROW(b.rename_block(QStringLiteral("Part-1"), u"straße"_s), KeyError);
}

TEST(DxfModel, LayoutsTablesAndHeader) {
    auto d = strict(model_drawing());
    // Layout dictionary order, not tab order.
    EXPECT_EQ(d->layout_names(), (QStringList{QStringLiteral("Sheet"), QStringLiteral("Model")}));
    EXPECT_EQ(d->modelspace().name(), QStringLiteral("Model"));
    EXPECT_EQ(d->modelspace().size(), 5u);
    Layout* sheet = d->layout(QStringLiteral("Sheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->size(), 1u);  // the line flagged as paper space
    EXPECT_EQ(sheet->block()->name(), QStringLiteral("*Paper_Space"));
    EXPECT_EQ(d->blocks().get(QStringLiteral("*Model_Space")), d->modelspace().block());
    // Layers: order, case-insensitive lookup, colours with presence.
    QStringList names;
    for (Entity* l : d->layers()) names << l->dxf().get_str("name");
    EXPECT_EQ(names, (QStringList{QStringLiteral("0"), QStringLiteral("Hidden"), QStringLiteral("Bare")}));
    auto* hidden = d->layers().get(QStringLiteral("HIDDEN"))->as<LayerEntry>();
    // The Hidden layer has colour -3 and flags 1. The minus sign switches the layer off and the
    // colour itself is 3; frozen comes from bit 1 of the flags. Code that reads the raw colour
    // group has to expect the sign.
    EXPECT_TRUE(hidden->is_off());
    EXPECT_TRUE(hidden->is_frozen());
    EXPECT_EQ(hidden->color(), 3);
    Entity* bare = d->layers().get(QStringLiteral("bare"));
    EXPECT_FALSE(bare->dxf().has("color"));
    EXPECT_FALSE(bare->dxf().has("linetype"));
    EXPECT_FALSE(bare->dxf().has("lineweight"));
    QStringList apps;
    for (Entity* a : d->appids()) apps << a->dxf().get_str("name");
    EXPECT_EQ(apps, (QStringList{QStringLiteral("ACAD"), QStringLiteral("BOCAD_DwgExport")}));
    // Header by name with a default.
    EXPECT_EQ(d->dxfversion(), QStringLiteral("AC1015"));
    EXPECT_EQ(d->header().get("$INSUNITS", 0LL), Value(4LL));
    EXPECT_EQ(d->header().get("$LASTSAVEDBY", QStringLiteral("-")), Value(QStringLiteral("-")));
    EXPECT_FALSE(d->header().has("$LASTSAVEDBY"));
    d->header().set("$INSUNITS", 6LL);
    EXPECT_EQ(d->header().get("$INSUNITS"), Value(6LL));
    // The standard entries a document needs exist even when the file has none.
    EXPECT_NE(d->linetypes().get(QStringLiteral("CONTINUOUS")), nullptr);
    EXPECT_NE(d->styles().get(QStringLiteral("Standard")), nullptr);
}

TEST(DxfModel, LinetypePatterns) {
    // The simplified pattern alternates line and gap lengths, begins with a line and has an even
    // count. Gaps lose their minus sign, and 0.0 stands for a dot or for a gap of no length. So
    // -0.2, 0.5 becomes 0.0, 0.2, 0.5, 0.0, and a lone 0.5 becomes 0.5, 0.0.
    struct Case { std::vector<const char*> elements; std::vector<double> simplified; };
    const Case cases[] = {
        {{}, {}},
        {{"0.5", "-0.25"}, {0.5, 0.25}},
        {{"1.25", "-0.25", "0.0", "-0.25"}, {1.25, 0.25, 0.0, 0.25}},
        {{"-0.2", "0.5"}, {0.0, 0.2, 0.5, 0.0}},       // a leading gap: a dot first
        {{"0.5", "0.5", "-0.25"}, {1.0, 0.25}},        // two dashes in a row make one
        {{"0.5"}, {0.5, 0.0}},
    };
    for (const auto& c : cases) {
        std::string body = tags({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LTYPE"},
                                 {0, "LTYPE"}, {2, "PAT"}, {70, "0"}, {3, "d"}, {72, "65"}});
        // The total length in group 40 stays at 1 whatever the elements add up to, so the expected
        // patterns come from the 49 groups alone and are not scaled to it.
        body += tags({{73, std::to_string(c.elements.size()).c_str()}, {40, "1"}});
        for (const char* e : c.elements) body += tags({{49, e}, {74, "0"}});
        body += tags({{0, "ENDTAB"}, {0, "ENDSEC"}, {0, "EOF"}});
        auto d = strict(body);
        auto* lt = d->linetypes().get(QStringLiteral("pat"))->as<LinetypeEntry>();
        EXPECT_EQ(lt->simplified_line_pattern(), c.simplified) << c.elements.size();
        auto pt = lt->pattern_tags();
        ASSERT_GE(pt.size(), 2u);
        EXPECT_EQ(pt[0].code, 72);
        EXPECT_EQ(pt[1].code, 73);
        // Group 73 counts the elements as the file has them, not the simplified ones: 0.5, 0.5,
        // -0.25 gives 3 here but two simplified lengths.
        EXPECT_EQ(pt[1].value, Value((long long)c.elements.size()));
    }
}

TEST(DxfModel, QueriesKeepStoredOrderAcrossTypes) {
    auto d = strict(model_drawing());
    QStringList order;
    // Types are separated by a blank. The result is one walk filtered by type; joining one list
    // per type would give 100, 105, 104.
    for (Entity* e : d->modelspace().query("TEXT MTEXT")) order << e->handle();
    EXPECT_EQ(order, (QStringList{QStringLiteral("100"), QStringLiteral("104"), QStringLiteral("105")}));
    EXPECT_EQ(d->modelspace().query("*").size(), d->modelspace().size());
    EXPECT_EQ(d->modelspace().query("INSERT").size(), 1u);
    EXPECT_TRUE(d->modelspace().query("HATCH").empty());
}

TEST(DxfModel, DeletingWhileWalkingKeepsOtherEntitiesValid) {
    std::string body;
    for (int i = 0; i < 300; ++i)
        body += tags({{0, i % 2 ? "LINE" : "CIRCLE"}, {8, "0"}, {10, std::to_string(i).c_str()}, {20, "0"},
                      {11, "1"}, {21, "1"}, {40, "1"}});
    auto d = strict(entities(body));
    Layout& msp = d->modelspace();
    std::vector<Entity*> all = msp.snapshot();
    // Delete every circle from a snapshot, then every second line while
    // walking the layout itself.
    for (Entity* e : msp.snapshot())
        if (e->dxftype() == "CIRCLE") msp.delete_entity(e);
    int k = 0;
    // The circles had the even numbers, so 150 lines with x = 1, 3, 5 up to 299 are left. Every
    // second one goes, which leaves 1, 5, 9 and so on, 75 in all, matching 1 + 4 * i below. A walk
    // that skipped or repeated an entity after a deletion would shift these values.
    for (Entity* e : msp)
        if (k++ % 2) msp.delete_entity(e);
    EXPECT_EQ(msp.size(), 75u);
    std::vector<double> xs;
    for (Entity* e : msp) xs.push_back(e->dxf().get_vec3("start").x);
    ASSERT_EQ(xs.size(), 75u);
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(xs[i], 1 + 4.0 * double(i));
    // Dead entities stay readable; the database forgets them.
    EXPECT_FALSE(all[0]->is_alive());
    EXPECT_EQ(all[0]->dxftype(), "CIRCLE");
    EXPECT_EQ(d->entitydb().get(all[0]->handle_value()), nullptr);
    // A second deletion is refused, and so is deletion through a layout that does not hold the
    // entity: all[1] is a living line of model space, asked of the paper space block.
    EXPECT_THROW(msp.delete_entity(all[0]), ValueError);
    EXPECT_THROW(d->blocks().get(QStringLiteral("*Paper_Space"))->delete_entity(all[1]), ValueError);
    // New entities come at the end; a walk that adds and deletes visits only
    // what was there when it began.
    Entity* n = msp.add_line({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(msp.snapshot().back(), n);
    // The 75 lines and n make 76. Each round adds an entity at the end, so a walk that went on
    // into new entries would visit more than that.
    size_t visited = 0;
    for (Entity* e : msp) {
        ++visited;
        Entity* extra = msp.add_line({0, 0, 0}, {2, 0, 0});
        msp.delete_entity(extra);
        (void)e;
    }
    EXPECT_EQ(visited, 76u);
}

TEST(DxfModel, CopiesAddedToALayoutGetNewHandles) {
    auto d = strict(model_drawing());
    Layout& msp = d->modelspace();
    Insert* original = msp.query("INSERT").at(0)->as<Insert>();
    std::vector<Entity*> added;
    for (Entity* e : msp.snapshot()) {
        auto c = e->copy();
        // A copy has no handle until a layout takes it; add_entity then gives it one and becomes
        // its owner, hence the move. The pointer to use afterwards is the one that add_entity
        // returns.
        EXPECT_TRUE(c->handle().isEmpty());
        added.push_back(msp.add_entity(std::move(c)));
    }
    EXPECT_EQ(msp.size(), 10u);
    // The copies come in the order of the snapshot, so index 1 is the INSERT, and the five new
    // entities bring the layout from 5 to 10.
    auto* ins = added[1]->as<Insert>();
    ASSERT_NE(ins, nullptr);
    EXPECT_EQ(ins->name(), QStringLiteral("OKNO"));
    EXPECT_EQ(ins->insert(), (Vec3{3, 4, 0}));
    ASSERT_EQ(ins->attribs().size(), 1u);
    EXPECT_NE(ins->attribs()[0], original->attribs()[0]);
    EXPECT_EQ(ins->attribs()[0]->as<Attrib>()->text(), QStringLiteral("P12"));
    EXPECT_EQ(ins->attribs()[0]->parent(), ins);
    EXPECT_EQ(ins->attribs()[0]->dxf().get_str("owner"), ins->handle());
    // The owner is left out of the comparison because the TEXT in the file has no group 330, while
    // its copy gets the handle of the model space block record, 20.
    auto without_owner = [](std::vector<std::string> v) {
        v.erase(std::remove(v.begin(), v.end(), "owner"), v.end());
        return v;
    };
    EXPECT_EQ(without_owner(added[0]->dxf().present()), without_owner(msp.query("TEXT")[0]->dxf().present()));
    EXPECT_EQ(added[0]->dxf().get_str("text"), QStringLiteral("A"));
    EXPECT_EQ(added[0]->dxf().get_str("owner"), QStringLiteral("20"));
    // New handles continue from $HANDSEED and repeat on a second read.
    EXPECT_GE(parse_handle(added[0]->handle()), 0x400u);
    auto d2 = strict(model_drawing());
    for (Entity* e : d2->modelspace().snapshot()) d2->modelspace().add_entity(e->copy());
    QStringList h1, h2;
    for (Entity* e : msp) h1 << e->handle();
    for (Entity* e : d2->modelspace()) h2 << e->handle();
    // Handles must depend on the input alone. Two reads followed by the same steps give equal
    // lists, so a number kept across documents would fail here.
    EXPECT_EQ(h1, h2);
    // A copy from another document is refused; so are table entries.
    EXPECT_THROW(d2->modelspace().add_entity(added[0]->copy()), StructureError);
    EXPECT_THROW(d->layers().get(QStringLiteral("0"))->copy(), TypeError);
}

TEST(DxfModel, CreatingEntitiesInBlocks) {
    auto d = strict(model_drawing());
    BlockLayout* okno = d->blocks().get(QStringLiteral("Okno"));
    Entity* line = okno->snapshot().at(0);
    // The angles are kept as given, though the arc runs through 0 from 359.9 to 90.1. Only
    // attributes named in the call are stored: colour 256 is present even though it means by
    // layer, and the lineweight stays absent.
    Arc* arc = okno->add_arc({0, 0, 0}, 25, 359.9, 90.1,
                             {{"layer", QStringLiteral("0")}, {"linetype", QStringLiteral("Continuous")}, {"color", 256LL}});
    EXPECT_EQ(arc->radius(), 25);
    EXPECT_EQ(arc->start_angle(), 359.9);
    EXPECT_EQ(arc->dxf().get_str("linetype"), QStringLiteral("Continuous"));
    EXPECT_FALSE(arc->dxf().has("lineweight"));
    okno->delete_entity(line);
    EXPECT_EQ(okno->snapshot(), (std::vector<Entity*>{arc}));
    // The owner is the handle of the BLOCK_RECORD, 23, and not that of the BLOCK entity, 40.
    EXPECT_EQ(arc->dxf().get_str("owner"), QStringLiteral("23"));
    // A temporary block reference in model space.
    Insert* ref = d->modelspace().add_blockref(QStringLiteral("Okno"), {0, 0, 0});
    EXPECT_EQ(ref->block(), okno);
    EXPECT_EQ(ref->row_count(), 1);
    d->modelspace().delete_entity(ref);
    EXPECT_FALSE(ref->is_alive());
    // LAYER is a known type but a table entry, so a layout refuses to create it. A leading
    // asterisk is what makes the block below anonymous.
    EXPECT_THROW(d->modelspace().new_entity("LAYER"), TypeError);
    BlockLayout* nb = d->blocks().new_block(QStringLiteral("*U5"));
    EXPECT_TRUE(nb->is_anonymous());
    EXPECT_EQ(d->blocks().block_names().back(), QStringLiteral("*U5"));
}

TEST(DxfModel, ArrayCountsReadAsOneWhenUnusable) {
    struct Case { std::vector<std::pair<int, const char*>> extra; int rows, cols; };
    // Group 71 counts the rows and 70 the columns. Absent, zero and negative counts all read as 1,
    // so a loop over rows and columns places the block at least once.
    const Case cases[] = {
        {{}, 1, 1}, {{{71, "3"}, {70, "2"}}, 3, 2}, {{{71, "0"}, {70, "-4"}}, 1, 1}, {{{71, "1"}}, 1, 1},
    };
    for (const auto& c : cases) {
        std::string body = tags({{0, "INSERT"}, {8, "0"}, {2, "B"}, {10, "0"}, {20, "0"}});
        for (auto [code, v] : c.extra) body += std::to_string(code) + "\n" + v + "\n";
        auto d = strict(entities(body));
        auto* ins = only(*d, "INSERT")->as<Insert>();
        EXPECT_EQ(ins->row_count(), c.rows);
        EXPECT_EQ(ins->column_count(), c.cols);
    }
}

TEST(DxfModel, DocumentValuesKeepAbsentNoneAndValueApart) {
    auto d = Document::new_document();
    EXPECT_FALSE(d->has_attr("_vlb_quensar"));
    EXPECT_EQ(d->attr("_vlb_quensar"), nullptr);
    d->set_attr("_vlb_bez_hrubok", std::any{});  // none
    d->set_attr("_vlb_quensar", 0);
    EXPECT_TRUE(d->has_attr("_vlb_bez_hrubok"));
    // There are three answers: a null pointer for absent, a pointer to an empty std::any for none,
    // and a pointer to a filled one for a value. The pointer has to be tested before has_value(),
    // and a stored 0 is a value like any other.
    EXPECT_FALSE(d->attr("_vlb_bez_hrubok")->has_value());
    EXPECT_EQ(std::any_cast<int>(*d->attr("_vlb_quensar")), 0);
    d->del_attr("_vlb_quensar");
    EXPECT_FALSE(d->has_attr("_vlb_quensar"));
    EXPECT_FALSE(Document::new_document()->has_attr("_vlb_bez_hrubok"));  // a new document starts empty
}

TEST(DxfModel, PlainMtext) {
    struct Case { const char* in; const char* out; };
    // A fraction after a digit gets a blank in front, or 12 and 1/2 would read as 121/2; at the
    // start of the text it gets none. Codes that cannot be read stay as they are, such as \H2
    // without its semicolon or %%x, while a lone backslash at the end is dropped. The no-break
    // space literal is split because the b of break is a hex digit.
    const Case cases[] = {
        {"plain", "plain"},
        {"line\\Pnext", "line\nnext"},
        {"Pos: 31\\NQty: 4", "Pos: 31\nQty: 4"},
        {"{\\fArial|b1|i0;Bold} text", "Bold text"},
        {"\\A1;\\H2.5x;\\C1;red", "red"},
        {"\\LUnder\\l \\OOver\\o \\KStrike\\k", "Under Over Strike"},
        {"a\\\\b \\{c\\}", "a\\b {c}"},
        // A stack reads as one fraction however it is stacked; an escaped
        // divider is its character.
        {"\\S1/2; and \\S3^4; and \\S5#8;", "1/2 and 3/4 and 5/8"},
        {"Thickness: 12\\S1/2;", "Thickness: 12 1/2"},
        {"t=12\\S1#2;", "t=12 1/2"},
        {"t=8\\S1^2;", "t=8 1/2"},
        {"\\SA\\#B^C;", "A#B/C"},
        {"%%c20 %%D %%p0.1 %%x", "Ø20 ° ±0.1 %%x"},
        {"tab\there", "tab    here"},
        {"non\\~break",
         "non\xc2\xa0"
         "break"},
        {"\\U+2205 12", "∅ 12"},
        {"open \\H2", "open \\H2"},
        {"end\\", "end"},
    };
    for (const auto& c : cases) EXPECT_EQ(plain_mtext(base::to_q(c.in)), base::to_q(c.out)) << c.in;
    auto d = strict(model_drawing());
    // Groups 3 and 1 are joined before the codes are read, and the braces go together with the
    // font code inside them.
    EXPECT_EQ(only(*d, "MTEXT")->as<MText>()->plain_text(), QStringLiteral("first B\nnext"));
}

TEST(DxfModel, TwoDocumentsOnTwoThreads) {
    std::string body;
    for (int i = 0; i < 20000; ++i)
        body += tags({{0, "TEXT"}, {8, i % 2 ? "A" : "B"}, {10, std::to_string(i).c_str()}, {20, "0"},
                      {1, ("T" + std::to_string(i)).c_str()}});
    const std::string text = entities(body);
    // The input has no handles, so the reader assigns them, and the digest contains both handle
    // and text. A counter shared between documents would make the threads differ from the run made
    // alone afterwards. The text is only read and each thread writes to its own string; joining
    // both before the comparison makes their results visible here.
    auto digest = [&](std::string* out) {
        for (int round = 0; round < 3; ++round) {
            auto d = read_bytes(text);
            std::string s;
            for (Entity* e : d->modelspace()) s += e->handle().toStdString() + e->dxf().get_str("text").toStdString();
            *out = s;
        }
    };
    std::string a, b, c;
    std::thread t1(digest, &a), t2(digest, &b);
    t1.join();
    t2.join();
    digest(&c);
    EXPECT_EQ(a, c);
    EXPECT_EQ(b, c);
    EXPECT_FALSE(c.empty());
}

TEST(DxfModel, SimpleEntitiesTakeLessThan200BytesEach) {
#if VELBRANT_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizer's allocator counts differently";
#else
    std::string body;
    const int n = 150000;
    body.reserve(size_t(n) * 120);
    char buf[256];
    for (int i = 0; i < n; ++i) {
        // The longest record, at i = 149999, has 113 characters. It fits the buffer and stays
        // below the 120 reserved for each one. Ten layer names are repeated over all the lines, as
        // in a real drawing where few layers hold many entities.
        int len = std::snprintf(buf, sizeof buf,
                                "0\nLINE\n5\n%X\n330\n1F\n100\nAcDbEntity\n8\nL%d\n100\nAcDbLine\n10\n%d.5\n20\n%d.25\n"
                                "30\n0.0\n11\n%d.5\n21\n1.0\n31\n0.0\n",
                                0x100 + i, i % 10, i, i, i + 1);
        body.append(buf, size_t(len));
    }
    std::string text = entities(body);
    auto heap = [] {
        // uordblks counts the bytes in use in the heap and hblkhd those in blocks mapped on their
        // own. Large tables are usually mapped, so leaving out either number would make the
        // document look too small.
        struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;
    };
    // The input text exists before the first reading and the document is still alive at the
    // second, so the difference is what the document holds. For 150000 lines the limit of 200
    // bytes comes to 30 million bytes, shared costs such as tables included.
    size_t before = heap();
    auto d = read_bytes(text);
    size_t after = heap();
    ASSERT_EQ(d->modelspace().size(), size_t(n));
    double per_entity = double(after - before) / n;
    EXPECT_LT(per_entity, 200.0);
    RecordProperty("bytes_per_line", int(per_entity));
#endif
}

}  // namespace dxf_model_test
