// The one reading of a section designation: inch figures read whole, a
// grade or standard after the designation, a name several table rows share
// chosen by the figures a file states or refused naming the rows. Figures
// are the shared section data's.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include <QDir>
#include <QFile>

#include "base/csv.hpp"
#include "base/text.hpp"
#include "profiles/core/text_util.hpp"
#include "profiles/prierez/plech.hpp"
#include "profiles/prierez/prierez.hpp"
#include "profiles/prierez/tests/udaje_prierezov.hpp"
#include "testsupport/qt_print.hpp"

namespace prierez_test {

namespace {

using namespace Qt::StringLiterals;
using profiles::prierez::citaj;
using profiles::prierez::Uvedene;

// An inch figure is read whole: a whole number, a decimal, a proper
// fraction, a whole number and a fraction joined by a hyphen or a blank;
// anything else is no figure (never the digits before a slash).
TEST(InchFigures, ReadWholeOrNotAtAll) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"4", 4.0},
        {"1/2", 0.5},
        {"1-1/2", 1.5},
        {"1 1/2", 1.5},
        {".250", 0.25},
        {",250", 0.25},
        {"0.25", 0.25},
        {"12", 12.0},
        {"3/16", 0.1875},
        {"\uff16", 6.0},
        {"1/0", std::nullopt},
        {"3/2", std::nullopt},
        {"2/2", std::nullopt},
        {"1-3/2", std::nullopt},
        {"1/", std::nullopt},
        {"/2", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1e3", std::nullopt},
        {"½", std::nullopt},
        {"1--1/2", std::nullopt},
        {"-1/2", std::nullopt},
        {"1 /2", std::nullopt},
        {"1/2/4", std::nullopt},
        {"", std::nullopt},
        {"x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(profiles::core::detail::palce(base::to_q(c.text)), c.value) << c.text;
    // A slash is a fraction where the figures are also separated by x, ×
    // or *, or a hyphen joins a whole number to it; else it separates.
    for (const char* s : {"L4X4X1/2", "L 4 x 4 x 1/2", "HSS5-1/2X3X1/4", "HSS 6 × 4 × 1/4", "PIPE1-1/2STD"})
        EXPECT_TRUE(profiles::core::detail::ma_palcovy_zlomok(base::to_q(s))) << s;
    for (const char* s : {"RHS 100/50/5", "PL10/200", "L 100/10", "HEA200", "1/2"})
        EXPECT_FALSE(profiles::core::detail::ma_palcovy_zlomok(base::to_q(s))) << s;
    // No rule of millimetres takes a fraction's slash for a separator: a
    // plate of inches is its inches in mm (it was a plate 1 × 2), thickness
    // by width; a plate whose slash separates millimetres stays one.
    using profiles::prierez::Rez;
    const struct {
        const char* text;
        std::optional<Rez> rez;
    } plechy[] = {
        {"PL1/2X6", Rez{u"PL1/2X6"_s, u"B"_s, 152.4, 12.7, 12.7, 12.7, 0}},
        {"PL 3/8 x 8", Rez{u"PL3/8X8"_s, u"B"_s, 203.2, 9.52, 9.52, 9.52, 0}},  // 9.525 to two decimals
        {"PL 1 1/2 x 12", Rez{u"PL1-1/2X12"_s, u"B"_s, 304.8, 38.1, 38.1, 38.1, 0}},
        {"PL6X1/2", std::nullopt},  // thicker than wide: no plate
        {"PL10/200", Rez{u"PL10x200"_s, u"B"_s, 200, 10, 10, 10, 0}},
    };
    for (const auto& c : plechy) EXPECT_EQ(profiles::prierez::prierez(base::to_q(c.text)), c.rez) << c.text;
    EXPECT_EQ(profiles::prierez::meno(u"PL1/2X6"_s), (profiles::prierez::Meno{u"PL1/2X6"_s, u"B"_s}));
}

// An inch fraction written any way a drawing or file writes it is one
// figure: the vulgar fractions ("3½", "¼"), a whole number and its fraction
// apart or joined by a hyphen, in any letter case; never the digits of a
// mixed number run together ("L 3 1/2" was the angle L31x2, legs 31 and a
// thickness of 2).
TEST(InchFigures, AFractionWrittenAnyWayIsOneReading) {
    const std::optional<profiles::prierez::Rez> uholnik = profiles::prierez::prierez(u"L3-1/2X3-1/2X1/4"_s);
    ASSERT_TRUE(uholnik);
    EXPECT_NEAR(uholnik->h, 3.5 * 25.4, 0.005);
    EXPECT_NEAR(uholnik->tw, 0.25 * 25.4, 0.005);
    for (const char* s : {"L3½X3½X¼", "L 3 1/2 x 3 1/2 x 1/4", "L3 1/2X3 1/2X1/4", "L 3-1/2 x 3-1/2 x 1/4", "l3½x3½x¼",
                          "L3\u2009½X3\u2009½X¼", "L 3 1\u20442 x 3 1\u20442 x 1\u20444"})
        EXPECT_EQ(profiles::prierez::prierez(QString::fromUtf8(s)), uholnik) << s;
    const std::optional<profiles::prierez::Rez> hss = profiles::prierez::prierez(u"HSS6X4X1/4"_s);
    ASSERT_TRUE(hss);
    EXPECT_EQ(profiles::prierez::prierez(u"HSS6X4X¼"_s), hss);
    EXPECT_EQ(profiles::prierez::prierez(u"HSS 5½ x 3 x ¼"_s), profiles::prierez::prierez(u"HSS5-1/2X3X1/4"_s));
    // A mixed number alone names no angle of 31.
    for (const char* s : {"L 3 1/2", "L 3½"}) {
        const std::optional<profiles::prierez::Rez> r = profiles::prierez::prierez(QString::fromUtf8(s));
        EXPECT_TRUE(!r || std::abs(r->h - 31) > 1) << s;
    }
    EXPECT_EQ(profiles::core::detail::zlomky_ascii(u"L3½X3½X¼"_s), u"L3-1/2X3-1/2X1/4"_s);
    EXPECT_EQ(profiles::core::detail::zlomky_ascii(u"PL 1 1/2 x 12"_s), u"PL 1-1/2 x 12"_s);
    // A decimal or a fraction before the blank is no whole number.
    EXPECT_EQ(profiles::core::detail::zlomky_ascii(u"2.5 1/2"_s), u"2.5 1/2"_s);
    EXPECT_EQ(profiles::core::detail::zlomky_ascii(u"HEA 200"_s), u"HEA 200"_s);
}

// A designation a world table holds as its own row, which the NC1
// catalogue builds from its name alone (an AISC channel or angle with r = 0,
// a channel of another table's figures, an IS angle under EN's name), is
// read with the row's root radius, weight and figures, the data's metric
// columns (C12X30 305 high, not the name's exact 304.8); a row that gives
// its area alone weighs that area in steel. The answers are the shared
// data's rows.
TEST(SectionReading, AWorldRowGivesItsRadiusFiguresAndWeight) {
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    const struct {
        const char* text;
        const char* subor;
        const char* riadok;
    } cases[] = {
        {"C12X30", "us_c.csv", "C12X30"},
        {"C8X11.5", "us_c.csv", "C8X11.5"},
        {"C 8 x 11.5", "us_c.csv", "C8X11.5"},
        {"MC8X20", "us_mc.csv", "MC8X20"},
        {"MC6X15.1", "us_mc.csv", "MC6X15.1"},
        {"L3-1/2X3-1/2X1/4", "us_l.csv", "L3-1/2X3-1/2X1/4"},
        {"L6X6X3/4", "us_l.csv", "L6X6X3/4"},
        {"HSS6X4X1/4", "us_hss.csv", "HSS6X4X.250"},
        {"ISA 100x100x10", "is_isa.csv", "ISA100x100x10"},
        {"200PFC", "asnzs_pfc.csv", "200PFC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<profiles::testing::Udaj> u = profiles::testing::udaj(c.subor, c.riadok);
        ASSERT_TRUE(u && u->vaha());
        const profiles::prierez::Citanie r = citaj(QString::fromUtf8(c.text));
        ASSERT_TRUE(r.prierez);
        EXPECT_NEAR(r.prierez->rez.h, u->h, 1e-9);
        EXPECT_NEAR(r.prierez->rez.b, u->b, 1e-9);
        EXPECT_NEAR(r.prierez->rez.tw, u->tw, 1e-9);
        EXPECT_NEAR(r.prierez->rez.tf, u->tf, 1e-9);
        if (u->r1) EXPECT_NEAR(r.prierez->rez.r, *u->r1, 1e-9);
        ASSERT_TRUE(r.prierez->kg_m);
        EXPECT_NEAR(*r.prierez->kg_m, *u->vaha(), 1e-9);
    }
}

// A plate's or a flat's designation in every form drafters write, read by
// the one reading: its thickness, width and length as written, and the
// section the one section reading makes of it (thickness by width, a
// plate's width the smaller of its two sizes). A thickness alone names no
// section; a figure that is no figure, an inch fraction, a plate's width
// not above its thickness (a flat's under twice it) or a bare "P" before a
// figure is no designation.
TEST(SectionReading, APlatesDesignationInEveryFormIsOneReading) {
    const struct {
        const char* text;
        double t;                   // 0: no designation
        std::optional<double> w{};  // the width
        std::optional<double> l{};  // a length written after it
        const char* rez = nullptr;  // the section's NC1 name; none: no section
    } cases[] = {
        {"PL10x200", 10, 200, {}, "PL10x200"},
        {"PL10x200x300", 10, 200, 300, "PL10x200"},
        {"PL10x300x200", 10, 300, 200, "PL10x200"},
        {"Blech 10x200x300", 10, 200, 300, "PL10x200"},
        {"Blech 12x150x250", 12, 150, 250, "PL12x150"},
        {"PL10_200", 10, 200, {}, "PL10x200"},
        {"PL 10 / 200", 10, 200, {}, "PL10x200"},
        {"PL10 x 200 mm", 10, 200, {}, "PL10x200"},
        {"P8mm x 150", 8, 150, {}, "PL8x150"},
        {"Bl. 10*200", 10, 200, {}, "PL10x200"},
        {"BL10×200", 10, 200, {}, "PL10x200"},
        {"P10x200", 10, 200, {}, "PL10x200"},
        {"Plate 10x200", 10, 200, {}, "PL10x200"},
        {"pl 12,5x200", 12.5, 200, {}, "PL12,5x200"},
        {"Flachstahl 200x10", 10, 200, {}, "FL200x10"},
        {"Fl. 80x10", 10, 80, {}, "FL80x10"},
        {"FL 80x10", 10, 80, {}, "FL80x10"},
        {"Flat 80x10", 10, 80, {}, "FLAT80*10"},
        {"FB 60x8", 8, 60, {}, "FL60x8"},
        // A thick plate: its thickness under its width.
        {"P80x150", 80, 150, {}, "PL80x150"},
        {"PL80x150x300", 80, 150, 300, "PL80x150"},
        // A thickness alone: the plate's thickness, no section.
        {"PL12", 12},
        {"BL12", 12},
        {"BL 15", 15},
        {"P12mm", 12},
        {"PL10mm", 10},
        // No designation.
        {"P12", 0},
        {"PL10*22O", 0},
        {"PL1e3", 0},
        {"PL8/10*220", 0},
        {"PL1/2X6", 0},
        {"PL1/2", 0},
        {"PL 3/8", 0},
        {"Blech 400x250", 0},
        {"PL150x150", 0},
        {"FL 100x60", 0},
        {"PL0x200", 0},
        {"Pos. 12", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = base::to_q(c.text);
        const std::optional<profiles::prierez::Plech> p = profiles::prierez::plech(text);
        // What opens as a designation and is none is named, in one wording
        // for every reader; a part's mark ("P12") or a caption opens as none.
        const QString vyhrada = profiles::prierez::vyhrada_plechu(text);
        if (c.t == 0) {
            EXPECT_FALSE(p) << p->zapis.toStdString();
            const bool otvara = text != u"P12"_s && text != u"Pos. 12"_s;
            EXPECT_EQ(profiles::prierez::ako_plech(text), otvara);
            EXPECT_EQ(vyhrada.startsWith(u"„"_s + text + u"“ nie je označenie plechu: "_s), otvara)
                << vyhrada.toStdString();
            continue;
        }
        EXPECT_EQ(vyhrada, QString());
        EXPECT_TRUE(profiles::prierez::ako_plech(text));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->hrubka, c.t);
        EXPECT_EQ(p->sirka, c.w);
        EXPECT_EQ(p->dlzka, c.l);
        const std::optional<profiles::prierez::Rez> r = profiles::prierez::prierez(text);
        if (!c.rez) {
            EXPECT_FALSE(r);
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r->nazov, base::to_q(c.rez));
        EXPECT_EQ(r->kod, u"B"_s);
        EXPECT_EQ(r->tw, c.t);
        EXPECT_EQ(r->h, c.l ? std::min(*c.w, *c.l) : *c.w);
    }
    // Found in a text with the words around it, standing apart from them.
    const std::optional<profiles::prierez::Plech> v =
        profiles::prierez::najdi_plech(u"Pos. 001 BL12 S355J2 2x"_s, true);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->zapis, u"BL12"_s);
    EXPECT_FALSE(profiles::prierez::najdi_plech(u"Pos. 001 BL12 S355J2 2x"_s));
    EXPECT_FALSE(profiles::prierez::najdi_plech(u"Teil PL12x25O S355"_s));
}

// A grade or standard written after the designation is no part of it; a
// designation read whole keeps what it writes.
TEST(SectionReading, AGradeOrStandardAfterTheDesignation) {
    const struct {
        const char* text;
        const char* bez;
    } cases[] = {
        {"HEB 200 S355", "HEB 200"},
        {"HEB 200 S355J2+N", "HEB 200"},
        {"IPE 200 - EN 10025", "IPE 200"},
        {"HEB200S355J2", "HEB200"},
        {"UPN 100 St 37-2", "UPN 100"},
        {"UPN 100 1.0038", "UPN 100"},
        {"IPE 300 DIN 1025-5", "IPE 300"},
        {"SHS 100x5", "SHS 100x5"},
        {"L 80 x 8", "L 80 x 8"},
        {"  HEA 200  ", "HEA 200"},
        {"S355", "S355"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(profiles::prierez::bez_akosti(base::to_q(c.text)), base::to_q(c.bez)) << c.text;
    const auto heb = profiles::testing::udaj("en10365_he.csv", "HE 200 B");
    if (!heb) GTEST_SKIP() << "section data not available";
    for (const char* s : {"HEB 200 S355", "HE-B 200 S235JR", "HEB200S355J2"}) {
        const auto c = citaj(base::to_q(s));
        ASSERT_TRUE(c.prierez) << s;
        EXPECT_EQ(c.prierez->rez.h, heb->h) << s;
        EXPECT_EQ(c.prierez->rez.tw, heb->tw) << s;
        EXPECT_EQ(c.prierez->kg_m, heb->kg_m) << s;
    }
    // The hot-finished standard of a hollow section stays part of it.
    EXPECT_EQ(citaj(u"SHS 100x5 EN 10210"_s).prierez->rez.r, 7.5);
}

// A hollow section named with its sizes before the series ("100x100x6 SHS",
// as a detailing program writes it) is the section those sizes give, as
// the series first names it; sizes alone stay the square section or angle
// they were.
TEST(SectionReading, AHollowSectionsSizesBeforeItsSeries) {
    const struct {
        const char* text;
        const char* ako;
    } cases[] = {
        {"100x100x6 SHS", "SHS 100x100x6"}, {"100X100X6SHS", "SHS100x6"},       {"150x100x5 RHS", "RHS 150x100x5"},
        {"120*80*5RHS", "RHS120x80x5"},     {"100x100x6.3 SHS", "SHS 100x6.3"},
    };
    for (const auto& c : cases) {
        const auto a = profiles::prierez::prierez(base::to_q(c.text)),
                   b = profiles::prierez::prierez(base::to_q(c.ako));
        ASSERT_TRUE(b) << c.ako;
        EXPECT_EQ(a, b) << c.text;
        EXPECT_EQ(profiles::prierez::meno(base::to_q(c.text)).kod, u"M"_s) << c.text;
    }
    // The sizes alone name no shape.
    EXPECT_EQ(profiles::prierez::meno(u"100x100x6"_s).kod, u"?"_s);
    EXPECT_EQ(profiles::prierez::meno(u"100x100x6 UB"_s).kod, u"?"_s);
}

// An American hollow section named by its metric designation, its sizes
// rounded to the millimetre and its wall to a tenth ("HSS51X51X4.8" for
// HSS2X2X.188, as a Canadian file names it), is the section its inch name
// is: 2 in = 50.8 wide (it was read 51 wide). Sizes no row of the table
// rounds to stay the figures they state.
TEST(SectionReading, AHollowSectionsMetricDesignationIsItsInchSize) {
    if (!profiles::testing::udaj("us_hss.csv", "HSS2X2X.188")) GTEST_SKIP() << "section data not available";
    const auto palce = citaj(u"HSS2X2X.188"_s);
    ASSERT_TRUE(palce.prierez);
    EXPECT_NEAR(palce.prierez->rez.h, 50.8, 1e-9);
    EXPECT_NEAR(palce.prierez->rez.b, 50.8, 1e-9);
    for (const char* s : {"HSS51X51X4.8", "HSS 51x51x4.8"}) {
        const auto c = citaj(base::to_q(s));
        ASSERT_TRUE(c.prierez) << s;
        EXPECT_EQ(c.prierez->rez.h, palce.prierez->rez.h) << s;
        EXPECT_EQ(c.prierez->rez.b, palce.prierez->rez.b) << s;
        EXPECT_EQ(c.prierez->rez.tw, palce.prierez->rez.tw) << s;
    }
    const auto c = citaj(u"HSS52X52X4.8"_s);
    ASSERT_TRUE(c.prierez);
    EXPECT_EQ(c.prierez->rez.h, 52.0);
    EXPECT_EQ(c.prierez->rez.tw, 4.8);
}

// ISHB 300 and ISMC 200 are each two rows of IS 808: the figures a file
// states choose one (each figure within what a header rounds: 1.5 mm of
// height and width, 0.3 mm of a thickness, 3 % of the weight), nothing
// stated or figures both rows have leave the name refused, the rows named.
TEST(SectionReading, ANameTwoRowsShareIsTheRowItsFiguresState) {
    const auto hb58 = profiles::testing::udaj("is808.csv", "ISHB 300 (58.8)");
    const auto hb63 = profiles::testing::udaj("is808.csv", "ISHB 300 (63.0)");
    const auto mc22 = profiles::testing::udaj("is808.csv", "ISMC 200 (22.3)");
    const auto mc24 = profiles::testing::udaj("is808.csv", "ISMC 200 (24.3)");
    if (!hb58 || !hb63 || !mc22 || !mc24) GTEST_SKIP() << "section data not available";
    const struct {
        const char* text;
        Uvedene uvedene;
        std::optional<profiles::testing::Udaj> riadok;  // none: refused
    } cases[] = {
        {"ISHB300", {}, std::nullopt},
        {"ISHB 300", {300.0, 250.0, std::nullopt, std::nullopt, std::nullopt}, std::nullopt},  // both are 300 × 250
        {"ISHB 300", {300.0, 250.0, 9.4, 10.6, 63.0}, hb63},
        {"ISHB300", {std::nullopt, std::nullopt, std::nullopt, std::nullopt, 58.8}, hb58},
        {"ISHB 300", {std::nullopt, std::nullopt, 7.6, std::nullopt, std::nullopt}, hb58},
        {"ISHB 300", {std::nullopt, std::nullopt, 8.5, std::nullopt, std::nullopt}, std::nullopt},  // neither row's
        {"ISMC 200", {200.0, 76.0, std::nullopt, std::nullopt, std::nullopt}, std::nullopt},        // b 75 and 76: both
        {"ISMC 200", {200.0, 76.0, 7.5, 11.4, 24.3}, mc24},
        {"ISMC200", {200.0, 75.0, 6.2, 11.4, 22.3}, mc22},
        {"ISMC 200 (24.3)", {}, mc24},  // the row's own name
        {"ISMC 200 S355", {200.0, 76.0, 7.5, 11.4, 24.3}, mc24},
    };
    for (const auto& c : cases) {
        const profiles::prierez::Citanie r = citaj(base::to_q(c.text), c.uvedene);
        if (!c.riadok) {
            EXPECT_FALSE(r.prierez) << c.text;
            EXPECT_TRUE(r.nejednoznacne()) << c.text;
            continue;
        }
        ASSERT_TRUE(r.prierez) << c.text;
        EXPECT_EQ(r.prierez->rez.h, c.riadok->h) << c.text;
        EXPECT_EQ(r.prierez->rez.b, c.riadok->b) << c.text;
        EXPECT_EQ(r.prierez->rez.tw, c.riadok->tw) << c.text;
        EXPECT_EQ(r.prierez->rez.tf, c.riadok->tf) << c.text;
        EXPECT_EQ(r.prierez->kg_m, c.riadok->kg_m) << c.text;
    }
    // The refusal names both rows.
    EXPECT_EQ(profiles::prierez::dovod(u"ISMC 200"_s),
              u"profil ISMC 200 má v tabuľke profilov viac riadkov (ISMC 200 (22.3), ISMC 200 (24.3)) a nič "
              u"neurčuje ktorý — ručne"_s);
    // A name that is one row's own and the common name of another is the
    // row's own: ISLB 100 is not ISLB(P) 100.
    EXPECT_EQ(citaj(u"ISLB 100"_s).prierez->rez.tw, 4.0);
}

// A name both the FreeCAD list and a standard's table hold (W12X26, whose
// FreeCAD row has inch-converted sizes and no radius) is the standard's row:
// every FreeCAD name is held against the standard's own figures wherever the
// shared data has a table of its standard with one row of that name.
TEST(SectionReading, ANameTheFreecadListSharesWithAStandardsTableIsTheStandardsRow) {
    const QString dir = testsupport::data_dir();
    if (dir.isEmpty()) GTEST_SKIP() << "section data not available";
    auto kluc = [](QString t) {
        t = t.toUpper();
        t.remove(QLatin1Char(' '));
        return t;
    };
    auto nacitaj = [&](const QString& subor) {
        QFile f(dir + u"/sections/"_s + subor);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << subor.toStdString();
        return base::csv::read_dicts(QString::fromUtf8(f.readAll()));
    };
    auto cislo = [](const QString& s) -> std::optional<double> {
        bool ok = false;
        const double v = s.toDouble(&ok);
        return ok ? std::optional(v) : std::nullopt;
    };
    // The standards' rows by name and alias; a name two differing rows hold
    // states nothing.
    struct Riadok {
        profiles::testing::Udaj u;
        QString subor;
        bool nejasny = false;
    };
    std::map<QString, Riadok> normy;
    const QStringList subory = QDir(dir + u"/sections"_s).entryList({u"*.csv"_s}, QDir::Files);
    for (const QString& subor : subory) {
        if (subor.startsWith(u"freecad"_s) || subor.contains(u"9101"_s)) continue;
        const base::csv::DictTable t = nacitaj(subor);
        if (!t.fieldnames.contains(u"designation"_s)) continue;
        for (const base::csv::DictRow& r : t.rows) {
            const auto h = cislo(r.value(u"h"_s)), b = cislo(r.value(u"b"_s)), tw = cislo(r.value(u"tw"_s)),
                       tf = cislo(r.value(u"tf"_s));
            if (!h || !b || !tw || !tf) continue;
            const profiles::testing::Udaj u{*h, *b, *tw, *tf, cislo(r.value(u"r1"_s)), cislo(r.value(u"kg_per_m"_s))};
            QStringList mena{r.value(u"designation"_s)};
            mena << r.value(u"aliases"_s).split(QLatin1Char('|'), Qt::SkipEmptyParts);
            for (const QString& m : mena) {
                auto [it, nove] = normy.emplace(kluc(m), Riadok{u, subor});
                if (!nove && (it->second.u.h != u.h || it->second.u.b != u.b || it->second.u.tw != u.tw ||
                              it->second.u.tf != u.tf))
                    it->second.nejasny = true;
            }
        }
    }
    const base::csv::DictTable freecad = nacitaj(u"freecad_456.csv"_s);
    int spolocne = 0;
    for (const base::csv::DictRow& r : freecad.rows) {
        const QString meno = r.value(u"key"_s);
        const auto it = normy.find(kluc(meno));
        if (it == normy.end() || it->second.nejasny) continue;
        ++spolocne;
        const profiles::testing::Udaj& n = it->second.u;
        const auto c = citaj(meno);
        ASSERT_TRUE(c.prierez) << meno.toStdString();
        const profiles::prierez::Rez& z = c.prierez->rez;
        const std::string kde = meno.toStdString() + " (" + it->second.subor.toStdString() + ")";
        EXPECT_EQ(z.h, n.h) << kde;
        EXPECT_EQ(z.b, n.b) << kde;
        EXPECT_EQ(z.tw, n.tw) << kde;
        EXPECT_EQ(z.tf, n.tf) << kde;
        if (n.r1) EXPECT_EQ(z.r, *n.r1) << kde;
    }
    // The shared names include the imperial W names of the AISC table.
    EXPECT_TRUE(normy.count(u"W12X26"_s) && normy.count(u"W8X31"_s));
    EXPECT_GT(spolocne, 100);
}

// A row whose published weight its published area does not weigh (C3X3.5:
// 5.2 kg/m over 7.03 cm2, which weighs 5.52) holds a weight by the rule of
// the check that asks: a result (a modelled section) to its published
// weight within 6 %, the row named with both weights; a figure a file
// writes to the nearer of the two within 0.5 %; a figure that chooses a row
// within 3 % of the nearer, or within a bound of the figure itself. A row
// whose two weights agree within their rounding (IPE 200: 22.4 kg/m over
// 28.48 cm2, 22.36) is held to its published weight alone, which a figure of
// its area writes, and is named by neither; no figure is held where the row
// or the figure gives none.
TEST(SectionWeight, ARowsTwoWeightsHoldAFigureByTheRuleOfItsCheck) {
    const auto c3 = profiles::testing::udaj("us_c.csv", "C3X3.5");
    const auto ipe = profiles::testing::udaj("en10365_ipe.csv", "IPE 200");
    if (!c3 || !ipe || !c3->kg_m || !c3->plocha_cm2 || !ipe->kg_m) GTEST_SKIP() << "section data not available";
    const double c3_published = *c3->kg_m, c3_area = *c3->plocha_cm2 * 0.785;
    ASSERT_GT(std::abs(c3_area - c3_published), 0.05 * c3_published);  // 5.52 for 5.2
    const std::optional<profiles::core::Profil> c3_row = profiles::prierez::zaznam(citaj(u"C3X3.5"_s));
    const std::optional<profiles::core::Profil> ipe_row = profiles::prierez::zaznam(citaj(u"IPE 200"_s));
    ASSERT_TRUE(c3_row && ipe_row);
    using profiles::prierez::MedzaRiadku;
    using profiles::prierez::VahaRiadku;
    using profiles::prierez::ZakladMedze;
    const MedzaRiadku vysledok{};
    const MedzaRiadku zapis{VahaRiadku::blizsia, 0.005};
    const MedzaRiadku vyber{VahaRiadku::blizsia, 0.03};
    const MedzaRiadku vlastna{VahaRiadku::blizsia, 0.015, ZakladMedze::drzanej};
    const MedzaRiadku riadku{VahaRiadku::blizsia, 0.015, ZakladMedze::riadku};
    // 5.1225 lies 0.0775 under 5.2: beyond 1.5 % of itself (0.0768), within
    // 1.5 % of the row's weight (0.078).
    const double medzi = c3_published - 0.0775;
    const struct {
        const profiles::core::Profil* row;
        double kg_m;
        MedzaRiadku medza;
        std::optional<double> held;  // none: no figure held
        bool within;
    } cases[] = {
        {&*c3_row, c3_area, vysledok, c3_published, false},  // +6.1 %
        {&*c3_row, 5.50, vysledok, c3_published, true},
        {&*c3_row, c3_published * 0.95, vysledok, c3_published, true},
        {&*c3_row, 5.52, zapis, c3_area, true},
        {&*c3_row, 5.20, zapis, c3_published, true},
        {&*c3_row, 5.35, zapis, c3_published, false},
        {&*c3_row, 5.40, vyber, c3_area, true},
        {&*c3_row, 5.00, vyber, c3_published, false},
        {&*c3_row, medzi, vlastna, c3_published, false},
        {&*c3_row, medzi, riadku, c3_published, true},
        {&*ipe_row, *ipe->plocha_cm2 * 0.785, zapis, *ipe->kg_m, true},
        {&*ipe_row, *ipe->kg_m * 1.05, vysledok, *ipe->kg_m, true},
        {&*c3_row, 0.0, vysledok, std::nullopt, false},
        {&*c3_row, -5.2, zapis, std::nullopt, false},
        {&*c3_row, NAN, vyber, std::nullopt, false},
        {&*c3_row, INFINITY, vlastna, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row->designation.toStdString() + " " + std::to_string(c.kg_m));
        const std::optional<profiles::prierez::HmotnostProtiRiadku> h =
            profiles::prierez::hmotnost_proti_riadku(*c.row, c.kg_m, c.medza);
        ASSERT_EQ(h.has_value(), c.held.has_value());
        if (!h) continue;
        EXPECT_NEAR(h->vaha, *c.held, 0.005);
        EXPECT_EQ(h->v_medziach, c.within);
        EXPECT_EQ(std::optional(h->katalog), c.row->kg_m);
        if (c.row == &*c3_row)
            EXPECT_EQ(h->riadok.compare(
                          u"the table row C3X3.5 states 5.2 kg/m over an area of 7.03 cm2, which weighs 5.52 kg/m"_s,
                          Qt::CaseInsensitive),
                      0)
                << h->riadok.toStdString();
        else
            EXPECT_TRUE(h->riadok.isEmpty()) << h->riadok.toStdString();
    }
    // A row that publishes no weight holds none.
    profiles::core::Profil bez = *c3_row;
    bez.kg_m.reset();
    EXPECT_FALSE(profiles::prierez::hmotnost_proti_riadku(bez, 5.2));
}

// Every row of the shared tables of American sections the world tables hold
// is read, by its own designation, as that row: its height, width and
// thicknesses and its published weight the shared file's own figures (the
// round hollow sections too, whose sizes were once computed from the
// name's inches: HSS11.75X.250 read 298.45 wide for the 300 of its row).
TEST(SectionReading, EveryAmericanRowIsTheSharedTablesRow) {
    const QString dir = testsupport::data_dir();
    if (dir.isEmpty()) GTEST_SKIP() << "section data not available";
    for (const char* file : {"us_hss.csv", "us_pipe.csv", "us_c.csv", "us_mc.csv", "us_m.csv", "us_s.csv", "us_hp.csv",
                             "us_w.csv", "us_l.csv"}) {
        QFile f(dir + u"/sections/"_s + QString::fromLatin1(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        int rows = 0;
        for (const base::csv::DictRow& r : base::csv::read_dicts(QString::fromUtf8(f.readAll())).rows) {
            const QString name = r.value(u"designation"_s);
            SCOPED_TRACE(std::string(file) + " " + name.toStdString());
            const auto c = citaj(name);
            ASSERT_TRUE(c.prierez);
            const profiles::prierez::Rez& z = c.prierez->rez;
            const auto figure = [&](const char* key) { return r.value(QString::fromLatin1(key)).toDouble(); };
            EXPECT_EQ(z.h, figure("h"));
            EXPECT_EQ(z.b, figure("b"));
            EXPECT_EQ(z.tw, figure("tw"));
            EXPECT_EQ(z.tf, figure("tf"));
            EXPECT_EQ(c.prierez->kg_m, std::optional(figure("kg_per_m")));
            ++rows;
        }
        EXPECT_GT(rows, 10) << file;
    }
}

}  // namespace

}  // namespace prierez_test
