// The NC1 page: loading, the property panel and the 2D/3D switch with a
// fake converter.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QThread>
#include <QTreeWidget>

#include <csignal>
#include <cstdio>
#include <unistd.h>

#include <QDirIterator>

#include "app/okno/tests/okno_podpora.hpp"
#include "app/ui_tema.hpp"
#include "app/okno/viewer_app_detail.hpp"
#include "app/okno/viewer_start_detail.hpp"
#include "base/files.hpp"
#include "base/py/pytext.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/parser.hpp"
#include "testsupport/fixtures.hpp"

namespace okno_nc1_test {

using namespace okno_test;

namespace {

class OknoNc1 : public OknoZaklad {
protected:
    QString nc1(const QString& rel, const QByteArray& piece = "P1", const QByteArray& bloky = {}) {
        return zapis(d.filePath(rel), nc1_text(piece, "XYZ 1", 6000, 2, 10.0, bloky));
    }
    // The property panel as "group > label = value" lines.
    QStringList panel() {
        QStringList out;
        auto* t = okno().tree_vlastnosti;
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            auto* g = t->topLevelItem(i);
            out << g->text(0);
            for (int j = 0; j < g->childCount(); ++j) out << "  " + g->child(j)->text(0) + " = " + g->child(j)->text(1);
        }
        return out;
    }
};

TEST_F(OknoNc1, NacitanieAZoznam) {
    ViewerOkno& o = okno();
    const QString a = nc1("a.nc1", "A1");
    const QString zly = zapis(d.filePath("zly.nc1"), "bez hlavicky\n");
    const QString b = nc1("b.nc1", "B2");
    o._otvor_nc1({a, zly, b});
    // The refused file is a row of its own beside the parts, with its reason.
    ASSERT_EQ(o.zoznam->topLevelItemCount(), 3);
    EXPECT_EQ(o.zoznam->topLevelItem(0)->text(0), "A1 · XYZ 1 (6000 mm)");
    EXPECT_EQ(o.zoznam->topLevelItem(1)->text(0), "✗ zly.nc1");
    EXPECT_EQ(o.zoznam->topLevelItem(2)->toolTip(0), b);
    for (const auto& [row, record] : {std::pair{0, 0}, std::pair{2, 1}}) {
        const auto data = ViewerOkno::_data_riadku(o.zoznam->topLevelItem(row));
        ASSERT_TRUE(data);
        EXPECT_EQ(data->druh, "nc1");
        EXPECT_EQ(data->hodnota, QVariant(record));
    }
    EXPECT_EQ(o.zoznam->currentItem(), o.zoznam->topLevelItem(0));
    EXPECT_EQ(o._nc1_aktualna->cesta, a);
    EXPECT_EQ(status(),
              "Načítaných 2 NC1 súborov, nenačítaných 1: zly.nc1: Súbor „zly.nc1“ nie je platný NC1 (chýba "
              "profil v hlavičke).");
    // Chosen, the refused file's row says why and shows no part.
    o.zoznam->setCurrentItem(o.zoznam->topLevelItem(1));
    EXPECT_EQ(status(), "zly.nc1: Súbor „zly.nc1“ nie je platný NC1 (chýba profil v hlavičke).");
    EXPECT_FALSE(o._nc1_aktualna);
    o.zoznam->setCurrentItem(o.zoznam->topLevelItem(0));
    EXPECT_EQ(o._rezim, "nc1");
    EXPECT_EQ(o._zasobnik->currentIndex(), STRANKA_NC1);
    EXPECT_EQ(o.windowTitle(), NAZOV + " – a.nc1");
    EXPECT_TRUE(o._act_rezim_2d->isVisible() && o._act_rezim_3d->isVisible() && o._act_converter_cta->isVisible());
    EXPECT_TRUE(o.btn_rezim_2d->isChecked());
    EXPECT_FALSE(o.btn_rezim_3d->isChecked());
    EXPECT_TRUE(f.log->contains("nastav_nc1(" + QString::number(QFile(a).size()) + ")"));

    // Selecting the second row shows it; a stale index does nothing.
    o.zoznam->setCurrentItem(o.zoznam->topLevelItem(2));
    EXPECT_EQ(o._nc1_aktualna->cesta, b);
    auto* cudzi = new QTreeWidgetItem(o.zoznam, QStringList{"x"});
    cudzi->setData(0, Qt::UserRole, QVariant::fromValue(RiadokData{"nc1", 7}));
    o.zoznam->setCurrentItem(cudzi);
    EXPECT_EQ(o._nc1_aktualna->cesta, b);

    // Nothing readable: the messages, joined; no part of before stays.
    const QString zly2 = zapis(d.filePath("zly2.nc1"), "x\n");
    o._otvor_nc1({zly, zly2});
    EXPECT_EQ(status(), "zly.nc1: Súbor „zly.nc1“ nie je platný NC1 (chýba profil v hlavičke).; "
                        "zly2.nc1: Súbor „zly2.nc1“ nie je platný NC1 (chýba profil v hlavičke).");
    EXPECT_EQ(o.zoznam->topLevelItemCount(), 2);  // each refused file's row
    EXPECT_FALSE(o._nc1_aktualna);
    EXPECT_EQ(o.windowTitle(), NAZOV);
    o._otvor_nc1({});
    EXPECT_EQ(status(), "Nepodarilo sa načítať NC1.");
}

// A refused file shown after a part (opened alone, or its row chosen) shows
// no part: the drawing holds none of the part before (its holes and
// outline), the panel names the refusal instead of that part's figures, the
// 3D page is emptied; the next part read is shown again, in 3D when 3D is
// on.
TEST_F(OknoNc1, OdmietnutySuborNeukazujePredoslyDiel) {
    ViewerOkno& o = okno();
    const QString a = nc1("a.nc1", "A1", "BO\n  v   500.00s   95.00  22.00\n  v  5500.00s   95.00  22.00\n");
    const QString prazdny = zapis(d.filePath("prazdny.nc1"), "");
    const QString zly = zapis(d.filePath("zly.nc1"), "bez hlavicky\n");
    const QStringList odmietnutie{"Súbor nenačítaný (NC1)",
                                  "  Dôvod = zly.nc1: Súbor „zly.nc1“ nie je platný NC1 (chýba profil v hlavičke)."};
    const auto ziadny_diel = [&](const QStringList& panel_ma) {
        EXPECT_FALSE(o._nc1_aktualna);
        EXPECT_EQ(o.nc1_pohlad->precitany_diel(), nullptr);
        EXPECT_EQ(panel(), panel_ma);
        EXPECT_EQ(status(), panel_ma.back().mid(QStringLiteral("  Dôvod = ").size()));
        EXPECT_EQ(o.windowTitle(), NAZOV);
    };
    const auto diel_a = [&] {
        ASSERT_TRUE(o._nc1_aktualna);
        EXPECT_EQ(o._nc1_aktualna->cesta, a);
        const nc1::Part* kreslene = o.nc1_pohlad->precitany_diel();
        ASSERT_NE(kreslene, nullptr);
        EXPECT_EQ(kreslene->holes.size(), 2u);
        EXPECT_TRUE(panel().contains("Diery (2)")) << panel().join("\n").toStdString();
    };

    // Opened alone after the part.
    o._otvor_nc1({a});
    diel_a();
    o._otvor_nc1({zly});
    ziadny_diel(odmietnutie);
    EXPECT_EQ(o._zasobnik->currentIndex(), STRANKA_NC1);
    o._otvor_nc1({a});
    diel_a();
    o._otvor_nc1({prazdny});
    EXPECT_FALSE(o._nc1_aktualna);
    EXPECT_EQ(o.nc1_pohlad->precitany_diel(), nullptr);
    ASSERT_EQ(panel().size(), 2);
    EXPECT_TRUE(panel()[1].startsWith("  Dôvod = prazdny.nc1: ")) << panel()[1].toStdString();

    // Its row chosen on the 2D page and on the 3D page.
    o._otvor_nc1({a, zly});
    diel_a();
    o.zoznam->setCurrentItem(o.zoznam->topLevelItem(1));
    ziadny_diel(odmietnutie);
    o.btn_rezim_2d->click();
    EXPECT_EQ(o._zasobnik->currentIndex(), STRANKA_NC1);
    EXPECT_EQ(panel(), odmietnutie);
    o.zoznam->setCurrentItem(o.zoznam->topLevelItem(0));
    diel_a();
    o.btn_rezim_3d->click();
    ASSERT_EQ(o._zasobnik->currentIndex(), STRANKA_3D);
    f.log->clear();
    o.zoznam->setCurrentItem(o.zoznam->topLevelItem(1));
    ziadny_diel(odmietnutie);
    EXPECT_EQ(f.pocet("vyprazdni()"), 1);
    EXPECT_EQ(f.pocet("spusti3d("), 0);
    o.zoznam->setCurrentItem(o.zoznam->topLevelItem(0));
    EXPECT_EQ(o._zasobnik->currentIndex(), STRANKA_3D);
    EXPECT_EQ(f.pocet("spusti3d("), 1);
}

// A folder is gone through as the converters go through it, folders below
// included: every NC1 file is a row, the ones the window does not read named
// with their reason beside the parts (a blank profile row, an empty file, a
// binary one, a name that is no UTF-8), the first part shown.
TEST_F(OknoNc1, PriecinokMenujeKazdySubor) {
    ViewerOkno& o = okno();
    const QString dir = d.filePath("dir");
    nc1("dir/a.nc1", "A1");
    nc1("dir/sub/c.nc1", "C3");
    QByteArray bez_profilu = nc1_text("B2", "", 1000);
    zapis(dir + "/b.nc1", bez_profilu);
    zapis(dir + "/d.nc1", "");
    QByteArray binarny;
    for (int i = 0; i < 256; ++i) binarny += char(i);
    zapis(dir + "/e.nc1", binarny);
    const QByteArray zly = QFile::encodeName(dir) + "/\xe1.nc1";
    FILE* f = std::fopen(zly.constData(), "wb");
    ASSERT_NE(f, nullptr);
    const QByteArray obsah = nc1_text("F6", "XYZ 1", 1000);
    std::fwrite(obsah.constData(), 1, size_t(obsah.size()), f);
    std::fclose(f);
    ASSERT_TRUE(o.otvor_subory({dir}));
    QStringList riadky;
    for (int i = 0; i < o.zoznam->topLevelItemCount(); ++i) riadky << o.zoznam->topLevelItem(i)->text(0);
    EXPECT_EQ(riadky, (QStringList{"A1 · XYZ 1 (6000 mm)", "✗ b.nc1", "✗ d.nc1", "✗ e.nc1", "✗ \\xe1.nc1",
                                   "C3 · XYZ 1 (6000 mm)"}));
    EXPECT_EQ(o._nc1_aktualna->cesta, dir + "/a.nc1");
    EXPECT_TRUE(status().startsWith("Načítaných 2 NC1 súborov, nenačítaných 4: b.nc1: ")) << status().toStdString();
    EXPECT_TRUE(status().contains("\\xe1.nc1: názov nie je platné UTF-8 (bajt 0xE1)")) << status().toStdString();
}

// The folder of a third-party sample: each of its 13 files a row, the one
// without a start line named.
TEST_F(OknoNc1, VzorovyPriecinokMaKazdySubor) {
    const QString dir = testsupport::fixtures_dir() + "/DSTV.Net/DSTV.Net.Test/Data";
    if (!QFileInfo(dir).isDir()) GTEST_SKIP() << "fixtures folder not available";
    ViewerOkno& o = okno();
    ASSERT_TRUE(o.otvor_subory({dir}));
    EXPECT_EQ(o.zoznam->topLevelItemCount(), 13);
    EXPECT_EQ(o._nc1_polozky.size(), 12u);
    EXPECT_TRUE(status().startsWith("Načítaných 12 NC1 súborov, nenačítaných 1: E3.nc: ")) << status().toStdString();
}

// A count of pieces the file does not state as one is no "1": the panel
// names it; a part without a piece mark is named after its file, as the
// converters name it, never after its phase.
TEST_F(OknoNc1, PocetAPozicia) {
    ViewerOkno& o = okno();
    QByteArray t = nc1_text("", "XYZ 1", 1000, 0);
    const QString bez = zapis(d.filePath("K-17.nc1"), t);
    o._otvor_nc1({bez});
    ASSERT_TRUE(o._nc1_aktualna);
    EXPECT_EQ(o._nc1_aktualna->pozicia, "K-17");
    EXPECT_EQ(o.zoznam->topLevelItem(0)->text(0), "K-17 · XYZ 1 (1000 mm)");
    EXPECT_TRUE(panel().contains("  Počet ks = ? — Hlavicka: pocet kusov '0' nie je kladne cele cislo"))
        << panel().join("\n").toStdString();
}

// The 400 x 250 x 12 plate of three Ø22 holes behind a header without its
// free text rows: with its hole block's line written "B O" the panel shows
// no hole and says which lines were not read; sound, its three holes and
// no such row.
TEST_F(OknoNc1, NeprecitaneRiadkyVPaneli) {
    ViewerOkno& o = okno();
    const QByteArray hlavicka =
        "ST\n  Z1\n  V1\n  F1\n  P3\n  S355\n  1\n  PL12\n  B\n  400.00\n  250.00\n  12.00\n"
        "  12.00\n  12.00\n  0.00\n  23.55\n  0.00\n  0.00\n  0.00\n  0.00\n  0.00\n";
    const QByteArray diery = "  v 100.00 60.00 22.00\n  v 200.00 125.00 22.00\n  v 300.00 190.00 22.00\nEN\n";
    o._otvor_nc1({zapis(d.filePath("B_O.nc1"), hlavicka + "B O\n" + diery)});
    ASSERT_TRUE(o._nc1_aktualna);
    QStringList p = panel();
    EXPECT_TRUE(p.contains("Diery (0)")) << p.join("\n").toStdString();
    const QStringList neprecitane = p.filter("  Neprečítané riadky = ");
    ASSERT_EQ(neprecitane.size(), 1) << p.join("\n").toStdString();
    EXPECT_TRUE(neprecitane[0].contains("line 22 'B O' stands for a block head 'BO' written otherwise") &&
                neprecitane[0].contains("its 3 row(s) (lines 23-25) are missing from the solid"))
        << neprecitane[0].toStdString();
    o._otvor_nc1({zapis(d.filePath("BO.nc1"), hlavicka + "BO\n" + diery)});
    p = panel();
    EXPECT_TRUE(p.contains("Diery (3)")) << p.join("\n").toStdString();
    EXPECT_TRUE(p.filter("Neprečítané riadky").isEmpty()) << p.join("\n").toStdString();
    // A centre-punch row whose figure is no figure: no geometry, but a line
    // not read, named with its number.
    QByteArray ko = hlavicka + "BO\n" + diery;
    ko.replace("EN\n", "KO\n  v 100.00u 5O.00 0.00\nEN\n");
    o._otvor_nc1({zapis(d.filePath("KO.nc1"), ko)});
    p = panel();
    EXPECT_TRUE(p.contains("Diery (3)")) << p.join("\n").toStdString();
    const QStringList ko_riadok = p.filter("  Neprečítané riadky = ");
    ASSERT_EQ(ko_riadok.size(), 1) << p.join("\n").toStdString();
    EXPECT_TRUE(ko_riadok[0].contains("riadok 27: necitatelny KO riadok")) << ko_riadok[0].toStdString();
    // A row of one value more than its block's form takes is a line not
    // read, in whichever block it stands: the hole is not drilled, the punch
    // and the bend not made.
    const struct {
        const char* co;
        const char* na;
        const char* diery;
        const char* riadok;
    } navyse[] = {
        {"  v 200.00 125.00 22.00\n", "  v 200.00 125.00 22.00 0.00 0.00 0.00 0.00 5.00\n", "Diery (2)",
         "riadok 24: BO riadok ma viac hodnot, nez ich riadok bloku BO berie (7): 8"},
        {"EN\n", "KO\n  v 50.00 200.00 0.00 0.00 0.00 0.00 0.00 5.00\nEN\n", "Diery (3)",
         "riadok 27: KO riadok ma viac hodnot, nez ich riadok bloku KO berie (7): 8"},
        {"EN\n", "KA\n  v 150.00 0.00 150.00 250.00 90.00 10.00 5.00\nEN\n", "Diery (3)",
         "riadok 27: KA riadok ma viac hodnot, nez ich riadok bloku KA berie (6): 7"},
    };
    for (const auto& n : navyse) {
        QByteArray text = hlavicka + "BO\n" + diery;
        text.replace(n.co, n.na);
        o._otvor_nc1({zapis(d.filePath("navyse.nc1"), text)});
        p = panel();
        EXPECT_TRUE(p.contains(n.diery)) << n.riadok << "\n" << p.join("\n").toStdString();
        const QStringList riadky = p.filter("  Neprečítané riadky = ");
        ASSERT_EQ(riadky.size(), 1) << n.riadok << "\n" << p.join("\n").toStdString();
        EXPECT_TRUE(riadky[0].contains(QString::fromUtf8(n.riadok))) << riadky[0].toStdString();
    }
}

// A header figure not as the file writes it is said beside the part in the
// words the converter's report has: a web thickness below zero (no missing
// one), a count of pieces written with an exponent (read as 1000), a height
// that is no number; a sound header says nothing of the kind.
TEST_F(OknoNc1, UdajeHlavickyVPaneli) {
    ViewerOkno& o = okno();
    const auto ipe = [&](const QByteArray& pocet, const QByteArray& h, const QByteArray& tw) {
        return zapis(d.filePath("ipe_" + pocet + ".nc1"), "ST\n  Z1\n  V1\n  F1\n  I1\n  S235JR\n  " + pocet +
                                                              "\n  IPE200\n  I\n  1000.00\n  " + h +
                                                              "\n  100.00\n  8.50\n  " + tw +
                                                              "\n  12.00\n  22.40\n  0.00\n  0.00\n  0.00\n  0.00\n"
                                                              "  0.00\n  -\n  -\n  -\n  -\nEN\n");
    };
    o._otvor_nc1({ipe("1e3", "200,0", "-5.60")});
    ASSERT_TRUE(o._nc1_aktualna);
    const QStringList p = panel();
    EXPECT_TRUE(p.contains("  Počet ks = 1000")) << p.join("\n").toStdString();
    EXPECT_EQ(p.filter(QString::fromUtf8("  Údaj hlavičky = ")),
              (QStringList{QString::fromUtf8("  Údaj hlavičky = NOTE: parser: Hlavicka: cislo s exponentom '1e3' v "
                                             "riadku 6 (pocet kusov), citane ako 1000"),
                           QString::fromUtf8("  Údaj hlavičky = WARN: parser: Hlavicka: necitatelne cislo '200,0' v "
                                             "riadku 10 (vyska), citane ako 0"),
                           QString::fromUtf8("  Údaj hlavičky = WARN: parser: Hlavicka: zaporne cislo '-5.60' v "
                                             "riadku 13 (hrubka stojiny): rozmer ani hmotnost nie su zaporne")}))
        << p.join("\n").toStdString();
    o._otvor_nc1({ipe("2", "200.00", "5.60")});
    EXPECT_TRUE(panel().filter(QString::fromUtf8("Údaj hlavičky")).isEmpty()) << panel().join("\n").toStdString();
}

// The header's free text rows reading "KO", "EN" and "ST" are texts: the
// page reads the plate's outline and its three holes behind them, with no
// line left unread.
TEST_F(OknoNc1, TextovyRiadokHlavickyAkoHlavickaBloku) {
    ViewerOkno& o = okno();
    const QByteArray text =
        "ST\n  Z1\n  V1\n  F1\n  P3\n  S355\n  1\n  PL12\n  B\n  400.00\n  250.00\n  12.00\n"
        "  12.00\n  12.00\n  0.00\n  23.55\n  0.00\n  0.00\n  0.00\n  0.00\n  0.00\n  KO\n  EN\n  ST\n  KO\n"
        "AK\n  v 0.00 0.00 0.00\n  v 400.00 0.00 0.00\n  v 400.00 250.00 0.00\n  v 0.00 250.00 0.00\n"
        "  v 0.00 0.00 0.00\nBO\n  v 100.00 60.00 22.00\n  v 200.00 125.00 22.00\n  v 300.00 190.00 22.00\nEN\n";
    o._otvor_nc1({zapis(d.filePath("texty.nc1"), text)});
    ASSERT_TRUE(o._nc1_aktualna);
    EXPECT_EQ(o._nc1_aktualna->pozicia, "P3");
    const QStringList p = panel();
    EXPECT_TRUE(p.contains("Diery (3)")) << p.join("\n").toStdString();
    EXPECT_TRUE(p.filter("Neprečítané riadky").isEmpty()) << p.join("\n").toStdString();
    const nc1::Part* diel = o.nc1_pohlad->precitany_diel();
    ASSERT_TRUE(diel);
    EXPECT_EQ(diel->header.texts, (std::array<QString, 4>{"KO", "EN", "ST", "KO"}));
    EXPECT_EQ(diel->contours.size(), 1u);
}

// A part the drawing cannot show: its reason reaches the status line.
TEST_F(OknoNc1, ZlyhaneZobrazenieVStavovomRiadku) {
    ViewerOkno& o = okno();
    auto* kreslenie = dynamic_cast<FalosneNc1*>(o.nc1_pohlad.get());
    ASSERT_NE(kreslenie, nullptr);
    kreslenie->chyba = QStringLiteral("kontúra sa nedá zostaviť");
    const QString a = nc1("a.nc1", "A1");
    o._otvor_nc1({a});
    EXPECT_EQ(status(), "a.nc1: kontúra sa nedá zostaviť");
    // Shown without a failure, the count of files stays.
    kreslenie->chyba.clear();
    o._otvor_nc1({a});
    EXPECT_EQ(status(), "Načítaných 1 NC1 súborov.");
}
TEST_F(OknoNc1, PanelVlastnosti) {
    QByteArray bo = "BO\n  o  150.00s  35.50  22.00\n";
    for (int i = 1; i < 120; ++i) bo += "  v  " + QByteArray::number(200 + i) + ".00s  40.00  18.00\n";
    QByteArray text = nc1_text("P9", "XYZ 1", 6000, 2, 10.0, bo);
    ViewerOkno& o = okno();
    o._otvor_nc1({zapis(d.filePath("p.nc1"), text)});
    const QStringList riadky = panel();
    EXPECT_EQ(riadky.mid(0, 14), (QStringList{"Diel (NC1)", "  Pozícia = P9", "  Profil = XYZ 1", "  Akosť = S235JR",
                                              "  Počet ks = 2", "Rozmery a hmotnosť", "  Dĺžka = 6000 mm", "  h = 190 mm",
                                              "  b = 200 mm", "  tw = 6.5 mm", "  tf = 10 mm", "  Hmotnosť = 60 kg",
                                              "Diery (120)", "  Ø 22 mm = o · x 150 · y 35.5"}));
    EXPECT_EQ(riadky.size(), 13 + 80);

    // A plate without dimensions and grade: only length and weight.
    text = nc1_text("P", "XYZ 1", 6000, 1, 0.0);
    text.replace("  S235JR\n", "  \n");
    text.replace("  190.00\n  200.00\n  10.00\n  6.50\n", "  0\n  0\n  0\n  0\n");
    o._otvor_nc1({zapis(d.filePath("plech.nc1"), text)});
    EXPECT_EQ(panel(), (QStringList{"Diel (NC1)", "  Pozícia = P", "  Profil = XYZ 1", "  Počet ks = 1",
                                    "Rozmery a hmotnosť", "  Dĺžka = 6000 mm", "Diery (0)"}));

    // A plate 150 x 60 x 10 with two holes of 18 whose header gives 78.5
    // kg/m² in the weight field: its mass from its volume, 0.67 kg (shown to
    // one decimal), not 78.5 x 0.15 m = 11.78 kg.
    text =
        "ST\n  ZAK1\n  V1\n  F1\n  P7\n  S235JR\n  1\n  PL10\n  B\n  150\n  60\n  10\n  10\n  10\n  0\n"
        "  78.5\n  0.02\n  0\n  0\n  0\n  0\n  -\n  -\n  -\n  -\n"
        "AK\n  v 0 0\n  150 0\n  150 60\n  0 60\n  0 0\nBO\n  v 30 30 18\n  v 120 30 18\nEN\n";
    o._otvor_nc1({zapis(d.filePath("P7.nc1"), text)});
    const QStringList plech = panel();
    EXPECT_TRUE(plech.contains("  Hmotnosť = 0.7 kg")) << plech.join(" | ").toStdString();
}

// The list, the panel and the drawing read an NC1 file as the converter
// reads it, its repairs included, and say what was mended: a header short
// of an identification line (an HEA 200 of 4250 mm, mark B17, 3 pieces,
// S355J2 once read as "S355J2 · I (190 mm)", grade "3", 1 piece) and a hole
// row whose face letter is glued to its number (once dropped); marks whose
// letter height is written "10mm" or runs into the text ("10B12") keep their
// text. Held against
// the files' own lines and a hand calculation of the mass (42.3 kg/m ×
// 4.25 m = 179.775 kg); the self-test's comparison names the figures
// a reading of its own gives.
TEST_F(OknoNc1, ZoznamPanelAKresbaCitajuAkoPrevodnik) {
    ViewerOkno& o = okno();
    auto* kreslenie = dynamic_cast<FalosneNc1*>(o.nc1_pohlad.get());
    ASSERT_NE(kreslenie, nullptr);
    const QByteArray hlavicka_bez_vykresu =
        "ST\n  Z17\n  F1\n  B17\n  S355J2\n  3\n  HEA 200\n  I\n  4250.00\n  190.00\n  200.00\n  10.00\n  6.50\n"
        "  18.00\n  42.30\n  1.136\n  0.00\n  0.00\n  0.00\n  0.00\n  -\n  -\n  -\n  -\n";
    QByteArray prilepene = nc1_text("C4", "HEA 200", 12000, 1, 42.3,
                                    "BO\n  v   150.00s   35.50  22.00\n  v10800.00o   35.50s  22.00\n"
                                    "  v 11850.00s   35.50  22.00\n"
                                    "SI\n  v   100.00u   20.00  0.00  10mm Z9\n  v   300.00u   20.00  0.00  10B12\n");
    struct Pripad {
        const char* meno;
        QByteArray text;
        const char* zoznam;
        QStringList panel;  // lines the panel holds
        int dier;
        QStringList znacky;  // the marks' texts the drawing writes
    };
    const Pripad pripady[] = {
        {"hea.nc1",
         hlavicka_bez_vykresu + "EN\n",
         "B17 · HEA 200 (4250 mm)",
         {"  Pozícia = B17", "  Profil = HEA 200", "  Akosť = S355J2", "  Počet ks = 3",
          "  Oprava pri čítaní = hlavičke chýbali identifikačné riadky (1) — doplnené prázdne, profil, typ a rozmery "
          "sú čítané zo správnych riadkov",
          "  Dĺžka = 4250 mm", "  h = 190 mm", "  Hmotnosť = 179.8 kg", "Diery (0)"},
         0},
        {"prilepene.nc1",
         prilepene,
         "C4 · HEA 200 (12000 mm)",
         {"  Oprava pri čítaní = riadky s písmenom plochy prilepeným k číslu (1, napr. „v10800.00o“) — oddelené "
          "medzerou",
          "Diery (3)", "  Ø 22 mm = v · x 10800 · y 35.5"},
         3,
         {"Z9", "B12"}},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.meno);
        const QString cesta = zapis(d.filePath(QString::fromLatin1(c.meno)), c.text);
        o._otvor_nc1({cesta});
        ASSERT_EQ(o.zoznam->topLevelItemCount(), 1);
        EXPECT_EQ(o.zoznam->topLevelItem(0)->text(0), QString::fromUtf8(c.zoznam));
        const QStringList riadky = panel();
        for (const QString& r : c.panel)
            EXPECT_TRUE(riadky.contains(r)) << r.toStdString() << "\n" << riadky.join("\n").toStdString();
        // The drawing draws every hole, and says what was mended.
        const auto n = ::viewer::nc1_kreslenie::nacitaj_nc1(o._nc1_aktualna->text, false, false);
        ASSERT_TRUE(n._model);
        size_t kreslene = 0;
        for (const auto& v : n._model->views) kreslene += v.holes.size();
        EXPECT_EQ(kreslene, size_t(c.dier));
        QStringList znacky;
        for (const nc1::Marking& m : n._part_ozn->markings) znacky << m.text;
        EXPECT_EQ(znacky, c.znacky);
        EXPECT_TRUE(n._info.contains(o._nc1_aktualna->opravy.front())) << n._info.toStdString();
        EXPECT_EQ(_rozdiely_citani(o, cesta), QString());
    }

