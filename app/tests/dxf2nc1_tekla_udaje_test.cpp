// Tekla sheets the tests' writer draws from NC1 files, through the drawing
// converter's command: what each sheet states of its part (its heading, its
// parts list, its assembly list's rows and its mark) against one another
// and against the part, every figure it states read whole, a plate's
// cut-outs drawn in its outline, and the notches at a flange's end.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <QDir>
#include <QFile>

#include "app/tests/dxf2nc1_harky.hpp"
#include "app/tests/dxf2nc1_odmietnuty.hpp"
#include "app/tests/dxf2nc1_objem.hpp"
#include "base/figury.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "nc1/parser.hpp"
#include "order/tests/nc1_profil.hpp"
#include "order/tests/nc1_zhoda.hpp"
#include "tekla/harky_suboru.hpp"
#include "tekla/tests/diel_harok_dwg.hpp"
#include "tekla/tests/diel_harok_list.hpp"
#include "tekla/tests/diel_harok_nc1.hpp"

namespace dxf2nc1_tekla_udaje_test {

namespace {

using namespace Qt::StringLiterals;

using dxf2nc1_harky::spravy;
std::string f(double v) { return nc1harok::text_koty(v); }

using nc1profil::ak;
using nc1profil::obdlznik;
using nc1profil::Roh;

using dxf2nc1_harky::odmietnuty;

}  // namespace

// A round cut-out of a plate drawn in its outline as two half circles, as
// an export computes each half: their radii or centres a few units of the
// last digit apart, astride a step of the hundredth (Ø78.6 at 1:4 drawn
// with radii 9.824999999999989 and 9.825000000000017). Each sheet gives
// its plate with the hole, as its file, at the size drawn (the hole was
// left out, no word, exit 0; then moved to the half millimetre, Ø78.5 for
// 78.6, with a warning and exit 0). Drawn with a gap (halves of 170° each),
// the arcs close no circle: the record names the arc the written plate
// lacks, exit 1, no file.
TEST(PlateOutlines, ACutOutOfTwoHalfArcsApartInTheirLastDigitsIsItsHole) {
    struct Pripad {
        double d, s, x, y;
        // Which of centre x, centre y and radius (drawn units) the halves
        // hold apart, by these amounts either way.
        std::array<double, 3> od;
        double medzera = 0;  // each half this many degrees short
    };
    const std::vector<Pripad> pripady = {
        {78.6, 4, 400, 137.5, {0, 0, 1.4e-14}},   // radius 9.825 astride
        {66.6, 4, 400, 137.5, {0, 0, 1e-14}},     // 8.325
        {76.6, 4, 400, 137.5, {0, 0, 1e-14}},     // 9.575
        {78.2, 4, 400, 137.5, {0, 0, 1e-14}},     // 9.775
        {78.7, 10, 400, 137.5, {0, 0, 1e-15}},    // 3.935
        {81.4, 4, 400, 137.5, {0, 0, 1e-14}},     // 10.175
        {78.4, 40, 401, 137, {1e-13, 1e-13, 0}},  // centre 10.025, 3.425
        {78.6, 4, 400, 137.5, {0, 0, 1.4e-14}, 10},
    };
    // PL 8 × 275 × 1333 with one hole Ø d at (x, y).
    const auto plech = [](double x, double y, double d) {
        const std::string bo = "BO\n  v " + f(x) + " " + f(y) + " " + f(d) + "\n";
        return tekla::testy::nc1_rucne("PL8*275", "B", 1333, 275, 8, 8, 8, 0, {0, 0, 0, 0},
                                       ("AK\n  v 0 0 0\n  1333 0 0\n  1333 275 0\n  0 275 0\n  0 0 0\n" + bo).c_str());
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        nc1profil::Volby vo;
        vo.s = c.s, vo.diery_v_obryse = true, vo.akost = "S235JR", vo.poz = "P43";
        tekla::testy::Harok h = nc1profil::harok(nc1::parse_text(plech(c.x, c.y, c.d)), vo);
        // The two halves of the hole, each as the export computed it.
        int polovica = 0;
        for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all()) {
            if (!b->name().startsWith(u"Part-"_s)) continue;
            for (dxf::entities::Entity* e : b->query("ARC")) {
                auto* a = e->as<dxf::entities::Arc>();
                if (std::fabs(a->radius() - c.d / 2 / c.s) > 1e-6) continue;
                const double z = polovica++ == 0 ? -1 : 1;
                const dxf::tags::Vec3 st = a->center();
                e->dxf().set("center", dxf::tags::Value(dxf::tags::Vec3{st.x + z * c.od[0], st.y + z * c.od[1], 0}));
                e->dxf().set("radius", dxf::tags::Value(a->radius() + z * c.od[2]));
                if (c.medzera > 0) e->dxf().set("end_angle", dxf::tags::Value(a->end_angle() - c.medzera));
            }
        }
        EXPECT_EQ(polovica, 2);
        harky.push_back(std::move(h));
        mena << QStringLiteral("P43-%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE("Ø" + f(c.d) + " at 1:" + f(c.s) + (c.medzera > 0 ? ", halves short" : ""));
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (c.medzera > 0) {
            odmietnuty(v, u"v kresbe oblúk R39.3 so stredom x 400, y 137.5, zapísaný diel ho nemá"_s);
            continue;
        }
        // A size no mark states is the drawn one, not moved to the half
        // millimetre.
        EXPECT_EQ(v.kod, 0) << spravy(v);
        EXPECT_FALSE(v.varovania().contains(u"Ø z výkresu"_s)) << spravy(v);
        EXPECT_TRUE(v.info().contains(u"pohľad 1: diera plechu nakreslená v obryse (dva polkruhy)"_s)) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(plech(c.x, c.y, c.d)), 0.01), "")
            << spravy(v);
    }
}

// A round cut-out of a plate drawn as one CIRCLE in the plate's block (Ø80
// at 1:10, Ø66.6 at 1:5, Ø120 at 1:20, directly and through the DWG form),
// or as a ring of chords (16, 36 or 48 of them, as the export to DWG
// writes a circle; 16 or 48 in the direct form, as a writer of polylines
// draws one): its hole, as the same cut-out of two half arcs gives (each
// was refused, as an arc in the outline or as edges no cut explains), at
// the size drawn: Ø78.6, 64.3, 100.7, a pipe's 33.7 and 48.3 and 81.4 were
// written to the half millimetre (78.5, 64.5, …) with exit 0.
TEST(PlateOutlines, ACutOutDrawnAsOneCircleOrARingOfChordsIsItsHole) {
    const struct {
        double d, s;
        bool kruh;       // one CIRCLE; else the export's two half arcs
        int tetiv = 0;   // through the DWG form, this many chords to a quarter circle; 0: direct
        int priamo = 0;  // in the direct form, the cut-out's arcs as this many chords to a quarter
    } pripady[] = {{80, 10, true},        {66.6, 5, true},         {120, 20, true},    {80, 10, true, 4},
                   {90, 10, false, 4},    {90, 10, false, 9},      {90, 5, false, 12}, {90, 10, false, 0, 12},
                   {90, 10, false, 0, 4}, {66.6, 5, false, 0, 12}, {78.6, 10, true},   {64.3, 10, true, 4},
                   {100.7, 10, true},     {33.7, 10, true},        {48.3, 10, false},  {81.4, 10, false, 4},
                   {66.6, 10, false, 9}};
    const auto plech = [](double d) {
        return tekla::testy::nc1_rucne(
            "PL10*300", "B", 800, 300, 10, 10, 10, 0, {0, 0, 0, 0},
            ("AK\n  v 0 0 0\n  800 0 0\n  800 300 0\n  0 300 0\n  0 0 0\nBO\n  v 400 150 " + f(d) + "\n").c_str());
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1profil::Volby vo;
        vo.s = c.s, vo.diery_v_obryse = true, vo.poz = "P7";
        tekla::testy::Harok h = nc1profil::harok(nc1::parse_text(plech(c.d)), vo);
        if (c.kruh) {
            int kruhy = 0;
            for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all()) {
                if (!b->name().startsWith(u"Part-"_s)) continue;
                std::optional<dxf::tags::Vec3> stred;
                for (dxf::entities::Entity* e : b->query("ARC")) {
                    auto* a = e->as<dxf::entities::Arc>();
                    if (std::fabs(a->radius() - c.d / 2 / c.s) > 1e-6) continue;
                    stred = a->center();
                    b->delete_entity(e);
                }
                if (stred) h.v.kruh(*b, stred->x, stred->y, c.d / 2 / c.s), ++kruhy;
            }
            EXPECT_EQ(kruhy, 1);
        }
        if (c.tetiv > 0) tekla::testy::na_dwg(h, c.tetiv);
        for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all()) {
            if (c.priamo == 0 || !b->name().startsWith(u"Part-"_s)) continue;
            for (dxf::entities::Entity* e : b->query("ARC")) {
                const auto* a = e->as<dxf::entities::Arc>();
                if (std::fabs(a->radius() - c.d / 2 / c.s) > 1e-6) continue;
                const dxf::tags::Vec3 st = a->center();
                const double a0 = a->start_angle(), a1 = a0 + 180, r = a->radius();
                const auto bod = [&](int i) {
                    const double u = (a0 + (a1 - a0) * i / (2 * c.priamo)) * std::numbers::pi / 180;
                    return dxf::tags::Vec3{st.x + r * std::cos(u), st.y + r * std::sin(u), 0};
                };
                for (int i = 0; i < 2 * c.priamo; ++i) b->add_line(bod(i), bod(i + 1));
                b->delete_entity(e);
            }
        }
        harky.push_back(std::move(h));
        mena << QStringLiteral("kruh%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE("Ø" + f(c.d) + " at 1:" + f(c.s) + (c.kruh ? ", one circle" : ", two half arcs") +
                     (c.tetiv > 0 ? ", DWG, " + std::to_string(c.tetiv) + " chords to a quarter" : "") +
                     (c.priamo > 0 ? ", direct, " + std::to_string(c.priamo) + " chords to a quarter" : ""));
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(plech(c.d)), 0.01), "") << spravy(v);
        EXPECT_FALSE(v.varovania().contains(u"Ø z výkresu"_s)) << spravy(v);
        EXPECT_TRUE(v.info().contains(u"pohľad 1: diera plechu nakreslená v obryse ("_s +
                                      (c.kruh ? u"kružnica"_s : u"dva polkruhy"_s)))
            << spravy(v);
    }
}

// A hole made as a cut in a section, drawn as one CIRCLE in the part's own
// block as a plate's cut-out is: a Ø22 hole and a Ø150 round opening in an
// IPE 400's web (the opening also through the DWG form), openings Ø120.3
// and Ø100 in an HEB 260's web, Ø18 in a UPN 240's web and in an L 100 ×
// 75 × 8's leg, Ø22 in an RHS 200 × 100 × 8's front wall: each comes back
// as its file, the hole in the face the view shows (each was refused,
// "oblúk v obryse — ručne", exit 1).
TEST(SectionCuts, AHoleDrawnAsACircleInThePartsOutlineIsItsFacesHole) {
    const struct {
        const char* profil;
        double L, x, y, d;
        int tetiv = 0;  // through the DWG form, this many chords to a quarter circle; 0: direct
    } pripady[] = {
        {"IPE400", 3000, 1500, 200, 22},    {"IPE400", 3000, 1500, 200, 150},      {"IPE400", 3000, 1500, 200, 150, 9},
        {"HEB260", 2400, 1200, 130, 120.3}, {"HEB260", 2000, 1000, 130, 100},      {"UPN240", 1500, 750, 120, 18},
        {"L100*75*8", 1200, 600, 55, 18},   {"RHS200*100*8", 2000, 1000, 100, 22},
    };
    const auto subor = [](const auto& c) {
        const auto rez = drawing::diery::prierez(QString::fromLatin1(c.profil));
        EXPECT_TRUE(rez) << c.profil;
        if (!rez) return QString();
        const std::string bo = "BO\n  v " + f(c.x) + " " + f(c.y) + " " + f(c.d) + "\n";
        // Every face's plain outline: the web's (a leg's, a wall's) and the
        // flanges' (the other leg's, the walls' across).
        std::string bloky = ak("v", obdlznik(c.L, rez->h));
        if (rez->kod == u"L"_s) bloky += ak("u", obdlznik(c.L, rez->b));
        else
            bloky += ak("o", obdlznik(c.L, rez->b)) + ak("u", obdlznik(c.L, rez->b));
        if (rez->kod == u"M"_s) bloky += ak("h", obdlznik(c.L, rez->h));
        return tekla::testy::nc1_rucne(c.profil, rez->kod.toLatin1().constData(), c.L, rez->h, rez->b, rez->tf, rez->tw,
                                       rez->r, {0, 0, 0, 0}, (bloky + bo).c_str());
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1profil::Volby vo;
        vo.s = 10, vo.diery_v_obryse = true, vo.poz = "Z5";
        tekla::testy::Harok h = nc1profil::harok(nc1::parse_text(subor(c)), vo);
        // The hole's two half circles as one CIRCLE of the part's block.
        int kruhy = 0;
        for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all()) {
            if (!b->name().startsWith(u"Part-"_s)) continue;
            std::optional<dxf::tags::Vec3> stred;
            for (dxf::entities::Entity* e : b->query("ARC")) {
                auto* a = e->as<dxf::entities::Arc>();
                if (std::fabs(a->radius() - c.d / 2 / vo.s) > 1e-6) continue;
                stred = a->center();
                b->delete_entity(e);
            }
            if (stred) h.v.kruh(*b, stred->x, stred->y, c.d / 2 / vo.s), ++kruhy;
        }
        EXPECT_EQ(kruhy, 1) << c.profil;
        if (c.tetiv > 0) tekla::testy::na_dwg(h, c.tetiv);
        harky.push_back(std::move(h));
        mena << QStringLiteral("rez%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(std::string(c.profil) + ", Ø" + f(c.d) + (c.tetiv > 0 ? ", DWG" : ""));
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(subor(c)), 0.01), "") << spravy(v);
    }
}

// A plate's window with rounded corners (200 × 130 with R20 at 1:10,
// directly and through the DWG form, R10 and R40 at 1:5; two corners
// rounded and two square), an obround one (two lines and two half circles,
// along the plate and across it): its inner contour, each arc as drawn
// (each was refused as an arc in the outline no end cut takes). A window of
// eight corners near one circle (200 × 130 with its corners cut off 10 ×
// 10, a regular octagon) is the window (each was taken for a circle drawn
// as chords and refused).
TEST(PlateOutlines, AWindowWithRoundedCornersIsItsInnerContour) {
    // A ring counter-clockwise, each arc's radius on the corner it starts at.
    const auto ik = [](const std::vector<std::array<double, 3>>& body) {
        std::string t = "IK\n  v";
        for (std::size_t i = 0; i <= body.size(); ++i) {
            const auto& [x, y, r] = body[i % body.size()];
            t += "  " + f(x) + " " + f(y) + " " + f(i == body.size() ? 0 : r) + "\n";
        }
        return t;
    };
    // The window 250..450 × 60..190 with corners of radius r (0: cut off
    // r × r); with two corners square, those at (450, 60) and (250, 190).
    const auto obdlznik_r = [&](double r, bool vsetky, bool skosene = false) {
        const double q = skosene ? 0 : r;
        if (!vsetky)
            return ik({{250 + r, 60, 0},
                       {450, 60, 0},
                       {450, 190 - r, q},
                       {450 - r, 190, 0},
                       {250, 190, 0},
                       {250, 60 + r, q}});
        return ik({{250 + r, 60, 0},
                   {450 - r, 60, q},
                   {450, 60 + r, 0},
                   {450, 190 - r, q},
                   {450 - r, 190, 0},
                   {250 + r, 190, q},
                   {250, 190 - r, 0},
                   {250, 60 + r, q}});
    };
    std::vector<std::array<double, 3>> osem;
    for (int i = 0; i < 8; ++i) {
        const double u = (22.5 + 45 * i) * std::numbers::pi / 180;
        osem.push_back({300 + 50 * std::cos(u), 125 + 50 * std::sin(u), 0});
    }
    const auto plech = [](const std::string& okno) {
        return tekla::testy::nc1_rucne(
            "PL12*250", "B", 700, 250, 12, 12, 12, 0, {0, 0, 0, 0},
            ("AK\n  v 0 0 0\n  700 0 0\n  700 250 0\n  0 250 0\n  0 0 0\n" + okno + "BO\n  v 80 80 22\n").c_str());
    };
    const struct {
        std::string nazov, okno;
        double s;
        bool dwg = false;
    } pripady[] = {
        {"R20", obdlznik_r(20, true), 10},
        {"R20, DWG", obdlznik_r(20, true), 10, true},
        {"R10", obdlznik_r(10, true), 5},
        {"R40", obdlznik_r(40, true), 5},
        {"R20, two corners square", obdlznik_r(20, false), 10},
        {"corners cut off 10", obdlznik_r(10, true, true), 5},
        {"an obround 160 × 60 along", ik({{350, 95, 0}, {450, 95, 30}, {450, 155, 0}, {350, 155, 30}}), 10},
        {"an obround 50 × 140 across", ik({{425, 80, 0}, {425, 170, 25}, {375, 170, 0}, {375, 80, 25}}), 10},
        {"a regular octagon R50", ik(osem), 10},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1profil::Volby vo;
        vo.s = c.s, vo.poz = "P8";
        tekla::testy::Harok h = nc1profil::harok(nc1::parse_text(plech(c.okno)), vo);
        if (c.dwg) tekla::testy::na_dwg(h);
        harky.push_back(std::move(h));
        mena << QStringLiteral("okno%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.nazov + " at 1:" + f(c.s));
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        if (!v.diel()) {
            ADD_FAILURE() << "no file\n" << spravy(v);
            continue;
        }
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(plech(c.okno)), 0.06), "") << spravy(v);
    }
}

