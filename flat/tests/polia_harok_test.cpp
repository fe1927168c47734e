// Labelled sheets read field by field, end to end: a balloon sheet drawn
// with the DXF library and saved, divided into its fields (an end view in
// line with another part's long view moves to that part), each field cut out
// of a fresh read and read as a drawing of its own, with positions, twins
// and the message of a label without a view; the shared document and its
// memo stay as they were.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>
#include <map>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diely/diely_detail.hpp"
#include "drawing/poistka.hpp"
#include "drawing/rezy/pila.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/document.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/tests/harok_listu.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/polia/polia.hpp"
#include "flat/polia/polia_detail.hpp"
#include "flat/plochy/susedia.hpp"
#include "base/errors.hpp"
#include "testsupport/qt_print.hpp"
#include "testsupport/timing.hpp"

namespace polia_harok_test {

using namespace flat;
using namespace flat::plochy;
using namespace flat::kresba;
using namespace flat::polia;
using namespace harok_listu;

namespace {

using namespace Qt::StringLiterals;

QString polia_harok_docasny(const QString& meno) {
    static QTemporaryDir dir;
    return dir.filePath(meno);
}

}  // namespace

TEST(PoliaListu, BalloonSheet) {
    drawing::testsupport::VzorkaVykresu v;
    auto& m = v.model();
    // 005: a long view and its end view beside it; the end view's corner lies
    // under balloon 007, which has no view of its own.
    balon(v, u"005"_s, 0, 30);
    v.text_na(m, u"HEA100 .....2x"_s, 6, 30);
    obdlznik(v, {0, -100, 1000, 0});
    obdlznik(v, {1050, -100, 1150, 0});
    v.kota(m, {500, -130, 0}, {0, -100, 0}, {1000, -100, 0});
    balon(v, u"007"_s, 1040, 30);
    v.text_na(m, u"Blech 10 .....1x"_s, 1046, 30);
    // 006: one long view, drawn as it is and mirrored.
    balon(v, u"006"_s, 0, -300);
    v.text_na(m, u"HEA100 .....1x wie gezeichnet / 1x spiegelbildlich"_s, 6, -300);
    obdlznik(v, {0, -500, 1000, -400});
    v.kota(m, {500, -530, 0}, {0, -500, 0}, {1000, -500, 0});
    const QString cesta = polia_harok_docasny(u"D12_1.dxf"_s);
    v.uloz(cesta);

    const drawing::diely::Dokument doc = drawing::diely::nacitaj(cesta);
    const size_t entit = doc->modelspace().size();
    const OdpovedPoli odp = polia_listu(cesta, *doc, {});
    ASSERT_TRUE(std::holds_alternative<PoliaListu>(odp));
    const PoliaListu& p = std::get<PoliaListu>(odp);
    EXPECT_TRUE(pamat(*doc).empty());
    ASSERT_EQ(p.kotvy.size(), 3u);
    EXPECT_EQ(p.kotvy[0]->poz, u"005"_s);
    EXPECT_EQ(p.kotvy[1]->poz, u"007"_s);
    EXPECT_EQ(p.kotvy[2]->poz, u"006"_s);
    EXPECT_EQ(p.cislo, u"D12"_s);
    EXPECT_EQ(p.stem, u"D12_1"_s);
    auto pole = [&](int i) {
        const auto it = p.pole.find(p.kotvy[size_t(i)].get());
        return it == p.pole.end() ? std::vector<Rozsah>{} : it->second;
    };
    EXPECT_EQ(pole(0), (std::vector<Rozsah>{{0, -100, 1000, 0}, {1050, -100, 1150, 0}}));
    EXPECT_TRUE(pole(1).empty());
    EXPECT_EQ(pole(2), (std::vector<Rozsah>{{0, -500, 1000, -400}}));

    const long long pred = doc->modelspace().size();
    const auto rs = _list_dielov(cesta, *doc);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->size(), 3u);
    const auto& r5 = (*rs)[0];
    const auto& r7 = (*rs)[1];
    const auto& r6 = (*rs)[2];
    EXPECT_EQ(r5.pozicia, u"D12-005"_s);
    EXPECT_EQ(r5.pocet, 2);
    EXPECT_EQ(r5.dlzka, 1000.0);
    EXPECT_TRUE(r5.zrkadlo.empty());
    EXPECT_TRUE(r5.info.contains(
        u"list D12_1: diel 005 — jeho pole listu (krúžok s popisom vľavo hore, 2 pohľadov) čítané ako samostatný výkres"_s));
    EXPECT_EQ(r7.pozicia, u"D12-007"_s);
    EXPECT_EQ(r7.pocet, 1);
    EXPECT_EQ(r7.zdroj, u"plochý výkres"_s);
    EXPECT_EQ(r7.kontrola, QStringList{u"krúžok 007 s popisom „Blech 10 .....1x“ nemá pod sebou pohľad dielu — ručne"_s});
    EXPECT_EQ(r6.pozicia, u"D12-006"_s);
    EXPECT_EQ(r6.dlzka, 1000.0);
    EXPECT_EQ(r6.zrkadlo.pozicia, u"D12-006-Z"_s);
    EXPECT_EQ(r6.zrkadlo.pocet, std::optional<int>(1));
    EXPECT_EQ(r6.zrkadlo.dovod, u"popis „spiegelbildlich“ bez vlastného krúžku (pozícia s príponou -Z)"_s);
    // The field as it was read: part 005's own entities only (its balloon,
    // description, eight edges and dimension), for the record and its twin.
    auto typy = [](const dxf::entities::Document& d) {
        std::map<std::string, int> t;
        for (const dxf::entities::Entity* e : const_cast<dxf::entities::Document&>(d).modelspace())
            ++t[std::string(e->dxftype())];
        return t;
    };
    const auto k5 = kresba_pola(cesta, u"D12-005"_s);
    ASSERT_TRUE(k5);
    EXPECT_EQ(typy(*k5), (std::map<std::string, int>{{"DIMENSION", 1}, {"INSERT", 1}, {"LINE", 8}, {"TEXT", 1}}));
    const auto k6 = kresba_pola(cesta, u"D12-006-Z"_s);
    ASSERT_TRUE(k6);
    EXPECT_EQ(typy(*k6), (std::map<std::string, int>{{"DIMENSION", 1}, {"INSERT", 1}, {"LINE", 4}, {"TEXT", 1}}));
    EXPECT_FALSE(kresba_pola(cesta, u"D12-007"_s));
    EXPECT_EQ(size_t(pred), entit);
    EXPECT_EQ(doc->modelspace().size(), entit);
    EXPECT_TRUE(pamat(*doc).empty());
}

