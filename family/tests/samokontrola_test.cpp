// Folding texts to ASCII for NC1 headers and the self-check of NC1 text.

#include <gtest/gtest.h>

#include "family/samokontrola/text.hpp"

namespace {

TEST(Samokontrola, FoldsToAsciiAndBlanksControls) {
    struct Case {
        const char* in;
        const char* ascii;
        const char* header;
    };
    const Case cases[] = {
        {"ﬁ½", "fi1/2", "fi1/2"},     {"Pozícia č.1 Ø20", "Pozicia c.1 20", "Pozicia c.1 20"},
        {"Straße", "Strae", "Strae"}, {"a\r\nEN\tb\x7f", "a\r\nEN\tb\x7f", "a  EN b "},
        {"１２", "12", "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(family::samokontrola::ascii_text(QString::fromUtf8(c.in)), QString::fromUtf8(c.ascii)) << c.in;
        EXPECT_EQ(family::samokontrola::header_text(QString::fromUtf8(c.in)), QString::fromUtf8(c.header)) << c.in;
    }
}

TEST(Samokontrola, FindsNonFiniteNumbersAndBrokenText) {
    const QString good = QStringLiteral("ST\n** P1.nc1\n  Z\n  D\n  P1\n  P1\n  S235\n  1\n  PL10\n  B\n"
                                        "     1000.00\nBO\n  v     100.00s     50.00      22.00\nEN\n");
    EXPECT_TRUE(family::samokontrola::skontroluj_text(good).chyby.isEmpty());
    // Header texts may hold the letters; numbers may not.
    QString name = good;
    name.replace(QStringLiteral("  PL10"), QStringLiteral("  INFINITY BEAM"));
    EXPECT_TRUE(family::samokontrola::skontroluj_text(name).chyby.isEmpty());
    QString nan = good;
    nan.replace(QStringLiteral("     1000.00"), QStringLiteral("         nan"));
    EXPECT_EQ(family::samokontrola::skontroluj_text(nan).chyby.size(), 1);
    QString inf = good;
    inf.replace(QStringLiteral("22.00"), QStringLiteral("-inf"));
    EXPECT_EQ(family::samokontrola::skontroluj_text(inf).chyby.size(), 1);
    QString ctl = good;
    ctl.replace(QStringLiteral("  D\n"), QStringLiteral("  D\x01\n"));
    EXPECT_EQ(family::samokontrola::skontroluj_text(ctl).chyby.size(), 1);
    EXPECT_EQ(family::samokontrola::skontroluj_text(good.left(good.size() - 3)).chyby.size(), 1) << "no EN";
}

}  // namespace
