// The window with fake services: construction, menus, routing, recent
// files, the list filter, the commands by mode, drag and drop and dialogs.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

#include "app/okno/tests/okno_podpora.hpp"
#include "app/ui_reklama.hpp"
#include "app/ui_tema.hpp"
#include "platform/nastavenia.hpp"
#include "platform/ui_preklad.hpp"

namespace okno_test_cases {

using namespace okno_test;

namespace {

class Okno : public OknoSvetle {
protected:
    QString p(const QString& rel) const { return d.filePath(rel); }
    QString nc1(const QString& rel, const QByteArray& piece = "P1") {
        return zapis(p(rel), nc1_text(piece, "XYZ 1", 6000, 2, 10.0));
    }
    QString prazdny(const QString& rel) { return zapis(p(rel), "x"); }
    QStringList cesty_nc1() {
        QStringList out;
        for (const auto& pol : okno()._nc1_polozky) out << QFileInfo(pol->cesta).fileName();
        return out;
    }
};

TEST_F(Okno, PoZostaveniStavANicSaNevolalo) {
    ViewerOkno& o = okno();
    EXPECT_EQ(o.windowTitle(), NAZOV);
    EXPECT_EQ(o.size(), QSize(1360, 840));
    EXPECT_EQ(o._zasobnik->currentIndex(), STRANKA_UVOD);
    EXPECT_EQ(o._zasobnik->count(), 4);
    EXPECT_EQ(o._rezim, "uvod");
    EXPECT_TRUE(o._box_3d_akcie->isHidden());
    EXPECT_FALSE(o._3d_timer->isActive());
    EXPECT_EQ(o._3d_timer->interval(), 80);
    EXPECT_EQ(status(), "Otvorte súbor (IFC, STEP, NC1, DXF) alebo ho pretiahnite do okna.");
    EXPECT_FALSE(o._act_rezim_2d->isVisible() || o._act_rezim_3d->isVisible() || o._act_converter_cta->isVisible());
    EXPECT_TRUE(o.isAncestorOf(o.prehliadac3d->widget()));
    EXPECT_TRUE(o.btn_3d_skrutky->isChecked());
    EXPECT_TRUE(o.btn_3d_hrany->isChecked());
    EXPECT_TRUE(o.chk_nc1_skratit->isChecked());
    // Building the window called no control's handler: only the view set-up
    // (the cache folder, the row's initial values, the theme) reached the fakes.
    EXPECT_EQ(*f.log, (QStringList{"prehliadac(" + p("cache") + ")", "nastav_koty_x(retaz)", "nastav_skratit(1)",
                                   "nc1_tema(0)", "tema(light)"}));
    // The recent-files menu is shared by the menu bar and the toolbar.
    EXPECT_EQ(o.btn_posledne->menu(), o._menu_posledne);
    ASSERT_EQ(o._menu_posledne->actions().size(), 1);
    EXPECT_EQ(o._menu_posledne->actions()[0]->text(), "(žiadne)");
    EXPECT_FALSE(o._menu_posledne->actions()[0]->isEnabled());

    ViewerOkno bez_cache(QString(), f.sluzby());
    EXPECT_EQ(bez_cache._cache_3d, cache_adresar_3d());

    // Shown, the window keeps its size on every page: no tool row widens it
    // past the screen and pushes the property panel out of sight.
    o.show();
    for (int i = 0; i < o._zasobnik->count(); ++i) {
        o._zasobnik->setCurrentIndex(i);
        QCoreApplication::processEvents();
        EXPECT_LE(o.minimumSizeHint().width(), 1360) << "page " << i;
        EXPECT_EQ(o.width(), 1360) << "page " << i;
    }
}

TEST_F(Okno, PonukyASkratky) {
    QStringList riadky;
    for (QAction* m : okno().menuBar()->actions()) {
        QStringList polozky;
        for (QAction* a : m->menu()->actions()) {
            if (a->isSeparator()) polozky << "—";
            else polozky << a->text() + (a->shortcut().isEmpty() ? QString() : "[" + a->shortcut().toString() + "]");
        }
        riadky << m->text() + ": " + polozky.join(" | ");
    }
    EXPECT_EQ(riadky[0], "Súbor: Otvoriť súbory…[Ctrl+O] | Otvoriť priečinok NC1… | Posledné súbory | — | Zavrieť všetko | — | Koniec[Ctrl+Q]");
    EXPECT_EQ(riadky[1], "Zobraziť: Prispôsobiť[F] | Spredu[1] | Zhora[2] | Zboku[3] | Izometria[4] | — | Zobraziť všetko | Svetlý / tmavý");
    EXPECT_EQ(riadky[2], "Nástroje: Meranie | Výrobná poloha");
    EXPECT_TRUE(riadky[3].startsWith("Pomocník: Skontrolovať aktualizácie… | — | Velbrant Converter | "));
    EXPECT_TRUE(riadky[3].endsWith(" | — | O programe"));

    // The view entries act on the 3D view in every mode; each product entry
    // opens its own link.
    QAction* zhora = okno().menuBar()->actions()[1]->menu()->actions()[2];
    zhora->trigger();
    EXPECT_EQ(f.log->last(), "pohlad(top)");
    okno().menuBar()->actions()[3]->menu()->actions()[2]->trigger();
    ASSERT_EQ(f.ui->otvorene.size(), 1u);
    EXPECT_TRUE(f.ui->otvorene[0].toString().contains("utm_campaign=converter"));
}

TEST_F(Okno, SmerovaniePodlaPripony) {
    const QString dir = p("dir");
    nc1("dir/B.nc1", "B");
    nc1("dir/a.nc1", "a");
    nc1("dir/c.NC", "c");
    prazdny("dir/d.dxf");
    prazdny("dir/e.dwg");
    QDir().mkpath(p("dir/sub.nc1"));
    nc1("part.nc1");
    prazdny("model.IFC");
    prazdny("a.step");
    prazdny("b.ifc");
    prazdny("m.ifczip");
    prazdny("M.STP");
    prazdny("x.dwg");
    prazdny("y.dxf");
    prazdny("Y2.DXF");
    prazdny("notes.txt");

    struct Pripad {
        const char* nazov;
        QStringList vstupy;
        bool vysledok;
        QString stav;       // the status text, or empty to skip
        QString posledny;   // file name at the front of the recent files
        QString volanie;    // the page call made (fake log), empty: none
        QStringList nc1;    // files on the NC1 page
    };
    const Pripad pripady[] = {
        {"prazdne", {}, false, "Nenašiel sa žiadny podporovaný súbor.", "", "", {}},
        {"chyba dwg", {p("chyba.dwg")}, false, "Nenašiel sa žiadny podporovaný súbor.", "", "", {}},
        {"priecinok", {dir}, true, "Načítaných 3 NC1 súborov.", "B.nc1", "", {"B.nc1", "a.nc1", "c.NC"}},
        {"priecinok s lomkou", {dir + "/"}, true, "", "B.nc1", "", {"B.nc1", "a.nc1", "c.NC"}},
        {"3d pred nc1", {p("part.nc1"), p("model.IFC")}, true, "", "model.IFC", "spusti3d(model.IFC,hruba,1)", {}},
        {"prvy 3d", {p("a.step"), p("b.ifc")}, true, "", "a.step", "spusti3d(a.step,hruba,1)", {}},
        {"ifczip", {p("m.ifczip")}, true, "", "m.ifczip", "spusti3d(m.ifczip,hruba,1)", {}},
        {"velke pismena", {p("M.STP")}, true, "", "M.STP", "spusti3d(M.STP,hruba,1)", {}},
        {"len dwg", {p("x.dwg")}, false, "Formát DWG nie je podporovaný — uložte výkres ako DXF.", "", "", {}},
        {"dwg a dxf", {p("x.dwg"), p("y.dxf")}, true, "DXF načítaný: y.dxf", "y.dxf", "dxf(y.dxf)", {}},
        {"txt", {p("notes.txt")}, false, "Nepodporovaný formát súboru.", "", "", {}},
        {"txt a dxf", {p("notes.txt"), p("Y2.DXF")}, true, "", "Y2.DXF", "dxf(Y2.DXF)", {}},
        // The same file given twice is one file, one row.
        {"dvakrat", {p("part.nc1"), p("part.nc1")}, true, "Načítaných 1 NC1 súborov.", "part.nc1", "", {"part.nc1"}},
        {"nc1 pred dxf", {p("y.dxf"), p("part.nc1")}, true, "", "part.nc1", "", {"part.nc1"}},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nazov);
        w.reset();
        app::ui_tema::nastavenia()->clear();
        ViewerOkno& o = okno();
        f.log->clear();
        EXPECT_EQ(o.otvor_subory(c.vstupy), c.vysledok);
        if (!c.stav.isEmpty()) {
            EXPECT_EQ(status(), c.stav);
        }
        EXPECT_EQ(o._posledne.isEmpty() ? QString() : QFileInfo(o._posledne.first()).fileName(), c.posledny);
        if (!c.volanie.isEmpty()) {
            EXPECT_TRUE(f.log->contains(c.volanie)) << f.log->join(" ").toStdString();
        } else {
            EXPECT_EQ(f.pocet("spusti3d") + f.pocet("dxf("), 0);
        }
        EXPECT_EQ(cesty_nc1(), c.nc1);
        if (!c.vysledok) {
            EXPECT_EQ(o._rezim, "uvod");
        }
    }
}

TEST_F(Okno, ZavrietVsetkoVratiUvod) {
    ViewerOkno& o = okno();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(o.otvor_subory({nc1("p.nc1")}));
        EXPECT_EQ(o._rezim, "nc1");
        EXPECT_TRUE(o._act_converter_cta->isVisible());
        o.zavri_vsetko();
        o.zavri_vsetko();
        EXPECT_EQ(o._rezim, "uvod");
        EXPECT_EQ(o.windowTitle(), NAZOV);
        EXPECT_EQ(o._zasobnik->currentIndex(), STRANKA_UVOD);
        EXPECT_EQ(o.zoznam->topLevelItemCount(), 0);
        EXPECT_EQ(o.tree_vlastnosti->topLevelItemCount(), 0);
        EXPECT_TRUE(o._nc1_polozky.empty());
        EXPECT_FALSE(o._act_rezim_2d->isVisible() || o._act_rezim_3d->isVisible() || o._act_converter_cta->isVisible());
    }
    o._nastav_titulok(QStringLiteral("C:\\dily\\x.nc1"));
    EXPECT_EQ(o.windowTitle(), NAZOV + " – x.nc1");
    o._nastav_titulok(QStringLiteral("/a/b/"));
    EXPECT_EQ(o.windowTitle(), NAZOV);
    o._nastav_titulok(QString());
    EXPECT_EQ(o.windowTitle(), NAZOV);
    EXPECT_TRUE(o._aktivny_subor.isEmpty());
}

