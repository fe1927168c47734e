#include "drawing/obrazok_originalu.hpp"

#include <QBrush>
#include <QColor>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QTransform>

namespace drawing::obrazok_originalu {

QString farba_pozadia(bool tmava) { return tmava ? QStringLiteral("#0b0f19") : QStringLiteral("white"); }
QString farba_chyby(bool tmava) { return tmava ? QStringLiteral("#ff8a80") : QStringLiteral("#c62828"); }
QString farba_info(bool tmava) { return tmava ? QStringLiteral("#9aa4b2") : QStringLiteral("#6b7280"); }

namespace {

std::unique_ptr<QGraphicsScene> scena_s_textom(const QString& text, const QString& farba, bool tmava) {
    auto scena = std::make_unique<QGraphicsScene>();
    scena->setBackgroundBrush(QBrush(QColor(farba_pozadia(tmava))));
    auto* item = new QGraphicsTextItem;
    item->setPlainText(text);  // file names and drawing texts are never markup
    scena->addItem(item);
    item->setDefaultTextColor(QColor(farba));
    item->setTextWidth(520);
    item->setTransform(QTransform(1, 0, 0, -1, 0, 0));
    item->setPos(0, item->boundingRect().height());
    scena->setSceneRect(item->sceneBoundingRect().adjusted(-20, -20, 20, 20));
    return scena;
}

}  // namespace

std::unique_ptr<QGraphicsScene> chybova_scena(const QString& text) {
    const bool tmava = TMAVA.load();
    return scena_s_textom(text, farba_chyby(tmava), tmava);
}

std::unique_ptr<QGraphicsScene> info_scena(const QString& text) {
    const bool tmava = TMAVA.load();
    return scena_s_textom(text, farba_info(tmava), tmava);
}

}  // namespace drawing::obrazok_originalu
