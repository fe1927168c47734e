// HiCAD block readers, view records and the parts list on synthetic sheets.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "drawing/diely/diely.hpp"
#include "drawing/poistka.hpp"
#include "dxf/errors.hpp"
#include "hicad_list.hpp"
#include "testsupport/qt_print.hpp"

namespace dd = drawing::dxf_diely;
using drawingtest::HicadList;
using drawingtest::VzorkaVykresu;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

TEST(HicadPopis, DescriptionTexts) {
    const struct {
        QStringList texty;
        std::optional<dd::PopisHicad> cakane;
    } cases[] = {
        {{q("(2"), q("x) Fl 100x6"), q("-"), q("180"), q(""), q("321")}, dd::PopisHicad{2, q("Fl 100x6"), 180.0, q("321")}},
        {{q("(1x) HEA 200 - 500,5 12")}, dd::PopisHicad{1, q("HEA 200"), 500.5, q("12")}},
        {{q("(2 X) Fl 100x6 - 180 321")}, std::nullopt},
        {{q("(2 x) Fl 100x6 - 180 321 S235")}, std::nullopt},
        {{q("(2 x) Fl 100x6 - 180 - 5 321")}, dd::PopisHicad{2, q("Fl 100x6 - 180"), 5.0, q("321")}},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(dd::_popis(c.texty), c.cakane) << c.texty.join(q("|")).toStdString();
}

TEST(HicadKota, DimensionBlocks) {
    struct Ciara {
        double x0, y0, x1, y1;
    };
    const struct {
        const char* nazov;
        QStringList texty;
        std::vector<Ciara> ciary;
        std::optional<dd::Kota> cakane;
    } cases[] = {
        {"value with a diameter sign beside it",
         {q("Ø20"), q("1 25")},
         {{10, 47.26, 135, 47.26}, {10, 47.26, 10, 60}, {135, 47.26, 135, 60}},
         dd::Kota{125, {10, 0}, {135, 0}, true, 47.3, {}}},
        {"three extension lines", {q("120")}, {{0, 5, 120, 5}, {0, 5, 0, 9}, {50, 5, 50, 9}, {120, 5, 120, 9}},
         dd::Kota{120, {0, 0}, {120, 0}, true, 5, {}}},
        {"vertical", {q("12,5")}, {{3, 0, 3, 12.5}, {3, 0, 8, 0}, {3, 12.5, 8, 12.5}},
         dd::Kota{12.5, {0, 0}, {0, 12.5}, false, 3, {}}},
        {"two numbers", {q("10"), q("20")}, {{0, 5, 10, 5}, {0, 5, 0, 9}, {10, 5, 10, 9}}, std::nullopt},
        {"no number", {q("A")}, {{0, 5, 10, 5}, {0, 5, 0, 9}, {10, 5, 10, 9}}, std::nullopt},
        {"extension lines at one x", {q("10")}, {{0, 5, 10, 5}, {0, 5, 0, 9}, {0.0001, 5, 0.0001, 9}}, std::nullopt},
        {"two dimension lines", {q("10")}, {{0, 5, 10, 5}, {0, 6, 10, 6}, {0, 5, 0, 9}, {10, 5, 10, 9}}, std::nullopt},
        {"too few lines", {q("10")}, {{0, 5, 10, 5}, {0, 5, 0, 9}}, std::nullopt},
    };
    for (const auto& c : cases) {
        VzorkaVykresu v;
        auto& b = v.blok(q("_D1"));
        for (const QString& t : c.texty) v.text_vo_vrstve(b, t, 0, 0, q("0"));
        for (const Ciara& l : c.ciary) v.ciara(b, l.x0, l.y0, l.x1, l.y1);
        EXPECT_EQ(dd::_kota(v.doc(), q("_D1")), c.cakane) << c.nazov;
    }
    // Lines and number only in a nested block: no dimension, though the
    // texts reader follows the reference.
    VzorkaVykresu v;
    auto& vnutro = v.blok(q("VNUTRO"));
    v.text_vo_vrstve(vnutro, q("10"), 1, 2, q("0"));
    for (const Ciara& l : std::vector<Ciara>{{0, 5, 10, 5}, {0, 5, 0, 9}, {10, 5, 10, 9}}) v.ciara(vnutro, l.x0, l.y0, l.x1, l.y1);
    v.text_vo_vrstve(v.blok(q("_D1")), q("pred"), 0, 0, q("0"));
    v.vloz(v.blok(q("_D1")), q("VNUTRO"));
    v.text_vo_vrstve(v.blok(q("_D1")), q("po"), 0, 0, q("0"));
    EXPECT_FALSE(dd::_kota(v.doc(), q("_D1")));
    const auto t = dd::_texts(v.doc(), q("_D1"));
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, q("pred"));
    EXPECT_EQ(t[1], (dd::TextHicad{q("10"), q("0"), {1, 2}}));
    EXPECT_EQ(t[2].text, q("po"));
    EXPECT_EQ(dd::_points(v.doc(), q("_D1")).size(), 6u);
}

