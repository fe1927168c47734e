// Every NC1 sample file no one here wrote, through the converter: the outcome
// of each (complete, incomplete with the note that says why, refused or
// failed with its reason) and the volume of its solid are pinned in a table,
// and the volume is held against an estimate worked out here from the file's
// own rows: a plate's net area (outline with its arcs, less inner contours
// and holes) times its thickness; a section's area from the header's
// dimensions (the catalogue's root radius where the header has none, the
// catalogue's area for sloped flanges) times the length, less what the
// contours of each face cut away and the holes. Where that estimate is known
// to be rough, the table says why and by how much.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <optional>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/step/step.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace {

using nc1::step::Result;

struct Sample {
    const char* path;
    // "complete", "incomplete: <start of the note that makes it so>",
    // "refused: <start of the reason>", "failed: <start of the error>".
    const char* outcome;
    double volume;   // mm3 of the solid (0 when none is built)
    double tol_pct;  // how far the volume may lie from the estimate
    const char* why;  // why the estimate is rougher than 0.1 % (empty: it is not)
};
#include "nc1/step/tests/nc1_step_fixtures.inc"

// --- the estimate ------------------------------------------------------------

struct XYR {
    double x, y, r;
};

// The rows of a contour as a closed ring: relief information rows left out,
// a closing row equal to the first dropped.
std::vector<XYR> ring(const nc1::Contour& c) {
    std::vector<XYR> out;
    for (const nc1::ContourPoint& p : c.points)
        if (p.y_suffix != QLatin1String("t") && p.y_suffix != QLatin1String("w")) out.push_back({p.x, p.y, p.radius});
    if (out.size() > 1 && std::hypot(out.back().x - out.front().x, out.back().y - out.front().y) < 1e-6) out.pop_back();
    return out;
}

// The area inside a ring of DSTV rows: the polygon of its points, and for
// every row with a radius the circular segment between its chord and the
// arc to the next point (the minor arc of radius max(|r|, chord / 2); r > 0
// runs counter-clockwise about its centre, so it adds to a counter-clockwise
// ring).
double ring_area(const std::vector<XYR>& pts) {
    const size_t n = pts.size();
    if (n < 2) return 0.0;
    double twice = 0.0, segments = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const XYR& a = pts[i];
        const XYR& z = pts[(i + 1) % n];
        twice += a.x * z.y - z.x * a.y;
        const double c = std::hypot(z.x - a.x, z.y - a.y);
        if (std::abs(a.r) > 1e-6 && c > 1e-9) {
            const double R = std::max(std::abs(a.r), c / 2);
            const double phi = 2 * std::asin(std::min(1.0, c / (2 * R)));
            segments += (a.r > 0 ? 1.0 : -1.0) * R * R / 2 * (phi - std::sin(phi));
        }
    }
    const double a = twice / 2;
    return std::abs(a + (a >= 0 ? segments : -segments));
}

// The material a contour's bevels take off its straight edges, per mm of
// thickness t: for each bevel item (angle a, the field after it y) the
// wedge of a facet reaching a depth d (t - y for a > 0 from the surface the
// contour is written on, y for a < 0 from the far one), d^2 tan|a| / 2 per
// mm of edge; facets on opposite surfaces add, on one surface the larger
// counts.
double bevel_volume(const nc1::Contour& c, double t) {
    std::vector<const nc1::ContourPoint*> pts;
    for (const nc1::ContourPoint& p : c.points)
        if (p.y_suffix != QLatin1String("t") && p.y_suffix != QLatin1String("w")) pts.push_back(&p);
    if (pts.size() > 1 && std::hypot(pts.back()->x - pts.front()->x, pts.back()->y - pts.front()->y) < 1e-6)
        pts.pop_back();
    double v = 0.0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const nc1::ContourPoint& p = *pts[i];
        const nc1::ContourPoint& q = *pts[(i + 1) % pts.size()];
        if (std::abs(p.radius) > 1e-6) continue;
        double near = 0.0, far = 0.0;
        for (size_t k = 0; k + 1 < p.extra.size() && k < 4; k += 2) {
            const double a = p.extra[k], y = p.extra[k + 1];
            if (!(std::abs(a) > 0.01 && std::abs(a) < 89.5)) continue;
            const double d = std::clamp(a > 0 ? t - y : y, 0.0, t);
            const double w = d * d * std::tan(std::abs(a) * std::numbers::pi / 180) / 2;
            double& side = a > 0 ? near : far;
            side = std::max(side, w);
        }
        v += (near + far) * std::hypot(q.x - p.x, q.y - p.y);
    }
    return v;
}

