// The customer-NC check's number texts, hole matching, hole groups and
// positions, the fact differences in both languages, and the convention,
// limit and solid-evidence notes.

#include <gtest/gtest.h>

#include <cmath>

#include "base/text.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "step2nc1/nccheck/nccheck.hpp"
#include "step2nc1/nccheck/nccheck_detail.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace nccheck_diff_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::driver;
using namespace step2nc1::nccheck;

using namespace Qt::StringLiterals;

// Builds a hole on face "v" unless told otherwise, so a test names only the figures it is about.
// The slot length argument counts only together with slot = true.
NcHole nccheck_diff_hole(double x, double y, double d, const char* face = "v", bool slot = false, double sl = 0.0) {
    NcHole h;
    h.face = QString::fromLatin1(face);
    h.x = x;
    h.y = y;
    h.d = d;
    h.slot = slot;
    // A round hole carries its own diameter as slot length, and an sl passed without slot is
    // dropped. A slot passed without sl gets length 0, so slot rows must give both.
    h.sl = slot ? sl : d;
    return h;
}

// Wraps a hole without giving it a matching key. That is enough for the grouping and position
// tests, which call those functions directly and not through match_holes.
KeyedHole keyed(const NcHole& h) { return KeyedHole{h}; }

Facts nccheck_diff_profile(double L, std::vector<NcHole> holes = {}) {
    Facts f;
    f.type = QStringLiteral("I");
    f.name = QStringLiteral("IPE200");
    f.L = L;
    f.h = 200;
    f.b = 100;
    f.tw = 5.6;
    f.tf = 8.5;
    f.holes = std::move(holes);
    return f;
}

// A plate stores its width in h and its thickness in b, and tw and tf are not set here. The
// outline area is the full rectangle, 500 × 200 giving 100000 mm², so a test of the outline has to
// overwrite ak_area itself.
Facts nccheck_diff_plate(double L, double W, double t = 10.0, std::vector<NcHole> holes = {}) {
    Facts f;
    f.type = QStringLiteral("B");
    f.name = QStringLiteral("PL10");
    f.L = L;
    f.h = W;
    f.b = t;
    f.holes = std::move(holes);
    f.ak_area = L * W;
    return f;
}

// Returns the first difference with this code, or nullptr. The pointer leads into r.diffs, so r
// must outlive it and must not be reassigned while it is in use. Tests that read through the
// pointer keep the result in a named variable; a temporary is passed only where the pointer is
// merely compared with nullptr.
const Diff* find(const FactDiffs& r, const char* code) {
    for (const Diff& d : r.diffs)
        if (d.code == QLatin1String(code)) return &d;
    return nullptr;
}

// Lists the codes in the order in which they were reported, so a comparison with this list checks
// the order and the absence of further differences as well as the presence of each code.
QStringList codes(const FactDiffs& r) {
    QStringList out;
    for (const Diff& d : r.diffs) out << d.code;
    return out;
}

// The same default part stands on both sides of diff_facts, so whatever those tests see comes from
// the Facts and not from a header.
const nc1::Part NOPART{};

// ---------------------------------------------------------------------------
// Number texts

TEST(NccheckNumbers, FixedPointTiesToEvenStrippedAndCommaInSlovak) {
    // One call and its text: sign selects _sgn instead of _num, d is the number of decimals, and
    // sk selects the decimal comma.
    struct Row {
        bool sign;
        double x;
        int d;
        bool sk;
        const char* want;
    };
    // Rounding works on the exact binary value. 0.25 and 2.5 are true ties and go to the even
    // digit, 0.2 and 2. 0.05 is stored slightly above the tie and gives 0.1, while 2.675 is stored
    // slightly below and gives 2.67. The sign comes from the value before rounding, so -0.04
    // becomes "-0" and _sgn(0.04) becomes "+0", whereas _sgn of an exact 0 has no sign.
    const Row rows[] = {
        {false, 12.0, 1, true, "12"},          {false, 12.34, 1, true, "12,3"},
        {false, 12.34, 1, false, "12.3"},      {false, 100.0, 1, true, "100"},
        {false, 16.5, 2, true, "16,5"},        {false, 1234567.891, 2, false, "1234567.89"},
        {false, 0.0, 3, true, "0"},            {false, 2.5, 0, true, "2"},
        {false, 3.5, 0, true, "4"},            {false, 0.25, 1, true, "0,2"},
        {false, 0.05, 1, true, "0,1"},         {false, 2.675, 2, false, "2.67"},
        {false, -12.25, 1, false, "-12.2"},    {false, -0.04, 1, true, "-0"},
        {false, 120.0, 0, true, "120"},        {false, -0.0, 1, true, "-0"},
        {true, 5.46, 1, true, "+5,5"},         {true, 1.25, 1, false, "+1.2"},
        {true, 12, 0, true, "+12"},            {true, -3.0, 1, true, "-3"},
        {true, 0.0, 1, true, "0"},             {true, 0.04, 1, true, "+0"},
        {true, -0.04, 1, true, "-0"},
    };
    for (const Row& r : rows) {
        const QString got = r.sign ? _sgn(r.x, r.d, r.sk) : _num(r.x, r.d, r.sk);
        EXPECT_EQ(got, base::to_q(r.want)) << (r.sign ? "_sgn(" : "_num(") << r.x << ", " << r.d << ", " << r.sk << ")";
    }
    EXPECT_EQ(_num(17.5), u"17,5"_s);  // the defaults: one decimal, Slovak
}

TEST(NccheckNumbers, PluralsAndHoleTexts) {
    const QString one = u"diera"_s, few = u"diery"_s, many = u"dier"_s;
    // The Slovak form follows the whole number and not its last digit: 1 takes the singular, 2 and
    // 4 the form for few, and 21 the form for many, like 0 and 5. A negative count also takes the
    // form for many, even -1.
    const std::pair<long long, QString> rows[] = {{1, one}, {2, few}, {4, few}, {5, many}, {0, many}, {21, many}, {-1, many}};
    for (const auto& [n, want] : rows) EXPECT_EQ(_pl(n, one, few, many), want) << n;
    // English has just two forms, and zero takes the plural.
    EXPECT_EQ(_en_pl(1, u"hole"_s, u"holes"_s), u"hole"_s);
    EXPECT_EQ(_en_pl(0, u"hole"_s, u"holes"_s), u"holes"_s);
    EXPECT_EQ(_en_pl(2, u"hole"_s, u"holes"_s), u"holes"_s);

    // The text of a round hole is its diameter alone, without a trailing ",0" and with the decimal
    // mark of the language.
    EXPECT_EQ(_hole_text(nccheck_diff_hole(0, 0, 22.0), true), u"Ø22"_s);
    EXPECT_EQ(_hole_text(nccheck_diff_hole(0, 0, 22.0), false), u"Ø22"_s);
    EXPECT_EQ(_hole_text(nccheck_diff_hole(0, 0, 17.5), true), u"Ø17,5"_s);
    EXPECT_EQ(_hole_text(nccheck_diff_hole(0, 0, 17.5), false), u"Ø17.5"_s);
    // A slot adds its length after the diameter. The Slovak text uses the sign ×, the English one
    // a plain letter x, so the two cannot be derived from each other by changing the decimal mark.
    EXPECT_EQ(_hole_text(nccheck_diff_hole(0, 0, 18, "v", true, 40), true), u"Ø18 × 40"_s);
    EXPECT_EQ(_hole_text(nccheck_diff_hole(0, 0, 18, "v", true, 40), false), u"Ø18 x 40"_s);
}

// ---------------------------------------------------------------------------
// Hole matching

TEST(NccheckHoles, EmptySidesAndTheOtherEnd) {
    HoleMatch m = match_holes(nccheck_diff_profile(1000), nccheck_diff_profile(1000));
    EXPECT_TRUE(m.only_ours.empty());
    EXPECT_TRUE(m.only_theirs.empty());
    EXPECT_TRUE(m.comparable);

    // With nothing on the other side to pair with, each of our holes has to come back, in the
    // order given.
    m = match_holes(nccheck_diff_profile(1000, {nccheck_diff_hole(100, 50, 22), nccheck_diff_hole(900, 50, 22)}), nccheck_diff_profile(1000));
    EXPECT_EQ(m.only_ours.size(), 2u);
    EXPECT_TRUE(m.only_theirs.empty());
    // The key of a profile's hole is its x followed by its place across. It is not folded to the
    // nearer end: 900 on a length of 1000 stays 900 and does not become 100.
    EXPECT_EQ(m.only_ours[0].key, (std::vector<double>{100.0, 50.0}));
    EXPECT_EQ(m.only_ours[1].key, (std::vector<double>{900.0, 50.0}));

    // Described from the other end: x measured from there.
    m = match_holes(nccheck_diff_profile(1000, {nccheck_diff_hole(100, 50, 22), nccheck_diff_hole(300, 50, 18)}),
                    nccheck_diff_profile(1000, {nccheck_diff_hole(900, 50, 22), nccheck_diff_hole(700, 50, 18)}));
    // Measured from the other end, 1000 - 900 = 100 and 1000 - 700 = 300, both with y 50
    // unchanged, so both holes find their partner under the same turn of the part.
    EXPECT_TRUE(m.only_ours.empty());
    EXPECT_TRUE(m.only_theirs.empty());

    // A profile's hole is held by its face and its place across it: a beam
    // turned over has its top flange's hole on the bottom flange, across
    // (lengths 1000 and 1004 stay comparable); the same place on the other
    // flange is a mirror image.
    m = match_holes(nccheck_diff_profile(1000, {nccheck_diff_hole(100, 30, 22, "o")}),
                    nccheck_diff_profile(1004, {nccheck_diff_hole(100, 70, 22, "u")}));
    // The flange is 100 wide, so the place 30 on "o" appears at 100 - 30 = 70 on "u" once the beam
    // is turned over.
    EXPECT_TRUE(m.comparable);
    EXPECT_TRUE(m.only_ours.empty());
    m = match_holes(nccheck_diff_profile(1000, {nccheck_diff_hole(100, 30, 22, "o")}),
                    nccheck_diff_profile(1000, {nccheck_diff_hole(100, 30, 22, "u")}));
    // Turned over, our hole would lie at 70 on "u", and theirs lies at 30. No turn of the beam
    // brings one onto the other, so the hole stays unpaired and keeps the face its own file gives.
    ASSERT_EQ(m.only_theirs.size(), 1u);
    EXPECT_EQ(m.only_theirs[0].face, u"u"_s);
}

