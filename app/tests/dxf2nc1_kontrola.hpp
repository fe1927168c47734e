#pragma once
// What the order-check tests of the drawing converter's command share: the
// bills they write (a text table, a workbook written with libxlsxwriter, a
// PDF bill drawn with QPdfWriter as the ruled table a CAD program exports),
// the command run over drawings with a bill, and its two exports read back:
// the CSV, and the workbook by openpyxl where it is installed, held to the
// CSV.

#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <xlsxwriter.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "app/tests/dxf2nc1_beh.hpp"
#include "base/csv.hpp"
#include "order/tests/pdf_tabulka.hpp"
#include "testsupport/timing.hpp"

namespace dxf2nc1_kontrola {

using Tabulka = std::vector<QStringList>;

// Columns of the order check's table.
constexpr int STAV = 0, POZICIA = 1, PROFIL_K = 2, DLZKA_K = 4, POCET_K = 6, POZNAMKA = 8;

inline QString zapis(const QString& cesta, const QByteArray& obsah) {
    QFile f(cesta);
    if (!f.open(QIODevice::WriteOnly) || f.write(obsah) != obsah.size())
        ADD_FAILURE() << "cannot write " << cesta.toStdString();
    return cesta;
}

inline Tabulka kontrola_csv(const QString& out) {
    QFile f(QDir(out).filePath(QStringLiteral("kontrola_zakazky.csv")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray b = f.readAll();
    if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
    base::csv::Dialect d;
    d.delimiter = QLatin1Char(';');
    d.field_size_limit = 1 << 20;
    Tabulka t = base::csv::read_rows(QString::fromUtf8(b), d);
    while (!t.empty() && t.back().isEmpty()) t.pop_back();
    return t;
}

// The first sheet of the workbook as openpyxl reads it, whole numbers
// without a fraction (as the CSV writes them); absent where openpyxl is not
// installed. One python3 reads every workbook of the test process, a path
// (in a JSON list) per line on its input and the sheet's rows (as JSON) per line
// on its output, so that python and openpyxl start once; it ends when its
// input closes, with the test process.
inline std::optional<Tabulka> kontrola_xlsx(const QString& out) {
    static std::mutex zamok;
    static QProcess* py = nullptr;
    static bool bez_openpyxl = false;
    const std::lock_guard<std::mutex> drz(zamok);
    if (bez_openpyxl) {
        std::cerr << "python3-openpyxl not available: the workbook is not read back\n";
        return std::nullopt;
    }
    if (!py) {
        py = new QProcess;
        py->start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, json\n"
                            "try:\n"
                            "    import openpyxl\n"
                            "except ImportError:\n"
                            "    print('no openpyxl', flush=True)\n"
                            "    sys.exit(0)\n"
                            "print('ready', flush=True)\n"
                            "def t(c):\n"
                            "    if c is None: return ''\n"
                            "    if isinstance(c, float) and c.is_integer(): return str(int(c))\n"
                            "    return str(c)\n"
                            "for line in sys.stdin:\n"
                            "    try:\n"
                            "        ws = openpyxl.load_workbook(json.loads(line)[0], read_only=True).worksheets[0]\n"
                            "        print(json.dumps([[t(c) for c in r] for r in ws.iter_rows(values_only=True)]), "
                            "flush=True)\n"
                            "    except Exception as e:\n"
                            "        print(json.dumps({'error': repr(e)}), flush=True)\n")});
        // A line of its own: whether openpyxl is there.
        QByteArray prvy;
        if (py->waitForStarted(-1))
            while (!py->canReadLine() && py->waitForReadyRead(-1)) {
            }
        prvy = py->readLine().trimmed();
        if (prvy != "ready") {
            const QByteArray err = py->readAllStandardError();
            if (prvy == "no openpyxl" || py->error() == QProcess::FailedToStart) {
                bez_openpyxl = true;
                std::cerr << "python3-openpyxl not available: the workbook is not read back\n";
                return std::nullopt;
            }
            ADD_FAILURE() << "python3 does not start to read the workbooks: " << err.toStdString();
            delete py;
            py = nullptr;
            return Tabulka{};
        }
    }
    const QString cesta = QDir(out).filePath(QStringLiteral("kontrola_zakazky.xlsx"));
    py->write(QJsonDocument(QJsonArray{cesta}).toJson(QJsonDocument::Compact) + '\n');
    py->waitForBytesWritten(-1);
    while (!py->canReadLine() && py->waitForReadyRead(-1)) {
    }
    const QJsonDocument odpoved = QJsonDocument::fromJson(py->readLine());
    if (!odpoved.isArray()) {
        ADD_FAILURE() << "openpyxl cannot read the workbook " << cesta.toStdString() << ": "
                      << (odpoved.isObject() ? odpoved.object().value(QStringLiteral("error")).toString().toStdString()
                                             : std::string("python3 ended"));
        if (!odpoved.isObject()) {
            delete py;
            py = nullptr;
        }
        return Tabulka{};
    }
    Tabulka t;
    for (const auto& riadok : odpoved.array()) {
        QStringList l;
        for (const auto& c : riadok.toArray()) l << c.toString();
        t.push_back(l);
    }
    return t;
}

// The row of the position `poz` (the first one), or an empty row.
inline QStringList riadok(const Tabulka& t, const QString& poz) {
    for (size_t i = 1; i < t.size(); ++i)
        if (t[i].value(POZICIA) == poz) return t[i];
    return {};
}

