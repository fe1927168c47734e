// The reader-warning filter and the KA / PU rows of the NC1 drawing view.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <array>

#include "base/text.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/tests/nc1_test_util.hpp"
#include "viewer/nc1_kreslenie/nacitanie.hpp"
#include "viewer/nc1_kreslenie/nc1_text.hpp"

namespace text_test {

using namespace viewer::nc1_kreslenie;

namespace {

using namespace Qt::StringLiterals;

QString note(const char* r, const char* face, const char* presah) {
    return u"odľahčenie rohu R%1 (plocha %2) prechádza cez hranu profilu o %3 mm — v poriadku"_s
        .arg(QLatin1String(r), QLatin1String(face), QLatin1String(presah));
}

Contour with_relief(const char* face, std::initializer_list<std::pair<double, const char*>> reliefs) {
    Contour c{"AK", QString::fromLatin1(face), {{.x = 0, .y = 0}, {.x = 100, .y = 0}}};
    for (const auto& [r, suffix] : reliefs)
        c.points.push_back(ContourPoint{.x = 50, .y = 50, .radius = r, .y_suffix = QString::fromLatin1(suffix)});
    return c;
}

TEST(Nc1Warnings, ReliefExplainsTheOvershoot) {
    const QString o163 = "AK o: y_max 163.00 presahuje ocakavany rozmer 160.00";
    const struct {
        const char* what;
        std::vector<Contour> contours;
        QStringList warnings;
        QStringList chyby;
        QStringList info;
    } cases[] = {
        {"relief on the face", {with_relief("o", {{-11, "w"}})}, {o163}, {}, {note("11", "o", "3")}},
        {"relief on another face", {with_relief("u", {{-11, "w"}})}, {o163}, {o163}, {}},
        {"overshoot r + 0.01",
         {with_relief("o", {{3, "t"}})},
         {"AK o: y_max 163.01 presahuje ocakavany rozmer 160"},
         {},
         {note("3", "o", "3.01")}},
        {"overshoot r + 0.02",
         {with_relief("o", {{3, "t"}})},
         {"AK o: y_max 163.02 presahuje ocakavany rozmer 160"},
         {"AK o: y_max 163.02 presahuje ocakavany rozmer 160"},
         {}},
        {"radius 0 and plain points do not count", {with_relief("o", {{0, "w"}, {8, ""}})}, {o163}, {o163}, {}},
        {"largest relief", {with_relief("o", {{6, "w"}}), with_relief("o", {{-11, "t"}})}, {o163}, {},
         {note("11", "o", "3")}},
        {"below y = 0",
         {with_relief("v", {{3, "w"}})},
         {"AK v: y_min -2.5 presahuje ocakavany rozmer 0"},
         {},
         {note("3", "v", "2.5")}},
        {"first of several dimensions",
         {with_relief("v", {{5, "w"}})},
         {"AK v: y_max 163.10 presahuje ocakavany rozmer 160.00/502.65"},
         {},
         {note("5", "v", "3.1")}},
        {"other wordings stay",
         {with_relief("o", {{-11, "w"}})},
         {u"AK o: y_max 163.00 presahuje očakávaný rozmer 160.00"_s, "x AK o: y_max 163.00 presahuje ocakavany rozmer 160",
          "riadok 3: necitatelny BO riadok"},
         {u"AK o: y_max 163.00 presahuje očakávaný rozmer 160.00"_s, "x AK o: y_max 163.00 presahuje ocakavany rozmer 160",
          "riadok 3: necitatelny BO riadok"},
         {}},
        {"unreadable number", {with_relief("o", {{-11, "w"}})},
         {"AK o: y_max 163.0.1 presahuje ocakavany rozmer 160"},
         {"AK o: y_max 163.0.1 presahuje ocakavany rozmer 160"}, {}},
        {"order kept",
         {with_relief("o", {{-11, "w"}})},
         {"a", o163, "b", "AK o: y_min -1 presahuje ocakavany rozmer 0"},
         {"a", "b"},
         {note("11", "o", "3"), note("11", "o", "1")}},
        {"no warnings", {with_relief("o", {{-11, "w"}})}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        Part p;
        p.contours = c.contours;
        p.warnings = c.warnings;
        const Varovania v = filtruj_varovania(p);
        EXPECT_EQ(v.chyby, c.chyby) << c.what;
        EXPECT_EQ(v.info, c.info) << c.what;
    }
}

// rhs_relief: a 160 x 160 hollow section whose top-flange outline reaches
// y 163 through a corner relief of radius 11.
QString rhs_relief() {
    return QStringLiteral("ST\n") +
           nc1test::header_rows({{1, "A1"}, {4, "P1"}, {6, "1"}, {7, "SHS160x8"}, {8, "M"}, {9, "1000"},
                                 {10, "160"}, {11, "160"}, {12, "8"}, {13, "8"}}) +
           QStringLiteral("\nAK\n"
                          "  o     0.00     0.00\n"
                          "     1000.00     0.00\n"
                          "     1000.00   150.00\n"
                          "      990.00   163.00w -11.00\n"
                          "      980.00   160.00\n"
                          "        0.00   160.00\n"
                          "        0.00     0.00\n"
                          "EN\n");
}

TEST(Nc1Warnings, FilteredOnThePartAsWrittenAlsoFromBehind) {
    for (bool zozadu : {false, true}) {
        const Nacitanie n = nacitaj_nc1(rhs_relief(), zozadu, false);
        EXPECT_TRUE(n._chyby.isEmpty()) << zozadu << ": " << n._chyby.join("|").toStdString();
        EXPECT_EQ(n._info, note("11", "o", "3")) << zozadu;
        EXPECT_EQ(n._zrk.has_value(), zozadu);
        if (zozadu) {
            // The outline itself was turned: the top flange is now drawn as u.
            ASSERT_TRUE(n._part_ozn);
            EXPECT_EQ(n._part_ozn->contours[0].face, "u");
        }
    }
}

using Bends = std::vector<Ohyb>;

// What a plate's back face h holds is drawn on its own face, as its solid
// holds it: holes on h beside one on v, a cut-out on h whose outline repeats
// v's, holes on v of a plate whose outline is written on h only; a plate of
// two outlines is drawn with both and named.
TEST(Nc1Plate, BackFaceIsDrawn) {
    const auto text = [](const QString& blocks) {
        return QStringLiteral("ST\n") +
               nc1test::header_rows({{6, "1"}, {7, "PL10"}, {8, "B"}, {9, "500"}, {10, "200"}, {11, "10"}}) + blocks +
               QStringLiteral("EN\n");
    };
    const auto ak = [](const char* f, double x0 = 0, double x1 = 500) {
        return QStringLiteral("AK\n  %1 %2 0 0\n  %1 %3 0 0\n  %1 %3 200 0\n  %1 %2 200 0\n  %1 %2 0 0\n")
            .arg(QLatin1String(f))
            .arg(x0)
            .arg(x1);
    };
    const QString six = QStringLiteral(
        "  h 200 50 11\n  h 200 150 11\n  h 300 50 11\n  h 300 150 11\n  h 400 50 11\n"
        "  h 400 150 11\n");
    const struct {
        const char* what;
        QString text;
        QStringList faces;
        std::vector<std::array<size_t, 3>> content;  // per view: outlines, cut-outs, holes
        bool named;
    } cases[] = {
        {"holes on h", text(ak("v") + "BO\n  v 100 100 14\n" + six), {"v", "h"}, {{1, 0, 1}, {1, 0, 6}}, false},
        {"cut-out on h",
         text(ak("v") + ak("h") + "IK\n  h 200 50 0\n  h 300 50 0\n  h 300 150 0\n  h 200 50 0\n"),
         {"v", "h"},
         {{1, 0, 0}, {1, 1, 0}},
         false},
        {"outline on h only", text(ak("h") + "BO\n  v 100 100 14\n  v 400 100 14\n"), {"v"}, {{1, 0, 2}}, false},
        {"two outlines", text(ak("v", 0, 200) + ak("v", 300, 500)), {"v"}, {{2, 0, 0}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Nacitanie n = nacitaj_nc1(c.text, false, false);
        ASSERT_TRUE(n._model);
        QStringList faces;
        std::vector<std::array<size_t, 3>> content;
        for (const FaceView& v : n._model->views) {
            faces << v.face;
            EXPECT_FALSE(v.synthesized) << v.face.toStdString();
            content.push_back({v.outlines.size(), v.cutouts.size(), v.holes.size()});
        }
        EXPECT_EQ(faces, c.faces);
        EXPECT_EQ(content, c.content);
        EXPECT_EQ(n._chyby.contains(u"AK v: plech má 2 vonkajšie obrysy, teleso sa z neho nepostaví (viac kusov v "
                                    u"jednom súbore?)"_s),
                  c.named)
            << n._chyby.join(" | ").toStdString();
    }
}

// A part of the given blocks behind a plate's full header, read as the
// page reads it.
Part part_of(const QString& blocks) {
    return nc1::interpreter::parse_text(
        QStringLiteral("ST\n") +
        nc1test::header_rows({{6, "1"}, {7, "PL10"}, {8, "B"}, {9, "500"}, {10, "200"}, {11, "10"}}) + blocks);
}

TEST(Nc1Blocks, BendRows) {
    // The bends are the KA rows the reading read: a face letter and five
    // figures at least, six at most, each figure whole; a row with another
    // token, or with a value past the radius, is no bend row, drawn nowhere,
    // and the reading names its line.
    const struct {
        const char* what;
        const char* text;
        Bends bends;
        int named;  // rows the reading names as no bend row
    } cases[] = {
        {"face letters",
         "KA\nv 0.00 0.00 0.00 150.00 90.00 5.00\no 100 0 100 200 -45\n10 0 10 200 30\n",
         {{"v", 0, 0, 0, 150, 90, 5}, {"o", 100, 0, 100, 200, -45, 0}, {"o", 10, 0, 10, 200, 30, 0}},
         0},
        {"every block starts on v",
         "BO\nh 10 10 8\nKA\n1 2 3 4 5\nSI\nh 1 1 0 10 A\nKA\n6 7 8 9 10\n",
         {{"v", 1, 2, 3, 4, 5, 0}, {"v", 6, 7, 8, 9, 10, 0}},
         0},
        {"a figure with a comma is no figure", "KA\nv 12,5 0 12,5 200.00 90 4,5\n", {}, 1},
        {"a letter glued to a figure", "KA\nv 12,5 0 12,5 200.00s 90 4,5\n", {}, 1},
        {"glued columns", "KA\nv 0.0053834776.97 0 1 2 3 4\n", {}, 1},
        {"four numbers", "KA\nv 1 2 3 4\n", {}, 1},
        {"seven numbers", "KA\nu 1 2 3 4 5 6 7\n", {}, 1},
        {"sixth token no number", "KA\n1 2 3 4 5 x 7\n", {}, 1},
        {"not finite", "KA\n1 2 3 4 1e999 6\n1 2 3 4 5 1e999\n", {}, 2},
        {"after EN", "KA\n1 2 3 4 5\nEN\nKA\n6 7 8 9 10\n", {{"v", 1, 2, 3, 4, 5, 0}}, 0},
        {"comments", "KA\n** 9 9 9 9 9\n  1 2 3 4 5  \n", {{"v", 1, 2, 3, 4, 5, 0}}, 0},
        {"no block", "", {}, 0},
    };
    for (const auto& c : cases) {
        const Part p = part_of(base::to_q(c.text));
        EXPECT_EQ(ohyby_dielu(p), c.bends) << c.what;
        EXPECT_EQ(p.warnings.filter(u"KA riadok"_s).size(), c.named) << c.what;
    }
}

TEST(Nc1Blocks, BendsBehindAShortHeader) {
    // A header without its four free text rows ends at the KA line: the bend
    // rows are read as bends, not as header text (the page read 24 rows).
    QStringList rows;
    rows << "ST";
    for (int i = 1; i <= 20; ++i)
        rows << (i == 8 ? QStringLiteral("B") : i == 9 ? QStringLiteral("500") : QStringLiteral("1"));
    rows << "** comment after the header"
         << "KA"
         << "0 100 500 100 90"
         << "EN";
    const Part p = nc1::interpreter::parse_text(rows.join("\n"));
    EXPECT_EQ(ohyby_dielu(p), (Bends{{"v", 0, 100, 500, 100, 90, 0}}));
    EXPECT_TRUE(p.warnings.filter(u"riadok"_s).isEmpty()) << p.warnings.join(" | ").toStdString();
}

// A hole block whose line is written otherwise: the page draws no hole of
// it and names the line and its rows among its errors, as the reading does.
TEST(Nc1Blocks, UnreadLinesAreErrorsOfThePage) {
    const QString plate = QStringLiteral("ST\n") +
                          nc1test::header_rows({{6, "1"}, {7, "PL12"}, {8, "B"}, {9, "400"}, {10, "250"}, {11, "12"}}) +
                          QStringLiteral("\n");
    const QString holes = QStringLiteral("  v 100 60 22\n  v 200 125 22\n  v 300 190 22\nEN\n");
    const Nacitanie n = nacitaj_nc1(plate + QStringLiteral("B\u041e\n") + holes, false, false);
    ASSERT_TRUE(n._model);
    for (const FaceView& v : n._model->views) EXPECT_TRUE(v.holes.empty()) << v.face.toStdString();
    EXPECT_EQ(n._chyby
                  .filter(u"riadok 26: neznamy blok 'B\u041e' - jeho riadky (3) su preskocene: riadky 27-29 "
                          u"(hlavicka bloku 'BO' napisana inak)"_s)
                  .size(),
              1)
        << n._chyby.join(" | ").toStdString();
    const Nacitanie sound = nacitaj_nc1(plate + QStringLiteral("BO\n") + holes, false, false);
    ASSERT_TRUE(sound._model);
    EXPECT_TRUE(sound._chyby.isEmpty()) << sound._chyby.join(" | ").toStdString();
}

TEST(Nc1Blocks, MarkingLines) {
    using Lines = std::vector<PuCiara>;
    const struct {
        const char* what;
        const char* text;
        Lines lines;
    } cases[] = {
        {"two lines", "PU\nv 10 20\n30 40\no 5 5\n6 6\n", {{"v", {{10, 20}, {30, 40}}}, {"o", {{5, 5}, {6, 6}}}}},
        {"a new block starts a line on the same face",
         "PU\no 1 1\nPU\n2 2\nKO\n3 3\nPU\n4 4\n",
         {{"o", {{1, 1}}}, {"o", {{2, 2}}}, {"o", {{4, 4}}}}},
        {"a lone face letter ends the line", "PU\nv 1 1\nu\n2 2\n3\n4 4\n", {{"v", {{1, 1}}}, {"u", {{2, 2}, {4, 4}}}}},
        // x carries its reference-edge letter; y carries none; a figure
        // with a comma ("2,5") is no figure.
        {"reference letters", "PU\nv 100.5u 7\n1s 2w\n1 2,5\n8o 9\n", {{"v", {{100.5, 7}, {8, 9}}}}},
        {"end rows are not PU", "PU\nv 1 2\nEN\n3 4\n", {{"v", {{1, 2}}}}},
        {"not finite", "PU\nv 1e999 1\n2 3\n", {{"v", {{2, 3}}}}},
        {"no block", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(pu_dielu(part_of(base::to_q(c.text))), c.lines) << c.what;
}

}  // namespace

}  // namespace text_test
