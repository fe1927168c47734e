// Dimension recognition: arrowheads, junction dots, ticks, DIMENSION
// entities, measured points (index against scan), candidates, assembly,
// hole-diameter notes and the scale from the records.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/dimension.hpp"
#include "flat/kresba/koty.hpp"
#include "flat/kresba/koty_detail.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/susedia.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace koty_test {

using namespace flat;
using namespace flat::plochy;
using namespace flat::kresba;

namespace {

using namespace Qt::StringLiterals;

dxf::tags::Value koty_V(double x, double y, double z = 0) { return dxf::tags::Value(dxf::tags::Vec3{x, y, z}); }

void blizko(const Sipka& s, Sipka o) {
    EXPECT_NEAR(s.hrot_x, o.hrot_x, 1e-9);
    EXPECT_NEAR(s.hrot_y, o.hrot_y, 1e-9);
    EXPECT_NEAR(s.smer_x, o.smer_x, 1e-9);
    EXPECT_NEAR(s.smer_y, o.smer_y, 1e-9);
}

dxf::entities::LWPolyline* poly(dxf::entities::BaseLayout& m, std::vector<std::pair<double, double>> b,
                                dxf::entities::AttrList a = {}) {
    std::vector<dxf::entities::LwVertex> v;
    for (auto [x, y] : b) v.push_back({x, y});
    return m.add_lwpolyline(v, true, a);
}

dxf::entities::Entity* solid(dxf::entities::BaseLayout& m, std::vector<std::pair<double, double>> c,
                             dxf::entities::AttrList a = {}) {
    for (size_t i = 0; i < c.size(); ++i)
        a.emplace_back("vtx" + std::to_string(i), koty_V(c[i].first, c[i].second));
    return m.new_entity("SOLID", a);
}

TEST(Sipky, TrianglesFromPolylinesAndSolids) {
    const Sipka ocak{3, 0.5, 1, 0};
    const struct {
        const char* nazov;
        std::function<void(dxf::entities::BaseLayout&)> kresli;
        int pocet;
    } pripady[] = {
        {"closed polyline",
         [](dxf::entities::BaseLayout& m) {
             poly(m, {{0, 0}, {0, 1}, {3, 0.5}});
         },
         1},
        {"open four vertices back to the start",
         [](dxf::entities::BaseLayout& m) {
             poly(m, {{0, 0}, {0, 1}, {3, 0.5}, {0, 0}});
         },
         1},
        {"fourth vertex 0.001 away",
         [](dxf::entities::BaseLayout& m) {
             poly(m, {{0, 0}, {0, 1}, {3, 0.5}, {0.001, 0}});
         },
         0},
        {"solid with a repeated corner",
         [](dxf::entities::BaseLayout& m) {
             solid(m, {{0, 0}, {0, 1}, {3, 0.5}, {3, 0.5}});
         },
         1},
        {"solid of four corners",
         [](dxf::entities::BaseLayout& m) {
             solid(m, {{0, 0}, {0, 1}, {3, 1}, {3, 0}});
         },
         0},
    };
    for (const auto& p : pripady) {
        auto doc = dxf::entities::Document::new_document();
        p.kresli(doc->modelspace());
        const auto s = sipky_kot(*doc);
        ASSERT_EQ(int(s.size()), p.pocet) << p.nazov;
        if (p.pocet) blizko(s[0], ocak);
    }
    // Size limits are inclusive; an equilateral triangle is not slim enough.
    const struct {
        std::vector<std::pair<double, double>> body;
        bool sipka;
    } tvary[] = {
        {{{0, 0}, {0, 1}, {std::sqrt(36 - 0.25), 0.5}}, true},   // longest 6
        {{{0, 0}, {0, 1}, {std::sqrt(36.012001 - 0.25), 0.5}}, false},  // longest 6.001
        {{{0, 0}, {0, 0.05}, {0.5, 0.025}}, true},
        {{{0, 0}, {0, 0.049}, {0.5, 0.0245}}, false},
        {{{0, 0}, {1, 0}, {0.5, std::sqrt(3) / 2}}, false},
    };
    for (const auto& t : tvary) {
        auto doc = dxf::entities::Document::new_document();
        poly(doc->modelspace(), t.body);
        EXPECT_EQ(sipky_kot(*doc).size(), t.sipka ? 1u : 0u) << t.body[2].first;
    }
    {
        // Sides 1, 1, 1.9: the base P0P1 (lowest index), the tip P2.
        auto doc = dxf::entities::Document::new_document();
        const double x = 0.95, y = std::sqrt(1 - 0.95 * 0.95);
        // P0 = (0, 0), P1 = (x, y), P2 = (1.9, 0): |P0P1| = 1, |P1P2| = 1, |P2P0| = 1.9
        poly(doc->modelspace(), {{0, 0}, {x, y}, {1.9, 0}});
        const auto s = sipky_kot(*doc);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_NEAR(s[0].hrot_x, 1.9, 1e-12);
        EXPECT_NEAR(s[0].hrot_y, 0, 1e-12);
    }
    {
        // Mirrored arrowheads lie at their true place, as a SOLID and as a polyline.
        auto doc = dxf::entities::Document::new_document();
        const dxf::entities::AttrList zrk{{"extrusion", koty_V(0, 0, -1)}};
        solid(doc->modelspace(), {{0, 0}, {0, 1}, {3, 0.5}}, zrk);
        poly(doc->modelspace(), {{0, 0}, {0, 1}, {3, 0.5}}, zrk);
        const auto s = sipky_kot(*doc);
        ASSERT_EQ(s.size(), 2u);
        blizko(s[0], {-3, 0.5, -1, 0});  // polylines first
        blizko(s[1], {-3, 0.5, -1, 0});
    }
}

TEST(Sipky, ThinLines) {
    auto doc = dxf::entities::Document::new_document();
    auto& m = doc->modelspace();
    m.add_line({0, 0, 0}, {10, 0, 0});
    m.add_line({0, 0, 0}, {10, 0, 0}, {{"lineweight", dxf::tags::Value(25LL)}});
    m.add_line({0, 0, 0}, {10, 0, 0}, {{"linetype", dxf::tags::Value(u"DASHED"_s)}});
    m.add_line({0, 0, 0}, {10, 0, 0},
               {{"linetype", dxf::tags::Value(u"CENTER"_s)}, {"lineweight", dxf::tags::Value(50LL)}});
    m.add_line({5, 5, 0}, {5, 5, 0});
    m.add_line({9, 1, 0}, {2, 3, 0}, {{"lineweight", dxf::tags::Value(13LL)}});
    EXPECT_EQ(tenke_ciary_modelu(*doc), (std::vector<TenkaCiara>{{0, 0, 10, 0}, {5, 5, 5, 5}, {9, 1, 2, 3}}));
}

TEST(Sipky, JunctionDots) {
    auto s_ciarou = [](std::vector<std::array<double, 4>> ciary, std::vector<std::array<double, 3>> kruhy,
                       dxf::entities::AttrList a = {}) {
        auto doc = dxf::entities::Document::new_document();
        for (const auto& c : ciary) doc->modelspace().add_line({c[0], c[1], 0}, {c[2], c[3], 0});
        for (const auto& k : kruhy) doc->modelspace().add_circle({k[0], k[1], 0}, k[2], a);
        return _bodky_kot(*doc);
    };
    const std::array<double, 4> ciara{0, 0, 40, 0};
    auto s = s_ciarou({ciara}, {{20, 0, 0.75}});
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], (Sipka{20, 0, 1, 0}));
    EXPECT_EQ(s[1], (Sipka{20, 0, -1, 0}));
    const struct {
        double x, y, r;
        size_t pocet;
    } pripady[] = {{20, 0, 0.2, 2},   {20, 0, 1.2, 2},    {20, 0, 0.19, 0},  {20, 0, 1.21, 0}, {20, 0.019, 0.75, 2},
                   {20, 0.02, 0.75, 0}, {-0.02, 0, 0.75, 2}, {-0.021, 0, 0.75, 0}};
    for (const auto& p : pripady) EXPECT_EQ(s_ciarou({ciara}, {{p.x, p.y, p.r}}).size(), p.pocet) << p.x << " " << p.y << " " << p.r;
    EXPECT_TRUE(s_ciarou({{0, 0, 1.5, 0}}, {{0.75, 0, 0.75}}).empty());  // exactly the diameter long
    const auto kriz = s_ciarou({ciara, {20, -10, 20, 10}}, {{20, 0, 0.5}});
    ASSERT_EQ(kriz.size(), 4u);
    EXPECT_EQ(kriz[2], (Sipka{20, 0, 0, 1}));
    // Of concentric circles only the first counts, even when it yields nothing.
    EXPECT_TRUE(s_ciarou({ciara}, {{20, 0, 0.1}, {20, 0, 0.75}}).size() == 2u);
    EXPECT_TRUE(s_ciarou({ciara}, {{20, 0.0004, 0.5}, {20, 0, 0.75}}).size() == 2u);
    // A dot drawn twice, its centres' digits rounding apart: one dot.
    EXPECT_EQ(s_ciarou({ciara}, {{20, 0.0005 - 1e-9, 0.75}, {20, 0.0005 + 1e-9, 0.75}}).size(), 2u);
    // A dot on an oblique line, or whose only line is a centre line, gives nothing.
    EXPECT_TRUE(s_ciarou({{0, 0, 40, 40}}, {{20, 20, 0.75}}).empty());
    // A mirrored dot is tested at its true place.
    EXPECT_EQ(s_ciarou({{-40, 0, 0, 0}}, {{20, 0, 0.75}}, {{"extrusion", koty_V(0, 0, -1)}}).size(), 2u);
}