// The area of the PR loops of a special section ("+" rows add, "-" rows take
// away), read from the file's text.
double pr_area(const nc1::Part& part) {
    double total = 0.0;
    std::vector<XYR> loop;
    int sign = 0;
    bool in_pr = false;
    const auto close = [&] {
        if (loop.size() > 2) total += sign * ring_area(loop);
        loop.clear();
    };
    for (const QString& raw : part.raw_text.split(u'\n')) {
        const QString l = raw.trimmed();
        if (l.size() == 2 && l[0].isUpper() && !l[1].isLower()) {
            close();
            in_pr = l == QLatin1String("PR");
            continue;
        }
        if (!in_pr || l.isEmpty() || (l[0] != u'+' && l[0] != u'-')) continue;
        const int sg = l[0] == u'+' ? 1 : -1;
        if (sg != sign) close();
        sign = sg;
        const QStringList t = l.mid(1).split(u' ', Qt::SkipEmptyParts);
        if (t.size() < 2) continue;
        loop.push_back({t[0].toDouble(), t[1].toDouble(), t.size() > 2 ? t[2].toDouble() : 0.0});
        if (loop.size() > 3 && std::hypot(loop.back().x - loop.front().x, loop.back().y - loop.front().y) < 0.01) {
            loop.pop_back();
            close();
        }
    }
    close();
    return total;
}

double hole_area(const nc1::Hole& h) {
    const double r = h.diameter / 2;
    double a = std::numbers::pi * r * r;
    if (h.slot) a += h.diameter * std::hypot(h.slot_dx, h.slot_dy);
    return a;
}

// One catalogue row: root radius and area.
struct CatalogueRow {
    double h = 0, b = 0, r1 = 0, area = 0;
};

QString normal_name(QString s) {
    s = s.toUpper();
    s.remove(QLatin1Char(' '));
    return s;
}

const std::map<QString, CatalogueRow>& catalogue() {
    static const std::map<QString, CatalogueRow> rows = [] {
        std::map<QString, CatalogueRow> out;
        const QString dir = testsupport::data_dir() + QStringLiteral("/sections");
        for (const char* f : {"en10365_he.csv", "en10365_ipe.csv", "en10365_ipn.csv", "channels_upn_upe_uap.csv",
                              "en10056_1_angles.csv"}) {
            const QStringList lines = QString::fromUtf8(base::read_bytes(dir + u'/' + QLatin1String(f))).split(u'\n');
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QStringList c = lines[i].split(u',');
                if (c.size() < 9) continue;
                out[normal_name(c[0])] = {c[1].toDouble(), c[2].toDouble(), c[5].toDouble(), c[7].toDouble() * 100};
            }
        }
        return out;
    }();
    return rows;
}

std::optional<CatalogueRow> catalogue_row(const QString& profile) {
    const auto& rows = catalogue();
    const auto it = rows.find(normal_name(profile));
    if (it == rows.end()) return std::nullopt;
    return it->second;
}

// The face widths of a section, as its contours are written.
double face_width(const QString& face, const nc1::Header& H) {
    if (face == QLatin1String("o") || face == QLatin1String("u")) return H.width;
    return H.height;
}

double face_thickness(const QString& code, const QString& face, const nc1::Header& H) {
    if (code == QLatin1String("I") || code == QLatin1String("U") || code == QLatin1String("T"))
        return face == QLatin1String("v") ? H.web_thickness : H.flange_thickness;
    if (code == QLatin1String("L")) return face == QLatin1String("v") ? H.web_thickness : H.flange_thickness;
    return std::max(H.web_thickness, H.flange_thickness);  // M
}

// The section area: sloped flanges from the catalogue, else the header's
// dimensions with its root radius (the catalogue's where the header has
// none).
double section_area(const QString& code, const nc1::Header& H) {
    const double h = H.height, b = H.width, tf = H.flange_thickness, tw = H.web_thickness;
    const std::optional<CatalogueRow> cat = catalogue_row(H.profile_name);
    const QString p = normal_name(H.profile_name);
    if (cat && (p.startsWith(QLatin1String("UPN")) || p.startsWith(QLatin1String("IPN")))) return cat->area;
    double r = H.radius;
    if (!(r > 0) && cat) r = cat->r1;
    const double fillet = (1 - std::numbers::pi / 4) * r * r;
    if (code == QLatin1String("I")) return 2 * b * tf + (h - 2 * tf) * tw + 4 * fillet;
    if (code == QLatin1String("U")) return 2 * b * tf + (h - 2 * tf) * tw + 2 * fillet;
    if (code == QLatin1String("T")) return b * tf + (h - tf) * tw + 2 * fillet;
    if (code == QLatin1String("L")) return h * tw + (b - tw) * tf + fillet;
    if (code == QLatin1String("M")) {
        const double t = std::max(tf, tw), ro = r, ri = std::max(0.0, r - t);
        return (h * b - (4 - std::numbers::pi) * ro * ro) - ((h - 2 * t) * (b - 2 * t) - (4 - std::numbers::pi) * ri * ri);
    }
    return 0.0;
}

