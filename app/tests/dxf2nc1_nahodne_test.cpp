// Random sound parts of every section family the Tekla reader takes (I and
// H beams, channels, UAP among them, angles, hollow sections, flat bars and
// plates) with random features (holes on every face, slots, a notch in one
// flange or in both or in one leg, copes at either end, mitres of 1–60°
// with the heel longer or shorter, plates' corners cut off, their ends
// bevelled for welding, their D-shaped, obround and round cut-outs, their
// edge views seen from either edge), drawn by the
// tests' sheet writer at every whole scale from 1:4 to 1:25 (bent and
// round parts at 1:1 too), some with every point moved by up to 1e-6 to
// 1e-4 drawn units, and in random poses with the views an export
// draws (each face with a feature in a view that shows it), some exported
// without hidden lines, some in third-angle projection, some through the
// export to DWG (anonymous blocks, arcs as chords); and bent plates and bent
// tubes; through the drawing converter's command. Every sheet is
// sound: exit 0 with the written file the part, and a refusal is a failure
// as much as a file written wrong. Fixed seeds, a few dozen parts each;
// bench_dxf2nc1_harky runs the same with a random seed and more parts. Then
// each of some of these sheets with one dimension stated otherwise: exit 0
// only where the file is still the part, otherwise a record naming the
// changed text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QFile>
#include <QRegularExpression>

#include "app/tests/dxf2nc1_dvojice.hpp"
#include "app/tests/dxf2nc1_harky.hpp"
#include "nc1/parser.hpp"
#include "order/tests/nc1_nahodne.hpp"
#include "order/tests/nc1_vzorky.hpp"
#include "testsupport/fixtures.hpp"

