// Routing of opened paths to exactly one page, closing everything, and the
// window title.

#include <algorithm>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTreeWidget>

#include "app/okno/viewer_okno.hpp"
#include "base/pricina.hpp"
#include "base/py/pytext.hpp"
#include "base/walk.hpp"

namespace app::okno {

QStringList ViewerOkno::_rozbal_cesty(const QStringList& vstupy) {
    _odmietnute.clear();
    QStringList dane;
    for (const QString& cesta : vstupy)
        if (!cesta.isEmpty()) dane << cesta;
    QStringList out;
    const auto podporovany = [](const QString& meno) { return ma_priponu(meno, PRIPONY_VSETKY()); };
    for (const base::WalkEntry& e : base::walk(dane, podporovany)) {
        base::PricinaNeotvorenia why = e.why;
        if (why.druh == base::Neotvorenie::Nic) {
            if (QFileInfo(e.path).isFile()) {
                out << e.path;
                continue;
            }
            // A path given that is no file is not opened (as before); what
            // a folder holds under a supported name is named.
            if (!e.found) continue;
            why = base::pricina_neotvorenia(e.path);
            if (why.druh == base::Neotvorenie::Nic) why.druh = base::Neotvorenie::Neexistuje;
        }
        _odmietnute.insert(e.path, base::pricina_slovom(why));
        out << e.path;
    }
    return out;
}

bool ViewerOkno::otvor_subory(const QStringList& vstupy) {
    QStringList cesty = _rozbal_cesty(QStringList(vstupy));
    if (cesty.isEmpty()) {
        _stav(preloz("Nenašiel sa žiadny podporovaný súbor."));
        return false;
    }
    const auto dwg = [](const QString& p) { return p.toLower().endsWith(QStringLiteral(".dwg")); };
    if (std::any_of(cesty.begin(), cesty.end(), dwg)) {
        _stav(preloz("Formát DWG nie je podporovaný — uložte výkres ako DXF."));
        cesty.erase(std::remove_if(cesty.begin(), cesty.end(), dwg), cesty.end());
        if (cesty.isEmpty()) return false;
    }
    QStringList s3d, snc1, sdxf, ine;
    for (const QString& p : cesty) {
        if (_odmietnute.contains(p) && !ma_priponu(p, PRIPONY_NC1()) && !ma_priponu(p, PRIPONY_DXF())) ine << p;
        else if (ma_priponu(p, PRIPONY_3D()))
            s3d << p;
        else if (ma_priponu(p, PRIPONY_NC1())) snc1 << p;
        else if (ma_priponu(p, PRIPONY_DXF())) sdxf << p;
    }
    // What no reader opens and no page takes by its name (a folder that
    // cannot be listed, a link that loops) is named on the page opened
    // beside its files.
    if (!snc1.isEmpty() || (sdxf.isEmpty() && s3d.isEmpty())) snc1 += ine;
    else
        sdxf += ine;
    // The recent files keep a file that was read, not one named as refused.
    const auto posledny = [this](const QStringList& cesty) {
        for (const QString& p : cesty)
            if (!_odmietnute.contains(p)) return _pridaj_posledny(p);
    };
    if (!s3d.isEmpty()) {
        _otvor_3d(s3d.first());
        _pridaj_posledny(s3d.first());
        return true;
    }
    if (!snc1.isEmpty()) {
        _otvor_nc1(snc1);
        posledny(snc1);
        return true;
    }
    if (!sdxf.isEmpty()) {
        _otvor_dxf(sdxf);
        posledny(sdxf);
        return true;
    }
    _stav(preloz("Nepodporovaný formát súboru."));
    return false;
}

void ViewerOkno::zavri_vsetko() {
    _3d_zastav();
    _rezim = QStringLiteral("uvod");
    _aktivny_subor.clear();
    _nc1_polozky.clear();
    _nc1_aktualna.reset();
    _dxf_uvolni_sceny();
    _3d_diely_podla_id.clear();
    _3d_vlastnosti.clear();
    _vycisti_zoznam();
    tree_vlastnosti->clear();
    _box_3d_akcie->hide();
    _act_rezim_2d->setVisible(false);
    _act_rezim_3d->setVisible(false);
    _act_converter_cta->setVisible(false);
    _zasobnik->setCurrentIndex(STRANKA_UVOD);
    setWindowTitle(NAZOV);
}

void ViewerOkno::_nastav_titulok(const QString& cesta) {
    _aktivny_subor = cesta;
    const QString meno = cesta.isEmpty() ? QString() : meno_suboru(cesta);
    setWindowTitle(meno.isEmpty() ? NAZOV : NAZOV + QStringLiteral(" – ") + meno);
}

}  // namespace app::okno
