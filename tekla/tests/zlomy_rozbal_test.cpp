// Views broken along x: the drawn-to-true mapping and its line tests, the
// unfolding, the true size from segment dimensions, and a broken I-beam
// sheet written to DXF and read back through the view reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tekla/tests/diel_harok.hpp"
#include "tekla/zlomy/zlomy.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"
#include "tekla/zlomy/mierka.hpp"
#include "tekla/zlomy/mierka_detail.hpp"

namespace zlomy_rozbal_test {

using namespace tekla;
using namespace tekla::zlomy;

namespace {

using namespace Qt::StringLiterals;

Ciara zlomy_rozbal_ln(double x1, double y1, double x2, double y2, const char* lt = "") {
    return {x1, y1, x2, y2, QString::fromLatin1(lt)};
}
Kota zlomy_rozbal_vod(double hodnota, double xa, double xb) {
    Kota k;
    k.hodnota = hodnota;
    k.a = {xa, 0.0};
    k.b = {xb, 0.0};
    k.vodorovna = true;
    return k;
}
Kota zlomy_rozbal_zvi(double hodnota, double ya, double yb, double ciara) {
    Kota k;
    k.hodnota = hodnota;
    k.a = {0.0, ya};
    k.b = {0.0, yb};
    k.ciara = ciara;
    return k;
}
TPohladPtr zlomy_rozbal_pohlad(std::vector<Ciara> segs, std::vector<Kota> koty = {}) {
    auto v = std::make_shared<TPohlad>();
    v->vid = QStringLiteral("1");
    v->segs = std::move(segs);
    v->koty = std::move(koty);
    return v;
}

// A bar drawn 0..30 × 0..5 at scale 10, broken between x 10 and 11: its
// long edges in two pieces each, its ends, and dash-dotted break lines.
std::vector<Ciara> tyc() {
    return {zlomy_rozbal_ln(0, 0, 10, 0),  zlomy_rozbal_ln(11, 0, 30, 0),  zlomy_rozbal_ln(0, 5, 10, 5),  zlomy_rozbal_ln(11, 5, 30, 5),
            zlomy_rozbal_ln(0, 0, 0, 5),   zlomy_rozbal_ln(30, 0, 30, 5),  zlomy_rozbal_ln(10, -1, 10, 6, "DASHDOT3"), zlomy_rozbal_ln(11, -1, 11, 6, "DASHDOT3")};
}

double max_x(const TPohlad& v) {
    double m = v.segs.front().x1;
    for (const Ciara& c : v.segs) m = std::max({m, c.x1, c.x2});
    return m;
}

// A solver that records its calls and answers as told.
struct Riesic {
    int volania = 0;
    drawing::diery::RieseniePosunov odpoved;
    RiesicPosunov f() {
        return [this](const Pohlad11&, double) {
            ++volania;
            return odpoved;
        };
    }
};

}  // namespace

TEST(UnfoldingRules, MappingGapsBreakLinesAndFreeEnds) {
    // The model X0 10, s 20, segments (0, 1000) and (1100, 2000), shifts 0 and 400.
    TPohlad v;
    v.segs = {zlomy_rozbal_ln(10, 0, 110, 0), zlomy_rozbal_ln(10, 5, 110, 5)};
    Pohlad11 p(v, 20);
    ASSERT_EQ(p.X0, 10);
    p.zlomy_k = {60, 65};
    p.useky = {{0, 1000}, {1100, 2000}};
    PravidlaRozbalenia R{&p, {0, 400}, 20, &v.segs, {0, 1}};
    struct Fx {
        double xd, fx;
    };
    for (const Fx& f : std::vector<Fx>{{70, 90}, {20, 20}, {62, 62}, {10 + 1050.0 / 20, 10 + 1050.0 / 20},
                                       {10 + 1005.0 / 20, 10 + 1005.0 / 20}, {10 + 1088.0 / 20, 10 + 1488.0 / 20}})
        EXPECT_DOUBLE_EQ(R.fx(f.xd), f.fx) << f.xd;
    for (const auto& [mm, stred] : std::vector<std::pair<double, bool>>{{1035, true}, {1065, true}, {1034, false},
                                                                       {1066, false}, {500, false}})
        EXPECT_EQ(R.v_medzere(10 + mm / 20), stred) << mm;
    Pohlad11 jeden(v, 20);
    jeden.useky = {{0, 2000}};
    const PravidlaRozbalenia R1{&jeden, {0}, 20, &v.segs, {0, 1}};
    EXPECT_FALSE(R1.v_medzere(10 + 1050.0 / 20));

    p.zlomy_k = {500, 501};
    EXPECT_TRUE(R.ciara_zlomu(500.019, 500.019));
    EXPECT_FALSE(R.ciara_zlomu(500.021, 500.021));
    EXPECT_TRUE(R.ciara_zlomu(500, 500.0005));
    EXPECT_FALSE(R.ciara_zlomu(500, 500.002));
    p.zlomy_k = {};
    EXPECT_FALSE(R.ciara_zlomu(500, 500));

    // Free ends: only the line itself ends there; a twin record is another line.
    std::vector<Ciara> s{zlomy_rozbal_ln(0, 0, 5, 5), zlomy_rozbal_ln(5, 5, 9, 0)};
    PravidlaRozbalenia V{&p, {0, 400}, 20, &s, {0}};
    EXPECT_TRUE(V.volny(5, 5, 0));
    V.plne_ = {0, 1};
    EXPECT_FALSE(V.volny(5.01, 5.01, 0));
    s.push_back(s[0]);
    V.plne_ = {0, 2};
    EXPECT_FALSE(V.volny(0, 0, 0));
    EXPECT_EQ(_otoc(s[1]), zlomy_rozbal_ln(9, 0, 5, 5));
    // A point on the unfolded line's extension lies on it.
    const PravidlaRozbalenia I{&jeden, {0}, 20, &s, {}};
    EXPECT_NEAR(I.mimo_priamky(20, 20, zlomy_rozbal_ln(11, 11, 12, 12)), 0.0, 1e-12);
    EXPECT_NEAR(I.mimo_priamky(0, 1, zlomy_rozbal_ln(0, 0, 1, 0.0001 + 0)), 1.0, 1e-6);
}

TEST(UnfoldingRules, ArcRanges) {
    const auto id = [](double x) { return std::optional<double>(x); };
    const std::vector<Obluk> arcs{{0, 0, 10, 350, 10}, {0, 0, 10, 90, 270}, {0, 0, 10, 30, 30}, {0, 0, 10, 0, 90},
                                  // Turned and mirrored views may lay an arc beyond 720 degrees.
                                  {0, 0, 10, 450, 630}, {0, 0, 10, 880, 910}};
    const auto r = _rozsahy_x_oblukov(arcs, id);
    ASSERT_EQ(r.size(), arcs.size());
    EXPECT_NEAR(r[0]->first, 10 * std::cos(10 * std::numbers::pi / 180), 1e-12);
    EXPECT_EQ(r[0]->second, 10);
    EXPECT_EQ(r[1]->first, -10);
    EXPECT_NEAR(r[1]->second, 0, 1e-12);
    EXPECT_EQ(*r[2], (std::pair<double, double>{-10, 10}));
    EXPECT_NEAR(r[3]->first, 0, 1e-12);
    EXPECT_EQ(r[3]->second, 10);
    EXPECT_NEAR(r[4]->first, -10, 1e-12);  // 540 degrees lies inside
    EXPECT_NEAR(r[5]->first, -10, 1e-12);  // and 900 degrees
    // A mapping without a value at one sampled angle leaves that arc out.
    const auto bez = _rozsahy_x_oblukov({{0, 0, 10, 0, 90}, {100, 0, 10, 0, 90}}, [](double x) {
        return x > 50 ? std::nullopt : std::optional<double>(x);
    });
    EXPECT_TRUE(bez[0].has_value());
    EXPECT_FALSE(bez[1].has_value());
    EXPECT_TRUE(_rozsahy_x_oblukov({}, id).empty());
}

TEST(Unfolding, IdentityAndRefusals) {
    Riesic r;
    // No break: the view itself, and the solver is not asked.
    const TPohladPtr cely = zlomy_rozbal_pohlad({zlomy_rozbal_ln(0, 0, 30, 0), zlomy_rozbal_ln(0, 5, 30, 5), zlomy_rozbal_ln(0, 0, 0, 5), zlomy_rozbal_ln(30, 0, 30, 5)});
    EXPECT_EQ(_rozbal_zlomy(cely, 10, 300, std::nullopt, std::nullopt, r.f()), cely);
    const TPohladPtr v = zlomy_rozbal_pohlad(tyc());
    EXPECT_EQ(_rozbal_zlomy(v, 10, 790, std::vector<double>{}, std::nullopt, r.f()), v);
    EXPECT_EQ(r.volania, 0);

    struct Pripad {
        const char* nazov;
        drawing::diery::RieseniePosunov odpoved;
        bool rozbaleny;
    };
    using Z = drawing::diery::ZoznamPosunov;
    const std::vector<Pripad> pripady{
        {"an absent shift", {Z{0.0, std::nullopt}, 0.0, {}}, false},
        {"no shift list", {std::nullopt, 0.0, u"chyba"_s}, false},
        {"an empty shift list", {Z{}, 0.0, {}}, false},
        {"a residual of 1.0001", {Z{0.0, 490.0}, 1.0001, {}}, false},
        {"a residual of 1.0", {Z{0.0, 490.0}, 1.0, {}}, true},
        {"a non-finite residual", {Z{0.0, 490.0}, std::nan(""), {}}, false},
        {"fewer shifts than segments", {Z{0.0}, 0.0, {}}, false},
    };
    for (const Pripad& p : pripady) {
        r.odpoved = p.odpoved;
        const TPohladPtr w = _rozbal_zlomy(zlomy_rozbal_pohlad(tyc()), 10, 790, std::nullopt, std::nullopt, r.f());
        EXPECT_EQ(w != nullptr, p.rozbaleny) << p.nazov;
    }
    // A break without its right edge, or given shifts that miss a segment.
    EXPECT_EQ(_rozbal_zlomy(zlomy_rozbal_pohlad(tyc()), 10, 790, std::vector<double>{10, 11, 20}, std::nullopt, r.f()), nullptr);
    const int pred = r.volania;
    EXPECT_EQ(_rozbal_zlomy(zlomy_rozbal_pohlad(tyc()), 10, 790, std::nullopt, Z{0.0}, r.f()), nullptr);
    // Given shifts: the solver is not asked; an empty list asks it.
    EXPECT_NE(_rozbal_zlomy(zlomy_rozbal_pohlad(tyc()), 10, 0, std::nullopt, Z{0.0, 490.0}, r.f()), nullptr);
    EXPECT_EQ(r.volania, pred);
    r.odpoved = {Z{0.0, 490.0}, 0.0, {}};
    EXPECT_NE(_rozbal_zlomy(zlomy_rozbal_pohlad(tyc()), 10, 790, std::nullopt, Z{}, r.f()), nullptr);
    EXPECT_EQ(r.volania, pred + 1);
}

TEST(Unfolding, BridgesMergesAndMovedFeatures) {
    using Z = drawing::diery::ZoznamPosunov;
    // Two pieces of one edge with its break lines: one line (79, 5, 0, 5).
    const TPohladPtr jedna = zlomy_rozbal_pohlad({zlomy_rozbal_ln(0, 5, 10, 5), zlomy_rozbal_ln(11, 5, 30, 5), zlomy_rozbal_ln(10, 0, 10, 6, "DASHDOT3"),
                                     zlomy_rozbal_ln(11, 0, 11, 6, "DASHDOT3"), zlomy_rozbal_ln(0, 0, 30, 0)});
    const TPohladPtr w = _rozbal_zlomy(jedna, 10, 0, std::vector<double>{10, 11}, Z{0.0, 490.0});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->segs, (std::vector<Ciara>{zlomy_rozbal_ln(0, 0, 79, 0), zlomy_rozbal_ln(79, 5, 0, 5)}));
    EXPECT_EQ(jedna->segs.size(), 5u);  // the given view keeps its lines

