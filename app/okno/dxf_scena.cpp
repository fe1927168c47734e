#include "app/okno/dxf_scena.hpp"
#include "app/okno/viewer_app_detail.hpp"

#include <algorithm>

#include <QGraphicsScene>

#include "app/ui_tema.hpp"
#include "base/errors.hpp"
#include "base/py/pytext.hpp"
#include "drawing/obrazok_originalu.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/qt/scene.hpp"

namespace app::okno {

void nastav_tmavu_kresbu(bool tmava) { drawing::obrazok_originalu::TMAVA = tmava; }
bool tmava_kresba() { return drawing::obrazok_originalu::TMAVA; }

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

namespace {

// Draws the model space into the scene (model coordinates, y up) through
// the program's budgeted front end, in the colours of the flag: monochrome,
// lines at least 0.18 mm, no wipeouts.
void kresli_model(const dxf::entities::Document& doc, QGraphicsScene& scena) {
    dxf::qt::QtSceneBackend backend(scena);
    auto fe = drawing::obrazok_originalu::frontend_originalu(doc, backend);
    fe->draw_layout(doc.modelspace(), true);
}

}  // namespace

PolozkaDXF udaje_dxf(const dxf::entities::Document& doc, const QString& cesta) {
    PolozkaDXF info;
    info.cesta = cesta;
    info.verzia_dxf = doc.dxfversion();
    info.jednotka = doc.units_symbol();
    const dxf::entities::Layout& model = doc.modelspace();
    QStringList vrstvy;
    int pocet = 0;
    for (const dxf::entities::Entity* e : model) {
        ++pocet;
        const auto a = e->dxf();
        if (a.has("layer")) vrstvy << a.get_str("layer");
        if (e->dxftype() == "CIRCLE") ++info.pocet_kruhov;
    }
    info.pocet_entit = pocet;
    info.vrstvy = zorad_vrstvy(vrstvy);
    info.velkost = _fmt_velkost(cesta);
    return info;
}

std::pair<std::unique_ptr<QGraphicsScene>, std::pair<double, double>> kresli_dxf_scenu(
    const dxf::entities::Document& doc, bool tmava) {
    auto scena = std::make_unique<QGraphicsScene>();
    nastav_tmavu_kresbu(tmava);
    scena->setBackgroundBrush(tmava ? QColor(QStringLiteral("#0b0f19")) : QColor(QStringLiteral("white")));
    kresli_model(doc, *scena);
    const auto rozmer = nastav_okraj_sceny(*scena);
    return {std::move(scena), rozmer};
}

KresbaDxf nacitaj_dxf_kresbu(const QString& cesta) {
    // The plain reader every time it is opened: no recovery, no shared cache.
    const std::shared_ptr<const dxf::entities::Document> doc = dxf::entities::readfile(cesta);
    auto [scena, rozmer] = kresli_dxf_scenu(*doc, ui_tema::current_theme() == QStringLiteral("dark"));
    KresbaDxf k;
    k.scena = std::move(scena);
    k.info = udaje_dxf(*doc, cesta);
    std::tie(k.info.sirka_mm, k.info.vyska_mm) = rozmer;
    k.prekresli = [doc](bool tmava) { return kresli_dxf_scenu(*doc, tmava).first; };
    return k;
}

std::pair<std::unique_ptr<QGraphicsScene>, PolozkaDXF> nacitaj_dxf_scenu(const QString& cesta) {
    KresbaDxf k = nacitaj_dxf_kresbu(cesta);
    return {std::move(k.scena), std::move(k.info)};
}

}  // namespace app::okno