// Holes are held as the NC1 states them (diameter, slot and place within
// half a step of 0.01 mm: one step off is another hole); a customer's file
// is looked for by the pairing's coarser figures.
TEST(NccheckHoles, ToleranceTable) {
    // Each row holds one pair of holes and two verdicts: stated for the exact figures of the NC1,
    // near for the coarser ones used in pairing files.
    struct Row {
        NcHole ours, theirs;
        bool stated, near;
        const char* what;
    };
    // The rows sit on both sides of each limit. In the coarse set a diameter may differ by up to
    // 0.6, a slot length by 1 and a place by 1.0. The row with 22.6 fails because the subtraction
    // in doubles gives 0.6000000000000014, just over the limit. A round hole does not pair with a
    // slot even when the slot's length equals its diameter.
    const Row rows[] = {
        {nccheck_diff_hole(100, 0, 22), nccheck_diff_hole(100, 0, 22.004), true, true, "diameter at the rounding"},
        {nccheck_diff_hole(100, 0, 22), nccheck_diff_hole(100, 0, 22.01), false, true, "diameter one step off"},
        {nccheck_diff_hole(100, 0, 22), nccheck_diff_hole(100, 0, 22.5), false, true, "diameter one drill step off"},
        {nccheck_diff_hole(100, 0, 22), nccheck_diff_hole(100, 0, 22.75), false, false, "diameter 0.75 apart"},
        {nccheck_diff_hole(100, 0, 22), nccheck_diff_hole(100, 0, 22.6), false, false, "22.6 - 22 lies above 0.6"},
        {nccheck_diff_hole(100, 0, 18, "v", true, 58), nccheck_diff_hole(100, 0, 18, "v", true, 58.004), true, true,
         "slots at the rounding"},
        {nccheck_diff_hole(100, 0, 18, "v", true, 58), nccheck_diff_hole(100, 0, 18, "v", true, 58.01), false, true,
         "slots one step apart"},
        {nccheck_diff_hole(100, 0, 18, "v", true, 58), nccheck_diff_hole(100, 0, 18, "v", true, 59), false, true,
         "slots 58 and 59"},
        {nccheck_diff_hole(100, 0, 18, "v", true, 58), nccheck_diff_hole(100, 0, 18, "v", true, 59.5), false, false,
         "slots 58 and 59.5"},
        {nccheck_diff_hole(100, 0, 18), nccheck_diff_hole(100, 0, 18, "v", true, 18), false, false,
         "a round hole and a slot"},
        {nccheck_diff_hole(100, 0, 22), nccheck_diff_hole(100.004, 0, 22), true, true, "keys at the rounding"},
        {nccheck_diff_hole(100, 0, 22), nccheck_diff_hole(100.01, 0, 22), false, true, "keys one step apart"},
        {nccheck_diff_hole(100, 0, 22), nccheck_diff_hole(101, 0, 22), false, true, "keys 1.0 apart"},
        {nccheck_diff_hole(100, 0, 22), nccheck_diff_hole(101.25, 0, 22), false, false, "keys 1.25 apart"},
    };
    for (const Row& r : rows) {
        // Each pair goes through both tolerance sets, so a change to one set cannot quietly move
        // the other.
        for (const bool near : {false, true}) {
            const HoleMatch m =
                match_holes(nccheck_diff_profile(1000, {r.ours}), nccheck_diff_profile(1000, {r.theirs}),
                            near ? same::PAIRING_FACTS : same::STATED_FACTS);
            // With one hole on each side the two leftover lists must agree: a pair empties both,
            // and a refused pair leaves one hole in each.
            const bool pair = near ? r.near : r.stated;
            EXPECT_EQ(m.only_ours.empty(), pair) << r.what << (near ? " (near)" : " (stated)");
            EXPECT_EQ(m.only_theirs.empty(), pair) << r.what << (near ? " (near)" : " (stated)");
        }
    }
}

// The order of the pairing, with the pairing's coarser figures (a file
// looked for near a part).
TEST(NccheckHoles, ServiceOrderBeatsDistanceAndTiesGoToTheFirst) {
    // Theirs Ø22.5 is served first and takes our only hole although Ø22 lies closer.
    HoleMatch m =
        match_holes(nccheck_diff_profile(1000, {nccheck_diff_hole(100, 0, 22)}),
                    nccheck_diff_profile(1000, {nccheck_diff_hole(100.2, 0, 22), nccheck_diff_hole(100.8, 0, 22.5)}),
                    same::PAIRING_FACTS);
    // Ø22.5 is within the diameter limit of our Ø22 (0.5 apart) and 0.8 away, which is within the
    // limit for places. Being served first, it takes the hole, and the Ø22 at only 0.2 is left
    // over.
    EXPECT_TRUE(m.only_ours.empty());
    ASSERT_EQ(m.only_theirs.size(), 1u);
    EXPECT_EQ(m.only_theirs[0].d, 22.0);

    // Two of theirs of equal diameter: the first in b takes it.
    m = match_holes(nccheck_diff_profile(1000, {nccheck_diff_hole(100, 0, 22)}),
                    nccheck_diff_profile(1000, {nccheck_diff_hole(100.9, 0, 22), nccheck_diff_hole(100.1, 0, 22)}),
                    same::PAIRING_FACTS);
    ASSERT_EQ(m.only_theirs.size(), 1u);
    // Both candidates lie within 1.0 of our hole, at 0.9 and 0.1. Holes of equal diameter keep the
    // order of their file, so the one at 100.9 is served first and the closer one is left. A sort
    // that does not keep equal elements in order would break this.
    EXPECT_EQ(m.only_theirs[0].x, 100.1);

    // Two of ours at the same distance: the first in a is taken.
    m = match_holes(nccheck_diff_profile(1000, {nccheck_diff_hole(99.5, 0, 22), nccheck_diff_hole(100.5, 0, 22)}),
                    nccheck_diff_profile(1000, {nccheck_diff_hole(100, 0, 22)}), same::PAIRING_FACTS);
    ASSERT_EQ(m.only_ours.size(), 1u);
    // Both of our holes are 0.5 away, so a later hole at an equal distance must not replace the
    // one already found.
    EXPECT_EQ(m.only_ours[0].x, 100.5);

    // A symmetric pattern: our holes at x 47.5 and at their mirror image
    // 132.5 share one key. Theirs moved the hole at 47.5 to 53.5: the hole
    // missing from theirs is the one at 47.5, not its mirror image, which
    // both files have.
    const std::vector<NcHole> ours{nccheck_diff_hole(47.5, 62, 10), nccheck_diff_hole(132.5, 62, 10)};
    // Their list is tried in both orders, because the answer must not depend on which hole the
    // customer's file writes first.
    for (const bool first : {true, false}) {
        std::vector<NcHole> theirs{nccheck_diff_hole(53.5, 62, 10), nccheck_diff_hole(132.5, 62, 10)};
        if (!first) std::swap(theirs[0], theirs[1]);
        // On a length of 180 the mirror image of 47.5 is 180 - 47.5 = 132.5. If their hole at
        // 132.5 were allowed to use up ours at 47.5, the report would name a hole that both files
        // contain.
        m = match_holes(nccheck_diff_plate(180, 150, 20, ours), nccheck_diff_plate(180, 150, 20, theirs));
        ASSERT_EQ(m.only_ours.size(), 1u);
        EXPECT_EQ(m.only_ours[0].x, 47.5);
        ASSERT_EQ(m.only_theirs.size(), 1u);
        EXPECT_EQ(m.only_theirs[0].x, 53.5);
    }
}

