// The cross-section side view beside the face views.

#include <QPainterPath>

#include "viewer/nc1_kreslenie/bocny.hpp"
#include "viewer/nc1_kreslenie/format.hpp"
#include "viewer/nc1_kreslenie/paleta_detail.hpp"
#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"

namespace viewer::nc1_kreslenie::pohlad {

const Section* Nc1Pohlad::_prierez() const { return prierez(_model ? &*_model : nullptr); }

void Nc1Pohlad::_kresli_bocny(QPainter& p, const Section& sec, double X0, double sy) const {
    if (_pasy.empty()) return;
    const Pas* pas = &_pasy.front();
    for (const Pas& q : _pasy)
        if (q.face == QLatin1String("v")) {
            pas = &q;
            break;
        }
    const double bot = pas->bot * _zoom + _pan.y();
    const double h = sec.height;
    const bool otoceny = _zrk.has_value();
    auto bod = [&](double xx, double yy) {
        const Point2 q = bod_prierezu(sec, otoceny, X0, bot, sy, xx, yy);
        return QPointF(q.x, q.y);
    };
    const Paleta& c = paleta();
    p.setPen(_pen(c.FG, 2));
    p.setBrush(Qt::NoBrush);

    if (sec.kind == QLatin1String("ring")) {
        const QPointF stred = bod(sec.diameters.first / 2.0, sec.diameters.first / 2.0);
        for (double d : {sec.diameters.first, sec.diameters.second})
            if (d > 0) p.drawEllipse(stred, sy * d / 2.0, sy * d / 2.0);
    } else {
        const double tf = _hdr ? _hdr->flange_thickness : 0.0;
        const std::optional<QRectF> orez = orez_prierezu(sec, _bez_pasnic, tf, _dno_stojiny, X0, bot, sy);
        for (const Polyline& poly : sec.polygons) {
            if (poly.empty()) continue;
            QPainterPath path(bod(poly[0].x, poly[0].y));
            for (size_t i = 1; i < poly.size(); ++i) path.lineTo(bod(poly[i].x, poly[i].y));
            path.closeSubpath();
            if (orez) {
                QPainterPath clip;
                clip.addRect(*orez);
                for (const QPolygonF& part : path.intersected(clip).toFillPolygons()) p.drawPolygon(part);
            } else {
                p.drawPath(path);
            }
        }
    }

    p.setPen(_pen(c.AXIS, 1, Qt::DashDotLine));
    const QPointF a = bod(0.0, h / 2.0), b = bod(sec.width, h / 2.0);
    p.drawLine(QPointF(std::min(a.x(), b.x()) - 6, a.y()), QPointF(std::max(a.x(), b.x()) + 6, a.y()));

    p.setPen(_pen(c.DIM));
    const QFontMetrics fm = p.fontMetrics();
    const QString t_sirka = g6(sec.width), t_vyska = g6(h);
    const BocneKoty k = bocne_koty(sec, otoceny, X0, bot, sy, fm.horizontalAdvance(t_sirka));
    if (k.sirka) {
        const double yd = k.y_b + 12;
        p.drawLine(QPointF(k.x_l, yd), QPointF(k.x_r, yd));
        for (double x : {k.x_l, k.x_r}) {
            p.drawLine(QPointF(x, k.y_b + MEDZERA), QPointF(x, yd + PRESAH));
            _ciarka(p, x, yd);
        }
        const QPointF bod((k.x_l + k.x_r) / 2.0 - fm.horizontalAdvance(t_sirka) / 2.0, yd - 3);
        _popis(p, {bod, bod + QPointF(0, 16), bod + QPointF(0, 16 + fm.height())}, t_sirka, c.DIM);
    }
    if (k.vyska) {
        const double xd = k.x_r + 12;
        p.drawLine(QPointF(xd, k.y_t), QPointF(xd, k.y_b));
        for (double y : {k.y_t, k.y_b}) {
            p.drawLine(QPointF(k.x_r + MEDZERA, y), QPointF(xd + PRESAH, y));
            _ciarka(p, xd, y);
        }
        const QPointF bod(xd + 5, (k.y_t + k.y_b) / 2.0 + 4);
        const double h = fm.height();
        _popis(p, {bod, bod - QPointF(0, h), bod + QPointF(0, h), bod - QPointF(fm.horizontalAdvance(t_vyska) + 10, 0)},
               t_vyska, c.DIM);
    }
}

}  // namespace viewer::nc1_kreslenie::pohlad
