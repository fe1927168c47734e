// Replays the inputs under ifc/fuzz/p21/ through the fuzz target's code:
// inputs that once crashed or hung the reader, kept so they never do again.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ifc/fuzz/p21_harness.hpp"
#include "testsupport/fixtures.hpp"

namespace {

TEST(IfcFuzzInputs, ReplayWithoutCrashing) {
    QDir dir(testsupport::source_dir() + QStringLiteral("/ifc/fuzz/p21"));
    const QStringList names = dir.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray data = f.readAll();
        EXPECT_NO_THROW(ifc::fuzz::p21_input(reinterpret_cast<const uint8_t*>(data.constData()),
                                             static_cast<size_t>(data.size())));
    }
}

}  // namespace