TEST(Sipky, ObliqueTicks) {
    auto s_ciarami = [](std::vector<std::array<double, 4>> ciary, bool retaz = false) {
        auto doc = dxf::entities::Document::new_document();
        for (const auto& c : ciary) doc->modelspace().add_line({c[0], c[1], 0}, {c[2], c[3], 0});
        if (retaz) doc->set_attr(drawing::diely::VLB_RETAZ, true);
        return _cierky_kot(*doc);
    };
    // A dimension line 100 long, ticks at both ends, extension lines 1.5 past it.
    const std::vector<std::array<double, 4>> kota{{0, 10, 100, 10},   {-0.5, 9.5, 0.5, 10.5}, {99.5, 9.5, 100.5, 10.5},
                                                  {0, 0, 0, 11.5},    {100, 0, 100, 11.5}};
    auto s = s_ciarami(kota);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], (Sipka{0, 10, -1, 0}));
    EXPECT_EQ(s[1], (Sipka{100, 10, 1, 0}));
    // A tick at the exact middle of a line 4 long points the negative way.
    auto m = s_ciarami({{0, 0, 4, 0}, {1.5, -0.5, 2.5, 0.5}});
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].smer_x, -1.0);
    for (const auto& [dy, pocet] : {std::pair{0.04, 1u}, std::pair{0.06, 0u}})
        EXPECT_EQ(s_ciarami({{0, 0, 50, 0}, {1.5, -0.5 + dy, 2.5, 0.5 + dy}}).size(), pocet) << dy;
    for (const auto& [x, pocet] : {std::pair{2.4, 1u}, std::pair{2.6, 0u}})
        EXPECT_EQ(s_ciarami({{0, 0, 50, 0}, {x - 0.5, -0.5, x + 0.5, 0.5}}).size(), pocet) << x;
    EXPECT_TRUE(s_ciarami({{0, 0, 50, 0}, {-1.24, -1.24, 1.24, 1.24}}).empty());  // 3.5 long: no tick
    EXPECT_TRUE(s_ciarami({{0, 0, 3, 0}, {-0.5, -0.5, 0.5, 0.5}}).empty());      // 3.0: no long line
    // Two chained dimensions meeting at a shared tick.
    const std::vector<std::array<double, 4>> retaz{{0, 10, 50, 10}, {50, 10, 100, 10}, {-0.5, 9.5, 0.5, 10.5},
                                                   {49.5, 9.5, 50.5, 10.5}, {99.5, 9.5, 100.5, 10.5}};
    EXPECT_EQ(s_ciarami(retaz).size(), 3u);
    const auto r = s_ciarami(retaz, true);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[1], (Sipka{50, 10, 1, 0}));
    EXPECT_EQ(r[2], (Sipka{50, 10, -1, 0}));
}

