// A file holding two single-part Tekla sheets, through the drawing
// converter's command: each sheet read alone, with its own heading, parts
// list, title block and views, so that each part comes back as its file
// with the grade and the count of its own sheet; a figure of one sheet
// that contradicts that sheet is named on its part; a file whose sheets
// cannot be told apart is refused saying so.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "app/tests/dxf2nc1_harky.hpp"
#include "app/tests/dxf2nc1_odmietnuty.hpp"
#include "dxf/geom/geometry.hpp"
#include "nc1/parser.hpp"
#include "order/tests/nc1_profil.hpp"
#include "order/tests/nc1_zhoda.hpp"
#include "tekla/tests/diel_harok_dwg.hpp"
#include "tekla/tests/diel_harok_list.hpp"
#include "tekla/tests/diel_harok_nc1.hpp"
#include "tekla/tests/diel_harok_spoj.hpp"
#include "dxf/tools/transform.hpp"

namespace dxf2nc1_tekla_harky_test {

namespace {

using namespace Qt::StringLiterals;

using dxf2nc1_harky::spravy;

// PL10*200 × 500 with two holes Ø22, and IPE 200 × 2000 with four web holes
// Ø18.
const QString& plech() {
    static const QString t = tekla::testy::nc1_rucne(
        "PL10*200", "B", 500, 200, 10, 10, 10, 0, {0, 0, 0, 0},
        "AK\n  v 0 0 0\n  500 0 0\n  500 200 0\n  0 200 0\n  0 0 0\nBO\n  v 100 100 22\n  v 400 100 22\n");
    return t;
}
const QString& nosnik() {
    static const QString t =
        tekla::testy::nc1_rucne("IPE200", "I", 2000, 200, 100, 8.5, 5.6, 12, {0, 0, 0, 0},
                                "AK\n  v 0 0 0\n  2000 0 0\n  2000 200 0\n  0 200 0\n  0 0 0\n"
                                "AK\n  o 0 0 0\n  2000 0 0\n  2000 100 0\n  0 100 0\n  0 0 0\n"
                                "AK\n  u 0 0 0\n  2000 0 0\n  2000 100 0\n  0 100 0\n  0 0 0\n"
                                "BO\n  v 100 60 18\n  v 100 140 18\n  v 1900 60 18\n  v 1900 140 18\n");
    return t;
}

// One sheet of the pair: its part, mark, count and grade.
struct Zadanie {
    const QString* nc1;
    const char* poz;
    int pocet;
    const char* akost;
};

// The heading's texts left out (its block stays, empty).
void bez_nadpisu(tekla::testy::Harok& h) {
    for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all()) {
        if (!b->name().startsWith(u"Unknown-"_s)) continue;
        const std::vector<dxf::entities::Entity*> t = b->query("TEXT");
        if (t.empty() || !t.front()->dxf().get_str("text").startsWith(u"Pos. "_s)) continue;
        for (dxf::entities::Entity* e : t) b->delete_entity(e);
    }
}

// `pocet_listu`: the list's count written so; `kota`: the figure across the
// views stating the first written as the second.
tekla::testy::Harok kresli(const Zadanie& h, bool nadpis, const char* pocet_listu = nullptr,
                           const std::pair<std::string, std::string>& kota = {}) {
    nc1profil::Volby vo;
    vo.s = 10, vo.poz = h.poz, vo.pocet = h.pocet, vo.akost = h.akost;
    const std::string p = pocet_listu ? pocet_listu : "";
    if (pocet_listu || !kota.first.empty())
        vo.text = [p, kota](const nc1profil::Text& t) {
            if (!p.empty() && t.druh == nc1profil::Druh::pocet) return p;
            if (!kota.first.empty() && t.druh == nc1profil::Druh::napriec && t.text == kota.first) return kota.second;
            return t.text;
        };
    tekla::testy::Harok out = nc1profil::harok(nc1::parse_text(*h.nc1), vo);
    if (!nadpis) bez_nadpisu(out);
    return out;
}

// The written file of a sheet: the part, its count and its grade.
void vratil_sa(const dxf2nc1_harky::Vysledok& v, const Zadanie& h) {
    const auto it = v.nc1.find(QString::fromLatin1(h.poz) + u".nc1"_s);
    ASSERT_NE(it, v.nc1.end()) << h.poz << "\n" << spravy(v);
    EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(it->second, nc1::parse_text(*h.nc1), 0.06), "") << h.poz;
    EXPECT_EQ(it->second.header.quantity, h.pocet) << h.poz;
    EXPECT_EQ(it->second.header.grade, QString::fromLatin1(h.akost)) << h.poz;
}

// The report's row of a position.
QString riadok(const dxf2nc1_harky::Vysledok& v, const char* poz, const char* stlpec) {
    for (const auto& r : v.riadky)
        if (const auto it = r.find(u"position"_s); it != r.end() && it->second == QString::fromLatin1(poz))
            if (const auto s = r.find(QString::fromLatin1(stlpec)); s != r.end()) return s->second;
    return {};
}

