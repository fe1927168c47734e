// Rolled sections as a fabricator receives them: sloped-flange channels and
// beams whose rounded toes must be written at the full flange width, angles
// modelled with or without toe radii, and outlines that no I, U or T has.
// The sources are solids our NC1 solid builder makes from the sample files
// and from catalogue headers; the expected numbers are the samples' own and
// the catalogue's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>

#include "nc1/solid/solid.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/builder/builder.hpp"
#include "profiles/prierez/prierez.hpp"
#include "profiles/prierez/tests/udaje_prierezov.hpp"
#include "step2nc1/driver/driver.hpp"
#include "step2nc1/profile/profile.hpp"
#include "step2nc1/read/read.hpp"
#include "step2nc1/tests/nc_facts.hpp"
#include "step2nc1/tests/shapes.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"
#include "step2nc1/geom_detail.hpp"
#include "base/child.hpp"
#include "base/csv.hpp"
#include "base/files.hpp"

namespace sections_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::profile;
using namespace step2nc1::read;
using namespace step2nc1::driver;

// The solid our builder makes of an NC1 text or file.
TopoDS_Shape built(nc1::Part part) {
    nc1::interpreter::SolidSpec spec = nc1::builder::spec_from_part(part);
    return nc1::solid::build_solid(spec).shape;
}

// The part of a sample file under the fixtures (none when it is not
// there), else of an NC1 text.
std::optional<nc1::Part> sample_or_text(const QString& sample, const QString& text) {
    if (sample.isEmpty()) return nc1::interpreter::parse_text(text);
    const QString path = testsupport::fixture(sample);
    if (path.isEmpty()) return std::nullopt;
    return nc1::interpreter::parse(path);
}

QString sections_header(const char* name, const char* code, double L, double h, double b, double tf, double tw,
                        double r) {
    return QStringLiteral(
               "ST\n  1\n  1\n  1\n  P1\n  S235\n  1\n  %1\n  %2\n  %3\n  %4\n  %5\n  %6\n  %7\n  %8\n"
               "  0.00\n  0.00\n  0.00\n  0.00\n  0.00\n  0.00\nEN\n")
        .arg(QString::fromLatin1(name), QString::fromLatin1(code))
        .arg(L)
        .arg(h)
        .arg(b)
        .arg(tf)
        .arg(tw)
        .arg(r);
}

struct SectionsConverted {
    Result res;
    ncfacts::Part nc;
};

SectionsConverted sections_convert(const TopoDS_Shape& s, const QString& outdir, bool check = true) {
    PartRec rec;
    rec.shape = s;
    rec.name = "P1";
    SectionsConverted c;
    c.res = convert_record(rec, "P1", 1, "model.stp", outdir, check);
    QFile f(c.res.nc1);
    if (f.open(QIODevice::ReadOnly)) c.nc = ncfacts::read(f.readAll());
    return c;
}

// The s range of a face's outline.
std::pair<double, double> y_range(const ncfacts::Part& p, QChar face) {
    double lo = 1e300, hi = -1e300;
    for (const ncfacts::Contour& c : p.contours)
        if (c.kind == QLatin1String("AK") && c.face == face)
            for (const ncfacts::Pt& q : c.pts) lo = std::min(lo, q.y), hi = std::max(hi, q.y);
    return {lo, hi};
}

// The flanges of UPN 160 and UPN 200 (the samples) and of an IPN 200 end
// in rounded toes on sloped flanges; their outlines are written from 0 to
// the full flange width (65, 75, 90), not to where the mid-depth section
// crosses the rounds (64.44, 74.31, 0.23 ... 89.77), and the part rebuilt
// from them is the source to 0.01 %.
TEST(SlopedFlanges, RoundedToesAreWrittenAtTheFullFlangeWidth) {
    struct Case {
        const char* what;
        QString sample;  // a fixture, or empty for the text
        QString text;
        double b;
    };
    const Case cases[] = {
        {"UPN 160", "dstvparser/Examples/files/4055_UPN 160.nc_N°1 pz.nc", {}, 65.0},
        {"UPN 200", "dstvparser/examples/data/516_AK_test_UPN 200.nc_N°8 pz.nc", {}, 75.0},
        {"IPN 200", {}, sections_header("IPN200", "I", 1500, 200, 90, 11.3, 7.5, 7.5), 90.0},
    };
    QTemporaryDir d;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto part = sample_or_text(c.sample, c.text);
        if (!part) continue;  // the sample is not available
        const SectionsConverted r = sections_convert(built(*part), d.filePath(QString::fromLatin1(c.what)));
        EXPECT_EQ(r.res.status, "OK") << r.res.warnings.join(" | ").toStdString();
        for (QChar f : {u'o', u'u'}) {
            const auto [lo, hi] = y_range(r.nc, f);
            EXPECT_NEAR(lo, 0.0, 0.005) << f.toLatin1();
            EXPECT_NEAR(hi, c.b, 0.005) << f.toLatin1();
        }
        ASSERT_TRUE(r.res.dev_pct.has_value());
        EXPECT_LE(std::abs(*r.res.dev_pct), 0.01);
    }
}

