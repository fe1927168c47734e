// The verdict on a pair of NC files: cause kinds, the small rules, the
// conflict tiers and every rule of the verdict, on hand-made inputs.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/text.hpp"
#include "step2nc1/judge/judge.hpp"
#include "step2nc1/judge/judge_detail.hpp"

namespace step2nc1::judge {
// Readable failures: a verdict printed as its texts.
void PrintTo(const Verdict& v, std::ostream* os) {
    *os << (v.verdict + " / " + v.code + " / " + v.tier + "\n  causes: " + v.causes.join(" | ") +
            "\n  evidence: " + v.evidence.join(" | "))
               .toStdString();
}
}  // namespace step2nc1::judge

namespace judge_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::driver;
using namespace step2nc1::judge;

using namespace Qt::StringLiterals;

// Builds a hole from the few fields these tests vary. Face is fixed and sl repeats the diameter,
// so two holes made here differ by diameter, slot flag and typ alone. A typ of "s" marks a
// countersink for _cones, and the empty default a plain hole.
NcHole judge_hole(double d, bool slot = false, const char* typ = "") {
    NcHole h;
    h.face = QStringLiteral("v");
    h.d = d;
    h.sl = d;
    h.slot = slot;
    h.typ = QString::fromLatin1(typ);
    return h;
}
// Plain round holes, one per diameter in the order given. Repeated diameters stay as separate
// holes, which the counting tests rely on: {18, 18, 22} is three holes, not two.
std::vector<NcHole> holes(std::initializer_list<double> ds) {
    std::vector<NcHole> out;
    for (double d : ds) out.push_back(judge_hole(d));
    return out;
}

// Sorts cause texts into kinds by their wording. Blank texts, texts in brackets and those starting
// with SUSPECT, REJECT or ERROR yield no kind, while a text no rule knows becomes OTHER. The
// wording "hole(s)" wins over a leading "length", so "length 1000 vs 1002 and 2 hole(s)" is HOLES
// and not ENV.
TEST(JudgeRules, KindsOfCauseTexts) {
    struct Case {
        QStringList causes;
        QStringList kinds;
    } cases[] = {
        {{}, {}},
        {{"", "   ", "(a note)", "SUSPECT: own rebuild differs from the STEP", "REJECT: x", "ERROR: y"}, {}},
        {{"type I!=U"}, {"ENV"}},
        {{"plate 10x200 vs 12x200"}, {"ENV"}},
        {{"plate thickness 10 vs 12"}, {"ENV"}},
        {{"section 200x100 vs 210x100"}, {"ENV"}},
        {{"diameter 168.3 vs 170"}, {"ENV"}},
        {{"wall 3.2 vs 3.6"}, {"ENV"}},
        {{"tf 7.37 vs 8.5"}, {"ENV"}},
        {{"tw 5 vs 6"}, {"ENV"}},
        {{"length 1000 vs 1002"}, {"ENV"}},
        {{"lengthy text"}, {"ENV"}},  // a prefix, not a word
        {{"length 1000 vs 1002 and 2 hole(s)"}, {"HOLES"}},
        {{"angles (0.0, 30.0, 0.0, 0.0) vs (0.0, 45.0, 0.0, 0.0)"}, {"ANG"}},
        {{"holes 4 vs 5"}, {"HOLES"}},
        {{"2 hole(s) of theirs without a match"}, {"HOLES"}},
        {{"hole 4 vs 5"}, {"OTHER"}},  // the singular is no hole cause
        {{"outline area 1000 vs 1100"}, {"CUTS"}},
        {{"cut-out area 10 vs 20"}, {"CUTS"}},
        {{"IK 1 vs 2"}, {"CUTS"}},
        {{"AK end cuts / cut-outs: 1 piece(s) removing 10 mm2 vs 0 removing 0 mm2"}, {"CUTS"}},
        {{"solid differs from theirs (V +1.25%, area -0.40%)"}, {"SOLID"}},
        {{"compare failed: ValueError: x"}, {"OTHER"}},
        {{"  type I!=U  ", "IK 1 vs 2", "holes 1 vs 2", "type U!=I"}, {"ENV", "CUTS", "HOLES"}},
    };
    // The causes go into the failure message because the rows carry no name of their own.
    for (const auto& c : cases) {
        // The expectation is collected as a set, so order and repeats do not count. In the last
        // row four causes give three kinds, since "type I!=U" and "type U!=I" both come to ENV.
        Kinds want;
        for (const QString& k : c.kinds) want.insert(k);
        EXPECT_EQ(kinds_of(c.causes), want) << c.causes.join(" | ").toStdString();
    }
}

TEST(JudgeRules, ThicknessLengthAndEnvelopeTests) {
    struct Len {
        const char* c;
        double diff;
        bool hard;
    } lens[] = {
        {"length 1000 vs 1001.5", 1.5, false},
        {"length 1000 vs 1001.6", 1.6, true},
        {"length 1000 vs", 99.0, true},
        {"length 1000 vs abc", 99.0, true},
        {"length 2078 vs 2050", 28.0, true},
    };
    for (const auto& l : lens) {
        // A small tolerance is needed here because 1001.6 - 1000 is not exactly 1.6 in binary.
        EXPECT_NEAR(_len_diff(base::to_q(l.c)), l.diff, 1e-9) << l.c;
        EXPECT_EQ(_hard_env({base::to_q(l.c)}), l.hard) << l.c;
    }
    // Type, plate thickness, section and diameter are hard by their wording, without a look at how
    // far the numbers are apart.
    EXPECT_TRUE(_hard_env({"type I!=U"}));
    EXPECT_TRUE(_hard_env({"plate thickness 10 vs 12"}));
    EXPECT_TRUE(_hard_env({"section 1x2 vs 3x4"}));
    EXPECT_TRUE(_hard_env({"diameter 1 vs 2"}));
    // Wall, flange and web thicknesses belong to the ENV kind in the test above and still are not
    // hard. Keep the two notions apart: a hard envelope can lead to PAIRING under B1, whereas a
    // thickness on its own ends as an envelope conflict in the verdict tests below.
    EXPECT_FALSE(_hard_env({"wall 3 vs 4", "tf 7 vs 9", "tw 1 vs 3", "IK 1 vs 2"}));
    // kinds_of strips the same kind of text before it looks at it ("  type I!=U  " is ENV there),
    // so the two functions disagree on padded causes and callers must pass this one clean text.
    EXPECT_FALSE(_hard_env({" type I!=U"}));  // tested unstripped
    // No cause at all is no hard difference.
    EXPECT_FALSE(_hard_env({}));

    EXPECT_EQ(tolrel_of("U"), 0.8);
    EXPECT_EQ(tolrel_of("T"), 0.8);
    EXPECT_EQ(tolrel_of("L"), 0.4);
    EXPECT_EQ(tolrel_of("I"), 0.15);
    EXPECT_EQ(tolrel_of("B"), 0.15);
    EXPECT_EQ(tolrel_of(QString()), 0.15);
}

