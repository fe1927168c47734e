// The round tube route's geometry: frame choice, radial holes, end planes.

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "base/py/pynum.hpp"
#include "step2nc1/tube/tube.hpp"
#include "step2nc1/tube/tube_detail.hpp"

namespace step2nc1::tube {

namespace py = base::py;

namespace {

double deg(double r) { return r * 180.0 / std::numbers::pi; }
double rad(double d) { return d * std::numbers::pi / 180.0; }

}  // namespace

// ---------------------------------------------------------------------------
// The NC frame

std::vector<RadialTuple> _radial_holes(const Census& cen, const P2& c_yz, double R) {
    std::vector<RadialTuple> out;
    for (const FaceRec& rec : cen) {
        if (rec.type != Surf::Cyl || !rec.ax || !rec.p) continue;
        const V3& a = *rec.ax;
        // Assumes an axis of unit length. What passes is within about 0.06° of square to the tube,
        // which also keeps n near 1 and the division by it away from zero.
        if (std::abs(a[0]) > 0.001) continue;
        if (rec.R > 0.9 * R) continue;
        const double n = std::hypot(a[1], a[2]);
        const double py_ = (*rec.p)[1] - c_yz.x, pz = (*rec.p)[2] - c_yz.y;
        // The cross product of axis point and direction in the (y, z) plane, over the direction's
        // length, is the distance between the drilling's axis and the tube's.
        if (std::abs(py_ * a[2] - pz * a[1]) / n > 0.3) continue;
        const double cy = rec.c[1] - c_yz.x, cz = rec.c[2] - c_yz.y;
        const double th_c = std::atan2(cz, cy), th_a = std::atan2(a[2], a[1]);
        // The cosine is negative when the face lies opposite to where the stored axis points. The
        // half turn is not wrapped: an axis at 135° with its face at -45° gives 315°.
        const double theta = std::cos(th_c - th_a) >= 0 ? th_a : th_a + std::numbers::pi;
        out.push_back({(*rec.p)[0], theta, 2 * rec.R, rec.A});
    }
    return out;
}

// Shifting by 45 before the remainder and back after it measures from the nearest multiple: 92
// becomes 137, 47 and then 2, while 46 becomes 91, 1 and then -44, so 44.
double _face_axis_dev(double a_deg) { return std::abs(py::floor_mod(a_deg + 45.0, 90.0) - 45.0); }

double _aligned(double th, double psi_deg) { return _face_axis_dev(deg(th) - psi_deg); }

std::vector<FrameCand> _frames(const std::vector<RadialTuple>& holes, const M3& R0) {
    std::vector<double> psis{0.0};
    for (const RadialTuple& h : holes) {
        // Holes a quarter turn apart share one offset, since the four values of k below cover the
        // difference. Rounding to 0.001° merges nearly equal angles.
        const double p = py::round(py::floor_mod(deg(h.theta), 90.0), 3) + 0.0;
        if (std::find(psis.begin(), psis.end(), p) == psis.end()) psis.push_back(p);
    }
    std::vector<FrameCand> out;
    for (double s : {1.0, -1.0}) {
        const V3 Xb = s * V3(1, 0, 0);
        // Y changes sign together with X, which amounts to half a turn about z and keeps the frame
        // right-handed.
        const V3 Yb = s > 0 ? V3(0, 1, 0) : V3(0, -1, 0);
        const V3 Zb(0, 0, 1);
        for (double psi : psis)
            for (int k = 0; k < 4; ++k) {
                const double a = rad(psi + 90.0 * k);
                FrameCand c;
                c.X = Xb;
                c.Y = std::cos(a) * Yb + std::sin(a) * Zb;
                c.Z = -std::sin(a) * Yb + std::cos(a) * Zb;
                for (const RadialTuple& h : holes) {
                    const V3 dir(0, std::cos(h.theta), std::sin(h.theta));
                    if (_face_axis_dev(deg(std::atan2(dir.dot(c.Z), dir.dot(c.Y)))) < 0.5) ++c.n_al;
                }
                const M3 Rt = R0.transpose();
                // R0 leads from world to aligned, so its transpose brings the axes back. The sum
                // is 1 + 2 cos of the angle between the two frames, so the smallest turn scores
                // highest.
                c.tr = (Rt * c.X)[0] + (Rt * c.Y)[1] + (Rt * c.Z)[2];
                out.push_back(c);
            }
    }
    std::stable_sort(out.begin(), out.end(), [](const FrameCand& a, const FrameCand& b) {
        return a.n_al != b.n_al ? a.n_al > b.n_al : a.tr > b.tr;
    });
    return out;
}

// ---------------------------------------------------------------------------
// Radial holes of the placed solid

std::pair<std::vector<RadialHole>, int> _radial_in_nc(const Census& cen, double R, double t) {
    struct Group {
        double x = 0.0, r = 0.0;
        std::vector<const FaceRec*> faces{};
    };
    std::vector<Group> groups;
    std::map<std::tuple<double, double, double>, size_t> index;
    int other = 0;
    for (const FaceRec& rec : cen) {
        if (rec.type != Surf::Cyl || !rec.ax || !rec.p) continue;
        const V3& a = *rec.ax;
        if (std::abs(a[0]) > 0.001 || rec.R > 0.9 * R) continue;
        const double n = std::hypot(a[1], a[2]);
        const double py_ = (*rec.p)[1], pz = (*rec.p)[2] - R;
        if (std::abs(py_ * a[2] - pz * a[1]) / n > 0.3) {
            ++other;
            continue;
        }
        // Faces of one drilling may store opposite axis senses, so the angle is taken modulo 180:
        // -90° and 90° both give 90.
        const double ang = py::round_half_even(py::floor_mod(deg(std::atan2(a[2], a[1])), 180.0));
        // + 0.0: a rounded -0.0 is the key 0.0.
        const auto key = std::make_tuple(py::round((*rec.p)[0], 1) + 0.0, py::round(rec.R, 2) + 0.0, ang + 0.0);
        // The size is read before the push, so it is the index the new group is about to take. The
        // map only finds groups; the output follows the order of the census.
        auto [it, fresh] = index.try_emplace(key, groups.size());
        if (fresh) groups.push_back(Group{(*rec.p)[0], rec.R});
        groups[it->second].faces.push_back(&rec);
    }
    std::vector<RadialHole> out;
    for (const Group& g : groups) {
        const double r = g.r;
        if (t <= 0) {
            double A = 0.0;
            for (const FaceRec* f : g.faces) A += f->A;
            // The full surface is 2 * pi * r times the length 2 R, and three quarters of it are
            // required: 942.5 of 1256.6 for r = 4 and R = 25.
            if (A < 0.75 * std::numbers::pi * 2 * r * 2 * R) {
                other += int(g.faces.size());
                continue;
            }
            const V3& a = *g.faces.front()->ax;
            double th = std::atan2(-a[2], a[1]);
            // A through hole has no outward end, so one of its two directions is picked, from just
            // above -90° up to 90°. The 1e-6 makes noise around ±90° settle on 90°, where an axis
            // along +z also ends up.
            if (th > std::numbers::pi / 2 + 1e-6)
                th -= std::numbers::pi;
            else if (th <= -std::numbers::pi / 2 + 1e-6)
                th += std::numbers::pi;
            out.push_back({g.x, th, 2 * r, r});
            continue;
        }
        // Each wall's faces on its side of the axis, the side told along one
        // sense of the group's axis (the faces' own may point either way).
        std::vector<std::pair<int, std::vector<const FaceRec*>>> walls;
        const V3& a0 = *g.faces.front()->ax;
        for (const FaceRec* f : g.faces) {
            const int side = f->c[1] * a0[1] + (f->c[2] - R) * a0[2] >= 0 ? 1 : -1;
            auto w = std::find_if(walls.begin(), walls.end(), [&](const auto& x) { return x.first == side; });
            if (w == walls.end()) {
                walls.push_back({side, {}});
                w = walls.end() - 1;
            }
            w->second.push_back(f);
        }
        for (const auto& [side, faces] : walls) {
            double A = 0.0, cy = 0.0, cz = 0.0;
            for (const FaceRec* f : faces) A += f->A;
            // This is 90 % of the full ring 2 * pi * r * t. With t and r positive, a wall that
            // passes has A > 0, so the centroid can be divided by it.
            if (A < 1.8 * std::numbers::pi * r * t) {
                other += int(faces.size());
                continue;
            }
            for (const FaceRec* f : faces) {
                cy += f->c[1] * f->A;
                cz += (f->c[2] - R) * f->A;
            }
            cy /= A;
            cz /= A;
            const V3& a = *faces.front()->ax;
            // sg turns the axis towards the centroid, and z is negated because th counts towards
            // -z: a top hole with axis (0, 0, 1) gives atan2(-1, 0) = -90°.
            const double sg = cy * a[1] + cz * a[2] >= 0 ? 1.0 : -1.0;
            out.push_back({g.x, std::atan2(-sg * a[2], sg * a[1]), 2 * r, r});
        }
    }
    return {out, other};
}

std::optional<QString> _face_letter(double th) {
    static const std::pair<const char*, double> table[] = {{"h", 0.0}, {"o", -90.0}, {"v", 180.0}, {"u", 90.0}};
    const double ang = deg(th);
    // The difference is wrapped to lie around 0 before the limit applies: -179.8 against 180
    // becomes 0.2.
    for (const auto& [f, a] : table)
        if (std::abs(py::floor_mod(ang - a + 180.0, 360.0) - 180.0) < 0.5) return QString::fromLatin1(f);
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// End planes

bool _facet_plane(const FaceRec& rec, const std::optional<Facet>& facet) {
    if (!facet || !rec.n || !rec.p) return false;
    const V3& n = *rec.n;
    if (std::abs(n[0]) > 0.02) return false;
    const V3& p = *rec.p;
    // The reference point takes the x of p, so only y and z count, and the absolute value admits
    // either sense of the normal.
    const double dist = std::abs(n.dot(p - V3(p[0], 0.0, facet->c)));
    return std::abs(dist - facet->R) < 0.15 || (facet->r > 0 && std::abs(dist - facet->r) < 0.15);
}

EndPlanes _end_planes(const Census& cen, const std::optional<Facet>& facet, std::optional<double> L) {
    std::vector<const FaceRec*> cand;
    EndPlanes out;
    for (const FaceRec& rec : cen) {
        if (rec.type != Surf::Plane || !rec.n || !(rec.A > 1.0)) continue;
        if (std::abs((*rec.n)[0]) > 0.02)
            cand.push_back(&rec);
        else if (!_facet_plane(rec, facet))
            out.others.push_back(rec);
    }
    if (cand.empty()) return out;
    const FaceRec* s = cand.front();
    const FaceRec* e = cand.front();
    for (const FaceRec* c : cand) {
        if (c->c[0] < s->c[0]) s = c;
        if (c->c[0] > e->c[0]) e = c;
    }
    // One candidate cannot close both ends. It is not added to others, which then holds only
    // planes parallel to the axis; the same holds when the length test below fails.
    if (s == e) return out;
    if (L) {
        // An inclined notch face is no end plane: the end planes close the
        // part at its two ends.
        auto reach = [](const FaceRec* r) {
            if (r->face.IsNull()) return std::pair{r->c[0], r->c[0]};
            const Box b = tight_bbox(r->face);
            return std::pair{b.lo[0], b.hi[0]};
        };
        if (!(reach(s).first <= 0.5 && reach(e).second >= *L - 0.5)) return out;
    }
    out.start = *s;
    out.end = *e;
    for (const FaceRec* c : cand)
        if (c != s && c != e) out.others.push_back(*c);
    return out;
}

std::pair<double, double> _angles_of(const FaceRec& rec) {
    // The record must have a normal with a nonzero x, which the planes chosen by _end_planes do.
    // The sense of the normal cancels in both ratios.
    const V3& n = *rec.n;
    return {deg(std::atan(n[2] / n[0])), deg(std::atan(-n[1] / n[0]))};
}

}  // namespace step2nc1::tube
