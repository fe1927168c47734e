// Block expansion: virtual entities of references, lazy decomposition with
// nested, mirrored, scaled and arrayed references, cycles, explode,
// dimension helpers and the blocks entities refer to.

#include <gtest/gtest.h>

#include <numbers>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tools/dimension.hpp"
#include "dxf/tools/disassemble.hpp"
#include "dxf/tools/explode.hpp"
#include "dxf/tools/refblocks.hpp"
#include "dxf/tools/transform.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace dxf_expansion_test {

using namespace dxf::tags;

using namespace dxf::geom;

using namespace dxf::entities;

using namespace dxf::tools;

namespace {

using namespace Qt::StringLiterals;

std::vector<std::string> types_of(const std::vector<const Entity*>& top) {
    std::vector<std::string> out;
    Decomposition d(top);
    while (const Entity* e = d.next()) out.emplace_back(e->dxftype());
    return out;
}

void expansion_expect_box(const BoundingBox& b, double x0, double y0, double x1, double y1, const std::string& what) {
    ASSERT_TRUE(b.has_data) << what;
    EXPECT_NEAR(b.extmin.x, x0, 1e-9) << what;
    EXPECT_NEAR(b.extmin.y, y0, 1e-9) << what;
    EXPECT_NEAR(b.extmax.x, x1, 1e-9) << what;
    EXPECT_NEAR(b.extmax.y, y1, 1e-9) << what;
}

// Block A: a line and a circle. Block B: A turned by 90° and scaled by 2,
// and a line of its own.
struct Nested {
    std::unique_ptr<Document> d = Document::new_document();
    BlockLayout* a;
    BlockLayout* b;
    Nested() {
        a = d->blocks().new_block(u"A"_s);
        a->add_line({0, 0, 0}, {1, 0, 0});
        a->add_circle({2, 0, 0}, 0.5);
        a->new_entity("ATTDEF", {{"tag", u"T"_s}, {"insert", Vec3{100, 100, 0}}});
        b = d->blocks().new_block(u"B"_s, {0, 0, 0});
        b->add_blockref(u"A"_s, {0, 0, 0}, {{"rotation", 90.0}, {"xscale", 2.0}, {"yscale", 2.0}});
        b->add_line({0, 0, 0}, {0, -1, 0});
    }
};

}  // namespace

TEST(DxfExpansion, NestedReferencesMeasureAsPlaced) {
    Nested n;
    auto& ms = n.d->modelspace();
    struct Case {
        const char* name;
        AttrList attribs;
        Vec3 insert;
        double box[4];
        std::vector<std::string> types;
    };
    const Case cases[] = {
        {"plain", {}, {10, 0, 0}, {9, -1, 11, 5}, {"LINE", "CIRCLE", "LINE"}},
        {"mirrored in x", {{"xscale", -1.0}}, {10, 0, 0}, {9, -1, 11, 5}, {"LINE", "CIRCLE", "LINE"}},
        {"rotated 90", {{"rotation", 90.0}}, {0, 0, 0}, {-5, -1, 1, 1}, {"LINE", "CIRCLE", "LINE"}},
        {"stretched 3 x 1", {{"xscale", 3.0}}, {0, 0, 0}, {-3, -1, 3, 5}, {"LINE", "ELLIPSE", "LINE"}},
        {"negative extrusion", {{"extrusion", Vec3{0, 0, -1}}}, {10, 0, 0}, {-11, -1, -9, 5}, {"LINE", "CIRCLE", "LINE"}},
        {"block base point", {}, {0, 0, 0}, {-1, -1, 1, 5}, {"LINE", "CIRCLE", "LINE"}},
    };
    for (const auto& c : cases) {
        Insert* ref = ms.add_blockref(u"B"_s, c.insert, c.attribs);
        expansion_expect_box(bbox::extents({ref}), c.box[0], c.box[1], c.box[2], c.box[3], c.name);
        EXPECT_EQ(types_of({ref}), c.types) << c.name;
        ms.delete_entity(ref);
    }
    // The block base point shifts the content: B with base (0, -1) inserted
    // at the origin lies one unit higher.
    n.b->block_entity()->dxf().set("base_point", Vec3{0, -1, 0});
    Insert* ref = ms.add_blockref(u"B"_s, {0, 0, 0});
    expansion_expect_box(bbox::extents({ref}), -1, 0, 1, 6, "base point (0, -1)");
    // The document did not change: the block still holds its own entities.
    EXPECT_EQ(n.b->size(), 2u);
    EXPECT_EQ(n.a->snapshot()[1]->as<Circle>()->radius(), 0.5);
}

