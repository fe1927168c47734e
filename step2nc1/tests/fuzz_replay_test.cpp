// Replays the corpus folders of the STEP and customer-NC fuzz targets (our
// own seeds and the inputs that once failed) through the targets' own code,
// and checks what the seeds read as.

#include <gtest/gtest.h>

#include <QDir>

#include "base/files.hpp"
#include "step2nc1/fuzz/customer_nc_harness.hpp"
#include "step2nc1/fuzz/read_harness.hpp"
#include "testsupport/fixtures.hpp"

namespace {

QDir step2nc1_corpus(const char* name) {
    return QDir(testsupport::source_dir() + QStringLiteral("/step2nc1/fuzz/") + QString::fromLatin1(name));
}

QByteArray step2nc1_bytes(const char* corpus, const QString& name) {
    return base::read_bytes(step2nc1_corpus(corpus).filePath(name));
}

TEST(Step2nc1Fuzz, StepInputsKeepTheRules) {
    const QStringList names = step2nc1_corpus("step2nc1_read").entryList(QDir::Files);
    ASSERT_GE(names.size(), 3) << "the seeds are missing";
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray b = step2nc1_bytes("step2nc1_read", name);
        EXPECT_EQ(step2nc1::fuzz::read_input(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size())).broken, "");
    }
    // The plate seed (written by nc1_step from a plate 400 x 200 x 10 with
    // one hole of 20): one part of those dimensions and its hole.
    const QByteArray plate = step2nc1_bytes("step2nc1_read", QStringLiteral("seed-plate-hole.stp"));
    const auto o = step2nc1::fuzz::read_input(reinterpret_cast<const uint8_t*>(plate.constData()), size_t(plate.size()));
    ASSERT_EQ(o.results.size(), 1u) << o.refusal;
    const step2nc1::driver::Result& r = o.results[0];
    EXPECT_TRUE(r.status == "OK" || r.status == "WARN") << r.status.toStdString() << " " << r.error.toStdString();
    EXPECT_NEAR(r.length, 400.0, 0.01);
    EXPECT_NEAR(r.h, 200.0, 0.01);
    EXPECT_NEAR(r.b, 10.0, 0.01);
    EXPECT_EQ(r.n_holes, 1);
    // Nested beyond the reader's bound: refused before the kernel reads it.
    const QByteArray deep = step2nc1_bytes("step2nc1_read", QStringLiteral("seed-nested-too-deeply.stp"));
    EXPECT_NE(step2nc1::fuzz::read_input(reinterpret_cast<const uint8_t*>(deep.constData()), size_t(deep.size()))
                  .refusal.find("values nested too deeply"),
              std::string::npos);
    // The plate seed damaged as users meet it: each refusal names its cause;
    // a header without FILE_SCHEMA and a file without a unit are read; a
    // placement at twice the size is no accepted quantity.
    const std::pair<const char*, const char*> refused[] = {
        {"seed-no-data-section.stp", ": line 528: END-ISO-10303-21; where DATA; belongs"},
        {"seed-bad-instance-id.stp", ": a reference (#5) outside any record (line 16)"},
        {"seed-string-unterminated.stp", ": the file ends inside a string"},
        {"seed-mapped-chain-deep.stp", ": instances rest on one another 1023 deep, deeper than 1000"},
    };
    for (const auto& [name, cause] : refused) {
        SCOPED_TRACE(name);
        const QByteArray b = step2nc1_bytes("step2nc1_read", QString::fromLatin1(name));
        const auto got = step2nc1::fuzz::read_input(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()));
        EXPECT_NE(got.refusal.find(std::string("STEP file could not be read") + cause), std::string::npos)
            << got.refusal;
    }
    const std::pair<const char*, const char*> read[] = {
        {"seed-no-file-schema.stp", "OK"}, {"seed-unit-less.stp", "OK"}, {"seed-mapped-scaled.stp", "SUSPECT"}};
    for (const auto& [name, status] : read) {
        SCOPED_TRACE(name);
        const QByteArray b = step2nc1_bytes("step2nc1_read", QString::fromLatin1(name));
        const auto got = step2nc1::fuzz::read_input(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()));
        ASSERT_EQ(got.results.size(), 1u) << got.refusal;
        EXPECT_EQ(got.results[0].status, status);
        EXPECT_NEAR(got.results[0].length, 400.0, 0.01);
    }
}

TEST(Step2nc1Fuzz, CustomerNcInputsKeepTheRules) {
    const QStringList names = step2nc1_corpus("step2nc1_customer_nc").entryList(QDir::Files);
    ASSERT_GE(names.size(), 3) << "the seeds are missing";
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray b = step2nc1_bytes("step2nc1_customer_nc", name);
        EXPECT_EQ(step2nc1::fuzz::customer_nc_input(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size())).broken,
                  "");
    }
    const QByteArray plate = step2nc1_bytes("step2nc1_customer_nc", QStringLiteral("seed-plate-hole.nc1"));
    const auto o =
        step2nc1::fuzz::customer_nc_input(reinterpret_cast<const uint8_t*>(plate.constData()), size_t(plate.size()));
    ASSERT_TRUE(o.nc.facts.has_value()) << o.nc.error.toStdString();
    EXPECT_TRUE(o.nc.keys.contains(QStringLiteral("P1"))) << o.nc.keys.join(' ').toStdString();
}

}  // namespace
