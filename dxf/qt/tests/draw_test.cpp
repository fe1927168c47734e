// The drawing front end with its Qt back ends: every sample file draws into
// a scene and a PNG, the per-entity hook sees every drawn entity (expanded
// ones included) and can stop the drawing, properties resolve as CAD
// programs resolve them, and reference images catch regressions.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QImage>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

#include "base/text.hpp"
#include "dxf/draw/frontend.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/qt/qtbackends.hpp"
#include "dxf/qt/scene.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/tools/disassemble.hpp"
#include "dxf/tools/hatch.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/timing.hpp"

namespace dxf_draw_test {

using namespace dxf::tags;

using namespace dxf::geom;

using namespace dxf::entities;

using namespace dxf::tools;
using namespace dxf::draw;
using namespace dxf::qt;

namespace {

// The least processor time of three runs of f, in milliseconds.
double best_ms(const std::function<void()>& f) { return 1000.0 * testsupport::least_cpu(f); }

using namespace Qt::StringLiterals;

void application() {
    static int argc = 1;
    static char name[] = "velbrant_dxf_draw_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

class DxfDraw : public ::testing::Test {
protected:
    void SetUp() override { application(); }
};

Configuration monochrome(bool dark) {
    Configuration c;
    c.background_policy = dark ? BackgroundPolicy::Black : BackgroundPolicy::White;
    c.color_policy = dark ? ColorPolicy::White : ColorPolicy::Black;
    c.min_lineweight = 0.18;
    return c;
}

// A front end that records what passes through draw_entity and can stop.
class Counting : public Frontend {
public:
    using Frontend::Frontend;
    std::vector<std::string> types;
    size_t stop_after = SIZE_MAX;
    void draw_entity(const Entity& e, const Properties& p) override {
        if (types.size() >= stop_after) throw std::runtime_error("budget");
        types.emplace_back(e.dxftype());
        Frontend::draw_entity(e, p);
    }
};

std::unique_ptr<Document> read_any(const QString& path) {
    try {
        return readfile(path);
    } catch (const Error&) {
        return recover::readfile(path).doc;
    }
}

}  // namespace

TEST_F(DxfDraw, EverySampleDrawsIntoASceneAndAPng) {
    VELBRANT_REQUIRE_FIXTURE(root, "ezdxf");
    QString dump = qEnvironmentVariable("VELBRANT_DXF_DRAW_DUMP");
    QStringList files;
    for (const char* dir : {"ezdxf", "dxf2gcode-plasma/dxf"}) {
        QString d = testsupport::fixture(base::to_q(dir));
        if (d.isEmpty()) continue;
        QDirIterator it(d, {QStringLiteral("*.dxf"), QStringLiteral("*.DXF")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next();
    }
    files.sort();
    ASSERT_GT(files.size(), 30);
    for (const QString& f : files) {
        auto doc = read_any(f);
        ASSERT_TRUE(doc) << f.toStdString();
        for (Layout* layout : doc->layouts()) {
            RenderContext ctx(*doc);
            QGraphicsScene scene;
            QtSceneBackend scene_backend(scene);
            Counting scene_front(ctx, scene_backend, monochrome(true));
            ASSERT_NO_THROW(scene_front.draw_layout(*layout)) << f.toStdString();
            RasterBackend raster;
            Frontend raster_front(ctx, raster, monochrome(false));
            ASSERT_NO_THROW(raster_front.draw_layout(*layout)) << f.toStdString();
            QImage img;
            ASSERT_TRUE(img.loadFromData(raster.png(100, 60, 50), "PNG")) << f.toStdString();
            EXPECT_EQ(img.width(), 197);
            // Something drawable on the layout reaches the scene.
            size_t drawable = 0;
            for (Entity* e : *layout)
                if (e->is_graphic() && !e->is_raw() && e->type() != TypeId::Viewport) ++drawable;
            if (drawable > 0 && scene_front.types.size() > 0) {
                EXPECT_GT(scene.items().size(), 0) << f.toStdString() << " " << layout->name().toStdString();
            }
            if (!dump.isEmpty() && !raster.empty()) {
                QString name = QFileInfo(f).completeBaseName() + QLatin1Char('-') + layout->name() + QStringLiteral(".png");
                raster.image(300, 200, 96).save(QDir(dump).filePath(name));
            }
        }
    }
}

namespace {

// Records what reaches the back end.
struct Recorder : Backend {
    struct Call {
        std::string what;
        Color color;
        double lineweight;
        size_t n = 0;
    };
    std::vector<Call> calls;
    void add(const char* w, const Properties& p, size_t n = 1) { calls.push_back({w, p.color, p.lineweight, n}); }
    void draw_point(const Vec3&, const Properties& p) override { add("point", p); }
    void draw_line(const Vec3&, const Vec3&, const Properties& p) override { add("line", p); }
    void draw_lines(const std::vector<std::pair<Vec3, Vec3>>& l, const Properties& p) override { add("lines", p, l.size()); }
    void draw_path(const Path& path, const Properties& p) override { add("path", p, path.segments.size()); }
    void draw_filled_paths(const std::vector<Path>& c, const Properties& p) override { add("fill", p, c.size()); }
    void draw_filled_polygon(const std::vector<Vec3>&, const Properties& p) override { add("polygon", p); }
    void draw_text(const TextLine&, const Properties& p) override { add("text", p); }
};

// Block P: a line, a circle and a reference of Q (two lines); a dimension
// with its geometry block, a leader, a MINSERT of Q.
struct Sample {
    std::unique_ptr<Document> d = Document::new_document();
    Insert* p = nullptr;
    Sample() {
        BlockLayout* q = d->blocks().new_block(u"Q"_s);
        q->add_line({0, 0, 0}, {1, 0, 0});
        q->add_line({0, 0, 0}, {0, 1, 0});
        BlockLayout* pb = d->blocks().new_block(u"P"_s);
        pb->add_line({0, 0, 0}, {5, 0, 0});
        pb->add_circle({2, 2, 0}, 1);
        pb->add_blockref(u"Q"_s, {3, 3, 0});
        BlockLayout* geo = d->blocks().new_block(u"*D7"_s);
        geo->add_line({0, 0, 0}, {4, 0, 0});
        geo->add_line({0, 0, 0}, {0, 2, 0});
        auto& ms = d->modelspace();
        p = ms.add_blockref(u"P"_s, {10, 0, 0});
        p->add_attrib(u"POS"_s, u"12"_s, {10, -2, 0});
        ms.add_blockref(u"Q"_s, {0, 20, 0}, {{"row_count", 2LL}, {"column_count", 3LL}, {"row_spacing", 2.0},
                                              {"column_spacing", 2.0}});
        ms.add_linear_dim({0, 2, 0}, {0, 0, 0}, {4, 0, 0}, 0)->dxf().set("geometry", u"*D7"_s);
        auto* leader = ms.new_entity("LEADER")->as<Leader>();
        leader->vertices_for_update() = {{0, 0, 0}, {5, 5, 0}};
        ms.add_line({0, 0, 0}, {9, 9, 0});
    }
};

}  // namespace

TEST_F(DxfDraw, TheHookSeesEveryDrawnEntityExpandedOnesIncluded) {
    Sample s;
    RenderContext ctx(*s.d);
    Recorder rec;
    Counting front(ctx, rec);
    front.draw_layout(s.d->modelspace());
    std::vector<std::string> want = {"INSERT", "ATTRIB", "LINE", "CIRCLE", "INSERT", "LINE", "LINE", "INSERT"};
    for (int i = 0; i < 6; ++i) want.insert(want.end(), {"LINE", "LINE"});
    want.insert(want.end(), {"DIMENSION", "LINE", "LINE", "LEADER", "LINE", "SOLID", "LINE"});
    EXPECT_EQ(front.types, want);
    // The filter picks layout entities only; an accepted reference brings
    // all of its content.
    Counting only_p(ctx, rec);
    only_p.draw_layout(s.d->modelspace(), true, [&](const Entity& e) { return &e == s.p; });
    EXPECT_EQ(only_p.types, (std::vector<std::string>{"INSERT", "ATTRIB", "LINE", "CIRCLE", "INSERT", "LINE", "LINE"}));
    // A second drawing of the same front end counts afresh.
    front.types.clear();
    front.draw_layout(s.d->modelspace());
    EXPECT_EQ(front.types.size(), want.size());
}

TEST_F(DxfDraw, AStopFromTheHookLeavesWhatWasDrawn) {
    Sample s;
    RenderContext ctx(*s.d);
    QGraphicsScene scene;
    QtSceneBackend backend(scene);
    Counting front(ctx, backend);
    front.stop_after = 5;  // INSERT, ATTRIB, LINE, CIRCLE, INSERT
    EXPECT_THROW(front.draw_layout(s.d->modelspace()), std::runtime_error);
    EXPECT_EQ(scene.items().size(), 3);  // the attribute, the line and the circle

    // A block bomb: 8 levels of 10 references over 10 lines (10^9 lines).
    auto bomb = Document::new_document();
    BlockLayout* leaf = bomb->blocks().new_block(u"L0"_s);
    for (int i = 0; i < 10; ++i) leaf->add_line({0, double(i), 0}, {1, double(i), 0});
    for (int level = 1; level <= 8; ++level) {
        BlockLayout* b = bomb->blocks().new_block(QStringLiteral("L%1").arg(level));
        for (int i = 0; i < 10; ++i) b->add_blockref(QStringLiteral("L%1").arg(level - 1), {double(i), 0, 0});
    }
    bomb->modelspace().add_blockref(u"L8"_s, {0, 0, 0});
    RenderContext bctx(*bomb);
    auto bscene = std::make_unique<QGraphicsScene>();
    {
        QtSceneBackend bback(*bscene);
        Counting bfront(bctx, bback);
        bfront.stop_after = 100000;
        const testsupport::CpuTimer t;
        EXPECT_THROW(bfront.draw_layout(bomb->modelspace()), std::runtime_error);
        const double secs = t.seconds();
        EXPECT_EQ(bfront.types.size(), 100000u);
        EXPECT_LT(secs, 10.0 * testsupport::time_scale());
    }
    // The half-drawn scene is thrown away at once, without an event loop in
    // between: Qt removes each not yet polished item from a list, so a scene of
    // many fresh items took seconds (quadratic) to destroy.
    ASSERT_GT(bscene->items().size(), 80000);
    const testsupport::CpuTimer t1;
    bscene.reset();
    const double drop = t1.seconds();
    EXPECT_LT(drop, 1.0 * testsupport::time_scale());
}

TEST_F(DxfDraw, CyclesAndMissingBlocksDoNotStopTheDrawing) {
    auto d = Document::new_document();
    BlockLayout* self = d->blocks().new_block(u"SELF"_s);
    self->add_line({0, 0, 0}, {1, 0, 0});
    self->add_blockref(u"SELF"_s, {0, 1, 0}, {{"xscale", 0.5}});
    d->modelspace().add_blockref(u"SELF"_s, {0, 0, 0});
    d->modelspace().add_blockref(u"Missing"_s, {0, 0, 0});
    d->modelspace().add_circle({0, 0, 0}, 3);
    RenderContext ctx(*d);
    Recorder rec;
    Counting front(ctx, rec);
    front.draw_layout(d->modelspace());
    EXPECT_EQ(front.types, (std::vector<std::string>{"INSERT", "LINE", "INSERT", "INSERT", "CIRCLE"}));
    std::vector<ExpansionReport::Kind> kinds;
    for (const auto& r : front.reports()) kinds.push_back(r.kind);
    EXPECT_EQ(kinds, (std::vector<ExpansionReport::Kind>{ExpansionReport::Cycle, ExpansionReport::MissingBlock}));
}

TEST_F(DxfDraw, PropertiesResolveThroughLayersAndBlocks) {
    auto d = Document::new_document();
    auto* dashed = d->linetypes().add(u"MYDASH"_s);
    dashed->raw_tags_for_update() = {{72, "65"}, {73, "2"}, {40, "0.75"}, {49, "0.5"}, {74, "0"}, {49, "-0.25"}, {74, "0"}};
    d->layers().add(u"L1"_s, {{"color", 1LL}, {"linetype", u"MYDASH"_s}, {"lineweight", 50LL}});
    d->layers().add(u"OFF"_s, {{"color", -2LL}});
    d->layers().add(u"FROZEN"_s, {{"flags", 1LL}});
    d->layers().add(u"Defpoints"_s);
    d->header().set("$LTSCALE", 2.0);
    BlockLayout* b = d->blocks().new_block(u"B"_s);
    b->add_line({0, 0, 0}, {1, 0, 0});  // layer 0, all BYLAYER
    b->add_line({0, 0, 0}, {1, 0, 0}, {{"color", 0LL}, {"lineweight", -2LL}, {"linetype", u"BYBLOCK"_s}});
    b->add_line({0, 0, 0}, {1, 0, 0}, {{"layer", u"OFF"_s}});
    auto& ms = d->modelspace();
    ms.add_line({0, 0, 0}, {1, 0, 0}, {{"layer", u"L1"_s}});
    ms.add_line({0, 0, 0}, {1, 0, 0}, {{"layer", u"L1"_s}, {"color", 3LL}, {"lineweight", 0LL}});
    ms.add_line({0, 0, 0}, {1, 0, 0}, {{"layer", u"OFF"_s}});
    ms.add_line({0, 0, 0}, {1, 0, 0}, {{"layer", u"FROZEN"_s}});
    ms.add_line({0, 0, 0}, {1, 0, 0}, {{"layer", u"DEFPOINTS"_s}});
    ms.add_line({0, 0, 0}, {1, 0, 0}, {{"invisible", 1LL}});
    ms.add_line({0, 0, 0}, {1, 0, 0});  // ACI 7 on layer 0
    ms.add_blockref(u"B"_s, {0, 0, 0}, {{"layer", u"L1"_s}, {"color", 5LL}, {"lineweight", 100LL}});
    struct Seen {
        Color color;
        double lw;
        size_t dashes;  // 0: drawn solid
        bool operator==(const Seen&) const = default;
    };
    auto draw = [&](Configuration cfg) {
        RenderContext ctx(*d);
        Recorder rec;
        Frontend front(ctx, rec, cfg);
        front.draw_layout(ms);
        std::vector<Seen> out;
        for (const auto& c : rec.calls) out.push_back({c.color, c.lineweight, c.what == "lines" ? c.n : 0});
        return out;
    };
    const Color red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255}, black{0, 0, 0};
    Configuration cfg;
    cfg.min_lineweight = 0.18;
    // The pattern (0.5, 0.25) at $LTSCALE 2 is one dash as long as the line.
    std::vector<Seen> want = {{red, 0.5, 1}, {green, 0.18, 1}, {white, 0.25, 0},
                              {red, 0.5, 1}, {blue, 1.0, 1}};
    EXPECT_EQ(draw(cfg), want);
    cfg.show_defpoints = true;
    cfg.background_policy = BackgroundPolicy::White;
    want.insert(want.begin() + 2, Seen{black, 0.25, 0});
    want[3] = {black, 0.25, 0};  // ACI 7 against a white background
    EXPECT_EQ(draw(cfg), want);
    // The monochrome policies draw everything in one colour.
    for (auto [policy, c] : {std::pair{ColorPolicy::Black, black}, std::pair{ColorPolicy::White, white}}) {
        cfg.color_policy = policy;
        for (const auto& s : draw(cfg)) EXPECT_EQ(s.color, c);
    }
}

TEST_F(DxfDraw, WipeoutsHideBehindAnOverride) {
    auto d = Document::new_document();
    d->modelspace().add_line({0, 0, 0}, {10, 10, 0});
    d->modelspace().new_entity("WIPEOUT", {{"insert", Vec3{2, 2, 0}}, {"u_pixel", Vec3{4, 0, 0}},
                                           {"v_pixel", Vec3{0, 4, 0}}, {"image_size", Vec3{1, 1, 0}}});
    RenderContext ctx(*d);
    Recorder plain;
    Configuration cfg = monochrome(false);
    Frontend a(ctx, plain, cfg);
    a.draw_layout(d->modelspace());
    ASSERT_EQ(plain.calls.size(), 2u);
    EXPECT_EQ(plain.calls[1].what, "polygon");
    EXPECT_EQ(plain.calls[1].color, (Color{255, 255, 255}));  // the mask has the background's colour
    Recorder masked;
    Frontend b(ctx, masked, cfg);
    b.push_property_override_function([](const Entity& e, Properties& p) {
        if (e.dxftype() == "WIPEOUT") p.is_visible = false;
    });
    b.draw_layout(d->modelspace());
    ASSERT_EQ(masked.calls.size(), 1u);
    EXPECT_EQ(masked.calls[0].what, "line");
}

TEST_F(DxfDraw, SceneItemsLieInModelCoordinates) {
    auto d = Document::new_document();
    d->modelspace().add_line({-5, 0, 0}, {5, 0, 0});
    d->modelspace().add_text(u"Pos. 1001"_s, {{"insert", Vec3{0, 10, 0}}, {"height", 10.0}});
    RenderContext ctx(*d);
    // A background brush the scene has is kept; else the policy's colour.
    QGraphicsScene dark;
    dark.setBackgroundBrush(QColor(QStringLiteral("#0b0f19")));
    QtSceneBackend db(dark);
    Frontend(ctx, db, monochrome(true)).draw_layout(d->modelspace());
    EXPECT_EQ(dark.backgroundBrush().color(), QColor(QStringLiteral("#0b0f19")));
    QGraphicsScene plain;
    QtSceneBackend pb(plain);
    Frontend(ctx, pb, monochrome(true)).draw_layout(d->modelspace());
    EXPECT_EQ(plain.backgroundBrush().color(), QColor(Qt::black));
    ASSERT_EQ(plain.items().size(), 2);
    QRectF all = plain.itemsBoundingRect();
    // The line's pen does not widen the extents: exactly from -5.
    EXPECT_NEAR(all.left(), -5, 1e-5);
    EXPECT_NEAR(all.top(), 0, 1e-5);  // y up: the line at y 0 is the lowest item
    // The text's glyphs sit on its baseline and reach its cap height, as wide as measured.
    QGraphicsItem* text = nullptr;
    for (QGraphicsItem* it : plain.items())
        if (it->type() == QGraphicsPathItem::Type && !it->transform().isIdentity()) text = it;
    ASSERT_TRUE(text);
    QRectF r = text->sceneBoundingRect();
    double w = pb.measure_text(u"Pos. 1001"_s, u"txt"_s, 10, 1);
    EXPECT_NEAR(r.left(), 0, 1.5);
    EXPECT_NEAR(r.right(), w, 1.5);
    EXPECT_NEAR(r.bottom(), 20, 0.5);  // cap height above the baseline
    EXPECT_LT(r.top(), 10.5);
    // The estimate the bounding boxes use is close to the font's width.
    EXPECT_NEAR(estimate_text_width(u"Pos. 1001"_s, 10, 1), w, 0.05 * w);
}

TEST(DxfDrawPatterns, DashesFollowThePattern) {
    std::vector<std::pair<Vec3, Vec3>> dashes;
    std::vector<Vec3> dots;
    ASSERT_TRUE(dash_polyline({{0, 0, 0}, {10, 0, 0}}, {2, 1}, dashes, dots));
    std::vector<double> got;
    for (const auto& [a, b] : dashes) got.insert(got.end(), {a.x, b.x});
    EXPECT_EQ(got, (std::vector<double>{0, 2, 3, 5, 6, 8, 9, 10}));
    EXPECT_TRUE(dots.empty());
    dashes.clear();
    // A dash continues round a corner; dots of a dot-gap pattern.
    ASSERT_TRUE(dash_polyline({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}}, {2, 1}, dashes, dots));
    ASSERT_EQ(dashes.size(), 3u);
    EXPECT_TRUE(dashes[1].second.isclose({1, 1, 0}));
    dashes.clear();
    ASSERT_TRUE(dash_polyline({{0, 0, 0}, {3, 0, 0}}, {0, 1}, dashes, dots));
    EXPECT_EQ(dots.size(), 4u);
    // Too fine a pattern is left to be drawn solid.
    EXPECT_FALSE(dash_polyline({{0, 0, 0}, {1e6, 0, 0}}, {0.01, 0.01}, dashes, dots));
}

// Curves of any size draw in milliseconds, dashed or solid: the pattern is
// decided from the curve's length before a point is made, and flattening is
// bounded by the curve's size (a dashed circle of radius 1e14 once took a
// minute and 12 GB).
// A bulge beyond any number, or so large that its arc overflows, names no
// arc: the polyline is left out and reported, the drawing goes on, and its
// box holds the polyline's points.
TEST_F(DxfDraw, BulgesThatNameNoArcLeaveTheirPolylineOutWithAReport) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double bulge : {1e200, -1e300, inf, std::nan("")}) {
        for (double width : {0.0, 1.0}) {
            SCOPED_TRACE(std::to_string(bulge) + (width > 0 ? " wide" : " thin"));
            auto d = Document::new_document();
            Entity* pl = d->modelspace().add_lwpolyline({{0, 0, width, width, bulge}, {2, 0, width, width, 0}});
            d->modelspace().add_line({5, 5, 0}, {6, 5, 0});
            RenderContext ctx(*d);
            Recorder rec;
            Frontend front(ctx, rec, monochrome(true));
            front.draw_layout(d->modelspace());
            ASSERT_EQ(rec.calls.size(), 1u);
            EXPECT_EQ(rec.calls[0].what, "line");
            ASSERT_EQ(front.reports().size(), 1u);
            EXPECT_EQ(front.reports()[0].kind, ExpansionReport::Skipped);
            EXPECT_EQ(front.reports()[0].reason, "a polyline has an invalid bulge");
            for (bool fast : {false, true}) {
                const BoundingBox b = bbox::extents({pl}, fast);
                ASSERT_TRUE(b.has_data);
                EXPECT_EQ(b.extmin, (Vec3{0, 0, 0}));
                EXPECT_EQ(b.extmax, (Vec3{2, 0, 0}));
            }
        }
    }
}

