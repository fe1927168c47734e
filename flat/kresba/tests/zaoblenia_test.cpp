// Fillet reconciliation of profile views: fillet bands, the sharp-corner
// pass and its geometric operations, the flange-end faces and the joining
// of split oblique edges.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/text.hpp"
#include "dxf/entities/document.hpp"
#include "flat/kresba/geometria.hpp"
#include "flat/kresba/geometria_detail.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/kresba/zaoblenia.hpp"
#include "flat/kresba/zaoblenia_detail.hpp"
#include "testsupport/qt_print.hpp"

namespace zaoblenia_test {

using namespace flat;
using namespace flat::plochy;
using namespace flat::kresba;

namespace {

using namespace Qt::StringLiterals;

Bod na(double cx, double cy, double r, double uhol) {
    return {cx + r * std::cos(uhol * std::numbers::pi / 180), cy + r * std::sin(uhol * std::numbers::pi / 180)};
}
std::vector<Bod> oblukom(double cx, double cy, double r, double od, double po, int n) {
    std::vector<Bod> b;
    for (int i = 0; i < n; ++i) b.push_back(na(cx, cy, r, od + (po - od) * i / (n - 1)));
    return b;
}

// ---------------------------------------------------------------------------

TEST(ZonyZaoblenia, BandsByViewHeight) {
    struct Pripad {
        const char* code;
        double h, b, tw, tf, W;
        std::vector<Zona> ocak;
    } pripady[] = {
        {"I", 300, 150, 7, 10, 200, {}},
        {"I", 300, 150, 7, 10, 301.5, {{10, 1}, {290, -1}}},
        {"I", 300, 150, 7, 10, 298.5, {{10, 1}, {290, -1}}},
        {"M", 60, 60, 4, 4, 60.4, {{0, 1}, {60, -1}, {0, 1}, {60, -1}}},
        {"I", 300, 300, 11, 19, 300, {{19, 1}, {281, -1}, {144.5, -1}, {155.5, 1}}},
        {"L", 100, 100, 10, 10, 100, {{10, 1}, {90, -1}, {10, 1}, {90, -1}}},
        {"U", 200, 75, 8.5, 11.5, 75, {{8.5, 1}, {66.5, -1}}},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(_zony_zaoblenia(base::to_q(p.code), p.h, p.b, p.tw, p.tf, p.W), p.ocak) << p.code << " " << p.W;
}

// ---------------------------------------------------------------------------
// The sharp-corner pass's operations

TEST(RohyPrace, PointsLinesEndsAndCorners) {
    RohyPrace w;
    w.ciary = {{0, 0, 10, 0}};
    const Prvok::L& c = w.ciary[0];
    EXPECT_TRUE(w.na_useku({10.02, 0}, c));
    EXPECT_TRUE(w.na_useku({-0.02, 0.02}, c));
    EXPECT_FALSE(w.na_useku({10.03, 0}, c));
    EXPECT_FALSE(w.na_useku({5, 0.021}, c));
    EXPECT_TRUE(w.na_useku({0.01, 0.01}, {0, 0, 1e-7, 0}));  // a point: close to its first end
    EXPECT_FALSE(w.na_useku({0.02, 0.01}, {0, 0, 1e-7, 0}));

    // Bands: (19, +1) and (281, -1) with rr 10: 18.7 .. 35.3 and 264.7 .. 281.3.
    w.zony = {{19, 1}, {281, -1}};
    w.rr = 10;
    w.mierka = 1;
    w.Y0 = 0;
    auto v = [&](double lo, double hi) { return w.v_pase({{{0, lo}, {1, (lo + hi) / 2}, {2, hi}}}); };
    EXPECT_TRUE(v(18.7, 35.3));
    EXPECT_FALSE(v(18.69, 35.3));  // 0.31 below the face
    EXPECT_FALSE(v(18.7, 35.31));
    EXPECT_TRUE(v(264.7, 281.3));
    EXPECT_FALSE(v(264.69, 281));
    w.zony.clear();
    EXPECT_FALSE(v(20, 30));

    // Lines at a point: an end wins over lying on the line; each line once.
    w.ciary = {{0, 0, 0.01, 0}, {-5, 0, 5, 0}, {0, 0.021, 5, 0.021}, {0, 5, 0.015, 0}};
    EXPECT_EQ(w.pripojene({0, 0}), (std::vector<std::pair<int, RohyPrace::Dotyk>>{
                                       {0, RohyPrace::Dotyk::Koniec}, {1, RohyPrace::Dotyk::T}, {3, RohyPrace::Dotyk::Koniec}}));

    // Curve ends: a quarter from (10, 0) to (0, 10) about the origin.
    const RohyPrace::Krivka k{oblukom(0, 0, 10, 0, 90, 10)};
    w.ciary.clear();
    const RohyPrace::KoniecKrivky nic = w.koniec(k, -1);
    EXPECT_EQ(nic.P, (Bod{k.pts.back()}));
    EXPECT_NEAR(nic.d, std::atan2(k.pts[8].y - 10, k.pts[8].x - k.pts[9].x), 1e-12);
    EXPECT_FALSE(nic.t);
    EXPECT_TRUE(nic.ine.empty());
    // Candidates 5 and 3 degrees off the tangent (x = 10, from below): the 3.
    auto pod = [](double od) { return Prvok::L{10 + 20 * std::sin(od * std::numbers::pi / 180), -20 * std::cos(od * std::numbers::pi / 180), 10, 0}; };
    w.ciary = {pod(5), pod(3), pod(-3)};
    EXPECT_EQ(w.koniec(k, 0).t, 1);  // of two equal deviations the lower index
    // A line running into the curve's side, or ending at more than 20
    // degrees, goes to the others; a T line within 20 degrees is a tangent
    // whichever way it runs, one beyond 20 degrees is in neither list.
    w.ciary = {{10, 0, 10, 20}, {10, 0, 30, 0}, {10 - 5 * std::sin(0.1), -5, 10 + 5 * std::sin(0.1), 5}};
    RohyPrace::KoniecKrivky e = w.koniec(k, 0);
    EXPECT_EQ(e.t, 2);
    EXPECT_EQ(e.ine, (std::vector<int>{0, 1}));
    w.ciary = {{0, -10, 20, 10}};
    e = w.koniec(k, 0);
    EXPECT_FALSE(e.t);
    EXPECT_TRUE(e.ine.empty());

    // A curve whose first two points coincide: the tangent is the first
    // chord's direction (no division by a chord of no length).
    w.ciary = {{-5, 0, 0, 0}};
    const RohyPrace::KoniecKrivky z = w.koniec({{{0, 0}, {0, 0}, {1, 1e-3}, {2, 4e-3}}}, 0);
    EXPECT_EQ(z.d, 0.0);
    EXPECT_EQ(z.t, 0);

    // Corners.
    const Prvok::L x{0, 0, 10, 0};
    auto pod_uhlom = [](double u) { return Prvok::L{0, 5, 10 * std::cos(u * std::numbers::pi / 180), 5 + 10 * std::sin(u * std::numbers::pi / 180)}; };
    EXPECT_FALSE(w.priesecnik(x, pod_uhlom(2)));
    const std::optional<Bod> C = w.priesecnik(x, pod_uhlom(4));
    ASSERT_TRUE(C);
    EXPECT_NEAR(C->x, -5 / std::tan(4 * std::numbers::pi / 180), 1e-9);  // far outside both segments
    EXPECT_NEAR(C->y, 0, 1e-12);
    EXPECT_FALSE(w.priesecnik(x, {3, 3, 3, 3}));  // a line of no length
    EXPECT_FALSE(w.priesecnik({3, 3, 3, 3}, x));
    EXPECT_TRUE(w.pred_krivkou({0, 0}, {0, 0}, 0));
    EXPECT_TRUE(w.pred_krivkou({-0.02, 5}, {0, 0}, 0));
    EXPECT_FALSE(w.pred_krivkou({-0.021, 5}, {0, 0}, 0));

    // New lines.
    w.ciary = {{0, 0, 10, 0, Lt::Dashed}, {0, 5, 10, 5}};
    w.nove.clear();
    w.pridaj({1, 0}, {1.015, 0.01}, Lt::Continuous);
    EXPECT_TRUE(w.nove.empty());
    w.pridaj({1, 0}, {5, 0}, Lt::Dashed);      // dashed on dashed
    w.pridaj({1, 5}, {5, 5}, Lt::Dashed);      // dashed on solid
    EXPECT_TRUE(w.nove.empty());
    w.pridaj({1, 0}, {5, 0}, Lt::Continuous);  // solid on dashed
    w.pridaj({1, 0}, {5, 0}, Lt::Continuous);  // the same again
    w.pridaj({5, 5}, {20, 5}, Lt::Continuous);  // one end only on a line
    EXPECT_EQ(w.nove, (std::vector<Prvok::L>{{1, 0, 5, 0}, {5, 5, 20, 5}}));
}

// ---------------------------------------------------------------------------
// Sharp corners: an I 300 web view at scale 1 (bands 18.7 .. 62.5 and
// 237.2 .. 281.3 with rr 27), the view 300 high.

const Prvky RAM{Prvok::L{-100, 0, 100, 0}, Prvok::L{-100, 300, 100, 300}};
Prvky s_ramom(Prvky p) {
    p.insert(p.begin(), RAM.begin(), RAM.end());
    return p;
}
Prvky rohy(const Prvky& p, QStringList* info = nullptr, std::optional<double> rr = 27.0) {
    return _ostre_rohy(p, u"I"_s, 300, 300, 11, 19, rr, 1.0, info);
}
void expect_ciara(const Prvok& p, double x1, double y1, double x2, double y2) {
    ASSERT_TRUE(p.je<Prvok::L>());
    const Prvok::L& l = *p.ako<Prvok::L>();
    EXPECT_NEAR(l.x1, x1, 1e-9);
    EXPECT_NEAR(l.y1, y1, 1e-9);
    EXPECT_NEAR(l.x2, x2, 1e-9);
    EXPECT_NEAR(l.y2, y2, 1e-9);
}
const Prvok STVRT = Prvok::K(oblukom(0, 19, 10, 0, 90, 10));  // (10, 19) to (0, 29)
const Prvok::L DOTYK1{10, 5, 10, 19}, DOTYK2{-50, 29, 0, 29};

TEST(OstreRohy, CornersOfFilletCurves) {
    QStringList info;
    const Prvky r = rohy(s_ramom({STVRT, DOTYK1, DOTYK2}), &info);
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(Prvky(r.begin(), r.begin() + 4), s_ramom({DOTYK1, DOTYK2}));
    expect_ciara(r[4], 10, 19, 10, 29);
    expect_ciara(r[5], 10, 29, 0, 29);
    EXPECT_EQ(info, QStringList{QString::number(1) + INFO_OSTRE_ROHY});
    EXPECT_EQ(INFO_OSTRE_ROHY, u"× priesečník rezu so zaoblením koreňa / oblým rohom profilu → ostrý roh ako Tekla (profil bez zaoblení)"_s);
    // Without info: the same result.
    EXPECT_EQ(rohy(s_ramom({STVRT, DOTYK1, DOTYK2})), r);

    // No curve: the same list; no code, radius or scale: curves as arcs or lines.
    const Prvky bez = s_ramom({DOTYK1, Prvok::A{0, 0, 1, 0, 90}});
    EXPECT_EQ(rohy(bez, &info), bez);
    const Prvky inak = _ostre_rohy(s_ramom({STVRT}), u"RO"_s, 300, 300, 11, 19, 27.0, 1.0, &info);
    EXPECT_EQ(inak.back().druh(), 'A');
    EXPECT_EQ(rohy(s_ramom({STVRT}), &info, 0.0).back().druh(), 'A');
    EXPECT_EQ(_ostre_rohy(s_ramom({STVRT}), u"I"_s, 300, 300, 11, 19, 27.0, std::nullopt, &info).back().druh(), 'A');
    EXPECT_EQ(_ostre_rohy(s_ramom({STVRT}), u"I"_s, 250, 250, 11, 19, 27.0, 1.0, &info).back().druh(), 'A');  // no band
    EXPECT_EQ(info.size(), 1);

    // A curve in a band without tangents stays and is split into its chords,
    // after the lines; one outside the bands goes to the arcs first.
    const Prvok vonku = Prvok::K(oblukom(0, 150, 10, 0, 90, 10));
    const Prvky r2 = rohy(s_ramom({Prvok::C{50, 100, 3}, STVRT, vonku, DOTYK1}));
    ASSERT_EQ(r2.size(), 2u + 3 + 9);
    EXPECT_EQ(r2[0].druh(), 'C');
    EXPECT_EQ(r2[1].druh(), 'A');
    EXPECT_EQ(r2[4], Prvok(DOTYK1));
    EXPECT_EQ(r2[5], Prvok(Prvok::L{10, 19, STVRT.ako<Prvok::K>()->body()[1].x, STVRT.ako<Prvok::K>()->body()[1].y}));
}

TEST(OstreRohy, FarCornersAndOneSidedTangents) {
    // A curve turning 130 degrees with tangents tilted 15 degrees towards
    // each other: their crossing lies beyond 3 chords.
    const std::vector<Bod> b = oblukom(0, 40, 10, 205, 335, 14);
    auto smerom = [](const Bod& p, double u, double d) { return Bod{p.x + d * std::cos(u * std::numbers::pi / 180), p.y + d * std::sin(u * std::numbers::pi / 180)}; };
    const Bod q1 = smerom(b.front(), 280 + 180, 20), q2 = smerom(b.back(), 80, 20);
    const Prvky daleko = rohy(s_ramom(
        {Prvok::K(b), Prvok::L{q1.x, q1.y, b.front().x, b.front().y}, Prvok::L{b.back().x, b.back().y, q2.x, q2.y}}));
    EXPECT_EQ(daleko.size(), 4u + 13);  // nothing replaced: the curve's chords
    // One tangent and a line at the free end: that line's end moves to the corner.
    const double t30 = std::tan(30 * std::numbers::pi / 180), t40 = std::tan(40 * std::numbers::pi / 180);
    const Prvok::L sikma{0, 29, 20, 29 + 20 * t30};
    QStringList info;
    const Prvky r = rohy(s_ramom({STVRT, DOTYK1, sikma}), &info);
    ASSERT_EQ(r.size(), 5u);
    const Prvok::L& posunuta = *r[3].ako<Prvok::L>();
    EXPECT_NEAR(posunuta.x1, 10, 1e-9);
    EXPECT_NEAR(posunuta.y1, 29 + 10 * t30, 1e-9);
    EXPECT_EQ(posunuta.x2, 20);
    EXPECT_NEAR(r[4].ako<Prvok::L>()->y2, 29 + 10 * t30, 1e-9);
    EXPECT_EQ(info.size(), 1);
    // Two such lines: no single corner, the curve stays.
    const Prvky dve = rohy(s_ramom({STVRT, DOTYK1, sikma, Prvok::L{0, 29, 20, 29 + 20 * t40}}));
    EXPECT_EQ(dve.size(), 5u + 9);
}

TEST(OstreRohy, JoiningCurvePieces) {
    // The quarter split at 40 degrees; the second piece starts with a short
    // chord turned by the kink.
    const std::vector<Bod> b = oblukom(0, 19, 10, 0, 90, 10);
    const std::vector<Bod> prva(b.begin(), b.begin() + 5);
    const double smer = std::atan2(b[4].y - b[3].y, b[4].x - b[3].x) * 180 / std::numbers::pi;
    auto druha = [&](double zlom) {
        std::vector<Bod> d{b[4], na(b[4].x, b[4].y, 0.5, smer + zlom)};
        d.insert(d.end(), b.begin() + 5, b.end());
        return d;
    };
    // Joined pieces have the two tangents: the first pass draws the corner's
    // line (10, 29) - (0, 29). (Pieces that stay apart may still get the
    // corner's other line through a neighbour's tangent.)
    auto s_rohom = [&](const Prvky& navyse, std::vector<Bod> d, bool obrat = false) {
        if (obrat) std::reverse(d.begin(), d.end());
        Prvky p{Prvok::K(prva), Prvok::K(d), DOTYK1, DOTYK2};
        p.insert(p.end(), navyse.begin(), navyse.end());
        const Prvky r = rohy(s_ramom(p));
        return std::any_of(r.begin(), r.end(), [](const Prvok& x) {
            const Prvok::L* l = x.ako<Prvok::L>();
            return l && std::hypot(l->x1 - 10, l->y1 - 29) < 1e-9 && std::hypot(l->x2, l->y2 - 29) < 1e-9;
        });
    };
    EXPECT_TRUE(s_rohom({}, druha(29.99)));
    EXPECT_FALSE(s_rohom({}, druha(31)));
    EXPECT_TRUE(s_rohom({}, druha(10), true));  // the second piece stored the other way
    EXPECT_FALSE(s_rohom({Prvok::L{b[4].x, b[4].y, b[4].x, 60}}, druha(10)));  // a line ends at the joint
    EXPECT_FALSE(s_rohom({Prvok::K({b[4], {b[4].x + 5, b[4].y + 20}, {b[4].x + 5, b[4].y + 40}})}, druha(10)));  // three ends
}

// The passes in the single-part reader's order over the edges of a drawing:
// the fillet curve drawn as a polyline of chords reaches the corner pass as
// one smooth curve, and an oblique edge drawn in two pieces is joined.
TEST(OstreRohy, FromTheDrawingThroughThePasses) {
    auto doc = dxf::entities::Document::new_document();
    auto& m = doc->modelspace();
    const std::vector<Prvok::L> ciary{*RAM[0].ako<Prvok::L>(), *RAM[1].ako<Prvok::L>(), DOTYK1, DOTYK2, {20, 100, 40, 120},
                                      {40, 120, 60, 140}};
    for (const Prvok::L& l : ciary) m.add_line({l.x1, l.y1, 0}, {l.x2, l.y2, 0});
    std::vector<dxf::entities::LwVertex> v;
    for (const Bod& b : STVRT.ako<Prvok::K>()->body()) v.push_back({b.x, b.y, 0, 0, 0});
    m.add_lwpolyline(v);
    const Prvky g = _geometria(*doc, SluzbyGeometrie::volne());
    ASSERT_EQ(std::count_if(g.begin(), g.end(), [](const Prvok& p) { return p.je<Prvok::K>(); }), 1);
    QStringList info;
    const Prvky r1 = rohy(g, &info);
    const Prvky r2 = _konce_zaoblenia(r1, u"I"_s, 300, 19, 27.0, 1.0, &info);
    EXPECT_EQ(r2, r1);  // no flange ends inside this view
    const Prvky r3 = _zluc_sikme(r2, 1.0);
    ASSERT_EQ(r3.size(), 2u + 2 + 2 + 1);
    expect_ciara(r3[4], 10, 19, 10, 29);
    expect_ciara(r3[5], 10, 29, 0, 29);
    EXPECT_EQ(r3[6], Prvok(Prvok::L{20, 100, 60, 140}));
    EXPECT_EQ(info, QStringList{QString::number(1) + INFO_OSTRE_ROHY});
}

// ---------------------------------------------------------------------------
// Flange-end faces: an HEA 200 web view (h 190, tf 10, rr 18) at scale 1;
// the bottom flange from x 100 to the right end 500.

Prvky hea(const Prvky& navyse, double dno_vyrezu = 10, bool s_tvarom = true) {
    Prvky p{Prvok::L{100, 0, 500, 0},
            Prvok::L{100, 10, 500, 10},
            Prvok::L{100, 28, 500, 28},
            Prvok::L{0, 190, 500, 190},
            Prvok::L{0, 180, 500, 180},
            Prvok::L{0, 162, 500, 162},
            Prvok::L{0, dno_vyrezu, 100, dno_vyrezu},
            Prvok::L{0, dno_vyrezu, 0, 190},
            Prvok::L{500, 0, 500, 190}};
    if (s_tvarom) p.push_back(Prvok::L{100, 0, 100, 28});
    p.insert(p.end(), navyse.begin(), navyse.end());
    return p;
}
Prvky zaoblenia_konce(const Prvky& p, QStringList* info) { return _konce_zaoblenia(p, u"I"_s, 190, 10, 18.0, 1.0, info); }

TEST(KonceZaoblenia, FaceShortenedTangentDropped) {
    QStringList info;
    const Prvky r = zaoblenia_konce(hea({Prvok::L{300, 100, 300.04, 100}}), &info);
    Prvky ocak = hea({}, 10, false);
    ocak.erase(ocak.begin() + 2);  // the tangent line
    ocak.push_back(Prvok::L{100, 0, 100, 10});
    EXPECT_EQ(r, ocak);  // the 0.04 line went as well
    EXPECT_EQ(info, QStringList{QString::number(1) + INFO_KONCE_ZAOBLENIA});
    EXPECT_EQ(INFO_KONCE_ZAOBLENIA,
              u"× čelo zaoblenia koreňa na konci pásnice skrátené, čiara dotyku zaoblenia vypustená (model s polomermi → ako Tekla)"_s);
    // A cut-out bottom entering at 20: the face ends there.
    info.clear();
    const Prvky r20 = zaoblenia_konce(hea({}, 20), &info);
    EXPECT_EQ(r20.back(), Prvok(Prvok::L{100, 0, 100, 20}));
    // An edge at the tangent's height: the face stays, the tangent goes, count 0.
    info.clear();
    const Prvky r28 = zaoblenia_konce(hea({}, 28), &info);
    EXPECT_EQ(r28.size(), hea({}, 28).size() - 1);
    EXPECT_EQ(r28.back(), Prvok(Prvok::L{100, 0, 100, 28}));
    EXPECT_EQ(info, QStringList{u"0"_s + INFO_KONCE_ZAOBLENIA});
    // A face in three pieces: the top one goes, the middle one is cut, the bottom one stays.
    Prvky tri = hea({}, 10, false);
    for (const auto& [a, b] : {std::pair{0.0, 5.0}, std::pair{5.0, 15.0}, std::pair{15.0, 28.0}})
        tri.push_back(Prvok::L{100, a, 100, b});
    const Prvky rt = zaoblenia_konce(tri, nullptr);
    EXPECT_EQ(Prvky(rt.end() - 2, rt.end()), (Prvky{Prvok::L{100, 0, 100, 5}, Prvok::L{100, 5, 100, 10}}));
    // Faces at both ends: count 2.
    info.clear();
    Prvky obe = hea({}, 10);
    obe[0] = Prvok::L{100, 0, 400, 0};
    obe[1] = Prvok::L{100, 10, 400, 10};
    obe[2] = Prvok::L{100, 28, 400, 28};
    obe.push_back(Prvok::L{400, 0, 400, 28});
    obe.push_back(Prvok::L{400, 10, 500, 10});
    zaoblenia_konce(obe, &info);
    EXPECT_EQ(info, QStringList{u"2"_s + INFO_KONCE_ZAOBLENIA});
}

TEST(KonceZaoblenia, WhatStaysUnchanged) {
    QStringList info;
    Prvky chyba = hea({Prvok::L{300, 100, 300.04, 100}});
    chyba[1] = Prvok::L{150, 10, 500, 10};  // the flange's inner face does not cover the tangent
    Prvky cela = hea({});
    cela[2] = Prvok::L{0, 28, 500, 28};  // a tangent over the whole length
    Prvky skryta = hea({});
    skryta[2] = Prvok::L{100, 28, 500, 28, Lt::Dashed};
    for (const Prvky& p : {chyba, cela, skryta}) EXPECT_EQ(zaoblenia_konce(p, &info), p);
    const Prvky h = hea({});
    EXPECT_EQ(_konce_zaoblenia(h, u"L"_s, 190, 10, 18.0, 1.0, &info), h);
    EXPECT_EQ(_konce_zaoblenia(h, u"I"_s, 190, 10, 0.0, 1.0, &info), h);
    EXPECT_EQ(_konce_zaoblenia(h, u"I"_s, 190, 10, 18.0, std::nullopt, &info), h);
    EXPECT_EQ(_konce_zaoblenia(h, u"I"_s, 200, 10, 18.0, 1.0, &info), h);  // the view is not 200 high
    EXPECT_NE(_konce_zaoblenia(h, u"I"_s, 191.5, 10, 18.0, 1.0, &info), h);  // 1.5 apart still is a web view
    EXPECT_EQ(_konce_zaoblenia({Prvok::C{0, 0, 1}}, u"I"_s, 190, 10, 18.0, 1.0, &info), (Prvky{Prvok::C{0, 0, 1}}));
    EXPECT_EQ(info.size(), 1);
}

// ---------------------------------------------------------------------------
// Split oblique edges

TEST(ZlucSikme, JoinedPiecesAndCopies) {
    const Prvok::L a{0, 0, 4, 4}, b{4, 4, 7, 7}, c{7, 7, 10, 10};
    auto L = [](double x1, double y1, double x2, double y2) { return Prvok(Prvok::L{x1, y1, x2, y2}); };
    struct Pripad {
        const char* nazov;
        Prvky p;
        std::optional<double> mierka;
        Prvky ocak;
    } pripady[] = {
        {"no scale", {a, b, c}, std::nullopt, {a, b, c}},
        {"scale 0", {a, b, c}, 0.0, {a, b, c}},
        {"one oblique line", {a, Prvok::L{4, 4, 10, 4}}, 1.0, {a, Prvok::L{4, 4, 10, 4}}},
        {"three pieces", {a, b, c}, 1.0, {L(0, 0, 10, 10)}},
        {"three pieces in another order", {c, a, b}, 1.0, {L(0, 0, 10, 10)}},
        {"the first drawn the other way", {Prvok::L{7, 7, 4, 4}, a, c}, 1.0, {L(10, 10, 0, 0)}},
        {"drawn towards each other", {a, Prvok::L{10, 10, 4, 4}}, 1.0, {L(0, 0, 10, 10)}},
        {"a solid line at the first break",
         {a, b, c, Prvok::L{-5, 4, 4, 4}},
         1.0,
         {a, L(-5, 4, 4, 4), L(4, 4, 10, 10)}},
        {"a dashed line there",
         {a, b, c, Prvok::L{-5, 4, 4, 4, Lt::Dashed}},
         1.0,
         {L(-5, 4, 4, 4).s_lt(Lt::Dashed), L(0, 0, 10, 10)}},
        {"an arc there", {a, b, c, Prvok::A{2, 4, 2, 0, 90}}, 1.0, {Prvok::A{2, 4, 2, 0, 90}, L(0, 0, 10, 10)}},
        {"an angle", {a, Prvok::L{4, 4, 8, 5}}, 1.0, {a, Prvok::L{4, 4, 8, 5}}},
        {"0.007 off at scale 1", {Prvok::L{0, 0, 5, 5.01}, Prvok::L{5, 5.01, 10, 10}}, 1.0, {L(0, 0, 10, 10)}},
        {"0.007 off at scale 5",
         {Prvok::L{0, 0, 5, 5.01}, Prvok::L{5, 5.01, 10, 10}},
         5.0,
         {L(0, 0, 5, 5.01), L(5, 5.01, 10, 10)}},
        {"ends 0.01 apart", {a, Prvok::L{4.01, 4, 10, 10}}, 1.0, {L(0, 0, 10, 10)}},
        {"neighbouring cells", {Prvok::L{0, 0, 3.999, 3.999}, Prvok::L{4.001, 4.001, 8, 8}}, 1.0, {L(0, 0, 8, 8)}},
        {"negative cells", {Prvok::L{-4, -4, 0, 0}, Prvok::L{0, 0, 4, 4}}, 1.0, {L(-4, -4, 4, 4)}},
        {"folding back", {Prvok::L{0, 0, 6, 6}, Prvok::L{6, 6, 3, 3}}, 1.0, {L(0, 0, 6, 6), L(6, 6, 3, 3)}},
        {"a copy", {a, Prvok::L{4, 4, 0, 0}}, 1.0, {a}},
        {"a copy that would block", {a, Prvok::L{4, 4, 0, 0}, b}, 1.0, {L(0, 0, 7, 7)}},
        {"a chain off its own line",
         {Prvok::L{0, 0, 10, 10.06}, Prvok::L{10, 10.06, 20, 20.08}, Prvok::L{20, 20.08, 30, 30.06},
          Prvok::L{30, 30.06, 40, 40}},
         1.0,
         {L(0, 0, 10, 10.06), L(10, 10.06, 20, 20.08), L(20, 20.08, 30, 30.06), L(30, 30.06, 40, 40)}},
        {"not oblique",
         {Prvok::L{0, 0, 10, 0.015}, Prvok::L{10, 0.015, 20, 0.03}},
         1.0,
         {L(0, 0, 10, 0.015), L(10, 0.015, 20, 0.03)}},
        {"two split edges",
         {Prvok::L{0, 0, 4, 4}, Prvok::L{0, 10, 4, 6}, Prvok::L{4, 4, 8, 8}, Prvok::L{4, 6, 8, 2}},
         1.0,
         {L(0, 0, 8, 8), L(0, 10, 8, 2)}},
        {"a circle keeps its place", {a, Prvok::C{50, 50, 5}, b}, 1.0, {Prvok::C{50, 50, 5}, L(0, 0, 7, 7)}},
    };
    for (const Pripad& p : pripady) EXPECT_EQ(_zluc_sikme(p.p, p.mierka), p.ocak) << p.nazov;
    // An extent exactly tol is not oblique.
    EXPECT_EQ(_zluc_sikme({Prvok::L{0, 0, 10, 0.02}, Prvok::L{10, 0.02, 20, 0.04}}, 1.0).size(), 2u);
}

}  // namespace

}  // namespace zaoblenia_test
