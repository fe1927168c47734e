// Grid part tables: a header row of column headings and one text row per
// part, read by the positions, heights and texts of the drawing's texts
// alone (grid lines and table entities play no part).

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>

#include "base/figury.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "order/kusovnik_parser/header_match.hpp"
#include "order/riadky_kusovnika/riadky_kusovnika_detail.hpp"
#include "order/tabulky_dxf/tabulky_dxf.hpp"
#include "order/tabulky_dxf/tabulky_dxf_detail.hpp"
#include "flat/plochy/zakazka_bunky.hpp"

namespace order::tabulky_dxf {

namespace py = base::py;
using order::riadky_kusovnika::BunkaRiadku;
using order::riadky_kusovnika::TextovyRiadok;

namespace {

const py::Re& TABULKY_MRIEZKY_CISLICA() {
    static const py::Re re(QStringLiteral(R"(\d)"));
    return re;
}

bool v_rozsahu(const BunkaRiadku& b, const std::optional<RozsahStlpcov>& rozsah) {
    return !rozsah || (b.x >= rozsah->od && b.x < rozsah->po);
}

std::vector<BunkaRiadku> lavy_filter(const std::vector<BunkaRiadku>& c, double hrana,
                                     const std::optional<RozsahStlpcov>& rozsah) {
    std::vector<BunkaRiadku> out;
    out.reserve(c.size());
    for (const BunkaRiadku& b : c)
        if (b.x >= hrana && v_rozsahu(b, rozsah)) out.push_back(b);
    return out;
}

size_t v_rozsahu_pocet(const std::vector<BunkaRiadku>& c, const std::optional<RozsahStlpcov>& rozsah) {
    if (!rozsah) return c.size();
    return size_t(std::count_if(c.begin(), c.end(), [&](const BunkaRiadku& b) { return v_rozsahu(b, rozsah); }));
}

bool je_hlavicka(const std::vector<QString>& rozne, size_t buniek) {
    return buniek >= 3 && rozne.size() >= 3 && std::find(rozne.begin(), rozne.end(), ZNACKA) != rozne.end();
}

// The tables of one header band. A band whose mark role repeats may hold the
// headers of tables standing side by side: it is cut before each mark column
// after the first. A part starts a table of its own when it passes the header
// test alone and shares a role besides the mark with the table on its left,
// which must pass the test too; any other part is more columns of the table
// on its left (a table with both a position and a mark column stays one). A
// table of a cut band reads only the cells between the midpoints that
// separate its header from its neighbours' (headings may stand centred over
// their columns). A band that is not cut is one table over its whole width.
struct TabulkaPasu {
    HlavickaStlpcov hdr;
    std::optional<RozsahStlpcov> rozsah;
};

std::vector<TabulkaPasu> tabulky_pasu(const HlavickaStlpcov& hdr) {
    auto roly = [&](size_t od, size_t po) {
        std::vector<QString> rozne;
        for (size_t k = od; k < po; ++k)
            if (hdr[k].second && std::find(rozne.begin(), rozne.end(), *hdr[k].second) == rozne.end())
                rozne.push_back(*hdr[k].second);
        return rozne;
    };
    std::vector<size_t> rezy;  // where a mark column after the first stands
    bool prva = true;
    for (size_t k = 0; k < hdr.size(); ++k)
        if (hdr[k].second && *hdr[k].second == ZNACKA) {
            if (!prva) rezy.push_back(k);
            prva = false;
        }
    std::vector<size_t> zaciatky{0};  // the first column of each table
    // The roles of the table at the left, grown part by part (at most six).
    std::vector<QString> lavy = roly(0, rezy.empty() ? hdr.size() : rezy.front());
    for (size_t n = 0; n < rezy.size(); ++n) {
        const size_t od = rezy[n], po = n + 1 < rezy.size() ? rezy[n + 1] : hdr.size();
        std::vector<QString> tento = roly(od, po);
        const bool samostatna =
            je_hlavicka(lavy, od - zaciatky.back()) && je_hlavicka(tento, po - od) &&
            std::any_of(tento.begin(), tento.end(), [&](const QString& r) {
                return r != ZNACKA && std::find(lavy.begin(), lavy.end(), r) != lavy.end();
            });
        if (samostatna) {
            zaciatky.push_back(od);
            lavy = std::move(tento);
        } else {
            for (QString& r : tento)
                if (std::find(lavy.begin(), lavy.end(), r) == lavy.end()) lavy.push_back(std::move(r));
        }
    }
    if (zaciatky.size() == 1) return {TabulkaPasu{hdr, std::nullopt}};
    std::vector<TabulkaPasu> out;
    const double inf = std::numeric_limits<double>::infinity();
    for (size_t s = 0; s < zaciatky.size(); ++s) {
        const size_t od = zaciatky[s], po = s + 1 < zaciatky.size() ? zaciatky[s + 1] : hdr.size();
        const double x_od = s == 0 ? -inf : 0.5 * (hdr[od - 1].first + hdr[od].first);
        const double x_po = po == hdr.size() ? inf : 0.5 * (hdr[po - 1].first + hdr[po].first);
        out.push_back({HlavickaStlpcov(hdr.begin() + od, hdr.begin() + po), RozsahStlpcov{x_od, x_po}});
    }
    return out;
}

}  // namespace

std::vector<std::pair<Zaznam, Bbox>> _riadky_smerom(const std::vector<TextovyRiadok>& riadky, size_t i,
                                                    const HlavickaStlpcov& hdr, int n_hdr, const QString& smer,
                                                    const std::optional<RozsahStlpcov>& rozsah) {
    std::vector<std::pair<Zaznam, Bbox>> out;
    if (hdr.empty() || i >= riadky.size()) return out;
    double x_min = hdr.front().first;
    for (const auto& h : hdr) x_min = std::min(x_min, h.first);
    std::vector<const TextovyRiadok*> kand;
    if (smer == QLatin1String("dole")) {
        for (size_t j = i + 1; j < riadky.size(); ++j) kand.push_back(&riadky[j]);
    } else {
        for (size_t j = i; j-- > 0;) kand.push_back(&riadky[j]);
    }
    const double y_h = riadky[i].y;
    auto limit = [](double h) { return 3.5 * std::max(h, 1.0) + 3.0; };

    // Pass 1: the typical number of cells per row.
    double prev_ = y_h;
    std::map<int, int> pocty_;
    for (const TextovyRiadok* r : kand) {
        const double hh = std::max(r->vyska, 1.0);
        if (std::fabs(r->y - prev_) > limit(r->vyska)) break;
        const auto c = lavy_filter(r->bunky, x_min - 12.0 * hh, rozsah);
        if (c.size() >= 2) {
            ++pocty_[int(c.size())];
            prev_ = r->y;
        }
    }
    int modalny = 0, najviac = 0;
    for (const auto& [n, kolko] : pocty_)  // ascending counts: the smaller wins a tie
        if (kolko > najviac) {
            najviac = kolko;
            modalny = n;
        }

    // Pass 2: the rows.
    double prev = y_h;
    for (size_t n = 0; n < kand.size(); ++n) {
        const TextovyRiadok& r = *kand[n];
        const double hh = std::max(r.vyska, 1.0);
        std::vector<BunkaRiadku> c = lavy_filter(r.bunky, x_min - 12.0 * hh, rozsah);
        if (modalny >= 2 && int(c.size()) == modalny + 1 && c.front().x < x_min - 3.0 * hh) c.erase(c.begin());
        const double lim = limit(r.vyska);
        if (std::fabs(r.y - prev) > lim) break;
        if (c.size() < 2) {
            if (n + 1 < kand.size() && v_rozsahu_pocet(kand[n + 1]->bunky, rozsah) >= 2 &&
                std::fabs(kand[n + 1]->y - prev) <= lim)
                continue;  // a wrapped line inside the table
            break;
        }
        Zaznam zaz;
        for (size_t k = 0; k < c.size(); ++k) {
            size_t j = 0;
            if (int(c.size()) == n_hdr) {
                j = k;
            } else {
                double najblizsie = std::fabs(hdr[0].first - c[k].x);
                for (size_t h = 1; h < hdr.size(); ++h) {
                    const double d = std::fabs(hdr[h].first - c[k].x);
                    if (d < najblizsie) {
                        najblizsie = d;
                        j = h;
                    }
                }
            }
            if (j >= hdr.size() || !hdr[j].second) continue;
            if (zaz.contains(*hdr[j].second)) continue;
            zaz.insert_or_assign(*hdr[j].second, c[k].text);
        }
        const std::optional<QString>* zn = zaz.get(ZNACKA);
        const QString znacka = zn && *zn ? **zn : QString();
        if (!TABULKY_MRIEZKY_CISLICA().hladaj(znacka)) break;  // a footer such as TOTAL or another table's header
        const double h = r.vyska;
        double xmin = c.front().x, xmax = -std::numeric_limits<double>::infinity();
        for (const BunkaRiadku& b : c) {
            xmin = std::min(xmin, b.x);
            xmax = std::max(xmax, b.x + _sirka(b.text, b.vyska));
        }
        out.emplace_back(std::move(zaz), Bbox{xmin - 0.5 * h, r.y - 0.6 * h, xmax + h, r.y + 1.2 * h});
        prev = r.y;
    }
    return out;
}

std::vector<RiadokTabulky> _spocitaj_duplicity(std::vector<RiadokTabulky> rows) {
    return _zluc_podla_kluca(std::move(rows), [](RiadokTabulky& d, const RiadokTabulky& r) {
        const long long s = (long long)d.pocet.value_or(0) + r.pocet.value_or(0);
        if (s == 0 || s > std::numeric_limits<int>::max())
            d.pocet.reset();
        else
            d.pocet = int(s);
        d.poznamky << QString::fromUtf8("značka je v tabuľke vo viacerých riadkoch — počty sčítané");
        if (d.bbox && r.bbox)
            d.bbox = Bbox{std::min(d.bbox->x0, r.bbox->x0), std::min(d.bbox->y0, r.bbox->y0),
                          std::max(d.bbox->x1, r.bbox->x1), std::max(d.bbox->y1, r.bbox->y1)};
    });
}

std::vector<RiadokTabulky> _z_mriezok(const dxf::entities::Document& doc) {
    return _z_mriezok_buniek(flat::plochy::bunky(doc));
}

std::vector<RiadokTabulky> _z_mriezok_rozlozeni(const dxf::entities::Document& doc) {
    std::vector<RiadokTabulky> out;
    for (auto& [rozlozenie, bunky] : flat::plochy::bunky_rozlozeni(doc))
        for (RiadokTabulky& r : _z_mriezok_buniek(bunky)) {
            r.rozlozenie = rozlozenie;
            r.miesto = QString::fromUtf8("rozloženie „") + rozlozenie + QString::fromUtf8("“");
            out.push_back(std::move(r));
        }
    return out;
}

namespace {

// A grid table of text cells: its header line's box and its rows.
struct TabulkaMriezky {
    Bbox hlavicka;
    std::vector<std::pair<Zaznam, Bbox>> riadky;
};

std::vector<TabulkaMriezky> tabulky_mriezok(const std::vector<flat::plochy::Bunka>& bunky) {
    std::vector<TextovyRiadok> riadky = order::riadky_kusovnika::_zhluky(bunky);
    for (TextovyRiadok& r : riadky)
        std::stable_sort(r.bunky.begin(), r.bunky.end(), [](const BunkaRiadku& a, const BunkaRiadku& b) {
            if (a.x != b.x) return a.x < b.x;
            const int c = py::cp_compare(a.text, b.text);
            if (c != 0) return c < 0;
            return a.vyska < b.vyska;
        });
    // A heading text is judged once per call, however often it repeats.
    std::unordered_map<QString, std::optional<QString>> roly;
    auto rola = [&](const QString& t) -> const std::optional<QString>& {
        auto it = roly.find(t);
        if (it == roly.end()) it = roly.emplace(t, _rola(t)).first;
        return it->second;
    };
    std::vector<TabulkaMriezky> out;
    for (size_t i = 0; i < riadky.size(); ++i) {
        const TextovyRiadok& r = riadky[i];
        if (r.bunky.size() < 3) continue;
        HlavickaStlpcov hdr;
        for (const BunkaRiadku& b : r.bunky) hdr.emplace_back(b.x, rola(b.text));
        // A running number ("Nr.", "Lfd. Nr.") heads the marks only where no
        // other column of the header names them, as in a bill: beside "Pos"
        // its figures are the rows' order, no part's mark.
        const auto poradove = [&](size_t k) { return order::kusovnik_parser::running_number(r.bunky[k].text); };
        bool ina_znacka = false;
        for (size_t k = 0; k < hdr.size(); ++k) ina_znacka |= hdr[k].second == ZNACKA && !poradove(k);
        if (ina_znacka)
            for (size_t k = 0; k < hdr.size(); ++k)
                if (hdr[k].second == ZNACKA && poradove(k)) hdr[k].second.reset();
        std::vector<QString> rozne;
        for (const auto& [x, ro] : hdr)
            if (ro && std::find(rozne.begin(), rozne.end(), *ro) == rozne.end()) rozne.push_back(*ro);
        if (!je_hlavicka(rozne, r.bunky.size())) continue;
        double x0 = std::numeric_limits<double>::infinity(), x1 = -x0;
        for (const BunkaRiadku& b : r.bunky) {
            x0 = std::min(x0, b.x);
            x1 = std::max(x1, b.x + _sirka(b.text, b.vyska));
        }
        const double h = r.vyska;
        const Bbox hlavicka{x0 - 0.5 * h, r.y - 0.6 * h, x1 + h, r.y + 1.2 * h};
        for (const TabulkaPasu& t : tabulky_pasu(hdr)) {
            const int n_hdr = int(t.hdr.size());
            auto vysledok = _riadky_smerom(riadky, i, t.hdr, n_hdr, QStringLiteral("dole"), t.rozsah);
            auto hore = _riadky_smerom(riadky, i, t.hdr, n_hdr, QStringLiteral("hore"), t.rozsah);
            if (hore.size() > vysledok.size()) vysledok = std::move(hore);
            if (!vysledok.empty()) out.push_back({hlavicka, std::move(vysledok)});
        }
    }
    return out;
}

}  // namespace

std::vector<RiadokTabulky> _z_mriezok_buniek(const std::vector<flat::plochy::Bunka>& bunky) {
    std::vector<RiadokTabulky> vystup;
    for (const TabulkaMriezky& t : tabulky_mriezok(bunky))
        for (const auto& [zaz, bb] : t.riadky) vystup.push_back(_riadok_z_bunky(zaz, bb));
    return _spocitaj_duplicity(std::move(vystup));
}

std::vector<Bbox> oblasti_mriezok(const dxf::entities::Document& doc) {
    // A survey: the figures it reads on the way are no reading's.
    const base::figury::BezZapisu prehlad;
    std::vector<Bbox> out;
    for (const TabulkaMriezky& t : tabulky_mriezok(flat::plochy::bunky(doc))) {
        Bbox b = t.hlavicka;
        for (const auto& r : t.riadky)
            b = {std::min(b.x0, r.second.x0), std::min(b.y0, r.second.y0), std::max(b.x1, r.second.x1),
                 std::max(b.y1, r.second.y1)};
        out.push_back(b);
    }
    return out;
}

}  // namespace order::tabulky_dxf
