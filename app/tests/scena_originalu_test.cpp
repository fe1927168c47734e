// Message scenes, and the scenes of one part of a shop drawing as it was
// drawn.

#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QTemporaryDir>

#include "app/scena_originalu.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/obrazok_originalu.hpp"
#include "drawing/poistka.hpp"
#include "dxf/dxf.hpp"
#include "drawing/testsupport/subor_vykresu.hpp"

namespace oo = drawing::obrazok_originalu;
namespace so = app::scena_originalu;
namespace ddl = drawing::diely;

namespace {

QGraphicsTextItem* text_item(QGraphicsScene& s) {
    EXPECT_EQ(s.items().size(), 1);
    return s.items().isEmpty() ? nullptr : qgraphicsitem_cast<QGraphicsTextItem*>(s.items().front());
}

TEST(SpravovaScena, ColoursFollowTheThemeAtEachCall) {
    const struct {
        bool tmava;
        const char *pozadie, *chyba, *info;
    } cases[] = {{true, "#0b0f19", "#ff8a80", "#9aa4b2"}, {false, "white", "#c62828", "#6b7280"}};
    for (const auto& c : cases) {
        oo::TMAVA = c.tmava;
        auto e = so::chybova_scena("chyba");
        auto i = so::info_scena("info");
        EXPECT_EQ(e->backgroundBrush().color(), QColor(c.pozadie));
        EXPECT_EQ(i->backgroundBrush().color(), QColor(c.pozadie));
        EXPECT_EQ(text_item(*e)->defaultTextColor(), QColor(c.chyba));
        EXPECT_EQ(text_item(*i)->defaultTextColor(), QColor(c.info));
    }
    oo::TMAVA = false;
}

TEST(SpravovaScena, PlainTextMirroredWrappedAndFramed) {
    const QString dlhy = QString("slovo ").repeated(200);
    for (const QString& text : {QStringLiteral("<b>plech.dxf</b>: &amp; chyba"), dlhy, QString()}) {
        auto s = so::chybova_scena(text);
        QGraphicsTextItem* t = text_item(*s);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->toPlainText(), text);  // markup is shown as typed
        EXPECT_EQ(t->textWidth(), 520);
        EXPECT_EQ(t->transform(), QTransform(1, 0, 0, -1, 0, 0));
        const qreal h = t->boundingRect().height();
        EXPECT_EQ(t->pos(), QPointF(0, h));
        // The mirrored text covers y from 0 to h; the rectangle adds 20.
        EXPECT_EQ(t->sceneBoundingRect(), QRectF(0, 0, t->boundingRect().width(), h));
        EXPECT_EQ(s->sceneRect(), t->sceneBoundingRect().adjusted(-20, -20, 20, 20));
        // Both scenes of one text have one size.
        EXPECT_EQ(so::info_scena(text)->sceneRect(), s->sceneRect());
    }
    auto kratky = so::chybova_scena("a");
    auto dlha = so::chybova_scena(dlhy);
    EXPECT_GT(text_item(*dlha)->boundingRect().height(), 5 * text_item(*kratky)->boundingRect().height());
    EXPECT_LE(text_item(*dlha)->boundingRect().width(), 520.0 + 1e-9);
}

// ---------------------------------------------------------------------------
// Scenes of a part

using drawing::testsupport::Subor;

// Readers that know one HiCAD view "1" of the part "P" (the unset ones
// recognise nothing).
std::shared_ptr<oo::Susedia> jeden_pohlad() {
    auto s = std::make_shared<oo::Susedia>();
    s->pohlady = [](const QString&) {
        ddl::Pohlad v;
        v.view = "1";
        v.pozicia = "P";
        return std::vector<ddl::Pohlad>{v};
    };
    return s;
}

struct Hicad {
    Subor f;
    std::shared_ptr<oo::Susedia> s = jeden_pohlad();
    QString p;
    explicit Hicad(int ciary_dielu = 3) {
        f.blok("VIEW_1_a", ciary_dielu);
        f.doc->modelspace().add_line({0, 0, 0}, {1000, 200, 0});
        p = f.uloz();
    }
};

TEST(ScenaOriginalu, PartScenesAreCachedPerPositionAndFallBackToTheWholeDrawing) {
    oo::TMAVA = false;
    Hicad h;
    oo::Original o(h.p, h.s);
    so::Sceny sceny(o);
    auto s = sceny.scena("P");
    ASSERT_FALSE(s->items().isEmpty());
    EXPECT_EQ(s->sceneRect(), s->itemsBoundingRect().adjusted(-20, -20, 20, 20));
    EXPECT_EQ(s->backgroundBrush().color(), QColor("white"));
    EXPECT_LT(s->itemsBoundingRect().width(), 100);  // the part's block only
    EXPECT_EQ(sceny.scena("P", QStringList{"9"}), s);    // the assembly views are not part of the key
    oo::TMAVA = true;
    EXPECT_EQ(sceny.scena("P")->backgroundBrush().color(), QColor("white"));  // made while light

    auto cela = sceny.scena("nikde");
    EXPECT_EQ(cela->backgroundBrush().color(), QColor("#0b0f19"));
    EXPECT_GT(cela->itemsBoundingRect().width(), 999);
    EXPECT_EQ(cela->sceneRect(), cela->itemsBoundingRect().adjusted(-20, -20, 20, 20));
    EXPECT_EQ(sceny.scena("nikde"), cela);
    oo::TMAVA = false;

    // The whole drawing from a fresh copy, with a margin of 3 %.
    auto celok = sceny.scena_celeho();
    const QRectF r = celok->itemsBoundingRect();
    const double m = 0.03 * std::max({r.width(), r.height(), 1.0});
    EXPECT_NEAR(m, 30, 1);
    EXPECT_EQ(celok->sceneRect(), r.adjusted(-m, -m, m, m));
    EXPECT_EQ(sceny.scena_celeho(), celok);
    // Nothing of the shared document was left behind.
    EXPECT_TRUE(o.doc->modelspace().query("INSERT").empty());
}

TEST(ScenaOriginalu, AComplexityErrorWhileDrawingLeavesNothingBehind) {
    // The part's block expands to a million lines through blocks that no
    // layout refers to, so the reading's guard does not see them.
    Subor f;
    f.blok("L", 10);
    const char* retaz[] = {"L", "K", "J", "I", "H", "G"};
    for (int n = 1; n < 6; ++n) {
        dxf::entities::BlockLayout& x = f.blok(retaz[n], 0);
        for (int i = 0; i < 10; ++i) x.add_blockref(retaz[n - 1], {0, 0, 0});
    }
    f.blok("VIEW_1_a", 0).add_blockref("G", {0, 0, 0});
    oo::Original o(f.uloz(), jeden_pohlad());
    so::Sceny sceny(o);
    for (int pokus = 0; pokus < 2; ++pokus) {
        EXPECT_THROW(sceny.scena("P"), drawing::ChybaZlozitosti);
        EXPECT_TRUE(o.doc->modelspace().query("INSERT").empty());
    }
}

TEST(ScenaOriginalu, WithoutReadersADrawingIsShownWhole) {
    Subor f;
    f.blok("VIEW_1_a");
    f.doc->modelspace().add_line({0, 0, 0}, {1000, 200, 0});
    oo::Original o(f.uloz());
    EXPECT_GT(so::Sceny(o).scena("P")->itemsBoundingRect().width(), 999);
}

}  // namespace
