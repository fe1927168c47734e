// Single-file conversion end to end: names, notes, refusals, the preview,
// the fallback attempts, and the faults of real files mended in the
// converter (the samples themselves: nc1_step_fixtures_test.cpp).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include <TopExp_Explorer.hxx>


#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "nc1/step/step.hpp"
#include "nc1/step/step_detail.hpp"
#include "nc1/solid/tests/fine_contours.hpp"
#include "nc1/builder/tests/nc1_build_text.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"
#include "testsupport/timing.hpp"

namespace {

using nc1::step::Result;

QString write(const QString& path, const QString& text) {
    base::atomic_write(path, text.toUtf8());
    return path;
}

TEST(Nc1StepConvert, NamesComeFromTheFileAndTheMark) {
    QTemporaryDir d;
    buildtext::Hdr h;
    h.piece = QStringLiteral("  ");
    const QString path = write(d.filePath("a b#1.nc1"), buildtext::text(h));
    const Result r = nc1::step::convert_file(path, d.filePath("out/deep"), false, false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // A blank mark: the part is named after its file, as every program names
    // it; its files take the safe form of that name.
    EXPECT_EQ(r.name, "a b#1");
    EXPECT_EQ(r.step, QDir(d.filePath("out/deep")).filePath("a_b_1.step"));
    EXPECT_TRUE(base::read_bytes(r.step).contains("PRODUCT('a b#1'"));
    EXPECT_EQ(r.type, "I");
    EXPECT_EQ(r.profile, "IPE200");
    EXPECT_TRUE(r.complete) << r.warnings.join('|').toStdString();

    h.piece = QStringLiteral("Pos 7");
    write(path, buildtext::text(h));
    const Result s = nc1::step::convert_file(path, d.filePath("out"), false, false, QStringLiteral("given"));
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.name, "Pos 7");
    EXPECT_EQ(QFileInfo(s.step).fileName(), "given.step") << "the mark never names a file";
}

TEST(Nc1StepConvert, RefusalsAndFailuresEndInTheRecord) {
    QTemporaryDir d;
    buildtext::Hdr q;
    q.code = QStringLiteral("Q");
    const Result r = nc1::step::convert_file(write(d.filePath("q.nc1"), buildtext::text(q)), d.path(), false, false);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith("UNSUPPORTED: ")) << r.error.toStdString();
    EXPECT_FALSE(r.warnings.join('|').contains("TRACE")) << "a refusal carries no trace";
    EXPECT_GT(r.time_s, 0.0);
    EXPECT_EQ(r.step, "");

    const Result missing = nc1::step::convert_file(d.filePath("none.nc1"), d.path(), false, false);
    EXPECT_FALSE(missing.ok);
    // The cause in words, naming the file, without the kind of the failure.
    EXPECT_TRUE(missing.error.startsWith(d.filePath("none.nc1") + ": ")) << missing.error.toStdString();
    ASSERT_FALSE(missing.warnings.isEmpty());
    EXPECT_TRUE(missing.warnings.back().startsWith("TRACE: "));

    // A round tube with a bend row of its face letter and six figures: bent
    // at x 1000 by 45 degrees; the material is the straight tube's, 2 m at
    // 5.55 kg/m. A bend row that is no row of figures is no bend, and the
    // part is no success.
    buildtext::Hdr t = buildtext::tube("RO60.3X4", "60.3", "4", "5.55");
    t.L = QStringLiteral("2000");
    const QString bent = buildtext::text(t, QStringLiteral("KA\n  v  1000.00 0.00 1000.00 60.30 45.00 150.00\n"));
    const Result b = nc1::step::convert_file(write(d.filePath("bent.nc1"), bent), d.path(), false, false);
    EXPECT_TRUE(b.ok && b.complete) << b.error.toStdString() << b.warnings.join('|').toStdString();
    EXPECT_NEAR(b.mass_kg, 2 * 5.55, 0.02 * 2 * 5.55);
    const QString damaged = buildtext::text(t, QStringLiteral("KA\n  v  1000.00 0.00 1000.00 60.30 45.00 15O.00\n"));
    const Result bd = nc1::step::convert_file(write(d.filePath("bent_damaged.nc1"), damaged), d.path(), false, false);
    EXPECT_FALSE(bd.ok && bd.complete) << "a bend row that is no row of figures";
    EXPECT_TRUE((bd.error + bd.warnings.join('|')).contains("KA")) << bd.error.toStdString();

