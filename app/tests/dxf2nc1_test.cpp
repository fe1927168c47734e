// The drawing converter's command as a user runs it: the report's rows and
// columns, the exit codes 0, 1 and 2, two drawings giving the same part
// name, holes that overlap, a drawing that overruns its time, a damaged file
// among good ones (in process and in workers), and the order check against
// a bill with one count, one length and one row planted wrong. Sheets are
// written by the test; every number asserted is the sheet's own.

#include <gtest/gtest.h>

#include <tuple>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include "app/tests/dxf2nc1_beh.hpp"
#include "app/tests/dxf2nc1_kontrola.hpp"
#include "base/csv.hpp"
#include "base/text.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "testsupport/qt_print.hpp"

namespace dxf2nc1_test {

namespace {

using namespace Qt::StringLiterals;

using dxf2nc1_beh::Beh;
using dxf2nc1_beh::DXF2NC1_HRANA;
using dxf2nc1_beh::nc1_subory;
using dxf2nc1_beh::Report;
using dxf2nc1_beh::report;
using dxf2nc1_beh::spusti;
using dxf2nc1_beh::stitok;
using dxf2nc1_beh::tri_plechy;

// The tool on the folder `vstup` into `out`, in this process or (izoluj) in
// two workers.
Beh spusti_do(const QString& out, const QString& vstup, bool izoluj) {
    QStringList args{QStringLiteral("-o"), out, vstup};
    if (izoluj) args << QStringLiteral("--jobs") << QStringLiteral("2");
    return spusti(args);
}

// A plate 200 × 100 with the mark `znacka` and the given holes, and a
// blank 80 × 50 marked `druha`.
QString jeden_plech(const QString& cesta, const char* znacka, const std::vector<std::array<double, 3>>& diery,
                    const char* druha) {
    drawing::testsupport::VzorkaVykresu v;
    v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
    stitok(v, "1x P10x100-200", znacka, "S235JR", 0, 30, 20, 10, diery);
    stitok(v, "2x P6x50-80", druha, "S235JR", 500, 30, 8, 5, {});
    QDir().mkpath(QFileInfo(cesta).absolutePath());
    v.uloz(cesta);
    return cesta;
}

}  // namespace

TEST(Dxf2nc1, ReportRowsColumnsAndExitZero) {
    QTemporaryDir d;
    const QString c = tri_plechy(d.filePath(QStringLiteral("vstup/plechy.dxf")));
    const QString out = d.filePath(QStringLiteral("out"));
    const Beh b = spusti({QStringLiteral("-o"), out, c});
    ASSERT_EQ(b.kod, 0) << b.out.toStdString() << b.err.toStdString();
    EXPECT_TRUE(b.out.contains(u"[1/1] plechy.dxf: 3 dielov, 3 bez chyby, 0 na ručnú prácu"_s)) << b.out.toStdString();
    EXPECT_TRUE(
        b.out.contains(u"dxf2nc1: 1 výkresov, 3 dielov, 3 NC1, 0 na ručnú prácu, 0 s kolíziou, 0 pozícií "
                       u"dvakrát, 0 výkresov bez dielov alebo s chybou"_s))
        << b.out.toStdString();
    EXPECT_EQ(nc1_subory(out), (QStringList{u"101.nc1"_s, u"102.nc1"_s, u"103.nc1"_s}));
    const Report r = report(out);
    EXPECT_EQ(r.stlpce, (QStringList{u"file"_s, u"position"_s, u"count"_s, u"section"_s, u"length"_s, u"holes"_s,
                                     u"nc1"_s, u"kontrola"_s, u"varovania"_s, u"info"_s, u"kolizie"_s, u"seconds"_s}));
    ASSERT_EQ(r.riadky.size(), 3u);
    const struct {
        const char* poz;
        const char* pocet;
        const char* profil;
        const char* dlzka;
        const char* diery;
    } ocak[] = {
        {"101", "1", "PL10*100", "200", "1"}, {"102", "4", "PL8*300", "300", "0"}, {"103", "2", "PL6*50", "80", "0"}};
    for (size_t i = 0; i < 3; ++i) {
        const auto& x = r.riadky[i];
        SCOPED_TRACE(ocak[i].poz);
        EXPECT_EQ(x.at(u"file"_s), QFileInfo(c).absoluteFilePath());
        EXPECT_EQ(x.at(u"position"_s), base::to_q(ocak[i].poz));
        EXPECT_EQ(x.at(u"count"_s), base::to_q(ocak[i].pocet));
        EXPECT_EQ(x.at(u"section"_s), base::to_q(ocak[i].profil));
        EXPECT_EQ(x.at(u"length"_s), base::to_q(ocak[i].dlzka));
        EXPECT_EQ(x.at(u"holes"_s), base::to_q(ocak[i].diery));
        EXPECT_EQ(x.at(u"nc1"_s), base::to_q(ocak[i].poz) + u".nc1"_s);
        EXPECT_EQ(x.at(u"kontrola"_s), QString());
        EXPECT_EQ(x.at(u"kolizie"_s), QString());
        EXPECT_FALSE(x.at(u"seconds"_s).isEmpty());
    }
    EXPECT_EQ(r.riadky[0].at(u"varovania"_s),
              u"diera Ø20: poloha x 50, y 50 odmeraná z výkresu 1:10, nie z kóty — overiť"_s);
    EXPECT_TRUE(r.riadky[0].at(u"info"_s).contains(u"list plechov (3 štítkov)"_s));
    QFile nc1(QDir(out).filePath(QStringLiteral("101.nc1")));
    ASSERT_TRUE(nc1.open(QIODevice::ReadOnly));
    const QString t = QString::fromUtf8(nc1.readAll());
    EXPECT_TRUE(t.contains(u"BO\n  v      50.00s     50.00      20.00\n"_s)) << t.toStdString();
}

TEST(Dxf2nc1, AWrongCommandLineIsExitTwo) {
    QTemporaryDir d;
    const QString c = tri_plechy(d.filePath(QStringLiteral("a.dxf")));
    const QString out = d.filePath(QStringLiteral("out"));
    const std::vector<std::pair<QStringList, const char*>> pripady = {
        {{}, "the following arguments are required: -o/--outdir"},
        {{c}, "the following arguments are required: -o/--outdir"},
        {{QStringLiteral("-o"), out}, "the following arguments are required: inputs"},
        {{QStringLiteral("-o"), out, QStringLiteral("--jobs"), QStringLiteral("0"), c}, "argument --jobs"},
        {{QStringLiteral("-o"), out, QStringLiteral("--timeout"), QStringLiteral("-1"), c}, "argument --timeout"},
        {{QStringLiteral("-o"), out, QStringLiteral("--chyba"), c}, "unrecognized arguments: --chyba"},
        {{QStringLiteral("-o"), out, QStringLiteral("--kusovnik"), d.filePath(QStringLiteral("nie.csv")), c},
         "no such file"},
    };
    for (const auto& [args, sprava] : pripady) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const Beh b = spusti(args);
        EXPECT_EQ(b.kod, 2);
        EXPECT_TRUE(b.err.contains(base::to_q(sprava))) << b.err.toStdString();
        EXPECT_TRUE(b.err.startsWith(u"usage: dxf2nc1"_s)) << b.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(out)) << "a wrong command line writes nothing";
    const Beh h = spusti({QStringLiteral("--help")});
    EXPECT_EQ(h.kod, 0);
    for (const char* o :
         {"--isolate", "--jobs JOBS", "--timeout TIMEOUT", "--kusovnik BILL", "-o OUTDIR, --outdir OUTDIR"})
        EXPECT_TRUE(h.out.contains(base::to_q(o))) << o;
}

