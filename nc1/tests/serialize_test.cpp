// The tablet drawing JSON and the part drawings of an export.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <numbers>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/errors.hpp"
#include "geometry_util.hpp"
#include "nc1/serialize.hpp"
#include "nc1/serialize_detail.hpp"
#include "nc1_test_util.hpp"

namespace serialize_test {

using namespace geotest;

using base::Json;

namespace {

// Takes both lists by value and moves them into the part, so callers can pass braced lists
// directly. Other fields of the part keep their defaults.
Part serialize_part_of(const Header& hdr, std::vector<Contour> contours = {}, std::vector<Hole> holes = {}) {
    Part p;
    p.header = hdr;
    p.contours = std::move(contours);
    p.holes = std::move(holes);
    return p;
}

// Runs the whole chain from part to model to JSON to text. An empty result becomes the text
// "null", so a drawing that is unexpectedly absent shows up as a readable mismatch instead of a
// dereference of an empty optional.
std::string text_of(const Part& p) {
    auto drawing = serialize_drawing_model(build_drawing_model(p));
    return drawing ? drawing_json_text(*drawing) : std::string("null");
}

TEST(Nc1Drawing, GoldenPlate) {
    const Part plate = serialize_part_of(header("B", 100, 50, 10), {ak("v", {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}})});
    // The comparison is on the full text, so key order and number form count too: lengths carry a
    // decimal (100.0), while "v" and "ydir" are bare integers. One contour on v yields two views
    // with the same outline, v with ydir 1 and h with ydir -1. The section is the 10 thickness by
    // the 50 height.
    EXPECT_EQ(text_of(plate),
              R"({"v":1,"code":"B","len":100.0,"views":[{"face":"v","w":50.0,"ydir":1,"out":[[[0.0,0.0],[100.0,0.0],[100.0,50.0],[0.0,50.0],[0.0,0.0]]],"cut":[],"holes":[],"aux":[],"adims":[]},{"face":"h","w":50.0,"ydir":-1,"out":[[[0.0,0.0],[100.0,0.0],[100.0,50.0],[0.0,50.0],[0.0,0.0]]],"cut":[],"holes":[],"aux":[],"adims":[]}],"section":{"kind":"poly","w":10.0,"h":50.0,"polys":[[[0.0,0.0],[10.0,0.0],[10.0,50.0],[0.0,50.0]]]},"saw":[]})");
}

TEST(Nc1Drawing, GoldenISection) {
    // IPE 200 x 300 mm: a web outline with a skew end and a notch at the
    // start of the top flange's side, one web hole, one slotted flange hole.
    Header hdr = header("I", 300, 200, 100, 8.5, 5.6);
    // The angle agrees with the outline below, whose end runs from (300,0) to (200,200):
    // atan(100/200) = 26.565°. It comes out as the one "adims" entry of view v, rounded to 26.57
    // and anchored at those two points.
    hdr.angles = {0, 26.565, 0, 0};
    Hole slot = hole("o", 150, 30, 14);
    slot.slot = true;
    slot.slot_dx = 20;
    // The web hole's y of 100.125 is exactly representable in binary, so it is a true tie at two
    // decimals and must come out as the even 100.12.
    const Part beam = serialize_part_of(hdr, {ak("v", {{0, 0}, {300, 0}, {200, 200}, {40, 200}, {40, 180}, {0, 180}, {0, 0}})},
                              {hole("v", 100, 100.125, 22), slot});
    // The thin lines in view v mark the flange thickness and are clipped to the outline. At y 8.5
    // the skew end lies at 300 - 8.5/2 = 295.75; at y 191.5 the line starts at the notch, x 40,
    // and ends at 300 - 191.5/2 = 204.25. The dashed flange lines are the web's faces, (100 -
    // 5.6)/2 = 47.2 and 52.8.
    EXPECT_EQ(text_of(beam),
              R"({"v":1,"code":"I","len":300.0,"views":[)"
              R"({"face":"o","w":100.0,"ydir":-1,"out":[[[0.0,0.0],[300.0,0.0],[300.0,100.0],[0.0,100.0],[0.0,0.0]]],"cut":[],"holes":[[150.0,30.0,14.0,20.0,0.0,0.0]],"aux":[[47.2,"dashed",[[0.0,300.0]]],[52.8,"dashed",[[0.0,300.0]]],[50.0,"axis",[[0.0,300.0]]]],"adims":[]},)"
              R"({"face":"v","w":200.0,"ydir":1,"out":[[[0.0,0.0],[300.0,0.0],[200.0,200.0],[40.0,200.0],[40.0,180.0],[0.0,180.0],[0.0,0.0]]],"cut":[],"holes":[[100.0,100.12,22.0,0.0,0.0,0.0]],"aux":[[8.5,"thin",[[0.0,295.75]]],[191.5,"thin",[[40.0,204.25]]],[100.0,"axis",[[0.0,300.0]]]],"adims":[[300.0,0.0,26.57,1,200.0,200.0]]},)"
              R"({"face":"u","w":100.0,"ydir":1,"out":[[[0.0,0.0],[300.0,0.0],[300.0,100.0],[0.0,100.0],[0.0,0.0]]],"cut":[],"holes":[],"aux":[[47.2,"dashed",[[0.0,300.0]]],[52.8,"dashed",[[0.0,300.0]]],[50.0,"axis",[[0.0,300.0]]]],"adims":[]}],)"
              R"("section":{"kind":"poly","w":100.0,"h":200.0,"polys":[[[0.0,0.0],[100.0,0.0],[100.0,8.5],[52.8,8.5],[52.8,191.5],[100.0,191.5],[100.0,200.0],[0.0,200.0],[0.0,191.5],[47.2,191.5],[47.2,8.5],[0.0,8.5]]]},"saw":[]})");
}

TEST(Nc1Drawing, GoldenRoundTube) {
    // D 100, L 1000, the plain unrolled shell and one hole on the front.
    const double U = std::numbers::pi * 100;
    const Part tube = serialize_part_of(header("RO", 1000, 100, 100, 4),
                              {ak("v", {{0, 0}, {1000, 0}, {1000, U}, {0, U}, {0, 0}})}, {hole("v", 500, 78.54, 20)});
    // The hole's y of 78.54 is measured along the shell: a quarter of the 314.16 circumference,
    // which lands at mid-height, 50, in the flat view. The ring's inner diameter is 100 - 2·4 =
    // 92.
    EXPECT_EQ(text_of(tube),
              R"({"v":1,"code":"RO","len":1000.0,"views":[{"ovl":[[[0.0,0.0],[1000.0,0.0],[1000.0,100.0]],[[0.0,100.0],[0.0,0.0]],[[0.0,0.0],[1000.0,0.0]],[[0.0,100.0],[1000.0,100.0]]],"hid":[[[1000.0,100.0],[1000.0,0.0],[0.0,0.0],[0.0,100.0]]],"outvis":false,)"
              R"("face":"v","w":100.0,"ydir":1,"out":[[[0.0,0.0],[1000.0,0.0],[1000.0,100.0],[0.0,100.0],[0.0,0.0]]],"cut":[],"holes":[[500.0,50.0,20.0,0.0,0.0,0.0]],"aux":[[50.0,"axis",[[0.0,1000.0]]]],"adims":[]}],)"
              R"("section":{"kind":"ring","d":100.0,"di":92.0},"saw":[]})");
}

// Rounding to two decimals acts on the stored binary value. 0.125 and 0.375 are exact ties and go
// to the even digit, 0.12 and 0.38, whereas 2.675 is stored slightly below its decimal form and so
// gives 2.67. Switching to half-up rounding would break these cases.
TEST(Nc1Drawing, Rounding) {
    const struct {
        double in, out;
    } cases[] = {{0.125, 0.12}, {0.375, 0.38}, {2.675, 2.67}, {7, 7.0}, {-0.125, -0.12}, {1e-3, 0.0}, {123.456, 123.46}};
    for (const auto& c : cases) EXPECT_EQ(_r(c.in), c.out) << c.in;
    // JSON has no form for infinity or NaN, so the rounding step rejects them by throwing instead
    // of passing them on to the writer.
    EXPECT_THROW(_r(std::numeric_limits<double>::infinity()), base::ValueError);
    EXPECT_THROW(_r(std::nan("")), base::ValueError);
}

TEST(Nc1Drawing, ViewKeysSectionsAndEntries) {
    DrawingModel m{10.0, "SO"};
    FaceView v;
    v.face = "v";
    v.width = 5;
    v.outlines = {ak("v", {{0, 0}, {10, 0}, {10, 5}})};
    v.aux = {AuxLine{-3, "thin"}};
    // Both forms of the entry have six places: the flag is written as 1 or 0, and an absent second
    // point fills its two places with null, so positions stay fixed for a reader.
    v.angle_dims = {DimAngle{1, 2, 3, true, std::nullopt}, DimAngle{1, 2, -3, false, Point2{4, 5}}};
    m.views.push_back(v);
    // For a ring the last pair supplies the outer and inner diameters. An inner diameter of 0 is
    // still written, and the width and height of 30 do not appear.
    m.section = Section{"ring", 30, 30, {}, {30, 0}};
    Json j = *serialize_drawing_model(m);
    const Json& view = j["views"][0];
    std::vector<std::string> keys;
    // Iteration must follow insertion order for this check to hold, as the expected keys are not
    // alphabetical.
    for (auto it = view.begin(); it != view.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"face", "w", "ydir", "out", "cut", "holes", "aux", "adims"}));
    EXPECT_EQ(drawing_json_text(view["aux"]), R"([[-3.0,"thin",[]]])");
    EXPECT_EQ(drawing_json_text(view["adims"]), "[[1.0,2.0,3.0,1,null,null],[1.0,2.0,-3.0,0,4.0,5.0]]");
    EXPECT_TRUE(view["ydir"].is_number_integer());
    EXPECT_EQ(drawing_json_text(j["section"]), R"({"kind":"ring","d":30.0,"di":0.0})");

    // Only outlines_visible differs: the three extra keys come first.
    m.views[0].outlines_visible = false;
    // This assignment replaces the tree that the reference "view" points into, so "view" must not
    // be used from here on; the checks below go through j again.
    j = *serialize_drawing_model(m);
    EXPECT_EQ(j["views"][0].begin().key(), "ovl");
    // rfind with start position 0 can match only at the beginning, which makes this a starts-with
    // test.
    EXPECT_EQ(drawing_json_text(j["views"][0]).rfind(R"({"ovl":[],"hid":[],"outvis":false,"face":)", 0), 0u);

    // Any kind other than "ring" is written as a polygon section.
    m.section = Section{"other", 10, 20, {{{0, 0}, {10, 0}, {10, 20}}}, {5, 5}};
    j = *serialize_drawing_model(m);
    EXPECT_EQ(drawing_json_text(j["section"]), R"({"kind":"poly","w":10.0,"h":20.0,"polys":[[[0.0,0.0],[10.0,0.0],[10.0,20.0]]]})");
    m.section.reset();
    // at() throws when the key is absent, so this proves that a missing section is written as an
    // explicit null and not left out.
    EXPECT_TRUE(serialize_drawing_model(m)->at("section").is_null());
}