TEST_F(DxfDraw, CurvesOfAnySizeDrawInMilliseconds) {
    struct Shape {
        const char* name;
        std::function<Entity*(BaseLayout&, double, const AttrList&)> add;
    };
    const Shape shapes[] = {
        {"circle", [](BaseLayout& l, double r, const AttrList& a) { return l.add_circle({r / 3, 0, 0}, r, a); }},
        {"arc", [](BaseLayout& l, double r, const AttrList& a) { return l.add_arc({0, r, 0}, r, 30, 300, a); }},
        {"ellipse",
         [](BaseLayout& l, double r, const AttrList& a) {
             AttrList attrs = {{"center", Vec3{0, 0, 0}}, {"major_axis", Vec3{r, r / 2, 0}}, {"ratio", 0.4}};
             attrs.insert(attrs.end(), a.begin(), a.end());
             return l.new_entity("ELLIPSE", attrs);
         }},
        {"rational spline",
         [](BaseLayout& l, double r, const AttrList& a) {
             auto* s = l.new_entity("SPLINE", a)->as<Spline>();
             s->dxf().set("degree", 2LL);
             auto& d = s->data_for_update();
             d.control_points = {{r, 0, 0}, {r, r, 0}, {0, r, 0}, {-r, r, 0}, {-r, 0, 0}};
             d.knots = {0, 0, 0, 1, 1, 2, 2, 2};
             d.weights = {1, 0.7071067811865476, 1, 0.7071067811865476, 1};
             return s;
         }},
        {"fit spline",
         [](BaseLayout& l, double r, const AttrList& a) {
             auto* s = l.new_entity("SPLINE", a)->as<Spline>();
             s->data_for_update().fit_points = {{0, 0, 0}, {r, r, 0}, {2 * r, -r, 0}, {3 * r, 0, 0}};
             return s;
         }},
        {"small circle far out",
         [](BaseLayout& l, double r, const AttrList& a) { return l.add_circle({r, r, 0}, 10, a); }},
    };
    for (double radius : {1e14, 3e11, 100.0}) {
        for (const Shape& shape : shapes) {
            for (bool dashed : {false, true}) {
                const std::string name = std::string(shape.name) + " r=" + std::to_string(radius) +
                                         (dashed ? " dashed" : " solid");
                SCOPED_TRACE(name);
                auto d = Document::new_document();
                AttrList attrs;
                if (dashed) attrs = {{"linetype", u"DASHED"_s}};
                Entity* e = shape.add(d->modelspace(), radius, attrs);
                RenderContext ctx(*d);
                const double ms = best_ms([&] {
                    QGraphicsScene scene;
                    QtSceneBackend backend(scene);
                    Frontend(ctx, backend, monochrome(true)).draw_layout(d->modelspace());
                    ASSERT_EQ(scene.items().size(), 1);
                });
                EXPECT_LT(ms, 10.0 * testsupport::time_scale());
                // What reaches the back end stays small whatever the size.
                Recorder rec;
                Frontend front(ctx, rec, monochrome(true));
                front.draw_layout(d->modelspace());
                EXPECT_TRUE(front.reports().empty());
                ASSERT_EQ(rec.calls.size(), 1u);
                EXPECT_LE(rec.calls[0].n, kMaxPatternRepeats + 2000);
                const bool giant = radius > 1e6 && std::string(shape.name) != "small circle far out";
                // A pattern too fine for the curve is drawn solid as its
                // exact path; a normal one as real dashes.
                EXPECT_EQ(rec.calls[0].what, dashed && !giant ? "lines" : "path");
                if (dashed && !giant) {
                    EXPECT_GT(rec.calls[0].n, 10u);
                }
                // The flattening of the entity itself is as bounded.
                std::vector<Vec3> pts;
                EXPECT_LT(best_ms([&] { pts = flattening(*e, 0.01); }), 10.0 * testsupport::time_scale());
                EXPECT_GE(pts.size(), 2u);
                EXPECT_LE(pts.size(), 2000u);
            }
        }
    }
}

