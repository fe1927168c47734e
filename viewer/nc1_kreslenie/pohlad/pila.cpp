// The sawyer's first cut at pointed ends, drawn over the saw view.

#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"
#include "viewer/nc1_kreslenie/paleta_detail.hpp"
#include "viewer/nc1_kreslenie/pila.hpp"

namespace viewer::nc1_kreslenie::pohlad {

std::map<bool, int> Nc1Pohlad::pila_konce() const { return nc1_kreslenie::pila_konce(_model ? &*_model : nullptr); }

void Nc1Pohlad::nastav_pilu(bool pravy_koniec, int rezim) {
    _pila[pravy_koniec ? 1 : 0] = rezim;
    update();
}

void Nc1Pohlad::_kresli_pilu(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty,
                             const QFontMetrics& fm) {
    if (!_model) return;
    const std::vector<PilaRez> rezy = aktivne_rezy(*_model, _pila);
    if (rezy.empty()) return;
    const auto [x_start, x_end] = rozsah_kusa(v, _model->length, rezy);
    const Paleta& c = paleta();
    p.save();
    for (const PilaRez& r : rezy) {
        const SawVariant& var = r.var;
        auto map = [&](const Point2& q) { return QPointF(tx(q.x), ty(q.y)); };
        const QPointF O = map(var.origin), T = map(var.tip), E = map(var.ext), C = map(var.close_to);
        p.setPen(_pen(c.PILA, 2.5));
        p.drawLine(O, T);
        p.drawLine(T, E);
        p.setPen(_pen(c.PILA, 1.2, Qt::DashLine));
        p.drawLine(E, C);

        const double dx = var.ext.x - var.origin.x, dy = var.ext.y - var.origin.y;
        std::vector<std::pair<QString, QPointF>> popisy{
            {text_uhla(var), QPointF(tx(var.origin.x + 0.75 * dx), ty(var.origin.y + 0.75 * dy))}};
        const QString odrezok = text_odrezku(var);
        if (!odrezok.isEmpty()) popisy.emplace_back(odrezok, QPointF((E.x() + C.x()) / 2.0, E.y()));
        for (const auto& [text, kotva] : popisy) {
            const double w = fm.horizontalAdvance(text);
            const double left = r.at_end ? kotva.x() - 8 - w : kotva.x() + 8;
            const QPointF bod(left, kotva.y() + fm.ascent() / 2.0 - 1);
            const double h = fm.height();
            _popis(p, {bod, bod - QPointF(0, h), bod + QPointF(0, h), bod - QPointF(0, 2 * h), bod + QPointF(0, 2 * h)},
                   text, c.PILA);
        }
    }
    p.restore();
    _pila_text = text_kusa(x_end - x_start);
}

}  // namespace viewer::nc1_kreslenie::pohlad
