// The generic recognition route: plate test and plate analysis, profile
// axis candidates, clean cross-sections, classification, fillets, naming.

#include <algorithm>
#include <cmath>
#include <numbers>

#include <GProp_PrincipalProps.hxx>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "step2nc1/profile/profile.hpp"
#include "step2nc1/profile/profile_detail.hpp"

namespace step2nc1::profile {

namespace py = base::py;

namespace {

// The pointers refer into the census, which must outlive the list. The stable sort keeps faces of
// equal area in census order, so the choices built on it are repeatable.
std::vector<const FaceRec*> planes_by_area(const Census& census) {
    std::vector<const FaceRec*> planes;
    for (const FaceRec& f : census)
        if (f.type == Surf::Plane) planes.push_back(&f);
    std::stable_sort(planes.begin(), planes.end(), [](const FaceRec* a, const FaceRec* b) { return a->A > b->A; });
    return planes;
}

}  // namespace

// ---------------------------------------------------------------------------
// Plate test and plate analysis

std::optional<PlateCaps> plate_test(const Census& census, double V) {
    // Searches for two opposite planes whose distance times area accounts for the volume. A plate
    // of 200 x 100 x 10 has caps of 20000 and a volume of 200000, so its ratio is 1, and the caps
    // hold 40000 of 46000, a share of 0.87.
    const std::vector<const FaceRec*> planes = planes_by_area(census);
    double tot = 0.0;
    for (const FaceRec& f : census) tot += f.A;
    std::optional<PlateCaps> best;
    // Only pairs among the largest planes are tried, which bounds the work on parts with many
    // faces.
    const size_t ni = std::min<size_t>(planes.size(), 6), nj = std::min<size_t>(planes.size(), 8);
    for (size_t i = 0; i < ni; ++i)
        for (size_t j = i + 1; j < nj; ++j) {
            const FaceRec& a = *planes[i];
            const FaceRec& b = *planes[j];
            // The two normals must point against each other, within about 2.6 degrees.
            if (a.n->dot(*b.n) > -0.999) continue;
            const double t = std::abs((*b.p - *a.p).dot(*a.n));
            if (t < 0.3) continue;
            // Faces without area make no caps.
            if (!(tot > 0) || !(a.A > 0) || !(b.A > 0)) continue;
            const double acap = (a.A + b.A) / 2;
            const double ratio = V / (t * acap);
            const double share = (a.A + b.A) / tot;
            // Measured against the larger cap, for a pair of unequal faces whose mean area would
            // give too high a ratio: with caps of 20000 and 12000, 10 mm apart, and a volume of
            // 190000 the mean gives 1.19 and the larger cap 0.95.
            const double ratio_max = V / (t * std::max(a.A, b.A));
            // True when b lies behind a, so that the normals point away from each other; false for
            // two faces that look at each other across a gap. The looser second rule needs it.
            const bool between = (*b.p - *a.p).dot(*a.n) < 0;
            const bool ok = (std::abs(ratio - 1) <= 0.12 && share >= 0.3) ||
                            (between && ratio_max >= 0.85 && ratio_max <= 1.06 && share >= 0.15);
            // Of the pairs that pass, the one with the largest mean area wins; on a tie the
            // earlier pair stays.
            if (ok && (!best || acap > best->acap)) best = PlateCaps{*a.n, t, acap, share};
        }
    return best;
}

Found _analyze_plate(const TopoDS_Shape& shape, const Census& census, const PlateCaps& pt) {
    const V3& n = pt.n;
    const double t = pt.t;
    // The largest plane facing along n serves as the cap from which the depth of the cuts is
    // counted, against n and so towards the other cap.
    const FaceRec* cap = nullptr;
    for (const FaceRec* p : planes_by_area(census))
        if (p->n->dot(n) > 0.999) {
            cap = p;
            break;
        }
    if (!cap) throw Reject(QStringLiteral("plate with 0 separate outlines (several pieces)"));  // not reached
    const V3 ap = *cap->p;
    // u is any direction in the plane of the plate. When n runs nearly along X the cross product
    // almost vanishes and gives no usable direction, so Y takes its place.
    V3 u = n.cross(V3(1, 0, 0));
    if (u.norm() < 0.1) u = n.cross(V3(0, 1, 0));
    u.normalize();
    const V3 v = n.cross(u);
    auto outers = [](const std::vector<Loop>& loops) {
        std::vector<const Loop*> o;
        for (const Loop& l : loops)
            if (l.outer) o.push_back(&l);
        return o;
    };
    // The outline comes from a cut at half thickness and not from a cap, so chamfered edges or
    // shallow pockets on the faces do not change it.
    std::vector<Loop> loops = section_loops(shape, ap - n * (t / 2), n, u, v, &census);
    const size_t k_mid = outers(loops).size();
    if (k_mid != 1) {
        // A cut at mid-thickness may fall into a groove or along a hole and show several pieces.
        // Other depths are tried and the first with a single outline is taken; the refusal below
        // still names the count at mid-thickness.
        for (double fr : {0.37, 0.63, 0.25, 0.75}) {
            std::vector<Loop> alt = section_loops(shape, ap - n * (fr * t), n, u, v, &census);
            if (outers(alt).size() == 1) {
                loops = std::move(alt);
                break;
            }
        }
    }
    // Collected anew, because these pointers refer into loops and its content may just have been
    // replaced.
    const std::vector<const Loop*> outs = outers(loops);
    if (outs.size() != 1) throw Reject(QStringLiteral("plate with %1 separate outlines (several pieces)").arg(k_mid));
    auto obb = min_obb(*outs[0]->poly);
    if (!obb) throw Reject(QStringLiteral("degenerate cross-section"));
    // An outline whose smallest box does not fix its turn in the plane (a
    // disc, a regular polygon) keeps the world's axes: the box along the
    // plane's share of world X, Y or Z, the first of them that is as small
    // (within a fifth of a per mille: a disc's outline is a sampled circle,
    // whose extents change with the turn by as much).
    bool world_square = false;
    for (const V3& w : {V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1)}) {
        P2 d{w.dot(u), w.dot(v)};
        const double len = std::hypot(d.x, d.y);
        // A world axis almost square to the plate has no direction in its plane and is passed
        // over.
        if (len < 0.1) continue;
        d = {d.x / len, d.y / len};
        const P2 q{-d.y, d.x};
        double lo_a = 1e300, hi_a = -1e300, lo_b = 1e300, hi_b = -1e300;
        for (const P2& p : *outs[0]->poly) {
            const double a = p.x * d.x + p.y * d.y, b = p.x * q.x + p.y * q.y;
            lo_a = std::min(lo_a, a), hi_a = std::max(hi_a, a), lo_b = std::min(lo_b, b), hi_b = std::max(hi_b, b);
        }
        const double ea = hi_a - lo_a, eb = hi_b - lo_b;
        const double oa = obb->a1 - obb->a0, ob = obb->b1 - obb->b0;
        // At least 0.01 mm; a disc of 500 mm allows 0.1 mm.
        const double tol = std::max(0.01, 0.0002 * std::max(oa, ob));
        // Larger side against larger and smaller against smaller, since the world box may have its
        // sides in the other order.
        if (std::abs(std::max(ea, eb) - std::max(oa, ob)) <= tol && std::abs(std::min(ea, eb) - std::min(oa, ob)) <= tol) {
            obb = Obb{ea * eb, d, q, lo_a, hi_a, lo_b, hi_b};
            // Equal sides leave the length undecided; the branch below then settles the turn by
            // the world axes instead of by the longer side.
            world_square = std::abs(ea - eb) <= tol;
            break;
        }
    }
    P2 e = obb->e, fv = obb->f;
    double a0 = obb->a0, a1 = obb->a1, b0 = obb->b0, b1 = obb->b1;
    if (world_square) {
        // Neither side is the length: the part keeps the world's turn, its
        // width along the positive world axis of the plane after x (a disc
        // written in the x-z plane keeps its holes where they were).
        const V3 fw = fv.x * u + fv.y * v;
        int k = 0;
        // The small margin lets the earlier axis keep its place when two components are equal but
        // for rounding.
        for (int i = 1; i < 3; ++i)
            if (std::abs(fw[i]) > std::abs(fw[k]) + 1e-9) k = i;
        if (fw[k] < 0) {
            fv = {-fv.x, -fv.y};
            // Reversing a direction negates its extents and swaps them: 10 to 60 becomes -60 to
            // -10.
            const double nb0 = -b1, nb1 = -b0;
            b0 = nb0;
            b1 = nb1;
        }
    } else if (a1 - a0 < b1 - b0) {
        // The frame is turned by a right angle, not mirrored: the old width becomes the length and
        // the reversed length the width. With a from 0 to 50 and b from 0 to 200, the new a runs
        // from 0 to 200 and the new b from -50 to 0.
        const P2 e2 = fv, f2{-e.x, -e.y};
        const double na0 = b0, na1 = b1, nb0 = -a1, nb1 = -a0;
        e = e2;
        fv = f2;
        a0 = na0;
        a1 = na1;
        b0 = nb0;
        b1 = nb1;
    }
    // Caps farther apart than the outline is wide (a bar whose long sides
    // are grooved, so that its widest faces are the caps): a DSTV plate is
    // never thicker than wide, and no reader takes such a header.
    if (py::round(t, 2) > py::round(b1 - b0, 2))
        throw NotAPlate(QStringLiteral("the plate reading is thicker (%1 mm) than it is wide (%2 mm): no DSTV plate")
                            .arg(py::qfmt_f(t, 2), py::qfmt_f(b1 - b0, 2)));
    Found f(QStringLiteral("B"));
    // The plate is not turned: shape0 is the shape as given, and its position is carried by the
    // directions xa, ya and za in the model's own coordinates.
    f.R0 = M3::Identity();
    f.shape0 = shape;
    f.xa = e.x * u + e.y * v;
    f.za = fv.x * u + fv.y * v;
    // Derived from the other two, so the frame stays right-handed even where the width was
    // reversed above.
    f.ya = f.za->cross(*f.xa);
    f.L = a1 - a0;
    f.h = b1 - b0;
    f.b = t;
    f.extra.section_area = f.h * t;
    f.extra.plate_share = pt.share;
    double outline = 0.0;
    // The net area of the outline, with holes taken off. plate_fill compares the real volume with
    // that area times t; it is near 1 for a true plate, and the caller decides by it whether to
    // trust this reading. It stays unset when there is no net area.
    for (const Loop& l : loops) outline += l.outer ? std::abs(l.area) : -std::abs(l.area);
    if (outline > 0) f.extra.plate_fill = vol(shape) / (outline * t);
    f.notes.append(QStringLiteral("NOTE: plate recognised from a pair of parallel caps"));
    identify(f, 0.0);
    return f;
}

