// Message scenes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>

#include "drawing/obrazok_originalu.hpp"
#include "aplikacia.hpp"

namespace oo = drawing::obrazok_originalu;

namespace {

using drawingtest::aplikacia;

// The EXPECT only records a failure and goes on, so an empty scene must still be caught before
// front() is called. Null also comes back when the item is no text item, because
// qgraphicsitem_cast checks the type.
QGraphicsTextItem* text_item(QGraphicsScene& s) {
    EXPECT_EQ(s.items().size(), 1);
    return s.items().isEmpty() ? nullptr : qgraphicsitem_cast<QGraphicsTextItem*>(s.items().front());
}

TEST(SpravovaScena, ColoursFollowTheThemeAtEachCall) {
    aplikacia();
    const struct {
        bool tmava;
        const char *pozadie, *chyba, *info;
    } cases[] = {{true, "#0b0f19", "#ff8a80", "#9aa4b2"}, {false, "white", "#c62828", "#6b7280"}};
    for (const auto& c : cases) {
        // Set before both scenes are built, since each pass expects the colours that belong to the
        // flag's value at the call.
        oo::TMAVA = c.tmava;
        auto e = oo::chybova_scena("chyba");
        auto i = oo::info_scena("info");
        EXPECT_EQ(e->backgroundBrush().color(), QColor(c.pozadie));
        EXPECT_EQ(i->backgroundBrush().color(), QColor(c.pozadie));
        EXPECT_EQ(text_item(*e)->defaultTextColor(), QColor(c.chyba));
        EXPECT_EQ(text_item(*i)->defaultTextColor(), QColor(c.info));
    }
    // The flag outlives the test, so it is left at false whatever the order of the cases above.
    oo::TMAVA = false;
}

TEST(SpravovaScena, PlainTextMirroredWrappedAndFramed) {
    aplikacia();
    const QString dlhy = QString("slovo ").repeated(200);
    for (const QString& text : {QStringLiteral("<b>plech.dxf</b>: &amp; chyba"), dlhy, QString()}) {
        auto s = oo::chybova_scena(text);
        QGraphicsTextItem* t = text_item(*s);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->toPlainText(), text);  // markup is shown as typed
        EXPECT_EQ(t->textWidth(), 520);
        // The -1 flips y, so local 0 to h lands on -h to 0; the position (0, h) then lifts it back
        // above zero.
        EXPECT_EQ(t->transform(), QTransform(1, 0, 0, -1, 0, 0));
        const qreal h = t->boundingRect().height();
        EXPECT_EQ(t->pos(), QPointF(0, h));
        // The mirrored text covers y from 0 to h; the rectangle adds 20.
        EXPECT_EQ(t->sceneBoundingRect(), QRectF(0, 0, t->boundingRect().width(), h));
        EXPECT_EQ(s->sceneRect(), t->sceneBoundingRect().adjusted(-20, -20, 20, 20));
        // Both scenes of one text have one size.
        EXPECT_EQ(oo::info_scena(text)->sceneRect(), s->sceneRect());
    }
    auto kratky = oo::chybova_scena("a");
    auto dlha = oo::chybova_scena(dlhy);
    // 200 words of six characters each must wrap at 520, so the long text stands far taller than
    // the single line of "a".
    EXPECT_GT(text_item(*dlha)->boundingRect().height(), 5 * text_item(*kratky)->boundingRect().height());
    EXPECT_LE(text_item(*dlha)->boundingRect().width(), 520.0 + 1e-9);
}

}  // namespace