TEST_F(Okno, PosledneSubory) {
    auto uloz = [](const QVariant& v) {
        auto s = app::ui_tema::nastavenia();
        s->setValue("posledne_subory", v);
        s->sync();
    };
    struct Pripad {
        const char* nazov;
        QVariant ulozene;
        QStringList citane;
    };
    QStringList dvanast;
    for (int i = 0; i < 12; ++i) dvanast << QStringLiteral("/x/%1.nc1").arg(i);
    const Pripad pripady[] = {
        {"retazec", QStringLiteral("/x/a.nc1"), {"/x/a.nc1"}},
        {"prazdny retazec", QString(), {}},
        {"zoznam s prazdnymi", QStringList{"", "/x/a.nc1", "", "/x/b.nc1"}, {"/x/a.nc1", "/x/b.nc1"}},
        {"viac ako 10", dvanast, dvanast.mid(0, 10)},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nazov);
        uloz(c.ulozene);
        ViewerOkno o(p("cache"), f.sluzby());
        EXPECT_EQ(o._posledne, c.citane);
    }

    uloz(dvanast);
    ViewerOkno& o = okno();
    // The stored list keeps its length until the next addition rewrites it.
    EXPECT_EQ(app::ui_tema::nastavenia()->value("posledne_subory").toStringList().size(), 12);
    QDir::setCurrent(d.path());
    o._pridaj_posledny(QStringLiteral("sub/../novy.nc1"));
    EXPECT_EQ(o._posledne.first(), QDir::cleanPath(d.filePath("novy.nc1")));
    EXPECT_EQ(o._posledne.size(), 10);
    EXPECT_EQ(o._posledne.last(), "/x/8.nc1");
    EXPECT_EQ(app::ui_tema::nastavenia()->value("posledne_subory").toStringList(), o._posledne);
    // The same file in another spelling moves to the front; a name that
    // differs in letter case is another file here.
    o._pridaj_posledny(QStringLiteral("/x/./3.nc1"));
    EXPECT_EQ(o._posledne.first(), "/x/3.nc1");
    EXPECT_EQ(o._posledne.count("/x/3.nc1"), 1);
    o._pridaj_posledny(QStringLiteral("/X/3.nc1"));
