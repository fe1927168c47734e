// Painting: one frame with its status, saw and hint lines; the page layout
// of the stacked views with the side view, breaks, check-report markers and
// the shortening note; the y mapping of a view and the small drawing
// primitives and contour queries that every drawing routine shares.

#include <QPaintEvent>
#include <QTransform>
#include <QPainterPath>

#include "viewer/nc1_kreslenie/format.hpp"
#include "viewer/nc1_kreslenie/kreslenie.hpp"
#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"
#include "viewer/nc1_kreslenie/obrys.hpp"
#include "viewer/nc1_kreslenie/obrys_detail.hpp"
#include "viewer/nc1_kreslenie/paleta_detail.hpp"
#include "viewer/nc1_kreslenie/pila.hpp"
#include "viewer/nc1_kreslenie/skratenie.hpp"
#include "viewer/nc1_kreslenie/zozadu.hpp"

namespace viewer::nc1_kreslenie::pohlad {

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
        if (!_chyba_nacitania.isEmpty()) {
            // Why the text could not be shown, below, wrapped to the width.
            const QFontMetrics fm = p.fontMetrics();
            p.setPen(_pen(c.SEL));
            p.drawText(QRectF(rect.x() + 16, rect.center().y() + fm.height() / 2.0 + 4, rect.width() - 32,
                              std::max(0.0, rect.height() / 2.0 - fm.height())),
                       Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, _chyba_nacitania);
        }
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
    QFont font = p.font();
    font.setPointSizeF(8.5);
    p.setFont(font);
    const double w = rect.width();
    _obsadenie = std::make_unique<Obsadenie>(rect);
    _odlozene.clear();

    // The lines at fixed places, kept clear before any label is placed: the
    // reader's messages (or the note on the part) at the top; at the bottom,
    // from below, the shortening note, the measuring hint and the saw's
    // length of the piece.
    struct Riadok {
        QRectF r;
        QString text;
        QColor farba;
        QFont pismo;
    };
    std::vector<Riadok> riadky;
    {
        const QFontMetrics fm(font);
        QString hore;
        QColor farba = c.DIM;
        if (!_chyby.isEmpty()) {
            hore = preloz(QString::fromUtf8("Čítačka NC1: ")) + _chyby.mid(0, 3).join(QStringLiteral("; "));
            farba = c.SEL;
        } else {
            hore = _info;
        }
        double y_hore = rect.y() + 4;
        if (!hore.isEmpty()) {
            riadky.push_back({QRectF(rect.x() + 8, y_hore, w - 16, 18),
                              fm.elidedText(hore, Qt::ElideRight, static_cast<int>(std::max(0.0, w - 16))), farba, font});
            y_hore += 16;
        }
        if (_zjednodusene) {
            const QString pozn = vypln(
                preloz(QString::fromUtf8("zjednodušená kresba: {n} otvorov je viac, než má skutočný diel — kóty, "
                                         "osi a popisy otvorov vynechané")),
                {{"n", QString::number(static_cast<qulonglong>(pocet_dier(*_model)))}});
            riadky.push_back({QRectF(rect.x() + 8, y_hore, w - 16, 18),
                              fm.elidedText(pozn, Qt::ElideRight, static_cast<int>(std::max(0.0, w - 16))), c.SEL,
                              font});
        }
        double y = rect.bottom() - 16;
        if (!_zlomy.empty()) {
            riadky.push_back({QRectF(rect.x() + 8, y, w - 16, 16),
                              vypln(preloz(QString::fromUtf8("skrátené zlomom ({n}×) — dĺžky platia podľa kót")),
                                    {{"n", QString::number(static_cast<qsizetype>(_zlomy.size()))}}),
                              c.AXIS, font});
            y -= 16;
        }
        if (_meranie) {
            riadky.push_back({QRectF(rect.x() + 8, y, w - 16, 16), pokyn_merania(*_meranie), c.ADD, font});
            y -= 16;
        }
        _pila_text = text_pily();
        if (!_pila_text.isEmpty()) {
            QFont tucne = font;
            tucne.setBold(true);
            riadky.push_back({QRectF(rect.x() + 8, y, w - 16, 16), _pila_text, c.PILA, tucne});
        }
        for (const Riadok& r : riadky) {
            const QFontMetrics m(r.pismo);
            _obsadenie->znacka(QRectF(r.r.x(), r.r.y(), std::min<double>(m.horizontalAdvance(r.text), r.r.width()),
                                      m.height()));
        }
    }