namespace dxf2nc1_nahodne_test {

namespace {

void over(std::uint64_t seed, int od, int kolko) {
    nc1nahodne::Davka d = nc1nahodne::davka(seed, od, kolko);
    const std::vector<nc1nahodne::Diel>& diely = d.diely;
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(d.harky, d.mena);
    for (std::size_t i = 0; i < diely.size(); ++i) {
        const dxf2nc1_harky::Vysledok& v = out[i];
        const std::string p = nc1nahodne::posudok(diely[i], v.kod, v.kontrola(), v.diel());
        EXPECT_EQ(p, "") << "seed " << seed << ", part " << od + static_cast<int>(i) << ": " << diely[i].popis
                         << "\nkontrola: " << v.kontrola().toStdString()
                         << "\nvarovania: " << v.varovania().toStdString();
        EXPECT_EQ(dxf2nc1_harky::pomenovane_navyse(v).toStdString(), "")
            << "seed " << seed << ", part " << od + static_cast<int>(i) << ": " << diely[i].popis;
    }
}

// Straight round tubes, bent plates and bent tubes of the same seeds, drawn
// apart from the other parts (their draw leaves those as they were): each
// comes back as its part, a bent one developed with the bend records of the
// hand calculation.
void over_dalsie(std::uint64_t seed, int od, int kolko) {
    nc1nahodne::Davka d = nc1nahodne::davka_dalsie(seed, od, kolko);
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(d.harky, d.mena);
    for (std::size_t i = 0; i < d.diely.size(); ++i) {
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(nc1nahodne::posudok(d.diely[i], v.kod, v.kontrola(), v.diel()), "")
            << "seed " << seed << ", other part " << od + static_cast<int>(i) << ": " << d.diely[i].popis << "\n"
            << dxf2nc1_harky::spravy(v);
        EXPECT_EQ(dxf2nc1_harky::pomenovane_navyse(v).toStdString(), "")
            << "seed " << seed << ", other part " << od + static_cast<int>(i) << ": " << d.diely[i].popis;
    }
}

}  // namespace

TEST(GeneratedSheets, EverySoundSheetComesBackExactSeed1) { over(1, 0, 40); }
TEST(GeneratedSheets, EverySoundSheetComesBackExactSeed2) { over(2, 0, 40); }
TEST(GeneratedSheets, EverySoundSheetComesBackExactSeed3) { over(3, 0, 40); }
// Parts a random run found refused, each a sheet of its own: an HEA240
// through DWG, broken, turned upside down, with two slots 18x30 on one
// flange marked at their hidden group in the view from above and six slots
// 18x40 on the other unmarked in the same view (the mark is its group's,
// not the other group's of the same width); a UPE270 at 1:25 through DWG,
// every block about a base point of its own, whose M10 thread note stands
// beside its tapped hole without a leader, its text's corner a little
// nearer to the edge of a plain Ø14 hole as far on its other side (the
// note is the hole's of its size); an RO33.7 bent 140° about R100 in 6
// chords at 1:9, each inner chord as long as the diameter within the
// drawing's tolerance (a chord, not a crossbar).
TEST(GeneratedSheets, PartsARandomRunRefusedComeBackExact) {
    over(49056807, 309, 1);
    over(22203031, 194, 1);
    over(31337011, 183, 1);
}
// The generated parts of a fixed seed two to a file, the second sheet
// beside the first under a drawing number of its own or under the first's
// with its views numbered on, directly or through DWG: each part comes
// back exact from its own sheet's views, heading and list.
TEST(GeneratedSheets, TwoSheetsInOneFileComeBackEachExact) {
    constexpr std::uint64_t seed = 4;
    nc1nahodne::DavkaSuborov d = nc1nahodne::po_dvoch(seed, 0, 40);
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(d.harky, d.mena);
    for (std::size_t k = 0; k < d.subory.size(); ++k) {
        std::vector<const nc1nahodne::Diel*> diely;
        for (const std::size_t i : d.subory[k]) diely.push_back(&d.diely[i]);
        const std::vector<std::string> p = dxf2nc1_harky::posudky_suboru(diely, out[k]);
        for (std::size_t j = 0; j < p.size(); ++j)
            EXPECT_EQ(p[j], "") << "seed " << seed << ", part " << d.subory[k][j] << ": " << diely[j]->popis << "\n"
                                << dxf2nc1_harky::spravy(out[k]);
    }
}

// The generated parts of a fixed seed three to a file, as a file of several
// drawings draws them: each sheet in its frame 2 drawn units from the next,
// every other file's title blocks stating no scale, each sheet stating its
// projection by the symbol, directly or through DWG. Each part comes back
// exact from its own sheet, none left undecided in its projection; and with
// one sheet of each file the twin of its part with a figure 1 mm off, that
// part is refused naming the figure while the others come back exact.
TEST(GeneratedSheets, SheetsInFramesStatingTheirProjectionBySymbolComeBackEachExactTheirTwinsNamed) {
    constexpr std::uint64_t seed = 6;
    for (const bool dvojcata : {false, true}) {
        nc1nahodne::SuboryVRamoch d = nc1nahodne::v_ramoch(seed, 0, 30, dvojcata);
        const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(d.harky, d.mena);
        const std::vector<std::string> p = dxf2nc1_harky::posudky_v_ramoch(d, out);
        int dvojciat = 0;
        for (std::size_t k = 0; k < d.subory.size(); ++k)
            for (const std::size_t i : d.subory[k]) {
                if (!d.figury[i].empty()) ++dvojciat;
                EXPECT_EQ(p[i], "") << "seed " << seed << ", part " << i << ": " << d.diely[i].popis << "\n"
                                    << dxf2nc1_harky::spravy(out[k]);
            }
        // Every file has its twin.
        if (dvojcata) EXPECT_EQ(dvojciat, int(d.subory.size()));
    }
}

TEST(GeneratedSheets, EveryRoundTubeAndBentPartComesBackExact) {
    for (const std::uint64_t seed : {1, 2, 3}) over_dalsie(seed, 0, 20);
}

// Each of 20 generated round tubes and bent parts with one figure stated 10
// longer (a straight tube's length, a bent plate's width in its mark or its
// length, a bent tube's first arm, which the bent tube's reader passed
// over): a record naming the changed figure, and a file written only as
// the part.
TEST(GeneratedSheets, AChangedFigureOfARoundTubeOrABentPartIsNamed) {
    using namespace Qt::StringLiterals;
    nc1nahodne::Davka d;
    std::vector<std::string> zmenene;
    for (int i = 0; i < 20; ++i) {
        nc1nahodne::Diel p = nc1nahodne::dalsi(7, i);
        if (p.rovna) zmenene.push_back(nc1harok::text_koty(p.rovna->L + 10)), p.rovna->kota_dlzky = zmenene.back();
        else if (p.plech && i % 2 == 0)
            zmenene.push_back(nc1harok::text_koty(std::round(p.plech->sirka()) + 10)),
                p.plech->sirka_v_znacke = zmenene.back();
        else if (p.plech)
            zmenene.push_back(nc1harok::text_koty(p.plech->L + 10)), p.plech->kota_dlzky = zmenene.back();
        else
            zmenene.push_back(nc1harok::text_koty(p.rura->A1 + 10)), p.rura->kota_ramena = zmenene.back();
        d.harky.push_back(nc1nahodne::harok(p));
        d.diely.push_back(std::move(p));
        d.mena << QStringLiteral("ohnuta_kota%1.dxf").arg(i);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(d.harky, d.mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE("part " + std::to_string(i) + ": " + d.diely[i].popis + ", a dimension stated " + zmenene[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        const std::string r = nc1nahodne::posudok(d.diely[i], v.kod, v.kontrola(), v.diel());
        const QRegularExpression meno(
            u"(?<![\\d.,])"_s + QRegularExpression::escape(QString::fromStdString(zmenene[i])) + u"(?![\\d.]|,\\d)"_s);
        EXPECT_TRUE(meno.match(v.kontrola() + u" | "_s + v.varovania()).hasMatch()) << r << "\n"
                                                                                    << dxf2nc1_harky::spravy(v);
        if (v.kod == 0) EXPECT_EQ(r, "");
    }
}

// The generated sheets of the fixed seeds with a thread note at tapped
// holes beside plain holes of other sizes (its leader at the first of
// them, standing beside it without one, or with every hole of the face one
// bolt group), each with the note naming another thread that no hole of
// the part could be taken for: a record naming the note, exit 1, no file
// (the sheets themselves come back exact above). Every form is changed on
// some part.
TEST(GeneratedSheets, AThreadNoteNamingAnotherSizeThanItsHolesIsNamed) {
    using namespace Qt::StringLiterals;
    std::vector<nc1nahodne::Diel> diely;
    std::vector<std::string> texty;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::set<int> formy;
    for (const std::uint64_t seed : {1, 2, 3})
        for (int i = 0; i < 40; ++i) {
            std::optional<std::pair<nc1nahodne::Diel, std::string>> t =
                nc1nahodne::dvojca_zavitu(nc1nahodne::diel(seed, i, true));
            if (!t) continue;
            formy.insert(t->first.zavit_forma);
            harky.push_back(nc1nahodne::harok(t->first));
            texty.push_back(t->second);
            diely.push_back(std::move(t->first));
            mena << QStringLiteral("zavit%1_%2.dxf").arg(seed).arg(i);
        }
    EXPECT_EQ(formy, (std::set<int>{0, 1, 2}));
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < diely.size(); ++i) {
        SCOPED_TRACE(diely[i].popis + ", the note stating \"" + texty[i] + "\"");
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 1) << dxf2nc1_harky::spravy(v);
        EXPECT_TRUE(v.nc1.empty());
        EXPECT_TRUE(v.kontrola().contains(u"„"_s + QString::fromStdString(texty[i]) + u"“"_s))
            << dxf2nc1_harky::spravy(v);
    }
}

// Generated plates whose sheets state a general note of the diameter of
// the holes no mark states ("ALL HOLES Ø22 UNLESS NOTED", "HOLES 22 DIA
// U.N.O.", in German and Slovak, or a line of an MTEXT of notes), each with
// the note stating a diameter no hole of the part has: a record naming the
// note, exit 1, no file; and each as drawn comes back as its part. Every
// form is changed on some part.
TEST(GeneratedSheets, AHoleNoteStatingAnotherDiameterIsNamed) {
    using namespace Qt::StringLiterals;
    std::vector<nc1nahodne::Diel> diely;
    std::vector<std::string> texty;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::set<std::string> formy;
    const auto forma = [](const std::string& t) { return t.substr(0, 6); };
    for (int i = 0; i < 2000 && (diely.size() < 10 || formy.size() < 5); ++i) {
        nc1nahodne::Diel d = nc1nahodne::diel(19, i, true);
        std::optional<std::pair<nc1nahodne::Diel, std::string>> t = nc1nahodne::dvojca_poznamky(d);
        if (!t) continue;
        formy.insert(forma(d.poznamka));
        harky.push_back(nc1nahodne::harok(d));
        harky.push_back(nc1nahodne::harok(t->first));
        mena << QStringLiteral("poznamka%1.dxf").arg(i) << QStringLiteral("poznamka%1_dvojca.dxf").arg(i);
        texty.push_back(t->second);
        diely.push_back(std::move(d));
    }
    EXPECT_EQ(formy.size(), 5u);
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < diely.size(); ++i) {
        SCOPED_TRACE(diely[i].popis + ", the note stating \"" + texty[i] + "\"");
        const dxf2nc1_harky::Vysledok& z = out[2 * i];
        EXPECT_EQ(nc1nahodne::posudok(diely[i], z.kod, z.kontrola(), z.diel()), "") << dxf2nc1_harky::spravy(z);
        const dxf2nc1_harky::Vysledok& v = out[2 * i + 1];
        EXPECT_EQ(v.kod, 1) << dxf2nc1_harky::spravy(v);
        EXPECT_TRUE(v.nc1.empty());
        EXPECT_TRUE(v.kontrola().contains(u"„"_s + QString::fromStdString(texty[i]) + u"“"_s))
            << dxf2nc1_harky::spravy(v);
    }
}

// Sheets with a hole mark its leader's holes contradict, drawn from the
// generated parts (seed, number): a record naming the changed mark, exit 1,
// no file. Returns the kinds of change made and how many twins.
namespace {
std::pair<std::set<std::string>, std::size_t> znacky_pomenovane(
    const std::vector<std::pair<std::uint64_t, int>>& casti) {
    using namespace Qt::StringLiterals;
    std::vector<nc1nahodne::Diel> diely;
    std::vector<std::string> texty;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::set<std::string> druhy;
    for (const auto& [seed, i] : casti) {
        std::optional<std::pair<nc1nahodne::Diel, std::string>> t =
            nc1nahodne::dvojca_znacky(nc1nahodne::diel(seed, i, true), i % 3);
        if (!t) continue;
        for (const char* druh : {"swapped", "at the holes", "counting one more"})
            if (t->first.popis.find(druh) != std::string::npos) druhy.insert(druh);
        harky.push_back(nc1nahodne::harok(t->first));
        texty.push_back(t->second);
        diely.push_back(std::move(t->first));
        mena << QStringLiteral("znacka%1_%2.dxf").arg(seed).arg(i);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < diely.size(); ++i) {
        SCOPED_TRACE(diely[i].popis);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 1) << dxf2nc1_harky::spravy(v);
        EXPECT_TRUE(v.nc1.empty());
        EXPECT_TRUE(v.kontrola().contains(u"„"_s + QString::fromStdString(texty[i]) + u"“"_s))
            << dxf2nc1_harky::spravy(v);
    }
    return {druhy, diely.size()};
}
}  // namespace

