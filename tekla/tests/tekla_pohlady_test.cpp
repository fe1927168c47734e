// The Tekla export reader: block names, recognition, the block walk, block
// texts, dimension blocks, hatched holes and the views of a sheet.

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diely/diely_detail.hpp"
#include "drawing/poistka.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/tags/errors.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "tekla/tekla_pohlady_detail.hpp"

namespace tekla_pohlady_test {

using namespace tekla;

using drawing::testsupport::VzorkaVykresu;

namespace {

using namespace Qt::StringLiterals;

// Non-finite coordinates for the cases where damaged geometry reaches the readers. A NaN differs
// from itself, so it can never stand in an expected value. The cases instead check that the entity
// carrying it has dropped out.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// The drawing written to a DXF file and read back through the program's
// own loading (with its guard), as a real export would arrive.
drawing::diely::Dokument cez_subor(VzorkaVykresu& v, const QString& meno) {
    // One folder serves every call and is removed when the program ends, so a path stays valid
    // while the tests run. Callers share it and must pass different file names, as pohlady.dxf and
    // odkazy.dxf do.
    static QTemporaryDir dir;
    const QString cesta = dir.filePath(meno);
    v.uloz(cesta);
    return drawing::diely::nacitaj(cesta);
}

}  // namespace

// The pattern must cover the whole name. A plain `$` in QRegularExpression also matches before a
// final line break, so the case ending in "\n" holds the pattern to a stricter end. Blanks round
// the second dash count too: " -6" is no view suffix, and the name then fails as a whole instead
// of matching without a view.
TEST(TeklaNames, BlockNamePattern) {
    struct Pripad {
        const char* meno;
        bool zhoda;
        const char *typ = "", *vykres = "", *id = "", *vid = "";  // vid "" = no view suffix
    } pripady[] = {
        {"Part-12-345 - 6", true, "Part", "12", "345", "6"},
        {"Part-12-345", true, "Part", "12", "345", ""},
        {"Bolt-12-0042 - 06", true, "Bolt", "12", "0042", "06"},
        {"StraightDimension-1-2 - 3", true, "StraightDimension", "1", "2", "3"},
        {"Part-12-345 -6", false},
        {"Part-12-345 - 6a", false},
        {"Part_12-345 - 6", false},
        {"Part-12-345 - 6\n", false},  // the whole name, a trailing line break included
        {"Pärt-1-2 - 3", false},       // ASCII letters only
    };
    for (const Pripad& p : pripady) {
        const QRegularExpressionMatch m = NAZOV().match(base::to_q(p.meno));
        EXPECT_EQ(m.hasMatch(), p.zhoda) << p.meno;
        // A failed match has no groups to compare, and the expectation above has already recorded
        // any disagreement. The loop therefore goes on to the next name.
        if (!p.zhoda || !m.hasMatch()) continue;
        EXPECT_EQ(m.captured(1), base::to_q(p.typ));
        EXPECT_EQ(m.captured(2), base::to_q(p.vykres));
        EXPECT_EQ(m.captured(3), base::to_q(p.id));
        EXPECT_EQ(m.captured(4), base::to_q(p.vid)) << p.meno;
        // captured(4) is empty both for a group that took no part and for one that matched
        // nothing. The start position tells them apart, being -1 when the name has no view suffix.
        EXPECT_EQ(m.capturedStart(4) >= 0, *p.vid != 0);
    }
}

TEST(TeklaNames, NumberTextAndTables) {
    // A decimal comma and a point are both accepted, but digits must stand on each side: "45." and
    // ".5" are refused. A sign, a radius letter, a multiplier or a trailing line break also makes
    // the text no plain number.
    for (const char* t : {"1594,9", "45", "84.85"}) EXPECT_TRUE(_NUM().match(base::to_q(t)).hasMatch()) << t;
    for (const char* t : {"-3", "45.", ".5", "R20", "2x45", "45\n", ""})
        EXPECT_FALSE(_NUM().match(base::to_q(t)).hasMatch()) << t;
    EXPECT_TRUE(je_std_mierka(12.5));
    EXPECT_FALSE(je_std_mierka(7));
    EXPECT_FALSE(je_std_mierka(35));
    // The values are coarse thread pitches by nominal diameter: 1.25 for M8 and 5 for M48. A
    // diameter outside the table, such as 7, gives nullopt and is not interpolated from its
    // neighbours.
    EXPECT_EQ(_STUPANIE(8), 1.25);
    EXPECT_EQ(_STUPANIE(48), 5.0);
    EXPECT_EQ(_STUPANIE(7), std::nullopt);
    // DIN 934 widths, which differ from ISO 4032 at M10, M12, M14 and M22.
    EXPECT_EQ(_DIN934_S(10), 17);
    // ISO 4032 has 16, 18, 21 and 34 at the four sizes checked here, against 17, 19, 22 and 32.
    // Swapping one table for the other would therefore fail on each of them.
    EXPECT_EQ(_DIN934_S(12), 19);
    EXPECT_EQ(_DIN934_S(14), 22);
    EXPECT_EQ(_DIN934_S(22), 32);
    EXPECT_EQ(_DIN934_S(4), std::nullopt);
}

// A cut angle a view's block writes as a text: the figure read whole by the
// one reader of angles, its degree sign written ("%%d" its DXF code); a bare
// figure is a dimension's, and what is no angle below 360 is none.
TEST(TeklaNames, ACutAngleTextIsReadWholeWithItsDegreeSign) {
    const std::pair<const char*, double> angles[] = {
        {"45°", 45}, {" 63,5 ° ", 63.5}, {"30%%d", 30}, {"30%%D", 30}, {"22.5°", 22.5}};
    for (const auto& [t, v] : angles) EXPECT_EQ(_uhol_textu(base::to_q(t)), v) << t;
    // These are near misses that must give no angle: no degree sign, the letter O in place of a
    // zero, a doubled sign, a minus, a value past 360, zero itself, trailing words, a minute mark
    // and an empty text. Reading just the leading figure would wrongly accept "45° x 10".
    for (const char* t : {"30", "3O°", "30°°", "-30°", "400°", "0°", "45° x 10", "30'", ""})
        EXPECT_EQ(_uhol_textu(base::to_q(t)), std::nullopt) << t;
}

// Dimension texts of an imperial sheet against metric ones and other texts.
TEST(TeklaNames, DimensionTextsInFeetAndInches) {
    const struct {
        const char* text;
        bool palce;
    } pripady[] = {
        {"6'-6 3/4\"", true}, {"1'-0\"", true}, {"12'", true},  {"2'-6", true},  {"1 1/2\"", true},
        {"13/16\"", true},    {"13/16", true},  {"9\"", true},  {"3.5\"", true}, {" 9 \" ", true},
        {"2000", false},      {"78.74", false}, {"R15", false}, {"M20", false},  {"1/2 L", false},
        {"45°", false},       {"", false},
    };
    // A foot or inch mark settles the question, and so does a bare fraction such as 13/16. A bare
    // decimal does not: 78.74 has no mark and stays metric, although it equals 2000 mm in inches.
    // Words after a fraction, as in "1/2 L", rule it out.
    for (const auto& p : pripady) EXPECT_EQ(_text_v_palcoch(base::to_q(p.text)), p.palce) << p.text;
}

TEST(TeklaRecognition, PartInsertInModelSpace) {
    struct Pripad {
        const char* popis;
        std::vector<const char*> vlozene;    // model-space INSERTs
        std::vector<const char*> len_bloky;  // defined, not inserted
        bool tekla;
    } pripady[] = {
        {"empty model space", {}, {}, false},
        {"bolts and marks only", {"Bolt-1-2 - 3", "Mark-1-4 - 3"}, {}, false},
        {"part in lower case", {"part-1-2 - 3"}, {}, false},
        {"a part without view suffix", {"Part-3-17"}, {}, true},
        {"a part after others", {"Mark-1-4 - 3", "Part-1-2 - 3"}, {}, true},
        {"a part name that does not match", {"Part-1-2 -3"}, {}, false},
        {"a part block nobody inserts", {"Mark-1-4 - 3"}, {"Part-1-2 - 3"}, false},
    };
    for (const Pripad& p : pripady) {
        VzorkaVykresu v;
        // These blocks are defined but never inserted. Recognition has to start from the
        // model-space references, because a search of the block table would take a leftover Part
        // definition for a Tekla sheet.
        for (const char* b : p.len_bloky) v.ciara(v.blok(base::to_q(b)), 0, 0, 1, 0);
        for (const char* b : p.vlozene) {
            v.ciara(v.blok(base::to_q(b)), 0, 0, 1, 0);
            v.vloz(v.model(), base::to_q(b));
        }
        EXPECT_EQ(je_tekla(v.doc()), p.tekla) << p.popis;
    }
}

TEST(TeklaBlocks, WalkFlattensWhereTheReferencesPlaceAndStops) {
    VzorkaVykresu v;
    auto& a = v.blok(u"A"_s);
    auto& b = v.blok(u"B"_s);
    v.ciara(b, 1, 2, 3, 4);
    v.ciara(b, 5, 6, 7, 8);
    v.text(a, u"T"_s);
    // The reference stands between the text and the circle on purpose: the expected order shows
    // B's entities reported at that point, with no INSERT reported for the reference itself.
    v.vloz_na(a, u"B"_s, 100, 50, 2.0, 90.0);
    v.kruh(a, 9, 9, 1);
    std::vector<std::string> typy;
    std::vector<std::pair<double, double>> zaciatky;
    _ents(v.doc(), u"A"_s, [&](const dxf::entities::Entity& e) {
        typy.emplace_back(e.dxftype());
        if (e.dxftype() == "LINE") {
            const dxf::tags::Vec3 z = e.as<dxf::entities::Line>()->start();
            // Turning by 90 degrees goes through sines and cosines and can leave tiny residues.
            // Rounding to nine decimals lets the points be compared exactly. Start (1, 2) becomes
            // (100 - 4, 50 + 2) = (96, 52), and (5, 6) becomes (88, 60).
            zaciatky.emplace_back(std::round(z.x * 1e9) / 1e9, std::round(z.y * 1e9) / 1e9);
        }
        return true;
    });
    EXPECT_EQ(typy, (std::vector<std::string>{"TEXT", "LINE", "LINE", "CIRCLE"}));
    // B scaled 2 and turned by 90 degrees at (100, 50): (x, y) of B stands
    // at (100 - 2y, 50 + 2x).
    EXPECT_EQ(zaciatky, (std::vector<std::pair<double, double>>{{96, 52}, {88, 60}}));

    // A caller that stops reads nothing more.
    int videne = 0;
    // The second entity is the first line inside B, so false is returned from within the nested
    // block. The stop has to pass through both levels. If it ended just the inner walk, the circle
    // of A would still be counted.
    _ents(v.doc(), u"A"_s, [&](const dxf::entities::Entity&) { return ++videne < 2; });
    EXPECT_EQ(videne, 2);

    // A block referenced twice gives its entities twice.
    v.vloz(a, u"B"_s);
    int ciary = 0;
    // The comma operator adds to the count and then returns true, so the walk runs to its end. Two
    // references to B with two lines each give 4, which shows that a repeated block is not
    // mistaken for a cycle.
    _ents(v.doc(), u"A"_s, [&](const dxf::entities::Entity& e) { return ciary += e.dxftype() == "LINE", true; });
    EXPECT_EQ(ciary, 4);

    // A block name the document does not have raises an error and is not treated as an empty
    // block.
    EXPECT_THROW(_ents(v.doc(), u"NIE"_s, [](const dxf::entities::Entity&) { return true; }), dxf::tags::KeyError);
}

TEST(TeklaBlocks, WalkRefusesCyclesAndDeepNesting) {
    // Blocks no layout references escape the drawing guard; the walk itself
    // refuses them with the guard's error instead of looping.
    VzorkaVykresu v;
    v.ciara(v.blok(u"Part-1-1 - 1"_s), 0, 0, 1, 0);
    // The path runs Part, X, Y and back to X, so the loop does not pass through the starting
    // block. Comparing each name with the start alone would miss it; the walk must know the whole
    // path it is on.
    v.vloz(v.blok(u"Part-1-1 - 1"_s), u"X"_s);
    v.vloz(v.blok(u"X"_s), u"Y"_s);
    v.vloz(v.blok(u"Y"_s), u"X"_s);
    try {
        _ents(v.doc(), u"Part-1-1 - 1"_s, [](const dxf::entities::Entity&) { return true; });
        FAIL() << "a cycle walked";
    } catch (const drawing::ChybaZlozitosti& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"sa odkazuje sám na seba"_s)) << e.what();
    }

    VzorkaVykresu h;
    // Each block L<i> holds just a reference to L<i+1>, and the line sits in L<MAX_HLBKA + 1>.
    // Starting at L0 puts MAX_HLBKA + 2 blocks on the path, which is refused. Starting at L2
    // leaves exactly MAX_HLBKA of them, which is the deepest path allowed.
    for (int i = 0; i < drawing::poistka::MAX_HLBKA + 1; ++i)
        h.vloz(h.blok(QStringLiteral("L%1").arg(i)), QStringLiteral("L%1").arg(i + 1));
    h.ciara(h.blok(QStringLiteral("L%1").arg(drawing::poistka::MAX_HLBKA + 1)), 0, 0, 1, 0);
    EXPECT_THROW(_ents(h.doc(), u"L0"_s, [](const dxf::entities::Entity&) { return true; }), drawing::ChybaZlozitosti);
    // Sixteen blocks on the path, as many as the guard admits below a
    // layout: the walk reaches the line.
    int n = 0;
    _ents(h.doc(), u"L2"_s, [&](const dxf::entities::Entity&) { return ++n, true; });
    EXPECT_EQ(n, 1);
}

