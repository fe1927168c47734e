// The flame-cut driver over small drawings made with the DXF writer and over
// the sample files, with a part builder that records what it is given.

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/document.hpp"
#include "order/vypalky_dxf/popis.hpp"
#include "order/vypalky_dxf/popis_detail.hpp"
#include "order/vypalky_dxf/povodny.hpp"
#include "order/vypalky_dxf/spracuj.hpp"
#include "testsupport/fixtures.hpp"
#include "order/vypalky_dxf/tests/vypalky_pomoc.hpp"
#include "testsupport/qt_print.hpp"
#include "testsupport/timing.hpp"

namespace vypalky_spracuj_test {

using namespace order::vypalky_dxf;

using VzorkaVypalkov = vypalkytest::VzorkaVykresu;
using drawing::diery::Vysledok;

namespace {



using namespace Qt::StringLiterals;

// A part builder that keeps its inputs and names the part as the real one
// does: the caption's position, else the stem and the order suffix.
struct Zapis {
    // The calls as made; each outline copied, since the driver's own is gone
    // once it returns.
    std::vector<VstupDielu> volania;
    // A deque keeps its elements in place when it grows at the end. The recorded inputs point into
    // it, and a vector would move the outlines and leave the earlier pointers dangling.
    std::deque<Slucka> obrysy;
    std::vector<std::tuple<QString, int, QString>> povodne;  // path, n_vnutri, sibling asked for it
    // The same answer for each question. Left empty, it stands for no matching sibling.
    QString odpoved_povodny;
    // The services capture this, so the Zapis must live as long as they are used.
    SluzbyVypalku sluzby() {
        SluzbyVypalku s;
        s.diel = [this](const VstupDielu& v) {
            volania.push_back(v);
            // The input is stored first and its pointer then turned to the copy. The texts and
            // openings come along with the stored input.
            if (v.obrys) volania.back().obrys = &obrysy.emplace_back(*v.obrys);
            // The captions go through the real reader, so a text such as "Qty: 4" in a drawing
            // shows up as the count of the part. That makes the sharing out of texts visible in
            // the results.
            const PopisDielu p = _popis_dielu(v.texty);
            const QString stem = QFileInfo(v.path).completeBaseName();
            // The name falls back to the file's stem plus the suffix the driver chose, so "dva-1"
            // shows both. Length and height are the extents of the box, whose values run x min, y
            // min, x max, y max.
            Vysledok r(p.poz.value_or(stem + v.poradie), p.pocet.value_or(1), p.profil.value_or(QString()),
                       v.obrys->bbox[2] - v.obrys->bbox[0]);
            r.h = v.obrys->bbox[3] - v.obrys->bbox[1];
            r.zdroj = ZDROJ;
            return r;
        };
        // Records the question and gives the set answer. The outline and the memo are not looked
        // at.
        s.povodny = [this](const QString& path, const Slucka&, int n, PamatSurodencov*) {
            povodne.emplace_back(path, n, QString());
            return odpoved_povodny;
        };
        return s;
    }
};

// A negative weight leaves the attribute out altogether, which is not the same as a weight of 0.
// DXF counts lineweights in hundredths of a millimetre, so 35 is 0.35 mm.
void vypalky_spracuj_obdlznik(VzorkaVypalkov& v, double x0, double y0, double x1, double y1, const char* vrstva = "0",
              long long hrubka = -1) {
    dxf::entities::AttrList a = VzorkaVypalkov::vrstva(base::to_q(vrstva));
    if (hrubka >= 0) a.push_back({"lineweight", dxf::tags::Value(hrubka)});
    v.model().add_lwpolyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true, a);
}
void vypalky_spracuj_text(VzorkaVypalkov& v, const char* t, double x, double y, const char* vrstva = "0") {
    v.text_vo_vrstve(v.model(), base::to_q(t), x, y, base::to_q(vrstva));
}

// The results show the counts and messages, the recorded inputs which texts and openings the
// driver gave to which outline.
TEST(SpracujVypalok, PartsOutlinesAndTheirTexts) {
    // Refused: texts only.
    {
        VzorkaVypalkov v;
        vypalky_spracuj_text(v, "P1", 0, 0);
        Zapis z;
        // Without a loop there is no part: the result is empty and the builder is not even asked.
        EXPECT_TRUE(spracuj(u"/x/a.dxf"_s, &v.doc(), z.sluzby()).empty());
        EXPECT_TRUE(z.volania.empty());
    }
    // One outline: every text goes to it, wherever it stands.
    {
        VzorkaVypalkov v;
        vypalky_spracuj_obdlznik(v, 0, 0, 200, 100);
        v.kruh(v.model(), 50, 50, 10);
        vypalky_spracuj_text(v, "Qty: 4", 500, 500);
        Zapis z;
        const auto r = spracuj(u"/x/plech.dxf"_s, &v.doc(), z.sluzby());
        ASSERT_EQ(r.size(), 1u);
        ASSERT_EQ(z.volania.size(), 1u);
        // A single outline gets no suffix, so the part is named after the file alone.
        EXPECT_EQ(z.volania[0].poradie, QString());
        EXPECT_EQ(z.volania[0].texty.size(), 1u);
        EXPECT_EQ(z.volania[0].vnutri.size(), 1u);
        EXPECT_EQ(r[0].pozicia, u"plech"_s);
        EXPECT_EQ(r[0].pocet, 4);
        EXPECT_TRUE(r[0].kontrola.isEmpty() && r[0].varovania.isEmpty() && r[0].info.isEmpty());
        EXPECT_TRUE(z.povodne.empty());  // the part has an opening and no hole layer is empty
    }
    // Two outlines: -1 and -2; only one captioned with a profile → 2 / 1.
    // A text 3 mm from the second box and 5 mm from the first goes to the
    // second; one inside both boxes but neither outline goes to the first.
    {
        VzorkaVypalkov v;
        vypalky_spracuj_obdlznik(v, 0, 0, 100, 100);
        vypalky_spracuj_obdlznik(v, 108, 0, 218, 100);
        vypalky_spracuj_text(v, "Profil: PL10*100", 50, 50);
        vypalky_spracuj_text(v, "Qty: 3", 105, 50);  // 5 from the first box (x 100), 3 from the second (x 108)
        Zapis z;
        const auto r = spracuj(u"/x/dva.dxf"_s, &v.doc(), z.sluzby());
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(z.volania[0].poradie, u"-1"_s);
        EXPECT_EQ(z.volania[1].poradie, u"-2"_s);
        EXPECT_EQ(r[0].pozicia, u"dva-1"_s);
        EXPECT_EQ(r[1].pozicia, u"dva-2"_s);
        EXPECT_EQ(r[0].pocet, 1);
        EXPECT_EQ(r[1].pocet, 3);
        // The count lands on the second part, which has no profile, while the first falls back to
        // 1. The split by distance is done even though the check below then questions it.
        EXPECT_EQ(z.volania[0].texty.size(), 1u);
        ASSERT_EQ(z.volania[1].texty.size(), 1u);
        // "Qty: 3" is no caption of a part; the one with a profile is. Two outlines against one
        // caption cannot be paired, and the check goes on both parts, as either could be the wrong
        // one.
        const QString chyba = u"výpalok s 2 obrysmi, popis dielu len pri 1 — ktorý popis patrí ktorému obrysu, sa " u"nedá určiť jednoznačne, ručne"_s;
        for (const auto& x : r) EXPECT_EQ(x.kontrola, QStringList{chyba});
    }
    {
        VzorkaVypalkov v;
        vypalky_spracuj_obdlznik(v, 0, 0, 100, 100);
        vypalky_spracuj_obdlznik(v, 108, 0, 218, 100);
        // The text lies half a millimetre above the first outline and outside both, so nearness
        // alone gives it to the first.
        vypalky_spracuj_text(v, "Qty: 3", 50, 100.5);  // above the first, 8.5 mm from the second box
        vypalky_spracuj_text(v, "Profil: PL5", 50, 50);
        vypalky_spracuj_text(v, "Profil: PL6", 150, 50);
        Zapis z;
        const auto r = spracuj(u"/x/dva.dxf"_s, &v.doc(), z.sluzby());
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(z.volania[0].texty.size(), 2u);
        // The count was added to the drawing before the profile and comes first here too: the
        // texts keep their drawing order.
        EXPECT_EQ(z.volania[0].texty[0].riadok, u"Qty: 3"_s);
        EXPECT_TRUE(r[0].kontrola.isEmpty());  // both outlines captioned
    }
    {
        VzorkaVypalkov v;
        const auto a = VzorkaVypalkov::vrstva(u"0"_s);
        v.model().add_lwpolyline({{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 100}, {0, 100}}, true, a);
        // Two L shapes hooked into each other. Their boxes, 0 to 100 both ways and 30 to 135 by 30
        // to 130, overlap although the outlines do not touch, so a box alone cannot decide.
        v.model().add_lwpolyline({{135, 130}, {30, 130}, {30, 110}, {110, 110}, {110, 30}, {135, 30}}, true, a);
        vypalky_spracuj_text(v, "Qty: 3", 60, 60);  // inside both boxes, inside neither outline
        // This point is within the corner of the second outline and beyond the first box, which
        // ends at 100, so there is no doubt about it.
        vypalky_spracuj_text(v, "Qty: 4", 120, 120);
        Zapis z;
        const auto r = spracuj(u"/x/l.dxf"_s, &v.doc(), z.sluzby());
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0].pocet, 3);
        EXPECT_EQ(r[1].pocet, 4);
    }
}

