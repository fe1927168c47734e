// Tube instances from IFC geometry and the placements of the NC frame.

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QFileInfo>

#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "ifc2nc1/cuts/cuts.hpp"
#include "ifc2nc1/cuts/cuts_detail.hpp"

namespace ifc2nc1::cuts {

namespace {

// Bounds the recursion, so that a tree that refers back to itself ends in an error.
constexpr int kMaxClippingDepth = 256;
// Half-degree steps with both 0 and 2π included: 720 intervals need 721 points.
constexpr int kRing = 721;

QString type_name(const std::string& t) { return QString::fromLatin1(t.data(), qsizetype(t.size())); }

// Raises a general error of kind TypeError, not a NotATube: a missing number is a damaged record,
// not another kind of part.
double real(const IfcArg& v) {
    if (!v.is_number()) throw base::Error(std::string("a number expected"), "TypeError");
    return v.num;
}

bool finite(const Eigen::MatrixXd& m) { return m.allFinite(); }

// The 721 ring angles 0 .. 2π, as numpy's linspace spaces them.
struct Ring {
    std::array<double, kRing> cos{}, sin{};
    Ring() {
        const double step = 2.0 * std::numbers::pi / double(kRing - 1);
        for (int i = 0; i < kRing; ++i) {
            // The last angle is set directly instead of multiplied up, so rounding in the step
            // cannot shift the end of the range.
            const double th = i == kRing - 1 ? 2.0 * std::numbers::pi : double(i) * step;
            cos[size_t(i)] = std::cos(th);
            sin[size_t(i)] = std::sin(th);
        }
    }
};
// Built on first use and shared by later calls, since the angles do not depend on the tube.
const Ring& ring() {
    static const Ring r;
    return r;
}

}  // namespace

QString instance_key(const TubeInstance& t) {
    return QFileInfo(t.file).fileName() + QLatin1Char('#') + QString::number(t.pid);
}

QString to_string(const TubeInstance& t) {
    return QStringLiteral("TubeInstance(") + instance_key(t) + QLatin1Char(' ') + t.mark + QLatin1Char(' ') + t.name +
           QStringLiteral(" D=") + base::py::qfmt_f(2 * t.R, 2) + QLatin1Char(')');
}

QString repr(const NotATube& e) { return QStringLiteral("NotATube(") + base::py::repr(e.reason()) + QLatin1Char(')'); }

// Walks from a body item down to its single extrusion, multiplying placements on the way and
// collecting the half-spaces subtracted along the path. Mapped items and differences are followed;
// anything else except an extrusion is refused.
Flattened _flatten_clipping(IfcFile& f, const IfcArg& ref, const Eigen::Matrix4d& M, int depth) {
    if (depth > kMaxClippingDepth)
        throw base::Error(std::string("clipping tree deeper than 256"), "RecursionError");
    const Record& r = f.get(ref);
    if (r.type == "IFCMAPPEDITEM") {
        const Args src = f.get(_attr(r.args, 0)).args;
        const Eigen::Matrix4d Mo = f.axis2_3d(_attr(src, 0));
        const Eigen::Matrix4d Mt = f.cto(_attr(r.args, 1));
        const Record& rep = f.get(_attr(src, 1));
        const IfcArg& items = _attr(rep.args, 3);
        if (!items.is_list() || items.list.size() != 1) throw NotATube(QStringLiteral("mapped representation with several items"));
        const IfcArg item = items.list[0];
        // Read from right to left: a point passes through the map's origin, then the mapping
        // operator, then the placement gathered so far.
        return _flatten_clipping(f, item, M * Mt * Mo, depth + 1);
    }
    if (r.type == "IFCBOOLEANCLIPPINGRESULT" || r.type == "IFCBOOLEANRESULT") {
        const Args a = r.args;
        const IfcArg& op = _attr(a, 0);
        if (!(op.is_text() && op.text == QLatin1String(".DIFFERENCE.")))
            throw NotATube(QStringLiteral("boolean ") + text_form(op).value_or(QString()));
        // Only the first operand can lead to the extrusion. It is followed before the second is
        // examined, so a refusal deeper in the tree is the one reported, and the innermost cut
        // comes first in the list.
        Flattened first = _flatten_clipping(f, _attr(a, 1), M, depth + 1);
        const Record& second = f.get(_attr(a, 2));
        if (second.type != "IFCHALFSPACESOLID")
            throw NotATube(QStringLiteral("cut by ") + type_name(second.type) + QStringLiteral(" (not a plane)"));
        // Each half-space keeps the matrix valid at its own level, because a mapped item further
        // down changes the matrix for what lies beneath it.
        first.hs.push_back({a[2].ref, M});
        return first;
    }
    if (r.type == "IFCEXTRUDEDAREASOLID") return Flattened{ref.ref, M, {}};
    throw NotATube(QStringLiteral("body item ") + type_name(r.type));
}

// Reduces the product to one extruded ring, moves its cut planes into a frame with the tube axis
// as z, and picks one plane for each end. A shape that does not fit this model is refused with
// NotATube and a reason.
TubeInstance _tube_of(IfcFile& f, int64_t pid, const QString& mark) {
    const Args product = f.get(pid).args;
    const IfcArg& rep = _attr(product, 6);
    if (!rep.is_ref()) throw NotATube(QStringLiteral("no shape"));
    // Items of all representations named Body are pooled, so two such representations with one
    // item each count as two and are refused.
    std::vector<IfcArg> items;
    const Args shape = f.get(rep).args;
    const IfcArg& reps = _attr(shape, 2);
    if (reps.is_list())
        for (const IfcArg& r : reps.list) {
            const Args sr = f.get(r).args;
            const IfcArg& id = _attr(sr, 1);
            if (id.is_text() && id.text == QLatin1String("Body")) {
                const IfcArg& its = _attr(sr, 3);
                if (its.is_list()) items.insert(items.end(), its.list.begin(), its.list.end());
            }
        }
    if (items.size() != 1) throw NotATube(QString::number(items.size()) + QStringLiteral(" body items"));

    const Flattened flat = _flatten_clipping(f, items[0], Eigen::Matrix4d::Identity());
    const Args ext = f.get(flat.extrusion).args;
    const Record& area = f.get(_attr(ext, 0));
    if (area.type != "IFCCIRCLEHOLLOWPROFILEDEF") throw NotATube(QStringLiteral("profile ") + type_name(area.type));
    const Args prof = area.args;
    const double R = real(_attr(prof, 3));
    const double wall = real(_attr(prof, 4));
    const Eigen::Matrix4d P = flat.Me * f.axis2_3d(_attr(ext, 1));
    Eigen::Vector3d d = f.vec(_attr(ext, 2), 3);
    // A zero direction divides 0 by 0; the resulting NaN is caught by the next test.
    d = d / d.norm();
    if (!finite(d)) throw NotATube(QStringLiteral("degenerate geometry"));
    // Allows a tilt of about 0.0026 degree. The negated comparison also refuses NaN, a pattern
    // used for the other limits below.
    if (!(std::abs(d.z()) >= 0.999999999)) throw NotATube(QStringLiteral("oblique extrusion"));
    const double sgn = d.z() > 0 ? 1.0 : -1.0;
    const double depth = real(_attr(ext, 3));
    // A profile without its own position is centred on the extrusion's origin with its axes
    // unturned.
    Eigen::Vector2d c2(0, 0), x2(1, 0);
    if (_attr(prof, 2).is_ref()) std::tie(c2, x2) = f.axis2_2d(prof[2]);

    const Eigen::Matrix3d Rot = P.topLeftCorner<3, 3>();
    // The axis follows the extrusion direction, so z runs from 0 to the depth also when the
    // profile is extruded along -z.
    const Eigen::Vector3d a_ax = Rot * Eigen::Vector3d(0, 0, sgn);
    const Eigen::Vector3d p_ax = Rot * Eigen::Vector3d(x2.x(), x2.y(), 0);
    // Taking the cross product keeps p, q and a right-handed for either sense of extrusion.
    const Eigen::Vector3d q_ax = a_ax.cross(p_ax);
    const Eigen::Vector3d O = P.block<3, 1>(0, 3) + Rot * Eigen::Vector3d(c2.x(), c2.y(), 0);
    // With the axes as rows, B turns world directions into tube coordinates; points have O
    // subtracted first.
    Eigen::Matrix3d B;
    B.row(0) = p_ax;
    B.row(1) = q_ax;
    B.row(2) = a_ax;
    // Tested ahead of the scale check so that non-finite values get this reason.
    if (!finite(P) || !finite(B) || !finite(O) || !std::isfinite(R) || !std::isfinite(depth))
        throw NotATube(QStringLiteral("degenerate geometry"));
    // A scaled or skewed transform measures R and the depth in another unit
    // than the cut planes.
    const double skew = (Rot * Rot.transpose() - Eigen::Matrix3d::Identity()).cwiseAbs().rowwise().sum().maxCoeff();
    // For a uniform scale of 2 the product is 4·I, the deviation 3, and the placement is refused.
    if (!(skew <= 1e-6)) throw NotATube(QStringLiteral("scaled or skewed placement"));

    // The extrusion's own caps open both lists, as planes whose normals point into the material.
    // The lists are therefore never empty, and a cap wins a tie against a cut that coincides with
    // it.
    std::vector<Plane> starts{Plane{{0, 0, 1}, {0, 0, 0}}};
    std::vector<Plane> ends{Plane{{0, 0, -1}, {0, 0, depth}}};
    for (const auto& [hs_ref, Mh] : flat.hs) {
        const Args hs = f.get(hs_ref).args;
        const Record& surf = f.get(_attr(hs, 0));
        if (surf.type != "IFCPLANE") throw NotATube(QStringLiteral("half-space of ") + type_name(surf.type));
        const Eigen::Matrix4d A = Mh * f.axis2_3d(_attr(surf.args, 0));
        Eigen::Vector3d nrm = A.block<3, 1>(0, 2);
        nrm = nrm / nrm.norm();
        const IfcArg& flag = _attr(hs, 1);
        // With flag .T. the half-space fills the side behind the normal, so subtracting it keeps
        // the side the normal points to; otherwise the kept side is the opposite one.
        const Eigen::Vector3d keep = flag.is_text() && flag.text == QLatin1String(".T.") ? nrm : Eigen::Vector3d(-nrm);
        const Plane pl{B * keep, B * (Eigen::Vector3d(A.block<3, 1>(0, 3)) - O)};
        if (!finite(pl.m) || !finite(pl.c)) throw NotATube(QStringLiteral("degenerate geometry"));
        // The height calculation below divides by m.z, and its sign decides which end the plane
        // bounds: a kept side towards +z makes it a start plane.
        if (!(std::abs(pl.m.z()) >= 1e-06)) throw NotATube(QStringLiteral("cut plane parallel to the tube axis"));
        (pl.m.z() > 0 ? starts : ends).push_back(pl);
    }

    const Ring& rg = ring();
    // Solves m·(p - c) = 0 for z at each ring point of the outer circle. For m = (sin 30°, 0, -cos
    // 30°) and c = (0, 0, 900) this gives 900 + R·tan 30°·cos θ.
    auto xs = [&](const Plane& pl) {
        std::array<double, kRing> x{};
        for (size_t i = 0; i < size_t(kRing); ++i)
            x[i] = pl.c.z() - (pl.m.x() * (R * rg.cos[i] - pl.c.x()) + pl.m.y() * (R * rg.sin[i] - pl.c.y())) / pl.m.z();
        return x;
    };
    // Finds the one plane that bounds the tube all the way round: the highest at the start, the
    // lowest at the end. If planes cross on the ring, none qualifies and the end is refused, since
    // an instance holds a single plane per end.
    auto choose = [&](const std::vector<Plane>& group, bool start) -> std::pair<Plane, std::array<double, kRing>> {
        std::vector<std::array<double, kRing>> x;
        x.reserve(group.size());
        for (const Plane& pl : group) x.push_back(xs(pl));
        for (size_t k = 0; k < group.size(); ++k) {
            bool dom = true;
            for (size_t j = 0; j < group.size() && dom; ++j) {
                if (j == k) continue;
                for (size_t i = 0; i < size_t(kRing) && dom; ++i) {
                    const double diff = start ? x[k][i] - x[j][i] : x[j][i] - x[k][i];
                    // The allowance of 1e-6 keeps rounding from making two coinciding planes look
                    // crossed; the earlier one in the list then wins.
                    if (!(diff >= -1e-06)) dom = false;
                }
            }
            if (dom) return {group[k], x[k]};
        }
        throw NotATube(QString::fromLatin1(start ? "start" : "end") + QStringLiteral(" bounded by several planes"));
    };
    const auto [start_plane, xs_start] = choose(starts, true);
    const auto [end_plane, xs_end] = choose(ends, false);
    // The length spans the outermost points of both ends, so a mitre counts up to its tip.
    const double x_lo = *std::min_element(xs_start.begin(), xs_start.end());
    const double x_hi = *std::max_element(xs_end.begin(), xs_end.end());
    if (!std::isfinite(x_lo) || !std::isfinite(x_hi)) throw NotATube(QStringLiteral("degenerate geometry"));
    // A start plane at 600 with an end plane at 400 gives -200: the cuts leave nothing.
    if (!(x_hi - x_lo > 0)) throw NotATube(QStringLiteral("empty part"));

    TubeInstance out;
    out.file = f.path();
    out.pid = pid;
    out.mark = mark;
    out.name = text_form(_attr(product, 2)).value_or(QString());
    out.R = R;
    out.t = wall;
    out.ends = {start_plane, end_plane};
    out.length = x_hi - x_lo;
    return out;
}

// The eight ways to lay the tube into the NC frame: x along or against the axis, each with four
// quarter turns about it. The rows of F are the frame's axes in tube coordinates.
const std::array<Frame, 8>& FRAMES() {
    static const std::array<Frame, 8> frames = [] {
        std::array<Frame, 8> out;
        // Whole-number cosines and sines keep the entries exact, so square ends give angles of
        // exactly zero.
        const int cs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        size_t k = 0;
        for (int sx : {1, -1})
            for (int rot = 0; rot < 4; ++rot) {
                const double c = cs[rot][0], s = cs[rot][1];
                const Eigen::Vector3d Y(c, s, 0);
                Eigen::Vector3d Z(-s, c, 0);
                // Z is X × Y; reversing X has to reverse Z too, or the frame would be a mirror
                // image.
                if (sx < 0) Z = -Z;
                Eigen::Matrix3d F;
                F.row(0) = Eigen::Vector3d(0, 0, sx);
                F.row(1) = Y;
                F.row(2) = Z;
                out[k++] = Frame{QStringLiteral("x") + (sx > 0 ? QLatin1Char('+') : QLatin1Char('-')) +
                                     QStringLiteral("a rot") + QString::number(90 * rot),
                                 F};
            }
        return out;
    }();
    return frames;
}

// Gives the slopes of both end planes in the frame F, in degrees: the m.z/m.x angles of start and
// end, then the -m.y/m.x angles of start and end.
Angles nc_angles(const TubeInstance& inst, const Eigen::Matrix3d& F) {
    // When x runs against the tube axis, the tube's far end becomes the start in the frame.
    const bool reversed = F(0, 2) < 0;
    const Plane& sp = reversed ? inst.ends[1] : inst.ends[0];
    const Plane& ep = reversed ? inst.ends[0] : inst.ends[1];
    auto angles = [&](const Plane& pl) {
        const Eigen::Vector3d m = F * pl.m;
        // The quotients drop the sign of the normal, so an angle describes the plane and not the
        // side that is kept. For planes from _tube_of, m.x is not near zero, because it is the
        // axial component up to sign.
        return std::pair<double, double>{base::py::degrees(std::atan(m.z() / m.x())), base::py::degrees(std::atan(-m.y() / m.x()))};
    };
    const auto [ws, fs] = angles(sp);
    const auto [we, fe] = angles(ep);
    return {ws, we, fs, fe};
}

}  // namespace ifc2nc1::cuts
