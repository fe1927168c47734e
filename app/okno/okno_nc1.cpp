// The NC1 page: loading a set of NC1 files into the list, showing one as a
// drawing with its properties, and the 2D/3D switch, which converts the
// shown part into a STEP solid for the 3D page.

#include <QAction>
#include <QBrush>
#include <QColor>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTreeWidget>

#include "app/okno/viewer_app_detail.hpp"
#include "app/okno/viewer_okno.hpp"
#include "viewer/nacitanie_3d.hpp"
#include "base/errors.hpp"
#include "base/files.hpp"
#include "base/fsname.hpp"
#include "nc1/step/step.hpp"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace app::okno {

namespace {

QTreeWidgetItem* skupina(QTreeWidget* strom, const QString& titul) {
    auto* it = new QTreeWidgetItem(QStringList{titul});
    QFont f = it->font(0);
    f.setBold(true);
    it->setFont(0, f);
    strom->addTopLevelItem(it);
    it->setExpanded(true);
    return it;
}

void riadok(QTreeWidgetItem* g, const QString& nazov, const QString& hodnota) {
    new QTreeWidgetItem(g, QStringList{nazov, hodnota});
}

#ifdef Q_OS_WIN
// The converter's geometry libraries may lie in ifc_lib beside the program.
void pridaj_ifc_lib(const QString& priecinok) {
    static bool pridane = false;
    if (pridane || !QFileInfo(priecinok).isDir()) return;
    AddDllDirectory(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(priecinok).utf16()));
    pridane = true;
}
#else
// Elsewhere the program's own run-time search path already holds its folder.
void pridaj_ifc_lib(const QString&) {}
#endif

}  // namespace

QString ViewerOkno::_nc1_step_stem(const PolozkaNC1& pol) {
    // The folder holds the solids of every NC1 reading shown: the stem is the
    // file's name plus the reading's key, so two files of the same name, or
    // two texts of one file, never share a STEP file; a file's name as long
    // as a name may be is cut to leave room for the key.
    return base::bounded_stem(nc1::step::safe_name(nc1::step::base_stem(pol.cesta))) + u'_' + pol.kluc.left(16);
}

void ViewerOkno::_otvor_nc1(const QStringList& cesty) {
    _3d_zastav();
    _nc1_polozky.clear();
    _nc1_aktualna.reset();
    _dxf_uvolni_sceny();
    _vycisti_zoznam();

    // Every file given is a row of the list: a part read, or a file refused
    // with its reason beside the parts (the reason in its tool tip and, when
    // the row is chosen, in the status line).
    QStringList chyby;
    QList<QTreeWidgetItem*> polozky;
    polozky.reserve(cesty.size());
    QTreeWidgetItem* prvy = nullptr;
    for (const QString& cesta : cesty) {
        try {
            if (const auto why = _odmietnute.constFind(cesta); why != _odmietnute.constEnd()) throw base::Error(*why);
            auto pol = std::make_shared<const PolozkaNC1>(nacitaj_nc1_polozku(cesta));
            auto* it = new QTreeWidgetItem(QStringList{pol->pozicia + QStringLiteral(" · ") + pol->profil +
                                                       QStringLiteral(" (") + _fmt_cislo(pol->dlzka) +
                                                       QStringLiteral(" mm)")});
            it->setToolTip(0, cesta);
            it->setData(0, Qt::UserRole,
                        QVariant::fromValue(RiadokData{QStringLiteral("nc1"), int(_nc1_polozky.size())}));
            _nc1_polozky.push_back(std::move(pol));
            if (!prvy) prvy = it;
            polozky << it;
        } catch (const std::exception& e) {
            const QString chyba = base::fs_shown(meno_suboru(cesta)) + QStringLiteral(": ") + base::reason_of(e);
            chyby << chyba;
            auto* it = new QTreeWidgetItem(QStringList{QStringLiteral("✗ ") + base::fs_shown(meno_suboru(cesta))});
            it->setToolTip(0, base::fs_shown(cesta) + u'\n' + chyba);
            it->setForeground(0, QBrush(QColor(0xc0, 0x39, 0x2b)));
            it->setData(0, Qt::UserRole, QVariant::fromValue(RiadokData{QStringLiteral("nc1_chyba"), chyba}));
            polozky << it;
        }
    }
    zoznam->addTopLevelItems(polozky);

    if (_nc1_polozky.empty()) {
        // Nothing read: no part of the files before stays on show.
        const QString text = chyby.isEmpty() ? preloz("Nepodarilo sa načítať NC1.") : chyby.join(QStringLiteral("; "));
        _zobraz_odmietnuty_nc1(text);
        return;
    }
    _rezim = QStringLiteral("nc1");
    _box_3d_akcie->hide();
    _act_rezim_2d->setVisible(true);
    _act_rezim_3d->setVisible(true);
    btn_rezim_2d->setChecked(true);
    btn_rezim_3d->setChecked(false);
    _act_converter_cta->setVisible(true);
    zoznam->setCurrentItem(prvy);
    const QString n = QString::number(_nc1_polozky.size());
    if (chyby.isEmpty()) _stav(vypln(preloz("Načítaných {n} NC1 súborov."), {{QStringLiteral("n"), n}}));
    else
        _stav(vypln(preloz("Načítaných {n} NC1 súborov, nenačítaných {m}: {chyby}"),
                    {{QStringLiteral("n"), n},
                     {QStringLiteral("m"), QString::number(chyby.size())},
                     {QStringLiteral("chyby"), chyby.join(QStringLiteral("; "))}}));
    _zobraz_nc1_polozku(_nc1_polozky.front());
}