    // A corner at the joint keeps the pieces apart there; a hidden edge is
    // bridged with its own line type; a step in height gets no bridge.
    const TPohladPtr roh = zlomy_rozbal_pohlad({zlomy_rozbal_ln(0, 5, 10, 5), zlomy_rozbal_ln(11, 5, 30, 5), zlomy_rozbal_ln(10, 5, 9, 9), zlomy_rozbal_ln(0, 2, 10, 2, "HIDDEN"),
                                   zlomy_rozbal_ln(11, 2, 30, 2, "HIDDEN"), zlomy_rozbal_ln(0, 3, 10, 3), zlomy_rozbal_ln(11, 3.002, 30, 3.002)});
    const TPohladPtr wr = _rozbal_zlomy(roh, 10, 0, std::vector<double>{10, 11}, Z{0.0, 490.0});
    ASSERT_NE(wr, nullptr);
    EXPECT_EQ(wr->segs, (std::vector<Ciara>{zlomy_rozbal_ln(0, 5, 10, 5), zlomy_rozbal_ln(10, 5, 9, 9), zlomy_rozbal_ln(0, 3, 10, 3),
                                            zlomy_rozbal_ln(60, 3.002, 79, 3.002), zlomy_rozbal_ln(79, 5, 10, 5),
                                            zlomy_rozbal_ln(79, 2, 0, 2, "HIDDEN")}));