// A framed MTEXT of three columns draws as one entity: its text flows
// through the columns and every line lies inside its column's frame.
TEST_F(DxfDraw, FramedColumnsDrawAsOneEntityWithTheTextInsideItsFrames) {
    VELBRANT_REQUIRE_FIXTURE(path, "ezdxf/integration_tests/data/mtext_framed_columns.dxf");
    struct Lines : Recorder {
        std::vector<TextLine> lines;
        std::vector<BoundingBox> frames;
        void draw_text(const TextLine& l, const Properties& p) override {
            lines.push_back(l);
            Recorder::draw_text(l, p);
        }
        void draw_path(const Path& path, const Properties& p) override {
            frames.push_back(path.bbox());
            Recorder::draw_path(path, p);
        }
    };
    auto d = readfile(path);
    RenderContext ctx(*d);
    Lines rec;
    Counting front(ctx, rec, monochrome(false));
    front.draw_layout(d->modelspace());
    EXPECT_EQ(front.types, (std::vector<std::string>{"MTEXT", "MTEXT"}));
    ASSERT_EQ(rec.frames.size(), 6u);
    std::vector<size_t> per_frame(6, 0);
    for (const TextLine& l : rec.lines) {
        if (l.text.trimmed().isEmpty()) continue;
        size_t inside = 0;
        for (size_t f = 0; f < 6; ++f) {
            const BoundingBox& b = rec.frames[f];
            const Vec3 end = l.at(l.width, 0);
            if (b.inside(l.origin) && b.inside(end) && b.inside(l.at(0, l.cap_height))) {
                ++per_frame[f];
                ++inside;
            }
        }
        EXPECT_EQ(inside, 1u) << l.text.toStdString() << " at " << l.origin.x << ", " << l.origin.y;
    }
    // Every column holds text, the static ones by their column breaks, the
    // dynamic ones up to each column's own height.
    for (size_t f = 0; f < 6; ++f) EXPECT_GT(per_frame[f], 5u) << f;
}