TEST(JudgeRules, FlatBarAnglesAndHoleLists) {
    // A flat bar with the two header angles under test. The defaults are 100 wide and 10 thick;
    // type and dimensions can be replaced to reach the cases where no correction applies.
    auto bar = [](double a0, double a1, const char* type = "B", double h = 100, double b = 10) {
        Facts f;
        f.type = QString::fromLatin1(type);
        f.h = h;
        f.b = b;
        f.angles = {a0, a1, 0, 0};
        return std::optional<Facts>(f);
    };
    // The triangle cut off at one end, as a percentage of the volume: 0.5 * 10 * 100 * 100 * tan
    // 30° = 28867.5 mm3, which is 2.8868 % of 1e6.
    EXPECT_NEAR(flat_bar_angle_pct(bar(30, 0), 1e6), 2.8868, 1e-4);
    // The larger dimension is squared as the width and the smaller one is the thickness. Taking
    // them by name would give 0.5 * 100 * 10 * 10 * tan 30°, a tenth of the right value.
    EXPECT_NEAR(flat_bar_angle_pct(bar(0, 30, "B", 10, 100), 1e6), 2.8868, 1e-4);  // h and b in either order
    // Two angles of 0.05 degrees are noise and give exactly zero. Next to a real angle the same
    // 0.05 is added in, as the check with 30 and 0.05 below shows; there it is worth about 0.004
    // %.
    EXPECT_EQ(flat_bar_angle_pct(bar(0.05, -0.05), 1e6), 0.0);
    // A right angle is held at 89 degrees, because the tangent grows without bound towards 90 and
    // would swamp the result.
    EXPECT_NEAR(flat_bar_angle_pct(bar(90, 0), 1e6), flat_bar_angle_pct(bar(89, 0), 1e6), 1e-12);
    // The held value is still large, about 286 % here (tan 89° is 57.29), so the result is not
    // limited to 100.
    EXPECT_GT(flat_bar_angle_pct(bar(89, 0), 1e6), 100.0);
    // Both angles count once one of them is noticeable.
    EXPECT_NEAR(flat_bar_angle_pct(bar(30, 0.05), 1e6),
                100 * 0.5 * 10 * 100 * 100 * (std::tan(std::numbers::pi / 6) + std::tan(0.05 * std::numbers::pi / 180)) / 1e6, 1e-12);
    // From here on come the inputs that give no correction: another section type, a zero volume,
    // no volume, a zero thickness and no facts at all. Each returns 0.0, so a caller can subtract
    // the result without testing for it first, and the zero volume is not divided by.
    EXPECT_EQ(flat_bar_angle_pct(bar(30, 0, "I"), 1e6), 0.0);
    EXPECT_EQ(flat_bar_angle_pct(bar(30, 0), 0.0), 0.0);
    EXPECT_EQ(flat_bar_angle_pct(bar(30, 0), std::nullopt), 0.0);
    EXPECT_EQ(flat_bar_angle_pct(bar(30, 0, "B", 100, 0), 1e6), 0.0);
    EXPECT_EQ(flat_bar_angle_pct(std::nullopt, 1e6), 0.0);

    // One hole of each sort plus a second round one. The plain slot of 18 must turn up in neither
    // list: _rounds takes holes that are neither slot nor countersunk, _cones goes by the typ and
    // ignores the slot flag.
    const std::vector<NcHole> mixed{judge_hole(18), judge_hole(18, true), judge_hole(20, false, "s"), judge_hole(22, true, "s"), judge_hole(24)};
    std::vector<double> r, c;
    for (const NcHole& h : _rounds(mixed)) r.push_back(h.d);
    for (const NcHole& h : _cones(mixed)) c.push_back(h.d);
    // Order is kept as well as content, since the vectors are compared element by element.
    EXPECT_EQ(r, (std::vector<double>{18, 24}));
    EXPECT_EQ(c, (std::vector<double>{20, 22}));  // a countersunk slot is a countersink

    // Holes are paired off one to one. One 18 and one 22 find a partner; the second 18 on the left
    // and the second 22 on the right stay alone, which makes 2. Counting every hole that has some
    // partner would give 3.
    EXPECT_EQ(_common_holes(holes({18, 18, 22}), holes({18, 22, 22})), 2);
    // Diameters 0.5 mm apart still count as the same hole, 0.7 mm apart they do not.
    EXPECT_EQ(_common_holes(holes({17.5}), holes({18.0})), 1);
    EXPECT_EQ(_common_holes(holes({17.3}), holes({18.0})), 0);
    // An empty list on either side has nothing in common with the other.
    EXPECT_EQ(_common_holes({}, holes({18})), 0);
    EXPECT_EQ(_common_holes(holes({18}), {}), 0);
}

