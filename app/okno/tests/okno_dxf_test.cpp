// The DXF view (measuring, zoom limits, fitting) and the DXF page with a
// fake loader, including the hand-over of scenes when the page drops them.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include "app/okno/dxf_pohlad.hpp"
#include "app/okno/dxf_scena.hpp"
#include "app/okno/tests/okno_podpora.hpp"
#include "app/okno/viewer_app_detail.hpp"
#include "app/ui_tema.hpp"
#include "drawing/obrazok_originalu.hpp"
#include "drawing/obrazok_originalu_detail.hpp"
#include "dxf/entities/reader.hpp"
#include "dxf/qt/scene.hpp"

namespace okno_dxf_test {

using namespace okno_test;

namespace {

TEST(DxfPohlad, MeranieDvochBodov) {
    EXPECT_EQ(DxfPohlad::text_merania({0, 0}, {300, 400}), "500 mm  (ΔX 300 · ΔY 400)");
    EXPECT_EQ(DxfPohlad::text_merania({10, 10}, {0, 0}), "14.1 mm  (ΔX -10 · ΔY -10)");
    EXPECT_DOUBLE_EQ(DxfPohlad::polomer_kruhu(1080, 580), 6.64);
    EXPECT_DOUBLE_EQ(DxfPohlad::polomer_kruhu(100, 50), 1.0);

    DxfPohlad v;
    QSignalSpy spy(&v, &DxfPohlad::meranieVysledok);
    // Without a scene of its own drawing the view still measures.
    EXPECT_DOUBLE_EQ(v.zmeraj_body({0, 0}, {300, 400}), 500.0);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.takeFirst().at(0).toString(), "500 mm  (ΔX 300 · ΔY 400)");

