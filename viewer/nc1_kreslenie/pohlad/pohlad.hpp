#pragma once
// Nc1Pohlad, the widget of the viewer's NC1 page: one DSTV NC1 part drawn as
// a workshop drawing, its face views stacked along one x axis with outlines,
// holes, dimensions, cuts, bends and markings, plus the side view of the
// profile. The user zooms, pans, measures, selects holes and in edit mode
// clicks new hole positions.
//
// The members keep the names of the design; most are thin wrappers over the
// pure functions of this folder (Qt Core only), which the tests call
// directly. vykresli() paints into any painter and rectangle, so drawings can
// be rendered without a window. No exception leaves a setter, a slot or an
// event handler: a failure is recorded in _chyby and the previous state, or
// none, is kept.
//
// The source files of this folder follow the groups of members:
//   pohlad.cpp        construction, the setters, loading a text, theme
//   vyber.cpp         real and drawn x, the selected hole
//   pila.cpp          the sawyer's first cut at pointed ends
//   skratenie.cpp     the shortened view with breaks
//   zozadu.cpp        the view from behind
//   bocny.cpp         the cross-section side view
//   kreslenie.cpp     painting and page layout, drawing primitives
//   plocha.cpp        one face view with its hole symbols
//   projekcia.cpp     holes of walls seen edge-on
//   ohyby.cpp         bend lines and labels, marking
//   meranie.cpp       snapping, measuring, keys, the view options
//   koty.cpp          dimensions
//   mys.cpp           screen-to-part mapping, hit tests, mouse and wheel

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QFontMetrics>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include "base/errors.hpp"
#include "viewer/nc1_kreslenie/koty.hpp"
#include "viewer/nc1_kreslenie/meranie.hpp"
#include "viewer/nc1_kreslenie/nacitanie.hpp"
#include "viewer/nc1_kreslenie/paleta.hpp"
#include "viewer/nc1_kreslenie/popisy.hpp"
#include "viewer/nc1_kreslenie/skratenie.hpp"
#include "viewer/nc1_kreslenie/stav.hpp"
#include "viewer/nc1_kreslenie/typy.hpp"

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QWheelEvent;

namespace viewer::nc1_kreslenie::pohlad {

// A widget point mapped back to the part: face, real x, face y, and the
// layout point (zoom 1, no pan).
struct BodNaMm {
    QString face{};
    double x = 0.0;
    double y = 0.0;
    QPointF q{};
};

class Nc1Pohlad : public QWidget, protected Nc1Stav {
    Q_OBJECT

signals:
    // A hole was clicked: its face and position in NC1 coordinates (mm).
    void dieraKliknuta(const QString& face, double x, double y);
    // In edit mode a point of a face was clicked: NC1 coordinates (mm).
    void novaDiera(const QString& face, double x, double y);

public:
    explicit Nc1Pohlad(QWidget* parent = nullptr);

    // Read access to the whole state.
    const Nc1Stav& stav() const { return *this; }

    // Paints what paintEvent paints into `p`, over `rect`.
    void vykresli(QPainter& p, const QRectF& rect);

    // Why the last text given could not be shown; empty when it was (or
    // when it was empty).
    const QString& chyba_nacitania() const { return _chyba_nacitania; }
    // The loading of a text, replaceable so that tests can make it fail.
    using Nacitaj = std::function<Nacitanie(const QString& text, bool zozadu, bool rozvin)>;
    void nastav_nacitanie(Nacitaj f) { _nacitaj = f ? std::move(f) : Nacitaj(nacitaj_nc1); }

    // --- set-up, selection, saw, breaks, side view, view from behind
    void nastav_nc1(const QString& text);
    void nastav_koty_x(const QString& rezim);
    void nastav_zozadu(bool on);
    BodPlochy _zo_zadu(const QString& face, double x, double y, double sdy = 0.0) const;
    // A drawing point in the file's NC1 coordinates (the view from behind and
    // the moved web undone), and an NC1 point in drawing coordinates: every
    // coordinate the widget gives out or takes in goes through these.
    BodPlochy _do_nc1(const QString& face, double x, double y, double sdy = 0.0) const;
    BodPlochy _z_nc1(const QString& face, double x, double y, double sdy = 0.0) const;
    double _fx(double x) const;
    double _fx_inv(double X) const;
    std::map<bool, int> pila_konce() const;
    void nastav_pilu(bool pravy_koniec, int rezim);
    void nastav_skratit(bool on);
    void nastav_skratenie(const QRectF& rect);
    const Section* _prierez() const;
    void nastav_meranie(const std::optional<QString>& rezim);