TEST(PoliaListu, WholeSheetMadeAlsoMirrored) {
    drawing::testsupport::VzorkaVykresu v;
    auto& m = v.model();
    balon(v, u"005"_s, 0, 30);
    v.text_na(m, u"HEA100 .....3x"_s, 6, 30);
    obdlznik(v, {0, -100, 1000, 0});
    v.kota(m, {500, -130, 0}, {0, -100, 0}, {1000, -100, 0});
    balon(v, u"006"_s, 0, -300);
    v.text_na(m, u"HEA100 .....1x"_s, 6, -300);
    obdlznik(v, {0, -500, 800, -400});
    v.kota(m, {400, -530, 0}, {0, -500, 0}, {800, -500, 0});
    // The sheet's note: two as drawn, one mirrored (the mirrored assembly's
    // drawing number just above it).
    v.text_na(m, u"2x wie gezeichnet"_s, 2000, -600);
    v.text_na(m, u"ZB123456"_s, 2000, -630);
    v.text_na(m, u"1x spiegelbildlich"_s, 2000, -640);
    const QString cesta = polia_harok_docasny(u"D13.dxf"_s);
    v.uloz(cesta);
    const drawing::diely::Dokument doc = drawing::diely::nacitaj(cesta);
    const auto rs = _list_dielov(cesta, *doc);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->size(), 2u);
    const auto& r5 = (*rs)[0];
    EXPECT_EQ(r5.pozicia, u"D13-005"_s);
    EXPECT_EQ(r5.pocet, 6);
    EXPECT_TRUE(r5.info.contains(u"zostava listu 2× ako nakreslená — počet 3 × 2"_s));
    EXPECT_EQ(r5.zrkadlo.pozicia, u"ZB123456-005"_s);
    EXPECT_EQ(r5.zrkadlo.pocet, std::optional<int>(3));
    EXPECT_EQ(r5.zrkadlo.dovod, u"zostava listu aj zrkadlovo („spiegelbildlich“, zostava ZB123456)"_s);
    EXPECT_EQ((*rs)[1].pocet, 2);
    EXPECT_EQ((*rs)[1].zrkadlo.pocet, std::optional<int>(1));
    EXPECT_TRUE(pamat(*doc).empty());
}

TEST(PoliaListu, DividingALargeSheetIsFast) {
    // 40 balloon parts in a grid, each view a box filled with short edges:
    // about 50 000 entities. Four times the parts cost at most six times the
    // processor time (the benchmark holds the speed).
    auto harok = [](int dielov, const QString& meno) {
        drawing::testsupport::VzorkaVykresu v;
        auto& m = v.model();
        int n = 0;
        for (int i = 0; i < dielov; ++i) {
            const double x = (i % 8) * 1500.0, y = -(i / 8) * 800.0;
            const QString z = QString("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
            balon(v, z, x, y + 30);
            v.text_na(m, u"HEA100 .....1x"_s, x + 6, y + 30);
            obdlznik(v, {x, y - 300, x + 1200, y});
            n += 7;
            for (int j = 0; n < (i + 1) * 1252; ++j, ++n) {
                const double cx = x + 5 + (j % 119) * 10.0, cy = y - 5 - (j / 119) * 2.5;
                v.ciara_perom(m, cx, cy, cx + 4, cy - 1, HRANA);
            }
        }
        const QString cesta = polia_harok_docasny(meno);
        v.uloz(cesta);
        return cesta;
    };
    const QString cesty[] = {harok(40 / testsupport::kGrowthFactor, u"maly.dxf"_s),
                             harok(40, u"velky.dxf"_s)};
    const drawing::diely::Dokument doky[] = {drawing::diely::nacitaj(cesty[0]),
                                                 drawing::diely::nacitaj(cesty[1])};
    EXPECT_GE(doky[1]->modelspace().size(), 50000u);
    std::optional<OdpovedPoli> odpovede[2];
    const testsupport::Growth g = testsupport::growth([&](int k) {
        const int i = k == 1 ? 0 : 1;
        odpovede[i] = polia_listu(cesty[i], *doky[i], {});
    });
    // About 0.7 s for the larger on a quiet machine.
    EXPECT_TRUE(testsupport::grows_linearly(g, 0.7));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(std::holds_alternative<PoliaListu>(*odpovede[i]));
        const PoliaListu& p = std::get<PoliaListu>(*odpovede[i]);
        EXPECT_EQ(p.kotvy.size(), i == 0 ? 10u : 40u);
        for (const Kotva& k : p.kotvy) EXPECT_EQ(p.pole.at(k.get()).size(), 1u) << k->poz.toStdString();
    }
}

TEST(PoliaListu, ComplexityRefusalMidPassLeavesTheMemoEmpty) {
    drawing::testsupport::VzorkaVykresu v;
    auto& m = v.model();
    balon(v, u"005"_s, 0, 30);
    v.text_na(m, u"HEA100 .....3x"_s, 6, 30);
    obdlznik(v, {0, -100, 1000, 0});
    balon(v, u"006"_s, 0, -300);
    v.text_na(m, u"HEA100 .....1x"_s, 6, -300);
    obdlznik(v, {0, -500, 800, -400});
    const QString cesta = polia_harok_docasny(u"D14.dxf"_s);
    v.uloz(cesta);
    const drawing::diely::Dokument doc = drawing::diely::nacitaj(cesta);
    // After the read: a block that holds itself, drawn by an arc dimension.
    dxf::entities::BaseLayout* cyk = doc->blocks().new_block(u"CYK"_s);
    cyk->add_blockref(u"CYK"_s, {1, 1, 0});
    doc->modelspace().new_entity("ARC_DIMENSION", {{"geometry", dxf::tags::Value(u"CYK"_s)},
                                                   {"defpoint", dxf::tags::Value(dxf::tags::Vec3{500, -50, 0})}});
    // A memo entry of an earlier reading: gone only once the division has
    // reset the memo, so an empty memo afterwards shows that the refusal came
    // in the middle of the division and the memo was emptied on the way out.
    pamat(*doc).bez_vrstvy = u"X"_s;
    EXPECT_THROW(polia_listu(cesta, *doc, {}), drawing::ChybaZlozitosti);
    EXPECT_TRUE(pamat(*doc).empty());
}

TEST(Vyrez, FreshReadsNameTheSharedReadsEntities) {
    // A drawing on paper space only: both reads take the drawing from the
    // layout alike, so handles of the shared read name the same entities in a
    // private copy.
    drawing::testsupport::VzorkaVykresu v;
    auto& p = v.papier();
    for (int i = 0; i < 12; ++i) v.ciara(p, 0, i * 10.0, 100, i * 10.0);
    v.text_na(p, u"Pos. 1"_s, 5, 160);
    v.kruh(p, 50, 180, 5);
    const QString cesta = polia_harok_docasny(u"papier.dxf"_s);
    v.uloz(cesta);
    auto zoznam = [](const dxf::entities::Document& d) {
        std::vector<std::pair<QString, std::string>> z;
        for (const dxf::entities::Entity* e : const_cast<dxf::entities::Document&>(d).modelspace())
            z.push_back({e->handle(), std::string(e->dxftype())});
        return z;
    };
    const drawing::diely::Dokument doc = drawing::diely::nacitaj(cesta);
    const auto zdielany = zoznam(*doc);
    ASSERT_EQ(zdielany.size(), 14u);
    EXPECT_EQ(zoznam(*ezdxf_citaj(cesta)), zdielany);
    // A cut-out keeps what it is told to keep, and stamps the sheet's findings.
    const auto c = _vyrez(cesta, {zdielany[1].first, zdielany[13].first}, 50, std::map<QString, int>{{u"0"_s, 35}});
    EXPECT_EQ(zoznam(*c), (std::vector<std::pair<QString, std::string>>{zdielany[1], zdielany[13]}));
    EXPECT_EQ(std::any_cast<int>(*c->attr(drawing::diely::VLB_HRANA_LW)), 50);
    const auto prazdny = _vyrez(cesta, {}, std::nullopt);
    EXPECT_TRUE(zoznam(*prazdny).empty());
    EXPECT_TRUE(prazdny->has_attr(drawing::diely::VLB_HRANA_LW));
    EXPECT_TRUE(prazdny->has_attr(drawing::diely::VLB_HRANY_VRSTIEV));
    EXPECT_TRUE(prazdny->has_attr(drawing::diely::VLB_BEZ_HRUBOK));
}

