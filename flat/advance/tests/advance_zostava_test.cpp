// Advance Steel assembly and grating sheets: row grouping, the bill of
// materials with its header, windows and end, the part-sheet test, the
// one-part assembly, and the one record with its message.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "flat/advance/zostava.hpp"
#include "flat/advance/zostava_detail.hpp"
#include "testsupport/fixtures.hpp"

namespace advance_zostava_test {

using namespace flat::advance;

namespace dd = drawing::diely;

namespace {

using namespace Qt::StringLiterals;

void advance_zostava_text(dxf::entities::BaseLayout& kde, const QString& t, double x, double y, double h = 2.5) {
    kde.add_text(t, {{"insert", dxf::tags::Value(dxf::tags::Vec3{x, y, 0})}, {"height", dxf::tags::Value(h)}});
}

struct Riadok {
    QString mark, q, desc;
};

// An assembly sheet in the paper-space layout: the header row at y 500,
// x 300, the rows 6 apart below it, then the summary lines.
struct Zostava {
    drawing::testsupport::VzorkaVykresu v;
    double y = 494;
    Zostava() {
        advance_zostava_text(v.papier(), QStringLiteral("Mark"), 300, 500);
        advance_zostava_text(v.papier(), QStringLiteral("Quantity"), 330, 500);
        advance_zostava_text(v.papier(), QStringLiteral("Description"), 360, 500);
        advance_zostava_text(v.papier(), QStringLiteral("Length"), 420, 500);
    }
    void riadok(const Riadok& r) {
        advance_zostava_text(v.papier(), r.mark, 300, y);
        advance_zostava_text(v.papier(), r.q, 330, y);
        if (!r.desc.isEmpty()) advance_zostava_text(v.papier(), r.desc, 360, y);
        y -= 6;
    }
    void koniec() {
        advance_zostava_text(v.papier(), QStringLiteral("One assembly weight: 123 kg"), 300, y);
        advance_zostava_text(v.papier(), QStringLiteral("Combined Total: 123 kg"), 300, y - 6);
    }
};

}  // namespace

TEST(AdvanceZostava, Riadky) {
    using T = flat::plochy::TextovyZaznam;
    const Texty tx{T{"b", 5, 10.0, 0, 2.5}, T{"a", 1, 10.9, 0, 2.5}, T{"c", 0, 9.9, 0, 2.5},
                   T{"d", 0, 8.9, 0, 2.5}, T{"e", 0, 9.2, 0, 2.5}};
    const auto r = _riadky(tx);
    // opened at 10.9: takes 10.0 (0.9 apart) but not 9.9 (1.0 apart); 9.9 takes 9.2 and not 8.9
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].first, 10.9);
    ASSERT_EQ(r[0].second.size(), 2u);
    EXPECT_EQ(r[0].second[0].text, QStringLiteral("a"));
    EXPECT_EQ(r[0].second[1].text, QStringLiteral("b"));
    EXPECT_EQ(r[1].first, 9.9);
    EXPECT_EQ(r[1].second.size(), 2u);
    EXPECT_EQ(r[2].first, 8.9);
    // a row opened at 10.0 takes 9.2 but not 8.9, although 8.9 is within 1.0 of 9.2
    const auto r2 = _riadky({T{"x", 0, 10.0, 0, 2.5}, T{"y", 0, 9.2, 0, 2.5}, T{"z", 0, 8.9, 0, 2.5}});
    ASSERT_EQ(r2.size(), 2u);
    EXPECT_EQ(r2[0].second.size(), 2u);
}

