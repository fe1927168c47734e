#include "app/okno/dxf_pohlad.hpp"

#include <cmath>

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPen>
#include <QResizeEvent>
#include <QWheelEvent>

#include "app/ui_tema.hpp"
#include "app/okno/viewer_app.hpp"
#include "app/okno/viewer_app_detail.hpp"

namespace app::okno {

DxfPohlad::DxfPohlad(QWidget* parent) : QGraphicsView(parent) {
    _vlastna = new QGraphicsScene(this);
    setScene(_vlastna);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setAcceptDrops(false);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    aktualizuj_pozadie();
}

QString DxfPohlad::napoveda() const { return preloz("Meranie DXF: kliknite bod A a bod B (pravý klik vymaže)."); }

void DxfPohlad::aktualizuj_pozadie() {
    const bool tmava = ui_tema::current_theme() == QStringLiteral("dark");
    const QColor farba = tmava ? QColor(QStringLiteral("#0b0f19")) : QColor(QStringLiteral("white"));
    setBackgroundBrush(farba);
    if (scene()) scene()->setBackgroundBrush(farba);
}

void DxfPohlad::nastav_scenu(QGraphicsScene* scena) {
    vycisti_meranie();
    setScene(scena ? scena : _vlastna);
    resetTransform();
    scale(1, -1);
    aktualizuj_pozadie();
    cely();
}

void DxfPohlad::vymen_scenu(QGraphicsScene* scena) {
    const QTransform t = transform();
    const QPointF stred = mapToScene(viewport()->rect().center());
    const std::optional<QPointF> a = _bod_a;
    const std::optional<QPointF> b = _bod_b;
    vycisti_meranie();
    setScene(scena ? scena : _vlastna);
    setTransform(t);
    centerOn(stred);
    aktualizuj_pozadie();
    _bod_a = a;
    if (a && b) {
        _bod_b = b;
        kresli_meranie(*a, *b);
    }
}

void DxfPohlad::nastav_prazdnu_scenu() {
    vycisti_meranie();
    setScene(_vlastna);
    resetTransform();
    scale(1, -1);
    _priblizene = false;
}

void DxfPohlad::cely() {
    _priblizene = false;
    if (scene() && !scene()->sceneRect().isEmpty()) fitInView(scene()->sceneRect(), Qt::KeepAspectRatio);
}

void DxfPohlad::nastav_meranie(bool zapnute) {
    _meranie = zapnute;
    vycisti_meranie();
    if (zapnute) {
        setDragMode(QGraphicsView::NoDrag);
        viewport()->setCursor(Qt::CrossCursor);
        emit meranieVysledok(napoveda());
    } else {
        setDragMode(QGraphicsView::ScrollHandDrag);
        viewport()->setCursor(Qt::ArrowCursor);
        emit meranieVysledok(QString());
    }
}

void DxfPohlad::vycisti_meranie() {
    for (QGraphicsItem* it : _mer_prvky) {
        if (QGraphicsScene* s = it->scene()) s->removeItem(it);
        delete it;
    }
    _mer_prvky.clear();
    _bod_a.reset();
    _bod_b.reset();
}

double DxfPohlad::polomer_kruhu(double w, double h) { return std::max(1.0, (w + h) * 0.004); }

QString DxfPohlad::text_merania(const QPointF& a, const QPointF& b, const QString& jednotka) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double d = std::hypot(dx, dy);
    return _fmt_cislo(d) + u' ' + jednotka + QStringLiteral("  (ΔX ") + _fmt_cislo(dx) + QStringLiteral(" · ΔY ") +
           _fmt_cislo(dy) + QStringLiteral(")");
}

double DxfPohlad::zmeraj_body(const QPointF& a, const QPointF& b) {
    vycisti_meranie();
    _bod_a = a;
    _bod_b = b;
    kresli_meranie(a, b);
    emit meranieVysledok(text_merania(a, b, _jednotka));
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

void DxfPohlad::kresli_meranie(const QPointF& a, const QPointF& b) {
    QPen pero{QColor(QStringLiteral("#f5a524"))};
    pero.setWidthF(2);
    pero.setCosmetic(true);
    if (QGraphicsScene* s = scene()) {
        auto* ciara = s->addLine(QLineF(a, b), pero);
        ciara->setZValue(1000);
        _mer_prvky.push_back(ciara);
        const QRectF sr = s->sceneRect();
        const double r = polomer_kruhu(sr.width(), sr.height());
        for (const QPointF& p : {a, b}) {
            auto* kruh = s->addEllipse(QRectF(p.x() - r, p.y() - r, 2 * r, 2 * r), pero, Qt::NoBrush);
            kruh->setZValue(1001);
            _mer_prvky.push_back(kruh);
        }
    }
}

void DxfPohlad::mousePressEvent(QMouseEvent* event) {
    if (!_meranie) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::RightButton) {
        vycisti_meranie();
        emit meranieVysledok(napoveda());
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        const QPointF p = mapToScene(event->position().toPoint());
        if (!_bod_a || _bod_b) {
            vycisti_meranie();
            _bod_a = p;
            emit meranieVysledok(vypln(preloz("Bod A ({x}, {y}) — kliknite bod B."),
                                       {{QStringLiteral("x"), _fmt_cislo(p.x())}, {QStringLiteral("y"), _fmt_cislo(p.y())}}));
        } else {
            zmeraj_body(*_bod_a, p);
        }
        event->accept();
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void DxfPohlad::wheelEvent(QWheelEvent* event) {
    const double k = event->angleDelta().y() > 0 ? 1.25 : 0.8;
    const double m = std::abs(transform().m11());
    event->accept();
    if (m * k > kMaxMierka || m * k < kMinMierka) return;
    scale(k, k);
    _priblizene = true;
}

void DxfPohlad::mouseDoubleClickEvent(QMouseEvent* event) {
    cely();
    event->accept();
}

void DxfPohlad::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    if (!_priblizene) cely();
}

}  // namespace app::okno
