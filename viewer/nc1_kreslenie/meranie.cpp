/*
 * Turns points on a drawn face into measurements and their Slovak texts, and converts between face
 * millimetres and widget pixels. The functions are free and keep no state: the layout comes in as
 * a Mapa or as plain scales, and the results go back by value. prichyt and diera_pod search the
 * model around a face point, the text functions take points or legs in millimetres, and
 * na_obrazovku and box_popisu give the pixel places. Distances that decide a catch are in pixels,
 * while the numbers in the texts come from millimetres, so zoom and pan don't change a measured
 * value.
 */
#include "viewer/nc1_kreslenie/meranie.hpp"

#include <algorithm>
#include <cmath>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "viewer/nc1_kreslenie/format.hpp"
#include "viewer/nc1_kreslenie/obrys.hpp"
#include "viewer/nc1_kreslenie/skratenie.hpp"

namespace viewer::nc1_kreslenie {

namespace {
using namespace Qt::StringLiterals;

}  // namespace

std::optional<QPointF> na_obrazovku(const Mapa& m, const QString& face, double x, double y) {
    for (const Pas& pas : m.pasy) {
        if (pas.face != face) continue;
        // The sign of ydir picks the edge that y is counted from. With top 100, bot 300 and sy
        // 0.5, y = 40 lands at 120 when ydir is negative and at 280 otherwise.
        const double Y = pas.ydir < 0 ? pas.top + m.sy * y : pas.bot - m.sy * y;
        // The shortening is applied to x in millimetres, before scale, zoom and pan; prichyt
        // relies on the same order.
        const double X = m.x0 + m.sx * fx(m.skrat, x);
        return QPointF(X * m.zoom + m.pan.x(), Y * m.zoom + m.pan.y());
    }
    return std::nullopt;
}

double sirka_plochy(const std::vector<Pas>& pasy, const QString& face) {
    for (const Pas& pas : pasy)
        if (pas.face == face) return pas.width;
    return 0.0;
}

BodPlochy prichyt(const DrawingModel& model, const Mapa& m, const BodPlochy& bod) {
    const double kx = m.sx * m.zoom, ky = m.sy * m.zoom;
    // X is on the drawn, shortened axis while bod.x is true; the two must not be mixed below.
    const double X = fx(m.skrat, bod.x), y = bod.y;
    struct Hrana {
        Point2 a, c;
    };
    // Contour chords are gathered during the corner pass, in true coordinates, and are used only
    // when no corner or centre is caught.
    std::vector<Hrana> hrany;
    // The start value doubles as the catch radius. The comparison is strict, so a point at exactly
    // 10 pixels isn't caught and the earlier of two equal candidates stays.
    double best = 10.0;
    std::optional<BodPlochy> vysledok;
    auto kandidat = [&](double bx, double by) {
        const double d = std::hypot((fx(m.skrat, bx) - X) * kx, (by - y) * ky);
        if (d < best) {
            best = d;
            // The candidate's own true coordinates are returned, so a snapped corner measures
            // exactly as the model holds it.
            vysledok = BodPlochy{bod.face, bx, by};
        }
    };
    for (const FaceView& v : model.views) {
        if (v.face != bod.face) continue;
        for (const auto* list : {&v.outlines, &v.cutouts})
            for (const Contour& c : *list) {
                const BodyObrysu pts(c);
                for (const ContourPoint& p : pts) kandidat(p.x, p.y);
                for (size_t i = 0; i < pts.size(); ++i) {
                    const ContourPoint& a = pts[i];
                    // The modulo joins the last point back to the first, which closes the contour.
                    // Where both are the same point the chord has zero length, which the L2 test
                    // below handles.
                    const ContourPoint& b = pts[(i + 1) % pts.size()];
                    hrany.push_back({{a.x, a.y}, {b.x, b.y}});
                }
            }
        for (const Hole& h : v.holes) {
            const Point2 stred = tvar_diery(h).stred;
            kandidat(stred.x, stred.y);
        }
    }
    // A corner or centre wins even over a closer edge: a corner 9 pixels away is taken although a
    // chord passes 1 pixel from the pointer.
    if (vysledok) return *vysledok;

    best = 6.0;
    for (const Hrana& e : hrany) {
        // Both ends are shortened first and the chord is then interpolated between them, so it is
        // straight on the drawn axis.
        const double ax = fx(m.skrat, e.a.x), cx = fx(m.skrat, e.c.x);
        const double dx = (cx - ax) * kx, dy = (e.c.y - e.a.y) * ky;
        const double L2 = dx * dx + dy * dy;
        double t = 0.0;
        // Projects the pointer onto the chord in pixels. With kx = ky = 2, a chord from (0, 0) to
        // (100, 0) and the pointer at (30, 2), t is 12000 / 40000 = 0.3 and the distance 4 pixels,
        // so it snaps to (30, 0). The clamp keeps the point between the ends, and a near-zero
        // chord keeps t = 0 instead of dividing by zero.
        if (L2 >= 1e-09) t = std::clamp(((X - ax) * kx * dx + (y - e.a.y) * ky * dy) / L2, 0.0, 1.0);
        const double px = ax + t * (cx - ax), py = e.a.y + t * (e.c.y - e.a.y);
        const double d = std::hypot((px - X) * kx, (py - y) * ky);
        if (d < best) {
            best = d;
            // px is a drawn x, so it goes back through fx_inv to give the true x that callers
            // measure with.
            vysledok = BodPlochy{bod.face, fx_inv(m.skrat, px), py};
        }
    }
    return vysledok.value_or(bod);
}

std::optional<std::pair<QString, Hole>> diera_pod(const DrawingModel& model, double sx, double sy,
                                                  const BodPlochy& bod) {
    double best = 1e9;
    std::optional<std::pair<QString, Hole>> out;
    for (const FaceView& v : model.views) {
        if (v.face != bod.face) continue;
        for (const Hole& h : diery_pohladu(v)) {
            const double d = vzdialenost_od_jadra(tvar_diery(h), {bod.x, bod.y}, sx, sy);
            // The reach grows with the hole but has a floor: at sy 0.5 a diameter of 20 gives 5 +
            // 5 = 10 and a diameter of 4 gives 3 + 5 = 8. Of several holes within reach the
            // nearest wins.
            if (d <= std::max(3.0, sy * h.diameter / 2.0) + 5.0 && d < best) {
                best = d;
                out = std::pair{bod.face, h};
            }
        }
    }
    return out;
}

QString text_sklonu(double ux, double uy) {
    // The absolute values fold every direction into 0..90 degrees, so the leg (-3, 3) reads 45
    // just as (3, 3) does.
    const double s = (ux == 0.0 && uy == 0.0) ? 0.0 : base::py::degrees(std::atan2(std::fabs(uy), std::fabs(ux)));
    return QStringLiteral("sklon ") + fixne(s, 2) + u"° k osi X  ("_s + fixne(90.0 - s, 2) + u"° k osi Y)"_s;
}

double uhol_ramien(double ux, double uy, double wx, double wy) {
    if ((ux == 0.0 && uy == 0.0) || (wx == 0.0 && wy == 0.0)) return 0.0;
    // atan2 of the cross and dot products needs no unit vectors and keeps obtuse angles: (1, 0)
    // and (-1, 1) give atan2(1, -1) = 135.
    return base::py::degrees(std::atan2(std::fabs(ux * wy - uy * wx), ux * wx + uy * wy));
}

QString text_uhla(double g, bool rozne_plochy) {
    QString t = vypln(preloz(u"uhol {u}°  (doplnok {d}°, od kolmice {k}°)"_s),
                      {{"u", fixne(g, 2)}, {"d", fixne(180.0 - g, 2)}, {"k", fixne(std::fabs(90.0 - g), 2)}});
    if (rozne_plochy) t += preloz(u"  (rôzne plochy!)"_s);
    return t;
}

double otocenie(double t1, double t2) {
    // 540 is the half turn taken off again below plus a full turn. From 350 to 10: -340 + 540 =
    // 200, less 180 is a turn of +20. An exact half turn comes out as -180.
    double s = base::py::floor_mod(t2 - t1 + 540.0, 360.0);
    if (s >= 360.0) s = 0.0;  // a remainder rounded up to the divisor
    return s - 180.0;
}

Vzdialenost vzdialenost(const QString& rezim, const BodPlochy& a, const BodPlochy& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const bool rozne = a.face != b.face;
    // Points on different faces share only x here, so every mode but "y" falls back to Δx; the
    // note is added only when the user didn't ask for x.
    if (rezim == QLatin1String("x") || (rezim != QLatin1String("y") && rozne)) {
        QString t = u"Δx = "_s + fixne(std::fabs(dx), 2) + QStringLiteral(" mm");
        if (rezim != QLatin1String("x")) t += preloz(u"  (rôzne plochy — len x)"_s);
        return {Vzdialenost::Druh::X, t};
    }
    if (rezim == QLatin1String("y")) {
        QString t = u"Δy = "_s + fixne(std::fabs(dy), 2) + QStringLiteral(" mm");
        if (rozne) t += preloz(u"  (rôzne plochy!)"_s);
        return {Vzdialenost::Druh::Y, t};
    }
    return {Vzdialenost::Druh::Priamo, fixne(std::hypot(dx, dy), 2) + u" mm   (Δx "_s + fixne(std::fabs(dx), 2) +
                                           u", Δy "_s + fixne(std::fabs(dy), 2) + QStringLiteral(")")};
}

std::vector<BodPlochy> retaz_roztece(const std::vector<BodPlochy>& body, const std::optional<BodPlochy>& kurzor) {
    std::vector<BodPlochy> out = body;
    // The empty test must precede front(); without a clicked point the pointer alone starts no
    // chain.
    if (kurzor && !body.empty() && kurzor->face == body.front().face) out.push_back(*kurzor);
    return out;
}

QString popis_useku(double dx, double dy) {
    // Below the limit the small component is at most 0.05, so the plain sum exceeds the true
    // length by no more than that.
    if (std::fabs(dx) > 0.05 && std::fabs(dy) > 0.05) return fixne(std::hypot(dx, dy), 1);
    return fixne(std::fabs(dx) + std::fabs(dy), 1);
}

std::vector<QString> priebezne_sucty(const std::vector<BodPlochy>& retaz) {
    std::vector<QString> out;
    out.reserve(retaz.size());
    double sucet = 0.0;
    for (size_t i = 0; i < retaz.size(); ++i) {
        if (i == 0) {
            out.push_back(QStringLiteral("0"));
            continue;
        }
        // The sum stays unrounded and only its text is rounded, so rounding errors don't pile up
        // along the chain.
        sucet += std::hypot(retaz[i].x - retaz[i - 1].x, retaz[i].y - retaz[i - 1].y);
        out.push_back(u"Σ "_s + fixne(sucet, 1));
    }
    return out;
}

QStringList suhrn_roztece(const std::vector<BodPlochy>& retaz) {
    double spolu = 0.0;
    for (size_t i = 1; i < retaz.size(); ++i)
        spolu += std::hypot(retaz[i].x - retaz[i - 1].x, retaz[i].y - retaz[i - 1].y);
    // Guards front() and back() below; fewer than two points have no segment and give no rows.
    if (retaz.size() < 2) return {};
    const BodPlochy& a = retaz.front();
    const BodPlochy& b = retaz.back();
    // The first row adds up the path, the second compares only the end points: x = 0, 50, 20 gives
    // a total of 80 but Δx 30.
    return {vypln(preloz(u"rozteč: {n} úsekov, spolu {s} mm"_s),
                  {{"n", QString::number(static_cast<qsizetype>(retaz.size() - 1))}, {"s", fixne(spolu, 2)}}),
            vypln(preloz(u"od prvého bodu: Δx {dx}  Δy {dy}"_s),
                  {{"dx", fixne(std::fabs(b.x - a.x), 2)}, {"dy", fixne(std::fabs(b.y - a.y), 2)}})};
}

QStringList riadky_od_hran(const BodPlochy& nc1, double L, double w) {
    // Nothing is clamped: a point past the end or the far edge shows a negative remainder.
    return {vypln(preloz(u"plocha {f}:  x = {x}   y = {y} mm"_s),
                  {{"f", nc1.face}, {"x", fixne(nc1.x, 2)}, {"y", fixne(nc1.y, 2)}}),
            vypln(preloz(u"od začiatku {x}  ·  od konca {k}"_s), {{"x", fixne(nc1.x, 2)}, {"k", fixne(L - nc1.x, 2)}}),
            vypln(preloz(u"od hrany y=0: {y}  ·  od druhej hrany: {w}"_s),
                  {{"y", fixne(nc1.y, 2)}, {"w", fixne(w - nc1.y, 2)}})};
}

QString riadok_diery(const Hole& h, const BodPlochy& nc1) {
    const double sdy = h.slot ? h.slot_dy : 0.0;
    QString t = u"Ø "_s + g6(h.diameter);
    if (h.slot) {
        // The elongation is a length: a slot stretched towards -x reads +40.
        t += vypln(preloz(u"  ovál +{dx}"_s), {{"dx", g6(std::fabs(h.slot_dx))}});
        if (sdy != 0.0) t += QStringLiteral("/") + g6(std::fabs(sdy));
    }
    // Stays null for any other hole type, and the row then names no type.
    const char* typ = nullptr;
    if (h.hole_type == QLatin1String("g"))
        typ = "závit";
    else if (h.hole_type == QLatin1String("l"))
        typ = "závit ľavý";
    else if (h.hole_type == QLatin1String("s"))
        typ = "zahĺbenie";
    else if (h.hole_type == QLatin1String("m"))
        typ = "značka";
    if (typ) t += QStringLiteral("  ") + preloz(base::to_q(typ));
    if (h.depth != 0.0) t += vypln(preloz(u"  hĺbka {h}"_s), {{"h", g6(h.depth)}});
    t += QStringLiteral("   (NC1: ") + nc1.face + QStringLiteral("  x ") + g6(nc1.x) + QStringLiteral("  y ") +
         g6(nc1.y) + QStringLiteral(")");
    return t;
}

QString poznamka_ovalu() { return preloz(u"pri ovále: súradnice NC1 = stred prvého polkruhu"_s); }

QRectF box_popisu(const QPointF& pos, double sirka_textu, double vyska_riadku, int riadkov, double sirka,
                  double vyska, bool pod) {
    const double w = sirka_textu + 10.0;
    const double h = vyska_riadku * riadkov + 6.0;
    // The right limit wins over the 12 pixel offset: at x = 300 with text 100 wide in a widget of
    // 400, the box starts at min(312, 286) = 286.
    const double x = std::min(pos.x() + 12.0, sirka - w - 4.0);
    const double y = pod ? std::min(pos.y() + 12.0 + vyska_riadku + 8.0, vyska - h - 4.0)
                         : std::max(pos.y() - h - 8.0, 4.0);
    return QRectF(x, y, w, h);
}

QString pokyn_merania(const QString& rezim) {
    struct Riadok {
        const char* kluc;
        const char* nazov;
        // Null stands for the common two-click procedure, filled in at the end.
        const char* postup;
    };
    static constexpr Riadok tabulka[] = {
        {"volne", "Meranie: vzdialenosť", nullptr},
        {"x", "Meranie: len v osi X", nullptr},
        {"y", "Meranie: len v osi Y", nullptr},
        {"uhol", "Meranie: uhol", " — klik bod A, klik vrchol, klik bod B (po 2 bodoch sklon k osi X)"},
        {"bod", "Meranie: súradnice bodu", " — klik bod: súradnice NC1 a vzdialenosť od hrán"},
        {"diera", "Meranie: info o diere", " — klik na dieru: Ø, typ, súradnice NC1, vzdialenosť od hrán"},
        {"roztec", "Meranie: rozteč (reťaz)", " — klikaj body za sebou (diery, rohy), dĺžky úsekov a súčet"},
    };
    // A key the table does not know measures like a two-point mode; it has
    // no name of its own.
    QString nazov;
    const char* postup = nullptr;
    for (const Riadok& r : tabulka)
        if (rezim == QLatin1String(r.kluc)) {
            nazov = preloz(base::to_q(r.nazov));
            postup = r.postup;
        }
    // No separator is added here, so each part has to carry its own leading space and dash, in
    // translation too.
    return nazov + preloz(base::to_q(postup ? postup : " — klik bod A, klik bod B")) +
           preloz(u" (prichytí sa k rohu / stredu diery); pravé tlačidlo alebo Esc zruší"_s);
}

}  // namespace viewer::nc1_kreslenie