// The generated sheets of the fixed seeds, each with a hole mark its
// leader's holes contradict: two marks of one face swapped between holes
// of two sizes, a mark's diameter turned into another group's of its face,
// or a mark counting one more, in turn: a record naming the changed mark,
// exit 1, no file (the sheets themselves come back exact above; swapped
// marks were written as drawn, exit 0). Every kind is made on some part.
TEST(GeneratedSheets, AHoleMarkItsHolesContradictIsNamed) {
    std::vector<std::pair<std::uint64_t, int>> casti;
    for (const std::uint64_t seed : {1, 2, 3})
        for (int i = 0; i < 40; ++i) casti.emplace_back(seed, i);
    EXPECT_EQ(znacky_pomenovane(casti).first, (std::set<std::string>{"swapped", "at the holes", "counting one more"}));
}

// Twins of a random run that passed: a lone hole of the flange seen from
// behind (drawn hidden, a bolt group of its own) whose mark counts one more,
// in a view that draws the other flange's holes of its size as one group of
// two. Those two are that group's, not lone holes the mark may count. And
// an RHS with one hole in each of its walls o and u, turned upside down and
// drawn from above and below through the DWG form, whose lone hole's mark
// counts one more: the other wall's hole, drawn hidden behind the near one,
// is no hole of the near wall the mark may count.
TEST(GeneratedSheets, HoleMarkTwinsARandomRunPassedAreNamed) {
    const auto made = znacky_pomenovane({{3865096913u, 46}, {3865096913u, 470}, {1510911296u, 611}});
    EXPECT_EQ(made.first, (std::set<std::string>{"counting one more"}));
    EXPECT_EQ(made.second, 3u);
}

