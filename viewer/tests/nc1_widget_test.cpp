// The NC1 drawing widget: defaults, setters, loading, the view from behind,
// painting into an image, and every third-party NC1 file with each option.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <numbers>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>

#include "platform/nastavenia.hpp"
#include "nc1/tests/nc1_test_util.hpp"
#include "testsupport/fixtures.hpp"
#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"
#include "web3d_support.hpp"

namespace nc1_widget_test {

using namespace viewer::nc1_kreslenie;

using viewer::nc1_kreslenie::pohlad::Nc1Pohlad;

namespace {

using namespace Qt::StringLiterals;

// The test process's one QApplication (offscreen), made the way the program
// makes it, and the mark of an automated run for the settings store.
class Nc1Widget : public ::testing::Test {
protected:
    void SetUp() override {
        platform::oznac_testovaci_beh();
        web3d_test::aplikacia();
    }
};

QImage paint(Nc1Pohlad& w, int width = 800, int height = 500) {
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    QPainter p(&img);
    w.vykresli(p, QRectF(0, 0, width, height));
    p.end();
    return img;
}

int pixels_of(const QImage& img, const QColor& c, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixelColor(x, y) == c) ++n;
    return n;
}

QString rect_part(const char* profile, const char* code, const char* length, const char* height, const char* width,
                  const QString& extra = QString()) {
    return nc1test::part_text(profile, code, length, height, width,
                              QStringLiteral("AK\n  v 0 0\n  %1 0\n  %1 %2\n  0 %2\n  0 0\n").arg(length, height) +
                                  extra + QStringLiteral("EN\n"));
}

// An I-section 200 x 100, 12 m, with web holes near both ends.
QString beam_12m() {
    return QStringLiteral("ST\n") +
           nc1test::header_rows({{1, "A1"}, {4, "B1"}, {6, "1"}, {7, "IPE200"}, {8, "I"}, {9, "12000"},
                                 {10, "200"}, {11, "100"}, {12, "8.5"}, {13, "5.6"}}) +
           QStringLiteral("\nBO\n  v 100 40 22\n  v 200 40 22\n  v 11800 40 22\n  v 11900 40 22\nEN\n");
}

TEST_F(Nc1Widget, Defaults) {
    Nc1Pohlad w;
    const Nc1Stav& s = w.stav();
    EXPECT_FALSE(s._model);
    EXPECT_EQ(s._okraj, (std::pair<double, double>{0.0, 640.0}));
    EXPECT_EQ(s._pila, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(s._koty_x, "postupne");
    EXPECT_EQ(s._zoom, 1.0);
    EXPECT_FALSE(s._meranie);
    EXPECT_EQ(w.minimumSize(), QSize(400, 260));
    EXPECT_TRUE(w.hasMouseTracking());
    EXPECT_EQ(w.focusPolicy(), Qt::ClickFocus);
    EXPECT_TRUE(w.pila_konce().empty());
    EXPECT_EQ(w._prierez(), nullptr);
}

TEST_F(Nc1Widget, Setters) {
    Nc1Pohlad w;
    const struct {
        const char* in;
        const char* stored;
    } modes[] = {{"retaz", "retaz"}, {"od0", "postupne"}, {"obe", "postupne"}, {"", "postupne"}};
    for (const auto& m : modes) {
        w.nastav_koty_x(m.in);
        EXPECT_EQ(w.stav()._koty_x, m.stored) << m.in;
    }

    w.nastav_meranie(QStringLiteral("roztec"));
    EXPECT_EQ(w.stav()._meranie, "roztec");
    EXPECT_EQ(w.cursor().shape(), Qt::CrossCursor);
    w.nastav_meranie(QString());
    EXPECT_FALSE(w.stav()._meranie);
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(w.stav()._mer_body.empty());

    w.nastav_pilu(true, 7);  // no range check: an unknown mode draws nothing
    EXPECT_EQ(w.stav()._pila, (std::array<int, 2>{0, 7}));
    w.nastav_skratit(true);
    EXPECT_TRUE(w.stav()._skratit);

    w.nastav_nc1(rect_part("FL", "B", "400", "200", "10"));
    ASSERT_TRUE(w.stav()._model);
    w.nastav_nc1("");
    EXPECT_FALSE(w.stav()._model);
    EXPECT_TRUE(w.stav()._chyby.isEmpty());
    EXPECT_TRUE(w.stav()._info.isEmpty());
    EXPECT_FALSE(w.stav()._part_ozn);
}

TEST_F(Nc1Widget, LoadingFilesMessagesAndPlates) {
    Nc1Pohlad w;
    // A plate keeps only its own outlines; the header rectangle of h goes.
    w.nastav_nc1(rect_part("FL10*200", "B", "400", "200", "10"));
    const Nc1Stav& s = w.stav();
    ASSERT_TRUE(s._model);
    ASSERT_EQ(s._model->views.size(), 1u);
    EXPECT_EQ(s._model->views[0].face, "v");
    EXPECT_TRUE(s._plech);
    ASSERT_TRUE(s._hdr);
    EXPECT_EQ(s._hdr->type_code, "B");
    EXPECT_EQ(s._text, rect_part("FL10*200", "B", "400", "200", "10"));

    // A file without operations keeps the reader's complaint as an error.
    w.nastav_nc1(nc1test::part_text("IPE200", "I", "1000", "200", "100", "EN\n"));
    EXPECT_TRUE(s._chyby.contains("Subor nema ziadne AK/IK/BO operacie"));
    ASSERT_TRUE(s._model);
    EXPECT_EQ(s._model->views.size(), 3u);
    EXPECT_FALSE(s._plech);
}

TEST_F(Nc1Widget, CutAwayFlangeOfAnISection) {
    // The bottom flange is a strip 12.5 high (1.5 tw + 0.5 with tw 8): its
    // view is dropped and the web, 20 mm short of the height, moves up.
    auto text = [](const char* strip) {
        return QStringLiteral("ST\n") +
               nc1test::header_rows({{1, "A1"}, {4, "P1"}, {6, "1"}, {7, "IPE200"}, {8, "I"}, {9, "1000"},
                                     {10, "200"}, {11, "100"}, {12, "10"}, {13, "8"}}) +
               QStringLiteral("\nAK\n  v 0 0\n  1000 0\n  1000 180\n  0 180\n  0 0\n"
                              "AK\n  u 0 40\n  1000 40\n  1000 %1\n  0 %1\n  0 40\n"
                              "BO\n  v 500 90 22\nEN\n")
                   .arg(QLatin1String(strip));
    };
    Nc1Pohlad w;
    w.nastav_nc1(text("52.5"));
    const Nc1Stav& s = w.stav();
    ASSERT_TRUE(s._model);
    QStringList faces;
    for (const auto& v : s._model->views) faces << v.face;
    EXPECT_EQ(faces, (QStringList{"o", "v"}));
    EXPECT_EQ(s._bez_pasnic, QSet<QString>{"u"});
    const FaceView& web = s._model->views[1];
    EXPECT_EQ(web.outlines[0].y_max(), 200);
    EXPECT_EQ(web.holes[0].y, 110);
    EXPECT_EQ(s._dno_stojiny, 20);
    // The side view is cut 0.3 mm above the web's bottom edge.
    paint(w);

    w.nastav_nc1(text("52.6"));
    EXPECT_TRUE(s._bez_pasnic.isEmpty());
    EXPECT_EQ(s._model->views.size(), 3u);
    EXPECT_EQ(s._dno_stojiny, 0.0);
}

TEST_F(Nc1Widget, ViewFromBehind) {
    const QString text = nc1test::part_text("IPE200", "I", "1000", "200", "100",
                                            "AK\n  v 0 0\n  1000 0\n  1000 200\n  0 200\n  0 0\n"
                                            "BO\n  v 500 40 18 0l 0 30\n  u 200 30 18\nEN\n");
    Nc1Pohlad fresh;
    fresh.nastav_nc1(text);
    ASSERT_TRUE(fresh.stav()._model);

    Nc1Pohlad w;
    w.nastav_nc1(text);
    w.nastav_vyber("v", 500, 40);
    EXPECT_EQ(w.stav()._vyber, (BodPlochy{"v", 500, 40}));
    w.nastav_zozadu(true);
    EXPECT_TRUE(w.stav()._zrk);
    // The slot seen from behind: its reference point is at the other end.
    EXPECT_EQ(w.stav()._vyber, (BodPlochy{"v", 500, 130}));
    EXPECT_EQ(w._zo_zadu("v", 500, 40), (BodPlochy{"v", 500, 160}));
    // The same option twice turns from a fresh parse, never twice.
    const DrawingModel turned = *w.stav()._model;
    w.nastav_zozadu(true);
    EXPECT_EQ(*w.stav()._model, turned);
    w.nastav_zozadu(false);
    EXPECT_FALSE(w.stav()._zrk);
    EXPECT_EQ(*w.stav()._model, *fresh.stav()._model);
    EXPECT_EQ(w.stav()._vyber_nc1, (BodPlochy{"v", 500, 40}));
    EXPECT_EQ(w._zo_zadu("v", 500, 40), (BodPlochy{"v", 500, 40}));
}

TEST_F(Nc1Widget, PageLayoutOfThePaint) {
    Nc1Pohlad w;
    // One view 200 mm wide of a part 2000 mm long in 800 x 600.
    w.nastav_nc1(rect_part("X", "SO", "2000", "200", "0"));
    paint(w, 800, 600);
    const Nc1Stav& s = w.stav();
    EXPECT_NEAR(s._sx, 0.338, 1e-12);
    EXPECT_EQ(s._sy, s._sx);
    EXPECT_EQ(s._x0, 84);
    ASSERT_EQ(s._pasy.size(), 1u);
    EXPECT_EQ(s._pasy[0].face, "v");
    EXPECT_EQ(s._pasy[0].top, 24);
    EXPECT_NEAR(s._pasy[0].bot, 91.6, 1e-9);
    EXPECT_EQ(s._okraj, (std::pair<double, double>{0.0, 800.0}));
    EXPECT_EQ(w._na_obrazovku("v", 1000, 100), QPointF(84 + 338, 91.6 - 33.8));
    EXPECT_FALSE(w._na_obrazovku("o", 1000, 100));
    EXPECT_EQ(w._sirka_plochy("v"), 200);
    EXPECT_EQ(w._sirka_plochy("o"), 0.0);

    // The same with a round section 200 mm across beside it.
    w.nastav_nc1(rect_part("RD200", "RU", "2000", "200", "200"));
    ASSERT_NE(w._prierez(), nullptr);
    paint(w, 800, 600);
    // (676 px less the gap and the side view's 40 px for its dimension.)
    EXPECT_NEAR(w.stav()._sx, 602.0 / 2200.0, 1e-12);
}

TEST_F(Nc1Widget, EmptyViewAndTheme) {
    Nc1Pohlad w;
    QImage img = paint(w, 400, 260);
    EXPECT_EQ(img.pixelColor(5, 5), QColor("#ffffff"));
    // The message is written in the middle, in the axis colour.
    int text = 0;
    for (int y = 110; y < 150; ++y)
        for (int x = 150; x < 250; ++x)
            if (img.pixelColor(x, y) != QColor("#ffffff")) ++text;
    EXPECT_GT(text, 20);
    nastav_temu(true);
    img = paint(w, 400, 260);
    nastav_temu(false);
    EXPECT_EQ(img.pixelColor(5, 5), QColor("#0b0f19"));
}

TEST_F(Nc1Widget, ShorteningAndSawCutArePainted) {
    Nc1Pohlad w;
    w.nastav_nc1(beam_12m());
    w.nastav_skratit(true);
    paint(w, 800, 400);
    EXPECT_EQ(w.stav()._zlomy.size(), 1u);
    ASSERT_TRUE(w.stav()._skrat);
    w.nastav_skratit(false);
    paint(w, 800, 400);
    EXPECT_FALSE(w.stav()._skrat);
    EXPECT_TRUE(w.stav()._zlomy.empty());

    // channel_pointed: the far end is a tip; the first cut along the main
    // edge reaches 106.67, the piece then measures that much.
    w.nastav_nc1(nc1test::part_text("U20", "U", "100", "20", "10",
                                    "AK\n  v 0 0\n  90 0\n  100 12\n  90 20\n  0 20\nEN\n"));
    EXPECT_EQ(w.pila_konce(), (std::map<bool, int>{{true, 2}}));
    QImage plain = paint(w);
    EXPECT_TRUE(w.stav()._pila_text.isEmpty());
    w.nastav_pilu(true, 1);
    const QImage cut = paint(w);
    EXPECT_EQ(w.stav()._pila_text, u"1. rez píly: 106.7 mm"_s);
    const QRect area(0, 0, 800, 500);
    EXPECT_EQ(pixels_of(plain, paleta().PILA, area), 0);
    EXPECT_GT(pixels_of(cut, paleta().PILA, area), 20);
}

QStringList nc1_widget_nc1_fixtures() {
    QStringList out;
    const QString root = testsupport::fixtures_dir();
    if (root.isEmpty()) return out;
    for (const char* folder : {"DSTV.Net", "dstv-rust", "dstvparser", "TOPSTEELCAD"}) {
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString lower = path.toLower();
            if (lower.endsWith(QLatin1String(".nc1")) || lower.endsWith(QLatin1String(".nc"))) out.append(path);
        }
    }
    out.sort();
    return out;
}

TEST_F(Nc1Widget, EveryFixturePaintsWithEachOption) {
    const QStringList files = testsupport::sweep(nc1_widget_nc1_fixtures());
    if (files.isEmpty()) GTEST_SKIP() << "fixtures not available";
    Nc1Pohlad w;
    int drawn = 0;
    for (const QString& path : files) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (int option = 0; option < 6; ++option) {
            w.nastav_zozadu(option & 1);
            w.nastav_skratit(option & 2);
            w.nastav_rozvin(option & 4);
            w.nastav_koty_x(option & 1 ? "retaz" : "postupne");
            w.nastav_pilu(false, option % 3);
            w.nastav_pilu(true, (option + 1) % 3);
            w.nastav_nc1(text);
            const Nc1Stav& s = w.stav();
            // No load fails (a failure leaves no model and its reason).
            ASSERT_TRUE(s._model) << path.toStdString() << ": " << s._chyby.join("; ").toStdString();
            const QImage img = paint(w, 900, 560);
            if (!s._model->views.empty()) {
                ++drawn;
                ASSERT_FALSE(s._pasy.empty()) << path.toStdString();
                const Pas& band = s._pasy.front();
                const QRect area(ML, int(band.top), 900 - ML - MR, std::max(1, int(band.bot - band.top)));
                EXPECT_LT(pixels_of(img, paleta().BG, area), area.width() * area.height())
                    << path.toStdString() << " option " << option;
            }
        }
    }
    EXPECT_GT(drawn, 0);
}

}  // namespace

}  // namespace nc1_widget_test