    QGraphicsScene s;
    s.addRect(0, 0, 1000, 500);
    s.setSceneRect(-40, -40, 1080, 580);
    v.resize(400, 300);
    v.show();
    v.nastav_scenu(&s);
    v.zmeraj_body({0, 0}, {100, 0});
    ASSERT_EQ(v.mer_prvky().size(), 3u);
    EXPECT_EQ(v.mer_prvky()[0]->zValue(), 1000);
    EXPECT_DOUBLE_EQ(static_cast<QGraphicsEllipseItem*>(v.mer_prvky()[1])->rect().width(), 2 * 6.64);
    v.nastav_scenu(&s);  // a new scene (or the same one again) carries no old measurement
    EXPECT_TRUE(v.mer_prvky().empty());
    EXPECT_EQ(s.items().size(), 1);
    EXPECT_EQ(spy.size(), 1);  // showing a scene emits nothing
}

TEST(DxfPohlad, KliknutiaStavovyStroj) {
    app::ui_tema::AKTIVNA() = QStringLiteral("light");
    QGraphicsScene s;
    s.addRect(0, 0, 400, 300);
    s.setSceneRect(0, 0, 400, 300);
    DxfPohlad v;
    v.resize(400, 300);
    v.show();
    v.nastav_scenu(&s);
    QSignalSpy spy(&v, &DxfPohlad::meranieVysledok);
    const QString napoveda = "Meranie DXF: kliknite bod A a bod B (pravý klik vymaže).";
    auto posledny = [&spy] { return spy.isEmpty() ? QString() : spy.last().at(0).toString(); };

    v.nastav_meranie(true);
    EXPECT_EQ(posledny(), napoveda);
    EXPECT_EQ(v.dragMode(), QGraphicsView::NoDrag);
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    ASSERT_TRUE(v.bod_a());
    const QPointF a = v.mapToScene(QPoint(100, 100));
    EXPECT_EQ(posledny(), "Bod A (" + _fmt_cislo(a.x()) + ", " + _fmt_cislo(a.y()) + ") — kliknite bod B.");
    QTest::mouseClick(v.viewport(), Qt::MiddleButton, {}, QPoint(150, 150));
    EXPECT_FALSE(v.bod_b());
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, QPoint(200, 100));
    ASSERT_TRUE(v.bod_b());
    EXPECT_EQ(posledny(), DxfPohlad::text_merania(a, v.mapToScene(QPoint(200, 100))));
    EXPECT_EQ(v.mer_prvky().size(), 3u);
    // A third click starts anew from its point.
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(v.mer_prvky().empty());
    EXPECT_FALSE(v.bod_b());
    EXPECT_TRUE(posledny().startsWith("Bod A ("));
    QTest::mouseClick(v.viewport(), Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_FALSE(v.bod_a());
    EXPECT_EQ(posledny(), napoveda);
    v.nastav_meranie(false);
    EXPECT_EQ(posledny(), QString());
    EXPECT_EQ(v.dragMode(), QGraphicsView::ScrollHandDrag);
    app::ui_tema::AKTIVNA().reset();
}

TEST(DxfPohlad, KolieskoHraniceAPrisposobenie) {
    QGraphicsScene s;
    s.addRect(0, 0, 1000, 500);
    s.setSceneRect(0, 0, 1000, 500);
    DxfPohlad v;
    v.resize(500, 300);
    v.show();
    v.nastav_scenu(&s);
    auto koliesko = [&v](int dy) {
        QWheelEvent e(QPointF(100, 100), v.viewport()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, dy),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(v.viewport(), &e);
    };
    struct Pripad {
        double m11;
        int dy;
        double potom;
    };
    const Pripad pripady[] = {
        {180.0, 120, 180.0},          // 225 would pass the upper limit
        {160.0, 120, 200.0},          // exactly the limit is allowed
        {0.0001, -120, 0.0001},       // below the lower limit
        {1.0, 0, 0.8},                // a horizontal wheel zooms out
        {1.0, -120, 0.8},
    };
    for (const auto& c : pripady) {
        v.setTransform(QTransform::fromScale(c.m11, -c.m11));
        koliesko(c.dy);
        EXPECT_NEAR(std::abs(v.transform().m11()), c.potom, 1e-12) << c.m11 << " " << c.dy;
    }
    EXPECT_TRUE(v.priblizene());
    // After a wheel step a resize keeps the zoom; after a fit it fits again.
    const double m = std::abs(v.transform().m11());
    v.resize(700, 400);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(std::abs(v.transform().m11()), m);
    v.cely();
    const double fit = std::abs(v.transform().m11());
    EXPECT_FALSE(v.priblizene());
    v.resize(900, 600);
    QCoreApplication::processEvents();
    EXPECT_GT(std::abs(v.transform().m11()), fit * 1.2);
    // A scene without items is shown without fitting.
    QGraphicsScene prazdna;
    v.nastav_scenu(&prazdna);
    EXPECT_DOUBLE_EQ(v.transform().m11(), 1.0);
    EXPECT_DOUBLE_EQ(v.transform().m22(), -1.0);
}

TEST(DxfScena, OkrajAVrstvy) {
    QGraphicsScene s;
    EXPECT_EQ(nastav_okraj_sceny(s), std::make_pair(0.0, 0.0));
    EXPECT_TRUE(s.sceneRect().isEmpty());
    QPen bez;
    bez.setStyle(Qt::NoPen);
    s.addRect(0, 0, 1000, 500, bez);
    EXPECT_EQ(nastav_okraj_sceny(s), std::make_pair(1000.0, 500.0));
    EXPECT_EQ(s.sceneRect(), QRectF(-40, -40, 1080, 580));
    QGraphicsScene w;
    w.addRect(0, 0, 12.25, 12.35, bez);
    EXPECT_EQ(nastav_okraj_sceny(w), std::make_pair(12.2, 12.3));
    EXPECT_EQ(zorad_vrstvy({"B", "A", "a", "A"}), (QStringList{"A", "B", "a"}));
}

// A tiny ASCII DXF: an optional version, optional blocks, the entities.
QByteArray dxf_text(const QByteArray& verzia, const QByteArray& bloky, const QByteArray& entity) {
    QByteArray t;
    if (!verzia.isEmpty()) t += "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n" + verzia + "\n0\nENDSEC\n";
    if (!bloky.isEmpty()) t += "0\nSECTION\n2\nBLOCKS\n" + bloky + "0\nENDSEC\n";
    t += "0\nSECTION\n2\nENTITIES\n" + entity + "0\nENDSEC\n0\nEOF\n";
    return t;
}
QByteArray kruh(const char* vrstva, double x, double y, double r) {
    return "0\nCIRCLE\n8\n" + QByteArray(vrstva) + "\n10\n" + QByteArray::number(x) + "\n20\n" +
           QByteArray::number(y) + "\n30\n0\n40\n" + QByteArray::number(r) + "\n";
}
QByteArray ciara(const char* vrstva) {
    return "0\nLINE\n8\n" + QByteArray(vrstva) + "\n10\n0\n20\n0\n30\n0\n11\n10\n21\n5\n31\n0\n";
}

TEST(DxfScena, UdajeVykresu) {
    QTemporaryDir d;
    QByteArray blok = "0\nBLOCK\n8\n0\n2\nKRUHY\n70\n0\n10\n0\n20\n0\n30\n0\n3\nKRUHY\n";
    for (int i = 0; i < 20; ++i) blok += kruh("0", i * 10, 0, 2);
    blok += "0\nENDBLK\n8\n0\n";
    struct Pripad {
        const char* nazov;
        QByteArray text;
        QString verzia;
        int entity;
        QStringList vrstvy;
        int kruhy;
    };
    const Pripad pripady[] = {
        {"prazdny", dxf_text("AC1009", {}, {}), "AC1009", 0, {}, 0},
        {"vrstvy", dxf_text("AC1015", {}, ciara("B") + ciara("A") + kruh("a", 0, 0, 1) + ciara("A")), "AC1015", 4,
         {"A", "B", "a"}, 1},
        {"blok", dxf_text("AC1009", blok, "0\nINSERT\n8\n0\n2\nKRUHY\n10\n0\n20\n0\n30\n0\n"), "AC1009", 1, {"0"},
         0},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nazov);
        const QString cesta = zapis(d.filePath(QString::fromLatin1(c.nazov) + ".dxf"), c.text);
        const auto doc = dxf::entities::readfile(cesta);
        const PolozkaDXF info = udaje_dxf(*doc, cesta);
        EXPECT_EQ(info.verzia_dxf, c.verzia);
        EXPECT_EQ(info.pocet_entit, c.entity);
        EXPECT_EQ(info.vrstvy, c.vrstvy);
        EXPECT_EQ(info.pocet_kruhov, c.kruhy);
        EXPECT_EQ(info.velkost, QString::number(c.text.size()) + " B");
    }
}

