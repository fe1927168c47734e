// Bent plates: holes of legs seen edge-on, the leg of a hole group, the
// signature of a reading, sections drawn away from their leg view and face
// views drawn already unfolded.

#include <gtest/gtest.h>

#include <stdexcept>

#include "tekla/plech_varianty/plech_varianty.hpp"
#include "tekla/plech_varianty/plech_varianty_detail.hpp"

namespace plech_varianty_pasnice_test {

using namespace tekla;
using namespace tekla::plech_varianty;
using namespace tekla::plech_konce;

using drawing::diery::OhybPlechu;

namespace {

Ciara ln(double x1, double y1, double x2, double y2, const char* lt = "") {
    return {x1, y1, x2, y2, QString::fromLatin1(lt)};
}
Usecka zv(double x, double y1, double y2) { return {x, y1, x, y2}; }

// A hole across a band lo..hi running along x: an axis reaching 2 beyond
// both edges and two edges w either side of it.
void diera(std::vector<Usecka>& c, double x, double w, double lo, double hi) {
    c.push_back(zv(x, lo - 2, hi + 2));
    c.push_back(zv(x - w, lo, hi));
    c.push_back(zv(x + w, lo, hi));
}

Bolt skupina(std::optional<int> id, std::vector<Usecka> ciary = {}) {
    Bolt b;
    b.id = id;
    b.ciary = std::move(ciary);
    return b;
}

// ---------------------------------------------------------------------------
// Holes in a band

TEST(DieryVPase, Table) {
    using D = std::vector<DieraVPase>;
    const double lo = 0, hi = 0.6;
    struct Pripad {
        const char* nazov;
        std::vector<Usecka> ciary;
        std::optional<D> ocak;
    };
    const std::vector<Pripad> pripady = {
        {"no lines", {}, std::nullopt},
        {"axis and two edges", {zv(10, -2, 2.6), zv(9, 0, 0.6), zv(11, 0, 0.6)}, D{{10, 1}}},
        {"axis 0.03 beyond is no axis", {zv(10, -0.03, 0.63), zv(9, 0, 0.6), zv(11, 0, 0.6)}, std::nullopt},
        {"axis 0.031 beyond", {zv(10, -0.031, 0.631), zv(9, 0, 0.6), zv(11, 0, 0.6)}, D{{10, 1}}},
        {"edge missing by 0.03", {zv(10, -2, 2.6), zv(9, 0.03, 0.6), zv(11, 0, 0.6)}, D{{10, 1}}},
        {"edge missing by 0.031", {zv(10, -2, 2.6), zv(9, 0.031, 0.6), zv(11, 0, 0.6)}, std::nullopt},
        {"slanted line", {zv(10, -2, 2.6), zv(9, 0, 0.6), {11, 0, 11.02, 0.6}}, std::nullopt},
        {"triples without axes",
         {zv(9, 0, 0.6), zv(10, 0, 0.6), zv(11, 0, 0.6), zv(19, 0, 0.6), zv(20, 0, 0.6), zv(21, 0, 0.6)},
         D{{10, 1}, {20, 1}}},
        {"triples out of order",
         {zv(9, 0, 0.6), zv(19, 0, 0.6), zv(10, 0, 0.6), zv(20, 0, 0.6), zv(11, 0, 0.6), zv(21, 0, 0.6)},
         std::nullopt},
        {"four edges, no axis", {zv(9, 0, 0.6), zv(10, 0, 0.6), zv(11, 0, 0.6), zv(12, 0, 0.6)}, std::nullopt},
        {"a hole drawn twice",
         {zv(10, -2, 2.6), zv(10, -2, 2.6), zv(9, 0, 0.6), zv(9, 0, 0.6), zv(11, 0, 0.6), zv(11, 0, 0.6)},
         D{{10, 1}, {10, 1}}},
        {"narrowest pair leaves edges over",
         {zv(10, -2, 2.6), zv(8, 0, 0.6), zv(9, 0, 0.6), zv(11, 0, 0.6), zv(12, 0, 0.6)},
         std::nullopt},
        {"edges not symmetric", {zv(10, -2, 2.6), zv(9, 0, 0.6), zv(11.1, 0, 0.6)}, std::nullopt},
    };
    for (const auto& p : pripady) EXPECT_EQ(_diery_v_pase(p.ciary, lo, hi), p.ocak) << p.nazov;
}

// ---------------------------------------------------------------------------
// Leg of a hole group

// The twin of the worked case: axis across the leg at height 20, edges 0.6
// apart (the thickness) at 19 and 21.
std::vector<Usecka> dvojca_20() { return {{45, 20, 55, 20}, {49.7, 19, 50.3, 19}, {49.7, 21, 50.3, 21}}; }

TEST(RamenoSkupiny, PairsByIdRankAndReadsTheTwinsHoles) {
    const std::vector<CeleRameno> cele = {{0, 100, 0, 100, 0, 100, 50}};
    TPohlad F, S;
    F.bolty = {skupina(7), skupina(3)};
    S.bolty = {skupina(40, {{0, 300, 10, 300}}), skupina(12, dvojca_20())};
    const auto r = _rameno_skupiny(F, S, 1, cele, 0.6);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->rm, 0u);
    EXPECT_EQ(r->diery, (std::vector<DieraVPase>{{20, 1}}));
    EXPECT_FALSE(_rameno_skupiny(F, S, 0, cele, 0.6)) << "id 7 goes with 40, which touches no leg";
    EXPECT_FALSE(_rameno_skupiny(F, S, 2, cele, 0.6)) << "not a group of F";
}

TEST(RamenoSkupiny, RefusesWhatCannotBeAssigned) {
    const std::vector<CeleRameno> jedno = {{0, 100, 0, 100, 0, 100, 50}};
    const std::vector<CeleRameno> dve = {{0, 100, 0, 100, 0, 100, 50}, {10, 90, 10, 90, 0, 80, 52}};
    struct Pripad {
        const char* nazov;
        std::vector<Bolt> f, s;
        std::vector<CeleRameno> cele;
        bool najdene;
    };
    Bolt s_kruhom = skupina(1, dvojca_20());
    s_kruhom.kruhy.push_back({50, 20, 1, {}});
    const std::vector<Pripad> pripady = {
        {"three groups against two", {skupina(1), skupina(2), skupina(3)}, {skupina(1, dvojca_20()), skupina(2)},
         jedno, false},
        {"a group without id", {skupina(1)}, {skupina(std::nullopt, dvojca_20())}, jedno, false},
        {"a twin crossing two legs", {skupina(1)}, {skupina(1, {{45, 20, 55, 20}})}, dve, false},
        {"a twin with a circle", {skupina(1)}, {s_kruhom}, jedno, false},
        {"horizontal line at hi + 0.04", {skupina(1)}, {skupina(1, {{45, 100.04, 55, 100.04}})}, jedno, true},
        {"horizontal line at hi + 0.06", {skupina(1)}, {skupina(1, {{45, 100.06, 55, 100.06}})}, jedno, false},
    };
    for (const auto& p : pripady) {
        TPohlad F, S;
        F.bolty = p.f;
        S.bolty = p.s;
        EXPECT_EQ(_rameno_skupiny(F, S, 0, p.cele, 0.6).has_value(), p.najdene) << p.nazov;
    }
}

TEST(RamenoSkupiny, LegFoundWithoutHoles) {
    TPohlad F, S;
    F.bolty = {skupina(1)};
    S.bolty = {skupina(1, {{49.7, 19, 50.3, 19}})};
    const auto r = _rameno_skupiny(F, S, 0, {{0, 100, 0, 100, 0, 100, 50}}, 0.6);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->rm, 0u);
    EXPECT_FALSE(r->diery);
}

