// Measuring: snapping, the hole under the pointer, the overlay of each
// measuring mode (distance, along x or y, angle, point, hole, pitch chain)
// with its label boxes; Esc, the selection from outside and the view
// options.

#include <cmath>
#include <numbers>

#include <QKeyEvent>

#include "base/py/pynum.hpp"
#include "viewer/nc1_kreslenie/format.hpp"
#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"
#include "viewer/nc1_kreslenie/obrys.hpp"
#include "viewer/nc1_kreslenie/paleta_detail.hpp"

namespace viewer::nc1_kreslenie::pohlad {

namespace {

// A label: its background, then the text with its baseline at `kotva`.
void nc1_pohlad_meranie_popis(QPainter& p, const QPointF& kotva, const QString& text) {
    const QFontMetrics fm = p.fontMetrics();
    p.fillRect(QRectF(kotva.x() - 3, kotva.y() - fm.ascent() - 2, fm.horizontalAdvance(text) + 6, fm.height() + 4),
               paleta().POPIS_BG);
    p.setPen(_pen(paleta().ADD));
    p.drawText(kotva, text);
}

void kruzok(QPainter& p, const QPointF& b) { p.drawEllipse(b, 4.0, 4.0); }

void tucne(QPainter& p, double body) {
    QFont f = p.font();
    f.setPointSizeF(body);
    f.setBold(true);
    p.setFont(f);
}
}  // namespace

Mapa Nc1Pohlad::mapa() const {
    _zaisti_rozlozenie();
    return Mapa{_pasy, _skrat, _x0, _sx, _sy, _zoom, _pan};
}

std::optional<BodPlochy> Nc1Pohlad::_prichyt(const QPointF& pos) const {
    const std::optional<BodNaMm> bod = _na_mm(pos);
    if (!bod || !_model) return std::nullopt;
    return prichyt(*_model, mapa(), BodPlochy{bod->face, bod->x, bod->y});
}

std::optional<QPointF> Nc1Pohlad::_na_obrazovku(const QString& face, double x, double y) const {
    return na_obrazovku(mapa(), face, x, y);
}

std::optional<std::pair<QString, Hole>> Nc1Pohlad::_diera_pod(const QPointF& pos) const {
    const std::optional<BodNaMm> bod = _na_mm(pos);
    if (!bod || !_model) return std::nullopt;
    return diera_pod(*_model, _sx, _sy, BodPlochy{bod->face, bod->x, bod->y});
}

double Nc1Pohlad::_sirka_plochy(const QString& face) const {
    _zaisti_rozlozenie();
    return sirka_plochy(_pasy, face);
}

void Nc1Pohlad::_kresli_uhol(QPainter& p) {
    if (!_mer_a) return;
    const BodPlochy a = *_mer_a;
    const std::optional<BodPlochy> v = _mer_b ? _mer_b : _mer_kurzor;
    const std::optional<BodPlochy> c = _mer_c ? _mer_c : (_mer_b ? _mer_kurzor : std::nullopt);
    auto obraz = [&](const std::optional<BodPlochy>& b) -> std::optional<QPointF> {
        if (!b) return std::nullopt;
        return _na_obrazovku(b->face, b->x, b->y);
    };
    const std::optional<QPointF> A = obraz(a), V = obraz(v), C = obraz(c);
    if (!A) return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(_pen(paleta().ADD, 2));
    for (const auto* b : {&A, &V, &C})
        if (*b) kruzok(p, **b);
    if (!V) return;
    p.drawLine(*V, *A);
    tucne(p, 10);
    const double ux = a.x - v->x, uy = a.y - v->y;
    QString text;
    QPointF kotva;
    if (!C) {
        text = text_sklonu(ux, uy);
        kotva = QPointF((A->x() + V->x()) / 2.0 + 8, (A->y() + V->y()) / 2.0 - 8);
    } else {
        p.drawLine(*V, *C);
        const double wx = c->x - v->x, wy = c->y - v->y;
        const bool rozne = !(a.face == v->face && v->face == c->face);
        text = text_uhla(uhol_ramien(ux, uy, wx, wy), rozne);
        const double t1 = base::py::degrees(std::atan2(-(A->y() - V->y()), A->x() - V->x()));
        const double t2 = base::py::degrees(std::atan2(-(C->y() - V->y()), C->x() - V->x()));
        const double sweep = otocenie(t1, t2);
        p.drawArc(QRectF(V->x() - 26, V->y() - 26, 52, 52), cele(t1 * 16), cele(sweep * 16));
        const double m = (t1 + sweep / 2.0) / (180.0 / std::numbers::pi);
        kotva = QPointF(V->x() + 36 * std::cos(m), V->y() - 36 * std::sin(m));
    }
    nc1_pohlad_meranie_popis(p, kotva, text);
}

void Nc1Pohlad::_popis_box(QPainter& p, const QPointF& pos, const QStringList& riadky, bool pod) {
    tucne(p, 9.5);
    const QFontMetrics fm = p.fontMetrics();
    int sirka = 0;
    for (const QString& r : riadky) sirka = std::max(sirka, fm.horizontalAdvance(r));
    const QPointF o = _rect_kreslenia.topLeft();
    const QRectF box = box_popisu(pos - o, sirka, fm.height(), cele(static_cast<double>(riadky.size())),
                                  _rect_kreslenia.width(), _rect_kreslenia.height(), pod)
                           .translated(o);
    p.fillRect(box, paleta().POPIS_BG);
    p.setPen(_pen(paleta().ADD, 1));
    p.drawRect(box);
    for (qsizetype i = 0; i < riadky.size(); ++i)
        p.drawText(QPointF(box.x() + 5, box.y() + 3 + fm.ascent() + static_cast<double>(i) * fm.height()), riadky[i]);
}

QStringList Nc1Pohlad::_kresli_od_hran(QPainter& p, const QString& face, double x, double y) {
    const std::optional<QPointF> P = _na_obrazovku(face, x, y);
    const double L = _model ? _model->length : 0.0;
    const double w = _sirka_plochy(face);
    if (!P) return {};
    // The web moved up to meet the full height covers the file's band from
    // the move up: the far edge is measured on the file's band.
    const double posun = face == QLatin1String("v") ? _posun_stojiny : 0.0;
    const double X0 = _x0 * _zoom + _pan.x();
    const double XL = X0 + _sx * _zoom * _fx(L);
    const std::optional<QPointF> E0 = _na_obrazovku(face, x, posun), EW = _na_obrazovku(face, x, w);
    p.setPen(_pen(paleta().ADD, 1, Qt::DashLine));
    p.drawLine(QPointF(X0, P->y()), QPointF(XL, P->y()));
    if (E0 && EW) p.drawLine(QPointF(P->x(), E0->y()), QPointF(P->x(), EW->y()));
    p.setPen(_pen(paleta().ADD, 2));
    kruzok(p, *P);
    return riadky_od_hran(_do_nc1(face, x, y), L, w - posun);
}

void Nc1Pohlad::_kresli_meranie(QPainter& p) {
    if (!_meranie) return;
    const QString& rezim = *_meranie;
    if (rezim == QLatin1String("uhol")) {
        _kresli_uhol(p);
        return;
    }
    if (rezim == QLatin1String("bod")) {
        if (!_mer_a) return;
        const QStringList riadky = _kresli_od_hran(p, _mer_a->face, _mer_a->x, _mer_a->y);
        const std::optional<QPointF> P = _na_obrazovku(_mer_a->face, _mer_a->x, _mer_a->y);
        if (!riadky.isEmpty() && P) _popis_box(p, *P, riadky);
        return;
    }
    if (rezim == QLatin1String("diera")) {
        if (!_mer_diera) return;
        const auto& [face, h] = *_mer_diera;
        const double sdy = h.slot ? h.slot_dy : 0.0;
        const Point2 stred = tvar_diery(h).stred;
        const double rx = stred.x, ry = stred.y;
        QStringList riadky = _kresli_od_hran(p, face, rx, ry);
        if (riadky.isEmpty()) return;
        // The NC1 position of the hole's own point; from behind a slot's
        // point is at its other end, so its extent goes with it.
        riadky[0] = riadok_diery(h, _do_nc1(face, h.x, h.y, sdy));
        if (h.slot) riadky.append(poznamka_ovalu());
        if (const std::optional<QPointF> P = _na_obrazovku(face, rx, ry)) _popis_box(p, *P, riadky);
        return;
    }
    if (rezim == QLatin1String("roztec")) {
        _kresli_roztec(p);
        return;
    }

    if (!_mer_a) return;
    const BodPlochy a = *_mer_a;
    const std::optional<BodPlochy> b = _mer_b ? _mer_b : _mer_kurzor;
    const std::optional<QPointF> A = _na_obrazovku(a.face, a.x, a.y);
    if (!A) return;
    p.setRenderHint(QPainter::Antialiasing);
    const QPen pero2 = _pen(paleta().ADD, 2), ciarkovane = _pen(paleta().ADD, 1, Qt::DashLine);
    p.setPen(pero2);
    kruzok(p, *A);
    const std::optional<QPointF> B = b ? _na_obrazovku(b->face, b->x, b->y) : std::nullopt;
    if (B) kruzok(p, *B);
    if (!b || !B) return;
    tucne(p, 10);
    const Vzdialenost vz = vzdialenost(rezim, a, *b);
    QPointF kotva;
    switch (vz.druh) {
        case Vzdialenost::Druh::X: {
            const double yk = std::min(A->y(), B->y()) - 14;
            p.setPen(ciarkovane);
            p.drawLine(*A, QPointF(A->x(), yk));
            p.drawLine(*B, QPointF(B->x(), yk));
            p.setPen(pero2);
            p.drawLine(QPointF(A->x(), yk), QPointF(B->x(), yk));
            kotva = QPointF((A->x() + B->x()) / 2.0 + 6, yk - 4);
            break;
        }
        case Vzdialenost::Druh::Y: {
            const double xk = std::max(A->x(), B->x()) + 14;
            p.setPen(ciarkovane);
            p.drawLine(*A, QPointF(xk, A->y()));
            p.drawLine(*B, QPointF(xk, B->y()));
            p.setPen(pero2);
            p.drawLine(QPointF(xk, A->y()), QPointF(xk, B->y()));
            kotva = QPointF(xk + 6, (A->y() + B->y()) / 2.0);
            break;
        }
        case Vzdialenost::Druh::Priamo:
            p.setPen(pero2);
            p.drawLine(*A, *B);
            kotva = QPointF((A->x() + B->x()) / 2.0 + 8, (A->y() + B->y()) / 2.0 - 8);
            break;
    }
    nc1_pohlad_meranie_popis(p, kotva, vz.text);
}

void Nc1Pohlad::_kresli_roztec(QPainter& p) {
    const std::vector<BodPlochy> retaz = retaz_roztece(_mer_body, _mer_kurzor);
    if (retaz.empty()) return;
    std::vector<QPointF> body;
    body.reserve(retaz.size());
    for (const BodPlochy& b : retaz) {
        const std::optional<QPointF> q = _na_obrazovku(b.face, b.x, b.y);
        if (!q) return;
        body.push_back(*q);
    }
    tucne(p, 9);
    const QFontMetrics fm = p.fontMetrics();
    const Paleta& c = paleta();
    auto stitok = [&](double left, double top, const QString& text) {
        p.fillRect(QRectF(left, top, fm.horizontalAdvance(text) + 6, fm.height() + 2), c.POPIS_BG);
        p.setPen(_pen(c.ADD));
        p.drawText(QPointF(left + 3, top + fm.ascent() + 1), text);
    };
    for (size_t i = 0; i + 1 < retaz.size(); ++i) {
        const double dx = retaz[i + 1].x - retaz[i].x, dy = retaz[i + 1].y - retaz[i].y;
        const bool kliknuty = i + 1 < _mer_body.size();
        p.setPen(_pen(c.ADD, 2, kliknuty ? Qt::SolidLine : Qt::DashLine));
        p.drawLine(body[i], body[i + 1]);
        const QString text = popis_useku(dx, dy);
        const QPointF M = (body[i] + body[i + 1]) / 2.0;
        stitok(M.x() - fm.horizontalAdvance(text) / 2.0 - 3, M.y() - fm.height() - 4, text);
    }
    p.setPen(_pen(c.ADD, 2));
    for (const QPointF& q : body) kruzok(p, q);
    const std::vector<QString> sucty = priebezne_sucty(retaz);
    for (size_t i = 0; i < body.size(); ++i)
        stitok(body[i].x() - fm.horizontalAdvance(sucty[i]) / 2.0 - 3, body[i].y() + 7, sucty[i]);
    if (retaz.size() >= 2) _popis_box(p, body.back(), suhrn_roztece(retaz), true);
}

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

}  // namespace viewer::nc1_kreslenie::pohlad