    // Features move with their segments; a dimension with a foot in mid-gap goes.
    const TPohladPtr v = zlomy_rozbal_pohlad(tyc(), {zlomy_rozbal_vod(100, 0, 10), zlomy_rozbal_vod(400, 5, 10.5), zlomy_rozbal_vod(790, 0, 30), zlomy_rozbal_zvi(50, 0, 5, 10.5),
                                        zlomy_rozbal_zvi(50, 0, 5, 20)});
    Bolt g;
    g.kruhy = {{20, 2.5, 1.1, ""}};
    g.ciary = {{19, 0, 21, 5}};
    g.oblukyg = {{25, 2, 1}};
    v->bolty = {g};
    v->arcs = {{25, 2.5, 1, 0, 180}};
    v->znacky_dier_geo = {{u"2*D22"_s, 20, 4}};
    v->elipsy = std::vector<Elipsa>{{19, 1, 21, 2}};
    v->texty_odkaz = {{u"A"_s, 20.0, 1.0}};
    const TPohladPtr u = _rozbal_zlomy(v, 10, 0, std::nullopt, Z{0.0, 490.0});
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->segs, (std::vector<Ciara>{zlomy_rozbal_ln(0, 0, 0, 5), zlomy_rozbal_ln(79, 0, 79, 5), zlomy_rozbal_ln(79, 0, 0, 0), zlomy_rozbal_ln(79, 5, 0, 5)}));
    ASSERT_EQ(u->koty.size(), 4u);
    EXPECT_EQ(u->koty[0].b.x, 10);
    EXPECT_EQ(u->koty[1].b.x, 79);
    EXPECT_EQ(u->koty[2].ciara, 10.5);  // in the gap's left margin: the left segment
    EXPECT_EQ(u->koty[3].ciara, 69);
    EXPECT_EQ(u->bolty[0].kruhy[0].cx, 69);
    EXPECT_EQ(u->bolty[0].ciary[0], (Usecka{68, 0, 70, 5}));
    EXPECT_EQ(u->bolty[0].oblukyg[0].cx, 74);
    EXPECT_EQ(u->bolty[0].id, std::nullopt);
    EXPECT_EQ(u->arcs[0], (Obluk{74, 2.5, 1, 0, 180}));
    EXPECT_EQ(u->znacky_dier_geo[0].x, 69);
    EXPECT_EQ(*u->elipsy, (std::vector<Elipsa>{{68, 1, 70, 2}}));
    EXPECT_EQ(u->texty_odkaz, v->texty_odkaz);
}