// ---------------------------------------------------------------------------

TEST(KotyDimension, TextsAnglesFactorsAndDecimals) {
    struct Pripad {
        const char* nazov;
        double uhol;
        const char* text;
        std::optional<double> dimlfac;
        std::optional<long long> dimdec;
        double jednotka;
        std::array<double, 4> body;  // p1 x, y, p2 x, y
        std::optional<Kota> ocak;
    };
    const Kota H200{200, {0, 0}, {200, 0}, true, 30, {}};
    const Pripad pripady[] = {
        {"empty", 0, "", {}, {}, 1, {0, 0, 200, 0}, H200},
        {"<>", 0, "<>", {}, {}, 1, {0, 0, 200, 0}, H200},
        {"decimal comma", 0, "100,5", {}, {}, 1, {0, 0, 200, 0}, Kota{100.5, {0, 0}, {200, 0}, true, 30, u"text"_s}},
        {"inches", 0, "2.5", {}, {}, 25.4, {0, 0, 200, 0}, Kota{63.5, {0, 0}, {200, 0}, true, 30, u"text"_s}},
        {"inches measured", 0, "", {}, {}, 25.4, {0, 0, 200, 0}, H200},
        {"MTEXT codes", 0, "{\\H2.5;150}", {}, {}, 1, {0, 0, 200, 0}, Kota{150, {0, 0}, {200, 0}, true, 30, u"text"_s}},
        {"a blank", 0, " ", {}, {}, 1, {0, 0, 200, 0}, H200},
        {"<> with a unit", 0, "<> mm", {}, {}, 1, {0, 0, 200, 0}, H200},
        // A text that is no figure leaves the span as measured (the sheet's
        // account names it); a figure after its sign is read whole.
        {"zero", 0, "0", {}, {}, 1, {0, 0, 200, 0}, H200},
        {"no figure", 0, "2OO", {}, {}, 1, {0, 0, 200, 0}, H200},
        {"digits joined to <>", 0, "<>0", {}, {}, 1, {0, 0, 200, 0}, H200},
        {"diameter sign", 0, "%%c150", {}, {}, 1, {0, 0, 200, 0}, Kota{150, {0, 0}, {200, 0}, true, 30, u"text"_s}},
        {"and its unit", 0, "150 mm", {}, {}, 1, {0, 0, 200, 0}, Kota{150, {0, 0}, {200, 0}, true, 30, u"text"_s}},
        {"270", 270, "", {}, {}, 1, {0, 0, 0, 50}, Kota{50, {0, 0}, {0, 50}, false, 0, {}}},
        {"180", 180, "", {}, {}, 1, {0, 0, 200, 0}, H200},
        {"45", 45, "", {}, {}, 1, {0, 0, 200, 0}, std::nullopt},
        {"0.005", 0.005, "", {}, {}, 1, {0, 0, 200, 0}, H200},
        {"0.02", 0.02, "", {}, {}, 1, {0, 0, 200, 0}, std::nullopt},
        {"DIMLFAC 0.5", 0, "", 0.5, {}, 1, {0, 0, 200, 0}, Kota{100, {0, 0}, {200, 0}, true, 30, u"dimlfac:0.5"_s}},
        {"DIMLFAC 1", 0, "", 1.0, {}, 1, {0, 0, 200, 0}, H200},
        {"DIMDEC absent", 0, "", {}, {}, 1, {0, 0, 100.126, 0}, Kota{100.13, {0, 0}, {100.126, 0}, true, 30, {}}},
        {"DIMDEC 0", 0, "", {}, 0, 1, {0, 0, 100.6, 0}, Kota{101, {0, 0}, {100.6, 0}, true, 30, {}}},
        {"ties to even", 0, "", {}, 2, 1, {0, 0, 0.125, 0}, Kota{0.12, {0, 0}, {0.125, 0}, true, 30, {}}},
        {"reversed points", 0, "", {}, {}, 1, {200, 0, 0, 0}, Kota{200, {0, 0}, {200, 0}, true, 30, {}}},
    };
    for (const Pripad& p : pripady) {
        auto doc = dxf::entities::Document::new_document();
        dxf::entities::Dimension* d = doc->modelspace().add_linear_dim(
            {0, 30, 0}, {p.body[0], p.body[1], 0}, {p.body[2], p.body[3], 0}, p.uhol, base::to_q(p.text));
        if (p.dimlfac || p.dimdec) {
            dxf::tools::DimStyleOverride o(*d);
            if (p.dimlfac) o.set("dimlfac", dxf::tags::Value(*p.dimlfac));
            if (p.dimdec) o.set("dimdec", dxf::tags::Value(*p.dimdec));
            o.commit();
        }
        const std::vector<Kota> k = koty_z_dimension(*doc, p.jednotka);
        SCOPED_TRACE(p.nazov);
        if (!p.ocak) {
            EXPECT_TRUE(k.empty());
            continue;
        }
        ASSERT_EQ(k.size(), 1u);
        EXPECT_NEAR(k[0].hodnota, p.ocak->hodnota, 1e-12);
        EXPECT_EQ(k[0].a, p.ocak->a);
        EXPECT_EQ(k[0].b, p.ocak->b);
        EXPECT_EQ(k[0].vodorovna, p.ocak->vodorovna);
        EXPECT_EQ(k[0].ciara, p.ocak->ciara);
        EXPECT_EQ(k[0].zdroj, p.ocak->zdroj);
    }
    {
        // An aligned dimension between two points of equal y is horizontal whatever its angle says.
        auto doc = dxf::entities::Document::new_document();
        dxf::entities::Dimension* d = doc->modelspace().add_linear_dim({0, 30, 0}, {0, 0, 0}, {80, 0, 0}, 45);
        d->dxf().set("dimtype", dxf::tags::Value(1LL | 32LL));
        const auto k = koty_z_dimension(*doc, 1.0);
        ASSERT_EQ(k.size(), 1u);
        EXPECT_TRUE(k[0].vodorovna);
        EXPECT_EQ(k[0].hodnota, 80);
    }
}

