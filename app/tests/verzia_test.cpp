#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QRegularExpression>

#include "app/verzia.hpp"
#include "base/files.hpp"
#include "testsupport/fixtures.hpp"

namespace vz = app::verzia;

namespace {

TEST(Verzia, VersionText) {
    EXPECT_EQ(vz::text(), "1.4.0 (BETA)");
    EXPECT_EQ(vz::text(), vz::text());
    const struct {
        const char* verzia;
        const char* oznacenie;
        bool beta;
        const char* out;
    } cases[] = {
        {"1.4.0", "", false, "1.4.0"},
        {"1.4.0", "", true, "1.4.0 (BETA)"},
        {"0.9", "vývoj", false, "0.9 (vývoj)"},
        {"1.4.0", "vývoj", true, "1.4.0 (vývoj, BETA)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vz::text(QString::fromUtf8(c.verzia), QString::fromUtf8(c.oznacenie), c.beta), QString::fromUtf8(c.out));
}

// The packaging reads each value by pattern: one plain literal per line.
TEST(Verzia, ValuesStandAsPlainLiterals) {
    const QString header = QString::fromUtf8(base::read_bytes(testsupport::source_dir() + "/app/verzia.hpp"));
    for (const char* pattern : {R"(\bVERZIA = "1\.4\.0";)", R"(\bKOD = 9;)", R"(\bVIEWER_VERZIA = "1\.0\.0";)",
                                R"(\bVIEWER_KOD = 1;)", R"(\bOZNACENIE = "";)"})
        EXPECT_EQ(header.count(QRegularExpression(QString::fromLatin1(pattern))), 1) << pattern;
    EXPECT_STREQ(vz::VIEWER_VERZIA, "1.0.0");
    EXPECT_EQ(vz::VIEWER_KOD, 1);
    EXPECT_EQ(vz::KOD, 9);
}

}  // namespace