// Each case draws several outlines and states how many parts remain. What separates the cases is
// small: the place of a hole, the direction of the plate or one extra vertex.
TEST(SpracujVypalok, IdenticalOutlinesMergedWhenTheirHolesMatch) {
    // A 300 × 100 plate starting at x0, with a hole given from the plate's own corner. Equal dx
    // and dy on two plates therefore mean true copies.
    auto s_dierou = [](VzorkaVypalkov& v, double x0, double dx, double dy, double r = 10) {
        vypalky_spracuj_obdlznik(v, x0, 0, x0 + 300, 100);
        v.kruh(v.model(), x0 + dx, dy, r);
    };
    struct Pripad {
        const char* meno;
        std::function<void(VzorkaVypalkov&)> stavba;
        size_t dielov;
    };
    const std::vector<Pripad> pripady = {
        {"three copies", [&](VzorkaVypalkov& v) { for (int k = 0; k < 3; ++k) s_dierou(v, 400.0 * k, 50, 30); }, 1},
        // Mirrored in x and turned by 180°: the same plate flipped.
        {"mirrored and turned",
         [&](VzorkaVypalkov& v) {
             s_dierou(v, 0, 50, 30);
             // 250 is 300 − 50, the mirror image in x. The third plate also has 70 = 100 − 30,
             // which is the half turn.
             s_dierou(v, 400, 250, 30);
             s_dierou(v, 800, 250, 70);
         },
         1},
        // Equal hole areas in another place: two different plates.
        {"holes elsewhere",
         [&](VzorkaVypalkov& v) {
             s_dierou(v, 0, 50, 30);
             // Same outline and same hole area, but the hole sits in the middle. Comparing areas
             // alone would merge two different plates and lose one of them.
             s_dierou(v, 400, 150, 50);
         },
         2},
        {"turned by 90°",
         [&](VzorkaVypalkov& v) {
             vypalky_spracuj_obdlznik(v, 0, 0, 300, 100);
             // The same plate upright, 100 × 300. A quarter turn is not matched, so it stays a
             // part of its own.
             vypalky_spracuj_obdlznik(v, 400, 0, 500, 300);
         },
         2},
        {"one segment more",
         [&](VzorkaVypalkov& v) {
             vypalky_spracuj_obdlznik(v, 0, 0, 300, 100);
             // The extra vertex at 550 lies on the straight lower edge. The shape is the same, but
             // five segments against four keep the outlines apart.
             v.model().add_lwpolyline({{400, 0}, {550, 0}, {700, 0}, {700, 100}, {400, 100}}, true,
                                      VzorkaVypalkov::vrstva(u"0"_s));
         },
         2},
    };
    for (const auto& p : pripady) {
        VzorkaVypalkov v;
        p.stavba(v);
        vypalky_spracuj_text(v, "Qty: 2", -50, -50);
        Zapis z;
        const auto r = spracuj(u"/x/hniezdo.dxf"_s, &v.doc(), z.sluzby());
        ASSERT_EQ(r.size(), p.dielov) << p.meno;
        if (p.dielov == 1) {
            // Both cases that merge draw three plates, which is the number the warning must state.
            const int kopie = 3;
            EXPECT_EQ(z.volania[0].poradie, QString()) << p.meno;
            EXPECT_EQ(z.volania[0].texty.size(), 1u) << p.meno;
            // The caption's 2 is kept as it stands and not multiplied by the three copies. The
            // warning leaves that question to the reader.
            EXPECT_EQ(r[0].pocet, 2) << p.meno;
            EXPECT_EQ(r[0].varovania,
                      QStringList{u"výpalok má "_s + QString::number(kopie) +
                                  u" rovnaké obrysy — NC1 je jeden diel tohto tvaru, počet kusov (2 ks z popisu) overiť"_s})
                << p.meno;
        }
    }
}