    // A reading of its own, without the repairs, is named by every figure
    // it gets wrong.
    kreslenie->podvrhnuty = nc1::parse_text(QString::fromLatin1(hlavicka_bez_vykresu + "EN\n"));
    o._otvor_nc1({d.filePath("hea.nc1")});
    EXPECT_EQ(_rozdiely_citani(o, d.filePath("hea.nc1")),
              QString::fromUtf8("Čítania NC1 hea.nc1 sa líšia — zoznam a panel / 2D strana: profil „HEA 200“ / „I“; "
                                "dĺžka 4250 / 190; počet ks 3 / 0; akosť „S355J2“ / „3“"));
}

// Every sample NC1 file shows in the list, the panel and the drawing as the
// part the converter reads: section, length, count, grade and each hole.
// The exporter's files whose header lacks a line (1.nc to 4.nc) are held
// against their own lines too.
TEST_F(OknoNc1, KazdaVzorkaAkoJuCitaPrevodnik) {
    const QStringList vzorky = testsupport::fixture_paths({QStringLiteral(".nc1"), QStringLiteral(".nc")});
    if (vzorky.isEmpty()) GTEST_SKIP() << "no sample NC1 files";
    ViewerOkno& o = okno();
    auto* kreslenie = dynamic_cast<FalosneNc1*>(o.nc1_pohlad.get());
    ASSERT_NE(kreslenie, nullptr);
    int opravene = 0, porovnane = 0;
    for (const QString& cesta : vzorky) {
        SCOPED_TRACE(cesta.toStdString());
        nc1::Part prevod;
        try {
            prevod = nc1::interpreter::parse(cesta);
        } catch (const std::exception& e) {
            o._otvor_nc1({cesta});
            // Its row names it as refused.
            EXPECT_TRUE(o._nc1_polozky.empty()) << e.what();
            EXPECT_EQ(o.zoznam->topLevelItemCount(), 1);
            continue;
        }
        const nc1::Header& h = prevod.header;
        o._otvor_nc1({cesta});
        if (base::py::strip(h.profile_name).isEmpty()) {
            EXPECT_TRUE(o._nc1_polozky.empty());
            ASSERT_EQ(o.zoznam->topLevelItemCount(), 1);
            EXPECT_TRUE(o.zoznam->topLevelItem(0)->text(0).startsWith(QStringLiteral("✗ ")));
            continue;
        }
        ASSERT_EQ(o.zoznam->topLevelItemCount(), 1);
        ++porovnane;
        if (prevod.header_lines_added.value_or(0) > 0 || prevod.glued_rows.value_or(0) > 0) ++opravene;
        const QString profil = base::py::strip(h.profile_name);
        EXPECT_TRUE(o.zoznam->topLevelItem(0)->text(0).endsWith(QStringLiteral(" · ") + profil + QStringLiteral(" (") +
                                                                _fmt_cislo(h.length) + QStringLiteral(" mm)")))
            << o.zoznam->topLevelItem(0)->text(0).toStdString();
        QStringList ocakavane{"  Profil = " + profil, "  Dĺžka = " + _fmt_cislo(h.length) + " mm",
                              "Diery (" + QString::number(prevod.holes.size()) + ")"};
        // A count the file does not state is unknown, with the reader's words.
        const QStringList riadky_panelu = panel();
        if (h.quantity > 0) ocakavane << "  Počet ks = " + QString::number(h.quantity);
        else
            EXPECT_TRUE(std::any_of(riadky_panelu.begin(), riadky_panelu.end(), [](const QString& r) {
                return r.startsWith(QString::fromUtf8("  Počet ks = ? — Hlavicka: "));
            })) << riadky_panelu.join("\n").toStdString();
        if (!base::py::strip(h.grade).isEmpty()) ocakavane << "  Akosť = " + base::py::strip(h.grade);
        for (size_t i = 0; i < std::min<size_t>(prevod.holes.size(), 80); ++i) {
            const nc1::Hole& b = prevod.holes[i];
            ocakavane << "  Ø " + _fmt_cislo(b.diameter) + " mm = " + b.face + " · x " + _fmt_cislo(b.x) + " · y " +
                             _fmt_cislo(b.y);
        }
        const QStringList riadky = panel();
        for (const QString& r : ocakavane) EXPECT_TRUE(riadky.contains(r)) << r.toStdString();
        const nc1::Part* kresba = kreslenie->precitany_diel();
        ASSERT_NE(kresba, nullptr);
        EXPECT_EQ(kresba->header, h);
        ASSERT_EQ(kresba->holes.size(), prevod.holes.size());
        for (size_t i = 0; i < prevod.holes.size(); ++i) {
            EXPECT_EQ(kresba->holes[i].face, prevod.holes[i].face);
            EXPECT_EQ(kresba->holes[i].x, prevod.holes[i].x);
            EXPECT_EQ(kresba->holes[i].y, prevod.holes[i].y);
            EXPECT_EQ(kresba->holes[i].diameter, prevod.holes[i].diameter);
        }
    }
    EXPECT_GT(porovnane, vzorky.size() / 2);
    EXPECT_GE(opravene, 4);

    // The exporter's four parts by their files' own lines: mark, section,
    // length and count.
    struct Vzorka {
        const char* subor;
        const char* zoznam;
        const char* pocet;
        const char* akost;
    };
    for (const Vzorka& v :
         {Vzorka{"1.nc", "1 · IPE300 (6000 mm)", "12", "S235"}, Vzorka{"2.nc", "2 · HEA200 (4000 mm)", "1", "S355"},
          Vzorka{"3.nc", "3 · HEB300 (3500 mm)", "1", "S355"}, Vzorka{"4.nc", "4 · plate (400 mm)", "2", "S235"}}) {
        const QString cesta =
            testsupport::fixture(QStringLiteral("TOPSTEELCAD/export/") + QString::fromLatin1(v.subor));
        if (!QFileInfo::exists(cesta)) continue;
        SCOPED_TRACE(v.subor);
        o._otvor_nc1({cesta});
        ASSERT_EQ(o.zoznam->topLevelItemCount(), 1);
        EXPECT_EQ(o.zoznam->topLevelItem(0)->text(0), QString::fromUtf8(v.zoznam));
        const QStringList riadky = panel();
        EXPECT_TRUE(riadky.contains(QStringLiteral("  Počet ks = ") + QString::fromLatin1(v.pocet)));
        EXPECT_TRUE(riadky.contains(QStringLiteral("  Akosť = ") + QString::fromLatin1(v.akost)));
    }
}