    _kresli(p, rect);
    _kresli_odlozene(p);
    for (const Riadok& r : riadky) {
        const QFontMetrics m(r.pismo);
        p.fillRect(QRectF(r.r.x() - 2, r.r.y(), std::min<double>(m.horizontalAdvance(r.text), r.r.width()) + 4,
                          m.height()),
                   c.POPIS_BG);
        p.setFont(r.pismo);
        p.setPen(_pen(r.farba));
        p.drawText(r.r, Qt::AlignLeft, r.text);
    }
    p.setFont(font);
    if (_meranie) _kresli_meranie(p);
}

QString Nc1Pohlad::text_pily() const {
    if (!_model || _model->views.empty()) return {};
    const std::vector<PilaRez> rezy = aktivne_rezy(*_model, _pila);
    if (rezy.empty()) return {};
    const FaceView* pas = &_model->views.front();
    for (const FaceView& v : _model->views)
        if (v.face == QLatin1String("v")) {
            pas = &v;
            break;
        }
    const auto [x_start, x_end] = rozsah_kusa(*pas, _model->length, rezy);
    return text_kusa(x_end - x_start);
}

void Nc1Pohlad::_kresli_odlozene(QPainter& p) const {
    const Paleta& c = paleta();
    p.save();
    // The backgrounds first (labels never overlap), in the drawing's own
    // background colour: a number hides the lines under it entirely (and an
    // opaque fill is what the raster engine fills fast).
    for (const OdlozenyPopis& o : _odlozene) {
        if (!o.pozadie) continue;
        p.setTransform(o.transformacia);
        p.fillRect(o.pozadie->adjusted(0, HORNY_OKRAJ, 0, 0), c.BG);
    }
    // The painter's state changes only where a label's differs from the one
    // before: most labels share one font, pen and transform.
    const OdlozenyPopis* pred = nullptr;
    for (const OdlozenyPopis& o : _odlozene) {
        if (!pred || o.transformacia != pred->transformacia) p.setTransform(o.transformacia);
        if (!pred || o.pismo != pred->pismo) p.setFont(o.pismo);
        if (!pred || o.farba != pred->farba) p.setPen(_pen(o.farba));
        if (o.zvisly)
            _text_zvisle(p, o.bod.x(), o.bod.y(), o.text);
        else
            p.drawText(o.bod, o.text);
        pred = &o;
    }
    p.restore();
    _odlozene.clear();
}

bool Nc1Pohlad::_popis(QPainter& p, const std::vector<QPointF>& miesta, const QString& text,
                       const QColor& farba) const {
    const QFontMetrics fm = p.fontMetrics();
    const double w = fm.horizontalAdvance(text);
    std::vector<QRectF> boxy;
    boxy.reserve(miesta.size());
    for (const QPointF& m : miesta) boxy.push_back(box_cisla(m, w, fm.ascent(), fm.height(), 1));
    std::optional<size_t> i;
    if (_obsadenie)
        i = _obsadenie->vyber(boxy);
    else if (!boxy.empty())
        i = 0;
    if (!i) return false;
    if (_obsadenie) _obsadenie->text(boxy[*i]);
    _odlozene.push_back(OdlozenyPopis{boxy[*i], miesta[*i], text, farba, p.font(), p.transform(), false});
    return true;
}

