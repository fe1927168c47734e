// HiCAD block readers, view records and the parts list on synthetic sheets.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diely/diely_detail.hpp"
#include "drawing/poistka.hpp"
#include "drawing/testsupport/hicad_list.hpp"
#include "dxf/tags/errors.hpp"
#include "testsupport/qt_print.hpp"

namespace dd = drawing::diely;
using drawing::testsupport::HicadList;
using drawing::testsupport::VzorkaVykresu;

namespace dxf_diely_hicad_test {

namespace {

using namespace Qt::StringLiterals;

TEST(HicadPopis, DescriptionTexts) {
    // Count, section, length, position and grade of a description in every
    // form it is written in; a figure that is none leaves its field empty and
    // the description named with it ("" where nothing is named).
    const struct {
        // The texts of one block in drawing order. They are read as one description joined by
        // blanks, empty ones dropped: the first case becomes "(2 x) Fl 100x6 - 180 321".
        QStringList texty;
        // 0 means that no count was accepted: none stated, a fraction "(2,5x)", a zero "(0x)", or
        // a number too large for an int such as "(99999999999x)".
        int pocet;
        // The last dash parts the section from the length, so "Fl 100x6 - 180 - 5 321" gives the
        // section "Fl 100x6 - 180" and the length 5.
        const char* profil;
        // A decimal comma is accepted ("500,5" is 500.5). A figure with a letter in it, "5O0",
        // leaves the length at 0 while the position after it is still read.
        double dlzka;
        const char* pozicia;
        // The word after the position counts as a grade only if it is one: "S235JR" is taken,
        // "hotovo" leaves the field empty and is named in the complaint.
        const char* akost;
        // A part of the one complaint expected, or "" for none. An opening bracket makes a
        // difference here: "( 3 x 2x Fl ..." is a description with a refused count, while "3 x 2x
        // Fl ..." in the list at the end is no description at all.
        const char* chyba;
    } cases[] = {
        {{u"(2"_s, u"x) Fl 100x6"_s, u"-"_s, u"180"_s, base::to_q(""), u"321"_s}, 2, "Fl 100x6", 180, "321", "", ""},
        {{u"(1x) HEA 200 - 500,5 12"_s}, 1, "HEA 200", 500.5, "12", "", ""},
        {{u"(2 X) Fl 100x6 - 180 321"_s}, 2, "Fl 100x6", 180, "321", "", ""},
        {{u"( 2x Fl 100x6 - 180 321"_s}, 2, "Fl 100x6", 180, "321", "", ""},
        {{u"(2×) Fl 100x6 - 180 321"_s}, 2, "Fl 100x6", 180, "321", "", ""},
        {{u"(4 Stk.) Fl 100x6 - 180 321"_s}, 4, "Fl 100x6", 180, "321", "", ""},
        {{u"2x Fl 100x6 - 180 321"_s}, 2, "Fl 100x6", 180, "321", "", ""},
        {{u"(2x) Fl 100x6 – 180 321"_s}, 2, "Fl 100x6", 180, "321", "", ""},
        {{u"(2 x) Fl 100x6 - 180 321 S235JR"_s}, 2, "Fl 100x6", 180, "321", "S235JR", ""},
        {{u"(2 x) Fl 100x6 - 180 - 5 321"_s}, 2, "Fl 100x6 - 180", 5, "321", "", ""},
        {{u"(1x) 20Б1 - 1000 P2"_s}, 1, "20Б1", 1000, "P2", "", ""},
        {{u"(2,5x) Fl 100x6 - 180 321"_s}, 0, "Fl 100x6", 180, "321", "", "„(2,5x)“"},
        {{u"(7 22x) Fl 100x6 - 180 321"_s}, 0, "Fl 100x6", 180, "321", "", "„(7 22x)“"},
        {{u"( 3 x 2x Fl 100x6 - 180 321"_s}, 0, "Fl 100x6", 180, "321", "", "„( 3 x 2x“"},
        {{u"(0x) Fl 100x6 - 180 321"_s}, 0, "Fl 100x6", 180, "321", "", "„(0x)“"},
        {{u"(99999999999x) Fl 100x6 - 180 321"_s}, 0, "Fl 100x6", 180, "321", "", "„(99999999999x)“"},
        {{u"(2x) Fl 100x6 - 5O0 321"_s}, 2, "Fl 100x6", 0, "321", "", "„5O0“"},
        {{u"Fl 100x6 - 180 321"_s}, 0, "Fl 100x6", 180, "321", "", "neuvádza počet kusov"},
        {{u"(2x) Fl 100x6 - 180 321 hotovo"_s}, 2, "Fl 100x6", 180, "321", "", "„hotovo“, čo nie je akosť"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texty.join(u"|"_s).toStdString());
        const std::optional<dd::PopisHicad> p = dd::_popis(c.texty);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->pocet, c.pocet);
        EXPECT_EQ(p->profil, base::to_q(c.profil));
        EXPECT_EQ(p->dlzka, c.dlzka);
        EXPECT_EQ(p->pozicia, base::to_q(c.pozicia));
        EXPECT_EQ(p->akost, base::to_q(c.akost));
        if (*c.chyba) {
            // Exactly one complaint: a bad figure must not bring further ones about the fields
            // around it. The assertion also guards front(), which needs a list that is not empty.
            ASSERT_EQ(p->chyby.size(), 1) << p->chyby.join(u" | "_s).toStdString();
            EXPECT_TRUE(p->chyby.front().contains(base::to_q(c.chyba))) << p->chyby.front().toStdString();
            // The complaint also quotes the whole joined description, so that a reader can find it
            // on the sheet.
            EXPECT_TRUE(p->chyby.front().contains(p->text)) << p->chyby.front().toStdString();
        } else {
            EXPECT_TRUE(p->chyby.isEmpty()) << p->chyby.join(u" | "_s).toStdString();
        }
    }
    // Texts that hold no description.
    for (const QStringList& t : {QStringList{}, QStringList{u"4xØ22"_s}, QStringList{u"durchbohren"_s},
                                 QStringList{u"3 x 2x Fl 100x6 - 180 321"_s}})
        EXPECT_FALSE(dd::_popis(t)) << t.join(u"|"_s).toStdString();
}

TEST(HicadKota, DimensionBlocks) {
    // End points of one line, given to the sample block as they stand.
    struct Ciara {
        double x0, y0, x1, y1;
    };
    const struct {
        const char* nazov;
        QStringList texty;
        // A dimension needs one line along the measured direction and at least two extension lines
        // across it. With three extension lines at x 0, 50 and 120 the outermost two are taken.
        std::vector<Ciara> ciary;
        // In order: the value, the two measured points, whether it is horizontal, and where the
        // dimension line lies. A point keeps only the coordinate along the measured direction, the
        // other being 0: extension lines at x 10 and 135 give {10, 0} and {135, 0}. The line's
        // place is rounded to one decimal, 47.26 to 47.3.
        std::optional<dd::Kota> cakane;
        // Only texts that look like a figure but are none are named here ("1 25", "1O"). A plain
        // word such as "A", or two good numbers in one block, gives no dimension and names
        // nothing.
        QStringList zle{};  // the texts named as no figure
    } cases[] = {
        {"value with a diameter sign beside it",
         {u"Ø20"_s, u"125"_s},
         {{10, 47.26, 135, 47.26}, {10, 47.26, 10, 60}, {135, 47.26, 135, 60}},
         dd::Kota{125, {10, 0}, {135, 0}, true, 47.3, {}}},
        // Blanks only between groups of three digits: "1 25" is no figure,
        // its digits not joined.
        {"thousands grouped by a blank",
         {u"1 250"_s},
         {{0, 5, 1250, 5}, {0, 5, 0, 9}, {1250, 5, 1250, 9}},
         dd::Kota{1250, {0, 0}, {1250, 0}, true, 5, {}}},
        {"a blank inside the figure",
         {u"1 25"_s},
         {{10, 47.26, 135, 47.26}, {10, 47.26, 10, 60}, {135, 47.26, 135, 60}},
         std::nullopt,
         {u"1 25"_s}},
        {"a letter for a digit", {u"1O"_s}, {{0, 5, 10, 5}, {0, 5, 0, 9}, {10, 5, 10, 9}}, std::nullopt, {u"1O"_s}},
        {"three extension lines",
         {u"120"_s},
         {{0, 5, 120, 5}, {0, 5, 0, 9}, {50, 5, 50, 9}, {120, 5, 120, 9}},
         dd::Kota{120, {0, 0}, {120, 0}, true, 5, {}}},
        {"vertical",
         {u"12,5"_s},
         {{3, 0, 3, 12.5}, {3, 0, 8, 0}, {3, 12.5, 8, 12.5}},
         dd::Kota{12.5, {0, 0}, {0, 12.5}, false, 3, {}}},
        {"two numbers", {u"10"_s, u"20"_s}, {{0, 5, 10, 5}, {0, 5, 0, 9}, {10, 5, 10, 9}}, std::nullopt},
        {"no number", {u"A"_s}, {{0, 5, 10, 5}, {0, 5, 0, 9}, {10, 5, 10, 9}}, std::nullopt},
        {"extension lines at one x", {u"10"_s}, {{0, 5, 10, 5}, {0, 5, 0, 9}, {0.0001, 5, 0.0001, 9}}, std::nullopt},
        {"two dimension lines", {u"10"_s}, {{0, 5, 10, 5}, {0, 6, 10, 6}, {0, 5, 0, 9}, {10, 5, 10, 9}}, std::nullopt},
        {"too few lines", {u"10"_s}, {{0, 5, 10, 5}, {0, 5, 0, 9}}, std::nullopt},
    };
    for (const auto& c : cases) {
        // A new drawing for each case, because every case fills a block of the same name "_D1".
        VzorkaVykresu v;
        auto& b = v.blok(u"_D1"_s);
        for (const QString& t : c.texty) v.text_vo_vrstve(b, t, 0, 0, u"0"_s);
        for (const Ciara& l : c.ciary) v.ciara(b, l.x0, l.y0, l.x1, l.y1);
        QStringList zle;
        EXPECT_EQ(dd::_kota(v.doc(), u"_D1"_s, &zle), c.cakane) << c.nazov;
        EXPECT_EQ(zle, c.zle) << c.nazov;
    }
    // Lines and number only in a nested block: no dimension, though the
    // texts reader follows the reference.
    VzorkaVykresu v;
    // The nested block is filled first, but the order of the texts read depends on _D1: "pred",
    // then the reference, then "po". The result must have "10" between the two.
    auto& vnutro = v.blok(u"VNUTRO"_s);
    v.text_vo_vrstve(vnutro, u"10"_s, 1, 2, u"0"_s);
    for (const Ciara& l : std::vector<Ciara>{{0, 5, 10, 5}, {0, 5, 0, 9}, {10, 5, 10, 9}}) v.ciara(vnutro, l.x0, l.y0, l.x1, l.y1);
    v.text_vo_vrstve(v.blok(u"_D1"_s), u"pred"_s, 0, 0, u"0"_s);
    v.vloz(v.blok(u"_D1"_s), u"VNUTRO"_s);
    v.text_vo_vrstve(v.blok(u"_D1"_s), u"po"_s, 0, 0, u"0"_s);
    EXPECT_FALSE(dd::_kota(v.doc(), u"_D1"_s));
    const auto t = dd::_texts(v.doc(), u"_D1"_s);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, u"pred"_s);
    EXPECT_EQ(t[1].text, u"10"_s);
    EXPECT_EQ(t[1].vrstva, u"0"_s);
    EXPECT_EQ(t[1].bod, (dd::Bod{1, 2}));
    EXPECT_EQ(t[2].text, u"po"_s);
    // Three lines with two end points each make six points; the texts add none.
    EXPECT_EQ(dd::_points(v.doc(), u"_D1"_s).size(), 6u);
}