TEST_F(OknoNc1, Prepinac2D3D) {
    ViewerOkno& o = okno();
    const QString a = nc1("A/P1.nc1");
    const QString b = nc1("B/P1.nc1", "P2");
    o._otvor_nc1({a, b});
    const QString kluc_a = o._nc1_polozky[0]->kluc, kluc_b = o._nc1_polozky[1]->kluc;
    f.log->clear();
    o.btn_rezim_3d->click();
    ASSERT_EQ(f.pocet("prevod("), 1);
    EXPECT_EQ(f.log->first(), "prevod(P1.nc1,0,0)");
    const QString step_a = o._nc1_step_cache.value(kluc_a);
    EXPECT_TRUE(step_a.startsWith(d.filePath("cache/nc1_3d/P1_")));
    EXPECT_EQ(o._rezim, "3d");
    EXPECT_TRUE(o.btn_rezim_3d->isChecked());
    EXPECT_FALSE(o.btn_rezim_2d->isChecked());
    EXPECT_EQ(o._zasobnik->currentIndex(), STRANKA_3D);
    EXPECT_EQ(o.zoznam->topLevelItemCount(), 2);  // the NC1 list stays
    EXPECT_EQ(o._nc1_polozky.size(), 2u);
    EXPECT_EQ(f.pocet("spusti3d(" + QFileInfo(step_a).fileName()), 1);

    // Another part during the preview: converted and shown; its STEP file
    // is its own although the file name is the same.
    o.zoznam->setCurrentItem(o.zoznam->topLevelItem(1));
    const QString step_b = o._nc1_step_cache.value(kluc_b);
    EXPECT_FALSE(step_b.isEmpty());
    EXPECT_NE(step_a, step_b);
    EXPECT_EQ(o._rezim, "3d");

    // Back to 2D; "3D" again reuses the solid.
    o.btn_rezim_2d->click();
    EXPECT_EQ(o._rezim, "nc1");
    EXPECT_EQ(o._zasobnik->currentIndex(), STRANKA_NC1);
    EXPECT_FALSE(panel().isEmpty());
    o.btn_rezim_3d->click();
    EXPECT_EQ(f.pocet("prevod("), 2);

    // A solid gone from the cache is made again; a file whose time alone
    // moved is the same reading and keeps its solid.
    o.btn_rezim_2d->click();
    QFile::remove(step_b);
    o.btn_rezim_3d->click();
    EXPECT_EQ(f.pocet("prevod("), 3);
    o.btn_rezim_2d->click();
    QFile nf(b);
    ASSERT_TRUE(nf.open(QIODevice::ReadWrite));
    nf.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    nf.close();
    o._otvor_nc1({a, b});
    o.zoznam->setCurrentItem(o.zoznam->topLevelItem(1));
    o.btn_rezim_3d->click();
    EXPECT_EQ(f.pocet("prevod("), 3);

    // The folder of solids keeps to its size: a solid made now trims the
    // oldest ones (a sparse file of 600 MB stands for many), never itself.
    o.btn_rezim_2d->click();
    const QString stary = d.filePath("cache/nc1_3d/stary.step");
    {
        QFile s(stary);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        ASSERT_TRUE(s.resize(600LL << 20));
        ASSERT_TRUE(s.setFileTime(QDateTime::currentDateTime().addDays(-30), QFileDevice::FileModificationTime));
    }
    QFile::remove(o._nc1_step_cache.value(kluc_b));
    o.btn_rezim_3d->click();
    EXPECT_EQ(f.pocet("prevod("), 4);
    EXPECT_FALSE(QFileInfo::exists(stary));
    EXPECT_TRUE(QFileInfo::exists(o._nc1_step_cache.value(kluc_b)));
}

