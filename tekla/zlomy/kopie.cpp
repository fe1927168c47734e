// Whole-view copies: shift, scale, quarter turn and mirror about y = x.

#include <algorithm>
#include <utility>

#include "tekla/zlomy/zlomy.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"

namespace tekla::zlomy {

namespace {

using BodKopie = std::pair<double, double>;

// The copy shared by every member: a field-by-field copy with lines, arcs,
// hole groups and hole marks rebuilt through the point map P and the radius
// factor k. Dimensions, ellipse boxes and the outline are left to the caller.
template <class P>
TPohladPtr kopia(const TPohlad& v, const P& mapa, double k) {
    // The copy brings over every member, the shared countersink marks as the same objects; the
    // lists rebuilt below are cleared first, or the old entries would stay beside the mapped ones.
    auto w = std::make_shared<TPohlad>(v);
    w->segs.clear();
    w->segs.reserve(v.segs.size());
    for (const Ciara& c : v.segs) {
        const BodKopie a = mapa(c.x1, c.y1), b = mapa(c.x2, c.y2);
        w->segs.push_back({a.first, a.second, b.first, b.second, c.lt});
    }
    w->arcs.clear();
    w->arcs.reserve(v.arcs.size());
    for (const Obluk& o : v.arcs) {
        const BodKopie c = mapa(o.cx, o.cy);
        // The angles are taken over as they are, which holds for shift and scale; a caller that
        // turns or mirrors must correct them afterwards.
        w->arcs.push_back({c.first, c.second, k * o.r, o.a0, o.a1});
    }
    w->bolty.clear();
    w->bolty.reserve(v.bolty.size());
    for (const Bolt& g : v.bolty) {
        // Built field by field, not copied, so a field added to Bolt must be added here too or it
        // falls back to its default in every copied view.
        Bolt n;
        n.id = g.id;
        n.poradie = g.poradie;
        n.obluky = g.obluky;
        n.skryte = g.skryte;
        n.plne = g.plne;
        for (const Kruh& c : g.kruhy) {
            const BodKopie s = mapa(c.cx, c.cy);
            n.kruhy.push_back({s.first, s.second, k * c.r, c.lt});
        }
        for (const Usecka& c : g.ciary) {
            const BodKopie a = mapa(c.x1, c.y1), b = mapa(c.x2, c.y2);
            n.ciary.push_back({a.first, a.second, b.first, b.second});
        }
        for (const KruhG& c : g.oblukyg) {
            const BodKopie s = mapa(c.cx, c.cy);
            n.oblukyg.push_back({s.first, s.second, k * c.r});
        }
        w->bolty.push_back(std::move(n));
    }
    // Each pair holds a source list and its counterpart in the copy, so that both kinds of hole
    // mark go through the same map.
    for (auto [zo, do_] : {std::pair{&v.znacky_dier_geo, &w->znacky_dier_geo},
                           std::pair{&v.znacky_dier_bez_odkazu, &w->znacky_dier_bez_odkazu}}) {
        do_->clear();
        for (const ZnackaDieryGeo& z : *zo) {
            const BodKopie b = mapa(z.x, z.y);
            do_->push_back({z.text, b.first, b.second});
        }
    }
    return w;
}

// The outline points mapped (x, y first, further values kept); a point of
// fewer than two values is refused.
template <class P>
void mapuj_obrys(TPohlad& w, const TPohlad& v, const P& mapa) {
    const auto mapuj = [&](const std::vector<std::vector<double>>& obrys) {
        std::vector<std::vector<double>> out;
        out.reserve(obrys.size());
        for (const std::vector<double>& b : obrys) {
            if (b.size() < 2)
                throw ChybaPohladu(QStringLiteral("pohľad %1: bod obrysu má menej ako dve súradnice").arg(v.vid));
            std::vector<double> n = b;
            const BodKopie m = mapa(b[0], b[1]);
            n[0] = m.first;
            n[1] = m.second;
            out.push_back(std::move(n));
        }
        return out;
    };
    // Done before the return below, so inner outlines are mapped even when the view has no outer
    // outline.
    if (v.vnutorne_kresba) {
        std::vector<std::vector<std::vector<double>>> vnutorne;
        for (const auto& o : *v.vnutorne_kresba) vnutorne.push_back(mapuj(o));
        w.vnutorne_kresba = std::move(vnutorne);
    }
    // An absent or empty outline stays as the copy brought it.
    if (!v.obrys_kresba || v.obrys_kresba->empty()) return;
    w.obrys_kresba = mapuj(*v.obrys_kresba);
}

// Ellipse boxes mapped corner by corner and ordered again (least x, least
// y, greatest x, greatest y).
template <class P>
void mapuj_elipsy(TPohlad& w, const TPohlad& v, const P& mapa) {
    if (!v.elipsy) return;
    std::vector<Elipsa> out;
    out.reserve(v.elipsy->size());
    for (const Elipsa& e : *v.elipsy) {
        const BodKopie a = mapa(e.x0, e.y0), b = mapa(e.x1, e.y1);
        // A turn can swap which corner is least: under (y, -x) the box 1, 2, 3, 5 has corners (2,
        // -1) and (5, -3), which are ordered to 2, -3, 5, -1.
        out.push_back({std::min(a.first, b.first), std::min(a.second, b.second), std::max(a.first, b.first),
                       std::max(a.second, b.second)});
    }
    w.elipsy = std::move(out);
}

// Shift and scale: both points of every dimension through the map, the
// dimension line with them (y of a horizontal, x of a vertical one).
template <class P>
void mapuj_koty(TPohlad& w, const TPohlad& v, const P& mapa) {
    w.koty.clear();
    w.koty.reserve(v.koty.size());
    for (const Kota& k : v.koty) {
        Kota n = k;
        const BodKopie a = mapa(k.a.x, k.a.y), b = mapa(k.b.x, k.b.y);
        n.a = {a.first, a.second};
        n.b = {b.first, b.second};
        // The unused coordinate can be 0 because shift and scale treat x and y apart. A horizontal
        // dimension line at y = 20 shifted by (10, 5) maps to (10, 25), and 25 is kept. A map that
        // swaps the axes cannot go through here.
        const BodKopie c = k.vodorovna ? mapa(0.0, k.ciara) : mapa(k.ciara, 0.0);
        n.ciara = k.vodorovna ? c.second : c.first;
        w.koty.push_back(n);
    }
}

}  // namespace

// Swaps the two ends of a line, keeping its place and line type; no turning is involved.
Ciara _otoc(const Ciara& g) { return {g.x2, g.y2, g.x1, g.y1, g.lt}; }

TPohladPtr _posun_pohlad(const TPohlad& v, double dx, double dy) {
    const auto mapa = [&](double x, double y) { return BodKopie{x + dx, y + dy}; };
    TPohladPtr w = kopia(v, mapa, 1.0);
    mapuj_koty(*w, v, mapa);
    mapuj_elipsy(*w, v, mapa);
    mapuj_obrys(*w, v, mapa);
    return w;
}

// Scales about the origin, radii by the same `f` as the coordinates, so `f` has to be positive for
// them to stay positive.
TPohladPtr _skaluj_pohlad(const TPohlad& v, double f) {
    const auto mapa = [&](double x, double y) { return BodKopie{f * x, f * y}; };
    TPohladPtr w = kopia(v, mapa, f);
    mapuj_koty(*w, v, mapa);
    mapuj_elipsy(*w, v, mapa);
    mapuj_obrys(*w, v, mapa);
    return w;
}

// A quarter turn clockwise about the origin: (1, 0) goes to (0, -1).
TPohladPtr _otoc_pohlad(const TPohlad& v) {
    const auto mapa = [](double x, double y) { return BodKopie{y, -x}; };
    TPohladPtr w = kopia(v, mapa, 1.0);
    // Angles are not brought back into 0 to 360: an arc from 0 to 90 becomes one from -90 to 0.
    for (Obluk& o : w->arcs) {
        o.a0 -= 90;
        o.a1 -= 90;
    }
    w->koty.clear();
    for (const Kota& k : v.koty) {
        Kota n = k;
        if (k.vodorovna) {
            // A horizontal dimension from x = 10 to 40 at y = 5 becomes a vertical one from y =
            // -40 to -10 at x = 5. The negation reverses the ends, hence the ordering; `ciara`
            // keeps its value, as the old y is the new x.
            const double lo = std::min(-k.a.x, -k.b.x), hi = std::max(-k.a.x, -k.b.x);
            n.a = {0.0, lo};
            n.b = {0.0, hi};
            n.vodorovna = false;
        } else {
            // A vertical dimension at x = 7 from y = 2 to 9 becomes a horizontal one at y = -7
            // from x = 2 to 9. The ends carry only the measured coordinate; the other is set to 0.
            const double lo = std::min(k.a.y, k.b.y), hi = std::max(k.a.y, k.b.y);
            n.a = {lo, 0.0};
            n.b = {hi, 0.0};
            n.vodorovna = true;
            n.ciara = -k.ciara;
        }
        w->koty.push_back(n);
    }
    mapuj_obrys(*w, v, mapa);
    mapuj_elipsy(*w, v, mapa);
    return w;
}

TPohladPtr _transponuj(const TPohlad& v) {
    const auto mapa = [](double x, double y) { return BodKopie{y, x}; };
    TPohladPtr w = kopia(v, mapa, 1.0);
    // The mirror reverses the sweep, so the ends change places to keep it counter-clockwise: 0 to
    // 30 becomes 60 to 90. Reading from `v` keeps the old a0 available after the new one is
    // written; `kopia` keeps the arcs in order, so the indices agree.
    for (size_t i = 0; i < v.arcs.size(); ++i) {
        w->arcs[i].a0 = 90 - v.arcs[i].a1;
        w->arcs[i].a1 = 90 - v.arcs[i].a0;
    }
    w->koty.clear();
    for (const Kota& k : v.koty) {
        Kota n = k;
        n.a = {k.a.y, k.a.x};
        n.b = {k.b.y, k.b.x};
        // Only the direction flips. `ciara` stays, since the y of a horizontal line is the x of
        // its mirrored, vertical one.
        n.vodorovna = !k.vodorovna;
        w->koty.push_back(n);
    }
    // Makes the list present even when the source has none; the mapping then replaces it only if
    // the source has one.
    w->elipsy = std::vector<Elipsa>{};
    mapuj_elipsy(*w, v, mapa);
    mapuj_obrys(*w, v, mapa);
    return w;
}

}  // namespace tekla::zlomy