// Covers loops inside openings, loops on hole layers that nothing encloses, and hole layers that
// are empty. The last two blocks also pin how a sibling's answer is worded into the warning.
TEST(SpracujVypalok, IslandsHoleLayersAndMissingOutlines) {
    // Concentric circles 0.04 apart: a countersink; 0.05 apart: an island.
    for (const auto& [posun, text_k] :
         {std::pair{0.04, u"výpalok: sústredné kružnice Ø16 a Ø10 — zahĺbenie / osadenie? hĺbka ani uhol vo výpalku " u"nie sú, ručne"_s},
          std::pair{0.05, u"výpalok: vo výreze je ďalšia slučka (ostrov) — ručne"_s}}) {
        VzorkaVypalkov v;
        vypalky_spracuj_obdlznik(v, -100, -50, 100, 50);
        v.kruh(v.model(), 0, 0, 8);
        // The inner circle is shifted by 0.04 or 0.05 in x, and the limit for "concentric" lies
        // between the two. Radii 8 and 5 are the Ø16 and Ø10 of the message.
        v.kruh(v.model(), posun, 0, 5);
        // A second pair of the same kind, to show that equal findings are reported once.
        v.kruh(v.model(), 0, 30, 8);
        v.kruh(v.model(), posun, 30, 5);
        Zapis z;
        const auto r = spracuj(u"/x/a.dxf"_s, &v.doc(), z.sluzby());
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].kontrola, QStringList{text_k}) << posun;  // two islands, one text
        // The two outer circles are the openings. The inner ones lie a level deeper and are not
        // passed on as openings of the part.
        EXPECT_EQ(z.volania[0].vnutri.size(), 2u);
    }
    // A circle inside an oval slot is the slot's drilling point.
    {
        VzorkaVypalkov v;
        vypalky_spracuj_obdlznik(v, 0, 0, 200, 100);
        // The values of a vertex are x, y, two widths and the bulge. A bulge of 1 is a half
        // circle, so both ends are rounded with radius 10 and the slot reaches from x 30 to 90.
        v.model().add_lwpolyline({{40, 40, 0, 0, 0}, {80, 40, 0, 0, 1}, {80, 60, 0, 0, 0}, {40, 60, 0, 0, 1}}, true,
                                 VzorkaVypalkov::vrstva(u"0"_s));
        v.kruh(v.model(), 60, 50, 2);
        Zapis z;
        const auto r = spracuj(u"/x/a.dxf"_s, &v.doc(), z.sluzby());
        ASSERT_EQ(r.size(), 1u);
        EXPECT_TRUE(r[0].kontrola.isEmpty()) << r[0].kontrola.join(u" | "_s).toStdString();
    }
    // An outer loop on a hole layer: one record and nothing else.
    {
        VzorkaVypalkov v;
        vypalky_spracuj_obdlznik(v, 0, 0, 200, 100);
        vypalky_spracuj_obdlznik(v, 300, 0, 320, 20, "CUTOUT");
        // The long name is there for the cut: "0, CUTOUT, " takes 11 characters, which leaves 29
        // of this name within the 40.
        vypalky_spracuj_obdlznik(v, 400, 0, 420, 20, "HOLE_ABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789");
        // Would give a count of 0 if the captions were read. The record has 1, so they are not.
        vypalky_spracuj_text(v, "Qty: 0", 0, 0);
        Zapis z;
        const auto r = spracuj(u"/x/bez.dxf"_s, &v.doc(), z.sluzby());
        ASSERT_EQ(r.size(), 1u);
        // The rectangle on layer 0 would be a part by itself, yet the builder is not called: the
        // stray loops on hole layers make the whole file one record for manual work.
        EXPECT_TRUE(z.volania.empty());
        EXPECT_EQ(r[0].pozicia, u"bez"_s);
        EXPECT_EQ(r[0].pocet, 1);
        // No outline was accepted, so there is no length to state, and it stays 0 rather than
        // showing the size of one of the loops.
        EXPECT_EQ(r[0].dlzka, 0.0);
        EXPECT_EQ(r[0].zdroj, u"výpalok (CAM)"_s);
        // Layers sorted by code point and cut at 40 characters, inside a name.
        EXPECT_EQ(r[0].kontrola, QStringList{u"výpalok bez obrysu dielu — 3 slučiek v hladinách dier / výrezov (0, CUTOUT, " u"HOLE_ABCDEFGHIJKLMNOPQRSTUVWX) nič neobopína, ručne"_s});
        EXPECT_TRUE(r[0].varovania.isEmpty() && r[0].info.isEmpty());
    }
    // Empty hole layers, with and without a sibling's answer; a part without
    // openings asks the sibling check.
    {
        VzorkaVypalkov v;
        vypalky_spracuj_obdlznik(v, 0, 0, 200, 100);
        // Declares the two layers without drawing anything on them, which is what the warning is
        // about.
        v.vrstvy({u"CUTOUT"_s, u"HOLE_18-20"_s});
        Zapis z;
        z.odpoved_povodny = u"súbor …"_s;
        const auto r = spracuj(u"/x/a.dxf"_s, &v.doc(), z.sluzby());
        ASSERT_EQ(r.size(), 1u);
        // Asked once and with 0 openings. The answer is then joined to the warning about the empty
        // layers instead of making a second one.
        ASSERT_EQ(z.povodne.size(), 1u);
        EXPECT_EQ(std::get<1>(z.povodne[0]), 0);
        EXPECT_EQ(r[0].varovania,
                  QStringList{u"hladina CUTOUT, HOLE_18-20 je vo výpalku prázdna (CAD ju zakladá len s dierami / " u"výrezmi) — diery boli z výpalku asi vymazané (vŕtajú sa zvlášť); NC1 ich nemá, doplniť " u"podľa výkresu dielu; súbor …"_s});
    }
    {
        VzorkaVypalkov v;
        vypalky_spracuj_obdlznik(v, 0, 0, 200, 100);
        Zapis z;
        z.odpoved_povodny = u"súbor …"_s;
        const auto r = spracuj(u"/x/a.dxf"_s, &v.doc(), z.sluzby());
        // Without empty hole layers the same answer gets another lead-in, so the sentence must
        // read well after both.
        EXPECT_EQ(r[0].varovania, QStringList{u"výpalok nemá žiadne otvory, ale súbor …"_s});
    }
}