// Hatch patterns of any size draw in milliseconds too: a span whose dashes
// would pass the budget (a square of 1e12 with a 1/-1 family ran out of
// memory at 3.2 GB) or lie below the resolution of its coordinates (a 1e4
// square placed at 1e16, where t + 1 == t, never ended) is drawn solid; a
// normal pattern keeps its dashes.
TEST_F(DxfDraw, HatchPatternsOfAnySizeDrawInMilliseconds) {
    struct Case {
        const char* name;
        double x, y, size, offset;  // the square and the distance between pattern lines
        size_t lines;               // segments drawn
    } cases[] = {
        {"a square of 1e12", 0, 0, 1e12, 1e8, 10000},
        {"a square of 1e4 at 1e16", 1e16, 1e16, 1e4, 100, 100},
        // 10 lines, 50 dashes each (dash 1, gap 1 over 100).
        {"a square of 100", 0, 0, 100, 10, 10 * 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = Document::new_document();
        auto* h = d->modelspace().new_entity("HATCH", {{"solid_fill", 0LL}, {"pattern_name", u"DASHES"_s}});
        HatchData data;
        BoundaryPath p;
        p.flags = BoundaryPath::Polyline | BoundaryPath::External;
        p.vertices = {{c.x, c.y, 0}, {c.x + c.size, c.y, 0}, {c.x + c.size, c.y + c.size, 0}, {c.x, c.y + c.size, 0}};
        data.paths = {p};
        // Horizontal lines half an offset in from the bottom, dashes from
        // the square's left side.
        data.pattern = {{0, {c.x, c.y + c.offset / 2, 0}, {0, c.offset, 0}, {1, -1}}};
        set_hatch_data(*h, data);
        RenderContext ctx(*d);
        Recorder rec;
        Frontend front(ctx, rec, monochrome(true));
        const double ms = best_ms([&] {
            rec.calls.clear();
            front.draw_layout(d->modelspace());
        });
        EXPECT_LT(ms, 20.0 * testsupport::time_scale());  // ten times the largest case's processor time
        EXPECT_TRUE(front.reports().empty());
        ASSERT_EQ(rec.calls.size(), 1u);
        EXPECT_EQ(rec.calls[0].what, "lines");
        EXPECT_EQ(rec.calls[0].n, c.lines);
    }
}

namespace {

// A small sheet with what reference images guard: texts, a solid and a
// patterned hatch, line types, line weights from nothing (the 0.18 mm
// minimum) to 2 mm, and a wipeout over a line.
std::unique_ptr<Document> sheet() {
    auto d = Document::new_document();
    auto& ms = d->modelspace();
    ms.add_text(u"Pos. 1001  %%c20"_s, {{"insert", Vec3{0, 90, 0}}, {"height", 6.0}});
    ms.add_mtext(u"Plech P10\\Pnerez 1.4301"_s, {{"insert", Vec3{0, 80, 0}}, {"char_height", 4.0}});
    ms.add_text(u"45"_s, {{"insert", Vec3{100, 80, 0}}, {"height", 5.0}, {"rotation", 45.0}});
    for (int i = 0; i < 5; ++i) {
        static const long long weights[] = {0, 18, 50, 100, 200};
        double y = 50 - i * 8;
        ms.add_line({0, y, 0}, {60, y, 0}, {{"lineweight", weights[i]}});
    }
    ms.add_line({70, 50, 0}, {150, 50, 0}, {{"linetype", u"DASHED"_s}, {"ltscale", 10.0}});
    ms.add_line({70, 42, 0}, {150, 42, 0}, {{"linetype", u"DASHDOT"_s}, {"ltscale", 10.0}});
    ms.add_circle({110, 20, 0}, 12, {{"linetype", u"DASHED"_s}, {"ltscale", 5.0}});
    auto square = [&](double x, double y, bool solid) {
        auto* h = ms.new_entity("HATCH", {{"solid_fill", (long long)solid}, {"pattern_name", base::to_q(solid ? "SOLID" : "ANSI31")}});
        HatchData data;
        BoundaryPath p;
        p.flags = BoundaryPath::Polyline | BoundaryPath::External;
        p.has_bulge = true;
        p.vertices = {{x, y, 0}, {x + 20, y, 0.5}, {x + 20, y + 20, 0}, {x, y + 20, 0}};
        data.paths = {p};
        if (!solid) data.pattern = {{45, {0, 0, 0}, {-2.2, 2.2, 0}, {}}};
        set_hatch_data(*h, data);
    };
    square(160, 60, true);
    square(160, 20, false);
    ms.add_line({0, 5, 0}, {60, 5, 0}, {{"lineweight", 100LL}});
    ms.new_entity("WIPEOUT", {{"insert", Vec3{20, 0, 0}}, {"u_pixel", Vec3{20, 0, 0}}, {"v_pixel", Vec3{0, 10, 0}},
                              {"image_size", Vec3{1, 1, 0}}});
    ms.add_text(u"WIPEOUT"_s, {{"insert", Vec3{22, 3, 0}}, {"height", 4.0}});
    return d;
}

// Share of pixels that differ clearly between two images of one size.
double difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 1.0;
    QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    size_t diff = 0;
    for (int r = 0; r < x.height(); ++r) {
        auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(r));
        auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(r));
        for (int c = 0; c < x.width(); ++c)
            if (std::abs(qRed(p[c]) - qRed(q[c])) > 80 || std::abs(qGreen(p[c]) - qGreen(q[c])) > 80 ||
                std::abs(qBlue(p[c]) - qBlue(q[c])) > 80)
                ++diff;
    }
    return double(diff) / double(x.width() * x.height());
}

}  // namespace