// Hole places mean something only when both plates have the same size. These cases cover what is
// still compared when the sizes differ, and how a caller can tell.
TEST(NccheckHoles, PlatesOfAnotherSizeAreNotComparable) {
    const std::vector<NcHole> ours{nccheck_diff_hole(40, 35, 18), nccheck_diff_hole(460, 165, 18)};
    // A width differing by 0.5 mm still leaves the plates comparable, so the places are checked
    // here and happen to be equal.
    HoleMatch m = match_holes(nccheck_diff_plate(500, 200, 10, ours), nccheck_diff_plate(500, 200.5, 10, {nccheck_diff_hole(40, 35, 18), nccheck_diff_hole(460, 165, 18)}));
    EXPECT_TRUE(m.comparable);
    EXPECT_TRUE(m.only_ours.empty());

    // 1 mm wider: positions are not compared, both Ø18 pair wherever they lie.
    m = match_holes(nccheck_diff_plate(500, 200, 10, ours), nccheck_diff_plate(500, 201, 10, {nccheck_diff_hole(250, 100, 18), nccheck_diff_hole(10, 10, 18)}));
    EXPECT_FALSE(m.comparable);
    EXPECT_TRUE(m.only_ours.empty());
    EXPECT_TRUE(m.only_theirs.empty());

    m = match_holes(nccheck_diff_plate(500, 200, 10, ours), nccheck_diff_plate(500, 201, 10, {nccheck_diff_hole(250, 100, 18), nccheck_diff_hole(10, 10, 22)}));
    // Without places only the kind of hole is left to compare. One Ø18 of ours pairs with their
    // Ø18, and the remaining Ø18 and the Ø22 are reported, one on each side.
    ASSERT_EQ(m.only_ours.size(), 1u);
    ASSERT_EQ(m.only_theirs.size(), 1u);
    // The keys are zeroed when places are not compared, so they must not be read as coordinates.
    // The x and y of the hole itself are a separate matter.
    EXPECT_EQ(m.only_ours[0].key, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(m.only_theirs[0].key, (std::vector<double>{0.0, 0.0}));

    // Length and width exchanged: far from comparable.
    Facts turned = nccheck_diff_plate(200, 500, 10, {nccheck_diff_hole(35, 40, 18), nccheck_diff_hole(165, 460, 18)});
    // Exchanging x and y would bring these holes onto ours, yet a plate with length and width
    // exchanged is not taken as the same plate in another frame.
    EXPECT_FALSE(match_holes(nccheck_diff_plate(500, 200, 10, ours), turned).comparable);

    // The inputs keep no keys of their own: the copies carry them.
    const Facts a = nccheck_diff_plate(500, 200, 10, ours);
    (void)match_holes(a, a);
    // The same object is passed as both sides, the hardest case for a function that wrote keys or
    // a new order into its input. Callers may go on using their Facts after the match.
    EXPECT_EQ(a.holes, ours);
}

// ---------------------------------------------------------------------------
// Groups, positions, sections

TEST(NccheckGroups, GroupOrderAndKeys) {
    // Holes of one group are one as the NC1 states them (to 0.01 mm).
    const std::vector<KeyedHole> hs{keyed(nccheck_diff_hole(1, 0, 22.004)),
                                    keyed(nccheck_diff_hole(2, 0, 21.996)),
                                    keyed(nccheck_diff_hole(3, 0, 18, "v", true, 58.004)),
                                    keyed(nccheck_diff_hole(4, 0, 18)),
                                    keyed(nccheck_diff_hole(5, 0, 26)),
                                    keyed(nccheck_diff_hole(6, 0, 18, "v", true, 57.996)),
                                    keyed(nccheck_diff_hole(7, 0, 18, "v", true, 48.5))};
    // Seven holes fall into five groups. 22.004 and 21.996 both round to 22.00 and form one group,
    // as do the slot lengths 58.004 and 57.996. The largest diameter comes first; within Ø18 the
    // round hole stands before the slots, and the slots go from short to long.
    const std::vector<HoleGroup> g = _group(hs);
    ASSERT_EQ(g.size(), 5u);
    // For a round hole the group key has sl = 0, although the hole itself carries its diameter
    // there. The slot length therefore plays no part in grouping round holes.
    struct Want {
        double d;
        bool slot;
        double sl;
        std::vector<double> xs;
    };
    const Want want[] = {{26, false, 0, {5}},
                         {22.0, false, 0, {1, 2}},
                         {18, false, 0, {4}},
                         {18, true, 48.5, {7}},
                         {18, true, 58, {3, 6}}};
    for (size_t i = 0; i < g.size(); ++i) {
        EXPECT_EQ(g[i].key.d, want[i].d) << i;
        EXPECT_EQ(g[i].key.slot, want[i].slot) << i;
        EXPECT_EQ(g[i].key.sl, want[i].sl) << i;
        std::vector<double> xs;
        // Inside a group the holes keep the order they were given in, here 1 before 2 and 3 before
        // 6, so the group does no sorting by position.
        for (const KeyedHole& h : g[i].holes) xs.push_back(h.x);
        EXPECT_EQ(xs, want[i].xs) << i;
    }
    // One step apart, two groups; figures between the steps go to the
    // written one.
    EXPECT_EQ(_group({keyed(nccheck_diff_hole(0, 0, 22.0)), keyed(nccheck_diff_hole(0, 0, 22.01))}).size(), 2u);
    // The key holds the rounded figure and not that of the first hole: 16.254 becomes 16.25, and
    // the slot length 57.496 below becomes 57.5. Texts built from the key then show what the file
    // states.
    EXPECT_EQ(_group({keyed(nccheck_diff_hole(0, 0, 16.254))})[0].key.d, 16.25);
    EXPECT_EQ(_group({keyed(nccheck_diff_hole(0, 0, 18, "v", true, 57.496))})[0].key.sl, 57.5);
}

// Covers the texts for one place, for a list of places and for the section, since the longer
// messages are put together from these.
TEST(NccheckGroups, PositionAndSectionTexts) {
    // The arguments after the hole are the length of the part, whether it is a plate, and whether
    // the text is Slovak; a fifth one shortens the text by leaving out the nearest end. The
    // distance is the smaller of x and length - x: 120 of 1000 gives 120, and 550 gives 1000 - 550
    // = 450.
    EXPECT_EQ(_pos(nccheck_diff_hole(120, 0, 18), 1000, false, true), u"x=120 (od najbližšieho konca 120)"_s);
    EXPECT_EQ(_pos(nccheck_diff_hole(550, 0, 18), 1000, false, false), u"x=550 (from the nearest end 450)"_s);
    EXPECT_EQ(_pos(nccheck_diff_hole(950, 0, 18), 1000, false, true, true), u"x=950"_s);
    // For a plate the second coordinate is given as well.
    EXPECT_EQ(_pos(nccheck_diff_hole(40, 35, 18), 500, true, true, true), u"x=40, y=35"_s);
    // Places as the NC1 states them, to 0.01 mm.
    EXPECT_EQ(_pos(nccheck_diff_hole(120.5, 0, 18), 1000, false, true, true), u"x=120,5"_s);
    EXPECT_EQ(_pos(nccheck_diff_hole(121.25, 0, 18), 1000, false, false, true), u"x=121.25"_s);
    // A length of 0 means no far end is known. Taking the smaller of 30 and 0 - 30 would give -30,
    // so the distance falls back to x itself.
    EXPECT_EQ(_pos(nccheck_diff_hole(30, 0, 18), 0, false, true), u"x=30 (od najbližšieho konca 30)"_s);

    std::vector<KeyedHole> eight;
    for (int x = 750; x >= 50; x -= 100) eight.push_back(keyed(nccheck_diff_hole(x, 0, 18)));  // the order given does not matter
    // At most six places are written by default and the rest become a count, 8 - 6 = 2. The list
    // is sorted before it is cut, so the holes left out are those with the largest x.
    EXPECT_EQ(_positions(eight, 1000, false, true),
              u"x=50 (od najbližšieho konca 50); x=150 (od najbližšieho konca 150); x=250 (od najbližšieho konca 250); " u"x=350 (od najbližšieho konca 350); x=450 (od najbližšieho konca 450); x=550 (od najbližšieho konca 450); … (+2)"_s);
    // Short, a profile's holes are given with y too.
    EXPECT_EQ(_positions(eight, 1000, false, true, 3, true), u"(x=50, y=0), (x=150, y=0), (x=250, y=0), … (+5) mm"_s);
    EXPECT_EQ(_positions({keyed(nccheck_diff_hole(150, 0, 18)), keyed(nccheck_diff_hole(50, 0, 18))}, 1000, false, true, 3, true),
              u"(x=50, y=0), (x=150, y=0) mm"_s);
    // In this English text a single place stands without parentheses; they serve to keep several
    // pairs apart.
    EXPECT_EQ(_positions({keyed(nccheck_diff_hole(60, 50, 22))}, 1000, false, false, 3, true), u"x=60, y=50 mm"_s);
    std::vector<KeyedHole> six(eight.begin(), eight.begin() + 6);
    // Exactly six places fill the limit, so no ellipsis may appear. An off-by-one in the cut would
    // show here as "(+0)" or as a missing hole.
    EXPECT_FALSE(_positions(six, 1000, false, true).contains(u'…'));

    const std::vector<KeyedHole> corners{keyed(nccheck_diff_hole(40, 35, 18)), keyed(nccheck_diff_hole(460, 35, 18)), keyed(nccheck_diff_hole(460, 165, 18)),
                                         keyed(nccheck_diff_hole(40, 165, 18))};
    // The corners are given going round the plate, and the text sorts them by x and then by y, so
    // (40, 165) moves from last to second.
    EXPECT_EQ(_positions(corners, 500, true, true), u"x=40, y=35; x=40, y=165; x=460, y=35; x=460, y=165"_s);
    EXPECT_EQ(_positions(corners, 500, true, true, 3, true), u"(x=40, y=35), (x=40, y=165), (x=460, y=35), … (+1) mm"_s);

    Facts f;
    // The one Facts object is reused for the cases below, so fields set for an earlier shape
    // remain in it and must not appear in the text of a shape that does not use them.
    f.type = u"B"_s, f.h = 200, f.b = 10;
    EXPECT_EQ(_dims(f), u"PL 10×200"_s);
    // Here the two figures sit in the opposite fields, and the text still begins with the smaller
    // one. The order in the text follows the size, not the field, so the thickness comes first
    // either way.
    f.h = 12.5, f.b = 1500;
    EXPECT_EQ(_dims(f), u"PL 12.5×1500"_s);
    // A tube is written as diameter × wall. With tw at 0 the wall is taken from tf, and the 1500
    // left in b from the plate above does not appear.
    f.type = u"RO"_s, f.h = 88.9, f.tf = 4, f.tw = 0;
    EXPECT_EQ(_dims(f), u"Ø88.9×4"_s);
    // A solid round bar shows its diameter alone, although tf still holds 4 from the tube.
    f.type = u"RU"_s, f.h = 20;
    EXPECT_EQ(_dims(f), u"Ø20"_s);
    EXPECT_EQ(_dims(nccheck_diff_profile(1000)), u"200×100×5.6×8.5"_s);
    f.type = u"L"_s, f.h = 50, f.b = 50, f.tw = 5, f.tf = 5;
    EXPECT_EQ(_dims(f), u"50×50×5×5"_s);
}

// ---------------------------------------------------------------------------
// Fact differences

TEST(NccheckFacts, IdenticalAndNameOnly) {
    // The base case for the tests below: equal Facts give neither a difference nor a note, so
    // whatever appears later comes from the field that was changed.
    FactDiffs r = diff_facts(nccheck_diff_profile(1000), nccheck_diff_profile(1000), NOPART, NOPART);
    EXPECT_TRUE(r.diffs.empty());
    EXPECT_TRUE(r.notes.empty());

    Facts a = nccheck_diff_profile(1000), b = nccheck_diff_profile(1000);
    a.type = b.type = u"L"_s, a.h = b.h = 50, a.b = b.b = 50;
    // Spaces and the case of the x do not make another name, so "L 50x5" and "L50X5" are the same.
    a.name = u"L 50x5"_s, b.name = u"L50X5"_s;
    r = diff_facts(a, b, NOPART, NOPART);
    EXPECT_TRUE(r.diffs.empty());
    EXPECT_TRUE(r.notes.empty());

    // A truly different name with equal dimensions gives a note and not a difference, because the
    // part that would be made is the same.
    b.name = u"UNP50"_s;
    r = diff_facts(a, b, NOPART, NOPART);
    EXPECT_TRUE(r.diffs.empty());
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_EQ(r.notes[0].first, u"Názov profilu: v NC „UNP50“, vo vygenerovanom NC1 „L 50x5“ (rozmery sedia)."_s);
    EXPECT_EQ(r.notes[0].second,
              u"Profile name: the NC says “UNP50”, the NC1 generated from the model says “L 50x5” (dimensions agree)."_s);

    // A file without a profile name has nothing to compare, so no note is written.
    b.name.clear();
    EXPECT_TRUE(diff_facts(a, b, NOPART, NOPART).notes.empty());
    Facts p = nccheck_diff_plate(500, 200), q = nccheck_diff_plate(500, 200);
    // Plate names are not compared at all. PL10 and BL10 describe the same plate, and its
    // thickness is checked as a figure.
    q.name = u"BL10"_s;
    EXPECT_TRUE(diff_facts(p, q, NOPART, NOPART).notes.empty());
}

// A plate may be drawn in another frame in the customer's file, so its length and width are judged
// together with the outline area. These cases fix where that leniency ends.
TEST(NccheckFacts, SameFramePlatesAndOutline) {
    // Thickness 10 against 10.004 (as written): no difference; against 10.5,
    // and 10 against 12: the thickness alone.
    FactDiffs r = diff_facts(nccheck_diff_plate(500, 200, 10), nccheck_diff_plate(500, 200, 10.004), NOPART, NOPART);
    EXPECT_TRUE(r.diffs.empty());
    r = diff_facts(nccheck_diff_plate(500, 200, 10), nccheck_diff_plate(500, 200, 10.5), NOPART, NOPART);
    EXPECT_EQ(codes(r), QStringList{u"PROFILE"_s});
    r = diff_facts(nccheck_diff_plate(500, 200, 10), nccheck_diff_plate(200, 500, 12), NOPART, NOPART);
    // Both outlines have 100000 mm², so 500 × 200 against 200 × 500 counts as the same plate
    // turned, and no LENGTH or OUTLINE appears beside the thickness.
    ASSERT_EQ(codes(r), QStringList{u"PROFILE"_s});
    // The reason in brackets is the same English text in both languages. The dimensions are
    // printed in full, so the exchanged width is visible here although it was not counted.
    EXPECT_EQ(r.diffs[0].sk, u"Profil / rozmery: 3D model má PL10 (PL 10×200 mm), NC má PL10 (PL 12×500 mm) [plate thickness 10 vs 12]."_s);
    EXPECT_EQ(r.diffs[0].en,
              u"Profile / dimensions: the 3D model has PL10 (PL 10×200 mm), the NC has PL10 (PL 12×500 mm) [plate thickness 10 vs 12]."_s);
    EXPECT_EQ(r.diffs[0].short_sk, u"iný profil / rozmery (PL 10×200 vs PL 12×500)"_s);
    EXPECT_EQ(r.diffs[0].short_en, u"different profile / dimensions (PL 10×200 vs PL 12×500)"_s);

    // Customer outline 10 000 mm²: 10 100 is the same frame, 10 101 is not.
    Facts a = nccheck_diff_plate(101, 100), b = nccheck_diff_plate(100, 100);
    // The limit is 1 % of the customer's outline: 1 % of 10000 is 100, so a difference of exactly
    // 100 still passes and 101 does not.
    a.ak_area = 10100;
    EXPECT_EQ(find(diff_facts(a, b, NOPART, NOPART), "OUTLINE"), nullptr);
    a.ak_area = 10101;
    r = diff_facts(a, b, NOPART, NOPART);
    // The pointer is taken from r and not from the call itself, because four of its texts are read
    // below.
    const Diff* o = find(r, "OUTLINE");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->sk, u"Obrys plechu (AK): plocha v 3D modeli 10101 mm², v NC 10000 mm² (-1 %)."_s);
    EXPECT_EQ(o->en, u"Plate outline (AK): area in the 3D model 10101 mm², in the NC 10000 mm² (-1 %)."_s);
    EXPECT_EQ(o->short_sk, u"iný obrys plechu (-1 % plochy)"_s);
    EXPECT_EQ(o->short_en, u"different plate outline (-1 % area)"_s);
    EXPECT_NE(find(r, "LENGTH"), nullptr);  // no longer the same frame: the lengths count

    // The rule is not symmetric. A customer outline of 0 means the file states none and nothing is
    // reported, while a model outline of 0 against a stated one, as below, is reported.
    a.ak_area = 10101, b.ak_area = 0;
    EXPECT_EQ(find(diff_facts(a, b, NOPART, NOPART), "OUTLINE"), nullptr);
    a.ak_area = 0, b.ak_area = 1000;
    r = diff_facts(a, b, NOPART, NOPART);
    o = find(r, "OUTLINE");
    ASSERT_NE(o, nullptr);
    // With a model area of 0 there is nothing to take a percentage of, so the text shows 0 % and
    // does not divide.
    EXPECT_TRUE(o->sk.endsWith(u"(0 %)."_s)) << o->sk.toStdString();
}