TEST(DxfExpansion, VirtualEntitiesOfOneLevel) {
    Nested n;
    Insert* ref = n.d->modelspace().add_blockref(u"B"_s, {10, 0, 0}, {{"xscale", 3.0}});
    ref->add_attrib(u"T"_s, u"v"_s, {0, 0, 0});
    auto ves = virtual_entities(*ref);
    ASSERT_EQ(ves.size(), 2u);  // the nested reference comes as one INSERT, no ATTRIB
    EXPECT_EQ(ves[0]->dxftype(), "INSERT");
    EXPECT_EQ(ves[1]->dxftype(), "LINE");
    EXPECT_EQ(ves[0]->doc(), n.d.get());
    EXPECT_EQ(ves[0]->space(), nullptr);
    // The turned nested reference under a stretch in x would shear: it is
    // left out and reported, never built wrong.
    std::vector<std::string> skipped;
    Insert* bad = n.d->modelspace().add_blockref(u"B"_s, {0, 0, 0}, {{"xscale", 3.0}, {"rotation", 30.0}});
    n.b->snapshot()[0]->dxf().set("rotation", 45.0);
    size_t count = 0;
    virtual_entities(
        *bad,
        [&](std::unique_ptr<Entity>) {
            ++count;
            return true;
        },
        [&](const Entity& e, const std::string&) { skipped.emplace_back(e.dxftype()); });
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(skipped, std::vector<std::string>{"INSERT"});
    // The decomposition composes the matrices instead and keeps everything.
    EXPECT_EQ(types_of({bad}), (std::vector<std::string>{"LINE", "ELLIPSE", "LINE"}));
    // A missing block raises when the reference is expanded.
    Insert* none = n.d->modelspace().add_blockref(u"Missing"_s, {0, 0, 0});
    EXPECT_THROW(virtual_entities(*none), StructureError);
    EXPECT_THROW(bbox::extents({none}), StructureError);
}

TEST(DxfExpansion, ABlocksEntityDrawnByBlockTakesItsReferencesLineWeight) {
    // Block C: a line BYBLOCK, a line of 0.18 mm and a line BYLAYER; block D
    // places C BYBLOCK. Placed with 0.50 mm, BYLAYER on a layer of 0.35 mm
    // and BYLAYER on one of none: the BYBLOCK line takes 50, 35 and the
    // default, through D as well; the others keep their own.
    auto d = Document::new_document();
    d->layers().add(u"HRUBA"_s, {{"lineweight", 35LL}});
    d->layers().add(u"BEZ"_s);
    BlockLayout* c = d->blocks().new_block(u"C"_s);
    c->add_line({0, 0, 0}, {1, 0, 0}, {{"lineweight", -2LL}});
    c->add_line({0, 1, 0}, {1, 1, 0}, {{"lineweight", 18LL}});
    c->add_line({0, 2, 0}, {1, 2, 0});
    d->blocks().new_block(u"D"_s)->add_blockref(u"C"_s, {0, 0, 0}, {{"lineweight", -2LL}});
    const auto vahy = [](const Entity& ref) {
        std::vector<long long> out;
        for (const auto& v : virtual_entities(ref)) {
            if (v->type() == TypeId::Insert)
                for (const auto& w : virtual_entities(*v)) out.push_back(w->dxf().get_int("lineweight", -1));
            else
                out.push_back(v->dxf().get_int("lineweight", -1));
        }
        return out;
    };
    auto& ms = d->modelspace();
    const struct {
        AttrList a;
        long long vaha;
    } pripady[] = {{{{"lineweight", 50LL}}, 50}, {{{"layer", u"HRUBA"_s}}, 35}, {{{"layer", u"BEZ"_s}}, -3}};
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.vaha);
        for (const QString& blok : {u"C"_s, u"D"_s})
            EXPECT_EQ(vahy(*ms.add_blockref(blok, {0, 0, 0}, p.a)), (std::vector<long long>{p.vaha, 18, -1}));
    }
    // Exploded, the line keeps the weight it was drawn with.
    std::vector<Entity*> nove = explode(*ms.add_blockref(u"C"_s, {0, 0, 0}, {{"lineweight", 50LL}}));
    ASSERT_EQ(nove.size(), 3u);
    EXPECT_EQ(nove[0]->dxf().get_int("lineweight", -1), 50);
}