// Each of 24 generated sheets with its first dimension along a view stated
// 10 longer: a part written with exit 0 is still its source, and every other
// ends in an error or a warning naming the changed figure.
TEST(GeneratedSheets, AChangedDimensionIsNamedOrChangesNothing) {
    using namespace Qt::StringLiterals;
    std::vector<nc1nahodne::Diel> diely;
    std::vector<std::string> zmenene;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (int i = 0; i < 24; ++i) {
        nc1nahodne::Diel d = nc1nahodne::diel(7, i);
        auto zmena = std::make_shared<std::string>();
        d.vo.text = [zmena](const nc1profil::Text& t) {
            if (t.druh != nc1profil::Druh::pozdlz || t.i != 0) return t.text;
            const double v = QString::fromStdString(t.text).toDouble();
            *zmena = nc1harok::text_koty(v + 10);
            return *zmena;
        };
        harky.push_back(nc1nahodne::harok(d));
        zmenene.push_back(*zmena);
        diely.push_back(std::move(d));
        mena << QStringLiteral("kota%1.dxf").arg(i);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < diely.size(); ++i) {
        SCOPED_TRACE("part " + std::to_string(i) + ": " + diely[i].popis + ", a dimension stated " + zmenene[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        const std::string r = v.diel()
                                  ? nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(diely[i].nc1), 0.06)
                                  : std::string("no file");
        if (v.kod == 0 && r.empty()) continue;
        const QRegularExpression meno(
            u"(?<![\\d.,])"_s + QRegularExpression::escape(QString::fromStdString(zmenene[i])) + u"(?![\\d.]|,\\d)"_s);
        EXPECT_TRUE(meno.match(v.kontrola() + u" | "_s + v.varovania()).hasMatch())
            << "exit " << v.kod << ", " << r << "\nkontrola: " << v.kontrola().toStdString()
            << "\nvarovania: " << v.varovania().toStdString();
        if (v.kod == 0) EXPECT_EQ(r, "");
    }
}

namespace {

// Sound sheets each with its twin stating figures 1 mm off: the parts, what
// each is, the figures its twin states, the sheets (a part's sound one,
// then its twin) and their file names.
struct Dvojcata {
    std::vector<nc1nahodne::Diel> diely;
    std::vector<std::string> popisy;
    std::vector<std::vector<std::string>> figury;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    // Part d's sheet and its twin t, the files `meno`.dxf and `meno`_dvojca.dxf.
    void pridaj(nc1nahodne::Diel d, std::string popis, nc1nahodne::Dvojca t, const QString& meno) {
        popisy.push_back(std::move(popis));
        figury.push_back(t.figury);
        harky.push_back(nc1nahodne::harok(d));
        harky.push_back(std::move(t.harok));
        mena << meno + QStringLiteral(".dxf") << meno + QStringLiteral("_dvojca.dxf");
        diely.push_back(std::move(d));
    }
};

// Each sound sheet (out[2i]) of the parts `d.diely` against its part, and
// its twin (out[2i + 1]) with the figures `d.figury[i]` stated 1 mm off:
// refused, no file, a record naming each changed figure.
void posud_dvojcata(Dvojcata& d) {
    using namespace Qt::StringLiterals;
    const std::vector<nc1nahodne::Diel>& diely = d.diely;
    const std::vector<std::string>& popisy = d.popisy;
    const std::vector<std::vector<std::string>>& figury = d.figury;
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(d.harky, d.mena);
    for (std::size_t i = 0; i < diely.size(); ++i) {
        const dxf2nc1_harky::Vysledok& zdravy = out[2 * i];
        const dxf2nc1_harky::Vysledok& v = out[2 * i + 1];
        std::string stated;
        for (const std::string& f : figury[i]) stated += (stated.empty() ? "" : " / ") + f;
        SCOPED_TRACE("part " + std::to_string(i) + ": " + popisy[i] + " stated " + stated);
        EXPECT_EQ(nc1nahodne::posudok(diely[i], zdravy.kod, zdravy.kontrola(), zdravy.diel()), "")
            << dxf2nc1_harky::spravy(zdravy);
        EXPECT_EQ(dxf2nc1_harky::pomenovane_navyse(zdravy).toStdString(), "");
        EXPECT_NE(v.kod, 0) << dxf2nc1_harky::spravy(v);
        EXPECT_EQ(v.diel(), nullptr) << dxf2nc1_harky::spravy(v);
        for (const std::string& f : figury[i]) {
            const QRegularExpression meno(u"(?<![\\d.,])"_s + QRegularExpression::escape(QString::fromStdString(f)) +
                                          u"(?![\\d.]|,\\d)"_s);
            EXPECT_TRUE(meno.match(v.kontrola()).hasMatch()) << f << "\n" << dxf2nc1_harky::spravy(v);
        }
    }
}

}  // namespace

// Generated parts of every family drawn at scales of 1:4 to 1:25, odd ones
// among them: each sound sheet comes back exact, and its twin with one
// figure 1 mm off the drawing (each kind in turn: a chain figure along, the
// overall figure, a chain pair whose sum still holds, a figure across, the
// list's length, the first hole's edges where a view draws them across a
// thickness) is refused, a record naming each changed figure. An export
// writes the drawn length rounded, half a millimetre off it at most: a
// figure 1 mm off contradicts the drawing, and neither figure may be
// written.
TEST(GeneratedSheets, AFigureOneMillimetreOffTheDrawingIsRefusedNamingIt) {
    using namespace Qt::StringLiterals;
    using nc1nahodne::FiguraDvojcata;
    constexpr FiguraDvojcata DRUHY[] = {FiguraDvojcata::retaz,       FiguraDvojcata::celkova,
                                        FiguraDvojcata::par,         FiguraDvojcata::napriec,
                                        FiguraDvojcata::dlzka_listu, FiguraDvojcata::hrany_diery};
    constexpr int N = static_cast<int>(std::size(DRUHY));
    Dvojcata dv;
    for (int i = 0; i < 48; ++i) {
        nc1nahodne::Diel d = nc1nahodne::v_mierke(nc1nahodne::diel(11, i), i);
        // The kind of this part's turn, or the next its sheet states.
        for (int j = 0; j < N; ++j) {
            const FiguraDvojcata f = DRUHY[(i + j) % N];
            std::optional<nc1nahodne::Dvojca> t = nc1nahodne::dvojca_o_mm(d, f);
            if (!t) continue;
            std::string popis = d.popis + " at 1:" + nc1harok::text_koty(d.vo.s) + ", " + nc1nahodne::meno_figury(f);
            dv.pridaj(std::move(d), std::move(popis), std::move(*t), QStringLiteral("mm%1").arg(i));
            break;
        }
    }
    posud_dvojcata(dv);
    // Every kind of figure was changed on some part.
    for (const FiguraDvojcata f : DRUHY)
        EXPECT_TRUE(std::any_of(dv.popisy.begin(), dv.popisy.end(), [&](const std::string& p) {
            return p.ends_with(nc1nahodne::meno_figury(f));
        })) << nc1nahodne::meno_figury(f);
}

// Generated plates with an edge view (seen from either edge, in either
// projection, now and then an end bevelled for welding on the side toward
// the face view's viewer or the other) or a cut-out (D-shaped, obround, or
// round of two half circles dimensioned to its middle or its edges), at
// every scale and pose the generator draws: each sound sheet comes back
// exact; its twin with the edge view's thickness, a cut-out's size across
// or the first hole's edges in the edge view 1 mm off is refused naming the
// figure (the edges were held to over a millimetre), and its twin whose edge
// view draws the bevelled end square is refused naming a view the written
// part differs from.
TEST(GeneratedSheets, PlatesWithEdgeViewsBevelsAndCutOutsComeBackExactTheirTwinsNamed) {
    using namespace Qt::StringLiterals;
    using nc1nahodne::FiguraDvojcata;
    Dvojcata dv;
    std::vector<nc1nahodne::Diel> s_ukosom;
    std::vector<tekla::testy::Harok> ukosy;
    QStringList mena_ukosov;
    std::set<std::string> formy;
    // Sixteen of them, and on until every form has come.
    for (int i = 0; i < 1500 && (dv.diely.size() < 16 || formy.size() < 10); ++i) {
        nc1nahodne::Diel d = nc1nahodne::diel(17, i, true);
        const bool vyrez = d.popis.find("cut-out") != std::string::npos;
        if (d.nc1.contains(u"\nIK"_s) == false && !vyrez && d.vo.hrana == 0) continue;
        for (const char* forma :
             {"D-shaped", "obround", "round cut-out", "bevelled", "upper edge", "lower edge", "third-angle",
              "dimensioned to its edges", "no hidden lines", "through the export to DWG"})
            if (d.popis.find(forma) != std::string::npos) formy.insert(forma);
        if (std::optional<tekla::testy::Harok> u = nc1nahodne::dvojca_ukosu(d); u && s_ukosom.size() < 8) {
            ukosy.push_back(std::move(*u));
            s_ukosom.push_back(d);
            mena_ukosov << QStringLiteral("ukos%1.dxf").arg(i);
        }
        const FiguraDvojcata f = vyrez && (dv.diely.size() % 2 == 0 || d.vo.hrana == 0) ? FiguraDvojcata::vyrez
                                 : dv.diely.size() % 4 == 1                             ? FiguraDvojcata::hrany_diery
                                                                                        : FiguraDvojcata::hrubka;
        std::optional<nc1nahodne::Dvojca> t = nc1nahodne::dvojca_o_mm(d, f);
        if (!t) continue;
        std::string popis = d.popis + ", " + nc1nahodne::meno_figury(f);
        dv.pridaj(std::move(d), std::move(popis), std::move(*t), QStringLiteral("plech%1").arg(i));
    }
    // Every form the generator draws a plate in, on some part.
    EXPECT_EQ(formy, (std::set<std::string>{"D-shaped", "obround", "round cut-out", "bevelled", "upper edge",
                                            "lower edge", "third-angle", "dimensioned to its edges", "no hidden lines",
                                            "through the export to DWG"}));
    posud_dvojcata(dv);
    ASSERT_FALSE(ukosy.empty());
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(ukosy, mena_ukosov);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(s_ukosom[i].popis + ", its edge view drawn square");
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_NE(v.kod, 0) << dxf2nc1_harky::spravy(v);
        EXPECT_EQ(v.diel(), nullptr) << dxf2nc1_harky::spravy(v);
        // Named as a view the written part differs from (through DWG the
        // edge view takes another number).
        EXPECT_TRUE(v.kontrola().contains(u" nesedí so zapísaným dielom: "_s)) << dxf2nc1_harky::spravy(v);
    }
}