TEST(SpracujVypalok, MessagesOfTheWholeFile) {
    // The basic drawing has one opening, which keeps the question about siblings out of these
    // cases. The extra step runs last, so it can replace the millimetres set when the drawing is
    // made.
    auto vykres = [](double sirka, auto&& dalsie) {
        auto v = std::make_unique<VzorkaVypalkov>();
        vypalky_spracuj_obdlznik(*v, 0, 0, sirka, 100);
        v->kruh(v->model(), 20, 20, 5);
        dalsie(*v);
        return v;
    };
    const struct {
        const char* meno;
        // The width decides how a header in inches is taken: at 1200 the sizes speak for
        // millimetres and a warning is enough, at 200 the unit stays open and needs a manual
        // check.
        double sirka;
        std::function<void(VzorkaVypalkov&)> dalsie;
        QStringList kontrola, varovania, info;
    } pripady[] = {
        {"inches, sizes in mm",
         1200,
         [](VzorkaVypalkov& v) { v.doc().header().set("$INSUNITS", dxf::tags::Value(1LL)); },
         {},
         {u"Hlavička výkresu uvádza palce, rozmery zodpovedajú mm — použité mm."_s},
         {}},
        {"inches, small sizes",
         200,
         [](VzorkaVypalkov& v) { v.doc().header().set("$INSUNITS", dxf::tags::Value(1LL)); },
         {u"jednotky výkresu: palce ($INSUNITS = 1) — výpalok má byť kresba 1 : 1 v mm, rozmery NC1 by boli zlé; ručne"_s},
         {},
         {}},
        {"a unit without a name",
         200,
         [](VzorkaVypalkov& v) { v.doc().header().set("$INSUNITS", dxf::tags::Value(3LL)); },
         {u"jednotky výkresu: kód 3 ($INSUNITS = 3) — výpalok má byť kresba 1 : 1 v mm, rozmery NC1 by boli zlé; ručne"_s},
         {},
         {}},
        {"millimetres",
         200,
         [](VzorkaVypalkov& v) { v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL)); },
         {},
         {},
         {}},
        {"unitless",
         200,
         [](VzorkaVypalkov& v) { v.doc().header().set("$INSUNITS", dxf::tags::Value(0LL)); },
         {},
         {},
         {}},
        {"marking lines",
         200,
         [](VzorkaVypalkov& v) {
             v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
             // Twelve short lines within the plate, clear of its hole. Open as they are, they must
             // be counted as marking and not as chains that fail to close.
             for (int k = 0; k < 12; ++k) v.ciara(v.model(), 30, 10 + k, 60, 10 + k, u"SCRIBE"_s);
         },
         {},
         {},
         {u"značenie výpalku (12 čiar v hladinách značenia) NC1 nenesie"_s}},
        {"bend lines and open chains",
         200,
         [](VzorkaVypalkov& v) {
             v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
             // The layers are drawn up first and down second, while the message lists them sorted.
             // Neither line counts as an open chain, although both end on the outline.
             v.ciara(v.model(), 100, 0, 100, 100, u"BEND_UP"_s);
             v.ciara(v.model(), 120, 0, 120, 100, u"BEND_DOWN"_s);
             v.ciara(v.model(), 130, 10, 140, 10, u"0"_s);
             // Starts where the line before it ends, at (140, 10). The two are therefore one chain
             // of two segments, as the message says.
             v.ciara(v.model(), 140, 10, 140, 30, u"0"_s);
         },
         {u"výpalok ohýbaného plechu — 2 čiar ohybu (hladina BEND_DOWN, BEND_UP), uhol a polomer ohybu výpalok "
          u"neudáva, ručne"_s,
          u"výpalok: 1 neuzavretých čiar / reťazí (2 úsekov, hladina 0) — obrys sa nedá spoľahlivo uzavrieť, ručne"_s},
         {},
         {}},
    };
    for (const auto& p : pripady) {
        const auto v = vykres(p.sirka, p.dalsie);
        Zapis z;
        const auto r = spracuj(u"/x/a.dxf"_s, &v->doc(), z.sluzby());
        ASSERT_EQ(r.size(), 1u) << p.meno;
        // All three lists are compared whole, so a message that moves from one list to another
        // fails the case.
        EXPECT_EQ(r[0].kontrola, p.kontrola) << p.meno;
        EXPECT_EQ(r[0].varovania, p.varovania) << p.meno;
        EXPECT_EQ(r[0].info, p.info) << p.meno;
    }
}

