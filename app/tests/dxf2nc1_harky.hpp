#pragma once
// Tekla sheets through the drawing converter's command as a user runs it:
// each sheet written as a DXF file of its own folder and converted by
// `dxf2nc1` into a folder of its own, with the exit code, the report's rows
// and the NC1 files written. Runs go four at a time.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "base/csv.hpp"
#include "nc1/model.hpp"
#include "nc1/parser.hpp"
#include "tekla/tests/diel_harok.hpp"

namespace dxf2nc1_harky {

struct Vysledok {
    int kod = -1;
    QString out, err;
    std::vector<std::map<QString, QString>> riadky;  // report.csv by its columns
    std::map<QString, nc1::Part> nc1;                // the files written, by name
    QString priecinok;                               // the output folder
    QString dxf;                                     // the sheet converted

    // Errors, warnings and notes of every row, joined.
    QString kontrola() const { return stlpec("kontrola"); }
    QString varovania() const { return stlpec("varovania"); }
    QString info() const { return stlpec("info"); }
    QString stlpec(const char* meno) const {
        QStringList t;
        for (const auto& r : riadky)
            if (const auto it = r.find(QString::fromLatin1(meno)); it != r.end() && !it->second.isEmpty())
                t << it->second;
        return t.join(QStringLiteral(" | "));
    }
    // The one NC1 file written, when there is exactly one.
    const nc1::Part* diel() const { return nc1.size() == 1 ? &nc1.begin()->second : nullptr; }
};

// What a sound sheet's records must not say of it: a dimension of a view
// that measures nothing the view draws (every dimension an export draws
// ends at an edge, a hole, an arc or the part's axis), a sheet's scale no
// view of the part is drawn at. Empty when none.
inline QString pomenovane_navyse(const Vysledok& v) {
    QStringList t;
    for (const QString& w : v.varovania().split(QStringLiteral(" | ")))
        if (w.contains(QStringLiteral("nemeria nič, čo pohľad kreslí")) ||
            w.contains(QStringLiteral("nesedí s mierkou pohľadov dielu")))
            t << w;
    return t.join(QStringLiteral(" | "));
}

// A run as a test names it: the exit code, the records' errors, warnings
// and notes, and what the command wrote on its error stream.
inline std::string spravy(const Vysledok& v) {
    return ("exit " + QString::number(v.kod) + "\nkontrola: " + v.kontrola() + "\nvarovania: " + v.varovania() +
            "\ninfo: " + v.info() + "\n" + v.err)
        .toStdString();
}

// The sheets converted, each by its own run of the command (four at a time);
// `mena` the DXF files' names.
inline std::vector<Vysledok> preved(std::vector<tekla::testy::Harok>& harky, const QStringList& mena) {
    static QTemporaryDir dir;
    static int poradie = 0;
    std::vector<Vysledok> out(harky.size());
    std::vector<std::unique_ptr<QProcess>> bezi(harky.size());
    const auto spusti = [&](std::size_t i) {
        const QString zaklad = dir.filePath(QStringLiteral("beh%1").arg(++poradie));
        QDir().mkpath(zaklad + QStringLiteral("/vstup"));
        const QString dxf = zaklad + QStringLiteral("/vstup/") + mena[static_cast<qsizetype>(i)];
        harky[i].v.uloz(dxf);
        out[i].priecinok = zaklad + QStringLiteral("/out");
        out[i].dxf = dxf;
        bezi[i] = std::make_unique<QProcess>();
        bezi[i]->start(QStringLiteral(DXF2NC1_EXE), {QStringLiteral("-o"), out[i].priecinok, dxf});
        bezi[i]->waitForStarted(-1);
    };
    const auto dokonci = [&](std::size_t i) {
        QProcess& p = *bezi[i];
        p.waitForFinished(-1);
        Vysledok& v = out[i];
        v.kod = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        v.out = QString::fromUtf8(p.readAllStandardOutput());
        v.err = QString::fromUtf8(p.readAllStandardError());
        bezi[i].reset();
        QFile f(QDir(v.priecinok).filePath(QStringLiteral("report.csv")));
        if (f.open(QIODevice::ReadOnly)) {
            const std::vector<QStringList> z = base::csv::read_rows(QString::fromUtf8(f.readAll()));
            for (std::size_t r = 1; r < z.size(); ++r) {
                if (z[r].isEmpty()) continue;
                std::map<QString, QString> m;
                for (qsizetype k = 0; k < z.front().size() && k < z[r].size(); ++k) m[z.front()[k]] = z[r][k];
                v.riadky.push_back(std::move(m));
            }
        }
        for (const QString& n : QDir(v.priecinok).entryList({QStringLiteral("*.nc1")}, QDir::Files, QDir::Name))
            v.nc1[n] = nc1::parse_file(QDir(v.priecinok).filePath(n));
    };
    constexpr std::size_t NARAZ = 4;
    for (std::size_t i = 0; i < harky.size(); ++i) {
        if (i >= NARAZ) dokonci(i - NARAZ);
        spusti(i);
    }
    for (std::size_t i = harky.size() > NARAZ ? harky.size() - NARAZ : 0; i < harky.size(); ++i) dokonci(i);
    return out;
}

inline Vysledok preved(tekla::testy::Harok& h, const QString& meno) {
    std::vector<tekla::testy::Harok> v;
    v.push_back(std::move(h));
    return std::move(preved(v, {meno}).front());
}

}  // namespace dxf2nc1_harky