TEST(PoliaListu, AdvanceSteelSheetWithCellFrames) {
    drawing::testsupport::VzorkaVykresu v;
    auto& m = v.model();
    const drawing::testsupport::PeroVykresu ram{u"Ramy"_s, -1, 3};
    auto bunka = [&](double x, const char* znacka, const char* profil) {
        v.lwpoly(m, {{x, -200}, {x + 300, -200}, {x + 300, 40}, {x, 40}}, true, ram);
        // the header at the top centre of the cell
        v.text_perom(m, u"2x"_s, x + 130, 20, 2.5);
        v.text_perom(m, base::to_q(znacka), x + 140, 20, 5);
        v.text_perom(m, base::to_q(profil), x + 160, 20, 2.5);
        v.text_perom(m, u"S355J2 - 1:10"_s, x + 130, 12, 2.5);
        // the part drawn at 1:10 with dimensions showing the real sizes
        obdlznik(v, {x + 20, -100, x + 120, -90});
        v.kota(m, {x + 70, -80, 0}, {x + 20, -90, 0}, {x + 120, -90, 0}, 0.0, u"<>"_s,
               {{"dimlfac", dxf::tags::Value(10.0)}});
    };
    bunka(0, "501", "HEA100");
    bunka(320, "502", "HEA100");
    const QString cesta = polia_harok_docasny(u"ADV_3.dxf"_s);
    v.uloz(cesta);
    const drawing::diely::Dokument doc = drawing::diely::nacitaj(cesta);
    const OdpovedPoli odp = polia_listu(cesta, *doc, {});
    ASSERT_TRUE(std::holds_alternative<PoliaListu>(odp));
    const PoliaListu& p = std::get<PoliaListu>(odp);
    ASSERT_EQ(p.kotvy.size(), 2u);
    EXPECT_TRUE(p.kotvy[0]->advance);
    // Each cell's dimension and frame belong to its header, though the
    // dimension's points lie left of the header.
    for (const Kotva& k : p.kotvy) {
        const auto& drzat = p.drzat.at(k.get());
        int kot = 0;
        for (const dxf::entities::Entity* e : doc->modelspace())
            if (e->dxftype() == "DIMENSION" && drzat.count(e->handle())) ++kot;
        EXPECT_EQ(kot, 1) << k->poz.toStdString();
        EXPECT_EQ(p.pole.at(k.get()).size(), 1u);
    }

    const auto rs = _list_dielov(cesta, *doc);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->size(), 2u);
    EXPECT_EQ((*rs)[0].pozicia, u"501"_s);  // an Advance Steel part keeps its bare mark
    EXPECT_EQ((*rs)[1].pozicia, u"502"_s);
    EXPECT_EQ((*rs)[0].pocet, 2);
    EXPECT_EQ((*rs)[0].akost, u"S355J2"_s);
    EXPECT_EQ((*rs)[0].dlzka, 1000.0);  // read at the header's scale
    // Nothing of the reading stays behind on the shared document or the thread.
    EXPECT_FALSE(doc->has_attr(drawing::diely::VLB_MIERKA_STITKU) &&
                 doc->attr(drawing::diely::VLB_MIERKA_STITKU)->has_value());
    EXPECT_TRUE(drawing::rezy::UHLY_TEXT().empty());
    EXPECT_TRUE(pamat(*doc).empty());
    // The preview rebuilds the field as it was read: not enlarged by its
    // dimensions' vote, which the reading did not use.
    const auto kresba = kresba_pola(cesta, u"501"_s);
    ASSERT_TRUE(kresba);
    double xmax = -1e9;
    for (const dxf::entities::Entity* e : kresba->modelspace().query("LINE"))
        xmax = std::max({xmax, e->dxf().get_vec3("start").x, e->dxf().get_vec3("end").x});
    EXPECT_NEAR(xmax, 120.0, 1e-9);
}

