// The order context of flame-cut files: parts-list cells, file names, plate
// size checks and thickness from weight, text rows and parts-list tables,
// sibling drawings and their records, part data from sibling parts lists,
// Advance Steel part sheets and the Kiblo layout, on worked examples and on
// order trees written to a temporary folder.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <numbers>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "base/child.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diely/diely_detail.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "flat/plochy/susedia.hpp"
#include "order/zakazka_kontext/zakazka_kontext.hpp"
#include "order/zakazka_kontext/zakazka_kontext_detail.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"
#include "order/riadky_kusovnika/riadky_kusovnika_detail.hpp"
#include "profiles/core/hustota.hpp"

namespace zakazka_kontext_test {

using namespace order::zakazka_kontext;
using namespace order::riadky_kusovnika;

using drawing::testsupport::VzorkaVykresu;

namespace {

using namespace Qt::StringLiterals;

// Turns UTF-8 literals into the string lists that the row functions take and return.
QStringList zakazka_kontext_L(std::initializer_list<const char*> c) {
    QStringList l;
    for (const char* s : c) l << base::to_q(s);
    return l;
}

// The height matters to the tests, because the row and table readers measure distances in text
// heights; 2.5 is what the limits below are worked out with.
void zakazka_kontext_T(dxf::entities::BaseLayout& m, const QString& t, double x, double y, double h = 2.5) {
    m.add_text(t, {{"insert", dxf::tags::Value(dxf::tags::Vec3{x, y, 0})}, {"height", dxf::tags::Value(h)}});
}

// An empty file is enough where only names and places count. The assertion ends just this helper,
// but the test is still marked as failed.
void prazdny(const QString& p) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << p.toStdString();
}

// An assembly drawing: a parts list "Poz. / Ks / Názov / Hm./Ks" with the
// rows above its header, the assembly mark in the title-block attribute,
// and any further texts.
void zostava(const QString& cesta, const QString& znacka, const std::vector<QStringList>& riadky,
             const std::vector<std::tuple<QString, double, double>>& texty = {}) {
    VzorkaVykresu v;
    auto& m = v.model();
    // The header lies at y 50 and the rows climb from 55 in steps of 5. Cells are set 20 apart
    // from x 0 whatever the header says, so the fourth cell stands at x 60 and not under the
    // weight heading at x 100. The tests therefore rely on the order of the cells, not on their
    // columns.
    zakazka_kontext_T(m, u"Poz."_s, 0, 50), zakazka_kontext_T(m, u"Ks"_s, 20, 50), zakazka_kontext_T(m, u"Názov"_s, 40, 50), zakazka_kontext_T(m, u"Hm./Ks"_s, 100, 50);
    double y = 55;
    for (const QStringList& r : riadky) {
        double x = 0;
        for (const QString& c : r) zakazka_kontext_T(m, c, x, y), x += 20;
        y += 5;
    }
    // Without a mark no title block is added, which is how the tests make an unnamed assembly.
    if (!znacka.isEmpty()) {
        v.blok(u"RAM"_s);
        dxf::entities::Insert* i = m.add_blockref(u"RAM"_s, {0, 0, 0});
        i->add_attrib(u"ČÍSLO_SOUČÁSTI"_s, znacka, {0, 0, 0});
    }
    for (const auto& [t, x, y2] : texty) zakazka_kontext_T(m, t, x, y2);
    v.doc().saveas(cesta);
}

// ---------------------------------------------------------------------------
// Parts-list row cells

TEST(BunkyKusovnika, MarksGroupsGradesAndPlates) {
    // Spaces around a mark do not matter. In the cases below a mark joins plain Latin letters with
    // digits; a bare number, a bare word, a letter with a diacritic and an empty text are refused.
    EXPECT_TRUE(je_znacka(u" 7a "_s));
    for (const char* t : {"T1-2-11", "FMx76", "Kx10"}) EXPECT_TRUE(je_znacka(base::to_q(t))) << t;
    for (const char* t : {"1", "Ocel", "Plech", "12", "č9", ""}) EXPECT_FALSE(je_znacka(base::to_q(t))) << t;
    // The letter after the figure is the part that changes: the stem "T1-2-14" is joined with A, B
    // and C in turn. The cases after it vary the spacing around the plus sign and before the
    // letter.
    EXPECT_EQ(_clenovia(u"T1-2-14A+B+C"_s), zakazka_kontext_L({"T1-2-14A", "T1-2-14B", "T1-2-14C"}));
    EXPECT_EQ(_clenovia(u"FM1A + B"_s), zakazka_kontext_L({"FM1A", "FM1B"}));
    EXPECT_EQ(_clenovia(u"12A+B"_s), zakazka_kontext_L({"12A", "12B"}));
    EXPECT_EQ(_clenovia(u"T1-2 A+B"_s), zakazka_kontext_L({"T1-2 A", "T1-2 B"}));
    EXPECT_EQ(_clenovia(u"K5-3-20A + B"_s), zakazka_kontext_L({"K5-3-20A", "K5-3-20B"}));
    // No group without a figure before the first letter, with a small letter among the members, or
    // with two letters where one is expected. Such texts give an empty list, not a single member.
    for (const char* t : {"A+B", "T1-2-14A+b", "T1-2-14AA+B", "AB+C", "20A+b"}) EXPECT_TRUE(_clenovia(base::to_q(t)).isEmpty()) << t;
    // The mark is compared without regard to case or outer spaces, on both sides.
    EXPECT_TRUE(_riadok_znacky(zakazka_kontext_L({"3", "T1-2-11 ", "x"}), u"t1-2-11"_s));
    EXPECT_TRUE(_riadok_znacky(zakazka_kontext_L({"3", "AB-7", "2", "S235", "1.2"}), u" ab-7 "_s));
    // A mark in the fifth cell does not make the row its own; here the row belongs to K1. The next
    // case shows that a row of a single cell names nothing either.
    EXPECT_FALSE(_riadok_znacky(zakazka_kontext_L({"3", "K1", "2", "S235", "AB-7"}), u"AB-7"_s));
    EXPECT_FALSE(_riadok_znacky(zakazka_kontext_L({"T1"}), u"T1"_s));
    // The whole group is returned whichever member is asked for. Unlike a plain mark, a member has
    // to match in letter case, as the small-letter query shows.
    EXPECT_EQ(_skupina_riadku(zakazka_kontext_L({"T1-2-14A+B+C", "2", "1.5"}), u"T1-2-14B"_s), zakazka_kontext_L({"T1-2-14A", "T1-2-14B", "T1-2-14C"}));
    EXPECT_TRUE(_skupina_riadku(zakazka_kontext_L({"T1-2-14A+B+C", "2", "1.5"}), u"t1-2-14b"_s).isEmpty());
    // The material word "Ocel" is not taken for a grade. A grade is returned in capitals and
    // without its inner space, so "S355 J2" becomes S355J2, but two spaces inside "HX  450" are
    // too many.
    EXPECT_EQ(_akost_riadku(zakazka_kontext_L({"1", "2", "PL10*120", "Ocel", "5"}), u"1"_s), QString());
    EXPECT_EQ(_akost_riadku(zakazka_kontext_L({"1", "2", "S355 J2", "5"}), u"1"_s), u"S355J2"_s);
    EXPECT_EQ(_akost_riadku(zakazka_kontext_L({"1", "2", "hx450", "5"}), u"1"_s), u"HX450"_s);
    EXPECT_EQ(_akost_riadku(zakazka_kontext_L({"1", "2", "HX  450", "5"}), u"1"_s), QString());
    EXPECT_EQ(_akost_riadku(zakazka_kontext_L({"1", "2", "x"}), u"1"_s), QString());
    using P = std::pair<std::optional<double>, std::optional<double>>;
    // The pair is thickness, then width. A decimal comma is read, and a designation without a
    // width leaves the second value empty.
    EXPECT_EQ(_plech_riadku(zakazka_kontext_L({"1", "PL10,5", "x"}), u"1"_s), (P{10.5, std::nullopt}));
    EXPECT_EQ(_plech_riadku(zakazka_kontext_L({"1", "pl 10 x 120", "x"}), u"1"_s), (P{10, 120}));
    EXPECT_EQ(_plech_riadku(zakazka_kontext_L({"1", "BL5", "x"}), u"1"_s), (P{5, std::nullopt}));
    EXPECT_EQ(_plech_riadku(zakazka_kontext_L({"1", "PLT12", "x"}), u"1"_s), (P{12, std::nullopt}));
    // This form states the width first, so 70x5 is 5 thick and 70 wide, the reverse of "PL".
    EXPECT_EQ(_plech_riadku(zakazka_kontext_L({"1", "PLO 70x5", "x"}), u"1"_s), (P{5, 70}));
    EXPECT_EQ(_plech_riadku(zakazka_kontext_L({"1", "PLO 70 x 5", "x"}), u"1"_s), (P{5, 70}));
    // Every form of the one reading of designations.
    EXPECT_EQ(_plech_riadku(zakazka_kontext_L({"1", "PL10x120x300", "x"}), u"1"_s), (P{10, 120}));
    EXPECT_EQ(_plech_riadku(zakazka_kontext_L({"1", "PL10mm", "x"}), u"1"_s), (P{10, std::nullopt}));
    EXPECT_EQ(_plech_riadku(zakazka_kontext_L({"1", "Blech 8x120x300", "x"}), u"1"_s), (P{8, 120}));
    // A flat bar is written width first as well: 80x10 gives thickness 10 and width 80.
    EXPECT_EQ(_plech_riadku(zakazka_kontext_L({"1", "FL 80x10", "x"}), u"1"_s), (P{10, 80}));
    // Refused whole rather than read in part: letters before the plate mark, a grade behind the
    // sizes, a fraction, and a "PL" whose first figure is larger than its second.
    for (const char* c : {"HPL8", "PLO 70x5 S235", "PL1/2", "PL80x10"})
        EXPECT_EQ(_plech_riadku(zakazka_kontext_L({"1", c, "x"}), u"1"_s), (P{})) << c;
    // The cell holding the sought mark is not read as a plate, even when it looks like one.
    EXPECT_EQ(_plech_riadku(zakazka_kontext_L({"1", "PL10-11", "x"}), u"pl10-11"_s), (P{}));
    // The first plate designation in the row decides; the later PL12 changes nothing.
    EXPECT_EQ(_plech_riadku(zakazka_kontext_L({"1", "2", "PL10*120", "x", "PL12", "x"}), u"1"_s), (P{10, 120}));
    // Digits of another script are the designation's digits, as every
    // reader of a stated figure reads them (base::figury).
    EXPECT_EQ(_plech_riadku(zakazka_kontext_L({"1", "PL١٠", "x"}), u"1"_s), (P{10, std::nullopt}));
    EXPECT_EQ(_plech_riadku(zakazka_kontext_L({"1", "PL１０x１２０", "x"}), u"1"_s), (P{10, 120}));
    EXPECT_EQ(_c(u"6,5"_s), 6.5);
    // Text that is no number raises an error here instead of giving an empty value, so callers
    // must pass figures only.
    EXPECT_THROW(_c(u"x"_s), base::ValueError);
}

// ---------------------------------------------------------------------------
// Flame-cut file names

namespace {

// A name's thickness its other figures do not confirm: held against the
// file's texts, never taken alone.
ZNazvu uvedena(double t, ZNazvu z = {}) {
    // Sets the stated thickness on top of whatever else the case expects, such as a message about
    // the count, and leaves the confirmed thickness empty.
    z.hrubka_uvedena = t;
    return z;
}

}  // namespace

TEST(NazvyVypalkov, ThicknessCountAndSizesFromTheName) {
    using O = std::optional<double>;
    // Each case is a file name, the two drawn sizes and the expected reading. The fields of the
    // reading, in order: thickness, count, where the thickness came from, the flag of the "03N"
    // prefix, sizes that fit the drawn plate, sizes that do not, a message about the count, one
    // about the thickness, and last a part mark standing before the plate.
    const struct {
        const char* stem;
        // Left empty where the drawn plate is not known; sizes in the name are then neither
        // confirmed nor refuted. A drawn size of 0 has the same effect. The sizes fit in either
        // order, so 120x250 in the name agrees with a plate of 250 by 120, and 248.9 by 121 is
        // still close enough. For a name saying 300x150, a drawn 303.1 is not.
        O L, W;
        // No value means that the name says nothing usable. A thickness alone, as in "PL14", is
        // only stated; a count or a compared size beside it makes it count as read. "P12-240-3ks"
        // gives 12, but with underscores, with a small p or without the middle figure only the
        // count 3 remains.
        std::optional<ZNazvu> ocak;
    } pripady[] = {
        {"PL10-7-2ks", {}, {}, ZNazvu{10, 2, u"PL"_s}},
        {"PL10-7-2ks", 300, 200, ZNazvu{10, 2, u"PL"_s}},
        {"PL12-KR-4-36ks", {}, {}, ZNazvu{12, 36, u"PL"_s}},
        {"PL6,5 3ks A2", {}, {}, ZNazvu{6.5, 3, u"PL"_s}},
        {"bl8_2x_c1", {}, {}, ZNazvu{8, 2, u"PL"_s}},
        {"PLT15-9-4pcs", {}, {}, ZNazvu{15, 4, u"PL"_s}},
        {"PL10_2ks", {}, {}, ZNazvu{10, 2, u"PL"_s}},
        {"P12-240-3ks", {}, {}, ZNazvu{12, 3, u"P"_s}},
        {"P12_240_3ks", {}, {}, ZNazvu{{}, 3}},
        {"P12-3ks", {}, {}, ZNazvu{{}, 3}},
        {"p12-240-3ks", {}, {}, ZNazvu{{}, 3}},
        {"PL10-120x250-2x", 250, 120, ZNazvu{10, 2, u"PL"_s, {}, zakazka_kontext_L({"120×250"})}},
        {"PL10-120x250-2x", 400, 120, ZNazvu{10, 2, u"PL"_s, {}, {}, zakazka_kontext_L({"120×250"})}},
        {"PL8-120x250-3ks", 248.9, 121, ZNazvu{8, 3, u"PL"_s, {}, zakazka_kontext_L({"120×250"})}},
        {"PL10-300x150-2x", 303.1, 150, ZNazvu{10, 2, u"PL"_s, {}, {}, zakazka_kontext_L({"300×150"})}},
        {"PL10-120x250", 250.4, 120.3, ZNazvu{10, {}, u"PL"_s, {}, zakazka_kontext_L({"120×250"})}},
        {"PL10-120x250", 260, 120, ZNazvu{10, {}, u"PL"_s, {}, {}, zakazka_kontext_L({"120×250"})}},
        {"PL10-120x250", {}, {}, uvedena(10)},
        {"PL10-120x250-2x", 0, 120, ZNazvu{10, 2, u"PL"_s}},
        {"PL10-120,5x250-2x", 250, 120, ZNazvu{10, 2, u"PL"_s, {}, zakazka_kontext_L({"120.5×250"})}},
        {"PL10-120x250-80x40-2ks", 250, 120,
         ZNazvu{10, 2, u"PL"_s, {}, zakazka_kontext_L({"120×250"}), zakazka_kontext_L({"80×40"})}},
        {"PL20x300x150-4x", 300, 150, ZNazvu{20, 4, u"PL"_s, {}, zakazka_kontext_L({"300×150"})}},
        {"PL20x300x150", 300, 150, uvedena(20)},
        {"PL6-31-2ks", 300, 31, ZNazvu{6, 2, u"PL"_s, {}, zakazka_kontext_L({"31"})}},
        {"PL6-31", 300, 31, uvedena(6)},
        {"05-AB_Plech03-k2", {}, {}, ZNazvu{5, 2, u"predpona"_s, false}},
        {"03N-CD_Plech01-k8", {}, {}, ZNazvu{3, 8, u"predpona"_s, true}},
        {"03n-CD_plech01-K8", {}, {}, ZNazvu{3, 8, u"predpona"_s, true}},
        {"03N-CD_Plech01-k0",
         {},
         {},
         ZNazvu{3, 0, u"predpona"_s, true, {}, {}, u"„k0“ neudáva počet kusov (celé číslo od 1)"_s}},
        {"07-AB_Plech03-k2", {}, {}, std::nullopt},
        {"05-AB_Profil03-k2", {}, {}, std::nullopt},
        {"PL14", 100, 100, uvedena(14)},
        {"PL10-drzak", 100, 100, uvedena(10)},
        {"PL6 A3", {}, {}, uvedena(6)},
        {"pl740", {}, {}, std::nullopt},
        {"drzak-3ks", {}, {}, ZNazvu{{}, 3}},
        // Two counts, or a count that is no count, are named (the thickness
        // they would confirm is not taken, only held against the texts).
        {"PL10-2ks-3x",
         {},
         {},
         uvedena(10, ZNazvu{{}, {}, {}, {}, {}, {}, u"uvádza rôzne počty kusov („2ks“, „3x“)"_s})},
        {"PL10-12345ks",
         {},
         {},
         uvedena(10, ZNazvu{{}, {}, {}, {}, {}, {}, u"„12345ks“ neudáva počet kusov (celé číslo od 1)"_s})},
        {"PL10-2,5ks",
         {},
         {},
         uvedena(10, ZNazvu{{}, {}, {}, {}, {}, {}, u"„2,5ks“ neudáva počet kusov (celé číslo od 1)"_s})},
        {"PL10-1Oks",
         {},
         {},
         uvedena(10, ZNazvu{{}, {}, {}, {}, {}, {}, u"„1Oks“ neudáva počet kusov (celé číslo od 1)"_s})},
        {"PL10-0ks",
         {},
         {},
         uvedena(10, ZNazvu{{}, {}, {}, {}, {}, {}, u"„0ks“ neudáva počet kusov (celé číslo od 1)"_s})},
        {"05-AB_Plech03-k1O",
         {},
         {},
         ZNazvu{5, {}, u"predpona"_s, false, {}, {}, u"„k1O“ neudáva počet kusov (celé číslo od 1)"_s}},
        {"05-AB_Plech03-k2,5",
         {},
         {},
         ZNazvu{5, {}, u"predpona"_s, false, {}, {}, u"„k2,5“ neudáva počet kusov (celé číslo od 1)"_s}},
        // A count's unit of the one list of stated figures.
        {"PL10-2Stk", {}, {}, ZNazvu{10, 2, u"PL"_s}},
        {"PL10-2off", {}, {}, ZNazvu{10, 2, u"PL"_s}},
        {"PL10-7-2szt.", {}, {}, ZNazvu{10, 2, u"PL"_s}},
        // The plate's mark apart from its figure, after a part mark, or the
        // thickness's sign "t" (a "T" heads a tee).
        {"PL 10-2ks", {}, {}, ZNazvu{10, 2, u"PL"_s}},
        {"PL 10 - 2 ks", {}, {}, ZNazvu{10, 2, u"PL"_s}},
        {"31_PL10-2ks", {}, {}, ZNazvu{10, 2, u"PL"_s, {}, {}, {}, {}, {}, u"31"_s}},
        {"A31-PL12-120x250-3ks", 250, 120,
         ZNazvu{12, 3, u"PL"_s, {}, zakazka_kontext_L({"120×250"}), {}, {}, {}, u"A31"_s}},
        {"t10-2ks", {}, {}, ZNazvu{10, 2, u"PL"_s}},
        {"T10-2ks", {}, {}, ZNazvu{{}, 2}},
        {"PL 1O-2ks",
         {},
         {},
         ZNazvu{{}, 2, {}, {}, {}, {}, {}, u"„PL1O“ neudáva hrúbku plechu (číslo väčšie ako 0)"_s}},
        {"31_PL1O-2ks",
         {},
         {},
         ZNazvu{{}, 2, {}, {}, {}, {}, {}, u"„PL1O“ neudáva hrúbku plechu (číslo väčšie ako 0)"_s}},
        {"t0-2ks", {}, {}, ZNazvu{{}, 2, {}, {}, {}, {}, {}, u"„t0“ neudáva hrúbku plechu (číslo väčšie ako 0)"_s}},
        {"31_A2-2ks", {}, {}, ZNazvu{{}, 2}},
        // A count's figure apart from its unit, the thickness with its "mm".
        {"PL12 - 4 szt", {}, {}, ZNazvu{12, 4, u"PL"_s}},
        {"12mm-4Stk", {}, {}, ZNazvu{12, 4, u"PL"_s}},
        {"Blech 12mm 4 Stück", {}, {}, ZNazvu{12, 4, u"PL"_s}},
        {"12mm-drzak", {}, {}, uvedena(12)},
        {"Blech 0mm 4 Stück",
         {},
         {},
         ZNazvu{{}, 4, {}, {}, {}, {}, {}, u"„0mm“ neudáva hrúbku plechu (číslo väčšie ako 0)"_s}},
        {"PL10x200-2ks", {}, {}, ZNazvu{10, 2, u"PL"_s}},
        {"BL8x100x200-2ks", 200, 100, ZNazvu{8, 2, u"PL"_s, {}, QStringList{u"100×200"_s}}},
        {"PL15x10x200-2ks", 200, 100,
         ZNazvu{{},
                2,
                {},
                {},
                {},
                {},
                {},
                u"„PL15x10x200“ nie je označenie plechu: plech sa píše hrúbkou pred šírkou a "
                u"dĺžkou („PL10x200x300“), pásovina šírkou a hrúbkou („FL 80x10“), hrúbka pod "
                u"polovicou šírky"_s}},
        {"PL100-7-2ks", {}, {}, ZNazvu{100, 2, u"PL"_s}},
        // A plate member read whole: one whose figures are none, or whose
        // thickness is no plate's to cut, is named; its count still stands.
        {"PL100,5-7-2ks",
         {},
         {},
         ZNazvu{{}, 2, {}, {}, {}, {}, {}, u"„PL100,5“ neudáva hrúbku plechu na pálenie (od 0,5 do 100 mm)"_s}},
        {"PL0,4-7-2ks",
         {},
         {},
         ZNazvu{{}, 2, {}, {}, {}, {}, {}, u"„PL0,4“ neudáva hrúbku plechu na pálenie (od 0,5 do 100 mm)"_s}},
        {"PL0-3ks", {}, {}, ZNazvu{{}, 3, {}, {}, {}, {}, {}, u"„PL0“ neudáva hrúbku plechu (číslo väčšie ako 0)"_s}},
        {"PL1O-2ks", {}, {}, ZNazvu{{}, 2, {}, {}, {}, {}, {}, u"„PL1O“ neudáva hrúbku plechu (číslo väčšie ako 0)"_s}},
        {"PL10,5,0-2ks",
         {},
         {},
         ZNazvu{{}, 2, {}, {}, {}, {}, {}, u"„PL10,5,0“ neudáva hrúbku plechu (číslo väčšie ako 0)"_s}},
        {"PL10x2OOx150-2ks",
         {},
         {},
         ZNazvu{{}, 2, {}, {}, {}, {}, {}, u"„PL10x2OOx150“ neudáva rozmery plechu (čísla väčšie ako 0)"_s}},
        {"PL10mm-2ks", {}, {}, ZNazvu{10, 2, u"PL"_s}},
        {"", {}, {}, std::nullopt},
        {"   ", 10, 10, std::nullopt},
    };
    // The name is printed with a failure, since all cases share this one line.
    for (const auto& p : pripady) EXPECT_EQ(z_nazvu_suboru(base::to_q(p.stem), p.L, p.W), p.ocak) << p.stem;
}

// ---------------------------------------------------------------------------
// Plate size checks and thickness from weight

TEST(RozmeryPlechu, MinimumRectangleSizesAndWeight) {
    // A rectangle of 100 by 50 turned by 30 degrees. Its bounding box along the axes would be
    // larger, so only a search over directions finds the true sizes. The comparison allows a small
    // deviation, as the turned corners are not exact.
    std::vector<std::pair<double, double>> otoceny;
    const double a = 30.0 * std::numbers::pi / 180.0;
    for (auto [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {100, 0}, {100, 50}, {0, 50}})
        otoceny.emplace_back(x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a));
    const auto r = min_obdlznik(otoceny);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->first, 99.99999, 2e-5);
    EXPECT_NEAR(r->second, 50.00003, 2e-5);
    // The rectangle encloses the outline, so a triangle with legs 40 and 30 gives 40 × 30, and the
    // trapezoid after it gives its longer base and its height.
    EXPECT_EQ(min_obdlznik({{0, 0}, {40, 0}, {0, 30}}), (std::pair<double, double>{40, 30}));
    EXPECT_EQ(min_obdlznik({{0, 0}, {300, 0}, {225, 200}, {75, 200}}), (std::pair<double, double>{300, 200}));
    // An L-shaped outline is measured by what surrounds it: the missing corner does not reduce 200
    // × 150.
    EXPECT_EQ(min_obdlznik({{0, 0}, {200, 0}, {200, 50}, {50, 50}, {50, 150}, {0, 150}}),
              (std::pair<double, double>{200, 150}));
    // No rectangle for points on one line, for fewer than three points, for an outline with
    // practically no width, or when a coordinate is not a number.
    EXPECT_FALSE(min_obdlznik({{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_FALSE(min_obdlznik({{0, 0}, {1, 1}}));
    EXPECT_FALSE(min_obdlznik({{0, 0}, {10, 0}, {10.00001, 0}}));
    EXPECT_FALSE(min_obdlznik({{0, 0}, {NAN, 1}, {10, 0}}));

    using R = std::optional<std::pair<double, double>>;
    // Stated and drawn sizes may come in either order, with a small tolerance on each: 0.4 and 0.5
    // off are accepted.
    EXPECT_TRUE(_sedia_rozmery(R{{250, 120}}, 250.4, 119.5));
    EXPECT_TRUE(_sedia_rozmery(R{{250, 120}}, 120.2, 250.5));
    // One millimetre off at 250 is too much. At 400 the limit lies between 0.7, which passes, and
    // 0.9, which does not.
    EXPECT_FALSE(_sedia_rozmery(R{{250, 120}}, 251, 120));
    EXPECT_FALSE(_sedia_rozmery(R{{400, 120}}, 400.9, 120));
    EXPECT_TRUE(_sedia_rozmery(R{{400, 120}}, 400.7, 120));
    EXPECT_FALSE(_sedia_rozmery(R{{167.8, 354.1}}, 302, 211.5));
    // The last argument is a second measurement of the same plate. 302 × 211.5 does not fit the
    // stated sizes, but 354.0 × 167.9 does, and one fitting pair is enough.
    EXPECT_TRUE(_sedia_rozmery(R{{167.8, 354.1}}, 302, 211.5, R{{354.0, 167.9}}));
    // The second pair can decide even when one of the first drawn sizes is zero.
    EXPECT_TRUE(_sedia_rozmery(R{{100, 50}}, 0, 50, R{{100.3, 50.2}}));
    EXPECT_FALSE(_sedia_rozmery(std::nullopt, 100, 50));

    // Weight over area and density: 200000 mm² of steel weighs 1.57 kg per millimetre of
    // thickness, so 15.7 kg makes 10 mm. The result holds the plate thickness first and the
    // computed value second.
    const auto h = hrubka_z_hmotnosti(15.7, 200000);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->first, 10);
    EXPECT_NEAR(h->second, 10.0, 1e-9);
    // The same weight on 190000 mm² works out at about 10.53 mm, too far from a plate thickness to
    // be rounded to one.
    EXPECT_FALSE(hrubka_z_hmotnosti(15.7, 190000));
    // About 15.92 mm is taken as 16, and in the next case about 15.29 mm as 15.
    EXPECT_EQ(hrubka_z_hmotnosti(2.5, 20000)->first, 16);
    EXPECT_EQ(hrubka_z_hmotnosti(12, 100000)->first, 15);
    // The area is worked back from the wanted thickness, so this case lands on 15.5 mm, between
    // two thicknesses, and gives nothing.
    EXPECT_FALSE(hrubka_z_hmotnosti(2.0, 2.0 / (15.5 * profiles::core::HUSTOTA_KG_MM3)));
    // Comes to about 16.99 mm. Being close to a whole number is not enough; the value is still
    // refused.
    EXPECT_FALSE(hrubka_z_hmotnosti(40, 300000));
    EXPECT_FALSE(hrubka_z_hmotnosti(3.0, 3.0 / (1.25 * profiles::core::HUSTOTA_KG_MM3)));
    EXPECT_FALSE(hrubka_z_hmotnosti(1.9, 1000));
    EXPECT_TRUE(hrubka_z_hmotnosti(2.0, 2.0 / (10 * profiles::core::HUSTOTA_KG_MM3)));
    // An area of zero gives no thickness instead of an infinite one.
    EXPECT_FALSE(hrubka_z_hmotnosti(15.7, 0));
}

// ---------------------------------------------------------------------------
// Text rows and parts-list tables

TEST(TextoveRiadky, BandsAndPartsListTables) {
    // A cell here is x, y, height and text. Texts whose heights on the sheet differ little are
    // gathered into one row.
    auto riadky = [](std::vector<flat::plochy::Bunka> b) { return _zhluky(b); };
    EXPECT_EQ(riadky({{0, 100, 2.5, u"a"_s}, {0, 99, 2.5, u"b"_s}}).size(), 1u);
    // With text of height 1, a difference of 0.8 keeps one row and 0.9 makes two. The allowance
    // grows with the text, which is why 1 is no problem at height 2.5 above.
    EXPECT_EQ(riadky({{0, 100, 1, u"a"_s}, {0, 99.2, 1, u"b"_s}}).size(), 1u);
    EXPECT_EQ(riadky({{0, 100, 1, u"a"_s}, {0, 99.1, 1, u"b"_s}}).size(), 2u);
    // Handed over out of order on purpose. The row takes its y from the topmost text, 100, and its
    // cells come back ordered, so the text listed first is "a" and not "c".
    const auto ch = riadky({{0, 98.4, 2.5, u"c"_s}, {0, 100, 2.5, u"a"_s}, {0, 99.2, 2.5, u"b"_s}});
    ASSERT_EQ(ch.size(), 1u);
    EXPECT_EQ(ch[0].y, 100);
    EXPECT_EQ(ch[0].bunky.front().text, u"a"_s);
    EXPECT_EQ(riadky({{0, 100, 0, u"a"_s}, {0, 97.6, 5, u"b"_s}}).size(), 1u);
    EXPECT_TRUE(riadky({}).empty());

    // Draws the smallest header the tests use: a position heading, a count heading and a name
    // heading at y 50. The first heading and the text height vary.
    auto hlavicka = [](dxf::entities::BaseLayout& m, const char* poz, double hh = 2.5) {
        zakazka_kontext_T(m, base::to_q(poz), 0, 50, hh), zakazka_kontext_T(m, u"Ks"_s, 20, 50, hh), zakazka_kontext_T(m, u"Názov"_s, 40, 50, hh);
    };
    {
        auto doc = dxf::entities::Document::new_document();
        auto& m = doc->modelspace();
        hlavicka(m, "Pozícia");
        zakazka_kontext_T(m, u"1"_s, 0, 55), zakazka_kontext_T(m, u"2"_s, 20, 55);
        // The full word "Pozícia" does not start a parts list, so the row above it is not read.
        // Once a true header is added at y 0, only the row 5 above it belongs to the list; the
        // older texts lie 50 and more away.
        EXPECT_TRUE(kusovnik_riadky(*doc).empty());
        zakazka_kontext_T(m, u"POS"_s, 0, 0), zakazka_kontext_T(m, u"KS"_s, 20, 0);
        zakazka_kontext_T(m, u"1"_s, 0, 5), zakazka_kontext_T(m, u"2"_s, 20, 5);
        EXPECT_EQ(kusovnik_riadky(*doc), (std::vector<QStringList>{zakazka_kontext_L({"1", "2"})}));
    }
    // How far above the header the first row may lie: 8.75 is 3.5 text heights and is accepted,
    // 9.0 is 3.6 and is not.
    for (const auto& [d, rows] : std::vector<std::pair<double, size_t>>{{8.75, 1}, {9.0, 0}}) {
        auto doc = dxf::entities::Document::new_document();
        auto& m = doc->modelspace();
        hlavicka(m, "Poz.");
        zakazka_kontext_T(m, u"1"_s, 0, 50 + d), zakazka_kontext_T(m, u"2"_s, 20, 50 + d);
        EXPECT_EQ(kusovnik_riadky(*doc).size(), rows) << d;
    }
    // How far apart two rows may lie: 11.0 is 4.4 text heights and the list goes on, 11.5 is 4.6
    // and it ends after the first row.
    for (const auto& [d, rows] : std::vector<std::pair<double, size_t>>{{11.0, 2}, {11.5, 1}}) {
        auto doc = dxf::entities::Document::new_document();
        auto& m = doc->modelspace();
        hlavicka(m, "Poz.");
        zakazka_kontext_T(m, u"1"_s, 0, 55), zakazka_kontext_T(m, u"2"_s, 20, 55);
        zakazka_kontext_T(m, u"3"_s, 0, 55 + d), zakazka_kontext_T(m, u"4"_s, 20, 55 + d);
        EXPECT_EQ(kusovnik_riadky(*doc).size(), rows) << d;
    }
    {
        // Texts of another height, a lone note, rows below the header, cells out of range.
        auto doc = dxf::entities::Document::new_document();
        auto& m = doc->modelspace();
        hlavicka(m, "Poz.");
        // The text of height 5 stands in the row's own line but differs from the header's height,
        // so it does not become a cell.
        zakazka_kontext_T(m, u"1"_s, 0, 55), zakazka_kontext_T(m, u"2"_s, 20, 55), zakazka_kontext_T(m, u"veľký"_s, 30, 55, 5);
        // A lone note between two rows neither forms a row nor ends the list: the row at 63 is
        // still found.
        zakazka_kontext_T(m, u"poznámka"_s, 5, 59);
        // The text at x 200 lies far to the right of the last heading at 40 and is left out of its
        // row.
        zakazka_kontext_T(m, u"3"_s, 0, 63), zakazka_kontext_T(m, u"4"_s, 20, 63), zakazka_kontext_T(m, u"ďaleko"_s, 200, 63);
        // The list is read upwards from its header here, so the row below it does not join the two
        // above.
        zakazka_kontext_T(m, u"9"_s, 0, 45), zakazka_kontext_T(m, u"9"_s, 20, 45);
        EXPECT_EQ(kusovnik_riadky(*doc), (std::vector<QStringList>{zakazka_kontext_L({"1", "2"}), zakazka_kontext_L({"3", "4"})}));
    }
    {
        auto doc = dxf::entities::Document::new_document();
        auto& m = doc->modelspace();
        hlavicka(m, "Poz.", 0.5);
        // The columns end at fixed distances from the outer headings: 8 to the left of x 0 and 5
        // to the right of x 40 still belong, 45.1 does not. The row lies seven text heights above
        // the header and is accepted all the same, so very small text is not held to the 3.5
        // heights seen above.
        zakazka_kontext_T(m, u"1"_s, -8, 53.5, 0.5), zakazka_kontext_T(m, u"2"_s, 45, 53.5, 0.5), zakazka_kontext_T(m, u"x"_s, 45.1, 53.5, 0.5);
        EXPECT_EQ(kusovnik_riadky(*doc), (std::vector<QStringList>{zakazka_kontext_L({"1", "2"})}));
    }
    {
        // A second position heading without a count heading after it is a
        // column of the one list ("Pos. výkresu"), not a list of its own: the
        // band is read whole, as before.
        auto doc = dxf::entities::Document::new_document();
        auto& m = doc->modelspace();
        hlavicka(m, "Poz.");
        zakazka_kontext_T(m, u"Pos. výkresu"_s, 60, 50);
        zakazka_kontext_T(m, u"1"_s, 0, 55), zakazka_kontext_T(m, u"2"_s, 20, 55), zakazka_kontext_T(m, u"PL10*100"_s, 40, 55), zakazka_kontext_T(m, u"V-12"_s, 60, 55);
        zakazka_kontext_T(m, u"2"_s, 0, 60), zakazka_kontext_T(m, u"1"_s, 20, 60), zakazka_kontext_T(m, u"PL8*80"_s, 40, 60), zakazka_kontext_T(m, u"V-13"_s, 60, 60);
        EXPECT_EQ(kusovnik_riadky(*doc),
                  (std::vector<QStringList>{zakazka_kontext_L({"1", "2", "PL10*100", "V-12"}), zakazka_kontext_L({"2", "1", "PL8*80", "V-13"})}));
        // A second list with its own count heading beside it at x 100: two
        // lists, each over its own columns (the boundary midway between
        // "Pos. výkresu" at 60 and the second "Poz." at 100).
        zakazka_kontext_T(m, u"Poz."_s, 100, 50), zakazka_kontext_T(m, u"Ks"_s, 120, 50);
        // At x 81 the text lies just past the boundary at 80 and goes to the second list, although
        // it stands 19 to the left of that list's heading.
        zakazka_kontext_T(m, u"11"_s, 81, 55), zakazka_kontext_T(m, u"4"_s, 120, 55);
        EXPECT_EQ(kusovnik_riadky(*doc), (std::vector<QStringList>{zakazka_kontext_L({"1", "2", "PL10*100", "V-12"}),
                                                                    zakazka_kontext_L({"2", "1", "PL8*80", "V-13"}), zakazka_kontext_L({"11", "4"})}));
    }
    // The count is the second cell and has to be a plain whole number of at most four digits; a
    // unit, five digits or a missing cell give none.
    EXPECT_EQ(_ks_riadku(zakazka_kontext_L({"1", "12"})), 12);
    for (const QStringList& r : {zakazka_kontext_L({"1", "2ks"}), zakazka_kontext_L({"1", "12345"}), zakazka_kontext_L({"1"})}) EXPECT_FALSE(_ks_riadku(r));
    // The weight is read from a row with a cell behind the count. In the two-cell row the same
    // figure stands in the count's place and is not taken for a weight.
    EXPECT_EQ(_hmotnost_riadku(zakazka_kontext_L({"1", "2", "12,5"})), 12.5);
    EXPECT_FALSE(_hmotnost_riadku(zakazka_kontext_L({"1", "12,5"})));
    // Outer spaces and a decimal comma are accepted. An unfinished decimal, a thousands space, a
    // minus sign, a unit and a missing cell are not numbers.
    EXPECT_EQ(order::riadky_kusovnika::_cislo(u" 7 "_s), 7.0);
    EXPECT_EQ(order::riadky_kusovnika::_cislo(u"12,5"_s), 12.5);
    for (const char* t : {"7.", ".5", "1 234", "-7", "7 kg"}) EXPECT_FALSE(order::riadky_kusovnika::_cislo(base::to_q(t))) << t;
    EXPECT_FALSE(order::riadky_kusovnika::_cislo(std::nullopt));
}

// ---------------------------------------------------------------------------
// Sibling drawings and their records

TEST(Surodenci, ListingsAndTheirLimits) {
    QTemporaryDir tmp;
    const QString r = tmp.path();
    QDir(r).mkpath(u"DXF"_s);
    QDir(r).mkpath(u"S1"_s);
    QDir(r).mkpath(u"S0"_s);
    // A folder whose name ends in ".dxf" must not be listed as a drawing.
    QDir(r).mkpath(u"x.dxf"_s);
    prazdny(r + u"/DXF/517.dxf"_s);
    for (int i = 0; i < 12; ++i) prazdny(r + u"/S1/z%1.DXF"_s.arg(i, 2, 10, QLatin1Char('0')));
    prazdny(r + u"/S0/a.dxf"_s);
    prazdny(r + u"/R.dxf"_s);
    prazdny(r + u"/T.txt"_s);
    QStringList s = _surodenci(r + u"/DXF/517.dxf"_s);
    // Twelve drawings in S1, one in S0 and one in the parent folder; the flame-cut file, the text
    // file and the folder named like a drawing are not among them. R.dxf comes first because the
    // parent's entries are taken in name order, and the capital extension of the S1 files makes no
    // difference.
    ASSERT_EQ(s.size(), 14);
    EXPECT_EQ(s[0], r + u"/R.dxf"_s);
    EXPECT_EQ(s[1], r + u"/S0/a.dxf"_s);
    EXPECT_EQ(s[2], r + u"/S1/z00.DXF"_s);

    // The own folder: 80 other DXF files are taken, 81 are not.
    for (int i = 0; i < 80; ++i) prazdny(r + u"/DXF/v%1.dxf"_s.arg(i));
    EXPECT_EQ(_surodenci(r + u"/DXF/517.dxf"_s).size(), 14 + 80);
    prazdny(r + u"/DXF/v80.dxf"_s);
    EXPECT_EQ(_surodenci(r + u"/DXF/517.dxf"_s).size(), 14);
    // A sibling folder of 80 drawings is taken, of 81 skipped whole.
    QDir(r).mkpath(u"S2"_s);
    for (int i = 0; i < 80; ++i) prazdny(r + u"/S2/w%1.dxf"_s.arg(i));
    EXPECT_EQ(_surodenci(r + u"/DXF/517.dxf"_s).size(), 14 + 80);
    prazdny(r + u"/S2/w80.dxf"_s);
    EXPECT_EQ(_surodenci(r + u"/DXF/517.dxf"_s).size(), 14);
    // The own folder with 321 entries of any kind contributes nothing.
    QTemporaryDir t2;
    QDir(t2.path()).mkpath(u"A"_s);
    prazdny(t2.path() + u"/A/f.dxf"_s);
    prazdny(t2.path() + u"/A/g.dxf"_s);
    // With f.dxf and g.dxf this makes 320 entries, the most that are looked at. One text file more
    // and even g.dxf is no longer found.
    for (int i = 0; i < 318; ++i) prazdny(t2.path() + u"/A/n%1.txt"_s.arg(i));
    EXPECT_EQ(_surodenci(t2.path() + u"/A/f.dxf"_s), QStringList{t2.path() + u"/A/g.dxf"_s});
    prazdny(t2.path() + u"/A/n318.txt"_s);
    EXPECT_TRUE(_surodenci(t2.path() + u"/A/f.dxf"_s).isEmpty());
    // At most 320 paths, in the order above.
    QTemporaryDir t3;
    for (const char* d : {"A", "B", "C", "D", "E"}) {
        QDir(t3.path()).mkpath(base::to_q(d));
        for (int i = 0; i < 70; ++i) prazdny(t3.path() + u"/%1/%2.dxf"_s.arg(base::to_q(d)).arg(i, 2, 10, QLatin1Char('0')));
    }
    s = _surodenci(t3.path() + u"/A/00.dxf"_s);
    // The own folder gives 69 drawings, as the flame-cut file is left out, and B, C and D give 210
    // more. That leaves 41 of the 320 places for E, so the last one is number 40 counted from
    // zero.
    EXPECT_EQ(s.size(), 320);
    EXPECT_EQ(s.back(), t3.path() + u"/E/40.dxf"_s);
    // At a drive root the folder is its own parent: its drawings once, never
    // the flame-cut file itself.
    s = _surodenci_z(r + u"/DXF/517.dxf"_s, r + u"/S1"_s, r + u"/S1"_s);
    // The same folder is handed over as own folder and parent, yet each of its twelve drawings
    // appears once. With one of them as the flame-cut file, eleven remain.
    EXPECT_EQ(s.size(), 12);
    EXPECT_EQ(std::set<QString>(s.begin(), s.end()).size(), 12u);
    s = _surodenci_z(r + u"/S1/z00.DXF"_s, r + u"/S1"_s, r + u"/S1"_s);
    EXPECT_EQ(s.size(), 11);
    EXPECT_FALSE(s.contains(r + u"/S1/z00.DXF"_s));
    // A folder that cannot be listed leaves nothing (a folder the user may
    // not read: SiblingsBeyondAnUnreadableFolder).
    EXPECT_TRUE(_surodenci(u"/nonexistent/DXF/517.dxf"_s).isEmpty());
}

// The siblings of a flame-cut file listed in a child process of this test
// program as a user the folders' permissions hold: as root the child first
// becomes the unprivileged user nobody, so that a folder without read
// permission is unreadable there too.
const base::child::TaskRegistration SURODENCI_AKO_POUZIVATEL(
    "zakazka-surodenci", [](const base::Json& args, base::child::Channel& ch) {
        // The group is changed before the user, because a process that has given up root may no
        // longer change its group. Exit code 3 marks a failed change, so the parent's check of the
        // exit code tells it from a wrong listing.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 3;
        const QStringList s = _surodenci(QString::fromStdString(args.value("cesta", std::string())));
        // Only the number of drawings goes back to the parent, which is all the test compares.
        ch.send(base::Json{{"pocet", s.size()}});
        return 0;
    });

// A sanitizer build's runtime reads the suppressions files its options name
// when the process ends (the leak check's at its check), in the child by
// then as the user nobody, who may not read a checkout in a private folder.
// While this lives, the child's options name copies that every user may
// read; the options are restored afterwards.
class SupresieProKazdeho {
public:
    explicit SupresieProKazdeho(const QString& priecinok) {
        for (const char* meno : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
            // Keeps the original bytes, so that the variable can later be put back exactly as it
            // was.
            const QByteArray volby = qgetenv(meno);
            // Options are separated by a colon, a comma or white space.
            static const QRegularExpression subor(QStringLiteral(R"((^|[:,\s])suppressions=([^:,\s]+))"));
            QString nove = QString::fromLocal8Bit(volby);
            const QRegularExpressionMatch m = subor.match(nove);
            if (!m.hasMatch()) continue;
            const QString kopia = priecinok + u"/"_s + base::to_q(meno).toLower() + u".supp"_s;
            // Copying does not overwrite an existing file, so a leftover copy has to go first.
            QFile::remove(kopia);
            if (!QFile::copy(m.captured(2), kopia) ||
                !QFile::setPermissions(kopia, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther))
                continue;  // a file the runtime could not read either: left as it was
            // Only the path is exchanged; the other options in the variable stay as they are. The
            // change is made in this process's environment, which the child receives when it is
            // started.
            nove.replace(m.capturedStart(2), m.capturedLength(2), kopia);
            povodne_.emplace_back(meno, volby);
            qputenv(meno, nove.toLocal8Bit());
        }
    }
    ~SupresieProKazdeho() {
        // Only variables that were really changed are in the list, so an unset one is not created
        // here.
        for (const auto& [meno, volby] : povodne_) qputenv(meno, volby);
    }
    // A copy would restore the environment a second time, possibly after someone else had changed
    // it.
    SupresieProKazdeho(const SupresieProKazdeho&) = delete;
    SupresieProKazdeho& operator=(const SupresieProKazdeho&) = delete;

private:
    // The names point to string literals, which live as long as the program.
    std::vector<std::pair<const char*, QByteArray>> povodne_;
};

TEST(Surodenci, SiblingsBeyondAnUnreadableFolder) {
    // The tree where the child's user can walk it: a folder open to every
    // user (the root's own temporary folder is not).
    const bool root = geteuid() == 0;
    QTemporaryDir tmp(root ? u"/tmp/velbrant-surodenci-XXXXXX"_s : QDir::tempPath() + u"/s-XXXXXX"_s);
    ASSERT_TRUE(tmp.isValid());
    const QString r = tmp.path();
    const auto otvorene = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                          QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    for (const char* d : {"DXF", "S1", "S0"}) QDir(r).mkpath(base::to_q(d));
    prazdny(r + u"/DXF/517.dxf"_s);
    prazdny(r + u"/S1/z.dxf"_s);
    prazdny(r + u"/S0/a.dxf"_s);
    // The temporary folder itself is in the list as the empty name. Every folder on the way needs
    // the execute permission for the child's user, not only those that are listed.
    for (const char* d : {"", "/DXF", "/S1", "/S0"}) ASSERT_TRUE(QFile::setPermissions(r + base::to_q(d), otvorene));
    // What the child's sanitizer runtime reads, in a folder of its own that
    // every user may read.
    QTemporaryDir sup(root ? u"/tmp/velbrant-supresie-XXXXXX"_s : QDir::tempPath() + u"/p-XXXXXX"_s);
    ASSERT_TRUE(sup.isValid());
    ASSERT_TRUE(QFile::setPermissions(sup.path(), otvorene));
    const SupresieProKazdeho supresie(sup.path());
    // Runs the listing in a fresh child and returns the number it reports, or -1 when no message
    // arrived. A failed child is therefore not mistaken for an empty listing, which would be 0.
    auto surodenci = [&] {
        base::child::Options o;
        o.task = "zakazka-surodenci";
        o.args = base::Json{{"cesta", (r + u"/DXF/517.dxf"_s).toStdString()}};
        o.timeout = std::chrono::seconds(60);
        const base::child::Result v = base::child::run(o);
        EXPECT_EQ(v.outcome, base::child::Outcome::Exited) << v.stderr_tail;
        EXPECT_EQ(v.exit_code, 0) << v.stderr_tail;
        return v.messages.empty() ? -1 : v.messages.front().value("pocet", -1);
    };
    // Both sibling folders read: their two drawings.
    EXPECT_EQ(surodenci(), 2);
    // S0 unreadable for the child's user: nothing of the siblings.
    ASSERT_TRUE(QFile::setPermissions(r + u"/S0"_s, QFileDevice::Permissions()));
    // The drawing in the readable S1 is dropped as well: an unreadable sibling folder empties the
    // whole result.
    EXPECT_EQ(surodenci(), 0);
    // Opened again so that the temporary tree can be removed when the test ends.
    ASSERT_TRUE(QFile::setPermissions(r + u"/S0"_s, otvorene));
}

TEST(VykresyZostav, RecordsSizesMarkersAndTheSharedCache) {
    QTemporaryDir tmp;
    const QString p = tmp.path() + u"/Z1.dxf"_s;
    // The extra texts give the assembly its own count: "1ks" lies 50 to the right of the heading
    // "FM1" and 10 below it, inside the window that is searched.
    zostava(p, u"FM1"_s, {zakazka_kontext_L({"1", "2", "PL10*120", "5,5"})}, {{u"FM1"_s, 100, 200}, {u"1ks"_s, 150, 190}});
    const std::optional<_Vykres> v = _nacitaj_vykres(p);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->cesta, p);
    EXPECT_EQ(v->riadky, (std::vector<QStringList>{zakazka_kontext_L({"1", "2", "PL10*120", "5,5"})}));
    EXPECT_EQ(v->zostava, u"FM1"_s);
    EXPECT_EQ(v->pocet_zostavy, 1);
    // Read once per version of the file: the entry stays when the file is gone.
    // A drawing only consulted leaves the shared document cache again.
    EXPECT_FALSE(drawing::diely::DOCS().contains(drawing::diely::kluc(p)));

    // Exactly 8 MiB is read, one byte more is not opened.
    VzorkaVykresu vz;
    auto& m = vz.model();
    zakazka_kontext_T(m, u"Poz."_s, 0, 50), zakazka_kontext_T(m, u"Ks"_s, 20, 50), zakazka_kontext_T(m, u"1"_s, 0, 55), zakazka_kontext_T(m, u"2"_s, 20, 55);
    QByteArray text = vz.doc().to_dxf();
    const qsizetype ciel = 8 * 1024 * 1024;
    for (const qsizetype n : {ciel, ciel + 1}) {
        const QString q = tmp.path() + u"/V%1.dxf"_s.arg(n);
        // The file is brought to an exact size with a DXF comment, group code 999, which does not
        // change the drawing. The five bytes taken off are "999", its line end and the line end
        // after the filling.
        QByteArray obsah = QByteArray("999\n") + QByteArray(n - text.size() - 5, 'x') + QByteArray("\n") + text;
        ASSERT_EQ(obsah.size(), n);
        QFile f(q);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obsah);
        f.close();
        EXPECT_EQ(_nacitaj_vykres(q).has_value(), n == ciel) << n;
    }
    // Without any of the eight markers the drawing is not parsed.
    VzorkaVykresu bez;
    // The headings are in small letters, which the search in the raw bytes does not accept.
    zakazka_kontext_T(bez.model(), u"pos"_s, 0, 50), zakazka_kontext_T(bez.model(), u"ks"_s, 20, 50), zakazka_kontext_T(bez.model(), u"1"_s, 0, 55), zakazka_kontext_T(bez.model(), u"2"_s, 20, 55);
    bez.doc().saveas(tmp.path() + u"/bez.dxf"_s);
    EXPECT_FALSE(_nacitaj_vykres(tmp.path() + u"/bez.dxf"_s));
    // A drawing that mentions "Item" in a note but has no parts list: none, again from the cache.
    VzorkaVykresu item;
    // "Item" passes the search in the raw bytes, so this drawing is parsed and only then found to
    // have no list.
    zakazka_kontext_T(item.model(), u"Item poznámka"_s, 0, 0);
    item.doc().saveas(tmp.path() + u"/item.dxf"_s);
    EXPECT_FALSE(_nacitaj_vykres(tmp.path() + u"/item.dxf"_s));
    EXPECT_FALSE(_nacitaj_vykres(tmp.path() + u"/item.dxf"_s));
    // A missing file gives no record and raises nothing.
    EXPECT_FALSE(_nacitaj_vykres(tmp.path() + u"/neexistuje.dxf"_s));

    // A drawing the conversion had loaded before keeps its shared document.
    const QString s = tmp.path() + u"/Z2.dxf"_s;
    zostava(s, u"FM2"_s, {zakazka_kontext_L({"1", "2", "x"})});
    const drawing::diely::Dokument zdielany = drawing::diely::nacitaj(s);
    // Marks the shared document the way other readers store their results on it; loading it anew
    // would lose such data.
    zdielany->set_attr("_vlb_test", 1);
    ASSERT_TRUE(_nacitaj_vykres(s));
    const auto ostal = drawing::diely::DOCS().get(drawing::diely::kluc(s));
    ASSERT_TRUE(ostal);
    // The same object, not merely an equal one: the entry was neither removed nor replaced while
    // the record was read.
    EXPECT_EQ(ostal->get(), zdielany.get());
}

