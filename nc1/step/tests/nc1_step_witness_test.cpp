// The converter against the figures its file states: ends that only the
// header's angles give, a flange thickness the header leaves out, the
// witness that holds the solid's box and mass against the header and the
// catalogue, and the files a part that is not complete is written to. Each
// part goes through the program's command line; its solid is read back
// from the STEP file it wrote and measured by the kernel.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepBndLib.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Bnd_Box.hxx>
#include <STEPControl_Reader.hxx>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "nc1/builder/tests/nc1_build_text.hpp"
#include "nc1/step/step.hpp"
#include "nc1/step/step_detail.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"
#include "profiles/core/hustota.hpp"

namespace nc1_step_witness_test {

namespace {

constexpr double DEG = std::numbers::pi / 180;

QString put(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    base::atomic_write(path, text.toLatin1());
    return path;
}

// The program on its command line: exit status and the lines it printed.
struct Outcome {
    int rc = -1;
    QStringList out;
};
Outcome nc1_step(const QStringList& argv) {
    Outcome r;
    const nc1::step::Log o = [&r](const QString& l) { r.out << l; };
    const nc1::step::Log quiet = [](const QString&) {};
    r.rc = nc1::step::main(QStringList{QStringLiteral("--no-png")} + argv, o, quiet);
    return r;
}
// The progress line of one input file.
QString line_of(const Outcome& r, const QString& file) {
    for (const QString& l : r.out)
        if (l.contains(QStringLiteral("] OK   ") + file + u' ') ||
            l.contains(QStringLiteral("] INCOMPLETE ") + file + u' ') ||
            l.contains(QStringLiteral("] FAIL ") + file + u' '))
            return l;
    return {};
}

struct Solid {
    TopoDS_Shape shape;
    double volume = 0.0;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    double length() const { return x1 - x0; }
};
// A STEP file read back and measured: its volume and its tight box.
std::optional<Solid> read(const QString& step) {
    STEPControl_Reader reader;
    if (reader.ReadFile(QFile::encodeName(step).constData()) != IFSelect_RetDone) return std::nullopt;
    reader.TransferRoots();
    Solid s;
    s.shape = reader.OneShape();
    if (s.shape.IsNull()) return std::nullopt;
    s.volume = nc1::step::step_volume(s.shape);
    Bnd_Box box;
    BRepBndLib::AddOptimal(s.shape, box, false, false);
    box.Get(s.x0, s.y0, s.z0, s.x1, s.y1, s.z1);
    return s;
}
bool inside(const Solid& s, double x, double y, double z) {
    BRepClass3d_SolidClassifier c(s.shape, gp_Pnt(x, y, z), 1e-7);
    return c.State() == TopAbs_IN;
}
double common_volume(const Solid& a, const Solid& b) {
    BRepAlgoAPI_Common op(a.shape, b.shape);
    return op.IsDone() ? nc1::step::step_volume(op.Shape()) : 0.0;
}

// The area of an I section from its header: flanges, web and the four root
// fillets.
double i_area(double h, double b, double tf, double tw, double r) {
    return 2 * b * tf + (h - 2 * tf) * tw + (4 - std::numbers::pi) * r * r;
}

// The NC1 rows of a file by block: the header of ST, then the blocks.
struct Nc1Text {
    QStringList lines;
    std::vector<int> header;  // the line of each header field
};
Nc1Text nc1_text(const QString& path) {
    Nc1Text t;
    t.lines = QString::fromLatin1(base::read_bytes(path)).remove(u'\r').split(u'\n');
    const int st = static_cast<int>(t.lines.indexOf(QStringLiteral("ST")));
    for (int i = st + 1; i < t.lines.size() && t.header.size() < 20; ++i)
        if (!t.lines[i].trimmed().startsWith(QLatin1String("**"))) t.header.push_back(i);
    return t;
}
bool is_block(const QString& line) {
    static const QRegularExpression token(QStringLiteral("^[A-Z]{2}$"));
    return token.match(line.trimmed()).hasMatch();
}
// The file without its AK blocks: its ends come from the header alone.
QString without_outlines(const Nc1Text& t) {
    QStringList out;
    bool ak = false;
    for (int i = 0; i < t.lines.size(); ++i) {
        if (is_block(t.lines[i])) ak = t.lines[i].trimmed() == QLatin1String("AK");
        if (!ak) out << t.lines[i];
    }
    return out.join(u'\n');
}
// The file seen from its other end: every row's x becomes L - x, and the
// angles of each end go to the other with their sign turned (a cut that
// leans in from the upper edge at the end leans in from it at the start).
QString mirrored(const Nc1Text& t) {
    QStringList lines = t.lines;
    const double L = lines[t.header[8]].trimmed().toDouble();
    double a[4];
    for (int k = 0; k < 4; ++k) a[k] = lines[t.header[16 + k]].trimmed().toDouble();
    const double m[4] = {-a[1], -a[0], -a[3], -a[2]};
    for (int k = 0; k < 4; ++k) lines[t.header[16 + k]] = QStringLiteral("  %1").arg(m[k], 0, 'f', 3);
    static const QRegularExpression row(QStringLiteral("^(\\s*)([vouh]\\s+)?(-?\\d+(?:\\.\\d*)?)([a-z]?)(.*)$"));
    bool rows = false;
    for (int i = t.header.back() + 1; i < lines.size(); ++i) {
        if (is_block(lines[i])) {
            rows = QStringList{"AK", "IK", "BO", "SI", "KO"}.contains(lines[i].trimmed());
            continue;
        }
        const QRegularExpressionMatch mt = row.match(lines[i]);
        if (!rows || !mt.hasMatch()) continue;
        lines[i] = mt.captured(1) + mt.captured(2) + QString::number(L - mt.captured(3).toDouble(), 'f', 2) +
                   mt.captured(4) + mt.captured(5);
    }
    return lines.join(u'\n');
}

// An I section's file seen from its other side: the flanges' rows across
// (y becomes b - y), the web's faces v and h exchanged, the flange angles
// with their sign turned. Every row names its face.
QString flipped(const Nc1Text& t) {
    QStringList lines = t.lines;
    const double b = lines[t.header[10]].trimmed().toDouble();
    for (int k = 18; k < 20; ++k)
        lines[t.header[k]] = QStringLiteral("  %1").arg(-lines[t.header[k]].trimmed().toDouble(), 0, 'f', 3);
    static const QRegularExpression row(
        QStringLiteral("^(\\s*)([vouh])(\\s+-?\\d+(?:\\.\\d*)?[a-z]?\\s+)(-?\\d+(?:\\.\\d*)?)(.*)$"));
    bool rows = false;
    for (int i = t.header.back() + 1; i < lines.size(); ++i) {
        if (is_block(lines[i])) {
            rows = QStringList{"AK", "IK", "BO", "SI", "KO"}.contains(lines[i].trimmed());
            continue;
        }
        const QRegularExpressionMatch mt = row.match(lines[i]);
        if (!rows || !mt.hasMatch()) continue;
        const QString f = mt.captured(2);
        const bool flange = f == QLatin1String("o") || f == QLatin1String("u");
        const QString face = f == QLatin1String("v")   ? QStringLiteral("h")
                             : f == QLatin1String("h") ? QStringLiteral("v")
                                                       : f;
        const QString y = flange ? QString::number(b - mt.captured(4).toDouble(), 'f', 2) : mt.captured(4);
        lines[i] = mt.captured(1) + face + mt.captured(3) + y + mt.captured(5);
    }
    return lines.join(u'\n');
}

// ---------------------------------------------------------------------------
// Ends from the header alone

// An IPE 200 of 3000 with a web angle of 30 deg at one end and no outline:
// the cut leans into the part from one edge of the web (which the sign
// picks), so the solid is as long as the header says and lighter than its
// bar by the wedge tan 30 x A x h / 2.
TEST(Nc1StepHeaderEnds, CutInsideTheLengthAtEitherEnd) {
    QTemporaryDir d;
    struct Case {
        const char* file;
        double ws, we;
        bool start;     // which end is cut
        bool from_top;  // the edge of the web that keeps the full length
    };
    // At the start a negative angle keeps the lower edge (z = 0), a positive
    // one the upper; at the end the other way round.
    const Case cases[] = {
        {"ws_plus.nc1", 30, 0, true, true},
        {"ws_minus.nc1", -30, 0, true, false},
        {"we_plus.nc1", 0, 30, false, false},
        {"we_minus.nc1", 0, -30, false, true},
    };
    for (const Case& c : cases) {
        buildtext::Hdr h;
        h.piece = QString::fromLatin1(c.file).section(u'.', 0, 0);
        h.L = QStringLiteral("3000");
        h.angles[0] = QString::number(c.ws);
        h.angles[1] = QString::number(c.we);
        put(d.filePath(QStringLiteral("in/") + c.file), buildtext::text(h));
    }
    const Outcome run = nc1_step({"-o", d.filePath("out"), d.filePath("in")});
    EXPECT_EQ(run.rc, 0) << run.out.join('\n').toStdString();
    const double H = 200, A = i_area(200, 100, 8.5, 5.6, 12), t30 = std::tan(30 * DEG);
    for (const Case& c : cases) {
        EXPECT_TRUE(line_of(run, c.file).contains("] OK   ")) << line_of(run, c.file).toStdString();
        const QString stem = QString::fromLatin1(c.file).section(u'.', 0, 0);
        const std::optional<Solid> s = read(d.filePath("out/" + stem + ".step"));
        ASSERT_TRUE(s) << c.file;
        EXPECT_NEAR(s->x0, 0.0, 1e-6) << c.file;
        EXPECT_NEAR(s->x1, 3000.0, 1e-6) << c.file;
        EXPECT_NEAR(s->volume, A * (3000 - t30 * H / 2), 1e-7 * s->volume) << c.file;
        // Along the web's middle: the cut line x(z) of the end, one mm each
        // side of it, at the bottom, the middle and the top of the section.
        for (const double z : {1.0, 100.0, 199.0}) {
            const double lean = t30 * (c.from_top ? H - z : z);
            const double x = c.start ? lean : 3000 - lean;
            const double in = c.start ? 1 : -1;
            EXPECT_TRUE(inside(*s, x + in, 0, z)) << c.file << " z " << z;
            EXPECT_FALSE(inside(*s, x - in, 0, z)) << c.file << " z " << z;
        }
    }
}

// Real parts with end angles, built as they are and with their AK rows
// removed, also seen from their other end (and the one with flange angles
// from its other side): the header-only solid is as long
// as the header, the solid with its AK is within 1 % of it and they share
// 99 % of their volume; where the section is symmetric the header-only
// volume is the hand calculation A x (L - sum of tan a x the centroid's
// distance from the edge each cut leans in from).
TEST(Nc1StepHeaderEnds, RealPartsWithoutTheirOutlines) {
    struct Sample {
        const char* path;
        const char* name;
        double area;  // mm2 from the header's dimensions, 0: not by hand
        double h, b;  // the centroid's distances from the edges are h / 2, b / 2
        bool flip;    // also seen from its other side (flange angles)
    };
    const Sample samples[] = {
        {"dstvparser/Examples/files/1011_HEA240.nc_N°1 pz.nc", "hea240", i_area(230, 240, 12, 7.5, 21), 230, 240,
         false},
        {"dstvparser/Examples/files/4055_UPN 160.nc_N°1 pz.nc", "upn160", 0, 160, 65, false},
        {"dstvparser/Examples/4026.nc", "hea160", i_area(152, 160, 9, 6, 15), 152, 160, true},
        // A hollow section 50.8 x 4.78, outer corner radius 9.56.
        {"TOPSTEELCAD/test-files/dstv/h5004-cuts-only.nc1", "hss51",
         (50.8 * 50.8 - (4 - std::numbers::pi) * 9.56 * 9.56) - (41.24 * 41.24 - (4 - std::numbers::pi) * 4.78 * 4.78),
         50.8, 50.8, false},
    };
    QTemporaryDir d;
    struct Pair {
        const Sample* sample;
        QString stem;
        double L;
        double angles[4];
    };
    std::vector<Pair> pairs;
    for (const Sample& s : samples) {
        const QString path = testsupport::fixture(QString::fromUtf8(s.path));
        if (path.isEmpty()) GTEST_SKIP() << "fixture not available: " << s.path;
        const Nc1Text t = nc1_text(path);
        // The file as it is, from its other end, and (flange angles) from
        // its other side and from both.
        std::vector<std::pair<QString, QString>> forms{{QString(), t.lines.join(u'\n')}, {"_m", mirrored(t)}};
        if (s.flip) {
            const QString f = flipped(t);
            forms.push_back({"_f", f});
            forms.push_back({"_fm", mirrored(Nc1Text{f.split(u'\n'), t.header})});
        }
        for (const auto& [suffix, ak] : forms) {
            const QString stem = QString::fromLatin1(s.name) + suffix;
            put(d.filePath("in/" + stem + "_ak.nc1"), ak);
            const Nc1Text tm{ak.split(u'\n'), t.header};
            put(d.filePath("in/" + stem + "_header.nc1"), without_outlines(tm));
            Pair p{&s, stem, tm.lines[t.header[8]].trimmed().toDouble(), {}};
            for (int k = 0; k < 4; ++k) p.angles[k] = tm.lines[t.header[16 + k]].trimmed().toDouble();
            pairs.push_back(p);
        }
    }
    const Outcome run = nc1_step({"-o", d.filePath("out"), d.filePath("in")});
    EXPECT_EQ(run.rc, 0) << run.out.join('\n').toStdString();
    int signs[4][2] = {};  // every angle of each sign is met
    for (const Pair& p : pairs) {
        for (const char* kind : {"_ak", "_header"}) {
            const QString l = line_of(run, p.stem + kind + ".nc1");
            EXPECT_TRUE(l.contains("] OK   ")) << l.toStdString();
        }
        for (int k = 0; k < 4; ++k)
            if (p.angles[k] != 0) ++signs[k][p.angles[k] > 0];
        const std::optional<Solid> ak = read(d.filePath("out/" + p.stem + "_ak.step"));
        const std::optional<Solid> hd = read(d.filePath("out/" + p.stem + "_header.step"));
        ASSERT_TRUE(ak && hd) << p.stem.toStdString();
        EXPECT_NEAR(hd->length(), p.L, 1e-6) << p.stem.toStdString();
        EXPECT_NEAR(hd->volume, ak->volume, 0.01 * ak->volume) << p.stem.toStdString();
        const double both = common_volume(*ak, *hd);
        EXPECT_GT(both, 0.99 * ak->volume) << p.stem.toStdString();
        EXPECT_GT(both, 0.99 * hd->volume) << p.stem.toStdString();
        if (p.sample->area > 0) {
            double cut = 0;
            for (int k = 0; k < 4; ++k)
                cut += std::abs(std::tan(p.angles[k] * DEG)) * (k < 2 ? p.sample->h : p.sample->b) / 2;
            EXPECT_NEAR(hd->volume, p.sample->area * (p.L - cut), 1e-6 * hd->volume) << p.stem.toStdString();
        }
    }
    // Web and flange angles of both signs, at both ends.
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(signs[k][0] > 0 && signs[k][1] > 0) << "angle " << k;
}

// ---------------------------------------------------------------------------
// A thickness the header leaves out

// An IPE 300 of 954.5 without a weight and with its flange thickness 0
// takes the flange of the catalogue's IPE 300 (10.7), with a note; one of
// -10.7 is no missing flange: it takes the same, named by its row, and the
// part is not complete; a section the catalogue does not hold takes the
// web's 7.1 and is not complete. Volumes by hand.
TEST(Nc1StepMissingThickness, FromTheCatalogueRowElseIncomplete) {
    QTemporaryDir d;
    struct Case {
        const char* file;
        const char* profile;
        const char* tf;
        bool complete;
        double tf_built;
        QStringList notes;
    };
    const Case cases[] = {
        {"a_zero.nc1",
         "IPE 300",
         "0",
         true,
         10.7,
         {"NOTE: flange thickness missing: 10.7 taken from the catalogue's IPE 300"}},
        {"b_negative.nc1",
         "IPE 300",
         "-10.7",
         false,
         10.7,
         {"WARN: parser: Hlavicka: zaporne cislo '-10.7' v riadku 12 (hrubka pasnice)",
          "NOTE: flange thickness -10.7 below zero: 10.7 taken from the catalogue's IPE 300"}},
        {"c_unknown.nc1",
         "I300X",
         "0",
         false,
         7.1,
         {"WARN: flange thickness missing, using web thickness 7.1: the catalogue has no row of the section 'I300X'"}},
    };
    for (const Case& c : cases) {
        buildtext::Hdr h;
        h.profile = c.profile;
        h.L = QStringLiteral("954.5");
        h.h = QStringLiteral("300");
        h.b = QStringLiteral("150");
        h.tf = c.tf;
        h.tw = QStringLiteral("7.1");
        h.r = QStringLiteral("15");
        h.kgm = QStringLiteral("0");
        put(d.filePath(QStringLiteral("in/") + c.file), buildtext::text(h));
    }
    const Outcome run = nc1_step({"-o", d.filePath("out"), d.filePath("in")});
    EXPECT_EQ(run.rc, 1);
    const QString report = QString::fromUtf8(base::read_bytes(d.filePath("out/report.csv")));
    for (const Case& c : cases) {
        const QString l = line_of(run, c.file);
        EXPECT_TRUE(l.contains(c.complete ? "] OK   " : "] INCOMPLETE ")) << l.toStdString();
        for (const QString& n : c.notes) EXPECT_TRUE(report.contains(n)) << c.file << ": " << n.toStdString();
        const QString stem = QString::fromLatin1(c.file).section(u'.', 0, 0);
        const std::optional<Solid> s = read(d.filePath("out/" + stem + (c.complete ? ".step" : ".incomplete.step")));
        ASSERT_TRUE(s) << c.file;
        EXPECT_NEAR(s->volume, i_area(300, 150, c.tf_built, 7.1, 15) * 954.5, 1e-7 * s->volume) << c.file;
    }
}

// ---------------------------------------------------------------------------
// The witness

// The witness on its own, with boxes of chosen size standing for solids and
// masses given: each check at its tolerance.
TEST(Nc1StepWitness, EachFigureAtItsTolerance) {
    const auto spec_of = [](buildtext::Hdr h) {
        nc1::Part p = buildtext::part(h);
        return std::pair{p.header, nc1::builder::spec_from_part(p)};
    };
    const auto box = [](double x, double y, double z) { return BRepPrimAPI_MakeBox(x, y, z).Shape(); };
    buildtext::Hdr ipe;  // IPE200, L 1000, 22.4 kg/m
    const double bar = i_area(200, 100, 8.5, 5.6, 12) * 1000 * profiles::core::HUSTOTA_KG_MM3;
    buildtext::Hdr ipe_3000 = ipe;
    ipe_3000.L = QStringLiteral("3000");
    buildtext::Hdr light = ipe;
    light.kgm = QStringLiteral("20");
    buildtext::Hdr named = ipe;
    named.profile = QStringLiteral("IPE 300");
    named.kgm = QStringLiteral("0");
    buildtext::Hdr plate;
    plate.profile = QStringLiteral("PL10");
    plate.code = QStringLiteral("B");
    plate.h = QStringLiteral("200");
    plate.b = QStringLiteral("10");
    plate.tf = plate.tw = QStringLiteral("0");
    plate.r = QStringLiteral("0");
    plate.kgm = QStringLiteral("78.5");
    const double plate_kg = 15.7;  // 78.5 kg/m2 x 0.2 m2
    buildtext::Hdr other_plate = plate;  // a weight field no 10 x 200 plate has
    other_plate.kgm = QStringLiteral("50");
    struct Case {
        const char* what;
        buildtext::Hdr h;
        double x, y, z;  // the box
        double mass;
        const char* note;            // the beginning of the one note, or "" for none
        const char* also = nullptr;  // the beginning of a second note
    };
    const Case cases[] = {
        {"agrees", ipe, 1000, 100, 200, bar, ""},
        {"height and width exchanged", ipe, 1000, 200, 100, bar, ""},
        {"1 mm long", ipe, 1001, 100, 200, bar, ""},
        {"1.01 mm long", ipe, 1001.01, 100, 200, bar,
         "WARN: witness: the solid's length 1001.01 mm is not the header's length 1000.00 mm (+1.01 mm; tolerance 1.00 mm)"},
        {"3 mm on 3000", ipe_3000, 2997, 100, 200, bar * 2.997, ""},
        {"3.01 mm on 3000", ipe_3000, 3003.01, 100, 200, bar * 2.997,
         "WARN: witness: the solid's length 3003.01 mm is not the header's length 3000.00 mm (+3.01 mm; tolerance 3.00 mm)"},
        {"higher", ipe, 1000, 100, 201.5, bar,
         "WARN: witness: the solid's height 201.50 mm is not the header's height 200.00 mm (+1.50 mm; tolerance 1.00 mm)"},
        {"narrower", ipe, 1000, 98, 200, bar,
         "WARN: witness: the solid's width 98.00 mm is not the header's width 100.00 mm (-2.00 mm; tolerance 1.00 mm)"},
        {"0.49 % over its bar", ipe, 1000, 100, 200, bar * 1.0049, ""},
        {"0.6 % over its bar", ipe, 1000, 100, 200, bar * 1.006,
         "WARN: witness: the solid's mass 22.49 kg is more than the 22.36 kg of its bar"},
        {"over the header's weight", light, 1000, 100, 200, bar,
         "WARN: witness: the solid's mass 22.36 kg is more than the 20.00 kg of the header's weight 20 kg/m over its "
         "length 1000 mm (+11.8%; tolerance 6 %)"},
        {"not the section it names", named, 1000, 100, 200, bar,
         "WARN: witness: the header's h 200, b 100, tw 5.6, tf 8.5 are not those of IPE 300, the section the header "
         "names (h 300, b 150, tw 7.1, tf 10.7)",
         "WARN: witness: the modelled section weighs 22.36 kg/m, -47.0% from the catalogue's 42.2 kg/m of IPE 300, the "
         "section the header names (tolerance 6 %)"},
        {"plate", plate, 1000, 10, 200, plate_kg, ""},
        {"plate 5.9 % light", plate, 1000, 10, 200, plate_kg * 0.941, ""},
        {"plate 7 % light", plate, 1000, 10, 200, plate_kg * 0.93,
         "WARN: witness: the solid's mass 14.60 kg differs -7.0% from the 15.70 kg the header's weight 78.5 gives "
         "(tolerance 6 %)"},
        {"plate weight of another plate", other_plate, 1000, 10, 200, plate_kg,
         "WARN: witness: the header's weight 50 is neither the 78.50 kg/m2 of a plate 10 mm thick nor the 15.70 kg/m "
         "of one 200 mm wide (tolerance 3 %)"},
        {"plate thicker", plate, 1000, 12, 200, plate_kg,
         "WARN: witness: the solid's thickness 12.00 mm is not the plate thickness 10.00 mm (+2.00 mm; tolerance 1.00 mm)"},
    };
    for (const Case& c : cases) {
        const auto [header, spec] = spec_of(c.h);
        const QStringList notes =
            nc1::step::witness(header, spec, box(c.x, c.y, c.z), c.mass, nc1::step::header_mass(spec));
        if (!*c.note) {
            EXPECT_TRUE(notes.isEmpty()) << c.what << ": " << notes.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(notes.size(), c.also ? 2 : 1) << c.what << ": " << notes.join('\n').toStdString();
        EXPECT_TRUE(notes[0].startsWith(c.note)) << c.what << ": " << notes[0].toStdString();
        if (c.also) EXPECT_TRUE(notes[1].startsWith(c.also)) << c.what << ": " << notes[1].toStdString();
    }
}

// Through the program: an outline longer than its header, and a header that
// names another section than its dimensions give, are parts whose file
// disagrees with itself: not complete, exit 1, the solid as the rows give it.
TEST(Nc1StepWitness, PartsWhoseFileDisagreesAreNotComplete) {
    QTemporaryDir d;
    buildtext::Hdr ipe;
    const QString outline = buildtext::rect("AK", "v", 0, 1100, 0, 200) + buildtext::rect("AK", "o", 0, 1100, 0, 100) +
                            buildtext::rect("AK", "u", 0, 1100, 0, 100);
    put(d.filePath("in/long.nc1"), buildtext::text(ipe, outline));
    buildtext::Hdr named;
    named.profile = QStringLiteral("IPE 300");
    named.kgm = QStringLiteral("0");
    put(d.filePath("in/named.nc1"), buildtext::text(named));
    put(d.filePath("in/good.nc1"), buildtext::text(ipe));
    const Outcome run = nc1_step({"-o", d.filePath("out"), d.filePath("in")});
    EXPECT_EQ(run.rc, 1);
    const double A = i_area(200, 100, 8.5, 5.6, 12);
    struct Case {
        const char* file;
        const char* line_end;  // "" for a complete part
        double length;
    };
    const Case cases[] = {
        {"long",
         "(WARN: witness: the solid's length 1100.00 mm is not the header's length 1000.00 mm (+100.00 mm; "
         "tolerance 1.00 mm) (+2 more))",
         1100},
        {"named",
         "(WARN: witness: the header's h 200, b 100, tw 5.6, tf 8.5 are not those of IPE 300, the section the header "
         "names (h 300, b 150, tw 7.1, tf 10.7) (+1 more))",
         1000},
        {"good", "", 1000},
    };
    for (const Case& c : cases) {
        const QString l = line_of(run, QString::fromLatin1(c.file) + ".nc1");
        if (*c.line_end) EXPECT_TRUE(l.contains("] INCOMPLETE ") && l.endsWith(c.line_end)) << l.toStdString();
        else
            EXPECT_TRUE(l.contains("] OK   ")) << l.toStdString();
        const std::optional<Solid> s =
            read(d.filePath(QStringLiteral("out/") + c.file + (*c.line_end ? ".incomplete.step" : ".step")));
        ASSERT_TRUE(s) << c.file;
        EXPECT_NEAR(s->length(), c.length, 1e-6) << c.file;
        EXPECT_NEAR(s->volume, A * c.length, 1e-7 * s->volume) << c.file;
    }
}

// ---------------------------------------------------------------------------
// A run that is not complete never replaces a complete file

TEST(Nc1StepOutputs, APartNotCompleteIsWrittenBesideTheCompleteFile) {
    QTemporaryDir d;
    buildtext::Hdr ipe;
    const QString good = buildtext::text(ipe, buildtext::block("BO", "v", {{"500.00u", "100.00", "21.00"}}));
    // The same file cut after its hole block's token: the hole is lost.
    const QString cut = good.left(good.indexOf(QStringLiteral("BO\n")) + 3);
    const QString in = d.filePath("in/P1.nc1"), out = d.filePath("out");
    const double blank = i_area(200, 100, 8.5, 5.6, 12) * 1000;
    const double drilled = blank - std::numbers::pi * 10.5 * 10.5 * 5.6;
    const auto volume_of = [](const QString& step) {
        const std::optional<Solid> s = read(step);
        return s ? s->volume : -1.0;
    };
    const QString complete = out + "/P1.step", incomplete = out + "/P1.incomplete.step";

    put(in, good);
    Outcome r = nc1_step({"-o", out, in});
    ASSERT_EQ(r.rc, 0) << r.out.join('\n').toStdString();
    EXPECT_NEAR(volume_of(complete), drilled, 1e-7 * drilled);
    EXPECT_FALSE(QFileInfo::exists(incomplete));
    const QByteArray good_step = base::read_bytes(complete);

    // Damaged: written beside the complete file, which stays; the report
    // names both.
    put(in, cut);
    r = nc1_step({"-o", out, in});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(line_of(r, "P1.nc1").contains("] INCOMPLETE ")) << line_of(r, "P1.nc1").toStdString();
    EXPECT_EQ(base::read_bytes(complete), good_step);
    EXPECT_NEAR(volume_of(incomplete), blank, 1e-7 * blank);
    const QString report = QString::fromUtf8(base::read_bytes(out + "/report.csv"));
    EXPECT_TRUE(report.contains(incomplete + ",,")) << report.toStdString();
    EXPECT_TRUE(
        report.contains("NOTE: not complete, so written as P1.incomplete.step beside the complete P1.step of "
                        "an earlier run, which stays as it was"))
        << report.toStdString();

    // Refused: nothing is written, nothing goes.
    buildtext::Hdr no_length = ipe;
    no_length.L = QStringLiteral("0");
    put(in, buildtext::text(no_length));
    r = nc1_step({"-o", out, in});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(line_of(r, "P1.nc1").contains("] FAIL ")) << line_of(r, "P1.nc1").toStdString();
    EXPECT_EQ(base::read_bytes(complete), good_step);
    EXPECT_TRUE(QFileInfo::exists(incomplete));

    // Complete again: it replaces the complete file, and what the damaged
    // run left goes.
    put(in, buildtext::text(ipe));
    r = nc1_step({"-o", out, "--iges", in});
    EXPECT_EQ(r.rc, 0) << r.out.join('\n').toStdString();
    EXPECT_NEAR(volume_of(complete), blank, 1e-7 * blank);
    EXPECT_TRUE(QFileInfo::exists(out + "/P1.igs"));
    EXPECT_FALSE(QFileInfo::exists(incomplete));
    // No part file of a write is left behind.
    EXPECT_EQ(QDir(out).entryList({"*.part"}, QDir::Files | QDir::Hidden), QStringList{});

    // An input whose own name ends in ".incomplete" does not take that name.
    put(d.filePath("in2/P1.incomplete.nc1"), buildtext::text(ipe));
    r = nc1_step({"-o", out, d.filePath("in2")});
    EXPECT_EQ(r.rc, 0) << r.out.join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(out + "/P1.incomplete_.step"));
    EXPECT_FALSE(QFileInfo::exists(incomplete));
}

}  // namespace

}  // namespace nc1_step_witness_test