void ViewerOkno::_zobraz_nc1_polozku(const std::shared_ptr<const PolozkaNC1>& pol) {
    if (!pol) return;
    _nc1_aktualna = pol;
    _nastav_titulok(pol->cesta);
    nc1_pohlad->nastav_nc1(pol->text);
    // A part the drawing could not show says why in the status line too.
    if (const QString chyba = nc1_pohlad->chyba_nacitania(); !chyba.isEmpty())
        _stav(meno_suboru(pol->cesta) + QStringLiteral(": ") + chyba);
    _nc1_napln_vlastnosti(*pol);
    if (_rezim == QStringLiteral("3d") && btn_rezim_3d->isChecked()) {
        _prepni_nc1_na_3d();
        return;
    }
    _rezim = QStringLiteral("nc1");
    _zasobnik->setCurrentIndex(STRANKA_NC1);
}

void ViewerOkno::_zobraz_odmietnuty_nc1(const QString& chyba) {
    // A conversion under way is not shown when it ends.
    if (_nc1_prevod_bezi) _nc1_prevod_znova = true;
    _3d_zastav();
    _nc1_aktualna.reset();
    _nastav_titulok(QString());
    nc1_pohlad->nastav_nc1(QString());
    prehliadac3d->vyprazdni();
    tree_vlastnosti->clear();
    QTreeWidgetItem* g = skupina(tree_vlastnosti, preloz("Súbor nenačítaný (NC1)"));
    riadok(g, preloz("Dôvod"), chyba);
    _stav(chyba);
    // The 3D page stays chosen (emptied): the next part read is shown there.
    if (_rezim != QStringLiteral("3d")) {
        _rezim = QStringLiteral("nc1");
        _zasobnik->setCurrentIndex(STRANKA_NC1);
    }
}

void ViewerOkno::_prepni_nc1_na_2d() {
    btn_rezim_2d->setChecked(true);
    btn_rezim_3d->setChecked(false);
    _box_3d_akcie->hide();
    if (!_nc1_aktualna) {
        // A refused file chosen on the part's 3D page: the 2D page, which
        // shows no part either, the panel keeping the reason.
        if (_rezim == QStringLiteral("3d") && _act_rezim_2d->isVisible()) {
            _rezim = QStringLiteral("nc1");
            _zasobnik->setCurrentIndex(STRANKA_NC1);
        }
        return;
    }
    _rezim = QStringLiteral("nc1");
    _zasobnik->setCurrentIndex(STRANKA_NC1);
    _nc1_napln_vlastnosti(*_nc1_aktualna);
}