#ifndef Q_OS_WIN
    EXPECT_EQ(o._posledne.mid(0, 2), (QStringList{"/X/3.nc1", "/x/3.nc1"}));
#endif
    const auto akcie = o._menu_posledne->actions();
    ASSERT_EQ(akcie.size(), 10);
    EXPECT_EQ(akcie[0]->text(), "3.nc1");
    EXPECT_EQ(akcie[1]->text(), "3.nc1");
    EXPECT_EQ(akcie[1]->toolTip(), "/x/3.nc1");
    // Choosing an entry whose file is gone reaches the routing's message.
    akcie[1]->trigger();
    EXPECT_EQ(status(), "Nenašiel sa žiadny podporovaný súbor.");
}

TEST_F(Okno, FilterZoznamu) {
    ViewerOkno& o = okno();
    auto* g = new QTreeWidgetItem(o.zoznam, QStringList{"Zostava"});
    auto* xabcx = new QTreeWidgetItem(g, QStringList{"xabcx"});
    auto* z1 = new QTreeWidgetItem(g, QStringList{QString::fromUtf8("Ž1")});
    auto* abc = new QTreeWidgetItem(o.zoznam, QStringList{"ABC skupina"});
    auto* ine = new QTreeWidgetItem(abc, QStringList{"iné"});
    struct Pripad {
        QString text;
        bool g, xabcx, z1, abc, ine;
    };
    const Pripad pripady[] = {
        {"  ABC ", true, true, false, true, false},
        {"z", true, false, false, false, false},  // "z" is not "ž"
        {QString::fromUtf8("ž"), true, false, true, false, false},
        {"skupina", false, false, false, true, false},
        {"", true, true, true, true, true},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.text.toStdString());
        o.hladaj->setText(c.text);
        EXPECT_EQ(!g->isHidden(), c.g);
        EXPECT_EQ(!xabcx->isHidden(), c.xabcx);
        EXPECT_EQ(!z1->isHidden(), c.z1);
        EXPECT_EQ(!abc->isHidden(), c.abc);
        EXPECT_EQ(!ine->isHidden(), c.ine);
    }
    // A group shown for a child is expanded; one that matches itself is not;
    // emptying the search collapses nothing.
    EXPECT_TRUE(g->isExpanded());
    EXPECT_FALSE(abc->isExpanded());
}

