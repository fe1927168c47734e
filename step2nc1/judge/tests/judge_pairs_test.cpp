// One part against a customer file: compare_one and the verdict on real NC
// pairs of the sample files (our file's own rebuilt solid stands for the
// model) and on made-up failures of the comparison.

#include <gtest/gtest.h>

#include <cmath>

#include <QFile>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "step2nc1/check.hpp"
#include "step2nc1/judge/judge.hpp"
#include "step2nc1/judge/judge_detail.hpp"
#include "testsupport/fixtures.hpp"

namespace judge_pairs_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::driver;
namespace jd = step2nc1::judge;

// Ours converted cleanly, its rebuilt solid taken for the model.
Result our_result(const QString& ours) {
    Result res;
    res.file = QStringLiteral("/model.stp");
    res.status = QStringLiteral("OK");
    res.dev_pct = 0.0;
    res.nc1 = ours;
    const auto part = nc1::interpreter::parse(ours);
    res.r = part.header.radius;
    res.type = part.header.type_code;
    return res;
}

TopoDS_Shape model_of(const QString& ours) {
    return rebuild(QString::fromLatin1(base::read_bytes(ours)), QStringLiteral("m"), true).shape;
}

// The comparison of a pair once, and its verdict without and under the
// geometric pairing tier B1.
struct Judged {
    jd::Comparison cmp;
    jd::Verdict plain, b1;
};

Judged judged(const QString& ours, const QString& theirs) {
    Judged j;
    const Result res = our_result(ours);
    j.cmp = jd::compare_one(res, model_of(ours), theirs);
    jd::PairRecord inv = j.cmp.inv;
    j.plain = jd::judge(res, j.cmp.cmpres, inv);
    inv = j.cmp.inv;
    j.b1 = jd::judge(res, j.cmp.cmpres, inv, QStringLiteral("B1"));
    return j;
}

QString F(const char* relative) { return testsupport::fixture(QString::fromUtf8(relative)); }

std::vector<double> xs_of(const std::vector<NcHole>& hs, double d) {
    std::vector<double> out;
    for (const NcHole& h : hs)
        if (std::abs(h.d - d) < 0.01) out.push_back(std::round(std::min(h.x, 1912.15 - h.x)));
    return out;
}

}  // namespace

TEST(JudgePairs, EqualFilesPass) {
    const char* pairs[][2] = {
        {"TOPSTEELCAD/export/test-export-result.nc", "TOPSTEELCAD/test-files/dstv/1.nc"},  // the same bytes
        {"DSTV.Net/DSTV.Net.Test/Data/product2.NC1", "dstv-rust/tests/data/product2.NC1"},  // LF against CRLF
    };
    for (const auto& p : pairs) {
        const QString a = F(p[0]), b = F(p[1]);
        if (a.isEmpty() || b.isEmpty()) GTEST_SKIP() << "fixture not available: " << p[0];
        const Judged j = judged(a, b);
        EXPECT_EQ(j.plain, (jd::Verdict{"PASS", {}, {}, {}, {}})) << p[0];
        EXPECT_TRUE(j.cmp.cmpres.causes.isEmpty()) << p[0];
        // Nothing to explain: the record holds only their rebuild's error
        // and the comparison of the shapes, which finds them the same.
        jd::PairRecord only = j.cmp.inv;
        EXPECT_EQ(only.their_err, QString()) << p[0];
        ASSERT_TRUE(only.shape) << p[0];
        EXPECT_TRUE(only.shape->same()) << p[0];
        EXPECT_LT(only.shape->largest, 0.05) << p[0];
        only.their_err.reset();
        only.shape.reset();
        EXPECT_TRUE(only.empty()) << p[0];
    }
}