bool Nc1Pohlad::_rozloz(const QRectF& rect) const {
    if (!_model || _model->views.empty()) return false;
    const DrawingModel& m = *_model;
    std::vector<double> sirky;
    sirky.reserve(m.views.size());
    for (const FaceView& v : m.views) sirky.push_back(v.width);
    const Section* sec = _prierez();
    const RozsahDielu r = rozsah_dielu(m);
    const double od = _fx(r.kresba_od);
    const std::optional<Rozlozenie> lay =
        rozloz_stranu(rect, sirky, _fx(r.kresba_po) - od, sec ? std::optional<double>(sec->width) : std::nullopt, od);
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
        Skratenie s = _plan_skratenia(r);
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
    const RozsahDielu rozsah = rozsah_dielu(m);
    const double L = _fx(rozsah.kresba_po);
    const Section* sec = _prierez();
    const double z = _zoom;
    const double x0 = _x0 * z + _pan.x(), sx = _sx * z, sy = _sy * z;
    _y_retaze.clear();
    _kotovane.clear();
    _kreslene_diery = 0;
    if (!_obsadenie) _obsadenie = std::make_unique<Obsadenie>(rect);
    _zaznac_prekazky(p.font(), x0, sx, sy);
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
        _koty(p, v, x0, T, B, sx, sy, rozsah.po, rozsah.od);
        if (v.face == pilovy_pas) _kresli_pilu(p, v, tx, _ty(v, T, B, sy), p.fontMetrics());
        obraz.emplace_back(T, B);
    }
    if (sec) _kresli_bocny(p, *sec, x0 + sx * L + BOK_MEDZERA * z, sy);

    const Paleta& c = paleta();
    if (_znacky && !_znacky->empty() && !obraz.empty()) {
        const double y_top = obraz.front().first - 10, y_bot = obraz.back().second + 6;
        const double vyska = p.fontMetrics().height();
        for (double xx : *_znacky) {
            const double X = x0 + sx * _fx(xx);
            p.setPen(_pen(c.SEL, 2, Qt::DashLine));
            p.drawLine(QPointF(X, y_top), QPointF(X, y_bot));
            QPainterPath sipka(QPointF(X, y_top + 2));
            sipka.lineTo(X - 6, y_top - 9);
            sipka.lineTo(X + 6, y_top - 9);
            sipka.closeSubpath();
            p.fillPath(sipka, c.SEL);
            // Right of the arrow, else left of it, else lines lower.
            const QString t = QStringLiteral("x=") + g6(xx);
            const double tw = p.fontMetrics().horizontalAdvance(t);
            std::vector<QPointF> miesta;
            for (int i = 0; i <= 4; ++i)
                for (double x : {X + 8, X - 8 - tw}) miesta.emplace_back(x, y_top - 2 + i * vyska);
            _popis(p, miesta, t, c.SEL);
        }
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

std::vector<Point2> Nc1Pohlad::_vrcholy(const FaceView& v) const { return vrcholy(v); }

}  // namespace viewer::nc1_kreslenie::pohlad

