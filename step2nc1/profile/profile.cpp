// Recognition entry, round tubes from coaxial cylinders and from facets,
// the axis rotation and the small measuring operations.

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include <BRepClass3d_SolidClassifier.hxx>
#include <Eigen/Dense>
#include <Eigen/SVD>

#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "step2nc1/profile/profile.hpp"
#include "step2nc1/profile/profile_detail.hpp"

namespace step2nc1::profile {

namespace py = base::py;

namespace {


}  // namespace

// ---------------------------------------------------------------------------
// Settings

// Which rows slope their flanges is the tables' own knowledge
// (profiles::core::sklonene_priruby): the European channels UPE and UAP and
// the parallel-flange rows of IS 808 ("(P)", the series ISMCP) have parallel
// flanges, their flange thickness held as strictly as any other; British
// and Australian channels (PFC) do not slope theirs. IS 808's special
// columns (ISSC) are H sections, no channels.
const QStringList I_SERIES_NOT = {"UPN", "UPE", "UAP",  "ISJC",   "ISLC",   "ISMC",    "ISMCP",  "JISC",
                                  "L",   "T",   "GB_C", "GOST_U", "AISC_C", "AISC_MC", "UK_PFC", "ASNZS_PFC"};
// The same names as I_SERIES_NOT without L and T, so a channel series added here has to go into
// that list as well.
const QStringList U_SERIES = {"UPN",  "UPE",  "UAP",    "ISJC",   "ISLC",    "ISMC",   "ISMCP",
                              "JISC", "GB_C", "GOST_U", "AISC_C", "AISC_MC", "UK_PFC", "ASNZS_PFC"};

// Asks with a record that carries the series name alone, so whatever the rule reads from other
// fields sees their defaults. With a full table row at hand, is_tapered_row passes everything on.
bool is_tapered_series(const QString& series) {
    profiles::core::Profil p;
    p.series = series;
    return profiles::core::sklonene_priruby(p);
}

bool is_tapered_row(const profiles::core::Profil& p) { return profiles::core::sklonene_priruby(p); }

QString parser_root() { return nc1::interpreter::parser_root(); }

// ---------------------------------------------------------------------------
// Axis rotation and refinement

M3 rot_to_x(const V3& d) {
    // Builds the rotation that carries d onto EX by Rodrigues' formula, with the sine and cosine
    // taken from the cross and dot products. d need not be a unit vector but must not be zero. For
    // d = (0, 1, 0), k is (0, 0, -1), s is 1 and c is 0, and the result maps d to (1, 0, 0).
    const V3 dh = d / d.norm();
    const V3 v = dh.cross(EX);
    const double s = v.norm(), c = dh.dot(EX);
    // Parallel vectors leave no rotation axis, and dividing by s would fail. An opposite d gets a
    // half turn about Z: negating two diagonal entries keeps the determinant at +1, where negating
    // one would mirror the solid.
    if (s < 1e-12) {
        if (c > 0) return M3::Identity();
        M3 h = M3::Identity();
        h(0, 0) = -1.0;
        h(1, 1) = -1.0;
        return h;
    }
    const V3 k = v / s;
    M3 K;
    K << 0, -k[2], k[1], k[2], 0, -k[0], -k[1], k[0], 0;
    return M3::Identity() + s * K + (1 - c) * K * K;
}

// Improves a rough unit axis by area-weighted least squares. Each pass picks the faces that agree
// with the current d within tol, then takes the direction most nearly perpendicular to the plane
// normals and parallel to the cylinder axes. The faces are chosen anew each pass because a better
// d can admit or drop some.
V3 refine_axis(const V3& d0, const Census& census, int iters, double tol) {
    V3 d = d0;
    for (int it = 0; it < iters; ++it) {
        M3 M = M3::Zero();
        int n = 0;
        for (const FaceRec& f : census) {
            if (f.type == Surf::Plane && std::abs(f.n->dot(d)) < tol) {
                M += f.A * (*f.n) * f.n->transpose();
                // Adds A (n·d)² to the quadratic form of M, which is zero when the plane runs
                // along d.
                ++n;
            } else if (f.type == Surf::Cyl && std::abs(f.ax->dot(d)) > 1 - tol * tol / 2) {
                // Adds A times the squared sine of the angle between d and the cylinder axis. The
                // test above is the small-angle form of "within tol radians", since cos t is about
                // 1 - t²/2.
                M += f.A * (M3::Identity() - (*f.ax) * f.ax->transpose());
                ++n;
            }
        }
        // A single face cannot fix a direction, so the current axis is kept.
        if (n < 2) return d;
        const Eigen::SelfAdjointEigenSolver<M3> es(M);
        // Eigen sorts the eigenvalues in increasing order, so column 0 belongs to the smallest and
        // minimises the weighted error.
        V3 nd = es.eigenvectors().col(0);
        // The sign of an eigenvector is arbitrary. Without this the axis could flip end for end
        // and the convergence test below would never be met.
        if (nd.dot(d) < 0) nd = -nd;
        if ((nd - d).norm() < 1e-12) return d;
        d = nd / nd.norm();
    }
    return d;
}

// ---------------------------------------------------------------------------
// Snapping and perimeter

double _snap(double x, double step, double tol) {
    // Returns the nearest multiple of step when it lies within tol, otherwise x itself to two
    // decimals. With step 0.5 and tol 0.05, 7.98 becomes 8.0 while 7.9 stays 7.9. step must not be
    // zero.
    const double k = step * py::round_half_even(x / step);
    if (std::abs(k - x) <= tol) return py::round(k, 4);
    return py::round(x, 2);
}

// Sums the edge lengths of the section's loops, the modulo index closing each polygon from its
// last point to its first. For codes M and RO the inner loops are left out, so a hollow section of
// these codes counts its outside alone.
double perimeter(const Sec& sec, const QString& code) {
    double tot = 0.0;
    for (const Loop& lp : sec.loops) {
        if (!lp.outer && (code == QLatin1String("M") || code == QLatin1String("RO"))) continue;
        const Poly& p = *lp.poly;
        const size_t n = p.size();
        for (size_t i = 0; i < n; ++i) tot += std::hypot(p[(i + 1) % n].x - p[i].x, p[(i + 1) % n].y - p[i].y);
    }
    return tot;
}

// ---------------------------------------------------------------------------
// Round tubes from coaxial cylinders

V3 _perp(const V3& d) {
    // Picks a helper vector well away from d, so that the projection below cannot shrink to zero:
    // X, unless d lies within about 26 degrees of it, then Y. d must be a unit vector, or the
    // result is not perpendicular.
    const V3 a = std::abs(d[0]) < 0.9 ? V3(1, 0, 0) : V3(0, 1, 0);
    const V3 q = a - d * a.dot(d);
    return q / q.norm();
}

// Groups the cylinder faces that share an axis with one of the largest ones, keeps the group with
// the greatest share of the surface, reads one radius (bar) or two (tube) from it, then checks the
// reading against volume and bounding box. An empty result means "not a round bar or tube", not an
// error.
std::optional<TubeFit> tube_detect(const TopoDS_Shape& shape, const Census& census, double V) {
    std::vector<const FaceRec*> cyls;
    for (const FaceRec& f : census)
        if (f.type == Surf::Cyl && f.R > 0.5) cyls.push_back(&f);
    if (cyls.empty()) return std::nullopt;
    double tot = 0.0;
    for (const FaceRec& f : census) tot += f.A;
    // Keeps the share below defined when the faces have no area.
    if (tot == 0.0) tot = 1.0;
    std::vector<const FaceRec*> seeds = cyls;
    // The stable sort leaves equal areas in census order, so the choice of seeds is repeatable.
    std::stable_sort(seeds.begin(), seeds.end(), [](const FaceRec* a, const FaceRec* b) { return a->A > b->A; });
    if (seeds.size() > 4) seeds.resize(4);
    struct Best {
        double share;
        V3 d;
        const FaceRec* seed;
        std::vector<const FaceRec*> grp;
    };
    std::optional<Best> best;
    for (const FaceRec* seed : seeds) {
        const V3 d = *seed->ax / seed->ax->norm();
        std::vector<const FaceRec*> grp;
        double area = 0.0;
        for (const FaceRec* f : cyls) {
            // Allows about 0.8 degrees between axes, in either sense. The negated form also turns
            // away NaN, as do the similar tests below.
            if (!(std::abs(f->ax->dot(d)) >= 0.9999)) continue;
            V3 q = *f->p - *seed->p;
            // Removes the part along the axis, so cylinders far apart along the tube still match
            // and the sideways distance between axes is what counts.
            q = q - d * q.dot(d);
            if (!(q.norm() < 0.05)) continue;
            grp.push_back(f);
            area += f->A;
        }
        const double share = area / tot;
        // With equal shares the earlier seed wins, which is the one with the larger face.
        if (!best || share > best->share) best = Best{share, d, seed, grp};
    }
    // End faces count against the share, so short pieces fail: a plain bar of radius 10 and length
    // 10 reaches 10 / (10 + 10) = 0.5. best is always set here, because cyls was not empty.
    if (!(best->share >= 0.6)) return std::nullopt;
    // Radius classes: values rounded to 0.01, a new class more than 0.05
    // above the last kept one.
    std::vector<double> rounded;
    for (const FaceRec* f : best->grp) rounded.push_back(py::round(f->R, 2));
    std::sort(rounded.begin(), rounded.end());
    rounded.erase(std::unique(rounded.begin(), rounded.end()), rounded.end());
    std::vector<double> kept{rounded.front()};
    // The comparison is with the last kept value, not with the neighbour: 10.00, 10.04 and 10.08
    // keep 10.00 and 10.08.
    for (size_t i = 1; i < rounded.size(); ++i)
        if (rounded[i] - kept.back() > 0.05) kept.push_back(rounded[i]);
    if (kept.size() > 2) return std::nullopt;
    double R = 0.0;
    for (const FaceRec* f : best->grp) R = std::max(R, f->R);
    double r = 0.0;
    // With a single class r stays 0 and the shape is read as a solid bar. With two, the inner
    // radius is the largest one clearly below R.
    if (kept.size() == 2) {
        std::optional<double> inner;
        for (const FaceRec* f : best->grp)
            if (f->R < R - 0.05 && (!inner || f->R > *inner)) inner = f->R;
        // Two classes yet no radius below R - 0.05 (a rounding hair): no
        // inner radius to speak of.
        if (!inner) return std::nullopt;
        r = *inner;
        // The inner class is a bore only when its faces are concave: the
        // axis at a face's station lies outside the material. A stepped
        // shaft (a bolt's head and shank) is no tube.
        for (const FaceRec* f : best->grp) {
            if (!(py::round(f->R, 2) < kept[1])) continue;
            const V3 ax = *f->ax / f->ax->norm();
            // Slides the axis point along to the level of the face's centre, since f->p may lie
            // anywhere on the axis, even beyond the end of the solid.
            const V3 q = *f->p + ax * ((f->c - *f->p).dot(ax));
            // A classifier that fails proves no bore either.
            bool bore = false;
            guarded([&] { bore = BRepClass3d_SolidClassifier(shape, pnt(q), 1e-6).State() == TopAbs_OUT; });
            if (!bore) return std::nullopt;
        }
    }
    // Turns about the origin without any shift, so the length can be read along X and the cross
    // extent along Y and Z.
    const TopoDS_Shape S0 = rigid(shape, rot_to_x(best->d), V3::Zero());
    const Box b = tight_bbox(S0);
    const double Lx = b.hi[0] - b.lo[0];
    // The volume has an upper limit but no lower one, so holes and cut ends pass while extra
    // material does not. For R 30, r 25 and length 1000 the ring holds about 863,900 and the limit
    // is about 889,900.
    if (Lx < 1.0 || V > std::numbers::pi * (R * R - r * r) * Lx * 1.03) return std::nullopt;
    const double ext = std::max(b.hi[1] - b.lo[1], b.hi[2] - b.lo[2]);
    // Anything standing out past the round, such as a welded plate, shows up here: for R 30 the
    // box may measure at most 62.0 across.
    if (ext > 2 * R * 1.03 + 0.2) return std::nullopt;
    TubeFit t;
    t.d = best->d;
    t.p = *best->seed->p;
    t.R = R;
    t.r = r;
    t.share = best->share;
    t.hollow = r > 0;
    return t;
}

// Turns a fit from either detector into the common result record. It repeats the detectors'
// rotation, so shape0, centre and length share one frame with the tube along X.
Found found_tube(const TopoDS_Shape& shape, double /*V*/, const TubeFit& tube) {
    const double R = tube.R, r = tube.r;
    const M3 R0 = rot_to_x(tube.d);
    const TopoDS_Shape S0 = rigid(shape, R0, V3::Zero());
    const Box b = tight_bbox(S0);
    Found f(tube.hollow ? QStringLiteral("RO") : QStringLiteral("RU"));
    // The X coordinate is dropped, because the axis point may sit anywhere along the tube.
    const V3 pc = R0 * tube.p;
    f.extra.centre = P2{pc[1], pc[2]};
    f.extra.section_area = std::numbers::pi * (R * R - r * r);
    f.h = f.b = 2 * R;
    if (tube.hollow) f.tw = f.tf = R - r;
    f.ax = tube.d;
    f.R0 = R0;
    f.shape0 = S0;
    f.xa = V3(1, 0, 0);
    f.L = b.hi[0] - b.lo[0];
    f.ya = V3(0, 1, 0);
    f.za = V3(0, 0, 1);
    // facet_tube_detect fills these fields. facet_R and facet_r are the measured distances to the
    // flats, while R and r are the larger radii through the corners.
    if (tube.facets != 0) {
        f.extra.facets = tube.facets;
        f.extra.facet_frac = tube.facet_frac;
        f.extra.facet_mis = tube.facet_mis;
        f.extra.facet_R = tube.ro;
        f.extra.facet_r = tube.ri;
        f.extra.facet_groove = tube.groove_facets.value_or(0);
        f.notes.append(QStringLiteral("NOTE: the STEP tube is a prism of %1 flat facets inscribed in the nominal circle, "
                                      "not a cylinder: written as a round %2 of the nominal diameter %3; the rebuilt "
                                      "solid is %4 % heavier than the faceted model by construction")
                           .arg(tube.facets)
                           .arg(tube.hollow ? QStringLiteral("tube") : QStringLiteral("bar"))
                           .arg(py::qfmt_f(2 * R, 1), py::qfmt_f(100 * tube.facet_frac, 1)));
    }
    // Comes last, when the dimensions, area and notes are in place.
    identify(f, 0.0);
    return f;
}

// ---------------------------------------------------------------------------
// Faceted tubes

namespace {

// The largest gap between sorted angles (degrees, wrapping through 0) less
// the smallest.
double gap_spread(const std::vector<double>& angs) {
    // Measures how unevenly facets are spread round the circle: 0, 90, 180, 270 gives 0, while 0,
    // 90, 180 has gaps 90, 90, 180 and gives 90. The angles must be sorted, as the map keys passed
    // in are.
    const size_t n = angs.size();
    double lo = 1e300, hi = -1e300;
    for (size_t i = 0; i < n; ++i) {
        const double g = py::floor_mod(angs[(i + 1) % n] - angs[i], 360.0);
        lo = std::min(lo, g);
        hi = std::max(hi, g);
    }
    return hi - lo;
}

}  // namespace

// Recognises a round tube or bar modelled as a prism. It finds the axis from the plane normals,
// locates the centre from opposite facets, sorts the facets into an outer and an inner ring, and
// requires both to be regular. The result holds the radii of the circles through the corners.
std::optional<TubeFit> facet_tube_detect(const TopoDS_Shape& shape, const Census& census, double V) {
    std::vector<const FaceRec*> planes;
    double total = 0.0;
    for (const FaceRec& f : census) {
        total += f.A;
        if (f.type == Surf::Plane) planes.push_back(&f);
    }
    if (planes.size() < 8) return std::nullopt;
    // One large curved face means the solid is not a faceted prism.
    for (const FaceRec& f : census)
        if ((f.type == Surf::Cyl || f.type == Surf::Other) && f.A > 0.2 * total) return std::nullopt;
    const double tot = total == 0.0 ? 1.0 : total;
    // Candidate axes from the twelve largest planes.
    std::vector<const FaceRec*> top = planes;
    std::stable_sort(top.begin(), top.end(), [](const FaceRec* a, const FaceRec* b) { return a->A > b->A; });
    if (top.size() > 12) top.resize(12);
    std::vector<V3> cands;
    for (size_t i = 0; i < top.size(); ++i)
        for (size_t j = i + 1; j < top.size(); ++j) {
            // Two facets of a prism have normals square to its axis, so their cross product points
            // along it. Nearly parallel normals, under about 3 degrees apart, give too poor a
            // direction.
            const V3 c = top[i]->n->cross(*top[j]->n);
            if (!(c.norm() > 0.05)) continue;
            const V3 u = c / c.norm();
            // Directions within about 0.8 degrees, in either sense, count as one candidate.
            if (std::none_of(cands.begin(), cands.end(), [&](const V3& k) { return std::abs(u.dot(k)) > 0.9999; }))
                cands.push_back(u);
        }
    std::optional<double> share;
    V3 d = V3::Zero();
    std::vector<const FaceRec*> fac;
    for (const V3& c : cands) {
        std::vector<const FaceRec*> band;
        double a = 0.0;
        // Collects the planes running along the candidate. End faces square to it drop out, yet
        // their area stays in tot.
        for (const FaceRec* p : planes)
            if (std::abs(p->n->dot(c)) < 0.003) {
                band.push_back(p);
                a += p->A;
            }
        const double sh = a / tot;
        if (sh >= 0.6 && (!share || sh > *share)) {
            share = sh;
            d = c;
            fac = std::move(band);
        }
    }
    if (!share) return std::nullopt;
    // Opposite facets: width across, normal, offset of the axis along it.
    struct Pair {
        double width;
        V3 n;
        double off;
    };
    std::vector<Pair> pairs;
    // Each pair is entered twice, once from either side, so the limit of six below means three
    // distinct pairs.
    for (const FaceRec* a : fac)
        for (const FaceRec* b : fac) {
            if (a == b || !(a->n->dot(*b->n) < -0.9995)) continue;
            // For opposite facets equally far from the axis, the sum is the width and half the
            // difference is the axis position along the normal. Facets at x = 40 and x = -20 with
            // outward normals give 40 and 20, so width 60 and offset 10.
            const double oa = a->n->dot(*a->p), ob = b->n->dot(*b->p);
            pairs.push_back({oa + ob, *a->n, (oa - ob) / 2.0});
        }
    if (pairs.size() < 6) return std::nullopt;
    double smax = -1e300;
    for (const Pair& p : pairs) smax = std::max(smax, p.width);
    std::vector<const Pair*> wide;
    // Pairs involving bore facets fall away here. With flats at 30 outside and 25 inside, the
    // widths are 60 across, 5 through the wall and -50 across the bore, and the cut lies at 48.
    for (const Pair& p : pairs)
        if (p.width >= 0.8 * smax) wide.push_back(&p);
    if (wide.size() < 6) return std::nullopt;
    // The axis point nearest the origin: least squares, minimum norm.
    const Eigen::Index m = Eigen::Index(wide.size()) + 1;
    Eigen::MatrixXd A(m, 3);
    Eigen::VectorXd rhs(m);
    for (Eigen::Index i = 0; i + 1 < m; ++i) {
        A.row(i) = wide[size_t(i)]->n.transpose();
        rhs(i) = wide[size_t(i)]->off;
    }
    // The pairs say nothing about the position along the axis. This row asks for d·c = 0 and so
    // picks the point nearest the origin.
    A.row(m - 1) = d.transpose();
    rhs(m - 1) = 0.0;
    Eigen::JacobiSVD<Eigen::MatrixXd> svd(A, Eigen::ComputeThinU | Eigen::ComputeThinV);
    svd.setThreshold(std::numeric_limits<double>::epsilon() * double(std::max<Eigen::Index>(m, 3)));
    const V3 c3 = svd.solve(rhs);
    // Facet table: signed distance from the axis, polar angle, area.
    struct Item {
        double dist, ang, A;
    };
    std::vector<Item> items;
    const V3 e1 = _perp(d), e2 = d.cross(e1);
    // The sign of the distance tells the sides apart: an outer facet's normal points away from the
    // axis and gives a positive value, a bore facet's points towards it and gives a negative one.
    for (const FaceRec* a : fac)
        items.push_back({a->n->dot(*a->p - c3), std::atan2(a->n->dot(e2), a->n->dot(e1)), a->A});
    // Finds the distance with the most facet area within 0.15 of it on one side. Weighing by area
    // keeps many narrow groove faces from outvoting the true flats, and on a tie the smaller
    // distance wins.
    auto dominant = [&](int sign) -> std::optional<double> {
        std::vector<std::pair<double, double>> ds;
        for (const Item& it : items)
            if (sign * it.dist > 0) ds.emplace_back(std::abs(it.dist), it.A);
        if (ds.empty()) return std::nullopt;
        std::sort(ds.begin(), ds.end());
        double bw = -1.0, bd = 0.0;
        for (const auto& [d0, a0] : ds) {
            double w = 0.0;
            for (const auto& [d1, a1] : ds)
                if (std::abs(d1 - d0) < 0.15) w += a1;
            if (w > bw) {
                bw = w;
                bd = d0;
            }
        }
        return bd;
    };
    const auto d_out = dominant(1), d_in = dominant(-1);
    // Rings keyed by side and whole degree; grooves left out.
    std::map<int, std::vector<double>> outer, inner;  // angle -> distances
    int n_groove = 0;
    for (const Item& it : items) {
        const auto dom = it.dist > 0 ? d_out : d_in;
        if (!dom || !(std::abs(std::abs(it.dist) - *dom) < 0.15)) {
            ++n_groove;
            continue;
        }
        const double deg = py::floor_mod(it.ang * 180.0 / std::numbers::pi, 360.0);
        // The second modulo is needed after rounding: 359.7 rounds to 360 and must share key 0
        // with 0.2. A facet split into several faces also lands on one key and counts once.
        const int a = int(py::floor_mod(py::round_half_even(deg), 360.0));
        (it.dist > 0 ? outer : inner)[a].push_back(std::abs(it.dist));
    }
    if (outer.size() < 8) return std::nullopt;
    auto radius = [](const std::map<int, std::vector<double>>& rg) {
        std::vector<double> all;
        for (const auto& [k, v] : rg) all.insert(all.end(), v.begin(), v.end());
        const auto [lo, hi] = std::minmax_element(all.begin(), all.end());
        return std::pair<double, double>(py::median(all), *hi - *lo);
    };
    auto keys = [](const std::map<int, std::vector<double>>& rg) {
        std::vector<double> k;
        for (const auto& [a, v] : rg) k.push_back(double(a));
        return k;
    };
    auto [R, spread] = radius(outer);
    if (spread > 0.15) return std::nullopt;
    const int N = int(outer.size());
    // The limit leaves room for the whole-degree keys: 16 facets at 22.5 degrees already show gaps
    // of 22 and 23. One missing facet there would widen a gap to about 45 and fail.
    if (gap_spread(keys(outer)) > 4.0) return std::nullopt;
    double r = 0.0;
    int Ni = N;
    // Without inner facets the shape is a bar: r stays 0, which cancels the inner terms below
    // whatever Ni is.
    if (!inner.empty()) {
        Ni = int(inner.size());
        if (Ni < 8) return std::nullopt;
        const auto [ri, sp2] = radius(inner);
        if (sp2 > 0.15 || ri >= R - 0.2) return std::nullopt;
        if (gap_spread(keys(inner)) > 4.0) return std::nullopt;
        r = ri;
    }
    const TopoDS_Shape S0 = rigid(shape, rot_to_x(d), V3::Zero());
    const Box b = tight_bbox(S0);
    const double Lx = b.hi[0] - b.lo[0];
    // Ratio of the area of a regular polygon to that of the circle through its corners, about
    // 0.9745 for 16 sides.
    const double k_poly = N / (2 * std::numbers::pi) * std::sin(2 * std::numbers::pi / N);
    const double k_in = Ni / (2 * std::numbers::pi) * std::sin(2 * std::numbers::pi / Ni);
    const double ri = r, ro = R;
    // Goes from the distance to a flat to the radius through the corners: 30 with 16 facets gives
    // 30 / cos(11.25°), about 30.59. ro and ri must be saved before this.
    R = R / std::cos(std::numbers::pi / N);
    if (r != 0.0) r = r / std::cos(std::numbers::pi / Ni);
    if (Lx < 1.0 || V > std::numbers::pi * (R * R - r * r) * Lx * 1.03) return std::nullopt;
    const double a_poly = k_poly * R * R - k_in * r * r;
    TubeFit t;
    t.d = d;
    t.p = c3;
    t.R = R;
    t.r = r;
    t.share = *share;
    t.hollow = r > 0;
    t.facets = N;
    t.facets_in = Ni;
    t.ri = ri;
    t.ro = ro;
    t.groove_facets = n_groove;
    // Excess of the round section over the polygonal one, about 2.6 % for a 16-sided bar.
    // facet_mis adds the outer and inner differences instead of letting them offset each other, so
    // it is the larger of the two for a tube.
    t.facet_frac = (R * R - r * r) / a_poly - 1.0;
    t.facet_mis = ((1.0 - k_poly) * R * R + (1.0 - k_in) * r * r) / a_poly;
    return t;
}

// ---------------------------------------------------------------------------
// Recognition entry

Found analyze(const TopoDS_Shape& shape) {
    // Tries the generic section analysis first and the round detectors second. A round generic
    // result is final; any other can be replaced by a tube fit, and it is returned when no fit is
    // found.
    return nc1::solid::kernel_guard([&]() -> Found {
        const double V = vol(shape);
        if (!(V > 0)) throw Reject(QStringLiteral("solid with zero volume"));
        const Census census = face_census(shape);
        std::optional<Found> found;
        std::optional<Reject> err;
        // A rejection is kept rather than passed on, so the tube detectors still get their turn.
        // Other exceptions are not caught here.
        try {
            found = _analyze_generic(shape, V, census);
        } catch (const Reject& e) {
            err = e;
        }
        if (found && (found->code == QLatin1String("RO") || found->code == QLatin1String("RU"))) return *found;
        try {
            auto tube = tube_detect(shape, census, V);
            // The decision hangs on the wording of a warning, so this phrase has to change
            // together with the text that raises it.
            const bool ambiguous =
                found && std::any_of(found->warnings.begin(), found->warnings.end(),
                                     [](const QString& w) { return w.contains(QLatin1String("axis is ambiguous")); });
            // A B result with a clear axis is not put to the facet test; failing that, facets are
            // tried whenever the cylinders gave no tube.
            if (!tube && (!found || found->code != QLatin1String("B") || ambiguous))
                tube = facet_tube_detect(shape, census, V);
            if (tube) {
                Found ft = found_tube(shape, V, *tube);
                if (found)
                    ft.notes.append(QStringLiteral("NOTE: read as a round %1 from its coaxial cylinders (the generic "
                                                   "section analysis gave %2 %3)")
                                        .arg(ft.code == QLatin1String("RO") ? QStringLiteral("tube") : QStringLiteral("bar"),
                                             found->code, found->name));
                else
                    ft.notes.append(
                        QStringLiteral("NOTE: read as a round tube from its coaxial cylinders (no constant cross-section)"));
                return ft;
            }
        } catch (const Reject& e) {
            // With a generic result in hand a rejection from the tube path is dropped; otherwise
            // the later reason replaces the first.
            if (!found) err = e;
        }
        // err is always set at this point, since found stays empty only when the generic analysis
        // threw a Reject.
        if (!found) throw *err;
        return *found;
    });
}

}  // namespace step2nc1::profile