TEST(VykresyZostav, TitleBlockMarkAndCountUnderTheHeading) {
    VzorkaVykresu v;
    auto& m = v.model();
    v.blok(u"RAM"_s);
    dxf::entities::Insert* i = m.add_blockref(u"RAM"_s, {0, 0, 0});
    // The tag is recognised in mixed case, but its blank value is passed over in favour of the
    // next attribute. That one has an addition after the known spelling and still counts, and its
    // spaces are cut off.
    i->add_attrib(u"Číslo_součásti"_s, u"   "_s, {0, 0, 0});
    i->add_attrib(u"CISLO_SOUCASTI_X"_s, u" FM1 "_s, {0, 0, 0});
    EXPECT_EQ(_cislo_dielu(v.doc()), u"FM1"_s);
    EXPECT_EQ(_cislo_dielu(*dxf::entities::Document::new_document()), QString());
    // Without a mark there is no heading to look for, so the answer is none at once.
    EXPECT_FALSE(_pocet_pod_nadpisom(v.doc(), QString()));
    // The heading is found in small letters for the mark "FM1". The four texts that follow each
    // miss one condition: not below, 120 across, 250 down, and a figure of five digits.
    zakazka_kontext_T(m, u"fm1"_s, 100, 200);
    zakazka_kontext_T(m, u"2 KS"_s, 100, 200);   // same height: not under the heading
    zakazka_kontext_T(m, u"7ks"_s, 220, 190);    // 120 across: outside
    zakazka_kontext_T(m, u"8ks"_s, 100, -50);    // 250 down: outside
    zakazka_kontext_T(m, u"12345ks"_s, 110, 150);
    // No valid count in the window means unknown, not zero.
    EXPECT_FALSE(_pocet_pod_nadpisom(v.doc(), u"FM1"_s));
    zakazka_kontext_T(m, u"1ks"_s, 150, 190);
    EXPECT_EQ(_pocet_pod_nadpisom(v.doc(), u"FM1"_s), 1);
    zakazka_kontext_T(m, u"3 ks"_s, 160, 180);  // two counts under that heading: the later heading decides
    EXPECT_FALSE(_pocet_pod_nadpisom(v.doc(), u"FM1"_s));
    // The first heading now has two counts below it and decides nothing. This second one has
    // exactly one, 100 below, and supplies the answer.
    zakazka_kontext_T(m, u"FM1"_s, 1000, 1000);
    zakazka_kontext_T(m, u"4ks"_s, 1000, 900);
    EXPECT_EQ(_pocet_pod_nadpisom(v.doc(), u"FM1"_s), 4);
}