namespace viewer::nc1_kreslenie::pohlad {

void Nc1Pohlad::_zaznac_prekazky(const QFont& pismo, double x0, double sx, double sy) const {
    if (!_obsadenie || !_model) return;
    Obsadenie& obs = *_obsadenie;
    const DrawingModel& m = *_model;
    const QString kod = m.type_code;
    const double z = _zoom;
    for (size_t i = 0; i < m.views.size() && i < _pasy.size(); ++i) {
        const FaceView& v = m.views[i];
        const double T = _pasy[i].top * z + _pan.y(), B = _pasy[i].bot * z + _pan.y();
        const MapaX tx = [this, x0, sx](double x) { return x0 + sx * _fx(x); };
        const MapaY ty = _ty(v, T, B, sy);
        auto bod = [&](double x, double y) { return QPointF(tx(x), ty(y)); };
        const bool holy = kod == QLatin1String("B") || kod == QLatin1String("RO") || kod == QLatin1String("RU") ||
                          !v.nazov.isEmpty();
        if (!holy) obs.znacka(QRectF(x0 - ML + 12 - 9, (T + B) / 2.0 - 9, 18, 18));
        for (const auto& [a, b] : _zlomy) {
            const double X = x0 + sx * _fx((a + b) / 2.0);
            obs.znacka(QRectF(X - 8, T - 6, 16, B - T + 12));
        }
        // Outlines and cut-outs, their arcs as the drawing samples them;
        // of edges zigzagging within one pixel column, one.
        const QRectF plocha = _rect_kreslenia.adjusted(-8, -8, 8, 8);
        std::optional<QLineF> posledna;
        auto hrana = [&](const QPointF& a, const QPointF& b) {
            const std::optional<QLineF> l = orezana_usecka(a, b, plocha);
            if (!l) return;
            if (posledna && opakuje_usecku(*posledna, *l)) return;
            obs.hrana(l->p1(), l->p2());
            posledna = l;
        };
        for (const auto* list : {&v.outlines, &v.cutouts})
            for (const Contour& k : *list) {
                const BodyObrysu pts(k);
                if (pts.size() < 2) continue;
                const double smer = smer_obrysu(k);
                QPointF pred = bod(pts[0].x, pts[0].y);
                for (size_t j = 0; j < pts.size(); ++j) {
                    const ContourPoint& a = pts[j];
                    const ContourPoint& b = pts[(j + 1) % pts.size()];
                    if (a.radius == 0.0) {
                        const QPointF Q = bod(b.x, b.y);
                        hrana(pred, Q);
                        pred = Q;
                        continue;
                    }
                    for (const Point2& q : _obluk_body(a.x, a.y, b.x, b.y, a.radius * smer, 8)) {
                        const QPointF Q = bod(q.x, q.y);
                        hrana(pred, Q);
                        pred = Q;
                    }
                }
            }
        for (const Contour& k : v.cutouts)
            if (const std::optional<Kruh> kr = kruh_obrysu(k)) {
                const double r = sx * kr->d / 2.0;
                if (r <= 30) obs.kruh(bod(kr->x, kr->y), std::max(3.0, r));
            }
        // Holes: a slot as discs along its length. A simplified drawing
        // places no hole labels, so its holes need not be kept clear.
        for (const Hole& h : v.holes) {
            if (_zjednodusene) break;
            const TvarDiery t = tvar_diery(h);
            const double r = std::max(3.0, sx * h.diameter / 2.0) + 1.0;
            const QPointF A = bod(t.a.x, t.a.y), Bk = bod(t.b.x, t.b.y);
            const double dl = std::hypot(Bk.x() - A.x(), Bk.y() - A.y());
            const int n = std::clamp(static_cast<int>(std::ceil(dl / r)), 0, 64);
            for (int j = 0; j <= n; ++j) obs.kruh(n ? A + (Bk - A) * (static_cast<double>(j) / n) : A, r);
            if (t.sdy != 0.0 && t.uhol == 0.0)
                obs.kruh(bod(t.stred.x, t.stred.y), std::max(r, sy * (h.diameter + t.sdy) / 2.0));
        }
        // A tube side view's shell lines and holes.
        for (const auto* list : {&v.plast_viditelne, &v.plast_skryte})
            for (const Polyline& pl : *list)
                for (size_t j = 0; j + 1 < pl.size(); ++j) obs.hrana(bod(pl[j].x, pl[j].y), bod(pl[j + 1].x, pl[j + 1].y));
        for (const ShellHole& d : v.plast_diery) {
            const double x0h = tx(d.x - (d.d + d.ex) / 2.0), x1h = tx(d.x + (d.d + d.ex) / 2.0);
            const double r = std::max(3.0, sy * std::max(d.ph, 1.0) / 2.0) + 1.0;
            const double Y = ty(d.z);
            const int n = std::clamp(static_cast<int>(std::ceil((x1h - x0h) / r)), 0, 64);
            for (int j = 0; j <= n; ++j)
                obs.kruh(QPointF(n ? x0h + r + (x1h - x0h - 2 * r) * j / n : (x0h + x1h) / 2.0, Y), r);
        }
        // The part's inscriptions stand where the file puts them.
        if (_part_ozn && v.nazov.isEmpty())
            for (const Marking& mk : _part_ozn->markings) {
                if (mk.face != v.face || mk.text.isEmpty()) continue;
                QFont f = pismo;
                f.setPixelSize(velkost_pisma(sy, mk.text_height));
                const QFontMetricsF mf(f);
                QTransform t;
                t.translate(tx(mk.x), ty(mk.y));
                t.rotate(v.y_dir >= 0 ? -mk.angle : mk.angle);
                const double top = _zrk && zrkadli_y(*_zrk, mk.face) ? -mf.descent() : -mf.ascent();
                obs.znacka(t.mapRect(QRectF(0, top, mf.horizontalAdvance(mk.text), mf.height())));
            }
    }
}

}  // namespace viewer::nc1_kreslenie::pohlad
