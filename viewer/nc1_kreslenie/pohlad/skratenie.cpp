// The shortened view: planning the breaks and drawing a break mark.

#include <QFontMetricsF>
#include <QPainterPath>
#include <QTransform>

#include "viewer/nc1_kreslenie/bocny.hpp"
#include "viewer/nc1_kreslenie/kreslenie.hpp"
#include "viewer/nc1_kreslenie/paleta_detail.hpp"
#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"
#include "viewer/nc1_kreslenie/skratenie.hpp"
#include "viewer/nc1_kreslenie/zozadu.hpp"

namespace viewer::nc1_kreslenie::pohlad {

void Nc1Pohlad::nastav_skratit(bool on) {
    _skratit = on;
    update();
}

void Nc1Pohlad::nastav_skratenie(const QRectF& rect) {
    Skratenie s = _plan_skratenia(rect);
    _skrat = std::move(s.skrat);
    _zlomy = std::move(s.zlomy);
}

Skratenie Nc1Pohlad::_plan_skratenia(const QRectF& rect) const {
    return planuj_skratenie(
        _model ? &*_model : nullptr, rect.width(), rect.height(), _prierez(),
        [this](const QString& face) { return _ohyby_pohladu(face); },
        [this](double s) { return _useky_znaciek(s); });
}

std::vector<std::pair<double, double>> Nc1Pohlad::_useky_znaciek(double s) const {
    std::vector<std::pair<double, double>> out;
    if (!_part_ozn || !_model || !(s > 0) || !std::isfinite(s)) return out;
    // The views the marking is drawn in (a tube's side views show none).
    auto pohlad = [this](const QString& face) -> const FaceView* {
        for (const FaceView& v : _model->views)
            if (v.face == face && v.nazov.isEmpty()) return &v;
        return nullptr;
    };
    // A little room about each, as about a hole's rim.
    const double okraj = 6.0 / s;
    const Part& part = *_part_ozn;
    for (const Marking& m : part.markings) {
        const FaceView* v = m.text.isEmpty() ? nullptr : pohlad(m.face);
        if (!v) continue;
        QFont f = font();
        f.setPixelSize(velkost_pisma(s, m.text_height));
        const QFontMetricsF mf(f);
        QTransform t;
        t.rotate(v->y_dir >= 0 ? -m.angle : m.angle);
        const double top = _zrk && zrkadli_y(*_zrk, m.face) ? -mf.descent() : -mf.ascent();
        const QRectF box = t.mapRect(QRectF(0, top, mf.horizontalAdvance(m.text), mf.height()));
        out.emplace_back(m.x + box.left() / s - okraj, m.x + box.right() / s + okraj);
    }
    // Centre-punch points and marking lines, as the drawing reads them.
    for (const RawBlock& blok : part.raw_blocks) {
        if (blok.kind != QLatin1String("KO") && blok.kind != QLatin1String("PU")) continue;
        std::optional<std::pair<double, double>> rozsah;
        for (const QString& riadok : blok.lines) {
            const std::optional<std::pair<double, double>> xy = bod_znacky(riadok);
            if (!xy) continue;
            BodPlochy q{blok.face, xy->first, xy->second};
            if (_zrk) q = otoc_bod(*_zrk, blok.face, q.x, q.y);
            if (!pohlad(q.face)) continue;
            if (blok.kind == QLatin1String("KO")) {
                out.emplace_back(q.x - okraj, q.x + okraj);
                continue;
            }
            rozsah = rozsah ? std::pair{std::min(rozsah->first, q.x), std::max(rozsah->second, q.x)}
                            : std::pair{q.x, q.x};
        }
        if (rozsah) out.emplace_back(rozsah->first - okraj, rozsah->second + okraj);
    }
    return out;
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

}  // namespace viewer::nc1_kreslenie::pohlad
