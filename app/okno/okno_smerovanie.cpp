// Routing of opened paths to exactly one page, closing everything, and the
// window title.

#include <algorithm>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTreeWidget>

#include "app/okno/viewer_okno.hpp"
#include "base/py/pytext.hpp"

namespace app::okno {

QStringList ViewerOkno::_rozbal_cesty(const QStringList& vstupy) {
    QStringList out;
    for (const QString& cesta : vstupy) {
        if (cesta.isEmpty()) continue;
        const QFileInfo fi(cesta);
        if (fi.isDir()) {
            // One level, names in code-point order. A folder that cannot be
            // listed yields nothing, like a missing path.
            QStringList mena = QDir(cesta).entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
            std::sort(mena.begin(), mena.end(), [](const QString& a, const QString& b) { return base::py::cp_less(a, b); });
            const QString sep = QDir::separator();
            const bool ma_sep = cesta.endsWith(u'/') || cesta.endsWith(sep);
            for (const QString& meno : mena) {
                if (!ma_priponu(meno, PRIPONY_VSETKY())) continue;
                const QString p = ma_sep ? cesta + meno : cesta + sep + meno;
                if (QFileInfo(p).isFile()) out << p;
            }
        } else if (fi.isFile()) {
            out << cesta;
        }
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
    QStringList s3d, snc1, sdxf;
    for (const QString& p : cesty) {
        if (ma_priponu(p, PRIPONY_3D())) s3d << p;
        else if (ma_priponu(p, PRIPONY_NC1())) snc1 << p;
        else if (ma_priponu(p, PRIPONY_DXF())) sdxf << p;
    }
    if (!s3d.isEmpty()) {
        _otvor_3d(s3d.first());
        _pridaj_posledny(s3d.first());
        return true;
    }
    if (!snc1.isEmpty()) {
        _otvor_nc1(snc1);
        _pridaj_posledny(snc1.first());
        return true;
    }
    if (!sdxf.isEmpty()) {
        _otvor_dxf(sdxf);
        _pridaj_posledny(sdxf.first());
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