// Generated parts drawn broken, as the export shortens a long part: each
// sound sheet comes back exact, and its twin with the overall figure or a
// chain figure along 1 mm off is refused naming it. The drawing shows no
// length across the break; the overall figure was held only against the
// drawn length less the gap, and 1 or 2 mm off it passed with a warning,
// the holes beyond the break moved.
TEST(GeneratedSheets, AFigureOneMillimetreOffAcrossABreakIsRefusedNamingIt) {
    using namespace Qt::StringLiterals;
    using nc1nahodne::FiguraDvojcata;
    Dvojcata dv;
    for (int i = 0; i < 400 && dv.diely.size() < 24; ++i) {
        nc1nahodne::Diel d = nc1nahodne::diel(13, i);
        if (!d.zlom) continue;
        const FiguraDvojcata f = dv.diely.size() % 2 == 0 ? FiguraDvojcata::celkova : FiguraDvojcata::retaz;
        std::optional<nc1nahodne::Dvojca> t = nc1nahodne::dvojca_o_mm(d, f);
        if (!t) continue;
        std::string popis = d.popis + ", " + nc1nahodne::meno_figury(f);
        dv.pridaj(std::move(d), std::move(popis), std::move(*t), QStringLiteral("zlom%1").arg(i));
    }
    ASSERT_GE(dv.diely.size(), 12u);
    posud_dvojcata(dv);
}

