#include "viewer/nc1_kreslenie/paleta.hpp"
#include "viewer/nc1_kreslenie/paleta_detail.hpp"

namespace viewer::nc1_kreslenie {

namespace {
Paleta svetla() {
    return Paleta{QColor(0xff, 0xff, 0xff), QColor(0x1b, 0x1b, 0x1b), QColor(0x8a, 0x8a, 0x8a),
                  QColor(0x15, 0x65, 0xc0), QColor(0xd3, 0x2f, 0x2f), QColor(0xef, 0x7d, 0x00),
                  QColor(0x2e, 0x7d, 0x32), QColor(0x8e, 0x24, 0xaa), QColor(255, 255, 255, 225)};
}
}  // namespace

Paleta& paleta() {
    static Paleta p = svetla();
    return p;
}

void nastav_temu(bool tmava) {
    Paleta& p = paleta();
    if (tmava) {
        p.BG = QColor(0x0b, 0x0f, 0x19);
        p.FG = QColor(0xe2, 0xe8, 0xf0);
        p.AXIS = QColor(0x64, 0x74, 0x8b);
        p.DIM = QColor(0x60, 0xa5, 0xfa);
        p.SEL = QColor(0xf8, 0x71, 0x71);
        p.ADD = QColor(0x4a, 0xde, 0x80);
        p.POPIS_BG = QColor(11, 15, 25, 225);
        p.MARK = QColor(0xd6, 0x8c, 0xf0);
    } else {
        const Paleta l = svetla();
        p.BG = l.BG;
        p.FG = l.FG;
        p.AXIS = l.AXIS;
        p.DIM = l.DIM;
        p.SEL = l.SEL;
        p.ADD = l.ADD;
        p.POPIS_BG = l.POPIS_BG;
        p.MARK = l.MARK;
    }
}

QPen _pen(const QColor& c, double w, Qt::PenStyle style) {
    QPen pen(c);
    pen.setWidthF(w * PERO_K);
    pen.setStyle(style);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCosmetic(true);
    return pen;
}

QPen _pen(const QString& c, double w, Qt::PenStyle style) { return _pen(QColor(c), w, style); }

}  // namespace viewer::nc1_kreslenie
