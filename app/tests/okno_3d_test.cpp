// The window's side of the 3D page with a fake loader and view: polling,
// the result, failures, selection, isolation, and stopping the loader.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QAction>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

#include "app/tests/okno_podpora.hpp"
#include "app/ui_tema.hpp"

using namespace okno_test;
using J = base::Json;

namespace {

class Okno3D : public ::testing::Test {
protected:
    QTemporaryDir d;
    Falosne f;
    std::unique_ptr<ViewerOkno> w;
    void SetUp() override {
        app::ui_tema::nastavenia()->clear();
        app::ui_tema::AKTIVNA() = QStringLiteral("light");
    }
    void TearDown() override {
        w.reset();
        app::ui_tema::AKTIVNA().reset();
    }
    ViewerOkno& okno() {
        if (!w) w = std::make_unique<ViewerOkno>(d.filePath("cache"), f.sluzby());
        return *w;
    }
    QString status() { return okno().statusBar()->currentMessage(); }
    static J vysledok() {
        return J{{"glb", "/c/m.glb"},
                 {"json", "/c/m.json"},
                 {"diely", J::array({J{{"id", "A"}, {"mark", "P1"}, {"zostava", "Z"}, {"dlzka", 1500.25}},
                                     J{{"id", ""}, {"mark", "bez id"}},
                                     J{{"id", "B"}, {"mark", "P2"}, {"zostava", "Z"}}})}};
    }
};

TEST_F(Okno3D, NacitanieAzPoVysledok) {
    f.spravy_3d = {J::array({"priebeh", 3, 10}), J::array({"ok", vysledok()})};
    ViewerOkno& o = okno();
    f.log->clear();
    o._otvor_3d(zapis(d.filePath("m.ifc"), "x"));
    EXPECT_EQ(o._rezim, "3d");
    EXPECT_EQ(o._zasobnik->currentIndex(), STRANKA_3D);
    EXPECT_FALSE(o._box_3d_akcie->isHidden());
    EXPECT_TRUE(o._3d_timer->isActive());
    EXPECT_EQ(status(), "3D: načítavam m.ifc…");
    EXPECT_EQ(o.windowTitle(), NAZOV + " – m.ifc");
    o._3d_obnov();
    EXPECT_EQ(status(), "3D: pripravujem model… 3/10");
    o._3d_obnov();
    EXPECT_FALSE(o._3d_proc);
    EXPECT_FALSE(o._3d_timer->isActive());
    EXPECT_EQ(status(), "3D: 2 dielov");
    EXPECT_EQ(f.log->mid(1), (QStringList{"nacitaj(/c/m.glb,/c/m.json)", "farbit(profil)", "tema(light)"}));
    ASSERT_EQ(o.zoznam->topLevelItemCount(), 2);
    EXPECT_EQ(o.zoznam->topLevelItem(0)->text(0), "P1");

    // Selecting a row selects its parts; a double click zooms to them.
    f.log->clear();
    o.zoznam->setCurrentItem(o.zoznam->topLevelItem(1));
    EXPECT_EQ(o._3d_vybrany_id, "B");
    emit o.zoznam->itemDoubleClicked(o.zoznam->topLevelItem(1), 0);
    EXPECT_EQ(*f.log, (QStringList{"vyber(B)", "pribliz(B)"}));
    EXPECT_EQ(o.tree_vlastnosti->topLevelItemCount(), 1);

    // A selection from the page makes the row current without echoing it.
    f.log->clear();
    o.prehliadac3d->pri_vybrane({"A"});
    EXPECT_EQ(o.zoznam->currentItem(), o.zoznam->topLevelItem(0));
    EXPECT_TRUE(f.log->isEmpty());
    o._3d_vybrat_zostavu();
    EXPECT_EQ(*f.log, (QStringList{"vyber(A,B)", "pribliz(A,B)"}));

    // Isolation: on with a selection, off again with the next call.
    f.log->clear();
    o.btn_3d_izoluj->click();
    EXPECT_TRUE(o._3d_izolovane);
    EXPECT_TRUE(o.btn_3d_izoluj->isChecked());
    o.btn_vl_izoluj->click();
    EXPECT_FALSE(o._3d_izolovane);
    EXPECT_EQ(*f.log, (QStringList{"izoluj(A)", "prisposob_zostavu()", "zobraz_vsetko()", "prisposob()"}));
    o.prehliadac3d->pri_izolovane(true);
    EXPECT_TRUE(o.btn_3d_izoluj->isChecked());

    // The fabrication position takes the first part when none is selected,
    // and only on the 3D page.
    f.log->clear();
    o.prehliadac3d->pri_vybrane({});
    o._3d_vyrobna_poloha();
    o._rezim = "nc1";
    o._3d_vyrobna_poloha();
    EXPECT_EQ(*f.log, (QStringList{"orientuj(A)"}));
}

TEST_F(Okno3D, ZlyhaniaNacitania) {
    struct Pripad {
        const char* nazov;
        std::vector<J> spravy;
        bool zije;
        QString stav;
    };
    const Pripad pripady[] = {
        {"chyba", {J::array({"chyba", "RuntimeError: zlý súbor"})}, true, "3D: RuntimeError: zlý súbor"},
        {"bez vysledku", {}, false, "3D: proces načítania skončil bez výsledku."},
        {"zrusene", {J::array({"zrusene"})}, true, "3D: načítavam m.step…"},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nazov);
        f.spravy_3d = c.spravy;
        f.loader_zije = c.zije;
        w.reset();
        ViewerOkno& o = okno();
        o._otvor_3d(zapis(d.filePath("m.step"), "x"));
        o._3d_obnov();
        EXPECT_EQ(status(), c.stav);
        EXPECT_FALSE(o._3d_proc);
        EXPECT_FALSE(o._3d_timer->isActive());
    }
    // A loader that cannot start: its reason, and no polling.
    Sluzby s = f.sluzby();
    s.spusti_3d = [](const QString&, const QString&, const QString&, bool) -> std::unique_ptr<Nacitanie3D> {
        throw base::Error(std::string("nedá sa"), "RuntimeError");
    };
    ViewerOkno o(d.filePath("cache"), s);
    o._otvor_3d(d.filePath("m.step"));
    EXPECT_EQ(o.statusBar()->currentMessage(), "3D: RuntimeError: nedá sa");
    EXPECT_FALSE(o._3d_timer->isActive());
}

