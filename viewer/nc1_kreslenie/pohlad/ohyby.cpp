// Bend lines with their zone edges and labels, and the marking of a view:
// centre-punch points, powder-marking lines and inscriptions.

#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "viewer/nc1_kreslenie/kreslenie.hpp"
#include "viewer/nc1_kreslenie/paleta_detail.hpp"
#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"
#include "viewer/nc1_kreslenie/zozadu.hpp"

namespace viewer::nc1_kreslenie::pohlad {

std::vector<Ohyb> Nc1Pohlad::_ohyby_pohladu(const QString& face) const { return ohyby_pohladu(_ohyby, _zrk, face); }

void Nc1Pohlad::_kresli_ohyby_ciary(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty) {
    const Paleta& c = paleta();
    double t = 0.0;
    if (_hdr && _plech) t = _hdr->width != 0.0 ? _hdr->width : _hdr->flange_thickness;
    for (const Ohyb& o : _ohyby_pohladu(v.face)) {
        p.setPen(_pen(c.MARK, 1.6, Qt::DashLine));
        p.drawLine(QPointF(tx(o.x1), ty(o.y1)), QPointF(tx(o.x2), ty(o.y2)));
        const double dl = std::hypot(o.x2 - o.x1, o.y2 - o.y1);
        if (!(t > 0 && o.R > 0 && dl > 1e-06)) continue;
        const double h = polsirka_zony(o.R, t, o.uhol);
        const double nx = -(o.y2 - o.y1) / dl * h, ny = (o.x2 - o.x1) / dl * h;
        if (std::fabs(tx(o.x1 + nx) - tx(o.x1)) + std::fabs(ty(o.y1 + ny) - ty(o.y1)) < 3.0) continue;
        p.setPen(_pen(c.MARK, 0.8, Qt::DotLine));
        for (double s : {-1.0, 1.0})
            p.drawLine(QPointF(tx(o.x1 + s * nx), ty(o.y1 + s * ny)), QPointF(tx(o.x2 + s * nx), ty(o.y2 + s * ny)));
    }
}

void Nc1Pohlad::_kresli_ohyby_popisy(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty) {
    const Paleta& c = paleta();
    const QFontMetrics fm = p.fontMetrics();
    for (const Ohyb& o : _ohyby_pohladu(v.face)) {
        QPointF A(tx(o.x1), ty(o.y1)), B(tx(o.x2), ty(o.y2));
        if (B.x() < A.x()) std::swap(A, B);
        const QPointF d = B - A;
        const QString text = text_ohybu(o);
        const double w = fm.horizontalAdvance(text);
        QPointF M = (A + B) / 2.0;
        const bool vodorovne = std::fabs(d.x()) >= std::fabs(d.y()) && std::fabs(d.x()) > 1e-06;
        if (vodorovne) {
            const double X = _stred_vidno(A.x(), B.x(), w);
            M = QPointF(X, A.y() + d.y() * (X - A.x()) / d.x());
        }
        double uh = std::atan2(d.y(), d.x()) * 180.0 / std::numbers::pi;
        if (uh >= 90)
            uh -= 180;
        else if (uh < -90)
            uh += 180;
        _kotovane.push_back(Kotovane{v.face, QStringLiteral("ohyb"), base::py::round(o.uhol, 2)});
        // Along the line, above it at its middle (of the visible piece),
        // else further along it, else below it.
        struct Miesto {
            QTransform t;
            QRectF box;  // in the label's own axes
            QPointF bod;
        };
        std::vector<Miesto> miesta;
        for (bool pod : {false, true})
            for (double f : {-1.0, 0.3, 0.7, 0.15, 0.85}) {
                const QPointF stred = f < 0 ? M : A + d * f;
                QTransform t;
                t.translate(stred.x(), stred.y());
                t.rotate(uh);
                const QRectF box = pod ? QRectF(-w / 2.0 - 2, 3, w + 4, fm.height())
                                       : QRectF(-w / 2.0 - 2, -fm.height() - 3, w + 4, fm.height());
                const QPointF bod = pod ? QPointF(-w / 2.0, 3 + fm.ascent()) : QPointF(-w / 2.0, -3 - fm.descent());
                miesta.push_back(Miesto{t, box, bod});
            }
        std::vector<QRectF> obaly;
        for (const Miesto& m : miesta) obaly.push_back(m.t.mapRect(m.box));
        std::optional<size_t> i = _obsadenie ? _obsadenie->vyber(obaly) : std::optional<size_t>(0);
        if (!i) continue;
        if (_obsadenie) _obsadenie->text(obaly[*i]);
        const Miesto& m = miesta[*i];
        _odlozene.push_back(OdlozenyPopis{m.box, m.bod, text, c.MARK, p.font(), m.t * p.transform(), false});
    }
}

void Nc1Pohlad::_kresli_oznacenie(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty, double sy) {
    if (!_part_ozn || !v.nazov.isEmpty()) return;
    const Paleta& c = paleta();
    const Part& part = *_part_ozn;
    for (const RawBlock& blok : part.raw_blocks) {
        const bool ko = blok.kind == QLatin1String("KO");
        if (!ko && blok.kind != QLatin1String("PU")) continue;
        std::vector<QPointF> body;
        for (const QString& riadok : blok.lines) {
            const std::optional<std::pair<double, double>> xy = bod_znacky(riadok);
            if (!xy) continue;
            BodPlochy q{blok.face, xy->first, xy->second};
            if (_zrk) q = otoc_bod(*_zrk, blok.face, q.x, q.y);
            if (q.face == v.face) body.emplace_back(tx(q.x), ty(q.y));
        }
        if (body.empty()) continue;
        if (ko || body.size() == 1) {
            for (const QPointF& b : body) _krizik(p, b, c.MARK);
            continue;
        }
        p.setPen(_pen(c.MARK, 1.4, Qt::DashLine));
        for (size_t i = 0; i + 1 < body.size(); ++i) p.drawLine(body[i], body[i + 1]);
    }
    for (const auto& m : part.markings) {
        if (m.face != v.face || m.text.isEmpty()) continue;
        QFont font = p.font();
        font.setPixelSize(velkost_pisma(sy, m.text_height));
        p.save();
        p.setFont(font);
        p.setPen(_pen(c.MARK));
        p.translate(tx(m.x), ty(m.y));
        p.rotate(v.y_dir >= 0 ? -m.angle : m.angle);
        // Seen from behind, the text hangs from its point where the turn
        // mirrors y: it covers the mirror image of its place on the part.
        const QFontMetricsF fm(font);
        p.drawText(QPointF(0, _zrk && zrkadli_y(*_zrk, m.face) ? fm.ascent() - fm.descent() : 0.0), m.text);
        p.restore();
    }
}

}  // namespace viewer::nc1_kreslenie::pohlad