TEST(Nc1Drawing, SawEndsInTheJson) {
    const Part pointed =
        serialize_part_of(header("U", 100, 20, 10, 2, 2), {ak("v", {{0, 0}, {90, 0}, {100, 12}, {90, 20}, {0, 20}})});
    const Json j = *serialize_drawing_model(build_drawing_model(pointed));
    // Each variant extends one edge of the point through the tip to the opposite side of the
    // profile. From (90,0) through (100,12) to y 20 gives x = 90 + 10·20/12 = 106.67; from (90,20)
    // through the tip to y 0 gives 90 + 10·20/8 = 115. The same x is repeated as "xx".
    EXPECT_EQ(drawing_json_text(j["saw"]),
              R"([{"end":1,"tip":[100.0,12.0],"variants":[{"o":[90.0,0.0],"e":[106.67,20.0],"c":[90.0,20.0],"xx":106.67},{"o":[90.0,20.0],"e":[115.0,0.0],"c":[90.0,0.0],"xx":115.0}]}])");
}

TEST(Nc1Drawing, NoViewsAndFailures) {
    DrawingModel empty{100.0, "SO"};
    empty.section = Section{"ring", 10, 10, {}, {10, 0}};
    // A section alone does not make a drawing: without views the result is empty, and this is not
    // an error.
    EXPECT_FALSE(serialize_drawing_model(empty));

    // The view has a valid outline, which leaves the infinite length as the cause of the throw.
    DrawingModel bad{std::numeric_limits<double>::infinity(), "B"};
    FaceView v;
    v.face = "v";
    v.outlines = {ak("v", {{0, 0}, {1, 0}, {1, 1}})};
    bad.views.push_back(v);
    EXPECT_THROW(serialize_drawing_model(bad), base::ValueError);

    DrawingModel axis_only{10.0, "RU"};
    FaceView a;
    a.face = "v";
    a.aux = {AuxLine{5, "axis"}};
    axis_only.views.push_back(a);
    // A view with an axis line but no outline is an error, unlike a model with no views at all,
    // which quietly gives no drawing.
    EXPECT_THROW(serialize_drawing_model(axis_only), base::ValueError);
}