TEST(PoliaListu, HeadingSheetWithLabelLayer) {
    drawing::testsupport::VzorkaVykresu v;
    auto& m = v.model();
    const drawing::testsupport::PeroVykresu popis{u"Popis"_s, 25};
    const drawing::testsupport::PeroVykresu kontur{u"Kontur"_s, 18};
    const drawing::testsupport::PeroVykresu kontur2{u"Kontur2"_s, 18};
    drawing::testsupport::PeroVykresu os = popis;
    os.typ = u"CENTER"_s;
    auto obd = [&](const Rozsah& r, const drawing::testsupport::PeroVykresu& p) {
        v.ciara_perom(m, r.x0, r.y0, r.x1, r.y0, p);
        v.ciara_perom(m, r.x1, r.y0, r.x1, r.y1, p);
        v.ciara_perom(m, r.x1, r.y1, r.x0, r.y1, p);
        v.ciara_perom(m, r.x0, r.y1, r.x0, r.y0, p);
    };
    // Part 1: its long view and an end view, on two edge layers.
    v.text_perom(m, u"Pos. 1 HEA100 L=1000 ... 1x"_s, 0, 30, 3.5, 0, popis);
    obd({0, -100, 1000, 0}, kontur);
    obd({1100, -100, 1200, 0}, kontur2);
    v.kota(m, {500, -130, 0}, {0, -100, 0}, {1000, -100, 0});
    // A line of the label layer divides the sheet.
    v.ciara_perom(m, 1500, 100, 1500, -1000, popis);
    // Part 2: under its heading only a table.
    v.text_perom(m, u"Pos. 2 HEA100 ... 1x"_s, 2000, 30, 3.5, 0, popis);
    obd({2000, -600, 2600, -400}, kontur);
    const char* slova[] = {"Benennung", "Menge", "Werkstoff", "Gewicht", "Bemerkung", "Zeichnung"};
    for (int i = 0; i < 6; ++i) v.text_perom(m, base::to_q(slova[i]), 2010 + 90 * i, -500, 3.5);
    // Part 3: a plate drawn only unfolded in the label layer, with its bend
    // line and bend mark.
    v.text_perom(m, u"Pos. 3 Blech 10 ... 1x"_s, 4000, 30, 3.5, 0, popis);
    obd({4000, -300, 4200, -100}, popis);
    v.ciara_perom(m, 3990, -200, 4210, -200, os);
    v.text_perom(m, u"kanten 90°"_s, 4100, -60, 3.5, 0, popis);
    const QString cesta = polia_harok_docasny(u"N7_1.dxf"_s);
    v.uloz(cesta);
    const drawing::diely::Dokument doc = drawing::diely::nacitaj(cesta);
    const OdpovedPoli odp = polia_listu(cesta, *doc, {});
    ASSERT_TRUE(std::holds_alternative<PoliaListu>(odp));
    const PoliaListu& p = std::get<PoliaListu>(odp);
    ASSERT_EQ(p.kotvy.size(), 3u);
    EXPECT_EQ(p.vrstva_p, std::optional<QString>(u"Popis"_s));
    EXPECT_EQ(p.hrany_vrstiev, (std::optional<std::map<QString, int>>{{{u"Kontur"_s, 18}, {u"Kontur2"_s, 18}}}));
    // Long solid lines of the label layer: the divider and the unfolded
    // plate's outline (its bend line is an axis line).
    EXPECT_EQ(p.deliace, (std::optional<std::vector<DeliacaCiara>>{{{1500, 100, 1500, -1000},
                                                                      {4000, -300, 4200, -300},
                                                                      {4200, -300, 4200, -100},
                                                                      {4200, -100, 4000, -100},
                                                                      {4000, -100, 4000, -300}}}));
    auto pole = [&](int i) {
        const auto it = p.pole.find(p.kotvy[size_t(i)].get());
        return it == p.pole.end() ? std::vector<Rozsah>{} : it->second;
    };
    EXPECT_EQ(pole(0), (std::vector<Rozsah>{{0, -100, 1000, 0}, {1100, -100, 1200, 0}}));
    EXPECT_TRUE(pole(1).empty());
    EXPECT_TRUE(pole(2).empty());
    EXPECT_TRUE(pamat(*doc).empty());

    const auto rs = _list_dielov(cesta, *doc);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->size(), 3u);
    EXPECT_EQ((*rs)[0].pozicia, u"N7-1"_s);
    EXPECT_EQ((*rs)[0].dlzka, 1000.0);
    EXPECT_TRUE((*rs)[0].info.contains(
        u"list N7_1: diel 1 — jeho pole listu (nadpis „Pos. …“ vľavo hore, 2 pohľadov) čítané ako samostatný výkres"_s));
    EXPECT_EQ((*rs)[1].pozicia, u"N7-2"_s);
    EXPECT_EQ((*rs)[1].kontrola, QStringList{u"nadpis „Pos. 2 HEA100 ... 1x“ nemá pod sebou pohľad dielu — ručne"_s});
    EXPECT_EQ((*rs)[2].pozicia, u"N7-3"_s);
    ASSERT_FALSE((*rs)[2].varovania.isEmpty());
    EXPECT_EQ((*rs)[2].varovania[0], u"ohýbaný plech (značka „kanten 90°“): NC1 = rozvinutý tvar z výkresu (1 čiara " u"ohybu, pásmo ohybu nie je hrana), bez KA ako Tekla — ohnúť podľa výkresu"_s);
    // The unfolded plate's field: its outline, bend line and heading (the
    // bend mark stands 40 above the shape, beyond three label heights).
    const auto k3 = kresba_pola(cesta, u"N7-3"_s);
    ASSERT_TRUE(k3);
    std::map<std::string, int> typy;
    for (const dxf::entities::Entity* e : k3->modelspace()) ++typy[std::string(e->dxftype())];
    EXPECT_EQ(typy, (std::map<std::string, int>{{"LINE", 5}, {"TEXT", 1}}));
    EXPECT_TRUE(pamat(*doc).empty());
}

TEST(PoliaListu, AnswersBeforeAnyField) {
    auto uloz = [](drawing::testsupport::VzorkaVykresu& v, const char* meno) {
        const QString c = polia_harok_docasny(base::to_q(meno));
        v.uloz(c);
        return c;
    };
    {
        // An assembly sheet without balloons: its message, under the stem.
        drawing::testsupport::VzorkaVykresu v;
        double x = 0;
        for (const char* t : {"001", "003", "007", "012", "014", "SBG1", "SG2", "1/2"}) v.text_na(v.model(), base::to_q(t), x += 50, 0);
        obdlznik(v, {0, -300, 1000, -100});
        const QString c = uloz(v, "D_1.dxf");
        const auto doc = drawing::diely::nacitaj(c);
        const OdpovedPoli o = polia_listu(c, *doc, {});
        ASSERT_TRUE(std::holds_alternative<std::vector<Vysledok>>(o));
        const auto& rs = std::get<std::vector<Vysledok>>(o);
        ASSERT_EQ(rs.size(), 1u);
        EXPECT_EQ(rs[0].pozicia, u"D_1"_s);
        EXPECT_EQ(rs[0].pocet, 1);
        EXPECT_EQ(rs[0].kontrola,
                  QStringList{u"list so zostavou (list 1/2, 5 značiek pozícií 001–014, zvarky SG2, SBG1) — diely bez " u"vlastného detailu na tomto liste; detaily sú na liste dielov (D_2)"_s});
        // The same records come out of the driver, even for a sheet in inches.
        EXPECT_EQ(_list_dielov(c, *doc, {25.4, {}})->size(), 1u);
    }
    {
        // Balloons with leader lines only.
        drawing::testsupport::VzorkaVykresu v;
        for (int i = 0; i < 3; ++i) balon(v, QString("00%1").arg(i + 1), 100.0 * i, 0);
        const QString c = uloz(v, "Z.dxf");
        const auto doc = drawing::diely::nacitaj(c);
        const OdpovedPoli o = polia_listu(c, *doc, {});
        ASSERT_TRUE(std::holds_alternative<std::vector<Vysledok>>(o));
        EXPECT_EQ(std::get<std::vector<Vysledok>>(o)[0].kontrola,
                  QStringList{u"list so zostavou (3 značiek pozícií len s odkazovou čiarou, bez popisu dielu) — diely " u"bez vlastného detailu na tomto liste; detaily sú na liste dielov"_s});
    }
    {
        // Two balloon parts: divided in millimetres only, in inches each part
        // a manual record naming the units; a "DESIGNATION" table refuses
        // the sheet.
        drawing::testsupport::VzorkaVykresu v;
        dva_diely(v);
        const QString c = uloz(v, "S.dxf");
        const auto doc = drawing::diely::nacitaj(c);
        EXPECT_TRUE(std::holds_alternative<PoliaListu>(polia_listu(c, *doc, {})));
        const plochy::Jedn palce{25.4, u"jednotky výkresu: palce ($INSUNITS = 1) — prepočítané na mm"_s};
        const OdpovedPoli o = polia_listu(c, *doc, palce);
        ASSERT_TRUE(std::holds_alternative<PoliaListu>(o));
        EXPECT_TRUE(std::get<PoliaListu>(o).pole.empty());
        const std::optional<std::vector<Vysledok>> rs = _list_dielov(c, *doc, palce);
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->size(), 2u);
        for (const auto& [r, znacka] : {std::pair{&(*rs)[0], "005"}, std::pair{&(*rs)[1], "006"}}) {
            EXPECT_EQ(r->pozicia, u"S-"_s + base::to_q(znacka));
            EXPECT_EQ(r->kontrola,
                      QStringList{u"krúžok "_s + base::to_q(znacka) +
                                  u" s popisom „HEA100 .....1x“: list dielov nie je kreslený v mm (jednotky "
                                  u"výkresu: palce ($INSUNITS = 1) — prepočítané na mm) — polia dielov sa "
                                  u"delia len na liste v mm, rozmery dielu by sa nedali overiť; diel ručne"_s});
        }
        v.text_na(v.model(), u"designation"_s, 2000, 0);
        const QString c2 = uloz(v, "S2.dxf");
        const auto doc2 = drawing::diely::nacitaj(c2);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(polia_listu(c2, *doc2, {})));
        // A description that begins with a position word: the sheet is divided
        // by its descriptions, not by balloons.
        drawing::testsupport::VzorkaVykresu w;
        dva_diely(w);
        w.text_na(w.model(), u"Teil-Nr. 4 Blech"_s, 2000, 0);
        const QString c3 = uloz(w, "S3.dxf");
        const auto doc3 = drawing::diely::nacitaj(c3);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(polia_listu(c3, *doc3, {})));
        EXPECT_TRUE(pamat(*doc).empty());
    }
    {
        // One part and no sheet frame: the single-part reader's drawing.
        drawing::testsupport::VzorkaVykresu v;
        balon(v, u"005"_s, 0, 30);
        v.text_na(v.model(), u"HEA100 .....1x"_s, 6, 30);
        obdlznik(v, {0, -100, 1000, 0});
        const QString c = uloz(v, "J.dxf");
        const auto doc = drawing::diely::nacitaj(c);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(polia_listu(c, *doc, {})));
        EXPECT_TRUE(pamat(*doc).empty());
    }
}