TEST(JudgePairs, DifferingFilesAreDecidedByTheModel) {
    const QString p2663 = F("dstv-rust/tests/data/P2663.nc"), p2683 = F("dstv-rust/tests/data/P2683.nc");
    const QString p1728 = F("dstv-rust/tests/data/P1728.nc"), p1730 = F("dstv-rust/tests/data/P1730.nc");
    const QString m1001 = F("TOPSTEELCAD/test-files/dstv/M1001.nc"), m1002 = F("TOPSTEELCAD/test-files/dstv/M1002.nc");
    const QString hea_a = F("dstvparser/Examples/files/1004_HEA160.nc_N°2 pz.nc");
    const QString hea_b = F("dstvparser/Examples/files/1009_HEA160.nc_N°1 pz.nc");
    const QString p1_plate = F("TOPSTEELCAD/test-files/dstv/P1.nc1"), p1_beam = F("dstv-rust/tests/data/P1.nc");
    const QString prod2 = F("DSTV.Net/DSTV.Net.Test/Data/product2.NC1"), prod3 = F("DSTV.Net/DSTV.Net.Test/Data/product3.NC1");
    for (const QString& f : {p2663, p2683, p1728, p1730, m1001, m1002, hea_a, hea_b, p1_plate, p1_beam, prod2, prod3})
        if (f.isEmpty()) GTEST_SKIP() << "NC sample files not available";

    // A disc with one hole moved by 6 mm: the census of our solid backs our
    // holes, so theirs differ; the volume agrees, so only probably.
    {
        const Judged j = judged(p2663, p2683);
        EXPECT_EQ(j.cmp.cmpres.causes, QStringList{"1 hole(s) of theirs without a match"});
        for (const jd::Verdict& v : {j.plain, j.b1}) {
            EXPECT_EQ(v.verdict, u"CONFLICT");
            EXPECT_EQ(v.code, u"holes");
            EXPECT_EQ(v.tier, jd::TIER_PROBABLE);
        }
        EXPECT_EQ(j.plain.evidence.at(1), QStringLiteral("holes: STEP 8 round (+0 countersinks), ours 8+0, theirs 8+0"));
    }
    // Five holes each, none at the same place but all of one diameter: under
    // B1 no "no common hole" pairing.
    {
        const Judged j = judged(p1728, p1730);
        EXPECT_EQ(jd::_common_holes(j.cmp.cmpres.ours->holes, j.cmp.cmpres.theirs->holes), 5);
        EXPECT_EQ(j.b1.verdict, u"CONFLICT");
        EXPECT_EQ(j.b1.code, u"holes");
    }
    // A beam whose two end holes sit 40 mm from the end in ours, 55 in
    // theirs, and whose cope differs: the customer solid is 0.18 % off.
    {
        const Judged j = judged(m1001, m1002);
        EXPECT_EQ(j.cmp.cmpres.causes, (QStringList{"2 hole(s) of theirs without a match",
                                                    "AK end cuts / cut-outs: 1 piece(s) removing 4805 mm2 vs 1 "
                                                    "removing 2606 mm2"}));
        EXPECT_EQ(xs_of(j.cmp.cmpres.ours->holes, 22), (std::vector<double>{40, 40}));
        EXPECT_EQ(xs_of(j.cmp.cmpres.theirs->holes, 22), (std::vector<double>{55, 55}));
        EXPECT_EQ(j.plain.verdict, u"CONFLICT");
        EXPECT_EQ(j.plain.code, u"solid");
        EXPECT_EQ(j.plain.tier, jd::TIER_PROBABLE);
        EXPECT_EQ(j.plain.evidence.at(0),
                  QStringLiteral("solid built from the customer NC (radius neutral): +0.18 % against the STEP, ours +0.00 %"));
    }
    // 2078 against 2050 mm: a hard envelope difference, another part under B1.
    {
        const Judged j = judged(hea_a, hea_b);
        EXPECT_EQ(j.cmp.cmpres.causes.value(0), QStringLiteral("length 2078 vs 2050"));
        EXPECT_EQ(j.b1.verdict, u"PAIRING");
        EXPECT_EQ(j.b1.code, u"pairing");
        EXPECT_TRUE(j.b1.evidence.isEmpty());
        EXPECT_EQ(j.plain.verdict, u"CONFLICT");
        EXPECT_EQ(j.plain.code, u"envelope");
    }
    // A plate against a beam of the same mark.
    {
        const Judged j = judged(p1_plate, p1_beam);
        EXPECT_EQ(j.cmp.cmpres.causes.value(0), QStringLiteral("type B!=I"));
        EXPECT_EQ(j.plain.verdict, u"CONFLICT");
        EXPECT_EQ(j.plain.tier, jd::TIER_CERTAIN);
        EXPECT_EQ(j.b1.verdict, u"PAIRING");
    }
    // The same facts, but our edge carries a weld bevel theirs lacks: only
    // the solids tell, 3.38 % apart.
    {
        const Judged j = judged(prod2, prod3);
        EXPECT_TRUE(j.cmp.cmpres.causes.isEmpty());
        ASSERT_TRUE(j.cmp.inv.solid_diff);
        EXPECT_EQ(*j.cmp.inv.solid_diff, QStringLiteral("solid differs from theirs (V +3.38%, area +1.85%)"));
        EXPECT_EQ(j.plain.verdict, u"CONFLICT");
        EXPECT_EQ(j.plain.code, u"solid");
        EXPECT_EQ(j.plain.tier, jd::TIER_CERTAIN);
        EXPECT_EQ(j.plain.causes.last(),
                  QStringLiteral("(ours follows the STEP, theirs does not: the solid built from the customer NC is not "
                                 "the model's: the faces of theirs lie up to 14.14 mm from those of ours at (320, -10, "
                                 "300) (within 0.3 mm); the solid built from the customer NC is +3.38 % away from the "
                                 "model (radius neutral))"));
        EXPECT_EQ(j.cmp.inv.step_holes, 8);
        EXPECT_EQ(j.cmp.inv.their_dev_pct, 3.38);
    }
}

