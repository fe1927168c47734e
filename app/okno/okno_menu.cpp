// The command surface: four menus, the toolbar and the Escape key.

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSizePolicy>
#include <QToolBar>

#include "app/ui_reklama.hpp"
#include "app/okno/viewer_okno.hpp"

namespace app::okno {

void ViewerOkno::_zostav_menu() {
    QMenuBar* mb = menuBar();
    mb->clear();
    auto pridaj = [this](QMenu* menu, const QString& text, std::function<void()> fn, const char* skratka = nullptr) {
        auto* a = new QAction(text, menu);
        if (skratka) a->setShortcut(QKeySequence(QString::fromLatin1(skratka)));
        connect(a, &QAction::triggered, this, [this, fn = std::move(fn)](bool) { _bezpecne(fn); });
        menu->addAction(a);
        return a;
    };

    QMenu* subor = mb->addMenu(preloz("Súbor"));
    pridaj(subor, preloz("Otvoriť súbory…"), [this] { otvor_dialog(); }, "Ctrl+O");
    pridaj(subor, preloz("Otvoriť priečinok NC1…"), [this] { otvor_priecinok_dialog(); });
    _menu_posledne = subor->addMenu(preloz("Posledné súbory"));
    subor->addSeparator();
    pridaj(subor, preloz("Zavrieť všetko"), [this] { zavri_vsetko(); });
    subor->addSeparator();
    pridaj(subor, preloz("Koniec"), [this] { close(); }, "Ctrl+Q");

    QMenu* zobraz = mb->addMenu(preloz("Zobraziť"));
    pridaj(zobraz, preloz("Prispôsobiť"), [this] { prisposob_pohlad(); }, "F");
    pridaj(zobraz, preloz("Spredu"), [this] { prehliadac3d->pohlad(QStringLiteral("front")); }, "1");
    pridaj(zobraz, preloz("Zhora"), [this] { prehliadac3d->pohlad(QStringLiteral("top")); }, "2");
    pridaj(zobraz, preloz("Zboku"), [this] { prehliadac3d->pohlad(QStringLiteral("side")); }, "3");
    pridaj(zobraz, preloz("Izometria"), [this] { prehliadac3d->pohlad(QStringLiteral("iso")); }, "4");
    zobraz->addSeparator();
    pridaj(zobraz, preloz("Zobraziť všetko"), [this] { _3d_cely_model(); });
    pridaj(zobraz, preloz("Svetlý / tmavý"), [this] { prepni_temu(); });

    QMenu* nastroje = mb->addMenu(preloz("Nástroje"));
    pridaj(nastroje, preloz("Meranie"), [this] { _prepni_meranie_aktivne(); });
    pridaj(nastroje, preloz("Výrobná poloha"), [this] { _3d_vyrobna_poloha(); });

    QMenu* pomoc = mb->addMenu(preloz("Pomocník"));
    pridaj(pomoc, preloz("Skontrolovať aktualizácie…"), [this] { skontroluj_aktualizacie(true); });
    pomoc->addSeparator();
    for (const auto& p : ui_reklama::PRODUKTY_VIEWER()) {
        const QString odkaz = p.url;
        pridaj(pomoc, preloz(p.nazov), [this, odkaz] { _sluzby.ui->otvor_url(QUrl(odkaz)); });
    }
    pomoc->addSeparator();
    pridaj(pomoc, preloz("O programe"), [this] { o_programe(); });
}

void ViewerOkno::_zostav_listu() {
    auto* lista = new QToolBar(this);
    lista->setObjectName(QStringLiteral("viewer_lista"));
    lista->setMovable(false);
    addToolBar(lista);

    auto tlacidlo = [this](const QString& text, std::function<void()> fn) {
        auto* b = new QPushButton(text);
        if (fn) connect(b, &QPushButton::clicked, this, [this, fn = std::move(fn)] { _bezpecne(fn); });
        return b;
    };
    btn_otvor = tlacidlo(preloz("Otvoriť…"), [this] { otvor_dialog(); });
    lista->addWidget(btn_otvor);
    btn_priecinok = tlacidlo(preloz("Priečinok NC1…"), [this] { otvor_priecinok_dialog(); });
    lista->addWidget(btn_priecinok);
    btn_posledne = tlacidlo(preloz("Posledné ▾"), {});
    btn_posledne->setMenu(_menu_posledne);
    lista->addWidget(btn_posledne);
    lista->addSeparator();

    btn_rezim_2d = tlacidlo(QStringLiteral("2D"), [this] { _prepni_nc1_na_2d(); });
    btn_rezim_2d->setCheckable(true);
    _act_rezim_2d = lista->addWidget(btn_rezim_2d);
    _act_rezim_2d->setVisible(false);
    btn_rezim_3d = tlacidlo(QStringLiteral("3D"), [this] { _prepni_nc1_na_3d(); });
    btn_rezim_3d->setCheckable(true);
    _act_rezim_3d = lista->addWidget(btn_rezim_3d);
    _act_rezim_3d->setVisible(false);

    auto* medzera = new QWidget;
    medzera->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    lista->addWidget(medzera);

    btn_converter_cta = tlacidlo(preloz("Previesť do NC1 → Velbrant Converter"), [] { ui_reklama::otvor_converter_web(); });
    btn_converter_cta->setToolTip(ui_reklama::ODKAZ_CONVERTER_UTM);
    _act_converter_cta = lista->addWidget(btn_converter_cta);
    _act_converter_cta->setVisible(false);
}

void ViewerOkno::_zostav_skratky() {
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { _bezpecne([this] { _on_esc(); }); });
}

void ViewerOkno::_on_esc() {
    if (_rezim == QStringLiteral("3d")) {
        if (btn_3d_meranie->isChecked()) btn_3d_meranie->setChecked(false);
        else _3d_cely_model();
    } else if (_rezim == QStringLiteral("dxf")) {
        if (btn_dxf_meranie->isChecked()) btn_dxf_meranie->setChecked(false);
    } else if (_rezim == QStringLiteral("nc1")) {
        if (cmb_nc1_meranie->currentIndex() != 0) cmb_nc1_meranie->setCurrentIndex(0);
    }
}

}  // namespace app::okno