// ---------------------------------------------------------------------------
// Holes of legs seen edge-on

// A band 10..10.6 of a leg running from x 0 to 1000 in the section, its
// developed coordinates 0..1000; scale 1.
const double LO = 10, HI = 10.6;
const std::vector<PasRamena> PASY = {{LO, HI, {{0, 10.3}, {1000, 10.3}, 0, 1000}}};

// The lines of holes at positions `x` with half-sizes `w` in the band.
std::vector<Usecka> diery(const std::vector<std::pair<double, double>>& xw) {
    std::vector<Usecka> c;
    for (const auto& [x, w] : xw) diera(c, x, w, LO, HI);
    return c;
}

struct ZHrany {
    TPohlad F, S;
};
ZHrany z_hrany(const std::vector<std::pair<double, double>>& f, const std::vector<std::pair<double, double>>& s) {
    ZHrany z;
    z.F.bolty = {skupina(1, diery(f))};
    z.S.bolty = {skupina(1, diery(s))};
    return z;
}

TEST(DieryZHrany, ArrangementRules) {
    using H = std::vector<DieraZHrany>;
    struct Pripad {
        const char* nazov;
        std::vector<std::pair<double, double>> f, s;
        H ocak;
    };
    const std::vector<Pripad> pripady = {
        {"a single hole", {{30, 1}}, {{400, 0.5}}, {{30, 400, 2, 1}}},
        {"a slot 28 along, 14 across", {{30, 14}}, {{400, 7}}, {{30, 400, 28, 14}}},
        {"one position across (a)", {{30, 1}, {80, 1.5}}, {{400, 0.5}, {400.2, 2}}, {{30, 400, 2, 1}, {80, 400, 3, 1}}},
        {"one position along (b)", {{30, 1}, {30.04, 2}}, {{400, 0.5}, {600, 1}},
         {{30, 400, 2, 1}, {30, 600, 2, 2}}},
        {"a 2 × 2 grid (c)", {{30, 1}, {30, 1}, {80, 1}, {80, 1}}, {{400, 1}, {600, 1}, {400, 1}, {600, 1}},
         {{30, 400, 2, 2}, {30, 600, 2, 2}, {80, 400, 2, 2}, {80, 600, 2, 2}}},
        {"all distinct (d)", {{30, 1}, {80, 1}}, {{600, 1}, {400, 1}}, {{30, 600, 2, 2}, {80, 400, 2, 2}}},
        {"fraction -0.001", {{30, 1}}, {{-1, 0.5}}, {{30, -1, 2, 1}}},
        {"fraction 1.001", {{30, 1}}, {{1001, 0.5}}, {{30, 1001, 2, 1}}},
    };
    for (const auto& p : pripady) {
        const ZHrany z = z_hrany(p.f, p.s);
        const auto v = _diery_z_hrany(z.F, z.S, {0}, PASY, 1.0);
        EXPECT_FALSE(v.chyba) << p.nazov << ": " << v.chyba.value_or(QString()).toStdString();
        ASSERT_EQ(v.out.size(), p.ocak.size()) << p.nazov;
        for (std::size_t i = 0; i < v.out.size(); ++i) {
            EXPECT_DOUBLE_EQ(v.out[i].x, p.ocak[i].x) << p.nazov << " " << i;
            EXPECT_NEAR(v.out[i].c, p.ocak[i].c, 1e-9) << p.nazov << " " << i;
            EXPECT_DOUBLE_EQ(v.out[i].a, p.ocak[i].a) << p.nazov << " " << i;
            EXPECT_DOUBLE_EQ(v.out[i].s, p.ocak[i].s) << p.nazov << " " << i;
        }
        EXPECT_EQ(v.pouz, (std::vector<std::size_t>{0})) << p.nazov;
    }
}