// An angle modelled without toe radii gets the catalogue name, and the
// rebuild leaves the catalogue's toe radii out as the source does: the
// samples F1002 and F1001 whose header names their sizes alone ("80x80x10",
// "100x100x8", no table's row, which the builder models from the header
// without toes) end OK at the source volume, with a note. Under their own
// names (UKA80x80x10 and RSA100x100x8, the rows L 80x80x10 and
// L 100x100x8) and as an L80x80x10 they are modelled with the row's toe
// radii and stay OK without one.
TEST(SquareToes, AnglesWithoutToeRadiiRebuildWithout) {
    struct Case {
        const char* what;
        QString sample;
        QString text;
        const char* name;
        bool square;
        const char* header_name = nullptr;  // the sample's header names this instead
    };
    const Case cases[] = {
        {"F1002 sizes", "TOPSTEELCAD/test-files/dstv/F1002.nc", {}, "L80*80*10", true, "80x80x10"},
        {"F1001 sizes", "TOPSTEELCAD/test-files/dstv/F1001.nc", {}, "L100*100*8", true, "100x100x8"},
        {"F1002", "TOPSTEELCAD/test-files/dstv/F1002.nc", {}, "L80*80*10", false},
        {"F1001", "TOPSTEELCAD/test-files/dstv/F1001.nc", {}, "L100*100*8", false},
        {"toed", {}, sections_header("L80x80x10", "L", 1000, 80, 80, 10, 10, 10), "L80*80*10", false},
    };
    QTemporaryDir d;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<nc1::Part> part = sample_or_text(c.sample, c.text);
        if (!part) continue;  // the sample is not available
        if (c.header_name) part->header.profile_name = QString::fromLatin1(c.header_name);
        const SectionsConverted r = sections_convert(built(*part), d.filePath(QString::fromLatin1(c.what)));
        EXPECT_EQ(r.res.status, "OK") << r.res.warnings.join(" | ").toStdString();
        EXPECT_EQ(r.res.profile, c.name);
        ASSERT_TRUE(r.res.dev_pct.has_value());
        EXPECT_LE(std::abs(*r.res.dev_pct), 0.01);
        bool noted = false, not_in_catalog = false;
        for (const QString& w : r.res.warnings) {
            noted = noted || w.startsWith("NOTE: the model's toes are square");
            not_in_catalog = not_in_catalog || w.contains("not in the catalog");
        }
        EXPECT_EQ(noted, c.square);
        EXPECT_FALSE(not_in_catalog);
    }
}

// Outlines that are symmetric like an I but no I: a chamfered bar measures
// as "I11*10*10*5.5" (a web as thick as the flanges are wide, flanges that
// fill the depth). Refused with the reason in the section's measurement, so
// before any self-check: with --no-check too.
TEST(ImpossibleSections, AreRefusedWithTheirMeasures) {
    auto edges_of = [](const Poly& p) {
        std::vector<Edge2> e;
        for (size_t i = 0; i < p.size(); ++i) e.push_back({'L', p[i], p[(i + 1) % p.size()]});
        return e;
    };
    auto why = [&](const Poly& p) -> std::string {
        std::vector<Loop> l{Loop{edges_of(p)}};
        _classify(l);
        try {
            const Found f = classify_section(Sec(l, std::abs(l[0].area), 0, 19, 19), 1000);
            return "accepted as " + f.code.toStdString();
        } catch (const Reject& e) {
            return e.what();
        }
    };
    // A 10 x 11 bar with 2 mm chamfers; an octagon of 19.21 x 1.5 (narrow
    // flanges that meet); a real I of 200 x 100 x 5.6 x 8.5.
    const Poly chamfered{{2, 0}, {8, 0}, {10, 2}, {10, 9}, {8, 11}, {2, 11}, {0, 9}, {0, 2}};
    const Poly slim{{0.7, 0}, {0.8, 0}, {1.5, 0.7}, {1.5, 18.51}, {0.8, 19.21}, {0.7, 19.21}, {0, 18.51}, {0, 0.7}};
    const Poly ipe{{0, 0},     {100, 0}, {100, 8.5}, {52.8, 8.5},   {52.8, 191.5}, {100, 191.5},
                   {100, 200}, {0, 200}, {0, 191.5}, {47.2, 191.5}, {47.2, 8.5},   {0, 8.5}};
    EXPECT_EQ(
        why(chamfered),
        "the measured I section is impossible (h 11, b 10, tw 10, tf 5.5 mm): its web is at least as thick as its "
        "flanges are wide, or its flanges fill its depth");
    EXPECT_NE(why(slim).find("impossible"), std::string::npos) << why(slim);
    EXPECT_EQ(why(ipe), "accepted as I");

    // A regular octagon 30 mm across measures as an I of tw 30 in flanges
    // 30 wide: refused as well (its bar is then read as a faceted round
    // bar).
    const double c = 15.0 - 15.0 / (1.0 + std::sqrt(2.0));
    const Poly octagon{{c, 0}, {30 - c, 0}, {30, c}, {30, 30 - c}, {30 - c, 30}, {c, 30}, {0, 30 - c}, {0, c}};
    EXPECT_NE(why(octagon).find("impossible (h 30, b 30, tw 30,"), std::string::npos) << why(octagon);
}

}  // namespace

