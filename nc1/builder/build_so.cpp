// Special profiles (SO): the section of a PR block as a prism, or a thin
// channel rebuilt as U, or a reasoned refusal.

#include <cmath>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "nc1/builder/build_detail.hpp"
#include "nc1/builder/builder.hpp"
#include "nc1/parser.hpp"
#include "profiles/core/hustota.hpp"

namespace nc1::builder {

std::vector<interpreter::SectionLoop> pr_loops(const nc1::Part& part) {
    // The PR rows the reader kept, with their lines; it names every row that
    // is no point of a loop ("+ y z [r]"), and the figures are read as it
    // reads them.
    std::vector<interpreter::SectionLoop> loops;
    long cur = -1;  // index of the open loop, -1 when none
    for (const nc1::RawBlock& b : part.raw_blocks) {
        if (b.kind != u"PR") continue;
        cur = -1;
        for (const QString& row : b.lines) {
            QString lead;
            const std::optional<std::vector<double>> v = nc1::raw_row_figures(u"PR", row, &lead);
            if (!v || (lead != u"+" && lead != u"-")) continue;
            const double y = (*v)[0], z = (*v)[1], r = v->size() >= 3 ? (*v)[2] : 0.0;
            const int sign = lead == u"+" ? 1 : -1;
            if (cur < 0 || loops[size_t(cur)].sign != sign) {
                loops.push_back(interpreter::SectionLoop{sign, {}});
                cur = long(loops.size()) - 1;
            }
            std::vector<std::array<double, 3>>& pts = loops[size_t(cur)].points;
            if (pts.size() >= 3 && std::abs(y - pts[0][0]) < 0.01 && std::abs(z - pts[0][1]) < 0.01) {
                cur = -1;
                continue;
            }
            pts.push_back({y, z, r});
        }
    }
    std::vector<interpreter::SectionLoop> out;
    for (interpreter::SectionLoop& l : loops)
        if (l.points.size() >= 3) out.push_back(std::move(l));
    return out;
}

}  // namespace nc1::builder

