// Bounded extents, the budgeted front end and the configured scene front end.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsScene>

#include "base/text.hpp"
#include "drawing/poistka.hpp"
#include "drawing/poistka_detail.hpp"
#include "drawing/obrazok_originalu.hpp"
#include "drawing/obrazok_originalu_detail.hpp"
#include "dxf/dxf.hpp"
#include "dxf/qt/scene.hpp"
#include "dxf/tools/disassemble.hpp"
#include "aplikacia.hpp"
#include "testsupport/timing.hpp"

namespace dp = drawing::poistka;
namespace oo = drawing::obrazok_originalu;
namespace dk = dxf::draw;

namespace kreslenie_test {

namespace {

using namespace Qt::StringLiterals;

using drawing::testsupport::aplikacia;

// A back end that counts what it is given.
struct Pocitadlo : dk::Backend {
    int ciary = 0, cesty = 0, vyplne = 0, texty = 0, body = 0;
    std::vector<dk::Color> farby;
    std::optional<dk::Color> pozadie;
    void set_background(const dk::Color& c) override { pozadie = c; }
    void draw_point(const dxf::tags::Vec3&, const dk::Properties& p) override { ++body, farby.push_back(p.color); }
    void draw_line(const dxf::tags::Vec3&, const dxf::tags::Vec3&, const dk::Properties& p) override {
        ++ciary, farby.push_back(p.color);
    }
    void draw_path(const dxf::tools::Path&, const dk::Properties& p) override { ++cesty, farby.push_back(p.color); }
    void draw_filled_paths(const std::vector<dxf::tools::Path>&, const dk::Properties&) override { ++vyplne; }
    void draw_filled_polygon(const std::vector<dxf::tags::Vec3>&, const dk::Properties&) override { ++vyplne; }
    void draw_text(const dxf::tools::TextLine&, const dk::Properties&) override { ++texty; }
};

struct KreslenieVykres {
    std::unique_ptr<dxf::entities::Document> doc = dxf::entities::Document::new_document();
    dxf::entities::Layout& msp = doc->modelspace();
    void ciary(dxf::entities::BaseLayout& l, int n) {
        for (int i = 0; i < n; ++i) l.add_line({double(i), 0, 0}, {double(i), 1, 0});
    }
};

TEST(Kreslenie, BoundedExtentsEqualTheLibrarysBox) {
    KreslenieVykres v;
    dxf::entities::BlockLayout* b = v.doc->blocks().new_block("B");
    b->add_circle({10, 0, 0}, 5);
    b->add_arc({0, 0, 0}, 3, 10, 100);
    dxf::entities::Entity* ins = v.msp.add_blockref("B", {100, 50, 0}, {{"rotation", 30.0}, {"xscale", 2.0}});
    dxf::entities::Entity* e = v.msp.add_arc({0, 0, 0}, 10, 20, 250);
    dxf::entities::Entity* t = v.msp.add_text("Plech", {{"height", 5.0}});
    for (const dxf::entities::Entity* x : {ins, e, t}) {
        for (bool fast : {false, true}) {
            const dxf::geom::BoundingBox ours = dp::bbox_extents(*x, fast);
            const dxf::geom::BoundingBox lib = dxf::tools::bbox::extents({x}, fast);
            ASSERT_TRUE(ours.has_data);
            EXPECT_EQ(ours.extmin, lib.extmin) << x->dxftype() << fast;
            EXPECT_EQ(ours.extmax, lib.extmax) << x->dxftype() << fast;
        }
    }
    EXPECT_FALSE(dp::bbox_extents(std::vector<const dxf::entities::Entity*>{}).has_data);
    dxf::entities::BlockLayout* prazdny = v.doc->blocks().new_block("Prazdny");
    (void)prazdny;
    EXPECT_FALSE(dp::bbox_extents(*v.msp.add_blockref("Prazdny", {0, 0, 0})).has_data);
}

TEST(Kreslenie, BoundedExtentsCountEveryFlatEntity) {
    KreslenieVykres v;
    dxf::entities::BlockLayout* b = v.doc->blocks().new_block("B");
    v.ciary(*b, 10);
    dxf::entities::Entity* ins = v.msp.add_blockref("B", {0, 0, 0}, {{"row_count", 10LL}, {"column_count", 10LL}});
    dp::Rozpocet r("plech.dxf", 1000);
    dp::bbox_extents(*ins, false, {}, &r);
    EXPECT_EQ(r.pocet, 1000u);  // 10 x 10 copies of 10 lines, exactly the limit
    // One budget shared by several measurements.
    dp::Rozpocet maly("plech.dxf", 1500);
    dp::bbox_extents(*ins, false, {}, &maly);
    try {
        dp::bbox_extents(*ins, false, {}, &maly);
        FAIL();
    } catch (const drawing::ChybaZlozitosti& e) {
        EXPECT_TRUE(e.reason().startsWith(u"Výkres „plech.dxf“ sa pri meraní"_s)) << e.what();
    }
    // Without a name the message names the drawing's file.
    v.doc->set_filename("/zakazka/nosnik.dxf");
    auto velky = v.doc->blocks().new_block("V");
    for (int i = 0; i < 600; ++i) velky->add_blockref("B", {0, 0, 0}, {{"row_count", 100LL}, {"column_count", 10LL}});
    try {
        dp::bbox_extents(*v.msp.add_blockref("V", {0, 0, 0}));
        FAIL();
    } catch (const drawing::ChybaZlozitosti& e) {
        EXPECT_TRUE(e.reason().startsWith(u"Výkres „nosnik.dxf“ sa pri meraní"_s)) << e.what();
    }
}

TEST(Kreslenie, SelfInsertingBlocksStopEveryExpanderWithTheCycleMessage) {
    aplikacia();
    KreslenieVykres v;
    v.doc->set_filename("/x/sam.dxf");
    for (const char* n : {"A", "B", "C"}) v.doc->blocks().new_block(n)->add_line({0, 0, 0}, {1, 1, 0});
    v.doc->blocks().get("A")->add_blockref("A", {1, 0, 0});
    v.doc->blocks().get("B")->add_blockref("C", {1, 0, 0});
    v.doc->blocks().get("C")->add_blockref("B", {1, 0, 0});
    const struct {
        const char* blok;
        const char* sprava;
    } cases[] = {
        {"A", "Výkres „sam.dxf“ je poškodený: blok „A“ sa odkazuje sám na seba (cyklus A > A). Opravte ho v CAD programe."},
        {"B", "Výkres „sam.dxf“ je poškodený: blok „B“ sa odkazuje sám na seba (cyklus B > C > B). Opravte ho v CAD programe."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blok);
        dxf::entities::Entity* ins = v.msp.add_blockref(c.blok, {0, 0, 0});
        try {
            dp::bbox_extents(*ins);
            ADD_FAILURE() << "measured";
        } catch (const drawing::ChybaZlozitosti& e) {
            EXPECT_EQ(e.reason(), base::to_q(c.sprava));
        }
        Pocitadlo be;
        try {
            oo::frontend_originalu(*v.doc, be)->draw_layout(v.msp, true, [ins](const dxf::entities::Entity& e) {
                return &e == ins;
            });
            ADD_FAILURE() << "drawn";
        } catch (const drawing::ChybaZlozitosti& e) {
            EXPECT_EQ(e.reason(), base::to_q(c.sprava));
        }
        QGraphicsScene scena;
        dxf::qt::QtSceneBackend qbe(scena);
        EXPECT_THROW(oo::frontend_originalu(*v.doc, qbe)->draw_layout(v.msp), drawing::ChybaZlozitosti);
        v.msp.delete_entity(ins);
    }
    // A nesting far deeper than any call stack would take is drawn.
    KreslenieVykres w;
    for (int i = 0; i < 20000; ++i) {
        dxf::entities::BlockLayout* b = w.doc->blocks().new_block(QString("N%1").arg(i));
        b->add_line({0, 0, 0}, {1, 1, 0});
        if (i > 0) w.doc->blocks().get(QString("N%1").arg(i - 1))->add_blockref(b->name(), {0, 0, 0});
    }
    w.msp.add_blockref("N0", {0, 0, 0});
    Pocitadlo be;
    oo::frontend_originalu(*w.doc, be)->draw_layout(w.msp);
    EXPECT_EQ(be.ciary, 20000);
    EXPECT_TRUE(dp::bbox_extents(*w.msp.query("INSERT").at(0)).has_data);
}

TEST(Kreslenie, TheBudgetedFrontEndCountsEveryDrawnEntityPerLayout) {
    KreslenieVykres v;
    v.ciary(v.msp, 1000);
    v.ciary(*v.doc->layout("Layout1"), 1000);
    dk::RenderContext ctx(*v.doc);
    Pocitadlo be;
    auto fe = dp::frontend(ctx, be, std::nullopt, "p.dxf", dp::Rozpocet("p.dxf", 1000));
    fe->draw_layout(v.msp);
    fe->draw_layout(*v.doc->layout("Layout1"));  // each layout gets the full budget
    EXPECT_EQ(be.ciary, 2000);
    v.msp.add_line({0, 0, 0}, {2, 2, 0});
    be.ciary = 0;
    EXPECT_THROW(fe->draw_layout(v.msp), drawing::ChybaZlozitosti);
    EXPECT_EQ(be.ciary, 1000);  // the entity over the budget is not drawn

    // Expanded entities count too: 10 references of 10 x 10 copies of a line.
    KreslenieVykres w;
    w.doc->blocks().new_block("B")->add_line({0, 0, 0}, {1, 0, 0});
    for (int i = 0; i < 10; ++i)
        w.msp.add_blockref("B", {0, 0, 0}, {{"row_count", 10LL}, {"column_count", 10LL}});
    dk::RenderContext wctx(*w.doc);
    Pocitadlo wbe;
    auto wfe = dp::frontend(wctx, wbe, std::nullopt, "", dp::Rozpocet("", 1010));
    wfe->draw_layout(w.msp);
    EXPECT_EQ(wbe.ciary, 1000);
    EXPECT_EQ(wfe->rozpocet.pocet, 10u + 10u * 100u);
}

TEST(Kreslenie, SceneFrontEndColoursMinimumWeightAndHiddenWipeouts) {
    for (bool tmava : {false, true}) {
        const dk::Configuration c = oo::_konfiguracia(tmava);
        EXPECT_EQ(c.background_policy, tmava ? dk::BackgroundPolicy::Black : dk::BackgroundPolicy::White);
        EXPECT_EQ(c.color_policy, tmava ? dk::ColorPolicy::White : dk::ColorPolicy::Black);
        EXPECT_EQ(c.min_lineweight, 0.18);
    }
    KreslenieVykres v;
    v.msp.add_line({0, 0, 0}, {10, 0, 0}, {{"color", 1LL}});
    v.msp.new_entity("WIPEOUT", {{"insert", dxf::tags::Vec3{2, 2, 0}},
                                 {"u_pixel", dxf::tags::Vec3{4, 0, 0}},
                                 {"v_pixel", dxf::tags::Vec3{0, 4, 0}},
                                 {"image_size", dxf::tags::Vec3{1, 1, 0}}});
    dxf::entities::Document* wipeout_doc = v.doc.get();
    for (bool tmava : {false, true}) {
        oo::TMAVA = tmava;
        Pocitadlo be;
        auto fe = oo::frontend_originalu(*wipeout_doc, be);
        oo::TMAVA = !tmava;  // the switch is read when the front end is made
        fe->draw_layout(wipeout_doc->modelspace());
        ASSERT_TRUE(be.pozadie);
        EXPECT_EQ(*be.pozadie, tmava ? (dk::Color{0, 0, 0}) : (dk::Color{255, 255, 255}));
        ASSERT_FALSE(be.farby.empty());
        for (const dk::Color& f : be.farby) EXPECT_EQ(f, tmava ? (dk::Color{255, 255, 255}) : (dk::Color{0, 0, 0}));
        EXPECT_EQ(be.vyplne, 0);  // no wipeout mask
    }
    oo::TMAVA = false;
    // Without the override the wipeout would be drawn.
    dk::RenderContext ctx(*wipeout_doc);
    Pocitadlo be;
    dp::frontend(ctx, be)->draw_layout(wipeout_doc->modelspace());
    EXPECT_GT(be.vyplne + be.cesty, 0);
}

// The viewer draws without the reading's static guard: the budget and the
// cycle test alone stop block bombs, in drawing and in measuring alike. The
// budget's half million elements take one to two seconds of processor time
// in the release build; without it these drawings would run for hours, and
// the budget's own time limit of 120 s would be what stopped them. Each bomb
// is a case of its own.
struct KreslenieBomba {
    const char* meno;
    void (*stavba)(dxf::entities::Document&);
    bool cyklus;  // refused as a cycle, not by the budget
};

const KreslenieBomba kKreslenieBomby[] = {
    {"two_references_a_level_40_levels_deep",
     [](dxf::entities::Document& d) {
         d.blocks().new_block("N40")->add_line({0, 0, 0}, {1, 1, 0});
         for (int i = 39; i >= 0; --i) {
             dxf::entities::BlockLayout* b = d.blocks().new_block(QString("N%1").arg(i));
             for (int k = 0; k < 2; ++k) b->add_blockref(QString("N%1").arg(i + 1), {double(k), 0, 0});
         }
         d.modelspace().add_blockref("N0", {0, 0, 0});
     },
     false},
    {"wide_MINSERT",
     [](dxf::entities::Document& d) {
         d.blocks().new_block("B")->add_line({0, 0, 0}, {1, 1, 0});
         d.modelspace().add_blockref("B", {0, 0, 0}, {{"row_count", 30000LL}, {"column_count", 30000LL}});
     },
     false},
    {"self_insertion",
     [](dxf::entities::Document& d) {
         d.blocks().new_block("Sam")->add_blockref("Sam", {0, 0, 0});
         d.modelspace().add_blockref("Sam", {0, 0, 0});
     },
     true},
    {"ten_to_the_ninth_expansions",
     [](dxf::entities::Document& d) {
         d.blocks().new_block("M9")->add_line({0, 0, 0}, {1, 1, 0});
         for (int i = 8; i >= 0; --i) {
             dxf::entities::BlockLayout* b = d.blocks().new_block(QString("M%1").arg(i));
             for (int k = 0; k < 10; ++k) b->add_blockref(QString("M%1").arg(i + 1), {double(k), 0, 0});
         }
         d.modelspace().add_blockref("M0", {0, 0, 0});
     },
     false},
};

class KreslenieBomby : public ::testing::TestWithParam<KreslenieBomba> {};

TEST_P(KreslenieBomby, StopTheDrawingAndTheMeasurementQuickly) {
    const KreslenieBomba& c = GetParam();
    const QString sprava =
        c.cyklus ? dp::_text_cyklus("bomba.dxf", "Sam", "Sam > Sam") : dp::_text_rozpocet("bomba.dxf");
    KreslenieVykres v;
    v.doc->set_filename("/zakazka/bomba.dxf");
    c.stavba(*v.doc);
    // The work is bounded by what the budget counts; the processor time at
    // ten times that of the budget's whole half million elements only stops
    // a runaway.
    const double limit = 20.0 * testsupport::time_scale();
    const testsupport::CpuTimer t;
    Pocitadlo be;
    try {
        oo::frontend_originalu(*v.doc, be)->draw_layout(v.msp);
        ADD_FAILURE() << "drawn";
    } catch (const drawing::ChybaZlozitosti& e) {
        EXPECT_EQ(e.reason(), sprava);
    }
    const double kreslenie = t.seconds();
    EXPECT_LT(kreslenie, limit);
    EXPECT_LE(be.ciary, int(dp::MAX_PRIMITIV));
    try {
        dp::bbox_extents(*v.msp.query("INSERT").at(0));
        ADD_FAILURE() << "measured";
    } catch (const drawing::ChybaZlozitosti& e) {
        EXPECT_EQ(e.reason(), sprava);
    }
    EXPECT_LT(t.seconds() - kreslenie, limit);
}

INSTANTIATE_TEST_SUITE_P(Kreslenie, KreslenieBomby, ::testing::ValuesIn(kKreslenieBomby),
                         [](const ::testing::TestParamInfo<KreslenieBomba>& i) { return std::string(i.param.meno); });

}  // namespace

}  // namespace kreslenie_test