TEST(AdvanceZostava, KusovnikASprava) {
    Zostava z;
    z.riadok({QStringLiteral("C1"), QStringLiteral("2"), QStringLiteral("ASSEMBLY")});
    z.riadok({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("numeric mark")}); // skipped
    for (int i = 1; i <= 10; ++i)
        z.riadok({QStringLiteral("B-10%1").arg(i), QString::number(i), QStringLiteral("HEB200")});
    z.riadok({QStringLiteral("p1"), QStringLiteral("12.0"), QStringLiteral("bad quantity")});  // skipped
    z.riadok({QStringLiteral("p2"), QStringLiteral("12345"), QStringLiteral("bad quantity")}); // skipped
    z.riadok({QStringLiteral("p3"), QStringLiteral("1"), QString()});                                      // two texts
    z.koniec();
    z.riadok({QStringLiteral("p9"), QStringLiteral("1"), QStringLiteral("below the end")});
    const auto t = rozbor(z.v.doc());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->znacka, QStringLiteral("C1"));
    EXPECT_EQ(t->pocet, 2);
    ASSERT_EQ(t->polozky.size(), 11u);
    EXPECT_EQ(t->polozky[1], (Polozka{QStringLiteral("B-101"), 1, QStringLiteral("HEB200")}));
    EXPECT_FALSE(t->rost);
    const auto rs = spracuj(QString(), z.v.doc());
    ASSERT_EQ(rs.size(), 1u);
    const auto& r = rs[0];
    EXPECT_EQ(r.pozicia, QStringLiteral("C1"));
    EXPECT_EQ(r.pocet, 2);
    EXPECT_EQ(r.profil, QString());
    EXPECT_EQ(r.dlzka, 0.0);
    EXPECT_EQ(r.zdroj, u"nerozpoznaný výkres"_s);
    ASSERT_EQ(r.kontrola.size(), 1);
    EXPECT_EQ(r.kontrola[0],
              u"výkres zostavy Advance Steel „C1“ s kusovníkom (10 položiek: B-101 ×1, B-102 ×2, B-103 ×3, B-104 ×4, " u"B-105 ×5, B-106 ×6, B-107 ×7, B-108 ×8 …) — zostava nie je diel, NC1 sa robí z listov dielov " u"(SINGLE PARTS) a z výpalkov jednotlivých položiek"_s);
    EXPECT_TRUE(r.varovania.isEmpty());
    EXPECT_TRUE(r.info.isEmpty());
}

TEST(AdvanceZostava, OsemPoloziekJedenRiadokARost) {
    {
        Zostava z;
        z.riadok({QStringLiteral("C1"), QStringLiteral("1"), QStringLiteral("ASSEMBLY")});
        for (int i = 1; i <= 8; ++i) z.riadok({QStringLiteral("p%1").arg(i), QStringLiteral("1"), QStringLiteral("PL")});
        z.koniec();
        const auto rs = spracuj(QString(), z.v.doc());
        ASSERT_EQ(rs.size(), 1u);
        EXPECT_TRUE(rs[0].kontrola[0].contains(u"p8 ×1) —"_s)) << rs[0].kontrola[0].toStdString();
    }
    {
        Zostava z;
        z.riadok({QStringLiteral("C7"), QStringLiteral("3"), QStringLiteral("ASSEMBLY")});
        z.koniec();
        const auto rs = spracuj(QString(), z.v.doc());
        ASSERT_EQ(rs.size(), 1u);
        EXPECT_TRUE(rs[0].kontrola[0].contains(u"(0 položiek: C7 ×3)"_s)) << rs[0].kontrola[0].toStdString();
    }
    struct G { const char* popis; bool rost; };
    const G rosty[] = {{"Gitterrost 30/3", true}, {"GRATING", true}, {"Rošt lisovaný", true}, {"rošty", false},
                       {"pressure-welded", true}, {"presslocked panel", true}};
    for (const auto& g : rosty) {
        Zostava z;
        z.riadok({QStringLiteral("G1"), QStringLiteral("4"), QStringLiteral("ASSEMBLY")});
        z.riadok({QStringLiteral("g2"), QStringLiteral("1"), base::to_q(g.popis)});
        z.koniec();
        const auto t = rozbor(z.v.doc());
        ASSERT_TRUE(t);
        EXPECT_EQ(t->rost, g.rost) << g.popis;
        if (!g.rost) continue;
        const auto rs = spracuj(QString(), z.v.doc());
        ASSERT_EQ(rs.size(), 1u);
        EXPECT_EQ(rs[0].kontrola[0], u"rošt „"_s + base::to_q(g.popis) +
                                         u"“ (4 ks) — kupovaná tabuľa roštu strihaná na rozmer, nie diel z profilu " u"alebo plechu: NC1 sa nerobí, rozmer a výrezy sú na výkrese"_s);
    }
}

