// The shortened view: planning the breaks and drawing a break mark.

#include <QPainterPath>

#include "viewer/nc1_kreslenie/bocny.hpp"
#include "viewer/nc1_kreslenie/nc1_pohlad.hpp"
#include "viewer/nc1_kreslenie/skratenie.hpp"

namespace viewer::nc1_kreslenie {

void Nc1Pohlad::nastav_skratit(bool on) {
    _skratit = on;
    update();
}

void Nc1Pohlad::nastav_skratenie(const QRectF& rect) {
    Skratenie s = planuj_skratenie(_model ? &*_model : nullptr, rect.width(), rect.height(), _prierez(),
                                   [this](const QString& face) { return _ohyby_pohladu(face); });
    _skrat = std::move(s.skrat);
    _zlomy = std::move(s.zlomy);
}

void Nc1Pohlad::_kresli_zlom(QPainter& p, double X, double top, double bot) const {
    const Paleta& c = paleta();
    p.fillRect(QRectF(X - 5, top - 2, 10, bot - top + 4), c.BG);
    p.setPen(_pen(c.FG, 1));
    const double mid = (top + bot) / 2.0;
    for (double dx : {-4.0, 4.0}) {
        QPainterPath path(QPointF(X + dx, top - 6));
        path.lineTo(X + dx, mid - 5);
        path.lineTo(X + dx + 3, mid - 2);
        path.lineTo(X + dx - 3, mid + 2);
        path.lineTo(X + dx, mid + 5);
        path.lineTo(X + dx, bot + 6);
        p.drawPath(path);
    }
}

}  // namespace viewer::nc1_kreslenie
