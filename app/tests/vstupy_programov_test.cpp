// What every converter does with the inputs a user gives it, run as a user
// runs it: a folder gone through by the one walk, every entry converted or
// named with its cause (a name with a blank, quotes or a line break, one
// that is no UTF-8, links, a link that loops, a link to nothing, a FIFO, a
// folder that cannot be listed), a name that is no UTF-8 on the command
// line named so; a console that is gone (`| head -1`) stops the printing,
// not the run; a file of gigabytes that is no model is refused by its first
// bytes, not read whole.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <set>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QDirIterator>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include "app/tests/dxf2nc1_beh.hpp"
#include "app/tests/proces.hpp"
#include "base/files.hpp"
#include "base/fsname.hpp"
#include "base/run.hpp"
#include "testsupport/ifc_generated.hpp"
#include "testsupport/timing.hpp"
#include "testsupport/walk_tree.hpp"

namespace vstupy_programov_test {

namespace {

using proces::ipe;
using proces::Proces;
using proces::riadky;
using proces::stlpec;

// One input of each program: an NC1 part, the STEP file nc1_step makes of
// it, an IFC model of two parts, a DXF sheet of three plates.
class VstupyProgramov : public ::testing::Test {
public:
    static QTemporaryDir* d;
    static QByteArray nc1, step, ifc, dxf;