void ViewerOkno::_prepni_nc1_na_3d() {
    if (!_nc1_aktualna) return;
    // A conversion is running (its wait serves events): the part chosen in
    // the meantime is taken up when it ends.
    if (_nc1_prevod_bezi) {
        _nc1_prevod_znova = true;
        return;
    }
    const std::shared_ptr<const PolozkaNC1> pol = _nc1_aktualna;
    const QString cesta_nc1 = pol->cesta;
    const QString kluc = pol->kluc;
    _nc1_3d_chyba.clear();
    auto spat_na_2d = [this](const QString& text, const QString& dovod) {
        btn_rezim_3d->setChecked(false);
        btn_rezim_2d->setChecked(true);
        _nc1_3d_chyba = dovod.isEmpty() ? text : dovod;
        _stav(text);
    };
    // A solid made earlier of this very reading is reused; a file revised
    // since is another reading, whatever its file time says.
    QString step_cesta = _nc1_step_cache.value(kluc);
    const bool platny = !step_cesta.isEmpty() && QFileInfo(step_cesta).isFile();
    if (!platny) {
        step_cesta.clear();
        VysledokPrevodu res;
        QString zdroj;
        // The copy goes when the conversion ends; what the converter says of
        // it names the file itself.
        struct Kopia {
            const QString& cesta;
            ~Kopia() {
                if (!cesta.isEmpty()) QDir(QFileInfo(cesta).path()).removeRecursively();
            }
        } kopia{zdroj};
        const auto po_zdroji = [&](QString t) { return zdroj.isEmpty() ? t : t.replace(zdroj, cesta_nc1); };
        try {
            pridaj_ifc_lib(_zaklad_programu() + QStringLiteral("/ifc_lib"));
            if (!_sluzby.prevod_nc1) throw base::Error(std::string("prevodník NC1 → STEP nie je k dispozícii"));
            const QString out_dir = QDir(_cache_3d).filePath(QStringLiteral("nc1_3d"));
            if (!QDir().mkpath(out_dir))
                throw base::IOError(QStringLiteral("priečinok %1 sa nepodarilo vytvoriť").arg(out_dir));
            const QString meno = QFileInfo(cesta_nc1).fileName();
            // The solid is made of the text the 2D page and the panel show
            // (one reading): a copy of it under the file's name, in a folder
            // of the reading's own.
            const QString zdroj_dir = QDir(out_dir).filePath(QStringLiteral("zdroj/") + kluc.left(16));
            if (!QDir().mkpath(zdroj_dir))
                throw base::IOError(QStringLiteral("priečinok %1 sa nepodarilo vytvoriť").arg(zdroj_dir));
            zdroj = QDir(zdroj_dir).filePath(meno);
            base::atomic_write(zdroj, pol->text.toUtf8(), false);
            const QString text = vypln(preloz("3D: pripravujem teleso NC1 {meno}…"), {{QStringLiteral("meno"), meno}});
            _stav(text);
            // The conversion runs in a child process with a time limit; while
            // it runs the window is served and the status bar counts.
            _nc1_prevod_bezi = true;
            struct Koniec {
                bool& b;
                ~Koniec() { b = false; }
            } koniec{_nc1_prevod_bezi};
            int sekundy = 0;
            res = _sluzby.prevod_nc1(zdroj, out_dir, false, false, _nc1_step_stem(*pol),
                                     [this, &sekundy, text](double s) {
                                         if (static_cast<int>(s) == sekundy) return;
                                         sekundy = static_cast<int>(s);
                                         _stav(text + QStringLiteral(" %1 s").arg(sekundy));
                                     });
        } catch (const std::exception& e) {
            _nc1_prevod_znova = false;
            spat_na_2d(vypln(preloz("3D náhľad NC1 nie je dostupný: {e}"), {{QStringLiteral("e"), base::reason_of(e)}}),
                       base::reason_of(e));
            return;
        }
        // "2D" clicked meanwhile: the solid is kept for later, not shown.
        if (!btn_rezim_3d->isChecked()) {
            _nc1_prevod_znova = false;
            if (res.ok && !res.step.isEmpty() && QFileInfo(res.step).isFile()) _nc1_step_cache.insert(kluc, res.step);
            return;
        }
        // Another part was chosen while this one was converted: that one
        // is shown (or converted) now.
        if (_nc1_prevod_znova) {
            _nc1_prevod_znova = false;
            if (res.ok && !res.step.isEmpty() && QFileInfo(res.step).isFile()) _nc1_step_cache.insert(kluc, res.step);
            if (!_nc1_aktualna) return;  // a refused file chosen meanwhile
            if (_nc1_aktualna->kluc != kluc) {
                if (btn_rezim_3d->isChecked()) _prepni_nc1_na_3d();
                return;
            }
        }
        res.error = po_zdroji(res.error);
        res.neuplne = po_zdroji(res.neuplne);
        // Only a STEP file whose conversion passed every check is shown: a
        // failed attempt may have left a file that did not read back.
        if (!res.ok || res.step.isEmpty() || !QFileInfo(res.step).isFile()) {
            QString text = preloz("3D náhľad pre tento NC1 diel sa nepodarilo pripraviť.");
            if (!res.error.isEmpty()) text += QStringLiteral(" (") + res.error + QStringLiteral(")");
            spat_na_2d(text, res.error.isEmpty() ? QStringLiteral("?") : res.error);
            return;
        }
        step_cesta = res.step;
        _nc1_step_cache.insert(kluc, step_cesta);
        // The folder of solids keeps to its size, the one just made spared.
        ::viewer::nacitanie_3d::ocisti_cache(QDir(_cache_3d).filePath(QStringLiteral("nc1_3d")),
                                             ::viewer::nacitanie_3d::LIMIT_CACHE_NC1, {step_cesta});
        if (res.neuplne.isEmpty()) _nc1_neuplne.remove(kluc);
        else
            _nc1_neuplne.insert(kluc, res.neuplne);
        if (res.otvory) _nc1_otvory.insert(kluc, *res.otvory);
        else
            _nc1_otvory.remove(kluc);
    }
    _otvor_3d(step_cesta, true);
}