// ---------------------------------------------------------------------------
// Part data from sibling parts lists

struct Zakazka {
    // The temporary tree lasts as long as the object. Building one per case also keeps cases apart
    // in the record cache, whose keys contain the path.
    QTemporaryDir tmp;
    QString cesta;  // the flame-cut file
    // Creates the flame-cut file in one folder and an empty folder for assembly drawings beside
    // it, so that drawings written there are siblings. The file's content is never read, so it
    // stays empty.
    explicit Zakazka(const char* znacka) {
        QDir(tmp.path()).mkpath(u"DXF"_s);
        QDir(tmp.path()).mkpath(u"ZOST"_s);
        cesta = tmp.path() + u"/DXF/"_s + base::to_q(znacka) + u".dxf"_s;
        prazdny(cesta);
    }
    QString v(const char* meno) const { return tmp.path() + u"/ZOST/"_s + base::to_q(meno); }
};

TEST(ZKusovnika, CountsOfAssembliesAndTheirSources) {
    // A plain word is no mark, so the answer comes before any folder is looked at; the path does
    // not need to exist.
    EXPECT_FALSE(z_kusovnika(u"/x/1.dxf"_s, u"Ocel"_s));
    {
        Zakazka z("T1-2-11");
        // Z1 needs two of the part for one FM1, and Z2 lists FM1 three times, which makes 6. Z1 is
        // the source of the result, while Z2 only supplies the number of assemblies.
        zostava(z.v("Z1.dxf"), u"FM1"_s, {zakazka_kontext_L({"T1-2-11", "2", "PL8", "x"})});
        zostava(z.v("Z2.dxf"), u"CELOK"_s, {zakazka_kontext_L({"FM1", "3", "x", "x"})});
        const auto r = z_kusovnika(z.cesta, u"T1-2-11"_s);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->ks_celkom, 6);
        EXPECT_EQ(r->pocty, (std::vector<Pocty>{{u"FM1"_s, 2, 3, u"Z1.dxf"_s}}));
        EXPECT_EQ(r->vykres, z.v("Z1.dxf"));
        EXPECT_EQ(r->hrubka_pl, 8);
        const base::Json j = na_json(*r);
        std::vector<std::string> kluce;
        for (auto it = j.begin(); it != j.end(); ++it) kluce.push_back(it.key());
        // The keys keep the order they were written in. `rozmery` and `popis` are missing, since
        // this kind of parts list sets neither.
        EXPECT_EQ(kluce, (std::vector<std::string>{"vykres", "ks_celkom", "pocty", "akost", "hrubka_pl", "sirka", "hmotnost",
                                                   "skupina", "rozpor"}));
        // A third drawing asks for four FM1 against the three of Z2. The number of assemblies
        // becomes unknown and the total falls back to the 2 of a single assembly.
        zostava(z.v("Z3.dxf"), u"INY"_s, {zakazka_kontext_L({"FM1", "4", "x", "x"})});
        const auto s = z_kusovnika(z.cesta, u"T1-2-11"_s);
        EXPECT_EQ(s->ks_celkom, 2);
        EXPECT_EQ(s->pocty.front().pocet_zostav, std::nullopt);
    }
    {
        Zakazka z("T1-2-11");
        // No other drawing lists FM1, so the "3ks" under its heading on the own drawing is used: 2
        // × 3 = 6.
        zostava(z.v("Z1.dxf"), u"FM1"_s, {zakazka_kontext_L({"T1-2-11", "2", "x"})}, {{u"FM1"_s, 100, 200}, {u"3ks"_s, 120, 190}});
        EXPECT_EQ(z_kusovnika(z.cesta, u"T1-2-11"_s)->ks_celkom, 6);
        // Written over the same path without a title block. The changed size gives the record a
        // new key, so the earlier answer is not returned.
        zostava(z.v("Z1.dxf"), {}, {zakazka_kontext_L({"T1-2-11", "2", "x"})});
        const auto r = z_kusovnika(z.cesta, u"T1-2-11"_s);
        EXPECT_EQ(r->ks_celkom, 2);
        EXPECT_EQ(r->pocty.front().pocet_zostav, std::nullopt);
    }
    {
        // A count that is no whole number; the same drawing in two sibling folders.
        Zakazka z("T5");
        // The drawing is still found and reported; only the total is missing, since "2ks" is not a
        // plain number.
        zostava(z.v("Z1.dxf"), u"A"_s, {zakazka_kontext_L({"T5", "2ks", "x"})});
        EXPECT_FALSE(z_kusovnika(z.cesta, u"T5"_s)->ks_celkom);
        QDir(z.tmp.path()).mkpath(u"KOPIA"_s);
        zostava(z.v("Z1.dxf"), u"A"_s, {zakazka_kontext_L({"T5", "2", "x"})});
        zostava(z.tmp.path() + u"/KOPIA/Z1.dxf"_s, u"A"_s, {zakazka_kontext_L({"T5", "2", "x"})});
        const auto r = z_kusovnika(z.cesta, u"T5"_s);
        EXPECT_EQ(r->pocty.size(), 1u);
        // KOPIA comes before ZOST in the parent's listing, so its copy is met first and named as
        // the source. The second copy has the same assembly and count and adds nothing.
        EXPECT_EQ(r->vykres, z.tmp.path() + u"/KOPIA/Z1.dxf"_s);
        EXPECT_EQ(r->ks_celkom, 2);
    }
    {
        // Four sub-assemblies with one thickness; one assembly with two counts.
        Zakazka z("T6");
        // Four different assemblies each use the part once. They agree on the thickness, so it is
        // given, but with more than one listing no total is formed.
        for (const char* a : {"A1", "A2", "A3", "A4"})
            zostava(z.v((QString(base::to_q(a)) + u".dxf"_s).toUtf8().constData()), base::to_q(a), {zakazka_kontext_L({"T6", "1", "PL10", "x"})});
        const auto r = z_kusovnika(z.cesta, u"T6"_s);
        EXPECT_EQ(r->pocty.size(), 4u);
        EXPECT_FALSE(r->ks_celkom);
        EXPECT_EQ(r->hrubka_pl, 10);
        Zakazka y("T6");
        // One assembly mark with two different counts makes two listings, not a copy, and
        // therefore no total either.
        zostava(y.v("B1.dxf"), u"B"_s, {zakazka_kontext_L({"T6", "1", "x"})});
        zostava(y.v("B2.dxf"), u"B"_s, {zakazka_kontext_L({"T6", "2", "x"})});
        EXPECT_FALSE(z_kusovnika(y.cesta, u"T6"_s)->ks_celkom);
    }
    {
        // Two assemblies without a mark each list the part twice: two listings,
        // no unambiguous total.
        Zakazka z("T7");
        zostava(z.v("P1.dxf"), {}, {zakazka_kontext_L({"T7", "2", "x"})});
        zostava(z.v("P2.dxf"), {}, {zakazka_kontext_L({"T7", "2", "x"})});
        const auto r = z_kusovnika(z.cesta, u"T7"_s);
        EXPECT_EQ(r->pocty.size(), 2u);
        EXPECT_FALSE(r->ks_celkom);
    }
}