namespace {

// Bars 1000 mm long whose widest faces would make a plate thicker than wide:
// grooves along the long sides split them, so the caps found are the
// 10 mm faces 11 mm apart. No DSTV plate is thicker than wide and our own
// reader refuses such a header, so the part is refused with its reason,
// with and without the self-check; the plain bar stays a plate 10 x 11.
TEST(ImpossibleSections, BarsReadAsPlatesThickerThanWideAreRefusedInEveryMode) {
    QTemporaryDir d;
    auto grooved = [](double depth) {
        return Poly{{0, 0},   {10, 0}, {10, 4.87}, {10 - depth, 4.87}, {10 - depth, 6.13}, {10, 6.13},
                    {10, 11}, {0, 11}, {0, 6.13},  {depth, 6.13},      {depth, 4.87},      {0, 4.87}};
    };
    const struct {
        const char* what;
        Poly section;
        const char* status;
        const char* profile;
        const char* error;
    } cases[] = {
        // The width is measured half-way between the caps, through the
        // grooves: 10 - 2 x depth.
        {"grooves 0.01 mm deep", grooved(0.01), "REJECT", "",
         "the plate reading is thicker (11.00 mm) than it is wide (9.98 mm): no DSTV plate"},
        {"grooves 0.1 mm deep", grooved(0.1), "REJECT", "",
         "the plate reading is thicker (11.00 mm) than it is wide (9.80 mm): no DSTV plate"},
        {"a plain 10 x 11 bar", Poly{{0, 0}, {10, 0}, {10, 11}, {0, 11}}, "OK", "PL10*11", ""},
    };
    int k = 0;
    for (const auto& c : cases) {
        const QString f = d.filePath(QStringLiteral("bar%1.stp").arg(k++));
        ASSERT_TRUE(
            shapes::write_step(f, {shapes::Product{shapes::extrude(c.section, 1000.0), QStringLiteral("B1"), {}}}));
        for (bool check : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (check ? ", checked" : ", --no-check"));
            ManyOptions o;
            o.check = check;
            o.log = [](const QString&) {};
            const QString out = d.filePath(QStringLiteral("out%1%2").arg(k).arg(check));
            const std::vector<Result> rs = convert_many({f}, out, o);
            ASSERT_EQ(rs.size(), 1u);
            EXPECT_EQ(rs[0].status.toStdString(), c.status);
            EXPECT_EQ(rs[0].error.toStdString(), c.error);
            if (*c.profile) {
                EXPECT_EQ(rs[0].profile.toStdString(), c.profile);
                EXPECT_DOUBLE_EQ(rs[0].length, 1000.0);
                EXPECT_DOUBLE_EQ(rs[0].h, 11.0);
            } else {
                EXPECT_TRUE(rs[0].nc1.isEmpty()) << rs[0].nc1.toStdString();
                EXPECT_TRUE(QDir(out).entryList({"*.nc1"}, QDir::Files).isEmpty());
            }
        }
    }
}

}  // namespace

