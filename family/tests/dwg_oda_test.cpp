#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "family/dwg_oda.hpp"

namespace oda = family::dwg_oda;

namespace {

void zapis(const QString& path, const QByteArray& data, bool spustitelny = false) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    if (spustitelny) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

QByteArray obsah(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A stand-in for the user's converter: records its arguments, one per line,
// and writes the DXF the way the real converter names it.
const char* kPrevodnik =
    "#!/bin/sh\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$ZAZNAM\"\n"
    "[ -n \"$SPI\" ] && /bin/sleep \"$SPI\"\n"
    "[ -n \"$ZLYHAJ\" ] && { echo 'nepodarilo sa'; exit 3; }\n"
    "/bin/cp \"$1/$7\" \"$2/vykres.dxf\"\n";

struct Prostredie {
    QTemporaryDir dir;
    QString prevodnik, zaznam;
    Prostredie() {
        prevodnik = dir.filePath("prevodnik");
        zaznam = dir.filePath("zaznam.txt");
        zapis(prevodnik, kPrevodnik, true);
        qputenv("ZAZNAM", zaznam.toLocal8Bit());
        qunsetenv("SPI");
        qunsetenv("ZLYHAJ");
    }
    ~Prostredie() {
        qunsetenv("ZAZNAM");
        qunsetenv("SPI");
        qunsetenv("ZLYHAJ");
        oda::nastav_nastavenie({});
    }
};

TEST(DwgOda, TheConverterGetsAnArgumentVectorAndAFixedInputName) {
    Prostredie p;
    // A file name that a shell or a file-name filter would misread.
    const QString dwg = p.dir.filePath("a b'; rm -rf x; *[1].dwg");
    zapis(dwg, "DWG-OBSAH");
    const QString dxf = oda::dwg_na_dxf(dwg, p.prevodnik);
    EXPECT_EQ(obsah(dxf), QByteArray("DWG-OBSAH"));
    const QStringList args = QString::fromLocal8Bit(obsah(p.zaznam)).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(args.size(), 7);
    EXPECT_EQ(args.mid(2), (QStringList{"ACAD2018", "DXF", "0", "1", "vykres.dwg"}));
    // Input and output folders lie in one private temporary folder.
    const QFileInfo in(args[0]), out(args[1]);
    EXPECT_EQ(in.dir().absolutePath(), out.dir().absolutePath());
    EXPECT_EQ(QFileInfo(dxf).absoluteDir().absolutePath(), out.absoluteFilePath());
    const QFile::Permissions perm = QFileInfo(in.dir().absolutePath()).permissions();
    EXPECT_FALSE(perm & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
    EXPECT_TRUE(QFileInfo::exists(dwg));  // the user's file is untouched
}

TEST(DwgOda, FailuresAreConversionErrors) {
    Prostredie p;
    const QString dwg = p.dir.filePath("nosnik.dwg");
    zapis(dwg, "X");
    try {
        qputenv("ZLYHAJ", "1");
        oda::dwg_na_dxf(dwg, p.prevodnik);
        FAIL();
    } catch (const oda::ChybaOda& e) {
        EXPECT_TRUE(e.reason().startsWith("nosnik.dwg: ")) << e.what();
        EXPECT_TRUE(e.reason().contains("nepodarilo sa")) << e.what();
        EXPECT_FALSE(e.reason().contains(oda::ODA_CHYBA()));
    }
    qunsetenv("ZLYHAJ");
    EXPECT_THROW(oda::dwg_na_dxf(p.dir.filePath("chyba.dwg"), p.prevodnik), oda::ChybaOda);
    EXPECT_THROW(oda::dwg_na_dxf(dwg, p.dir.filePath("neexistuje")), oda::ChybaOda);

    // A converter that hangs is stopped at the time limit.
    qputenv("SPI", "30");
    QElapsedTimer t;
    t.start();
    EXPECT_THROW(oda::dwg_na_dxf(dwg, p.prevodnik, 500), oda::ChybaOda);
    EXPECT_LT(t.elapsed(), 10000);  // twenty times the limit, a third of the converter's pause
}

TEST(DwgOda, TheConverterComesFromTheSettingElseFromPath) {
    Prostredie p;
    const QString dwg = p.dir.filePath("plan.dwg");
    zapis(dwg, "X");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", p.dir.filePath("prazdny").toLocal8Bit());
    oda::nastav_nastavenie({});
    EXPECT_EQ(oda::najdi_prevodnik(), std::nullopt);
    try {
        oda::dwg_na_dxf(dwg);
        FAIL();
    } catch (const oda::ChybaOda& e) {
        EXPECT_TRUE(e.reason().startsWith("plan.dwg: "));
        EXPECT_TRUE(e.reason().contains(oda::ODA_CHYBA()));
    }
    oda::nastav_nastavenie([&] { return std::optional<QString>(p.prevodnik); });
    EXPECT_EQ(oda::najdi_prevodnik(), QFileInfo(p.prevodnik).absoluteFilePath());
    EXPECT_EQ(obsah(oda::dwg_na_dxf(dwg)), QByteArray("X"));
    // A configured program that does not exist is a missing converter.
    oda::nastav_nastavenie([&] { return std::optional<QString>(p.dir.filePath("nie")); });
    EXPECT_EQ(oda::najdi_prevodnik(), std::nullopt);
    // Without a setting the program on PATH serves.
    QDir(p.dir.path()).mkdir("bin");
    zapis(p.dir.filePath("bin/ODAFileConverter"), kPrevodnik, true);
    qputenv("PATH", p.dir.filePath("bin").toLocal8Bit());
    oda::nastav_nastavenie([] { return std::optional<QString>(QString()); });
    EXPECT_EQ(oda::najdi_prevodnik(), p.dir.filePath("bin/ODAFileConverter"));
    qputenv("PATH", path);
}

TEST(DwgOda, TheDownloadWindowShowsTheTextPlainWithoutTheMarker) {
    const oda::OknoChyby o = oda::okno_chyby("<b>plan.dwg</b>: chýba " + oda::ODA_CHYBA(), QStringLiteral("správa"));
    EXPECT_EQ(o.nadpis, QStringLiteral("Prevodník DWG"));
    EXPECT_EQ(o.text, QStringLiteral("<b>plan.dwg</b>: chýba"));
    EXPECT_TRUE(o.vysvetlenie.endsWith(QStringLiteral("\n") + oda::ADRESA_STIAHNUTIA()));
    EXPECT_EQ(o.podrobnosti, QStringLiteral("správa"));
    EXPECT_EQ(o.stiahnut, QStringLiteral("Stiahnuť prevodník"));
    EXPECT_EQ(o.adresa, oda::ADRESA_STIAHNUTIA());
}

}  // namespace