    // A straight tube is refused by the builder's seam with its reason.
    const Result s = nc1::step::convert_file(write(d.filePath("tube.nc1"), buildtext::text(t)), d.path(), false, false);
    if (!s.ok) {
        EXPECT_FALSE(s.error.isEmpty());
        EXPECT_EQ(s.type, "RO");
    }
}

TEST(Nc1StepConvert, PreviewWithoutRendererIsAWarningOnly) {
    QTemporaryDir d;
    const QString path = write(d.filePath("p.nc1"), buildtext::text(buildtext::Hdr{}));
    nc1::step::PreviewRenderer saved = nc1::step::preview_renderer();
    nc1::step::preview_renderer() = {};
    const Result r = nc1::step::convert_file(path, d.filePath("o1"), false, true);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.complete) << "computed before the preview";
    ASSERT_FALSE(r.warnings.isEmpty());
    EXPECT_TRUE(r.warnings.back().startsWith("WARN: preview failed: ")) << r.warnings.back().toStdString();
    EXPECT_EQ(r.png, "");
    EXPECT_FALSE(QFileInfo::exists(d.filePath("o1/png")));

    // A renderer that draws: its path is kept; one that fails: its reason.
    QString heading, sub;
    nc1::step::preview_renderer().available = [] { return true; };
    nc1::step::preview_renderer().render_png = [&](const TopoDS_Shape&, const QString& p, const QString& h,
                                                  const QString& s, const QStringList&) {
        heading = h;
        sub = s;
        base::atomic_write(p, "png");
        return p;
    };
    const Result drawn = nc1::step::convert_file(path, d.filePath("o2"), false, true);
    EXPECT_EQ(drawn.png, d.filePath("o2/png/p.png"));
    EXPECT_EQ(heading, "P1   IPE200   type I   L=1000 mm");
    EXPECT_TRUE(sub.startsWith("mass ")) << sub.toStdString();
    EXPECT_TRUE(sub.contains(" kg  (header 22.40 kg, ")) << sub.toStdString();
    nc1::step::preview_renderer().render_png = [](const TopoDS_Shape&, const QString&, const QString&, const QString&,
                                                 const QStringList&) -> QString {
        throw base::IOError(std::string("disk full"));
    };
    const Result failed = nc1::step::convert_file(path, d.filePath("o3"), false, true);
    EXPECT_TRUE(failed.ok);
    EXPECT_EQ(failed.warnings.back(), "WARN: preview failed: disk full");
    nc1::step::preview_renderer() = saved;
}