namespace {

// The outline of an I section whose root fillets of radius r are chains of
// n flat facets (their corners on the arc).
shapes::Poly faceted_i(double h, double b, double tw, double tf, double r, int n) {
    const shapes::Outline o = shapes::i_section(h, b, tw, tf);
    shapes::Poly out;
    const size_t N = o.pts.size();
    for (size_t i = 0; i < N; ++i) {
        if (std::find(o.roots.begin(), o.roots.end(), int(i)) == o.roots.end()) {
            out.push_back(o.pts[i]);
            continue;
        }
        const P2 v = o.pts[i], p = o.pts[(i + N - 1) % N], q = o.pts[(i + 1) % N];
        auto unit = [](double x, double y) { return P2{x / std::hypot(x, y), y / std::hypot(x, y)}; };
        const P2 a = unit(p.x - v.x, p.y - v.y), c = unit(q.x - v.x, q.y - v.y);
        const P2 centre{v.x + (a.x + c.x) * r, v.y + (a.y + c.y) * r};
        const double f0 = std::atan2(v.y + a.y * r - centre.y, v.x + a.x * r - centre.x);
        double f1 = std::atan2(v.y + c.y * r - centre.y, v.x + c.x * r - centre.x);
        while (f1 - f0 > std::numbers::pi) f1 -= 2 * std::numbers::pi;
        while (f0 - f1 > std::numbers::pi) f1 += 2 * std::numbers::pi;
        for (int k = 0; k <= n; ++k) {
            const double f = f0 + (f1 - f0) * k / n;
            out.push_back({centre.x + r * std::cos(f), centre.y + r * std::sin(f)});
        }
    }
    return out;
}

// The lines of the NC1 file the step2nc1 program writes of one solid in a
// STEP file of its own (with the check or without it), which it accepts.
QStringList accepted_nc1(const TopoDS_Shape& solid, bool check, QString* notes = nullptr) {
    QTemporaryDir d;
    const QString in = d.filePath("part.stp"), out = d.filePath("out");
    EXPECT_TRUE(shapes::write_step(in, {{solid, QStringLiteral("B1"), {}}}));
    base::child::Options o;
    o.raw = true;
    o.program = QStringLiteral(STEP2NC1_EXE);
    o.extra_args = check ? QStringList{in, "-o", out} : QStringList{in, "-o", out, "--no-check"};
    o.timeout = std::chrono::seconds(600);
    const base::child::Result r = base::child::run(o);
    EXPECT_EQ(r.exit_code, 0) << r.output;
    if (notes) {
        const base::csv::DictTable t = base::csv::read_dicts(QString::fromUtf8(base::read_bytes(out + "/report.csv")));
        *notes = t.rows.size() == 1 ? t.rows[0].value("warnings") : QStringLiteral("<no one row>");
    }
    QFile f(out + "/B1.nc1");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << r.output;
    return QString::fromLatin1(f.readAll()).split("\r\n");
}

// I sections as the step2nc1 program gets them from a file: modelled without
// root radii (sharp), with the catalogue's, and with sloped flanges (an IPN
// 200 built by our NC1 solid builder from its header). A sharp IPE 200 was
// written as ISLB(P)200 with tf 8.0 and r 9.5 (every series beginning "IS"
// taken as tapered, and a flange 0.5 mm thinner still a match), a sharp IPE
// 500 as H500x200x10x16 with its web 10.0: a section whose dimensions
// equal a catalogue row keeps that row, with its own root radius, and the
// header states the section's own thicknesses.
// Sections whose flanges do not slope never take a row of a sloped series:
// a sharp 200 x 100 x 5.7 x 10.4 was written as ISMB 200 with tf 10.0, a
// 200 x 100 x 5.4 x 7.6 as ISLB 200 with tf 7.3, and without the check a
// 200 x 90 x 7.5 x 10.5 as IPN 200 with tf 11.3 and a U 200 x 75 x 8.5 x
// 10.5 as UPN 200 with tf 11.5; each keeps its own figures, while a UPN 200
// whose flanges slope keeps its row. A JIS channel C 200 x 80 x 7.5 x 11 as
// our NC1 solid builder makes it (parallel flanges of the row's mean
// thickness, its root radius 12 and its toe radius 6) is the builder's
// section of that row: written as the row, it rebuilds the same solid, where
// its own figures would rebuild it with square toes.
TEST(SectionsThroughTheProgram, SharpAndTaperedSectionsKeepTheirOwnThicknesses) {
    const nc1::Part ipn = nc1::interpreter::parse_text(sections_header("IPN200", "I", 1000, 200, 90, 11.3, 7.5, 7.5));
    const nc1::Part upn = nc1::interpreter::parse_text(sections_header("UPN200", "U", 1000, 200, 75, 11.5, 8.5, 11.5));
    // JIS G 3192's C 200 x 80 x 7.5 x 11 (area 31.33 cm², 24.6 kg/m) as
    // our NC1 solid builder makes it from its header, with parallel flanges.
    const nc1::Part jisc =
        nc1::interpreter::parse_text(sections_header("C200x80x7.5x11", "U", 1000, 200, 80, 11, 7.5, 12));
    const struct Case {
        const char* name;
        TopoDS_Shape solid;
        bool check;
        const char* profile;
        double tf, tw, r;
    } cases[] = {
        {"a sharp IPE 200", shapes::extrude(shapes::i_section(200, 100, 5.6, 8.5).pts, 1000), true, "IPE200", 8.5, 5.6,
         0.0},
        {"an IPE 200 with its radii",
         shapes::extrude(shapes::i_section(200, 100, 5.6, 8.5).pts, 1000,
                         shapes::radii_at(shapes::i_section(200, 100, 5.6, 8.5), 12)),
         true, "IPE200", 8.5, 5.6, 12.0},
        {"a sharp IPE 500 without the check", shapes::extrude(shapes::i_section(500, 200, 10.2, 16).pts, 1000), false,
         "IPE500", 16, 10.2, 0.0},
        {"an I 200 x 100 x 5.6 x 8.0 that no row is", shapes::extrude(shapes::i_section(200, 100, 5.6, 8.0).pts, 1000),
         true, "I200*100*5.6*8", 8.0, 5.6, 0.0},
        {"an IPN 200 with sloped flanges", built(ipn), true, "IPN200", 11.3, 7.5, 7.5},
        {"an IPE 200 with faceted roots of 8", shapes::extrude(faceted_i(200, 100, 5.6, 8.5, 12, 8), 1000), true,
         "IPE200", 8.5, 5.6, 12.0},
        {"an IPE 200 with faceted roots of 2", shapes::extrude(faceted_i(200, 100, 5.6, 8.5, 12, 2), 1000), true,
         "IPE200", 8.5, 5.6, 12.0},
        {"an HEB 200 with faceted roots of 8", shapes::extrude(faceted_i(200, 200, 9, 15, 18, 8), 1000), true, "HEB200",
         15, 9, 18.0},
        {"an IPE 200 with faceted roots of 24", shapes::extrude(faceted_i(200, 100, 5.6, 8.5, 12, 24), 1000), true,
         "IPE200", 8.5, 5.6, 12.0},
        {"a sharp I 200 x 100 x 5.7 x 10.4", shapes::extrude(shapes::i_section(200, 100, 5.7, 10.4).pts, 1000), true,
         "I200*100*5.7*10.4", 10.4, 5.7, 0.0},
        {"a sharp I 200 x 100 x 5.4 x 7.6", shapes::extrude(shapes::i_section(200, 100, 5.4, 7.6).pts, 1000), true,
         "I200*100*5.4*7.6", 7.6, 5.4, 0.0},
        {"a sharp I 200 x 90 x 7.5 x 10.5 without the check",
         shapes::extrude(shapes::i_section(200, 90, 7.5, 10.5).pts, 1000), false, "I200*90*7.5*10.5", 10.5, 7.5, 0.0},
        {"a sharp U 200 x 75 x 8.5 x 10.5 without the check",
         shapes::extrude(shapes::u_section(200, 75, 8.5, 10.5).pts, 1000), false, "U200*75*8.5*10.5", 10.5, 8.5, 0.0},
        {"a UPN 200 with sloped flanges", built(upn), true, "UPN200", 11.5, 8.5, 11.5},
        {"a JIS C 200 as the builder makes it", built(jisc), true, "C200x80x7.5x11", 11, 7.5, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = accepted_nc1(c.solid, c.check);
        ASSERT_GE(lines.size(), 16);
        EXPECT_EQ(lines[8].trimmed(), c.profile);
        EXPECT_NEAR(lines[13].toDouble(), c.tf, 0.005);
        EXPECT_NEAR(lines[14].toDouble(), c.tw, 0.005);
        EXPECT_NEAR(lines[15].toDouble(), c.r, 0.005);
    }
    // Only rows whose flanges the catalogue slopes get the sloped rows' match.
    profiles::core::Profil row;
    row.series = "ISLB";
    row.designation = "ISLB(P) 200";
    EXPECT_FALSE(is_tapered_row(row));
    row.designation = "ISLB 200";
    EXPECT_TRUE(is_tapered_row(row));
    for (const char* parallel : {"UPE", "UAP", "ISMCP", "IPE", "HEA"})
        EXPECT_FALSE(is_tapered_series(parallel)) << parallel;
}

// A solid of a section the rolled-section table does not hold but a world
// table does (American, British, Australian, Indian; an AISC hollow section
// and pipe) is named as that row, with the row's weight: each was written
// under its own figures ("I203.2*203.6*7.2*11"), and the IS angle ISA
// 100x100x10 of root radius 8.5 as EN's L100x100x10 of 12. The solids are
// built to the figures of the shared data's rows, which give the answers.
TEST(SectionsThroughTheProgram, ASolidOfAWorldTablesRowIsThatRow) {
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    const struct Case {
        const char* kod;
        const char* subor;
        const char* riadok;
        const char* profile;  // the NC1 name
    } cases[] = {
        {"I", "us_w.csv", "W8X31", "W8X31"},
        // Rows whose derived radius gives their figures more than the area
        // they publish: "I246*257*10.5*10.7", not in the catalog.
        {"I", "us_hp.csv", "HP10X42", "HP10X42"},
        {"I", "us_hp.csv", "HP8X36", "HP8X36"},
        {"I", "uk_uc.csv", "UC203x203x46", "UC203x203x46"},
        {"I", "asnzs_ub_uc.csv", "250UC89.5", "250UC89.5"},
        {"U", "uk_pfc.csv", "PFC200x90x30", "PFC200x90x30"},
        {"L", "us_l.csv", "L3-1/2X3-1/2X1/4", "L3-1/2X3-1/2X1/4"},
        {"L", "is_isa.csv", "ISA100x100x10", "ISA100x100x10"},
        {"M", "us_hss.csv", "HSS4X4X.250", "HSS4X4X.250"},
        {"RO", "us_pipe.csv", "Pipe6SCH40", "Pipe6SCH40"},
        // A round HSS of a pipe's figures (our tables hold no round HSS): the
        // pipe's row, and the note says so.
        {"RO", "us_hss.csv", "HSS5.563X.258", "Pipe5SCH40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.riadok);
        const std::optional<profiles::testing::Udaj> u = profiles::testing::udaj(c.subor, c.riadok);
        ASSERT_TRUE(u && u->kg_m);
        const std::string kod = c.kod;
        const double r = u->r1.value_or(0);
        TopoDS_Shape solid;
        if (kod == "I") {
            const shapes::Outline o = shapes::i_section(u->h, u->b, u->tw, u->tf);
            solid = shapes::extrude(o.pts, 1000, shapes::radii_at(o, r));
        } else if (kod == "U") {
            const shapes::Outline o = shapes::u_section(u->h, u->b, u->tw, u->tf);
            solid = shapes::extrude(o.pts, 1000, shapes::radii_at(o, r));
        } else if (kod == "L") {
            const shapes::Outline o = shapes::l_section(u->h, u->b, u->tw);
            solid = shapes::extrude(o.pts, 1000, shapes::radii_at(o, r));
        } else if (kod == "M") {
            // Cold-formed corners: outer radius 2t, inner t.
            const double t = u->tw, y = u->b / 2, yi = y - t;
            const Poly outer = {{-y, 0}, {y, 0}, {y, u->h}, {-y, u->h}};
            const Poly inner = {{-yi, t}, {yi, t}, {yi, u->h - t}, {-yi, u->h - t}};
            gp_Trsf shift;
            shift.SetTranslation(gp_Vec(-1, 0, 0));
            const TopoDS_Shape bore =
                BRepBuilderAPI_Transform(shapes::extrude(shapes::section_face(inner, std::vector<double>(4, t)), 1002),
                                         shift, true)
                    .Shape();
            solid = shapes::solid(shapes::cut(shapes::extrude(outer, 1000, std::vector<double>(4, 2 * t)), bore));
        } else {
            solid = shapes::xtube(u->h / 2, u->h / 2 - u->tw, 1000);
        }
        QString notes;
        const QStringList lines = accepted_nc1(solid, true, &notes);
        ASSERT_GE(lines.size(), 17);
        EXPECT_EQ(lines[8].trimmed(), c.profile);
        EXPECT_NEAR(lines[11].toDouble(), u->h, 0.006);
        // A solid states no name: the row it was named as is said.
        if (kod == "M" || kod == "RO")
            EXPECT_TRUE(notes.contains(QStringLiteral("NOTE: named %1, the row of the AISC %2 whose sides and nominal "
                                                      "wall the solid has")
                                           .arg(QLatin1String(c.profile), kod == "M" ? QStringLiteral("hollow sections")
                                                                                     : QStringLiteral("pipes"))))
                << notes.toStdString();
        // Its weight the row's (a hollow section's of its nominal wall and
        // corners the data does not give: within 3 %).
        EXPECT_NEAR(lines[16].toDouble(), *u->kg_m, kod == "M" || kod == "RO" ? 0.03 * *u->kg_m : 0.006);
        if (r > 0) EXPECT_NEAR(lines[15].toDouble(), r, 0.006);
    }
}

// A file's stem whose tail is a figure of the section it names ("PL_12"
// of a 12 mm plate, "sec_410UB53_7" with 53.7 written 53_7) is no sure
// count: the shipped program questions it, naming both readings; a mark of
// digits with its count ("389_2", "beam_389_2") is the count. PL_12 and
// sec_410UB53_7 were written as 12 and 7 pieces, OK.
TEST(SectionsThroughTheProgram, AFileNamesCountThatIsAFigureOfItsSectionIsQuestioned) {
    const struct Case {
        const char* stem;
        const char* qty;
        const char* status;
        const char* reading;  // the other reading the row names, or nullptr
    } cases[] = {
        // The plate's thickness, which its solid shows, is named before the
        // section PL12 the text reads as.
        {"PL_12", "12", "SUSPECT", "a size of the part, 12 (the solid measures 400 × 250 × 12) as well"},
        {"sec_410UB53_7", "7", "SUSPECT", "the section 410UB53.7 as well"},
        {"389_2", "2", "OK", nullptr},
        {"beam_389_2", "2", "OK", nullptr},
    };
    QTemporaryDir d;
    QStringList args;
    for (const Case& c : cases) {
        const QString path = d.filePath(QString::fromLatin1(c.stem) + ".stp");
        ASSERT_TRUE(shapes::write_plain_step(path, shapes::plate(400, 250, 12)));
        args << path;
    }
    base::child::Options o;
    o.raw = true;
    o.program = QStringLiteral(STEP2NC1_EXE);
    o.extra_args = args + QStringList{"-o", d.filePath("out")};
    o.timeout = std::chrono::seconds(600);
    const base::child::Result r = base::child::run(o);
    EXPECT_EQ(r.exit_code, 1) << r.output;  // the questioned ones
    const base::csv::DictTable t =
        base::csv::read_dicts(QString::fromUtf8(base::read_bytes(d.filePath("out/report.csv"))));
    ASSERT_EQ(t.rows.size(), std::size(cases)) << r.output;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        const auto row = std::find_if(t.rows.begin(), t.rows.end(), [&](const base::csv::DictRow& x) {
            return QFileInfo(x.value("file")).completeBaseName() == QLatin1String(c.stem);
        });
        ASSERT_NE(row, t.rows.end());
        EXPECT_EQ(row->value("qty"), c.qty);
        EXPECT_EQ(row->value("status"), c.status) << row->value("warnings").toStdString();
        EXPECT_EQ(row->value("warnings").contains("ends in a count"), c.reading != nullptr)
            << row->value("warnings").toStdString();
        if (c.reading)
            EXPECT_TRUE(row->value("warnings")
                            .contains(QStringLiteral("ends in a count of %1 pieces, and it reads as %2")
                                          .arg(QLatin1String(c.qty), QString::fromUtf8(c.reading))))
                << row->value("warnings").toStdString();
    }
}

// Rectangular hollow sections with the corners the standards give them: a
// hot-finished one (outer radius 1.5 t, inner t) rebuilds from its NC1 as
// the source has it, and so does a cold-formed one (outer 2 t, inner t);
// the NC1 solid once built the hot-finished bore with corners of 0.5 t and
// the part was SUSPECT.
TEST(SectionsThroughTheProgram, HollowSectionsWithTheStandardCornersPass) {
    const struct Case {
        const char* name;
        double h, b, t, outer, inner;
        const char* profile;
    } cases[] = {
        {"a hot-finished SHS 100 x 5", 100, 100, 5, 7.5, 5, "SHS100*5"},
        {"a hot-finished RHS 200 x 100 x 6.3", 200, 100, 6.3, 9.45, 6.3, "RHS200*100*6.3"},
        {"a cold-formed SHS 100 x 5", 100, 100, 5, 10, 5, "SHS100*5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double y = c.b / 2, yi = y - c.t;
        const Poly outer = {{-y, 0}, {y, 0}, {y, c.h}, {-y, c.h}};
        const Poly inner = {{-yi, c.t}, {yi, c.t}, {yi, c.h - c.t}, {-yi, c.h - c.t}};
        gp_Trsf shift;
        shift.SetTranslation(gp_Vec(-1, 0, 0));
        const TopoDS_Shape bore =
            BRepBuilderAPI_Transform(
                shapes::extrude(shapes::section_face(inner, std::vector<double>(4, c.inner)), 1002), shift, true)
                .Shape();
        const TopoDS_Shape tube =
            shapes::solid(shapes::cut(shapes::extrude(outer, 1000, std::vector<double>(4, c.outer)), bore));
        const QStringList lines = accepted_nc1(tube, true);
        ASSERT_GE(lines.size(), 16);
        EXPECT_EQ(lines[8].trimmed(), c.profile);
        EXPECT_EQ(lines[9].trimmed(), "M");
        EXPECT_NEAR(lines[14].toDouble(), c.t, 0.005);
        EXPECT_NEAR(lines[15].toDouble(), c.outer, 0.005);
    }
}

}  // namespace

}  // namespace sections_test

namespace sections_test {

namespace {

// A designation as the tables and the NC1 names write it, in one spelling:
// no blanks, upper case, "*" between figures as "X", "(52.0)" as "(52)".
QString spelling(QString s) {
    s = s.toUpper();
    s.remove(QLatin1Char(' '));
    s.replace(QLatin1Char('*'), QLatin1Char('X'));
    static const QRegularExpression whole(QStringLiteral(R"(\((\d+)\.0\))"));
    s.replace(whole, QStringLiteral("(\\1)"));
    return s;
}

int run_program(const QString& program, const QStringList& args, QString* output) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForStarted(-1);
    p.waitForFinished(-1);
    *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace

// Every row of the shared section data's tables of sections whose flanges
// slope, whose root radius the data derive (AISC's kdes - tf) or whose
// figures publish another area than they hold (the AISC C, MC, S, M, L and
// tee tables, IS 808), as the NC1 header of its designation, code, figures
// and radius, through both programs as a user runs them: nc1_step writes the
// part's STEP solid, step2nc1 reads it back, and the header it writes is the
// row's: its designation, code, h, b, tf, tw and r. Those sections came back
// under their fitted figures ("U381*94.5*18.2*16.5" for C15X50,
// "L50.8*50.8*3.18" for L2X2X1/8, "I140*140*7*12" for ISSC 140, read as a
// channel) or with the fillet the solid builder held to the row's area in
// place of the header's radius (M3X2.9 with r 7.86 for 9.4), both programs
// ending 0. The data's rows are the oracle.
TEST(SectionsThroughTheProgram, EveryTableRowComesBackWithItsHeader) {
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    const struct Table {
        const char* file;
        const char* code;  // empty: IS 808's channels U, its other rows I
    } tables[] = {
        {"us_c.csv", "U"},   {"us_mc.csv", "U"},     {"us_s.csv", "I"},        {"us_m.csv", "I"},
        {"us_l.csv", "L"},   {"us_hp.csv", "I"},     {"us_wt_mt_st.csv", "T"}, {"is808.csv", ""},
        {"uk_pfc.csv", "U"}, {"asnzs_pfc.csv", "U"}, {"uk_uc.csv", "I"},
    };
    // The heaviest WT7 tees, whose flange is thicker than their stem is
    // long, are read by step2nc1 as a plate and refused (a record, exit 1):
    // not a silent change of the header, and not what is held here.
    const QStringList apart = {"WT7X436.5", "WT7X404", "WT7X365", "WT7X332.5"};
    struct Row {
        QString designation, code;
        double h, b, tf, tw, r;
    };
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString in = d.filePath("in"), step = d.filePath("step"), back = d.filePath("back");
    ASSERT_TRUE(QDir().mkpath(in));
    std::map<QString, Row> rows;  // by mark
    const auto figure = [](double v) { return QString::number(v, 'f', 2); };
    for (const Table& t : tables) {
        QFile csv(testsupport::data_dir() + QStringLiteral("/sections/") + QLatin1String(t.file));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << t.file;
        int taken = 0;
        for (const base::csv::DictRow& r : base::csv::read_dicts(QString::fromUtf8(csv.readAll())).rows) {
            const QString name = r.value("designation");
            bool ok = true;
            const auto num = [&](const char* key) {
                bool good = false;
                const double v = r.value(key).toDouble(&good);
                ok = ok && good && v > 0;
                return v;
            };
            const double h = num("h"), b = num("b"), tw = num("tw"), tf = num("tf");
            if (!ok || apart.contains(name)) continue;
            // A row whose published area weighs another figure than its
            // published weight beyond the one bound (M3X2.9, C3X3.5) is named
            // by both programs, not passed (SectionRoundTrip.ARowWhoseTwo
            // WeightsDisagreeIsNamedByBothCommands): not what is held here.
            const double kg = r.value("kg_per_m").toDouble(), area = r.value("area_cm2").toDouble();
            if (kg > 0 && area > 0 && std::abs(0.785 * area - kg) > profiles::prierez::HMOTNOST_RIADKU_REL * kg)
                continue;
            const double radius = r.value("r1").toDouble();
            const QString code = *t.code ? QString::fromLatin1(t.code)
                                 : QStringList{"ISJC", "ISLC", "ISMC"}.contains(name.left(4)) ? QStringLiteral("U")
                                                                                              : QStringLiteral("I");
            const QString mark = QStringLiteral("R%1").arg(rows.size() + 1);
            const QStringList figures = {figure(h),      figure(b),
                                         figure(tf),     figure(tw),
                                         figure(radius), QString::number(r.value("kg_per_m").toDouble(), 'f', 3)};
            const QString text = QStringLiteral("ST\n  ORD\n  DRW\n  1\n  %1\n  S355J2\n  1\n  %2\n  %3\n  1000.00\n  ")
                                     .arg(mark, name, code) +
                                 figures.join(QStringLiteral("\n  ")) +
                                 QStringLiteral("\n  0.000\n  0.00\n  0.00\n  0.00\n  0.00\n  -\n  -\n  -\n  -\nEN\n");
            testsupport::write_file(in + QLatin1Char('/') + mark + QStringLiteral(".nc1"), text.toUtf8());
            rows[mark] = Row{name, code, h, b, tf, tw, radius};
            ++taken;
        }
        EXPECT_GT(taken, 8) << t.file;
    }
    QString output;
    EXPECT_EQ(
        run_program(QStringLiteral(NC1_STEP_EXE), {"-o", step, "--no-png", "--isolate", "--jobs", "3", in}, &output), 0)
        << output.right(4000).toStdString();
    EXPECT_EQ(run_program(QStringLiteral(STEP2NC1_EXE), {"-o", back, "--isolate", "--jobs", "3", step}, &output), 0)
        << output.right(4000).toStdString();
    QString report = QString::fromUtf8(base::read_bytes(back + QStringLiteral("/report.csv")));
    if (report.startsWith(QChar(0xFEFF))) report.remove(0, 1);
    std::map<QString, QString> notes;  // by mark
    for (const base::csv::DictRow& r : base::csv::read_dicts(report).rows) notes[r.value("mark")] = r.value("warnings");
    for (const auto& [mark, want] : rows) {
        SCOPED_TRACE(want.designation.toStdString());
        const QString file = back + QLatin1Char('/') + mark + QStringLiteral(".nc1");
        ASSERT_TRUE(QFileInfo::exists(file)) << mark.toStdString();
        const nc1::Header got = nc1::interpreter::parse(file).header;
        // A row another table holds with the same figures and radius (HP16X183
        // and ASTM A6M's HP 410 x 272, UC356x406x1086 and HD 400 x 1086) is
        // one solid of two names: written as the first table's, the record
        // naming both.
        if (spelling(got.profile_name) != spelling(want.designation)) {
            const QString n = notes[mark];
            EXPECT_TRUE(
                n.contains(QStringLiteral("NOTE: the section's figures and radius are those of ") + got.profile_name) &&
                spelling(n).contains(spelling(want.designation)))
                << got.profile_name.toStdString() << ": " << n.toStdString();
        }
        EXPECT_EQ(got.type_code, want.code);
        EXPECT_NEAR(got.height, want.h, 0.006);
        EXPECT_NEAR(got.width, want.b, 0.006);
        EXPECT_NEAR(got.flange_thickness, want.tf, 0.006);
        EXPECT_NEAR(got.web_thickness, want.tw, 0.006);
        EXPECT_NEAR(got.radius, want.r, 0.006);
    }
}

}  // namespace sections_test