TEST(Unfolding, ObliqueEdgesRefineAndJoin) {
    // Solid edges of slope 0.5 end at (10, 2) and start at (11, 27): the gap
    // measures 500 mm along them.
    auto sikma = [](double y1) {
        return zlomy_rozbal_pohlad({zlomy_rozbal_ln(0, 0, 10, 0), zlomy_rozbal_ln(11, 0, 30, 0), zlomy_rozbal_ln(0, 30, 10, 30), zlomy_rozbal_ln(11, 30, 30, 30), zlomy_rozbal_ln(0, 0, 0, 30),
                       zlomy_rozbal_ln(30, 0, 30, 30), zlomy_rozbal_ln(6, 0, 10, 2), zlomy_rozbal_ln(11, y1, 17, y1 + 3)});
    };
    using Z = drawing::diery::ZoznamPosunov;
    Riesic r;
    struct Pripad {
        double y1;
        double posun;
        double posun_po;
    };
    for (const Pripad& p : std::vector<Pripad>{{27, 489.6, 490}, {27, 488.9, 488.9}}) {
        r.odpoved = {Z{0.0, p.posun}, 0.0, {}};
        const TPohladPtr w = _rozbal_zlomy(sikma(p.y1), 10, 0, std::nullopt, std::nullopt, r.f());
        ASSERT_NE(w, nullptr);
        // The right end lands where the refined shift puts it.
        EXPECT_DOUBLE_EQ(max_x(*w), (300 + p.posun_po) / 10) << p.posun;
    }
    // With the shift 490 both oblique pieces lie on one line: they are joined
    // and merged at the unfolded gap edges.
    r.odpoved = {Z{0.0, 490.0}, 0.0, {}};
    const TPohladPtr w = _rozbal_zlomy(sikma(27), 10, 0, std::nullopt, std::nullopt, r.f());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->segs.back(), zlomy_rozbal_ln(66, 30, 6, 0));
    // A parallel line with an end between the two free ends blocks the join.
    const TPohladPtr blok = sikma(27);
    blok->segs.push_back(zlomy_rozbal_ln(10.5, 20, 12.5, 21));
    const TPohladPtr wb = _rozbal_zlomy(blok, 10, 0, std::nullopt, Z{0.0, 490.0});
    ASSERT_NE(wb, nullptr);
    for (const Ciara& c : wb->segs) EXPECT_FALSE(c.x1 == 6 && c.x2 > 60) << c.x1 << " " << c.x2;
    // Slopes of 0.19 refine nothing.
    const TPohladPtr plocha = zlomy_rozbal_pohlad({zlomy_rozbal_ln(0, 0, 10, 0), zlomy_rozbal_ln(11, 0, 30, 0), zlomy_rozbal_ln(0, 30, 10, 30), zlomy_rozbal_ln(11, 30, 30, 30),
                                      zlomy_rozbal_ln(0, 0, 0, 30), zlomy_rozbal_ln(30, 0, 30, 30), zlomy_rozbal_ln(0, 8.1, 10, 10), zlomy_rozbal_ln(11, 19.5, 12, 19.69)});
    r.odpoved = {Z{0.0, 489.6}, 0.0, {}};
    EXPECT_DOUBLE_EQ(max_x(*_rozbal_zlomy(plocha, 10, 0, std::nullopt, std::nullopt, r.f())), 78.96);
}

