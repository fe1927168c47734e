#include "app/scena_originalu.hpp"

#include <algorithm>

#include <QBrush>
#include <QColor>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QTransform>

#include "dxf/qt/scene.hpp"
#include "drawing/obrazok_originalu.hpp"

namespace app::scena_originalu {

namespace oo = drawing::obrazok_originalu;

namespace {

std::unique_ptr<QGraphicsScene> scena_s_textom(const QString& text, const QString& farba, bool tmava) {
    auto scena = std::make_unique<QGraphicsScene>();
    scena->setBackgroundBrush(QBrush(QColor(oo::farba_pozadia(tmava))));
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

// Draws into a graphics scene through a Qt scene back end.
oo::Kreslenie do_sceny(QGraphicsScene& scena) {
    return [&scena](dxf::entities::Document& d, dxf::entities::BaseLayout& layout, const oo::FilterEntit* filter) {
        dxf::qt::QtSceneBackend backend(scena);
        oo::frontend_originalu(d, backend)->draw_layout(layout, true, filter ? *filter : oo::FilterEntit());
    };
}

std::shared_ptr<QGraphicsScene> prazdna_scena() {
    auto s = std::make_shared<QGraphicsScene>();
    s->setBackgroundBrush(QColor(oo::farba_pozadia(oo::TMAVA.load())));
    return s;
}

}  // namespace

std::unique_ptr<QGraphicsScene> chybova_scena(const QString& text) {
    const bool tmava = oo::TMAVA.load();
    return scena_s_textom(text, oo::farba_chyby(tmava), tmava);
}

std::unique_ptr<QGraphicsScene> info_scena(const QString& text) {
    const bool tmava = oo::TMAVA.load();
    return scena_s_textom(text, oo::farba_info(tmava), tmava);
}

std::shared_ptr<QGraphicsScene> Sceny::scena(const QString& pozicia, const std::optional<QStringList>& montaz) {
    {
        std::lock_guard<std::mutex> l(lock_);
        if (auto it = sceny_.find(pozicia); it != sceny_.end()) return it->second;
    }
    std::shared_ptr<QGraphicsScene> s = prazdna_scena();
    o_.kresli_cast(do_sceny(*s), pozicia, montaz, [&s] { return s->items().isEmpty(); });
    if (!s->items().isEmpty()) s->setSceneRect(s->itemsBoundingRect().adjusted(-20, -20, 20, 20));
    std::lock_guard<std::mutex> l(lock_);
    sceny_[pozicia] = s;
    return s;
}

std::shared_ptr<QGraphicsScene> Sceny::scena_celeho() {
    {
        std::lock_guard<std::mutex> l(lock_);
        if (cely_) return cely_;
    }
    std::shared_ptr<QGraphicsScene> s = prazdna_scena();
    o_.kresli_celok(do_sceny(*s));
    if (!s->items().isEmpty()) {
        const QRectF r = s->itemsBoundingRect();
        const double m = 0.03 * std::max({r.width(), r.height(), 1.0});
        s->setSceneRect(r.adjusted(-m, -m, m, m));
    }
    std::lock_guard<std::mutex> l(lock_);
    cely_ = s;
    return s;
}

}  // namespace app::scena_originalu