TEST(TeklaBlocks, Texts) {
    VzorkaVykresu v;
    auto& b = v.blok(u"Mark-1-1 - 1"_s);
    v.text_na(b, u"   "_s, 1, 2);
    v.text_na(b, u"  R  "_s, 10, 20, 0, 2, 50, 60);  // right-aligned: insertion point, not alignment point
    v.text_na(b, u"%%c18"_s, 3, 4);
    v.mtext_na(b, u"prvý\\Pdruhý"_s, 5, 6);
    v.text_na(b, u"NaN"_s, NaN, 1);  // no place on the sheet: left out
    // A blank text is kept as an empty string with its place, while the text without a finite
    // place is dropped. Blanks round a text are trimmed, the diameter code %%c stays as written,
    // and the paragraph code \P of an MTEXT becomes a line break.
    const std::vector<TextBloku> t = _texty(v.doc(), u"Mark-1-1 - 1"_s);
    EXPECT_EQ(t, (std::vector<TextBloku>{
                     {base::to_q(""), 1, 2}, {u"R"_s, 10, 20}, {u"%%c18"_s, 3, 4}, {u"prvý\ndruhý"_s, 5, 6}}));
}

// ---------------------------------------------------------------------------
// Dimension blocks

namespace {

// A text of a dimension block with its rotation in degrees. The rotation matters when a block
// holds several numbers: the one written along the dimension line is taken as its value.
struct TextKoty {
    const char* t;
    double uhol = 0.0;
};

// Builds a one-off dimension block and reads it straight from memory, so NaN coordinates reach the
// reader without a trip through a file. The texts all sit at the origin, so these cases tell them
// apart by content and rotation alone.
std::optional<Kota> kota(const std::vector<Usecka>& ciary, const std::vector<TextKoty>& texty) {
    VzorkaVykresu v;
    auto& b = v.blok(u"StraightDimension-1-1 - 1"_s);
    for (const Usecka& c : ciary) v.ciara(b, c.x1, c.y1, c.x2, c.y2);
    for (const TextKoty& t : texty) v.text_na(b, base::to_q(t.t), 0, 0, t.uhol);
    return _kota(v.doc(), u"StraightDimension-1-1 - 1"_s);
}

// Expected readings in short form: the figure, the two measured ends along the dimension's axis
// with the other coordinate left at 0, and the line's own position across it. vod(125, 0, 12.5,
// 10) means 125 written over x from 0 to 12.5, with the line at y 10.
Kota tekla_pohlady_vod(double h, double a, double b, double c) { return {h, {a, 0}, {b, 0}, true, c, {}}; }
Kota tekla_pohlady_zvi(double h, double a, double b, double c) { return {h, {0, a}, {0, b}, false, c, {}}; }

const std::vector<Usecka> HOR{{0, 10, 12.5, 10}, {0, 0, 0, 11}, {12.5, 0, 12.5, 11}};
const std::vector<Usecka> VER{{10, 0, 10, 12.5}, {0, 0, 11, 0}, {0, 12.5, 11, 12.5}};

}  // namespace

