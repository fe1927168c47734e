// Profile-view helpers: channel back and angle heel, wall-hole edges of
// hollow sections, and the refinement of stepped ends.

#include "tekla/profil_pohlady/profil_pohlady.hpp"
#include "tekla/profil_pohlady/profil_pohlady_detail.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <set>

#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/rezy/rezy.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace tekla::profil_pohlady {

namespace {

// Called from asserts alone, so a build with NDEBUG leaves it without a caller; maybe_unused keeps
// the compiler quiet there.
[[maybe_unused]] bool profil_pohlady_konecne(const Ciara& c) {
    return std::isfinite(c.x1) && std::isfinite(c.y1) && std::isfinite(c.x2) && std::isfinite(c.y2);
}

// The scale of view j when it has a usable one.
std::optional<double> mierka(const std::vector<std::optional<double>>& mierky_vs, size_t j) {
    // The scales may be fewer than the views, so the index is checked before the entry is read. A
    // zero scale counts as missing because callers divide drawn lengths by the returned value.
    if (j >= mierky_vs.size() || !mierky_vs[j]) return std::nullopt;
    const double s = *mierky_vs[j];
    if (s == 0.0) return std::nullopt;
    return s;
}

// First-angle position of view p against candidate p2: ("hore"/"dole" near
// edge, far edge), or none when their heights overlap.
std::optional<std::pair<QString, QString>> poloha(const Pohlad11& p, const Pohlad11& p2) {
    // The 1e-6 slack lets views that just touch still count as one below the other. With p at 0 to
    // 10 and p2 at 20 to 30, p lies below, so its upper edge is the near one and the result is
    // ("hore", "dole").
    const bool pod = p.Y1 <= p2.Y0 + 1e-6;
    const bool nad = p.Y0 >= p2.Y1 - 1e-6;
    if (!pod && !nad) return std::nullopt;
    if (pod) return std::pair{QStringLiteral("hore"), QStringLiteral("dole")};
    return std::pair{QStringLiteral("dole"), QStringLiteral("hore")};
}

// A point without a radius counts as a straight corner, the same as a radius of zero.
double polomer(const drawing::diery::Bod& b) { return b.r.value_or(0.0); }

// The absolute value matters, since a radius of either sign makes the outline curved. The end
// classifiers below use this to leave curved ends untouched, because their chord tests look at the
// corner points alone.
bool ma_obluk(const drawing::diery::Obrys& body) {
    return std::any_of(body.begin(), body.end(), [](const drawing::diery::Bod& b) { return std::fabs(polomer(b)) > 1e-9; });
}

}  // namespace

// Without shifts the view coordinate itself is rounded and nothing is snapped. With shifts, a
// point in a segment that has no place gives none, which callers must tell apart from zero. Near
// the part's ends the result snaps to exactly dlzka or 0.0, so later comparisons with the ends
// hold.
std::optional<double> realne_x(const Pohlad11& p, const Posuny& posuny, double x11, double dlzka, int desatinne,
                               bool prichyt) {
    if (posuny.empty()) return base::py::round(x11, desatinne);
    const std::optional<double> xr = p.xr(x11);
    if (!xr) return std::nullopt;
    // For a dlzka of 6000, a result of 5999.85 becomes 6000 either way, while 5999.5 becomes 6000
    // with prichyt and otherwise stays 5999.5 before rounding.
    const double t = prichyt ? 0.6 : 0.2;
    if (std::fabs(*xr - dlzka) <= t) return dlzka;
    // The snap to zero also asks that the unshifted coordinate be within 0.6 of zero, so a point
    // far along the view is not pulled to the start by its shift alone.
    if (std::fabs(*xr) <= t && std::fabs(x11) <= 0.6) return 0.0;
    return base::py::round(*xr, desatinne);
}

// ---------------------------------------------------------------------------

std::optional<QString> _chrbat_z_polohy(const Pohlad11& p, const Pohlady& vs,
                                        const std::vector<std::optional<double>>& mierky_vs, double h, double tf) {
    // Searches the other views in order and answers from the first one that has height h, shows
    // flange lines and lies wholly above or below p. A view failing one of these tests is passed
    // over, so the order of vs decides when several would do.
    for (size_t j = 0; j < vs.size(); ++j) {
        const TPohladPtr& tv2 = vs[j];
        const std::optional<double> s2 = mierka(mierky_vs, j);
        if (!tv2 || !s2 || !tekla::zahlbenia::_ma_plnu_ciaru(*tv2)) continue;
        const Pohlad11 p2(tv2, *s2);
        if (std::fabs(p2.vyska - h) > 1.0) continue;
        const double sirka = p2.X1 - p2.X0;
        bool su_pasove = false, od_chrbta = true;
        // A flange line is a horizontal one longer than 30% of the view's width, lying more than
        // 0.3 and at most tf + 3 from the nearer edge. With tf = 8 that accepts distances up to
        // 11. The lower bound keeps the outline itself out.
        for (const Ciara& c : tv2->segs) {
            assert(profil_pohlady_konecne(c));
            if (!(std::fabs(c.y1 - c.y2) < 1e-6) || !(std::fabs(c.x1 - c.x2) > 0.3 * sirka)) continue;
            const double d = std::min(p2.y(c.y1), p2.vyska - p2.y(c.y1));
            if (!(0.3 < d && d <= tf + 3.0)) continue;
            su_pasove = true;
            // One solid line is enough to say that the flanges face the observer; the view is
            // taken as seen from the back when none of its flange lines is solid.
            if (tekla::zahlbenia::_plna(c.lt) && !_os(c.lt)) od_chrbta = false;
        }
        if (!su_pasove) continue;
        const auto pol = poloha(p, p2);
        if (!pol) continue;
        // In first-angle projection the side turned to the observer of p2 falls on the edge of p
        // farther from p2. A back that faces that observer is therefore at the far edge, otherwise
        // at the near one.
        return od_chrbta ? pol->second : pol->first;
    }
    return std::nullopt;
}

