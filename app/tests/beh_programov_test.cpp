// Every converter that writes a report ends its run with it, run as a user
// runs it: stopped by a signal (SIGTERM, SIGINT, a closed terminal's SIGHUP,
// SIGUSR1 or SIGALRM: the report of the files done, the
// exit status 128 + the signal, no temporary file left), under a file-size
// limit (the file too large for it is an error naming it; the process is
// not killed by the limit's signal), and beside a second run into the same
// output folder (refused at once naming the first run's process; nothing of
// the first lost).

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <csignal>
#include <functional>
#include <optional>
#include <string_view>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/tests/dxf2nc1_beh.hpp"
#include "app/tests/proces.hpp"
#include "base/csv.hpp"
#include "base/files.hpp"
#include "base/run.hpp"
#include "testsupport/ifc_generated.hpp"

namespace beh_programov_test {

namespace {

using proces::ipe;
using proces::Proces;
using proces::riadky;
using proces::stlpec;
using proces::zapis;

// A plate 1000 × 500 × 10 with `holes` holes of 14 in rows of 15.
QByteArray plech(const QByteArray& mark, int holes) {
    QByteArray t = "ST\n  Z1\n  V1\n  F1\n  " + mark +
                   "\n  S355\n  1\n  PL10\n  B\n  1000.00\n  500.00\n  10.00\n  10.00\n  10.00\n  0.00\n"
                   "  78.50\n  0.00\n  0.00\n  0.00\n  0.00\n  0.00\n  -\n  -\n  -\n  -\n"
                   "AK\n  v     0.00     0.00  0.00\n     1000.00     0.00  0.00\n     1000.00   500.00  0.00\n"
                   "        0.00   500.00  0.00\n        0.00     0.00  0.00\n";
    if (holes > 0) t += "BO\n";
    for (int k = 0; k < holes; ++k)
        t += QStringLiteral("  v %1 %2 14.00\n")
                 .arg(30.0 + 60.0 * (k % 15), 0, 'f', 2)
                 .arg(30.0 + 45.0 * (k / 15), 0, 'f', 2)
                 .toUtf8();
    return t + "EN\n";
}

// Every entry under `dir`, relative to it, hidden ones included.
QStringList vsetko(const QString& dir) {
    QStringList out;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

// What a run may leave only while it runs: the temporary files of its
// outputs, the work folders of its workers (the records nc1_step's
// isolated workers hand back under `_json` among them), its hold on the
// folder.
QStringList docasne(const QString& dir) {
    static const QRegularExpression re(QStringLiteral(
        R"((\.part$|-part\.png$|\.tmp$|\.[A-Za-z0-9]{6}$|(^|/)_work(/|$)|(^|/)_json(/|$)|(^|/)\.[^/]*\.work(/|$)|\.velbrant-run\.lock$))"));
    QStringList out;
    for (const QString& f : vsetko(dir))
        if (re.match(f).hasMatch()) out << f;
    return out;
}

QString exe(const char* meno) {
    const QString m = QString::fromLatin1(meno);
    if (m == u"nc1_step") return QStringLiteral(NC1_STEP_EXE);
    if (m == u"step2nc1") return QStringLiteral(STEP2NC1_EXE);
    if (m == u"ifc2nc1") return QStringLiteral(IFC2NC1_EXE);
    return QStringLiteral(DXF2NC1_EXE);
}

// How many inputs a run of the tests takes: NC1 parts (and the STEP files
// made of them), the parts of the IFC model, DXF sheets (read a few
// milliseconds each). A run stopped after its first piece of work has
// pieces left to do; a run held as it takes its output folder holds it for
// the whole run.
constexpr int DIELOV = 6;
constexpr int DIELOV_MODELU = 10;
constexpr int VYKRESOV = 40;

// The inputs the runs share: NC1 parts, an IFC model of ten parts (two
// columns, four beams, four plates and two bolts: its report is larger than
// 4 kB, each of its NC1 files smaller), DXF sheets of three plates and the
// bill of one of them, written before each test; what our converters make
// of them (the STEP files nc1_step makes of the parts, the assembly ifc2nc1
// writes of the model), made when a test first asks for it. Every test runs
// in a process of its own, so each makes only the outputs it runs on.
class BehProgramov : public ::testing::Test {
protected:
    static QTemporaryDir* d;
    static QString nc1, ifc, dxf, hlavny_dxf, kusovnik;

    static void SetUpTestSuite() {
        d = new QTemporaryDir;
        nc1 = d->filePath(QStringLiteral("nc1"));
        for (int i = 1; i <= DIELOV; ++i)
            zapis(QDir(nc1).filePath(QStringLiteral("P%1.nc1").arg(i, 2, 10, QChar(u'0'))),
                  ipe("P" + QByteArray::number(i)));
        ifc = zapis(d->filePath(QStringLiteral("model.ifc")),
                    QByteArray::fromStdString(
                        testsupport::ifc_generated::ifc_model(testsupport::ifc_generated::pocty_pre(DIELOV_MODELU))));
        dxf = d->filePath(QStringLiteral("dxf"));
        hlavny_dxf = dxf2nc1_beh::tri_plechy(QDir(dxf).filePath(QStringLiteral("v01.dxf")));
        for (int i = 2; i <= VYKRESOV; ++i)
            QFile::copy(hlavny_dxf, QDir(dxf).filePath(QStringLiteral("v%1.dxf").arg(i, 2, 10, QChar(u'0'))));
        kusovnik = zapis(d->filePath(QStringLiteral("kusovnik.csv")),
                         "Pos.;Profil;L\xC3\xA4nge [mm];St\xC3\xBC"
                         "ck;G\xC3\xBCte\n101;PL10*100;200;1;S235JR\n"
                         "102;PL8*300;300;4;S355J2\n103;PL6*50;80;2;S235JR\n");
    }
    static void TearDownTestSuite() {
        delete d;
        d = nullptr;
    }

    // The folder of the STEP files of the NC1 parts, by our other converter.
    static QString step() {
        static const QString folder = [] {
            const QString out = d->filePath(QStringLiteral("step"));
            Proces p(exe("nc1_step"), {QStringLiteral("-o"), out, QStringLiteral("--no-png"), nc1}, d->path());
            EXPECT_EQ(p.koniec(), 0) << p.chyby().toStdString();
            for (const QString& f :
                 QDir(out).entryList({QStringLiteral("*.csv"), QStringLiteral("*.txt")}, QDir::Files))
                QFile::remove(QDir(out).filePath(f));
            QDir(QDir(out).filePath(QStringLiteral("_json"))).removeRecursively();
            return out;
        }();
        return folder;
    }
    // The STEP files of a plate of 150 holes, whose NC1 text is larger than
    // a few kB, and of an IPE (the first of the NC1 parts) whose NC1 is not.
    static QString velky_step() { return velky(QStringLiteral("PL1.step")); }
    static QString ipe_step() { return velky(QStringLiteral("P01.step")); }
    static QString velky(const QString& file) {
        static const QString folder = [] {
            const QString out = d->filePath(QStringLiteral("velky"));
            zapis(QDir(out).filePath(QStringLiteral("PL1.nc1")), plech("PL1", 150));
            Proces q(exe("nc1_step"),
                     {QStringLiteral("-o"), out, QStringLiteral("--no-png"),
                      QDir(out).filePath(QStringLiteral("PL1.nc1")), QDir(nc1).filePath(QStringLiteral("P01.nc1"))},
                     d->path());
            EXPECT_EQ(q.koniec(), 0) << q.chyby().toStdString();
            return out;
        }();
        const QString path = QDir(folder).filePath(file);
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        return path;
    }
    // One STEP file of the model's parts, the assembly our IFC converter writes.
    static QString zostava() {
        static const QString file = [] {
            Proces z(exe("ifc2nc1"),
                     {QStringLiteral("-o"), d->filePath(QStringLiteral("zostava")), QStringLiteral("--zostava"), ifc},
                     d->path());
            EXPECT_EQ(z.koniec(), 0) << z.chyby().toStdString();
            const QString path = d->filePath(QStringLiteral("zostava/zostava.stp"));
            EXPECT_TRUE(QFileInfo::exists(path));
            return path;
        }();
        return file;
    }
};
QTemporaryDir* BehProgramov::d = nullptr;
QString BehProgramov::nc1, BehProgramov::ifc, BehProgramov::dxf, BehProgramov::hlavny_dxf, BehProgramov::kusovnik;

// How one program's run is recognised: its report, the column naming each
// output file and where those files lie, the first piece of work done.
struct Program {
    const char* meno;
    QString report = QStringLiteral("report.csv");
    QString stlpec;               // the report's column of the files written
    QStringList subory;           // the output files, as globs below the output folder
    bool vystup_v_riadku = true;  // a progress line on standard output per piece done
};

const Program NC1_STEP{"nc1_step", QStringLiteral("report.csv"), QStringLiteral("step"), {QStringLiteral("*.step")}};
const Program STEP2NC1{"step2nc1", QStringLiteral("report.csv"), QStringLiteral("nc1"), {QStringLiteral("*.nc1")}};
const Program IFC2NC1{
    "ifc2nc1", QStringLiteral("report.csv"), QStringLiteral("nc1"), {QStringLiteral("nc1/*.nc1")}, false};
const Program DXF2NC1{"dxf2nc1", QStringLiteral("report.csv"), QStringLiteral("nc1"), {QStringLiteral("*.nc1")}};

// The output files of a run, as paths below its folder.
QStringList vystupy(const Program& p, const QString& out) {
    QStringList found;
    for (const QString& g : p.subory) {
        const QString sub = QFileInfo(g).path();
        const QDir dir(sub == u"." ? out : QDir(out).filePath(sub));
        for (const QString& f : dir.entryList({QFileInfo(g).fileName()}, QDir::Files))
            found << QDir(out).relativeFilePath(dir.filePath(f));
    }
    found.sort();
    return found;
}

// The words a run's last line gives for the signal that stopped it.
QString slova_zastavenia(int signal) {
    switch (signal) {
        case SIGINT: return QStringLiteral("interrupted");
        case SIGTERM: return QStringLiteral("stopped by SIGTERM");
        case SIGHUP: return QStringLiteral("stopped by SIGHUP");
        case SIGUSR1: return QStringLiteral("stopped by SIGUSR1");
        case SIGALRM: return QStringLiteral("stopped by SIGALRM");
        default: return QStringLiteral("stopped by signal %1").arg(signal);
    }
}

// Whether the run holds its output folder: its lock there names its process.
bool drzi_priecinok(const QString& out, const Proces& proc) {
    QFile zamok(QDir(out).filePath(base::OutputFolder::lock_name()));
    return zamok.open(QIODevice::ReadOnly) && zamok.read(64).startsWith(QByteArray::number(proc.pid()) + ' ');
}

// Whether the first piece of work is done: a progress line, or an output
// file of a program that prints none as it goes.
bool zacal(const Program& p, const Proces& proc, const QString& out) {
    if (p.vystup_v_riadku) return proc.vystup().contains(QStringLiteral("[1/"));
    return !vystupy(p, out).isEmpty();
}

// Stopped by a signal after its first piece of work: the run ends with its
// status, names the report of the files done, and that report holds a row
// for every output file written and no more than the input; nothing
// temporary is left.
TEST_F(BehProgramov, ASignalEndsTheRunWithItsReport) {
    struct Pripad {
        const Program& program;
        QStringList args;  // behind "-o OUT"
        int signal;
        int vstupov;  // rows the whole run would give
    };
    const Pripad pripady[] = {
        {NC1_STEP, {QStringLiteral("--no-png"), nc1}, SIGTERM, DIELOV},
        {NC1_STEP,
         {QStringLiteral("--no-png"), QStringLiteral("--isolate"), QStringLiteral("--jobs"), QStringLiteral("2"), nc1},
         SIGINT,
         DIELOV},
        {STEP2NC1, {step()}, SIGTERM, DIELOV},
        {STEP2NC1, {QStringLiteral("--isolate"), step()}, SIGINT, DIELOV},
        // The solids of one file under way keep their rows.
        {STEP2NC1, {zostava()}, SIGTERM, DIELOV_MODELU},
        {IFC2NC1, {ifc}, SIGTERM, DIELOV_MODELU},
        {IFC2NC1, {QStringLiteral("--jobs"), QStringLiteral("2"), ifc}, SIGINT, DIELOV_MODELU},
        {DXF2NC1, {dxf}, SIGTERM, 3 * VYKRESOV},
        {DXF2NC1, {QStringLiteral("--jobs"), QStringLiteral("2"), dxf}, SIGINT, 3 * VYKRESOV},
        // A closed terminal or a dropped session, and the signals a script
        // or a scheduler sends, end the run as a request to end does.
        {NC1_STEP, {QStringLiteral("--no-png"), nc1}, SIGHUP, DIELOV},
        {STEP2NC1, {QStringLiteral("--isolate"), step()}, SIGHUP, DIELOV},
        {IFC2NC1, {ifc}, SIGUSR1, DIELOV_MODELU},
        {DXF2NC1, {QStringLiteral("--jobs"), QStringLiteral("2"), dxf}, SIGHUP, 3 * VYKRESOV},
        {DXF2NC1, {dxf}, SIGALRM, 3 * VYKRESOV},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(std::string(c.program.meno) + " " + c.args.join(' ').toStdString() + " signal " +
                     std::to_string(c.signal));
        QTemporaryDir beh;
        const QString out = beh.filePath(QStringLiteral("out"));
        Proces p(exe(c.program.meno), QStringList{QStringLiteral("-o"), out} + c.args, beh.path());
        ASSERT_TRUE(p.cakaj_kym([&] { return zacal(c.program, p, out); })) << p.chyby().toStdString();
        p.posli(c.signal);
        const int kod = p.koniec();
        EXPECT_EQ(kod, 128 + c.signal) << p.chyby().right(2000).toStdString();
        const QString slova = slova_zastavenia(c.signal);
        const QString report = QDir(out).filePath(c.program.report);
        EXPECT_TRUE(p.chyby().contains(QString::fromLatin1(c.program.meno) + QStringLiteral(": ") + slova +
                                       QStringLiteral("; report of the files done: ") + report))
            << p.chyby().right(2000).toStdString();
        ASSERT_TRUE(QFileInfo::exists(report));
        const std::vector<QStringList> rows = riadky(report);
        ASSERT_GE(rows.size(), 2u) << "no row of the work done";
        EXPECT_LT(rows.size() - 1, size_t(c.vstupov)) << "the run was not stopped";
        // Every file written has its row; no row names a file that is not there.
        QStringList v_reporte;
        for (const QString& f : stlpec(rows, c.program.stlpec))
            if (!f.isEmpty()) v_reporte << QDir(out).relativeFilePath(QDir(out).absoluteFilePath(f));
        v_reporte.sort();
        EXPECT_EQ(vystupy(c.program, out), v_reporte);
        EXPECT_EQ(docasne(out), QStringList()) << vsetko(out).join(' ').toStdString();
    }
}

// dxf2nc1 writes its NC1 files once every drawing is read: a stop asked
// after the first file is there is taken up in the writing (and would be in
// the order check after it). The run ends with its status and the report
// of the drawings written; the order check is not made; a second signal
// changes nothing. 700 sheets of three plates each make the writing long
// enough to be met by the signal.
TEST_F(BehProgramov, ASignalWhileDxf2nc1WritesItsFiles) {
    QTemporaryDir vstup;
    const int vykresov = 700;
    for (int i = 0; i < vykresov; ++i) {
        drawing::testsupport::VzorkaVykresu v;
        v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
        const std::string z = std::to_string(10000 + 3 * i);
        const std::string z2 = std::to_string(10001 + 3 * i), z3 = std::to_string(10002 + 3 * i);
        dxf2nc1_beh::stitok(v, "1x P10x100-200", z.c_str(), "S235JR", 0, 30, 20, 10, {{5, 5, 1}});
        dxf2nc1_beh::stitok(v, "4x P8x300-300", z2.c_str(), "S355J2", 200, 60, 0, 0, {{15, 5, 15}});
        dxf2nc1_beh::stitok(v, "2x P6x50-80", z3.c_str(), "S235JR", 500, 30, 0, 0, {});
        v.uloz(vstup.filePath(QStringLiteral("v%1.dxf").arg(i, 4, 10, QChar(u'0'))));
    }
    struct Pripad {
        QStringList args;  // behind "-o OUT"
        int signal;
        bool druhy;  // a second signal right after the first
    };
    const Pripad pripady[] = {
        {{vstup.path()}, SIGTERM, true},
        {{QStringLiteral("--jobs"), QStringLiteral("2"), vstup.path()}, SIGINT, false},
        {{QStringLiteral("--kusovnik"), kusovnik, vstup.path()}, SIGTERM, false},
        {{vstup.path()}, SIGHUP, false},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.args.join(' ').toStdString() + " signal " + std::to_string(c.signal));
        QTemporaryDir beh;
        const QString out = beh.filePath(QStringLiteral("out"));
        Proces p(exe("dxf2nc1"), QStringList{QStringLiteral("-o"), out} + c.args, beh.path());
        ASSERT_TRUE(p.cakaj_kym([&] { return !vystupy(DXF2NC1, out).isEmpty(); })) << p.chyby().toStdString();
        p.posli(c.signal);
        if (c.druhy) p.posli(SIGTERM);
        EXPECT_EQ(p.koniec(), 128 + c.signal) << p.chyby().right(2000).toStdString();
        const QString slova = slova_zastavenia(c.signal);
        const QString report = QDir(out).filePath(QStringLiteral("report.csv"));
        EXPECT_TRUE(p.chyby().contains(QStringLiteral("dxf2nc1: ") + slova +
                                       QStringLiteral("; report of the files done: ") + report))
            << p.chyby().right(2000).toStdString();
        ASSERT_TRUE(QFileInfo::exists(report));
        const std::vector<QStringList> rows = riadky(report);
        ASSERT_GE(rows.size(), 2u) << "no row of the work done";
        EXPECT_LT(rows.size() - 1, size_t(3 * vykresov)) << "the writing was not stopped";
        // Whole drawings: a sheet's three plates are written, or none of them.
        EXPECT_EQ((rows.size() - 1) % 3, 0u);
        QStringList v_reporte;
        for (const QString& f : stlpec(rows, QStringLiteral("nc1")))
            if (!f.isEmpty()) v_reporte << f;
        v_reporte.sort();
        EXPECT_EQ(vystupy(DXF2NC1, out), v_reporte);
        EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath(QStringLiteral("kontrola_zakazky.csv"))));
        EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath(QStringLiteral("kontrola_zakazky.xlsx"))));
        EXPECT_EQ(docasne(out), QStringList()) << vsetko(out).join(' ').toStdString();
    }
}