// F1: blocks that no layout reaches are walked with the guard's limits.
TEST(HicadKota, CyclesAndDeepNestingStopWithTheGuardsError) {
    VzorkaVykresu v;
    // A and B refer to each other, so the walk has no end from either side; it is started once
    // from A and once from B.
    v.vloz(v.blok(u"A"_s), u"B"_s);
    v.vloz(v.blok(u"B"_s), u"A"_s);
    EXPECT_THROW(dd::_texts(v.doc(), u"A"_s), drawing::ChybaZlozitosti);
    EXPECT_THROW(dd::_points(v.doc(), u"B"_s), drawing::ChybaZlozitosti);
    VzorkaVykresu hlboko;
    // Blocks "0" to "19" each refer to the next number, and the line below creates "20" as the end
    // of the chain. From "0" that is twenty levels and must fail, from "10" it is ten and must
    // pass.
    for (int i = 0; i < 20; ++i) hlboko.vloz(hlboko.blok(QString::number(i)), QString::number(i + 1));
    hlboko.ciara(hlboko.blok(u"20"_s), 0, 0, 1, 1);
    EXPECT_THROW(dd::_points(hlboko.doc(), u"0"_s), drawing::ChybaZlozitosti);
    EXPECT_EQ(dd::_points(hlboko.doc(), u"10"_s).size(), 2u);  // ten levels are fine
    // A reference to a missing block is the drawing's error.
    VzorkaVykresu chyba;
    // "NIE" is never created. The error expected is a KeyError, not the guard's error used for
    // cycles and depth.
    chyba.vloz(chyba.blok(u"A"_s), u"NIE"_s);
    EXPECT_THROW(dd::_texts(chyba.doc(), u"A"_s), dxf::tags::KeyError);
}

