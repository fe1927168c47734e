// Painting: the page layout of the stacked views, the side view, breaks and
// the saw cut, the status lines, and the drawing of one face view.

#include <QPaintEvent>
#include <QPainterPath>

#include "viewer/nc1_kreslenie/format.hpp"
#include "viewer/nc1_kreslenie/nc1_pohlad.hpp"
#include "viewer/nc1_kreslenie/obrys.hpp"
#include "viewer/nc1_kreslenie/zozadu.hpp"

namespace viewer::nc1_kreslenie {

void Nc1Pohlad::paintEvent(QPaintEvent*) {
    QPainter p(this);
    bezpecne("paintEvent", [&] { vykresli(p, QRectF(rect())); }, /*prekresli=*/false);
}

void Nc1Pohlad::vykresli(QPainter& p, const QRectF& rect) {
    const Paleta& c = paleta();
    p.fillRect(rect, c.BG);
    if (!_model || _model->views.empty()) {
        p.setPen(_pen(c.AXIS));
        p.drawText(rect, Qt::AlignCenter, preloz(QStringLiteral("NC1 nie je")));
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (_skratit) {
        nastav_skratenie(rect);
    } else {
        _skrat.reset();
        _zlomy.clear();
    }
    _kresli(p, rect);
    const double w = rect.width(), h = rect.height();
    if (!_chyby.isEmpty()) {
        p.setPen(_pen(c.SEL));
        p.drawText(QRectF(rect.x() + 8, rect.y() + 4, w - 16, 18), Qt::AlignLeft,
                   preloz(QString::fromUtf8("Čítačka NC1: ")) + _chyby.mid(0, 3).join(QStringLiteral("; ")));
    } else if (!_info.isEmpty()) {
        p.setPen(_pen(c.DIM));
        p.drawText(QRectF(rect.x() + 8, rect.y() + 4, w - 16, 18), Qt::AlignLeft, _info);
    }
    if (!_pila_text.isEmpty()) {
        QFont f = p.font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(_pen(c.PILA));
        p.drawText(QRectF(rect.x() + 8, rect.y() + h - 34, w - 16, 16), Qt::AlignLeft, _pila_text);
    }
    if (_meranie) _kresli_meranie(p);
}

void Nc1Pohlad::_kresli(QPainter& p, const QRectF& rect) {
    const DrawingModel& m = *_model;
    const auto n = static_cast<double>(m.views.size());
    QFont font = p.font();
    font.setPointSizeF(8.5);
    p.setFont(font);
    const double L = _fx(m.length);
    double widths = 0.0;
    for (const FaceView& v : m.views) widths += v.width;
    const double avail_w = rect.width() - ML - MR;
    const double avail_h = rect.height() - MT - MB - n * ROW - GAP * (n - 1);
    if (avail_w < 20 || avail_h < 20 || L <= 0 || widths <= 0) return;
    double scale = std::min(avail_w / L, avail_h / widths);
    const Section* sec = _prierez();
    if (sec) scale = std::min(scale, (avail_w - BOK_MEDZERA) / (L + sec->width));
    _sx = _sy = scale;
    _x0 = rect.x() + ML;
    const double z = _zoom;
    const double x0 = _x0 * z + _pan.x(), sx = _sx * z, sy = _sy * z;
    double y = rect.y() + MT;
    _pasy.clear();
    _okraj = {rect.left(), rect.right()};
    _pila_text.clear();
    bool ma_v = false;
    for (const FaceView& v : m.views) ma_v = ma_v || v.face == QLatin1String("v");
    const QString pilovy_pas = ma_v ? QStringLiteral("v") : m.views.front().face;
    const MapaX tx = [this, x0, sx](double x) { return x0 + sx * _fx(x); };
    for (const FaceView& v : m.views) {
        const double top = y, bot = y + _sy * v.width;
        const double T = top * z + _pan.y(), B = bot * z + _pan.y();
        _pohlad(p, v, x0, T, B, sx, sy);
        _projekcia(p, v, x0, T, B, sx, sy);
        for (const auto& [a, b] : _zlomy) _kresli_zlom(p, x0 + sx * _fx((a + b) / 2.0), T, B);
        _kresli_ohyby_popisy(p, v, tx, _ty(v, T, B, sy));
        _koty(p, v, x0, T, B, sx, sy, m.length);
        if (v.face == pilovy_pas) _kresli_pilu(p, v, tx, _ty(v, T, B, sy), p.fontMetrics());
        _pasy.push_back(Pas{v.face, top, bot, v.width, v.y_dir});
        y = bot + ROW + GAP;
    }
    if (sec) _kresli_bocny(p, *sec, x0 + sx * L + BOK_MEDZERA * z, sy);
    if (!_zlomy.empty()) {
        p.setPen(_pen(paleta().AXIS));
        p.drawText(QRectF(rect.x() + 8, rect.bottom() - 16, 500, 14), Qt::AlignLeft,
                   vypln(preloz(QString::fromUtf8("skrátené zlomom ({n}×) — dĺžky platia podľa kót")),
                         {{"n", QString::number(_zlomy.size())}}));
    }
}

MapaY Nc1Pohlad::_ty(const FaceView& v, double top, double bot, double sy) const {
    if (v.y_dir < 0) return [top, sy](double y) { return top + sy * y; };
    return [bot, sy](double y) { return bot - sy * y; };
}

// The outlines and cut-outs with their arcs, the auxiliary lines over the
// material, the tube side view's own lines, and the holes.
void Nc1Pohlad::_pohlad(QPainter& p, const FaceView& v, double x0, double top, double bot, double sx, double sy) {
    const Paleta& c = paleta();
    const MapaY ty = _ty(v, top, bot, sy);
    auto X = [&](double x) { return x0 + sx * _fx(x); };
    auto polyline = [&](const Polyline& pts, bool closed) {
        if (pts.empty()) return;
        QPainterPath path(QPointF(X(pts[0].x), ty(pts[0].y)));
        for (size_t i = 1; i < pts.size(); ++i) path.lineTo(X(pts[i].x), ty(pts[i].y));
        if (closed) path.closeSubpath();
        p.drawPath(path);
    };
    p.setBrush(Qt::NoBrush);
    for (const AuxLine& a : v.aux) {
        if (a.style == QLatin1String("axis")) {
            if (v.outlines.empty()) continue;  // no extent to take
            p.setPen(_pen(c.AXIS, 1, Qt::DashDotLine));
            double xa = v.outlines.front().x_min(), xb = v.outlines.front().x_max();
            for (const Contour& o : v.outlines) xa = std::min(xa, o.x_min()), xb = std::max(xb, o.x_max());
            p.drawLine(QPointF(X(xa) - 8, ty(a.y)), QPointF(X(xb) + 8, ty(a.y)));
            continue;
        }
        p.setPen(_pen(c.AXIS, 1, a.style == QLatin1String("dashed") ? Qt::DashLine : Qt::SolidLine));
        for (const auto& [s0, s1] : services::dstv_draw::scanline_segments(v.outlines, a.y))
            p.drawLine(QPointF(X(s0), ty(a.y)), QPointF(X(s1), ty(a.y)));
    }
    p.setPen(_pen(c.FG, 1.4));
    if (v.outlines_visible) {
        for (const Polyline& pl : _body_kriviek(v)) polyline(pl, false);
    } else {
        for (const Contour& o : v.overlay_solid) {
            Polyline pl;
            for (const ContourPoint& q : o.points) pl.push_back({q.x, q.y});
            polyline(pl, false);
        }
        p.setPen(_pen(c.FG, 1, Qt::DashLine));
        for (const Contour& o : v.hidden) {
            Polyline pl;
            for (const ContourPoint& q : o.points) pl.push_back({q.x, q.y});
            polyline(pl, false);
        }
    }
    p.setPen(_pen(c.FG, 1, Qt::DashLine));
    for (const Polyline& pl : v.plast_skryte) polyline(pl, false);
    p.setPen(_pen(c.FG, 1.4));
    for (const Polyline& pl : v.plast_viditelne) polyline(pl, false);
    for (const Hole& h : v.holes) {
        const bool vybrana = _vyber && _vyber->face == v.face && std::fabs(_vyber->x - h.x) < 0.05 &&
                             std::fabs(_vyber->y - h.y) < 0.05;
        p.setPen(vybrana ? _pen(c.SEL, 3) : _pen(c.FG, 1.2));
        const double r = std::max(h.diameter / 2.0 * sy, 1.0);
        const double e = h.slot ? h.slot_dx * sx : 0.0;
        const QPointF stred(X(h.x), ty(h.y + (h.slot ? h.slot_dy : 0.0) / 2.0));
        if (e > 0)
            p.drawRoundedRect(QRectF(stred.x() - r, stred.y() - r, 2 * r + e, 2 * r), r, r);
        else
            p.drawEllipse(stred, r, r);
    }
}

std::vector<Ohyb> Nc1Pohlad::_ohyby_pohladu(const QString& face) const {
    std::vector<Ohyb> out;
    for (Ohyb o : _ohyby) {
        if (_zrk) {
            const BodPlochy a = otoc_bod(*_zrk, o.face, o.x1, o.y1);
            const BodPlochy b = otoc_bod(*_zrk, o.face, o.x2, o.y2);
            o = Ohyb{a.face, a.x, a.y, b.x, b.y, -o.uhol, o.R};
        }
        if (o.face == face || (face == QLatin1String("v90") && o.face == QLatin1String("v"))) out.push_back(o);
    }
    return out;
}

void Nc1Pohlad::_ciarka(QPainter& p, double x, double y) const {
    p.drawLine(QPointF(x - CIARKA, y + CIARKA), QPointF(x + CIARKA, y - CIARKA));
}

void Nc1Pohlad::_krizik(QPainter& p, const QPointF& b, const QColor& farba, double k) {
    p.setPen(_pen(farba, 1.6));
    p.drawLine(b + QPointF(-k, -k), b + QPointF(k, k));
    p.drawLine(b + QPointF(-k, k), b + QPointF(k, -k));
}

std::vector<Polyline> Nc1Pohlad::_body_kriviek(const FaceView& v) {
    std::vector<Polyline> out;
    for (const auto* list : {&v.outlines, &v.cutouts})
        for (const Contour& c : *list) {
            const std::vector<ContourPoint> pts = body_obrysu(c);
            if (pts.size() < 2) continue;
            const double smer = smer_obrysu(c);
            Polyline pl{{pts[0].x, pts[0].y}};
            for (size_t i = 0; i < pts.size(); ++i) {
                const ContourPoint& a = pts[i];
                const ContourPoint& b = pts[(i + 1) % pts.size()];
                const auto arc = _obluk_body(a.x, a.y, b.x, b.y, a.radius * smer, 8);
                pl.insert(pl.end(), arc.begin(), arc.end());
            }
            out.push_back(std::move(pl));
        }
    return out;
}

// Drawn with the other parts of the face view drawing.
void Nc1Pohlad::_projekcia(QPainter&, const FaceView&, double, double, double, double, double) {}
void Nc1Pohlad::_kresli_ohyby_ciary(QPainter&, const FaceView&, const MapaX&, const MapaY&) {}
void Nc1Pohlad::_kresli_ohyby_popisy(QPainter&, const FaceView&, const MapaX&, const MapaY&) {}
void Nc1Pohlad::_kresli_oznacenie(QPainter&, const FaceView&, const MapaX&, const MapaY&, double) {}
void Nc1Pohlad::_text_zvisle(QPainter&, double, double, const QString&) const {}
std::pair<double, double> Nc1Pohlad::_y_materialu(const FaceView& v, double) const { return {0.0, v.width}; }
std::vector<Point2> Nc1Pohlad::_vrcholy(const FaceView&) const { return {}; }

}  // namespace viewer::nc1_kreslenie