TEST(KotyDimension, SampleFiles) {
    {
        // The style DIMSTYLE1 is missing: DIMLFAC 1 and DIMDEC 2; the 5156° and radius ones are skipped.
        VELBRANT_REQUIRE_FIXTURE(cesta, "ezdxf/integration_tests/data/duplicate_handles.dxf");
        const auto doc = drawing::diely::citaj_subor(cesta).doc;
        const std::vector<Kota> k = koty_z_dimension(*doc, 1.0);
        ASSERT_EQ(k.size(), 4u);
        const double hodnoty[] = {89.15, 67.08, 156.23, 311.19}, ciary[] = {126.75, 126.75, 161.75, 196.75};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(k[i].hodnota, hodnoty[i]);
            EXPECT_EQ(k[i].ciara, ciary[i]);
            EXPECT_TRUE(k[i].vodorovna);
            EXPECT_EQ(k[i].zdroj, QString());
            EXPECT_LE(k[i].a.x, k[i].b.x);
        }
    }
    {
        VELBRANT_REQUIRE_FIXTURE(cesta, "ezdxf/examples_dxf/uncommon.dxf");
        const auto doc = drawing::diely::citaj_subor(cesta).doc;
        const std::vector<Kota> k = koty_z_dimension(*doc, 1.0);
        ASSERT_EQ(k.size(), 3u);
        EXPECT_EQ(k[0].hodnota, 5.51);
        EXPECT_EQ(k[1].hodnota, 2.87);
        EXPECT_EQ(k[2].hodnota, 0.41);
        EXPECT_EQ(k[0].ciara, 57.85438919719195);
        EXPECT_EQ(k[0].a, (Bod{35.48181748551619, 56.35813989475082}));  // the left point
    }
    {
        VELBRANT_REQUIRE_FIXTURE(cesta, "ezdxf/examples_dxf/dimension_in_nested_blocks.dxf");
        EXPECT_TRUE(koty_z_dimension(*drawing::diely::citaj_subor(cesta).doc, 1.0).empty());
    }
}

// ---------------------------------------------------------------------------

TEST(Pata, KinksAndTheirEdgeCases) {
    const std::vector<TenkaCiara> s_lomom{{45.2, 8, 45.2, 30}, {45.2, 30, 47.2, 32}};
    EXPECT_EQ(_pata({45.2, 10}, true, s_lomom), 47.2);
    EXPECT_EQ(_pata({45.2, 10}, true, std::vector<TenkaCiara>{{45.2, 8, 45.2, 30}}), 45.2);
    EXPECT_EQ(_pata({45.2, 10}, true, std::vector<TenkaCiara>{{45.2, 8, 45.2, 30}, {47.2, 32, 45.2, 30}}), 47.2);
    const std::vector<TenkaCiara> t05{{10, 0, 10, 20}, {10, 20, 11, 22}};
    EXPECT_EQ(_pata({10.5, 5}, true, t05, 0.5), 10.5);
    EXPECT_EQ(_pata({10, 20.5}, true, t05, 0.5), 11);
    EXPECT_EQ(_pata({10, 5}, true, std::vector<TenkaCiara>{{10, 0, 10, 20}, {10, 20, 10.5, 22}}, 0.5), 10);
    EXPECT_EQ(_pata({10, 5}, true, std::vector<TenkaCiara>{{10, 0, 10, 20}, {10.5, 20, 12, 22}}, 0.5), 10);
    // The later extension line's kink decides; of two kinks of one line end 0's.
    EXPECT_EQ(_pata({0, 5}, true, std::vector<TenkaCiara>{{0, 0, 0, 10}, {0.01, 0, 0.01, 10}, {0.01, 10, 3, 13}}), 3);
    EXPECT_EQ(_pata({0, 5}, true, std::vector<TenkaCiara>{{0, 0, 0, 10}, {0, 10, 4, 14}, {0, 0, -2, -2}}), -2);
    // Two pieces at one end: the earlier one; a chain: the first piece's far end.
    EXPECT_EQ(_pata({0, 5}, true, std::vector<TenkaCiara>{{0, 0, 0, 10}, {0, 10, 9, 19}, {0, 10, 1, 11}}), 9);
    EXPECT_EQ(_pata({0, 5}, true, std::vector<TenkaCiara>{{0, 0, 0, 10}, {0, 10, 1, 11}, {1, 11, 5, 15}}), 1);
    // A vertical dimension: the far end's y.
    EXPECT_EQ(_pata({5, 0}, false, std::vector<TenkaCiara>{{0, 0, 10, 0}, {10, 0, 12, 3}}), 3);
    EXPECT_EQ(_pata({5, 7}, false, std::vector<TenkaCiara>{}), 7);
    // Given an index, its tolerance governs.
    const _PataIndex idx(t05, 0.5);
    EXPECT_EQ(_pata({10, 20.5}, true, idx), 11);
    EXPECT_EQ(_pata({10.5, 5}, true, idx), 10.5);
    EXPECT_EQ(_pata({1, 1}, true, _PataIndex(std::vector<TenkaCiara>{})), 1);
    EXPECT_THROW(_PataIndex(t05, 0.0), base::ValueError);
    // Ends that are no numbers pass no kink test, with the list or the index;
    // huge coordinates saturate the cells without wrapping.
    const std::vector<TenkaCiara> divne{{0, 0, 0, 10}, {0, 10, std::nan(""), 12}, {0, 10, 1e300, -1e300}, {0, 10, 2, 12}};
    EXPECT_EQ(_pata({0, 5}, true, divne), 1e300);
    EXPECT_EQ(_pata({0, 5}, true, _PataIndex(divne)), 1e300);
    const std::vector<TenkaCiara> obrie{{1e300, 0, 1e300, 10}, {1e300, 10, -1e300, 12}, {-1e300, -1e300, 5, 5}};
    for (const Bod b : {Bod{1e300, 5}, Bod{5, 5}, Bod{-1e300, -1e300}})
        EXPECT_EQ(_pata(b, true, obrie), _pata(b, true, _PataIndex(obrie)));
}