// ---------------------------------------------------------------------------
// Profile axis candidates

std::vector<AxisCandidate> axis_candidates(const Census& census, const GProp_GProps& g) {
    // Directions are gathered from several sources, refined against the faces, scored and freed of
    // near duplicates; the best comes first. An area sum of zero is replaced by 1 so that the
    // score is a plain 0.
    double tot = 0.0;
    for (const FaceRec& f : census) tot += f.A;
    if (tot == 0.0) tot = 1.0;
    // A face speaks for an axis when it could be swept along it: a plane whose normal is square to
    // the axis, or a cylinder parallel to it. A bar of 1000 x 100 x 10 has 220000 of its 222000 in
    // such faces, a score of 0.991.
    auto counts = [](const FaceRec& f, const V3& d) {
        return (f.type == Surf::Plane && std::abs(f.n->dot(d)) < 0.003) ||
               (f.type == Surf::Cyl && std::abs(f.ax->dot(d)) > 0.9995);
    };
    auto score = [&](const V3& d) {
        double s = 0.0;
        for (const FaceRec& f : census)
            if (counts(f, d)) s += f.A;
        return s / tot;
    };
    // How badly the counted faces miss the axis: area times the squared sine of the error. It
    // separates directions that count the same faces.
    auto resid = [&](const V3& d) {
        double s = 0.0;
        for (const FaceRec& f : census) {
            if (!counts(f, d)) continue;
            if (f.type == Surf::Plane)
                s += f.A * std::pow(f.n->dot(d), 2);
            else
                s += f.A * (1 - std::pow(f.ax->dot(d), 2));
        }
        return s;
    };
    std::vector<V3> cands;
    // Inertia axes alone fail on short or heavily cut parts, so the axes of the six largest
    // cylinders and the lines in which the ten largest planes meet are added.
    const GProp_PrincipalProps pp = g.PrincipalProperties();
    cands.push_back(vec(pp.FirstAxisOfInertia()));
    cands.push_back(vec(pp.SecondAxisOfInertia()));
    cands.push_back(vec(pp.ThirdAxisOfInertia()));
    std::vector<const FaceRec*> cyls;
    for (const FaceRec& f : census)
        if (f.type == Surf::Cyl) cyls.push_back(&f);
    std::stable_sort(cyls.begin(), cyls.end(), [](const FaceRec* a, const FaceRec* b) { return a->A > b->A; });
    for (size_t i = 0; i < std::min<size_t>(cyls.size(), 6); ++i) cands.push_back(*cyls[i]->ax);
    std::vector<const FaceRec*> planes = planes_by_area(census);
    if (planes.size() > 10) planes.resize(10);
    for (size_t i = 0; i < planes.size(); ++i)
        for (size_t j = i + 1; j < planes.size(); ++j) {
            const V3 c = planes[i]->n->cross(*planes[j]->n);
            // Planes that are nearly parallel meet in no reliable line and give no candidate.
            if (c.norm() > 0.05) cands.push_back(c / c.norm());
        }
    struct Scored {
        V3 d;
        double score, rs, key;
    };
    std::vector<Scored> scored;
    for (const V3& raw : cands) {
        V3 d = raw / raw.norm();
        // The first pass uses the defaults of refine_axis, the next two the smaller values 0.001
        // and 0.0003, each starting from the direction the last one reached.
        d = refine_axis(d, census);
        d = refine_axis(d, census, 2, 0.001);
        d = refine_axis(d, census, 2, 0.0003);
        const double s = score(d);
        scored.push_back({d, s, resid(d), py::round(s, 4)});
    }
    // Scores are compared at four decimals: 0.99121 and 0.99119 both count as 0.9912, and the
    // smaller residual decides. Comparing raw scores would let rounding noise pick the axis.
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        if (a.key != b.key) return a.key > b.key;
        return a.rs < b.rs;
    });
    std::vector<AxisCandidate> uniq;
    // Directions within about 0.6 degrees are one axis, whichever way they point. As the list is
    // sorted, the best of each group is the one kept.
    for (const Scored& s : scored)
        if (std::none_of(uniq.begin(), uniq.end(), [&](const AxisCandidate& u) { return std::abs(s.d.dot(u.d)) > 0.99995; }))
            uniq.push_back({s.d, s.score});
    return uniq;
}

