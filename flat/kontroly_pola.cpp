/*
 * Extends a result record with messages drawn from the texts around a part. The plain numbers
 * among the texts become an ascending list of candidate dimensions, and a length taken from the
 * drawing is compared with that list. Thread notes are only quoted in a warning. The length check
 * relies on the ascending order, because it reads the largest values from the end of the list.
 */
#include "flat/kontroly_pola.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/pynum.hpp"
#include "base/pyregex.hpp"
#include "base/pytext.hpp"

namespace plochy_dxf {

namespace py = base::py;

namespace {
QString kontroly_pola_u8(const char* s) { return QString::fromUtf8(s); }
QString kontroly_pola_g(double x) { return QString::fromStdString(py::fmt_g(x)); }
}  // namespace

// The set sorts the values and drops duplicates. Only a text that is a number as a whole counts,
// so "120,5" gives 120.5, while "2x120", a value below 20 or the text equal to poz is skipped.
std::vector<double> _hodnoty_pola(const QStringList& texty, const QString& poz) {
    static const py::Re CISLO(QStringLiteral(R"re(\d+(?:[.,]\d+)?)re"));
    std::set<double> hod;
    for (const QString& t : texty) {
        const QString s = py::strip(t);
        if (!CISLO.cely(s) || s == poz) continue;
        QString c = s;
        c.replace(QLatin1Char(','), QLatin1Char('.'));
        if (const std::optional<double> v = py::parse_finite(c); v && *v >= 20) hod.insert(*v);
    }
    return {hod.begin(), hod.end()};
}

void _kontrola_dlzky_pola(dxf_diery::Vysledok& r, const std::vector<double>& hod_) {
    if (r.dlzka == 0.0 || !std::isfinite(r.dlzka) || !r.kontrola.isEmpty()) return;
    const bool len_z_kresby = std::any_of(r.varovania.begin(), r.varovania.end(),
                                          [](const QString& v) { return v.startsWith(kontroly_pola_u8("dĺžka len z kresby")); });
    if (!len_z_kresby) return;
    // For a length of 100 the check goes on only if some value exceeds 120 and none lies within
    // 99.4 to 100.6.
    if (!std::any_of(hod_.begin(), hod_.end(), [&](double v) { return v > 1.2 * r.dlzka; })) return;
    if (std::any_of(hod_.begin(), hod_.end(), [&](double v) { return std::fabs(v - r.dlzka) <= 0.6; })) return;
    QStringList posl;
    // The list is ascending, so its last six entries are the largest.
    for (size_t i = hod_.size() > 6 ? hod_.size() - 6 : 0; i < hod_.size(); ++i) posl << kontroly_pola_g(hod_[i]);
    r.kontrola << kontroly_pola_u8("dĺžka z kresby ") + kontroly_pola_g(r.dlzka) + kontroly_pola_u8(" nesedí so žiadnou kótou poľa (") + posl.join(kontroly_pola_u8(", ")) +
                      kontroly_pola_u8(") — kótu prevodník dielu nepriradil (skrátený pohľad so zlomom / skosenie), ručne");
}

void _poznamka_zavitu(dxf_diery::Vysledok& r, const std::vector<QString>& zav_) {
    if (zav_.empty() || r.diery.empty()) return;
    QStringList z;
    for (size_t i = 0; i < zav_.size() && i < 3; ++i) z << kontroly_pola_u8("„") + py::cp_slice(zav_[i], 0, 40) + kontroly_pola_u8("“");
    r.varovania << kontroly_pola_u8("výkres spomína závit / zahĺbenie (") + z.join(kontroly_pola_u8("; ")) +
                       kontroly_pola_u8(") — NC1 ho nezapisuje (diera podľa kresby), závit / zahĺbenie doplniť podľa výkresu");
}

}  // namespace plochy_dxf