// Rotations are folded to half a turn, so 270 and -90 read as 90 and 179.5 lies 0.5 from
// horizontal. At 1.1 degrees off, 178.9 no longer counts. Two numbers along the line make the
// value ambiguous and give nothing. A sloping line is placed at its mean: ends at 0 and 0.2 give
// 0.1. With three extension lines the outer pair decides, so 0, 7 and 20 read as 0 to 20.
TEST(TeklaDimensions, ReadingsAndRefusals) {
    struct Pripad {
        const char* popis;
        std::vector<Usecka> ciary;
        std::vector<TextKoty> texty;
        // nullopt means the block must be refused. Refusing matters as much as reading, since a
        // wrongly read value would pass for a real dimension.
        std::optional<Kota> kota;
    } pripady[] = {
        {"horizontal", HOR, {{"125"}}, tekla_pohlady_vod(125, 0, 12.5, 10)},
        {"vertical", VER, {{"125", 90}}, tekla_pohlady_zvi(125, 0, 12.5, 10)},
        {"comma and blanks", HOR, {{"  12,5  "}}, tekla_pohlady_vod(12.5, 0, 12.5, 10)},
        {"inner blank", HOR, {{"1 250"}}, tekla_pohlady_vod(1250, 0, 12.5, 10)},
        {"another text ignored", HOR, {{"125"}, {"A"}}, tekla_pohlady_vod(125, 0, 12.5, 10)},
        {"a reference figure in brackets", HOR, {{"(125)"}}, tekla_pohlady_vod(125, 0, 12.5, 10)},
        {"not numbers", HOR, {{"R5"}, {"2x100"}, {"(12O)"}, {"-5"}, {",5"}, {"5,"}, {"1.250,5"}, {"EQ"}}, std::nullopt},
        {"two numbers, one horizontal", HOR, {{"125"}, {"80", 90}}, tekla_pohlady_vod(125, 0, 12.5, 10)},
        {"two numbers, both horizontal", HOR, {{"125"}, {"80"}}, std::nullopt},
        {"rotations 0.5 and 179.5 both horizontal", HOR, {{"125", 0.5}, {"80", 179.5}}, std::nullopt},
        {"178.9 is not horizontal", HOR, {{"125", 0}, {"80", 178.9}}, tekla_pohlady_vod(125, 0, 12.5, 10)},
        {"rotation 270 reads as 90", VER, {{"125", 0}, {"80", 270}}, tekla_pohlady_zvi(80, 0, 12.5, 10)},
        {"rotation -90 reads as 90", VER, {{"125", 0}, {"80", -90}}, tekla_pohlady_zvi(80, 0, 12.5, 10)},
        {"slope 0.2 % horizontal",
         {{0, 0, 100, 0.2}, {0, -5, 0, 5}, {100, -5, 100, 5}},
         {{"1000"}},
         tekla_pohlady_vod(1000, 0, 100, 0.1)},
        {"slope 0.21 % neither", {{0, 0, 100, 0.21}, {0, -5, 0, 5}, {100, -5, 100, 5}}, {{"1000"}}, std::nullopt},
        {"split line 0.04 apart",
         {{0, 10, 8, 10}, {9, 10.04, 12.5, 10.04}, {0, 0, 0, 11}, {12.5, 0, 12.5, 11}},
         {{"125"}},
         tekla_pohlady_vod(125, 0, 12.5, 10)},
        {"split line 0.05 apart",
         {{0, 10, 8, 10}, {9, 10.05, 12.5, 10.05}, {0, 0, 0, 11}, {12.5, 0, 12.5, 11}},
         {{"125"}},
         std::nullopt},
        {"feet equal after rounding",
         {{0, 10, 12.5, 10}, {5.0001, 0, 5.0001, 11}, {5.0004, 0, 5.0004, 11}},
         {{"5"}},
         std::nullopt},
        {"three extension lines: outermost",
         {{0, 10, 20, 10}, {0, 0, 0, 11}, {7, 0, 7, 11}, {20, 0, 20, 11}},
         {{"200"}},
         tekla_pohlady_vod(200, 0, 20, 10)},
        {"no lines", {}, {{"125"}}, std::nullopt},
        {"no number", HOR, {}, std::nullopt},
        {"equal horizontals at two heights: vertical reading",
         {{0, 0, 10, 0}, {0, 20, 10, 20}, {5, 0, 5, 20}},
         {{"20", 90}},
         tekla_pohlady_zvi(20, 0, 20, 5)},
        {"non-finite line left out",
         {{0, 10, 12.5, 10}, {0, 0, 0, 11}, {12.5, 0, 12.5, 11}, {NaN, 3, 4, 3}},
         {{"125"}},
         tekla_pohlady_vod(125, 0, 12.5, 10)},
        {"overflowing number",
         HOR,
         {{"1"
           "000000000000000000000000000000000000000000000000000000000000000000000000000000000"
           "00000000000000000000000000000000000000000000000000000000000000000000000000000000000"
           "00000000000000000000000000000000000000000000000000000000000000000000000000000000000"
           "00000000000000000000000000000000000000000000000000000000000000000000000000000000000"}},
         std::nullopt},
    };
    // A number too large for a double must give no dimension, not an infinite one. Feet at 5.0001
    // and 5.0004 both round to 5 at three decimals, leaving no span to measure.
    for (const Pripad& p : pripady) EXPECT_EQ(kota(p.ciary, p.texty), p.kota) << p.popis;
    // Half a millimetre at 1:15, each point moved by up to 1e-4: the
    // dimension line 0.033 long leans 7e-5, within a coordinate's precision;
    // leaning 0.0015 it is upright no more.
    EXPECT_EQ(kota({{149.33334623, -31.33342803, 149.33327163, -31.29995949},
                    {148.33339743, -31.3333029, 150.33343083, -31.33330233},
                    {148.33332003, -31.3000967, 150.33331623, -31.3000704}},
                   {{"0.5", 90}}),
              tekla_pohlady_zvi(0.5, -31.333, -31.3, 149.33));
    // The line before leans 0.0000746 over 0.0335, about 0.22 %, which is past the 0.2 % allowed
    // in the table. It passes because so short a line needs an absolute allowance as well. Here
    // the lean is 0.0015 over 0.03, or 5 %, and neither allowance covers it.
    EXPECT_EQ(kota({{10, 0, 10.0015, 0.03}, {9, 0, 11, 0}, {9, 0.03, 11, 0.03}}, {{"0.5", 90}}), std::nullopt);
}

