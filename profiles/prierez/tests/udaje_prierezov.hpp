#pragma once
// The published figures of a section as the shared section data gives them
// (sections/<file>, its row of `designation`): the oracle of the tests that
// read a designation, never the program's own tables.

#include <map>
#include <optional>

#include <QFile>
#include <QString>

#include "base/csv.hpp"
#include "testsupport/fixtures.hpp"

namespace profiles::testing {

struct Udaj {
    double h = 0, b = 0, tw = 0, tf = 0;
    std::optional<double> r1{}, kg_m{};
    std::optional<double> plocha_cm2{};
    // The published weight, else the weight of the published area in steel
    // (7850 kg/m³), none when the row gives neither.
    std::optional<double> vaha() const {
        if (kg_m) return kg_m;
        if (plocha_cm2) return *plocha_cm2 * 0.785;
        return std::nullopt;
    }
};

// The row of `designation` in the shared data file `subor`
// ("en10365_ipe.csv"), or none when the data or the row is absent.
inline std::optional<Udaj> udaj(const char* subor, const char* designation) {
    const QString dir = testsupport::data_dir();
    if (dir.isEmpty()) return std::nullopt;
    static std::map<QString, base::csv::DictTable> tabulky;
    const QString cesta = dir + QStringLiteral("/sections/") + QString::fromUtf8(subor);
    auto it = tabulky.find(cesta);
    if (it == tabulky.end()) {
        QFile f(cesta);
        if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
        it = tabulky.emplace(cesta, base::csv::read_dicts(QString::fromUtf8(f.readAll()))).first;
    }
    auto cislo = [](const QString& s) -> std::optional<double> {
        bool ok = false;
        const double v = s.toDouble(&ok);
        return ok ? std::optional(v) : std::nullopt;
    };
    for (const base::csv::DictRow& r : it->second.rows) {
        if (r.value(QStringLiteral("designation")) != QString::fromUtf8(designation)) continue;
        const auto h = cislo(r.value(QStringLiteral("h"))), b = cislo(r.value(QStringLiteral("b"))),
                   tw = cislo(r.value(QStringLiteral("tw"))), tf = cislo(r.value(QStringLiteral("tf")));
        if (!h || !b || !tw || !tf) return std::nullopt;
        return Udaj{*h,
                    *b,
                    *tw,
                    *tf,
                    cislo(r.value(QStringLiteral("r1"))),
                    cislo(r.value(QStringLiteral("kg_per_m"))),
                    cislo(r.value(QStringLiteral("area_cm2")))};
    }
    return std::nullopt;
}

}  // namespace profiles::testing