// A plate PL10 300 × 1200 (a lifting lug, a tension bar) notched at one x in
// both long edges: rectangular notches 500..700 of equal and unequal depth
// at 1:5, 1:10 and 1:20 and through the export to DWG, with a hole between
// them, V notches, trapezoids, half-round notches R50 and narrow notches
// near an end. Each comes back as its file and its volume by the NC1-to-STEP
// converter is the plate's less the notches and the hole by hand (each was
// taken for a view broken there and refused, the notches' bottoms named as
// edges the part lacks).
TEST(PlateOutlines, ANotchAtOneXInBothEdgesIsNoBreakOfTheView) {
    using dxf2nc1_objem::objem;
    const auto bod = [](double x, double y, double r = 0) { return "  " + f(x) + " " + f(y) + " " + f(r) + "\n"; };
    struct Pripad {
        std::string nazov;
        std::string dole, hore;  // the points of the bottom edge from x 0 on, of the top edge from x L back
        double odobrate;         // the notches' area, mm²
        double s = 10, L = 1200;
        bool dwg = false, diera = false;
    };
    const double W = 300, t = 10;
    const auto obdlzniky = [&](double a, double b, double d1, double d2) {
        return std::pair{bod(a, 0) + bod(a, d1) + bod(b, d1) + bod(b, 0),
                         bod(b, W) + bod(b, W - d2) + bod(a, W - d2) + bod(a, W)};
    };
    std::vector<Pripad> pripady;
    for (const auto& [nazov, s, dwg, diera] : std::vector<std::tuple<std::string, double, bool, bool>>{
             {"rectangular notches 40 deep at 1:10", 10, false, false},
             {"rectangular notches 40 deep at 1:5", 5, false, false},
             {"rectangular notches 40 deep at 1:20", 20, false, false},
             {"rectangular notches 40 deep, the export to DWG", 10, true, false},
             {"rectangular notches 40 deep, a hole between them", 10, false, true}}) {
        const auto [d, h] = obdlzniky(500, 700, 40, 40);
        pripady.push_back({nazov, d, h, 2 * 200 * 40, s, 1200, dwg, diera});
    }
    {
        const auto [d, h] = obdlzniky(500, 700, 40, 60);
        pripady.push_back({"rectangular notches 40 and 60 deep", d, h, 200 * 100});
    }
    {
        const auto [d, h] = obdlzniky(300, 400, 40, 40);
        pripady.push_back({"notches 300..400 near an end of a plate 1500 long", d, h, 2 * 100 * 40, 10, 1500});
    }
    pripady.push_back({"V notches 50 deep", bod(500, 0) + bod(600, 50) + bod(700, 0),
                       bod(700, W) + bod(600, W - 50) + bod(500, W), 2 * 100 * 50});
    pripady.push_back({"trapezoid notches 500..700 at the edge, 550..650 at 40",
                       bod(500, 0) + bod(550, 40) + bod(650, 40) + bod(700, 0),
                       bod(700, W) + bod(650, W - 40) + bod(550, W - 40) + bod(500, W), 2 * 150 * 40});
    pripady.push_back({"half-round notches R50 at x 600", bod(550, 0, -50) + bod(650, 0),
                       bod(650, W, -50) + bod(550, W), 50 * 50 * std::numbers::pi});
    const auto plech = [&](const Pripad& c) {
        const std::string ak = "AK\n  v 0 0 0\n" + c.dole + bod(c.L, 0) + bod(c.L, W) + c.hore + bod(0, W) + bod(0, 0);
        return tekla::testy::nc1_rucne("PL10*300", "B", c.L, W, t, t, t, 0, {0, 0, 0, 0},
                                       (ak + (c.diera ? "BO\n  v 600 150 22\n" : "")).c_str());
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        nc1profil::Volby vo;
        vo.s = c.s, vo.poz = "W1";
        tekla::testy::Harok h = nc1profil::harok(nc1::parse_text(plech(c)), vo);
        if (c.dwg) tekla::testy::na_dwg(h);
        harky.push_back(std::move(h));
        mena << QStringLiteral("pas%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        if (!v.diel()) {
            ADD_FAILURE() << "no file\n" << spravy(v);
            continue;
        }
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(plech(c)), 0.06), "") << spravy(v);
        QFile subor(QDir(v.priecinok).filePath(v.nc1.begin()->first));
        ASSERT_TRUE(subor.open(QIODevice::ReadOnly));
        const double V = (c.L * W - c.odobrate) * t - (c.diera ? 11 * 11 * std::numbers::pi * t : 0);
        EXPECT_NEAR(objem(QString::fromUtf8(subor.readAll())), V, 0.001 * V) << spravy(v);
    }
}

// A gusset PL12 400 × 300 at 1:10 whose long edge from (400, 60) to (60,
// 300) is an arc, concave (R250, R500, R2000) or convex (R500, R2000),
// and R250 through the DWG form: its outline with the arc as drawn.
// Each but R250 was refused: the view check lost the drawn arc whose
// centre lies beyond the view, and the outline took the straight top edge
// into an arc of a large radius whose circle its far end lies near.
// Through the DWG form the R500 arc (49°) is drawn as two chords, which the
// sheet does not tell from two edges: the file is written with the record
// naming the two lines and their radius (written as two edges, no word).
TEST(PlateOutlines, AnEdgeOfALargeRadiusIsItsArc) {
    const auto plech = [](double r) {
        return tekla::testy::nc1_rucne(
            "PL12*300", "B", 400, 300, 12, 12, 12, 0, {0, 0, 0, 0},
            ("AK\n  v 0 0 0\n  400 0 0\n  400 60 " + f(r) + "\n  60 300 0\n  0 300 0\n  0 0 0\nBO\n  v 50 50 18\n")
                .c_str());
    };
    // Radius (< 0 clockwise: the edge concave), through the DWG form.
    const std::pair<double, bool> pripady[] = {{-250, false}, {-500, false}, {-2000, false}, {500, false},
                                               {2000, false}, {-250, true},  {-500, true},   {500, true}};
    const QString tetivy = u"ako tetivy oblúka z exportu do DWG"_s;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& [r, dwg] : pripady) {
        nc1profil::Volby vo;
        vo.s = 10, vo.poz = "G1";
        tekla::testy::Harok h = nc1profil::harok(nc1::parse_text(plech(r)), vo);
        if (dwg) tekla::testy::na_dwg(h);
        harky.push_back(std::move(h));
        mena << QStringLiteral("styk%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto& [r, dwg] = pripady[i];
        SCOPED_TRACE("R" + f(r) + (dwg ? ", DWG" : ""));
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        if (!v.diel()) {
            ADD_FAILURE() << "no file\n" << spravy(v);
            continue;
        }
        if (dwg && std::fabs(r) == 500) {
            EXPECT_TRUE(
                v.varovania().contains(u"dve čiary obrysu pri x 60–400 ležia na jednej kružnici R 500 "_s + tetivy))
                << spravy(v);
            continue;
        }
        EXPECT_FALSE(v.varovania().contains(tetivy)) << spravy(v);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(plech(r)), 0.06), "") << spravy(v);
    }
}

// A notch 100 long at a part end in the toe of flange o, on the side
// toward the front view's viewer or away from it, of HEA 140/300, HEB 180,
// HEM 200 and IPE 200/270/360/450, seen from above. As an export draws the
// sheet, flange u shows through the notch: first and third angle, views
// broken, through DWG, each comes back as its file, the notch in flange o
// alone. Notched
// in both flanges, the front view drawing the flank across both (or the
// view from below drawing u's own notch), both. Drawn without flange u
// through the notch (nor the flank in the front view), nothing tells
// whether u is notched: an error names the notch, exit 1, no file (both
// flanges were written notched, 20,060 (IPE 200) to 119,375 mm³ (HEM 200) less than
// the part, exit 0).
TEST(FlangeNotches, ANotchAtAFlangesEndIsInThatFlangeOrUndecided) {
    using dxf2nc1_objem::objem;
    struct Pripad {
        std::string nazov;
        QString nc1;
        nc1profil::Volby vo;
        bool obe = false;  // notched in both flanges
        double zlom_od = 0, zlom_po = 0;
        QString chyba{};      // the record's error; none: back as the file
        double odobrate = 0;  // the notches' steel, mm³
        bool dwg = false;     // through the export to DWG
    };
    std::vector<Pripad> pripady;
    QString rovny;  // an unnotched twin's file, for its volume
    const char* profily[] = {"HEA140", "HEA300", "HEB180", "HEM200", "IPE200", "IPE270", "IPE360", "IPE450"};
    for (std::size_t k = 0; k < std::size(profily); ++k) {
        const char* meno = profily[k];
        const auto rez = drawing::diery::prierez(QString::fromLatin1(meno));
        ASSERT_TRUE(rez) << meno;
        const double L = 2000, H = rez->h, B = rez->b, tf = rez->tf, hl = (B - rez->tw) / 4, w = 100;
        // The notch at the toe y = B (toward the front view's viewer) or at
        // y = 0, at the start or, every other section, at the far end.
        const bool blizko = k % 2 == 0, koniec = k % 4 >= 2;
        const double x0 = koniec ? L - w : 0, x1 = koniec ? L : w, y0 = blizko ? B - hl : 0, y1 = blizko ? B : hl;
        std::vector<Roh> o;
        if (koniec) {
            o = blizko ? std::vector<Roh>{{0, 0}, {L, 0}, {L, y0}, {x0, y0}, {x0, B}, {0, B}}
                       : std::vector<Roh>{{0, 0}, {x0, 0}, {x0, y1}, {L, y1}, {L, B}, {0, B}};
        } else {
            o = blizko ? std::vector<Roh>{{0, 0}, {L, 0}, {L, B}, {x1, B}, {x1, y0}, {0, y0}}
                       : std::vector<Roh>{{0, y1}, {x1, y1}, {x1, 0}, {L, 0}, {L, B}, {0, B}};
        }
        const auto subor = [&](const std::vector<Roh>& fo, const std::vector<Roh>& fu) {
            return tekla::testy::nc1_rucne(meno, rez->kod.toLatin1().constData(), L, H, B, tf, rez->tw, rez->r,
                                           {0, 0, 0, 0}, (ak("v", obdlznik(L, H)) + ak("o", fo) + ak("u", fu)).c_str());
        };
        const QString jedna = subor(o, obdlznik(L, B)), obe = subor(o, o);
        if (k == 0) rovny = subor(obdlznik(L, B), obdlznik(L, B));
        // The depth as the file states it, to the hundredth.
        const double V = w * std::stod(f(hl)) * tf;
        const std::string n =
            std::string(meno) + (blizko ? ", near toe" : ", far toe") + (koniec ? " at the far end" : "");
        const auto vo = [](bool celny, bool zhora, bool zdola, bool tretie, bool hrany) {
            nc1profil::Volby v;
            v.s = 10, v.celny = celny, v.zhora = zhora, v.zdola = zdola, v.tretie = tretie, v.hrany = hrany;
            return v;
        };
        const QString nerozhodnute = u": zárez na konci pásnice o x "_s + base::to_q(f(x0)) + u"–"_s +
                                     base::to_q(f(x1)) + u": výkres neukazuje, či je aj v pásnici u"_s;
        pripady.push_back(
            {n + ", front view and from above", jedna, vo(true, true, false, false, true), false, 0, 0, {}, V});
        pripady.push_back({n + ", third angle", jedna, vo(true, true, false, true, true), false, 0, 0, {}, V});
        pripady.push_back({n + ", broken", jedna, vo(true, true, false, false, true), false, 600, 1400, {}, V});
        pripady.push_back({n + ", both flanges", obe, vo(true, true, false, false, true), true, 0, 0, {}, 2 * V});
        pripady.push_back({n + ", both flanges, from above and below",
                           obe,
                           vo(false, true, true, false, true),
                           true,
                           0,
                           0,
                           {},
                           2 * V});
        pripady.push_back({n + ", flange u not drawn", jedna, vo(true, true, false, false, false), false, 0, 0,
                           u"pohľad 2"_s + nerozhodnute, V});
        pripady.push_back({n + ", flange u not drawn, from above alone", jedna, vo(false, true, false, false, false),
                           false, 0, 0, u"pohľad 2"_s + nerozhodnute, V});
        pripady.push_back({n + ", through DWG", jedna, vo(true, true, false, false, true), false, 0, 0, {}, V, true});
        pripady.push_back({n + ", flange u not drawn, through DWG", jedna, vo(true, true, false, false, false), false,
                           0, 0, u"pohľad 2"_s + nerozhodnute, V, true});
    }
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        const nc1::Part diel = nc1::parse_text(c.nc1);
        harky.push_back(nc1profil::harok(diel, c.vo));
        if (c.zlom_po > c.zlom_od) nc1profil::zlom(harky.back(), diel, c.vo, c.zlom_od, c.zlom_po);
        if (c.dwg) tekla::testy::na_dwg(harky.back());
        mena << QStringLiteral("koniec%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    // The steel the notches take, against the solid builder's volumes of
    // the written file and the unnotched section (HEA 140's sheets).
    const double V_rovny = objem(rovny);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (!c.chyba.isEmpty()) {
            odmietnuty(v, c.chyba);
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(c.nc1), 0.06), "") << spravy(v);
        if (i < 9) {
            QFile subor(QDir(v.priecinok).filePath(v.nc1.begin()->first));
            ASSERT_TRUE(subor.open(QIODevice::ReadOnly));
            // The depth is measured from the drawing, to its hundredth.
            EXPECT_NEAR(V_rovny - objem(QString::fromUtf8(subor.readAll())), c.odobrate,
                        (c.obe ? 2 : 1) * 100 * 8.5 * 0.015);
        }
    }
}

