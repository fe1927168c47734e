// Bend layout of bent tubes: the centre-line model, the KA rows and the
// three readings of their radii.

#include "nc1/bend.hpp"
#include "nc1/bend_detail.hpp"

#include <algorithm>
#include <cmath>

#include "base/py/pynum.hpp"
#include "base/text.hpp"

namespace nc1 {

namespace {

// A row laid out: the row with its reading of the radius.
struct Bend {
    Row row{};
    bool sharp = false;
    double Rc = 0.0;
    double arc = 0.0;
};

double tol_of(const Bend& b) { return TOL_POS + 0.0001 * b.arc; }

}  // namespace

Segment seg_straight(double s0, double s1, double x, double y, double th) {
    return Segment{'S', s0, s1, x, y, th, 0.0, 0.0, 0.0};
}
Segment seg_arc(double s0, double s1, double x, double y, double th0, double sg, double Rc) {
    return Segment{'A', s0, s1, x, y, th0, sg, Rc, 0.0};
}
Segment seg_joint(double s, double x, double y, double th0, double th1) {
    return Segment{'J', s, s, x, y, th0, 0.0, 0.0, th1};
}

// ---------------------------------------------------------------------------
// Centre line

double BendPath::geo_x(double x) const {
    if (xmap.empty()) return x;
    double out = x;
    for (const MapEntry& e : xmap) {
        if (x <= e.x0) return out;
        if (x >= e.x1) {
            out = x + (e.g1 - e.x1);
            continue;
        }
        return e.g0 + (x - e.x0) / (e.x1 - e.x0) * (e.g1 - e.g0);
    }
    return out;
}

Pose BendPath::_on(const Segment& seg, double s) {
    if (seg.tag == 'A') {
        const double phi = (s - seg.s0) / seg.Rc;
        const double cx = seg.x - seg.sg * seg.Rc * std::sin(seg.th0);
        const double cy = seg.y + seg.sg * seg.Rc * std::cos(seg.th0);
        const double th = seg.th0 + seg.sg * phi;
        return {cx + seg.sg * seg.Rc * std::sin(th), cy - seg.sg * seg.Rc * std::cos(th), th};
    }
    const double d = s - seg.s0;
    return {seg.x + d * std::cos(seg.th0), seg.y + d * std::sin(seg.th0), seg.th0};
}

Pose BendPath::_ext(double s_end, double s) const {
    const Segment* ref = nullptr;
    for (const Segment& seg : segs) {
        if (seg.tag == 'J') continue;
        if (s_end == 0.0) {
            ref = &seg;
            break;
        }
        ref = &seg;
    }
    if (!ref) throw BendError(QStringLiteral("empty centre line"));
    const Pose p = s_end == 0.0 ? _on(*ref, ref->s0) : _on(*ref, ref->s1);
    const double d = s - s_end;
    return {p.x + d * std::cos(p.th), p.y + d * std::sin(p.th), p.th};
}

Pose BendPath::at(double s) const {
    if (s <= 0.0) return _ext(0.0, s);
    if (s >= L) return _ext(L, s);
    for (const Segment& seg : segs) {
        if (seg.tag == 'J') continue;
        if (seg.s0 <= s && s <= seg.s1) return _on(seg, s);
    }
    throw BendError(QStringLiteral("no segment at s=") + base::py::qfmt_g(s));
}

std::vector<Segment> BendPath::arcs() const {
    std::vector<Segment> out;
    for (const Segment& s : segs)
        if (s.tag == 'A') out.push_back(s);
    return out;
}

std::vector<Segment> BendPath::joints() const {
    std::vector<Segment> out;
    for (const Segment& s : segs)
        if (s.tag == 'J') out.push_back(s);
    return out;
}

std::vector<Segment> BendPath::runs() const {
    std::vector<Segment> out;
    for (const Segment& s : segs)
        if (s.tag == 'S') out.push_back(s);
    return out;
}

double BendPath::total_turn() const {
    double t = 0.0;
    for (const Segment& s : segs) {
        if (s.tag == 'A') t += s.sg * (s.s1 - s.s0) / s.Rc;
        else if (s.tag == 'J') t += s.th1 - s.th0;
    }
    return t;
}

Pose BendPath::end_frame() const { return at(L); }

std::vector<std::pair<double, double>> BendPath::polyline(double step) const {
    const double q = L / step;
    const long n = std::max(2L, std::isfinite(q) ? long(std::min(q, 1e7)) : 2L);
    std::vector<std::pair<double, double>> out;
    out.reserve(size_t(n) + 1);
    for (long i = 0; i <= n; ++i) {
        const Pose p = at(L * double(i) / double(n));
        out.emplace_back(p.x, p.y);
    }
    return out;
}

// ---------------------------------------------------------------------------
// KA rows

Rows parse_rows(const std::vector<std::vector<double>>& rows) {
    Rows out;
    for (size_t k = 0; k < rows.size(); ++k) {
        const std::vector<double>& r = rows[k];
        if (r.size() < 5) throw BendError(QStringLiteral("KA row with fewer than 5 numbers"));
        const double x1 = r[0], y1 = r[1], x2 = r[2], y2 = r[3], ang = r[4];
        if (!(std::abs(x1 - x2) <= 0.05))
            throw BendError(QStringLiteral("KA line not perpendicular to the tube axis (x %1 .. %2)").arg(base::py::qfmt_g(x1), base::py::qfmt_g(x2)));
        if (std::abs(ang) < 1e-06) {
            ++out.zero;
            continue;
        }
        if (!(std::abs(ang) <= MAX_ANGLE))
            throw BendError(QStringLiteral("bend angle %1 deg is more than %2").arg(base::py::qfmt_g(ang), base::py::qfmt_g(MAX_ANGLE)));
        Row row;
        row.x = 0.5 * (x1 + x2);
        row.ang = ang;
        if (r.size() > 5) row.R = r[5];
        row.k = int(k);
        row.y = {y1, y2};
        out.rows.push_back(row);
    }
    return out;
}

BendPath _layout(double L, double D, const std::vector<std::vector<double>>& rows_raw, double r_add) {
    const Rows pr = parse_rows(rows_raw);
    QStringList notes;
    if (pr.zero) notes.append(QStringLiteral("NOTE: %1 KA row(s) with angle 0 ignored").arg(pr.zero));
    if (pr.rows.empty()) throw BendError(QStringLiteral("no usable KA row"));

    std::vector<Bend> bends;
    int nsharp = 0;
    for (const Row& r : pr.rows) {
        Bend b;
        b.row = r;
        b.sharp = !r.R || !(*r.R >= SHARP_BELOW);
        if (b.sharp) {
            if (!(std::abs(r.ang) <= MAX_SHARP))
                throw BendError(QStringLiteral("sharp bend (no radius) of %1 deg").arg(base::py::qfmt_g(std::abs(r.ang))));
            ++nsharp;
        } else {
            b.Rc = *r.R + r_add;
            b.arc = std::abs(base::py::radians(r.ang)) * b.Rc;
        }
        bends.push_back(b);
    }
    if (nsharp)
        notes.append(QStringLiteral("NOTE: %1 bend(s) without a radius in the KA row: sharp mitred joint at the apex (x "
                                    "= apex, L = length of the polyline between the ends, as in the IFC models of such "
                                    "parts)")
                         .arg(nsharp));
    double xmin = bends[0].row.x;
    for (const Bend& b : bends) xmin = std::min(xmin, b.row.x);
    if (xmin < -TOL_POS) throw BendError(QStringLiteral("KA position before the tube start"));

    double tol_sum = 0.0;
    for (const Bend& b : bends) tol_sum += tol_of(b);

    // Positions reading.
    std::vector<size_t> order(bends.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return bends[a].row.x < bends[b].row.x; });
    std::vector<std::pair<size_t, double>> plan;
    QString why;
    double pos = 0.0;
    for (size_t i : order) {
        const Bend& b = bends[i];
        double s0 = b.row.x - b.arc / 2.0;
        const double allow = tol_of(b) + (plan.empty() ? 0.0 : TOL_POS);
        if (s0 < pos - allow) {
            why = QStringLiteral("the arc of the bend at x=%1 overlaps the previous one").arg(base::py::qfmt_g(b.row.x));
            break;
        }
        s0 = std::max(s0, pos);
        plan.emplace_back(i, s0);
        pos = s0 + b.arc;
    }
    if (why.isEmpty() && pos > L + tol_sum + TOL_POS)
        why = QStringLiteral("the last arc ends at %1, beyond the length %2")
                  .arg(base::py::qfmt_f(pos, 2), base::py::qfmt_g(L));

