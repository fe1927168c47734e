// Assembly drawings that give one record for manual handling (a grid parts
// list, a detail sheet of view headings, a QUENSAR assembly sheet), and the
// Kiblo part table against the part read from the drawing.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "flat/plochy/kiblo.hpp"
#include "flat/plochy/kiblo_detail.hpp"
#include "flat/plochy/zostavy.hpp"
#include "flat/plochy/zostavy_detail.hpp"
#include "flat/plochy/susedia.hpp"
#include "testsupport/qt_print.hpp"

namespace plochy_zostavy_test {

using namespace flat;
using namespace flat::plochy;

using drawing::testsupport::VzorkaVykresu;

namespace {

using namespace Qt::StringLiterals;

// An empty optional means a cell without a value, which is not the same as 0; the tests below use
// both for the length.
RiadokTabulky riadok(const char* znacka, std::optional<int> pocet, const char* profil, std::optional<double> dlzka) {
    RiadokTabulky r;
    r.znacka = base::to_q(znacka);
    r.pocet = pocet;
    r.profil = base::to_q(profil);
    r.dlzka = dlzka;
    return r;
}

// Holds a sheet together with the answers that the replaced neighbour functions will give. A test
// fills the fields first and calls spusti last, because those functions read the fields at the
// moment they are called.
struct Zostava {
    VzorkaVykresu v;
    std::vector<RiadokTabulky> riadky;
    // The number of plate labels is all that is passed on: the returned list has this many empty
    // elements.
    int stitkov = 0;
    bool chyba_tabulky = false;
    // The file name matters, as the record's position comes from it: "A-102 - assembly frame.dxf"
    // gives A-102, the part before the dash.
    std::optional<std::vector<Vysledok>> spusti(const char* subor = "A-102 - assembly frame.dxf", Hlavicka hl = {}) {
        Susedia s;
        s.tabulka_dielov = [this](dxf::entities::Document&) {
            // Thrown from inside the replaced function, so the exception passes through the code
            // under test, which has to cope with it.
            if (chyba_tabulky) throw std::runtime_error("table");
            return riadky;
        };
        s.stitky_plechov = [this](const Texty&) { return std::vector<std::any>(size_t(stitkov)); };
        // Destroyed after the return value has been built, so the replacement covers the whole
        // call.
        ZmenaSusedov z(s);
        return _zostava_s_kusovnikom(base::to_q(subor), v.doc(), hl);
    }
    // All texts share one point, so these tests turn on what the texts say, not on where they
    // stand.
    void text(const char* t) { v.text_na(v.model(), base::to_q(t), 0, 0); }
};

// The record's message names the first six rows as count, section and length. Rows 2 to 4 are
// altered to show what is left out when a cell is empty.
TEST(ZostavaSKusovnikom, PartsListAndDetailSheet) {
    {
        Zostava z;
        for (int i = 0; i < 12; ++i)
            z.riadky.push_back(riadok(QStringLiteral("%1").arg(i % 10 + 1).toUtf8().constData(), 2, "HEB 180", 2000));
        // With neither section nor length, the mark takes the section's place, so mark 2 with
        // count 3 reads "3× 2".
        z.riadky[1].profil.clear();
        z.riadky[1].pocet = 3;
        z.riadky[1].dlzka = std::nullopt;
        // A fraction is kept in the message as 859.5, while a whole length is written 2000 without
        // decimals.
        z.riadky[2].dlzka = 859.5;
        // Nothing but the mark is left of this row: no count means no "×", and a length of 0 is
        // dropped like a missing one. The row reads "4".
        z.riadky[3].pocet = std::nullopt;
        z.riadky[3].profil.clear();
        z.riadky[3].dlzka = 0.0;
        const auto r = z.spusti();
        ASSERT_TRUE(r);
        ASSERT_EQ(r->size(), 1u);
        const Vysledok& v = r->front();
        EXPECT_EQ(v.pozicia, u"A-102"_s);
        // One piece is assumed when the header gives no count; the next block shows the header's
        // count taking over.
        EXPECT_EQ(v.pocet, 1);
        EXPECT_EQ(v.profil, base::to_q(""));
        EXPECT_EQ(v.dlzka, 0.0);
        EXPECT_EQ(v.zdroj, u"plochý výkres"_s);
        EXPECT_EQ(v.kontrola,
                  QStringList{u"výkres zostavy s kusovníkom (12 položiek: 2× HEB 180-2000, 3× 2, 2× HEB 180-859.5, 4, " u"2× HEB 180-2000, 2× HEB 180-2000 …) — zostava nie je diel, NC1 sa robí z výpalkov / " u"výkresov jednotlivých dielov; diel bez vlastného súboru vykroj z jeho pohľadu (✂ " u"Vykrojiť diely, riadok z kusovníka)"_s});
    }
    // Six rows: all listed, no ellipsis; the count of the description.
    {
        Zostava z;
        // The temporary byte array lives until the end of the whole expression, so the pointer is
        // valid while riadok copies the text.
        for (int i = 1; i <= 6; ++i) z.riadky.push_back(riadok(QString::number(i).toUtf8().constData(), 1, "L50x5", {}));
        Hlavicka hl;
        hl.pocet = 4;
        // With nothing before the dash there is no mark to cut out, and the name without its
        // extension is kept whole, leading space included.
        const auto r = z.spusti(" - rám.dxf", hl);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->front().pozicia, u" - rám"_s);
        EXPECT_EQ(r->front().pocet, 4);
        EXPECT_TRUE(r->front().kontrola.at(0).startsWith(
            u"výkres zostavy s kusovníkom (6 položiek: 1× L50x5, 1× L50x5, 1× L50x5, 1× L50x5, 1× L50x5, 1× L50x5) —"_s));
    }
    // Five rows of one mark are no parts list: the detail-sheet test decides.
    {
        Zostava z;
        // A parts list needs different marks, not just several rows, so these five do not make
        // one.
        for (int i = 0; i < 5; ++i) z.riadky.push_back(riadok("7", 1, "L50x5", {}));
        // Three headings but two parts: position 3 appears twice, in another case and at another
        // scale, and is counted once.
        z.text("POS 3 (1:10)");
        z.text("POS 5 (1:10)");
        z.text("pos 3 (1:5)");
        const auto r = z.spusti();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->front().kontrola,
                  QStringList{u"list detailov zostavy: pohľady 2 dielov (POS. 3, 5) na jednom liste a bez kusovníka — " u"profil a počet dielov je v kusovníku zostavy (list 1); každý diel vykroj z jeho " u"pohľadu (✂ Vykrojiť diely)"_s});
    }
    {
        Zostava z;
        // The message names eight positions and then an ellipsis, while the count before them
        // still says 9. The headings here also differ in form, with a full stop and with spaces in
        // the scale.
        for (int i = 1; i <= 9; ++i) z.text(QStringLiteral("POS.%1 (1 : 10)").arg(i).toUtf8().constData());
        const auto r = z.spusti();
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->front().kontrola.at(0).startsWith(
            u"list detailov zostavy: pohľady 9 dielov (POS. 1, 2, 3, 4, 5, 6, 7, 8 …) na jednom liste"_s));
    }
}