TEST(ZKusovnika, ConflictsGradesAndGroups) {
    {
        Zakazka z("T2-1");
        zostava(z.v("Z1.dxf"), u"A1"_s, {zakazka_kontext_L({"T2-1", "1", "PL10", "2,5"})});
        zostava(z.v("Z2.dxf"), u"A2"_s, {zakazka_kontext_L({"T2-1", "1", "PL12", "2,6"})});
        const auto r = z_kusovnika(z.cesta, u"T2-1"_s);
        // The weights 2.5 and 2.6 differ too, but only the thicknesses are named, as they take
        // precedence.
        EXPECT_EQ(r->rozpor, u"kusovníky uvádzajú pre značku „T2-1“ rôzne hrúbky (10 mm Z1; 12 mm Z2)"_s);
        EXPECT_FALSE(r->hrubka_pl);
        EXPECT_FALSE(r->ks_celkom);
    }
    {
        Zakazka z("K5");
        zostava(z.v("ZB-01.dxf"), u"A1"_s, {zakazka_kontext_L({"K5", "1", "PL8", "S235JR", "1,2"})});
        zostava(z.v("ZB-02.dxf"), u"A2"_s, {zakazka_kontext_L({"K5", "1", "PL8", "S355J2", "1,25"})});
        // The dash is neither a grade nor a weight. This drawing still appears in the conflict
        // text as one without a weight, and does not keep the other two from being compared.
        zostava(z.v("ZB-03.dxf"), u"A3"_s, {zakazka_kontext_L({"K5", "1", "PL8", "-"})});
        const auto r = z_kusovnika(z.cesta, u"K5"_s);
        EXPECT_EQ(r->rozpor,
                  u"kusovníky uvádzajú pre značku „K5“ rôznu hmotnosť kusa (1.2 kg ZB-01; 1.25 kg ZB-02; bez hmotnosti ZB-03)"_s);
        // The first weight stated is kept in spite of the conflict, and the agreed thickness is
        // given as usual.
        EXPECT_EQ(r->hmotnost, 1.2);
        EXPECT_EQ(r->hrubka_pl, 8);
        EXPECT_EQ(r->akost, QString());  // two grades: none, and no conflict text of their own
    }
    {
        Zakazka z("K5-3-20B");
        // K5-3-20A belongs to a group with B in one drawing and with C in the other. The weights
        // are equal, so the differing groups alone cause the conflict text, which then shows 12.4
        // kg twice.
        zostava(z.v("ZB-01.dxf"), u"A1"_s, {zakazka_kontext_L({"K5-3-20A+B", "1", "PL8", "12,4"})});
        zostava(z.v("ZB-02.dxf"), u"A2"_s, {zakazka_kontext_L({"K5-3-20A+C", "1", "PL8", "12,4"})});
        auto r = z_kusovnika(z.cesta, u"K5-3-20A"_s);
        EXPECT_EQ(r->rozpor, u"kusovníky uvádzajú pre značku „K5-3-20A“ rôznu hmotnosť kusa (12.4 kg ZB-01; 12.4 kg ZB-02)"_s);
        EXPECT_EQ(r->skupina, zakazka_kontext_L({"K5-3-20A", "K5-3-20B"}));
        r = z_kusovnika(z.cesta, u"K5-3-20B"_s);
        EXPECT_EQ(r->skupina, zakazka_kontext_L({"K5-3-20A", "K5-3-20B"}));
        // Only the first drawing names K5-3-20B, so nothing contradicts its group.
        EXPECT_EQ(r->rozpor, QString());
        EXPECT_FALSE(z_kusovnika(z.cesta, u"k5-3-20b"_s));  // group members only in their own letter case
    }
}