// A channel notched in the toes of both flanges with a flange hole's axis
// half a millimetre beside a notch's bottom (the generator's UAP 130 of
// seed 3065782472, part 542), its points moved by up to 1e-4 drawn units,
// at 1:15, 1:20 and 1:25 in both projections, with and without hidden
// lines and through the export to DWG: every sheet comes back as its part.
// The half-millimetre figure's dimension line is 0.03 drawn units long, and
// the noise tipped it off upright: the figure was lost, the chain across
// the flange took the hole's axis and the notch's bottom for one place and
// the holes were written 0.4 mm off with exit 0. The same sheet with that
// dimension line taken out is refused naming the figure it states.
TEST(GeneratedSheets, AFigureOfHalfAMillimetreUnderNoiseIsReadInEveryPose) {
    using namespace Qt::StringLiterals;
    const nc1nahodne::Diel vzor = nc1nahodne::diel(3065782472u, 542, true);
    ASSERT_TRUE(vzor.popis.starts_with("UAP130") && vzor.popis.find("toe of flange o") != std::string::npos &&
                vzor.popis.find("toe of flange u") != std::string::npos)
        << vzor.popis;
    std::vector<nc1nahodne::Diel> diely;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::uint64_t semeno = 0;
    for (const double s : {15.0, 20.0, 25.0})
        for (const bool tretie : {false, true})
            for (const bool bez_skrytych : {false, true})
                for (const bool dwg : {false, true}) {
                    nc1nahodne::Diel d = vzor;
                    d.vo.s = s, d.zlom = false, d.vo.tretie = tretie, d.dwg = dwg;
                    d.bez_skrytych = d.vo.bez_skrytych = bez_skrytych;
                    d.sum = 1e-4, d.semeno_sumu = ++semeno;
                    d.popis = "UAP130 notched in both flanges at 1:" + nc1harok::text_koty(s) +
                              (tretie ? ", third angle" : ", first angle") + (bez_skrytych ? ", no hidden lines" : "") +
                              (dwg ? ", the export to DWG" : "") + ", points moved by up to 1e-4";
                    harky.push_back(nc1nahodne::harok(d));
                    diely.push_back(std::move(d));
                    mena << QStringLiteral("pol_mm%1.dxf").arg(mena.size() + 1);
                }
    // The sheet at 1:15 without its half-millimetre figure's dimension line.
    nc1nahodne::Diel bez_ciary = vzor;
    bez_ciary.vo.s = 15, bez_ciary.zlom = false, bez_ciary.sum = 1e-4, bez_ciary.semeno_sumu = 1;
    tekla::testy::Harok h = nc1nahodne::harok(bez_ciary);
    int vynechane = 0;
    for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all()) {
        if (!b->name().startsWith(u"StraightDimension"_s)) continue;
        const std::vector<dxf::entities::Entity*> e = b->query("*");
        const bool pol_mm = std::any_of(e.begin(), e.end(), [](const dxf::entities::Entity* x) {
            return x->dxftype() == "TEXT" && x->dxf().get_str("text") == u"0.5"_s;
        });
        if (!pol_mm) continue;
        // Its dimension line: the longest line of the block, along the figure.
        dxf::entities::Entity* naj = nullptr;
        double dlzka = -1;
        for (dxf::entities::Entity* x : e)
            if (x->dxftype() == "LINE") {
                const auto* l = x->as<dxf::entities::Line>();
                const double d = std::fabs(l->end().y - l->start().y) - std::fabs(l->end().x - l->start().x);
                if (d > dlzka) dlzka = d, naj = x;
            }
        ASSERT_NE(naj, nullptr);
        b->delete_entity(naj);
        ++vynechane;
    }
    ASSERT_GT(vynechane, 0);
    harky.push_back(std::move(h));
    mena << QStringLiteral("pol_mm_bez_ciary.dxf");
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < diely.size(); ++i) {
        SCOPED_TRACE(diely[i].popis);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(nc1nahodne::posudok(diely[i], v.kod, v.kontrola(), v.diel()), "") << dxf2nc1_harky::spravy(v);
        EXPECT_EQ(dxf2nc1_harky::pomenovane_navyse(v).toStdString(), "");
    }
    const dxf2nc1_harky::Vysledok& v = out.back();
    EXPECT_NE(v.kod, 0) << dxf2nc1_harky::spravy(v);
    EXPECT_TRUE(v.nc1.empty()) << dxf2nc1_harky::spravy(v);
    EXPECT_TRUE(v.kontrola().contains(u"kóta 0.5 — z jej čiar nevidno, čo meria"_s)) << dxf2nc1_harky::spravy(v);
}

