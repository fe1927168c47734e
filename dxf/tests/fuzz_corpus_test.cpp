// Replays the inputs kept under dxf/fuzz/<target>/ (those that once crashed
// or hung a fuzz target) through the same code the fuzz targets run.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "testsupport/fixtures.hpp"

#define LLVMFuzzerTestOneInput dxf_tags_one_input
#include "../fuzz/tags_fuzzer.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput dxf_reader_one_input
#include "../fuzz/reader_fuzzer.cpp"
#undef LLVMFuzzerTestOneInput

namespace {

int replay(const char* target, int (*run)(const uint8_t*, size_t)) {
    QDir dir(testsupport::source_dir() + QStringLiteral("/dxf/fuzz/") + QString::fromLatin1(target));
    int n = 0;
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (name.endsWith(QLatin1String(".md"))) continue;
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        QByteArray data = f.readAll();
        SCOPED_TRACE(name.toStdString());
        run(reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()));
        ++n;
    }
    return n;
}

}  // namespace

TEST(DxfFuzzCorpus, TagReaderInputs) { EXPECT_GT(replay("dxf_tags", dxf_tags_one_input), 0); }

TEST(DxfFuzzCorpus, ReaderInputs) { EXPECT_GT(replay("dxf_reader", dxf_reader_one_input), 0); }