// The index gives exactly the scan's results: lines placed a hair inside the
// band and ends in neighbouring cells, both directions, 10 000 tips.
TEST(Pata, IndexEqualsScanOnRandomTips) {
    std::mt19937_64 g(20240611);
    std::uniform_real_distribution<double> u(0, 40), blizko(-0.06, 0.06), vlas(-1e-9, 1e-9);
    const double tol = 0.05;
    std::vector<TenkaCiara> tenke;
    // Extension lines along both axes on a 0.05 grid (some a hair off it, some
    // a hair short of perpendicular), and oblique pieces whose ends lie
    // about a tolerance from the extension lines' ends, in neighbouring cells.
    for (int i = 0; i < 300; ++i) {
        const double x = std::round(u(g) * 20) / 20 + (i % 3 ? vlas(g) : 0.0), y0 = u(g), y1 = y0 + 1 + u(g) / 4;
        tenke.push_back({x, y0, x + (i % 5 == 0 ? tol * (1 - 1e-12) : 0.0), y1});
        tenke.push_back({x + blizko(g), y1 + blizko(g), x + 1 + u(g) / 20, y1 + 1 + u(g) / 20});
        const double y = std::round(u(g) * 20) / 20 + (i % 4 ? vlas(g) : 0.0), x0 = u(g), x1 = x0 + 1 + u(g) / 4;
        tenke.push_back({x0, y, x1, y + (i % 7 == 0 ? tol * 0.999 : 0.0)});
        tenke.push_back({x1 + 1 + u(g) / 20, y + 1 + u(g) / 20, x1 + blizko(g), y + blizko(g)});
    }
    const _PataIndex idx(tenke, tol);
    int nezhody = 0, zalomene = 0;
    std::uniform_int_distribution<size_t> ktora(0, tenke.size() - 1);
    for (int i = 0; i < 10000; ++i) {
        const bool vod = i % 2 == 0;
        const TenkaCiara& l = tenke[ktora(g)];
        // A tip near a line's position, within or a little beyond its span.
        const double t = u(g) / 40;
        const Bod hrot = vod ? Bod{l.x1 + blizko(g), l.y1 + (l.y2 - l.y1) * t + blizko(g)}
                             : Bod{l.x1 + (l.x2 - l.x1) * t + blizko(g), l.y1 + blizko(g)};
        const double a = _pata(hrot, vod, tenke, tol);
        const double b = _pata(hrot, vod, idx);
        nezhody += a != b;
        zalomene += a != (vod ? hrot.x : hrot.y);
    }
    EXPECT_EQ(nezhody, 0);
    EXPECT_GT(zalomene, 500);  // the sample does exercise kinks
}

// ---------------------------------------------------------------------------

TextovyZaznam koty_T(const char* t, double x, double y, int rot = 0, double h = 2.5) { return TextovyZaznam{base::to_q(t), x, y, rot, h}; }