TEST(TrueSize, ChainAcrossTheBreak) {
    // Drawn 0..547 at scale 1, broken between 150 and 151.
    auto retaz = [](std::vector<Kota> koty) {
        return zlomy_rozbal_pohlad({zlomy_rozbal_ln(0, 0, 150, 0), zlomy_rozbal_ln(151, 0, 547, 0), zlomy_rozbal_ln(0, 20, 150, 20), zlomy_rozbal_ln(151, 20, 547, 20),
                       zlomy_rozbal_ln(0, 0, 0, 20), zlomy_rozbal_ln(547, 0, 547, 20)},
                      std::move(koty));
    };
    const std::vector<Kota> koty{zlomy_rozbal_vod(37, 0, 37), zlomy_rozbal_vod(85, 37, 122), zlomy_rozbal_vod(272, 122, 194), zlomy_rozbal_vod(353, 194, 547)};
    EXPECT_NEAR(*_celkom_z_kot(*retaz(koty), 1), 747, 1e-9);
    auto s40 = koty;
    s40.push_back(zlomy_rozbal_vod(40, 0, 37));
    EXPECT_EQ(_celkom_z_kot(*retaz(s40), 1), std::nullopt);
    auto s38 = koty, s385 = koty;
    s38.push_back(zlomy_rozbal_vod(38, 0, 37));
    s385.push_back(zlomy_rozbal_vod(38.5, 0, 37));
    EXPECT_EQ(_celkom_z_kot(*retaz(s38), 1).has_value(), true);  // residual exactly 1.0
    EXPECT_EQ(_celkom_z_kot(*retaz(s385), 1), std::nullopt);
    // Two links over the break implying shifts 1.8 apart: the mean; 2.2: none.
    EXPECT_NEAR(*_celkom_z_kot(*retaz({zlomy_rozbal_vod(272, 122, 194), zlomy_rozbal_vod(273.8, 122, 194)}), 1), 547 + 200.9, 1e-9);
    EXPECT_EQ(_celkom_z_kot(*retaz({zlomy_rozbal_vod(272, 122, 194), zlomy_rozbal_vod(274.2, 122, 194)}), 1), std::nullopt);
    // No break; a middle segment no dimension reaches.
    EXPECT_EQ(_celkom_z_kot(*zlomy_rozbal_pohlad({zlomy_rozbal_ln(0, 0, 100, 0), zlomy_rozbal_ln(0, 9, 100, 9)}, {zlomy_rozbal_vod(100, 0, 100)}), 1), std::nullopt);
    const TPohladPtr tri = zlomy_rozbal_pohlad({zlomy_rozbal_ln(0, 0, 100, 0), zlomy_rozbal_ln(101, 0, 200, 0), zlomy_rozbal_ln(201, 0, 300, 0), zlomy_rozbal_ln(0, 20, 100, 20),
                                   zlomy_rozbal_ln(101, 20, 200, 20), zlomy_rozbal_ln(201, 20, 300, 20), zlomy_rozbal_ln(0, 0, 0, 20), zlomy_rozbal_ln(300, 0, 300, 20)},
                                  {zlomy_rozbal_vod(500, 50, 250)});
    EXPECT_EQ(_celkom_z_kot(*tri, 1), std::nullopt);

    // Unfolding along x: the chain size before the caller's candidates.
    const TPohladPtr v = retaz(koty);
    const auto [w, c] = _rozbal_smer(v, 1, {600.0});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(c, 747.0);
    EXPECT_NEAR(max_x(*w), 747, 1e-9);
    // No break: the view itself; no dimension across a break: no candidate.
    const TPohladPtr cely = zlomy_rozbal_pohlad({zlomy_rozbal_ln(0, 0, 100, 0), zlomy_rozbal_ln(0, 9, 100, 9)}, {zlomy_rozbal_vod(100, 0, 100)});
    EXPECT_EQ(_rozbal_smer(cely, 1, {600.0}).first, cely);
    EXPECT_EQ(_rozbal_smer(retaz({zlomy_rozbal_vod(37, 0, 37)}), 1, {747.0}).first, nullptr);
    // Candidates in order, absent, zero and negative ones skipped; a
    // whole-view dimension first.
    // (a foot beyond the view ties nothing but counts as spanning a break)
    const auto [wk, ck] = _rozbal_smer(retaz({zlomy_rozbal_vod(37, 0, 37), zlomy_rozbal_vod(600, 0, 560)}), 1,
                                       {std::nullopt, 0.0, -5.0, 747.25});
    EXPECT_NE(wk, nullptr);
    EXPECT_EQ(ck, 747.25);
    const auto [wc, cc] = _rozbal_smer(retaz({zlomy_rozbal_vod(747, 0, 547), zlomy_rozbal_vod(272, 122, 194)}), 1, {800.0});
    EXPECT_NE(wc, nullptr);
    EXPECT_EQ(cc, 747.0);
}

