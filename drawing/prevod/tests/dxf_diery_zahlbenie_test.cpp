// Countersink and thread texts that no reader assigned: which texts count,
// which records are warned, the Tekla walk past the view marks.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/prevod/prevod_detail.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"

namespace dxf_diery_zahlbenie_test {

using namespace drawing::diery;
using namespace drawing::prevod;

using drawing::testsupport::VzorkaVykresu;

namespace {

using namespace Qt::StringLiterals;

const QString INY_KONIEC = u") — pri tomto type výkresu ho prevodník do NC1 nezapisuje, NC1 je bez neho — overiť"_s;
const QString TEKLA_KONIEC = u") — mimo značiek pohľadov, prevodník ho k dieram nepriradil, NC1 je bez neho — overiť"_s;

Vysledok s_dierami(std::vector<double> priemery) {
    Vysledok r(u"P"_s, 1, u"PL10"_s, 100);
    for (double d : priemery) r.diery.emplace_back(u"v"_s, 10, 10, d);
    return r;
}

// Runs the step on a drawing whose model space holds the given texts.
Zoznam spusti(const std::vector<QString>& texty, Zoznam out, bool tekla = false) {
    VzorkaVykresu v;
    for (const QString& t : texty) v.text(v.model(), t);
    auto doc = v.zdielany();
    ZahlbenieSluzby s{[doc](const QString&) { return doc; }, [tekla](const dxf::entities::Document&) { return tekla; },
                      norma_zapustna};
    zahlbenie_mimo_tekly(u"x.dxf"_s, out, s);
    return out;
}

TEST(CountersinkTexts, WhichTextsQualify) {
    // A countersink of its angle alone ("⌵ 90°": no second diameter, no
    // screw, no thread) leaves the record manual naming it, with no warning.
    const struct {
        const char* text;
        bool plati;
        bool len_uhol = false;
    } cases[] = {
        {"4x Senkung DIN 7991", true},
        {"TAP M16", true},
        {"THREAD", false},
        {"M16", false},
        {"závit M_6", true},
        {"%%c13 countersunk", true},
        {"%%cM8 thread", true},
        {"Schraube DIN 7504 P", true},
        {"Schraube DIN 7504", false},
        {"DIN ISO 10642 M8", true},
        {"⌵ 90°", true, true},
        {"2x %%c13 countersunk 90°", true, true},
        {"Senkung 82,5 °", true, true},
        {"%%c13 countersunk %%c24 90°", true},
        {"Senkung DIN 7991 90°", true},
        {"TAP M12 90°", true},
        {"Senkrecht", false},
        {"Gewinde m16", false},
    };
    for (const auto& c : cases) {
        const Zoznam out = spusti({base::to_q(c.text)}, {s_dierami({13})});
        EXPECT_EQ(out[0].kontrola.size(), c.len_uhol ? 1 : 0) << c.text;
        if (c.len_uhol) {
            EXPECT_TRUE(out[0].varovania.isEmpty()) << c.text;
            EXPECT_TRUE(out[0].kontrola[0].startsWith(u"výkres spomína zahĺbenie „"_s)) << c.text;
            EXPECT_TRUE(
                out[0].kontrola[0].endsWith(u" — priemer zahĺbenia neuvádza, NC1 by bol s obyčajnými dierami; ručne"_s))
                << c.text;
            continue;
        }
        EXPECT_EQ(out[0].varovania.size(), c.plati ? 1 : 0) << c.text;
        if (c.plati)
            EXPECT_EQ(out[0].varovania[0],
                      u"výkres spomína zahĺbenie / závit („"_s + base::to_q(c.text) + u"“"_s + INY_KONIEC)
                << c.text;
    }
    EXPECT_EQ(norma_zapustna(u"DIN ISO 10642"_s), u"ISO 10642"_s);
    EXPECT_EQ(norma_zapustna(u"din 7504-o, DIN 7991"_s), u"DIN 7504 O"_s);
    EXPECT_EQ(norma_zapustna(u"DIN 7504, DIN 963"_s), u"DIN 963"_s);
}

TEST(CountersinkTexts, ThreadSizesChooseTheRecords) {
    // TAP M12: 9.1–14.5 mm fits the 10.2 mm hole, not the 22 mm one.
    Zoznam out = spusti({u"TAP M12"_s}, {s_dierami({10.2}), s_dierami({22}), s_dierami({})});
    EXPECT_EQ(out[0].varovania.size(), 1);
    EXPECT_TRUE(out[1].varovania.isEmpty());
    EXPECT_TRUE(out[2].varovania.isEmpty());
    // With no fitting record, every record with holes is warned.
    out = spusti({u"TAP M12"_s}, {s_dierami({22})});
    EXPECT_EQ(out[0].varovania.size(), 1);
    // "M 3,5" is 3.5 (2.3–6.0); "závit M_6" is 6 (4.3–8.5).
    out = spusti({u"Gewinde M 3,5"_s}, {s_dierami({3.0}), s_dierami({6.1})});
    EXPECT_EQ(out[0].varovania.size(), 1);
    EXPECT_TRUE(out[1].varovania.isEmpty());
    out = spusti({u"závit M_6"_s}, {s_dierami({30}), s_dierami({5})});
    EXPECT_TRUE(out[0].varovania.isEmpty());
    EXPECT_EQ(out[1].varovania.size(), 1);
    // The size read whole: "M2O" and "M20-24" state none (never 2 or 20),
    // "M20 x 1,5" is 20 with its pitch.
    for (const QString& t : {u"Senkung M2O"_s, u"TAP M20-24"_s}) {
        out = spusti({t}, {s_dierami({2}), s_dierami({20})});
        EXPECT_EQ(out[0].varovania.size(), 1) << t.toStdString();
        EXPECT_EQ(out[1].varovania.size(), 1) << t.toStdString();
    }
    out = spusti({u"TAP M20 x 1,5"_s}, {s_dierami({17.5}), s_dierami({2})});
    EXPECT_EQ(out[0].varovania.size(), 1);
    EXPECT_TRUE(out[1].varovania.isEmpty());
    // Sizes come from all texts, only three are quoted; spacing variants are one text.
    out = spusti(
        {u"TAP  M12"_s, u"TAP M12"_s, u"countersunk A"_s, u"countersunk B"_s, u"countersunk C"_s, u"thread M20"_s},
        {s_dierami({10.2}), s_dierami({20})});
    ASSERT_EQ(out[0].varovania.size(), 1);
    EXPECT_EQ(out[0].varovania[0],
              u"výkres spomína zahĺbenie / závit („TAP M12“; „countersunk A“; „countersunk B“"_s + INY_KONIEC);
    EXPECT_EQ(out[1].varovania, out[0].varovania);
}

TEST(CountersinkTexts, ACountersinkOfItsAngleAloneIsTheManualRowOfThePartsItIsFor) {
    // The hole diameter the mark states chooses the records (Ø22 within
    // 0.6: the first, not the Ø18 one nor the one without holes); a mark
    // of no diameter, or of one no hole has, is every record's with holes.
    // A line of it beside a thread's line of the same text: the thread's
    // warning stays, the countersink's line is the manual row.
    const QString uhol = u" s uhlom 90° — priemer zahĺbenia neuvádza, NC1 by bol s obyčajnými dierami; ručne"_s;
    Zoznam out = spusti({u"2x %%c22 Senkung 90°"_s}, {s_dierami({22.3}), s_dierami({18}), s_dierami({})});
    EXPECT_EQ(out[0].kontrola, QStringList{u"výkres spomína zahĺbenie „2x Ø22 Senkung 90°“"_s + uhol});
    EXPECT_TRUE(out[1].kontrola.isEmpty());
    EXPECT_TRUE(out[2].kontrola.isEmpty());
    for (const QString& t : {u"Senkung 90°"_s, u"2x Ø30 Senkung 90°"_s}) {
        out = spusti({t}, {s_dierami({22}), s_dierami({18}), s_dierami({})});
        EXPECT_EQ(out[0].kontrola, QStringList{u"výkres spomína zahĺbenie „"_s + t + u"“"_s + uhol}) << t.toStdString();
        EXPECT_EQ(out[1].kontrola, out[0].kontrola) << t.toStdString();
        EXPECT_TRUE(out[2].kontrola.isEmpty()) << t.toStdString();
    }
    VzorkaVykresu v;
    v.mtext(v.model(), u"TAP M12\\P4x Ø10,2 countersunk 90°"_s);
    auto doc = v.zdielany();
    ZahlbenieSluzby s{[doc](const QString&) { return doc; }, {}, norma_zapustna};
    out = {s_dierami({10.2})};
    zahlbenie_mimo_tekly(u"x.dxf"_s, out, s);
    EXPECT_EQ(out[0].kontrola, QStringList{u"výkres spomína zahĺbenie „4x Ø10,2 countersunk 90°“"_s + uhol});
    ASSERT_EQ(out[0].varovania.size(), 1);
    EXPECT_TRUE(out[0].varovania[0].startsWith(u"výkres spomína zahĺbenie / závit („TAP M12"_s))
        << out[0].varovania[0].toStdString();
}

TEST(CountersinkTexts, QuotingRepeatsAndNoHoles) {
    const QString dlhy = u"countersunk "_s + QString(68, QLatin1Char('x'));  // 80 characters
    QString emoji = u"countersunk "_s + QString(47, QLatin1Char('y')) + QString::fromUcs4(U"\U0001F600") + u"zz"_s;
    Zoznam out = spusti({dlhy, emoji}, {s_dierami({13})});
    ASSERT_EQ(out[0].varovania.size(), 1);
    EXPECT_TRUE(out[0].varovania[0].contains(u"„"_s + dlhy.left(60) + u"“"_s));
    EXPECT_TRUE(out[0].varovania[0].contains(u"„"_s + emoji.left(61) + u"“"_s));  // the pair stays whole
    // A second run adds nothing.
    ZahlbenieSluzby s{[](const QString&) -> drawing::diely::Dokument { throw std::runtime_error("read"); }, {}, {}};
    Zoznam bez = {s_dierami({})};
    EXPECT_NO_THROW(zahlbenie_mimo_tekly(u"x.dxf"_s, bez, s));  // not read at all without holes
    VzorkaVykresu v;
    v.text(v.model(), u"TAP M12"_s);
    auto doc = v.zdielany();
    ZahlbenieSluzby s2{[doc](const QString&) { return doc; }, {}, {}};
    zahlbenie_mimo_tekly(u"x.dxf"_s, out, s2);
    zahlbenie_mimo_tekly(u"x.dxf"_s, out, s2);
    EXPECT_EQ(out[0].varovania.size(), 2);
}

TEST(CountersinkTexts, TeklaWalkSkipsViewMarksButReadsTheirAttributes) {
    VzorkaVykresu v;
    v.text(v.blok(u"Mark-12-345 - 7"_s), u"TAP M16 inside a mark"_s);
    v.text(v.blok(u"Mark-12-345"_s), u"countersunk in a plain mark"_s);
    v.text(v.blok(u"Part-1-2"_s), u"thread M20 in part"_s);
    v.vloz(v.blok(u"Part-1-2"_s), u"Part-1-2"_s);  // self-reference: read once
    v.vloz(v.model(), u"Mark-12-345 - 7"_s, {u"countersink attr"_s});
    v.vloz(v.model(), u"Mark-12-345"_s);
    v.vloz(v.model(), u"Part-1-2"_s);
    v.vloz(v.papier(), u"Part-1-2"_s);
    v.vloz(v.model(), u"Missing-1-1"_s);
    auto doc = v.zdielany();
    Zoznam out = {s_dierami({16})};
    ZahlbenieSluzby s{[doc](const QString&) { return doc; }, [](const dxf::entities::Document&) { return true; },
                      norma_zapustna};
    zahlbenie_mimo_tekly(u"x.dxf"_s, out, s);
    ASSERT_EQ(out[0].varovania.size(), 1);
    EXPECT_EQ(out[0].varovania[0],
              u"výkres spomína zahĺbenie / závit („countersink attr“; „countersunk in a plain "
              u"mark“; „thread M20 in part“"_s +
                  TEKLA_KONIEC);

    // Any other drawing reads every block definition in its own right.
    Zoznam iny = {s_dierami({16})};
    ZahlbenieSluzby s2{[doc](const QString&) { return doc; }, {}, norma_zapustna};
    zahlbenie_mimo_tekly(u"x.dxf"_s, iny, s2);
    ASSERT_EQ(iny[0].varovania.size(), 1);
    EXPECT_TRUE(iny[0].varovania[0].contains(u"„TAP M16 inside a mark“"_s));
}

TEST(CountersinkTexts, ThroughTheReadingCache) {
    QTemporaryDir dir;
    const QString cesta = dir.filePath(u"sen.dxf"_s);
    VzorkaVykresu v;
    v.mtext(v.model(), u"4x Senkung DIN 7991"_s);
    v.uloz(cesta);
    Zoznam out = {s_dierami({9})};
    CITACKY().zahlbenie(cesta, out);
    ASSERT_EQ(out[0].varovania.size(), 1);
    EXPECT_EQ(out[0].varovania[0], u"výkres spomína zahĺbenie / závit („4x Senkung DIN 7991“"_s + INY_KONIEC);
}

}  // namespace

}  // namespace dxf_diery_zahlbenie_test