TEST(NccheckFacts, CutOutAreaEndCutsAndInnerContours) {
    Facts a = nccheck_diff_plate(500, 200), b = nccheck_diff_plate(500, 200);
    // The number of inner contours is equal on both sides, so only their total area can give this
    // difference. 6 mm² is reported, and the 5 mm² below is still accepted.
    a.ik_area = 6;
    const FactDiffs rc = diff_facts(a, b, NOPART, NOPART);
    const Diff* c = find(rc, "CUTOUT_AREA");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->sk, u"Vnútorné výrezy (IK): plocha v 3D modeli 6 mm², v NC 0 mm²."_s);
    EXPECT_EQ(c->en, u"Inner cut-outs (IK): area in the 3D model 6 mm², in the NC 0 mm²."_s);
    a.ik_area = 5;
    EXPECT_EQ(find(diff_facts(a, b, NOPART, NOPART), "CUTOUT_AREA"), nullptr);

    Facts p = nccheck_diff_profile(1000), q = nccheck_diff_profile(1000);
    // ak_defic holds one removed area for each cut in the outline. The message needs both figures
    // from it, how many cuts there are and their sum.
    p.ak_defic = {120};
    FactDiffs r = diff_facts(p, q, NOPART, NOPART);
    const Diff* e = find(r, "AK_ENDCUTS");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->sk, u"Rezy na koncoch a vykrojenia v obryse AK: 3D model 1× odoberá spolu 120 mm², NC 0× odoberá spolu 0 mm²."_s);
    EXPECT_EQ(e->en, u"End cuts and cope in the AK outline: the 3D model has 1 cut(s) removing 120 mm2, the NC 0 removing 0 mm2."_s);
    EXPECT_EQ(e->short_sk, u"iné rezy / vykrojenia v obryse AK (120 vs 0 mm²)"_s);
    EXPECT_EQ(e->short_en, u"different end cuts / cope in the AK outline (120 vs 0 mm2)"_s);
    struct Row {
        std::vector<double> da, db;
        bool diff;
    };
    // Sum and count are judged separately. 505 against 500 is accepted and 511 is not, so the
    // limit at this size lies between 5 and 11 mm². Two cuts of 500 and one of 1000 remove the
    // same area and still differ, since the count is not the same.
    const Row rows[] = {{{500}, {505}, false}, {{500}, {511}, true}, {{500, 500}, {1000}, true}};
    for (const Row& w : rows) {
        p.ak_defic = w.da, q.ak_defic = w.db;
        EXPECT_EQ(find(diff_facts(p, q, NOPART, NOPART), "AK_ENDCUTS") != nullptr, w.diff) << w.db[0];
    }
    Facts pa = nccheck_diff_plate(500, 200), pb = nccheck_diff_plate(500, 200);
    pa.ak_defic = {120};
    EXPECT_EQ(find(diff_facts(pa, pb, NOPART, NOPART), "AK_ENDCUTS"), nullptr);  // never on a plate
    // Clears the cuts, so the contour counts below are the only thing that can differ.
    p.ak_defic = q.ak_defic = {};
    p.ik_area = 50;
    EXPECT_EQ(find(diff_facts(p, q, NOPART, NOPART), "CUTOUT_AREA"), nullptr);  // never on a profile

    struct Ik {
        int na, nb;
        const char *code, *sk, *en, *ssk, *sen;
    };
    // The Slovak verb and noun both follow the count: 2 výrezy with "chýbajú", 1 výrez and 6
    // výrezov with "chýba". The count in the text is the difference, 3 - 1 = 2, and both totals
    // follow it. The short texts are fixed separately because they are not cut out of the long
    // ones.
    const Ik iks[] = {
        {3, 1, "CUTOUT_MISSING", "V NC chýbajú 2 výrezy (vnútorná kontúra IK): 3D model ich má 3, NC 1.",
         "The NC lacks 2 cut-outs (inner contour IK) of the 3D model: model 3, NC 1.", "v NC chýbajú 2 výrezy (IK 3 vs 1)",
         "2 cut-out(s) missing in the NC (IK 3 vs 1)"},
        {1, 0, "CUTOUT_MISSING", "V NC chýba 1 výrez (vnútorná kontúra IK): 3D model ich má 1, NC 0.",
         "The NC lacks 1 cut-out (inner contour IK) of the 3D model: model 1, NC 0.", "v NC chýba 1 výrez (IK 1 vs 0)",
         "1 cut-out(s) missing in the NC (IK 1 vs 0)"},
        {6, 0, "CUTOUT_MISSING", "V NC chýba 6 výrezov (vnútorná kontúra IK): 3D model ich má 6, NC 0.",
         "The NC lacks 6 cut-outs (inner contour IK) of the 3D model: model 6, NC 0.", "v NC chýba 6 výrezov (IK 6 vs 0)",
         "6 cut-out(s) missing in the NC (IK 6 vs 0)"},
        {0, 1, "CUTOUT_EXTRA", "NC má navyše 1 výrez (vnútorná kontúra IK), ktoré 3D model nemá: 3D model 0, NC 1.",
         "The NC has 1 extra cut-out(s) (inner contour IK) that the 3D model does not have: model 0, NC 1.",
         "NC má navyše 1 výrez", "the NC has 1 extra cut-out(s)"},
        {0, 5, "CUTOUT_EXTRA", "NC má navyše 5 výrezov (vnútorná kontúra IK), ktoré 3D model nemá: 3D model 0, NC 5.",
         "The NC has 5 extra cut-out(s) (inner contour IK) that the 3D model does not have: model 0, NC 5.",
         "NC má navyše 5 výrezov", "the NC has 5 extra cut-out(s)"},
    };
    for (const Ik& w : iks) {
        p.n_ik = w.na, q.n_ik = w.nb;
        r = diff_facts(p, q, NOPART, NOPART);
        // p still has an inner area of 50 from above, which adds nothing on a profile, so exactly
        // one difference is expected. The check also protects the reads of diffs[0] that follow.
        ASSERT_EQ(r.diffs.size(), 1u) << w.sk;
        EXPECT_EQ(r.diffs[0].code, base::to_q(w.code));
        EXPECT_EQ(r.diffs[0].sk, base::to_q(w.sk));
        EXPECT_EQ(r.diffs[0].en, base::to_q(w.en));
        EXPECT_EQ(r.diffs[0].short_sk, base::to_q(w.ssk));
        EXPECT_EQ(r.diffs[0].short_en, base::to_q(w.sen));
    }
}