// The sheet's parts list and title block moved by (dx, dy).
void posun_tabulky(tekla::testy::Harok& h, double dx, double dy) {
    for (const QString& meno : {u"Unknown-1-9000"_s, u"workshop_part_list-1"_s})
        if (dxf::entities::BlockLayout* b = h.v.doc().blocks().get(meno))
            for (dxf::entities::Entity* e : b->query("*"))
                dxf::tools::transform(*e, dxf::geom::Matrix44::translate(dx, dy, 0));
}

}  // namespace

// A plate on one sheet and a beam on another, the second beside the first
// in the same file: under a drawing number of its own with its views
// numbered from 1 as the first's (the views of both merged, both parts were
// refused), or under the first's number with its views numbered on (the
// second sheet's list was read for no part: its part was written without a
// grade, or the first part took the second's grade); with grades that
// differ or agree, with and without headings (the second part was written
// 1 piece), directly or through the export to DWG. Each part comes back as
// its file with its own sheet's count and grade, exit 0.
TEST(SheetsOfOneFile, EachSheetsPartComesBackWithItsOwnListAndHeading) {
    struct Pripad {
        const char* nazov;
        Zadanie a, b;
        bool nadpisy;
        tekla::testy::Pripojenie p;
        bool dwg;
    };
    const Zadanie pl{&plech(), "P1", 4, "S355J2"};
    const Zadanie ipe{&nosnik(), "1001", 2, "S235JR"};
    const Zadanie ipe_s355{&nosnik(), "1001", 2, "S355J2"};
    const tekla::testy::Pripojenie druhy{2, 0, 3000}, dalej{1, 10, 3000};
    const std::vector<Pripad> pripady = {
        {"two drawings, grades differ", pl, ipe, true, druhy, false},
        {"two drawings, one grade", pl, ipe_s355, true, druhy, false},
        {"two drawings without headings", pl, ipe_s355, false, druhy, false},
        {"the beam first", ipe, pl, true, druhy, false},
        {"one drawing, views numbered on", pl, ipe, true, dalej, false},
        {"one drawing without headings", pl, ipe_s355, false, dalej, false},
        {"through DWG", pl, ipe, true, druhy, true},
        {"through DWG, one grade, without headings", ipe_s355, pl, false, druhy, true},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        harky.push_back(kresli(c.a, c.nadpisy));
        tekla::testy::Harok b = kresli(c.b, c.nadpisy);
        tekla::testy::pripoj(harky.back(), b, c.p);
        if (c.dwg) tekla::testy::na_dwg(harky.back());
        mena << QStringLiteral("dva_harky%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        EXPECT_EQ(v.nc1.size(), 2u) << spravy(v);
        vratil_sa(v, c.a);
        vratil_sa(v, c.b);
    }
}

// The same pair with the second sheet's list stating 3 pieces beside its
// heading's 2: the beam is a manual row naming both counts where they
// stand, the plate of the first sheet comes back as its file, exit 1; and
// with the first sheet's list so changed, the plate is named and the beam
// written.
TEST(SheetsOfOneFile, AListRowThatContradictsItsSheetIsNamedOnThatSheetsPart) {
    const Zadanie pl{&plech(), "P1", 4, "S355J2"};
    const Zadanie ipe{&nosnik(), "1001", 2, "S235JR"};
    for (const bool dwg : {false, true})
        for (const bool druhy : {true, false}) {
            SCOPED_TRACE(std::string(dwg ? "through DWG, " : "") + (druhy ? "the second sheet" : "the first sheet"));
            tekla::testy::Harok a = kresli(pl, true, druhy ? nullptr : "5");
            tekla::testy::Harok b = kresli(ipe, true, druhy ? "3" : nullptr);
            tekla::testy::pripoj(a, b, {2, 0, 3000});
            if (dwg) tekla::testy::na_dwg(a);
            const dxf2nc1_harky::Vysledok v = dxf2nc1_harky::preved(a, u"dvojca.dxf"_s);
            EXPECT_EQ(v.kod, 1) << spravy(v);
            const Zadanie& zly = druhy ? ipe : pl;
            const Zadanie& dobry = druhy ? pl : ipe;
            const QString chyba =
                druhy ? u"nadpis „Anz. 2“, kusovník dielu „3“"_s : u"nadpis „Anz. 4“, kusovník dielu „5“"_s;
            EXPECT_TRUE(riadok(v, zly.poz, "kontrola").contains(chyba)) << spravy(v);
            EXPECT_EQ(riadok(v, dobry.poz, "kontrola"), "") << spravy(v);
            EXPECT_EQ(v.nc1.count(QString::fromLatin1(zly.poz) + u".nc1"_s), 0u) << spravy(v);
            vratil_sa(v, dobry);
        }
}

// The scale of a title block given to its reference's attribute: the
// block keeps its other texts, the value stands on the reference of every
// block that writes "Výkres dielca" (in either form of the file).
void mierka_v_atribute(tekla::testy::Harok& h, const QString& mierka) {
    dxf::entities::Document& doc = h.v.doc();
    for (dxf::entities::Entity* e : doc.modelspace().query("INSERT")) {
        const dxf::entities::BlockLayout* b = doc.blocks().get(e->dxf().get_str("name"));
        if (!b) continue;
        for (const dxf::entities::Entity* t : b->query("TEXT"))
            if (t->dxf().get_str("text") == u"Výkres dielca"_s) {
                const dxf::tags::Vec3 p = t->as<dxf::entities::Text>()->insert();
                e->as<dxf::entities::Insert>()->add_attrib(u"MIERKA"_s, mierka, {p.x, p.y - 10, 0});
                break;
            }
    }
}

// Two sheets in one file under one drawing's names (views numbered on, or
// through the export to DWG, which names every sheet's objects alike),
// their title blocks writing the scale in each form title blocks write it,
// in the reference's attribute, on one sheet alone or on none: the file is
// split by whatever each sheet holds once (its title block, its parts list,
// its heading; the second sheet's list and heading were lost, the beam
// written without its grade), each part back as its file with its own
// sheet's count and grade, exit 0; with the second sheet's list stating 3
// pieces beside its heading's 2, the beam is named with both, the plate
// written.
TEST(SheetsOfOneFile, ASheetIsFoundWhateverItsTitleBlockWritesOfTheScale) {
    const Zadanie pl{&plech(), "P1", 4, "S355J2"};
    const Zadanie ipe{&nosnik(), "1001", 2, "S235JR"};
    struct Forma {
        const char* nazov;
        const char* prvy;     // the first sheet's scale text; "" the writer's "1:10"
        const char* druhy;    // the second's
        const char* atribut;  // the scale given to the title blocks' attributes instead, if any
    };
    const Forma formy[] = {
        {"1:10", "", "", nullptr},
        {"M 1:10", "M 1:10", "M 1:10", nullptr},
        {"MASSTAB 1:10", "MASSTAB 1:10", "MASSTAB 1:10", nullptr},
        {"Maßstab: 1:10", "Maßstab: 1:10", "Maßstab: 1:10", nullptr},
        {"Scale 1 : 10", "Scale 1 : 10", "Scale 1 : 10", nullptr},
        {"1:10 (A3)", "1:10 (A3)", "1:10 (A3)", nullptr},
        {"SCALE: 1/10", "SCALE: 1/10", "SCALE: 1/10", nullptr},
        {"M1:10", "M1:10", "M1:10", nullptr},
        {"the first sheet's alone", "", "Zákazka 2024-017", nullptr},
        {"no scale", "Zákazka 2024-017", "Zákazka 2024-017", nullptr},
        {"in the attribute", "Zákazka 2024-017", "Zákazka 2024-017", "1:10"},
    };
    struct Pripad {
        std::string nazov;
        bool dwg, poskodeny;
    };
    std::vector<Pripad> pripady;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Forma& f : formy)
        for (const bool dwg : {false, true})
            for (const bool poskodeny : {false, true}) {
                pripady.push_back({std::string(f.nazov) + (dwg ? ", through DWG" : ", views numbered on") +
                                       (poskodeny ? ", the beam's list 3" : ""),
                                   dwg, poskodeny});
                const auto sheet = [&](const Zadanie& z, const char* mierka, const char* pocet) {
                    nc1profil::Volby vo;
                    vo.s = 10, vo.poz = z.poz, vo.pocet = z.pocet, vo.akost = z.akost, vo.mierka = mierka;
                    if (pocet) {
                        const std::string p = pocet;
                        vo.text = [p](const nc1profil::Text& t) {
                            return t.druh == nc1profil::Druh::pocet ? p : t.text;
                        };
                    }
                    return nc1profil::harok(nc1::parse_text(*z.nc1), vo);
                };
                harky.push_back(sheet(pl, f.prvy, nullptr));
                tekla::testy::Harok b = sheet(ipe, f.druhy, poskodeny ? "3" : nullptr);
                tekla::testy::pripoj(
                    harky.back(), b,
                    dwg ? tekla::testy::Pripojenie{2, 0, 3000} : tekla::testy::Pripojenie{1, 10, 3000});
                if (dwg) tekla::testy::na_dwg(harky.back());
                if (f.atribut) mierka_v_atribute(harky.back(), QString::fromUtf8(f.atribut));
                mena << QStringLiteral("mierka%1.dxf").arg(mena.size() + 1);
            }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        vratil_sa(v, pl);
        EXPECT_EQ(riadok(v, pl.poz, "kontrola"), "") << spravy(v);
        if (!c.poskodeny) {
            EXPECT_EQ(v.kod, 0) << spravy(v);
            EXPECT_EQ(v.nc1.size(), 2u) << spravy(v);
            vratil_sa(v, ipe);
            continue;
        }
        EXPECT_EQ(v.kod, 1) << spravy(v);
        EXPECT_EQ(v.nc1.count(u"1001.nc1"_s), 0u) << spravy(v);
        EXPECT_TRUE(riadok(v, ipe.poz, "kontrola").contains(u"nadpis „Anz. 2“, kusovník dielu „3“"_s)) << spravy(v);
    }
}

