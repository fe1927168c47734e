// The sheet reader's geometry: a block's edges as segments (healing hidden
// pieces, merging collinear ones), the bolt holes of a view and the
// dimensions rebuilt from exploded chains.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <unordered_set>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "bocad/bocad.hpp"
#include "bocad/bocad_detail.hpp"
#include "bocad/detail.hpp"
#include "drawing/diery/pohlad.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/disassemble.hpp"
#include "flat/plochy/texty.hpp"

namespace bocad {

namespace {

// Works on sheet coordinates taken from block entities. _usecky turns edge polylines into Usecka
// segments; _zacel_skryte and _zluc take lists of these and share two tests, _na_priamke for
// collinearity and _v_useku for lying in a segment's box, both with the tolerance _EPS. _kruhy and
// _drazky read layer 5, keep one entry per hole or slot and report the entities they used through
// an optional set. kotovanie reads layers 11 and 15, passes each block through _usecky and matches
// number texts to the spans between extension lines. No state is kept between calls, and the
// pointer outputs may be null.
double dlzka(const Usecka& u) { return std::hypot(u.x2 - u.x1, u.y2 - u.y1); }

// Both directions are tested because a long segment can hold a short one while neither of its own
// ends lies in the short one: for 0..10 and 3..5 just the ends of the second pass. The test
// compares boxes, so it means contact on a line once collinearity is known.
bool dotyk(const Usecka& u, const Usecka& v) {
    return _v_useku(v.x1, v.y1, u) || _v_useku(v.x2, v.y2, u) || _v_useku(u.x1, u.y1, v) || _v_useku(u.x2, u.y2, v);
}

// A hidden and a visible piece stay apart even when they overlap. _na_priamke also refuses arcs
// and segments shorter than 1e-9, so zluc_par gets straight input and does not divide by a zero
// length.
bool zlucitelne(const Usecka& u, const Usecka& v) { return u.skryta == v.skryta && _na_priamke(u, v) && dotyk(u, v); }

// The pair as one segment from the end point of least to the one of
// greatest projection on u's direction (the earlier point of a tie).
Usecka zluc_par(const Usecka& u, const Usecka& v) {
    const double dx = u.x2 - u.x1, dy = u.y2 - u.y1, d = std::hypot(dx, dy);
    const Bod2 body[4] = {{u.x1, u.y1}, {u.x2, u.y2}, {v.x1, v.y1}, {v.x2, v.y2}};
    int lo = 0, hi = 0;
    double tlo = 0.0, thi = 0.0;
    for (int k = 0; k < 4; ++k) {
        // t is the distance along u from its start. For u from (0,0) to (10,0) and v from (15,0)
        // to (8,0) the four values are 0, 10, 15 and 8, so the merged segment runs from (0,0) to
        // (15,0) in u's direction.
        const double t = ((body[k].first - u.x1) * dx + (body[k].second - u.y1) * dy) / d;
        if (k == 0 || t < tlo) tlo = t, lo = k;
        if (k == 0 || t > thi) thi = t, hi = k;
    }
    return Usecka{body[lo].first, body[lo].second, body[hi].first, body[hi].second, u.skryta};
}

}  // namespace

// ---------------------------------------------------------------------------
// Edges

Box _rozsah_hrany(const Usecka& u) {
    Box b{std::min(u.x1, u.x2), std::min(u.y1, u.y2), std::max(u.x1, u.x2), std::max(u.y1, u.y2)};
    const double dx = u.x2 - u.x1, dy = u.y2 - u.y1, c = std::hypot(dx, dy);
    // For a straight edge the box of the two end points is already exact. The early return also
    // keeps a zero bulge out of the division below, and the negated comparison catches a chord
    // length that is NaN.
    if (u.bulge == 0.0 || !(c > 1e-9) || !std::isfinite(u.bulge)) return b;
    // The centre lies off the chord's middle along its left normal by
    // c/2 · (1 − β²)/(2β); the arc sweeps 4·atan β from the start.
    const double mx = 0.5 * (u.x1 + u.x2), my = 0.5 * (u.y1 + u.y2);
    const double k = 0.5 * (1.0 - u.bulge * u.bulge) / (2.0 * u.bulge);
    const double cx = mx - dy * k, cy = my + dx * k;
    const double r = std::hypot(u.x1 - cx, u.y1 - cy);
    const double a0 = std::atan2(u.y1 - cy, u.x1 - cx), sweep = 4.0 * std::atan(u.bulge);
    const double pi = std::numbers::pi;
    // A circle reaches its extremes in the four axis directions, so apart from the end points
    // these are the places that can widen the box. From (0,0) to (2,0) with bulge 1 the centre is
    // (1,0) and the sweep runs from π to 2π; the direction 3π/2 lies in it and lowers y0 to -1,
    // while π/2 is skipped.
    for (int q = 0; q < 4; ++q) {
        const double a = q * pi / 2.0;
        // The turn from the start to the axis direction, taken the arc's way.
        double d = std::fmod(sweep > 0 ? a - a0 : a0 - a, 2.0 * pi);
        // fmod keeps the sign of its dividend, so a negative turn is brought into 0..2π before it
        // is compared with the sweep.
        if (d < 0) d += 2.0 * pi;
        if (d > std::fabs(sweep)) continue;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
    }
    return b;
}

std::vector<Usecka> _usecky(const Entity& ents) {
    std::vector<Usecka> out;
    for (const dxf::entities::Entity* e : ents) {
        if (!_hrana(*e)) continue;
        // The line type is the one shown for the entity, upper-cased so that the spelling's case
        // does not matter. It holds for each segment of the polyline.
        const bool skryta = base::py::upper(dxf::entities::shown_linetype(*e)) == QLatin1String("HIDDEN");
        const std::vector<Vrchol> v = _vrcholy(*e);
        for (std::size_t k = 0; k + 1 < v.size(); ++k) {
            double ax = v[k].x, ay = v[k].y, bx = v[k + 1].x, by = v[k + 1].y;
            // Drops repeated vertices, and with them segments that have no direction. Written as a
            // negation so that a NaN length is dropped too.
            if (!(std::hypot(bx - ax, by - ay) > 1e-9)) continue;
            // An arc keeps its exact end points: levelling them as below would change the chord
            // from which its bulge defines centre and radius.
            if (v[k].bulge != 0.0) {
                out.push_back(Usecka{ax, ay, bx, by, skryta, v[k].bulge});
                continue;
            }
            // A nearly level or upright segment is set exactly on the axis at the mean of its two
            // ends. The factor of ten keeps short slanted pieces, whose offset is a real part of
            // their shape, from being flattened. Just the local copies change, so the neighbouring
            // segment keeps its own corner.
            if (std::fabs(ay - by) <= _SKLON && std::fabs(ax - bx) > 10 * _SKLON) {
                ay = by = (ay + by) / 2;
            } else if (std::fabs(ax - bx) <= _SKLON && std::fabs(ay - by) > 10 * _SKLON) {
                ax = bx = (ax + bx) / 2;
            }
            out.push_back(Usecka{ax, ay, bx, by, skryta});
        }
    }
    return out;
}

bool _na_priamke(const Usecka& u0, const Usecka& v0) {
    const Usecka* u = &u0;
    const Usecka* v = &v0;
    if (u->bulge != 0.0 || v->bulge != 0.0) return false;  // an arc lies on no straight line
    // Distances are measured from the line of the longer segment, whose direction is less
    // sensitive to small errors in its ends. Passing says nothing about contact: 0..10 and 50..60
    // on one axis are collinear here.
    if (dlzka(*u) < dlzka(*v)) std::swap(u, v);
    const double dx = u->x2 - u->x1, dy = u->y2 - u->y1, L = std::hypot(dx, dy);
    if (L < 1e-9 || dlzka(*v) < 1e-9) return false;
    // The cross product divided by L is the distance of the point from the line. For a line from
    // (0,0) to (10,0) and the point (4,0.3) it is |4·0 - 0.3·10| / 10 = 0.3.
    auto blizko = [&](double qx, double qy) { return std::fabs((qx - u->x1) * dy - (qy - u->y1) * dx) / L <= _EPS; };
    return blizko(v->x1, v->y1) && blizko(v->x2, v->y2);
}

// Tests the segment's bounding box widened by _EPS, not the distance from the segment. For a
// slanted segment a point far off the line can pass, so the callers here combine it with
// _na_priamke.
bool _v_useku(double x, double y, const Usecka& u) {
    return std::min(u.x1, u.x2) - _EPS <= x && x <= std::max(u.x1, u.x2) + _EPS && std::min(u.y1, u.y2) - _EPS <= y &&
           y <= std::max(u.y1, u.y2) + _EPS;
}

std::vector<Usecka> _zacel_skryte(const std::vector<Usecka>& us) {
    std::vector<const Usecka*> plne;
    for (const Usecka& u : us)
        if (!u.skryta) plne.push_back(&u);
    auto blizko = [](double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by) < _EPS; };
    std::vector<Usecka> out;
    out.reserve(us.size());
    for (const Usecka& u : us) {
        if (!u.skryta) {
            out.push_back(u);
            continue;
        }
        // The start and the end may be met by different visible pieces: with visible 0..10 and
        // 20..30, a hidden 10..20 gets zac from the first and kon from the second and becomes
        // visible. Being covered needs one visible piece that holds both ends.
        bool zac = false, kon = false, pokryta = false;
        for (const Usecka* p : plne) {
            if (!_na_priamke(*p, u)) continue;
            zac = zac || blizko(p->x2, p->y2, u.x1, u.y1) || blizko(p->x1, p->y1, u.x1, u.y1);
            kon = kon || blizko(p->x1, p->y1, u.x2, u.y2) || blizko(p->x2, p->y2, u.x2, u.y2);
            pokryta = pokryta || (_v_useku(u.x1, u.y1, *p) && _v_useku(u.x2, u.y2, *p));
        }
        // Coverage is decided before healing, since a covered piece would otherwise return as a
        // visible duplicate of the edge over it. A healed piece stays a segment of its own, which
        // _zluc can then join with its neighbours.
        if (pokryta) continue;
        if (zac && kon) out.push_back(Usecka{u.x1, u.y1, u.x2, u.y2, false});
        else out.push_back(u);
    }
    return out;
}

