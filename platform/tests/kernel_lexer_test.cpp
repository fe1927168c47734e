// The kernel's STEP lexer fed in blocks: the kernel's libraries take our
// input function, and a file read through it gives the model the kernel's
// own reading gives.

#include <gtest/gtest.h>

#include "platform/kernel_lexer.hpp"
#include "testsupport/fixtures.hpp"

#include <IFSelect_ReturnStatus.hxx>
#include <Interface_InterfaceModel.hxx>
#include <STEPControl_Reader.hxx>

#include <filesystem>
#include <fstream>

namespace kernel_lexer_test {
namespace {

#ifdef VELBRANT_KERNEL_LEXER_IN_BLOCKS

TEST(KernelLexer, AFileReadInBlocksGivesTheModelOfTheKernelsOwnReading) {
    ASSERT_TRUE(platform::kernel_lexer_in_blocks());
    for (const char* sample : {"OCCT/data/step/trj6_as1-pe-203.stp", "OCCT/data/step/screw.step"}) {
        const QString path = testsupport::fixture(QString::fromUtf8(sample));
        if (!std::filesystem::exists(path.toStdString())) GTEST_SKIP() << "sample missing: " << sample;
        STEPControl_Reader own;
        ASSERT_EQ(own.ReadFile(path.toUtf8().constData()), IFSelect_RetDone) << sample;
        STEPControl_Reader ours;
        std::ifstream in(path.toStdString(), std::ios::in | std::ios::binary);
        ASSERT_TRUE(in) << sample;
        {
            const platform::StepInBlocks in_blocks(in);
            ASSERT_EQ(ours.ReadStream(path.toUtf8().constData(), in), IFSelect_RetDone) << sample;
        }
        EXPECT_EQ(ours.Model()->NbEntities(), own.Model()->NbEntities()) << sample;
        EXPECT_GT(own.Model()->NbEntities(), 100) << sample;
        EXPECT_EQ(ours.TransferRoots(), own.TransferRoots()) << sample;
        EXPECT_EQ(ours.NbShapes(), own.NbShapes()) << sample;
    }
}

#endif

}  // namespace
}  // namespace kernel_lexer_test