TEST(Kandidati, ValuesBandsPairsAndChains) {
    // Text 100 at (0, 0), height 2.5: length 4.5, centre 2.25.
    const std::vector<Sipka> dve{{-20, -1, -1, 0}, {30, -1, 1, 0}};
    auto k = _kandidati({koty_T("100", 0, 0)}, dve, {}, 1.0);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0], (KandidatKoty{0, 100, true, 0, 1, {-20, -1}, {30, -1}, 50, 0.0}));
    EXPECT_EQ(_kandidati({koty_T("2", 0, 0)}, dve, {}, 25.4)[0].hodnota, 50.8);
    for (const char* t : {"0", "+3", "12 mm", "2x"}) EXPECT_TRUE(_kandidati({koty_T(t, 0, 0)}, dve, {}, 1.0).empty()) << t;
    EXPECT_TRUE(_kandidati({koty_T("100", 0, 0, 45)}, dve, {}, 1.0).empty());
    EXPECT_EQ(_kandidati({koty_T("100", 0, 0, 180)}, dve, {}, 1.0).size(), 1u);  // 180 uses the band of 0
    // Band limits: 4.0 below and 0.6 above belong, 4.01 and 0.61 do not.
    for (const auto& [dy, pocet] : {std::pair{-4.0, 1u}, std::pair{-4.01, 0u}, std::pair{0.6, 1u}, std::pair{0.61, 0u}})
        EXPECT_EQ(_kandidati({koty_T("100", 0, 0)}, {{-20, dy, -1, 0}, {30, dy, 1, 0}}, {}, 1.0).size(), pocet) << dy;
    EXPECT_TRUE(_kandidati({koty_T("100", 0, 0)}, {{-20, -1, 1, 0}, {30, -1, 1, 0}}, {}, 1.0).empty());  // the same way
    // Text distance: inside 1.5 passes, 1.6 not; outside 12 passes, 12.1 not.
    auto vzd = [](double x0, double x1, double sa, double sb) {
        const auto k = _kandidati({koty_T("100", 0, 0)}, {{x0, -1, sa, 0}, {x1, -1, sb, 0}}, {}, 1.0);
        return k.empty() ? -1.0 : k[0].vzdialenost_textu;
    };
    EXPECT_NEAR(vzd(-20, 0.75, -1, 1), 1.5, 1e-12);
    EXPECT_EQ(vzd(-20, 0.65, -1, 1), -1);
    EXPECT_NEAR(vzd(-20, -9.75, 1, -1), 12.0, 1e-12);
    EXPECT_EQ(vzd(-20, -9.85, 1, -1), -1);
    // Tips exactly 0.05 apart form no pair; measured points exactly 0.05 apart do.
    EXPECT_TRUE(_kandidati({koty_T("100", 0, 0)}, {{2.2, -1, -1, 0}, {2.25, -1, 1, 0}}, {}, 1.0).empty());
    // Three arrows: 0 (-x), 50 (+x), 100 (+x), text centred at 25: only 0-50.
    const auto tri = _kandidati({koty_T("100", 22.75, 1)}, {{0, 0, -1, 0}, {50, 0, 1, 0}, {100, 0, 1, 0}}, {}, 1.0);
    ASSERT_EQ(tri.size(), 1u);
    EXPECT_EQ(tri[0].j, 1);
    // A chain 50 / 900 / 50 with opposite arrows at the junctions.
    const std::vector<Sipka> retaz{{0, 0, -1, 0}, {50, 0, 1, 0}, {50, 0, -1, 0}, {950, 0, 1, 0}, {950, 0, -1, 0}, {1000, 0, 1, 0}};
    const auto c = _kandidati({koty_T("50", 22, 1), koty_T("900", 496, 1), koty_T("50", 972, 1)}, retaz, {}, 1.0);
    std::map<int, int> na_text;
    for (const KandidatKoty& x : c) ++na_text[x.index_textu];
    EXPECT_EQ(na_text[0], 1);
    EXPECT_EQ(na_text[1], 2);  // inside, and the outside pair of the neighbours' arrows
    EXPECT_EQ(na_text[2], 1);
    // Two line positions that both hold the pair give the candidate twice.
    EXPECT_EQ(_kandidati({koty_T("100", 0, 0)}, {{-20, -1.004, -1, 0}, {30, -0.988, 1, 0}}, {}, 1.0).size(), 2u);
}

TEST(Koty, ScaleEstimateSnapTitleBlockAndRating) {
    // Three unambiguous texts 100, 200, 50 on spans 10, 20, 5: scale 10, records by span.
    auto tri = [](std::vector<std::tuple<const char*, double, double>> kusy) {
        Texty t;
        std::vector<Sipka> s;
        double y = 0;
        for (const auto& [text, x0, x1] : kusy) {
            t.push_back(koty_T(text, (x0 + x1) / 2 - 2, y + 1));
            s.push_back({x0, y, -1, 0});
            s.push_back({x1, y, 1, 0});
            y += 20;
        }
        return std::make_pair(t, s);
    };
    {
        const auto [t, s] = tri({{"100", 0, 10}, {"200", 0, 20}, {"50", 0, 5}});
        const auto [k, m] = koty_zo_sipok(t, s);
        EXPECT_EQ(m, 10.0);
        ASSERT_EQ(k.size(), 3u);
        EXPECT_EQ(k[0].hodnota, 50);
        EXPECT_EQ(k[1].hodnota, 100);
        EXPECT_EQ(k[2].hodnota, 200);
        EXPECT_EQ(k[0].ciara, 40);
        EXPECT_EQ(k[0].zdroj, QString());
    }
    const struct {
        const char* text;
        double span;
        std::optional<double> mierka;
    } snap[] = {{"100.2", 10, 10.0}, {"100.4", 10, 10.04}, {"254", 10, 25.4}, {"22.5", 10, 2.25}, {"20", 2, std::nullopt}};
    for (const auto& p : snap) {
        const auto [t, s] = tri({{p.text, 0, p.span}});
        const auto m = koty_zo_sipok(t, s).second;
        ASSERT_EQ(m.has_value(), p.mierka.has_value()) << p.text;
        if (m) {
            EXPECT_NEAR(*m, *p.mierka, 1e-12) << p.text;
        }
    }
    {
        // Title block 10: ratios 10, 14, 16 give 10; ratios 9.5, 14, 16 give 14.
        const auto [t, s] = tri({{"100", 0, 10}, {"140", 0, 10}, {"160", 0, 10}});
        EXPECT_EQ(koty_zo_sipok(t, s, std::nullopt, {}, 1.0, 10.0).second, 10.0);
        const auto [u, w] = tri({{"95", 0, 10}, {"140", 0, 10}, {"160", 0, 10}});
        EXPECT_EQ(koty_zo_sipok(u, w, std::nullopt, {}, 1.0, 10.0).second, 14.0);
        // A given scale is returned unchanged whatever the title block says; 0 is no scale.
        EXPECT_EQ(koty_zo_sipok(u, w, 7.0, {}, 1.0, 10.0).second, 7.0);
        EXPECT_EQ(koty_zo_sipok(t, s, 0.0).second, 14.0);  // no title block: the median, 6.7 % from 15
    }
    {
        // Rating at scale 10 of a value 100 (tolerance 0.2 mm).
        const struct {
            double span;
            bool vod;
            double dy;
            std::optional<double> chyba;  // none: dropped
        } hodnotenie[] = {{10.5, true, 0, {}},      {10.03, true, 0, {}},     {10.01, true, 0, 0.001},
                          {9.99, true, 0, 0.001},   {9.97, true, 0, 0.50003}, {9.0, true, 0, 0.501},
                          {9.0, true, 0.05, 0.601}, {9.97, false, 0, {}},     {9.0, false, 0, {}}};
        for (const auto& h : hodnotenie) {
            const KandidatKoty k{0, 100, h.vod, 0, 1, {0, 0}, {h.span, h.dy}, h.span, 0.0};
            const std::optional<double> c = _hodnotenie(k, 10.0);
            ASSERT_EQ(c.has_value(), h.chyba.has_value()) << h.span;
            if (c) {
                EXPECT_NEAR(*c, *h.chyba, 1e-12) << h.span;
            }
            // Through the assembly: a dropped candidate gives no record.
            Texty t{koty_T("100", 0, 1)};
            std::vector<Sipka> s{{0, 0, -1, 0}, {h.span, h.dy, 1, 0}};
            if (!h.vod) {
                t = {koty_T("100", -1, 0, 90)};
                s = {{0, 0, 0, -1}, {0, h.span, 0, 1}};
            }
            EXPECT_EQ(koty_zo_sipok(t, s, 10.0).first.size(), h.chyba ? 1u : 0u) << h.span;
        }
    }
}