    QString mode = QStringLiteral("positions");
    if (!why.isEmpty()) {
        // Rolled reading: the arcs one after the other in file order.
        if (nsharp) throw BendError(QStringLiteral("KA rows inconsistent (%1) and not a rolled tube").arg(why));
        plan.clear();
        const Bend& b0 = bends[0];
        const double first = b0.row.x - b0.arc / 2.0;
        double s = first > tol_of(b0) ? first : 0.0;
        for (size_t i = 0; i < bends.size(); ++i) {
            plan.emplace_back(i, s);
            s += bends[i].arc;
        }
        const double tot = s;
        const double slack = 2.0 + tol_sum;
        if (!(L - slack <= tot && tot <= L + slack))
            throw BendError(
                QStringLiteral("KA rows inconsistent (%1); as one rolled tube the arcs add up to %2 mm, not "
                               "to the length %3")
                    .arg(why, base::py::qfmt_f(tot, 2), base::py::qfmt_g(L)));
        mode = QStringLiteral("rolled");
        notes.append(QStringLiteral("APPROX: KA positions do not fit the tube (%1); rolled tube read as arcs one after "
                                    "the other in file order from the start (arcs add up to %2 mm of %3)")
                         .arg(why, base::py::qfmt_f(tot, 2), base::py::qfmt_g(L)));
    }