// The preview made ahead (meshed while the STEP file is read back, its texts
// added after the checks) is the one drawn from the final shape after the
// checks: a renderer whose image is its texts and the measures of the shape
// it was given draws the same file both ways, and the record is the same. A hole
// beyond the end of the part gives the notes that become the image's lines.
TEST(Nc1StepConvert, PreviewMadeAheadIsTheOneDrawnAfterTheChecks) {
    QTemporaryDir d;
    const QString blocks = buildtext::block("BO", "v", {{"150.00u", "60.00", "22.00"}, {"850.00u", "140.00", "18.00"}}) +
                           buildtext::block("BO", "o", {{"500.00u", "30.00", "14.00"}, {"1500.00u", "30.00", "14.00"}});
    const QString path = write(d.filePath("p.nc1"), buildtext::text(buildtext::Hdr{}, blocks));
    const auto measures = [](const TopoDS_Shape& shape) {
        int faces = 0;
        for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) ++faces;
        return QStringLiteral("%1 faces, %2 mm3").arg(faces).arg(nc1::step::step_volume(shape), 0, 'g', 17);
    };
    const auto image = [](const QString& p, const QString& h, const QString& s, const QStringList& lines,
                          const QString& shape) {
        base::atomic_write(p, (QStringList{h, s, lines.join(u'|'), shape}.join(u'\n')).toUtf8());
        return p;
    };
    const nc1::step::PreviewRenderer saved = nc1::step::preview_renderer();
    int ahead = 0;
    nc1::step::preview_renderer().available = [] { return true; };
    nc1::step::preview_renderer().render_png = [&](const TopoDS_Shape& shape, const QString& p, const QString& h,
                                                  const QString& s, const QStringList& lines) {
        return image(p, h, s, lines, measures(shape));
    };
    nc1::step::preview_renderer().prepare = [&](const TopoDS_Shape& shape) -> nc1::step::PreviewDrawing {
        ++ahead;
        const QString of = measures(shape);
        return [&image, of](const QString& p, const QString& h, const QString& s, const QStringList& lines) {
            return image(p, h, s, lines, of);
        };
    };
    const Result a = nc1::step::convert_file(path, d.filePath("ahead"), false, true);
    EXPECT_EQ(ahead, 1);
    nc1::step::preview_renderer().prepare = {};
    const Result b = nc1::step::convert_file(path, d.filePath("after"), false, true);
    nc1::step::preview_renderer() = saved;
    ASSERT_TRUE(a.ok && b.ok) << a.error.toStdString() << b.error.toStdString();
    // A cutter that misses makes the part not complete: its files are
    // written under the name of that verdict.
    ASSERT_FALSE(a.complete || b.complete);
    ASSERT_EQ(a.png, d.filePath("ahead/png/p.incomplete.png"));
    ASSERT_EQ(b.png, d.filePath("after/png/p.incomplete.png"));
    QFile fa(a.png), fb(b.png);
    ASSERT_TRUE(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
    const QByteArray ia = fa.readAll(), ib = fb.readAll();
    EXPECT_EQ(ia, ib);
    EXPECT_TRUE(ia.startsWith("P1   IPE200   type I   L=1000 mm\nmass ")) << ia.toStdString();
    EXPECT_TRUE(ia.contains("|WARN: cutter BO o x=1500 y=30 d=14 does not touch the material")) << ia.toStdString();
    EXPECT_EQ(a.volume_mm3, b.volume_mm3);
    EXPECT_EQ(a.step_volume_dev_pct, b.step_volume_dev_pct);
    EXPECT_EQ(a.warnings, b.warnings);
    EXPECT_TRUE(QDir(d.filePath("ahead/png")).entryList(QDir::Files | QDir::Hidden).size() == 1)
        << "no part file of the preview is left";
}

TEST(Nc1StepConvert, IgesOnRequest) {
    QTemporaryDir d;
    const QString path = write(d.filePath("p.nc1"), buildtext::text(buildtext::Hdr{}));
    const Result r = nc1::step::convert_file(path, d.path(), true, false);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(QFileInfo(d.filePath("p.igs")).size() > 0);
}

