#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <functional>

#include "base/text.hpp"
#include "nc1/parser.hpp"
#include "nc1_test_util.hpp"
#include "testsupport/fixtures.hpp"

namespace blocks_test {

using namespace nc1;

namespace {

using namespace Qt::StringLiterals;

QString data_file(const char* name) {
    return testsupport::source_dir() + QStringLiteral("/nc1/tests/data/") + QString::fromUtf8(name);
}

// A 1000 mm I-beam 200 x 100 with the given blocks.
Part beam(const char* blocks) {
    return parse_text(nc1test::part_text("IPE200", "I", "1000", "200", "100", base::to_q(blocks)));
}

// Warnings of the block rows only (the header of beam() gives none).
QStringList row_warnings(const Part& p) {
    // Works on a copy, so p.warnings keeps its full list. The removed text says that the file has
    // no AK, IK or BO operations; cases holding just SI, KA or unreadable rows can then list their
    // row warnings alone. As a result, no case that goes through this helper can notice whether
    // that warning was given.
    QStringList w = p.warnings;
    w.removeAll(QStringLiteral("Subor nema ziadne AK/IK/BO operacie"));
    return w;
}

TEST(Nc1Blocks, FileWithEveryBlockKind) {
    const Part p = parse_file(data_file("ibeam_full.nc1"));
    const Header& h = p.header;
    EXPECT_EQ(h.order, "AUF-1");
    EXPECT_EQ(h.type_code, "I");
    EXPECT_EQ(h.quantity, 2);
    // The empty second text keeps its slot, so T3 stays third instead of moving up.
    EXPECT_EQ(h.texts, (std::array<QString, 4>{"T1", "", "T3", "T4"}));
    EXPECT_EQ(h.angles, (std::array<double, 4>{0, 15, 0, 0}));
    EXPECT_TRUE(h.has_mitre());
    // An absent second length is an empty optional, which is distinct from a length of 0.
    EXPECT_FALSE(h.length2.has_value());

    // ASSERT on the size comes before the indexing: it leaves the test when the count is off,
    // where an EXPECT would go on and read past the end of the vector.
    ASSERT_EQ(p.contours.size(), 3u);
    EXPECT_EQ(p.contours[0].kind, "AK");
    EXPECT_EQ(p.contours[0].face, "v");
    ASSERT_EQ(p.contours[0].points.size(), 5u);
    EXPECT_EQ(p.contours[0].points[0].x_suffix, "u");
    EXPECT_EQ(p.contours[0].points[0].line_no, 30);
    EXPECT_EQ(p.contours[0].points[2], (ContourPoint{.x = 946.41, .y = 200, .line_no = 32}));
    EXPECT_EQ(p.contours[1].kind, "AK");
    EXPECT_EQ(p.contours[1].face, "o");
    EXPECT_EQ(p.contours[1].points.size(), 4u);
    EXPECT_EQ(p.contours[2].kind, "IK");
    EXPECT_EQ(p.contours[2].face, "v");
    ASSERT_EQ(p.contours[2].points.size(), 2u);
    EXPECT_EQ(p.contours[2].points[1].radius, 15.0);

    ASSERT_EQ(p.holes.size(), 3u);
    EXPECT_EQ(p.holes[0], (Hole{.face = "v", .x = 50, .y = 50, .diameter = 22, .x_suffix = "s", .line_no = 43}));
    EXPECT_EQ(p.holes[1].hole_type, "g");
    EXPECT_EQ(p.holes[1].diameter, 16.0);
    // A hole with a slot: slot_dx carries the 60, while slot_dy and slot_angle are left at their
    // defaults.
    EXPECT_EQ(p.holes[2],
              (Hole{.face = "o", .x = 500, .y = 50, .diameter = 22, .slot = true, .slot_dx = 60, .line_no = 45}));

    ASSERT_EQ(p.markings.size(), 1u);
    EXPECT_EQ(p.markings[0],
              (Marking{.face = "v", .x = 500, .y = 100, .text_height = 10, .text = "P 12", .line_no = 47}));

    ASSERT_EQ(p.raw_blocks.size(), 2u);
    EXPECT_EQ(p.raw_blocks[0],
              (RawBlock{"KA", "v", {"0.00  0.00  0.00 100.00  90.00  5.00"}, {49}}));  // face carried over from SI
    EXPECT_EQ(p.raw_blocks[1], (RawBlock{"KO", "v", {"v 10 10"}, {51}}));
    // The banner before ST and the row behind EN are not read, and said so.
    EXPECT_EQ(p.warnings, (QStringList{u"riadok 1: text pred blokom ST - necitany 'Banner line (ignored)'"_s,
                                       u"riadok 53: text za koncom dielu (EN), 1 riadkov - necitany"_s}));
    EXPECT_EQ(p.path, data_file("ibeam_full.nc1"));
    // raw_text keeps the banner and the blank line although the parser reads nothing from them, so
    // it mirrors the input and not just the part from ST on.
    EXPECT_TRUE(p.raw_text.startsWith("Banner line (ignored)\n\nST\n"));

    // The header-only scan has to agree with the full parse, here on a file that has a banner in
    // front of ST.
    EXPECT_EQ(scan_header(data_file("ibeam_full.nc1")), p.header);
}

TEST(Nc1Blocks, WarningsOfDamagedRowsInFileOrder) {
    const Part p = parse_file(data_file("warnings_rows.nc1"));
    // The order of the list is checked too: header warnings first, then the rows by rising line
    // number. The length -5 draws two warnings, one for the sign and one for being no usable
    // length. The unreadable count is quoted with its leading blanks.
    EXPECT_EQ(p.warnings, (QStringList{
                              u"Hlavicka: nečitatelny pocet kusov '  abc'"_s,
                              u"Hlavicka: zaporne cislo '-5' v riadku 9 (dlzka): rozmer ani hmotnost nie su zaporne"_s,
                              u"Hlavicka: dlzka <= 0 (-5)"_s,
                              u"riadok 27: operacia bez urcenej plochy - preskocene"_s,
                              u"riadok 30: bod kontury ma menej ako 2 hodnoty"_s,
                              u"riadok 31: necitatelny bod kontury ['v100.00', '50.00']"_s,
                              u"riadok 37: BO riadok ma menej ako 3 hodnoty"_s,
                              u"riadok 38: necitatelny BO riadok ['10', 'x', '8']"_s,
                              u"riadok 40: dalsi blok ST - subor obsahuje viac dielov, parsovany je len prvy"_s,
                          }));
    ASSERT_EQ(p.contours.size(), 1u);
    EXPECT_EQ(p.contours[0].points.size(), 4u);
    ASSERT_EQ(p.holes.size(), 1u);
    EXPECT_EQ(p.holes[0].line_no, 39);
    EXPECT_FALSE(p.raw_text.contains(QLatin1Char('\r')));
}

TEST(Nc1Blocks, UnprintableTokensAreQuotedAsPython) {
    // The last string is cut in two after \xa0 because a hex escape takes in as many hex digits as
    // follow, and the b of "b 1" is one. Quoting follows Python: the zero width space is written
    // as an escape, and a token holding an apostrophe goes into double quotes.
    const Part p = beam(
        "AK\nv 1 \xe2\x80\x8b\nv it's 2\nv a\xc2\xa0"
        "b 1\n");
    EXPECT_EQ(row_warnings(p), (QStringList{
                                   u"riadok 27: necitatelny bod kontury ['1', '\\u200b']"_s,
                                   u"riadok 28: necitatelny bod kontury [\"it's\", '2']"_s,
                                   // NBSP is white space: it separates tokens.
                                   u"riadok 29: necitatelny bod kontury ['a', 'b', '1']"_s,
                               }));
}

// One table row: name is shown when a check fails, blocks is the text for beam(), and check holds
// the expectations. A null blocks stands for the large random text built after the table. An
// ASSERT inside check returns from that lambda alone, so the remaining cases still run.
struct RowCase {
    const char* name;
    const char* blocks;
    std::function<void(const Part&)> check;
};

TEST(Nc1Blocks, RowAndBlockRules) {
    const RowCase cases[] = {
        {"heads with blanks; ak and AK v are rows; XY lands in KA", "KA\n  AK  \nv 0 0\n 100 0\nak 1\nKA\nv XY\nAK v\n",
         [](const Part& p) {
             // The lines are 26 KA, 27 AK with blanks around it, 28 and 29 points, 30 "ak 1", 31
             // KA, 32 and 33 its rows. The first KA has no rows and stores no raw block, which is
             // why one is expected and not two.
             ASSERT_EQ(p.contours.size(), 1u);
             EXPECT_EQ(p.contours[0].points.size(), 2u);
             // "ak 1" is an unreadable row of AK, "AK v" a row of KA.
             ASSERT_EQ(p.raw_blocks.size(), 1u);
             EXPECT_EQ(p.raw_blocks[0].lines, (QStringList{"v XY", "AK v"}));
             // Neither is a bend row: each is named with its line.
             EXPECT_EQ(row_warnings(p), (QStringList{u"riadok 30: necitatelny bod kontury ['ak', '1']"_s,
                                                     u"riadok 32: necitatelny KA riadok ['v', 'XY']"_s,
                                                     u"riadok 33: necitatelny KA riadok ['AK', 'v']"_s}));
         }},
        {"rows before the first head are named each; rows after EN one warning",
         "v 1 2 3\nfoo\nBO\nv 1 2 3\nEN\n\nv 5 5 5\nAK\n",
         [](const Part& p) {
             EXPECT_EQ(p.holes.size(), 1u);
             EXPECT_TRUE(p.contours.empty());
             EXPECT_EQ(row_warnings(p), (QStringList{u"riadok 26: riadok mimo bloku - necitany 'v 1 2 3'"_s,
                                                     u"riadok 27: riadok mimo bloku - necitany 'foo'"_s,
                                                     u"riadok 32: text za koncom dielu (EN), 2 riadkov - necitany"_s}));
         }},
        {"a megabyte of random bytes after EN: one warning, nothing read", nullptr,
         [](const Part& p) {
             EXPECT_EQ(p.holes.size(), 1u);
             EXPECT_TRUE(p.contours.empty());
             // The message shows the warnings joined, since a bare count would not tell which
             // extra one came. The line number and the row count depend on the random bytes, so
             // just the fixed parts of the text are compared.
             ASSERT_EQ(row_warnings(p).size(), 1) << row_warnings(p).join('\n').toStdString();
             EXPECT_TRUE(row_warnings(p)[0].startsWith(u"riadok "_s) &&
                         row_warnings(p)[0].contains(u": text za koncom dielu (EN), "_s))
                 << row_warnings(p)[0].toStdString();
         }},
        {"a second part after EN is named, not read", "BO\nv 1 2 3\nEN\n\nST\nAK\nv 5 5\nEN\n",
         [](const Part& p) {
             EXPECT_EQ(p.holes.size(), 1u);
             EXPECT_TRUE(p.contours.empty());
             EXPECT_EQ(row_warnings(p),
                       QStringList{u"riadok 30: dalsi blok ST - subor obsahuje viac dielov, parsovany je len prvy"_s});
         }},
        {"second ST stores what came before", "AK\nv 0 0\n100 0\nST\nAK\nv 5 5\n",
         [](const Part& p) {
             // No EN stands before the second ST, so ST itself has to close the open contour;
             // otherwise its two points would be lost.
             ASSERT_EQ(p.contours.size(), 1u);
             EXPECT_EQ(p.contours[0].points.size(), 2u);
             EXPECT_EQ(row_warnings(p),
                       QStringList{u"riadok 29: dalsi blok ST - subor obsahuje viac dielov, parsovany je len prvy"_s});
         }},
        {"AK on v, then o: two contours", "AK\nv 0 0\n1000 0\n1000 50\no 0 0\n1000 0\n",
         [](const Part& p) {
             // A new face letter inside one AK block closes the running contour and starts the
             // next. Rows without a letter stay on the current face, which gives 3 points on v and
             // 2 on o.
             ASSERT_EQ(p.contours.size(), 2u);
             EXPECT_EQ(p.contours[0].face, "v");
             EXPECT_EQ(p.contours[0].points.size(), 3u);
             EXPECT_EQ(p.contours[1].face, "o");
             EXPECT_EQ(p.contours[1].points.size(), 2u);
         }},
        {"AK on v, o, u: three contours", "AK\nv 0 0\n1000 0\no 0 0\n1000 0\nu 0 0\n1000 0\n",
         [](const Part& p) {
             ASSERT_EQ(p.contours.size(), 3u);
             EXPECT_EQ(p.faces_used(), (QStringList{"v", "o", "u"}));
         }},
        {"two IK outlines on one face merge", "IK\nv 10 10\n20 10\nv 50 10\n60 10\n",
         [](const Part& p) {
             // Repeating the same letter does not start a contour; a change of face or a new head
             // does. The second "v" row is therefore the third of 4 points, while the next case
             // gets two contours from the extra IK head.
             ASSERT_EQ(p.contours.size(), 1u);
             EXPECT_EQ(p.contours[0].points.size(), 4u);
         }},
        {"an IK head between them splits", "IK\nv 10 10\n20 10\nIK\nv 50 10\n60 10\n",
         [](const Part& p) { EXPECT_EQ(p.contours.size(), 2u); }},
        {"a BO without face takes the face of the AK before", "AK\no 0 0\n100 0\nBO\n10 20 8\n",
         [](const Part& p) {
             // The current face outlives the block head: o is set by the AK row and still holds
             // for the BO row, which has no letter of its own.
             ASSERT_EQ(p.holes.size(), 1u);
             EXPECT_EQ(p.holes[0].face, "o");
         }},
        {"face-less first rows warn and give nothing", "BO\n10 20 8\n30 20 8\n",
         [](const Part& p) {
             EXPECT_TRUE(p.holes.empty());
             EXPECT_EQ(row_warnings(p), (QStringList{u"riadok 27: operacia bez urcenej plochy - preskocene"_s,
                                                     u"riadok 28: operacia bez urcenej plochy - preskocene"_s}));
         }},
        {"a bend row needs no face letter; one of fewer than five figures is named", "KA\n1 2 3\n1 2 3 4 5\n",
         [](const Part& p) {
             // A short KA row is named in a warning and still stored, unlike a short point or hole
             // row, which is dropped. With no letter seen so far the face is empty, and this is
             // not a warning for KA.
             ASSERT_EQ(p.raw_blocks.size(), 1u);
             EXPECT_EQ(p.raw_blocks[0], (RawBlock{"KA", "", {"1 2 3", "1 2 3 4 5"}, {27, 28}}));
             EXPECT_EQ(row_warnings(p), QStringList{u"riadok 27: necitatelny KA riadok ['1', '2', '3']"_s});
         }},
        {"v100.00 as the first row is a face warning", "AK\nv100.00 50.00\n",
         [](const Part& p) {
             // The face is looked for before the figures. "v100.00" is one token and no face
             // letter, so with no earlier face the row fails there. In warnings_rows.nc1 the same
             // token comes after a face is known and is reported as an unreadable point.
             EXPECT_EQ(row_warnings(p), QStringList{u"riadok 27: operacia bez urcenej plochy - preskocene"_s});
         }},
        {"an AK whose every row is unreadable gives no contour", "AK\nv a b\nc d\n",
         [](const Part& p) {
             // A contour left without points is not stored, so code working on contours does not
             // meet an empty one from such a block.
             EXPECT_TRUE(p.contours.empty());
             EXPECT_EQ(row_warnings(p).size(), 2);
         }},
        {"one-point and open contours are kept as read", "AK\nv 5 5\nIK\nv 0 0\n10 0\n10 10\n",
         [](const Part& p) {
             ASSERT_EQ(p.contours.size(), 2u);
             EXPECT_EQ(p.contours[0].points.size(), 1u);
             EXPECT_EQ(p.contours[1].points.size(), 3u);
         }},
        {"point suffixes and radius suffix", "AK\nv 10.5 20.00o -5.00t\n",
         [](const Part& p) {
             ASSERT_EQ(p.contours.size(), 1u);
             // The o after 20.00 is kept as y_suffix. The t after the radius is accepted as well,
             // and the radius is still read as -5 with its sign.
             EXPECT_EQ(p.contours[0].points[0],
                       (ContourPoint{.x = 10.5, .y = 20, .radius = -5, .y_suffix = "o", .line_no = 27}));
         }},
        // "1,150" is a thousand or a decimal comma: no row takes either.
        {"a comma in a figure of any row names the row, which is not read",
         "AK\nv 0 0\n400,00 0\nIK\nv 20 20\n70,00 20\nBO\nv 1,150s 60 22\nv 100 1,125 22\nv 100,50s 60 22\n"
         "v 200 60 22,00\nv 300 60 22\nSI\nv 5,00 50 0 10 P3\nKO\nv 50,00 200\nPU\nv 50 200\n80,00 200\n",
         [](const Part& p) {
             ASSERT_EQ(p.contours.size(), 2u);
             EXPECT_EQ(p.contours[0].points.size(), 1u);
             EXPECT_EQ(p.contours[1].points.size(), 1u);
             ASSERT_EQ(p.holes.size(), 1u);
             EXPECT_EQ(p.holes[0].x, 300.0);
             EXPECT_TRUE(p.markings.empty());
             // The part shared by these warnings; the offending token and the closing bracket are
             // appended to it. Where a row has several figures, the token quoted is the one with
             // the comma.
             const QString comma = u" (ciarka v cisle, tisice alebo desatinna ciarka: "_s;
             EXPECT_EQ(row_warnings(p),
                       (QStringList{
                           u"riadok 28: necitatelny bod kontury ['400,00', '0']"_s + comma + u"'400,00')"_s,
                           u"riadok 31: necitatelny bod kontury ['70,00', '20']"_s + comma + u"'70,00')"_s,
                           u"riadok 33: necitatelny BO riadok ['1,150s', '60', '22']"_s + comma + u"'1,150s')"_s,
                           u"riadok 34: necitatelny BO riadok ['100', '1,125', '22']"_s + comma + u"'1,125')"_s,
                           u"riadok 35: necitatelny BO riadok ['100,50s', '60', '22']"_s + comma + u"'100,50s')"_s,
                           u"riadok 36: necitatelny BO riadok ['200', '60', '22,00']"_s + comma + u"'22,00')"_s,
                           u"riadok 39: necitatelny SI riadok ['5,00', '50', '0', '10', 'P3'] - znacka neprecitana"_s +
                               comma + u"'5,00')"_s,
                           u"riadok 41: necitatelny KO riadok ['v', '50,00', '200']"_s + comma + u"'50,00')"_s,
                           u"riadok 44: necitatelny PU riadok ['80,00', '200']"_s + comma + u"'80,00')"_s,
                       }));
         }},
        // A head of a block the reader does not know, written otherwise,
        // is a head too: its row is no extra hole of the block before it.
        {"damaged heads of unknown blocks end the block before them",
         "BO\nv 50 50 5\nB R\nv 50 60 18\nBR.\nv 1 2 3\nbr\nv 1 2 3\nV O\nv 1 2 3\nVO.\nv 1 2 3\nvo\nv 1 2 3\n",
         [](const Part& p) {
             ASSERT_EQ(p.holes.size(), 1u);
             const char* heads[] = {"B R", "BR.", "br", "V O", "VO.", "vo"};
             QStringList expected;
             for (int k = 0; k < 6; ++k)
                 expected.append(
                     QStringLiteral("riadok %1: neznamy blok '%2' - jeho riadky (1) su preskocene: riadky %3 "
                                    "(hlavicka bloku '%4' napisana inak)")
                         .arg(28 + 2 * k)
                         .arg(QLatin1String(heads[k]))
                         .arg(29 + 2 * k)
                         .arg(k < 3 ? "BR" : "VO"));
             EXPECT_EQ(row_warnings(p), expected);
         }},
        // A bevel column that is no figure is not skipped: the columns after
        // it would take its place, and the bevel it states would be lost.
        {"the columns after the radius are read whole; a radius or a bevel that is no figure names its point",
         "AK\nv 10 20 0 45 2.5 3\nv 10 20 0 45 abc 3\nv 10 20 0 4S.00 0\nv 10 20 0 45u\nv 1 2 x\n",
         [](const Part& p) {
             // Five rows go in and one point comes out. Its columns after the radius land in extra
             // in their order, so 45, 2.5 and 3 can be told apart by position.
             ASSERT_EQ(p.contours[0].points.size(), 1u);
             EXPECT_EQ(p.contours[0].points[0].extra, (std::vector<double>{45, 2.5, 3}));
             EXPECT_EQ(row_warnings(p),
                       (QStringList{u"riadok 28: necitatelny bod kontury ['10', '20', '0', '45', 'abc', '3']"_s,
                                    u"riadok 29: necitatelny bod kontury ['10', '20', '0', '4S.00', '0']"_s,
                                    u"riadok 30: necitatelny bod kontury ['10', '20', '0', '45u']"_s,
                                    u"riadok 31: necitatelny bod kontury ['1', '2', 'x']"_s}));
         }},
        {"hole of diameter 0; countersink; negative depth; a depth that is no figure",
         "BO\nv 100 50 0\nv 100 50s 22\nv 100 50 22 -10\nv 100 50 22 abc\n",
         [](const Part& p) {
             // A missing depth reads as 0 and a negative one is kept with its sign, but a depth
             // that is no figure costs the whole row. Diameter 0 is a valid hole.
             ASSERT_EQ(p.holes.size(), 3u);
             EXPECT_EQ(p.holes[0].diameter, 0.0);
             EXPECT_EQ(p.holes[1].hole_type, "s");
             EXPECT_EQ(p.holes[1].depth, 0.0);
             EXPECT_FALSE(p.holes[1].slot);
             EXPECT_EQ(p.holes[2].depth, -10.0);
             EXPECT_EQ(row_warnings(p), QStringList{u"riadok 30: necitatelny BO riadok ['100', '50', '22', 'abc']"_s});
         }},
        {"slots",
         "BO\nv 100 50 22 0l\nv 100 50 22 0 60\nv 100 50 22 0 0 0 0\nv 100 50 22 0l 60 0 0 99\n"
         "v 100 50 22 0 0 -5 7\nv 100 50 22 0 0 0 45\n",
         [](const Part& p) {
             // The slot mark with no slot values behind it states no slot's
             // length: the row is named, no round hole drilled for it. A
             // value past the seventh is no field of a hole row: named, the
             // row not read.
             ASSERT_EQ(p.holes.size(), 4u);
             EXPECT_EQ(
                 row_warnings(p),
                 (QStringList{
                     u"riadok 27: BO riadok so znackou drazky 'l' bez dlzky drazky ['100', '50', '22', '0l']"_s,
                     u"riadok 30: BO riadok ma viac hodnot, nez ich riadok bloku BO berie (7): 8 ['100', '50', '22', "
                     u"'0l', '60', '0', '0', '99']"_s}));
             EXPECT_TRUE(p.holes[0].slot);
             EXPECT_EQ(p.holes[0].slot_dx, 60.0);
             EXPECT_FALSE(p.holes[1].slot);
             EXPECT_TRUE(p.holes[2].slot);
             EXPECT_EQ(p.holes[2].slot_dy, -5.0);
             EXPECT_EQ(p.holes[2].slot_angle, 7.0);
             EXPECT_FALSE(p.holes[3].slot);
             EXPECT_EQ(p.holes[3].slot_angle, 45.0);
         }},
        {"thread and left-hand thread are no slots", "BO\nv 100 50g 22\nv 100 50l 22\n",
         [](const Part& p) {
             // The meaning of l depends on its column: after y it is a hole type, after the depth
             // it is the slot mark of the case above.
             ASSERT_EQ(p.holes.size(), 2u);
             EXPECT_EQ(p.holes[0].hole_type, "g");
             EXPECT_EQ(p.holes[1].hole_type, "l");
             EXPECT_FALSE(p.holes[0].slot || p.holes[1].slot);
         }},
        {"SI rows", "SI\nv 100\nv 100u 50 0 10r AB  12\nv x 5 0 0 T\nv 1 2\nv 1 2 3 4 A\tB\n",
         [](const Part& p) {
             // Two figures are enough for a mark, so "v 1 2" is stored with an empty text. The
             // third column is the angle and the fourth the height. The text is joined again from
             // its tokens with single blanks, which turns "AB  12" into "AB 12" and the tab into a
             // blank.
             ASSERT_EQ(p.markings.size(), 3u);
             EXPECT_EQ(p.markings[0],
                       (Marking{.face = "v", .x = 100, .y = 50, .text_height = 10, .text = "AB 12", .line_no = 28}));
             EXPECT_EQ(p.markings[1].text, "");
             EXPECT_EQ(p.markings[2].text, "A B");
             EXPECT_EQ(p.markings[2].angle, 3.0);
             // A row of one figure and one whose x is no figure: no mark, named.
             EXPECT_EQ(
                 row_warnings(p),
                 (QStringList{u"riadok 27: necitatelny SI riadok ['100'] - znacka neprecitana"_s,
                              u"riadok 29: necitatelny SI riadok ['x', '5', '0', '0', 'T'] - znacka neprecitana"_s}));
         }},
        {"KA rows on v, o, v give three blocks; two KA heads give two", "KA\nv 1\no 2\nv 3\nKA\n4\nKA\n5\n",
         [](const Part& p) {
             ASSERT_EQ(p.raw_blocks.size(), 5u);
             EXPECT_EQ(p.raw_blocks[0], (RawBlock{"KA", "v", {"v 1"}, {27}}));
             EXPECT_EQ(p.raw_blocks[1], (RawBlock{"KA", "o", {"o 2"}, {28}}));
             EXPECT_EQ(p.raw_blocks[2], (RawBlock{"KA", "v", {"v 3"}, {29}}));
             EXPECT_EQ(p.raw_blocks[3], (RawBlock{"KA", "v", {"4"}, {31}}));
             EXPECT_EQ(p.raw_blocks[4], (RawBlock{"KA", "v", {"5"}, {33}}));
         }},
        {"the face carries over between blocks and upper case V is a value", "BO\no 1 2 3\nSI\nV 1 2\n1 2 0 0 X\n",
         [](const Part& p) {
             // Capital V is no face letter, so "V 1 2" has V in the place of x and gives no mark.
             // The face stays o from the BO row and goes to the mark on the next line.
             ASSERT_EQ(p.markings.size(), 1u);
             EXPECT_EQ(p.markings[0].face, "o");
             EXPECT_EQ(p.markings[0].text, "X");
         }},
        {"an unknown block ends the one before it; its rows are skipped and counted",
         "BO\nv 50 50 5\n100 50 5\nZZ\n150 50 5\n\n200 50 5\n250 50 5\nPU\nv 1 2\nE0\nB0\no 3 4\nbo\n1 2 3\nSI\n1 2 0 5 X\n",
         [](const Part& p) {
             ASSERT_EQ(p.holes.size(), 2u);
             EXPECT_EQ(p.holes[1].x, 100.0);
             ASSERT_EQ(p.raw_blocks.size(), 1u);
             EXPECT_EQ(p.raw_blocks[0].lines, (QStringList{"v 1 2"}));
             // A face letter in an unknown block is not taken up.
             ASSERT_EQ(p.markings.size(), 1u);
             EXPECT_EQ(p.markings[0].face, "v");
             EXPECT_EQ(row_warnings(p),
                       (QStringList{
                           u"riadok 29: neznamy blok 'ZZ' - jeho riadky (3) su preskocene: riadky 30, 32-33"_s,
                           u"riadok 36: neznamy blok 'E0' - jeho riadky (0) su preskocene"_s,
                           u"riadok 37: neznamy blok 'B0' - jeho riadky (1) su preskocene: riadky 38"_s,
                           u"riadok 39: neznamy blok 'bo' - jeho riadky (1) su preskocene: riadky 40 "
                           u"(hlavicka bloku 'BO' napisana inak)"_s,
                       }));
         }},
        {"a hole of negative diameter is a damaged row; 0 and -0 are marking points",
         "BO\nv 100 50 -21\nv 110 50 -0.5s\nv 120 50 0\nv 130 50 -0\n",
         [](const Part& p) {
             ASSERT_EQ(p.holes.size(), 2u);
             EXPECT_EQ(p.holes[0].diameter, 0.0);
             EXPECT_EQ(p.holes[1].x, 130.0);
             EXPECT_EQ(
                 row_warnings(p),
                 (QStringList{
                     u"riadok 27: BO riadok so zapornym priemerom ['100', '50', '-21']"_s,
                     u"riadok 28: necitatelny BO riadok ['110', '50', '-0.5s'] (nezname pismena za cislom: '-0.5s')"_s,
                 }));
         }},
        {"a mark's height and text in one token or two",
         "SI\nv 2.00u 41.00 0.00 20r4055\nv 10 10 0 10r AB  12\nv 20 10 0 10rF1002 X\nv 30 10 0 2.5rA\nv 40 10 0 12 P2663\n"
         "v 50 10 10r\"A1\"\nv 60 10 0 mark\nv 70 10 0 10mm Z9\nv 80 10 0 10B12\nv 90 10 0 10mmZ9\nv 100 10 0 10x5 Q\n",
         [](const Part& p) {
             ASSERT_EQ(p.markings.size(), 11u);
             // Expected height and text per row. The r after the height belongs to neither, so
             // "20r4055" gives 20 and "4055". The unit mm is dropped, while a capital letter
             // begins the text: "10B12" gives 10 and "B12".
             const std::pair<double, const char*> want[] = {{20, "4055"},  {10, "AB 12"}, {10, "F1002 X"}, {2.5, "A"},
                                                            {12, "P2663"}, {0, ""},       {0, ""},         {10, "Z9"},
                                                            {10, "B12"},   {10, "Z9"},    {10, "Q"}};
             for (size_t k = 0; k < 11; ++k) {
                 EXPECT_EQ(p.markings[k].text_height, want[k].first) << k;
                 EXPECT_EQ(p.markings[k].text, QString::fromUtf8(want[k].second)) << k;
             }
             // An angle or a height that is no number, or a height written
             // on with a small letter that is no unit: the text is not read.
             EXPECT_EQ(row_warnings(p), (QStringList{
                                            u"riadok 32: necitatelny SI riadok ['50', '10', '10r\"A1\"'] - text znacky "
                                            u"neprecitany"_s,
                                            u"riadok 33: necitatelny SI riadok ['60', '10', '0', 'mark'] - text znacky "
                                            u"neprecitany"_s,
                                            u"riadok 37: necitatelny SI riadok ['100', '10', '0', '10x5', 'Q'] - text "
                                            u"znacky neprecitany"_s,
                                        }));
         }},
        {"line numbers count comment and blank lines", "** a\n\nBO\n** b\nv 1 2 3\n",
         [](const Part& p) {
             // The row is the fifth line of the blocks, 25 + 5 = 30. Comment and blank lines are
             // skipped by the reader but still have to be counted, or warnings would point to the
             // wrong place in the file.
             ASSERT_EQ(p.holes.size(), 1u);
             EXPECT_EQ(p.holes[0].line_no, 30);
         }},
        {"a bad byte's replacement is an unreadable value", "BO\nv 1 2 3\xef\xbf\xbd\n",
         [](const Part& p) {
             // The replacement character is printed as itself, unlike the zero width space, which
             // is written as an escape.
             EXPECT_EQ(row_warnings(p),
                       QStringList{base::to_q("riadok 27: necitatelny BO riadok ['1', '2', '3\xef\xbf\xbd']")});
         }},
        {"400 digits are unreadable",
         "BO\nv 1 2 9999999999999999999999999999999999999999999999999999999999999999999999999999"
         "999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "99999999999999999999999999999999999999999999999999999999999999999999\n",
         [](const Part& p) {
             // The value is beyond the range of a double, about 1.8e308. It has to fail like any
             // unreadable figure and not come out as an infinite diameter.
             EXPECT_TRUE(p.holes.empty());
             ASSERT_EQ(row_warnings(p).size(), 1);
             EXPECT_TRUE(row_warnings(p)[0].startsWith("riadok 27: necitatelny BO riadok ['1', '2', '999"));
         }},
    };
    // One mebibyte of random bytes behind EN (written here; bytes that are
    // no UTF-8 read as U+FFFD).
    QByteArray garbage = "BO\nv 1 2 3\nEN\n";
    // A fixed seed gives the same bytes on every run, so a failure can be repeated. The
    // multiplication wraps, which is well defined for an unsigned type.
    uint32_t x = 88;
    for (int k = 0; k < (1 << 20); ++k) {
        x = x * 1664525u + 1013904223u;
        // Takes the top byte because the low bits of such a generator repeat after short periods.
        garbage.append(char(x >> 24));
    }
    // Does not go through beam(): that takes a char pointer without a length, and the random bytes
    // contain zeros. The QByteArray carries its size along.
    const Part noisy = parse_text(nc1test::part_text("IPE200", "I", "1000", "200", "100", QString::fromUtf8(garbage)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(c.blocks ? beam(c.blocks) : noisy);
    }
}

// A figure of a block row is read whole: the letters DSTV writes after a
// figure (the edge x is measured from, the hole type, the slot mark, a
// corner relief) are kept; any other letter makes the row unreadable and
// named, never a figure taken in part ("20x" as a 20 mm hole).
TEST(Nc1Blocks, LettersAfterARowFigureAreKnownOrNamed) {
    // holes and points are the counts left after parsing, with points taken from the first
    // contour. The warning is a fragment that has to occur in the single row warning. Case matters
    // by column: 150S and 50M are accepted, but 0L as a slot mark and 0T after y are refused.
    const struct {
        const char* rows;
        size_t holes, points;
        const char16_t* warning;  // nullptr: none
    } cases[] = {
        {"BO\nv 150.00o 50.00s 20.00\nv 150u 50g 20 10.00l 30 0 0\nv 150S 50M 20\n", 3, 0, nullptr},
        {"BO\nv 150.00 50.00 20x\n", 0, 0,
         u"riadok 27: necitatelny BO riadok ['150.00', '50.00', '20x'] "
         u"(nezname pismena za cislom: '20x')"},
        {"BO\nv 150.00 50.00 20.00q\n", 0, 0, u"(nezname pismena za cislom: '20.00q')"},
        {"BO\nv 150.00q 50.00 20.00\n", 0, 0, u"(nezname pismena za cislom: '150.00q')"},
        {"BO\nv 150 50 20mm\n", 0, 0, u"(nezname pismena za cislom: '20mm')"},
        {"BO\nv 150 50 20 4x\n", 0, 0, u"(nezname pismena za cislom: '4x')"},
        {"BO\nv 150 50 20 0L\n", 0, 0, u"(nezname pismena za cislom: '0L')"},
        {"BO\nv 150 50 20 0 60q 0 0\n", 0, 0, u"(nezname pismena za cislom: '60q')"},
        {"BO\nv 150 50z 20\n", 0, 0, u"(nezname pismena za cislom: '50z')"},
        {"AK\nv 0.00u 0.00o 0.00\nv 100s 0.00w -5.00t\n", 0, 2, nullptr},
        {"AK\nv 0.00 0.00 0.00\nv 100x 0 0\n", 0, 1, u"(nezname pismena za cislom: '100x')"},
        {"AK\nv 0.00 0.00 0.00\nv 100 0T 0\n", 0, 1, u"(nezname pismena za cislom: '0T')"},
        {"AK\nv 0.00 0.00 0.00\nv 100 0 5q\n", 0, 1, u"(nezname pismena za cislom: '5q')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        const Part p = beam(c.rows);
        EXPECT_EQ(p.holes.size(), c.holes);
        // The BO cases have no contour, so the count is taken as 0 without touching contours[0].
        EXPECT_EQ(p.contours.empty() ? 0u : p.contours[0].points.size(), c.points);
        const QStringList w = row_warnings(p);
        if (!c.warning) {
            EXPECT_TRUE(w.isEmpty()) << w.join(" | ").toStdString();
            // Leaves before the checks below, which index w[0] and read c.warning; neither exists
            // in a case without a warning.
            continue;
        }
        // This ASSERT stands in the test body and not in a lambda, so a wrong count ends the loop
        // and the later cases are not run.
        ASSERT_EQ(w.size(), 1) << w.join(" | ").toStdString();
        EXPECT_TRUE(w[0].contains(QString::fromUtf16(c.warning))) << w[0].toStdString();
    }
}

}  // namespace

}  // namespace blocks_test