// ---------------------------------------------------------------------------
// Advance Steel part sheets

// The one-part header of a sheet, read from a text "HDR|n|mark|profile|grade"
// (the multi-part sheet labels' own reader stands in for it here).
flat::plochy::Susedia hlavicka_listu() {
    // Supplies the header reader from the test itself, so these tests do not depend on how real
    // sheet labels are laid out.
    flat::plochy::Susedia s;
    s.hlavicka_advance_detail = [](const flat::plochy::Texty& tx) -> std::optional<flat::plochy::AdvanceHlavicka> {
        std::optional<flat::plochy::AdvanceHlavicka> h;
        for (const flat::plochy::TextovyZaznam& t : tx) {
            // Turned texts are ignored, and a second matching header makes the whole sheet
            // unreadable instead of letting the first one win.
            if (!t.text.startsWith(u"HDR|"_s) || t.rot != 0) continue;
            if (h) return std::nullopt;  // more than one header
            const QStringList c = t.text.split(QLatin1Char('|'));
            // The text is split at the bars without a check, so test headers need all five fields;
            // the grade may be empty, but its bar must be there.
            h = flat::plochy::AdvanceHlavicka{c[2], c[1].toInt(), c[3], c[4], 5, t.x, t.y};
        }
        return h;
    };
    return s;
}