TEST(HicadPohlady, ViewBlockNamesAndGeometryPrefix) {
    const struct {
        const char* meno;
        std::optional<QString> cislo;
    } cases[] = {{"VIEW_7_A", u"7"_s}, {"view_7_a", u"7"_s}, {"View_07_x", u"07"_s}, {"VIEW_7", std::nullopt},
                 {"XVIEW_7_A", std::nullopt}};
    // The name must begin with the word VIEW in any case and have a further part after the number,
    // so "VIEW_7" gives nothing. The number is returned as written: "07" keeps its zero.
    for (const auto& c : cases) EXPECT_EQ(dd::cislo_pohladu(base::to_q(c.meno)), c.cislo) << c.meno;
    EXPECT_EQ(dd::predpona_geometrie(u"3"_s), u"_ANS0003_"_s);
    // The prefix is built from the number's value padded to four digits, so "07" gives "0007" and
    // not "00007"; a number of five digits is not cut.
    EXPECT_EQ(dd::predpona_geometrie(u"07"_s), u"_ANS0007_"_s);
    EXPECT_EQ(dd::predpona_geometrie(u"12345"_s), u"_ANS12345_"_s);
}

// The directory and the files in it are removed with the object, so it has to live until the
// test's last reading.
struct Subory {
    QTemporaryDir dir;
    QString cesta(const char* meno) const { return dir.filePath(base::to_q(meno)); }
};