// ---------------------------------------------------------------------------
// A broken IPE view on a synthetic Tekla sheet

using tekla::testy::Harok;

// IPE 200 × 3000 at 1:10 drawn shortened (0..100 and 101..201) with a
// zig-zag break symbol, chain dimensions 100 + 1000 | 1700 + 200 across the
// break and no overall dimension.
TEST(BrokenBeamSheet, ScaleTrueLengthAndUnfolding) {
    Harok h;
    auto& p = h.objekt("Part", "1");
    for (double y : {0.0, 0.85, 19.15, 20.0}) {
        h.v.ciara(p, 0, y, 100, y);
        h.v.ciara(p, 101, y, 201, y);
    }
    h.v.ciara(p, 0, 0, 0, 20);
    h.v.ciara(p, 201, 0, 201, 20);
    h.v.ciara_typ(p, 0, 10, 201, 10, u"0"_s, u"DASHDOT3"_s);
    for (double x : {100.0, 101.0}) {
        const double d = x == 100.0 ? -0.5 : 0.5;
        h.v.ciara(p, x, -1, x, 21);
        h.v.ciara(p, x, 21, x + d, 22);
        h.v.ciara(p, x + d, 22, x + 2 * d, 21.5);
        h.v.ciara(p, x, -1, x + d, -2);
    }
    auto& b = h.objekt("Bolt", "1");
    h.v.kruh(b, 10, 10, 1.1);
    h.v.kruh(b, 181, 10, 1.1);
    h.kota_vod("1", 0, 10, -4, "100");
    h.kota_vod("1", 10, 60, -4, "500");
    h.kota_vod("1", 60, 181, -4, "2200");  // across the break: 1210 drawn, 990 left out
    h.kota_vod("1", 181, 201, -4, "200");
    h.kota_zvi("1", 0, 20, -5, "200");

    const Pohlady vs = h.precitaj("ipe_lomeny.dxf");
    ASSERT_EQ(vs.size(), 1u);
    const TPohladPtr v = vs[0];
    ASSERT_EQ(v->koty.size(), 5u);

    // Scale from the dimensions within one segment; none across the height.
    EXPECT_EQ(_mierka_pohladu(*v, 20.0, {200, 100}), 10.0);
    EXPECT_TRUE(_zlomy_y(*v).empty());
    const std::vector<Ciara> po_prvom = v->segs;
    // True length from the chain, then the unfolding: the view is modelled
    // again over the same lines and finds the same break.
    EXPECT_NEAR(*_celkom_z_kot(*v, 10), 3000, 1e-9);
    EXPECT_EQ(v->segs, po_prvom);
    const auto [w, celkom] = _rozbal_smer(v, 10, {});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(celkom, 3000.0);
    const Pohlad11 m(w, 10);
    EXPECT_TRUE(m.zlomy_k.empty());
    EXPECT_DOUBLE_EQ(m.X1 - m.X0, 300);
    EXPECT_DOUBLE_EQ(w->bolty[0].kruhy[0].cx, 10);
    EXPECT_DOUBLE_EQ(w->bolty[0].kruhy[0].cx + 0.0, 10);
    EXPECT_NEAR(w->bolty[0].kruhy.back().cx, 280, 1e-9);
    std::vector<double> paty;
    for (const Kota& k : w->koty)
        if (k.vodorovna) paty.push_back(k.b.x - k.a.x);
    ASSERT_EQ(paty.size(), 4u);
    EXPECT_NEAR(paty[2], 220, 1e-9);  // the dimension across the break now measures its value
    // The four long edges each become one line over the whole length.
    int cele = 0;
    for (const Ciara& c : w->segs)
        if (std::fabs(c.y1 - c.y2) < 1e-9 && std::fabs(std::fabs(c.x2 - c.x1) - 300) < 1e-9 && c.lt.isEmpty()) ++cele;
    EXPECT_EQ(cele, 4);
}

