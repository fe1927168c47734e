// The drawing model builder: which faces are drawn, each face's outlines,
// cut-outs and holes (value copies of the part's records), fallback
// rectangles, the back face merged into the web, the tube side view, and the
// auxiliary lines, angle dimensions, saw ends and cross-section.

#include <algorithm>
#include <cmath>

#include "base/py/pynum.hpp"
#include "nc1/geometry.hpp"
#include "nc1/geometry_detail.hpp"

namespace nc1 {

namespace {

std::vector<Contour> contours_of(const Part& part, const QString& face, const QString& kind) {
    std::vector<Contour> out;
    for (const Contour& c : part.contours)
        if (c.face == face && c.kind == kind) out.push_back(c);
    return out;
}

std::vector<Hole> holes_of(const Part& part, const QString& face) {
    std::vector<Hole> out;
    for (const Hole& h : part.holes)
        if (h.face == face) out.push_back(h);
    return out;
}

bool has_content(const Part& part, const QString& face) {
    for (const Contour& c : part.contours)
        if (c.face == face) return true;
    for (const Hole& h : part.holes)
        if (h.face == face) return true;
    return false;
}

bool same_outline(const std::vector<Contour>& a, const std::vector<Contour>& b) {
    return !a.empty() && !b.empty() && _bbox(a) == _bbox(b);
}

template <class T>
void append(std::vector<T>& to, std::vector<T>&& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

FaceView* main_view(DrawingModel& m) {
    for (FaceView& v : m.views)
        if (v.face == QLatin1String("v")) return &v;
    return &m.views.front();
}

}  // namespace

DrawingModel build_drawing_model(const Part& part) {
    const Header& hdr = part.header;
    const QString& code = hdr.type_code;
    const QString v = QStringLiteral("v"), h = QStringLiteral("h");
    const QString ak = QStringLiteral("AK"), ik = QStringLiteral("IK");

    // 1. Drawn length: the header's, or further where the part reaches.
    double L = hdr.length;
    for (const Contour& c : part.contours) L = std::max(L, c.x_max());
    for (const Hole& hole : part.holes) L = std::max(L, hole.x);
    if (L <= 0) L = 1.0;

    // 2. Faces to draw.
    const QStringList expected = expected_faces(code);
    const bool merge_h = is_single_wall_type(code);
    QStringList faces;
    for (const QString& f : STACK_ORDER) {
        if (merge_h && f == h) continue;
        if (has_content(part, f) || expected.contains(f)) faces.append(f);
    }
    // 3. A plate's back face that repeats the front face and holds nothing
    // else: no hole and no cut-out (what it holds is drawn on its own view).
    // A back face that holds only the outline of a front face without one
    // gives the front face its outline and no view of its own.
    if (code == QLatin1String("B") && faces.contains(h)) {
        const std::vector<Contour> ak_v = contours_of(part, v, ak), ak_h = contours_of(part, h, ak);
        const bool v_bare = ak_v.empty() && (!holes_of(part, v).empty() || !contours_of(part, v, ik).empty());
        if ((same_outline(ak_v, ak_h) || (v_bare && !ak_h.empty())) && holes_of(part, h).empty() &&
            contours_of(part, h, ik).empty())
            faces.removeAll(h);
    }

    // 4., 5. The views.
    DrawingModel model{L, code};
    for (const QString& f : faces) {
        FaceView view;
        view.face = f;
        view.outlines = contours_of(part, f, ak);
        view.cutouts = contours_of(part, f, ik);
        view.holes = holes_of(part, f);
        if (merge_h && f == v) {
            std::vector<Contour> ak_h = contours_of(part, h, ak);
            if (!same_outline(view.outlines, ak_h)) append(view.outlines, std::move(ak_h));
            append(view.cutouts, contours_of(part, h, ik));
            append(view.holes, holes_of(part, h));
        }
        double width = _face_width(code, f, hdr);
        if (code == QLatin1String("RU") && !view.outlines.empty() &&
            std::all_of(view.outlines.begin(), view.outlines.end(),
                        [&](const Contour& c) { return c.y_max() - c.y_min() < width / 2.0; }))
            view.outlines.clear();
        // A plate's two faces are one plate seen from either side, in the
        // same coordinates: a face that holds holes or cut-outs but no
        // outline of its own takes the other face's, not the header's
        // rectangle.
        if (view.outlines.empty() && code == QLatin1String("B") && (f == v || f == h) &&
            (!view.holes.empty() || !view.cutouts.empty())) {
            for (Contour c : contours_of(part, f == v ? h : v, ak)) {
                c.face = f;
                view.outlines.push_back(std::move(c));
            }
        }
        if (view.outlines.empty()) {
            view.outlines.push_back(_rect_contour(f, L, width != 0.0 ? width : 1.0));
            view.synthesized = true;
        }
        const double D = hdr.height;
        if (code == QLatin1String("RO") && f == v && !view.synthesized && D > 0) {
            if (auto tube = _project_tube_view(view.outlines, view.cutouts, D)) {
                view.outlines = {std::move(tube->rect)};
                view.cutouts.clear();
                view.outlines_visible = false;
                view.overlay_solid = std::move(tube->overlay_solid);
                view.hidden = std::move(tube->hidden);
                width = D;
                for (Hole& hole : view.holes) {
                    Hole moved;
                    moved.face = hole.face;
                    moved.x = hole.x;
                    moved.y = base::py::round((D / 2.0) * (1.0 - std::cos(2.0 * hole.y / D)), 2);
                    moved.diameter = hole.diameter;
                    moved.hole_type = hole.hole_type;
                    moved.depth = hole.depth;
                    moved.slot = hole.slot;
                    moved.slot_dx = hole.slot_dx;
                    moved.slot_dy = hole.slot_dy;
                    moved.slot_angle = hole.slot_angle;
                    hole = std::move(moved);
                }
            }
        }
        double y_extent = view.outlines.front().y_max();
        for (const Contour& c : view.outlines) y_extent = std::max(y_extent, c.y_max());
        for (const Hole& hole : view.holes) y_extent = std::max(y_extent, hole.y);
        width = std::max(width, y_extent);

        view.aux = _aux_lines(code, f, hdr);
        if ((code == QLatin1String("RO") || code == QLatin1String("RU")) && f == v && width > 0)
            view.aux.push_back(AuxLine{width / 2.0, QStringLiteral("axis")});
        view.width = width;
        view.y_dir = (f == QLatin1String("o") || f == h) ? -1 : 1;
        model.views.push_back(std::move(view));
    }

    // 6. Angle dimensions of skew ends.
    const auto& ang = hdr.angles;
    const bool any_angle = std::any_of(ang.begin(), ang.end(), [](double a) { return std::fabs(a) > 1e-09; });
    if (!model.views.empty() && any_angle) {
        FaceView& vmain = *main_view(model);
        const bool allow = code != QLatin1String("RO");
        _attach_angle(vmain, ang[0], false, allow);
        _attach_angle(vmain, ang[1], true, allow);
        for (FaceView& strip : model.views) {
            if (strip.face == QLatin1String("o") || strip.face == QLatin1String("u")) {
                _attach_angle(strip, ang[2], false);
                _attach_angle(strip, ang[3], true);
                break;
            }
        }
    }

    // 7. Pointed ends of profiles.
    static const QStringList kSawTypes{"I", "U", "L", "T", "C", "M"};
    if (kSawTypes.contains(code) && !model.views.empty()) {
        const FaceView& vmain = *main_view(model);
        const Contour* outline = &vmain.outlines.front();
        double best = outline->x_max() - outline->x_min();
        for (const Contour& c : vmain.outlines) {
            const double e = c.x_max() - c.x_min();
            if (e > best) best = e, outline = &c;
        }
        for (bool at_end : {false, true})
            if (auto end = _saw_double_cut(*outline, at_end)) model.saw_ends.push_back(std::move(*end));
    }

    // 8. Cross-section.
    model.section = _section(code, hdr);
    return model;
}

}  // namespace nc1