// The program copied to a folder without the world section tables beside
// it: no conversion starts, the reason names the folder it looked in, and
// nothing is written (a section those tables hold was taken from its name
// alone, "HSS8X8X.125" as 203.2 mm where they give 203). With the tables
// copied beside it the same copy converts the drawing.
TEST(Dxf2nc1, WithoutTheWorldSectionTablesBesideItNoConversionStarts) {
    QTemporaryDir d;
    const QString c = tri_plechy(d.filePath(QStringLiteral("a.dxf")));
    const QString kopia = d.filePath(QStringLiteral("prog/dxf2nc1"));
    ASSERT_TRUE(QDir().mkpath(d.filePath(QStringLiteral("prog"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DXF2NC1_EXE), kopia));
    ASSERT_TRUE(QFile::setPermissions(kopia, QFile::permissions(kopia) | QFileDevice::ExeOwner));
    const auto spusti_kopiu = [&](const QString& out) { return spusti({QStringLiteral("-o"), out, c}, kopia); };
    const QString tabulky = QDir(QFileInfo(kopia).absolutePath()).filePath(QStringLiteral("profily_svet_data"));
    const QString out = d.filePath(QStringLiteral("out"));
    const Beh bez = spusti_kopiu(out);
    EXPECT_EQ(bez.kod, 2) << bez.err.toStdString();
    EXPECT_TRUE(bez.err.contains(u"the world section tables are missing: "_s + tabulky)) << bez.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out)) << "nothing is written";

    // An empty folder of that name holds none of them either.
    ASSERT_TRUE(QDir().mkpath(tabulky));
    const Beh prazdny = spusti_kopiu(out);
    EXPECT_EQ(prazdny.kod, 2) << prazdny.err.toStdString();
    EXPECT_TRUE(prazdny.err.contains(u"the world section tables are missing: "_s + tabulky))
        << prazdny.err.toStdString();

    const QDir zdroj(
        QDir(QFileInfo(QStringLiteral(DXF2NC1_EXE)).absolutePath()).filePath(QStringLiteral("profily_svet_data")));
    ASSERT_TRUE(zdroj.exists());
    for (const QString& f : zdroj.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(zdroj.filePath(f), QDir(tabulky).filePath(f)));
    const Beh s = spusti_kopiu(out);
    EXPECT_EQ(s.kod, 0) << s.err.toStdString();
    EXPECT_EQ(report(out).riadky.size(), 3u);
}