// A drawing's size and its measures are in its own unit ($INSUNITS): a
// drawing in inches is no drawing in millimetres; one that names none is
// taken as drawn in millimetres.
TEST(DxfScena, JednotkaVykresu) {
    QTemporaryDir d;
    const struct {
        const char* kod;  // $INSUNITS, empty: none
        const char* jednotka;
    } pripady[] = {
        {"", "mm"}, {"0", "mm"}, {"1", "in"}, {"4", "mm"}, {"5", "cm"}, {"6", "m"}, {"99", "$INSUNITS = 99"}};
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.kod);
        QByteArray t = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n";
        if (*c.kod) t += "9\n$INSUNITS\n70\n" + QByteArray(c.kod) + "\n";
        t += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + ciara("0") + "0\nENDSEC\n0\nEOF\n";
        const QString cesta = zapis(d.filePath(QStringLiteral("u%1.dxf").arg(QString::fromLatin1(c.kod))), t);
        EXPECT_EQ(udaje_dxf(*dxf::entities::readfile(cesta), cesta).jednotka, QString::fromUtf8(c.jednotka));
    }
    EXPECT_EQ(DxfPohlad::text_merania({0, 0}, {3, 4}, QStringLiteral("in")), "5 in  (ΔX 3 · ΔY 4)");
}