TEST(DieryZHrany, ErrorTexts) {
    struct Pripad {
        const char* nazov;
        std::vector<Bolt> f, s;
        std::vector<PasRamena> pasy;
        const char* chyba;
    };
    Bolt s_kruhom = skupina(1, diery({{30, 1}}));
    s_kruhom.kruhy.push_back({30, 10.3, 1, {}});
    const char* PAR = "skupiny dier v pohľade a v reze sa nedajú spárovať";
    const std::vector<Pripad> pripady = {
        {"group counts differ", {skupina(1)}, {skupina(1), skupina(2)}, PASY, PAR},
        {"a group without id", {skupina(1)}, {skupina(std::nullopt)}, PASY, PAR},
        {"a circle", {s_kruhom}, {skupina(1, diery({{400, 0.5}}))}, PASY,
         "diera v ramene videnom z hrany nakreslená kružnicou"},
        {"no band", {skupina(1, diery({{30, 1}}))}, {skupina(1, diery({{400, 0.5}}))}, {},
         "diera mimo pásu ramena videného z hrany"},
        {"the section shows another count", {skupina(1, diery({{30, 1}}))},
         {skupina(1, diery({{400, 0.5}, {500, 0.5}}))}, PASY, "diera v ramene videnom z hrany — rez ju neukazuje rovnako"},
        {"beyond the straight part", {skupina(1, diery({{30, 1}}))}, {skupina(1, diery({{-1.1, 0.5}}))}, PASY,
         "diera v ramene videnom z hrany mimo rovnej časti ramena"},
        {"three holes in an L", {skupina(1, diery({{30, 1}, {30, 1}, {80, 1}}))},
         {skupina(1, diery({{400, 1}, {600, 1}, {600, 1}}))}, PASY,
         "rozmiestnenie dier v ramene videnom z hrany nejednoznačné"},
    };
    for (const auto& p : pripady) {
        TPohlad F, S;
        F.bolty = p.f;
        S.bolty = p.s;
        const auto v = _diery_z_hrany(F, S, {0}, p.pasy, 1.0);
        EXPECT_EQ(v.chyba, QString::fromUtf8(p.chyba)) << p.nazov;
        EXPECT_TRUE(v.out.empty() && v.pouz.empty()) << p.nazov;
    }
}