// The same drawing is read under two file names, and the name alone makes the difference between a
// refusal and a part.
TEST(SpracujVypalok, SecondReadingWhenTheNameGivesAThickness) {
    auto vykres = [] {
        auto v = std::make_unique<VzorkaVypalkov>();
        // The outline has weight 35 and the circle 50. The differing weights are what the first
        // reading refuses.
        vypalky_spracuj_obdlznik(*v, 0, 0, 200, 100, "0", 35);
        v->model().add_circle({50, 50, 0}, 10,
                              {{"layer", dxf::tags::Value(u"0"_s)}, {"lineweight", dxf::tags::Value(50LL)}});
        return v;
    };
    Zapis z;
    // This stem gives no thickness, so there is no second reading and the refusal stands.
    EXPECT_TRUE(spracuj(u"/x/deska.dxf"_s, &vykres()->doc(), z.sluzby()).empty());
    const auto r = spracuj(u"/x/PL10-11-2ks.dxf"_s, &vykres()->doc(), z.sluzby());
    ASSERT_EQ(r.size(), 1u);
    // The name opened the second reading but is not taken apart by this builder: the whole stem
    // stays the position.
    EXPECT_EQ(r[0].pozicia, u"PL10-11-2ks"_s);
    // Refused again with weights allowed: still nothing.
    VzorkaVypalkov texty;
    vypalky_spracuj_text(texty, "P1", 0, 0);
    // A helpful name does not make a part out of a drawing without an outline.
    EXPECT_TRUE(spracuj(u"/x/PL10-11-2ks.dxf"_s, &texty.doc(), z.sluzby()).empty());
}