// A notch at a part end in one flange's tip, its inner corner rounded (a
// quarter arc from the flank to the floor), of IPE 300/240, HEB 220 and
// HEA 260 in flange o seen from above or in flange u seen from below, at
// the near or far tip, at either end, and of UPE 200/180 at the toe: its
// file, the flange's outline with the
// radius on the flank's or the floor's end (each was refused as an arc in
// the outline away from the part's ends, exit 1, no file). The steel the
// notch takes is w·d less the corner the arc leaves, r²(1 − π/4), through
// the flange's thickness. Drawn without the far flange through the notch,
// the notch stays undecided, named; the view from above drawing it 5
// longer than the front view, the flank the front view draws is named.
TEST(FlangeNotches, ANotchAtAFlangesEndWithARoundedInnerCornerIsItsOutline) {
    using dxf2nc1_objem::objem;
    struct Pripad {
        std::string nazov;
        QString nc1;
        nc1profil::Volby vo;
        double odobrate = 0;  // the notch's steel, mm³
        QString chyba{};      // the record's error; none: back as the file
        bool dlhsi = false;   // the view from above draws the notch 5 longer
    };
    struct Rad {
        const char* profil;
        double w, d, r;  // the notch's length along the part, its depth, the corner's radius
    };
    const Rad rady[] = {{"IPE300", 200, 61, 15}, {"IPE240", 150, 45, 15}, {"HEB220", 180, 70, 15},
                        {"HEA260", 200, 80, 15}, {"UPE200", 180, 35, 12}, {"UPE180", 150, 30, 12}};
    std::vector<Pripad> pripady;
    std::vector<QString> rovne;  // each section unnotched, for the notch's steel
    std::vector<std::size_t> rovny_k;
    for (const Rad& rd : rady) {
        const auto rez = drawing::diery::prierez(QString::fromLatin1(rd.profil));
        ASSERT_TRUE(rez) << rd.profil;
        const bool kanal = rez->kod == u"U"_s;
        const double L = 3000, H = rez->h, B = rez->b, tf = rez->tf, w = rd.w, d = rd.d, r = rd.r;
        const auto subor = [&](const std::vector<Roh>& fo, const std::vector<Roh>& fu) {
            return tekla::testy::nc1_rucne(
                rd.profil, rez->kod.toLatin1().constData(), L, H, B, tf, rez->tw, rez->r, {0, 0, 0, 0},
                (ak("v", obdlznik(L, H)) + ak("o", fo) + ak("u", fu) + "BO\n  o 1100 " + f(B / 4) + " 22\n").c_str());
        };
        rovne.push_back(subor(obdlznik(L, B), obdlznik(L, B)));
        // The flange's outline counter-clockwise; the corner's arc turns
        // clockwise (r < 0) from the edge before it.
        const double x0 = L - w, y0 = B - d;
        const std::vector<std::pair<std::string, std::vector<Roh>>> zarezy = {
            {"near tip at the start", {{0, 0}, {L, 0}, {L, B}, {w, B}, {w, y0 + r, 0, 0, -r}, {w - r, y0}, {0, y0}}},
            {"far tip at the start", {{0, d}, {w - r, d, 0, 0, -r}, {w, d - r}, {w, 0}, {L, 0}, {L, B}, {0, B}}},
            {"near tip at the far end",
             {{0, 0}, {L, 0}, {L, y0}, {x0 + r, y0, 0, 0, -r}, {x0, y0 + r}, {x0, B}, {0, B}}},
            {"far tip at the far end", {{0, 0}, {x0, 0}, {x0, d - r, 0, 0, -r}, {x0 + r, d}, {L, d}, {L, B}, {0, B}}},
        };
        const double V = (w * d - r * r * (1 - std::numbers::pi / 4)) * tf;
        for (const auto& [kde, o] : zarezy) {
            // A channel's toe is at y = B (its web at y = 0).
            if (kanal && kde.starts_with("far")) continue;
            const std::string n = std::string(rd.profil) + ", " + kde;
            nc1profil::Volby hore;
            hore.s = 10, hore.zhora = true;
            pripady.push_back({n + ", flange o from above", subor(o, obdlznik(L, B)), hore, V});
            rovny_k.push_back(rovne.size() - 1);
            if (kde == "near tip at the start") {
                // The front view's flank at w against a flange that the view
                // from above ends at w + 5.
                pripady.push_back({n + ", the view from above 5 longer", subor(o, obdlznik(L, B)), hore, V,
                                   u"pohľad 1: pásnica o končí na x≈"_s + base::to_q(f(w)) + u" (hrana v jej páse)"_s,
                                   true});
                rovny_k.push_back(rovne.size() - 1);
            }
            if (kanal) continue;
            nc1profil::Volby zdola;
            zdola.s = 10, zdola.zdola = true;
            pripady.push_back({n + ", flange u from below", subor(obdlznik(L, B), o), zdola, V});
            rovny_k.push_back(rovne.size() - 1);
            // Nothing of flange u drawn through the notch: which flanges it
            // is in, the drawing does not tell.
            nc1profil::Volby bez = hore;
            bez.hrany = false;
            const double xa = kde.ends_with("start") ? 0 : x0, xb = kde.ends_with("start") ? w : L;
            pripady.push_back({n + ", flange u not drawn", subor(o, obdlznik(L, B)), bez, V,
                               u"pohľad 2: zárez na konci pásnice o x "_s + base::to_q(f(xa)) + u"–"_s +
                                   base::to_q(f(xb)) + u": výkres neukazuje, či je aj v pásnici u"_s});
            rovny_k.push_back(rovne.size() - 1);
        }
    }
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), c.vo));
        mena << QStringLiteral("roh%1.dxf").arg(mena.size() + 1);
        if (!c.dlhsi) continue;
        // The notch's flank, its corner's arc and the edges ending at them
        // moved 5 on along the part in the view from above alone.
        int posunute = 0;
        for (dxf::entities::BlockLayout* b : harky.back().v.doc().blocks().all()) {
            if (!b->name().startsWith(u"Part-"_s) || !b->name().endsWith(u" - 2"_s)) continue;
            const std::vector<dxf::entities::Entity*> obluky_ = b->query("ARC");
            if (obluky_.size() != 1) continue;
            const auto* a = obluky_[0]->as<dxf::entities::Arc>();
            const double od = a->center().x - 1e-6, po = a->center().x + a->radius() + 1e-6, dx = 5 / c.vo.s;
            const auto posun = [&](dxf::entities::Entity* e, const char* kluc) {
                const dxf::tags::Vec3 q = e->dxf().get_vec3(kluc);
                if (q.x < od || q.x > po) return;
                e->dxf().set(kluc, dxf::tags::Value(dxf::tags::Vec3{q.x + dx, q.y, q.z}));
                ++posunute;
            };
            posun(obluky_[0], "center");
            for (dxf::entities::Entity* e : b->query("LINE")) posun(e, "start"), posun(e, "end");
        }
        EXPECT_GE(posunute, 4) << c.nazov;
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    std::vector<double> V_rovne;
    for (const QString& t : rovne) V_rovne.push_back(objem(t));
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (!c.chyba.isEmpty()) {
            odmietnuty(v, c.chyba);
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        if (!v.diel()) {
            ADD_FAILURE() << "no file\n" << spravy(v);
            continue;
        }
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(c.nc1), 0.06), "") << spravy(v);
        QFile subor(QDir(v.priecinok).filePath(v.nc1.begin()->first));
        ASSERT_TRUE(subor.open(QIODevice::ReadOnly));
        EXPECT_NEAR(V_rovne[rovny_k[i]] - objem(QString::fromUtf8(subor.readAll())), c.odobrate, 0.002 * c.odobrate);
    }
}

// What a single-part sheet states of its part in three places: the heading
// "Pos. 2001, Anz. 8", the parts list (2001, S235JR, 8) and the part mark
// on the views. Stated alike, the part is written with them (the control:
// piece 2001, 8 pieces, S235JR). A mark that differs from the heading and
// the list (a renumbered drawing: 2002, or a beam's 1009 under 1001), one
// holding a zero-width space, a soft hyphen or a byte-order mark, or a
// heading of no part of the sheet: manual, naming each mark as written
// (the invisible letter spelled out), exit 1, no file (the part was written
// as the view's mark, 1 piece, no grade, exit 0), and no word that the sheet
// states no count (it was said beside the refusal). A mark holding an
// invisible letter on a sheet that states it nowhere else is named too
// (it was the file's name).
TEST(SheetMarks, AMarkThatDiffersFromTheHeadingAndTheListIsManualNamingBoth) {
    const QString plech = tekla::testy::nc1_rucne(
        "PL10*200", "B", 500, 200, 10, 10, 10, 0, {0, 0, 0, 0},
        "AK\n  v 0 0 0\n  500 0 0\n  500 200 0\n  0 200 0\n  0 0 0\nBO\n  v 100 100 22\n  v 400 100 22\n");
    const auto ipe = drawing::diery::prierez(u"IPE200"_s);
    ASSERT_TRUE(ipe);
    const QString nosnik =
        tekla::testy::nc1_rucne("IPE200", "I", 2000, ipe->h, ipe->b, ipe->tf, ipe->tw, ipe->r, {0, 0, 0, 0},
                                (ak("v", obdlznik(2000, 200)) + ak("o", obdlznik(2000, 100)) +
                                 ak("u", obdlznik(2000, 100)) + "BO\n  v 1000 70 22\n  v 1000 130 22\n")
                                    .c_str());
    struct Pripad {
        const char* nazov;
        QString nc1;
        std::string poz;  // the heading's and the list's mark
        int pocet;
        std::string akost;
        std::string znacka;       // the views' mark; as the list's when empty
        QString chyba{};          // the record's error; none: written
        bool iny_nadpis = false;  // a heading "Pos. 3005, Anz. 4" beside
        bool sam = false;         // no heading and no list: the mark alone
    };
    const QString zn = u" — výkres je prečíslovaný alebo uvádza iný diel, ručne"_s;
    const std::vector<Pripad> pripady = {
        {"stated alike", plech, "2001", 8, "S235JR", ""},
        {"a plate renumbered", plech, "2001", 8, "S235JR", "2002",
         u"značka dielu „2002“ v pohľadoch, ale nadpis „Pos. 2001, Anz. 8“ a kusovník dielu (značka „2001“) uvádzajú "
         u"„2001“"_s +
             zn},
        {"a beam renumbered", nosnik, "1001", 2, "S355J2", "1009",
         u"značka dielu „1009“ v pohľadoch, ale nadpis „Pos. 1001, Anz. 2“ a kusovník dielu (značka „1001“) uvádzajú "
         u"„1001“"_s +
             zn},
        {"a zero-width space in the mark", plech, "2001", 8, "S235JR", "2001\u200b",
         u"značka dielu „2001\\u200b“ v pohľadoch"_s},
        {"a soft hyphen in the mark", plech, "2001", 8, "S235JR", "20\u00ad01",
         u"značka dielu „20\\xad01“ v pohľadoch"_s},
        {"a byte-order mark before the mark", plech, "2001", 8, "S235JR", "\ufeff2001",
         u"značka dielu „\\ufeff2001“ v pohľadoch"_s},
        {"a zero-width space in the heading and the list", plech, "2001\u200b", 8, "S235JR", "2001",
         u"nadpis „Pos. 2001\\u200b, Anz. 8“ a kusovník dielu (značka „2001\\u200b“) uvádzajú „2001\\u200b“"_s},
        {"a heading of no part beside", plech, "2001", 8, "S235JR", "",
         u"značka dielu „2001“ v pohľadoch, ale nadpis „Pos. 3005, Anz. 4“ uvádza „3005“"_s + zn, true},
        {"a zero-width space in a mark alone", plech, "2001", 1, "", "2001\u200b",
         u"značka dielu „2001\\u200b“ obsahuje znak, ktorý nevidno — ručne"_s, false, true},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        nc1profil::Volby vo;
        vo.s = 10, vo.poz = c.poz, vo.pocet = c.pocet, vo.akost = c.akost, vo.zhora = c.nc1 == nosnik;
        const std::string znacka = c.znacka;
        vo.text = [znacka](const nc1profil::Text& t) {
            if (t.druh != nc1profil::Druh::znacka_dielu || znacka.empty()) return t.text;
            return t.text.substr(0, t.text.rfind(' ') + 1) + znacka;
        };
        harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), vo));
        if (c.iny_nadpis) tekla::testy::nadpis(harky.back(), "3005", 4, 300, -150);
        if (c.sam)
            for (dxf::entities::BlockLayout* b : harky.back().v.doc().blocks().all())
                if (b->name().startsWith(u"Unknown-1-"_s) || b->name().startsWith(u"workshop_part_list"_s))
                    for (dxf::entities::Entity* e : b->query("TEXT"))
                        if (!e->dxf().get_str("text").startsWith(u"1:"_s)) b->delete_entity(e);
        mena << QStringLiteral("znacka%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (!c.chyba.isEmpty()) {
            odmietnuty(v, c.chyba);
            // The heading and the list state the count: the records never
            // say the sheet leaves it out.
            if (!c.sam) EXPECT_FALSE(v.varovania().contains(u"počet kusov výkres neuvádza"_s)) << spravy(v);
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_EQ(v.nc1.begin()->first, base::to_q(c.poz) + u".nc1"_s);
        EXPECT_EQ(v.diel()->header.piece, base::to_q(c.poz));
        EXPECT_EQ(v.diel()->header.quantity, c.pocet);
        EXPECT_EQ(v.diel()->header.grade, base::to_q(c.akost));
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(c.nc1), 0.06), "") << spravy(v);
    }
}

// Each figure a Tekla sheet states, written damaged: a hole mark's
// diameter with a letter or a second number run on ("4 x D26O",
// "4 x D26-30"), a gauge note's pitch ("2 x f 18 w=50O"), an assembly list's
// quantity ("2,5") and its assemblies' count past any number, a part mark's
// length past any number. Each sheet ends in a record naming the text,
// exit 1, no file (each was read by its first digits, or its figure
// dropped, with exit 0); the sheets as drawn come back as their files.
TEST(StatedFigures, EveryFigureOfATeklaSheetIsReadWholeOrNamed) {
    const QString plech = tekla::testy::nc1_rucne("PL20*400", "B", 400, 400, 20, 20, 20, 0, {0, 0, 0, 0},
                                                  "AK\n  v 0 0 0\n  400 0 0\n  400 400 0\n  0 400 0\n  0 0 0\n"
                                                  "BO\n  v 50 50 26\n  v 350 50 26\n  v 50 350 26\n  v 350 350 26\n");
    const QString heb = tekla::testy::nc1_rucne("HEB100", "I", 1000, 100, 100, 10, 6, 12, {0, 0, 0, 0},
                                                (ak("v", obdlznik(1000, 100)) + ak("o", obdlznik(1000, 100)) +
                                                 ak("u", obdlznik(1000, 100)) + "BO\n  o 40 25 18\n  o 40 75 18\n")
                                                    .c_str());
    const std::string devat(400, '9');
    struct Pripad {
        std::string nazov;
        QString nc1;
        std::string znacka;  // the hole mark or gauge note; none when empty
        std::string plocha;
        double d = 0;
        bool pri_hranach = false;
        std::string kusovnik;  // the assembly list's quantity; no list when empty
        std::string zostava;   // its assembly line
        std::string dlzka;     // the part mark's length; as drawn when empty
        QString chyba{};       // what the record names; none: back as the file
    };
    const std::vector<Pripad> pripady = {
        {"a plate's hole mark", plech, "4 x D26", "v", 26},
        {"its diameter with a letter run on", plech, "4 x D26O", "v", 26, false, "", "", "",
         u"značka dier „4 x D26O“: „26O“ neudáva priemer"_s},
        {"its diameter with a second number", plech, "4 x D26-30", "v", 26, false, "", "", "",
         u"značka dier „4 x D26-30“: „26-30“ neudáva priemer"_s},
        {"a HEB 100's gauge note", heb, "2 x f 18 w=50", "o", 18, true},
        {"its pitch with a letter run on", heb, "2 x f 18 w=50O", "o", 18, true, "", "", "",
         u"popis „2 x f 18 w=50O“: „50O“ neudáva rozmer"_s},
        {"an assembly list", plech, "", "", 0, false, "1", "ASSEMBLY : Z1 : 1 -PCS"},
        {"its quantity a fraction", plech, "", "", 0, false, "2,5", "ASSEMBLY : Z1 : 1 -PCS", "",
         u"kusovník zostavy „2,5“"_s},
        {"its assemblies past any number", plech, "", "", 0, false, "1", "ASSEMBLY : Z1 : 99999999999999999999 -PCS",
         "", u"ASSEMBLY : Z1 : 99999999999999999999 -PCS"_s},
        {"a part mark's length past any number", plech, "", "", 0, false, "", "", devat,
         u"značka dielu „"_s + base::to_q(devat) + u"“"_s},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        nc1profil::Volby vo;
        vo.s = 5, vo.poz = "P1", vo.zhora = false;
        if (!c.znacka.empty()) vo.znacky = {{c.plocha, c.d, c.znacka, true, c.pri_hranach}};
        const std::string dlzka = c.dlzka;
        vo.text = [dlzka](const nc1profil::Text& t) {
            if (t.druh != nc1profil::Druh::znacka_dielu || dlzka.empty()) return t.text;
            const std::size_t a = t.text.find(" ... ") + 5;
            return t.text.substr(0, a) + dlzka + t.text.substr(t.text.find(' ', a));
        };
        harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), vo));
        if (!c.kusovnik.empty())
            tekla::testy::kusovnik_zostavy(harky.back(), {{"P1", "PL20*400", "S355J2", c.kusovnik.c_str(), "400"}},
                                           c.zostava.c_str());
        mena << QStringLiteral("figura%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (!c.chyba.isEmpty()) {
            odmietnuty(v, c.chyba);
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(c.nc1), 0.06), "") << spravy(v);
    }
}