// Two drawings name the same part; holes that overlap; a file that is no
// drawing among good ones: each is written where it can be, said in the
// report, and makes the exit status 1.
TEST(Dxf2nc1, SamePartTwiceCollisionsAndADamagedFile) {
    QTemporaryDir d;
    const QString vstup = d.filePath(QStringLiteral("vstup"));
    jeden_plech(vstup + QStringLiteral("/a.dxf"), "201", {{5, 5, 1}}, "211");
    jeden_plech(vstup + QStringLiteral("/b.dxf"), "201", {{5, 5, 1}}, "212");
    // Ø20 at (50, 50) and at (60, 50): 10 apart, they overlap.
    jeden_plech(vstup + QStringLiteral("/c.dxf"), "301", {{5, 5, 1}, {6, 5, 1}}, "311");
    {
        QFile f(vstup + QStringLiteral("/d.dxf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no drawing at all\n");
    }
    for (const bool izoluj : {false, true}) {
        SCOPED_TRACE(izoluj ? "in workers" : "in process");
        const QString out = d.filePath(izoluj ? QStringLiteral("out_j") : QStringLiteral("out"));
        const Beh b = spusti_do(out, vstup, izoluj);
        EXPECT_EQ(b.kod, 1) << b.out.toStdString();
        EXPECT_TRUE(
            b.out.contains(u"4 výkresov, 6 dielov, 6 NC1, 0 na ručnú prácu, 1 s kolíziou, 1 pozícií dvakrát, 1 "
                           u"výkresov bez dielov alebo s chybou"_s))
            << b.out.toStdString();
        EXPECT_EQ(nc1_subory(out),
                  (QStringList{u"201-2.nc1"_s, u"201.nc1"_s, u"211.nc1"_s, u"212.nc1"_s, u"301.nc1"_s, u"311.nc1"_s}));
        const Report r = report(out);
        ASSERT_EQ(r.riadky.size(), 7u);
        EXPECT_EQ(r.riadky[0].at(u"nc1"_s), u"201.nc1"_s);
        EXPECT_EQ(r.riadky[2].at(u"nc1"_s), u"201-2.nc1"_s);
        EXPECT_TRUE(r.riadky[2]
                        .at(u"varovania"_s)
                        .contains(u"pozícia 201 je už zapísaná z výkresu a.dxf — NC1 ako 201-2.nc1"_s))
            << r.riadky[2].at(u"varovania"_s).toStdString();
        EXPECT_EQ(r.riadky[4].at(u"position"_s), u"301"_s);
        EXPECT_EQ(r.riadky[4].at(u"holes"_s), u"2"_s);
        EXPECT_TRUE(r.riadky[4].at(u"kolizie"_s).contains(u"kolízia: diery Ø20 (x=50 y=50) a Ø20 (x=60 y=50)"_s) &&
                    r.riadky[4].at(u"kolizie"_s).contains(u"sa prekrývajú"_s))
            << r.riadky[4].at(u"kolizie"_s).toStdString();
        for (int i : {0, 1, 2, 3, 5}) EXPECT_EQ(r.riadky[size_t(i)].at(u"kolizie"_s), QString()) << i;
        EXPECT_TRUE(r.riadky[6].at(u"file"_s).endsWith(u"/d.dxf"_s));
        EXPECT_EQ(r.riadky[6].at(u"position"_s), QString());
        EXPECT_FALSE(r.riadky[6].at(u"kontrola"_s).isEmpty());
    }
}

// Files damaged as users meet them beside a good drawing: what is no regular
// file (a FIFO, a link to an endless device), a file that is no drawing and
// one cut off inside its entities. Each gets its row with the cause in the
// report's language, the good drawing its NC1 files, and the run ends with
// 1 (in process and in workers). Inputs that name no drawing at all, and an
// output folder that cannot be written, end with the reason, never by an
// exception.
TEST(Dxf2nc1, DamagedFilesDevicesAndAnOutputThatCannotBeWritten) {
    QTemporaryDir d;
    const QString vstup = d.filePath(QStringLiteral("vstup"));
    const QString dobry = jeden_plech(vstup + QStringLiteral("/a.dxf"), "401", {{5, 5, 1}}, "411");
    auto zapis = [&](const char* meno, const QByteArray& data) {
        QFile f(vstup + QLatin1Char('/') + base::to_q(meno));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    };
    zapis("b_text.dxf", "this is no drawing at all\n");
    zapis("c_cut.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n");
#ifndef _WIN32
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), vstup + QStringLiteral("/d_zero.dxf")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(vstup + QStringLiteral("/e_fifo.dxf")).constData(), 0600), 0);
#endif
    const QString nie_obycajny = u"nie je obyčajný súbor (je to zariadenie, rúra alebo zásuvka) — nečíta sa"_s;
    for (const bool izoluj : {false, true}) {
        SCOPED_TRACE(izoluj ? "in workers" : "in process");
        const QString out = d.filePath(izoluj ? QStringLiteral("out_j") : QStringLiteral("out"));
        const Beh b = spusti_do(out, vstup, izoluj);
        EXPECT_EQ(b.kod, 1) << b.out.toStdString() << b.err.toStdString();
        EXPECT_EQ(nc1_subory(out), (QStringList{u"401.nc1"_s, u"411.nc1"_s}));
        const Report r = report(out);
        std::map<QString, std::pair<QString, QString>> podla;  // file name -> (kontrola, varovania) of its last row
        for (const auto& x : r.riadky)
            podla[QFileInfo(x.at(u"file"_s)).fileName()] = {x.at(u"kontrola"_s), x.at(u"varovania"_s)};
        EXPECT_EQ(podla[u"b_text.dxf"_s].first, u"súbor nie je výkres DXF (nezačína skupinou DXF)"_s);
        EXPECT_TRUE(podla[u"c_cut.dxf"_s].second.contains(
            u"výkres má poškodenú štruktúru (súbor sa skončil pred koncom výkresu) — opravený pri čítaní"_s))
            << podla[u"c_cut.dxf"_s].second.toStdString();
#ifndef _WIN32
        EXPECT_EQ(podla[u"d_zero.dxf"_s].first, nie_obycajny);
        EXPECT_EQ(podla[u"e_fifo.dxf"_s].first, nie_obycajny);
        EXPECT_TRUE(b.err.contains(vstup + u"/e_fifo.dxf: "_s + nie_obycajny)) << b.err.toStdString();
#endif
        // The report speaks the user's language: no text of the reader's
        // own and no name of an exception.
        QFile f(QDir(out).filePath(QStringLiteral("report.csv")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString csv = QString::fromUtf8(f.readAll());
        for (const char* cudzie : {"is not a DXF file", "No DXF drawing found", "StopIteration", "DXFStructureError",
                                   "EOFError", "not a regular file"})
            EXPECT_FALSE(csv.contains(base::to_q(cudzie))) << cudzie;
    }

    // Nothing to read: exit 2 with the reason, nothing written.
    const QString prazdny = d.filePath(QStringLiteral("prazdny"));
    QDir().mkpath(prazdny + QStringLiteral("/pod"));
    const Beh nic = spusti({QStringLiteral("-o"), d.filePath(QStringLiteral("out_0")), prazdny});
    EXPECT_EQ(nic.kod, 2);
    EXPECT_EQ(nic.err, u"dxf2nc1: error: no DXF file found (*.dxf) in: "_s + prazdny + QLatin1Char('\n'));
    EXPECT_FALSE(QFileInfo::exists(d.filePath(QStringLiteral("out_0"))));

    // An output folder that cannot be made (below a file), and one whose
    // report cannot be written (a folder holds its name): exit 1 with the
    // reason, the run's own lines printed.
    const Beh pod_suborom = spusti({QStringLiteral("-o"), dobry + QStringLiteral("/out"), dobry});
    EXPECT_EQ(pod_suborom.kod, 1);
    EXPECT_TRUE(pod_suborom.err.contains(u"dxf2nc1: error: the folder "_s + dobry + u"/out cannot be made"_s))
        << pod_suborom.err.toStdString();
    const QString zablokovany = d.filePath(QStringLiteral("out_r"));
    QDir().mkpath(zablokovany + QStringLiteral("/report.csv"));
    const Beh bez_reportu = spusti({QStringLiteral("-o"), zablokovany, dobry});
    EXPECT_EQ(bez_reportu.kod, 1);
    EXPECT_TRUE(bez_reportu.err.contains(u"dxf2nc1: report.csv sa nezapísal: "_s)) << bez_reportu.err.toStdString();
    EXPECT_TRUE(bez_reportu.out.contains(u"dxf2nc1: 1 výkresov, 2 dielov, 2 NC1"_s)) << bez_reportu.out.toStdString();
}

// A limit no worker can keep: each drawing is stopped in turn and said so,
// and the run ends.
TEST(Dxf2nc1, ADrawingThatOverrunsItsTime) {
    QTemporaryDir d;
    const QString a = jeden_plech(d.filePath(QStringLiteral("a.dxf")), "201", {{5, 5, 1}}, "211");
    const QString b2 = jeden_plech(d.filePath(QStringLiteral("b.dxf")), "202", {{5, 5, 1}}, "212");
    const QString out = d.filePath(QStringLiteral("out"));
    const Beh b = spusti({QStringLiteral("-o"), out, QStringLiteral("--timeout"), QStringLiteral("0.001"), a, b2});
    EXPECT_EQ(b.kod, 1);
    const Report r = report(out);
    ASSERT_EQ(r.riadky.size(), 2u);
    for (const auto& x : r.riadky) EXPECT_EQ(x.at(u"kontrola"_s), u"prevod nedobehol do 0.001 s"_s);
    EXPECT_TRUE(nc1_subory(out).isEmpty());
}

// The bill: 101 as drawn, 102 with 5 pieces (4 drawn), 103 90 long (80
// drawn), 104 a beam no drawing has. The three differences and nothing
// else, in the CSV and in the workbook (read by openpyxl where installed).
TEST(Dxf2nc1, OrderCheckAgainstABill) {
    QTemporaryDir d;
    const QString c = tri_plechy(d.filePath(QStringLiteral("vstup/plechy.dxf")));
    const QString bill = d.filePath(QStringLiteral("kusovnik.csv"));
    {
        QFile f(bill);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "Pos.;Profil;Länge [mm];Stück;Güte\n"
            "101;PL10*100;200;1;S235JR\n"
            "102;PL8*300;300;5;S355J2\n"
            "103;PL6*50;90;2;S235JR\n"
            "104;HEA200;3000;1;S355J2\n");
    }
    const QString out = d.filePath(QStringLiteral("out"));
    const Beh b = spusti({QStringLiteral("-o"), out, QStringLiteral("--kusovnik"), bill, c});
    EXPECT_EQ(b.kod, 1) << b.out.toStdString() << b.err.toStdString();
    EXPECT_TRUE(b.out.contains(u"kontrola zakázky (kusovnik.csv, 4 riadkov): ✓ sedí 1, ⚠ nesedí 2, ✗ chýba 1"_s))
        << b.out.toStdString();
    QFile f(QDir(out).filePath(QStringLiteral("kontrola_zakazky.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bajty = f.readAll();
    ASSERT_TRUE(bajty.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bajty.mid(3));
    base::csv::Dialect dial;
    dial.delimiter = QLatin1Char(';');
    std::vector<QStringList> z = base::csv::read_rows(text, dial);
    while (!z.empty() && z.back().isEmpty()) z.pop_back();
    ASSERT_EQ(z.size(), 5u);
    std::map<QString, QString> stav;
    for (size_t i = 1; i < z.size(); ++i) stav[z[i].value(1)] = z[i].value(0);
    EXPECT_EQ(
        stav,
        (std::map<QString, QString>{
            {u"101"_s, u"✓ sedí"_s}, {u"102"_s, u"⚠ nesedí"_s}, {u"103"_s, u"⚠ nesedí"_s}, {u"104"_s, u"✗ chýba"_s}}));
    for (size_t i = 1; i < z.size(); ++i) {
        if (z[i].value(1) == u"102"_s) {
            EXPECT_EQ(z[i].value(6), u"5"_s);
            EXPECT_EQ(z[i].value(7), u"4"_s);
        }
        if (z[i].value(1) == u"103"_s) {
            EXPECT_EQ(z[i].value(4), u"90"_s);
            EXPECT_EQ(z[i].value(5), u"80"_s);
        }
    }
    // The workbook, read by an independent reader.
    const QString xlsx = QDir(out).filePath(QStringLiteral("kontrola_zakazky.xlsx"));
    ASSERT_TRUE(QFileInfo::exists(xlsx));
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys, json, openpyxl\n"
                             "ws = openpyxl.load_workbook(sys.argv[1], read_only=True).worksheets[0]\n"
                             "print(json.dumps([[str(c) if c is not None else '' for c in r] for r in "
                             "ws.iter_rows(values_only=True)]))\n"),
              xlsx});
    if (!py.waitForStarted(-1) || !py.waitForFinished(-1) || py.exitCode() != 0) {
        std::cerr << "python3-openpyxl not available: the workbook is not read back\n";
        return;
    }
    std::map<QString, QString> v_zosite;
    for (const auto& riadok : QJsonDocument::fromJson(py.readAllStandardOutput()).array()) {
        const QJsonArray a = riadok.toArray();
        if (a.size() > 1 && a[1].toString() != u"Pozícia (kusovník)"_s) v_zosite[a[1].toString()] = a[0].toString();
    }
    EXPECT_EQ(v_zosite, stav);
}

