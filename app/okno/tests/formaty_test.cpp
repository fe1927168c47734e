// Formatters, the command line, placeholders, the installer-path match and
// the STEP file stem of the NC1 preview.

#include <clocale>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app/okno/tests/okno_podpora.hpp"
#include "app/ui_tema.hpp"
#include "app/okno/viewer_app.hpp"
#include "app/okno/viewer_app_detail.hpp"
#include "app/okno/viewer_okno.hpp"
#include "app/okno/viewer_start.hpp"
#include "app/okno/viewer_start_detail.hpp"

namespace formaty_test {

using namespace app::okno;

namespace {

// Kept apart from the tests because two of them run it: once in the current locale and once under
// a decimal comma. The expected texts are the same in both.
void over_formaty() {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Pripad {
        // The variant's type matters as well as its value: invalid and empty values give a dash,
        // text is tried as a number, and true counts as 1.
        QVariant v;
        // Whole numbers print without decimals and with six significant digits, so 1234567 becomes
        // 1.23457e+06. Fractions get one decimal: 12.25 is an exact tie and goes to the even 12.2.
        // Text that is no finite number stays as written.
        const char* cislo;
        // The unit follows the size. From 0.01 up it is m² with two decimals; from 0.0001 it is
        // whole mm², so 0.005 gives 5000; below that it is mm² with one decimal, so 0.00005 gives
        // 50.0. Zero and negative values, minus infinity included, give 0 m².
        const char* plocha;
    };
    const Pripad pripady[] = {
        {QVariant(), "—", "—"},
        {QString(), "—", "—"},
        {0.0, "0", "0 m²"},
        {12.0, "12", "12.00 m²"},
        {-3.0, "-3", "0 m²"},
        {-0.0, "-0", "0 m²"},
        {999999.0, "999999", "999999.00 m²"},
        {1234567.0, "1.23457e+06", "1234567.00 m²"},
        {2.5, "2.5", "2.50 m²"},
        {12.25, "12.2", "12.25 m²"},
        {0.05, "0.1", "0.05 m²"},
        {0.0000001, "0.0", "0.1 mm²"},
        {0.00005, "0.0", "50.0 mm²"},
        {0.0000999, "0.0", "99.9 mm²"},
        {0.0001, "0.0", "100 mm²"},
        {0.005, "0.0", "5000 mm²"},
        {0.00999, "0.0", "9990 mm²"},
        {0.01, "0.0", "0.01 m²"},
        {2.345, "2.3", "2.35 m²"},
        {QStringLiteral(" 7 "), "7", "7.00 m²"},
        {QStringLiteral("abc"), "abc", "abc"},
        {QStringLiteral("NaN"), "NaN", "nan m²"},
        {nan, "nan", "nan m²"},
        {inf, "inf", "inf m²"},
        {-inf, "-inf", "0 m²"},
        {42, "42", "42.00 m²"},
        {true, "1", "1.00 m²"},
    };
    for (const auto& p : pripady) {
        // typeName() is null for an invalid QVariant, and a std::string must not be built from
        // null, hence the replacement word.
        SCOPED_TRACE(p.v.toString().toStdString() + " / " + (p.v.typeName() ? p.v.typeName() : "none"));
        EXPECT_EQ(_fmt_cislo(p.v), QString::fromUtf8(p.cislo));
        EXPECT_EQ(_fmt_plocha(p.v), QString::fromUtf8(p.plocha));
    }
    // 0.125 and 12.25 are exact in binary, so they are true ties and go to the even digit.
    EXPECT_EQ(zaokruhli(0.125, 2), 0.12);
    EXPECT_EQ(zaokruhli(12.25, 1), 12.2);
    // No tie: the double nearest to 12.35 lies slightly below it, so the result is 12.3, where
    // rounding the decimal text half to even would give 12.4.
    EXPECT_EQ(zaokruhli(12.35, 1), 12.3);
    // EXPECT_EQ compares doubles exactly, so any error left by the multiplication and division
    // must be gone and the result must equal the literal 253.8.
    EXPECT_EQ(zaokruhli(42.3 * 6000 / 1000.0, 2), 253.8);
}

TEST(Formaty, CislaPlochyAZaokruhlenie) { over_formaty(); }

// A QApplication switches the C library to the user's locale, where the
// decimal separator may be a comma: the texts must not change.
TEST(Formaty, NezavisleOdLokalizacie) {
    const char* stara = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because the buffer behind setlocale()'s result may be overwritten by the
    // next call.
    const std::string zaloha = stara ? stara : "C";
    // Declared outside the branch so that a locale built into this folder stays on disk until the
    // checks are done.
    QTemporaryDir locpath;
    if (!std::setlocale(LC_ALL, "sk_SK.UTF-8")) {
        // Build the locale for this test when the system has only its source.
        QProcess::execute(QStringLiteral("localedef"),
                          {"-i", "sk_SK", "-f", "UTF-8", locpath.filePath("sk_SK.UTF-8")});
        // The C library looks for locales in LOCPATH, so it has to be set before the second
        // setlocale() attempt.
        qputenv("LOCPATH", locpath.path().toLocal8Bit());
        if (!std::setlocale(LC_ALL, "sk_SK.UTF-8")) GTEST_SKIP() << "this machine has no locale with a decimal comma (sk_SK.UTF-8)";
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 12.5);
    EXPECT_STREQ(buf, "12,5");  // the trap is armed
    over_formaty();
    // The locale belongs to the whole process; left in place, it would change number formatting in
    // the tests that follow.
    std::setlocale(LC_ALL, zaloha.c_str());
    qunsetenv("LOCPATH");
}

TEST(Formaty, VelkostSuboru) {
    QTemporaryDir d;
    // Makes a file of the wanted size and returns its path. resize() sets the length without the
    // test writing the content, and f closes on return, before the size is read.
    auto subor = [&d](const char* meno, qint64 n) {
        const QString p = d.filePath(QString::fromLatin1(meno));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_TRUE(f.resize(n));
        return p;
    };
    // The sizes sit on both sides of each unit change. The unit is picked before rounding, so
    // 1048575 bytes still count as kB and show 1024.0 kB. MB is the largest unit here: 5LL << 30
    // is 5368709120 bytes, or 5120.0 MB, and needs the 64-bit literal.
    struct {
        const char* meno;
        qint64 n;
        const char* text;
    } const pripady[] = {
        {"a", 0, "0 B"},          {"b", 1023, "1023 B"},         {"c", 1024, "1.0 kB"},
        {"d", 1048575, "1024.0 kB"}, {"e", 1048576, "1.0 MB"},   {"f", 5LL << 30, "5120.0 MB"},
    };
    for (const auto& p : pripady) EXPECT_EQ(_fmt_velkost(subor(p.meno, p.n)), QString::fromUtf8(p.text)) << p.meno;
    // No such file was created, and the formatter answers with a dash instead of a size of zero.
    EXPECT_EQ(_fmt_velkost(d.filePath("chyba")), QStringLiteral("—"));
}

TEST(Formaty, ArgumentyPrikazovehoRiadku) {
    struct Pripad {
        QStringList args;
        std::optional<QString> out;
        QStringList subory;
    };
    // --samotest takes the next argument whatever it looks like, even --x, and the last occurrence
    // wins. Without a following argument it sets nothing. Other words starting with two dashes are
    // dropped, including the form with an equals sign, while a single dash, as in -x, passes as a
    // file name.
    const Pripad pripady[] = {
        {{}, std::nullopt, {}},
        {{"a.nc1", "b.nc1"}, std::nullopt, {"a.nc1", "b.nc1"}},
        {{"--samotest"}, std::nullopt, {}},
        {{"--samotest", "out.txt", "m.ifc"}, QStringLiteral("out.txt"), {"m.ifc"}},
        {{"--samotest", "--x"}, QStringLiteral("--x"), {}},
        {{"--samotest", "a", "--samotest", "b"}, QStringLiteral("b"), {}},
        {{"--samotest=out.txt", "x.dxf"}, std::nullopt, {"x.dxf"}},
        {{"--verbose", "-x", "y"}, std::nullopt, {"-x", "y"}},
        {{"--samotest", ""}, QString(), {}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.args.join(' ').toStdString());
        const Argumenty a = rozober_argumenty(p.args);
        // Comparing the optionals keeps "not given" apart from "given but empty", which the last
        // row relies on.
        EXPECT_EQ(a.samotest_out, p.out);
        EXPECT_EQ(a.subory, p.subory);
    }
}

TEST(Formaty, VerziaAPomocNaPrikazovomRiadku) {
    struct Pripad {
        QStringList args;
        bool verzia;
        bool pomoc;
        QStringList subory;
    };
    // The switches are matched as whole words and may stand anywhere among the files. Near misses
    // go by the general rule: --versions is dropped, and -help is taken as a file name.
    const Pripad pripady[] = {
        {{"--version"}, true, false, {}},
        {{"--help"}, false, true, {}},
        {{"-h", "a.nc1"}, false, true, {"a.nc1"}},
        {{"a.nc1", "--version", "--help"}, true, true, {"a.nc1"}},
        {{"--samotest", "--version"}, false, false, {}},  // the report's name
        {{"--versions", "-help"}, false, false, {"-help"}},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.args.join(' ').toStdString());
        const Argumenty a = rozober_argumenty(p.args);
        EXPECT_EQ(a.verzia, p.verzia);
        EXPECT_EQ(a.pomoc, p.pomoc);
        EXPECT_EQ(a.subory, p.subory);
    }
    // The line feed is part of the returned text, so whoever prints it need not add one.
    EXPECT_EQ(text_verzie(), QStringLiteral("Velbrant Viewer 1.0.0\n"));
    for (const char* volba : {"--samotest VÝSTUP", "--version", "-h, --help"})
        EXPECT_TRUE(text_pomoci().contains(QString::fromUtf8(volba))) << volba;
}

// The browser engine ends the process when it starts as root with its
// sandbox on; either switch that turns the sandbox off lets it start.
TEST(Formaty, PrekazkaTrojrozmernehoPohladuPodRootom) {
    struct Pripad {
        bool root;
        const char* bez_sandboxu;
        const char* prepinace;
        bool prekazka;
    };
    // A switch counts only as a whole word: --no-sandboxes and --no-sandbox=0x change nothing,
    // while the double space before --no-sandbox does no harm. Without root there is no obstacle,
    // whatever the other two columns hold.
    const Pripad pripady[] = {
        {false, "", "", false},
        {true, "", "", true},
        {true, "1", "", false},
        {true, "", "--disable-gpu-compositing", true},
        {true, "", "--disable-gpu  --no-sandbox", false},
        {true, "", "--no-sandboxes", true},
        {true, "", "--no-sandbox=0x", true},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(std::string(p.bez_sandboxu) + " | " + p.prepinace + (p.root ? " | root" : ""));
        // Root state and both settings come in as arguments, so the test needs neither root rights
        // nor changes to its environment.
        const QString r = _prekazka_3d(p.root, QByteArray(p.bez_sandboxu), QByteArray(p.prepinace));
        EXPECT_EQ(!r.isEmpty(), p.prekazka) << r.toStdString();
        // The message has to name the variable, so that the user can read from it how to get the
        // 3D view started.
        if (p.prekazka) EXPECT_TRUE(r.contains(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX=1")));
    }
}

// The report: entries in order with line ends, a failure entry cut to its
// last 1500 characters, the folder made with its parents.
TEST(Formaty, SpravaSamotestu) {
    QTemporaryDir d;
    const QString cesta = d.filePath(QStringLiteral("a/b/vysledok.txt"));
    const QString zlyhanie = _popis_zlyhania(QStringLiteral("krok 7"), QStringLiteral("Nepodarilo sa otvoriť /x.nc1"));
    EXPECT_EQ(zlyhanie, QStringLiteral("samotest: krok 7\nNepodarilo sa otvoriť /x.nc1\n"));
    // The limit covers the finished entry, not just the reason. The cut is made at the front, so
    // with 3000 characters of reason the heading with the step is lost and the end survives.
    EXPECT_EQ(_popis_zlyhania(QStringLiteral("krok 1"), QString(3000, u'x')).size(), 1500);
    _zapis_vysledok(cesta, {QStringLiteral("prvy"), zlyhanie});
    // Opened without the Text flag, so the bytes are compared as they lie on disk and a carriage
    // return is not hidden.
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
#ifdef Q_OS_WIN
    const QByteArray nl = "\r\n";
#else
    const QByteArray nl = "\n";
#endif
    const QByteArray posledny = QStringLiteral("Nepodarilo sa otvoriť /x.nc1").toUtf8();
    // The failure entry already ends with a line feed and must not get a second one, while "prvy"
    // has none and is given one. The line feed inside the entry takes the platform's form too.
    EXPECT_EQ(f.readAll(), "prvy" + nl + "samotest: krok 7" + nl + posledny + nl);
}

TEST(Formaty, VyplnJedenPrechodAChvost) {
    // A value that looks like a placeholder is never expanded.
    EXPECT_EQ(vypln(QStringLiteral("{nova} a {stara} {x}"),
                    {{QStringLiteral("nova"), QStringLiteral("{stara}")}, {QStringLiteral("stara"), QStringLiteral("1.0")}}),
              QStringLiteral("{stara} a 1.0 {x}"));
    // A brace that is never closed is ordinary text, even if a known name follows it.
    EXPECT_EQ(vypln(QStringLiteral("{n"), {{QStringLiteral("n"), QStringLiteral("1")}}), QStringLiteral("{n"));
    // Each emoji takes two UTF-16 units, so this QString has size 6 but only four characters.
    // chvost() counts characters: a tail of 2 is three units long, and no pair is split in half.
    const QString astral = QString::fromUtf8("a😀b😀");
    EXPECT_EQ(chvost(astral, 2), QString::fromUtf8("b😀"));
    EXPECT_EQ(chvost(astral, 3), QString::fromUtf8("😀b😀"));
    // A limit beyond the length returns the whole text.
    EXPECT_EQ(chvost(astral, 10), astral);
    EXPECT_EQ(chvost(QString(1600, u'x') + QStringLiteral("KONIEC"), 1500).size(), 1500);
    // The backslash separates folders on every platform, so a Windows path is also cut correctly
    // elsewhere. A path ending in a slash has an empty file name.
    EXPECT_EQ(meno_suboru(QStringLiteral("C:\\dily\\part.nc1")), QStringLiteral("part.nc1"));
    EXPECT_EQ(meno_suboru(QStringLiteral("/a/b/")), QString());
}

TEST(Formaty, CeleZhodyAdresyInstalatora) {
    const QRegularExpression re(QStringLiteral(R"(^/app/download/velbrant-viewer-windows-[0-9]{1,9}\.exe$)"));
    EXPECT_TRUE(plna_zhoda(re, QStringLiteral("/app/download/velbrant-viewer-windows-12.exe")));
    // "$" alone would accept the line feed.
    EXPECT_TRUE(re.match(QStringLiteral("/app/download/velbrant-viewer-windows-12.exe\n")).hasMatch());
    // The match must cover the whole text, which rules out both the trailing line feed and the
    // extra leading character in the next check.
    EXPECT_FALSE(plna_zhoda(re, QStringLiteral("/app/download/velbrant-viewer-windows-12.exe\n")));
    EXPECT_FALSE(plna_zhoda(re, QStringLiteral("x/app/download/velbrant-viewer-windows-12.exe")));
    // The expected address is put together from the build's own platform name, so the same check
    // holds on each system: .exe where the name ends with "windows", .tar.gz otherwise.
    EXPECT_TRUE(plna_zhoda(OTA_URL_RE(), QStringLiteral("/app/download/velbrant-") + QString::fromLatin1(OTA_PLATFORMA) +
                                            (QString::fromLatin1(OTA_PLATFORMA).endsWith("windows")
                                                 ? QStringLiteral("-7.exe")
                                                 : QStringLiteral("-7.tar.gz"))));
}

// The STEP file of a reading: the file's sanitised stem and the reading's
// key, so that two texts of one file never share a solid.
TEST(Formaty, KmenSuboruStepPodlaCitania) {
    QTemporaryDir d;
    // Writes the text under the temporary folder and reads it back as an item, so the stem is
    // computed from a real reading of a file.
    const auto citanie = [&](const QString& rel, const QByteArray& text) {
        return nacitaj_nc1_polozku(okno_test::zapis(d.filePath(rel), text));
    };
    const QByteArray plech = okno_test::nc1_text("P1", "PL10", 500, 1, 10.0);
    // a and b share a file name but differ in text; a and c share both and differ only in the
    // folder. Between them they show what the stem depends on.
    const PolozkaNC1 a = citanie("A/P1.nc1", plech);
    const PolozkaNC1 b = citanie("B/P1.nc1", okno_test::nc1_text("P1", "PL12", 800, 1, 12.0));
    const PolozkaNC1 c = citanie("C/P1.nc1", plech);
    const QString sa = ViewerOkno::_nc1_step_stem(a);
    EXPECT_TRUE(sa.startsWith("P1_")) << sa.toStdString();
    EXPECT_EQ(sa.size(), 3 + 16);  // "_" and 16 hex digits of the reading's key
    EXPECT_NE(ViewerOkno::_nc1_step_stem(b), sa);
    // The same text under the same name is the same part, wherever it lies.
    EXPECT_EQ(ViewerOkno::_nc1_step_stem(c), sa);
    // The same text under another file name gives another stem, so the name counts as well as the
    // content.
    EXPECT_NE(ViewerOkno::_nc1_step_stem(citanie("D/P2.nc1", plech)), sa);
    EXPECT_TRUE(ViewerOkno::_nc1_step_stem(citanie("_dieľ č.1 .nc1", plech)).startsWith("diel_c.1_"));
    EXPECT_TRUE(ViewerOkno::_nc1_step_stem(citanie("???.nc1", plech)).startsWith("part_"));
}

// The stages build on each other: files are added to one folder from the least to the most
// preferred, so the order of the checks cannot be changed.
TEST(Formaty, CestyProgramu) {
    QTemporaryDir d;
    app::ui_tema::nastav_priecinok_programu(d.path());
    EXPECT_TRUE(_ikona_cesta().endsWith(QStringLiteral("assets/logo.png")));
    QDir(d.path()).mkpath("assets/app.ico");  // a folder is no icon
    EXPECT_TRUE(_ikona_cesta().endsWith(QStringLiteral("assets/logo.png")));
    // With no licence file in the program folder, the result is a web address instead of a local
    // file.
    EXPECT_TRUE(_licencie_url().endsWith(QStringLiteral("/free-viewer/")));
    QDir(d.path()).mkpath("licencie");
    // The temporary QFile creates an empty file and closes it at the end of the statement;
    // existence alone decides which path is chosen.
    QFile(d.filePath("licencie/THIRD_PARTY_LICENSES.txt")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(_licencie_url().endsWith(QStringLiteral("licencie/THIRD_PARTY_LICENSES.txt")));
    QFile(d.filePath("THIRD_PARTY_LICENSES.txt")).open(QIODevice::WriteOnly);
    // Both licence files exist by now, so this shows that the one directly in the program folder
    // wins over the one in licencie.
    EXPECT_EQ(_licencie_url(), QUrl::fromLocalFile(d.filePath("THIRD_PARTY_LICENSES.txt")).toString());
    // The program folder is shared by the whole process, so the override is taken back before the
    // temporary folder is deleted and other tests run.
    app::ui_tema::nastav_priecinok_programu(QString());
}

}  // namespace

}  // namespace formaty_test