TEST_F(Okno, EscapePrisposobenieAMeraniePodlaRezimu) {
    ViewerOkno& o = okno();
    f.log->clear();
    // Welcome page: nothing at all.
    o._on_esc();
    o.prisposob_pohlad();
    o._prepni_meranie_aktivne();
    EXPECT_TRUE(f.log->isEmpty());

    o._rezim = "3d";
    o._prepni_meranie_aktivne();
    EXPECT_TRUE(o.btn_3d_meranie->isChecked());
    o._on_esc();  // first Escape only ends measuring
    EXPECT_FALSE(o.btn_3d_meranie->isChecked());
    EXPECT_EQ(*f.log, (QStringList{"meranie3d(1)", "meranie3d(0)"}));
    o._on_esc();
    EXPECT_EQ(f.log->mid(2), (QStringList{"zobraz_vsetko()", "prisposob()"}));
    o.prisposob_pohlad();
    EXPECT_EQ(f.log->last(), "prisposob()");

    f.log->clear();
    o._rezim = "dxf";
    o._prepni_meranie_aktivne();
    EXPECT_TRUE(o.btn_dxf_meranie->isChecked());
    o._on_esc();
    EXPECT_FALSE(o.btn_dxf_meranie->isChecked());
    o._on_esc();
    o.prisposob_pohlad();
    EXPECT_TRUE(f.log->isEmpty());

    o._rezim = "nc1";
    o.cmb_nc1_meranie->setCurrentIndex(2);
    o._prepni_meranie_aktivne();  // any kind on -> off
    EXPECT_EQ(o.cmb_nc1_meranie->currentIndex(), 0);
    o._prepni_meranie_aktivne();  // off -> distance
    EXPECT_EQ(o.cmb_nc1_meranie->currentIndex(), 1);
    o._on_esc();
    EXPECT_EQ(o.cmb_nc1_meranie->currentIndex(), 0);
    o._on_esc();
    o.prisposob_pohlad();
    EXPECT_EQ(*f.log, (QStringList{"nastav_meranie(x)", "nastav_meranie()", "nastav_meranie(volne)", "nastav_meranie()",
                                   "nc1_cely()"}));
}

