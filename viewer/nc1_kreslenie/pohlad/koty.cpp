// Dimensions of the face views: the dimension pass of one view and its
// routines (X row, Y chains, cut-out depths, cut angles, radii, plate
// height, hole labels). The planning lives in koty.hpp; these members take
// the painter's font metrics, paint what was planned and note what the
// paint labelled.

#include <algorithm>

#include <QHash>
#include <QPainterPath>

#include "base/py/pynum.hpp"

#include "viewer/nc1_kreslenie/koty.hpp"
#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"
#include "viewer/nc1_kreslenie/obrys.hpp"
#include "viewer/nc1_kreslenie/paleta_detail.hpp"

namespace viewer::nc1_kreslenie::pohlad {

namespace {
double nc1_pohlad_koty_r2(double x) { return base::py::round(x, 2); }

// The font's metrics for the planners. The advance of each text is measured
// once for the font (the planners ask for the same numbers at every place
// they try); the view paints on the GUI thread only.
Pismo pismo(const QFontMetrics& fm) {
    static QString kluc;
    static QHash<QString, int> sirky;
    const QString k = QStringLiteral("%1/%2/%3/%4")
                          .arg(fm.ascent())
                          .arg(fm.height())
                          .arg(fm.averageCharWidth())
                          .arg(fm.horizontalAdvance(QStringLiteral("0123456789.Ø×")));
    if (k != kluc) {
        kluc = k;
        sirky.clear();
    }
    return Pismo{[fm](const QString& t) {
                     const auto it = sirky.constFind(t);
                     if (it != sirky.constEnd()) return *it;
                     const int w = fm.horizontalAdvance(t);
                     if (sirky.size() < 8192) sirky.insert(t, w);
                     return w;
                 },
                 fm.ascent(), fm.height()};
}
}  // namespace

void Nc1Pohlad::_kresli_kresbu(QPainter& p, const Kresba& k) const {
    // Lines now; numbers, over their backgrounds, when the drawing is done.
    std::optional<QRectF> pozadie;
    for (const Prvok& q : k) {
        switch (q.druh) {
            case Prvok::Druh::Ciara:
                // Clipped to the area first: a damaged file's lines may run
                // far beyond it.
                if (const std::optional<QLineF> l = orezana_usecka(q.a, q.b, _rect_kreslenia.adjusted(-50, -50, 50, 50)))
                    p.drawLine(*l);
                break;
            case Prvok::Druh::Ciarka: _ciarka(p, q.a.x(), q.a.y()); break;
            case Prvok::Druh::Kruh: p.drawEllipse(q.a, q.polomer, q.polomer); break;
            case Prvok::Druh::Obluk: p.drawArc(q.r, q.zaciatok16, q.rozpatie16); break;
            case Prvok::Druh::Sipka: _sipka(p, q.a, q.b); break;
            case Prvok::Druh::Pozadie: pozadie = q.r; break;
            case Prvok::Druh::Text:
            case Prvok::Druh::TextZvisly:
                _odlozene.push_back(OdlozenyPopis{pozadie, q.a, q.text, p.pen().color(), p.font(), p.transform(),
                                                  q.druh == Prvok::Druh::TextZvisly});
                pozadie.reset();
                break;
        }
    }
}

void Nc1Pohlad::_koty(QPainter& p, const FaceView& v, double x0, double top, double bot, double sx, double sy,
                      double L, double x_od) {
    const MapaX tx = [this, x0, sx](double x) { return x0 + sx * _fx(x); };
    const MapaY ty = _ty(v, top, bot, sy);
    const bool rura = !v.nazov.isEmpty();
    // A tube's side view dimensions the holes of its shell where they are
    // drawn (across the view at their projected height), and the ends of
    // its shell lines (notches, windows) along the part.
    // Cut-outs that are no circles are placed by their extreme points,
    // dimensioned in x and y like holes (as marks: no label of their own).
    // Past the bound of holes no real part has, only the outline is
    // dimensioned: the holes' chains and labels would cost far more than a
    // paint may take and could not be read anyway.
    std::vector<Hole> holes;
    if (!_zjednodusene) holes = rura ? diery_plasta(v) : diery_pohladu(v);
    BodyVyrezov vyrezy;
    if (!rura) {
        vyrezy = krajne_body_vyrezov(v);
        holes.insert(holes.end(), vyrezy.znacky.begin(), vyrezy.znacky.end());
    }
    p.setPen(_pen(paleta().DIM));
    const QFontMetrics fm = p.fontMetrics();
    const QString kod = _model ? _model->type_code : QString();
    const bool plech = kod == QLatin1String("B") && !rura;
    const std::vector<Point2> vrcholy = rura ? std::vector<Point2>{} : _vrcholy(v);

    std::vector<double> vnutorne;
    if (!plech && !rura)
        for (const SikmyRez& r : _sikme_rezy(v)) vnutorne.push_back(r.inn.x);
    std::vector<Point2> rohy = rura ? konce_ciar_plasta(v) : vrcholy;
    rohy.insert(rohy.end(), vyrezy.x_body.begin(), vyrezy.x_body.end());
    const std::map<double, double> body = body_kot(holes, {}, rohy, vnutorne, _ohyby_pohladu(v.face), L, x_od);
    const double yd = bot + 12;
    const bool retaz = _koty_x == QLatin1String("retaz");
    Obsadenie* obs = _obsadenie.get();
    std::vector<double> x_dier;
    x_dier.reserve(holes.size());
    for (const Hole& h : holes) x_dier.push_back(h.x);
    _kresli_kresbu(p, koty_x(body, tx, ty, bot, yd, L, retaz, pismo(fm), _okraj, obs, x_od, x_dier));
    for (const auto& [x, y] : body) _kotovane.push_back(Kotovane{v.face, QStringLiteral("x"), x});

    if (!holes.empty()) {
        double x_lavy = x_od;
        for (const Point2& q : vrcholy) x_lavy = std::min(x_lavy, q.x);
        const ZaciatokY zaciatok{tx(x_lavy), plech ? 30.0 : 14.0};
        _koty_y(p, v, tx, ty, sy, fm, &holes, &zaciatok);
        // Heights that still no chain gave: on a chain at the view's start.
        std::vector<double> chybajuce;
        for (const Hole& h : holes) {
            const bool dane = std::any_of(_kotovane.begin(), _kotovane.end(), [&](const Kotovane& q) {
                return q.face == v.face && q.druh == QLatin1String("y") && std::fabs(q.x - h.x) <= 0.5 &&
                       std::fabs(q.hodnota - h.y) < 0.006;
            });
            if (!dane) chybajuce.push_back(h.y);
        }
        if (!chybajuce.empty()) {
            std::vector<double> stanice;
            _kresli_kresbu(p, koty_y_na_zaciatku(v, chybajuce, zaciatok.X0, ty, pismo(fm), _okraj, zaciatok.odstup,
                                                 &_y_retaze, _obsadenie.get(), &stanice));
            for (double y : stanice)
                for (const Hole& h : holes)
                    if (std::fabs(h.y - y) < 0.006)
                        _kotovane.push_back(Kotovane{v.face, QStringLiteral("y"), nc1_pohlad_koty_r2(y), h.x});
        }
    }
    if (plech && !vrcholy.empty()) {
        // From the outline's true lowest to its highest point, arcs included.
        std::vector<Point2> s_oblukmi = vrcholy;
        for (const Point2& q : vrcholy_oblukov(v)) s_oblukmi.push_back(q);
        _celkova_vyska_plechu(p, tx, ty, fm, s_oblukmi);
    } else if (holes.empty()) {
        _kresli_kresbu(p, sirka_pohladu(sirka_na_kotu(_hdr, kod, v), v.width, tx, ty, pismo(fm), obs));
    }
    // Notches of a section, and the steps of a plate's outline.
    if (!rura && !vrcholy.empty()) _koty_vyrezov(p, v, tx, ty, fm);
    if (!rura) _uhly_rezov(p, v, tx, ty, fm, plech, top, bot, yd);
    if (!rura) _popisy_r(p, v, tx, ty, fm);
    _kresli_kresbu(p, popisy_dier(holes, tx, ty, sy, pismo(fm), obs, steny_dielu(_hdr)));
}

double Nc1Pohlad::_menovita_sirka(const FaceView& v) const { return menovita_sirka(_hdr, v); }

void Nc1Pohlad::_koty_vyrezov(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty,
                              const QFontMetrics& fm) {
    const bool plech = _model && _model->type_code == QLatin1String("B") && v.nazov.isEmpty();
    _kresli_kresbu(p, koty_vyrezov(v, _menovita_sirka(v), tx, ty, pismo(fm), _obsadenie.get(), plech));
}

void Nc1Pohlad::_sipka(QPainter& p, const QPointF& hrot, const QPointF& smer) const {
    const std::vector<QPointF> body = sipka(hrot, smer);
    QPainterPath path(body[0]);
    path.lineTo(body[1]);
    path.lineTo(body[2]);
    path.closeSubpath();
    p.fillPath(path, p.pen().color());
}

std::vector<SikmyRez> Nc1Pohlad::_sikme_rezy(const FaceView& v) { return sikme_rezy(v); }

void Nc1Pohlad::_uhly_rezov(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty, const QFontMetrics& fm,
                            bool plech, double top, double bot, double yd) {
    // The view beside the side view: face v when the model has one, else the
    // first view.
    bool pri_boku = false;
    if (_model && !_model->views.empty() && _prierez()) {
        bool ma_v = false;
        for (const FaceView& w : _model->views) ma_v = ma_v || w.face == QLatin1String("v");
        pri_boku = ma_v ? v.face == QLatin1String("v") : v.face == _model->views.front().face;
    }
    _kresli_kresbu(p, uhly_rezov(v, tx, ty, pismo(fm), plech, top, bot, yd, pri_boku, _obsadenie.get()));
}

void Nc1Pohlad::_popisy_r(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty, const QFontMetrics& fm) {
    const bool plech = _model && _model->type_code == QLatin1String("B");
    const std::optional<double> nom = plech ? std::nullopt : std::optional<double>(_menovita_sirka(v));
    _kresli_kresbu(p, popisy_r(v, nom, tx, ty, pismo(fm), _obsadenie.get()));
}

void Nc1Pohlad::_celkova_vyska_plechu(QPainter& p, const MapaX& tx, const MapaY& ty, const QFontMetrics& fm,
                                      const std::vector<Point2>& vrcholy) {
    _kresli_kresbu(p, celkova_vyska_plechu(tx, ty, pismo(fm), vrcholy, _obsadenie.get()));
}

double Nc1Pohlad::_stred_vidno(double xa, double xb, double w) const { return stred_vidno(_okraj, xa, xb, w); }

std::vector<StlpecDier> Nc1Pohlad::stlpce_dier(const std::vector<Hole>& holes, double sy) {
    return nc1_kreslenie::stlpce_dier(holes, sy);
}

void Nc1Pohlad::_koty_y(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty, double sy,
                        const QFontMetrics& fm, const std::vector<Hole>* diery, const ZaciatokY* zaciatok) {
    std::vector<Point2> stanice;
    _kresli_kresbu(p, koty_y(v, tx, ty, sy, pismo(fm), diery ? *diery : v.holes, _okraj, &_y_retaze,
                             _obsadenie.get(), &stanice, zaciatok));
    for (const Point2& q : stanice) _kotovane.push_back(Kotovane{v.face, QStringLiteral("y"), nc1_pohlad_koty_r2(q.y), q.x});
}

}  // namespace viewer::nc1_kreslenie::pohlad