// The page's drawing: the whole model space with block content in the
// theme's single colour on the theme's background, wipeouts left out.
TEST(DxfScena, KresbaVFarbachTemy) {
    QTemporaryDir d;
    QByteArray blok = "0\nBLOCK\n8\n0\n2\nKRUHY\n70\n0\n10\n0\n20\n0\n30\n0\n3\nKRUHY\n";
    for (int i = 0; i < 20; ++i) blok += kruh("0", i * 10, 0, 2);
    blok += "0\nENDBLK\n8\n0\n";
    const QString cesta =
        zapis(d.filePath("blok.dxf"), dxf_text("AC1009", blok, "0\nINSERT\n8\n0\n2\nKRUHY\n10\n0\n20\n0\n30\n0\n"));
    struct Pripad {
        const char* tema;
        QColor pozadie, ciary;
    };
    for (const Pripad& c : {Pripad{"light", QColor("white"), QColor(Qt::black)},
                            Pripad{"dark", QColor("#0b0f19"), QColor(Qt::white)}}) {
        SCOPED_TRACE(c.tema);
        app::ui_tema::AKTIVNA() = QString::fromLatin1(c.tema);
        nastav_tmavu_kresbu(c.tema[0] == 'l');  // the loader sets the flag itself
        auto [scena, info] = nacitaj_dxf_scenu(cesta);
        EXPECT_EQ(tmava_kresba(), c.tema[0] == 'd');
        EXPECT_EQ(scena->backgroundBrush().color(), c.pozadie);
        EXPECT_EQ(info.pocet_entit, 1);
        EXPECT_EQ(info.pocet_kruhov, 0);
        // All 20 circles of the block are drawn: x from -2 to 192.
        EXPECT_EQ(info.sirka_mm, 194.0);
        EXPECT_EQ(info.vyska_mm, 4.0);
        int kruhov = 0;
        for (QGraphicsItem* it : scena->items()) {
            auto* tvar = dynamic_cast<QAbstractGraphicsShapeItem*>(it);
            ASSERT_NE(tvar, nullptr);
            EXPECT_EQ(tvar->pen().color(), c.ciary);
            ++kruhov;
        }
        EXPECT_EQ(kruhov, 20);
    }
    app::ui_tema::AKTIVNA().reset();

    // A wipeout mask would cover the line under it; it is never drawn.
    auto doc = dxf::entities::Document::new_document();
    doc->modelspace().add_line({0, 0, 0}, {10, 10, 0});
    doc->modelspace().new_entity("WIPEOUT", {{"insert", dxf::tags::Vec3{2, 2, 0}},
                                             {"u_pixel", dxf::tags::Vec3{4, 0, 0}},
                                             {"v_pixel", dxf::tags::Vec3{0, 4, 0}},
                                             {"image_size", dxf::tags::Vec3{1, 1, 0}}});
    QGraphicsScene s;
    dxf::qt::QtSceneBackend be(s);
    drawing::obrazok_originalu::frontend_originalu(*doc, be)->draw_layout(doc->modelspace());
    EXPECT_EQ(s.items().size(), 1);

    // Errors of reading reach the caller.
    EXPECT_ANY_THROW(nacitaj_dxf_scenu(zapis(d.filePath("zly.dxf"), "nie je to DXF")));
    EXPECT_ANY_THROW(nacitaj_dxf_scenu(d.filePath("chyba.dxf")));
}

// A drawing that grows past the drawing budget (a block of 1,000 lines
// inserted 1,000 times by another block) stops with the budget's error,
// which names the file and reaches the caller: no scene, no record.
TEST(DxfScena, RozpocetKresleniaZastavi) {
    QTemporaryDir d;
    QByteArray b1 = "0\nBLOCK\n8\n0\n2\nB1\n70\n0\n10\n0\n20\n0\n30\n0\n3\nB1\n";
    for (int i = 0; i < 1000; ++i) b1 += ciara("0");
    b1 += "0\nENDBLK\n8\n0\n";
    QByteArray b2 = "0\nBLOCK\n8\n0\n2\nB2\n70\n0\n10\n0\n20\n0\n30\n0\n3\nB2\n";
    for (int i = 0; i < 1000; ++i)
        b2 += "0\nINSERT\n8\n0\n2\nB1\n10\n" + QByteArray::number(i * 20) + "\n20\n0\n30\n0\n";
    b2 += "0\nENDBLK\n8\n0\n";
    const QString cesta = zapis(d.filePath("velky výkres.dxf"),
                                dxf_text("AC1009", b1 + b2, "0\nINSERT\n8\n0\n2\nB2\n10\n0\n20\n0\n30\n0\n"));
    try {
        nacitaj_dxf_scenu(cesta);
        ADD_FAILURE() << "the drawing was not stopped";
    } catch (const base::Error& e) {
        EXPECT_EQ(e.type_name(), "ChybaZlozitosti");
        EXPECT_TRUE(e.reason().startsWith("Výkres „velky výkres.dxf“ sa pri meraní alebo kreslení rozbalil"))
            << e.reason().toStdString();
    }
}

class OknoDxf : public OknoZaklad {
protected:
    QString dxf(const char* meno) { return zapis(d.filePath(QString::fromLatin1(meno)), "0\nEOF\n"); }
};