TEST_F(Okno3D, ZastavenieANahladNc1) {
    f.loader_zije = true;
    ViewerOkno& o = okno();
    const QString nc1 = zapis(d.filePath("p.nc1"), nc1_text("P", "XYZ 1", 1000));
    o._otvor_nc1({nc1});
    // The preview of an NC1 part keeps the NC1 list and the title.
    o._otvor_3d(zapis(d.filePath("m.step"), "x"), true);
    EXPECT_EQ(o._nc1_polozky.size(), 1u);
    EXPECT_EQ(o.zoznam->topLevelItemCount(), 1);
    EXPECT_EQ(o.windowTitle(), NAZOV + " – p.nc1");
    EXPECT_TRUE(o.btn_rezim_3d->isChecked());
    // Opening NC1 files, closing all and closing the window stop a load.
    o._otvor_nc1({nc1});
    EXPECT_EQ(f.pocet("zastav3d()"), 1);
    o._otvor_3d(d.filePath("m.step"));
    o.zavri_vsetko();
    EXPECT_EQ(f.pocet("zastav3d()"), 2);
    o._otvor_3d(d.filePath("m.step"));
    o.close();
    EXPECT_EQ(f.pocet("zastav3d()"), 3);
    EXPECT_FALSE(o._3d_proc);
    o._3d_zastav();
    EXPECT_EQ(f.pocet("zastav3d()"), 3);

    o._3d_stav_js("ready:3");
    EXPECT_FALSE(o._3d_pripraveny);
    o._3d_stav_js("bridge");
    EXPECT_TRUE(o._3d_pripraveny);
    EXPECT_EQ(f.log->last(), "tema(light)");
}

}  // namespace