// One sheet whose title block's name carries another drawing number than
// its parts ("Unknown-0-9000" beside "Part-1-…"): a drawing no part is drawn
// in is no sheet of its own, and the plate comes back as its file with the
// scale, count and grade of its one sheet.
TEST(SheetsOfOneFile, AnObjectOfADrawingNoPartIsDrawnInStaysOnItsSheet) {
    const Zadanie pl{&plech(), "P1", 4, "S355J2"};
    tekla::testy::Harok a = kresli(pl, true);
    a.v.doc().blocks().rename_block(u"Unknown-1-9000"_s, u"Unknown-0-9000"_s);
    for (dxf::entities::Entity* e : a.v.model().query("INSERT"))
        if (e->dxf().get_str("name") == u"Unknown-1-9000"_s)
            e->dxf().set("name", dxf::tags::Value(u"Unknown-0-9000"_s));
    const dxf2nc1_harky::Vysledok v = dxf2nc1_harky::preved(a, u"peciatka0.dxf"_s);
    EXPECT_EQ(v.kod, 0) << spravy(v);
    EXPECT_EQ(v.nc1.size(), 1u) << spravy(v);
    vratil_sa(v, pl);
}

// Two sheets drawn over each other in one file (the second not moved), or
// the second so near the first that its parts list stands about as near to
// both: the converter does not guess which list, heading or title block is
// whose; the file is refused saying why, no file written.
TEST(SheetsOfOneFile, AFileWhoseSheetsCannotBeToldApartIsRefusedSayingWhy) {
    const Zadanie pl{&plech(), "P1", 4, "S355J2"};
    const Zadanie ipe{&nosnik(), "1001", 2, "S235JR"};
    const struct {
        double dx;
        bool dwg;
    } pripady[] = {{0, false}, {0, true}, {40, false}};
    for (const auto& [dx, dwg] : pripady) {
        SCOPED_TRACE("dx " + std::to_string(dx) + (dwg ? ", through DWG" : ""));
        tekla::testy::Harok a = kresli(pl, true);
        tekla::testy::Harok b = kresli(ipe, true);
        tekla::testy::pripoj(a, b, {2, 0, dx});
        if (dwg) tekla::testy::na_dwg(a);
        const dxf2nc1_harky::Vysledok v = dxf2nc1_harky::preved(a, u"prekryte.dxf"_s);
        dxf2nc1_harky::odmietnuty(v, u"rozdelenie súboru na hárky sa určiť nedá, ručne"_s);
    }
}