TEST(ZostavaSKusovnikom, DrawingsOfOtherKinds) {
    // The header has a default, so rows that do not need one can leave it out.
    struct Pripad {
        const char* popis;
        std::function<void(Zostava&)> priprav;
        Hlavicka hl{};
    };
    Hlavicka adv;
    // An empty header object is enough: its presence decides, not its contents.
    adv.advance = AdvanceHlavicka{};
    // These two rows are accepted as a parts list when nothing speaks against it, as the check
    // after the loop shows. In the cases built on them, the refusal therefore comes from what the
    // case adds.
    const auto kusovnik = [](Zostava& z) {
        z.riadky = {riadok("1", 1, "IPE 200", 1000), riadok("2", 1, "HEA 200", 1000)};
    };
    const std::vector<Pripad> pripady = {
        {"an Advance Steel header", kusovnik, adv},
        {"a Designation heading", [&](Zostava& z) { kusovnik(z), z.text("Designation"); }},
        {"two plate labels", [&](Zostava& z) { kusovnik(z), z.stitkov = 2; }},
        {"two labelled parts with known sections",
         [&](Zostava& z) {
             kusovnik(z);
             // Two positions and two section texts that match rows of the table make a sheet of
             // labelled parts. The length written after IPE 200 does not spoil the match.
             for (const char* t : {"Pos. 1", "Pos. 2", "IPE 200 L=1000", "HEA 200"}) z.text(t);
         }},
        {"the table cannot be read", [&](Zostava& z) { kusovnik(z), z.chyba_tabulky = true; }},
        // One part's sheet with a parts table beside it: its title's one
        // position is a row of the table naming its section.
        {"one part's title beside the table",
         [&](Zostava& z) {
             kusovnik(z);
             for (const char* t : {"Pos. 2", "HEA 200", "QTY: 1"}) z.text(t);
         }},
        {"no table, one view heading", [](Zostava& z) { z.text("POS 3 (1:10)"), z.text("POS 3 (1:5)"); }},
        {"nothing", [](Zostava&) {}},
    };
    for (const Pripad& p : pripady) {
        // A fresh object for each case, so texts and flags of one cannot leak into the next.
        Zostava z;
        p.priprav(z);
        EXPECT_FALSE(z.spusti("x.dxf", p.hl)) << p.popis;
    }
    // A text in which the word stands beside others does not count; one
    // section text is not enough for a labelled sheet.
    Zostava z;
    kusovnik(z);
    z.text("DESIGNATION / MATERIAL");
    // One section text fewer than in the refused case above, so the sheet still counts as an
    // assembly.
    for (const char* t : {"Pos. 1", "Pos. 2", "IPE 200"}) z.text(t);
    EXPECT_TRUE(z.spusti());
    // A title's position that is no row of the table, or a row that names
    // no section, is no sheet of one of its parts.
    for (const char* poz : {"Pos. 7", "Pos. 3"}) {
        Zostava a;
        kusovnik(a);
        // Row 3 is in the table in both passes, but just the second title points at it.
        a.riadky.push_back(riadok("3", 1, "", {}));
        a.text(poz);
        EXPECT_TRUE(a.spusti()) << poz;
    }
}

