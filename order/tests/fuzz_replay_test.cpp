// Replays the drawing-engine fuzz target's corpus folder (our own seeds and
// the inputs that once failed) through the target's own code: the engine as
// order assembles it, and checks what the seeds convert to.

#include <gtest/gtest.h>

#include <QDir>

#include "base/files.hpp"
#include "order/fuzz/engine_harness.hpp"
#include "testsupport/fixtures.hpp"

namespace {

QDir engine_corpus() { return QDir(testsupport::source_dir() + QStringLiteral("/order/fuzz/order_dxf_engine")); }

order::fuzz::EngineOutcome engine_replay(const QString& name) {
    const QByteArray b = base::read_bytes(engine_corpus().filePath(name));
    return order::fuzz::engine_input(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()));
}

TEST(OrderEngineFuzz, EveryKeptInputConvertsOrIsRefused) {
    const QStringList names = engine_corpus().entryList(QDir::Files);
    ASSERT_GE(names.size(), 4) << "the seeds are missing";
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(engine_replay(name).broken, "");
    }
    // The label sheet of two plates (ezdxf wrote it): both parts, written.
    const auto labels = engine_replay(QStringLiteral("seed-label-plates.dxf"));
    EXPECT_EQ(labels.refusal, "");
    EXPECT_EQ(labels.parts, 2u);
    EXPECT_EQ(labels.written, 2u);
    // Three plates read, and three views whose labels are unread, name an
    // unknown section or are missing: each a manual record.
    const auto unread = engine_replay(QStringLiteral("seed-label-views-unread.dxf"));
    EXPECT_EQ(unread.refusal, "");
    EXPECT_EQ(unread.parts, 6u);
    EXPECT_EQ(unread.written, 3u);
    // Three headed plates on a sheet in centimetres: three manual records.
    const auto cm = engine_replay(QStringLiteral("seed-headed-sheet-cm.dxf"));
    EXPECT_EQ(cm.refusal, "");
    EXPECT_EQ(cm.parts, 3u);
    EXPECT_EQ(cm.written, 0u);
    // A plate whose hole mark counts four, one circle of a radius below 0 and
    // an arc of radius 1e300 beside them: a manual record.
    const auto kruh = engine_replay(QStringLiteral("seed-plate-circle-no-radius.dxf"));
    EXPECT_EQ(kruh.refusal, "");
    EXPECT_EQ(kruh.parts, 1u);
    EXPECT_EQ(kruh.written, 0u);
    // A flame-cut plate whose count is written "x2": the count 2, written.
    const auto x2 = engine_replay(QStringLiteral("seed-flame-cut-count-x2.dxf"));
    EXPECT_EQ(x2.refusal, "");
    EXPECT_EQ(x2.parts, 1u);
    EXPECT_EQ(x2.written, 1u);
    // A plate without dimensions in a block placed at the scale 0, and one
    // under $INSUNITS 99: each a manual record.
    for (const char* seed : {"seed-block-scale-zero.dxf", "seed-insunits-99.dxf"}) {
        const auto odhad = engine_replay(QString::fromLatin1(seed));
        EXPECT_EQ(odhad.refusal, "") << seed;
        EXPECT_EQ(odhad.parts, 1u) << seed;
        EXPECT_EQ(odhad.written, 0u) << seed;
    }
    // A block that holds itself: refused by the guard, with its reason.
    EXPECT_NE(engine_replay(QStringLiteral("seed-block-cycle.dxf")).refusal.find("ChybaZlozitosti"), std::string::npos);
}

}  // namespace
