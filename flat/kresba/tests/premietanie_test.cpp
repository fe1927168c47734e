// The projection of flat drawings of I, U and hollow sections: the sign
// tables of the hole, depth, flange-end and channel evidence, the decision
// with its guards, pairs and contradictions, the third-angle move with its
// dimensions, the front view of an inch column, and the faces that a drawing
// without hidden edges leaves unseen. Views are built by hand as the view
// detection hands them over; the expected signs are the worked examples and
// the sign tables read case by case.

#include <gtest/gtest.h>

#include "flat/kresba/premietanie.hpp"
#include "flat/kresba/premietanie_detail.hpp"
#include "testsupport/qt_print.hpp"

namespace premietanie_test {

using namespace flat;
using namespace flat::plochy;
using namespace flat::kresba;

namespace {

using namespace Qt::StringLiterals;

Prvok L(double x1, double y1, double x2, double y2, bool skryta = false) {
    return Prvok::L{x1, y1, x2, y2, skryta ? Lt::Dashed : Lt::Continuous};
}
Prvok C(double cx, double cy, double r, bool skryta = false) {
    return Prvok::C{cx, cy, r, skryta ? Lt::Dashed : Lt::Continuous};
}
// The outline of a view: a rectangle.
Prvky premietanie_obdlznik(const Rozsah& r) {
    return {L(r.x0, r.y0, r.x1, r.y0), L(r.x1, r.y0, r.x1, r.y1), L(r.x1, r.y1, r.x0, r.y1), L(r.x0, r.y1, r.x0, r.y0)};
}
Prvky s(Prvky a, const Prvky& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
using Znaky = std::vector<std::pair<QString, QString>>;

}  // namespace

// ---------------------------------------------------------------------------
// Flange ends: the worked example (I 200 x 100 x 10, the lower flange ends at
// 950) with the adjacent view below and above, and the limits of the step.

TEST(PremietanieKonce, WorkedExampleBelowAndAbove) {
    const Rozsah F{0, 0, 1000, 200};
    const Prvky f = {L(0, 200, 1000, 200), L(0, 0, 950, 0), L(950, 0, 950, 10)};
    const QString kluc = u"I: koniec dolnej pásnice x≈950.0 v susednom pohľade skrytý"_s;
    {
        const Rozsah P{0, -300, 1000, -200};
        const std::vector<Prvky> sk{f, {L(950, -300, 950, -200, true)}};
        const std::vector<Rozsah> rz{F, P};
        DokazyPremietania d{sk, rz, u"I"_s, 1.0};
        d.konce(0, 1, 10, 0);
        EXPECT_EQ(d.znaky.zaznam(), (Znaky{{kluc, u"E"_s}}));
        // Through the decision: the only sign, the front view reported.
        const Premietanie p = _premietanie(sk, rz, u"I"_s, 200, 100, 6, 10, 1.0);
        EXPECT_EQ(p.kod, std::optional<QString>(u"E"_s));
        EXPECT_EQ(p.znaky, (Znaky{{kluc, u"E"_s}}));
        EXPECT_EQ(p.celny, std::optional<int>(0));
    }
    {
        const Rozsah P{0, 300, 1000, 400};
        const std::vector<Prvky> sk{{L(950, 300, 950, 400, true)}, f};
        const std::vector<Rozsah> rz{P, F};
        const Premietanie p = _premietanie(sk, rz, u"I"_s, 200, 100, 6, 10, 1.0);
        EXPECT_EQ(p.kod, std::optional<QString>(u"A"_s));
        EXPECT_EQ(p.znaky, (Znaky{{kluc, u"A"_s}}));
        EXPECT_EQ(p.celny, std::optional<int>(1));
    }
}

TEST(PremietanieKonce, LimitsOfTheStep) {
    const Rozsah F{0, 0, 1000, 200}, P{0, -300, 1000, -200};
    struct Pripad {
        const char* popis;
        Prvky f, p;
        size_t znakov;
    };
    const Prvky hore = {L(0, 200, 1000, 200)};
    const std::vector<Pripad> pripady = {
        {"both flanges end at 950", {L(0, 200, 950, 200), L(0, 0, 950, 0), L(950, 0, 950, 10), L(950, 190, 950, 200)},
         {L(950, -300, 950, -200, true)}, 0},
        {"no line of P at x", s(hore, {L(0, 0, 950, 0), L(950, 0, 950, 10)}), {}, 0},
        {"solid and dashed lines mixed at x", s(hore, {L(0, 0, 950, 0), L(950, 0, 950, 10)}),
         {L(950, -300, 950, -250, true), L(950, -250, 950, -200)}, 0},
        // 0.3 x 100 - 0.05 = 29.95: a line of 29.9375 is too short, 29.96875 is enough.
        {"end line too short", s(hore, {L(0, 0, 950, 0), L(950, 0, 950, 10)}), {L(950, -300, 950, -270.0625, true)}, 0},
        {"end line long enough", s(hore, {L(0, 0, 950, 0), L(950, 0, 950, 10)}), {L(950, -300, 950, -270.03125, true)}, 1},
        // With both edges drawn whole, only a band line makes 950 a candidate.
        // 0.3 x tk = 3: a band line of 2.9375 is none.
        {"band line too short", s(hore, {L(0, 0, 1000, 0), L(950, 0, 950, 2.9375)}), {L(950, -300, 950, -200, true)}, 0},
        {"band line of 3", s(hore, {L(0, 0, 1000, 0), L(950, 0, 950, 3)}), {L(950, -300, 950, -200, true)}, 1},
        // reaching 0.0625 beyond the band (10.05) is out; 0.03125 in.
        {"band line beyond the band", s(hore, {L(0, 0, 1000, 0), L(950, 0, 950, 10.0625)}), {L(950, -300, 950, -200, true)}, 0},
        {"band line just inside", s(hore, {L(0, 0, 1000, 0), L(950, 0, 950, 10.03125)}), {L(950, -300, 950, -200, true)}, 1},
        // the other flange must run on past x by more than 0.05 (strict); its
        // outline extremes lie far off here, so they are no partner of 950
        {"other flange ends 0.03125 past x", {L(0, 200, 950.03125, 200), L(2000, 200, 3000, 200), L(0, 0, 950, 0), L(950, 0, 950, 10)},
         {L(950, -300, 950, -200, true)}, 0},
        {"other flange ends 0.0625 past x", {L(0, 200, 950.0625, 200), L(2000, 200, 3000, 200), L(0, 0, 950, 0), L(950, 0, 950, 10)},
         {L(950, -300, 950, -200, true)}, 1},
        {"no line on the other edge", {L(0, 0, 950, 0), L(950, 0, 950, 10)}, {L(950, -300, 950, -200, true)}, 0},
    };
    for (const Pripad& p : pripady) {
        const std::vector<Prvky> sk{p.f, p.p};
        const std::vector<Rozsah> rz{F, P};
        DokazyPremietania d{sk, rz, u"I"_s, 1.0};
        d.konce(0, 1, 10, 0);
        EXPECT_EQ(size_t(d.znaky.size()), p.znakov) << p.popis;
    }
    // Two ends of one flange that print alike with one decimal leave one entry.
    const std::vector<Prvky> sk{s(hore, {L(0, 0, 950.02, 0), L(950.02, 0, 950.02, 10), L(950.04, 0, 950.04, 10)}),
                                {L(950.02, -300, 950.02, -200, true), L(950.04, -300, 950.04, -200, true)}};
    const std::vector<Rozsah> rz{F, P};
    DokazyPremietania d{sk, rz, u"I"_s, 1.0};
    d.konce(0, 1, 10, 0);
    EXPECT_EQ(d.znaky.size(), 1);
}

// ---------------------------------------------------------------------------
// Holes and depth: the four-row sign tables.

TEST(PremietanieDiery, SignTableOfHolesAndOvals) {
    // B_ (the front view, index 0) below A_ (index 1, the upper view): the
    // band next to A_ is B_'s top band 190..200, the far band 0..10.
    const Rozsah B{0, 0, 1000, 200}, A{0, 300, 1000, 400};
    const Prvky pri = {L(490, 190, 490, 200), L(510, 190, 510, 200)};
    const Prvky dal = {L(490, 0, 490, 10), L(510, 0, 510, 10)};
    struct Pripad {
        const char* popis;
        QString code;
        Prvky a, b;
        Znaky ocak;
    };
    const std::vector<Pripad> pripady = {
        {"solid hole, walls next to A_", u"I"_s, {C(500, 350, 10)}, pri,
         {{u"I: diera x≈500.0 plná, hrany v páse pri susednom pohľade"_s, u"A"_s}}},
        {"solid hole, walls away from A_", u"I"_s, {C(500, 350, 10)}, dal,
         {{u"I: diera x≈500.0 plná, hrany v páse ďalej od susednom pohľade"_s, u"E"_s}}},
        {"far face (concentric circle over 1.2 r), next", u"I"_s, {C(500, 350, 10), C(500, 350, 13)}, pri,
         {{u"I: diera x≈500.0 skrytá, hrany v páse pri susednom pohľade"_s, u"E"_s}}},
        {"far face, away", u"I"_s, {C(500, 350, 10), C(500, 350, 13)}, dal,
         {{u"I: diera x≈500.0 skrytá, hrany v páse ďalej od susednom pohľade"_s, u"A"_s}}},
        {"concentric circle exactly 1.2 r changes nothing", u"I"_s, {C(500, 350, 10), C(500, 350, 12)}, pri,
         {{u"I: diera x≈500.0 plná, hrany v páse pri susednom pohľade"_s, u"A"_s}}},
        {"walls in both bands", u"I"_s, {C(500, 350, 10)}, s(pri, dal), {}},
        {"one wall missing", u"I"_s, {C(500, 350, 10)}, {L(490, 190, 490, 200)}, {}},
        {"wall 0.03125 off counts", u"I"_s, {C(500, 350, 10)}, {L(490.03125, 190, 490.03125, 200), L(510, 190, 510, 200)},
         {{u"I: diera x≈500.0 plná, hrany v páse pri susednom pohľade"_s, u"A"_s}}},
        {"wall 0.0625 off does not", u"I"_s, {C(500, 350, 10)}, {L(490.0625, 190, 490.0625, 200), L(510, 190, 510, 200)}, {}},
        {"hidden circle of an I section", u"I"_s, {C(500, 350, 10, true)}, dal, {}},
        {"hidden circle of a hollow section, away", u"M"_s, {C(500, 350, 10, true)}, dal,
         {{u"M: diera x≈500.0 skrytá, hrany v páse ďalej od susednom pohľade"_s, u"A"_s}}},
        {"hidden circle beside a solid one of its radius", u"M"_s, {C(500, 350, 10, true), C(500.5, 350, 10.03125)}, dal,
         {}},
        {"solid oval, walls away", u"I"_s, {Prvok::O{480, 350, 520, 350, 10, Lt::Continuous}},
         {L(470, 0, 470, 10), L(530, 0, 530, 10)}, {{u"I: ovál x≈500.0 plný, hrany v páse ďalej od susednom pohľade"_s, u"E"_s}}},
        {"upright oval", u"I"_s, {Prvok::O{500, 340, 500, 360, 10, Lt::Continuous}}, {L(490, 0, 490, 10), L(510, 0, 510, 10)},
         {}},
        {"hidden oval", u"I"_s, {Prvok::O{480, 350, 520, 350, 10, Lt::Dashed}}, {L(470, 0, 470, 10), L(530, 0, 530, 10)}, {}},
    };
    for (const Pripad& p : pripady) {
        const std::vector<Prvky> sk{p.b, p.a};
        const std::vector<Rozsah> rz{B, A};
        DokazyPremietania d{sk, rz, p.code, 1.0};
        d.diery(1, 0, 10, 1);
        EXPECT_EQ(d.znaky.zaznam(), p.ocak) << p.popis;
    }
}

TEST(PremietanieHlbka, SignTableOfViewDepth) {
    // V1 the front view (index 0), V2 the adjacent view above it (index 1,
    // the upper view of the pair); V2's middle height is 350.
    const Rozsah V1{0, 0, 1000, 200}, V2{0, 300, 1000, 400};
    struct Pripad {
        const char* popis;
        QString code;
        Prvky v1, v2;
        Znaky ocak;
    };
    const Prvky pri = {L(500, 300, 500, 340)};
    const Prvky dal = {L(500, 360, 500, 400)};
    const std::vector<Pripad> pripady = {
        {"solid edge, lines in the half next to V1", u"I"_s, {L(500, 0, 500, 200)}, pri,
         {{u"I: hrana x≈500.0 plná, v susednom pohľade v polovici pri ňom"_s, u"A"_s}}},
        {"solid edge, lines away from V1", u"I"_s, {L(500, 0, 500, 200)}, dal,
         {{u"I: hrana x≈500.0 plná, v susednom pohľade v polovici ďalej od ňom"_s, u"E"_s}}},
        {"hidden edge of a hollow section, next", u"M"_s, {L(500, 0, 500, 200, true)}, pri,
         {{u"M: hrana x≈500.0 skrytá, v susednom pohľade v polovici pri ňom"_s, u"E"_s}}},
        {"hidden edge of a hollow section, away", u"M"_s, {L(500, 0, 500, 200, true)}, dal,
         {{u"M: hrana x≈500.0 skrytá, v susednom pohľade v polovici ďalej od ňom"_s, u"A"_s}}},
        {"hidden edge of an I section", u"I"_s, {L(500, 0, 500, 200, true)}, pri, {}},
        {"hidden edge inside one wall band", u"M"_s, {L(500, 0, 500, 10, true)}, pri, {}},
        {"solid and hidden together", u"I"_s, {L(500, 0, 500, 100), L(500, 100, 500, 200, true)}, pri, {}},
        {"a hidden line in V2", u"I"_s, {L(500, 0, 500, 200)}, {L(500, 300, 500, 340, true)}, {}},
        {"lines of V2 across the middle", u"I"_s, {L(500, 0, 500, 200)}, {L(500, 330, 500, 370)}, {}},
        {"lines of V2 on both sides", u"I"_s, {L(500, 0, 500, 200)}, s(pri, dal), {}},
        {"a line within 0.5 of V2's end", u"I"_s, {L(0.5, 0, 0.5, 200)}, {L(0.5, 300, 0.5, 340)}, {}},
        {"no line of V1 at the position", u"I"_s, {L(600, 0, 600, 200)}, pri, {}},
    };
    for (const Pripad& p : pripady) {
        const std::vector<Prvky> sk{p.v1, p.v2};
        const std::vector<Rozsah> rz{V1, V2};
        DokazyPremietania d{sk, rz, p.code, 1.0};
        d.hlbka(0, 1, 1, 10);
        EXPECT_EQ(d.znaky.zaznam(), p.ocak) << p.popis;
    }
    // Positions that agree to 0.01 make one position.
    const std::vector<Prvky> sk{{L(500, 0, 500, 200)}, {L(500.001, 300, 500.001, 340), L(500.004, 300, 500.004, 330)}};
    const std::vector<Rozsah> rz{V1, V2};
    DokazyPremietania d{sk, rz, u"I"_s, 1.0};
    d.hlbka(0, 1, 1, 10);
    EXPECT_EQ(d.znaky.size(), 1);
}

// ---------------------------------------------------------------------------
// The channel rule and the decision.

TEST(PremietanieKanal, SignTableOfTheChannelRule) {
    // U 200 x 100, tf 10, tw 6: the front view above the flange view.
    const Rozsah F{0, 0, 1000, 200}, P{0, -300, 1000, -200};
    struct Pripad {
        const char* popis;
        bool skryte;
        double stojina_y;  // the web line in P
        std::optional<QString> kod;
        QString text;
    };
    const std::vector<Pripad> pripady = {
        {"inner flange edges visible, web at the edge facing F", false, -206, u"E"_s,
         u"U: čelný pohľad od otvorenej strany, stojina pri čelnom"_s},
        {"visible, web at the far edge", false, -294, u"A"_s, u"U: čelný pohľad od otvorenej strany, stojina ďalej od čelnom"_s},
        {"hidden, web facing F", true, -206, u"A"_s, u"U: čelný pohľad od chrbta, stojina pri čelnom"_s},
        {"hidden, web far", true, -294, u"E"_s, u"U: čelný pohľad od chrbta, stojina ďalej od čelnom"_s},
    };
    for (const Pripad& p : pripady) {
        const std::vector<Prvky> sk{s(premietanie_obdlznik(F), {L(0, 10, 1000, 10, p.skryte), L(0, 190, 1000, 190, p.skryte)}),
                                    s(premietanie_obdlznik(P), {L(0, p.stojina_y, 1000, p.stojina_y)})};
        const Premietanie r = _premietanie(sk, {F, P}, u"U"_s, 200, 100, 6, 10, 1.0);
        EXPECT_EQ(r.kod, p.kod) << p.popis;
        EXPECT_EQ(r.znaky, (Znaky{{p.text, *p.kod}})) << p.popis;
        EXPECT_EQ(r.celny, std::optional<int>(0)) << p.popis;
    }
    // One visible and one hidden inner line; web lines at both edges: nothing.
    for (const auto& [f, pv] : {std::pair{Prvky{L(0, 10, 1000, 10), L(0, 190, 1000, 190, true)}, Prvky{L(0, -206, 1000, -206)}},
                                std::pair{Prvky{L(0, 10, 1000, 10), L(0, 190, 1000, 190)},
                                          Prvky{L(0, -206, 1000, -206), L(0, -294, 1000, -294)}}}) {
        const Premietanie r = _premietanie({s(premietanie_obdlznik(F), f), s(premietanie_obdlznik(P), pv)}, {F, P}, u"U"_s, 200, 100, 6, 10, 1.0);
        EXPECT_EQ(r.kod, std::nullopt);
        EXPECT_TRUE(r.znaky.empty());
    }
    // The inner-flange band: a line 0.5 from the edge is outside, tf + 3.0 inside.
    for (const auto& [y, ocak] : {std::pair{0.5, false}, std::pair{13.0, true}}) {
        const Premietanie r = _premietanie({s(premietanie_obdlznik(F), {L(0, y, 1000, y), L(0, 200 - y, 1000, 200 - y)}),
                                            s(premietanie_obdlznik(P), {L(0, -206, 1000, -206)})},
                                           {F, P}, u"U"_s, 200, 100, 6, 10, 1.0);
        EXPECT_EQ(r.kod.has_value(), ocak) << y;
    }
    // A channel whose height and width agree within 1.5 never gets roles.
    const Premietanie r = _premietanie({s(premietanie_obdlznik({0, 0, 1000, 100}), {L(0, 10, 1000, 10), L(0, 90, 1000, 90)}),
                                        s(premietanie_obdlznik({0, -200, 1000, -100}), {L(0, -106, 1000, -106)})},
                                       {{0, 0, 1000, 100}, {0, -200, 1000, -100}}, u"U"_s, 100, 101, 6, 10, 1.0);
    EXPECT_EQ(r.kod, std::nullopt);
}

TEST(PremietanieRozhodnutie, GuardsPairsAndContradictions) {
    const Rozsah F{0, 0, 1000, 200};
    const Prvky f = {L(0, 200, 1000, 200), L(0, 0, 950, 0), L(950, 0, 950, 10)};
    const Prvky p_dole = {L(950, -300, 950, -200, true)};
    // Guards: an angle, a plate, no scale: nothing is examined.
    for (const auto& [code, m] : {std::pair{u"L"_s, 1.0}, std::pair{u"B"_s, 1.0}, std::pair{u"I"_s, 0.0}}) {
        const Premietanie r = _premietanie({f, p_dole}, {F, {0, -300, 1000, -200}}, code, 200, 100, 6, 10, m);
        EXPECT_EQ(r.kod, std::nullopt);
        EXPECT_TRUE(r.znaky.empty());
        EXPECT_EQ(r.celny, std::nullopt);
    }
    // Left edges 1.0 apart still pair; 1.0625 apart they do not. A view whose
    // bottom lies on the other's top pairs (touching counts).
    for (const auto& [dx, ocak] : {std::pair{1.0, true}, std::pair{1.0625, false}}) {
        const Premietanie r = _premietanie({f, {L(950, -300, 950, -200, true)}}, {F, {dx, -300, 1000, -200}}, u"I"_s, 200,
                                           100, 6, 10, 1.0);
        EXPECT_EQ(r.kod.has_value(), ocak) << dx;
    }
    {
        const Premietanie r = _premietanie({f, {L(950, -100, 950, 0, true)}}, {F, {0, -100, 1000, 0}}, u"I"_s, 200, 100, 6,
                                           10, 1.0);
        EXPECT_EQ(r.kod, std::optional<QString>(u"E"_s));
    }
    // A column of three views, the front view in the middle: the upper flange
    // view sees the lower flange end as an "A" sign, the lower one as an "E"
    // sign under the same text. The pair of the top and bottom views (both of
    // height b) gets no roles. The text keeps one entry with its last value,
    // yet both values were given: a contradiction, with the front view of the
    // last pair.
    {
        const std::vector<Prvky> sk{{L(950, 300, 950, 400, true)}, f, {L(950, -300, 950, -200, true)}};
        const std::vector<Rozsah> rz{{0, 300, 1000, 400}, F, {0, -300, 1000, -200}};
        const Premietanie r = _premietanie(sk, rz, u"I"_s, 200, 100, 6, 10, 1.0);
        EXPECT_EQ(r.kod, std::optional<QString>(u"?"_s));
        EXPECT_EQ(r.znaky, (Znaky{{u"I: koniec dolnej pásnice x≈950.0 v susednom pohľade skrytý"_s, u"E"_s}}));
        EXPECT_EQ(r.celny, std::optional<int>(1));
    }
    // An I section of equal height and width: roles only for a view showing
    // both inner flange faces (at tf and h - tf) but not the web faces, and
    // one showing the web faces ((h -/+ tw) / 2) but not the flange faces.
    {
        const Rozsah a{0, 0, 1000, 300}, b{0, -400, 1000, -100};
        const Prvky stojina = s(premietanie_obdlznik(a), {L(0, 15, 1000, 15), L(0, 285, 1000, 285), L(950, 0, 950, 15)});
        const Prvky pasnica = s(premietanie_obdlznik(b), {L(0, -255.5, 1000, -255.5), L(0, -244.5, 1000, -244.5),
                                              L(950, -400, 950, -100, true)});
        const Premietanie r = _premietanie({stojina, pasnica}, {a, b}, u"I"_s, 300, 300, 11, 15, 1.0);
        EXPECT_EQ(r.kod, std::optional<QString>(u"E"_s));
        EXPECT_EQ(r.celny, std::optional<int>(0));
        // Both views showing all four lines: skipped.
        const Prvky obe = s(pasnica, {L(0, -385, 1000, -385), L(0, -115, 1000, -115)});
        EXPECT_EQ(_premietanie({s(stojina, {L(0, 144.5, 1000, 144.5), L(0, 155.5, 1000, 155.5)}), obe}, {a, b}, u"I"_s,
                               300, 300, 11, 15, 1.0)
                      .kod,
                  std::nullopt);
    }
    // A hollow section: each view of the pair serves once as the front view;
    // the upper view of the first pair that added a sign is reported.
    {
        const Rozsah a{0, 0, 1000, 100}, b{0, -200, 1000, -100};
        const Prvky horny = s(premietanie_obdlznik(a), {L(500, 0, 500, 100)});
        const Prvky dolny = s(premietanie_obdlznik(b), {L(500, -200, 500, -160)});
        const Premietanie r = _premietanie({horny, dolny}, {a, b}, u"M"_s, 100, 100, 5, 5, 1.0);
        EXPECT_EQ(r.kod, std::optional<QString>(u"E"_s));
        EXPECT_EQ(r.znaky, (Znaky{{u"M: hrana x≈500.0 plná, v susednom pohľade v polovici ďalej od ňom"_s, u"E"_s}}));
        EXPECT_EQ(r.celny, std::optional<int>(0));
    }
}

// ---------------------------------------------------------------------------
// Third-angle views moved to first-angle places.

TEST(NaEuropske, FrontViewOfAnInchColumn) {
    struct Pripad {
        const char* popis;
        std::vector<Rozsah> rz;
        std::optional<int> ocak;
    };
    const std::vector<Pripad> pripady = {
        {"three views of height h: the middle one", {{0, 60, 100, 80}, {0, 30, 100, 50}, {0, 0, 100, 20}}, 1},
        {"two views: the higher index", {{0, 30, 100, 50}, {0, 0, 100, 20}}, 1},
        {"an aligned neighbour that overlaps in y", {{0, 0, 100, 20}, {0, 19, 100, 39}}, std::nullopt},
        {"a height 1.5 mm off still qualifies", {{0, 0, 100, 21.5}, {0, 30, 100, 50}}, 1},
        {"a height 1.5625 mm off: only the other one", {{0, 0, 100, 21.5625}, {0, 30, 100, 50}}, 1},
        {"left edges 1.0 apart are aligned", {{0, 0, 100, 20}, {1, 30, 100, 40}}, 0},
        {"left edges 1.0625 apart are not", {{0, 0, 100, 20}, {1.0625, 30, 100, 40}}, std::nullopt},
        {"no view", {}, std::nullopt},
    };
    for (const Pripad& p : pripady) EXPECT_EQ(_celny_v_stlpci(p.rz, 20, 1.0), p.ocak) << p.popis;
}

TEST(NaEuropske, ViewsAndTheirDimensionsMoveAcross) {
    const Rozsah F{0, 0, 100, 20};
    // Views: 0 front, 1 the view from above drawn 20 above, 2 stacked above
    // it, 3 beside (not aligned), 4 touching the front view's bottom edge.
    const std::vector<Rozsah> rz{F, {0, 40, 100, 50}, {0, 60, 100, 70}, {200, 40, 300, 50}, {0.5, -10, 100, 0}};
    const std::vector<Prvky> sk{
        premietanie_obdlznik(F),
        {L(0, 40, 100, 40), Prvok::A{50, 45, 3, 0, 90, Lt::Continuous}, C(20, 45, 2, true),
         Prvok::O{10, 44, 30, 44, 1, Lt::Continuous}, Prvok::E{60, 41, 70, 49, Lt::Dashed}},
        {L(0, 60, 100, 70)},
        {L(200, 40, 300, 50)},
        {L(0.5, -10, 100, 0)}};
    Kota vod;
    vod.hodnota = 1000;
    vod.a = {0, 40};
    vod.b = {100, 40};
    vod.vodorovna = true;
    vod.ciara = 55;
    vod.zdroj = u"dimlfac:0.5"_s;
    Kota zvi;
    zvi.hodnota = 100;
    zvi.a = {105, 40};
    zvi.b = {105, 50};
    zvi.vodorovna = false;
    zvi.ciara = 110;
    const std::vector<std::vector<Kota>> pk{{}, {vod, zvi}};  // views 2 to 4 have no entry
    const auto [nsk, npk] = _na_europske(sk, pk, rz, 0);

    // View 1: gap 20 -> top edge 20 below the front view: dy = 0 - 20 - 50 = -70.
    const Prvky ocak1 = {L(0, -30, 100, -30), Prvok::A{50, -25, 3, 0, 90, Lt::Continuous}, C(20, -25, 2, true),
                         Prvok::O{10, -26, 30, -26, 1, Lt::Continuous}, Prvok::E{60, -29, 70, -21, Lt::Dashed}};
    EXPECT_EQ(nsk[1], ocak1);
    // View 2: gap 40 -> 40 below: dy = 0 - 40 - 70 = -110, order and gaps kept.
    EXPECT_EQ(nsk[2], (Prvky{L(0, -50, 100, -40)}));
    EXPECT_EQ(nsk[3], sk[3]);                             // beside: not aligned
    EXPECT_EQ(nsk[4], (Prvky{L(0.5, 20, 100, 30)}));    // touching below -> touching above
    EXPECT_EQ(nsk[0], sk[0]);
    ASSERT_EQ(npk.size(), 5u);
    Kota vod_n = vod;
    vod_n.a.y = -30;
    vod_n.b.y = -30;
    vod_n.ciara = -15;  // horizontal: its line moves; every other member kept
    Kota zvi_n = zvi;
    zvi_n.a.y = -30;
    zvi_n.b.y = -20;  // vertical: ciara (its x) stays
    EXPECT_EQ(npk[1], (std::vector<Kota>{vod_n, zvi_n}));
    EXPECT_TRUE(npk[2].empty());  // a moved view without dimensions gets an empty list
    EXPECT_TRUE(npk[3].empty());
    EXPECT_EQ(pk[1][0], vod);  // the inputs are unchanged
    EXPECT_EQ(sk[1].front(), L(0, 40, 100, 40));
}

// ---------------------------------------------------------------------------
// Faces no view shows.

TEST(NeurcenePlochy, HollowSectionsIAndUSections) {
    // M 100 x 100 x 5: the inner wall lines at 5 and 95, broken at 500 by a
    // gap of 2 (or drawn whole).
    const Rozsah F{0, 0, 1000, 100};
    const Prvky stena_prerusena = {L(0, 5, 499, 5), L(501, 5, 1000, 5), L(0, 95, 499, 95), L(501, 95, 1000, 95)};
    const Prvky f = s(premietanie_obdlznik(F), stena_prerusena);
    // The views above and below are lower than h (the highest view of height h
    // would decide itself).
    const Rozsah pod{0, -150, 1000, -100}, nad{0, 200, 1000, 250};
    struct Pripad {
        const char* popis;
        std::vector<Prvky> sk;
        std::vector<Rozsah> rz;
        QString code;
        double h, b, tw, tf;
        QStringList ocak;
    };
    // I 200 x 100, tw 10: the flange view's web lines at 45 and 55 above its bottom.
    const Rozsah If{0, 0, 1000, 200}, Ip{0, -300, 1000, -200}, In{0, 300, 1000, 400};
    const Prvky web_cely = {L(0, -255, 1000, -255), L(0, -245, 1000, -245)};
    const Prvky web_preruseny = {L(0, -255, 1000, -255), L(0, -245, 400, -245), L(402, -245, 1000, -245)};
    const Prvky web_nad = {L(0, 345, 400, 345), L(402, 345, 1000, 345), L(0, 355, 1000, 355)};
    const std::vector<Pripad> pripady = {
        {"M front view alone", {f}, {F}, u"M"_s, 100, 100, 5, 5, {u"o"_s, u"u"_s, u"h"_s}},
        {"M with a view below", {f, premietanie_obdlznik(pod)}, {F, pod}, u"M"_s, 100, 100, 5, 5, {u"u"_s, u"h"_s}},
        {"M with views above and below", {f, premietanie_obdlznik(pod), premietanie_obdlznik(nad)}, {F, pod, nad}, u"M"_s, 100, 100, 5, 5, {u"h"_s}},
        {"M the highest view of height h decides", {f, premietanie_obdlznik(pod), premietanie_obdlznik({0, 200, 1000, 300})},
         {F, pod, {0, 200, 1000, 300}}, u"M"_s, 100, 100, 5, 5, {u"u"_s, u"h"_s}},
        {"M bottom inner line whole", {s(premietanie_obdlznik(F), {L(0, 5, 1000, 5), L(0, 95, 499, 95)})}, {F}, u"M"_s, 100, 100, 5, 5, {}},
        {"M a dashed line anywhere", {f, {L(0, -150, 10, -150, true)}}, {F, pod}, u"M"_s, 100, 100, 5, 5, {}},
        {"M no view of height h", {f}, {F}, u"M"_s, 120, 120, 5, 5, {}},
        {"an angle", {f}, {F}, u"L"_s, 100, 100, 5, 5, {}},
        {"I flange view below, web broken", {premietanie_obdlznik(If), s(premietanie_obdlznik(Ip), web_preruseny)}, {If, Ip}, u"I"_s, 200, 100, 10, 10,
         {u"u"_s}},
        {"I flange views below and above, broken", {premietanie_obdlznik(If), s(premietanie_obdlznik(Ip), web_preruseny), s(premietanie_obdlznik(In), web_nad)},
         {If, Ip, In}, u"I"_s, 200, 100, 10, 10, {}},
        {"I web drawn whole", {premietanie_obdlznik(If), s(premietanie_obdlznik(Ip), web_cely)}, {If, Ip}, u"I"_s, 200, 100, 10, 10, {}},
        // Gaps summing to exactly 1.0 mm still count as whole; 1.0625 does not.
        {"I gaps of exactly 1.0", {premietanie_obdlznik(If), s(premietanie_obdlznik(Ip), {L(0, -255, 1000, -255), L(0, -245, 499.5, -245),
                                                                  L(500.5, -245, 1000, -245)})},
         {If, Ip}, u"I"_s, 200, 100, 10, 10, {}},
        {"I gaps of 1.0625", {premietanie_obdlznik(If), s(premietanie_obdlznik(Ip), {L(0, -255, 1000, -255), L(0, -245, 499.5, -245),
                                                             L(500.5625, -245, 1000, -245)})},
         {If, Ip}, u"I"_s, 200, 100, 10, 10, {u"u"_s}},
        // A line 0.625 off the height sought does not count; 0.5 does.
        {"I web line 0.5 off", {premietanie_obdlznik(If), s(premietanie_obdlznik(Ip), {L(0, -255, 1000, -255), L(0, -244.5, 1000, -244.5)})},
         {If, Ip}, u"I"_s, 200, 100, 10, 10, {}},
        {"I web line 0.625 off", {premietanie_obdlznik(If), s(premietanie_obdlznik(Ip), {L(0, -255, 1000, -255), L(0, -244.375, 1000, -244.375)})},
         {If, Ip}, u"I"_s, 200, 100, 10, 10, {u"u"_s}},
        {"U web line at tw from the back", {premietanie_obdlznik(If), s(premietanie_obdlznik(Ip), {L(0, -290, 1000, -290)})}, {If, Ip}, u"U"_s, 200,
         100, 10, 10, {}},
        {"U web line missing", {premietanie_obdlznik(If), s(premietanie_obdlznik(Ip), {L(0, -290, 500, -290)})}, {If, Ip}, u"U"_s, 200, 100, 10, 10,
         {u"u"_s}},
        // Two views of height h: the higher one without aligned flange views
        // gives way to the next one.
        {"I a higher front view without flange views", {premietanie_obdlznik({2000, 500, 3000, 700}), premietanie_obdlznik(If),
                                                        s(premietanie_obdlznik(Ip), web_preruseny)},
         {{2000, 500, 3000, 700}, If, Ip}, u"I"_s, 200, 100, 10, 10, {u"u"_s}},
    };
    for (const Pripad& p : pripady)
        EXPECT_EQ(_neurcene_plochy(p.sk, p.rz, p.code, p.h, p.b, p.tw, p.tf, 1.0), p.ocak) << p.popis;
}

}  // namespace premietanie_test

// ---------------------------------------------------------------------------
// Drawn sheets: views found by the view detection of a DXF drawing.

#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/kresba/pohlady_detail.hpp"

namespace premietanie_test {

namespace {

const drawing::testsupport::PeroVykresu PLNA{QStringLiteral("0"), 50};

struct Kresba {
    drawing::testsupport::VzorkaVykresu v;
    void l(double x1, double y1, double x2, double y2, bool skryta = false) {
        drawing::testsupport::PeroVykresu p = PLNA;
        if (skryta) p.typ = QStringLiteral("DASHED");
        v.ciara_perom(v.model(), x1, y1, x2, y2, p);
    }
    void obd(double x0, double y0, double x1, double y1) {
        l(x0, y0, x1, y0), l(x1, y0, x1, y1), l(x1, y1, x0, y1), l(x0, y1, x0, y0);
    }
    std::pair<std::vector<Prvky>, std::vector<Rozsah>> pohlady_() {
        std::vector<Prvky> sk = pohlady(v.doc());
        std::vector<Rozsah> rz;
        for (const Prvky& p : sk) rz.push_back(rozsah_prvkov(p));
        return {sk, rz};
    }
};

}  // namespace

TEST(PremietanieVykresu, ThirdAngleIBeamMovedToFirstAngle) {
    // I 200 x 100 x 10 whose lower flange ends at 950; the view of the upper
    // flange is drawn above the front view, where third-angle projection puts
    // it, and shows that end hidden.
    Kresba k;
    k.l(0, 200, 1000, 200), k.l(0, 0, 950, 0), k.l(0, 0, 0, 200);
    k.l(1000, 200, 1000, 10), k.l(950, 10, 1000, 10), k.l(950, 0, 950, 10);
    k.l(0, 10, 950, 10), k.l(0, 190, 1000, 190);
    k.obd(0, 300, 1000, 400);
    k.l(950, 300, 950, 400, true);
    const auto [sk, rz] = k.pohlady_();
    ASSERT_EQ(sk.size(), 2u);
    const int f = rz[0].y0 == 0.0 ? 0 : 1, p = 1 - f;
    ASSERT_EQ(rz[size_t(p)], (Rozsah{0, 300, 1000, 400}));
    const Premietanie r = _premietanie(sk, rz, u"I"_s, 200, 100, 6, 10, 1.0);
    EXPECT_EQ(r.kod, std::optional<QString>(u"A"_s));
    EXPECT_EQ(r.znaky, (Znaky{{u"I: koniec dolnej pásnice x≈950.0 v susednom pohľade skrytý"_s, u"A"_s}}));
    EXPECT_EQ(r.celny, std::optional<int>(f));
    // Moved below the front view at the same gap of 100: the decision is now
    // first-angle.
    const auto [sk2, koty2] = _na_europske(sk, {}, rz, f);
    EXPECT_EQ(rozsah_prvkov(sk2[size_t(p)]), (Rozsah{0, -200, 1000, -100}));
    std::vector<Rozsah> rz2;
    for (const Prvky& v : sk2) rz2.push_back(rozsah_prvkov(v));
    EXPECT_EQ(_premietanie(sk2, rz2, u"I"_s, 200, 100, 6, 10, 1.0).kod, std::optional<QString>(u"E"_s));
}

TEST(PremietanieVykresu, HollowSectionWithoutHiddenEdges) {
    // RHS 200 x 100 x 8: a front view 200 high and its top view 100 high below
    // it, no hidden edges: the faces below and behind are seen nowhere.
    Kresba k;
    k.obd(0, 0, 1000, 200);
    k.obd(0, -300, 1000, -200);
    const auto [sk, rz] = k.pohlady_();
    ASSERT_EQ(sk.size(), 2u);
    EXPECT_EQ(_neurcene_plochy(sk, rz, u"M"_s, 200, 100, 8, 8, 1.0), (QStringList{u"u"_s, u"h"_s}));
    // An inner wall drawn over the whole length: the drawing shows hidden
    // detail, nothing is reported.
    k.l(0, 8, 1000, 8);
    const auto [sk2, rz2] = k.pohlady_();
    EXPECT_TRUE(_neurcene_plochy(sk2, rz2, u"M"_s, 200, 100, 8, 8, 1.0).isEmpty());
}

}  // namespace premietanie_test
