// The comparison of one part: its early exits, and real pairs of NC files
// with our file's own rebuilt solid standing for the model.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "step2nc1/check.hpp"
#include "step2nc1/judge/judge.hpp"
#include "step2nc1/nccheck/nccheck.hpp"
#include "step2nc1/nccheck/nccheck_detail.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace nccheck_part_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::driver;
using namespace step2nc1::nccheck;

// Each case is a precondition that compare_part has to reject before it needs geometry, which is
// why the shape passed in is null. The texts are compared whole in both languages, so a change of
// wording or of the order of the checks shows up here.
TEST(NccheckPart, EarlyExits) {
    QTemporaryDir d;
    const QString ours = d.filePath("ours.nc1");
    {
        // The inner block ends the life of the QFile, which flushes and closes it before a case
        // looks at the path. The file holds just an ST line, enough for cases that need our NC1 to
        // exist but are turned away for another reason.
        QFile f(ours);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ST\n");
    }
    // An empty error is meaningful: the summary then says "no reason" ("bez dôvodu") in its place,
    // as in the SUSPECT case, which reads "(SUSPECT: no reason)".
    struct Case {
        const char* what;
        QString status;
        QString nc1;
        QString error;
        QString nc_error;
        QString sk;
        QString en;
    };
    // The first case fails on both sides at once, and the expected text names only the NC file, so
    // that check has to come first. The others separate the conditions on our side: status OK with
    // a path that does not exist, an existing file with status REJECT, and no path at all. Neither
    // a good status nor an existing file is enough alone.
    const std::vector<Case> cases = {
        {"the customer file is unreadable, before our own failure", "ERROR", "", "boom", "OSError: gone",
         QStringLiteral("NC súbor sa nepodarilo prečítať (OSError: gone)."), "The NC file could not be read (OSError: gone)."},
        {"our file does not exist", "OK", d.filePath("none.nc1"), "", "",
         QStringLiteral("Diel zo STEP sa nepodarilo previesť na NC1 (OK: bez dôvodu); porovnanie nie je možné."),
         "The STEP part could not be converted to NC1 (OK: no reason); no comparison possible."},
        {"a rejected part", "REJECT", ours, "Reject: not a plate", "",
         QStringLiteral("Diel zo STEP sa nepodarilo previesť na NC1 (REJECT: Reject: not a plate); porovnanie nie je "
                        "možné."),
         "The STEP part could not be converted to NC1 (REJECT: Reject: not a plate); no comparison possible."},
        {"no NC1 written", "SUSPECT", "", "", "",
         QStringLiteral("Diel zo STEP sa nepodarilo previesť na NC1 (SUSPECT: bez dôvodu); porovnanie nie je možné."),
         "The STEP part could not be converted to NC1 (SUSPECT: no reason); no comparison possible."},
    };
    for (const Case& c : cases) {
        Result res;
        res.mark = "M1";
        res.file = "/m/a.stp";
        res.status = c.status;
        res.nc1 = c.nc1;
        res.error = c.error;
        res.profile = "PL10";
        res.qty = 3;
        NcFile nc;
        nc.path = "/c/M1.nc1";
        nc.error = c.nc_error;
        const PartReport rep = compare_part(res, TopoDS_Shape(), nc, "mark");
        EXPECT_EQ(rep.status, NOT_COMPARABLE) << c.what;
        EXPECT_EQ(rep.summary_sk, c.sk) << c.what;
        EXPECT_EQ(rep.summary_en, c.en) << c.what;
        // An early exit leaves verdict, diffs and notes empty, since nothing was judged. The
        // identifying fields checked below are still filled in, so that the report can be traced
        // to its part.
        EXPECT_TRUE(rep.verdict.isEmpty() && rep.diffs.empty() && rep.notes_sk.isEmpty()) << c.what;
        EXPECT_EQ(rep.mark, "M1");
        EXPECT_EQ(rep.qty, 3);
        EXPECT_EQ(rep.pairing, "mark");
        EXPECT_EQ(rep.our_profile, "PL10");
    }
}

