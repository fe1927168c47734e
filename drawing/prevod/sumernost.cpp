// Orientation-free symmetry rules of the drawing converter's finishing.

#include <cmath>
#include <functional>
#include <set>

#include "base/py/pynum.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/prevod/prevod_detail.hpp"
#include "drawing/diery/texty.hpp"

namespace drawing::prevod {

using namespace drawing::diery;

namespace {

using namespace Qt::StringLiterals;

// Turns an open warning about an unknown flange or channel side into an info note when the part
// comes out the same either way. Both rules run in one order: check the section code and that the
// warning is present, leave at the first feature that makes the side matter, and only then remove
// the warning and add the note. An early return therefore leaves the record untouched. Warnings
// are recognised by their opening text, so the readers must start them with the shared constants.
bool zacina(const QStringList& l, const QString& prefix) {
    for (const QString& t : l)
        if (t.startsWith(prefix)) return true;
    return false;
}

void odstran_zacinajuce(QStringList& l, const QString& prefix) {
    QStringList nove;
    for (const QString& t : l)
        if (!t.startsWith(prefix)) nove << t;
    l = nove;
}

bool ma_uhol(const Vysledok& r) {
    for (double u : r.uhly)
        if (std::fabs(u) > 1e-6) return true;
    return false;
}

}  // namespace

// The text lists the conditions that _strana_u_je_jedno checks, so the two must change together.
const QString POZNAMKA_U_STRANA = QStringLiteral(
    "U: strana čelného pohľadu nerozhoduje — diery stojiny súmerné podľa stredu výšky, pásnice bez prvkov, konce bez "
    "uhlov");

bool _obdlznik(const Obrys* body) {
    if (!body || body->empty()) return true;
    // Sets drop repeated points, so an outline that closes on its start still passes. A notch in a
    // 500 × 200 face brings a third x or y and fails.
    std::set<std::pair<double, double>> rohy;
    std::set<double> xs, ys;
    for (const Bod& b : *body) {
        const double x = base::py::round(b.x, 1), y = base::py::round(b.y, 1);
        rohy.insert({x, y});
        xs.insert(x);
        ys.insert(y);
    }
    return rohy.size() <= 4 && xs.size() <= 2 && ys.size() <= 2;
}

void _pasnica_je_jedno(Vysledok& r) {
    if ((r.kod != u"I"_s && r.kod != u"U"_s) || !zacina(r.varovania, drawing::diery::PASNICA_NEPOTVRDENA)) return;
    std::set<QString> plochy;
    for (const Diera& d : r.diery)
        if (d.plocha != u"v"_s) plochy.insert(d.plocha);
    for (const auto& [f, l] : r.ik)
        if (!l.empty()) plochy.insert(f);
    for (const auto& [f, o] : r.ak)
        if (!_obdlznik(&o)) plochy.insert(f);
    for (const auto& [f, l] : r.ak_dalsie)
        if (!l.empty()) plochy.insert(f);
    // Holes in the web are not in plochy and are judged below; "v" gets here only through ik, a
    // non-rectangular outline or ak_dalsie.
    if (plochy.count(u"v"_s) || (plochy.count(u"o"_s) && plochy.count(u"u"_s)) || ma_uhol(r)) return;
    std::vector<const Diera*> st;
    for (const Diera& d : r.diery)
        if (d.plocha == u"v"_s) st.push_back(&d);
    if (!st.empty()) {
        // The comparison below sees only x, y and d, so a hole with either of these set keeps the
        // warning.
        for (const Diera* d : st)
            if (d->zahlbenie || d->zavit) return;
        // Every hole needs a partner at its mapped place; a hole on the axis of symmetry is its
        // own partner.
        auto sumerne = [&](const std::function<std::pair<double, double>(const Diera&)>& zobraz) {
            for (const Diera* d : st) {
                const auto [x2, y2] = zobraz(*d);
                bool najdena = false;
                for (const Diera* e : st)
                    if (std::fabs(e->x - x2) <= 0.6 && std::fabs(e->y - y2) <= 0.6 && std::fabs(e->d - d->d) <= 0.1) {
                        najdena = true;
                        break;
                    }
                if (!najdena) return false;
            }
            return true;
        };
        const auto priecne = [&](const Diera& d) { return std::pair{r.dlzka - d.x, r.h - d.y}; };
        const auto pozdlzne = [&](const Diera& d) { return std::pair{d.x, r.h - d.y}; };
        // With dlzka 1000 and h 200, a hole at (200, 50) goes to (800, 150) by priecne and to
        // (200, 150) by pozdlzne. A channel may use only priecne, a half turn in the plane of the
        // web, since a turn about its length would move the open side.
        const bool ok = r.kod == u"I"_s ? (sumerne(pozdlzne) || sumerne(priecne)) : sumerne(priecne);
        if (!ok) return;
    }
    odstran_zacinajuce(r.varovania, drawing::diery::PASNICA_NEPOTVRDENA);
    r.info << u"prvky len v jednej pásnici, "_s +
                  (st.empty() ? u"stojina bez prvkov"_s : u"diery stojiny súmerné (otočením kusu sa nezmenia)"_s) +
                  u", konce bez uhlov — je jedno, či je to horná alebo dolná pásnica (kus sa len otočí)"_s;
}

void _strana_u_je_jedno(Vysledok& r) {
    if (r.kod != u"U"_s || !zacina(r.varovania, drawing::diery::U_STRANA_NEZISTENA)) return;
    for (const Diera& d : r.diery)
        if (d.plocha != u"v"_s) return;
    for (const auto& [f, l] : r.ik)
        if (!l.empty()) return;
    for (const auto& [f, o] : r.ak)
        if (!_obdlznik(&o)) return;
    for (const auto& [f, l] : r.ak_dalsie)
        if (!l.empty()) return;
    if (ma_uhol(r)) return;
    struct Popis {
        double x, y, d, slot, slot_y;
    };
    auto z = [](double v) { return base::py::round(v, 1); };
    std::vector<Popis> v_, zrk;
    for (const Diera& d : r.diery) {
        v_.push_back({z(d.x), z(d.y), z(d.d), z(d.slot), z(d.slot_y)});
        // The difference is rounded again because subtraction can bring back binary noise. With h
        // 200, y 60 becomes 140.
        zrk.push_back({z(d.x), z(r.h - z(d.y)), z(d.d), z(d.slot), z(d.slot_y)});
    }
    // Diameter and slot sizes can be compared with == because both lists hold values rounded to
    // 0.1. Without holes the loop does not run and the side is settled.
    for (const Popis& a : zrk) {
        bool najdena = false;
        for (const Popis& b : v_)
            if (std::fabs(a.x - b.x) <= 0.5 && std::fabs(a.y - b.y) <= 0.5 && a.d == b.d && a.slot == b.slot &&
                a.slot_y == b.slot_y) {
                najdena = true;
                break;
            }
        if (!najdena) return;
    }
    odstran_zacinajuce(r.varovania, drawing::diery::U_STRANA_NEZISTENA);
    r.info << POZNAMKA_U_STRANA;
}

}  // namespace drawing::prevod
