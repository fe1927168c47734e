// Snapping, measuring, keys and the view options. Snapping and the
// measuring overlay are not built yet: those members find and draw nothing.

#include <QKeyEvent>

#include "viewer/nc1_kreslenie/nc1_pohlad.hpp"

namespace viewer::nc1_kreslenie {

std::optional<BodPlochy> Nc1Pohlad::_prichyt(const QPointF&) const { return std::nullopt; }

std::optional<QPointF> Nc1Pohlad::_na_obrazovku(const QString& face, double x, double y) const {
    for (const Pas& pas : _pasy) {
        if (pas.face != face) continue;
        const double lx = _x0 + _sx * _fx(x);
        const double ly = pas.ydir < 0 ? pas.top + y * _sy : pas.bot - y * _sy;
        return QPointF(lx * _zoom + _pan.x(), ly * _zoom + _pan.y());
    }
    return std::nullopt;
}

void Nc1Pohlad::_kresli_uhol(QPainter&) {}

std::optional<std::pair<QString, Hole>> Nc1Pohlad::_diera_pod(const QPointF&) const { return std::nullopt; }

double Nc1Pohlad::_sirka_plochy(const QString& face) const {
    for (const Pas& pas : _pasy)
        if (pas.face == face) return pas.width;
    return 0.0;
}

void Nc1Pohlad::_popis_box(QPainter&, const QPointF&, const QStringList&, bool) {}

QStringList Nc1Pohlad::_kresli_od_hran(QPainter&, const QString&, double, double) { return {}; }

void Nc1Pohlad::_kresli_meranie(QPainter&) {}

void Nc1Pohlad::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && _meranie) {
        _mer_a.reset();
        _mer_b.reset();
        _mer_c.reset();
        _mer_kurzor.reset();
        _mer_body.clear();
        _mer_diera.reset();
        update();
        return;
    }
    QWidget::keyPressEvent(e);
}

void Nc1Pohlad::nastav_vyber(const QString& plocha, double x, double y) {
    _vyber_nc1 = plocha.isEmpty() ? std::nullopt : std::optional<BodPlochy>(BodPlochy{plocha, x, y});
    _prepocitaj_vyber();
    update();
}

void Nc1Pohlad::nastav_znacky(const std::vector<double>& xs) {
    _znacky = xs;
    update();
}

void Nc1Pohlad::nastav_rozvin(bool on) {
    _rozvin = on;
    nastav_nc1(_text);
}

void Nc1Pohlad::nastav_upravu(bool on) {
    _uprava = on;
    setCursor(on ? Qt::CrossCursor : Qt::ArrowCursor);
    update();
}

void Nc1Pohlad::cely() {
    _zoom = 1.0;
    _pan = QPointF(0, 0);
    update();
}

void Nc1Pohlad::novy_diel() {
    _mer_a.reset();
    _mer_b.reset();
    _mer_c.reset();
    _mer_kurzor.reset();
    cely();
}

}  // namespace viewer::nc1_kreslenie