namespace nc1::builder::detail {

namespace {

namespace py = base::py;

// The channel reading of a special profile without a section: the thin
// strips of its AK views give the wall, the header kg/m confirms it.
std::optional<interpreter::SolidSpec> _so_as_channel(nc1::Part& part, const nc1::Header& H, const QString& name,
                                                     const QString& prof, double L, double h, double b) {
    const double kgm = H.weight_per_m;
    if (!(L > 0 && h > 0 && b > 0 && kgm > 0)) return std::nullopt;
    std::vector<double> widths;
    for (const nc1::Contour& c : part.contours) {
        if (c.kind != QLatin1String("AK") || c.points.size() < 3) continue;
        double x0 = c.points[0].x, x1 = x0, y0 = c.points[0].y, y1 = y0;
        for (const nc1::ContourPoint& p : c.points)
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        const double dx = x1 - x0, dy = y1 - y0;
        const double m = std::min(dx, dy);
        if (m > 0.05 && m < 0.25 * std::max(dx, dy) && m < 0.25 * std::min(h, b)) widths.push_back(py::round(m, 2));
    }
    if (widths.empty()) return std::nullopt;
    // The most frequent width; among equally frequent ones the first seen.
    double t = widths[0];
    long best = 0;
    for (double w : widths) {
        const long n = std::count(widths.begin(), widths.end(), w);
        if (n > best) best = n, t = w;
    }
    const double area = h * t + 2 * (b - t) * t;
    const double mass = area * profiles::core::HUSTOTA_KG_MM2_M;
    if (!(std::abs(mass - kgm) <= 0.02 * kgm)) return std::nullopt;

    const QString approx = QStringLiteral("APPROX: SO profile %1: no section in the file; built as a channel U %2 x %3, "
                                          "wall %4 (the thin edges of the AK views), sharp corners, standard "
                                          "orientation: %5 kg/m against %6 in the header; the AK / IK / BO of the file "
                                          "are not used")
                               .arg(prof, g(h), g(b), g(t), fixed(mass, 3), g(kgm));
    part.header.type_code = QStringLiteral("U");
    part.header.flange_thickness = t;
    part.header.web_thickness = t;
    part.header.radius = 0.0;
    std::erase_if(part.contours, [](const nc1::Contour& c) {
        return c.kind == QLatin1String("AK") || c.kind == QLatin1String("IK");
    });
    part.holes.clear();
    // Kept on the part, so that every later build of it says the same.
    part.so_channel = approx;
    SpecOptions o;
    o.name = name;
    return spec_from_part(part, o);
}

}  // namespace

interpreter::SolidSpec _spec_so(nc1::Part& part, const nc1::Header& H0, const QString& name, QStringList& warn) {
    const nc1::Header H = H0;  // the channel reading changes the part's header
    const QString prof = py::strip(H.profile_name);
    const double L = H.length, h = H.height, b = H.width;
    const std::vector<interpreter::SectionLoop> loops = pr_loops(part);
    if (loops.empty()) {
        if (std::optional<interpreter::SolidSpec> rec = _so_as_channel(part, H, name, prof, L, h, b))
            return std::move(*rec);
        const QString quoted = py::repr(py::Value(prof));
        if (is_fastener(prof) || (!(h > 0) && !(b > 0)))
            throw interpreter::Unsupported(
                QStringLiteral("SO part %1 is a fastener / part without a section (header h = %2, b = %3) "
                               "written as a profile: its AK views are not a solid nut or bolt, no section "
                               "to build")
                    .arg(quoted, g(h), g(b)));
        // A PR block whose rows give no loop is not missing: its rows are
        // named by the reading, and the refusal says so.
        qsizetype pr_rows = 0;
        std::vector<int> pr_lines;
        for (const nc1::RawBlock& b : part.raw_blocks)
            if (b.kind == u"PR") {
                pr_rows += b.lines.size();
                pr_lines.insert(pr_lines.end(), b.line_nos.begin(), b.line_nos.end());
            }
        if (pr_rows > 0) {
            QStringList at;
            for (size_t i = 0; i < pr_lines.size() && i < 8; ++i) at << QString::number(pr_lines[i]);
            if (pr_lines.size() > 8) at << QStringLiteral("...");
            throw interpreter::Unsupported(
                QStringLiteral("SO profile %1: its PR block has %2 row(s) (lines %3), none of them a point of a "
                               "loop the reading could read (see the rows named unreadable): the section cannot "
                               "be rebuilt")
                    .arg(quoted)
                    .arg(pr_rows)
                    .arg(at.join(QStringLiteral(", "))));
        }
        throw interpreter::Unsupported(
            QStringLiteral("SO profile %1 has no PR block and is no catalog section: the NC holds only the "
                           "faces parallel to the four view planes (o/u/v/h), the inclined walls / bend "
                           "radii of the cold-formed section are missing, so the section cannot be rebuilt "
                           "(a PR block, or the section in the Velbrant profile catalog, would be needed)")
                .arg(quoted));
    }
    if (!(L > 0)) throw interpreter::Unsupported(QStringLiteral("SO profile without length"));
    double sec_area = 0.0;
    std::vector<std::vector<interpreter::XY>> polys;
    for (const interpreter::SectionLoop& l : loops) {
        std::vector<interpreter::XY> pts;
        for (const auto& p : l.points) pts.push_back({p[0], p[1]});
        sec_area += l.sign * std::abs(interpreter::area(pts));
        polys.push_back(std::move(pts));
    }
    if (!(sec_area > 1.0)) throw interpreter::Unsupported(QStringLiteral("SO profile: the PR loops enclose no area"));
    for (const std::vector<interpreter::XY>& p : polys)
        if (interpreter::self_intersects(p))
            throw interpreter::Unsupported(QStringLiteral("SO profile: a PR loop crosses itself"));
    // The holes (round ones and slots, through) are drilled on the section's
    // faces as on any section; marks are no holes, other kinds are listed.
    std::vector<interpreter::SpecHole> holes;
    int other = 0;
    for (const nc1::Hole& row : part.holes) {
        const QString ht = row.hole_type.toLower();
        if (ht == QLatin1String("m") || !(row.diameter > 0.5)) continue;
        if (!QStringLiteral("vouh").contains(row.face) || row.face.size() != 1 || ht == QLatin1String("s") ||
            row.depth > 0 || (row.slot && std::abs(row.slot_angle) > 1e-6) || !std::isfinite(row.x) ||
            !std::isfinite(row.y) || !std::isfinite(row.diameter)) {
            ++other;
            continue;
        }
        interpreter::SpecHole e;
        e.f = e.side = row.face;
        e.x = row.x;
        e.y = row.y;
        e.d = row.diameter;
        e.kind = QStringLiteral("through");
        if (row.slot) {
            e.kind = QStringLiteral("slot");
            e.dx = row.slot_dx;
            e.dy = row.slot_dy;
        }
        holes.push_back(std::move(e));
    }
    QStringList ops;
    for (const char* k : {"AK", "IK"})
        if (interpreter::count_blocks(part, QLatin1String(k)) != 0) ops.append(QLatin1String(k));
    warn.append(QStringLiteral("NOTE: SO profile %1: section from the PR block (%2 loop(s), area %3 mm2), prism of the "
                               "header length; y / z of the PR rows are used as they are (axis sense not verifiable)")
                    .arg(prof)
                    .arg(loops.size())
                    .arg(fixed(sec_area, 1)));
    if (!ops.empty())
        warn.append(QStringLiteral("SKIPPED: %1 block(s) of the SO profile not modelled (the machining views of a "
                                   "cut-out section are not mapped)")
                        .arg(ops.join(QStringLiteral(", "))));
    if (other > 0)
        warn.append(QStringLiteral("SKIPPED: %1 hole(s) of the SO profile not drilled (countersunk, blind, turned slots "
                                   "or on no face of the section)")
                        .arg(other));
    for (const QString& w : interpreter::input_warnings(part))
        if (!(w.startsWith(QLatin1String("SKIPPED")) && w.contains(QLatin1String("PR block")))) warn.append(w);

    interpreter::SolidSpec s;
    s.name = !name.isEmpty() ? name : !H.piece.isEmpty() ? H.piece : QStringLiteral("part");
    s.code = QStringLiteral("SO");
    s.L = s.L_header = L;
    s.h = h;
    s.b = b;
    s.kgm = H.weight_per_m;
    s.profile = H.profile_name;
    s.piece = H.piece;
    s.grade = H.grade;
    s.qty = H.quantity != 0 ? H.quantity : 1;
    s.angles_header = H.angles;
    s.warnings = std::move(warn);
    s.x0 = 0.0;
    s.x1 = L;
    s.section = loops;
    s.section_area = sec_area;
    s.holes = std::move(holes);
    return s;
}

}  // namespace nc1::builder::detail
