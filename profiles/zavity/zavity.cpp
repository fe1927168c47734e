#include "profiles/zavity/zavity.hpp"

#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "base/text.hpp"

namespace profiles::zavity {

namespace {

std::vector<Norma> postav_normy() {
    std::vector<Norma> n;
    n.push_back({QStringLiteral("M"),
                 {{"M3", 3, 2.5},    {"M4", 4, 3.3},    {"M5", 5, 4.2},    {"M6", 6, 5.0},    {"M8", 8, 6.8},
                  {"M10", 10, 8.5},  {"M12", 12, 10.2}, {"M14", 14, 12.0}, {"M16", 16, 14.0}, {"M18", 18, 15.5},
                  {"M20", 20, 17.5}, {"M22", 22, 19.5}, {"M24", 24, 21.0}, {"M27", 27, 24.0}, {"M30", 30, 26.5},
                  {"M33", 33, 29.5}, {"M36", 36, 32.0}, {"M39", 39, 35.0}, {"M42", 42, 37.5}, {"M45", 45, 40.5},
                  {"M48", 48, 43.0}, {"M52", 52, 47.0}, {"M56", 56, 50.5}, {"M60", 60, 54.5}, {"M64", 64, 58.0}}});
    n.push_back({QStringLiteral("MF"),
                 {{QStringLiteral("M8×1"), 8, 7.0},
                  {QStringLiteral("M10×1"), 10, 9.0},
                  {QStringLiteral("M10×1,25"), 10, 8.8},
                  {QStringLiteral("M12×1,25"), 12, 10.8},
                  {QStringLiteral("M12×1,5"), 12, 10.5},
                  {QStringLiteral("M14×1,5"), 14, 12.5},
                  {QStringLiteral("M16×1,5"), 16, 14.5},
                  {QStringLiteral("M18×1,5"), 18, 16.5},
                  {QStringLiteral("M20×1,5"), 20, 18.5},
                  {QStringLiteral("M22×1,5"), 22, 20.5},
                  {QStringLiteral("M24×2"), 24, 22.0},
                  {QStringLiteral("M27×2"), 27, 25.0},
                  {QStringLiteral("M30×2"), 30, 28.0},
                  {QStringLiteral("M36×3"), 36, 33.0}}});

    // Pipe threads: size, nominal, G drill, R drill (0 where R has no size).
    struct Rura {
        const char* size;
        double nominal, drill_g, drill_r;
    };
    static constexpr Rura rury[] = {
        {"1/8", 9.728, 8.8, 8.4},       {"1/4", 13.157, 11.8, 11.2},     {"3/8", 16.662, 15.25, 14.75},
        {"1/2", 20.955, 19.0, 18.25},   {"5/8", 22.911, 21.0, 0},        {"3/4", 26.441, 24.5, 23.75},
        {"7/8", 30.201, 28.25, 0},      {"1", 33.249, 30.75, 30.0},      {"1 1/4", 41.91, 39.5, 38.5},
        {"1 1/2", 47.803, 45.25, 44.5}, {"2", 59.614, 57.0, 56.0},
    };
    Norma gn{QStringLiteral("G"), {}}, rn{QStringLiteral("R"), {}};
    for (const Rura& r : rury) {
        gn.rows.push_back({QStringLiteral("G") + QLatin1String(r.size), r.nominal, r.drill_g});
        if (r.drill_r > 0) rn.rows.push_back({QStringLiteral("R") + QLatin1String(r.size), r.nominal, r.drill_r});
    }
    n.push_back(std::move(gn));
    n.push_back(std::move(rn));

    struct Npt {
        const char* size;
        double nominal, drill;
    };
    static constexpr Npt npt[] = {{"1/8", 10.287, 8.7}, {"1/4", 13.716, 11.1}, {"3/8", 17.145, 14.3},
                                  {"1/2", 21.336, 18.0}, {"3/4", 26.67, 23.0},  {"1", 33.401, 29.0},
                                  {"1 1/4", 42.164, 38.0}, {"1 1/2", 48.26, 44.0}, {"2", 60.325, 56.0}};
    Norma nn{QStringLiteral("NPT"), {}};
    for (const Npt& r : npt) nn.rows.push_back({QLatin1String(r.size) + QStringLiteral("\" NPT"), r.nominal, r.drill});
    n.push_back(std::move(nn));

    // Unified threads: size, nominal, UNC tpi and drill, UNF tpi and drill
    // (0 where UNF has no size).
    struct Un {
        const char* size;
        double nominal;
        int tpi_c;
        double drill_c;
        int tpi_f;
        double drill_f;
    };
    static constexpr Un un[] = {
        {"#10", 4.826, 24, 3.8, 0, 0},        {"1/4", 6.35, 20, 5.1, 28, 5.5},
        {"5/16", 7.938, 18, 6.6, 24, 6.9},    {"3/8", 9.525, 16, 8.0, 24, 8.5},
        {"7/16", 11.113, 14, 9.4, 20, 9.9},   {"1/2", 12.7, 13, 10.8, 20, 11.5},
        {"9/16", 14.288, 12, 12.2, 18, 12.9}, {"5/8", 15.875, 11, 13.5, 18, 14.5},
        {"3/4", 19.05, 10, 16.5, 16, 17.5},   {"7/8", 22.225, 9, 19.5, 14, 20.4},
        {"1", 25.4, 8, 22.25, 12, 23.25},     {"1 1/8", 28.575, 7, 25.0, 0, 0},
        {"1 1/4", 31.75, 7, 28.0, 0, 0},      {"1 1/2", 38.1, 6, 34.0, 0, 0},
    };
    Norma cn{QStringLiteral("UNC"), {}}, fn{QStringLiteral("UNF"), {}};
    for (const Un& r : un) {
        const QString size = QLatin1String(r.size) + (r.size[0] == '#' ? QString() : QStringLiteral("\""));
        cn.rows.push_back({size + QLatin1Char('-') + QString::number(r.tpi_c) + QStringLiteral(" UNC"), r.nominal,
                           r.drill_c});
        if (r.tpi_f > 0)
            fn.rows.push_back({size + QLatin1Char('-') + QString::number(r.tpi_f) + QStringLiteral(" UNF"), r.nominal,
                               r.drill_f});
    }
    n.push_back(std::move(cn));
    n.push_back(std::move(fn));
    return n;
}

const Norma* norma(const QString& kluc) {
    for (const Norma& n : NORMY())
        if (n.kluc == kluc) return &n;
    return nullptr;
}

}  // namespace

const std::vector<Norma>& NORMY() {
    static const std::vector<Norma> n = postav_normy();
    return n;
}

const std::vector<std::pair<QString, QString>>& POPIS_NORIEM() {
    static const std::vector<std::pair<QString, QString>> p = {
        {QStringLiteral("M"), QStringLiteral("M – metrický hrubý (ISO)")},
        {QStringLiteral("MF"), QStringLiteral("M×s – metrický jemný")},
        {QStringLiteral("G"), QStringLiteral("G – rúrkový valcový (BSPP)")},
        {QStringLiteral("R"), QStringLiteral("R – rúrkový kužeľový (BSPT)")},
        {QStringLiteral("NPT"), QStringLiteral("NPT – americký rúrkový kužeľový")},
        {QStringLiteral("UNC"), QStringLiteral("UNC – palcový hrubý")},
        {QStringLiteral("UNF"), QStringLiteral("UNF – palcový jemný")},
    };
    return p;
}

QString nazov(double d, bool lavy) {
    // A non-finite diameter has no name (it cannot be rounded to whole mm).
    if (!(d > 0) || !std::isfinite(d)) return {};
    const QString suffix = lavy ? QStringLiteral(" LH") : QString();
    if (std::abs(d - base::py::round_half_even(d)) < 1e-6) return QStringLiteral("M") + base::py::qfmt_g(d) + suffix;
    for (const char* key : {"G", "NPT", "UNC"}) {
        for (const Zavit& z : norma(QLatin1String(key))->rows) {
            if (std::abs(z.nominal - d) >= 0.02) continue;
            if (QLatin1String(key) == QLatin1String("UNC"))
                return z.designation.section(QLatin1Char('-'), 0, 0) + QStringLiteral(" UN") + suffix;
            return z.designation + suffix;
        }
    }
    return QStringLiteral("závit Ø") + base::py::qfmt_g(d) + suffix;
}

std::vector<Navrh> navrhy(double d_diery) {
    std::vector<Navrh> nominal, drill;
    for (const Norma& n : NORMY())
        for (const Zavit& z : n.rows) {
            if (std::abs(z.nominal - d_diery) < 0.05)
                nominal.push_back({n.kluc, z.designation, z.nominal});
            else if (std::abs(z.drill - d_diery) <= 0.5)
                drill.push_back({n.kluc, z.designation, z.nominal});
        }
    nominal.insert(nominal.end(), drill.begin(), drill.end());
    return nominal;
}

std::pair<double, double> zahlbenie_navrh(double d_diery, double uhol) {
    std::optional<int> screw;
    for (int m : SKRUTKY)
        if (m < d_diery && d_diery <= 1.15 * m + 0.5) {
            screw = m;
            break;
        }
    const double D = screw ? base::py::round(2 * *screw + 0.4, 1) : base::py::round(2 * d_diery, 1);
    double depth = 0.0;
    if (uhol > 0 && uhol < 180) depth = (D - d_diery) / 2 / std::tan(uhol / 2 * (std::numbers::pi / 180));
    return {D, std::max(base::py::round(depth, 2), 0.0)};
}

std::optional<Zavit> najdi(const QString& norma_, const QString& nazov_) {
    if (const Norma* n = norma(norma_))
        for (const Zavit& z : n->rows)
            if (z.designation == nazov_) return z;
    return std::nullopt;
}

}  // namespace profiles::zavity
