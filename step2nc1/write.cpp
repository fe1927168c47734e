/*
 * Turns the header values, wall contours and holes read from a part into the text of one NC1 file.
 * nc1_text first rejects faces outside v, o, u and h, then writes the header lines, the outer
 * contours (AK), the inner contours (IK), the holes (BO) and the closing EN. The row builders
 * share contour_rows for contours and take their reference letter from the MB_ functions, by
 * section code and face. No state is kept between calls; inputs are read by const reference, and a
 * bad face or an empty contour leaves as base::ValueError.
 */
#include "step2nc1/write.hpp"
#include "step2nc1/write_detail.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>

#include "base/akost.hpp"
#include "base/errors.hpp"
#include "base/nc1field.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "nc1/model.hpp"

namespace step2nc1 {
namespace {

// Serves both as the list of accepted faces and as the order in which the blocks of each kind are
// written.
const std::array<QString, 4> kFaceOrder = {QStringLiteral("v"), QStringLiteral("o"), QStringLiteral("u"),
                                           QStringLiteral("h")};

bool known_face(const QString& f) { return std::find(kFaceOrder.begin(), kFaceOrder.end(), f) != kFaceOrder.end(); }

QString write_A(const QString& s) { return base::nc1_header_text(s); }

// Header rows of weight, surface and angles: "%11.3f", no zero guard.
QString G(double v) { return base::nc1_fixed(v, 11, 3); }

QString quote(const QString& s) { return base::py::repr(s); }

// Rows of one contour block: the closing row (first x, s; r = bevel = 0)
// appended, the letter on the first row only.
template <class Tail>
QStringList contour_rows(const char* kind, const QString& face, const walls::Rows& pts, const QString& letter,
                         Tail tail) {
    // Must come before the loop, whose closing row reads pts[0].
    if (pts.empty())
        throw base::ValueError(QStringLiteral("%1 contour of face %2 has no points").arg(QLatin1String(kind), face));
    QStringList out{QLatin1String(kind)};
    const size_t n = pts.size() + 1;
    for (size_t i = 0; i < n; ++i) {
        const bool closing = i + 1 == n;
        // Three points give four rows: the fourth repeats the first position with zero radius and
        // bevel, since no edge starts there.
        walls::Row p = closing ? walls::Row{pts[0][0], pts[0][1], 0.0, 0.0} : pts[i];
        QString row = i == 0 ? QStringLiteral("  ") + face : QStringLiteral("   ");
        row += _f(p[0], 11);
        if (i == 0) row += letter;
        row += _f(p[1], 10) + _f(p[2], 11) + tail(p, closing);
        out << row;
    }
    return out;
}

}  // namespace

QString _f(double v, int w, int d, const QString& suf) { return base::nc1_field(v, w, d, suf); }

QString MB_AK(const QString& code, const QString& face) {
    if (face == u"v" && (code == u"RO" || code == u"RU" || code == u"B" || code == u"U" || code == u"L"))
        return QStringLiteral("u");
    if (code == u"U" && (face == u"o" || face == u"u")) return QStringLiteral("o");
    if (code == u"M" && face == u"v") return QStringLiteral("o");
    return QStringLiteral("s");
}

QString MB_IK(const QString& code, const QString& face) {
    if (face == u"v" && (code == u"RO" || code == u"RU")) return QStringLiteral("u");
    return QStringLiteral("s");
}

// For a U the letters are the reverse of those in MB_AK: holes take o on the web and u on the
// flanges, outlines u on the web and o on the flanges.
QString MB_BO(const QString& code, const QString& face) {
    if (code == u"U" && face == u"v") return QStringLiteral("o");
    if (code == u"U" && (face == u"o" || face == u"u")) return QStringLiteral("u");
    return QStringLiteral("s");
}

QStringList _ak_rows(const QString& face, const walls::Rows& abs_pts, const QString& code, double t) {
    // An outer contour's radius is written relative to the direction of the
    // outline (+ convex, - concave), the rows carry the absolute sense.
    const double sense = nc1::travel_sense(abs_pts, [](const walls::Row& p) { return std::make_pair(p[0], p[1]); });
    // Works on a copy so the caller's rows keep their absolute signs. In an outline of negative
    // sense, an arc of radius -10 turns with the outline and is written as +10, convex.
    walls::Rows pts = abs_pts;
    if (sense < 0)
        for (walls::Row& p : pts) p[2] = -p[2];
    return contour_rows("AK", face, pts, MB_AK(code, face), [&](const walls::Row& p, bool) {
        // A negative bevel is paired with the wall thickness, others with 0: at t = 12, a bevel of
        // -30 is followed by 12.00.
        const double bevel_y = p[3] >= 0.0 ? 0.0 : t;
        return _f(p[3], 11) + _f(bevel_y, 11) + _f(0.0, 11) + _f(0.0, 11);
    });
}

// Radii keep their absolute sign here, unlike in _ak_rows. A bevel is passed on for code RO alone;
// other codes get 0.
QStringList _ik_rows(const QString& face, const walls::Rows& pts, const QString& code) {
    const bool ro = code == u"RO";
    return contour_rows("IK", face, pts, MB_IK(code, face), [&](const walls::Row& p, bool closing) {
        const double bevel = ro && !closing ? p[3] : 0.0;
        return _f(bevel, 11) + _f(0.0, 11) + _f(0.0, 11) + _f(0.0, 11);
    });
}

QStringList _bo_rows(const QString& face, const QString& code, const std::vector<walls::Hole>& holes) {
    const QString L = MB_BO(code, face);
    std::vector<size_t> order(holes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // By the printed coordinates: rounded as the fields round them.
    auto key = [&](size_t i) {
        return std::pair{base::py::round(holes[i].x, 2) + 0.0, base::py::round(holes[i].s, 2) + 0.0};
    };
    // Sorts by x, then s. Holes at x = 10.001 and 10.004 both count as 10.00, so s decides between
    // them; holes equal in both keep their input order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    QStringList out{QStringLiteral("BO")};
    for (size_t i : order) {
        const walls::Hole& h = holes[i];
        const QString lead = QStringLiteral("  ") + face + _f(h.x, 11) + L + _f(h.s, 10);
        const QString base = lead + _f(h.d, 11);
        if (h.kind == u"blind") {
            out << base + _f(h.depth, 10);
        } else if (h.kind == u"slot") {
            // A slot along an axis writes dx and dy with a zero angle; an oblique one writes its
            // length in dx, a zero in place of dy, and the angle.
            if (std::abs(h.slot_angle) <= 1e-6)
                out << base + _f(0.0, 10, 2, QStringLiteral("l")) + _f(h.dx, 10) + _f(h.dy, 10) + _f(0.0, 10);
            else
                out << base + _f(0.0, 10, 2, QStringLiteral("l")) + _f(h.dx, 10) + _f(0.0, 10) + _f(h.slot_angle, 10);
        } else if (h.kind == u"countersink") {
            // A countersink takes two rows at one position: the sink with its surface diameter,
            // depth and angle, then the bore with diameter d. The extra letter uses one column, so
            // the diameter field after it is 10 wide, not 11.
            out << lead + QStringLiteral("s") + _f(h.d_surface, 10) + _f(h.depth, 10) + _f(0.0, 11) + _f(0.0, 10) +
                       _f(h.angle, 10);
            out << base + _f(0.0, 10);
        } else {
            // Through holes, and any kind not named above, carry just position and diameter.
            out << base;
        }
    }
    return out;
}

QString nc1_text(const Header& hd, const Faces& faces, const std::vector<walls::Hole>& holes) {
    const QString& code = hd.code;
    const QString mark = write_A(hd.mark);
    // The loops below visit the four known faces and would silently drop anything else, so both
    // checks run before any text is built.
    for (const auto& [key, fd] : faces)
        if (!known_face(key))
            throw base::ValueError(QStringLiteral("NC1 text: unknown face %1 (faces are v, o, u, h)").arg(quote(key)));
    for (const walls::Hole& h : holes)
        if (!known_face(hole_face(h)))
            throw base::ValueError(
                QStringLiteral("NC1 text: a hole on the unknown face %1 (faces are v, o, u, h)").arg(quote(hole_face(h))));

    QStringList lines;
    lines << QStringLiteral("ST") << QStringLiteral("** ") + mark + QStringLiteral(".nc1");
    lines << QStringLiteral("  ") + write_A(hd.order) << QStringLiteral("  ") + write_A(hd.drawing);
    lines << QStringLiteral("  ") + mark << QStringLiteral("  ") + mark
          << QStringLiteral("  ") + write_A(base::akost::zapis(hd.grade));
    lines << QStringLiteral("  ") + QString::number(hd.qty) << QStringLiteral("  ") + write_A(hd.name);
    lines << QStringLiteral("  ") + code;
    // These lines are told apart by position alone, so the order matters: tf comes before tw, the
    // reverse of the parameter order in walls::extract.
    for (double v : {hd.L, hd.h, hd.b, hd.tf, hd.tw, hd.r}) lines << _f(v, 11);
    lines << G(hd.kgm) << G(hd.surface);
    for (double a : hd.angles) lines << G(a);
    for (int i = 0; i < 4; ++i) lines << QString();

    // Pointers into faces, which outlives them. The letter written is the map key, not
    // FaceData::f.
    std::vector<const walls::FaceData*> order;
    std::vector<QString> names;
    for (const QString& f : kFaceOrder)
        if (const walls::FaceData* fd = faces.get(f)) {
            order.push_back(fd);
            names.push_back(f);
        }
    // Every face's outer contours come before the first inner contour, each contour as its own
    // block.
    for (size_t i = 0; i < order.size(); ++i)
        for (const walls::Rows& ak : order[i]->aks) lines << _ak_rows(names[i], ak, code, order[i]->t);
    for (size_t i = 0; i < order.size(); ++i)
        for (const walls::Rows& ik : order[i]->iks) lines << _ik_rows(names[i], ik, code);
    // Holes are grouped by hole_face, independently of faces, so a face without contour data still
    // gets its BO block; a face without holes gets none.
    for (const QString& f : kFaceOrder) {
        std::vector<walls::Hole> own;
        for (const walls::Hole& h : holes)
            if (hole_face(h) == f) own.push_back(h);
        if (!own.empty()) lines << _bo_rows(f, code, own);
    }
    lines << QStringLiteral("EN");
    // join puts CRLF between lines, so the last one is added to end the EN line too.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

}  // namespace step2nc1
