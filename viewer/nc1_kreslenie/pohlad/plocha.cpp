// The drawing of one face view in its band: the face letter, auxiliary
// lines trimmed to the material, outlines and cut-outs with their arcs (cut
// back to the section's nominal size where they overhang it), bevel edges
// of plates, a tube side view's shell lines and holes, the hole symbols,
// then the marking and the bend lines.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

#include <QPainterPath>

#include "viewer/nc1_kreslenie/format.hpp"
#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"
#include "viewer/nc1_kreslenie/obrys.hpp"
#include "viewer/nc1_kreslenie/obrys_detail.hpp"
#include "viewer/nc1_kreslenie/paleta_detail.hpp"
#include "viewer/nc1_kreslenie/zozadu.hpp"

namespace viewer::nc1_kreslenie::pohlad {

namespace {
bool bez_pismena(const QString& kod, const FaceView& v) {
    return kod == QLatin1String("B") || kod == QLatin1String("RO") || kod == QLatin1String("RU") ||
           !v.nazov.isEmpty();
}
}  // namespace

void Nc1Pohlad::_pohlad(QPainter& p, const FaceView& v, double x0, double top, double bot, double sx, double sy) {
    const Paleta& c = paleta();
    const MapaX tx = [this, x0, sx](double x) { return x0 + sx * _fx(x); };
    const MapaY ty = _ty(v, top, bot, sy);
    const QString kod = _model ? _model->type_code : QString();
    const bool holy = bez_pismena(kod, v);

    if (!holy) {
        const QString pismeno = _zrk ? otoc_bod(*_zrk, v.face, 0.0, 0.0).face : v.face;
        const QPointF stred(x0 - ML + 12, (top + bot) / 2.0);
        p.setPen(_pen(c.AXIS, 1.0));
        p.drawEllipse(stred, 8.0, 8.0);
        p.drawText(QRectF(stred.x() - 8, stred.y() - 8, 16, 16), Qt::AlignCenter, pismeno);
    }

    if (!v.outlines.empty()) {
        double xmin = v.outlines.front().x_min(), xmax = v.outlines.front().x_max();
        for (const Contour& o : v.outlines) xmin = std::min(xmin, o.x_min()), xmax = std::max(xmax, o.x_max());
        for (const AuxLine& a : v.aux) {
            const double Y = ty(a.y);
            if (a.style == QLatin1String("axis")) {
                p.setPen(_pen(c.AXIS, 1, Qt::DashDotLine));
                p.drawLine(QPointF(tx(xmin) - 8, Y), QPointF(tx(xmax) + 8, Y));
                continue;
            }
            p.setPen(_pen(c.FG, 1, a.style == QLatin1String("dashed") ? Qt::DashLine : Qt::SolidLine));
            for (const auto& [xa, xb] : nc1::scanline_segments(v.outlines, a.y))
                p.drawLine(QPointF(tx(xa), Y), QPointF(tx(xb), Y));
        }
    }

    p.setPen(_pen(c.FG, 2));
    p.setBrush(Qt::NoBrush);
    std::optional<QPainterPath> orez;
    if (_hdr && !holy) {
        const bool pasnica = v.face == QLatin1String("o") || v.face == QLatin1String("u");
        const double nom = pasnica ? _hdr->width : _hdr->height;
        if (nom > 0) {
            const double ya = std::min(ty(0.0), ty(nom)), yb = std::max(ty(0.0), ty(nom));
            orez.emplace();
            orez->addRect(QRectF(-1000000.0, ya + 0.75, 2000000.0, yb - ya - 1.5));
        }
    }
    for (const auto* list : {&v.outlines, &v.cutouts})
        for (const Contour& k : *list) {
            const BodyObrysu pts(k);
            if (pts.size() < 2) continue;
            QPainterPath path;
            path.setFillRule(Qt::OddEvenFill);
            path.moveTo(tx(pts[0].x), ty(pts[0].y));
            const double smer = smer_obrysu(k);
            // Large arcs get as many points as keep the drawn polygon within
            // a quarter of a pixel of the arc (contours of a few hundred
            // rows; the others keep 16 points per arc).
            const bool jemne = pts.size() <= 500;
            for (size_t i = 0; i < pts.size(); ++i) {
                const ContourPoint& a = pts[i];
                const ContourPoint& b = pts[(i + 1) % pts.size()];
                const double r = a.radius * smer;
                if (r == 0.0) {
                    path.lineTo(tx(b.x), ty(b.y));
                    continue;
                }
                int n = 16;
                if (jemne)
                    if (const std::optional<Obluk> o = obluk_segmentu(a.x, a.y, b.x, b.y, r))
                        n = bodov_obluka(*o, std::max(sx, sy));
                for (const Point2& q : _obluk_body(a.x, a.y, b.x, b.y, r, n)) path.lineTo(tx(q.x), ty(q.y));
            }
            path.closeSubpath();
            const QRectF okolie = _rect_kreslenia.adjusted(-2000, -2000, 2000, 2000);
            if (pts.size() > 2000 || !okolie.contains(path.boundingRect())) {
                // Thousands of points, or far beyond the area (a damaged
                // file): only the pieces of its edges inside the area (and
                // the section's band) are drawn, each once per half pixel.
                QRectF r = _rect_kreslenia.adjusted(-50, -50, 50, 50);
                if (orez) r = r.intersected(orez->boundingRect());
                // A piece that repeats the last one drawn within half a pixel
                // (edges zigzagging within one pixel column) is left out.
                std::optional<QLineF> posledna;
                for (const QPolygonF& poly : path.toSubpathPolygons())
                    for (qsizetype j = 0; j + 1 < poly.size(); ++j) {
                        const std::optional<QLineF> l = orezana_usecka(poly[j], poly[j + 1], r);
                        if (!l || (posledna && opakuje_usecku(*posledna, *l))) continue;
                        p.drawLine(*l);
                        posledna = l;
                    }
            } else if (!orez || orez->contains(path.boundingRect())) {
                p.drawPath(path);
            } else {
                for (const QPolygonF& poly : path.intersected(*orez).toSubpathPolygons()) p.drawPolygon(poly);
            }
        }

    if (_plech && _hdr) {
        for (const Contour& k : v.outlines)
            for (const UkosCiara& u : _ukos_ciary(k, _hdr->width)) {
                p.setPen(u.visible ? _pen(c.FG, 1.4) : _pen(c.FG, 1, Qt::DashLine));
                p.drawLine(QPointF(tx(u.a.x), ty(u.a.y)), QPointF(tx(u.b.x), ty(u.b.y)));
            }
    }

    auto ciara = [&](const Polyline& pl) {
        if (pl.empty()) return;
        QPainterPath path(QPointF(tx(pl[0].x), ty(pl[0].y)));
        for (size_t i = 1; i < pl.size(); ++i) path.lineTo(tx(pl[i].x), ty(pl[i].y));
        p.drawPath(path);
    };
    p.setPen(_pen(c.FG, 1, Qt::DashLine));
    for (const Polyline& pl : v.plast_skryte) ciara(pl);
    p.setPen(_pen(c.FG, 1.4));
    for (const Polyline& pl : v.plast_viditelne) ciara(pl);

    for (const ShellHole& d : v.plast_diery) {
        // From end to end through the drawn x, so that nothing is drawn at
        // true length across a break.
        const double x0 = tx(d.x - (d.d + d.ex) / 2.0), x1 = tx(d.x + (d.d + d.ex) / 2.0);
        const double hh = std::max(sy * d.ph, 1.0);
        const double X = tx(d.x), Y = ty(d.z);
        p.setPen(d.visible ? _pen(c.FG, 1.6) : _pen(c.FG, 1, Qt::DashLine));
        p.drawRoundedRect(QRectF(x0, Y - hh / 2.0, x1 - x0, hh), sx * d.d / 2.0, hh / 2.0);
        p.setPen(_pen(c.AXIS, 1, Qt::DashDotLine));
        p.drawLine(QPointF(X, Y - hh / 2.0 - 4), QPointF(X, Y + hh / 2.0 + 4));
    }

    _kresli_diery(p, v, tx, ty, sx, sy);
    _kresli_oznacenie(p, v, tx, ty, sy);
    _kresli_ohyby_ciary(p, v, tx, ty);
}

void Nc1Pohlad::_kresli_diery(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty, double sx,
                              double sy) {
    const Paleta& c = paleta();
    if (_zjednodusene) {
        _kresli_diery_zjednodusene(p, v, tx, ty, sx, sy);
        return;
    }
    for (const Contour& k : v.cutouts) {
        const std::optional<Kruh> kruh = kruh_obrysu(k);
        if (!kruh) continue;
        p.setPen(_pen(c.AXIS, 1, Qt::DashDotLine));
        const double X = tx(kruh->x), Y = ty(kruh->y);
        p.drawLine(QPointF(X - sx * kruh->d / 2.0 - 4, Y), QPointF(X + sx * kruh->d / 2.0 + 4, Y));
        p.drawLine(QPointF(X, Y - sy * kruh->d / 2.0 - 4), QPointF(X, Y + sy * kruh->d / 2.0 + 4));
    }

    const FaceValues steny = steny_dielu(_hdr);
    for (const Hole& h : v.holes) {
        const TvarDiery tvar = tvar_diery(h);
        const double sdx = tvar.sdx, sdy = tvar.sdy;
        const double uhol = tvar.uhol;
        const bool otoceny = uhol != 0.0;
        // Centred on the middle of a slot, half its (turned) elongation away
        // from the NC1 position.
        const double cx = tx(tvar.stred.x), cy = ty(tvar.stred.y);
        const double rx = sx * h.diameter / 2.0, ry = sy * h.diameter / 2.0;
        const bool sel = _vyber && _vyber->face == v.face && std::fabs(_vyber->x - h.x) < 0.05 &&
                         std::fabs(_vyber->y - h.y) < 0.05;
        const QString typ = h.hole_type.toLower();
        const bool slepa = slepa_diera(h, steny);
        if (sel)
            p.setPen(_pen(c.SEL, 3));
        else if (typ == QLatin1String("s"))
            p.setPen(_pen(c.FG, 1.0));
        else
            p.setPen(_pen(c.FG, 1.6, slepa ? Qt::DashLine : Qt::SolidLine));
        const QPointF stred(cx, cy);
        ++_kreslene_diery;
        if (typ == QLatin1String("m")) {
            _krizik(p, stred, sel ? c.SEL : c.MARK);
            continue;
        }
        if (std::min(rx, ry) >= 2.0) {
            if (h.slot) {
                const double w = sx * (h.diameter + sdx), hh = sy * (h.diameter + sdy);
                if (otoceny) {
                    p.save();
                    p.translate(cx, cy);
                    // Turned as the face's y runs on the screen: up in views
                    // drawn upward, down in the others, so that both ends sit
                    // on their NC1 centres.
                    p.rotate(v.y_dir < 0 ? uhol : -uhol);
                    p.drawRoundedRect(QRectF(-w / 2.0, -hh / 2.0, w, hh), rx, ry);
                    p.restore();
                } else {
                    // From end to end through the drawn x (never at true
                    // length across a break).
                    const double x0 = tx(tvar.x_od()), x1 = tx(tvar.x_do());
                    p.drawRoundedRect(QRectF(x0, cy - hh / 2.0, x1 - x0, hh), rx, ry);
                }
            } else if (typ == QLatin1String("g") || typ == QLatin1String("l")) {
                p.drawEllipse(stred, 0.85 * rx, 0.85 * ry);
                p.setPen(_pen(sel ? c.SEL : c.FG, 1.0));
                p.drawArc(QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry), 0, 4320);
            } else {
                p.drawEllipse(stred, rx, ry);
            }
        } else {
            p.drawLine(QPointF(cx - 4, cy), QPointF(cx + 4, cy));
            p.drawLine(QPointF(cx, cy - 4), QPointF(cx, cy + 4));
            if (sel) p.drawEllipse(stred, 6.0, 6.0);
        }
        const double r = std::max({rx, ry, 2.0});
        p.setPen(_pen(c.AXIS, 1, Qt::DashDotLine));
        p.drawLine(QPointF(cx - r - 4, cy), QPointF(cx + r + 4, cy));
        p.drawLine(QPointF(cx, cy - r - 4), QPointF(cx, cy + r + 4));
    }
}