TEST(AdvanceZostava, HlavickaOknaASurne) {
    // no summary line, a lower-case Mark, a header row without Quantity
    {
        Zostava z;
        z.riadok({QStringLiteral("C1"), QStringLiteral("1"), QStringLiteral("A")});
        EXPECT_FALSE(rozbor(z.v.doc()));
        EXPECT_TRUE(spracuj(QString(), z.v.doc()).empty());
    }
    {
        drawing::testsupport::VzorkaVykresu v;
        advance_zostava_text(v.papier(), QStringLiteral("Mark"), 0, 900); // a first Mark without its row: passed over
        advance_zostava_text(v.papier(), QStringLiteral("mark"), 300, 500);
        advance_zostava_text(v.papier(), QStringLiteral("Quantity"), 330, 501.4);
        advance_zostava_text(v.papier(), QStringLiteral("Description"), 360, 498.6);
        advance_zostava_text(v.papier(), QStringLiteral("C1"), 300, 490);
        advance_zostava_text(v.papier(), QStringLiteral("1"), 330, 490);
        advance_zostava_text(v.papier(), QStringLiteral("A"), 360, 490);
        advance_zostava_text(v.papier(), QStringLiteral("combined total"), 300, 480);
        EXPECT_FALSE(rozbor(v.doc())) << "lower-case mark is no header";
        advance_zostava_text(v.papier(), QStringLiteral("Mark"), 300, 500);
        EXPECT_TRUE(rozbor(v.doc())) << "Quantity 1.4 away belongs to the row";
    }
    {
        drawing::testsupport::VzorkaVykresu v;
        advance_zostava_text(v.papier(), QStringLiteral("Mark"), 300, 500);
        advance_zostava_text(v.papier(), QStringLiteral("Quantity"), 330, 501.5);
        advance_zostava_text(v.papier(), QStringLiteral("Description"), 360, 500);
        advance_zostava_text(v.papier(), QStringLiteral("C1"), 300, 490);
        advance_zostava_text(v.papier(), QStringLiteral("1"), 330, 490);
        advance_zostava_text(v.papier(), QStringLiteral("A"), 360, 490);
        advance_zostava_text(v.papier(), QStringLiteral("One assembly weight"), 300, 480);
        EXPECT_FALSE(rozbor(v.doc())) << "Quantity 1.5 away is not in the row";
    }
    // table window: exactly 1.0 below and 400 below are out, x0 - 6 is in
    {
        drawing::testsupport::VzorkaVykresu v;
        advance_zostava_text(v.papier(), QStringLiteral("Mark"), 300, 500);
        advance_zostava_text(v.papier(), QStringLiteral("Quantity"), 330, 500);
        advance_zostava_text(v.papier(), QStringLiteral("Description"), 360, 500);
        for (double y : {499.0, 100.0}) {
            advance_zostava_text(v.papier(), QStringLiteral("X%1").arg(int(y)), 300, y);
            advance_zostava_text(v.papier(), QStringLiteral("1"), 330, y);
            advance_zostava_text(v.papier(), QStringLiteral("out"), 360, y);
        }
        advance_zostava_text(v.papier(), QStringLiteral("E5"), 294, 300);
        advance_zostava_text(v.papier(), QStringLiteral("2"), 330, 300);
        advance_zostava_text(v.papier(), QStringLiteral("in"), 360, 300);
        advance_zostava_text(v.papier(), QStringLiteral("F5"), 293.9, 250);
        advance_zostava_text(v.papier(), QStringLiteral("2"), 330, 250);
        advance_zostava_text(v.papier(), QStringLiteral("x left"), 360, 250);
        advance_zostava_text(v.papier(), QStringLiteral("Combined Total"), 0, 0);
        const auto t = rozbor(v.doc());
        ASSERT_TRUE(t);
        ASSERT_EQ(t->polozky.size(), 1u);
        EXPECT_EQ(t->polozky[0].znacka, QStringLiteral("E5"));
    }
    // a sheet of graded part headings is a part sheet, table or not
    {
        Zostava z;
        for (int i = 0; i < 2; ++i) {
            const double x = 50, y = 300 - 60 * i;
            advance_zostava_text(z.v.papier(), QStringLiteral("2x"), x - 10, y);
            advance_zostava_text(z.v.papier(), QStringLiteral("p%1").arg(i + 1), x, y, 5.0);
            advance_zostava_text(z.v.papier(), QStringLiteral("PL 10x100x200"), x + 30, y);
            advance_zostava_text(z.v.papier(), QStringLiteral("S235JR - 1:10"), x - 10, y - 8);
        }
        z.riadok({QStringLiteral("C1"), QStringLiteral("1"), QStringLiteral("A")});
        z.riadok({QStringLiteral("p1"), QStringLiteral("1"), QStringLiteral("B")});
        z.riadok({QStringLiteral("p2"), QStringLiteral("1"), QStringLiteral("B")});
        z.koniec();
        EXPECT_FALSE(rozbor(z.v.doc()));
    }
}