// A beam HEB 100 × 1000 (no holes) whose part mark states no section, so
// that its part list's row states it: a row stating HEB 100 gives the part back as its
// file; one stating HEB 120 (h = b = 120) is refused, and the view's record
// names the row's section beside the height the view draws (it named the
// height alone). An angle L 200 × 200 × 24 likewise: a row stating
// L200*200*20 is refused naming the row's section and the heel's thickness
// its views draw (the record named the thickness 20 not found alone).
TEST(SheetLists, AListSectionTheViewsDoNotHoldIsNamedWithTheHeightTheyDraw) {
    const QString heb = tekla::testy::nc1_rucne(
        "HEB100", "I", 1000, 100, 100, 10, 6, 12, {0, 0, 0, 0},
        (ak("v", obdlznik(1000, 100)) + ak("o", obdlznik(1000, 100)) + ak("u", obdlznik(1000, 100))).c_str());
    const QString uholnik =
        tekla::testy::nc1_rucne("L200*200*24", "L", 1000, 200, 200, 24, 24, 18, {0, 0, 0, 0},
                                (ak("v", obdlznik(1000, 200)) + ak("u", obdlznik(1000, 200))).c_str());
    const struct {
        const QString* nc1;
        const char* profil;
        const char* chyba;  // none: back as the file
    } pripady[] = {
        {&heb, "HEB100", nullptr},
        {&heb, "HEB120", "výška 100.0 nie je h=120 ani b=120 profilu „HEB120“"},
        {&uholnik, "L200*200*24", nullptr},
        {&uholnik, "L200*200*20",
         "nenašla sa päta L (čiara hrúbky 20 pri okraji) profilu „L200*200*20“, v kresbe čiara hrúbky 24 pri okraji"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1profil::Volby vo;
        vo.s = 5, vo.poz = "P1", vo.zhora = false, vo.profil = c.profil;
        vo.text = [](const nc1profil::Text& t) {
            return t.druh == nc1profil::Druh::znacka_dielu ? std::string("Pos. P1") : t.text;
        };
        harky.push_back(nc1profil::harok(nc1::parse_text(*c.nc1), vo));
        mena << QStringLiteral("rad%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        SCOPED_TRACE(pripady[i].profil);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (pripady[i].chyba) {
            odmietnuty(v, base::to_q(pripady[i].chyba));
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(*pripady[i].nc1), 0.06), "") << spravy(v);
    }
}

// Every row of a sheet's assembly list is its part's or named: beside the
// row of the part drawn (P1), a row stating a part by its section and count
// under a position the list reads as none ("A:12", "10.5", none at all)
// is a manual record naming the row, exit 1 (the row was dropped without a
// word); a row of a position no view draws is named as such (as before).
// The part drawn is written as its file all the same.
TEST(SheetRows, ARowOfTheAssemblyListNoPartTookIsNamed) {
    const QString plech = tekla::testy::nc1_rucne("PL20*400", "B", 400, 400, 20, 20, 20, 0, {0, 0, 0, 0},
                                                  "AK\n  v 0 0 0\n  400 0 0\n  400 400 0\n  0 400 0\n  0 0 0\n"
                                                  "BO\n  v 50 50 26\n  v 350 50 26\n  v 50 350 26\n  v 350 350 26\n");
    const tekla::testy::RiadokKusovnika p1{"P1", "PL20*400", "S355J2", "1", "400"};
    struct Pripad {
        const char* nazov;
        std::vector<tekla::testy::RiadokKusovnika> riadky;
        QString chyba{};
    };
    const QString necitany = u"“ uvádza diel, ale nie značku dielu, ktorú kusovník číta — ručne"_s;
    const std::vector<Pripad> pripady = {
        {"the part's row alone", {p1}},
        {"a position with a colon",
         {p1, {"A:12", "HEA200", "S355J2", "4", "1000"}},
         u"kusovník zostavy: riadok „A:12 | HEA200 | S355J2 | 4 | 1000"_s + necitany},
        {"a decimal position",
         {p1, {"10.5", "HEA200", "S355J2", "4", "1000"}},
         u"kusovník zostavy: riadok „10.5 | HEA200 | S355J2 | 4 | 1000"_s + necitany},
        {"no position",
         {p1, {"", "HEA200", "S355J2", "4", "1000"}},
         u"kusovník zostavy: riadok „HEA200 | S355J2 | 4 | 1000"_s + necitany},
        {"a position no view draws",
         {p1, {"P7", "PL10*100", "S355J2", "2", "300"}},
         u"položka kusovníka bez vlastného detailu vo výkrese — značka vo výkrese nenájdená, ručne"_s},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        nc1profil::Volby vo;
        vo.s = 5, vo.poz = "P1";
        harky.push_back(nc1profil::harok(nc1::parse_text(plech), vo));
        tekla::testy::kusovnik_zostavy(harky.back(), c.riadky, "ASSEMBLY : Z1 : 1 -PCS");
        mena << QStringLiteral("riadky%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, c.chyba.isEmpty() ? 0 : 1) << spravy(v);
        if (!c.chyba.isEmpty()) EXPECT_TRUE(v.kontrola().contains(c.chyba)) << spravy(v);
        ASSERT_EQ(v.nc1.count(u"P1.nc1"_s), 1u) << spravy(v);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(v.nc1.at(u"P1.nc1"_s), nc1::parse_text(plech), 0.06), "")
            << spravy(v);
    }
}

}  // namespace dxf2nc1_tekla_udaje_test

namespace dxf2nc1_tekla_udaje_test {

namespace {

// The plate P1 of the sheets below: PL20*400, 400 × 400, four holes Ø26 at
// 50 from its edges.
const QString& plech_p1() {
    static const QString t =
        tekla::testy::nc1_rucne("PL20*400", "B", 400, 400, 20, 20, 20, 0, {0, 0, 0, 0},
                                "AK\n  v 0 0 0\n  400 0 0\n  400 400 0\n  0 400 0\n  0 0 0\n"
                                "BO\n  v 50 50 26\n  v 350 50 26\n  v 50 350 26\n  v 350 350 26\n");
    return t;
}

// One sheet of the plate P1 drawn at 1:5: its drawing options, what is
// drawn beside the part, the export to DWG.
struct HarokP1 {
    std::function<void(nc1profil::Volby&)> volby = {};
    std::function<void(tekla::testy::Harok&)> pridaj = {};
    bool dwg = false;
};

std::vector<dxf2nc1_harky::Vysledok> preved_p1(const std::vector<HarokP1>& listy, const QString& meno) {
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const HarokP1& l : listy) {
        nc1profil::Volby vo;
        vo.s = 5, vo.poz = "P1";
        if (l.volby) l.volby(vo);
        harky.push_back(nc1profil::harok(nc1::parse_text(plech_p1()), vo));
        if (l.pridaj) l.pridaj(harky.back());
        if (l.dwg) tekla::testy::na_dwg(harky.back());
        mena << meno.arg(mena.size() + 1);
    }
    return dxf2nc1_harky::preved(harky, mena);
}

// Refused naming `chyba` with no file, or (no `chyba`) P1.nc1 written as
// the plate, exit 0: true where it was written so.
bool ako_p1(const dxf2nc1_harky::Vysledok& v, const QString& chyba) {
    if (!chyba.isEmpty()) {
        odmietnuty(v, chyba);
        return false;
    }
    EXPECT_EQ(v.kod, 0) << spravy(v);
    if (v.nc1.count(u"P1.nc1"_s) != 1u) {
        ADD_FAILURE() << "no P1.nc1\n" << spravy(v);
        return false;
    }
    const std::string r = nc1zhoda::rozdiel_az_na_otocenie(v.nc1.at(u"P1.nc1"_s), nc1::parse_text(plech_p1()), 0.06);
    EXPECT_EQ(r, "") << spravy(v);
    return r.empty();
}

}  // namespace

// The plate P1 at 1:5, and each item of its sheet that no part takes: a
// second part mark in its view stating another position (exit 1 naming
// both; the view was written as the first mark's, exit 0, no word), a hole
// group drawn in a view of its own with no part lines round it (exit 1
// naming it; it was passed over), a dimension whose feet meet nothing the
// view draws (the file written, with a warning naming it; nothing named
// it). A second mark of the same position, and a dimension from the part's
// axis or a hole's centre, are the sheet's as drawn: exit 0, the file, none
// of these records.
TEST(SheetAccount, AMarkHoleGroupOrDimensionNoPartTakesIsNamed) {
    const QString meria = u"nemeria nič, čo pohľad kreslí"_s;
    struct Pripad {
        const char* nazov;
        std::function<void(tekla::testy::Harok&)> pridaj;
        QString chyba{};      // the record's error; none: written as the file
        QString varovanie{};  // a warning of the file written
    };
    const std::vector<Pripad> pripady = {
        {"as drawn", [](tekla::testy::Harok&) {}},
        {"a second mark of its position",
         [](tekla::testy::Harok& h) { h.znacka("1", "PL20*400 ... 400 Pos. P1", 40, 60); }},
        {"a second mark of another position",
         [](tekla::testy::Harok& h) { h.znacka("1", "PL20*400 ... 400 Pos. P2", 40, 60); },
         u"pohľad 1: značka dielu „PL20*400 ... 400 Pos. P2“ uvádza inú pozíciu než „P1“"_s},
        {"a hole group in a view of its own",
         [](tekla::testy::Harok& h) {
             h.diery("7", {{200, 20}}, 26.0 / 5);
         },
         u"pohľad 7: 1 diera bez čiar dielu okolo — nepatrí žiadnemu dielu výkresu, ručne"_s},
        // Real 120 … 240 along the plate: no edge, hole or axis there.
        {"a dimension measuring nothing",
         [](tekla::testy::Harok& h) { h.kota_vod("1", 24, 48, -20, "120"); },
         {},
         u"pohľad 1: kóta „120“ pozdĺž dielu nemeria nič"_s},
        // From the axis (real 200) to 260 across, and from a hole's centre
        // (real 50) to 150 along: each meets what it measures from.
        {"a dimension from the part's axis", [](tekla::testy::Harok& h) { h.kota_zvi("1", 40, 52, -20, "60"); }},
        {"a dimension from a hole's centre", [](tekla::testy::Harok& h) { h.kota_vod("1", 10, 30, -20, "100"); }},
    };
    std::vector<HarokP1> listy;
    for (const Pripad& c : pripady) listy.push_back({{}, c.pridaj});
    const std::vector<dxf2nc1_harky::Vysledok> out = preved_p1(listy, u"ucet%1.dxf"_s);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (!ako_p1(v, c.chyba)) continue;
        if (c.varovanie.isEmpty()) EXPECT_FALSE(v.varovania().contains(meria)) << spravy(v);
        else
            EXPECT_TRUE(v.varovania().contains(c.varovanie)) << spravy(v);
    }
}

// The plate P1 drawn at 1:5 under a title block stating its scale: stated
// 1:5 the sheet is as drawn; stated 1:10 or 1:20, a scale no view of the
// part is drawn at, the file is written as its dimensions give it with a
// warning naming both scales (the stated scale was passed over, no word).
TEST(StatedFigures, ASheetScaleNoViewOfThePartIsDrawnAtIsNamed) {
    struct Pripad {
        const char* mierka;
        bool dwg;
        QString varovanie{};  // none: no word of the scale
    };
    const QString nesedi = u"nesedí s mierkou pohľadov dielu"_s;
    const std::vector<Pripad> pripady = {
        {"1:5", false},
        {"1:10", false, u"mierka výkresu 1:10 nesedí s mierkou pohľadov dielu podľa kót (1:5)"_s},
        {"1:20", true, u"mierka výkresu 1:20 nesedí s mierkou pohľadov dielu podľa kót (1:5)"_s},
    };
    std::vector<HarokP1> listy;
    for (const Pripad& c : pripady) {
        const char* mierka = c.mierka;
        listy.push_back({[mierka](nc1profil::Volby& vo) { vo.mierka = mierka; }, {}, c.dwg});
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = preved_p1(listy, u"mierka%1.dxf"_s);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(std::string(c.mierka) + (c.dwg ? ", DWG" : ""));
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (!ako_p1(v, {})) continue;
        if (c.varovanie.isEmpty()) EXPECT_FALSE(v.varovania().contains(nesedi)) << spravy(v);
        else
            EXPECT_TRUE(v.varovania().contains(c.varovanie)) << spravy(v);
    }
}

// The plate P1 with its four holes Ø26 and a hole mark beside them in each
// spelling of a count with the diameter sign: before it ("6x Ø26",
// "6 x Ø26", "6xØ26", "6*Ø26", "6-Ø26", "6 Ø26", "6 Stk. Ø26", "6 St. Ø26",
// "6 Bohr. Ø26", "6 holes Ø26", "6x %%c26", "6 %%c26"), after it
// ("Ø26 (6x)", "Ø26 6x", "Ø26 (6 Stk.)"), also through the export to DWG.
// A mark stating another count of holes than its group has, more ("6x
// Ø26": the drawn holes were written, exit 0, no word, in every spelling
// but the first three) or fewer ("2x Ø26", written as drawn, exit 0), is
// exit 1 naming both counts; one stating as many, or a diameter alone, is
// the sheet's as drawn. A count that cannot be read ("4O Ø26", "Ø26
// (4Ox)", a number word "vier Ø26", passed with exit 0) is exit 1 naming
// the mark, as is "2 x 4 Ø26"; a diameter the part has no hole of ("4
// Ø22"), exit 1 naming the mark and the part's holes.
TEST(HoleMarks, AMarkOfTheDiameterSignStatingMoreHolesThanThePartHasIsNamed) {
    struct Pripad {
        const char* znacka;
        bool dwg = false;
        QString chyba{};  // the record's error; none: written as the file
    };
    // The record quotes the mark as the sheet shows it ("%%c" is its Ø).
    const auto viac = [](const char* znacka) {
        return u"pohľad 1: značka dier „"_s + QString::fromUtf8(znacka) +
               u"“ uvádza 6, skupina má v kresbe 4 diery — ručne"_s;
    };
    const QString necitana = u"“ uvádza počet, ktorý nie je číslo, skupina má v kresbe 4 diery — ručne"_s;
    std::vector<Pripad> pripady = {
        {"4x Ø26"},
        {"2x Ø26", false, u"pohľad 1: značka dier „2x Ø26“ uvádza 2, skupina má v kresbe 4 diery — ručne"_s},
        {"4 Ø26"},
        {"Ø26 (4x)"},
        {"Ø26 4x"},
        {"4 Bohr. Ø26"},
        {"4-Ø26"},
        {"%%c26"},
        {"Ø26"},
        {"4 Ø26", true},
        {"Ø26 (4x)", true},
        {"4O Ø26", false, u"„4O Ø26"_s + necitana},
        {"Ø26 (4Ox)", false, u"„Ø26 (4Ox)"_s + necitana},
        {"4 Ø22", false,
         u"značka dier „4 Ø22“ uvádza Ø22 — taký priemer nemá žiadna diera v kresbe (diery dielu: Ø26)"_s},
        {"2 x 4 Ø26", false, u"„2 x 4 Ø26“"_s},
        {"vier Ø26", false, u"„vier Ø26"_s + necitana},
    };
    for (const char* z : {"6x Ø26", "6 x Ø26", "6xØ26", "6*Ø26", "6-Ø26", "6 Ø26", "6 Stk. Ø26", "6 St. Ø26",
                          "6 Bohr. Ø26", "6 holes Ø26", "6x %%c26", "6 %%c26", "Ø26 (6x)", "Ø26 6x", "Ø26 (6 Stk.)"})
        pripady.push_back({z, false, viac(z)});
    for (const char* z : {"6x Ø26", "6 Ø26", "Ø26 (6x)"}) pripady.push_back({z, true, viac(z)});
    std::vector<HarokP1> listy;
    for (const Pripad& c : pripady) {
        const char* znacka = c.znacka;
        // Beside the holes at (50, 50), drawn (10, 10), its leader ending at them.
        listy.push_back({{}, [znacka](tekla::testy::Harok& h) { h.znacka("1", znacka, 10, 10); }, c.dwg});
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = preved_p1(listy, u"znacka_dier%1.dxf"_s);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(std::string(c.znacka) + (c.dwg ? ", DWG" : ""));
        ako_p1(out[i], c.chyba);
    }
}

