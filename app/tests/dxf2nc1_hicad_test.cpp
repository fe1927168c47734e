// HiCAD sheets through the converter's command, on sheets the test writes:
// a part description in every form it is written is read, or the part is a
// manual row naming it; a face view drawn apart from its labelled view is
// still the part's; holes drawn as closed polylines of arcs are holes; what
// a part's views draw that its reading does not take (an ellipse, a spline,
// a circle in an edge view) is the part's error; breaks and outlines drawn
// as lightweight polylines are read like polylines. Each sheet's truth is
// its own figures, written down here by hand.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <array>
#include <cmath>
#include <numbers>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "app/tests/dxf2nc1_beh.hpp"
#include "app/tests/dxf2nc1_diely.hpp"
#include "base/text.hpp"
#include "drawing/obrazok_originalu.hpp"
#include "drawing/testsupport/hicad_list.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/tools/disassemble.hpp"
#include "nc1/parser.hpp"
#include "order/citacky.hpp"
#include "order/tests/harky.hpp"
#include "testsupport/qt_print.hpp"

namespace dxf2nc1_hicad_test {

namespace {

using namespace Qt::StringLiterals;
using namespace dxf2nc1_diely;
using drawing::testsupport::HicadList;

// HiCAD sheets converted in one run, each in a folder of its own.
struct Davka {
    std::vector<std::pair<QString, HicadList>> listy;
    // What stands beside a sheet's file (a stored cut-out), written after it.
    std::map<QString, std::function<void(const QString& cesta)>> po;
    void pridaj(const QString& meno, HicadList l, std::function<void(const QString&)> f = {}) {
        if (f) po[meno] = std::move(f);
        listy.emplace_back(meno, std::move(l));
    }