    // --- snapping, measuring and drawing
    std::optional<QPointF> _na_obrazovku(const QString& face, double x, double y) const;
    std::optional<std::pair<QString, Hole>> _diera_pod(const QPointF& pos) const;
    double _sirka_plochy(const QString& face) const;
    QStringList _kresli_od_hran(QPainter& p, const QString& face, double x, double y);

protected:
    void keyPressEvent(QKeyEvent* e) override;

public:
    void nastav_vyber(const QString& plocha = QString(), double x = 0.0, double y = 0.0);
    void nastav_znacky(const std::vector<double>& xs);
    void nastav_rozvin(bool on);
    void nastav_upravu(bool on);
    void cely();

protected:
    void paintEvent(QPaintEvent* e) override;

public:
    // Dimension drawing, in pixels: gap before an extension line, overshoot
    // of an extension line, half-extent of the 45 degree tick.
    static constexpr double MEDZERA = KOTA_MEDZERA;
    static constexpr double PRESAH = KOTA_PRESAH;
    static constexpr double CIARKA = KOTA_CIARKA;

    // --- dimensions
    double _stred_vidno(double xa, double xb, double w) const;
    static std::vector<StlpecDier> stlpce_dier(const std::vector<Hole>& holes, double sy);

    // --- screen to part, mouse
    std::optional<BodNaMm> _na_mm(const QPointF& pos) const;
    std::optional<BodPlochy> _trafena(const QPointF& pos) const;

protected:
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void _prepocitaj_vyber();
    void _kresli_pilu(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty, const QFontMetrics& fm);
    // The breaks for `rect`, and the stretches (mm) that the part's
    // inscriptions and marks take at `s` px per mm, which breaks avoid.
    Skratenie _plan_skratenia(const QRectF& rect) const;
    std::vector<std::pair<double, double>> _useky_znaciek(double s) const;
    void _kresli_zlom(QPainter& p, double X, double top, double bot) const;
    void _kresli_bocny(QPainter& p, const Section& sec, double X0, double sy) const;
    void _nastav_nc1(const QString& text);

    std::optional<BodPlochy> _prichyt(const QPointF& pos) const;
    void _kresli_uhol(QPainter& p);
    void _popis_box(QPainter& p, const QPointF& pos, const QStringList& riadky, bool pod = false);
    void _kresli_meranie(QPainter& p);

    void _kresli(QPainter& p, const QRectF& rect);
    void _projekcia(QPainter& p, const FaceView& v, double x0, double top, double bot, double sx, double sy);
    MapaY _ty(const FaceView& v, double top, double bot, double sy) const;
    void _pohlad(QPainter& p, const FaceView& v, double x0, double top, double bot, double sx, double sy);
    std::vector<Ohyb> _ohyby_pohladu(const QString& face) const;
    void _kresli_ohyby_ciary(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty);
    void _kresli_ohyby_popisy(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty);
    void _kresli_diery_zjednodusene(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty, double sx,
                                    double sy);
    static void _krizik(QPainter& p, const QPointF& b, const QColor& farba, double k = 4.0);
    void _kresli_oznacenie(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty, double sy);

    void _ciarka(QPainter& p, double x, double y) const;
    void _text_zvisle(QPainter& p, double x, double y, const QString& t) const;
    std::vector<Point2> _vrcholy(const FaceView& v) const;