TEST(Koty, CompetingTextsTakeTheirBestPairs) {
    // P1 spans 4.0 (arrows 0, 1 on y 0), P2 spans 5.0 (arrows 2, 3 on y -2.5).
    // Text 50 (centre x 2) lies between P1's arrows and 0.5 outside P2; text
    // 40 (centre x 5, higher, so P2's line is out of its band) lies 1.0
    // outside P1.
    const std::vector<Sipka> s{{0, 0, -1, 0}, {4, 0, 1, 0}, {2.5, -2.5, -1, 0}, {7.5, -2.5, 1, 0}};
    const Texty t{koty_T("50", 0.5, 0.5), koty_T("40", 3.5, 2.0)};
    const auto kand = _kandidati(t, s, {}, 1.0);
    ASSERT_EQ(kand.size(), 3u);
    EXPECT_EQ(kand[0].vzdialenost_textu, 0.5);  // 50 on P2 (line -2.5 first)
    EXPECT_EQ(kand[1].vzdialenost_textu, 0.0);  // 50 on P1
    EXPECT_EQ(kand[2].vzdialenost_textu, 1.0);  // 40 on P1
    // Without a scale nothing counts for the estimate: 50 takes P1, 40 gets nothing.
    const auto bez = koty_zo_sipok(t, s);
    EXPECT_FALSE(bez.second.has_value());
    ASSERT_EQ(bez.first.size(), 1u);
    EXPECT_EQ(bez.first[0].hodnota, 50);
    EXPECT_EQ(bez.first[0].b.x, 4);
    // At 10, 50 on P1 is a break candidate (0.502): 50 takes P2 and 40 takes P1.
    const auto s10 = koty_zo_sipok(t, s, 10.0);
    ASSERT_EQ(s10.first.size(), 2u);
    EXPECT_EQ(s10.first[0].hodnota, 50);
    EXPECT_EQ(s10.first[0].b.x, 7.5);
    EXPECT_EQ(s10.first[1].hodnota, 40);
    EXPECT_EQ(s10.first[1].b.x, 4);
    // The same measured points from another arrow pair give no second record.
    std::vector<Sipka> dvakrat = s;
    dvakrat.push_back({0, 0, -1, 0});
    EXPECT_EQ(koty_zo_sipok({koty_T("40", 0.5, 0.5)}, dvakrat).first.size(), 1u);
}

// ---------------------------------------------------------------------------

TEST(ZnackyDier, NumbersBesideADrawnDiameterSign) {
    auto vykres = [](int vrcholy, double w, double h) {
        auto doc = dxf::entities::Document::new_document();
        std::vector<dxf::entities::LwVertex> v;
        for (int i = 0; i < vrcholy; ++i) {
            const double a = 2 * std::numbers::pi * i / vrcholy;
            v.push_back({w / 2 * std::cos(a), h / 2 * std::sin(a)});
        }
        v[0].x = w / 2;  // the box spans exactly w x h
        doc->modelspace().add_lwpolyline(v, true);
        return doc;
    };
    auto doc = vykres(16, 3, 3);
    EXPECT_EQ(_znacky_dier(*doc, {koty_T("13,5", 1.5, 0.5), koty_T("20", 1.5, 0.5), koty_T("2x", 1, 0), koty_T("M16", 1, 0)}),
              (QStringList{u"D13.5"_s, u"D20"_s}));
    EXPECT_EQ(_znacky_dier(*doc, {koty_T("0.5", 1, 0), koty_T("0.531", 1, 0)}, 25.4), (QStringList{u"D12.7"_s, u"D13.49"_s}));
    EXPECT_EQ(_znacky_dier(*doc, {koty_T("0", 1, 0)}), QStringList{u"D0"_s});
    EXPECT_TRUE(_znacky_dier(*vykres(11, 3, 3), {koty_T("20", 1, 0)}).isEmpty());
    EXPECT_EQ(_znacky_dier(*vykres(12, 3, 3), {koty_T("20", 1, 0)}).size(), 1);
    EXPECT_TRUE(_znacky_dier(*vykres(16, 4.0, 3), {koty_T("20", 1, 0)}).isEmpty());
    EXPECT_EQ(_znacky_dier(*vykres(16, 3.99, 3), {koty_T("20", 1, 0)}).size(), 1);
    for (const auto& [x, y, n] : {std::tuple{4.0, 0.0, 0}, std::tuple{0.0, 3.0, 0}, std::tuple{3.99, 2.99, 1}})
        EXPECT_EQ(_znacky_dier(*doc, {koty_T("20", x, y)}).size(), n) << x << " " << y;
}