// One sheet whose scale is stated twice: a template's title block (its
// scale an ATTRIB of the INSERT) drawn over the export's title block, which
// states it as a text. Stating the same scale (1:10, "M 1:10") the two are
// one title area and the part comes back as its file, exit 0, directly or
// through the export to DWG; it was refused as two sheets on one place.
// Stating another scale (1:5) they are still refused so, naming both.
TEST(SheetsOfOneFile, TwoTitleBlocksStatingOneScaleOverEachOtherAreOneSheet) {
    const Zadanie pl{&plech(), "P1", 4, "S355J2"};
    const struct {
        const char* mierka;
        bool zhoda;
    } pripady[] = {{"1:10", true}, {"M 1:10", true}, {"1:5", false}};
    for (const auto& p : pripady)
        for (const bool dwg : {false, true}) {
            SCOPED_TRACE(std::string(p.mierka) + (dwg ? ", through DWG" : ""));
            tekla::testy::Harok h = kresli(pl, true);
            dxf::entities::BaseLayout& b = h.v.blok(u"TITLE_A3"_s);
            tekla::testy::text_listu(b, u"SCALE"_s, 605, -292);
            h.v.ciara(b, 600, -298, 700, -298);
            dxf::entities::Insert* i = h.v.model().add_blockref(u"TITLE_A3"_s, {0, 0, 0});
            i->add_attrib(u"SCALE"_s, QString::fromLatin1(p.mierka), {625, -292, 0});
            if (dwg) tekla::testy::na_dwg(h);
            const dxf2nc1_harky::Vysledok v = dxf2nc1_harky::preved(h, u"mierka2.dxf"_s);
            if (p.zhoda) {
                EXPECT_EQ(v.kod, 0) << spravy(v);
                vratil_sa(v, pl);
            } else {
                dxf2nc1_harky::odmietnuty(v, u"dve popisové polia cez seba"_s);
            }
        }
}