// Grades a conflict from two sources, hole counts and rebuilt volumes. The hole rule wants a HOLES
// kind, and each rule that applies adds its own sentence. The volume rule is CERTAIN from 2.0 %
// and PROBABLE from 0.6 %. With no sentence from either rule, the tier is UNPROVEN with a fixed
// fallback text.
TEST(JudgeTiers, HoleAndVolumeRules) {
    const Kinds hk{QStringLiteral("HOLES")};
    const Kinds cuts{QStringLiteral("CUTS")};
    // 12 customer holes that are no slots, 2 countersunk, plus a slot.
    std::vector<NcHole> ht = holes({18, 18, 18, 18, 18, 18, 18, 18, 18, 18});
    // With these the customer list has 13 entries: 10 round holes, 2 countersinks and 1 slot. The
    // count rule compares the 10 and the 2, while the sentence about positions prints the full 13.
    ht.push_back(judge_hole(20, false, "s"));
    ht.push_back(judge_hole(20, false, "s"));
    ht.push_back(judge_hole(18, true));
    // Our own eight holes. The sentence about positions takes its "holes in the model" from this
    // list and not from the census, which is why the row with a count of 10 still prints 8.
    const std::vector<NcHole> ho = holes({18, 18, 18, 18, 18, 18, 18, 18});
    // A pair record holding nothing but the hole census: the effective count, the raw count and
    // the cones. An empty argument leaves the field unset.
    auto rec = [](std::optional<int> n_eff, std::optional<int> step_holes, std::optional<int> cones) {
        PairRecord inv;
        // The field is an optional inside an optional. Wrapping the number sets both layers; when
        // the outer one stays empty, the effective count was not worked out and conflict_tier uses
        // step_holes, as the row with only step_holes = 8 shows.
        if (n_eff) inv._step_n_eff = std::optional<int>(*n_eff);
        inv.step_holes = step_holes;
        inv.step_cones = cones;
        return inv;
    };
    struct Case {
        const char* what;
        // Deviation of the customer solid from the model in percent; empty when that solid was not
        // rebuilt, which switches the volume rule off.
        std::optional<double> dv_t0;
        // Our own deviation, which is subtracted from the customer's before grading. So 2.5
        // against 0.5 is +2.00, and 1.2 against -1.0 is +2.20 and CERTAIN though neither value
        // reaches 2.0 by itself. The sign is printed, but the size decides: 0.1 against 0.7 is
        // -0.60 and PROBABLE.
        double dv_o;
        Kinds kinds;
        // theirs_ok set means the customer holes fit the census, so the hole rule has nothing to
        // say. The count rule needs ours_ok_holes and proof; without either of them, 10 holes
        // against 8 sinks from CERTAIN to PROBABLE. ours_ok cleared switches the volume rule off,
        // even for a difference of 5 %.
        bool theirs_ok, ours_ok_holes, proof, ours_ok;
        PairRecord inv;
        QString tier;
        // Sentences of both rules are joined with "; " and the stronger tier stands. In the last
        // row the hole count is CERTAIN and the 0.70 % that follows, PROBABLE on its own, does not
        // lower it.
        const char* evidence;
    } cases[] = {
        {"nothing to grade", std::nullopt, 0, cuts, false, true, true, true, rec(8, {}, 2), TIER_UNPROVEN,
         "only a cut outline differs; the volumes agree"},
        {"holes agree with the census", std::nullopt, 0, hk, true, true, true, true, rec(8, {}, 2), TIER_UNPROVEN,
         "only a cut outline differs; the volumes agree"},
        {"extra holes", std::nullopt, 0, hk, false, true, true, true, rec(8, {}, 2), TIER_CERTAIN,
         "the customer NC has 10 round holes, the model has 8: the NC drills 2 hole(s) the model does not have"},
        {"missing holes", std::nullopt, 0, hk, false, true, true, true, rec(12, {}, 2), TIER_CERTAIN,
         "the customer NC has 10 round holes, the model has 12: 2 hole(s) of the model are missing in the NC"},
        {"counts agree: positions", std::nullopt, 0, hk, false, true, true, true, rec(10, {}, 2), TIER_PROBABLE,
         "the holes of the customer NC are at other positions / have other diameters than the model's (8 holes in "
         "the model, 13 in the NC)"},
        {"census count when the effective one is missing", std::nullopt, 0, hk, false, true, true, true,
         rec({}, 8, 2), TIER_CERTAIN,
         "the customer NC has 10 round holes, the model has 8: the NC drills 2 hole(s) the model does not have"},
        {"countersinks without cones", std::nullopt, 0, hk, false, true, true, true, rec(10, {}, {}), TIER_CERTAIN,
         "the customer NC has 2 countersinks, the model has 0: the NC drills what the model does not have"},
        {"no proof", std::nullopt, 0, hk, false, true, false, true, rec(8, {}, 2), TIER_PROBABLE,
         "the holes of the customer NC are at other positions / have other diameters than the model's (8 holes in "
         "the model, 13 in the NC)"},
        {"ours off the census", std::nullopt, 0, hk, false, false, true, true, rec(8, {}, 2), TIER_PROBABLE,
         "the holes of the customer NC are at other positions / have other diameters than the model's (8 holes in "
         "the model, 13 in the NC)"},
        {"2.0 off", 2.5, 0.5, cuts, true, true, true, true, rec({}, {}, {}), TIER_CERTAIN,
         "the solid built from the customer NC is +2.00 % away from the model (radius neutral)"},
        {"0.6 off", 0.1, 0.7, cuts, true, true, true, true, rec({}, {}, {}), TIER_PROBABLE,
         "the solid built from the customer NC is -0.60 % away from the model (radius neutral)"},
        {"below 0.6 still says so", 0.0, 0.0, cuts, true, true, true, true, rec({}, {}, {}), TIER_UNPROVEN,
         "the solid built from the customer NC is +0.00 % away from the model (radius neutral)"},
        {"1.2 against -1.0", 1.2, -1.0, cuts, true, true, true, true, rec({}, {}, {}), TIER_CERTAIN,
         "the solid built from the customer NC is +2.20 % away from the model (radius neutral)"},
        {"our conversion not OK: no volume rule", 5.0, 0.0, cuts, true, true, true, false, rec({}, {}, {}),
         TIER_UNPROVEN, "only a cut outline differs; the volumes agree"},
        {"certain holes then a small volume", 0.7, 0.0, hk, false, true, true, true, rec(8, {}, 2), TIER_CERTAIN,
         "the customer NC has 10 round holes, the model has 8: the NC drills 2 hole(s) the model does not have; the "
         "solid built from the customer NC is +0.70 % away from the model (radius neutral)"},
    };
    // The row name is attached to both checks, since many rows share the same tier and text.
    for (const auto& c : cases) {
        const auto [tier, ev] =
            conflict_tier(c.dv_t0, c.dv_o, c.kinds, c.theirs_ok, c.ours_ok_holes, c.proof, c.ours_ok, c.inv, ho, ht);
        EXPECT_EQ(tier, c.tier) << c.what;
        EXPECT_EQ(ev, base::to_q(c.evidence)) << c.what;
    }
    // Three countersinks and a model with no cone count at all.
    const std::vector<NcHole> sunk{judge_hole(20, false, "s"), judge_hole(20, false, "s"), judge_hole(20, false, "s")};
    // The round holes agree at 0 against 0, so the countersinks alone decide. A missing cone count
    // is read as zero cones and not as unknown, which makes the result CERTAIN.
    EXPECT_EQ(conflict_tier(std::nullopt, 0, hk, false, true, true, true, rec(0, {}, {}), {}, sunk),
              std::pair(TIER_CERTAIN, QStringLiteral("the customer NC has 3 countersinks, the model has 0: the NC drills "
                                                     "what the model does not have")));
    // Ranks grow with certainty, so tiers can be compared as numbers.
    EXPECT_EQ(tier_rank(TIER_CERTAIN), 2);
    EXPECT_EQ(tier_rank(TIER_UNPROVEN), 0);
    // The tiers are stored as Slovak words, accents included, and tier_en turns them into English.
    // The literals here pin the stored spelling, so changing a constant alone fails the test.
    EXPECT_EQ(TIER_PROBABLE, u"PRAVDEPODOBNÝ"_s);
    EXPECT_EQ(tier_en(TIER_UNPROVEN), u"UNPROVEN"_s);
    EXPECT_EQ(tier_en(u"NEPREUKÁZANÝ"_s), u"UNPROVEN"_s);
    EXPECT_EQ(tier_en(u"ISTÝ"_s), u"CERTAIN"_s);
    EXPECT_EQ(tier_en(TIER_PROBABLE), u"PROBABLE"_s);
}

