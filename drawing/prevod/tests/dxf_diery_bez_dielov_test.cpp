// A drawing in which no reader found a part: the special readers, the
// explosion of a drawing held in blocks, and the six reasons.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/prevod/prevod_detail.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/entities.hpp"

namespace dxf_diery_bez_dielov_test {

using namespace drawing::diery;
using namespace drawing::prevod;

using drawing::testsupport::VzorkaVykresu;

namespace {

using namespace Qt::StringLiterals;

// Checks what bez_dielov returns for a drawing without parts, with readers replaced by lambdas and
// drawings built in memory. The tests follow its order: special readers first, then block
// explosion and the flat reader, and last a single manual record that carries the reason. The
// lambdas record their calls or the document's state at the time of the call, because the order
// cannot be seen in the result. This helper supplies a one-record list that a test can recognise
// by its position.
Zoznam jeden(const char* poz) { return {Vysledok(base::to_q(poz), 1, u"PL10"_s, 100)}; }

// The first reader with a non-empty result ends the search. Here vypalky returns nothing, the list
// reader returns T, and advance must not be called.
TEST(NoPartDiagnosis, SpecialReadersInTurn) {
    VzorkaVykresu v;
    v.vloz(v.model(), u"B"_s);
    v.ciara(v.blok(u"B"_s), 0, 0, 10, 0);
    QStringList volania;
    DiagnozaSluzby s;
    s.vypalky = [&](const QString&, dxf::entities::Document&) {
        volania << u"vypalky"_s;
        return Zoznam{};
    };
    s.tekla_zoznam = [&](const QString&, dxf::entities::Document&) {
        volania << u"zoznam"_s;
        return jeden("T");
    };
    s.advance = [&](const QString&, dxf::entities::Document&) {
        volania << u"advance"_s;
        return jeden("A");
    };
    const Zoznam out = bez_dielov(u"x.dxf"_s, v.doc(), s);
    EXPECT_EQ(volania, (QStringList{u"vypalky"_s, u"zoznam"_s}));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].pozicia, u"T"_s);
    EXPECT_EQ(v.model().query("INSERT").size(), 1u);  // not exploded
}

// The blocks are nested L1 > L2 > L3 > L4, so after three rounds L4 is the reference left in the
// model space. The line of L1 and the text of L3 have surfaced by then, while the line of L4 is
// still inside its block, hence one LINE and one TEXT.
TEST(NoPartDiagnosis, ExplodesThreeLevelsAndReadsAsFlat) {
    VzorkaVykresu v;
    v.vloz(v.model(), u"L1"_s);
    v.vloz(v.model(), u"CHYBA"_s);  // no such block: stays a reference
    v.vloz(v.blok(u"L1"_s), u"L2"_s);
    v.ciara(v.blok(u"L1"_s), 0, 0, 100, 0);
    v.vloz(v.blok(u"L2"_s), u"L3"_s);
    v.vloz(v.blok(u"L3"_s), u"L4"_s);
    v.text(v.blok(u"L3"_s), u"POS 1"_s);
    v.ciara(v.blok(u"L4"_s), 0, 0, 5, 5);
    // Stands for what an earlier read left on the document. It would describe the drawing before
    // the explosion, so it must be gone when je_plochy runs.
    v.doc().set_attr("_vlb_pamat", 7);
    bool pamat_prazdna = false;
    DiagnozaSluzby s;
    s.je_plochy = [&](const dxf::entities::Document& d) {
        // Taken inside the callback, since a check after the call could not tell when the memory
        // was dropped.
        pamat_prazdna = !d.has_attr("_vlb_pamat");
        return true;
    };
    s.plochy = [](const QString&) { return Zoznam{jeden("F")[0], jeden("G")[0]}; };
    const Zoznam out = bez_dielov(u"x.dxf"_s, v.doc(), s);
    ASSERT_EQ(out.size(), 2u);
    for (const Vysledok& r : out) EXPECT_EQ(r.info, QStringList{POZNAMKA_ROZLOZENA});
    EXPECT_TRUE(pamat_prazdna);
    EXPECT_TRUE(v.doc().has_attr(ZNACKA_ROZLOZENA));
    QStringList zostali;
    for (const dxf::entities::Entity* e : v.model().query("INSERT")) zostali << e->as<dxf::entities::Insert>()->name();
    zostali.sort();
    EXPECT_EQ(zostali, (QStringList{u"CHYBA"_s, u"L4"_s}));  // the fourth level stays a reference
    EXPECT_EQ(v.model().query("LINE").size(), 1u);
    EXPECT_EQ(v.model().query("TEXT").size(), 1u);

    // The flat reader's own memory is emptied in place, every owner's entries
    // with it, and stays on the document.
    struct Pamat : drawing::diely::PamatVykresu {
        // Starts above zero, so the 0 seen later proves that clear() ran.
        int zaznamy = 2;
        bool empty() const override { return zaznamy == 0; }
        void clear() override { zaznamy = 0; }
    };
    VzorkaVykresu u;
    u.vloz(u.model(), u"B"_s);
    auto pamat = std::make_shared<Pamat>();
    u.doc().set_attr(drawing::diely::VLB_PAMAT, std::shared_ptr<drawing::diely::PamatVykresu>(pamat));
    // A value the memory cannot hold; if je_plochy were never called, the test would fail instead
    // of passing on a default.
    int zaznamy_pri_teste = -1;
    DiagnozaSluzby t;
    t.je_plochy = [&](dxf::entities::Document& d) {
        zaznamy_pri_teste = static_cast<Pamat*>(drawing::diely::pamat_vykresu(d))->zaznamy;
        return false;
    };
    t.plochy = [](const QString&) { return Zoznam{}; };
    bez_dielov(u"x.dxf"_s, u.doc(), t);
    EXPECT_EQ(zaznamy_pri_teste, 0);
    // The same object must still be attached: emptying it is allowed, replacing it is not.
    EXPECT_EQ(drawing::diely::pamat_vykresu(u.doc()), pamat.get());

    // Recognised as flat but without records: an empty list, no diagnosis.
    VzorkaVykresu w;
    DiagnozaSluzby prazdny;
    prazdny.je_plochy = [](const dxf::entities::Document&) { return true; };
    prazdny.plochy = [](const QString&) { return Zoznam{}; };
    EXPECT_TRUE(bez_dielov(u"x.dxf"_s, w.doc(), prazdny).empty());
    // There was no block reference to explode, so the marker must not be set.
    EXPECT_FALSE(w.doc().has_attr(ZNACKA_ROZLOZENA));
}

