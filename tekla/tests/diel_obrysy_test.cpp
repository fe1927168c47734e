// Contours of the part drawing interpreter, and the view builder the
// interpreter's tests share.

#include <algorithm>

#include <gtest/gtest.h>

#include "tekla/tests/diel_pohlad_builder.hpp"

using namespace tekla;
using namespace tekla::testy;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

}  // namespace

// The builder's drawings must read as the export's would: a narrow break
// with its symbol is a break and loses its teeth, a wide bare gap is a
// break, the holes' edge-on lines become marks, the dimensions map to
// scaled x, and the model keeps the shared view alive.
TEST(ViewBuilder, DrawingsReadAsTheExportsWould) {
    auto [v, p] = s_modelom(StavbaPohladu(q("3"))
                                .obrys(0, 0, 300, 16, {{100, 101}})
                                .diera(20, 8, 2.2)
                                .diera_z_boku(50, 2.2, 0, 1.1)
                                .kota_x(0, 300, 4000, -5)
                                .kota_y(0, 16, 160, -5),
                            10.0);
    EXPECT_EQ(p->zlomy_k, (std::vector<double>{100, 101}));
    EXPECT_EQ(p->useky.size(), 2u);
    EXPECT_EQ(p->Y0, 0);
    EXPECT_EQ(p->Y1, 16);  // the symbol's verticals and teeth left the height
    // Teeth are gone from the view itself; the gap-end verticals stay.
    EXPECT_EQ(std::count_if(v->segs.begin(), v->segs.end(), [](const Ciara& c) { return c.x1 != c.x2 && c.y1 != c.y2; }), 0);
    EXPECT_EQ(std::count_if(v->segs.begin(), v->segs.end(), [](const Ciara& c) { return c.x1 == 100 && c.x2 == 100; }), 1);
    ASSERT_EQ(p->znacky.size(), 2u);
    EXPECT_EQ(p->znacky[0].x, 489);
    EXPECT_EQ(p->znacky[1].x, 511);
    EXPECT_EQ(p->znacky[1].yb, 11);
    ASSERT_EQ(p->vod.size(), 1u);
    EXPECT_EQ(p->vod[0].b.x, 3000);
    EXPECT_EQ(p->vyska_z_kot(), 160);
    EXPECT_EQ(v->bolty[0].id, 1);
    EXPECT_EQ(v->bolty[1].id, 2);
    EXPECT_EQ(v->bolty[0].kruhy[0].r, 1.1);
    v.reset();
    EXPECT_EQ(p->view->vid, q("3"));

    // A wide gap is drawn bare and still reads as a break. (Next to a
    // narrow break's symbol it would not: the symbol's verticals widen the
    // extent past the edges the model looks for gaps in.)
    auto [w, pw] = s_modelom(StavbaPohladu().obrys(0, 0, 300, 16, {{180, 220}}), 1.0);
    EXPECT_EQ(pw->zlomy_k, (std::vector<double>{180, 220}));
    EXPECT_EQ(w->segs.size(), 6u);
}
