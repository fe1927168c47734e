// A Tekla sheet of twenty parts through the assembled engine: the views that
// carry no mark (the view from above of an I or hollow section, the view of
// an angle's other leg) are joined to the marked view they stand beside,
// also where the dimension rows of one or both lie between them, so every
// part comes back with the holes of all its faces.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "nc1/parser.hpp"
#include "order/tests/cez_zostavu.hpp"
#include "order/tests/harok20.hpp"
#include "testsupport/qt_print.hpp"

namespace tekla_harok20_test {

namespace {
using namespace Qt::StringLiterals;
}  // namespace

using drawing::diery::Vysledok;

// Twenty parts (four each of IPE 200, SHS 100×5, L 100×10, UPE 200 and PL
// 10×200) in five rows, their second views 24 below (the view from above)
// or 14 above (leg u's view) the marked one, with the front view's two
// dimension rows or the second view's own between them: twenty records,
// each with its length and code and every hole of the file, in the DSTV
// position, without a message. The sheet plain and dressed as an export.
TEST(SheetOfTwentyParts, EveryPartComesBackWithTheHolesOfAllItsViews) {
    const std::vector<harok20::Diel> ds = harok20::diely();
    for (const bool oblecene : {false, true}) {
        SCOPED_TRACE(oblecene ? "dressed" : "plain");
        tekla::testy::Harok h = harok20::harok(ds);
        if (oblecene) tekla::testy::oblec(h);
        const drawing::prevod::Zoznam out = zostava::preved(h, oblecene ? u"harok20_o.dxf"_s : u"harok20.dxf"_s);
        ASSERT_EQ(out.size(), ds.size());
        for (const harok20::Diel& d : ds) {
            SCOPED_TRACE(d.poz);
            const auto it = std::find_if(out.begin(), out.end(), [&](const Vysledok& r) { return r.pozicia == base::to_q(d.poz.c_str()); });
            ASSERT_NE(it, out.end());
            const Vysledok& r = *it;
            EXPECT_TRUE(r.kontrola.isEmpty()) << zostava::spoj(r.kontrola).toStdString();
            EXPECT_TRUE(r.varovania.isEmpty()) << zostava::spoj(r.varovania).toStdString();
            const nc1::Part p = nc1::parse_text(drawing::diery::nc1_text(r, {}, {}));
            EXPECT_TRUE(p.warnings.isEmpty()) << zostava::spoj(p.warnings).toStdString();
            EXPECT_EQ(p.header.type_code, base::to_q(d.kod.c_str()));
            EXPECT_EQ(p.header.length, d.L);
            // Straight parts: every face's outline a rectangle over the
            // length and the face's width.
            for (const nc1::Contour& c : p.contours) {
                if (c.kind != u"AK"_s) continue;
                EXPECT_EQ(c.x_min(), 0) << c.face.toStdString();
                EXPECT_EQ(c.x_max(), d.L) << c.face.toStdString();
                EXPECT_EQ(c.y_min(), 0) << c.face.toStdString();
                const double sirka = c.face == u"v"_s || c.face == u"h"_s ? p.header.height : p.header.width;
                EXPECT_EQ(c.y_max(), sirka) << c.face.toStdString();
                EXPECT_EQ(c.points.size(), 5u) << c.face.toStdString();
            }
            std::vector<std::tuple<QString, double, double, double>> vysl, ocak;
            for (const nc1::Hole& o : p.holes) vysl.emplace_back(o.face, o.x, o.y, o.diameter);
            for (const harok20::Diera& o : d.diery) ocak.emplace_back(base::to_q(o.f), o.x, o.y, o.d);
            std::sort(vysl.begin(), vysl.end());
            std::sort(ocak.begin(), ocak.end());
            EXPECT_EQ(vysl, ocak);
        }
    }
}

}  // namespace tekla_harok20_test
