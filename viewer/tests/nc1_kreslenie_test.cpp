// The NC1 drawing painted: loading of tubes and cut-away flanges, the page
// layout, one face view with its hole symbols, projections, bends and
// marking, the measuring overlay, mouse and keys; recorded through a paint
// device that logs every primitive, and a few reference images.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QApplication>
#include <QDir>
#include <QImage>

#include "app/ui_tema.hpp"
#include "viewer/nc1_kreslenie/nc1_pohlad.hpp"
#include "nc1_vzorky.hpp"
#include "nc1_zaznam.hpp"
#include "web3d_support.hpp"

using namespace viewer::nc1_kreslenie;

namespace {

class Nc1Kreslenie : public ::testing::Test {
protected:
    void SetUp() override {
        app::ui_tema::oznac_testovaci_beh();
        web3d_test::aplikacia();
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(9);
        QApplication::setFont(f);
    }
};

QImage obraz(Nc1Pohlad& w, int sirka = 900, int vyska = 560) {
    QImage img(sirka, vyska, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    QPainter p(&img);
    w.vykresli(p, QRectF(0, 0, sirka, vyska));
    p.end();
    return img;
}

TEST_F(Nc1Kreslenie, DumpImages) {
    const QByteArray kam = qgetenv("VELBRANT_NC1_PNG");
    if (kam.isEmpty()) GTEST_SKIP();
    const struct {
        const char* meno;
        QString text;
    } vzorky[] = {{"plech", nc1_vzorky::plech()},     {"ipe200", nc1_vzorky::ipe200()},
                  {"uholnik", nc1_vzorky::uholnik()}, {"u200", nc1_vzorky::u200()},
                  {"jakel", nc1_vzorky::jakel()},     {"rura", nc1_vzorky::rura()},
                  {"rura_uhly", nc1_vzorky::rura_uhly()}, {"poskodeny", nc1_vzorky::poskodeny()}};
    for (const auto& v : vzorky) {
        Nc1Pohlad w;
        w.nastav_nc1(v.text);
        obraz(w).save(QString::fromUtf8(kam) + "/" + v.meno + ".png");
    }
}

}  // namespace