// Our side of a real pair: the file itself converted, its own rebuilt solid
// as the model.
struct Ours {
    Result res;
    TopoDS_Shape shape;
};
// Builds the Result by hand instead of running a conversion: status OK and zero deviation are
// simply set, and the profile data comes from the parsed header. The path is kept in res.nc1, so
// the file must still exist when compare_part runs; a temporary directory holding it has to
// outlive that call.
Ours nccheck_part_ours_of(const QString& path, const QString& mark) {
    Ours o;
    const nc1::Part p = nc1::interpreter::parse(path);
    // Only a label; this helper opens no STEP file. The solid comes from the NC text below.
    o.res.file = QStringLiteral("/model/model.stp");
    o.res.mark = mark;
    o.res.status = QStringLiteral("OK");
    o.res.nc1 = path;
    o.res.profile = p.header.profile_name;
    o.res.type = p.header.type_code;
    o.res.r = p.header.radius;
    o.res.dev_pct = 0.0;
    o.res.qty = 1;
    const QString text = QString::fromUtf8(base::read_bytes(path));
    o.shape = rebuild(text, mark).shape;
    return o;
}

// Code and text must match within the same diff, not in two different ones. An empty part_of_text
// accepts any diff with that code. Only the Slovak text is searched, and further diffs in the
// report do not disturb the result.
bool has_diff(const PartReport& rep, const char* code, const QString& part_of_text = {}) {
    return std::any_of(rep.diffs.begin(), rep.diffs.end(), [&](const Diff& d) {
        return d.code == QLatin1String(code) && (part_of_text.isEmpty() || d.sk.contains(part_of_text));
    });
}

QString dump(const PartReport& rep) { return rep.text() + "\ncode: " + rep.judge_code; }

// The model solid is rebuilt from the first file alone; the second enters only as the customer's
// NC. The match is therefore between two separate files, not a file compared with itself.
TEST(NccheckRealPairs, IdenticalBeamsMatch) {
    VELBRANT_REQUIRE_FIXTURE(a, "TOPSTEELCAD/export/test-export-result.nc");
    VELBRANT_REQUIRE_FIXTURE(b, "TOPSTEELCAD/test-files/dstv/1.nc");
    const Ours o = nccheck_part_ours_of(a, "1");
    const PartReport rep = compare_part(o.res, o.shape, load_nc(b), "mark");
    EXPECT_EQ(rep.verdict, "PASS") << dump(rep).toStdString();
    EXPECT_EQ(rep.status, MATCH);
    EXPECT_TRUE(rep.diffs.empty());
    EXPECT_EQ(rep.summary_en, "The customer NC matches the 3D model.");
}

TEST(NccheckRealPairs, AMovedHoleOfADiscIsAProbableConflict) {
    VELBRANT_REQUIRE_FIXTURE(a, "dstv-rust/tests/data/P2663.nc");
    VELBRANT_REQUIRE_FIXTURE(b, "dstv-rust/tests/data/P2683.nc");
    const Ours o = nccheck_part_ours_of(a, "P2663");
    const PartReport rep = compare_part(o.res, o.shape, load_nc(b), "mark", false);
    EXPECT_EQ(rep.verdict, "CONFLICT") << dump(rep).toStdString();
    EXPECT_EQ(rep.judge_code, "holes");
    EXPECT_EQ(rep.tier, QStringLiteral("PRAVDEPODOBNÝ"));
    EXPECT_EQ(rep.status, DIFFERENT);
    // A moved hole has no code of its own: it appears as one extra and one missing hole. Here the
    // NC has it at x=129.9 and the model at x=135.9, 6 mm apart with the same y=135.91. The size
    // is asserted fatally because both entries are indexed next, and the extra hole is expected
    // first.
    ASSERT_EQ(rep.diffs.size(), 2u) << dump(rep).toStdString();
    EXPECT_EQ(rep.diffs[0].code, "HOLES_EXTRA");
    EXPECT_TRUE(rep.diffs[0].sk.endsWith(QStringLiteral(": 1× diera Ø18, strana v: x=129,9, y=135,91")))
        << dump(rep).toStdString();
    EXPECT_EQ(rep.diffs[1].code, "HOLES_MISSING");
    EXPECT_TRUE(rep.diffs[1].sk.endsWith(QStringLiteral(": 1× diera Ø18, strana v: x=135,9, y=135,91")));
    EXPECT_EQ(rep.summary_sk, QStringLiteral("NC projektanta nesedí s 3D modelom [PRAVDEPODOBNÝ]: NC má navyše 1 diera "
                                             "Ø18 pri (x=129,9, y=135,91) mm; chýba 1 diera Ø18 pri (x=135,9, "
                                             "y=135,91) mm."));
    // The tier field holds the Slovak word, while the English headline carries its translation,
    // PROBABLE.
    EXPECT_TRUE(rep.summary_en.startsWith("The customer NC does not match the 3D model [PROBABLE]: "));
}