TEST_F(OknoDxf, OtvorenieAPanel) {
    ViewerOkno& o = okno();
    o._otvor_dxf({dxf("zly.dxf"), dxf("b.dxf")});
    ASSERT_EQ(o.zoznam->topLevelItemCount(), 1);
    EXPECT_EQ(o.zoznam->topLevelItem(0)->text(0), "b.dxf");
    EXPECT_EQ(ViewerOkno::_data_riadku(o.zoznam->topLevelItem(0))->hodnota, QVariant(0));
    EXPECT_EQ(status(), "DXF načítaný: b.dxf");
    EXPECT_EQ(o._rezim, "dxf");
    EXPECT_EQ(o._zasobnik->currentIndex(), STRANKA_DXF);
    EXPECT_EQ(o.windowTitle(), NAZOV + " – b.dxf");
    EXPECT_FALSE(o._act_rezim_2d->isVisible());
    EXPECT_TRUE(o._act_converter_cta->isVisible());
    EXPECT_EQ(o.dxf_pohlad->scene(), o._dxf_polozky[0].scena.get());
    QStringList riadky;
    auto* g = o.tree_vlastnosti->topLevelItem(0);
    for (int i = 0; i < g->childCount(); ++i) riadky << g->child(i)->text(0) + " = " + g->child(i)->text(1);
    EXPECT_EQ(g->text(0), "Výkres (DXF)");
    EXPECT_EQ(riadky, (QStringList{"Súbor = b.dxf", "Verzia DXF = AC1027", "Veľkosť = —", "Rozsah Š × V = 1000 × 500.5 mm",
                                   "Počet entít = 2", "Kruhy / diery = 1", "Vrstvy = 1"}));

    o._otvor_dxf({dxf("zly1.dxf"), dxf("zly2.dxf")});
    EXPECT_EQ(status(), "zly1.dxf: nie je DXF; zly2.dxf: nie je DXF");
    EXPECT_TRUE(o._dxf_polozky.empty());
    EXPECT_EQ(o._zasobnik->currentIndex(), STRANKA_DXF);
    EXPECT_EQ(o.dxf_pohlad->scene(), o.dxf_pohlad->vlastna_scena());
    o._otvor_dxf({});
    EXPECT_EQ(status(), "Nepodarilo sa načítať DXF.");

    o._otvor_dxf({dxf("1.dxf"), dxf("2.dxf"), dxf("3.dxf")});
    ASSERT_EQ(o.zoznam->topLevelItemCount(), 3);
    EXPECT_EQ(ViewerOkno::_data_riadku(o.zoznam->topLevelItem(2))->hodnota, QVariant(2));
    o.zoznam->setCurrentItem(o.zoznam->topLevelItem(2));
    EXPECT_EQ(o.dxf_pohlad->scene(), o._dxf_polozky[2].scena.get());
    EXPECT_EQ(o.windowTitle(), NAZOV + " – 3.dxf");
}

TEST_F(OknoDxf, MeranieDoStitkuAStavu) {
    ViewerOkno& o = okno();
    o._otvor_dxf({dxf("b.dxf")});
    o.btn_dxf_meranie->setChecked(true);
    EXPECT_EQ(o.lbl_dxf_meranie->text(), "Meranie DXF: kliknite bod A a bod B (pravý klik vymaže).");
    o.dxf_pohlad->zmeraj_body({0, 0}, {300, 400});
    EXPECT_EQ(o.lbl_dxf_meranie->text(), "500 mm  (ΔX 300 · ΔY 400)");
    EXPECT_EQ(status(), "500 mm  (ΔX 300 · ΔY 400)");
    o.btn_dxf_meranie->setChecked(false);
    EXPECT_EQ(o.lbl_dxf_meranie->text(), QString());
    EXPECT_EQ(status(), "500 mm  (ΔX 300 · ΔY 400)");
}