TEST(TeklaDimensions, NestedBlocksAndMultilineTextIgnored) {
    VzorkaVykresu v;
    auto& b = v.blok(u"StraightDimension-1-1 - 1"_s);
    auto& vn = v.blok(u"sipky"_s);
    v.ciara(b, 0, 10, 12.5, 10);
    v.vloz(b, u"sipky"_s);
    v.ciara(vn, 0, 0, 0, 11);
    v.ciara(vn, 12.5, 0, 12.5, 11);
    // The MTEXT is horizontal, like the TEXT below. Were it read, the block would hold two numbers
    // along the line and be refused as ambiguous, so the value 125 shows that it was left out.
    v.mtext_na(b, u"99"_s, 0, 0);  // never read
    v.text_na(b, u"125"_s, 0, 0);
    EXPECT_EQ(_kota(v.doc(), u"StraightDimension-1-1 - 1"_s), tekla_pohlady_vod(125, 0, 12.5, 10));
}

// ---------------------------------------------------------------------------
// Hatched holes

namespace {

using Hrana = VzorkaVykresu::OblukHrany;
using Vrchol = VzorkaVykresu::Vrchol;

// What the two hatch readers make of one hatch: a full circle as centre x, centre y and radius, or
// the straight edges of a many-sided outline. Both stay empty when the outline is neither.
struct Vypln {
    std::optional<std::array<double, 3>> kruh;
    std::vector<Usecka> hrany;
};

// Both readers run on the same hatch while the drawing `v` is still alive. The result holds plain
// values, so it can outlive the drawing.
Vypln vypln(const std::vector<dxf::tools::BoundaryPath>& cesty) {
    VzorkaVykresu v;
    const dxf::entities::Entity* h = v.vypln(v.model(), cesty);
    return {_hatch_kruh(*h), _hatch_ovalne_hrany(*h)};
}

// A regular polygon round the origin, starting at (r, 0) and running counter-clockwise. The
// optional bulge goes on the first vertex alone and bends just the first edge. A bulge is the
// tangent of a quarter of the arc's angle, so 0 is straight and 1 a half circle.
std::vector<Vrchol> n_uholnik(int n, double r, double bulge_prveho = 0) {
    std::vector<Vrchol> out;
    for (int i = 0; i < n; ++i)
        out.push_back({r * std::cos(2 * std::numbers::pi * i / n), r * std::sin(2 * std::numbers::pi * i / n),
                       i == 0 ? bulge_prveho : 0.0});
    return out;
}

}  // namespace