std::vector<Usecka> _zluc(const std::vector<Usecka>& us) {
    // The first mergeable pair (i, j) in order is merged into i and j goes;
    // then the first pair again. After a merge in row i only the changed
    // segment can pair anew with a row before it, so the search resumes
    // there instead of from the start: the same pairs in the same order.
    std::vector<Usecka> u = us;
    std::size_t i = 0;
    // Rows before i pair neither with each other nor with a later row. Each merge erases the later
    // row of its pair, which leaves the index of the kept one valid, and shortens the list, so the
    // loop ends.
    while (i < u.size()) {
        bool zlucene = false;
        for (std::size_t j = i + 1; j < u.size(); ++j)
            if (zlucitelne(u[i], u[j])) {
                u[i] = zluc_par(u[i], u[j]);
                u.erase(u.begin() + static_cast<std::ptrdiff_t>(j));
                zlucene = true;
                break;
            }
        if (!zlucene) {
            ++i;
            continue;
        }
        for (;;) {
            std::size_t k = 0;
            while (k < i && !zlucitelne(u[k], u[i])) ++k;
            if (k == i) break;
            u[k] = zluc_par(u[k], u[i]);
            u.erase(u.begin() + static_cast<std::ptrdiff_t>(i));
            i = k;
        }
    }
    return u;
}