namespace {

// The view of the other leg that tells an angle's heel for view `p` (the
// first of `vs` wholly above or below it, of a leg's width, with the other
// leg's face at the thickness from one edge in one kind of line): the
// classified view's nearer and farther edge from it, the edge ("hore",
// "dole") at which that view shows the leg `p` shows, and whether its face
// line is solid (that leg points towards its observer).
struct DruheRameno {
    std::pair<QString, QString> poloha;
    QString strana;
    bool k_pozorovatelovi = false;
};
std::optional<DruheRameno> druhe_rameno(const Pohlad11& p, const Pohlady& vs,
                                        const std::vector<std::optional<double>>& mierky_vs, double h, double b,
                                        double tf) {
    for (size_t j = 0; j < vs.size(); ++j) {
        const TPohladPtr& tv2 = vs[j];
        const std::optional<double> s2 = mierka(mierky_vs, j);
        // The view that p was built from is skipped by pointer, as it cannot tell anything about
        // its own heel.
        if (!tv2 || tv2.get() == p.view || !s2 || !tekla::zahlbenia::_ma_plnu_ciaru(*tv2)) continue;
        const Pohlad11 p2(tv2, *s2);
        // Either leg width is accepted, because the neighbouring view may show the leg of width h
        // or the one of width b.
        if (!(std::fabs(p2.vyska - h) <= 1.5 || std::fabs(p2.vyska - b) <= 1.5)) continue;
        const auto pol = poloha(p, p2);
        if (!pol) continue;
        // The other leg's face runs along the part: lines at a thickness
        // from an edge that together run less than half the view's length
        // are something else (a notch's bottom as deep as the leg is thick).
        std::set<bool> dole, hore;
        // Summed drawn lengths, so a face line split into several pieces still counts as one long
        // face.
        double dlzka_dole = 0.0, dlzka_hore = 0.0;
        for (const Ciara& c : tv2->segs) {
            assert(profil_pohlady_konecne(c));
            // Short strokes and axis lines are ignored; both could lie at the thickness from an
            // edge without being a face.
            if (std::fabs(c.y1 - c.y2) > 1e-6 || std::fabs(c.x1 - c.x2) <= 0.5 || _os(c.lt)) continue;
            const double y = p2.y(c.y1);
            if (std::fabs(y - tf) < 0.6)
                dole.insert(tekla::zahlbenia::_plna(c.lt)), dlzka_dole += std::fabs(c.x1 - c.x2);
            if (std::fabs(p2.vyska - y - tf) < 0.6)
                hore.insert(tekla::zahlbenia::_plna(c.lt)), dlzka_hore += std::fabs(c.x1 - c.x2);
        }
        // In a view 400 drawn units long, pieces that add up to less than 200 are discarded for
        // that edge, even if their height fits exactly.
        const double polovica = (p2.X1 - p2.X0) / 2;
        if (dlzka_dole < polovica) dole.clear();
        if (dlzka_hore < polovica) hore.clear();
        if (dole.empty() == hore.empty()) continue;  // lines at both edges, or at none
        const std::set<bool>& druhy = dole.empty() ? hore : dole;
        // Solid and dashed lines together at the same edge do not tell which way the leg points,
        // so the search goes on with the next view.
        if (druhy.size() != 1) continue;
        // The set holds one element here: true for a solid face line, false for a dashed one.
        return DruheRameno{*pol, dole.empty() ? QStringLiteral("hore") : QStringLiteral("dole"), *druhy.begin()};
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> _pata_z_polohy(const Pohlad11& p, const Pohlady& vs,
                                      const std::vector<std::optional<double>>& mierky_vs, double h, double b,
                                      double tf, bool tretie) {
    const std::optional<DruheRameno> d = druhe_rameno(p, vs, mierky_vs, h, b, tf);
    if (!d) return std::nullopt;
    // The comparison works as an exclusive or. A solid face line puts the heel at the near edge
    // and a dashed one at the far edge; tretie swaps the two answers.
    return d->k_pozorovatelovi != tretie ? d->poloha.first : d->poloha.second;
}

std::optional<char> _premietanie_bez_paty(const Pohlad11& p, const Pohlady& vs,
                                          const std::vector<std::optional<double>>& mierky_vs, double h, double b,
                                          double tf) {
    const std::optional<DruheRameno> d = druhe_rameno(p, vs, mierky_vs, h, b, tf);
    if (!d) return std::nullopt;
    // The leg's outer face looks the way the leg lies in the other view:
    // seen from above where it is that view's upper edge. First angle sets
    // a view from above below the view it is projected from.
    const bool zhora = d->strana == QStringLiteral("hore");
    // The near edge is "hore" exactly when p lies below the other view, so the position is read
    // back from the pair instead of being measured again.
    const bool pod = d->poloha.first == QStringLiteral("hore");
    // 'E' is returned when the placement agrees with first angle: a leg seen from above in a view
    // placed below, or seen from below in a view placed above. The two mixed cases give 'A'.
    return zhora == pod ? 'E' : 'A';
}

// ---------------------------------------------------------------------------

namespace {

std::optional<Posuny> posuny_pohladu_profilu(const Pohlad11& p, double dlzka) { return _posuny_pohladu(p, dlzka); }

// A model over a copy of the view: building it may drop break-symbol lines,
// and the caller's views stay as they are.
struct Model {
    // kopia must stay declared before p: members are initialised in declaration order, and p is
    // built from the copy. Whoever keeps the shared pointer can go on reading the copy after the
    // Model is gone.
    TPohladPtr kopia;
    std::unique_ptr<Pohlad11> p;
    Model(const TPohlad& v, double s) : kopia(std::make_shared<TPohlad>(v)), p(std::make_unique<Pohlad11>(kopia, s)) {}
};

// Takes a drawn x, finds its segment and adds that segment's shift. Unlike realne_x it neither
// rounds nor snaps to the ends, and it gives none when the shifts are unsolved, too few, or
// missing for this segment.
std::optional<double> real_x(const Pohlad11& p, const std::optional<Posuny>& pos, double xk) {
    const std::optional<int> i = p.usek(p.x(xk));
    if (!i || !pos || static_cast<size_t>(*i) >= pos->size() || !(*pos)[*i]) return std::nullopt;
    return p.x(xk) + *(*pos)[*i];
}

// A horizontal stretch at height y between real positions od and po. ciary keeps the drawn lines
// it was joined from, so that exactly these can be taken out of the view later.
struct Kus {
    double y, od, po;
    std::vector<Ciara> ciary;
};

// A slot found in view i, with the lines that draw it (von). The scale s is kept beside the depths
// because another view may have a different scale and must convert them.
struct Najdena {
    size_t i = 0;
    Strbina z;
    std::vector<Ciara> von;
    double hl0 = 0.0, hl1 = 0.0;  // end depths, drawn units of its view
    double s = 1.0;
};

// The limit of 0.001 applies to drawn units, before scaling.
bool vertikalna(const Ciara& c) { return std::fabs(c.x1 - c.x2) < 0.001; }
bool horizontalna(const Ciara& c) { return std::fabs(c.y1 - c.y2) < 0.001; }

}  // namespace

// Works in two passes. The first finds slots in the views and collects the lines that draw them;
// the second builds cleaned copies, so that the outline reads as if the slots were not there. The
// returned views keep the number and order of vs, null entries included, so mierky_vs still fits
// by index.
StrbinyRury _strbiny_rury(const Vysledok& r, const Pohlady& vs, const std::vector<std::optional<double>>& mierky_vs) {
    if (r.kod != QLatin1String("RO") || vs.empty()) return {vs, {}};
    std::vector<Najdena> najdene;
    std::optional<double> p0_Y0;
    // The second pass looks up the collected lines by equality, so it has to start from the same
    // lines the first pass read. An entry stays null for a view that was not modelled.
    std::vector<TPohladPtr> citane(vs.size());  // the views as their models left them
    for (size_t i = 0; i < vs.size(); ++i) {
        const std::optional<double> s = mierka(mierky_vs, i);
        if (!vs[i] || !s || !tekla::zahlbenia::_ma_plnu_ciaru(*vs[i])) continue;
        Model m(*vs[i], *s);
        // Stored before the height test, so a view of another height is also cleaned from its
        // model's copy.
        citane[i] = m.kopia;
        const Pohlad11& p = *m.p;
        const double H = p.vyska;
        if (std::fabs(H - r.h) > 1.0) continue;
        const std::optional<Posuny> pos = posuny_pohladu_profilu(p, r.dlzka);
        // The first view that passes the height test becomes the reference against which later
        // views are judged to lie below.
        if (!p0_Y0) p0_Y0 = p.Y0;
        auto rx = [&](double xk) { return real_x(p, pos, xk); };
        // zvi holds solid verticals, which close the slot itself; zvi_vsetky adds the dashed ones,
        // needed to find the slot's edges in the far wall.
        std::vector<Ciara> zvi, zvi_vsetky;
        std::vector<Kus> kusy;
        for (const Ciara& c : m.kopia->segs) {
            assert(profil_pohlady_konecne(c));
            const bool plna = tekla::zahlbenia::_plna(c.lt) && !_os(c.lt);
            if (vertikalna(c) && !_os(c.lt)) {
                zvi_vsetky.push_back(c);
                if (plna) zvi.push_back(c);
            }
            if (!plna || !horizontalna(c)) continue;
            const double y = p.y(c.y1);
            // Leaves out the outline at the view's lower and upper edge, which would otherwise
            // pair up as the sides of a slot.
            if (!(0.5 < y && y < H - 0.5)) continue;
            const auto a = rx(std::min(c.x1, c.x2)), b = rx(std::max(c.x1, c.x2));
            // Without a real position for both ends a piece cannot be compared with those in other
            // segments, so it is dropped.
            if (!a || !b) continue;
            kusy.push_back({base::py::round(y, 2), *a, *b, {c}});
        }
        std::stable_sort(kusy.begin(), kusy.end(),
                         [](const Kus& a, const Kus& b) { return std::pair{a.y, a.od} < std::pair{b.y, b.od}; });
        // Tells whether a gap is just a break in the view: the first piece ends at the real end of
        // a segment and the next one starts at the real start of the following segment, both
        // within 0.6. Both segments need a shift.
        auto cez_zlom = [&](double e1, double s2) {
            if (!pos) return false;
            for (size_t k = 0; k + 1 < p.useky.size() && k + 1 < pos->size(); ++k) {
                if (!(*pos)[k] || !(*pos)[k + 1]) continue;
                if (std::fabs(e1 - (p.useky[k].second + *(*pos)[k])) < 0.6 &&
                    std::fabs(s2 - (p.useky[k + 1].first + *(*pos)[k + 1])) < 0.6)
                    return true;
            }
            return false;
        };
        std::vector<Kus> spoj;
        for (size_t k = 0; k < kusy.size();) {
            // A group takes pieces whose height is within 0.05 of its first piece. This relies on
            // the sort by height above.
            size_t koniec = k + 1;
            while (koniec < kusy.size() && std::fabs(kusy[koniec].y - kusy[k].y) < 0.05) ++koniec;
            std::vector<Kus> skupina(kusy.begin() + k, kusy.begin() + koniec);
            // Sorted again by start, because heights inside a group can differ slightly: a piece
            // at 10.00 starting at 50 came before one at 10.01 starting at 20.
            std::stable_sort(skupina.begin(), skupina.end(), [](const Kus& a, const Kus& b) { return a.od < b.od; });
            const size_t prvy = spoj.size();
            for (const Kus& u : skupina) {
                // prvy marks where this group begins in spoj, so a piece is not joined to one of
                // another height. Pieces 100 to 250 and 250.3 to 400 become one from 100 to 400.
                if (spoj.size() > prvy && (u.od <= spoj.back().po + 0.5 || cez_zlom(spoj.back().po, u.od))) {
                    // The maximum is needed because the next piece may lie wholly inside the
                    // previous one.
                    spoj.back().po = std::max(spoj.back().po, u.po);
                    spoj.back().ciary.insert(spoj.back().ciary.end(), u.ciary.begin(), u.ciary.end());
                } else {
                    spoj.push_back(u);
                }
            }
            k = koniec;
        }
        // Returns the vertical lines near xr_ that together cover the height from ya to yb, or
        // none if a gap remains. The candidates are walked from the bottom while kryte holds the
        // height reached so far.
        auto zvisla_pri = [&](double xr_, const std::vector<Ciara>& kandidati, double ya,
                              double yb) -> std::optional<std::vector<Ciara>> {
            struct Z {
                double lo, hi;
                Ciara c;
            };
            std::vector<Z> z;
            for (const Ciara& c : kandidati) {
                const auto x = rx(c.x1);
                if (!x || !(std::fabs(*x - xr_) < 0.3)) continue;
                const double a = p.y(c.y1), b = p.y(c.y2);
                z.push_back({std::min(a, b), std::max(a, b), c});
            }
            std::stable_sort(z.begin(), z.end(), [](const Z& a, const Z& b) { return a.lo < b.lo; });
            // Both ends have a slack of 0.3, but a gap between pieces has none. For 20 to 50,
            // pieces 19.9 to 35 and 35 to 50 pass, while a second piece starting at 35.1 fails.
            double kryte = ya + 0.3;
            std::vector<Ciara> out;
            for (const Z& k : z) {
                if (k.hi <= ya + 0.3 || k.lo >= yb - 0.3) continue;
                if (k.lo > kryte) return std::nullopt;
                kryte = std::max(kryte, k.hi);
                out.push_back(k.c);
            }
            if (out.empty() || !(kryte >= yb - 0.3)) return std::nullopt;
            return out;
        };
        for (const Kus& a : spoj)
            for (const Kus& b : spoj) {
                // a is the lower side and b the upper. Requiring yb - ya above 0.5 drops the
                // pairing of a piece with itself and the reversed pair, so one slot is not found
                // twice.
                const double ya = a.y, yb = b.y;
                if (!(0.5 < yb - ya && yb - ya <= 0.6 * H) || std::fabs(a.od - b.od) > 0.5 || std::fabs(a.po - b.po) > 0.5)
                    continue;
                const double x1 = a.od, x2 = a.po;
                // Two lines that both lie within r.tw + 0.3 of the same edge are not the sides of
                // a slot.
                if (yb <= r.tw + 0.3 || ya >= H - r.tw - 0.3) continue;
                const auto lz = zvisla_pri(x1, zvi, ya, yb), pz = zvisla_pri(x2, zvi, ya, yb);
                QString druh;
                // An end slot is open at the end of the part, so a closing vertical is asked for
                // on its inner side alone. A slot in the middle needs both verticals. A pair
                // starting near zero is tested as a start slot first.
                if (std::fabs(x1) < 0.6 && pz) druh = QStringLiteral("zac");
                else if (std::fabs(x2 - r.dlzka) < 0.6 && lz) druh = QStringLiteral("kon");
                else if (lz && pz) druh = QStringLiteral("stred");
                else continue;
                Najdena n;
                n.i = i;
                n.s = *s;
                n.z.druh = druh;
                // Lines may overshoot the ends a little, so the range is clamped to 0 and r.dlzka
                // before rounding to 0.1.
                n.z.x1 = base::py::round(std::max(x1, 0.0), 1);
                n.z.x2 = base::py::round(std::min(x2, r.dlzka), 1);
                const bool pod = p.Y1 <= *p0_Y0 + 0.000001;
                if (i == 0) {
                    n.z.rovina = QStringLiteral("vodorovna");
                    n.z.w1 = base::py::round(ya, 2), n.z.w2 = base::py::round(yb, 2);
                } else {
                    n.z.rovina = QStringLiteral("zvisla");
                    // In a view below the reference the heights are mirrored. With H = 100 and
                    // sides at 20 and 45 the result is 55 and 80; yb goes into the first value so
                    // that w1 stays the smaller.
                    n.z.w1 = base::py::round(pod ? H - yb : ya, 2), n.z.w2 = base::py::round(pod ? H - ya : yb, 2);
                }
                n.von = a.ciary;
                n.von.insert(n.von.end(), b.ciary.begin(), b.ciary.end());
                if (lz) n.von.insert(n.von.end(), lz->begin(), lz->end());
                if (pz) n.von.insert(n.von.end(), pz->begin(), pz->end());
                // A slot cut at an angle shows its far edges beside the near ones. They are sought
                // as two verticals u and v as far apart as x1 and x2, within 0.5, but moved along
                // the part.
                if (druh == QLatin1String("stred")) {
                    std::vector<double> xs_;
                    for (const Ciara& c : zvi_vsetky)
                        if (const auto x = rx(c.x1)) xs_.push_back(base::py::round(*x, 1));
                    std::sort(xs_.begin(), xs_.end());
                    xs_.erase(std::unique(xs_.begin(), xs_.end()), xs_.end());
                    struct Par {
                        double u, v;
                        std::vector<Ciara> lu, lv;
                    };
                    std::vector<Par> pary;
                    for (double u : xs_)
                        for (double v : xs_) {
                            // For a slot from 1000 to 1100, verticals at 1030 and 1130 qualify:
                            // the offset is 30 and the width is again 100. The offset of u may not
                            // exceed r.h.
                            if (!(0.05 < std::fabs(u - x1) && std::fabs(u - x1) <= r.h) || !(std::fabs(v - x2) > 0.05) ||
                                !(std::fabs((v - u) - (x2 - x1)) <= 0.5))
                                continue;
                            const auto lu = zvisla_pri(u, zvi_vsetky, ya, yb), lv = zvisla_pri(v, zvi_vsetky, ya, yb);
                            if (lu && lv) pary.push_back({u, v, *lu, *lv});
                        }
                    // With several possible pairs the choice would be arbitrary, so dalej stays
                    // unset and no further lines are marked for removal.
                    if (pary.size() == 1) {
                        const bool blizsia = i == 0 || !pod;
                        n.z.dalej = DalejStrbiny{base::py::round(std::max(pary[0].u, 0.0), 1),
                                                 base::py::round(std::min(pary[0].v, r.dlzka), 1), blizsia ? 1 : 0};
                        n.von.insert(n.von.end(), pary[0].lu.begin(), pary[0].lu.end());
                        n.von.insert(n.von.end(), pary[0].lv.begin(), pary[0].lv.end());
                    }
                }
                double xmin = INFINITY, xmax = -INFINITY;
                for (const Kus* k : {&a, &b})
                    for (const Ciara& c : k->ciary) {
                        xmin = std::min({xmin, c.x1, c.x2});
                        xmax = std::max({xmax, c.x1, c.x2});
                    }
                // Depth measured from either end of the view to the slot's farthest line, in drawn
                // coordinates. It needs no shifts, so a view whose shifts are unsolved can still
                // use it.
                n.hl0 = xmax - p.X0;
                n.hl1 = p.X1 - xmin;
                najdene.push_back(std::move(n));
            }
    }
    if (najdene.empty()) return {vs, {}};

    Pohlady out;
    for (size_t i = 0; i < vs.size(); ++i) {
        if (!vs[i]) {
            out.push_back(vs[i]);
            continue;
        }
        // The lines come from the copy the model left behind, while the other fields come from the
        // caller's view.
        const TPohlad& zdroj = citane[i] ? *citane[i] : *vs[i];
        auto kopia = std::make_shared<TPohlad>(*vs[i]);
        std::vector<Ciara> segs;
        for (const Ciara& c : zdroj.segs) {
            bool v_von = false;
            for (const Najdena& n : najdene)
                if (n.i == i && std::find(n.von.begin(), n.von.end(), c) != n.von.end()) v_von = true;
            if (!v_von) segs.push_back(c);
        }
        const std::optional<double> s = mierka(mierky_vs, i);
        // A view without a usable scale or without a solid line passes through with its lines as
        // they are. No height test is made here, so views skipped in the search are cleaned too.
        if (s && tekla::zahlbenia::_ma_plnu_ciaru(zdroj)) {
            Model m(zdroj, *s);
            const Pohlad11& p = *m.p;
            const double H = p.vyska;
            std::optional<Posuny> pos_ = posuny_pohladu_profilu(p, r.dlzka);
            // Segments that could not be placed borrow the shift of the same segment in a view
            // with an equal scale and matching breaks. Shifts the view solved itself are not
            // overwritten, and later views may fill what earlier ones left open.
            if (pos_ && !pos_->empty() && std::any_of(pos_->begin(), pos_->end(), [](const auto& x) { return !x; }))
                for (size_t j = 0; j < vs.size(); ++j) {
                    const std::optional<double> s2 = mierka(mierky_vs, j);
                    if (j == i || !vs[j] || !s2 || *s2 != *s || !tekla::zahlbenia::_ma_plnu_ciaru(*vs[j])) continue;
                    Model m2(citane[j] ? *citane[j] : *vs[j], *s2);
                    const Pohlad11& p2 = *m2.p;
                    // The counts must agree before the loop indexes both lists; after that both
                    // ends of the paired segments may differ by at most 0.5.
                    bool rovnake = p2.useky.size() == p.useky.size();
                    for (size_t k = 0; rovnake && k < p.useky.size(); ++k)
                        rovnake = std::fabs(p2.useky[k].first - p.useky[k].first) <= 0.5 &&
                                  std::fabs(p2.useky[k].second - p.useky[k].second) <= 0.5;
                    if (!rovnake) continue;
                    const std::optional<Posuny> pos2 = posuny_pohladu_profilu(p2, r.dlzka);
                    if (!pos2 || pos2->empty()) continue;
                    for (size_t k = 0; k < pos_->size() && k < pos2->size(); ++k)
                        if (!(*pos_)[k]) (*pos_)[k] = (*pos2)[k];
                }
            auto rx_ = [&](double xk) { return real_x(p, pos_, xk); };
            for (const Najdena& n : najdene) {
                if (n.i == i) {
                    // In the slot's own view, specks shorter than 0.1 after scaling are left over
                    // within its range once the slot lines are gone. They are removed too; a speck
                    // with no real position stays.
                    std::erase_if(segs, [&](const Ciara& profil_pohlady_g) {
                        if (!(std::hypot(profil_pohlady_g.x2 - profil_pohlady_g.x1, profil_pohlady_g.y2 - profil_pohlady_g.y1) * *s < 0.1)) return false;
                        const auto x = rx_(profil_pohlady_g.x1);
                        return x && n.z.x1 - 0.5 <= *x && *x <= n.z.x2 + 0.5;
                    });
                } else if (n.z.druh == QLatin1String("stred")) {
                    // The range is widened to take in the far wall's edges, since a slanted slot
                    // touches a longer stretch of the neighbouring views.
                    const double x_od = n.z.dalej ? std::min(n.z.x1, n.z.dalej->x1) : n.z.x1;
                    const double x_do = n.z.dalej ? std::max(n.z.x2, n.z.dalej->x2) : n.z.x2;
                    std::erase_if(segs, [&](const Ciara& profil_pohlady_g) {
                        const auto xa = rx_(std::min(profil_pohlady_g.x1, profil_pohlady_g.x2)), xb = rx_(std::max(profil_pohlady_g.x1, profil_pohlady_g.x2));
                        // Lines that reach beyond the slot belong to something else and stay.
                        if (!xa || !xb || *xa < x_od - 0.5 || *xb > x_do + 0.5) return false;
                        const double y0 = std::min(p.y(profil_pohlady_g.y1), p.y(profil_pohlady_g.y2)), y1 = std::max(p.y(profil_pohlady_g.y1), p.y(profil_pohlady_g.y2));
                        // The outline itself also lies near an edge, so it is exempted before the
                        // next test could remove it.
                        if (y1 - y0 < 0.05 && std::min(std::fabs(y0), std::fabs(H - y0)) < 0.05) return false;
                        // With H = 100, a mark from 0 to 5 goes, while one from 40 to 60 or a
                        // full-height line stays.
                        return std::min(y0, H - y1) < 0.25 * H && y1 - y0 < 0.25 * H;
                    });
                } else {
                    // The depth is converted between scales: 20 drawn units in a view with scale
                    // 10 are 40 units in a view with scale 5.
                    const double hlbka = (n.z.druh == QLatin1String("zac") ? n.hl0 : n.hl1) * n.s / *s;
                    const bool zac = n.z.druh == QLatin1String("zac");
                    const double xk0 = zac ? p.X0 : p.X1 - hlbka, xk1 = zac ? p.X0 + hlbka : p.X1;
                    std::erase_if(segs, [&](const Ciara& profil_pohlady_g) {
                        const bool v_rozsahu =
                            std::min(profil_pohlady_g.x1, profil_pohlady_g.x2) >= xk0 - 0.3 / *s && std::max(profil_pohlady_g.x1, profil_pohlady_g.x2) <= xk1 + 0.3 / *s;
                        const double y = p.y(profil_pohlady_g.y1);
                        const bool vod_ = std::fabs(profil_pohlady_g.y1 - profil_pohlady_g.y2) < 0.001;
                        const bool blizko_okraja = std::fabs(y) < 1.5 || std::fabs(y - H) < 1.5;
                        const bool kratka_zvisla = vertikalna(profil_pohlady_g) && std::fabs(profil_pohlady_g.y1 - profil_pohlady_g.y2) * *s < 1.5;
                        // An end slot breaks up the outline near the end in the other views.
                        // Horizontals along either edge and short verticals within its depth are
                        // removed here, and the full edges are drawn in their place below.
                        return v_rozsahu && ((vod_ && blizko_okraja) || kratka_zvisla);
                    });
                    // Must follow the erase: the new edges lie in the same range and next to the
                    // same edges, so they would be removed with the old ones.
                    segs.push_back({xk0, p.Y0, xk1, p.Y0, QStringLiteral("Continuous")});
                    segs.push_back({xk0, p.Y0 + H / *s, xk1, p.Y0 + H / *s, QStringLiteral("Continuous")});
                }
            }
            for (const Najdena& n : najdene) {
                if (n.i != i || n.z.druh == QLatin1String("stred")) continue;
                const double xk = n.z.druh == QLatin1String("zac") ? p.X0 : p.X1;
                // In the view that shows the end slot open, the remaining pieces of the end line
                // are replaced by one line over the full height, which closes the outline again.
                std::erase_if(segs, [&](const Ciara& profil_pohlady_g) {
                    return std::fabs(profil_pohlady_g.x1 - xk) <= 0.001 && std::fabs(profil_pohlady_g.x2 - xk) <= 0.001;
                });
                segs.push_back({xk, p.Y0, xk, p.Y0 + p.vyska / *s, QStringLiteral("Continuous")});
            }
        }
        kopia->segs = std::move(segs);
        out.push_back(kopia);
    }
    StrbinyRury v{out, {}};
    for (const Najdena& n : najdene) v.strbiny.push_back(n.z);
    return v;
}

// ---------------------------------------------------------------------------

HranyStien _hrany_stien_m(const PohladyDielu& pp, double tw, const RealneX& realne_x) {
    // v collects edges in the front wall, hz those in the back wall and skrz those that go through
    // both. An edge in skrz is also entered in the other two.
    std::vector<double> v, hz, skrz;
    std::vector<HranyBezPolohy> bez_polohy;
    // The first usable view with plocha "f" is the reference for telling the walls apart; without
    // it the result is empty.
    const tekla::zlomy::PohladDielu* ef = nullptr;
    for (const tekla::zlomy::PohladDielu& e : pp)
        if (e.plocha == QLatin1String("f") && e.p) {
            ef = &e;
            break;
        }
    if (!ef) return {};
    const Pohlad11* pf = ef->p;
    // Real x of both edges of each circle of the front view: the front
    // wall's holes seen face-on, where a segment no shift places is laid.
    std::vector<double> hrany_f;
    if (ef->tv)
        for (const Bolt& b : ef->tv->bolty)
            for (const Kruh& k : b.kruhy) {
                // realne_x here is the function passed in, which hides the one of that name in
                // this namespace.
                const double rr = k.r * pf->s;
                // The negated comparison also turns away a radius that is not a number.
                if (!(rr > 0) || !std::isfinite(rr)) continue;
                if (const std::optional<double> x = realne_x(*pf, ef->posuny, pf->x(k.cx))) {
                    hrany_f.push_back(*x - rr);
                    hrany_f.push_back(*x + rr);
                }
            }
    // na_hrane_f searches by bisection and needs this order. It accepts a position within 0.6 of
    // an edge on either side.
    std::sort(hrany_f.begin(), hrany_f.end());
    const auto na_hrane_f = [&](double x) {
        const auto it = std::lower_bound(hrany_f.begin(), hrany_f.end(), x - 0.6);
        return it != hrany_f.end() && *it <= x + 0.6;
    };
    for (const tekla::zlomy::PohladDielu& e : pp) {
        if (e.plocha != QLatin1String("p") || !e.p) continue;
        const Pohlad11& p = *e.p;
        const bool pod = p.Y1 <= pf->Y0 + 0.000001;
        const bool nad = p.Y0 >= pf->Y1 - 0.000001;
        if (!pod && !nad) continue;
        const double H = p.vyska;
        // With H = 100 and tw = 5 the bands are 94.4 to 100.6 and -0.6 to 5.6. The slack of 0.6
        // takes in marks that slightly overshoot a face.
        const std::pair<double, double> hore{H - tw - 0.6, H + 0.6}, dole{-0.6, tw + 0.6};
        // Next to the front view lies the back wall.
        const std::pair<double, double> pas_h = pod ? hore : dole;
        const std::pair<double, double> pas_v = pod ? dole : hore;
        // Edges (wall: 0 back, 1 front, 2 both; x of the view) in segments
        // of a broken view that no shift places, by segment.
        std::map<int, std::vector<std::pair<int, double>>> volne;
        // Records an edge at once when it has a real position. Otherwise it is kept under its
        // segment for the placement below, provided the segment exists and has an empty entry in
        // e.posuny; an edge meeting neither condition is dropped.
        const auto zapis = [&](int w, double xk) {
            if (const std::optional<double> x = realne_x(p, e.posuny, xk)) {
                const double xr = base::py::round(*x, 1);
                if (w != 1) hz.push_back(xr);
                if (w != 0) v.push_back(xr);
                if (w == 2) skrz.push_back(xr);
                return;
            }
            const std::optional<int> i = p.usek(xk);
            if (i && *i >= 0 && static_cast<size_t>(*i) < e.posuny.size() && !e.posuny[static_cast<size_t>(*i)])
                volne[*i].emplace_back(w, xk);
        };
        for (int w = 0; w < 2; ++w) {
            const auto& pas = w == 0 ? pas_h : pas_v;
            for (const Pohlad11::Znacka& z : p.znacky) {
                assert(std::isfinite(z.x) && std::isfinite(z.ya) && std::isfinite(z.yb));
                // The whole mark has to lie in the wall's band; one that runs on into the hollow
                // is not an edge of that wall alone.
                if (!(z.ya >= pas.first && z.yb <= pas.second)) continue;
                zapis(w, z.x);
            }
        }
        // A hole's edge drawn in one line from the outer face of one wall
        // to that of the other goes through both walls: an edge of each.
        if (e.tv)
            for (const Bolt& b : e.tv->bolty)
                for (const Usecka& c : b.ciary) {
                    const double dy = std::fabs(c.y1 - c.y2);
                    // Nearly vertical lines pass: over a height of 50 the ends may be about 1
                    // apart in x. The middle of the line is then used as the position.
                    if (!(dy > 0) || !(std::fabs(c.x1 - c.x2) <= 0.02 * dy + 1e-6)) continue;
                    const double ya = p.y(std::min(c.y1, c.y2)), yb = p.y(std::max(c.y1, c.y2));
                    if (!(std::fabs(ya) <= 0.6 && std::fabs(yb - H) <= 0.6)) continue;
                    const double xk = p.x((c.x1 + c.x2) / 2);
                    if (!std::isfinite(xk)) continue;
                    zapis(2, xk);
                }
        // A segment between breaks with no dimension of its own: the
        // shifts that lay each of its edges on an edge of a front-view
        // circle (a back-wall hole's drawn dashed there), the segment within
        // the room its placed neighbours leave; one such shift places the
        // segment, else its edges are left unplaced.
        for (const auto& [i, hrany] : volne) {
            const size_t k = static_cast<size_t>(i);
            const auto dl = [&](size_t j) { return p.useky[j].second - p.useky[j].first; };
            std::optional<double> od, po;
            double medzi = 0.0;
            // Walks left to the nearest placed segment and adds the lengths of the unplaced ones
            // passed on the way. If that segment ends at a real 500 and an unplaced one of 80 lies
            // between, this segment cannot start before 580.
            for (size_t j = k; j-- > 0;) {
                if (j < e.posuny.size() && e.posuny[j]) {
                    od = p.useky[j].second + *e.posuny[j] + medzi;
                    break;
                }
                medzi += dl(j);
            }
            medzi = 0.0;
            // The same towards the right, with the lengths subtracted. A side without a placed
            // neighbour leaves its limit empty.
            for (size_t j = k + 1; j < p.useky.size(); ++j) {
                if (j < e.posuny.size() && e.posuny[j]) {
                    po = p.useky[j].first + *e.posuny[j] - medzi;
                    break;
                }
                medzi += dl(j);
            }
            std::vector<double> posuny;
            for (const double ef_x : hrany_f) {
                // Laying the segment's first edge on each front edge in turn gives the possible
                // shifts. The other edges and the limits then confirm or reject the shift.
                const double q = ef_x - hrany.front().second;
                if (od && p.useky[k].first + q < *od - 0.6) continue;
                if (po && p.useky[k].second + q > *po + 0.6) continue;
                if (!std::all_of(hrany.begin(), hrany.end(), [&](const auto& h) { return na_hrane_f(h.second + q); }))
                    continue;
                // Shifts within 0.6 of each other count as one, otherwise the small differences
                // between front edges would make a clear position look ambiguous.
                if (std::none_of(posuny.begin(), posuny.end(), [&](double u) { return std::fabs(u - q) <= 0.6; }))
                    posuny.push_back(q);
            }
            if (posuny.size() == 1) {
                for (const auto& [w, xk] : hrany) {
                    const double xr = base::py::round(xk + posuny.front(), 1);
                    if (w != 1) hz.push_back(xr);
                    if (w != 0) v.push_back(xr);
                    if (w == 2) skrz.push_back(xr);
                }
                continue;
            }
            // With no shift or several, the edges are reported by count and with the room they
            // must lie in. An edge through both walls adds to both counts.
            HranyBezPolohy b{e.tv ? e.tv->vid : QString(), od, po};
            for (const auto& h : hrany) {
                if (h.first != 1) ++b.h;
                if (h.first != 0) ++b.v;
            }
            bez_polohy.push_back(std::move(b));
        }
    }
    // Exact comparison is enough to drop duplicates, because the values were rounded to 0.1 before
    // they were stored.
    auto zorad = [](std::vector<double>& l) {
        std::sort(l.begin(), l.end());
        l.erase(std::unique(l.begin(), l.end()), l.end());
    };
    zorad(v);
    zorad(hz);
    zorad(skrz);
    return {v, hz, skrz, bez_polohy};
}

// Looks for two edges whose middle is within 1.0 of xr and whose distance is between 2.0 and
// d_max. The list must be ascending, as a pair in falling order gives a negative distance and is
// skipped.
std::optional<double> _priemer_z_hran(const std::vector<double>& hrany, double xr, double d_odhad, double d_max) {
    std::optional<std::pair<double, double>> najk;
    double najd = 0.0;
    for (size_t i = 0; i < hrany.size(); ++i)
        for (size_t j = i + 1; j < hrany.size(); ++j) {
            const double a = hrany[i], b = hrany[j], d = b - a;
            const double asym = std::fabs((a + b) / 2 - xr);
            if (!(2.0 <= d && d <= d_max && asym <= 1.0)) continue;
            // The distance from the estimate is compared in whole units first and the centring
            // second. With an estimate of 22, pairs 21.8 and 22.3 wide both score 0, so the better
            // centred one wins; on a full tie the earlier one stays.
            const std::pair<double, double> k{base::py::round_half_even(std::fabs(d - d_odhad)),
                                              base::py::round(asym, 1)};
            if (!najk || k < *najk) {
                najk = k;
                najd = d;
            }
        }
    if (!najk) return std::nullopt;
    // Rounds to the nearest half: 21.8 doubles to 43.6, rounds to 44 and gives 22.0.
    return base::py::round_half_even(2 * najd) / 2;
}

// Confirms a known hole rather than measuring one. Edges 989 and 1011 fit xr = 1000 and d = 22.
// The list must be ascending here as well.
bool _hrany_diery(const std::vector<double>& hrany, double xr, double d, double tol) {
    for (size_t i = 0; i < hrany.size(); ++i)
        for (size_t j = i + 1; j < hrany.size(); ++j)
            if (std::fabs((hrany[i] + hrany[j]) / 2 - xr) <= tol && std::fabs((hrany[j] - hrany[i]) - d) <= tol)
                return true;
    return false;
}

// ---------------------------------------------------------------------------

void _stojina_pasnica_heb(Vysledok& r, PohladyDielu& pp, double tf, double tw) {
    // Summed real length of the horizontal lines by real height (0.1 mm).
    auto dlzky = [](const TPohlad& tv, const Pohlad11& p) {
        // Pieces of one line are summed under one height, so a line interrupted by holes or breaks
        // keeps its weight. Adding 0.0 turns a rounded negative zero into a plain one.
        std::map<double, double> d;
        for (const Ciara& c : tv.segs) {
            assert(profil_pohlady_konecne(c));
            if (!(std::fabs(c.y1 - c.y2) < 1e-6) || !(std::fabs(c.x1 - c.x2) > 0.5) || _os(c.lt)) continue;
            d[base::py::round(p.y(c.y1), 1) + 0.0] += std::fabs(c.x2 - c.x1) * p.s;
        }
        return d;
    };
    // Adds up the lengths found less than 0.6 from y, since the drawn heights need not match the
    // computed ones exactly.
    auto pri = [](const std::map<double, double>& d, double y) {
        double s = 0.0;
        for (auto it = d.lower_bound(y - 0.6); it != d.end() && it->first < y + 0.6; ++it)
            if (std::fabs(it->first - y) < 0.6) s += it->second;
        return s;
    };
    struct Znak {
        size_t n;
        double pas, stoj;
    };
    std::vector<Znak> znaky;
    for (size_t n = 0; n < pp.size(); ++n) {
        if (pp[n].plocha != QLatin1String("v") || !pp[n].tv || !pp[n].p) continue;
        const auto d = dlzky(*pp[n].tv, *pp[n].p);
        const double H = pp[n].p->vyska;
        // The smaller of the two sums is taken, so both lines of a pair must be there. With H =
        // 200, tf = 15 and tw = 9 the flange lines are expected at 15 and 185, the web lines at
        // 95.5 and 104.5.
        znaky.push_back({n, std::min(pri(d, tf), pri(d, H - tf)), std::min(pri(d, (H - tw) / 2), pri(d, (H + tw) / 2))});
    }
    std::vector<char> na_pasnicu(znaky.size(), 0);
    // A view showing neither pair is also taken as looking at the flange. Equal sums above zero
    // leave it as it was.
    for (size_t k = 0; k < znaky.size(); ++k)
        na_pasnicu[k] = znaky[k].stoj > znaky[k].pas || (znaky[k].pas == 0 && znaky[k].stoj == 0);
    for (size_t k = 0; k < znaky.size(); ++k) {
        if (!na_pasnicu[k]) continue;
        tekla::zlomy::PohladDielu& e = pp[znaky[k].n];
        e.plocha = QStringLiteral("p");
        // The reference was set for the former face and no longer applies once plocha changes.
        e.ref.clear();
        r.info << QStringLiteral("pohľad ") + e.tv->vid + QStringLiteral(": h = b — pohľad na pásnicu (čiary stojiny ") +
                      base::py::qfmt_f(znaky[k].stoj, 0) + QStringLiteral(" mm, čiary pásníc ") +
                      base::py::qfmt_f(znaky[k].pas, 0) + QStringLiteral(" mm)");
    }
}

// Simplifies a broken end whose points lie on one line to "sikmy", or to "rovny" when that line is
// practically upright. Other kinds of end, curved ones and those that do not fit are returned
// unchanged.
std::optional<TvarKonca> _lomeny_ako_sikmy(const std::optional<TvarKonca>& kon, const Pohlad11& p, double tol_mm) {
    if (!kon || kon->typ != QStringLiteral("lomeny") || kon->body.empty() || ma_obluk(kon->body)) return kon;
    const double xb = kon->body.front().x, yb = kon->body.front().y;
    const double xt = kon->body.back().x, yt = kon->body.back().y;
    const double dl = std::hypot(xt - xb, yt - yb);
    // The body must run from the lower edge of the view to the upper one, otherwise its chord does
    // not describe the whole end. The length test also keeps the division below away from zero.
    if (dl < 1e-9 || std::fabs(yb - p.Y0) > 0.001 || std::fabs(yt - p.Y1) > 0.001) return kon;
    for (const drawing::diery::Bod& q : kon->body)
        if (std::fabs((q.x - xb) * (yt - yb) - (q.y - yb) * (xt - xb)) / dl * p.s > tol_mm) return kon;
    TvarKonca out;
    if (std::fabs(xt - xb) * p.s <= tol_mm) {
        out.typ = QStringLiteral("rovny");
        out.x_dole = out.x_hore = xb;
        out.body = {drawing::diery::bod(xb, yb, 0.0), drawing::diery::bod(xb, yt, 0.0)};
        return out;
    }
    out.typ = QStringLiteral("sikmy");
    out.sklon = (xt - xb) / (yt - yb);
    out.x_dole = xb;
    out.x_hore = xt;
    out.body = {drawing::diery::bod(xb, yb, 0.0), drawing::diery::bod(xt, yt, 0.0)};
    return out;
}

// Removes a step at the heel when it is just the other leg showing beyond this leg's end. With the
// heel at y 0, t = 10 and scale 1, the right end (120, 0), (120, 10), (100, 10), (100, 100) is
// pulled back to x = 100 and becomes "rovny".
std::optional<TvarKonca> _lomeny_bez_priemetu(const std::optional<TvarKonca>& kon, const Pohlad11& p, int i,
                                              bool pata_dole, double t) {
    if (!kon || kon->typ != QStringLiteral("lomeny") || kon->body.size() < 3 || ma_obluk(kon->body) || !(t > 0))
        return kon;
    const double tol = 0.3 / p.s, pata = pata_dole ? p.Y0 : p.Y1, td = t / p.s;
    const double hrana = pata_dole ? pata + td : pata - td;  // the heel line
    const auto v_pasme = [&](const drawing::diery::Bod& q) { return std::fabs(q.y - pata) <= td + tol; };
    // The leg's own end is judged from points outside the heel band alone. If there are none, lo
    // stays above hi and the end is returned as it came.
    double lo = INFINITY, hi = -INFINITY;
    for (const drawing::diery::Bod& q : kon->body)
        if (!v_pasme(q)) lo = std::min(lo, q.x), hi = std::max(hi, q.x);
    if (!(lo <= hi)) return kon;
    // sm points outwards from the part, -1 at the start and +1 at the end, so that one set of
    // comparisons serves both ends.
    const double koniec = i == 0 ? lo : hi, sm = i == 0 ? -1.0 : 1.0;
    // The step: an edge along the heel line from the leg's end outwards.
    bool schod = false;
    for (std::size_t k = 0; k + 1 < kon->body.size(); ++k) {
        const drawing::diery::Bod &a = kon->body[k], &c = kon->body[k + 1];
        if (std::fabs(a.y - hrana) > tol || std::fabs(c.y - hrana) > tol) continue;
        const double blizsi = sm > 0 ? std::min(a.x, c.x) : std::max(a.x, c.x);
        const double dalsi = sm > 0 ? std::max(a.x, c.x) : std::min(a.x, c.x);
        // The edge must begin at the leg's end and run outwards along the heel line; without this
        // proof a slanted cut near the heel would be flattened.
        if (std::fabs(blizsi - koniec) <= 0.5 / p.s && sm * (dalsi - koniec) > tol) schod = true;
    }
    if (!schod) return kon;
    TvarKonca out = *kon;
    out.body.clear();
    for (drawing::diery::Bod q : kon->body) {
        if (v_pasme(q) && sm * (q.x - koniec) > 0) q.x = koniec;
        // Pulling points back can make neighbours coincide; the repeated point is dropped.
        if (!out.body.empty() && std::hypot(out.body.back().x - q.x, out.body.back().y - q.y) < 1e-9) continue;
        out.body.push_back(q);
    }
    const std::optional<TvarKonca> r = _lomeny_ako_sikmy(out, p);
    // The change is kept if the rest simplifies to a plain end. Otherwise the original shape comes
    // back, not the altered one.
    return r && r->typ != QStringLiteral("lomeny") ? r : kon;
}

// Recognises an end of two edges meeting in a tip at half height and marks it "spic". The three
// points must be lower corner, tip and upper corner, in this order.
std::optional<TvarKonca> _spic_rury(const std::optional<TvarKonca>& kon, const Pohlad11& p, int i, double tol_mm) {
    if (!kon || kon->typ != QStringLiteral("lomeny") || kon->body.size() != 3 || ma_obluk(kon->body)) return kon;
    const drawing::diery::Bod& b = kon->body[0];
    const drawing::diery::Bod& hrot = kon->body[1];
    const drawing::diery::Bod& t = kon->body[2];
    const double tol = tol_mm / p.s;
    if (std::fabs(b.y - p.Y0) > 0.001 || std::fabs(t.y - p.Y1) > 0.001 || std::fabs(hrot.y - (p.Y0 + p.Y1) / 2) > tol)
        return kon;
    const double zn = i == 0 ? -1.0 : 1.0;
    // The tip has to stand out beyond both corners by more than the tolerance; a tip pointing into
    // the part is left as a broken end.
    if (zn * (hrot.x - b.x) <= tol || zn * (hrot.x - t.x) <= tol) return kon;
    const double lo = std::min({b.x, t.x, hrot.x}) - tol, hi = std::max({b.x, t.x, hrot.x}) + tol;
    // A break within the reach of the tip makes the drawn shape unreliable there, so the end keeps
    // its type.
    for (double z : p.zlomy_k)
        if (lo < z && z < hi) return kon;
    const double tol_c = 0.02 / p.s;
    const drawing::diery::Bod a0 = drawing::diery::bod(b.x, b.y), a1 = drawing::diery::bod(hrot.x, hrot.y),
                         a2 = drawing::diery::bod(t.x, t.y);
    for (const Ciara& c : p.plne)
        for (const auto& [x, y] : {std::pair{c.x1, c.y1}, std::pair{c.x2, c.y2}}) {
            if (x < lo || x > hi || std::fabs(y - p.Y0) <= 0.001 || std::fabs(y - p.Y1) <= 0.001) continue;
            // A solid line that ends inside the reach, away from the outline and from both edges
            // of the tip, shows that the end has more detail than a simple tip.
            if (std::min(drawing::rezy::vzd_od_useku(x, y, a0, a1), drawing::rezy::vzd_od_useku(x, y, a1, a2)) > tol_c) return kon;
        }
    TvarKonca out;
    out.typ = QStringLiteral("spic");
    out.x_dole = b.x;
    out.x_hore = t.x;
    out.body = kon->body;
    return out;
}

// Turns a "rovny" end whose two corners differ by at least od_mm into "sikmy", provided one drawn
// line really joins them. This keeps fine mitres that were classed as straight.
std::optional<TvarKonca> _jemny_pokos_rury(const std::optional<TvarKonca>& kon, const Pohlad11& p, double od_mm) {
    if (!kon || kon->typ != QStringLiteral("rovny")) return kon;
    const double xb = kon->x_dole, xt = kon->x_hore, H = p.Y1 - p.Y0;
    if (!(H > 0) || !(std::fabs(xt - xb) * p.s >= od_mm)) return kon;
    // The points of one line of the end, as drawn: far below the reach.
    const double e = std::min(1e-4, std::fabs(xt - xb) / 20);
    const auto pri = [&](double x, double y, double bx, double by) {
        return std::fabs(x - bx) <= e && std::fabs(y - by) <= e;
    };
    const bool ciara = std::any_of(p.plne.begin(), p.plne.end(), [&](const Ciara& c) {
        // The line may be drawn in either direction, so both assignments of its ends are tried.
        return (pri(c.x1, c.y1, xb, p.Y0) && pri(c.x2, c.y2, xt, p.Y1)) ||
               (pri(c.x2, c.y2, xb, p.Y0) && pri(c.x1, c.y1, xt, p.Y1));
    });
    if (!ciara) return kon;
    for (double z : p.zlomy_k)
        if (std::min(xb, xt) - e <= z && z <= std::max(xb, xt) + e) return kon;
    TvarKonca out;
    out.typ = QStringLiteral("sikmy");
    // The shift in x per unit of height, positive when the upper corner lies farther right; an
    // offset of 2 over a height of 100 gives 0.02.
    out.sklon = (xt - xb) / H;
    out.x_dole = xb;
    out.x_hore = xt;
    out.body = {drawing::diery::bod(xb, p.Y0, 0.0), drawing::diery::bod(xt, p.Y1, 0.0)};
    return out;
}

void _hranol_cez_hlbku(Vysledok& r, const TPohlad& tv, const Pohlad11& p,
                       const std::pair<std::optional<TvarKonca>, std::optional<TvarKonca>>& konce, double tw) {
    const double tol = 0.1 / p.s;
    // Changes no geometry: for a broken end it compares the horizontal lines in the cut's range
    // with the heights its outline explains, and asks for a manual check when some are left over.
    for (int i = 0; i < 2; ++i) {
        const std::optional<TvarKonca>& kon = i == 0 ? konce.first : konce.second;
        if (!kon || kon->typ != QStringLiteral("lomeny") || kon->body.empty()) continue;
        double xlo = kon->body.front().x, xhi = xlo;
        std::vector<double> urovne;
        for (const drawing::diery::Bod& q : kon->body) {
            xlo = std::min(xlo, q.x);
            xhi = std::max(xhi, q.x);
            urovne.push_back(q.y);
        }
        // Besides the outline's own corners, the view's edges and the inner faces of the walls are
        // expected heights and raise no warning.
        urovne.insert(urovne.end(), {p.Y0, p.Y1, p.Y0 + tw / p.s, p.Y1 - tw / p.s});
        std::set<double> cudzie;
        for (const Ciara& c : tv.segs) {
            assert(profil_pohlady_konecne(c));
            if (!(std::fabs(c.y1 - c.y2) < 1e-6) || !(std::fabs(c.x2 - c.x1) > tol) || _os(c.lt)) continue;
            // Lines reaching out of the cut run along the part and say nothing about the shape of
            // its end.
            if (!(std::min(c.x1, c.x2) >= xlo - tol && std::max(c.x1, c.x2) <= xhi + tol)) continue;
            double najm = INFINITY;
            for (double u : urovne) najm = std::min(najm, std::fabs(c.y1 - u));
            // Heights equal after rounding to 0.01 are reported once. The set keeps them
            // ascending, so the message lists the lowest ones.
            if (najm * p.s > TOL) cudzie.insert(base::py::round(p.y(c.y1), 2) + 0.0);
        }
        if (cudzie.empty()) continue;
        QStringList vysky;
        for (double y : cudzie) {
            // The message names at most four heights; a longer set is marked by the ellipsis added
            // below.
            if (vysky.size() == 4) break;
            vysky << base::py::qfmt_g(y);
        }
        r.kontrola << QStringLiteral("pohľad ") + tv.vid + QStringLiteral(": ") +
                          (i == 0 ? QStringLiteral("začiatok") : QStringLiteral("koniec")) +
                          QStringLiteral(" jäkla — hrany v oblasti rezu na y ") + vysky.join(QStringLiteral(", ")) +
                          (cudzie.size() > 4 ? QStringLiteral(" …") : QString()) +
                          QStringLiteral(" nesedia s obrysom: predná a zadná stena majú iný tvar (napr. šikmá "
                                         "drážka) — ručne");
    }
}

}  // namespace tekla::profil_pohlady
