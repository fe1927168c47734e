// Sweeps over the sample files: whole in the release tree, a fixed part of
// them in the sanitizers' tree.

#include <gtest/gtest.h>

#include <QDir>

#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace fixtures_test {

namespace {

TEST(Sweep, AFixedPartOfTheFilesWhereverTheCheckoutLies) {
    QStringList vsetky;
    for (int i = 0; i < 400; ++i) vsetky << QStringLiteral("TOPSTEELCAD/dstv/P%1.nc1").arg(i);
    // One in one: all of them, in their order.
    EXPECT_EQ(testsupport::sweep(vsetky, 1), vsetky);
    // One in four: about a quarter, the same on every call, in their order.
    const QStringList stvrtina = testsupport::sweep(vsetky, 4);
    EXPECT_GT(stvrtina.size(), 60);
    EXPECT_LT(stvrtina.size(), 140);
    EXPECT_EQ(testsupport::sweep(vsetky, 4), stvrtina);
    for (qsizetype i = 1; i < stvrtina.size(); ++i)
        EXPECT_LT(vsetky.indexOf(stvrtina[i - 1]), vsetky.indexOf(stvrtina[i]));
    // A file's full path is chosen as its path below the fixtures folder is.
    const QString koren = testsupport::fixtures_dir();
    if (!koren.isEmpty())
        for (const QString& p : vsetky)
            EXPECT_EQ(testsupport::in_sweep(QDir(koren).filePath(p), 4), testsupport::in_sweep(p, 4))
                << p.toStdString();
    // Never none of a list that has files: the first when the hash takes none.
    for (const QString& p : vsetky)
        if (!testsupport::in_sweep(p, 4)) {
            EXPECT_EQ(testsupport::sweep(QStringList{p}, 4), QStringList{p});
            break;
        }
    EXPECT_TRUE(testsupport::sweep(QStringList{}, 4).isEmpty());
    // The tree's own share: one in one in the release tree.
    EXPECT_EQ(testsupport::sweep(vsetky).size() == vsetky.size(), testsupport::sweep_share() == 1);
}

// A parameterised sweep's cases are the tree's share of the sample files:
// every one of them in the release tree.
TEST(Sweep, TheCasesOfASweepAreTheTreesShareOfTheFiles) {
    const QStringList subory = testsupport::fixture_files({QStringLiteral(".nc1"), QStringLiteral(".nc")});
    if (subory.isEmpty()) GTEST_SKIP() << "fixtures not available";
    std::vector<std::string> ocakavane;
    for (const QString& p : testsupport::sweep(subory)) ocakavane.push_back(p.toStdString());
    EXPECT_EQ(testsupport::fixture_cases({QStringLiteral(".nc1"), QStringLiteral(".nc")}), ocakavane);
    const auto vsetky = static_cast<std::size_t>(subory.size());
    if (testsupport::sweep_share() == 1) {
        EXPECT_EQ(ocakavane.size(), vsetky);
    } else {
        EXPECT_LT(ocakavane.size(), vsetky);
        EXPECT_FALSE(ocakavane.empty());
    }
}

}  // namespace

}  // namespace fixtures_test