TEST(Nc1Export, ProfileDimensions) {
    const struct {
        const char* name;
        std::pair<double, double> dims;
    } cases[] = {
        {" hea200 ", {190, 200}},
        {"HEA 200", {190, 200}},
        {"UPN200", {200, 75}},
        {"L 80x8", {80, 80}},
        {"HEM1000", {1008, 302}},  // HE 1000 M, not HEM 100
        // A name that only begins like a section names none.
        {"HEA", {0, 0}},
        {"H", {0, 0}},
        {"IPE2000", {0, 0}},
        {"HEM100000", {0, 0}},
        {"T5", {0, 0}},
        {"", {0, 0}},
    };
    // The pair is height, then width, as UPN200 shows with 200 and 75. Case and spaces are
    // ignored, and a name that is not recognised gives zeros rather than an error.
    for (const auto& c : cases) EXPECT_EQ(_dims_for_profile(c.name), c.dims) << c.name;
}

TEST(Nc1Export, StemsByWindowsRules) {
    const struct {
        const char* path;
        const char* stem;
    } cases[] = {
        {"/a/b/12_3.nc1", "12_3"}, {"C:\\x\\A1.nc1", "a1"}, {"C:A1.NC1", "a1"},  {"d/P.1.nc1", "p.1"},
        {"d/.nc1", ".nc1"},        {"d/..x", "..x"},        {"d/ B12 .nc", "b12"}, {"d\\e/f\\g.h.nc1", "g.h"},
        {"noext", "noext"},
    };
    // Both slash kinds and a drive prefix end the folder part, just the last suffix is dropped
    // ("P.1.nc1" gives "p.1"), and the rest is trimmed and lowercased. Leading dots do not start a
    // suffix, so ".nc1" and "..x" stay whole.
    for (const auto& c : cases) EXPECT_EQ(_stem_key(c.path), c.stem) << c.path;
}