// A single-part parts list headed in the words other templates write
// ("Pos. / Profil / Güte / Anzahl / Länge", upper case, Slovak, mixed-case
// English, "GRADE / QTY / LENGTH [mm]", and in each language the drawing
// readers take part data in: Czech, French, Dutch, Polish, Italian, Spanish,
// Hungarian, German, heads in two languages; a Polish "MATERIAŁ" was no
// grade's head, a French "NB" no count's), with the sheet's heading "Pos.,
// Anz." and
// without it, directly and through DWG: the list's count and grade are the
// part's (the list was passed over unnamed: count 1, no grade, exit 0; the
// Italian list's grade was lost so, the other languages' lists refused by
// the grade's text; the French "NB" left the part 1 piece and manual, a
// Hungarian list was no list: without the heading the sheet gave no part,
// with it the heading's mark had no view). A list whose plate is thicker
// than the mark's is named with both.
TEST(SheetLists, AListHeadedInAnotherTemplatesWordsGivesItsCountAndGrade) {
    const QString plech = tekla::testy::nc1_rucne(
        "PL10*200", "B", 500, 200, 10, 10, 10, 0, {0, 0, 0, 0},
        "AK\n  v 0 0 0\n  500 0 0\n  500 200 0\n  0 200 0\n  0 0 0\nBO\n  v 100 100 22\n  v 400 150 22\n");
    const std::vector<std::array<const char*, 5>> hlavicky = {
        {"Pos.", "Profil", "Güte", "Anzahl", "Länge"},
        {"POS.", "PROFIL", "GÜTE", "ANZAHL", "LÄNGE"},
        {"POLOŽKA", "PROFIL", "AKOSŤ", "POČET KS", "DĹŽKA"},
        {"Mark", "Profile", "Material", "Quantity", "Length"},
        {"MARK", "PROFILE", "GRADE", "QTY", "LENGTH [mm]"},
        {"POZ.", "PROFIL", "MATERIÁL", "KS", "DÉLKA"},
        {"REPERE", "PROFIL", "MATIERE", "QTE", "LONGUEUR"},
        {"REPERE", "PROFIL", "MATIERE", "NB", "LONGUEUR"},
        {"REPÈRE", "PROFIL", "MATIÈRE", "NOMBRE", "LONGUEUR"},
        {"Repère", "Profil", "Matière", "Qté", "Longueur"},
        {"TÉTEL", "SZELVÉNY", "ANYAG", "DB", "HOSSZ"},
        {"Tétel", "Szelvény", "Anyag", "Darab", "Hossz (mm)"},
        {"TETEL", "SZELVENY", "ANYAG", "DB.", "HOSSZ"},
        {"TÉTEL / POS", "SZELVÉNY / PROFIL", "ANYAG / MATERIAL", "NB / QTY", "HOSSZ / LENGTH"},
        {"REPÈRE", "PROFIL", "MATIÈRE", "NB", "LONGUEUR"},
        {"Repère", "Profil", "Matière", "Nbre", "Longueur"},
        {"POZ.", "PROFIL", "MATERIÁL", "POČET", "DÉLKA"},
        {"POZ.", "PROFIL", "MATERIÁL", "DB", "HOSSZ"},
        {"POZ.", "PROFIL", "MATERIÁL", "DARAB", "HOSSZÚSÁG"},
        {"MERK", "PROFIEL", "MATERIAAL", "AANTAL", "LENGTE"},
        {"POZ.", "PROFIL", "GATUNEK", "SZT.", "DŁUGOŚĆ"},
        {"POZYCJA", "PROFIL", "MATERIAŁ", "ILOŚĆ", "DŁUGOŚĆ"},
        {"POS.", "PROFILO", "MATERIALE", "Q.TÀ", "LUNGHEZZA"},
        {"MARCA", "PERFIL", "MATERIAL", "CANT.", "LONGITUD"},
        {"POS.-NR.", "BEZEICHNUNG", "WERKSTOFF", "STÜCK", "LÄNGE"},
        {"PART", "SECTION", "GRADE", "QTY", "LENGTH"},
        {"POS/MARK", "PROFIL/PROFILE", "GÜTE/GRADE", "ANZ/QTY", "LÄNGE / LENGTH"},
    };
    const std::array<const char*, 5> anglicke = {"MARK", "PROFILE", "MATERIAL", "QUANTITY", "LENGTH"};
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    for (const auto& hl : hlavicky)
        for (const int druh : {0, 1, 2}) {  // with the heading, without it, without it through DWG
            const bool nadpis = druh == 0;
            nc1profil::Volby vo;
            vo.s = 10, vo.poz = "2001", vo.pocet = 3, vo.akost = "S355J2";
            harky.push_back(nc1profil::harok(nc1::parse_text(plech), vo));
            for (dxf::entities::BlockLayout* b : harky.back().v.doc().blocks().all()) {
                const bool zoznam = b->name().startsWith(u"workshop_part_list"_s);
                if (!zoznam && !(b->name().startsWith(u"Unknown-1-"_s) && !nadpis)) continue;
                for (dxf::entities::Entity* e : b->query("TEXT")) {
                    const QString t = e->dxf().get_str("text");
                    if (!zoznam) {
                        if (!t.startsWith(u"1:"_s)) b->delete_entity(e);
                        continue;
                    }
                    for (std::size_t i = 0; i < anglicke.size(); ++i)
                        if (t == base::to_q(anglicke[i])) e->dxf().set("text", QString::fromUtf8(hl[i]));
                }
            }
            if (druh == 2) tekla::testy::na_dwg(harky.back());
            nazvy.push_back(std::string(hl[0]) + " / " + hl[2] + " / " + hl[3] + (nadpis ? "" : ", no heading") +
                            (druh == 2 ? ", through DWG" : ""));
            mena << QStringLiteral("zoznam%1.dxf").arg(mena.size() + 1);
        }
    // The list's section thicker than the mark's, no view of the edge: the
    // two figures are named (written 12 thick, no word).
    {
        nc1profil::Volby vo;
        vo.s = 10, vo.poz = "2001", vo.pocet = 3, vo.akost = "S355J2";
        harky.push_back(nc1profil::harok(nc1::parse_text(plech), vo));
        for (dxf::entities::BlockLayout* b : harky.back().v.doc().blocks().all())
            if (b->name().startsWith(u"workshop_part_list"_s))
                for (dxf::entities::Entity* e : b->query("TEXT"))
                    if (e->dxf().get_str("text") == u"PL10*200"_s) e->dxf().set("text", u"PL12*200"_s);
        mena << QStringLiteral("zoznam%1.dxf").arg(mena.size() + 1);
    }
    // A Hungarian list whose count (6) is not the heading's (3), directly
    // and through DWG: both are named (the list was no list, its 6 unnamed).
    const std::array<const char*, 5> madarske = {"TÉTEL", "SZELVÉNY", "ANYAG", "DB", "HOSSZ"};
    for (const bool dwg : {false, true}) {
        nc1profil::Volby vo;
        vo.s = 10, vo.poz = "2001", vo.pocet = 3, vo.akost = "S355J2";
        harky.push_back(nc1profil::harok(nc1::parse_text(plech), vo));
        for (dxf::entities::BlockLayout* b : harky.back().v.doc().blocks().all())
            if (b->name().startsWith(u"workshop_part_list"_s))
                for (dxf::entities::Entity* e : b->query("TEXT")) {
                    const QString t = e->dxf().get_str("text");
                    for (std::size_t i = 0; i < anglicke.size(); ++i)
                        if (t == base::to_q(anglicke[i])) e->dxf().set("text", QString::fromUtf8(madarske[i]));
                    if (t == u"3"_s) e->dxf().set("text", u"6"_s);
                }
        if (dwg) tekla::testy::na_dwg(harky.back());
        mena << QStringLiteral("zoznam%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = out.size() - 2; i < out.size(); ++i) {
        SCOPED_TRACE(i + 2 == out.size() ? "a Hungarian list's 6 against 3" : "the same through DWG");
        EXPECT_EQ(out[i].kod, 1) << spravy(out[i]);
        EXPECT_EQ(out[i].diel(), nullptr) << spravy(out[i]);
        EXPECT_TRUE(out[i].kontrola().contains(u"kusovník dielu „6“"_s)) << spravy(out[i]);
    }
    odmietnuty(out[out.size() - 3],
               u"profil dielu: značka dielu „PL10*200“, kusovník dielu „PL12*200“ — výkres neuvádza "
               u"jeden profil, ručne"_s);
    for (std::size_t i = 0; i + 3 < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_EQ(v.diel()->header.piece, u"2001"_s);
        EXPECT_EQ(v.diel()->header.quantity, 3);
        EXPECT_EQ(v.diel()->header.grade, u"S355J2"_s);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(plech), 0.06), "") << spravy(v);
    }
}

// A single-part list's grade spelt in lower case or with a blank inside
// ("s235jr", "s355 j2", "S355 J2+N") is written into the NC1 header as the
// grade's designation (it was written as spelt); one spelt as the
// designation stays as it is.
TEST(SheetLists, AListGradeSpeltOtherwiseIsWrittenAsItsDesignation) {
    const QString plech = tekla::testy::nc1_rucne("PL10*200", "B", 500, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                                  (ak("v", obdlznik(500, 200)) + "BO\n  v 100 100 22\n").c_str());
    const std::pair<const char*, const char*> pripady[] = {
        {"s235jr", "S235JR"},
        {"s355 j2", "S355J2"},
        {"S355 J2+N", "S355J2+N"},
        {"S235JR", "S235JR"},
        {"s355j2+n", "S355J2+N"},
        // A stainless steel's name as written; it is no count "x5" either
        // (it left the part manual as a count that is none).
        {"X5CrNi18-10", "X5CrNi18-10"},
        {"X2CrNiMo17-12-2", "X2CrNiMo17-12-2"},
        {"X6Cr17", "X6Cr17"},
        {"x5CrNi18-10", "x5CrNi18-10"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& [akost, _] : pripady) {
        nc1profil::Volby vo;
        vo.s = 10, vo.poz = "2001", vo.akost = akost;
        harky.push_back(nc1profil::harok(nc1::parse_text(plech), vo));
        mena << QStringLiteral("akost%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(pripady[i].first);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_EQ(v.diel()->header.grade, QString::fromUtf8(pripady[i].second));
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(plech), 0.06), "") << spravy(v);
    }
}

namespace {

// The sheet of part 2001 (3 pieces of S355J2, at 1:10) drawn from `nc1`
// without its heading: its count and grade are the list's.
tekla::testy::Harok list_2001_bez_nadpisu(const QString& nc1) {
    using namespace Qt::StringLiterals;
    nc1profil::Volby vo;
    vo.s = 10, vo.poz = "2001", vo.pocet = 3, vo.akost = "S355J2";
    tekla::testy::Harok h = nc1profil::harok(nc1::parse_text(nc1), vo);
    for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all())
        if (b->name().startsWith(u"Unknown-1-"_s))
            for (dxf::entities::Entity* e : b->query("TEXT"))
                if (!e->dxf().get_str("text").startsWith(u"1:"_s)) b->delete_entity(e);
    return h;
}

}  // namespace

// Single-part lists laid out otherwise, on a sheet without a heading (its
// count and grade are the list's): the part's row second above the
// captions, another row nearest them; a second "part_list" table of an
// assembly placed ahead of the part's; the cells set 13 units right of
// their captions (the columns 30 apart), each also through DWG. The part
// comes back with the list's count and grade, the other row named by its
// mark (the row nearest the header was taken as the part's and the part
// refused against its length; set-off cells were missed, the grade's text
// left the part manual). A list that holds no row of the part's mark is
// still the part's list, refused naming its mark.
TEST(SheetLists, ThePartsRowIsTheRowOfItsMarkInAListOfAnyLayout) {
    const QString plech = tekla::testy::nc1_rucne("PL10*200", "B", 500, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                                  (ak("v", obdlznik(500, 200)) + "BO\n  v 100 100 22\n").c_str());
    using Riadok = std::array<const char*, 5>;
    const Riadok DIEL = {"2001", "PL10*200", "S355J2", "3", "500"}, INY = {"A77", "IPE200", "S235JR", "1", "2000"};
    struct Pripad {
        const char* nazov;
        std::vector<Riadok> riadky;  // upwards from the captions
        double posun = 0;            // of every cell right of its caption
        bool zostava = false;        // an assembly's "part_list" table with the other row ahead
        bool dielu = true;           // the list holds the part's row
    };
    const std::vector<Pripad> pripady = {
        {"the part's row second", {INY, DIEL}},
        {"an assembly's part list ahead", {DIEL}, 0, true},
        {"cells set off their captions", {DIEL}, 13},
        {"cells set off, the part's row second", {INY, DIEL}, 13},
        {"no row of the part's mark", {INY}, 0, false, false},
    };
    // The list's block at (600, -250), its captions 30 apart.
    const auto zoznam = [](tekla::testy::Harok& h, const QString& meno, const std::vector<Riadok>& riadky, double posun,
                           double y0) {
        dxf::entities::BlockLayout* b = h.v.doc().blocks().get(meno);
        if (!b) {
            h.v.blok(meno);
            b = h.v.doc().blocks().get(meno);
        }
        for (dxf::entities::Entity* e : b->query("*")) b->delete_entity(e);
        static const Riadok ST = {"MARK", "PROFILE", "MATERIAL", "QUANTITY", "LENGTH"};
        for (int i = 0; i < 5; ++i) {
            tekla::testy::text_listu(*b, QString::fromUtf8(ST[std::size_t(i)]), 600 + 30 * i, y0);
            for (std::size_t r = 0; r < riadky.size(); ++r)
                tekla::testy::text_listu(*b, QString::fromUtf8(riadky[r][std::size_t(i)]), 600 + 30 * i + posun,
                                         y0 + 4.5 * double(r + 1));
        }
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    for (const Pripad& c : pripady)
        for (const bool dwg : {false, true}) {
            tekla::testy::Harok h = list_2001_bez_nadpisu(plech);
            if (c.zostava) {
                // Its reference ahead of the part's list's.
                zoznam(h, u"workshop_part_list_assembly"_s, {INY}, 0, -150);
                dxf::entities::BaseLayout& model = h.v.model();
                h.v.vloz(model, u"workshop_part_list_assembly"_s);
                for (dxf::entities::Entity* e : model.query("INSERT"))
                    if (e->dxf().get_str("name") == u"workshop_part_list-1"_s) model.delete_entity(e);
                h.v.vloz(model, u"workshop_part_list-1"_s);
            }
            zoznam(h, u"workshop_part_list-1"_s, c.riadky, c.posun, -250);
            if (dwg) tekla::testy::na_dwg(h);
            harky.push_back(std::move(h));
            nazvy.push_back(std::string(c.nazov) + (dwg ? ", through DWG" : ""));
            mena << QStringLiteral("usporiadanie%1.dxf").arg(mena.size() + 1);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Pripad& c = pripady[i / 2];
        SCOPED_TRACE(nazvy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        const bool iny = std::find(c.riadky.begin(), c.riadky.end(), INY) != c.riadky.end() || c.zostava;
        if (!c.dielu) {
            EXPECT_EQ(v.kod, 1) << spravy(v);
            EXPECT_EQ(v.diel(), nullptr) << spravy(v);
            EXPECT_TRUE(v.kontrola().contains(u"„A77“"_s)) << spravy(v);
            continue;
        }
        // The other row is named; the part is written whole.
        EXPECT_EQ(v.kod, iny ? 1 : 0) << spravy(v);
        if (iny) EXPECT_TRUE(v.kontrola().contains(u"„A77“"_s)) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_EQ(v.diel()->header.piece, u"2001"_s);
        EXPECT_EQ(v.diel()->header.quantity, 3);
        EXPECT_EQ(v.diel()->header.grade, u"S355J2"_s);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(plech), 0.06), "") << spravy(v);
    }
}