TEST(DxfExpansion, MinsertArraysAndAttributes) {
    auto d = Document::new_document();
    BlockLayout* c = d->blocks().new_block(u"C"_s);
    c->add_line({0, 0, 0}, {1, 1, 0});
    auto& ms = d->modelspace();
    struct Case {
        double rotation;
        double box[4];
    };
    for (const Case& k : {Case{0, {100, 0, 111, 11}}, Case{90, {89, 0, 100, 11}}}) {
        Insert* m = ms.add_blockref(u"C"_s, {100, 0, 0},
                                    {{"row_count", 2LL}, {"column_count", 3LL}, {"column_spacing", 5.0},
                                     {"row_spacing", 10.0}, {"rotation", k.rotation}});
        m->add_attrib(u"N"_s, base::to_q(""), {100, 0, 0});  // no text: it measures nothing
        expansion_expect_box(bbox::extents({m}), k.box[0], k.box[1], k.box[2], k.box[3], "minsert");
        // Every copy: its attribute, then its block content, row by row.
        std::vector<std::string> t = types_of({m});
        ASSERT_EQ(t.size(), 12u);
        for (size_t i = 0; i < t.size(); i += 2) {
            EXPECT_EQ(t[i], "ATTRIB");
            EXPECT_EQ(t[i + 1], "LINE");
        }
        // multi_insert gives the copies as single references, with their attributes moved along.
        std::vector<Vec3> inserts;
        multi_insert(*m, [&](std::unique_ptr<Entity> copy) {
            EXPECT_EQ(copy->as<Insert>()->row_count(), 1);
            inserts.push_back(copy->as<Insert>()->insert());
            EXPECT_TRUE(copy->as<Insert>()->attribs().at(0)->as<Text>()->insert().isclose(inserts.back(), 1e-9));
            return true;
        });
        ASSERT_EQ(inserts.size(), 6u);
        if (k.rotation == 0) {
            EXPECT_TRUE(inserts[5].isclose({110, 10, 0}));
        }
        // virtual_entities gives the first copy only.
        EXPECT_EQ(virtual_entities(*m).size(), 1u);
        ms.delete_entity(m);
    }
}

