/*
 * Recovers the dimensions of a flat drawing and the scale they imply, from both DIMENSION entities
 * and loose geometry. For the loose kind, thin lines and dimension ends (arrowheads, ticks, dots)
 * are gathered first, number texts are paired with facing ends into candidates, and the candidates
 * are scored against a scale, which is estimated from them when the caller gives none. Later steps
 * refine that scale from the accepted records or test the title block's scale against the views.
 * Repeated readings of one document are shared through a thread-local holder that lives as long as
 * the outermost DrzKoty; without it the same functions read the model space afresh on each call.
 */
#include "flat/kresba/koty.hpp"
#include "flat/kresba/koty_detail.hpp"
#include "flat/kresba/pohlady.hpp"
#include "flat/kresba/pohlady_detail.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <variant>

#include "base/errors.hpp"
#include "base/figury.hpp"
#include "base/py/medzery.hpp"
#include "base/zhluky.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diery/posuny.hpp"
#include "drawing/diery/prierez.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/entities/mtext.hpp"
#include "dxf/tools/dimension.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/entity_detail.hpp"
#include "flat/plochy/susedia.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"

namespace flat::kresba {

namespace py = base::py;

namespace {

double koty_dlzka(double ax, double ay, double bx, double by) { return std::hypot(bx - ax, by - ay); }

// Lines sorted by one coordinate, for the searches of a band around a value.
struct Pas {
    std::vector<std::pair<double, int>> kluce;  // (coordinate, index), sorted
    // Has to run after the last key is added and before pre_pas, whose binary searches assume
    // sorted keys. Equal coordinates are ordered by index.
    void zorad() { std::sort(kluce.begin(), kluce.end()); }
    // The indices whose coordinate lies within [s - d, s + d] (with a margin
    // of 1e-9 so that a value the caller's exact test accepts is never left
    // out); the caller applies the exact test.
    template <class F>
    void pre_pas(double s, double d, F&& f) const {
        // The extreme indices make both bounds inclusive: a key whose coordinate equals a bound is
        // found whatever its index.
        auto lo = std::lower_bound(kluce.begin(), kluce.end(), std::make_pair(s - d - 1e-9, INT_MIN));
        auto hi = std::upper_bound(kluce.begin(), kluce.end(), std::make_pair(s + d + 1e-9, INT_MAX));
        for (auto it = lo; it != hi; ++it) f(it->second);
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Thin lines and dimension ends

namespace {

// The readings a DrzKoty keeps for its drawing.
struct DrzaneKoty {
    // The document is known by its address alone, so it must outlive the holder, and a change to
    // its entities while the holder lives is not seen in readings already kept.
    const dxf::entities::Document* doc = nullptr;
    // Two slots, because _cierky_kot gives different ends for the same document when the chain
    // mode is set; one slot would hand the result of one mode to the other.
    std::optional<std::vector<plochy::Sipka>> sipky[2];  // without and with the chain mode
    std::optional<std::vector<plochy::TenkaCiara>> tenke;
    // Keyed by the exact double, so units that differ in the last bit are read and kept
    // separately.
    std::map<double, std::vector<plochy::Kota>> dimension;  // by the drawing unit
    std::optional<std::vector<std::pair<double, double>>> symboly_dier;
};
// One holder per thread, null while no DrzKoty is alive on it; the readings therefore need no
// lock.
thread_local DrzaneKoty* t_koty = nullptr;

// Null also when the holder belongs to another document; the callers then compute directly and
// keep nothing.
DrzaneKoty* drzane(const dxf::entities::Document& doc) { return t_koty && t_koty->doc == &doc ? t_koty : nullptr; }

// An attribute that is missing or holds something other than a bool counts as chain mode off.
bool retaz_kot(const dxf::entities::Document& doc) {
    if (const std::any* a = doc.attr(drawing::diely::VLB_RETAZ))
        if (const bool* b = std::any_cast<bool>(a)) return *b;
    return false;
}

// Declared ahead because the keeping wrappers below call them before their definitions, which
// follow in a later block of the same unnamed namespace.
std::vector<plochy::TenkaCiara> tenke_ciary(dxf::entities::Document& doc);
std::vector<plochy::Sipka> sipky(dxf::entities::Document& doc);
std::vector<plochy::Kota> koty_dimension(dxf::entities::Document& doc, double jednotka);

}  // namespace

// The outermost holder on a thread wins. A nested one leaves t_koty as it is, even when made for
// another document, and does not become its owner; that other document is then read without
// keeping.
DrzKoty::DrzKoty(const dxf::entities::Document& doc) {
    if (t_koty) return;
    t_koty = new DrzaneKoty{&doc, {}, {}, {}};
    vlastna_ = true;
}

// Only the owner frees the readings, so a nested holder going out of scope leaves them to the
// outer one. As t_koty is per thread, a holder has to be destroyed on the thread that made it.
DrzKoty::~DrzKoty() {
    if (!vlastna_) return;
    delete t_koty;
    t_koty = nullptr;
}

// Reads on the first call and returns a copy of the kept list afterwards, so a caller may change
// its result without touching what later callers get.
std::vector<plochy::TenkaCiara> tenke_ciary_modelu(dxf::entities::Document& doc) {
    DrzaneKoty* d = drzane(doc);
    if (!d) return tenke_ciary(doc);
    if (!d->tenke) d->tenke = tenke_ciary(doc);
    return *d->tenke;
}

// The chain mode is looked up on each call, so switching the attribute while the holder lives
// selects the other slot instead of returning stale ends.
std::vector<plochy::Sipka> sipky_kot(dxf::entities::Document& doc) {
    DrzaneKoty* d = drzane(doc);
    if (!d) return sipky(doc);
    std::optional<std::vector<plochy::Sipka>>& m = d->sipky[retaz_kot(doc) ? 1 : 0];
    if (!m) m = sipky(doc);
    return *m;
}

// An empty result is kept like any other, so a drawing without usable DIMENSION entities is also
// scanned once per unit.
std::vector<plochy::Kota> koty_z_dimension(dxf::entities::Document& doc, double jednotka) {
    DrzaneKoty* d = drzane(doc);
    if (!d) return koty_dimension(doc, jednotka);
    auto it = d->dimension.find(jednotka);
    if (it == d->dimension.end()) it = d->dimension.emplace(jednotka, koty_dimension(doc, jednotka)).first;
    return it->second;
}

namespace {

// Keeps the lines lighter than HRUBA whose line type is neither "os" nor "skryta". The order of
// the query is preserved, and it matters: _pata takes the first line that fits.
std::vector<plochy::TenkaCiara> tenke_ciary(dxf::entities::Document& doc) {
    std::vector<plochy::TenkaCiara> out;
    for (const dxf::entities::Entity* e : doc.modelspace().query("LINE")) {
        if (plochy::_lw(*e) >= plochy::HRUBA) continue;
        const QString druh = plochy::_druh_lt(*e);
        if (druh == QLatin1String("os") || druh == QLatin1String("skryta")) continue;
        const dxf::entities::Line* l = e->as<dxf::entities::Line>();
        const dxf::tags::Vec3 a = l->start(), b = l->end();
        out.push_back({a.x, a.y, b.x, b.y});
    }
    return out;
}

// Arrowheads are sought as triangles, drawn either as polylines or as SOLID entities; ticks and
// dots are appended after them. Each end is stored as its tip and a unit direction pointing out of
// the tip.
std::vector<plochy::Sipka> sipky(dxf::entities::Document& doc) {
    using Body = std::vector<std::pair<double, double>>;
    std::vector<Body> kandidati;
    for (const dxf::entities::Entity* e : doc.modelspace().query("LWPOLYLINE")) {
        Body b = plochy::_body_wcs(*e);
        // A triangle closed by repeating its first point has four points; dropping the repeat lets
        // it pass the test for three corners below.
        if (b.size() == 4 && koty_dlzka(b[3].first, b[3].second, b[0].first, b[0].second) < 1e-6) b.pop_back();
        kandidati.push_back(std::move(b));
    }
    for (const dxf::entities::Entity* e : doc.modelspace().query("SOLID")) {
        const dxf::entities::Solid* s = e->as<dxf::entities::Solid>();
        // Corners through the entity's own coordinate system: a mirrored
        // arrowhead (extrusion 0, 0, -1) lies at its true place.
        const dxf::geom::OCS ocs(dxf::tags::to_vec3(e->dxf().value("extrusion"), dxf::tags::Vec3{0, 0, 1}));
        Body b;
        for (int i = 0; i < 4; ++i) {
            if (!s->has_vertex(i)) continue;
            const dxf::tags::Vec3 p = ocs.to_wcs(s->vertex(i));
            // A SOLID triangle usually repeats a corner to fill its four vertices. Leaving out
            // corners closer than 1e-6 to an earlier one brings it to three, while a true
            // quadrilateral keeps four and is passed over.
            const bool blizko = std::any_of(b.begin(), b.end(), [&](const std::pair<double, double>& q) {
                return koty_dlzka(p.x, p.y, q.first, q.second) < 1e-6;
            });
            if (!blizko) b.emplace_back(p.x, p.y);
        }
        kandidati.push_back(std::move(b));
    }
    std::vector<plochy::Sipka> out;
    for (const Body& b : kandidati) {
        if (b.size() != 3) continue;
        const std::array<double, 3> s{koty_dlzka(b[0].first, b[0].second, b[1].first, b[1].second),
                                      koty_dlzka(b[1].first, b[1].second, b[2].first, b[2].second),
                                      koty_dlzka(b[2].first, b[2].second, b[0].first, b[0].second)};
        // Sizes are in drawing units: a side over 6 is too large for an arrowhead, and one under
        // 0.05 makes the triangle degenerate. The lower limit also keeps the height below away
        // from zero before it is used as a divisor.
        if (*std::max_element(s.begin(), s.end()) > 6.0 || *std::min_element(s.begin(), s.end()) < 0.05) continue;
        // The shortest side is taken as the base and the corner opposite it as the tip. For
        // corners (0, 0.5), (0, -0.5) and (3, 0) the base is 1 long with its middle at (0, 0), the
        // height is 3, and the end is stored as tip (3, 0) with direction (1, 0).
        const size_t k = size_t(std::min_element(s.begin(), s.end()) - s.begin());
        const auto& A = b[k];
        const auto& B = b[(k + 1) % 3];
        const auto& T = b[(k + 2) % 3];
        const double mx = (A.first + B.first) / 2.0, my = (A.second + B.second) / 2.0;
        const double dl = koty_dlzka(mx, my, T.first, T.second);
        // The height must be at least 1.2 times the base. An equilateral triangle, with a height
        // of about 0.87 of its side, is thus no arrowhead.
        if (dl < 1.2 * s[k]) continue;
        out.push_back({T.first, T.second, (T.first - mx) / dl, (T.second - my) / dl});
    }
    const plochy::BezHrubok& bez = plochy::bez_hrubok(doc);
    // Ticks are read when no arrowhead was found, or when the document's rule for drawings without
    // line weights is a PravidloHran. Otherwise short slanted lines in a drawing with arrowheads
    // are left alone.
    if (out.empty() || (bez && std::holds_alternative<plochy::PravidloHran>(*bez))) {
        const std::vector<plochy::Sipka> c = _cierky_kot(doc);
        out.insert(out.end(), c.begin(), c.end());
    }
    // Dots are added in every case, since a drawing may mix them with arrowheads.
    const std::vector<plochy::Sipka> d = _bodky_kot(doc);
    out.insert(out.end(), d.begin(), d.end());
    return out;
}

}  // namespace

// Finds small thin circles centred on a thin line that runs along an axis. A dot has no direction
// of its own, so it yields two opposite ends per axis, and _kandidati can use it as the lower or
// the upper end of a dimension, or as both in a chain.
std::vector<plochy::Sipka> _bodky_kot(dxf::entities::Document& doc) {
    std::vector<plochy::TenkaCiara> ciary;
    for (const dxf::entities::Entity* e : doc.modelspace().query("LINE")) {
        if (plochy::je_hrana(*e) || plochy::_os(*e)) continue;
        const dxf::entities::Line* l = e->as<dxf::entities::Line>();
        const dxf::tags::Vec3 a = l->start(), b = l->end();
        ciary.push_back({a.x, a.y, b.x, b.y});
    }
    // The start coordinate alone is enough as a key: the exact test requires the start to lie
    // within 0.02 of the centre, so a line outside the band would fail it anyway.
    Pas po_y, po_x;  // lines by their start's y and x
    for (int i = 0; i < int(ciary.size()); ++i) {
        po_y.kluce.emplace_back(ciary[size_t(i)].y1, i);
        po_x.kluce.emplace_back(ciary[size_t(i)].x1, i);
    }
    po_y.zorad();
    po_x.zorad();
    // A dot drawn twice is one: centres within a thousandth of a unit are one
    // place, however their digits round.
    base::Zhluky<2> videne(0.001);
    std::vector<plochy::Sipka> out;
    for (const dxf::entities::Entity* e : doc.modelspace().query("CIRCLE")) {
        const dxf::entities::Circle* c = e->as<dxf::entities::Circle>();
        const double r = c->radius();
        // Written as a negated range so that a radius that is no number is rejected as well.
        if (!(0.2 <= r && r <= 1.2)) continue;
        if (plochy::je_hrana(*e)) continue;
        // The centre in world coordinates: a mirrored dot lies at its true place.
        const dxf::tags::Vec3 s = c->ocs().to_wcs(c->center());
        const double cx = s.x, cy = s.y;
        // The size is read before pridaj can add a place; an index below that size means the
        // centre joined an earlier one. Circles refused by the tests above are not registered, so
        // a heavy circle does not hide a thin dot at the same centre.
        if (const std::size_t n = videne.size(); videne.pridaj({cx, cy}) < n) continue;
        bool vod = false, zvi = false;
        po_y.pre_pas(cy, 0.02, [&](int i) {
            const plochy::TenkaCiara& l = ciary[size_t(i)];
            // The line must be longer than the dot's diameter, which leaves out small marks lying
            // inside the circle. With a radius of 0.5 a line of 1.0 is refused and one of 1.1
            // passes. The centre may lie anywhere along it, its ends included.
            if (!vod && std::fabs(l.y1 - cy) < 0.02 && std::fabs(l.y2 - cy) < 0.02 &&
                std::min(l.x1, l.x2) - 0.02 <= cx && cx <= std::max(l.x1, l.x2) + 0.02 && std::fabs(l.x2 - l.x1) > 2 * r)
                vod = true;
        });
        po_x.pre_pas(cx, 0.02, [&](int i) {
            const plochy::TenkaCiara& l = ciary[size_t(i)];
            if (!zvi && std::fabs(l.x1 - cx) < 0.02 && std::fabs(l.x2 - cx) < 0.02 &&
                std::min(l.y1, l.y2) - 0.02 <= cy && cy <= std::max(l.y1, l.y2) + 0.02 && std::fabs(l.y2 - l.y1) > 2 * r)
                zvi = true;
        });
        if (vod) {
            out.push_back({cx, cy, 1.0, 0.0});
            out.push_back({cx, cy, -1.0, 0.0});
        }
        if (zvi) {
            out.push_back({cx, cy, 0.0, 1.0});
            out.push_back({cx, cy, 0.0, -1.0});
        }
    }
    return out;
}

// Reads slanted ticks as dimension ends. Short lines near 45 degrees are matched by their middles
// to long lines along an axis, the ticks on each long line are counted, and each tick then gives
// an end on the line or lines that most plausibly are dimension lines.
std::vector<plochy::Sipka> _cierky_kot(dxf::entities::Document& doc) {
    std::vector<std::pair<double, double>> kratke;
    std::vector<plochy::TenkaCiara> dlhe;
    for (const dxf::entities::Entity* e : doc.modelspace().query("LINE")) {
        if (plochy::je_hrana(*e) || plochy::_os(*e)) continue;
        const dxf::entities::Line* l = e->as<dxf::entities::Line>();
        const dxf::tags::Vec3 a = l->start(), b = l->end();
        const double dx = b.x - a.x, dy = b.y - a.y, d = std::hypot(dx, dy);
        // The two extents may differ by 15 % of the length, which allows about 6 degrees either
        // side of 45. For a length of 2, extents of 1.41 and 1.41 pass, while 1.6 and 1.2 differ
        // by 0.4 against an allowed 0.3 and fail.
        if (d <= 3.0 && std::fabs(std::fabs(dx) - std::fabs(dy)) <= 0.15 * d)
            kratke.emplace_back((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
        else if (d > 3.0 && (std::fabs(dy) < 1e-6 || std::fabs(dx) < 1e-6))
            dlhe.push_back({a.x, a.y, b.x, b.y});
    }
    // A tick belongs to a line when its middle lies on it within 0.05 and no more than 2.5 along
    // it from one of its ends. The second limit lets a dimension line overrun its ticks slightly,
    // but refuses a slanted mark in the middle of a long line.
    auto na_ciare = [](double cx, double cy, const plochy::TenkaCiara& l) {
        if (std::fabs(l.y1 - l.y2) < 1e-6)
            return std::fabs(cy - l.y1) <= 0.05 && std::min(l.x1, l.x2) - 0.05 <= cx && cx <= std::max(l.x1, l.x2) + 0.05 &&
                   std::min(std::fabs(cx - l.x1), std::fabs(cx - l.x2)) <= 2.5;
        // Reached for vertical lines: dlhe holds only lines along an axis, and the horizontal ones
        // have returned above.
        return std::fabs(cx - l.x1) <= 0.05 && std::min(l.y1, l.y2) - 0.05 <= cy && cy <= std::max(l.y1, l.y2) + 0.05 &&
               std::min(std::fabs(cy - l.y1), std::fabs(cy - l.y2)) <= 2.5;
    };
    // Every tick is tested against the lines whose coordinate across them lies
    // near its own (horizontal lines by y, the others by x): the same lines
    // the test against every line accepts.
    Pas vodorovne, zvisle;
    for (int k = 0; k < int(dlhe.size()); ++k) {
        const plochy::TenkaCiara& l = dlhe[size_t(k)];
        // Uses the same 1e-6 test as na_ciare, so a line is filed under the coordinate by which it
        // will be judged.
        if (std::fabs(l.y1 - l.y2) < 1e-6) vodorovne.kluce.emplace_back(l.y1, k);
        else zvisle.kluce.emplace_back(l.x1, k);
    }
    vodorovne.zorad();
    zvisle.zorad();
    std::vector<std::vector<int>> zhody(kratke.size());
    // How many ticks each long line carries. It must be complete for all ticks before the second
    // loop, which prefers lines with at least two, as a dimension line has one at either end.
    std::vector<int> pocet(dlhe.size(), 0);
    for (size_t t = 0; t < kratke.size(); ++t) {
        const auto [cx, cy] = kratke[t];
        auto skus = [&, cx = cx, cy = cy](int k) {
            if (na_ciare(cx, cy, dlhe[size_t(k)])) zhody[t].push_back(k);
        };
        vodorovne.pre_pas(cy, 0.05, skus);
        zvisle.pre_pas(cx, 0.05, skus);
        // The two searches deliver lines by coordinate; sorting by index restores drawing order,
        // on which the choice of the first line below depends.
        std::sort(zhody[t].begin(), zhody[t].end());
        for (int k : zhody[t]) ++pocet[size_t(k)];
    }
    bool retaz = false;
    // The same attribute that retaz_kot reads to pick the slot in sipky_kot, so a kept list always
    // matches the mode it was made in.
    if (const std::any* a = doc.attr(drawing::diely::VLB_RETAZ))
        if (const bool* b = std::any_cast<bool>(a)) retaz = *b;
    std::vector<plochy::Sipka> out;
    for (size_t t = 0; t < kratke.size(); ++t) {
        const std::vector<int>& z = zhody[t];
        if (z.empty()) continue;
        const auto [cx, cy] = kratke[t];
        std::vector<int> dve;
        for (int k : z)
            if (pocet[size_t(k)] >= 2) dve.push_back(k);
        // Without chain mode a tick gives one end, on the first line with two ticks. In chain mode
        // it gives one on each such line that continues the first: same axis, within 0.05 across.
        // With lines from 0 to 50 and from 50 to 90 at one height and ticks at 0, 50 and 90, the
        // tick at 50 closes the first dimension and opens the second.
        if (!retaz) {
            if (dve.size() > 1) dve.resize(1);
        } else if (!dve.empty()) {
            const plochy::TenkaCiara l0 = dlhe[size_t(dve.front())];
            const bool vod0 = std::fabs(l0.y1 - l0.y2) < 1e-6;
            std::vector<int> ta;
            for (int k : dve) {
                const plochy::TenkaCiara& l = dlhe[size_t(k)];
                const bool vod = std::fabs(l.y1 - l.y2) < 1e-6;
                if (vod != vod0) continue;
                if (vod ? std::fabs(l.y1 - l0.y1) <= 0.05 : std::fabs(l.x1 - l0.x1) <= 0.05) ta.push_back(k);
            }
            dve = std::move(ta);
        }
        // When no touching line carries two ticks, the first one touched is used, so the tick
        // still yields one end.
        const std::vector<int> pouzite = dve.empty() ? std::vector<int>{z.front()} : dve;
        for (int k : pouzite) {
            const plochy::TenkaCiara& l = dlhe[size_t(k)];
            // The end points away from the middle of its line, like an arrowhead drawn inside the
            // dimension, which _kandidati relies on to pair ends. The coordinate across is taken
            // from the line and not from the tick, so both ends of a dimension agree exactly. On a
            // line from 0 to 50 a tick at 50 points to +1 and a tick at 0 to -1.
            if (std::fabs(l.y1 - l.y2) < 1e-6)
                out.push_back({cx, l.y1, cx > (l.x1 + l.x2) / 2.0 ? 1.0 : -1.0, 0.0});
            else
                out.push_back({l.x1, cy, 0.0, cy > (l.y1 + l.y2) / 2.0 ? 1.0 : -1.0});
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Measured points

namespace {

// Tells whether l is an extension line through the point (x, y): perpendicular to the dimension,
// so vertical for a horizontal one, and reaching the point within t.
bool vynasacia(const plochy::TenkaCiara& l, double x, double y, bool vod, double t) {
    if (vod) return std::fabs(l.x1 - l.x2) < t && std::fabs(l.x1 - x) < t && std::min(l.y1, l.y2) - t <= y && y <= std::max(l.y1, l.y2) + t;
    return std::fabs(l.y1 - l.y2) < t && std::fabs(l.y1 - y) < t && std::min(l.x1, l.x2) - t <= x && x <= std::max(l.x1, l.x2) + t;
}

// Tells whether a line starting at a leaves the point p at a slant: a coincides with p within t,
// and the far end b is more than t away in both axes. A line that simply continues along an axis
// is no kink.
bool zalom(double px, double py, double ax, double ay, double bx, double by, double t) {
    return std::fabs(ax - px) < t && std::fabs(ay - py) < t && std::fabs(bx - ax) > t && std::fabs(by - ay) > t;
}

// Number of the grid cell holding v; with tol 0.05 a value of 12.34 falls in cell 247. Values
// beyond the range of long long are pinned to its limits, because converting such a double to an
// integer is undefined. Callers pass finite coordinates.
long long bunka_osi(double v, double tol) {
    const double c = py::round_half_even(v / tol);
    if (c >= 9.2e18) return LLONG_MAX;
    if (c <= -9.2e18) return LLONG_MIN;
    return static_cast<long long>(c);
}

}  // namespace

// Keeps a pointer to the list, so tenke must outlive the index and stay unchanged. A tolerance
// that is zero, negative or no number is refused, since the cells are found by dividing by it.
_PataIndex::_PataIndex(const std::vector<plochy::TenkaCiara>& tenke, double tol) : tenke_(&tenke), tol_(tol) {
    if (!(tol > 0.0)) throw base::ValueError(QStringLiteral("tolerancia indexu vynášacích čiar musí byť kladná"));
    for (int i = 0; i < int(tenke.size()); ++i) {
        const plochy::TenkaCiara& l = tenke[size_t(i)];
        // A line shorter than tol in both axes goes into both lists, just as vynasacia would
        // accept it in either direction.
        if (std::fabs(l.x1 - l.x2) < tol) vert_.emplace_back(l.x1, i);
        if (std::fabs(l.y1 - l.y2) < tol) vod_.emplace_back(l.y1, i);
    }
    std::sort(vert_.begin(), vert_.end());
    std::sort(vod_.begin(), vod_.end());
    // The keys alone, in the same order as the pairs, so a position found in one list is valid in
    // the other.
    for (const auto& [k, i] : vert_) vert_k_.push_back(k);
    for (const auto& [k, i] : vod_) vod_k_.push_back(k);
    for (int i = 0; i < int(tenke.size()); ++i) {
        const plochy::TenkaCiara& l = tenke[size_t(i)];
        // Ends with a coordinate that is no number can pass no kink test.
        if (std::isfinite(l.x1) && std::isfinite(l.y1)) konce_[bunka(l.x1, l.y1)].emplace_back(i, 0);
        if (std::isfinite(l.x2) && std::isfinite(l.y2)) konce_[bunka(l.x2, l.y2)].emplace_back(i, 1);
    }
}

std::pair<long long, long long> _PataIndex::bunka(double x, double y) const {
    return {bunka_osi(x, tol_), bunka_osi(y, tol_)};
}

// Gives the lines vynasacia would accept, in the order of the original list. The constructor
// already checked that they run across the dimension, so only position and reach are tested here.
// The search band is 1e-9 wider than the exact test, so rounding loses no line at its edge.
std::vector<int> _PataIndex::vynasacie(double x, double y, bool vod) const {
    const std::vector<double>& k = vod ? vert_k_ : vod_k_;
    const std::vector<std::pair<double, int>>& v = vod ? vert_ : vod_;
    const double s = vod ? x : y, t = tol_;
    const size_t lo = size_t(std::lower_bound(k.begin(), k.end(), s - t - 1e-9) - k.begin());
    const size_t hi = size_t(std::upper_bound(k.begin(), k.end(), s + t + 1e-9) - k.begin());
    std::vector<int> out;
    for (size_t p = lo; p < hi; ++p) {
        const plochy::TenkaCiara& l = (*tenke_)[size_t(v[p].second)];
        const bool ok = vod ? (std::fabs(l.x1 - x) < t && std::min(l.y1, l.y2) - t <= y && y <= std::max(l.y1, l.y2) + t)
                            : (std::fabs(l.y1 - y) < t && std::min(l.x1, l.x2) - t <= x && x <= std::max(l.x1, l.x2) + t);
        if (ok) out.push_back(v[p].second);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Finds the slanted line starting at the point and returns its far end. Ends closer than tol on an
// axis differ by at most one cell there, so the nine cells around the point hold all that can
// match.
std::optional<plochy::Bod> _PataIndex::zalomenie(double px, double py) const {
    if (!std::isfinite(px) || !std::isfinite(py)) return std::nullopt;
    const auto [gx, gy] = bunka(px, py);
    std::optional<std::pair<int, int>> naj;
    plochy::Bod b_naj;
    for (long long dx = -1; dx <= 1; ++dx)
        for (long long dy = -1; dy <= 1; ++dy) {
            // Saturated cells never wrap around.
            if ((dx < 0 && gx == LLONG_MIN) || (dx > 0 && gx == LLONG_MAX) || (dy < 0 && gy == LLONG_MIN) ||
                (dy > 0 && gy == LLONG_MAX))
                continue;
            auto it = konce_.find({gx + dx, gy + dy});
            if (it == konce_.end()) continue;
            for (const auto& [i, koniec] : it->second) {
                const plochy::TenkaCiara& l = (*tenke_)[size_t(i)];
                const double ax = koniec ? l.x2 : l.x1, ay = koniec ? l.y2 : l.y1;
                const double bx = koniec ? l.x1 : l.x2, by = koniec ? l.y1 : l.y2;
                if (!zalom(px, py, ax, ay, bx, by, tol_)) continue;
                // The smallest pair of line index and end wins, whatever order the cells are
                // visited in. That is the line the plain scan in _pata meets first.
                if (!naj || std::make_pair(i, koniec) < *naj) {
                    naj = std::make_pair(i, koniec);
                    b_naj = {bx, by};
                }
            }
        }
    if (!naj) return std::nullopt;
    return b_naj;
}

// Coordinate along the dimension of the point it really measures. Extension lines are sometimes
// bent aside to make room, so the foot is the far end of the slanted piece: for a tip at (20,
// 100), an extension line down to (20, 40) and a slant on to (23, 35), a horizontal dimension
// measures from 23. Without a bend the tip's own coordinate is returned.
double _pata(plochy::Bod hrot, bool vod, const std::vector<plochy::TenkaCiara>& tenke, double t) {
    for (const plochy::TenkaCiara& l : tenke) {
        if (!vynasacia(l, hrot.x, hrot.y, vod, t)) continue;
        for (int koniec = 0; koniec < 2; ++koniec) {
            const double px = koniec ? l.x2 : l.x1, py = koniec ? l.y2 : l.y1;
            for (const plochy::TenkaCiara& m : tenke) {
                if (zalom(px, py, m.x1, m.y1, m.x2, m.y2, t)) return vod ? m.x2 : m.y2;
                if (zalom(px, py, m.x2, m.y2, m.x1, m.y1, t)) return vod ? m.x1 : m.y1;
            }
        }
    }
    return vod ? hrot.x : hrot.y;
}

// The same search through the index, with extension lines and their ends tried in the same order
// as in the plain scan, so the first bend found is the same for an equal tolerance.
double _pata(plochy::Bod hrot, bool vod, const _PataIndex& index) {
    for (int i : index.vynasacie(hrot.x, hrot.y, vod)) {
        const plochy::TenkaCiara& l = index.tenke()[size_t(i)];
        for (const plochy::Bod p : {plochy::Bod{l.x1, l.y1}, plochy::Bod{l.x2, l.y2}})
            if (const std::optional<plochy::Bod> b = index.zalomenie(p.x, p.y)) return vod ? b->x : b->y;
    }
    return vod ? hrot.x : hrot.y;
}

// ---------------------------------------------------------------------------
// Candidates

std::vector<plochy::KandidatKoty> _kandidati(const plochy::Texty& texty, const std::vector<plochy::Sipka>& sipky,
                                             const std::vector<plochy::TenkaCiara>& tenke, double jednotka,
                                             bool poskodene) {
    // One text may yield several candidates, one for each fitting pair of neighbouring ends;
    // choosing among them is left to koty_zo_sipok. Tips, distances and spans are in drawn units,
    // while the value is multiplied by jednotka.
    std::vector<plochy::KandidatKoty> out;
    std::optional<_PataIndex> pata_ind;
    for (int it = 0; it < int(texty.size()); ++it) {
        const plochy::TextovyZaznam& t = texty[size_t(it)];
        const std::optional<double> v = plochy::cislo_textu(t.text);
        // In this mode the selection is turned round: texts that read as numbers are skipped, and
        // those that hold a digit but that neither reader accepts give candidates. Their value is
        // 0, so they must not reach _hodnotenie, which divides by it.
        if (poskodene) {
            if (v) continue;
            const base::figury::BezZapisu len_skuska;
            const base::figury::TextKoty k = base::figury::kota(t.text);
            if (k.merana || k.figura.ok() ||
                !std::any_of(t.text.begin(), t.text.end(), [](QChar c) { return c.isDigit(); }))
                continue;
        } else if (!v || *v <= 0) {
            continue;
        }
        const double hodnota = poskodene ? 0.0 : *v * jednotka;
        // The width of the text is estimated at 0.6 of its height per character. "1250" at height
        // 3 is taken as 7.2 wide, so when inserted at x = 100 it has its middle at 103.6.
        const double dlz = double(py::cp_len(t.text)) * t.h * 0.6;
        bool vod;
        double cx;
        if (t.rot == 0 || t.rot == 180) {
            vod = true;
            cx = t.x + dlz / 2.0;
        } else if (t.rot == 90) {
            vod = false;
            cx = t.y + dlz / 2.0;
        } else if (t.rot == 270) {
            vod = false;
            cx = t.y - dlz / 2.0;
        } else {
            continue;
        }
        // These three let one piece of code serve both directions: pol is the coordinate across
        // the dimension line, po the one along it, smer the pointing direction along it.
        auto pol = [&](const plochy::Sipka& s) { return vod ? s.hrot_y : s.hrot_x; };
        auto po = [&](const plochy::Sipka& s) { return vod ? s.hrot_x : s.hrot_y; };
        auto smer = [&](const plochy::Sipka& s) { return vod ? s.smer_x : s.smer_y; };
        std::vector<int> kand;
        for (int i = 0; i < int(sipky.size()); ++i) {
            const plochy::Sipka& s = sipky[size_t(i)];
            bool ok;
            if (t.rot == 0 || t.rot == 180) {
                // The dimension line is expected under the foot of the text, from 4 units below
                // its insertion point to 0.6 above. For a text turned by 90 degrees the same band
                // lies to the right in x, and for 270 to the left. Ends pointing across the text's
                // direction are excluded by the 0.2 limit.
                const double d = s.hrot_y - t.y;
                ok = std::fabs(s.smer_y) < 0.2 && -4.0 <= d && d <= 0.6;
            } else if (t.rot == 90) {
                const double d = s.hrot_x - t.x;
                ok = std::fabs(s.smer_x) < 0.2 && -0.6 <= d && d <= 4.0;
            } else {
                const double d = s.hrot_x - t.x;
                ok = std::fabs(s.smer_x) < 0.2 && -4.0 <= d && d <= 0.6;
            }
            if (ok) kand.push_back(i);
        }
        if (kand.size() < 2) continue;
        std::vector<double> ciary;
        // Rounding merges ends of one dimension line into a single value. Two values closer than
        // 0.08 can still gather the same ends and repeat a pair; koty_zo_sipok accepts a text
        // once, so a repeat gives no second dimension.
        for (int i : kand) ciary.push_back(py::round(pol(sipky[size_t(i)]), 2));
        std::sort(ciary.begin(), ciary.end());
        ciary.erase(std::unique(ciary.begin(), ciary.end()), ciary.end());
        for (double ciara : ciary) {
            std::vector<int> skup;
            for (int i : kand)
                if (std::fabs(pol(sipky[size_t(i)]) - ciara) < 0.08) skup.push_back(i);
            // The positions along the line, sorted, for the adjacency test.
            std::vector<double> polohy;
            for (int i : skup) polohy.push_back(po(sipky[size_t(i)]));
            std::sort(polohy.begin(), polohy.end());
            for (int ia : skup) {
                const plochy::Sipka& a = sipky[size_t(ia)];
                for (int ib : skup) {
                    const plochy::Sipka& b = sipky[size_t(ib)];
                    if (ia == ib || !(po(a) < po(b) - 0.05)) continue;
                    // Two arrangements are valid: ends pointing apart, with the line drawn between
                    // them, and ends pointing at each other from outside, as for a narrow span.
                    // Two ends pointing the same way belong to different dimensions.
                    const bool vnutri = smer(a) < 0 && smer(b) > 0;
                    const bool zvonku = smer(a) > 0 && smer(b) < 0;
                    if (!vnutri && !zvonku) continue;
                    // Distance from the middle of the text to the span, 0 when it lies within. For
                    // ends at 10 and 18 and a middle at 20.5 it is 2.5: too far for ends pointing
                    // apart (limit 1.5), accepted for ends pointing inwards (limit 12), whose text
                    // often stands beside the span.
                    const double vzd = std::max({po(a) - cx, cx - po(b), 0.0});
                    if ((vnutri && vzd > 1.5) || (zvonku && vzd > 12.0)) continue;
                    // Only neighbouring ends form a pair. With ends at 0, 50 and 90 the pair 0 and
                    // 90 is refused because 50 lies between; the 0.05 margins keep ends at
                    // practically the same place from blocking each other.
                    const auto medzi = std::upper_bound(polohy.begin(), polohy.end(), po(a) + 0.05);
                    if (medzi != polohy.end() && *medzi < po(b) - 0.05) continue;
                    // The index is built once, on the first pair that needs it, and only for more
                    // than 200 lines; for fewer the plain scan serves.
                    if (!pata_ind && tenke.size() > 200) pata_ind.emplace(tenke);
                    const double pa = pata_ind ? _pata({a.hrot_x, a.hrot_y}, vod, *pata_ind) : _pata({a.hrot_x, a.hrot_y}, vod, tenke);
                    const double pb = pata_ind ? _pata({b.hrot_x, b.hrot_y}, vod, *pata_ind) : _pata({b.hrot_x, b.hrot_y}, vod, tenke);
                    // The bends can move the two feet together or past each other. Requiring a
                    // span of at least 0.05 drops those pairs and keeps rozpatie positive, which
                    // the ratios in koty_zo_sipok divide by.
                    if (!(pb - pa >= 0.05)) continue;
                    const plochy::Bod bod_a = vod ? plochy::Bod{pa, a.hrot_y} : plochy::Bod{a.hrot_x, pa};
                    const plochy::Bod bod_b = vod ? plochy::Bod{pb, b.hrot_y} : plochy::Bod{b.hrot_x, pb};
                    out.push_back({it, hodnota, vod, ia, ib, bod_a, bod_b, pb - pa, vzd});
                }
            }
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Assembly and scale

std::optional<double> _hodnotenie(const plochy::KandidatKoty& k, double mierka) {
    // Scores a candidate at a given scale, lower being better. The tolerance grows with the value:
    // 0.65 for 1000. A value smaller than the drawn length is impossible and gives none; one
    // within tolerance scores its relative deviation.
    const double h = k.hodnota, t = 0.15 + 0.0005 * h;
    const double odch = h - k.rozpatie * mierka;
    if (odch < -t) return std::nullopt;
    if (std::fabs(odch) <= t) return std::fabs(odch) / h;
    // A value larger than drawn is accepted for horizontal dimensions alone, as on a view
    // shortened by a break. The score starts at 0.5, which ranks it behind true matches: 2000 over
    // 150 units at scale 10 misses by 500 and scores 0.5025, or 0.6025 when the ends differ in
    // height by more than 0.03.
    if (!k.vodorovna) return std::nullopt;
    double chyba = 0.5 + (std::fabs(odch) / h) / 100.0;
    if (std::fabs(k.a.y - k.b.y) > 0.03) chyba += 0.1;
    return chyba;
}

std::pair<std::vector<plochy::Kota>, std::optional<double>> koty_zo_sipok(
    const plochy::Texty& texty, const std::vector<plochy::Sipka>& sipky, std::optional<double> mierka,
    const std::vector<plochy::TenkaCiara>& tenke, double jednotka, std::optional<double> mierka_pecat) {
    const std::vector<plochy::KandidatKoty> kand = _kandidati(texty, sipky, tenke, jednotka);
    // Without a scale, one is estimated from the unambiguous texts: those with a single candidate,
    // a span over 2 units and the text within the span. Their ratios of value to drawn length are
    // reduced to a median, which a few shortened views do not shift.
    if (!mierka || *mierka == 0.0) {
        std::map<int, std::vector<const plochy::KandidatKoty*>> podla;
        for (const plochy::KandidatKoty& k : kand) podla[k.index_textu].push_back(&k);
        std::vector<double> pomery;
        for (const auto& [i, zoz] : podla)
            if (zoz.size() == 1 && zoz[0]->rozpatie > 2.0 && zoz[0]->vzdialenost_textu == 0.0)
                pomery.push_back(zoz[0]->hodnota / zoz[0]->rozpatie);
        if (!pomery.empty()) {
            std::vector<double> z_ = pomery;
            std::sort(z_.begin(), z_.end());
            const size_t n = z_.size();
            double z = n % 2 ? z_[n / 2] : (z_[n / 2 - 1] + z_[n / 2]) / 2.0;
            // The title block's scale replaces the median when the two differ by over 2 %, some
            // ratio confirms the title block and none lies below 98 % of it. Breaks only raise
            // ratios: with 10, 14 and 15 against a stated 10 the median 14 gives way to 10, but a
            // further ratio of 5 would contradict the title block and keep the median.
            if (mierka_pecat && *mierka_pecat != 0.0) {
                const double mp = *mierka_pecat;
                const bool niektory = std::any_of(pomery.begin(), pomery.end(), [&](double p) { return std::fabs(p / mp - 1.0) <= 0.02; });
                const bool ziaden_dlhsi = std::all_of(pomery.begin(), pomery.end(), [&](double p) { return p >= 0.98 * mp; });
                if (std::fabs(z / mp - 1.0) > 0.02 && niektory && ziaden_dlhsi) z = mp;
            }
            double std_ = plochy::MIERKY[0];
            for (double s : plochy::MIERKY)
                if (std::fabs(s - z) < std::fabs(std_ - z)) std_ = s;
            // The nearest entry of MIERKY is adopted when the estimate is within 0.3 % of it:
            // 10.02 would become a listed 10, while 10.05 would stay as measured.
            mierka = std::fabs(z / std_ - 1.0) <= 0.003 ? std_ : z;
        }
    }
    struct Hodnotena {
        double chyba, vzd, rozpatie;
        const plochy::KandidatKoty* k;
    };
    std::vector<Hodnotena> hodnotene;
    for (const plochy::KandidatKoty& k : kand) {
        double chyba = 0.0;
        // If there is still no scale, all candidates stay with an error of 0, and the order rests
        // on the distance of the text and then on the shorter span.
        if (mierka && *mierka != 0.0) {
            const std::optional<double> c = _hodnotenie(k, *mierka);
            if (!c) continue;
            chyba = *c;
        }
        hodnotene.push_back({chyba, k.vzdialenost_textu, k.rozpatie, &k});
    }
    // A stable sort, so full ties keep the order of the candidates, which follows the order of the
    // texts, and the result is repeatable.
    std::stable_sort(hodnotene.begin(), hodnotene.end(), [](const Hodnotena& x, const Hodnotena& y) {
        if (x.chyba != y.chyba) return x.chyba < y.chyba;
        if (x.vzd != y.vzd) return x.vzd < y.vzd;
        return x.rozpatie < y.rozpatie;
    });
    std::vector<plochy::Kota> out;
    std::set<int> texty_hotove;
    std::set<std::pair<int, int>> pary_ij;
    std::set<std::array<double, 4>> pary_body;
    // Greedy choice from the best score down: a text, a pair of ends and a pair of measured points
    // may each be used once. The points are compared at three decimals, so ends drawn twice at one
    // place do not give the dimension twice.
    for (const Hodnotena& h : hodnotene) {
        const plochy::KandidatKoty& k = *h.k;
        const std::array<double, 4> par{py::round(k.a.x, 3), py::round(k.a.y, 3), py::round(k.b.x, 3), py::round(k.b.y, 3)};
        if (texty_hotove.count(k.index_textu) || pary_ij.count({k.i, k.j}) || pary_body.count(par)) continue;
        texty_hotove.insert(k.index_textu);
        pary_ij.insert({k.i, k.j});
        pary_body.insert(par);
        // The coordinate of a across the dimension is still that of the arrow tip, so it serves as
        // the position of the dimension line. The source is left empty for dimensions read from
        // arrows.
        out.push_back(plochy::Kota{k.hodnota, k.a, k.b, k.vodorovna, k.vodorovna ? k.a.y : k.a.x, {}});
    }
    return {out, mierka};
}

// ---------------------------------------------------------------------------
// DIMENSION entities

namespace {

// A span as the dimension's style shows it: times DIMLFAC (0 stands for 1),
// rounded to DIMDEC; none where a style value is no number.
std::optional<double> merana(const dxf::entities::Entity& e, double vzd, double& faktor, double* polkrok = nullptr) {
    const std::optional<dxf::tools::ShownLength> m = dxf::tools::shown_length(e, vzd);
    if (!m) return std::nullopt;
    faktor = m->factor;
    // Half a step of the last decimal shown, the most that rounding can hide: 0.05 for one
    // decimal, 0.5 for none. The clamp keeps a senseless DIMDEC from giving a huge or vanishing
    // step.
    if (polkrok) *polkrok = 0.5 * std::pow(10.0, -std::clamp(m->decimals, 0, 300));
    return m->value;
}

}  // namespace

QString text_koty(const dxf::entities::Entity& e) {
    // Characters are normalised before stripping, so blanks of other kinds at the ends go too. The
    // MTEXT reader runs only when a backslash or brace shows there is formatting to remove.
    QString text = py::strip(py::digits_as_ascii(py::spaces_as_blank(py::drop_format_chars(e.dxf().get_str("text")))));
    if (text.contains(QLatin1Char('\\')) || text.contains(QLatin1Char('{')))
        text = py::strip(dxf::entities::plain_mtext(text));
    return text;
}

std::optional<double> merana_kota(const dxf::entities::Entity& e) {
    const std::optional<double> vzd = rozpatie_koty(e);
    if (!vzd) return std::nullopt;
    double faktor = 1.0;
    return merana(e, *vzd, faktor);
}

std::optional<double> rozpatie_koty(const dxf::entities::Entity& e) {
    // Whatever goes wrong while reading the entity, the answer is none, so callers need no
    // handling of their own. The angular types 2 and 5 are refused, as their measure is no length.
    try {
        const dxf::entities::Dimension* dim = e.as<dxf::entities::Dimension>();
        if (!dim) return std::nullopt;
        const int typ = dim->dimtype();
        // An arc's length (its radius times its angle) and an ordinate's
        // distance from its origin are measures of their own too.
        if (e.type() != dxf::entities::TypeId::ArcDimension && typ != 0 && typ != 1 && typ != 3 && typ != 4 && typ != 6)
            return std::nullopt;
        const double vzd = dxf::tools::get_measurement(e);
        if (!std::isfinite(vzd)) return std::nullopt;
        return vzd;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString text_koty_s_meranim(const dxf::entities::Entity& e) {
    QString text = text_koty(e);
    // The mark "<>" stands for the measured value: "2x <>" over a span shown as 45 becomes "2x
    // 45". If the span cannot be measured the whole text is given up as empty, so no half-filled
    // text gets through.
    if (text.contains(QStringLiteral("<>"))) {
        const std::optional<double> m = merana_kota(e);
        if (!m || !std::isfinite(*m)) return QString();
        text.replace(QStringLiteral("<>"), py::qfmt_g(*m));
    }
    return dxf::entities::plain_text_codes(text);
}

namespace {}  // namespace

std::optional<double> figura_v_mm(double figura, double mm, double jednotka, double polkrok) {
    if (!std::isfinite(figura) || !std::isfinite(mm) || !(jednotka > 0) || !std::isfinite(polkrok)) return std::nullopt;
    // The allowance is half the last shown step, plus 0.05, plus 0.2 % of the compared length. In
    // inches (25.4) a span of 254 mm accepts a figure near 10 or near 254 and returns 254 in both
    // cases; a figure of 20 fits neither and gives none.
    const auto sedi = [&](double a, double b) { return std::fabs(a - b) <= polkrok + 0.05 + 0.002 * std::fabs(b); };
    if (sedi(figura, mm) || sedi(figura, mm / jednotka)) return mm;
    return std::nullopt;
}

namespace {

// Reads linear and aligned dimensions that run along an axis. The points are taken as already
// scaled to millimetres, which is why the span is divided by jednotka before the style's factor is
// applied.
std::vector<plochy::Kota> koty_dimension(dxf::entities::Document& doc, double jednotka) {
    std::vector<plochy::Kota> out;
    for (dxf::entities::Entity* e : doc.modelspace().query("DIMENSION")) {
        try {
            const dxf::entities::Dimension* dim = e->as<dxf::entities::Dimension>();
            const int typ = dim->dimtype();
            if (typ != 0 && typ != 1) continue;
            const dxf::tags::Vec3 p1 = e->dxf().get_vec3("defpoint"), p2 = e->dxf().get_vec3("defpoint2"),
                                  p3 = e->dxf().get_vec3("defpoint3");
            bool vod;
            if (typ == 0) {
                // Reduced to a half turn, so 270 degrees counts as 90. A remainder just under 180,
                // left by a tiny negative angle, is horizontal too, hence the second comparison.
                const double u = py::floor_mod(e->dxf().get_double("angle", 0.0), 180.0);
                if (std::fabs(u) < 0.01 || std::fabs(u - 180.0) < 0.01) vod = true;
                else if (std::fabs(u - 90.0) < 0.01) vod = false;
                else continue;
            } else {
                // An aligned dimension has no angle to go by, so its direction comes from its two
                // measured points; a slanted one is left out.
                if (std::fabs(p2.y - p3.y) < 1e-6) vod = true;
                else if (std::fabs(p2.x - p3.x) < 1e-6) vod = false;
                else continue;
            }
            const QString text = text_koty(*e);
            const double rozpatie = vod ? std::fabs(p3.x - p2.x) : std::fabs(p3.y - p2.y);
            std::optional<double> hodnota;
            QString zdroj;
            // A text that is no figure of the dimension leaves the span as
            // measured here; the sheet's account names it.
            if (const base::figury::TextKoty k = base::figury::kota(text); !k.merana && k.figura.ok()) {
                hodnota = k.figura.cislo;
                zdroj = QStringLiteral("text");
            }
            double faktor = 1.0, polkrok = 0.0;
            if (!hodnota) {
                // The figure as the sheet shows it: the span in the drawing's
                // own units times DIMLFAC, rounded to its DIMDEC.
                hodnota = merana(*e, rozpatie / jednotka, faktor, &polkrok);
                if (!hodnota) continue;  // a style value that is no number
            }
            if (jednotka == 1.0) {
                // A style factor other than 1 is recorded with the value, so a reader can tell it
                // from a plain span: a span of 50 with factor 2 gives 100 and "dimlfac:2". A
                // figure typed as text keeps "text" as its source.
                if (zdroj.isEmpty() && std::fabs(faktor - 1.0) > 1e-9)
                    zdroj = QStringLiteral("dimlfac:") + py::qfmt_g(faktor);
            } else if (const std::optional<double> mm = figura_v_mm(*hodnota, rozpatie, jednotka, polkrok)) {
                // A drawing in other units: its geometry in millimetres is the
                // part; the figure states it in millimetres or in the units.
                hodnota = mm;
            } else {
                // A figure of neither, read in the drawing's units: it gives
                // a scale the part's reader names (never the units and a
                // scale both).
                *hodnota *= jednotka;
                if (zdroj.isEmpty()) zdroj = QStringLiteral("dimlfac:") + py::qfmt_g(faktor);
            }
            // Zero, negative and non-finite values end here, so later code can divide by the
            // value.
            if (!(*hodnota > 0.0) || !std::isfinite(*hodnota)) continue;
            const double ciara = vod ? p1.y : p1.x;
            // The points are ordered along the dimension, lower coordinate first, as in the
            // records built from arrows, whichever way the dimension was drawn.
            const bool poradie = vod ? p2.x <= p3.x : p2.y <= p3.y;
            const dxf::tags::Vec3& a = poradie ? p2 : p3;
            const dxf::tags::Vec3& b = poradie ? p3 : p2;
            out.push_back(plochy::Kota{*hodnota, {a.x, a.y}, {b.x, b.y}, vod, ciara, zdroj});
        } catch (const std::exception&) {
            // a dimension that cannot be read is left out
        }
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Hole-diameter notes

namespace {

// The centres of the drawn diameter signs.
std::vector<std::pair<double, double>> symboly_dier(dxf::entities::Document& doc) {
    // A diameter sign is recognised by shape: a polyline of at least 12 points whose bounding box
    // is under 4 units both ways. The middle of the box is its centre.
    std::vector<std::pair<double, double>> symboly;
    for (const dxf::entities::Entity* e : doc.modelspace().query("LWPOLYLINE")) {
        const auto pts = plochy::_body_wcs(*e);
        if (pts.size() < 12) continue;
        double x0 = pts[0].first, x1 = x0, y0 = pts[0].second, y1 = y0;
        for (const auto& [x, y] : pts) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
        if (x1 - x0 < 4 && y1 - y0 < 4) symboly.emplace_back((x1 + x0) / 2.0, (y1 + y0) / 2.0);
    }
    return symboly;
}

}  // namespace

QStringList _znacky_dier(dxf::entities::Document& doc, const plochy::Texty& texty, double jednotka,
                         std::vector<std::pair<double, double>>* body) {
    // A number is a hole diameter when a sign's centre lies within 4 units in x and 3 in y of its
    // insertion point. The signs come from the holder when it covers this document.
    std::vector<std::pair<double, double>> symboly;
    if (DrzaneKoty* d = drzane(doc)) {
        if (!d->symboly_dier) d->symboly_dier = symboly_dier(doc);
        symboly = *d->symboly_dier;
    } else {
        symboly = symboly_dier(doc);
    }
    QStringList out;
    for (const plochy::TextovyZaznam& t : texty) {
        const std::optional<double> v = plochy::cislo_textu(t.text);
        if (!v) continue;
        const bool pri = std::any_of(symboly.begin(), symboly.end(), [&](const std::pair<double, double>& s) {
            return std::fabs(s.first - t.x) < 4 && std::fabs(s.second - t.y) < 3;
        });
        if (!pri) continue;
        // The value is converted before it is written: "0.5" with a unit of 25.4 gives "D12.7".
        // The position added to body matches the label by order; body is appended to, not cleared.
        out << QStringLiteral("D") + py::qfmt_g(py::round(*v * jednotka, 2));
        if (body) body->emplace_back(t.x, t.y);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Scale from the records

namespace {

// Length along the dimension's own direction; a difference across it between the two points does
// not count.
double kreslena(const plochy::Kota& k) { return k.vodorovna ? std::fabs(k.b.x - k.a.x) : std::fabs(k.b.y - k.a.y); }

}  // namespace

std::optional<double> _mierka_z_kot(const std::vector<plochy::Kota>& koty, std::optional<double> m0) {
    // Refines a scale: each dimension allows a small interval of scales, and the result is the
    // middle of the stretch shared by the most intervals. A missing or zero scale is returned
    // unchanged, as there is nothing to start from.
    if (!m0 || *m0 == 0.0) return m0;
    const double m = *m0;
    std::vector<std::pair<double, double>> inter;
    for (const plochy::Kota& k : koty) {
        const double h = k.hodnota, d = kreslena(k);
        // Only dimensions that already agree with the starting scale take part, so values on
        // shortened views cannot pull it away. Drawn lengths up to 2 units are too short to say
        // anything precise.
        if (!(d > 2.0) || !(std::fabs(h - d * m) <= 0.15 + 0.0005 * h)) continue;
        const double t = drawing::diery::tolerancia_koty(h, m);
        // A value of 100 over 10 units with a tolerance of 0.5 allows scales from 9.95 to 10.05;
        // longer dimensions give narrower intervals.
        inter.emplace_back((h - t) / d, (h + t) / d);
    }
    if (inter.empty()) return m0;
    auto pocet = [&](double x) {
        int n = 0;
        for (const auto& [lo, hi] : inter)
            if (lo - 1e-12 <= x && x <= hi + 1e-12) ++n;
        return n;
    };
    std::vector<double> body;
    for (const auto& [lo, hi] : inter) {
        body.push_back(lo);
        body.push_back(hi);
    }
    std::sort(body.begin(), body.end());
    body.erase(std::unique(body.begin(), body.end()), body.end());
    struct Usek {
        double p, q;
        int n;
    };
    std::vector<Usek> useky;
    // Between neighbouring interval ends the count is constant, so one test at the middle settles
    // each stretch. The ends themselves are added as stretches of no length, since two intervals
    // may meet in a single point.
    for (size_t i = 0; i + 1 < body.size(); ++i) useky.push_back({body[i], body[i + 1], pocet((body[i] + body[i + 1]) / 2.0)});
    for (double p : body) useky.push_back({p, p, pocet(p)});
    int naj = 0;
    for (const Usek& u : useky) naj = std::max(naj, u.n);
    // A starting scale that satisfies as many dimensions as any other is kept exactly, so a
    // standard scale is not replaced by a close odd number.
    if (pocet(m) >= naj) return m0;
    const Usek* vyber = nullptr;
    double vyber_d = 0.0;
    for (const Usek& u : useky) {
        if (u.n != naj) continue;
        const double d = std::min(std::fabs(u.p - m), std::fabs(u.q - m));
        if (!vyber || d < vyber_d) {
            vyber = &u;
            vyber_d = d;
        }
    }
    // The chosen stretch is widened over adjoining ones with the same count, upwards in the
    // forward pass and downwards in the backward one, which relies on useky being sorted. Exact
    // comparison works because neighbours share the same entry of body. Intervals 9.9 to 10.1 and
    // 10.0 to 10.2 with a start of 9.95 give 10.0 to 10.1, so 10.05.
    double p = vyber->p, q = vyber->q;
    for (const Usek& u : useky)
        if (u.p != u.q && u.p == q && u.n == naj) q = u.q;
    for (auto it = useky.rbegin(); it != useky.rend(); ++it)
        if (it->p != it->q && it->q == p && it->n == naj) p = it->p;
    return (p + q) / 2.0;
}

int _sedi_koty(const std::vector<plochy::Kota>& koty, double mierka) {
    // Counts the dimensions whose value agrees with their drawn length at this scale, so that
    // scales can be compared by it. Lengths up to 2 units are left out, as in _mierka_z_kot.
    int n = 0;
    for (const plochy::Kota& k : koty) {
        const double d = kreslena(k);
        if (d > 2.0 && !drawing::diery::kota_mimo_kresby(k.hodnota, d * mierka, mierka)) ++n;
    }
    return n;
}

bool _pecat_potvrdena_vyskou(dxf::entities::Document& doc, const std::vector<plochy::Kota>& koty,
                             const plochy::Hlavicka& hl, const std::optional<std::vector<plochy::Prvky>>& cast) {
    try {
        // Thrown to leave through the handler at the end, so a title block without a scale gives
        // false like other failures.
        if (!hl.mierka) throw base::KeyError(QStringLiteral("mierka"));
        const double st = hl.mierka_alebo_0();
        std::optional<drawing::diery::Rez> rez;
        if (hl.profil && !hl.profil->isEmpty()) rez = drawing::diery::prierez(*hl.profil);
        if (st == 0.0 || !rez || koty.empty()) return false;
        // One dimension with a ratio below 98 % of the stated scale refutes it, since a value
        // cannot be smaller than its drawn length. Larger ratios are let through, as a shortened
        // view produces them.
        for (const plochy::Kota& k : koty) {
            const double d = kreslena(k);
            if (d > 2.0 && k.hodnota / d < 0.98 * st) return false;
        }
        const std::vector<plochy::Prvky> vs = cast ? *cast : pohlady(doc, koty);
        for (const plochy::Prvky& p : vs) {
            if (p.empty()) return false;  // a view without elements
            const plochy::Rozsah r = rozsah_prvkov(p);
            const double dh = r.y1 - r.y0;
            // The stated scale is confirmed when the height of some view, scaled, comes within 1
            // mm of a section size: 20 units at scale 10 match a section 200 high. A size of 0 is
            // skipped so that a flat view cannot match it. Views are tried in order, and an empty
            // one met before a match ends the search with false.
            for (double v : {rez->h, rez->b})
                if (v != 0.0 && std::fabs(dh * st - v) <= 1.0) return true;
        }
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace flat::kresba