// A single part's sheet whose title block states a grade after its caption
// ("MATERIAL: S355J2", "Werkstoff S355J2"): where it is the list's the part
// comes back as its file; another grade (S235JR against the list's S355J2)
// was written with the list's grade and no word, and is now refused naming
// both. A grade without its caption states nothing of the part. Where the
// list states no grade the title block's is the part's (it was found and
// the part refused as one without a grade).
TEST(TitleBlockFigures, AGradeTheTitleBlockStatesIsHeldAgainstTheList) {
    const Zadanie pl{&plech(), "P1", 4, "S355J2"};
    const Zadanie bez_akosti{&plech(), "P1", 4, ""};
    const struct {
        const char* text;
        bool zhoda;
        bool v_zozname = true;  // the list states the grade
    } pripady[] = {{"MATERIAL: S355J2", true},       {"Werkstoff S355J2", true}, {"S235JR", true},
                   {"MATERIAL: S235JR", false},      {"Güte: S235JR", false},    {"MATERIAL: S355J2", true, false},
                   {"Werkstoff S355J2", true, false}};
    for (const auto& p : pripady) {
        SCOPED_TRACE(std::string(p.text) + (p.v_zozname ? "" : ", the list without a grade"));
        tekla::testy::Harok h = kresli(p.v_zozname ? pl : bez_akosti, true);
        tekla::testy::text_listu(tekla::testy::blok_listu(h, u"Unknown-1-9000"_s), QString::fromUtf8(p.text), 610,
                                 -265);
        const dxf2nc1_harky::Vysledok v = dxf2nc1_harky::preved(h, u"akost.dxf"_s);
        if (p.zhoda) {
            EXPECT_EQ(v.kod, 0) << spravy(v);
            vratil_sa(v, pl);
        } else {
            dxf2nc1_harky::odmietnuty(v, u"akosť dielu: kusovník dielu „S355J2“, popisové pole „S235JR“"_s);
        }
    }
}

// A title block is told by what it holds, whatever its block is named: the
// sheet's title block moved into a template's block ("TITLE_A3",
// "Schriftfeld"), its figures as texts or as the reference's attributes,
// states the part's grade and count where the list states none (the grade
// was lost, the part written without one, and the count 1 with the warning
// that the sheet states none, exit 0). A second title block beside the
// export's (a template's, stating the same scale) keeps the sheet one
// sheet; where the two state the grade or the count otherwise, both are
// named, exit 1, no file.
TEST(TitleBlockFigures, ATitleBlockIsToldByWhatItHoldsNotByItsName) {
    const Zadanie pl{&plech(), "P1", 4, "S355J2"};
    const Zadanie bez_akosti{&plech(), "P1", 4, ""};
    struct Pripad {
        const char* nazov;
        const char* blok;       // the template's title block
        QStringList texty;      // what it holds beside its scale
        bool atributy = false;  // held as the reference's attributes
        bool druhy = false;     // beside the export's title block; else in its place
        QStringList exportu{};  // what the export's title block holds beside its scale
        bool zoznam = true;     // the sheet's list (without a grade)
        bool nadpis = true;     // the sheet's heading
        QString chyba{};        // what the record names; none: back as the file
        double dx = 0, dy = 0;  // the template's title block moved by
    };
    const std::vector<Pripad> pripady = {
        {"its grade in TITLE_A3", "TITLE_A3", {u"MATERIAL: S355J2"_s}},
        {"its grade in Schriftfeld", "Schriftfeld", {u"Werkstoff S355J2"_s}},
        {"its grade as an attribute", "TITLE_A3", {u"MATERIAL: S355J2"_s}, true},
        {"its grade and count, no list nor heading",
         "TITLE_A3",
         {u"MATERIAL: S355J2"_s, u"QTY: 4"_s},
         false,
         false,
         {},
         false,
         false},
        {"its count as an attribute, no list nor heading",
         "TITLE_A3",
         {u"MATERIAL: S355J2"_s, u"QTY: 4"_s},
         true,
         false,
         {},
         false,
         false},
        // Attributes whose tag is their caption ("TAG|value"): the value
        // read under it, as after a caption in the text.
        {"its grade and count by their tags, no list nor heading",
         "TITLE_A3",
         {u"MATERIAL|S355J2"_s, u"QUANTITY|4"_s},
         true,
         false,
         {},
         false,
         false},
        {"its grade and count by German tags, no list nor heading",
         "TITLE_A3",
         {u"WERKSTOFF|S355J2"_s, u"ANZAHL|4"_s},
         true,
         false,
         {},
         false,
         false},
        {"its count by its tag beside the export's stating another",
         "TITLE_A3",
         {u"MATERIAL|S355J2"_s, u"QTY|4"_s},
         true,
         true,
         {u"QTY: 5"_s},
         false,
         false,
         u"počet kusov: popisové pole „QTY: 5“, popisové pole „QTY: 4“"_s},
        {"beside the export's", "TITLE_A3", {u"MATERIAL: S355J2"_s}, false, true},
        {"beside the export's, which states the grade too",
         "TITLE_A3",
         {u"MATERIAL: S355J2"_s},
         false,
         true,
         {u"MATERIAL: S355J2"_s}},
        {"beside the export's stating another grade",
         "TITLE_A3",
         {u"MATERIAL: S355J2"_s},
         true,
         true,
         {u"MATERIAL: S235JR"_s},
         true,
         true,
         u"akosť dielu: popisové pole „S235JR“, popisové pole „S355J2“ — výkres neuvádza jednu akosť, ručne"_s},
        {"far from the export's", "TITLE_A3", {u"MATERIAL: S355J2"_s}, false, true, {}, true, true, {}, -400, 600},
        {"far from the export's stating another grade",
         "TITLE_A3",
         {u"MATERIAL: S355J2"_s},
         false,
         true,
         {u"MATERIAL: S235JR"_s},
         true,
         true,
         u"akosť dielu: popisové pole „S235JR“, popisové pole „S355J2“ — výkres neuvádza jednu akosť, ručne"_s,
         -400,
         600},
        {"beside the export's stating another count",
         "TITLE_A3",
         {u"MATERIAL: S355J2"_s, u"QTY: 4"_s},
         false,
         true,
         {u"QTY: 5"_s},
         false,
         false,
         u"počet kusov: popisové pole „QTY: 5“, popisové pole „QTY: 4“"_s},
    };
    for (const bool dwg : {false, true})
        for (const Pripad& p : pripady) {
            SCOPED_TRACE(std::string(p.nazov) + (dwg ? ", through DWG" : ""));
            tekla::testy::Harok h = kresli(bez_akosti, p.nadpis);
            dxf::entities::BlockLayout* export_ = h.v.doc().blocks().get(u"Unknown-1-9000"_s);
            ASSERT_NE(export_, nullptr);
            if (dxf::entities::BlockLayout* zoznam = h.v.doc().blocks().get(u"workshop_part_list-1"_s); !p.zoznam)
                for (dxf::entities::Entity* e : zoznam->query("TEXT")) zoznam->delete_entity(e);
            // In its place the export's title block holds nothing.
            const double y = p.druhy ? -340 : -292;
            if (!p.druhy)
                for (dxf::entities::Entity* e : export_->query("TEXT")) export_->delete_entity(e);
            double yy = -280;
            for (const QString& t : p.exportu) tekla::testy::text_listu(*export_, t, 650, yy -= 4);
            dxf::entities::BaseLayout& b = h.v.blok(base::to_q(p.blok));
            tekla::testy::text_listu(b, u"SCALE"_s, 605, y);
            h.v.ciara(b, 600, y - 6, 700, y - 6);
            dxf::entities::Insert* i = h.v.model().add_blockref(base::to_q(p.blok), {p.dx, p.dy, 0});
            i->add_attrib(u"SCALE"_s, u"1:10"_s, {625 + p.dx, y + p.dy, 0});
            double ya = y;
            for (const QString& t : p.texty) {
                ya -= 4;
                const qsizetype k = t.indexOf(u'|');
                if (p.atributy) i->add_attrib(k < 0 ? u"POLE"_s : t.left(k), t.mid(k + 1), {610 + p.dx, ya + p.dy, 0});
                else
                    tekla::testy::text_listu(b, t, 610, ya);
            }
            if (dwg) tekla::testy::na_dwg(h);
            const dxf2nc1_harky::Vysledok v = dxf2nc1_harky::preved(h, u"peciatka.dxf"_s);
            if (!p.chyba.isEmpty()) {
                dxf2nc1_harky::odmietnuty(v, p.chyba);
                continue;
            }
            EXPECT_EQ(v.kod, 0) << spravy(v);
            EXPECT_FALSE(v.varovania().contains(u"počet kusov výkres neuvádza"_s)) << spravy(v);
            vratil_sa(v, pl);
        }
}