    // The end of the tube.
    {
        auto& [bi, s0] = plan.back();
        Bend& b = bends[bi];
        const double end = s0 + b.arc;
        if (end > L) {
            if (b.sharp)
                throw BendError(QStringLiteral("sharp bend beyond the tube end (x=%1 > L=%2)").arg(base::py::qfmt_g(b.row.x), base::py::qfmt_g(L)));
            const double over = end - L;
            // Shortening more than the arc would leave it running backwards:
            // the bend would be lost, so the reading is refused.
            if (!(b.arc - over > 0.0))
                throw BendError(
                    QStringLiteral("the last arc starts beyond the tube end (x=%1 > L=%2)").arg(base::py::qfmt_g(b.row.x), base::py::qfmt_g(L)));
            if (over > 0.05)
                notes.append(QStringLiteral("APPROX: last arc shortened by %1 mm to the header length (rounding of "
                                            "angle / radius)")
                                 .arg(base::py::qfmt_f(over, 2)));
            b.arc -= over;
        }
    }

    // Segments.
    std::vector<Segment> segs;
    double x = 0.0, y = 0.0, th = 0.0, s = 0.0;
    for (const auto& [bi, s0] : plan) {
        const Bend& b = bends[bi];
        if (s0 - s > 1e-09) {
            segs.push_back(seg_straight(s, s0, x, y, th));
            x += (s0 - s) * std::cos(th);
            y += (s0 - s) * std::sin(th);
            s = s0;
        }
        const double sg = b.row.ang > 0 ? -1.0 : 1.0;
        if (b.sharp) {
            const double th1 = th + sg * base::py::radians(std::abs(b.row.ang));
            segs.push_back(seg_joint(s, x, y, th, th1));
            th = th1;
        } else {
            const Segment a = seg_arc(s, s + b.arc, x, y, th, sg, b.Rc);
            segs.push_back(a);
            const Pose p = BendPath::_on(a, s + b.arc);
            x = p.x, y = p.y, th = p.th;
            s += b.arc;
        }
    }
    if (L - s > 1e-09) segs.push_back(seg_straight(s, L, x, y, th));
    if (std::none_of(segs.begin(), segs.end(), [](const Segment& q) { return q.tag != 'J'; }))
        throw BendError(QStringLiteral("empty centre line"));

    BendPath path;
    path.L = L;
    path.segs = std::move(segs);
    path.notes = notes;

    // Sharp joints.
    const auto touches = [](const Segment& q, double sj) {
        return std::abs(q.s0 - sj) <= 1e-09 || std::abs(q.s1 - sj) <= 1e-09;
    };
    for (const Segment& j : path.segs) {
        if (j.tag != 'J') continue;
        const double turn = std::abs(j.th1 - j.th0);
        const double reach = (D / 2.0) * std::tan(turn / 2.0);
        for (const Segment& q : path.segs)
            if (q.tag == 'S' && touches(q, j.s0) && q.s1 - q.s0 < reach - 1e-06)
                throw BendError(QStringLiteral("straight piece of %1 mm next to a sharp bend is shorter than its mitre "
                                               "reach %2 mm")
                                    .arg(base::py::qfmt_f(q.s1 - q.s0, 2), base::py::qfmt_f(reach, 2)));
        if (turn > base::py::radians(MAX_SHARP)) throw BendError(QStringLiteral("sharp bend angle too large"));
    }
    for (const Segment& j : path.segs) {
        if (j.tag != 'J') continue;
        for (const Segment& q : path.segs)
            if (q.tag == 'A' && touches(q, j.s0)) throw BendError(QStringLiteral("sharp bend directly next to an arc"));
    }
    for (size_t i = 0; i < path.segs.size(); ++i) {
        if (path.segs[i].tag != 'J') continue;
        if (i + 1 < path.segs.size() && path.segs[i + 1].tag == 'J')
            throw BendError(QStringLiteral("two sharp bends at the same position"));
        if (i == 0 || i + 1 == path.segs.size()) throw BendError(QStringLiteral("sharp bend at the tube end"));
    }
    path.mode = mode;
    return path;
}