TEST_F(Okno, RiadkyNastrojov) {
    ViewerOkno& o = okno();
    f.log->clear();
    o.cmb_nc1_meranie->setCurrentIndex(7);
    o.cmb_nc1_koty->setCurrentIndex(2);
    o.chk_nc1_zozadu->setChecked(true);
    o.btn_3d_front->click();
    o.btn_3d_iso->click();
    o.btn_3d_skrutky->setChecked(false);
    o.btn_3d_hrany->setChecked(false);
    o.sld_3d_rozloz->setValue(0);
    o.cmb_3d_farbit->setCurrentIndex(1);
    EXPECT_EQ(*f.log, (QStringList{"nastav_meranie(roztec)", "nastav_koty_x(obe)", "nastav_zozadu(1)", "pohlad(front)",
                                   "pohlad(iso)", "skrutky(0)", "hrany(0)", "farbit(trieda)"}));
    o.sld_3d_rozloz->setValue(150);
    EXPECT_EQ(o.sld_3d_rozloz->value(), 100);
    // An error of the view stands in the status bar behind "3D: ".
    o.prehliadac3d->pri_chyba(QStringLiteral("WebGL2 nie je dostupné"));
    EXPECT_EQ(status(), "3D: WebGL2 nie je dostupné");

    // In English the page's messages read in English (the files beside the
    // program), the values they carry as the page gave them.
    platform::nastav_priecinok_programu(QString());
    ASSERT_EQ(platform::ui_preklad::nacitaj(QStringLiteral("en")), "en");
    const std::pair<const char*, const char*> anglicky[] = {
        {"WebGL2 nie je dostupné", "3D: WebGL2 is not available"},
        {"Model sa nepodarilo načítať: a.glb: odpoveď 404", "3D: The model could not be loaded: a.glb: answer 404"},
        {"Model sa nepodarilo načítať: a.json nie je platný JSON",
         "3D: The model could not be loaded: a.json is not valid JSON"},
        {"Model sa nepodarilo zobraziť: x is undefined", "3D: The model could not be shown: x is undefined"},
        {"Chyba príkazu vyber: x is undefined", "3D: Error in the command vyber: x is undefined"},
        {"Chyba 3D stránky: Script error.", "3D: Error of the 3D page: Script error."},
        {"WebGL context lost", "3D: WebGL context lost"},
    };
    for (const auto& [sprava, stav] : anglicky) {
        o.prehliadac3d->pri_chyba(QString::fromUtf8(sprava));
        EXPECT_EQ(status(), QString::fromUtf8(stav));
    }
    platform::ui_preklad::nacitaj(QStringLiteral("sk"));
}

TEST_F(Okno, TemaSaPrepinaAUklada) {
    ViewerOkno& o = okno();
    f.log->clear();
    o.prepni_temu();
    EXPECT_EQ(app::ui_tema::current_theme(), "dark");
    EXPECT_EQ(app::ui_tema::nastavenia()->value("tema").toString(), "dark");
    EXPECT_TRUE(f.log->contains("nc1_tema(1)"));
    EXPECT_EQ(f.log->last(), "tema(dark)");
    o.prepni_temu();
    EXPECT_EQ(app::ui_tema::nastavenia()->value("tema").toString(), "light");
    EXPECT_EQ(f.log->last(), "tema(light)");
}

// The colour that covers most of a widget as drawn: a button's face.
QColor tvar_tlacidla(QWidget* w) {
    const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> pocty;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ++pocty[img.pixel(x, y)];
    QRgb naj = 0;
    int n = -1;
    for (auto it = pocty.cbegin(); it != pocty.cend(); ++it)
        if (it.value() > n) {
            naj = it.key();
            n = it.value();
        }
    return QColor(naj);
}

// A switched-on button looks switched on, in both themes: the 2D/3D switch
// of an NC1 part and the DXF measuring, drawn with the program's style sheet.
TEST_F(Okno, ZapnuteTlacidlaVObochTemach) {
    struct Pripad {
        const char* tema;
        const char* vypnute;
        const char* zapnute;
    };
    const Pripad pripady[] = {{"dark", "#1f2937", "#1f3a52"}, {"light", "#d6d0c4", "#e1edf5"}};
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.tema);
        ASSERT_EQ(app::ui_tema::apply_theme(app, QString::fromLatin1(c.tema)), c.tema);
        ASSERT_FALSE(app->styleSheet().isEmpty()) << "style.qss beside the test program";
        w.reset();
        ViewerOkno& o = okno();
        o.resize(1200, 760);
        o.show();
        o._otvor_nc1({nc1("a.nc1")});
        ASSERT_TRUE(o.btn_rezim_2d->isChecked());
        ASSERT_FALSE(o.btn_rezim_3d->isChecked());
        EXPECT_EQ(tvar_tlacidla(o.btn_rezim_2d).name(), c.zapnute);
        EXPECT_EQ(tvar_tlacidla(o.btn_rezim_3d).name(), c.vypnute);

        o._zasobnik->setCurrentIndex(STRANKA_DXF);
        EXPECT_EQ(tvar_tlacidla(o.btn_dxf_meranie).name(), c.vypnute);
        o.btn_dxf_meranie->setChecked(true);
        EXPECT_EQ(tvar_tlacidla(o.btn_dxf_meranie).name(), c.zapnute);
        o.btn_dxf_meranie->setChecked(false);
        EXPECT_EQ(tvar_tlacidla(o.btn_dxf_meranie).name(), c.vypnute);
    }
    w.reset();
    app->setStyleSheet(QString());
}

