// Recent files, the open dialogs and dropping files on the window. Every
// way ends in otvor_subory.

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QSettings>

#include "app/ui_tema.hpp"
#include "app/okno/viewer_okno.hpp"
#include "base/files.hpp"

namespace app::okno {

namespace {
const QString kKluc = QStringLiteral("posledne_subory");

// Python's truthiness of a stored element.
bool neprazdny(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (v.typeId() == QMetaType::QString) return !v.toString().isEmpty();
    return !v.toString().isEmpty();
}
}  // namespace

QString ViewerOkno::_absolutna_posledna(const QString& cesta) { return QDir::toNativeSeparators(base::abspath(cesta)); }

QString ViewerOkno::_kluc_posledneho(const QString& cesta) {
#ifdef Q_OS_WIN
    QString k = cesta;
    k.replace(u'/', u'\\');
    return k.toLower();
#else
    // Paths are case-sensitive here and "\" is an ordinary character.
    return QDir::cleanPath(cesta);
#endif
}

QStringList ViewerOkno::_nacitaj_posledne() {
    try {
        const auto s = ui_tema::nastavenia();
        const QVariant v = s->value(kKluc, QStringList());
        QVariantList prvky;
        if (!v.isValid() || v.isNull()) return {};
        if (v.typeId() == QMetaType::QString) {
            prvky << v;
        } else if (v.typeId() == QMetaType::QStringList || v.typeId() == QMetaType::QVariantList) {
            prvky = v.toList();
        } else {
            return {};
        }
        QStringList out;
        for (const QVariant& p : prvky) {
            if (!neprazdny(p)) continue;
            out << p.toString();
            if (out.size() == MAX_POSLEDNE) break;
        }
        return out;
    } catch (...) {
        return {};
    }
}

void ViewerOkno::_pridaj_posledny(const QString& cesta) {
    const QString nova = _absolutna_posledna(cesta);
    const QString kluc = _kluc_posledneho(nova);
    QStringList zoznam_novy{nova};
    for (const QString& stara : _posledne)
        if (_kluc_posledneho(stara) != kluc) zoznam_novy << stara;
    while (zoznam_novy.size() > MAX_POSLEDNE) zoznam_novy.removeLast();
    _posledne = zoznam_novy;
    try {
        const auto s = ui_tema::nastavenia();
        s->setValue(kKluc, _posledne);
        s->sync();
    } catch (...) {
        // The menu keeps the new list for this run.
    }
    _obnov_posledne_menu();
}

void ViewerOkno::_obnov_posledne_menu() {
    _menu_posledne->clear();
    _menu_posledne->setToolTipsVisible(true);
    if (_posledne.isEmpty()) {
        QAction* a = _menu_posledne->addAction(preloz("(žiadne)"));
        a->setEnabled(false);
        return;
    }
    for (const QString& p : _posledne) {
        QAction* a = _menu_posledne->addAction(QFileInfo(p).fileName());
        a->setToolTip(p);
        connect(a, &QAction::triggered, this, [this, p](bool) { _bezpecne([this, &p] { otvor_subory({p}); }); });
    }
}

void ViewerOkno::otvor_dialog() {
    const QStringList subory = _sluzby.ui->vyber_subory(
        this, preloz("Otvoriť súbor"),
        preloz("Podporované súbory (*.ifc *.ifczip *.stp *.step *.nc1 *.nc *.dxf);;3D modely (*.ifc *.ifczip *.stp "
               "*.step);;NC1 výkresy (*.nc1 *.nc);;DXF výkresy (*.dxf)"));
    if (!subory.isEmpty()) otvor_subory(subory);
}

void ViewerOkno::otvor_priecinok_dialog() {
    const QString d = _sluzby.ui->vyber_priecinok(this, preloz("Otvoriť priečinok NC1"));
    if (!d.isEmpty()) otvor_subory({d});
}

void ViewerOkno::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData() && e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void ViewerOkno::dropEvent(QDropEvent* e) {
    QStringList cesty;
    if (e->mimeData())
        for (const QUrl& u : e->mimeData()->urls())
            if (u.isLocalFile()) cesty << u.toLocalFile();
    if (cesty.isEmpty()) return;
    e->acceptProposedAction();
    _bezpecne([this, &cesty] { otvor_subory(cesty); });
}

}  // namespace app::okno
