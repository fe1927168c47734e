// Single-file conversion end to end: every NC1 sample file becomes a STEP
// AP214 solid that reads back to the built volume, or a reasoned refusal;
// names, notes, refusals, the preview and the fallback attempts.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "nc1/nc1_step.hpp"
#include "nc1/tests/nc1_build_text.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace {

using nc1_step::Result;

QStringList nc1_fixtures() {
    QStringList out;
    const QString root = testsupport::fixtures_dir();
    if (root.isEmpty()) return out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QString n = QFileInfo(p).fileName().toLower();
        if (n.contains(QLatin1String(".nc"))) out << p.mid(root.size() + 1);
    }
    out.sort();
    return out;
}

class Nc1StepFixture : public ::testing::TestWithParam<QString> {};

// Refusals carry their reason; what converts reads back as built.
TEST_P(Nc1StepFixture, StepOrReasonedRefusal) {
    const QString path = testsupport::fixture(GetParam());
    ASSERT_FALSE(path.isEmpty());
    QTemporaryDir out;
    const Result r = nc1_step::convert_file(path, out.path(), false, false);
    EXPECT_EQ(r.file, QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    EXPECT_GT(r.time_s, 0.0);
    if (!r.ok) {
        EXPECT_FALSE(r.error.isEmpty()) << "a failure without a reason";
        EXPECT_FALSE(r.complete);
        // The refusal names its cause: the reader's or builder's reason, or a
        // check of the converter with its figures.
        EXPECT_TRUE(r.error.startsWith("UNSUPPORTED: ") || r.error.contains(": ")) << r.error.toStdString();
        if (!r.error.startsWith("UNSUPPORTED: ")) {
            ASSERT_FALSE(r.warnings.isEmpty());
            EXPECT_TRUE(r.warnings.back().startsWith("TRACE: ")) << r.warnings.back().toStdString();
        }
        return;
    }
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.solids, 1);
    EXPECT_TRUE(r.valid);
    EXPECT_GT(r.volume_mm3, 0.0);
    EXPECT_NEAR(r.mass_kg, r.volume_mm3 * nc1_step::DENSITY, 1e-12 * r.mass_kg);
    ASSERT_FALSE(r.step.isEmpty());
    EXPECT_EQ(QFileInfo(r.step).dir().absolutePath(), QDir(out.path()).absolutePath());
    // An independent read of the written file.
    const auto [v, n] = nc1_step::read_step_volume(r.step);
    EXPECT_EQ(n, 1);
    EXPECT_LE(std::abs(v - r.volume_mm3) / r.volume_mm3 * 100, 0.001);
    ASSERT_TRUE(r.step_volume_dev_pct);
    EXPECT_NEAR(*r.step_volume_dev_pct, (v - r.volume_mm3) / r.volume_mm3 * 100, 1e-9);
    const QByteArray head = base::read_bytes(r.step).left(2000);
    EXPECT_TRUE(head.contains("FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'))"));
    EXPECT_EQ(r.complete, nc1_step::is_complete(r.warnings));
    if (r.header_mass_kg && *r.header_mass_kg != 0.0) {
        EXPECT_NEAR(*r.deviation_pct, (r.mass_kg - *r.header_mass_kg) / *r.header_mass_kg * 100, 1e-9);
    }
    // No stray temporary file beside it.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

std::vector<QString> fixture_list() {
    const QStringList l = nc1_fixtures();
    return std::vector<QString>(l.begin(), l.end());
}

std::string fixture_test_name(const ::testing::TestParamInfo<QString>& i) {
    QString n = i.param.right(60);
    for (QChar& c : n)
        if (!(c.isLetterOrNumber() && c.unicode() < 128)) c = u'_';
    return (QString::number(i.index) + u'_' + n).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Nc1StepFixture, ::testing::ValuesIn(fixture_list()), fixture_test_name);

QString write(const QString& path, const QString& text) {
    base::atomic_write(path, text.toUtf8());
    return path;
}

TEST(Nc1StepConvert, NamesComeFromTheFileAndTheMark) {
    QTemporaryDir d;
    buildtext::Hdr h;
    h.piece = QStringLiteral("  ");
    const QString path = write(d.filePath("a b#1.nc1"), buildtext::text(h));
    const Result r = nc1_step::convert_file(path, d.filePath("out/deep"), false, false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.name, "a_b_1") << "a blank mark gives the stem";
    EXPECT_EQ(r.step, QDir(d.filePath("out/deep")).filePath("a_b_1.step"));
    EXPECT_TRUE(base::read_bytes(r.step).contains("PRODUCT('a_b_1'"));
    EXPECT_EQ(r.type, "I");
    EXPECT_EQ(r.profile, "IPE200");
    EXPECT_TRUE(r.complete) << r.warnings.join('|').toStdString();

    h.piece = QStringLiteral("Pos 7");
    write(path, buildtext::text(h));
    const Result s = nc1_step::convert_file(path, d.filePath("out"), false, false, QStringLiteral("given"));
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.name, "Pos 7");
    EXPECT_EQ(QFileInfo(s.step).fileName(), "given.step") << "the mark never names a file";
}