// ---------------------------------------------------------------------------
// Clean cross-section

std::vector<double> _station_fractions(int nst) {
    // Evenly spaced from 0.08 to 0.92 with two more stations close to either end, where a part cut
    // along its middle may still be whole. With nst 15 the step is 0.06 and 19 stations result.
    std::vector<double> fr;
    const double start = 0.08, stop = 0.92;
    if (nst == 1) {
        fr.push_back(start);
    } else if (nst > 1) {
        const double step = (stop - start) / double(nst - 1);
        for (int i = 0; i < nst - 1; ++i) fr.push_back(double(i) * step + start);
        fr.push_back(stop);
    }
    for (double f : {0.02, 0.04, 0.96, 0.98}) fr.push_back(f);
    std::sort(fr.begin(), fr.end());
    fr.erase(std::unique(fr.begin(), fr.end()), fr.end());
    return fr;
}

// Cuts the part at many stations along x, groups the cuts by area and returns one from the chosen
// group. S must have its profile axis along x, and lo to hi is its extent there. Rank 0 takes the
// largest area found at least twice; a positive rank takes that group, counted from the largest
// area.
std::optional<Sec> clean_section(const TopoDS_Shape& S, const Census& census, double lo, double hi, int nst, int rank) {
    struct Station {
        double a;
        double x;
        std::vector<Loop> loops;
    };
    std::vector<Station> recs;
    // A plane across the axis (the end of a cut-out, a step of the outline)
    // at a station would be cut along its face: the station moves off it.
    std::vector<double> across;
    for (const FaceRec& f : census)
        if (f.type == Surf::Plane && f.n && std::abs((*f.n)[0]) > 0.9999) across.push_back(f.c[0]);
    std::sort(across.begin(), across.end());
    // 0.1 % of the length, at most 0.5 mm: a part of 200 mm moves a station by 0.2.
    const double step_off = std::min(0.5, 0.001 * (hi - lo));
    const auto off_faces = [&](double x) {
        // A move may land on the next face, so the test is repeated, up to four moves. The sorted
        // list lets lower_bound find the first face that is not left behind.
        for (int k = 0; k < 4; ++k) {
            const auto it = std::lower_bound(across.begin(), across.end(), x - 0.01);
            if (it == across.end() || *it > x + 0.01) break;
            x += step_off;
        }
        return x;
    };
    for (double fr : _station_fractions(nst)) {
        const double x = off_faces(lo + fr * (hi - lo));
        std::vector<Loop> loops;
        // A cut that fails or yields no loop drops its station, so n_total counts the stations
        // that gave a section and not those planned.
        if (!guarded([&] { loops = section_loops(S, V3(x, 0, 0), V3(1, 0, 0), V3(0, 1, 0), V3(0, 0, 1), &census); }))
            continue;
        if (loops.empty()) continue;
        double outs = 0.0, holes = 0.0;
        for (const Loop& l : loops) (l.outer ? outs : holes) += std::abs(l.area);
        recs.push_back({outs - holes, x, std::move(loops)});
    }
    if (recs.empty()) return std::nullopt;
    double amax = recs[0].a;
    for (const Station& s : recs) amax = std::max(amax, s.a);
    // Areas within 0.05 % of the largest plus 0.5 count as equal: for 10000 that is 5.5.
    const double q = 0.0005 * amax + 0.5;
    std::vector<size_t> order(recs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) { return recs[i].a > recs[j].a; });
    std::vector<std::vector<size_t>> clusters;
    for (size_t i : order) {
        // Compared with the first and largest member of the group, not the previous one; otherwise
        // a slow taper could chain many different areas into one group.
        if (!clusters.empty() && recs[clusters.back().front()].a - recs[i].a <= q)
            clusters.back().push_back(i);
        else
            clusters.push_back({i});
    }
    const std::vector<size_t>* chosen = nullptr;
    // Holes, copes and notches take material away, so the largest area that repeats is the uncut
    // section. If no area repeats, the largest single cut is used, and n_agree of 1 tells the
    // caller so.
    if (rank <= 0) {
        for (const auto& c : clusters)
            if (c.size() >= 2) {
                chosen = &c;
                break;
            }
        if (!chosen) chosen = &clusters.front();
    } else {
        if (size_t(rank) > clusters.size()) return std::nullopt;
        chosen = &clusters[size_t(rank) - 1];
    }
    const int m = int(chosen->size());
    // The middle member of the group in order of area, away from the extremes at both ends of the
    // tolerance.
    const Station& s = recs[(*chosen)[size_t(m / 2)]];
    return Sec(s.loops, s.a, s.x, m, int(recs.size()));
}

