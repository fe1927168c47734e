/*
 * Checks a single part read from the drawing against the sizes in its table and adds a note when
 * they differ. Plates are compared by both sides and thickness, other profiles by length; the
 * measured values themselves are not changed.
 */
#include "flat/plochy_kiblo.hpp"

#include <cmath>

#include "base/pynum.hpp"

namespace plochy_dxf {

namespace {

QString plochy_kiblo_u8(const char* s) { return QString::fromUtf8(s); }
QString plochy_kiblo_g(double x) { return QString::fromStdString(base::py::fmt_g(x)); }
// The tolerance is 0.5 % but at least 1: a size of 100 allows 1, a size of 6000 allows 30.
double tol(double v) { return std::max(1.0, 0.005 * v); }

}  // namespace

std::vector<dxf_diery::Vysledok> _over_tabulku_kiblo(std::vector<dxf_diery::Vysledok> rs, const Hlavicka& hl) {
    // Several records, a record that already has a note, or a header without the table flag pass
    // through unchanged.
    if (rs.size() != 1 || !rs.front().kontrola.isEmpty() || !hl.tabulka_kiblo.value_or(false)) return rs;
    dxf_diery::Vysledok& r = rs.front();
    const bool plech = r.kod.isEmpty() || r.kod == QLatin1String("B");
    if (hl.plech_rozmery && hl.plech_t && *hl.plech_t != 0.0 && plech) {
        const auto [a, b] = *hl.plech_rozmery;
        const double dl = r.dlzka, sir = r.h;
        // The table may state the sides in either order: 300 × 200 fits a drawing of 200 × 300.
        // Each tolerance comes from the table's value.
        const bool sedi = (std::fabs(a - dl) <= tol(a) && std::fabs(b - sir) <= tol(b)) ||
                          (std::fabs(a - sir) <= tol(a) && std::fabs(b - dl) <= tol(b));
        if (!sedi)
            r.kontrola << plochy_kiblo_u8("rozmery plechu ") + plochy_kiblo_g(a) + plochy_kiblo_u8(" × ") + plochy_kiblo_g(b) + plochy_kiblo_u8(" z tabuľky dielu nesedia s kresbou ") +
                              plochy_kiblo_g(dl) + plochy_kiblo_u8(" × ") + plochy_kiblo_g(sir) + plochy_kiblo_u8(" — ručne");
        else if (std::fabs(r.b - *hl.plech_t) > 0.05)
            r.kontrola << plochy_kiblo_u8("hrúbka plechu ") + plochy_kiblo_g(*hl.plech_t) + plochy_kiblo_u8(" z tabuľky dielu nesedí s kresbou (") + plochy_kiblo_g(r.b) +
                              plochy_kiblo_u8(") — ručne");
        return rs;
    }
    const QString nazov = hl.nazov.value_or(QString()), profil = hl.profil.value_or(QString());
    const double dlzka = hl.dlzka.value_or(0.0);
    // Missing table data means no comparison, and a plate without usable table sizes also ends
    // here without a note. With 6000 in the table, a drawn 5960 is reported and 5980 is not.
    if (!nazov.isEmpty() && dlzka != 0.0 && !profil.isEmpty() && !plech && !r.profil.isEmpty() &&
        std::fabs(r.dlzka - dlzka) > tol(dlzka))
        r.kontrola << plochy_kiblo_u8("dĺžka ") + plochy_kiblo_g(dlzka) + plochy_kiblo_u8(" z tabuľky dielu „") + nazov + plochy_kiblo_u8("“ nesedí s kresbou (") +
                          plochy_kiblo_g(r.dlzka) + plochy_kiblo_u8(") — ručne");
    return rs;
}

}  // namespace plochy_dxf