// The window's drop handlers (a test sees them directly: without a drag in
// progress Qt does not deliver drop events).
struct OknoSPretiahnutim : ViewerOkno {
    using ViewerOkno::dragEnterEvent;
    using ViewerOkno::dropEvent;
    using ViewerOkno::ViewerOkno;
};

TEST_F(Okno, PretiahnutieADialogy) {
    w = std::make_unique<OknoSPretiahnutim>(d.filePath("cache"), f.sluzby());
    auto& o = static_cast<OknoSPretiahnutim&>(okno());
    const QString a = nc1("drop.nc1");
    QMimeData web;
    web.setUrls({QUrl("https://example.test/x.nc1")});
    QDropEvent e1(QPointF(5, 5), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    o.dropEvent(&e1);
    EXPECT_EQ(o._rezim, "uvod");

    QMimeData zmes;
    zmes.setUrls({QUrl("https://example.test/x.nc1"), QUrl::fromLocalFile(a)});
    QDropEvent e2(QPointF(5, 5), Qt::CopyAction, &zmes, Qt::LeftButton, Qt::NoModifier);
    o.dropEvent(&e2);
    EXPECT_EQ(cesty_nc1(), QStringList{"drop.nc1"});

    QMimeData text;
    text.setText("x");
    QDragEnterEvent e3(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    e3.ignore();
    o.dragEnterEvent(&e3);
    EXPECT_FALSE(e3.isAccepted());
    QDragEnterEvent e4(QPoint(5, 5), Qt::CopyAction, &zmes, Qt::LeftButton, Qt::NoModifier);
    e4.ignore();
    o.dragEnterEvent(&e4);
    EXPECT_TRUE(e4.isAccepted());

    // A cancelled dialog does nothing; a chosen file is opened.
    o.zavri_vsetko();
    o.otvor_dialog();
    EXPECT_EQ(o._rezim, "uvod");
    ASSERT_EQ(f.ui->okna.size(), 1u);
    EXPECT_EQ(f.ui->okna[0].titul, "Otvoriť súbor");
    EXPECT_EQ(f.ui->okna[0].text,
              "Podporované súbory (*.ifc *.ifczip *.stp *.step *.nc1 *.nc *.dxf);;3D modely (*.ifc *.ifczip *.stp "
              "*.step);;NC1 výkresy (*.nc1 *.nc);;DXF výkresy (*.dxf)");
    f.ui->subory = {a};
    o.btn_otvor->click();
    EXPECT_EQ(o._rezim, "nc1");
    f.ui->priecinok = d.path();
    o.otvor_priecinok_dialog();
    EXPECT_EQ(f.ui->okna.back().titul, "Otvoriť priečinok NC1");
    EXPECT_EQ(cesty_nc1(), QStringList{"drop.nc1"});
}

TEST_F(Okno, OProgrameText) {
    const QString html = ViewerOkno::o_programe_html();
    EXPECT_TRUE(html.startsWith("<h2>Velbrant Viewer</h2><p>Verzia 1.0.0</p><p>Bezplatný 3D a 2D prehliadač"));
    const qsizetype produkty = html.indexOf(app::ui_reklama::produkty_html());
    EXPECT_GT(produkty, 0);
    EXPECT_GT(html.indexOf("Qt 6"), produkty);
    EXPECT_TRUE(html.endsWith("\">Licencie tretích strán…</a></small></p>"));
    okno().o_programe();
    ASSERT_EQ(f.ui->okna.size(), 1u);
    EXPECT_EQ(f.ui->okna[0].titul, "O programe");
    EXPECT_EQ(f.ui->okna[0].text, html);
}

}  // namespace

}  // namespace okno_test_cases