TEST(AdvanceZostava, ZostavaJednehoDielu) {
    for (int hlavicky : {0, 1, 2}) {
        Zostava z;
        z.riadok({QStringLiteral("C1"), QStringLiteral("1"), QStringLiteral("ASSEMBLY")});
        z.riadok({QStringLiteral("p1"), QStringLiteral("1"), QStringLiteral("HEB200")});
        z.koniec();
        // the single heading in the model space: count, mark in larger text, profile with the scale
        for (int i = 0; i < hlavicky; ++i) {
            const double y = 100 - 40 * i;
            advance_zostava_text(z.v.model(), QStringLiteral("1x"), 0, y);
            advance_zostava_text(z.v.model(), QStringLiteral("p%1").arg(i + 1), 8, y, 5.0);
            advance_zostava_text(z.v.model(), QStringLiteral("HEB200 - 1:20"), 30, y);
        }
        const auto rs = spracuj(QString(), z.v.doc());
        if (hlavicky == 1) {
            EXPECT_TRUE(rs.empty());
        } else {
            ASSERT_EQ(rs.size(), 1u) << hlavicky;
            EXPECT_TRUE(rs[0].kontrola[0].contains(u"(1 položiek: p1 ×1)"_s)) << rs[0].kontrola[0].toStdString();
        }
    }
}

// Real sample files: iterating them raises nothing and none is an assembly sheet.
TEST(AdvanceZostava, VzorkySuborov) {
    for (const char* rel : {"ezdxf/integration_tests/data/layout_missing_block_record.dxf",
                            "ezdxf/integration_tests/data/layout_missing_block_definition.dxf",
                            "ezdxf/integration_tests/data/no_layouts.dxf", "dxf2gcode-plasma/dxf/Drawing2.dxf",
                            "dxf2gcode-plasma/dxf/FLH-001.dxf", "ezdxf/examples_dxf/mtext_complex_inline_codes.dxf",
                            "ezdxf/examples_dxf/text_alignments.dxf"}) {
        const QString p = testsupport::fixture(QString::fromUtf8(rel));
        if (p.isEmpty()) GTEST_SKIP() << "fixture not available: " << rel;
        const dd::Dokument doc = dd::nacitaj(p);
        EXPECT_FALSE(rozbor(*doc)) << rel;
        EXPECT_TRUE(spracuj(p, *doc).empty()) << rel;
    }
}

}  // namespace advance_zostava_test