TEST(DieryZHrany, PairingAndGroupsOutsideTheList) {
    TPohlad F, S;
    // Ids 7 and 3 against 12 and 10: 3 goes with 10, 7 with 12.
    F.bolty = {skupina(7, diery({{30, 1}})), skupina(3, diery({{80, 1}}))};
    S.bolty = {skupina(12, diery({{400, 0.5}})), skupina(10, diery({{600, 0.5}}))};
    auto v = _diery_z_hrany(F, S, {0, 1}, PASY, 1.0);
    ASSERT_FALSE(v.chyba);
    EXPECT_EQ(v.out, (std::vector<DieraZHrany>{{30, 400, 2, 1}, {80, 600, 2, 1}}));
    EXPECT_EQ(v.pouz, (std::vector<std::size_t>{0, 1}));

    v = _diery_z_hrany(F, S, {}, PASY, 1.0);
    EXPECT_FALSE(v.chyba);
    EXPECT_TRUE(v.out.empty() && v.pouz.empty());

    // An error in the second group drops the first group's holes.
    S.bolty[1] = skupina(10, diery({{600, 0.5}, {700, 0.5}}));
    v = _diery_z_hrany(F, S, {0, 1}, PASY, 1.0);
    EXPECT_TRUE(v.chyba);
    EXPECT_TRUE(v.out.empty() && v.pouz.empty());
}

TEST(DieryZHrany, PositionClassesMeasureFromTheFirstMember) {
    const auto g = _roz({{0, 1}, {0.04, 2}, {0.08, 3}}, 0.05);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].pocet, 2);
    EXPECT_EQ(g[0].rep, (std::pair<double, double>{0, 1}));
    EXPECT_EQ(g[1].pocet, 1);
}

// ---------------------------------------------------------------------------
// Signature of a reading

Vysledok zaznam(double h = 65.07) {
    Vysledok r(QStringLiteral("P1"), 1, QStringLiteral("PL3"), 400.0);
    r.h = h;
    r.b = 3;
    r.ka = {OhybPlechu{0, 20, 400, 20, 90, 3}};
    return r;
}

Pohlady rozvin(std::vector<Ciara> segs, std::vector<Bolt> bolty = {}) {
    auto w = std::make_shared<TPohlad>();
    w->vid = QStringLiteral("w");
    w->segs = std::move(segs);
    w->bolty = std::move(bolty);
    return {w};
}

