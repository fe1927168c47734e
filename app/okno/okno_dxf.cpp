// The DXF page: opening DXF files into the list, showing one in the view
// with its properties, and the measuring read-out.

#include <QAction>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QLabel>
#include <QStackedWidget>
#include <QTreeWidget>

#include "app/okno/dxf_pohlad.hpp"
#include "app/okno/viewer_app_detail.hpp"
#include "app/ui_tema.hpp"
#include "app/okno/viewer_okno.hpp"
#include "base/errors.hpp"

namespace app::okno {

namespace {
bool tmava_tema() { return ui_tema::current_theme() == QStringLiteral("dark"); }
}  // namespace

void ViewerOkno::_dxf_uvolni_sceny() {
    if (dxf_pohlad) dxf_pohlad->nastav_prazdnu_scenu();
    _dxf_polozky.clear();
}

void ViewerOkno::_otvor_dxf(const QStringList& cesty) {
    _3d_zastav();
    _nc1_polozky.clear();
    _nc1_aktualna.reset();
    _dxf_uvolni_sceny();
    _vycisti_zoznam();

    QStringList chyby;
    for (const QString& cesta : cesty) {
        try {
            if (!_sluzby.nacitaj_dxf) throw base::Error(std::string("čítanie DXF nie je k dispozícii"));
            const bool tmava = tmava_tema();
            KresbaDxf k = _sluzby.nacitaj_dxf(cesta);
            if (!k.scena) throw base::Error(std::string("výkres sa nenakreslil"));
            const int idx = int(_dxf_polozky.size());
            _dxf_polozky.push_back(DxfSubor{std::move(k.info), std::move(k.scena), std::move(k.prekresli), tmava});
            auto* it = new QTreeWidgetItem(QStringList{QFileInfo(cesta).fileName()});
            it->setToolTip(0, cesta);
            it->setData(0, Qt::UserRole, QVariant::fromValue(RiadokData{QStringLiteral("dxf"), idx}));
            zoznam->addTopLevelItem(it);
        } catch (const std::exception& e) {
            chyby << QFileInfo(cesta).fileName() + QStringLiteral(": ") + base::reason_of(e);
        }
    }
    if (_dxf_polozky.empty()) {
        _stav(chyby.isEmpty() ? preloz("Nepodarilo sa načítať DXF.") : chyby.join(QStringLiteral("; ")));
        return;
    }
    _rezim = QStringLiteral("dxf");
    _box_3d_akcie->hide();
    _act_rezim_2d->setVisible(false);
    _act_rezim_3d->setVisible(false);
    _act_converter_cta->setVisible(true);
    zoznam->setCurrentItem(zoznam->topLevelItem(0));
    _zobraz_dxf_polozku(0);
    _stav(vypln(preloz("DXF načítaný: {meno}"),
                {{QStringLiteral("meno"), QFileInfo(_dxf_polozky.front().info.cesta).fileName()}}));
}

void ViewerOkno::_zobraz_dxf_polozku(int idx) {
    if (idx < 0 || std::size_t(idx) >= _dxf_polozky.size()) return;
    // A file drawn before the last theme switch is drawn anew first.
    _dxf_prekresli(idx);
    DxfSubor& s = _dxf_polozky[std::size_t(idx)];
    _nastav_titulok(s.info.cesta);
    dxf_pohlad->nastav_jednotku(s.info.jednotka);
    dxf_pohlad->nastav_scenu(s.scena.get());
    _zasobnik->setCurrentIndex(STRANKA_DXF);
    _dxf_napln_vlastnosti(s.info);
}

void ViewerOkno::_dxf_prekresli(int idx) {
    if (idx < 0 || std::size_t(idx) >= _dxf_polozky.size()) return;
    DxfSubor& s = _dxf_polozky[std::size_t(idx)];
    const bool tmava = tmava_tema();
    if (s.tmava == tmava || !s.prekresli) return;
    std::unique_ptr<QGraphicsScene> nova;
    try {
        nova = s.prekresli(tmava);
        if (!nova) throw base::Error(std::string("výkres sa nenakreslil"));
    } catch (const std::exception& e) {
        _stav(QFileInfo(s.info.cesta).fileName() + QStringLiteral(": ") + base::reason_of(e));
        return;
    }
    // The view lets go of the old scene (and its measuring items) before it
    // is destroyed.
    if (dxf_pohlad->scene() == s.scena.get()) dxf_pohlad->vymen_scenu(nova.get());
    s.scena = std::move(nova);
    s.tmava = tmava;
}

void ViewerOkno::_dxf_napln_vlastnosti(const PolozkaDXF& info) {
    tree_vlastnosti->clear();
    auto* g = new QTreeWidgetItem(QStringList{preloz("Výkres (DXF)")});
    QFont f = g->font(0);
    f.setBold(true);
    g->setFont(0, f);
    tree_vlastnosti->addTopLevelItem(g);
    g->setExpanded(true);
    auto riadok = [g](const char* nazov, const QString& hodnota) {
        new QTreeWidgetItem(g, QStringList{preloz(nazov), hodnota});
    };
    riadok("Súbor", QFileInfo(info.cesta).fileName());
    riadok("Verzia DXF", info.verzia_dxf.isEmpty() ? QStringLiteral("—") : info.verzia_dxf);
    riadok("Veľkosť", info.velkost);
    riadok("Rozsah Š × V",
           _fmt_cislo(info.sirka_mm) + QStringLiteral(" × ") + _fmt_cislo(info.vyska_mm) + u' ' + info.jednotka);
    riadok("Počet entít", QString::number(info.pocet_entit));
    riadok("Kruhy / diery", QString::number(info.pocet_kruhov));
    riadok("Vrstvy", QString::number(info.vrstvy.size()));
}

void ViewerOkno::_dxf_meranie_text(const QString& text) {
    lbl_dxf_meranie->setText(text);
    if (!text.isEmpty()) _stav(text);
}

}  // namespace app::okno