// A single-part list whose grade stands under a head no reader knows
// ("LAATU"), beside heads it knows, directly and through DWG: the record
// names the column and its cell, no file is written (the list's grade was
// lost with exit 0).
TEST(SheetLists, AGradeUnderAHeadNoReaderKnowsNamesItsColumn) {
    const QString plech = tekla::testy::nc1_rucne("PL10*200", "B", 500, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                                  (ak("v", obdlznik(500, 200)) + "BO\n  v 100 100 22\n").c_str());
    using Riadok = std::array<const char*, 5>;
    struct Pripad {
        const char* jazyk;
        Riadok hlavy;
        std::array<int, 5> poradie = {0, 1, 2, 3, 4};  // the columns' order, left to right
        const char* pomenuje;                          // the column and cell the refusal names
    };
    const std::vector<Pripad> pripady = {
        {"the grade under an unknown head",
         {"POS.", "PROFILO", "LAATU", "Q.TÀ", "LUNGHEZZA"},
         {0, 1, 2, 3, 4},
         "„LAATU“ („S355J2“)"},
        {"the grade under an unknown head, the count second",
         {"POZ.", "PROFIL", "LAATU", "KS", "DÉLKA"},
         {0, 3, 1, 2, 4},
         "„LAATU“ („S355J2“)"},
    };
    const Riadok DIEL = {"2001", "PL10*200", "S355J2", "3", "500"};
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    for (const Pripad& c : pripady)
        for (const bool dwg : {false, true}) {
            tekla::testy::Harok h = list_2001_bez_nadpisu(plech);
            dxf::entities::Document& doc = h.v.doc();
            dxf::entities::BlockLayout* b = doc.blocks().get(u"workshop_part_list-1"_s);
            ASSERT_NE(b, nullptr);
            for (dxf::entities::Entity* e : b->query("*")) b->delete_entity(e);
            for (int i = 0; i < 5; ++i) {
                const std::size_t k = std::size_t(c.poradie[std::size_t(i)]);
                tekla::testy::text_listu(*b, QString::fromUtf8(c.hlavy[k]), 600 + 30 * i, -250);
                tekla::testy::text_listu(*b, QString::fromUtf8(DIEL[k]), 600 + 30 * i, -245.5);
            }
            if (dwg) tekla::testy::na_dwg(h);
            harky.push_back(std::move(h));
            nazvy.push_back(std::string(c.jazyk) + (dwg ? ", through DWG" : ""));
            mena << QStringLiteral("jazyk%1.dxf").arg(mena.size() + 1);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Pripad& c = pripady[i / 2];
        SCOPED_TRACE(nazvy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 1) << spravy(v);
        EXPECT_EQ(v.diel(), nullptr) << spravy(v);
        EXPECT_TRUE(v.kontrola().contains(u"kusovník dielu: stĺpec "_s + QString::fromUtf8(c.pomenuje))) << spravy(v);
    }
}

// A single-part list none of whose heads any reader knows (Finnish,
// Estonian), on a sheet with its heading "Pos. 2001, Anz. 3" and without
// it, directly and through DWG: the list's row of the part's mark beside
// its section and grade is named, no file is written (through DWG the part
// was written as 1 piece without its grade, a warning alone; directly it
// was refused by the grade's text only). On a sheet that states no mark
// elsewhere either (no heading, no mark at the view) the row and the views
// are named (the sheet passed as one without a part, naming nothing). A
// title block writing the part's mark as its drawing's number is no list:
// that sheet comes back exact.
TEST(SheetLists, AListWhoseHeadsNoReaderKnowsIsNamedByThePartsRow) {
    const QString plech = tekla::testy::nc1_rucne("PL10*200", "B", 500, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                                  (ak("v", obdlznik(500, 200)) + "BO\n  v 100 100 22\n").c_str());
    using Riadok = std::array<const char*, 5>;
    struct Pripad {
        const char* nazov;
        std::optional<Riadok> hlavy;  // none: the list as written, the title block states the mark
        bool nadpis;
        bool bez_znacky = false;  // the view's part mark left out: nothing but the list states the part
    };
    const std::vector<Pripad> pripady = {
        {"Finnish heads", Riadok{"TUNNUS", "PROFIILI", "LAATU", "KPL", "PITUUS"}, false},
        {"Finnish heads, with the heading", Riadok{"TUNNUS", "PROFIILI", "LAATU", "KPL", "PITUUS"}, true},
        {"Estonian heads", Riadok{"TÄHIS", "PROFIIL", "MATERJAL", "TK", "PIKKUS"}, false},
        {"Finnish heads, no mark at the view", Riadok{"TUNNUS", "PROFIILI", "LAATU", "KPL", "PITUUS"}, false, true},
        {"Estonian heads, no mark at the view", Riadok{"TÄHIS", "PROFIIL", "MATERJAL", "TK", "PIKKUS"}, false, true},
        {"the title block states the mark", std::nullopt, false},
    };
    const Riadok DIEL = {"2001", "PL10*200", "S355J2", "3", "500"};
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    for (const Pripad& c : pripady)
        for (const bool dwg : {false, true}) {
            nc1profil::Volby vo;
            vo.s = 10, vo.poz = "2001", vo.pocet = 3, vo.akost = "S355J2";
            tekla::testy::Harok h =
                c.nadpis ? nc1profil::harok(nc1::parse_text(plech), vo) : list_2001_bez_nadpisu(plech);
            dxf::entities::Document& doc = h.v.doc();
            if (c.hlavy) {
                dxf::entities::BlockLayout* b = doc.blocks().get(u"workshop_part_list-1"_s);
                ASSERT_NE(b, nullptr);
                for (dxf::entities::Entity* e : b->query("*")) b->delete_entity(e);
                for (int i = 0; i < 5; ++i) {
                    tekla::testy::text_listu(*b, QString::fromUtf8((*c.hlavy)[std::size_t(i)]), 600 + 30 * i, -250);
                    tekla::testy::text_listu(*b, QString::fromUtf8(DIEL[std::size_t(i)]), 600 + 30 * i, -245.5);
                }
            } else {
                auto& titul = tekla::testy::blok_listu(h, u"Unknown-1-9200"_s);
                tekla::testy::text_listu(titul, u"2001"_s, 610, -305);
                tekla::testy::text_listu(titul, u"Datum 2024-01-03"_s, 640, -305);
            }
            if (c.bez_znacky)
                for (dxf::entities::Entity* e : h.v.model().query("INSERT"))
                    if (e->dxf().get_str("name").startsWith(u"Mark-"_s)) h.v.model().delete_entity(e);
            if (dwg) tekla::testy::na_dwg(h);
            harky.push_back(std::move(h));
            nazvy.push_back(std::string(c.nazov) + (dwg ? ", through DWG" : ""));
            mena << QStringLiteral("nezname%1.dxf").arg(mena.size() + 1);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Pripad& c = pripady[i / 2];
        SCOPED_TRACE(nazvy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (!c.hlavy) {
            EXPECT_EQ(v.kod, 0) << spravy(v);
            ASSERT_NE(v.diel(), nullptr) << spravy(v);
            EXPECT_EQ(v.diel()->header.quantity, 3);
            EXPECT_EQ(v.diel()->header.grade, u"S355J2"_s);
            EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(plech), 0.06), "") << spravy(v);
            continue;
        }
        EXPECT_EQ(v.kod, 1) << spravy(v);
        EXPECT_EQ(v.diel(), nullptr) << spravy(v);
        EXPECT_TRUE(v.kontrola().contains(u"kusovník dielu: riadok „2001 PL10*200 S355J2 3 500“"_s)) << spravy(v);
        if (c.bez_znacky) {
            EXPECT_TRUE(v.kontrola().contains(u"výkres neuvádza značku dielu"_s)) << spravy(v);
            EXPECT_TRUE(v.kontrola().contains(u"pohľad sa pri čítaní dielu nepoužil"_s)) << spravy(v);
        }
    }
}

// A template whose cells are the attributes of the list's reference (its
// block holds the heads as texts and an attribute definition per cell),
// the heading's texts attributes as well or not, the count in the list or
// in the heading alone, directly and through DWG: the list's cells are
// read as its texts are (the grade was lost and named as a text the part
// does not carry, exit 1; through DWG a heading of attributes was no
// object of any view, its mark and count unread). A cell stating another
// count than the heading is named with both.
TEST(SheetLists, AListWhoseCellsAreAttributesOfItsReferenceIsReadAsItsTexts) {
    const QString plech = tekla::testy::nc1_rucne("PL10*200", "B", 500, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                                  (ak("v", obdlznik(500, 200)) + "BO\n  v 100 100 22\n").c_str());
    using dxf::tags::Value;
    // The texts of block `meno` (but the heads of a list, `zoznam`) turned
    // into attributes of its model-space reference, at the same place;
    // `bez`: a cell left out.
    const auto na_atributy = [](tekla::testy::Harok& h, const QString& meno, const QString& bez, bool zoznam) {
        dxf::entities::Document& doc = h.v.doc();
        dxf::entities::BlockLayout* b = doc.blocks().get(meno);
        ASSERT_NE(b, nullptr);
        dxf::entities::Insert* ref = nullptr;
        for (dxf::entities::Entity* e : doc.modelspace())
            if (e && e->type() == dxf::entities::TypeId::Insert && e->dxf().get_str("name") == meno)
                ref = e->as<dxf::entities::Insert>();
        ASSERT_NE(ref, nullptr);
        int n = 0;
        for (dxf::entities::Entity* e : b->query("TEXT")) {
            const QString t = e->dxf().get_str("text");
            if (zoznam && !tekla::harky_suboru::rola_stlpca(t).isEmpty()) continue;
            const dxf::tags::Vec3 p = e->dxf().get_vec3("insert");
            b->delete_entity(e);
            if (t == bez) continue;
            const QString tag = QStringLiteral("CELL%1").arg(++n);
            b->new_entity(
                "ATTDEF",
                {{"tag", Value(tag)}, {"text", Value(QString())}, {"insert", Value(p)}, {"height", Value(2.5)}});
            ref->add_attrib(tag, t, p, {{"height", Value(2.5)}});
        }
    };
    const struct {
        const char* nazov;
        bool nadpis_atributy;  // the heading's texts attributes too
        bool pocet_v_zozname;
        const char* pocet_listu;  // the list's count where it is not the heading's
    } pripady[] = {
        {"the list's cells attributes", false, true, nullptr},
        {"the list's cells attributes, no count in the list", false, false, nullptr},
        {"the list's and the heading's texts attributes", true, true, nullptr},
        {"the list's and the heading's texts attributes, no count in the list", true, false, nullptr},
        {"the list's count cell 4 under the heading's 3", false, true, "4"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    std::vector<std::size_t> pripad;
    for (std::size_t k = 0; k < std::size(pripady); ++k)
        for (const bool dwg : {false, true}) {
            const auto& c = pripady[k];
            pripad.push_back(k);
            nc1profil::Volby vo;
            vo.s = 10, vo.poz = "2001", vo.pocet = 3, vo.akost = "S355J2";
            tekla::testy::Harok h = nc1profil::harok(nc1::parse_text(plech), vo);
            if (c.pocet_listu)
                for (dxf::entities::Entity* e : h.v.doc().blocks().get(u"workshop_part_list-1"_s)->query("TEXT"))
                    if (e->dxf().get_str("text") == u"3"_s) e->dxf().set("text", QString::fromUtf8(c.pocet_listu));
            na_atributy(h, u"workshop_part_list-1"_s, c.pocet_v_zozname ? u"-"_s : u"3"_s, true);
            if (c.nadpis_atributy)
                for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all())
                    if (b->name().startsWith(u"Unknown-1-"_s) && !b->query("TEXT").empty() &&
                        b->query("TEXT").front()->dxf().get_str("text").startsWith(u"Pos. "_s)) {
                        na_atributy(h, b->name(), {}, false);
                        break;
                    }
            if (dwg) tekla::testy::na_dwg(h);
            harky.push_back(std::move(h));
            nazvy.push_back(std::string(c.nazov) + (dwg ? ", through DWG" : ""));
            mena << QStringLiteral("atributy%1.dxf").arg(mena.size() + 1);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto& c = pripady[pripad[i]];
        SCOPED_TRACE(nazvy[i]);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (c.pocet_listu) {
            EXPECT_EQ(v.kod, 1) << spravy(v);
            EXPECT_EQ(v.diel(), nullptr) << spravy(v);
            EXPECT_TRUE(v.kontrola().contains(u"„4“"_s) && v.kontrola().contains(u"„Anz. 3“"_s)) << spravy(v);
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_EQ(v.diel()->header.piece, u"2001"_s);
        EXPECT_EQ(v.diel()->header.quantity, 3);
        EXPECT_EQ(v.diel()->header.grade, u"S355J2"_s);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(plech), 0.06), "") << spravy(v);
    }
}

}  // namespace dxf2nc1_tekla_udaje_test