// What the bill reader cut on the way is a row of the check: a remark of
// 40,000 characters is read up to the longest text a worksheet cell holds,
// the check of the rows goes on with what remains, and the run says that
// the bill was not read whole.
TEST(Dxf2nc1, TheBillReadersNotesArePrinted) {
    QTemporaryDir d;
    const QString c = tri_plechy(d.filePath(QStringLiteral("vstup/plechy.dxf")));
    const QString bill = d.filePath(QStringLiteral("kusovnik.csv"));
    {
        QFile f(bill);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "Pos.;Profil;Länge [mm];Stück;Güte;Bemerkung\n"
            "101;PL10*100;200;1;S235JR;" +
            QByteArray(40000, 'x') +
            "\n"
            "102;PL8*300;300;4;S355J2;\n"
            "103;PL6*50;80;2;S235JR;\n");
    }
    const Beh b =
        spusti({QStringLiteral("-o"), d.filePath(QStringLiteral("out")), QStringLiteral("--kusovnik"), bill, c});
    EXPECT_EQ(b.kod, 1);
    EXPECT_TRUE(b.out.contains(u"kontrola zakázky (kusovnik.csv, 4 riadkov): ✓ sedí 3, ⚠ nesedí 1"_s))
        << b.out.toStdString();
    EXPECT_TRUE(b.out.contains(u"  ⚠ nesedí: kusovník: bunka F2 má 40000 znakov; číta sa len prvých 32767\n"_s))
        << b.out.toStdString();
}