TEST(SpracujVypalok, SampleFiles) {
    const QString priecinok = testsupport::fixture(u"dxf2gcode-plasma/dxf"_s);
    // Skips instead of failing, so the tests also run where the samples are not installed.
    if (priecinok.isEmpty()) GTEST_SKIP() << "sample files not found";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Each file alone in a folder of its own: no order context, no siblings.
    auto sam = [&](const char* meno) {
        const QString d = tmp.filePath(base::to_q(meno) + u".d"_s);
        QDir().mkpath(d);
        const QString c = QDir(d).filePath(base::to_q(meno));
        QFile::copy(QDir(priecinok).filePath(base::to_q(meno)), c);
        return c;
    };
    for (const char* meno : {"DEMO.DXF", "Wiele.DXF", "Część1.DXF", "Drawing2.dxf", "Frontplatte_Texte_aufgebrochen.dxf"}) {
        Zapis z;
        // A null document makes the driver read the file from the path. These samples must yield
        // neither a record nor a call to the builder.
        EXPECT_TRUE(spracuj(sam(meno), nullptr, z.sluzby()).empty()) << meno;
        EXPECT_TRUE(z.volania.empty()) << meno;
    }
    {
        Zapis z;
        const auto r = spracuj(sam("Stir_1.dxf"), nullptr, z.sluzby());
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].pozicia, u"Stir_1"_s);
        ASSERT_EQ(z.volania.size(), 1u);
        // Eight inner chains and five circles, all on the first level.
        EXPECT_EQ(z.volania[0].vnutri.size(), 13u);
        // The size is taken from the copied outline; the driver's own is gone by now.
        EXPECT_NEAR(z.volania[0].obrys->bbox[2] - z.volania[0].obrys->bbox[0], 160.0, 1e-6);
        EXPECT_NEAR(z.volania[0].obrys->bbox[3] - z.volania[0].obrys->bbox[1], 119.2, 1e-6);
        EXPECT_TRUE(r[0].kontrola.isEmpty() && r[0].varovania.isEmpty() && r[0].info.isEmpty());
    }
    {
        Zapis z;
        const auto r = spracuj(sam("pumpenteile.dxf"), nullptr, z.sluzby());
        ASSERT_GT(r.size(), 1u);
        // The suffixes start at 1 and follow the order of the results without gaps. The number of
        // parts itself is left open.
        for (size_t k = 0; k < r.size(); ++k) EXPECT_EQ(r[k].pozicia, u"pumpenteile-"_s + QString::number(k + 1));
    }
    {
        Zapis z;
        // Pins no more than that the file is accepted and gives a part.
        EXPECT_GE(spracuj(sam("ATT00079.dxf"), nullptr, z.sluzby()).size(), 1u);
    }
}

}  // namespace

