/*
 * Turns the entities of one drawing view into measured features: round holes, slots, break lines,
 * height levels, marks, outline and callouts. pohlad_hicad drives the work and claims entities in
 * a fixed order: unusable and wide ones go first, then circles, then slots, and the lines and
 * polylines left over become straight segments. A shared set of claimed entities keeps the drawing
 * of a hole or slot from being read again as edges. The segment list is then thinned step by step,
 * with the extent measured between two of the thinnings, so moving a step changes what later ones
 * see.
 */
#include "drawing/diery/pohlad.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <unordered_set>

#include "base/py/pynum.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/diery/diery_detail.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/geom/geometry.hpp"
#include "dxf/tools/curves.hpp"

namespace drawing::diery {

namespace {

using namespace Qt::StringLiterals;

QString pohlad_vrstva(const dxf::entities::Entity& e) { return e.dxf().get_str("layer"); }
bool je_typ(const dxf::entities::Entity& e, std::string_view t) { return e.dxftype() == t; }
// Matches by prefix and ignores case, so "dim_10" and "TXT-A" both count. The readings that ask
// this pass such layers by, which keeps dimension and text graphics out of segments and extent.
bool dim_txt(const QString& v) {
    const QString u = v.toUpper();
    return u.startsWith(u"DIM"_s) || u.startsWith(u"TXT"_s);
}
bool pohlad_skryta(const QString& v) { return v.toUpper().startsWith(u"LE_HIDDEN"_s); }
// Compares whole names including their case, unlike the two prefix tests above: "le_all" is no
// outline layer.
bool obrysova(const QString& v) { return v == u"0"_s || v == u"LE_ALL"_s; }

// A centre line is told by its linetype name alone: the fragments may stand anywhere in it and in
// either case, so "Center2" counts.
bool os_ciara(const dxf::entities::Entity& e) {
    const QString lt = dxf::entities::shown_linetype(e).toUpper();
    for (const char* k : {"STRICHPUNKT", "CENTER", "DASHDOT", "ACHSE", "STRICHP"})
        if (lt.contains(QLatin1String(k))) return true;
    return false;
}

// The bulge belongs to the segment from this vertex to the next one. It is the tangent of a
// quarter of the arc's angle: 0 is straight, 1 or -1 a half circle, and the sign gives the
// direction of turn.
struct Vrchol {
    double x, y, bulge;
};

// The vertices of a 2-D polyline; a polyface or mesh gives none (its face
// records would otherwise become segments to the origin).
std::vector<Vrchol> vrcholy(const dxf::entities::Polyline& p) {
    std::vector<Vrchol> v;
    if (p.is_poly_face_mesh() || p.is_polygon_mesh()) return v;
    for (const dxf::entities::Entity* e : p.vertices())
        if (const auto* x = e->as<dxf::entities::Vertex>()) {
            const dxf::tags::Vec3 l = x->location();
            v.push_back({l.x, l.y, x->bulge()});
        }
    return v;
}

// A polyline of either kind (POLYLINE of vertex entities, LWPOLYLINE): its
// vertices with their bulges and whether it is closed; none for another
// entity.
struct Lomena {
    std::vector<Vrchol> v;
    bool zavreta = false;
};
// An empty optional means the entity is no polyline; a mesh still gives a Lomena, but with no
// vertices. Callers therefore check the vertex count as well before they index.
std::optional<Lomena> lomena(const dxf::entities::Entity& e) {
    if (const auto* p = e.as<dxf::entities::Polyline>()) return Lomena{vrcholy(*p), p->is_closed()};
    if (const auto* p = e.as<dxf::entities::LWPolyline>()) {
        Lomena l{{}, p->closed()};
        for (const dxf::entities::LwVertex& q : p->vertices()) l.v.push_back({q.x, q.y, q.bulge});
        return l;
    }
    return std::nullopt;
}

// A closed polyline drawn wholly of arcs of one circle (two half circles,
// four quarters): that circle's centre and diameter.
std::optional<Kruh> kruh_z_lomenej(const Lomena& l) {
    if (!l.zavreta || l.v.size() < 2) return std::nullopt;
    double cx = 0, cy = 0, r = 0, uhol = 0;
    for (size_t i = 0; i < l.v.size(); ++i) {
        const Vrchol& a = l.v[i];
        const Vrchol& b = l.v[(i + 1) % l.v.size()];
        // The negated comparison also turns away a NaN bulge. One straight segment is enough to
        // end the reading.
        if (!(std::fabs(a.bulge) > 1e-9)) return std::nullopt;
        const double tetiva = std::hypot(b.x - a.x, b.y - a.y);
        if (!(tetiva > 1e-9)) return std::nullopt;
        // The arc's angle is 4·atan(bulge); its centre lies on the chord's
        // normal, at a signed distance from the chord's middle.
        const double th = 4.0 * std::atan(a.bulge);
        const double ri = tetiva / (2.0 * std::fabs(std::sin(th / 2.0)));
        // Signed distance: an arc longer than a half circle has a negative tangent here, which
        // puts the centre on the other side of the chord. Example: from (10,0) to (0,10) with
        // bulge 0.41421 the angle is 90 degrees, the chord 14.142, the radius 10 and d 7.071,
        // which leads from the middle (5,5) back to (0,0).
        const double d = tetiva / 2.0 / std::tan(th / 2.0);
        const double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
        const double nx = -(b.y - a.y) / tetiva, ny = (b.x - a.x) / tetiva;
        const double ci = mx + nx * d, cj = my + ny * d;
        if (i == 0) {
            // The first arc sets the reference centre and radius; later arcs must agree with it
            // within 0.01.
            cx = ci, cy = cj, r = ri;
        } else if (std::hypot(ci - cx, cj - cy) > 0.01 || std::fabs(ri - r) > 0.01) {
            return std::nullopt;
        }
        uhol += th;
    }
    // The signed angles must add up to exactly one turn either way. Bulges 1 and -1 between the
    // same two points share centre and radius, but they run along one half circle and back, so
    // their sum is 0 and no circle is reported.
    if (!std::isfinite(r) || std::fabs(std::fabs(uhol) - 2.0 * std::numbers::pi) > 1e-6) return std::nullopt;
    // The layer stays empty here; pohlad_hicad fills it in from the entity.
    return Kruh{cx, cy, 2.0 * r, {}};
}

// A closed polyline without arcs whose vertices draw one circle (a 72-gon),
// or a closed spline that draws one: that circle, as a CAD program writes a
// round hole; none for a polygon of few sides or another curve.
std::optional<Kruh> kruh_z_bodov(const dxf::entities::Entity& e) {
    std::vector<std::pair<double, double>> b;
    if (const std::optional<Lomena> l = lomena(e)) {
        if (!l->zavreta) return std::nullopt;
        for (const Vrchol& v : l->v) {
            // A single arc segment rules the polyline out, since curved outlines are the business
            // of kruh_z_lomenej.
            if (std::fabs(v.bulge) > 1e-9) return std::nullopt;
            b.emplace_back(v.x, v.y);
        }
    } else if (je_typ(e, "SPLINE")) {
        try {
            for (const dxf::tags::Vec3& p : dxf::tools::flattening(e, 0.001)) b.emplace_back(p.x, p.y);
        } catch (const std::exception&) {
            return std::nullopt;  // a spline that cannot be drawn draws no circle
        }
        // The flattened curve must end where it began, within 1e-6. The size test comes first
        // because front() and back() need a non-empty list.
        if (b.size() < 2 || std::hypot(b.front().first - b.back().first, b.front().second - b.back().second) > 1e-6)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    const std::optional<dxf::geom::CircleFit> k = dxf::geom::drawn_circle(std::move(b), true);
    if (!k) return std::nullopt;
    return Kruh{k->cx, k->cy, 2.0 * k->r, {}};
}

// Every number of the entity's geometry is finite (the types the view
// reads; others count as finite).
// A slot drawn in pieces: two half circles of one radius facing away from
// each other and the two straight sides between their ends (lines or open
// polylines of two vertices without bulge). Each slot with the four
// entities that draw it; an arc or side that closes no such slot is left
// to the readings after. The ends are matched through a grid of 0.01, so
// the work stays linear in the pieces.
struct SlotZKusov {
    Slot slot;
    std::array<const dxf::entities::Entity*, 4> prvky{};
    double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;  // the centres of its ends
};
std::vector<SlotZKusov> sloty_z_kusov(const std::vector<const dxf::entities::Entity*>& ents,
                                      const std::unordered_set<const dxf::entities::Entity*>& vzate) {
    using Bunka = std::pair<long long, long long>;
    // Rounds a point to a grid cell so that ends can be looked up in a map: x values 12.3441 and
    // 12.3438 both give 1234.
    auto bunka = [](double x, double y) { return Bunka{std::llround(x * 100.0), std::llround(y * 100.0)}; };
    struct Polkruh {
        const dxf::entities::Entity* e;
        double cx, cy, r, ax, ay, bx, by, mx, my;  // ends a, b and the middle of the arc
    };
    struct Strana {
        const dxf::entities::Entity* e;
        double x1, y1, x2, y2;
    };
    std::vector<Polkruh> polkruhy;
    std::vector<Strana> strany;
    for (const dxf::entities::Entity* e : ents) {
        // Entities already claimed, centre lines and dimension or text graphics can be neither an
        // end nor a side of a slot.
        if (vzate.count(e) || os_ciara(*e) || dim_txt(pohlad_vrstva(*e))) continue;
        if (je_typ(*e, "ARC")) {
            const auto* a = e->as<dxf::entities::Arc>();
            const double z = a->start_angle(), k = a->end_angle();
            // Brings the sweep into the range from 0 up to 360. An arc from 270 to 90 degrees
            // gives -180 first and 180 after the correction, so half circles that cross the zero
            // angle are found too.
            double sweep = std::fmod(k - z, 360.0);
            if (sweep < 0) sweep += 360.0;
            // Half a degree of tolerance around a half circle; a radius that is not positive is
            // refused because the facing test later divides by it.
            if (std::fabs(sweep - 180.0) > 0.5 || !(a->radius() > 0)) continue;
            const double r = a->radius(), cx = a->center().x, cy = a->center().y;
            // The middle is counted from the start angle by half the sweep. Averaging the two
            // angles would fail across zero: for 270 to 90 the average is 180, the opposite side,
            // while this gives 360.
            const double rad = std::numbers::pi / 180.0, m = z + sweep / 2.0;
            polkruhy.push_back({e, cx, cy, r, cx + r * std::cos(z * rad), cy + r * std::sin(z * rad),
                                cx + r * std::cos(k * rad), cy + r * std::sin(k * rad), cx + r * std::cos(m * rad),
                                cy + r * std::sin(m * rad)});
        } else if (je_typ(*e, "LINE")) {
            const auto* l = e->as<dxf::entities::Line>();
            strany.push_back({e, l->start().x, l->start().y, l->end().x, l->end().y});
        } else if (const std::optional<Lomena> l = lomena(*e);
                   l && !l->zavreta && l->v.size() == 2 && l->v[0].bulge == 0.0) {
            // An open polyline of two vertices has one segment, whose bulge sits on the first
            // vertex, so that one alone decides whether the side is straight.
            strany.push_back({e, l->v[0].x, l->v[0].y, l->v[1].x, l->v[1].y});
        }
    }
    // Each side and each half circle is filed under the cells of both its ends, so a lookup works
    // whichever way it was drawn.
    std::map<Bunka, std::vector<size_t>> konce_stran, konce_polkruhov;
    for (size_t i = 0; i < strany.size(); ++i) {
        konce_stran[bunka(strany[i].x1, strany[i].y1)].push_back(i);
        konce_stran[bunka(strany[i].x2, strany[i].y2)].push_back(i);
    }
    for (size_t i = 0; i < polkruhy.size(); ++i) {
        konce_polkruhov[bunka(polkruhy[i].ax, polkruhy[i].ay)].push_back(i);
        konce_polkruhov[bunka(polkruhy[i].bx, polkruhy[i].by)].push_back(i);
    }
    // The other end of a side that starts at (x, y).
    auto druhy_koniec = [&](double x, double y, std::optional<size_t>& s) -> std::optional<Bunka> {
        // Takes the first side filed under the cell and hands its index back through s. The side
        // may have been filed by either end, so the comparison picks the opposite one to return.
        // With no side there, the result is empty and s stays unset.
        const auto it = konce_stran.find(bunka(x, y));
        if (it == konce_stran.end()) return std::nullopt;
        for (size_t i : it->second) {
            const Strana& t = strany[i];
            if (bunka(t.x1, t.y1) == bunka(x, y)) return s = i, bunka(t.x2, t.y2);
            return s = i, bunka(t.x1, t.y1);
        }
        return std::nullopt;
    };
    std::vector<SlotZKusov> out;
    std::unordered_set<size_t> pouzite;
    for (size_t i = 0; i < polkruhy.size(); ++i) {
        if (pouzite.count(i)) continue;
        const Polkruh& a = polkruhy[i];
        std::optional<size_t> sa, sb;
        const std::optional<Bunka> ka = druhy_koniec(a.ax, a.ay, sa), kb = druhy_koniec(a.bx, a.by, sb);
        // Both ends of the half circle need a side, and two different ones; a single side joining
        // its own two ends would close a half disc, not a slot.
        if (!ka || !kb || *sa == *sb) continue;
        const auto it = konce_polkruhov.find(*ka);
        if (it == konce_polkruhov.end()) continue;
        for (size_t j : it->second) {
            if (j == i || pouzite.count(j)) continue;
            const Polkruh& b = polkruhy[j];
            // The second half circle must touch the far ends of both sides, in either order, since
            // its direction of drawing is free.
            const bool konce = (bunka(b.ax, b.ay) == *ka && bunka(b.bx, b.by) == *kb) ||
                               (bunka(b.bx, b.by) == *ka && bunka(b.ax, b.ay) == *kb);
            const double dx = b.cx - a.cx, dy = b.cy - a.cy, d = std::hypot(dx, dy);
            // Coinciding centres are refused: they would make a full circle, and the division by d
            // below would have no meaning.
            if (!konce || std::fabs(a.r - b.r) > 0.01 || !(d > 0.01)) continue;
            // Each half circle bulges away from the other one.
            const double ua = ((a.mx - a.cx) * dx + (a.my - a.cy) * dy) / (a.r * d);
            const double ub = ((b.mx - b.cx) * dx + (b.my - b.cy) * dy) / (b.r * d);
            // Both values are cosines against the direction from a to b. With a at (0,0) bulging
            // to (-5,0) and b at (20,0) bulging to (25,0), ua is -1 and ub is 1, so the pair is
            // accepted. An end that curves inward gives the opposite sign and is refused.
            if (ua > -0.99 || ub < 0.99) continue;
            // The slot's centre lies midway between the two arc centres, its width is the arc's
            // diameter, and dx and dy are distances between the centres, not the overall length.
            // For centres (0,0) and (20,0) with radius 5 that is centre (10,0), width 10, dx 20,
            // dy 0. The layer comes from the first half circle.
            out.push_back({Slot{(a.cx + b.cx) / 2.0, (a.cy + b.cy) / 2.0, 2.0 * a.r, std::fabs(dx), std::fabs(dy),
                                pohlad_vrstva(*a.e)},
                           {a.e, b.e, strany[*sa].e, strany[*sb].e},
                           a.cx,
                           a.cy,
                           b.cx,
                           b.cy});
            // Both half circles are marked, otherwise the outer loop would reach the second one
            // and report the same slot again.
            pouzite.insert(i);
            pouzite.insert(j);
            break;
        }
    }
    return out;
}

bool konecna_geometria(const dxf::entities::Entity& e) {
    auto k = [](std::initializer_list<double> v) {
        for (double x : v)
            if (!std::isfinite(x)) return false;
        return true;
    };
    if (const auto* l = e.as<dxf::entities::Line>()) return k({l->start().x, l->start().y, l->end().x, l->end().y});
    if (const auto* c = e.as<dxf::entities::Circle>()) {
        if (!k({c->center().x, c->center().y, c->radius()})) return false;
        // An arc also answers to the Circle cast, so its angles are checked inside that branch; a
        // separate test after it would not be reached.
        if (const auto* a = e.as<dxf::entities::Arc>()) return k({a->start_angle(), a->end_angle()});
        return true;
    }
    if (const auto* p = e.as<dxf::entities::Polyline>()) {
        for (const dxf::entities::Entity* x : p->vertices())
            if (const auto* v = x->as<dxf::entities::Vertex>(); v && !k({v->location().x, v->location().y, v->bulge()}))
                return false;
        return true;
    }
    if (const auto* p = e.as<dxf::entities::LWPolyline>()) {
        for (const dxf::entities::LwVertex& v : p->vertices())
            if (!k({v.x, v.y, v.bulge})) return false;
        return true;
    }
    if (e.dxftype() == "ELLIPSE") {
        const dxf::tags::Vec3 c = dxf::tags::to_vec3(e.dxf().value("center")),
                              m = dxf::tags::to_vec3(e.dxf().value("major_axis"));
        return k({c.x, c.y, m.x, m.y, e.dxf().get_double("ratio", 1.0)});
    }
    return true;
}

// The window around one hole or slot used to recognise its axis lines: X and Y hold the positions
// where an axis may run, cx and cy the middle, rx and ry the half extents.
struct OknoPohladu {
    std::vector<double> X, Y;
    double cx, cy, rx, ry;
};

// Tests the distance from the circular line itself, not from the disc: a point inside the hole is
// not on it. The tolerance is 0.05 either way.
bool na_kruhu(double x, double y, const Kruh& k) { return std::fabs(std::hypot(x - k.cx, y - k.cy) - k.d / 2.0) < 0.05; }

}  // namespace

std::vector<SlotKresby> sloty_kresby(const std::vector<const dxf::entities::Entity*>& ents,
                                     const std::unordered_set<const dxf::entities::Entity*>& vzate) {
    std::vector<SlotKresby> out;
    // Starts from the caller's claimed entities and grows with each slot found, so the search for
    // slots in pieces below does not use an entity twice.
    std::unordered_set<const dxf::entities::Entity*> slot_ids = vzate;
    for (const dxf::entities::Entity* e : ents) {
        if (slot_ids.count(e) || os_ciara(*e)) continue;
        const std::optional<Lomena> l = lomena(*e);
        if (!l) continue;
        const std::vector<Vrchol>& v = l->v;
        if (v.size() != 4) continue;
        std::vector<double> b;
        // Rounding to three places lets 0.9997 pass as a half circle, and the absolute value
        // admits either drawing direction. After sorting, the position of the arcs among the four
        // vertices no longer matters to the comparison.
        for (const Vrchol& x : v) b.push_back(base::py::round(std::fabs(x.bulge), 3));
        std::sort(b.begin(), b.end());
        if (b != std::vector<double>{0, 0, 1, 1}) continue;
        std::vector<std::pair<std::pair<double, double>, double>> konce;  // centre, chord
        for (size_t i = 0; i < 4; ++i)
            if (std::fabs(v[i].bulge) > 0.5) {
                const Vrchol& a = v[i];
                const Vrchol& c = v[(i + 1) % 4];
                // The chord of a half circle is its diameter, so its middle is the centre of the
                // slot's end and its length is the slot's width.
                konce.push_back({{(a.x + c.x) / 2.0, (a.y + c.y) / 2.0}, std::hypot(c.x - a.x, c.y - a.y)});
            }
        if (konce.size() != 2 || std::fabs(konce[0].second - konce[1].second) > 0.01) continue;
        const auto [c0, c1] = std::pair{konce[0].first, konce[1].first};
        // Example: vertices (0,0), (20,0), (20,10), (0,10) with bulge 1 on the second and fourth
        // give end centres (20,5) and (0,5), thus a slot at (10,5) with width 10, dx 20 and dy 0.
        out.push_back({Slot{(c0.first + c1.first) / 2.0, (c0.second + c1.second) / 2.0, konce[0].second,
                            std::fabs(c1.first - c0.first), std::fabs(c1.second - c0.second), pohlad_vrstva(*e)},
                       c0.first,
                       c0.second,
                       c1.first,
                       c1.second,
                       {e}});
        slot_ids.insert(e);
    }
    for (const SlotZKusov& s : sloty_z_kusov(ents, slot_ids))
        out.push_back({s.slot, s.ax, s.ay, s.bx, s.by, {s.prvky.begin(), s.prvky.end()}});
    return out;
}

std::optional<int> usek(const PohladHicad& p, double x) { return usek_pohladu(p.useky, x, TOL_USEKU); }

// Carries over the sections, breaks, horizontal dimensions and extent along x; nothing about
// heights or holes goes with them.
PohladUseky pre_posuny(const PohladHicad& p) {
    PohladUseky u;
    u.useky = p.useky;
    u.zlomy = p.zlomy;
    u.vod = p.vod;
    u.x0 = p.x0;
    u.x1 = p.x1;
    return u;
}

// Throws ChybaPohladu when the view has no drawing to measure along x or no horizontal edge longer
// than 20. With obluky_diery set, small arcs lying inside the part are read as holes; otherwise
// they stay arcs.
PohladHicad pohlad_hicad(const dxf::entities::Document& doc, const drawing::diely::Pohlad& view, const QString& ans,
                         bool obluky_diery) {
    PohladHicad p;
    p.view = view;
    // An entity whose geometry holds a number that is none is left out (and
    // counted): one such line would spoil every extent of the view.
    const dxf::tools::KeptLeaves obsah_pohladu = _ents(doc, ans);
    // A copy of the pointer list, which the filters below shorten; obsah_pohladu stays whole and
    // is asked for the handles.
    std::vector<const dxf::entities::Entity*> ents = obsah_pohladu.entities;
    std::erase_if(ents, [&](const dxf::entities::Entity* e) {
        const bool zle = !konecna_geometria(*e);
        if (zle) ++p.vynechane;
        return zle;
    });
    // A closed polyline drawn with a line width is a filled band whose
    // edges lie half its width off its line: no hole and no outline.
    std::erase_if(ents, [&](const dxf::entities::Entity* e) {
        const double w = drawing::diely::sirka_ciary(*e);
        const std::optional<Lomena> l = w > 0.0 ? lomena(*e) : std::nullopt;
        if (!l || !l->zavreta) return false;
        // The diameter is passed on when the loop draws a circle by either reading. This has to
        // run before the hole search, which would otherwise report the middle line of the band as
        // a hole's edge.
        std::optional<Kruh> k = kruh_z_lomenej(*l);
        if (!k) k = kruh_z_bodov(*e);
        p.pasy << drawing::diely::siroka_slucka(k ? std::optional<double>(k->d) : std::nullopt, w, pohlad_vrstva(*e));
        // The handle is recorded at once, because the band leaves the list and no later pass meets
        // it.
        p.prvky.push_back(obsah_pohladu.handle(*e));
        return true;
    });

    // Round holes drawn as closed polylines of arcs, as polygons or splines
    // that draw a circle, or as whole ellipses of ratio 1.
    std::unordered_set<const dxf::entities::Entity*> slot_ids;
    std::vector<std::pair<const dxf::entities::Entity*, Kruh>> kruhove;
    for (const dxf::entities::Entity* e : ents) {
        if (os_ciara(*e) || dim_txt(pohlad_vrstva(*e))) continue;
        if (const auto* el = e->as<dxf::entities::Ellipse>())
            if (const std::optional<std::array<double, 3>> k = el->circle()) {
                kruhove.emplace_back(e, Kruh{(*k)[0], (*k)[1], 2.0 * (*k)[2], pohlad_vrstva(*e)});
                slot_ids.insert(e);
                continue;
            }
        // The arc reading is tried first and the point reading second. An ellipse that is no
        // circle passes through both without a result and is counted later.
        const std::optional<Lomena> l = lomena(*e);
        std::optional<Kruh> k = l ? kruh_z_lomenej(*l) : std::nullopt;
        if (!k) k = kruh_z_bodov(*e);
        if (k) {
            k->vrstva = pohlad_vrstva(*e);
            kruhove.emplace_back(e, *k);
            slot_ids.insert(e);
        }
    }

    // Slots: four-vertex polylines with two straight sides and two half
    // circles, and slots drawn in pieces.
    for (const SlotKresby& s : sloty_kresby(ents, slot_ids)) {
        p.sloty.push_back(s.slot);
        for (const dxf::entities::Entity* e : s.prvky) {
            p.sloty_prvky.push_back(obsah_pohladu.handle(*e));
            slot_ids.insert(e);
        }
    }

    // Segments and break-line candidates.
    std::vector<Segment> segs;
    std::vector<std::pair<double, std::vector<Segment>>> kandidati;
    for (const dxf::entities::Entity* e : ents) {
        const bool ciara = je_typ(*e, "LINE"), poly = je_typ(*e, "POLYLINE") || je_typ(*e, "LWPOLYLINE");
        // Lines and polylines are the view's drawing, what they draw or not
        // (centre lines, dimension and text layers are known and passed by).
        if ((ciara || poly) && !slot_ids.count(e)) p.prvky.push_back(obsah_pohladu.handle(*e));
        if (je_typ(*e, "HATCH")) p.prvky.push_back(obsah_pohladu.handle(*e));
        if ((ciara || poly) && os_ciara(*e)) continue;
        const QString v = pohlad_vrstva(*e);
        if (dim_txt(v)) continue;
        if (slot_ids.count(e)) continue;
        if (ciara) {
            const auto* l = e->as<dxf::entities::Line>();
            const dxf::tags::Vec3 a = l->start(), b = l->end();
            segs.push_back({a.x, a.y, b.x, b.y, v});
        } else if (poly) {
            const Lomena lm = *lomena(*e);
            std::vector<std::pair<double, double>> pts;
            // Bulges are dropped here: an arc inside a polyline enters the segments as its chord.
            for (const Vrchol& x : lm.v) pts.push_back({x.x, x.y});
            // Repeating the first point makes the closing edge a segment like the others; the
            // check protects front() when the polyline has no vertices.
            if (lm.zavreta && !pts.empty()) pts.push_back(pts.front());
            std::vector<Segment> s;
            for (size_t i = 1; i < pts.size(); ++i)
                s.push_back({pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second, v});
            double mn = std::numeric_limits<double>::infinity(), mx = -mn;
            for (const auto& q : pts) mn = std::min(mn, q.first), mx = std::max(mx, q.first);
            // A break line leaves and returns to one x with a sideways swing of more than 1, for
            // example through x 100, 100, 103, 97, 100, 100. A closed polyline of four or more
            // vertices meets this as well, which is why its segments are kept with the candidate
            // until the partner search decides.
            if (pts.size() >= 5 && std::fabs(pts.front().first - pts.back().first) < 1e-6 && mx - mn > 1)
                kandidati.push_back({pts.front().first, std::move(s)});
            else
                segs.insert(segs.end(), s.begin(), s.end());
        }
    }

    // Break lines: a candidate with a partner 30 to 80 away.
    std::vector<double> br;
    for (size_t i = 0; i < kandidati.size(); ++i) {
        bool zlom = false;
        for (size_t j = 0; j < kandidati.size() && !zlom; ++j) {
            if (j == i) continue;
            const double d = std::fabs(kandidati[i].first - kandidati[j].first);
            // Both limits are included. The inner loop looks at candidates before and after this
            // one, so both lines of a pair are recognised.
            zlom = d >= 30 && d <= 80;
        }
        if (zlom)
            br.push_back(kandidati[i].first);
        else
            segs.insert(segs.end(), kandidati[i].second.begin(), kandidati[i].second.end());
    }
    // Drops segments shorter than 1e-6 in both directions, which would otherwise be taken for
    // vertical and horizontal at once.
    std::erase_if(segs, [](const Segment& s) { return !(std::fabs(s.x1 - s.x2) > 1e-6 || std::fabs(s.y1 - s.y2) > 1e-6); });

    // Axis lines of holes and slots.
    std::vector<OknoPohladu> okna;
    for (const dxf::entities::Entity* e : ents)
        if (je_typ(*e, "CIRCLE")) {
            const auto* c = e->as<dxf::entities::Circle>();
            const dxf::tags::Vec3 s = c->center();
            okna.push_back({{s.x}, {s.y}, s.x, s.y, c->radius(), c->radius()});
        }
    for (const auto& [e, k] : kruhove) okna.push_back({{k.cx}, {k.cy}, k.cx, k.cy, k.d / 2, k.d / 2});
    for (const Slot& s : p.sloty)
        okna.push_back({{s.cx - s.dx / 2, s.cx, s.cx + s.dx / 2}, {s.cy - s.dy / 2, s.cy, s.cy + s.dy / 2}, s.cx, s.cy,
                        s.sirka / 2 + s.dx / 2, s.sirka / 2 + s.dy / 2});
    auto v_diere = [&](const Segment& s) {
        for (const OknoPohladu& o : okna) {
            // Both ends must lie within the window widened by 5. For a hole at (100,50) with
            // radius 6, a vertical line at x 100 from 40 to 60 is an axis, since 10 is within 11;
            // one starting at 30 is not and stays an edge.
            if (!(std::fabs(s.x1 - o.cx) <= o.rx + 5 && std::fabs(s.x2 - o.cx) <= o.rx + 5 &&
                  std::fabs(s.y1 - o.cy) <= o.ry + 5 && std::fabs(s.y2 - o.cy) <= o.ry + 5))
                continue;
            if (std::fabs(s.x1 - s.x2) < 0.001)
                for (double q : o.X)
                    if (std::fabs(s.x1 - q) < 0.05) return true;
            if (std::fabs(s.y1 - s.y2) < 0.001)
                for (double q : o.Y)
                    if (std::fabs(s.y1 - q) < 0.05) return true;
        }
        return false;
    };
    // Has to come before the marks and the extent are read: a short vertical axis left in the list
    // would be taken for a mark.
    std::erase_if(segs, v_diere);

    // Long horizontal edges and the extent.
    std::vector<const Segment*> hl;
    std::vector<double> xs;
    for (const Segment& s : segs) {
        if (std::fabs(s.y1 - s.y2) < 1e-6 && std::fabs(s.x1 - s.x2) > 20) hl.push_back(&s);
        xs.push_back(s.x1);
        xs.push_back(s.x2);
    }
    // Arcs and ellipses can reach beyond the straight segments, as a rounded end does, so their
    // boxes widen the extent along x. The height is taken from long horizontal edges alone.
    for (const dxf::entities::Entity* e : ents)
        if ((je_typ(*e, "ARC") || je_typ(*e, "ELLIPSE")) && !dim_txt(pohlad_vrstva(*e))) {
            const dxf::geom::BoundingBox bb = drawing::poistka::bbox_extents(*e);
            if (bb.has_data) {
                xs.push_back(bb.extmin.x);
                xs.push_back(bb.extmax.x);
            }
        }
    if (xs.empty()) throw ChybaPohladu(u"pohľad "_s + view.view + u": bez kresby — rozmer x sa nedá určiť"_s);
    if (hl.empty())
        throw ChybaPohladu(u"pohľad "_s + view.view + u": bez vodorovnej hrany dlhšej než 20 — výška sa nedá určiť"_s);
    p.x0 = *std::min_element(xs.begin(), xs.end());
    p.x1 = *std::max_element(xs.begin(), xs.end());
    // The lowest and highest long horizontal edges bound the height. A view with one such level
    // passes the check above and gets height 0.
    p.y0 = hl.front()->y1;
    p.y1 = hl.front()->y1;
    for (const Segment* s : hl) p.y0 = std::min(p.y0, s->y1), p.y1 = std::max(p.y1, s->y1);
    p.vyska = p.y1 - p.y0;
    // The sets sort the levels and merge equal ones. With y0 at 100, edges at 300, 100 and 150
    // give 0, 50 and 200. A level drawn both visible and hidden appears in both lists.
    std::set<double> h, hs;
    for (const Segment* s : hl) {
        const double v = base::py::round(s->y1 - p.y0, 2);
        h.insert(v);
        if (pohlad_skryta(s->vrstva)) hs.insert(v);
    }
    p.hlines.assign(h.begin(), h.end());
    p.hlines_skryte.assign(hs.begin(), hs.end());

    // Marks: short vertical segments.
    for (const Segment& s : segs) {
        const double d = std::fabs(s.y1 - s.y2);
        // Vertical segments shorter than 30 are kept as x with lower and upper end measured from
        // y0; a mark below the lowest edge therefore gets negative values.
        if (std::fabs(s.x1 - s.x2) < 1e-6 && d > 0 && d < 30)
            p.znacky.push_back({s.x1, std::min(s.y1, s.y2) - p.y0, std::max(s.y1, s.y2) - p.y0});
    }

    // Round holes: every circle, then holes drawn as arcs.
    for (const dxf::entities::Entity* e : ents)
        if (je_typ(*e, "CIRCLE")) {
            const auto* c = e->as<dxf::entities::Circle>();
            p.kruhy.push_back({c->center().x, c->center().y, 2 * c->radius(), pohlad_vrstva(*e)});
            // kruhy and kruhy_prvky run in parallel: index i of one belongs to index i of the
            // other, so each new hole must be added to both.
            p.kruhy_prvky.push_back({obsah_pohladu.handle(*e)});
        }
    for (const auto& [e, k] : kruhove) {
        p.kruhy.push_back(k);
        p.kruhy_prvky.push_back({obsah_pohladu.handle(*e)});
    }
    std::unordered_set<const dxf::entities::Entity*> diery_obl;
    // Indices rather than pointers, because kruhy grows while they are being collected and may
    // move its elements.
    std::vector<size_t> z_oblukov;
    if (obluky_diery)
        for (const dxf::entities::Entity* e : ents) {
            if (!je_typ(*e, "ARC") || slot_ids.count(e)) continue;
            const QString v = pohlad_vrstva(*e);
            if (dim_txt(v)) continue;
            const auto* a = e->as<dxf::entities::Circle>();
            const double cx = a->center().x, cy = a->center().y, r = a->radius();
            // The arc's whole circle must lie strictly inside the part and its radius may be at
            // most 30. With x0 at 0, an arc of radius 10 centred at x 5 fails, since 10 is not
            // below 5, and so stays an arc.
            if (!(r <= 30 && p.x0 + r < cx && cx < p.x1 - r && p.y0 + r < cy && cy < p.y1 - r)) continue;
            diery_obl.insert(e);
            std::optional<size_t> j;
            // Arcs are joined to a hole by centre alone, within 0.05 in x and y; the hole keeps
            // the diameter it was first given.
            for (size_t i = 0; i < p.kruhy.size() && !j; ++i)
                if (std::fabs(p.kruhy[i].cx - cx) < 0.05 && std::fabs(p.kruhy[i].cy - cy) < 0.05) j = i;
            if (j) p.kruhy_prvky[*j].push_back(obsah_pohladu.handle(*e));
            if (!j) {
                p.kruhy.push_back({cx, cy, 2 * r, v});
                p.kruhy_prvky.push_back({obsah_pohladu.handle(*e)});
                // Remembers holes that came from arcs. Their layer may still change to a hidden
                // one, while a hole read from a circle, polygon or spline keeps its own.
                z_oblukov.push_back(p.kruhy.size() - 1);
            } else if (std::find(z_oblukov.begin(), z_oblukov.end(), *j) != z_oblukov.end() && pohlad_skryta(v)) {
                p.kruhy[*j].vrstva = v;
            }
        }
    if (!z_oblukov.empty())
        for (const dxf::entities::Entity* e : ents) {
            const QString v = pohlad_vrstva(*e);
            if (!pohlad_skryta(v)) continue;
            std::vector<std::pair<double, double>> pts;
            if (const auto* lw = e->as<dxf::entities::LWPolyline>()) {
                for (const dxf::entities::LwVertex& q : lw->vertices()) pts.push_back({q.x, q.y});
            } else if (const auto* pl = e->as<dxf::entities::Polyline>()) {
                for (const Vrchol& q : vrcholy(*pl)) pts.push_back({q.x, q.y});
            } else {
                continue;
            }
            for (size_t j : z_oblukov) {
                int n = 0;
                for (const auto& q : pts) n += na_kruhu(q.first, q.second, p.kruhy[j]) ? 1 : 0;
                // Three vertices on the circle show that the hidden polyline follows the hole; two
                // could belong to any line crossing it. The hole then takes over the hidden layer.
                if (n >= 3) p.kruhy[j].vrstva = v;
            }
        }
    // A segment with both ends on a hole's circle is a chord of its drawing and must not reach the
    // outline. This waits until the arc holes are known, so the marks and heights above were read
    // with such chords still present.
    std::erase_if(segs, [&](const Segment& s) {
        for (const Kruh& k : p.kruhy)
            if (na_kruhu(s.x1, s.y1, k) && na_kruhu(s.x2, s.y2, k)) return true;
        return false;
    });

    // Breaks and drawn segments.
    std::set<double> zl;
    for (double x : br) zl.insert(base::py::round(x, 3));
    p.zlomy.assign(zl.begin(), zl.end());
    // Breaks come in pairs, so sections are formed for an even count; with an odd one useky stays
    // empty. For x0 0, x1 1000 and breaks 300 and 350 the sections are 0 to 300 and 350 to 1000,
    // and the gap between the breaks belongs to neither. Without breaks there is one section over
    // the whole extent.
    if (p.zlomy.size() % 2 == 0) {
        std::vector<double> b = {p.x0};
        b.insert(b.end(), p.zlomy.begin(), p.zlomy.end());
        b.push_back(p.x1);
        for (size_t i = 0; i + 1 < b.size(); i += 2) p.useky.push_back({b[i], b[i + 1]});
    }

    // Outline.
    for (const Segment& s : segs)
        if (obrysova(s.vrstva)) p.obrys.push_back(s);
    for (const dxf::entities::Entity* e : ents) {
        const bool oblk = je_typ(*e, "ARC"), elip = je_typ(*e, "ELLIPSE");
        if ((!oblk && !elip) || slot_ids.count(e)) continue;
        const QString v = pohlad_vrstva(*e);
        if (oblk && !diery_obl.count(e)) p.prvky.push_back(obsah_pohladu.handle(*e));
        // An ellipse on a dimension or text layer is recorded as plain drawing, another one in its
        // own list; those that draw a circle were skipped above as holes.
        if (elip) (dim_txt(v) ? p.prvky : p.elipsy_prvky).push_back(obsah_pohladu.handle(*e));
        if (!diery_obl.count(e) && !dim_txt(v)) ++p.obluky;
        if (oblk && !diery_obl.count(e) && obrysova(v)) {
            const auto* a = e->as<dxf::entities::Arc>();
            p.obluky_obrys.push_back({a->center().x, a->center().y, a->radius(), a->start_angle(), a->end_angle()});
        }
        if (elip && !dim_txt(v)) ++p.elipsy;
    }

    // Shape notes.
    for (const Segment& s : p.obrys)
        if (std::fabs(s.x1 - s.x2) > 0.001 && std::fabs(s.y1 - s.y2) > 0.001) {
            p.tvar << u"šikmá čiara v obryse"_s;
            // One slanted segment is enough, so the note is written once.
            break;
        }
    if (p.obluky != 0) p.tvar << u"oblúk v obryse"_s;
    for (double xe : {p.x0, p.x1}) {
        double sucet = 0.0;
        for (const Segment& s : p.obrys)
            if (std::fabs(s.x1 - xe) < 0.001 && std::fabs(s.x2 - xe) < 0.001) sucet += std::fabs(s.y2 - s.y1);
        // The upright outline pieces at each end must together cover the height, less 0.5. At
        // height 100, pieces of 40 and 60 pass, while a chamfer 5 high leaves 95 and gives the
        // note. The ends are judged separately, so the note can appear twice.
        if (sucet < p.vyska - 0.5) p.tvar << u"koniec dielu nie je rovný rez"_s;
    }

    for (const Kota& k : view.kotys) (k.vodorovna ? p.vod : p.zvi).push_back(k);
    p.texty = view.texty;

    // Hole callouts of the view's description block.
    const QString predpona = (u"VIEW_"_s + view.view + u"_"_s).toUpper();
    const dxf::entities::BlockLayout* popis = nullptr;
    for (const dxf::entities::BlockLayout* b : doc.blocks().all())
        if (b->name().toUpper().startsWith(predpona)) {
            popis = b;
            break;
        }
    if (popis)
        for (const dxf::entities::Entity* e : popis->snapshot()) {
            const auto* ins = e->as<dxf::entities::Insert>();
            if (!ins) continue;
            // Callouts sit two levels down: the description block inserts a block, which in turn
            // inserts one whose name starts with SHAPE. Entities found directly on the upper
            // levels are passed over.
            for (const dxf::entities::Entity* e2 : doc.blocks().at(ins->name()).snapshot()) {
                const auto* ins2 = e2->as<dxf::entities::Insert>();
                if (!ins2 || !ins2->name().toUpper().startsWith(u"SHAPE"_s)) continue;
                const dxf::tools::KeptLeaves obsah_bloku = _ents(doc, ins2->name());
                const std::vector<const dxf::entities::Entity*>& obsah = obsah_bloku.entities;
                QStringList kusy;
                std::vector<std::pair<double, double>> zac, kon;
                for (const dxf::entities::Entity* x : obsah) {
                    if (je_typ(*x, "TEXT")) kusy << x->as<dxf::entities::Text>()->plain_text();
                    if (je_typ(*x, "LINE")) {
                        const auto* l = x->as<dxf::entities::Line>();
                        zac.push_back({l->start().x, l->start().y});
                        kon.push_back({l->end().x, l->end().y});
                    }
                }
                const QString text = kusy.join(QLatin1Char(' '));
                // The joined text decides: a diameter sign or "durch" in any case marks a hole
                // callout, and other shapes are dropped.
                if (text.contains(u"Ø"_s) || text.contains(u"ø"_s) || text.toLower().contains(u"durch"_s)) {
                    // The ends are appended after the starts, so with n lines the points i and i +
                    // n belong to one line. A callout without lines is kept with an empty point
                    // list.
                    zac.insert(zac.end(), kon.begin(), kon.end());
                    p.popisy.push_back({std::move(zac), text});
                }
            }
        }
    return p;
}

}  // namespace drawing::diery