TEST(NoPartDiagnosis, TheSixReasons) {
    // Stands in for the line weights: 25 counts as a thick edge in the cases below and 13 as thin.
    auto lw = [](const dxf::entities::Entity& e) { return e.dxf().get_str("layer") == u"HRUBA"_s ? 25 : 13; };
    // The texts are compared by their beginning only, so the advice after it can change freely.
    // Several cases would fit more than one reason, and these fix which one comes first.
    const struct {
        const char* nazov;
        std::function<void(VzorkaVykresu&)> kresli;
        bool bez_hrubok;
        const char* zaciatok;
    } cases[] = {
        {"advance steel, one outline",
         [](VzorkaVykresu& v) {
             // The layer names differ in case from those in the message, so they must be matched
             // without regard to case.
             v.ciara(v.model(), 0, 0, 1, 1, u"OuterContours"_s);
             v.text(v.model(), u"x"_s, u"weldingpreparation"_s);
         },
         false, "Advance Steel NC-DXF dielu so zvarovými úkosmi (hladina WeldingPreparation, 1 obrys v OuterContours"},
        {"advance steel, three outlines, no lines at all",
         [](VzorkaVykresu& v) {
             // Texts on the layer are counted as outlines too, and this reason wins although the
             // drawing has no line.
             for (int i = 0; i < 3; ++i) v.text(v.model(), u"x"_s, u"OUTERCONTOURS"_s);
             v.text(v.model(), u"x"_s, u"WeldingPreparation"_s);
         },
         false, "Advance Steel NC-DXF dielu so zvarovými úkosmi (hladina WeldingPreparation, 3 obrysy v OuterContours"},
        {"proxies in paper space only",
         [](VzorkaVykresu& v) {
             // The model space has no lines either, yet the proxy reason must come before the one
             // for a missing drawing.
             v.text(v.model(), u"POS 1"_s);
             v.papier().new_entity("ACAD_PROXY_ENTITY");
         },
         false, "výkres nesie kresbu len v proxy objektoch (ACAD_PROXY_ENTITY"},
        {"no lines", [](VzorkaVykresu& v) { v.text(v.model(), u"POS 1"_s); }, false,
         "vo výkrese nie je kresba dielu (žiadne čiary v modelspace) — ručne"},
        // Three lines in a paper layout, fewer than the model space takes a
        // layout's drawing from, with no curve or dimension that a part's
        // drawing has (a frame's corner): the layout named.
        {"a drawing in a paper layout too small to be copied",
         [](VzorkaVykresu& v) {
             v.ciara(v.papier(), 0, 0, 1, 0);
             v.ciara(v.papier(), 1, 0, 1, 1);
             v.ciara(v.papier(), 1, 1, 0, 1);
             v.text(v.model(), u"POS 1"_s);
         },
         false, "kresba je len v rozložení „Layout1“ (3 prvkov kresby bez kružnice, oblúka a kóty"},
        {"no texts", [](VzorkaVykresu& v) { v.ciara(v.model(), 0, 0, 1, 0); }, false,
         "výkres nemá popis dielu (pozícia, profil, počet kusov) — profil sa z kresby určiť nedá, ručne"},
        {"thin lines only",
         [](VzorkaVykresu& v) {
             v.ciara(v.model(), 0, 0, 1, 0);
             v.text(v.model(), u"POS 1"_s);
         },
         false, "čiary výkresu nemajú hrúbky (hrúbka podľa farby v CTB)"},
        {"a thick circle",
         [](VzorkaVykresu& v) {
             // The circle keeps the drawing from counting as empty, and its thick layer keeps the
             // reason about missing line weights away. What is left is the lack of thick lines.
             v.kruh(v.model(), 0, 0, 1, u"HRUBA"_s);
             v.text(v.model(), u"POS 1"_s);
         },
         false,
         "nerozpoznaný formát výkresu (hrubé hrany výkresu: žiadna hrubá čiara ani lomená čiara, 1 kružníc — plochý "
         "výkres sa rozpozná podľa aspoň dvoch hrubých čiar hrán (LINE, LWPOLYLINE);"},
        {"two thick lines",
         [](VzorkaVykresu& v) {
             v.ciara(v.model(), 0, 0, 1, 0, u"HRUBA"_s);
             v.ciara(v.model(), 0, 1, 1, 1, u"HRUBA"_s);
             v.text(v.model(), u"POS 1"_s);
         },
         false, "nerozpoznaný formát výkresu (nie je Tekla, HiCAD ani plochý výkres"},
        {"weightless drawing with dimensions",
         [](VzorkaVykresu& v) {
             // The line is as thin as in the thin-lines case, but bez_hrubok returns true, so that
             // reason is skipped and the general one remains. An MTEXT is enough as a description.
             v.ciara(v.model(), 0, 0, 1, 0);
             v.mtext(v.model(), u"POS 1"_s);
         },
         true, "nerozpoznaný formát výkresu"},
    };
    for (const auto& c : cases) {
        VzorkaVykresu v;
        c.kresli(v);
        DiagnozaSluzby s;
        s.je_plochy = [](const dxf::entities::Document&) { return false; };
        s.lw = lw;
        s.bez_hrubok = [&](const dxf::entities::Document&) { return c.bez_hrubok; };
        // No special reader is set, so the call also covers absent ones. The position comes from
        // the file name without folder and extension.
        const Zoznam out = bez_dielov(u"C:/vykresy/A-12.dxf"_s, v.doc(), s);
        ASSERT_EQ(out.size(), 1u) << c.nazov;
        const Vysledok& r = out[0];
        EXPECT_EQ(r.pozicia, u"A-12"_s);
        EXPECT_EQ(r.pocet, 1);
        EXPECT_EQ(r.profil, QString());
        EXPECT_EQ(r.dlzka, 0.0);
        EXPECT_EQ(r.zdroj, u"nerozpoznaný výkres"_s);
        ASSERT_EQ(r.kontrola.size(), 1) << c.nazov;
        EXPECT_TRUE(r.kontrola[0].startsWith(base::to_q(c.zaciatok))) << c.nazov << ": " << r.kontrola[0].toStdString();
    }
    VzorkaVykresu v;
    v.model().new_entity("ACAD_PROXY_ENTITY");
    v.papier().new_entity("ACAD_PROXY_ENTITY");
    v.blok(u"B"_s).new_entity("ACAD_PROXY_ENTITY");  // inside a block: not counted
    // One from the model space and one from the layout.
    EXPECT_EQ(_proxy_objekty(v.doc()), 2);
}

}  // namespace

}  // namespace dxf_diery_bez_dielov_test