// The volume the file's own rows give, or none for a kind of part the
// estimate does not cover.
std::optional<double> estimate(const nc1::Part& part) {
    const nc1::Header& H = part.header;
    const QString code = H.type_code.toUpper();
    if (code == QLatin1String("B")) {
        const double t = H.width > 0 ? H.width : H.web_thickness > 0 ? H.web_thickness : H.flange_thickness;
        double area = 0.0;
        bool outline = false;
        for (const nc1::Contour& c : part.contours) {
            if (c.face != QLatin1String("v")) continue;
            const double a = ring_area(ring(c));
            if (c.kind == QLatin1String("AK")) {
                area += a;
                outline = true;
            } else if (c.kind == QLatin1String("IK")) {
                area -= a;
            }
        }
        if (!outline) area = H.length * H.height;
        for (const nc1::Hole& h : part.holes)
            if (h.face == QLatin1String("v")) area -= hole_area(h);
        double v = area * t;
        for (const nc1::Contour& c : part.contours)
            if (c.face == QLatin1String("v")) v -= bevel_volume(c, t);
        return v;
    }
    if (code == QLatin1String("SO")) return pr_area(part) * H.length;
    static const QStringList sections{"I", "U", "L", "M", "T"};
    if (!sections.contains(code)) return std::nullopt;
    double v = section_area(code, H) * H.length;
    // The web of an I, U or T section is one wall, written as v and, seen
    // from behind, as h: the first of the two counts.
    const bool one_web = code == QLatin1String("I") || code == QLatin1String("U") || code == QLatin1String("T");
    QString web;
    for (const nc1::Contour& c : part.contours) {
        if (one_web && (c.face == QLatin1String("v") || c.face == QLatin1String("h"))) {
            if (web.isEmpty()) web = c.face;
            if (c.face != web) continue;
        }
        const double t = face_thickness(code, c.face, H), w = face_width(c.face, H);
        const double a = ring_area(ring(c));
        if (c.kind == QLatin1String("AK")) v -= std::max(0.0, H.length * w - a) * t + bevel_volume(c, t);
        if (c.kind == QLatin1String("IK")) v -= a * t;
    }
    for (const nc1::Hole& h : part.holes) v -= hole_area(h) * face_thickness(code, h.face, H);
    return v;
}

// --- the sweep ---------------------------------------------------------------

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

const Sample* sample_of(const QString& path) {
    for (const Sample& s : kSamples)
        if (path == QString::fromUtf8(s.path)) return &s;
    return nullptr;
}

QString outcome_of(const Result& r) {
    if (r.ok) {
        if (r.complete) return QStringLiteral("complete");
        for (const QString& w : r.warnings)
            if (w.startsWith(QLatin1String("SKIPPED")) || w.startsWith(QLatin1String("APPROX")) ||
                w.startsWith(QLatin1String("WARN")))
                return QStringLiteral("incomplete: ") + w;
        return QStringLiteral("incomplete: ?");
    }
    if (r.error.startsWith(QLatin1String("UNSUPPORTED: "))) return QStringLiteral("refused: ") + r.error.mid(13);
    return QStringLiteral("failed: ") + r.error;
}

class Nc1StepFixture : public ::testing::TestWithParam<QString> {};