TEST(DxfExpansion, AMultileadersBlockComesWithTheAttributesItGivesAsPlaced) {
    // Block "M" holds an attribute definition "POS" (height 2.5) at (5, 0)
    // and a line; a multileader places it at (10, 20) turned a quarter and
    // scaled 2, giving "POS" the value "12x" and a value to the line, which is
    // no definition. By hand: (5, 0) scaled to (10, 0), turned to (0, 10),
    // moved to (10, 30); height 5, turned 90°. The line's value is left out.
    auto d = Document::new_document();
    BlockLayout* b = d->blocks().new_block(u"M"_s);
    Entity* def = b->new_entity(
        "ATTDEF",
        {{"tag", Value(u"POS"_s)}, {"text", Value(QString())}, {"insert", Vec3{5, 0, 0}}, {"height", Value(2.5)}});
    Entity* line = b->add_line({0, 0, 0}, {1, 0, 0});
    auto c = [](int code, double v) { return RawTag{code, base::py::repr(v)}; };
    Entity* m = d->modelspace().new_entity(
        "MULTILEADER", {{"content_type", Value(1LL)}, {"block_record_handle", Value(b->block_record_handle())}});
    m->raw_tags_for_update() = {RawTag{300, "CONTEXT_DATA{"},
                                RawTag{290, "0"},
                                RawTag{296, "1"},
                                RawTag{341, b->block_record_handle().toStdString()},
                                c(15, 10),
                                c(25, 20),
                                c(35, 0),
                                c(16, 2),
                                c(26, 2),
                                c(36, 2),
                                c(46, std::numbers::pi / 2),
                                RawTag{301, "}"},
                                RawTag{330, def->handle().toStdString()},
                                RawTag{177, "1"},
                                c(44, 0),
                                RawTag{302, "12x"},
                                RawTag{330, line->handle().toStdString()},
                                RawTag{177, "2"},
                                c(44, 0),
                                RawTag{302, "7x"}};
    std::vector<std::unique_ptr<Entity>> ves = virtual_entities(*m);
    ASSERT_EQ(ves.size(), 1u);
    const Insert* ins = ves[0]->as<Insert>();
    ASSERT_TRUE(ins);
    EXPECT_EQ(ins->name(), u"M"_s);
    const std::vector<Entity*> a = ins->attribs();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0]->dxf().get_str("tag"), u"POS"_s);
    EXPECT_EQ(a[0]->dxf().get_str("text"), u"12x"_s);
    EXPECT_TRUE(a[0]->dxf().get_vec3("insert").isclose({10, 30, 0}, 1e-9)) << a[0]->dxf().get_vec3("insert").x;
    EXPECT_NEAR(a[0]->dxf().get_double("height", 0), 5.0, 1e-9);
    EXPECT_NEAR(a[0]->dxf().get_double("rotation", 0), 90.0, 1e-9);
}

TEST(DxfExpansion, CyclesAreExpandedOncePerPathAndReported) {
    auto d = Document::new_document();
    auto& blocks = d->blocks();
    BlockLayout* self = blocks.new_block(u"SELF"_s);
    self->add_line({0, 0, 0}, {1, 0, 0});
    self->add_blockref(u"SELF"_s, {1, 0, 0});
    BlockLayout* a = blocks.new_block(u"A"_s);
    BlockLayout* b = blocks.new_block(u"B"_s);
    BlockLayout* c = blocks.new_block(u"C"_s);
    a->add_line({0, 0, 0}, {1, 0, 0});
    a->add_blockref(u"B"_s, {0, 1, 0});
    b->add_line({0, 0, 0}, {1, 0, 0});
    b->add_blockref(u"C"_s, {0, 1, 0});
    c->add_line({0, 0, 0}, {1, 0, 0});
    c->add_blockref(u"a"_s, {0, 1, 0});  // the lookup is case-insensitive
    BlockLayout* diamond = blocks.new_block(u"D"_s);
    BlockLayout* leaf = blocks.new_block(u"E"_s);
    leaf->add_line({0, 0, 0}, {1, 0, 0});
    diamond->add_blockref(u"E"_s, {0, 0, 0});
    diamond->add_blockref(u"E"_s, {5, 0, 0});
    auto& ms = d->modelspace();
    struct Case {
        const char* block;
        size_t flat;
        std::vector<QString> cycles;
        double box[4];
    };
    const Case cases[] = {
        {"SELF", 1, {u"SELF"_s}, {0, 0, 1, 0}},
        {"A", 3, {u"A"_s}, {0, 0, 1, 2}},
        {"D", 2, {}, {0, 0, 6, 0}},
    };
    for (const auto& k : cases) {
        Insert* ref = ms.add_blockref(base::to_q(k.block), {0, 0, 0});
        Decomposition dec({ref});
        size_t n = 0;
        while (dec.next()) ++n;
        EXPECT_EQ(n, k.flat) << k.block;
        std::vector<QString> cycles;
        for (const auto& r : dec.expander().reports())
            if (r.kind == ExpansionReport::Cycle) cycles.push_back(r.block);
        EXPECT_EQ(cycles, k.cycles) << k.block;
        expansion_expect_box(bbox::extents({ref}), k.box[0], k.box[1], k.box[2], k.box[3], k.block);
    }
}