// ---------------------------------------------------------------------------
// Bolt holes

std::vector<Kruh> _kruhy(const Prvky& pr, const Box& bb, std::unordered_set<const dxf::entities::Entity*>* prvky) {
    std::vector<Kruh> out;
    for (const BlokListu* b : pr.vrstva(QStringLiteral("5"))) {
        std::vector<const dxf::entities::Entity*> ents;
        for (const dxf::entities::Entity* e : b->ents()) ents.push_back(e);
        // A hole as every reading takes one: a circle, a polyline that
        // draws one, or arcs of one circle all round.
        for (const flat::plochy::KruhEntit& c : flat::plochy::kruhy_entit(ents)) {
            const double x = c.k.cx, y = c.k.cy, r = c.k.r;
            // The centre decides, with a margin of 0.3 around the view's box; the radius plays no
            // part. A NaN centre fails the comparisons and is skipped.
            if (!(bb.x0 - 0.3 <= x && x <= bb.x1 + 0.3 && bb.y0 - 0.3 <= y && y <= bb.y1 + 0.3)) continue;
            // Entities are noted before the duplicate test, so a second drawing of a known hole
            // also counts as used although it adds no entry.
            if (prvky) prvky->insert(c.e.begin(), c.e.end());
            const bool uz = std::any_of(out.begin(), out.end(), [&](const Kruh& q) {
                return std::fabs(x - q.cx) < 0.005 && std::fabs(y - q.cy) < 0.005 && std::fabs(r - q.r) < 0.005;
            });
            if (!uz) out.push_back(Kruh{x, y, r});
        }
    }
    return out;
}