TEST(NccheckRealPairs, ABeamOfAnotherLengthIsAPairingUnderGeometry) {
    VELBRANT_REQUIRE_FIXTURE(a, "dstvparser/Examples/files/1004_HEA160.nc_N°2 pz.nc");
    VELBRANT_REQUIRE_FIXTURE(b, "dstvparser/Examples/files/1009_HEA160.nc_N°1 pz.nc");
    const Ours o = nccheck_part_ours_of(a, "1004");
    const NcFile nc = load_nc(b);
    const PartReport rep = compare_part(o.res, o.shape, nc, "mark", false);
    EXPECT_TRUE(has_diff(rep, "LENGTH", QStringLiteral("(rozdiel -28 mm)"))) << dump(rep).toStdString();
    // Found by geometry (tier B1) the same pair belongs to another part.
    judge::Comparison c = judge::compare_one(o.res, o.shape, b);
    // The comparison facts and the judgement are separate steps, so the tier can be chosen here.
    // With B1 the difference is put down to a wrong pairing rather than to a conflict in the part.
    const judge::Verdict v = judge::judge(o.res, c.cmpres, c.inv, QStringLiteral("B1"));
    EXPECT_EQ(v.verdict, "PAIRING");
    EXPECT_EQ(v.code, "pairing");
    // Neither file is a geometric candidate of the other.
    const std::vector<NcFile> ncs{nc};
    // The index holds this one file only, so an empty answer means that this very file was not
    // near enough to our facts.
    EXPECT_TRUE(Index(ncs).near(*_facts_of_our_nc1(o.res)).empty());
}

TEST(NccheckRealPairs, APlateAgainstABeamAndTheMarkPairingPicksThePlate) {
    VELBRANT_REQUIRE_FIXTURE(a, "TOPSTEELCAD/test-files/dstv/P1.nc1");
    VELBRANT_REQUIRE_FIXTURE(b, "dstv-rust/tests/data/P1.nc");
    const Ours o = nccheck_part_ours_of(a, "P1");
    const PartReport rep = compare_part(o.res, o.shape, load_nc(b), "mark", false);
    ASSERT_FALSE(rep.diffs.empty()) << dump(rep).toStdString();
    EXPECT_EQ(rep.diffs[0].code, "PROFILE");
    EXPECT_TRUE(rep.diffs[0].sk.contains("[type B!=I]")) << dump(rep).toStdString();
    EXPECT_EQ(rep.status, DIFFERENT);
    EXPECT_TRUE(rep.summary_sk.startsWith(
        QStringLiteral("Pravdepodobne iný diel alebo nesprávny rozmer v NC – profil / rozmery sa líšia")))
        << rep.summary_sk.toStdString();

    // Both files carry the key P1; the part with the plate's facts takes the plate.
    const std::vector<NcFile> ncs{load_nc(b), load_nc(a)};
    PartItem it;
    it.facts = _facts_of_our_nc1(o.res);
    it.keys = part_keys("P1", "", "model");
    const auto ps = pair_parts({it}, ncs);
    ASSERT_EQ(ps[0].nc, &ncs[1]);
    EXPECT_EQ(ps[0].kind, "mark");
    // Even when the facts settle the choice, the note has to tell the reader that two files share
    // the mark.
    EXPECT_TRUE(ps[0].note.startsWith(QStringLiteral("2 NC súborov má rovnakú značku")));
}

TEST(NccheckRealPairs, AMissingBevelIsASolidConflictLocatedAtTheEnd) {
    VELBRANT_REQUIRE_FIXTURE(a, "DSTV.Net/DSTV.Net.Test/Data/product2.NC1");
    VELBRANT_REQUIRE_FIXTURE(b, "DSTV.Net/DSTV.Net.Test/Data/product3.NC1");
    const Ours o = nccheck_part_ours_of(a, "product2");
    const PartReport rep = compare_part(o.res, o.shape, load_nc(b), "mark");
    EXPECT_EQ(rep.verdict, "CONFLICT") << dump(rep).toStdString();
    EXPECT_EQ(rep.judge_code, "solid");
    EXPECT_EQ(rep.status, DIFFERENT);
    // The solid comparison is the only finding: no hole, length or profile entry accompanies it.
    // Its text must contain the phrase for laying the bodies over each other, which shows that the
    // place was found from the solids.
    ASSERT_EQ(rep.diffs.size(), 1u) << dump(rep).toStdString();
    EXPECT_EQ(rep.diffs[0].code, "SOLID_LOCATED") << dump(rep).toStdString();
    EXPECT_TRUE(rep.diffs[0].sk.contains(QStringLiteral(" Po preložení telies cez seba: ")));
    EXPECT_FALSE(rep.evidence_sk.isEmpty());
}

}  // namespace

