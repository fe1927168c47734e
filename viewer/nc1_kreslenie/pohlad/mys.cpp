// Screen-to-part mapping, the hole under the pointer, mouse and wheel: zoom
// about the pointer, panning by a drag, measuring clicks and pointer moves, a
// click on a hole or, in edit mode, on a face.

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QWheelEvent>

#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"
#include "viewer/nc1_kreslenie/obrys.hpp"

namespace viewer::nc1_kreslenie::pohlad {

namespace {
bool posunute(const std::optional<QPointF>& press, const QPointF& P) {
    return press && (P - *press).manhattanLength() > 4.0;
}
}  // namespace

std::optional<BodNaMm> Nc1Pohlad::_na_mm(const QPointF& pos) const {
    _zaisti_rozlozenie();
    if (_sx == 0.0 || _sy == 0.0 || _zoom == 0.0) return std::nullopt;
    const QPointF q = (pos - _pan) / _zoom;
    auto v_pase = [&](const Pas& pas) {
        const double x = _fx_inv((q.x() - _x0) / _sx);
        const double y = pas.ydir < 0 ? (q.y() - pas.top) / _sy : (pas.bot - q.y()) / _sy;
        return BodNaMm{pas.face, x, y, q};
    };
    for (const Pas& pas : _pasy)
        if (q.y() >= pas.top - 6 && q.y() <= pas.bot + 6) return v_pase(pas);
    // Outside every band while a measurement has its face: that face.
    if (_meranie && (_mer_a || !_mer_body.empty())) {
        const QString& face = _mer_a ? _mer_a->face : _mer_body.back().face;
        for (const Pas& pas : _pasy)
            if (pas.face == face) return v_pase(pas);
    }
    return std::nullopt;
}

std::optional<BodPlochy> Nc1Pohlad::_trafena(const QPointF& pos) const {
    const std::optional<BodNaMm> hit = _na_mm(pos);
    if (!hit || !_model) return std::nullopt;
    // The nearest hole (a slot along its whole length, turned with it) within
    // the drawn radius plus 5 units at zoom 1; circular cut-outs do not count.
    std::optional<BodPlochy> best;
    double bd = 1e9;
    for (const FaceView& v : _model->views) {
        if (v.face != hit->face) continue;
        for (const Hole& h : v.holes) {
            const double d = vzdialenost_od_jadra(tvar_diery(h), {hit->x, hit->y}, _sx, _sy);
            const double r = std::max(3.0, _sy * h.diameter / 2.0) + 5.0;
            if (d <= r && d < bd) {
                const double sdy = h.slot && h.slot_dy != 0.0 ? h.slot_dy : 0.0;
                best = _do_nc1(hit->face, h.x, h.y, sdy);
                bd = d;
            }
        }
    }
    return best;
}

void Nc1Pohlad::wheelEvent(QWheelEvent* e) {
    bezpecne("wheelEvent", [&] {
        e->accept();
        // Touchpad scroll begin and end, and horizontal scrolling, carry no
        // vertical step: they do not zoom.
        const int dy = e->angleDelta().y();
        if (dy == 0) return;
        const QPointF P = e->position();
        const double z = std::max(0.3, std::min(40.0, _zoom * (dy > 0 ? 1.25 : 0.8)));
        const double k = z / _zoom;
        _pan = P - (P - _pan) * k;
        _zoom = z;
        update();
    });
}

void Nc1Pohlad::mousePressEvent(QMouseEvent* e) {
    bezpecne("mousePressEvent", [&] {
        const QPointF P = e->position();
        _press = P;
        const Qt::MouseButton b = e->button();
        if (b == Qt::MiddleButton || b == Qt::RightButton || (b == Qt::LeftButton && !_uprava)) _drag = P - _pan;
    });
}

void Nc1Pohlad::mouseMoveEvent(QMouseEvent* e) {
    bezpecne("mouseMoveEvent", [&] {
        const QPointF P = e->position();
        if (_drag && posunute(_press, P)) {
            _pan = P - *_drag;
            update();
            return;
        }
        if (!_meranie) return;
        const QString& m = *_meranie;
        const bool dvojbod = m == QLatin1String("volne") || m == QLatin1String("x") || m == QLatin1String("y");
        const bool uhol = m == QLatin1String("uhol");
        if ((m == QLatin1String("roztec") && !_mer_body.empty()) ||
            ((dvojbod || uhol) && _mer_a && (!_mer_b || (uhol && !_mer_c)))) {
            _mer_kurzor = _prichyt(P);
            update();
        }
    });
}

void Nc1Pohlad::mouseReleaseEvent(QMouseEvent* e) {
    bezpecne("mouseReleaseEvent", [&] {
        const QPointF P = e->position();
        const bool moved = posunute(_press, P);
        _drag.reset();
        const Qt::MouseButton b = e->button();
        if (_meranie && !moved && b == Qt::RightButton) {
            _mer_a.reset();
            _mer_b.reset();
            _mer_c.reset();
            _mer_kurzor.reset();
            _mer_body.clear();
            _mer_diera.reset();
            update();
            return;
        }
        if (moved || b != Qt::LeftButton) return;
        if (_meranie) {
            const QString& m = *_meranie;
            if (m == QLatin1String("diera")) {
                _mer_diera = _diera_pod(P);
                update();
                return;
            }
            const std::optional<BodPlochy> bod = _prichyt(P);
            if (!bod) return;
            if (m == QLatin1String("bod")) {
                _mer_a = bod;
            } else if (m == QLatin1String("roztec")) {
                if (!_mer_body.empty() && _mer_body.back().face != bod->face) _mer_body.clear();
                _mer_body.push_back(*bod);
            } else if (m == QLatin1String("uhol")) {
                if (!_mer_a || _mer_c) {
                    _mer_a = bod;
                    _mer_b.reset();
                    _mer_c.reset();
                    _mer_kurzor.reset();
                } else if (!_mer_b) {
                    _mer_b = bod;
                } else {
                    _mer_c = bod;
                    _mer_kurzor.reset();
                }
            } else if (!_mer_a || _mer_b) {
                _mer_a = bod;
                _mer_b.reset();
                _mer_kurzor.reset();
            } else {
                _mer_b = bod;
            }
            update();
            return;
        }
        if (const std::optional<BodPlochy> t = _trafena(P)) {
            emit dieraKliknuta(t->face, t->x, t->y);
            return;
        }
        if (!_uprava) return;
        if (const std::optional<BodNaMm> hit = _na_mm(P)) {
            const BodPlochy n = _do_nc1(hit->face, hit->x, hit->y);
            emit novaDiera(n.face, n.x, n.y);
        }
    });
}

void Nc1Pohlad::mouseDoubleClickEvent(QMouseEvent*) {
    bezpecne("mouseDoubleClickEvent", [&] { cely(); });
}

}  // namespace viewer::nc1_kreslenie::pohlad