    // `L` is where the view's X row ends, `x_od` where it starts (0 unless
    // the part lies before x = 0; its numbers are measured from there).
    void _koty(QPainter& p, const FaceView& v, double x0, double top, double bot, double sx, double sy, double L,
               double x_od = 0.0);
    double _menovita_sirka(const FaceView& v) const;
    void _koty_vyrezov(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty, const QFontMetrics& fm);
    void _sipka(QPainter& p, const QPointF& hrot, const QPointF& smer) const;
    static std::vector<SikmyRez> _sikme_rezy(const FaceView& v);
    void _uhly_rezov(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty, const QFontMetrics& fm,
                     bool plech, double top, double bot, double yd);
    void _popisy_r(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty, const QFontMetrics& fm);
    void _celkova_vyska_plechu(QPainter& p, const MapaX& tx, const MapaY& ty, const QFontMetrics& fm,
                               const std::vector<Point2>& vrcholy);
    void _koty_y(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty, double sy,
                 const QFontMetrics& fm, const std::vector<Hole>* diery = nullptr, const ZaciatokY* zaciatok = nullptr);

    // The area of the current (or last) paint in widget pixels; label boxes
    // keep inside it.
    QRectF _rect_kreslenia{0.0, 0.0, 640.0, 480.0};
    QString _chyba_nacitania{};
    Nacitaj _nacitaj = nacitaj_nc1;

    // The labels of the current paint: where a label may still stand, and
    // the labels themselves, drawn over everything else once the drawing is
    // done, so that no line strikes through a number.
    struct OdlozenyPopis {
        std::optional<QRectF> pozadie{};
        QPointF bod{};
        QString text{};
        QColor farba{};
        QFont pismo{};
        QTransform transformacia{};
        bool zvisly = false;
    };
    mutable std::unique_ptr<Obsadenie> _obsadenie{};
    mutable std::vector<OdlozenyPopis> _odlozene{};
    // Records what labels keep clear of, for every view, before any label is
    // placed: outlines, cut-outs, holes, shell lines and holes of a tube,
    // break marks, face letters and the part's inscriptions.
    void _zaznac_prekazky(const QFont& pismo, double x0, double sx, double sy) const;
    // A horizontal label in the painter's font at the first of `miesta`
    // (baselines) that leaves it clear, drawn at the end of the paint over
    // its background; false when every place is taken.
    bool _popis(QPainter& p, const std::vector<QPointF>& miesta, const QString& text, const QColor& farba) const;
    void _kresli_odlozene(QPainter& p) const;
    // The saw's length of the piece for the first cuts chosen; empty
    // without any.
    QString text_pily() const;

    // The layout of the last paint with the current zoom, pan and breaks.
    Mapa mapa() const;
    // Lays the views out over `rect` as a paint does (scales, the page x of
    // drawn x = 0, the bands, the window's edges), without drawing; false,
    // with the previous layout kept, when the area is too small.
    bool _rozloz(const QRectF& rect) const;
    // Before the first paint of a part the mouse and the queries have no
    // layout to read: they lay the part out for the widget's rectangle.
    void _zaisti_rozlozenie() const;
    // Paints what a dimension planner returned.
    void _kresli_kresbu(QPainter& p, const Kresba& k) const;
    // The hole symbols and the centre lines of circular cut-outs of a view.
    void _kresli_diery(QPainter& p, const FaceView& v, const MapaX& tx, const MapaY& ty, double sx, double sy);
    // The pitch chain of the measuring overlay.
    void _kresli_roztec(QPainter& p);

    // Runs `f`; a failure is recorded for the user instead of leaving the
    // widget (Qt cannot pass an exception through its event loop). A failed
    // paint asks for no new paint, and a message is recorded once.
    template <class F>
    void bezpecne(const char* kde, F&& f, bool prekresli = true) noexcept;
    void zaznamenaj_chybu(const char* kde, const QString& sprava, bool prekresli) noexcept;
};

template <class F>
void Nc1Pohlad::bezpecne(const char* kde, F&& f, bool prekresli) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        zaznamenaj_chybu(kde, base::describe(e), prekresli);
    } catch (...) {
        zaznamenaj_chybu(kde, QStringLiteral("unknown failure"), prekresli);
    }
}

}  // namespace viewer::nc1_kreslenie::pohlad