TEST(TeklaHatches, WholeCirclesAndOvalOutlines) {
    using K = std::array<double, 3>;
    struct Pripad {
        const char* popis;
        std::vector<dxf::tools::BoundaryPath> cesty;
        std::optional<K> kruh;
        // The number of straight edges expected. 0 means the outline must not be taken for a
        // polygonal hole, and that holds for outlines already read as a circle too.
        size_t hran;
    } pripady[] = {
        {"one arc 0-360", {VzorkaVykresu::cesta_oblukov({{10, 20, 4, 0, 360}})}, K{10, 20, 4}, 0},
        {"two half arcs",
         {VzorkaVykresu::cesta_oblukov({{10, 20, 4, 0, 180}, {10, 20, 4, 180, 360}})},
         K{10, 20, 4},
         0},
        {"two half arcs reversed",
         {VzorkaVykresu::cesta_oblukov({{10, 20, 4, 180, 360}, {10, 20, 4, 0, 180}})},
         K{10, 20, 4},
         0},
        {"radius within 0.1 %",
         {VzorkaVykresu::cesta_oblukov(
             {{0, 0, 5, 0, 90}, {0, 0, 5, 90, 180}, {0, 0, 5.004, 180, 270}, {0, 0, 5, 270, 360}})},
         K{0, 0, 5},
         0},
        {"radius beyond 0.1 %",
         {VzorkaVykresu::cesta_oblukov(
             {{0, 0, 5, 0, 90}, {0, 0, 5, 90, 180}, {0, 0, 5.006, 180, 270}, {0, 0, 5, 270, 360}})},
         std::nullopt,
         0},
        {"spans 359.0", {VzorkaVykresu::cesta_oblukov({{0, 0, 5, 0, 180}, {0, 0, 5, 180, 359}})}, K{0, 0, 5}, 0},
        {"spans 358.9", {VzorkaVykresu::cesta_oblukov({{0, 0, 5, 0, 180}, {0, 0, 5, 180, 358.9}})}, std::nullopt, 0},
        {"centre off", {VzorkaVykresu::cesta_oblukov({{0, 0, 5, 0, 180}, {0.006, 0, 5, 180, 360}})}, std::nullopt, 0},
        {"two semicircle vertices", {VzorkaVykresu::cesta_vrcholov({{0, 0, 1}, {10, 0, 1}})}, K{5, 0, 5}, 0},
        {"bulges 1 and -1", {VzorkaVykresu::cesta_vrcholov({{0, 0, 1}, {10, 0, -1}})}, K{5, 0, 5}, 0},
        {"bulge 0.9995", {VzorkaVykresu::cesta_vrcholov({{0, 0, 0.9995}, {10, 0, 1}})}, K{5, 0, 5}, 0},
        {"bulge 0.998", {VzorkaVykresu::cesta_vrcholov({{0, 0, 0.998}, {10, 0, 1}})}, std::nullopt, 0},
        {"radius 0", {VzorkaVykresu::cesta_vrcholov({{3, 3, 1}, {3, 3, 1}})}, std::nullopt, 0},
        {"octagon", {VzorkaVykresu::cesta_vrcholov(n_uholnik(8, 3))}, std::nullopt, 8},
        {"heptagon", {VzorkaVykresu::cesta_vrcholov(n_uholnik(7, 3))}, std::nullopt, 0},
        {"12 vertices, one bulged", {VzorkaVykresu::cesta_vrcholov(n_uholnik(12, 3, 0.2))}, std::nullopt, 0},
        {"two paths",
         {VzorkaVykresu::cesta_vrcholov(n_uholnik(8, 3)), VzorkaVykresu::cesta_oblukov({{0, 0, 1, 0, 360}})},
         std::nullopt,
         0},
        {"non-finite arc", {VzorkaVykresu::cesta_oblukov({{NaN, 0, 5, 0, 360}})}, std::nullopt, 0},
        {"infinite vertex", {VzorkaVykresu::cesta_vrcholov({{0, 0, 1}, {INF, 0, 1}})}, std::nullopt, 0},
    };
    for (const Pripad& p : pripady) {
        const Vypln r = vypln(p.cesty);
        EXPECT_EQ(r.kruh, p.kruh) << p.popis;
        EXPECT_EQ(r.hrany.size(), p.hran) << p.popis;
    }
    // A slot: two arcs and two lines add nothing.
    dxf::tools::BoundaryPath slot = VzorkaVykresu::cesta_oblukov({{0, 0, 2, 90, 270}, {10, 0, 2, 270, 90}});
    dxf::tools::HatchEdge l;
    l.start = {0, -2, 0};
    l.end = {10, -2, 0};
    // The lower line goes between the arcs so that the path is connected. The left arc ends at (0,
    // -2), the line leads to (10, -2), the right arc climbs to (10, 2) and the upper line returns
    // to (0, 2). The insertion copies `l`, which is why it can be refilled for the upper line.
    slot.edges.insert(slot.edges.begin() + 1, l);
    l.start = {10, 2, 0};
    l.end = {0, 2, 0};
    slot.edges.push_back(l);
    const Vypln s = vypln({slot});
    EXPECT_EQ(s.kruh, std::nullopt);
    EXPECT_TRUE(s.hrany.empty());
    // The octagon's edges run vertex to vertex and close on the first.
    const std::vector<Vrchol> o = n_uholnik(8, 3);
    const Vypln r = vypln({VzorkaVykresu::cesta_vrcholov(o)});
    // Asserted, not merely expected, because back() and front() on an empty vector would be
    // undefined.
    ASSERT_EQ(r.hrany.size(), 8u);
    EXPECT_EQ(r.hrany.back(), (Usecka{o[7].x, o[7].y, o[0].x, o[0].y}));
    EXPECT_EQ(r.hrany.front(), (Usecka{o[0].x, o[0].y, o[1].x, o[1].y}));
}

// ---------------------------------------------------------------------------
// The views of a sheet

namespace {

// Puts block `meno` into model space at the origin (as Tekla does) and
// returns its definition for filling.
dxf::entities::BaseLayout& tekla_pohlady_objekt(VzorkaVykresu& v, const QString& meno) {
    // The block is fetched or created by name, but each call adds another reference. Calling this
    // twice for one name would therefore put the object on the sheet twice.
    auto& b = v.blok(meno);
    v.vloz(v.model(), meno);
    return b;
}

void tekla_pohlady_znacka(VzorkaVykresu& v, const QString& meno, const QStringList& riadky,
                          std::optional<std::pair<double, double>> odkaz) {
    auto& b = tekla_pohlady_objekt(v, meno);
    // The height drops by 3 before each text is written, so the first text stands at (0, -3) and
    // the next at (0, -6). Expected text places below rely on this.
    double y = 0;
    for (const QString& r : riadky) v.text_na(b, r, 0, y -= 3);
    if (odkaz) v.ciara(b, odkaz->first, odkaz->second, odkaz->first + 10, odkaz->second + 10);
}

}  // namespace