// F1: blocks that no layout reaches are walked with the guard's limits.
TEST(HicadKota, CyclesAndDeepNestingStopWithTheGuardsError) {
    VzorkaVykresu v;
    v.vloz(v.blok(q("A")), q("B"));
    v.vloz(v.blok(q("B")), q("A"));
    EXPECT_THROW(dd::_texts(v.doc(), q("A")), drawing::ChybaZlozitosti);
    EXPECT_THROW(dd::_points(v.doc(), q("B")), drawing::ChybaZlozitosti);
    VzorkaVykresu hlboko;
    for (int i = 0; i < 20; ++i) hlboko.vloz(hlboko.blok(QString::number(i)), QString::number(i + 1));
    hlboko.ciara(hlboko.blok(q("20")), 0, 0, 1, 1);
    EXPECT_THROW(dd::_points(hlboko.doc(), q("0")), drawing::ChybaZlozitosti);
    EXPECT_EQ(dd::_points(hlboko.doc(), q("10")).size(), 2u);  // ten levels are fine
    // A reference to a missing block is the drawing's error.
    VzorkaVykresu chyba;
    chyba.vloz(chyba.blok(q("A")), q("NIE"));
    EXPECT_THROW(dd::_texts(chyba.doc(), q("A")), dxf::KeyError);
}

