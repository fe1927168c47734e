// What the file list does (selection, double click, filter) and the window
// commands that act on the page shown: fit, measuring, theme.

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

#include "app/okno/dxf_pohlad.hpp"
#include "app/okno/dxf_scena.hpp"
#include "app/ui_reklama.hpp"
#include "app/ui_tema.hpp"
#include "app/okno/viewer_okno.hpp"
#include "base/py/pytext.hpp"

namespace app::okno {

std::optional<RiadokData> ViewerOkno::_data_riadku(const QTreeWidgetItem* it) {
    if (!it) return std::nullopt;
    const QVariant v = it->data(0, Qt::UserRole);
    if (v.metaType() != QMetaType::fromType<RiadokData>()) return std::nullopt;
    return v.value<RiadokData>();
}

namespace {
// An index stored in a row, when it is an integer inside [0, n).
std::optional<int> index_riadku(const QVariant& v, std::size_t n) {
    if (v.typeId() != QMetaType::Int) return std::nullopt;
    const int i = v.toInt();
    if (i < 0 || std::size_t(i) >= n) return std::nullopt;
    return i;
}
}  // namespace

void ViewerOkno::_vycisti_zoznam() {
    _3d_riadky.clear();
    _3d_caka_zostava.clear();
    _3d_hlava_dielu.clear();
    _3d_vybrany_id.clear();
    zoznam->clear();
}

void ViewerOkno::_vyber_zo_zoznamu(QTreeWidgetItem* polozka, QTreeWidgetItem*) {
    const auto d = _data_riadku(polozka);
    if (!d) return;
    if (d->druh == QStringLiteral("3d")) {
        const QStringList ids = d->hodnota.toStringList();
        _3d_vybrany_id = ids.isEmpty() ? QString() : ids.first();
        _3d_napln_vlastnosti(_3d_vybrany_id);
        prehliadac3d->vyber(ids);
    } else if (d->druh == QStringLiteral("nc1")) {
        if (auto i = index_riadku(d->hodnota, _nc1_polozky.size())) _zobraz_nc1_polozku(_nc1_polozky[*i]);
    } else if (d->druh == QStringLiteral("nc1_chyba")) {
        // A refused file's row shows no part, and says why.
        _zobraz_odmietnuty_nc1(d->hodnota.toString());
    } else if (d->druh == QStringLiteral("dxf")) {
        if (auto i = index_riadku(d->hodnota, _dxf_polozky.size())) _zobraz_dxf_polozku(*i);
    }
}

void ViewerOkno::_dvojklik_zoznamu(QTreeWidgetItem* polozka, int) {
    const auto d = _data_riadku(polozka);
    if (!d || d->druh != QStringLiteral("3d")) return;
    const QStringList ids = d->hodnota.toStringList();
    if (!ids.isEmpty()) prehliadac3d->pribliz(ids);
}

void ViewerOkno::_filtruj_zoznam(const QString& text) {
    const QString hlad = base::py::lower(base::py::strip(text));
    // A search looks at every part's row.
    if (!hlad.isEmpty()) _3d_dopln_vsetky();
    for (int i = 0; i < zoznam->topLevelItemCount(); ++i) _filtruj_uzol(zoznam->topLevelItem(i), hlad);
}

bool ViewerOkno::_filtruj_uzol(QTreeWidgetItem* it, const QString& hlad) {
    const bool zhoda = hlad.isEmpty() || base::py::lower(it->text(0)).contains(hlad);
    bool deti_ok = false;
    for (int i = 0; i < it->childCount(); ++i)
        if (_filtruj_uzol(it->child(i), hlad)) deti_ok = true;
    const bool vid = zhoda || deti_ok;
    it->setHidden(!vid);
    if (deti_ok && !hlad.isEmpty()) it->setExpanded(true);
    return vid;
}

void ViewerOkno::prisposob_pohlad() {
    if (_rezim == QStringLiteral("3d")) prehliadac3d->prisposob();
    else if (_rezim == QStringLiteral("nc1")) nc1_pohlad->cely();
    else if (_rezim == QStringLiteral("dxf")) dxf_pohlad->cely();
}

void ViewerOkno::_prepni_meranie_aktivne() {
    if (_rezim == QStringLiteral("3d")) btn_3d_meranie->toggle();
    else if (_rezim == QStringLiteral("dxf")) btn_dxf_meranie->toggle();
    else if (_rezim == QStringLiteral("nc1")) cmb_nc1_meranie->setCurrentIndex(cmb_nc1_meranie->currentIndex() == 0 ? 1 : 0);
}

void ViewerOkno::prepni_temu() {
    const QString nova = ui_tema::current_theme() == QStringLiteral("dark") ? QStringLiteral("light") : QStringLiteral("dark");
    ui_tema::set_theme(nova);
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) ui_tema::apply_theme(app, nova);
    _aktualizuj_temu_pohladov();
    ui_tema::apply_native_titlebar(this, nova);
}

void ViewerOkno::_aktualizuj_temu_pohladov() {
    const bool tmava = ui_tema::current_theme() == QStringLiteral("dark");
    nc1_pohlad->nastav_temu(tmava);
    nastav_tmavu_kresbu(tmava);
    nc1_pohlad->widget()->update();
    // The drawing on show takes the new colours now, the other open files
    // when they are shown.
    for (std::size_t i = 0; i < _dxf_polozky.size(); ++i)
        if (dxf_pohlad->scene() == _dxf_polozky[i].scena.get()) _dxf_prekresli(int(i));
    dxf_pohlad->aktualizuj_pozadie();
    reklama->styl_temy();
    prehliadac3d->tema(tmava ? QStringLiteral("dark") : QStringLiteral("light"));
}

}  // namespace app::okno
