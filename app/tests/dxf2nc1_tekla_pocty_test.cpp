// The counts and marks a Tekla sheet states of its part, through the shipped
// drawing converter: the heading in each template's words, the single-part
// list, the part mark, the title block and the dimension chain. Each figure
// is read from the whole of its text or its part is a manual row naming the
// text; two statements of the count are held against each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "app/tests/dxf2nc1_harky.hpp"
#include "app/tests/dxf2nc1_odmietnuty.hpp"
#include "base/text.hpp"
#include "nc1/parser.hpp"
#include "order/tests/nc1_profil.hpp"
#include "order/tests/nc1_zhoda.hpp"
#include "tekla/tests/diel_harok_dwg.hpp"
#include "tekla/tests/diel_harok_list.hpp"
#include "tekla/tests/diel_harok_nc1.hpp"

namespace dxf2nc1_tekla_pocty_test {

namespace {

using namespace Qt::StringLiterals;

using dxf2nc1_harky::odmietnuty;
using dxf2nc1_harky::spravy;

// The heading's block ("Pos. P1," beside "Anz. 3"), its texts written anew
// in its place; none written leaves the sheet without a heading.
void prepis_nadpis(tekla::testy::Harok& h, const QStringList& texty) {
    for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all()) {
        if (!b->name().startsWith(u"Unknown-"_s)) continue;
        const std::vector<dxf::entities::Entity*> t = b->query("TEXT");
        if (t.empty() || !t.front()->dxf().get_str("text").startsWith(u"Pos. "_s)) continue;
        const dxf::tags::Vec3 p = dxf::tags::to_vec3(t.front()->dxf().value("insert"));
        for (dxf::entities::Entity* e : t) b->delete_entity(e);
        double x = p.x;
        for (const QString& s : texty) {
            tekla::testy::text_listu(*b, s, x, p.y);
            x += 16;
        }
        return;
    }
    FAIL() << "the sheet has no heading";
}

void bez_zoznamu(tekla::testy::Harok& h) {
    for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all())
        if (b->name().startsWith(u"workshop_part_list"_s))
            for (dxf::entities::Entity* e : b->query("TEXT")) b->delete_entity(e);
}

}  // namespace

