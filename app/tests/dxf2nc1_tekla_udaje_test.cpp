// Tekla sheets the tests' writer draws from NC1 files, through the drawing
// converter's command: what each sheet states of its part (its heading, its
// parts list and its mark) against one another and against the part, a
// plate's cut-outs drawn in its outline, and the notches at a flange's end.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/tests/dxf2nc1_harky.hpp"
#include "base/text.hpp"
#include "nc1/parser.hpp"
#include "order/tests/nc1_profil.hpp"
#include "order/tests/nc1_zhoda.hpp"
#include "tekla/tests/diel_harok_nc1.hpp"

namespace dxf2nc1_tekla_udaje_test {

namespace {

using namespace Qt::StringLiterals;

std::string spravy(const dxf2nc1_harky::Vysledok& v) {
    return ("exit " + QString::number(v.kod) + "\nkontrola: " + v.kontrola() + "\nvarovania: " + v.varovania() +
            "\ninfo: " + v.info() + "\n" + v.err)
        .toStdString();
}
std::string f(double v) { return nc1harok::text_koty(v); }

}  // namespace

// A round cut-out of a plate drawn in its outline as two half circles, as
// an export computes each half: their radii or centres a few units of the
// last digit apart, astride a step of the hundredth (Ø78.6 at 1:4 drawn
// with radii 9.824999999999989 and 9.825000000000017). Each sheet gives
// its plate with the hole, as its file (the hole was left out, no word,
// exit 0). Drawn with a gap (halves of 170° each), the arcs close no circle:
// the record names the arc the written plate lacks, exit 1, no file.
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
            EXPECT_EQ(v.kod, 1) << spravy(v);
            EXPECT_TRUE(
                v.kontrola().contains(u"v kresbe oblúk R39.3 so stredom x 400, y 137.5, zapísaný diel ho nemá"_s))
                << spravy(v);
            EXPECT_TRUE(v.nc1.empty()) << spravy(v);
            continue;
        }
        // A size no mark states is the drawn one to the half millimetre,
        // with the warning naming both.
        const double d = std::round(c.d * 2) / 2;
        EXPECT_EQ(v.kod, 0) << spravy(v);
        EXPECT_TRUE(v.varovania().contains(u"Ø z výkresu "_s + base::to_q(f(c.d)) +
                                           u" (pohľad 1, 1 diera) — v NC1 Ø"_s + base::to_q(f(d))))
            << spravy(v);
        EXPECT_TRUE(v.info().contains(u"pohľad 1: diera plechu nakreslená v obryse (dva polkruhy)"_s)) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(plech(c.x, c.y, d)), 0.01), "")
            << spravy(v);
    }
}

}  // namespace dxf2nc1_tekla_udaje_test
