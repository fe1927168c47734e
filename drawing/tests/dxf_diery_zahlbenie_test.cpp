// Countersink and thread texts that no reader assigned: which texts count,
// which records are warned, the Tekla walk past the view marks.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "drawing/diery/prevod.hpp"
#include "vzorka_vykresu.hpp"

using namespace dxf_diery;
using drawingtest::VzorkaVykresu;

namespace {

// The literals hold Slovak letters and typographic quotes, so they are decoded as UTF-8; a Latin-1
// conversion would garble them and no expected message would match.
QString dxf_diery_zahlbenie_q(const char* s) { return QString::fromUtf8(s); }

// Closing part of the warning for drawings the Tekla check does not recognise. It starts with the
// bracket that closes the one opened before the quoted texts, so a full message is opening,
// quotes, ending.
const QString INY_KONIEC = dxf_diery_zahlbenie_q(") — pri tomto type výkresu ho prevodník do NC1 nezapisuje, NC1 je bez neho — overiť");
// The same closing part for Tekla drawings, where texts inside view marks have been left out of
// the search.
const QString TEKLA_KONIEC = dxf_diery_zahlbenie_q(") — mimo značiek pohľadov, prevodník ho k dieram nepriradil, NC1 je bez neho — overiť");

// Builds a record with one hole on face v per given diameter. All holes share the point 10, 10
// because only the diameters matter here; an empty list gives a record without holes, which must
// never be warned.
Vysledok s_dierami(std::vector<double> priemery) {
    Vysledok r(dxf_diery_zahlbenie_q("P"), 1, dxf_diery_zahlbenie_q("PL10"), 100);
    for (double d : priemery) r.diery.emplace_back(dxf_diery_zahlbenie_q("v"), 10, 10, d);
    return r;
}

// Runs the step on a drawing whose model space holds the given texts.
Zoznam spusti(const std::vector<QString>& texty, Zoznam out, bool tekla = false) {
    VzorkaVykresu v;
    for (const QString& t : texty) v.text(v.model(), t);
    auto doc = v.zdielany();
    // The injected reader ignores the path and hands back the document built in memory, so "x.dxf"
    // need not exist. The second function alone decides between the Tekla walk and the general
    // one.
    ZahlbenieSluzby s{[doc](const QString&) { return doc; }, [tekla](const dxf::Document&) { return tekla; },
                      _norma_zapustna};
    _zahlbenie_mimo_tekly(dxf_diery_zahlbenie_q("x.dxf"), out, s);
    return out;
}

// A thread word needs a size beside it and a size needs a thread word: "THREAD" and "M16" fail,
// "TAP M16" passes. The M must be a capital, so "Gewinde m16" fails, and "Senkrecht" shows that
// merely beginning like "Senkung" is not enough.
TEST(CountersinkTexts, WhichTextsQualify) {
    const struct {
        const char* text;
        bool plati;
    } cases[] = {
        {"4x Senkung DIN 7991", true}, {"TAP M16", true},         {"THREAD", false},
        {"M16", false},                {"závit M_6", true},      {"%%c13 countersunk", true},
        {"%%cM8 thread", true},        {"Schraube DIN 7504 P", true}, {"Schraube DIN 7504", false},
        {"DIN ISO 10642 M8", true},    {"⌵ 90°", true},          {"Senkrecht", false},
        {"Gewinde m16", false},
    };
    for (const auto& c : cases) {
        // The single 13 mm hole cannot distort the result: if a thread size in the text does not
        // fit it, the fallback still warns every record with holes.
        const Zoznam out = spusti({dxf_diery_zahlbenie_q(c.text)}, {s_dierami({13})});
        EXPECT_EQ(out[0].varovania.size(), c.plati ? 1 : 0) << c.text;
        if (c.plati)
            EXPECT_EQ(out[0].varovania[0], dxf_diery_zahlbenie_q("výkres spomína zahĺbenie / závit („") + dxf_diery_zahlbenie_q(c.text) + dxf_diery_zahlbenie_q("“") + INY_KONIEC)
                << c.text;
    }
    EXPECT_EQ(_norma_zapustna(dxf_diery_zahlbenie_q("DIN ISO 10642")), dxf_diery_zahlbenie_q("ISO 10642"));
    // The first standard in the text wins, and its spelling is normalised to capitals with a space
    // for the hyphen.
    EXPECT_EQ(_norma_zapustna(dxf_diery_zahlbenie_q("din 7504-o, DIN 7991")), dxf_diery_zahlbenie_q("DIN 7504 O"));
    // DIN 7504 without its letter is no countersunk standard, so the search goes on to DIN 963.
    EXPECT_EQ(_norma_zapustna(dxf_diery_zahlbenie_q("DIN 7504, DIN 963")), dxf_diery_zahlbenie_q("DIN 963"));
}

TEST(CountersinkTexts, ThreadSizesChooseTheRecords) {
    // TAP M12: 9.1–14.5 mm fits the 10.2 mm hole, not the 22 mm one.
    Zoznam out = spusti({dxf_diery_zahlbenie_q("TAP M12")}, {s_dierami({10.2}), s_dierami({22}), s_dierami({})});
    EXPECT_EQ(out[0].varovania.size(), 1);
    EXPECT_TRUE(out[1].varovania.isEmpty());
    EXPECT_TRUE(out[2].varovania.isEmpty());
    // With no fitting record, every record with holes is warned.
    out = spusti({dxf_diery_zahlbenie_q("TAP M12")}, {s_dierami({22})});
    EXPECT_EQ(out[0].varovania.size(), 1);
    // "M 3,5" is 3.5 (2.3–6.0); "závit M_6" gives no size.
    out = spusti({dxf_diery_zahlbenie_q("Gewinde M 3,5")}, {s_dierami({3.0}), s_dierami({6.1})});
    // 3.0 lies within 2.3–6.0 while 6.1 is just above it. Since one record fits, the fallback to
    // all records does not apply.
    EXPECT_EQ(out[0].varovania.size(), 1);
    EXPECT_TRUE(out[1].varovania.isEmpty());
    // Without a size there is nothing to select by, so both the 30 mm and the 5 mm record are
    // warned.
    out = spusti({dxf_diery_zahlbenie_q("závit M_6")}, {s_dierami({30}), s_dierami({5})});
    EXPECT_EQ(out[0].varovania.size(), 1);
    EXPECT_EQ(out[1].varovania.size(), 1);
    // Sizes come from all texts, only three are quoted; spacing variants are one text.
    out = spusti({dxf_diery_zahlbenie_q("TAP  M12"), dxf_diery_zahlbenie_q("TAP M12"), dxf_diery_zahlbenie_q("countersunk A"), dxf_diery_zahlbenie_q("countersunk B"), dxf_diery_zahlbenie_q("countersunk C"), dxf_diery_zahlbenie_q("thread M20")},
                 {s_dierami({10.2}), s_dierami({20})});
    ASSERT_EQ(out[0].varovania.size(), 1);
    EXPECT_EQ(out[0].varovania[0],
              dxf_diery_zahlbenie_q("výkres spomína zahĺbenie / závit („TAP M12“; „countersunk A“; „countersunk B“") + INY_KONIEC);
    // The 20 mm hole is outside the M12 range and is reached only through "thread M20", a text
    // that is not among the three quoted. Both records still get the same message.
    EXPECT_EQ(out[1].varovania, out[0].varovania);
}

TEST(CountersinkTexts, QuotingRepeatsAndNoHoles) {
    const QString dlhy = dxf_diery_zahlbenie_q("countersunk ") + QString(68, QLatin1Char('x'));  // 80 characters
    // The prefix and the y's make 59 characters, so the emoji is the 60th. It takes two QString
    // units, which is why the expected cut is left(61); left(60) would split the surrogate pair.
    QString emoji = dxf_diery_zahlbenie_q("countersunk ") + QString(47, QLatin1Char('y')) + QString::fromUcs4(U"\U0001F600") + dxf_diery_zahlbenie_q("zz");
    Zoznam out = spusti({dlhy, emoji}, {s_dierami({13})});
    ASSERT_EQ(out[0].varovania.size(), 1);
    EXPECT_TRUE(out[0].varovania[0].contains(dxf_diery_zahlbenie_q("„") + dlhy.left(60) + dxf_diery_zahlbenie_q("“")));
    EXPECT_TRUE(out[0].varovania[0].contains(dxf_diery_zahlbenie_q("„") + emoji.left(61) + dxf_diery_zahlbenie_q("“")));  // the pair stays whole
    // A second run adds nothing.
    ZahlbenieSluzby s{[](const QString&) -> drawing::dxf_diely::Dokument { throw std::runtime_error("read"); }, {}, {}};
    Zoznam bez = {s_dierami({})};
    EXPECT_NO_THROW(_zahlbenie_mimo_tekly(dxf_diery_zahlbenie_q("x.dxf"), bez, s));  // not read at all without holes
    VzorkaVykresu v;
    v.text(v.model(), dxf_diery_zahlbenie_q("TAP M12"));
    auto doc = v.zdielany();
    ZahlbenieSluzby s2{[doc](const QString&) { return doc; }, {}, {}};
    _zahlbenie_mimo_tekly(dxf_diery_zahlbenie_q("x.dxf"), out, s2);
    _zahlbenie_mimo_tekly(dxf_diery_zahlbenie_q("x.dxf"), out, s2);
    // One warning is left from the long texts above and one comes from "TAP M12", whose 9.1–14.5
    // mm range fits the 13 mm hole. The repeated call finds its message already present.
    EXPECT_EQ(out[0].varovania.size(), 2);
}

TEST(CountersinkTexts, TeklaWalkSkipsViewMarksButReadsTheirAttributes) {
    VzorkaVykresu v;
    // The " - 7" suffix is what makes this a view mark. Its definition is skipped in the Tekla
    // walk, while the same name without the suffix is read as an ordinary block.
    v.text(v.blok(dxf_diery_zahlbenie_q("Mark-12-345 - 7")), dxf_diery_zahlbenie_q("TAP M16 inside a mark"));
    v.text(v.blok(dxf_diery_zahlbenie_q("Mark-12-345")), dxf_diery_zahlbenie_q("countersunk in a plain mark"));
    v.text(v.blok(dxf_diery_zahlbenie_q("Part-1-2")), dxf_diery_zahlbenie_q("thread M20 in part"));
    v.vloz(v.blok(dxf_diery_zahlbenie_q("Part-1-2")), dxf_diery_zahlbenie_q("Part-1-2"));  // self-reference: read once
    v.vloz(v.model(), dxf_diery_zahlbenie_q("Mark-12-345 - 7"), {dxf_diery_zahlbenie_q("countersink attr")});
    v.vloz(v.model(), dxf_diery_zahlbenie_q("Mark-12-345"));
    v.vloz(v.model(), dxf_diery_zahlbenie_q("Part-1-2"));
    // A second insert of the same part, now from paper space, must not quote its text twice.
    v.vloz(v.papier(), dxf_diery_zahlbenie_q("Part-1-2"));
    // An insert whose block does not exist must not stop the walk or lose the texts already found.
    v.vloz(v.model(), dxf_diery_zahlbenie_q("Missing-1-1"));
    auto doc = v.zdielany();
    Zoznam out = {s_dierami({16})};
    ZahlbenieSluzby s{[doc](const QString&) { return doc; }, [](const dxf::Document&) { return true; }, _norma_zapustna};
    _zahlbenie_mimo_tekly(dxf_diery_zahlbenie_q("x.dxf"), out, s);
    ASSERT_EQ(out[0].varovania.size(), 1);
    EXPECT_EQ(out[0].varovania[0], dxf_diery_zahlbenie_q("výkres spomína zahĺbenie / závit („countersink attr“; „countersunk in a plain "
                                     "mark“; „thread M20 in part“") + TEKLA_KONIEC);

    // Any other drawing reads every block definition in its own right.
    Zoznam iny = {s_dierami({16})};
    // With no Tekla check supplied the drawing counts as any other, so the text inside the view
    // mark is found too.
    ZahlbenieSluzby s2{[doc](const QString&) { return doc; }, {}, _norma_zapustna};
    _zahlbenie_mimo_tekly(dxf_diery_zahlbenie_q("x.dxf"), iny, s2);
    ASSERT_EQ(iny[0].varovania.size(), 1);
    EXPECT_TRUE(iny[0].varovania[0].contains(dxf_diery_zahlbenie_q("„TAP M16 inside a mark“")));
}

TEST(CountersinkTexts, ThroughTheReadingCache) {
    QTemporaryDir dir;
    const QString cesta = dir.filePath(dxf_diery_zahlbenie_q("sen.dxf"));
    VzorkaVykresu v;
    v.mtext(v.model(), dxf_diery_zahlbenie_q("4x Senkung DIN 7991"));
    v.uloz(cesta);
    Zoznam out = {s_dierami({9})};
    // Runs with the program's own services instead of injected ones, so the file must be saved
    // first. The text is an MTEXT and names no thread size, so the 9 mm record is warned simply
    // for having a hole.
    CITACKY().zahlbenie(cesta, out);
    ASSERT_EQ(out[0].varovania.size(), 1);
    EXPECT_EQ(out[0].varovania[0], dxf_diery_zahlbenie_q("výkres spomína zahĺbenie / závit („4x Senkung DIN 7991“") + INY_KONIEC);
}

}  // namespace