TEST(TeklaViews, BlocksByViewAndType) {
    VzorkaVykresu v;
    const QString dashed = u"DASHED"_s;
    // This block is filled first and inserted further down, so its place in the view comes from
    // its reference and not from its definition. It is inserted twice, with another Part block
    // between, to show that repeated references repeat the geometry.
    auto& p1 = v.blok(u"Part-1-101 - 1"_s);
    v.ciara(p1, 0, 0, 100, 0);
    v.ciara(p1, 100, 0, 100, 20);
    v.ciara_typ(p1, 0, 5, 100, 5, u"0"_s, dashed);
    v.ciara(p1, 0, 20, 100, 20);
    v.ciara(p1, NaN, 0, 1, 1);  // no place on the sheet: left out
    v.oblk(p1, 50, 10, 3, 0, 90);
    v.oblk_typ(p1, 50, 10, 4, 0, 90, dashed);
    v.kruh(p1, 20, 10, 2);
    v.kruh_typ(p1, 30, 10, 2, u"Continuous"_s);
    v.kruh_typ(p1, 40, 10, 2, dashed);
    v.elipsa(p1, 60, 10, 4, 0.5);
    v.text(p1, u"ignored"_s);
    // A polyline lying directly in model space belongs to no view and must add nothing. The same
    // polyline inside the block on the next line becomes one segment of the view.
    v.model().add_lwpolyline({{0, 0}, {5, 5}});
    p1.add_lwpolyline({{0, 0}, {5, 5}});
    v.vloz(v.model(), u"Part-1-101 - 1"_s);
    auto& p2 = tekla_pohlady_objekt(v, u"Part-2-102 - 1"_s);  // another drawing number, same view
    v.ciara(p2, 0, 30, 10, 30);
    v.ciara(p2, 0, 31, 10, 31);
    v.ciara(p2, 0, 32, 10, 32);
    v.oblk(p2, 5, 5, 1, 0, 180);
    v.vloz(v.model(), u"Part-1-101 - 1"_s);  // the same block again

    auto& bolt = tekla_pohlady_objekt(v, u"Bolt-1-0042 - 1"_s);
    // Two half arcs of one circle. Bolt arcs are kept as centre and radius without their angles,
    // so they come out as two equal entries and are not merged into a circle.
    v.oblk(bolt, 20, 10, 1, 0, 180);
    v.oblk(bolt, 20, 10, 1, 180, 360);
    v.kruh_typ(bolt, 30, 10, 1.1, dashed);
    v.ciara_typ(bolt, 1, 2, 3, 4, u"0"_s, dashed);
    v.vypln(bolt, {VzorkaVykresu::cesta_oblukov({{40, 10, 1, 0, 360}})});
    // An octagon of radius 1 round (70, 10), the fewest vertices that count as a hole outline. Its
    // eight edges join the bolt's own line, making the nine lines checked below.
    std::vector<VzorkaVykresu::Vrchol> osem;
    for (int i = 0; i < 8; ++i)
        osem.push_back({70 + std::cos(i * std::numbers::pi / 4), 10 + std::sin(i * std::numbers::pi / 4)});
    v.vypln(bolt, {VzorkaVykresu::cesta_vrcholov(osem)});
    v.text(bolt, u"not read"_s);

    auto& k = tekla_pohlady_objekt(v, u"StraightDimension-1-5 - 1"_s);
    v.ciara(k, 0, -10, 100, -10);
    v.ciara(k, 0, 0, 0, -11);
    v.ciara(k, 100, 0, 100, -11);
    v.text_na(k, u"1000"_s, 50, -9);
    v.ciara(tekla_pohlady_objekt(v, u"StraightDimension-1-6 - 1"_s), 0, 0, 10, 10);  // reads as no dimension

    tekla_pohlady_znacka(v, u"Mark-1-7 - 1"_s, {u"2*D20"_s}, std::pair{20.0, 10.0});
    tekla_pohlady_znacka(v, u"Mark-1-8 - 1"_s, {u"HEA200 ... 612,5 Pos. k/17"_s}, std::nullopt);
    auto& t = tekla_pohlady_objekt(v, u"Text-1-9 - 1"_s);
    v.text(t, u" "_s);
    v.text(t, u"A"_s);
    v.text(t, u"B"_s);
    v.text(tekla_pohlady_objekt(v, u"Unknown-1-10 - 2"_s), u"Pos. k/17, Anz. 2"_s);
    // View suffixes are compared as text, so "6" and "06" are two views. The blocks below them,
    // one without a suffix and one with a foreign name, must create no view.
    v.ciara(tekla_pohlady_objekt(v, u"Part-1-11 - 6"_s), 0, 0, 1, 0);
    v.ciara(tekla_pohlady_objekt(v, u"Part-1-12 - 06"_s), 0, 0, 1, 0);
    v.ciara(tekla_pohlady_objekt(v, u"Part-1-13"_s), 0, 0, 1, 0);  // no view
    v.ciara(tekla_pohlady_objekt(v, u"Stuff"_s), 0, 0, 1, 0);

    // An empty function is passed as the narrowing step, which the reader accepts. The document
    // handle is a temporary that ends with this statement, so the checks that follow rest on what
    // the views themselves hold.
    const Pohlady vs = nacitaj_pohlady(*cez_subor(v, u"pohlady.dxf"_s), {});
    ASSERT_EQ(vs.size(), 4u);
    EXPECT_EQ(vs[0]->vid, u"1"_s);
    EXPECT_EQ(vs[1]->vid, u"2"_s);
    EXPECT_EQ(vs[2]->vid, u"6"_s);
    EXPECT_EQ(vs[3]->vid, u"06"_s);
    EXPECT_EQ(najdi_pohlad(vs, u"06"_s), vs[3]);
    EXPECT_EQ(najdi_pohlad(vs, u"7"_s), nullptr);

    const TPohlad& a = *vs[0];
    EXPECT_EQ(a.bloky, (QStringList{u"Part-1-101 - 1"_s, u"Part-2-102 - 1"_s, u"Part-1-101 - 1"_s, u"Bolt-1-0042 - 1"_s,
                                    u"StraightDimension-1-5 - 1"_s, u"StraightDimension-1-6 - 1"_s, u"Mark-1-7 - 1"_s,
                                    u"Mark-1-8 - 1"_s, u"Text-1-9 - 1"_s}));
    // Each range names a Part block and where its segments and arcs begin in the view's shared
    // lists. The first block adds 5 segments and 1 arc and the second 3 and 1, so the starts are
    // (0, 0), (5, 1) and (8, 2). The third block's 5 segments bring the total to 13.
    EXPECT_EQ(a.part_rozsahy,
              (std::vector<PartRozsah>{
                  {u"Part-1-101 - 1"_s, 0, 0}, {u"Part-2-102 - 1"_s, 5, 1}, {u"Part-1-101 - 1"_s, 8, 2}}));
    ASSERT_EQ(a.segs.size(), 13u);
    EXPECT_EQ(a.segs[2], (Ciara{0, 5, 100, 5, dashed}));
    EXPECT_EQ(a.segs[0].lt, base::to_q(""));  // no line type of its own: empty, not the layer's
    EXPECT_EQ(a.segs[4], (Ciara{0, 0, 5, 5, base::to_q("")}));  // the block's polyline: its segment
    // Index 8 is where the second copy of the first block starts, so its first segment equals the
    // very first one.
    EXPECT_EQ(a.segs[8], a.segs[0]);
    EXPECT_EQ(a.arcs, (std::vector<Obluk>{{50, 10, 3, 0, 90}, {5, 5, 1, 0, 180}, {50, 10, 3, 0, 90}}));
    EXPECT_EQ(a.obluky_diel, 6);  // two solid circles and the ellipse, twice
    ASSERT_EQ(a.bolty.size(), 1u);
    const Bolt& b = a.bolty[0];
    // The id is a number here, so the leading zeros of "0042" are gone, unlike in view suffixes,
    // where they count.
    EXPECT_EQ(b.id, 42);
    EXPECT_EQ(b.obluky, 2);
    EXPECT_EQ(b.oblukyg, (std::vector<KruhG>{{20, 10, 1}, {20, 10, 1}}));
    EXPECT_EQ(b.kruhy, (std::vector<Kruh>{{30, 10, 1.1, dashed}, {40, 10, 1, base::to_q("")}}));
    ASSERT_EQ(b.ciary.size(), 9u);  // the line, then the octagon's edges
    EXPECT_EQ(b.ciary[0], (Usecka{1, 2, 3, 4}));
    EXPECT_EQ(a.koty, (std::vector<Kota>{tekla_pohlady_vod(1000, 0, 100, -10)}));
    EXPECT_EQ(a.znacky_dier, QStringList{u"2*D20"_s});
    EXPECT_EQ(a.znacky_dier_geo, (std::vector<ZnackaDieryGeo>{{u"2*D20"_s, 20, 10}}));
    EXPECT_EQ(a.znacky_dielu, std::vector<QStringList>{QStringList{u"HEA200 ... 612,5 Pos. k/17"_s}});
    // Each with the start of its leader, if any, and its first text's place.
    EXPECT_EQ(a.texty_odkaz,
              (std::vector<TextOdkaz>{{u"2*D20"_s, 20, 10, 0, -3},
                                      {u"HEA200 ... 612,5 Pos. k/17"_s, std::nullopt, std::nullopt, 0, -3},
                                      {u"A B"_s, std::nullopt, std::nullopt, 0, 0}}));
    EXPECT_EQ(a.profil, u"HEA200"_s);
    EXPECT_EQ(a.dlzka, 612.5);
    EXPECT_EQ(a.pozicia, u"k/17"_s);
    EXPECT_TRUE(a.elipsy.value_or(std::vector<Elipsa>{}).empty());
    EXPECT_TRUE(a.zahlbenia.empty());

    const TPohlad& h = *vs[1];  // a heading only
    EXPECT_EQ(h.bloky, QStringList{u"Unknown-1-10 - 2"_s});
    // The text "Pos. k/17, Anz. 2" creates the view but does not set its position. In view 1 the
    // position comes from a Mark block.
    EXPECT_TRUE(h.segs.empty() && h.texty_odkaz.empty() && h.koty.empty() && h.pozicia.isEmpty());
}

