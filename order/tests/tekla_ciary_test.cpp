// A plate whose face view carries many strewn lines (a pattern, text drawn
// as lines), through the assembled engine: the work grows with the lines,
// not with their square.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "order/tests/cez_zostavu.hpp"
#include "order/tests/harky.hpp"
#include "testsupport/timing.hpp"

// The flat plate of the whole sheets with 4,000 and with four times as many
// short lines strewn over its face: best of three, the larger takes at most
// six times the processor time of the smaller (a search of every node per
// line end took sixteen times as long). The lines make the face unreadable
// as the plate's outline: the part asks for a manual fix either way.
TEST(StrewnLines, APlateFaceIsReadInTimeLinearInItsLines) {
    QTemporaryDir dir;
    QString cesty[2];
    for (int i = 0; i < 2; ++i) {
        const int n = i == 0 ? 4000 : 4000 * testsupport::kGrowthFactor;
        cesty[i] = dir.filePath(QStringLiteral("ciary_%1.dxf").arg(n));
        harky::plech_s_ciarami(n).v.uloz(cesty[i]);
    }
    const testsupport::Growth g = testsupport::growth([&](int k) {
        const drawing::prevod::Zoznam out = zostava::preved_subor(cesty[k == 1 ? 0 : 1]);
        EXPECT_EQ(out.size(), 1u);
        if (!out.empty()) {
            EXPECT_FALSE(out[0].kontrola.isEmpty());
        }
    });
    // 5 to 5.3 times on a quiet machine, the larger about 0.16 s there.
    EXPECT_TRUE(testsupport::grows_linearly(g, 0.16));
}

// More lines than any view of one part has: the face view is not read, with
// the reason and the count of its solid lines (the strewn ones and the four
// of the outline), and the part, left with no readable view, asks for a
// manual fix.
TEST(StrewnLines, AViewOfMoreLinesThanAnyPartHasIsNotRead) {
    harky::Harok h = harky::plech_s_ciarami(120000);
    const drawing::prevod::Zoznam out = zostava::preved(h, "ciary.dxf");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kontrola,
              (QStringList{QStringLiteral("pohľad 1: 120004 čiar — viac, ako má pohľad dielu (vzor alebo text "
                                          "rozložený na čiary?), nečítaný"),
                           QStringLiteral("žiadny použiteľný pohľad")}))
        << zostava::spoj(out[0].kontrola).toStdString();
}