namespace dxf2nc1_tekla_udaje_test {

// A hole's circle moved off the place its dimensions state (the first
// circle the front view draws, on the IPE 200 the Ø18 at 1850; the chain
// kept, its foot now meeting nothing, or in a row of holes its foot at the
// others, inside the moved hole's circle), in a plate, in an I section's web and in a channel's web,
// across the view and along it, and an I section's flange hole moved in
// the view from above alone: the record names the hole where it is drawn
// and the dimension where it ends, exit 1, no file (the hole was written
// where drawn with a warning, exit 0; in a row, so too once it was more
// than an eighth of its diameter off the row, up to a quarter). The sheets
// as drawn come back as their files.
TEST(StatedFigures, AHoleDrawnOffItsDimensionIsNamedWithTheDimension) {
    const QString plech = tekla::testy::nc1_rucne(
        "PL10*200", "B", 600, 200, 10, 10, 10, 0, {0, 0, 0, 0},
        "AK\n  v 0 0 0\n  600 0 0\n  600 200 0\n  0 200 0\n  0 0 0\nBO\n  v 50 50 18\n  v 550 150 18\n");
    // Its holes in rows: a hole moved off its row leaves the row's foot at
    // the other holes, inside its own circle.
    const QString rady = tekla::testy::nc1_rucne(
        "PL10*200", "B", 600, 200, 10, 10, 10, 0, {0, 0, 0, 0},
        "AK\n  v 0 0 0\n  600 0 0\n  600 200 0\n  0 200 0\n  0 0 0\nBO\n  v 50 50 18\n  v 550 50 18\n  v 50 150 18\n");
    const auto ipe = drawing::diery::prierez(u"IPE200"_s);
    const auto upe = drawing::diery::prierez(u"UPE200"_s);
    ASSERT_TRUE(ipe && upe);
    const QString nosnik =
        tekla::testy::nc1_rucne("IPE200", "I", 2000, ipe->h, ipe->b, ipe->tf, ipe->tw, ipe->r, {0, 0, 0, 0},
                                (ak("v", obdlznik(2000, 200)) + ak("o", obdlznik(2000, 100)) +
                                 ak("u", obdlznik(2000, 100)) + "BO\n  v 150 100 22\n  v 1850 60 18\n")
                                    .c_str());
    const QString kanal =
        tekla::testy::nc1_rucne("UPE200", "U", 1500, upe->h, upe->b, upe->tf, upe->tw, upe->r, {0, 0, 0, 0},
                                (ak("v", obdlznik(1500, 200)) + ak("o", obdlznik(1500, 80)) +
                                 ak("u", obdlznik(1500, 80)) + "BO\n  v 300 100 22\n  v 1200 50 22\n")
                                    .c_str());
    // Its top flange's holes in pairs across the flange, drawn in the view
    // from above.
    const QString pasnica = tekla::testy::nc1_rucne(
        "IPE200", "I", 2000, ipe->h, ipe->b, ipe->tf, ipe->tw, ipe->r, {0, 0, 0, 0},
        (ak("v", obdlznik(2000, 200)) + ak("o", obdlznik(2000, 100)) + ak("u", obdlznik(2000, 100)) +
         "BO\n  o 500 25 18\n  o 500 75 18\n  o 1500 25 18\n  o 1500 75 18\n")
            .c_str());
    struct Pripad {
        const char* nazov;
        QString nc1;
        double dx = 0, dy = 0;  // the first circle of the view's first bolt group moved, mm
        QString chyba{};
        const char* vid = "1";      // the view it is moved in; "2" the view from above
        bool bez_skrytych = false;  // exported without hidden lines
    };
    const std::vector<Pripad> pripady = {
        {"a plate", plech},
        {"a plate's hole 5 off across", plech, 0, 5,
         u"diera Ø18: poloha y 55 z výkresu nie je na kóte, kóta „50“ končí pri y 50, kde nie je nič"_s},
        {"a plate's hole 10 off along", plech, 10, 0,
         u"diera Ø18: poloha x 60 z výkresu nie je na kóte, kóta „50“ končí pri x 50, kde nie je nič"_s},
        {"a plate's holes in rows", rady},
        {"a plate's hole 1 off its row across", rady, 0, 1,
         u"diera Ø18: poloha y 51 z výkresu nie je na kóte, kóta „50“ končí pri y 50 v tej diere mimo jej stredu"_s},
        {"a plate's hole 2 off its column along", rady, 2, 0,
         u"diera Ø18: poloha x 52 z výkresu nie je na kóte, kóta „50“ končí pri x 50 v tej diere mimo jej stredu"_s},
        // Further off than an eighth of its diameter, within a quarter: the
        // row's foot at the other holes' centres (further off, the hole may
        // stand beside a neighbour's foot at a place no dimension gives).
        {"a plate's hole 3 off its row across", rady, 0, 3,
         u"diera Ø18: poloha y 53 z výkresu nie je na kóte, kóta „50“ končí pri y 50 pri stredoch ďalších dier Ø18"_s},
        {"a plate's hole 4 off its column along", rady, 4, 0,
         u"diera Ø18: poloha x 54 z výkresu nie je na kóte, kóta „50“ končí pri x 50 pri stredoch ďalších dier Ø18"_s},
        {"an IPE 200", nosnik},
        {"an IPE 200's web hole 10 off across", nosnik, 0, 10,
         u"diera Ø18: poloha y 70 z výkresu nie je na kóte, kóta „60“ končí pri y 60, kde nie je nič"_s},
        {"an IPE 200's web hole 10 off along", nosnik, 10, 0,
         u"diera Ø18: poloha x 1860 z výkresu nie je na kóte, kóta „1700“ končí pri x 1850, kde nie je nič"_s},
        {"a UPE 200", kanal},
        {"a UPE 200's web hole 10 off across", kanal, 0, 10, u"diera Ø22: poloha y 110 z výkresu nie je na kóte"_s},
        // A flange's hole moved in the view from above alone (drawn upward,
        // toward y 0 of the flange), off the foot its pair along the flange
        // keeps: along it, the front view's edges of the hole name it
        // first; across it, which the front view does not show, the foot.
        {"an IPE 200's flange holes", pasnica, 0, 0, {}, "2"},
        {"an IPE 200's flange hole 1 off along", pasnica, 1, 0,
         u"diera Ø18: poloha x 501 z výkresu nie je na kóte, kóta „500“ končí pri x 500"_s, "2"},
        {"an IPE 200's flange hole 6 off along", pasnica, 6, 0,
         u"diera Ø18 v pásnici o pri x 506, bočný pohľad ju nekreslí, kreslí hrany diery Ø18 pri x 500"_s, "2"},
        {"an IPE 200's flange hole 1 off across", pasnica, 0, 1,
         u"diera Ø18: poloha y 24 z výkresu nie je na kóte, kóta „50“ končí pri y 25 v tej diere mimo jej stredu"_s,
         "2"},
        {"an IPE 200's flange hole 4 off across", pasnica, 0, 4,
         u"diera Ø18: poloha y 21 z výkresu nie je na kóte, kóta „50“ končí pri y 25 pri stredoch ďalších dier Ø18"_s,
         "2"},
        {"an IPE 200's flange hole 4 off across, no hidden lines", pasnica, 0, 4,
         u"diera Ø18: poloha y 21 z výkresu nie je na kóte, kóta „50“ končí pri y 25 pri stredoch ďalších dier Ø18"_s,
         "2", true},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        nc1profil::Volby vo;
        vo.s = 10, vo.poz = "P1", vo.zhora = c.nc1 == pasnica, vo.bez_skrytych = c.bez_skrytych;
        harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), vo));
        if (c.dx != 0 || c.dy != 0)
            for (dxf::entities::BlockLayout* b : harky.back().v.doc().blocks().all()) {
                if (!b->name().startsWith(u"Bolt-"_s) || !b->name().endsWith(u" - "_s + QString::fromLatin1(c.vid)))
                    continue;
                const auto kruhy = b->query("CIRCLE");
                if (kruhy.empty()) continue;
                const dxf::tags::Vec3 s = kruhy.front()->dxf().get_vec3("center");
                kruhy.front()->dxf().set("center", dxf::tags::Vec3{s.x + c.dx / vo.s, s.y + c.dy / vo.s, s.z});
                break;
            }
        mena << QStringLiteral("kota%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (!c.chyba.isEmpty()) {
            EXPECT_EQ(v.kod, 1) << spravy(v);
            EXPECT_TRUE(v.kontrola().contains(c.chyba)) << spravy(v);
            EXPECT_TRUE(v.nc1.empty()) << spravy(v);
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(c.nc1), 0.06), "") << spravy(v);
    }
}

}  // namespace dxf2nc1_tekla_udaje_test

namespace dxf2nc1_tekla_udaje_test {

// A length the sheet states to the hundredth (in its mark, its list and
// its overall dimension) is the part's length and the place of its end:
// a plate 1234.56 long, an HEA 240 206.18 long with its web cut on a slant
// (its flanges' ends and the web's foot placed from the length). Each was
// written at the tenth (1234.6, 206.2), the slanted end moved with it.
TEST(StatedFigures, ALengthStatedToTheHundredthIsTheLengthWritten) {
    const struct {
        const char* nazov;
        QString nc1;
        double L;
    } pripady[] = {
        {"a plate",
         tekla::testy::nc1_rucne("PL10*200", "B", 1234.56, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                 (ak("v", obdlznik(1234.56, 200)) + "BO\n  v 100 100 22\n").c_str()),
         1234.56},
        {"an HEA 240 cut on a slant",
         tekla::testy::nc1_rucne("HEA240", "I", 206.18, 230, 240, 12, 7.5, 21, {0, -25.99, 0, 0},
                                 (ak("v", {{0, 0}, {94.03, 0}, {206.18, 230}, {0, 230}}) +
                                  ak("o", {{0, 0}, {206.18, 0, -25.99, 12}, {206.18, 240}, {0, 240}}) +
                                  ak("u", {{0, 0}, {99.88, 0, 25.99, 0}, {99.88, 240}, {0, 240}}))
                                     .c_str()),
         206.18},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1profil::Volby vo;
        vo.s = 5, vo.poz = "P1", vo.zhora = vo.zdola = c.nc1.contains(u"HEA"_s);
        harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), vo));
        mena << QStringLiteral("dlzka%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_NEAR(v.diel()->header.length, pripady[i].L, 0.005) << spravy(v);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(pripady[i].nc1), 0.02), "") << spravy(v);
    }
}

}  // namespace dxf2nc1_tekla_udaje_test

namespace dxf2nc1_tekla_udaje_test {

// A mark the NC1 header cannot carry as written (its fields hold ASCII
// alone): a letter folded to its base ("Ž12" written "Z12") and a
// typographic dash or sign of separation the ASCII sign it stands for
// ("12–3" written "12-3", not "123", another part's mark; "12·3" "12.3") are
// named with what the header carries, the file keeping the mark's own name;
// a mark with a character that stands for nothing ASCII ("P1§2" would be
// "P12", another part's mark) is a manual row naming the mark and the character, no file; a mark
// of ASCII alone is written as it is, nothing said.
TEST(SheetMarks, AMarkTheNc1HeaderCannotCarryIsNamedWithWhatItCarries) {
    const QString plech = tekla::testy::nc1_rucne("PL10*200", "B", 600, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                                  (ak("v", obdlznik(600, 200)) + "BO\n  v 100 100 22\n").c_str());
    const struct {
        const char* poz;
        const char* v_hlavicke;  // nullptr: the part is left to the hand
        const char* znak = "";   // the character named then
    } pripady[] = {{"Ž12", "Z12"},   {"P12", "P12"},   {"12–3", "12-3"},       {"12—3", "12-3"},
                   {"12−3", "12-3"}, {"12·3", "12.3"}, {"P1§2", nullptr, "§"}, {"P1号", nullptr, "号"}};
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1profil::Volby vo;
        vo.s = 5, vo.poz = c.poz;
        harky.push_back(nc1profil::harok(nc1::parse_text(plech), vo));
        mena << QStringLiteral("znak%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.poz);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (!c.v_hlavicke) {
            EXPECT_EQ(v.kod, 1) << spravy(v);
            EXPECT_TRUE(v.nc1.empty()) << spravy(v);
            EXPECT_TRUE(v.kontrola().contains(u"značka „"_s + QString::fromUtf8(c.poz) + u"“ obsahuje znak „"_s +
                                              QString::fromUtf8(c.znak) + u"“, ktorý NC1 neunesie"_s))
                << spravy(v);
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_EQ(v.nc1.begin()->first, QString::fromUtf8(c.poz) + u".nc1"_s);
        EXPECT_EQ(v.diel()->header.piece, QString::fromUtf8(c.v_hlavicke));
        const QString meno = u"značka „"_s + QString::fromUtf8(c.poz) + u"“ je v hlavičke NC1 zapísaná ako „"_s +
                             QString::fromUtf8(c.v_hlavicke) + u"“"_s;
        EXPECT_EQ(v.varovania().contains(meno), std::string(c.poz) != c.v_hlavicke) << spravy(v);
    }
}

// A T section (T50 × 1000 at 1:10, its flange at the top, two holes Ø11 in
// its stem 20 above its tip) is read as the tee of the section table: exit
// 0, a file of section code T with the table's sizes and the two holes on
// the stem's face v, their y from the stem's tip.
TEST(SectionTables, ATeeIsReadAsTheTablesTee) {
    tekla::testy::Harok h;
    h.diel("1").obdlznik(0, 0, 100, 5).ciara(0, 4.4, 100, 4.4);
    h.diery("1", {{25, 2}, {75, 2}}, 1.1);
    h.kota_vod("1", 0, 100, -8, "1000");
    h.kota_zvi("1", 0, 5, -8, "50");
    h.znacka("1", "T50 ... 1000 Pos. 1001", 50, 3);
    tekla::testy::list_dielu(h, "1001", "T50", "1000", "10", 50, 20);
    const dxf2nc1_harky::Vysledok v = dxf2nc1_harky::preved(h, u"t50.dxf"_s);
    EXPECT_EQ(v.kod, 0) << spravy(v);
    ASSERT_NE(v.diel(), nullptr) << spravy(v);
    const nc1::Header& hl = v.diel()->header;
    EXPECT_EQ(hl.type_code, u"T"_s);
    EXPECT_EQ(hl.length, 1000);
    EXPECT_EQ(hl.height, 50);
    EXPECT_EQ(hl.width, 50);
    EXPECT_EQ(hl.flange_thickness, 6);
    EXPECT_EQ(hl.web_thickness, 6);
    std::vector<std::tuple<QString, double, double, double>> diery;
    for (const nc1::Hole& d : v.diel()->holes) diery.emplace_back(d.face, d.x, d.y, d.diameter);
    std::sort(diery.begin(), diery.end());
    EXPECT_EQ(diery,
              (std::vector<std::tuple<QString, double, double, double>>{{u"v"_s, 250, 20, 11}, {u"v"_s, 750, 20, 11}}))
        << spravy(v);
}

}  // namespace dxf2nc1_tekla_udaje_test

namespace dxf2nc1_tekla_udaje_test {

using namespace Qt::StringLiterals;

// Thread notes beside a view with tapped holes and plain holes of other
// sizes ("TAP M12", "Gewinde M16", "M20 Gewinde"): the note's leader
// starts at a tapped hole, or the note stands beside it without a leader,
// or every hole of the face is drawn as one bolt group; the DWG form too.
// A note names the holes of its group drawn at its thread's nominal
// diameter or tap drill and the hole its leader starts at; the plain holes
// of other sizes are not its holes: each sheet comes back as its file,
// tapped holes tapped (the note was held against every hole of its group
// or, without a leader, reached none, and the sheet was refused), also at
// 1:25, where a plain hole of another size stands nearer to the text than
// the tapped hole it stands beside (refused as a note whose nearest hole
// is of another size). A note
// naming another thread than the holes its leader or its text stands at is
// named, no file, exit 1, also where the plain holes of its group are of
// the size it names; holes drawn at the tap drill are written plain with
// the warning naming the thread. A count mark at the plain holes of such a
// group counts the holes of its diameter. A view whose only mark is the
// thread note (its part mark left out, the list and the heading naming
// the part) is that part's view as well (the note was taken for a part
// mark no reading knows, the view dropped and the sheet refused).
TEST(ThreadNotes, ANoteNamesTheHolesOfItsThreadItsLeaderOrTextStandsAt) {
    using tekla::testy::nc1_rucne;
    const QString plech = nc1_rucne(
        "PL10*300", "B", 400, 300, 10, 10, 10, 0, {0, 0, 0, 0},
        (ak("v", obdlznik(400, 300)) + "BO\n  v 100 75g 12\n  v 100 225g 12\n  v 300 75 18\n  v 300 225 18\n").c_str());
    const QString vrtane = nc1_rucne(
        "PL10*300", "B", 400, 300, 10, 10, 10, 0, {0, 0, 0, 0},
        (ak("v", obdlznik(400, 300)) + "BO\n  v 100 75 10.2\n  v 100 225 10.2\n  v 300 75 18\n  v 300 225 18\n")
            .c_str());
    // The plain Ø18 holes 45 mm off the tapped ones: at 1:25 a plain hole's
    // edge stands nearer to a note beside a tapped hole than the tapped
    // hole's own.
    const QString blizko = nc1_rucne(
        "PL10*300", "B", 400, 300, 10, 10, 10, 0, {0, 0, 0, 0},
        (ak("v", obdlznik(400, 300)) + "BO\n  v 100 75g 12\n  v 100 225g 12\n  v 140 95 18\n  v 140 205 18\n").c_str());
    const QString plech20 = nc1_rucne(
        "PL12*300", "B", 500, 300, 12, 12, 12, 0, {0, 0, 0, 0},
        (ak("v", obdlznik(500, 300)) + "BO\n  v 120 80g 20\n  v 120 220g 20\n  v 380 80 26\n  v 380 220 26\n").c_str());
    const QString ipe =
        nc1_rucne("IPE240", "I", 1000, 240, 120, 9.8, 6.2, 15, {0, 0, 0, 0},
                  (ak("v", obdlznik(1000, 240)) + ak("o", obdlznik(1000, 120)) + ak("u", obdlznik(1000, 120)) +
                   "BO\n  v 100 80g 16\n  v 100 160g 16\n  v 500 80 22\n  v 500 160 22\n")
                      .c_str());
    enum Forma { odkaz, bez_odkazu, skupina };
    const struct {
        const QString& nc1;
        double d;  // the tapped (drilled) holes' drawn diameter
        const char* text;
        Forma forma;
        bool dwg;
        const char* chyba;  // what the record names; none: the sheet is sound
        const char* varovanie = nullptr;
        const char* znacka = nullptr;  // a count mark at the plain Ø18 holes
        bool bez_znacky_dielu = false;  // the view's part mark left out
        double s = 5;                   // the views' scale
    } pripady[] = {
        {plech, 12, "TAP M12", odkaz, false, nullptr, nullptr, nullptr, true},
        {ipe, 16, "Gewinde M16", skupina, false, nullptr, nullptr, nullptr, true},
        {plech20, 20, "M20 Gewinde", bez_odkazu, true, nullptr, nullptr, nullptr, true},
        {plech, 12, "TAP M12", odkaz, false, nullptr},
        {plech, 12, "TAP M12", bez_odkazu, false, nullptr},
        {plech, 12, "TAP M12", skupina, false, nullptr},
        {plech, 12, "TAP M12", skupina, true, nullptr},
        {ipe, 16, "Gewinde M16", skupina, false, nullptr},
        {ipe, 16, "Gewinde M16", bez_odkazu, true, nullptr},
        {plech20, 20, "M20 Gewinde", skupina, false, nullptr},
        {plech20, 20, "M20 Gewinde", bez_odkazu, false, nullptr},
        {vrtane, 10.2, "TAP M12", skupina, false, nullptr, "= vrták pre závit M12 („TAP M12“)"},
        {plech, 12, "TAP M12", skupina, false, nullptr, nullptr, "2 x D18"},
        {plech, 12, "TAP M12", skupina, false, "značka dier „3 x D18“ uvádza 3, skupina má v kresbe 2 diery", nullptr,
         "3 x D18"},
        // The size changed: another thread than the holes it stands at,
        // among them one of the plain holes' size.
        {plech, 12, "TAP M18", skupina, false, "diera v x=100 y=75 Ø12: závit „TAP M18“ nesedí s nakreslenou dierou"},
        {plech, 12, "TAP M18", odkaz, false, "diera v x=100 y=75 Ø12: závit „TAP M18“ nesedí s nakreslenou dierou"},
        {plech, 12, "TAP M18", bez_odkazu, false,
         "pohľad 1: výkres označuje závit („TAP M18“), ale diera najbližšia k textu nie je jeho veľkosti — ručne"},
        // At 1:25 the note takes the hole of its size it stands beside,
        // a plain hole of another size nearer; a note with no hole of its
        // size beside it is named.
        {blizko, 12, "TAP M12", bez_odkazu, false, nullptr, nullptr, nullptr, false, 25},
        {blizko, 12, "TAP M12", bez_odkazu, true, nullptr, nullptr, nullptr, false, 25},
        {plech, 12, "TAP M18", bez_odkazu, false,
         "pohľad 1: výkres označuje závit („TAP M18“), ale diera najbližšia k textu nie je jeho veľkosti — ručne",
         nullptr, nullptr, false, 25},
        {ipe, 16, "Gewinde M22", skupina, true, "diera v x=100 y=80 Ø16: závit „Gewinde M22“ nesedí"},
        {plech20, 20, "M24 Gewinde", odkaz, false, "diera v x=120 y=80 Ø20: závit „M24 Gewinde“ nesedí"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1profil::Volby vo;
        vo.s = c.s;
        vo.znacky = {{"v", c.d, c.text, c.forma != bez_odkazu}};
        if (c.znacka) vo.znacky.push_back({"v", 18, c.znacka, true});
        vo.jedna_skupina_v = c.forma == skupina;
        harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), vo));
        if (c.bez_znacky_dielu) {
            dxf::entities::Document& doc = harky.back().v.doc();
            for (dxf::entities::Entity* e : doc.modelspace().query("INSERT")) {
                const dxf::entities::BlockLayout* b = doc.blocks().get(e->dxf().get_str("name"));
                if (!b || !b->name().startsWith(u"Mark-"_s)) continue;
                for (const dxf::entities::Entity* t : b->query("TEXT"))
                    if (t->dxf().get_str("text").contains(u" Pos. "_s)) {
                        doc.modelspace().delete_entity(e);
                        break;
                    }
            }
        }
        if (c.dwg) tekla::testy::na_dwg(harky.back());
        mena << QStringLiteral("zavit%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(std::string(c.text) + ", form " + std::to_string(c.forma) + (c.dwg ? ", DWG" : "") +
                     (c.bez_znacky_dielu ? ", no part mark" : "") + ", 1:" + std::to_string(static_cast<int>(c.s)));
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (c.chyba) {
            EXPECT_EQ(v.kod, 1) << spravy(v);
            EXPECT_TRUE(v.nc1.empty());
            EXPECT_TRUE(v.kontrola().contains(QString::fromUtf8(c.chyba))) << spravy(v);
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        EXPECT_TRUE(v.kontrola().isEmpty()) << spravy(v);
        EXPECT_EQ(v.varovania().contains(u"vrták pre závit"_s), c.varovanie != nullptr) << spravy(v);
        if (c.varovanie) EXPECT_TRUE(v.varovania().contains(QString::fromUtf8(c.varovanie))) << spravy(v);
        if (!v.diel()) {
            ADD_FAILURE() << "no file written\n" << spravy(v);
            continue;
        }
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(c.nc1), 0.005), "");
    }
}

}  // namespace dxf2nc1_tekla_udaje_test