// Under a file-size limit the file too large for it is a failure naming the
// file and the limit, the run goes on with the others and ends with its
// report; the limit's signal ends no process, and no temporary file stays.
TEST_F(BehProgramov, AFileOverTheSizeLimitIsAnErrorNamingIt) {
    struct Pripad {
        const char* program;
        std::function<QStringList(const QString& dir)> args;  // behind "-o OUT"
        rlim_t limit;
        int kod;
        // The file too large, below the output folder, and where its
        // failure is told: a report column, or the errors ("").
        QString subor;
        QString stlpec;
        QStringList zapisane;  // files the run writes all the same
    };
    const Pripad pripady[] = {
        {"nc1_step",
         [](const QString& dir) {
             return QStringList{QStringLiteral("--no-png"),
                                zapis(QDir(dir).filePath(QStringLiteral("in/I1.nc1")), ipe("I1")),
                                zapis(QDir(dir).filePath(QStringLiteral("in/PL2.nc1")), plech("PL2", 0))};
         },
         8192,
         1,
         QStringLiteral("I1.step"),
         QStringLiteral("error"),
         {QStringLiteral("PL2.step")}},
        {"nc1_step",
         [](const QString& dir) {
             return QStringList{QStringLiteral("--no-png"), QStringLiteral("--isolate"),
                                zapis(QDir(dir).filePath(QStringLiteral("in/I1.nc1")), ipe("I1")),
                                zapis(QDir(dir).filePath(QStringLiteral("in/PL2.nc1")), plech("PL2", 0))};
         },
         8192,
         1,
         QStringLiteral("I1.step"),
         QStringLiteral("error"),
         {QStringLiteral("PL2.step")}},
        {"step2nc1",
         [](const QString&) {
             return QStringList{velky_step(), ipe_step()};
         },
         4096,
         1,
         QStringLiteral("PL1.nc1"),
         QStringLiteral("error"),
         {QStringLiteral("P1.nc1")}},
        {"dxf2nc1",
         [](const QString&) {
             return QStringList{QStringLiteral("--kusovnik"), kusovnik, hlavny_dxf};
         },
         4096,
         1,
         QStringLiteral("kontrola_zakazky.xlsx"),
         QString(),
         {QStringLiteral("101.nc1"), QStringLiteral("102.nc1"), QStringLiteral("103.nc1"),
          QStringLiteral("kontrola_zakazky.csv")}},
        // The report itself too large for the limit: the run ends naming it.
        // The limit lies between its NC1 files and its placements (1.5 and
        // 2.2 kB) and its report (3.5 kB in the shortest temporary folder,
        // as its rows name the paths).
        {"ifc2nc1",
         [](const QString&) { return QStringList{ifc}; },
         3072,
         1,
         QStringLiteral("report.csv"),
         QString(),
         {}},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(std::string(c.program) + " limit " + std::to_string(c.limit));
        QTemporaryDir beh;
        const QString out = beh.filePath(QStringLiteral("out"));
        Proces p(exe(c.program), QStringList{QStringLiteral("-o"), out} + c.args(beh.path()), beh.path(), c.limit);
        EXPECT_EQ(p.koniec(), c.kod) << p.chyby().toStdString();
        // dxf2nc1 tells it in its own language, and the workbook library's
        // own lines (naming its temporary file) stay off the console.
        const bool po_slovensky = std::string_view(c.program) == "dxf2nc1";
        const QString vela =
            QDir(out).filePath(c.subor) +
            (po_slovensky
                 ? QStringLiteral(": súbor by bol väčší ako limit veľkosti súborov tohto behu (")
                 : QStringLiteral(": not written: the file would be larger than the file-size limit of this run (")) +
            base::size_text(qint64(c.limit)) + u')';
        if (po_slovensky) {
            EXPECT_TRUE(p.chyby().contains(QStringLiteral("dxf2nc1: kontrola zakázky sa nezapísala: ") + vela))
                << p.chyby().toStdString();
            EXPECT_FALSE(p.chyby().contains(QStringLiteral(".kontrola_zakazky.xlsx"))) << p.chyby().toStdString();
            EXPECT_FALSE(p.chyby().contains(QStringLiteral("not written"))) << p.chyby().toStdString();
        }
        if (c.stlpec.isEmpty()) {
            EXPECT_TRUE(p.chyby().contains(vela)) << p.chyby().toStdString();
        } else {
            const std::vector<QStringList> rows = riadky(QDir(out).filePath(QStringLiteral("report.csv")));
            EXPECT_TRUE(stlpec(rows, c.stlpec).contains(vela)) << stlpec(rows, c.stlpec).join('\n').toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath(c.subor)));
        for (const QString& f : c.zapisane) EXPECT_TRUE(QFileInfo(QDir(out).filePath(f)).size() > 0) << f.toStdString();
        EXPECT_EQ(docasne(out), QStringList()) << vsetko(out).join(' ').toStdString();
    }
}