TEST(OblastStitku, RegionsOfLabels) {
    // 0.6 x 2 x (3 + 3 + 2) = 9.6 wide.
    const StitokOblasti st{100, 200, 2, u"abc"_s, u"P12"_s};
    EXPECT_EQ(_oblast_stitku(st), (Rozsah{96, 170, 113.6, 206}));
    const Rozsah bez = _oblast_stitku({100, 200, 2, u"abc"_s, QString()});  // 3.6 wide without a mark
    EXPECT_NEAR(bez.x1, 107.6, 1e-12);
    EXPECT_EQ(bez.y0, 170.0);
    EXPECT_EQ(_oblast_stitku(st, {{50, 100, 90, 150}, {60, 80, 300, 120}}), (Rozsah{38, 68, 312, 210}));

    drawing::testsupport::VzorkaVykresu v;
    v.ciara(v.model(), 0, 0, 10, 10);
    const QString cesta = polia_harok_docasny(u"stitky.dxf"_s);
    v.uloz(cesta);
    const drawing::diely::Dokument doc = drawing::diely::nacitaj(cesta);
    const std::vector<Vysledok> rs{Vysledok(u"L-1"_s, 1, u"PL10*100"_s, 100)};
    // The shared document's regions are recorded and widen.
    _zapis_oblasti(cesta, *doc, rs, {0, 0, 10, 10});
    _zapis_oblasti(cesta, *doc, rs, {5, -5, 20, 8});
    EXPECT_EQ(oblast_stitku(cesta, u"L-1"_s), (std::optional<Rozsah>(Rozsah{0, -5, 20, 10})));
    // A converted copy's are not; an unknown position and a missing file give none.
    const std::unique_ptr<dxf::entities::Document> kopia = ezdxf_citaj(cesta);
    _zapis_oblasti(cesta, *kopia, {Vysledok(u"L-2"_s, 1, u"PL10*100"_s, 100)}, {0, 0, 1, 1});
    EXPECT_EQ(oblast_stitku(cesta, u"L-2"_s), std::nullopt);
    EXPECT_EQ(oblast_stitku(polia_harok_docasny(u"nie.dxf"_s), u"L-1"_s), std::nullopt);
    EXPECT_EQ(kresba_pola(polia_harok_docasny(u"nie.dxf"_s), u"L-1"_s), nullptr);
    // A file saved again is another file for the table.
    v.ciara(v.model(), 0, 0, 20, 30);
    QThread::msleep(1100);
    v.uloz(cesta);
    EXPECT_EQ(oblast_stitku(cesta, u"L-1"_s), std::nullopt);
}

TEST(Vyrez, CutOutKeepsTheEdgeRuleItsReadStamped) {
    // A QUENSAR sheet: its own preparation stamps the edge rule on every
    // read; a cut-out of a sheet without a finding of its own keeps it.
    drawing::testsupport::VzorkaVykresu v;
    // Each layer's line of its own (one drawn over another would be one
    // item drawn twice).
    double y = 0;
    for (const char* h : {"MARKS", "DIMENSIONS", "TITLES", "LAYOUT", "PARTS"})
        v.ciara(v.model(), 0, y, 10, 10 + y, base::to_q(h)), y += 20;
    v.text_vo_vrstve(v.model(), u"Prepared by: X"_s, 0, -20, u"LAYOUT"_s);
    const QString cesta = polia_harok_docasny(u"quensar.dxf"_s);
    v.uloz(cesta);
    const auto vlastne = ezdxf_citaj(cesta);
    ASSERT_TRUE(vlastne->attr(drawing::diely::VLB_BEZ_HRUBOK));
    const auto* pravidlo = std::any_cast<drawing::diely::PravidloHran>(vlastne->attr(drawing::diely::VLB_BEZ_HRUBOK));
    ASSERT_TRUE(pravidlo);
    const auto c = _vyrez(cesta, {}, std::nullopt);
    const auto* ostal = std::any_cast<drawing::diely::PravidloHran>(c->attr(drawing::diely::VLB_BEZ_HRUBOK));
    ASSERT_TRUE(ostal);
    EXPECT_EQ(*ostal, *pravidlo);
    // A finding of the sheet replaces it.
    drawing::diely::PravidloHran ine = *pravidlo;
    ine.vrstva = u"INE"_s;
    const auto d = _vyrez(cesta, {}, std::nullopt, std::nullopt, BezHrubok(PravidloBezHrubok(ine)));
    const auto* nove = std::any_cast<PravidloBezHrubok>(d->attr(drawing::diely::VLB_BEZ_HRUBOK));
    ASSERT_TRUE(nove);
    EXPECT_EQ(std::get<drawing::diely::PravidloHran>(*nove).vrstva, u"INE"_s);
}

TEST(DoMierky11, AnEntityThatCannotBeScaledLeavesTheCutOut) {
    drawing::testsupport::VzorkaVykresu v;
    auto& m = v.model();
    for (int i = 0; i < 3; ++i)
        v.kota(m, {50, 10.0 + 50 * i, 0}, {0, 50.0 * i, 0}, {100, 50.0 * i, 0}, 0.0, u"1000"_s);
    m.new_entity("MESH", {});
    const size_t pred = m.size();
    EXPECT_EQ(do_mierky_1_1(v.doc()), 10.0);
    EXPECT_EQ(m.size(), pred - 1);
    EXPECT_TRUE(m.query("MESH").empty());
}