// The first mark that reads as a part mark sets the position, profile and length together; later
// ones do not override it. Several texts of one mark are joined before reading, so "HEA200 ..."
// and "612 Pos. k/17" give one result. Hole marks are counted apart and skipped. An unread field
// stays empty or 0, and an overflowing length is dropped without losing the position and profile.
TEST(TeklaViews, MarksSetPositionProfileAndLength) {
    struct Pripad {
        const char* popis;
        std::vector<QStringList> znacky;
        const char *pozicia, *profil;
        double dlzka;
        // The number of hole marks expected. A mark such as "2*D20 Pos. 3" must not be counted
        // here, even though it yields no position either.
        int dier = 0;
    } pripady[] = {
        {"one-line mark", {{u"HEA200 ... 612 Pos. k/17"_s}}, "k/17", "HEA200", 612},
        {"ellipsis character", {{u"HEA200 … 612 Pos. k/17"_s}}, "", "", 0},
        {"decimal comma", {{u"HEA200 ... 612,5 Pos. k/17"_s}}, "k/17", "HEA200", 612.5},
        {"mark over two texts", {{u"HEA200 ..."_s, u"612 Pos. k/17"_s}}, "k/17", "HEA200", 612},
        {"position and profile lines", {{u"m/5"_s, u"UPE200"_s}}, "m/5", "UPE200", 0},
        {"three lines", {{u"m/5"_s, u"UPE200"_s, u"S355"_s}}, "", "", 0},
        {"profile first", {{u"UPE200"_s, u"m/5"_s}}, "", "", 0},
        {"the second mark decides", {{u"x"_s}, {u"IPE100 ... 50 Pos. 3"_s}, {u"a/1"_s, u"L50"_s}}, "3", "IPE100", 50},
        {"hole marks are no part marks", {{u"2*D20"_s}, {u"4 x f 18"_s}, {u"a/1"_s, u"L50"_s}}, "a/1", "L50", 0, 2},
        {"a hole size with Pos. is a part mark", {{u"2*D20 Pos. 3"_s}}, "", "", 0},
        {"lower-case d is a part mark", {{u"2*d20"_s}}, "", "", 0},
        // The position read whole after its word, glued to it or not.
        {"glued to Pos.", {{u"HEA400 ... 2000 Pos.1001"_s}}, "1001", "HEA400", 2000},
        {"Pos:", {{u"HEA400 ... 2000 Pos: 1001"_s}}, "1001", "HEA400", 2000},
        {"Pos.:", {{u"HEA400 ... 2000 Pos.: 1001"_s}}, "1001", "HEA400", 2000},
        {"glued to Poz.", {{u"HEA400 ... 2000 Poz.1001"_s}}, "1001", "HEA400", 2000},
        {"a lettered mark glued", {{u"HEA400 ... 2000 Pos.B-12"_s}}, "B-12", "HEA400", 2000},
        {"POS without its stop", {{u"HEA400 ... 2000 POS 1001"_s}}, "1001", "HEA400", 2000},
        {"another word", {{u"HEA400 ... 2000 Nr. 1001"_s}}, "1001", "HEA400", 2000},
        {"a position word alone", {{u"HEA400 ... 2000 Pos."_s}}, "", "", 0},
        // The section with blanks, the length after another separator.
        {"a section with blanks", {{u"HE 400 A ... 2000 Pos. 1001"_s}}, "1001", "HE 400 A", 2000},
        {"L=", {{u"HEA400 L=2000 Pos. 1001"_s}}, "1001", "HEA400", 2000},
        {"dashes", {{u"HEA400 - 2000 - Pos. 1001"_s}}, "1001", "HEA400", 2000},
        {"an x", {{u"HEA400 x 2000 Pos. 1001"_s}}, "1001", "HEA400", 2000},
        {"a glued ellipsis", {{u"HEA400...2000 Pos. 1001"_s}}, "1001", "HEA400", 2000},
        {"the position first", {{u"Pos. 1001 - HEA400 - 2000"_s}}, "1001", "HEA400", 2000},
        {"a plate's own figures are no length", {{u"PL 10 x 200 Pos. 5"_s}}, "", "", 0},
        {"an overflowing length reads as none",
         {{QStringLiteral("IPE100 ... ") + QString(400, QLatin1Char('9')) + QStringLiteral(" Pos. 3")}},
         "3",
         "IPE100",
         0},
    };
    // Each case gets its own drawing with a single Part block, so exactly one view exists and no
    // mark carries over. Mark ids start at 10 to give every mark a distinct block name.
    for (const Pripad& p : pripady) {
        VzorkaVykresu v;
        v.ciara(tekla_pohlady_objekt(v, u"Part-1-1 - 1"_s), 0, 0, 10, 0);
        int i = 10;
        for (const QStringList& z : p.znacky)
            tekla_pohlady_znacka(v, QStringLiteral("Mark-1-%1 - 1").arg(i++), z, std::nullopt);
        const Pohlady vs = nacitaj_pohlady(v.doc(), {});
        ASSERT_EQ(vs.size(), 1u);
        EXPECT_EQ(vs[0]->pozicia, base::to_q(p.pozicia)) << p.popis;
        EXPECT_EQ(vs[0]->profil, base::to_q(p.profil)) << p.popis;
        EXPECT_EQ(vs[0]->dlzka, p.dlzka) << p.popis;
        EXPECT_EQ(vs[0]->znacky_dier.size(), size_t(p.dier)) << p.popis;
    }
    // The words after the position are kept for the driver to read or name.
    const auto z = citaj_znacku_dielu(u"HEA400 ... 2000 Pos. 1001 (2x) S355J2"_s);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->pozicia, u"1001"_s);
    EXPECT_EQ(z->zvysok, (QStringList{u"(2x)"_s, u"S355J2"_s}));
}