TEST(MierkaZKot, WidestAgreementMiddleAndFallbacks) {
    auto K = [](double h, double d, bool vod = true) { return vod ? Kota{h, {0, 0}, {d, 0}, true, 0.0, {}} : Kota{h, {0, 0}, {0, d}, false, 0.0, {}}; };
    // 100 : 13 drawn, title block 7.69: the four overlap on [7.69045, 7.69425], middle 7.69235.
    const std::vector<Kota> k{K(1185, 154.05), K(684.85, 89.03), K(300, 39), K(50, 6.5)};
    EXPECT_NEAR(*_mierka_z_kot(k, 7.69), 7.69235, 5e-6);
    EXPECT_EQ(_mierka_z_kot(k, std::nullopt), std::nullopt);
    EXPECT_EQ(_mierka_z_kot(k, 0.0), 0.0);
    EXPECT_EQ(_mierka_z_kot({}, 5.0), 5.0);
    EXPECT_EQ(_mierka_z_kot({K(10, 2)}, 5.0), 5.0);            // drawn 2 units: not counted
    EXPECT_EQ(_mierka_z_kot({K(2000, 100)}, 10.0), 10.0);     // across a break
    // A single record whose interval misses the scale (u(12.345) = 0.0105,
    // t = 0.0305 at scale 1): the middle of its interval, h / d.
    EXPECT_NEAR(*_mierka_z_kot({K(12.345, 12.245)}, 1.0), 12.345 / 12.245, 1e-12);
    // The scale inside the best range is returned exactly, not the range's middle.
    EXPECT_EQ(_mierka_z_kot({K(120, 12), K(80, 8.001)}, 10.0), 10.0);
    // With one record agreeing with the scale and two others with another, the others win
    // (t = 0.0105 + 0.06 at scale 1: the scale's interval ends at 1.00571, theirs start at 1.0069).
    {
        const auto r = _mierka_z_kot({K(12.345, 12.345), K(12.345, 12.19), K(12.345, 12.1901)}, 1.0);
        EXPECT_GT(*r, 1.0069);
        EXPECT_LT(*r, 1.0185);
    }
    // Agreement counts.
    EXPECT_EQ(_sedi_koty({}, 10.0), 0);
    EXPECT_EQ(_sedi_koty({K(20, 2)}, 10.0), 0);
    // The limit at 1:10: the rounding 0.51, the drawing's precision 0.05 + 0.1.
    EXPECT_EQ(_sedi_koty({K(120, 12.0 + (0.51 + 0.14) / 10.0)}, 10.0), 1);
    EXPECT_EQ(_sedi_koty({K(120, 12.0 + (0.51 + 0.16) / 10.0)}, 10.0), 0);
}

TEST(MierkaZKot, TitleBlockScaleConfirmedByAViewHeight) {
    auto doc = dxf::entities::Document::new_document();
    Hlavicka hl;
    hl.mierka = std::optional<double>(8.0);
    hl.profil = u"HEA 300"_s;  // h 290, b 300
    const std::vector<Kota> koty{{2000, {0, 0}, {150, 0}, true, 0.0, {}}};  // drawn shorter: a break, no contradiction
    auto pohlad = [](double vyska) { return std::vector<Prvky>{{Prvok::E{0, 0, 100, vyska}}}; };
    EXPECT_TRUE(_pecat_potvrdena_vyskou(*doc, koty, hl, pohlad(37.625)));    // 301: exactly 1.0 mm from b
    EXPECT_TRUE(_pecat_potvrdena_vyskou(*doc, koty, hl, pohlad(36.125)));    // 289: exactly 1.0 mm from h
    EXPECT_FALSE(_pecat_potvrdena_vyskou(*doc, koty, hl, pohlad(37.6875)));  // 301.5
    EXPECT_FALSE(_pecat_potvrdena_vyskou(*doc, koty, hl, pohlad(36.0625)));  // 288.5
    // The first confirming view ends the search; views in their order.
    EXPECT_TRUE(_pecat_potvrdena_vyskou(*doc, koty, hl,
                                        std::vector<Prvky>{{Prvok::E{0, 0, 1, 5}}, {Prvok::E{0, 0, 1, 36.25}}}));
    // One record drawn 3 % longer than its value at the title-block scale.
    EXPECT_FALSE(_pecat_potvrdena_vyskou(*doc, {{100, {0, 0}, {12.875, 0}, true, 0.0, {}}}, hl, pohlad(37.5)));
    EXPECT_FALSE(_pecat_potvrdena_vyskou(*doc, {}, hl, pohlad(37.5)));
    Hlavicka bez = hl;
    bez.profil = base::to_q("");
    EXPECT_FALSE(_pecat_potvrdena_vyskou(*doc, koty, bez, pohlad(37.5)));
    bez.profil = u"XYZ 17"_s;
    EXPECT_FALSE(_pecat_potvrdena_vyskou(*doc, koty, bez, pohlad(37.5)));
    Hlavicka nula = hl;
    nula.mierka = std::optional<double>();
    EXPECT_FALSE(_pecat_potvrdena_vyskou(*doc, koty, nula, pohlad(37.5)));
    nula.mierka.reset();  // no key at all: an error, hence false
    EXPECT_FALSE(_pecat_potvrdena_vyskou(*doc, koty, nula, pohlad(37.5)));
    EXPECT_FALSE(_pecat_potvrdena_vyskou(*doc, koty, hl, std::vector<Prvky>{{}}));  // a view without elements
    // An empty drawing has no views.
    EXPECT_FALSE(_pecat_potvrdena_vyskou(*doc, koty, hl, std::nullopt));
}

}  // namespace

}  // namespace koty_test