// Cut-outs stored beside a drawing for another version of it: the drawing
// is read as it is, and the report says why its cut-outs were not taken.
TEST(Dxf2nc1, CutOutsStoredForAnotherVersionOfTheDrawing) {
    QTemporaryDir d;
    const QString c = tri_plechy(d.filePath(QStringLiteral("plechy.dxf")));
    QFile f(c + QStringLiteral(".vykroje.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"v": 1, "zdroj": {"sha1": "0000000000000000000000000000000000000000", "nazov": "plechy.dxf"},
                "diely": [{"id": "V1", "obdlzniky": [[0, 0, 25, 12]], "hlavicka": {"pozicia": "101"}}]})");
    f.close();
    const QString out = d.filePath(QStringLiteral("out"));
    const Beh b = spusti({QStringLiteral("-o"), out, c});
    EXPECT_EQ(b.kod, 1);
    EXPECT_EQ(nc1_subory(out), (QStringList{u"101.nc1"_s, u"102.nc1"_s, u"103.nc1"_s}));
    const Report r = report(out);
    ASSERT_EQ(r.riadky.size(), 4u);
    EXPECT_EQ(r.riadky[3].at(u"position"_s), QString());
    EXPECT_TRUE(r.riadky[3]
                    .at(u"kontrola"_s)
                    .startsWith(u"uložené výkroje plechy.dxf.vykroje.json patria inému obsahu "
                                u"výkresu (SHA-1 0000000000000000000000000000000000000000"_s))
        << r.riadky[3].at(u"kontrola"_s).toStdString();
}