TEST(DxfExpansion, DeepNestingNeitherRecursesNorBuildsLists) {
    // 20000 blocks, each inserting the next: the walk keeps its own stack.
    auto d = Document::new_document();
    const int depth = 20000;
    for (int i = 0; i < depth; ++i) {
        BlockLayout* b = d->blocks().new_block(QStringLiteral("N%1").arg(i));
        b->add_line({0, 0, 0}, {1, 0, 0});
        if (i + 1 < depth) b->add_blockref(QStringLiteral("N%1").arg(i + 1), {0, 1, 0});
    }
    Insert* top = d->modelspace().add_blockref(u"N0"_s, {0, 0, 0});
    BoundingBox b = bbox::extents({top}, true);
    expansion_expect_box(b, 0, 0, 1, depth - 1, "deep chain");
    // A caller can stop at any element: the walk holds one copy at a time.
    size_t seen = 0;
    recursive_decompose({top}, [&](const Entity&) { return ++seen < 10; });
    EXPECT_EQ(seen, 10u);
}

TEST(DxfExplode, ReferencesBecomeLayoutEntities) {
    Nested n;
    auto& ms = n.d->modelspace();
    BlockLayout* geo = n.d->blocks().new_block(u"*D1"_s);
    geo->add_line({0, 0, 0}, {4, 0, 0});
    Dimension* dim = n.b->add_linear_dim({0, 1, 0}, {0, 0, 0}, {4, 0, 0}, 0);
    dim->dxf().set("geometry", u"*D1"_s);
    Insert* ref = ms.add_blockref(u"B"_s, {10, 0, 0}, {{"xscale", 2.0}, {"yscale", 2.0}});
    ref->add_attrib(u"POS"_s, u"1001"_s, {10, 0, 0}, {{"height", 2.5}});
    ref->add_attrib(u"HIDDEN"_s, u"x"_s, {10, 0, 0}, {{"flags", 1LL}});
    std::vector<Entity*> parts = explode(*ref);
    std::vector<std::string> types;
    for (Entity* p : parts) types.emplace_back(p->dxftype());
    EXPECT_EQ(types, (std::vector<std::string>{"INSERT", "LINE", "DIMENSION", "TEXT"}));
    EXPECT_FALSE(ref->is_alive());
    for (Entity* p : parts) EXPECT_EQ(p->space(), ms.block());
    EXPECT_EQ(parts[3]->as<Text>()->text(), u"1001"_s);
    EXPECT_EQ(parts[3]->as<Text>()->height(), 2.5);
    EXPECT_TRUE(parts[1]->as<Line>()->end().isclose({10, -2, 0}));
    // The exploded dimension has a geometry block of its own, transformed;
    // the original block is untouched.
    QString g = parts[2]->as<Dimension>()->geometry();
    EXPECT_NE(g, u"*D1"_s);
    ASSERT_TRUE(n.d->blocks().get(g));
    EXPECT_TRUE(n.d->blocks().get(g)->snapshot().at(0)->as<Line>()->end().isclose({18, 0, 0}));
    EXPECT_TRUE(geo->snapshot()[0]->as<Line>()->end().isclose({4, 0, 0}));
    // Three passes open every level.
    for (int pass = 0; pass < 3; ++pass)
        for (Entity* e : ms.query("INSERT")) explode(*e);
    EXPECT_TRUE(ms.query("INSERT").empty());
    EXPECT_EQ(ms.query("CIRCLE").size(), 1u);
    EXPECT_EQ(ms.query("ATTDEF").size(), 0u);

    // A MINSERT explodes into the content of every copy.
    BlockLayout* cb = n.d->blocks().new_block(u"Cell"_s);
    cb->add_line({0, 0, 0}, {1, 0, 0});
    Insert* m = ms.add_blockref(u"Cell"_s, {0, 0, 0}, {{"row_count", 2LL}, {"column_count", 2LL}});
    EXPECT_EQ(explode(*m).size(), 4u);
    // A missing block is a structure error and leaves the reference alone.
    Insert* missing = ms.add_blockref(u"Nowhere"_s, {0, 0, 0});
    EXPECT_THROW(explode(*missing), StructureError);
    EXPECT_TRUE(missing->is_alive());
    // Only entities of a layout explode.
    auto v = n.d->modelspace().add_blockref(u"Cell"_s, {0, 0, 0})->copy();
    EXPECT_THROW(explode(*v), TypeError);
}

