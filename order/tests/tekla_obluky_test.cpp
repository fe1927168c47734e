// Plates whose face view carries many arcs, through the assembled engine:
// holes drawn in the outline as half circles and arcs strewn over the face
// are read in work that grows with the arcs, not with their square.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "drawing/diery/diery.hpp"
#include "nc1/parser.hpp"
#include "order/tests/cez_zostavu.hpp"
#include "order/tests/harky.hpp"
#include "testsupport/timing.hpp"

namespace tekla_obluky_test {

using namespace Qt::StringLiterals;

// A perforated plate of 400 holes drawn as half circles: every hole comes
// back Ø18 at its grid place, with the note that says how they were drawn.
TEST(ArcsInAView, HolesDrawnAsHalfCirclesAreEveryOneRead) {
    harky::Harok h = harky::plech_s_oblukmi(400);
    const drawing::prevod::Zoznam out = zostava::preved(h, u"perforovany.dxf"_s);
    ASSERT_EQ(out.size(), 1u);
    const drawing::diery::Vysledok& r = out[0];
    EXPECT_TRUE(r.kontrola.isEmpty()) << zostava::spoj(r.kontrola).toStdString();
    EXPECT_TRUE(r.info.contains(u"pohľad 1: diera plechu nakreslená v obryse (dva polkruhy) — ako kružnica diery"_s))
        << zostava::spoj(r.info).toStdString();
    const nc1::Part p = nc1::parse_text(drawing::diery::nc1_text(r, {}, {}));
    EXPECT_EQ(p.header.length, 840);
    EXPECT_EQ(p.header.height, 840);
    ASSERT_EQ(p.holes.size(), 400u);
    for (const nc1::Hole& d : p.holes) {
        EXPECT_EQ(d.diameter, 18);
        EXPECT_EQ(std::fmod(d.x, 40.0), 0.0) << d.x;
        EXPECT_EQ(std::fmod(d.y, 40.0), 0.0) << d.y;
    }
}

// 2,500 holes drawn as half circles (5,000 arcs), and 5,000 quarter arcs
// strewn over a face, each against four times as many: best of three, the
// larger takes at most six times the processor time of the smaller (every
// group of arcs walked every line and arc of the view, and the disc test
// every group for each arc: sixteen times as long). The perforated plate
// keeps every hole.
TEST(ArcsInAView, ArcsAreReadInTimeLinearInTheirNumber) {
    QTemporaryDir dir;
    for (const bool ctvrtiny : {false, true}) {
        SCOPED_TRACE(ctvrtiny ? "quarter arcs" : "holes as half circles");
        const int n = ctvrtiny ? 5000 : 2500;
        QString cesty[2];
        for (int i = 0; i < 2; ++i) {
            cesty[i] = dir.filePath(QStringLiteral("obluky_%1_%2.dxf").arg(ctvrtiny).arg(i));
            harky::plech_s_oblukmi(i == 0 ? n : n * testsupport::kGrowthFactor, ctvrtiny).v.uloz(cesty[i]);
        }
        const testsupport::Growth g = testsupport::growth([&](int k) {
            const drawing::prevod::Zoznam out = zostava::preved_subor(cesty[k == 1 ? 0 : 1]);
            ASSERT_EQ(out.size(), 1u);
            EXPECT_EQ(out[0].diery.size(), ctvrtiny ? 0u : static_cast<std::size_t>(n * k));
        });
        // About 0.1 and 0.25 s for the larger on a quiet machine.
        EXPECT_TRUE(testsupport::grows_linearly(g, ctvrtiny ? 0.25 : 0.1));
    }
}

}  // namespace tekla_obluky_test