// Gives each test its own temporary folder, removed along with the fixture, so files of the same
// name in different tests cannot meet.
class Nc1ExportFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Creates the parent folders as needed and returns the full path. The QFile closes on leaving
    // the function, so the text is on disk before a caller uses the path.
    QString write(const QString& rel, const QString& text) {
        const QString path = dir.filePath(rel);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return path;
    }
    // The piece id is the fourth line after ST; the A1 above it is another field and must not be
    // taken for the id. The length changes the header alone, while the outline stays 500 long.
    static QString nc1(const char* piece, const char* length = "500") {
        return QStringLiteral("ST\nA1\nD1\n1\n") + QString::fromLatin1(piece) +
               QStringLiteral("\nS355\n1\nFL10*100\nB\n") + QString::fromLatin1(length) +
               QStringLiteral("\n100\n10\n\n\n\n\n\n\n\n\n\n\n\n\n\nAK\n  v 0 0\n  500 0\n  500 100\n  0 100\n  0 0\nEN\n");
    }
};

TEST_F(Nc1ExportFiles, ResolverByFileName) {
    const QString a = write("one/12_3.nc1", nc1("X"));
    const QString b1 = write("one/B12.nc1", nc1("X"));
    const QString b2 = write("two/B12.nc1", nc1("X"));
    const QString p = write("one/P.1.nc1", nc1("X"));
    int index_calls = 0;
    // The injected index finds nothing and counts its calls, so any hit below must come from the
    // file names.
    Nc1Resolver resolve(QStringList{a, b1, b2, p, dir.filePath("gone.nc1")}, [&](const QStringList&) {
        ++index_calls;
        return std::map<QString, QString>{};
    });
    // A slash or a space in an id matches an underscore in the file name, since a slash cannot
    // stand in one.
    EXPECT_EQ(resolve("12/3"), a);
    EXPECT_EQ(resolve("12 3"), a);
    EXPECT_EQ(resolve("12_3 "), a);
    // Two folders hold a B12.nc1; the one listed first wins, and case does not matter.
    EXPECT_EQ(resolve("b12"), b1);
    EXPECT_EQ(resolve("P.1"), p);
    EXPECT_EQ(index_calls, 0);  // every id matched a file name
    // gone.nc1 is in the list but was never written, so a matching name is not enough: the file
    // must exist.
    EXPECT_EQ(resolve("gone"), std::nullopt);
    EXPECT_EQ(resolve("other"), std::nullopt);
    EXPECT_EQ(index_calls, 1);  // built at the first miss, and only once
    EXPECT_EQ(resolve(""), std::nullopt);
    EXPECT_EQ(resolve("   "), std::nullopt);
    EXPECT_EQ(index_calls, 1);
}