void Nc1Pohlad::_kresli_diery_zjednodusene(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty,
                                           double sx, double sy) {
    // Each hole as its circle (a slot as its rounded outline), none of them
    // twice on one pixel: what is drawn is bounded by the area, not by the
    // file. The selected hole keeps its mark.
    const Paleta& c = paleta();
    const QRectF plocha = _rect_kreslenia.adjusted(-20, -20, 20, 20);
    std::unordered_set<std::uint64_t> kreslene;
    kreslene.reserve(std::min<size_t>(v.holes.size(), 1u << 20));
    std::vector<QPointF> body;  // holes smaller than a few pixels, drawn in one call
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(_pen(c.FG, 1.0));
    for (const Hole& h : v.holes) {
        const TvarDiery tvar = tvar_diery(h);
        const double cx = tx(tvar.stred.x), cy = ty(tvar.stred.y);
        if (!std::isfinite(cx) || !std::isfinite(cy) || !plocha.contains(cx, cy)) continue;
        const double rx = std::max(1.0, sx * h.diameter / 2.0), ry = std::max(1.0, sy * h.diameter / 2.0);
        const double w = h.slot ? sx * (h.diameter + tvar.sdx) : 2 * rx, hh = h.slot ? sy * (h.diameter + tvar.sdy) : 2 * ry;
        const auto kluc = [](double a) { return static_cast<std::uint64_t>(std::clamp(a + 32768.0, 0.0, 65535.0)); };
        const std::uint64_t k = kluc(cx) | kluc(cy) << 16 | kluc(w) << 32 | kluc(hh) << 48;
        if (!kreslene.insert(k).second) continue;
        ++_kreslene_diery;
        if (std::max(w, hh) < 3.0)
            body.emplace_back(cx, cy);
        else
            p.drawRoundedRect(QRectF(cx - w / 2.0, cy - hh / 2.0, w, hh), rx, ry);
    }
    if (!body.empty()) p.drawPoints(body.data(), static_cast<int>(body.size()));
    p.restore();
    if (_vyber && _vyber->face == v.face) {
        p.setPen(_pen(c.SEL, 3));
        p.drawEllipse(QPointF(tx(_vyber->x), ty(_vyber->y)), 6.0, 6.0);
    }
}

}  // namespace viewer::nc1_kreslenie::pohlad