// ---------------------------------------------------------------------------
// The verdict

struct Pair {
    // The arguments of one judge() call, kept together so that a table row can change whichever it
    // needs. inv is both input and output: the verdict leaves its working values there.
    Result res;
    CmpRes cmp;
    PairRecord inv;
    // The pairing tier, empty by default. The tests set it to "B1", for which an envelope
    // difference or the lack of a common hole can mean that the files belong to different parts.
    QString meta;
    // Text of a conflict already known for this pair; unset means there is none.
    std::optional<QString> known;
};

// Facts of a part 1000 long with a 200 x 100 section. Both sides of a pair start from the same
// values; the flat bar cases replace h, b and the angles themselves.
Facts judge_facts_of(const char* type, std::vector<NcHole> hs = {}) {
    Facts f;
    f.type = QString::fromLatin1(type);
    f.L = 1000;
    f.h = 200;
    f.b = 100;
    f.holes = std::move(hs);
    return f;
}

// Ours OK, both files compared with the given causes, the customer solid
// rebuilt `dv_t0` percent off the model.
Pair pair(QStringList causes, std::optional<double> dv_t0 = 0.0, const char* type = "I") {
    // The starting point is a clean conversion, so a row states only how it departs from it.
    Pair p;
    p.res.file = QStringLiteral("/m.stp");
    p.res.status = QStringLiteral("OK");
    p.res.type = QString::fromLatin1(type);
    p.res.dev_pct = 0.0;
    p.res.nc1 = QStringLiteral("/o.nc1");
    // In most rows the difference exists in these texts alone. With "type I!=U" the two fact
    // records below still carry the same type, so such a row tests how the verdict reads causes
    // and not how they are found.
    p.cmp.causes = std::move(causes);
    p.cmp.ours = judge_facts_of(type);
    p.cmp.theirs = judge_facts_of(type);
    p.inv.their_err = QString();
    // Without a value the record has neither deviations nor a model volume, which stands for a
    // customer file that was not rebuilt. The verdict then has to do without the volume evidence.
    if (dv_t0) {
        // Both deviations get the same number, so a row does not depend on which of the two is
        // read.
        p.inv.their_dev_pct = *dv_t0;
        p.inv.their_dev0_pct = *dv_t0;
        // A round volume that keeps percentages easy to follow: 1 % is 10000 mm3.
        p.inv.step_volume = 1e6;
    }
    return p;
}

// Takes the pair by value, applies the change and hands the copy back, so a row can be written as
// one expression and shares no state with the other rows.
template <class F>
Pair with(Pair p, F change) {
    change(p);
    return p;
}

// The name is spelled in full because the using directives make a plain judge mean both the
// namespace and the function. The pair is taken by reference so that a test can read the working
// values written into p.inv afterwards.
Verdict judge_run(Pair& p) { return step2nc1::judge::judge(p.res, p.cmp, p.inv, p.meta, p.known); }

// The volume evidence for a pair with both solids exactly on the model, as pair() builds it by
// default.
const char* EV_SOLID = "solid built from the customer NC (radius neutral): +0.00 % against the STEP, ours +0.00 %";

// The verdicts reached before any weighing of causes. A part that was not converted reports its
// status and error, and the comparison text "x" is dropped. The missing file must be noticed
// before the empty cause list is: both rows without our facts have no causes either, and would
// otherwise look like PASS.
TEST(JudgeVerdict, NotConvertedNothingComparedOrNothingDiffers) {
    const QString long_error = QString(200, u'e');
    struct Case {
        const char* what;
        Pair p;
        // The rows fill a verdict in the order verdict, causes, tier, evidence, code, which is not
        // the order in which PrintTo shows them.
        Verdict v;
    } cases[] = {
        {"rejected at a limit",
         with(pair({"x"}), [](Pair& p) { p.res.status = "REJECT", p.res.error = "LIMIT: blind pocket"; }),
         {"LIMIT", {"REJECT: LIMIT: blind pocket"}, {}, {}, "rejected limit"}},
        {"an error with the same text fails",
         with(pair({"x"}), [](Pair& p) { p.res.status = "ERROR", p.res.error = "LIMIT: blind pocket"; }),
         {"FAIL", {"ERROR: LIMIT: blind pocket"}, {}, {}, "not converted"}},
        {"the error is cut to 90 characters and a known conflict named",
         with(pair({"x"}),
              [&](Pair& p) {
                  p.res.status = "REJECT";
                  // 200 characters in, 90 out. The status and its colon are put in front after the
                  // cut and do not use up any of the 90.
                  p.res.error = long_error;
                  // The known conflict is added to the text but does not change the outcome: a
                  // part that failed to convert stays FAIL.
                  p.known = QStringLiteral("same as 746_1");
              }),
         {"FAIL", {"REJECT: " + QString(90, u'e') + " (known detailer conflict: same as 746_1)"}, {}, {},
          "not converted"}},
        {"nothing differs", pair({}), {"PASS", {}, {}, {}, {}}},
        // Converted, but our file never reached the comparison: only their
        // facts came back.
        {"our file missing",
         with(pair({}), [](Pair& p) { p.cmp.ours.reset(), p.inv = {}; }),
         {"FAIL", {"OK: our NC1 file was not compared (missing)"}, {}, {}, "not converted"}},
        {"our file missing, theirs unreadable too",
         with(pair({}), [](Pair& p) { p.cmp = {}, p.inv = {}, p.res.status = "WARN"; }),
         {"FAIL", {"WARN: our NC1 file was not compared (missing)"}, {}, {}, "not converted"}},
    };
    // Not const, since judge_run writes into the pair of the row.
    for (auto& c : cases) {
        EXPECT_EQ(judge_run(c.p), c.v) << c.what;
        // Neither the early verdicts nor PASS write working values.
        EXPECT_FALSE(c.p.inv._vol_ok || c.p.inv._ang_pct || c.p.inv._step_n_eff) << c.what;
    }
}