TEST_F(Nc1ExportFiles, ResolverByContent) {
    const QString first = write("a.nc1", nc1(" 7/1 "));
    const QString second = write("b.nc1", nc1("7/1"));
    const QString other = write("c.nc1", nc1("K 9"));
    // The file names say nothing about the ids, so these lookups go through the default index of
    // piece ids read from the files. The listed but absent file must not stop that index from
    // being built.
    Nc1Resolver resolve(QStringList{first, second, other, dir.filePath("missing.nc1")});
    // Two files carry the piece 7/1, one padded with spaces; ids are trimmed and the earlier file
    // wins.
    EXPECT_EQ(resolve("7/1"), first);
    EXPECT_EQ(resolve("k 9"), other);
    EXPECT_EQ(resolve("K_9"), other);
    EXPECT_EQ(resolve("nothing"), std::nullopt);

    int calls = 0;
    Nc1Resolver failing(QStringList{first}, [&](const QStringList&) -> std::map<QString, QString> {
        ++calls;
        throw base::IOError(std::string("index unavailable"));
    });
    // An error while building the index is swallowed and counts as no match, so one bad index
    // cannot abort the lookup.
    EXPECT_EQ(failing("x"), std::nullopt);
    EXPECT_EQ(failing("y"), std::nullopt);
    EXPECT_EQ(calls, 1);  // a failed build is not retried

    int never = 0;
    auto counting = [&](const QStringList&) {
        ++never;
        return std::map<QString, QString>{};
    };
    Nc1Resolver none(std::nullopt, counting);
    Nc1Resolver empty(QStringList{}, counting);
    EXPECT_EQ(none("x"), std::nullopt);
    EXPECT_EQ(empty("x"), std::nullopt);
    // With no list, or an empty one, there is nothing to index, so the builder is not called even
    // on a miss.
    EXPECT_EQ(never, 0);
}