TEST(NccheckFacts, LengthAnglesAndOrder) {
    FactDiffs r = diff_facts(nccheck_diff_profile(6000), nccheck_diff_profile(6002.5), NOPART, NOPART);
    // The difference is the NC minus the model, so a longer customer part shows a plus: 6002.5 -
    // 6000 = +2.5.
    const Diff* l = find(r, "LENGTH");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->sk, u"Dĺžka: 3D model 6000 mm, NC 6002,5 mm (rozdiel +2,5 mm)."_s);
    EXPECT_EQ(l->en, u"Length: 3D model 6000 mm, NC 6002.5 mm (difference +2.5 mm)."_s);
    EXPECT_EQ(l->short_sk, u"iná dĺžka (6000 vs 6002,5 mm)"_s);
    EXPECT_EQ(l->short_en, u"different length (6000 vs 6002.5 mm)"_s);

    Facts a = nccheck_diff_profile(1000), b = nccheck_diff_profile(1000);
    // One angle differs, and the message still lists all four on both sides, in the order web
    // start, web end, flange start, flange end. A reader can then see which end is meant.
    b.angles = {12.5, 0, 0, 0};
    const FactDiffs ra = diff_facts(a, b, NOPART, NOPART);
    const Diff* an = find(ra, "ANGLES");
    ASSERT_NE(an, nullptr);
    EXPECT_EQ(an->sk, u"Uhly rezu na koncoch (hlavička: stojina začiatok / koniec, pásnica začiatok / koniec): 3D model " u"0 / 0 / 0 / 0°, NC 12,5 / 0 / 0 / 0°."_s);
    EXPECT_EQ(an->en, u"End cut angles (header: web start / end, flange start / end): 3D model 0 / 0 / 0 / 0°, NC 12.5 / 0 / 0 / 0°."_s);
    EXPECT_EQ(an->short_sk, u"iné uhly rezu (0 / 0 / 0 / 0 vs 12,5 / 0 / 0 / 0°)"_s);
    EXPECT_EQ(an->short_en, u"different end cut angles (0 / 0 / 0 / 0 vs 12.5 / 0 / 0 / 0°)"_s);

    // Everything at once keeps the order of production.
    a = nccheck_diff_profile(1000, {nccheck_diff_hole(100, 0, 22)});
    // Each change feeds its own code: the height 220 gives PROFILE, 1010 gives LENGTH, and the 30°
    // gives ANGLES. A hole of another diameter at another place gives one missing and one extra
    // hole.
    a.ak_defic = {100};
    a.n_ik = 1;
    b = nccheck_diff_profile(1010, {nccheck_diff_hole(500, 0, 18)});
    b.h = 220;
    b.angles = {30, 0, 0, 0};
    r = diff_facts(a, b, NOPART, NOPART);
    // This is the order in which diff_facts produces them, missing holes before extra ones.
    // diff_place ranks those two the other way round, so the list here is not sorted by it.
    EXPECT_EQ(codes(r), (QStringList{u"PROFILE"_s, u"LENGTH"_s, u"ANGLES"_s, u"HOLES_MISSING"_s, u"HOLES_EXTRA"_s,
                                     u"AK_ENDCUTS"_s, u"CUTOUT_MISSING"_s}));
}