// Sound sheets the benchmark's random seeds refused or wrote wrong, each drawn
// again as it drew it (the run's part, or the part at its other scale): an RHS
// at 1:23 whose Ø26 holes, drawn 25.999999999999996, were held against the
// Ø25.4 of a mark without a leader, 0.6 off (refused: "kružnica Ø26 … a značka
// dier Ø25.4 sa líšia"); an angle at 1:6 whose notch in the toe is as deep as
// the leg is thick, its bottom taken for the other leg's thickness line at the
// second edge of the front view (refused: "nenašla sa päta L"); a round tube at
// 1:8 mitred 14° without hidden lines, whose written shell has a chord across
// the mitre's apex that the view check took for a slot's end at the inner
// surface (refused: "hranu obrysu rúry pri x 15, y 55.3"); a UAP 200 at 1:9
// notched alike in the toes of both flanges, which the generator drew from
// above alone, where nothing of the far flange shows through the near notch and
// the sheet cannot tell it from the near flange's notch drawn without the far
// flange's edges (refused: "hranu pásnice u viditeľnú mimo pásnice o"): drawn
// with its front view, as an export that shows the far notch draws it; an L
// 120×12 mitred 1° and an L 80×8 mitred 6°, the heel shorter, drawn broken at
// 1:17, whose chain's piece to the heel (977.91, 1531.59) ends less than a
// drawn unit short of the tip, taken for the figure over the whole view and
// held against the length (refused: "kóta 1531.59 cez celý prerušený pohľad ≠
// dĺžka dielu 1540"); a UPE 270 and a UPE 160 with slots in flange u and a
// notch in its toe, drawn without a front view from above (the second from
// above and below, seen from its back), whose slots the view from above draws
// hidden behind flange o, written in flange o with exit 0; an HEB 160 at 1:17
// with a notch in the edge of one flange and slots in the other, drawn from
// above and below alone without hidden lines, whose views draw neither the
// flange faces nor the web's, taken for two views of the web, the notch's
// flanks and floor for a notch from the web's edge (refused: "zárez z okraja
// stojiny x 780–875 prerezáva pásnicu o"); a plate PL8 at 1:21 through the
// export to DWG with a D-shaped cut-out R25 whose arc of eight chords, every
// end up to 1e-4 off, no run of exact points spans whole: the run ended two
// chords short of the cut-out's chord, which were left as two edges on one
// circle (written wrong with exit 0: "IK v: 5 corners ≠ 3"); an HEA 240 at 1:15
// drawn from above turned upside down, six 18×58 slots in flange o hidden under
// four 18×54 slots in flange u, whose one mark "6 x D18(58x18)" has its leader
// end in a hidden slot between the seen ones, within the span of their lines,
// and was held against the seen slots too (refused: "oválna diera 18×54 nesedí
// so značkou [(58.0, 18.0)]"); a PL20*140 at 1:24 (and at 1:25) through the
// export to DWG, its corners at one end cut 20 × 40 and 25 × 45, whose two cuts
// and the end between them, within 0.2 mm of one circle, were rebuilt as one
// arc bulging past the end (refused: "dĺžka v mierke 2423.7 ≠ 2420"); a UAP 130
// at 1:23 with a tapped M10 hole under a thread note beside it without a
// leader, a plain Ø14 hole 50 mm along, whose edge the scale brings nearer to
// the text than the tapped hole's, the text standing its drawn millimetres off
// its hole (refused: "diera najbližšia k textu nie je jeho veľkosti"); an L
// 200×100×12 mitred 2° through leg v, the heel shorter, at 1:9, whose leg u
// ends in a slant through its thickness 0.42 long, the bevel's line 0.047 drawn
// units beside the end's and leaning 0.001 over the leg's width, taken for no
// parallel and the two traced as one, the outline ending at the bevel's
// (written wrong with exit 0: "AK u: corner 1313.01 ≠ 1313.43"); a PL20*560 at
// 1:10 through the export to DWG, turned end for end and upside down, with an
// obround cut-out 160 × 40 whose end arcs' chords, every point up to 1e-4 off,
// no exact run spans whole, its corner written 421.5, 427.3 for 420, 435 with
// exit 0. Each comes back as its part.
TEST(GeneratedSheets, SheetsTheBenchmarkRefusedComeBackExact) {
    struct Pripad {
        std::uint64_t seed;
        int i;
        bool v_mierke;
    } pripady[] = {
        {3320156115u, 128, false}, {1453836687u, 484, true},  {334878603u, 224, false},  {200796383u, 214, false},
        {37u, 124, false},         {37u, 416, false},         {3548122163u, 576, false}, {3548122163u, 592, false},
        {412728049u, 395, false},  {4199492420u, 399, false}, {538230340u, 805, false},  {3838676085u, 261, false},
        {3838676085u, 261, true},  {892010116u, 928, false},  {2951319622u, 852, true},  {2195411940u, 398, false}};
    std::vector<nc1nahodne::Diel> diely;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        if (c.v_mierke) {
            diely.push_back(nc1nahodne::v_mierke(nc1nahodne::diel(c.seed, c.i, true), c.i));
            harky.push_back(nc1nahodne::harok(diely.back()));
        } else {
            nc1nahodne::Davka d = nc1nahodne::davka(c.seed, c.i, 1, true);
            diely.push_back(std::move(d.diely.front()));
            harky.push_back(std::move(d.harky.front()));
        }
        mena << QStringLiteral("lavica%1_%2.dxf").arg(c.seed).arg(c.i);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE("seed " + std::to_string(pripady[i].seed) + ", part " + std::to_string(pripady[i].i) + ": " +
                     diely[i].popis);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(nc1nahodne::posudok(diely[i], v.kod, v.kontrola(), v.diel()), "") << dxf2nc1_harky::spravy(v);
        EXPECT_EQ(dxf2nc1_harky::pomenovane_navyse(v).toStdString(), "");
    }
}

}  // namespace dxf2nc1_nahodne_test

