// Screen-to-part mapping, the hole hit test, mouse and wheel. Hit tests,
// zoom and pan by the mouse are not built yet; a double click fits the part.

#include <QMouseEvent>
#include <QWheelEvent>

#include "viewer/nc1_kreslenie/nc1_pohlad.hpp"

namespace viewer::nc1_kreslenie {

std::optional<BodNaMm> Nc1Pohlad::_na_mm(const QPointF& pos) const {
    if (_sx == 0.0 || _sy == 0.0 || _zoom == 0.0) return std::nullopt;
    const QPointF q = (pos - _pan) / _zoom;
    for (const Pas& pas : _pasy) {
        if (q.y() < pas.top - 6 || q.y() > pas.bot + 6) continue;
        const double x = _fx_inv((q.x() - _x0) / _sx);
        const double y = pas.ydir < 0 ? (q.y() - pas.top) / _sy : (pas.bot - q.y()) / _sy;
        return BodNaMm{pas.face, x, y, q};
    }
    return std::nullopt;
}

std::optional<BodPlochy> Nc1Pohlad::_trafena(const QPointF&) const { return std::nullopt; }

void Nc1Pohlad::wheelEvent(QWheelEvent* e) { QWidget::wheelEvent(e); }
void Nc1Pohlad::mousePressEvent(QMouseEvent* e) { QWidget::mousePressEvent(e); }
void Nc1Pohlad::mouseMoveEvent(QMouseEvent* e) { QWidget::mouseMoveEvent(e); }
void Nc1Pohlad::mouseReleaseEvent(QMouseEvent* e) { QWidget::mouseReleaseEvent(e); }
void Nc1Pohlad::mouseDoubleClickEvent(QMouseEvent*) { cely(); }

}  // namespace viewer::nc1_kreslenie