// ---------------------------------------------------------------------------

Texty quensar_texty(std::initializer_list<TextovyZaznam> ine) {
    // The PART heading anchors the item table: the marks in the tests stand below it at the same x
    // of 100. Without it the sheet gives no record.
    Texty t{{u"PART"_s, 100, 100, 0, 2.5}};
    t.insert(t.end(), ine);
    return t;
}

// An item is a mark with a section beside it. In the first sheet a21 has SHS70*4 and counts, while
// a22 has the bare number 12 and does not, so the message speaks of one item.
TEST(ZostavaQuensar, StampMarkCountAndItems) {
    VzorkaVykresu v;
    const Texty zaklad = quensar_texty({{u"MATERIAL LIST FOR 1 ASSEMBLY: A20"_s, 100, 150, 0, 2.5},
                                        {u"a21"_s, 100, 95, 0, 2.5},
                                        {u"SHS70*4"_s, 120, 95, 0, 2.5},
                                        {u"a22"_s, 100, 90, 0, 2.5},
                                        {u"12"_s, 120, 90, 0, 2.5}});
    // Must come before the attribute is set: the same document is used to the end of the test and
    // stays marked from then on.
    EXPECT_FALSE(_zostava_quensar(v.doc(), zaklad));  // not marked as a QUENSAR sheet
    // The attribute counts by being there; its value of 0 does not switch it off.
    v.doc().set_attr(drawing::diely::VLB_QUENSAR, 0);
    const auto r = _zostava_quensar(v.doc(), zaklad);
    ASSERT_TRUE(r);
    // The count and the mark are both read from the one stamp line, "FOR 1" and "A20".
    EXPECT_EQ(r->pozicia, u"A20"_s);
    EXPECT_EQ(r->pocet, 1);
    EXPECT_EQ(r->profil, base::to_q(""));
    EXPECT_EQ(r->zdroj, u"nerozpoznaný výkres"_s);
    EXPECT_EQ(r->kontrola, QStringList{u"výkres zostavy QUENSAR „A20“ s kusovníkom (1 položiek: a21) — zostava nie " u"je diel, NC1 sa robí z výkresov dielov (3. DWG) a z výpalkov jednotlivých " u"položiek"_s});
    // The mark and the count beside the stamp; no stamp, no heading, no mark.
    const auto vedla = _zostava_quensar(v.doc(), quensar_texty({{u"MATERIAL LIST FOR"_s, 100, 150, 0, 2.5},
                                                                 {u"A20"_s, 150, 151, 0, 2.5},
                                                                 {u"3"_s, 130, 149, 0, 2.5}}));
    ASSERT_TRUE(vedla);
    EXPECT_EQ(vedla->pozicia, u"A20"_s);
    EXPECT_EQ(vedla->pocet, 3);
    EXPECT_EQ(vedla->kontrola, QStringList{u"výkres zostavy QUENSAR „A20“ s kusovníkom (0 položiek) — zostava nie je " u"diel, NC1 sa robí z výkresov dielov (3. DWG) a z výpalkov jednotlivých " u"položiek"_s});
    // The mark stands 3 above the stamp's line, too far to belong to it, and without a mark there
    // is no record.
    EXPECT_FALSE(_zostava_quensar(v.doc(), quensar_texty({{u"MATERIAL LIST FOR"_s, 100, 150, 0, 2.5},
                                                           {u"A20"_s, 150, 153, 0, 2.5}})));
    EXPECT_FALSE(_zostava_quensar(v.doc(), {{u"MATERIAL LIST FOR 1 ASSEMBLY: A20"_s, 100, 150, 0, 2.5}}));
    // Ten items: eight named and the ellipsis.
    Texty desat = quensar_texty({{u"material list for 2 assembly: K14"_s, 100, 150, 0, 2.5}});
    // The rows go down in steps of 1.8, from 98.0 to 81.8. The total at 80 and the row at 78.2
    // below it keep about the same step, so it is the word TOTAL that ends the table and not a
    // gap.
    for (int i = 0; i < 10; ++i) {
        desat.push_back({QStringLiteral("b%1").arg(i + 1), 100, 98.0 - 1.8 * i, 0, 2.0});
        desat.push_back({u"IPE200"_s, 130, 98.0 - 1.8 * i, 0, 2.0});
    }
    // Rows after the total line are not read.
    desat.push_back({u"TOTAL:"_s, 100, 80, 0, 2.0});
    desat.push_back({u"b99"_s, 100, 78.2, 0, 2.0});
    desat.push_back({u"IPE200"_s, 130, 78.2, 0, 2.0});
    const auto d = _zostava_quensar(v.doc(), desat);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->pozicia, u"K14"_s);
    EXPECT_EQ(d->pocet, 2);
    EXPECT_TRUE(d->kontrola.at(0).contains(u"(10 položiek: b1, b2, b3, b4, b5, b6, b7, b8 …)"_s))
        << d->kontrola.at(0).toStdString();
}