TEST(TeklaViews, NarrowingSeesPositionsAndPrecedesMarks) {
    VzorkaVykresu v;
    v.ciara(tekla_pohlady_objekt(v, u"Part-1-1 - 1"_s), 0, 0, 10, 0);
    tekla_pohlady_znacka(v, u"Mark-1-2 - 1"_s, {u"IPE100 ... 50 Pos. 3"_s}, std::nullopt);
    v.ciara(tekla_pohlady_objekt(v, u"Part-1-3 - 2"_s), 0, 0, 10, 0);
    QStringList videne;
    // The callback is handed each view in turn and may change it. Positions are already read by
    // then, which lets it choose by them, but countersinks are not. View 2 has no mark and so
    // shows an empty position.
    const Pohlady vs = nacitaj_pohlady(v.doc(), [&](TPohlad& t) {
        videne << t.vid + QLatin1Char(':') + t.pozicia;
        EXPECT_TRUE(t.zahlbenia.empty());
        // The text is added from inside the callback to prove the order. If countersinks were read
        // before narrowing, this text would come too late and the list checked below would be
        // empty.
        t.texty_odkaz.push_back({u"Countersunk hole"_s, std::nullopt, std::nullopt});
    });
    EXPECT_EQ(videne, (QStringList{u"1:3"_s, u"2:"_s}));
    ASSERT_EQ(vs.size(), 2u);
    ASSERT_EQ(vs[0]->zahlbenia.size(), 1u);  // read after the narrowing
    EXPECT_EQ(vs[0]->zahlbenia[0]->vid, u"1"_s);
}

// Where a hole mark's leader points: the end of the leader away from its
// text, as the export draws it from the hole to the text, drawn from the
// text to the hole, or with its first line running from the bend to the
// text (as a DWG export may write it, its points a few ten-thousandths
// apart where they meet); a text standing apart from both
// ends leaves the start of the first line.
TEST(TeklaViews, AMarksLeaderPointsAtTheEndAwayFromItsText) {
    VzorkaVykresu v;
    v.ciara(tekla_pohlady_objekt(v, u"Part-1-1 - 1"_s), 0, 0, 100, 0);
    // The leader is two lines meeting at the bend (25, 15). Its end at (30, 20) touches the text,
    // so following the chain to the other end gives the hole at (20, 10), whichever way the second
    // line was drawn.
    auto& k_textu = tekla_pohlady_objekt(v, u"Mark-1-2 - 1"_s);
    v.text_na(k_textu, u"2*D18"_s, 30, 20);
    v.ciara(k_textu, 30, 20, 25, 15);
    v.ciara(k_textu, 20, 10, 25, 15);  // the second line drawn the other way round
    auto& od_diery = tekla_pohlady_objekt(v, u"Mark-1-3 - 1"_s);
    v.text_na(od_diery, u"2*D26"_s, 60, 20);
    v.ciara(od_diery, 50, 10, 60, 20);
    auto& stranou = tekla_pohlady_objekt(v, u"Mark-1-4 - 1"_s);
    // This text is far from both ends of the leader, (70, 10) and (80, 20). Neither end can be
    // called the text's, so the start of the first line is used.
    v.text_na(stranou, u"1*D14"_s, 0, -30);
    v.ciara(stranou, 70, 10, 80, 20);
    auto& obratena = tekla_pohlady_objekt(v, u"Mark-1-5 - 1"_s);
    v.text_na(obratena, u"2*D22"_s, 90, 20);
    v.ciara(obratena, 85, 15, 90, 20);            // the first line from the bend to the text
    v.ciara(obratena, 85.0002, 14.9998, 80, 10);  // meeting it within the drawing's precision
    const Pohlady vs = nacitaj_pohlady(*cez_subor(v, u"odkazy.dxf"_s), {});
    ASSERT_EQ(vs.size(), 1u);
    EXPECT_EQ(vs[0]->znacky_dier_geo,
              (std::vector<ZnackaDieryGeo>{
                  {u"2*D18"_s, 20, 10}, {u"2*D26"_s, 50, 10}, {u"1*D14"_s, 70, 10}, {u"2*D22"_s, 80, 10}}));
}

TEST(TeklaViews, BoltIdsAndDamagedFiles) {
    VzorkaVykresu v;
    v.ciara(tekla_pohlady_objekt(v, u"Part-1-1 - 1"_s), 0, 0, 10, 0);
    v.kruh(tekla_pohlady_objekt(v, u"Bolt-1-0007 - 1"_s), 1, 1, 1);
    // Twenty nines exceed even an unsigned 64-bit integer. The bolt group must still be listed,
    // just without an id, so that its geometry is not lost.
    v.kruh(tekla_pohlady_objekt(v, u"Bolt-1-99999999999999999999 - 1"_s), 1, 1, 1);  // no integer: no id, no marks
    // A Bolt block without entities still yields an entry, with its id 3 and empty lists.
    tekla_pohlady_objekt(v, u"Bolt-1-3 - 1"_s);
    const Pohlady vs = nacitaj_pohlady(v.doc(), {});
    ASSERT_EQ(vs[0]->bolty.size(), 3u);
    EXPECT_EQ(vs[0]->bolty[0].id, 7);
    EXPECT_EQ(vs[0]->bolty[1].id, std::nullopt);
    EXPECT_EQ(vs[0]->bolty[2], (Bolt{3, {}, {}, {}, 0, 2}));  // the view's third

    // A view block that inserts itself is refused, not walked forever.
    VzorkaVykresu c;
    // The helper has already placed the block in model space when it is made to insert itself. The
    // document goes to the reader directly from memory, so the refusal has to come from the
    // reader's own walk.
    c.vloz(tekla_pohlady_objekt(c, u"Part-1-1 - 1"_s), u"Part-1-1 - 1"_s);
    EXPECT_THROW(nacitaj_pohlady(c.doc(), {}), drawing::ChybaZlozitosti);
    // A model space without view blocks has no views.
    VzorkaVykresu prazdny;
    // The name is a valid Part name but has no view suffix. The sheet would be recognised as
    // Tekla's, yet it gives an empty list of views, not an error.
    prazdny.ciara(tekla_pohlady_objekt(prazdny, u"Part-1-13"_s), 0, 0, 1, 0);
    EXPECT_TRUE(nacitaj_pohlady(prazdny.doc(), {}).empty());
}

}  // namespace tekla_pohlady_test