TEST(Nc1StepConvert, FoldedPlateFallsBackToItsFlatBlank) {
    // A plate with a bend row: until the press-brake builder is part of the
    // program the plate is specified flat with its note, so the record is
    // never a complete success.
    VELBRANT_REQUIRE_FIXTURE(f5001, "TOPSTEELCAD/test-files/dstv/f5001.nc1");
    QTemporaryDir d;
    const Result r = nc1::step::convert_file(f5001, d.path(), false, false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_FALSE(r.complete);
    EXPECT_TRUE(r.warnings.join('|').contains("KA")) << r.warnings.join('|').toStdString();
}

// A special section whose PR block is far from the header's weight: built as
// written, but never a complete part. The PR rows (no face letter) are the
// section, not dropped rows. The file's own numbers are the oracle: the PR
// loop's area by the shoelace formula against kg/m / 0.00785.
TEST(Nc1StepConvert, SpecialSectionFarFromItsHeaderWeightIsWarned) {
    VELBRANT_REQUIRE_FIXTURE(path, "dstv-rust/tests/data/RST37-2.nc");
    const QStringList lines = QString::fromLatin1(base::read_bytes(path)).split(QLatin1Char('\n'));
    std::vector<std::pair<double, double>> yz;
    bool in_pr = false;
    for (const QString& raw : lines) {
        const QString l = raw.trimmed();
        if (l.size() == 2 && l[0].isUpper() && !l[1].isLower()) in_pr = l == QLatin1String("PR");
        else if (in_pr && l.startsWith(u'+')) {
            const QStringList t = l.mid(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            yz.emplace_back(t[0].toDouble(), t[1].toDouble());
        }
    }
    ASSERT_EQ(yz.size(), 17u);
    double twice = 0.0;
    for (size_t i = 0; i + 1 < yz.size(); ++i) twice += yz[i].first * yz[i + 1].second - yz[i + 1].first * yz[i].second;
    const double pr_area = std::abs(twice) / 2, header_area = 4.416 / 0.00785;
    EXPECT_NEAR(pr_area, 2245.4, 0.05);

    QTemporaryDir d;
    const Result r = nc1::step::convert_file(path, d.path(), false, false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_FALSE(r.complete);
    ASSERT_TRUE(r.deviation_pct);
    EXPECT_NEAR(*r.deviation_pct, (pr_area / header_area - 1) * 100, 0.05);
    EXPECT_NEAR(r.volume_mm3, pr_area * 1133.0, 1e-6 * pr_area * 1133.0);
    const QString all = r.warnings.join(QStringLiteral(" | "));
    EXPECT_TRUE(all.contains("WARN: header kg/m differs +299.1% from the modelled cross-section (the PR section is 350 x "
                             "263.55 mm with 2245.4 mm2; the header's section is 175 x 81 mm and its kg/m 4.416 gives "
                             "562.5 mm2)"))
        << all.toStdString();
    EXPECT_FALSE(all.contains("unreadable input row")) << all.toStdString();
}

// The file's second part is not converted, and the record says so.
TEST(Nc1StepConvert, SecondPartInTheFileIsNamedNotDropped) {
    QTemporaryDir d;
    buildtext::Hdr h;
    buildtext::Hdr h2;
    h2.piece = QStringLiteral("P2");
    const QString text = buildtext::text(h) + buildtext::text(h2);
    const Result r = nc1::step::convert_file(write(d.filePath("two.nc1"), text), d.path(), false, false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.name, "P1");
    EXPECT_FALSE(r.complete);
    EXPECT_TRUE(r.warnings.contains(
        "SKIPPED: the file contains more than one part (second ST block); only the first is converted"))
        << r.warnings.join('|').toStdString();
    // One part alone stays complete.
    const Result one = nc1::step::convert_file(write(d.filePath("one.nc1"), buildtext::text(h)), d.path(), false, false);
    EXPECT_TRUE(one.complete) << one.warnings.join('|').toStdString();
}

// A damaged row's radius of 9.9e25 lifts its edge by nothing: a straight
// edge, as the drawing draws it, instead of a refused part.
TEST(Nc1StepConvert, HugeRadiusRowConvertsAsAStraightEdge) {
    QTemporaryDir d;
    buildtext::Hdr h;
    h.profile = QStringLiteral("PL10");
    h.code = QStringLiteral("B");
    h.L = QStringLiteral("300");
    h.h = QStringLiteral("100");
    h.b = h.tf = h.tw = QStringLiteral("10");
    h.r = QStringLiteral("0");
    h.kgm = QStringLiteral("78.5");
    const QString ak = buildtext::block("AK", "v",
                                        {buildtext::row({0, 0, 0}), buildtext::row({300, 0, 0}),
                                         buildtext::row({300, 100, 9.9e25}), buildtext::row({0, 100, 0}),
                                         buildtext::row({0, 0, 0})});
    const Result r = nc1::step::convert_file(write(d.filePath("huge.nc1"), buildtext::text(h, ak)), d.path(), false, false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.complete) << r.warnings.join('|').toStdString();
    EXPECT_NEAR(r.volume_mm3, 300.0 * 100 * 10, 1e-6);
}

// A rolled section whose header gives no root radius takes the catalogue's
// when the header's other dimensions are the catalogue entry's: HE 120 B
// (r 12) weighs the header's 26.695 kg/m, not 3.6 % less.
TEST(Nc1StepConvert, MissingRootRadiusComesFromTheCatalogue) {
    VELBRANT_REQUIRE_FIXTURE(path, "TOPSTEELCAD/test-files/dstv/T1.NC1");
    QTemporaryDir d;
    const Result r = nc1::step::convert_file(path, d.path(), false, false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.complete) << r.warnings.join('|').toStdString();
    // By hand: 2 x 120 x 11 + (120 - 22) x 6.5 + (4 - pi) x 12^2 mm2 over the
    // header length, and the header's own 26.695 kg/m.
    const double area = 2 * 120 * 11 + (120 - 22) * 6.5 + (4 - std::numbers::pi) * 144;
    EXPECT_NEAR(r.volume_mm3, area * 4165, 1e-6 * area * 4165);
    EXPECT_NEAR(r.mass_kg, 26.695 * 4.165, 0.001 * 26.695 * 4.165);
    ASSERT_FALSE(r.warnings.isEmpty());
    EXPECT_EQ(r.warnings[0], "NOTE: header root radius 0; the catalog HE 120 B (26.7 kg/m, the header's) has the "
                             "header's tf 11 / tw 6.5 and r 12: cross-section kg/m off by -3.6% -> -0.0% against the "
                             "header kg/m");
}

#ifndef _WIN32
// Every output file is made as new files are: the umask decides, for the
// STEP file as for the report beside it.
TEST(Nc1StepConvert, OutputFilesTakeTheUmask) {
    QTemporaryDir d;
    const QString path = write(d.filePath("p.nc1"), buildtext::text(buildtext::Hdr{}));
    for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(002)}) {
        const mode_t old = ::umask(mask);
        const QString out = d.filePath(QStringLiteral("o%1").arg(mask, 0, 8));
        const Result r = nc1::step::convert_file(path, out, true, false);
        ::umask(old);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        for (const QString& name : {QStringLiteral("p.step"), QStringLiteral("p.igs")}) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(QDir(out).filePath(name)).constData(), &st), 0) << name.toStdString();
            EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << name.toStdString() << " umask " << mask;
        }
    }
}
#endif

