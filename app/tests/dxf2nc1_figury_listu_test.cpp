// The stated figures of flat sheets read by every reader from one list of
// captions and units, through the converter's command on sheets the test
// writes: a flame-cut file's name held against its texts, mirror requests
// read from the whole of their count, fractions and zero thicknesses,
// stored cut-outs' counts, labels without a view. Each sheet's truth is
// its own figures, written down here by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <set>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "app/tests/dxf2nc1_beh.hpp"
#include "app/tests/dxf2nc1_diely.hpp"
#include "base/figury.hpp"
#include "base/py/pytext.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "order/tests/harky.hpp"
#include "order/tests/listy_plochych.hpp"

namespace dxf2nc1_figury_listu_test {

namespace {

using namespace Qt::StringLiterals;
using namespace dxf2nc1_diely;
using listy::List;

// The flame-cut plate 200 × 100 of `vypalok`, of thickness t.
Diel vypalok_t(const QString& poz, int pocet, double t) {
    return {poz, pocet, 200, 100, t, {{20, 20, 18}, {180, 20, 18}, {20, 80, 18}, {180, 80, 18}}};
}

// The row of the part says nothing of a count the drawing does not state.
void bez_varovania_poctu(const Beh1& b) {
    for (const Riadok& r : b.rep.riadky)
        EXPECT_FALSE(r.at(u"varovania"_s).contains(u"neuvádza počet kusov"_s)) << spoj(b);
}

// An ellipse about (x, y), its major axis `a` along x, drawn as a part edge.
void elipsa(List& l, double x, double y, double a, double pomer) {
    dxf::entities::AttrList at = listy::VzorkaVykresu::atributy(listy::HRANA);
    at.push_back({"center", dxf::tags::Value(dxf::tags::Vec3{x, y, 0})});
    at.push_back({"major_axis", dxf::tags::Value(dxf::tags::Vec3{a, 0, 0})});
    at.push_back({"ratio", dxf::tags::Value(pomer)});
    at.push_back({"end_param", dxf::tags::Value(6.283185307179586)});
    l.m().new_entity("ELLIPSE", at);
}

// A closed fit-point spline through four points round (x, y), drawn as a
// part edge: a curved cut-out.
void splajn(List& l, double x, double y, double r) {
    auto* s = l.m().new_entity("SPLINE", listy::VzorkaVykresu::atributy(listy::HRANA))->as<dxf::entities::Spline>();
    s->dxf().set("degree", dxf::tags::Value(3LL));
    s->dxf().set("flags", dxf::tags::Value(1LL));
    s->data_for_update().fit_points = {{x + r, y, 0}, {x, y + r, 0}, {x - r, y, 0}, {x, y - r, 0}, {x + r, y, 0}};
}

// The flame-cut plate 200 × 100 of PL8, 2 off (four holes Ø18, alike either
// way round), drawn whole in the block `blok`, which the sheet does not place.
List vypalok_v_bloku(const QString& blok) {
    List l;
    l.kam = &l.v.blok(blok);
    l.v.lwpoly(*l.kam, {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, true, listy::PeroVykresu{u"0"_s});
    for (const auto& [x, y] : {std::pair{20.0, 20.0}, {180.0, 20.0}, {20.0, 80.0}, {180.0, 80.0}})
        l.v.kruh(*l.kam, x, y, 9);
    l.v.text_na(*l.kam, u"Qty: 2x"_s, 50, 40);
    l.v.text_na(*l.kam, u"Profil: PL8"_s, 50, 50);
    l.kam = nullptr;
    return l;
}

}  // namespace

// ---------------------------------------------------------------------------
// A flame-cut file's name and its texts: two statements of one part

TEST(Dxf2nc1FiguryListu, AFlameCutFilesNameIsHeldAgainstItsTexts) {
    // The plate 200 × 100 under a name that states its thickness and count
    // ("PL10-2ks": PL10, 2 pieces; "10-plech-k6": 10 mm, 6 pieces) beside
    // texts that state them too, state only one, or state other figures.
    const struct {
        const char* subor;
        QStringList texty;
        int ks;                       // written with this count; 0: manual
        double t;                     // its thickness
        QStringList mena{};           // what the manual row names
        int rucny_ks = -1;            // the manual row's count, where the name states it
        const char* akost = nullptr;  // the NC1's grade, where the row says
        QString varovanie{};          // what the written row's warning names
        const char* poz = nullptr;    // the part's mark a text states (the name otherwise)
    } pripady[] = {
        {"PL10-2ks", {u"Thickness: 10"_s}, 2, 10},
        {"PL10-2ks", {u"Profil: PL10"_s}, 2, 10},
        {"PL10-2ks", {u"Qty: 2"_s, u"Thickness: 10"_s}, 2, 10},
        {"10-plech-k6", {u"Thickness: 10"_s}, 6, 10},
        {"PL10-2Stk", {u"Thickness: 10"_s}, 2, 10},
        {"PL10-2ks", {}, 2, 10},
        // The plate's mark apart from its figure, after the part's mark, or
        // the thickness's sign.
        {"PL 10 - 2 ks", {}, 2, 10},
        {"31_PL10-2ks", {}, 2, 10},
        {"t10-2ks", {}, 2, 10},
        {"PL10 - 2 szt", {}, 2, 10},
        {"10mm-2Stk", {}, 2, 10},
        {"Blech 10mm 2 Stück", {}, 2, 10},
        {"31_PL10-2ks", {u"Thickness: 12"_s}, 0, 10, {u"Thickness: 12"_s, u"31_PL10-2ks"_s}},
        {"t1O-2ks", {}, 0, 10, {u"„t1O“"_s}, 2},
        // The name against a text: neither is taken silently.
        {"PL10-2ks", {u"Thickness: 12"_s}, 0, 10, {u"Thickness: 12"_s, u"PL10-2ks"_s}},
        {"PL10-2ks", {u"Profil: PL12"_s}, 0, 10, {u"PL12"_s, u"PL10-2ks"_s}},
        {"PL10-2ks", {u"Qty: 3"_s, u"Thickness: 10"_s}, 0, 10, {u"Qty: 3"_s, u"PL10-2ks"_s}},
        {"10-plech-k6", {u"Qty: 3"_s, u"Thickness: 10"_s}, 0, 10, {u"Qty: 3"_s, u"10-plech-k6"_s}},
        {"PL10-2ks", {u"Qty: 3"_s}, 0, 10, {u"Qty: 3"_s, u"PL10-2ks"_s}},
        {"PL10-2ks", {u"Qty: 2"_s}, 2, 10},
        // A name that states the thickness alone, or beside words no figure
        // confirms: held against the texts all the same, never taken alone.
        {"PL10", {u"Thickness: 12"_s}, 0, 12, {u"Thickness: 12"_s, u"PL10"_s}},
        {"PL12", {u"Thickness: 15"_s, u"Qty: 2"_s}, 0, 15, {u"Thickness: 15"_s, u"PL12"_s}},
        {"PL10-kotva", {u"Thickness: 12"_s}, 0, 12, {u"Thickness: 12"_s, u"PL10-kotva"_s}},
        {"PL10", {u"Thickness: 10"_s, u"Qty: 2"_s}, 2, 10},
        // A count the name states that is no count of pieces.
        {"PL10-2,5ks", {u"Thickness: 10"_s}, 0, 10, {u"„2,5ks“"_s}},
        {"PL10-1Oks", {u"Thickness: 10"_s}, 0, 10, {u"„1Oks“"_s}},
        {"10-plech-k0", {u"Thickness: 10"_s}, 0, 10, {u"„k0“"_s}},
        {"10-plech-k1O", {u"Thickness: 10"_s}, 0, 10, {u"„k1O“"_s}},
        {"10-plech-k0", {}, 0, 10, {u"„k0“"_s}},
        {"PL10-2ks-3x", {u"Thickness: 10"_s}, 0, 10, {u"„2ks“, „3x“"_s}},
        {"PL10-4÷2ks", {u"Thickness: 10"_s}, 0, 10, {u"„4÷2ks“"_s}},
        // A name of figures in no form the reading takes, with nothing else to
        // tell the thickness: the row quotes the name.
        {"P10-2ks", {}, 0, 10, {u"„P10-2ks“"_s}},
        {"PL10-IVks", {}, 0, 10, {u"„PL10-IVks“"_s}},
        // Two plate members, and the name's part mark against the texts' mark.
        {"PL10-2ks-PL12", {}, 0, 10, {u"„PL10“, „PL12“"_s}, 2},
        {"PL10-2ks-PL10", {}, 2, 10},
        {"31-PL10-2ks", {u"Pos: 32"_s}, 0, 10, {u"„Pos: 32“"_s, u"pozíciu „31“"_s}},
        // The name's mark after a mark's caption is the mark the caption
        // introduces ("Pos12" is 12), held against the texts' mark as any.
        {"Pos12_PL10_2ks", {u"Pos: 12"_s}, 2, 10, {}, -1, nullptr, {}, "12"},
        {"Pos.12-PL10-2ks", {u"Pos: 12"_s}, 2, 10, {}, -1, nullptr, {}, "12"},
        {"Item12_PL10_2ks", {u"Pos: 12"_s}, 2, 10, {}, -1, nullptr, {}, "12"},
        {"Pos12_PL10_2ks", {u"Pos: 13"_s}, 0, 10, {u"„Pos: 13“"_s, u"pozíciu „12“"_s}},
        // A name that is a mark alone (its digits, or after a mark's
        // caption) is held so too; a name that is no mark (letters before
        // its digits may name a drawing or a section) or names the grade
        // states none.
        {"13", {u"Pos. 12"_s, u"Qty: 3"_s, u"Thickness: 10"_s}, 0, 10, {u"„Pos. 12“"_s, u"pozíciu „13“"_s}, 3},
        {"Pos13", {u"Pos: 12"_s, u"Qty: 3"_s, u"Thickness: 10"_s}, 0, 10, {u"„Pos: 12“"_s, u"pozíciu „13“"_s}, 3},
        {"T30", {u"Pos: 12"_s, u"Qty: 3"_s, u"Thickness: 10"_s}, 3, 10, {}, -1, nullptr, {}, "12"},
        {"12", {u"Pos. 12"_s, u"Qty: 3"_s, u"Thickness: 10"_s}, 3, 10, {}, -1, nullptr, {}, "12"},
        {"drawing-final", {u"Pos. 12"_s, u"Qty: 3"_s, u"Thickness: 10"_s}, 3, 10, {}, -1, nullptr, {}, "12"},
        {"S235", {u"Pos. 12"_s, u"Qty: 3"_s, u"Thickness: 10"_s}, 3, 10, {}, -1, nullptr, {}, "12"},
        // A thickness's caption of the one list before the name's figure
        // stands for the plate's mark ("THK12" as "t12"): read alone, and
        // held against the texts' thickness.
        {"THK10-2ks", {}, 2, 10},
        {"thk10-2ks", {u"Qty: 2"_s}, 2, 10},
        {"THK12-2ks", {u"Thickness: 10"_s}, 0, 10, {u"Thickness: 10"_s, u"THK12-2ks"_s}},
        {"THK12-3ks", {u"Qty: 3"_s, u"Thickness: 10"_s}, 0, 10, {u"Thickness: 10"_s, u"hrúbku 12"_s}},
        // The name's figures in full-width digits are its figures, the part
        // under its name of ASCII digits.
        {"PL１０-２ks", {}, 2, 10, {}, -1, nullptr, {}, "PL10-2ks"},
        {"PL１２-２ks", {u"Thickness: 10"_s}, 0, 10, {u"Thickness: 10"_s, u"hrúbku 12"_s}},
        // A thickness the name states that is no thickness: named, its
        // count still read.
        {"PL0-3ks", {}, 0, 10, {u"„PL0“"_s}, 3},
        {"PL0-3ks", {u"Thickness: 10"_s}, 0, 10, {u"„PL0“"_s}},
        {"PL0,4-2ks", {}, 0, 10, {u"„PL0,4“"_s}, 2},
        {"PL0,4-2ks", {u"Thickness: 10"_s}, 0, 10, {u"„PL0,4“"_s}},
        {"PL1O-2ks", {}, 0, 10, {u"„PL1O“"_s}, 2},
        {"PL10,5,0-2ks", {u"Thickness: 10"_s}, 0, 10, {u"„PL10,5,0“"_s}},
        {"PL10x2OOx100-2ks", {u"Thickness: 10"_s}, 0, 10, {u"„PL10x2OOx100“"_s}},
        // The name's grade against the texts' grade: one grade, or manual
        // naming both.
        {"PL10-2ks-S355J2", {u"Thickness: 10"_s, u"Material: S355J2"_s}, 2, 10, {}, -1, "S355J2"},
        {"PL10-2ks-S355J2", {u"Thickness: 10"_s, u"Material: S355J2+N"_s}, 2, 10, {}, -1, "S355J2+N"},
        // The grade the name alone states is the part's.
        {"PL10-2ks-S355J2", {u"Thickness: 10"_s}, 2, 10, {}, -1, "S355J2"},
        {"PL10-2ks-S355K2+N", {}, 2, 10, {}, -1, "S355K2+N"},
        {"PL10-2ks-S235JR", {u"Qty: 2"_s}, 2, 10, {}, -1, "S235JR"},
        {"PL10-2ks-S355J2", {u"Thickness: 10"_s, u"Material: S235JR"_s}, 0, 10, {u"„S235JR“"_s, u"„S355J2“"_s}, 2},
        {"PL10-2ks-S355J2",
         {u"Qty: 2"_s, u"Thickness: 10"_s, u"Material: S355JR"_s},
         0,
         10,
         {u"„S355JR“"_s, u"„S355J2“"_s}},
        {"PL10-2ks-S355J2", {u"Material: S235JR"_s}, 0, 10, {u"„S235JR“"_s, u"„S355J2“"_s}, 2},
        {"PL10-2ks-S355J2", {u"Material: S355J2"_s}, 2, 10},
        // The grade caption's value goes through the one reading of grades:
        // two grades in it are manual naming both, a grade alone on its
        // line is held against it, a value with no grade in it is written
        // as given and named.
        {"vypalok_a",
         {u"Qty: 2"_s, u"Thickness: 10"_s, u"Material: S355J2 / S235JR"_s},
         0,
         10,
         {u"„S355J2“"_s, u"„S235JR“"_s},
         2},
        {"vypalok_a", {u"Qty: 2"_s, u"Thickness: 10"_s, u"Material: S355J2; S235JR"_s}, 0, 10, {u"„S235JR“"_s}, 2},
        {"vypalok_a", {u"Qty: 2"_s, u"Thickness: 10"_s, u"Material: S355J2 oder S235JR"_s}, 0, 10, {u"oder"_s}, 2},
        {"vypalok_a",
         {u"Qty: 2"_s, u"Thickness: 10"_s, u"Material: S355J2"_s, u"S235JR"_s},
         0,
         10,
         {u"„S355J2“"_s, u"„S235JR“"_s},
         2},
        {"vypalok_a", {u"Qty: 2"_s, u"Thickness: 10"_s, u"Material: S355J2"_s, u"S355J2"_s}, 2, 10, {}, -1, "S355J2"},
        {"vypalok_a", {u"Qty: 2"_s, u"Thickness: 10"_s, u"S235JR"_s}, 2, 10, {}, -1, "S235JR"},
        // A grade with its material number is that grade; a number of
        // another steel, or a grade in free text, is named.
        {"vypalok_a", {u"Qty: 2"_s, u"Thickness: 10"_s, u"S235JR / 1.0038"_s}, 2, 10, {}, -1, "S235JR"},
        {"vypalok_a", {u"Qty: 2"_s, u"Thickness: 10"_s, u"1.0577/S355J2"_s}, 2, 10, {}, -1, "S355J2"},
        {"vypalok_a", {u"Qty: 2"_s, u"Thickness: 10"_s, u"S355J2 / 1.0038"_s}, 0, 10, {u"„S355J2 / 1.0038“"_s}},
        {"vypalok_a", {u"Qty: 2"_s, u"Thickness: 10"_s, u"Note S235"_s}, 0, 10, {u"„Note S235“"_s}},
        {"vypalok_a",
         {u"Qty: 2"_s, u"Thickness: 10"_s, u"Material: XYZ123"_s},
         2,
         10,
         {},
         -1,
         "XYZ123",
         u"materiál „XYZ123“ nie je akosť, ktorú tabuľky akostí poznajú"_s},
        // The name's sizes read whole and held against the plate.
        {"PL10x200x100-2ks", {u"Thickness: 10"_s}, 2, 10},
        // The texts' own statements of the thickness held against each
        // other, a plate designation among them, and the designation's width
        // against the outline 200 × 100: a disagreement names both.
        {"vypalok_a", {u"3 + PL10 + S355J2"_s, u"Thickness: 10"_s}, 3, 10},
        {"vypalok_a", {u"Qty: 3"_s, u"Profil: PL10"_s, u"Thickness: 10"_s}, 3, 10},
        {"vypalok_a",
         {u"3 + PL10 + S355J2"_s, u"Thickness: 12"_s},
         0,
         10,
         {u"„3 + PL10 + S355J2“"_s, u"„Thickness: 12“"_s},
         3},
        {"vypalok_a",
         {u"Qty: 3"_s, u"Profil: PL12"_s, u"Thickness: 10"_s},
         0,
         10,
         {u"„Profil: PL12“"_s, u"„Thickness: 10“"_s},
         3},
        {"vypalok_a", {u"Qty: 3"_s, u"Profil: PL10*100"_s}, 3, 10},
        {"vypalok_a", {u"Qty: 3"_s, u"Profil: PL10*250"_s}, 0, 10, {u"šírka 250"_s, u"200 × 100"_s}, 3},
        {"vypalok_a", {u"3 + PL10*250 + S355J2"_s}, 0, 10, {u"šírka 250"_s, u"200 × 100"_s}, 3},
        // A plate's designation alone on its line giving the thickness: the
        // line is the thickness's, read (the account names no text), and
        // held against another statement.
        {"vypalok_a", {u"Qty: 2"_s, u"PL12"_s}, 2, 12},
        {"vypalok_a", {u"Qty: 2"_s, u"BL12"_s}, 2, 12},
        {"vypalok_a", {u"Qty: 2"_s, u"P12mm"_s}, 2, 12},
        {"vypalok_a", {u"Qty: 2"_s, u"PL12"_s, u"Thickness: 10"_s}, 0, 10, {u"„PL12“"_s, u"„Thickness: 10“"_s}, 2},
        // A thickness after its short sign, under a name stating none.
        {"vypalok_a", {u"Qty: 2"_s, u"hr. 12"_s}, 2, 12},
        {"vypalok_a", {u"Qty: 2"_s, u"tl. 12 mm"_s}, 2, 12},
        {"vypalok_a", {u"Qty: 2"_s, u"s=12"_s}, 2, 12},
        {"vypalok_a", {u"Qty: 2"_s, u"Materialstärke: 12"_s}, 2, 12},
    };
    Davka d;
    int n = 0;
    for (const auto& c : pripady) d.pridaj(u"M"_s + QString::number(++n), vypalok(c.texty), base::to_q(c.subor));
    const std::map<QString, Beh1> b = d.preved(u"vypalky_mena"_s);
    n = 0;
    for (const auto& c : pripady) {
        const QString meno = u"M"_s + QString::number(++n), subor = base::to_q(c.subor);
        SCOPED_TRACE((subor + u" | "_s + c.texty.join(u" | "_s)).toStdString());
        const Beh1& r = b.at(meno);
        ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        if (c.ks) {
            napisany(r, vypalok_t(c.poz ? base::to_q(c.poz) : subor, c.ks, c.t));
            bez_varovania_poctu(r);
            if (!c.varovanie.isEmpty())
                EXPECT_TRUE(r.rep.riadky.front().at(u"varovania"_s).contains(c.varovanie)) << spoj(r);
            if (c.akost) {
                QFile f(QDir(r.out).filePath(r.rep.riadky.front().at(u"nc1"_s)));
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(nc1::parse_text(QString::fromUtf8(f.readAll())).header.grade, base::to_q(c.akost));
            }
            continue;
        }
        EXPECT_EQ(r.rep.riadky.front().at(u"nc1"_s), QString()) << spoj(r);
        for (const QString& m : c.mena) EXPECT_TRUE(menuje(r, m)) << m.toStdString() << "\n" << spoj(r);
        if (c.rucny_ks >= 0) EXPECT_EQ(r.rep.riadky.front().at(u"count"_s), QString::number(c.rucny_ks)) << spoj(r);
    }
}

TEST(Dxf2nc1FiguryListu, AMarkInFullWidthDigitsIsOneMarkInItsFileItsHeaderAndItsRow) {
    // Each reader's part mark written in full-width digits: label 102, the
    // Advance cell 502, heading 403, the title block's "Pos. 12", the
    // flame-cut text "Pos: 13", a flame-cut file named by its mark alone.
    // The mark is the mark of ASCII digits in the report row, the NC1 file's
    // name and its header, with no note of a folded mark; the part exact.
    const struct {
        const char* meno;
        std::function<List()> list;
        Diel diel;  // the part as the sheet states it, its mark of ASCII digits
        size_t riadkov;
        QString subor{};
    } pripady[] = {
        {"stitok",
         [] {
             std::vector<Stitok> s = STITKY();
             s[1].znacka = "１０２";
             return stitkovy_list(s);
         },
         stitky_diely()[1], 3},
        {"bunka",
         [] {
             std::vector<Bunka> b = BUNKY();
             b[1].znacka = "５０２";
             return advance_list(b);
         },
         advance_diely(3)[1], 3},
        {"nadpis",
         [] {
             std::vector<DielNadpisu> n = NADPISY();
             n[2].nadpis = u"Pos. ４０３ Blech t=１２ ... ４x"_s;
             return nadpisovy_list(n);
         },
         nadpisy_diely(u"nadpis"_s, 3)[2], 3},
        {"ramik",
         [] {
             return listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: ２"_s,
                                          {u"Pos. １２"_s, u"PL１０*２００"_s, u"1:10"_s});
         },
         ramik_diel(2), 1},
        {"vypalok",
         [] {
             return vypalok({u"Pos: １３"_s, u"Qty: ２"_s, u"Profil: PL８"_s});
         },
         vypalok_diel(u"13"_s, 2), 1},
        {"vypalokmeno",
         [] {
             return vypalok({u"Qty: ２"_s, u"Profil: PL8"_s});
         },
         vypalok_diel(u"905"_s, 2), 1, u"９０５"_s},
    };
    Davka d;
    for (const auto& c : pripady) d.pridaj(base::to_q(c.meno), c.list(), c.subor);
    const std::map<QString, Beh1> b = d.preved(u"siroke_cislice"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        EXPECT_EQ(r.beh.kod, 0) << spoj(r);
        EXPECT_EQ(r.rep.riadky.size(), c.riadkov) << spoj(r);
        napisany(r, c.diel);
        const std::vector<const Riadok*> rs = riadky(r, c.diel.poz);
        ASSERT_EQ(rs.size(), 1u) << spoj(r);
        EXPECT_EQ(rs.front()->at(u"nc1"_s), c.diel.poz + u".nc1"_s) << spoj(r);
        EXPECT_FALSE(rs.front()->at(u"varovania"_s).contains(u"hlavičke NC1"_s)) << spoj(r);
        QFile f(QDir(r.out).filePath(c.diel.poz + u".nc1"_s));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << spoj(r);
        EXPECT_EQ(nc1::parse_text(QString::fromUtf8(f.readAll())).header.piece, c.diel.poz);
        for (const QString& n : QDir(r.out).entryList({u"*.nc1"_s}))
            EXPECT_FALSE(n.contains(QRegularExpression(u"[\\x{ff10}-\\x{ff19}]"_s))) << n.toStdString();
    }
}

TEST(Dxf2nc1FiguryListu, APartMarkIsReadWholeByEveryReaderOrNamed) {
    // The title block's "Pos. <mark>" over PL10*200 at 1:10 and the
    // flame-cut text "Pos: <mark>", each sheet in a run of its own: a mark
    // with its hyphen written as a typographic dash or minus is the part's
    // mark, its file named so, its NC1 header writing "-" and its row naming
    // that; one that a blank splits (a suffix letter, a separator between blanks,
    // a second group of digits) is no mark the part is written under, and
    // its row names it.
    const struct {
        const char* znacka;
        const char* hlavicka;  // the NC1 header's mark; nullptr: manual, its text named
    } formy[] = {
        {"12-1", "12-1"},      {"12A", "12A"},           {"12\u20131", "12-1"}, {"12\u20141", "12-1"},
        {"12\u20111", "12-1"}, {"12\u22121", "12-1"},    {"12 A", nullptr},     {"12 / 1", nullptr},
        {"12 - 1", nullptr},   {"12 \u2013 1", nullptr}, {"7 09", nullptr},
    };
    const struct {
        const char* meno;
        std::function<List(const QString&)> list;
        std::function<Diel(const QString&)> diel;
        const char* popis;  // the mark's caption
    } citatelia[] = {
        {"ramik",
         [](const QString& t) {
             return listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s, {t, u"PL10*200"_s, u"1:10"_s});
         },
         [](const QString& z) {
             return Diel{z, 2, 300, 200, 10, {{50, 50, 18}}};
         },
         "Pos. "},
        {"vypalok",
         [](const QString& t) {
             return vypalok({t, u"Qty: 2"_s, u"Profil: PL8"_s});
         },
         [](const QString& z) { return vypalok_diel(z, 2); }, "Pos: "},
    };
    for (const auto& c : citatelia)
        for (const auto& f : formy) {
            const QString text = base::to_q(c.popis) + base::to_q(f.znacka);
            SCOPED_TRACE(std::string(c.meno) + " " + text.toStdString());
            Davka d;
            d.pridaj(u"list"_s, c.list(text), u"vykres"_s);
            const Beh1 r = d.preved(u"znacka_"_s + base::to_q(c.meno)).at(u"list"_s);
            EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
            if (!f.hlavicka) {
                EXPECT_EQ(r.beh.kod, 1) << spoj(r);
                EXPECT_TRUE(menuje(r, u"„"_s + text + u"“"_s)) << spoj(r);
                for (const Riadok& x : r.rep.riadky) EXPECT_EQ(x.at(u"nc1"_s), QString()) << spoj(r);
                continue;
            }
            const QString z = base::to_q(f.znacka), h = base::to_q(f.hlavicka);
            EXPECT_EQ(r.beh.kod, 0) << spoj(r);
            napisany(r, c.diel(z));
            QFile nc(QDir(r.out).filePath(z + u".nc1"_s));
            EXPECT_TRUE(nc.open(QIODevice::ReadOnly)) << spoj(r);
            if (nc.isOpen()) EXPECT_EQ(nc1::parse_text(QString::fromUtf8(nc.readAll())).header.piece, h);
            if (r.rep.riadky.size() == 1)
                EXPECT_EQ(r.rep.riadky.front()
                              .at(u"varovania"_s)
                              .contains(u"značka „"_s + z + u"“ je v hlavičke NC1 zapísaná ako „"_s + h),
                          z != h)
                    << spoj(r);
        }
}

TEST(Dxf2nc1FiguryListu, AGradeInLowerCaseIsTheGradeInEveryReader) {
    // The grade written in lower case, or spaced, as the title block's text
    // of its own under the framed plate 12, as the flame-cut file's
    // "Material:" line and under a label's scale ("1:10 <grade>"): the NC1
    // header holds the grade as the grade tables spell it, no row asks for
    // one.
    const struct {
        const char* akost;
        const char* zapis;
    } formy[] = {{"s235jr", "S235JR"}, {"s355j2", "S355J2"}, {"s355j2+n", "S355J2+N"}, {"S 235 JR", "S235JR"}};
    const struct {
        const char* meno;
        std::function<List(const QString&)> list;
        Diel diel;
    } citatelia[] = {
        {"ramik",
         [](const QString& a) {
             List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s);
             l.text(a, 200, -97, 3.5);
             return l;
         },
         ramik_diel(2)},
        {"vypalok",
         [](const QString& a) {
             return vypalok({u"Pos: 13"_s, u"Qty: 2"_s, u"Profil: PL8"_s, u"Material: "_s + a});
         },
         vypalok_diel(u"13"_s, 2)},
    };
    for (const auto& c : citatelia)
        for (const auto& f : formy) {
            SCOPED_TRACE(std::string(c.meno) + " " + f.akost);
            Davka d;
            d.pridaj(u"list"_s, c.list(base::to_q(f.akost)), u"vykres"_s);
            const Beh1 r = d.preved(u"akost_"_s + base::to_q(c.meno)).at(u"list"_s);
            EXPECT_EQ(r.beh.kod, 0) << spoj(r);
            napisany(r, c.diel);
            EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
            if (r.rep.riadky.size() == 1)
                EXPECT_FALSE(r.rep.riadky.front().at(u"varovania"_s).contains(u"akos"_s)) << spoj(r);
            QFile nc(QDir(r.out).filePath(c.diel.poz + u".nc1"_s));
            EXPECT_TRUE(nc.open(QIODevice::ReadOnly)) << spoj(r);
            if (nc.isOpen())
                EXPECT_EQ(nc1::parse_text(QString::fromUtf8(nc.readAll())).header.grade, base::to_q(f.zapis));
        }
}

namespace {

// A sheet reader's sound sheet, its first part under a mark and every part
// of a grade as the test writes them: the title block ("Pos. <mark>", the
// grade a text of its own), the flame-cut file ("Pos: <mark>", "Material:
// <grade>"), the label sheet (the mark right of the first label, "1:10
// <grade>" under it), the headings ("Pos. <mark> Blech t=10 ... 2x
// <grade>"), the Advance cells (the mark's cell, "<grade> - 1:10") and
// HiCAD's description "(3x) Fl 100x10 - 500 <mark> <grade>".
struct CitatelListu {
    const char* meno;
    std::function<List(const QString& z, const QString& a)> list;
    std::function<std::vector<Diel>(const QString& z)> diely;  // the first under z
    std::function<void(const QString& cesta, const QString& z, const QString& a)> zapis{};
    // The manual row of a mark that is none stands under the mark as stated
    // ("12 A"); the other readers' rows under a name of their own (the
    // file's, the label's, the view's), never under the mark's first group.
    bool riadok_znacky = false;
    // The grade stands in a place of its own (after its caption, on the
    // label's scale line, after HiCAD's mark): a text there that is no
    // grade is named.
    bool miesto_akosti = false;
};

const std::vector<CitatelListu>& citatelia_listov() {
    static const std::vector<CitatelListu> c{
        {"ramik",
         [](const QString& z, const QString& a) {
             List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s,
                                            {u"Pos. "_s + z, u"PL10*200"_s, u"1:10"_s});
             l.text(a, 200, -97, 3.5);
             return l;
         },
         [](const QString& z) {
             Diel d = ramik_diel(2);
             d.poz = z;
             return std::vector<Diel>{d};
         },
         {},
         true},
        {"vypalok",
         [](const QString& z, const QString& a) {
             return vypalok({u"Pos: "_s + z, u"Qty: 2"_s, u"Profil: PL8"_s, u"Material: "_s + a});
         },
         [](const QString& z) { return std::vector<Diel>{vypalok_diel(z, 2)}; },
         {},
         false,
         true},
        {"stitky",
         [](const QString& z, const QString& a) {
             std::vector<Stitok> st = STITKY();
             const QByteArray zz = z.toUtf8();
             st[0].znacka = zz.constData();
             for (Stitok& s : st) s.mierka = u"1:10 "_s + a;
             return stitkovy_list(st);  // the mark's text is written before `zz` goes
         },
         [](const QString& z) {
             std::vector<Diel> d = stitky_diely();
             d[0].poz = z;
             return d;
         },
         {},
         false,
         true},
        {"nadpisy",
         [](const QString& z, const QString& a) {
             std::vector<DielNadpisu> n = NADPISY();
             n[0].nadpis = u"Pos. "_s + z + u" Blech t=10 ... 2x"_s;
             for (DielNadpisu& d : n) d.nadpis += u" "_s + a;
             return nadpisovy_list(n);
         },
         [](const QString& z) {
             std::vector<Diel> d = nadpisy_diely(u"list"_s, 3);
             d[0].poz = u"list-"_s + z;
             return d;
         },
         {},
         true},
        {"advance",
         [](const QString& z, const QString& a) {
             std::vector<Bunka> b = BUNKY();
             const QByteArray zz = z.toUtf8();
             b[0].znacka = zz.constData();
             for (Bunka& c : b) c.akost = a + u" - 1:10"_s;
             return advance_list(b);
         },
         [](const QString& z) {
             std::vector<Diel> d = advance_diely(3);
             d[0].poz = z;
             return d;
         }},
        // HiCAD's sheet written in place of the empty one: its view blocks.
        {"hicad", [](const QString&, const QString&) { return List{}; },
         [](const QString& z) {
             return std::vector<Diel>{{z, 3, 500, 100, 10, {{60, 50, 18}, {440, 50, 18}}}};
         },
         [](const QString& cesta, const QString& z, const QString& a) {
             harky::hicad_pasovina([&](drawing::testsupport::HicadList& l) {
                 l.popis(1, {u"(3"_s, u"x) Fl 100x10"_s, u"-"_s, u"500"_s, QString(), z, a});
             }).uloz(cesta);
         },
         true, true},
    };
    return c;
}

// The reader's sheet under the mark `z` and the grade `a`, in a run of its
// own: the readers' other parts share their marks from sheet to sheet.
Beh1 preved_list(const CitatelListu& c, const QString& z, const QString& a, const QString& beh) {
    Davka d;
    std::function<void(const QString&)> po;
    if (c.zapis) po = [&c, z, a](const QString& cesta) { c.zapis(cesta, z, a); };
    d.pridaj(u"list"_s, c.list(z, a), u"list"_s, po);
    return d.preved(beh).at(u"list"_s);
}

// The NC1 header of the part the row of `poz` wrote.
std::optional<nc1::Header> hlavicka_nc1(const Beh1& r, const QString& poz) {
    QFile nc(QDir(r.out).filePath(poz + u".nc1"_s));
    if (!nc.open(QIODevice::ReadOnly)) return std::nullopt;
    return nc1::parse_text(QString::fromUtf8(nc.readAll())).header;
}

}  // namespace

TEST(Dxf2nc1FiguryListu, EverySheetReaderReadsAMarkAndAGradeAlike) {
    // Each reader's sound sheet, its first part marked in each form and its
    // grade written in each spelling. A sound mark is its part's, written
    // as stated (its NC1 header's mark with an ASCII hyphen), in every
    // reader: letters joined to its digits by a dash ("A-12") as well; the
    // grade in any letter case or spaced is S235JR in the header, no row
    // asking for one. A mark a blank splits is no part's mark: its part is
    // manual, its row naming it and never under the mark's first group, no
    // file written for it; every other part is.
    const char* znacky[] = {"12", "12A", "12-1", "12\u20131", "12 A", "12 / 1", "A-12", "007"};
    const char* akosti[] = {"S235JR", "s235jr", "S 235 JR"};
    int n = 0;
    for (const CitatelListu& c : citatelia_listov())
        for (const char* zc : znacky)
            for (const char* ac : akosti) {
                const QString z = base::to_q(zc), a = base::to_q(ac);
                SCOPED_TRACE(std::string(c.meno) + " " + zc + " " + ac);
                const bool zdrave = base::figury::znacka(z).ok();
                const Beh1 r = preved_list(c, z, a, u"znacka_akost_%1"_s.arg(++n));
                std::vector<Diel> diely = c.diely(z);
                EXPECT_EQ(r.beh.kod, zdrave ? 0 : 1) << spoj(r);
                if (!zdrave) {
                    // No file under the mark, nor under its first group; a
                    // manual row of the mark as written names it.
                    for (const Riadok& x : r.rep.riadky)
                        EXPECT_FALSE(x.at(u"nc1"_s) == diely[0].poz + u".nc1"_s || x.at(u"nc1"_s) == u"12.nc1"_s ||
                                     x.at(u"nc1"_s).endsWith(u"-12.nc1"_s))
                            << spoj(r);
                    EXPECT_TRUE(std::any_of(r.rep.riadky.begin(), r.rep.riadky.end(), [&](const Riadok& x) {
                        const QString& poz = x.at(u"position"_s);
                        return x.at(u"nc1"_s).isEmpty() && x.at(u"kontrola"_s).contains(z) &&
                               (c.riadok_znacky ? poz == diely[0].poz : !poz.endsWith(u"12"_s));
                    })) << spoj(r);
                    diely.erase(diely.begin());
                }
                for (const Diel& p : diely) {
                    napisany(r, p);
                    const std::optional<nc1::Header> h = hlavicka_nc1(r, p.poz);
                    EXPECT_TRUE(h) << spoj(r);
                    if (!h) continue;
                    EXPECT_EQ(h->piece, base::figury::so_spojovnikom(p.poz));
                    EXPECT_EQ(h->grade, u"S235JR"_s);
                }
                for (const Riadok& x : r.rep.riadky)
                    if (!x.at(u"nc1"_s).isEmpty()) EXPECT_FALSE(x.at(u"varovania"_s).contains(u"akos"_s)) << spoj(r);
            }
}

TEST(Dxf2nc1FiguryListu, AGradeSpacedBetweenItsPartsIsThatGradeInEveryReader) {
    // Every reader's sheet of mark 12 with its grade written with blanks
    // between its standard's parts (the strength, the quality, the delivery
    // condition), a no-break or a thin space among them: the grade the
    // unspaced spelling is, in the NC1 header of every part, and no row
    // asking for one. A text in the grade's place that is no grade (a
    // strength's figure mistyped) leaves no part written under a grade it
    // does not state: where the grade has a place of its own, its row names
    // it, the part manual or written with that material as stated.
    const struct {
        const char* akost;
        const char* zapis;  // the NC1 header's grade; nullptr: no grade, named
    } formy[] = {
        {"S 235 JR", "S235JR"},
        {"S 355 J2", "S355J2"},
        {"S235 JR", "S235JR"},
        {"S 235JR", "S235JR"},
        {"S 235JR+AR", "S235JR+AR"},
        {"S 355 J2 +N", "S355J2+N"},
        {"S\u00a0235\u00a0JR", "S235JR"},
        {"S\u2009355\u2009J2", "S355J2"},
        {"S 3S5 J2", nullptr},
    };
    int n = 0;
    for (const CitatelListu& c : citatelia_listov())
        for (const auto& f : formy) {
            const QString a = base::to_q(f.akost);
            SCOPED_TRACE(std::string(c.meno) + " " + f.akost);
            const Beh1 r = preved_list(c, u"12"_s, a, u"medzery_akosti_%1"_s.arg(++n));
            if (!f.zapis) {
                // No NC1 writes a grade of its own reading of the text. Where
                // the grade has its place, the text is named: its part manual,
                // or written with the text as its material, as a material the
                // grade tables do not know is.
                bool menovany = false;
                for (const Riadok& x : r.rep.riadky) {
                    const bool menuje_text = (x.at(u"kontrola"_s) + x.at(u"varovania"_s)).contains(a);
                    menovany = menovany || menuje_text;
                    if (x.at(u"nc1"_s).isEmpty()) continue;
                    const std::optional<nc1::Header> h = hlavicka_nc1(r, x.at(u"nc1"_s).chopped(4));
                    ASSERT_TRUE(h) << spoj(r);
                    EXPECT_EQ(h->grade, menuje_text ? a : QString()) << spoj(r);
                }
                if (c.miesto_akosti) EXPECT_TRUE(menovany) << spoj(r);
                continue;
            }
            EXPECT_EQ(r.beh.kod, 0) << spoj(r);
            for (const Diel& p : c.diely(u"12"_s)) {
                napisany(r, p);
                const std::optional<nc1::Header> h = hlavicka_nc1(r, p.poz);
                EXPECT_TRUE(h) << spoj(r);
                if (h) EXPECT_EQ(h->grade, base::to_q(f.zapis)) << spoj(r);
            }
            for (const Riadok& x : r.rep.riadky) EXPECT_FALSE(x.at(u"varovania"_s).contains(u"akos"_s)) << spoj(r);
        }
}

TEST(Dxf2nc1FiguryListu, AFlameCutFileWithAByteOrderMarkIsRead) {
    // The flame-cut plate 200 × 100 of PL8, 2 off, its file beginning with
    // a UTF-8 byte-order mark: read as without it.
    Davka d;
    d.pridaj(u"bom"_s, listy::vypalok(u"Qty: 2x"_s), u"vypalok_bom"_s, [](const QString& cesta) {
        QFile f(cesta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray obsah = f.readAll();
        f.close();
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("\xEF\xBB\xBF") + obsah);
    });
    const std::map<QString, Beh1> b = d.preved(u"vypalok_bom"_s);
    const Beh1& r = b.at(u"bom"_s);
    EXPECT_EQ(r.beh.kod, 0) << spoj(r);
    napisany(r, vypalok_diel(u"vypalok_bom"_s, 2));
}

TEST(Dxf2nc1FiguryListu, AFlameCutFileInAMirroredBlockIsReadAsDrawnAndWarned) {
    // The flame-cut plate 200 × 100 (four holes Ø18, alike either way over)
    // drawn whole in a block placed mirrored (x scale -1): written as drawn,
    // its row warning of the mirrored block.
    List l = vypalok_v_bloku(u"CELY"_s);
    l.m().add_blockref(u"CELY"_s, {200, 0, 0}, {{"xscale", dxf::tags::Value(-1.0)}});
    const Beh1 b = preved(l, u"vypalok_zrkadlo"_s);
    napisany(b, vypalok_diel(u"vypalok_zrkadlo"_s, 2));
    ASSERT_EQ(b.rep.riadky.size(), 1u) << spoj(b);
    EXPECT_TRUE(b.rep.riadky.front().at(u"varovania"_s).contains(u"vložený zrkadlovo"_s)) << spoj(b);
}

TEST(Dxf2nc1FiguryListu, AFlameCutPlateInABlockTurnedIsReadInItsOwnFrameAndOneStretchedIsManual) {
    // The flame-cut plate 200 × 100 of PL8, 2 off (four holes Ø18, alike
    // either way round), drawn whole in a block placed at (500, 500): as
    // drawn, or turned a half turn, it is the plate; turned 30° or 45° its
    // box (223 × 187) is no size of it: read turned back into its own frame,
    // the plate, its row warning of the turn. Placed at x 2, y 1 it is
    // stretched to 400 × 100 with elliptic holes: manual, naming the
    // placement.
    const struct {
        const char* meno;
        double uhol, sx, sy;
        const char* menuje;    // none: written
        const char* varuje{};  // what the written row warns of
    } pripady[] = {
        {"rovno", 0, 1, 1, nullptr},
        {"pol", 180, 1, 1, nullptr},
        {"uhol30", 30, 1, 1, nullptr, "vložený otočený o 30° — plech čítaný vo vlastnom smere"},
        {"uhol45", 45, 1, 1, nullptr, "vložený otočený o 45° — plech čítaný vo vlastnom smere"},
        {"x2", 0, 2, 1, "vložený v nerovnakej mierke (x 2, y 1)"},
        {"y3", 0, 1, 3, "vložený v nerovnakej mierke (x 1, y 3)"},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l = vypalok_v_bloku(u"PLECH"_s);
        // Turned a half turn about its middle, the plate stands where it stood.
        const double x = c.uhol == 180 ? 700 : 500, y = c.uhol == 180 ? 600 : 500;
        l.m().add_blockref(u"PLECH"_s, {x, y, 0},
                           {{"rotation", dxf::tags::Value(c.uhol)},
                            {"xscale", dxf::tags::Value(c.sx)},
                            {"yscale", dxf::tags::Value(c.sy)}});
        d.pridaj(base::to_q(c.meno), std::move(l), u"blok_"_s + base::to_q(c.meno));
    }
    const std::map<QString, Beh1> b = d.preved(u"vypalok_v_bloku"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        const QString stem = u"blok_"_s + base::to_q(c.meno);
        if (!c.menuje) {
            napisany(r, vypalok_diel(stem, 2));
            if (c.varuje)
                EXPECT_TRUE(r.rep.riadky.front().at(u"varovania"_s).contains(QString::fromUtf8(c.varuje))) << spoj(r);
            continue;
        }
        ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        EXPECT_EQ(r.rep.riadky.front().at(u"nc1"_s), QString()) << spoj(r);
        EXPECT_TRUE(menuje(r, base::to_q(c.menuje))) << c.menuje << "\n" << spoj(r);
    }
}

TEST(Dxf2nc1FiguryListu, AFlameCutFileIsOneWhateverItsLinesWeights) {
    // A flame-cut file drawn 1:1: "Pos: 12", "Qty: 3", "Thickness: 10", the
    // outline 300 × 200 and two holes Ø22, no dimension and no scale. Its
    // lines thin, 0.35 mm thick (the outline as four lines or as one
    // polyline), or in a block placed 0.35 mm thick with its lines BYBLOCK,
    // it is the plate 12 (read as a flat drawing of no scale it was
    // refused: "nezistená mierka"). The thick file with a dimension is a
    // flat drawing, the flat reader's, which reads it from its views; one
    // stating "M 1:10" is that scale's sheet (3000 × 2000); one with a
    // line left open beside the plate is no file its reading takes whole:
    // neither written as a 1:1 plate.
    const Diel plech{u"12"_s, 3, 300, 200, 10, {{60, 100, 22}, {240, 100, 22}}};
    enum class Kresba { ciary, polyciara, blok };
    const struct {
        const char* meno;
        long long hrubka;  // the lines' weight (-1: none, thin)
        Kresba kresba;
        bool kota = false;
        const char* navyse = nullptr;  // a further text
        bool otvorena = false;         // a line beside the plate, open
    } pripady[] = {
        {"tenke", -1, Kresba::ciary},
        {"hrube", 35, Kresba::ciary},
        {"hrube_polyciara", 35, Kresba::polyciara},
        {"blok_byblock", 35, Kresba::blok},
        {"hrube_s_kotou", 35, Kresba::ciary, true},
        {"hrube_1_10", 35, Kresba::polyciara, false, "M 1:10"},
        {"hrube_otvorena", 35, Kresba::ciary, false, nullptr, true},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l;
        const drawing::testsupport::PeroVykresu pero{u"0"_s, c.kresba == Kresba::blok ? -2 : c.hrubka};
        dxf::entities::BaseLayout& kde = c.kresba == Kresba::blok ? l.v.blok(u"VYPALOK"_s) : l.m();
        if (c.kresba == Kresba::polyciara) {
            l.v.lwpoly(kde, {{0, 0}, {300, 0}, {300, 200}, {0, 200}}, true, pero);
        } else {
            l.v.ciara_perom(kde, 0, 0, 300, 0, pero);
            l.v.ciara_perom(kde, 300, 0, 300, 200, pero);
            l.v.ciara_perom(kde, 300, 200, 0, 200, pero);
            l.v.ciara_perom(kde, 0, 200, 0, 0, pero);
        }
        for (const double x : {60.0, 240.0}) l.v.kruh_perom(kde, x, 100, 11, pero);
        if (c.kresba == Kresba::blok)
            l.m().add_blockref(u"VYPALOK"_s, {0, 0, 0}, {{"lineweight", dxf::tags::Value(c.hrubka)}});
        l.v.text_na(l.m(), u"Pos: 12"_s, 100, 150);
        l.v.text_na(l.m(), u"Qty: 3"_s, 100, 140);
        l.v.text_na(l.m(), u"Thickness: 10"_s, 100, 130);
        if (c.navyse) l.v.text_na(l.m(), base::to_q(c.navyse), 100, 120);
        if (c.otvorena) l.v.ciara_perom(l.m(), 0, 260, 300, 260, pero);
        if (c.kota) l.kota(0, 300, 0, -20);
        d.pridaj(base::to_q(c.meno), std::move(l), u"vypalok_"_s + base::to_q(c.meno));
    }
    const std::map<QString, Beh1> b = d.preved(u"vypalky_hrubky"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        ASSERT_FALSE(r.rep.riadky.empty()) << spoj(r);
        const Riadok& riadok = r.rep.riadky.front();
        const bool vypalok = riadok.at(u"info"_s).contains(u"výpalok (súbor pre pálenie 1:1)"_s);
        if (c.kota) {
            // The flat reader's note of a plate read from its views.
            EXPECT_TRUE(riadok.at(u"info"_s).contains(u"plech bez tabuľky dielu"_s)) << spoj(r);
            EXPECT_FALSE(vypalok) << spoj(r);
            continue;
        }
        if (c.navyse) {
            EXPECT_FALSE(vypalok) << spoj(r);
            EXPECT_EQ(riadok.at(u"length"_s), u"3000"_s) << spoj(r);
            continue;
        }
        if (c.otvorena) {
            EXPECT_FALSE(vypalok) << spoj(r);
            EXPECT_TRUE(rucny_riadok(r)) << spoj(r);
            continue;
        }
        EXPECT_TRUE(vypalok) << spoj(r);
        napisany(r, plech);
    }
}

TEST(Dxf2nc1FiguryListu, AFlameCutFilesLengthLineIsReadAndHeldAgainstThePlate) {
    // The flame-cut plate 200 × 100 of "Pos. 12", "Qty: 3", "Thickness: 10"
    // with a line stating its length, as the other readers' captions write
    // it ("L=200", "L = 200", "Length: 200 mm", "Länge: 20 cm"): the plate,
    // the line read (no text the account names). A length the plate has on
    // neither side ("L=210"), or no length ("L=2OO"), or two lengths, leave
    // the part manual naming the line.
    const struct {
        std::vector<const char*> riadky;
        const char* menuje = nullptr;  // none: written
    } pripady[] = {
        {{"L=200"}},
        {{"L = 200"}},
        {{"Length: 200 mm"}},
        {{"Länge: 20 cm"}},
        {{"L=210"}, "„L=210“ uvádza dĺžku 210, obrys výpalku má 200 × 100"},
        {{"L=2OO"}, "„L=2OO“ neudáva dĺžku"},
        {{"L=200", "L=250"}, "výpalok uvádza rôzne dĺžky („L=200“, „L=250“)"},
    };
    Davka d;
    for (size_t i = 0; i < std::size(pripady); ++i) {
        List f;
        f.v.lwpoly(f.m(), {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, true, drawing::testsupport::PeroVykresu{u"0"_s});
        for (const auto& [x, y] : {std::pair{20.0, 20.0}, {180.0, 20.0}, {20.0, 80.0}, {180.0, 80.0}})
            f.v.kruh(f.m(), x, y, 9);
        double y = 30;
        for (const QString& t : {u"Pos. 12"_s, u"Qty: 3"_s, u"Thickness: 10"_s}) f.v.text_na(f.m(), t, 50, y), y += 10;
        for (const char* t : pripady[i].riadky) f.v.text_na(f.m(), QString::fromUtf8(t), 50, y), y += 10;
        d.pridaj(u"L"_s + QString::number(i), std::move(f), u"12"_s);
    }
    const std::map<QString, Beh1> b = d.preved(u"vypalky_dlzky"_s);
    for (size_t i = 0; i < std::size(pripady); ++i) {
        SCOPED_TRACE(i);
        const Beh1& r = b.at(u"L"_s + QString::number(i));
        ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        if (pripady[i].menuje) {
            rucne(r, u"12"_s, 3, QString::fromUtf8(pripady[i].menuje));
            continue;
        }
        napisany(r, vypalok_t(u"12"_s, 3, 10));
    }
}

TEST(Dxf2nc1FiguryListu, ALabelSheetsViewInABlockStretchedIsManual) {
    // The label sheet of three plates whose third view (25 × 40 at 1:10, a
    // hole Ø14) stands in a block drawn at half its height and placed at
    // y 2: the sheet shows the view's size, its hole an ellipse. That part
    // is manual, naming the placement; the two read from the rest of the
    // sheet are written. The block at y 1 (drawn at full height) is the
    // sound sheet.
    for (const double sy : {1.0, 2.0}) {
        SCOPED_TRACE(sy);
        List l;
        const std::vector<Stitok>& st = STITKY();
        for (size_t i = 0; i < st.size(); ++i) {
            const Stitok& s = st[i];
            const double x = 100.0 * double(i), y0 = -14 - s.h;
            l.stitok(x, 0, s.text, base::to_q(s.znacka), s.mierka);
            if (i < 2) {
                l.obdlznik(x, y0, x + s.w, y0 + s.h);
                l.kruh(x + s.diera[0], y0 + s.diera[1], s.diera[2] / 2);
                continue;
            }
            // The block placed once, stretched (not at the origin as well).
            l.kam = &l.v.blok(u"POHLAD"_s);
            l.obdlznik(0, 0, s.w, s.h / sy);
            l.kruh(s.diera[0], s.diera[1] / sy, s.diera[2] / 2);
            l.kam = nullptr;
            l.m().add_blockref(u"POHLAD"_s, {x, y0, 0}, {{"yscale", dxf::tags::Value(sy)}});
        }
        const Beh1 b = preved(l, u"stitky_natiahnute"_s + QString::number(int(sy)));
        if (sy == 1.0) {
            for (const Diel& d : stitky_diely()) napisany(b, d);
            continue;
        }
        const std::vector<Diel> d = stitky_diely();
        EXPECT_EQ(b.rep.riadky.size(), d.size()) << spoj(b);
        EXPECT_EQ(b.beh.kod, 1) << spoj(b);
        napisany(b, d[0]);
        napisany(b, d[1]);
        rucne(b, d[2].poz, d[2].pocet, u"vložený v nerovnakej mierke (x 1, y 2)"_s);
    }
}

TEST(Dxf2nc1FiguryListu, ALabelPlateInABlockPlacedMirroredReadsItsMarkAsItsLabelReads) {
    // The label sheet of plates 101–103 whose first plate (its label, its
    // position 30 along the label's line, its scale line and its view with
    // the hole Ø22 at (5, 10) of the 20 × 30 view) stands in a block placed
    // mirrored (x scale -1) at x 60: the label reads leftwards, its position
    // after it the way it reads. Plate 101 is written under its mark as
    // drawn (its hole at (150, 100) of the view) turned along its label's
    // length, the hole at (100, 50); a position that is no mark ("11 3")
    // there is named.
    for (const char* poz : {"101", "11 3"}) {
        SCOPED_TRACE(poz);
        List l;
        const std::vector<Stitok>& st = STITKY();
        l.kam = &l.v.blok(u"ZRKADLO"_s);
        l.stitok(0, 0, st[0].text, QString::fromUtf8(poz), st[0].mierka);
        l.obdlznik(0, -44, 20, -14);
        l.kruh(5, -34, 1.1);
        l.kam = nullptr;
        l.m().add_blockref(u"ZRKADLO"_s, {60, 0, 0}, {{"xscale", dxf::tags::Value(-1.0)}});
        for (size_t i = 1; i < st.size(); ++i) {
            const Stitok& s = st[i];
            const double x = 100.0 * double(i);
            l.stitok(x, 0, s.text, base::to_q(s.znacka), s.mierka);
            l.obdlznik(x, -14 - s.h, x + s.w, -14);
            l.kruh(x + s.diera[0], -14 - s.h + s.diera[1], s.diera[2] / 2);
        }
        const Beh1 b = preved(l, u"stitok_zrkadlo_"_s + QString::number(qHash(QString::fromUtf8(poz))));
        const std::vector<Diel> ine = stitky_diely();
        for (size_t i = 1; i < ine.size(); ++i) napisany(b, ine[i]);
        if (QString::fromUtf8(poz) == u"101"_s) {
            napisany(b, {u"101"_s, 2, 300, 200, 10, {{100, 50, 22}}});
            EXPECT_EQ(b.beh.kod, 0) << spoj(b);
            continue;
        }
        EXPECT_EQ(b.beh.kod, 1) << spoj(b);
        EXPECT_TRUE(menuje(b, u"„11 3“"_s)) << spoj(b);
    }
}

// ---------------------------------------------------------------------------
// Advance Steel headers stating no count or no plate

TEST(Dxf2nc1FiguryListu, AnAdvanceHeaderOfCountOrThicknessZeroIsManual) {
    // Cell 501 (2x, PL 10x100x1000) alone on its sheet (the single-part
    // header) or beside cell 502, its count or its plate's thickness
    // changed to 0.
    const struct {
        const char* pocet;
        const char* profil;
        size_t bunky;
        const char* menuje;  // the manual row of 501 names it; none: written
        int rucny_ks = 2;    // the manual row's count
    } pripady[] = {
        {"2x", "PL 10x100x1000", 1, nullptr},
        // A count cell that is no count beside a sound cell: only its own
        // part manual, named as written, its neighbour written.
        {"²x", "PL 10x100x1000", 2, "„²x“", 0},
        {"2x links, 2x rechts", "PL 10x100x1000", 2, "„2x links, 2x rechts“", 0},
        {"2x je Baugruppe", "PL 10x100x1000", 2, "„2x je Baugruppe“ neudáva počet kusov jednoznačne", 0},
        {"0x", "PL 10x100x1000", 1, "„0x“", 0},
        {"2x", "PL 0x100x1000", 1, "PL 0x100x1000"},
        {"2x", "PL 0x100x1000", 2, "„PL 0x100x1000“ — „0“ neudáva rozmer"},
        {"2x", "PL 1O x100x1000", 1, "PL 1O x100x1000"},
        {"2x", "PL 1O x100x1000", 2, "„PL 1O x100x1000“ — „1O“ neudáva rozmer"},
        // The thickness written as a word: named as the thickness, never as
        // a count of pieces.
        {"2x", "PL zweix100x1000", 1, "„501“ (PL zweix100x1000)"},
        {"2x", "PL zweix100x1000", 2, "„PL zweix100x1000“ uvádza hrúbku plechu slovom („zwei“)"},
    };
    for (const auto& c : pripady) {
        std::vector<Bunka> bunky(BUNKY().begin(), BUNKY().begin() + std::ptrdiff_t(c.bunky));
        bunky[0].pocet = c.pocet;
        bunky[0].profil = c.profil;
        std::vector<Diel> diely = advance_diely(c.bunky);
        Zmena z{u"advance "_s + base::to_q(c.pocet) + base::to_q(c.profil) + QString::number(c.bunky),
                advance_list(bunky), diely};
        if (c.menuje) {
            z.zapisane.erase(z.zapisane.begin());
            z.rucny = std::tuple{u"501"_s, c.rucny_ks, base::to_q(c.menuje)};
        }
        over(z);
    }
}

TEST(Dxf2nc1FiguryListu, AnAdvanceSheetInOneBlockTurnedOrMirroredIsNeverOnePartUnderTheFilesName) {
    // The Advance sheet of 501, 502, 503 drawn in one block placed at the
    // origin as drawn, turned a half turn or mirrored: every cell is its
    // part, read in the frame its texts read in (turned, the block's plate;
    // mirrored, the mirror of it, x → L − x, as the sheet shows it), and no
    // part of it is written under the file's name.
    const struct {
        const char* meno;
        double uhol, xscale;
    } pripady[] = {{"vbloku", 0, 1}, {"otoceny", 180, 1}, {"zrkadleny", 0, -1}};
    Davka d;
    for (const auto& c : pripady) {
        List l;
        {
            const listy::DoBloku blok(l, u"CELY"_s);
            for (size_t i = 0; i < BUNKY().size(); ++i) {
                const Bunka& b = BUNKY()[i];
                const double x = 320.0 * double(i);
                listy::advance_bunka(l, x, b.pocet, b.znacka, b.profil, b.pohlad, b.akost, b.tvar);
                l.kruh(x + b.diera[0], b.diera[1], b.diera[2] / 2);
            }
        }
        // The block placed again as the case asks, in place of the plain placement.
        for (dxf::entities::Entity* e : l.m().snapshot())
            if (e->type() == dxf::entities::TypeId::Insert) l.m().delete_entity(e);
        l.m().add_blockref(u"CELY"_s, {0, 0, 0},
                           {{"rotation", dxf::tags::Value(c.uhol)}, {"xscale", dxf::tags::Value(c.xscale)}});
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"advance_v_bloku"_s);
    for (const Diel& x : advance_diely(3)) napisany(b.at(u"vbloku"_s), x);
    for (const char* meno : {"otoceny", "zrkadleny"}) {
        SCOPED_TRACE(meno);
        const Beh1& r = b.at(base::to_q(meno));
        for (Diel x : advance_diely(3)) {
            if (base::to_q(meno) == u"zrkadleny"_s)
                for (auto& h : x.diery) h[0] = x.L - h[0];
            napisany(r, x);
        }
        // Every part written is a cell's own, as the cell states it; none under the file's name.
        EXPECT_TRUE(riadky(r, base::to_q(meno)).empty() || riadky(r, base::to_q(meno)).front()->at(u"nc1"_s).isEmpty())
            << spoj(r);
        for (const Riadok& x : r.rep.riadky)
            if (!x.at(u"nc1"_s).isEmpty())
                EXPECT_TRUE(x.at(u"position"_s) == u"501"_s || x.at(u"position"_s) == u"502"_s ||
                            x.at(u"position"_s) == u"503"_s)
                    << spoj(r);
    }
}

TEST(Dxf2nc1FiguryListu, ALabelSheetTurnedOrMirroredIsReadInTheFrameItsTextsReadIn) {
    // The label sheet of plates 101–103 drawn whole in one block, or each
    // plate (label, mark, scale line and view) in a block of its own, placed
    // turned a quarter, half or three quarters, or mirrored across x or y:
    // every label reads its view under it in the block's own axes. Turned,
    // each plate is the block's; mirrored, it is read as the sheet shows it,
    // the mirror of the block's (x → L − x; mirrored across x that is the
    // drawn plate turned a half turn in its plane), its row warning of the
    // mirrored block. A label of 102 changed to 260 long on a turned sheet
    // leaves 102 manual naming it.
    const struct {
        const char* meno;
        bool cely;  // the sheet in one block, else each plate in its own
        double uhol, sx, sy;
        const char* stitok102 = nullptr;  // a changed label of 102
    } pripady[] = {
        {"list90", true, 90, 1, 1},     {"list180", true, 180, 1, 1},
        {"list270", true, 270, 1, 1},   {"listzrkx", true, 0, -1, 1},
        {"listzrky", true, 0, 1, -1},   {"list90zrk", true, 90, -1, 1},
        {"diely90", false, 90, 1, 1},   {"diely180", false, 180, 1, 1},
        {"dielyzrky", false, 0, 1, -1}, {"list180_260", true, 180, 1, 1, "5x P8x150-260"},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        List l;
        std::vector<Stitok> st = STITKY();
        if (c.stitok102) st[1].text = QString::fromUtf8(c.stitok102);
        const dxf::entities::AttrList pol{{"rotation", dxf::tags::Value(c.uhol)},
                                          {"xscale", dxf::tags::Value(c.sx)},
                                          {"yscale", dxf::tags::Value(c.sy)}};
        if (c.cely) l.kam = &l.v.blok(u"LIST"_s);
        for (size_t i = 0; i < st.size(); ++i) {
            const Stitok& s = st[i];
            const QString blok = u"DIEL"_s + QString::number(i);
            const double x = c.cely ? 100.0 * double(i) : 0.0;
            if (!c.cely) l.kam = &l.v.blok(blok);
            l.stitok(x, 0, s.text, base::to_q(s.znacka), s.mierka);
            l.obdlznik(x, -14 - s.h, x + s.w, -14);
            l.kruh(x + s.diera[0], -14 - s.h + s.diera[1], s.diera[2] / 2);
            if (c.cely) continue;
            l.kam = nullptr;
            l.m().add_blockref(blok, {100.0 * double(i), 0, 0}, pol);
        }
        l.kam = nullptr;
        if (c.cely) l.m().add_blockref(u"LIST"_s, {0, 0, 0}, pol);
        const Beh1 r = preved(l, u"smer_textov_"_s + base::to_q(c.meno));
        const bool zrkadlo = (c.sx < 0) != (c.sy < 0);
        for (Diel x : stitky_diely()) {
            if (c.stitok102 && x.poz == u"102"_s) continue;
            if (zrkadlo)
                for (auto& h : x.diery) h[0] = x.L - h[0];
            napisany(r, x);
        }
        if (zrkadlo)
            for (const Riadok& x : r.rep.riadky)
                EXPECT_TRUE(x.at(u"varovania"_s).contains(u"vložený zrkadlovo"_s)) << spoj(r);
        if (!c.stitok102) {
            EXPECT_EQ(r.beh.kod, 0) << spoj(r);
            continue;
        }
        EXPECT_EQ(r.beh.kod, 1) << spoj(r);
        rucne(r, u"102"_s, 5, u"260"_s);
    }
}

TEST(Dxf2nc1FiguryListu, ALabelPlatesViewDrawnTurnedIsWrittenAlongItsLabelsLength) {
    // Plate 102 "5x P8x150-250", 250 long and 150 wide as its label says,
    // with a hole Ø18 at (50, 100) and a slot 18 wide whose half circles'
    // centres stand at x 150 and 200, y 50, in the plate's own frame. Its
    // view, under a level label, is drawn level or upright in the model
    // space, or upright in a block placed turned or mirrored; at 1:10 or
    // 1:15. Whichever way the view stands, the NC1 is 250 long and 150 high
    // and every hole is where the hand turn puts it: upright, the plate's
    // (x, y) is drawn at (150 − y, x), and the drawn (X, Y) is read back at
    // (Y, 150 − X), the plate's own; drawn a half turn further round, the
    // plate is written a half turn round, (250 − x, 150 − y). A label of the
    // first notation names no length: its plate drawn upright keeps the
    // drawing's frame (150 long, 250 high, a hole at (150 − y, x)). Plate
    // 101 of the sound label sheet stands beside it, written as ever.
    struct Otvor {
        double x, y;            // a slot's: its first half circle's centre, as NC1 places it
        double dx = 0, dy = 0;  // the slot's elongation
    };
    const std::vector<Otvor> vlastny{{50, 100}, {150, 50, 50, 0}};     // the plate's own frame
    const std::vector<Otvor> pol_otacky{{200, 50}, {50, 100, 50, 0}};  // turned a half turn
    const struct {
        const char* meno;
        bool zvislo;                 // the view drawn upright (else level, as the plate's frame)
        std::optional<double> blok;  // the upright view in a block placed at this angle
        double sx = 1, m = 10;
        std::vector<Otvor> otvory;
        const char* stitok = "5x P8x150-250";
        double L = 250, H = 150;
        const char* zrkadlo = nullptr;  // the written row's warning
    } pripady[] = {
        {"rovno", false, {}, 1, 10, vlastny},
        {"zvislo", true, {}, 1, 10, vlastny},
        {"zvislo15", true, {}, 1, 15, vlastny},
        {"blok0", true, 0.0, 1, 10, vlastny},
        {"blok90", true, 90.0, 1, 10, pol_otacky},
        {"blok180", true, 180.0, 1, 10, pol_otacky},
        {"blok270", true, 270.0, 1, 10, vlastny},
        {"blok90zrk",
         true,
         90.0,
         -1,
         10,
         {{200, 100}, {50, 50, 50, 0}},
         "5x P8x150-250",
         250,
         150,
         "vložený zrkadlovo"},
        {"prvy_zapis", true, {}, 1, 10, {{50, 50}, {100, 150, 0, 50}}, "P8 - 150 x 250 - 5 ks", 150, 250},
    };
    for (const auto& c : pripady) {
        List l;
        // Beside it, plate 101 of the sound label sheet, drawn upright.
        const Stitok& s101 = STITKY()[0];
        l.stitok(100, 0, s101.text, base::to_q(s101.znacka), s101.mierka);
        l.obdlznik(100, -14 - s101.h, 100 + s101.w, -14);
        l.kruh(100 + s101.diera[0], -14 - s101.h + s101.diera[1], s101.diera[2] / 2);
        // (The first notation is the label whole: no position text beside it.)
        l.stitok(0, 0, QString::fromUtf8(c.stitok), c.stitok[0] == 'P' ? QString() : u"102"_s,
                 u"1:"_s + QString::number(c.m) + u" S235JR"_s);
        // The view in drawing units: upright, the plate's (x, y) at (150 − y, x).
        const double w = (c.zvislo ? 150 : 250) / c.m, h = (c.zvislo ? 250 : 150) / c.m;
        const auto bod = [&](double x, double y) {
            return c.zvislo ? std::array<double, 2>{(150 - y) / c.m, x / c.m} : std::array<double, 2>{x / c.m, y / c.m};
        };
        if (c.blok) l.kam = &l.v.blok(u"POHLAD"_s);
        // Drawn at the origin; placed, or moved, under the label.
        double x0 = 0, y0 = 0;
        if (!c.blok) x0 = 0, y0 = -14 - h;
        l.obdlznik(x0, y0, x0 + w, y0 + h);
        const auto [hx, hy] = bod(50, 100);
        l.kruh(x0 + hx, y0 + hy, 9 / c.m);
        const auto [ax, ay] = bod(150, 50);
        const auto [bx, by] = bod(200, 50);
        const double rd = 9 / c.m, nx = (ay - by) / std::hypot(bx - ax, by - ay) * rd,
                     ny = (bx - ax) / std::hypot(bx - ax, by - ay) * rd;
        l.m().add_lwpolyline({{x0 + ax - nx, y0 + ay - ny, 0, 0, 0},
                              {x0 + bx - nx, y0 + by - ny, 0, 0, 1},
                              {x0 + bx + nx, y0 + by + ny, 0, 0, 0},
                              {x0 + ax + nx, y0 + ay + ny, 0, 0, 1}},
                             true, drawing::testsupport::VzorkaVykresu::atributy(listy::HRANA));
        if (c.blok) {
            l.kam = nullptr;
            const double a = *c.blok * std::numbers::pi / 180.0;
            double mx = 1e9, my = 1e9, Mx = -1e9, My = -1e9;
            for (const auto& [px, py] : {std::array<double, 2>{0, 0}, {w, 0}, {w, h}, {0, h}}) {
                const double X = px * c.sx, Y = py;
                const double u = X * std::cos(a) - Y * std::sin(a), v = X * std::sin(a) + Y * std::cos(a);
                mx = std::min(mx, u), my = std::min(my, v), Mx = std::max(Mx, u), My = std::max(My, v);
            }
            l.m().add_blockref(u"POHLAD"_s, {-mx, -14 - (My - my) - my, 0},
                               {{"rotation", dxf::tags::Value(*c.blok)}, {"xscale", dxf::tags::Value(c.sx)}});
        }
        SCOPED_TRACE(c.meno);
        const Beh1 r = preved(l, u"stitok_pohlad_"_s + base::to_q(c.meno));
        std::vector<std::array<double, 3>> diery;
        for (const Otvor& o : c.otvory) diery.push_back({o.x, o.y, 18});
        const QString poz = c.stitok[0] == 'P' ? u"P8-150x250"_s : u"102"_s;
        napisany(r, {poz, 5, c.L, c.H, 8, diery});
        napisany(r, stitky_diely()[0]);
        EXPECT_EQ(r.beh.kod, 0) << spoj(r);
        const std::vector<const Riadok*> rs = riadky(r, poz);
        ASSERT_EQ(rs.size(), 1u) << spoj(r);
        if (c.zrkadlo) EXPECT_TRUE(rs.front()->at(u"varovania"_s).contains(QString::fromUtf8(c.zrkadlo))) << spoj(r);
        QFile f(QDir(r.out).filePath(rs.front()->at(u"nc1"_s)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const nc1::Part p = nc1::parse_text(QString::fromUtf8(f.readAll()));
        std::multiset<std::tuple<double, double, double, double>> ovaly, ocak;
        for (const auto& o : p.holes) ovaly.insert({o.x, o.y, o.slot ? o.slot_dx : 0.0, o.slot ? o.slot_dy : 0.0});
        for (const Otvor& o : c.otvory) ocak.insert({o.x, o.y, o.dx, o.dy});
        EXPECT_EQ(ovaly, ocak) << spoj(r);
    }
}

TEST(Dxf2nc1FiguryListu, ALabelPlateDrawnTurnedIsHeldAgainstTheDimensionsOfItsView) {
    // Plate 102 "5x P8x150-250" with holes Ø18 at A (30, 100) and B
    // (200, 40) of its own frame, drawn upright at 1:10: a plate point
    // (x, y) at (150 − y, x) / 10 of the view, A at (5, 3), B at (11, 20).
    // Dimensions from the view's corner to A's centre: a horizontal one
    // gives the view's x, 50, which is A's y (150 − 50 = 100); a vertical
    // one its y, 30, which is A's x. Each hole's place no dimension gives is
    // named in the plate's own frame; a horizontal dimension ending 2 mm
    // beside A's centre, where the view draws nothing ("52"), states A's y
    // as 150 − 52 = 98.
    const QString a_x = u"diera Ø18: poloha x 30 odmeraná z výkresu 1:10, nie z kóty — overiť"_s,
                  a_y = u"diera Ø18: poloha y 100 odmeraná z výkresu 1:10, nie z kóty — overiť"_s,
                  a_xy = u"diera Ø18: poloha x 30, y 100 odmeraná z výkresu 1:10, nie z kóty — overiť"_s,
                  b_xy = u"diera Ø18: poloha x 200, y 40 odmeraná z výkresu 1:10, nie z kóty — overiť"_s;
    const double x0 = 0, y0 = -39;  // the view's lower left corner, 15 × 25
    const struct {
        const char* meno;
        std::optional<double> vodorovna, zvisla;  // the dimensions' ends by A, in the view
        QStringList varovania;                    // 102's, in order of its holes along x
        const char* kontrola = nullptr;
    } pripady[] = {
        {"bez_kot", {}, {}, {a_xy, b_xy}},
        {"vodorovna", 5.0, {}, {a_x, b_xy}},
        {"zvisla", {}, 3.0, {a_y, b_xy}},
        {"obe", 5.0, 3.0, {b_xy}},
        {"vedla",
         5.2,
         3.0,
         {},
         "diera Ø18: poloha y 100 z výkresu nie je na kóte, kóta „52“ končí pri y 98, kde nie je nič — "
         "výkres si odporuje (diera posunutá z kóty?), ručne"},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        List l;
        const Stitok& s101 = STITKY()[0];
        l.stitok(100, 0, s101.text, base::to_q(s101.znacka), s101.mierka);
        l.obdlznik(100, -14 - s101.h, 100 + s101.w, -14);
        l.kruh(100 + s101.diera[0], -14 - s101.h + s101.diera[1], s101.diera[2] / 2);
        l.stitok(0, 0, u"5x P8x150-250"_s, u"102"_s, u"1:10 S235JR"_s);
        l.obdlznik(x0, y0, x0 + 15, y0 + 25);
        l.kruh(x0 + 5, y0 + 3, 0.9);
        l.kruh(x0 + 11, y0 + 20, 0.9);
        const std::vector<std::pair<std::string, dxf::tags::Value>> m10{{"dimlfac", dxf::tags::Value(10.0)}};
        if (c.vodorovna)
            l.v.kota(l.m(), {x0 + *c.vodorovna / 2, y0 - 6, 0}, {x0, y0, 0}, {x0 + *c.vodorovna, y0 + 3, 0}, 0.0,
                     u"<>"_s, m10);
        if (c.zvisla)
            l.v.kota(l.m(), {x0 - 6, y0 + *c.zvisla / 2, 0}, {x0, y0, 0}, {x0 + 5, y0 + *c.zvisla, 0}, 90.0, u"<>"_s,
                     m10);
        const Beh1 r = preved(l, u"stitok_otoceny_koty_"_s + base::to_q(c.meno));
        napisany(r, stitky_diely()[0]);
        const std::vector<const Riadok*> rs = riadky(r, u"102"_s);
        ASSERT_EQ(rs.size(), 1u) << spoj(r);
        if (c.kontrola) {
            EXPECT_EQ(r.beh.kod, 1) << spoj(r);
            EXPECT_EQ(rs.front()->at(u"kontrola"_s), base::to_q(c.kontrola)) << spoj(r);
            continue;
        }
        EXPECT_EQ(r.beh.kod, 0) << spoj(r);
        napisany(r, {u"102"_s, 5, 250, 150, 8, {{30, 100, 18}, {200, 40, 18}}});
        EXPECT_EQ(rs.front()->at(u"varovania"_s), c.varovania.join(u" | "_s)) << spoj(r);
    }
}

TEST(Dxf2nc1FiguryListu, ALabelsSizeOneUnitOffItsViewIsManualNamingBoth) {
    // The label sheet of 101, 102, 103 at 1:10; 102's view is 15 drawn
    // units wide and 25 high, a plate 150 × 250 drawn with its length
    // upright, its hole Ø18 at mid-length, 5 units from the view's left
    // edge: at (125, 100) of the plate. The label rounds the plate's size to
    // its last written digit, the view is drawn to the sheet's precision: a
    // whole figure one millimetre off the drawn size is another plate (the
    // view's height against the label's length as the plate's section, the
    // view's width against its width), a drawn size 0.4 mm off the figure is
    // the label's rounding.
    const struct {
        const char* meno;
        QString stitok;
        double vyska;        // 102's view drawn, along its length
        const char* menuje;  // 102's manual row names it; none: written
    } pripady[] = {
        {"presne", u"5x P8x150-250"_s, 25, nullptr},
        {"dlzka_o_1_viac", u"5x P8x150-251"_s, 25, "výška 250.0 nie je h=251"},
        {"dlzka_o_1_menej", u"5x P8x150-249"_s, 25, "výška 250.0 nie je h=249"},
        {"sirka_o_1_viac", u"5x P8x151-250"_s, 25, "rozmer z kresby 150 × 250 nesedí so štítkom 151 × 250"},
        {"kresba_o_1_viac", u"5x P8x150-250"_s, 25.1, "výška 251.0 nie je h=250"},
        {"kresba_zaokruhlena", u"5x P8x150-250"_s, 25.04, nullptr},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        std::vector<Stitok> s = STITKY();
        s[1].text = c.stitok;
        s[1].h = c.vyska;
        s[1].diera = {5, c.vyska / 2, 1.8};
        const Beh1 r = preved(stitkovy_list(s), u"stitok_o_jednotku_"_s + base::to_q(c.meno));
        napisany(r, stitky_diely()[0]);
        napisany(r, stitky_diely()[2]);
        if (c.menuje) {
            EXPECT_EQ(r.beh.kod, 1) << spoj(r);
            rucne(r, u"102"_s, 5, base::to_q(c.menuje));
            continue;
        }
        EXPECT_EQ(r.beh.kod, 0) << spoj(r);
        napisany(r, {u"102"_s, 5, 250, 150, 8, {{125, 100, 18}}});
    }
}

TEST(Dxf2nc1FiguryListu, APlateSectionsWidthOneUnitOffItsDrawnFaceIsManualNamingBoth) {
    // A plate drawn at 1:1 as the Bocad reader draws its main part: the
    // face 500 long and `vyska` high, holes Ø22 at (100, 50) and (400, 150),
    // under "Pos. 2001", "1 x <section>   L = 500", "M 1:1". The section's
    // width is a written figure: the face agrees with it within its rounding
    // at the drawing's precision, a whole unit off is another plate and
    // leaves the part manual naming both figures, never the face stretched
    // to the section's width.
    const struct {
        const char* meno;
        const char* profil;
        double vyska;
        const char* menuje;  // 2001's manual row names it; none: written
    } pripady[] = {
        {"presne", "FL200x20", 200, nullptr},
        {"profil_o_1_viac", "FL201x20", 200, "výška 200.0 nie je h=201"},
        {"profil_o_1_menej", "FL199x20", 200, "výška 200.0 nie je h=199"},
        {"plech_o_1_viac", "PL20*201", 200, "výška 200.0 nie je h=201"},
        {"kresba_o_1_viac", "FL200x20", 201, "výška 201.0 nie je h=200"},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        List l;
        l.obdlznik(1000, 1000, 1500, 1000 + c.vyska);
        l.kruh(1100, 1050, 11);
        l.kruh(1400, 1150, 11);
        l.text(u"Pos. 2001"_s, 1000, 600, 25);
        l.text(u"1 x "_s + base::to_q(c.profil) + u"   L = 500"_s, 1000, 540, 25);
        l.text(u"Material S235JR"_s, 1000, 480, 25);
        l.text(u"M 1:1"_s, 1000, 420, 25);
        const Beh1 r = preved(l, u"plech_sirka_o_jednotku_"_s + base::to_q(c.meno));
        if (c.menuje) {
            EXPECT_EQ(r.beh.kod, 1) << spoj(r);
            rucne(r, u"2001"_s, 1, base::to_q(c.menuje));
            continue;
        }
        EXPECT_EQ(r.beh.kod, 0) << spoj(r);
        napisany(r, {u"2001"_s, 1, 500, 200, 20, {{100, 50, 22}, {400, 150, 22}}});
    }
}

TEST(Dxf2nc1FiguryListu, ATextWrittenBackwardInAMirroredPlaneReadsAsItIsSeen) {
    // The heading and label sheets with every TEXT written in the plane
    // seen from behind (extrusion 0, 0, -1, its point mirrored across y) and
    // backward, as a MIRROR leaves it: each reads as written, upright, and
    // every part is written as the sheet states it.
    const struct {
        const char* meno;
        std::function<List()> list;
        std::function<std::vector<Diel>(const QString& meno)> diely;
    } citacky[] = {
        {"nadpisy", [] { return nadpisovy_list(NADPISY()); }, [](const QString& m) { return nadpisy_diely(m, 3); }},
        {"stitky", [] { return stitkovy_list(STITKY()); }, [](const QString&) { return stitky_diely(); }},
    };
    for (const auto& c : citacky) {
        SCOPED_TRACE(c.meno);
        List l = c.list();
        for (dxf::entities::Entity* e : l.m().query("TEXT")) {
            for (const char* bod : {"insert", "align_point"})
                if (e->dxf().has(bod)) {
                    const dxf::tags::Vec3 p = e->dxf().get_vec3(bod);
                    e->dxf().set(bod, dxf::tags::Value(dxf::tags::Vec3{-p.x, p.y, p.z}));
                }
            e->dxf().set("extrusion", dxf::tags::Value(dxf::tags::Vec3{0, 0, -1}));
            e->dxf().set("text_generation_flag", dxf::tags::Value(2LL));
        }
        const QString meno = u"zozadu"_s + base::to_q(c.meno);
        const Beh1 b = preved(l, meno);
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
        for (const Diel& x : c.diely(meno)) napisany(b, x);
    }
}

TEST(Dxf2nc1FiguryListu, AnAdvanceHeaderOfAnotherFormKeepsItsCell) {
    // The sheet of cells 501, 502, 503 whose middle header has no count
    // text, or a mark of five digits: that header still holds its cell, its
    // part manual quoting it, and the neighbours are written as stated,
    // none with the middle cell's plate.
    const struct {
        const char* pocet;
        const char* znacka;
        const char* menuje;
        int ks;  // the manual row's count
    } pripady[] = {
        {"", "502", "neuvádza počet kusov", 0},
        {"3x", "50200", "značka „50200“ má viac ako štyri číslice", 3},
    };
    for (const auto& c : pripady) {
        std::vector<Bunka> bunky = BUNKY();
        bunky[1].pocet = c.pocet;
        bunky[1].znacka = c.znacka;
        std::vector<Diel> diely = advance_diely(3);
        Zmena z{u"advance iny tvar "_s + base::to_q(c.pocet) + base::to_q(c.znacka),
                advance_list(bunky),
                {diely[0], diely[2]}};
        z.rucny = std::tuple{base::to_q(c.znacka), c.ks, base::to_q(c.menuje)};
        over(z);
    }
}

TEST(Dxf2nc1FiguryListu, AnAdvanceHeadersMarkOfLettersJoinedToItsDigitsIsItsPart) {
    // The middle header's mark its letters joined to its digits by a
    // separator, as a heading or a title block writes a mark: the cell's
    // part under that mark, its neighbours as stated.
    for (const char* znacka : {"A-12", "HP_7", "B.502"}) {
        std::vector<Bunka> bunky = BUNKY();
        bunky[1].znacka = znacka;
        std::vector<Diel> diely = advance_diely(3);
        diely[1].poz = base::to_q(znacka);
        over({u"advance znacka "_s + base::to_q(znacka), advance_list(bunky), diely});
    }
}

TEST(Dxf2nc1FiguryListu, AnAdvanceHeaderWhoseSectionNoViewDrawsNamesOnlyTheDrawingsFigures) {
    // Cell 502 (PL 8, 600 × 80 drawn 1:10) under the header "PL 8x80x600"
    // written with its sizes swapped: no view draws the section PL8*600 the
    // header reads, so the part is manual naming the header, and the figure
    // it quotes from the drawing is the drawn length, never the section's
    // width given as the drawing's.
    std::vector<Bunka> bunky = BUNKY();
    bunky[1].profil = "PL 8x600x80";
    std::vector<Diel> diely = advance_diely(3);
    Zmena z{u"advance prehodene rozmery"_s, advance_list(bunky), {diely[0], diely[2]}};
    z.rucny = std::tuple{u"502"_s, 3,
                         u"hlavička „PL 8x600x80“ (600 × 80): žiadny pohľad nekreslí plech PL8*600 (šírka 600), z "
                         u"kresby len dĺžka 600 — ručne"_s};
    over(z);
}

TEST(Dxf2nc1FiguryListu, AnAdvanceHeaderWrittenAsOneTextIsReadAsItsCells) {
    // The cells 501, 502, 503 (or 501 alone) with headers written as one
    // text each, count, mark and section apart by blanks ("2x  501  PL
    // 10x100x1000"), the grade and scale line under its start; beside headers
    // of three texts, or alone. Each is read as the header of three texts: its
    // count, mark and section; a count that is no count leaves its part
    // manual naming the header, never a part under the file name.
    const struct {
        const char* meno;
        std::vector<bool> jeden_text;  // per cell: the header written as one text
        const char* pocet = nullptr;   // the first cell's count, when not its own
        const char* menuje = nullptr;  // the manual row of 501 names it; none: written
        bool akost = true;             // the grade and scale line under each header
    } pripady[] = {
        {"vsetky", {true, true, true}},
        {"prostredna", {false, true, false}},
        {"jedina", {true}},
        {"zly_pocet", {true, false, true}, "1Ox", "„1Ox 501 PL 10x100x1000“"},
        {"jedina_zly_pocet", {true}, "1Ox", "1Ox 501 PL 10x100x1000"},
        {"nula", {true, true, true}, "0x", "„0x 501 PL 10x100x1000“"},
        {"bez_akosti",
         {true, true, true},
         nullptr,
         "„2x 501 PL 10x100x1000“): pod hlavičkou chýba riadok akosti",
         false},
    };
    for (const auto& c : pripady) {
        List l;
        for (size_t i = 0; i < c.jeden_text.size(); ++i) {
            Bunka b = BUNKY()[i];
            if (i == 0 && c.pocet) b.pocet = c.pocet;
            const double x = 320.0 * double(i);
            if (!c.jeden_text[i]) {
                listy::advance_bunka(l, x, b.pocet, b.znacka, b.profil, b.pohlad, b.akost);
            } else {
                l.v.lwpoly(l.m(), {{x, -200}, {x + 300, -200}, {x + 300, 40}, {x, 40}}, true,
                           listy::PeroVykresu{u"Ramy"_s, -1, 3});
                l.v.text_perom(l.m(),
                               base::to_q(b.pocet) + u"  "_s + base::to_q(b.znacka) + u"  "_s + base::to_q(b.profil),
                               x + 130, 20, 5);
                if (c.akost) l.text(b.akost, x + 130, 12);
                l.obdlznik(x + b.pohlad.x0, b.pohlad.y0, x + b.pohlad.x1, b.pohlad.y1);
                l.kota(x + b.pohlad.x0, x + b.pohlad.x1, b.pohlad.y1, b.pohlad.y1 + 10, 10.0);
            }
            l.kruh(x + b.diera[0], b.diera[1], b.diera[2] / 2);
        }
        Zmena z{u"advance v jednom texte "_s + base::to_q(c.meno), std::move(l), advance_diely(c.jeden_text.size())};
        if (c.menuje) {
            const int ks = c.akost ? 0 : 2;
            z.zapisane.erase(z.zapisane.begin(),
                             z.zapisane.begin() + (c.akost ? 1 : std::ptrdiff_t(z.zapisane.size())));
            z.rucny = std::tuple{u"501"_s, ks, base::to_q(c.menuje)};
        }
        over(z);
    }
}

// ---------------------------------------------------------------------------
// A single-part drawing's count texts

TEST(Dxf2nc1FiguryListu, ASinglePlatesDescriptionWrittenOnLinesOfAnMTextIsReadLineByLine) {
    // The framed plate 12 (PL10*200 at 1:10) whose description is one MTEXT
    // of lines: its mark, its designation, its count line in a form of the
    // one list and its grade. Every line is read (no line left named as
    // unread): the count as the line states it, the designation as the
    // part's; a count line that is no count leaves the part manual naming it.
    const struct {
        const char* riadok;
        int ks;                        // written with this count; 0: manual
        const char* menuje = nullptr;  // what the manual row names
    } pripady[] = {
        {"3x", 3},
        {"(3x)", 3},
        {"3 Stk.", 3},
        {"Qty: 3", 3},
        {"Anzahl: 3", 3},
        {"Stückzahl 3", 3},
        {"Menge: 3 Stk", 3},
        {"Počet kusov: 3", 3},
        {"Anzahl: 3O", 0, "Anzahl: 3O"},
        {"Qty: 3 Stk. je 2", 0, "Qty: 3 Stk. je 2"},
    };
    Davka d;
    int i = 0;
    for (const auto& c : pripady) {
        List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, {}, {u"1:10"_s, u"S235JR"_s, u"Stahlbau GmbH"_s});
        l.m().add_mtext(
            u"Pos. 12\\PPL10*200\\P"_s + base::to_q(c.riadok) + u"\\PS235JR"_s,
            {{"insert", dxf::tags::Value(dxf::tags::Vec3{200, 100, 0})}, {"char_height", dxf::tags::Value(3.5)}});
        d.pridaj(u"mt"_s + QString::number(++i), std::move(l), u"12"_s);
    }
    const std::map<QString, Beh1> b = d.preved(u"popis_mtext"_s);
    i = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.riadok);
        const Beh1& r = b.at(u"mt"_s + QString::number(++i));
        if (!c.ks) {
            EXPECT_TRUE(menuje(r, base::to_q(c.menuje))) << spoj(r);
            for (const Riadok& x : r.rep.riadky) EXPECT_TRUE(x.at(u"nc1"_s).isEmpty()) << spoj(r);
            continue;
        }
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
        napisany(r, ramik_diel(c.ks));
    }
}

TEST(Dxf2nc1FiguryListu, ASinglePlatesSlotIsWrittenAtEveryAngleItIsDrawnAt) {
    // The framed plate 12 (PL10*200 at 1:10, a hole Ø18 at (50, 50)) with a
    // slot 80 × 22 centred at (200, 120), drawn as one closed polyline of two
    // straight edges and two half circles, its axis at each angle: the NC1
    // slot is Ø22, 58 along its axis at that angle, its half circles' centres
    // 29 either side of (200, 120), as the flame-cut reader writes it.
    const double uhly[] = {0, 30, 45, 90, 135, 150};
    Davka d;
    for (double u : uhly) {
        List l = listy::plech_v_ramiku(200, -60);
        const double s = 10, a = 29 / s, r = 11 / s, cx = 200 / s, cy = 120 / s;
        const double ux = std::cos(u * std::numbers::pi / 180), uy = std::sin(u * std::numbers::pi / 180);
        const double nx = -uy, ny = ux;
        l.m().add_lwpolyline({{cx - a * ux - r * nx, cy - a * uy - r * ny, 0, 0, 0},
                              {cx + a * ux - r * nx, cy + a * uy - r * ny, 0, 0, 1},
                              {cx + a * ux + r * nx, cy + a * uy + r * ny, 0, 0, 0},
                              {cx - a * ux + r * nx, cy - a * uy + r * ny, 0, 0, 1}},
                             true, listy::VzorkaVykresu::atributy(listy::HRANA));
        d.pridaj(u"sl"_s + QString::number(int(u)), std::move(l), u"12"_s);
    }
    const std::map<QString, Beh1> b = d.preved(u"slot_uhol"_s);
    for (double u : uhly) {
        SCOPED_TRACE(u);
        const Beh1& r = b.at(u"sl"_s + QString::number(int(u)));
        const std::vector<const Riadok*> rs = riadky(r, u"12"_s);
        ASSERT_EQ(rs.size(), 1u) << spoj(r);
        ASSERT_EQ(rs.front()->at(u"kontrola"_s), QString()) << spoj(r);
        QFile f(QDir(r.out).filePath(rs.front()->at(u"nc1"_s)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const nc1::Part p = nc1::parse_text(QString::fromUtf8(f.readAll()));
        EXPECT_DOUBLE_EQ(p.header.length, 300);
        EXPECT_DOUBLE_EQ(p.header.height, 200);
        EXPECT_DOUBLE_EQ(p.header.web_thickness, 10);
        ASSERT_EQ(p.holes.size(), 2u) << spoj(r);
        const auto kruh = std::find_if(p.holes.begin(), p.holes.end(), [](const auto& h) { return !h.slot; });
        const auto slot = std::find_if(p.holes.begin(), p.holes.end(), [](const auto& h) { return h.slot; });
        ASSERT_NE(kruh, p.holes.end());
        ASSERT_NE(slot, p.holes.end());
        EXPECT_EQ((std::array{kruh->x, kruh->y, kruh->diameter}), (std::array{50.0, 50.0, 18.0}));
        EXPECT_DOUBLE_EQ(slot->diameter, 22);
        // Its length along the axis at its angle (an axis along x or y is
        // written as the elongation along it).
        const double dlzka = std::hypot(slot->slot_dx, slot->slot_dy);
        EXPECT_NEAR(dlzka, 58, 0.01);
        const double smer = slot->slot_angle != 0 ? slot->slot_angle
                                                  : std::atan2(slot->slot_dy, slot->slot_dx) * 180 / std::numbers::pi;
        EXPECT_NEAR(smer, u, 0.01);
        EXPECT_NEAR(slot->x + 29 * std::cos(smer * std::numbers::pi / 180), 200, 0.01);
        EXPECT_NEAR(slot->y + 29 * std::sin(smer * std::numbers::pi / 180), 120, 0.01);
    }
}

TEST(Dxf2nc1FiguryListu, ASinglePartDrawingsCountTextIsReadWholeOrNamed) {
    // The framed plate 12 (PL10*200) with its count line, and with a second
    // count line under it.
    const struct {
        const char* pocet;
        const char* druhy;
        int ks;                       // written with this count; 0: manual
        const char* menuje;           // what the manual row names
        const char* popis = nullptr;  // the title block's first line written as the part's one description
        int rucny_ks = 0;             // the manual row's count, where another line states one
    } pripady[] = {
        {"Stk. 4", nullptr, 4, nullptr},
        {"ks 3", nullptr, 3, nullptr},
        {"Anz. 1O", nullptr, 0, "„Anz. 1O“"},
        // A count written as a word is no figure.
        {"zwei Stk.", nullptr, 0, "„zwei Stk.“"},
        {"drei Stück", nullptr, 0, "„drei Stück“"},
        {"Anz. zwei", nullptr, 0, "„Anz. zwei“"},
        {"Qty: 4", "two pcs", 0, "„two pcs“"},
        // A request for mirrored pieces after the count: the plate turned
        // over, its pieces joining the count (one NC1); one whose count is
        // none names it.
        {"4x + 4x spiegelbildlich", nullptr, 8, nullptr},
        {"Anz. 4 + 4x speculare", nullptr, 8, nullptr},
        {"4 Stk. + 4 Stk. gegengleich", nullptr, 8, nullptr},
        {"4x und spiegelbildlich", nullptr, 8, nullptr},
        {"Anz. 4 wie gezeichnet + 4 spiegelbildlich", nullptr, 8, nullptr},
        {"4 Stk. as drawn + 4 Stk. opp. hand", nullptr, 8, nullptr},
        {"Anz. 4 + zwei Stk. spiegelbildlich", nullptr, 0, "zwei Stk. spiegelbildlich", nullptr, 4},
        {"Anz. 4 + 2,5x gespiegelt", nullptr, 0, "2,5x gespiegelt", nullptr, 4},
        {"4,5 Stk", nullptr, 0, "„4,5 Stk“"},
        {"Anz. 99999999999", nullptr, 0, "„Anz. 99999999999“"},
        {"Qty: 4", "Qty: 5", 0, "„Qty: 4“, „Qty: 5“"},
        {"Qty: 4", "Qty: 4", 4, nullptr},
        // A caption of the list longer than its first word.
        {"Qty required: 4", nullptr, 4, nullptr},
        {"QTY REQD 4", nullptr, 4, nullptr},
        {"Qty required: 1O", nullptr, 0, "„Qty required: 1O“"},
        {"Stk. 4", "Stk. 5", 0, "„Stk. 4“, „Stk. 5“"},
        // A "Qty" line beside a count of another form: one count, or both named.
        {"Qty: 4", "Anz. 5", 0, "rôzne počty kusov („Qty: 4“, „Anz. 5“)"},
        {"Qty: 4", "5 Stück", 0, "rôzne počty kusov („Qty: 4“, „5 Stück“)"},
        {"Qty: 4", "Anz. 4", 4, nullptr},
        {"4-fach", nullptr, 4, nullptr},
        {"4fach", nullptr, 4, nullptr},
        {"Anz. 4", "Anz. 6", 0, "„Anz. 4“, „Anz. 6“"},
        // Words beside the count that change it (sets, a count per
        // something, spare pieces) or mirrored pieces stated as a share of
        // it: never the count's first figure.
        {"Anz. 2 Sätze à 3x", nullptr, 0, "„Anz. 2 Sätze à 3x“"},
        {"Anz. 2 x 3x", nullptr, 0, "„Anz. 2 x 3x“"},
        {"Anz. 2 sets of 3", nullptr, 0, "„Anz. 2 sets of 3“"},
        {"Anz. 2 sady po 3 ks", nullptr, 0, "„Anz. 2 sady po 3 ks“"},
        {"Anz. 3x pro Binder, 2 Binder", nullptr, 0, "„Anz. 3x pro Binder, 2 Binder“"},
        {"Anz. 3 off per assy, 2 assys", nullptr, 0, "„Anz. 3 off per assy, 2 assys“"},
        {"Anz. 3x + 1x Reserve", nullptr, 0, "„Anz. 3x + 1x Reserve“"},
        {"Anz. 3x (+1 Ersatz)", nullptr, 0, "„Anz. 3x (+1 Ersatz)“"},
        {"Anz. 3x zzgl. 1x Reserve", nullptr, 0, "„Anz. 3x zzgl. 1x Reserve“"},
        {"Anz. 3x each side", nullptr, 0, "„Anz. 3x each side“"},
        {"Anz. 3x na stranu", nullptr, 0, "„Anz. 3x na stranu“"},
        // A second bare figure beside the count that may change it (a
        // product, a range, a choice): no count of the part's pieces.
        {"Anz. 4x3", nullptr, 0, "„Anz. 4x3“"},
        {"Anz. 4 x 2", nullptr, 0, "„Anz. 4 x 2“"},
        {"Anz. 4*2", nullptr, 0, "„Anz. 4*2“"},
        {"Anz. 4 (2x2)", nullptr, 0, "„Anz. 4 (2x2)“"},
        {"Anz. 4 je 2", nullptr, 0, "„Anz. 4 je 2“"},
        {"Anz. 4 x2", nullptr, 0, "„Anz. 4 x2“"},
        {"Anz. 4/5", nullptr, 0, "„Anz. 4/5“"},
        {"Anz. 4-5", nullptr, 0, "„Anz. 4-5“"},
        {"Anz. 4 5", nullptr, 0, "„Anz. 4 5“"},
        {"4x 2 Stk.", nullptr, 0, "„4x 2 Stk.“"},
        {"Qty: 4x3", nullptr, 0, "„Qty: 4x3“"},
        {"4 Stk. je 2", nullptr, 0, "„4 Stk. je 2“"},
        // The sound forms stay.
        {"4x", nullptr, 4, nullptr},
        {"Anz. 4", nullptr, 4, nullptr},
        {"4 Stk.", nullptr, 4, nullptr},
        {"4 ks", nullptr, 4, nullptr},
        {"(4x)", nullptr, 4, nullptr},
        {"Kusů: 4", nullptr, 4, nullptr},
        // A count after the sign "n=", read whole.
        {"n=4", nullptr, 4, nullptr},
        {"n = 4 Stk.", nullptr, 4, nullptr},
        {"n=4,5", nullptr, 0, "„n=4,5“"},
        {"n=4", "n=5", 0, "„n=4“, „n=5“"},
        // An ordinal beside the count is none ("St." glued to its 1 the
        // ordinal's ending).
        {"Qty: 4", "1st angle projection", 4, nullptr},
        {"Qty: 4", "Projection: 1st angle", 4, nullptr},
        {"Qty: 4", "3rd angle projection", 4, nullptr},
        // A count beside words no list knows: the part manual naming it.
        {"Qty: 4", "2 Stk. umgekehrt", 0, "„2 Stk. umgekehrt“"},
        {"Qty: 4", "2x gekantet", 0, "„2x gekantet“"},
        {"Qty: 4", "(2x) gedreht", 0, "„(2x) gedreht“"},
        // A mirror request of the list on its own line: its pieces join the
        // count, in each word of a mirrored piece.
        {"Qty: 4", "2x spiegelbildlich", 6, nullptr},
        {"Qty: 4", "2x spiegelverkehrt", 6, nullptr},
        {"Qty: 4", "2 Stk. seitenverkehrt", 6, nullptr},
        // Mirrored pieces stated as a share of the count: the plate turned
        // over, the count the one it states in all.
        {"Anz. 4, davon 2x gespiegelt", nullptr, 4, nullptr},
        {"Anz. 4, incl. 2x mirrored", nullptr, 4, nullptr},
        {"Anz. 4, z toho 2x zrkadlovo", nullptr, 4, nullptr},
        {"4x gesamt, 2x spiegelbildlich", nullptr, 4, nullptr},
        {"Anz. 4, davon 4x gespiegelt", nullptr, 0, "zrkadlových kusov 4 z počtu 4", nullptr, 4},
        // The count a member of the part's one-text description states
        // (its mark first, members joined by " - ").
        {"", nullptr, 4, nullptr, "Pos. 12 - PL10*200 - 4x"},
        {"", nullptr, 4, nullptr, "Pos. 12 - PL10*200 - 4 Stk."},
        {"", nullptr, 0, "„Pos. 12 - PL10*200 - 4,5x“", "Pos. 12 - PL10*200 - 4,5x"},
        {"Qty: 5", nullptr, 0, "rôzne počty kusov („Qty: 5“, „Pos. 12 - PL10*200 - 4x“)", "Pos. 12 - PL10*200 - 4x", 5},
        // A word of the one-line description written as a count, at its end
        // or before its mark, read whole or named.
        {"", nullptr, 4, nullptr, "Pos. 12 PL10*200 S235JR 4x"},
        {"", nullptr, 4, nullptr, "Pos. 12 PL10*200 S235JR (4x)"},
        {"", nullptr, 4, nullptr, "Pos. 12 PL10*200 S235JR 4 x"},
        {"", nullptr, 4, nullptr, "Pos. 12 PL10*200 S235JR x4"},
        {"", nullptr, 4, nullptr, "4x Pos. 12 PL10*200 S235JR"},
        {"", nullptr, 4, nullptr, "(4x) Pos. 12 PL10*200"},
        {"", nullptr, 0, "„Pos. 12 PL10*200 S235JR 4,5x“", "Pos. 12 PL10*200 S235JR 4,5x"},
        {"", nullptr, 0, "„Pos. 12 PL10*200 S235JR 0x“", "Pos. 12 PL10*200 S235JR 0x"},
        {"", nullptr, 0, "„Pos. 12 PL10*200 S235JR 1Ox“", "Pos. 12 PL10*200 S235JR 1Ox"},
        {"", nullptr, 0, "„Pos. 12 PL10*200 (4,5x)“", "Pos. 12 PL10*200 (4,5x)"},
        {"", nullptr, 0, "„2,5x Pos. 12 PL10*200“", "2,5x Pos. 12 PL10*200"},
        {"", nullptr, 0, "„Pos. 12 4x PL10*200 S235JR 5x“ uvádza rôzne počty", "Pos. 12 4x PL10*200 S235JR 5x", 4},
        {"Qty: 5", nullptr, 0, "rôzne počty kusov („Qty: 5“, „Pos. 12 PL10*200 S235JR 4x“)",
         "Pos. 12 PL10*200 S235JR 4x", 5},
        {"Qty: 4", nullptr, 4, nullptr, "Pos. 12 PL10*200 S235JR 4x"},
    };
    for (const auto& c : pripady) {
        std::array<QString, 3> blok{u"Pos. 12"_s, u"PL10*200"_s, u"1:10"_s};
        if (c.popis) blok = {base::to_q(c.popis), u"1:10"_s, u"S235JR"_s};
        List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, base::to_q(c.pocet), blok);
        if (c.druhy) l.text(base::to_q(c.druhy), 200, -100, 3.5);
        Zmena z{u"rámik "_s + base::to_q(c.pocet) + u" "_s + base::to_q(c.druhy ? c.druhy : "") + u" "_s +
                    base::to_q(c.popis ? c.popis : ""),
                std::move(l),
                {ramik_diel(c.ks)}};
        if (!c.ks) {
            z.zapisane.clear();
            const bool dva = c.druhy != nullptr;
            z.rucny = std::tuple{u"12"_s, dva ? 4 : c.rucny_ks, base::to_q(c.menuje)};
        }
        over(z);
    }
}

TEST(Dxf2nc1FiguryListu, ATitleBlocksMarkWrittenWithItsNumberSignIsTheMark) {
    // The framed plate 12 whose mark line writes the number sign before
    // it: mark 12 under a file of another name, or manual naming the line
    // where a second figure follows the mark, as after "Pos.", its row under
    // the mark as stated ("12 13"), never its first group.
    const struct {
        const char* znacka;
        bool cita;
    } pripady[] = {{"#12", true},        {"# 12", true},           {"Pos. #12", true},
                   {"Pos.: #12", true},  {"Pos.-Nr.: # 12", true}, {"#12 13", false},
                   {"Pos. 12 13", false}};
    for (const auto& c : pripady) {
        List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"Qty: 4"_s,
                                       {base::to_q(c.znacka), u"PL10*200"_s, u"1:10"_s});
        Zmena z{u"rámik značka "_s + base::to_q(c.znacka), std::move(l), {ramik_diel(4)}};
        if (!c.cita) {
            z.zapisane.clear();
            z.rucny = std::tuple{u"12 13"_s, 4, u"„"_s + base::to_q(c.znacka) + u"“"_s};
        }
        over(z);
    }
}

TEST(Dxf2nc1FiguryListu, AFarMarkThatIsThePartsOnlyMarkIsNamedOnIt) {
    // The plate 12 (300 × 200 × 10, 3 off, a hole Ø18) drawn 1:1 without a
    // frame, its thickness and count beside the view and its mark "Pos. 12"
    // among them or far off on the sheet: written either way; the far one,
    // the part's only mark, named on its row.
    auto list = [](double x, double y) {
        List l;
        l.obdlznik(0, 0, 300, 200);
        l.kruh(50, 50, 9);
        l.kota(0, 300, 0, -30);
        l.v.kota(l.m(), {-30, 100, 0}, {0, 0, 0}, {0, 200, 0}, 90.0, u"200"_s);
        l.text(u"PL10"_s, 0, 240, 8);
        l.text(u"Stk. 3"_s, 0, 225, 8);
        l.text(u"Pos. 12"_s, x, y, 8);
        return l;
    };
    Davka d;
    d.pridaj(u"blizko"_s, list(0, 255));
    d.pridaj(u"daleko"_s, list(4000, 3000));
    const std::map<QString, Beh1> b = d.preved(u"daleka_znacka"_s);
    const Diel diel{u"12"_s, 3, 300, 200, 10, {{50, 50, 18}}};
    for (const char* meno : {"blizko", "daleko"}) {
        SCOPED_TRACE(meno);
        const Beh1& r = b.at(base::to_q(meno));
        napisany(r, diel);
        ASSERT_EQ(riadky(r, u"12"_s).size(), 1u) << spoj(r);
        EXPECT_EQ(riadky(r, u"12"_s)[0]->at(u"varovania"_s).contains(u"značka „Pos. 12“ stojí ďaleko"_s),
                  std::string(meno) == "daleko")
            << spoj(r);
    }
}

TEST(Dxf2nc1FiguryListu, ATitleBlocksCountColumnIsReadInEveryLanguageOrNamed) {
    // The framed plate 12 whose title block heads its count column with a
    // caption of any language, or a unit of pieces written as the head, over
    // the one cell of its row, or a caption with its ":" and the cell beside
    // it on its line: the cell is the count, or the part is manual naming
    // the caption and the cell; never 1 piece under a warning that the
    // drawing states none. A caption under the caption is no cell.
    enum Tvar { pod, vedla };
    const struct {
        const char* hlavicka;
        const char* bunka;
        int ks;              // written with this count; 0: manual
        const char* menuje;  // what the manual row names
        Tvar tvar = pod;
        const char* riadok = nullptr;  // a count line of the drawing beside the title block
        int rucne_ks = 0;              // the manual row's count
    } pripady[] = {
        {"QTY", "4", 4, nullptr},
        {"Menge", "4", 4, nullptr},
        {"Počet", "4", 4, nullptr},
        {"POČET KS", "4", 4, nullptr},
        {"Q.TÀ", "4", 4, nullptr},
        {"ILOŚĆ", "4", 4, nullptr},
        {"CANTIDAD", "4", 4, nullptr},
        {"N. PEZZI", "4", 4, nullptr},
        {"Menge", "4 Stk.", 4, nullptr},
        {"KS", "4", 4, nullptr},
        {"KUSŮ", "4", 4, nullptr},
        {"STUKS", "4", 4, nullptr},
        {"STK.", "4", 4, nullptr},
        {"Menge:", "4", 4, nullptr, vedla},
        {"Počet kusov:", "4", 4, nullptr, vedla},
        // Captions of two words or two languages.
        {"QTY REQD", "4", 4, nullptr},
        {"ANZAHL / QUANTITY", "4", 4, nullptr},
        {"QTY REQD", "1O", 0, "1O"},
        {"QTY", "1O", 0, "„QTY: 1O“"},
        {"ILOŚĆ", "4,5", 0, "„ILOŚĆ: 4,5“"},
        {"KS", "1O", 0, "„KS: 1O“"},
        {"Menge:", "1O", 0, "„Menge: 1O“", vedla},
        // A cell whose mirrored pieces are a share of its count: the plate
        // turned over, the count the cell's in all; a cell whose words change
        // its count is named.
        {"QTY", "2 + 2x gespiegelt", 4, nullptr},
        {"QTY", "4, davon 2x gespiegelt", 4, nullptr},
        {"QTY", "4 (z toho 2x zrkadlovo)", 4, nullptr},
        {"QTY", "2 Sätze à 2x", 0, "„2 Sätze à 2x“"},
        {"QTY", "4 + 1 spare", 0, "„4 + 1 spare“"},
        // A count written as a word is no count.
        {"Menge", "zwei", 0, "„Menge: zwei“"},
        {"QTY", "two pcs", 0, "„two pcs“"},
        // The column's count against a count line of the drawing: one count, or both named.
        {"QTY", "4", 4, nullptr, pod, "Anz. 4"},
        {"QTY", "6", 0, "rôzne počty kusov („Anz. 4“, „QTY: 6“)", pod, "Anz. 4", 4},
    };
    for (const auto& c : pripady) {
        List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, c.riadok ? base::to_q(c.riadok) : QString());
        l.text(base::to_q(c.hlavicka), 320, -60, 3.5);
        l.text(base::to_q(c.bunka), c.tvar == vedla ? 370 : 320, c.tvar == vedla ? -60 : -66, 3.5);
        if (c.tvar == vedla) l.text(u"Werkstoff:"_s, 320, -66, 3.5);
        Zmena z{
            u"hlavička "_s + base::to_q(c.hlavicka) + u" "_s + base::to_q(c.bunka), std::move(l), {ramik_diel(c.ks)}};
        if (!c.ks) {
            z.zapisane.clear();
            z.rucny = std::tuple{u"12"_s, c.rucne_ks, base::to_q(c.menuje)};
        }
        over(z);
        if (!c.ks) continue;
        const Beh1 b = preved(z.list, meno_zmeny(z.nazov + u" znova"_s));
        for (const Riadok& r : b.rep.riadky) EXPECT_FALSE(r.at(u"varovania"_s).contains(u"počet kusov"_s)) << spoj(b);
    }
}

TEST(Dxf2nc1FiguryListu, AFrenchTitleBlockIsReadWithItsHeadsAccentedOrNot) {
    // The framed plate of drawing 12.dxf ("Blech t=10") whose title block has
    // the columns DESIGNATION (or another designation caption of the one
    // list), a count caption and MATIERE (or another grade caption) over one
    // row, written with their accents or without: the count is the cell's,
    // the position the sheet's "Pos." text, else the file name's; a
    // designation stating another thickness names both.
    const struct {
        const char* meno;
        const char* hlavy[3];
        const char* oznacenie;
        int ks;  // written with this count; 0: manual
        const char* menuje = nullptr;
        const char* pos = nullptr;  // the sheet's position text
        const char* ks_bunka = "4";
        const char* akost_bunka = "S235JR";
    } pripady[] = {
        {"qte", {"DESIGNATION", "QTE", "MATIERE"}, "Blech 10", 4},
        {"quantite", {"DÉSIGNATION", "QUANTITÉ", "MATIÈRE"}, "Blech 10", 4},
        {"nombre", {"DESIGNATION", "NOMBRE", "MATIERE"}, "Blech 10", 4},
        {"hrubka", {"DÉSIGNATION", "QTÉ", "MATIÈRE"}, "Blech 12", 0, "„Blech 12“: 12"},
        // The mark the sheet states beside the block is the part's.
        {"pos", {"DÉSIGNATION", "QUANTITÉ", "MATIÈRE"}, "Blech 10", 4, nullptr, "Pos. 5", "4 pces"},
        {"posbez", {"DESIGNATION", "QUANTITE", "MATIERE"}, "Blech 10", 4, nullptr, "Pos. 5"},
        {"posqte", {"DESIGNATION", "QTE", "MATIERE"}, "Blech 10", 4, nullptr, "Pos. 5"},
        {"posqteacc", {"DÉSIGNATION", "QTÉ", "MATIÈRE"}, "Blech 10", 4, nullptr, "Pos. 5"},
        // The grade column under any grade caption of the one list: its
        // grade held against the sheet's.
        {"nuance", {"DESIGNATION", "QTE", "NUANCE"}, "Blech 10", 4},
        {"nuanceina", {"DESIGNATION", "QTE", "NUANCE"}, "Blech 10", 0, "S355J2", nullptr, "4", "S355J2"},
        {"matiereina", {"DÉSIGNATION", "QTÉ", "MATIÈRE"}, "Blech 10", 0, "S355J2", nullptr, "4", "S355J2"},
        // The designation column under another designation caption of the
        // one list, beside a count caption's column.
        {"benennung", {"Benennung", "Menge", "Werkstoff"}, "Blech 10", 4},
        {"bezeichnung", {"BEZEICHNUNG", "STÜCKZAHL", "WERKSTOFF"}, "Blech 10", 4},
        {"description", {"Description", "Qty", "Material"}, "Blech 10", 4},
        {"popis", {"Popis", "Počet", "Materiál"}, "Blech 10", 4, nullptr, "Pos. 5"},
        {"benennunghrubka", {"Benennung", "Menge", "Werkstoff"}, "Blech 12", 0, "„Blech 12“: 12"},
        {"popisina", {"Popis", "Počet", "Materiál"}, "Blech 10", 0, "S355J2", nullptr, "4", "S355J2"},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, {}, {u"Blech t=10"_s, u"1:10"_s, u"S235JR"_s});
        if (c.pos) l.text(base::to_q(c.pos), 100, -60, 3.5);
        const QString bunky[] = {base::to_q(c.oznacenie), base::to_q(c.ks_bunka), base::to_q(c.akost_bunka)};
        for (int i = 0; i < 3; ++i) {
            l.text(base::to_q(c.hlavy[i]), 200 + 50 * i, -90, 3.5);
            l.text(bunky[i], 200 + 50 * i, -96, 3.5);
        }
        d.pridaj(base::to_q(c.meno), std::move(l), u"12"_s);
    }
    const std::map<QString, Beh1> b = d.preved(u"francuzske"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        if (c.ks) {
            Diel diel = ramik_diel(c.ks);
            if (c.pos) diel.poz = u"5"_s;
            napisany(r, diel);
            EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
            continue;
        }
        rucne(r, u"12"_s, 4, base::to_q(c.menuje));
    }
}

namespace {

// The framed plate of drawing 12, 4 off, written under the mark `poz`, or
// (`menuje`) its manual row under that mark naming it.
void ramik_pod_znackou(const Beh1& r, const char* poz, const char* menuje) {
    if (menuje) {
        rucne(r, base::to_q(poz), 4, base::to_q(menuje));
        return;
    }
    Diel diel = ramik_diel(4);
    diel.poz = base::to_q(poz);
    napisany(r, diel);
    EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
}

}  // namespace

TEST(Dxf2nc1FiguryListu, ATitleBlocksMarkIsReadFromItsColumnAndHeldAgainstTheFilesName) {
    // The framed plate of drawing 12 ("Blech t=10", 4 off) under a title
    // block of caption cells over value cells: the mark's caption in any
    // language over its cell gives the mark, never the caption itself as
    // one. A mark the file's name states before its " - " and another a
    // text or a cell states leave the part manual naming both, as do a
    // text and a cell of different marks; a cell that is no mark is named.
    const struct {
        const char* meno;
        const char* subor;
        const char* hlava;             // the mark column's caption; none: no mark column
        const char* bunka;             // its cell
        const char* pos = nullptr;     // a position text beside the block
        const char* poz = "5";         // the part written under this mark
        const char* menuje = nullptr;  // manual, naming this
    } pripady[] = {
        {"de", "12", "Pos.", "5"},
        {"denr", "12", "Pos.-Nr.", "5"},
        {"en", "12", "ITEM", "5"},
        {"ennr", "12", "Part no.", "5"},
        {"sk", "12", "Poz.", "5"},
        {"sk2", "12", "Pozícia", "5"},
        {"fr", "12", "REPERE", "5"},
        {"dvojbodka", "12", "Pos.:", "5"},
        {"ziadna", "12", "Pos.", "5--7", nullptr, "12", "„Pos. 5--7“"},
        {"textinak", "12", "Pos.", "5", "Pos. 6", "6", "výkres uvádza rôzne pozície („Pos. 6“, „Pos. 5“)"},
        {"textrovnako", "12", "Pos.", "5", "Pos. 5"},
        {"subor", "12 - plaque", nullptr, nullptr, "Pos. 12", "12"},
        {"suborinak", "12 - plaque", nullptr, nullptr, "Pos. 905", "12",
         "názov súboru uvádza pozíciu „12“, text „Pos. 905“ pozíciu „905“"},
        {"suborbunka", "12 - plaque", "REPERE", "905", nullptr, "12",
         "názov súboru uvádza pozíciu „12“, text „REPERE 905“ pozíciu „905“"},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, {}, {u"Blech t=10"_s, u"1:10"_s, u"S235JR"_s});
        if (c.pos) l.text(base::to_q(c.pos), 100, -60, 3.5);
        QStringList hlavy{u"DESIGNATION"_s, u"QTE"_s}, bunky{u"Blech 10"_s, u"4"_s};
        if (c.hlava) hlavy.prepend(base::to_q(c.hlava)), bunky.prepend(base::to_q(c.bunka));
        for (int i = 0; i < hlavy.size(); ++i) {
            l.text(hlavy[i], 200 + 50 * i, -90, 3.5);
            l.text(bunky[i], 200 + 50 * i, -96, 3.5);
        }
        d.pridaj(base::to_q(c.meno), std::move(l), base::to_q(c.subor));
    }
    const std::map<QString, Beh1> b = d.preved(u"znacky_hlaviciek"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        ramik_pod_znackou(b.at(base::to_q(c.meno)), c.poz, c.menuje);
    }
}

TEST(Dxf2nc1FiguryListu, AOneRowPartTablesPosCellIsThePartsMark) {
    // The framed plate of drawing 12 (300 × 200 × 10, 4 off) under a
    // one-row part table QTY/POS/DESCRIPTION/MATERIAL over its header line:
    // the POS cell is the part's mark, read whole, held against the mark
    // the file's name states.
    const struct {
        const char* meno;
        const char* subor;
        const char* pos;
        const char* poz;               // the part written (or manual) under this mark
        const char* menuje = nullptr;  // manual, naming this
    } pripady[] = {
        {"pos", "12", "5", "5"},
        {"pismena", "12", "A12-3", "A12-3"},
        {"ziadna", "12", "5--7", "12", "POS „5--7“"},
        {"subor", "5 - plaque", "5", "5"},
        {"suborinak", "12 - plaque", "5", "12", "názov súboru uvádza pozíciu „12“, text „POS 5“ pozíciu „5“"},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, {}, {u"1:10"_s});
        const char* hlavy[] = {"QTY", "POS", "DESCRIPTION", "MATERIAL"};
        const QString bunky[] = {u"4"_s, base::to_q(c.pos), u"P 10-300x200"_s, u"S235JR"_s};
        for (int i = 0; i < 4; ++i) {
            l.text(base::to_q(hlavy[i]), 200 + 30 * i, -90, 2.5);
            l.text(bunky[i], 200 + 30 * i, -84, 2.5);
        }
        d.pridaj(base::to_q(c.meno), std::move(l), base::to_q(c.subor));
    }
    const std::map<QString, Beh1> b = d.preved(u"kiblo_pos"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        ramik_pod_znackou(b.at(base::to_q(c.meno)), c.poz, c.menuje);
    }
}

TEST(Dxf2nc1FiguryListu, AOneRowPartTablesWeightIsHeldAgainstThePlate) {
    // The framed plate of drawing 12 (300 × 200 × 10, a hole Ø18, 4 off)
    // under a one-row part table QTY/POS/DESCRIPTION/MATERIAL/WEIGHT: 4.71
    // kg as stock (0.3 × 0.2 × 0.01 m³ at 7850 kg/m³) and 4.69 kg net (less
    // π × 9² × 10 mm³). The weight of one piece or of the row's four comes
    // back exact; another (twice the piece) leaves the part manual naming
    // both weights (it was written, the weight not read).
    const struct {
        const char* meno;
        const char* vaha;
        const char* menuje = nullptr;  // manual, naming this
    } pripady[] = {
        {"kus", "4.7"},
        {"kus_kg", "4,71 kg"},
        {"riadok", "18.8"},
        {"dvojnasobok", "9.4", "tabuľka dielu: hmotnosť kusa „9.4“ (9.4 kg) nesedí s dielom výkresu"},
        {"desatina", "0.5", "váži 4.69 kg (z polotovaru 4.71 kg) (tolerancia 5 %) — ručne"},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, {}, {u"1:10"_s});
        const char* hlavy[] = {"QTY", "POS", "DESCRIPTION", "MATERIAL", "WEIGHT"};
        const QString bunky[] = {u"4"_s, u"12"_s, u"P 10-300x200"_s, u"S235JR"_s, base::to_q(c.vaha)};
        for (int i = 0; i < 5; ++i) {
            l.text(base::to_q(hlavy[i]), 200 + 30 * i, -90, 2.5);
            l.text(bunky[i], 200 + 30 * i, -84, 2.5);
        }
        d.pridaj(base::to_q(c.meno), std::move(l), u"12"_s);
    }
    const std::map<QString, Beh1> b = d.preved(u"kiblo_vaha"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        ramik_pod_znackou(b.at(base::to_q(c.meno)), "12", c.menuje);
    }
}

TEST(Dxf2nc1FiguryListu, ATitleBlocksAttributesAreReadUnderTheirTags) {
    // The plate 12 (300 × 200 at 1:10, a hole Ø18 at (50, 50)) whose title
    // block is a block of attributes: a count under a count caption's tag, a
    // thickness under a thickness caption's tag and a grade, in the
    // languages of the one list. The block stands in the model space or
    // inside a frame's block; the drawing keeps it (a sheet frame of edge
    // lines makes it a flat drawing with its blocks) or explodes it (the
    // plate alone). Written with the count, thickness and grade the
    // attributes state; a value that is no figure, or one another text of the
    // drawing contradicts, leaves the part manual naming it.
    using Atr = std::pair<const char*, const char*>;
    const struct {
        const char* meno;
        std::vector<Atr> atributy;
        const char* text = nullptr;  // another text of the drawing
        int ks = 4;                  // written with this count; 0: manual
        const char* akost = "S235JR";
        const char* menuje = nullptr;  // what the manual row names
        int rucny_ks = 0;              // the manual row's count
    } pripady[] = {
        {"de", {{"MENGE", "4"}, {"DICKE", "10"}, {"WERKSTOFF", "S235JR"}}},
        {"en", {{"QTY", "4"}, {"THICKNESS", "10"}, {"MATERIAL", "S355J2"}}, nullptr, 4, "S355J2"},
        {"cz", {{"POČET", "4"}, {"TLOUŠŤKA", "10 mm"}, {"MATERIÁL", "S235JR"}}},
        {"sk", {{"POCET_KS", "4 ks"}, {"HRUBKA", "10"}, {"MATERIAL", "S235JR"}}},
        {"fr", {{"QTE", "4"}, {"EPAISSEUR", "10"}, {"MATIERE", "S235JR"}}},
        {"nl", {{"AANTAL", "4"}, {"DIKTE", "10"}, {"MATERIAAL", "S235JR"}}},
        {"de_stk", {{"MENGE", "4 Stk."}, {"WERKSTOFF", "S235JR"}}, "PL10*200"},
        {"de_gleich", {{"MENGE", "4"}, {"DICKE", "10"}, {"WERKSTOFF", "S235JR"}}, "PL10*200"},
        {"zly_pocet", {{"MENGE", "1O"}, {"DICKE", "10"}, {"WERKSTOFF", "S235JR"}}, nullptr, 0, "", "„MENGE: 1O“"},
        {"zla_hrubka", {{"MENGE", "4"}, {"DICKE", "1O"}}, nullptr, 0, "", "„DICKE: 1O“", 4},
        {"iny_pocet", {{"MENGE", "4"}, {"DICKE", "10"}}, "Anz. 5", 0, "", "„Anz. 5“, „MENGE: 4“", 5},
        {"ina_hrubka", {{"MENGE", "4"}, {"DICKE", "12"}}, "PL10*200", 0, "", "„PL10*200“: 10, „DICKE: 12“: 12", 4},
    };
    struct Tvar {
        const char* meno;
        bool ramik;    // the sheet frame: the drawing keeps its blocks
        bool vnoreny;  // the title block inside the frame's block
    };
    const Tvar tvary[] = {{"model", true, false},
                          {"vnoreny", true, true},
                          {"rozlozeny", false, false},
                          {"rozlozeny_vnoreny", false, true}};
    auto list = [](const std::vector<Atr>& atributy, const char* text, const Tvar& t) {
        List l;
        if (t.ramik) l.obdlznik(-100, -100, 390, 250);
        l.obdlznik(0, 0, 30, 20);
        l.kruh(5, 5, 0.9);
        l.v.kota(l.m(), {15, -10, 0}, {0, 0, 0}, {30, 0, 0}, 0.0, u"<>"_s, {{"dimlfac", dxf::tags::Value(10.0)}});
        l.v.kota(l.m(), {-10, 10, 0}, {0, 0, 0}, {0, 20, 0}, 90.0, u"<>"_s, {{"dimlfac", dxf::tags::Value(10.0)}});
        l.text(u"Pos. 12"_s, 200, -60, 3.5);
        l.text(u"1:10"_s, 200, -70, 3.5);
        if (text) l.text(base::to_q(text), 200, -80, 3.5);
        l.kam = &l.v.blok(u"SCHRIFTFELD"_s);
        l.obdlznik(0, 0, 150, 20, listy::PeroVykresu{u"0"_s});
        l.v.text_na(*l.kam, u"Schriftfeld"_s, 2, 22);
        l.kam = nullptr;
        dxf::entities::BaseLayout& kam = t.vnoreny ? l.v.blok(u"RAHMEN"_s) : l.m();
        dxf::entities::Insert* ins = l.v.vloz_na(kam, u"SCHRIFTFELD"_s, 240, -120);
        double x = 242;
        for (const auto& [tag, hodnota] : atributy)
            ins->add_attrib(base::to_q(tag), base::to_q(hodnota), {x, -110, 0}), x += 40;
        if (t.vnoreny) l.v.vloz_na(l.m(), u"RAHMEN"_s, 0, 0);
        return l;
    };
    Davka d;
    for (const auto& c : pripady)
        for (const Tvar& t : tvary)
            d.pridaj(base::to_q(c.meno) + u"_"_s + base::to_q(t.meno), list(c.atributy, c.text, t));
    const std::map<QString, Beh1> b = d.preved(u"atributy_peciatky"_s);
    for (const auto& c : pripady)
        for (const Tvar& t : tvary) {
            const QString meno = base::to_q(c.meno) + u"_"_s + base::to_q(t.meno);
            SCOPED_TRACE(meno.toStdString());
            const Beh1& r = b.at(meno);
            ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
            if (!c.ks) {
                rucne(r, u"12"_s, c.rucny_ks, base::to_q(c.menuje));
                continue;
            }
            napisany(r, ramik_diel(c.ks));
            EXPECT_FALSE(r.rep.riadky.front().at(u"varovania"_s).contains(u"počet kusov"_s)) << spoj(r);
            QFile f(QDir(r.out).filePath(r.rep.riadky.front().at(u"nc1"_s)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(nc1::parse_text(QString::fromUtf8(f.readAll())).header.grade, base::to_q(c.akost));
        }
}

// ---------------------------------------------------------------------------
// What a label sheet's plate view draws and writes beside it

namespace {

// A diameter DIMENSION with `text` on the circle at (x, y) of radius r,
// drawn 1:`mierka` (by default 101's Ø22 hole (10, -29) at 1:10).
void kota_priemeru(List& l, const QString& text, double x = 10, double y = -29, double r = 1.1, double mierka = 10) {
    const double k = r * std::sqrt(0.5);
    const dxf::tags::Vec3 a{x - k, y - k, 0}, b{x + k, y + k, 0};
    dxf::entities::Dimension* d = l.v.kota(l.m(), a, a, b, 45.0, text, {{"dimlfac", dxf::tags::Value(mierka)}});
    d->dxf().set("dimtype", dxf::tags::Value(3LL | 32LL));
    d->dxf().set("defpoint", dxf::tags::Value(a));
    d->dxf().set("defpoint4", dxf::tags::Value(b));
}

}  // namespace

TEST(Dxf2nc1FiguryListu, ALabelPlatesViewIsReadWholeWithItsHoleMarks) {
    // The label sheet of 101, 102, 103; in or beside 101's view (0, -44) –
    // (20, -14) at 1:10, whose hole Ø22 stands at (10, -29): a second hole
    // drawn as an ellipse of ratio 1 (a hole Ø22 drawn at (50, 240), in the NC1 along the label's length at (240,
    // 150)), an elliptic or a spline cut-out, a hole mark or a diameter that its holes do not bear out, and marks that
    // they do, as a text or as a diameter dimension's text.
    const struct {
        const char* meno;
        std::function<void(List&)> pridaj;
        const char* menuje;              // the manual row of 101 names it; none: written
        std::vector<Diera> dalsie = {};  // 101's holes beside its own, when written
    } pripady[] = {
        {"elipsa1", [](List& l) { elipsa(l, 5, -20, 1.1, 1.0); }, nullptr, {{240, 150, 22}}},
        {"elipsa", [](List& l) { elipsa(l, 10, -38, 4, 0.5); }, "elipsa"},
        {"splajn", [](List& l) { splajn(l, 10, -20, 2); }, "oblúk"},
        {"znacka_vedla", [](List& l) { l.text(u"3xØ22"_s, 22, -30); }, "3xØ22"},
        {"znacka_dnu", [](List& l) { l.text(u"3xØ22"_s, 2, -42); }, "3xØ22"},
        // The mark as a diameter dimension's text on the Ø22 hole, its
        // measured figure put in for "<>" (passed with exit 0).
        {"kota_3x", [](List& l) { kota_priemeru(l, u"3x%%c<>"_s); },
         "kóta so značkou dier „3xØ22“ uvádza 3 × Ø22, diel má 1 × Ø22"},
        {"kota_2x", [](List& l) { kota_priemeru(l, u"2x <>"_s); }, nullptr},
        {"kota_2x_priemer", [](List& l) { kota_priemeru(l, u"2x%%c<>"_s); }, "„2xØ22“ uvádza 2 × Ø22, diel má 1 × Ø22"},
        {"kota_2x_text", [](List& l) { kota_priemeru(l, u"2x%%c22"_s); }, "„2xØ22“ uvádza 2 × Ø22, diel má 1 × Ø22"},
        {"kota_sedi", [](List& l) { kota_priemeru(l, u"1x%%c<>"_s); }, nullptr},
        {"kota_bez_poctu", [](List& l) { kota_priemeru(l, u"%%c<>"_s); }, nullptr},
        {"priemer_vedla", [](List& l) { l.text(u"Ø26"_s, 22, -30); }, "Ø26"},
        {"znacka_sedi", [](List& l) { l.text(u"1xØ22"_s, 22, -30); }, nullptr},
        {"priemer_sedi", [](List& l) { l.text(u"Ø22"_s, 22, -30); }, nullptr},
        // A diameter with its fit's tolerance class or a hole's word: the
        // diameter, held against the holes as any.
        {"ulozenie", [](List& l) { l.text(u"Ø26 H7"_s, 22, -30); }, "Ø26 H7"},
        {"slovo_diery", [](List& l) { l.text(u"Bohrung Ø26"_s, 22, -30); }, "Bohrung Ø26"},
        {"ulozenie_sedi", [](List& l) { l.text(u"Ø22 H7"_s, 22, -30); }, nullptr},
        {"slovo_diery_sedi", [](List& l) { l.text(u"Bohrung Ø22"_s, 22, -30); }, nullptr},
        // A diameter alone is one hole's: beside the Ø22 hole it is refused
        // where the plate has a Ø26 hole too (it was written), beside the
        // Ø26 it is sound.
        {"priemer_pri_inej",
         [](List& l) {
             l.kruh(5, -20, 1.3);
             l.text(u"Ø26"_s, 22, -30);
         },
         "text „Ø26“ uvádza Ø26, stojí pri diere Ø22"},
        {"priemer_pri_svojej",
         [](List& l) {
             l.kruh(5, -20, 1.3);
             l.text(u"Ø26"_s, 7, -17);
         },
         nullptr,
         {{240, 150, 26}}},
    };
    for (const auto& c : pripady) {
        List l = stitkovy_list(STITKY());
        c.pridaj(l);
        Zmena z{u"štítky "_s + base::to_q(c.meno), std::move(l), stitky_diely()};
        z.zapisane.front().diery.insert(z.zapisane.front().diery.end(), c.dalsie.begin(), c.dalsie.end());
        if (c.menuje) {
            z.zapisane.erase(z.zapisane.begin());
            z.rucny = std::tuple{u"101"_s, 2, base::to_q(c.menuje)};
        }
        over(z);
    }
    // The single-part sheet of plate 12 (one Ø18 hole at (50, 50), 1:1): a
    // mark as a TEXT and as a diameter dimension's text on the hole.
    const struct {
        const char* meno;
        std::function<void(List&)> pridaj;
        const char* menuje;
    } jediny[] = {
        {"text_2x", [](List& l) { l.text(u"2x %%c18"_s, 65, 65); }, "značka dier „2x Ø18“: diel má len 1 × Ø18"},
        {"kota_2x", [](List& l) { kota_priemeru(l, u"2x%%c<>"_s, 50, 50, 9, 1); },
         "kóta so značkou dier „2xØ18“ uvádza 2 × Ø18, diel má 1 × Ø18"},
        {"kota_sedi", [](List& l) { kota_priemeru(l, u"1x%%c<>"_s, 50, 50, 9, 1); }, nullptr},
    };
    for (const auto& c : jediny) {
        List l = jediny_list(u"2x PL10x200-300"_s);
        c.pridaj(l);
        Zmena z{u"jediný "_s + base::to_q(c.meno), std::move(l), {ramik_diel(2)}};
        if (c.menuje) {
            z.zapisane.clear();
            z.rucny = std::tuple{u"12"_s, 2, base::to_q(c.menuje)};
        }
        over(z);
    }
}

// ---------------------------------------------------------------------------
// A flame-cut hole drawn as an ellipse of ratio 1

TEST(Dxf2nc1FiguryListu, AFlameCutPlateDrawnTurnedIsReadInItsOwnFrame) {
    // The flame-cut plate 31, 4 x PL12 400 × 250, a hole Ø18 at (60, 60) and
    // one Ø22 at (340, 190) from its corner, drawn turned about the origin:
    // read turned back by the direction of its longest edge (taken between
    // −90° and 90°), it is 400 × 250 with its holes from its corner, never
    // the box round it (30°: 471.41 × 416.51). By hand: turned 210° or 120°
    // the longest edge points 30° or −60°, the plate comes back a half turn
    // round (Ø18 at 400 − 60, 250 − 60).
    const struct {
        double uhol;
        bool pol;  // back a half turn round
    } pripady[] = {{30, false}, {1, false}, {45, false}, {-60, false}, {210, true}, {120, true}};
    Davka d;
    for (const auto& c : pripady) {
        const double a = c.uhol * std::numbers::pi / 180.0;
        const auto bod = [&](double x, double y) {
            return std::pair{x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)};
        };
        List f;
        std::vector<std::pair<double, double>> rohy;
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {400.0, 0.0}, {400.0, 250.0}, {0.0, 250.0}})
            rohy.push_back(bod(x, y));
        f.v.lwpoly(f.m(), rohy, true, listy::PeroVykresu{u"0"_s});
        const auto [x18, y18] = bod(60, 60);
        const auto [x22, y22] = bod(340, 190);
        f.v.kruh(f.m(), x18, y18, 9);
        f.v.kruh(f.m(), x22, y22, 11);
        const char* texty[] = {"Pos: 31", "Qty: 4", "Thickness: 12"};
        for (int i = 0; i < 3; ++i) {
            const auto [tx, ty] = bod(150, 100 + 20 * i);
            f.v.text_na(f.m(), QString::fromUtf8(texty[i]), tx, ty);
        }
        d.pridaj(u"T"_s + QString::number(c.uhol), std::move(f));
    }
    const std::map<QString, Beh1> b = d.preved(u"vypalky_otocene"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.uhol);
        const Beh1& r = b.at(u"T"_s + QString::number(c.uhol));
        ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        napisany(r, c.pol ? Diel{u"31"_s, 4, 400, 250, 12, {{340, 190, 18}, {60, 60, 22}}}
                          : Diel{u"31"_s, 4, 400, 250, 12, {{60, 60, 18}, {340, 190, 22}}});
        EXPECT_TRUE(r.rep.riadky.front()
                        .at(u"varovania"_s)
                        .contains(u"čítaný vo vlastnom smere pozdĺž najdlhšej hrany: 400 × 250"_s))
            << spoj(r);
    }
    EXPECT_TRUE(b.at(u"T30"_s).rep.riadky.front().at(u"varovania"_s).contains(u"obdĺžnik okolo neho 471.41 × 416.51"_s))
        << spoj(b.at(u"T30"_s));
}

TEST(Dxf2nc1FiguryListu, AFlameCutFilesHoleMarkIsReadAndHeldAgainstItsHoles) {
    // The flame-cut plate 200 × 100 of 2 off (PL8, four holes Ø18) with a
    // hole mark among its texts: a mark its holes have is read, the plate
    // written; one stating other holes, or a figure that is none, leaves it
    // manual naming the mark and the holes drawn.
    const struct {
        const char* znacka;
        const char* menuje;  // none: written
    } pripady[] = {
        {"4x Ø18", nullptr},
        {"4 holes Ø18", nullptr},
        {"Ø18 (4x)", nullptr},
        {"4 x %%c18", nullptr},
        {"2x Ø18", "značka dier „2x Ø18“ uvádza 2 × Ø18, výpalok má 4 × Ø18"},
        {"4x Ø22", "značka dier „4x Ø22“ uvádza 4 × Ø22, výpalok má 0 × Ø22"},
        {"1Ox Ø18", "značka dier „1Ox Ø18“"},
    };
    Davka d;
    for (size_t i = 0; i < std::size(pripady); ++i) {
        List f = listy::vypalok(u"Qty: 2x"_s);
        f.v.text_na(f.m(), QString::fromUtf8(pripady[i].znacka), 50, 60);
        d.pridaj(u"Z"_s + QString::number(i), std::move(f));
    }
    const std::map<QString, Beh1> b = d.preved(u"vypalky_znacky"_s);
    for (size_t i = 0; i < std::size(pripady); ++i) {
        const QString meno = u"Z"_s + QString::number(i);
        SCOPED_TRACE(pripady[i].znacka);
        const Beh1& r = b.at(meno);
        ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        if (!pripady[i].menuje) {
            napisany(r, vypalok_diel(meno, 2));
            continue;
        }
        rucne(r, meno, 2, QString::fromUtf8(pripady[i].menuje));
    }
}

TEST(Dxf2nc1FiguryListu, AFlameCutHoleLayerThatStatesADiameterIsHeldAgainstItsCircles) {
    // The flame-cut plate 200 × 100 (PL10, 2 off) with its four circles in a
    // layer that names their diameter ("18", "12,5") or a range of it
    // ("HOLE_18-20"): circles of that diameter, a burning allowance over a
    // number layer or a diameter in the range are written as drawn; circles
    // of another size leave the plate manual naming the drawn diameter and
    // the layer.
    const struct {
        const char* vrstva;
        double d;
        const char* menuje;  // none: written
    } pripady[] = {
        {"18", 18, nullptr},
        {"12,5", 12.5, nullptr},
        {"18", 19.5, nullptr},
        {"HOLE_18-20", 19, nullptr},
        {"18", 22, "4× kružnica Ø22 v hladine „18“"},
        {"18", 14, "4× kružnica Ø14 v hladine „18“"},
        {"HOLE_18-20", 22, "4× kružnica Ø22 v hladine „HOLE_18-20“"},
    };
    const std::vector<std::pair<double, double>> stredy{{20, 20}, {180, 20}, {20, 80}, {180, 80}};
    Davka d;
    for (size_t i = 0; i < std::size(pripady); ++i) {
        List f;
        f.v.lwpoly(f.m(), {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, true, listy::PeroVykresu{u"0"_s});
        for (const auto& [x, y] : stredy) f.v.kruh(f.m(), x, y, pripady[i].d / 2, base::to_q(pripady[i].vrstva));
        f.v.text_na(f.m(), u"Qty: 2"_s, 50, 40);
        f.v.text_na(f.m(), u"Thickness: 10"_s, 50, 50);
        d.pridaj(u"H"_s + QString::number(i), std::move(f));
    }
    const std::map<QString, Beh1> b = d.preved(u"vypalky_hladiny"_s);
    for (size_t i = 0; i < std::size(pripady); ++i) {
        const QString meno = u"H"_s + QString::number(i);
        SCOPED_TRACE(std::string(pripady[i].vrstva) + " Ø" + std::to_string(pripady[i].d));
        const Beh1& r = b.at(meno);
        ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        if (!pripady[i].menuje) {
            Diel diel{meno, 2, 200, 100, 10, {}};
            for (const auto& [x, y] : stredy) diel.diery.push_back({x, y, pripady[i].d});
            napisany(r, diel);
            continue;
        }
        rucne(r, meno, 2, QString::fromUtf8(pripady[i].menuje));
    }
}

TEST(Dxf2nc1FiguryListu, AFlameCutHoleDrawnAsACircularEllipseIsAHole) {
    // The flame-cut plate 200 × 100 of "PL10-3ks" (10 mm, 3 off) with its
    // hole Ø18 at (180, 80) drawn as a whole ellipse of ratio 1, its axis
    // along x or turned; the holes are the file's own four.
    Davka d;
    const std::array<std::pair<double, double>, 2> osi{std::pair{9.0, 0.0}, {0.0, 9.0}};
    for (size_t i = 0; i < osi.size(); ++i) {
        List f;
        f.v.lwpoly(f.m(), {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, true, drawing::testsupport::PeroVykresu{u"0"_s});
        for (const auto& [x, y] : {std::pair{20.0, 20.0}, {180.0, 20.0}, {20.0, 80.0}}) f.v.kruh(f.m(), x, y, 9);
        f.m().new_entity("ELLIPSE", {{"center", dxf::tags::Value(dxf::tags::Vec3{180, 80, 0})},
                                     {"major_axis", dxf::tags::Value(dxf::tags::Vec3{osi[i].first, osi[i].second, 0})},
                                     {"ratio", dxf::tags::Value(1.0)},
                                     {"end_param", dxf::tags::Value(6.283185307179586)}});
        d.pridaj(u"E"_s + QString::number(i), std::move(f), u"PL10-3ks"_s);
    }
    const std::map<QString, Beh1> b = d.preved(u"vypalky_elipsy"_s);
    for (const auto& [meno, r] : b) {
        SCOPED_TRACE(meno.toStdString());
        ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        napisany(r, vypalok_t(u"PL10-3ks"_s, 3, 10));
    }
}

TEST(Dxf2nc1FiguryListu, AFlameCutRingDrawnWithALineWidthIsNoHole) {
    // The flame-cut plate 200 × 100 of "PL10-3ks" with its hole at (180, 80)
    // drawn as a closed polyline of two half circles on Ø18. Of no width it
    // is the hole; drawn with a line width (a DONUT) it is a filled band
    // whose edges lie half the width off that line (Ø18 ∓ the width): no
    // hole of any size is taken from it, the part is manual naming both
    // edges.
    const struct {
        bool lw;                       // an LWPOLYLINE; else a POLYLINE of vertices
        double sirka, sirka_vrcholu;   // the constant or default width, a vertex's end width
        const char* menuje = nullptr;  // what the manual row names; none: the hole Ø18
    } pripady[] = {
        {true, 0, 0},
        {false, 0, 0},
        {true, 4, 0, "hrany Ø14 a Ø22"},
        {true, 0, 4, "hrany Ø14 a Ø22"},
        {false, 2, 0, "hrany Ø16 a Ø20"},
        {false, 0, 3, "hrany Ø15 a Ø21"},
    };
    Davka d;
    for (size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        List f;
        f.v.lwpoly(f.m(), {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, true, drawing::testsupport::PeroVykresu{u"0"_s});
        for (const auto& [x, y] : {std::pair{20.0, 20.0}, {180.0, 20.0}, {20.0, 80.0}}) f.v.kruh(f.m(), x, y, 9);
        if (c.lw) {
            dxf::entities::LWPolyline* p =
                f.m().add_lwpolyline({{171, 80, 0, c.sirka_vrcholu, 1}, {189, 80, 0, 0, 1}}, true, {});
            if (c.sirka > 0) p->dxf().set("const_width", dxf::tags::Value(c.sirka));
        } else {
            auto* p = f.m()
                          .new_entity("POLYLINE", {{"flags", dxf::tags::Value(1LL)},
                                                   {"default_start_width", dxf::tags::Value(c.sirka)},
                                                   {"default_end_width", dxf::tags::Value(c.sirka)}})
                          ->as<dxf::entities::Polyline>();
            p->append_vertex({171, 80, 0},
                             {{"bulge", dxf::tags::Value(1.0)}, {"end_width", dxf::tags::Value(c.sirka_vrcholu)}});
            p->append_vertex({189, 80, 0}, {{"bulge", dxf::tags::Value(1.0)}});
        }
        d.pridaj(u"W"_s + QString::number(i), std::move(f), u"PL10-3ks"_s);
    }
    const std::map<QString, Beh1> b = d.preved(u"vypalky_siroke"_s);
    for (size_t i = 0; i < std::size(pripady); ++i) {
        SCOPED_TRACE(i);
        const Beh1& r = b.at(u"W"_s + QString::number(i));
        ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        if (!pripady[i].menuje) {
            napisany(r, vypalok_t(u"PL10-3ks"_s, 3, 10));
            continue;
        }
        rucne(r, u"PL10-3ks"_s, 3, QString::fromUtf8(pripady[i].menuje));
    }
}

TEST(Dxf2nc1FiguryListu, AFlameCutFileInOtherUnitsIsItsGeometryTimesTheUnitAndNothingOfItIsLost) {
    // The flame-cut plate 200 × 100 of "PL10-3ks" with its four holes Ø18
    // drawn 1:1 in the file's unit: in cm 20 × 10 with holes Ø1.8, in inches
    // 7.874 × 3.937. Its geometry times the unit is the plate the row shows,
    // but the header's unit alone cannot be checked against the drawing (a
    // file in millimetres under an inch header would be a plate 25.4 times
    // larger): a manual row naming the unit, the plate's sizes in mm. A
    // header of metres over a drawing whose sizes are millimetres (200 m
    // would be no plate) is read in mm with a warning naming the unit. Its
    // texts state what its name does. A solid beside the plate of a file in
    // cm, which no scaling takes, is named all the same. Each file is one
    // row: the account holds what the part was read from in the file's units.
    const struct {
        long long ins;
        double mm;                     // millimetres per drawn unit
        bool teleso = false;           // a 3DSOLID beside the plate
        const char* varuje = nullptr;  // a warning of the written part
        const char* menuje = nullptr;  // what the manual row names; none: written
    } pripady[] = {
        {5, 10.0, false, nullptr, "jednotky výkresu: cm ($INSUNITS = 5) — prepočítané na mm"},
        {14, 100.0, false, nullptr, "jednotky výkresu: dm ($INSUNITS = 14) — prepočítané na mm"},
        {6, 1000.0, false, nullptr, "jednotky výkresu: m ($INSUNITS = 6) — prepočítané na mm"},
        {1, 25.4, false, nullptr, "jednotky výkresu: palce ($INSUNITS = 1) — prepočítané na mm"},
        {6, 1.0, false, "Hlavička výkresu uvádza m, rozmery zodpovedajú mm — použité mm."},
        {5, 10.0, true, nullptr, "teleso (3DSOLID) v hladine „0“"},
    };
    Davka d;
    for (size_t i = 0; i < std::size(pripady); ++i) {
        // Drawn off the origin (at 500, 300 mm), so that the plate's place
        // in millimetres is not its place in the file.
        const double k = 1.0 / pripady[i].mm, x0 = 500 * k, y0 = 300 * k;
        List f(pripady[i].ins);
        f.v.lwpoly(f.m(), {{x0, y0}, {x0 + 200 * k, y0}, {x0 + 200 * k, y0 + 100 * k}, {x0, y0 + 100 * k}}, true,
                   drawing::testsupport::PeroVykresu{u"0"_s});
        for (const auto& [x, y] : {std::pair{20.0, 20.0}, {180.0, 20.0}, {20.0, 80.0}, {180.0, 80.0}})
            f.v.kruh(f.m(), x0 + x * k, y0 + y * k, 9 * k);
        f.v.text_na(f.m(), u"Qty: 3"_s, x0 + 50 * k, y0 + 40 * k);
        f.v.text_na(f.m(), u"Thickness: 10"_s, x0 + 50 * k, y0 + 55 * k);
        if (pripady[i].teleso) f.m().new_entity("3DSOLID", {{"layer", dxf::tags::Value(u"0"_s)}});
        d.pridaj(u"U"_s + QString::number(i), std::move(f), u"PL10-3ks"_s);
    }
    const std::map<QString, Beh1> b = d.preved(u"vypalky_jednotky"_s);
    for (size_t i = 0; i < std::size(pripady); ++i) {
        SCOPED_TRACE(i);
        const Beh1& r = b.at(u"U"_s + QString::number(i));
        ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        if (pripady[i].menuje) {
            rucne(r, u"PL10-3ks"_s, 3, QString::fromUtf8(pripady[i].menuje));
            // The plate as its geometry times the unit gives it.
            const Riadok& riadok = r.rep.riadky.front();
            EXPECT_EQ(riadok.at(u"section"_s), u"PL10*100"_s) << spoj(r);
            EXPECT_EQ(riadok.at(u"length"_s), u"200"_s) << spoj(r);
            continue;
        }
        napisany(r, vypalok_t(u"PL10-3ks"_s, 3, 10));
        const QString varovania = r.rep.riadky.front().at(u"varovania"_s);
        if (pripady[i].varuje) EXPECT_TRUE(varovania.contains(QString::fromUtf8(pripady[i].varuje))) << spoj(r);
        else
            EXPECT_FALSE(varovania.contains(u"jednotk"_s) || varovania.contains(u"Hlavička"_s)) << spoj(r);
    }
}

TEST(Dxf2nc1FiguryListu, AFlameCutFilesSolidRegionOrSurfaceIsNamedAndNeverTakesTheFileElsewhere) {
    // The flame-cut plate of "PL10-3ks" with a body of ACIS data beside it
    // (no data at all, as a CAD program may leave one): no edge the file
    // cuts, but no reason to read it as another drawing either. The file's
    // part is a manual row naming the entity; the plate's own figures stay.
    const std::array<std::pair<const char*, const char*>, 5> pripady{{{"3DSOLID", "teleso (3DSOLID)"},
                                                                      {"BODY", "teleso (BODY)"},
                                                                      {"REGION", "oblasť (REGION)"},
                                                                      {"SURFACE", "plocha (SURFACE)"},
                                                                      {"EXTRUDEDSURFACE", "plocha (EXTRUDEDSURFACE)"}}};
    Davka d;
    for (const auto& [typ, meno] : pripady) {
        List f = vypalok(QStringList{});
        f.m().new_entity(typ, {{"layer", dxf::tags::Value(u"MODEL"_s)}});
        d.pridaj(QString::fromLatin1(typ), std::move(f), u"PL10-3ks"_s);
    }
    const std::map<QString, Beh1> b = d.preved(u"vypalky_telesa"_s);
    for (const auto& [typ, meno] : pripady) {
        SCOPED_TRACE(typ);
        const Beh1& r = b.at(QString::fromLatin1(typ));
        ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        rucne(r, u"PL10-3ks"_s, 3, QString::fromUtf8(meno) + u" v hladine „MODEL“"_s);
        const Riadok& riadok = r.rep.riadky.front();
        EXPECT_EQ(riadok.at(u"section"_s), u"PL10*100"_s) << spoj(r);
        EXPECT_EQ(riadok.at(u"length"_s), u"200"_s) << spoj(r);
    }
}

TEST(Dxf2nc1FiguryListu, AFlameCutFilesPartsTableIsThePlatesStatementHeldAgainstItsOwn) {
    // The flame-cut plate 200 × 100 of "Pos. 12", "Qty: 3", "Thickness: 10"
    // with a parts table of TEXTs drawn under it (MARK, QUANTITY, PROFILE,
    // LENGTH, MATERIAL over the row of 12). The table is the plate's
    // statement, not a caption the file does not read: where it agrees the
    // plate is written, where its count or thickness is another the part is
    // a manual row naming both. A table framed by a grid of LINEs (5 columns
    // 40 wide, 2 rows 6 high) keeps its frame: no edge of the plate, no
    // second part. A file drawn in cm, m or inches with its table (its rows
    // a few tenths of a centimetre apart) whose width and length the plate
    // scaled by the header's unit has confirms its units: written, the unit
    // noted (the same file without a table stays manual, the header's word
    // alone). Its table is held against it all the same; a table whose
    // length the scaled plate has not (210 against 200) leaves the units
    // unconfirmed, both sizes named; a row of another part beside it (904,
    // which the file does not cut) is named.
    const struct {
        const char* pocet;
        const char* profil;
        const char* menuje = nullptr;  // none: written
        bool mriezka = false;          // the table framed by LINEs
        long long ins = 4;             // $INSUNITS
        double mm = 1.0;               // millimetres per drawn unit
        const char* aj = nullptr;      // named on the part's row beside `menuje`
        bool riadok904 = false;        // a row of part 904 under the row of 12
        const char* dlzka = "200";     // the table's length
    } pripady[] = {
        {"3", "PL10*100"},
        {"5", "PL10*100", "počet 5 ks, diel má 3 ks"},
        {"3", "PL12*100", "hrúbka 12 mm, diel má 10 mm"},
        {"3", "PL10*100", nullptr, true},
        {"5", "PL10*100", "počet 5 ks, diel má 3 ks", true},
        {"3", "PL10*100", nullptr, true, 5, 10.0},
        {"3", "PL10*100", nullptr, false, 5, 10.0},
        {"3", "PL10*100", nullptr, true, 1, 25.4},
        {"3", "PL10*100", nullptr, true, 6, 1000.0},
        {"3", "PL10*100", nullptr, false, 14, 100.0},
        {"5", "PL10*100", "počet 5 ks, diel má 3 ks", true, 5, 10.0},
        {"3", "PL12*100", "hrúbka 12 mm, diel má 10 mm", false, 1, 25.4},
        {"3", "PL10*100", nullptr, true, 5, 10.0, nullptr, true},
        {"3", "PL10*100",
         "jednotky výkresu: cm ($INSUNITS = 5) — prepočítané na mm dávajú plech 200 × 100, riadok tabuľky dielov "
         "„12 · PL10*100 · 210 mm“ uvádza 100 × 210 — či jednotky hlavičky platia, sa určiť nedá; ručne",
         false, 5, 10.0, "dĺžka 210 mm, diel má 200 mm", false, "210"},
        {"3", "PL10*100",
         "jednotky výkresu: palce ($INSUNITS = 1) — prepočítané na mm dávajú plech 200 × 100, riadok tabuľky "
         "dielov „12 · PL10*100 · 210 mm“ uvádza 100 × 210",
         true, 1, 25.4, nullptr, false, "210"},
    };
    Davka d;
    for (size_t i = 0; i < std::size(pripady); ++i) {
        const double k = 1.0 / pripady[i].mm;
        List f(pripady[i].ins);
        f.v.lwpoly(f.m(), {{0, 0}, {200 * k, 0}, {200 * k, 100 * k}, {0, 100 * k}}, true,
                   drawing::testsupport::PeroVykresu{u"0"_s});
        for (const auto& [x, y] : {std::pair{20.0, 20.0}, {180.0, 20.0}, {20.0, 80.0}, {180.0, 80.0}})
            f.v.kruh(f.m(), x * k, y * k, 9 * k);
        double y = 40;
        for (const QString& t : {u"Pos. 12"_s, u"Qty: 3"_s, u"Thickness: 10"_s})
            f.v.text_na(f.m(), t, 50 * k, y * k)->dxf().set("height", dxf::tags::Value(2.5 * k)), y += 10;
        std::vector<std::array<QString, 5>> tabulka{
            {u"MARK"_s, u"QUANTITY"_s, u"PROFILE"_s, u"LENGTH"_s, u"MATERIAL"_s},
            {u"12"_s, QString::fromUtf8(pripady[i].pocet), QString::fromUtf8(pripady[i].profil),
             QString::fromUtf8(pripady[i].dlzka), u"S235JR"_s}};
        if (pripady[i].riadok904) tabulka.push_back({u"904"_s, u"5"_s, u"PL8*100"_s, u"250"_s, u"S235JR"_s});
        for (size_t r = 0; r < tabulka.size(); ++r)
            for (size_t c = 0; c < tabulka[r].size(); ++c)
                f.v.text_na(f.m(), tabulka[r][c], 40.0 * double(c) * k, (-40.0 - 6.0 * double(r)) * k)
                    ->dxf()
                    .set("height", dxf::tags::Value(2.5 * k));
        if (pripady[i].mriezka) {
            // The cells' lines: the rows' text 1.5 above a row's foot.
            const double dole = -35.5 - 6.0 * double(tabulka.size());
            for (int c = 0; c <= 5; ++c) f.v.ciara(f.m(), (40.0 * c - 2) * k, dole * k, (40.0 * c - 2) * k, -35.5 * k);
            for (size_t r = 0; r <= tabulka.size(); ++r)
                f.v.ciara(f.m(), -2 * k, (-35.5 - 6.0 * double(r)) * k, 198 * k, (-35.5 - 6.0 * double(r)) * k);
        }
        d.pridaj(u"T"_s + QString::number(i), std::move(f), u"12"_s);
    }
    const std::map<QString, Beh1> b = d.preved(u"vypalky_tabulky"_s);
    for (size_t i = 0; i < std::size(pripady); ++i) {
        SCOPED_TRACE(i);
        const Beh1& r = b.at(u"T"_s + QString::number(i));
        if (pripady[i].riadok904) {
            EXPECT_TRUE(menuje(r, u"riadok tabuľky dielov pozície „904“"_s)) << spoj(r);
            EXPECT_TRUE(rucny_riadok(r)) << spoj(r);
        } else {
            ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        }
        if (pripady[i].menuje) {
            rucne(r, u"12"_s, 3, QString::fromUtf8(pripady[i].menuje));
            if (pripady[i].aj) rucne(r, u"12"_s, 3, QString::fromUtf8(pripady[i].aj));
            // The plate's figures in millimetres, its table's figures held.
            const std::vector<const Riadok*> x = riadky(r, u"12"_s);
            ASSERT_EQ(x.size(), 1u) << spoj(r);
            EXPECT_EQ(x.front()->at(u"section"_s), u"PL10*100"_s) << spoj(r);
            EXPECT_EQ(x.front()->at(u"length"_s), u"200"_s) << spoj(r);
            EXPECT_EQ(x.front()->at(u"holes"_s), u"4"_s) << spoj(r);
            continue;
        }
        napisany(r, vypalok_t(u"12"_s, 3, 10));
        // Scaled by the unit its own table confirms, and noted so.
        if (pripady[i].ins != 4)
            EXPECT_TRUE(riadky(r, u"12"_s).front()->at(u"info"_s).contains(u"jednotky hlavičky potvrdené"_s))
                << spoj(r);
    }
}

TEST(Dxf2nc1FiguryListu, AFlameCutFilesDimensionIsADrawingAidItsFiguresHeldAgainstThePlate) {
    // The flame-cut plate 200 × 100 of "Pos. 12", "Qty: 3", "Thickness: 10"
    // with its four holes Ø18 and one DIMENSION: the plate's length (200),
    // or a hole mark across the hole at (20, 20) (18 measured). A dimension
    // draws no edge: the file stays a flame-cut file, written where what the
    // dimension states is the plate's, manual naming the mark where its
    // count is not the plate's 4 holes.
    const struct {
        const char* meno;
        dxf::tags::Vec3 p1, p2;
        const char* text;
        const char* menuje;  // none: written
    } pripady[] = {
        {"dlzka", {0, 0, 0}, {200, 0, 0}, "<>", nullptr},
        {"dlzka200", {0, 0, 0}, {200, 0, 0}, "200", nullptr},
        {"znacka", {11, 20, 0}, {29, 20, 0}, "4x%%c<>", nullptr},
        {"znacka_o", {11, 20, 0}, {29, 20, 0}, "4xØ18", nullptr},
        {"o_jednu", {11, 20, 0}, {29, 20, 0}, "5x%%c<>", "5xØ18"},
    };
    Davka d;
    for (const auto& c : pripady) {
        List f = vypalok({u"Pos. 12"_s, u"Qty: 3"_s, u"Thickness: 10"_s});
        f.v.kota(f.m(), {c.p1.x, -15, 0}, c.p1, c.p2, 0.0, QString::fromUtf8(c.text));
        d.pridaj(base::to_q(c.meno), std::move(f), u"12"_s);
    }
    const std::map<QString, Beh1> b = d.preved(u"vypalky_koty"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        if (c.menuje) {
            rucne(r, u"12"_s, 3, QString::fromUtf8(c.menuje));
            continue;
        }
        napisany(r, vypalok_t(u"12"_s, 3, 10));
    }
}

TEST(Dxf2nc1FiguryListu, AFlatSheetsRingDrawnWithALineWidthIsNoHoleOfItsLine) {
    // The heading sheet of 401, 402, 403 (1:1) with 402's hole Ø18 at (100,
    // 75) of its view drawn as a closed polyline of two half circles (an
    // LWPOLYLINE or a POLYLINE of vertices): of no width it is that hole;
    // drawn with a line width (a DONUT) its edges lie half the width off the
    // line, so no hole is taken from it and 402 is manual naming both edges,
    // 401 and 403 as stated. The label sheet with such a ring inside 102's
    // view: 102 manual naming it, 101 and 103 as stated.
    const struct {
        const char* meno;
        bool lw;
        double sirka;
        const char* menuje;  // none: 402 with its hole Ø18
    } pripady[] = {
        {"lw0", true, 0, nullptr},
        {"pl0", false, 0, nullptr},
        {"lw4", true, 4, "kružnica Ø18 (hrany Ø14 a Ø22) je polyčiara so šírkou čiary 4"},
        {"pl3", false, 3, "kružnica Ø18 (hrany Ø15 a Ø21) je polyčiara so šírkou čiary 3"},
    };
    const auto kruh = [](List& l, bool lw, double x, double y, double r, double sirka) {
        if (lw) {
            auto* p = l.m().add_lwpolyline({{x - r, y, 0, 0, 1}, {x + r, y, 0, 0, 1}}, true,
                                           drawing::testsupport::VzorkaVykresu::atributy(listy::HRANA));
            if (sirka > 0) p->dxf().set("const_width", dxf::tags::Value(sirka));
            return;
        }
        dxf::entities::AttrList a = drawing::testsupport::VzorkaVykresu::atributy(listy::HRANA);
        a.push_back({"flags", dxf::tags::Value(1LL)});
        a.push_back({"default_start_width", dxf::tags::Value(sirka)});
        a.push_back({"default_end_width", dxf::tags::Value(sirka)});
        auto* p = l.m().new_entity("POLYLINE", a)->as<dxf::entities::Polyline>();
        p->append_vertex({x - r, y, 0}, {{"bulge", dxf::tags::Value(1.0)}});
        p->append_vertex({x + r, y, 0}, {{"bulge", dxf::tags::Value(1.0)}});
    };
    Davka d;
    for (const auto& c : pripady) {
        std::vector<DielNadpisu> n = NADPISY();
        n[1].diery.clear();
        List l = nadpisovy_list(n);
        kruh(l, c.lw, 700 + 100, -170 + 75, 9, c.sirka);
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    {
        List l = stitkovy_list(STITKY());
        kruh(l, true, 110, -30, 2, 0.5);  // in 102's view (drawn 1:10 at (100, -39)–(115, -14))
        d.pridaj(u"stitky"_s, std::move(l));
    }
    {
        // The plates' outlines drawn as closed polylines with a pen width:
        // an outline's line is its edge, as the plot draws it.
        List l;
        const std::vector<Stitok>& st = STITKY();
        for (size_t i = 0; i < st.size(); ++i) {
            const Stitok& s = st[i];
            const double x = 100.0 * double(i), y0 = -14 - s.h;
            l.stitok(x, 0, s.text, base::to_q(s.znacka), s.mierka);
            l.v.lwpoly(l.m(), {{x, y0}, {x + s.w, y0}, {x + s.w, y0 + s.h}, {x, y0 + s.h}}, true, listy::HRANA)
                ->dxf()
                .set("const_width", dxf::tags::Value(0.7));
            l.kruh(x + s.diera[0], y0 + s.diera[1], s.diera[2] / 2);
        }
        d.pridaj(u"stitky_pero"_s, std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"siroke_kruhy"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        const std::vector<Diel> diely = nadpisy_diely(base::to_q(c.meno), 3);
        EXPECT_EQ(r.rep.riadky.size(), 3u) << spoj(r);
        for (const Diel& x : diely)
            if (c.menuje == nullptr || x.poz != diely[1].poz) napisany(r, x);
        if (c.menuje) rucne(r, diely[1].poz, 3, QString::fromUtf8(c.menuje));
    }
    const Beh1& r = b.at(u"stitky"_s);
    const std::vector<Diel> st = stitky_diely();
    for (const Diel& x : st)
        if (x.poz != u"102"_s) napisany(r, x);
    rucne(r, u"102"_s, 5, u"kružnica Ø4 (hrany Ø3.5 a Ø4.5) je polyčiara so šírkou čiary 0.5"_s);
    const Beh1& pero = b.at(u"stitky_pero"_s);
    EXPECT_EQ(pero.rep.riadky.size(), 3u) << spoj(pero);
    for (const Diel& x : st) napisany(pero, x);
}

// ---------------------------------------------------------------------------
// A stored cut-out round a part the drawing writes too

TEST(Dxf2nc1FiguryListu, AStoredCutOutRoundAnAutomaticPartIsThatPartOnce) {
    // The plate 200 × 100 with its hole and no description (an automatic
    // position, the file's name) inside the user's cut-out V1 of position 7,
    // 2 off: one part of 2 pieces, the automatic record named in its notes.
    Davka d;
    d.pridaj(
        u"A"_s,
        [] {
            List l;
            l.obdlznik(0, 0, 200, 100);
            l.kruh(50, 50, 9);
            return l;
        }(),
        u"bez_pozicie"_s, [](const QString& cesta) { uloz_vykroj(cesta); });
    const std::map<QString, Beh1> b = d.preved(u"vykroj_okolo"_s);
    const Beh1& r = b.at(u"A"_s);
    ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
    napisany(r, {u"7"_s, 2, 200, 100, 10, {{50, 50, 18}}});
    EXPECT_EQ(dxf2nc1_beh::nc1_subory(r.out).size(), 1) << spoj(r);
    EXPECT_TRUE(r.rep.riadky.front().at(u"info"_s).contains(u"bez_pozicie"_s)) << spoj(r);
}

TEST(Dxf2nc1FiguryListu, AStoredCutOutFramedByRectanglesTogetherIsItsPart) {
    // The plate 200 × 100 with its hole in the user's cut-out V1 (position 7,
    // PL10*100, 2 off), framed by one rectangle, by two that meet at x 100 or
    // overlap, or by three that meet: the edges lie in the rectangles taken
    // together, so the part is the plate, exact. Two rectangles with a gap
    // between x 95 and 105 leave its long edges sticking out: no plate is
    // written.
    const struct {
        const char* meno;
        const char* obdlzniky;
        bool cely;
    } pripady[] = {
        {"jeden", "[[-5, -5, 205, 105]]", true},
        {"dva_styk", "[[-5, -5, 100, 105], [100, -5, 205, 105]]", true},
        {"dva_prekryv", "[[-5, -5, 120, 105], [80, -5, 205, 105]]", true},
        {"tri", "[[-5, -5, 60, 105], [60, -5, 140, 50], [60, 50, 205, 105], [140, -5, 205, 50]]", true},
        {"medzera", "[[-5, -5, 95, 105], [105, -5, 205, 105]]", false},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l;
        l.obdlznik(0, 0, 200, 100);
        l.kruh(50, 50, 9);
        const QString diely = QStringLiteral(R"([{"id": "V1", "obdlzniky": %1, "priradenie": "uzivatel",
                   "hlavicka": {"pozicia": "7", "profil": "PL10*100", "pocet": 2, "akost": "S235JR",
                                "dlzka": 200, "mierka": 1, "plech_t": 10}}])")
                                  .arg(QString::fromUtf8(c.obdlzniky));
        d.pridaj(QString::fromUtf8(c.meno), std::move(l), {},
                 [diely](const QString& cesta) { uloz_vykroj(cesta, u"2"_s, diely); });
    }
    const std::map<QString, Beh1> b = d.preved(u"vykroj_obdlzniky"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(QString::fromUtf8(c.meno));
        if (c.cely) {
            ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
            napisany(r, {u"7"_s, 2, 200, 100, 10, {{50, 50, 18}}});
        } else {
            EXPECT_TRUE(rucny_riadok(r)) << spoj(r);
            for (const Riadok& x : r.rep.riadky) EXPECT_EQ(x.at(u"nc1"_s), QString()) << spoj(r);
        }
    }
}

TEST(Dxf2nc1FiguryListu, AStoredCutOutsPlateDrawnTurnedIsNeverWrittenAtItsBox) {
    // The plate 7 of the stored cut-out V1 (PL10*100, 200 long, 2 off, its
    // hole Ø18 at (50, 50)) drawn turned about (100, 50) by 30° or 1°: the
    // box round it (30°: 200 cos 30° + 100 sin 30° = 223.21 by 200 sin 30° +
    // 100 cos 30° = 186.6) is no size of it; the part is manual naming the
    // turn, never written at the box.
    Davka d;
    for (const double uhol : {30.0, 1.0}) {
        const double a = uhol * std::numbers::pi / 180.0;
        const auto bod = [&](double x, double y) {
            return std::pair{100 + (x - 100) * std::cos(a) - (y - 50) * std::sin(a),
                             50 + (x - 100) * std::sin(a) + (y - 50) * std::cos(a)};
        };
        List l;
        const std::pair<double, double> rohy[] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
        for (int i = 0; i < 4; ++i) {
            const auto [x0, y0] = bod(rohy[i].first, rohy[i].second);
            const auto [x1, y1] = bod(rohy[(i + 1) % 4].first, rohy[(i + 1) % 4].second);
            l.v.ciara_perom(l.m(), x0, y0, x1, y1, listy::HRANA);
        }
        const auto [hx, hy] = bod(50, 50);
        l.kruh(hx, hy, 9);
        d.pridaj(u"U"_s + QString::number(uhol), std::move(l), {}, [](const QString& cesta) {
            uloz_vykroj(cesta, u"2"_s,
                        uR"([{"id": "V1", "obdlzniky": [[-40, -80, 240, 180]], "priradenie": "uzivatel",
                   "hlavicka": {"pozicia": "7", "profil": "PL10*100", "pocet": 2, "akost": "S235JR",
                                "dlzka": 200, "mierka": 1, "plech_t": 10}}])"_s);
        });
    }
    const std::map<QString, Beh1> b = d.preved(u"vykroj_otoceny"_s);
    for (const auto& [meno, r] : b) {
        SCOPED_TRACE(meno.toStdString());
        EXPECT_TRUE(dxf2nc1_beh::nc1_subory(r.out).isEmpty()) << spoj(r);
        EXPECT_TRUE(menuje(r, u"otočený voči osiam výkresu"_s)) << spoj(r);
    }
    EXPECT_TRUE(menuje(b.at(u"U30"_s), u"obdĺžnik okolo neho 223.21 × 186.6, pozdĺž jeho hrán 200 × 100"_s))
        << spoj(b.at(u"U30"_s));
}

// ---------------------------------------------------------------------------
// A plate's thickness after its word

TEST(Dxf2nc1FiguryListu, APlatesThicknessAfterItsWordIsReadWholeOrNamed) {
    // The framed plate 12 (300 × 200 at 1:10, its hole Ø18) described by a
    // plate's word and a thickness in place of its section.
    const struct {
        const char* popis;
        double t;            // written with this thickness; 0: manual
        const char* menuje;  // what the manual row names
        // What the title block's description states, the description then a
        // line of its own beside it; none: the description there.
        const char* v_ramiku = nullptr;
    } pripady[] = {
        {"Blech 8 mm", 8, nullptr},
        {"Blech 8mm", 8, nullptr},
        {"Blech t=8", 8, nullptr},
        {"Blech t=-10", 0, "„Blech t=-10“: „-10“ neudáva hrúbku"},
        {"Blech t=1O", 0, "Blech t=1O"},
        // A thickness alone after a caption or a sign of the one list.
        {"Dicke 10", 10, nullptr},
        {"Stärke: 10", 10, nullptr},
        {"Blechdicke 10", 10, nullptr},
        {"t = 10", 10, nullptr},
        {"s=10", 10, nullptr},
        {"tl. 10 mm", 10, nullptr},
        {"hr. 10", 10, nullptr},
        {"Plech hr. 10", 10, nullptr},
        {"Blech Dicke: 10", 10, nullptr},
        // The word and a figure alone after it, or the figure in mm before it.
        {"Plech 10", 10, nullptr},
        {"Blech 12,5", 12.5, nullptr},
        {"10 mm Blech", 10, nullptr},
        {"10mm Plech", 10, nullptr},
        {"Plech 1O", 0, "„Plech 1O“"},
        {"Plech 0", 0, "„Plech 0“"},
        {"1O mm Blech", 0, "„1O mm Blech“"},
        {"Dicke 1O", 0, "„Dicke 1O“"},
        {"S235", 0, "nerozpoznaný"},
        // The bare "P" before the figure beside the part's mark "Pos. 12".
        {"P12", 12, nullptr},
        {"P8.", 8, nullptr},
        {"Blech t=10", 0, "rôzne hrúbky plechu", "P12"},
        // A plate's mark, a dash and the figure there, read whole.
        {"PL-8", 8, nullptr},
        {"BL - 8", 8, nullptr},
        {"PL-8-", 0, "„PL-8-“"},
        {"PL-8/10", 0, "„PL-8/10“"},
        {"Blech t=10", 0, "rôzne hrúbky plechu", "PL-8"},
        // A thickness with another offered beside it, in the description or
        // the title block's: the plate is manual naming the text.
        {"Blech t=10 bzw. 12", 0, "„Blech t=10 bzw. 12“: „10 bzw. 12“ uvádza aj „bzw. 12“"},
        {"Blech t=10 alt. 12", 0, "alt. 12"},
        {"Blech t=10 + 2 Zugabe", 0, "„+ 2“"},
        {"Blech 10 oder 12", 0, "„Blech 10 oder 12“"},
        {"Blech t=10", 0, "„Plate 10 (früher 12)“", "Plate 10 (früher 12)"},
        // Beside the section or the thickness the title block states: the
        // same thickness, or both named, whichever form either is written in.
        {"Blech t=10", 10, nullptr, "PL10*200"},
        {"Blech t=12", 0, "rôzne hrúbky plechu („PL10*200“: 10, „Blech t=12“: 12)", "PL10*200"},
        {"Blech t=10", 10, nullptr, "Blech 10"},
        {"Blech t=10", 10, nullptr, "Plate 10 mm"},
        {"Blech t=10", 0, "rôzne hrúbky plechu („Blech t=10“: 10, „Blech 12“: 12)", "Blech 12"},
        {"Blech t=10", 0, "„Plate 12 mm“: 12", "Plate 12 mm"},
        {"Blech t=10", 0, "„Blech t=10“: 10)", "Blech 12x200"},
        {"Plech 10", 0, "„Blech t=12“: 12", "Blech t=12"},
        // The title block's section in the forms of the one reading of a
        // designation, alone or beside the description, its thickness held
        // against the description's.
        {"Blech 12x200x300", 12, nullptr},
        {"PL12_200", 12, nullptr},
        {"Flachstahl 200x12", 12, nullptr},
        {"PL12mm", 12, nullptr},
        {"Blech t=12", 12, nullptr, "Blech 12x200x300"},
        {"Blech t=12", 12, nullptr, "PL12_200"},
        {"Blech t=12", 12, nullptr, "Flachstahl 200x12"},
        {"Blech t=12", 12, nullptr, "PL12mm"},
        {"Blech t=12", 0, "rôzne hrúbky plechu", "Blech 10x200x300"},
    };
    for (const auto& c : pripady) {
        const QString p = base::to_q(c.popis);
        List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s,
                                       {u"Pos. 12"_s, c.v_ramiku ? base::to_q(c.v_ramiku) : p, u"1:10"_s});
        if (c.v_ramiku) l.text(p, 200, -100, 3.5);
        Zmena z{u"rámik "_s + p + (c.v_ramiku ? u" "_s + base::to_q(c.v_ramiku) : QString()),
                std::move(l),
                {{u"12"_s, 2, 300, 200, c.t, {{50, 50, 18}}}}};
        if (c.t == 0) {
            z.zapisane.clear();
            z.rucny = std::tuple{u"12"_s, 2, base::to_q(c.menuje)};
        }
        over(z);
    }
}

// ---------------------------------------------------------------------------
// A plate's designation in the forms drawings write it

// A plate 400 × 250 drawn 1:1 with its three holes Ø22 on its middle line,
// dimensioned along and across, "Pos. 7" over it and the description under
// that (or the mark `znacka`): `hrana` draws its edges, `diery` its holes.
List plech_1_1(const QString& popis, const listy::PeroVykresu& hrana = listy::HRANA,
               const listy::PeroVykresu& diery = listy::HRANA, bool lomena = false,
               const QString& znacka = u"Pos. 7"_s) {
    List l;
    if (lomena) l.v.lwpoly(l.m(), {{0, 0}, {400, 0}, {400, 250}, {0, 250}}, true, hrana);
    else
        l.obdlznik(0, 0, 400, 250, hrana);
    for (double x : {100.0, 200.0, 300.0}) l.kruh(x, 125, 11, diery);
    l.v.kota(l.m(), {200, -40, 0}, {0, 0, 0}, {400, 0, 0});
    l.v.kota(l.m(), {-40, 125, 0}, {0, 0, 0}, {0, 250, 0}, 90.0);
    l.text(znacka, 0, 300, 10);
    l.text(popis, 0, 280, 10);
    return l;
}

Diel plech_7(double t) { return {u"7"_s, 3, 400, 250, t, {{100, 125, 22}, {200, 125, 22}, {300, 125, 22}}}; }

TEST(Dxf2nc1FiguryListu, ASinglePlatesMarkIsReadAfterEveryCaptionOfTheOneList) {
    // The plate 7 under its mark written after each caption of a mark the
    // readers take (a heading's, a flame-cut file's, a title block's):
    // written under 7, exact.
    for (const char* popis : {"Pos. 7", "Mark 7", "Marke 7", "Teil 7", "Item 7", "Pozícia 7", "Teil-Nr. 7",
                              "Bauteil-Nr. 7", "Pos: 7", "Repère 7", "Posizione 7", "Part no. 7", "Item No. 7"}) {
        SCOPED_TRACE(popis);
        const Beh1 b =
            preved(plech_1_1(u"PL12x250  S235JR  3 ks"_s, listy::HRANA, listy::HRANA, false, QString::fromUtf8(popis)),
                   u"znacka_"_s + QString::number(qHash(QString::fromUtf8(popis))));
        napisany(b, plech_7(12));
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
    }
}

TEST(Dxf2nc1FiguryListu, APlateDrawnUprightUnderADesignationWritingItsLengthIsTurnedLevel) {
    // The plate 7 (PL12, 250 wide, 400 long, 3 off) drawn upright, 250
    // across and 400 up, its holes Ø22 at x 80, y 100, 200, 300 and its
    // dimensions along and across, under "PL12x250x400": its length is the
    // designation's, drawn along y, so the drawing is turned level (a quarter
    // turn, never a mirror) and the plate written 400 long and 250 wide,
    // its holes at (100, 170), (200, 170), (300, 170). Under "PL12x250x350"
    // the 350 is no size of the drawing: manual, naming it.
    for (const char* popis : {"PL12x250x400  S235JR  3 ks", "PL12x250x350  S235JR  3 ks"}) {
        SCOPED_TRACE(popis);
        List l;
        l.obdlznik(0, 0, 250, 400);
        for (double y : {100.0, 200.0, 300.0}) l.kruh(80, y, 11);
        l.v.kota(l.m(), {125, -40, 0}, {0, 0, 0}, {250, 0, 0});
        l.v.kota(l.m(), {-40, 200, 0}, {0, 0, 0}, {0, 400, 0}, 90.0);
        l.text(u"Pos. 7"_s, 300, 300, 10);
        l.text(QString::fromUtf8(popis), 300, 280, 10);
        const Beh1 b = preved(l, u"plech_zvisly_"_s + QString::fromUtf8(popis).mid(10, 3));
        if (QString::fromUtf8(popis).contains(u"x400"_s)) {
            napisany(b, {u"7"_s, 3, 400, 250, 12, {{100, 170, 22}, {200, 170, 22}, {300, 170, 22}}});
            EXPECT_EQ(b.beh.kod, 0) << spoj(b);
            continue;
        }
        EXPECT_EQ(b.beh.kod, 1) << spoj(b);
        EXPECT_TRUE(menuje(b, u"350"_s)) << spoj(b);
        EXPECT_TRUE(dxf2nc1_beh::nc1_subory(b.out).isEmpty()) << spoj(b);
    }
}

TEST(Dxf2nc1FiguryListu, APlatesDesignationInEveryFormIsReadAndHeldAgainstItsOutline) {
    // The plate 400 × 250 × 12 described by its designation: a plate's mark
    // or word before thickness and width, or the thickness and one size
    // after a dash, as the one reading of a plate's designation reads them.
    // A figure the outline does not have leaves the part manual naming it.
    const struct {
        const char* popis;
        double t;            // written with this thickness; 0: manual
        const char* menuje;  // what the manual row names
    } pripady[] = {
        {"Blech 12x250  S235JR  3 Stk.", 12, nullptr},
        {"Bl.12x250  S235JR  3 Stk.", 12, nullptr},
        {"P12x250  S235JR  3 ks", 12, nullptr},
        {"P 12*250 S235JR 3 ks", 12, nullptr},
        {"Plech 12x250 S235JR 3 ks", 12, nullptr},
        {"PL12-250  S235JR  3 ks", 12, nullptr},
        {"PL12-400  S235JR  3 ks", 12, nullptr},
        {"Blech 12-250 S235JR 3 Stk.", 12, nullptr},
        // The forms read before stay read.
        {"PL12x250  S235JR  3 ks", 12, nullptr},
        {"Plate 400 x 250 t=12 S235JR 3 ks", 12, nullptr},
        // A size the outline lacks: both figures named.
        {"PL12-300  S235JR  3 ks", 0, "rozmer plechu 300, obrys v kresbe má 400 × 250"},
        {"Blech 12x300  S235JR  3 Stk.", 0, "výška 250.0 nie je h=300"},
        {"P12x300  S235JR  3 ks", 0, "výška 250.0 nie je h=300"},
        // A designation stating the length too: held against the outline.
        {"PL12x250x400  S235JR  3 ks", 12, nullptr},
        {"PL12x250x350  S235JR  3 ks", 0, "uvádza rozmer 350, obrys v kresbe má 400 × 250"},
        // A length after "L" in its unit: its millimetres, 0,4 m the
        // outline's 400; 0,5 m is 500, which it has neither along nor across.
        {"PL12x250 L=0,4 m  S235JR  3 ks", 12, nullptr},
        {"PL12x250 L=40 cm  S235JR  3 ks", 12, nullptr},
        {"PL12x250 L=400 mm  S235JR  3 ks", 12, nullptr},
        {"PL12x250 L=0,5 m  S235JR  3 ks", 0, "uvádza dĺžku plechu 500, obrys v kresbe má 400 × 250"},
        // The other forms of the one reading of a designation: a plate's
        // word before three figures, the figures parted by "_" or "/" or
        // followed by "mm", a flat's word, the thickness alone.
        {"Blech 12x250x400  S235JR  3 Stk.", 12, nullptr},
        {"PL12_250  S235JR  3 ks", 12, nullptr},
        {"PL 12 / 250  S235JR  3 ks", 12, nullptr},
        {"PL12 x 250 mm  S235JR  3 ks", 12, nullptr},
        {"Flachstahl 250x12  S235JR  3 Stk.", 12, nullptr},
        {"Fl. 250x12  S235JR  3 Stk.", 12, nullptr},
        {"PL12mm  S235JR  3 ks", 12, nullptr},
        {"BL12  S235JR  3 ks", 12, nullptr},
        {"P12mm  S235JR  3 ks", 12, nullptr},
        {"Blech 12x300x400  S235JR  3 Stk.", 0, "výška 250.0 nie je h=300"},
        {"PL12_300  S235JR  3 ks", 0, "výška 250.0 nie je h=300"},
    };
    for (const auto& c : pripady) {
        const QString p = base::to_q(c.popis);
        Zmena z{u"oznacenie "_s + p, plech_1_1(p), {plech_7(c.t)}};
        if (c.t == 0) {
            z.zapisane.clear();
            z.rucny = std::tuple{u"7"_s, 3, base::to_q(c.menuje)};
        }
        over(z);
    }
    // The length in a text of its own under the designation, read alike.
    const struct {
        const char* dlzka;
        double t;
        const char* menuje;
    } dlzky[] = {
        {"L=0,4 m", 12, nullptr},
        {"L=40cm", 12, nullptr},
        {"L=0,5 m", 0, "uvádza dĺžku plechu 500, obrys v kresbe má 400 × 250"},
    };
    for (const auto& c : dlzky) {
        List l = plech_1_1(u"PL12x250  S235JR  3 ks"_s);
        l.text(base::to_q(c.dlzka), 0, 260, 10);
        Zmena z{u"dlzka "_s + base::to_q(c.dlzka), std::move(l), {plech_7(c.t)}};
        if (c.t == 0) {
            z.zapisane.clear();
            z.rucny = std::tuple{u"7"_s, 3, base::to_q(c.menuje)};
        }
        over(z);
    }
}

TEST(Dxf2nc1FiguryListu, APlatesDesignationReadsAlikeInEveryReader) {
    // One plate designation in each form, written where each reader takes a
    // plate's designation in its own context: a label ("5x …", part 102,
    // 8 × 150 × 250), an Advance Steel header (part 502, 8 × 80 × 600), a
    // flame-cut file's profile line and its combined caption ("2 + … +
    // S235JR") and a flame-cut file's name ("…-2ks"; plate 8 × 100 × 200).
    // A sound form is the plate it states in every reader; a form the one
    // reading of designations refuses leaves the part manual, named in that
    // reading's words in every reader.
    const struct {
        const char* tvar;  // {t}, {w}, {l}: thickness, width, length
        bool zdravy;
    } pripady[] = {
        {"PL{t}x{w}x{l}", true},
        {"BL {t}*{w}*{l}", true},
        {"Blech {t}x{w}x{l}", true},
        {"Bl.{t}x{w}x{l}", true},
        {"PL{t}_{w}_{l}", true},
        {"PL {t} / {w} / {l}", true},
        {"PL{t}x{w}x{l}mm", true},
        {"PL{t}x{w}-{l}", true},
        {"P{t}x{w}-{l}", true},
        // An inch fraction, a thickness over half the width.
        {"PL1/2x{w}x{l}", false},
        {"PL{w}x{t}x{l}", false},
    };
    auto oznacenie = [](const char* tvar, double t, double w, double l) {
        return base::to_q(tvar)
            .replace(u"{t}"_s, QString::number(t))
            .replace(u"{w}"_s, QString::number(w))
            .replace(u"{l}"_s, QString::number(l));
    };
    const QString vyhrada = u"“ nie je označenie plechu"_s;
    Davka vypalky;
    struct Vypalok {
        QString harok, oznacenie;
        bool zdravy;
    };
    std::vector<Vypalok> vypalky_pripadov;
    int n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.tvar);
        // The label of part 102.
        {
            const QString o = oznacenie(c.tvar, 8, 150, 250);
            std::vector<Stitok> s = STITKY();
            s[1].text = u"5x "_s + o;
            Zmena z{u"štítok "_s + s[1].text, stitkovy_list(s), stitky_diely()};
            if (!c.zdravy) {
                z.zapisane.erase(z.zapisane.begin() + 1);
                z.rucny = std::tuple{u"102"_s, 5, u"„"_s + o + vyhrada};
            }
            over(z);
        }
        // The Advance Steel header of part 502.
        {
            const QString o = oznacenie(c.tvar, 8, 80, 600);
            const QByteArray profil = o.toUtf8();
            std::vector<Bunka> b = BUNKY();
            b[1].profil = profil.constData();
            Zmena z{u"ADV "_s + o, advance_list(b), advance_diely(3)};
            if (!c.zdravy) {
                z.zapisane.erase(z.zapisane.begin() + 1);
                z.rucny = std::tuple{u"502"_s, 3, u"„"_s + o + vyhrada};
            }
            over(z);
        }
        // The flame-cut plate 200 × 100 by its profile line, its combined
        // caption and (where the form holds no character a name's members
        // are parted by) its file's name.
        const QString o = oznacenie(c.tvar, 8, 100, 200);
        const QString k = QString::number(++n);
        vypalky.pridaj(u"profil"_s + k, listy::vypalok(u"Qty: 2x"_s, u"Profil: "_s + o), u"vypalok_p"_s + k);
        vypalky.pridaj(u"spolu"_s + k, listy::vypalok(u"2 + "_s + o + u" + S235JR"_s), u"vypalok_s"_s + k);
        vypalky_pripadov.push_back({u"profil"_s + k, o, c.zdravy});
        vypalky_pripadov.push_back({u"spolu"_s + k, o, c.zdravy});
        if (!o.contains(QRegularExpression(u"[-_\\s/]"_s))) {
            vypalky.pridaj(u"meno"_s + k, vypalok(QStringList{}), o + u"-2ks"_s);
            vypalky_pripadov.push_back({u"meno"_s + k, o, c.zdravy});
        }
    }
    const std::map<QString, Beh1> b = vypalky.preved(u"oznacenia_vypalkov"_s);
    for (const Vypalok& v : vypalky_pripadov) {
        SCOPED_TRACE((v.harok + u" "_s + v.oznacenie).toStdString());
        const Beh1& r = b.at(v.harok);
        ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        const Riadok& riadok = r.rep.riadky.front();
        if (v.zdravy) {
            napisany(r, vypalok_t(riadok.at(u"position"_s), 2, 8));
        } else {
            EXPECT_EQ(riadok.at(u"nc1"_s), QString()) << spoj(r);
            EXPECT_TRUE(menuje(r, u"„"_s + v.oznacenie + vyhrada)) << spoj(r);
        }
    }
}

TEST(Dxf2nc1FiguryListu, ASinglePlatesStampScaleIsReadWholeOrNamed) {
    // The plate 400 × 250 × 12 drawn 1:1 with its stamp's scale: a scale
    // read whole is the drawing's; one that is none ("1:1O", two scales in
    // one word) leaves the part manual naming the text.
    const struct {
        const char* mierka;
        const char* menuje;  // none: written
    } pripady[] = {
        {"M 1:1", nullptr},     {"Maßstab 1:1", nullptr},     {"M 1:1 (A3)", nullptr},
        {"M 1:1O", "„M 1:1O“"}, {"M 1:1/1:5", "„M 1:1/1:5“"},
    };
    for (const auto& c : pripady) {
        List l = plech_1_1(u"PL12x250  S235JR  3 ks"_s);
        l.text(QString::fromUtf8(c.mierka), 0, 260, 10);
        Zmena z{u"mierka "_s + QString::fromUtf8(c.mierka), std::move(l), {plech_7(12)}};
        if (c.menuje) {
            z.zapisane.clear();
            z.rucny = std::tuple{u"7"_s, 3, QString::fromUtf8(c.menuje)};
        }
        over(z);
    }
}

TEST(Dxf2nc1FiguryListu, APlatesOutlineAsOneClosedPolylineOrAllInTheDefaultWeightIsRead) {
    // The plate 400 × 250 × 12 (PL12x250, 3 pieces, three holes Ø22) with
    // its outline drawn as one closed polyline at the weight of edges, or
    // with every line at the DEFAULT weight: no thick edge tells the part
    // from its dimensions, which are dimension objects of their own; every
    // solid line is read as the part's, and the warning says so. A balloon
    // or a border of the sheet at that weight stays annotation.
    const listy::PeroVykresu predvolene{u"0"_s, -1};
    const QString popis = u"PL12x250  S235JR  3 ks"_s;
    const struct {
        const char* meno;
        std::function<List()> list;
        const char* varuje;  // what the part's warning says; none: no word
    } pripady[] = {
        {"lomena", [&] { return plech_1_1(popis, listy::HRANA, listy::HRANA, true); }, nullptr},
        {"predvolene", [&] { return plech_1_1(popis, predvolene, predvolene); }, "hrany dielu sú všetky plné čiary"},
        {"predvolene_balon",
         [&] {
             List l = plech_1_1(popis, predvolene, predvolene);
             l.balon(u"7"_s, 480, 305);
             return l;
         },
         "hrany dielu sú všetky plné čiary"},
        {"predvolene_ram",
         [&] {
             List l = plech_1_1(popis, predvolene, predvolene);
             l.obdlznik(-200, -200, 700, 450, predvolene);
             return l;
         },
         "hrany dielu sú všetky plné čiary"},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1 b = preved(c.list(), base::to_q(c.meno));
        napisany(b, plech_7(12));
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
        EXPECT_EQ(b.rep.riadky.size(), 1u) << spoj(b);
        const std::vector<const Riadok*> r = riadky(b, u"7"_s);
        if (r.size() == 1 && c.varuje)
            EXPECT_TRUE(r.front()->at(u"varovania"_s).contains(base::to_q(c.varuje))) << spoj(b);
    }
}

// ---------------------------------------------------------------------------
// Outlines in every form a CAD program writes them

// How a sheet's outlines are drawn: four lines (as the sheets draw them), a
// closed LWPOLYLINE, an open one whose last vertex stands on its first, an
// old-style POLYLINE of vertex entities closed by its flag or by its last
// vertex.
enum class FormaObrysu { lw, lw_koncom, polyline, polyline_koncom };

// Every rectangle of the sheet (four lines one after another that close
// it, or a closed LWPOLYLINE of four corners), in model space and blocks,
// drawn again as one polyline of the form, with the same pen.
void prekresli_obrysy(List& l, FormaObrysu forma) {
    using dxf::entities::Entity;
    using dxf::tags::Vec3;
    for (dxf::entities::BlockLayout* b : l.v.doc().blocks()) {
        const std::vector<Entity*> e = b->snapshot();
        for (size_t i = 0; i < e.size(); ++i) {
            std::vector<Vec3> rohy;
            std::vector<Entity*> stare;
            if (const auto* lw = e[i]->as<dxf::entities::LWPolyline>();
                lw && lw->closed() && lw->vertices().size() == 4) {
                for (const dxf::entities::LwVertex& v : lw->vertices()) rohy.push_back({v.x, v.y, 0});
                stare = {e[i]};
            } else if (i + 3 < e.size() && std::all_of(e.begin() + std::ptrdiff_t(i), e.begin() + std::ptrdiff_t(i + 4),
                                                       [](const Entity* x) { return x->dxftype() == "LINE"; })) {
                bool retaz = true;
                for (size_t k = 0; k < 4; ++k) {
                    const Vec3 a = e[i + k]->dxf().get_vec3("end"), z = e[i + (k + 1) % 4]->dxf().get_vec3("start");
                    retaz = retaz && std::hypot(a.x - z.x, a.y - z.y) < 1e-9;
                    rohy.push_back(e[i + k]->dxf().get_vec3("start"));
                }
                if (!retaz) continue;
                stare.assign(e.begin() + std::ptrdiff_t(i), e.begin() + std::ptrdiff_t(i + 4));
                i += 3;
            } else {
                continue;
            }
            dxf::entities::AttrList pero;
            for (const char* k : {"layer", "lineweight", "color"})
                if (stare.front()->dxf().has(k)) pero.push_back({k, stare.front()->dxf().get(k)});
            const bool koncom = forma == FormaObrysu::lw_koncom || forma == FormaObrysu::polyline_koncom;
            if (koncom) rohy.push_back(rohy.front());
            if (forma == FormaObrysu::lw || forma == FormaObrysu::lw_koncom) {
                std::vector<dxf::entities::LwVertex> v;
                for (const Vec3& r : rohy) v.push_back({r.x, r.y, 0, 0, 0});
                b->add_lwpolyline(v, !koncom, pero);
            } else {
                pero.push_back({"flags", dxf::tags::Value(static_cast<long long>(koncom ? 0 : 1))});
                auto* p = b->new_entity("POLYLINE", pero)->as<dxf::entities::Polyline>();
                for (const Vec3& r : rohy) p->append_vertex(r);
            }
            for (Entity* x : stare) b->delete_entity(x);
        }
    }
}

TEST(Dxf2nc1FiguryListu, EveryFlatReaderTakesAnOutlineAsAPolylineOfEitherKindClosedByItsFlagOrItsLastVertex) {
    // Each flat reader's sound sheet (headings, labels, Advance cells, a
    // framed plate with its title block, a single plate, balloons over
    // beams, a flame-cut plate) with every outline drawn as an LWPOLYLINE
    // or a POLYLINE, closed by its flag or by its last vertex on its first:
    // every part is written as the sheet states it, exit 0.
    const struct {
        const char* meno;
        std::function<List()> list;
        std::function<std::vector<Diel>(const QString& meno)> diely;
    } citacky[] = {
        {"nadpisy", [] { return nadpisovy_list(NADPISY()); }, [](const QString& m) { return nadpisy_diely(m, 3); }},
        {"stitky", [] { return stitkovy_list(STITKY()); }, [](const QString&) { return stitky_diely(); }},
        {"advance", [] { return advance_list(BUNKY()); }, [](const QString&) { return advance_diely(3); }},
        {"ramik",
         [] {
             return listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s,
                                          {u"Pos. 12"_s, u"PL10*200"_s, u"1:10"_s});
         },
         [](const QString&) { return std::vector<Diel>{ramik_diel(2)}; }},
        {"plech", [] { return plech_1_1(u"PL12x250  S235JR  3 ks"_s); },
         [](const QString&) { return std::vector<Diel>{plech_7(12)}; }},
        {"balony",
         [] {
             List l;
             listy::dva_balony(l);
             return l;
         },
         [](const QString& m) {
             return std::vector<Diel>{{m + u"-005"_s, 1, 1000, 96, 5, {}}, {m + u"-006"_s, 1, 1000, 96, 5, {}}};
         }},
        {"vypalok",
         [] {
             return vypalok({u"Qty: 2"_s, u"Profil: PL8"_s});
         },
         [](const QString& m) { return std::vector<Diel>{vypalok_diel(m, 2)}; }},
    };
    const std::pair<const char*, FormaObrysu> formy[] = {{"lw", FormaObrysu::lw},
                                                         {"lwkoncom", FormaObrysu::lw_koncom},
                                                         {"polyline", FormaObrysu::polyline},
                                                         {"polylinekoncom", FormaObrysu::polyline_koncom}};
    Davka d;
    for (const auto& c : citacky)
        for (const auto& [f, forma] : formy) {
            List l = c.list();
            prekresli_obrysy(l, forma);
            d.pridaj(base::to_q(c.meno) + base::to_q(f), std::move(l));
        }
    const std::map<QString, Beh1> b = d.preved(u"obrysy_v_tvaroch"_s);
    for (const auto& c : citacky)
        for (const auto& [f, forma] : formy) {
            const QString meno = base::to_q(c.meno) + base::to_q(f);
            SCOPED_TRACE(meno.toStdString());
            const Beh1& r = b.at(meno);
            const std::vector<Diel> diely = c.diely(meno);
            for (const Diel& x : diely) napisany(r, x);
            EXPECT_EQ(r.rep.riadky.size(), diely.size()) << spoj(r);
        }
}

// The smallest rectangle of the sheet (a part's outline, never the frame
// round it), in model space or a block, drawn open by a gap of 2 % of its
// shorter side (four lines, the first starting that far from its corner), or
// left as it is with a copy of it beside it, shifted along x by 1 % of its
// width. Its corners (drawing units), none where the sheet has none.
std::optional<std::array<double, 4>> pokaz_obrys(List& l, bool medzera) {
    using dxf::entities::Entity;
    using dxf::tags::Vec3;
    struct Kandidat {
        dxf::entities::BlockLayout* b;
        std::vector<Entity*> stare;
        std::array<double, 4> box;
    };
    std::optional<Kandidat> naj;
    for (dxf::entities::BlockLayout* b : l.v.doc().blocks()) {
        const std::vector<Entity*> e = b->snapshot();
        for (size_t i = 0; i < e.size(); ++i) {
            std::vector<Vec3> rohy;
            std::vector<Entity*> stare;
            if (const auto* lw = e[i]->as<dxf::entities::LWPolyline>();
                lw && lw->closed() && lw->vertices().size() == 4) {
                for (const dxf::entities::LwVertex& v : lw->vertices()) rohy.push_back({v.x, v.y, 0});
                stare = {e[i]};
            } else if (i + 3 < e.size() && std::all_of(e.begin() + std::ptrdiff_t(i), e.begin() + std::ptrdiff_t(i + 4),
                                                       [](const Entity* x) { return x->dxftype() == "LINE"; })) {
                for (size_t k = 0; k < 4; ++k) rohy.push_back(e[i + k]->dxf().get_vec3("start"));
                stare.assign(e.begin() + std::ptrdiff_t(i), e.begin() + std::ptrdiff_t(i + 4));
            } else {
                continue;
            }
            std::array<double, 4> box{rohy[0].x, rohy[0].y, rohy[0].x, rohy[0].y};
            for (const Vec3& r : rohy)
                box = {std::min(box[0], r.x), std::min(box[1], r.y), std::max(box[2], r.x), std::max(box[3], r.y)};
            const auto plocha = [](const std::array<double, 4>& x) { return (x[2] - x[0]) * (x[3] - x[1]); };
            if (!naj || plocha(box) < plocha(naj->box)) naj = Kandidat{b, stare, box};
        }
    }
    if (!naj) return std::nullopt;
    const auto [x0, y0, x1, y1] = naj->box;
    dxf::entities::AttrList pero;
    for (const char* k : {"layer", "lineweight", "color"})
        if (naj->stare.front()->dxf().has(k)) pero.push_back({k, naj->stare.front()->dxf().get(k)});
    if (medzera) {
        const double g = 0.02 * std::min(x1 - x0, y1 - y0);
        const Vec3 r[] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
        naj->b->add_line({x0 + g, y0, 0}, r[1], pero);
        for (size_t k = 1; k < 4; ++k) naj->b->add_line(r[k], r[(k + 1) % 4], pero);
        for (Entity* x : naj->stare) naj->b->delete_entity(x);
    } else {
        const double d = 0.01 * (x1 - x0);
        naj->b->add_lwpolyline(
            {{x0 + d, y0, 0, 0, 0}, {x1 + d, y0, 0, 0, 0}, {x1 + d, y1, 0, 0, 0}, {x0 + d, y1, 0, 0, 0}}, true, pero);
    }
    return naj->box;
}

TEST(Dxf2nc1FiguryListu, EveryReadersOutlineOpenByAGapOrDrawnTwiceBesideItselfIsNamed) {
    // Each flat reader's sound sheet with one part's outline open by a gap
    // (its reading would close it), or drawn a second time 1 % of its width
    // beside itself (its reading would take the two for one plate, longer by
    // the shift, with lines inside it for bevels): exit 1, the part manual
    // naming the outline, the other parts written as the sheet states them.
    // A flame-cut file names them in its own words.
    const struct {
        const char* meno;
        std::function<List()> list;
        std::function<std::vector<Diel>(const QString& meno)> diely;
        QStringList medzera, dvakrat;  // the words naming an open outline, an outline drawn twice
    } citacky[] = {
        {"nadpisy", [] { return nadpisovy_list(NADPISY()); }, [](const QString& m) { return nadpisy_diely(m, 3); }},
        {"stitky", [] { return stitkovy_list(STITKY()); }, [](const QString&) { return stitky_diely(); }},
        {"advance", [] { return advance_list(BUNKY()); }, [](const QString&) { return advance_diely(3); }},
        {"ramik",
         [] {
             return listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s,
                                          {u"Pos. 12"_s, u"PL10*200"_s, u"1:10"_s});
         },
         [](const QString&) { return std::vector<Diel>{ramik_diel(2)}; }},
        {"plech", [] { return plech_1_1(u"PL12x250  S235JR  3 ks"_s); },
         [](const QString&) { return std::vector<Diel>{plech_7(12)}; }},
        {"vypalok",
         [] {
             return vypalok({u"Qty: 2"_s, u"Profil: PL8"_s});
         },
         [](const QString& m) { return std::vector<Diel>{vypalok_diel(m, 2)}; },
         {u"neuzavretých čiar"_s},
         {u"2 obrysmi"_s}},
    };
    Davka d;
    for (const auto& c : citacky)
        for (const bool medzera : {true, false}) {
            List l = c.list();
            ASSERT_TRUE(pokaz_obrys(l, medzera)) << c.meno;
            d.pridaj(base::to_q(c.meno) + (medzera ? u"medzera"_s : u"dvakrat"_s), std::move(l));
        }
    const std::map<QString, Beh1> b = d.preved(u"obrysy_pokazene"_s);
    for (const auto& c : citacky)
        for (const bool medzera : {true, false}) {
            const QString meno = base::to_q(c.meno) + (medzera ? u"medzera"_s : u"dvakrat"_s);
            SCOPED_TRACE(meno.toStdString());
            const Beh1& r = b.at(meno);
            EXPECT_EQ(r.beh.kod, 1) << spoj(r);
            QStringList slova = medzera ? c.medzera : c.dvakrat;
            if (slova.isEmpty()) slova = {medzera ? u"nie je uzavretý: medzera"_s : u"obrys nakreslený dvakrát"_s};
            QStringList pomenovane;  // the positions of the rows naming it
            for (const Riadok& x : r.rep.riadky)
                if (std::all_of(slova.begin(), slova.end(),
                                [&](const QString& w) { return x.at(u"kontrola"_s).contains(w); })) {
                    EXPECT_EQ(x.at(u"nc1"_s), QString()) << spoj(r);
                    pomenovane << x.at(u"position"_s);
                }
            ASSERT_FALSE(pomenovane.isEmpty()) << slova.join(u" "_s).toStdString() << "\n" << spoj(r);
            for (const Diel& x : c.diely(meno))
                if (std::none_of(pomenovane.begin(), pomenovane.end(), [&](const QString& p) {
                        return p == x.poz || p.startsWith(x.poz + u"-"_s) || p.endsWith(u"-"_s + x.poz);
                    }))
                    napisany(r, x);
        }
}

TEST(Dxf2nc1FiguryListu, ASinglePlateDrawnAsAnR12ProgramDrawsItIsRead) {
    // The plate 7 (PL12x250, 3 off, three holes Ø22) drawn as an R12
    // program draws it: everything on layer 0 in the default colour, no line
    // weights, the outline one closed POLYLINE of vertices (or LWPOLYLINE),
    // the dimensions DIMENSION objects. Nothing but the dimension objects
    // tells the part's lines: the plate is written, exact, warning that
    // every solid line was read as the part's. Its length dimension's text
    // overridden to 410 leaves it manual naming the figure; with that one
    // dimension alone (no dimension across) the outline is no dimensioned
    // part, and nothing is written at the scale 410 / 400 would give.
    const listy::PeroVykresu predvolene{u"0"_s, -1};
    const struct {
        const char* meno;
        FormaObrysu forma;
        const char* kota = nullptr;  // the length dimension's text
        bool bez_priecnej = false;   // the dimension across left out
    } pripady[] = {
        {"polyline", FormaObrysu::polyline},
        {"lw", FormaObrysu::lw},
        {"polyline_kota", FormaObrysu::polyline, "410"},
        {"polyline_jedna_kota", FormaObrysu::polyline, "410", true},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        List l = plech_1_1(u"PL12x250  S235JR  3 ks"_s, predvolene, predvolene);
        prekresli_obrysy(l, c.forma);
        if (c.kota) l.m().query("DIMENSION").front()->dxf().set("text", dxf::tags::Value(base::to_q(c.kota)));
        if (c.bez_priecnej) l.m().delete_entity(l.m().query("DIMENSION").back());
        const Beh1 b = preved(l, u"r12_"_s + base::to_q(c.meno));
        ASSERT_EQ(b.rep.riadky.size(), 1u) << spoj(b);
        if (c.kota) {
            EXPECT_EQ(b.beh.kod, 1) << spoj(b);
            EXPECT_EQ(b.rep.riadky.front().at(u"nc1"_s), QString()) << spoj(b);
            if (!c.bez_priecnej)
                EXPECT_TRUE(b.rep.riadky.front().at(u"kontrola"_s).contains(base::to_q(c.kota))) << spoj(b);
            continue;
        }
        napisany(b, plech_7(12));
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
        EXPECT_TRUE(b.rep.riadky.front().at(u"varovania"_s).contains(u"hrany dielu sú všetky plné čiary"_s)) << spoj(b);
    }
}

TEST(Dxf2nc1FiguryListu, ALabelSheetInALargeFontKeepsTheScaleItsLabelsState) {
    // Three plates drawn 1:1, each under its label "3x P10x150-250" with its
    // mark 1001 … 1003 to the right and the scale line "1:1 S235JR", all
    // written 10 high (or 5): the marks are numbers in the labels' font, no
    // dimension figures telling a drawing scaled down; every part as its
    // label states it.
    for (const double vyska : {5.0, 10.0}) {
        SCOPED_TRACE(vyska);
        List l;
        const struct {
            const char* stitok;
            const char* znacka;
            double L, H;
        } plechy[] = {{"3x P10x150-250", "1001", 250, 150},
                      {"2x P12x180-320", "1002", 320, 180},
                      {"5x P8x100-200", "1003", 200, 100}};
        double x = 0;
        for (const auto& p : plechy) {
            l.obdlznik(x, 0, x + p.L, p.H);
            l.kruh(x + 40, 40, 11);
            l.text(base::to_q(p.stitok), x, p.H + 4 * vyska, vyska);
            l.text(base::to_q(p.znacka), x + 12 * vyska, p.H + 4 * vyska, vyska);
            l.text(u"1:1 S235JR"_s, x, p.H + 2.4 * vyska, vyska);
            x += std::max(p.L, 26 * vyska) + 120;
        }
        const Beh1 b = preved(l, u"velke_pismo"_s + QString::number(int(vyska)));
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
        EXPECT_EQ(b.rep.riadky.size(), 3u) << spoj(b);
        napisany(b, {u"1001"_s, 3, 250, 150, 10, {{40, 40, 22}}});
        napisany(b, {u"1002"_s, 2, 320, 180, 12, {{40, 40, 22}}});
        napisany(b, {u"1003"_s, 5, 200, 100, 8, {{40, 40, 22}}});
    }
}

// ---------------------------------------------------------------------------
// Two flame-cut plates alike, each with its own description

TEST(Dxf2nc1FiguryListu, AlikeFlameCutPlatesWithMarksOfTheirOwnAreParts) {
    // Two plates 200 × 100 with four holes Ø18, 500 apart: each with its
    // mark, count and thickness inside it (two parts), or one description
    // for both (one part of their shape, its count to be checked).
    auto plech = [](List& f, double x) {
        f.v.lwpoly(f.m(), {{x, 0}, {x + 200, 0}, {x + 200, 100}, {x, 100}}, true,
                   drawing::testsupport::PeroVykresu{u"0"_s});
        for (const auto& [cx, cy] : {std::pair{20.0, 20.0}, {180.0, 20.0}, {20.0, 80.0}, {180.0, 80.0}})
            f.v.kruh(f.m(), x + cx, cy, 9);
    };
    Davka d;
    {
        List f;
        plech(f, 0);
        plech(f, 500);
        double y = 40;
        for (const char* t : {"Pos: A1", "Qty: 2", "Thickness: 10"}) f.v.text_na(f.m(), base::to_q(t), 50, y), y += 10;
        y = 40;
        for (const char* t : {"Pos: B2", "Qty: 5", "Thickness: 10"}) f.v.text_na(f.m(), base::to_q(t), 550, y), y += 10;
        d.pridaj(u"dva"_s, std::move(f));
    }
    {
        List f;
        plech(f, 0);
        plech(f, 500);
        double y = 40;
        for (const char* t : {"Pos: A1", "Qty: 2", "Thickness: 10"}) f.v.text_na(f.m(), base::to_q(t), 50, y), y += 10;
        d.pridaj(u"jeden"_s, std::move(f));
    }
    const std::map<QString, Beh1> b = d.preved(u"vypalky_dva"_s);
    const std::vector<Diera> diery{{20, 20, 18}, {180, 20, 18}, {20, 80, 18}, {180, 80, 18}};
    const Beh1& dva = b.at(u"dva"_s);
    EXPECT_EQ(dva.rep.riadky.size(), 2u) << spoj(dva);
    napisany(dva, {u"A1"_s, 2, 200, 100, 10, diery});
    napisany(dva, {u"B2"_s, 5, 200, 100, 10, diery});
    const Beh1& jeden = b.at(u"jeden"_s);
    ASSERT_EQ(jeden.rep.riadky.size(), 1u) << spoj(jeden);
    EXPECT_TRUE(jeden.rep.riadky.front().at(u"varovania"_s).contains(u"2 rovnaké obrysy"_s)) << spoj(jeden);
}

// ---------------------------------------------------------------------------
// Mirror requests

TEST(Dxf2nc1FiguryListu, AMirrorRequestIsItsCountReadWhole) {
    // Heading 403 (4 pieces), label 102 (5 pieces), Advance cell 502 (3
    // pieces) and a flame-cut plate's count line ("Qty: 2") each ask for
    // mirrored pieces in one form: a plate's mirror image is the plate
    // turned over, so the mirrored pieces join its count (8, 10, 6 and 4
    // pieces, one NC1). Each request after the part's count
    // ("{n}": its count); the cell's neighbours are read whatever its own
    // request gives.
    const char* zdrave[] = {"+ {n}x spiegelbildlich", "+ {n}x gespiegelt",   "+ {n}x mirrored",
                            "+ {n}x zrkadlovo",       "+ {n}x gegengleich",  "({n}x spiegelbildlich)",
                            "und spiegelbildlich",    "+ {n} off opp. hand", "+ {n} Stk. spiegelbildlich",
                            "+ {n}x spiegelgleich",   "+ {n}x en miroir",    "+ {n}x spiegelverkehrt",
                            "+ {n}x seitenverkehrt",  "und seitenverkehrt"};
    const char* poskodene[] = {"+ 2,5x spiegelbildlich", "+ 1/2x spiegelbildlich", "+ -2x spiegelbildlich",
                               "+ 1e3x spiegelbildlich", "+ 1.5x mirrored",        "+ 1Ox spiegelbildlich",
                               "+ ½x spiegelbildlich",   "+ zwei x gespiegelt",    "+ zwei Stk. spiegelbildlich",
                               "+ two pcs mirrored",     "+ 0x spiegelbildlich",   "+ 0x mirrored",
                               "+ 0 Stk. gegengleich"};
    // Mirrored pieces stated as a share of the count or beside its total:
    // never added to the count: the count they state in all (the plate
    // turned over, one NC1).
    const char* podiely[] = {", davon 1x spiegelbildlich", "davon 1x gespiegelt",   "incl. 1x mirrored",
                             "thereof 1x mirrored",        "(z toho 1x zrkadlovo)", "gesamt, 1x spiegelbildlich"};
    // Words after the count that change it (a count per something, spare
    // pieces, sets): no count of the part's pieces, the part manual naming
    // them, its neighbours written.
    const char* menia[] = {"pro Seite",   "je Baugruppe (2 Baugruppen)",
                           "each side",   "na stranu",
                           "per assy",    "+ 1x Reserve",
                           "(+1 Ersatz)", "zzgl. 1x Reserve",
                           "+ 1 spare",   "pro Binder, 2 Binder"};
    auto nadpis = [](const QString& poziadavka) {
        std::vector<DielNadpisu> n = NADPISY();
        n[2].nadpis = u"Pos. 403 Blech t=12 ... 4x "_s + poziadavka;
        return nadpisovy_list(n);
    };
    auto stitok = [](const QString& poziadavka) {
        std::vector<Stitok> s = STITKY();
        s[1].text = u"5x P8x150-250 "_s + poziadavka;
        return stitkovy_list(s);
    };
    auto vypalok_qty = [](const QString& poziadavka) { return vypalok({u"Qty: 2 "_s + poziadavka, u"Profil: PL8"_s}); };
    auto bunka = [](const QString& poziadavka) {
        std::vector<Bunka> b = BUNKY();
        const QByteArray pocet = (u"3x "_s + poziadavka).toUtf8();
        b[1].pocet = pocet.constData();
        return advance_list(b);
    };
    // A request written in the count's place of the heading ("... 4x +"), and
    // two requests of different counts.
    const QString dve = u"+ 2x spiegelbildlich + 3x gespiegelt"_s;
    Davka d;
    int n = 0;
    for (const char* z : zdrave) {
        d.pridaj(u"ZN"_s + QString::number(++n), nadpis(base::to_q(z).replace(u"{n}"_s, u"4"_s)));
        d.pridaj(u"ZS"_s + QString::number(n), stitok(base::to_q(z).replace(u"{n}"_s, u"5"_s)));
        d.pridaj(u"ZA"_s + QString::number(n), bunka(base::to_q(z).replace(u"{n}"_s, u"3"_s)));
        d.pridaj(u"ZV"_s + QString::number(n), vypalok_qty(base::to_q(z).replace(u"{n}"_s, u"2"_s)));
    }
    for (const char* z : poskodene) {
        d.pridaj(u"ZN"_s + QString::number(++n), nadpis(base::to_q(z)));
        d.pridaj(u"ZS"_s + QString::number(n), stitok(base::to_q(z)));
        d.pridaj(u"ZA"_s + QString::number(n), bunka(base::to_q(z)));
        d.pridaj(u"ZV"_s + QString::number(n), vypalok_qty(base::to_q(z)));
    }
    for (const char* z : menia) {
        d.pridaj(u"ZN"_s + QString::number(++n), nadpis(base::to_q(z)));
        d.pridaj(u"ZS"_s + QString::number(n), stitok(base::to_q(z)));
        d.pridaj(u"ZA"_s + QString::number(n), bunka(base::to_q(z)));
        d.pridaj(u"ZV"_s + QString::number(n), vypalok_qty(base::to_q(z)));
    }
    for (const char* z : podiely) {
        d.pridaj(u"ZN"_s + QString::number(++n), nadpis(base::to_q(z)));
        d.pridaj(u"ZS"_s + QString::number(n), stitok(base::to_q(z)));
        d.pridaj(u"ZA"_s + QString::number(n), bunka(base::to_q(z)));
        d.pridaj(u"ZV"_s + QString::number(n), vypalok_qty(base::to_q(z)));
    }
    d.pridaj(u"ZN"_s + QString::number(++n), nadpis(dve));
    d.pridaj(u"ZS"_s + QString::number(n), stitok(dve));
    d.pridaj(u"ZA"_s + QString::number(n), bunka(dve));
    // A sound request in a cell whose grade line is none: that cell manual,
    // its request no note for its neighbours.
    {
        std::vector<Bunka> c = BUNKY();
        c[1].pocet = "3x + 3x gespiegelt";
        c[1].akost = u"S355J2 - 1:O"_s;
        d.pridaj(u"ZAakost"_s, advance_list(c));
    }
    // Balloon 005 (HEA 100 × 1000, no holes: its own mirror image) and the
    // sheet's notes of mirrored pieces beside both balloons.
    {
        List l;
        listy::dva_balony(l, u"HEA100 .....1x + 2x spiegelbildlich"_s);
        d.pridaj(u"ZB"_s, std::move(l));
    }
    {
        List l;
        listy::dva_balony(l, u"HEA100 .....1x + 2,5x spiegelbildlich"_s);
        d.pridaj(u"ZBzle"_s, std::move(l));
    }
    int zl = 0;
    for (const char* poznamka : {"2x spiegelbildlich", "2,5x spiegelbildlich", "0x spiegelbildlich"}) {
        List l;
        listy::dva_balony(l);
        l.text(base::to_q(poznamka), 2000, -640);
        d.pridaj(u"ZL"_s + QString::number(++zl), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"zrkadla"_s);
    EXPECT_EQ(b.begin()->second.beh.kod, 1);
    const std::vector<Diel> st = stitky_diely();
    const std::vector<Diel> ad = advance_diely(3);
    n = 0;
    for (const char* z : zdrave) {
        SCOPED_TRACE(z);
        // The three parts written, part i as drawn and mirrored, one piece.
        auto tri = [](const Beh1& r, std::vector<Diel> d, size_t i, int pocet) {
            d[i].pocet = pocet;
            for (const Diel& x : d) napisany(r, x);
            EXPECT_EQ(r.rep.riadky.size(), 3u) << spoj(r);
        };
        const QString zn = u"ZN"_s + QString::number(++n);
        tri(b.at(zn), nadpisy_diely(zn, 3), 2, 8);
        tri(b.at(u"ZS"_s + QString::number(n)), st, 1, 10);
        tri(b.at(u"ZA"_s + QString::number(n)), ad, 1, 6);
        const QString zv = u"ZV"_s + QString::number(n);
        napisany(b.at(zv), vypalok_diel(zv, 4));
        EXPECT_EQ(b.at(zv).rep.riadky.size(), 1u) << spoj(b.at(zv));
    }
    auto pomenovane = [&](const QString& zn, const QString& zs, const QString& text) {
        const std::vector<Diel> nd = nadpisy_diely(zn, 3);
        const Beh1& rn = b.at(zn);
        napisany(rn, nd[0]);
        napisany(rn, nd[1]);
        rucne(rn, zn + u"-403"_s, 4, text);
        const Beh1& rs = b.at(zs);
        napisany(rs, st[0]);
        napisany(rs, st[2]);
        rucne(rs, u"102"_s, 5, text);
        const Beh1& ra = b.at(u"ZA"_s + zn.mid(2));
        napisany(ra, ad[0]);
        napisany(ra, ad[2]);
        rucne(ra, u"502"_s, 3, text);
        for (const Beh1* r : {&rn, &rs, &ra})
            for (const Riadok& x : r->rep.riadky) EXPECT_FALSE(x.at(u"position"_s).endsWith(u"-Z"_s)) << spoj(*r);
    };
    for (const char* z : poskodene) {
        SCOPED_TRACE(z);
        ++n;
        // The request's count as written: the word and the figure before it.
        const QString text = base::py::split(base::to_q(z).mid(2)).join(u' ');
        pomenovane(u"ZN"_s + QString::number(n), u"ZS"_s + QString::number(n), text);
        const QString zv = u"ZV"_s + QString::number(n);
        rucne(b.at(zv), zv, 2, text);
        EXPECT_EQ(b.at(zv).rep.riadky.size(), 1u) << spoj(b.at(zv));
    }
    for (const char* z : menia) {
        SCOPED_TRACE(z);
        ++n;
        // The count with the words as written; a manual fix of no pieces
        // read, never its first figure.
        const QString text = base::py::split(base::to_q(z)).join(u' ');
        const QString zn = u"ZN"_s + QString::number(n);
        const std::vector<Diel> nd = nadpisy_diely(zn, 3);
        napisany(b.at(zn), nd[0]);
        napisany(b.at(zn), nd[1]);
        rucne(b.at(zn), zn + u"-403"_s, 0, u"4x "_s + text);
        const Beh1& rs = b.at(u"ZS"_s + QString::number(n));
        napisany(rs, st[0]);
        napisany(rs, st[2]);
        rucne(rs, u"102"_s, 0, text);
        const Beh1& ra = b.at(u"ZA"_s + QString::number(n));
        napisany(ra, ad[0]);
        napisany(ra, ad[2]);
        rucne(ra, u"502"_s, 0, u"3x "_s + text);
        const QString zv = u"ZV"_s + QString::number(n);
        rucne(b.at(zv), zv, 0, u"2 "_s + text);
        for (const Beh1* r : {&b.at(zn), &rs, &ra, &b.at(zv)})
            for (const Riadok& x : r->rep.riadky) EXPECT_FALSE(x.at(u"position"_s).endsWith(u"-Z"_s)) << spoj(*r);
    }
    for (const char* z : podiely) {
        SCOPED_TRACE(z);
        ++n;
        const QString zn = u"ZN"_s + QString::number(n);
        for (const Diel& x : nadpisy_diely(zn, 3)) napisany(b.at(zn), x);
        EXPECT_EQ(b.at(zn).rep.riadky.size(), 3u) << spoj(b.at(zn));
        const Beh1& rs = b.at(u"ZS"_s + QString::number(n));
        for (const Diel& x : st) napisany(rs, x);
        EXPECT_EQ(rs.rep.riadky.size(), 3u) << spoj(rs);
        const Beh1& ra = b.at(u"ZA"_s + QString::number(n));
        for (const Diel& x : ad) napisany(ra, x);
        EXPECT_EQ(ra.rep.riadky.size(), 3u) << spoj(ra);
        const QString zv = u"ZV"_s + QString::number(n);
        napisany(b.at(zv), vypalok_diel(zv, 2));
        EXPECT_EQ(b.at(zv).rep.riadky.size(), 1u) << spoj(b.at(zv));
        for (const Beh1* r : {&b.at(zn), &rs, &ra, &b.at(zv)})
            for (const Riadok& x : r->rep.riadky) EXPECT_FALSE(x.at(u"position"_s).endsWith(u"-Z"_s)) << spoj(*r);
    }
    ++n;
    pomenovane(u"ZN"_s + QString::number(n), u"ZS"_s + QString::number(n), u"3x gespiegelt"_s);
    {
        const Beh1& ra = b.at(u"ZAakost"_s);
        napisany(ra, ad[0]);
        napisany(ra, ad[2]);
        EXPECT_EQ(riadky(ra, u"502"_s).size(), 1u) << spoj(ra);
        EXPECT_EQ(ra.beh.kod, 1) << spoj(ra);
        for (const Riadok& x : ra.rep.riadky) EXPECT_FALSE(x.at(u"position"_s).endsWith(u"-Z"_s)) << spoj(ra);
    }
    napisany(b.at(u"ZB"_s), {u"ZB-005"_s, 3, 1000, 96, 5, {}});
    napisany(b.at(u"ZB"_s), {u"ZB-006"_s, 1, 1000, 96, 5, {}});
    rucne(b.at(u"ZBzle"_s), u"ZBzle-005"_s, 1, u"2,5x spiegelbildlich"_s);
    napisany(b.at(u"ZBzle"_s), {u"ZBzle-006"_s, 1, 1000, 96, 5, {}});
    for (const char* poz : {"-005", "-006"}) {
        napisany(b.at(u"ZL1"_s), {u"ZL1"_s + base::to_q(poz), 3, 1000, 96, 5, {}});
        rucne(b.at(u"ZL2"_s), u"ZL2"_s + base::to_q(poz), 1, u"2,5x spiegelbildlich"_s);
        rucne(b.at(u"ZL3"_s), u"ZL3"_s + base::to_q(poz), 1, u"0x spiegelbildlich"_s);
    }
}

TEST(Dxf2nc1FiguryListu, AHeadingsCountLineIsReadWithTheMirrorRequestAfterIt) {
    // Heading 403 (4 pieces) as an MTEXT of three lines, attached top-left
    // over its plate: its count on a line of its own, a mirror request
    // after it on that line adding its pieces; the same as one TEXT
    // without the dotted leader, its count ending the text before the
    // request. Without the request such a TEXT is manual, its reason the
    // count's place (the count itself is whole).
    const struct {
        const char* nadpis;
        bool mtext;
        int ks;  // 0: manual
        const char* menuje = nullptr;
        int rucny_ks = 0;  // the manual row's count: the count stated whole, as for every reader's damaged mirror count
    } pripady[] = {
        {"Pos. 403\\PBlech t=12\\P4x", true, 4},
        {"Pos. 403\\PBlech t=12\\P4x + 4x spiegelbildlich", true, 8},
        {"Pos. 403\\PBlech t=12\\P4x + 4x gespiegelt", true, 8},
        {"Pos. 403\\PBlech t=12\\P4x und 4x mirrored", true, 8},
        {"Pos. 403 Blech t=12 4x + 4x spiegelbildlich", false, 8},
        // The pieces as drawn and mirrored on lines of their own, in each
        // word of a mirrored piece: their sum.
        {"Pos. 403\\PBlech t=12\\P2x wie gezeichnet\\P2x spiegelverkehrt", true, 4},
        {"Pos. 403\\PBlech t=12\\P2x wie gezeichnet\\P2x seitenverkehrt", true, 4},
        {"Pos. 403\\PBlech t=12\\P2x wie gezeichnet\\P2x spiegelbildlich", true, 4},
        {"Pos. 403\\PBlech t=12\\P4x + 4x seitenverkehrt", true, 8},
        // The count in full-width digits.
        {"Pos. 403\\PBlech t=12\\P４x", true, 4},
        {"Pos. 403\\PBlech t=12\\P２x wie gezeichnet\\P２x spiegelverkehrt", true, 4},
        {"Pos. 403 Blech t=12 4x", false, 0, "nestojí za bodkami popisu"},
        // A mirror count that is no whole number: manual naming it, the
        // plate's own count kept, no mirrored twin.
        {"Pos. 403 Blech t=12 4x + 3,5x spiegelbildlich", false, 0, "„3,5x spiegelbildlich“", 4},
        {"Pos. 403\\PBlech t=12\\P4x + 3,5x spiegelbildlich", true, 0, "„3,5x spiegelbildlich“", 4},
        {"Pos. 403\\PBlech t=12\\P4x + 1Ox gespiegelt", true, 0, "„1Ox gespiegelt“", 4},
    };
    Davka d;
    int n = 0;
    for (const auto& c : pripady) {
        std::vector<DielNadpisu> dn = NADPISY();
        const DielNadpisu p403 = dn[2];
        dn.pop_back();
        List l;
        nakresli_nadpisy(l, dn);
        // Heading 403 at x 1400 as nakresli_nadpisy places it: its line at y 30.
        const double x = 1400, y0 = -20 - p403.h;
        if (c.mtext) {
            dxf::entities::MText* m = l.v.mtext_na(l.m(), base::to_q(c.nadpis), x, 30 + 3.5);
            m->dxf().set("char_height", dxf::tags::Value(3.5));
        } else {
            l.text(base::to_q(c.nadpis), x, 30, 3.5);
        }
        l.obdlznik(x, y0, x + p403.w, y0 + p403.h);
        for (const auto& [cx, cy, dd] : p403.diery) l.kruh(x + cx, y0 + cy, dd / 2);
        l.v.kota(l.m(), {x + p403.w / 2, y0 - 30, 0}, {x, y0, 0}, {x + p403.w, y0, 0});
        l.v.kota(l.m(), {x - 30, y0 + p403.h / 2, 0}, {x, y0, 0}, {x, y0 + p403.h, 0}, 90.0);
        d.pridaj(u"NM"_s + QString::number(++n), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"nadpisy_mtext"_s);
    n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nadpis);
        const QString meno = u"NM"_s + QString::number(++n);
        const Beh1& r = b.at(meno);
        const std::vector<Diel> nd = nadpisy_diely(meno, 3);
        napisany(r, nd[0]);
        napisany(r, nd[1]);
        if (!c.ks) {
            rucne(r, meno + u"-403"_s, c.rucny_ks, base::to_q(c.menuje));
            for (const Riadok& x : r.rep.riadky) EXPECT_FALSE(x.at(u"position"_s).endsWith(u"-Z"_s)) << spoj(r);
            continue;
        }
        Diel d403 = nd[2];
        d403.pocet = c.ks;  // a plate's mirror image is the plate turned over: one NC1
        napisany(r, d403);
        EXPECT_EQ(r.rep.riadky.size(), 3u) << spoj(r);
        EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
    }
}

TEST(Dxf2nc1FiguryListu, AHeadingWrittenInLinesOfItsOwnIsOneHeading) {
    // Heading 403 (4 pieces of Blech t=12) written as texts of its own, one
    // under another 1.5 letter heights apart (its lines as an MTEXT heading
    // stands them), or as three attributes of one block reference there:
    // one heading, its plate written as from the MTEXT. A figure of it
    // damaged ("t=1 2") leaves 403 manual naming it, the other headings
    // written. Lines 3.3 heights apart are no lines of one heading: 403
    // states no count and is manual, and its "Blech t=12" is a thickness
    // outside every part, which the other parts are manual for.
    const struct {
        const char* meno;
        std::vector<const char*> riadky;
        bool atributy = false;
        double rozstup = 1.5;          // in letter heights
        const char* menuje = nullptr;  // 403 manual naming it; none: written
        int rucny_ks = 4;              // 403's manual row's count
        const char* ine = nullptr;     // 401 and 402 manual naming it; none: written
    } pripady[] = {
        {"texty", {"Pos. 403", "Blech t=12", "4x"}},
        {"atributy", {"Pos. 403", "Blech t=12", "4x"}, true},
        {"textyzle", {"Pos. 403", "Blech t=1 2", "4x"}, false, 1.5, "„1 2“ neudáva hrúbku"},
        {"atributyzle", {"Pos. 403", "Blech t=1 2", "4x"}, true, 1.5, "„1 2“ neudáva hrúbku"},
        {"daleko", {"Pos. 403", "Blech t=12", "4x"}, false, 3.3, "nadpis „Pos. 403“", 0, "„Blech t=12“ mimo dielov"},
    };
    Davka d;
    for (const auto& c : pripady) {
        std::vector<DielNadpisu> dn = NADPISY();
        const DielNadpisu p403 = dn[2];
        dn.pop_back();
        List l;
        nakresli_nadpisy(l, dn);
        // Heading 403 at x 1400 as nakresli_nadpisy places it: its first line at y 30.
        const double x = 1400, y0 = -20 - p403.h, h = 3.5;
        if (c.atributy) l.v.blok(u"NADPIS403"_s);
        dxf::entities::Insert* ins = c.atributy ? l.v.vloz_na(l.m(), u"NADPIS403"_s, x, 30) : nullptr;
        for (size_t i = 0; i < c.riadky.size(); ++i) {
            const double y = 30 - double(i) * c.rozstup * h;
            if (ins)
                ins->add_attrib(u"L"_s + QString::number(i), base::to_q(c.riadky[i]), {x, y, 0},
                                {{"height", dxf::tags::Value(h)}});
            else
                l.text(base::to_q(c.riadky[i]), x, y, h);
        }
        l.obdlznik(x, y0, x + p403.w, y0 + p403.h);
        for (const auto& [cx, cy, dd] : p403.diery) l.kruh(x + cx, y0 + cy, dd / 2);
        l.v.kota(l.m(), {x + p403.w / 2, y0 - 30, 0}, {x, y0, 0}, {x + p403.w, y0, 0});
        l.v.kota(l.m(), {x - 30, y0 + p403.h / 2, 0}, {x, y0, 0}, {x, y0 + p403.h, 0}, 90.0);
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"nadpisy_v_riadkoch"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const QString meno = base::to_q(c.meno);
        const Beh1& r = b.at(meno);
        const std::vector<Diel> nd = nadpisy_diely(meno, 3);
        if (c.ine) {
            rucne(r, meno + u"-401"_s, 2, base::to_q(c.ine));
            rucne(r, meno + u"-402"_s, 3, base::to_q(c.ine));
        } else {
            napisany(r, nd[0]);
            napisany(r, nd[1]);
        }
        if (c.menuje) {
            rucne(r, meno + u"-403"_s, c.rucny_ks, base::to_q(c.menuje));
            continue;
        }
        EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
        napisany(r, nd[2]);
        EXPECT_EQ(r.rep.riadky.size(), 3u) << spoj(r);
    }
}

// ---------------------------------------------------------------------------
// Fractions, zero thicknesses, labels without a view

TEST(Dxf2nc1FiguryListu, FractionsZeroThicknessesAndLabelsWithoutAViewAreManual) {
    // Heading 402 (t 8) and label 102 (P8) with a thickness no figure of a
    // thickness is; label 102 with no view drawn under it. A fraction
    // stacked in an MTEXT heading, over a bar, across a slash or one above
    // the other, is the same fraction.
    auto nadpis = [](const QString& t, bool mtext = false) {
        return [t, mtext] {
            std::vector<DielNadpisu> n = NADPISY();
            n[1].nadpis = t;
            n[1].mtext = mtext;
            return nadpisovy_list(n);
        };
    };
    const struct {
        const char* meno;
        std::function<List()> list;
        const char* menuje;
    } pripady[] = {
        {"nadpis812", nadpis(u"Pos. 402 Blech t=8 1/2 ... 3x"_s), "t=8 1/2"},
        {"nadpis112palca", nadpis(u"Pos. 402 Blech t=1 1/2\" ... 3x"_s), "t=1 1/2\""},
        {"nadpisstoh", nadpis(u"Pos. 402\\PBlech t=8\\S1/2;\\P3x"_s, true), "t=8 1/2"},
        {"nadpisstohkriz", nadpis(u"Pos. 402\\PBlech t=8\\S1#2;\\P3x"_s, true), "t=8 1/2"},
        {"nadpisstohnad", nadpis(u"Pos. 402\\PBlech t=8\\S1^2;\\P3x"_s, true), "t=8 1/2"},
        {"stitokp0",
         [] {
             std::vector<Stitok> s = STITKY();
             s[1].text = u"5x P0x150-250"_s;
             return stitkovy_list(s);
         },
         "„0“ neudáva hrúbku"},
        {"stitokb0",
         [] {
             std::vector<Stitok> s = STITKY();
             s[1].text = u"5x P8x0-250"_s;
             return stitkovy_list(s);
         },
         "„5x P8x0-250“: rozmer plechu „0“ neudáva rozmer"},
        {"stitokbezpohladu",
         [] {
             List l;
             for (size_t i = 0; i < STITKY().size(); ++i) {
                 const Stitok& s = STITKY()[i];
                 const double x = 100.0 * double(i);
                 l.stitok(x, 0, s.text, base::to_q(s.znacka), s.mierka);
                 if (i == 1) continue;
                 const double y0 = -14 - s.h;
                 l.obdlznik(x, y0, x + s.w, y0 + s.h);
                 l.kruh(x + s.diera[0], y0 + s.diera[1], s.diera[2] / 2);
             }
             return l;
         },
         "pod štítkom nie je nakreslený pohľad"},
    };
    Davka d;
    for (const auto& c : pripady) d.pridaj(base::to_q(c.meno), c.list());
    const std::map<QString, Beh1> b = d.preved(u"zlomky"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const QString m = base::to_q(c.meno);
        const Beh1& r = b.at(m);
        EXPECT_EQ(r.beh.kod, 1);
        if (m.startsWith(u"nadpis"_s)) {
            const std::vector<Diel> nd = nadpisy_diely(m, 3);
            napisany(r, nd[0]);
            napisany(r, nd[2]);
            rucne(r, m + u"-402"_s, 3, base::to_q(c.menuje));
        } else {
            const std::vector<Diel> sd = stitky_diely();
            napisany(r, sd[0]);
            napisany(r, sd[2]);
            rucne(r, u"102"_s, 5, base::to_q(c.menuje));
        }
        // No NC1 beside the two parts the sheet states readably.
        EXPECT_EQ(std::count_if(r.rep.riadky.begin(), r.rep.riadky.end(),
                                [](const Riadok& x) { return !x.at(u"nc1"_s).isEmpty(); }),
                  2)
            << spoj(r);
    }
}

// ---------------------------------------------------------------------------
// The sheet's own parts table against its labels

TEST(Dxf2nc1FiguryListu, ASheetsPartsTableIsHeldAgainstItsLabels) {
    // The label sheet of 101, 102, 103 with its parts table drawn beside it
    // (POS, PROFIL, KS, AKOSŤ, DĹŽKA): rows as the labels state them, one
    // row of a part the sheet has no label or view of, one row changed.
    using Riadok5 = std::array<QString, 5>;
    const std::vector<Riadok5> zdrave{{u"101"_s, u"PL10*200"_s, u"2"_s, u"S235JR"_s, u"300"_s},
                                      {u"102"_s, u"PL8*150"_s, u"5"_s, u"S235JR"_s, u"250"_s},
                                      {u"103"_s, u"PL12*250"_s, u"3"_s, u"S235JR"_s, u"400"_s}};
    // The table drawn in the model space, or on the paper of a layout beside
    // the model space's own texts (placed where the model space has its
    // own), or stored as a table (ACAD_TABLE) in the model space whose
    // block draws the same texts and a grid round them, or in the model
    // space drawn with its grid at the weight of part edges.
    enum class Forma { model, papier, tabulka, mriezka };
    auto list = [](const std::vector<Riadok5>& riadky, Forma forma = Forma::model) {
        List l = stitkovy_list(STITKY());
        const double x[] = {1000, 1020, 1050, 1065, 1085};
        const char* hlava[] = {"POS", "PROFIL", "KS", "AKOSŤ", "DĹŽKA"};
        dxf::entities::BaseLayout* blok = nullptr;
        if (forma == Forma::tabulka) {
            l.v.tabulka(l.m(), u"*T1"_s, 998, -96);
            blok = &l.v.blok(u"*T1"_s);
            const double n = double(riadky.size() + 1);
            for (int i = 0; i <= int(n); ++i) l.v.ciara_perom(*blok, 0, -5.0 * i, 110, -5.0 * i, {});
            for (const double c : {0.0, 18.0, 48.0, 63.0, 83.0, 110.0}) l.v.ciara_perom(*blok, c, 0, c, -5 * n, {});
        }
        auto text = [&](const QString& t, double x, double y) {
            if (forma == Forma::papier) l.v.text_perom(l.v.papier(), t, x - 990, y + 40, 2.5);
            else if (blok)
                l.v.text_perom(*blok, t, x - 998, y + 96, 2.5);
            else
                l.text(t, x, y);
        };
        for (int i = 0; i < 5; ++i) text(base::to_q(hlava[i]), x[i], -100);
        double y = -100;
        for (const Riadok5& r : riadky) {
            y -= 5;
            for (size_t i = 0; i < 5; ++i)
                if (!r[i].isEmpty()) text(r[i], x[i], y);
        }
        if (forma == Forma::mriezka) {
            const double hore = -96.5, dole = y - 1.5;
            for (double yy = hore; yy >= dole - 0.01; yy -= 5) l.v.ciara_perom(l.m(), 997, yy, 1105, yy, listy::HRANA);
            for (const double xx : {997.0, 1017.0, 1047.0, 1062.0, 1082.0, 1105.0})
                l.v.ciara_perom(l.m(), xx, hore, xx, dole, listy::HRANA);
        }
        return l;
    };
    auto zmena = [&](size_t stlpec, const QString& v) {
        std::vector<Riadok5> r = zdrave;
        r[1][stlpec] = v;
        return r;
    };
    // Every count cell with its unit ("2 ks", "2 Stk.", "2 pcs").
    auto s_jednotkou = [&](const QString& jednotka) {
        std::vector<Riadok5> r = zdrave;
        for (Riadok5& x : r) x[2] += u" "_s + jednotka;
        return r;
    };
    const struct {
        const char* meno;
        std::vector<Riadok5> riadky;
        const char* poz;  // the manual row; none: every label written, exit 0
        const char* menuje = nullptr;
    } pripady[] = {
        {"tabulka", zdrave, nullptr},
        {"tabulkaks", s_jednotkou(u"ks"_s), nullptr},
        {"tabulkastk", s_jednotkou(u"Stk."_s), nullptr},
        {"tabulkapcs", s_jednotkou(u"pcs"_s), nullptr},
        {"tabulkapocetks",
         [&] {
             std::vector<Riadok5> r = s_jednotkou(u"ks"_s);
             r[1][2] = u"7 ks"_s;
             return r;
         }(),
         "102", "počet 7 ks"},
        {"tabulkabezdlzky", zmena(4, u"-"_s), nullptr},
        {"tabulka904",
         [&] {
             std::vector<Riadok5> r = zdrave;
             r.push_back({u"904"_s, u"PL10*100"_s, u"5"_s, u"S235JR"_s, u"200"_s});
             return r;
         }(),
         "904", "904"},
        {"tabulkapocet", zmena(2, u"7"_s), "102", "počet 7 ks"},
        {"tabulkaslovom", zmena(2, u"fünf Stk."_s), "102", "fünf Stk."},
        {"tabulkahrubka", zmena(1, u"PL12*150"_s), "102", "hrúbka 12 mm"},
        {"tabulkasirka", zmena(1, u"PL8*160"_s), "102", "šírka 160 mm, diel má 150 mm"},
        {"tabulkasirkadlzka", zmena(1, u"PL8*250"_s), "102", "250 mm, diel má 150 mm"},
        {"tabulkaotocena",
         [&] {
             std::vector<Riadok5> r = zmena(1, u"PL8*250"_s);
             r[1][4] = u"150"_s;
             return r;
         }(),
         nullptr},
        {"tabulkaprofil", zmena(1, u"HEA200"_s), "102", "profil „HEA200“"},
        {"tabulkadlzka", zmena(4, u"340"_s), "102", "dĺžka 340 mm"},
        {"tabulkapocet1O", zmena(2, u"1O"_s), "102", "„1O“"},
        // The labels state S235JR on their scale lines: the same steel
        // written another way agrees, another steel names both.
        {"tabulkaakostinak", zmena(3, u"1.0038"_s), nullptr},
        {"tabulkaakostmala", zmena(3, u"s235 jr"_s), nullptr},
        {"tabulkaakost", zmena(3, u"S355J2"_s), "102", "akosť „S355J2“, diel má „S235JR“"},
        {"tabulkadlzka34O", zmena(4, u"34O"_s), "102", "„34O“"},
        // The marks written with their caption are the labels' marks.
        {"tabulkapos",
         [&] {
             std::vector<Riadok5> r = zdrave;
             for (Riadok5& x : r) x[0] = u"Pos. "_s + x[0];
             return r;
         }(),
         nullptr},
    };
    const std::pair<Forma, QString> miesta[] = {{Forma::model, QString()},
                                                {Forma::papier, u"papier"_s},
                                                {Forma::tabulka, u"acadtable"_s},
                                                {Forma::mriezka, u"mriezka"_s}};
    Davka d;
    for (const auto& [forma, pripona] : miesta)
        for (const auto& c : pripady) d.pridaj(base::to_q(c.meno) + pripona, list(c.riadky, forma));
    // The grid alone, no text in its cells: no table, its lines a view no
    // label states.
    {
        List l = list({}, Forma::mriezka);
        l.v.ciara_perom(l.m(), 997, -106.5, 1105, -106.5, listy::HRANA);
        l.v.ciara_perom(l.m(), 997, -111.5, 1105, -111.5, listy::HRANA);
        d.pridaj(u"prazdnamriezka"_s, std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"tabulky"_s);
    const std::vector<Diel> st = stitky_diely();
    {
        SCOPED_TRACE("a grid with no texts");
        const Beh1& r = b.at(u"prazdnamriezka"_s);
        EXPECT_TRUE(rucny_riadok(r)) << spoj(r);
        for (const Diel& x : st) napisany(r, x);
    }
    for (const auto& [forma, pripona] : miesta)
        for (const auto& c : pripady) {
            SCOPED_TRACE(std::string(c.meno) + pripona.toStdString());
            const Beh1& r = b.at(base::to_q(c.meno) + pripona);
            for (const Diel& x : st)
                if (!c.poz || x.poz != base::to_q(c.poz)) napisany(r, x);
            if (!c.poz) {
                EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
                EXPECT_EQ(r.rep.riadky.size(), 3u) << spoj(r);
                continue;
            }
            const std::vector<const Riadok*> x = riadky(r, base::to_q(c.poz));
            EXPECT_EQ(x.size(), 1u) << spoj(r);
            if (x.size() != 1) continue;
            EXPECT_EQ(x.front()->at(u"nc1"_s), QString());
            EXPECT_TRUE(x.front()->at(u"kontrola"_s).contains(u"riadok tabuľky dielov"_s)) << spoj(r);
            EXPECT_TRUE(x.front()->at(u"kontrola"_s).contains(base::to_q(c.menuje))) << spoj(r);
        }
}

TEST(Dxf2nc1FiguryListu, ASinglePartSheetsPartsTableIsHeldAgainstItsPart) {
    // The framed plate 12 (300 × 200 × 10, "Qty: 4") with a one-row parts
    // table drawn in its frame (MARK, QUANTITY, PROFILE, LENGTH): the row
    // as the drawing states the part, or its length or width changed. A
    // row stating another figure leaves 12 manual naming both; the sound
    // row leaves it written, exit 0.
    using Riadok4 = std::array<QString, 4>;
    const Riadok4 zdravy{u"12"_s, u"4"_s, u"PL10*200"_s, u"300"_s};
    auto zmena = [&](size_t stlpec, const QString& v) {
        Riadok4 r = zdravy;
        r[stlpec] = v;
        return r;
    };
    const struct {
        const char* meno;
        Riadok4 riadok;
        const char* menuje;  // none: written
    } pripady[] = {
        {"dlzka", zmena(3, u"360"_s), "dĺžka 360 mm, diel má 300 mm"},
        {"sirka", zmena(2, u"PL10*250"_s), "šírka 250 mm, diel má 200 mm"},
    };
    auto list = [](const Riadok4& riadok) {
        List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"Qty: 4"_s);
        const char* hlava[] = {"MARK", "QUANTITY", "PROFILE", "LENGTH"};
        for (int i = 0; i < 4; ++i) {
            l.text(base::to_q(hlava[i]), 30.0 * i, 200, 2.5);
            l.text(riadok[size_t(i)], 30.0 * i, 194, 2.5);
        }
        return l;
    };
    {
        Davka d;
        d.pridaj(u"zdravy"_s, list(zdravy));
        const std::map<QString, Beh1> b = d.preved(u"tabulka_dielu_zdrava"_s);
        const Beh1& r = b.at(u"zdravy"_s);
        napisany(r, ramik_diel(4));
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        EXPECT_EQ(r.beh.kod, 0) << spoj(r);
    }
    Davka d;
    for (const auto& c : pripady) d.pridaj(base::to_q(c.meno), list(c.riadok));
    const std::map<QString, Beh1> b = d.preved(u"tabulka_dielu"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        rucne(r, u"12"_s, 4, u"riadok tabuľky dielov"_s);
        rucne(r, u"12"_s, 4, base::to_q(c.menuje));
    }
    EXPECT_EQ(b.begin()->second.beh.kod, 1);
}

TEST(Dxf2nc1FiguryListu, AHeadingSheetsPartsTableIsHeldAgainstItsHeadings) {
    // The heading sheet of 401, 402, 403 with its parts table drawn under it
    // (POS, PROFIL, KS, DĹŽKA): rows as the headings state them, or one
    // figure of 402's row changed, or a row of a part the sheet has no
    // heading of. Every other part is written as its heading states it.
    using Riadok4 = std::array<QString, 4>;
    const std::vector<Riadok4> zdrave{{u"401"_s, u"PL10*200"_s, u"2"_s, u"400"_s},
                                      {u"402"_s, u"PL8*150"_s, u"3"_s, u"300"_s},
                                      {u"403"_s, u"PL12*120"_s, u"4"_s, u"250"_s}};
    auto zmena = [&](size_t stlpec, const QString& v) {
        std::vector<Riadok4> r = zdrave;
        r[1][stlpec] = v;
        return r;
    };
    const struct {
        const char* meno;
        std::vector<Riadok4> riadky;
        const char* poz;  // the manual row; none: every part written, exit 0
        const char* menuje = nullptr;
    } pripady[] = {
        {"nadpisytabulka", zdrave, nullptr},
        {"nadpisypocet", zmena(2, u"7"_s), "402", "počet 7 ks, diel má 3 ks"},
        {"nadpisyhrubka", zmena(1, u"PL12*150"_s), "402", "hrúbka 12 mm, diel má 8 mm"},
        {"nadpisydlzka", zmena(3, u"340"_s), "402", "dĺžka 340 mm, diel má 300 mm"},
        {"nadpisypocet1O", zmena(2, u"1O"_s), "402", "„1O“"},
        {"nadpisy904",
         [&] {
             std::vector<Riadok4> r = zdrave;
             r.push_back({u"904"_s, u"PL10*100"_s, u"5"_s, u"200"_s});
             return r;
         }(),
         "904", "nemá na liste nadpis ani pohľad"},
    };
    // Each table bare, and drawn with its grid.
    Davka d;
    for (const bool mriezka : {false, true})
        for (const auto& c : pripady) {
            List l = nadpisovy_list(NADPISY());
            const double x[] = {0, 20, 50, 65};
            const char* hlava[] = {"POS", "PROFIL", "KS", "DĹŽKA"};
            for (int i = 0; i < 4; ++i) l.text(base::to_q(hlava[i]), x[i], -400);
            double y = -400;
            for (const Riadok4& r : c.riadky) {
                y -= 5;
                for (size_t i = 0; i < 4; ++i) l.text(r[i], x[i], y);
            }
            if (mriezka) {
                const double hore = -396.5, dole = y - 1.5;
                for (double yy = hore; yy >= dole - 0.01; yy -= 5) l.v.ciara_perom(l.m(), -3, yy, 85, yy, listy::HRANA);
                for (const double xx : {-3.0, 17.0, 47.0, 62.0, 85.0})
                    l.v.ciara_perom(l.m(), xx, hore, xx, dole, listy::HRANA);
            }
            d.pridaj(base::to_q(c.meno) + (mriezka ? u"mriezka"_s : QString()), std::move(l));
        }
    const std::map<QString, Beh1> b = d.preved(u"tabulky_nadpisov"_s);
    for (const bool mriezka : {false, true})
        for (const auto& c : pripady) {
            SCOPED_TRACE(std::string(c.meno) + (mriezka ? " with its grid" : ""));
            const QString stem = base::to_q(c.meno) + (mriezka ? u"mriezka"_s : QString());
            const Beh1& r = b.at(stem);
            for (const Diel& x : nadpisy_diely(stem, 3))
                if (!c.poz || x.poz != stem + u"-"_s + base::to_q(c.poz)) napisany(r, x);
            if (!c.poz) {
                EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
                EXPECT_EQ(r.rep.riadky.size(), 3u) << spoj(r);
                continue;
            }
            const std::vector<const Riadok*> x = riadky(r, stem + u"-"_s + base::to_q(c.poz));
            ASSERT_EQ(x.size(), 1u) << spoj(r);
            EXPECT_EQ(x.front()->at(u"nc1"_s), QString());
            EXPECT_TRUE(x.front()->at(u"kontrola"_s).contains(u"riadok tabuľky dielov"_s)) << spoj(r);
            EXPECT_TRUE(x.front()->at(u"kontrola"_s).contains(base::to_q(c.menuje))) << spoj(r);
        }
}

// A parts table's row one unit off its part in one field, in every reader
// that holds a table: a label sheet (102: PL8*150, 5 off, 250, S235JR), a
// heading sheet (402: PL8*150, 3 off, 300), a framed plate (12: PL10*200,
// 4 off, 300), a single part's title (12: PL10*200, 2 off, 300) and a
// stored cut-out (7: PL10*100, 2 off, 200, S235JR). A figure written to
// the millimetre states its part to half a millimetre, so a row one more
// in count, thickness, width or length, or of the next grade, leaves the
// part manual naming the row's figure and the part's; the sound table
// writes every part, exit 0. A part whose reader states no grade is not
// held by the row's. A table of several rows that leaves the held part's
// row out names that part as listed in no row. (A single part's title takes its row's section as the
// part's own description; the title's other thickness is the sheet's text
// no reading took, named there: ASinglePartSheetsPartsTableIsHeldAgainstItsTitle.)
TEST(Dxf2nc1FiguryListu, ATableRowOneUnitOffItsPartIsNamedInEveryReader) {
    struct Udaje {
        QString poz;
        int n;
        double t, w, L;
        QString akost;
    };
    const auto g = [](double v) { return base::py::qfmt_g(v); };
    const auto profil = [&](const Udaje& u) { return u"PL"_s + g(u.t) + u"*"_s + g(u.w); };
    // Each reader: its parts as their rows state them (the held one first),
    // the sheet with the table of the given rows, the parts it writes.
    struct Citacka {
        const char* meno;
        std::vector<Udaje> diely;
        std::function<List(const std::vector<Udaje>&)> list;
        std::function<std::vector<Diel>(const QString& stem)> napisane;
        QString predpona;  // before the held row's mark in the report (a heading sheet's file)
        bool akost;        // the reader states the part's grade
        std::function<void(const QString&)> po{};
        bool hrubka = true;  // the row's thickness is held against another statement of it
    };
    const std::vector<Citacka> citacky{
        {"stitky",
         {{u"102"_s, 5, 8, 150, 250, u"S235JR"_s},
          {u"101"_s, 2, 10, 200, 300, u"S235JR"_s},
          {u"103"_s, 3, 12, 250, 400, u"S235JR"_s}},
         [&](const std::vector<Udaje>& r) {
             List l = stitkovy_list(STITKY());
             const double x[] = {1000, 1020, 1050, 1065, 1085};
             const QString hlava[] = {u"POS"_s, u"PROFIL"_s, u"KS"_s, u"AKOSŤ"_s, u"DĹŽKA"_s};
             for (int i = 0; i < 5; ++i) l.text(hlava[i], x[i], -100);
             for (size_t k = 0; k < r.size(); ++k) {
                 const QString c[] = {r[k].poz, profil(r[k]), QString::number(r[k].n), r[k].akost, g(r[k].L)};
                 for (int i = 0; i < 5; ++i) l.text(c[i], x[i], -105.0 - 5.0 * double(k));
             }
             return l;
         },
         [](const QString&) { return stitky_diely(); },
         QString(),
         true},
        {"nadpisy",
         {{u"402"_s, 3, 8, 150, 300, {}}, {u"401"_s, 2, 10, 200, 400, {}}, {u"403"_s, 4, 12, 120, 250, {}}},
         [&](const std::vector<Udaje>& r) {
             List l = nadpisovy_list(NADPISY());
             const double x[] = {0, 20, 50, 65};
             const QString hlava[] = {u"POS"_s, u"PROFIL"_s, u"KS"_s, u"DĹŽKA"_s};
             for (int i = 0; i < 4; ++i) l.text(hlava[i], x[i], -400);
             for (size_t k = 0; k < r.size(); ++k) {
                 const QString c[] = {r[k].poz, profil(r[k]), QString::number(r[k].n), g(r[k].L)};
                 for (int i = 0; i < 4; ++i) l.text(c[i], x[i], -405.0 - 5.0 * double(k));
             }
             return l;
         },
         [](const QString& stem) { return nadpisy_diely(stem, 3); },
         u"-"_s,
         false},
        {"ramik",
         {{u"12"_s, 4, 10, 200, 300, {}}},
         [&](const std::vector<Udaje>& r) {
             List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"Qty: 4"_s);
             const QString hlava[] = {u"MARK"_s, u"QUANTITY"_s, u"PROFILE"_s, u"LENGTH"_s};
             const QString c[] = {r[0].poz, QString::number(r[0].n), profil(r[0]), g(r[0].L)};
             for (int i = 0; i < 4; ++i) {
                 l.text(hlava[i], 30.0 * i, 200, 2.5);
                 l.text(c[i], 30.0 * i, 194, 2.5);
             }
             return l;
         },
         [](const QString&) { return std::vector<Diel>{ramik_diel(4)}; },
         QString(),
         false},
        {"titul",
         {{u"12"_s, 2, 10, 200, 300, {}}},
         [&](const std::vector<Udaje>& r) {
             List l;
             l.obdlznik(0, 0, 300, 200);
             l.kruh(50, 50, 11);
             l.kruh(250, 150, 11);
             l.v.kota(l.m(), {150, -20, 0}, {0, 0, 0}, {300, 0, 0}, 0.0);
             l.v.kota(l.m(), {-20, 100, 0}, {0, 0, 0}, {0, 200, 0}, 90.0);
             const QString titul[] = {u"Pos. 12"_s, u"PL10"_s, u"Qty: 2"_s};
             for (int i = 0; i < 3; ++i) l.text(titul[i], 500, 100 - 15 * i, 8);
             const QString hlava[] = {u"Pos"_s, u"Qty"_s, u"Profile"_s, u"Length"_s};
             const QString c[] = {r[0].poz, QString::number(r[0].n), profil(r[0]), g(r[0].L)};
             for (int j = 0; j < 4; ++j) {
                 l.text(hlava[j], 100.0 * j, -100, 8);
                 l.text(c[j], 100.0 * j, -120, 8);
             }
             return l;
         },
         [](const QString&) {
             return std::vector<Diel>{{u"12"_s, 2, 300, 200, 10, {{50, 50, 22}, {250, 150, 22}}}};
         },
         QString(),
         false,
         {},
         false},
        {"vykroj",
         {{u"7"_s, 2, 10, 100, 200, u"S235JR"_s}},
         [&](const std::vector<Udaje>& r) {
             List l;
             l.obdlznik(0, 0, 200, 100);
             l.kruh(50, 50, 9);
             const QString hlava[] = {u"MARK"_s, u"QUANTITY"_s, u"PROFILE"_s, u"LENGTH"_s, u"MATERIAL"_s};
             const QString c[] = {r[0].poz, QString::number(r[0].n), profil(r[0]), g(r[0].L), r[0].akost};
             for (int k = 0; k < 5; ++k) {
                 l.text(hlava[k], 40.0 * k, -40.0);
                 l.text(c[k], 40.0 * k, -46.0);
             }
             return l;
         },
         [](const QString&) {
             return std::vector<Diel>{{u"7"_s, 2, 200, 100, 10, {{50, 50, 18}}}};
         },
         QString(),
         true,
         [](const QString& cesta) { uloz_vykroj(cesta); }},
    };
    // One field of the held row one unit off, or the held row left out of a
    // table of several rows (the table lists the sheet's other parts, not
    // this one: the table and the drawing state other parts); what the
    // part's record names.
    const struct {
        const char* pole;
        std::function<void(Udaje&)> zmen;
        std::function<QString(const Udaje&)> menuje;  // from the part's own figures
        bool akost = false;
        bool hrubka = false;
        bool vynechany = false;
    } polia[] = {
        {"bezriadku", [](Udaje&) {}, [](const Udaje&) { return u" nie je v tabuľke dielov listu"_s; }, false, false,
         true},
        {"pocet", [](Udaje& u) { ++u.n; },
         [](const Udaje& u) {
             return u"počet "_s + QString::number(u.n + 1) + u" ks, diel má "_s + QString::number(u.n) + u" ks"_s;
         }},
        {"hrubka", [](Udaje& u) { u.t += 1; },
         [&](const Udaje& u) { return u"hrúbka "_s + g(u.t + 1) + u" mm, diel má "_s + g(u.t) + u" mm"_s; }, false,
         true},
        {"sirka", [](Udaje& u) { u.w += 1; },
         [&](const Udaje& u) { return u"šírka "_s + g(u.w + 1) + u" mm, diel má "_s + g(u.w) + u" mm"_s; }},
        {"dlzka", [](Udaje& u) { u.L += 1; },
         [&](const Udaje& u) { return u"dĺžka "_s + g(u.L + 1) + u" mm, diel má "_s + g(u.L) + u" mm"_s; }},
        {"akost", [](Udaje& u) { u.akost = u"S275JR"_s; },
         [](const Udaje&) { return u"akosť „S275JR“, diel má „S235JR“"_s; }, true},
    };
    Davka d;
    for (const Citacka& c : citacky) {
        d.pridaj(base::to_q(c.meno) + u"zdravy"_s, c.list(c.diely), {}, c.po);
        for (const auto& p : polia) {
            if ((p.akost && !c.akost) || (p.hrubka && !c.hrubka) || (p.vynechany && c.diely.size() < 2)) continue;
            std::vector<Udaje> r = c.diely;
            p.zmen(r.front());
            if (p.vynechany) r.erase(r.begin());
            d.pridaj(base::to_q(c.meno) + base::to_q(p.pole), c.list(r), {}, c.po);
        }
    }
    const std::map<QString, Beh1> b = d.preved(u"tabulka_o_jednotku"_s);
    for (const Citacka& c : citacky) {
        {
            const QString stem = base::to_q(c.meno) + u"zdravy"_s;
            SCOPED_TRACE(stem.toStdString());
            const Beh1& r = b.at(stem);
            for (const Diel& x : c.napisane(stem)) napisany(r, x);
            EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
        }
        for (const auto& p : polia) {
            if ((p.akost && !c.akost) || (p.hrubka && !c.hrubka) || (p.vynechany && c.diely.size() < 2)) continue;
            const QString stem = base::to_q(c.meno) + base::to_q(p.pole);
            SCOPED_TRACE(stem.toStdString());
            const Beh1& r = b.at(stem);
            const Udaje& u = c.diely.front();
            const QString poz = c.predpona.isEmpty() ? u.poz : stem + c.predpona + u.poz;
            for (const Diel& x : c.napisane(stem))
                if (x.poz != poz) napisany(r, x);
            if (!p.vynechany) rucne(r, poz, u.n, u"riadok tabuľky dielov"_s);
            rucne(r, poz, u.n, p.menuje(u));
        }
    }
}

TEST(Dxf2nc1FiguryListu, ASinglePartSheetsPartsTableIsHeldAgainstItsTitle) {
    // The plate 12 (300 × 200 × 10, 2 off, holes Ø22) drawn 1:1 with its
    // title "Pos. 12", "PL10", "Qty: 2" and a one-row parts table under it
    // (Pos, Qty, Profile, Length, Grade), bare or drawn with its grid. A row
    // that agrees takes the title's texts with it, the part written; a grid
    // is no view of the part; a row of another length leaves the part
    // manual naming it, one of another thickness the title's text named.
    // A second row of a part the sheet does not draw (904, PL8*100, 5 off)
    // makes no assembly of the sheet: its figures are no second thickness
    // of the title's part, 12 is written and the row is named.
    const struct {
        const char* meno;
        const char* profil;  // none: no table
        const char* dlzka;
        bool mriezka;
        const char* menuje;  // none: written, exit 0
        bool riadok904 = false;
    } pripady[] = {
        {"bez", nullptr, nullptr, false, nullptr},
        {"tabulka", "PL10*200", "300", false, nullptr},
        {"mriezka", "PL10*200", "300", true, nullptr},
        {"hrubka", "PL12*200", "300", false, "PL10"},
        {"dlzka", "PL10*200", "360", false, "360"},
        {"mriezkadlzka", "PL10*200", "360", true, "360"},
        {"tabulka904", "PL10*200", "300", false, "riadok tabuľky dielov pozície „904“", true},
        {"mriezka904", "PL10*200", "300", true, "riadok tabuľky dielov pozície „904“", true},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l;
        l.obdlznik(0, 0, 300, 200);
        l.kruh(50, 50, 11);
        l.kruh(250, 150, 11);
        l.v.kota(l.m(), {150, -20, 0}, {0, 0, 0}, {300, 0, 0}, 0.0);
        l.v.kota(l.m(), {-20, 100, 0}, {0, 0, 0}, {0, 200, 0}, 90.0);
        const QString titul[] = {u"Pos. 12"_s, u"PL10"_s, u"Qty: 2"_s};
        for (int i = 0; i < 3; ++i) l.text(titul[i], 500, 100 - 15 * i, 8);
        if (c.profil) {
            std::vector<QStringList> riadky{{u"Pos"_s, u"Qty"_s, u"Profile"_s, u"Length"_s, u"Grade"_s},
                                            {u"12"_s, u"2"_s, base::to_q(c.profil), base::to_q(c.dlzka), u"S235JR"_s}};
            if (c.riadok904) riadky.push_back({u"904"_s, u"5"_s, u"PL8*100"_s, u"200"_s, u"S235JR"_s});
            const int n = int(riadky.size());
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < 5; ++j) l.text(riadky[size_t(i)][j], 100.0 * j, -100 - 20 * i, 8);
            if (c.mriezka) {
                for (int i = 0; i <= n; ++i) l.v.ciara(l.m(), -10, -85 - 20 * i, 490, -85 - 20 * i);
                for (const double x : {-10.0, 90.0, 190.0, 290.0, 390.0, 490.0})
                    l.v.ciara(l.m(), x, -85, x, -85 - 20 * n);
            }
        }
        d.pridaj(base::to_q(c.meno), std::move(l), u"12"_s);
    }
    const std::map<QString, Beh1> b = d.preved(u"tabulka_dielu"_s);
    const Diel plech{u"12"_s, 2, 300, 200, 10, {{50, 50, 22}, {250, 150, 22}}};
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        if (!c.menuje) {
            EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
            EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
            napisany(r, plech);
            continue;
        }
        // A manual row names the figure that disagrees.
        EXPECT_TRUE(std::any_of(r.rep.riadky.begin(), r.rep.riadky.end(), [&](const Riadok& x) {
            return x.at(u"kontrola"_s).contains(base::to_q(c.menuje));
        })) << spoj(r);
        if (c.riadok904) {
            EXPECT_TRUE(rucny_riadok(r)) << spoj(r);
            napisany(r, plech);
            EXPECT_FALSE(menuje(r, u"zostav"_s)) << spoj(r);
        }
    }
}

TEST(Dxf2nc1FiguryListu, ASinglePartPlateDrawnUprightIsWrittenAlongItsLength) {
    // The plate 12 (300 long, 200 wide, PL10, 3 off) with holes Ø22 at
    // A (40, 60) and B (220, 150) of its own frame, its title "Pos. 12",
    // "PL10*200", "QTY: 3", "S235JR", its view dimensioned across and along.
    // Drawn level, or upright: turned a quarter anticlockwise (the plate's
    // (x, y) drawn at (200 − y, x)), straight in the model space, at 1:20,
    // or as a block placed turned 90°; turned a quarter clockwise (drawn at
    // (y, 300 − x)). Whichever way it stands the NC1 is 300 long and 200
    // wide: the drawn (X, Y) read back at (Y, 200 − X), the plate's own
    // frame, or for the clockwise drawing a half turn round (300 − x,
    // 200 − y). A title of another width (PL10*250) over the upright view
    // is no plate drawn upright: the part stays manual naming that width.
    enum class Stoji { rovno, vlavo, vpravo };
    const std::vector<Diera> vlastny{{40, 60, 22}, {220, 150, 22}}, pol_otacky{{260, 140, 22}, {80, 50, 22}};
    const struct {
        const char* meno;
        Stoji stoji;
        double m = 1;
        bool blok = false;
        std::vector<Diera> diery = {};
        const char* profil = "PL10*200";
        const char* menuje = nullptr;  // none: written, exit 0
    } pripady[] = {
        {"rovno", Stoji::rovno, 1, false, vlastny},      {"vlavo", Stoji::vlavo, 1, false, vlastny},
        {"vlavo20", Stoji::vlavo, 20, false, vlastny},   {"blok90", Stoji::vlavo, 1, true, vlastny},
        {"vpravo", Stoji::vpravo, 1, false, pol_otacky}, {"sirka", Stoji::vlavo, 1, false, {}, "PL10*250", "250"},
    };
    // Each drawing runs alone: its exit code is its own.
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        List l;
        const double m = c.m;
        const bool zvislo = c.stoji != Stoji::rovno;
        const double w = (zvislo ? 200 : 300) / m, h = (zvislo ? 300 : 200) / m;
        // The plate's point as drawn, in drawing units.
        const auto bod = [&](double x, double y) {
            switch (c.stoji) {
                case Stoji::vlavo: return std::array<double, 2>{(200 - y) / m, x / m};
                case Stoji::vpravo: return std::array<double, 2>{y / m, (300 - x) / m};
                default: return std::array<double, 2>{x / m, y / m};
            }
        };
        if (c.blok) {
            // The level plate in the block, placed turned 90° at (w, 0).
            l.kam = &l.v.blok(u"DIEL12"_s);
            l.obdlznik(0, 0, h, w);
            for (const Diera& o : vlastny) l.kruh(o[0] / m, o[1] / m, o[2] / 2 / m);
            l.kam = nullptr;
            l.m().add_blockref(u"DIEL12"_s, {w, 0, 0}, {{"rotation", dxf::tags::Value(90.0)}});
        } else {
            l.obdlznik(0, 0, w, h);
            for (const Diera& o : vlastny) {
                const auto [x, y] = bod(o[0], o[1]);
                l.kruh(x, y, o[2] / 2 / m);
            }
        }
        const std::vector<std::pair<std::string, dxf::tags::Value>> mf{{"dimlfac", dxf::tags::Value(m)}};
        l.v.kota(l.m(), {w / 2, -20 / m, 0}, {0, 0, 0}, {w, 0, 0}, 0.0, u"<>"_s, mf);
        l.v.kota(l.m(), {-20 / m, h / 2, 0}, {0, 0, 0}, {0, h, 0}, 90.0, u"<>"_s, mf);
        QStringList titul{u"Pos. 12"_s, base::to_q(c.profil), u"QTY: 3"_s, u"S235JR"_s};
        if (m != 1) titul << u"1:"_s + QString::number(m);
        for (int i = 0; i < titul.size(); ++i) l.text(titul[i], 500 / m, (100 - 15 * i) / m, 8 / m);
        Davka d;
        d.pridaj(base::to_q(c.meno), std::move(l), u"12"_s);
        const std::map<QString, Beh1> b = d.preved(u"zvisly_plech_"_s + base::to_q(c.meno));
        const Beh1& r = b.at(base::to_q(c.meno));
        if (c.menuje) {
            rucne(r, u"12"_s, 3, base::to_q(c.menuje));
            EXPECT_EQ(r.beh.kod, 1) << spoj(r);
            continue;
        }
        EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        EXPECT_EQ(r.beh.kod, 0) << spoj(r);
        napisany(r, {u"12"_s, 3, 300, 200, 10, c.diery});
    }
}

TEST(Dxf2nc1FiguryListu, AHeadingSheetsStampScaleIsHeldAgainstItsDimensions) {
    // The heading sheet of 401 and 402 drawn at 1:5, each view dimensioned
    // with its real sizes, with a stamp "M 1:5" or "M 1:10" apart from the
    // parts: each part is written at its dimensions' scale; a stamp of
    // another scale is a second statement of the drawing's scale, each part
    // manual naming both figures.
    auto list = [](const QString& pecat) {
        List l;
        for (size_t i = 0; i < 2; ++i) {
            const DielNadpisu& d = NADPISY()[i];
            const double x = 140.0 * double(i), w = d.w / 5, h = d.h / 5;
            l.text(d.nadpis, x, 6, 2.5);
            const double x0 = x, y0 = -4 - h;
            l.obdlznik(x0, y0, x0 + w, y0 + h);
            for (const auto& [cx, cy, dd] : d.diery) l.kruh(x0 + cx / 5, y0 + cy / 5, dd / 10);
            l.v.kota(l.m(), {x0 + w / 2, y0 - 6, 0}, {x0, y0, 0}, {x0 + w, y0, 0}, 0.0, base::py::qfmt_g(d.w));
            l.v.kota(l.m(), {x0 - 6, y0 + h / 2, 0}, {x0, y0, 0}, {x0, y0 + h, 0}, 90.0, base::py::qfmt_g(d.h));
        }
        l.text(pecat, 400, -150, 3.5);
        return l;
    };
    Davka d;
    d.pridaj(u"pecat5"_s, list(u"M 1:5"_s));
    d.pridaj(u"pecat10"_s, list(u"M 1:10"_s));
    d.pridaj(u"pecat10spolu"_s, list(u"M1:10"_s));
    const std::map<QString, Beh1> b = d.preved(u"pecat_nadpisov"_s);
    for (const char* meno : {"pecat5", "pecat10", "pecat10spolu"}) {
        SCOPED_TRACE(meno);
        const Beh1& r = b.at(base::to_q(meno));
        for (const Diel& x : nadpisy_diely(base::to_q(meno), 2))
            if (std::string(meno) == "pecat5") napisany(r, x);
            else
                rucne(r, x.poz, x.pocet, u"mierka v pečiatke 1:10, podľa kót 1:5"_s);
    }
}

// ---------------------------------------------------------------------------
// Stored cut-outs

TEST(Dxf2nc1FiguryListu, AStoredCutOutsCountIsReadWholeOrNamed) {
    // The plate 200 × 100 drawn 1:1 with its hole and no description, the
    // user's cut-out V1 around it with the header's count as the JSON
    // value given (the plate 7 of PL10*100); a record whose "diely" is no
    // list of cut-outs.
    const struct {
        const char* pocet;
        int ks;  // written with this count; 0: manual naming the value
        const char* menuje = nullptr;
    } pripady[] = {
        {"2", 2},
        {R"("3")", 3},
        {R"("3x")", 3},
        {R"("4 Stk.")", 4},
        {R"("1O")", 0, "„1O“"},
        {"0", 0, "„0“"},
        {"-4", 0, "„-4“"},
        {R"("8/10")", 0, "„8/10“"},
        // A decimal number as the file writes it: its fraction of zeros
        // aside, the whole number; any other is named as written.
        {"5.0", 5},
        {"5.00", 5},
        {"5.5", 0, "„5.5“"},
        {"1e12", 0, "„1e12“"},
        {"2.5", 0, "„2.5“"},
        {R"("1e3")", 0, "„1e3“"},
        {"1e3", 0, "„1e3“"},
        {"5E0", 0, "„5E0“"},
        {"true", 0, "„true“"},
        // A null states no count, as a field left out does not: the record's
        // writer leaves out what it does not know.
        {"null", 0, "„null“"},
        {R"("")", 0, "počet v hlavičke"},
    };
    auto kresba = [] {
        List l;
        l.obdlznik(0, 0, 200, 100);
        l.kruh(50, 50, 9);
        return l;
    };
    Davka d;
    int n = 0;
    for (const auto& c : pripady) {
        const QString pocet = base::to_q(c.pocet);
        d.pridaj(u"VK"_s + QString::number(++n), kresba(), {},
                 [pocet](const QString& cesta) { uloz_vykroj(cesta, pocet); });
    }
    for (const char* diely : {"{}", "null", R"("V1")"}) {
        const QString t = base::to_q(diely);
        d.pridaj(u"VD"_s + QString::number(++n), kresba(), {},
                 [t](const QString& cesta) { uloz_vykroj(cesta, {}, t); });
    }
    const std::map<QString, Beh1> b = d.preved(u"vykroje_pocty"_s);
    n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.pocet);
        const Beh1& r = b.at(u"VK"_s + QString::number(++n));
        if (c.ks) {
            napisany(r, {u"7"_s, c.ks, 200, 100, 10, {{50, 50, 18}}});
            bez_varovania_poctu(r);
            continue;
        }
        rucne(r, u"7"_s, 0, base::to_q(c.menuje));
        EXPECT_TRUE(menuje(r, u"výkroj V1"_s)) << spoj(r);
    }
    for (int i = 0; i < 3; ++i) {
        const Beh1& r = b.at(u"VD"_s + QString::number(++n));
        // The drawing's line of the run names the record (the cut-outs unused).
        const QString meno = u"VD"_s + QString::number(n);
        const QStringList riadky_behu = r.beh.out.split(u'\n');
        EXPECT_TRUE(std::any_of(riadky_behu.begin(), riadky_behu.end(), [&](const QString& x) {
            return x.contains(u" "_s + meno + u".dxf:"_s) && x.contains(u"„diely“ nie sú zoznam výkrojov"_s);
        })) << spoj(r);
    }
}

TEST(Dxf2nc1FiguryListu, AStoredCutOutsHeaderFiguresAreReadWholeOrNamed) {
    // The plate 7 of the cut-out above (PL10*100, 200 × 100, its hole Ø18,
    // 2 off) with one field of its stored header as given: a thickness,
    // length or scale read whole, or the part manual naming the value; a
    // position of two groups named. The plate in two cut-outs comes twice:
    // written once, the second a manual row.
    const struct {
        const char* pole;
        const char* hodnota;
        const char* menuje;  // null: written as stated
    } pripady[] = {
        {"plech_t", R"("10")", nullptr},
        {"dlzka", R"("200")", nullptr},
        {"mierka", R"("1")", nullptr},
        {"plech_t", "0", "„0“"},
        {"plech_t", "-10", "„-10“"},
        {"plech_t", R"("1O")", "„1O“"},
        {"plech_t", R"("10,5,0")", "„10,5,0“"},
        {"dlzka", R"("2OO")", "„2OO“"},
        {"dlzka", "0", "„0“"},
        {"mierka", "0", "„0“"},
        {"mierka", R"("1O")", "„1O“"},
        {"pozicia", R"("7 8")", "„7 8“"},
        {"plech_t", "null", "„null“"},
        {"plech_t", R"("")", "hrúbka plechu v hlavičke"},
        {"dlzka", "null", "„null“"},
        {"mierka", "null", "„null“"},
        // The thickness against the plate section's (PL10*100).
        {"plech_t", "12", "profil „PL10*100“ (hrúbka 10) a hrúbku plechu 12"},
    };
    auto hlavicka = [](const char* pole, const char* hodnota) {
        const std::pair<const char*, const char*> polia[] = {{"pozicia", R"("7")"}, {"profil", R"("PL10*100")"},
                                                             {"pocet", "2"},        {"akost", R"("S235JR")"},
                                                             {"dlzka", "200"},      {"mierka", "1"},
                                                             {"plech_t", "10"}};
        QStringList h;
        for (const auto& [k, v] : polia)
            h << u"\""_s + base::to_q(k) + u"\": "_s + base::to_q(std::string(k) == pole ? hodnota : v);
        return u"{"_s + h.join(u", "_s) + u"}"_s;
    };
    auto vykroj = [](const QString& id, const QString& h) {
        return u"{\"id\": \""_s + id + u"\", \"obdlzniky\": [[-5, -5, 205, 105]], \"priradenie\": \"uzivatel\", "_s +
               u"\"hlavicka\": "_s + h + u"}"_s;
    };
    auto kresba = [] {
        List l;
        l.obdlznik(0, 0, 200, 100);
        l.kruh(50, 50, 9);
        return l;
    };
    Davka d;
    int n = 0;
    for (const auto& c : pripady) {
        const QString diely = u"["_s + vykroj(u"V1"_s, hlavicka(c.pole, c.hodnota)) + u"]"_s;
        d.pridaj(u"VH"_s + QString::number(++n), kresba(), {},
                 [diely](const QString& cesta) { uloz_vykroj(cesta, {}, diely); });
    }
    const QString dva =
        u"["_s + vykroj(u"V1"_s, hlavicka("", "")) + u", "_s + vykroj(u"V2"_s, hlavicka("", "")) + u"]"_s;
    d.pridaj(u"VDVA"_s, kresba(), {}, [dva](const QString& cesta) { uloz_vykroj(cesta, {}, dva); });
    const std::map<QString, Beh1> b = d.preved(u"vykroje_hlavicky"_s);
    EXPECT_EQ(b.begin()->second.beh.kod, 1);
    const Diel plech{u"7"_s, 2, 200, 100, 10, {{50, 50, 18}}};
    n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(std::string(c.pole) + " " + c.hodnota);
        const Beh1& r = b.at(u"VH"_s + QString::number(++n));
        if (!c.menuje) {
            napisany(r, plech);
            EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
            continue;
        }
        rucne(r, std::string(c.pole) == "pozicia" ? u"7 8"_s : u"7"_s, 2, base::to_q(c.menuje));
        EXPECT_TRUE(menuje(r, u"výkroj V1"_s)) << spoj(r);
    }
    const Beh1& r = b.at(u"VDVA"_s);
    napisany(r, plech);
    rucne(r, u"7-2"_s, 2, u"Pozícia 7 už je vo výkroji V1"_s);
}

TEST(Dxf2nc1FiguryListu, AStoredCutOutsFigureTheDrawingStatesOtherwiseNamesBoth) {
    // The plate 7 (200 × 100, its hole Ø18) drawn 1:1 with "Pos. 7", its
    // thickness and its count written beside it, inside the user's cut-out;
    // the stored header states the count, the thickness or the section as
    // given. The same figure twice is the part; two figures leave it manual
    // naming both, whichever the header states.
    const struct {
        const char* meno;
        const char* hlavicka;
        const char* hrubka_text;            // the drawing's thickness text
        int ks;                             // the row's count
        std::vector<const char*> menuje{};  // none: written
    } pripady[] = {
        {"rovnake", R"("pocet": 2, "plech_t": 10)", "Blech t=10", 2},
        {"rovnake_profil", R"("pocet": 2, "profil": "PL10*100")", "Blech t=10", 2},
        {"pocet", R"("pocet": 5, "plech_t": 10)", "Blech t=10", 5, {"počet kusov 5", "„Anz. 2“"}},
        {"hrubka", R"("pocet": 2, "plech_t": 15)", "Blech t=10", 2, {"hrúbku plechu 15", "„Blech t=10“"}},
        {"hrubka_text", R"("pocet": 2, "plech_t": "15 mm")", "Blech t=10", 2, {"hrúbku plechu 15", "„Blech t=10“"}},
        {"profil", R"("pocet": 2, "profil": "PL12*100")", "Blech t=10", 2, {"hrúbku plechu 12", "„Blech t=10“"}},
        {"hrubka_proti_profilu", R"("pocet": 2, "plech_t": 12)", "PL10*100", 2, {"hrúbku plechu 12", "„PL10*100“"}},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l;
        l.obdlznik(0, 0, 200, 100);
        l.kruh(50, 50, 9);
        l.text(u"Pos. 7"_s, 0, 130);
        l.text(base::to_q(c.hrubka_text), 0, 122);
        l.text(u"Anz. 2"_s, 0, 114);
        const QString diely =
            uR"([{"id": "V1", "obdlzniky": [[-5, -5, 205, 140]], "priradenie": "uzivatel",
                                     "hlavicka": {"pozicia": "7", "mierka": 1, %1}}])"_s.arg(base::to_q(c.hlavicka));
        d.pridaj(base::to_q(c.meno), std::move(l), {},
                 [diely](const QString& cesta) { uloz_vykroj(cesta, {}, diely); });
    }
    const std::map<QString, Beh1> b = d.preved(u"vykroje_proti_kresbe"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        if (c.menuje.empty()) {
            napisany(r, {u"7"_s, c.ks, 200, 100, 10, {{50, 50, 18}}});
            continue;
        }
        rucne(r, u"7"_s, c.ks, u"záznam výkroja uvádza"_s);
        for (const char* m : c.menuje) EXPECT_TRUE(menuje(r, base::to_q(m))) << m << "\n" << spoj(r);
    }
}

TEST(Dxf2nc1FiguryListu, AStoredCutOutsPartsTableIsHeldAgainstItsHeader) {
    // The plate 7 (200 × 100, its hole Ø18) inside the user's cut-out whose
    // header states 2 of PL10*100, with a parts table of texts drawn under
    // it (MARK, QUANTITY, PROFILE, LENGTH, MATERIAL): the row as the header
    // states the part, with another count or thickness, or with a row 904
    // of no part beside it. A row that differs leaves 7 manual naming both
    // figures; 904 is a manual row of its own, 7 written.
    const struct {
        const char* meno;
        const char* pocet;
        const char* profil;
        const char* menuje = nullptr;  // 7's error; none: written
        bool s_904 = false;
    } pripady[] = {
        {"zdrava", "2", "PL10*100"},
        {"pocet", "4", "PL10*100", "počet 4 ks, diel má 2 ks"},
        {"hrubka", "2", "PL8*100", "hrúbka 8 mm, diel má 10 mm"},
        {"riadok904", "2", "PL10*100", nullptr, true},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        // Each drawing converted alone: its exit code is its own.
        Davka d;
        List l;
        l.obdlznik(0, 0, 200, 100);
        l.kruh(50, 50, 9);
        std::vector<std::array<QString, 5>> t{
            {u"MARK"_s, u"QUANTITY"_s, u"PROFILE"_s, u"LENGTH"_s, u"MATERIAL"_s},
            {u"7"_s, base::to_q(c.pocet), base::to_q(c.profil), u"200"_s, u"S235JR"_s}};
        if (c.s_904) t.push_back({u"904"_s, u"5"_s, u"PL8*100"_s, u"200"_s, u"S235JR"_s});
        for (size_t r = 0; r < t.size(); ++r)
            for (size_t k = 0; k < t[r].size(); ++k) l.text(t[r][k], 40.0 * double(k), -40.0 - 6.0 * double(r));
        const QString diely =
            uR"([{"id": "V1", "obdlzniky": [[-5, -5, 205, 105]], "priradenie": "uzivatel",
                                   "hlavicka": {"pozicia": "7", "mierka": 1, "pocet": 2, "profil": "PL10*100"}}])"_s;
        d.pridaj(base::to_q(c.meno), std::move(l), {},
                 [diely](const QString& cesta) { uloz_vykroj(cesta, {}, diely); });
        const std::map<QString, Beh1> b = d.preved(u"vykroje_tabulka_"_s + base::to_q(c.meno));
        const Beh1& r = b.at(base::to_q(c.meno));
        if (c.menuje) {
            rucne(r, u"7"_s, 2, QString::fromUtf8(c.menuje));
            continue;
        }
        napisany(r, {u"7"_s, 2, 200, 100, 10, {{50, 50, 18}}});
        if (!c.s_904) {
            EXPECT_EQ(r.beh.kod, 0) << spoj(r);
            continue;
        }
        EXPECT_EQ(r.beh.kod, 1) << spoj(r);
        rucne(r, u"904"_s, 5, u"diel nemá na výkrese výkroj ani pohľad"_s);
    }
}

// ---------------------------------------------------------------------------
// Labels, positions and scale lines written as MTEXT

TEST(Dxf2nc1FiguryListu, AnMTextLabelOrPositionStandsOnItsFirstLine) {
    // The label sheet of plates 101–103 with its labels, its positions or
    // both written as MTEXT of cap height 2.5 whose first line is the line
    // of the label: attached top-left (the default) 2.5 above it, middle-left
    // 1.25 above it, bottom-left on it; with a formatting code, its
    // position 30 along or where the length of the text with its codes
    // ends (0.8 heights a character: 60 after a font's code, 40 after a
    // colour's). Every plate is written with its position, and nothing is
    // left unread. A height code before the text ("\H2.5;", "\H2x;") sets
    // its cap height over a smaller char_height: the label of that height,
    // its first line that far under the insertion point.
    enum Co { stitok, pozicia, oba };
    const struct {
        const char* meno;
        Co co;
        long long pripojenie;  // the MTEXT's attachment point
        double nad;            // its insertion point above the label's line
        const char* obal;
        double za = 30;            // the position text after the label's insertion point
        double char_height = 2.5;  // the MTEXT's own
    } pripady[] = {
        {"stitok_hore", stitok, 1, 2.5, "%1"},
        {"pozicia_hore", pozicia, 1, 2.5, "%1"},
        {"oba_hore", oba, 1, 2.5, "%1"},
        {"stitok_stred", stitok, 4, 1.25, "%1"},
        {"stitok_dole", stitok, 7, 0.0, "%1"},
        {"stitok_pismo", stitok, 1, 2.5, "{\\fArial|b0;%1}"},
        {"stitok_pismo_za_kodmi", stitok, 1, 2.5, "{\\fArial|b0|i0;%1}", 60},
        {"stitok_farba_za_kodmi", stitok, 1, 2.5, "{\\C1;%1}", 40},
        {"stitok_vyska", stitok, 1, 2.5, "\\H2.5;%1", 30, 1.0},
        {"stitok_vyska_krat", stitok, 1, 2.5, "\\H2x;%1", 30, 1.25},
        {"stitok_pismo_vyska", stitok, 1, 2.5, "{\\fArial|b1;\\H2.5;%1}", 30, 1.0},
        {"oba_vyska", oba, 1, 2.5, "\\H2.5;%1", 30, 1.0},
    };
    for (const auto& c : pripady) {
        List l;
        const std::vector<Stitok>& st = STITKY();
        for (size_t i = 0; i < st.size(); ++i) {
            const Stitok& s = st[i];
            const double x = 100.0 * double(i);
            auto napis = [&](const QString& t, double tx, bool mtext) {
                if (!mtext) return l.text(t, tx, 0);
                dxf::entities::MText* m = l.v.mtext_na(l.m(), QString::fromUtf8(c.obal).arg(t), tx, c.nad);
                m->dxf().set("char_height", dxf::tags::Value(c.char_height));
                m->dxf().set("attachment_point", dxf::tags::Value(c.pripojenie));
            };
            napis(s.text, x, c.co != pozicia);
            napis(base::to_q(s.znacka), x + c.za, c.co != stitok);
            l.text(s.mierka, x, -4);
            const double x0 = x + s.dx, y0 = -14 - s.h + s.dy;
            l.obdlznik(x0, y0, x0 + s.w, y0 + s.h);
            l.kruh(x0 + s.diera[0], y0 + s.diera[1], s.diera[2] / 2);
        }
        over({u"mtext "_s + base::to_q(c.meno), std::move(l), stitky_diely()});
    }
    // The same plates drawn 1:1 and lettered 10 high, their positions (or
    // labels and positions) MTEXT attached top-left: the positions stand on
    // their labels' lines, no dimension lettering that makes the drawing
    // one drawn in other units.
    for (const Co co : {pozicia, oba}) {
        List l;
        const std::vector<Stitok>& st = STITKY();
        for (size_t i = 0; i < st.size(); ++i) {
            const Stitok& s = st[i];
            const double x = 500.0 * double(i), y = 10.0 * s.h + 60;
            auto napis = [&](const QString& t, double tx, bool mtext) {
                if (!mtext) return l.text(t, tx, y, 10);
                dxf::entities::MText* m = l.v.mtext_na(l.m(), t, tx, y + 10);
                m->dxf().set("char_height", dxf::tags::Value(10.0));
                m->dxf().set("attachment_point", dxf::tags::Value(1LL));
            };
            napis(s.text, x, co == oba);
            napis(base::to_q(s.znacka), x + 8.0 * double(s.text.size() + 2), true);
            l.text(u"1:1 S235JR"_s, x, y - 16, 10);
            l.obdlznik(x, 0, x + 10 * s.w, 10 * s.h);
            l.kruh(x + 10 * s.diera[0], 10 * s.diera[1], 5 * s.diera[2]);
        }
        over({co == oba ? u"mtext velke oba"_s : u"mtext velke pozicia"_s, std::move(l), stitky_diely()});
    }
}

TEST(Dxf2nc1FiguryListu, ALabelsScaleLineIsReadWholeOrNamed) {
    // Plate 101's scale line under its label: a scale read whole, or the
    // plate manual naming the line (a line written as a scale that is none,
    // "0:10", "2:10", "1:1O"); the other plates written as stated.
    const struct {
        const char* mierka;
        bool zdravy;
    } pripady[] = {{"1:10 S235JR", true}, {"0:10 S235JR", false}, {"2:10 S235JR", false}, {"1:1O S235JR", false}};
    for (const auto& c : pripady) {
        std::vector<Stitok> st = STITKY();
        st[0].mierka = base::to_q(c.mierka);
        const std::vector<Diel> diely = stitky_diely();
        Zmena z{u"mierka "_s + base::to_q(c.mierka), stitkovy_list(st), diely};
        if (!c.zdravy) {
            z.zapisane.erase(z.zapisane.begin());
            z.rucny = std::tuple{u"101"_s, 2, u"„"_s + base::to_q(c.mierka) + u"“"_s};
        }
        over(z);
    }
    // An enlarging scale: plate 101 as "2x P10x40-60" drawn 80 × 120 at 2:1,
    // its hole Ø22 drawn Ø44 (the plate's figures by hand: half the drawn,
    // turned along the label's length: the hole drawn at (20, 30) at (30, 20)).
    for (const char* m : {"2:1 S235JR", "2 : 1 S235JR"}) {
        std::vector<Stitok> st = STITKY();
        st[0].text = u"2x P10x40-60"_s;
        st[0].w = 80;
        st[0].h = 120;
        st[0].diera = {40, 60, 44};
        st[0].mierka = base::to_q(m);
        std::vector<Diel> diely = stitky_diely();
        diely[0] = {u"101"_s, 2, 60, 40, 10, {{30, 20, 22}}};
        over(Zmena{u"mierka "_s + base::to_q(m), stitkovy_list(st), diely});
    }
}

TEST(Dxf2nc1FiguryListu, ALabelsCountAfterItsDesignationIsReadAsEveryReaderReadsACount) {
    // Plate 102 ("5x P8x150-250") with its count after the designation, in
    // the forms a count takes on every other sheet: every plate written as
    // stated. A count there that is none, or words beside it that change
    // it, leave 102 manual naming its label.
    for (const char* t : {"P8x150-250 x5", "P8x150-250 5x", "P8x150-250 5 Stck", "P8x150-250 QTY: 5",
                          "P8x150-250 Pcs 5", "P8x150-250 5 nos", "P8x150-250 Stk. 5"}) {
        std::vector<Stitok> st = STITKY();
        st[1].text = base::to_q(t);
        over(Zmena{u"počet za "_s + base::to_q(t), stitkovy_list(st), stitky_diely()});
    }
    // (An unreadable label's row counts one piece; one whose count is
    // changed, none.)
    for (const auto& [t, ks] :
         {std::pair{"P8x150-250 5,5 Stck", 1}, {"P8x150-250 x1O", 1}, {"P8x150-250 5x je Baugruppe", 0}}) {
        std::vector<Stitok> st = STITKY();
        st[1].text = base::to_q(t);
        std::vector<Diel> diely = stitky_diely();
        diely.erase(diely.begin() + 1);
        Zmena z{u"počet za "_s + base::to_q(t), stitkovy_list(st), diely};
        z.rucny = std::tuple{u"102"_s, ks, base::to_q(t)};
        over(z);
    }
}

TEST(Dxf2nc1FiguryListu, ALabelsPlateWrittenAsPLOrWithAStarIsRead) {
    // Plate 101's label in the spellings of a plate's designation: every
    // plate written as stated, its hole (no dimension on the sheet) with the
    // warning that its place is measured from the drawing.
    for (const char* t : {"2x PL10x200-300", "2x P10*200-300", "2x PL10*200-300", "2x PL 10 x 200-300",
                          "(2x) P10x200-300", "2x P10x200-300 S235JR", "2x P10x200-300, S235JR"}) {
        std::vector<Stitok> st = STITKY();
        st[0].text = base::to_q(t);
        const Zmena z{u"štítok "_s + base::to_q(t), stitkovy_list(st), stitky_diely()};
        over(z);
        SCOPED_TRACE(t);
        const Beh1 b = preved(z.list, meno_zmeny(z.nazov));
        const std::vector<const Riadok*> rs = riadky(b, u"101"_s);
        ASSERT_EQ(rs.size(), 1u) << spoj(b);
        EXPECT_TRUE(rs.front()
                        ->at(u"varovania"_s)
                        .contains(u"diera Ø22: poloha x 150, y 100 odmeraná z výkresu 1:10, nie z kóty — overiť"_s))
            << spoj(b);
    }
    // Its designation after a plate's mark or word: every plate written as
    // stated, 101 with the one warning that its hole's place was measured
    // from the drawing, whichever word stands before its figures.
    for (const char* t : {"2x PL10x200-300", "2x BL10x200x300", "2x Bl. 10x200x300", "2x Bl.10x200-300",
                          "2x Blech 10x200x300", "2x Blech 10x200-300"}) {
        SCOPED_TRACE(t);
        std::vector<Stitok> st = STITKY();
        st[0].text = base::to_q(t);
        const Beh1 b = preved(stitkovy_list(st), meno_zmeny(u"slovo "_s + base::to_q(t)));
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
        EXPECT_EQ(b.rep.riadky.size(), 3u) << spoj(b);
        for (const Diel& d : stitky_diely()) napisany(b, d);
        const std::vector<const Riadok*> r = riadky(b, u"101"_s);
        ASSERT_EQ(r.size(), 1u) << spoj(b);
        EXPECT_EQ(r.front()->at(u"varovania"_s),
                  u"diera Ø22: poloha x 150, y 100 odmeraná z výkresu 1:10, nie z kóty — overiť"_s);
    }
    // A figure after the plate's length that may change its count, or a
    // grade after the designation other than its scale line's (S235JR):
    // 101 manual naming them, its neighbours written.
    const struct {
        const char* text;
        int ks;  // the manual row's count
        const char* menuje;
    } rucne_stitky[] = {
        {"2x P10x200-300 x2", 0, "„x2“ za dĺžkou plechu"},
        {"2x P10x200-300 x 2", 0, "„x 2“ za dĺžkou plechu"},
        {"2x P10x200-300 (x2)", 0, "„(x2)“ za dĺžkou plechu"},
        {"2x P10x200-300 S355J2", 2, "rôzne akosti („S355J2“ v „2x P10x200-300 S355J2“, „S235JR“)"},
    };
    for (const auto& c : rucne_stitky) {
        std::vector<Stitok> st = STITKY();
        st[0].text = base::to_q(c.text);
        Zmena z{u"štítok "_s + base::to_q(c.text), stitkovy_list(st), stitky_diely()};
        z.zapisane.erase(z.zapisane.begin());
        z.rucny = std::tuple{u"101"_s, c.ks, base::to_q(c.menuje)};
        over(z);
    }
    // The label's count a text of its own before its plate on its line (as
    // an exploded label leaves it): the label; a count that is none leaves
    // 101 manual naming it.
    for (const char* pocet : {"2x", "2 Stk.", "2,5x"}) {
        std::vector<Stitok> st = STITKY();
        st[0].text = QString();
        List l = stitkovy_list(st);
        l.text(base::to_q(pocet), 0, 0);
        l.text(u"P10x200-300"_s, 10, 0);
        if (pocet != std::string_view("2,5x")) {
            over(Zmena{u"štítok v dvoch textoch "_s + base::to_q(pocet), std::move(l), stitky_diely()});
            continue;
        }
        const Beh1 b = preved(l, u"stitok_kusy_zly"_s);
        EXPECT_EQ(b.beh.kod, 1) << spoj(b);
        EXPECT_TRUE(riadky(b, u"101"_s).empty()) << spoj(b);
        EXPECT_TRUE(menuje(b, u"„2,5x“"_s)) << spoj(b);
        for (const Diel& d : stitky_diely())
            if (d.poz != u"101"_s) napisany(b, d);
    }
}

// A DIMENSION over plate 101's view (200 × 300 at 1:10) whose text states
// its figure: a figure the label states is sound, one it does not state
// leaves the plate manual naming both; a dimension measured, its text not
// overridden, is sound.
TEST(Dxf2nc1FiguryListu, ADimensionsStatedFigureIsHeldAgainstTheLabel) {
    // The dimension as a DIMENSION entity, or drawn as two filled ends
    // (SOLID triangles whose tips touch the view's edges' lines) and its
    // figure text between them. A DIMENSION showing its measurement ("<>")
    // states the label's figure at DIMLFAC 10; at DIMLFAC 1 it shows the
    // drawn length, a second scale of the view.
    const struct {
        const char* text;
        bool zvisla;         // across the view's height
        const char* menuje;  // none: every plate written
        bool sipky = false;
        bool k_diere = false;  // from the view's left edge to its hole (100 at 1:10)
        double lfac = 1.0;
    } pripady[] = {
        {"<>", false,
         "kóta 20 (DIMLFAC 1) pri pohľade štítku „2x P10x200-300“, ktorý v mierke štítku 1:10 meria 200 — "
         "kóty udávajú mierku 1:1, štítok 1:10"},
        {"<>", false, nullptr, false, false, 10.0},
        {"200", false, nullptr},
        {"300", true, nullptr},
        {"210", false, "kóta 210, štítok 200"},
        {"310", true, "kóta 310, štítok 300"},
        {"200", false, nullptr, true},
        {"300", true, nullptr, true},
        {"210", false, "kóta 210, štítok 200", true},
        {"310", true, "kóta 310, štítok 300", true},
        // A text between the ends that is no figure cannot be held: named.
        {"21O", false, "kóta „21O“", true},
        {"3l0", true, "kóta „3l0“", true},
        // A DIMENSION over part of the view, to the hole: its text held
        // against the span its feet measure.
        {"<>", false, "kóta 10 (DIMLFAC 1) pri pohľade štítku „2x P10x200-300“, ktorý v mierke štítku 1:10 meria 100",
         false, true},
        {"<>", false, nullptr, false, true, 10.0},
        {"100", false, nullptr, false, true},
        {"120", false, "kóta 120 pri pohľade štítku „2x P10x200-300“ meria v kresbe 100", false, true},
    };
    for (const auto& c : pripady) {
        const std::vector<Stitok> st = STITKY();
        List l = stitkovy_list(st);
        // View 101 as stitkovy_list draws it: x 0 to 20, y -44 to -14.
        const double x0 = 0, y0 = -14 - st[0].h;
        const QString text = base::to_q(c.text);
        const std::vector<std::pair<std::string, dxf::tags::Value>> styl{{"dimlfac", dxf::tags::Value(c.lfac)}};
        if (c.k_diere) {
            l.v.kota(l.m(), {x0 + 5, y0 - 6, 0}, {x0, y0, 0}, {x0 + st[0].diera[0], y0, 0}, 0.0, text, styl);
        } else if (c.sipky && c.zvisla) {
            const double x = x0 - 6, y1 = y0 + st[0].h;
            l.v.solid(l.m(), {{x, y0}, {x - 0.6, y0 + 2.5}, {x + 0.6, y0 + 2.5}});
            l.v.solid(l.m(), {{x, y1}, {x - 0.6, y1 - 2.5}, {x + 0.6, y1 - 2.5}});
            l.v.text_perom(l.m(), text, x - 0.5, y0 + st[0].h / 2 - 3, 2.5, 90.0);
        } else if (c.sipky) {
            const double y = y0 - 6, x1 = x0 + st[0].w;
            l.v.solid(l.m(), {{x0, y}, {x0 + 2.5, y - 0.6}, {x0 + 2.5, y + 0.6}});
            l.v.solid(l.m(), {{x1, y}, {x1 - 2.5, y - 0.6}, {x1 - 2.5, y + 0.6}});
            l.v.text_perom(l.m(), text, x0 + st[0].w / 2 - 3, y + 0.5, 2.5);
        } else if (c.zvisla) {
            l.v.kota(l.m(), {x0 - 6, y0 + st[0].h / 2, 0}, {x0, y0, 0}, {x0, y0 + st[0].h, 0}, 90.0, text, styl);
        } else {
            l.v.kota(l.m(), {x0 + st[0].w / 2, y0 - 6, 0}, {x0, y0, 0}, {x0 + st[0].w, y0, 0}, 0.0, text, styl);
        }
        Zmena z{u"kota "_s + text + (c.zvisla ? u"v"_s : u"h"_s) + (c.sipky ? u"s"_s : QString()) +
                    (c.k_diere ? u"d"_s : QString()) + (c.lfac != 1.0 ? u"f"_s : QString()),
                std::move(l), stitky_diely()};
        if (c.menuje) {
            z.zapisane.erase(z.zapisane.begin());
            z.rucny = std::tuple{u"101"_s, 2, base::to_q(c.menuje)};
        }
        over(z);
    }
}

TEST(Dxf2nc1FiguryListu, APlatesWidthDimensionIsHeldAgainstItsDescribedWidth) {
    // A vertical dimension over the whole height of a plate's view states
    // its width: measured, or stated as the width its description gives,
    // every part is written; stated otherwise (an override the drawing's
    // measure does not have) the plate is manual naming both.
    const struct {
        const char* meno;
        std::function<List()> list;
        std::function<void(List&, const QString&)> kota;
        std::function<std::vector<Diel>(const QString&)> diely;
        const char* sirka;  // by hand: the width its description gives
        QString poz;        // the part measured ("-…": after the sheet's name)
        int pocet;
    } listy_[] = {
        // Advance cell 501 (PL 10x100x1000): its view 100 × 10 at 1:10 from (20, -100), DIMLFAC 10.
        {"ADV", [] { return advance_list(BUNKY()); },
         [](List& l, const QString& t) {
             l.v.kota(l.m(), {10, -95, 0}, {20, -100, 0}, {20, -90, 0}, 90.0, t, {{"dimlfac", dxf::tags::Value(10.0)}});
         },
         [](const QString&) { return advance_diely(3); }, "100", u"501"_s, 2},
        // Heading 401 (400 × 200, t=10) at 1:1 from (0, -220).
        {"nadpisy", [] { return nadpisovy_list(NADPISY()); },
         [](List& l, const QString& t) {
             l.v.kota(l.m(), {-20, -120, 0}, {0, -220, 0}, {0, -20, 0}, 90.0, t);
         },
         [](const QString& m) { return nadpisy_diely(m, 3); }, "200", u"-401"_s, 2},
    };
    const struct {
        const char* text;  // "#": the width its description gives
        const char* menuje;
    } texty[] = {{"<>", nullptr}, {"#", nullptr}, {"130", "kóta šírky 130"}};
    Davka d;
    for (const auto& h : listy_)
        for (size_t i = 0; i < std::size(texty); ++i) {
            List l = h.list();
            h.kota(l, base::to_q(texty[i].text).replace(u"#"_s, base::to_q(h.sirka)));
            d.pridaj(base::to_q(h.meno) + u"s"_s + QString::number(i), std::move(l));
        }
    const std::map<QString, Beh1> b = d.preved(u"kota_sirky"_s);
    for (const auto& h : listy_)
        for (size_t i = 0; i < std::size(texty); ++i) {
            const QString meno = base::to_q(h.meno) + u"s"_s + QString::number(i);
            SCOPED_TRACE(meno.toStdString());
            const Beh1& r = b.at(meno);
            const QString poz = h.poz.startsWith(u'-') ? meno + h.poz : h.poz;
            for (const Diel& x : h.diely(meno)) {
                if (x.poz != poz || !texty[i].menuje) {
                    napisany(r, x);
                    continue;
                }
                rucne(r, poz, h.pocet,
                      base::to_q(texty[i].menuje) + u" cez celý pohľad plechu ≠ šírka "_s + base::to_q(h.sirka));
            }
        }
}

TEST(Dxf2nc1FiguryListu, ADimensionsTextThatIsNoFigureMakesThePartItMeasuresManual) {
    // Each flat reader that takes dimensions, its sound sheet with one more
    // DIMENSION along one part's edge: a text that leaves the span as
    // measured, or states the part's own figure, leaves every part written;
    // a text that is no figure of it makes that part manual, naming the text
    // and the span as measured (the drawn span times the style's DIMLFAC, by
    // hand), and the other parts are still written.
    const struct {
        const char* meno;
        std::function<List()> list;
        std::function<void(List&, const QString&)> kota;
        std::function<std::vector<Diel>(const QString&)> diely;
        const char* figura;  // the part's own figure along the dimension
        const char* merana;
        QString poz;  // the part measured (after the sheet's name where it starts with "-")
        int pocet;
        std::function<void(const QString&)> po{};  // what stands beside the sheet
        size_t vlastne = 0;                        // the sheet's own rows beside its parts
    } listy_[] = {
        // Heading 401: 400 × 200 at 1:1 from (0, -220).
        {"nadpisy", [] { return nadpisovy_list(NADPISY()); },
         [](List& l, const QString& t) {
             l.v.kota(l.m(), {200, -260, 0}, {0, -220, 0}, {400, -220, 0}, 0.0, t);
         },
         [](const QString& m) { return nadpisy_diely(m, 3); }, "400", "400", u"-401"_s, 2},
        // Label 101: 20 × 30 drawn at 1:10 from (0, -44), DIMLFAC 10.
        {"stitky", [] { return stitkovy_list(STITKY()); },
         [](List& l, const QString& t) {
             l.v.kota(l.m(), {10, -50, 0}, {0, -44, 0}, {20, -44, 0}, 0.0, t, {{"dimlfac", dxf::tags::Value(10.0)}});
         },
         [](const QString&) { return stitky_diely(); }, "200", "200", u"101"_s, 2},
        // Advance cell 501: its view 100 × 10 at 1:10 from (20, -100), DIMLFAC 10.
        {"ADV", [] { return advance_list(BUNKY()); },
         [](List& l, const QString& t) {
             l.v.kota(l.m(), {70, -106, 0}, {20, -100, 0}, {120, -100, 0}, 0.0, t,
                      {{"dimlfac", dxf::tags::Value(10.0)}});
         },
         [](const QString&) { return advance_diely(3); }, "1000", "1000", u"501"_s, 2},
        // The framed single part: 30 × 20 at 1:10, DIMLFAC 10.
        {"ramik", [] { return listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s); },
         [](List& l, const QString& t) {
             l.v.kota(l.m(), {15, -15, 0}, {0, 0, 0}, {30, 0, 0}, 0.0, t, {{"dimlfac", dxf::tags::Value(10.0)}});
         },
         [](const QString&) { return std::vector<Diel>{ramik_diel(2)}; }, "300", "300", u"12"_s, 2},
        // A plate 200 × 100 at 1:1 read through its stored cut-out (plate 7, 2 off).
        {"vykroj",
         [] {
             List l;
             l.obdlznik(0, 0, 200, 100);
             l.kruh(50, 50, 9);
             return l;
         },
         [](List& l, const QString& t) {
             l.v.kota(l.m(), {100, -20, 0}, {0, 0, 0}, {200, 0, 0}, 0.0, t);
         },
         [](const QString&) {
             return std::vector<Diel>{{u"7"_s, 2, 200, 100, 10, {{50, 50, 18}}}};
         },
         // (the automatic record of the whole drawing, which the cut-out
         // takes all of, is its part: no row of its own)
         "200", "200", u"7"_s, 2, [](const QString& cesta) { uloz_vykroj(cesta); }},
    };
    const struct {
        const char* text;  // "#": the part's own figure
        bool menuje;
    } texty[] = {
        {"<>", false},      {"<> mm", false},   {"2x <>", false},  {"#", false},  {"# mm", false},
        {"#%%p0,5", false}, {"<>±0,5", false},  {"31O", true},     {"3l0", true}, {"1OO", true},
        {"<>0", true},      {"<> (310)", true}, {"# (310)", true},
    };
    Davka d;
    for (const auto& h : listy_)
        for (size_t i = 0; i < std::size(texty); ++i) {
            List l = h.list();
            h.kota(l, base::to_q(texty[i].text).replace(u"#"_s, base::to_q(h.figura)));
            d.pridaj(base::to_q(h.meno) + u"k"_s + QString::number(i), std::move(l), {}, h.po);
        }
    const std::map<QString, Beh1> b = d.preved(u"kota_text"_s);
    for (const auto& h : listy_)
        for (size_t i = 0; i < std::size(texty); ++i) {
            const QString meno = base::to_q(h.meno) + u"k"_s + QString::number(i);
            const QString text = base::to_q(texty[i].text).replace(u"#"_s, base::to_q(h.figura));
            SCOPED_TRACE(meno.toStdString() + " " + text.toStdString());
            const Beh1& r = b.at(meno);
            const QString poz = h.poz.startsWith(u'-') ? meno + h.poz : h.poz;
            std::vector<Diel> diely = h.diely(meno);
            if (!texty[i].menuje) {
                EXPECT_EQ(r.rep.riadky.size(), diely.size() + h.vlastne) << spoj(r);
                EXPECT_FALSE(menuje(r, u"kóta"_s)) << spoj(r);
                for (const Diel& x : diely) napisany(r, x);
                continue;
            }
            rucne(r, poz, h.pocet, u"kóta „"_s + text + u"“"_s);
            EXPECT_TRUE(menuje(r, u"meraná "_s + base::to_q(h.merana))) << spoj(r);
            for (const Diel& x : diely)
                if (x.poz != poz) napisany(r, x);
        }
}

TEST(Dxf2nc1FiguryListu, ADiameterOrRadiusDimensionsFigureIsHeldAgainstItsCircle) {
    // A DIAMETER or RADIUS dimension on one hole of a sound sheet: its
    // figure as measured or stated alike leaves every part written; a
    // stated figure the hole does not have makes the part manual, naming
    // both (the hole's own diameter, by hand: heading 401's Ø22 at 1:1, the
    // framed plate's Ø18 drawn r 0.9 at 1:10).
    const auto kota = [](List& l, bool polomer, double cx, double cy, double r, const QString& t) {
        const double u = 0.7071067811865476;
        dxf::entities::AttrList a;
        a.push_back({"dimtype", dxf::tags::Value(polomer ? 36LL : 35LL)});
        a.push_back(
            {"defpoint", dxf::tags::Value(dxf::tags::Vec3{polomer ? cx : cx + r * u, polomer ? cy : cy + r * u, 0})});
        a.push_back({"defpoint4", dxf::tags::Value(dxf::tags::Vec3{polomer ? cx + r * u : cx - r * u,
                                                                   polomer ? cy + r * u : cy - r * u, 0})});
        a.push_back({"text", dxf::tags::Value(t)});
        l.m().new_entity("DIMENSION", a);
    };
    const struct {
        const char* meno;
        bool nadpisy;  // heading 401, else the framed plate
        bool polomer;
        const char* text;
        const char* menuje;  // none: every part written
    } pripady[] = {
        {"n0", true, false, "<>", nullptr},
        {"n1", true, false, "%%c22", nullptr},
        {"n2", true, false, "Ø22", nullptr},
        {"n3", true, true, "R11", nullptr},
        {"n4", true, false, "%%c26", "kóta „%%c26“ uvádza 26, kružnica v kresbe má priemer 22"},
        {"n5", true, true, "R13", "kóta „R13“ uvádza 13, kružnica v kresbe má polomer 11"},
        {"r0", false, false, "%%c18", nullptr},
        {"r1", false, false, "%%c20", "kóta „%%c20“ uvádza 20, kružnica v kresbe má priemer 18"},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l = c.nadpisy ? nadpisovy_list(NADPISY()) : listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s);
        if (c.nadpisy) kota(l, c.polomer, 50, -90, 11, base::to_q(c.text));
        else
            kota(l, c.polomer, 5, 5, 0.9, base::to_q(c.text));
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"kota_kruhu"_s);
    for (const auto& c : pripady) {
        const QString meno = base::to_q(c.meno);
        SCOPED_TRACE(meno.toStdString() + " " + c.text);
        const Beh1& r = b.at(meno);
        const std::vector<Diel> diely = c.nadpisy ? nadpisy_diely(meno, 3) : std::vector<Diel>{ramik_diel(2)};
        const QString poz = c.nadpisy ? meno + u"-401"_s : u"12"_s;
        for (const Diel& x : diely)
            if (!c.menuje || x.poz != poz) napisany(r, x);
        if (!c.menuje) {
            EXPECT_EQ(r.rep.riadky.size(), diely.size()) << spoj(r);
            continue;
        }
        rucne(r, poz, 2, base::to_q(c.menuje));
    }
}

TEST(Dxf2nc1FiguryListu, AnAngularDimensionsFigureIsHeldAgainstItsLegs) {
    // An angular dimension of three points about one hole's centre, its legs
    // 30° apart by hand (along x, and at 30° above it), or of two lines
    // through that centre: its figure as drawn, in each form of the degree
    // sign, leaves every part written ("30%%d" was refused as no figure);
    // a figure a degree off makes the part manual, naming both ("31°" passed
    // unheld); a two-line one may state the angle on the other side of its
    // legs (150°).
    const auto kota = [](List& l, bool dve_ciary, double cx, double cy, double r, const QString& t) {
        const double c30 = std::cos(std::numbers::pi / 6), s30 = 0.5;
        const dxf::tags::Vec3 v{cx, cy, 0}, a{cx + 2 * r, cy, 0}, b{cx + 2 * r * c30, cy + 2 * r * s30, 0};
        dxf::entities::AttrList at;
        at.push_back({"dimtype", dxf::tags::Value(dve_ciary ? 34LL : 37LL)});
        if (dve_ciary) {
            at.push_back({"defpoint2", dxf::tags::Value(v)});
            at.push_back({"defpoint3", dxf::tags::Value(a)});
            at.push_back({"defpoint4", dxf::tags::Value(v)});
            at.push_back({"defpoint", dxf::tags::Value(b)});
            at.push_back({"defpoint5", dxf::tags::Value(dxf::tags::Vec3{cx + 1.5 * r, cy + 0.4 * r, 0})});
        } else {
            at.push_back({"defpoint", dxf::tags::Value(dxf::tags::Vec3{cx + 1.5 * r, cy + 0.4 * r, 0})});
            at.push_back({"defpoint2", dxf::tags::Value(a)});
            at.push_back({"defpoint3", dxf::tags::Value(b)});
            at.push_back({"defpoint4", dxf::tags::Value(v)});
        }
        at.push_back({"text", dxf::tags::Value(t)});
        l.m().new_entity("DIMENSION", at);
    };
    const struct {
        const char* meno;
        bool nadpisy;  // heading 401, else the framed plate
        bool dve_ciary;
        const char* text;
        const char* menuje;  // none: every part written
    } pripady[] = {
        {"u0", true, false, "<>", nullptr},
        {"u1", true, false, "30°", nullptr},
        {"u2", true, false, "30%%d", nullptr},
        {"u3", true, false, "31°", "kóta uhla „31°“ uvádza 31°, uhol v kresbe má 30° — ručne"},
        {"u4", true, true, "150°", nullptr},
        {"u5", true, true, "29%%d", "kóta uhla „29%%d“ uvádza 29°, uhol v kresbe má 30° — ručne"},
        {"ru0", false, false, "30°", nullptr},
        {"ru1", false, false, "32°", "kóta uhla „32°“ uvádza 32°, uhol v kresbe má 30° — ručne"},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l = c.nadpisy ? nadpisovy_list(NADPISY()) : listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s);
        if (c.nadpisy) kota(l, c.dve_ciary, 50, -90, 11, base::to_q(c.text));
        else
            kota(l, c.dve_ciary, 5, 5, 0.9, base::to_q(c.text));
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"kota_uhla"_s);
    for (const auto& c : pripady) {
        const QString meno = base::to_q(c.meno);
        SCOPED_TRACE(meno.toStdString() + " " + c.text);
        const Beh1& r = b.at(meno);
        const std::vector<Diel> diely = c.nadpisy ? nadpisy_diely(meno, 3) : std::vector<Diel>{ramik_diel(2)};
        const QString poz = c.nadpisy ? meno + u"-401"_s : u"12"_s;
        for (const Diel& x : diely)
            if (!c.menuje || x.poz != poz) napisany(r, x);
        if (!c.menuje) {
            EXPECT_EQ(r.rep.riadky.size(), diely.size()) << spoj(r);
            continue;
        }
        rucne(r, poz, 2, base::to_q(c.menuje));
    }
}

TEST(Dxf2nc1FiguryListu, AnOrdinateOrArcLengthDimensionsFigureIsHeldAgainstItsOwnMeasure) {
    // An ORDINATE dimension from the origin to one hole's centre, and an
    // ARC_DIMENSION over a quarter of that hole, on a sound sheet: a figure
    // the drawing has leaves every part written; another makes the part
    // manual, naming both. By hand: heading 401's hole Ø22 at (50, -90) at
    // 1:1 stands 50 along x and 90 along y from the origin, its quarter
    // 11 × π/2 = 17.28 long; the framed plate's hole r 0.9 at (5, 5) at 1:10
    // stands 50 mm along x, its quarter 9 × π/2 = 14.14 mm long.
    enum Druh { os_x, os_y, oblukova };
    const auto kota = [](List& l, Druh druh, double cx, double cy, double r, const QString& t) {
        dxf::entities::AttrList a;
        if (druh == oblukova) {
            a.push_back({"dimtype", dxf::tags::Value(40LL)});
            a.push_back({"defpoint", dxf::tags::Value(dxf::tags::Vec3{cx + 2 * r, cy + 2 * r, 0})});
            a.push_back({"defpoint2", dxf::tags::Value(dxf::tags::Vec3{cx + r, cy, 0})});
            a.push_back({"defpoint3", dxf::tags::Value(dxf::tags::Vec3{cx, cy + r, 0})});
            a.push_back({"defpoint4", dxf::tags::Value(dxf::tags::Vec3{cx, cy, 0})});
            a.push_back({"start_angle", dxf::tags::Value(0.0)});
            a.push_back({"end_angle", dxf::tags::Value(90.0)});
        } else {
            a.push_back({"dimtype", dxf::tags::Value(druh == os_x ? 102LL : 38LL)});
            a.push_back({"defpoint", dxf::tags::Value(dxf::tags::Vec3{0, 0, 0})});
            a.push_back({"defpoint2", dxf::tags::Value(dxf::tags::Vec3{cx, cy, 0})});
            a.push_back({"defpoint3", dxf::tags::Value(dxf::tags::Vec3{druh == os_x ? cx : cx - 4 * r,
                                                                       druh == os_x ? cy - 4 * r : cy, 0})});
        }
        a.push_back({"text", dxf::tags::Value(t)});
        l.m().new_entity(druh == oblukova ? "ARC_DIMENSION" : "DIMENSION", a);
    };
    const struct {
        const char* meno;
        bool nadpisy;  // heading 401, else the framed plate
        Druh druh;
        const char* text;
        const char* menuje;  // none: every part written
    } pripady[] = {
        {"x0", true, os_x, "50", nullptr},
        {"x1", true, os_x, "<>", nullptr},
        {"x2", true, os_x, "60", "kóta „60“ uvádza 60, bod v kresbe je od počiatku kóty vo vzdialenosti 50"},
        {"y0", true, os_y, "90", nullptr},
        {"y1", true, os_y, "100", "kóta „100“ uvádza 100, bod v kresbe je od počiatku kóty vo vzdialenosti 90"},
        {"o0", true, oblukova, "17.28", nullptr},
        {"o1", true, oblukova, "17", nullptr},
        {"o2", true, oblukova, "18", "kóta „18“ uvádza 18, oblúk v kresbe má dĺžku 17.3"},
        {"o3", true, oblukova, "80", "kóta „80“ uvádza 80, oblúk v kresbe má dĺžku 17.3"},
        {"rx0", false, os_x, "50", nullptr},
        {"rx1", false, os_x, "60", "kóta „60“ uvádza 60, bod v kresbe je od počiatku kóty vo vzdialenosti 50"},
        {"ro0", false, oblukova, "14.14", nullptr},
        {"ro1", false, oblukova, "20", "kóta „20“ uvádza 20, oblúk v kresbe má dĺžku 14.1"},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l = c.nadpisy ? nadpisovy_list(NADPISY()) : listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s);
        if (c.nadpisy) kota(l, c.druh, 50, -90, 11, base::to_q(c.text));
        else
            kota(l, c.druh, 5, 5, 0.9, base::to_q(c.text));
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"kota_vlastna"_s);
    for (const auto& c : pripady) {
        const QString meno = base::to_q(c.meno);
        SCOPED_TRACE(meno.toStdString() + " " + c.text);
        const Beh1& r = b.at(meno);
        const std::vector<Diel> diely = c.nadpisy ? nadpisy_diely(meno, 3) : std::vector<Diel>{ramik_diel(2)};
        const QString poz = c.nadpisy ? meno + u"-401"_s : u"12"_s;
        for (const Diel& x : diely)
            if (!c.menuje || x.poz != poz) napisany(r, x);
        if (!c.menuje) {
            EXPECT_EQ(r.rep.riadky.size(), diely.size()) << spoj(r);
            continue;
        }
        rucne(r, poz, 2, base::to_q(c.menuje));
    }
}

// ---------------------------------------------------------------------------
// Thread marks

TEST(Dxf2nc1FiguryListu, AThreadMarksSizeIsReadWholeOrNamed) {
    // A thread mark beside the label sheet's plates (holes Ø22, Ø18, Ø14):
    // a size read whole warns the plates whose holes fit it (M22: Ø17.1 to
    // Ø24.5, plates 101 and 102); a size that is none warns every plate
    // with holes and names the size. Every plate is written as stated.
    const struct {
        const char* text;
        std::set<QString> varuje;
        const char* menuje;  // the size named as none
    } pripady[] = {
        {"TAP M22", {u"101"_s, u"102"_s}, nullptr},
        {"TAP M2O", {u"101"_s, u"102"_s, u"103"_s}, "„M2O“ neudáva veľkosť závitu"},
        {"Gewinde M20-24", {u"101"_s, u"102"_s, u"103"_s}, "„M20-24“ neudáva veľkosť závitu"},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l = stitkovy_list(STITKY());
        l.text(base::to_q(c.text), 100, -120);
        d.pridaj(u"z"_s + QString::number(d.listy.size()), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"zavity"_s);
    size_t i = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.text);
        const Beh1& r = b.at(u"z"_s + QString::number(i++));
        for (const Diel& p : stitky_diely()) napisany(r, p);
        for (const Riadok& x : r.rep.riadky) {
            const QString v = x.at(u"varovania"_s);
            const bool varuje = c.varuje.count(x.at(u"position"_s)) != 0;
            EXPECT_EQ(v.contains(u"„"_s + base::to_q(c.text) + u"“"_s), varuje) << spoj(r);
            EXPECT_EQ(c.menuje && v.contains(base::to_q(c.menuje)), c.menuje && varuje) << spoj(r);
        }
    }
}

TEST(Dxf2nc1FiguryListu, ACountersinkMarkStatingItsAngleAloneIsManualInEveryReader) {
    // A countersink mark beside the plates of each flat reader's sheet that
    // states its angle and no size of the countersink: no NC1 of its holes
    // can hold it, they would be plain holes. The plates with round holes
    // of the diameter it states (all of them where it states none) are
    // manual naming it, every other plate written as stated. A mark that
    // states the countersink's size too (a second diameter, a screw's
    // standard and size) is the warning it was, every plate written.
    using Stav = std::function<List()>;
    const Stav stitky = [] { return stitkovy_list(STITKY()); };
    const Stav nadpisy = [] { return nadpisovy_list(NADPISY()); };
    const Stav advance = [] { return advance_list(BUNKY()); };
    const Stav jediny = [] { return jediny_list(u"2x PL10x200-300 S235JR"_s); };
    const Stav vypalok = [] { return listy::vypalok(u"Qty: 2"_s); };
    const struct {
        const char* meno;
        Stav list;
        std::function<std::vector<Diel>(const QString& stem)> diely;
        const char* znacka;
        bool mtext;
        std::set<QString> rucne;  // the positions after the stem's "-" or whole
        double x, y;              // where the mark stands
    } pripady[] = {
        {"stitky22",
         stitky,
         [](const QString&) { return stitky_diely(); },
         "%%c22 countersunk 90°",
         false,
         {u"101"_s},
         100,
         -120},
        {"stitkybez",
         stitky,
         [](const QString&) { return stitky_diely(); },
         "Senkung 90°",
         false,
         {u"101"_s, u"102"_s, u"103"_s},
         100,
         -120},
        {"stitkynorma",
         stitky,
         [](const QString&) { return stitky_diely(); },
         "Senkung DIN 7991 M20 90°",
         false,
         {},
         100,
         -120},
        {"nadpisy",
         nadpisy,
         [](const QString& m) { return nadpisy_diely(m, 3); },
         "2x %%c22 Senkung 90°",
         false,
         {u"401"_s},
         420,
         -100},
        {"advance",
         advance,
         [](const QString&) { return advance_diely(3); },
         "Ø14 zahĺbenie 90°",
         false,
         {u"503"_s},
         700,
         -120},
        {"jediny",
         jediny,
         [](const QString&) { return std::vector<Diel>{ramik_diel(2)}; },
         "Bohrungen:\\P1x Ø18 Senkung 90°",
         true,
         {u"12"_s},
         400,
         100},
        {"vypalok",
         vypalok,
         [](const QString& m) { return std::vector<Diel>{vypalok_diel(m, 2)}; },
         "4x Ø18 countersunk 90°",
         false,
         {u"vypalok"_s},
         60,
         60},
    };
    // The sheets whose marks leave plates manual in one run (exit 1), the
    // sound ones in another (exit 0).
    Davka rucne_d, zdrave_d;
    for (const auto& c : pripady) {
        List l = c.list();
        if (c.mtext)
            l.m().add_mtext(base::to_q(c.znacka), {{"insert", dxf::tags::Value(dxf::tags::Vec3{c.x, c.y, 0})},
                                                   {"char_height", dxf::tags::Value(10.0)}});
        else
            l.text(base::to_q(c.znacka), c.x, c.y);
        (c.rucne.empty() ? zdrave_d : rucne_d).pridaj(base::to_q(c.meno), std::move(l));
    }
    std::map<QString, Beh1> b = rucne_d.preved(u"zahlbenia_uhol"_s);
    b.merge(zdrave_d.preved(u"zahlbenia_uhol_zdrave"_s));
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        const std::vector<Diel> diely = c.diely(base::to_q(c.meno));
        EXPECT_EQ(r.rep.riadky.size(), diely.size()) << spoj(r);
        for (const Diel& x : diely) {
            const QString kratka = x.poz.section(u'-', -1);
            if (!c.rucne.count(kratka)) {
                napisany(r, x);
                continue;
            }
            rucne(r, x.poz, x.pocet, u" s uhlom 90° — priemer zahĺbenia neuvádza"_s);
            rucne(r, x.poz, x.pocet, base::to_q(c.znacka).replace(u"%%c"_s, u"Ø"_s).section(u"\\P"_s, -1));
        }
        EXPECT_EQ(r.beh.kod, c.rucne.empty() ? 0 : 1) << spoj(r);
        EXPECT_EQ(rucny_riadok(r), !c.rucne.empty()) << spoj(r);
        if (c.rucne.empty())
            EXPECT_TRUE(std::any_of(r.rep.riadky.begin(), r.rep.riadky.end(), [](const Riadok& x) {
                return x.at(u"varovania"_s).contains(u"výkres spomína zahĺbenie / závit"_s);
            })) << spoj(r);
    }
}

// ---------------------------------------------------------------------------
// The grade a reader takes, the figures after a label's grade, the title
// block a layout holds and view blocks of another program's names

namespace {

// The grade the NC1 file of the position's row carries.
QString akost_nc1(const Beh1& b, const QString& poz) {
    const std::vector<const Riadok*> rs = riadky(b, poz);
    if (rs.size() != 1 || rs.front()->at(u"nc1"_s).isEmpty()) return u"(bez NC1)"_s;
    QFile f(QDir(b.out).filePath(rs.front()->at(u"nc1"_s)));
    if (!f.open(QIODevice::ReadOnly)) return u"(bez NC1)"_s;
    return nc1::parse_text(QString::fromUtf8(f.readAll())).header.grade;
}

}  // namespace

TEST(Dxf2nc1FiguryListu, AGradeNoReaderKnowsIsNamedByEveryReader) {
    // A label's scale line, a title block's material and a flame-cut
    // caption stating a grade the readers know, or a text that is none: the
    // part is written as stated; a text with a figure (a typo "S3S5J2", a
    // grade of another standard) as its grade, named to be checked, a word
    // ("STEEL") without a grade, named.
    auto stitky = [](const char* mierka) {
        std::vector<Stitok> s = STITKY();
        s[1].mierka = base::to_q(mierka);
        return stitkovy_list(s);
    };
    auto ramik = [](const char* material) {
        List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s);
        l.text(base::to_q(material), 200, -100, 3.5);
        return l;
    };
    const char* ZAPISANA = "„S3S5J2“ nie je akosť, ktorú tabuľky akostí poznajú — zapísaná, ako je";
    struct {
        const char* meno;
        List list;
        Diel diel;
        const char* akost;             // the NC1's grade
        const char* menuje = nullptr;  // what the warning says
    } pripady[] = {
        {"stitok_zly", stitky("1:10 S3S5J2"), stitky_diely()[1], "S3S5J2", ZAPISANA},
        {"stitok_slovo", stitky("1:10 STEEL"), stitky_diely()[1], "", "„STEEL“ nie je akosť ocele"},
        {"stitok_dobry", stitky("1:10 S355J2+N"), stitky_diely()[1], "S355J2+N"},
        {"ramik_zly", ramik("Material: S3S5J2"), ramik_diel(2), "S3S5J2", ZAPISANA},
        {"ramik_dobry", ramik("Material: S355J2"), ramik_diel(2), "S355J2"},
        {"vypalok_zly", vypalok({u"Qty: 2"_s, u"Thickness: 8"_s, u"Material: S3S5J2"_s}), vypalok_t(u"V9"_s, 2, 8),
         "S3S5J2", ZAPISANA},
        {"vypalok_dobry", vypalok({u"Qty: 2"_s, u"Thickness: 8"_s, u"Material: 1.4571"_s}), vypalok_t(u"V9"_s, 2, 8),
         "1.4571"},
    };
    Davka d;
    for (auto& c : pripady)
        d.pridaj(base::to_q(c.meno), std::move(c.list), c.diel.poz == u"V9"_s ? u"V9"_s : QString());
    const std::map<QString, Beh1> b = d.preved(u"akosti"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        napisany(r, c.diel);
        EXPECT_EQ(akost_nc1(r, c.diel.poz), base::to_q(c.akost)) << spoj(r);
        const std::vector<const Riadok*> rs = riadky(r, c.diel.poz);
        ASSERT_EQ(rs.size(), 1u);
        const QString v = rs.front()->at(u"varovania"_s);
        if (c.menuje) EXPECT_TRUE(v.contains(base::to_q(c.menuje))) << spoj(r);
        else
            EXPECT_FALSE(v.contains(u"akosť"_s)) << spoj(r);
    }
}

TEST(Dxf2nc1FiguryListu, AGradeOfAnyStandardIsReadWholeByEveryReader) {
    // Reader × grade: a label, a label's scale line, a single-part sheet's
    // description, a title block's material, a flame-cut caption and an
    // Advance cell's grade line stating a grade of another standard (ASTM
    // with its grade after a dash, GB, JIS, NF, a withdrawn EN name): the
    // NC1's grade is the whole token as written, never its first letters
    // nor none, and every part of the sheet is written. A grade written in
    // two words ("S355 J2") is the one grade in its standard spelling.
    const struct {
        const char* zapis;
        const char* nc1;
    } akosti[] = {{"A572-50", "A572-50"}, {"Q345B", "Q345B"},       {"SS400", "SS400"},   {"E24-2", "E24-2"},
                  {"Fe360B", "Fe360B"},   {"S355J2+N", "S355J2+N"}, {"S355 J2", "S355J2"}};
    struct Citacka {
        const char* meno;
        std::function<List(const QString& akost)> list;
        std::vector<Diel> diely;  // every part the sheet states
        QString poz;              // the part that carries the grade
        QString subor{};
    };
    auto stitky = [](const QString& text, const QString& mierka) {
        std::vector<Stitok> s = STITKY();
        s[1].text = text;
        s[1].mierka = mierka;
        return stitkovy_list(s);
    };
    const Citacka citacky[] = {
        {"stitok", [&](const QString& a) { return stitky(u"5x P8x150-250 "_s + a, u"1:10"_s); }, stitky_diely(),
         u"102"_s},
        {"mierka", [&](const QString& a) { return stitky(u"5x P8x150-250"_s, u"1:10 "_s + a); }, stitky_diely(),
         u"102"_s},
        {"jediny", [](const QString& a) { return jediny_list(u"2x PL10x200-300 "_s + a); }, {ramik_diel(2)}, u"12"_s},
        {"ramik",
         [](const QString& a) {
             List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s);
             l.text(u"Material: "_s + a, 200, -100, 3.5);
             return l;
         },
         {ramik_diel(2)},
         u"12"_s},
        {"vypalok",
         [](const QString& a) {
             return vypalok({u"Qty: 2"_s, u"Thickness: 8"_s, u"Material: "_s + a});
         },
         {vypalok_t(u"V9"_s, 2, 8)},
         u"V9"_s,
         u"V9"_s},
        {"bunka",
         [](const QString& a) {
             std::vector<Bunka> b = BUNKY();
             b[1].akost = a + u" - 1:10"_s;
             return advance_list(b);
         },
         advance_diely(3), u"502"_s},
    };
    Davka d;
    auto meno_pripadu = [](const Citacka& c, const char* a) {
        return base::to_q(c.meno) + u"_"_s + base::to_q(a).replace(u' ', u'_');
    };
    for (const Citacka& c : citacky)
        for (const auto& a : akosti) d.pridaj(meno_pripadu(c, a.zapis), c.list(base::to_q(a.zapis)), c.subor);
    // A heading's structural grade after its plate, in one word or in two.
    const struct {
        const char* meno;
        const char* zapis;
        const char* nc1;
    } nadpisy[] = {{"nadpisS355J2", "S355J2", "S355J2"},
                   {"nadpisS355medzeraJ2", "S355 J2", "S355J2"},
                   {"nadpisS355medzeraJ2N", "S355 J2 +N", "S355J2+N"}};
    for (const auto& c : nadpisy) {
        std::vector<DielNadpisu> n = NADPISY();
        n[2].nadpis = u"Pos. 403 Blech t=12 "_s + base::to_q(c.zapis) + u" ... 4x"_s;
        d.pridaj(base::to_q(c.meno), nadpisovy_list(n));
    }
    const std::map<QString, Beh1> b = d.preved(u"akosti_noriem"_s);
    for (const auto& c : nadpisy) {
        SCOPED_TRACE(c.meno);
        const QString meno = base::to_q(c.meno);
        const Beh1& r = b.at(meno);
        for (const Riadok& x : r.rep.riadky) EXPECT_EQ(x.at(u"kontrola"_s), QString()) << spoj(r);
        for (const Diel& diel : nadpisy_diely(meno, 3)) napisany(r, diel);
        EXPECT_EQ(akost_nc1(r, meno + u"-403"_s), base::to_q(c.nc1)) << spoj(r);
    }
    for (const Citacka& c : citacky)
        for (const auto& a : akosti) {
            const QString meno = meno_pripadu(c, a.zapis);
            SCOPED_TRACE(meno.toStdString());
            const Beh1& r = b.at(meno);
            for (const Riadok& x : r.rep.riadky) EXPECT_EQ(x.at(u"kontrola"_s), QString()) << spoj(r);
            for (const Diel& diel : c.diely) napisany(r, diel);
            EXPECT_EQ(akost_nc1(r, c.poz), base::to_q(a.nc1)) << spoj(r);
        }
}

TEST(Dxf2nc1FiguryListu, CaptionsOfEveryLanguageAreOneListForTitleBlocksAndFlameCutTexts) {
    // Reader × caption: a title block's "CAPTION: value" line and a
    // flame-cut file's caption, for counts written under a unit of pieces
    // as their caption (Hungarian, Polish, Dutch, Romanian, Finnish), a
    // thickness and a grade of languages beside them: the sound value is
    // read (never 1 piece the drawing did not state), a damaged one leaves
    // the part manual naming it.
    const char* pocty[] = {"DARAB", "DB", "SZT.", "STUKS", "BUCĂȚI", "KPL"};
    auto ramik = [](const QString& poz, const QString& qty) {
        return listy::plech_v_ramiku(200, -60, listy::HRANA, {}, qty, {poz, u"PL10*200"_s, u"1:10"_s});
    };
    // A flame-cut file's captions with one of them replaced by `iny`.
    auto fc = [](int i, const QString& iny) {
        QStringList t{u"Pos: V9"_s, u"Thickness: 8"_s, u"Qty: 2"_s, u"Material: S355J2"_s};
        t[i] = iny;
        return vypalok(t);
    };
    auto velke_prve = [](const QString& c) { return c.left(1) + c.mid(1).toLower(); };
    struct Pripad {
        QString meno;
        List list;
        Diel diel;
        QString subor{};
        QString menuje{};  // empty: written
    };
    std::vector<Pripad> pripady;
    for (const char* c : pocty) {
        const QString k = base::to_q(c);
        pripady.push_back({u"tb_"_s + k, ramik(u"Pos. 12"_s, k + u": 4"_s), ramik_diel(4)});
        pripady.push_back({u"tb_zly_"_s + k, ramik(u"Pos. 12"_s, k + u": 4,5"_s), ramik_diel(0), {}, u"4,5"_s});
        pripady.push_back({u"fc_"_s + k, fc(2, velke_prve(k) + u": 2"_s), vypalok_t(u"V9"_s, 2, 8), u"V9"_s});
        pripady.push_back(
            {u"fc_zly_"_s + k, fc(2, velke_prve(k) + u": 2,5"_s), vypalok_t(u"V9"_s, 0, 8), u"V9"_s, u"2,5"_s});
    }
    pripady.push_back({u"fc_vastagsag"_s, fc(1, u"Vastagság: 8"_s), vypalok_t(u"V9"_s, 2, 8), u"V9"_s});
    pripady.push_back({u"fc_zly_vastagsag"_s, fc(1, u"Vastagság: 1O"_s), vypalok_t(u"V9"_s, 2, 8), u"V9"_s, u"1O"_s});
    for (const QString& a : {u"Qualità: S355J2"_s, u"Steel grade: S355J2"_s})
        pripady.push_back({u"fc_"_s + a.left(5), fc(3, a), vypalok_t(u"V9"_s, 2, 8), u"V9"_s});
    Davka d;
    for (Pripad& p : pripady) d.pridaj(p.meno, std::move(p.list), p.subor);
    const std::map<QString, Beh1> b = d.preved(u"popisy_jazykov"_s);
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.meno.toStdString());
        const Beh1& r = b.at(p.meno);
        if (p.menuje.isEmpty()) {
            for (const Riadok& x : r.rep.riadky) EXPECT_EQ(x.at(u"kontrola"_s), QString()) << spoj(r);
            napisany(r, p.diel);
            bez_varovania_poctu(r);
            if (p.meno.startsWith(u"fc_"_s)) EXPECT_EQ(akost_nc1(r, p.diel.poz), u"S355J2"_s) << spoj(r);
        } else {
            rucne(r, p.diel.poz, p.diel.pocet, p.menuje);
        }
    }
}

TEST(Dxf2nc1FiguryListu, AFigureAfterAFirstNotationLabelsGradeIsHeldAgainstTheLabel) {
    // The labels in the first notation ("P8 - 150 x 250 - 5 ks, S235JR")
    // with a figure after the second label's grade: its thickness again is
    // read, another thickness or a count there leaves that plate manual
    // naming it, its neighbours written.
    const struct {
        const char* za;
        const char* menuje;  // none: written
    } pripady[] = {{"", nullptr}, {" t=8", nullptr}, {" t=10", "t=10"}, {" x2", "x2"}};
    const char* prve[] = {"P10 - 200 x 300 - 2 ks, S235JR", "P8 - 150 x 250 - 5 ks, S235JR",
                          "P12 - 250 x 400 - 3 ks, S235JR"};
    const char* mena[] = {"P10-200x300", "P8-150x250", "P12-250x400"};
    Davka d;
    for (const auto& c : pripady) {
        std::vector<Stitok> s = STITKY();
        for (size_t i = 0; i < s.size(); ++i) s[i].text = base::to_q(prve[i]), s[i].znacka = "", s[i].mierka.clear();
        s[1].text += base::to_q(c.za);
        d.pridaj(u"p"_s + QString::number(d.listy.size()), stitkovy_list(s));
    }
    const std::map<QString, Beh1> b = d.preved(u"prva_notacia_za_akostou"_s);
    size_t n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.za);
        const Beh1& r = b.at(u"p"_s + QString::number(n++));
        std::vector<Diel> st = stitky_diely_kreslene();
        for (size_t i = 0; i < st.size(); ++i) st[i].poz = base::to_q(mena[i]);
        napisany(r, st[0]);
        napisany(r, st[2]);
        if (!c.menuje) {
            napisany(r, st[1]);
            EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
        } else {
            rucne(r, st[1].poz, 5, base::to_q(c.menuje));
        }
    }
}

TEST(Dxf2nc1FiguryListu, ATitleBlockInALayoutIsReadWhereTheModelSpaceHasNoText) {
    // The plate 300 × 200 drawn at 1:10 in the model space with its
    // dimensions, its title block ("Pos. 12", "PL10*200", "1:10", "QTY: 2")
    // in the layout beside a viewport that shows the plate at half size:
    // read as the model's texts where the viewport puts them, the plate
    // written. A model space with a title block of its own reads that one,
    // whatever the layout holds.
    auto list = [](bool v_modeli) {
        List l;
        l.obdlznik(0, 0, 30, 20);
        l.kruh(5, 5, 0.9);
        l.v.kota(l.m(), {15, -10, 0}, {0, 0, 0}, {30, 0, 0}, 0.0, u"<>"_s, {{"dimlfac", dxf::tags::Value(10.0)}});
        l.v.kota(l.m(), {-10, 10, 0}, {0, 0, 0}, {0, 20, 0}, 90.0, u"<>"_s, {{"dimlfac", dxf::tags::Value(10.0)}});
        dxf::entities::BaseLayout& p = l.v.papier();
        p.new_entity("VIEWPORT", {{"center", dxf::tags::Value(dxf::tags::Vec3{100, 100, 0})},
                                  {"width", dxf::tags::Value(150.0)},
                                  {"height", dxf::tags::Value(100.0)},
                                  {"id", dxf::tags::Value(2LL)},
                                  {"view_center_point", dxf::tags::Value(dxf::tags::Vec3{15, 10, 0})},
                                  {"view_height", dxf::tags::Value(50.0)}});
        const QStringList blok{u"Pos. 12"_s, u"PL10*200"_s, u"1:10"_s, u"QTY: 2"_s};
        for (qsizetype i = 0; i < blok.size(); ++i) {
            if (v_modeli) l.text(blok[i], 200, -60 - 10 * double(i), 3.5);
            l.v.text_na(p, v_modeli ? u"Pos. 99"_s : blok[i], 200, 60 - 8 * double(i));
        }
        return l;
    };
    Davka d;
    d.pridaj(u"rozlozenie"_s, list(false), u"12"_s);
    d.pridaj(u"model"_s, list(true), u"12"_s);
    const std::map<QString, Beh1> b = d.preved(u"popis_v_rozlozeni"_s);
    for (const char* m : {"rozlozenie", "model"}) {
        SCOPED_TRACE(m);
        const Beh1& r = b.at(base::to_q(m));
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        napisany(r, ramik_diel(2));
        EXPECT_EQ(r.rep.riadky.front().at(u"varovania"_s).contains(u"rozloženia „Layout1“"_s),
                  QString::fromLatin1(m) == u"rozlozenie"_s)
            << spoj(r);
    }
}

TEST(Dxf2nc1FiguryListu, ASmallPlateDrawnOnlyInALayoutIsTheDrawing) {
    // The single plate 12 (300 × 200 at 1:1, its hole Ø18, its dimensions,
    // "Pos. 12" and "2x PL10x200-300 S235JR") drawn in the layout alone,
    // the model space empty: five drawing entities (four without the hole,
    // its dimensions beside them), the sheet's drawing all the same, the
    // plate written as drawn in the model space. A frame with its title
    // block's texts alone in the layout (four lines, no curve, no
    // dimension) is no part's drawing: nothing is written at its size, the
    // row names the layout.
    enum Kresba { s_dierou, bez_diery, ram };
    auto list = [](Kresba k) {
        List l;
        l.kam = &l.v.papier();
        if (k == ram) {
            l.obdlznik(0, 0, 420, 297);
            l.text(u"Pos. 12"_s, 300, 40, 5);
            l.text(u"2x PL10x200-300 S235JR"_s, 300, 25, 5);
            return l;
        }
        l.obdlznik(0, 0, 300, 200);
        if (k == s_dierou) l.kruh(50, 50, 9);
        l.kota(0, 300, 0, -30);
        l.v.kota(l.m(), {-30, 100, 0}, {0, 0, 0}, {0, 200, 0}, 90.0, u"200"_s);
        l.text(u"Pos. 12"_s, 0, -60, 10);
        l.text(u"2x PL10x200-300 S235JR"_s, 0, -75, 10);
        return l;
    };
    for (const Kresba k : {s_dierou, bez_diery}) {
        SCOPED_TRACE(k);
        const Beh1 r = preved(list(k), u"len_v_rozlozeni"_s + QString::number(k));
        EXPECT_EQ(r.beh.kod, 0) << spoj(r);
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        Diel d = ramik_diel(2);
        if (k == bez_diery) d.diery.clear();
        napisany(r, d);
    }
    const Beh1 r = preved(list(ram), u"ram_v_rozlozeni"_s);
    EXPECT_EQ(r.beh.kod, 1) << spoj(r);
    ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
    EXPECT_EQ(r.rep.riadky.front().at(u"nc1"_s), QString()) << spoj(r);
    EXPECT_TRUE(
        r.rep.riadky.front().at(u"kontrola"_s).contains(u"kresba je len v rozložení „Layout1“ (4 prvkov kresby"_s))
        << spoj(r);
}

TEST(Dxf2nc1FiguryListu, ALabelSheetsViewsInBlocksOfAnyNameAreRead) {
    // The label sheet whose views stand in blocks named as another
    // program's views ("VIEW_101_1") or otherwise: every plate written.
    for (const QString& predpona : {u"VIEW_"_s, u"Platte_"_s}) {
        SCOPED_TRACE(predpona.toStdString());
        List l;
        const std::vector<Stitok>& st = STITKY();
        for (size_t i = 0; i < st.size(); ++i) {
            const Stitok& s = st[i];
            const double x = 100.0 * double(i), y0 = -14 - s.h;
            l.stitok(x, 0, s.text, base::to_q(s.znacka), s.mierka);
            const QString blok = predpona + base::to_q(s.znacka) + u"_1"_s;
            l.kam = &l.v.blok(blok);
            l.obdlznik(0, 0, s.w, s.h);
            l.kruh(s.diera[0], s.diera[1], s.diera[2] / 2);
            l.kam = nullptr;
            l.m().add_blockref(blok, {x, y0, 0});
        }
        const Beh1 b = preved(l, u"pohlady_v_blokoch_"_s + predpona);
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
        for (const Diel& d : stitky_diely()) napisany(b, d);
    }
}

TEST(Dxf2nc1FiguryListu, ALabelSheetWithoutLineWeightsTellsItsEdgesByTheirLayer) {
    // The label sheet drawn as an R12 program draws it: no line weights, the
    // edges on layer KONTUR and the holes on BOHRUNG in the default colour,
    // the DIMENSIONs on layer 0 or on BEMASSUNG in that colour too. The
    // colour tells nothing, the layer does: every plate written.
    for (const QString& vrstva_kot : {u"0"_s, u"BEMASSUNG"_s}) {
        SCOPED_TRACE(vrstva_kot.toStdString());
        List l;
        l.v.vrstvy({u"KONTUR"_s, u"BOHRUNG"_s, u"BEMASSUNG"_s});
        const listy::PeroVykresu hrana{u"KONTUR"_s}, diera{u"BOHRUNG"_s}, kota{vrstva_kot};
        const std::vector<Stitok>& st = STITKY();
        for (size_t i = 0; i < st.size(); ++i) {
            const Stitok& s = st[i];
            const double x = 100.0 * double(i), y0 = -14 - s.h;
            l.stitok(x, 0, s.text, base::to_q(s.znacka), s.mierka);
            l.obdlznik(x, y0, x + s.w, y0 + s.h, hrana);
            l.kruh(x + s.diera[0], y0 + s.diera[1], s.diera[2] / 2, diera);
            l.v.kota(l.m(), {x + s.w / 2, y0 - 6, 0}, {x, y0, 0}, {x + s.w, y0, 0}, 0.0, u"<>"_s,
                     {{"dimlfac", dxf::tags::Value(10.0)}}, kota);
            l.v.kota(l.m(), {x - 6, y0 + s.h / 2, 0}, {x, y0, 0}, {x, y0 + s.h, 0}, 90.0, u"<>"_s,
                     {{"dimlfac", dxf::tags::Value(10.0)}}, kota);
        }
        const Beh1 b = preved(l, u"bez_hrubok_"_s + vrstva_kot);
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
        for (const Diel& d : stitky_diely()) napisany(b, d);
    }
}

TEST(Dxf2nc1FiguryListu, ATitleBlocksMarkAttributeIsReadByItsTag) {
    // The framed plate whose title block keeps its mark in an attribute
    // tagged POS (its caption drawn in the block, so no text beside the
    // value names it; or written again in the value): written under that
    // mark; a value that is no mark leaves the part manual naming the value.
    Davka d;
    for (const char* poz : {"5", "Pos. 5", "5 6"}) {
        List r =
            listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s, {u"PL10*200"_s, u"1:10"_s, u"S235JR"_s});
        dxf::entities::BaseLayout& b = r.v.blok(u"RAM"_s);
        r.v.text_na(b, u"Pos."_s, 0, 0);
        b.new_entity("ATTDEF", {{"tag", dxf::tags::Value(u"POS"_s)},
                                {"text", dxf::tags::Value(QString())},
                                {"insert", dxf::tags::Value(dxf::tags::Vec3{20, 0, 0})},
                                {"height", dxf::tags::Value(3.5)}});
        r.m().add_blockref(u"RAM"_s, {200, -100, 0})->add_attrib(u"POS"_s, base::to_q(poz), {220, -100, 0});
        d.pridaj(u"atribut"_s + QString::number(d.listy.size()), std::move(r), u"list"_s);
    }
    const std::map<QString, Beh1> b = d.preved(u"atribut_znacky"_s);
    Diel ram = ramik_diel(2);
    ram.poz = u"5"_s;
    napisany(b.at(u"atribut0"_s), ram);
    napisany(b.at(u"atribut1"_s), ram);
    rucne(b.at(u"atribut2"_s), u"list"_s, 2, u"„5 6“"_s);
}

}  // namespace dxf2nc1_figury_listu_test

namespace dxf2nc1_figury_listu_test {

// Every text of the sheet's model space made a constant attribute (ATTDEF
// flagged constant, no ATTRIB) of a block of its own placed where the text
// stood; with `po_dieloch`, the texts of each part's label and its view made
// one block instead, the view drawn in the block beside its attributes.
void texty_konstantne(List& l, bool po_dieloch = false) {
    using dxf::tags::Value;
    dxf::entities::BaseLayout& m = l.m();
    int n = 0;
    for (dxf::entities::Entity* e : m.snapshot()) {
        if (e->dxftype() != "TEXT") continue;
        const dxf::tags::Vec3 p = e->dxf().get_vec3("insert");
        const QString blok = u"K"_s + QString::number(++n);
        l.v.blok(blok).new_entity("ATTDEF", {{"tag", Value(u"T"_s)},
                                             {"text", Value(e->dxf().get_str("text"))},
                                             {"insert", Value(dxf::tags::Vec3{0, 0, 0})},
                                             {"height", Value(e->dxf().get_double("height", 2.5))},
                                             {"layer", Value(e->dxf().get_str("layer"))},
                                             {"flags", Value(2LL)}});
        m.delete_entity(e);
        m.add_blockref(blok, p, {});
    }
    if (!po_dieloch) return;
    // Each label's references and the lines and circles below it, 100 wide
    // a part, into one block placed at the origin.
    for (int i = 0; i < 3; ++i) {
        const QString blok = u"DIEL"_s + QString::number(i);
        dxf::entities::BaseLayout& b = l.v.blok(blok);
        for (dxf::entities::Entity* e : m.snapshot()) {
            const dxf::tags::Vec3 p = e->dxftype() == "LINE"     ? e->dxf().get_vec3("start")
                                      : e->dxftype() == "CIRCLE" ? e->dxf().get_vec3("center")
                                                                 : e->dxf().get_vec3("insert");
            if (e->dxftype() == "INSERT" && e->dxf().get_str("name").startsWith(u"DIEL"_s)) continue;
            if (p.x < 100.0 * i - 1 || p.x >= 100.0 * (i + 1) - 1) continue;
            b.add_entity(e->copy());
            m.delete_entity(e);
        }
        m.add_blockref(blok, {0, 0, 0}, {});
    }
}

TEST(Dxf2nc1FiguryListu, AConstantAttributeIsATextOfEveryReferenceOfItsBlock) {
    // A constant attribute is drawn by every reference of its block: the
    // label sheet whose every text is one (each its own block, or a part's
    // label in the block of its view) is read as the same sheet of texts,
    // every plate written; a flame-cut file's count line as one is its
    // count, and one stating another count beside the count line leaves
    // the plate manual naming both. Flagged invisible as well it states
    // nothing. A flame-cut file's plate given so under a designation's tag
    // ("PROFIL": "PL8") is its plate, read as its text; one stating a width
    // its outline does not have ("PL8*101") leaves it manual naming it.
    Davka d;
    for (const bool po_dieloch : {false, true}) {
        List l = stitkovy_list(STITKY());
        texty_konstantne(l, po_dieloch);
        d.pridaj(po_dieloch ? u"stitky_v_dieloch"_s : u"stitky"_s, std::move(l));
    }
    const struct {
        const char* meno;
        QStringList texty;    // as texts
        const char* atribut;  // the constant attribute's value, placed at (150, 20)
        long long priznaky;
        int ks;  // written with this count; 0: manual
        const char* menuje = nullptr;
        const char* tag = "TXT";
        int rucny_ks = 0;  // the manual row's count
    } vypalky[] = {
        {"vypalok", {u"Profil: PL8"_s}, "Qty: 2", 2, 2},
        {"vypalok3", {u"Qty: 2"_s, u"Profil: PL8"_s}, "Qty: 3", 2, 0, "Qty: 3"},
        {"vypalokskryty", {u"Qty: 2"_s, u"Profil: PL8"_s}, "Qty: 3", 3, 2},
        {"vypalokprofil", {u"Qty: 2"_s}, "PL8", 2, 2, nullptr, "PROFIL"},
        {"vypalokprofil101", {u"Qty: 2"_s}, "PL8*101", 2, 0, "„PL8*101“ uvádza šírku plechu 101", "PROFIL", 2},
    };
    for (const auto& c : vypalky) {
        List f = c.texty.size() > 1 || c.texty.front() != u"Qty: 2"_s
                     ? listy::vypalok(c.texty.front(), c.texty.size() > 1 ? c.texty[1] : u"Profil: PL8"_s)
                     : vypalok(c.texty);
        f.v.blok(u"ATR"_s).new_entity("ATTDEF", {{"tag", dxf::tags::Value(base::to_q(c.tag))},
                                                 {"text", dxf::tags::Value(base::to_q(c.atribut))},
                                                 {"insert", dxf::tags::Value(dxf::tags::Vec3{0, 0, 0})},
                                                 {"height", dxf::tags::Value(3.0)},
                                                 {"flags", dxf::tags::Value(c.priznaky)}});
        f.m().add_blockref(u"ATR"_s, {50, 20, 0}, {});
        d.pridaj(base::to_q(c.meno), std::move(f));
    }
    const std::map<QString, Beh1> b = d.preved(u"konstantne_atributy"_s);
    for (const char* m : {"stitky", "stitky_v_dieloch"}) {
        SCOPED_TRACE(m);
        const Beh1& r = b.at(base::to_q(m));
        EXPECT_EQ(r.rep.riadky.size(), 3u) << spoj(r);
        for (const Diel& x : stitky_diely()) napisany(r, x);
    }
    for (const auto& c : vypalky) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        if (c.ks == 0) {
            rucne(r, base::to_q(c.meno), c.rucny_ks, base::to_q(c.menuje));
            continue;
        }
        napisany(r, vypalok_diel(base::to_q(c.meno), c.ks));
        EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
    }
}

}  // namespace dxf2nc1_figury_listu_test

namespace dxf2nc1_figury_listu_test {

// The model space's TEXT `text` made an attribute of a block reference of
// its own placed where it stood, at its height and on its layer: an ATTRIB
// of the reference, or with `konstantny` a constant ATTDEF of the block.
void text_ako_atribut(List& l, const QString& text, bool konstantny) {
    using dxf::tags::Value;
    dxf::entities::BaseLayout& m = l.m();
    int n = 0;
    for (dxf::entities::Entity* e : m.snapshot()) {
        if (e->dxftype() != "TEXT" || e->dxf().get_str("text") != text) continue;
        const dxf::tags::Vec3 p = e->dxf().get_vec3("insert");
        const double h = e->dxf().get_double("height", 2.5);
        const QString vrstva = e->dxf().get_str("layer");
        const QString blok = u"ATR"_s + QString::number(++n) + u"_"_s + QString::number(std::llround(p.x));
        l.v.blok(blok).new_entity("ATTDEF", {{"tag", Value(u"T"_s)},
                                             {"text", Value(konstantny ? text : QString())},
                                             {"insert", Value(dxf::tags::Vec3{0, 0, 0})},
                                             {"height", Value(h)},
                                             {"flags", Value(konstantny ? 2LL : 0LL)}});
        dxf::entities::Insert* ins = m.add_blockref(blok, p, {{"layer", Value(vrstva)}});
        if (!konstantny) ins->add_attrib(u"T"_s, text, p, {{"height", Value(h)}, {"layer", Value(vrstva)}});
        m.delete_entity(e);
    }
}

TEST(Dxf2nc1FiguryListu, ALabelsTextGivenAsABlocksAttributeIsReadWhereItStands) {
    // The label sheet of 101, 102, 103 whose mark "101" beside its label,
    // or the label "2x P10x200-300" itself, is an attribute of a block
    // reference standing where the text stood (an ATTRIB, or a constant
    // ATTDEF its reference shows): read as the text, every plate written
    // under its mark. The label as an attribute stating a length one unit
    // off its view ("…-301") leaves 101 manual naming it.
    const struct {
        const char* meno;
        const char* text;  // made an attribute
        bool konstantny;
        const char* stitok = nullptr;  // 101's label instead
        const char* menuje = nullptr;  // 101's manual row names it; none: written
    } pripady[] = {
        {"znacka", "101", false},
        {"znacka_konstantna", "101", true},
        {"stitok", "2x P10x200-300", false},
        {"stitok_konstantny", "2x P10x200-300", true},
        {"stitok_zly", "2x P10x200-301", false, "2x P10x200-301", "výška 300.0 nie je h=301"},
        {"stitok_zly_konstantny", "2x P10x200-301", true, "2x P10x200-301", "výška 300.0 nie je h=301"},
    };
    Davka d;
    for (const auto& c : pripady) {
        std::vector<Stitok> st = STITKY();
        if (c.stitok) st[0].text = base::to_q(c.stitok);
        List l = stitkovy_list(st);
        text_ako_atribut(l, base::to_q(c.text), c.konstantny);
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"stitky_v_atributoch"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        EXPECT_EQ(r.rep.riadky.size(), 3u) << spoj(r);
        napisany(r, stitky_diely()[1]);
        napisany(r, stitky_diely()[2]);
        if (c.menuje) {
            rucne(r, u"101"_s, 2, base::to_q(c.menuje));
            continue;
        }
        EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
        napisany(r, stitky_diely()[0]);
    }
}

TEST(Dxf2nc1FiguryListu, ALayoutsTextsBesideTheModelSpacesAreStatementsOfTheSheetOrItsFurniture) {
    // Beside a model space with texts of its own, a layout's text that
    // states a part's figure is a statement of the sheet held against the
    // part: the flame-cut plate "Qty: 2" with "Qty: 5" on the paper is
    // manual naming it, with "Qty: 2" written. The layout's title block
    // (its scale, its sheet number) is no part's: the plate and the label
    // sheet at 1:10 under a paper "Maßstab 1:1" are written as drawn, the
    // fields named as what no reading took. The framed plate 12 whose
    // model space states no count takes the count of the layout's title
    // block ("QTY: 3"), and one whose model space names no plate the
    // layout's title block read as one in the model space ("PL10*200"); a
    // count there that is no count ("QTY: 3,5"), or a plate there one unit
    // wider than drawn, leaves the part manual naming it.
    enum class Podklad { vypalok, stitky, ramik, ramik_bez_profilu };
    const struct {
        const char* meno;
        Podklad list;
        QStringList papier;
        const char* menuje = nullptr;  // the manual row names it; none: written
        int pocet = 2;                 // the count written, or the manual row's
    } pripady[] = {
        {"vypalok5", Podklad::vypalok, {u"Qty: 5"_s}, "Qty: 5"},
        {"vypalok2", Podklad::vypalok, {u"Qty: 2"_s}},
        {"vypalokramik", Podklad::vypalok, {u"Maßstab 1:5"_s, u"Blatt 2 von 3"_s}},
        {"stitkyramik", Podklad::stitky, {u"Maßstab 1:1"_s, u"Blatt 1"_s, u"Zeichnungs-Nr. 4711-03"_s}},
        {"ramik3", Podklad::ramik, {u"QTY: 3"_s}, nullptr, 3},
        {"ramik3_5", Podklad::ramik, {u"QTY: 3,5"_s}, "„QTY: 3,5“ neudáva počet kusov", 1},
        {"ramikdva", Podklad::ramik, {u"QTY: 3"_s, u"QTY: 4"_s}, "„QTY: 4“ v rozložení „Layout1“ uvádza počet 4", 3},
        {"ramikplech", Podklad::ramik_bez_profilu, {u"PL10*200"_s}, nullptr, 1},
        {"ramikplech201", Podklad::ramik_bez_profilu, {u"PL10*201"_s}, "šírka 201 z popisu dielu", 1},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l = c.list == Podklad::stitky  ? stitkovy_list(STITKY())
                 : c.list == Podklad::ramik ? listy::plech_v_ramiku(200, -60)
                 : c.list == Podklad::ramik_bez_profilu
                     ? listy::plech_v_ramiku(200, -60, listy::HRANA, {}, {}, {u"Pos. 12"_s, u"1:10"_s, u"S235JR"_s})
                     : listy::vypalok(u"Qty: 2"_s);
        double y = 20;
        for (const QString& t : c.papier) l.v.text_perom(l.v.papier(), t, 200, y -= 6, 3.0);
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"texty_rozlozenia"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        const bool ramik = c.list == Podklad::ramik || c.list == Podklad::ramik_bez_profilu;
        if (c.menuje) {
            rucne(r, ramik ? u"12"_s : base::to_q(c.meno), c.pocet, base::to_q(c.menuje));
            continue;
        }
        EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
        if (c.list == Podklad::stitky)
            for (const Diel& x : stitky_diely()) napisany(r, x);
        else if (ramik)
            napisany(r, ramik_diel(c.pocet));
        else
            napisany(r, vypalok_diel(base::to_q(c.meno), 2));
        if (c.papier.size() > 1)
            EXPECT_TRUE(r.rep.riadky.front().at(u"info"_s).contains(u"„"_s + c.papier.back() + u"“"_s)) << spoj(r);
    }
}

TEST(Dxf2nc1FiguryListu, ALayoutsDrawingBesideTheModelSpacesPartsIsNamedUnlessItIsTheSheetsFurniture) {
    // Beside the flame-cut plate 200 × 100 "Qty: 2" of the model space, a
    // layout that draws a hole or a plate's outline (alone, with a hole, or
    // with its own "Pos. 13") draws what no reading took: the plate written,
    // a manual record of the sheet naming that drawing. A frame round
    // the layout's viewport, a title block's cell holding its fields and a
    // logo in that cell are the sheet's furniture: the plate written.
    using dxf::tags::Value;
    using dxf::tags::Vec3;
    const auto okno = [](dxf::entities::BaseLayout& p) {
        p.new_entity("VIEWPORT", {{"center", Value(Vec3{150, 100, 0})},
                                  {"width", Value(300.0)},
                                  {"height", Value(200.0)},
                                  {"id", Value(2LL)},
                                  {"view_center_point", Value(Vec3{100, 50, 0})},
                                  {"view_height", Value(200.0)}});
    };
    const auto obdlznik = [](List& l, double x0, double y0, double x1, double y1) {
        l.v.lwpoly(l.v.papier(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true, listy::PeroVykresu{u"0"_s});
    };
    const struct {
        const char* meno;
        std::function<void(List&)> papier;
        const char* menuje = nullptr;  // the manual row names it; none: written
    } pripady[] = {
        {"kruh", [](List& l) { l.v.kruh(l.v.papier(), 450, 50, 9); }, "kružnica r 9 so stredom x 450, y 50"},
        {"obrys", [&](List& l) { obdlznik(l, 400, 0, 500, 100); }, "v rozložení „Layout1“"},
        {"obrys_kruh",
         [&](List& l) {
             obdlznik(l, 400, 0, 500, 100);
             l.v.kruh(l.v.papier(), 450, 50, 9);
         },
         "kružnica r 9 so stredom x 450, y 50"},
        {"druhy_diel",
         [&](List& l) {
             obdlznik(l, 400, 0, 600, 100);
             l.v.text_na(l.v.papier(), u"Pos. 13"_s, 420, 40);
         },
         "v rozložení „Layout1“"},
        {"ramik",
         [&](List& l) {
             okno(l.v.papier());
             obdlznik(l, -10, -10, 420, 297);
             obdlznik(l, 300, 0, 410, 40);
             l.v.text_na(l.v.papier(), u"Maßstab 1:1"_s, 310, 20);
             l.v.kruh(l.v.papier(), 400, 30, 5);
         }},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l = listy::vypalok(u"Qty: 2"_s);
        c.papier(l);
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"kresba_rozlozenia"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        napisany(r, vypalok_diel(base::to_q(c.meno), 2));
        if (c.menuje) {
            EXPECT_EQ(r.rep.riadky.size(), 2u) << spoj(r);
            rucne(r, base::to_q(c.meno) + u"-rozlozenie"_s, 0, base::to_q(c.menuje));
            EXPECT_TRUE(menuje(r, u"rozloženie listu kreslí mimo modelspace"_s)) << spoj(r);
            continue;
        }
        EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
    }
}

TEST(Dxf2nc1FiguryListu, ALabelInTheLayoutOfALabelSheetIsReadAsItsLabel) {
    // The label sheet of plates 101, 102 and 103 in model space, and on its
    // layout a fourth label "4x P8x120-200" with its mark 104 and scale line
    // over its view at 1:10 (12 × 20 on the paper, a hole Ø1.4 at 4, 6),
    // drawn where the model's first label stands: a label states its sizes
    // and its view's scale itself, so it is a label of the sheet, read with
    // the others (hand numbers: 200 × 120 × 8, the hole Ø14 at 60, 80), exit
    // 0, the record saying the layout's labels were read.
    List l = stitkovy_list(STITKY());
    l.kam = &l.v.papier();
    l.stitok(0, 0, u"4x P8x120-200"_s, u"104"_s);
    l.obdlznik(0, -34, 12, -14);
    l.kruh(4, -34 + 6, 0.7);
    l.kam = nullptr;
    const Beh1 b = preved(l, u"stitok_rozlozenia"_s);
    EXPECT_EQ(b.beh.kod, 0) << spoj(b);
    std::vector<Diel> diely = stitky_diely();
    diely.push_back({u"104"_s, 4, 200, 120, 8, {{60, 80, 14}}});
    EXPECT_EQ(b.rep.riadky.size(), diely.size()) << spoj(b);
    for (const Diel& d : diely) napisany(b, d);
    for (const Riadok& r : b.rep.riadky)
        EXPECT_TRUE(r.at(u"info"_s).contains(u"štítky rozloženia „Layout1“"_s)) << spoj(b);
}

}  // namespace dxf2nc1_figury_listu_test

namespace dxf2nc1_figury_listu_test {
namespace {

// A flame-cut disc Ø200 drawn 1:1 as one circle, a hole Ø18 at its centre,
// and its captions.
List kotuc(const QStringList& texty) {
    List f;
    f.v.kruh(f.m(), 0, 0, 100, u"0"_s);
    f.v.kruh(f.m(), 0, 0, 9, u"0"_s);
    double y = 20;
    for (const QString& t : texty) f.v.text_na(f.m(), t, -60, y), y += 10;
    return f;
}

}  // namespace

TEST(Dxf2nc1FiguryListu, AStatedWidthOrLengthIsHeldAgainstTheDrawnPlateToTheRoundingOfItsFigure) {
    // Every reader's stated plate sizes against the plate it draws, a unit
    // off (named with both figures, no NC1) or exact (written as drawn):
    // the flame-cut plate 200 × 100 and disc Ø200 drawn 1:1 (the thickness
    // the text's), the label plate 102 (150 × 250 at 1:10), the Advance
    // cell 502 (80 × 600), the title block's plate 12 (200 wide) and the
    // heading 402 (150 wide).
    const struct {
        const char* meno;
        std::function<List()> list;
        QString poz;
        QStringList mena;  // named on the part's row; none: written exact
    } pripady[] = {
        {"pl_oboje",
         [] {
             return vypalok({u"Qty: 2"_s, u"PL12*150-250"_s});
         },
         u"pl_oboje"_s,
         {u"150 × 250"_s, u"200 × 100"_s}},
        {"pl_sirka",
         [] {
             return vypalok({u"Qty: 2"_s, u"PL12*101-200"_s});
         },
         u"pl_sirka"_s,
         {u"101 × 200"_s, u"200 × 100"_s}},
        {"pl_dlzka",
         [] {
             return vypalok({u"Qty: 2"_s, u"PL12*100-201"_s});
         },
         u"pl_dlzka"_s,
         {u"100 × 201"_s}},
        {"pl_desatiny",
         [] {
             return vypalok({u"Qty: 2"_s, u"PL12*100-200,4"_s});
         },
         u"pl_desatiny"_s,
         {u"100 × 200.4"_s}},
        {"bl",
         [] {
             return vypalok({u"Qty: 2"_s, u"BL 12x100x201"_s});
         },
         u"bl"_s,
         {u"100 × 201"_s}},
        {"fl",
         [] {
             return vypalok({u"Qty: 2"_s, u"FL 101x12"_s});
         },
         u"fl"_s,
         {u"šírku plechu 101"_s}},
        {"pl_len_sirka",
         [] {
             return vypalok({u"Qty: 2"_s, u"PL12*99"_s});
         },
         u"pl_len_sirka"_s,
         {u"šírku plechu 99"_s}},
        {"kotuc_sirka",
         [] {
             return kotuc({u"Qty: 2"_s, u"PL12*201"_s});
         },
         u"kotuc_sirka"_s,
         {u"šírku plechu 201"_s, u"200 × 200"_s}},
        {"kotuc_priemer",
         [] {
             return kotuc({u"Qty: 2"_s, u"PL12"_s, u"Ø201"_s});
         },
         u"kotuc_priemer"_s,
         {u"kotúč Ø201"_s, u"Ø200"_s}},
        {"kotuc_desatiny",
         [] {
             return kotuc({u"Qty: 2"_s, u"PL12"_s, u"Ø200,4"_s});
         },
         u"kotuc_desatiny"_s,
         {u"Ø200.4"_s}},
        {"stitok",
         [] {
             std::vector<Stitok> s = STITKY();
             s[1].text = u"5x P8x151-250"_s;
             return stitkovy_list(s);
         },
         u"102"_s,
         {u"151"_s}},
        {"bunka_dlzka",
         [] {
             std::vector<Bunka> b = BUNKY();
             b[1].profil = "PL 8x80x601";
             return advance_list(b);
         },
         u"502"_s,
         {u"601"_s}},
        {"ramik",
         [] {
             return listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s,
                                          {u"Pos. 12"_s, u"PL10*201"_s, u"1:10"_s});
         },
         u"12"_s,
         {u"201"_s}},
        {"nadpis",
         [] {
             std::vector<DielNadpisu> n = NADPISY();
             n[1].nadpis = u"Pos. 402 Blech 8x151x300 ... 3x"_s;
             return nadpisovy_list(n);
         },
         u"nadpis-402"_s,
         {u"151"_s}},
        // Sound: the sizes of the drawn plate, either way round.
        {"pl_presne",
         [] {
             return vypalok({u"Qty: 2"_s, u"PL12*100-200"_s});
         },
         u"pl_presne"_s,
         {}},
        {"pl_otocene",
         [] {
             return vypalok({u"Qty: 2"_s, u"PL12*200-100"_s});
         },
         u"pl_otocene"_s,
         {}},
        {"bl_presne",
         [] {
             return vypalok({u"Qty: 2"_s, u"BL 12x100x200"_s});
         },
         u"bl_presne"_s,
         {}},
        {"fl_presne",
         [] {
             return vypalok({u"Qty: 2"_s, u"FL 100x12"_s});
         },
         u"fl_presne"_s,
         {}},
        {"pl_desatiny_presne",
         [] {
             return vypalok({u"Qty: 2"_s, u"PL12*100,0-200"_s});
         },
         u"pl_desatiny_presne"_s,
         {}},
        {"kotuc_presne",
         [] {
             return kotuc({u"Qty: 2"_s, u"PL12*200"_s});
         },
         u"kotuc_presne"_s,
         {}},
        {"kotuc_priemer_presne",
         [] {
             return kotuc({u"Qty: 2"_s, u"PL12"_s, u"Ø200"_s});
         },
         u"kotuc_priemer_presne"_s,
         {}},
    };
    Davka d;
    for (const auto& c : pripady) d.pridaj(base::to_q(c.meno), c.list());
    const std::map<QString, Beh1> b = d.preved(u"rozmery_popisu"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        const std::vector<const Riadok*> rs = riadky(r, c.poz);
        ASSERT_EQ(rs.size(), 1u) << spoj(r);
        const Riadok& z = *rs.front();
        if (!c.mena.isEmpty()) {
            EXPECT_EQ(z.at(u"nc1"_s), QString()) << spoj(r);
            for (const QString& m : c.mena)
                EXPECT_TRUE(z.at(u"kontrola"_s).contains(m)) << m.toStdString() << "\n" << spoj(r);
            continue;
        }
        ASSERT_EQ(z.at(u"kontrola"_s), QString()) << spoj(r);
        QFile f(QDir(r.out).filePath(z.at(u"nc1"_s)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << spoj(r);
        const nc1::Part p = nc1::parse_text(QString::fromUtf8(f.readAll()));
        EXPECT_EQ(p.header.quantity, 2);
        EXPECT_DOUBLE_EQ(p.header.web_thickness, 12.0);
        const bool disk = QString::fromLatin1(c.meno).startsWith(u"kotuc"_s);
        EXPECT_DOUBLE_EQ(p.header.length, disk ? 200.0 : 200.0);
        EXPECT_DOUBLE_EQ(p.header.height, disk ? 200.0 : 100.0);
        ASSERT_EQ(p.holes.size(), disk ? 1u : 4u);
        EXPECT_DOUBLE_EQ(p.holes.front().diameter, 18.0);
    }
}

}  // namespace dxf2nc1_figury_listu_test

namespace dxf2nc1_figury_listu_test {
namespace {

// The plate 12 of `ramik_diel` (300 × 200 × 10, a hole Ø18) drawn 1:1 with
// its dimensions and no text of its own; beside it a title block
// "TITLE_A3" (a frame round "Pos. 12", "SECTION: PL10", "QTY: 3",
// "MATERIAL: S355J2") and, further off, a second block reference
// "TITLE_B" holding only `druhy`.
List dve_peciatky(const QString& druhy) {
    List l;
    l.obdlznik(0, 0, 300, 200);
    l.kruh(50, 50, 9);
    l.kota(0, 300, 0, -30);
    l.v.kota(l.m(), {-30, 100, 0}, {0, 0, 0}, {0, 200, 0}, 90.0, u"200"_s);
    dxf::entities::BaseLayout& a = l.v.blok(u"TITLE_A3"_s);
    l.v.lwpoly(a, {{0, 0}, {180, 0}, {180, 60}, {0, 60}}, true);
    const QStringList texty = {u"Pos. 12"_s, u"SECTION: PL10"_s, u"QTY: 3"_s, u"MATERIAL: S355J2"_s};
    for (qsizetype i = 0; i < texty.size(); ++i) l.v.text_perom(a, texty[i], 5, 48 - 12.0 * double(i), 5);
    l.v.vloz_na(l.m(), u"TITLE_A3"_s, 400, -100);
    dxf::entities::BaseLayout& b = l.v.blok(u"TITLE_B"_s);
    l.v.text_perom(b, druhy, 5, 48, 5);
    l.v.vloz_na(l.m(), u"TITLE_B"_s, 650, -100);
    return l;
}

}  // namespace

TEST(Dxf2nc1FiguryListu, TwoTitleBlocksStatingAFigureAreHeldTogether) {
    // Each figure a title block states (count, grade, the plate's section,
    // mark) stated again by a second title block set apart from the first:
    // the same figure is the part's (written, exit 0, the NC1 header's
    // count and grade the blocks'); another figure, or one that is none,
    // leaves the part a manual row naming what the blocks state (exit 1,
    // no NC1). The second block stands farther from the plate than the
    // first, as a template's title block beside the export's does.
    const struct {
        const char* nazov;
        QString druhy;     // the second title block's text
        QStringList mena;  // what the manual row names; none: written
        int pocet = 3;     // the manual row's count
    } pripady[] = {
        {"count agrees", u"QTY: 3"_s, {}},
        {"count differs", u"QTY: 4"_s, {u"QTY: 3"_s, u"QTY: 4"_s}},
        {"count unreadable", u"QTY: 3O"_s, {u"QTY: 3O"_s}, 0},
        {"grade agrees", u"MATERIAL: S355J2"_s, {}},
        {"grade differs", u"MATERIAL: S235JR"_s, {u"S355J2"_s, u"MATERIAL: S235JR"_s}},
        {"grade unreadable", u"MATERIAL: S3S5J2"_s, {u"S355J2"_s, u"MATERIAL: S3S5J2"_s}},
        {"section agrees", u"SECTION: PL10"_s, {}},
        {"section differs", u"SECTION: PL12"_s, {u"SECTION: PL10"_s, u"SECTION: PL12"_s}},
        {"section unreadable", u"SECTION: PL1O"_s, {u"SECTION: PL1O"_s}},
        {"mark agrees", u"Pos. 12"_s, {}},
        {"mark differs", u"Pos. 13"_s, {u"Pos. 12"_s, u"Pos. 13"_s}},
        {"mark unreadable", u"Pos. 1 2"_s, {u"Pos. 1 2"_s}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.nazov);
        const Beh1 b = preved(dve_peciatky(p.druhy), u"peciatky_"_s + QString::number(&p - pripady));
        if (p.mena.isEmpty()) {
            EXPECT_EQ(b.beh.kod, 0) << spoj(b);
            napisany(b, ramik_diel(3));
            QFile f(QDir(b.out).filePath(u"12.nc1"_s));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(nc1::parse_text(QString::fromUtf8(f.readAll())).header.grade, u"S355J2"_s);
            continue;
        }
        EXPECT_EQ(b.beh.kod, 1) << spoj(b);
        EXPECT_TRUE(QDir(b.out).entryList({u"*.nc1"_s}, QDir::Files).isEmpty()) << spoj(b);
        ASSERT_EQ(riadky(b, u"12"_s).size(), 1u) << spoj(b);
        for (const QString& m : p.mena) rucne(b, u"12"_s, p.pocet, u"„"_s + m);
    }
}

}  // namespace dxf2nc1_figury_listu_test
