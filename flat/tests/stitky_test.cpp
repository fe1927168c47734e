// The labels of multi-part sheets: the division of a sheet among its part
// descriptions (its three refusals, the alignment limit, views joined by
// alignment and by nearness, texts to the nearest part), position balloons
// drawn as blocks (what is and is not a balloon, the description window,
// mirror twins and shared descriptions) and position headings. Sheets are
// drawn with the DXF library; expected texts are those the labels state.

#include <gtest/gtest.h>

#include <algorithm>

#include "base/text.hpp"
#include "drawing/diery/prierez.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/document.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/kresba/pohlady_detail.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/stitky/stitky.hpp"
#include "flat/stitky/stitky_detail.hpp"
#include "flat/tests/harok_listu.hpp"
#include "testsupport/qt_print.hpp"

namespace stitky_test {

using namespace flat;
using namespace flat::plochy;
using namespace flat::kresba;
using namespace flat::stitky;

using harok_listu::HRANA;
using harok_listu::obdlznik;

namespace {

using namespace Qt::StringLiterals;

TextovyZaznam stitky_T(const char* t, double x, double y, int rot = 0, double h = 2.5) { return {base::to_q(t), x, y, rot, h}; }

std::vector<Rozsah> rozsahy(const std::vector<Prvky>& sk) {
    std::vector<Rozsah> r;
    for (const Prvky& p : sk) r.push_back(rozsah_prvkov(p));
    return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// Sheets of described parts

TEST(CastiListu, DistanceToABox) {
    const Rozsah bb{10, 20, 30, 40};
    EXPECT_EQ(_vzd_bbox(15, 25, bb), 0.0);
    EXPECT_EQ(_vzd_bbox(10, 40, bb), 0.0);
    EXPECT_EQ(_vzd_bbox(7, 16, bb), 5.0);
    EXPECT_EQ(_vzd_bbox(33, 44, bb), 5.0);
    EXPECT_EQ(_vzd_bbox(20, 50, bb), 10.0);
}

TEST(CastiListu, Refusals) {
    using Popisky = std::vector<std::pair<QString, Bod>>;
    {
        drawing::testsupport::VzorkaVykresu v;
        const Texty t{stitky_T("Pos. 1 IPE200 ... 1x", 0, 0), stitky_T("Pos. 2 IPE200 ... 1x", 500, 0)};
        const auto r = _casti_listu(v.doc(), t, Popisky{{u"1"_s, {0, 0}}, {u"2"_s, {500, 0}}});
        EXPECT_EQ(std::get<QString>(r), u"vo výkrese sa nenašiel pohľad dielu"_s);
    }
    {
        // One view for two positions.
        drawing::testsupport::VzorkaVykresu v;
        obdlznik(v, {0, 0, 1000, 100});
        const auto r = _casti_listu(v.doc(), {}, Popisky{{u"1"_s, {0, 150}}, {u"2"_s, {800, 150}}});
        EXPECT_EQ(std::get<QString>(r), u"dva popisy dielov sú najbližšie tomu istému pohľadu"_s);
    }
    // Seeds one above the other: aligned within 0.6 at both edges (the limit
    // included), not with 0.61 at either; "12" sorts before "7".
    struct Pripad {
        double dx0, dx1;
        bool zarovnane;
    };
    for (const Pripad& p : {Pripad{0.0, 0.0, true}, Pripad{0.6, -0.5, true}, Pripad{0.61, 0.0, false},
                            Pripad{0.0, 0.61, false}}) {
        SCOPED_TRACE(p.dx0);
        drawing::testsupport::VzorkaVykresu v;
        obdlznik(v, {0, 0, 1000, 100});
        obdlznik(v, {0 + p.dx0, -400, 1000 + p.dx1, -300});
        const auto r = _casti_listu(v.doc(), {}, Popisky{{u"7"_s, {0, 150}}, {u"12"_s, {0, -250}}});
        if (p.zarovnane)
            EXPECT_EQ(std::get<QString>(r), u"popisy 12 a 7 sú pri pohľadoch toho istého dielu (zarovnané pohľady)"_s);
        else
            EXPECT_EQ(std::get<std::vector<CastListu>>(r).size(), 2u);
    }
}

TEST(CastiListu, ViewsAndTextsGoToTheirParts) {
    drawing::testsupport::VzorkaVykresu v;
    // Part 1: a long front view, its top view below (aligned with the seed),
    // a side view to the right and a section beside that side view (it joins
    // through the side view, which joined earlier in the same pass).
    const Rozsah f1{0, 0, 1000, 100}, p1{0, -300, 1000, -200}, b1{1100, 0, 1150, 100}, r1{1300, 0, 1350, 100};
    // Part 2: one view far below, and a view aligned with part 1's seed that
    // lies nearer to part 2 (alignment wins over nearness).
    const Rozsah f2{0, -2000, 600, -1900}, z2{0, -1700, 1000, -1600};
    for (const Rozsah& r : {f1, p1, b1, r1, f2, z2}) obdlznik(v, r);
    const Texty t{stitky_T("Pos. 1 IPE200 ... 1x", 0, 150), stitky_T("Pos. 2 HEA100 ... 1x", 0, -1850), stitky_T("950", 500, 120),
                  stitky_T("x", 700, -1950), stitky_T("v poli", 1300, -1000)};
    // "v poli" lies inside part 1's box (which reaches down to the aligned
    // view), though nearer to part 2's views.
    const auto r =
        _casti_listu(v.doc(), t, {{u"1"_s, {0, 150}}, {u"2"_s, {0, -1850}}, {u"1"_s, {5000, 5000}}});
    const auto& casti = std::get<std::vector<CastListu>>(r);
    ASSERT_EQ(casti.size(), 2u);
    EXPECT_EQ(casti[0].pozicia, u"1"_s);
    EXPECT_EQ(casti[1].pozicia, u"2"_s);
    auto m1 = rozsahy(casti[0].pohlady), m2 = rozsahy(casti[1].pohlady);
    auto obsahuje = [](const std::vector<Rozsah>& v, const Rozsah& r) { return std::count(v.begin(), v.end(), r) == 1; };
    EXPECT_EQ(m1.size(), 5u);
    for (const Rozsah& x : {f1, p1, b1, r1, z2}) EXPECT_TRUE(obsahuje(m1, x)) << x.x0 << " " << x.y0;
    EXPECT_EQ(m2, std::vector<Rozsah>{f2});
    // The views come out in view order whatever the order they joined in.
    const auto vsetky = rozsahy(pohlady(v.doc()));
    std::vector<size_t> poradie;
    for (const Rozsah& x : m1) poradie.push_back(size_t(std::find(vsetky.begin(), vsetky.end(), x) - vsetky.begin()));
    EXPECT_TRUE(std::is_sorted(poradie.begin(), poradie.end()));
    // Texts: each to the nearest part, in text order.
    ASSERT_EQ(casti[0].texty.size(), 3u);
    ASSERT_EQ(casti[1].texty.size(), 2u);
    EXPECT_EQ(casti[0].texty[0].text, u"Pos. 1 IPE200 ... 1x"_s);
    EXPECT_EQ(casti[0].texty[1].text, u"950"_s);
    EXPECT_EQ(casti[1].texty[0].text, u"Pos. 2 HEA100 ... 1x"_s);
    EXPECT_EQ(casti[1].texty[1].text, u"x"_s);
    EXPECT_EQ(casti[0].texty[2].text, u"v poli"_s);
}

TEST(CastiListu, TextEquallyNearTwoPartsGoesToTheFirstDescribed) {
    drawing::testsupport::VzorkaVykresu v;
    obdlznik(v, {0, 0, 100, 100});
    obdlznik(v, {300, 0, 400, 100});
    const Texty t{stitky_T("Pos. 2", 350, 150), stitky_T("Pos. 1", 50, 150), stitky_T("stred", 200, 50)};
    const auto r = _casti_listu(v.doc(), t, {{u"2"_s, {350, 150}}, {u"1"_s, {50, 150}}});
    const auto& casti = std::get<std::vector<CastListu>>(r);
    ASSERT_EQ(casti.size(), 2u);
    EXPECT_EQ(casti[0].pozicia, u"2"_s);
    ASSERT_EQ(casti[0].texty.size(), 2u);
    EXPECT_EQ(casti[0].texty[1].text, u"stred"_s);
}

// ---------------------------------------------------------------------------
// Position balloons

namespace {

// A balloon block: `oblukov` arcs, the given texts (MTEXT when `mtext`) and
// `navyse` further lines, placed at (x, y).
struct Balon {
    std::vector<const char*> texty{"006"};
    int oblukov = 2;
    int navyse = 0;
    double vyska = 2.5;
    bool mtext = false;
};

QString vloz_balon(drawing::testsupport::VzorkaVykresu& v, const QString& meno, const Balon& b, double x, double y) {
    dxf::entities::BaseLayout& blk = v.blok(meno);
    for (int i = 0; i < b.oblukov; ++i) v.oblk(blk, 0, 0, 4, i * 180.0, i * 180.0 + 180.0);
    for (const char* t : b.texty) {
        dxf::entities::Entity* e = b.mtext ? static_cast<dxf::entities::Entity*>(v.mtext_na(blk, base::to_q(t), -2, -1))
                                           : static_cast<dxf::entities::Entity*>(v.text_na(blk, base::to_q(t), -2, -1));
        e->dxf().set(b.mtext ? "char_height" : "height", dxf::tags::Value(b.vyska));
    }
    for (int i = 0; i < b.navyse; ++i) v.ciara(blk, -4, 0, -10 - i, -10);
    return v.vloz_na(v.model(), meno, x, y)->handle();
}

}  // namespace

TEST(KruzkyListu, WhatIsABalloon) {
    struct Pripad {
        const char* nazov;
        Balon b;
        int pocet;
        const char* poz;
        double vys;
    };
    const std::vector<Pripad> pripady = {
        {"006", {{"006"}}, 1, "006", 2.5},
        {"SG1", {{"SG1"}}, 1, "SG1", 2.5},
        {"blanks", {{" 006 "}}, 1, "006", 2.5},
        {"mtext", {{"12"}, 2, 0, 3.5, true}, 1, "12", 3.5},
        {"four lines more", {{"006"}, 2, 3}, 1, "006", 2.5},
        {"height 0", {{"006"}, 2, 0, 0.0}, 1, "006", 2.5},
        {"small letters", {{"sg1"}}, 0, nullptr, 0},
        {"four letters", {{"ABCD1"}}, 0, nullptr, 0},
        {"five digits", {{"12345"}}, 0, nullptr, 0},
        {"three arcs", {{"006"}, 3}, 0, nullptr, 0},
        {"two texts", {{"006", "007"}}, 0, nullptr, 0},
        {"seven entities", {{"006"}, 2, 4}, 0, nullptr, 0},
    };
    int n = 0;
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        drawing::testsupport::VzorkaVykresu v;
        const QString h = vloz_balon(v, QString("B%1").arg(++n), p.b, 100, 200);
        // The description: at the mark's height, 8 to the right of it.
        const Texty t{stitky_T("L 50x5 .....2x", 106, 199)};
        const auto [kotvy, vsetky] = kruzky_listu(v.doc(), t);
        EXPECT_EQ(vsetky, p.pocet);
        if (!p.poz) {
            EXPECT_TRUE(kotvy.empty());
            continue;
        }
        ASSERT_EQ(kotvy.size(), 1u);
        const KotvaListu& k = *kotvy[0];
        EXPECT_EQ(k.poz, base::to_q(p.poz));
        EXPECT_EQ(k.x, 98.0);
        EXPECT_EQ(k.y, 199.0);
        EXPECT_EQ(k.vys, p.vys);
        EXPECT_EQ(k.y_b, 199.0);
        EXPECT_EQ(k.popis, std::optional<int>(0));
        EXPECT_EQ(k.druh, u"diel"_s);
        EXPECT_EQ(k.krouzky, QStringList{h});
        EXPECT_EQ(k.handle, h);
        EXPECT_FALSE(k.zrkadlo);
        EXPECT_EQ(k.chyba, QString());
        EXPECT_FALSE(k.nadpis);
    }
}

TEST(KruzkyListu, DescriptionWindowAndKind) {
    // The mark's point is (98, 199), its height 2.5: the window is
    // 98 < x <= 110.5, 191.5 <= y <= 206.5, rotation 0.
    struct Pripad {
        const char* nazov;
        Texty texty;
        std::optional<int> popis;
        const char* druh;
    };
    const std::vector<Pripad> pripady = {
        {"right edge", {stitky_T("HEA200 ...1x", 110.5, 199)}, 0, "diel"},
        {"too far", {stitky_T("HEA200 ...1x", 110.625, 199)}, std::nullopt, nullptr},
        {"left of the mark", {stitky_T("HEA200 ...1x", 98, 199)}, std::nullopt, nullptr},
        {"3 heights up", {stitky_T("HEA200 ...1x", 100, 206.5)}, 0, "diel"},
        {"too high", {stitky_T("HEA200 ...1x", 100, 206.625)}, std::nullopt, nullptr},
        {"rotated", {stitky_T("HEA200 ...1x", 100, 199, 90)}, std::nullopt, nullptr},
        {"no count, section or plate", {stitky_T("Bemerkung", 100, 199)}, std::nullopt, nullptr},
        {"nearer in height wins", {stitky_T("HEA200 ...1x", 100, 203), stitky_T("Blech 10 ...2x", 100, 197)}, 1, "diel"},
        {"earlier on equal", {stitky_T("HEA200 ...1x", 100, 201), stitky_T("IPE100 ...2x", 100, 197)}, 0, "diel"},
        {"bolts", {stitky_T("ISO4017 M16x50....16x", 100, 199)}, 0, "ine"},
        {"assembly", {stitky_T("Schweissgruppe HEA200 ....1x", 100, 199)}, 0, "zvarok"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        drawing::testsupport::VzorkaVykresu v;
        vloz_balon(v, QStringLiteral("B"), {}, 100, 200);
        const auto [kotvy, vsetky] = kruzky_listu(v.doc(), p.texty);
        EXPECT_EQ(vsetky, 1);
        if (!p.popis) {
            EXPECT_TRUE(kotvy.empty());
            continue;
        }
        ASSERT_EQ(kotvy.size(), 1u);
        EXPECT_EQ(kotvy[0]->popis, p.popis);
        EXPECT_EQ(kotvy[0]->druh, base::to_q(p.druh));
    }
}

TEST(KruzkyListu, SharedDescriptionsAndMirrorTwins) {
    const char* wie = "L-Stahl 120/80/10.....1x wie gezeichnet / …1x spiegelbildlich";
    {
        // Two balloons sharing the as-drawn / mirrored description: one anchor
        // for the upper piece, its twin the lower balloon.
        drawing::testsupport::VzorkaVykresu v;
        const QString h1 = vloz_balon(v, "A", {{"006"}}, 100, 200);
        const QString h2 = vloz_balon(v, "B", {{"007"}}, 100, 195);
        const auto [kotvy, vsetky] = kruzky_listu(v.doc(), {stitky_T(wie, 106, 197)});
        EXPECT_EQ(vsetky, 2);
        ASSERT_EQ(kotvy.size(), 1u);
        EXPECT_EQ(kotvy[0]->poz, u"006"_s);
        EXPECT_EQ(kotvy[0]->krouzky, (QStringList{h1, h2}));
        EXPECT_EQ(kotvy[0]->handle, h1);
        EXPECT_EQ(kotvy[0]->y, 199.0);
        EXPECT_EQ(kotvy[0]->y_b, 194.0);
        ASSERT_TRUE(kotvy[0]->zrkadlo);
        EXPECT_EQ(kotvy[0]->zrkadlo->poz, std::optional<QString>(u"007"_s));
        EXPECT_EQ(kotvy[0]->zrkadlo->pocet, 1);
        EXPECT_EQ(kotvy[0]->chyba, QString());
    }
    // Without both phrases, or with three balloons: an error naming the
    // marks top first and quoting the first line.
    struct Pripad {
        std::vector<std::pair<const char*, double>> kruzky;
        const char* popis;
        const char* chyba;
    };
    const std::vector<Pripad> pripady = {
        {{{"007", 195}, {"006", 200}},
         "L-Stahl 120/80/10.....2x\nS235",
         "krúžky 006, 007 majú jeden spoločný popis „L-Stahl 120/80/10.....2x“ bez „wie gezeichnet / spiegelbildlich“ — "
         "ktorý kus je ktorý, výkres neurčuje"},
        {{{"006", 200}, {"007", 197}, {"008", 194}},
         wie,
         "krúžky 006, 007, 008 majú jeden spoločný popis „L-Stahl 120/80/10.....1x wie gezeichnet / …1x "
         "spiegelbildlich“ bez „wie gezeichnet / spiegelbildlich“ — ktorý kus je ktorý, výkres neurčuje"},
    };
    for (const Pripad& p : pripady) {
        drawing::testsupport::VzorkaVykresu v;
        int n = 0;
        for (const auto& [m, y] : p.kruzky) vloz_balon(v, QString("K%1").arg(++n), {{m}}, 100, y);
        const auto [kotvy, vsetky] = kruzky_listu(v.doc(), {stitky_T(p.popis, 106, 197)});
        EXPECT_EQ(vsetky, int(p.kruzky.size()));
        ASSERT_EQ(kotvy.size(), 1u);
        EXPECT_EQ(kotvy[0]->chyba, base::to_q(p.chyba));
        EXPECT_FALSE(kotvy[0]->zrkadlo);
    }
    // One balloon whose description names mirrored pieces: a twin without a
    // balloon of its own; a mirror word without a count in front is none, and
    // a count too long for any sheet is no count (and no crash).
    struct Jeden {
        const char* popis;
        std::optional<int> pocet;
    };
    for (const Jeden& j : {Jeden{"Blech 10x200 ...2x spiegelbildlich", 2}, Jeden{"HEA200 ...1x, spiegelbildlich", {}},
                           Jeden{"HEA200 ...1x, 1234567890123456789012345 spiegelbildlich", {}}}) {
        SCOPED_TRACE(j.popis);
        drawing::testsupport::VzorkaVykresu v;
        vloz_balon(v, "A", {}, 100, 200);
        const auto [kotvy, vsetky] = kruzky_listu(v.doc(), {stitky_T(j.popis, 106, 199)});
        ASSERT_EQ(kotvy.size(), 1u);
        if (j.pocet) {
            ASSERT_TRUE(kotvy[0]->zrkadlo);
            EXPECT_FALSE(kotvy[0]->zrkadlo->poz);
            EXPECT_EQ(kotvy[0]->zrkadlo->pocet, *j.pocet);
        } else {
            EXPECT_FALSE(kotvy[0]->zrkadlo);
        }
    }
}

TEST(KruzkyListu, BareBalloonsAndOrder) {
    drawing::testsupport::VzorkaVykresu v;
    for (int i = 0; i < 3; ++i) vloz_balon(v, QString("K%1").arg(i), {{"010"}}, 100 * i, 50);
    EXPECT_EQ(kruzky_listu(v.doc(), {}), (std::pair<Kotvy, int>{{}, 3}));
    // Anchors top to bottom, then left to right.
    drawing::testsupport::VzorkaVykresu w;
    vloz_balon(w, "A", {{"1"}}, 500, 100);
    vloz_balon(w, "B", {{"2"}}, 100, 100);
    vloz_balon(w, "C", {{"3"}}, 300, 400);
    const Texty t{stitky_T("PL10 ..1x", 506, 99), stitky_T("PL10 ..1x", 106, 99), stitky_T("PL10 ..1x", 306, 399)};
    const auto [kotvy, n] = kruzky_listu(w.doc(), t);
    ASSERT_EQ(kotvy.size(), 3u);
    EXPECT_EQ(kotvy[0]->poz, u"3"_s);
    EXPECT_EQ(kotvy[1]->poz, u"2"_s);
    EXPECT_EQ(kotvy[2]->poz, u"1"_s);
}

// ---------------------------------------------------------------------------
// Position headings

TEST(NadpisyListu, Headings) {
    struct Pripad {
        TextovyZaznam t;
        const char* poz;
        const char* druh;
        std::optional<int> zrkadlo;
        const char* chyba = nullptr;  // a heading the sheet's form does not take: its anchor's error
    };
    const QString nekoniec = u" — diel z pohľadu pod ním sa nečítal, ručne"_s;
    const std::vector<Pripad> pripady = {
        {stitky_T("Pos. 002 L-Profil 70/70/7 L=5996 ... 2x", 10, 20, 0, 3.5), "002", "diel", {}},
        {stitky_T("Pos. 001\nBlech / metal sheet t=12\n2x", 10, 20), "001", "diel", {}},
        {stitky_T("pos 12a ... 3x", 10, 20), "12a", "ine", {}},
        {stitky_T("Pos. 002 L-Profil 70/70/7 L=5996 ... 2x", 10, 20, 90), nullptr, nullptr, {}},
        {stitky_T("Pos. 006 und 007 zum Ausgleich …", 10, 20), nullptr, nullptr, {}},
        {stitky_T("Pos. Pr79  SHS80*5  L=4237,26", 10, 20), nullptr, nullptr, {}},
        {stitky_T("Pos. 12345 ... 1x", 10, 20),
         "12345",
         "ine",
         {},
         "nadpis „Pos. 12345 ... 1x“: značka „12345“ nie je značka pozície listu (skupiny najviac štyroch číslic s "
         "písmenom, oddelené „-“, „.“, „/“ alebo „_“, a nič ďalšie za ňou)"},
        {stitky_T("Pos. 5 HEA200 ...2x45", 10, 20),
         "5",
         "diel",
         {},
         "nadpis „Pos. 5 HEA200 ...2x45“: „2x45“ neudáva počet kusov (celé číslo od 1, napr. „... 2x“)"},
        {stitky_T("Pos. 5 HEA200 ... 2x\n45", 10, 20),
         "5",
         "diel",
         {},
         "nadpis „Pos. 5 HEA200 ... 2x 45“: „2x 45“ neudáva počet kusov (celé číslo od 1, napr. „... 2x“)"},
        {stitky_T("Pos. 5 HEA200 ... 0x", 10, 20),
         "5",
         "diel",
         {},
         "nadpis „Pos. 5 HEA200 ... 0x“: „0x“ neudáva počet kusov (celé číslo od 1, napr. „... 2x“)"},
        // A part without any count stated on the sheet: no heading of a sheet.
        {stitky_T("Pos. 5 HEA200", 10, 20), nullptr, nullptr, {}},
        {stitky_T("Pos. 003 Baugruppe HEA200 ... 1x", 10, 20), "003", "zvarok", {}},
        {stitky_T("Pos. 022 L-Stahl 120/80/10.....1x wie gezeichnet / ...1x spiegelbildlich", 10, 20), "022", "diel",
         1},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.t.text.toStdString());
        const Kotvy k = nadpisy_listu({stitky_T("iné", 0, 0), p.t});
        if (!p.poz) {
            EXPECT_TRUE(k.empty());
            continue;
        }
        ASSERT_EQ(k.size(), 1u);
        EXPECT_EQ(k[0]->poz, base::to_q(p.poz));
        EXPECT_EQ(k[0]->druh, base::to_q(p.druh));
        EXPECT_EQ(k[0]->popis, std::optional<int>(1));
        EXPECT_EQ(k[0]->x, p.t.x);
        EXPECT_EQ(k[0]->y, p.t.y);
        EXPECT_EQ(k[0]->y_b, p.t.y);
        EXPECT_EQ(k[0]->vys, p.t.h);
        EXPECT_TRUE(k[0]->nadpis);
        EXPECT_FALSE(k[0]->advance);
        EXPECT_TRUE(k[0]->krouzky.isEmpty());
        EXPECT_EQ(k[0]->zrkadlo ? std::optional<int>(k[0]->zrkadlo->pocet) : std::nullopt, p.zrkadlo);
        if (k[0]->zrkadlo) EXPECT_FALSE(k[0]->zrkadlo->poz);
        EXPECT_EQ(k[0]->chyba, p.chyba ? base::to_q(p.chyba) + nekoniec : QString());
    }
    // Where another heading states its count, one that states none is not
    // taken either, and keeps its field.
    const Kotvy dva =
        nadpisy_listu({stitky_T("Pos. 1 Blech t=10 ... 2x", 0, 20), stitky_T("Pos. 2 Blech t=8", 300, 20)});
    ASSERT_EQ(dva.size(), 2u);
    EXPECT_EQ(dva[0]->chyba, QString());
    EXPECT_EQ(dva[0]->n, std::optional<int>(2));
    EXPECT_EQ(dva[1]->chyba,
              u"nadpis „Pos. 2 Blech t=8“ neuvádza počet kusov (iné nadpisy listu ho uvádzajú, napr. „... "_s
              u"2x“)"_s +
                  nekoniec);
    EXPECT_EQ(dva[1]->n, std::optional<int>(0));
    // Two at one height: the left first; a higher one before both.
    const Kotvy k = nadpisy_listu(
        {stitky_T("Pos. 1 ..1x", 500, 10), stitky_T("Pos. 2 ..1x", 100, 10), stitky_T("Pos. 3 ..1x", 900, 50)});
    ASSERT_EQ(k.size(), 3u);
    EXPECT_EQ(k[0]->poz, u"3"_s);
    EXPECT_EQ(k[1]->poz, u"2"_s);
    EXPECT_EQ(k[2]->poz, u"1"_s);
}

// ---------------------------------------------------------------------------
// A heading's angle against the drawn end view

namespace {

// The end view of an angle with its heel at (x, y): outer legs w wide and h
// high, inner edges at th from the bottom and tv from the left edge, which
// start where the inner edges meet (or at `od_x` for the horizontal one).
struct Uholnik {
    double w = 150, h = 150, th = 12, tv = 12;
    bool skryta = false;
    double od_x = -1;
    bool dva_vnutorne = false;
};
void uholnik(drawing::testsupport::VzorkaVykresu& v, double x, double y, const Uholnik& u) {
    auto& m = v.model();
    v.ciara_perom(m, x, y, x + u.w, y, HRANA);
    v.ciara_perom(m, x, y, x, y + u.h, HRANA);
    v.ciara_perom(m, x + u.w, y, x + u.w, y + u.th, HRANA);
    v.ciara_perom(m, x, y + u.h, x + u.tv, y + u.h, HRANA);
    drawing::testsupport::PeroVykresu vnutro = HRANA;
    if (u.skryta) vnutro.typ = QStringLiteral("DASHED");
    v.ciara_perom(m, x + (u.od_x >= 0 ? u.od_x : u.tv), y + u.th, x + u.w, y + u.th, vnutro);
    v.ciara_perom(m, x + u.tv, y + u.th, x + u.tv, y + u.h, HRANA);
    if (u.dva_vnutorne) v.ciara_perom(m, x + u.tv, y + u.th + 3, x + u.w, y + u.th + 3, HRANA);
}

}  // namespace

TEST(UholnikZKresby, EndViewMeasures) {
    using V = std::optional<std::tuple<double, double, double>>;
    struct Pripad {
        const char* nazov;
        Uholnik u;
        V ocak;
    };
    const std::vector<Pripad> pripady = {
        {"150 x 150 x 12", {}, V{{150.0, 150.0, 12.0}}},
        {"unequal, the larger leg first", {100, 150, 10, 10}, V{{150.0, 100.0, 10.0}}},
        {"11.9 and 12.1", {150, 150, 11.9, 12.1}, V{{150.0, 150.0, 12.0}}},
        {"11.8 and 12.1", {150, 150, 11.8, 12.1}, std::nullopt},
        {"dashed inner edge", {150, 150, 12, 12, true}, std::nullopt},
        {"inner edge half the width", {150, 150, 12, 12, false, 75}, std::nullopt},
        {"two inner edges on one leg", {150, 150, 12, 12, false, -1, true}, std::nullopt},
        {"too small", {9, 9, 1, 1}, std::nullopt},
        {"too slender", {100, 33, 5, 5}, std::nullopt},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        drawing::testsupport::VzorkaVykresu v;
        uholnik(v, 0, 0, p.u);
        EXPECT_EQ(_uholnik_z_kresby(v.doc()), p.ocak);
    }
    // A plain rectangle is no end view; of two that pass, the first in the
    // views' order is measured.
    drawing::testsupport::VzorkaVykresu v;
    obdlznik(v, {0, 0, 100, 100});
    EXPECT_EQ(_uholnik_z_kresby(v.doc()), std::nullopt);
    uholnik(v, 500, 0, {});
    uholnik(v, 900, 0, {120, 120, 8, 8});
    const auto r = _uholnik_z_kresby(v.doc());
    ASSERT_TRUE(r);
    const std::vector<Prvky> sk = pohlady(v.doc());
    double prvy_x = 1e9;
    for (const Prvky& p : sk) {
        const Rozsah b = rozsah_prvkov(p);
        if (b.x1 - b.x0 > 110 && b.x0 >= 500) prvy_x = std::min(prvy_x, b.x0);
    }
    EXPECT_EQ(std::get<0>(*r), prvy_x == 500 ? 150.0 : 120.0);
}

TEST(ProfilZKresby, HeadingAngleAgainstTheDrawing) {
    // A field at 1:1: the long view of an angle 150 high (measured by a
    // DIMENSION) and its end view 150 x 150 x 12.
    auto pole = [](bool s_kotou) {
        auto v = std::make_unique<drawing::testsupport::VzorkaVykresu>();
        obdlznik(*v, {0, 0, 1000, 150});
        uholnik(*v, 1300, 0, {});
        if (s_kotou) v->kota(v->model(), {500, 200, 0}, {0, 150, 0}, {1000, 150, 0});
        return v;
    };
    const auto v = pole(true);
    const auto [meno, pozn] = _profil_z_kresby(v->doc(), u"Pos. 3  L 100x100x10\n  ...1x"_s);
    EXPECT_EQ(meno, u"L150x150x12"_s);
    const auto pr1 = drawing::diery::prierez(u"L 100x100x10"_s);
    const auto pr2 = drawing::diery::prierez(u"L150x150x12"_s);
    ASSERT_TRUE(pr1 && pr2);
    EXPECT_EQ(pozn, u"nadpis „Pos. 3 L 100x100x10 ...1x“ uvádza "_s + pr1->nazov + u", kresba je "_s + pr2->nazov +
                        u" (koncový pohľad 150 × 150, hrúbka 12) — NC1 podľa kresby, nesúlad over u konštruktéra"_s);
    // The heading stands: no section, not an angle, an angle that fits a
    // view, or a drawing whose dimensions give no scale.
    const std::pair<QString, QString> nic;
    EXPECT_EQ(_profil_z_kresby(v->doc(), u"Pos. 3 ...1x"_s), nic);
    EXPECT_EQ(_profil_z_kresby(v->doc(), u"Pos. 3 HEA200 ...1x"_s), nic);
    EXPECT_EQ(_profil_z_kresby(v->doc(), u"Pos. 3 L150x150x12 ...1x"_s), nic);
    EXPECT_EQ(_profil_z_kresby(v->doc(), u"Pos. 3 L 150x100x10 ...1x"_s), nic);
    EXPECT_EQ(_profil_z_kresby(pole(false)->doc(), u"Pos. 3 L 100x100x10 ...1x"_s), nic);
}

}  // namespace stitky_test
