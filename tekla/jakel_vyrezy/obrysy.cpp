// The wall outlines of a rectangular hollow section with cut-outs: stepped
// ends at end cut-outs, edge notches and inner openings in the middle.
//
// The walls are the cells of the cut-out's grid: "v" the front wall (column
// 0), "h" the back wall (last column), "o" the top wall (last row), "u" the
// bottom wall (row 0); a corner cell belongs to both walls meeting there. On
// "v" and "h" the face y is the height above the bottom; on "o" and "u" it is
// b minus the depth from the front.

#include "tekla/jakel_vyrezy/jakel_vyrezy.hpp"
#include "tekla/jakel_vyrezy/jakel_vyrezy_detail.hpp"

#include <algorithm>
#include <cmath>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/rezy/rezy.hpp"

namespace tekla::jakel_vyrezy {

namespace {

using drawing::diery::Obrys;
using drawing::diery::Vysledok;

// Turns cut-out records into wall outlines, one wall at a time. The order of the names here is the
// wall index the rest relies on: 0 and 1 are measured across h, 2 and 3 across b. Both public
// functions take the face-y intervals of a wall's cells from the same walk. For end cut-outs the
// intervals left standing shape a stepped end, and a new map is returned. For mid-length cut-outs
// the intervals taken away become notches or openings, written into the record itself.
const std::array<QString, 4>& steny() {
    static const std::array<QString, 4> s{QStringLiteral("v"), QStringLiteral("h"), QStringLiteral("o"),
                                          QStringLiteral("u")};
    return s;
}

double sirka_steny(int stena, double h, double b) { return stena < 2 ? h : b; }

// The face-y interval of every cell of wall `stena` on the grid (Z, Y) for
// which `rezana` says whether the cut takes it, with that verdict.
template <class F>
void bunky_steny(int stena, const std::vector<double>& Z, const std::vector<double>& Y, double b, F&& f) {
    // n planes bound n − 1 cells, so an empty plane list gives no cells.
    const int nr = static_cast<int>(Z.size()) - 1, nc = static_cast<int>(Y.size()) - 1;
    if (stena < 2) {
        const int c = stena == 0 ? 0 : nc - 1;
        for (int q = 0; q < nr; ++q) f(Bunka{c, q}, Z[q], Z[q + 1]);
    } else {
        const int rr = stena == 2 ? nr - 1 : 0;
        // Depth runs against face y, so these intervals arrive from high y to low. With b = 50,
        // the column between depths 0 and 5 is face y 45 to 50. Callers must not count on rising
        // order.
        for (int c = 0; c < nc; ++c) f(Bunka{c, rr}, b - Y[c + 1], b - Y[c]);
    }
}

// The corner order matters: points 0 and 3 form the start, 1 and 2 the far end, which is how the
// end cut-outs pick them apart.
Obrys obdlznik(double L, double W) {
    return {drawing::diery::bod(0.0, 0.0), drawing::diery::bod(L, 0.0), drawing::diery::bod(L, W), drawing::diery::bod(0.0, W)};
}

double jakel_vyrezy_obrysy_r2(double x) { return base::py::round(x, 2); }

}  // namespace

// ---------------------------------------------------------------------------
// End cut-outs

std::optional<base::OrderedMap<QString, Obrys>> _ak_vyrezov_m(const Vysledok& r, const std::vector<VyrezKonca>& vyrezy) {
    // The record is only read here. An empty result means refusal, and one unsuitable wall refuses
    // all four.
    const double L = r.dlzka, h = r.h, b = r.b;
    base::OrderedMap<QString, Obrys> out;
    for (int stena = 0; stena < 4; ++stena) {
        const QString& f = steny()[stena];
        const double W = sirka_steny(stena, h, b);
        const Obrys* ulozeny = r.ak.get(f);
        const Obrys zakl = ulozeny && !ulozeny->empty() ? *ulozeny : obdlznik(L, W);
        if (zakl.size() != 4) return std::nullopt;
        // Each end is held as its own chain from y = 0 to y = W, with y straightened to those
        // values and radii set to 0; only x is kept from the stored corners.
        std::array<Obrys, 2> konce{Obrys{drawing::diery::bod(zakl[0].x, 0.0, 0.0), drawing::diery::bod(zakl[3].x, W, 0.0)},
                                   Obrys{drawing::diery::bod(zakl[1].x, 0.0, 0.0), drawing::diery::bod(zakl[2].x, W, 0.0)}};
        for (const VyrezKonca& v : vyrezy) {
            const int i = v.koniec == 0 ? 0 : 1;
            const double plny = i == 0 ? 0.0 : L;
            // A step can only start from a straight end at 0 or L. This also refuses a second
            // record for an end that an earlier one has already stepped on this wall. The negated
            // test refuses NaN too.
            for (const drawing::diery::Bod& p : konce[i])
                if (!(std::abs(p.x - plny) <= 0.05)) return std::nullopt;
            std::vector<std::pair<double, double>> ost;
            bunky_steny(stena, v.Z, v.Y, b, [&](Bunka bu, double lo, double hi) {
                // The box is half open: {0, 2, 2, 3} takes columns 0 and 1 in row 2.
                const bool vzata = v.box[0] <= bu.first && bu.first < v.box[1] && v.box[2] <= bu.second &&
                                   bu.second < v.box[3];
                if (!vzata) ost.push_back({lo, hi});
            });
            // 0 and W are put in by hand, so a wall with no cell left still gets both end points,
            // at v.x.
            std::vector<double> hran{0.0, W};
            for (const auto& [lo, hi] : ost) {
                hran.push_back(lo);
                hran.push_back(hi);
            }
            std::sort(hran.begin(), hran.end());
            hran.erase(std::unique(hran.begin(), hran.end()), hran.end());
            // The end's x at height y: the full end where a cell is left, the cut's x elsewhere.
            // The 1e-06 slack must stay well below the 0.001 probe offset, or probes beside a
            // plane would read the wrong side.
            auto x_pri = [&](double y) {
                for (const auto& [lo, hi] : ost)
                    if (lo - 1e-06 <= y && y <= hi + 1e-06) return plny;
                return v.x;
            };
            Obrys body{drawing::diery::bod(x_pri(0.001), 0.0, 0.0)};
            // Each inner plane is probed just below and just above, and only a change of x adds a
            // step. With cell 0 to 5 left of W = 50 and a cut to 120, the start becomes (0, 0),
            // (0, 5), (120, 5), (120, 50).
            for (std::size_t k = 1; k + 1 < hran.size(); ++k) {
                const double yb = hran[k];
                const double x1 = x_pri(yb - 0.001), x2 = x_pri(yb + 0.001);
                if (std::abs(x1 - x2) > 1e-06) {
                    body.push_back(drawing::diery::bod(x1, yb, 0.0));
                    body.push_back(drawing::diery::bod(x2, yb, 0.0));
                }
            }
            body.push_back(drawing::diery::bod(x_pri(W - 0.001), W, 0.0));
            konce[i] = std::move(body);
        }
        Obrys obrys;
        // Rounding waits until both ends are joined, so the step tests above work on exact planes.
        for (const drawing::diery::Bod& p : drawing::rezy::polygon(konce[0], konce[1]))
            obrys.push_back(drawing::diery::bod(jakel_vyrezy_obrysy_r2(p.x), jakel_vyrezy_obrysy_r2(p.y), 0.0));
        out.insert_or_assign(f, std::move(obrys));
    }
    return out;
}

// ---------------------------------------------------------------------------
// Mid-length cut-outs

std::optional<QString> _ak_vyrezov_stredu_m(Vysledok& r, const std::vector<VyrezStredu>& vyrezy) {
    // Here an empty result means success; a text is the reason for refusal.
    const double L = r.dlzka, h = r.h, b = r.b;
    base::OrderedMap<QString, std::vector<ZarezOkraja>> zarezy;
    base::OrderedMap<QString, std::vector<Obrys>> otvory;
    for (const VyrezStredu& v : vyrezy) {
        for (int stena = 0; stena < 4; ++stena) {
            const QString& f = steny()[stena];
            const double W = sirka_steny(stena, h, b);
            std::vector<std::pair<double, double>> iv;
            bunky_steny(stena, v.Z, v.Y, b, [&](Bunka bu, double lo, double hi) {
                if (v.bunky.count(bu)) iv.push_back({lo, hi});
            });
            // Sorting is needed because the merge below compares an interval with the last run
            // only.
            std::sort(iv.begin(), iv.end());
            std::vector<std::pair<double, double>> behy;
            // Touching cells merge into one run, so a cut crossing a wall's corner is one notch.
            // Front-wall cells 0 to 8 and 8 to 50 give 0 to 50.
            for (const auto& [lo, hi] : iv) {
                if (!behy.empty() && lo <= behy.back().second + 1e-6)
                    behy.back().second = std::max(behy.back().second, hi);
                else
                    behy.push_back({lo, hi});
            }
            for (const auto& [a, c] : behy) {
                // This test must come first, as a full-width run would also pass as a notch from
                // the lower edge.
                if (a <= 1e-6 && c >= W - 1e-6)
                    return QStringLiteral("stena %1 prerezaná celou šírkou (x %2%3%4)")
                        .arg(f, base::py::qfmt_g(v.x_od), QString(QChar(0x2013)), base::py::qfmt_g(v.x_do));
                // The third field names the edge, 0 for y = 0 and 1 for y = W, and the last is the
                // depth from that edge. On a 150 wide wall a run from 90 to 150 is a notch 60 deep
                // from edge 1.
                if (a <= 1e-6)
                    zarezy[f].push_back(ZarezOkraja{jakel_vyrezy_obrysy_r2(v.x_od), jakel_vyrezy_obrysy_r2(v.x_do), 0, jakel_vyrezy_obrysy_r2(c)});
                else if (c >= W - 1e-6)
                    zarezy[f].push_back(ZarezOkraja{jakel_vyrezy_obrysy_r2(v.x_od), jakel_vyrezy_obrysy_r2(v.x_do), 1, jakel_vyrezy_obrysy_r2(W - a)});
                else
                    otvory[f].push_back(Obrys{drawing::diery::bod(jakel_vyrezy_obrysy_r2(v.x_od), jakel_vyrezy_obrysy_r2(a), 0.0),
                                              drawing::diery::bod(jakel_vyrezy_obrysy_r2(v.x_do), jakel_vyrezy_obrysy_r2(a), 0.0),
                                              drawing::diery::bod(jakel_vyrezy_obrysy_r2(v.x_do), jakel_vyrezy_obrysy_r2(c), 0.0),
                                              drawing::diery::bod(jakel_vyrezy_obrysy_r2(v.x_od), jakel_vyrezy_obrysy_r2(c), 0.0)});
            }
        }
    }
    // Every wall is built before any is stored: a refusal leaves the record
    // as it was.
    std::vector<std::pair<QString, Obrys>> nove;
    for (int stena = 0; stena < 4; ++stena) {
        const QString& f = steny()[stena];
        const std::vector<ZarezOkraja>* z = zarezy.get(f);
        // A wall with openings alone keeps its stored outline, or stays without one.
        if (!z || z->empty()) continue;
        const double W = sirka_steny(stena, h, b);
        const Obrys* ulozeny = r.ak.get(f);
        Obrys zakl = ulozeny && !ulozeny->empty() ? *ulozeny : obdlznik(L, W);
        // Only points with no radius get 0; a radius already set is kept.
        for (drawing::diery::Bod& p : zakl)
            if (!p.r) p.r = 0.0;
        Obrys n = drawing::rezy::vloz_zarezy(zakl, *z, W);
        // Every notch must add exactly four points: four corners with two notches make twelve. Any
        // other count means a notch did not fit on a straight edge, for example one replacing a
        // corner.
        if (n.size() != zakl.size() + 4 * z->size())
            return QStringLiteral("zárez steny %1 mimo rovnej hrany obrysu").arg(f);
        nove.push_back({f, std::move(n)});
    }
    for (auto& [f, n] : nove) r.ak.insert_or_assign(f, std::move(n));
    // Openings go after the inner contours the wall already has.
    for (auto& [f, o] : otvory) {
        std::vector<Obrys>& ik = r.ik[f];
        ik.insert(ik.end(), o.begin(), o.end());
    }
    return std::nullopt;
}

}  // namespace tekla::jakel_vyrezy