// Contours of any length cost bounded work: an outline of 20,000 points is
// refused with its reason in a worker of its own within 10 s and 1 GB; the
// 2,000-chord arc plate (once 50 s) converts, its volume the hand-worked
// chord polygon's; the limit itself is the SolidSpec builder's.
TEST(Nc1StepConvert, ContoursOfAnyLengthCostBoundedWork) {
    QTemporaryDir d;
    const QString saw = write(d.filePath("saw.nc1"), fine::saw_plate(20000));
    // Processor time of this process and of the worker, once it has ended.
    testsupport::CpuTimer cpu;
    const Result r = nc1::step::isolated(saw, d.filePath("out"), false, false, QStringLiteral("saw"), 60);
    const double seconds = cpu.seconds();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "UNSUPPORTED: the contours hold 20003 points (AK and IK rows), more than the 4000 a solid is "
                       "built from (its checks would take far too long)");
    EXPECT_LT(seconds, 10.0 * testsupport::time_scale());
#ifndef _WIN32
    struct rusage ru {};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &ru), 0);
    EXPECT_LT(ru.ru_maxrss, 1024L * 1024) << "KiB of the worker";
#endif

    cpu = testsupport::CpuTimer();
    const Result arc = nc1::step::convert_file(write(d.filePath("arc.nc1"), fine::arc_plate(2000)), d.path(), false, false);
    ASSERT_TRUE(arc.ok) << arc.error.toStdString();
    EXPECT_TRUE(arc.complete) << arc.warnings.join('|').toStdString();
    EXPECT_NEAR(arc.volume_mm3, fine::arc_plate_area(2000) * 10, 0.001 * fine::arc_plate_area(2000) * 10);
    EXPECT_LT(cpu.seconds(), 40.0 * testsupport::time_scale());  // ten times the release build's 3.1 s

    // The limit counts the rows of every AK and IK but the row that closes
    // each: 4,000 distinct points pass (4,001 rows), 4,001 not.
    for (const auto& [n, refused] : {std::pair{3997, false}, std::pair{3998, true}}) {
        nc1::Part part = nc1::interpreter::parse_text(fine::saw_plate(n));
        size_t rows = 0;
        for (const auto& c : part.contours) rows += c.points.size();
        EXPECT_EQ(rows, size_t(n) + 4);
        EXPECT_EQ(buildtext::outcome(part).startsWith("REFUSED: the contours hold"), refused) << n;
    }
}