namespace dxf2nc1_nahodne_test {

// The real NC1 samples of every section the sheet writer draws, each drawn
// as a Tekla sheet (nc1_vzorky.hpp) and converted: a sound sheet is never
// refused by the check of the written part against its views (the sheet is
// drawn from the file, so a view that disagrees with the part is a part
// read wrongly or a check that refuses what an export draws). Every sample
// comes back but those below, each refused with the record naming why: a
// section no table holds (by a name of another catalogue, or a row without
// its figures), a file whose outlines end short of its length or lie across
// it (a plate 288 long drawn 196 long and 288 high), flanges cut on a slant
// across their width at both ends with a web shorter than them, and a
// plate girder's flange ends bevelled for welding that the front view shows
// as a corner cut into the flanges. A sample that comes back is its file:
// the part drawn, its outlines, holes and sizes within hundredths.
TEST(RealPartSheets, NoSampleIsRefusedByTheViewCheck) {
    using namespace Qt::StringLiterals;
    const QStringList cesty = testsupport::fixture_paths({u".nc1"_s, u".nc"_s});
    if (cesty.isEmpty()) GTEST_SKIP() << "no sample files";
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    std::vector<nc1::Part> kreslene;
    for (const QString& c : cesty) {
        QFile f(c);
        if (!f.open(QIODevice::ReadOnly)) continue;
        nc1::Part p;
        try {
            p = nc1::parse_text(QString::fromLatin1(f.readAll()));
        } catch (const std::exception&) {
            continue;
        }
        std::optional<nc1vzorky::Vzorka> v = nc1vzorky::vzorka(std::move(p), "P" + std::to_string(harky.size() + 1));
        if (!v) continue;
        harky.push_back(nc1profil::harok(v->p, v->vo));
        p = std::move(v->p);
        mena << QStringLiteral("vzorka%1.dxf").arg(mena.size() + 1);
        nazvy.push_back(testsupport::case_name(c.toStdString()));
        kreslene.push_back(std::move(p));
    }
    ASSERT_FALSE(harky.empty());
    const auto konci = [](const std::string& nazov, const std::string& koniec) {
        return nazov.size() >= koniec.size() && nazov.compare(nazov.size() - koniec.size(), koniec.size(), koniec) == 0;
    };
    // The refused samples (the end of their case name) and what the record
    // says. Other catalogues' names of an angle and a rectangular tube
    // ("RSA100x100x8", "UKA80x80x10", "Tube rect. 100x50x5", "TUBO
    // 50x25x2.6") are read as those sections and come back, the angle whose
    // holes its file writes on the back of its leg v among them.
    const std::vector<std::pair<std::string, QString>> odmietnute = {
        {"DSTV_Net_Test_Data_notch_nc1", u"dĺžka v mierke 1840.5 ≠ 2000"_s},
        {"0008_PL0001_NC1", u"výška 196.4 nie je h=10 ani b=10"_s},
        {"Examples_4026_nc", u"koniec dielu nie je rovný ani jednoduchý šikmý rez"_s},
        {"Examples_issue_1_nc1", u"výrez zasahuje do pásnice len čiastočne"_s},
    };
    // The header's end angles of several samples disagree with their own
    // outlines (0 beside a web cut at 22.5°, 15 where no outline cuts the
    // end), and the sheet draws the outlines: a part is held by its
    // outlines, holes and sizes.
    const auto bez_uhlov = [](nc1::Part p) {
        p.header.angles.fill(0);
        return p;
    };
    // A hole drawn at a size off the half millimetre (an inch hole, 13/16"
    // = 20.64) comes back at its size, as any other (it was written at the
    // nearest half millimetre, 20.5, with a warning).
    // Samples whose own figures disagree by more than the comparison's
    // hundredths, each with the one difference it comes back with (any
    // other fails): the HEA 240's flanges end 0.06 short of its length
    // and 0.04 askew across their width, read as the simple cut to the
    // length that its web and its dimensions give; and the HSS51X51X4.8
    // cut only, a file that leaves out the bevel of its mitre through the
    // wall that the whole file of it carries; and the C150X15.6 (the metric
    // name of C6X10.5, its row's figures) whose flange holes of 14.68 the
    // sheet at 1:10 draws to the tenth its views are read to. Both
    // HSS51X51X4.8 files state the wall .188 in, 4.78; the data's metric
    // column of HSS2X2X.188, which the section's name gives the sheet, is the
    // 3/16 in of 4.76, and the mitre's bevel through the wall comes back that
    // deep.
    const std::vector<std::pair<std::string, std::string>> vlastne = {
        {"1011_HEA240_nc_N__1_pz_nc", "AK o: corner 206.18, 0.00 r 0.00 ≠ 206.12, 0.00 r -0.00"},
        {"dstv_h5004_cuts_only_nc1", "AK u: bevel at 2259.98, 0.00 -60.80° / 4.76 ≠ 0.00° / 0.00"},
        {"dstv_h5004_nc1", "AK u: bevel at 2259.98, 0.00 -60.80° / 4.76 ≠ -60.80° / 4.78"},
        {"dstv_U101_nc1", "hole o 9557.00, 31.00 Ø14.70 not in the source"},
    };
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    int spat = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const dxf2nc1_harky::Vysledok& v = out[i];
        SCOPED_TRACE(nazvy[i]);
        const auto zn =
            std::find_if(odmietnute.begin(), odmietnute.end(), [&](const auto& o) { return konci(nazvy[i], o.first); });
        if (zn == odmietnute.end())
            EXPECT_EQ(v.kod, 0) << v.kontrola().toStdString() << " | " << v.stlpec("kolizie").toStdString() << "\n"
                                << v.err.toStdString();
        else
            EXPECT_TRUE(v.kod == 1 && (v.kontrola() + v.stlpec("kolizie")).contains(zn->second))
                << "exit " << v.kod << ": " << v.kontrola().toStdString() << " | " << v.stlpec("kolizie").toStdString();
        EXPECT_FALSE(v.kontrola().contains(u"nesedí so zapísaným dielom"_s)) << v.kontrola().toStdString();
        if (v.kod != 0) continue;
        ++spat;
        ASSERT_NE(v.diel(), nullptr) << v.nc1.size() << " files written";
        const auto vl =
            std::find_if(vlastne.begin(), vlastne.end(), [&](const auto& o) { return konci(nazvy[i], o.first); });
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(bez_uhlov(*v.diel()), bez_uhlov(kreslene[i]), 0.06),
                  vl == vlastne.end() ? std::string() : vl->second)
            << dxf2nc1_harky::spravy(v);
        EXPECT_FALSE(v.varovania().contains(u"zaokrúhlený na pol milimetra"_s)) << dxf2nc1_harky::spravy(v);
    }
    std::printf("RealPartSheets: %zu samples drawn, %d came back as their file\n", out.size(), spat);
}

// Generated tees (holes in the stem and the flange, slots, a notch in the
// flange's edge, the flange coped at an end, a mitred end; drawn in the
// front view, from above or both, the front view and from below, broken,
// through DWG) at scales of 1:4 to 1:16: each sound sheet comes back as its
// file, and its twin with one figure 1 mm off the drawing is refused naming
// the figure.
TEST(GeneratedSheets, EveryTeeComesBackExactItsTwinsNamed) {
    using nc1nahodne::FiguraDvojcata;
    constexpr FiguraDvojcata DRUHY[] = {FiguraDvojcata::retaz, FiguraDvojcata::celkova, FiguraDvojcata::par,
                                        FiguraDvojcata::napriec, FiguraDvojcata::dlzka_listu};
    Dvojcata dv;
    for (int i = 0; i < 40; ++i) {
        nc1nahodne::Diel d = nc1nahodne::diel_t(23, i);
        ASSERT_FALSE(d.nc1.isEmpty()) << "no tee in the section tables";
        for (int j = 0; j < 5; ++j) {
            const FiguraDvojcata f = DRUHY[(i + j) % 5];
            std::optional<nc1nahodne::Dvojca> t = nc1nahodne::dvojca_o_mm(nc1nahodne::v_mierke(d, i), f);
            if (!t) continue;
            std::string popis = d.popis + ", " + nc1nahodne::meno_figury(f);
            dv.pridaj(nc1nahodne::v_mierke(d, i), std::move(popis), std::move(*t), QStringLiteral("t%1").arg(i));
            break;
        }
    }
    ASSERT_GE(dv.diely.size(), 30u);
    posud_dvojcata(dv);
}

}  // namespace dxf2nc1_nahodne_test