// The view must never show (or hold measuring items in) a scene that the
// page has dropped: DXF, then NC1, then close all.
TEST_F(OknoDxf, ScenySaOdovzdajuPredZahodenim) {
    ViewerOkno& o = okno();
    o.resize(900, 600);
    o.show();
    const QString nc1 = zapis(d.filePath("p.nc1"), nc1_text("P", "XYZ 1", 1000));
    for (int kolo = 0; kolo < 2; ++kolo) {
        o.otvor_subory({dxf("a.dxf")});
        o.btn_dxf_meranie->setChecked(true);
        o.dxf_pohlad->zmeraj_body({0, 0}, {10, 10});
        ASSERT_EQ(o.dxf_pohlad->mer_prvky().size(), 3u);
        if (kolo == 0) o.otvor_subory({nc1});
        else o.zavri_vsetko();
        EXPECT_TRUE(o._dxf_polozky.empty());
        EXPECT_EQ(o.dxf_pohlad->scene(), o.dxf_pohlad->vlastna_scena());
        EXPECT_TRUE(o.dxf_pohlad->mer_prvky().empty());
        o._zasobnik->setCurrentIndex(STRANKA_DXF);
        EXPECT_FALSE(o.grab().isNull());
        o.btn_dxf_meranie->setChecked(false);
    }
}

// The same hand-over with drawings made by the real loader (scene items of
// the DXF library's back end): DXF, NC1, DXF again, close all; run under the
// address sanitizer this shows any use of a dropped scene.
TEST_F(OknoDxf, SkutocnaKresbaDxfPotomNc1AZavriet) {
    Sluzby s = f.sluzby();
    s.nacitaj_dxf = [](const QString& cesta) { return nacitaj_dxf_kresbu(cesta); };
    ViewerOkno o(d.filePath("cache"), s);
    o.resize(900, 600);
    o.show();
    QByteArray ent;
    for (int i = 0; i < 50; ++i) ent += kruh("DIERY", i * 20.0, 0, 5) + ciara("OBRYS");
    const QString a = zapis(d.filePath("a.dxf"), dxf_text("AC1015", {}, ent));
    const QString b = zapis(d.filePath("b.dxf"), dxf_text("AC1015", {}, ciara("0")));
    const QString nc1 = zapis(d.filePath("p.nc1"), nc1_text("P", "XYZ 1", 1000));
    ASSERT_TRUE(o.otvor_subory({a, b}));
    ASSERT_EQ(o._dxf_polozky.size(), 2u);
    EXPECT_EQ(o._dxf_polozky[0].info.pocet_kruhov, 50);
    EXPECT_GE(o._dxf_polozky[0].scena->items().size(), 100);
    o.btn_dxf_meranie->setChecked(true);
    o.dxf_pohlad->zmeraj_body({0, 0}, {100, 0});
    o.zoznam->setCurrentItem(o.zoznam->topLevelItem(1));
    EXPECT_EQ(o.dxf_pohlad->scene(), o._dxf_polozky[1].scena.get());
    QCoreApplication::processEvents();
    ASSERT_TRUE(o.otvor_subory({nc1}));
    EXPECT_EQ(o.dxf_pohlad->scene(), o.dxf_pohlad->vlastna_scena());
    QCoreApplication::processEvents();
    ASSERT_TRUE(o.otvor_subory({a}));
    o.dxf_pohlad->zmeraj_body({0, 0}, {0, 100});
    QCoreApplication::processEvents();
    o.zavri_vsetko();
    EXPECT_EQ(o.dxf_pohlad->scene(), o.dxf_pohlad->vlastna_scena());
    o._zasobnik->setCurrentIndex(STRANKA_DXF);
    EXPECT_FALSE(o.grab().isNull());
}

// The colours of every drawn shape of a scene, but the view's measuring
// items (z 1000 and above).
QSet<QRgb> farby_kresby(const QGraphicsScene* s) {
    QSet<QRgb> out;
    for (QGraphicsItem* it : s->items()) {
        if (it->zValue() >= 1000) continue;
        if (auto* tvar = dynamic_cast<QAbstractGraphicsShapeItem*>(it)) out.insert(tvar->pen().color().rgb());
        else if (auto* ciara = dynamic_cast<QGraphicsLineItem*>(it)) out.insert(ciara->pen().color().rgb());
    }
    return out;
}