TEST(PoliaListu, LabelsWithoutAField) {
    {
        // A heading with a bend mark but no unfolded shape beside a heading
        // with its view.
        drawing::testsupport::VzorkaVykresu v;
        auto& m = v.model();
        v.text_perom(m, u"Pos. 1 HEA100 ... 1x"_s, 0, 30, 3.5);
        obdlznik(v, {0, -100, 1000, 0});
        v.text_perom(m, u"Pos. 2  Blech 10\n... 1x"_s, 2000, 30, 3.5);
        v.text_perom(m, u"gebogen"_s, 2010, 20, 3.5);
        const QString c = polia_harok_docasny(u"B_1.dxf"_s);
        v.uloz(c);
        const auto doc = drawing::diely::nacitaj(c);
        const auto rs = _list_dielov(c, *doc);
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->size(), 2u);
        EXPECT_EQ((*rs)[1].pozicia, u"B-2"_s);
        EXPECT_EQ((*rs)[1].kontrola, QStringList{u"nadpis „Pos. 2 Blech 10 ... 1x“: ohýbaný plech (značka „gebogen“) — " u"rozvinutý tvar s čiarou ohybu sa v poli nenašiel, ručne"_s});
    }
    {
        // Balloons sharing a description without telling which piece is
        // which: the anchor's error becomes the record's message.
        drawing::testsupport::VzorkaVykresu v;
        auto& m = v.model();
        balon(v, u"005"_s, 0, 30);
        balon(v, u"008"_s, 0, 25);
        v.text_na(m, u"HEA100 .....2x"_s, 6, 27);
        obdlznik(v, {0, -100, 1000, 0});
        balon(v, u"006"_s, 0, -300);
        v.text_na(m, u"HEA100 .....1x"_s, 6, -300);
        obdlznik(v, {0, -500, 1000, -400});
        const QString c = polia_harok_docasny(u"E.dxf"_s);
        v.uloz(c);
        const auto doc = drawing::diely::nacitaj(c);
        const auto rs = _list_dielov(c, *doc);
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->size(), 2u);
        EXPECT_EQ((*rs)[0].pozicia, u"E-005"_s);
        EXPECT_EQ((*rs)[0].kontrola,
                  QStringList{u"krúžky 005, 008 majú jeden spoločný popis „HEA100 .....2x“ bez „wie gezeichnet / " u"spiegelbildlich“ — ktorý kus je ktorý, výkres neurčuje"_s});
        EXPECT_EQ((*rs)[1].pozicia, u"E-006"_s);
    }
}

TEST(PoliaListu, AdvanceSteelPlateHeldAgainstItsHeaderOnce) {
    drawing::testsupport::VzorkaVykresu v;
    auto& m = v.model();
    const drawing::testsupport::PeroVykresu ram{u"Ramy"_s, -1, 3};
    auto bunka = [&](double x, const char* znacka, const char* profil, const Rozsah& pohlad, const Rozsah& hrana) {
        v.lwpoly(m, {{x, -200}, {x + 300, -200}, {x + 300, 40}, {x, 40}}, true, ram);
        v.text_perom(m, u"1x"_s, x + 130, 20, 2.5);
        v.text_perom(m, base::to_q(znacka), x + 140, 20, 5);
        v.text_perom(m, base::to_q(profil), x + 160, 20, 2.5);
        v.text_perom(m, u"S235JR - 1:10"_s, x + 130, 12, 2.5);
        obdlznik(v, {x + pohlad.x0, pohlad.y0, x + pohlad.x1, pohlad.y1});
        obdlznik(v, {x + hrana.x0, hrana.y0, x + hrana.x1, hrana.y1});
        v.kota(m, {x + 70, -30, 0}, {x + pohlad.x0, pohlad.y1, 0}, {x + pohlad.x1, pohlad.y1, 0}, 0.0, u"<>"_s,
               {{"dimlfac", dxf::tags::Value(10.0)}});
    };
    // A plate 400 x 200 x 20 drawn at 1:10 under the header PL 20x200x300.
    bunka(0, "11", "PL 20x200x300", {20, -120, 60, -100}, {20, -150, 60, -148});
    bunka(320, "12", "HEA100", {20, -100, 120, -90}, {140, -100, 150, -90});
    const QString cesta = polia_harok_docasny(u"ADV_4.dxf"_s);
    v.uloz(cesta);
    const drawing::diely::Dokument doc = drawing::diely::nacitaj(cesta);
    const auto rs = _list_dielov(cesta, *doc);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->size(), 2u);
    const auto& r = (*rs)[0];
    EXPECT_EQ(r.pozicia, u"11"_s);
    EXPECT_EQ(r.kod, u"B"_s);
    EXPECT_EQ(r.dlzka, 400.0);
    // The header's check runs once for the field's record: one error.
    EXPECT_EQ(r.kontrola.count(u"plech z kresby 400 × 200 ≠ hlavička „PL 20x200x300“ (200 × 300) — ručne"_s), 1);
    EXPECT_EQ(std::count_if(r.kontrola.begin(), r.kontrola.end(), [](const QString& k) { return k.contains(u"hlavička"_s); }), 1);
}

TEST(PoliaListu, CirclesDrawnAsEllipses) {
    drawing::testsupport::VzorkaVykresu v;
    auto& m = v.model();
    balon(v, u"005"_s, 0, 30);
    v.text_na(m, u"HEA100 .....1x"_s, 6, 30);
    obdlznik(v, {0, -100, 1000, 0});
    // a hole drawn as an ellipse of axis ratio 0.95 (a view not in true size)
    m.new_entity("ELLIPSE", {{"center", dxf::tags::Value(dxf::tags::Vec3{500, -50, 0})},
                             {"major_axis", dxf::tags::Value(dxf::tags::Vec3{10, 0, 0})},
                             {"ratio", dxf::tags::Value(0.95)},
                             {"end_param", dxf::tags::Value(6.283185307179586)},
                             {"lineweight", dxf::tags::Value(50LL)}});
    balon(v, u"006"_s, 0, -300);
    v.text_na(m, u"HEA100 .....1x"_s, 6, -300);
    obdlznik(v, {0, -500, 1000, -400});
    const QString c = polia_harok_docasny(u"EL.dxf"_s);
    v.uloz(c);
    const auto doc = drawing::diely::nacitaj(c);
    const auto rs = _list_dielov(c, *doc);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->size(), 2u);
    ASSERT_GE((*rs)[0].kontrola.size(), 2);
    // The balloon over the part first, then why its field was not read.
    EXPECT_EQ((*rs)[0].kontrola[0], u"krúžok 005 s popisom „HEA100 .....1x“: diel z pohľadu pod ním sa neprečítal — ručne"_s);
    EXPECT_EQ((*rs)[0].kontrola[1], u"kružnice pohľadu kreslené ako elipsy (pomer osí 0.95) — pohľad nie je v skutočnej " u"veľkosti (premietnutý šikmý diel?), rozmery z neho neplatia — ručne"_s);
    for (const QString& k : (*rs)[1].kontrola) EXPECT_FALSE(k.startsWith(u"kružnice pohľadu"_s));
}