// The share of the flat side faces, by area, whose centre lies on the outline of the section
// within tol. Faces left by cuts lie off the outline and lower it. Planes that are not parallel to
// x are left out of both sums.
double _explained(const Sec& sec, const Census& cen0, double tol) {
    std::vector<std::pair<P2, P2>> segs;
    for (const Loop& l : sec.loops) {
        if (!l.poly || l.poly->size() < 2) continue;
        const Poly& p = *l.poly;
        for (size_t i = 0; i < p.size(); ++i) segs.emplace_back(p[i], p[(i + 1) % p.size()]);
    }
    double tot = 0.0, ok = 0.0;
    for (const FaceRec& f : cen0) {
        if (f.type != Surf::Plane || !(std::abs((*f.n)[0]) <= 0.003)) continue;
        tot += f.A;
        const P2 q{f.c[1], f.c[2]};
        double dmin = 1e9;
        for (const auto& [A, B] : segs) {
            const double bx = B.x - A.x, by = B.y - A.y;
            // The nearest point of the segment; clamping keeps it between the ends, and the small
            // floor keeps two equal points from dividing by zero.
            double t = ((q.x - A.x) * bx + (q.y - A.y) * by) / std::max(bx * bx + by * by, 1e-12);
            t = std::clamp(t, 0.0, 1.0);
            dmin = std::min(dmin, std::hypot(A.x + t * bx - q.x, A.y + t * by - q.y));
        }
        if (dmin < tol) ok += f.A;
    }
    // With no flat side face there is nothing left to explain, which counts as fully explained.
    return tot > 0 ? ok / tot : 1.0;
}