// A theme switch draws the open drawing in the new colours from the document
// already read (the file is gone from the disk by then): the view keeps its
// zoom, its centre and the measurement; another open file takes the colours
// when it is shown; a drawing that fails to draw again keeps its scene.
TEST_F(OknoDxf, PrepnutieTemyPrekresliOtvoreneVykresy) {
    app::ui_tema::AKTIVNA() = QStringLiteral("light");
    Sluzby s = f.sluzby();
    s.nacitaj_dxf = [](const QString& cesta) { return nacitaj_dxf_kresbu(cesta); };
    ViewerOkno o(d.filePath("cache"), s);
    o.resize(900, 600);
    o.show();
    QByteArray ent;
    for (int i = 0; i < 5; ++i) ent += kruh("DIERY", i * 20.0, 0, 5) + ciara("OBRYS");
    const QString a = zapis(d.filePath("a.dxf"), dxf_text("AC1015", {}, ent));
    const QString b = zapis(d.filePath("b.dxf"), dxf_text("AC1015", {}, ciara("0")));
    ASSERT_TRUE(o.otvor_subory({a, b}));
    ASSERT_EQ(o._dxf_polozky.size(), 2u);
    EXPECT_EQ(farby_kresby(o._dxf_polozky[0].scena.get()), QSet<QRgb>{QColor(Qt::black).rgb()});
    o.dxf_pohlad->scale(3, 3);
    o.btn_dxf_meranie->setChecked(true);
    o.dxf_pohlad->zmeraj_body({0, 0}, {60, 80});
    const QTransform t = o.dxf_pohlad->transform();
    const QPointF stred = o.dxf_pohlad->mapToScene(o.dxf_pohlad->viewport()->rect().center());
    const QGraphicsScene* stara = o._dxf_polozky[0].scena.get();
    const QRectF rozsah = stara->sceneRect();
    ASSERT_TRUE(QFile::remove(a) && QFile::remove(b));

    o.prepni_temu();
    const QGraphicsScene* nova = o._dxf_polozky[0].scena.get();
    EXPECT_NE(nova, stara);
    EXPECT_EQ(o.dxf_pohlad->scene(), nova);
    EXPECT_EQ(farby_kresby(nova), QSet<QRgb>{QColor(Qt::white).rgb()});
    EXPECT_EQ(nova->backgroundBrush().color(), QColor("#0b0f19"));
    EXPECT_EQ(nova->sceneRect(), rozsah);
    EXPECT_EQ(o.dxf_pohlad->transform(), t);
    EXPECT_LT(QLineF(o.dxf_pohlad->mapToScene(o.dxf_pohlad->viewport()->rect().center()), stred).length(), 1.0);
    ASSERT_EQ(o.dxf_pohlad->mer_prvky().size(), 3u);
    for (QGraphicsItem* it : o.dxf_pohlad->mer_prvky()) EXPECT_EQ(it->scene(), nova);
    EXPECT_EQ(o.lbl_dxf_meranie->text(), "100 mm  (ΔX 60 · ΔY 80)");
    // The other file is still in the old colours until it is shown.
    EXPECT_EQ(farby_kresby(o._dxf_polozky[1].scena.get()), QSet<QRgb>{QColor(Qt::black).rgb()});
    o.zoznam->setCurrentItem(o.zoznam->topLevelItem(1));
    EXPECT_EQ(o.dxf_pohlad->scene(), o._dxf_polozky[1].scena.get());
    EXPECT_EQ(farby_kresby(o._dxf_polozky[1].scena.get()), QSet<QRgb>{QColor(Qt::white).rgb()});
    // And back.
    o.prepni_temu();
    EXPECT_EQ(farby_kresby(o._dxf_polozky[1].scena.get()), QSet<QRgb>{QColor(Qt::black).rgb()});
    EXPECT_EQ(o._dxf_polozky[1].scena->backgroundBrush().color(), QColor("white"));
    o.zavri_vsetko();

    // A drawing that cannot be drawn again keeps its scene; the reason is
    // shown.
    ViewerOkno& w2 = okno();
    w2._otvor_dxf({dxf("neprekreslitelny.dxf")});
    const QGraphicsScene* pred = w2._dxf_polozky[0].scena.get();
    w2.prepni_temu();
    EXPECT_EQ(w2._dxf_polozky[0].scena.get(), pred);
    EXPECT_EQ(w2.dxf_pohlad->scene(), pred);
    EXPECT_EQ(status(), "neprekreslitelny.dxf: rozpočet kreslenia prekročený");
    EXPECT_EQ(f.pocet("dxf("), 1);
    EXPECT_EQ(f.pocet("prekresli("), 1);
    app::ui_tema::AKTIVNA().reset();
    qobject_cast<QApplication*>(QCoreApplication::instance())->setStyleSheet(QString());
}

}  // namespace

}  // namespace okno_dxf_test