void list_dielu(const QString& cesta, const char* hlavicka, std::initializer_list<const char*> texty = {}) {
    VzorkaVykresu v;
    v.ciara(v.model(), 0, 0, 100, 0);
    // The header goes to the paper space, while the line and the hole labels go to the model
    // space.
    zakazka_kontext_T(v.papier(), base::to_q(hlavicka), 10, 10);
    for (const char* t : texty) zakazka_kontext_T(v.model(), base::to_q(t), 0, 0);
    v.doc().saveas(cesta);
}

TEST(ListyAdvance, SheetIndexAndItsLimit) {
    QTemporaryDir tmp;
    const QString r = tmp.path();
    QDir(r).mkpath(u"REV1"_s);
    QDir(r).mkpath(u"REV2"_s);
    for (const char* n : {"REV1/Sheet 253 Part OF-10-1043 - A3.dxf", "REV2/Sheet 253 Part OF-10-1043 - A1-rev.dxf",
                          "Part 1043.dxf", "SHEET 3 PART AB_7.DXF", "poznamka.dxf", "Part_AB-7.dxf", "Sheet 12 Part AB 10.dxf"})
        prazdny(r + u"/"_s + base::to_q(n));
    const auto idx = _listy_dielov_advance(r);
    // Keys are in small letters. The two revisions in different folders share one key, so both
    // sheets stay available for comparison.
    EXPECT_EQ(idx->at(u"of-10-1043"_s).size(), 2);
    // "Part 1043" has no separator: its path is listed twice under "1043".
    EXPECT_EQ(idx->at(u"1043"_s).size(), 4);
    // "AB_7" is entered whole and by its last part. The file "Part_AB-7" adds no key, and neither
    // does "Part AB 10", which is why the index ends with four keys.
    EXPECT_TRUE(idx->count(u"ab_7"_s) && idx->count(u"7"_s));
    EXPECT_FALSE(idx->count(u"ab-7"_s));
    EXPECT_EQ(idx->size(), 4u);
    EXPECT_EQ(_listy_dielov_advance(r), idx);  // the same stored index
    // A missing folder gives an empty index, not a null one, so callers may look into it without a
    // check.
    EXPECT_TRUE(_listy_dielov_advance(r + u"/neexistuje"_s)->empty());
    const QStringList k = _korene_advance(u"/Z/DXF/517.dxf"_s);
    // The search starts two levels up: the parent of the file's folder and the folder above that.
    // At the root both are the root itself, which is then listed twice.
    EXPECT_EQ(k, (QStringList{u"/Z"_s, u"/"_s}));
    EXPECT_EQ(_korene_advance(u"/DXF/517.dxf"_s), (QStringList{u"/"_s, u"/"_s}));

    // The part sheet and the filler files together make n files. At 12000 the sheet is still
    // indexed; one more and the whole index is left empty.
    for (int n : {12000, 12001}) {
        QTemporaryDir t;
        QDir(t.path()).mkpath(u"A"_s);
        prazdny(t.path() + u"/A/Part 5.dxf"_s);
        for (int i = 1; i < n; ++i) prazdny(t.path() + u"/f%1"_s.arg(i));
        EXPECT_EQ(_listy_dielov_advance(t.path())->empty(), n == 12001) << n;
    }
}