// A plate PL10*200 × 500 with two holes Ø22, drawn at 1:10 with its heading
// "Pos. P1," / "Anz. 3" and its list (P1, 3 pieces), then with one of its
// statements of the count or the mark written otherwise. The sound forms
// come back as the file with the count the sheet states: a heading in other
// templates' words ("Item P1," / "Qty: 4", "Pos.-Nr. P1, 4 Stk.", "Poz. P1,"
// / "2 ks"), a list count "3x" beside "Anz. 3", a title block's "QTY: 4" on
// a sheet that states no other count (each of them was 1 piece with the
// warning that the sheet states no count, or the "3x" refused). A count that
// is no whole number in the heading ("Anz. 8/10" was 8, "Anz. 1e3" 1, "Anz.
// 4 02" 4; "Qty: 2.5", "2,5 ks", "Stk. 8/10" were 1 piece), two counts in one
// heading (the first was taken), a heading beside a list ("Anz. 8/10" beside
// 8 was silent, the list's 8 written), a part mark's "(2.5x)" (a warning
// only) and a title block's "QTY: 2.5" or "QTY: 5" beside "Anz. 3" (neither
// read nor named) each end in a manual row quoting the text whole, exit 1,
// no file. So does a heading whose mark is no one token ("Pos. 4 02,",
// "Pos. ,": the heading and its count were dropped, 1 piece written), a
// chain figure written with letters ("1OO": the dimension was dropped), and
// a count the face view writes under a leader into the plate ("16 Stk."
// beside the heading's and the list's 3: neither read nor named). A heading
// whose mark is set off otherwise than by a comma ("Pos. P1; Anz. 4",
// "Pos. P1 Anz. 4", "… - Anz. 4", "… / Anz. 4", "Pos. P1 (4x)", "Pos. P1:
// 4 Stk", a tab, "Pos. P1. Anz. 4") is read as the one with the comma (it
// was no heading: 1 piece with the warning that the sheet states no count),
// and its count against the list's. A mark written in full with its
// section ("Pos. P1 PL10*200, Anz. 3" lost its count without the list) is
// the mark, its section held against the part mark's.
TEST(SheetCounts, EveryCountAndMarkTheSheetStatesIsReadWholeOrNamed) {
    const QString plech = tekla::testy::nc1_rucne(
        "PL10*200", "B", 500, 200, 10, 10, 10, 0, {0, 0, 0, 0},
        "AK\n  v 0 0 0\n  500 0 0\n  500 200 0\n  0 200 0\n  0 0 0\nBO\n  v 100 100 22\n  v 400 100 22\n");
    struct Pripad {
        const char* nazov;
        QStringList nadpis{};      // the heading's texts; none: as drawn ("Pos. P1," "Anz. 3")
        bool bez_nadpisu = false;  // no heading at all
        const char* zoznam = "3";  // the list's count; none: no list
        std::string za_znackou{};  // written after the part mark
        QString peciatka{};        // a text of the title block
        bool kota = false;         // the first chain figure along the plate written with letters O
        int pocet = 0;             // the count written; 0: refused
        QString chyba{};           // what the record names when refused
        QString v_pohlade{};       // a mark of its own in the face view, its leader into the plate
        bool dwg = false;          // through the export to DWG
    };
    const QString jeden = u" — výkres neuvádza jeden počet, ručne"_s;
    const QString necitany = u"“: značka dielu za slovom nadpisu nie je jeden údaj — ručne"_s;
    const std::vector<Pripad> pripady = {
        {"as drawn", {}, false, "3", {}, {}, false, 3},
        {"Item, Qty:", {u"Item P1,"_s, u"Qty: 4"_s}, false, nullptr, {}, {}, false, 4},
        {"Pos.-Nr. on one line", {u"Pos.-Nr. P1, 4 Stk."_s}, false, nullptr, {}, {}, false, 4},
        {"Poz., ks", {u"Poz. P1,"_s, u"2 ks"_s}, false, nullptr, {}, {}, false, 2},
        // A mark's caption of the one list every reader takes.
        {"Repère", {u"Repère P1,"_s, u"Qty: 4"_s}, false, nullptr, {}, {}, false, 4},
        {"Bauteil-Nr.", {u"Bauteil-Nr. P1,"_s, u"Qty: 4"_s}, false, nullptr, {}, {}, false, 4},
        {"Pos without its point", {u"Pos P1,"_s, u"Qty: 4"_s}, false, nullptr, {}, {}, false, 4},
        {"a list count 3x", {}, false, "3x", {}, {}, false, 3},
        // The mark set off by another separator than a comma.
        {"Pos.; Anz.", {u"Pos. P1; Anz. 4"_s}, false, nullptr, {}, {}, false, 4},
        {"Pos. Anz.", {u"Pos. P1 Anz. 4"_s}, false, nullptr, {}, {}, false, 4},
        {"Pos. - Anz.", {u"Pos. P1 - Anz. 4"_s}, false, nullptr, {}, {}, false, 4},
        {"Pos. / Anz.", {u"Pos. P1 / Anz. 4"_s}, false, nullptr, {}, {}, false, 4},
        {"Pos. (4x)", {u"Pos. P1 (4x)"_s}, false, nullptr, {}, {}, false, 4},
        {"Pos.: Stk", {u"Pos. P1: 4 Stk"_s}, false, nullptr, {}, {}, false, 4},
        {"Pos. tab Anz.", {u"Pos. P1\tAnz. 4"_s}, false, nullptr, {}, {}, false, 4},
        {"Pos.. Anz.", {u"Pos. P1. Anz. 4"_s}, false, nullptr, {}, {}, false, 4},
        {"Pos. Anz. through DWG", {u"Pos. P1 Anz. 4"_s}, false, nullptr, {}, {}, false, 4, {}, {}, true},
        {"Pos.; Anz. beside the list's 3", {u"Pos. P1; Anz. 3"_s}, false, "3", {}, {}, false, 3},
        {"Pos.; Anz. 5 beside the list's 3",
         {u"Pos. P1; Anz. 5"_s},
         false,
         "3",
         {},
         {},
         false,
         0,
         u"počet kusov: nadpis „Anz. 5“, kusovník dielu „3“"_s + jeden},

        {"the title block's QTY alone", {}, true, nullptr, {}, u"QTY: 4"_s, false, 4},
        {"Anz. 8/10",
         {u"Pos. P1,"_s, u"Anz. 8/10"_s},
         false,
         nullptr,
         {},
         {},
         false,
         0,
         u"počet kusov: nadpis „Anz. 8/10“"_s + jeden},
        {"Anz. 1e3",
         {u"Pos. P1,"_s, u"Anz. 1e3"_s},
         false,
         nullptr,
         {},
         {},
         false,
         0,
         u"počet kusov: nadpis „Anz. 1e3“"_s + jeden},
        {"Anz. 4 02",
         {u"Pos. P1,"_s, u"Anz. 4 02"_s},
         false,
         nullptr,
         {},
         {},
         false,
         0,
         u"počet kusov: nadpis „Anz. 4 02“"_s + jeden},
        {"Qty: 2.5",
         {u"Item P1,"_s, u"Qty: 2.5"_s},
         false,
         nullptr,
         {},
         {},
         false,
         0,
         u"počet kusov: nadpis „Qty: 2.5“"_s + jeden},
        {"2,5 ks",
         {u"Poz. P1,"_s, u"2,5 ks"_s},
         false,
         nullptr,
         {},
         {},
         false,
         0,
         u"počet kusov: nadpis „2,5 ks“"_s + jeden},
        {"Stk. 8/10",
         {u"Pos.-Nr. P1,"_s, u"Stk. 8/10"_s},
         false,
         nullptr,
         {},
         {},
         false,
         0,
         u"počet kusov: nadpis „Stk. 8/10“"_s + jeden},
        {"Anz. 8/10 beside the list's 8",
         {u"Pos. P1,"_s, u"Anz. 8/10"_s},
         false,
         "8",
         {},
         {},
         false,
         0,
         u"počet kusov: nadpis „Anz. 8/10“, kusovník dielu „8“"_s + jeden},
        {"two counts in the heading",
         {u"Pos. P1,"_s, u"Anz. 3"_s, u"Anz. 5"_s},
         false,
         "3",
         {},
         {},
         false,
         0,
         u"počet kusov: nadpis „Anz. 3“, nadpis „Anz. 5“, kusovník dielu „3“"_s + jeden},
        {"the part mark's (2.5x)",
         {},
         true,
         nullptr,
         " (2.5x)",
         {},
         false,
         0,
         u"počet kusov: značka dielu „(2.5x)“"_s + jeden},
        {"the title block's QTY: 2.5",
         {},
         true,
         nullptr,
         {},
         u"QTY: 2.5"_s,
         false,
         0,
         u"počet kusov: popisové pole „QTY: 2.5“"_s + jeden},
        {"the title block's QTY: 5 beside Anz. 3",
         {},
         false,
         "3",
         {},
         u"QTY: 5"_s,
         false,
         0,
         u"počet kusov: nadpis „Anz. 3“, kusovník dielu „3“, popisové pole „QTY: 5“"_s + jeden},
        {"a mark of two groups",
         {u"Pos. 4 02,"_s, u"Anz. 3"_s},
         false,
         nullptr,
         {},
         {},
         false,
         0,
         u"nadpis „Pos. 4 02, Anz. 3"_s + necitany},
        {"no mark",
         {u"Pos. ,"_s, u"Anz. 3"_s},
         false,
         nullptr,
         {},
         {},
         false,
         0,
         u"nadpis „Pos. , Anz. 3"_s + necitany},
        {"a mark of two groups beside the list",
         {u"Pos. P1 A,"_s, u"Anz. 3"_s},
         false,
         "3",
         {},
         {},
         false,
         0,
         u"nadpis „Pos. P1 A, Anz. 3"_s + necitany},
        {"a chain figure 1OO",
         {},
         false,
         "3",
         {},
         {},
         true,
         0,
         u"pohľad 1: kóta „1OO“ neudáva rozmer (číslo väčšie ako 0, pred ním Ø alebo R, za ním mm) — kóta sa nečíta, ručne"_s},
        // A count the face view writes as a mark of its own, its leader
        // into the plate, was neither read nor named: the same count holds,
        // another is named with the heading and the list.
        {"the view's 3 Stk.", {}, false, "3", {}, {}, false, 3, {}, u"3 Stk."_s},
        {"the view's 16 Stk.",
         {},
         false,
         "3",
         {},
         {},
         false,
         0,
         u"počet kusov: nadpis „Anz. 3“, kusovník dielu „3“, pohľad 1 „16 Stk.“"_s + jeden,
         u"16 Stk."_s},
    };
    std::vector<Pripad> vsetky = pripady;
    // The heading's count after a caption of another language's template,
    // each as the list reads it under its head: alone on the sheet it is the
    // count written, beside the list's 3 a 5 is named with it (it was
    // passed over: 1 piece with the warning that the sheet states no
    // count, or the list's 3 written without a word).
    for (const char* popis : {"Nb", "Nb.", "Nbre", "Qté", "Q.tà", "Cant.", "Cantidad", "Szt.", "Ilość", "Ks", "Počet",
                              "Aantal", "Db", "darab", "Mennyiség", "Quantità"}) {
        const QString p = QString::fromUtf8(popis);
        vsetky.push_back({popis, {u"Pos. P1,"_s, p + u" 4"_s}, false, nullptr, {}, {}, false, 4});
        vsetky.push_back({popis, {u"Pos. P1,"_s, p + u" 3"_s}, false, "3", {}, {}, false, 3});
        vsetky.push_back({popis,
                          {u"Pos. P1,"_s, p + u" 5"_s},
                          false,
                          "3",
                          {},
                          {},
                          false,
                          0,
                          u"počet kusov: nadpis „"_s + p + u" 5“, kusovník dielu „3“"_s + jeden});
    }
    // A section the heading states is held against the part mark's: the
    // same is the part as drawn, another is named with both.
    vsetky.push_back(
        {"the heading's section", {u"Pos. P1,"_s, u"PL10*200,"_s, u"Anz. 3"_s}, false, "3", {}, {}, false, 3});
    vsetky.push_back({"another section in the heading",
                      {u"Pos. P1,"_s, u"PL12*200,"_s, u"Anz. 3"_s},
                      false,
                      "3",
                      {},
                      {},
                      false,
                      0,
                      u"profil dielu: značka dielu „PL10*200“, nadpis „PL12*200“, kusovník dielu „PL10*200“ — výkres "
                      u"neuvádza jeden profil, ručne"_s});
    // A part's mark written in full in the heading, its section after it
    // (without a comma it was no heading, its section not held against the
    // others; with one, its mark no one token): read as the mark and the
    // section beside it.
    for (const char* zoznam : {static_cast<const char*>(nullptr), "3"}) {
        for (const QStringList& t :
             {QStringList{u"Pos. P1 PL10*200,"_s, u"Anz. 3"_s}, QStringList{u"Pos. P1 - PL10*200,"_s, u"Anz. 3"_s}})
            vsetky.push_back({"the mark written in full", t, false, zoznam, {}, {}, false, 3});
        vsetky.push_back({"the mark written in full with another section",
                          {u"Pos. P1 PL12*200,"_s, u"Anz. 3"_s},
                          false,
                          zoznam,
                          {},
                          {},
                          false,
                          0,
                          u"profil dielu: značka dielu „PL10*200“, nadpis „PL12*200“"_s +
                              (zoznam ? u", kusovník dielu „PL10*200“"_s : QString()) +
                              u" — výkres neuvádza jeden profil, ručne"_s});
    }
    vsetky.push_back({"the mark written in full, no comma", {u"Pos. P1 PL10*200"_s}, false, "3", {}, {}, false, 3});
    vsetky.push_back({"the mark written in full, no comma, another section",
                      {u"Pos. P1 PL12*200"_s},
                      false,
                      "3",
                      {},
                      {},
                      false,
                      0,
                      u"profil dielu: značka dielu „PL10*200“, nadpis „PL12*200“, kusovník dielu „PL10*200“ — výkres "
                      u"neuvádza jeden profil, ručne"_s});
    // A length the heading states after its letter is held with the part
    // mark's and the list's 500 (it was named as a figure no reading takes,
    // the sound sheet refused): the plate's 500 is the part as drawn,
    // another length or one that is no number is named with them.
    for (const char* zoznam : {static_cast<const char*>(nullptr), "3"}) {
        const QString dlzky = zoznam ? u"“, kusovník dielu „500“"_s : u"“"_s;
        for (const char* text : {"L=500", "L = 500 mm", "L: 500"})
            vsetky.push_back({text,
                              {u"Pos. P1,"_s, QString::fromUtf8(text) + u","_s, u"Anz. 3"_s},
                              false,
                              zoznam,
                              {},
                              {},
                              false,
                              3});
        for (const char* text : {"L=450", "L = 5OO mm"})
            vsetky.push_back({text,
                              {u"Pos. P1,"_s, QString::fromUtf8(text) + u","_s, u"Anz. 3"_s},
                              false,
                              zoznam,
                              {},
                              {},
                              false,
                              0,
                              u"dĺžka dielu: značka dielu „500“, nadpis „"_s + QString::fromUtf8(text) + dlzky +
                                  u" — výkres neuvádza jednu dĺžku, ručne"_s});
    }
    // A figure of the heading that no reading takes (a caption no list
    // knows, "N." standing for a number of anything, a figure alone) is
    // named with the heading, whether or not the list states the count.
    for (const char* text : {"N. 5", "Nº 5", "Xyz 5", "5"})
        for (const char* zoznam : {static_cast<const char*>(nullptr), "3"})
            vsetky.push_back({text,
                              {u"Pos. P1,"_s, QString::fromUtf8(text)},
                              false,
                              zoznam,
                              {},
                              {},
                              false,
                              0,
                              u"nadpis „Pos. P1, "_s + QString::fromUtf8(text) + u"“: „"_s + QString::fromUtf8(text) +
                                  u"“ nie je počet, akosť ani iný údaj, ktorý nadpis číta — ručne"_s});
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : vsetky) {
        nc1profil::Volby vo;
        vo.s = 10, vo.poz = "P1", vo.pocet = 3;
        const std::string za = c.za_znackou;
        const bool kota = c.kota;
        const std::string zoznam = c.zoznam ? c.zoznam : "";
        vo.text = [za, kota, zoznam](const nc1profil::Text& t) {
            if (t.druh == nc1profil::Druh::znacka_dielu) return t.text + za;
            if (t.druh == nc1profil::Druh::pocet && !zoznam.empty()) return zoznam;
            if (kota && t.druh == nc1profil::Druh::pozdlz && t.i == 0 && t.text == "100") return std::string("1OO");
            return t.text;
        };
        harky.push_back(nc1profil::harok(nc1::parse_text(plech), vo));
        tekla::testy::Harok& h = harky.back();
        if (c.bez_nadpisu) prepis_nadpis(h, {});
        else if (!c.nadpis.isEmpty())
            prepis_nadpis(h, c.nadpis);
        if (!c.zoznam) bez_zoznamu(h);
        if (!c.v_pohlade.isEmpty()) h.znacka("1", c.v_pohlade.toUtf8().constData(), 20, 5);
        if (!c.peciatka.isEmpty())
            tekla::testy::text_listu(tekla::testy::blok_listu(h, u"Unknown-1-9000"_s), c.peciatka, 610, -320);
        if (c.dwg) tekla::testy::na_dwg(h);
        mena << QStringLiteral("pocty%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < vsetky.size(); ++i) {
        const Pripad& c = vsetky[i];
        SCOPED_TRACE(std::string(c.nazov) + (c.zoznam ? std::string(" beside the list's ") + c.zoznam : ""));
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (c.pocet == 0) {
            odmietnuty(v, c.chyba);
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        EXPECT_FALSE(v.varovania().contains(u"počet kusov výkres neuvádza"_s)) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_EQ(v.nc1.begin()->first, u"P1.nc1"_s);
        EXPECT_EQ(v.diel()->header.quantity, c.pocet);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(plech), 0.06), "") << spravy(v);
    }
}

