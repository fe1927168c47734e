// Replays the bill fuzz target's corpus folder (our own seeds and the inputs
// that once failed) through the target's own code, and checks what the
// seeds read as: the same three items of the same bill in each format.

#include <gtest/gtest.h>

#include <QDir>

#include "base/files.hpp"
#include "order/fuzz/kusovnik_harness.hpp"
#include "testsupport/fixtures.hpp"

namespace {

QDir bill_corpus() { return QDir(testsupport::source_dir() + QStringLiteral("/order/fuzz/order_kusovnik")); }

order::fuzz::BillOutcome bill_replay(const QString& name) {
    const QByteArray b = base::read_bytes(bill_corpus().filePath(name));
    return order::fuzz::bill_input(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()));
}

TEST(OrderBillFuzz, EveryKeptInputReadsOrSaysWhy) {
    const QStringList names = bill_corpus().entryList(QDir::Files);
    ASSERT_GE(names.size(), 4) << "the seeds are missing";
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(bill_replay(name).broken, "");
    }
    // The spreadsheet seeds hold one bill: P1 2 x PL10*100 500, P2 4 x L50x5
    // 1200, P3 1 x HEA200 6000, as text, workbook and old workbook; the PDF
    // seed the ruled table of an assembly B1 x 3 of part 101 x 2 and 102 x 1
    // (so 6 and 3 pieces).
    const struct {
        const char* seed;
        size_t items;
        long long pieces;
    } bills[] = {{"seed-bill.csv", 3, 7}, {"seed-bill.xlsx", 3, 7}, {"seed-bill.xls", 3, 7}, {"seed-bill.pdf", 2, 9}};
    for (const auto& b : bills) {
        SCOPED_TRACE(b.seed);
        const auto o = bill_replay(QString::fromLatin1(b.seed));
        EXPECT_EQ(o.bill.chyba, QString());
        ASSERT_EQ(o.bill.diely.size(), b.items);
        long long pieces = 0;
        for (const auto& p : o.bill.diely) pieces += p.pocet;
        EXPECT_EQ(pieces, b.pieces);
    }
}

}  // namespace
