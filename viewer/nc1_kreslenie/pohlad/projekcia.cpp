// Projections: the holes of walls that a face view shows edge-on, drawn
// through the wall's thickness, and a hollow section's far-wall holes.

#include "viewer/nc1_kreslenie/kreslenie.hpp"
#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"
#include "viewer/nc1_kreslenie/obrys.hpp"
#include "viewer/nc1_kreslenie/paleta_detail.hpp"

namespace viewer::nc1_kreslenie::pohlad {

void Nc1Pohlad::_projekcia(QPainter& p, const FaceView& v, double x0, double top, double bot, double sx,
                           double sy) {
    if (!_hdr || !_model) return;
    const Paleta& c = paleta();
    auto X = [&](double x) { return x0 + sx * _fx(x); };
    const MapaY Y = _ty(v, top, bot, sy);
    const QString& kod = _model->type_code;

    if (kod == QLatin1String("M")) {
        const QString protilahla = protilahla_stena(v.face);
        if (!protilahla.isEmpty())
            for (const FaceView& w : _model->views) {
                if (w.face != protilahla) continue;
                p.setPen(_pen(c.FG, 1, Qt::DashLine));
                for (const Hole& h : w.holes) {
                    const TvarDiery t = tvar_diery(h);
                    p.drawEllipse(QPointF(X(t.stred.x), Y(t.stred.y)), sx * (t.x_do() - t.x_od()) / 2.0,
                                  sy * h.diameter / 2.0);
                }
            }
    }

    const std::vector<PasProjekcie> pasy = pasy_projekcie(kod, v.face, *_hdr, _zrk.has_value(), v.width);
    if (pasy.empty()) return;
    // The holes of each face; of two views of one face the later counts.
    auto diery_plochy = [&](const QString& face) -> const std::vector<Hole>* {
        const std::vector<Hole>* out = nullptr;
        for (const FaceView& w : _model->views)
            if (w.face == face) out = &w.holes;
        return out;
    };
    for (const PasProjekcie& pas : pasy) {
        const std::vector<Hole>* diery = diery_plochy(pas.zdroj);
        if (!diery) continue;
        const double y1 = Y(pas.ya), y2 = Y(pas.yb);
        const double e = y2 > y1 ? 4.0 : -4.0;
        for (const Hole& h : *diery) {
            const bool sel = _vyber && _vyber->face == pas.zdroj && std::fabs(_vyber->x - h.x) < 0.05 &&
                             std::fabs(_vyber->y - h.y) < 0.05;
            const TvarDiery t = tvar_diery(h);
            const double hx = (t.x_od() + t.x_do()) / 2.0;
            p.setPen(sel ? _pen(c.SEL, 2, Qt::DashLine) : _pen(c.FG, 1, Qt::DashLine));
            for (double hrana : {X(t.x_od()), X(t.x_do())}) p.drawLine(QPointF(hrana, y1), QPointF(hrana, y2));
            p.setPen(sel ? _pen(c.SEL, 1, Qt::DashDotLine) : _pen(c.AXIS, 1, Qt::DashDotLine));
            p.drawLine(QPointF(X(hx), y1 - e), QPointF(X(hx), y2 + e));
        }
    }
}

}  // namespace viewer::nc1_kreslenie::pohlad