TEST(NccheckFacts, HolePhrasesAndUncomparablePlates) {
    // The two holes have equal diameters and lie on different faces.
    FactDiffs r = diff_facts(nccheck_diff_profile(1000, {nccheck_diff_hole(100, 0, 22, "o"), nccheck_diff_hole(900, 0, 22, "v")}), nccheck_diff_profile(1000), NOPART, NOPART);
    const Diff* m = find(r, "HOLES_MISSING");
    ASSERT_NE(m, nullptr);
    // Holes of one size are described together and their faces joined as "o/v", so the text does
    // not say which hole lies on which face. The hole at 900 is 1000 - 900 = 100 from its nearest
    // end.
    EXPECT_EQ(m->sk, u"V 3D modeli sú diery / drážky, ktoré NC projektanta nemá (súradnice podľa vygenerovaného NC1, x od " u"začiatku dielu): 2× diery Ø22, strana o/v: x=100 (od najbližšieho konca 100); x=900 (od najbližšieho konca 100)"_s);
    EXPECT_EQ(m->en, u"The 3D model has holes / slots that the customer NC does not have (coordinates of the NC1 generated from " u"the model, x from the start of the part): 2× holes Ø22, face o/v: x=100 (from the nearest end 100); " u"x=900 (from the nearest end 100)"_s);
    EXPECT_EQ(m->short_sk, u"chýbajú 2 diery Ø22 pri (x=100, y=0), (x=900, y=0) mm"_s);
    EXPECT_EQ(m->short_en, u"2 holes Ø22 missing at (x=100, y=0), (x=900, y=0) mm"_s);
    // The record keeps the holes themselves beside the texts, so code that needs each place or
    // face does not have to read it back from a sentence.
    EXPECT_EQ(m->data.holes.size(), 2u);
    r = diff_facts(nccheck_diff_profile(1000, {nccheck_diff_hole(60, 50, 22, "v")}), nccheck_diff_profile(1000), NOPART, NOPART);
    ASSERT_NE(find(r, "HOLES_MISSING"), nullptr);
    EXPECT_EQ(find(r, "HOLES_MISSING")->short_en, u"1 hole Ø22 missing at x=60, y=50 mm"_s);

    std::vector<NcHole> slot_rows;
    // Five slots at x 100 to 300 in steps of 50. The short text shows three and counts the other
    // two.
    for (int i = 0; i < 5; ++i) slot_rows.push_back(nccheck_diff_hole(100 + 50 * i, 0, 18, "v", true, 40));
    r = diff_facts(nccheck_diff_profile(1000), nccheck_diff_profile(1000, slot_rows), NOPART, NOPART);
    const Diff* e = find(r, "HOLES_EXTRA");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->short_sk, u"NC má navyše 5 drážok Ø18 × 40 pri (x=100, y=0), (x=150, y=0), (x=200, y=0), … (+2) mm"_s);
    EXPECT_EQ(e->short_en, u"the NC has 5 extra slots Ø18 x 40 at (x=100, y=0), (x=150, y=0), (x=200, y=0), … (+2) mm"_s);
    EXPECT_TRUE(e->sk.startsWith(u"NC projektanta obsahuje diery / drážky, ktoré 3D model nemá (súradnice podľa NC projektanta): " u"5× drážok Ø18 × 40, strana v: x=100 (od najbližšieho konca 100);"_s))
        << e->sk.toStdString();

    // Plates of another size: no positions, the tail sentence, the whole list in data.
    r = diff_facts(nccheck_diff_plate(500, 200, 10, {nccheck_diff_hole(40, 35, 22)}), nccheck_diff_plate(500, 201, 10, {nccheck_diff_hole(40, 35, 18)}), NOPART, NOPART);
    // Both pointers are looked up again, since assigning a new result to r ends the use of the
    // earlier ones.
    m = find(r, "HOLES_MISSING");
    e = find(r, "HOLES_EXTRA");
    ASSERT_NE(m, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(m->sk, u"V 3D modeli sú diery / drážky, ktoré NC projektanta nemá (súradnice podľa vygenerovaného NC1, x od " u"začiatku dielu): 1× diera Ø22, strana v: (polohy sa nedajú porovnať: plech je v NC nakreslený v inom " u"súradnicovom systéme)"_s);
    EXPECT_TRUE(e->en.endsWith(u"1× hole Ø18, face v: (positions cannot be compared: the plate is drawn in another frame in the NC)"_s));
    // Where places cannot be compared, the short text leaves them out altogether, while the long
    // one says why they are absent.
    EXPECT_EQ(m->short_sk, u"chýba 1 diera Ø22"_s);
    EXPECT_EQ(e->short_en, u"the NC has 1 extra hole Ø18"_s);
    EXPECT_EQ(e->data.holes.size(), 1u);
}

// The real pairs: ours first.
Facts nccheck_diff_facts_of(const QString& path) { return facts(nc1::interpreter::parse(path)); }

TEST(NccheckFacts, RealPairsDiscsWithMovedHoles) {
    // The macro declares the path under the name given first, for use further down in the test.
    VELBRANT_REQUIRE_FIXTURE(p2663, "dstv-rust/tests/data/P2663.nc");
    VELBRANT_REQUIRE_FIXTURE(p2683, "dstv-rust/tests/data/P2683.nc");
    VELBRANT_REQUIRE_FIXTURE(p2684, "dstv-rust/tests/data/P2684.nc");
    FactDiffs r = diff_facts(nccheck_diff_facts_of(p2663), nccheck_diff_facts_of(p2683), NOPART, NOPART);
    // A moved hole has no code of its own. It shows as one missing at x 135.9 and one extra at
    // 129.9 with the same y, 6 mm apart. Exactly two codes means that everything else in the two
    // discs agrees.
    ASSERT_EQ(codes(r), (QStringList{u"HOLES_MISSING"_s, u"HOLES_EXTRA"_s}));
    EXPECT_TRUE(r.diffs[0].sk.endsWith(u"): 1× diera Ø18, strana v: x=135,9, y=135,91"_s))
        << r.diffs[0].sk.toStdString();
    EXPECT_TRUE(r.diffs[1].sk.endsWith(u"): 1× diera Ø18, strana v: x=129,9, y=135,91"_s))
        << r.diffs[1].sk.toStdString();
    // In this Slovak short text even a single place stands in parentheses, which keeps the decimal
    // commas apart from the comma between x and y.
    EXPECT_EQ(r.diffs[0].short_sk, u"chýba 1 diera Ø18 pri (x=135,9, y=135,91) mm"_s);
    EXPECT_EQ(r.diffs[1].short_sk, u"NC má navyše 1 diera Ø18 pri (x=129,9, y=135,91) mm"_s);

    r = diff_facts(nccheck_diff_facts_of(p2663), nccheck_diff_facts_of(p2684), NOPART, NOPART);
    ASSERT_EQ(codes(r), (QStringList{u"HOLES_MISSING"_s, u"HOLES_EXTRA"_s}));
    // Against this file the same hole is missing, but the extra one lies at another x and another
    // y, so the two places are reported independently.
    EXPECT_TRUE(r.diffs[0].sk.endsWith(u"x=135,9, y=135,91"_s)) << r.diffs[0].sk.toStdString();
    EXPECT_TRUE(r.diffs[1].sk.endsWith(u"x=408,1, y=414,1"_s)) << r.diffs[1].sk.toStdString();
}

TEST(NccheckFacts, RealPairsDiscsDrawnAboutZero) {
    VELBRANT_REQUIRE_FIXTURE(p1728, "dstv-rust/tests/data/P1728.nc");
    VELBRANT_REQUIRE_FIXTURE(p1730, "dstv-rust/tests/data/P1730.nc");
    const FactDiffs r = diff_facts(nccheck_diff_facts_of(p1728), nccheck_diff_facts_of(p1730), NOPART, NOPART);
    const Diff* m = find(r, "HOLES_MISSING");
    ASSERT_NE(m, nullptr);
    // Coordinates on both sides of zero are valid places: they keep their sign and sort as
    // numbers, from -63.83 upwards, not by size without the sign.
    EXPECT_EQ(m->short_sk,
              u"chýbajú 5 dier Ø25 pri (x=-63,83, y=144,38), (x=-52,42, y=59,92), (x=12,97, y=181,33), … (+2) mm"_s);
    EXPECT_NE(find(r, "HOLES_EXTRA"), nullptr);
}

TEST(NccheckFacts, RealPairsLengthAndSection) {
    VELBRANT_REQUIRE_FIXTURE(a, "dstvparser/Examples/files/1004_HEA160.nc_N°2 pz.nc");
    VELBRANT_REQUIRE_FIXTURE(b, "dstvparser/Examples/files/1009_HEA160.nc_N°1 pz.nc");
    FactDiffs r = diff_facts(nccheck_diff_facts_of(a), nccheck_diff_facts_of(b), NOPART, NOPART);
    const Diff* l = find(r, "LENGTH");
    ASSERT_NE(l, nullptr);
    // The shorter customer part gives a negative difference, 2050 - 2078 = -28.
    EXPECT_EQ(l->sk, u"Dĺžka: 3D model 2078 mm, NC 2050 mm (rozdiel -28 mm)."_s);

    VELBRANT_REQUIRE_FIXTURE(p1a, "TOPSTEELCAD/test-files/dstv/P1.nc1");
    VELBRANT_REQUIRE_FIXTURE(p1b, "dstv-rust/tests/data/P1.nc");
    r = diff_facts(nccheck_diff_facts_of(p1a), nccheck_diff_facts_of(p1b), NOPART, NOPART);
    const Diff* p = find(r, "PROFILE");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->sk.endsWith(u"3D model má PL12 (PL 12×76 mm), NC má W21X44 (525.8×165.1×8.9×11.4 mm) [type B!=I]."_s)) << p->sk.toStdString();

    VELBRANT_REQUIRE_FIXTURE(m1, "TOPSTEELCAD/test-files/dstv/M1001.nc");
    VELBRANT_REQUIRE_FIXTURE(m2, "TOPSTEELCAD/test-files/dstv/M1002.nc");
    r = diff_facts(nccheck_diff_facts_of(m1), nccheck_diff_facts_of(m2), NOPART, NOPART);
    const Diff* mh = find(r, "HOLES_MISSING");
    ASSERT_NE(mh, nullptr);
    // The long text of a profile's hole gives x without y, so two holes at the same x read alike
    // and the place appears twice. That is two holes, as the count in front says.
    EXPECT_TRUE(mh->sk.contains(
        u"2× diery Ø22, strana v: x=1872,15 (od najbližšieho konca 40); x=1872,15 (od najbližšieho konca 40)"_s))
        << mh->sk.toStdString();
    const Diff* eh = find(r, "HOLES_EXTRA");
    ASSERT_NE(eh, nullptr);
    EXPECT_TRUE(eh->sk.contains(u"x=1857"_s)) << eh->sk.toStdString();
    EXPECT_NE(find(r, "AK_ENDCUTS"), nullptr);
}