namespace {

// A customer beam written with a larger root radius than ours: both solids
// are the model once the radius is neutralised, so the part matches with a
// convention statement in its headline.
TEST(NccheckRealPairs, ALargerRootRadiusIsOnlyAConvention) {
    VELBRANT_REQUIRE_FIXTURE(a, "dstvparser/Examples/files/1001_HEA160.nc_N°4 pz.nc");
    QTemporaryDir d;
    const QByteArray text = base::read_bytes(a);
    const QString ours = d.filePath("1001.nc");
    const QString theirs = d.filePath("1001-r.nc");
    QByteArray wider = text;
    // Without this guard a fixture lacking the line would leave both files identical, and the test
    // would no longer exercise a radius difference. The newlines and leading spaces in the pattern
    // keep it from hitting part of a longer number.
    ASSERT_TRUE(wider.contains("\n      15.00\n"));
    wider.replace("\n      15.00\n", "\n      24.00\n");
    // Each QFile is closed at the end of its pass, so both files are complete on disk before they
    // are parsed below.
    for (const auto& [path, bytes] : {std::pair{ours, text}, std::pair{theirs, wider}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const Ours o = nccheck_part_ours_of(ours, "1001");
    const PartReport rep = compare_part(o.res, o.shape, load_nc(theirs), "mark");
    // EQUIV is distinct from the PASS of identical beams, yet both lead to the status MATCH. What
    // sets this case apart for the reader is the convention text in brackets in the headline.
    EXPECT_EQ(rep.verdict, "EQUIV") << dump(rep).toStdString();
    EXPECT_EQ(rep.status, MATCH);
    EXPECT_TRUE(rep.diffs.empty()) << dump(rep).toStdString();
    EXPECT_FALSE(rep.convention_sk.isEmpty()) << dump(rep).toStdString();
    EXPECT_EQ(rep.summary_sk, QStringLiteral("NC projektanta sedí s 3D modelom (") + rep.convention_sk + ").");
    EXPECT_EQ(rep.summary_en, "The customer NC matches the 3D model (" + rep.convention_en + ").");
    EXPECT_FALSE(rep.notes_sk.isEmpty());
    // Notes are kept as two parallel lists, one per language, so their lengths must agree.
    EXPECT_EQ(rep.notes_sk.size(), rep.notes_en.size());
}

// Holes 40 mm from the end against 55 mm, and a deeper web cope: the
// customer file does not match (headline rule 4).
TEST(NccheckRealPairs, HolesAtAnotherDistanceFromTheEnd) {
    VELBRANT_REQUIRE_FIXTURE(a, "TOPSTEELCAD/test-files/dstv/M1001.nc");
    VELBRANT_REQUIRE_FIXTURE(b, "TOPSTEELCAD/test-files/dstv/M1002.nc");
    const Ours o = nccheck_part_ours_of(a, "M1001");
    const PartReport rep = compare_part(o.res, o.shape, load_nc(b), "mark", false);
    EXPECT_EQ(rep.status, DIFFERENT) << dump(rep).toStdString();
    // The model's holes at x=1872 are missing and the NC's at x=1857 are extra. 1872 + 40 and 1857
    // + 55 both give 1912, so the end stays put and the holes shift by 15 mm. The cope is reported
    // separately as AK_ENDCUTS. The diffs are searched by code, so their order and number are left
    // open.
    EXPECT_TRUE(has_diff(rep, "HOLES_MISSING", QStringLiteral("Ø22"))) << dump(rep).toStdString();
    EXPECT_TRUE(has_diff(rep, "HOLES_MISSING", QStringLiteral("x=1872")));
    EXPECT_TRUE(has_diff(rep, "HOLES_EXTRA", QStringLiteral("x=1857")));
    EXPECT_TRUE(has_diff(rep, "AK_ENDCUTS"));
    EXPECT_TRUE(rep.summary_sk.startsWith(QStringLiteral("NC projektanta nesedí s 3D modelom"))) << rep.summary_sk.toStdString();
}

}  // namespace

}  // namespace nccheck_part_test