// A PDF bill, the ruled table a CAD program exports (drawn here with
// QPdfWriter: one assembly of the three plates, the weights from 7.85 kg/dm³):
// read by the engine's PDF table reader, every row agrees.
TEST(Dxf2nc1, OrderCheckAgainstAPdfBill) {
    QTemporaryDir d;
    const QString c = tri_plechy(d.filePath(QStringLiteral("vstup/plechy.dxf")));
    const QString bill = dxf2nc1_kontrola::pdf_kusovnik(
        d.filePath(QStringLiteral("kusovnik.pdf")),
        {
            {u"Pos."_s, u"Stück"_s, u"Profil"_s, u"Güte"_s, u"Länge"_s, u"Gewicht"_s, u"Ges.Gew."_s},
            {u"B1"_s, u"1"_s, base::to_q(""), base::to_q(""), base::to_q(""), u"19,7"_s, base::to_q("")},
            {u"101"_s, u"1"_s, u"PL10*100"_s, u"S235JR"_s, u"200"_s, u"1,57"_s, u"1,57"_s},
            {u"102"_s, u"4"_s, u"PL8*300"_s, u"S355J2"_s, u"300"_s, u"4,44"_s, u"17,76"_s},
            {u"103"_s, u"2"_s, u"PL6*50"_s, u"S235JR"_s, u"80"_s, u"0,19"_s, u"0,38"_s},
            {u"Gesamtgewicht"_s, base::to_q(""), base::to_q(""), base::to_q(""), base::to_q(""), base::to_q(""),
             u"19,71"_s},
        });
    const QString out = d.filePath(QStringLiteral("out"));
    const Beh b = spusti({QStringLiteral("-o"), out, QStringLiteral("--kusovnik"), bill, c});
    EXPECT_TRUE(b.out.contains(u"kontrola zakázky (kusovnik.pdf, 3 riadkov): ✓ sedí 3, ⚠ nesedí 0, ✗ chýba 0"_s))
        << b.out.toStdString();
    EXPECT_EQ(b.kod, 0) << b.out.toStdString() << b.err.toStdString();
}

