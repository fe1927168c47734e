#include "order/vypalky_dxf/profil_plocha.hpp"
#include "order/vypalky_dxf/profil_plocha_detail.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "order/vypalky_dxf/vypalky_dxf.hpp"
#include "profiles/prierez/plech.hpp"

namespace order::vypalky_dxf {

namespace py = base::py;

namespace {
double r_bodu(const drawing::diery::Bod& b) { return b.r.value_or(0.0); }
}  // namespace

std::pair<std::optional<double>, QString> _hrubka_z_profilu(const QString& profil) {
    const QString meno = drawing::diery::zamena(profil);
    // A designation the one reading of designations refuses ("PL1/2",
    // "BL200x200", "PL10*2O0") states no thickness, whatever a section name
    // would make of it: named in that reading's words.
    if (const QString v = profiles::prierez::vyhrada_plechu(meno); !v.isEmpty())
        return {std::nullopt, v + QStringLiteral(" — hrúbka plechu neznáma, ručne")};
    const std::optional<drawing::diery::Rez> pr = drawing::diery::prierez(profil);
    if (pr && pr->kod == QLatin1String("B")) return {pr->b, QString()};
    // A plate's designation, by its thickness alone too ("PL8", "P8mm").
    if (const std::optional<profiles::prierez::Plech> o = profiles::prierez::plech(meno);
        o && !o->plochac && (!o->za_pomlckou || (o->sirka && !o->dlzka)))
        return {o->hrubka, QString()};
    // A plate's word with its thickness alone ("TRBL 8", "Blech 8", "Plate 8
    // mm"), or the bare "P" (the profile field states a plate: "P8."), read
    // whole; the word before figures is the one reading's.
    static const py::Re plech(
        QStringLiteral("\\s*(?:FLAT|TRBL|BLECH|PLATE|P)\\s*(\\d+(?:[.,]\\d+)?(?:\\s*mm|\\.)?)\\s*"), py::RE_I);
    if (const QRegularExpressionMatch m = plech.fullmatch(meno); m.hasMatch()) {
        const base::figury::Figura t = base::figury::hrubka(m.captured(1));
        if (t.ok()) return {t.cislo, QString()};
        return {std::nullopt, QStringLiteral("profil „") + profil + QStringLiteral("“: ") + t.vyhrada() +
                                  QStringLiteral(" — hrúbka plechu neznáma, ručne")};
    }
    const QString kod = pr ? QString() : drawing::diery::dstv_name(profil).kod;
    if (pr || (kod != QLatin1String("?") && kod != QLatin1String("B")))
        return {std::nullopt, QStringLiteral("výpalok dielu z profilu ") + profil +
                                  QStringLiteral(" (nie plech) — výpalok ukazuje len rozvinutú plochu, profil z neho "
                                                 "prevodník nečíta; ručne podľa výkresu dielu")};
    return {std::nullopt, QStringLiteral("profil „") + profil +
                              QStringLiteral("\" z popisu výpalku prevodník nepozná — hrúbka plechu neznáma; zadaj "
                                             "profil plechu (napr. PL10*200) do poľa Profil")};
}

std::tuple<std::optional<drawing::diery::Rez>, QString, QString> _plocha_profilu(const QString& profil, double L, double W) {
    const std::optional<drawing::diery::Rez> pr = drawing::diery::prierez(profil);
    if (!pr) return {std::nullopt, QString(), QString()};
    const QString& kod = pr->kod;
    if (kod != QLatin1String("I") && kod != QLatin1String("U") && kod != QLatin1String("L") &&
        kod != QLatin1String("M"))
        return {std::nullopt, QString(), QString()};
    const double h = pr->h, b = pr->b;
    const bool je_h = std::fabs(W - h) <= TOL_PLOCHA;
    const bool je_b = std::fabs(W - b) <= TOL_PLOCHA;
    if (je_h) return {pr, QStringLiteral("v"), QString()};
    if (je_b && kod == QLatin1String("L")) return {pr, QStringLiteral("u"), QString()};
    if (je_b && kod == QLatin1String("M")) return {pr, QStringLiteral("o"), QString()};
    const QString zaciatok = QStringLiteral("výpalok dielu z profilu ") + profil + QStringLiteral(" (nie plech) — ");
    if (je_b)
        return {pr, QString(),
                zaciatok + QStringLiteral("šírka kresby ") + py::qfmt_g(W) + QStringLiteral(" mm je šírka pásnice, nie výška stojiny ") +
                    py::qfmt_g(h) +
                    QStringLiteral("; z výpalku sa nedá určiť, o ktorú pásnicu ide (horná / dolná), ručne podľa výkresu "
                                   "dielu")};
    return {pr, QString(),
            zaciatok + QStringLiteral("kresba ") + py::qfmt_g(L) + QStringLiteral(" × ") + py::qfmt_g(W) +
                QStringLiteral(" mm nezodpovedá ploche profilu (výška ") + py::qfmt_g(h) + QStringLiteral(", šírka ") + py::qfmt_g(b) +
                QStringLiteral("), profil z nej prevodník nečíta; ručne podľa výkresu dielu")};
}

std::optional<std::pair<drawing::rezy::Rez, drawing::rezy::Rez>> _sikme_konce(const drawing::diery::Obrys& body, double W) {
    if (body.size() != 4) return std::nullopt;
    for (const auto& p : body)
        if (std::fabs(r_bodu(p)) > 1e-9) return std::nullopt;
    std::vector<drawing::diery::Bod> dole, hore;
    for (const auto& p : body) {
        if (std::fabs(p.y) <= 0.05) dole.push_back(p);
        if (std::fabs(p.y - W) <= 0.05) hore.push_back(p);
    }
    auto podla_x = [](const drawing::diery::Bod& a, const drawing::diery::Bod& b) { return a.x < b.x; };
    std::stable_sort(dole.begin(), dole.end(), podla_x);
    std::stable_sort(hore.begin(), hore.end(), podla_x);
    if (dole.size() != 2 || hore.size() != 2 || !(W > 0)) return std::nullopt;
    const double kz_z = (hore[0].x - dole[0].x) / W;
    const double kz_k = (hore[1].x - dole[1].x) / W;
    if (std::fabs(kz_z) < 1e-4 && std::fabs(kz_k) < 1e-4) return std::nullopt;
    if (std::max(std::fabs(kz_z), std::fabs(kz_k)) > 2.5) return std::nullopt;
    if (dole[1].x - dole[0].x < 1.0 || hore[1].x - hore[0].x < 1.0) return std::nullopt;
    return std::pair{drawing::rezy::Rez{dole[0].x, kz_z, 0.0}, drawing::rezy::Rez{dole[1].x, kz_k, 0.0}};
}

RozsahyPasnic _pasnice_z_vyrezu(const drawing::diery::Obrys& body, double W, double tf) {
    RozsahyPasnic out;
    const size_t n = body.size();
    if (n < 5 || !(tf > 0)) return out;
    double xmin = std::numeric_limits<double>::infinity(), xmax = -std::numeric_limits<double>::infinity();
    for (const auto& p : body) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
    }
    for (const auto& [plocha, hrana] : {std::pair{QStringLiteral("u"), 0.0}, std::pair{QStringLiteral("o"), W}}) {
        double x0 = std::numeric_limits<double>::infinity(), x1 = -std::numeric_limits<double>::infinity();
        bool nieco = false;
        for (size_t i = 0; i < n; ++i) {
            const auto& a = body[i];
            const auto& b = body[(i + 1) % n];
            if (std::fabs(a.y - hrana) <= 0.05 && std::fabs(b.y - hrana) <= 0.05 && std::fabs(b.x - a.x) > 0.05) {
                nieco = true;
                x0 = std::min({x0, a.x, b.x});
                x1 = std::max({x1, a.x, b.x});
            }
        }
        if (!nieco) continue;
        if (x1 - x0 < 1.0) continue;
        if (x0 - xmin <= 0.5 && xmax - x1 <= 0.5) continue;
        bool plytky = false;
        for (const auto& p : body)
            if ((p.x > x1 + 0.05 || p.x < x0 - 0.05) && std::fabs(p.y - hrana) < tf - 0.05) plytky = true;
        if (plytky) continue;
        out[plocha] = {py::round(x0, 3), py::round(x1, 3)};
    }
    return out;
}

}  // namespace order::vypalky_dxf