TEST(HicadPohlady, ViewBlockNamesAndGeometryPrefix) {
    const struct {
        const char* meno;
        std::optional<QString> cislo;
    } cases[] = {{"VIEW_7_A", q("7")}, {"view_7_a", q("7")}, {"View_07_x", q("07")}, {"VIEW_7", std::nullopt},
                 {"XVIEW_7_A", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(dd::cislo_pohladu(q(c.meno)), c.cislo) << c.meno;
    EXPECT_EQ(dd::predpona_geometrie(q("3")), q("_ANS0003_"));
    EXPECT_EQ(dd::predpona_geometrie(q("07")), q("_ANS0007_"));
    EXPECT_EQ(dd::predpona_geometrie(q("12345")), q("_ANS12345_"));
}

struct Subory {
    QTemporaryDir dir;
    QString cesta(const char* meno) const { return dir.filePath(q(meno)); }
};

TEST(HicadPohlady, RecordsAndTheirCache) {
    Subory s;
    HicadList h;
    h.oznac(1, 2, q("Fl 100x6"), q("180"), q("321"));
    h.kota_h(1, q("180"), 1000, 1180, 475, 495);
    // A second description in a second part block wins.
    auto& diel2 = h.v.blok(q("PART_1_2"));
    h.v.vloz(h.v.blok(HicadList::view(1)), q("PART_1_2"));
    h.v.vloz(diel2, q("shape"));
    for (const char* t : {"(1x) HEA 200 - 500 12"}) h.v.text_vo_vrstve(h.v.blok(q("shape")), q(t), 0, 0, q("0"));
    h.v.vloz(diel2, q("_d9"));
    for (const char* t : {"40"}) h.v.text_vo_vrstve(h.v.blok(q("_d9")), q(t), 0, 0, q("0"));
    // Texts placed directly in view or part blocks are not read; lines count.
    h.v.text_vo_vrstve(h.part(1), q("voľný"), 0, 0, q("0"));
    h.v.ciara(h.v.blok(HicadList::view(1)), 900, 300, 910, 300);
    // A view without any annotation line.
    h.part(2);
    h.v.vloz(h.v.blok(HicadList::view(1)), q("DVI_LINKA"));
    h.v.blok(q("DVI_LINKA"));
    const QString p = h.uloz(s.cesta("a.dxf"));

    const auto v = dd::pohlady(p);
    ASSERT_EQ(v->size(), 2u);
    const dd::Pohlad& a = (*v)[0];
    EXPECT_EQ(a.view, q("1"));
    EXPECT_EQ(a.pozicia, q("12"));
    EXPECT_EQ(a.pocet, 1);
    EXPECT_EQ(a.profil, q("HEA 200"));
    EXPECT_EQ(a.dlzka, 500.0);
    EXPECT_EQ(a.texty, (QStringList{q("(2"), q("x) Fl 100x6"), q("-"), q("180"), q(""), q("321"), q("180"),
                                    q("(1x) HEA 200 - 500 12"), q("40")}));
    ASSERT_EQ(a.kotys.size(), 1u);
    EXPECT_EQ(a.kotys[0].hodnota, 180.0);
    EXPECT_EQ(a.bbox, (std::array<double, 4>{900, 300, 1180, 495}));
    EXPECT_EQ((*v)[1].bbox, (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_TRUE((*v)[1].pozicia.isEmpty());

    // The same object for an unchanged file; a new reading after a change
    // (the file grows, so the key changes within the same second too).
    EXPECT_EQ(dd::pohlady(p).get(), v.get());
    h.v.ciara(h.v.model(), 0, 0, 1, 1);
    h.uloz(p);
    const auto znova = dd::pohlady(p);
    EXPECT_NE(znova.get(), v.get());
    EXPECT_EQ(*znova, *v);
    HicadList bez;
    bez.uloz(s.cesta("prazdny.dxf"));
    EXPECT_TRUE(dd::pohlady(s.cesta("prazdny.dxf"))->empty());
    EXPECT_THROW(dd::pohlady(s.cesta("nie.dxf")), std::exception);
}

dd::Pohlad pohlad(const char* view, const char* poz, std::array<double, 4> bbox, double dlzka = 0,
                  std::vector<dd::Kota> koty = {}, QStringList texty = {}, const char* profil = "Fl 100x6") {
    dd::Pohlad p;
    p.view = q(view);
    p.pozicia = q(poz);
    p.bbox = bbox;
    p.dlzka = dlzka;
    p.kotys = std::move(koty);
    p.texty = std::move(texty);
    if (*poz) p.profil = q(profil), p.pocet = 1;
    return p;
}

dd::Kota hk(double h, double ciara = 0) { return dd::Kota{h, {0, 0}, {h, 0}, true, ciara, {}}; }

TEST(HicadDiely, AttachingViewsWithoutDescription) {
    // The labelled view's bottom at y 300; the unlabelled view's top moves.
    const struct {
        double top;     // unlabelled view's y max
        double x0, x1;  // its x range (labelled: 0..100)
        bool pripojeny;
    } cases[] = {
        {260, 0, 100, true},  {301, 0, 100, false}, {300.5, 0, 100, true}, {-99.9, 0, 100, true},
        {-100, 0, 100, false}, {260, 50, 150, false}, {260, 49, 149, true},
    };
    for (const auto& c : cases) {
        const auto rows = dd::diely_z_pohladov(
            {pohlad("1", "5", {0, 300, 100, 400}, 100, {hk(100)}), pohlad("2", "", {c.x0, c.top - 40, c.x1, c.top}, 0, {hk(7)})});
        const bool pripojeny = rows.size() == 1;
        EXPECT_EQ(pripojeny, c.pripojeny) << c.top << " " << c.x0;
        if (pripojeny) {
            EXPECT_EQ(rows[0].pohladov, 2);
            EXPECT_EQ(rows[0].kot, 2);
        } else {
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[1].kontrola, q("pohľad 2 bez popisu"));
            EXPECT_EQ(rows[1]._view, q("2"));
        }
    }
    // Two labelled views at the same gap: the first in the list wins.
    const auto rows = dd::diely_z_pohladov({pohlad("1", "A", {0, 300, 100, 400}, 100, {hk(100)}),
                                            pohlad("2", "B", {0, 300, 100, 400}, 100, {hk(100)}),
                                            pohlad("3", "", {0, 200, 100, 260}, 0, {hk(1), hk(2)})});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].kot, 3);
    EXPECT_EQ(rows[1].kot, 1);
}

TEST(HicadDiely, LengthFindingsAndOrder) {
    const std::array<double, 4> bb{0, 0, 100, 100};
    const struct {
        const char* nazov;
        std::vector<dd::Pohlad> views;
        QString kontrola;
    } cases[] = {
        {"chain on one line", {pohlad("1", "1", bb, 5000, {hk(4000), hk(1000)})}, q("")},
        {"chains in two views",
         {pohlad("1", "1", bb, 5000, {hk(2500)}), pohlad("2", "1", bb, 5000, {hk(2500)})},
         q("najdlhšia kóta 2500 ≠ dĺžka 5000")},
        {"within 1 mm", {pohlad("1", "1", bb, 500, {hk(500.8)})}, q("")},
        {"beyond 1 mm", {pohlad("1", "1", bb, 500, {hk(501.2)})}, q("najdlhšia kóta 501.2 ≠ dĺžka 500")},
        {"longer dropped", {pohlad("1", "1", bb, 5000, {hk(6000, 1), hk(4990, 2)})}, q("najdlhšia kóta 4990 ≠ dĺžka 5000")},
        {"only longer", {pohlad("1", "1", bb, 5000, {hk(6000)})}, q("najdlhšia kóta 6000 ≠ dĺžka 5000")},
        {"pipe bend", {pohlad("1", "1", bb, 300, {hk(300)}, {}, "DIN 2605-1 90° 88,9x3,2")},
         q("ohýbaný diel / oblúk — nie pre linku")},
        {"bend radius text", {pohlad("1", "1", bb, 300, {hk(250)}, {q("R150")})}, q("ohýbaný diel / oblúk — nie pre linku")},
        {"bend radius, length agrees", {pohlad("1", "1", bb, 300, {hk(300)}, {q("R150")})}, q("")},
        {"no horizontal dimension", {pohlad("1", "1", bb, 300)}, q("bez vodorovnej kóty")},
        {"descriptions differ",
         {pohlad("1", "12", bb, 180, {hk(170)}), pohlad("2", "12", bb, 181, {hk(170)})},
         q("najdlhšia kóta 170 ≠ dĺžka 180; pohľady sa líšia v popise")},
    };
    for (const auto& c : cases) {
        const auto rows = dd::diely_z_pohladov(c.views);
        ASSERT_EQ(rows.size(), 1u) << c.nazov;
        EXPECT_EQ(rows[0].kontrola, c.kontrola) << c.nazov;
    }
    const auto rows = dd::diely_z_pohladov({pohlad("1", "10", bb, 1, {hk(1)}), pohlad("2", "", {500, 0, 600, 10}),
                                            pohlad("3", "2", bb, 1, {hk(1)}), pohlad("4", "A3", bb, 1, {hk(1)}),
                                            pohlad("5", "", {700, 0, 800, 10}), pohlad("6", "7", bb, 1, {hk(1)}),
                                            pohlad("7", "07", bb, 1, {hk(1)})});
    QStringList poradie;
    for (const auto& r : rows) poradie << (r.pozicia.isEmpty() ? *r._view : r.pozicia);
    EXPECT_EQ(poradie, (QStringList{q("A3"), q("2"), q("7"), q("07"), q("10"), q("2"), q("5")}));
}

}  // namespace