// A second run into the folder of a run under way, or into a folder inside
// it, is refused at once naming the first run's process, and the first ends as it would alone:
// every input in its report, its files there. A lock left by a run that was
// killed does not keep the next run out.
TEST_F(BehProgramov, TwoRunsIntoOneFolder) {
    struct Pripad {
        const Program& program;
        QStringList args;
        int vstupov;
        int kod;  // of the first run, as alone (the sheets' positions come VYKRESOV times)
    };
    const Pripad pripady[] = {
        {NC1_STEP, {QStringLiteral("--no-png"), nc1}, DIELOV, 0},
        {STEP2NC1, {step()}, DIELOV, 0},
        {IFC2NC1, {ifc}, DIELOV_MODELU, 0},
        {DXF2NC1, {dxf}, 3 * VYKRESOV, 1},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.program.meno);
        QTemporaryDir beh;
        const QString out = beh.filePath(QStringLiteral("out"));
        QDir().mkpath(beh.filePath(QStringLiteral("a")));
        QDir().mkpath(beh.filePath(QStringLiteral("b")));
        Proces a(exe(c.program.meno), QStringList{QStringLiteral("-o"), out} + c.args,
                 beh.filePath(QStringLiteral("a")));
        // Held still once it holds the folder, before its first piece of
        // work, while the second run starts: it is under way however fast
        // it is.
        ASSERT_TRUE(a.cakaj_kym([&] { return drzi_priecinok(out, a); })) << a.chyby().toStdString();
        a.posli(SIGSTOP);
        Proces b(exe(c.program.meno), QStringList{QStringLiteral("-o"), out} + c.args,
                 beh.filePath(QStringLiteral("b")));
        EXPECT_EQ(b.koniec(), 2);
        EXPECT_TRUE(b.chyby().contains(QStringLiteral("the output folder %1 is in use by another run, process %2 (%3)")
                                           .arg(out)
                                           .arg(a.pid())
                                           .arg(QString::fromLatin1(c.program.meno))))
            << b.chyby().toStdString();
        EXPECT_EQ(b.vystup(), QString());
        // A run into a folder inside the first one's output is refused the
        // same way: its files would be the first run's.
        Proces pod(exe(c.program.meno),
                   QStringList{QStringLiteral("-o"), QDir(out).filePath(QStringLiteral("pod"))} + c.args,
                   beh.filePath(QStringLiteral("b")));
        EXPECT_EQ(pod.koniec(), 2);
        EXPECT_TRUE(
            pod.chyby().contains(QStringLiteral("the output folder %1 is in use by another run, process %2 (%3)")
                                     .arg(out)
                                     .arg(a.pid())
                                     .arg(QString::fromLatin1(c.program.meno))))
            << pod.chyby().toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath(QStringLiteral("pod"))));
        a.posli(SIGCONT);
        EXPECT_EQ(a.koniec(), c.kod) << a.chyby().right(2000).toStdString();
        const std::vector<QStringList> rows = riadky(QDir(out).filePath(c.program.report));
        EXPECT_EQ(rows.size(), size_t(c.vstupov) + 1);
        QStringList v_reporte;
        for (const QString& f : stlpec(rows, c.program.stlpec))
            if (!f.isEmpty()) v_reporte << QDir(out).relativeFilePath(QDir(out).absoluteFilePath(f));
        v_reporte.sort();
        EXPECT_EQ(vystupy(c.program, out), v_reporte);
        EXPECT_FALSE(v_reporte.isEmpty());
        EXPECT_EQ(docasne(out), QStringList()) << vsetko(out).join(' ').toStdString();
    }

    // The lock of a run that was killed stays behind; the next run takes
    // the folder all the same.
    QTemporaryDir beh;
    const QString out = beh.filePath(QStringLiteral("out"));
    {
        Proces a(exe("nc1_step"), {QStringLiteral("-o"), out, QStringLiteral("--no-png"), nc1}, beh.path());
        ASSERT_TRUE(a.cakaj_kym([&] { return a.vystup().contains(QStringLiteral("[1/")); }));
        a.posli(SIGKILL);
        EXPECT_EQ(a.koniec(), -SIGKILL);
    }
    EXPECT_TRUE(QFileInfo::exists(QDir(out).filePath(base::OutputFolder::lock_name())));
    Proces n(exe("nc1_step"), {QStringLiteral("-o"), out, QStringLiteral("--no-png"), QDir(nc1).filePath("P01.nc1")},
             beh.path());
    EXPECT_EQ(n.koniec(), 0) << n.chyby().toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath(base::OutputFolder::lock_name())));
}

