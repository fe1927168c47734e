// Holes stage of the SolidSpec builder: round holes, slots,
// countersinks, threaded and blind holes, marking points, relief discs,
// duplicates, touching holes and holes off their face.

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <tuple>

#include "base/py/pynum.hpp"
#include "nc1/builder/build_detail.hpp"

namespace nc1::builder::detail {

namespace {

using HoleKey = std::tuple<QString, double, double, double, double, double, QString, QString>;

HoleKey key_of(const interpreter::SpecHole& e) {
    const QString kind = interpreter::kind_of(e);
    const bool sided = kind == QLatin1String("countersink") || kind == QLatin1String("blind");
    return {e.f, key2(e.x), key2(e.y), key2(e.d), key2(e.dx), key2(e.dy), kind, sided ? e.side : QString()};
}

struct Box {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool any = false;
};

}  // namespace

void holes_stage(Build& B) {
    // Face boxes over the flattened outer contours of each face and its pieces.
    std::vector<std::pair<QString, Box>> boxes;
    const auto box_of = [&](const QString& f) -> Box {
        for (const auto& [k, bx] : boxes)
            if (k == f) return bx;
        Box bx;
        for (const auto& [k, fs] : B.res_faces) {
            if (interpreter::base_face(k) != f) continue;
            for (const interpreter::XY& p : interpreter::flat_polyline(fs.ak)) {
                bx.x0 = bx.any ? std::min(bx.x0, p.x) : p.x;
                bx.x1 = bx.any ? std::max(bx.x1, p.x) : p.x;
                bx.y0 = bx.any ? std::min(bx.y0, p.y) : p.y;
                bx.y1 = bx.any ? std::max(bx.y1, p.y) : p.y;
                bx.any = true;
            }
        }
        boxes.emplace_back(f, bx);
        return boxes.back().second;
    };
    const auto on_face = [&](const QString& f, double x, double y) {
        const Box bx = box_of(f);
        const double tol = 0.5;
        return bx.any && bx.x0 - tol <= x && x <= bx.x1 + tol && bx.y0 - tol <= y && y <= bx.y1 + tol;
    };

    // A section's face v seen from the front is laid out as a plate's face
    // v is (x along the part, y up, the same normal): a slot's angle turns
    // there as on a plate, where the rotated reading is confirmed. The
    // flanges and the back face are seen from their own sides.
    const auto plate_frame = [&](const QString& f) {
        if (f != QLatin1String("v")) return false;
        const auto it = B.res_faces.find(f);
        return it != B.res_faces.end() && interpreter::frame_of(it->second) == QLatin1String("v");
    };

    std::vector<interpreter::SpecHole>& out = B.out_holes;
    std::set<HoleKey> taken;
    // A hole's depth is held against the wall its header states.
    const interpreter::FaceValues walls = interpreter::header_walls(B.H);
    // Round holes whose depth is more than their wall: by face, depth and
    // wall, their x.
    std::map<std::tuple<QString, double, double>, std::vector<double>> beyond;
    bool rotated_any = false;

    // 1. Hole rows.
    for (const interpreter::FaceHole& fh : B.holes) {
        const QString& f = fh.face;
        const nc1::Hole& row = fh.hole;
        if (row.slot && std::abs(row.slot_angle) > 1e-6) rotated_any = true;
        if (!has_face(B, f)) continue;
        const double dia = row.diameter;
        const QString ht = row.hole_type.toLower();
        if (ht == QLatin1String("m") || !(dia > 0.5)) {
            B.warn.append(QStringLiteral("NOTE: marking point on %1 at x=%2 y=%3 ignored").arg(f, g(row.x), g(row.y)));
            continue;
        }
        // A depth below zero is none a hole has: the row is cut through as
        // a depth of 0 would be, and named, since it may have meant a blind
        // hole of that depth.
        if (row.depth < 0)
            B.warn.append(QStringLiteral("WARN: hole on %1 x=%2 y=%3 d=%4 states the depth %5, below zero: cut through")
                              .arg(f, g(row.x), g(row.y), g(dia), g(row.depth)));
        interpreter::SpecHole e;
        e.f = f;
        e.side = row.face;
        e.x = row.x;
        e.y = row.y + (f == QLatin1String("v") ? B.shift_v : 0.0);
        e.d = dia;
        e.kind = QStringLiteral("through");
        if (row.slot) {
            e.kind = QStringLiteral("slot");
            const double ex = row.slot_dx, ey = row.slot_dy, a = row.slot_angle;
            e.dx = ex;
            e.dy = ey;
            if (!(std::abs(a) > 1e-6)) {
                if (ex < 0 || ey < 0)
                    B.warn.append(QStringLiteral("APPROX: slot on %1 x=%2 with negative extension - direction assumed")
                                      .arg(f, g(row.x)));
            } else {
                const double al = a * (std::numbers::pi / 180.0);
                const double rx = ex * std::cos(al) - ey * std::sin(al), ry = ex * std::sin(al) + ey * std::cos(al);
                struct Reading {
                    const char* name;
                    double dx, dy;
                };
                const Reading readings[] = {{"rotated", rx, ry}, {"rotated, reversed", -rx, -ry}, {"literal", ex, ey}};
                const Reading* chosen = nullptr;
                for (const Reading& rd : readings)
                    if (on_face(f, e.x + rd.dx, e.y + rd.dy)) {
                        chosen = &rd;
                        break;
                    }
                if (!chosen) {
                    chosen = &readings[0];
                    B.warn.append(QStringLiteral("WARN: slot on %1 x=%2 y=%3: no reading of the extension keeps the "
                                                 "slot on the face")
                                      .arg(f, g(row.x), g(row.y)));
                }
                e.dx = chosen->dx;
                e.dy = chosen->dy;
                const bool rot = chosen == &readings[0];
                const QString ext = g(ex) + QStringLiteral(",") + g(ey);
                if (rot && std::abs(a) < 2.0 && (std::abs(ex) < 1e-6 || std::abs(ey) < 1e-6)) {
                    const double off = std::hypot(ex, ey) * std::sin(std::abs(al));
                    B.warn.append(QStringLiteral("APPROX: slot with a small angle %1 on %2 at x=%3: the extension (%4) "
                                                 "lies on an axis, the rotated reading tilts the slot end %5 mm off it "
                                                 "(the DXF of such a slot is axis-parallel); DSTV convention unverified")
                                      .arg(g(a), f, g(row.x), ext, fixed(off, 2)));
                } else if (!rot) {
                    B.warn.append(QStringLiteral("APPROX: slot with angle %1 on %2 at x=%3: extension (%4) read as %5: "
                                                 "the rotated reading ends off the face")
                                      .arg(g(a), f, g(row.x), ext, QLatin1String(chosen->name)));
                } else if (std::abs(a) < 2.0) {
                    B.warn.append(QStringLiteral("APPROX: slot with a small angle %1 on %2 at x=%3: extension (%4) read "
                                                 "as rotated; unverified for angles under 2 deg")
                                      .arg(g(a), f, g(row.x), ext));
                } else if (B.code != QLatin1String("B") && !plate_frame(f)) {
                    B.warn.append(QStringLiteral("APPROX: slot with angle %1 on %2 at x=%3: extension (%4) read as "
                                                 "rotated; DSTV convention unverified (confirmed on plates only)")
                                      .arg(g(a), f, g(row.x), ext));
                }
            }
        } else if (ht == QLatin1String("s")) {
            e.kind = QStringLiteral("countersink");
            e.depth = row.depth;
            e.angle = row.slot_angle != 0.0 ? row.slot_angle : 90.0;
            if (!(e.depth > 0)) e.kind = QStringLiteral("through");
        } else if (ht == QLatin1String("g") || ht == QLatin1String("l")) {
            B.warn.append(QStringLiteral("NOTE: threaded hole on %1 x=%2 modelled as plain hole of the nominal diameter")
                              .arg(f, g(row.x)));
        } else if (const interpreter::HoleDepth hd = interpreter::hole_depth(row, walls); hd.blind) {
            e.kind = QStringLiteral("blind");
            e.depth = hd.depth;
            // The row states a depth short of the wall; the hole is cut that
            // deep from the surface of the face it was written on.
            B.warn.append(QStringLiteral("NOTE: blind hole depth %1 on %2 x=%3 measured from the face surface")
                              .arg(g(row.depth), f, g(row.x)));
        } else if (hd.beyond) {
            beyond[{row.face, row.depth, *hd.wall}].push_back(row.x);
        }
        // A row written again (the same face, place, size and kind) cuts
        // nothing the first did not: it is cut once and named, as it often
        // stands where a second hole's figures were lost.
        if (taken.insert(key_of(e)).second) out.push_back(std::move(e));
        else
            B.warn.append(QStringLiteral("WARN: hole Ø%1 (BO, %2) on face %3 at x=%4 y=%5%6 is written twice: the "
                                         "repeated row cuts nothing of the part")
                              .arg(g(e.d), interpreter::kind_of(e), f, g(e.x), g(e.y),
                                   row.line_no > 0 ? QStringLiteral(" (line %1)").arg(row.line_no) : QString()));
    }

    // 2. A depth beyond the wall is cut through the wall, and named.
    for (const auto& [k, xs] : beyond) {
        QStringList at;
        for (size_t i = 0; i < xs.size() && i < 8; ++i) at << g(xs[i]);
        if (xs.size() > 8) at << QStringLiteral("…");
        B.warn.append(QStringLiteral("NOTE: %1 hole(s) on %2 at x=%3 state the depth %4, more than the wall %5: "
                                     "drilled through")
                          .arg(n(static_cast<long long>(xs.size())), std::get<0>(k), at.join(QLatin1Char(',')),
                               g(std::get<1>(k)), g(std::get<2>(k))));
    }

    // 3. Slot summary of a plate.
    const long n_slots = std::count_if(out.begin(), out.end(),
                                       [](const interpreter::SpecHole& e) { return e.kind == QLatin1String("slot"); });
    if (n_slots > 0 && B.code == QLatin1String("B"))
        B.warn.append(QStringLiteral("NOTE: %1 slotted hole(s): the two values behind the depth field are read as the "
                                     "centre-to-centre extension (dx, dy) of the slot in the face x / y%2; this reading "
                                     "is the best of five against the customer DXF in 141 of 143 plates with slots (the "
                                     "DXF may draw a slot 1 mm wider than the NC1)")
                          .arg(n_slots)
                          .arg(rotated_any ? QStringLiteral(" (rotated by the rotation value of the row when it has one)")
                                           : QString()));

    // 4. Relief discs.
    for (const ReliefHole& rh : B.relief_holes) {
        interpreter::SpecHole e;
        e.f = rh.face;
        e.side = rh.source;
        e.x = rh.cx;
        e.y = rh.cy;
        e.d = 2 * rh.r;
        e.kind = QStringLiteral("through");
        e.relief = true;
        if (taken.insert(key_of(e)).second) out.push_back(std::move(e));
    }

    // 5. Relief notes.
    if (B.reflex > 0)
        B.warn.append(QStringLiteral("NOTE: %1 corner relief circle(s) at inner corners of the plate outline are not cut: "
                                     "the customer DXF and the Tekla part weight of the 7 plates with such circles that "
                                     "have a reference have the sharp corner, not the disc")
                          .arg(B.reflex));
    if (!B.relief_holes.empty()) {
        int n_rel = 0;
        std::vector<double> big;
        for (const interpreter::SpecHole& e : out) {
            if (!e.relief) continue;
            ++n_rel;
            if (B.code == QLatin1String("B") &&
                !interpreter::relief_size_ok(e.d / 2.0, B.t_of(e.f), interpreter::Dims{B.L, B.h}))
                big.push_back(e.d / 2.0);
        }
        QString line = QStringLiteral("NOTE: %1 corner relief circle(s) cut as holes of the relief diameter").arg(n_rel);
        if (!big.empty())
            line += QStringLiteral(
                        "; %1 of them (R %2) are larger than any drawing relief (R <= %3, %4 of the plate "
                        "side): circular cut-outs of the plate, never taken for a corner relief")
                        .arg(big.size())
                        .arg(g(*std::max_element(big.begin(), big.end())), g(interpreter::RELIEF_MAX_R),
                             g(interpreter::RELIEF_MAX_FRAC));
        B.warn.append(line);
    }

    // 6. The header length against the outer contours.
    bool any = false;
    double xmin = 0.0, xmax = 0.0;
    for (const auto& [k, fs] : B.res_faces)
        for (const interpreter::Pt& p : fs.ak) {
            xmin = any ? std::min(xmin, p.x) : p.x;
            xmax = any ? std::max(xmax, p.x) : p.x;
            any = true;
        }
    if (any && !B.header_ends && (std::abs(xmax - B.L) > 0.05 || xmin < -0.05))
        B.warn.append(QStringLiteral("NOTE: header length %1 differs from AK x-range %2..%3; AK used")
                          .arg(g(B.L), g(xmin), g(xmax)));

    // 7. Touching holes.
    std::vector<interpreter::HoleMap> plain(out.begin(), out.end());
    const int touching = interpreter::separate_tangent_holes(plain);
    for (size_t k = 0; k < out.size(); ++k) out[k].d = plain[k].d;
    if (touching > 0)
        B.warn.append(QStringLiteral("NOTE: %1 pair(s) of holes touch each other (centre distance = sum of the radii): "
                                     "both widened by 0.004 mm so that the web between them is not a zero-width bridge "
                                     "(the part would not be a valid solid)")
                          .arg(touching));

    // Overlapping holes: cut as one opening per group (the solid builder),
    // counted here; beyond any real part the part is refused.
    {
        const interpreter::HoleOverlaps ov = interpreter::overlapping_holes(
            std::span<const interpreter::HoleMap>(plain), interpreter::MAX_HOLE_OVERLAPS);
        if (ov.capped)
            throw interpreter::Unsupported(
                QStringLiteral("more than %1 pairs of holes overlap each other (no real part has as "
                               "many; cutting them would take far too long)")
                    .arg(interpreter::MAX_HOLE_OVERLAPS));
        std::map<QString, std::pair<std::set<size_t>, size_t>> per_face;  // holes, pairs
        for (const auto& [i, j] : ov.pairs) {
            auto& pf = per_face[out[i].f];
            pf.first.insert(i);
            pf.first.insert(j);
            ++pf.second;
        }
        for (const auto& [f, pf] : per_face) {
            const interpreter::SpecHole& first = out[*pf.first.begin()];
            B.warn.append(QStringLiteral("NOTE: %1 hole(s) on %2 overlap other holes (%3 pair(s), the first at x=%4 "
                                         "y=%5): each group of overlapping holes is cut as one opening")
                              .arg(pf.first.size())
                              .arg(f)
                              .arg(pf.second)
                              .arg(g(first.x), g(first.y)));
        }
    }

    // 8. Holes off their face, then every other one held against it.
    std::vector<bool> centre_off(out.size(), false);
    for (size_t k = 0; k < out.size(); ++k)
        if (!on_face(out[k].f, out[k].x, out[k].y)) {
            centre_off[k] = true;
            B.warn.append(QStringLiteral("WARN: hole on %1 x=%2 y=%3 lies outside the face contour box")
                              .arg(out[k].f, g(out[k].x), g(out[k].y)));
        }
    hold_holes_to_faces(B, centre_off);
}

}  // namespace nc1::builder::detail