// A template's title block ("TITLE_A3") beside the export's, or set far
// from it, both stating the sheet's scale: where they state one scale
// (1:10, "M 1:10", "SCALE: 1:10"; or both 1:20 against the views'
// dimensions at 1:10, which decide as where one block states it: a warning
// naming both scales) the part comes back as its file, exit 0. Where they
// state the scale otherwise (the template's 1:15 beside the export's 1:10)
// the plate was written at the export's scale with no word; now the part
// is a manual row naming both texts, exit 1, no file: though the views'
// dimensions agree with one of them, the sheet does not say which holds.
TEST(TitleBlockFigures, TwoTitleBlocksStatingTheScaleOtherwiseAreNamed) {
    const Zadanie pl{&plech(), "P1", 4, "S355J2"};
    const struct {
        const char* nazov;
        const char* exportu;    // the export's title block's scale
        const char* sablony;    // the template's
        bool text = false;      // the template's as a text; else its reference's attribute
        double dx = 0, dy = 0;  // the template's block moved by
        bool rozne = false;
    } pripady[] = {
        {"one scale", "1:10", "1:10"},
        {"one scale after its word", "1:10", "M 1:10", true},
        {"one scale after its caption", "1:10", "SCALE: 1:10", true},
        {"one scale far from the export's", "1:10", "1:10", false, -400, 600},
        {"one scale the dimensions do not take", "1:20", "1:20"},
        {"another scale", "1:10", "1:15", false, 0, 0, true},
        {"another scale after its word", "1:10", "M 1:5", true, 0, 0, true},
        {"another scale far from the export's", "1:10", "1:15", false, -400, 600, true},
        {"the dimensions' scale in the template's", "1:20", "1:10", false, 0, 0, true},
    };
    for (const bool dwg : {false, true})
        for (const auto& p : pripady) {
            SCOPED_TRACE(std::string(p.nazov) + (dwg ? ", through DWG" : ""));
            tekla::testy::Harok h = kresli(pl, true);
            dxf::entities::BlockLayout* export_ = h.v.doc().blocks().get(u"Unknown-1-9000"_s);
            ASSERT_NE(export_, nullptr);
            bool prepisany = false;
            for (dxf::entities::Entity* e : export_->query("TEXT"))
                if (e->dxf().get_str("text") == u"1:10"_s) {
                    e->dxf().set("text", dxf::tags::Value(QString::fromLatin1(p.exportu)));
                    prepisany = true;
                }
            ASSERT_TRUE(prepisany);
            dxf::entities::BaseLayout& b = h.v.blok(u"TITLE_A3"_s);
            tekla::testy::text_listu(b, u"Výkres"_s, 605, -340);
            h.v.ciara(b, 600, -346, 700, -346);
            dxf::entities::Insert* i = h.v.model().add_blockref(u"TITLE_A3"_s, {p.dx, p.dy, 0});
            if (p.text) tekla::testy::text_listu(b, QString::fromLatin1(p.sablony), 625, -344);
            else
                i->add_attrib(u"SCALE"_s, QString::fromLatin1(p.sablony), {625 + p.dx, -344 + p.dy, 0});
            if (dwg) tekla::testy::na_dwg(h);
            const dxf2nc1_harky::Vysledok v = dxf2nc1_harky::preved(h, u"mierky.dxf"_s);
            if (p.rozne) {
                dxf2nc1_harky::odmietnuty(v, u"mierka výkresu: popisové pole „"_s + QString::fromLatin1(p.exportu) +
                                                 u"“, popisové pole „"_s + QString::fromLatin1(p.sablony) +
                                                 u"“ — výkres neuvádza jednu mierku, ručne"_s);
                continue;
            }
            EXPECT_EQ(v.kod, 0) << spravy(v);
            vratil_sa(v, pl);
            EXPECT_EQ(v.varovania().contains(u"mierka výkresu 1:20 nesedí s mierkou pohľadov dielu podľa kót (1:10)"_s),
                      std::string(p.exportu) == "1:20")
                << spravy(v);
        }
}

}  // namespace dxf2nc1_tekla_harky_test