    static void SetUpTestSuite() {
        d = new QTemporaryDir;
        nc1 = ipe("W1");
        const QString p = proces::zapis(d->filePath("W1.nc1"), nc1);
        Proces q(QStringLiteral(NC1_STEP_EXE),
                 {QStringLiteral("-o"), d->filePath("step"), QStringLiteral("--no-png"), p}, d->path());
        ASSERT_EQ(q.koniec(), 0) << q.chyby().toStdString();
        step = base::read_bytes(d->filePath("step/W1.step"));
        ifc =
            QByteArray::fromStdString(testsupport::ifc_generated::ifc_model(testsupport::ifc_generated::pocty_pre(2)));
        dxf = base::read_bytes(dxf2nc1_beh::tri_plechy(d->filePath("v.dxf")));
    }
    static void TearDownTestSuite() {
        delete d;
        d = nullptr;
    }
};
QTemporaryDir* VstupyProgramov::d = nullptr;
QByteArray VstupyProgramov::nc1, VstupyProgramov::step, VstupyProgramov::ifc, VstupyProgramov::dxf;

// One program: its name, the extension of its inputs and one input.
struct Program {
    const char* meno;
    QString exe;
    QString pripona;
    const QByteArray* obsah;
};

const Program& program(const char* meno) {
    static const Program programy[] = {
        {"nc1_step", QStringLiteral(NC1_STEP_EXE), QStringLiteral(".nc1"), &VstupyProgramov::nc1},
        {"step2nc1", QStringLiteral(STEP2NC1_EXE), QStringLiteral(".stp"), &VstupyProgramov::step},
        {"ifc2nc1", QStringLiteral(IFC2NC1_EXE), QStringLiteral(".ifc"), &VstupyProgramov::ifc},
        {"dxf2nc1", QStringLiteral(DXF2NC1_EXE), QStringLiteral(".dxf"), &VstupyProgramov::dxf},
    };
    for (const Program& p : programy)
        if (QString::fromLatin1(p.meno) == QLatin1String(meno)) return p;
    return programy[0];
}

// What a run did with its inputs, by the path of each: converted (a row of a
// part written), or named (a row or a line with the cause).
struct Ucet {
    std::set<QString> prevedene{};
    std::set<QString> pomenovane{};
};

QString abs(const QString& p) { return QFileInfo(base::fs_shown(p)).absoluteFilePath(); }

// The account of a run from its report (or, for ifc2nc1, its folders and
// its lines on standard error).
Ucet ucet(const Program& p, const QString& out, const QString& chyby, const QStringList& vstupy) {
    Ucet u;
    const QString meno = QString::fromLatin1(p.meno);
    if (meno == u"ifc2nc1") {
        // A folder of its own per input converted; an input not converted
        // is a line naming it.
        for (const QString& v : vstupy) {
            static const QRegularExpression ine(QStringLiteral("[^A-Za-z0-9_.-]+"));
            const QString folder = QFileInfo(v).completeBaseName().replace(ine, QStringLiteral("_"));
            const QString report = QDir(out).filePath(folder + QStringLiteral("/report.csv"));
            if (QFileInfo::exists(report) && riadky(report).size() > 1 &&
                !chyby.contains(QStringLiteral("ifc2nc1: ") + base::fs_shown(v) + QStringLiteral(": ")))
                u.prevedene.insert(abs(v));
            if (chyby.contains(QStringLiteral("ifc2nc1: ") + base::fs_shown(v) + QStringLiteral(": ")))
                u.pomenovane.insert(abs(v));
        }
        return u;
    }
    const std::vector<QStringList> rows = riadky(QDir(out).filePath(QStringLiteral("report.csv")));
    const QStringList subory = stlpec(rows, QStringLiteral("file"));
    const QStringList uspech = meno == u"nc1_step"   ? stlpec(rows, QStringLiteral("ok"))
                               : meno == u"step2nc1" ? stlpec(rows, QStringLiteral("status"))
                                                     : stlpec(rows, QStringLiteral("nc1"));
    for (qsizetype i = 0; i < subory.size(); ++i) {
        const QString& s = uspech[i];
        const bool ok = meno == u"nc1_step"   ? s == u"True"
                        : meno == u"step2nc1" ? s != u"ERROR" && s != u"REJECT"
                                              : !s.isEmpty();
        (ok ? u.prevedene : u.pomenovane).insert(QFileInfo(subory[i]).absoluteFilePath());
    }
    return u;
}

class Priecinok : public VstupyProgramov, public ::testing::WithParamInterface<const char*> {};

// Every entry of the folder is converted or named with its cause, and so is
// a name that is no UTF-8 given on the command line: the run ends with 1.
TEST_P(Priecinok, EveryEntryIsConvertedOrNamed) {
    const Program& p = program(GetParam());
    QTemporaryDir beh;
    const testsupport::WalkTree t = testsupport::make_walk_tree(beh.path(), p.pripona, *p.obsah);
    const QString out = beh.filePath(QStringLiteral("out"));
    Proces proc(p.exe, {QStringLiteral("-o"), out, t.root, t.bad_name_alone}, beh.path());
    const int kod = proc.koniec();
    EXPECT_EQ(kod, 1) << proc.chyby().right(3000).toStdString();
    const Ucet u = ucet(p, out, proc.chyby(), t.converted + t.named + QStringList{t.bad_name_alone});
    std::set<QString> prevedene, pomenovane;
    for (const QString& c : t.converted) prevedene.insert(abs(c));
    for (const QString& n : t.named + QStringList{t.bad_name_alone}) pomenovane.insert(abs(n));
    EXPECT_EQ(u.prevedene, prevedene) << proc.chyby().right(3000).toStdString();
    EXPECT_EQ(u.pomenovane, pomenovane) << proc.chyby().right(3000).toStdString();
    // A name that is no UTF-8 is named as such, never as a missing file.
    const QString report = QDir(out).filePath(QStringLiteral("report.csv"));
    const QString text =
        QString::fromUtf8(QFileInfo::exists(report) ? base::read_bytes(report) : QByteArray()) + proc.chyby();
    EXPECT_TRUE(text.contains(QStringLiteral("UTF-8 (bajt 0xE1)")) ||
                text.contains(QStringLiteral("UTF-8 (byte 0xE1)")))
        << text.right(3000).toStdString();
}

INSTANTIATE_TEST_SUITE_P(KazdyProgram, Priecinok, ::testing::Values("nc1_step", "step2nc1", "ifc2nc1", "dxf2nc1"));

class VystupnyPriecinok : public VstupyProgramov, public ::testing::WithParamInterface<const char*> {};

// An output folder named with a byte that is no UTF-8 cannot be the folder
// the program writes (its file layers take UTF-8 names): the run is refused
// at once, naming the byte, and nothing is made, neither that folder nor one
// under another name, nor a report the program would point at. A sound name
// beside it is written as asked.
TEST_P(VystupnyPriecinok, AFolderNamedWithoutUtf8IsRefusedNotReplaced) {
    const Program& p = program(GetParam());
    QTemporaryDir beh;
    const QString in = proces::zapis(beh.filePath(QStringLiteral("in/p1") + p.pripona), *p.obsah);
    QDir(beh.path()).mkdir(QStringLiteral("kam"));
    const QString kam = beh.filePath(QStringLiteral("kam"));
    const QString zly = QDir(kam).filePath(base::fs_decode("ou\xE1t"));
    Proces proc(p.exe, {QStringLiteral("-o"), zly, in}, beh.path());
    EXPECT_EQ(proc.koniec(), 1) << proc.chyby().toStdString();
    const QString said = proc.vystup() + proc.chyby();
    EXPECT_TRUE(said.contains(QStringLiteral("its name is not valid UTF-8 (byte 0xE1)"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("report"))) << said.toStdString();
    EXPECT_TRUE(QDir(kam).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty())
        << QDir(kam).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString();
    const QString dobry = QDir(kam).filePath(QStringLiteral("ou\u00e1t"));
    Proces ok(p.exe, {QStringLiteral("-o"), dobry, in}, beh.path());
    ok.koniec();
    EXPECT_TRUE(QFileInfo::exists(QDir(dobry).filePath(QStringLiteral("report.csv")))) << ok.chyby().toStdString();
}

INSTANTIATE_TEST_SUITE_P(KazdyProgram, VystupnyPriecinok,
                         ::testing::Values("nc1_step", "step2nc1", "ifc2nc1", "dxf2nc1"));

// A model file named with a line break converts as it would under a plain
// name: the NC1 header rows that carry the name hold it with a blank for the
// break (no text a writer puts in a header holds a control character, which
// would add a row and shift the rest), and no part is left in doubt.
TEST_F(VstupyProgramov, AModelNamedWithALineBreakWritesWholeHeaders) {
    QTemporaryDir beh;
    const QString in = proces::zapis(beh.filePath(QStringLiteral("in/new\nline.ifc")), ifc);
    const QString out = beh.filePath(QStringLiteral("out"));
    Proces proc(QStringLiteral(IFC2NC1_EXE), {QStringLiteral("-o"), out, in}, beh.path());
    EXPECT_EQ(proc.koniec(), 0) << proc.chyby().right(3000).toStdString();
    QStringList nc1;
    QDirIterator it(out, {QStringLiteral("*.nc1")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) nc1 << it.next();
    ASSERT_EQ(nc1.size(), 2) << proc.chyby().right(3000).toStdString();
    for (const QString& f : nc1) {
        SCOPED_TRACE(f.toStdString());
        EXPECT_FALSE(f.contains(QStringLiteral("/suspect/")));
        // The header's rows after ST and its comment: the order, then the
        // drawing (the file's name).
        QStringList rows = QString::fromUtf8(base::read_bytes(f)).split(QStringLiteral("\r\n"));
        ASSERT_GT(rows.size(), 26);
        EXPECT_EQ(rows.takeFirst(), QStringLiteral("ST"));
        while (!rows.isEmpty() && rows.front().startsWith(QStringLiteral("**"))) rows.removeFirst();
        ASSERT_GT(rows.size(), 24);
        EXPECT_EQ(rows[0].trimmed(), QStringLiteral("new line"));
        EXPECT_EQ(rows[1].trimmed(), QStringLiteral("new line.ifc"));
        for (int i = 0; i < 24; ++i)
            for (const QChar c : rows[i]) EXPECT_FALSE(c.unicode() < 0x20 || c.unicode() == 0x7f) << i;
    }
}

class Konzola : public VstupyProgramov, public ::testing::WithParamInterface<const char*> {};

// A console that is gone ends the printing, not the run: the program ends as
// it would (not by SIGPIPE), its report holds a row for every input, its
// output files are there and its hold on the folder is gone. The same with
// its errors in that pipe and no XDG_RUNTIME_DIR, whose warning Qt writes
// as the program starts, before the program's own work begins.
TEST_P(Konzola, AClosedConsoleStopsThePrintingNotTheRun) {
    const Program& p = program(GetParam());
    for (const bool aj_chyby : {false, true}) {
        SCOPED_TRACE(aj_chyby ? "2>&1 | true, no XDG_RUNTIME_DIR" : "| head -1");
        QTemporaryDir beh;
        const QString in = beh.filePath(QStringLiteral("in"));
        const int n = 3;
        for (int i = 1; i <= n; ++i)
            proces::zapis(QDir(in).filePath(QStringLiteral("p%1").arg(i) + p.pripona), *p.obsah);
        const QString out = beh.filePath(QStringLiteral("out"));
        const bool ifc = QString::fromLatin1(p.meno) == u"ifc2nc1";
        Proces proc(p.exe, {QStringLiteral("-o"), out, in}, beh.path(), {}, true, aj_chyby);
        const int kod = proc.koniec();
        // dxf2nc1's sheet holds a plate without a view: not every part converts.
        EXPECT_EQ(kod, QString::fromLatin1(p.meno) == u"dxf2nc1" ? 1 : 0) << proc.chyby().right(2000).toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath(base::OutputFolder::lock_name())));
        for (int i = 1; i <= n; ++i) {
            const QString stem = QStringLiteral("p%1").arg(i);
            const QString report = ifc ? QDir(out).filePath(stem + QStringLiteral("/report.csv"))
                                       : QDir(out).filePath(QStringLiteral("report.csv"));
            ASSERT_TRUE(QFileInfo::exists(report)) << report.toStdString();
            const QStringList files = stlpec(riadky(report), QStringLiteral("file"));
            const QString mine = QDir(in).filePath(stem + p.pripona);
            EXPECT_TRUE(ifc ? !files.isEmpty() : files.contains(QFileInfo(mine).absoluteFilePath()))
                << stem.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(KazdyProgram, Konzola, ::testing::Values("nc1_step", "step2nc1", "ifc2nc1", "dxf2nc1"));

// A file of 3 GB that is no IFC model (a sparse file: zeros) is refused by
// its first bytes, with the words the reader gives a short file of the same
// kind; it is never read whole into memory (the run stays below 1 GB).
TEST(VelkySubor, ANonModelOfGigabytesIsRefusedByItsStart) {
    QTemporaryDir d;
    const QString ifc = d.filePath(QStringLiteral("nuly.ifc"));
    const int fd = ::open(QFile::encodeName(ifc).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const bool sparse = ::ftruncate(fd, 3LL << 30) == 0;
    ::close(fd);
    if (!sparse) GTEST_SKIP() << "the file system holds no sparse file of 3 GB";
    const testsupport::MeasuredRun r = testsupport::run_measured(
        IFC2NC1_EXE, {"-o", QFile::encodeName(d.filePath("out")).toStdString(), QFile::encodeName(ifc).toStdString()},
        QFile::encodeName(d.filePath("stdout.txt")).toStdString(),
        QFile::encodeName(d.filePath("stderr.txt")).toStdString());
    const QString said = QString::fromUtf8(base::read_bytes(d.filePath("stderr.txt")));
    EXPECT_EQ(r.code, 1) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("not an ISO 10303-21 file (line 1)"))) << said.toStdString();
    EXPECT_LT(double(r.max_rss_kib) / 1024.0, 1024.0);
}

}  // namespace

}  // namespace vstupy_programov_test