// A heading asking for mirrored pieces beside its count, as Tekla templates
// write it ("Anz. 2 (1 + 1 opp. hand)", "Anz. 2, 1x gespiegelt", "Anz. 1 +
// 1 gespiegelt", "Anz. 2 (1 opp. hand)"), over a list stating 2: the part
// is both hands' 2 pieces, its mirrored twin made as every reader's twin (a
// plate's mirror is the plate turned over: one file of both counts; the
// beam's, with a hole in one flange off its middle, a file of its own). It
// was a manual row saying the sheet states no one count. A list of both
// hands' 3 beside "Anz. 2, 1x gespiegelt" reads the request beside the
// heading's count; a breakdown that does not give the heading's count, or a
// list of another count, is a manual row naming them, exit 1, no file.
TEST(SheetCounts, AHeadingsRequestForMirroredPiecesIsItsTwin) {
    const QString plech =
        tekla::testy::nc1_rucne("PL10*200", "B", 500, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                "AK\n  v 0 0 0\n  500 0 0\n  500 200 0\n  0 200 0\n  0 0 0\nBO\n  v 100 50 22\n");
    const QString nosnik = tekla::testy::nc1_rucne("IPE200", "I", 2000, 200, 100, 8.5, 5.6, 12, {0, 0, 0, 0},
                                                   "AK\n  v 0 0 0\n  2000 0 0\n  2000 200 0\n  0 200 0\n  0 0 0\n"
                                                   "AK\n  o 0 0 0\n  2000 0 0\n  2000 100 0\n  0 100 0\n  0 0 0\n"
                                                   "AK\n  u 0 0 0\n  2000 0 0\n  2000 100 0\n  0 100 0\n  0 0 0\n"
                                                   "BO\n  v 80 60 22\n  v 80 140 22\n  o 300 25 18\n");
    struct Pripad {
        const char* nazov;
        const QString* nc1;
        QStringList nadpis;
        const char* zoznam = "2";
        int nakreslenych = 0;  // the drawn part's count; 0: refused
        int zrkadlovych = 0;   // the twin's own file's count; 0: none (the drawn part's file holds both)
        QString chyba{};
    };
    const std::vector<Pripad> pripady = {
        {"opp. hand breakdown", &plech, {u"Pos. P1,"_s, u"Anz. 2 (1 + 1 opp. hand)"_s}, "2", 2},
        {"gespiegelt after a comma", &plech, {u"Pos. P1,"_s, u"Anz. 2, 1x gespiegelt"_s}, "2", 2},
        {"1 + 1 gespiegelt", &plech, {u"Pos. P1,"_s, u"Anz. 1 + 1 gespiegelt"_s}, "2", 2},
        {"opp. hand in brackets", &plech, {u"Pos. P1,"_s, u"Anz. 2 (1 opp. hand)"_s}, "2", 2},
        {"the beam, opp. hand breakdown", &nosnik, {u"Pos. P1,"_s, u"Anz. 2 (1 + 1 opp. hand)"_s}, "2", 1, 1},
        {"the beam, 1 + 1 gespiegelt", &nosnik, {u"Pos. P1,"_s, u"Anz. 1 + 1 gespiegelt"_s}, "2", 1, 1},
        {"the beam, gespiegelt beside the list's 3", &nosnik, {u"Pos. P1,"_s, u"Anz. 2, 1x gespiegelt"_s}, "3", 2, 1},
        {"a breakdown of another count",
         &plech,
         {u"Pos. P1,"_s, u"Anz. 2 (1 + 2 opp. hand)"_s},
         "2",
         0,
         0,
         u"nadpis „Anz. 2 (1 + 2 opp. hand)“: „Anz. 2“ nie je 1 + 2 zrkadlových kusov — ručne"_s},
        {"the list's 5",
         &plech,
         {u"Pos. P1,"_s, u"Anz. 1 + 1 gespiegelt"_s},
         "5",
         0,
         0,
         u"počet kusov: nadpis „Anz. 1 + 1 gespiegelt“, kusovník dielu „5“ — výkres neuvádza jeden počet, ručne"_s},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        nc1profil::Volby vo;
        vo.s = 10, vo.pocet = 2;
        vo.zhora = c.nc1 == &nosnik;  // the flange's hole seen from above
        const std::string zoznam = c.zoznam;
        vo.text = [zoznam](const nc1profil::Text& t) {
            if (t.druh == nc1profil::Druh::pocet) return zoznam;
            return t.text;
        };
        harky.push_back(nc1profil::harok(nc1::parse_text(*c.nc1), vo));
        prepis_nadpis(harky.back(), c.nadpis);
        mena << QStringLiteral("zrkadlo%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (c.nakreslenych == 0) {
            odmietnuty(v, c.chyba);
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        const nc1::Part zdroj = nc1::parse_text(*c.nc1);
        ASSERT_EQ(v.nc1.count(u"P1.nc1"_s), 1u) << spravy(v);
        const nc1::Part& p = v.nc1.at(u"P1.nc1"_s);
        EXPECT_EQ(p.header.quantity, c.nakreslenych) << spravy(v);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(p, zdroj, 0.06), "") << spravy(v);
        EXPECT_EQ(v.nc1.size(), c.zrkadlovych ? 2u : 1u) << spravy(v);
        if (!c.zrkadlovych) continue;
        ASSERT_EQ(v.nc1.count(u"P1-Z.nc1"_s), 1u) << spravy(v);
        const nc1::Part& z = v.nc1.at(u"P1-Z.nc1"_s);
        EXPECT_EQ(z.header.quantity, c.zrkadlovych);
        // The twin: the part's holes at x → L − x, the same face and y.
        std::vector<std::array<double, 3>> diery, ocakavane;
        for (const auto& d : z.holes) diery.push_back({d.x, d.y, d.diameter});
        for (const auto& d : p.holes) ocakavane.push_back({2000 - d.x, d.y, d.diameter});
        std::sort(diery.begin(), diery.end());
        std::sort(ocakavane.begin(), ocakavane.end());
        EXPECT_EQ(diery, ocakavane) << spravy(v);
    }
}

}  // namespace dxf2nc1_tekla_pocty_test
