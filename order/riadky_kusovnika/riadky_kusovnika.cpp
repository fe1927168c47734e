/*
 * Bands the texts of a drawing into rows, finds the rows holding both a position and a count
 * heading, and reads the table rows standing above each such header. Bands run from top to bottom,
 * so a lower index lies higher on the sheet and a table is read by counting the index down from
 * its header. Headers and cells travel as pointers into one vector of bands, which must stay
 * unchanged until the reading ends. The parsers at the end work on the cell texts of a finished
 * row and give no value, rather than zero, for a text that does not fit.
 */
#include "order/riadky_kusovnika/riadky_kusovnika.hpp"
#include "order/riadky_kusovnika/riadky_kusovnika_detail.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "flat/plochy/zakazka_bunky.hpp"

namespace order::riadky_kusovnika {

namespace py = base::py;

std::vector<TextovyRiadok> _zhluky(const std::vector<flat::plochy::Bunka>& bunky) {
    std::vector<const flat::plochy::Bunka*> s;
    s.reserve(bunky.size());
    for (const flat::plochy::Bunka& b : bunky) s.push_back(&b);
    // Stable, so cells at the same y keep their input order; cells in a band are therefore not
    // ordered by x.
    std::stable_sort(s.begin(), s.end(),
                     [](const flat::plochy::Bunka* a, const flat::plochy::Bunka* b) { return a->y > b->y; });
    std::vector<TextovyRiadok> out;
    const flat::plochy::Bunka* pred = nullptr;
    for (const flat::plochy::Bunka* b : s) {
        bool pridaj = false;
        if (pred && !out.empty()) {
            double m = std::min(pred->vyska, b->vyska);
            // A zero height would shrink the tolerance to its floor, so the other cell's height
            // decides; with both zero, 0.8 remains.
            if (m == 0) m = std::max(pred->vyska, b->vyska);
            pridaj = std::fabs(pred->y - b->y) <= std::max(0.8, 0.5 * m);
        }
        if (pridaj) {
            TextovyRiadok& r = out.back();
            r.vyska = std::max(r.vyska, b->vyska);
            r.bunky.push_back({b->x, b->text, b->vyska});
        } else {
            out.push_back({b->y, b->vyska, {{b->x, b->text, b->vyska}}});
        }
        // The next cell is measured against this one, not against the band's first, so a band can
        // drift: with height 3 (tolerance 1.5), cells at y 10, 8.6 and 7.2 form one band whose y
        // stays 10.
        pred = b;
    }
    return out;
}

// The word boundary lets "Poz." and "Pos Nr" through but not "Position".
const py::Re& _HLAVICKA_POZ() {
    static const py::Re re(QStringLiteral(R"(^(?:poz|pos|item)\b)"), py::RE_I);
    return re;
}

const py::Re& _HLAVICKA_KS() {
    static const py::Re re(QStringLiteral(R"(^ks\b)"), py::RE_I);
    return re;
}

namespace {

// The rows of one parts list above its header band at position i: `hlavicka`
// are the header's cells, `poz` its position heading; with a range, only the
// cells within [od, po) belong to the table.
void pas_kusovnika(const std::vector<TextovyRiadok>& riadky, size_t i, const std::vector<const BunkaRiadku*>& hlavicka,
                   const BunkaRiadku& poz, const std::optional<std::pair<double, double>>& rozsah,
                   std::vector<QStringList>& out) {
    const TextovyRiadok& hl = riadky[i];
    const double hh = poz.vyska != 0 ? poz.vyska : hl.vyska;
    // Texts within a quarter of the heading's height count as table text: for 3 that is 2.25 to
    // 3.75. A zero height on either side passes.
    auto vyska_sedi = [&](double v) { return v == 0 || hh == 0 || std::fabs(v - hh) <= 0.25 * hh; };
    // Half-open, so a cell exactly on a dividing midpoint goes to the right-hand list and is not
    // read twice.
    auto v_rozsahu = [&](double x) { return !rozsah || (x >= rozsah->first && x < rozsah->second); };
    // The position heading is among the header cells and fits its own height, so both bounds
    // become finite below.
    double xmin = std::numeric_limits<double>::infinity(), xmax = -xmin;
    for (const BunkaRiadku* c : hlavicka)
        if (vyska_sedi(c->vyska)) {
            xmin = std::min(xmin, c->x);
            xmax = std::max(xmax, c->x);
        }
    const double m1 = std::max(hh, 1.0);
    // Headings from x 10 to 100 at height 3 take cells from -14 to 115.
    const double x0 = xmin - 8.0 * m1, x1 = xmax + 5.0 * m1;
    double medzera = 3.5 * m1, y_pred = hl.y;
    bool prvy = true;
    for (size_t j = i; j-- > 0;) {
        const TextovyRiadok& r = riadky[j];
        std::vector<const BunkaRiadku*> drzat;
        for (const BunkaRiadku& c : r.bunky)
            if (x0 <= c.x && c.x <= x1 && v_rozsahu(c.x) && vyska_sedi(c.vyska)) drzat.push_back(&c);
        // A band with no cell of this table neither ends it nor moves the level from which the
        // next gap is measured.
        if (drzat.empty()) continue;
        const double d = r.y - y_pred;
        if (d > medzera) break;
        if (prvy) {
            // The first row sets the pitch: at height 3 the limit starts at 10.5, and a first row
            // 8 above the header widens it to 17.6. It never shrinks.
            medzera = std::max(medzera, 2.2 * d);
            prvy = false;
        }
        // Moved before the cell count is checked, so a lone text, such as a wrapped line, bridges
        // the gap to the next row without becoming a row itself.
        y_pred = r.y;
        if (drzat.size() < 2) continue;
        std::stable_sort(drzat.begin(), drzat.end(), [](const BunkaRiadku* a, const BunkaRiadku* b) {
            if (a->x != b->x) return a->x < b->x;
            return py::cp_compare(a->text, b->text) < 0;
        });
        QStringList texty;
        for (const BunkaRiadku* c : drzat) texty << c->text;
        // Rows come out from the header upwards, nearest first.
        out.push_back(texty);
    }
}

}  // namespace

std::vector<QStringList> kusovnik_riadky(const dxf::entities::Document& doc) {
    const std::vector<TextovyRiadok> riadky = _zhluky(flat::plochy::bunky(doc));
    std::vector<QStringList> out;
    for (size_t i = 0; i < riadky.size(); ++i) {
        const TextovyRiadok& hl = riadky[i];
        const BunkaRiadku* poz = nullptr;
        bool ks = false;
        int pozicii = 0;
        for (const BunkaRiadku& c : hl.bunky) {
            // Bands are not sorted by x, so this is the first position heading in joining order,
            // not necessarily the leftmost.
            if (_HLAVICKA_POZ().zaciatok(c.text)) {
                if (!poz) poz = &c;
                ++pozicii;
            }
            if (_HLAVICKA_KS().zaciatok(c.text)) ks = true;
        }
        if (!poz || !ks) continue;
        std::vector<const BunkaRiadku*> vsetky;
        for (const BunkaRiadku& c : hl.bunky) vsetky.push_back(&c);
        if (pozicii > 1) {
            // Parts lists side by side share a header band. The band is cut
            // before each position heading after the leftmost one; a part
            // starts a list of its own when it and the list on its left both
            // hold a count heading, else it is more columns of that list.
            // Each list of a cut band reads the cells between the midpoints
            // that separate its header from its neighbours'.
            std::vector<const BunkaRiadku*> podla_x = vsetky;
            std::stable_sort(podla_x.begin(), podla_x.end(), [](const BunkaRiadku* a, const BunkaRiadku* b) {
                if (a->x != b->x) return a->x < b->x;
                return py::cp_compare(a->text, b->text) < 0;
            });
            auto ma_ks = [&](size_t od, size_t po) {
                return std::any_of(podla_x.begin() + od, podla_x.begin() + po,
                                   [](const BunkaRiadku* c) { return bool(_HLAVICKA_KS().zaciatok(c->text)); });
            };
            std::vector<size_t> rezy;
            bool prva = true;
            for (size_t k = 0; k < podla_x.size(); ++k)
                if (_HLAVICKA_POZ().zaciatok(podla_x[k]->text)) {
                    // The leftmost position heading makes no cut, so columns to its left stay in
                    // the first list.
                    if (!prva) rezy.push_back(k);
                    prva = false;
                }
            std::vector<size_t> zaciatky{0};
            bool lavy_ks = ma_ks(0, rezy.empty() ? podla_x.size() : rezy.front());  // the list at the left
            for (size_t n = 0; n < rezy.size(); ++n) {
                const size_t od = rezy[n], po = n + 1 < rezy.size() ? rezy[n + 1] : podla_x.size();
                const bool tento_ks = ma_ks(od, po);
                // For Poz, Ks, Pos, Item, Ks the cuts are at 2 and 3: the part at 2 has no count
                // heading and joins the left list, the part at 3 has one and starts a new list,
                // giving starts 0 and 3.
                if (lavy_ks && tento_ks)
                    zaciatky.push_back(od);
                else
                    lavy_ks = lavy_ks || tento_ks;
            }
            if (zaciatky.size() > 1) {
                const double inf = std::numeric_limits<double>::infinity();
                for (size_t s = 0; s < zaciatky.size(); ++s) {
                    const size_t od = zaciatky[s], po = s + 1 < zaciatky.size() ? zaciatky[s + 1] : podla_x.size();
                    // Neighbouring headings at x 90 and 130 divide the lists at 110; the outermost
                    // lists are open to their sides.
                    const double x_od = s == 0 ? -inf : 0.5 * (podla_x[od - 1]->x + podla_x[od]->x);
                    const double x_po = po == podla_x.size() ? inf : 0.5 * (podla_x[po - 1]->x + podla_x[po]->x);
                    const std::vector<const BunkaRiadku*> cast(podla_x.begin() + od, podla_x.begin() + po);
                    // Always finds one: the first list holds the leftmost position heading and
                    // each later list begins with its own.
                    const BunkaRiadku* p = *std::find_if(cast.begin(), cast.end(), [](const BunkaRiadku* c) {
                        return bool(_HLAVICKA_POZ().zaciatok(c->text));
                    });
                    pas_kusovnika(riadky, i, cast, *p, std::pair{x_od, x_po}, out);
                }
                // The lists have been read one by one; falling through would read the whole band
                // again as a single table.
                continue;
            }
        }
        pas_kusovnika(riadky, i, vsetky, *poz, std::nullopt, out);
    }
    return out;
}

std::optional<int> _ks_riadku(const QStringList& r) {
    if (r.size() <= 1) return std::nullopt;
    static const py::Re re(QStringLiteral(R"(\d{1,4})"));
    const QString t = py::strip(r[1]);
    // The whole cell must be digits, so "12" gives 12 while "12 ks" gives none.
    if (!re.cely(t)) return std::nullopt;
    const std::optional<long long> n = py::parse_int(t);  // 1 to 4 digits: always an int
    if (!n) return std::nullopt;
    return int(*n);
}

std::optional<double> _hmotnost_riadku(const QStringList& r) {
    // With two cells the last one is the count, which must not be taken for a weight.
    if (r.size() <= 2) return std::nullopt;
    return _cislo(r.back());
}

std::optional<double> _cislo(const std::optional<QString>& t) {
    // A missing text becomes an empty one, which the pattern rejects because it needs a digit.
    QString s = py::strip(t.value_or(QString()));
    // Every comma turns into a point, so "1.234,5" becomes "1.234.5" and is rejected, while
    // "1,234" reads as 1.234.
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    static const py::Re re(QStringLiteral(R"(\d+(?:\.\d+)?)"));
    if (!re.cely(s)) return std::nullopt;
    return py::parse_finite(s);
}

}  // namespace order::riadky_kusovnika