// Links planted inside the output folder are never followed: a link under
// the name of a file the run writes (the report, the summary, a part's file)
// is replaced by the file, the file it led to untouched; a linked folder the
// run would write into is refused, naming the link, and nothing lands behind
// it.
TEST_F(BehProgramov, LinksInsideTheOutputFolderAreNotFollowed) {
    struct Pripad {
        const Program& program;
        QStringList args;    // behind "-o OUT"
        QStringList subory;  // names in OUT planted as links to files outside
        QString priecinok;   // a folder in OUT planted as a link to a folder outside
        int kod;             // the run's exit status
        // The refusal is the file's row in its report and summary as well.
        bool v_sprave = false;
    };
    const Pripad pripady[] = {
        {NC1_STEP,
         {QStringLiteral("--no-png"), QDir(nc1).filePath(QStringLiteral("P01.nc1"))},
         {QStringLiteral("report.csv"), QStringLiteral("SUMMARY.txt"), QStringLiteral("P01.step")},
         {},
         0},
        {STEP2NC1, {ipe_step()}, {QStringLiteral("report.csv"), QStringLiteral("P1.nc1")}, {}, 0},
        {IFC2NC1, {ifc}, {QStringLiteral("report.csv"), QStringLiteral("SUMMARY.txt")}, {}, 0},
        {IFC2NC1, {ifc}, {}, QStringLiteral("nc1"), 1},
        {IFC2NC1, {QStringLiteral("--step"), ifc}, {}, QStringLiteral("step"), 1, true},
        {DXF2NC1, {hlavny_dxf}, {QStringLiteral("report.csv"), QStringLiteral("102.nc1")}, {}, 0},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(std::string(c.program.meno) + " " + c.priecinok.toStdString());
        QTemporaryDir beh;
        const QString out = beh.filePath(QStringLiteral("out"));
        const QString von = beh.filePath(QStringLiteral("von"));
        ASSERT_TRUE(QDir().mkpath(out));
        ASSERT_TRUE(QDir().mkpath(QDir(von).filePath(QStringLiteral("priecinok"))));
        for (const QString& f : c.subory) {
            zapis(QDir(von).filePath(f), "ORIGINAL\n");
            ASSERT_TRUE(QFile::link(QDir(von).filePath(f), QDir(out).filePath(f)));
        }
        if (!c.priecinok.isEmpty())
            ASSERT_TRUE(QFile::link(QDir(von).filePath(QStringLiteral("priecinok")), QDir(out).filePath(c.priecinok)));
        Proces p(exe(c.program.meno), QStringList{QStringLiteral("-o"), out} + c.args, beh.path());
        EXPECT_EQ(p.koniec(), c.kod) << p.chyby().right(2000).toStdString();
        for (const QString& f : c.subory) {
            SCOPED_TRACE(f.toStdString());
            EXPECT_EQ(base::read_bytes(QDir(von).filePath(f)), QByteArray("ORIGINAL\n"));
            const QFileInfo w(QDir(out).filePath(f));
            EXPECT_FALSE(w.isSymLink());
            EXPECT_TRUE(w.isFile());
            EXPECT_GT(w.size(), 9);
        }
        EXPECT_EQ(QDir(QDir(von).filePath(QStringLiteral("priecinok")))
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList());
        // A refused write leaves no work of the run behind.
        EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath(QStringLiteral("_work"))));
        if (!c.priecinok.isEmpty()) {
            const QString slova =
                QStringLiteral("%1 is a link inside the output folder %2: nothing is written through it")
                    .arg(QDir(out).filePath(c.priecinok), out);
            EXPECT_TRUE(p.chyby().contains(slova) ||
                        base::read_text(QDir(out).filePath(c.program.report)).contains(slova))
                << p.chyby().right(2000).toStdString();
            if (c.v_sprave) {
                const std::vector<QStringList> rows = riadky(QDir(out).filePath(c.program.report));
                EXPECT_TRUE(stlpec(rows, QStringLiteral("status")).contains(QStringLiteral("ERROR")));
                EXPECT_TRUE(base::read_text(QDir(out).filePath(c.program.report)).contains(slova));
                EXPECT_TRUE(base::read_text(QDir(out).filePath(QStringLiteral("SUMMARY.txt")))
                                .contains(QStringLiteral("ERROR    ")));
            }
        }
    }
}