// Our own rebuild is off the model, so our file cannot serve as the measure. The suspect sentence
// comes first in the causes. A LIMIT note or equal facts lead to LIMIT, B1 with a hard envelope to
// PAIRING, and a hole census that backs us to CONFLICT even so; what remains is FAIL, blaming us
// or neither file.
TEST(JudgeVerdict, OurConversionNotOk) {
    const QString suspect = QStringLiteral("SUSPECT: own rebuild differs from the STEP");
    // Used when no LIMIT note explains the deviation but nothing differs from the customer file:
    // two files with the same shape and the same error point to the format.
    const QString limit_sentence =
        QStringLiteral("(our NC1 equals the detailer's in every compared fact and in the rebuilt solid: the part "
                       "carries a feature the NC1 format / builder cannot express)");
    // Ours is put 1.5 % off the model, the figure that returns as "ours +1.50 %" in the row where
    // neither file fits.
    auto suspect_pair = [](QStringList causes, std::optional<double> dv_t0, const char* type = "I") {
        return with(pair(std::move(causes), dv_t0, type), [](Pair& p) { p.res.status = "SUSPECT", p.res.dev_pct = 1.5; });
    };
    // Adds the warning that documents a format limit. The text matters beyond its prefix: with a
    // note that the STEP solid is defective, the hole census no longer proves anything and the
    // same 2 vs 3 holes stay LIMIT instead of CONFLICT.
    auto limit = [](Pair p, const char* note = "LIMIT: stepped bar") {
        p.res.warnings << QString::fromLatin1(note);
        return p;
    };
    // Gives the model a number of round holes. With 2 in the model, 2 in ours and 3 in theirs, the
    // count speaks for us although our volume does not.
    auto census = [](Pair p, int n) {
        p.inv.step_holes = n;
        return p;
    };
    struct Case {
        const char* what;
        Pair p;
        Verdict v;
    } cases[] = {
        {"a limit note and nothing else", limit(suspect_pair({}, std::nullopt)),
         {"LIMIT", {suspect + " (documented format limit, see the LIMIT note)"}, {}, {}, "limit"}},
        {"a known conflict does not count when ours is suspect",
         with(limit(suspect_pair({}, std::nullopt)), [](Pair& p) { p.known = QStringLiteral("same as 746_1"); }),
         {"LIMIT", {suspect + " (documented format limit, see the LIMIT note)"}, {}, {}, "limit"}},
        {"no limit note, equal facts", suspect_pair({}, std::nullopt),
         {"LIMIT", {suspect, limit_sentence}, {}, {}, "limit"}},
        {"a limit, B1 and a hard envelope with a wrong customer volume",
         with(limit(suspect_pair({"type I!=U"}, 9.0)), [](Pair& p) { p.meta = "B1"; }),
         {"PAIRING",
          {suspect + " (documented format limit, see the LIMIT note)", "type I!=U",
           "(tier B1: the envelope of the NC part differs from the STEP solid)"},
          {},
          {},
          "pairing"}},
        {"a limit and the census against their holes",
         with(census(limit(suspect_pair({"holes 2 vs 3"}, std::nullopt)), 2),
              [](Pair& p) { p.cmp.ours->holes = holes({18, 18}), p.cmp.theirs->holes = holes({18, 18, 18}); }),
         {"CONFLICT",
          {suspect + " (documented format limit, see the LIMIT note)", "holes 2 vs 3",
           "(ours follows the STEP, theirs does not: the customer NC has 3 round holes, the model has 2: the NC drills "
           "1 hole(s) the model does not have)"},
          TIER_CERTAIN,
          {"holes: STEP 2 round (+0 countersinks), ours 2+0, theirs 3+0",
           "the customer NC has 3 round holes, the model has 2: the NC drills 1 hole(s) the model does not have"},
          "limit+holes"}},
        {"the same with a defective model stays a limit",
         with(census(limit(suspect_pair({"holes 2 vs 3"}, std::nullopt), "LIMIT: the STEP solid is defective"), 2),
              [](Pair& p) { p.cmp.ours->holes = holes({18, 18}), p.cmp.theirs->holes = holes({18, 18, 18}); }),
         {"LIMIT",
          {suspect + " (documented format limit, see the LIMIT note)", "holes 2 vs 3"},
          {},
          {"holes: STEP 2 round (+0 countersinks), ours 2+0, theirs 3+0"},
          "limit"}},
        {"B1 and a hard envelope without a limit note",
         with(suspect_pair({"section 200x100 vs 300x100"}, 0.0), [](Pair& p) { p.meta = "B1"; }),
         {"PAIRING",
          {suspect, "section 200x100 vs 300x100", "(tier B1: the envelope of the NC part differs from the STEP solid)"},
          {},
          {},
          "pairing"}},
        {"a rolled section 4 % off is right", suspect_pair({"IK 1 vs 2"}, 4.0),
         {"FAIL", {suspect, "IK 1 vs 2"}, {}, {}, "ours differs"}},
        {"a plate 0.6 % off is wrong", suspect_pair({"IK 1 vs 2"}, 0.6, "B"),
         {"FAIL",
          {suspect, "IK 1 vs 2", "(neither file rebuilds to the STEP: theirs +0.60 %, ours +1.50 %)"},
          {},
          {},
          "neither"}},
        {"a wrong customer volume with a hole difference", suspect_pair({"holes 1 vs 2"}, 0.6, "B"),
         {"FAIL", {suspect, "holes 1 vs 2"}, {}, {}, "ours differs"}},
    };
    for (auto& c : cases) EXPECT_EQ(judge_run(c.p), c.v) << c.what;
}