// Figures a sheet states that the reader cannot read or use (a label, the
// units of a sheet of headed parts, a circle of no radius under a hole mark,
// a flame-cut count, units no code names, a block placed at the scale 0),
// and parts drawn without them, each on a manual row of its own: the run
// ends with exit 1.
TEST(Dxf2nc1, WhatTheSheetCannotSayEndsInManualRows) {
    QTemporaryDir d;
    const QString vstup = d.filePath(QStringLiteral("vstup"));
    QDir().mkpath(vstup);
    // Beside three plates read well, a fourth view 20 (or 150) × 10 with a
    // hole under a label that cannot be read, or under none.
    const struct {
        const char* subor;
        const char* stitok;  // none: the view has no label
        const char* znacka;
        double w;
        const char* poz;  // the manual row's position
        const char* chyba;
    } pripady[] = {
        {"stitok_x3.dxf", "x3x P12x250-400", "14", 20, "14", "štítok „x3x P12x250-400“ sa nedá prečítať"},
        {"stitok_4OO.dxf", "2x P12x250-4OO", "24", 20, "24", "štítok „2x P12x250-4OO“ sa nedá prečítať"},
        {"stitok_xyz.dxf", "2x XYZ160x1500", "34", 150, "34",
         "štítok „2x XYZ160x1500“: profil XYZ160 nie je v tabuľke profilov"},
        {"stitok_ziadny.dxf", nullptr, nullptr, 20, "stitok_ziadny-pohľad1", "pohľad bez štítku"},
    };
    int n = 0;
    for (const auto& c : pripady) {
        drawing::testsupport::VzorkaVykresu v;
        v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
        ++n;
        for (int k = 1; k <= 3; ++k)
            stitok(v, "1x P10x100-200", QString::number(10 * n + k).toUtf8().constData(), "S235JR", 100.0 * (k - 1), 30,
                   20, 10, {{5, 5, 1}});
        // (a label of no text is no text of the sheet)
        stitok(v, c.stitok ? c.stitok : "", c.znacka, "S235JR", 300, 30, c.w, 10, {{5, 5, 1}});
        v.uloz(QDir(vstup).filePath(base::to_q(c.subor)));
    }
    // Three plates 300 × 180 with a hole under their headings, drawn 1:1 on
    // a sheet whose header says centimetres.
    {
        drawing::testsupport::VzorkaVykresu v;
        v.doc().header().set("$INSUNITS", dxf::tags::Value(5LL));
        auto& m = v.model();
        for (int i = 0; i < 3; ++i) {
            const double x = 600.0 * i;
            v.text_perom(
                m, u"Pos. 30"_s + QString::number(i + 1) + u" Blech t=10 ... "_s + QString::number(i + 1) + u"x"_s, x,
                30, 3.5);
            for (const auto& [x0, y0, x1, y1] : {std::array{x, -200.0, x + 300, -200.0},
                                                 {x + 300, -200.0, x + 300, -20.0},
                                                 {x + 300, -20.0, x, -20.0},
                                                 {x, -20.0, x, -200.0}})
                v.ciara_perom(m, x0, y0, x1, y1, DXF2NC1_HRANA);
            v.kruh_perom(m, x + 50, -70, 11, DXF2NC1_HRANA);
            v.kota(m, {x + 150, -230, 0}, {x, -200, 0}, {x + 300, -200, 0});
        }
        v.uloz(QDir(vstup).filePath(u"N5.dxf"_s));
    }
    // A plate 300 × 200 at 1:10 whose title states "4x Ø18" and whose
    // fourth circle has a radius below 0.
    {
        drawing::testsupport::VzorkaVykresu v;
        v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
        auto& m = v.model();
        for (const auto& [x0, y0, x1, y1] :
             {std::array{0.0, 0.0, 30.0, 0.0}, {30.0, 0.0, 30.0, 20.0}, {30.0, 20.0, 0.0, 20.0}, {0.0, 20.0, 0.0, 0.0}})
            v.ciara_perom(m, x0, y0, x1, y1, DXF2NC1_HRANA);
        for (const auto& [x, y, r] :
             {std::array{5.0, 5.0, 0.9}, {25.0, 5.0, 0.9}, {5.0, 15.0, 0.9}, {25.0, 15.0, -0.9}})
            v.kruh_perom(m, x, y, r, DXF2NC1_HRANA);
        v.kota(m, {15, -10, 0}, {0, 0, 0}, {30, 0, 0}, 0.0, u"<>"_s, {{"dimlfac", dxf::tags::Value(10.0)}});
        v.kota(m, {-10, 10, 0}, {0, 0, 0}, {0, 20, 0}, 90.0, u"<>"_s, {{"dimlfac", dxf::tags::Value(10.0)}});
        double y = -60;
        for (const char* t : {"Pos. 12", "PL10*200", "1:10", "4x Ø18"})
            v.text_perom(m, base::to_q(t), 200, y -= 10, 3.5);
        v.uloz(QDir(vstup).filePath(u"D12.dxf"_s));
    }
    // Flame-cut plates 200 × 100 whose counts are no count of pieces, each
    // alone in its folder.
    for (const char* pocet : {"Qty: 0", "Qty: 1e3x"}) {
        drawing::testsupport::VzorkaVykresu v;
        v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
        auto& m = v.model();
        v.lwpoly(m, {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, true, drawing::testsupport::PeroVykresu{u"0"_s});
        v.kruh(m, 20, 20, 9);
        v.text_na(m, base::to_q(pocet), 50, 40);
        v.text_na(m, u"Profil: PL8"_s, 50, 50);
        const QString meno = std::string(pocet) == "Qty: 0" ? u"Q0"_s : u"Qx2"_s;
        QDir().mkpath(QDir(vstup).filePath(meno));
        v.uloz(QDir(vstup).filePath(meno + u"/"_s + meno + u".dxf"_s));
    }
    // A plate 300 × 200 at 1:10 without dimensions under a header of no units
    // the converter knows, and in a block placed at the scale 0.
    for (const bool blok : {false, true}) {
        drawing::testsupport::VzorkaVykresu v;
        v.doc().header().set("$INSUNITS", dxf::tags::Value(blok ? 4LL : 99LL));
        dxf::entities::BaseLayout& m = blok ? v.blok(u"LIST"_s) : v.model();
        for (const auto& [x0, y0, x1, y1] :
             {std::array{0.0, 0.0, 30.0, 0.0}, {30.0, 0.0, 30.0, 20.0}, {30.0, 20.0, 0.0, 20.0}, {0.0, 20.0, 0.0, 0.0}})
            v.ciara_perom(m, x0, y0, x1, y1, DXF2NC1_HRANA);
        v.kruh_perom(m, 5, 5, 0.9, DXF2NC1_HRANA);
        double y = -50;
        for (const char* t : {blok ? "Pos. 14" : "Pos. 13", "PL10*200", "1:10"})
            v.text_perom(m, base::to_q(t), 200, y -= 10, 3.5);
        if (blok) v.vloz_na(v.model(), u"LIST"_s, 0, 0)->dxf().set("xscale", 0.0);
        v.uloz(QDir(vstup).filePath(blok ? u"B14.dxf"_s : u"U13.dxf"_s));
    }
    const QString out = d.filePath(QStringLiteral("out"));
    const Beh b = spusti({QStringLiteral("-o"), out, vstup});
    EXPECT_EQ(b.kod, 1) << b.out.toStdString() << b.err.toStdString();
    const Report r = report(out);
    for (const auto& [meno, poz, odhad] :
         {std::tuple{"U13", "13", "$INSUNITS = 99 nie je jednotka, ktorú prevodník pozná"},
          {"B14", "14", "blok „LIST“ vložený v mierke x 0, y 1 čítaný v mierke 1"}}) {
        int n = 0;
        for (const auto& x : r.riadky)
            if (x.at(u"file"_s).endsWith(u"/"_s + base::to_q(meno) + u".dxf"_s)) {
                ++n;
                EXPECT_EQ(x.at(u"position"_s), base::to_q(poz));
                EXPECT_EQ(x.at(u"nc1"_s), QString());
                EXPECT_TRUE(x.at(u"kontrola"_s).startsWith(u"dĺžka dielu je len z kresby, ktorej mierka je odhad"_s))
                    << x.at(u"kontrola"_s).toStdString();
                EXPECT_TRUE(x.at(u"varovania"_s).contains(base::to_q(odhad))) << x.at(u"varovania"_s).toStdString();
            }
        EXPECT_EQ(n, 1) << meno;
    }
    for (const auto& [meno, pocet] : {std::pair{"Q0", "Qty: 0"}, {"Qx2", "Qty: 1e3x"}}) {
        int n = 0;
        for (const auto& x : r.riadky)
            if (x.at(u"file"_s).endsWith(u"/"_s + base::to_q(meno) + u".dxf"_s)) {
                ++n;
                EXPECT_EQ(x.at(u"count"_s), u"0"_s);
                EXPECT_EQ(x.at(u"nc1"_s), QString());
                EXPECT_EQ(x.at(u"kontrola"_s),
                          u"výpalok: „"_s + base::to_q(pocet) + u"“ neudáva počet kusov (celé číslo od 1) — ručne"_s);
                EXPECT_FALSE(x.at(u"varovania"_s).contains(u"neuvádza počet kusov"_s))
                    << x.at(u"varovania"_s).toStdString();
            }
        EXPECT_EQ(n, 1) << meno;
    }
    int d12 = 0;
    for (const auto& x : r.riadky)
        if (x.at(u"file"_s).endsWith(u"/D12.dxf"_s)) {
            ++d12;
            EXPECT_EQ(x.at(u"position"_s), u"12"_s);
            EXPECT_EQ(x.at(u"holes"_s), u"3"_s);
            EXPECT_EQ(x.at(u"nc1"_s), QString());
            EXPECT_EQ(x.at(u"kontrola"_s),
                      u"značka dier „4x Ø18“: diel má len 3 × Ø18 — NC1 by bol bez dier, ktoré značka uvádza; ručne"_s);
            EXPECT_TRUE(x.at(u"varovania"_s).contains(u"kružnica so stredom x 25, y 15: polomer -0.9 nie je kladný"_s))
                << x.at(u"varovania"_s).toStdString();
        }
    EXPECT_EQ(d12, 1);
    std::vector<std::pair<QString, QString>> nadpisy;  // (position, count) of the centimetre sheet's rows
    for (const auto& x : r.riadky)
        if (x.at(u"file"_s).endsWith(u"/N5.dxf"_s)) {
            nadpisy.emplace_back(x.at(u"position"_s), x.at(u"count"_s));
            EXPECT_TRUE(x.at(u"kontrola"_s)
                            .contains(u"list dielov nie je kreslený v mm (jednotky výkresu: cm ($INSUNITS = 5)"_s))
                << x.at(u"kontrola"_s).toStdString();
            EXPECT_EQ(x.at(u"nc1"_s), QString());
        }
    EXPECT_EQ(nadpisy, (std::vector<std::pair<QString, QString>>{
                           {u"N5-301"_s, u"1"_s}, {u"N5-302"_s, u"2"_s}, {u"N5-303"_s, u"3"_s}}));
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.subor);
        const QString subor = QFileInfo(QDir(vstup).filePath(base::to_q(c.subor))).absoluteFilePath();
        int citane = 0, rucne = 0;
        for (const auto& x : r.riadky) {
            if (x.at(u"file"_s) != subor) continue;
            if (x.at(u"kontrola"_s).isEmpty()) {
                ++citane;
                EXPECT_EQ(x.at(u"section"_s), u"PL10*100"_s);
                EXPECT_EQ(x.at(u"length"_s), u"200"_s);
                EXPECT_EQ(x.at(u"holes"_s), u"1"_s);
                continue;
            }
            ++rucne;
            EXPECT_EQ(x.at(u"position"_s), base::to_q(c.poz));
            EXPECT_TRUE(x.at(u"kontrola"_s).startsWith(base::to_q(c.chyba))) << x.at(u"kontrola"_s).toStdString();
            EXPECT_EQ(x.at(u"nc1"_s), QString());
        }
        EXPECT_EQ(citane, 3);
        EXPECT_EQ(rucne, 1);
    }
}

}  // namespace dxf2nc1_test