TEST_F(DxfDraw, ReferenceImagesOfTheMonochromePolicies) {
    // The references were reviewed once by eye; VELBRANT_UPDATE_REFERENCE_IMAGES=1
    // writes new ones after an intended change.
    auto d = sheet();
    QDir refs(testsupport::source_dir() + QStringLiteral("/dxf/qt/tests/reference"));
    struct Case {
        const char* file;
        bool dark;
        bool hide_wipeouts;
    };
    for (const Case& c : {Case{"sheet_light.png", false, true}, Case{"sheet_dark_wipeout.png", true, false}}) {
        RenderContext ctx(*d);
        RasterBackend raster;
        Frontend front(ctx, raster, monochrome(c.dark));
        if (c.hide_wipeouts)
            front.push_property_override_function([](const Entity& e, Properties& p) {
                if (e.dxftype() == "WIPEOUT") p.is_visible = false;
            });
        front.draw_layout(d->modelspace());
        QImage img = raster.image(190, 100, 120);
        // Rendering needs no GUI thread.
        QImage off;
        std::thread([&] { off = raster.image(190, 100, 120); }).join();
        EXPECT_EQ(off, img);
        if (qEnvironmentVariableIntValue("VELBRANT_UPDATE_REFERENCE_IMAGES")) {
            refs.mkpath(QStringLiteral("."));
            ASSERT_TRUE(img.save(refs.filePath(base::to_q(c.file))));
            continue;
        }
        QImage ref(refs.filePath(base::to_q(c.file)));
        ASSERT_FALSE(ref.isNull()) << c.file;
        EXPECT_LT(difference(img, ref), 0.003) << c.file;
        // The page has the policy's background and ink of the other colour.
        QColor bg = c.dark ? Qt::black : Qt::white;
        EXPECT_EQ(img.pixelColor(0, 0), bg);
        EXPECT_GT(difference(img, QImage(img.size(), QImage::Format_RGB32)), c.dark ? 0.01 : 0.5);
    }
}

}  // namespace dxf_draw_test
