#include "viewer/nc1_kreslenie/kreslenie.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <cmath>
#include <numbers>
#include <string>

#include <QRegularExpression>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "nc1/parser.hpp"
#include "viewer/nc1_kreslenie/format.hpp"
#include "viewer/nc1_kreslenie/obrys.hpp"
#include "viewer/nc1_kreslenie/zozadu.hpp"

namespace viewer::nc1_kreslenie {

std::optional<Rozlozenie> rozloz_stranu(const QRectF& rect, const std::vector<double>& sirky, double L,
                                        std::optional<double> sirka_prierezu, double od) {
    const auto n = static_cast<double>(sirky.size());
    double widths = 0.0;
    for (double w : sirky) widths += w;
    const double avail_w = rect.width() - ML - MR;
    const double avail_h = rect.height() - MT - MB - n * ROW - GAP * (n - 1);
    if (!(avail_w >= 20) || !(avail_h >= 20) || !(L > 0) || !(widths > 0)) return std::nullopt;
    double s = std::min(avail_w / L, avail_h / widths);
    // The side view keeps 40 px beyond itself for its height dimension.
    if (sirka_prierezu) s = std::min(s, (avail_w - BOK_MEDZERA - 40) / (L + *sirka_prierezu));
    if (!std::isfinite(s) || !(s > 0)) return std::nullopt;
    Rozlozenie out;
    out.s = s;
    out.x0 = rect.x() + ML - s * od;
    double y = rect.y() + MT;
    for (double w : sirky) {
        const double top = y, bot = y + s * w;
        out.pasy.emplace_back(top, bot);
        y = bot + ROW + GAP;
    }
    return out;
}

RozsahDielu rozsah_dielu(const DrawingModel& m) {
    const double L = m.length;
    // The x extent of contours (arcs included) and holes, each kind apart.
    struct Rozsah {
        double lo = std::numeric_limits<double>::infinity(), hi = -std::numeric_limits<double>::infinity();
        void pridaj(double a, double b) {
            if (std::isfinite(a)) lo = std::min(lo, a);
            if (std::isfinite(b)) hi = std::max(hi, b);
        }
    } obrysy, ostatne;
    auto kontura = [](Rozsah& r, const Contour& c) {
        const BodyObrysu pts(c);
        const double smer = smer_obrysu(c);
        for (size_t i = 0; i < pts.size(); ++i) {
            const ContourPoint& a = pts[i];
            const ContourPoint& b = pts[(i + 1) % pts.size()];
            r.pridaj(a.x, a.x);
            if (const std::optional<Obluk> o = obluk_segmentu(a.x, a.y, b.x, b.y, a.radius * smer)) {
                const auto [x0, x1] = x_rozsah_obluka(*o);
                r.pridaj(x0, x1);
            }
        }
    };
    for (const FaceView& v : m.views) {
        // A tube's side views carry their outline as the silhouette of the
        // shell; a view that shows only a bounding band has no outline of
        // its own.
        if (v.outlines_visible)
            for (const Contour& c : v.outlines) kontura(obrysy, c);
        for (const Contour& c : v.cutouts) kontura(ostatne, c);
        for (const auto* list : {&v.overlay_solid, &v.hidden})
            for (const Contour& c : *list)
                for (const ContourPoint& q : c.points) ostatne.pridaj(q.x, q.x);
        for (const Hole& h : v.holes) {
            const TvarDiery t = tvar_diery(h);
            ostatne.pridaj(t.x_od(), t.x_do());
        }
    }
    RozsahDielu r;
    // A start or an end within the tolerance of the dimension rows counts
    // as the part's own.
    r.od = obrysy.lo < -0.01 ? obrysy.lo : 0.0;
    r.po = r.od + L;
    if (obrysy.hi > r.po + 0.01) r.po = obrysy.hi;
    r.kresba_od = std::min(r.od, ostatne.lo);
    r.kresba_po = std::max(r.po, ostatne.hi);
    return r;
}

std::vector<PasProjekcie> pasy_projekcie(const QString& kod, const QString& face, const Header& h, bool zozadu,
                                         double W) {
    const double hh = h.height, b = h.width, tf = h.flange_thickness, tw = h.web_thickness;
    const bool web = face == QLatin1String("v");
    const bool flange = face == QLatin1String("o") || face == QLatin1String("u");
    const bool kanal = kod == QLatin1String("U") || kod == QLatin1String("C");
    std::vector<PasProjekcie> out;
    const QString o = QStringLiteral("o"), u = QStringLiteral("u"), v = QStringLiteral("v");
    if (kod == QLatin1String("I")) {
        if (web) out = {{o, hh - tf, hh}, {u, 0.0, tf}};
        if (flange) out = {{v, (b - tw) / 2.0, (b + tw) / 2.0}};
    } else if (kanal) {
        if (web) out = {{o, hh - tf, hh}, {u, 0.0, tf}};
        if (flange) out = {{v, 0.0, tw}};
    } else if (kod == QLatin1String("L")) {
        if (web) out = {{u, 0.0, tf}};
        if (face == u) out = {{v, 0.0, tf}};
    } else if (kod == QLatin1String("M")) {
        const double t = tw != 0.0 ? tw : tf;
        if (web || face == QLatin1String("h")) out = {{o, hh - t, hh}, {u, 0.0, t}};
        if (flange) out = {{QStringLiteral("h"), 0.0, t}, {v, b - t, b}};
    }
    if (zozadu && (kod == QLatin1String("L") || (kanal && flange)))
        for (PasProjekcie& p : out) p = {p.zdroj, W - p.yb, W - p.ya};
    return out;
}

QString protilahla_stena(const QString& face) {
    if (face == QLatin1String("v")) return QStringLiteral("h");
    if (face == QLatin1String("h")) return QStringLiteral("v");
    if (face == QLatin1String("o")) return QStringLiteral("u");
    if (face == QLatin1String("u")) return QStringLiteral("o");
    return {};
}

std::vector<Ohyb> ohyby_pohladu(const std::vector<Ohyb>& ohyby, const std::optional<Zrk>& zrk, const QString& face) {
    std::vector<Ohyb> out;
    for (Ohyb o : ohyby) {
        if (zrk) {
            const BodPlochy a = otoc_bod(*zrk, o.face, o.x1, o.y1);
            const BodPlochy b = otoc_bod(*zrk, o.face, o.x2, o.y2);
            o = Ohyb{a.face, a.x, a.y, b.x, b.y, -o.uhol, o.R};
        }
        if (o.face == face || (face == QLatin1String("v90") && o.face == QLatin1String("v"))) out.push_back(o);
    }
    return out;
}

QString text_ohybu(const Ohyb& o) {
    QString t = preloz(QStringLiteral("ohyb")) + QLatin1Char(' ') + g6(base::py::round(o.uhol, 2)) +
                QString::fromUtf8("°");
    if (o.R != 0.0) t += QStringLiteral(" R") + g6(base::py::round(o.R, 2));
    if (std::fabs(o.y1 - o.y2) < 0.01 && std::fabs(o.x1 - o.x2) >= 0.01)
        t += QString::fromUtf8(" · y ") + g6(base::py::round(o.y1, 2));
    return t;
}

double polsirka_zony(double R, double t, double uhol) {
    return (R + t / 2.0) * (std::fabs(uhol) * std::numbers::pi / 180.0) / 2.0;
}

std::optional<std::pair<double, double>> bod_znacky(const QString& riadok) {
    // The figures as the NC1 reading reads a KO or PU row, the two of one
    // form (it names every row that is none): a face letter, x with its
    // reference-edge letter, y.
    const std::optional<std::vector<double>> v = nc1::raw_row_figures(u"PU", riadok);
    if (!v) return std::nullopt;
    return std::pair{(*v)[0], (*v)[1]};
}

int velkost_pisma(double sy, double h) {
    const double vyska = h != 0.0 ? h : 10.0;
    return cele(std::max(9.0, std::min(60.0, sy * vyska)));
}

}  // namespace viewer::nc1_kreslenie
