/*
 * Compares two NC1 files of a part and names what differs, either by the facts they state or by
 * the solids rebuilt from them. compare_files parses both, reduces each to a Facts record and
 * hands the pair to the cmp_ functions, whose causes are text; no causes means agreement. Holes,
 * round cut-outs and slot-shaped cut-outs are first brought to one form, so the same opening drawn
 * differently can still match. Since a part may be written from either end or turned over, holes
 * and angles are tried in several placements. The solid functions supply candidate poses and
 * fingerprints of volume, area and inertia, and carry a failed rebuild as text in a Fallible.
 */
#include "step2nc1/cmp.hpp"
#include "step2nc1/cmp_detail.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <tuple>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>

#include <Eigen/Geometry>

#include <QRegularExpression>

#include "base/encoding.hpp"
#include "base/files.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "nc1/builder/builder.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "step2nc1/check.hpp"
#include "step2nc1/geom.hpp"

namespace step2nc1 {
namespace {

namespace py = base::py;

// A whole number of an area or a key: rounded half to even.
QString whole(double v) { return base::to_q(py::int_str(static_cast<long long>(py::round_half_even(v)))); }
// Serves only the wording of a cause; the comparison itself runs on the unrounded angles, so two
// texts can look alike and still differ by more than the tolerance when that is finer than two
// decimals.
QString cmp_angles_text(const std::array<double, 4>& a) {
    QStringList s;
    for (double v : a) s << base::to_q(py::repr(py::round(v, 2)));
    return QStringLiteral("(") + s.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// A difference of exactly tol still counts as equal, which makes this the opposite of _close for
// the same tol.
bool differ(double x, double y, double tol) { return std::abs(x - y) > tol; }

// Forgets which field held which value, so 200x10 and 10x200 compare as the same pair.
std::pair<double, double> sorted2(double x, double y) { return x <= y ? std::pair{x, y} : std::pair{y, x}; }

// "Kind: message" with the message cut to 100 characters.
QString short_failure() {
    // Describes the exception being handled, so this is called from inside a catch block, as
    // cmp_guarded does.
    const QString full = current_failure();
    const qsizetype colon = full.indexOf(QStringLiteral(": "));
    // Text without a separator has no kind to split off and is returned whole, uncut.
    if (colon < 0) return full;
    // The kind and its separator do not count towards the 100 characters.
    return full.left(colon + 2) + py::cp_slice(full.mid(colon + 2), 0, 100);
}

// The file's bytes as Latin-1, a leading UTF-8 byte-order mark dropped: it
// would read as "ï»¿" before the "ST" line and hide the header.
QString read_latin1(const QString& path) {
    QByteArray bytes = base::read_bytes(path);
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    // Latin-1 maps each byte to one character, so no byte value can fail to decode here.
    return QString::fromLatin1(bytes);
}

// Runs f and turns whatever it throws into an error text, so one file that cannot be rebuilt does
// not end the caller's work. On return either value is set or error holds the reason.
template <class T, class F>
Fallible<T> cmp_guarded(F&& f) {
    Fallible<T> out;
    try {
        out.value = f();
    } catch (...) {
        out.value.reset();
        out.error = short_failure();
    }
    return out;
}

}  // namespace

// In cmp_angles the RO and RU types return before the candidate search, so there this test is true
// only for M.
bool is_tube_type(const QString& t) { return t == u"M" || t == u"RO" || t == u"RU"; }

// ---------------------------------------------------------------------------
// Facts

QString _clean(const QString& name) {
    // Reduces a profile name to what two programs are likely to write alike: upper case first, so
    // that a small x also becomes the star, then everything but A-Z, digits, dot and star is
    // dropped. "RHS 100x50x5" and "rhs100*50*5" both give "RHS100*50*5". The result is for
    // comparing, not for display.
    QString u = py::upper(name);
    u.replace(u'X', u'*');
    u.replace(QChar(0x00D7), u'*');
    QString out;
    for (QChar c : u)
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'*') out += c;
    return out;
}

namespace {

// Two half circles of one radius joined by two parallel lines of one
// length: (cx, cy, width, length), else none.
std::optional<std::array<double, 4>> stadium(const std::vector<nc1::solid::Edge2D>& edges) {
    // Edges come in contour order, so a slot must alternate arc, line, arc, line and can start
    // with either kind. first is 0 or 1 accordingly; the second arc sits two places on and the
    // lines at the odd offsets, wrapped by 4.
    if (edges.size() != 4) return std::nullopt;
    const int first = edges[0].type == 'A' ? 0 : 1;
    const nc1::solid::Edge2D& a0 = edges[size_t(first)];
    const nc1::solid::Edge2D& a1 = edges[size_t(first + 2)];
    const nc1::solid::Edge2D& l0 = edges[size_t((first + 1) % 4)];
    const nc1::solid::Edge2D& l1 = edges[size_t((first + 3) % 4)];
    if (a0.type != 'A' || a1.type != 'A' || !a0.circle || !a1.circle || l0.type != 'L' || l1.type != 'L')
        return std::nullopt;
    const nc1::solid::Circle2D& c0 = *a0.circle;
    const nc1::solid::Circle2D& c1 = *a1.circle;
    const double R = c0.R;
    // The tests here are written as a negated "within tolerance", so a NaN from a broken arc fails
    // them and the shape is refused instead of taken for a slot.
    if (!(R > 0) || !(std::abs(c1.R - R) <= same::STATED_MM)) return std::nullopt;
    // Each arc a half circle: its ends R from its centre on opposite sides.
    for (const nc1::solid::Edge2D* e : {&a0, &a1}) {
        const nc1::solid::Circle2D& c = *e->circle;
        // A chord of 2R whose middle lies on the centre can only be a diameter, which makes the
        // arc a half circle. The chord's length and its middle are both held to the stated
        // tolerance.
        if (!(std::abs(std::hypot(e->start.x - e->end.x, e->start.y - e->end.y) - 2 * R) <= same::STATED_MM) ||
            !(std::abs(std::hypot(0.5 * (e->start.x + e->end.x) - c.cx, 0.5 * (e->start.y + e->end.y) - c.cy)) <=
              same::STATED_MM))
            return std::nullopt;
    }
    const double s = std::hypot(c1.cx - c0.cx, c1.cy - c0.cy);
    const double len0 = std::hypot(l0.end.x - l0.start.x, l0.end.y - l0.start.y);
    const double len1 = std::hypot(l1.end.x - l1.start.x, l1.end.y - l1.start.y);
    if (!(s > 0) || !(std::abs(len0 - s) <= same::STATED_MM) || !(std::abs(len1 - s) <= same::STATED_MM))
        return std::nullopt;
    // The straight part is as long as the distance between the centres, and each half circle adds
    // R. With R 9 and centres 40 apart the slot is 18 wide and 58 long, its place the midpoint
    // between the centres.
    return std::array<double, 4>{0.5 * (c0.cx + c1.cx), 0.5 * (c0.cy + c1.cy), 2 * R, s + 2 * R};
}

}  // namespace

// Walks the edges once, adding up twice the signed area by Green's theorem, and collects the arcs
// on the way. Arcs are integrated exactly, not as chords. Fewer than two points give an empty
// result with area 0.
ContourGeom contour_geom(const nc1::Contour& c) {
    const nc1::interpreter::Pts pts = nc1::interpreter::contour_points(c);
    if (pts.size() < 2) return {};
    const std::vector<nc1::solid::Edge2D> edges = nc1::solid::edges_2d(pts);
    double s = 0.0;
    bool all_arcs = true;
    std::vector<nc1::solid::Circle2D> arcs;
    for (const auto& e : edges) {
        const auto& a = e.start;
        const auto& z = e.end;
        if (e.type != 'A' || !e.circle) {
            all_arcs = false;
            // A straight edge adds the cross product of its end points.
            s += a.x * z.y - z.x * a.y;
            continue;
        }
        const auto& k = *e.circle;
        const double a0 = std::atan2(a.y - k.cy, a.x - k.cx);
        const double a1 = std::atan2(z.y - k.cy, z.x - k.cx);
        // floor_mod brings the sweep into 0 up to a full turn, whichever side of the -pi/pi seam
        // the ends lie on: counter-clockwise from 170 to -170 degrees is -340, which becomes 20.
        // Clockwise arcs get a negative sweep so that they take area away.
        const double th = k.ccw ? py::floor_mod(a1 - a0, 2 * std::numbers::pi) : -py::floor_mod(a0 - a1, 2 * std::numbers::pi);
        // The integral of x dy - y dx along the arc: a part for the centre's offset plus R squared
        // times the sweep. Two half circles of R 10 give 2 * 100 * pi in s, the offset parts
        // cancel, and the halved area is 314.16.
        s += k.cx * (z.y - a.y) - k.cy * (z.x - a.x) + k.R * k.R * th;
        arcs.push_back(k);
    }
    ContourGeom out;
    // The sign of s only tells which way the contour runs, so it is dropped.
    out.area = std::abs(s) / 2.0;
    // A single straight edge rules out a circle; the slot test below looks at the lines as well
    // and is made in every case.
    if (all_arcs && !arcs.empty()) out.circle = one_circle(arcs);
    out.slot = stadium(edges);
    return out;
}

// Takes several arcs for one circle when every centre is less than 1.0 from the first arc's and
// every radius less than 0.5 from its radius. The centre returned is the mean of all, the radius
// that of the first arc.
std::optional<std::array<double, 3>> one_circle(const std::vector<nc1::solid::Circle2D>& arcs) {
    if (arcs.empty()) return std::nullopt;
    const auto& f = arcs.front();
    double cx = 0.0, cy = 0.0;
    for (const auto& k : arcs) {
        if (!(std::hypot(k.cx - f.cx, k.cy - f.cy) < 1.0) || !(std::abs(k.R - f.R) < 0.5)) return std::nullopt;
        cx += k.cx;
        cy += k.cy;
    }
    const double n = double(arcs.size());
    return std::array<double, 3>{cx / n, cy / n, f.R};
}

// Returns the holes kept, in their order, and the number dropped. Each hole is tested against the
// whole input and not only the kept ones, so of concentric 10, 14 and 18 holes just the 18 stays,
// whatever their order.
std::pair<std::vector<NcHole>, int> drop_redundant_holes(const std::vector<NcHole>& all) {
    std::pair<std::vector<NcHole>, int> out{{}, 0};
    for (size_t i = 0; i < all.size(); ++i) {
        const NcHole& p = all[i];
        bool redundant = false;
        for (size_t j = 0; j < all.size() && !redundant; ++j) {
            if (j == i) continue;
            const NcHole& q = all[j];
            // The larger hole must exceed the smaller by more than the file precision. Two equal
            // holes on one spot therefore do not drop each other, and both stay. Slots neither
            // drop a hole nor are dropped.
            redundant = q.face == p.face && !q.slot && !p.slot && q.d > p.d + same::NC1_PRECISION_MM &&
                        std::hypot(q.x - p.x, q.y - p.y) < same::CONCENTRIC_MM;
        }
        if (redundant)
            out.second += 1;
        else
            out.first.push_back(p);
    }
    return out;
}

double contour_area(const nc1::Contour& c) { return contour_geom(c).area; }

// Builds the record that all the cmp_ functions read. The order matters: the type and sizes come
// first, the holes from both sources are gathered before the redundant ones are dropped, and the
// outlines come last because they depend on the type. An outline that cannot be evaluated throws
// out of here, whereas such a cut-out is counted with area 0.
Facts facts(const nc1::Part& part) {
    // Accepts names such as "T 100" or "t100", a T followed directly or after spaces by a digit;
    // "TEE 100" does not match. Static, so the pattern is built once.
    static const QRegularExpression tee(QStringLiteral("^\\s*T\\s*\\d"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::UseUnicodePropertiesOption);
    const nc1::Header& hd = part.header;
    Facts f;
    f.type = py::upper(hd.type_code);
    // Kept apart from f.type, because the face lookup works on the code in the header while f.type
    // may change from SO to T just below.
    const QString code = py::upper(hd.type_code);
    const auto face_of = [&](const QString& face) { return nc1::builder::built_face(code, face); };
    if (f.type == u"SO" && tee.match(hd.profile_name).hasMatch()) f.type = QStringLiteral("T");
    f.name = hd.profile_name;
    f.L = hd.length;
    f.h = hd.height;
    f.b = hd.width;
    // A plate's width and thickness as the converters read them: a file may
    // write its thickness in another field than b (the web's, with b 0) or
    // only in its name.
    if (f.type == u"B") {
        try {
            // The builder works on a copy, so the part handed in stays as parsed whatever is
            // filled in along the way.
            nc1::Part copy = part;
            const nc1::interpreter::SolidSpec spec = nc1::builder::spec_from_part(copy);
            // Both sizes must be positive to replace the header's; otherwise height and width stay
            // as written.
            if (spec.h > 0 && spec.b > 0) {
                f.h = spec.h;
                f.b = spec.b;
            }
        } catch (...) {
            // Read by its header alone (its rebuild, if any, says why not).
        }
    }
    f.tf = hd.flange_thickness;
    f.tw = hd.web_thickness;
    f.angles = hd.angles;
    f.qty = hd.quantity;
    f.r = hd.radius;

    std::vector<NcHole> all;
    for (const nc1::Hole& h : part.holes) {
        // Rows of type m and rows without a positive diameter never reach the hole comparison, not
        // even its count.
        if (h.hole_type == u"m" || !(h.diameter > 0)) continue;
        NcHole k{face_of(h.face), h.x, h.y, h.diameter, h.slot, h.diameter, h.depth, h.hole_type};
        if (h.slot) {
            // The row gives the centre of one end of the slot and the offset to the other. Turning
            // the offset by the slot's angle and going half way yields the middle: d 18 at (100,
            // 50) with offset (40, 0) and angle 90 gives (100, 70). stadium also reports the
            // middle, so both notations can meet.
            double dx = h.slot_dx, dy = h.slot_dy;
            if (std::abs(h.slot_angle) > 1e-6) {
                const double a = h.slot_angle * std::numbers::pi / 180.0;
                const double rx = dx * std::cos(a) - dy * std::sin(a);
                const double ry = dx * std::sin(a) + dy * std::cos(a);
                dx = rx;
                dy = ry;
            }
            k.x = h.x + dx / 2;
            k.y = h.y + dy / 2;
            // Full length over both round ends, here 18 + 40 = 58. The unturned offset serves as
            // well, since turning does not change its length.
            k.sl = h.diameter + std::hypot(h.slot_dx, h.slot_dy);
        }
        all.push_back(k);
    }
    std::vector<const nc1::Contour*> aks;
    for (const nc1::Contour& c : part.contours) {
        if (c.kind == u"AK") aks.push_back(&c);
        if (c.kind != u"IK") continue;
        ContourGeom geom;
        try {
            geom = contour_geom(c);
        } catch (...) {
            geom = {};  // a cut-out that cannot be evaluated counts with area 0
        }
        // A cut-out recognised as a circle or slot becomes a hole and leaves the cut-out count and
        // area, so it is not compared twice. Only the remaining shapes feed n_ik and ik_area.
        if (geom.circle) {
            const auto& [cx, cy, R] = *geom.circle;
            all.push_back(NcHole{face_of(c.face), cx, cy, 2 * R, false, 2 * R, 0.0, QStringLiteral("ik")});
        } else if (geom.slot) {
            // A slot drawn by its outline is the slot a BO row writes.
            const auto& [cx, cy, w, len] = *geom.slot;
            all.push_back(NcHole{face_of(c.face), cx, cy, w, true, len, 0.0, QStringLiteral("ik")});
        } else {
            f.n_ik += 1;
            f.ik_area += geom.area;
        }
    }
    // A smaller hole inside a larger concentric one is the same hole.
    std::tie(f.holes, f.holes_redundant) = drop_redundant_holes(all);
    f.n_ak = static_cast<int>(aks.size());
    for (const nc1::Contour* c : aks) {
        const double area = contour_area(*c);
        // The origin for the hole places comes from the largest outline: this runs before ak_area
        // is raised below, so each larger contour replaces the origin of a smaller one.
        if (f.type == u"B" && area > f.ak_area) {
            // The plate's outline box, arcs with it.
            const nc1::interpreter::Pts pts = nc1::interpreter::contour_points(*c);
            const std::vector<nc1::solid::Edge2D> edges = nc1::solid::edges_2d(pts);
            if (!edges.empty()) {
                double x0 = edges.front().start.x, y0 = edges.front().start.y;
                for (const auto& e : edges) {
                    x0 = std::min(x0, e.start.x);
                    y0 = std::min(y0, e.start.y);
                    if (e.type == 'A' && e.circle) {
                        // The arc's lowest points where it passes them.
                        const auto& k = *e.circle;
                        // Tells whether the arc runs through a given direction, by comparing the
                        // turn from its start to that direction with its whole sweep.
                        // Counter-clockwise from 90 to -90 degrees sweeps 180; the direction 180
                        // lies 90 along, so the leftmost point belongs to the arc and its x is the
                        // centre's minus R.
                        const auto passes = [&](double ang) {
                            const double a0 = std::atan2(e.start.y - k.cy, e.start.x - k.cx);
                            const double a1 = std::atan2(e.end.y - k.cy, e.end.x - k.cx);
                            const double turn = 2 * std::numbers::pi;
                            const double sweep = k.ccw ? py::floor_mod(a1 - a0, turn) : py::floor_mod(a0 - a1, turn);
                            const double at = k.ccw ? py::floor_mod(ang - a0, turn) : py::floor_mod(a0 - ang, turn);
                            return at <= sweep;
                        };
                        if (passes(std::numbers::pi)) x0 = std::min(x0, k.cx - k.R);
                        if (passes(-std::numbers::pi / 2)) y0 = std::min(y0, k.cy - k.R);
                    }
                }
                // Only the lower left corner is needed: pair_holes subtracts it from the hole
                // places, so plates drawn from different zero points can still match.
                f.ox = x0;
                f.oy = y0;
            }
        }
        f.ak_area = std::max(f.ak_area, area);
        if (!f.ak_faces.contains(c->face)) f.ak_faces << c->face;
        const nc1::interpreter::Pts pts = nc1::interpreter::contour_points(*c);
        if (pts.size() >= 3) {
            double x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
            for (const auto& p : pts) {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
            // What the contour lacks against the box around its points, that is what its cuts take
            // away. A 1000 x 200 outline with a 50 x 40 triangle off one corner gives 200000 -
            // 199000 = 1000. Differences up to 3.0 are treated as none.
            const double d = py::round((x1 - x0) * (y1 - y0) - area, 1);
            if (d > 3.0) f.ak_defic.push_back(d);
        }
    }
    std::sort(f.ak_faces.begin(), f.ak_faces.end(), py::cp_less);
    std::sort(f.ak_defic.begin(), f.ak_defic.end());
    return f;
}

// ---------------------------------------------------------------------------
// Profile, length, end angles

bool _close(double x, double y, double tol) { return std::abs(x - y) <= tol; }

// Stops at a type mismatch, since sizes of different types say nothing about each other; B and PL
// count as one type. A returned entry is one cause.
QStringList cmp_profile(const Facts& a, const Facts& b, const FactTolerance& t) {
    const QString& ta = a.type;
    const QString& tb = b.type;
    auto plate_type = [](const QString& t) { return t == u"B" || t == u"PL"; };
    if (ta != tb && !(plate_type(ta) && plate_type(tb)))
        return {QStringLiteral("type ") + ta + QStringLiteral("!=") + tb};
    QStringList out;
    const auto section = [&] {
        return QStringLiteral("section ") + py::qfmt_g(a.h) + u'x' + py::qfmt_g(a.b) + QStringLiteral(" vs ") + py::qfmt_g(b.h) + u'x' + py::qfmt_g(b.b);
    };
    if (ta == u"B") {
        const auto [a0, a1] = sorted2(a.h, a.b);
        const auto [b0, b1] = sorted2(b.h, b.b);
        if (differ(a0, b0, t.dims) || differ(a1, b1, t.dims))
            out << QStringLiteral("plate ") + py::qfmt_g(a0) + u'x' + py::qfmt_g(a1) + QStringLiteral(" vs ") + py::qfmt_g(b0) + u'x' + py::qfmt_g(b1);
        return out;
    }
    if (is_tube_type(ta)) {
        const auto [a0, a1] = sorted2(a.h, a.b);
        const auto [b0, b1] = sorted2(b.h, b.b);
        if (ta == u"M") {
            if (differ(a0, b0, t.dims) || differ(a1, b1, t.dims)) out << section();
        } else if (differ(a0, b0, t.dims) && differ(a.h, b.h, t.dims)) {
            out << QStringLiteral("diameter ") + py::qfmt_g(a.h) + QStringLiteral(" vs ") + py::qfmt_g(b.h);
        }
        // The wall may stand in the flange field, the web field or both, so the larger one is
        // used. A wall of 0 counts as not stated and is not compared, and RU is left out
        // altogether.
        const double wa = std::max(a.tf, a.tw);
        const double wb = std::max(b.tf, b.tw);
        if (ta != u"RU" && wa > 0 && wb > 0 && differ(wa, wb, t.wall))
            out << QStringLiteral("wall ") + py::qfmt_g(wa) + QStringLiteral(" vs ") + py::qfmt_g(wb);
        return out;
    }
    if (differ(a.h, b.h, t.dims) || differ(a.b, b.b, t.dims)) out << section();
    const std::pair<const char*, std::pair<double, double>> keys[] = {{"tf", {a.tf, b.tf}}, {"tw", {a.tw, b.tw}}};
    // A thickness is compared only when both files state one; 0 means not given.
    for (const auto& [key, v] : keys)
        if (v.first > 0 && v.second > 0 && differ(v.first, v.second, t.thickness))
            out << QString::fromLatin1(key) + u' ' + py::qfmt_g(v.first) + QStringLiteral(" vs ") + py::qfmt_g(v.second);
    return out;
}

// For plates a length may have been exchanged with the width. 300 long by 200 wide matches 200
// long by 300 wide, because each length is found among the other's sizes; both directions must
// hold, so one chance match is not enough.
QStringList cmp_length(const Facts& a, const Facts& b, const FactTolerance& t) {
    if (_close(a.L, b.L, t.length)) return {};
    if (a.type == u"B") {
        auto given = [](const Facts& f) {
            std::vector<double> v;
            for (double x : {f.h, f.b})
                if (x > 0) v.push_back(x);
            return v;
        };
        auto near_any = [&](double L, const std::vector<double>& vs) {
            return std::any_of(vs.begin(), vs.end(), [&](double v) { return _close(L, v, t.length); });
        };
        if (near_any(a.L, given(b)) && near_any(b.L, given(a))) return {};
    }
    return {QStringLiteral("length ") + py::qfmt_g(a.L) + QStringLiteral(" vs ") + py::qfmt_g(b.L)};
}

// Returns one cause with both angle sets, or none if some placement of the second part brings all
// four angles within tolerance. Plates are skipped here; their cut edges show in the outline area.
QStringList cmp_angles(const Facts& a, const Facts& b, const FactTolerance& t) {
    if (a.type == u"B") return {};
    const std::array<double, 4>& A = a.angles;
    const std::array<double, 4>& B = b.angles;
    const QStringList cause{QStringLiteral("angles ") + cmp_angles_text(A) + QStringLiteral(" vs ") + cmp_angles_text(B)};
    if (a.type == u"RO" || a.type == u"RU") {
        std::array<double, 4> sa, sb;
        // A round section has no fixed web or flange direction, so first the sizes of the four
        // angles are compared without sign or place.
        for (int i = 0; i < 4; ++i) {
            sa[i] = std::abs(A[i]);
            sb[i] = std::abs(B[i]);
        }
        std::sort(sa.begin(), sa.end());
        std::sort(sb.begin(), sb.end());
        bool same = true;
        for (int i = 0; i < 4; ++i) same = same && _close(sa[i], sb[i], t.angle);
        if (same) return {};
        // Joins the web and flange angle of one end into the true tilt of its cut plane, which
        // stays the same when a round bar is rolled about its axis. 45 and 45 give atan(sqrt(2)),
        // about 54.7 degrees, and match a single cut of 54.7.
        auto compound = [](double web, double flange) {
            const double r = std::numbers::pi / 180.0;
            return std::atan(std::hypot(std::tan(web * r), std::tan(flange * r))) / r;
        };
        const double e1a = compound(A[0], A[2]), e2a = compound(A[1], A[3]);
        const double e1b = compound(B[0], B[2]), e2b = compound(B[1], B[3]);
        // The ends may also be exchanged, but both must then match crosswise.
        if ((_close(e1a, e1b, t.angle) && _close(e2a, e2b, t.angle)) ||
            (_close(e1a, e2b, t.angle) && _close(e2a, e1b, t.angle)))
            return {};
        return cause;
    }
    for (const auto& e : angle_candidates(B, is_tube_type(a.type))) {
        bool all = true;
        for (int i = 0; i < 4; ++i) all = all && _close(A[i], e[i], t.angle);
        if (all) return {};
    }
    return cause;
}

// The pairs as given and the same part read from its other end: the two ends change places and
// each angle changes sign, so (30, 0) becomes (0, -30).
std::array<AngleVariant, 2> variants(const AnglePair& p, const AnglePair& q) {
    return {AngleVariant{p, q, false}, AngleVariant{{-p[1], -p[0]}, {-q[1], -q[0]}, true}};
}

// Lists every reading of B that counts as the same cut: both variants with each sign for the web
// and flange pairs, for tubes also with the two pairs exchanged, and then each of these with its
// ends swapped. That makes 16 candidates, or 32 for a tube. Some repeat, which does no harm in a
// search for any match.
std::vector<std::array<double, 4>> angle_candidates(const std::array<double, 4>& B, bool tube) {
    using Four = std::array<double, 4>;
    std::vector<Four> cands;
    for (const AngleVariant& v : variants({B[0], B[1]}, {B[2], B[3]}))
        for (double s1 : {1.0, -1.0})
            for (double s2 : {1.0, -1.0}) {
                const AnglePair& pp = v.p;
                const AnglePair& qq = v.q;
                cands.push_back({s1 * pp[0], s1 * pp[1], s2 * qq[0], s2 * qq[1]});
                if (tube) cands.push_back({s1 * qq[0], s1 * qq[1], s2 * pp[0], s2 * pp[1]});
            }
    std::vector<Four> ext;
    ext.reserve(cands.size() * 2);
    for (const Four& c : cands) {
        ext.push_back(c);
        ext.push_back({c[1], c[0], c[3], c[2]});
    }
    return ext;
}

// ---------------------------------------------------------------------------
// Holes and contours

bool holes_by_place(const QString& t) {
    // For these types a hole is matched by face and both coordinates. For the others only its
    // distance from the nearer end counts, so turning the part about its length makes no
    // difference.
    return t == u"I" || t == u"U" || t == u"T" || t == u"L" || t == u"M" || t == u"B";
}

// Lists the placements in which a part may be written and still be the same part. Each says
// whether x runs from the other end, and which face becomes which, with true where y is mirrored
// across that face. Faces not named stay as they are. The plain placement comes first, and
// pair_holes relies on that when placements tie.
std::vector<FrameTurn> frame_turns(const Facts& f, const FactTolerance& tol) {
    using F = FrameTurn;
    const auto v = QStringLiteral("v"), o = QStringLiteral("o"), u = QStringLiteral("u"), h = QStringLiteral("h");
    const auto to = [](const QString& face, bool mirror) { return std::pair{face, mirror}; };
    const QString& t = f.type;
    if (t == u"I")
        return {F{}, F{true, {{v, to(v, false)}, {o, to(o, true)}, {u, to(u, true)}}},
                F{false, {{v, to(v, true)}, {o, to(u, true)}, {u, to(o, true)}}},
                F{true, {{v, to(v, true)}, {o, to(u, false)}, {u, to(o, false)}}}};
    if (t == u"U") return {F{}, F{true, {{v, to(v, true)}, {o, to(u, false)}, {u, to(o, false)}}}};
    if (t == u"T") return {F{}, F{true, {{v, to(v, false)}, {o, to(o, true)}}}};
    if (t == u"L") {
        // Exchanging the legs is a valid placement only when they are equally wide.
        if (!differ(f.h, f.b, tol.dims)) return {F{}, F{true, {{v, to(u, false)}, {u, to(v, false)}}}};
        return {F{}};
    }
    if (t == u"M")
        return {F{}, F{true, {{v, to(h, false)}, {h, to(v, false)}, {o, to(o, true)}, {u, to(u, true)}}},
                F{false, {{v, to(h, true)}, {h, to(v, true)}, {o, to(u, true)}, {u, to(o, true)}}},
                F{true, {{v, to(v, true)}, {h, to(h, true)}, {o, to(u, false)}, {u, to(o, false)}}}};
    // A plate has one face, so the four entries are all combinations of x from either end and y
    // from either side.
    if (t == u"B") return {F{}, F{true, {{v, to(v, true)}}}, F{false, {{v, to(v, true)}}}, F{true, {}}};
    return {F{}};
}

namespace {

// The width of a face across which its y runs: a plate's width, a web's
// (and a tube's side's) height, a flange's (a leg's) width.
double face_width(const Facts& f, const QString& face) {
    if (f.type == u"B") return std::max(f.h, f.b);
    return face == u"v" || face == u"h" ? f.h : f.b;
}

}  // namespace

// Pairs each of their holes with at most one of ours, for every placement, and keeps the placement
// with the most pairs. partner holds, for each of their holes, the index of ours or -1; order and
// the keys are returned with it so that cmp_holes can name what was left over.
HolePairing pair_holes(const Facts& a, const Facts& b, const FactTolerance& t) {
    const bool plate = a.type == u"B";
    const bool by_place = holes_by_place(a.type);
    const double Wa = plate ? std::max(a.h, a.b) : 0.0, Wb = plate ? std::max(b.h, b.b) : 0.0;
    HolePairing out;
    // Plates of another size: their holes' places say nothing of each other.
    const FactTolerance& sized = same::PAIRING_FACTS;
    // Judged with the fixed pairing tolerances and not with t. When false all keys become zero,
    // every distance is 0, and holes pair by diameter, slot and slot length alone.
    out.comparable = !(plate && (differ(a.L, b.L, sized.length) || differ(Wa, Wb, sized.dims)));
    // Theirs largest first, holes of one diameter in their order.
    std::vector<size_t> order(b.holes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // The stable sort keeps the file's order among equal diameters, so the result does not vary
    // from run to run.
    std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) { return b.holes[i].d > b.holes[j].d; });
    out.order = order;
    // Our keys, their faces and keys as one turn places them.
    // A plate's holes from its outline's box (a.ox, a.oy are 0 elsewhere).
    for (const NcHole& h : a.holes) {
        if (!out.comparable) out.keys_ours.push_back({0.0, 0.0});
        else if (by_place)
            out.keys_ours.push_back({h.x - a.ox, h.y - a.oy});
        else
            out.keys_ours.push_back({std::min(h.x, a.L - h.x)});
    }
    // Without places to compare there is nothing a turn could change, so one plain placement is
    // enough.
    const std::vector<FrameTurn> turns = by_place && out.comparable ? frame_turns(a, t) : std::vector<FrameTurn>{{}};
    long best_pairs = -1;
    for (size_t ti = 0; ti < turns.size(); ++ti) {
        const FrameTurn& turn = turns[ti];
        std::vector<QString> faces;
        std::vector<std::vector<double>> keys;
        for (const NcHole& h : b.holes) {
            QString face = h.face;
            double x = h.x - b.ox, y = h.y - b.oy;
            // On a part 6000 long a hole at 100 is then at 5900 from the other end.
            if (turn.end_for_end) x = b.L - x;
            for (const auto& [from, into] : turn.faces)
                if (from == h.face) {
                    face = into.first;
                    // Mirrored across the face the hole was written on, before renaming, so the
                    // width is that of their own face: y 30 on a 200 wide face becomes 170.
                    if (into.second) y = face_width(b, h.face) - y;
                    break;
                }
            faces.push_back(face);
            if (!out.comparable) keys.push_back({0.0, 0.0});
            else if (by_place)
                keys.push_back({x, y});
            else
                keys.push_back({std::min(h.x, b.L - h.x)});
        }
        std::vector<bool> used(a.holes.size(), false);
        std::vector<long> partner(b.holes.size(), -1);
        long pairs = 0;
        // Greedy: each of their holes takes the nearest of ours that is still free and agrees in
        // diameter, kind, slot length and face. A hole taken is not given back, so the order of
        // this loop can decide who gets a shared neighbour.
        for (size_t j : order) {
            const NcHole& hb = b.holes[j];
            double best = 1e9;
            long bi = -1;
            for (size_t i = 0; i < a.holes.size(); ++i) {
                const NcHole& ha = a.holes[i];
                if (used[i] || differ(ha.d, hb.d, t.diameter) || ha.slot != hb.slot) continue;
                if (ha.slot && hb.slot && differ(ha.sl, hb.sl, t.slot)) continue;
                if (by_place && out.comparable && ha.face != faces[j]) continue;
                double s2 = 0.0;
                for (size_t k = 0; k < std::min(out.keys_ours[i].size(), keys[j].size()); ++k)
                    s2 += (out.keys_ours[i][k] - keys[j][k]) * (out.keys_ours[i][k] - keys[j][k]);
                const double dist = std::sqrt(s2);
                if (dist < best) {
                    best = dist;
                    bi = static_cast<long>(i);
                }
            }
            // The nearest candidate must also lie within the place tolerance; otherwise their hole
            // stays without a partner and ours stays free for a later one.
            if (bi >= 0 && best <= t.place) {
                used[static_cast<size_t>(bi)] = true;
                partner[j] = bi;
                ++pairs;
            }
        }
        // Strictly more pairs are needed to replace an earlier placement, so a tie keeps the
        // first. Starting from -1 makes the first placement count even with no pairs, which
        // ensures the result vectors are filled.
        if (pairs > best_pairs) {
            best_pairs = pairs;
            out.keys_theirs = std::move(keys);
            out.partner = std::move(partner);
            out.used = std::move(used);
            out.turn = ti;
        }
    }
    return out;
}

// Only their unmatched holes are looked for. Pairs are one to one, so with equal counts a free
// hole of ours implies one of theirs, and with more of ours the count already differs.
HoleComparison cmp_holes(const Facts& a, const Facts& b, const FactTolerance& t) {
    const HolePairing p = pair_holes(a, b, t);
    HoleComparison out;
    if (a.holes.size() != b.holes.size())
        out.causes << QStringLiteral("holes %1 vs %2").arg(a.holes.size()).arg(b.holes.size());
    std::vector<size_t> unmatched;
    for (size_t j : p.order)
        if (p.partner[j] < 0) unmatched.push_back(j);
    if (!unmatched.empty()) {
        // causes is either empty or holds the count line alone, which is why the details can be
        // added to causes[0] below.
        const bool counts_differ = std::any_of(out.causes.begin(), out.causes.end(),
                                               [](const QString& c) { return c.contains(u"holes"); });
        if (!counts_differ) {
            out.causes << QStringLiteral("%1 hole(s) of theirs without a match").arg(unmatched.size());
        } else {
            QStringList desc;
            // Names at most four, largest first, as in "d18s@100/70" for an 18 mm slot. The places
            // are those of the chosen placement, so they can differ from the numbers in their
            // file.
            for (size_t n = 0; n < std::min<size_t>(4, unmatched.size()); ++n) {
                const NcHole& h = b.holes[unmatched[n]];
                QStringList key;
                for (double v : p.keys_theirs[unmatched[n]]) key << whole(v);
                desc << QStringLiteral("d") + py::qfmt_g(h.d) + (h.slot ? QStringLiteral("s") : QString()) + u'@' +
                            key.join(u'/');
            }
            out.causes[0] +=
                QStringLiteral(" (%1 unmatched: ").arg(unmatched.size()) + desc.join(QStringLiteral(", ")) + u')';
        }
    }
    return out;
}

// Plates are compared by outline area, cut-out area and cut-out count. Other profiles are compared
// by cut-out count and by what their AK contours remove. Each area tolerance is the larger of a
// relative and an absolute limit, so small areas are not held to a tiny fraction of themselves.
QStringList cmp_contours(const Facts& a, const Facts& b) {
    QStringList out;
    const QString ik = QStringLiteral("IK %1 vs %2").arg(a.n_ik).arg(b.n_ik);
    if (a.type == u"B") {
        // Without an outline in their file there is nothing to hold ours against, and the check is
        // skipped.
        if (b.ak_area > 0 &&
            differ(a.ak_area, b.ak_area, std::max(same::OUTLINE_AREA_REL * b.ak_area, same::OUTLINE_AREA_MM2)))
            out << QStringLiteral("outline area ") + whole(a.ak_area) + QStringLiteral(" vs ") + whole(b.ak_area);
        if (differ(a.ik_area, b.ik_area, std::max(same::CUTOUT_AREA_REL * b.ik_area, same::CUTOUT_AREA_MM2)))
            out << QStringLiteral("cut-out area ") + whole(a.ik_area) + QStringLiteral(" vs ") + whole(b.ik_area);
        if (a.n_ik != b.n_ik) out << ik;
        return out;
    }
    if (a.n_ik != b.n_ik) out << ik;
    const double sa = std::accumulate(a.ak_defic.begin(), a.ak_defic.end(), 0.0);
    const double sb = std::accumulate(b.ak_defic.begin(), b.ak_defic.end(), 0.0);
    // Number and total area of the removed pieces must both agree; the faces they lie on are not
    // looked at.
    if (a.ak_defic.size() != b.ak_defic.size() ||
        differ(sa, sb, std::max(same::END_PIECES_REL * std::max(sa, sb), same::END_PIECES_MM2)))
        out << QStringLiteral("AK end cuts / cut-outs: %1 piece(s) removing ").arg(a.ak_defic.size()) + whole(sa) +
                   QStringLiteral(" mm2 vs %1 removing ").arg(b.ak_defic.size()) + whole(sb) + QStringLiteral(" mm2");
    return out;
}

// ---------------------------------------------------------------------------
// Whole files

FileComparison compare_files(const QString& our_path, const QString& their_path) {
    const nc1::Part pa = nc1::interpreter::parse(our_path);
    const nc1::Part pb = nc1::interpreter::parse(their_path);
    FileComparison r;
    r.ours = facts(pa);
    r.theirs = facts(pb);
    const Facts& a = r.ours;
    const Facts& b = r.theirs;
    r.causes << cmp_profile(a, b) << cmp_length(a, b);
    // When two plate outlines agree in area, differing header sizes are taken as another way of
    // stating the same plate, and only the thickness, the smaller of the two sizes, is still
    // checked.
    if (a.type == u"B" && a.ak_area > 0 && b.ak_area > 0 &&
        std::abs(a.ak_area - b.ak_area) <= std::max(same::OUTLINE_AREA_REL * b.ak_area, same::OUTLINE_AREA_MM2)) {
        const double ta = std::min(a.h, a.b);
        const double tb = std::min(b.h, b.b);
        // Only profile and length causes are in the list at this point; the later checks must stay
        // below this line or their causes would be lost.
        r.causes.clear();
        if (!_close(ta, tb, same::STATED_FACTS.thickness))
            r.causes << QStringLiteral("plate thickness ") + py::qfmt_g(ta) + QStringLiteral(" vs ") + py::qfmt_g(tb);
    }
    // The lines a reading did not read are named in the result; where the
    // two readings did not leave the same lines unread, what those hold may
    // be what differs, and the files are not the same part.
    const QStringList unread_a = nc1::interpreter::unread_line_notes(pa);
    const QStringList unread_b = nc1::interpreter::unread_line_notes(pb);
    QStringList& unread = unread_a == unread_b ? r.notes : r.causes;
    for (const QString& n : unread_a) unread << QStringLiteral("our NC1: ") + n;
    for (const QString& n : unread_b) unread << QStringLiteral("their NC1: ") + n;
    r.causes << cmp_angles(a, b);
    HoleComparison holes = cmp_holes(a, b);
    r.causes << holes.causes;
    r.notes << holes.notes;
    r.causes << cmp_contours(a, b);
    // A differing name is reported on its own and is not a cause.
    r.name_diff = _clean(a.name) != _clean(b.name);
    return r;
}

// ---------------------------------------------------------------------------
// Solids of two files laid on each other

namespace {

// Right-handed rotation about x for axis 0, y for 1 and z for any other value, in degrees.
Eigen::Matrix3d turn_about(int axis, double deg) {
    const double a = deg * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    Eigen::Matrix3d R;
    if (axis == 0) R << 1, 0, 0, 0, c, -s, 0, s, c;
    else if (axis == 1)
        R << c, 0, s, 0, 1, 0, -s, 0, c;
    else
        R << c, -s, 0, s, c, 0, 0, 0, 1;
    return R;
}

}  // namespace

// The rotations in which one solid may lie on another of the same type. All are true turns and
// none is a mirroring, so a mirrored part is not brought into place by them.
std::vector<Eigen::Matrix3d> nc_turns(const QString& code) {
    std::vector<Eigen::Matrix3d> out;
    if (code == u"B") {
        // A plate lies in the x-z plane of its frame, its thickness along y.
        for (int k = 0; k < 4; ++k) {
            const Eigen::Matrix3d R = turn_about(1, 90.0 * k);
            out.push_back(R);
            out.push_back(turn_about(0, 180.0) * R);
        }
        return out;
    }
    const Eigen::Matrix3d bases[4] = {Eigen::Matrix3d::Identity(), turn_about(0, 180.0), turn_about(1, 180.0),
                                      turn_about(2, 180.0)};
    if (code == u"RO" || code == u"RU") {
        for (const Eigen::Matrix3d& B : bases)
            for (int i = 0; i < 24; ++i) out.push_back(turn_about(0, 15.0 * i) * B);
        return out;
    }
    for (const Eigen::Matrix3d& B : bases) out.push_back(B);
    if (code == u"L") {
        // An angle of equal legs turned over about the line between its
        // legs: its legs exchanged, end for end.
        for (const Eigen::Vector3d& axis : {Eigen::Vector3d(0, 1, 1), Eigen::Vector3d(0, 1, -1)})
            out.push_back(Eigen::AngleAxisd(std::numbers::pi, axis.normalized()).toRotationMatrix());
    }
    return out;
}

// Returns the matrix that turns their solid by R and then shifts it onto ours: the low x ends
// flush, the sections centred on each other in y and z. Aligning x at one end leaves any
// difference in length at the far end.
Eigen::Matrix4d laid_on(const TopoDS_Shape& ours, const TopoDS_Shape& theirs, const Eigen::Matrix3d& R) {
    const Box our_box = tight_bbox(ours);
    const Box th_box = tight_bbox(theirs);
    Eigen::Vector3d lo = Eigen::Vector3d::Constant(1e300), hi = Eigen::Vector3d::Constant(-1e300);
    for (int k = 0; k < 8; ++k) {
        // The three bits of k choose low or high for x, y and z, which runs through the eight
        // corners of the box.
        const Eigen::Vector3d c((k & 1) ? th_box.hi.x() : th_box.lo.x(), (k & 2) ? th_box.hi.y() : th_box.lo.y(),
                                (k & 4) ? th_box.hi.z() : th_box.lo.z());
        const Eigen::Vector3d r = R * c;
        lo = lo.cwiseMin(r);
        hi = hi.cwiseMax(r);
    }
    const Eigen::Vector3d mid = (lo + hi) / 2.0, cen = (our_box.lo + our_box.hi) / 2.0;
    Eigen::Matrix4d M = Eigen::Matrix4d::Identity();
    M.block<3, 3>(0, 0) = R;
    // The shift is measured after turning. A solid from 0 to 6000 turned end for end lies from
    // -6000 to 0, so against ours starting at 0 it is moved by 6000.
    M.block<3, 1>(0, 3) = Eigen::Vector3d(our_box.lo.x() - lo.x(), cen.y() - mid.y(), cen.z() - mid.z());
    return M;
}

// One pose for each entry of nc_turns, in the same order.
std::vector<Eigen::Matrix4d> nc_poses(const TopoDS_Shape& ours, const TopoDS_Shape& theirs, const QString& code) {
    std::vector<Eigen::Matrix4d> out;
    for (const Eigen::Matrix3d& R : nc_turns(code)) out.push_back(laid_on(ours, theirs, R));
    return out;
}

// ---------------------------------------------------------------------------
// Solid fingerprints

Invariants invariants(const TopoDS_Shape& shape) {
    GProp_GProps vp, sp;
    BRepGProp::VolumeProperties(shape, vp);
    BRepGProp::SurfaceProperties(shape, sp);
    double i1 = 0, i2 = 0, i3 = 0;
    vp.PrincipalProperties().Moments(i1, i2, i3);
    Invariants r{vp.Mass(), sp.Mass(), {i1, i2, i3}};
    // Sorted, so that each moment meets its counterpart in same_solid whatever order they came in.
    std::sort(r.I.begin(), r.I.end());
    return r;
}

// Compares relative to the larger value. The floor of 1e-9 keeps two zeros from dividing by zero.
// With tol 0.001, volumes 1000 and 1001 pass, as 1 / 1001 is just below it; the area may differ by
// 0.0025 and each moment by 0.002. A NaN fails every test.
bool same_solid(const Invariants& i1, const Invariants& i2, double tol) {
    auto rel = [](double a, double b) { return std::abs(a - b) / std::max({std::abs(a), std::abs(b), 1e-9}); };
    if (!(rel(i1.V, i2.V) <= tol)) return false;
    if (!(rel(i1.A, i2.A) <= 2.5 * tol)) return false;
    for (size_t k = 0; k < 3; ++k)
        if (!(rel(i1.I[k], i2.I[k]) <= 2 * tol)) return false;
    return true;
}

// Reads and rebuilds inside the guard, so an unreadable file and a failed rebuild both come back
// as an error text.
Fallible<TopoDS_Shape> rebuilt_shape(const QString& path, const QString& mark, std::optional<double> toe) {
    return cmp_guarded<TopoDS_Shape>([&] { return rebuild(read_latin1(path), mark, true, toe).shape; });
}

Fallible<Invariants> invariants_of(const Fallible<TopoDS_Shape>& s) {
    // Hands on the reason the rebuild failed unchanged, so the caller sees the first error and not
    // a later one.
    if (!s.value) return {std::nullopt, s.error};
    return cmp_guarded<Invariants>([&] { return invariants(*s.value); });
}

Fallible<Invariants> rebuilt_invariants(const QString& path, const QString& mark) {
    return invariants_of(rebuilt_shape(path, mark));
}

// The same rebuild as rebuilt_shape, with the radius r passed in addition.
Fallible<TopoDS_Shape> rebuilt_shape_radius(const QString& path, double r, const QString& mark,
                                            std::optional<double> toe) {
    return cmp_guarded<TopoDS_Shape>([&] { return rebuild(read_latin1(path), mark, true, toe, r).shape; });
}

Fallible<Invariants> rebuilt_invariants_radius(const QString& path, double r, const QString& mark) {
    return invariants_of(rebuilt_shape_radius(path, r, mark));
}

// Gives only the volume of their rebuilt solid, or the reason there is none.
Fallible<double> theirs_solid(const QString& their_path, const QString& mark) {
    return cmp_guarded<double>([&] { return vol(rebuild(read_latin1(their_path), mark, true).shape); });
}

}  // namespace step2nc1