// The height unfolding of the break resolver run on these services: the
// view mirrored, unfolded with the resolver's breaks and shifts, and
// mirrored back comes out at its true height with whole side edges.
TEST(HeightUnfolding, ThroughTheRealServices) {
    TPohlad v;
    v.vid = QStringLiteral("3");
    v.segs = {zlomy_rozbal_ln(0, 0, 500, 0),     zlomy_rozbal_ln(0, 30, 500, 30),     zlomy_rozbal_ln(0, 0, 0, 14.5),
              zlomy_rozbal_ln(0, 15.5, 0, 30),   zlomy_rozbal_ln(500, 0, 500, 14.5), zlomy_rozbal_ln(500, 15.5, 500, 30),
              zlomy_rozbal_ln(0, 14.5, 500, 14.5, "DASHDOT3"), zlomy_rozbal_ln(0, 15.5, 500, 15.5, "DASHDOT3")};
    Kota k;
    k.a = {-5, 10};
    k.b = {-5, 20};
    k.hodnota = 200;
    v.koty = {k};
    v.mierka_pevna = 10.0;
    SluzbyRozbalenia sl;
    sl.mierka.mierka_pohladu = [](TPohlad& t, std::optional<double> m, std::pair<double, double> r) {
        return _mierka_pohladu(t, m, {r.first, r.second});
    };
    sl.mierka.zlomy_y = [](TPohlad& t) { return _zlomy_y(t); };
    sl.transponuj = [](const TPohlad& t) { return *_transponuj(t); };
    sl.rozbal_zlomy = [](const TPohlad& t, double s, double celkom, const std::vector<double>& zk,
                         const std::vector<double>& pos) -> std::optional<TPohlad> {
        const auto p = std::make_shared<TPohlad>(t);
        const TPohladPtr w =
            _rozbal_zlomy(p, s, celkom, zk, std::vector<std::optional<double>>(pos.begin(), pos.end()));
        if (!w || w == p) return std::nullopt;
        return *w;
    };
    ASSERT_EQ(_zlomy_y(v), (std::vector<Usek>{{14.5, 15.5}}));
    drawing::diery::Vysledok r("P1", 1, "X", 500);
    r.kod = "B";
    r.h = 400;
    std::vector<TPohlad> vs{v};
    const std::vector<TPohlad> out = _rozbal_vysku(r, vs, 10.0, sl);
    ASSERT_EQ(out.size(), 1u);
    std::vector<Ciara> segs = out[0].segs;
    for (Ciara& c : segs)
        if (c.y1 > c.y2 || (c.y1 == c.y2 && c.x1 > c.x2)) c = _otoc(c);
    std::sort(segs.begin(), segs.end(), [](const Ciara& a, const Ciara& b) {
        return std::tie(a.x1, a.y1, a.x2, a.y2) < std::tie(b.x1, b.y1, b.x2, b.y2);
    });
    // (the resolver's least-squares shifts leave the first segment within 1e-15 of 0)
    const std::vector<Ciara> ocakavane{zlomy_rozbal_ln(0, 0, 0, 40), zlomy_rozbal_ln(0, 0, 500, 0), zlomy_rozbal_ln(0, 40, 500, 40), zlomy_rozbal_ln(500, 0, 500, 40)};
    ASSERT_EQ(segs.size(), ocakavane.size());
    for (size_t i = 0; i < segs.size(); ++i) {
        EXPECT_NEAR(segs[i].x1, ocakavane[i].x1, 1e-9) << i;
        EXPECT_NEAR(segs[i].y1, ocakavane[i].y1, 1e-9) << i;
        EXPECT_NEAR(segs[i].x2, ocakavane[i].x2, 1e-9) << i;
        EXPECT_NEAR(segs[i].y2, ocakavane[i].y2, 1e-9) << i;
        EXPECT_TRUE(segs[i].lt.isEmpty()) << i;
    }
    EXPECT_NEAR(out[0].koty[0].b.y - out[0].koty[0].a.y, 20, 1e-9);  // across the break: now 200 mm at 1:10
}

}  // namespace zlomy_rozbal_test
