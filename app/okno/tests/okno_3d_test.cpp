// The window's side of the 3D page with a fake loader and view: polling,
// the result, failures, selection, isolation, and stopping the loader.

#include <functional>

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QAction>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

#include "app/okno/tests/okno_podpora.hpp"
#include "app/ui_tema.hpp"
#include "platform/nastavenia.hpp"
#include "platform/ui_preklad.hpp"
#include "viewer/nacitanie_3d.hpp"

namespace okno_3d_test {

using namespace okno_test;

using J = base::Json;

namespace {

class Okno3D : public OknoSvetle {
protected:
    static J vysledok() {
        return J{{"glb", "/c/m.glb"},
                 {"json", "/c/m.json"},
                 {"vlastnosti", J{{"A", J{{"znacka", "P1"}, {"profil", "IPE200"}, {"dlzka", 1500}}}}},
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
    // Both parts are of one assembly: listed flat, by their property rows.
    EXPECT_EQ(o.zoznam->topLevelItem(0)->text(0), "P1 · IPE200 · 1500 mm");

    // Selecting a row selects its parts; a double click zooms to them.
    f.log->clear();
    o.zoznam->setCurrentItem(o.zoznam->topLevelItem(1));
    EXPECT_EQ(o._3d_vybrany_id, "B");
    emit o.zoznam->itemDoubleClicked(o.zoznam->topLevelItem(1), 0);
    EXPECT_EQ(*f.log, (QStringList{"vyber(B)", "pribliz(B)"}));
    EXPECT_EQ(o.tree_vlastnosti->topLevelItemCount(), 3);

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


// The result's maps by part id: a repeated id keeps its first place and its
// last record (and placement); the assemblies follow the kept records.
TEST_F(Okno3D, MapyVysledkuPodlaId) {
    const J m1 = J::array({J::array({1, 0, 0, 1}), J::array({0, 1, 0, 0}), J::array({0, 0, 1, 0}), J::array({0, 0, 0, 1})});
    const J m2 = J::array({J::array({1, 0, 0, 2}), J::array({0, 1, 0, 0}), J::array({0, 0, 1, 0}), J::array({0, 0, 0, 1})});
    const J v = {{"glb", "/c/m.glb"}, {"json", "/c/m.json"}, {"vlastnosti", J::object()},
                 {"diely", J::array({J{{"id", "A"}, {"mark", "A1"}, {"zostava", "Z1"}},
                                     J{{"id", "B"}, {"mark", "B1"}, {"zostava", "Z1"}},
                                     J{{"id", "A"}, {"mark", "A2"}, {"zostava", "Z2"}},
                                     J{{"id", "C"}, {"mark", "C1"}}})},
                 {"instancie", J::array({J{{"id", "A"}, {"matrix", m1}, {"cad_matrix", m1}},
                                         J{{"id", "B"}, {"matrix", m1}, {"cad_matrix", nullptr}},
                                         J{{"id", "A"}, {"matrix", m2}, {"cad_matrix", m2}}})}};
    ViewerOkno& o = okno();
    o._3d_hotovo(v);
    std::vector<std::string> ids;
    for (auto it = o._3d_diely_podla_id.begin(); it != o._3d_diely_podla_id.end(); ++it) ids.push_back(it.key());
    EXPECT_EQ(ids, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(o._3d_diely_podla_id["A"]["mark"], "A2");
    EXPECT_EQ(o._3d_ids_podla_zostavy, J::parse(R"({"Z2": ["A", "A"], "Z1": ["B"], "C": ["C"]})"));
    EXPECT_EQ(o._3d_instancie_podla_id, (J{{"A", m2}, {"B", m1}}));
    EXPECT_EQ(o._3d_instancie_cad_podla_id, (J{{"A", m2}, {"B", nullptr}}));
    EXPECT_EQ(o._3d_kluc_zostavy("A"), "Z2");
}

// The loader's news of its entry's files starts the page before the result
// arrives; the result then loads it again only when it names other files
// (an entry found damaged after all and computed anew).
TEST_F(Okno3D, StrankaZacinaNaSuboroch) {
    const J subory = J::array({"subory", J{{"glb", "/c/m.glb"}, {"json", "/c/m.json"}}});
    const J ine = J::array({"subory", J{{"glb", "/c/n.glb"}, {"json", "/c/n.json"}}});
    struct Pripad {
        const char* co;
        std::vector<J> spravy;
        QStringList po_prvom;   // the page's calls after the first tick
        QStringList na_konci;   // after the result
    } pripady[] = {
        {"the same files", {subory, J::array({"priebeh", 3, 10}), J::array({"ok", vysledok()})},
         {"nacitaj(/c/m.glb,/c/m.json)", "farbit(profil)", "tema(light)"},
         {"nacitaj(/c/m.glb,/c/m.json)", "farbit(profil)", "tema(light)"}},
        {"other files", {ine, J::array({"priebeh", 3, 10}), J::array({"ok", vysledok()})},
         {"nacitaj(/c/n.glb,/c/n.json)", "farbit(profil)", "tema(light)"},
         {"nacitaj(/c/n.glb,/c/n.json)", "farbit(profil)", "tema(light)", "nacitaj(/c/m.glb,/c/m.json)",
          "farbit(profil)", "tema(light)"}},
    };
    ViewerOkno& o = okno();
    for (const Pripad& p : pripady) {
        f.spravy_3d = p.spravy;
        o._otvor_3d(zapis(d.filePath("m.ifc"), "x"));
        f.log->clear();
        o._3d_obnov();
        EXPECT_EQ(*f.log, p.po_prvom) << p.co;
        EXPECT_EQ(o.zoznam->topLevelItemCount(), 0) << p.co;
        EXPECT_TRUE(o._3d_proc) << p.co;
        for (int i = 0; i < 3 && o._3d_proc; ++i) o._3d_obnov();
        EXPECT_FALSE(o._3d_proc) << p.co;
        EXPECT_EQ(*f.log, p.na_konci) << p.co;
        EXPECT_EQ(o.zoznam->topLevelItemCount(), 2) << p.co;
        EXPECT_EQ(o._3d_glb, "/c/m.glb") << p.co;
    }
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
    // A model shown, then a load that fails: the page shows nothing, the
    // list and the properties are empty, nothing is left to explode, and the
    // reason is kept for the self-test. The next model brings all back.
    for (const auto& c : {std::pair<std::vector<J>, QString>{{J::array({"chyba", "V modeli sa nenašiel žiadny diel s geometriou."})},
                                                             "V modeli sa nenašiel žiadny diel s geometriou."},
                          {{}, "3D: proces načítania skončil bez výsledku."}}) {
        SCOPED_TRACE(c.second.toStdString());
        w.reset();
        ViewerOkno& o = okno();
        f.loader_zije = false;
        f.spravy_3d = {J::array({"ok", vysledok()})};
        o._otvor_3d(zapis(d.filePath("m.step"), "x"));
        o._3d_obnov();
        o.prehliadac3d->pri_vybrane({"A"});
        ASSERT_EQ(o.zoznam->topLevelItemCount(), 2);
        ASSERT_GT(o.tree_vlastnosti->topLevelItemCount(), 0);
        EXPECT_TRUE(o.sld_3d_rozloz->isEnabled());
        EXPECT_TRUE(o._3d_chyba.isEmpty());

        f.spravy_3d = c.first;
        f.log->clear();
        o._otvor_3d(zapis(d.filePath("prazdny.ifc"), "x"));
        EXPECT_FALSE(o.sld_3d_rozloz->isEnabled());  // nothing to explode while it loads
        o._3d_obnov();
        EXPECT_TRUE(f.log->contains("vyprazdni()")) << f.log->join(" ").toStdString();
        EXPECT_EQ(o.zoznam->topLevelItemCount(), 0);
        EXPECT_EQ(o.tree_vlastnosti->topLevelItemCount(), 0);
        EXPECT_FALSE(o.sld_3d_rozloz->isEnabled());
        EXPECT_EQ(o._3d_chyba, c.second);
        EXPECT_TRUE(o._3d_glb.isEmpty());
        f.log->clear();
        o.sld_3d_rozloz->setValue(50);
        o._3d_rozloz_zostavu(50);
        EXPECT_FALSE(f.log->join(" ").contains("rozloz")) << f.log->join(" ").toStdString();

        f.spravy_3d = {J::array({"ok", vysledok()})};
        o._otvor_3d(zapis(d.filePath("m.step"), "x"));
        o._3d_obnov();
        EXPECT_EQ(o.zoznam->topLevelItemCount(), 2);
        EXPECT_TRUE(o.sld_3d_rozloz->isEnabled());
        EXPECT_TRUE(o._3d_chyba.isEmpty());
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

    // In English the loader's reasons read in English on the status line
    // (the files beside the program); the self-test keeps them as given.
    platform::nastav_priecinok_programu(QString());
    ASSERT_EQ(platform::ui_preklad::nacitaj(QStringLiteral("en")), "en");
    struct Anglicky {
        std::string dovod;
        QString stav;
    };
    const Anglicky anglicky[] = {
        {::viewer::nacitanie_3d::TEXT_ZIADNY_DIEL, "3D: No part with geometry was found in the model."},
        {std::string(::viewer::nacitanie_3d::TEXT_CIASTOCNE) + " OSError: disk full",
         "3D: The model was loaded only in part (the 3D cache could not be generated). OSError: disk full"},
        {"TimeoutError: načítanie modelu trvalo dlhšie ako 600 s", "3D: TimeoutError: loading the model took longer than 600 s"},
    };
    for (const Anglicky& a : anglicky) {
        w.reset();
        ViewerOkno& e = okno();
        f.loader_zije = false;
        f.spravy_3d = {J::array({"chyba", a.dovod})};
        e._otvor_3d(zapis(d.filePath("m.step"), "x"));
        e._3d_obnov();
        EXPECT_EQ(status(), a.stav);
        EXPECT_EQ(e._3d_chyba, QString::fromStdString(a.dovod));
    }
    platform::ui_preklad::nacitaj(QStringLiteral("sk"));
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

// Loads `vysledok` into a window through the fake loader.
void nacitaj_model(Falosne& f, ViewerOkno& o, const QString& cesta, const J& vysledok) {
    f.spravy_3d = {J::array({"ok", vysledok})};
    o._otvor_3d(cesta);
    o._3d_obnov();
}

QStringList texty_zoznamu(const QTreeWidget* t) {
    QStringList out;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* h = t->topLevelItem(i);
        out << h->text(0);
        for (int k = 0; k < h->childCount(); ++k) out << "  " + h->child(k)->text(0);
    }
    return out;
}

J plech(const char* id, const char* zostava = nullptr) {
    J d{{"id", id}, {"druh", "plech"}, {"profil", "PL10*100"}};
    if (zostava) d["zostava"] = zostava;
    return d;
}

// One assembly is listed flat, part by part; several as headings with merged
// rows; 7 or more headings come collapsed. A selection from the view finds
// its merged row (expanding its heading) without echoing it back.
TEST_F(Okno3D, ZoznamPodlaZostav) {
    struct Pripad {
        const char* nazov;
        J diely;
        QStringList riadky;
    };
    J sedem = J::array();
    for (int i = 0; i < 7; ++i) sedem.push_back(plech(("S" + std::to_string(i)).c_str()));
    const Pripad pripady[] = {
        {"ziadne", J::array(), {}},
        {"jedna zostava", J::array({plech("a", "Z"), plech("b", "Z"), plech("c", "Z")}),
         {"M1 · PL10*100 · 200 mm", "M1 · PL10*100 · 200 mm", "M1 · PL10*100 · 200 mm"}},
        {"dve bez zostavy", J::array({plech("a"), J{{"id", "b"}}}),
         {"Zostava 1 (1)", "  M1 · PL10*100 · 200 mm", "Zostava 2 (1)", "  Diel"}},
        {"zlucene", J::array({plech("a", "Z1"), plech("b", "Z1"), plech("c", "Z1"), plech("d", "Z2")}),
         {"Zostava 1 (3)", "  M1 · PL10*100 · 200 mm ×3", "Zostava 2 (1)", "  M1 · PL10*100 · 200 mm"}},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nazov);
        w.reset();
        ViewerOkno& o = okno();
        // Plates have a mark and a length in their property rows.
        J riadky = J::object();
        for (const auto& p : c.diely)
            if (p.contains("profil")) riadky[p["id"].get<std::string>()] = J{{"znacka", "M1"}, {"dlzka", 200}};
        nacitaj_model(f, o, d.filePath("m.ifc"), J{{"diely", c.diely}, {"vlastnosti", riadky}});
        EXPECT_EQ(texty_zoznamu(o.zoznam), c.riadky);
        EXPECT_EQ(o._3d_riadky.size(), qsizetype(c.diely.size()));
    }

    // The merged row carries all its ids, the heading those of its assembly.
    ViewerOkno& o = okno();
    auto* hlava = o.zoznam->topLevelItem(0);
    EXPECT_EQ(ViewerOkno::_data_riadku(hlava)->hodnota.toStringList(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(o._3d_riadky.value("b"), hlava->child(0));
    f.log->clear();
    o.zoznam->setCurrentItem(hlava->child(0));
    EXPECT_EQ(o._3d_vybrany_id, "a");
    EXPECT_EQ(*f.log, QStringList{"vyber(a,b,c)"});

    // Seven assemblies: collapsed; a part picked in the view opens its heading.
    w.reset();
    ViewerOkno& o7 = okno();
    nacitaj_model(f, o7, d.filePath("m.ifc"), J{{"diely", sedem}});
    ASSERT_EQ(o7.zoznam->topLevelItemCount(), 7);
    EXPECT_FALSE(o7.zoznam->topLevelItem(5)->isExpanded());
    // The rows of a closed assembly are made when it is first needed: the
    // headings show that they hold rows; opening one fills it.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(o7.zoznam->topLevelItem(i)->childCount(), 0) << i;
        EXPECT_EQ(o7.zoznam->topLevelItem(i)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator) << i;
    }
    o7.zoznam->topLevelItem(2)->setExpanded(true);
    ASSERT_EQ(o7.zoznam->topLevelItem(2)->childCount(), 1);
    EXPECT_EQ(o7._3d_riadky.value("S2"), o7.zoznam->topLevelItem(2)->child(0));
    f.log->clear();
    o7.zoznam->blockSignals(true);
    o7.prehliadac3d->pri_vybrane({"S5", "S6"});
    EXPECT_TRUE(o7.zoznam->signalsBlocked());
    o7.zoznam->blockSignals(false);
    EXPECT_EQ(o7.zoznam->currentItem(), o7.zoznam->topLevelItem(5)->child(0));
    EXPECT_TRUE(o7.zoznam->topLevelItem(5)->isExpanded());
    EXPECT_EQ(o7._3d_vybrany_id, "S5");
    EXPECT_TRUE(f.log->isEmpty());
    // An empty selection empties the panel and keeps the current row.
    o7.prehliadac3d->pri_vybrane({});
    EXPECT_EQ(o7.tree_vlastnosti->topLevelItemCount(), 0);
    EXPECT_EQ(o7.zoznam->currentItem(), o7.zoznam->topLevelItem(5)->child(0));
    // A search looks at every part: the rows still waiting are made first.
    o7._filtruj_zoznam(QStringLiteral("pl10"));
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(o7.zoznam->topLevelItem(i)->childCount(), 1) << i;
        EXPECT_FALSE(o7.zoznam->topLevelItem(i)->isHidden()) << i;
    }
    EXPECT_EQ(o7._3d_riadky.size(), 7);
    o7._filtruj_zoznam(QString());
    // Six assemblies: expanded.
    sedem.erase(sedem.end() - 1);
    w.reset();
    ViewerOkno& o6 = okno();
    nacitaj_model(f, o6, d.filePath("m.ifc"), J{{"diely", sedem}});
    EXPECT_TRUE(o6.zoznam->topLevelItem(5)->isExpanded());
}

QStringList riadky_panela(const QTreeWidget* t) {
    QStringList out;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* g = t->topLevelItem(i);
        out << "[" + g->text(0) + "]";
        for (int k = 0; k < g->childCount(); ++k) out << g->child(k)->text(0) + " = " + g->child(k)->text(1);
    }
    return out;
}

// Opening NC1 or DXF files replaces the rows that the 3D row map pointed
// into; a selection that the hidden 3D page sends afterwards must neither
// reach a deleted row nor overwrite the panel of the files now shown.
TEST_F(Okno3D, VyberZoSkrytejStrankyPoVymeneZoznamu) {
    struct Pripad {
        const char* nazov;
        std::function<void(ViewerOkno&)> otvor;
        QString panel;
    };
    const Pripad pripady[] = {
        {"nc1", [this](ViewerOkno& o) { o._otvor_nc1({zapis(d.filePath("p.nc1"), nc1_text("P", "XYZ 1", 1000))}); },
         "[Diel (NC1)]"},
        {"dxf", [this](ViewerOkno& o) { o._otvor_dxf({zapis(d.filePath("v.dxf"), "0\nEOF\n")}); }, "[Výkres (DXF)]"},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nazov);
        w.reset();
        ViewerOkno& o = okno();
        nacitaj_model(f, o, d.filePath("m.ifc"), vysledok());
        o.prehliadac3d->pri_vybrane({"A"});
        ASSERT_EQ(o._3d_vybrany_id, "A");
        ASSERT_EQ(o._3d_riadky.size(), 2);

        c.otvor(o);
        EXPECT_TRUE(o._3d_riadky.isEmpty());
        EXPECT_TRUE(o._3d_vybrany_id.isEmpty());
        QTreeWidgetItem* riadok = o.zoznam->currentItem();
        ASSERT_NE(riadok, nullptr);
        const QStringList panel = riadky_panela(o.tree_vlastnosti);
        ASSERT_FALSE(panel.isEmpty());
        EXPECT_EQ(panel.first(), c.panel);

        // Both parts of the old model, one after the other.
        o.prehliadac3d->pri_vybrane({"A"});
        o.prehliadac3d->pri_vybrane({"B"});
        EXPECT_EQ(o.zoznam->currentItem(), riadok);
        EXPECT_EQ(riadky_panela(o.tree_vlastnosti), panel);
        EXPECT_TRUE(o._3d_vybrany_id.isEmpty());

        // Closing everything forgets the selection too.
        nacitaj_model(f, o, d.filePath("m.ifc"), vysledok());
        o.prehliadac3d->pri_vybrane({"B"});
        o.zavri_vsetko();
        EXPECT_TRUE(o._3d_vybrany_id.isEmpty());
        o.prehliadac3d->pri_vybrane({"A"});
        EXPECT_EQ(o.zoznam->topLevelItemCount(), 0);
        EXPECT_EQ(o.tree_vlastnosti->topLevelItemCount(), 0);
    }
}

// A closed box mesh from the origin to (sx, sy, sz).
J kvader(double sx, double sy, double sz) {
    J verts = J::array();
    for (int i = 0; i < 8; ++i) {
        verts.push_back((i & 1) ? sx : 0.0);
        verts.push_back((i & 2) ? sy : 0.0);
        verts.push_back((i & 4) ? sz : 0.0);
    }
    const int t[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                          {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    J faces = J::array();
    for (const auto& tr : t)
        for (int k : tr) faces.push_back(k);
    return J{{"verts", verts}, {"faces", faces}};
}

// The property panel: fallbacks from the row to the part record, the
// dimension keys, which rows need a present or a set value, the GUID.
// A part meshed without some of its geometry gets a warning sign, with what
// is missing in the tooltip; in merged rows the row of any such part.
TEST_F(Okno3D, ZoznamOznaciNeuplneDiely) {
    J neuplny = plech("b", "Z1");
    neuplny["nekompletny"] = true;
    neuplny["chyby_geometrie"] = J::array({"IfcPlate #5: opening 'x' (#7) not cut"});
    const J riadky{{"a", J{{"znacka", "M1"}}}, {"b", J{{"znacka", "M1"}}}, {"c", J{{"znacka", "M2"}}}};
    for (bool zostavy : {false, true}) {
        SCOPED_TRACE(zostavy);
        w.reset();
        ViewerOkno& o = okno();
        J c = plech("c", "Z1");
        if (zostavy) c["zostava"] = "Z2";
        nacitaj_model(f, o, d.filePath("m.ifc"),
                      J{{"diely", J::array({plech("a", "Z1"), neuplny, c})}, {"vlastnosti", riadky}});
        const QTreeWidgetItem* s_chybou = o._3d_riadky.value("b");
        const QTreeWidgetItem* cely = o._3d_riadky.value("c");
        ASSERT_TRUE(s_chybou && cely);
        EXPECT_TRUE(s_chybou->text(0).startsWith(QStringLiteral("\u26A0 "))) << s_chybou->text(0).toStdString();
        EXPECT_EQ(s_chybou->toolTip(0), "Diel je zobrazený neúplne: IfcPlate #5: opening 'x' (#7) not cut");
        EXPECT_FALSE(cely->text(0).startsWith(QStringLiteral("\u26A0")));
        EXPECT_TRUE(cely->toolTip(0).isEmpty());
        // Merged with the complete part "a", the row carries the sign.
        if (zostavy) EXPECT_EQ(o._3d_riadky.value("a"), s_chybou);
    }
}

TEST_F(Okno3D, PanelVlastnosti) {
    const J vlastnosti{
        {"A", J{{"profil", ""}, {"material", "S355"}, {"profil_rozmery", J{{"tw", 5.6}, {"h", 200}, {"b", 100}, {"r", nullptr}}},
                {"dlzka", 0}, {"hmotnost", 12.34}, {"plocha", 0.004}, {"asm_mark", ""}, {"trieda", ""}, {"guid", "2O2Fr$t4X7Zf8NOew3FL9r"}}},
        {"B", J{{"sirka", 4500}, {"plocha", 0.00005}, {"znacka", "B7"}, {"asm_mark", "Z12"}}},
        {"C", J{{"plocha", 2.5}}},
    };
    const J diely = J::array({J{{"id", "A"}, {"profil", "IPE200"}, {"mark", "A1"}}, J{{"id", "B"}, {"mark", "x"}},
                              J{{"id", "C"}, {"zostava", "Z"}}});
    ViewerOkno& o = okno();
    nacitaj_model(f, o, d.filePath("m.ifc"), J{{"diely", diely}, {"vlastnosti", vlastnosti}});
    struct Pripad {
        QString id;
        QStringList riadky;
    };
    const Pripad pripady[] = {
        {"A",
         {"[Profil]", "Profil = IPE200", "Akosť = S355", "h = 200", "b = 100", "tw = 5.6", "r = —",
          "[Rozmery a hmotnosť]", "Dĺžka = 0 mm", "Hmotnosť = 12.3 kg", "Plocha povrchu = 4000 mm²", "[Diel]",
          "Značka = A1", "Trieda = ", "GUID = 2O2Fr$t4X7Zf8NOew3FL9r"}},
        {"B",
         {"[Profil]", "[Rozmery a hmotnosť]", "Šírka = 4500 mm", "Plocha povrchu = 50.0 mm²", "[Diel]", "Značka = B7",
          "Zostava = Z12", "GUID = B"}},
        {"C", {"[Profil]", "[Rozmery a hmotnosť]", "Plocha povrchu = 2.50 m²", "[Diel]", "GUID = C"}},
        {"nikto", {"[Profil]", "[Rozmery a hmotnosť]", "[Diel]", "GUID = nikto"}},
        {"", {}},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.id.toStdString());
        o._3d_napln_vlastnosti(c.id);
        EXPECT_EQ(riadky_panela(o.tree_vlastnosti), c.riadky);
    }
}

// Holes: computed on demand from the bolts and the product meshes of the
// sidecar, once per part (an empty list remembers "none"), shown in the
// panel once computed; the sidecar is read only for products not cached.
TEST_F(Okno3D, DieryAGeometriaProduktov) {
    const QString sidecar = d.filePath("m.json");
    const J plat{{"id", "P"}, {"druh", "plech"}, {"produkt", "PL"}, {"bbox_min_mm", {0.0, 0.0, 0.0}},
                 {"bbox_max_mm", {100.0, 100.0, 10.0}}};
    const J bez_geometrie{{"id", "Q"}, {"druh", "plech"}, {"produkt", "CHYBA"}};
    const J jednotkova = J::parse("[[1,0,0,0],[0,1,0,0],[0,0,1,0],[0,0,0,1]]");
    auto model = [&](bool skrutky) {
        J v{{"json", sidecar.toStdString()},
            {"diely", J::array({plat, bez_geometrie, J{{"id", "R"}}})},
            {"instancie", J::array({J{{"id", "P"}, {"matrix", jednotkova}, {"cad_matrix", jednotkova}},
                                    J{{"id", "Q"}, {"matrix", jednotkova}, {"cad_matrix", jednotkova}}})}};
        if (skrutky)
            v["skrutky"] = J::array({J{{"id", "S1"}, {"d_mm", 16.0}, {"L_mm", 50.0}, {"pset_hole", 18.0},
                                       {"p0", {30.0, 60.0, -20.0}}, {"p1", {30.0, 60.0, 30.0}}}});
        return v;
    };
    zapis(sidecar, J{{"produkty", J{{"PL", kvader(100, 100, 10)}, {"ZOZNAM", J::array({1, 2})}, {"NIC", nullptr}}}}
                       .dump()
                       .c_str());
    ViewerOkno& o = okno();

    // Without bolts nothing is computed or read.
    nacitaj_model(f, o, d.filePath("m.ifc"), model(false));
    EXPECT_TRUE(o._3d_spocitaj_diery({"P", "Q"}).empty());
    EXPECT_TRUE(o._3d_diery.empty());
    EXPECT_TRUE(o._3d_geometria({}).empty());

    nacitaj_model(f, o, d.filePath("m.ifc"), model(true));
    f.log->clear();
    o.btn_3d_diery->setChecked(true);
    EXPECT_EQ(*f.log, QStringList{"diery(P)"});
    EXPECT_EQ(o._3d_diery["P"].size(), 1u);
    EXPECT_EQ(o._3d_diery["Q"], J::array());  // no geometry: computed, none
    EXPECT_EQ(o._3d_diery["R"], J::array());
    // Only objects of the sidecar are cached.
    EXPECT_TRUE(o._3d_produkty_geom->contains("PL"));
    EXPECT_EQ(o._3d_geometria({"ZOZNAM", "NIC"}).size(), 1u);

    // Cached products and holes need the sidecar no more; a damaged one
    // raises nothing.
    zapis(sidecar, "{ nie je json");
    EXPECT_EQ(o._3d_geometria({"PL", "INE"}).size(), 1u);
    const J d2 = o._3d_spocitaj_diery({"R", "nikto", "P"});
    EXPECT_EQ(d2.size(), 1u);
    EXPECT_EQ(d2.begin().key(), "P");

    // With a part selected, only its holes, and the panel shows them.
    o.btn_3d_diery->setChecked(false);
    o.prehliadac3d->pri_vybrane({"P"});
    const QStringList pred = riadky_panela(o.tree_vlastnosti);
    EXPECT_TRUE(pred.contains("[Diery]"));
    f.log->clear();
    o.btn_3d_diery->setChecked(true);
    EXPECT_EQ(*f.log, QStringList{"diery(P)"});
    const int i = int(pred.indexOf("[Diery]"));
    ASSERT_LT(i + 1, pred.size());
    EXPECT_TRUE(pred[i + 1].startsWith("Ø 18 mm = ")) << pred[i + 1].toStdString();
    EXPECT_TRUE(pred[i + 1].contains(" · x 30 · y ")) << pred[i + 1].toStdString();
    o.prehliadac3d->pri_vybrane({"Q"});
    EXPECT_FALSE(riadky_panela(o.tree_vlastnosti).contains("[Diery]"));
    f.log->clear();
    o.btn_3d_diery->setChecked(false);
    EXPECT_EQ(*f.log, QStringList{"diery()"});

    // Opening another file forgets both caches.
    nacitaj_model(f, o, d.filePath("m.ifc"), model(false));
    EXPECT_TRUE(o._3d_diery.empty());
    EXPECT_FALSE(o._3d_produkty_geom);
}

// The exploded assembly: the selected part's assembly (its own id without
// one), all parts without a selection, an empty map at 0, nothing without
// parts; the slider goes back to 0 silently when a file is opened.
TEST_F(Okno3D, RozlozenieZostavy) {
    ViewerOkno& o = okno();
    f.log->clear();
    o.sld_3d_rozloz->setValue(40);
    EXPECT_TRUE(f.log->isEmpty());
    const J jednotkova = J::parse("[[1,0,0,0],[0,1,0,0],[0,0,1,0],[0,0,0,1]]");
    auto diel = [](const char* id, const char* zostava, double x) {
        J d{{"id", id}, {"druh", "plech"}, {"bbox_min_mm", {x, 0.0, 0.0}}, {"bbox_max_mm", {x + 100, 100.0, 10.0}}};
        if (zostava) d["zostava"] = zostava;
        return d;
    };
    J v{{"diely", J::array({diel("a", "Z", 0), diel("b", "Z", 500), diel("c", nullptr, 1000)})},
        {"instancie", J::array({J{{"id", "a"}, {"matrix", jednotkova}}, J{{"id", "b"}, {"matrix", jednotkova}},
                                J{{"id", "c"}, {"matrix", jednotkova}}})}};
    nacitaj_model(f, o, d.filePath("m.ifc"), v);
    EXPECT_EQ(o.sld_3d_rozloz->value(), 0);
    struct Pripad {
        QString vybrany;
        int hodnota;
        QString log;
    };
    const Pripad pripady[] = {
        {"", 50, "rozloz(a,b,c)"}, {"b", 60, "rozloz(a,b)"}, {"c", 70, "rozloz(c)"}, {"c", 0, "rozloz()"}};
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.log.toStdString());
        o.prehliadac3d->pri_vybrane(c.vybrany.isEmpty() ? QStringList{} : QStringList{c.vybrany});
        f.log->clear();
        o.sld_3d_rozloz->setValue(c.hodnota);
        EXPECT_EQ(*f.log, QStringList{c.log});
    }
    o.sld_3d_rozloz->setValue(30);
    f.log->clear();
    o._otvor_3d(d.filePath("m.ifc"));
    EXPECT_EQ(o.sld_3d_rozloz->value(), 0);
    EXPECT_FALSE(f.log->join(" ").contains("rozloz"));
}

}  // namespace

}  // namespace okno_3d_test
