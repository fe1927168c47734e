#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/encoding.hpp"
#include "base/files.hpp"
#include "nc1/parser.hpp"
#include "testsupport/fixtures.hpp"

using namespace services::dstv_draw;

namespace {

// Every input kept in the fuzzer's folder parses without an exception, as
// text and as a file, and the header scan reads it too.
TEST(Nc1Fuzz, ReplayKeptInputs) {
    const QDir corpus(testsupport::source_dir() + QStringLiteral("/nc1/fuzz/nc1_parse_text"));
    ASSERT_TRUE(corpus.exists());
    QTemporaryDir tmp;
    int replayed = 0;
    for (const QString& name : corpus.entryList(QDir::Files)) {
        if (name == QLatin1String("README.md")) continue;
        const QByteArray bytes = base::read_bytes(corpus.filePath(name));
        EXPECT_NO_THROW(parse_text(base::decode(bytes, "utf-8", base::DecodeErrors::Replace))) << name.toStdString();
        EXPECT_NO_THROW(parse_file(corpus.filePath(name))) << name.toStdString();
        EXPECT_NO_THROW(scan_header(corpus.filePath(name))) << name.toStdString();
        ++replayed;
    }
    SUCCEED() << replayed << " inputs replayed";
}

}  // namespace