// ---------------------------------------------------------------------------

TEST(TabulkaKiblo, SizesThicknessAndLength) {
    // Thickness goes to b and width to h. The section text stays BL4*800 whatever the sizes, so
    // the cases differ in their numeric fields alone.
    auto plech = [](double dl, double sir, double t) {
        Vysledok r(u"P1"_s, 1, u"BL4*800"_s, dl);
        r.kod = u"B"_s;
        r.h = sir;
        r.b = t;
        return r;
    };
    Hlavicka tab;
    tab.tabulka_kiblo = true;
    tab.plech_rozmery = std::pair{800.0, 1000.0};
    tab.plech_t = 4.0;
    struct Pripad {
        const char* popis;
        Vysledok r;
        Hlavicka hl;
        QStringList kontrola;
    };
    // Copied from the larger plate, so the thickness of 4 still applies and just the sizes change.
    Hlavicka maly = tab;
    maly.plech_rozmery = std::pair{60.0, 80.0};
    // A table row for a section: it gives a length and a section name but no plate sizes, so there
    // is nothing to hold a plate against.
    Hlavicka profil;
    profil.tabulka_kiblo = true;
    profil.nazov = u"L50x5 - 60"_s;
    profil.dlzka = 60.0;
    profil.profil = u"L50x5"_s;
    auto uholnik = [](double dl) {
        Vysledok r(u"P2"_s, 1, u"L50x5"_s, dl);
        r.kod = u"L"_s;
        return r;
    };
    // Pairs of cases sit on either side of each limit. For 800 × 1000 a size may be off by 4.9 but
    // not 5.1, and for 60 × 80 by 0.9 but not 1.1. A thickness may be off by 0.04 but not 0.06,
    // and a section's length by 0.9 but not 1.1. The order of the two plate sizes does not matter.
    const std::vector<Pripad> pripady = {
        {"sizes in swapped order", plech(1000, 800, 4), tab, {}},
        {"4.9 longer is within 5", plech(1004.9, 800, 4), tab, {}},
        {"5.1 longer is not", plech(1005.1, 800, 4), tab,
         {u"rozmery plechu 800 × 1000 z tabuľky dielu nesedia s kresbou 1005.1 × 800 — ručne"_s}},
        {"a small plate: 1 mm both ways", plech(80, 60.9, 4), maly, {}},
        {"a small plate 1.1 off", plech(81.1, 60, 4), maly,
         {u"rozmery plechu 60 × 80 z tabuľky dielu nesedia s kresbou 81.1 × 60 — ručne"_s}},
        {"thickness 4.06", plech(1000, 800, 4.06), tab,
         {u"hrúbka plechu 4 z tabuľky dielu nesedí s kresbou (4.06) — ručne"_s}},
        {"thickness 4.04", plech(1000, 800, 4.04), tab, {}},
        {"a plate against a section row", plech(60, 50, 5), profil, {}},
        {"a section 0.9 longer", uholnik(60.9), profil, {}},
        {"a section 1.1 longer", uholnik(61.1), profil,
         {u"dĺžka 60 z tabuľky dielu „L50x5 - 60“ nesedí s kresbou (61.1) — ručne"_s}},
        {"no Kiblo table", plech(1, 1, 1), Hlavicka{}, {}},
    };
    for (const Pripad& p : pripady) {
        const auto out = _over_tabulku_kiblo({p.r}, p.hl);
        ASSERT_EQ(out.size(), 1u);
        // An empty list means agreement or no comparison; a mismatch shows up as a message in the
        // record, which is still returned.
        EXPECT_EQ(out[0].kontrola, p.kontrola) << p.popis;
    }
    // An earlier error, or two records: nothing compared.
    Vysledok chyba = plech(1, 1, 1);
    // The sizes are far off the table, yet the message already there stays the only one.
    chyba.kontrola << u"x"_s;
    EXPECT_EQ(_over_tabulku_kiblo({chyba}, tab)[0].kontrola, QStringList{u"x"_s});
    // Either of these plates alone would fail against 800 × 1000; as a pair, neither gets a
    // message.
    const auto dva = _over_tabulku_kiblo({plech(1, 1, 1), plech(1, 1, 1)}, tab);
    EXPECT_TRUE(dva[0].kontrola.isEmpty() && dva[1].kontrola.isEmpty());
}

}  // namespace

}  // namespace plochy_zostavy_test