TEST(ListyAdvance, PartSheetsCheckedAgainstTheDrawnPlate) {
    // Puts the test's header reader in place for the life of this object.
    flat::plochy::ZmenaSusedov sus(hlavicka_listu());
    QTemporaryDir tmp;
    const QString z = tmp.path() + u"/Z"_s;
    QDir(tmp.path()).mkpath(u"Z/DXF"_s);
    const QString vypalok = z + u"/DXF/517.dxf"_s;
    prazdny(vypalok);
    const QString list = z + u"/Sheet 12 Part AB-20-517 - A3.dxf"_s;
    list_dielu(list, "HDR|2|AB-20-517|PL 10x180x120|S355JR", {"4x Ø18", "Ø18", "2xØ22x60", "Ø 17,5"});
    // The file name 517 is the last part of the mark AB-20-517. The drawn 120.4 × 180 agrees with
    // the 180x120 of the sheet, in the other order and within the tolerance.
    auto r = z_listu_advance(vypalok, u"517"_s, 120.4, 180);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->hrubka, 10);
    EXPECT_EQ(r->pocet, 2);
    EXPECT_EQ(r->akost, u"S355JR"_s);
    EXPECT_EQ(r->profil, u"PL 10x180x120"_s);
    EXPECT_EQ(r->znacka, u"AB-20-517"_s);
    EXPECT_EQ(r->rozpor, QString());
    // Sorted by diameter, each label once: "4x Ø18" and "Ø18" fall together because the count in
    // front is dropped. The second number is the length of a slot and is 0 for a round hole.
    EXPECT_EQ(r->diery_popisy, (std::vector<PopisDiery>{{17.5, 0}, {18, 0}, {22, 60}}));
    // One millimetre over is still accepted here. At 181.5 the sheet is returned as well, but with
    // a text naming both pairs of sizes, so the caller learns of the mismatch instead of losing
    // the sheet.
    EXPECT_EQ(z_listu_advance(vypalok, u"517"_s, 181, 120)->rozpor, QString());
    EXPECT_EQ(z_listu_advance(vypalok, u"517"_s, 181.5, 120)->rozpor,
              u"list dielu Sheet 12 Part AB-20-517 - A3.dxf uvádza „PL 10x180x120“ (120 × 180), výpalok má 181.5 × 120"_s);
    // The flame-cut file may also bear the whole name of a sheet; the mark is then found in it.
    EXPECT_EQ(z_listu_advance(vypalok, u"Sheet 12 Part AB-20-517 - A3"_s, 120, 180)->znacka, u"AB-20-517"_s);
    // A single digit, seven digits and a word are not accepted as part numbers.
    for (const char* s : {"7", "1234567", "Plech"}) EXPECT_FALSE(z_listu_advance(vypalok, base::to_q(s), 120, 180)) << s;
    // The index of a folder is built once per run: each revision case gets its own tree.
    auto strom = [](QTemporaryDir& d, std::initializer_list<std::pair<const char*, const char*>> listy) {
        // Builds the folder layout anew with the given sheets and returns the path of the
        // flame-cut file.
        QDir(d.path()).mkpath(u"Z/DXF"_s);
        prazdny(d.path() + u"/Z/DXF/517.dxf"_s);
        for (const auto& [n, h] : listy) list_dielu(d.path() + u"/Z/"_s + base::to_q(n), h);
        return d.path() + u"/Z/DXF/517.dxf"_s;
    };
    {
        QTemporaryDir d;
        const QString v = strom(d, {{"Sheet 12 Part AB-20-517 - A3.dxf", "HDR|2|AB-20-517|PL 10x180x120|S355JR"},
                                    {"Sheet 12 Part AB-20-517 - A3-Rev1.dxf", "HDR|3|AB-20-517|PL 10x180x120|S355JR"}});
        // The two sheets state 2 and 3 pieces. Both are quoted, in name order: the hyphen before
        // "Rev1" sorts ahead of the dot.
        EXPECT_EQ(z_listu_advance(v, u"517"_s, 120, 180)->rozpor,
                  u"listy dielu sa líšia: Sheet 12 Part AB-20-517 - A3-Rev1.dxf: „PL 10x180x120“ 3× S355JR; " u"Sheet 12 Part AB-20-517 - A3.dxf: „PL 10x180x120“ 2× S355JR"_s);
    }
    {
        QTemporaryDir d;
        const QString v = strom(d, {{"Sheet 12 Part AB-20-517 - A3.dxf", "HDR|2|AB-20-517|PL 10x180x120|S355JR"},
                                    {"Sheet 12 Part AB-20-517 - A3-Rev1.dxf", "HDR|2|AB-20-517|PL 10x180x120|S355JR"}});
        r = z_listu_advance(v, u"517"_s, 120, 180);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->rozpor, QString());
        // Sheets that agree cause no conflict, and the one whose name sorts first is reported as
        // the source.
        EXPECT_EQ(r->vykres, d.path() + u"/Z/Sheet 12 Part AB-20-517 - A3-Rev1.dxf"_s);
        EXPECT_TRUE(r->diery_popisy.empty());
    }
    {
        QTemporaryDir d;
        const QString v = strom(d, {{"Sheet 12 Part AB-20-517 - A3.dxf", "HDR|2|AB-20-517|PL 10x180x120|S355JR"},
                                    {"Sheet 12 Part AB-20-517 - A3-Rev1.dxf", "HDR|3|AB-20-517|PL 10x180x120|"}});
        // A missing grade is a difference too and is shown as a dash.
        EXPECT_TRUE(z_listu_advance(v, u"517"_s, 120, 180)->rozpor.contains(u"3× —"_s));
    }
    {
        QTemporaryDir d;
        const QString v = strom(d, {{"Sheet 12 Part AB-20-517 - A3.dxf", "HDR|2|AB-20-517|HEB200|S355JR"}});
        // A sheet for a rolled section gives no plate data, although its mark fits the file name.
        EXPECT_FALSE(z_listu_advance(v, u"517"_s, 120, 180));
    }
    const base::Json j = na_json(ZListu{{}, 0, 0, {}, {}, {}, u"x"_s, {}});
    // Unset fields are left out of this form; only the conflict text given here remains.
    EXPECT_EQ(j.size(), 1u);

    std::vector<std::optional<QString>> t;
    // Five of these labels describe holes. A thread, a trailing word, a count with a unit and an
    // unfinished slot do not, and a missing text is skipped. "Ø22,0" and the slot 22 by 60 share a
    // diameter but remain two entries.
    for (const char* s : {"4x Ø18", "Ø18", "2xØ22x60", "Ø 17,5", "Ø22,0", "M20", "Ø22 hole", "4 ks Ø18", "Ø22x"}) t.push_back(base::to_q(s));
    t.push_back(std::nullopt);
    EXPECT_EQ(popisy_dier(t), (std::vector<PopisDiery>{{17.5, 0}, {18, 0}, {22, 0}, {22, 60}}));
}

