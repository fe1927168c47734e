#include "flat/advance/zostava.hpp"
#include "flat/advance/zostava_detail.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "flat/advance/advance.hpp"
#include "flat/advance/advance_detail.hpp"
#include "flat/advance/kontext.hpp"
#include "flat/advance/kontext_detail.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/ucet.hpp"
#include "flat/plochy/texty_detail.hpp"

namespace flat::advance {

namespace py = base::py;

namespace {

using namespace Qt::StringLiterals;

const py::Re& _ZNACKA_ZOSTAVY() {
    static const py::Re re(u"^(?:[A-Za-z]{1,3}\\d{1,4}|[A-Za-z]{1,4}(?:[-_.]\\d{1,4}){1,3}[A-Za-z]?)$"_s);
    return re;
}
const py::Re& _POCET() {
    static const py::Re re(u"\\d{1,4}"_s);
    return re;
}
const py::Re& _ROST() {
    static const py::Re re(u"meiser|gitterrost|grating|ro[sš]t\\b|pressure[- ]welded|press[- ]?locked"_s, py::RE_I);
    return re;
}

}  // namespace

std::vector<std::pair<double, plochy::Texty>> _riadky(const plochy::Texty& tx, double tol) {
    plochy::Texty zor = tx;
    std::stable_sort(zor.begin(), zor.end(), [](const auto& a, const auto& b) { return a.y > b.y; });
    std::vector<std::pair<double, plochy::Texty>> out;
    for (const auto& t : zor) {
        if (!out.empty() && std::fabs(out.back().first - t.y) < tol) out.back().second.push_back(t);
        else
            out.push_back({t.y, plochy::Texty{t}});
    }
    for (auto& [y, r] : out)
        std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    return out;
}

std::optional<TabulkaZostavy> rozbor(const dxf::entities::Document& doc) {
    const plochy::Texty tx = _texty_listu(doc);
    if (tx.empty()) return std::nullopt;
    std::vector<const flat::plochy::TextovyZaznam*> hl;
    bool zhrnutie = false;
    for (const auto& t : tx) {
        const QString s = py::strip(t.text);
        if (s == QStringLiteral("Mark")) hl.push_back(&t);
        const QString l = py::lower(s);
        if (l.startsWith(QStringLiteral("one assembly weight")) || l.startsWith(QStringLiteral("combined total")))
            zhrnutie = true;
    }
    if (hl.empty() || !zhrnutie) return std::nullopt;
    const flat::plochy::TextovyZaznam* mark = nullptr;
    for (const auto* c : hl) {
        bool popis = false, mnozstvo = false;
        for (const auto& t : tx) {
            if (!(std::fabs(t.y - c->y) < 1.5)) continue;
            const QString s = py::strip(t.text);
            popis = popis || s == QStringLiteral("Description");
            mnozstvo = mnozstvo || s == QStringLiteral("Quantity");
        }
        if (popis && mnozstvo) {
            mark = c;
            break;
        }
    }
    if (!mark) return std::nullopt;
    if (hlavicky_advance(tx).has_value()) return std::nullopt;
    const double x0 = mark->x, y0 = mark->y;
    plochy::Texty tab;
    for (const auto& t : tx)
        if (t.y < y0 - 1.0 && t.y > y0 - 400.0 && t.x >= x0 - 6.0) tab.push_back(t);
    TabulkaZostavy r;
    for (const auto& [y, riadok] : _riadky(tab, 1.0)) {
        QStringList toks;
        for (const auto& t : riadok) toks.push_back(py::strip(t.text));
        if (toks.size() >= 3 && _ZNACKA_ZOSTAVY().cely(toks[0]) && _POCET().cely(toks[1])) {
            const auto n = py::parse_int(toks[1]);
            if (!n || *n < 0 || *n > INT_MAX) continue;
            r.polozky.push_back({toks[0], int(*n), toks[2]});
            continue;
        }
        if (!toks.isEmpty()) {
            const QString l = py::lower(toks[0]);
            if (l.startsWith(QStringLiteral("one assembly")) || l.startsWith(QStringLiteral("combined"))) break;
        }
    }
    if (r.polozky.empty()) return std::nullopt;
    r.znacka = r.polozky.front().znacka;
    r.pocet = r.polozky.front().pocet;
    for (const auto& p : r.polozky)
        if (_ROST().hladaj(p.popis)) r.rost = true;
    return r;
}

std::vector<drawing::diery::Vysledok> spracuj(const QString& path, dxf::entities::Document& doc) {
    (void)path;
    const auto tab = rozbor(doc);
    if (!tab) return {};
    if (!tab->rost && tab->polozky.size() == 2) {
        try {
            if (_hlavicka_advance_detail(flat::plochy::zaznamy_textov(doc)).has_value()) return {};
        } catch (const std::exception&) {
            // the heading cannot be read: the assembly message stands
        }
    }
    drawing::diery::Vysledok r(tab->znacka, tab->pocet, QString(), 0.0);
    r.zdroj = u"nerozpoznaný výkres"_s;
    std::vector<Polozka> polozky;
    if (tab->polozky.size() > 1) polozky.assign(tab->polozky.begin() + 1, tab->polozky.end());
    else polozky = tab->polozky;
    QStringList vypis;
    for (std::size_t i = 0; i < polozky.size() && i < 8; ++i)
        vypis.push_back(polozky[i].znacka + u" ×"_s + QString::number(polozky[i].pocet));
    QString zoznam = vypis.join(QStringLiteral(", "));
    if (polozky.size() > 8) zoznam += u" …"_s;
    if (tab->rost) {
        QString popis;
        for (const auto& p : tab->polozky)
            if (_ROST().hladaj(p.popis)) {
                popis = p.popis;
                break;
            }
        r.kontrola.push_back(u"rošt „"_s + popis + u"“ ("_s + QString::number(tab->pocet) +
                             u" ks) — kupovaná tabuľa roštu strihaná na rozmer, nie diel z profilu alebo plechu: " u"NC1 sa nerobí, rozmer a výrezy sú na výkrese"_s);
    } else {
        r.kontrola.push_back(u"výkres zostavy Advance Steel „"_s + tab->znacka + u"“ s kusovníkom ("_s +
                             QString::number(qsizetype(tab->polozky.size()) - 1) + u" položiek: "_s + zoznam +
                             u") — zostava nie je diel, NC1 sa robí z listov dielov (SINGLE PARTS) a z výpalkov " u"jednotlivých položiek"_s);
    }
    plochy::cely_list(r);
    return {r};
}

}  // namespace flat::advance