TEST(DxfExplode, PolylinesGiveTheirSegmentsInFileOrder) {
    auto d = Document::new_document();
    auto& ms = d->modelspace();
    auto* lw = ms.add_lwpolyline({{0, 0, 0, 0, 0}, {10, 0, 0, 0, 0.5}, {10, 10, 0, 0, 0}}, true,
                                 {{"extrusion", Vec3{0, 0, -1}}, {"layer", u"Edge"_s}});
    auto parts = virtual_entities(*lw);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0]->dxftype(), "LINE");
    EXPECT_EQ(parts[1]->dxftype(), "ARC");
    EXPECT_EQ(parts[2]->dxftype(), "LINE");  // the closing segment last
    EXPECT_TRUE(parts[0]->as<Line>()->end().isclose({-10, 0, 0}));  // WCS
    EXPECT_EQ(parts[1]->dxf().get_vec3("extrusion"), (Vec3{0, 0, -1}));  // the arc keeps the OCS
    EXPECT_EQ(parts[1]->dxf().get_str("layer"), u"Edge"_s);
    EXPECT_TRUE(parts[1]->as<Arc>()->start_point().isclose({-10, 0, 0}, 1e-9));
    EXPECT_TRUE(parts[1]->as<Arc>()->end_point().isclose({-10, 10, 0}, 1e-9));
    // A polyface mesh gives its faces.
    auto* pf = ms.new_entity("POLYLINE", {{"flags", 64LL}})->as<Polyline>();
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{1, 1, 0}, Vec3{0, 1, 1}})
        pf->append_vertex(p, {{"flags", 192LL}});
    pf->append_vertex({}, {{"flags", 128LL}, {"vtx0", 1LL}, {"vtx1", 2LL}, {"vtx2", -3LL}, {"vtx3", 4LL}});
    auto faces = virtual_entities(*pf);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0]->dxftype(), "3DFACE");
    EXPECT_EQ(faces[0]->dxf().get_int("invisible_edges"), 4);
    EXPECT_TRUE(faces[0]->as<Solid>()->vertex(3).isclose({0, 1, 1}));
}

TEST(DxfDimension, MeasurementAndStyleOverrides) {
    auto d = Document::new_document();
    auto& ms = d->modelspace();
    struct Case {
        long long dimtype;
        double angle;
        double value;
    };
    for (const Case& c : {Case{0, 0, 3}, Case{0, 90, 4}, Case{1, 0, 5}, Case{0, 45, 7 / std::sqrt(2.0)}}) {
        Dimension* dim = ms.add_linear_dim({0, 5, 0}, {0, 0, 0}, {3, 4, 0}, c.angle);
        dim->dxf().set("dimtype", c.dimtype);
        EXPECT_NEAR(get_measurement(*dim), c.value, 1e-12) << c.dimtype << " " << c.angle;
    }
    Dimension* dim = ms.add_linear_dim({0, 5, 0}, {0, 0, 0}, {3, 4, 0}, 0);
    dim->set_xdata(u"ACAD"_s, {{1000, "DSTYLE"}, {1002, "{"}, {1070, "144"}, {1040, "2.5"}, {1070, "271"},
                               {1070, "1"}, {1002, "}"}, {1000, "OTHER"}});
    d->dimstyles().get(u"Standard"_s)->dxf().set("dimtxt", 3.5);
    DimStyleOverride ov(*dim);
    EXPECT_EQ(to_double(ov.get("dimlfac", 1.0)), 2.5);
    EXPECT_EQ(to_int(ov.get("dimdec", 4LL)), 1);
    EXPECT_EQ(to_double(ov.get("dimtxt", 1.0)), 3.5);        // from the style
    EXPECT_EQ(to_double(ov.get("dimgap", 0.5)), 0.5);        // neither: the default given
    EXPECT_EQ(to_double(ov.get("dimexe")), 0.18);            // no default given: the variable's own
    EXPECT_THROW(ov.get("nonsense"), AttributeError);
    ov.set("dimlfac", 10.0);
    ov.commit();
    DimStyleOverride again(*dim);
    EXPECT_EQ(to_double(again.get("dimlfac")), 10.0);
    EXPECT_EQ(to_int(again.get("dimdec")), 1);
    auto x = dim->xdata(u"ACAD"_s);
    EXPECT_EQ(x.back().value, "OTHER");  // the rest of the application's data stays
    // A dimension without overrides gets them on commit.
    Dimension* plain = ms.add_linear_dim({0, 5, 0}, {0, 0, 0}, {3, 4, 0}, 0);
    DimStyleOverride p(*plain);
    p.set("dimlfac", 0.5);
    p.commit();
    EXPECT_EQ(to_double(DimStyleOverride(*plain).get("dimlfac")), 0.5);
    EXPECT_THROW(get_measurement(*ms.add_line({0, 0, 0}, {1, 0, 0})), TypeError);
}