// ---------------------------------------------------------------------------
// Assembly drawings of the Kiblo layout

void kiblo(const QString& cesta, const std::vector<QStringList>& riadky, std::initializer_list<const char*> ks = {}) {
    VzorkaVykresu v;
    auto& m = v.model();
    // The header stands at y 100 and the rows go down from it, unlike the parts lists drawn above.
    // The quantity comes first, so a row in the tests reads quantity, position, description,
    // material, weight.
    const double x[] = {0, 15, 30, 80, 110};
    const char* h[] = {"QTY", "POS", "DESCRIPTION", "MATERIAL", "WEIGHT"};
    for (int i = 0; i < 5; ++i) zakazka_kontext_T(m, base::to_q(h[i]), x[i], 100);
    double y = 100;
    for (const QStringList& r : riadky) {
        y -= 5;
        // An empty cell is not drawn at all, so the table has a true gap there; short rows simply
        // end earlier.
        for (int i = 0; i < r.size() && i < 5; ++i)
            if (!r[i].isEmpty()) zakazka_kontext_T(m, r[i], x[i], y);
    }
    double yy = 0;
    // Each count text gets its own line far to the right of the table, so that none of them is
    // read as a table cell.
    for (const char* k : ks) zakazka_kontext_T(m, base::to_q(k), 300, yy -= 10);
    v.doc().saveas(cesta);
}

TEST(Kiblo, KeysCountsNamesAndPairing) {
    using K = std::optional<std::pair<QString, int>>;
    const struct {
        const char* stem;
        K k;
    } kluce[] = {{"523-6", K{{u"523"_s, 6}}},       {"358-09", K{{u"358"_s, 9}}},   {"523_006", K{{u"523"_s, 6}}},
                 {"PL8-712-3-2ks", K{{u"712"_s, 3}}}, {"pl8 712-3", K{{u"712"_s, 3}}}, {"bl 12,5_40716_2", K{{u"40716"_s, 2}}},
                 {"PLT6-1234-2-10 KS", K{{u"1234"_s, 2}}}, {" 523-6 ", K{{u"523"_s, 6}}}, {"52-6", {}},
                 {"1234567-1", {}}, {"523-1000", {}}, {"523-6-2", {}}, {"523 - 6", {}}, {"konzola-523-6", {}},
                 {"p10_523-6", {}}, {"PL-523-6", {}}};
    // The refused names miss the pattern in one place each: too few or too many digits in the
    // number, a position of four digits, a third figure, spaces around the hyphen, a word in
    // front, or a plate mark that is unknown or lacks its figure.
    for (const auto& k : kluce) EXPECT_EQ(kluc_vypalku_kiblo(base::to_q(k.stem)), k.k) << k.stem;

    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath(u"A"_s);
    QDir(tmp.path()).mkpath(u"B"_s);
    const QString vyp = tmp.path() + u"/A/523-6.dxf"_s;
    prazdny(vyp);
    const QString d = tmp.path() + u"/A/004523.dxf"_s;
    // The second row is needed, since a table with fewer than two rows gives no record. The
    // position is written "06" and has to meet the 6 from the file name.
    kiblo(d, {{u"2"_s, u"06"_s, u"P 12-140x90"_s, u"S355J2"_s, u"1,19"_s}, {u"1"_s, u"07"_s, u"IPE 200-1500"_s, u"S235"_s, u"9"_s}},
          {"3 KS"});
    auto r = z_kusovnika_kiblo(vyp, u"523-6"_s, 140, 90);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->vykres, d);
    // Two pieces per assembly times the "3 KS" beside the table.
    EXPECT_EQ(r->ks_celkom, 6);
    EXPECT_EQ(r->pocty, (std::vector<Pocty>{{u"004523"_s, 2, 3, u"004523.dxf"_s}}));
    EXPECT_EQ(r->akost, u"S355J2"_s);
    EXPECT_EQ(r->hrubka_pl, 12);
    // The width stays empty here, because this layout states both sizes and hands them over
    // together in `rozmery`.
    EXPECT_FALSE(r->sirka);
    EXPECT_EQ(r->rozmery, (std::pair<double, double>{140, 90}));
    EXPECT_EQ(r->hmotnost, 1.19);
    EXPECT_TRUE(r->skupina.isEmpty());
    EXPECT_EQ(r->rozpor, QString());
    EXPECT_EQ(r->popis, u"P 12-140x90"_s);
    const base::Json j = na_json(*r);
    std::vector<std::string> kl;
    for (auto it = j.begin(); it != j.end(); ++it) kl.push_back(it.key());
    // The sizes and the description are set in this layout, so their two keys appear between the
    // others.
    EXPECT_EQ(kl, (std::vector<std::string>{"vykres", "ks_celkom", "pocty", "akost", "hrubka_pl", "sirka", "rozmery", "hmotnost",
                                            "skupina", "rozpor", "popis"}));

    // Without a count text (or with two different ones) the assemblies are unknown.
    const QString e = tmp.path() + u"/A/014523.dxf"_s;
    // Removed because 004523 and 014523 both end with 523, and both would otherwise be candidates.
    QFile::remove(d);
    kiblo(e, {{u"2"_s, u"6"_s, u"P 12-140x90"_s, u"S355J2"_s, u"1,19"_s}, {u"1"_s, u"7"_s, u"X"_s, base::to_q(""), base::to_q("")}},
          {"3 KS", "4 KS"});
    r = z_kusovnika_kiblo(vyp, u"523-6"_s, 140, 90);
    // Two different count texts cancel each other. The total then covers a single assembly, and
    // the number of assemblies is left empty instead of being shown as one.
    EXPECT_EQ(r->ks_celkom, 2);
    EXPECT_EQ(r->pocty.front().pocet_zostav, std::nullopt);
    // Sub-assemblies: the drawn plate picks the row; none fits: none.
    QFile::remove(e);
    // Both drawings bear the number 004523 and list position 6, but with different descriptions,
    // so both rows become candidates. Only the sizes of the drawn plate can separate them.
    kiblo(tmp.path() + u"/A/004523-01.dxf"_s, {{u"1"_s, u"6"_s, u"P 12-140x90"_s}, {u"1"_s, u"8"_s, u"X"_s}});
    kiblo(tmp.path() + u"/A/004523-02.DXF"_s, {{u"1"_s, u"6"_s, u"P 12-200x90"_s}, {u"1"_s, u"8"_s, u"X"_s}});
    r = z_kusovnika_kiblo(vyp, u"523-6"_s, 200, 90);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->popis, u"P 12-200x90"_s);
    // A plate of 300 × 100 fits neither row. Both stay candidates, their descriptions differ, and
    // so nothing is returned.
    EXPECT_FALSE(z_kusovnika_kiblo(vyp, u"523-6"_s, 300, 100));
    EXPECT_FALSE(z_kusovnika_kiblo(vyp, u"konzola-523-6"_s, 140, 90));

    // Names in a folder for the end 523, and the file itself is never a candidate.
    QTemporaryDir n;
    // Left out are numbers of four and eight digits, one that ends in 524, a sub-number of four
    // digits, another extension, and 004523-06.dxf, which plays the flame-cut file itself.
    for (const char* f : {"004523.dxf", "004523-02.DXF", "004523 Blad 2.dxf", "004523_blad_1.dxf", "004523-2-Blad-1.dxf",
                          "04523.dxf", "0523.dxf", "12345678.dxf", "004524.dxf", "004523-1234.dxf", "004523.dwg", "004523-06.dxf"})
        prazdny(n.path() + u"/"_s + base::to_q(f));
    QDir(n.path()).mkpath(u"x004523.dxf"_s);
    const QStringList c = _vykresy_podla_cisla(n.path() + u"/004523-06.dxf"_s, u"523"_s);
    QStringList mena;
    for (const QString& p : c) mena << QFileInfo(p).fileName();
    // Sorted by code point: after the common 004523 comes the space, then the hyphen, the dot and
    // the underscore. The extension is accepted in capitals too.
    EXPECT_EQ(mena, zakazka_kontext_L({"004523 Blad 2.dxf", "004523-02.DXF", "004523-2-Blad-1.dxf", "004523.dxf", "004523_blad_1.dxf", "04523.dxf"}));
}

TEST(Kiblo, AssembliesCountedFromTheirTexts) {
    // "3ks" and "3 KS" state the same number and count as one. Zero, four digits and a text with
    // more than the count in it are ignored, which leaves the number unknown, just as on a drawing
    // without texts.
    const struct {
        std::vector<const char*> t;
        std::optional<int> n;
    } pripady[] = {{{"3 KS"}, 3}, {{"3ks", "3 KS"}, 3}, {{" 12 Ks "}, 12}, {{"3 KS", "4 KS"}, std::nullopt},
                   {{"0 KS"}, std::nullopt}, {{"1000 KS"}, std::nullopt}, {{"3 KS + 1"}, std::nullopt}, {{}, std::nullopt}};
    for (const auto& p : pripady) {
        auto doc = dxf::entities::Document::new_document();
        for (const char* t : p.t) doc->modelspace().add_text(base::to_q(t));
        EXPECT_EQ(pocet_zostav(*doc), p.n);
    }
}

}  // namespace

}  // namespace zakazka_kontext_test
