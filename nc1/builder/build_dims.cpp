// Header stage of the SolidSpec builder: section dimensions, plate
// thickness, developed tubes written as plates, the refusals of headers that
// cannot describe a solid, radius clamps, wall thicknesses, and the faces of
// contours and holes.

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "nc1/builder/build_detail.hpp"
#include "nc1/parser.hpp"
#include "nc1/builder/build_tube.hpp"
#include "nc1/builder/build_tube_detail.hpp"
#include "profiles/core/hustota.hpp"

namespace nc1::builder {

QString built_face(const QString& code, const QString& face) {
    const bool single = SINGLE_WALL.contains(code) || code == QLatin1String("B");
    if (face == QLatin1String("h") && single) return QStringLiteral("v");
    if (face == QLatin1String("o") && code == QLatin1String("L")) return QStringLiteral("u");
    return face;
}

}  // namespace nc1::builder

namespace nc1::builder::detail {

namespace {

QString faces_of(const QString& code) {
    for (const auto& [c, f] : interpreter::FACES)
        if (c == code) return f;
    return {};
}

// "inconsistent {what}header: h=.. b=.. tf=.. tw=.."
[[noreturn]] void inconsistent(const char* what, double h, double b, double tf, double tw) {
    throw interpreter::Unsupported(QStringLiteral("inconsistent %1header: h=%2 b=%3 tf=%4 tw=%5")
                                       .arg(QLatin1String(what), g(h), g(b), g(tf), g(tw)));
}

// The root radius clamped 0.05 below rmax (a NaN radius is clamped too).
void clamp_root(Build& B, double rmax) {
    if (!(B.r <= rmax - 0.05)) {
        const double clamped = std::max(rmax - 0.05, 0.0);
        B.warn.append(QStringLiteral("APPROX: root radius %1 clamped to %2").arg(g(B.r), fixed(clamped, 2)));
        B.r = clamped;
    }
}

// The catalogue row of the section the header names, when its height, width
// and the thickness the header does give are the header's (within 1.5 mm,
// 1.5 mm and 0.5 mm): the row a missing thickness may be taken from.
std::optional<interpreter::Profil> thickness_row(const Build& B, double given, bool given_is_web) {
    const std::optional<interpreter::Profil> p =
        interpreter::catalog_section(B.H.profile_name, interpreter::stated_figures(B.H));
    if (!p) return std::nullopt;
    const std::optional<double>& other = given_is_web ? p->tw : p->tf;
    const std::optional<double>& missing = given_is_web ? p->tf : p->tw;
    const auto near = [](const std::optional<double>& v, double x, double tol) {
        return v && std::isfinite(*v) && std::abs(*v - x) <= tol;
    };
    if (!near(p->h, B.h, 1.5) || !near(p->b, B.b, 1.5) || !near(other, given, 0.5)) return std::nullopt;
    if (!missing || !std::isfinite(*missing) || !(*missing > 0)) return std::nullopt;
    return p;
}

// I, U and T: a missing web or flange thickness taken from the catalogue row
// of the section the header names; without such a row from the other
// thickness, which makes the walls of that kind not the part's (a WARN). A
// thickness below zero is no missing one: the reader names it (a WARN), and
// it is said to be replaced the same way.
void complete_thicknesses(Build& B) {
    const auto complete = [&B](double& missing, double given, bool given_is_web, const char* what, const char* other) {
        const QString lost = missing < 0
                                 ? QStringLiteral("%1 thickness %2 below zero").arg(QLatin1String(what), g(missing))
                                 : QStringLiteral("%1 thickness missing").arg(QLatin1String(what));
        if (const std::optional<interpreter::Profil> p = thickness_row(B, given, given_is_web)) {
            missing = given_is_web ? *p->tf : *p->tw;
            B.warn.append(QStringLiteral("NOTE: %1: %2 taken from the catalogue's %3 (h %4, b %5 and %6 thickness %7 "
                                         "as in the header)")
                              .arg(lost, g(missing), p->designation, g(B.h), g(B.b), QLatin1String(other), g(given)));
            return;
        }
        missing = given;
        B.warn.append(QStringLiteral("WARN: %1, using %2 thickness %3: the catalogue has no row of the section '%4' "
                                     "with the header's h %5, b %6 and %2 thickness %3")
                          .arg(lost, QLatin1String(other), g(given), B.H.profile_name, g(B.h), g(B.b)));
    };
    if (!(B.tw > 0)) complete(B.tw, B.tf, false, "web", "flange");
    if (!(B.tf > 0)) complete(B.tf, B.tw, true, "flange", "web");
}

}  // namespace

std::optional<interpreter::SolidSpec> header_stage(Build& B) {
    const nc1::Header& H = B.H;
    const QString& code = B.code;
    // 1, 2.
    B.L = H.length;
    B.h = H.height;
    B.b = H.width;
    B.tf = H.flange_thickness;
    B.tw = H.web_thickness;
    B.r = H.radius;
    if (B.opt.swap_tf_tw) std::swap(B.tf, B.tw);
    // 3. Height / width correction.
    const interpreter::HeaderFix fix = interpreter::header_hb_fix(code, B.part, B.h, B.b, B.tf, B.tw, B.r);
    B.h = fix.h;
    B.b = fix.b;
    B.tf = fix.tf;
    bool swapped_hb = false;
    for (const QString& n : fix.notes) {
        B.warn.append(n);
        swapped_hb = swapped_hb || n.contains(QLatin1String("height / width are swapped"));
    }
    // 4, 5.
    B.hdr_tf = B.tf;
    B.hdr_tw = B.tw;
    if (B.opt.dims) {
        B.tf = (*B.opt.dims)[0];
        B.tw = (*B.opt.dims)[1];
        B.r = (*B.opt.dims)[2];
    }
    // 6, 7. Plates: developed tubes and the plate thickness.
    if (code == QLatin1String("B")) {
        const std::optional<double> D = interpreter::tube_as_plate(H.profile_name, B.h);
        if (D && B.L > 0) {
            const double t = B.tw != 0 ? B.tw : B.tf != 0 ? B.tf : B.b;
            const double w = H.weight_per_m;
            double kgm = 0.0;
            if (w > 0 && t > 0 &&
                std::abs(w - profiles::core::HUSTOTA_KG_M2_MM * t) <= 0.03 * profiles::core::HUSTOTA_KG_M2_MM * t)
                kgm = w * std::numbers::pi * (*D - t) / 1000.0;
            if (B.nka_tube > 0)
                throw interpreter::Unsupported(QStringLiteral("bend block KA (bent tube) - not modelled"));
            for (QString& s : B.warn)
                s.replace(QLatin1String("the flat blank (unrolled, as cut)"), QLatin1String("the straight tube"));
            B.warn.append(QStringLiteral("NOTE: type B with tube profile %1 and height pi*D: treated as an unrolled tube")
                              .arg(H.profile_name));
            std::vector<double> xs;
            bool has_ik = false;
            for (const nc1::Contour& c : B.part.contours) {
                if (c.kind == QLatin1String("AK"))
                    for (const nc1::ContourPoint& p : c.points) xs.push_back(p.x);
                has_ik = has_ik || c.kind == QLatin1String("IK");
            }
            bool plain = !xs.empty() && !has_ik;
            if (plain) {
                const auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
                for (double x : xs) plain = plain && (std::abs(x - *lo) < 0.05 || std::abs(x - *hi) < 0.05);
            }
            if (!plain)
                B.warn.append(QStringLiteral("APPROX: unrolled type-B tube (older Tekla): which surface its AK describes "
                                             "is unresolved (the v and h developments differ); read as the outer "
                                             "development like type RO"));
            B.warn.append(interpreter::input_warnings(B.part));
            TubeArgs a;
            a.L = B.L;
            a.D = *D;
            a.tf = a.tw = t;
            a.name = B.opt.name;
            a.kgm = kgm;
            a.model = B.opt.model;
            a.no_bevel = B.opt.no_bevel;
            return _spec_tube(B.part, H, B.warn, a);
        }
        const interpreter::PlateThickness pt =
            interpreter::plate_thickness(B.b, B.tw, B.tf, H.profile_name, B.h, H.weight_per_m);
        if (pt.t > 0 && pt.label != QLatin1String("b"))
            B.warn.append(QStringLiteral("NOTE: plate thickness %1 taken from the %2 (header field b is %3)")
                              .arg(g(pt.t), pt.label, g(B.b)));
        B.b = pt.t;
    }
    // 8, 9.
    if (!(B.L > 0) || !(B.h > 0) || !(B.b > 0)) {
        // A dimension that is no number is named with the refusal.
        QStringList unread;
        for (const QString& w : B.part.warnings)
            if (w.startsWith(nc1::HEADER_FIGURE_UNREADABLE)) unread << w;
        // A figure the header states below zero is named as stated, not as
        // the 0 it leaves.
        const std::pair<const char*, double> polia[] = {{"length", H.length},
                                                        {"height", H.height},
                                                        {"width", H.width},
                                                        {"flange thickness", H.flange_thickness},
                                                        {"web thickness", H.web_thickness}};
        for (const auto& pole : polia)
            if (pole.second < 0)
                unread << QStringLiteral("the header states a negative %1 %2")
                              .arg(QLatin1String(pole.first), g(pole.second));
        throw interpreter::Unsupported(
            QStringLiteral("header without dimensions (L=%1 h=%2 b=%3)").arg(g(B.L), g(B.h), g(B.b)) +
            (unread.isEmpty() ? QString() : QStringLiteral(": ") + unread.join(QStringLiteral("; "))));
    }
    // A plate thicker than it is wide is a header whose fields are mixed up
    // (width and thickness exchanged): no solid from it.
    if (code == QLatin1String("B") && !(B.b <= B.h))
        throw interpreter::Unsupported(
            QStringLiteral("inconsistent plate header: thickness %1 larger than the width h=%2").arg(g(B.b), g(B.h)));
    if (code != QLatin1String("RO") && code != QLatin1String("B") && !(B.tf > 0) && !(B.tw > 0))
        throw interpreter::Unsupported(QStringLiteral("header without thicknesses"));
    // 10, 11.
    for (const QString& w : B.part.warnings)
        if (w.contains(QLatin1String("NESPOLAH"))) {
            B.warn.append(QStringLiteral("APPROX: parser replaced an unreliable AK by the header rectangle (cuts missing)"));
            break;
        }
    B.warn.append(interpreter::input_warnings(B.part, swapped_hb));
    // 12. Completion, consistency and radius.
    const double h = B.h, b = B.b;
    if (code == QLatin1String("T")) {
        complete_thicknesses(B);
        if (!(B.tf < h) || !(B.tw < b)) inconsistent("T ", h, b, B.tf, B.tw);
        clamp_root(B, std::min(h - B.tf, (b - B.tw) / 2));
    } else if (code == QLatin1String("I") || code == QLatin1String("U")) {
        complete_thicknesses(B);
        if (!(2 * B.tf < h) || !(B.tw < b)) inconsistent("", h, b, B.tf, B.tw);
        const double rmax = code == QLatin1String("I") ? std::min((h - 2 * B.tf) / 2, (b - B.tw) / 2)
                                                       : std::min((h - 2 * B.tf) / 2, b - B.tw);
        clamp_root(B, rmax);
    } else if (code == QLatin1String("L")) {
        const double tv = B.tw != 0 ? B.tw : B.tf, tu = B.tf != 0 ? B.tf : B.tw;
        if (!(tv < b) || !(tu < h)) inconsistent("L ", h, b, B.tf, B.tw);
        clamp_root(B, std::min(b - tv, h - tu));
    } else if (code == QLatin1String("M")) {
        const double tv = B.tw != 0 ? B.tw : B.tf, to = B.tf != 0 ? B.tf : B.tw;
        if (!(2 * tv < b) || !(2 * to < h)) inconsistent("M ", h, b, B.tf, B.tw);
        if (!(B.r <= std::min(h, b) / 2)) {
            const double clamped = std::min(h, b) / 2 - 0.05;
            B.warn.append(QStringLiteral("APPROX: corner radius %1 clamped to %2").arg(g(B.r), fixed(clamped, 2)));
            B.r = clamped;
        }
    } else {
        B.r = 0.0;
    }
    // 13. Round tubes.
    if (code == QLatin1String("RO")) {
        TubeArgs a;
        a.L = B.L;
        a.D = B.h;
        a.tf = B.tf;
        a.tw = B.tw;
        a.name = B.opt.name;
        a.model = B.opt.model;
        a.no_bevel = B.opt.no_bevel;
        if (B.nka > 0) a.bend_rows = interpreter::ka_rows(B.part);
        return _spec_tube(B.part, H, B.warn, a);
    }
    // 14. Faces and wall thicknesses.
    B.faces = faces_of(code);
    B.t = interpreter::wall_thickness(code, B.tf, B.tw, B.b);
    if (B.opt.dims) {
        const double tf0 = B.hdr_tf != 0 ? B.hdr_tf : B.hdr_tw, tw0 = B.hdr_tw != 0 ? B.hdr_tw : B.hdr_tf;
        B.t_hdr = interpreter::wall_thickness(code, tf0, tw0, B.b);
    } else {
        B.t_hdr = B.t;
    }
    // 15. Contours and holes on the faces the section builds them on.
    const auto mapped = [&](const QString& f) { return built_face(code, f); };
    for (const nc1::Contour& c : B.part.contours) {
        const bool ak = c.kind == QLatin1String("AK");
        // Two rows: an AK strip is kept; an IK goes on to the contour stage,
        // which accepts it as two arcs or says why it is dropped.
        if (c.points.size() < 3 && !(c.points.size() == 2 && (ak || c.kind == QLatin1String("IK")))) continue;
        B.contours.push_back(interpreter::FaceContour{c.kind, mapped(c.face), c.face, c});
    }
    for (const nc1::Hole& hl : B.part.holes) B.holes.push_back(interpreter::FaceHole{mapped(hl.face), hl});
    // 16. Operations on faces the section does not have.
    std::map<QString, int> foreign;  // sorted by letter
    for (const interpreter::FaceContour& c : B.contours)
        if (!has_face(B, c.face)) ++foreign[c.face];
    for (const interpreter::FaceHole& hl : B.holes)
        if (!has_face(B, hl.face)) ++foreign[hl.face];
    for (const auto& [f, n] : foreign)
        B.warn.append(QStringLiteral("SKIPPED: %1 operation(s) on face '%2', which does not exist on a %3 profile")
                          .arg(n)
                          .arg(f, code));
    return std::nullopt;
}

}  // namespace nc1::builder::detail