TEST(JudgePairs, FilesNotComparedOrNotReadable) {
    VELBRANT_REQUIRE_FIXTURE(prod2, "DSTV.Net/DSTV.Net.Test/Data/product2.NC1");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ours = dir.filePath("ours.nc1"), absent = dir.filePath("absent.nc1"), bom = dir.filePath("bom.nc1");
    const QByteArray text = base::read_bytes(prod2);
    base::atomic_write(ours, text);
    base::atomic_write(bom, QByteArray("\xEF\xBB\xBF") + text);
    const TopoDS_Shape model = model_of(ours);
    const Result ok = our_result(ours);

    // Rejected with a file on disk, or a file gone since: only their facts.
    Result rejected = ok;
    rejected.status = QStringLiteral("REJECT");
    Result gone = ok;
    gone.nc1 = dir.filePath("deleted.nc1");
    for (const Result& res : {rejected, gone}) {
        jd::Comparison c = jd::compare_one(res, model, ours);
        EXPECT_TRUE(c.cmpres.theirs && !c.cmpres.ours && c.cmpres.causes.isEmpty()) << res.status.toStdString();
        EXPECT_TRUE(c.inv.empty());
        EXPECT_TRUE(jd::compare_one(res, model, absent).cmpres.theirs == std::nullopt);
    }
    jd::Comparison c = jd::compare_one(gone, model, ours);
    EXPECT_EQ(jd::judge(gone, c.cmpres, c.inv),
              (jd::Verdict{"FAIL", {"OK: our NC1 file was not compared (missing)"}, {}, {}, "not converted"}));

    // Their file unreadable: the comparison failed, the evidence stage still
    // runs, without facts.
    jd::Comparison failed = jd::compare_one(ok, model, absent);
    ASSERT_EQ(failed.cmpres.causes.size(), 1);
    EXPECT_TRUE(failed.cmpres.causes[0].startsWith(u"compare failed: ")) << failed.cmpres.causes[0].toStdString();
    EXPECT_FALSE(failed.cmpres.ours);
    EXPECT_FALSE(failed.inv.their_err->isEmpty());
    EXPECT_EQ(failed.inv.their_ok, std::optional<std::optional<bool>>(std::optional<bool>()));
    EXPECT_EQ(failed.inv.our_holes, 0);
    EXPECT_EQ(failed.inv.their_holes, 0);
    EXPECT_TRUE(failed.inv.step_holes);

    // A byte-order mark before their text: read and rebuilt as the same
    // file, the radius-neutral rebuild included.
    Result suspect = ok;
    suspect.status = QStringLiteral("SUSPECT");
    jd::Comparison marked = jd::compare_one(suspect, model, bom);
    EXPECT_TRUE(marked.cmpres.causes.isEmpty());
    EXPECT_EQ(marked.inv.their_err, QString());
    EXPECT_FALSE(marked.inv.solid_diff);
    EXPECT_TRUE(marked.inv.their_dev0);
    EXPECT_EQ(marked.inv.same_solid0, true);
    EXPECT_EQ(marked.inv.their_dev_pct, 0.0);

    // A model of no volume cannot give a percentage: the failure lands in
    // their_err as Kind('message').
    jd::Comparison empty = jd::compare_one(suspect, TopoDS_Shape(), ours);
    EXPECT_EQ(empty.inv.their_err, QStringLiteral("ZeroDivisionError('float division by zero')"));
    EXPECT_TRUE(empty.inv.step_volume);
    EXPECT_FALSE(empty.inv.their_dev_pct);
}

}  // namespace judge_pairs_test