// The holes of a part cost bounded work: a 2000 x 1000 plate of 20,000
// holes (once two minutes and 3.7 GB without a row) is refused before any
// cut with its estimate, in this process and in a worker, within ten times
// the quiet machine's 0.2 s and a few hundred MB.
TEST(Nc1StepConvert, HolesCostBoundedWork) {
    QTemporaryDir d;
    const QString plate = write(d.filePath("holes.nc1"), fine::hole_plate(20000));
    const auto quiet = [](const QString&) {};
    for (const bool isolate : {false, true}) {
        const QString out = d.filePath(isolate ? "isolated" : "here");
        QStringList argv{"--no-png", "-o", out, plate};
        if (isolate) argv.prepend("--isolate");
        testsupport::CpuTimer cpu;
        EXPECT_EQ(nc1::step::main(argv, quiet, quiet), 1) << isolate;
        EXPECT_LT(cpu.seconds(), 2.0 * testsupport::time_scale()) << isolate;
        const QStringList rows = QString::fromUtf8(base::read_bytes(out + "/report.csv")).split("\r\n");
        ASSERT_GE(rows.size(), 2) << isolate;
        EXPECT_TRUE(rows[1].startsWith(plate + ",HOLES20000,B,PL10,False,False,")) << rows[1].toStdString();
        EXPECT_TRUE(
            rows[1].endsWith(",\"UNSUPPORTED: cutting its 20000 holes would take too long: an estimated 20000 "
                             "units of work (a hole of a flat plate cut in strips is one), more than the 3000 "
                             "a solid is built with\""))
            << rows[1].toStdString();
    }
#ifndef _WIN32
    struct rusage ru {};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &ru), 0);
    EXPECT_LT(ru.ru_maxrss, 1024L * 1024) << "KiB of the worker";
#endif
}

}  // namespace