TEST(PodpisOhybu, WhatMakesTwoReadingsTheSame) {
    const std::vector<Ciara> obrys = {ln(0, 0, 400, 0), ln(400, 0, 400, 65.07), ln(400, 65.07, 0, 65.07)};
    Bolt g1, g2, g12;
    g1.kruhy = {{50, 30, 9, {}}};
    g2.kruhy = {{150, 30, 9, {}}};
    g12.kruhy = {{150, 30, 9, {}}, {50, 30, 9, {}}};
    const auto zaklad = _podpis_ohybu(zaznam(65.071), rozvin(obrys, {g1, g2}));

    EXPECT_EQ(zaklad, _podpis_ohybu(zaznam(65.074), rozvin(obrys, {g1, g2})));
    EXPECT_EQ(zaklad, _podpis_ohybu(zaznam(65.071), rozvin(obrys, {g12}))) << "holes regrouped";
    EXPECT_FALSE(_podpis_ohybu(zaznam(65.074), rozvin(obrys)) == _podpis_ohybu(zaznam(65.076), rozvin(obrys)));

    auto otocene = obrys;
    std::swap(otocene[0].x1, otocene[0].x2);
    EXPECT_FALSE(zaklad == _podpis_ohybu(zaznam(65.071), rozvin(otocene, {g1, g2}))) << "swapped end points";

    auto s_carou = obrys;
    s_carou.push_back(ln(0, 20, 400, 20, "DASHED"));
    EXPECT_EQ(zaklad, _podpis_ohybu(zaznam(65.071), rozvin(s_carou, {g1, g2}))) << "a dashed line";
    s_carou.back().lt = QStringLiteral("continuous");
    EXPECT_FALSE(zaklad == _podpis_ohybu(zaznam(65.071), rozvin(s_carou, {g1, g2}))) << "a solid line";

    Vysledok dva = zaznam(65.071), dva_obratene = zaznam(65.071);
    dva.ka.push_back(OhybPlechu{0, 40, 400, 40, -90, 3});
    dva_obratene.ka.insert(dva_obratene.ka.begin(), OhybPlechu{0, 40, 400, 40, -90, 3});
    EXPECT_FALSE(_podpis_ohybu(dva, rozvin(obrys)) == _podpis_ohybu(dva_obratene, rozvin(obrys))) << "bend order";

    auto dalsie = rozvin(obrys, {g1, g2});
    dalsie.push_back(rozvin({ln(0, 0, 1, 1)}).front());
    EXPECT_EQ(zaklad, _podpis_ohybu(zaznam(65.071), dalsie)) << "only the first view counts";

    const auto prazdny = _podpis_ohybu(zaznam(65.071), rozvin({ln(0, 0, 1, 0, "HIDDEN")}));
    EXPECT_TRUE(prazdny.segs.empty() && prazdny.kruhy.empty() && prazdny.obluky.empty());
}

// ---------------------------------------------------------------------------
// Section drawn away from its leg view, under a scripted unfolder

// A section 20 wide and 60 high far below a lying leg view 300 × 60 of the
// same scale.
struct Neosadeny {
    Pohlady vs;
    Vysledok r = zaznam(0.0);
};

Neosadeny neosadeny(double sirka_rezu = 20, double vyska_pohladu = 60, double sirka_pohladu = 300) {
    Neosadeny n;
    auto S = std::make_shared<TPohlad>();
    S->vid = QStringLiteral("3");
    S->segs = {ln(500, -500, 500 + sirka_rezu, -500), ln(500 + sirka_rezu, -500, 500 + sirka_rezu, -440),
               ln(500, -440, 500, -500)};
    auto F = std::make_shared<TPohlad>();
    F->vid = QStringLiteral("1");
    F->mierka_pevna = 1.0;
    F->segs = {ln(0, 0, sirka_pohladu, 0), ln(0, vyska_pohladu, sirka_pohladu, vyska_pohladu)};
    n.vs = {S, F};
    n.r.ka.clear();
    return n;
}

// A scripted unfolder: each call takes the next step of the script, and the
// calls are recorded with the views they got.
struct Skript {
    using Krok = std::function<std::optional<Pohlady>(Vysledok&)>;
    std::vector<Krok> kroky;
    std::vector<Pohlady> volania;
    std::vector<int> urovne;
    SluzbyNeosadeneho sluzby() {
        SluzbyNeosadeneho s;
        s.ohyb_plechu = [this](Vysledok& r, const Pohlady& vs, std::optional<double>, int rot, bool nova) {
            EXPECT_TRUE(nova);
            urovne.push_back(rot);
            volania.push_back(vs);
            const std::size_t i = volania.size() - 1;
            return i < kroky.size() ? kroky[i](r) : std::optional<Pohlady>();
        };
        return s;
    }
};

Skript::Krok uspech(double h) {
    return [h](Vysledok& r) {
        r.h = h;
        return std::optional<Pohlady>(rozvin({ln(0, 0, 1, 0)}));
    };
}
Skript::Krok chyba(const char* t) {
    return [t](Vysledok& r) {
        r.kontrola.push_back(QString::fromUtf8(t));
        return std::optional<Pohlady>(Pohlady{});
    };
}
Skript::Krok vynimka() {
    return [](Vysledok&) -> std::optional<Pohlady> { throw std::runtime_error("kernel"); };
}