// Our rebuild fits the model, so a difference has to be explained on the customer side. A known
// conflict comes before everything else. After that B1 can turn a hard envelope into PAIRING, and
// other envelope differences become conflicts graded by conflict_tier. EQUIV is left for
// differences in encoding, when both solids fit and nothing tells them apart.
TEST(JudgeVerdict, OurConversionOk) {
    // Closing cause of an EQUIV verdict. A soft length difference does not prevent it when a
    // cut-out differs too, but is noted before it; the same 1.2 mm alone is a CONFLICT with the
    // code "length".
    const QString equiv = QStringLiteral("(both rebuild to the model; the end cut / cut-out / frame is encoded differently)");
    // The cause repeats the sentences of conflict_tier inside brackets, so a change to one of them
    // shows up twice in a row: here and in the evidence list.
    auto conflict = [](const char* ev) { return QStringLiteral("(ours follows the STEP, theirs does not: ") + base::to_q(ev) + u')'; };
    struct Case {
        const char* what;
        Pair p;
        Verdict v;
    } cases[] = {
        {"a known conflict decides whatever differs",
         with(pair({"type I!=U", "holes 1 vs 2"}), [](Pair& p) { p.known = QStringLiteral("NC2 has only an end cut"); }),
         {"CONFLICT",
          {"type I!=U", "holes 1 vs 2", "(known detailer conflict: NC2 has only an end cut)"},
          TIER_CERTAIN,
          {EV_SOLID},
          "known"}},
        {"B1, a hard envelope and a wrong customer volume",
         with(pair({"length 2078 vs 2050"}, 5.0), [](Pair& p) { p.meta = "B1"; }),
         {"PAIRING",
          {"length 2078 vs 2050",
           "(tier B1 pairs are geometric: the envelope of the NC part differs from the STEP solid, the NC file very "
           "probably belongs to another part)"},
          {},
          {},
          "pairing"}},
        {"a small length, all else agrees", pair({"length 1000 vs 1001.2"}),
         {"CONFLICT",
          {"length 1000 vs 1001.2", "(the NC length differs from the model by 1.2 mm; everything else agrees)"},
          TIER_UNPROVEN,
          {EV_SOLID},
          "length"}},
        {"1.8 mm is hard", pair({"length 1000 vs 1001.8"}),
         {"CONFLICT",
          {"length 1000 vs 1001.8", conflict("the solid built from the customer NC is +0.00 % away from the model "
                                             "(radius neutral)")},
          TIER_UNPROVEN,
          {EV_SOLID, "the solid built from the customer NC is +0.00 % away from the model (radius neutral)"},
          "envelope"}},
        {"1.8 mm under B1, the customer volume right",
         with(pair({"length 1000 vs 1001.8"}), [](Pair& p) { p.meta = "B1"; }),
         {"PAIRING",
          {"length 1000 vs 1001.8", "(the envelope of the NC part differs from the STEP solid)"},
          {},
          {},
          "pairing"}},
        // A thickness the files state otherwise is another section, whatever
        // the volumes say: an envelope conflict.
        {"tf 7.37 vs 8.5, the customer volume right", pair({"tf 7.37 vs 8.5"}),
         {"CONFLICT",
          {"tf 7.37 vs 8.5", conflict("the solid built from the customer NC is +0.00 % away from the model (radius "
                                      "neutral)")},
          TIER_UNPROVEN,
          {EV_SOLID, "the solid built from the customer NC is +0.00 % away from the model (radius neutral)"},
          "envelope"}},
        {"tf 7.37 vs 8.5, the customer volume 3 % off", pair({"tf 7.37 vs 8.5"}, 3.0),
         {"CONFLICT",
          {"tf 7.37 vs 8.5", conflict("the solid built from the customer NC is +3.00 % away from the model (radius "
                                      "neutral)")},
          TIER_CERTAIN,
          {"solid built from the customer NC (radius neutral): +3.00 % against the STEP, ours +0.00 %",
           "the solid built from the customer NC is +3.00 % away from the model (radius neutral)"},
          "envelope"}},
        {"tf 7.37 vs 8.5, the customer file not rebuilt", pair({"tf 7.37 vs 8.5"}, std::nullopt),
         {"CONFLICT",
          {"tf 7.37 vs 8.5", conflict("only a cut outline differs; the volumes agree")},
          TIER_UNPROVEN,
          {"only a cut outline differs; the volumes agree"},
          "envelope"}},
        {"a thickness 0.3 mm off, the customer volume right", pair({"tf 8.2 vs 8.5"}),
         {"CONFLICT",
          {"tf 8.2 vs 8.5", conflict("the solid built from the customer NC is +0.00 % away from the model (radius "
                                     "neutral)")},
          TIER_UNPROVEN,
          {EV_SOLID, "the solid built from the customer NC is +0.00 % away from the model (radius neutral)"},
          "envelope"}},
        {"a thickness 0.3 mm off, the customer file not rebuilt",
         with(pair({"tf 8.2 vs 8.5"}, std::nullopt), [](Pair& p) { p.inv.their_err = "BuildError: no outline"; }),
         {"CONFLICT",
          {"tf 8.2 vs 8.5", conflict("only a cut outline differs; the volumes agree")},
          TIER_UNPROVEN,
          {"only a cut outline differs; the volumes agree"},
          "envelope"}},
        {"a web one step off, the customer volume right", pair({"tw 5.6 vs 5.61"}),
         {"CONFLICT",
          {"tw 5.6 vs 5.61", conflict("the solid built from the customer NC is +0.00 % away from the model (radius "
                                      "neutral)")},
          TIER_UNPROVEN,
          {EV_SOLID, "the solid built from the customer NC is +0.00 % away from the model (radius neutral)"},
          "envelope"}},
        {"B1, no hole in common",
         with(pair({"2 hole(s) of theirs without a match"}),
              [](Pair& p) {
                  // B1 is what makes the missing common hole count as a wrong pairing. The
                  // diameters 18 and 22 are 4 mm apart, far outside the 0.5 mm that _common_holes
                  // accepts.
                  p.meta = "B1";
                  p.cmp.ours->holes = holes({18, 18});
                  p.cmp.theirs->holes = holes({22, 22});
              }),
         {"PAIRING",
          {"2 hole(s) of theirs without a match",
           "(no hole in common with the model: probably another part with the same envelope)"},
          {},
          {EV_SOLID},
          "no common hole"}},
        {"unverified: holes differ",
         with(pair({"holes 1 vs 2"}, std::nullopt), [](Pair& p) { p.cmp.ours->holes = holes({18}), p.cmp.theirs->holes = holes({18, 18}); }),
         {"CONFLICT",
          {"holes 1 vs 2", conflict("the holes of the customer NC are at other positions / have other diameters than "
                                    "the model's (1 holes in the model, 2 in the NC)")},
          TIER_PROBABLE,
          {"the holes of the customer NC are at other positions / have other diameters than the model's (1 holes in "
           "the model, 2 in the NC)"},
          "holes"}},
        {"unverified: something else differs", pair({"compare failed: ValueError: x"}, std::nullopt),
         {"FAIL", {"compare failed: ValueError: x"}, {}, {}, "unverified facts differ"}},
        {"an angle, 3 % off for an angle section",
         pair({"angles (0.0, 30.0, 0.0, 0.0) vs (0.0, 45.0, 0.0, 0.0)"}, 3.0, "L"),
         {"CONFLICT",
          {"angles (0.0, 30.0, 0.0, 0.0) vs (0.0, 45.0, 0.0, 0.0)",
           conflict("the solid built from the customer NC is +3.00 % away from the model (radius neutral)")},
          TIER_CERTAIN,
          {"solid built from the customer NC (radius neutral): +3.00 % against the STEP, ours +0.00 %",
           "the solid built from the customer NC is +3.00 % away from the model (radius neutral)"},
          "solid"}},
        {"a hole difference without any census", pair({"holes 1 vs 2"}),
         {"CONFLICT",
          {"holes 1 vs 2", conflict("the holes of the customer NC are at other positions / have other diameters than "
                                    "the model's (0 holes in the model, 0 in the NC); the solid built from the "
                                    "customer NC is +0.00 % away from the model (radius neutral)")},
          TIER_PROBABLE,
          {EV_SOLID,
           "the holes of the customer NC are at other positions / have other diameters than the model's (0 holes in "
           "the model, 0 in the NC); the solid built from the customer NC is +0.00 % away from the model (radius "
           "neutral)"},
          "holes"}},
        {"ours off the census, theirs on it",
         with(pair({"holes 1 vs 2"}),
              [](Pair& p) {
                  // The model has 2 holes, ours has 1 and theirs 2, so the census speaks for the
                  // customer. The verdict is FAIL against us although both volumes fit, and the
                  // volume evidence is left out.
                  p.inv.step_holes = 2;
                  p.cmp.ours->holes = holes({18});
                  p.cmp.theirs->holes = holes({18, 18});
              }),
         {"FAIL",
          {"holes 1 vs 2"},
          {},
          {},
          "unexplained"}},
        {"a cut-out, the solids differ by fingerprint",
         with(pair({"IK 1 vs 2"}), [](Pair& p) { p.inv.same_solid0 = false; }),
         {"CONFLICT",
          {"IK 1 vs 2",
           "(ours rebuilds to the model; the customer file differs in a fact the volume cannot decide: theirs +0.00 "
           "%, ours +0.00 %)"},
          TIER_UNPROVEN,
          {EV_SOLID},
          "undecided"}},
        // Equal facts and volume, yet the two rebuilt solids differ (a
        // cut-out moved): nothing shows it as an encoding difference.
        {"no fact differs, the solids do",
         with(pair({}),
              [](Pair& p) {
                  // This difference arrives in the record and not in the cause list. The verdict
                  // adds it to the causes, so a pair without differing facts is not passed as
                  // equal.
                  p.inv.solid_diff = QStringLiteral("solid differs from theirs (V +0.00%, area +0.90%)");
                  // This flag decides between the two outcomes: cleared, the pair is an undecided
                  // CONFLICT; left alone as in the next row, a solid difference of similar size is
                  // EQUIV.
                  p.inv.same_solid0 = false;
              }),
         {"CONFLICT",
          {"solid differs from theirs (V +0.00%, area +0.90%)",
           "(ours rebuilds to the model; the customer file differs in a fact the volume cannot decide: theirs +0.00 "
           "%, ours +0.00 %)"},
          TIER_UNPROVEN,
          {EV_SOLID},
          "undecided"}},
        {"no fact differs, the solids differ only by the radius",
         with(pair({}), [](Pair& p) { p.inv.solid_diff = QStringLiteral("solid differs from theirs (V +0.30%, area +0.10%)"); }),
         {"EQUIV", {"solid differs from theirs (V +0.30%, area +0.10%)", equiv}, {}, {EV_SOLID}, "equiv"}},
        {"a small length with a cut-out", pair({"length 1000 vs 1001.2", "IK 1 vs 2"}),
         {"EQUIV",
          {"length 1000 vs 1001.2", "IK 1 vs 2", "(length differs by 1.2 mm)", equiv},
          {},
          {EV_SOLID},
          "equiv"}},
    };
    // The whole verdict is compared, so a row also fixes the order of causes and evidence.
    for (auto& c : cases) EXPECT_EQ(judge_run(c.p), c.v) << c.what;
}

