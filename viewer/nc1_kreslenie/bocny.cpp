#include "viewer/nc1_kreslenie/bocny.hpp"

#include <algorithm>

namespace viewer::nc1_kreslenie {

const Section* prierez(const DrawingModel* model) {
    if (!model || !model->section) return nullptr;
    const Section& s = *model->section;
    if (model->type_code == QLatin1String("B") || !(s.width > 0) || !(s.height > 0)) return nullptr;
    return &s;
}

Point2 bod_prierezu(const Section& sec, bool otoceny, double X0, double bot, double sy, double xx, double yy) {
    if (otoceny) {
        xx = sec.width - xx;
        yy = sec.height - yy;
    }
    return {X0 + sy * xx, bot - sy * yy};
}

std::optional<std::pair<double, double>> pas_prierezu(const QSet<QString>& bez_pasnic, double tf, double dno_stojiny,
                                                      double h) {
    if (bez_pasnic.isEmpty() || !(tf > 0)) return std::nullopt;
    const double ya = bez_pasnic.contains(QStringLiteral("u")) ? std::max(tf, dno_stojiny) + 0.3 : -1.0;
    const double yb = bez_pasnic.contains(QStringLiteral("o")) ? h - tf - 0.3 : h + 1.0;
    return std::make_pair(ya, yb);
}

std::optional<QRectF> orez_prierezu(const Section& sec, const QSet<QString>& bez_pasnic, double tf,
                                    double dno_stojiny, double X0, double bot, double sy) {
    const auto pas = pas_prierezu(bez_pasnic, tf, dno_stojiny, sec.height);
    if (!pas) return std::nullopt;
    const QPointF a(X0 + sy * -1.0, bot - sy * pas->first);
    const QPointF b(X0 + sy * (sec.width + 1.0), bot - sy * pas->second);
    return QRectF(a, b).normalized();
}

BocneKoty bocne_koty(const Section& sec, bool otoceny, double X0, double bot, double sy, double sirka_textu) {
    const Point2 a = bod_prierezu(sec, otoceny, X0, bot, sy, 0.0, 0.0);
    const Point2 b = bod_prierezu(sec, otoceny, X0, bot, sy, sec.width, sec.height);
    BocneKoty k;
    k.x_l = std::min(a.x, b.x);
    k.x_r = std::max(a.x, b.x);
    k.y_t = std::min(a.y, b.y);
    k.y_b = std::max(a.y, b.y);
    k.sirka = k.x_r - k.x_l >= sirka_textu + 4;
    k.vyska = k.y_b - k.y_t >= 11;
    return k;
}

}  // namespace viewer::nc1_kreslenie
