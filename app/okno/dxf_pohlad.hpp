#pragma once
// The DXF page's view: a drawing scene in model coordinates (y up) shown the
// right way up, zoomed with the wheel about the pointer, panned by dragging,
// fitted by a double click, and measured between two clicked points.
//
// The scenes belong to the DXF page; the view only shows them. Its own
// empty scene (a child of the view) is shown whenever the page has dropped
// its scenes, so the view never refers to a destroyed one.

#include <optional>
#include <vector>

#include <QGraphicsView>
#include <QPointF>

class QGraphicsItem;
class QGraphicsScene;

namespace app::okno {

class DxfPohlad : public QGraphicsView {
    Q_OBJECT
public:
    explicit DxfPohlad(QWidget* parent = nullptr);

    // Zoom limits of the wheel (absolute m11 of the transform) and its steps.
    static constexpr double kMaxMierka = 200.0;
    static constexpr double kMinMierka = 0.0001;

    void aktualizuj_pozadie();
    void nastav_scenu(QGraphicsScene* scena);
    // Puts `scena` (the same drawing drawn anew) in place of the one shown,
    // keeping the zoom, the centre and the measurement (drawn again on the
    // new scene, nothing emitted). The old scene holds no item of the view
    // afterwards.
    void vymen_scenu(QGraphicsScene* scena);
    // Shows the view's own empty scene (measuring cleared, nothing emitted).
    void nastav_prazdnu_scenu();
    void cely();
    void nastav_meranie(bool zapnute);
    void vycisti_meranie();
    double zmeraj_body(const QPointF& a, const QPointF& b);

    // Read access for the page and tests.
    bool priblizene() const { return _priblizene; }
    bool meranie() const { return _meranie; }
    const std::optional<QPointF>& bod_a() const { return _bod_a; }
    const std::optional<QPointF>& bod_b() const { return _bod_b; }
    const std::vector<QGraphicsItem*>& mer_prvky() const { return _mer_prvky; }
    QGraphicsScene* vlastna_scena() const { return _vlastna; }

    // The read-out text of a measurement from a to b, in the drawing's unit.
    static QString text_merania(const QPointF& a, const QPointF& b, const QString& jednotka = QStringLiteral("mm"));
    // The unit of the drawing shown (PolozkaDXF::jednotka).
    void nastav_jednotku(const QString& jednotka) { _jednotka = jednotka; }
    // The radius of the measuring circles for a scene rectangle of w × h.
    static double polomer_kruhu(double w, double h);

signals:
    void meranieVysledok(const QString& text);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString napoveda() const;
    // The measuring line and its end circles on the scene shown.
    void kresli_meranie(const QPointF& a, const QPointF& b);

    QGraphicsScene* _vlastna = nullptr;
    bool _priblizene = false;
    bool _meranie = false;
    std::optional<QPointF> _bod_a;
    std::optional<QPointF> _bod_b;
    std::vector<QGraphicsItem*> _mer_prvky;
    QString _jednotka = QStringLiteral("mm");
};

}  // namespace app::okno