std::vector<Poly> _to_obb(std::span<const Poly> polys, const P2& e, const P2& f, double a0, double b0) {
    std::vector<Poly> out;
    out.reserve(polys.size());
    for (const Poly& p : polys) {
        Poly q;
        q.reserve(p.size());
        // Subtracting a0 and b0 puts the corner of the box at the origin, which the measurements
        // in measure_open rely on.
        for (const P2& v : p) q.push_back({v.x * e.x + v.y * e.y - a0, v.x * f.x + v.y * f.y - b0});
        out.push_back(std::move(q));
    }
    return out;
}

std::pair<P2, double> _material_centroid(std::span<const P2> outer, std::span<const Poly> holes) {
    double A = std::abs(poly_area(outer));
    const P2 c = poly_centroid(outer);
    // First moments, from which those of the holes are taken off: a square of 100 with a hole of
    // 20 x 20 centred at x 80 gives (500000 - 32000) / 9600 = 48.75.
    P2 m{c.x * A, c.y * A};
    for (const Poly& h : holes) {
        const double ah = std::abs(poly_area(h));
        const P2 ch = poly_centroid(h);
        A -= ah;
        m.x -= ch.x * ah;
        m.y -= ch.y * ah;
    }
    // Holes that leave no material: the outline's own centroid, never 0/0.
    if (!(A > 0)) return {c, A};
    return {P2{m.x / A, m.y / A}, A};
}

