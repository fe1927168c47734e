#include "step2nc1/driver/tube_route.hpp"

#include <cmath>
#include <numbers>
#include <set>

#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "step2nc1/check.hpp"
#include "step2nc1/driver/driver.hpp"
#include "step2nc1/driver/driver_detail.hpp"
#include "step2nc1/profile/profile.hpp"
#include "step2nc1/read/read.hpp"
#include "step2nc1/unroll/unroll.hpp"
#include "step2nc1/write.hpp"
#include "step2nc1/tube/tube_detail.hpp"

namespace step2nc1::driver {

namespace py = base::py;

namespace {

// Below 0.01° an angle is 0; others keep 3 decimals.
double clean_angle(double a) { return std::abs(a) < 0.01 ? 0.0 : py::round(a, 3); }

[[noreturn]] void no_check() {
    throw base::Error(std::string("the round-trip self-check is not available in this build"), "ImportError");
}

const QString kGroove = QStringLiteral(
    "LIMIT: the tube has a circumferential groove / step ring (planes parallel to the axis at another radius and "
    "annular step faces); DSTV has no such feature, so the plain tube is written");
const QString kUnrolled = QStringLiteral(
    "NOTE: unrolled shell written (AK = development of the outer surface, holes on face v with y = arc length)");
const QString kRotation = QStringLiteral(
    "NOTE: rotation about the tube axis and start / end resolved by the hole positions / closest-to-world rule");

}  // namespace

tube::CompareFn& compare_service() {
    static tube::CompareFn f = [](const TopoDS_Shape& s_in, const TopoDS_Shape& s_out) {
        const VolumeComparison vc = compare(s_in, s_out);
        return tube::Compared{vc.v_in, vc.v_out, vc.v_common};
    };
    return f;
}

tube::SurfaceDevFn& surface_dev_service() {
    static tube::SurfaceDevFn f = [](const TopoDS_Shape& s_in, const TopoDS_Shape& s_out) {
        return same::surface_deviation(s_in, s_out);
    };
    return f;
}

namespace {

// The volume a tube's or bar's NC1 rows describe: a tube written as the
// development of its outer surface, its outline less its inner contours and
// holes times the wall's area per unit of that surface; else the section
// over the mean length of its planar ends (the length less the reach of
// each end's angles at the radius), less its holes (through one wall of a
// tube, through a bar).
double rows_volume(const Header& hd, const Faces& faces, const std::vector<walls::Hole>& holes, bool tube) {
    const double R = hd.h / 2.0, r = tube ? std::max(R - hd.tw, 0.0) : 0.0;
    const walls::FaceData* v = faces.get(QStringLiteral("v"));
    double hole_area = 0.0;
    for (const walls::Hole& h : holes) hole_area += std::numbers::pi * h.d * h.d / 4;
    if (tube && v && !v->aks.empty()) {
        double a = -hole_area;
        for (const walls::Rows& ak : v->aks) a += walls::rows_area(ak);
        for (const walls::Rows& ik : v->iks) a -= walls::rows_area(ik);
        return a * (R * R - r * r) / (2 * R);
    }
    auto tan_deg = [](double a) { return std::tan(a * std::numbers::pi / 180.0); };
    const std::vector<double>& g = hd.angles;
    const double a0 = g.size() > 0 ? g[0] : 0.0, a1 = g.size() > 1 ? g[1] : 0.0;
    const double a2 = g.size() > 2 ? g[2] : 0.0, a3 = g.size() > 3 ? g[3] : 0.0;
    const double reach = R * (std::hypot(tan_deg(a0), tan_deg(a2)) + std::hypot(tan_deg(a1), tan_deg(a3)));
    return std::numbers::pi * (R * R - r * r) * (hd.L - reach) - hole_area * (tube ? R - r : 2 * R);
}

}  // namespace

Result convert_tube(read::PartRec& rec, profile::Found& found, Result& res, const QString& mark, int qty,
                    const QString& src, const QString& outdir, bool check, double snap_angles,
                    std::chrono::steady_clock::time_point t0, const FinishFn& finish, const SnapFn& snap) {
    const bool tube = found.code == QLatin1String("RO");
    // Inputs and the NC frame.
    const double R = found.h / 2.0;
    const P2 c_yz = found.extra.centre.value_or(P2{0.0, 0.0});
    const std::vector<tube::RadialTuple> holes_al = tube::_radial_holes(face_census(found.shape0), c_yz, R);
    const std::vector<tube::FrameCand> fr = tube::_frames(holes_al, found.R0.value_or(M3::Identity()));
    M3 Rn;
    Rn.row(0) = fr.front().X.transpose();
    Rn.row(1) = fr.front().Y.transpose();
    Rn.row(2) = fr.front().Z.transpose();
    const V3 A(0.0, c_yz.x, c_yz.y);
    TopoDS_Shape S = rigid(found.shape0, Rn, -(Rn * A) + V3(0.0, 0.0, R));
    S = rigid(S, M3::Identity(), V3(-tight_bbox(S).lo[0], 0.0, 0.0));
    const Box bb = tight_bbox(S);
    const double L = py::round(bb.hi[0] - bb.lo[0], 2);
    const Census cen = face_census(S);

    // Holes, facets, ends.
    const double t_wall = tube ? found.tw : 0.0;
    auto [radial, skipped] = tube::_radial_in_nc(cen, R, t_wall);
    std::optional<tube::Facet> facet;
    if (found.extra.facets.value_or(0) != 0)
        facet = tube::Facet{found.extra.facet_R.value_or(0.0), found.extra.facet_r.value_or(0.0), R};
    // Given the length, an end plane must reach its end of the part: an
    // inclined notch face is never taken for an end.
    tube::EndPlanes ends = tube::_end_planes(cen, facet, L);
    std::vector<FaceRec>& odd_planes = ends.others;
    std::vector<walls::Hole> face_holes;
    std::optional<unroll::Shell> unrolled;
    QString groove_note;

    // A groove or step ring of a faceted part.
    if (facet && found.extra.facet_groove.value_or(0) != 0 && !odd_planes.empty()) {
        const double lim = found.h / 2.0 + 0.3;
        bool keep = false;
        for (const FaceRec& pl : odd_planes) {
            if (!pl.n || !pl.p) {
                keep = true;
                break;
            }
            const V3& n = *pl.n;
            const V3& p = *pl.p;
            bool explained = std::abs(n[0]) > 0.98;
            if (!explained && std::abs(n[0]) <= 0.02 && found.tw != 0.0) {
                const double dist = std::abs(n[1] * p[1] + n[2] * (p[2] - R));
                explained = found.h / 2.0 - found.tw - 0.3 < dist && dist < lim;
            }
            if (!explained) {
                keep = true;
                break;
            }
        }
        if (!keep) {
            groove_note = kGroove;
            odd_planes.clear();
        }
    }

    std::array<double, 4> angles{0.0, 0.0, 0.0, 0.0};
    if (tube && (!ends.start || !odd_planes.empty() || skipped > 0)) {
        // The unrolled shell.
        try {
            unrolled = unroll::unroll(cen, R, t_wall, R, radial, facet);
        } catch (const unroll::Unsupported& e) {
            throw profile::Reject(
                QStringLiteral("tube end / cut-outs need the unrolled shell and it could not be read: ") + e.reason());
        }
        const auto& pa = unrolled->planar;
        const auto& ang = unrolled->angles;
        angles = {pa[0] ? ang[0].first : 0.0, pa[1] ? ang[1].first : 0.0, pa[0] ? ang[0].second : 0.0,
                  pa[1] ? ang[1].second : 0.0};
        for (double& a : angles) a = clean_angle(a);
        for (const tube::RadialHole& h : radial) {
            walls::Hole row;
            row.f = QStringLiteral("v");
            row.x = h.x;
            row.s = R * py::floor_mod(h.th, 2 * std::numbers::pi);
            row.d = h.d;
            face_holes.push_back(row);
        }
        res.warnings << kUnrolled;
    } else {
        // Planar ends.
        if (!ends.start) throw profile::Reject(QStringLiteral("tube ends are not planar"));
        const auto [ws, fs] = tube::_angles_of(*ends.start);
        const auto [we, fe] = tube::_angles_of(*ends.end);
        angles = {ws, we, fs, fe};
        for (double& a : angles) a = clean_angle(a);
        for (const tube::RadialHole& h : radial) {
            const std::optional<QString> face = tube::_face_letter(h.th);
            if (!face) {
                ++skipped;
                continue;
            }
            walls::Hole row;
            row.f = *face;
            row.x = h.x;
            row.s = R;
            row.d = h.d;
            face_holes.push_back(row);
        }
    }
    if (snap_angles > 0)
        for (double& a : angles) a = snap(a, snap_angles);

    // Notes, header, report fields, faces, text.
    if (!groove_note.isEmpty()) res.warnings << groove_note;
    if (skipped > 0 && !unrolled)
        res.warnings << QStringLiteral("WARN: %1 cylindrical face(s) of the tube are not radial round holes (skipped)")
                            .arg(skipped);
    Header hd = _header_of_source(found, L, mark, qty, src);
    hd.grade = rec.grade;
    hd.h = hd.b = py::round(found.h, 2);
    hd.tf = tube ? py::round(found.tf, 2) : 0.0;
    hd.tw = tube ? py::round(found.tw, 2) : 0.0;
    hd.r = 0.0;
    hd.kgm = found.kgm;
    hd.surface = found.surface;
    hd.angles.assign(angles.begin(), angles.end());
    res.length = hd.L;
    res.h = hd.h;
    res.b = hd.b;
    res.tw = hd.tw;
    res.tf = hd.tf;
    res.r = 0.0;
    res.angles = angles_text(angles);
    res.n_holes = static_cast<int>(face_holes.size());
    Faces faces;
    if (unrolled) {
        walls::FaceData v;
        v.f = QStringLiteral("v");
        v.t = t_wall;
        v.w = std::numbers::pi * hd.h;
        v.aks = {unrolled->ak};
        v.iks = unrolled->iks;
        faces[QStringLiteral("v")] = std::move(v);
        res.n_ak = 1;
        res.n_ik = static_cast<int>(unrolled->iks.size());
        res.warnings += unrolled->notes;
    }
    const QString text = nc1_text(hd, faces, face_holes);
    res.warnings << kRotation;

    // The self-check.
    bool ok = true;
    const double fx = found.extra.facet_frac.value_or(0.0);
    const double fm = found.extra.facet_mis.value_or(0.0);
    const int n_facets = found.extra.facets.value_or(0);
    if (!check) {
        // A part written without its round trip says so, as every other
        // part does, and is written only where what its rows describe holds
        // the solid's volume (a bolt read as a bar of its shank is not).
        res.warnings << QStringLiteral("NOTE: self-check skipped (--no-check)");
        const double v_in = nc1::solid::volume(S);
        const double v_rows = rows_volume(hd, faces, face_holes, tube);
        if (!(v_in > 0) || std::abs(v_rows - v_in) > (NO_CHECK_VOLUME_TOL + 1.1 * fx) * v_in) {
            res.warnings << QStringLiteral(
                                "WARN: the %1 reading holds %2 mm3 (%3 over its length less its cuts and "
                                "holes) against the solid's %4 mm3 (%5 %): the solid is no %1 of those "
                                "measures")
                                .arg(tube ? QStringLiteral("tube") : QStringLiteral("bar"), py::qfmt_f(v_rows, 0),
                                     hd.name, py::qfmt_f(v_in, 0),
                                     py::format(py::Value(v_in > 0 ? (v_rows - v_in) / v_in * 100 : 0.0), "+.2f"));
            ok = false;
        }
    } else if (tube) {
        const CheckFn& checker = check_service();
        if (!checker) no_check();
        CheckArgs args;
        args.expect = {res.n_ak, res.n_ik, res.n_holes};
        args.angled_slot = false;
        args.tol_dev = same::ROUNDTRIP_DEV + 1.1 * fx;
        args.tol_mis = same::ROUNDTRIP_MIS + 1.1 * fm;
        args.header = &hd;
        args.surf_tol = same::FIT_MM + (n_facets != 0 ? 1.3 * R * (1.0 - std::cos(std::numbers::pi / n_facets)) : 0.0);
        ok = _take_check(res, checker(text, mark, S, args));
    } else {
        const tube::CompareFn& compare = compare_service();
        const tube::SurfaceDevFn& surface_dev = surface_dev_service();
        if (!compare || !surface_dev) no_check();
        std::vector<tube::RadialHole> on_faces;
        for (const tube::RadialHole& h : radial)
            if (tube::_face_letter(h.th)) on_faces.push_back(h);
        ok = tube::_check_bar(res, S, hd, angles, fx, fm, on_faces, compare, surface_dev, n_facets);
        if (!ok) {
            std::set<double> rad;
            for (const FaceRec& r : cen)
                if (r.type == Surf::Cyl && r.ax && std::abs((*r.ax)[0]) > 0.9999) rad.insert(py::round(r.R, 1));
            if (rad.size() >= 2) {
                QStringList ds;
                for (double r : rad) ds << py::qfmt_g(2 * r);
                res.warnings << QStringLiteral("LIMIT: the bar is turned / stepped (cylinder diameters ") +
                                    ds.join(QStringLiteral(" / ")) +
                                    QStringLiteral("); DSTV type RU has a single diameter, so only the straight bar "
                                                   "of the largest diameter can be written");
            }
        }
    }
    return finish(res, text, mark, outdir, ok, t0);
}

}  // namespace step2nc1::driver