std::vector<Drazka> _drazky(const Prvky& pr, const Box& bb, const BlokListu* vlastny,
                            std::unordered_set<const dxf::entities::Entity*>* prvky,
                            std::vector<std::pair<Drazka, Drazka>>* rozpory) {
    // Entities of the whole layer are pooled before slots are sought, so the pieces of one slot
    // may come from different blocks. _kruhy, by contrast, searches block by block.
    std::vector<const dxf::entities::Entity*> ents;
    // Blocks inserted more than once share one entity list in Prvky, so the same pointer can turn
    // up again and must enter the pool once.
    std::unordered_set<const dxf::entities::Entity*> videne;
    for (const BlokListu* b : pr.vrstva(QStringLiteral("5")))
        for (const dxf::entities::Entity* e : b->ents()) {
            if (videne.count(e)) continue;
            const dxf::geom::BoundingBox k = dxf::tools::bbox::extents({e}, true);
            if (!k.has_data) continue;
            const double x = k.center().x, y = k.center().y;
            if (!(bb.x0 - 0.3 <= x && x <= bb.x1 + 0.3 && bb.y0 - 0.3 <= y && y <= bb.y1 + 0.3)) continue;
            videne.insert(e);
            ents.push_back(e);
        }
    // The view's own block joins without a position test. An entity refused above was not put in
    // videne, so it can still enter here.
    if (vlastny)
        for (const dxf::entities::Entity* e : vlastny->ents())
            if (videne.insert(e).second) ents.push_back(e);
    std::vector<Drazka> vsetky;
    for (const drawing::diery::SlotKresby& s : drawing::diery::sloty_kresby(ents)) {
        const Drazka d{s.ax, s.ay, s.bx, s.by, s.slot.sirka / 2.0};
        // Non-finite values must not reach the sort by extent below, because a NaN breaks the
        // ordering it relies on. The entities of a skipped slot are not added to prvky.
        if (!std::isfinite(d.x1) || !std::isfinite(d.y1) || !std::isfinite(d.x2) || !std::isfinite(d.y2) ||
            !(d.r > 0) || !std::isfinite(d.r))
            continue;  // left to the account, which names it
        vsetky.push_back(d);
        if (prvky) prvky->insert(s.prvky.begin(), s.prvky.end());
    }
    // One slot drawn twice (by the part and by its bolt, in two pieces and
    // as one polyline): each centre lies within the other. Swept along x
    // by the slots' extents, so only slots that overlap along x are paired.
    auto od_osi = [](double x, double y, const Drazka& d) {
        const double ux = d.x2 - d.x1, uy = d.y2 - d.y1, l2 = ux * ux + uy * uy;
        // The projection is clamped to the axis, so beyond its ends the distance is taken to the
        // nearer end point. A slot whose two centres coincide is measured as a circle.
        const double t = l2 > 0 ? std::clamp(((x - d.x1) * ux + (y - d.y1) * uy) / l2, 0.0, 1.0) : 0.0;
        return std::hypot(x - (d.x1 + t * ux), y - (d.y1 + t * uy));
    };
    auto v_drazke = [&](const Drazka& a, const Drazka& b) {
        return od_osi(0.5 * (a.x1 + a.x2), 0.5 * (a.y1 + a.y2), b) < b.r;
    };
    // The same slot may be drawn from either end, so the centres are compared in both orders.
    auto zhodne = [](const Drazka& a, const Drazka& b) {
        auto blizko = [](double p, double q, double u, double v) { return std::hypot(p - u, q - v) <= 0.01; };
        return std::fabs(a.r - b.r) <= 0.01 && ((blizko(a.x1, a.y1, b.x1, b.y1) && blizko(a.x2, a.y2, b.x2, b.y2)) ||
                                                (blizko(a.x1, a.y1, b.x2, b.y2) && blizko(a.x2, a.y2, b.x1, b.y1)));
    };
    std::vector<double> od(vsetky.size()), po(vsetky.size());
    for (std::size_t i = 0; i < vsetky.size(); ++i) {
        od[i] = std::min(vsetky[i].x1, vsetky[i].x2) - vsetky[i].r;
        po[i] = std::max(vsetky[i].x1, vsetky[i].x2) + vsetky[i].r;
    }
    const std::vector<std::size_t> rad = detail::zoradene(od);
    std::vector<char> druha(vsetky.size(), 0);  // a second drawing of an earlier slot
    // Slots are visited by their left edge. Once one starts beyond the right edge of the current
    // slot, all later ones do too, and the inner loop can stop.
    for (std::size_t a = 0; a < rad.size(); ++a)
        for (std::size_t b = a + 1; b < rad.size() && od[rad[b]] <= po[rad[a]]; ++b) {
            // The sweep order differs from the reading order; taking the smaller index as i makes
            // the slot read first the one that stays.
            const std::size_t i = std::min(rad[a], rad[b]), j = std::max(rad[a], rad[b]);
            // Both directions are required so that a short slot inside a long one is not lost.
            // With radius 2, axes 0..20 and 15..18 on one line: the short middle 16.5 lies in the
            // long slot, but the long middle 10 is 5 away from the short axis, so both stay.
            if (druha[i] || druha[j] || !v_drazke(vsetky[i], vsetky[j]) || !v_drazke(vsetky[j], vsetky[i])) continue;
            druha[j] = 1;
            // Two drawings of one slot that differ by more than 0.01 in radius or centres are
            // handed out as a pair. The earlier one is still kept in the result.
            if (!zhodne(vsetky[i], vsetky[j]) && rozpory) rozpory->emplace_back(vsetky[i], vsetky[j]);
        }
    std::vector<Drazka> out;
    for (std::size_t i = 0; i < vsetky.size(); ++i)
        if (!druha[i]) out.push_back(vsetky[i]);
    return out;
}

