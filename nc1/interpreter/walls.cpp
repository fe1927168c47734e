// Outline comparison, wall thicknesses, wall joints through the root zone,
// end bevels of hollow sections and cut-away flanges.

#include <algorithm>
#include <cmath>
#include <limits>

#include <QRegularExpression>

#include "base/py/pyformat.hpp"
#include "base/text.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/interpreter_detail.hpp"
#include "nc1/interpreter/detail.hpp"

namespace nc1::interpreter {

namespace py = base::py;

namespace {

// An absent value and 0 are treated alike, as a thickness that is not stated.
bool nonzero(const std::optional<double>& v) { return v && *v != 0.0; }

// "a, else b": a unless it is 0 or absent.
std::optional<double> either(const std::optional<double>& a, const std::optional<double>& b) {
    // b is returned as it is, so the result can still be 0 or absent.
    return nonzero(a) ? a : b;
}

// Several pieces of one face are kept under keys with a suffix: "v#2" and "v" both give "v".
QString face_of(const QString& key) {
    const qsizetype hash = key.indexOf(QLatin1Char('#'));
    return hash < 0 ? key : key.left(hash);
}

}  // namespace

// ---------------------------------------------------------------------------
// Orientation and outline comparison

Pts _ccw(std::span<const Pt> pts) {
    // Returns the outline counter-clockwise. Only x, y and r are carried over; other fields of a
    // point, such as its bevel, are left at their defaults, so the result is for comparing shapes
    // and not for building.
    const qsizetype n = qsizetype(pts.size());
    Pts out;
    out.reserve(size_t(n));
    auto triple = [](double x, double y, double r) {
        Pt p;
        p.x = x;
        p.y = y;
        p.r = r;
        return p;
    };
    // An outline without area counts as counter-clockwise and keeps its order.
    if (area(pts) >= 0) {
        for (const Pt& p : pts) out.push_back(triple(p.x, p.y, p.r));
        return out;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const Pt& at = pts[size_t(n - 1 - i)];
        // A radius belongs to the edge that leaves its point. Walked backwards, the edge leaving
        // point n-1-i is the one that began at point n-2-i, so its radius is taken from there,
        // with the sign turned because the arc is run the other way. With 4 points, i = 0 gives
        // point 3 with the negated radius of point 2, and i = 3 gives point 0 with that of point
        // 3.
        out.push_back(triple(at.x, at.y, -pts[size_t(detail::wrap(n - 2 - i, n))].r));
    }
    return out;
}

// Two outlines are the same when their points and radii agree within tol, whatever point they
// start at and whichever way they run. The number of points must be equal, so an extra point on a
// straight edge makes them differ. Fewer than 3 points never match.
bool same_contour(std::span<const Pt> a, std::span<const Pt> b, double tol) {
    if (a.size() != b.size() || a.size() < 3) return false;
    const Pts ca = _ccw(a);
    const size_t n = ca.size();
    // The second round negates the radii of b, so two outlines that differ only in the sign
    // convention of their arcs still match. The signs are changed before _ccw, which may turn them
    // again when it reverses the order.
    for (double sign : {1.0, -1.0}) {
        Pts signed_b(b.begin(), b.end());
        for (Pt& p : signed_b) p.r *= sign;
        const Pts cb = _ccw(signed_b);
        for (size_t s = 0; s < n; ++s) {
            bool match = true;
            for (size_t i = 0; i < n && match; ++i) {
                // s is the point of b that is paired with the first point of a; each starting
                // point is tried until one fits.
                const Pt& q = cb[(i + s) % n];
                match = std::abs(ca[i].x - q.x) <= tol && std::abs(ca[i].y - q.y) <= tol && std::abs(ca[i].r - q.r) <= tol;
            }
            if (match) return true;
        }
    }
    return false;
}

// The distance goes to the segment, not to the endless line through it. From (5, 3) to the segment
// (0, 0)-(10, 0) t is 0.5 and the distance 3; from (13, 4) t is held at 1 and the distance is 5,
// measured to the end point.
double segment_distance(const XY& p, const XY& q0, const XY& q1) {
    const double ex = q1.x - q0.x, ey = q1.y - q0.y;
    const double l2 = ex * ex + ey * ey;
    double t = 0.0;
    // A segment shorter than a millionth is treated as its start point, which avoids a division by
    // almost zero.
    if (!(l2 < 1e-12)) t = std::clamp(((p.x - q0.x) * ex + (p.y - q0.y) * ey) / l2, 0.0, 1.0);
    return std::hypot(p.x - (q0.x + t * ex), p.y - (q0.y + t * ey));
}

namespace {

// The samples of a contour flattened at 2 degrees: the start of every
// segment and the points that divide it into parts of `step` to 2 `step`.
struct Dense {
    std::vector<XY> samples;
    // The polyline is closed: its last point is joined to its first, so there are as many segments
    // as points.
    std::vector<XY> poly;
};

Dense dense(std::span<const Pt> contour, double step) {
    Dense d;
    d.poly = flat_polyline(contour, 2.0);
    const size_t m = d.poly.size();
    // An outline is sampled at no more than kMaxSamples points besides its
    // corners: the step widens only for outlines longer than 65 m at the
    // default 0.5 mm, so work stays bounded on damaged coordinates.
    constexpr double kMaxSamples = 131072.0;
    double total = 0.0;
    for (size_t i = 0; i < m; ++i) {
        const XY& p0 = d.poly[i];
        const XY& p1 = d.poly[(i + 1) % m];
        total += std::hypot(p1.x - p0.x, p1.y - p0.y);
    }
    // An outline of 100 m gets a step of 100000 / 131072, about 0.76 mm. A total that is not
    // finite leaves the step as given.
    if (std::isfinite(total)) step = std::max(step, total / kMaxSamples);
    for (size_t i = 0; i < m; ++i) {
        const XY& p0 = d.poly[i];
        const XY& p1 = d.poly[(i + 1) % m];
        const double L = std::hypot(p1.x - p0.x, p1.y - p0.y);
        // A segment whose length is not finite is sampled at its start.
        const double parts = std::floor(L / step);
        // A length of 1.2 at a step of 0.5 gives 2 parts of 0.6, and one of 0.3 gives a single
        // part. The clamp comes before the cast, since turning a double that is too large into a
        // long is undefined.
        const long k = std::isfinite(parts) ? long(std::clamp(parts, 1.0, 1e6)) : 1L;
        // The end of the segment is left out because the next segment adds it as its own start.
        for (long j = 0; j < k; ++j)
            d.samples.push_back({p0.x + ((p1.x - p0.x) * double(j)) / double(k), p0.y + ((p1.y - p0.y) * double(j)) / double(k)});
    }
    return d;
}

// max over the samples of the distance to the nearest segment of the closed
// polyline. Segments are kept in a grid of their boxes, and the cells are
// searched in rings around each sample until no nearer segment can follow,
// so the work grows with the samples, not samples times segments.
double one_way(const std::vector<XY>& samples, const std::vector<XY>& poly) {
    const size_t m = poly.size();
    double minx = INFINITY, miny = INFINITY, maxx = -INFINITY, maxy = -INFINITY;
    bool finite = true;
    for (const XY& p : poly) {
        finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
        minx = std::min(minx, p.x), maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
    }
    for (const XY& s : samples) finite = finite && std::isfinite(s.x) && std::isfinite(s.y);
    auto brute = [&] {
        double worst = -INFINITY;
        for (const XY& s : samples) {
            // If a distance is NaN, std::min keeps the earlier value, so damaged coordinates give
            // 1e18 at worst, a large difference, and not a NaN that would compare as false.
            double best = 1e18;
            for (size_t i = 0; i < m; ++i) best = std::min(best, segment_distance(s, poly[i], poly[(i + 1) % m]));
            worst = std::max(worst, best);
        }
        return worst;
    };
    // Coordinates that are not finite have no place in a grid, and for small inputs the grid would
    // cost more than it spares: 50 segments with 80 samples make 4000 pairs and are compared
    // directly.
    if (!finite || m * samples.size() < 4096) return brute();

    // The lower bound keeps the cell size above zero when the polyline is a level or upright line.
    const double w = std::max(maxx - minx, 1e-9), h = std::max(maxy - miny, 1e-9);
    // The aim is about one cell for each segment. A box of 1000 by 100 with 40 segments gives a
    // side of 50 and so 20 by 2 cells. The second term limits the grid to 1024 cells along its
    // longer side.
    const double side = std::max(std::sqrt(w * h / double(m)), std::max(w, h) / 1024.0);
    const long gx = std::clamp(long(std::ceil(w / side)), 1L, 1024L), gy = std::clamp(long(std::ceil(h / side)), 1L, 1024L);
    const double cw = w / double(gx), chh = h / double(gy);
    // A sample outside the box of the polyline is assigned to the nearest border cell, so its
    // search starts there.
    auto cx = [&](double x) { return std::clamp(long(std::floor((x - minx) / cw)), 0L, gx - 1); };
    auto cy = [&](double y) { return std::clamp(long(std::floor((y - miny) / chh)), 0L, gy - 1); };
    std::vector<std::vector<unsigned>> cells(size_t(gx * gy));
    for (size_t i = 0; i < m; ++i) {
        const XY& a = poly[i];
        const XY& b = poly[(i + 1) % m];
        // A segment is entered in each cell that its bounding box touches. That can be more cells
        // than the line itself crosses, but none it crosses is left out.
        for (long y = cy(std::min(a.y, b.y)); y <= cy(std::max(a.y, b.y)); ++y)
            for (long x = cx(std::min(a.x, b.x)); x <= cx(std::max(a.x, b.x)); ++x) cells[size_t(y * gx + x)].push_back(unsigned(i));
    }
    // A segment may lie in several cells; it is measured once for each sample. A new stamp for
    // every sample does away with clearing the list, and counting starts at 1 because 0 means not
    // yet seen.
    std::vector<unsigned> seen(m, 0);
    unsigned stamp = 0;
    double worst = -INFINITY;
    for (const XY& s : samples) {
        ++stamp;
        double best = 1e18;
        const long sx = cx(s.x), sy = cy(s.y);
        // Distance from the sample to the outside of the cell block searched so
        // far (its own cell when it lies inside the grid).
        for (long ring = 0;; ++ring) {
            // Ring 0 is the sample's own cell; each further ring widens the block by one cell on
            // all four sides.
            const long x0 = sx - ring, x1 = sx + ring, y0 = sy - ring, y1 = sy + ring;
            // The cells on the border of the block, as far as they lie in the
            // grid (a ring costs its border, not its area).
            const auto visit = [&](long x, long y) {
                for (unsigned i : cells[size_t(y * gx + x)]) {
                    if (seen[i] == stamp) continue;
                    seen[i] = stamp;
                    best = std::min(best, segment_distance(s, poly[i], poly[(i + 1) % m]));
                }
            };
            // Its top and bottom rows, then its two side columns between
            // them, each only where it lies in the grid: a ring beyond the
            // grid's side costs nothing there (a sample far to the side of
            // a tall, narrow grid once walked every row of every ring).
            const long cx0 = std::max(x0, 0L), cx1 = std::min(x1, gx - 1);
            if (y0 >= 0)
                for (long x = cx0; x <= cx1; ++x) visit(x, y0);
            if (y1 < gy && y1 != y0)
                for (long x = cx0; x <= cx1; ++x) visit(x, y1);
            const bool lavy = x0 >= 0, pravy = x1 < gx && x1 != x0;
            if (lavy || pravy)
                for (long y = std::max(y0 + 1, 0L); y <= std::min(y1 - 1, gy - 1); ++y) {
                    if (lavy) visit(x0, y);
                    if (pravy) visit(x1, y);
                }
            // The block now covers the whole grid, so each segment has been measured.
            if (x0 <= 0 && y0 <= 0 && x1 >= gx - 1 && y1 >= gy - 1) break;
            // Every segment not yet seen lies in a cell outside the block
            // x0..x1 × y0..y1 on a side where the block ends inside the grid,
            // at least this far from the sample.
            double reach = INFINITY;
            // A side where the block has come to the edge of the grid sets no limit, as no cells
            // lie beyond it.
            if (x0 > 0) reach = std::min(reach, s.x - (minx + double(x0) * cw));
            if (x1 < gx - 1) reach = std::min(reach, (minx + double(x1 + 1) * cw) - s.x);
            if (y0 > 0) reach = std::min(reach, s.y - (miny + double(y0) * chh));
            if (y1 < gy - 1) reach = std::min(reach, (miny + double(y1 + 1) * chh) - s.y);
            // With cells of 10 and a sample in the middle of one, the reach is 5 after ring 0 and
            // 15 after ring 1. If the best distance so far is 7, one more ring is needed and then
            // the search ends. The small margin covers rounding, so that a segment just on the
            // limit is still looked at.
            if (reach > best * (1.0 + 1e-12) + 1e-12) break;
        }
        worst = std::max(worst, best);
    }
    return worst;
}

}  // namespace

// Returns the greatest distance from one outline to the other, taken at the samples. A deviation
// between two samples can exceed the result by at most half their spacing.
double outline_distance(std::span<const Pt> a, std::span<const Pt> b, double step) {
    if (a.empty() || b.empty()) throw base::ValueError(std::string("outline_distance needs two non-empty contours"));
    // Written this way round, the test also refuses a step that is NaN.
    if (!(step > 0)) throw base::ValueError(std::string("outline_distance needs a positive step"));
    const Dense da = dense(a, step), db = dense(b, step);
    // Both directions are needed. If b equals a but for a thin spike of 30 mm, the samples of a
    // all lie close to b, and only the samples of the spike show the 30 mm.
    return std::max(one_way(da.samples, db.poly), one_way(db.samples, da.poly));
}

// ---------------------------------------------------------------------------
// Wall thickness

const std::vector<std::pair<QString, QString>> FACES = {
    {QStringLiteral("I"), QStringLiteral("vou")}, {QStringLiteral("U"), QStringLiteral("vou")},
    {QStringLiteral("L"), QStringLiteral("vu")},  {QStringLiteral("M"), QStringLiteral("vouh")},
    {QStringLiteral("B"), QStringLiteral("v")},   {QStringLiteral("RO"), QStringLiteral("v")},
    {QStringLiteral("T"), QStringLiteral("vo")},
};

// A face that is not listed and a face listed without a value give the same empty result.
std::optional<double> face_value(const FaceValues& m, const QString& face) {
    for (const auto& [f, v] : m)
        if (f == face) return v;
    return std::nullopt;
}

// Assigns the web thickness tw and the flange thickness tf to the faces of a section. b is used
// only for codes outside the four families, as the thickness of their single face v.
FaceValues wall_thickness(const QString& code, std::optional<double> tf, std::optional<double> tw,
                          std::optional<double> b) {
    const QString v = QStringLiteral("v"), o = QStringLiteral("o"), u = QStringLiteral("u"), h = QStringLiteral("h");
    if (code == u"I" || code == u"U") return {{v, tw}, {o, tf}, {u, tf}};
    if (code == u"T") return {{v, tw}, {o, tf}};
    // An angle or a box may state just one thickness, which then serves for the other walls too:
    // tw = 0 and tf = 10 give 10 on both v and u. For I, U and T above no such replacement is
    // made.
    if (code == u"L") return {{v, either(tw, tf)}, {u, either(tf, tw)}};
    if (code == u"M") return {{v, either(tw, tf)}, {h, either(tw, tf)}, {o, either(tf, tw)}, {u, either(tf, tw)}};
    return {{v, b}};
}

FaceValues header_walls(const nc1::Header& header) {
    // A figure that is zero, negative or not finite becomes an absent value, so the callers do not
    // compare a hole depth with a meaningless wall.
    const auto stated = [](double x) { return std::isfinite(x) && x > 0 ? std::optional<double>(x) : std::nullopt; };
    QString code = header.type_code.toUpper();
    // A C section is treated as a U from here on.
    if (code == u"C") code = QStringLiteral("U");
    const double tf = header.flange_thickness, tw = header.web_thickness;
    const QString v = QStringLiteral("v");
    if (code == u"B") {
        // A tube written as its development (a tube's name, the height its
        // circumference) has its wall in the first thickness field stated.
        if (tube_as_plate(header.profile_name, header.height))
            return {{v, stated(tw != 0 ? tw : tf != 0 ? tf : header.width)}};
        // For a plate the thickness can stand in different header fields, so plate_thickness is
        // given all the candidates together with the name, the height and the weight.
        const PlateThickness t =
            plate_thickness(header.width, tw, tf, header.profile_name, header.height, header.weight_per_m);
        return {{v, stated(t.t)}};
    }
    if (code == u"RO") return {{v, stated(tw != 0 ? tw : tf)}};
    // A solid round bar has no wall; a hole runs through its whole height, which is taken as the
    // thickness.
    if (code == u"RU") return {{v, stated(header.height)}};
    // A special section: a tee by its name is built as a T; any other has
    // the web and flange figures its header states, its web behind v and h,
    // its flanges behind o and u.
    if (code == u"SO") code = tee_name(header.profile_name) ? QStringLiteral("T") : QStringLiteral("I");
    if (code == u"I" || code == u"U" || code == u"T" || code == u"L" || code == u"M")
        return wall_thickness(code, stated(tf), stated(tw), std::nullopt);
    // An unknown code gives no faces, and wall_behind then finds no wall for it.
    return {};
}

bool tee_name(const QString& profile_name) {
    // The T must be followed by a digit, with spaces allowed before and between: "T 80" and "t80"
    // match, "TR80" does not.
    static const QRegularExpression re(QStringLiteral("^\\s*T\\s*\\d"), QRegularExpression::UseUnicodePropertiesOption |
                                                                            QRegularExpression::CaseInsensitiveOption);
    return re.match(profile_name).hasMatch();
}

// Looks for the face itself first, then for the opposite one of its pair: h takes the wall of v,
// and o that of u. A face listed without a value falls through to these as well.
std::optional<double> wall_behind(const FaceValues& walls, const QString& face) {
    const auto find = [&](const QString& f) -> std::optional<double> {
        for (const auto& [k, t] : walls)
            if (k == f) return t;
        return std::nullopt;
    };
    if (const std::optional<double> t = find(face)) return t;
    if (face == u"h") return find(QStringLiteral("v"));
    if (face == u"o") return find(QStringLiteral("u"));
    // With a single entry, as for a tube or a plate, that wall serves the other faces too. A tee
    // lists v and o, so asking for u gives nothing.
    if (walls.size() == 1) return walls.front().second;
    return std::nullopt;
}

// Sorts a hole depth against the wall behind its face. With a wall of 10, a depth of 8 is blind,
// 9.995 and 10.005 reach the wall, and 10.5 also goes beyond it.
HoleDepth hole_depth(const nc1::Hole& row, const FaceValues& walls) {
    // Figures are written to a hundredth: a depth within that of the wall is
    // the wall.
    constexpr double tol = 0.01;
    HoleDepth r;
    const QString ht = row.hole_type.toLower();
    // Slots, holes of these four types and rows without a positive depth get the default result;
    // their wall is not even looked up.
    if (row.slot || ht == u"s" || ht == u"g" || ht == u"l" || ht == u"m" || !(row.depth > 0)) return r;
    r.wall = wall_behind(walls, row.face);
    if (r.wall && row.depth >= *r.wall - tol) {
        r.reaches_wall = true;
        r.beyond = row.depth > *r.wall + tol;
        return r;
    }
    // A stated depth also counts as blind when no wall is known, since there is nothing to compare
    // it with; r.wall is then empty.
    r.blind = true;
    r.depth = row.depth;
    return r;
}

// The walls are worked out anew at each call; a caller with many holes can compute them once and
// use the other overload.
HoleDepth hole_depth(const nc1::Hole& row, const nc1::Header& header) { return hole_depth(row, header_walls(header)); }

// ---------------------------------------------------------------------------
// Wall joints through the root zone

bool _covers(std::span<const Pts> polys, double y, double x0, double x1, int n) {
    // The arcs are flattened once here, as each outline is asked about for every point of the
    // line.
    std::vector<std::vector<XY>> flat;
    flat.reserve(polys.size());
    for (const Pts& p : polys) flat.push_back(flat_polyline(p));
    // The ends are drawn in by 0.01 so that a point exactly on the border of an outline does not
    // decide the result.
    const double a = x0 + 0.01, b = x1 - 0.01;
    for (int k = 0; k <= n; ++k) {
        const double x = a + (b - a) * double(k) / double(n);
        // It is enough for a point to lie in one of the outlines, so several pieces can cover the
        // line together. With n parts, n + 1 points are tested; n must be above 0.
        const bool inside = std::any_of(flat.begin(), flat.end(), [&](const std::vector<XY>& f) {
            return point_in_poly(std::span<const XY>(f), x, y);
        });
        if (!inside) return false;
    }
    return true;
}

// Extends walls that end short of the wall they join, where the rolled root radius would fill the
// gap. Each joint becomes a job, bridge_to_joint moves the edges, and each moved edge adds a note
// to warn. The outlines in res_faces are changed in place.
void bridge_walls(const QString& code, ResFaces& res_faces, const FaceValues& t, double h, double b, double r,
                  const QStringList& absent, QStringList& warn) {
    // f is the face to extend and line the y it should reach. side is +1 for a joint at the low
    // end of the face and -1 at the high end, and gmax is the widest gap to close. other is the
    // face being joined, and y_other the y in its outline at which f meets it.
    struct Job {
        QString f;
        double line;
        int side;
        double gmax;
        QString other;
        double y_other;
        QString what;
    };
    // An absent thickness counts as 0, which puts the joint line on the outer edge of the section.
    const double tv = face_value(t, QStringLiteral("v")).value_or(0.0);
    const double to = face_value(t, QStringLiteral("o")).value_or(0.0);
    const double tu = face_value(t, QStringLiteral("u")).value_or(0.0);
    std::vector<Job> jobs;
    if (code == u"I" || code == u"U" || code == u"T") {
        // A tee is the upper half of an I: its web meets the flange o only.
        const double yw = code == u"U" ? tv / 2.0 : b / 2.0;
        // For h = 200, flanges of 10 and a radius of 15, the lower joint is at y = 10 and the
        // upper one at y = 190, and gaps of up to 15 are closed. A flange listed in absent gets no
        // job, as there is nothing to extend the web to.
        if (code != u"T" && !absent.contains(QStringLiteral("u")))
            jobs.push_back({"v", tu, +1, std::max(r, tu), "u", yw, QStringLiteral("lower flange")});
        if (!absent.contains(QStringLiteral("o")))
            jobs.push_back({"v", h - to, -1, std::max(r, to), "o", yw, QStringLiteral("upper flange")});
    } else if (code == u"L") {
        // In an angle each leg is extended to the other, so both need a job; each meets the other
        // at half its thickness.
        jobs.push_back({"v", tu, +1, std::max(r, tu), "u", tv / 2.0, QStringLiteral("other leg")});
        jobs.push_back({"u", tv, +1, std::max(r, tv), "v", tu / 2.0, QStringLiteral("other leg")});
    }
    auto has_key = [&](const QString& k) {
        return std::any_of(res_faces.begin(), res_faces.end(), [&](const auto& e) { return e.first == k; });
    };
    for (const Job& job : jobs) {
        // Both faces must be present under their plain names, without a suffix.
        if (!has_key(job.f) || !has_key(job.other)) continue;
        // The outlines of the other face are collected afresh for each job, so the second job of
        // an angle already sees the leg that the first one extended.
        std::vector<Pts> opolys;
        for (const auto& [key, piece] : res_faces)
            if (face_of(key) == job.other) opolys.push_back(piece.ak);
        // Lets bridge_to_joint ask whether the other wall really has material along a stretch of
        // x, since an edge must not be extended towards a cut-out.
        const auto covered = [&](double x0, double x1) { return _covers(opolys, job.y_other, x0, x1); };
        for (auto& [key, piece] : res_faces) {
            if (face_of(key) != job.f) continue;
            Bridged moved = bridge_to_joint(piece.ak, job.line, job.side, job.gmax, covered);
            // Only the points are moved out of the result; the list of moved edges is still read
            // below.
            piece.ak = std::move(moved.points);
            for (const MovedEdge& e : moved.moved)
                warn.append(QStringLiteral("NOTE: AK ") + job.f + QStringLiteral(" edge at y=") + py::qfmt_g(e.y_old) +
                            QStringLiteral(" ended ") + py::percent("%.2f", {e.gap}) +
                            QStringLiteral(" mm short of the ") + job.what + QStringLiteral(" (y=") +
                            py::qfmt_g(job.line) + QStringLiteral("); the wall is extended to it (root-zone bridge)"));
        }
    }
}

// ---------------------------------------------------------------------------
// End bevels of hollow sections

void _check_end_bevels(const ResFaces& res_faces, const nc1::Header& H, QStringList& warn) {
    // Compares the bevels on the end edges of faces o and u with the cut angles in the header, the
    // first for the start and the second for the end. It only warns; the geometry stays as
    // written.
    const double ws = H.angles[0], we = H.angles[1];
    struct Edge {
        QString f;
        double x, bev, ang;
    };
    auto agrees = [](double bev, double ang) {
        // A bevel may be measured from the face or from its normal, so the angle and its
        // complement both count, within 5 degrees. For a header angle of 60, bevels of 58 and -30
        // agree and 45 does not.
        return std::abs(std::abs(bev) - ang) <= 5.0 || std::abs(std::abs(bev) - (90.0 - ang)) <= 5.0;
    };
    std::vector<Edge> edges;
    for (const QString& f : {QStringLiteral("o"), QStringLiteral("u")}) {
        const auto it = std::find_if(res_faces.begin(), res_faces.end(), [&](const auto& e) { return e.first == f; });
        if (it == res_faces.end() || it->second.ak.empty()) continue;
        const Pts& ak = it->second.ak;
        double x_lo = INFINITY, x_hi = -INFINITY;
        for (const Pt& p : ak) x_lo = std::min(x_lo, p.x), x_hi = std::max(x_hi, p.x);
        const size_t n = ak.size();
        for (size_t i = 0; i < n; ++i) {
            const Pt& a = ak[i];
            const Pt& z = ak[(i + 1) % n];
            // An end edge is straight, runs across the member and is longer than 5 mm; shorter
            // steps and arcs are passed over.
            if (!(std::abs(a.x - z.x) < 0.05 && std::abs(a.y - z.y) > 5.0 && std::abs(a.r) <= 1e-6)) continue;
            const bool at_start = std::abs(a.x - x_lo) <= 0.05;
            // Only edges at the lowest or highest x belong to an end cut; the cross edges of a
            // notch further in do not.
            if (!at_start && !(std::abs(a.x - x_hi) <= 0.05)) continue;
            const double ang = std::abs(at_start ? ws : we);
            // A header angle of up to 0.5 degrees means a square cut, with which there is nothing
            // to compare.
            if (ang > 0.5) edges.push_back({f, a.x, a.bev.angle(), ang});
        }
    }
    const long good = std::count_if(edges.begin(), edges.end(), [&](const Edge& e) { return agrees(e.bev, e.ang); });
    // At least two edges must agree before another is called odd; with fewer it is not clear that
    // the header angle describes these bevels at all.
    if (good < 2) return;
    // With a header angle of 30 and bevels of 30, 30, 30 and 45, the last is reported as +15.0
    // degrees off. An edge without a bevel is not reported.
    for (const Edge& e : edges)
        if (std::abs(e.bev) > 0.5 && !agrees(e.bev, e.ang))
            warn.append(QStringLiteral("APPROX: bevel ") + py::qfmt_g(e.bev) +
                        QStringLiteral(" deg on the end edge x=") + py::qfmt_g(e.x) + QStringLiteral(" of face ") +
                        e.f + QStringLiteral(" disagrees with the header cut angle ") + py::qfmt_g(e.ang) +
                        QStringLiteral(" deg (the same cut plane; ") + QString::number(good) +
                        QStringLiteral(" other end edges agree): built as written, the wall of that end is ") +
                        py::percent("%+.1f", {std::abs(e.bev) - e.ang}) + QStringLiteral(" deg off"));
}

// ---------------------------------------------------------------------------
// Cut-away flanges

std::vector<XY> clip_to_band(std::span<const XY> poly, double y0, double y1) {
    // Cuts the polygon first at y0 and then at y1, keeping what lies between; a point exactly on a
    // limit is kept. The result is empty when nothing of the polygon lies in the band.
    std::vector<XY> pts(poly.begin(), poly.end());
    for (int pass = 0; pass < 2; ++pass) {
        const double edge = pass == 0 ? y0 : y1;
        auto inside = [&](const XY& p) { return pass == 0 ? p.y >= edge : p.y <= edge; };
        std::vector<XY> out;
        const size_t n = pts.size();
        for (size_t i = 0; i < n; ++i) {
            const XY& a = pts[i];
            const XY& z = pts[(i + 1) % n];
            const bool ia = inside(a), iz = inside(z);
            if (ia) out.push_back(a);
            if (ia != iz && std::abs(z.y - a.y) > 1e-12) {
                // Where an edge crosses the limit, the crossing point is added. From (0, 0) to
                // (10, 10) with the limit at 4, k is 0.4 and the point is (4, 4).
                const double k = (edge - a.y) / (z.y - a.y);
                out.push_back({a.x + k * (z.x - a.x), edge});
            }
        }
        pts = std::move(out);
        if (pts.empty()) return pts;
    }
    return pts;
}

// The radii are dropped here, so an arc is cut as the straight line between its end points.
std::vector<XY> clip_to_band(std::span<const Pt> poly, double y0, double y1) {
    std::vector<XY> xy;
    xy.reserve(poly.size());
    for (const Pt& p : poly) xy.push_back({p.x, p.y});
    return clip_to_band(std::span<const XY>(xy), y0, y1);
}

// Finds the range of x over which the web reaches into the height of flange f, that is, where the
// flange was once joined to it. The pieces of the web are merged into one range, so a gap between
// them does not show. No web in that band gives an empty result.
std::optional<std::pair<double, double>> flange_from_web(std::span<const Pts> webs, const QString& f, double h,
                                                         double tf, double tol) {
    // With h = 200, tf = 10 and tol = 1, the band is 189 to 201 for o and -1 to 11 for u.
    const double y0 = f == u"o" ? h - tf - tol : -tol;
    const double y1 = f == u"o" ? h + tol : tf + tol;
    bool any = false;
    double lo = INFINITY, hi = -INFINITY;
    for (const Pts& w : webs)
        for (const XY& p : clip_to_band(std::span<const Pt>(w), y0, y1)) {
            any = true;
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
        }
    if (!any) return std::nullopt;
    return std::make_pair(lo, hi);
}

// Recognises a flange that is cut away so far that its outline is only a strip as wide as the web.
// Returns its face and the amount by which the web must be shifted, or the default result when
// there is not exactly one such flange.
StripFlange web_strip_flange(const QString& code, std::span<const FaceContour> contours, double h, double b, double tw) {
    if (code != u"I" && code != u"U") return {};
    // The pointers lead into contours and are valid only as long as the caller's data.
    auto aks_of = [&](const QString& f) {
        std::vector<const nc1::Contour*> out;
        for (const FaceContour& c : contours)
            if (c.kind == u"AK" && c.face == f) out.push_back(&c.contour);
        return out;
    };
    auto extent = [&](const QString& f) -> std::optional<std::pair<double, double>> {
        const auto aks = aks_of(f);
        // The width can be told only from a single outline with straight edges; a missing or
        // second outline, fewer than 3 points or an arc gives no extent.
        if (aks.size() != 1) return std::nullopt;
        const Pts rows = contour_points(*aks[0]);
        if (rows.size() < 3) return std::nullopt;
        double lo = INFINITY, hi = -INFINITY;
        for (const Pt& p : rows) {
            if (std::abs(p.r) > 1e-6) return std::nullopt;
            lo = std::min(lo, p.y);
            hi = std::max(hi, p.y);
        }
        return std::make_pair(lo, hi);
    };
    // With a web of 10 the limit is 10.8, so widths from 5 to 10.8 count as a strip.
    const double tol = tw * 1.05 + 0.3;
    QStringList strips;
    for (const QString& f : {QStringLiteral("o"), QStringLiteral("u")}) {
        const auto e = extent(f);
        if (!e) continue;
        const double width = e->second - e->first;
        if (!(0.5 * tw <= width && width <= tol)) continue;
        // The strip must also lie where the web does: centred on b / 2 for an I, for example from
        // 45 to 55 when b is 100, and at the edge y = 0 for a U.
        const bool placed = code == u"I" ? std::abs((e->first + e->second) / 2.0 - b / 2.0) <= 0.6
                                         : e->first <= 0.6 && e->second <= tol;
        if (placed) strips.append(f);
    }
    if (strips.size() != 1) return {};
    const QString f = strips[0];
    const auto other = extent(f == u"o" ? QStringLiteral("u") : QStringLiteral("o"));
    // If the other flange is just as narrow, the two cannot be told apart by width. One without a
    // usable outline does not stand in the way.
    if (other && other->second - other->first <= tol) return {};
    double shift = 0.0;
    if (f == u"u") {
        double lo = INFINITY, hi = -INFINITY;
        for (const nc1::Contour* c : aks_of(QStringLiteral("v")))
            for (const Pt& p : contour_points(*c)) {
                lo = std::min(lo, p.y);
                hi = std::max(hi, p.y);
            }
        // For a lower strip, a web that starts at the bottom but stops short of the full height is
        // drawn too low. With h = 200 and a web from 0 to 190 the shift is 10. Without web
        // outlines lo stays infinite and the shift 0.
        if (std::isfinite(lo) && lo <= 0.5 && hi < h - 0.5) shift = h - hi;
    }
    return {f, shift};
}

}  // namespace nc1::interpreter
