#include "flat/plochy/kiblo.hpp"
#include "flat/plochy/kiblo_detail.hpp"

#include <cmath>

#include "base/py/pynum.hpp"
#include "base/text.hpp"

namespace flat::plochy {

namespace {

using namespace Qt::StringLiterals;

double tol(double v) { return std::max(1.0, 0.005 * v); }

}  // namespace

std::vector<drawing::diery::Vysledok> _over_tabulku_kiblo(std::vector<drawing::diery::Vysledok> rs, const Hlavicka& hl) {
    if (rs.size() != 1 || !rs.front().kontrola.isEmpty() || !hl.tabulka_kiblo.value_or(false)) return rs;
    drawing::diery::Vysledok& r = rs.front();
    const bool plech = r.kod.isEmpty() || r.kod == QLatin1String("B");
    if (hl.plech_rozmery && hl.plech_t && *hl.plech_t != 0.0 && plech) {
        const auto [a, b] = *hl.plech_rozmery;
        const double dl = r.dlzka, sir = r.h;
        const bool sedi = (std::fabs(a - dl) <= tol(a) && std::fabs(b - sir) <= tol(b)) ||
                          (std::fabs(a - sir) <= tol(a) && std::fabs(b - dl) <= tol(b));
        if (!sedi)
            r.kontrola << u"rozmery plechu "_s + base::py::qfmt_g(a) + u" × "_s + base::py::qfmt_g(b) + u" z tabuľky dielu nesedia s kresbou "_s +
                              base::py::qfmt_g(dl) + u" × "_s + base::py::qfmt_g(sir) + u" — ručne"_s;
        else if (std::fabs(r.b - *hl.plech_t) > 0.05)
            r.kontrola << u"hrúbka plechu "_s + base::py::qfmt_g(*hl.plech_t) + u" z tabuľky dielu nesedí s kresbou ("_s + base::py::qfmt_g(r.b) +
                              u") — ručne"_s;
        return rs;
    }
    const QString nazov = hl.nazov.value_or(QString()), profil = hl.profil.value_or(QString());
    const double dlzka = hl.dlzka.value_or(0.0);
    if (!nazov.isEmpty() && dlzka != 0.0 && !profil.isEmpty() && !plech && !r.profil.isEmpty() &&
        std::fabs(r.dlzka - dlzka) > tol(dlzka))
        r.kontrola << u"dĺžka "_s + base::py::qfmt_g(dlzka) + u" z tabuľky dielu „"_s + nazov + u"“ nesedí s kresbou ("_s +
                          base::py::qfmt_g(r.dlzka) + u") — ručne"_s;
    return rs;
}

}  // namespace flat::plochy