TEST(JudgeVerdict, WorkingValuesAndTheFlatBar) {
    // A flat bar whose customer file writes the end cuts as header angles:
    // the heavier customer solid is explained by the cut triangles.
    Pair p = pair({"outline area 19000 vs 20000"}, 1.1, "B");
    // Only the customer facts get the flat bar section and the angle, because the correction is
    // worked out from their header angles. Ours keeps the defaults.
    p.cmp.theirs->h = 100;
    p.cmp.theirs->b = 10;
    p.cmp.theirs->angles = {30, 0, 0, 0};
    // 2.88675 for a volume of 1e6. Using it as a factor on the volume below gives 2886751 mm3, of
    // which the triangle of 28867.5 mm3 is 1.0 %.
    const double ang = flat_bar_angle_pct(p.cmp.theirs, 1e6);
    p.inv.step_volume = 1e6 * ang;  // makes the triangles exactly 1.0 %
    const Verdict v = judge_run(p);
    // The customer solid is 1.1 % too heavy and the triangles account for 1.0 % of it. The 0.10 %
    // left over is small enough for EQUIV, and it is this remainder, not the 1.1, that the
    // evidence prints.
    EXPECT_EQ(v.verdict, u"EQUIV");
    EXPECT_EQ(v.code, u"equiv");
    EXPECT_EQ(v.causes.last(),
              u"(flat bar: end cuts written as header angles (ours: in the AK outline); both describe the model)"_s);
    EXPECT_EQ(v.evidence, QStringList{"solid built from the customer NC (radius neutral): +0.10 % against the STEP, "
                                      "ours +0.00 %"});
    // ASSERT and not EXPECT, because the next line reads the value and reading an empty optional
    // is undefined.
    ASSERT_TRUE(p.inv._ang_pct);
    EXPECT_NEAR(*p.inv._ang_pct, 1.0, 1e-12);
    // Tests both layers for presence and says nothing about the answer itself; the double star in
    // the next line reads that.
    ASSERT_TRUE(p.inv._vol_ok && *p.inv._vol_ok);
    EXPECT_EQ(**p.inv._vol_ok, true);

    // The shapes told apart at an end: an end cut at another angle is no
    // encoding of the model's, whatever the volumes (it was once EQUIV);
    // of the flat bar above, whose rebuild reads none of its header
    // angles, the shape there is not theirs and it stays EQUIV.
    step2nc1::same::Finding apart;
    // A finding of two different end cuts, with the same 20 and 26 degrees that the cause text of
    // the first pair below names.
    apart.kind = step2nc1::same::Finding::Kind::EndCut;
    apart.largest = 24.8;
    apart.fit = 0.3;
    apart.of_a = 20;
    apart.of_b = 26;
    Pair cut = pair({"angles (0.0, 20.0, 0.0, 0.0) vs (0.0, 26.0, 0.0, 0.0)"});
    cut.inv.shape = apart;
    const Verdict vc = judge_run(cut);
    EXPECT_EQ(vc.verdict, u"CONFLICT");
    EXPECT_EQ(vc.code, u"shape");
    // The expected text comes from shape_cause itself, so this checks that the finding is reported
    // and not how it is worded.
    EXPECT_TRUE(vc.causes.contains(shape_cause(apart))) << vc.causes.join("\n").toStdString();
    // The flat bar from the start of the test again, with the finding as the one addition. The
    // verdict must not change, and the shape must not be named among the causes.
    Pair bar = pair({"outline area 19000 vs 20000"}, 1.1, "B");
    bar.cmp.theirs->h = 100;
    bar.cmp.theirs->b = 10;
    bar.cmp.theirs->angles = {30, 0, 0, 0};
    bar.inv.step_volume = 1e6 * ang;
    bar.inv.shape = apart;
    const Verdict vb = judge_run(bar);
    EXPECT_EQ(vb.verdict, u"EQUIV");
    EXPECT_FALSE(vb.causes.contains(shape_cause(apart)));

    // The volume unexplained: no angle correction, _ang_pct 0.0; faceted
    // holes add to the census count, which the tier then uses.
    Pair q = pair({"holes 2 vs 3"}, 0.5, "B");
    // The verdict counts this note as one more hole of the model. Together with step_holes = 1
    // that makes 2, which agrees with our two holes and leaves the customer one too many.
    q.res.warnings << "NOTE: faceted hole d18 at (10, 10)";
    q.inv.step_holes = 1;
    q.inv.step_cones = 0;
    q.cmp.ours->holes = holes({18, 18});
    q.cmp.theirs->holes = holes({18, 18, 18});
    const Verdict w = judge_run(q);
    EXPECT_EQ(w.verdict, u"CONFLICT");
    // The code names the volume although the holes differ too: 0.5 % is too much for this flat
    // bar. The same kind of hole difference with fitting volumes has the code "holes".
    EXPECT_EQ(w.code, u"solid");
    // The certainty comes from the count of 3 against 2. A volume difference of 0.5 % is below the
    // 0.6 % from which the volume rule gives even PROBABLE.
    EXPECT_EQ(w.tier, TIER_CERTAIN);
    EXPECT_EQ(*q.inv._ang_pct, 0.0);
    EXPECT_EQ(**q.inv._vol_ok, false);
    EXPECT_EQ(**q.inv._step_n_eff, 2);
    // Checks the first two sentences; those that conflict_tier adds come after them.
    EXPECT_EQ(w.evidence.mid(0, 2),
              (QStringList{"solid built from the customer NC (radius neutral): +0.50 % against the STEP, ours +0.00 %",
                           "holes: STEP 2 round (+0 countersinks), ours 2+0, theirs 3+0"}));

    // A slot or partial cylinders switch the count test off; a countersink
    // the model has no cone for still proves.
    Pair s = pair({"holes 2 vs 3"}, std::nullopt, "B");
    s.inv.step_holes = 2;
    s.inv.step_part_holes = 1;
    s.inv.step_cones = 0;
    s.cmp.ours->holes = holes({18, 18});
    // Two round holes as in the model plus one countersink. The round counts agree, so nothing but
    // the countersink can bring the tier to CERTAIN.
    s.cmp.theirs->holes = {judge_hole(18), judge_hole(18), judge_hole(20, false, "s")};
    const Verdict sv = judge_run(s);
    EXPECT_EQ(sv.code, u"holes");
    EXPECT_EQ(sv.tier, TIER_CERTAIN);
    EXPECT_EQ(sv.evidence.last(), u"the customer NC has 1 countersinks, the model has 0: the NC drills what the model " u"does not have"_s);
    // Without a volume: _vol_ok is present with no value.
    ASSERT_TRUE(s.inv._vol_ok);
    // The outer layer tells that the verdict got as far as looking at the volume, the empty inner
    // one that it had none to judge. After an early verdict the outer layer is empty as well, so
    // code reading this field has to test both.
    EXPECT_FALSE(*s.inv._vol_ok);
}

}  // namespace

}  // namespace judge_test