TEST(PoliaListu, StackedPiecesOfAViewMerge) {
    // Label height 10: pieces of one view stacked with a gap of up to 30 and
    // edges within 0.5 are one view.
    struct Pripad {
        double medzera, dx1;
        size_t pohladov;
    };
    int n = 0;
    for (const Pripad& p : {Pripad{25, 0, 1}, Pripad{30, 0.5, 1}, Pripad{31, 0, 2}, Pripad{25, 0.625, 2}}) {
        SCOPED_TRACE(std::to_string(p.medzera) + " " + std::to_string(p.dx1));
        drawing::testsupport::VzorkaVykresu v;
        auto& m = v.model();
        for (const char* z : {"005", "006"}) {
            dxf::entities::BaseLayout& b = v.blok(u"KR_"_s + base::to_q(z));
            v.oblk(b, 0, 0, 16, 0, 180);
            v.oblk(b, 0, 0, 16, 180, 360);
            v.text_na(b, base::to_q(z), 0, 0)->dxf().set("height", dxf::tags::Value(10.0));
        }
        v.vloz_na(m, u"KR_005"_s, 0, 40);
        v.text_na(m, u"HEA100 .....1x"_s, 20, 40);
        obdlznik(v, {0, -100, 1000, 0});
        obdlznik(v, {0, -200 - p.medzera, 1000 + p.dx1, -100 - p.medzera});
        v.vloz_na(m, u"KR_006"_s, 0, -1000);
        v.text_na(m, u"HEA100 .....1x"_s, 20, -1000);
        obdlznik(v, {0, -1300, 1000, -1100});
        const QString c = polia_harok_docasny(QString("ST%1.dxf").arg(++n));
        v.uloz(c);
        const auto doc = drawing::diely::nacitaj(c);
        EXPECT_EQ(pohlady(*doc).size(), 3u);  // the view finder keeps the pieces apart
        const OdpovedPoli o = polia_listu(c, *doc, {});
        ASSERT_TRUE(std::holds_alternative<PoliaListu>(o));
        const PoliaListu& pl = std::get<PoliaListu>(o);
        EXPECT_EQ(pl.vys, 10.0);
        EXPECT_EQ(pl.pole.at(pl.kotvy[0].get()).size(), p.pohladov);
    }
}

TEST(PoliaListu, WeldedAssembliesAndItemsThatAreNoSection) {
    {
        drawing::testsupport::VzorkaVykresu v;
        auto& m = v.model();
        dva_diely(v);
        balon(v, u"SG7"_s, 3000, 30);
        v.mtext_na(m, u"Schweissgruppe HEA100 .....1x\\PS355"_s, 3006, 30);
        const QString c = polia_harok_docasny(u"W_2.dxf"_s);
        v.uloz(c);
        const auto doc = drawing::diely::nacitaj(c);
        const auto rs = _list_dielov(c, *doc);
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->size(), 3u);
        EXPECT_EQ((*rs)[1].pozicia, u"W-SG7"_s);
        EXPECT_EQ((*rs)[1].kontrola,
                  QStringList{u"zvarok SG7 „Schweissgruppe HEA100 .....1x“ — zostava dielov, bez vlastného detailu " u"dielu; NC1 majú jej diely (krúžky s popisom profilu / plechu)"_s});
    }
    {
        drawing::testsupport::VzorkaVykresu v;
        auto& m = v.model();
        auto hlavicka = [&](double x, const char* n, const char* znacka, const char* profil) {
            v.text_perom(m, base::to_q(n), x + 130, 20, 2.5);
            v.text_perom(m, base::to_q(znacka), x + 140, 20, 5);
            v.text_perom(m, base::to_q(profil), x + 160, 20, 2.5);
            v.text_perom(m, u"S235JR - 1:10"_s, x + 130, 12, 2.5);
        };
        hlavicka(0, "1x", "11", "HEA100");
        obdlznik(v, {20, -100, 120, -90});
        hlavicka(320, "1x", "12", "HEA100");
        obdlznik(v, {340, -100, 440, -90});
        hlavicka(640, "4x", "13", "Gitterrost 30/3");
        const QString c = polia_harok_docasny(u"ADV_5.dxf"_s);
        v.uloz(c);
        const auto doc = drawing::diely::nacitaj(c);
        const auto rs = _list_dielov(c, *doc);
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->size(), 3u);
        EXPECT_EQ((*rs)[2].pozicia, u"13"_s);
        EXPECT_EQ((*rs)[2].pocet, 4);
        EXPECT_EQ((*rs)[2].kontrola,
                  QStringList{u"diel 13: hlavička „Gitterrost 30/3“ nie je oceľový profil ani plech z tabuľky profilov " u"(okrúhla tyč, rošt, normália?) — NC1 sa z kresby nerobí, ručne"_s});
    }
}

TEST(PoliaListu, WholeSheetCountsThatCannotBeMultiplied) {
    // A count made as drawn too large for any count: the records keep their
    // own counts and get no twin (no wrapped number).
    drawing::testsupport::VzorkaVykresu v;
    dva_diely(v, u"HEA100 .....3x"_s);
    v.text_na(v.model(), u"3000000000x wie gezeichnet"_s, 2000, -600);
    v.text_na(v.model(), u"1x spiegelbildlich"_s, 2000, -640);
    const QString c = polia_harok_docasny(u"D15.dxf"_s);
    v.uloz(c);
    const auto doc = drawing::diely::nacitaj(c);
    const auto rs = _list_dielov(c, *doc);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->size(), 2u);
    EXPECT_EQ((*rs)[0].pocet, 3);
    EXPECT_TRUE((*rs)[0].zrkadlo.empty());
    for (const QString& i : (*rs)[0].info) EXPECT_FALSE(i.startsWith(u"zostava listu"_s));
}

TEST(PoliaListu, AnglesOfAnAdvanceSteelFieldOnlyWhileItIsRead) {
    drawing::testsupport::VzorkaVykresu v;
    auto& m = v.model();
    auto bunka = [&](double x, const char* znacka, const char* uhol) {
        v.text_perom(m, u"1x"_s, x + 130, 20, 2.5);
        v.text_perom(m, base::to_q(znacka), x + 140, 20, 5);
        v.text_perom(m, u"HEA100"_s, x + 160, 20, 2.5);
        v.text_perom(m, u"S235JR - 1:10"_s, x + 130, 12, 2.5);
        obdlznik(v, {x + 20, -100, x + 120, -90});
        v.text_perom(m, base::to_q(uhol), x + 60, -95, 2.5);
    };
    bunka(0, "21", "45°");
    bunka(320, "22", "135,5 °");
    const QString c = polia_harok_docasny(u"ADV_6.dxf"_s);
    v.uloz(c);
    const auto doc = drawing::diely::nacitaj(c);
    // The single-part reading of the second field raises; the first one sees
    // its own angle only.
    std::vector<std::vector<double>> videne;
    Susedia s = *susedia();
    s.stitky_plechov = [&](const Texty&) -> std::vector<std::any> {
        videne.push_back(drawing::rezy::UHLY_TEXT());
        if (videne.size() == 2) throw base::Error(u"poškodené pole"_s);
        return {};
    };
    {
        ZmenaSusedov zmena(s);
        EXPECT_THROW(_list_dielov(c, *doc), base::Error);
    }
    ASSERT_EQ(videne.size(), 2u);
    EXPECT_EQ(videne[0], std::vector<double>{45.0});
    EXPECT_EQ(videne[1], std::vector<double>{135.5});
    EXPECT_TRUE(drawing::rezy::UHLY_TEXT().empty());
    EXPECT_TRUE(pamat(*doc).empty());
    EXPECT_FALSE(doc->attr(drawing::diely::VLB_MIERKA_STITKU) && doc->attr(drawing::diely::VLB_MIERKA_STITKU)->has_value());
}