// ---------------------------------------------------------------------------
// The generic route

QString _radii_text(const std::vector<double>& radii) {
    // Radii that read the same at one decimal appear once. The sort goes by the number, since as
    // text 10.0 would come before 8.0.
    std::vector<std::pair<double, std::string>> uniq;
    for (double r : radii) {
        const std::string t = py::fmt_f(r, 1);
        if (std::none_of(uniq.begin(), uniq.end(), [&](const auto& u) { return u.second == t; }))
            uniq.emplace_back(py::round(r, 1), t);
    }
    std::stable_sort(uniq.begin(), uniq.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList parts;
    for (const auto& u : uniq) parts.append(base::to_q(u.second));
    return parts.join(QStringLiteral(", "));
}

// Tries the plate reading first, then up to three profile axes, and keeps the best section that
// accounts for the volume. What is found is completed with axis, length and fillets and then
// named.
Found _analyze_generic(const TopoDS_Shape& shape, double V, const Census& census) {
    double tot = 0.0, other = 0.0;
    for (const FaceRec& f : census) {
        tot += f.A;
        if (f.type == Surf::Other) other += f.A;
    }
    if (other > 0.05 * tot)
        throw Reject(py::qfmt_f(100 * other / tot, 0) +
                     QStringLiteral("% of the surface is not planar / cylindrical / conical (sculpted body)"));
    if (census.size() > 5000) throw Reject(QStringLiteral("too many faces (mesh-like body)"));
    const GProp_GProps g = props(shape);
    // Caps whose plate reading is thicker than wide, or whose outline over
    // the thickness between them does not hold the volume (a channel's web
    // back and flange tips, a heavy tee's flange face and stem tip), leave
    // the part to the section route: a section it reads there (not a bar) is
    // the part, else the plate reading or its refusal stands (a bar grooved
    // along its long sides).
    std::optional<NotAPlate> no_plate;
    std::optional<Found> plate;
    if (const auto pt = plate_test(census, V)) {
        // The whole part is measured along the cap normal. If it reaches well beyond the caps they
        // belong to one wall of a profile: caps 10 mm apart on a part 80 mm deep exceed the limit
        // of 16, and the plate reading is not tried.
        const Box b = tight_bbox(rigid(shape, rot_to_x(pt->n), V3::Zero()));
        if (!(b.hi[0] - b.lo[0] > 1.5 * pt->t + 1.0)) {
            try {
                Found p = _analyze_plate(shape, census, *pt);
                const double fill = p.extra.plate_fill.value_or(1.0);
                // A plate that holds its volume is final. Any other is kept aside for the case
                // that the section route finds nothing better than a bar.
                if (fill >= 0.88 && fill <= 1.12) return p;
                plate = std::move(p);
            } catch (const NotAPlate& e) {
                no_plate = e;
            }
        }
    }
    const std::vector<AxisCandidate> cands = axis_candidates(census, g);
    QStringList errs;
    // The turned shape, its census and the section are kept with the reading, because the fillets
    // are read after the loop in that same position.
    struct Best {
        double key;
        V3 d;
        TopoDS_Shape S0;
        Found f;
        Sec sec;
        double score;
        double Lx;
        Census cen0;
    };
    std::optional<Best> best;
    for (size_t ci = 0; ci < std::min<size_t>(cands.size(), 3); ++ci) {
        const V3 d = cands[ci].d;
        const double score = cands[ci].score;
        // The part is turned until the candidate axis is x, as clean_section, classify_section and
        // axial_cylinders expect; the census is carried along with it.
        const M3 R0 = rot_to_x(d);
        const TopoDS_Shape S0 = rigid(shape, R0, V3::Zero());
        Census cen0 = moved_census(census, S0, R0, V3::Zero());
        const Box b = tight_bbox(S0);
        const double Lx = b.hi[0] - b.lo[0];
        if (Lx < 1.0) continue;
        std::optional<Sec> sec = clean_section(S0, cen0, b.lo[0], b.hi[0]);
        if (!sec) {
            errs.append(QStringLiteral("no section"));
            continue;
        }
        std::optional<Found> f;
        try {
            f = classify_section(*sec, Lx);
        } catch (const Reject& e) {
            // A refusal is recorded and not passed on, since another axis may still work; it
            // appears in the final message if none does.
            errs.append(e.reason());
        }
        // A short piece cut over most of its length: the full section at one
        // station, when it explains the faces and the volume.
        if (f && f->code != QLatin1String("B") && sec->n_agree <= 3 && _explained(*sec, cen0) < 0.97) {
            struct Alt {
                double ex;
                Sec sec;
                Found f;
            };
            std::optional<Alt> best_alt;
            // Goes through the three largest area groups, including those with a single station,
            // which rank 0 passes over while another area repeats.
            for (int rk = 1; rk <= 3; ++rk) {
                std::optional<Sec> sec2 = clean_section(S0, cen0, b.lo[0], b.hi[0], 15, rk);
                if (!sec2) continue;
                std::optional<Found> f2;
                try {
                    f2 = classify_section(*sec2, Lx);
                } catch (const Reject&) {
                    continue;
                }
                const double ex2 = _explained(*sec2, cen0);
                // The section times the length must hold at least 97 % of the volume, which rules
                // out a reduced section; on equal shares the larger area, tried first, stays.
                if (f2->code != QLatin1String("B") && ex2 >= 0.97 && sec2->area * Lx >= 0.97 * V &&
                    (!best_alt || ex2 > best_alt->ex))
                    best_alt = Alt{ex2, *sec2, *f2};
            }
            if (best_alt) {
                sec = best_alt->sec;
                f = best_alt->f;
                // The words "not constant" in this note are searched for below, where they excuse
                // a section seen at one station. Changing the text without that search would
                // refuse these pieces.
                f->warnings.append(QStringLiteral("NOTE: the section of this short piece is not constant (cuts over "
                                                  "most of its length): the full section at one station is taken"));
            }
        }
        if (!f) continue;
        // The volume as a share of a solid bar of this section. Cuts lower it, so 0.35 is enough,
        // or 0.12 when the faces agree strongly on the axis; above 1.06 the part holds more than
        // the section can explain.
        const double ratio = sec->area > 0 ? V / (sec->area * Lx) : 0.0;
        const bool explains = (ratio >= 0.35 || (score > 0.93 && ratio >= 0.12)) && ratio <= 1.06;
        const bool not_constant = std::any_of(f->warnings.begin(), f->warnings.end(),
                                              [](const QString& w) { return w.contains(QLatin1String("not constant")); });
        if (!explains || (sec->n_agree < 2 && !not_constant)) {
            errs.append(QStringLiteral("section area x length does not explain the volume (ratio %1, stations %2/%3)")
                            .arg(py::qfmt_f(ratio, 2))
                            .arg(sec->n_agree)
                            .arg(sec->n_total));
            continue;
        }
        // Agreement between stations counts for a little: five more of them weigh as much as 0.1
        // of surface alignment.
        const double key = score + 0.02 * sec->n_agree;
        if (!best || key > best->key) best = Best{key, d, S0, *f, *sec, score, Lx, std::move(cen0)};
        // A clear axis with five or more agreeing stations ends the search without cutting along
        // the others.
        if (score > 0.93 && sec->n_agree >= 5) break;
    }
    // A section that is not a bar goes before the plate. Otherwise the plate reading set aside is
    // returned, or its refusal thrown; a bar from the section route stands only when there is
    // neither.
    if (!best || best->f.code == QLatin1String("B")) {
        if (plate) return *plate;
        if (no_plate) throw *no_plate;
    }
    if (!best) {
        QStringList distinct;
        for (const QString& e : errs)
            if (!distinct.contains(e)) distinct.append(e);
        throw Reject(QStringLiteral("no usable profile axis / constant cross-section (") +
                     distinct.join(QStringLiteral("; ")) + QStringLiteral(")"));
    }
    Found f = best->f;
    const Sec& sec = best->sec;
    const double Lx = best->Lx;
    // ax is in the coordinates of the model as given, while xa and the section directions belong
    // to shape0, the turned part; R0 leads from one to the other.
    f.ax = best->d;
    f.R0 = rot_to_x(best->d);
    f.shape0 = best->S0;
    f.xa = V3(1, 0, 0);
    f.L = Lx;
    if (best->score < 0.8)
        f.warnings.append(QStringLiteral("WARN: profile axis is ambiguous (surface alignment %1)").arg(py::qfmt_f(best->score, 2)));
    if (f.code == QLatin1String("I") || f.code == QLatin1String("U") || f.code == QLatin1String("L") ||
        f.code == QLatin1String("T")) {
        Fillets fil;
        if (!guarded([&] { fil = axial_cylinders(best->S0, best->cen0, Lx); })) fil = {};
        // Facets are looked at only when the model has no fillet cylinder at all, so the same
        // corner is never read both ways.
        if (fil.roots.empty() && fil.toes.empty()) {
            if (!guarded([&] {
                    const Loop* first = nullptr;
                    for (const Loop& l : sec.loops)
                        if (l.outer) {
                            first = &l;
                            break;
                        }
                    if (first) fil = facet_arcs(*first->poly);
                }))
                fil = {};
            if (!fil.roots.empty() || !fil.toes.empty()) {
                f.extra.faceted_fillets = true;
                // These two stay unset when no root was found, which keeps "no facets" apart from
                // a measured zero.
                if (fil.root_facet_area > 0) f.extra.facet_root_area = fil.root_facet_area;
                if (fil.root_facet_gap > 0) f.extra.facet_root_gap = fil.root_facet_gap;
                std::vector<double> all = fil.roots;
                for (const Toe& t : fil.toes) all.push_back(t.R);
                f.warnings.append(QStringLiteral("NOTE: root / toe fillets of the model are chains of flat facets (read as radii ") +
                                  _radii_text(all) + QStringLiteral(")"));
            }
        }
        if (!fil.roots.empty()) {
            // The radius read from the fillets replaces the one worked out from the surplus area
            // in measure_open; the median keeps one odd cylinder from deciding it.
            f.extra.root_r = py::median(fil.roots);
            f.r = *f.extra.root_r;
        }
        if (!fil.toes.empty()) {
            double rmax = fil.toes.front().R, area = 0.0;
            std::vector<double> radii;
            for (const Toe& t : fil.toes) {
                rmax = std::max(rmax, t.R);
                area += t.area;
                radii.push_back(t.R);
            }
            f.extra.toe_r = rmax;
            // The area that square tips would add, along the whole length, as a share of the
            // volume. Two toes of radius 6 add 7.7 each; on an uncut section of 1900 that is 0.8
            // %. The largest radius is stored, while the note names the median.
            f.extra.toe_vol_frac = area * Lx / V;
            f.warnings.append(
                QStringLiteral("NOTE: rounded leg tips (toe radius %1) are written square (DSTV has no toe "
                               "radius); allowance %2 % of the volume")
                    .arg(py::qfmt_f(py::median(radii), 1), py::qfmt_f(100 * *f.extra.toe_vol_frac, 2)));
        }
    }
    // Called after the fillets are read, so that f.r holds its final value when the section is
    // named.
    identify(f, perimeter(sec, f.code));
    if (f.extra.sloped && *f.extra.sloped != 0.0 && !f.extra.tapered.value_or(false)) {
        f.extra.tapered = true;
        f.warnings.append(QStringLiteral("NOTE: the flanges are sloped (%1 %), modelled with parallel flanges of the mean thickness %2")
                              .arg(py::qfmt_f(100 * *f.extra.sloped, 0), py::qfmt_g(f.tf)));
    }
    return f;
}

}  // namespace step2nc1::profile
