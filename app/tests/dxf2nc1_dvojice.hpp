#pragma once
// The verdict on the generated parts of a file holding several sheets
// (nc1nahodne::po_dvoch): each part held against its truth by its own rows
// of the report and its own file, and the run's exit code and its other rows
// against both.

#include <string>
#include <vector>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "app/tests/dxf2nc1_harky.hpp"
#include "order/tests/nc1_nahodne.hpp"

namespace dxf2nc1_harky {

// One verdict per part (empty: it came back exact, or refused as the
// generator allows); a row of no part of the file, a dimension or scale
// named unsound, or an exit code other than 0 where every part was written
// is each part's failure.
inline std::vector<std::string> posudky_suboru(const std::vector<const nc1nahodne::Diel*>& diely, const Vysledok& v) {
    std::vector<std::string> out;
    QStringList pozicie;
    bool zapisane = true;
    for (const nc1nahodne::Diel* d : diely) {
        const QString poz = QString::fromStdString(d->vo.poz);
        pozicie << poz;
        QStringList kontrola;
        for (const auto& r : v.riadky)
            if (const auto p = r.find(QStringLiteral("position")); p != r.end() && p->second == poz)
                if (const auto k = r.find(QStringLiteral("kontrola")); k != r.end() && !k->second.isEmpty())
                    kontrola << k->second;
        const auto it = v.nc1.find(poz + QStringLiteral(".nc1"));
        const nc1::Part* zapisany = it != v.nc1.end() ? &it->second : nullptr;
        const int kod = kontrola.isEmpty() && zapisany ? 0 : 1;
        if (kod != 0) zapisane = false;
        out.push_back(
            nc1nahodne::posudok(*d, kod, kontrola.join(QStringLiteral(" | ")), kod == 0 ? zapisany : nullptr));
    }
    QStringList ine;
    for (const auto& r : v.riadky) {
        const auto p = r.find(QStringLiteral("position"));
        if (p == r.end() || !pozicie.contains(p->second)) {
            const auto k = r.find(QStringLiteral("kontrola"));
            ine << (p != r.end() ? p->second : QString()) + QStringLiteral(": ") +
                       (k != r.end() ? k->second : QString());
        }
    }
    std::string spolocne;
    if (!ine.isEmpty()) spolocne = "rows of no part of the file: " + ine.join(QStringLiteral(" | ")).toStdString();
    else if (zapisane && v.kod != 0)
        spolocne = "exit " + std::to_string(v.kod) + " with every part of the file written";
    if (const QString n = pomenovane_navyse(v); !n.isEmpty())
        spolocne += (spolocne.empty() ? "" : "; ") + n.toStdString();
    if (!spolocne.empty())
        for (std::string& p : out) p += (p.empty() ? "" : "; ") + spolocne;
    return out;
}

// One verdict per part of the files of sheets in frames
// (nc1nahodne::v_ramoch), in the order of `d.diely`: a sound part's as
// posudky_suboru gives it; a twin's empty where it was refused, no file
// written, its record naming each changed figure whole.
inline std::vector<std::string> posudky_v_ramoch(const nc1nahodne::SuboryVRamoch& d, const std::vector<Vysledok>& out) {
    std::vector<std::string> p(d.diely.size());
    for (std::size_t k = 0; k < d.subory.size(); ++k) {
        std::vector<const nc1nahodne::Diel*> diely;
        for (const std::size_t i : d.subory[k]) diely.push_back(&d.diely[i]);
        const std::vector<std::string> zdrave = posudky_suboru(diely, out[k]);
        for (std::size_t j = 0; j < diely.size(); ++j) {
            const std::size_t i = d.subory[k][j];
            if (d.figury[i].empty()) {
                p[i] = zdrave[j];
                continue;
            }
            const QString poz = QString::fromStdString(diely[j]->vo.poz);
            QString kontrola;
            for (const auto& r : out[k].riadky)
                if (const auto it = r.find(QStringLiteral("position")); it != r.end() && it->second == poz)
                    if (const auto c = r.find(QStringLiteral("kontrola")); c != r.end()) kontrola += c->second;
            if (out[k].nc1.count(poz + QStringLiteral(".nc1"))) p[i] = "the twin written";
            for (const std::string& f : d.figury[i])
                if (!QRegularExpression(QStringLiteral("(?<![\\d.,])") +
                                        QRegularExpression::escape(QString::fromStdString(f)) +
                                        QStringLiteral("(?![\\d.]|,\\d)"))
                         .match(kontrola)
                         .hasMatch())
                    p[i] += (p[i].empty() ? "" : "; ") + f + " not named";
        }
    }
    return p;
}

}  // namespace dxf2nc1_harky