TEST(OhybNeosadeny, TrialsTurnsSidesAndTheFinalRun) {
    Neosadeny n = neosadeny();
    Skript sk;
    // k 0 L, k 0 R, k 2 L, k 2 R: the section is as high as the view only
    // unturned and turned twice. Then the final run.
    sk.kroky = {vynimka(), uspech(65.07), chyba("x — ručne"), uspech(65.072), uspech(65.07)};
    const auto out = _ohyb_neosadeny(n.r, n.vs, 1.0, 0, 1.0, sk.sluzby());
    ASSERT_EQ(sk.volania.size(), 5u);
    ASSERT_TRUE(out && out->size() == 1);
    EXPECT_EQ(sk.urovne, (std::vector<int>(5, 2)));
    // The final run takes the first success's views: the section moved to the
    // right of the view at the view's scale, every other view the same object.
    const Pohlady& vs2 = sk.volania.back();
    EXPECT_EQ(vs2, sk.volania[1]);
    EXPECT_EQ(vs2[1], n.vs[1]);
    EXPECT_NE(vs2[0], n.vs[0]);
    EXPECT_EQ(vs2[0]->mierka_pevna, std::optional<double>(1.0));
    EXPECT_DOUBLE_EQ(vs2[0]->segs[0].x1, 305.0);
    EXPECT_DOUBLE_EQ(vs2[0]->segs[0].y1, 0.0);
    EXPECT_TRUE(n.r.kontrola.isEmpty());
    EXPECT_EQ(n.r.info, QStringList{QStringLiteral(
                            "ohýbaný plech: rez 3 je otočený a mimo pohľadu na rameno — zarovnaný podľa rozmeru 60")});
    EXPECT_DOUBLE_EQ(n.r.h, 65.07);
}

TEST(OhybNeosadeny, Decisions) {
    const char* NENASIEL = "ohýbaný plech: pohľad na rameno zarovnaný s rezom sa nenašiel — ručne";
    struct Pripad {
        const char* nazov;
        std::vector<Skript::Krok> kroky;
        std::optional<int> vysl;  // none, or the number of views returned
        QStringList kontrola;
    };
    const std::vector<Pripad> pripady = {
        {"different readings", {uspech(65.07), uspech(66.0)}, 0, {NEOSADENY_NEJEDNOZNACNY}},
        {"the most frequent failure", {chyba("a"), chyba("b"), chyba("b"), chyba("a")}, 0, {"a"}},
        {"more often later", {chyba("a"), chyba("b"), chyba("b")}, 0, {"b"}},
        {"only the not-aligned message", {chyba(NENASIEL), chyba(NENASIEL), chyba(NENASIEL), chyba(NENASIEL)},
         std::nullopt, {}},
        {"a success with a message fails",
         {[](Vysledok& r) {
             r.kontrola.push_back(QStringLiteral("c"));
             return std::optional<Pohlady>(rozvin({}));
         }},
         0, {"c"}},
        {"nothing at all", {}, std::nullopt, {}},
    };
    for (const auto& p : pripady) {
        Neosadeny n = neosadeny();
        Skript sk;
        sk.kroky = p.kroky;
        const auto out = _ohyb_neosadeny(n.r, n.vs, 1.0, 0, 1.0, sk.sluzby());
        EXPECT_EQ(out.has_value(), p.vysl.has_value()) << p.nazov;
        if (out && p.vysl) EXPECT_EQ(int(out->size()), *p.vysl) << p.nazov;
        EXPECT_EQ(n.r.kontrola, p.kontrola) << p.nazov;
        EXPECT_TRUE(n.r.info.isEmpty()) << p.nazov;
        EXPECT_EQ(sk.volania.size(), 4u) << p.nazov;
    }
}

TEST(OhybNeosadeny, CheapTestsChooseTheTrials) {
    struct Pripad {
        const char* nazov;
        double sirka_rezu, vyska_pohladu, sirka_pohladu;
        std::size_t pokusov;
    };
    const std::vector<Pripad> pripady = {
        {"square section: all four turns", 60, 60, 300, 8},
        {"width equal to the view's height: turned once and three times", 20, 20, 300, 4},
        {"view taller than wide by less than 0.06 still lies", 20, 60, 59.95, 4},
        {"view taller than wide by more than 0.06", 20, 60, 59.93, 0},
    };
    for (const auto& p : pripady) {
        Neosadeny n = neosadeny(p.sirka_rezu, p.vyska_pohladu, p.sirka_pohladu);
        Skript sk;
        EXPECT_FALSE(_ohyb_neosadeny(n.r, n.vs, 1.0, 0, 1.0, sk.sluzby())) << p.nazov;
        EXPECT_EQ(sk.volania.size(), p.pokusov) << p.nazov;
    }
    // A section of scale 5 beside a view of scale 10 is halved first.
    Neosadeny n = neosadeny(20, 30);
    Skript sk;
    _ohyb_neosadeny(n.r, n.vs, 1.0, 0, 5.0, [&] {
        auto s = sk.sluzby();
        n.vs[1]->mierka_pevna = 10.0;
        return s;
    }());
    EXPECT_EQ(sk.volania.size(), 4u);
}