namespace {

// A W21X44 whose header gives a 15 degree web end cut and no outline (the
// DSTV.Net sample E1): the end is cut, not built square. Against the same
// part with the angle 0, by hand: the cut takes tan(15) times the first
// moment of the section about the web's y = 0 edge, the section (symmetric
// about mid-height) times h / 2; the section's area is the square part's
// volume with its three flange holes (20.64 through 11.43) put back, over
// the length.
TEST(Nc1StepConvert, HeaderEndAnglesWithoutAnOutlineAreCut) {
    VELBRANT_REQUIRE_FIXTURE(sample, "DSTV.Net/DSTV.Net.Test/Data/E1.nc");
    QTemporaryDir d;
    QString text = QString::fromLatin1(base::read_bytes(sample));
    const Result cut = nc1::step::convert_file(write(d.filePath("cut.nc1"), text), d.filePath("a"), false, false);
    QStringList lines = text.split(u'\n');
    ASSERT_EQ(lines[19].trimmed(), "15.000");
    lines[19] = QStringLiteral("      0.000");
    const Result square = nc1::step::convert_file(write(d.filePath("square.nc1"), lines.join(u'\n')), d.filePath("b"), false, false);
    ASSERT_TRUE(cut.ok && square.ok) << cut.error.toStdString() << square.error.toStdString();
    EXPECT_TRUE(cut.complete) << cut.warnings.join('|').toStdString();
    EXPECT_TRUE(cut.warnings.contains("NOTE: no AK contour: the ends are cut as the header's angles give them (web "
                                      "start 0, web end 15, flange start 0, flange end 0 deg)"));
    EXPECT_FALSE(square.warnings.join('|').contains("the ends are cut"));
    const double L = 6236.88, h = 525.78;
    const double holes = 3 * std::numbers::pi * 10.32 * 10.32 * 11.43;
    const double area = (square.volume_mm3 + holes) / L;
    const double wedge = std::tan(15 * std::numbers::pi / 180) * area * h / 2;
    EXPECT_NEAR(square.volume_mm3 - cut.volume_mm3, wedge, 1e-4 * wedge);
    // An angle of 90 degrees cuts no end: the part is built square and named
    // incomplete (it was built square without a word).
    lines[19] = QStringLiteral("     90.000");
    const Result along =
        nc1::step::convert_file(write(d.filePath("along.nc1"), lines.join(u'\n')), d.filePath("c"), false, false);
    ASSERT_TRUE(along.ok) << along.error.toStdString();
    EXPECT_FALSE(along.complete);
    EXPECT_TRUE(
        along.warnings.contains("WARN: the header's end angles (web start 0, web end 90, flange start 0, flange "
                                "end 0 deg) hold one of 89.5 deg or more, which cuts no end: the ends are "
                                "built square"))
        << along.warnings.join('|').toStdString();
    EXPECT_NEAR(along.volume_mm3, square.volume_mm3, 1e-6 * square.volume_mm3);
}

}  // namespace

namespace {

// A special section from its PR block, a hollow 100 x 50 of walls 5, with
// holes on three of its faces: each is drilled through the first wall it
// meets from its face, none through the wall behind; a hole whose axis
// meets no wall is named. The volume by hand.
TEST(Nc1StepConvert, HolesOfASpecialSectionAreDrilled) {
    QTemporaryDir d;
    buildtext::Hdr h;
    h.code = "SO";
    h.profile = "KASTEN100*50*5";
    h.L = "1000";
    h.h = "50";
    h.b = "100";
    h.tf = "0";
    h.tw = "0";
    h.r = "0";
    h.kgm = "10.99";
    const QString blocks = QStringLiteral(
        "PR\n+ 0 0 0\n+ 100 0 0\n+ 100 50 0\n+ 0 50 0\n+ 0 0 0\n- 5 5 0\n- 95 5 0\n- 95 45 0\n- 5 45 0\n- 5 5 0\n"
        "BO\n  v 200.00u 25.00 10.00\n  o 500.00u 50.00 20.00\n  u 700.00u 30.00 12.00\n  v 900.00u 80.00 10.00\n");
    const Result r = nc1::step::convert_file(write(d.filePath("so.nc1"), buildtext::text(h, blocks)), d.path(), false, false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_FALSE(r.warnings.join('|').contains("BO block")) << r.warnings.join('|').toStdString();
    const double walls = (100.0 * 50 - 90.0 * 40) * 1000;
    const double holes = std::numbers::pi * (25 + 100 + 36) * 5;  // each through one wall of 5
    EXPECT_NEAR(r.volume_mm3, walls - holes, 1e-3);
    EXPECT_TRUE(r.warnings.contains("WARN: cutter BO v x=900 y=80 d=10 does not touch the material (wrong face mapping?)"))
        << r.warnings.join('|').toStdString();
}

}  // namespace