void ViewerOkno::_nc1_napln_vlastnosti(const PolozkaNC1& pol) {
    tree_vlastnosti->clear();
    QTreeWidgetItem* g = skupina(tree_vlastnosti, preloz("Diel (NC1)"));
    riadok(g, preloz("Pozícia"), pol.pozicia);
    riadok(g, preloz("Profil"), pol.profil);
    if (!pol.akost.isEmpty()) riadok(g, preloz("Akosť"), pol.akost);
    // A count the file does not state as a whole number of pieces is shown
    // as unknown, with the reader's sentence, never as one piece.
    QString pocet = QString::number(pol.pocet);
    if (pol.pocet < 1) {
        pocet = QStringLiteral("?");
        for (const QString& v : pol.varovania)
            if (v.startsWith(QLatin1String("Hlavicka:")) && v.contains(QLatin1String("pocet kusov")))
                pocet += QStringLiteral(" — ") + v;
    }
    riadok(g, preloz("Počet ks"), pocet);
    // What the reading mended in the file is said beside what it read.
    for (const QString& o : pol.opravy) riadok(g, preloz("Oprava pri čítaní"), o);
    // Lines the reading did not read: the holes, mass and sizes below may
    // lack what they hold.
    for (const QString& n : pol.neprecitane) riadok(g, preloz("Neprečítané riadky"), n);
    // A header figure that is not what the file writes: the sizes below show
    // it as read.
    for (const QString& n : pol.hlavicka) riadok(g, preloz("Údaj hlavičky"), n);

    g = skupina(tree_vlastnosti, preloz("Rozmery a hmotnosť"));
    const QString mm = QStringLiteral(" mm");
    riadok(g, preloz("Dĺžka"), _fmt_cislo(pol.dlzka) + mm);
    if (pol.h != 0) riadok(g, QStringLiteral("h"), _fmt_cislo(pol.h) + mm);
    if (pol.b != 0) riadok(g, QStringLiteral("b"), _fmt_cislo(pol.b) + mm);
    if (pol.tw != 0) riadok(g, QStringLiteral("tw"), _fmt_cislo(pol.tw) + mm);
    if (pol.tf != 0) riadok(g, QStringLiteral("tf"), _fmt_cislo(pol.tf) + mm);
    if (const std::optional<double> m = hmotnost_kusu(pol))
        riadok(g, preloz("Hmotnosť"), _fmt_cislo(*m) + QStringLiteral(" kg"));

    g = skupina(tree_vlastnosti,
                vypln(preloz("Diery ({n})"), {{QStringLiteral("n"), QString::number(pol.diery.size())}}));
    const std::size_t n = std::min<std::size_t>(pol.diery.size(), 80);
    for (std::size_t i = 0; i < n; ++i) {
        const Diera1& d = pol.diery[i];
        riadok(g, QStringLiteral("Ø ") + _fmt_cislo(d.d) + mm,
               d.plocha + QStringLiteral(" · x ") + _fmt_cislo(d.x) + QStringLiteral(" · y ") + _fmt_cislo(d.y));
    }
}

}  // namespace app::okno
