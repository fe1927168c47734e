// Unfolding a view broken along x: the drawn-to-true mapping and its line
// tests, the unfolding itself, and the true size from segment dimensions.

#include <algorithm>
#include <cmath>
#include <limits>

#include <Eigen/Dense>

#include "base/py/pynum.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"
#include "tekla/zlomy/zlomy.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"
#include "drawing/diery/posuny.hpp"

namespace tekla::zlomy {

namespace {

// Two lines of one kind: the same line type, or both solid (an edge drawn
// "Continuous" on one side of a break and by its layer on the other is one
// edge).
bool jeden_typ(const QString& a, const QString& b) {
    // The _plna test lets two differently named types match when both count as solid; other types
    // must be equal by name.
    return a == b || (tekla::zahlbenia::_plna(a) && tekla::zahlbenia::_plna(b));
}

struct Bod {
    double x = 0.0, y = 0.0;
};
// Orders points by x, then by y. The oblique joins use it both ways round: to take the rightmost
// free end before a gap and the leftmost one after it.
bool zlomy_rozbal_pred(const Bod& a, const Bod& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

// Ends of the solid lines sorted by x, for the free-end test.
struct KonceCiar {
    // One line end; g is the index of its line in segs, so that a line can leave its own two ends
    // out of the test.
    struct Koniec {
        double x, y;
        int g;
    };
    std::vector<Koniec> k;
    // Both ends of each listed line are added, then the whole list is sorted by x. iny searches by
    // bisection, so it relies on this order.
    void pridaj(const std::vector<Ciara>& segs, const std::vector<int>& plne) {
        for (int i : plne) {
            const Ciara& c = segs[static_cast<size_t>(i)];
            k.push_back({c.x1, c.y1, i});
            k.push_back({c.x2, c.y2, i});
        }
        std::sort(k.begin(), k.end(), [](const Koniec& a, const Koniec& b) { return a.x < b.x; });
    }
    // Whether a line other than g ends strictly within 0.02 of (x, y).
    bool iny(double x, double y, int g) const {
        // Jumps to the first end at x - 0.02 and walks on to x + 0.02, so for x = 10 only ends
        // between 9.98 and 10.02 are compared in y.
        auto it = std::lower_bound(k.begin(), k.end(), x - 0.02, [](const Koniec& a, double v) { return a.x < v; });
        for (; it != k.end() && it->x <= x + 0.02; ++it)
            if (it->g != g && std::fabs(x - it->x) < 0.02 && std::fabs(y - it->y) < 0.02) return true;
        return false;
    }
};

// Vertical lines are sorted out with this before sklon is called, since the slope divides by x2 -
// x1.
bool zvisla_g(const Ciara& g) { return std::fabs(g.x2 - g.x1) < 0.000001; }
// Neither vertical nor horizontal, so sklon has a nonzero divisor for every line accepted here.
bool zlomy_rozbal_sikma(const Ciara& g) { return std::fabs(g.x2 - g.x1) > 0.000001 && std::fabs(g.y2 - g.y1) > 0.001; }

}  // namespace

// ---------------------------------------------------------------------------
// The rules of one unfolding

double PravidlaRozbalenia::fx(double xd) const {
    // Maps a drawn x to its unfolded drawn x: into mm, plus the shift of its segment, back to
    // drawn units. With X0 = 0, s = 10, segments 0..100 and 120..200 and shifts 0 and 140, drawn
    // 15 is 150 mm, lies in the second segment and becomes (150 + 140) / 10 = 29. Needs at least
    // one segment and one shift per segment.
    const double mm = p->x(xd);
    std::optional<int> i = p->usek(mm);
    // An x outside the segments, such as one in a gap, moves with the segment whose end is
    // nearest; on a tie the earlier segment wins.
    if (!i) {
        double naj = 0.0;
        for (size_t k = 0; k < p->useky.size(); ++k) {
            const double d = std::min(std::fabs(mm - p->useky[k].first), std::fabs(mm - p->useky[k].second));
            if (!i || d < naj) {
                i = static_cast<int>(k);
                naj = d;
            }
        }
    }
    return p->X0 + (mm + pos[static_cast<size_t>(*i)]) / s;
}

// Judged by x alone: a vertical line standing on a break limit counts whatever its height or line
// type. The unfolding leaves such lines out.
bool PravidlaRozbalenia::ciara_zlomu(double x1, double x2) const {
    if (!(std::fabs(x1 - x2) < 0.001)) return false;
    return std::any_of(p->zlomy_k.begin(), p->zlomy_k.end(), [&](double z) { return std::fabs(x1 - z) < 0.02; });
}

// Drawn y per drawn x, the same for either direction of the line. The caller must have ruled out
// vertical lines.
double PravidlaRozbalenia::sklon(const Ciara& g) { return (g.y2 - g.y1) / (g.x2 - g.x1); }

// g is an index into segs, and its own ends do not count. This scans all solid lines; the
// unfolding makes the same test through the sorted KonceCiar.
bool PravidlaRozbalenia::volny(double x, double y, int g) const {
    for (int i : plne_) {
        if (i == g) continue;
        const Ciara& c = (*segs)[static_cast<size_t>(i)];
        if ((std::fabs(x - c.x1) < 0.02 && std::fabs(y - c.y1) < 0.02) ||
            (std::fabs(x - c.x2) < 0.02 && std::fabs(y - c.y2) < 0.02))
            return false;
    }
    return true;
}

// Distance of a point from the endless line through g after unfolding, as cross product over
// length. qx must already be unfolded, while g is still in its folded position and is mapped here.
// For g unfolded to (0,0)-(10,0) and the point (4, 0.3) it gives 3 / 10 = 0.3.
double PravidlaRozbalenia::mimo_priamky(double qx, double qy, const Ciara& g) const {
    const double ax = fx(g.x1), ay = g.y1, cx = fx(g.x2), cy = g.y2;
    const double dx = cx - ax, dy = cy - ay;
    return std::fabs(dx * (qy - ay) - dy * (qx - ax)) / std::hypot(dx, dy);
}

bool PravidlaRozbalenia::v_medzere(double xd) const {
    const double mm = p->x(xd);
    for (size_t k = 0; k + 1 < p->useky.size(); ++k) {
        const double a = p->useky[k].second, b = p->useky[k + 1].first;
        if (b - a > 0 && std::fabs(mm - (a + b) / 2) <= 0.15 * (b - a) + 0.05) return true;
    }
    return false;
}

std::vector<std::optional<std::pair<double, double>>> _rozsahy_x_oblukov(
    const std::vector<Obluk>& arcs, const std::function<std::optional<double>(double)>& fx) {
    // One entry per arc in the order of arcs, so callers can pair them by index; an arc with a
    // point that fx cannot map gets none.
    std::vector<std::optional<std::pair<double, double>>> out;
    out.reserve(arcs.size());
    for (const Obluk& o : arcs) {
        // An end angle not above the start runs through zero: 350 to 10 becomes 350 to 370, and
        // equal angles become a full turn.
        const double a0 = o.a0, a1 = o.a1 > o.a0 ? o.a1 : o.a1 + 360;
        std::vector<double> uhly{a0, a1};
        // Every quarter-circle angle strictly inside the sweep, wherever the
        // sweep lies; more than two turns add no new x.
        const double k0 = std::floor(a0 / 90.0) + 1;
        // The extreme x of a circle lies at multiples of 180 degrees, so the end points alone can
        // miss it. For 350 to 370 the loop starts at k = 4 and adds 360, which brings in cx + r.
        for (double k = k0; k * 90 < a1 && k < k0 + 8; ++k) uhly.push_back(k * 90);
        std::optional<std::pair<double, double>> r;
        bool vsetky = true;
        for (double u : uhly) {
            const std::optional<double> x = fx(o.cx + o.r * std::cos(base::py::radians(u)));
            if (!x) {
                vsetky = false;
                break;
            }
            if (!r) r = std::pair{*x, *x};
            r->first = std::min(r->first, *x);
            r->second = std::max(r->second, *x);
        }
        out.push_back(vsetky ? r : std::nullopt);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Segment shifts

drawing::diery::RieseniePosunov posuny_pohladu(const Pohlad11& p, double dlzka) {
    // Hands the solver the mm data of the model: segments, break limits, horizontal dimensions and
    // both ends.
    drawing::diery::PohladUseky u;
    u.useky = p.useky;
    u.zlomy = p.zlomy;
    u.vod = p.vod;
    u.x0 = p.x0;
    u.x1 = p.x1;
    // Holds p by reference, so u must not outlive this call's p.
    u.usek = [&p](double x) { return p.usek(x); };
    return drawing::diery::ries_posuny(u, dlzka);
}

// ---------------------------------------------------------------------------
// The unfolding

TPohladPtr _rozbal_zlomy(const TPohladPtr& vp, double s, double celkom,
                         const std::optional<std::vector<double>>& zlomy_k,
                         const std::optional<std::vector<std::optional<double>>>& posuny, const RiesicPosunov& riesic) {
    // Returns vp itself when there is no break, null when the view cannot be unfolded, and
    // otherwise a new view. Callers must tell the first two apart.
    if (!vp) return nullptr;
    TPohlad& v = *vp;
    Pohlad11 p(v, s);
    // Given limits, in drawn units, replace those the model found. The mm limits and the segments
    // are then rebuilt from them, because the shifts, fx and the gap edges all index the same
    // segments.
    if (zlomy_k) p.zlomy_k = *zlomy_k;
    p.zlomy.clear();
    for (double z : p.zlomy_k) p.zlomy.push_back(p.x(z));
    if (p.zlomy.empty()) return vp;
    // A break without its right edge cannot be unfolded.
    if (p.zlomy.size() % 2 != 0) return nullptr;
    {
        // Near end, break limits and far end in one row; each pair is a segment. With ends 0 and
        // 200 and limits 100 and 120 this gives 0..100 and 120..200. An even number of limits
        // leaves no value unpaired.
        std::vector<double> h{p.x0};
        h.insert(h.end(), p.zlomy.begin(), p.zlomy.end());
        h.push_back(p.x1);
        p.useky.clear();
        for (size_t i = 0; i + 1 < h.size(); i += 2) p.useky.emplace_back(h[i], h[i + 1]);
    }
    const size_t n_usekov = p.useky.size();

    std::vector<std::optional<double>> zoznam;
    double zv = 0.0;
    // An empty list counts as none given. With given shifts celkom is not used and the residual
    // stays 0.
    if (posuny && !posuny->empty()) {
        zoznam = *posuny;
    } else {
        drawing::diery::RieseniePosunov r = riesic ? riesic(p, celkom) : posuny_pohladu(p, celkom);
        if (!r.posuny) return nullptr;
        zoznam = std::move(*r.posuny);
        zv = r.zvysok;
    }
    // Written as a negated comparison so that a NaN residual is refused as well as one above 1 mm.
    if (zoznam.empty() || !(zv <= 1.0)) return nullptr;
    // One shift per segment, each known and finite.
    if (zoznam.size() != n_usekov) return nullptr;
    std::vector<double> pos;
    for (const std::optional<double>& x : zoznam) {
        if (!x || !std::isfinite(*x)) return nullptr;
        pos.push_back(*x);
    }

    // Indices into v.segs, which stays unchanged from here on; the lines of w are numbered
    // differently.
    std::vector<int> plne_;
    for (size_t i = 0; i < v.segs.size(); ++i)
        if (tekla::zahlbenia::_plna(v.segs[i].lt)) plne_.push_back(static_cast<int>(i));
    const size_t n_medzier = n_usekov - 1;
    // Drawn edges of gap k before unfolding; hrana_l and hrana_p below give the same edges after
    // it.
    auto xl = [&](size_t k) { return p.X0 + p.useky[k].second / s; };
    auto xp = [&](size_t k) { return p.X0 + p.useky[k + 1].first / s; };
    auto blizko = [](const Ciara& g, double x) { return std::fabs(g.x1 - x) < 0.02 || std::fabs(g.x2 - x) < 0.02; };

    // Oblique edges across a gap refine the shift of the next segment.
    for (size_t k = 0; k < n_medzier; ++k) {
        // Gaps must be taken from left to right: the shift worked out for segment k + 1 builds on
        // pos[k], which the previous round may have refined.
        std::vector<int> vlavo, vpravo;
        for (int i : plne_) {
            const Ciara& g = v.segs[static_cast<size_t>(i)];
            if (blizko(g, xl(k))) vlavo.push_back(i);
            if (blizko(g, xp(k))) vpravo.push_back(i);
        }
        bool hotovo = false;
        for (int i1 : vlavo) {
            const Ciara& g1 = v.segs[static_cast<size_t>(i1)];
            if (zvisla_g(g1)) continue;
            const double k1 = PravidlaRozbalenia::sklon(g1);
            // The gap width comes from dividing a height by the slope, so flat edges magnify small
            // errors in y: at slope 0.2 an error of 0.01 already becomes 0.05 in x.
            if (std::fabs(k1) < 0.2) continue;
            for (int i2 : vpravo) {
                if (i2 == i1) continue;
                const Ciara& g2 = v.segs[static_cast<size_t>(i2)];
                if (zvisla_g(g2)) continue;
                const double k2 = PravidlaRozbalenia::sklon(g2);
                // One per cent of the slope for steep edges, a fixed 0.01 for slopes up to 1.
                if (std::fabs(k1 - k2) > 0.01 * std::max(1.0, std::fabs(k1))) continue;
                const double e1y = std::fabs(g1.x1 - xl(k)) < 0.02 ? g1.y1 : g1.y2;
                const double e2y = std::fabs(g2.x1 - xp(k)) < 0.02 ? g2.y1 : g2.y2;
                // True gap width in mm, from the height the edge gains between its two stretches.
                // With slope 0.5, ends at y 2 and 10 and s = 10 it is 8 / 0.5 * 10 = 160.
                const double medzera = (e2y - e1y) / k1 * s;
                // The shift that puts the next segment medzera after this one: with segments
                // 0..100 and 120..200 and pos[k] = 0, 100 + 0 + 160 - 120 = 140.
                const double c = p.useky[k].second + pos[k] + medzera - p.useky[k + 1].first;
                // The edge may only fine-tune the shift: a value more than 1 mm off is ignored.
                // The first matching pair ends the search for this gap either way.
                if (std::fabs(c - pos[k + 1]) <= 1.0) pos[k + 1] = c;
                hotovo = true;
                break;
            }
            if (hotovo) break;
        }
    }

    // Filled after the refinement because fx reads its own copy of the shifts. p and segs are
    // borrowed pointers, valid only within this call.
    PravidlaRozbalenia R;
    R.p = &p;
    R.pos = pos;
    R.s = s;
    R.segs = &v.segs;
    R.plne_ = plne_;
    KonceCiar konce;
    konce.pridaj(v.segs, plne_);
    auto volny = [&](double x, double y, int g) { return !konce.iny(x, y, g); };

    // Starts from a full copy, so whatever is not rewritten below carries over unchanged.
    auto w = std::make_shared<TPohlad>(v);
    w->segs.clear();
    // Each end moves with its own segment, so a line drawn across a gap is stretched over it.
    for (const Ciara& c : v.segs)
        if (!R.ciara_zlomu(c.x1, c.x2)) w->segs.push_back({R.fx(c.x1), c.y1, R.fx(c.x2), c.y2, c.lt});

    std::vector<double> hrany;  // unfolded gap edges
    auto hrana_l = [&](size_t k) { return p.X0 + (p.useky[k].second + pos[k]) / s; };
    auto hrana_p = [&](size_t k) { return p.X0 + (p.useky[k + 1].first + pos[k + 1]) / s; };
    // These are the x values at which the bridges end, and the merging below accepts joints at
    // them alone.
    for (size_t k = 0; k < n_medzier; ++k) hrany.insert(hrany.end(), {hrana_l(k), hrana_p(k)});

    // Horizontal lines of every type are bridged, hidden ones too, but oblique ones only when
    // solid.
    std::vector<int> vod, sik;
    for (size_t i = 0; i < v.segs.size(); ++i) {
        const Ciara& c = v.segs[i];
        if (std::fabs(c.y1 - c.y2) < 0.001) vod.push_back(static_cast<int>(i));
        if (tekla::zahlbenia::_plna(c.lt) && zlomy_rozbal_sikma(c)) sik.push_back(static_cast<int>(i));
    }
    for (size_t k = 0; k < n_medzier; ++k) {
        const double l = xl(k), r = xp(k);
        // Bridges of horizontal edges.
        std::vector<int> vpravo;
        for (int i : vod)
            if (blizko(v.segs[static_cast<size_t>(i)], r)) vpravo.push_back(i);
        for (int i : vod) {
            const Ciara& g = v.segs[static_cast<size_t>(i)];
            if (!blizko(g, l)) continue;
            // A bridge needs a horizontal line of the same kind at the same height on the gap's
            // other side; an edge that stops at the break is not extended.
            const bool pokracuje = std::any_of(vpravo.begin(), vpravo.end(), [&](int j) {
                const Ciara& g2 = v.segs[static_cast<size_t>(j)];
                return std::fabs(g2.y1 - g.y1) < 0.001 && jeden_typ(g2.lt, g.lt);
            });
            if (pokracuje) w->segs.push_back({hrana_l(k), g.y1, hrana_p(k), g.y1, g.lt});
        }
        // Joins of oblique edges.
        for (int i1 : sik) {
            const Ciara& g1 = v.segs[static_cast<size_t>(i1)];
            // The rightmost end of g1 at or before the gap that no other solid line shares. An end
            // at a corner is finished and must not be continued.
            std::optional<Bod> e1;
            for (const Bod b : {Bod{g1.x1, g1.y1}, Bod{g1.x2, g1.y2}})
                if (b.x <= l + 0.02 && volny(b.x, b.y, i1) && (!e1 || zlomy_rozbal_pred(*e1, b))) e1 = b;
            if (!e1) continue;
            const double k1 = PravidlaRozbalenia::sklon(g1);
            const Bod m1{R.fx(e1->x), e1->y};
            std::optional<std::pair<Bod, int>> vyber;
            for (int i2 : sik) {
                if (i2 == i1) continue;
                const Ciara& g2 = v.segs[static_cast<size_t>(i2)];
                if (!(std::fabs(k1 - PravidlaRozbalenia::sklon(g2)) < 0.02)) continue;
                std::optional<Bod> e2;
                for (const Bod b : {Bod{g2.x1, g2.y1}, Bod{g2.x2, g2.y2}})
                    if (b.x >= r - 0.02 && volny(b.x, b.y, i2) && (!e2 || zlomy_rozbal_pred(b, *e2))) e2 = b;
                if (!e2) continue;
                // Parallel is not enough, so each end must also lie within 0.6 mm of the other
                // line after unfolding, which is 0.06 drawn at s = 10. A NaN distance fails too.
                if (!(R.mimo_priamky(R.fx(e2->x), e2->y, g1) <= 0.6 / s)) continue;
                if (!(R.mimo_priamky(m1.x, m1.y, g2) <= 0.6 / s)) continue;
                // The nearest matching stretch wins; at equal x the earlier one stays.
                if (!vyber || e2->x < vyber->first.x) vyber = std::pair{*e2, i2};
            }
            if (!vyber) continue;
            const Bod e2 = vyber->first;
            const int i2 = vyber->second;
            // Refuses a join that would pass over another stretch of the same slope. With two
            // breaks, the first and third stretches of an edge are not joined directly, since the
            // middle one has its ends between them; each gap gets its own join.
            const bool medzi = std::any_of(sik.begin(), sik.end(), [&](int i3) {
                if (i3 == i1 || i3 == i2) return false;
                const Ciara& g3 = v.segs[static_cast<size_t>(i3)];
                if (!(std::fabs(PravidlaRozbalenia::sklon(g3) - k1) < 0.02)) return false;
                auto vnutri = [&](double x) { return e1->x + 0.02 < x && x < e2.x - 0.02; };
                return vnutri(g3.x1) || vnutri(g3.x2);
            });
            if (medzi) continue;
            w->segs.push_back({m1.x, m1.y, R.fx(e2.x), e2.y, g1.lt});
        }
    }

    // Collinear pieces meeting at an unfolded gap edge become one line. Only
    // lines with an end within 0.002 in x of an edge can meet there, and
    // only they can end at such a joint, so the scans keep to them.
    auto pri_hrane = [&](const Ciara& g) {
        // A joint may lie 0.001 from the edge and a line end 0.001 from the joint; 0.0021 covers
        // both with a little room.
        return std::any_of(hrany.begin(), hrany.end(), [&](double h) {
            return std::fabs(g.x1 - h) <= 0.0021 || std::fabs(g.x2 - h) <= 0.0021;
        });
    };
    // Each merge replaces w->segs and makes the indices in kand stale, so the search starts
    // afresh. It ends because every merge leaves one line fewer. Pieces 0..10, 10..26 and 26..34
    // at one height need two merges to become 0..34.
    for (bool zlucil = true; zlucil;) {
        zlucil = false;
        std::vector<size_t> kand;
        for (size_t i = 0; i < w->segs.size(); ++i)
            if (pri_hrane(w->segs[i])) kand.push_back(i);
        for (size_t ia : kand) {
            for (size_t ib : kand) {
                if (ia == ib) continue;
                const Ciara& ga0 = w->segs[ia];
                const Ciara& gb0 = w->segs[ib];
                if (!jeden_typ(ga0.lt, gb0.lt)) continue;
                // Tries both directions of both lines, so that the end of the first meets the
                // start of the second. These are copies, and ga and gb point into them.
                const Ciara orient[4][2] = {
                    {ga0, gb0}, {ga0, _otoc(gb0)}, {_otoc(ga0), gb0}, {_otoc(ga0), _otoc(gb0)}};
                const Ciara* ga = nullptr;
                const Ciara* gb = nullptr;
                for (const auto& o : orient)
                    if (std::hypot(o[0].x2 - o[1].x1, o[0].y2 - o[1].y1) <= 0.001) {
                        ga = &o[0];
                        gb = &o[1];
                        break;
                    }
                if (!ga) continue;
                const double xm = ga->x2, ym = ga->y2;
                // Collinear lines that meet away from a gap edge were drawn as separate lines and
                // stay so.
                if (std::none_of(hrany.begin(), hrany.end(), [&](double h) { return std::fabs(xm - h) < 0.001; }))
                    continue;
                const double uax = ga->x2 - ga->x1, uay = ga->y2 - ga->y1;
                const double ubx = gb->x2 - gb->x1, uby = gb->y2 - gb->y1;
                const double la = std::hypot(uax, uay), lb = std::hypot(ubx, uby);
                // A line without length has no direction to compare.
                if (!(la >= 0.000000001 && lb >= 0.000000001)) continue;
                // The cross product limits the sine of the angle between them to 0.001; the
                // positive dot product refuses a line that doubles back over the other.
                if (!(std::fabs(uax * uby - uay * ubx) <= 0.001 * la * lb) || !(uax * ubx + uay * uby > 0)) continue;
                int pri_spoji = 0;
                for (size_t i : kand) {
                    const Ciara& c = w->segs[i];
                    if (jeden_typ(c.lt, ga->lt) &&
                        (std::hypot(c.x1 - xm, c.y1 - ym) <= 0.001 || std::hypot(c.x2 - xm, c.y2 - ym) <= 0.001))
                        ++pri_spoji;
                }
                // Exactly the two lines themselves may end here; a third line of the same kind
                // makes it a branching point, which is kept.
                if (pri_spoji != 2) continue;
                // Takes the line type of the first piece, which matters when two solid lines carry
                // different type names.
                const Ciara spojena{ga->x1, ga->y1, gb->x2, gb->y2, ga->lt};
                std::vector<Ciara> nove;
                nove.reserve(w->segs.size() - 1);
                for (size_t i = 0; i < w->segs.size(); ++i)
                    if (i != ia && i != ib) nove.push_back(w->segs[i]);
                nove.push_back(spojena);
                w->segs = std::move(nove);
                zlucil = true;
                break;
            }
            if (zlucil) break;
        }
    }

    // Dimension values stay as they are and only positions move. A horizontal one with a foot in
    // the middle of a gap is dropped, as the foot belongs to neither side; a vertical one just has
    // its dimension line moved.
    w->koty.clear();
    for (const Kota& k : v.koty) {
        Kota n = k;
        if (k.vodorovna) {
            if (R.v_medzere(k.a.x) || R.v_medzere(k.b.x)) continue;
            n.a = {R.fx(k.a.x), k.a.y};
            n.b = {R.fx(k.b.x), k.b.y};
        } else {
            n.ciara = R.fx(k.ciara);
        }
        w->koty.push_back(n);
    }
    // Arcs, and the circles of bolt groups below, move by their centre and keep their radius, so
    // they are not stretched even if they reach into a gap.
    for (Obluk& o : w->arcs) o.cx = R.fx(o.cx);
    for (Bolt& g : w->bolty) {
        for (Kruh& c : g.kruhy) c.cx = R.fx(c.cx);
        for (Usecka& c : g.ciary) {
            c.x1 = R.fx(c.x1);
            c.x2 = R.fx(c.x2);
        }
        for (KruhG& c : g.oblukyg) c.cx = R.fx(c.cx);
    }
    for (ZnackaDieryGeo& z : w->znacky_dier_geo) z.x = R.fx(z.x);
    for (ZnackaDieryGeo& z : w->znacky_dier_bez_odkazu) z.x = R.fx(z.x);
    // Ellipses move with their segments, as every other feature does.
    if (w->elipsy)
        for (Elipsa& e : *w->elipsy) {
            const double a = R.fx(e.x0), b = R.fx(e.x1);
            // Sorted again so that x0 stays the smaller value.
            e.x0 = std::min(a, b);
            e.x1 = std::max(a, b);
        }
    return w;
}

// ---------------------------------------------------------------------------
// True size and unfolding along the length

std::optional<double> _celkom_z_kot(TPohlad& v, double s) {
    // Finds the true size without an overall dimension: each dimension ties the shifts of two
    // segments, and the last shift gives the far end. The result is none unless the dimensions
    // link all segments and agree within 1 mm.
    const Pohlad11 p(v, s);
    const Eigen::Index n = static_cast<Eigen::Index>(p.useky.size());
    if (n < 2) return std::nullopt;
    std::vector<std::vector<double>> rows;
    std::vector<double> rhs;
    for (const Kota& k : p.vod) {
        // A foot in a gap belongs to no segment, so its dimension gives no equation.
        const std::optional<int> ia = p.usek(k.a.x), ib = p.usek(k.b.x);
        if (!ia || !ib) continue;
        std::vector<double> r(static_cast<size_t>(n), 0.0);
        // Adding and subtracting makes a dimension within one segment a row of zeros. It fixes no
        // shift, but its right side still enters the residual, so a value more than 1 mm off the
        // drawn distance voids the result.
        r[static_cast<size_t>(*ib)] += 1.0;
        r[static_cast<size_t>(*ia)] -= 1.0;
        rows.push_back(std::move(r));
        // How much longer the dimension is than its drawn distance: feet at 50 and 150 mm with the
        // value 240 give 140.
        rhs.push_back(k.hodnota - (k.b.x - k.a.x));
    }
    {
        // Holds the first segment at shift 0. Without this row all segments could slide together
        // and the rank would never reach n.
        std::vector<double> r(static_cast<size_t>(n), 0.0);
        r[0] = 1.0;
        rows.push_back(std::move(r));
        rhs.push_back(0.0);
    }
    const Eigen::Index m = static_cast<Eigen::Index>(rows.size());
    Eigen::MatrixXd A(m, n);
    Eigen::VectorXd B(m);
    for (Eigen::Index i = 0; i < m; ++i) {
        for (Eigen::Index j = 0; j < n; ++j) A(i, j) = rows[static_cast<size_t>(i)][static_cast<size_t>(j)];
        B(i) = rhs[static_cast<size_t>(i)];
    }
    if (!B.allFinite()) return std::nullopt;
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(A, Eigen::ComputeThinU | Eigen::ComputeThinV);
    const Eigen::VectorXd& sv = svd.singularValues();
    // Singular values below this limit, relative to the largest one, count as zero.
    const double prah = (sv.size() ? sv(0) : 0.0) * static_cast<double>(std::max(m, n)) *
                        std::numeric_limits<double>::epsilon();
    Eigen::Index rank = 0;
    for (Eigen::Index i = 0; i < sv.size(); ++i)
        if (sv(i) > prah) ++rank;
    // Some segment is not tied to the first: three segments with dimensions between the first two
    // only give rank 2.
    if (rank < n) return std::nullopt;
    const Eigen::VectorXd sol = svd.solve(B);
    const double zvysok = (A * sol - B).cwiseAbs().maxCoeff();
    if (!(zvysok <= 1.0)) return std::nullopt;
    // The drawn far end in mm plus its segment's shift: 200 + 140 = 340.
    return p.x1 + sol(n - 1);
}

// Returns the view to use and its true size: the same view without a size when it has no break,
// null without a size when no candidate unfolds it.
std::pair<TPohladPtr, std::optional<double>> _rozbal_smer(const TPohladPtr& vp,
                                                         double s, const std::vector<std::optional<double>>& kandidati) {
    if (!vp) return {nullptr, std::nullopt};
    TPohlad& v = *vp;
    const Pohlad11 p(v, s);
    if (p.zlomy.empty()) return {vp, std::nullopt};
    const double tol = 0.6 / s;
    std::vector<double> cez;
    bool kriz = false;
    for (const Kota& k : v.koty) {
        if (!k.vodorovna) continue;
        const double xa = k.a.x, xb = k.b.x;
        // The feet may come in either order; each must stand within 0.6 mm, true size, of the
        // view's ends.
        if (std::fabs(std::min(xa, xb) - p.X0) <= tol && std::fabs(std::max(xa, xb) - p.X1) <= tol)
            cez.push_back(k.hodnota);
        // A foot in a gap has no segment and so differs from one that has, which also counts as
        // crossing.
        if (p.usek(p.x(xa)) != p.usek(p.x(xb))) kriz = true;
    }
    std::optional<double> retaz;
    // The chain is solved only when no dimension spans the whole view, since a stated size takes
    // precedence.
    if (kriz && cez.empty()) retaz = _celkom_z_kot(v, s);
    std::vector<std::optional<double>> zoznam;
    // Drops exact repeats and keeps the order, which is the order of trust: overall dimensions,
    // the chain, then the caller's candidates.
    auto pridaj = [&](std::optional<double> c) {
        if (std::find(zoznam.begin(), zoznam.end(), c) == zoznam.end()) zoznam.push_back(c);
    };
    for (double c : cez) pridaj(c);
    // Rounding lets a chain result such as 340.004 equal a candidate of 340, so the same size is
    // not tried twice.
    if (retaz && *retaz != 0.0) pridaj(base::py::round(*retaz, 2));
    // The caller's sizes are tried only when some dimension crosses a break; otherwise nothing in
    // the view could confirm them.
    if (kriz)
        for (const std::optional<double>& c : kandidati) pridaj(c);
    for (const std::optional<double>& c : zoznam) {
        // Skips absent, zero, negative and NaN sizes; the first size that unfolds is taken and
        // later ones are not compared with it.
        if (!c || !(*c > 0)) continue;
        if (TPohladPtr w = _rozbal_zlomy(vp, s, *c)) return {w, *c};
    }
    return {nullptr, std::nullopt};
}

}  // namespace tekla::zlomy