TEST(PoliaListu, FileGoneWhileTheSheetIsRead) {
    drawing::testsupport::VzorkaVykresu v;
    dva_diely(v);
    const QString c = polia_harok_docasny(u"ZMAZ.dxf"_s);
    v.uloz(c);
    const auto doc = drawing::diely::nacitaj(c);
    const drawing::diely::Kluc kl = drawing::diely::kluc(c);
    // The file disappears while the second field is read: its records are
    // kept, the field is not registered.
    int pola = 0;
    Susedia s = *susedia();
    s.stitky_plechov = [&](const Texty&) -> std::vector<std::any> {
        if (++pola == 2) QFile::remove(c);
        return {};
    };
    std::optional<std::vector<Vysledok>> rs;
    {
        ZmenaSusedov zmena(s);
        rs = _list_dielov(c, *doc);
    }
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->size(), 2u);
    EXPECT_EQ((*rs)[1].pozicia, u"ZMAZ-006"_s);
    EXPECT_TRUE(POLIA_KRESBA().get(kl, u"ZMAZ-005"_s));
    EXPECT_FALSE(POLIA_KRESBA().get(kl, u"ZMAZ-006"_s));
}

// The single-part reading of a field replaced by a fake that answers one
// record as the reader would (length from the drawing alone, its own count
// and grade warnings, one hole), so that the driver's checks of Advance
// Steel fields can be held against exact texts.
TEST(PoliaListu, AdvanceSteelFieldChecksOnAFakeReading) {
    drawing::testsupport::VzorkaVykresu v;
    auto& m = v.model();
    auto bunka = [&](double x, const char* znacka, std::vector<const char*> texty) {
        v.lwpoly(m, {{x, -200}, {x + 300, -200}, {x + 300, 40}, {x, 40}}, true, {u"Ramy"_s, -1, 3});
        v.text_perom(m, u"3x"_s, x + 130, 20, 2.5);
        v.text_perom(m, base::to_q(znacka), x + 140, 20, 5);
        v.text_perom(m, u"HEA100"_s, x + 160, 20, 2.5);
        v.text_perom(m, u"S235JR - 1:10"_s, x + 130, 12, 2.5);
        obdlznik(v, {x + 20, -100, x + 120, -90});
        double y = -110;
        for (const char* t : texty) v.text_perom(m, base::to_q(t), x + 30, y -= 4, 2.5);
    };
    bunka(0, "31", {"12", "450", "2500", "3000,5", "3200", "3300", "Gewinde  M16 für Anschluss an Stütze mit besonders langem Text"});
    bunka(320, "32", {"1000,4", "2500"});
    // Field 32 is drawn turned by a quarter of a degree (its three dimensions
    // say so).
    for (int i = 0; i < 3; ++i) v.kota(m, {410, -80.0 + 5 * i, 0}, {340, -90, 0}, {440, -90, 0}, 0.25);
    const QString c = polia_harok_docasny(u"ADV_8.dxf"_s);
    v.uloz(c);
    const auto doc = drawing::diely::nacitaj(c);
    Susedia s = *susedia();
    s.stitky_plechov = [](const Texty&) { return std::vector<std::any>{std::any(1), std::any(2)}; };
    s.list_plechov = [](const QString&, dxf::entities::Document&, const Texty&, const std::vector<std::any>&,
                        const Jedn&, bool) {
        Vysledok r(u"x"_s, 1, u"HEA100"_s, 1000.0);
        r.kod = u"I"_s;
        r.varovania = QStringList{u"dĺžka len z kresby (chýba celková kóta aj reťaz kót cez celý diel)"_s,
                                  u"počet kusov výkres neuvádza — zapísaný 1 ks, over"_s,
                                  u"akosť (materiál) výkres neuvádza — NC1 bez akosti, doplň"_s, u"iné"_s};
        r.diery.emplace_back(u"v"_s, 100.0, 50.0, 18.0);
        return std::vector<Vysledok>{r};
    };
    std::optional<std::vector<Vysledok>> rs;
    {
        ZmenaSusedov zmena(s);
        rs = _list_dielov(c, *doc);
    }
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->size(), 2u);
    const Vysledok& a = (*rs)[0];
    const Vysledok& b = (*rs)[1];
    EXPECT_EQ(a.pozicia, u"31"_s);
    EXPECT_EQ(a.pocet, 3);
    EXPECT_EQ(a.akost, u"S235JR"_s);
    // The numbers the field states (not 12, below 20, nor the mark 31): none at
    // the drawn length, some far beyond it.
    EXPECT_EQ(a.kontrola,
              (QStringList{u"hlavička dielu 31 „HEA100“: diel z pohľadu pod ním sa neprečítal — ručne"_s,
                           u"dĺžka z kresby 1000 nesedí so žiadnou kótou poľa (450, 2500, 3000.5, 3200, 3300) "
                           u"— kótu prevodník dielu nepriradil (skrátený pohľad so zlomom / skosenie), ručne"_s}));
    EXPECT_EQ(a.varovania,
              (QStringList{u"dĺžka len z kresby (chýba celková kóta aj reťaz kót cez celý diel)"_s, u"iné"_s,
                           u"výkres spomína závit / zahĺbenie („Gewinde M16 für Anschluss an Stütze mit “) — NC1 ho " u"nezapisuje (diera podľa kresby), závit / zahĺbenie doplniť podľa výkresu"_s}));
    EXPECT_TRUE(a.info.contains(u"list ADV_8: diel 31 — jeho pole listu (nadpis „Pos. …“ vľavo hore, 1 pohľadov) čítané " u"ako samostatný výkres"_s));
    // Field 32 states its length (1000,4 within 0.6).
    EXPECT_EQ(b.pozicia, u"32"_s);
    EXPECT_TRUE(b.kontrola.isEmpty());
    EXPECT_EQ(b.varovania, (QStringList{u"dĺžka len z kresby (chýba celková kóta aj reťaz kót cez celý diel)"_s, u"iné"_s}));
    EXPECT_TRUE(b.info.contains(u"diel pootočený o 0.2500° (kóty aj hrany) — narovnaný"_s));
    for (const QString& i : a.info) EXPECT_FALSE(i.startsWith(u"diel pootočený"_s));
}

TEST(PoliaListu, MirroredTwinWithABalloonOfItsOwn) {
    drawing::testsupport::VzorkaVykresu v;
    auto& m = v.model();
    balon(v, u"005"_s, 0, 30);
    balon(v, u"006"_s, 0, 25);
    v.text_na(m, u"L-Stahl 120/80/10.....1x wie gezeichnet / …1x spiegelbildlich"_s, 6, 27);
    obdlznik(v, {0, -100, 1000, 0});
    balon(v, u"007"_s, 0, -300);
    v.text_na(m, u"HEA100 .....1x"_s, 6, -300);
    obdlznik(v, {0, -500, 1000, -400});
    const QString c = polia_harok_docasny(u"X_3.dxf"_s);
    v.uloz(c);
    const auto doc = drawing::diely::nacitaj(c);
    const auto rs = _list_dielov(c, *doc);
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->size(), 2u);
    EXPECT_EQ((*rs)[0].pozicia, u"X-005"_s);
    EXPECT_EQ((*rs)[0].zrkadlo.pozicia, u"X-006"_s);
    EXPECT_EQ((*rs)[0].zrkadlo.pocet, std::optional<int>(1));
    EXPECT_EQ((*rs)[0].zrkadlo.dovod, u"popis „spiegelbildlich“ s vlastným krúžkom 006"_s);
    // The twin's field is registered under its own position too.
    EXPECT_TRUE(kresba_pola(c, u"X-006"_s));
    EXPECT_EQ((*rs)[1].pozicia, u"X-007"_s);
}

}  // namespace polia_harok_test
