#include "app/dxf_scena.hpp"

#include <algorithm>

#include <QGraphicsScene>

#include "base/errors.hpp"
#include "base/pytext.hpp"

namespace app::okno {

namespace {
bool g_tmava = false;
}

void nastav_tmavu_kresbu(bool tmava) { g_tmava = tmava; }
bool tmava_kresba() { return g_tmava; }

std::pair<double, double> nastav_okraj_sceny(QGraphicsScene& scena) {
    if (scena.items().isEmpty()) return {0.0, 0.0};
    const QRectF r = scena.itemsBoundingRect();
    const double m = 0.04 * std::max({r.width(), r.height(), 1.0});
    scena.setSceneRect(r.adjusted(-m, -m, m, m));
    return {zaokruhli(r.width(), 1), zaokruhli(r.height(), 1)};
}

QStringList zorad_vrstvy(const QStringList& mena) {
    QStringList out = mena;
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return base::py::cp_less(a, b); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::pair<std::unique_ptr<QGraphicsScene>, PolozkaDXF> nacitaj_dxf_scenu(const QString& cesta) {
    throw base::Error(QStringLiteral("čítanie výkresov DXF ešte nie je súčasťou tejto zostavy (%1)").arg(cesta),
                      "NotImplementedError");
}

}  // namespace app::okno