// Causes in plain words, naming the file, without the names of error
// types; "--" ends the options ("-v.dxf" is a drawing) and pdf_tabulky
// gives its usage for --help.
TEST_F(BehProgramov, CausesAndCommandLines) {
    QTemporaryDir beh;
    static const QRegularExpression typ(QStringLiteral(R"(\b[A-Z][A-Za-z_]*(Error|Failure|Exception)\b)"));
    {
        const QString rura = beh.filePath(QStringLiteral("rura.nc1"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(rura).constData(), 0644), 0);
        const QString nic = beh.filePath(QStringLiteral("nic.nc1"));
        const QString out = beh.filePath(QStringLiteral("nc1_step"));
        Proces p(exe("nc1_step"), {QStringLiteral("-o"), out, QStringLiteral("--no-png"), nic, rura}, beh.path());
        EXPECT_EQ(p.koniec(), 1) << p.chyby().toStdString();
        const std::vector<QStringList> rows = riadky(QDir(out).filePath(QStringLiteral("report.csv")));
        EXPECT_EQ(stlpec(rows, QStringLiteral("error")),
                  (QStringList{nic + QStringLiteral(": No such file or directory"),
                               rura + QStringLiteral(": not a regular file")}));
        for (const QString& t :
             {p.vystup(), p.chyby(), QString::fromUtf8(base::read_bytes(QDir(out).filePath("report.csv")))})
            EXPECT_FALSE(typ.match(t).hasMatch()) << t.toStdString();
        // Where it failed, in words; no name of a function of the program.
        EXPECT_EQ(stlpec(rows, QStringLiteral("warnings")).first(),
                  QStringLiteral("TRACE: failed at: reading the NC1 file"));
        QFile::remove(rura);
    }
    {
        // A symbolic link that leads to itself is named a loop of links by
        // every converter, never a missing file.
        struct Pripad {
            const char* program;
            const char* pripona;
            QString pricina;
        };
        const Pripad pripady[] = {
            {"nc1_step", "nc1", QStringLiteral("Too many levels of symbolic links")},
            {"step2nc1", "step", QStringLiteral("Too many levels of symbolic links")},
            {"ifc2nc1", "ifc", QStringLiteral("a loop of symbolic links")},
            {"dxf2nc1", "dxf", QStringLiteral("odkaz vedie do slučky odkazov")},
        };
        for (const Pripad& c : pripady) {
            SCOPED_TRACE(c.program);
            const QString slucka = beh.filePath(QStringLiteral("slucka.") + QString::fromLatin1(c.pripona));
            ASSERT_EQ(::symlink(QFile::encodeName(slucka).constData(), QFile::encodeName(slucka).constData()), 0);
            const QString out = beh.filePath(QStringLiteral("slucka-") + QString::fromLatin1(c.program));
            Proces p(exe(c.program), {QStringLiteral("-o"), out, slucka}, beh.path());
            EXPECT_NE(p.koniec(), 0);
            QString text = p.vystup() + p.chyby();
            if (QFileInfo::exists(QDir(out).filePath("report.csv")))
                text += QString::fromUtf8(base::read_bytes(QDir(out).filePath("report.csv")));
            EXPECT_TRUE(text.contains(c.pricina)) << text.toStdString();
            EXPECT_TRUE(text.contains(slucka)) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("no such file"), Qt::CaseInsensitive)) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("neexistuje"))) << text.toStdString();
            QFile::remove(slucka);
        }
    }
    {
        Proces p(QStringLiteral(PDF_TABULKY_EXE), {QStringLiteral("--help")}, beh.path());
        EXPECT_EQ(p.koniec(), 0);
        EXPECT_TRUE(p.vystup().startsWith(QStringLiteral("usage: pdf_tabulky [-h] [--s-textom] [--] FILE\n")))
            << p.vystup().toStdString();
        EXPECT_EQ(p.chyby(), QString());
    }
    {
        // After "--" the word is the file, which is not there.
        Proces p(QStringLiteral(PDF_TABULKY_EXE), {QStringLiteral("--"), QStringLiteral("--help")}, beh.path());
        EXPECT_EQ(p.koniec(), 1);
        EXPECT_EQ(p.vystup(), QString());
    }
    {
        // The same drawing under a name that begins with "-": the same parts.
        ASSERT_TRUE(QFile::copy(hlavny_dxf, beh.filePath(QStringLiteral("-v.dxf"))));
        const QString a = beh.filePath(QStringLiteral("a")), b = beh.filePath(QStringLiteral("b"));
        Proces pa(exe("dxf2nc1"), {QStringLiteral("-o"), a, hlavny_dxf}, beh.path());
        Proces pb(exe("dxf2nc1"), {QStringLiteral("-o"), b, QStringLiteral("--"), QStringLiteral("-v.dxf")},
                  beh.path());
        EXPECT_EQ(pa.koniec(), 0) << pa.chyby().toStdString();
        EXPECT_EQ(pb.koniec(), 0) << pb.chyby().toStdString();
        const QStringList nc1 = QDir(a).entryList({QStringLiteral("*.nc1")}, QDir::Files);
        EXPECT_EQ(nc1, (QStringList{QStringLiteral("101.nc1"), QStringLiteral("102.nc1"), QStringLiteral("103.nc1")}));
        EXPECT_EQ(QDir(b).entryList({QStringLiteral("*.nc1")}, QDir::Files), nc1);
        // The files name the drawing they came from; all else is the same.
        for (const QString& f : nc1)
            EXPECT_EQ(base::read_bytes(QDir(b).filePath(f)).replace("\n  -v\n", "\n  v01\n"),
                      base::read_bytes(QDir(a).filePath(f)))
                << f.toStdString();
    }
}