    std::map<QString, Beh1> preved(const QString& meno) {
        const QString koren = priecinok().filePath(meno);
        QDir(koren).removeRecursively();
        for (auto& [m, l] : listy) {
            const QString d = QDir(koren).filePath(u"listy/"_s + m);
            QDir().mkpath(d);
            l.uloz(QDir(d).filePath(m + u".dxf"_s));
            if (const auto f = po.find(m); f != po.end()) f->second(QDir(d).filePath(m + u".dxf"_s));
        }
        const QString out = QDir(koren).filePath(u"out"_s);
        const dxf2nc1_beh::Beh beh = dxf2nc1_beh::spusti({u"-o"_s, out, QDir(koren).filePath(u"listy"_s)});
        const Report rep = dxf2nc1_beh::report(out);
        std::map<QString, Beh1> vysledky;
        for (const auto& [m, l] : listy) {
            Beh1 b{beh, {rep.stlpce, {}}, out};
            for (const Riadok& r : rep.riadky)
                if (r.at(u"file"_s).endsWith(u"/"_s + m + u".dxf"_s)) b.rep.riadky.push_back(r);
            vysledky[m] = std::move(b);
        }
        return vysledky;
    }
};

// The flat bar P7 of harky::hicad_pasovina as its sheet states it: 100 × 10
// × 500, holes Ø18 60 from each end on its middle.
Diel pasovina(int pocet) { return {u"P7"_s, pocet, 500, 100, 10, {{60, 50, 18}, {440, 50, 18}}}; }

QString stupen_nc1(const Beh1& b, const QString& poz) {
    const std::vector<const Riadok*> r = riadky(b, poz);
    if (r.size() != 1 || r.front()->at(u"nc1"_s).isEmpty()) return {};
    QFile f(QDir(b.out).filePath(r.front()->at(u"nc1"_s)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return nc1::parse_text(QString::fromUtf8(f.readAll())).header.grade;
}

}  // namespace

// ---------------------------------------------------------------------------
// Part descriptions

TEST(Dxf2nc1Hicad, ADescriptionInEveryFormIsReadOrItsPartNamed) {
    // The flat bar P7's description, written in each way: a sound form gives
    // the part as stated, its count and grade; a figure that is none (a
    // count written as a word too), a
    // count of no pieces or past any count, two counts or two parts in one
    // view leave the part manual, its row naming the text; a view without
    // any description, or with one not of the form, is a manual row of its
    // own.
    using Popis = std::function<void(HicadList&)>;
    auto kusy = [](QStringList k) { return [k](HicadList& l) { l.popis(1, k); }; };
    auto na_miestach = [](std::vector<HicadList::Kus> k, bool mtext = false, double uhol = 0.0) {
        return [k, mtext, uhol](HicadList& l) { l.popis_na(1, k, mtext, uhol); };
    };
    auto kusy2 = [](QStringList k, QStringList k2) {
        return [k, k2](HicadList& l) {
            l.popis(1, k);
            l.popis(1, k2);
        };
    };
    const struct {
        const char* meno;
        Popis popis;
        int pocet;            // 0: manual
        const char* menuje;   // what the manual row names
        const char* akost;    // the NC1's grade
        int pocet_rucne = 0;  // the manual row's count
    } pripady[] = {
        {"kusy", [](HicadList& l) { l.oznac(1, 3, u"Fl 100x10"_s, u"500"_s, u"P7"_s); }, 3, nullptr, ""},
        {"velkex", kusy({u"(3X) Fl 100x10 - 500 P7"_s}), 3, nullptr, ""},
        {"medzera", kusy({u"( 3x Fl 100x10 - 500 P7"_s}), 3, nullptr, ""},
        {"akost", kusy({u"(3x) Fl 100x10 - 500 P7 S235JR"_s}), 3, nullptr, "S235JR"},
        {"stk", kusy({u"(3 Stk.) Fl 100x10 - 500 P7"_s}), 3, nullptr, ""},
        {"bezzatvoriek", kusy({u"3x Fl 100x10 - 500 P7"_s}), 3, nullptr, ""},
        {"krat", kusy({u"(3×) Fl 100x10 - 500 P7"_s}), 3, nullptr, ""},
        {"pomlcka", kusy({u"(3x) Fl 100x10 – 500 P7"_s}), 3, nullptr, ""},
        // The length joined to the section by its dash alone, as the one
        // reading of a plate's designation reads it.
        {"bezmedzier", kusy({u"(3x) Fl 100x10-500 P7"_s}), 3, nullptr, ""},
        {"bezmedzierakost", kusy({u"(3x) Fl 100x10–500 P7 S235JR"_s}), 3, nullptr, "S235JR"},
        {"jednamedzera", kusy({u"(3x) Fl 100x10- 500 P7"_s}), 3, nullptr, ""},
        // The flat's or plate's designation in the other forms drafters
        // write, as the one reading of a designation reads them.
        {"flbodka", kusy({u"(3x) Fl. 100x10 - 500 P7"_s}), 3, nullptr, ""},
        {"flachstahl", kusy({u"(3x) Flachstahl 100x10 - 500 P7"_s}), 3, nullptr, ""},
        {"blech", kusy({u"(3x) Blech 10x100 - 500 P7"_s}), 3, nullptr, ""},
        {"plpodciarnik", kusy({u"(3x) PL10_100 - 500 P7"_s}), 3, nullptr, ""},
        // A hole mark beside the description in its block is the view's
        // (held against its holes); the description as the block
        // reference's attribute.
        {"znackadier", kusy({u"(3x) Fl 100x10 - 500 P7"_s, u"2xØ18"_s}), 3, nullptr, ""},
        {"znackadier22", kusy({u"(3x) Fl 100x10 - 500 P7"_s, u"2xØ22"_s}), 0, "2xØ22", "", 3},
        {"atribut", [](HicadList& l) { l.popis_atribut(1, u"(3x) Fl 100x10 - 500 P7"_s); }, 3, nullptr, ""},
        {"mtext", [](HicadList& l) { l.popis_mtext(1, u"(3x) Fl 100x10 - 500 P7"_s); }, 3, nullptr, ""},
        // The pieces read as they stand on the sheet, whatever order the
        // block stores them in: the length written last, or a leader's note
        // whose point is its top, one height above the pieces' baseline.
        {"dlzkanakoniec",
         [](HicadList& l) {
             l.popis_na(1, {{u"(3"_s, 2010, 2000},
                            {u"x) Fl 100x10"_s, 2020, 2000},
                            {u"-"_s, 2070, 2000},
                            {u"P7"_s, 2100, 2000},
                            {u"500"_s, 2080, 2000}});
         },
         3, nullptr, ""},
        {"dlzkavpoznamke",
         [](HicadList& l) {
             l.popis_na(1, {{u"(3"_s, 2010, 2000},
                            {u"x) Fl 100x10"_s, 2020, 2000},
                            {u"-"_s, 2070, 2000},
                            {u"P7"_s, 2100, 2000},
                            {u"500"_s, 2080, 2002.5, true}});
         },
         3, nullptr, ""},
        {"pocetnakoniec",
         [](HicadList& l) {
             l.popis_na(1, {{u"x) Fl 100x10"_s, 2020, 2000},
                            {u"-"_s, 2070, 2000},
                            {u"500"_s, 2080, 2000},
                            {u"P7"_s, 2100, 2000},
                            {u"(3"_s, 2010, 2000}});
         },
         3, nullptr, ""},
        {"dvecisla", kusy({u"(7 22x) Fl 100x10 - 500 P7"_s}), 0, "„(7 22x)“"},
        {"desatinny", kusy({u"(2,5x) Fl 100x10 - 500 P7"_s}), 0, "„(2,5x)“"},
        // A bare count is whatever stands before its unit, a fraction sign
        // too: named as a count that is none.
        {"polovica", kusy({u"½x Fl 100x10 - 500 P7"_s}), 0, "„½x“ neudáva počet kusov"},
        // Digits of another script are the digits they show, as in every reader.
        {"sirokacislica", kusy({u"４x Fl 100x10 - 500 P7"_s}), 4, nullptr, ""},
        {"nula", kusy({u"(0x) Fl 100x10 - 500 P7"_s}), 0, "„(0x)“"},
        {"privela", kusy({u"(99999999999x) Fl 100x10 - 500 P7"_s}), 0, "„(99999999999x)“"},
        // A unit written twice, and words in the count that change it.
        {"dvajednotky", kusy({u"(3xx) Fl 100x10 - 500 P7"_s}), 0, "„(3xx)“"},
        {"sady", kusy({u"(2 Sätze à 3x) Fl 100x10 - 500 P7"_s}), 0, "„(2 Sätze à 3x)“ neudáva počet kusov jednoznačne"},
        {"naseite", kusy({u"(3x pro Seite) Fl 100x10 - 500 P7"_s}), 0,
         "„(3x pro Seite)“ neudáva počet kusov jednoznačne"},
        {"rezerva", kusy({u"(3x + 1 spare) Fl 100x10 - 500 P7"_s}), 0,
         "„(3x + 1 spare)“ neudáva počet kusov jednoznačne"},
        // A count written as a word is no figure, in brackets or not.
        {"slovom", kusy({u"(drei Stk.) Fl 100x10 - 500 P7"_s}), 0, "„(drei Stk.)“"},
        {"slovombez", kusy({u"zwei x Fl 100x10 - 500 P7"_s}), 0, "„zwei x“"},
        {"dlzka", kusy({u"(3x) Fl 100x10 - 5O0 P7"_s}), 0, "„5O0“", "", 3},
        // The section's figures are read whole: a letter glued to the last
        // one, an exponent, a thickness of 0 or a letter for a digit name
        // the figure; a section of figures no rule knows names the section.
        {"hrubkaO", kusy({u"(3x) Fl 100x1O - 500 P7"_s}), 0, "„1O“", "", 3},
        {"hrubkae", kusy({u"(3x) Fl 100x1e1 - 500 P7"_s}), 0, "„1e1“", "", 3},
        {"hrubka0", kusy({u"(3x) Fl 100x0 - 500 P7"_s}), 0, "„0“", "", 3},
        {"sirkaO", kusy({u"(3x) Fl 1O0x10 - 500 P7"_s}), 0, "„1O0“", "", 3},
        {"zlomok", kusy({u"(3x) Fl 100x1/2 - 500 P7"_s}), 0, "„1/2“", "", 3},
        {"trirozmery", kusy({u"(3x) Fl 100x10x5 - 500 P7"_s}), 0, "„Fl 100x10x5“", "", 3},
        // Another section offered beside the one stated: which one the bar
        // is, the description does not say.
        {"bzw", kusy({u"(3x) Fl 100x10 bzw. Fl 100x12 - 500 P7"_s}), 0, "„bzw. Fl 100x12“", "", 3},
        {"fruher", kusy({u"(3x) Fl 100x10 (früher Fl 100x12) - 500 P7"_s}), 0, "„(früher Fl 100x12)“", "", 3},
        {"or", kusy({u"(3x) Fl 100x10 or 100x12 - 500 P7"_s}), 0, "„or 100x12“", "", 3},
        // Mirrored pieces asked for after the description, in its text or a
        // text of its own: the flat bar turned over is its mirror image, so
        // they join its count; a request's count that is none is named.
        {"zrkadlo", kusy({u"(3x) Fl 100x10 - 500 P7 + 3x mirrored"_s}), 6, nullptr, ""},
        {"zrkadloakost", kusy({u"(3x) Fl 100x10 - 500 P7 S235JR + 2x gespiegelt"_s}), 5, nullptr, "S235JR"},
        {"zrkadlotext", kusy({u"(3x) Fl 100x10 - 500 P7"_s, u"+ 3x spiegelbildlich"_s}), 6, nullptr, ""},
        {"zrkadlozle", kusy({u"(3x) Fl 100x10 - 500 P7 + 2,5x mirrored"_s}), 0, "2,5x", "", 3},
        // A request of no pieces asks for none a part could be.
        {"zrkadlonula", kusy({u"(3x) Fl 100x10 - 500 P7 + 0x mirrored"_s}), 0,
         "„0x mirrored“: „0x“ neudáva počet kusov", "", 3},
        {"zrkadlonulatext", kusy({u"(3x) Fl 100x10 - 500 P7"_s, u"+ 0x gespiegelt"_s}), 0, "„0x gespiegelt“", "", 3},
        {"zrkadlonulablok", kusy2({u"(3x) Fl 100x10 - 500 P7"_s}, {u"+ 0x gespiegelt"_s}), 0,
         "„+ 0x gespiegelt“ pri popise dielu", "", 3},
        // The request in a description block of its own, in each language;
        // its count that is none, or a second request beside one in the
        // description, named.
        {"zrkadloblok", kusy2({u"(3x) Fl 100x10 - 500 P7"_s}, {u"+ 5x spiegelbildlich"_s}), 8, nullptr, ""},
        {"zrkadloblokde", kusy2({u"(3x) Fl 100x10 - 500 P7"_s}, {u"4x gespiegelt"_s}), 7, nullptr, ""},
        {"zrkadlobloken", kusy2({u"(3x) Fl 100x10 - 500 P7"_s}, {u"2x mirrored"_s}), 5, nullptr, ""},
        {"zrkadlobloksk", kusy2({u"(3x) Fl 100x10 - 500 P7"_s}, {u"1x zrkadlovo"_s}), 4, nullptr, ""},
        {"zrkadlobloksl", kusy2({u"(3x) Fl 100x10 - 500 P7"_s}, {u"3 Stk. gegengleich"_s}), 6, nullptr, ""},
        {"zrkadlobloknie", kusy2({u"(3x) Fl 100x10 - 500 P7"_s}, {u"+ 2,5x spiegelbildlich"_s}), 0, "2,5x", "", 3},
        // A request's count with a sign, which a description's dash could
        // take: the request named, no part "spiegelbildlich" of length "2x".
        {"zrkadloblokminus", kusy2({u"(3x) Fl 100x10 - 500 P7"_s}, {u"+ -2x spiegelbildlich"_s}), 0,
         "„-2x“ neudáva počet kusov", "", 3},
        {"zrkadlodvakrat", kusy2({u"(3x) Fl 100x10 - 500 P7 + 1x mirrored"_s}, {u"+ 2x mirrored"_s}), 0,
         "„+ 2x mirrored“ pri popise dielu", "", 3},
        // A grade written after the section, before the dash, in the forms
        // drafters separate it: the part's grade; with another after the
        // mark both are named.
        {"akostprierezu", kusy({u"(3x) Fl 100x10 S355 - 500 P7"_s}), 3, nullptr, "S355"},
        {"akostlomka", kusy({u"(3x) Fl 100x10 / S355J2 - 500 P7"_s}), 3, nullptr, "S355J2"},
        {"akostciarka", kusy({u"(3x) Fl 100x10, S235JR - 500 P7"_s}), 3, nullptr, "S235JR"},
        {"akostnormal", kusy({u"(3x) Fl 100x10 S355J2+N - 500 P7 S355J2+N"_s}), 3, nullptr, "S355J2+N"},
        {"akostdverozne", kusy({u"(3x) Fl 100x10 S235JR - 500 P7 S355J2"_s}), 0, "uvádza rôzne akosti", "", 3},
        {"zrkadloslovom", kusy({u"(3x) Fl 100x10 - 500 P7 + zwei x gespiegelt"_s}), 0, "zwei", "", 3},
        // The pieces read by their places, whatever order the block
        // stores them in (a piece edited last is written last): along the
        // line, line by line from the top, a view turned up its side.
        {"kusnakoniec",
         na_miestach({{u"x) Fl 100x10"_s, 2020, 2000},
                      {u"-"_s, 2075, 2000},
                      {u"500"_s, 2085, 2000},
                      {u"P7"_s, 2105, 2000},
                      {u"(3"_s, 2010, 2000}}),
         3, nullptr, ""},
        {"kusnakoniecmtext",
         na_miestach({{u"500"_s, 2085, 2000},
                      {u"P7"_s, 2105, 2000},
                      {u"(3"_s, 2010, 2000},
                      {u"x) Fl 100x10"_s, 2020, 2000},
                      {u"-"_s, 2075, 2000}},
                     true),
         3, nullptr, ""},
        {"dvariadky", na_miestach({{u"- 500 P7"_s, 2010, 1996}, {u"(3x) Fl 100x10"_s, 2010, 2000.4}}), 3, nullptr, ""},
        {"zvisly",
         na_miestach({{u"- 500 P7"_s, 2000, 2080}, {u"(3"_s, 2000, 2010}, {u"x) Fl 100x10"_s, 2000, 2020}}, false, 90),
         3, nullptr, ""},
        {"dvapocty",
         [](HicadList& l) {
             l.popis(1, {u"(4x) Fl 100x10 - 500 P7"_s});
             l.popis(1, {u"(9x) Fl 100x10 - 500 P7"_s});
         },
         0, "„(4x) Fl 100x10 - 500 P7“, „(9x) Fl 100x10 - 500 P7“", "", 4},
    };
    Davka d;
    for (const auto& c : pripady) d.pridaj(base::to_q(c.meno), harky::hicad_pasovina(c.popis));
    // Two parts' descriptions in one view; a view with no description at all.
    d.pridaj(u"dvadiely"_s, harky::hicad_pasovina([](HicadList& l) {
                 l.popis(1, {u"(3x) Fl 100x10 - 500 P7"_s});
                 l.popis(1, {u"(2x) Fl 100x10 - 500 P8"_s});
             }));
    d.pridaj(u"bezpopisu"_s, harky::hicad_pasovina([](HicadList& l) { l.part(1); }));
    d.pridaj(u"rozbity"_s, harky::hicad_pasovina(kusy({u"(3x) Fl 100x10 - 3 x 2 P7"_s})));
    d.pridaj(u"bezmedzierO"_s, harky::hicad_pasovina(kusy({u"(3x) Fl 100x10-5O0 P7"_s})));
    d.pridaj(u"dveakosti"_s, harky::hicad_pasovina(kusy({u"(3x) Fl 100x10 - 500 P7 S235JR S355J2"_s})));
    // A second part P8 (2 off, Fl 80x8 × 300) drawn above the view whose
    // description is not of the form: that view is no view of P8.
    d.pridaj(u"rozbityvedla"_s, harky::hicad_pasovina([](HicadList& l) {
                 l.popis(1, {u"(3x) Fl 100x10 - 3 x 2 P7"_s});
                 l.obdlznik(2, 1000, 800, 1300, 880);
                 l.kota_h(2, u"300"_s, 1000, 1300, 775, 795);
                 l.kota_v(2, u"80"_s, 800, 880, 975, 995);
                 l.oznac(2, 2, u"Fl 80x8"_s, u"300"_s, u"P8"_s);
             }));
    const std::map<QString, Beh1> b = d.preved(u"popisy"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        if (c.pocet == 0) {
            rucne(r, u"P7"_s, c.pocet_rucne, base::to_q(c.menuje));
            // No row of a part the sheet does not state (P7's mirror twin aside).
            for (const Riadok& x : r.rep.riadky)
                EXPECT_TRUE(x.at(u"position"_s) == u"P7"_s || x.at(u"position"_s) == u"P7-Z"_s) << spoj(r);
            continue;
        }
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        napisany(r, pasovina(c.pocet));
        EXPECT_EQ(stupen_nc1(r, u"P7"_s), base::to_q(c.akost));
    }
    {
        const Beh1& r = b.at(u"dvadiely"_s);
        rucne(r, u"P7"_s, 3, u"pohľad 1 nesie popisy viacerých dielov"_s);
        rucne(r, u"P8"_s, 2, u"pohľad 1 nesie popisy viacerých dielov"_s);
    }
    {
        const Beh1& r = b.at(u"bezpopisu"_s);
        rucne(r, u"bezpopisu-pohľad1"_s, 0, u"pohľad 1 bez popisu dielu"_s);
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
    }
    {
        // A description not of the form: its view is the manual row, naming it.
        const Beh1& r = b.at(u"rozbity"_s);
        rucne(r, u"rozbity-pohľad1"_s, 0, u"text „(3x) Fl 100x10 - 3 x 2 P7“ nie je v tvare popisu dielu"_s);
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
    }
    {
        // A length glued to its section that is no figure: the text named.
        const Beh1& r = b.at(u"bezmedzierO"_s);
        rucne(r, u"bezmedzierO-pohľad1"_s, 0, u"text „(3x) Fl 100x10-5O0 P7“ nie je v tvare popisu dielu"_s);
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
    }
    {
        const Beh1& r = b.at(u"rozbityvedla"_s);
        rucne(r, u"rozbityvedla-pohľad1"_s, 0, u"text „(3x) Fl 100x10 - 3 x 2 P7“ nie je v tvare popisu dielu"_s);
        napisany(r, {u"P8"_s, 2, 300, 80, 8, {}});
        EXPECT_FALSE(riadky(r, u"P8"_s).front()->at(u"kontrola"_s).contains(u"pohľad 1"_s)) << spoj(r);
        EXPECT_EQ(r.rep.riadky.size(), 2u) << spoj(r);
    }
    {
        // Two grades after the mark: named as two grades.
        const Beh1& r = b.at(u"dveakosti"_s);
        rucne(r, u"dveakosti-pohľad1"_s, 0,
              u"uvádza rôzne akosti („S235JR“ v „(3x) Fl 100x10 - 500 P7 S235JR S355J2“, „S355J2“ v „(3x) Fl 100x10 "
              u"- 500 P7 S235JR S355J2“)"_s);
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
    }
    EXPECT_EQ(b.begin()->second.beh.kod, 1);
}

TEST(Dxf2nc1Hicad, AFigureWrittenInThePartsOwnBlocksIsHeldAgainstIt) {
    // The flat bar P7 (3 off, 100 × 10 × 500) with one more text in a
    // description block of its own, in its view's geometry block or in the
    // figure block round its views' annotations. One that states what the
    // part has is taken, the part's row saying so; a count, a thickness, a
    // mark, a grade or a mirror request of its own leaves the part manual
    // naming the text: the NC1 would follow one of two statements. In the
    // geometry block, where the reading takes no text, one that agrees is
    // named all the same.
    enum class Kde { popis, kresba, figura };
    const struct {
        const char* meno;
        const char* text;
        Kde kde;
        bool sedi;
    } pripady[] = {
        {"pocet", "6x", Kde::popis, false},
        {"pocet_sedi", "3x", Kde::popis, true},
        {"kusy", "6 Stk.", Kde::popis, false},
        {"kusy_sedi", "3 Stk.", Kde::popis, true},
        {"hrubka", "t=25", Kde::popis, false},
        {"hrubka_sedi", "t=10", Kde::popis, true},
        {"pozicia", "Pos. 13", Kde::popis, false},
        {"pozicia_sedi", "Pos. P7", Kde::popis, true},
        {"akost", "S235JR", Kde::popis, false},
        {"zrkadlo_figura", "4 Stk. spiegelbildlich", Kde::figura, false},
        {"pocet_kresba", "6x", Kde::kresba, false},
        {"hrubka_kresba", "t=25", Kde::kresba, false},
        {"pocet_kresba_sedi", "3x", Kde::kresba, false},
        {"hrubka_kresba_sedi", "t=10", Kde::kresba, false},
    };
    Davka d;
    for (const auto& c : pripady) {
        HicadList l = harky::hicad_pasovina();
        const QString t = QString::fromUtf8(c.text);
        if (c.kde == Kde::popis) l.popis(1, {t});
        else if (c.kde == Kde::kresba)
            l.v.text_vo_vrstve(l.geo(1), t, 1600, 700, u"LE_ALL"_s);
        else
            l.v.text_vo_vrstve(l.v.blok(u"DVI_FIGURE_1"_s), t, 2010, 2020, u"TXT"_s);
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"vlastne_bloky"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        if (c.sedi) {
            napisany(r, pasovina(3));
            // A count or a thickness taken from beside the description is
            // noted on the row (an agreeing mark is the part's own).
            if (QString::fromUtf8(c.text).startsWith(u"Pos."_s)) continue;
            for (const Riadok& x : r.rep.riadky)
                EXPECT_TRUE(x.at(u"info"_s).contains(u"text „"_s + QString::fromUtf8(c.text) +
                                                     u"“ v blokoch pohľadov dielu uvádza"_s))
                    << spoj(r);
        } else
            rucne(r, u"P7"_s, 3, u"„"_s + QString::fromUtf8(c.text) + u"“"_s);
    }
}

TEST(Dxf2nc1Hicad, ASheetsOwnPartsTableIsTheTablesAndItsLengthIsHeldAgainstThePart) {
    // The flat bar P7 (3 off, 100 × 10 × 500) with the sheet's parts table
    // far from it in the model space (Pos, Qty, Profile, Length, Grade),
    // bare or drawn with its grid: the grid's lines are the table's, no
    // outline no reading took; a length of the row other than the part's
    // leaves the part manual naming it.
    const struct {
        const char* meno;
        bool mriezka;
        const char* dlzka;
    } pripady[] = {
        {"tabulka", false, "500"},
        {"mriezka", true, "500"},
        {"dlzka", false, "540"},
        {"mriezkadlzka", true, "540"},
    };
    Davka d;
    for (const auto& c : pripady) {
        HicadList l = harky::hicad_pasovina();
        const QStringList riadky[] = {{u"Pos"_s, u"Qty"_s, u"Profile"_s, u"Length"_s, u"Grade"_s},
                                      {u"P7"_s, u"3"_s, u"Fl 100x10"_s, base::to_q(c.dlzka), u"S235JR"_s}};
        const double x[] = {5000, 5100, 5200, 5400, 5500}, y0 = 5000;
        for (size_t i = 0; i < 2; ++i)
            for (size_t j = 0; j < 5; ++j)
                l.v.text_perom(l.v.model(), riadky[i][qsizetype(j)], x[j], y0 - 20 * double(i), 10);
        if (c.mriezka) {
            for (size_t i = 0; i <= 2; ++i)
                l.v.ciara(l.v.model(), 4990, y0 + 15 - 20 * double(i), 5650, y0 + 15 - 20 * double(i));
            for (const double xx : {4990.0, 5090.0, 5190.0, 5390.0, 5490.0, 5650.0})
                l.v.ciara(l.v.model(), xx, y0 + 15, xx, y0 - 25);
        }
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"tabulka_listu"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        if (std::string(c.dlzka) == "500") {
            EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
            napisany(r, pasovina(3));
        } else {
            rucne(r, u"P7"_s, 3, u"dĺžka 540 mm, diel má 500 mm"_s);
        }
    }
}

TEST(Dxf2nc1Hicad, ADescriptionIsHeldAgainstTheSectionItsViewBlockIsNamedAfter) {
    // The flat bar P7 (100 × 10 × 500, holes Ø18) drawn in a block inside
    // its view's geometry block, the block named after a section with its
    // counter ("Fl 100x10_00001"), as HiCAD names it. A description of that
    // section, however spelled, is the part; one of another section leaves
    // the part manual naming both; a block named after no section (beside a
    // bolt's block) changes nothing.
    const struct {
        const char* meno;
        QStringList bloky;  // the blocks inside the geometry block; the first draws the bar
        const char* profil;
        const char* menuje = nullptr;  // what the manual row names; none: written
    } pripady[] = {
        {"rovnaky", {u"Fl 100x10_00001"_s}, "Fl 100x10"},
        {"inak_pisany", {u"FL100X10_00001"_s}, "Fl 100x10"},
        {"hrubka",
         {u"Fl 100x10_00001"_s},
         "Fl 100x12",
         "„Fl 100x12“, blok kresby pohľadu je pomenovaný profilom „Fl 100x10_00001“"},
        {"sirka",
         {u"Fl 80x10_00001"_s},
         "Fl 100x10",
         "„Fl 100x10“, blok kresby pohľadu je pomenovaný profilom „Fl 80x10_00001“"},
        {"bez_prierezu", {u"Platte_00001"_s, u"M20_00002"_s}, "Fl 100x10"},
    };
    Davka d;
    for (const auto& c : pripady) {
        HicadList l;
        auto& geo = l.geo(1);
        for (const QString& b : c.bloky) l.v.blok(b);
        for (const QString& b : c.bloky) l.v.vloz(geo, b);
        dxf::entities::BaseLayout& tyc = l.v.blok(c.bloky.front());
        for (const auto& [x0, y0, x1, y1] : {std::array{1000.0, 500.0, 1500.0, 500.0},
                                             {1500.0, 500.0, 1500.0, 600.0},
                                             {1500.0, 600.0, 1000.0, 600.0},
                                             {1000.0, 600.0, 1000.0, 500.0}})
            l.v.ciara(tyc, x0, y0, x1, y1, u"LE_ALL"_s);
        for (const double x : {1060.0, 1440.0}) l.v.kruh(tyc, x, 550, 9, u"LE_ALL"_s);
        l.kota_h(1, u"500"_s, 1000, 1500, 475, 495);
        l.kota_h(1, u"60"_s, 1000, 1060, 485, 495);
        l.kota_h(1, u"380"_s, 1060, 1440, 485, 495);
        l.kota_v(1, u"100"_s, 500, 600, 975, 995);
        l.kota_v(1, u"50"_s, 500, 550, 985, 995);
        l.oznac(1, 3, base::to_q(c.profil), u"500"_s, u"P7"_s);
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"bloky_prierezov"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        if (c.menuje) rucne(r, u"P7"_s, 3, base::to_q(c.menuje));
        else
            napisany(r, pasovina(3));
    }
}

// ---------------------------------------------------------------------------
// Views and holes

namespace {

// A flat bar 200 × 10 × 400, position B1, 2 off, labelled in its edge view
// (400 × 10 at y 700) with its face view (400 × 200, two holes Ø22 at
// x 50 and 350, y 100) drawn `posun` under it (negative: above), both views
// at the same x; the face view dimensioned. The description may state
// another section or length (`profil`, `dlzka`), the overall dimensions of
// both views writing that length.
HicadList plech_s_hranou(double posun, const QString& profil = u"Fl 200x10"_s, const QString& dlzka = u"400"_s,
                         const QString& kota = {}) {
    const QString celkova = kota.isEmpty() ? dlzka : kota;
    HicadList l;
    l.obdlznik(1, 1000, 700, 1400, 710);
    l.kota_h(1, celkova, 1000, 1400, 720, 715);
    l.oznac(1, 2, profil, dlzka, u"B1"_s);
    const double y1 = posun >= 0 ? 700 - posun : 710 - posun + 200, y0 = y1 - 200;
    l.obdlznik(2, 1000, y0, 1400, y1);
    l.kruh(2, 1050, y0 + 100, 11);
    l.kruh(2, 1350, y0 + 100, 11);
    l.kota_h(2, celkova, 1000, 1400, y0 - 25, y0 - 5);
    l.kota_h(2, u"50"_s, 1000, 1050, y0 - 15, y0 - 5);
    l.kota_h(2, u"300"_s, 1050, 1350, y0 - 15, y0 - 5);
    l.kota_v(2, u"200"_s, y0, y1, 975, 995);
    l.kota_v(2, u"100"_s, y0, y0 + 100, 985, 995);
    return l;
}
const Diel PLECH_B1{u"B1"_s, 2, 400, 200, 10, {{50, 100, 22}, {350, 100, 22}}};

}  // namespace

TEST(Dxf2nc1Hicad, AFaceViewApartFromItsLabelledViewIsThePlates) {
    // The face view under its edge view, above it, or 400 and more below it:
    // the plate B1 with its holes, exit 0. A circle drawn in the edge view
    // is none of the plate's holes: its error, no NC1.
    Davka d;
    for (const auto& [meno, posun] : std::vector<std::pair<const char*, double>>{
             {"pod", 100}, {"nad", -100}, {"daleko", 450}, {"velmidaleko", 1200}})
        d.pridaj(base::to_q(meno), plech_s_hranou(posun));
    HicadList kruh = plech_s_hranou(100);
    kruh.kruh(1, 1200, 705, 4);
    d.pridaj(u"kruhvhrane"_s, std::move(kruh));
    const std::map<QString, Beh1> b = d.preved(u"pohlady"_s);
    for (const char* meno : {"pod", "nad", "daleko", "velmidaleko"}) {
        SCOPED_TRACE(meno);
        const Beh1& r = b.at(base::to_q(meno));
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        napisany(r, PLECH_B1);
    }
    rucne(b.at(u"kruhvhrane"_s), u"B1"_s, 2, u"kružnica r 4 so stredom x 1200, y 705"_s);
}

TEST(Dxf2nc1Hicad, AStatedLengthOrThicknessIsHeldAgainstTheViewThatDrawsIt) {
    // B1 drawn 400 long and 10 thick (its edge view 400 × 10), the
    // description stating another length (the overall dimensions writing the
    // same, or the drawn 400, or the description's 400 against dimensions of
    // another) or another thickness. A view without breaks draws
    // the length 1:1 and the edge view the thickness: a figure off the
    // drawing by more than its last digit admits (a whole figure half a
    // millimetre, "400.5" a twentieth) leaves the part manual naming both.
    // Dimensions writing the drawn 400 under a description's 401 once gave
    // the part their 400 with a warning, exit 0.
    const struct {
        const char* meno;
        const char* profil;
        const char* dlzka;
        const char* menuje = nullptr;  // what the manual row names; none: written
        const char* kota = "";         // the overall dimensions' text; none: the description's length
    } pripady[] = {
        {"zhodny", "Fl 200x10", "400"},
        {"dlzka401", "Fl 200x10", "401", "kreslená dĺžka 400.0 bez zlomov ≠ 401"},
        {"dlzka399", "Fl 200x10", "399", "kreslená dĺžka 400.0 bez zlomov ≠ 399"},
        {"dlzka400_5", "Fl 200x10", "400.5", "kreslená dĺžka 400.0 bez zlomov ≠ 400.5"},
        {"popis401_koty400", "Fl 200x10", "401", "kreslená dĺžka 400.0 bez zlomov ≠ 401 z popisu dielu (kóty 400)",
         "400"},
        {"popis399_koty400", "Fl 200x10", "399", "kreslená dĺžka 400.0 bez zlomov ≠ 399 z popisu dielu (kóty 400)",
         "400"},
        {"popis400_koty401", "Fl 200x10", "400", "kreslená dĺžka 400.0 bez zlomov ≠ 401", "401"},
        {"hrubka11", "Fl 200x11", "400", "hrúbka 11 z popisu dielu, pohľad na hranu ju kreslí 10"},
        {"hrubka9", "Fl 200x9", "400", "hrúbka 9 z popisu dielu, pohľad na hranu ju kreslí 10"},
    };
    Davka d;
    for (const auto& c : pripady)
        d.pridaj(base::to_q(c.meno),
                 plech_s_hranou(100, base::to_q(c.profil), base::to_q(c.dlzka), base::to_q(c.kota)));
    const std::map<QString, Beh1> b = d.preved(u"dlzka_hrubka"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        if (c.menuje) rucne(r, u"B1"_s, 2, base::to_q(c.menuje));
        else
            napisany(r, PLECH_B1);
    }
}

TEST(Dxf2nc1Hicad, ADimensionAcrossAViewIsHeldAgainstTheSpanItMeasures) {
    // HiCAD breaks a view along its length only: B1's face view 200 high
    // dimensioned across its height as 200 is written; dimensioned 220 (or
    // 100 over its hole's height 100 as 120) it is manual naming both.
    Davka d;
    for (const auto& [meno, hodnota, od, po] : std::vector<std::tuple<const char*, const char*, double, double>>{
             {"sirka200", "200", 400, 600}, {"sirka220", "220", 400, 600}, {"diera120", "120", 400, 500}}) {
        HicadList l = plech_s_hranou(100);
        l.kota_v(2, base::to_q(hodnota), od, po, 960, 990);
        d.pridaj(base::to_q(meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"koty_napriec"_s);
    napisany(b.at(u"sirka200"_s), PLECH_B1);
    rucne(b.at(u"sirka220"_s), u"B1"_s, 2, u"kóta 220 meria v kresbe 200"_s);
    rucne(b.at(u"diera120"_s), u"B1"_s, 2, u"kóta 120 meria v kresbe 100"_s);
}

TEST(Dxf2nc1Hicad, ADimensionsTextIsReadWholeOrNamed) {
    // The flat bar P7 of 1000 (holes Ø18 60 from each end) with its overall
    // dimension or the 60 to its first hole written in each way: its
    // thousands grouped by a blank, a unit after it, digits of another width
    // read as the figure they write and the part as stated; a blank inside
    // the figure elsewhere or a letter for a digit is no figure, and the
    // part is manual naming the dimension's text (the letter once left the
    // dimension out and the part was written).
    auto list = [](const QString& cela, const QString& k_diere) {
        HicadList l;
        l.obdlznik(1, 1000, 500, 2000, 600);
        l.kruh(1, 1060, 550, 9);
        l.kruh(1, 1940, 550, 9);
        l.kota_h(1, cela, 1000, 2000, 475, 495);
        l.kota_h(1, k_diere, 1000, 1060, 485, 495);
        l.kota_h(1, u"880"_s, 1060, 1940, 485, 495);
        l.kota_v(1, u"100"_s, 500, 600, 1975, 1995);
        l.kota_v(1, u"50"_s, 500, 550, 1985, 1995);
        l.oznac(1, 3, u"Fl 100x10"_s, u"1000"_s, u"P7"_s);
        return l;
    };
    const struct {
        const char* meno;
        const char* cela;  // the overall dimension
        const char* k_diere;
        bool cita;
        const char* zla = nullptr;  // the text named
    } pripady[] = {
        {"cela", "1000", "60", true},
        {"tisice", "1 000", "60", true},
        {"mm", "1000 mm", "60 mm", true},
        {"siroke", "１０００", "６０", true},
        {"medzera", "10 00", "60", false, "10 00"},
        {"medzera2", "100 0", "60", false, "100 0"},
        {"pismeno", "1O00", "60", false, "1O00"},
        {"pismenokdiere", "1000", "6O", false, "6O"},
        {"medzerakdiere", "1000", "6 0", false, "6 0"},
    };
    Davka d;
    for (const auto& c : pripady) d.pridaj(base::to_q(c.meno), list(base::to_q(c.cela), base::to_q(c.k_diere)));
    const std::map<QString, Beh1> b = d.preved(u"texty_kot"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        if (c.cita) napisany(r, {u"P7"_s, 3, 1000, 100, 10, {{60, 50, 18}, {940, 50, 18}}});
        else
            rucne(r, u"P7"_s, 3, u"kóta „"_s + base::to_q(c.zla) + u"“ neudáva rozmer"_s);
    }
    EXPECT_EQ(b.begin()->second.beh.kod, 1);
}

TEST(Dxf2nc1Hicad, AHoleWhosePlaceNoDimensionGivesIsWrittenWhereItIsDrawn) {
    // A flat bar 250 × 150 × 10 whose view dimensions only its length (a
    // whole figure), its holes Ø22 drawn at x 40.5, 210.25 and 125.03: each
    // is measured from the drawing, written to 0.1 mm and never moved by more
    // than the drawing's precision (0.06 mm at 1:1): 40.5, 210.2 and 125,
    // the heights 40, 110.8 and 75.
    HicadList l;
    l.obdlznik(1, 1000, 700, 1250, 710);
    l.kota_h(1, u"250"_s, 1000, 1250, 720, 715);
    l.oznac(1, 2, u"Fl 150x10"_s, u"250"_s, u"H5"_s);
    l.obdlznik(2, 1000, 450, 1250, 600);
    l.kruh(2, 1040.5, 490, 11);
    l.kruh(2, 1210.25, 560.75, 11);
    l.kruh(2, 1125.03, 525, 11);
    l.kota_h(2, u"250"_s, 1000, 1250, 425, 445);
    Davka d;
    d.pridaj(u"polmm"_s, std::move(l));
    const Beh1 b = d.preved(u"polmm"_s).at(u"polmm"_s);
    EXPECT_EQ(b.beh.kod, 0) << spoj(b);
    napisany(b, {u"H5"_s, 2, 250, 150, 10, {{40.5, 40, 22}, {210.2, 110.8, 22}, {125, 75, 22}}});
}

TEST(Dxf2nc1Hicad, AHoleDrawnAsAClosedPolylineOfArcsOrACircularEllipseIsAHole) {
    // P7's holes drawn as a POLYLINE of two half circles, as an LWPOLYLINE
    // of four quarters, as whole ellipses of ratio 1 (the axis along x
    // and turned), as closed 72-gons and as closed splines through eight
    // points of the circle: the same two holes Ø18.
    Davka d;
    auto obvod = [](double x, double y, int n) {
        std::vector<std::array<double, 3>> b;
        for (int k = 0; k < n; ++k)
            b.push_back(
                {x + 9 * std::cos(2 * std::numbers::pi * k / n), y + 9 * std::sin(2 * std::numbers::pi * k / n), 0});
        return b;
    };
    d.pridaj(u"mnohouholnik"_s, harky::hicad_pasovina({}, [&](HicadList& l) {
                 for (const double x : {1060.0, 1440.0}) l.lomena_lw(1, obvod(x, 550, 72), true);
             }));
    d.pridaj(u"splajny"_s, harky::hicad_pasovina({}, [&](HicadList& l) {
                 for (const double x : {1060.0, 1440.0}) {
                     auto* s = l.geo(1)
                                   .new_entity("SPLINE", {{"layer", dxf::tags::Value(u"LE_ALL"_s)}, {"degree", 3LL}})
                                   ->as<dxf::entities::Spline>();
                     s->dxf().set("flags", dxf::tags::Value(1LL));
                     std::vector<dxf::tags::Vec3> body;
                     for (const auto& [bx, by, bb] : obvod(x, 550, 8)) body.push_back({bx, by, 0});
                     body.push_back(body.front());
                     s->data_for_update().fit_points = body;
                 }
             }));
    for (const bool stvrtiny : {false, true})
        d.pridaj(stvrtiny ? u"stvrtiny"_s : u"polkruhy"_s, harky::hicad_pasovina({}, [stvrtiny](HicadList& l) {
                     l.kruh_lomenou(1, 1060, 550, 9, stvrtiny);
                     l.kruh_lomenou(1, 1440, 550, 9, stvrtiny);
                 }));
    d.pridaj(u"elipsy"_s, harky::hicad_pasovina({}, [](HicadList& l) {
                 for (const auto& [x, ax, ay] : {std::tuple{1060.0, 9.0, 0.0}, {1440.0, 0.0, 9.0}})
                     l.geo(1).new_entity("ELLIPSE", {{"center", dxf::tags::Value(dxf::tags::Vec3{x, 550, 0})},
                                                     {"major_axis", dxf::tags::Value(dxf::tags::Vec3{ax, ay, 0})},
                                                     {"ratio", dxf::tags::Value(1.0)},
                                                     {"end_param", dxf::tags::Value(2 * std::numbers::pi)},
                                                     {"layer", dxf::tags::Value(u"LE_ALL"_s)}});
             }));
    const std::map<QString, Beh1> b = d.preved(u"lomene_diery"_s);
    for (const auto& [meno, r] : b) {
        SCOPED_TRACE(meno.toStdString());
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        napisany(r, pasovina(3));
    }
}

TEST(Dxf2nc1Hicad, HolesDrawnByABlockNestedInTheViewsBlockAreHolesWhereItPlacesThem) {
    // P7's holes Ø18 at 1060 and 1440 drawn by a one-circle block (its
    // circle at its origin, with the centre cross): placed at each hole,
    // as a MINSERT of one row of two copies 380 apart, through a block of
    // the two placements placed 1000, 500 off, and turned by 90 degrees (its
    // circle drawn 10 to the left of its origin: the hole 10 below it): the
    // same two holes each time, never at the blocks' origins.
    const struct {
        const char* meno;
        std::function<void(HicadList&, dxf::entities::BaseLayout&)> kresli;
    } pripady[] = {
        {"vlozene",
         [](HicadList&, dxf::entities::BaseLayout& g) {
             g.add_blockref(u"D18"_s, {1060, 550, 0}, {{"layer", dxf::tags::Value(u"LE_ALL"_s)}});
             g.add_blockref(u"D18"_s, {1440, 550, 0}, {{"layer", dxf::tags::Value(u"LE_ALL"_s)}});
         }},
        {"minsert",
         [](HicadList&, dxf::entities::BaseLayout& g) {
             g.add_blockref(u"D18"_s, {1060, 550, 0},
                            {{"layer", dxf::tags::Value(u"LE_ALL"_s)},
                             {"column_count", dxf::tags::Value(2LL)},
                             {"column_spacing", dxf::tags::Value(380.0)}});
         }},
        {"dvakrat_vnorene",
         [](HicadList& l, dxf::entities::BaseLayout& g) {
             auto& par = l.v.blok(u"D18_PAR"_s);
             par.add_blockref(u"D18"_s, {60, 50, 0});
             par.add_blockref(u"D18"_s, {440, 50, 0});
             g.add_blockref(u"D18_PAR"_s, {1000, 500, 0}, {{"layer", dxf::tags::Value(u"LE_ALL"_s)}});
         }},
        {"otocene",
         [](HicadList& l, dxf::entities::BaseLayout& g) {
             auto& o = l.v.blok(u"D18_L"_s);
             l.v.kruh(o, -10, 0, 9, u"LE_ALL"_s);
             for (const double x : {1060.0, 1440.0})
                 g.add_blockref(u"D18_L"_s, {x, 560, 0},
                                {{"layer", dxf::tags::Value(u"LE_ALL"_s)}, {"rotation", dxf::tags::Value(90.0)}});
         }},
    };
    Davka d;
    for (const auto& c : pripady)
        d.pridaj(base::to_q(c.meno), harky::hicad_pasovina({}, [&c](HicadList& l) {
                     auto& k = l.v.blok(u"D18"_s);
                     l.v.kruh(k, 0, 0, 9, u"LE_ALL"_s);
                     l.v.ciara_typ(k, -11, 0, 11, 0, u"LE_ALL"_s, u"STRICHPUNKT"_s);
                     l.v.ciara_typ(k, 0, -11, 0, 11, u"LE_ALL"_s, u"STRICHPUNKT"_s);
                     c.kresli(l, l.geo(1));
                 }));
    const std::map<QString, Beh1> b = d.preved(u"vnorene_diery"_s);
    for (const auto& [meno, r] : b) {
        SCOPED_TRACE(meno.toStdString());
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        napisany(r, pasovina(3));
    }
}

TEST(Dxf2nc1Hicad, ARingDrawnWithALineWidthIsNoHoleOfItsLine) {
    // P7's hole at 1440 drawn as a closed polyline of two half circles on
    // Ø18 (a POLYLINE of vertices or an LWPOLYLINE). Of no width it is the
    // hole Ø18; drawn with a line width (a DONUT) it is a filled band whose
    // edges lie half the width off that line: no hole is taken from it, P7
    // is manual naming both edges (Ø18 ∓ the width).
    const struct {
        const char* meno;
        bool lw;
        double sirka;
        const char* menuje;  // none: P7 as stated
    } pripady[] = {
        {"lw0", true, 0, nullptr},
        {"pl0", false, 0, nullptr},
        {"lw4", true, 4, "kružnica Ø18 (hrany Ø14 a Ø22) je polyčiara so šírkou čiary 4"},
        {"pl2", false, 2, "kružnica Ø18 (hrany Ø16 a Ø20) je polyčiara so šírkou čiary 2"},
    };
    Davka d;
    for (const auto& c : pripady)
        d.pridaj(base::to_q(c.meno), harky::hicad_pasovina({}, [&c](HicadList& l) {
                     l.kruh(1, 1060, 550, 9);
                     if (c.lw) {
                         auto* p = l.geo(1).add_lwpolyline({{1431, 550, 0, 0, 1}, {1449, 550, 0, 0, 1}}, true,
                                                           drawing::testsupport::VzorkaVykresu::vrstva(u"LE_ALL"_s));
                         if (c.sirka > 0) p->dxf().set("const_width", dxf::tags::Value(c.sirka));
                     } else {
                         auto* p = l.v.polyciara(l.geo(1), {{1431, 550, 1.0}, {1449, 550, 1.0}}, true, u"LE_ALL"_s);
                         p->dxf().set("default_start_width", dxf::tags::Value(c.sirka));
                         p->dxf().set("default_end_width", dxf::tags::Value(c.sirka));
                     }
                 }));
    const std::map<QString, Beh1> b = d.preved(u"siroke_kruhy"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        if (!c.menuje) napisany(r, pasovina(3));
        else
            rucne(r, u"P7"_s, 3, QString::fromUtf8(c.menuje));
    }
}

TEST(Dxf2nc1Hicad, ADiscDrawnAsArcsIsAManualRowNamingItsView) {
    // D1, a disc Ø300 × 10 ("Blech 10x300 - 300", 2 off), its face view
    // centred at (1300, 550) with a centre hole Ø40 and two holes Ø18 100
    // off it, its outline a whole circle, four quarter arcs or two half arcs
    // (either way round). A view's height is read from its straight edges
    // and a disc has none: D1 is a manual row naming its view, exit 1, and
    // no file is written (none with the outline taken for a hole Ø300, or
    // with the holes and no outline).
    const struct {
        const char* meno;
        std::vector<std::pair<double, double>> oblky;  // start and end angles; none: a circle
    } pripady[] = {
        {"kruh", {}},
        {"stvrtiny", {{0, 90}, {90, 180}, {180, 270}, {270, 360}}},
        {"polovice", {{0, 180}, {180, 360}}},
        {"polovice_zvisle", {{90, 270}, {270, 90}}},
    };
    Davka d;
    for (const auto& c : pripady) {
        HicadList l;
        if (c.oblky.empty()) l.v.kruh(l.geo(1), 1300, 550, 150, u"LE_ALL"_s);
        for (const auto& [a0, a1] : c.oblky) l.v.oblk(l.geo(1), 1300, 550, 150, a0, a1, u"LE_ALL"_s);
        l.kruh(1, 1300, 550, 20);
        l.kruh(1, 1200, 550, 9);
        l.kruh(1, 1400, 550, 9);
        l.kota_h(1, u"300"_s, 1150, 1450, 375, 395);
        l.kota_h(1, u"50"_s, 1150, 1200, 385, 395);
        l.kota_h(1, u"100"_s, 1200, 1300, 385, 395);
        l.kota_v(1, u"300"_s, 400, 700, 1125, 1145);
        l.oznac(1, 2, u"Blech 10x300"_s, u"300"_s, u"D1"_s);
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"kotuce"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        EXPECT_EQ(r.beh.kod, 1) << spoj(r);
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        rucne(r, u"D1"_s, 2, u"pohľad 1: chýba geometria"_s);
        EXPECT_TRUE(QDir(r.out).entryList({u"*.nc1"_s}, QDir::Files).isEmpty()) << spoj(r);
    }
}

TEST(Dxf2nc1Hicad, WhatAViewDrawsThatItsReadingDoesNotTakeIsThePartsError) {
    // An elliptic hole and a spline hole in P7's face view, beside its two
    // holes: P7 manual naming it, no NC1.
    using Kresba = std::function<void(HicadList&)>;
    const struct {
        const char* meno;
        Kresba pridaj;
        const char* menuje;
    } pripady[] = {
        {"elipsa",
         [](HicadList& l) {
             l.geo(1).new_entity("ELLIPSE", {{"center", dxf::tags::Value(dxf::tags::Vec3{1250, 550, 0})},
                                             {"major_axis", dxf::tags::Value(dxf::tags::Vec3{15, 0, 0})},
                                             {"ratio", dxf::tags::Value(0.5)},
                                             {"end_param", dxf::tags::Value(2 * std::numbers::pi)},
                                             {"layer", dxf::tags::Value(u"LE_ALL"_s)}});
         },
         "elipsa"},
        {"krivka",
         [](HicadList& l) {
             auto* s = l.geo(1)
                           .new_entity("SPLINE", {{"layer", dxf::tags::Value(u"LE_ALL"_s)}, {"degree", 3LL}})
                           ->as<dxf::entities::Spline>();
             s->dxf().set("flags", dxf::tags::Value(1LL));
             s->data_for_update().fit_points = {
                 {1240, 550, 0}, {1250, 560, 0}, {1260, 550, 0}, {1250, 540, 0}, {1240, 550, 0}};
         },
         "krivka (SPLINE)"},
        // A hexagon is no round hole, whatever circle its corners lie on.
        {"sestuholnik",
         [](HicadList& l) {
             std::vector<std::array<double, 3>> b;
             for (int k = 0; k < 6; ++k)
                 b.push_back({1250 + 9 * std::cos(2 * std::numbers::pi * k / 6),
                              550 + 9 * std::sin(2 * std::numbers::pi * k / 6), 0});
             l.lomena_lw(1, b, true);
         },
         "nesedí s tvarom rezu"},
    };
    Davka d;
    for (const auto& c : pripady)
        d.pridaj(base::to_q(c.meno), harky::hicad_pasovina({}, [&c](HicadList& l) {
                     l.kruh(1, 1060, 550, 9);
                     l.kruh(1, 1440, 550, 9);
                     c.pridaj(l);
                 }));
    const std::map<QString, Beh1> b = d.preved(u"cudzie"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        rucne(b.at(base::to_q(c.meno)), u"P7"_s, 3, base::to_q(c.menuje));
    }
}

TEST(Dxf2nc1Hicad, AGeometryBlockPlacedInItsPartsAnnotationBlockTooAnswersForWhatItDraws) {
    // P7's face view geometry placed in its view's annotation block as well
    // as on the sheet. As drawn, P7 is written exactly; a spline standing in
    // it (a closed one, a cut-out, or an open one) is P7's error, named.
    using Kresba = std::function<void(HicadList&)>;
    const auto krivka = [](std::vector<dxf::tags::Vec3> body, bool zavreta) -> Kresba {
        return [body, zavreta](HicadList& l) {
            auto* s = l.geo(1)
                          .new_entity("SPLINE", {{"layer", dxf::tags::Value(u"LE_ALL"_s)}, {"degree", 3LL}})
                          ->as<dxf::entities::Spline>();
            if (zavreta) s->dxf().set("flags", dxf::tags::Value(1LL));
            s->data_for_update().fit_points = body;
        };
    };
    const struct {
        const char* meno;
        Kresba pridaj;
        const char* menuje;  // none: written exactly
    } pripady[] = {
        {"ako_nakreslene", {}, nullptr},
        {"zavreta", krivka({{1240, 550, 0}, {1250, 560, 0}, {1260, 550, 0}, {1250, 540, 0}, {1240, 550, 0}}, false),
         "krivka (SPLINE)"},
        {"zavreta_priznakom", krivka({{1240, 550, 0}, {1250, 560, 0}, {1260, 550, 0}, {1250, 540, 0}}, true),
         "krivka (SPLINE)"},
        {"otvorena", krivka({{1240, 550, 0}, {1250, 560, 0}, {1260, 550, 0}}, false), "krivka (SPLINE)"},
    };
    Davka d;
    for (const auto& c : pripady) {
        HicadList l = harky::hicad_pasovina();
        if (c.pridaj) c.pridaj(l);
        l.v.vloz(l.part(1), HicadList::ans(1));
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"geometria_v_popise"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        if (c.menuje) rucne(b.at(base::to_q(c.meno)), u"P7"_s, 3, base::to_q(c.menuje));
        else
            napisany(b.at(base::to_q(c.meno)), pasovina(3));
    }
}

TEST(Dxf2nc1Hicad, AHoleMarkOrSlotSizeInAViewsTextIsReadWholeAndHeldAgainstItsHoles) {
    // A note beside P7's two holes Ø18: their count and diameter as written,
    // P7 as stated; a count, diameter or slot size that is none, or more
    // holes than the view draws, P7 manual naming the text (and both
    // counts); fewer holes than the view draws, P7 written with a warning
    // naming both counts.
    const struct {
        const char* meno;
        const char* text;
        bool cita;
        const char* menuje;  // in the errors, or in the warnings of a part written
    } pripady[] = {
        {"priemer", "2xØ18", true, ""},
        {"medzery", "2 x Ø 18", true, ""},
        {"krat", "2×ø18", true, ""},
        {"velke", "2X%%c18", true, ""},
        {"zatvorky", "(2x Ø18)", true, ""},
        {"zlypriemer", "2xØ1O", false, "text „2xØ1O“"},
        {"zlyovál", "Langloch 2Ox40", false, "text „Langloch 2Ox40“"},
        {"zlypocet", "1OxØ18", false, "„1OxØ18“"},
        {"desatinny", "2,5xØ18", false, "„2,5xØ18“"},
        {"nula", "0xØ18", false, "„0xØ18“"},
        {"viac", "3xØ18", false, "„3xØ18“ uvádza 3 × Ø18, pohľad má 2 × Ø18"},
        {"menej", "1xØ18", true, "uvádzajú 1 × Ø18, pohľad má 2 × Ø18"},
        {"dve", "1xØ18, 1xØ18", true, ""},
        // A diameter alone, read whole: digits after a blank are its own.
        {"samotny", "Ø18", true, ""},
        {"samotnymm", "ø 18 mm", true, ""},
        {"rozdeleny", "Ø1 8", false, "text „Ø1 8“"},
    };
    Davka d;
    for (const auto& c : pripady)
        d.pridaj(base::to_q(c.meno), harky::hicad_pasovina([&c](HicadList& l) {
                     l.oznac(1, 3, u"Fl 100x10"_s, u"500"_s, u"P7"_s);
                     l.popis(1, {base::to_q(c.text)});
                 }));
    const std::map<QString, Beh1> b = d.preved(u"texty_dier"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        if (!c.cita) {
            rucne(r, u"P7"_s, 3, base::to_q(c.menuje));
            continue;
        }
        napisany(r, pasovina(3));
        const QString varovania = r.rep.riadky.front().at(u"varovania"_s);
        if (*c.menuje) EXPECT_TRUE(varovania.contains(base::to_q(c.menuje))) << spoj(r);
        else
            EXPECT_FALSE(varovania.contains(u"značk"_s)) << spoj(r);
    }
}

TEST(Dxf2nc1Hicad, BreaksAndOutlinesDrawnAsLightweightPolylinesAreRead) {
    // A flat bar 100 × 10 × 3000, position L1, drawn shortened: its outline
    // from 1000 to 1840 broken between 1400 and 1440, holes Ø18 at drawn
    // 1100 and 1740 on its middle, the 3000 overall and 100 from each end
    // dimensioned. Drawn with polylines and with lightweight polylines, the
    // same part: holes at 100 and 2900.
    Davka d;
    for (const bool lw : {false, true}) {
        HicadList l;
        for (const auto& [a, c] : std::vector<std::pair<double, double>>{{1000, 1400}, {1440, 1840}}) {
            const std::vector<std::array<double, 3>> spodna{{a, 500, 0}, {c, 500, 0}}, horna{{a, 600, 0}, {c, 600, 0}};
            if (lw) {
                l.lomena_lw(1, spodna, false);
                l.lomena_lw(1, horna, false);
            } else {
                l.ciara(1, a, 500, c, 500);
                l.ciara(1, a, 600, c, 600);
            }
        }
        if (lw) {
            l.lomena_lw(1, {{1000, 500, 0}, {1000, 600, 0}}, false);
            l.lomena_lw(1, {{1840, 500, 0}, {1840, 600, 0}}, false);
            l.zlom_lw(1, 1400, 500, 600);
            l.zlom_lw(1, 1440, 500, 600);
        } else {
            l.ciara(1, 1000, 500, 1000, 600);
            l.ciara(1, 1840, 500, 1840, 600);
            l.zlom(1, 1400, 500, 600);
            l.zlom(1, 1440, 500, 600);
        }
        l.kruh(1, 1100, 550, 9);
        l.kruh(1, 1740, 550, 9);
        l.kota_h(1, u"3000"_s, 1000, 1840, 475, 495);
        l.kota_h(1, u"100"_s, 1000, 1100, 485, 495);
        l.kota_h(1, u"100"_s, 1740, 1840, 485, 495);
        l.kota_v(1, u"100"_s, 500, 600, 975, 995);
        l.kota_v(1, u"50"_s, 500, 550, 985, 995);
        l.oznac(1, 1, u"Fl 100x10"_s, u"3000"_s, u"L1"_s);
        d.pridaj(lw ? u"lw"_s : u"poly"_s, std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"zlomy"_s);
    for (const auto& [meno, r] : b) {
        SCOPED_TRACE(meno.toStdString());
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        napisany(r, {u"L1"_s, 1, 3000, 100, 10, {{100, 50, 18}, {2900, 50, 18}}});
    }
}

TEST(Dxf2nc1Hicad, ASlotDrawnInPiecesIsOneSlot) {
    // P7 with a slot 18 wide, its half circles' centres at drawn 1230 and
    // 1270 on the bar's middle, drawn as two arcs and its two sides as
    // lines or as open lightweight polylines, the arcs drawn either way
    // round: one slot from x 230, 40 long, beside the two holes Ø18; never
    // two round holes at the arcs' centres.
    const struct {
        const char* meno;
        bool lw;
        bool obratene;
    } pripady[] = {{"ciary", false, false}, {"lomene", true, false}, {"obratene", false, true}};
    Davka d;
    for (const auto& c : pripady)
        d.pridaj(base::to_q(c.meno), harky::hicad_pasovina({}, [&c](HicadList& l) {
                     l.kruh(1, 1060, 550, 9);
                     l.kruh(1, 1440, 550, 9);
                     for (const double y : {541.0, 559.0}) {
                         if (c.lw)
                             l.lomena_lw(1, std::vector<std::array<double, 3>>{{1230, y, 0}, {1270, y, 0}}, false);
                         else if (c.obratene)
                             l.ciara(1, 1270, y, 1230, y);
                         else
                             l.ciara(1, 1230, y, 1270, y);
                     }
                     l.v.oblk(l.geo(1), 1270, 550, 9, -90, 90, u"LE_ALL"_s);
                     l.v.oblk(l.geo(1), 1230, 550, 9, c.obratene ? -270 : 90, c.obratene ? -90 : 270, u"LE_ALL"_s);
                 }));
    const std::map<QString, Beh1> b = d.preved(u"sloty"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        napisany(r, {u"P7"_s, 3, 500, 100, 10, {{60, 50, 18}, {230, 50, 18}, {440, 50, 18}}});
        QFile f(QDir(r.out).filePath(riadky(r, u"P7"_s).front()->at(u"nc1"_s)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        int sloty = 0;
        for (const auto& h : nc1::parse_text(QString::fromUtf8(f.readAll())).holes)
            if (h.slot) {
                ++sloty;
                EXPECT_DOUBLE_EQ(h.x, 230);
                EXPECT_DOUBLE_EQ(h.slot_dx, 40);
                EXPECT_DOUBLE_EQ(h.slot_dy, 0);
            }
        EXPECT_EQ(sloty, 1);
    }
}

TEST(Dxf2nc1Hicad, ACircleRoundAHoleOrAMirroredPlacementIsNamed) {
    // A second circle Ø30 round P7's hole at 60 (a countersink drawn): no
    // hole of its own, P7 manual naming it. P7's geometry block placed
    // mirrored: P7 as its block draws it, with a warning naming the block.
    Davka d;
    d.pridaj(u"zahlbenie"_s, harky::hicad_pasovina({}, [](HicadList& l) {
                 l.kruh(1, 1060, 550, 9);
                 l.kruh(1, 1060, 550, 15);
                 l.kruh(1, 1440, 550, 9);
             }));
    HicadList zrkadlo = harky::hicad_pasovina();
    for (dxf::entities::Entity* e : zrkadlo.v.model().query("INSERT"))
        if (e->dxf().get_str("name") == HicadList::ans(1)) e->dxf().set("xscale", dxf::tags::Value(-1.0));
    d.pridaj(u"zrkadlo"_s, std::move(zrkadlo));
    const std::map<QString, Beh1> b = d.preved(u"okolo_diery"_s);
    rucne(b.at(u"zahlbenie"_s), u"P7"_s, 3, u"kružnica Ø30 okolo diery Ø18 (v kresbe x 1060, y 550) nie je dierou"_s);
    const Beh1& z = b.at(u"zrkadlo"_s);
    napisany(z, pasovina(3));
    EXPECT_TRUE(riadky(z, u"P7"_s)
                    .front()
                    ->at(u"varovania"_s)
                    .contains(u"blok „"_s + HicadList::ans(1) + u"“ vložený zrkadlovo (mierka x -1, y 1)"_s))
        << spoj(z);
}

// ---------------------------------------------------------------------------
// The sheet's own parts table and descriptions standing loose

TEST(Dxf2nc1Hicad, ASheetsPartsTableIsHeldAgainstItsDescriptions) {
    // P7's sheet (3x Fl 100x10 - 500) with a parts table drawn beside its
    // views (POS, PROFIL, KS, DĹŽKA), or on the paper of the sheet's layout:
    // the row as the description states it, or one figure of it changed, or
    // a row of a part the sheet has no view of. A row stating another count,
    // length, thickness or width leaves P7 manual naming both figures; P7 is
    // written only where the two statements agree; the row of no view is a
    // manual row of its own, on the paper as in the model space (a layout's
    // row was once lost); a described part the table lists in no row is
    // manual naming the table.
    using Riadok4 = std::array<QString, 4>;
    const Riadok4 p7{u"P7"_s, u"Fl 100x10"_s, u"3"_s, u"500"_s};
    auto zmena = [&](size_t stlpec, const QString& v) {
        Riadok4 r = p7;
        r[stlpec] = v;
        return std::vector<Riadok4>{r};
    };
    const struct {
        const char* meno;
        std::vector<Riadok4> riadky;
        const char* menuje;          // what P7's manual row names; none: P7 written
        const char* inde = nullptr;  // what another row of the sheet names
        bool papier = false;         // the table on the layout's paper
    } pripady[] = {
        {"pocet", zmena(2, u"5"_s), "počet 5 ks, diel má 3 ks"},
        {"dlzka", zmena(3, u"540"_s), "dĺžka 540 mm, diel má 500 mm"},
        {"hrubka", zmena(1, u"Fl 100x12"_s), "hrúbka 12 mm, diel má 10 mm"},
        {"sirka", zmena(1, u"Fl 120x10"_s), "šírka 120 mm, diel má 100 mm"},
        {"bezdielu", {p7, {u"P9"_s, u"Fl 60x6"_s, u"4"_s, u"250"_s}}, nullptr, "P9"},
        {"dlzka_papier", zmena(3, u"540"_s), "dĺžka 540 mm, diel má 500 mm", nullptr, true},
        {"bezdielu_papier",
         {p7, {u"P9"_s, u"Fl 60x6"_s, u"4"_s, u"250"_s}},
         nullptr,
         "„P9 · Fl 60x6 · 4× · 250 mm“ v rozložení „Layout1“: diel nemá na liste pohľad ani popis",
         true},
    };
    auto list = [](const std::vector<Riadok4>& riadky, bool papier = false) {
        HicadList l = harky::hicad_pasovina();
        dxf::entities::BaseLayout& kde = papier ? l.v.papier() : l.v.model();
        const double x[] = {3000, 3020, 3050, 3065};
        const char* hlava[] = {"POS", "PROFIL", "KS", "DĹŽKA"};
        for (int i = 0; i < 4; ++i) l.v.text_vo_vrstve(kde, base::to_q(hlava[i]), x[i], 300, u"0"_s);
        double y = 300;
        for (const Riadok4& r : riadky) {
            y -= 5;
            for (size_t i = 0; i < 4; ++i) l.v.text_vo_vrstve(kde, r[i], x[i], y, u"0"_s);
        }
        return l;
    };
    {
        // The table as the description states it: P7 written, exit 0.
        Davka d;
        d.pridaj(u"tabulka"_s, list({p7}));
        const std::map<QString, Beh1> b = d.preved(u"tabulka_zdrava"_s);
        const Beh1& r = b.at(u"tabulka"_s);
        napisany(r, pasovina(3));
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        EXPECT_EQ(r.beh.kod, 0) << spoj(r);
    }
    Davka d;
    for (const auto& c : pripady) d.pridaj(base::to_q(c.meno), list(c.riadky, c.papier));
    const std::map<QString, Beh1> b = d.preved(u"tabulka"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        if (c.menuje) {
            rucne(r, u"P7"_s, 3, u"riadok tabuľky dielov"_s);
            rucne(r, u"P7"_s, 3, base::to_q(c.menuje));
        } else
            napisany(r, pasovina(3));
        if (c.inde) EXPECT_TRUE(menuje(r, base::to_q(c.inde))) << spoj(r);
    }
    EXPECT_EQ(b.begin()->second.beh.kod, 1);
    {
        // A second part P8 (2x Fl 80x8 - 300) drawn above P7's view and
        // described, the table listing P7 alone: P8 manual naming the table,
        // P7 written (the table and the drawing state other parts).
        HicadList l = list({p7});
        l.obdlznik(2, 1000, 800, 1300, 880);
        l.kota_h(2, u"300"_s, 1000, 1300, 775, 795);
        l.kota_v(2, u"80"_s, 800, 880, 975, 995);
        l.oznac(2, 2, u"Fl 80x8"_s, u"300"_s, u"P8"_s);
        Davka d2;
        d2.pridaj(u"bezriadku"_s, std::move(l));
        const std::map<QString, Beh1> b2 = d2.preved(u"tabulka_bez_riadku"_s);
        const Beh1& r = b2.at(u"bezriadku"_s);
        napisany(r, pasovina(3));
        rucne(r, u"P8"_s, 2, u"diel P8 nie je v tabuľke dielov listu (tá uvádza diely „P7“)"_s);
        EXPECT_EQ(r.beh.kod, 1) << spoj(r);
    }
}

TEST(Dxf2nc1Hicad, ADescriptionStandingLooseOnTheSheetIsNamed) {
    // A whole part description written in the model space apart from every
    // view: of a part the sheet draws no view of, or P7's with another
    // count. No reading takes it: named, the run ends in manual work, and
    // P7 is still written as its view's description states it.
    const struct {
        const char* meno;
        const char* text;
    } pripady[] = {
        {"inydiel", "(4x) Fl 100x10 - 500 P9"},
        {"inypocet", "(5x) Fl 100x10 - 500 P7"},
        {"akost", "(4x) Fl 80x8 - 300 P9 S235JR"},
    };
    Davka d;
    for (const auto& c : pripady) {
        HicadList l = harky::hicad_pasovina();
        l.v.text_vo_vrstve(l.v.model(), QString::fromUtf8(c.text), 3000, 1000, u"0"_s);
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"volny_popis"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        napisany(r, pasovina(3));
        EXPECT_TRUE(menuje(r, u"„"_s + QString::fromUtf8(c.text) + u"“"_s)) << spoj(r);
    }
    EXPECT_EQ(b.begin()->second.beh.kod, 1);
}

TEST(Dxf2nc1Hicad, APartOfAnotherKindBesideAHicadSheetLeavesItsPartsRead) {
    // The sound sheet of P7 with a plate label sheet's part drawn loose in
    // the model space beside it: the label "3x P12x150-250", its mark 905
    // and its scale line over its 1:10 view, with a hole or without. The
    // loose label once made the flat reader take the sheet, P7 named
    // nowhere. P7 is written as its description states it, the label's
    // part named by its label, the run ends in manual work.
    Davka d;
    for (const bool diera : {true, false}) {
        HicadList l = harky::hicad_pasovina();
        std::vector<std::array<double, 3>> diery;
        if (diera) diery.push_back({12.5, 7.5, 1.1});
        dxf2nc1_beh::stitok(l.v, "3x P12x150-250", "905", "S235JR", 3000, 30, 25, 15, diery);
        d.pridaj(diera ? u"s_dierou"_s : u"bez_diery"_s, std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"hicad_stitok"_s);
    for (const auto& [meno, r] : b) {
        SCOPED_TRACE(meno.toStdString());
        napisany(r, pasovina(3));
        EXPECT_TRUE(menuje(r, u"„3x P12x150-250“"_s)) << spoj(r);
    }
    EXPECT_EQ(b.begin()->second.beh.kod, 1);
}

TEST(Dxf2nc1Hicad, ThePreviewOfAHicadSheetWithALabelPartBesideItDrawsEachPartAsItWasRead) {
    // The sheet above (P7's view and the label part 905 with its hole at
    // x 3000), alone or with a second label part 906 at x 3100 (eight
    // thick edges loose on the sheet: the flat reader's test takes such a
    // sheet), converted, then shown part by part as the window shows it.
    // The converter reads P7 from its view blocks: its preview draws those
    // blocks, as far as the file's own references to them reach, nothing of
    // the labels (the flat test once took the sheet of two labels first,
    // and P7's preview was the labels' area). 905 no HiCAD view names: its
    // preview is drawn as the flat reader draws its parts, the labels'
    // area: 905's four edges and its hole from (3000, 0), no HiCAD block.
    namespace oo = drawing::obrazok_originalu;
    Davka d;
    for (const bool dva : {false, true}) {
        HicadList l = harky::hicad_pasovina();
        dxf2nc1_beh::stitok(l.v, "3x P12x150-250", "905", "S235JR", 3000, 30, 25, 15, {{12.5, 7.5, 1.1}});
        if (dva) dxf2nc1_beh::stitok(l.v, "2x P10x100-200", "906", "S235JR", 3100, 30, 20, 10, {});
        d.pridaj(dva ? u"dva"_s : u"jeden"_s, std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"hicad_stitok_nahlad"_s);
    struct Kresba {
        bool nieco = false;
        QStringList bloky;
        std::map<std::string, int> typy;
        dxf::geom::BoundingBox rozsah;  // of what is drawn
    };
    for (const auto& [meno, r] : b) {
        SCOPED_TRACE(meno.toStdString());
        napisany(r, pasovina(3));
        const QString cesta = priecinok().filePath(u"hicad_stitok_nahlad/listy/"_s + meno + u"/"_s + meno + u".dxf"_s);

        // The extent of the view's blocks where the file places them: its
        // model space's references (the geometry block and the figure that
        // holds the view's annotations), read afresh.
        const std::unique_ptr<dxf::entities::Document> subor = dxf::entities::readfile(cesta);
        std::vector<const dxf::entities::Entity*> odkazy;
        for (const dxf::entities::Entity* e : subor->modelspace().query("INSERT")) odkazy.push_back(e);
        ASSERT_EQ(odkazy.size(), 2u);
        const dxf::geom::BoundingBox pohlad = dxf::tools::bbox::extents(odkazy);
        ASSERT_TRUE(pohlad.has_data);

        oo::Original o(cesta, order::uplny_nahlad());
        const auto kresli = [&](const QString& poz) {
            Kresba k;
            std::vector<const dxf::entities::Entity*> prvky;
            k.nieco = o._kresli(
                [&](dxf::entities::Document&, dxf::entities::BaseLayout& lay, const oo::FilterEntit* f) {
                    for (const dxf::entities::Entity* e : lay) {
                        if (f && !(*f)(*e)) continue;
                        prvky.push_back(e);
                        ++k.typy[std::string(e->dxftype())];
                        if (e->dxftype() == "INSERT") k.bloky << e->dxf().get_str("name");
                    }
                    k.rozsah = dxf::tools::bbox::extents(prvky);
                },
                poz);
            return k;
        };
        const Kresba p7 = kresli(u"P7"_s);
        ASSERT_TRUE(p7.nieco);
        EXPECT_EQ(p7.bloky, (QStringList{HicadList::view(1), HicadList::ans(1)}))
            << p7.bloky.join(u", "_s).toStdString();
        ASSERT_TRUE(p7.rozsah.has_data);
        EXPECT_NEAR(p7.rozsah.extmin.x, pohlad.extmin.x, 1e-6);
        EXPECT_NEAR(p7.rozsah.extmin.y, pohlad.extmin.y, 1e-6);
        EXPECT_NEAR(p7.rozsah.extmax.x, pohlad.extmax.x, 1e-6);
        EXPECT_NEAR(p7.rozsah.extmax.y, pohlad.extmax.y, 1e-6);
        EXPECT_LT(p7.rozsah.extmax.x, 3000.0);

        const Kresba s905 = kresli(u"905"_s);
        ASSERT_TRUE(s905.nieco);
        EXPECT_TRUE(s905.bloky.isEmpty()) << s905.bloky.join(u", "_s).toStdString();
        EXPECT_EQ(s905.typy.count("LINE") ? s905.typy.at("LINE") : 0, meno == u"dva"_s ? 8 : 4);
        EXPECT_EQ(s905.typy.count("CIRCLE") ? s905.typy.at("CIRCLE") : 0, 1);
        ASSERT_TRUE(s905.rozsah.has_data);
        EXPECT_NEAR(s905.rozsah.extmin.x, 3000.0, 1e-6);
        EXPECT_NEAR(s905.rozsah.extmin.y, 0.0, 1e-6);
    }
}

namespace {

// Three Advance Steel cells drawn loose beside a HiCAD sheet, 80 apart from
// x 3000: count, mark, plate designation and grade over the plate's view at
// 1:10 (its lower left corner at y 0) with a hole in its middle and its
// dimension.
struct BunkaAdvance {
    const char *pocet, *znacka, *profil;
    double l, w;  // the plate's length and width
};
const BunkaAdvance BUNKY_ADVANCE[] = {{"3x", "501", "PL 12x200x300", 300, 200},
                                      {"2x", "502", "PL 10x150x400", 400, 150},
                                      {"5x", "503", "PL 8x120x250", 250, 120}};
// The plates' edges are four LINEs each, or (`lw`) one closed LWPOLYLINE.
void bunky_advance(HicadList& l, bool lw = false) {
    auto& m = l.v.model();
    const auto& pero = dxf2nc1_beh::DXF2NC1_HRANA;
    for (size_t i = 0; i < std::size(BUNKY_ADVANCE); ++i) {
        const BunkaAdvance& b = BUNKY_ADVANCE[i];
        const double x = 3000.0 + 80.0 * double(i), w = b.l / 10, h = b.w / 10;
        l.v.text_perom(m, base::to_q(b.pocet), x, h + 15, 2.5);
        l.v.text_perom(m, base::to_q(b.znacka), x + 8, h + 15, 5);
        l.v.text_perom(m, base::to_q(b.profil), x + 22, h + 15, 5);
        l.v.text_perom(m, u"S235JR - 1:10"_s, x, h + 7, 2.5);
        if (lw) {
            l.v.lwpoly(m, {{x, 0}, {x + w, 0}, {x + w, h}, {x, h}}, true, pero);
        } else {
            l.v.ciara_perom(m, x, 0, x + w, 0, pero);
            l.v.ciara_perom(m, x + w, 0, x + w, h, pero);
            l.v.ciara_perom(m, x + w, h, x, h, pero);
            l.v.ciara_perom(m, x, h, x, 0, pero);
        }
        l.v.kruh_perom(m, x + w / 2, h / 2, 1.1, pero);
        l.v.kota(m, {x + w / 2, -5, 0}, {x, 0, 0}, {x + w, 0, 0});
    }
}

// The one record of what no reading took, its note; empty where there is none or more.
QString nevzate(const Beh1& r) {
    std::vector<const Riadok*> z;
    for (const Riadok& x : r.rep.riadky)
        if (x.at(u"position"_s).endsWith(u"-nevzate"_s)) z.push_back(&x);
    return z.size() == 1 ? z.front()->at(u"kontrola"_s) : QString();
}

}  // namespace

TEST(Dxf2nc1Hicad, TheAccountQuotesEveryLabelOfThePartsBesideAHicadSheet) {
    // The sound sheet of P7 with three Advance Steel cells drawn loose beside
    // it (count, mark, plate designation and grade over the plate's view at
    // 1:10 with a hole and its dimension), and once with 10,000 small loose
    // circles and outlines far below as well. HiCAD's reader takes P7; the cells' plates
    // stand in no record, so the account's one record of what no reading
    // took quotes each cell's designation ahead of the loose drawing and
    // counts the drawing it does not quote: the loose items add exactly
    // their number to that count, the record stays one note of bounded
    // length.
    constexpr int KUSOV = 10'000;
    Davka d;
    for (const int kusov : {0, KUSOV}) {
        HicadList l = harky::hicad_pasovina();
        bunky_advance(l);
        auto& m = l.v.model();
        const auto& pero = dxf2nc1_beh::DXF2NC1_HRANA;
        for (int i = 0; i < kusov; ++i) {
            const double x = 10.0 * double(i % 100), y = -2000.0 - 10.0 * double(i / 100);
            if (i % 2) l.v.kruh_perom(m, x, y, 2, pero);
            else
                l.v.lwpoly(m, {{x, y}, {x + 4, y}, {x + 4, y + 4}, {x, y + 4}}, true, pero);
        }
        d.pridaj(u"kusov_"_s + QString::number(kusov), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"hicad_advance"_s);
    std::map<int, long long> dalsich;
    for (const int kusov : {0, KUSOV}) {
        const Beh1& r = b.at(u"kusov_"_s + QString::number(kusov));
        SCOPED_TRACE(kusov);
        napisany(r, pasovina(3));
        const QString k = nevzate(r);
        ASSERT_FALSE(k.isEmpty()) << spoj(r);
        EXPECT_EQ(k.count(u"prvky výkresu, ktoré žiadne čítanie nevzalo"_s), 1) << k.toStdString();
        for (const BunkaAdvance& c : BUNKY_ADVANCE)
            EXPECT_TRUE(k.contains(u"„"_s + base::to_q(c.profil) + u"“"_s)) << k.toStdString();
        // The designations come before every quoted piece of drawing.
        const qsizetype posledny = k.lastIndexOf(u"„PL "_s);
        for (const QString& kresba : {u"uzavretý obrys"_s, u"kružnica"_s, u"kóta"_s, u"neuzavretá čiara"_s})
            if (const qsizetype i = k.indexOf(kresba); i >= 0) EXPECT_GT(i, posledny) << k.toStdString();
        EXPECT_LT(k.size(), 1500) << k.size();
        static const QRegularExpression DALSICH(u"a ďalších (\\d+)"_s);
        const QRegularExpressionMatch mm = DALSICH.match(k);
        ASSERT_TRUE(mm.hasMatch()) << k.toStdString();
        dalsich[kusov] = mm.captured(1).toLongLong();
    }
    EXPECT_EQ(dalsich[KUSOV] - dalsich[0], KUSOV);
    EXPECT_EQ(b.begin()->second.beh.kod, 1);
}

TEST(Dxf2nc1Hicad, AStoredCutOutBesideAHicadSheetLeavesTheOtherCellsLabelsNamed) {
    // The sheet of P7 with the three Advance Steel cells beside it, their
    // plates drawn as weighted LINEs or as weighted closed LWPOLYLINEs, and
    // the user's stored cut-out round cell 501 (PL12*200, 3 off, 300 long at
    // 1:10): P7 is HiCAD's, 501 the cut-out's, as each states itself; the
    // other two cells' designations are quoted on the record of what no
    // reading took. The statistics the cut-out's reading takes of the
    // whole sheet once hid them, 503 then named by neither mark nor label.
    // The sheet is HiCAD's whatever the cells are drawn with (its reader
    // reads P7 first): the cut-out was once offered by the count of thick
    // loose edges, the polyline cells' sheet refusing it as HiCAD's where
    // the LINE cells' took it. A cut-out drawn over P7's view is refused on
    // either, P7 still read from its view blocks.
    const QString okolo_501 =
        uR"([{"id": "V1", "obdlzniky": [[2995, -10, 3060, 45]], "priradenie": "uzivatel",
            "hlavicka": {"pozicia": "501", "profil": "PL12*200", "pocet": 3, "akost": "S235JR",
                         "dlzka": 300, "mierka": 10, "plech_t": 12}}])"_s;
    const QString okolo_p7 =
        uR"([{"id": "V1", "obdlzniky": [[990, 470, 1510, 610]], "priradenie": "uzivatel",
            "hlavicka": {"pozicia": "P8", "profil": "FL100*10", "pocet": 1, "akost": "S235JR",
                         "dlzka": 500, "mierka": 1}}])"_s;
    Davka d;
    for (const bool lw : {false, true})
        for (const bool nad_p7 : {false, true}) {
            HicadList l = harky::hicad_pasovina();
            bunky_advance(l, lw);
            const QString diely = nad_p7 ? okolo_p7 : okolo_501;
            d.pridaj(QString(lw ? u"lw"_s : u"ciary"_s) + (nad_p7 ? u"_p7"_s : u"_501"_s), std::move(l),
                     [diely](const QString& cesta) { uloz_vykroj(cesta, {}, diely); });
        }
    const std::map<QString, Beh1> b = d.preved(u"hicad_vykroj"_s);
    for (const auto& [meno, r] : b) {
        SCOPED_TRACE(meno.toStdString());
        napisany(r, pasovina(3));
        const QString k = nevzate(r);
        if (meno.endsWith(u"_501"_s)) {
            napisany(r, {u"501"_s, 3, 300, 200, 12, {{150, 100, 22}}});
            ASSERT_FALSE(k.isEmpty()) << spoj(r);
            for (const char* profil : {"PL 10x150x400", "PL 8x120x250"})
                EXPECT_TRUE(k.contains(u"„"_s + base::to_q(profil) + u"“"_s)) << k.toStdString();
            EXPECT_FALSE(k.contains(u"„PL 12x200x300“"_s)) << k.toStdString();
            EXPECT_FALSE(menuje(r, u"HiCAD výkresy delí program sám"_s)) << spoj(r);
        } else {
            EXPECT_TRUE(riadky(r, u"501"_s).empty()) << spoj(r);
            EXPECT_TRUE(riadky(r, u"P8"_s).empty() || !riadky(r, u"P8"_s).front()->at(u"kontrola"_s).isEmpty())
                << spoj(r);
            EXPECT_TRUE(menuje(r, u"Výkroje zatiaľ nie sú pre tento druh výkresu: HiCAD výkresy delí program sám"_s))
                << spoj(r);
        }
    }
    EXPECT_EQ(b.begin()->second.beh.kod, 1);
}

}  // namespace dxf2nc1_hicad_test