// A file replaced by a revision whose file time is older than the solid the
// window made (unzip, `cp -p`, `rsync -a`, a server's clock behind): the
// folder opened again shows the revision in 2D, in the panel and as its
// solid, made by the program's own converter of the text the window read;
// a file changed on disk after it was read is shown as it was read, in 2D
// and in 3D alike, until it is read again.
TEST_F(OknoNc1, RevidovanySuborNieJeStarymTelesom) {
    const QByteArray stary =
        "ST\n  Z1\n  V1\n  F1\n  R1\n  S235JR\n  1\n  PL10\n  B\n  500.00\n  200.00\n  10.00\n"
        "  10.00\n  10.00\n  0.00\n  78.50\n  0.00\n  0.00\n  0.00\n  0.00\n  0.00\n  -\n  -\n  -\n"
        "  -\nAK\n  v 0.00 0.00 0.00\n  500.00 0.00 0.00\n  500.00 200.00 0.00\n  0.00 200.00 0.00\n"
        "  0.00 0.00 0.00\nBO\n  v 250.00 100.00 22.00\nEN\n";
    const QByteArray novy =
        "ST\n  Z1\n  V1\n  F1\n  R1\n  S235JR\n  1\n  PL12\n  B\n  800.00\n  200.00\n  12.00\n"
        "  12.00\n  12.00\n  0.00\n  94.20\n  0.00\n  0.00\n  0.00\n  0.00\n  0.00\n  -\n  -\n  -\n"
        "  -\nAK\n  v 0.00 0.00 0.00\n  800.00 0.00 0.00\n  800.00 200.00 0.00\n  0.00 200.00 0.00\n"
        "  0.00 0.00 0.00\nBO\n  v 100.00 50.00 22.00\n  v 100.00 150.00 22.00\n"
        "  v 700.00 50.00 22.00\n  v 700.00 150.00 22.00\nEN\n";
    const PrevodNc1 skutocny = predvolene_sluzby().prevod_nc1;
    ASSERT_TRUE(skutocny);
    ViewerOkno o(d.filePath("cache"), [&] {
        Sluzby s = f.sluzby();
        s.prevod_nc1 = skutocny;
        return s;
    }());
    const QString cesta = zapis(d.filePath("diely/R1.nc1"), stary);
    // The solid the window holds: its openings through the plate.
    const auto otvory = [&o]() -> int {
        const auto it = o._nc1_otvory.constFind(o._nc1_aktualna->kluc);
        return it == o._nc1_otvory.constEnd() ? -1 : int(it->openings.size());
    };
    o._otvor_nc1({cesta});
    o.btn_rezim_3d->click();
    const QString step_stary = o._nc1_step_cache.value(o._nc1_aktualna->kluc);
    ASSERT_FALSE(step_stary.isEmpty()) << o.statusBar()->currentMessage().toStdString();
    EXPECT_EQ(otvory(), 1);
    o.btn_rezim_2d->click();

    // The revision, dated an hour before the solid.
    zapis(cesta, novy);
    QFile nf(cesta);
    ASSERT_TRUE(nf.open(QIODevice::ReadWrite));
    nf.setFileTime(QFileInfo(step_stary).lastModified().addSecs(-3600), QFileDevice::FileModificationTime);
    nf.close();
    // Read once already: the window shows the text it read, in 3D too.
    o.btn_rezim_3d->click();
    EXPECT_EQ(o._nc1_step_cache.value(o._nc1_aktualna->kluc), step_stary);
    EXPECT_EQ(otvory(), 1);
    o.btn_rezim_2d->click();
    // Opened again: the revision everywhere.
    o._otvor_nc1({cesta});
    EXPECT_EQ(o._nc1_aktualna->profil, "PL12");
    EXPECT_EQ(o._nc1_aktualna->diery.size(), 4u);
    o.btn_rezim_3d->click();
    const QString step_novy = o._nc1_step_cache.value(o._nc1_aktualna->kluc);
    ASSERT_FALSE(step_novy.isEmpty()) << o.statusBar()->currentMessage().toStdString();
    EXPECT_NE(step_novy, step_stary);
    EXPECT_EQ(otvory(), 4);
    EXPECT_TRUE(base::read_bytes(step_novy).contains("PRODUCT('R1'"));
    // The copy the solid was made of is gone.
    EXPECT_EQ(QDir(d.filePath("cache/nc1_3d/zdroj")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(OknoNc1, ZlyhanieNahladuVratiDvaD) {
    const QString a = nc1("a.nc1");
    struct Pripad {
        const char* nazov;
        PrevodNc1 prevod;
        QString stav;
    };
    const Pripad pripady[] = {
        {"bez suboru",
         [](const QString&, const QString&, bool, bool, const std::optional<QString>&, const PriebehPrevodu&) {
             return VysledokPrevodu{false, "nedá sa", QString()};
         },
         "3D náhľad pre tento NC1 diel sa nepodarilo pripraviť. (nedá sa)"},
        // A file that failed its read-back check is named but never shown.
        {"neoverený step",
         [](const QString&, const QString& out, bool, bool, const std::optional<QString>& stem, const PriebehPrevodu&) {
             const QString step = QDir(out).filePath(stem.value_or("x") + ".step");
             zapis(step, "ISO-10303-21;");
             return VysledokPrevodu{false, "RuntimeError: STEP re-read mismatch: 1 solid(s), volume dev 0.00200%", step};
         },
         "3D náhľad pre tento NC1 diel sa nepodarilo pripraviť. (RuntimeError: STEP re-read mismatch: 1 solid(s), "
         "volume dev 0.00200%)"},
        // A STEP file of another part in the folder is never shown instead.
        {"cudzi step",
         [](const QString&, const QString& out, bool, bool, const std::optional<QString>&, const PriebehPrevodu&) {
             zapis(QDir(out).filePath("iny.step"), "x");
             return VysledokPrevodu{false, "nedá sa", QString()};
         },
         "3D náhľad pre tento NC1 diel sa nepodarilo pripraviť. (nedá sa)"},
        {"vynimka",
         [](const QString&, const QString&, bool, bool, const std::optional<QString>&, const PriebehPrevodu&) -> VysledokPrevodu {
             throw base::Error(std::string("knižnica chýba"));
         },
         "3D náhľad NC1 nie je dostupný: knižnica chýba"},
        {"ziadny prevodnik", PrevodNc1{}, "3D náhľad NC1 nie je dostupný: prevodník NC1 → STEP nie je k dispozícii"},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nazov);
        Sluzby s = f.sluzby();
        s.prevod_nc1 = c.prevod;
        ViewerOkno o(d.filePath("cache"), s);
        o._otvor_nc1({a});
        o.btn_rezim_3d->click();
        EXPECT_EQ(o.statusBar()->currentMessage(), c.stav);
        EXPECT_TRUE(o.btn_rezim_2d->isChecked());
        EXPECT_FALSE(o.btn_rezim_3d->isChecked());
        EXPECT_EQ(o._rezim, "nc1");
        EXPECT_TRUE(o._nc1_step_cache.isEmpty());
    }
    // No part shown: "3D" changes nothing, "2D" only sets the buttons.
    ViewerOkno o(d.filePath("cache"), f.sluzby());
    o._prepni_nc1_na_3d();
    o._prepni_nc1_na_2d();
    EXPECT_EQ(o._rezim, "uvod");
    EXPECT_TRUE(o.btn_rezim_2d->isChecked());
}

// The children of this process (the converter's worker), ended by a signal
// as a crash of the kernel would end them.
void zhod_deti() {
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString dir = it.next();
        bool cislo = false;
        const int pid = QFileInfo(dir).fileName().toInt(&cislo);
        if (!cislo) continue;
        // A process may end between the listing and the read.
        QFile f(dir + QStringLiteral("/stat"));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray stat = f.readAll();
        const qsizetype z = stat.lastIndexOf(')');
        if (z < 0) continue;
        const QList<QByteArray> polia = stat.mid(z + 2).split(' ');
        if (polia.size() > 1 && polia[1].toInt() == ::getpid()) ::kill(pid, SIGSEGV);
    }
}

// The program's own converter: the part becomes a STEP file in a child
// process; a crash of that child is reported and the window goes on.
TEST_F(OknoNc1, SkutocnyPrevodVDetskomProcese) {
    const QString zdroj = testsupport::source_dir() + QStringLiteral("/app/tests/data/samotest.nc1");
    const QString a = zapis(d.filePath("A/P1.nc1"), base::read_bytes(zdroj));
    // Another part under the same name: three pieces of it.
    const QString b =
        zapis(d.filePath("B/P1.nc1"), base::read_bytes(zdroj).replace("\n  2\n  HEA200", "\n  3\n  HEA200"));
    const PrevodNc1 skutocny = predvolene_sluzby().prevod_nc1;
    ASSERT_TRUE(skutocny);
    int volania = 0;
    QStringList stavy;
    Sluzby s = f.sluzby();
    s.prevod_nc1 = [&](const QString& cesta, const QString& out, bool iges, bool png, const std::optional<QString>& stem,
                       const PriebehPrevodu& priebeh) {
        ++volania;
        const bool pad = volania == 2;
        return skutocny(cesta, out, iges, png, stem, [&, pad](double sek) {
            if (pad) zhod_deti();
            priebeh(sek);
        });
    };
    ViewerOkno o(d.filePath("cache"), s);
    o._otvor_nc1({a, b});
    o.btn_rezim_3d->click();
    const QString step_a = o._nc1_step_cache.value(o._nc1_polozky[0]->kluc);
    ASSERT_FALSE(step_a.isEmpty()) << o.statusBar()->currentMessage().toStdString();
    EXPECT_TRUE(base::read_bytes(step_a).contains("FILE_SCHEMA(('AUTOMOTIVE_DESIGN"));
    EXPECT_TRUE(base::read_bytes(step_a).contains("PRODUCT('P1'"));
    EXPECT_EQ(o._rezim, "3d");

    // The second part's converter crashes: reported, the window lives on
    // and the earlier solid stays.
    o.zoznam->setCurrentItem(o.zoznam->topLevelItem(1));
    EXPECT_EQ(o.statusBar()->currentMessage(),
              "3D náhľad pre tento NC1 diel sa nepodarilo pripraviť. (worker crashed (no result))");
    EXPECT_TRUE(o.btn_rezim_2d->isChecked());
    const QString kluc_b = o._nc1_polozky[1]->kluc;
    EXPECT_FALSE(o._nc1_step_cache.contains(kluc_b));
    // Tried again, it converts.
    o.btn_rezim_3d->click();
    EXPECT_TRUE(o._nc1_step_cache.contains(kluc_b)) << o.statusBar()->currentMessage().toStdString();
    EXPECT_NE(o._nc1_step_cache.value(kluc_b), step_a);
    EXPECT_EQ(volania, 3);
}

}  // namespace

}  // namespace okno_nc1_test