TEST(OhybNeosadeny, LegHeightsChooseTheSide) {
    struct Pripad {
        const char* nazov;
        std::vector<RamenoProfilu> ramena;
        std::vector<double> dx_rezu;  // the section's left edge in each trial
    };
    // Upright leg from height 0 to 60; lying legs at the bottom or the top.
    const RamenoProfilu stoji{{0, 0}, {0, 60}, 0, 60};
    const RamenoProfilu dole{{0, -1}, {20, -1}, 0, 20};
    const RamenoProfilu hore{{0, 61}, {20, 61}, 0, 20};
    const std::vector<Pripad> pripady = {
        {"lying legs above: R only", {stoji, hore}, {305, 305}},
        {"lying legs below: L only", {stoji, dole}, {-25, -25}},
        {"mixed: both", {stoji, dole, hore}, {-25, 305, -25, 305}},
        {"no profile: both", {}, {-25, 305, -25, 305}},
    };
    for (const auto& p : pripady) {
        Neosadeny n = neosadeny();
        Skript sk;
        auto sl = sk.sluzby();
        sl.ramena_rezu = [&](const TPohlad&, double t) -> std::optional<std::vector<RamenoProfilu>> {
            EXPECT_DOUBLE_EQ(t, 3.0);
            if (p.ramena.empty()) return std::nullopt;
            return p.ramena;
        };
        _ohyb_neosadeny(n.r, n.vs, 1.0, 0, 1.0, sl);
        ASSERT_EQ(sk.volania.size(), p.dx_rezu.size()) << p.nazov;
        for (std::size_t i = 0; i < p.dx_rezu.size(); ++i) {
            double x0 = 1e300;
            for (const auto& g : sk.volania[i][0]->segs) x0 = std::min({x0, g.x1, g.x2});
            EXPECT_DOUBLE_EQ(x0, p.dx_rezu[i]) << p.nazov << " trial " << i;
        }
    }
}

TEST(OhybNeosadeny, OnlySectionDrawnGivesNone) {
    Neosadeny n = neosadeny();
    n.vs[1]->segs = {ln(0, 0, 300, 0, "DASHED")};
    Skript sk;
    const Vysledok pred = n.r;
    EXPECT_FALSE(_ohyb_neosadeny(n.r, n.vs, 1.0, 0, 1.0, sk.sluzby()));
    EXPECT_TRUE(sk.volania.empty());
    EXPECT_EQ(n.r.kontrola, pred.kontrola);
    EXPECT_EQ(n.r.info, pred.info);
}

// ---------------------------------------------------------------------------
// Face view drawn unfolded

// A section (box x -50..-30, y 0..100) with a lying leg from (-50, 0) to
// (-32, 0) and an upright one; a face view 500 × 100 with a bend line 20
// above its bottom edge, right of the section (or left, or upright).
struct Rozvinuty {
    Pohlady vs;
    Vysledok r = zaznam(0.0);
    ProfilOhybov pr;
    std::vector<RamenoProfilu> ramena = {{{-50, 0}, {-32, 0}, 0, 18}, {{-30, 2}, {-30, 100}, 20, 118}};
};

Rozvinuty rozvinuty(double x0 = 0, bool na_vysku = false, double ohyb = 20) {
    Rozvinuty z;
    z.r.dlzka = 500;
    z.r.ka.clear();
    z.pr.ohyby = {{90, 1, 2, false}};
    z.pr.poloha = {20};
    auto S = std::make_shared<TPohlad>();
    S->vid = QStringLiteral("A");
    S->segs = {ln(-50, 0, -30, 0), ln(-30, 0, -30, 100)};
    auto F = std::make_shared<TPohlad>();
    F->vid = QStringLiteral("B");
    if (!na_vysku) {
        F->segs = {ln(x0, 0, x0 + 500, 0), ln(x0, 100, x0 + 500, 100), ln(x0, ohyb, x0 + 500, ohyb, "DASHED"),
                   ln(x0 - 10, 50, x0 + 600, 50, "DASHDOT3")};
    } else {
        F->segs = {ln(x0, 0, x0, 500), ln(x0 + 100, 0, x0 + 100, 500), ln(x0 + ohyb, 0, x0 + ohyb, 500, "DASHED")};
    }
    z.vs = {S, F};
    return z;
}