TEST(DxfReferencedBlocks, EachOwnerReportsWhatItExpands) {
    auto d = Document::new_document();
    auto& ms = d->modelspace();
    BlockLayout* okno = d->blocks().new_block(u"Okno"_s);
    BlockLayout* arrow = d->blocks().new_block(u"_Open"_s);
    BlockLayout* geo = d->blocks().new_block(u"*D3"_s);
    Entity* ins = ms.add_blockref(u"OKNO"_s, {0, 0, 0});
    Entity* none = ms.add_blockref(u"Nowhere"_s, {0, 0, 0});
    Dimension* dim = ms.add_linear_dim({0, 5, 0}, {0, 0, 0}, {3, 4, 0}, 0);
    dim->dxf().set("geometry", u"*D3"_s);
    Entity* style = d->dimstyles().get(u"Standard"_s);
    style->dxf().set("dimblk", u"_Open"_s);
    style->dxf().set("dimldrblk_handle", okno->block_record_handle());
    EXPECT_EQ(referenced_blocks(*ins), std::vector<QString>{okno->block_record_handle()});
    EXPECT_TRUE(referenced_blocks(*none).empty());
    EXPECT_EQ(referenced_blocks(*dim), std::vector<QString>{geo->block_record_handle()});
    EXPECT_EQ(referenced_blocks(*style),
              (std::vector<QString>{arrow->block_record_handle(), okno->block_record_handle()}));
    EXPECT_FALSE(has_referenced_blocks(*ms.add_line({0, 0, 0}, {1, 0, 0})));
    EXPECT_TRUE(referenced_blocks(*ms.new_entity("LEADER")).empty());
}

