// Painting: one frame with its status, saw and hint lines; the page layout
// of the stacked views with the side view, breaks, check-report markers and
// the shortening note; the y mapping of a view and the small drawing
// primitives and contour queries that every drawing routine shares.

#include <QPaintEvent>
#include <QPainterPath>

#include "viewer/nc1_kreslenie/format.hpp"
#include "viewer/nc1_kreslenie/kreslenie.hpp"
#include "viewer/nc1_kreslenie/nc1_pohlad.hpp"
#include "viewer/nc1_kreslenie/obrys.hpp"
#include "viewer/nc1_kreslenie/skratenie.hpp"

namespace viewer::nc1_kreslenie {

void Nc1Pohlad::paintEvent(QPaintEvent*) {
    QPainter p(this);
    bezpecne("paintEvent", [&] { vykresli(p, QRectF(rect())); }, /*prekresli=*/false);
}

void Nc1Pohlad::vykresli(QPainter& p, const QRectF& rect) {
    const Paleta& c = paleta();
    _rect_kreslenia = rect;
    p.fillRect(rect, c.BG);
    if (!_model || _model->views.empty()) {
        p.setPen(_pen(c.AXIS));
        p.drawText(rect, Qt::AlignCenter, preloz(QStringLiteral("NC1 nie je")));
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setBrush(Qt::NoBrush);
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
    if (_meranie) {
        _kresli_meranie(p);
        p.setPen(_pen(c.ADD));
        QFont f = p.font();
        f.setPointSizeF(8.5);
        f.setBold(false);
        p.setFont(f);
        p.drawText(QRectF(rect.x() + 8, rect.y() + h - 18, w - 16, 16), Qt::AlignLeft, pokyn_merania(*_meranie));
    }
}

bool Nc1Pohlad::_rozloz(const QRectF& rect) const {
    if (!_model || _model->views.empty()) return false;
    const DrawingModel& m = *_model;
    std::vector<double> sirky;
    sirky.reserve(m.views.size());
    for (const FaceView& v : m.views) sirky.push_back(v.width);
    const Section* sec = _prierez();
    const std::optional<Rozlozenie> lay =
        rozloz_stranu(rect, sirky, _fx(m.length), sec ? std::optional<double>(sec->width) : std::nullopt);
    if (!lay) return false;
    _sx = _sy = lay->s;
    _x0 = lay->x0;
    _pasy.clear();
    _pasy.reserve(m.views.size());
    for (size_t i = 0; i < m.views.size(); ++i) {
        const FaceView& v = m.views[i];
        _pasy.push_back(Pas{v.face, lay->pasy[i].first, lay->pasy[i].second, v.width, v.y_dir});
    }
    _okraj = {rect.left(), rect.right()};
    return true;
}

void Nc1Pohlad::_zaisti_rozlozenie() const {
    if (!_pasy.empty() || !_model || _model->views.empty()) return;
    const QRectF r(rect());
    if (_skratit) {
        Skratenie s = planuj_skratenie(&*_model, r.width(), r.height(), _prierez(),
                                       [this](const QString& face) { return _ohyby_pohladu(face); });
        _skrat = std::move(s.skrat);
        _zlomy = std::move(s.zlomy);
    } else {
        _skrat.reset();
        _zlomy.clear();
    }
    _rozloz(r);
}

void Nc1Pohlad::_kresli(QPainter& p, const QRectF& rect) {
    const DrawingModel& m = *_model;
    QFont font = p.font();
    font.setPointSizeF(8.5);
    p.setFont(font);
    if (!_rozloz(rect)) return;
    const double L = _fx(m.length);
    const Section* sec = _prierez();
    const double z = _zoom;
    const double x0 = _x0 * z + _pan.x(), sx = _sx * z, sy = _sy * z;
    _y_retaze.clear();
    _kotovane.clear();
    _pila_text.clear();
    bool ma_v = false;
    for (const FaceView& v : m.views) ma_v = ma_v || v.face == QLatin1String("v");
    const QString pilovy_pas = ma_v ? QStringLiteral("v") : m.views.front().face;
    const MapaX tx = [this, x0, sx](double x) { return x0 + sx * _fx(x); };
    std::vector<std::pair<double, double>> obraz;
    for (size_t i = 0; i < m.views.size(); ++i) {
        const FaceView& v = m.views[i];
        const double T = _pasy[i].top * z + _pan.y(), B = _pasy[i].bot * z + _pan.y();
        _pohlad(p, v, x0, T, B, sx, sy);
        _projekcia(p, v, x0, T, B, sx, sy);
        for (const auto& [a, b] : _zlomy) _kresli_zlom(p, x0 + sx * _fx((a + b) / 2.0), T, B);
        _kresli_ohyby_popisy(p, v, tx, _ty(v, T, B, sy));
        _koty(p, v, x0, T, B, sx, sy, m.length);
        if (v.face == pilovy_pas) _kresli_pilu(p, v, tx, _ty(v, T, B, sy), p.fontMetrics());
        obraz.emplace_back(T, B);
    }
    if (sec) _kresli_bocny(p, *sec, x0 + sx * L + BOK_MEDZERA * z, sy);

    const Paleta& c = paleta();
    if (_znacky && !_znacky->empty() && !obraz.empty()) {
        const double y_top = obraz.front().first - 10, y_bot = obraz.back().second + 6;
        for (double xx : *_znacky) {
            const double X = x0 + sx * _fx(xx);
            p.setPen(_pen(c.SEL, 2, Qt::DashLine));
            p.drawLine(QPointF(X, y_top), QPointF(X, y_bot));
            QPainterPath sipka(QPointF(X, y_top + 2));
            sipka.lineTo(X - 6, y_top - 9);
            sipka.lineTo(X + 6, y_top - 9);
            sipka.closeSubpath();
            p.fillPath(sipka, c.SEL);
            p.setPen(_pen(c.SEL));
            p.drawText(QPointF(X + 8, y_top - 2), QStringLiteral("x=") + g6(xx));
        }
    }
    if (!_zlomy.empty()) {
        p.setPen(_pen(c.AXIS));
        p.drawText(QRectF(rect.x() + 8, rect.bottom() - 16, 500, 14), Qt::AlignLeft,
                   vypln(preloz(QString::fromUtf8("skrátené zlomom ({n}×) — dĺžky platia podľa kót")),
                         {{"n", QString::number(static_cast<qsizetype>(_zlomy.size()))}}));
    }
}

MapaY Nc1Pohlad::_ty(const FaceView& v, double top, double bot, double sy) const {
    if (v.y_dir < 0) return [top, sy](double y) { return top + sy * y; };
    return [bot, sy](double y) { return bot - sy * y; };
}

void Nc1Pohlad::_ciarka(QPainter& p, double x, double y) const {
    p.drawLine(QPointF(x - CIARKA, y + CIARKA), QPointF(x + CIARKA, y - CIARKA));
}

void Nc1Pohlad::_krizik(QPainter& p, const QPointF& b, const QColor& farba, double k) {
    p.setPen(_pen(farba, 1.6));
    p.drawLine(b + QPointF(-k, -k), b + QPointF(k, k));
    p.drawLine(b + QPointF(-k, k), b + QPointF(k, -k));
}

void Nc1Pohlad::_text_zvisle(QPainter& p, double x, double y, const QString& t) const {
    const QFontMetrics fm = p.fontMetrics();
    const double a = fm.ascent(), adv = fm.horizontalAdvance(t);
    p.save();
    p.translate(x + a / 2.0 - 1.0, y + 4.0 + adv);
    p.rotate(-90.0);
    p.drawText(QPointF(0, 0), t);
    p.restore();
}

std::vector<Polyline> Nc1Pohlad::_body_kriviek(const FaceView& v) { return body_kriviek(v, 8); }

std::pair<double, double> Nc1Pohlad::_y_materialu(const FaceView& v, double x) const { return y_materialu(v, x); }

std::vector<Point2> Nc1Pohlad::_vrcholy(const FaceView& v) const { return vrcholy(v); }

}  // namespace viewer::nc1_kreslenie