// ---------------------------------------------------------------------------
// Convention, limit and evidence notes

TEST(NccheckNotes, RootRadiusConvention) {
    Result res;
    res.volume_in = 5000000;
    Facts a = nccheck_diff_profile(1000);
    nc1::Part pa, pb;
    pb.header.radius = 18;
    InvView inv;
    inv.their_dev_pct = 5.4;
    std::optional<ConventionNote> n = _convention_note(res, a, a, pa, pb, inv);
    // The note is optional and is read through the pointer syntax below, so the test has to stop
    // here if there is none.
    ASSERT_TRUE(n);
    EXPECT_EQ(n->sk, u"Objem telesa zostaveného z NC je o +5,4 % vyšší než v 3D modeli. Vysvetľuje to polomer zaoblenia koreňa " u"r=18 mm v NC (3D model má ostré rohy, r=0; očakávaný prírastok +5,6 %): ide o rozdiel konvencie, nie o chybu NC."_s);
    EXPECT_EQ(n->en, u"The solid built from the NC is +5.4 % heavier than the 3D model. The root radius r=18 mm in the NC explains " u"it (the model has sharp corners, r=0; expected +5.6 %): a convention difference, not an NC error."_s);
    EXPECT_EQ(n->short_sk, u"jediný rozdiel je polomer zaoblenia koreňa r=18 mm v NC (3D model má ostré rohy), objem NC +5,4 %"_s);
    EXPECT_EQ(n->short_en, u"the only difference is the root radius r=18 mm in the NC (the model has sharp corners), NC volume +5.4 %"_s);

    // The band is 2.381 .. 9.300 around the predicted 5.562 %.
    for (double dev : {2.3, 9.4, 0.0, -1.0}) {
        // Besides the values just outside the band, 0 and a negative deviation are refused, since
        // rounded corners can only add material.
        inv.their_dev_pct = dev;
        EXPECT_FALSE(_convention_note(res, a, a, pa, pb, inv)) << dev;
    }
    // Both values lie just inside the band, so together with the refused ones they pin its two
    // ends to about a tenth of a percent.
    for (double dev : {2.39, 9.29}) {
        inv.their_dev_pct = dev;
        EXPECT_TRUE(_convention_note(res, a, a, pa, pb, inv)) << dev;
    }
    // Without a measured deviation there is nothing to explain, and the prediction alone must not
    // produce a note.
    inv.their_dev_pct.reset();
    EXPECT_FALSE(_convention_note(res, a, a, pa, pb, inv));

    // The radius must exceed ours by more than 0.3 mm; a tiny radius predicts almost nothing.
    inv.their_dev_pct = 0.2;
    pb.header.radius = 0.3;
    EXPECT_FALSE(_convention_note(res, a, a, pa, pb, inv));
    // 0.31 predicts less than 0.002 %, yet a deviation of 0.2 % is accepted. The band therefore
    // has a fixed slack as well as a part that grows with the prediction.
    pb.header.radius = 0.31;
    EXPECT_TRUE(_convention_note(res, a, a, pa, pb, inv));

    // Other families, and an unknown model volume, never get the note.
    inv.their_dev_pct = 5.4;
    pb.header.radius = 18;
    for (const char* t : {"B", "RO", "M", "SO"}) {
        // Everything but the type stays as in the accepted case, so the refusal can come only from
        // the type.
        Facts f = a;
        f.type = base::to_q(t);
        EXPECT_FALSE(_convention_note(res, f, f, pa, pb, inv)) << t;
    }
    res.volume_in = 0;
    EXPECT_FALSE(_convention_note(res, a, a, pa, pb, inv));
    // NaN fails every ordered comparison, so a plain test for "zero or less" would let it through.
    // It has to be refused like 0, because the volume is the divisor of the prediction.
    res.volume_in = std::nan("");
    EXPECT_FALSE(_convention_note(res, a, a, pa, pb, inv));

    // A model radius still enters as rb² - ra², and the text names it.
    res.volume_in = 5000000;
    // The prediction uses the difference of the squares and not the square of the difference: 18²
    // - 6² = 288 gives 4.94 %, shown as +4,9, whereas (18 - 6)² = 144 would give half of that.
    pa.header.radius = 6;
    inv.their_dev_pct = 5.0;
    n = _convention_note(res, a, a, pa, pb, inv);
    ASSERT_TRUE(n);
    EXPECT_TRUE(n->sk.contains(u"(3D model má ostré rohy, r=6; očakávaný prírastok +4,9 %)"_s)) << n->sk.toStdString();
}

TEST(NccheckNotes, LimitWordings) {
    // The limits arrive as English sentences and are recognised by their wording, so changing such
    // a sentence where it is made also changes what the Slovak report shows.
    EXPECT_TRUE(_limit_sk(u"the plate carries blind pocket(s) / recess(es): the net section area changes from 100 to 50"_s)
                    .startsWith(u"plech má slepé vybrania / kapsy (plocha prierezu sa mení s hĺbkou); vnútorný výrez IK vo formáte " u"DSTV je vždy priechodný, hĺbku vybrania nemožno zapísať – plech"_s));
    // The Slovak sentence is a fixed one, and the measured 3.2 mm does not carry over into it.
    EXPECT_EQ(_limit_sk(u"the web is 3.2 mm off the axis of the flanges in the model; the DSTV I section has a centred web"_s),
              u"stojina je v 3D modeli mimo osi pásnic; profil I vo formáte DSTV má stojinu vždy v strede, preto je zapísaná vycentrovaná."_s);
    EXPECT_EQ(_limit_sk(u"the bar is turned / stepped (cylinder diameters 20, 30)"_s),
              u"tyč je sústružená / stupňovitá (viac priemerov); typ RU v DSTV má jediný priemer, zapísaná je rovná tyč najväčšieho priemeru."_s);
    // A limit with no Slovak wording comes back unchanged, so the reader gets the English sentence
    // and not an empty line. The text below, with a capital T and cut short, is treated the same
    // way.
    EXPECT_EQ(_limit_sk(u"compound bevel cut at the start"_s), u"compound bevel cut at the start"_s);
    EXPECT_EQ(_limit_sk(u"The web is 3.2 mm off"_s), u"The web is 3.2 mm off"_s);
}