BendPath layout(double L, double D, const std::vector<std::vector<double>>& rows_raw) {
    try {
        return _layout(L, D, rows_raw, D / 2.0);
    } catch (const BendError& e) {
        try {
            return layout_neutral(L, D, rows_raw, e.reason());
        } catch (const BendError&) {
        }
        try {
            BendPath p = _layout(L, D, rows_raw, 0.0);
            p.notes.prepend(QStringLiteral("APPROX: the KA radius is read as the AXIS radius of the bend (the "
                                           "inner-radius reading R + D/2 does not fit the tube: %1)")
                                .arg(e.reason()));
            return p;
        } catch (const BendError&) {
        }
        throw;
    }
}

// ---------------------------------------------------------------------------
// Neutral fibre

BendPath layout_neutral(double L, double D, const std::vector<std::vector<double>>& rows_raw, const QString& why) {
    const Rows pr = parse_rows(rows_raw);
    if (pr.rows.empty()) throw BendError(QStringLiteral("neutral-fibre reading needs radii on all rows"));
    for (const Row& r : pr.rows)
        if (!r.R || !(*r.R >= SHARP_BELOW))
            throw BendError(QStringLiteral("neutral-fibre reading needs radii on all rows"));
    std::vector<Row> rows = pr.rows;
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.x < b.x; });

    struct Entry {
        const Row* row;
        double s0;
        double arc_n;
    };
    const auto plan_for = [&](double k, std::vector<Entry>* plan) {
        double pos = 0.0;
        if (plan) plan->clear();
        for (const Row& r : rows) {
            const double arc_n = std::abs(base::py::radians(r.ang)) * (*r.R + k * D);
            double s0 = r.x - arc_n / 2.0;
            if (s0 < pos - TOL_POS) return false;
            s0 = std::max(s0, pos);
            if (plan) plan->push_back({&r, s0, arc_n});
            pos = s0 + arc_n;
        }
        return pos <= L + TOL_POS;
    };
    if (!plan_for(K_MIN, nullptr))
        throw BendError(QStringLiteral("no neutral fibre between k = %1 and 0.5 fits the rows (%2)").arg(base::py::qfmt_g(K_MIN), why));
    double lo = K_MIN, hi = 0.5;
    for (int i = 0; i < 50; ++i) {
        const double mid = (lo + hi) / 2.0;
        if (plan_for(mid, nullptr)) lo = mid;
        else hi = mid;
    }
    const double k = lo;
    std::vector<Entry> plan;
    plan_for(k, &plan);

    std::vector<Segment> segs;
    std::vector<MapEntry> xmap;
    double x = 0.0, y = 0.0, th = 0.0, nc = 0.0, gg = 0.0;
    for (const Entry& e : plan) {
        if (e.s0 - nc > 1e-09) {
            segs.push_back(seg_straight(gg, gg + (e.s0 - nc), x, y, th));
            x += (e.s0 - nc) * std::cos(th);
            y += (e.s0 - nc) * std::sin(th);
            gg += e.s0 - nc;
        }
        const double sg = e.row->ang > 0 ? -1.0 : 1.0;
        const double Rc = *e.row->R + D / 2.0;
        const double arc_g = std::abs(base::py::radians(e.row->ang)) * Rc;
        const Segment a = seg_arc(gg, gg + arc_g, x, y, th, sg, Rc);
        segs.push_back(a);
        const Pose p = BendPath::_on(a, gg + arc_g);
        x = p.x, y = p.y, th = p.th;
        xmap.push_back({e.s0, e.s0 + e.arc_n, gg, gg + arc_g});
        nc = e.s0 + e.arc_n;
        gg += arc_g;
    }
    if (L - nc > 1e-09) {
        segs.push_back(seg_straight(gg, gg + (L - nc), x, y, th));
        gg += L - nc;
    }
    QStringList notes;
    if (pr.zero > 0) notes.append(QStringLiteral("NOTE: %1 KA row(s) with angle 0 ignored").arg(pr.zero));
    notes.append(
        QStringLiteral("APPROX: the header length %1 is shorter than the axis of the bends (inner-radius "
                       "reading: %2); read as a length on a neutral fibre at %3 D from the inside (the bends "
                       "keep the radius R + D/2, proven on the IFC model of the Tarvinde tubes); the tube is %4 "
                       "mm long on its axis")
            .arg(base::py::qfmt_g(L), why, base::py::qfmt_f(k, 3), base::py::qfmt_f(gg, 2)));
    BendPath path;
    path.L = gg;
    path.segs = std::move(segs);
    path.notes = notes;
    path.xmap = std::move(xmap);
    path.mode = QStringLiteral("neutral");
    return path;
}

}  // namespace nc1
