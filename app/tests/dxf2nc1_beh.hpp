#pragma once
// What the tests of the drawing converter's command share: the command run
// to its end with its exit code and output, the report and the NC1 files it
// wrote, the label sheet of three plates they convert and the beams beside it
// (every figure a test asserts is the sheet's own).

#include <array>
#include <map>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "base/csv.hpp"
#include "base/text.hpp"
#include "drawing/testsupport/hicad_list.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"

namespace dxf2nc1_beh {

struct Beh {
    int kod = -1;
    QString out, err;
};

// The command with these arguments, waited for to its end (`program` a copy
// of it elsewhere where given).
inline Beh spusti(const QStringList& args, const QString& program = QStringLiteral(DXF2NC1_EXE)) {
    QProcess p;
    p.start(program, args);
    Beh b;
    if (!p.waitForStarted(-1)) return b;
    p.waitForFinished(-1);
    b.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    b.out = QString::fromUtf8(p.readAllStandardOutput());
    b.err = QString::fromUtf8(p.readAllStandardError());
    return b;
}

// The report a run wrote: its columns and its rows by column name.
struct Report {
    QStringList stlpce;
    std::vector<std::map<QString, QString>> riadky;
};

inline Report report(const QString& out) {
    QFile f(QDir(out).filePath(QStringLiteral("report.csv")));
    Report r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    const std::vector<QStringList> z = base::csv::read_rows(QString::fromUtf8(f.readAll()));
    if (z.empty()) return r;
    r.stlpce = z.front();
    for (size_t i = 1; i < z.size(); ++i) {
        if (z[i].isEmpty()) continue;
        std::map<QString, QString> m;
        for (qsizetype k = 0; k < r.stlpce.size() && k < z[i].size(); ++k) m[r.stlpce[k]] = z[i][k];
        r.riadky.push_back(std::move(m));
    }
    return r;
}

// The NC1 files a run wrote, by name.
inline QStringList nc1_subory(const QString& out) {
    return QDir(out).entryList({QStringLiteral("*.nc1")}, QDir::Files, QDir::Name);
}

inline const drawing::testsupport::PeroVykresu DXF2NC1_HRANA{QStringLiteral("0"), 50};

// A label of a plate label sheet at 1:10 with its mark to the right and
// the scale and grade under it, over its view w × h (drawn units) at
// (x, y − 30) with holes (cx, cy, r) relative to the view's corner.
inline void stitok(drawing::testsupport::VzorkaVykresu& v, const char* text, const char* znacka, const char* akost,
                   double x, double y, double w, double h, const std::vector<std::array<double, 3>>& diery) {
    auto& m = v.model();
    v.text_perom(m, base::to_q(text), x, y, 2.5);
    if (znacka) v.text_perom(m, base::to_q(znacka), x + 0.6 * 2.5 * QString::fromUtf8(text).size() + 3, y, 2.5);
    v.text_perom(m, QStringLiteral("1:10 ") + base::to_q(akost), x, y - 3, 2.5);
    const double y0 = y - 30;
    if (w > 0) {
        v.ciara_perom(m, x, y0, x + w, y0, DXF2NC1_HRANA);
        v.ciara_perom(m, x + w, y0, x + w, y0 + h, DXF2NC1_HRANA);
        v.ciara_perom(m, x + w, y0 + h, x, y0 + h, DXF2NC1_HRANA);
        v.ciara_perom(m, x, y0 + h, x, y0, DXF2NC1_HRANA);
    }
    for (const auto& [cx, cy, r] : diery) v.kruh_perom(m, x + cx, y0 + cy, r, DXF2NC1_HRANA);
}

// The sheet of three plates: 101 PL10*100 × 200 (1 piece, a hole Ø20 at
// 50, 50), 102 PL8*300 × 300 (4 pieces, a disc Ø300), 103 PL6*50 × 80 (2
// pieces, no holes).
inline QString tri_plechy(const QString& cesta) {
    drawing::testsupport::VzorkaVykresu v;
    v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
    stitok(v, "1x P10x100-200", "101", "S235JR", 0, 30, 20, 10, {{5, 5, 1}});
    stitok(v, "4x P8x300-300", "102", "S355J2", 200, 60, 0, 0, {{15, 5, 15}});
    stitok(v, "2x P6x50-80", "103", "S235JR", 500, 30, 8, 5, {});
    QDir().mkpath(QFileInfo(cesta).absolutePath());
    v.uloz(cesta);
    return cesta;
}

// A beam of a HiCAD workshop sheet: its description "(n x) profil - L"
// with the position, a web view of L × h drawn 1:1 with its flange lines
// tf in from each edge, and its length dimension.
inline QString nosnik(const QString& cesta, const char* profil, int pocet, double L, double h, double tf,
                      const char* poz) {
    drawing::testsupport::HicadList v;
    v.oznac(1, pocet, base::to_q(profil), QString::number(L), base::to_q(poz));
    v.obdlznik(1, 1000, 500, 1000 + L, 500 + h);
    v.ciara(1, 1000, 500 + tf, 1000 + L, 500 + tf);
    v.ciara(1, 1000, 500 + h - tf, 1000 + L, 500 + h - tf);
    v.kota_h(1, QString::number(L), 1000, 1000 + L, 488, 495);
    QDir().mkpath(QFileInfo(cesta).absolutePath());
    return v.uloz(cesta);
}

// The drawings of an order in the folder `priecinok`: the sheet of three
// plates, 1003 IPE 200 × 4200 (3 pieces) and 1004 HEA 160 × 1000 (2
// pieces), each beam on a HiCAD sheet of its own.
inline QString zakazka(const QString& priecinok) {
    tri_plechy(QDir(priecinok).filePath(QStringLiteral("plechy.dxf")));
    nosnik(QDir(priecinok).filePath(QStringLiteral("ipe.dxf")), "IPE 200", 3, 4200, 200, 8.5, "1003");
    nosnik(QDir(priecinok).filePath(QStringLiteral("hea.dxf")), "HEA 160", 2, 1000, 152, 9, "1004");
    return priecinok;
}

}  // namespace dxf2nc1_beh