// The pinned outcome and volume of every sample, the volume against the
// estimate from the file's own rows.
TEST_P(Nc1StepFixture, StepOrReasonedRefusal) {
    const QString path = testsupport::fixture(GetParam());
    ASSERT_FALSE(path.isEmpty());
    QTemporaryDir out;
    const Result r = nc1::step::convert_file(path, out.path(), false, false);
    nc1::Part part = nc1::interpreter::parse(path);
    const std::optional<double> est = estimate(part);
    const QString got = outcome_of(r);
    if (qEnvironmentVariableIsSet("VELBRANT_PRINT_OUTCOMES")) {
        std::printf("    {\"%s\", \"%s\", %.3f, %s},\n", qPrintable(GetParam()),
                    qPrintable(got.left(90).replace('"', "\\\"")), r.volume_mm3,
                    est && r.ok ? qPrintable(QString::number((r.volume_mm3 / *est - 1) * 100, 'f', 3)) : "-");
    }
    const Sample* s = sample_of(GetParam());
    ASSERT_TRUE(s) << "a sample without its row in the table: " << GetParam().toStdString();
    EXPECT_EQ(r.file, QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString want = QString::fromUtf8(s->outcome);
    if (want.startsWith(QLatin1String("incomplete: "))) {
        // Incomplete, and the pinned note among the notes.
        EXPECT_TRUE(r.ok && !r.complete) << got.toStdString();
        const QString note = want.mid(12);
        EXPECT_TRUE(std::any_of(r.warnings.begin(), r.warnings.end(), [&](const QString& w) { return w.startsWith(note); }))
            << "pinned note: " << note.toStdString() << "\n  notes: " << r.warnings.join(" | ").toStdString();
    } else {
        EXPECT_TRUE(got.startsWith(want)) << got.toStdString() << "\n  pinned: " << s->outcome;
    }

    if (!r.ok) {
        EXPECT_FALSE(r.complete);
        // A refusal leaves no STEP file behind.
        if (r.error.startsWith(QLatin1String("UNSUPPORTED: "))) {
            EXPECT_EQ(r.step, "");
        }
        EXPECT_NEAR(r.volume_mm3, s->volume, 1e-6 * std::max(s->volume, 1.0)) << "the pinned volume";
        if (!r.error.startsWith(QLatin1String("UNSUPPORTED: "))) {
            ASSERT_FALSE(r.warnings.isEmpty());
            EXPECT_TRUE(r.warnings.back().startsWith(QLatin1String("TRACE: "))) << r.warnings.back().toStdString();
        }
        return;
    }
    EXPECT_EQ(r.solids, 1);
    EXPECT_TRUE(r.valid);
    EXPECT_NEAR(r.volume_mm3, s->volume, 1e-6 * s->volume) << "the pinned volume";
    ASSERT_TRUE(est) << "no estimate for type " << part.header.type_code.toStdString();
    EXPECT_LE(std::abs(r.volume_mm3 / *est - 1) * 100, s->tol_pct)
        << "volume " << r.volume_mm3 << " against the estimate " << *est << (*s->why ? " (" : "") << s->why
        << (*s->why ? ")" : "");
    if (s->tol_pct > 0.1) {
        EXPECT_STRNE(s->why, "") << "a wider tolerance names its reason";
    }
    // An independent read of the written file.
    const auto [v, n] = nc1::step::read_step_volume(r.step);
    EXPECT_EQ(n, 1);
    EXPECT_LE(std::abs(v - r.volume_mm3) / r.volume_mm3 * 100, 0.001);
    const QByteArray head = base::read_bytes(r.step).left(2000);
    EXPECT_TRUE(head.contains("FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 1 1 1 1 }'))"));
    EXPECT_EQ(r.complete, nc1::step::is_complete(r.warnings));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no stray file beside it";
}

std::vector<QString> fixture_list() {
    const QStringList l = testsupport::sweep(nc1_fixtures());
    return std::vector<QString>(l.begin(), l.end());
}

std::string fixture_test_name(const ::testing::TestParamInfo<QString>& i) {
    QString n = i.param.right(60);
    for (QChar& c : n)
        if (!(c.isLetterOrNumber() && c.unicode() < 128)) c = u'_';
    return (QString::number(i.index) + u'_' + n).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Nc1StepFixture, ::testing::ValuesIn(fixture_list()), fixture_test_name);
// Without the sample files beside the checkout the table has no case.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Nc1StepFixture);

// The table and the samples are one list, and most samples convert.
TEST(Nc1StepFixtureTable, CoversEverySampleOnce) {
    const QStringList files = nc1_fixtures();
    if (files.isEmpty()) GTEST_SKIP() << "fixtures folder not available";
    QStringList listed;
    int built = 0;
    for (const Sample& s : kSamples) {
        listed << QString::fromUtf8(s.path);
        built += s.volume > 0 ? 1 : 0;
    }
    listed.sort();
    EXPECT_EQ(listed, files);
    EXPECT_GE(built, 60);
}

}  // namespace
