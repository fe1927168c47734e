// Dimensions of the face views. Dimensioning is not drawn yet: these members
// draw nothing and give neutral values (the centring of a label on the
// visible piece of a line is built; the bend labels use it).

#include <algorithm>

#include "viewer/nc1_kreslenie/nc1_pohlad.hpp"

namespace viewer::nc1_kreslenie {

void Nc1Pohlad::_koty(QPainter&, const FaceView&, double, double, double, double, double, double) {}

double Nc1Pohlad::_menovita_sirka(const FaceView& v) const { return v.width; }

void Nc1Pohlad::_koty_vyrezov(QPainter&, const FaceView&, const MapaX&, const MapaY&, const QFontMetrics&) {}

void Nc1Pohlad::_sipka(QPainter&, const QPointF&, const QPointF&) const {}

std::vector<SikmyRez> Nc1Pohlad::_sikme_rezy(const FaceView&) { return {}; }

void Nc1Pohlad::_uhly_rezov(QPainter&, const FaceView&, const MapaX&, const MapaY&, const QFontMetrics&, bool, double,
                            double, double) {}

Point2 Nc1Pohlad::_stred_obluka(double ax, double ay, double bx, double by, double) {
    return {(ax + bx) / 2.0, (ay + by) / 2.0};
}

void Nc1Pohlad::_popisy_r(QPainter&, const FaceView&, const MapaX&, const MapaY&, const QFontMetrics&) {}

void Nc1Pohlad::_celkova_vyska_plechu(QPainter&, const MapaX&, const MapaY&, const QFontMetrics&,
                                      const std::vector<Point2>&) {}

double Nc1Pohlad::_stred_vidno(double xa, double xb, double w) const {
    const double lo = std::max(xa, _okraj.first + 8.0), hi = std::min(xb, _okraj.second - 8.0);
    if (hi - lo >= w + 4 && (lo > xa || hi < xb)) return (lo + hi) / 2.0;
    return (xa + xb) / 2.0;
}

std::vector<std::vector<Hole>> Nc1Pohlad::stlpce_dier(const std::vector<Hole>&, double) { return {}; }

void Nc1Pohlad::_koty_y(QPainter&, const FaceView&, const MapaX&, const MapaY&, double, const QFontMetrics&,
                        const std::vector<Hole>*) {}

}  // namespace viewer::nc1_kreslenie