namespace dxf2nc1_tekla_harky_test {

// Two sheets without frames set closer together than each sheet's own
// title block and list stand from its views: beside each other 40 drawn
// units apart, or one below the other 120 or 40 apart; the second under a
// drawing number of its own, under the first's with its views numbered
// on, or the pair through DWG. Each sheet's views are its part's, under its
// own heading; its title block and list stand at its foot, nearer the
// other sheet's views than its own, so nearness alone left them undecided
// and the file was refused. Each sheet holds one title block and one list:
// each part comes back as its file with its own count and grade, exit 0,
// nothing named.
TEST(SheetsOfOneFile, SetsOfViewsCloserThanTheirOwnSpreadComeBackEachWithItsOwnListAndTitleBlock) {
    const Zadanie pl{&plech(), "P1", 4, "S355J2"};
    const Zadanie ipe{&nosnik(), "1001", 2, "S235JR"};
    struct Pripad {
        std::string nazov;
        std::vector<Zadanie> harky;
    };
    std::vector<Pripad> pripady;
    std::vector<tekla::testy::Harok> subory;
    QStringList mena;
    const struct {
        const char* nazov;
        bool vedla;
        double medzera;
    } rozlozenia[] = {{"beside, 40 apart", true, 40}, {"below, 120 apart", false, 120}, {"below, 40 apart", false, 40}};
    for (const auto& r : rozlozenia)
        for (const int forma : {0, 1, 2}) {
            std::vector<Zadanie> z = {ipe, pl};
            std::vector<tekla::testy::Harok> h;
            for (const Zadanie& x : z) {
                h.push_back(kresli(x, true));
                // The list and the title block at the foot of the views.
                posun_tabulky(h.back(), -450, 150);
            }
            // Each next sheet beside (below) all before it.
            for (std::size_t i = 1; i < h.size(); ++i) {
                tekla::testy::Pripojenie p{forma == 1 ? 1 : int(i) + 1, forma == 1 ? 10 * int(i) : 0, 0};
                if (r.vedla) {
                    p.dx = tekla::testy::vedla(h[0], h[i], r.medzera);
                } else {
                    const auto a = tekla::testy::rozsah_harku(h[0]), b = tekla::testy::rozsah_harku(h[i]);
                    p.dy = a[1] - b[3] - r.medzera;
                }
                tekla::testy::pripoj(h[0], h[i], p);
            }
            if (forma == 2) tekla::testy::na_dwg(h.front());
            subory.push_back(std::move(h.front()));
            const char* f[] = {", a drawing each", ", one drawing", ", through DWG"};
            pripady.push_back({std::string(r.nazov) + f[forma], z});
            mena << QStringLiteral("blizke%1.dxf").arg(mena.size() + 1);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(subory, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        EXPECT_EQ(v.nc1.size(), pripady[i].harky.size()) << spravy(v);
        for (const Zadanie& z : pripady[i].harky) {
            vratil_sa(v, z);
            EXPECT_EQ(riadok(v, z.poz, "kontrola"), "") << z.poz << "\n" << spravy(v);
        }
    }
}

// Sheets each in its frame, 2 drawn units apart: a closed polyline, four
// lines or the frame drawn in the title block's block; title blocks that
// state the scale or none; one drawing's objects with the views numbered
// on, or through DWG; two sheets and three. The file was one sheet where
// no title block stated a scale (the parts refused as one), and the
// sheets' objects stood nearer another sheet than the split allowed. Each
// part comes back as its file with its own sheet's count and grade, exit 0,
// nothing named.
TEST(SheetsOfOneFile, SheetsInTheirFramesComeBackEachWhateverTheirTitleBlocksState) {
    const Zadanie pl{&plech(), "P1", 4, "S355J2"};
    const Zadanie ipe{&nosnik(), "1001", 2, "S235JR"};
    const Zadanie pl2{&plech(), "P7", 3, "S235JR"};
    struct Pripad {
        std::string nazov;
        std::vector<Zadanie> harky;
    };
    std::vector<Pripad> pripady;
    std::vector<tekla::testy::Harok> subory;
    QStringList mena;
    for (const tekla::testy::Ram forma :
         {tekla::testy::Ram::lomena, tekla::testy::Ram::ciary, tekla::testy::Ram::v_peciatke})
        for (const bool mierka : {true, false})
            for (const bool dwg : {false, true}) {
                const bool tri = forma == tekla::testy::Ram::ciary && !mierka;
                std::vector<Zadanie> z = {pl, ipe};
                if (tri) z.push_back(pl2);
                std::vector<tekla::testy::Harok> h;
                for (const Zadanie& x : z) {
                    h.push_back(kresli(x, true));
                    if (!mierka) tekla::testy::bez_mierky(h.back());
                    tekla::testy::oramuj(h.back(), forma);
                }
                // The last sheet put beside the one before it, and so on.
                for (std::size_t i = h.size() - 1; i > 0; --i)
                    tekla::testy::pripoj(h[i - 1], h[i], {1, 10, tekla::testy::vedla(h[i - 1], h[i], 2)});
                if (dwg) tekla::testy::na_dwg(h.front());
                subory.push_back(std::move(h.front()));
                const char* f[] = {"a closed polyline", "four lines", "lines in the title block"};
                pripady.push_back({std::string(f[int(forma)]) + (mierka ? ", the scale stated" : ", no scale stated") +
                                       (dwg ? ", through DWG" : "") + (tri ? ", three sheets" : ""),
                                   z});
                mena << QStringLiteral("ramy%1.dxf").arg(mena.size() + 1);
            }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(subory, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        EXPECT_EQ(v.nc1.size(), pripady[i].harky.size()) << spravy(v);
        for (const Zadanie& z : pripady[i].harky) {
            vratil_sa(v, z);
            EXPECT_EQ(riadok(v, z.poz, "kontrola"), "") << z.poz << "\n" << spravy(v);
        }
    }
}

// Two sheets in their frames 2 drawn units apart, the first's list and
// title block left of its views: the second sheet's plate's figures across
// it stand left of it, its overall width nearer the first sheet's beam than
// its own plate. Each figure stays a figure of its own sheet's view, each
// part comes back exact with nothing named; that width 1 mm off is refused
// naming it, its record saying which sheet the view is on (through DWG the
// figure went to the beam's view, unread, and the plate was written with
// exit 0).
TEST(SheetsOfOneFile, SheetsSetCloseTogetherKeepTheirFiguresAndSayWhichSheetAViewIsOn) {
    const Zadanie ipe{&nosnik(), "1001", 2, "S235JR"};
    const Zadanie pl{&plech(), "P1", 4, "S355J2"};
    for (const bool dwg : {true, false})
        for (const bool zla : {false, true}) {
            SCOPED_TRACE(std::string(dwg ? "through DWG" : "direct") + (zla ? ", a figure 1 mm off" : ""));
            tekla::testy::Harok a = kresli(ipe, true);
            posun_tabulky(a, -1000, 250);
            tekla::testy::oramuj(a, tekla::testy::Ram::ciary, 2);
            tekla::testy::Harok b =
                kresli(pl, true, nullptr,
                       zla ? std::pair<std::string, std::string>{"200", "201"} : std::pair<std::string, std::string>{});
            tekla::testy::oramuj(b, tekla::testy::Ram::ciary, 2);
            tekla::testy::pripoj(a, b, {1, 10, tekla::testy::vedla(a, b, 2)});
            if (dwg) tekla::testy::na_dwg(a);
            const dxf2nc1_harky::Vysledok v = dxf2nc1_harky::preved(a, u"blizko.dxf"_s);
            vratil_sa(v, ipe);
            EXPECT_EQ(riadok(v, ipe.poz, "kontrola"), "") << spravy(v);
            if (!zla) {
                EXPECT_EQ(v.kod, 0) << spravy(v);
                vratil_sa(v, pl);
                EXPECT_EQ(riadok(v, pl.poz, "kontrola"), "") << spravy(v);
                continue;
            }
            EXPECT_EQ(v.kod, 1) << spravy(v);
            const QString k = riadok(v, pl.poz, "kontrola");
            EXPECT_TRUE(k.contains(u"201"_s)) << spravy(v);
            EXPECT_TRUE(k.contains(u"hárok 2 z 2 ("_s)) << spravy(v);
        }
}

}  // namespace dxf2nc1_tekla_harky_test