// A folder under the lock's name in the output folder: every converter
// refuses the run at once naming it (a second run could otherwise write into
// the first's folder), and the folder stays.
TEST_F(BehProgramov, AFolderUnderTheLockNameIsRefusedByEveryConverter) {
    QTemporaryDir beh;
    struct Pripad {
        const char* program;
        QString vstup;
    };
    const Pripad pripady[] = {
        {"nc1_step", QDir(nc1).filePath(QStringLiteral("P01.nc1"))},
        {"step2nc1", beh.filePath(QStringLiteral("nic.step"))},
        {"ifc2nc1", ifc},
        {"dxf2nc1", hlavny_dxf},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.program);
        const QString out = beh.filePath(QString::fromLatin1(c.program));
        const QString zamok = QDir(out).filePath(base::OutputFolder::lock_name());
        ASSERT_TRUE(QDir().mkpath(zamok));
        Proces p(exe(c.program), {QStringLiteral("-o"), out, c.vstup}, beh.path());
        EXPECT_EQ(p.koniec(), 2) << p.chyby().toStdString();
        EXPECT_TRUE(p.chyby().contains(QStringLiteral("the output folder %1 holds a folder under the name "
                                                      ".velbrant-run.lock")
                                           .arg(out)))
            << p.chyby().toStdString();
        EXPECT_EQ(vsetko(out), QStringList{base::OutputFolder::lock_name()});
    }
}