TEST(HicadPohlady, RecordsAndTheirCache) {
    Subory s;
    HicadList h;
    h.oznac(1, 2, u"Fl 100x6"_s, u"180"_s, u"321"_s);
    // A dimension of 180 from x 1000 to 1180, between y 475 and 495. It supplies the right and top
    // edges of the bounds checked below.
    h.kota_h(1, u"180"_s, 1000, 1180, 475, 495);
    // A second description in a second part block.
    auto& diel2 = h.v.blok(u"PART_1_2"_s);
    // Places the second part block in the same view as the first, which is what makes the view
    // ambiguous.
    h.v.vloz(h.v.blok(HicadList::view(1)), u"PART_1_2"_s);
    h.v.vloz(diel2, u"shape"_s);
    for (const char* t : {"(1x) HEA 200 - 500 12"}) h.v.text_vo_vrstve(h.v.blok(u"shape"_s), base::to_q(t), 0, 0, u"0"_s);
    // This block holds the text "40" but no lines. Its text is listed with the others, yet it adds
    // no dimension, so the view still has one.
    h.v.vloz(diel2, u"_d9"_s);
    for (const char* t : {"40"}) h.v.text_vo_vrstve(h.v.blok(u"_d9"_s), base::to_q(t), 0, 0, u"0"_s);
    // Texts placed directly in view or part blocks are not read; lines count.
    h.v.text_vo_vrstve(h.part(1), u"voľný"_s, 0, 0, u"0"_s);
    // This line gives the left and bottom edges of the bounds, x 900 and y 300, which shows that
    // lines placed directly in the view block are measured.
    h.v.ciara(h.v.blok(HicadList::view(1)), 900, 300, 910, 300);
    // A view without any annotation line.
    h.part(2);
    // The reference comes before its block, which the next line creates empty. That line is
    // needed, since a reference to a missing block is an error and not an empty view.
    h.v.vloz(h.v.blok(HicadList::view(1)), u"DVI_LINKA"_s);
    h.v.blok(u"DVI_LINKA"_s);
    const QString p = h.uloz(s.cesta("a.dxf"));

    // The view of two parts' descriptions stands once for each, naming both.
    const auto v = dd::pohlady(p);
    // View 1 stands twice, once for each description, and view 2 once. The assertion comes first
    // because the entries are indexed below.
    ASSERT_EQ(v->size(), 3u);
    // Both entries of view 1 carry the same texts, dimensions, bounds and complaint; only the
    // fields of the description itself differ, and they are checked after the loop.
    for (int i = 0; i < 2; ++i) {
        const dd::Pohlad& a = (*v)[size_t(i)];
        EXPECT_EQ(a.view, u"1"_s);
        // The texts keep their drawing order across both part blocks, the dimension figures "180"
        // and "40" included. "voľný", placed directly in the part block, is absent.
        EXPECT_EQ(a.texty, (QStringList{u"(2"_s, u"x) Fl 100x6"_s, u"-"_s, u"180"_s, base::to_q(""), u"321"_s, u"180"_s,
                                        u"(1x) HEA 200 - 500 12"_s, u"40"_s}));
        ASSERT_EQ(a.kotys.size(), 1u);
        EXPECT_EQ(a.kotys[0].hodnota, 180.0);
        // Left and bottom come from the loose line, right and top from the dimension: {900, 300}
        // to {1180, 495}.
        EXPECT_EQ(a.bbox, (std::array<double, 4>{900, 300, 1180, 495}));
        ASSERT_EQ(a.chyby.size(), 1);
        EXPECT_EQ(a.chyby.front(),
                  u"pohľad 1 nesie popisy viacerých dielov („(2 x) Fl 100x6 - 180 321“, „(1x) HEA 200 - "
                  u"500 12“) — ktorý diel ukazuje, sa určiť nedá, ručne"_s);
    }
    EXPECT_EQ((*v)[0].pozicia, u"321"_s);
    EXPECT_EQ((*v)[0].pocet, 2);
    EXPECT_EQ((*v)[1].pozicia, u"12"_s);
    EXPECT_EQ((*v)[1].pocet, 1);
    EXPECT_EQ((*v)[1].profil, u"HEA 200"_s);
    EXPECT_EQ((*v)[1].dlzka, 500.0);
    // With no line to measure, the bounds are all zero, not left at some starting extreme.
    EXPECT_EQ((*v)[2].bbox, (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_TRUE((*v)[2].pozicia.isEmpty());

    // The same object for an unchanged file; a new reading after a change
    // (the file grows, so the key changes within the same second too).
    EXPECT_EQ(dd::pohlady(p).get(), v.get());
    // The line goes into the model space, outside any view. The file changes while the views in it
    // do not, so the new reading must be another object with equal content.
    h.v.ciara(h.v.model(), 0, 0, 1, 1);
    h.uloz(p);
    const auto znova = dd::pohlady(p);
    // `v` still holds the first result, so the new one cannot have been given the same address and
    // comparing the pointers is meaningful.
    EXPECT_NE(znova.get(), v.get());
    EXPECT_EQ(*znova, *v);
    HicadList bez;
    bez.uloz(s.cesta("prazdny.dxf"));
    // A drawing without views gives an empty list and no error; a file that does not exist raises
    // one.
    EXPECT_TRUE(dd::pohlady(s.cesta("prazdny.dxf"))->empty());
    EXPECT_THROW(dd::pohlady(s.cesta("nie.dxf")), std::exception);
}

// Builds a view record without a drawing. An empty `poz` makes a view without a description:
// section and count then keep their defaults.
dd::Pohlad pohlad(const char* view, const char* poz, std::array<double, 4> bbox, double dlzka = 0,
                  std::vector<dd::Kota> koty = {}, QStringList texty = {}, const char* profil = "Fl 100x6") {
    dd::Pohlad p;
    p.view = base::to_q(view);
    p.pozicia = base::to_q(poz);
    p.bbox = bbox;
    p.dlzka = dlzka;
    p.kotys = std::move(koty);
    p.texty = std::move(texty);
    // The comma puts both assignments under the `if`; as two statements without braces the count
    // would be set for undescribed views too.
    if (*poz) p.profil = base::to_q(profil), p.pocet = 1;
    return p;
}

// A horizontal dimension from x 0 to `h`. `ciara` is the place of its dimension line, so
// dimensions made with the same value, 0 by default, lie on one line and can form a chain.
dd::Kota hk(double h, double ciara = 0) { return dd::Kota{h, {0, 0}, {h, 0}, true, ciara, {}}; }

TEST(HicadDiely, AttachingViewsWithoutDescription) {
    // The labelled view's bottom at y 300; the unlabelled view's top moves.
    // Under it (less than 400), or, the part having no other view, above it
    // or further down (its face view drawn apart); over half the view's
    // width in common either way.
    const struct {
        // The gap below the labelled view is 300 less this value: 260 leaves 40 and -99.9 leaves
        // 399.9, both under the limit of 400. At -100 the gap is exactly 400, and the view is
        // attached only because the part has no other.
        double top;     // unlabelled view's y max
        // The share in common must be more than half: x 50 to 150 shares 50 of 100 and is refused,
        // 49 to 149 shares 51 and is taken.
        double x0, x1;  // its x range (labelled: 0..100)
        bool pripojeny;
    } cases[] = {
        {260, 0, 100, true},  {301, 0, 100, true}, {300.5, 0, 100, true}, {-99.9, 0, 100, true}, {-100, 0, 100, true},
        {-900, 0, 100, true}, {700, 0, 100, true}, {260, 50, 150, false}, {260, 49, 149, true},  {700, 50, 150, false},
    };
    // Each unlabelled view is 40 high, so a top of 700 puts it at y 660 to 700, wholly above the
    // labelled one.
    for (const auto& c : cases) {
        const auto rows = dd::diely_z_pohladov(
            {pohlad("1", "5", {0, 300, 100, 400}, 100, {hk(100)}), pohlad("2", "", {c.x0, c.top - 40, c.x1, c.top}, 0, {hk(7)})});
        const bool pripojeny = rows.size() == 1;
        EXPECT_EQ(pripojeny, c.pripojeny) << c.top << " " << c.x0;
        if (pripojeny) {
            EXPECT_EQ(rows[0].pohladov, 2);
            // The attached view's dimension counts for the part: one of its own and one brought
            // along.
            EXPECT_EQ(rows[0].kot, 2);
        } else {
            ASSERT_EQ(rows.size(), 2u);
            // A view that finds no part is not lost: it gets a row of its own, with the note and
            // its view number.
            EXPECT_EQ(rows[1].kontrola, u"pohľad 2 bez popisu"_s);
            EXPECT_EQ(rows[1]._view, u"2"_s);
        }
    }
    // A part with a view under it takes no other drawn apart; a view apart
    // as near to two parts is no part's.
    {
        // View 2 lies 40 under view 1 and is attached. View 3, 100 above it, would be taken by a
        // part without other views but here keeps its own row.
        const auto rows = dd::diely_z_pohladov({pohlad("1", "5", {0, 300, 100, 400}, 100, {hk(100)}),
                                                pohlad("2", "", {0, 200, 100, 260}, 0, {hk(7)}),
                                                pohlad("3", "", {0, 500, 100, 560}, 0, {hk(8)})});
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].pohlady, (QStringList{u"1"_s, u"2"_s}));
        EXPECT_EQ(rows[1]._view, u"3"_s);
        // View 3 spans y 900 to 1000: it is 500 above the top of part 5 (400) and 500 below the
        // bottom of part 6 (1500). The tie leaves it unattached.
        const auto dva = dd::diely_z_pohladov({pohlad("1", "5", {0, 300, 100, 400}, 100, {hk(100)}),
                                               pohlad("2", "6", {0, 1500, 100, 1600}, 100, {hk(100)}),
                                               pohlad("3", "", {0, 900, 100, 1000}, 0, {hk(8)})});
        ASSERT_EQ(dva.size(), 3u);
        EXPECT_EQ(dva[2]._view, u"3"_s);
    }
    // Two labelled views at the same gap: the first in the list wins.
    const auto rows = dd::diely_z_pohladov({pohlad("1", "A", {0, 300, 100, 400}, 100, {hk(100)}),
                                            pohlad("2", "B", {0, 300, 100, 400}, 100, {hk(100)}),
                                            pohlad("3", "", {0, 200, 100, 260}, 0, {hk(1), hk(2)})});
    ASSERT_EQ(rows.size(), 2u);
    // The unlabelled view brings two dimensions to the first part, 1 + 2 = 3; the second part
    // keeps its one.
    EXPECT_EQ(rows[0].kot, 3);
    EXPECT_EQ(rows[1].kot, 1);
}