TEST(OhybRozvinutyPohlad, BendRowFromTheSection) {
    struct Pripad {
        const char* nazov;
        double x0;
        bool na_vysku;
        double y, uhol;
    };
    const std::vector<Pripad> pripady = {
        {"right of the section", 0, false, 20, 90},
        {"left of the section: the sign flips", -700, false, 20, -90},
        // The face view above the section: the upright leg points to it.
        {"length along y: turned, y from the old right edge", 0, true, 80, -90},
    };
    for (const auto& p : pripady) {
        Rozvinuty z = rozvinuty(p.x0, p.na_vysku);
        const auto out = _ohyb_rozvinuty_pohlad(z.r, z.vs, 0, 1.0, z.pr, z.ramena, 100.0, {1.0, 1.0}, 1.0);
        ASSERT_TRUE(out && out->size() == 1) << p.nazov;
        const auto& w = out->front();
        EXPECT_NE(w, z.vs[1]) << p.nazov;
        EXPECT_EQ(w->mierka_pevna, std::optional<double>(1.0)) << p.nazov;
        ASSERT_EQ(z.r.ka.size(), 1u) << p.nazov;
        EXPECT_EQ(std::get<OhybPlechu>(z.r.ka[0]), (OhybPlechu{0, p.y, 500, p.y, p.uhol, 2})) << p.nazov;
        EXPECT_DOUBLE_EQ(z.r.h, 100.0);
        EXPECT_EQ(z.r.info.back(), QStringLiteral("ohýbaný plech: pohľad na plochu je rozvinutý (šírka 100.00) — obrys "
                                                  "a diery priamo z neho, ohyby z rezu"));
        if (p.na_vysku) {
            EXPECT_DOUBLE_EQ(w->segs[0].x2, 500.0) << "(x, y) -> (y, -x)";
            EXPECT_DOUBLE_EQ(w->segs[1].y1, -(p.x0 + 100));
        }
    }
}

TEST(OhybRozvinutyPohlad, NotThisReading) {
    struct Pripad {
        const char* nazov;
        std::function<void(Rozvinuty&)> zmen;
    };
    const std::vector<Pripad> pripady = {
        {"a bend at mid-width fits from both edges", [](Rozvinuty& z) { z = rozvinuty(0, false, 50); z.pr.poloha = {50}; }},
        {"no bend line", [](Rozvinuty& z) { z.vs[1]->segs.pop_back(); z.vs[1]->segs.pop_back(); }},
        {"two candidates", [](Rozvinuty& z) { z.vs.push_back(std::make_shared<TPohlad>(*z.vs[1])); }},
        {"two bends", [](Rozvinuty& z) { z.pr.ohyby.push_back(z.pr.ohyby[0]); }},
        {"no leg along the axis to the face view", [](Rozvinuty& z) { z.ramena.pop_back(); z.ramena[0].do_ = {-50, 90}; }},
        {"short bend line", [](Rozvinuty& z) { z.vs[1]->segs[2].x2 = 3.0; }},
    };
    for (const auto& p : pripady) {
        Rozvinuty z = rozvinuty();
        p.zmen(z);
        const auto out = _ohyb_rozvinuty_pohlad(z.r, z.vs, 0, 1.0, z.pr, z.ramena, 100.0, {1.0, 1.0, 1.0}, 1.0);
        EXPECT_FALSE(out) << p.nazov;
        EXPECT_TRUE(z.r.ka.empty() && z.r.info.isEmpty()) << p.nazov;
    }
    // The scale must be the section's; a view without its own takes the
    // drawing's.
    Rozvinuty z = rozvinuty();
    EXPECT_FALSE(_ohyb_rozvinuty_pohlad(z.r, z.vs, 0, 1.0, z.pr, z.ramena, 100.0, {1.0, 1.000002}, 1.0));
    EXPECT_TRUE(_ohyb_rozvinuty_pohlad(z.r, z.vs, 0, 1.0, z.pr, z.ramena, 100.0, {1.0, std::nullopt}, 1.0));
}

}  // namespace

}  // namespace plech_varianty_pasnice_test