// A file of a name of 254 bytes, the longest a file system takes with room
// to spare (in ASCII, or in letters of two bytes), is converted: each
// output under the name it is given, through a temporary file whose name
// stays within the 255 bytes a name may take; nothing temporary is left.
// nc1_step writes the part's STEP file under its stem, step2nc1 reads that
// file of 255 bytes.
TEST_F(BehProgramov, AFileNameOfTheLongestLengthIsConverted) {
    const struct {
        const char* what;
        QString stem;       // of the NC1 file
        QString step_stem;  // of the STEP file nc1_step writes
    } cases[] = {
        {"ASCII", QString(250, u'A'), QString(250, u'A')},
        // Output names are folded to ASCII.
        {"two-byte letters", QString(125, QChar(0x010D)), QString(125, u'c')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir beh;
        const QString in = zapis(beh.filePath(QStringLiteral("in/") + c.stem + QStringLiteral(".nc1")), ipe("P1"));
        ASSERT_EQ(QFile::encodeName(QFileInfo(in).fileName()).size(), 254);
        const QString out = beh.filePath(QStringLiteral("step"));
        Proces p(exe("nc1_step"), {QStringLiteral("-o"), out, QStringLiteral("--no-png"), in}, beh.path());
        EXPECT_EQ(p.koniec(), 0) << p.chyby().toStdString() << p.vystup().toStdString();
        const QString step = QDir(out).filePath(c.step_stem + QStringLiteral(".step"));
        EXPECT_TRUE(QFileInfo(step).isFile()) << vsetko(out).join(u' ').toStdString();
        EXPECT_EQ(docasne(out), QStringList{});
        if (!QFileInfo(step).isFile()) continue;
        const QString nc1_out = beh.filePath(QStringLiteral("nc1"));
        Proces q(exe("step2nc1"), {QStringLiteral("-o"), nc1_out, step}, beh.path());
        EXPECT_EQ(q.koniec(), 0) << q.chyby().toStdString() << q.vystup().toStdString();
        EXPECT_TRUE(QFileInfo(QDir(nc1_out).filePath(QStringLiteral("P1.nc1"))).isFile())
            << vsetko(nc1_out).join(u' ').toStdString();
        EXPECT_EQ(docasne(nc1_out), QStringList{});
    }
}

// A part that is not complete (a hole across its plate's edge) under a
// file name of 250 bytes: "<stem>.incomplete.step" would be 266 bytes, more
// than a file name takes. It is written under the stem's first 96 bytes, "~"
// and 16 hexadecimal digits of the stem's SHA-1, ".incomplete.step", and its
// record names the long name and the one written. A stem whose
// ".incomplete.step" name is 255 bytes, and one of 125 two-byte letters
// (folded to 125 ASCII letters), keep their whole names.
TEST_F(BehProgramov, APartNotCompleteUnderTheLongestNameIsWrittenUnderABoundedName) {
    const struct {
        const char* what;
        QString stem;       // of the NC1 file
        QString step_stem;  // of the STEP file nc1_step writes, by hand
    } cases[] = {
        {"ASCII, 250 bytes", QString(250, u'A'),
         QString(96, u'A') + u'~' +
             QString::fromLatin1(
                 QCryptographicHash::hash(QByteArray(250, 'A'), QCryptographicHash::Sha1).toHex().left(16)) +
             QStringLiteral(".incomplete")},
        {"ASCII, 239 bytes", QString(239, u'B'), QString(239, u'B') + QStringLiteral(".incomplete")},
        {"two-byte letters", QString(125, QChar(0x010D)), QString(125, u'c') + QStringLiteral(".incomplete")},
    };
    const QByteArray part = plech("P1", 0).replace("EN\n", "BO\n  v     5.00   250.00  22.00\nEN\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir beh;
        const QString in = zapis(beh.filePath(QStringLiteral("in/") + c.stem + QStringLiteral(".nc1")), part);
        const QString out = beh.filePath(QStringLiteral("step"));
        Proces p(exe("nc1_step"), {QStringLiteral("-o"), out, QStringLiteral("--no-png"), in}, beh.path());
        EXPECT_EQ(p.koniec(), 1) << p.chyby().toStdString() << p.vystup().toStdString();
        const QString step = QDir(out).filePath(c.step_stem + QStringLiteral(".step"));
        EXPECT_LE(QFile::encodeName(QFileInfo(step).fileName()).size(), 255);
        EXPECT_TRUE(QFileInfo(step).isFile()) << vsetko(out).join(u' ').toStdString();
        EXPECT_EQ(docasne(out), QStringList{});
        const std::vector<QStringList> rows = riadky(QDir(out).filePath(QStringLiteral("report.csv")));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(stlpec(rows, QStringLiteral("complete")), QStringList{QStringLiteral("False")});
        EXPECT_EQ(QFileInfo(stlpec(rows, QStringLiteral("step")).value(0)).fileName(), QFileInfo(step).fileName());
        const QString warnings = stlpec(rows, QStringLiteral("warnings")).value(0);
        EXPECT_TRUE(warnings.contains(QStringLiteral("WARN: hole on v x=5 y=250 d=22 crosses the outline")))
            << warnings.toStdString();
        const QString named = QStringLiteral(
                                  "NOTE: not complete, and %1.incomplete.step would be a name of 266 bytes, "
                                  "more than the 255 a file name holds: written as %2.step")
                                  .arg(c.stem, c.step_stem);
        EXPECT_EQ(warnings.contains(named), c.stem.size() == 250 && c.stem[0] == u'A') << warnings.toStdString();
    }
}

}  // namespace

}  // namespace beh_programov_test