// ---------------------------------------------------------------------------
// Dimensions

QString text(const KotaListu& k) {
    auto bod = [](const Bod2& p) {
        return QStringLiteral("(") + QString::fromStdString(base::py::repr(p.first)) + QStringLiteral(", ") +
               QString::fromStdString(base::py::repr(p.second)) + QStringLiteral(")");
    };
    return QStringLiteral("Kota(") + (k.vodorovna ? QStringLiteral("H ") : QStringLiteral("V ")) + detail::g(k.hodnota) +
           QLatin1Char(' ') + bod(k.p1) + QStringLiteral("->") + bod(k.p2) + QStringLiteral(" @") +
           base::py::qfmt_f(k.ciara, 1) + QLatin1Char(')');
}

std::vector<KotaListu> kotovanie(const Prvky& pr, double S, std::vector<NesediaciText>* nesediace) {
    std::vector<KotaListu> out;
    // Blocks are handled one at a time, layer 11 before 15, so a text is matched just with lines
    // of its own block.
    std::vector<const BlokListu*> bloky = pr.vrstva(QStringLiteral("11"));
    for (const BlokListu* b : pr.vrstva(QStringLiteral("15"))) bloky.push_back(b);
    struct Text {
        double v, x, y, vyska;
        qsizetype n;
        QString text;
        bool cislo;
    };
    // An extension line as seen from a dimension line: poz is its place along that line, pata the
    // coordinate across at its far end.
    struct Ext {
        double poz, pata;
    };
    for (const BlokListu* blok : bloky) {
        std::vector<Usecka> osove;
        for (const Usecka& u : _usecky(blok->ents()))
            if (!u.skryta && u.bulge == 0.0 && (std::fabs(u.x1 - u.x2) < 0.02 || std::fabs(u.y1 - u.y2) < 0.02))
                osove.push_back(u);
        std::vector<Text> texty;
        for (const TextBloku& t : _texty_bloku(blok->ents())) {
            std::optional<double> v;
            if (detail::re_cele().cely(t.text)) v = base::py::parse_finite(t.text);
            // A text that is no whole number measures nothing; at a
            // dimension line it is named.
            if (!v && !nesediace) continue;
            texty.push_back(Text{v.value_or(0.0), t.x, t.y, t.vyska, base::py::cp_len(t.text), t.text, v.has_value()});
        }
        // A dimension takes at least three lines, the dimension line and two extension lines.
        if (texty.empty() || osove.size() < 3) continue;
        // Per text: it stood at a dimension line (the first such line), and it measured a span.
        std::vector<std::optional<NesediaciText>> pri_ciare(texty.size());
        std::vector<char> zmeral(texty.size(), 0);
        std::vector<Ext> ext;
        // Nothing marks which line is the dimension line, so each one is tried in that role and
        // the others are tested as its extension lines.
        for (std::size_t di = 0; di < osove.size(); ++di) {
            const Usecka& d = osove[di];
            const bool vodorovna = std::fabs(d.y1 - d.y2) < 0.02 && std::fabs(d.x1 - d.x2) >= 0.02;
            if (std::hypot(d.x2 - d.x1, d.y2 - d.y1) < 1.0 || (!vodorovna && std::fabs(d.x1 - d.x2) >= 0.02)) continue;
            // y_d is the line's position across its own direction, a y for a horizontal dimension
            // and an x for a vertical one. a and bmax bound it along that direction.
            const double y_d = vodorovna ? 0.5 * (d.y1 + d.y2) : 0.5 * (d.x1 + d.x2);
            const double a = vodorovna ? std::min(d.x1, d.x2) : std::min(d.y1, d.y2);
            const double bmax = vodorovna ? std::max(d.x1, d.x2) : std::max(d.y1, d.y2);
            ext.clear();
            for (std::size_t ui = 0; ui < osove.size(); ++ui) {
                if (ui == di) continue;
                const Usecka& u = osove[ui];
                // Along: the coordinate along the dimension line; across: the other.
                const double al1 = vodorovna ? u.x1 : u.y1, al2 = vodorovna ? u.x2 : u.y2;
                const double ac1 = vodorovna ? u.y1 : u.x1, ac2 = vodorovna ? u.y2 : u.x2;
                if (!(std::fabs(al1 - al2) < 0.02 && std::fabs(ac1 - ac2) >= 0.02)) continue;
                if (!(a - 0.05 <= al1 && al1 <= bmax + 0.05)) continue;
                if (!(std::min(ac1, ac2) - 0.05 <= y_d && y_d <= std::max(ac1, ac2) + 0.05)) continue;
                // The end farther from the dimension line is the foot. An extension line from 5 to
                // 31 that crosses a dimension line at 30 has distances 25 and 1, so the foot is 5.
                ext.push_back(Ext{0.5 * (al1 + al2), std::fabs(ac1 - y_d) > std::fabs(ac2 - y_d) ? ac1 : ac2});
            }
            if (ext.size() < 2) continue;
            // The searches below treat ext[i] and ext[i + 1] as neighbours and expect no negative
            // span, which holds once the list is sorted by position.
            std::sort(ext.begin(), ext.end(),
                      [](const Ext& p, const Ext& q) { return p.poz != q.poz ? p.poz < q.poz : p.pata < q.pata; });
            const std::size_t m = ext.size();
            for (std::size_t ti = 0; ti < texty.size(); ++ti) {
                const Text& t = texty[ti];
                const double napriec = vodorovna ? t.y : t.x, pozdlz = vodorovna ? t.x : t.y;
                if (std::fabs(napriec - y_d) > 3.5 || pozdlz < a - 1 || pozdlz > bmax + 1) continue;
                // Estimates the middle of the text from its insertion point, counting 0.6 of the
                // height as the width of a character. "120" of height 2.5 at 10 gives 10 +
                // 3·0.5·2.5·0.6 = 12.25.
                const double stred_t = pozdlz + static_cast<double>(t.n) * 0.5 * t.vyska * 0.6;
                // Recorded for the first line the text stands at, before it is known whether it
                // measures anything. rozpatie stays 0 when the middle of the text lies between no
                // two neighbours.
                if (!pri_ciare[ti]) {
                    NesediaciText n{t.text, t.x, t.y, vodorovna, a, bmax, y_d, 0.0};
                    for (std::size_t i = 0; i + 1 < m; ++i)
                        if (ext[i].poz <= stred_t && stred_t <= ext[i + 1].poz) {
                            n.rozpatie = (ext[i + 1].poz - ext[i].poz) * S;
                            break;
                        }
                    pri_ciare[ti] = n;
                }
                if (!t.cislo) continue;
                std::optional<std::pair<std::size_t, std::size_t>> par;
                double najblizsie = 0.0;
                for (std::size_t i = 0; i < m; ++i)
                    for (std::size_t j = i + 1; j < m; ++j) {
                        // Pairs that are not neighbours count too, as an overall dimension passes
                        // over lines between its ends. With lines at 10, 22 and 40 and S = 10 the
                        // spans are 120, 180 and 300, so the text 300 takes the outer pair. Among
                        // equal spans the one whose middle is nearest to the text wins.
                        if (!(std::fabs((ext[j].poz - ext[i].poz) * S - t.v) <= 0.6)) continue;
                        const double dist = std::fabs(stred_t - 0.5 * (ext[i].poz + ext[j].poz));
                        if (!par || dist < najblizsie) {
                            par = {i, j};
                            najblizsie = dist;
                        }
                    }
                // Fallback for a span drawn shorter than its figure: the text must stand between
                // two neighbours and exceed their span by more than 0.6. Over a drawn span of 120
                // the text 2000 is taken and marked zlom, while 100 is not.
                bool zlom = false;
                if (!par)
                    for (std::size_t i = 0; i + 1 < m; ++i)
                        if (ext[i].poz <= stred_t && stred_t <= ext[i + 1].poz &&
                            t.v > (ext[i + 1].poz - ext[i].poz) * S + 0.6) {
                            par = {i, i + 1};
                            zlom = true;
                            break;
                        }
                if (!par) continue;
                // The mark holds across all lines of the block: a text that fails at one line but
                // measures at another is not reported. One text may yield a dimension at several
                // lines.
                zmeral[ti] = 1;
                const Ext& e1 = ext[par->first];
                const Ext& e2 = ext[par->second];
                // Positions along the line are x for a horizontal dimension and y for a vertical
                // one, hence the swapped pairs.
                if (vodorovna)
                    out.push_back(KotaListu{true, {e1.poz, e1.pata}, {e2.poz, e2.pata}, y_d, t.v, zlom});
                else
                    out.push_back(KotaListu{false, {e1.pata, e1.poz}, {e2.pata, e2.poz}, y_d, t.v, zlom});
            }
        }
        // Reports the texts that stood at a dimension line and measured nothing at any. A text
        // that was near no such line is left out.
        if (nesediace)
            for (std::size_t ti = 0; ti < texty.size(); ++ti)
                if (pri_ciare[ti] && !zmeral[ti]) nesediace->push_back(*pri_ciare[ti]);
    }
    return out;
}

}  // namespace bocad
