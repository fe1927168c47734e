/*
 * Compares a part's record with the texts written in its field and adds messages for manual work,
 * leaving the measured values as they are. The numbers are gathered from the field first and then
 * held against the record's length; thread and countersink texts are handled on their own.
 */
#include "flat/polia/kontroly.hpp"
#include "flat/polia/kontroly_detail.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"

namespace flat::polia {

namespace py = base::py;

namespace {
using namespace Qt::StringLiterals;

}  // namespace

std::vector<double> _hodnoty_pola(const QStringList& texty, const QString& poz) {
    static const py::Re CISLO(QStringLiteral(R"re(\d+(?:[.,]\d+)?)re"));
    // The set makes the result ascending and distinct, which the message below relies on: "250",
    // "12,5", "80" and "250" give 80 and 250.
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

void _kontrola_dlzky_pola(drawing::diery::Vysledok& r, const std::vector<double>& hod_) {
    if (r.dlzka == 0.0 || !std::isfinite(r.dlzka) || !r.kontrola.isEmpty()) return;
    // The length's origin is recognised by the opening words of a warning, so that wording must
    // stay the same where the warning is written.
    const bool len_z_kresby = std::any_of(r.varovania.begin(), r.varovania.end(),
                                          [](const QString& v) { return v.startsWith(u"dĺžka len z kresby"_s); });
    if (!len_z_kresby) return;
    if (!std::any_of(hod_.begin(), hod_.end(), [&](double v) { return v > 1.2 * r.dlzka; })) return;
    // For a length of 300, a value of 450 exceeds 360 and raises the error, unless a value such as
    // 300.5 also confirms the length.
    if (std::any_of(hod_.begin(), hod_.end(), [&](double v) { return std::fabs(v - r.dlzka) <= 0.6; })) return;
    QStringList posl;
    // The last six values, hence the largest.
    for (size_t i = hod_.size() > 6 ? hod_.size() - 6 : 0; i < hod_.size(); ++i) posl << py::qfmt_g(hod_[i]);
    r.kontrola << u"dĺžka z kresby "_s + py::qfmt_g(r.dlzka) + u" nesedí so žiadnou kótou poľa ("_s + posl.join(u", "_s) +
                      u") — kótu prevodník dielu nepriradil (skrátený pohľad so zlomom / skosenie), ručne"_s;
}

void _poznamka_zavitu(drawing::diery::Vysledok& r, const std::vector<QString>& zav_) {
    if (zav_.empty() || r.diery.empty()) return;
    QStringList z;
    for (size_t i = 0; i < zav_.size() && i < 3; ++i) z << u"„"_s + py::cp_slice(zav_[i], 0, 40) + u"“"_s;
    r.varovania << u"výkres spomína závit / zahĺbenie ("_s + z.join(u"; "_s) +
                       u") — NC1 ho nezapisuje (diera podľa kresby), závit / zahĺbenie doplniť podľa výkresu"_s;
}

}  // namespace flat::polia
