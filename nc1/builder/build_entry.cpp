// The entry of the SolidSpec builder: type codes and their routes, the
// round bar, the stages of sections and plates, the record and the note on a
// second header length.

#include <algorithm>

#include "base/py/pytext.hpp"
#include "nc1/parser.hpp"
#include "nc1/builder/build_detail.hpp"
#include "nc1/builder/build_tube.hpp"
#include "nc1/builder/build_tube_detail.hpp"

namespace nc1::builder {

namespace detail {

namespace {

bool routable(const QString& code) {
    for (const auto& [c, f] : interpreter::FACES)
        if (c == code) return true;
    return false;
}

interpreter::SolidSpec assemble(Build& B) {
    const nc1::Header& H = B.H;
    std::shared_ptr<const nc1::PlatePlan> plan;
    if (bend_plates() && B.opt.fold && B.code == QLatin1String("B") && B.nka > 0) plan = _try_bend_plate(B);
    const std::optional<interpreter::SectionDetails> det =
        interpreter::section_details(B.code, H.profile_name, B.h, B.b, B.tf, B.tw, B.r);
    if (det) B.warn.append(det->text);
    interpreter::SolidSpec s;
    s.name = !B.opt.name.isEmpty() ? B.opt.name : !H.piece.isEmpty() ? H.piece : QStringLiteral("part");
    s.code = B.code;
    s.L = s.L_header = B.L;
    s.h = B.h;
    s.b = B.b;
    s.tf = B.tf;
    s.tw = B.tw;
    s.r = B.r;
    s.kgm = H.weight_per_m;
    s.profile = H.profile_name;
    s.piece = H.piece;
    s.grade = H.grade;
    s.paint = H.paint_surface;
    if (det) {
        s.slope = det->slope;
        s.tf_ref = det->tf_ref;
        s.r2 = det->r2;
        if (det->r) s.r = *det->r;
    }
    s.qty = H.quantity != 0 ? H.quantity : 1;
    s.angles = H.angles;
    s.header_ends = B.header_ends;
    s.faces = std::move(B.res_faces);
    s.holes = std::move(B.out_holes);
    s.warnings = std::move(B.warn);
    s.has_relief = !B.relief_holes.empty();
    for (const QString& a : B.absent) s.absent.append(a);  // a std::set: sorted
    s.bend_plate = std::move(plan);
    return s;
}

interpreter::SolidSpec body(nc1::Part& part, const SpecOptions& opt) {
    Build B{part, part.header, opt};
    const nc1::Header& H = B.H;
    B.code = H.type_code.toUpper();
    if (B.code == QLatin1String("C")) {
        B.warn.append(QStringLiteral("APPROX: type C modelled like U (no CAD sample, assumption)"));
        B.code = QStringLiteral("U");
    }
    if (B.code == QLatin1String("SO") && is_t_name(H.profile_name)) {
        B.warn.append(QStringLiteral("NOTE: type SO with the T profile name %1: modelled as a T section from the header")
                          .arg(H.profile_name));
        B.code = QStringLiteral("T");
    }
    if (B.code == QLatin1String("SO")) return _spec_so(part, H, opt.name, B.warn);
    if (!routable(B.code) && B.code != QLatin1String("RU")) {
        // Say what the field held when it cannot be a type code at all: the
        // header's lines are then not where DSTV puts them.
        // A text without its start line has no header at all: the line that
        // stands for it is named instead.
        // A file of no text, or of blank lines alone, is named as empty (a
        // part made in memory has no text either, but a header or blocks).
        if (base::py::strip(part.raw_text).isEmpty() && base::py::strip(B.code).isEmpty() && part.contours.empty() &&
            part.holes.empty())
            throw interpreter::Unsupported(part.raw_text.isEmpty()
                                               ? QStringLiteral("empty file: it holds no text (0 characters)")
                                               : QStringLiteral("empty file: it holds blank lines only"));
        if (const QString start = part.raw_text.isEmpty() ? QString() : nc1::missing_start_line(part.raw_text);
            !start.isEmpty())
            throw interpreter::Unsupported(start);
        // A header cut short by a block head: the head's line is named.
        for (const QString& w : part.warnings)
            if (w.startsWith(nc1::HEADER_CUT_SHORT))
                throw interpreter::Unsupported(QStringLiteral("the header is cut short (") + w +
                                               QStringLiteral("): its type code and figures are missing"));
        QString why;
        if (base::py::strip(B.code).isEmpty())
            why = QStringLiteral(": the header's type-code field is empty");
        else if (base::py::parse_finite(base::py::strip(B.code)))
            why = QStringLiteral(": the header's type-code field holds a number, so the header lines are not in the "
                                 "DSTV order (the profile field holds %1, the length field %2)")
                      .arg(base::py::repr(base::py::strip(H.profile_name)), g(H.length));
        throw interpreter::Unsupported(QStringLiteral("profile type '%1' not supported%2").arg(B.code, why));
    }

    // Bend lines.
    for (const nc1::RawBlock& rb : part.raw_blocks) B.nka_tube += rb.kind == QLatin1String("KA");
    B.nka = interpreter::count_blocks(part, QStringLiteral("KA"));
    const bool tube = B.code == QLatin1String("RO") || B.code == QLatin1String("RU");
    if (B.nka > 0 && !tube)
        B.warn.append(QStringLiteral("SKIPPED: bend block KA (%1 line group(s)) not folded - the flat blank (unrolled, as "
                                     "cut) is modelled")
                          .arg(B.nka));

    // Round bar.
    if (B.code == QLatin1String("RU")) {
        const double L = H.length;
        const double D = H.height != 0 ? H.height : H.width;
        if (!(L > 0) || !(D > 0))
            throw interpreter::Unsupported(QStringLiteral("header without dimensions (RU: L=%1 D=%2)").arg(g(L), g(D)));
        B.warn.append(QStringLiteral("NOTE: type RU modelled as a solid cylinder of the header diameter (AK of a round "
                                     "bar is a degenerate strip)"));
        B.warn.append(interpreter::input_warnings(part));
        TubeArgs a;
        a.L = L;
        a.D = D;
        a.tf = a.tw = D / 2;
        a.name = opt.name;
        a.model = opt.model;
        a.solid = true;
        if (B.nka > 0) a.bend_rows = interpreter::ka_rows(part);
        const QStringList copy = B.warn;
        try {
            return _spec_tube(part, H, B.warn, a);
        } catch (const interpreter::Unsupported& e) {
            if (!e.reason().contains(QLatin1String("cross inside"))) throw;
        }
        B.warn = copy;
        B.warn.append(QStringLiteral("SKIPPED: AK strip of the round bar does not span its length (end cuts cross): "
                                     "ignored, header end cuts only"));
        a.use_ak = false;
        return _spec_tube(part, H, B.warn, a);
    }

    if (std::optional<interpreter::SolidSpec> routed = header_stage(B)) return std::move(*routed);
    face_stage(B);
    holes_stage(B);
    return assemble(B);
}

}  // namespace

}  // namespace detail

double hole_work(const interpreter::SolidSpec& spec) {
    // A flat plate of straight walls is cut in strips, where every hole
    // costs alike; a bevel or a fold of any wall cuts every face whole.
    bool strips = spec.code == QLatin1String("B") && !spec.bend_plate;
    for (const auto& [key, face] : spec.faces) {
        if (!strips) break;
        const auto straight = [](const interpreter::Pts& pts) {
            return std::all_of(pts.begin(), pts.end(),
                               [](const interpreter::Pt& p) { return p.bev.main == 0.0 && !p.bev.has_facets(); });
        };
        strips = straight(face.ak) && std::all_of(face.ik.begin(), face.ik.end(), straight);
    }
    if (strips) return double(spec.holes.size());
    // Holes and contour points per face (the pieces of a face with it).
    std::vector<std::pair<QString, std::pair<double, double>>> per_face;
    const auto entry = [&](const QString& key) -> std::pair<double, double>& {
        const QString f = interpreter::base_face(key);
        for (auto& [k, v] : per_face)
            if (k == f) return v;
        per_face.push_back({f, {0.0, 0.0}});
        return per_face.back().second;
    };
    for (const interpreter::SpecHole& h : spec.holes) entry(h.f).first += 1.0;
    for (const auto& [key, face] : spec.faces) {
        double points = double(face.ak.size());
        for (const interpreter::Pts& ik : face.ik) points += double(ik.size());
        entry(key).second += points;
    }
    if (spec.tube) {
        double points = spec.tube->ak ? double(spec.tube->ak->size()) : 0.0;
        for (const interpreter::TubeContour& ik : spec.tube->iks) points += double(ik.size());
        entry(QStringLiteral("v")).second += points;
    }
    double work = 0.0;
    for (const auto& [f, hp] : per_face) {
        const auto [holes, points] = hp;
        work += holes + holes * (holes + 5.0 * points) / 1000.0;
    }
    return work;
}

interpreter::SolidSpec spec_from_part(nc1::Part& part, const SpecOptions& options) {
    // The kernel's checks of a solid (validity, the booleans of the wall
    // check, the STEP writer and reader) take time growing with the square of
    // a face's edges: a part of more contour points than this is refused
    // before any work on it, not built for hours.
    // A contour's last row that repeats its first only closes it: it is no
    // point of the outline.
    size_t points = 0;
    for (const nc1::Contour& c : part.contours) {
        if (c.kind != QLatin1String("AK") && c.kind != QLatin1String("IK")) continue;
        size_t n = c.points.size();
        if (n >= 2) {
            const nc1::ContourPoint &a = c.points.front(), &z = c.points.back();
            if (std::abs(a.x - z.x) < 1e-6 && std::abs(a.y - z.y) < 1e-6) --n;
        }
        points += n;
    }
    if (points > MAX_CONTOUR_POINTS)
        throw interpreter::Unsupported(
            QStringLiteral("the contours hold %1 points (AK and IK rows), more than the %2 a solid is "
                           "built from (its checks would take far too long)")
                .arg(points)
                .arg(MAX_CONTOUR_POINTS));
    if (part.holes.size() > MAX_HOLES)
        throw interpreter::Unsupported(
            QStringLiteral("the part holds %1 holes (BO rows), more than the %2 a solid is built with "
                           "(no real part has as many; cutting them would take far too long)")
                .arg(part.holes.size())
                .arg(MAX_HOLES));
    interpreter::SolidSpec spec = detail::body(part, options);
    // What the holes will cost is known from the record, before any of them
    // is cut: a part that would take minutes and gigabytes is refused.
    if (const double work = hole_work(spec); work > MAX_HOLE_WORK)
        throw interpreter::Unsupported(
            QStringLiteral("cutting its %1 holes would take too long: an estimated %2 units of work (a hole of a "
                           "flat plate cut in strips is one), more than the %3 a solid is built with")
                .arg(spec.holes.size())
                .arg(base::py::qfmt_f(work, 0))
                .arg(base::py::qfmt_f(MAX_HOLE_WORK, 0)));
    const nc1::Header& H = part.header;
    const double l1 = H.length, l2 = H.length2.value_or(0.0);
    if (H.type_code.toUpper() != QLatin1String("B") && l1 > 0 && l2 - l1 >= 0.5) {
        const QString lead = QStringLiteral("NOTE: the header carries a second length");
        bool seen = false;
        for (const QString& w : spec.warnings) seen = seen || w.startsWith(lead);
        if (!seen)
            spec.warnings.append(lead +
                                 QStringLiteral(" %1 (%2 mm against the part length %3): read as the stock (saw) "
                                                "length; the part is built to the first length / the AK")
                                     .arg(detail::g(l2), detail::fmt(l2 - l1, "+.2f"), detail::g(l1)));
    }
    // A special profile read as a channel says so on every build.
    if (part.so_channel && spec.code == QLatin1String("U")) {
        if (!spec.warnings.contains(*part.so_channel)) spec.warnings.prepend(*part.so_channel);
        spec.code_so = true;
    }
    return spec;
}

}  // namespace nc1::builder