namespace dxf2nc1_tekla_udaje_test {

// A length the parts list or the overall dimension writes with a point or
// a comma before three digits ("2.000", "2,000"): a decimal mark, so the
// figure is 2, which the IPE 200 drawn 2000 long contradicts, and the sheet
// is refused naming the text (neither 2 nor 2000 is written); with three
// decimals after the length ("2000.000", a plate's "600.000") it is that
// length. The list's length is read whole as a stated length: its thousands
// grouped by a blank ("2 000") are the length, an exponent ("2e3") or a
// second mark ("2.000,0") no figure, named (the exponent was read as
// 2000).
TEST(StatedFigures, AListOrDimensionLengthWithAMarkBeforeThreeDigitsIsItsDecimalFigure) {
    const auto ipe = drawing::diery::prierez(u"IPE200"_s);
    ASSERT_TRUE(ipe);
    const QString nosnik =
        tekla::testy::nc1_rucne("IPE200", "I", 2000, ipe->h, ipe->b, ipe->tf, ipe->tw, ipe->r, {0, 0, 0, 0},
                                (ak("v", obdlznik(2000, 200)) + ak("o", obdlznik(2000, 100)) +
                                 ak("u", obdlznik(2000, 100)) + "BO\n  v 150 100 22\n  v 1850 60 18\n")
                                    .c_str());
    const QString plech = tekla::testy::nc1_rucne(
        "PL10*200", "B", 600, 200, 10, 10, 10, 0, {0, 0, 0, 0},
        "AK\n  v 0 0 0\n  600 0 0\n  600 200 0\n  0 200 0\n  0 0 0\nBO\n  v 50 50 22\n  v 550 150 22\n");
    const struct {
        const char* nazov;
        const QString& nc1;
        const char* dlzka_listu;  // the single-part list's length; as drawn when none
        const char* dlzka_koty;   // the overall dimension's text; as drawn when none
        const char* chyba;        // what the record names; none: back as the file
    } pripady[] = {
        {"the list's 2.000", nosnik, "2.000", nullptr, "kusovník dielu „2.000“ — výkres neuvádza jednu dĺžku"},
        {"the list's 2,000", nosnik, "2,000", nullptr, "kusovník dielu „2,000“ — výkres neuvádza jednu dĺžku"},
        {"the overall dimension's 2.000", nosnik, nullptr, "2.000", "kóta 2 pozdĺž dielu ≠ 2000 v kresbe"},
        {"the list's 2000.000", nosnik, "2000.000", nullptr, nullptr},
        {"a plate's list 600.000", plech, "600.000", nullptr, nullptr},
        {"the list's 2 000", nosnik, "2 000", nullptr, nullptr},
        {"the list's 2000 mm", nosnik, "2000 mm", nullptr, nullptr},
        {"the list's 2e3", nosnik, "2e3", nullptr, "kusovník dielu „2e3“ — výkres neuvádza jednu dĺžku"},
        {"the list's 2.000,0", nosnik, "2.000,0", nullptr, "kusovník dielu „2.000,0“ — výkres neuvádza jednu dĺžku"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1profil::Volby vo;
        vo.s = 10, vo.poz = "P1";
        const std::string celkova = &c.nc1 == &nosnik ? "2000" : "600";
        const std::string dl = c.dlzka_listu ? c.dlzka_listu : "", dk = c.dlzka_koty ? c.dlzka_koty : "";
        vo.text = [dl, dk, celkova](const nc1profil::Text& t) {
            if (t.druh == nc1profil::Druh::dlzka && !dl.empty()) return dl;
            if (t.druh == nc1profil::Druh::pozdlz && !dk.empty() && t.text == celkova) return dk;
            return t.text;
        };
        harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), vo));
        mena << QStringLiteral("tisice%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (c.chyba) {
            odmietnuty(v, QString::fromUtf8(c.chyba));
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(c.nc1), 0.06), "") << spravy(v);
    }
}

// A piece weight the sheet states, in its title block or in a weight column
// of its single-part list, held against the part drawn: a plate PL10*200 ×
// 500 with a hole Ø22 weighs 7.85 kg as stock and 7.82 kg net (0.5 × 0.2 ×
// 0.01 m³ at 7850 kg/m³, less π × 11² × 10 mm³), a beam IPE200 × 2000 with
// four holes Ø18 in its web 44.8 kg as stock (22.4 kg/m). A weight within
// 5 % of the piece (and the rounding its text writes) comes back exact; a
// tenth of it, a quarter more, or double are manual rows naming both
// weights, exit 1, no file (each was written with exit 0, the weight not
// read).
TEST(StatedFigures, AStatedPieceWeightIsHeldAgainstTheSectionAndLength) {
    const QString plech = tekla::testy::nc1_rucne("PL10*200", "B", 500, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                                  (ak("v", obdlznik(500, 200)) + "BO\n  v 100 100 22\n").c_str());
    const QString nosnik =
        tekla::testy::nc1_rucne("IPE200", "I", 2000, 200, 100, 8.5, 5.6, 12, {0, 0, 0, 0},
                                "AK\n  v 0 0 0\n  2000 0 0\n  2000 200 0\n  0 200 0\n  0 0 0\n"
                                "AK\n  o 0 0 0\n  2000 0 0\n  2000 100 0\n  0 100 0\n  0 0 0\n"
                                "AK\n  u 0 0 0\n  2000 0 0\n  2000 100 0\n  0 100 0\n  0 0 0\n"
                                "BO\n  v 100 60 18\n  v 100 140 18\n  v 1900 60 18\n  v 1900 140 18\n");
    struct Pripad {
        const char* nazov;
        const QString* nc1;
        QString peciatka{};  // a text of the title block
        QString stlpec{};    // the weight column's head and the part's cell, "HEAD|cell"
        QString pomenuje{};  // empty: comes back exact; else the manual row names it
    };
    const QString vazi_plech = u"PL10*200 × 500 mm váži 7.82 kg (z polotovaru 7.85 kg) (tolerancia 5 %) — ručne"_s;
    const QString vazi_nosnik = u"IPE200 × 2000 mm váži 44.76 kg (z polotovaru 44.8 kg) (tolerancia 5 %) — ručne"_s;
    const std::vector<Pripad> pripady = {
        {"the plate's weight", &plech, u"WEIGHT: 7.8 kg"_s},
        {"the plate's stock weight", &plech, u"WEIGHT: 7.85 kg"_s},
        {"the plate's weight in German", &plech, u"Gewicht: 7,9"_s},
        {"the plate's weight under its list's head", &plech, {}, u"WEIGHT|7.8"_s},
        {"the plate's weight under a head with its unit", &plech, {}, u"Gewicht [kg]|7,82"_s},
        {"the plate's weight doubled",
         &plech,
         u"WEIGHT: 15.7 kg"_s,
         {},
         u"popisové pole: hmotnosť kusa „WEIGHT: 15.7 kg“ (15.7 kg) nesedí s dielom výkresu: "_s + vazi_plech},
        {"the plate's weight doubled in its list",
         &plech,
         {},
         u"WEIGHT|15.7"_s,
         u"kusovník dielu: hmotnosť kusa „15.7“ (15.7 kg) nesedí s dielom výkresu: "_s + vazi_plech},
        {"the beam's weight", &nosnik, u"WEIGHT: 44.8 kg"_s},
        {"the beam's weight a tenth",
         &nosnik,
         u"WEIGHT: 4.5 kg"_s,
         {},
         u"popisové pole: hmotnosť kusa „WEIGHT: 4.5 kg“ (4.5 kg) nesedí s dielom výkresu: "_s + vazi_nosnik},
        {"the beam's weight a quarter more",
         &nosnik,
         u"WEIGHT: 56.0 kg"_s,
         {},
         u"popisové pole: hmotnosť kusa „WEIGHT: 56.0 kg“ (56 kg) nesedí s dielom výkresu: "_s + vazi_nosnik},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        nc1profil::Volby vo;
        vo.s = 10, vo.poz = "2001", vo.pocet = 3, vo.akost = "S355J2";
        harky.push_back(nc1profil::harok(nc1::parse_text(*c.nc1), vo));
        tekla::testy::Harok& h = harky.back();
        if (!c.peciatka.isEmpty())
            tekla::testy::text_listu(tekla::testy::blok_listu(h, u"Unknown-1-9000"_s), c.peciatka, 610, -320);
        if (!c.stlpec.isEmpty()) {
            dxf::entities::BaseLayout& b = tekla::testy::blok_listu(h, u"workshop_part_list-1"_s);
            tekla::testy::text_listu(b, c.stlpec.section(u'|', 0, 0), 750, -250);
            tekla::testy::text_listu(b, c.stlpec.section(u'|', 1, 1), 750, -247);
        }
        mena << QStringLiteral("hmotnost%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (!c.pomenuje.isEmpty()) {
            odmietnuty(v, c.pomenuje);
            continue;
        }
        EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_EQ(v.diel()->header.quantity, 3);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(*c.nc1), 0.06), "") << spravy(v);
    }
}

}  // namespace dxf2nc1_tekla_udaje_test

namespace dxf2nc1_tekla_udaje_test {

TEST(TeklaMarks, AViewMarkAndAGradeAreReadAsEveryReaderReadsThem) {
    // The plate PL10 × 200 × 500 with two holes Ø22 at 1:10, 2 off, its mark
    // in each form in the view's part mark ("PL10*200 ... 500 Pos. <mark>"),
    // the heading ("Pos. <mark>,") and the list's row, its grade in each
    // spelling in the list's MATERIAL cell (its parts spaced by blanks or a
    // no-break space among them); or the view's part mark alone.
    // A sound mark is the part's, its NC1 header's mark with an ASCII
    // hyphen, its grade S235JR as the grade tables spell it; one a blank
    // splits is no part's mark: no file, exit 1, a row naming it (not part
    // 12 of the mark's first group).
    const QString plech = tekla::testy::nc1_rucne("PL10*200", "B", 500, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                                  "AK\n  v 0 0 0\n  500 0 0\n  500 200 0\n  0 200 0\n  0 0 0\n"
                                                  "BO\n  v 50 100 22\n  v 450 100 22\n");
    const char* znacky[] = {"12", "12A", "12-1", "12\u20131", "12 A", "12 / 1", "A-12", "007"};
    const char* akosti[] = {"S235JR", "s235jr", "S 235 JR", "S 235JR", "S235 JR", "S\u00a0235\u00a0JR"};
    std::vector<tekla::testy::Harok> harky;
    struct Pripad {
        QString z, a;
        bool len_znacka;
    };
    std::vector<Pripad> pripady;
    QStringList mena;
    for (const bool len_znacka : {false, true})
        for (const char* z : znacky)
            for (const char* a : akosti) {
                if (len_znacka && a != akosti[0]) continue;  // no list: no grade
                nc1profil::Volby vo;
                vo.s = 10, vo.poz = z, vo.pocet = 2, vo.akost = a, vo.len_znacka = len_znacka;
                harky.push_back(nc1profil::harok(nc1::parse_text(plech), vo));
                pripady.push_back({base::to_q(z), base::to_q(a), len_znacka});
                mena << QStringLiteral("znacka%1.dxf").arg(mena.size() + 1);
            }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const auto& [z, a, len_znacka] = pripady[i];
        SCOPED_TRACE(z.toStdString() + " " + a.toStdString() + (len_znacka ? ", the view's mark alone" : ""));
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (!base::figury::znacka(z).ok()) {
            EXPECT_EQ(v.kod, 1) << spravy(v);
            EXPECT_TRUE(v.nc1.empty()) << spravy(v);
            EXPECT_TRUE(v.kontrola().contains(z)) << spravy(v);
            continue;
        }
        if (!len_znacka) EXPECT_EQ(v.kod, 0) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_EQ(v.nc1.begin()->first, z + u".nc1"_s) << spravy(v);
        EXPECT_EQ(v.diel()->header.piece, base::figury::so_spojovnikom(z));
        if (len_znacka) continue;  // one piece, no grade: what the sheet does not state
        EXPECT_EQ(v.diel()->header.grade, u"S235JR"_s);
        EXPECT_EQ(v.diel()->header.quantity, 2);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(plech), 0.01), "") << spravy(v);
        EXPECT_FALSE(v.varovania().contains(u"akos"_s)) << spravy(v);
    }
}

}  // namespace dxf2nc1_tekla_udaje_test