TEST(DxfReferencedBlocks, LeadersAndTablesReportTheBlocksTheirExpansionTakes) {
    // What an entity reports must be what its expansion takes: every block
    // it reports is expanded, and every block expanded is reported by it or
    // by its style. Each block holds one line on a layer of the block's name,
    // which tells the expanded blocks apart.
    struct Case {
        const char* name;
        std::function<Entity*(Document&)> make;
        std::vector<QString> own;       // the blocks the entity reports
        std::vector<QString> expanded;  // the blocks its expansion takes
    };
    auto leader = [](Document& d, const char* override_block, long long arrow = 1) {
        Entity* l = d.modelspace().new_entity("LEADER", {{"has_arrowhead", arrow}});
        l->as<Leader>()->vertices_for_update() = {{0, 0, 0}, {10, 5, 0}};
        if (override_block) {
            BlockLayout* b = d.blocks().get(base::to_q(override_block));
            DimStyleOverride ov(*l);
            ov.set("dimldrblk_handle", b ? b->block_record_handle() : u"FFFF"_s);
            ov.commit();
        }
        return l;
    };
    auto table = [](Document& d, const char* by_handle) {
        BlockLayout* b = d.blocks().get(base::to_q(by_handle));
        return d.modelspace().new_entity(
            "ACAD_TABLE", {{"block_record_handle", b ? b->block_record_handle() : u"FFFF"_s}, {"geometry", u"G"_s}});
    };
    const Case cases[] = {
        {"leader overriding its style's arrow", [&](Document& d) { return leader(d, "A"); }, {u"A"_s}, {u"A"_s}},
        {"leader with the style's arrow", [&](Document& d) { return leader(d, nullptr); }, {}, {u"S"_s}},
        {"leader overriding with a handle of no block", [&](Document& d) { return leader(d, "none"); }, {}, {}},
        {"leader overriding but drawing no arrow head", [&](Document& d) { return leader(d, "A", 0); }, {}, {}},
        {"table with its block by handle", [&](Document& d) { return table(d, "T"); }, {u"T"_s}, {u"T"_s}},
        {"table whose handle names no block", [&](Document& d) { return table(d, "none"); }, {u"G"_s}, {u"G"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = Document::new_document();
        const QStringList blocks{u"A"_s, u"S"_s, u"T"_s, u"G"_s};
        for (const QString& n : blocks) {
            d->layers().add(n);
            d->blocks().new_block(n)->add_line({0, 0, 0}, {1, 0, 0}, {{"layer", n}});
        }
        Entity* style = d->dimstyles().get(u"Standard"_s);
        style->dxf().set("dimldrblk_handle", d->blocks().get(u"S"_s)->block_record_handle());
        Entity* e = c.make(*d);
        auto names = [&](const Entity& x) {
            std::vector<QString> out;
            for (const QString& h : referenced_blocks(x)) {
                const Entity* r = d->entitydb().get(h);
                if (r && r->type() == TypeId::BlockRecord) out.push_back(r->as<BlockRecordEntry>()->block_layout()->name());
            }
            return out;
        };
        EXPECT_EQ(names(*e), c.own);
        std::vector<QString> expanded;
        Decomposition dec({e});
        while (const Entity* x = dec.next())
            if (x->type() == TypeId::Line && blocks.contains(x->dxf().get_str("layer")))
                expanded.push_back(x->dxf().get_str("layer"));
        EXPECT_EQ(expanded, c.expanded);
        std::vector<QString> reported = names(*e);
        if (e->type() == TypeId::Leader)
            for (const QString& n : names(*style)) reported.push_back(n);
        for (const QString& n : expanded)
            EXPECT_NE(std::find(reported.begin(), reported.end(), n), reported.end()) << n.toStdString();
    }
}

TEST(DxfReferencedBlocks, FixtureTablesAndMultileaders) {
    VELBRANT_REQUIRE_FIXTURE(table, "ezdxf/examples_dxf/acad_table_simple.dxf");
    auto t = readfile(table);
    Entity* tab = t->modelspace().query("ACAD_TABLE").at(0);
    auto handles = referenced_blocks(*tab);
    ASSERT_EQ(handles.size(), 1u);
    auto* rec = t->entitydb().get(handles[0]);
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->dxftype(), "BLOCK_RECORD");
    EXPECT_EQ(rec->as<BlockRecordEntry>()->block_layout()->name(), u"*T1"_s);
    // The table's cells sit relative to its insertion point.
    BoundingBox b = bbox::extents({tab});
    ASSERT_TRUE(b.has_data);
    EXPECT_NEAR(b.extmin.x, 105, 1e-6);
    EXPECT_NEAR(b.extmax.x, 105 + 456, 1e-6);
    EXPECT_LE(b.extmax.y, 145 + 1e-6);

    VELBRANT_REQUIRE_FIXTURE(uncommon, "ezdxf/examples_dxf/uncommon.dxf");
    auto u = readfile(uncommon);
    auto mls = u->modelspace().query("MULTILEADER");
    ASSERT_FALSE(mls.empty());
    for (Entity* ml : mls) {
        for (const QString& h : referenced_blocks(*ml)) EXPECT_FALSE(h.isEmpty());
        // Its leader line, dogleg and text come out of the decomposition.
        std::vector<std::string> types = types_of({ml});
        EXPECT_NE(std::find(types.begin(), types.end(), "LINE"), types.end());
    }
    // The MESH of the same file: vertices and faces for drawing and boxes.
    auto meshes = u->modelspace().query("MESH");
    ASSERT_EQ(meshes.size(), 1u);
    MeshData m = mesh_data(*meshes[0]);
    EXPECT_GE(m.vertices.size(), 8u);
    EXPECT_GE(m.faces.size(), 6u);
    EXPECT_TRUE(bbox::extents({meshes[0]}).has_data);
}

}  // namespace dxf_expansion_test