TEST_F(Nc1ExportFiles, DrawingsForExport) {
    const QString good = write("A1.nc1", nc1("A1", "500"));
    const QString empty = write("E1.nc1", QStringLiteral("ST\nA\nB\nC\nE1\n"));
    write("folder.nc1/x", "");  // a folder named like an NC1 file: it cannot be read
    const std::vector<ExportEntry> entries{
        {" 7 ", "IPE200", 1000.0, {30.0, 0.0, 0.0, 0.0}},
        {"7", "HEA200", 2000.0, {}},
        {"A1", "HEA200", 3000.0, {}},
        {"a1", "HEA200", 3000.0, {}},
        {"E1", "HEA200", 1200.0, {}},
        {"folder", "", 800.0, {}},
        {"", "IPE200", 1000.0, {}},
        {"Z", "IPE200", std::numeric_limits<double>::infinity(), {}},  // not finite: no drawing
        {"Z", "IPE200", 900.0, {}},                                    // tried again
    };
    const Json result = part_drawings_for_export(entries, QStringList{good, empty, dir.filePath("folder.nc1")});
    std::vector<std::string> keys;
    for (auto it = result.begin(); it != result.end(); ++it) keys.push_back(it.key());
    // Keys are trimmed ids in order of first appearance, and the blank id is dropped. "A1" and
    // "a1" stay separate keys although both find the same file, because only the file lookup
    // ignores case. Z's failed first entry does not claim the key, so its second one can fill it.
    EXPECT_EQ(keys, (std::vector<std::string>{"7", "A1", "a1", "E1", "folder", "Z"}));
    // "7": the substitute from the first entry; IPE200 is 200 x 100.
    EXPECT_EQ(result["7"]["code"], "I");
    EXPECT_EQ(result["7"]["len"], 1000.0);
    // Index 1 is the web view, between the two flanges. The 30° start cut over the 200 height
    // shifts the lower corner by 200·tan 30° = 115.47.
    EXPECT_EQ(drawing_json_text(result["7"]["views"][1]["out"]),
              "[[[115.47,0.0],[1000.0,0.0],[1000.0,200.0],[0.0,200.0],[115.47,0.0]]]");
    // "A1" from its file, a plate 500 long.
    EXPECT_EQ(result["A1"]["code"], "B");
    // The file's length of 500 wins over the 3000 given in the entry.
    EXPECT_EQ(result["A1"]["len"], 500.0);
    EXPECT_EQ(result["a1"], result["A1"]);
    // "E1": the file holds no geometry, so the substitute HEA200 is drawn.
    EXPECT_EQ(result["E1"]["code"], "I");
    EXPECT_EQ(result["E1"]["len"], 1200.0);
    EXPECT_EQ(result["Z"]["len"], 900.0);
    // "folder" cannot be read: the substitute of an unknown profile, a plate
    // without dimensions, drawn as header rectangles.
    EXPECT_EQ(result["folder"]["code"], "B");
    EXPECT_EQ(result["folder"]["len"], 800.0);
}

TEST(Nc1Export, DrawingForAPartWithoutFile) {
    const auto d = drawing_dict_for_part(std::nullopt, "CHS60.3x4", 500);
    ASSERT_TRUE(d);
    EXPECT_EQ((*d)["code"], "RO");
    // A path that does not exist is treated like no path: the drawing is made from the profile
    // name, length and angles.
    const auto missing = drawing_dict_for_part(QString("/nonexistent/x.nc1"), "IPE200", 1000, {10.0});
    ASSERT_TRUE(missing);
    EXPECT_EQ((*missing)["code"], "I");
    // One non-zero angle was passed, which gives a single angle dimension in the web view.
    EXPECT_EQ((*missing)["views"][1]["adims"].size(), 1u);
}

}  // namespace

}  // namespace serialize_test