namespace {

TEST(SpracujVypalok, TwoHundredThousandZeroLengthLinesInLinearTime) {
    // A scan of every point against every point would take hours; four times
    // the lines cost at most six times the processor time, or the 200 000 at
    // most ten times their 0.5 s on a quiet machine (the points' hashed grid
    // outgrows the processor's caches at the larger size, and even a quiet
    // machine measures 5.7 to 6.2 times; the benchmark holds the speed).
    auto vykres = [](int ciar) {
        auto v = std::make_unique<VzorkaVypalkov>();
        vypalky_spracuj_obdlznik(*v, 0, 0, 2000, 1000);
        const auto a = drawing::testsupport::VzorkaVykresu::vrstva(u"0"_s);
        for (int k = 0; k < ciar; ++k) {
            // A grid of 1000 columns, 1.9 apart, and rows 4.9 apart. With 200 000 lines the last
            // point is at about 1899 × 976, inside the 2000 × 1000 outline, and no two points
            // coincide.
            const double x = 1.0 + (k % 1000) * 1.9, y = 1.0 + (k / 1000) * 4.9;
            v->model().add_line({x, y, 0}, {x, y, 0}, a);
        }
        return v;
    };
    // Both drawings are built before the measuring starts, so the time of making them is not
    // counted.
    const std::unique_ptr<VzorkaVypalkov> vykresy[] = {vykres(200000 / testsupport::kGrowthFactor), vykres(200000)};
    std::size_t bodov[2] = {0, 0};
    const testsupport::Growth g = testsupport::growth([&](int k) {
        // The measuring calls with 1 for the small drawing; any other factor means the large one.
        const int i = k == 1 ? 0 : 1;
        const std::optional<RozborVypalku> r = rozbor(vykresy[i]->doc());
        // Keeps the number of points found, so a run that is fast because it gave up early fails
        // the counts below. A refused drawing leaves 0.
        bodov[i] = r ? r->body.size() : 0;
    });
    EXPECT_EQ(bodov[0], 50000u);
    EXPECT_EQ(bodov[1], 200000u);
    EXPECT_TRUE(testsupport::grows_linearly(g, 0.5));
}

}  // namespace

}  // namespace vypalky_spracuj_test
