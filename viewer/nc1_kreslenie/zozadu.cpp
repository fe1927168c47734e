#include "viewer/nc1_kreslenie/zozadu.hpp"

namespace viewer::nc1_kreslenie {

namespace {
bool is_flange(const QString& f) { return f == QLatin1String("o") || f == QLatin1String("u"); }
}  // namespace

BodPlochy otoc_bod(const Zrk& zrk, const QString& face, double x, double y, double sdy) {
    const QString& code = zrk.kod;
    if (is_flange(face)) {
        if (code == QLatin1String("L")) return {face, x, zrk.b - y - sdy};
        return {face == QLatin1String("o") ? QStringLiteral("u") : QStringLiteral("o"), x, y};
    }
    if (code == QLatin1String("M")) {
        if (face == QLatin1String("v")) return {QStringLiteral("h"), x, zrk.h - y - sdy};
        if (face == QLatin1String("h")) return {QStringLiteral("v"), x, zrk.h - y - sdy};
    }
    return {face, x, zrk.h - y - sdy};
}

bool zrkadli_y(const Zrk& zrk, const QString& face) { return !(is_flange(face) && zrk.kod != QLatin1String("L")); }

std::optional<Zrk> zrkadli_part(Part& part) {
    Header& hdr = part.header;
    if (hdr.type_code == QLatin1String("RO") || hdr.type_code == QLatin1String("RU") || hdr.type_code.isEmpty())
        return std::nullopt;
    const Zrk zrk{hdr.type_code, hdr.height, hdr.width};
    for (Contour& c : part.contours) {
        const QString before = c.face;
        const bool mirrored_y = zrkadli_y(zrk, before);
        c.face = otoc_bod(zrk, before, 0.0, 0.0).face;
        for (ContourPoint& p : c.points) {
            const BodPlochy q = otoc_bod(zrk, before, p.x, p.y);
            p.x = q.x;
            p.y = q.y;
            if (p.radius != 0.0 && p.y_suffix != QLatin1String("w") && p.y_suffix != QLatin1String("t") &&
                c.kind != QLatin1String("AK") && mirrored_y)
                p.radius = -p.radius;
        }
    }
    for (Hole& h : part.holes) {
        const double sdy = h.slot && h.slot_dy != 0.0 ? h.slot_dy : 0.0;
        const BodPlochy q = otoc_bod(zrk, h.face, h.x, h.y, sdy);
        // Where the face's y is mirrored, a turned slot turns the other way.
        if (h.slot && !(is_flange(h.face) && zrk.kod != QLatin1String("L"))) h.slot_angle = -h.slot_angle;
        h.face = q.face, h.x = q.x, h.y = q.y;
    }
    for (auto& m : part.markings) {
        // Where the face's y is mirrored, an inscription runs the other way
        // round from its point, so that it stays on the part.
        if (zrkadli_y(zrk, m.face)) m.angle = -m.angle;
        const BodPlochy q = otoc_bod(zrk, m.face, m.x, m.y);
        m.face = q.face, m.x = q.x, m.y = q.y;
    }
    // The header always holds the four cut angles (web start, web end,
    // flange start, flange end): each changes its sign.
    for (double& a : hdr.angles) a = -a;
    return zrk;
}

void zozadu_ciary(DrawingModel& m) {
    const bool swap_styles = m.type_code == QLatin1String("U") || m.type_code == QLatin1String("C") ||
                             m.type_code == QLatin1String("L");
    for (FaceView& v : m.views) {
        const bool web = v.face == QLatin1String("v") || v.face == QLatin1String("h");
        for (AuxLine& a : v.aux) {
            a.y = v.width - a.y;
            if (web && swap_styles) {
                if (a.style == QLatin1String("thin"))
                    a.style = QStringLiteral("dashed");
                else if (a.style == QLatin1String("dashed"))
                    a.style = QStringLiteral("thin");
            }
        }
    }
}

}  // namespace viewer::nc1_kreslenie