TEST(Nc1StepConvert, RefusalsAndFailuresEndInTheRecord) {
    QTemporaryDir d;
    buildtext::Hdr q;
    q.code = QStringLiteral("Q");
    const Result r = nc1_step::convert_file(write(d.filePath("q.nc1"), buildtext::text(q)), d.path(), false, false);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith("UNSUPPORTED: ")) << r.error.toStdString();
    EXPECT_FALSE(r.warnings.join('|').contains("TRACE")) << "a refusal carries no trace";
    EXPECT_GT(r.time_s, 0.0);
    EXPECT_EQ(r.step, "");

    const Result missing = nc1_step::convert_file(d.filePath("none.nc1"), d.path(), false, false);
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.startsWith("OSError: ")) << missing.error.toStdString();
    ASSERT_FALSE(missing.warnings.isEmpty());
    EXPECT_TRUE(missing.warnings.back().startsWith("TRACE: "));

    // A round tube with bend rows: the bent tube builder is not part of
    // the program yet; its refusal is the record's reason, never a success.
    buildtext::Hdr t;
    t.profile = QStringLiteral("RO60.3X4");
    t.code = QStringLiteral("RO");
    t.h = t.b = QStringLiteral("60.3");
    t.tf = t.tw = QStringLiteral("4");
    t.r = QStringLiteral("0");
    t.kgm = QStringLiteral("5.55");
    t.L = QStringLiteral("2000");
    const QString bent = buildtext::text(t, QStringLiteral("KA\n  v  1000.00 0.00 1000.00 60.30 45.00 150.00\n"));
    const Result b = nc1_step::convert_file(write(d.filePath("bent.nc1"), bent), d.path(), false, false);
    EXPECT_FALSE(b.ok && b.complete) << "a bent tube passes only with its notes";
    if (!b.ok) {
        EXPECT_FALSE(b.error.isEmpty());
    }

    // A straight tube is refused by the builder's seam with its reason.
    const Result s = nc1_step::convert_file(write(d.filePath("tube.nc1"), buildtext::text(t)), d.path(), false, false);
    if (!s.ok) {
        EXPECT_FALSE(s.error.isEmpty());
        EXPECT_EQ(s.type, "RO");
    }
}

TEST(Nc1StepConvert, PreviewWithoutRendererIsAWarningOnly) {
    QTemporaryDir d;
    const QString path = write(d.filePath("p.nc1"), buildtext::text(buildtext::Hdr{}));
    nc1_step::PreviewRenderer saved = nc1_step::preview_renderer();
    nc1_step::preview_renderer() = {};
    const Result r = nc1_step::convert_file(path, d.filePath("o1"), false, true);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.complete) << "computed before the preview";
    ASSERT_FALSE(r.warnings.isEmpty());
    EXPECT_TRUE(r.warnings.back().startsWith("WARN: preview failed: ImportError: ")) << r.warnings.back().toStdString();
    EXPECT_EQ(r.png, "");
    EXPECT_FALSE(QFileInfo::exists(d.filePath("o1/png")));

    // A renderer that draws: its path is kept; one that fails: its reason.
    QString heading, sub;
    nc1_step::preview_renderer().available = [] { return true; };
    nc1_step::preview_renderer().render_png = [&](const TopoDS_Shape&, const QString& p, const QString& h,
                                                  const QString& s, const QStringList&) {
        heading = h;
        sub = s;
        base::atomic_write(p, "png");
        return p;
    };
    const Result drawn = nc1_step::convert_file(path, d.filePath("o2"), false, true);
    EXPECT_EQ(drawn.png, d.filePath("o2/png/p.png"));
    EXPECT_EQ(heading, "P1   IPE200   type I   L=1000 mm");
    EXPECT_TRUE(sub.startsWith("mass ")) << sub.toStdString();
    EXPECT_TRUE(sub.contains(" kg  (header 22.40 kg, ")) << sub.toStdString();
    nc1_step::preview_renderer().render_png = [](const TopoDS_Shape&, const QString&, const QString&, const QString&,
                                                 const QStringList&) -> QString {
        throw base::IOError(std::string("disk full"));
    };
    const Result failed = nc1_step::convert_file(path, d.filePath("o3"), false, true);
    EXPECT_TRUE(failed.ok);
    EXPECT_EQ(failed.warnings.back(), "WARN: preview failed: OSError: disk full");
    nc1_step::preview_renderer() = saved;
}

TEST(Nc1StepConvert, IgesOnRequest) {
    QTemporaryDir d;
    const QString path = write(d.filePath("p.nc1"), buildtext::text(buildtext::Hdr{}));
    const Result r = nc1_step::convert_file(path, d.path(), true, false);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(QFileInfo(d.filePath("p.igs")).size() > 0);
}

TEST(Nc1StepConvert, FoldedPlateFallsBackToItsFlatBlank) {
    // A plate with a bend row: until the press-brake builder is part of the
    // program the plate is specified flat with its note, so the record is
    // never a complete success.
    VELBRANT_REQUIRE_FIXTURE(f5001, "TOPSTEELCAD/test-files/dstv/f5001.nc1");
    QTemporaryDir d;
    const Result r = nc1_step::convert_file(f5001, d.path(), false, false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_FALSE(r.complete);
    EXPECT_TRUE(r.warnings.join('|').contains("KA")) << r.warnings.join('|').toStdString();
}

}  // namespace