TEST(HicadDiely, LengthFindingsAndOrder) {
    // All views of the cases share these bounds, so the position of a view plays no part in the
    // findings.
    const std::array<double, 4> bb{0, 0, 100, 100};
    const struct {
        const char* nazov;
        // Dimensions add up only along one line of one view: 4000 and 1000 reach the length 5000,
        // but 2500 in each of two views stays 2500. A dimension longer than the part is dropped if
        // a shorter one is left, so 6000 and 4990 report 4990; alone, 6000 is reported itself.
        std::vector<dd::Pohlad> views;
        // The findings, joined by "; ", or empty. A difference of 0.8 passes and 1.2 does not. A
        // radius text "R150" makes a bent part only where the length disagrees (250 against 300),
        // and that note then replaces the one on length; the pipe bend's section is noted even
        // though its length agrees.
        QString kontrola;
    } cases[] = {
        {"chain on one line", {pohlad("1", "1", bb, 5000, {hk(4000), hk(1000)})}, base::to_q("")},
        {"chains in two views",
         {pohlad("1", "1", bb, 5000, {hk(2500)}), pohlad("2", "1", bb, 5000, {hk(2500)})},
         u"najdlhšia kóta 2500 ≠ dĺžka 5000"_s},
        {"within 1 mm", {pohlad("1", "1", bb, 500, {hk(500.8)})}, base::to_q("")},
        {"beyond 1 mm", {pohlad("1", "1", bb, 500, {hk(501.2)})}, u"najdlhšia kóta 501.2 ≠ dĺžka 500"_s},
        {"longer dropped", {pohlad("1", "1", bb, 5000, {hk(6000, 1), hk(4990, 2)})}, u"najdlhšia kóta 4990 ≠ dĺžka 5000"_s},
        {"only longer", {pohlad("1", "1", bb, 5000, {hk(6000)})}, u"najdlhšia kóta 6000 ≠ dĺžka 5000"_s},
        {"pipe bend", {pohlad("1", "1", bb, 300, {hk(300)}, {}, "DIN 2605-1 90° 88,9x3,2")},
         u"ohýbaný diel / oblúk — nie pre linku"_s},
        {"bend radius text", {pohlad("1", "1", bb, 300, {hk(250)}, {u"R150"_s})}, u"ohýbaný diel / oblúk — nie pre linku"_s},
        {"bend radius, length agrees", {pohlad("1", "1", bb, 300, {hk(300)}, {u"R150"_s})}, base::to_q("")},
        {"no horizontal dimension", {pohlad("1", "1", bb, 300)}, u"bez vodorovnej kóty"_s},
        {"descriptions differ",
         {pohlad("1", "12", bb, 180, {hk(170)}), pohlad("2", "12", bb, 181, {hk(170)})},
         u"najdlhšia kóta 170 ≠ dĺžka 180; pohľady sa líšia v popise"_s},
    };
    for (const auto& c : cases) {
        const auto rows = dd::diely_z_pohladov(c.views);
        // Views of one position merge into a single row. Where their lengths differ, 180 and 181,
        // the finding on length uses the first view's 180 and a further one says that the
        // descriptions differ.
        ASSERT_EQ(rows.size(), 1u) << c.nazov;
        EXPECT_EQ(rows[0].kontrola, c.kontrola) << c.nazov;
    }
    // Given out of order on purpose, with the undescribed views far to the right so that they
    // attach to no part. "7" and "07" are equal as numbers but remain two positions.
    const auto rows = dd::diely_z_pohladov({pohlad("1", "10", bb, 1, {hk(1)}), pohlad("2", "", {500, 0, 600, 10}),
                                            pohlad("3", "2", bb, 1, {hk(1)}), pohlad("4", "A3", bb, 1, {hk(1)}),
                                            pohlad("5", "", {700, 0, 800, 10}), pohlad("6", "7", bb, 1, {hk(1)}),
                                            pohlad("7", "07", bb, 1, {hk(1)})});
    QStringList poradie;
    // Rows without a position are shown by their view number, so the list holds "2" twice: first
    // as a position, later as a view.
    for (const auto& r : rows) poradie << (r.pozicia.isEmpty() ? *r._view : r.pozicia);
    // A position that is no number comes first, then the numbers by value, 2 before 10, with "7"
    // and "07" in the order given. The views without a description close the list.
    EXPECT_EQ(poradie, (QStringList{u"A3"_s, u"2"_s, u"7"_s, u"07"_s, u"10"_s, u"2"_s, u"5"_s}));
}

}  // namespace

}  // namespace dxf_diely_hicad_test