TEST(NccheckNotes, SolidEvidenceLines) {
    // A set of measured deviations, the verdict on the part, and the one line expected from them
    // in each language.
    struct Row {
        InvView inv;
        const char* judged;
        const char *sk, *en;
    };
    // their_dev_pct is the deviation of the NC as written, and their_dev0_pct the one with the
    // model's corner radius. When both exist the second leads the sentence and the first follows
    // as a remark.
    InvView base;
    base.their_dev_pct = 5.56;
    base.their_dev0_pct = 0.02;
    base.ours_dev_pct = 0.1;
    base.vol_ok = true;
    base.ang_pct = 0.0;
    InvView only_d;
    only_d.their_dev_pct = -1.234;
    InvView only_d0;
    only_d0.their_dev0_pct = 0.5;
    // vol_ok has three states. Here it is false, whereas in only_d it is not set, and a conflict
    // without a value is worded as being within the tolerance.
    InvView conflict_bad = only_d;
    conflict_bad.vol_ok = false;
    // Sets every optional remark at once, to fix their order in the sentence. In base the share of
    // the slanted ends is 0 and adds no remark.
    InvView all = base;
    all.ang_pct = 1.5;
    all.ours_dev_pct = -0.8;
    InvView near = only_d;
    near.their_dev0_pct = -1.034;  // 0.2 apart: no remark
    // Our own deviation is mentioned only above 0.3 %, so exactly 0.3 stays silent; 0.31 is tried
    // further down.
    InvView ours_edge = only_d;
    ours_edge.ours_dev_pct = 0.3;
    // The verdict chooses the ending. PASS and EQUIV say that the NC describes the model. CONFLICT
    // and PAIRING say whether the volume is within the tolerance, which depends on vol_ok. LIMIT,
    // FAIL and UNVERIFIED end with "indicative", even where vol_ok is true. The fourth row is used
    // again by its index below, so new rows belong at the end.
    const Row rows[] = {
        {base, "PASS",
         "Teleso zostavené z NC projektanta: objem +0,02 % oproti 3D modelu (s rovnakým polomerom rohov ako 3D model; bez úpravy "
         "polomeru +5,56 %) – NC popisuje 3D model.",
         "Solid built from the customer NC: volume +0.02 % against the 3D model (with the same corner radius as the 3D model; as "
         "written +5.56 %) - the NC describes the model."},
        {only_d, "EQUIV", "Teleso zostavené z NC projektanta: objem -1,23 % oproti 3D modelu – NC popisuje 3D model.",
         "Solid built from the customer NC: volume -1.23 % against the 3D model - the NC describes the model."},
        {only_d0, "LIMIT", "Teleso zostavené z NC projektanta: objem +0,5 % oproti 3D modelu (orientačne).",
         "Solid built from the customer NC: volume +0.5 % against the 3D model (indicative)."},
        {conflict_bad, "CONFLICT",
         "Teleso zostavené z NC projektanta: objem -1,23 % oproti 3D modelu – teleso z NC sa od 3D modelu líši (objem / povrch / "
         "momenty zotrvačnosti sa nezhodujú).",
         "Solid built from the customer NC: volume -1.23 % against the 3D model - the solid of the NC differs from the model (volume "
         "/ area / moments of inertia disagree)."},
        {only_d, "CONFLICT",
         "Teleso zostavené z NC projektanta: objem -1,23 % oproti 3D modelu – objem je v tolerancii, rozdiel tvoria len prvky "
         "uvedené vyššie.",
         "Solid built from the customer NC: volume -1.23 % against the 3D model - the volume is within the tolerance, the "
         "difference consists of the features listed above."},
        {only_d, "PAIRING",
         "Teleso zostavené z NC projektanta: objem -1,23 % oproti 3D modelu – objem je v tolerancii, rozdiel tvoria len prvky "
         "uvedené vyššie.",
         "Solid built from the customer NC: volume -1.23 % against the 3D model - the volume is within the tolerance, the "
         "difference consists of the features listed above."},
        {all, "FAIL",
         "Teleso zostavené z NC projektanta: objem +0,02 % oproti 3D modelu (s rovnakým polomerom rohov ako 3D model; bez úpravy "
         "polomeru +5,56 %) (z toho 1,5 % tvoria šikmé konce zapísané uhlami hlavičky – builder plechu ich ignoruje) (naše NC1 z "
         "modelu: -0,8 % – zjednodušenie tvaru, napr. šikmé hrany profilu) (orientačne).",
         "Solid built from the customer NC: volume +0.02 % against the 3D model (with the same corner radius as the 3D model; as "
         "written +5.56 %) (1.5 % of it are the slanted ends written as header angles - the plate builder ignores them) (our NC1 of "
         "the model: -0.8 % - a simplification of the shape, e.g. the sloped edges of the profile) (indicative)."},
        {near, "UNVERIFIED", "Teleso zostavené z NC projektanta: objem -1,03 % oproti 3D modelu (orientačne).",
         "Solid built from the customer NC: volume -1.03 % against the 3D model (indicative)."},
        {ours_edge, "UNVERIFIED", "Teleso zostavené z NC projektanta: objem -1,23 % oproti 3D modelu (orientačne).",
         "Solid built from the customer NC: volume -1.23 % against the 3D model (indicative)."},
    };
    for (const Row& r : rows) {
        // Each row gets a fresh report, so the size of 1 counts the line of this call alone.
        PartReport rep;
        _solid_evidence(r.inv, rep, base::to_q(r.judged));
        ASSERT_EQ(rep.evidence_sk.size(), 1) << r.sk;
        ASSERT_EQ(rep.evidence_en.size(), 1) << r.en;
        EXPECT_EQ(rep.evidence_sk[0], base::to_q(r.sk));
        EXPECT_EQ(rep.evidence_en[0], base::to_q(r.en));
    }
    InvView gap = only_d;
    gap.their_dev0_pct = -0.834;  // 0.4 apart
    PartReport rep;
    _solid_evidence(gap, rep, u"PASS"_s);
    // The two deviations are now 0.4 apart, against 0.2 in the table, so the figure as written is
    // added. The limit for that remark lies between the two.
    EXPECT_TRUE(rep.evidence_en[0].contains(u"as written -1.23 %"_s)) << rep.evidence_en[0].toStdString();
    InvView ours31 = only_d;
    ours31.ours_dev_pct = 0.31;
    rep = {};
    _solid_evidence(ours31, rep, u"PASS"_s);
    EXPECT_TRUE(rep.evidence_sk[0].contains(u"(naše NC1 z modelu: +0,31 %"_s)) << rep.evidence_sk[0].toStdString();

    // An error replaces every deviation; nothing at all gives no line.
    InvView err = base;
    // The deviations and vol_ok of base are still set, and none of them may reach the text: a
    // solid that could not be built has no volume to speak of. The message of the failure is
    // quoted as it came.
    err.their_err = u"BuildError: boolean BRepAlgoAPI_Cut failed"_s;
    rep = {};
    _solid_evidence(err, rep, u"CONFLICT"_s);
    EXPECT_EQ(rep.evidence_sk, QStringList{u"NC projektanta sa nepodarilo zostaviť do telesa (BuildError: boolean BRepAlgoAPI_Cut failed)."_s});
    EXPECT_EQ(rep.evidence_en, QStringList{u"The customer NC could not be built into a solid (BuildError: boolean BRepAlgoAPI_Cut failed)."_s});
    rep = {};
    _solid_evidence(InvView{}, rep, u"PASS"_s);
    EXPECT_TRUE(rep.evidence_sk.isEmpty());
    EXPECT_TRUE(rep.evidence_en.isEmpty());

    // From the part comparison's record: a key without a value is absent.
    judge::PairRecord pr;
    pr.their_err = base::to_q("");
    pr.their_dev_pct = -1.234;
    // This key is present but holds no value, unlike their_dev0_pct, which is not set at all. Both
    // must arrive as absent.
    pr.ours_dev_pct = std::optional<double>{};
    pr._vol_ok = std::optional<bool>{false};
    const InvView v = inv_view(pr);
    EXPECT_FALSE(v.their_dev0_pct);
    EXPECT_FALSE(v.ours_dev_pct);
    // A stored false must stay a value and not turn into "absent", since the two lead to opposite
    // sentences for a conflict. The outer check also comes before the value is read.
    ASSERT_TRUE(v.vol_ok);
    EXPECT_FALSE(*v.vol_ok);
    rep = {};
    _solid_evidence(v, rep, u"CONFLICT"_s);
    // The record holds the same figures as the table's row for a failed volume, -1.234 and false,
    // so it must lead to the same sentence.
    EXPECT_EQ(rep.evidence_sk, QStringList{base::to_q(rows[3].sk)});
}

// ---------------------------------------------------------------------------
// Records and tables

TEST(NccheckRecords, DefaultsLabelsAndOrder) {
    const PartReport rep;
    // A report starts as not comparable, so a part that no check has reached cannot pass for a
    // match.
    EXPECT_EQ(rep.status, NOT_COMPARABLE);
    EXPECT_EQ(rep.qty, 1);
    EXPECT_TRUE(rep.diffs.empty() && rep.notes_sk.isEmpty() && rep.limit_en.isEmpty() && rep.summary_sk.isEmpty());
    NcFile f1, f2;
    f1.used_by << u"B1"_s;
    // Filling the list of one file must leave the other empty, so each record has a list of its
    // own.
    EXPECT_TRUE(f2.used_by.isEmpty());

    EXPECT_EQ(LABEL.at(MATCH).sk, u"ZHODA"_s);
    EXPECT_EQ(LABEL.at(DIFFERENT).sk, u"ROZDIEL"_s);
    EXPECT_EQ(LABEL.at(UNCERTAIN).sk, u"NEISTÉ"_s);
    // QString counts UTF-16 units. Six means that É is stored as one character and that the source
    // text was read in the right encoding; a wrong one would usually make the label longer.
    EXPECT_EQ(LABEL.at(UNCERTAIN).sk.size(), 6);
    EXPECT_EQ(LABEL.at(NOT_COMPARABLE).sk, u"NEPORIADNE"_s);
    EXPECT_EQ(LABEL.at(NOT_COMPARABLE).en, u"NOT COMPARABLE"_s);
    // The table is keyed by the Slovak word, accents included, so renaming a tier in one place
    // makes at() fail here.
    EXPECT_EQ(_TIER_EN.at(u"ISTÝ"_s), u"CERTAIN"_s);
    EXPECT_EQ(_TIER_EN.at(u"PRAVDEPODOBNÝ"_s), u"PROBABLE"_s);
    EXPECT_EQ(_TIER_EN.at(u"NEPREUKÁZANÝ"_s), u"UNPROVEN"_s);

    // Gives the rank of a code for ordering a report, starting at 0 for the profile. It is
    // separate from the order in which diff_facts finds things: here extra holes come before
    // missing ones.
    EXPECT_EQ(diff_place(u"PROFILE"_s), 0);
    EXPECT_EQ(diff_place(u"HOLES_EXTRA"_s), 3);
    EXPECT_LT(diff_place(u"HOLES_EXTRA"_s), diff_place(u"HOLES_MISSING"_s));
    EXPECT_EQ(diff_place(u"SOLID"_s), 11);
    // An unknown code gets 20, behind the known ones checked here, so it is placed late and does
    // not cause an error.
    EXPECT_EQ(diff_place(u"SOMETHING"_s), 20);
    EXPECT_EQ(NC_EXT, (QStringList{u".nc1"_s, u".nc"_s, u".nc2"_s, u".dstv"_s}));
    EXPECT_EQ(FILLET_K.at(u"I"_s), 4);
    EXPECT_EQ(FILLET_K.at(u"L"_s), 1);
    EXPECT_FALSE(FILLET_K.contains(u"B"_s));
}

}  // namespace

}  // namespace nccheck_diff_test
