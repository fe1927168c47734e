// Cut-outs of hollow sections: the cell model, the view probes, the finders,
// the wall outlines, saddles and mitres.

#include <gtest/gtest.h>

#include "tekla/jakel_vyrezy.hpp"

using namespace tekla;

namespace {

TEST(BoxCellModel, UncutSectionShowsOuterFacesSolidAndInnerFacesHidden) {
    for (const char* sm : {"f", "zhora", "zdola"}) {
        const CiaryKvadra c = _kvader_v_pohlade(Kvader{0, 0, 0, 0}, QString::fromLatin1(sm), 3, 3);
        EXPECT_EQ(c.plne, (std::set<int>{0, 3})) << sm;
        EXPECT_EQ(c.skryte, (std::set<int>{1, 2})) << sm;
        EXPECT_TRUE(c.hrana.empty()) << sm;
    }
}

}  // namespace