// The notes of the rows without a position: what the bill reader left out
// and what its own check found of the whole bill.
inline QStringList bez_pozicie(const Tabulka& t) {
    QStringList out;
    for (size_t i = 1; i < t.size(); ++i)
        if (t[i].value(POZICIA).isEmpty()) out << t[i].value(STAV) + QStringLiteral(" | ") + t[i].value(POZNAMKA);
    return out;
}

struct Kontrola {
    dxf2nc1_beh::Beh beh;
    Tabulka csv;
    std::optional<Tabulka> xlsx;
    double cpu = 0.0;  // processor seconds of the run
};

// dxf2nc1 over `vstup` (drawings or a folder of them; the sheet of three
// plates when empty) with `bill` and the options `navyse`; both exports
// read back, and the workbook's table held to the CSV's.
inline Kontrola over(const QTemporaryDir& d, const QString& bill, QString vstup = {}, const QStringList& navyse = {}) {
    if (vstup.isEmpty()) vstup = dxf2nc1_beh::tri_plechy(d.filePath(QStringLiteral("vstup/plechy.dxf")));
    const QString out = d.filePath(QStringLiteral("out"));
    QDir(out).removeRecursively();
    Kontrola k;
    const testsupport::CpuTimer t;
    k.beh = dxf2nc1_beh::spusti(QStringList{QStringLiteral("-o"), out, QStringLiteral("--kusovnik"), bill} + navyse +
                                QStringList{vstup});
    k.cpu = t.seconds();
    if (!QFileInfo::exists(QDir(out).filePath(QStringLiteral("kontrola_zakazky.csv")))) return k;
    k.csv = kontrola_csv(out);
    k.xlsx = kontrola_xlsx(out);
    if (k.xlsx) EXPECT_EQ(*k.xlsx, k.csv) << "the workbook and the CSV differ";
    return k;
}

// A table as a workbook's one sheet `harok`, written by libxlsxwriter: a
// cell whose text is a plain number ("4200", "94.1") as that number, every
// other one as its text, an empty one not written; `bunka` writes a cell
// itself instead, where it returns true.
inline void harok_zosita(lxw_workbook* wb, const char* harok, const Tabulka& riadky,
                         const std::function<bool(lxw_worksheet*, int r, int c)>& bunka = {}) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, harok);
    for (size_t r = 0; r < riadky.size(); ++r)
        for (qsizetype c = 0; c < riadky[r].size(); ++c) {
            if (bunka && bunka(ws, static_cast<int>(r), static_cast<int>(c))) continue;
            const QString& t = riadky[r][c];
            if (t.isEmpty()) continue;
            bool cislo = false;
            const double x = t.toDouble(&cislo);
            const lxw_row_t row = static_cast<lxw_row_t>(r);
            const lxw_col_t col = static_cast<lxw_col_t>(c);
            if (cislo && !t.contains(QLatin1Char(' '))) worksheet_write_number(ws, row, col, x, nullptr);
            else
                worksheet_write_string(ws, row, col, t.toUtf8().constData(), nullptr);
        }
}

// Sheets (title, rows) as a workbook.
inline QString zosit_harkov(const QString& cesta, const std::vector<std::pair<const char*, Tabulka>>& harky) {
    lxw_workbook* wb = workbook_new(QFile::encodeName(cesta).constData());
    for (const auto& [titul, riadky] : harky) harok_zosita(wb, titul, riadky);
    EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
    return cesta;
}

// The part `meno` of the archive rewritten by `zmen` (deflated again).
inline void prepis_cast(const QString& cesta, const char* meno, const std::function<QByteArray(QByteArray)>& zmen) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(cesta).constData(), 0, &err);
    ASSERT_TRUE(z);
    const zip_int64_t i = zip_name_locate(z, meno, 0);
    ASSERT_GE(i, 0) << meno;
    zip_stat_t st;
    zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
    QByteArray b(static_cast<qsizetype>(st.size), '\0');
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    ASSERT_TRUE(f);
    ASSERT_EQ(zip_fread(f, b.data(), st.size), static_cast<zip_int64_t>(st.size));
    zip_fclose(f);
    const QByteArray nove = zmen(b);
    void* kopia = std::malloc(static_cast<size_t>(nove.size()));
    std::memcpy(kopia, nove.constData(), static_cast<size_t>(nove.size()));
    zip_source_t* src = zip_source_buffer(z, kopia, static_cast<zip_uint64_t>(nove.size()), 1);
    ASSERT_EQ(zip_file_replace(z, static_cast<zip_uint64_t>(i), src, 0), 0);
    zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 9);
    ASSERT_EQ(zip_close(z), 0);
}

inline QGuiApplication& gui() {
    static int argc = 1;
    static char arg0[] = "velbrant_dxf2nc1_tests";
    static char* argv[] = {arg0, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

// A PDF bill as a CAD program exports it: the rows drawn as a ruled table
// of seven columns, 78 points wide (a section with its standard fits), on
// one A4 page.
inline QString pdf_kusovnik(const QString& cesta, const Tabulka& riadky) {
    gui();
    order_tests::draw_pdf(cesta, {riadky}, order_tests::Style::Lines, 78);
    return cesta;
}

}  // namespace dxf2nc1_kontrola
