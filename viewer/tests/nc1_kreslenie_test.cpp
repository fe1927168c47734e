// The NC1 drawing painted: loading of tubes and cut-away flanges, the page
// layout, one face view with its hole symbols, projections, bends and
// marking, the measuring overlay, mouse and keys; recorded through a paint
// device that logs every primitive, and a few reference images.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPolygonF>
#include <QImage>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "platform/nastavenia.hpp"
#include "nc1/parser.hpp"
#include "testsupport/fixtures.hpp"
#include "viewer/nc1_kreslenie/format.hpp"
#include "viewer/nc1_kreslenie/kreslenie.hpp"
#include "viewer/nc1_kreslenie/pohlad/pohlad.hpp"
#include "viewer/nc1_kreslenie/obrys.hpp"
#include "nc1_vzorky.hpp"
#include "nc1_zaznam.hpp"
#include "web3d_support.hpp"

namespace nc1_kreslenie_test {

using namespace viewer::nc1_kreslenie;

using viewer::nc1_kreslenie::pohlad::BodNaMm;
using viewer::nc1_kreslenie::pohlad::Nc1Pohlad;

namespace {

class Nc1Kreslenie : public ::testing::Test {
protected:
    void SetUp() override {
        platform::oznac_testovaci_beh();
        web3d_test::aplikacia();
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(9);
        QApplication::setFont(f);
    }
};

using namespace Qt::StringLiterals;

using nc1_zaznam::Kus;
using Nc1KreslenieDruh = nc1_zaznam::Kus::Druh;

QImage obraz(Nc1Pohlad& w, int sirka = 900, int vyska = 560) {
    QImage img(sirka, vyska, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    QPainter p(&img);
    w.vykresli(p, QRectF(0, 0, sirka, vyska));
    p.end();
    return img;
}

// Everything one paint draws, in order. A text that falls back to another
// font for some characters comes in several runs on one baseline, each
// starting where the one before ends: they are joined into one.
std::vector<Kus> nc1_kreslenie_zaznam(Nc1Pohlad& w, int sirka = 900, int vyska = 560) {
    nc1_zaznam::Zariadenie z(sirka, vyska);
    QPainter p(&z);
    w.vykresli(p, QRectF(0, 0, sirka, vyska));
    p.end();
    std::vector<Kus> out;
    for (const Kus& k : z.kusy()) {
        if (k.druh == Nc1KreslenieDruh::Text && !out.empty() && out.back().druh == Nc1KreslenieDruh::Text &&
            out.back().poloha.y() == k.poloha.y() && out.back().transformacia == k.transformacia &&
            k.poloha.x() > out.back().poloha.x() &&
            std::fabs(k.poloha.x() - out.back().poloha.x() -
                      QFontMetricsF(out.back().pismo).horizontalAdvance(out.back().text)) < 1.0) {
            out.back().text += k.text;
            continue;
        }
        out.push_back(k);
    }
    return out;
}

bool pero(const Kus& k, const QColor& c, double sirka, Qt::PenStyle styl = Qt::SolidLine) {
    return k.pero.color() == c && std::fabs(k.pero.widthF() - sirka) < 1e-9 && k.pero.style() == styl &&
           k.pero.isCosmetic();
}

template <class F>
std::vector<Kus> vyber(const std::vector<Kus>& kusy, F&& f) {
    std::vector<Kus> out;
    for (const Kus& k : kusy)
        if (f(k)) out.push_back(k);
    return out;
}

std::vector<Kus> nc1_kreslenie_texty(const std::vector<Kus>& kusy, const QString& t) {
    return vyber(kusy, [&](const Kus& k) { return k.druh == Nc1KreslenieDruh::Text && k.text == t; });
}

bool zvisla(const Kus& k, double x, double y1, double y2, double tol = 1e-6) {
    if (k.druh != Nc1KreslenieDruh::Ciara) return false;
    const QLineF& l = k.ciara;
    return std::fabs(l.x1() - x) < tol && std::fabs(l.x2() - x) < tol &&
           std::fabs(std::min(l.y1(), l.y2()) - std::min(y1, y2)) < tol &&
           std::fabs(std::max(l.y1(), l.y2()) - std::max(y1, y2)) < tol;
}

// The first band of a face in the last paint.
const Pas& pas(const Nc1Pohlad& w, const char* face) {
    for (const Pas& p : w.stav()._pasy)
        if (p.face == QLatin1String(face)) return p;
    throw std::runtime_error("no band");
}


QString rura_text(const char* D, const QString& bloky, const char* uhly[4] = nullptr) {
    return nc1_vzorky::hlavicka("RO", "RO", "1000", D, "5", "", "", uhly) + bloky + QStringLiteral("EN\n");
}

TEST_F(Nc1Kreslenie, LoadingRoundTubes) {
    Nc1Pohlad w;
    const Nc1Stav& s = w.stav();
    // A shell with a notch and a window: the side view and the turned view.
    w.nastav_nc1(nc1_vzorky::rura());
    ASSERT_TRUE(s._model);
    ASSERT_EQ(s._model->views.size(), 2u);
    const FaceView& bok = s._model->views[0];
    const FaceView& bok90 = s._model->views[1];
    EXPECT_EQ(bok.face, "v");
    EXPECT_EQ(bok.nazov, u"bočný pohľad"_s);
    EXPECT_EQ(bok90.face, "v90");
    EXPECT_EQ(bok90.nazov, u"pootočené o 90°"_s);
    EXPECT_EQ(s._info, u"rúra — plášť z NC1 (ako Tekla): bočný pohľad a pootočený o 90°, výrezy a štrbiny " u"vpredu plnou, vzadu čiarkovane"_s);
    EXPECT_FALSE(s._plech);
    EXPECT_EQ(s._hdr->type_code, "RO");
    EXPECT_TRUE(s._part_ozn);
    // The silhouette keeps the notch at the bottom of the side view.
    EXPECT_EQ(bok.outlines[0].points[3].y, 15);
    EXPECT_EQ(bok.width, 100);
    EXPECT_FALSE(bok.plast_viditelne.empty());
    EXPECT_FALSE(bok.plast_skryte.empty());
    ASSERT_EQ(bok.plast_diery.size(), 3u);
    EXPECT_TRUE(bok.plast_diery[0].visible);
    EXPECT_FALSE(bok.plast_diery[1].visible);
    EXPECT_NEAR(bok90.plast_diery[0].z, 100, 1e-9);  // the seam at the top edge of the turned view
    // A view from behind leaves a tube as it is.
    w.nastav_zozadu(true);
    EXPECT_FALSE(s._zrk);
    EXPECT_EQ(s._model->views[0].plast_diery.size(), 3u);
    w.nastav_zozadu(false);

    // Unrolled: a plate as wide as the circumference.
    w.nastav_rozvin(true);
    ASSERT_EQ(s._model->views.size(), 1u);
    EXPECT_EQ(s._hdr->type_code, "B");
    EXPECT_EQ(s._hdr->height, 314.16);
    EXPECT_FALSE(s._plech);
    EXPECT_EQ(s._info, u"rúra — rozvinutý plášť tak, ako je v NC1 (šírka π·D)"_s);
    const QString ak12 = QStringLiteral(
        "AK\n  v 0 0\n  1000 0\n  1000 189.44\n  0 189.44\n  0 120\n  30 120\n  30 60\n  0 60\n"
        "  0 50\n  20 50\n  20 40\n  0 0\n");
    w.nastav_nc1(rura_text("60.3", ak12));
    EXPECT_EQ(s._hdr->height, 189.44);
    // Holes alone are not unrolled: the shell's rectangle gives the outline
    // and no shell lines.
    w.nastav_nc1(rura_text("100", "BO\n  v 500 0 20\n"));
    ASSERT_EQ(s._model->views.size(), 2u);
    EXPECT_TRUE(s._model->views[0].plast_viditelne.empty());
    EXPECT_EQ(s._model->views[0].plast_diery.size(), 1u);
    w.nastav_rozvin(false);

    // Only the header's cut angles: the outline of the cut tube as a plate.
    w.nastav_nc1(nc1_vzorky::rura_uhly());
    ASSERT_EQ(s._model->views.size(), 1u);
    EXPECT_EQ(s._hdr->type_code, "B");
    EXPECT_NEAR(s._model->views[0].outlines[0].points[0].x, 57.7350, 1e-4);
    EXPECT_EQ(s._info, u"rúra — stojina 30° / 0°, pásnica 0° / 0°; v NC1 rozvinutý plášť ako Tekla — zobrazená " u"bočná silueta"_s);
    static const char* uhly[4] = {"-12.5", "45", "0", "0.000001"};
    w.nastav_nc1(rura_text("100", "", uhly));
    EXPECT_EQ(s._info, u"rúra — stojina -12.5° / 45°, pásnica 0° / 1e-06°; rez len v hlavičke (DSTV) — " u"zobrazená bočná silueta"_s);
    for (const QString& e : s._chyby) EXPECT_FALSE(e.startsWith("Subor nema")) << e.toStdString();
    // An angle of 1e-6 is no cut: the tube goes the general way.
    static const char* skoro[4] = {"0.000001", "0", "0", "0"};
    w.nastav_nc1(rura_text("100", "AK\n  v 0 0\n  1000 0\n  1000 314.16\n  0 314.16\n  0 0\n", skoro));
    EXPECT_EQ(s._hdr->type_code, "RO");
    EXPECT_TRUE(s._info.isEmpty());
    EXPECT_TRUE(s._model->views[0].nazov.isEmpty());
}

// An I-section whose top flange is cut away in the file: from behind it is
// the bottom flange, and the web is moved up by 20 mm.
QString bez_hornej_pasnice() {
    return nc1_vzorky::hlavicka("IPE200", "I", "1000", "200", "100", "10", "8") +
           QStringLiteral(
               "AK\n  v 0 20\n  1000 20\n  1000 200\n  0 200\n  0 20\n"
               "AK\n  o 0 40\n  1000 40\n  1000 52.5\n  0 52.5\n  0 40\n"
               "BO\n  v 500 90 22\n  v 700 60 18 0l 30 10 0\nEN\n");
}

TEST_F(Nc1Kreslenie, MovedWebReportsFileCoordinates) {
    Nc1Pohlad w;
    const Nc1Stav& s = w.stav();
    w.nastav_nc1(bez_hornej_pasnice());
    EXPECT_EQ(s._bez_pasnic, QSet<QString>{"o"});
    EXPECT_EQ(s._posun_stojiny, 0.0);
    w.nastav_zozadu(true);
    EXPECT_EQ(s._bez_pasnic, QSet<QString>{"u"});
    EXPECT_EQ(s._posun_stojiny, 20.0);
    const FaceView& v = s._model->views.back();
    ASSERT_EQ(v.face, "v");
    EXPECT_EQ(v.holes[0].y, 130);  // 200 - 90, moved up by 20
    EXPECT_EQ(s._dno_stojiny, 20);
    // Selection from outside and the measuring rows speak the file's terms.
    w.nastav_vyber("v", 500, 90);
    EXPECT_EQ(s._vyber, (BodPlochy{"v", 500, 130}));
    w.nastav_vyber("v", 700, 60);  // the slot: its reference point is at the other end from behind
    EXPECT_EQ(s._vyber, (BodPlochy{"v", 700, 150}));
    EXPECT_EQ(w._do_nc1("v", 500, 130), (BodPlochy{"v", 500, 90}));
    EXPECT_EQ(w._z_nc1("v", 500, 90), (BodPlochy{"v", 500, 130}));
    obraz(w);
    QImage img(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    EXPECT_EQ(w._kresli_od_hran(p, "v", 500, 130)[0], u"plocha v:  x = 500.00   y = 90.00 mm"_s);
    // From the front nothing is moved.
    w.nastav_zozadu(false);
    EXPECT_EQ(w._do_nc1("v", 500, 90), (BodPlochy{"v", 500, 90}));
    EXPECT_EQ(s._vyber, (BodPlochy{"v", 700, 60}));
}

// With only the bottom flange cut away the web (0 .. 180 in the file) is
// drawn moved up by 20 mm to meet the full height of 200; its points are
// measured from the file's band: a hole at y 90 is 90 from the other edge,
// never 110.
TEST_F(Nc1Kreslenie, MovedWebMeasuresTheOtherEdgeOnTheFileBand) {
    const QString bez_spodnej = nc1_vzorky::hlavicka("IPE200", "I", "1000", "200", "100", "10", "8") +
                                QStringLiteral(
                                    "AK\n  v 0 0\n  1000 0\n  1000 180\n  0 180\n  0 0\n"
                                    "AK\n  u 0 40\n  1000 40\n  1000 52\n  0 52\n  0 40\n"
                                    "BO\n  v 500 90 22\n  v 700 30 18\nEN\n");
    const QString cely = nc1_vzorky::hlavicka("IPE200", "I", "1000", "200", "100", "10", "8") +
                         QStringLiteral("BO\n  v 500 90 22\n  v 700 30 18\nEN\n");
    const struct {
        const QString* text;
        double x, y;  // the file's point
        const char* riadok;
    } pripady[] = {
        {&bez_spodnej, 500, 90, "od hrany y=0: 90.00  ·  od druhej hrany: 90.00"},
        {&bez_spodnej, 700, 30, "od hrany y=0: 30.00  ·  od druhej hrany: 150.00"},
        {&cely, 500, 90, "od hrany y=0: 90.00  ·  od druhej hrany: 110.00"},
    };
    QImage img(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    for (const auto& c : pripady) {
        Nc1Pohlad w;
        w.nastav_nc1(*c.text);
        obraz(w);
        const BodPlochy b = w._z_nc1("v", c.x, c.y);
        const QStringList riadky = w._kresli_od_hran(p, b.face, b.x, b.y);
        ASSERT_EQ(riadky.size(), 3);
        EXPECT_EQ(riadky[2], base::to_q(c.riadok)) << c.x;
    }
}

TEST_F(Nc1Kreslenie, PlateFaceView) {
    Nc1Pohlad w;
    w.nastav_nc1(nc1_vzorky::plech());
    const std::vector<Kus> k = nc1_kreslenie_zaznam(w);
    const Paleta& c = paleta();
    const Nc1Stav& s = w.stav();
    auto X = [&](double x) { return s._x0 + s._sx * x; };
    auto Y = [&](double y) { return pas(w, "v").bot - s._sy * y; };
    // A plate has no face letter; nothing is ever filled but labels and
    // the arrowheads of cut angles.
    EXPECT_TRUE(nc1_kreslenie_texty(k, "v").empty());
    for (const Kus& q : k)
        if (q.druh != Nc1KreslenieDruh::Obdlznik && q.druh != Nc1KreslenieDruh::Text &&
            !(q.druh == Nc1KreslenieDruh::Cesta && q.stetec.color() == c.DIM && q.obdlznik.width() < 7)) {
            EXPECT_EQ(q.stetec.style(), Qt::NoBrush);
        }

    // The outline as one closed path, the R18 corner sampled into it.
    const auto obrysy = vyber(k, [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Cesta && pero(q, c.FG, 2); });
    ASSERT_EQ(obrysy.size(), 2u);  // the outline and the circular cut-out
    EXPECT_NEAR(obrysy[0].obdlznik.left(), X(0), 1e-9);
    EXPECT_NEAR(obrysy[0].obdlznik.right(), X(400), 1e-9);
    EXPECT_NEAR(obrysy[0].obdlznik.top(), Y(200), 1e-9);
    // The middle of the R18 arc is a point of the path.
    const QPointF stred_oblua(X(382 + 18 * std::cos(0.25 * std::numbers::pi)),
                               Y(182 + 18 * std::sin(0.25 * std::numbers::pi)));
    EXPECT_TRUE(std::any_of(obrysy[0].body.begin(), obrysy[0].body.end(), [&](const QPointF& q) {
        return QLineF(q, stred_oblua).length() < 1e-6;
    }));
    // The bevel on the bottom edge: its second edge 10 mm inside, solid.
    const auto ukosy = vyber(k, [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Ciara && pero(q, c.FG, 1.4); });
    ASSERT_EQ(ukosy.size(), 1u);
    EXPECT_NEAR(ukosy[0].ciara.y1(), Y(10), 1e-9);

    // Hole symbols: plain circles, the blind hole dashed, the countersunk
    // one thin, the tapped ones with an inner circle and the open arc, the
    // slot as a stadium, the marked point as a cross.
    const double r22 = s._sx * 11;
    auto elipsy = [&](const QColor& farba, double hr, Qt::PenStyle st, double r) {
        return vyber(k, [&](const Kus& q) {
            return q.druh == Nc1KreslenieDruh::Elipsa && pero(q, farba, hr, st) && std::fabs(q.obdlznik.width() / 2 - r) < 1e-9;
        });
    };
    EXPECT_EQ(elipsy(c.FG, 1.6, Qt::SolidLine, r22).size(), 2u);
    ASSERT_EQ(elipsy(c.FG, 1.6, Qt::DashLine, s._sx * 9).size(), 1u);
    EXPECT_EQ(elipsy(c.FG, 1.0, Qt::SolidLine, s._sx * 10).size(), 1u);
    EXPECT_EQ(elipsy(c.FG, 1.6, Qt::SolidLine, 0.85 * s._sx * 8).size(), 2u);
    const auto oblukove = vyber(k, [&](const Kus& q) {
        return q.druh == Nc1KreslenieDruh::Cesta && pero(q, c.FG, 1.0) && std::fabs(q.obdlznik.width() - 2 * s._sx * 8) < 0.01;
    });
    EXPECT_EQ(oblukove.size(), 2u);
    const auto ovaly = vyber(k, [&](const Kus& q) {
        return q.druh == Nc1KreslenieDruh::Cesta && pero(q, c.FG, 1.6) && std::fabs(q.obdlznik.width() - s._sx * 58) < 1e-6;
    });
    ASSERT_EQ(ovaly.size(), 1u);
    EXPECT_NEAR(ovaly[0].obdlznik.center().x(), X(270), 1e-9);
    EXPECT_NEAR(ovaly[0].obdlznik.height(), s._sy * 18, 1e-6);
    // Centre lines of the circular cut-out reach 4 px beyond it.
    const auto osi = vyber(k, [&](const Kus& q) { return pero(q, c.AXIS, 1, Qt::DashDotLine); });
    EXPECT_TRUE(std::any_of(osi.begin(), osi.end(), [&](const Kus& q) {
        return zvisla(q, X(335), Y(100) - s._sy * 15 - 4, Y(100) + s._sy * 15 + 4);
    }));

    // Marking: five punch points and the point of the hole type m as
    // crosses, the powder line as two dashed segments, the inscription at
    // its height to scale and turned by 30°.
    const auto krize = vyber(k, [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Ciara && pero(q, c.MARK, 1.6); });
    EXPECT_EQ(krize.size(), 12u);
    const auto pu = vyber(k, [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Ciara && pero(q, c.MARK, 1.4, Qt::DashLine); });
    ASSERT_EQ(pu.size(), 2u);
    EXPECT_EQ(pu[0].ciara.p1(), QPointF(X(140), Y(110)));
    EXPECT_EQ(pu[1].ciara.p2(), QPointF(X(180), Y(80)));
    const auto pos = nc1_kreslenie_texty(k, "POS1");
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0].pismo.pixelSize(), cele(std::max(9.0, s._sy * 20)));
    EXPECT_EQ(pos[0].transformacia.map(QPointF(0, 0)), QPointF(X(40), Y(30)));
    EXPECT_NEAR(std::atan2(pos[0].transformacia.m12(), pos[0].transformacia.m11()) * 180 / std::numbers::pi, -30,
                1e-9);

    // The bend: a dashed line across, the zone edges 11.781 mm either side
    // (drawn: more than 3 px), the label along it and its record.
    const auto ohyb = vyber(k, [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Ciara && pero(q, c.MARK, 1.6, Qt::DashLine); });
    ASSERT_EQ(ohyb.size(), 1u);
    EXPECT_TRUE(zvisla(ohyb[0], X(160), Y(0), Y(200)));
    const auto zona = vyber(k, [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Ciara && pero(q, c.MARK, 0.8, Qt::DotLine); });
    ASSERT_EQ(zona.size(), 2u);
    EXPECT_NEAR(zona[0].ciara.x1(), X(160 + 11.781), 1e-2);
    EXPECT_NEAR(zona[1].ciara.x1(), X(160 - 11.781), 1e-2);
    EXPECT_EQ(nc1_kreslenie_texty(k, u"ohyb 90° R10"_s).size(), 1u);
    EXPECT_EQ(std::count(s._kotovane.begin(), s._kotovane.end(), Kotovane{"v", "ohyb", 90.0}), 1);
}

TEST_F(Nc1Kreslenie, ProjectionsFaceLettersAndSelection) {
    Nc1Pohlad w;
    w.nastav_nc1(nc1_vzorky::ipe200());
    std::vector<Kus> k = nc1_kreslenie_zaznam(w);
    const Paleta& c = paleta();
    const Nc1Stav& s = w.stav();
    auto X = [&](double x) { return s._x0 + s._sx * x; };
    const Pas& v = pas(w, "v");
    auto Y = [&](double y) { return v.bot - s._sy * y; };
    // The top flange's hole Ø22 at x 100 through the flange band of the web
    // view, its axis 4 px beyond both edges.
    const auto hrany = vyber(k, [&](const Kus& q) { return pero(q, c.FG, 1, Qt::DashLine); });
    for (double x : {89.0, 111.0})
        EXPECT_TRUE(std::any_of(hrany.begin(), hrany.end(), [&](const Kus& q) { return zvisla(q, X(x), Y(191.5), Y(200)); }))
            << x;
    const auto osi = vyber(k, [&](const Kus& q) { return pero(q, c.AXIS, 1, Qt::DashDotLine); });
    EXPECT_TRUE(std::any_of(osi.begin(), osi.end(),
                            [&](const Kus& q) { return zvisla(q, X(100), Y(191.5) + 4, Y(200) - 4); }));
    // The bottom flange's slot: edges at 191 and 239, axis at 215.
    for (double x : {191.0, 239.0})
        EXPECT_TRUE(std::any_of(hrany.begin(), hrany.end(), [&](const Kus& q) { return zvisla(q, X(x), Y(0), Y(8.5)); }))
            << x;
    EXPECT_TRUE(std::any_of(osi.begin(), osi.end(), [&](const Kus& q) { return zvisla(q, X(215), Y(0) + 4, Y(8.5) - 4); }));
    // The web's holes across the middle of the flange views (y 47.2..52.8).
    const Pas& o = pas(w, "o");
    EXPECT_TRUE(std::any_of(hrany.begin(), hrany.end(), [&](const Kus& q) {
        return zvisla(q, X(89), o.top + s._sy * 47.2, o.top + s._sy * 52.8);
    }));
    // Face letters in circles left of the part.
    QStringList pismena;
    for (const Kus& q : k)
        if (q.druh == Nc1KreslenieDruh::Text && q.text.size() == 1 && q.text[0].isLetter()) pismena << q.text;
    EXPECT_EQ(pismena, (QStringList{"o", "v", "u"}));
    EXPECT_FALSE(vyber(k, [&](const Kus& q) {
                     return q.druh == Nc1KreslenieDruh::Elipsa && pero(q, c.AXIS, 1.0) && q.obdlznik.center().x() == 12;
                 }).empty());

    // The selected hole: 3 px in the selection colour, its projection too.
    w.nastav_vyber("o", 100, 25);
    k = nc1_kreslenie_zaznam(w);
    const auto sel = vyber(k, [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Elipsa && pero(q, c.SEL, 3); });
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_NEAR(sel[0].obdlznik.center().x(), X(100), 1e-9);
    EXPECT_EQ(vyber(k, [&](const Kus& q) { return pero(q, c.SEL, 2, Qt::DashLine); }).size(), 2u);
    EXPECT_EQ(vyber(k, [&](const Kus& q) { return pero(q, c.SEL, 1, Qt::DashDotLine); }).size(), 1u);
    w.nastav_vyber("o", 100, 25.05);  // 0.05 mm off: not selected
    k = nc1_kreslenie_zaznam(w);
    EXPECT_TRUE(vyber(k, [&](const Kus& q) { return pero(q, c.SEL, 3); }).empty());

    // From behind the flanges change places: the bands keep their order,
    // their letters name the file's faces.
    w.nastav_zozadu(true);
    k = nc1_kreslenie_zaznam(w);
    pismena.clear();
    for (const Kus& q : k)
        if (q.druh == Nc1KreslenieDruh::Text && q.text.size() == 1 && q.text[0].isLetter()) pismena << q.text;
    EXPECT_EQ(pismena, (QStringList{"u", "v", "o"}));
}

TEST_F(Nc1Kreslenie, OutlinePastTheFlangeIsCutAtItsEdge) {
    const QString text = nc1_vzorky::hlavicka("IPE200", "I", "1000", "200", "100", "8.5", "5.6") +
                         QStringLiteral("AK\n  o 0 0\n  1000 0\n  1000 100\n  600 100\n  600 104\n  560 104\n"
                                        "  560 100\n  0 100\n  0 0\nEN\n");
    Nc1Pohlad w;
    w.nastav_nc1(text);
    const std::vector<Kus> k = nc1_kreslenie_zaznam(w);
    const Paleta& c = paleta();
    const Pas& o = pas(w, "o");
    const double sy = w.stav()._sy;
    // Every outline reaching its nominal edges is cut 0.75 px inside them:
    // the bump of the top flange ends in a straight edge there.
    const auto polygony = vyber(k, [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Polygon && pero(q, c.FG, 2); });
    ASSERT_EQ(polygony.size(), 3u);
    EXPECT_NEAR(polygony[0].obdlznik.top(), o.top + 0.75, 1e-6);
    EXPECT_NEAR(polygony[0].obdlznik.bottom(), o.top + sy * 100 - 0.75, 1e-6);
    const double koniec = w.stav()._x0 + w.stav()._sx * 1000 + 1;  // the side view lies beyond
    EXPECT_TRUE(vyber(k, [&](const Kus& q) {
                    return q.druh == Nc1KreslenieDruh::Cesta && pero(q, c.FG, 2) && q.obdlznik.right() < koniec;
                }).empty());
    // A plate has no such band: its outline is one path.
    Nc1Pohlad plech;
    plech.nastav_nc1(nc1_vzorky::plech());
    EXPECT_TRUE(vyber(nc1_kreslenie_zaznam(plech), [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Polygon; }).empty());
}

TEST_F(Nc1Kreslenie, HollowSectionChannelAndAngle) {
    const Paleta& c = paleta();
    {
        // The far wall's holes as dashed ellipses: h in v, u in o.
        Nc1Pohlad w;
        w.nastav_nc1(nc1_vzorky::jakel());
        const std::vector<Kus> k = nc1_kreslenie_zaznam(w);
        const Nc1Stav& s = w.stav();
        const auto daleke = vyber(k, [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Elipsa && pero(q, c.FG, 1, Qt::DashLine); });
        ASSERT_EQ(daleke.size(), 4u);
        EXPECT_NEAR(daleke[0].obdlznik.center().x(), s._x0 + s._sx * 550, 1e-9);  // u's hole in the o view
        EXPECT_NEAR(daleke[0].obdlznik.center().y(), pas(w, "o").top + s._sy * 30, 1e-9);
        EXPECT_NEAR(daleke[1].obdlznik.center().x(), s._x0 + s._sx * 250, 1e-9);  // h's hole in the v view
        // The walls are 4 thick (the flange thickness stands in for the web's).
        const auto hrany = vyber(k, [&](const Kus& q) { return pero(q, c.FG, 1, Qt::DashLine) && q.druh == Nc1KreslenieDruh::Ciara; });
        const Pas& v = pas(w, "v");
        EXPECT_TRUE(std::any_of(hrany.begin(), hrany.end(), [&](const Kus& q) {
            return zvisla(q, s._x0 + s._sx * 394, v.bot - s._sy * 96, v.bot - s._sy * 100);
        }));
    }
    {
        // A channel's web in its flange views moves to the other edge from
        // behind.
        Nc1Pohlad w;
        w.nastav_nc1(nc1_vzorky::u200());
        w.nastav_zozadu(true);
        const std::vector<Kus> k = nc1_kreslenie_zaznam(w);
        const Nc1Stav& s = w.stav();
        const Pas& o = pas(w, "o");
        const auto hrany = vyber(k, [&](const Kus& q) { return pero(q, c.FG, 1, Qt::DashLine) && q.druh == Nc1KreslenieDruh::Ciara; });
        EXPECT_TRUE(std::any_of(hrany.begin(), hrany.end(), [&](const Kus& q) {
            return zvisla(q, s._x0 + s._sx * 89, o.top + s._sy * (75 - 8.5), o.top + s._sy * 75);
        }));
    }
    {
        // An angle's other leg in each view; the slot across leg v.
        Nc1Pohlad w;
        w.nastav_nc1(nc1_vzorky::uholnik());
        const std::vector<Kus> k = nc1_kreslenie_zaznam(w);
        const Nc1Stav& s = w.stav();
        const Pas& v = pas(w, "v");
        const auto hrany = vyber(k, [&](const Kus& q) { return pero(q, c.FG, 1, Qt::DashLine) && q.druh == Nc1KreslenieDruh::Ciara; });
        EXPECT_TRUE(std::any_of(hrany.begin(), hrany.end(), [&](const Kus& q) {
            return zvisla(q, s._x0 + s._sx * 191, v.bot, v.bot - s._sy * 8);
        }));
        const auto ovaly = vyber(k, [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Cesta && pero(q, c.FG, 1.6); });
        ASSERT_EQ(ovaly.size(), 1u);  // a stadium across the face, centred on the slot's middle
        EXPECT_NEAR(ovaly[0].obdlznik.height(), s._sy * 28, 1e-6);
        EXPECT_NEAR(ovaly[0].obdlznik.center().y(), v.bot - s._sy * 35, 1e-6);
    }
}

// A part mark 5 mm above the bottom edge of a 300 x 100 plate, its letter
// height and text in one token: in front it stands on its point, from behind
// (its point 5 mm below the top edge) it hangs from it, the mirror image of
// its place, and never runs off the plate.
TEST_F(Nc1Kreslenie, AMarkSeenFromBehindStaysOnThePart) {
    const QString text = nc1_vzorky::hlavicka("PL10", "B", "300", "100", "10") +
                         QStringLiteral(
                             "AK\n  v 0 0 0\n    300 0 0\n    300 100 0\n    0 100 0\n    0 0 0\n"
                             "SI\n  v 20 5 0 10rP7\nEN\n");
    QRectF box[2];
    QPointF at[2];
    double descent = 0.0;
    for (const bool behind : {false, true}) {
        Nc1Pohlad w;
        w.resize(900, 560);
        w.nastav_zozadu(behind);
        w.nastav_nc1(text);
        const std::vector<Kus> k = nc1_kreslenie_texty(nc1_kreslenie_zaznam(w), QStringLiteral("P7"));
        ASSERT_EQ(k.size(), 1u) << behind;
        const QFontMetricsF fm(k[0].pismo);
        box[behind] = k[0].transformacia.mapRect(
            QRectF(k[0].poloha.x(), k[0].poloha.y() - fm.ascent(), fm.horizontalAdvance("P7"), fm.height()));
        at[behind] = k[0].transformacia.map(QPointF(0, 0));
        descent = fm.descent();
    }
    // In front the text stands on its point, from behind it hangs from it.
    EXPECT_NEAR(box[0].bottom(), at[0].y() + descent, 0.5);
    EXPECT_NEAR(box[1].top(), at[1].y() - descent, 0.5);
    EXPECT_GT(box[1].bottom(), at[1].y() + 10);
    // The plate's edges from the two points, 90 mm apart.
    const double sy = (at[0].y() - at[1].y()) / 90.0, top = at[1].y() - 5 * sy, bottom = at[0].y() + 5 * sy;
    ASSERT_GT(sy, 0.0);
    for (const QRectF& b : box) {
        EXPECT_GE(b.top(), top - 0.5);
        EXPECT_LE(b.bottom(), bottom + 0.5);
    }
}

TEST_F(Nc1Kreslenie, TubeSideViewsShellLinesAndNoMarking) {
    // The shell views with a punch block and an inscription on face v.
    QString text = nc1_vzorky::rura();
    text.replace("EN\n", "KO\n  v 100 20\nSI\n  v 100 20 0 10 TEXT\nEN\n");
    Nc1Pohlad w;
    w.nastav_nc1(text);
    const std::vector<Kus> k = nc1_kreslenie_zaznam(w);
    const Paleta& c = paleta();
    const Nc1Stav& s = w.stav();
    EXPECT_TRUE(vyber(k, [&](const Kus& q) { return pero(q, c.MARK, 1.6); }).empty());
    EXPECT_TRUE(nc1_kreslenie_texty(k, "TEXT").empty());
    EXPECT_TRUE(nc1_kreslenie_texty(k, "v").empty());  // captioned views have no face letter
    // Shell lines: front solid 1.4, back dashed 1.
    const FaceView& bok = s._model->views[0];
    EXPECT_EQ(vyber(k, [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Cesta && pero(q, c.FG, 1.4); }).size(),
              s._model->views[0].plast_viditelne.size() + s._model->views[1].plast_viditelne.size());
    EXPECT_FALSE(vyber(k, [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Cesta && pero(q, c.FG, 1, Qt::DashLine); }).empty());
    // Shell holes: the front one solid 1.6 at its projected height, the
    // back one dashed, each with a vertical centre line 4 px beyond.
    const Pas& v = pas(w, "v");
    const ShellHole& predna = bok.plast_diery[0];
    const auto diery = vyber(k, [&](const Kus& q) {
        return q.druh == Nc1KreslenieDruh::Cesta && pero(q, c.FG, 1.6) &&
               std::fabs(q.obdlznik.center().x() - (s._x0 + s._sx * predna.x)) < 1e-6 &&
               q.obdlznik.center().y() < v.bot;
    });
    ASSERT_EQ(diery.size(), 1u);
    EXPECT_NEAR(diery[0].obdlznik.height(), std::max(s._sy * predna.ph, 1.0), 1e-6);
    EXPECT_NEAR(diery[0].obdlznik.center().y(), v.bot - s._sy * predna.z, 1e-6);
    const auto osi = vyber(k, [&](const Kus& q) { return pero(q, c.AXIS, 1, Qt::DashDotLine); });
    const double X = s._x0 + s._sx * predna.x, Y = v.bot - s._sy * predna.z, hh = s._sy * predna.ph / 2;
    EXPECT_TRUE(std::any_of(osi.begin(), osi.end(), [&](const Kus& q) { return zvisla(q, X, Y - hh - 4, Y + hh + 4); }));
    EXPECT_FALSE(vyber(k, [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Cesta && pero(q, c.FG, 1, Qt::DashLine) &&
                                                     std::fabs(q.obdlznik.center().x() - (s._x0 + s._sx * 300)) < 1e-6; })
                     .empty());
    // The note line shows the tube's text.
    EXPECT_EQ(nc1_kreslenie_texty(k, s._info).size(), 1u);
}

// A plate L x W, 10 thick, with the given holes (x, y, diameter) on face v.
QString doska_s_dierami(double L, double W, const std::vector<std::array<double, 3>>& diery) {
    QString t = nc1_vzorky::hlavicka("PL10", "B", qPrintable(QString::number(L)), qPrintable(QString::number(W)), "10") +
                QStringLiteral("AK\n  v 0 0\n  %1 0\n  %1 %2\n  0 %2\n  0 0\nBO\n").arg(L).arg(W);
    t.reserve(t.size() + 28 * static_cast<qsizetype>(diery.size()));
    for (const auto& [x, y, d] : diery)
        t += QStringLiteral("  v %1 %2 %3\n").arg(x, 0, 'f', 2).arg(y, 0, 'f', 2).arg(d, 0, 'f', 2);
    return t + QStringLiteral("EN\n");
}

// n holes of diameter d spread over a grid of `stlpcov` columns of the plate.
std::vector<std::array<double, 3>> mriezka(int n, int stlpcov, double L, double W, double d) {
    std::vector<std::array<double, 3>> out;
    const int riadkov = (n + stlpcov - 1) / stlpcov;
    for (int i = 0; i < n; ++i)
        out.push_back({d + (L - 2 * d) * (i % stlpcov) / std::max(1, stlpcov - 1),
                       d + (W - 2 * d) * (i / stlpcov) / std::max(1, riadkov - 1), d});
    return out;
}

TEST_F(Nc1Kreslenie, HolesBeyondAnyRealPartDrawSimplifiedWithANote) {
    // The plates that froze the page: 1,000 Ø10 holes on 2000 x 1000 and
    // 2,000 overlapping Ø2 holes on 76 x 76 keep their full drawing (every
    // hole drawn and dimensioned); past the bound the holes are drawn once
    // per pixel, their dimensions and labels left out, and a note says why.
    std::vector<std::array<double, 3>> prekryte;
    for (int i = 0; i < 2000; ++i) prekryte.push_back({3 + std::fmod(i * 7.31, 70.0), 3 + std::fmod(i * 3.17, 70.0), 2});
    struct Pripad {
        const char* meno;
        QString text;
        size_t diery;
        bool zjednodusene;
    };
    const int hranica = static_cast<int>(MAX_DIER_S_KOTAMI);
    const std::vector<Pripad> pripady = {
        {"1000 holes 2000x1000", doska_s_dierami(2000, 1000, mriezka(1000, 50, 2000, 1000, 10)), 1000, false},
        {"2000 overlapping on 76x76", doska_s_dierami(76, 76, prekryte), 2000, false},
        {"at the bound", doska_s_dierami(6000, 2000, mriezka(hranica, 300, 6000, 2000, 6)), MAX_DIER_S_KOTAMI, false},
        {"one past the bound", doska_s_dierami(6000, 2000, mriezka(hranica + 1, 100, 6000, 2000, 6)),
         MAX_DIER_S_KOTAMI + 1, true},
        {"300000 rows", doska_s_dierami(6000, 2000, mriezka(300000, 600, 6000, 2000, 2)), 300000, true},
    };
    const QString poznamka = preloz(u"zjednodušená kresba: {n} otvorov je viac, než má skutočný diel — kóty, osi a popisy otvorov vynechané"_s);
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.meno);
        Nc1Pohlad w;
        w.nastav_nc1(c.text);
        const Nc1Stav& s = w.stav();
        ASSERT_TRUE(s._model);
        ASSERT_EQ(s._model->views.size(), 1u);
        ASSERT_EQ(s._model->views[0].holes.size(), c.diery);
        EXPECT_EQ(s._zjednodusene, c.zjednodusene);
        const std::vector<Kus> k = nc1_kreslenie_zaznam(w, 900, 560);
        const auto noty = vyber(k, [&](const Kus& q) {
            return q.druh == Nc1KreslenieDruh::Text && q.text.startsWith(poznamka.section(QStringLiteral("{n}"), 0, 0));
        });
        size_t y_kot = 0, x_kot = 0;
        for (const Kotovane& q : s._kotovane) (q.druh == QLatin1String("y") ? y_kot : x_kot) += 1;
        if (!c.zjednodusene) {
            // Every hole drawn, the columns and rows dimensioned.
            EXPECT_EQ(s._kreslene_diery, c.diery);
            EXPECT_TRUE(noty.empty());
            EXPECT_GT(y_kot, 0u);
            EXPECT_GT(x_kot, 2u);
            continue;
        }
        // The note, in the reader's colour, with the number of holes.
        ASSERT_EQ(noty.size(), 1u);
        EXPECT_EQ(noty[0].text, QFontMetrics(noty[0].pismo)
                                    .elidedText(vypln(poznamka, {{"n", QString::number(c.diery)}}), Qt::ElideRight,
                                                900 - 16));
        EXPECT_EQ(noty[0].pero.color(), paleta().SEL);
        // Only the outline dimensioned: its two ends in x, no hole chains.
        EXPECT_EQ(y_kot, 0u);
        for (const Kotovane& q : s._kotovane) {
            if (q.druh == QLatin1String("x")) {
                EXPECT_TRUE(q.hodnota == 0.0 || q.hodnota == 6000.0) << q.hodnota;
            }
        }
        // Bounded by the area, not by the file: at most one symbol per pixel
        // of the page, and every piece of the paint together no more.
        EXPECT_GT(s._kreslene_diery, 0u);
        EXPECT_LE(s._kreslene_diery, std::min<size_t>(c.diery, 900u * 560u));
        EXPECT_LE(k.size(), s._kreslene_diery + 200u);
    }
}

TEST_F(Nc1Kreslenie, StatusLinesMarkersAndHint) {
    Nc1Pohlad w;
    const Paleta& c = paleta();
    // Four reader errors: the first three after the reader's name.
    const QString text = nc1_vzorky::hlavicka("FL", "B", "2000", "200", "10") +
                         QStringLiteral("AK\n  v 0 0\n  2000 0\n  2000 200\n  0 200\n  0 0\n"
                                        "BO\n  v a\n  v b\n  v c\n  v d\nEN\n");
    w.nastav_nc1(text);
    const Nc1Stav& s = w.stav();
    ASSERT_GE(s._chyby.size(), 4);
    std::vector<Kus> k = nc1_kreslenie_zaznam(w, 800, 600);
    // Cut short with an ellipsis where it would run past the widget's edge.
    const auto stav = vyber(k, [&](const Kus& q) {
        return q.druh == Nc1KreslenieDruh::Text && q.text.startsWith(u"Čítačka NC1: "_s + s._chyby[0]);
    });
    ASSERT_EQ(stav.size(), 1u);
    EXPECT_EQ(stav[0].pero.color(), c.SEL);
    EXPECT_EQ(stav[0].text, QFontMetrics(stav[0].pismo).elidedText(u"Čítačka NC1: "_s + s._chyby.mid(0, 3).join("; "),
                                                                    Qt::ElideRight, 800 - 16));
    EXPECT_LE(stav[0].poloha.x() + QFontMetrics(stav[0].pismo).horizontalAdvance(stav[0].text), 800 - 8);

    // A check-report position at three quarters of the drawn length, from
    // 10 px above the first band to 6 px below the last.
    w.nastav_znacky({1500});
    k = nc1_kreslenie_zaznam(w, 800, 600);
    const double X = 84 + 0.338 * 1500;
    const auto znacka = nc1_kreslenie_texty(k, "x=1500");
    ASSERT_EQ(znacka.size(), 1u);
    EXPECT_NEAR(znacka[0].poloha.x(), X + 8, 1e-9);
    const auto ciara = vyber(k, [&](const Kus& q) { return pero(q, c.SEL, 2, Qt::DashLine); });
    ASSERT_EQ(ciara.size(), 1u);
    EXPECT_TRUE(zvisla(ciara[0], X, 24 - 10, 91.6 + 6));
    const auto sipka = vyber(k, [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Cesta && q.stetec.color() == c.SEL; });
    ASSERT_EQ(sipka.size(), 1u);  // the filled triangle pointing down at the line
    EXPECT_EQ(sipka[0].obdlznik, QRectF(X - 6, 24 - 10 - 9, 12, 11));
    w.nastav_znacky({});
    EXPECT_TRUE(nc1_kreslenie_texty(nc1_kreslenie_zaznam(w, 800, 600), "x=1500").empty());

    // The measuring hint under the drawing.
    w.nastav_meranie(QStringLiteral("volne"));
    k = nc1_kreslenie_zaznam(w, 800, 600);
    const auto pokyn = nc1_kreslenie_texty(k, u"Meranie: vzdialenosť — klik bod A, klik bod B (prichytí sa k rohu / stredu " u"diery); pravé tlačidlo alebo Esc zruší"_s);
    ASSERT_EQ(pokyn.size(), 1u);
    EXPECT_EQ(pokyn[0].pero.color(), c.ADD);
    EXPECT_FALSE(pokyn[0].pismo.bold());
    EXPECT_EQ(pokyn[0].pismo.pointSizeF(), 8.5);

    // No model: only the empty text, even with measuring on.
    w.nastav_nc1("");
    k = nc1_kreslenie_zaznam(w, 800, 600);
    ASSERT_EQ(vyber(k, [](const Kus& q) { return q.druh == Nc1KreslenieDruh::Text; }).size(), 1u);
    EXPECT_EQ(nc1_kreslenie_texty(k, "NC1 nie je").size(), 1u);
}

TEST_F(Nc1Kreslenie, BendZoneEdgesOnlyWhenTheyStandClear) {
    const Paleta& c = paleta();
    for (const auto& [L, hrany] : {std::pair{"2000", 2u}, std::pair{"2704", 0u}}) {
        const QString text = nc1_vzorky::hlavicka("FL", "B", L, "200", "10") +
                             QStringLiteral("AK\n  v 0 0\n  %1 0\n  %1 200\n  0 200\n  0 0\n"
                                            "KA\n  v 1000 0 1000 200 90 10\nEN\n")
                                 .arg(QLatin1String(L));
        Nc1Pohlad w;
        w.nastav_nc1(text);
        const std::vector<Kus> k = nc1_kreslenie_zaznam(w, 800, 600);
        EXPECT_EQ(vyber(k, [&](const Kus& q) { return pero(q, c.MARK, 0.8, Qt::DotLine); }).size(), hrany) << L;
        // The label turned along the vertical line, reading upwards.
        const auto popis = nc1_kreslenie_texty(k, u"ohyb 90° R10"_s);
        ASSERT_EQ(popis.size(), 1u);
        EXPECT_NEAR(std::atan2(popis[0].transformacia.m12(), popis[0].transformacia.m11()) * 180 / std::numbers::pi,
                    -90, 1e-9);
        // A label of a line reaching out of the drawing sits on the visible
        // piece when that is wide enough, else in the whole line's middle.
        EXPECT_EQ(w._stred_vidno(-2000, 900, 100), 400);
        EXPECT_EQ(w._stred_vidno(100, 300, 50), 200);
        EXPECT_EQ(w._stred_vidno(-2000, 60, 100), -970);
    }
}

// The widget shown at a fixed size, painted once so that its layout is
// published, and driven by the mouse and keys.
struct Okno {
    Nc1Pohlad w;
    explicit Okno(const QString& text) {
        w.resize(900, 560);
        w.nastav_nc1(text);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.repaint();
    }
    QPoint bod(const char* face, double x, double y) const { return w._na_obrazovku(face, x, y)->toPoint(); }
    void klik(const QPoint& p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(&w, b, {}, p); }
    void pohyb(const QPointF& p, Qt::MouseButtons tlacidla = Qt::NoButton) {
        QMouseEvent e(QEvent::MouseMove, p, w.mapToGlobal(p), Qt::NoButton, tlacidla, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &e);
    }
    void koliesko(const QPointF& p, int dy, int dx = 0) {
        QWheelEvent e(p, w.mapToGlobal(p), QPoint(), QPoint(dx, dy), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
        QCoreApplication::sendEvent(&w, &e);
    }
    std::vector<Kus> kusy() { return nc1_kreslenie_zaznam(w, 900, 560); }
};

TEST_F(Nc1Kreslenie, TwoPointMeasuringByTheMouse) {
    Okno o(nc1_vzorky::plech());
    const Nc1Stav& s = o.w.stav();
    const Paleta& c = paleta();
    o.w.nastav_meranie(QStringLiteral("volne"));
    // A click near a hole takes its centre; the pointer then pulls a line.
    o.klik(o.bod("v", 101, 52));
    EXPECT_EQ(s._mer_a, (BodPlochy{"v", 100, 50}));
    o.pohyb(o.bod("v", 299, 51));
    EXPECT_EQ(s._mer_kurzor, (BodPlochy{"v", 300, 50}));
    std::vector<Kus> k = o.kusy();
    const auto vysledok = nc1_kreslenie_texty(k, u"200.00 mm   (Δx 200.00, Δy 0.00)"_s);
    ASSERT_EQ(vysledok.size(), 1u);
    EXPECT_TRUE(vysledok[0].pismo.bold());
    EXPECT_EQ(vysledok[0].pismo.pointSizeF(), 10);
    EXPECT_EQ(vysledok[0].pero.color(), c.ADD);
    const QPointF A = *o.w._na_obrazovku("v", 100, 50), B = *o.w._na_obrazovku("v", 300, 50);
    EXPECT_EQ(vysledok[0].poloha, QPointF((A.x() + B.x()) / 2 + 8, (A.y() + B.y()) / 2 - 8));
    const auto kruzky = vyber(k, [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Elipsa && pero(q, c.ADD, 2); });
    ASSERT_EQ(kruzky.size(), 2u);
    EXPECT_EQ(kruzky[0].obdlznik, QRectF(A.x() - 4, A.y() - 4, 8, 8));
    // The second click fixes it; the pointer no longer matters.
    o.klik(o.bod("v", 200, 150));
    EXPECT_EQ(s._mer_b, (BodPlochy{"v", 200, 150}));
    o.pohyb(o.bod("v", 300, 50));
    EXPECT_EQ(nc1_kreslenie_texty(o.kusy(), u"141.42 mm   (Δx 100.00, Δy 100.00)"_s).size(), 1u);
    // The next click starts again.
    o.klik(o.bod("v", 250, 150));
    EXPECT_EQ(s._mer_a, (BodPlochy{"v", 250, 150}));
    EXPECT_FALSE(s._mer_b);

    // Along y only: a dashed pair of leaders and the difference.
    o.w.nastav_meranie(QStringLiteral("y"));
    o.klik(o.bod("v", 100, 50));
    o.klik(o.bod("v", 200, 150));
    k = o.kusy();
    EXPECT_EQ(nc1_kreslenie_texty(k, u"Δy = 100.00 mm"_s).size(), 1u);
    EXPECT_EQ(vyber(k, [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Ciara && pero(q, c.ADD, 1, Qt::DashLine); }).size(),
              2u);

    // A right click or Esc clears the points and keeps the mode.
    o.klik(o.bod("v", 200, 100), Qt::RightButton);
    EXPECT_FALSE(s._mer_a);
    EXPECT_EQ(s._meranie, "y");
    o.klik(o.bod("v", 100, 50));
    o.w.setFocus();
    QTest::keyClick(&o.w, Qt::Key_Escape);
    EXPECT_FALSE(s._mer_a);
    EXPECT_EQ(s._meranie, "y");
    // A click beside every face with no point yet changes nothing.
    o.klik(QPoint(450, 540));
    EXPECT_FALSE(s._mer_a);
}

TEST_F(Nc1Kreslenie, AngleChainPointAndHoleByTheMouse) {
    Okno o(nc1_vzorky::ipe200());
    const Nc1Stav& s = o.w.stav();
    // Angle: A, the vertex, B; a fourth click starts a new angle.
    o.w.nastav_meranie(QStringLiteral("uhol"));
    o.klik(o.bod("v", 1900, 150));
    o.klik(o.bod("v", 1900, 50));
    std::vector<Kus> k = o.kusy();
    EXPECT_EQ(nc1_kreslenie_texty(k, u"sklon 90.00° k osi X  (0.00° k osi Y)"_s).size(), 1u);
    o.klik(o.bod("v", 1840, 50));
    k = o.kusy();
    EXPECT_EQ(nc1_kreslenie_texty(k, u"uhol 90.00°  (doplnok 90.00°, od kolmice 0.00°)"_s).size(), 1u);
    // The arc: radius 26 about the vertex, a quarter turn.
    const QPointF V = *o.w._na_obrazovku("v", 1900, 50);
    const auto obluk = vyber(k, [&](const Kus& q) {
        return q.druh == Nc1KreslenieDruh::Cesta && pero(q, paleta().ADD, 2) && std::fabs(q.obdlznik.width() - 26) < 0.5;
    });
    ASSERT_EQ(obluk.size(), 1u);
    EXPECT_NEAR(obluk[0].obdlznik.left(), V.x() - 26, 0.5);
    o.klik(o.bod("v", 100, 50));
    EXPECT_EQ(s._mer_a, (BodPlochy{"v", 100, 50}));
    EXPECT_FALSE(s._mer_b);

    // Pitch chain: two holes on v, then one on o restarts it.
    o.w.nastav_meranie(QStringLiteral("roztec"));
    o.klik(o.bod("v", 100, 50));
    o.klik(o.bod("v", 160, 50));
    o.pohyb(o.bod("v", 160, 150));
    k = o.kusy();
    EXPECT_EQ(nc1_kreslenie_texty(k, "60.0").size(), 1u);
    EXPECT_EQ(nc1_kreslenie_texty(k, u"Σ 160.0"_s).size(), 1u);
    EXPECT_EQ(nc1_kreslenie_texty(k, u"rozteč: 2 úsekov, spolu 160.00 mm"_s).size(), 1u);
    EXPECT_EQ(vyber(k, [&](const Kus& q) { return pero(q, paleta().ADD, 2, Qt::DashLine); }).size(), 1u);
    o.klik(o.bod("o", 100, 25));
    EXPECT_EQ(s._mer_body, (std::vector<BodPlochy>{{"o", 100, 25}}));

    // A point: its NC1 position and distances, with the cross along the
    // part and across the face.
    o.w.nastav_meranie(QStringLiteral("bod"));
    o.klik(o.bod("v", 1840, 150));
    k = o.kusy();
    EXPECT_EQ(nc1_kreslenie_texty(k, u"plocha v:  x = 1840.00   y = 150.00 mm"_s).size(), 1u);
    EXPECT_EQ(nc1_kreslenie_texty(k, u"od začiatku 1840.00  ·  od konca 160.00"_s).size(), 1u);
    EXPECT_EQ(nc1_kreslenie_texty(k, u"od hrany y=0: 150.00  ·  od druhej hrany: 50.00"_s).size(), 1u);
    EXPECT_EQ(vyber(k, [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Obdlznik && pero(q, paleta().ADD, 1); }).size(), 1u);

    // A hole: its data; the slot's middle carries the cross, its first
    // semicircle the NC1 position; a miss clears the pick.
    o.w.nastav_meranie(QStringLiteral("diera"));
    o.klik(o.bod("u", 215, 25));
    ASSERT_TRUE(s._mer_diera);
    k = o.kusy();
    EXPECT_EQ(nc1_kreslenie_texty(k, u"Ø 18  ovál +30   (NC1: u  x 200  y 25)"_s).size(), 1u);
    EXPECT_EQ(nc1_kreslenie_texty(k, u"pri ovále: súradnice NC1 = stred prvého polkruhu"_s).size(), 1u);
    EXPECT_EQ(nc1_kreslenie_texty(k, u"od začiatku 215.00  ·  od konca 1785.00"_s).size(), 1u);
    o.klik(o.bod("u", 600, 50));
    EXPECT_FALSE(s._mer_diera);
}

TEST_F(Nc1Kreslenie, HoleInformationFromBehind) {
    // The angle's slot across leg v seen from behind: the NC1 position is
    // that of the file, its first semicircle.
    Okno o(nc1_vzorky::uholnik());
    o.w.nastav_zozadu(true);
    o.w.repaint();
    o.w.nastav_meranie(QStringLiteral("diera"));
    o.klik(o.bod("v", 300, 80 - 30 - 5));
    ASSERT_TRUE(o.w.stav()._mer_diera);
    EXPECT_EQ(nc1_kreslenie_texty(o.kusy(), u"Ø 18  ovál +0/10   (NC1: v  x 300  y 30)"_s).size(), 1u);
}

TEST_F(Nc1Kreslenie, ZoomPanAndClicks) {
    Okno o(nc1_vzorky::plech());
    const Nc1Stav& s = o.w.stav();
    o.koliesko(QPointF(200, 100), 120);
    EXPECT_EQ(s._zoom, 1.25);
    EXPECT_EQ(s._pan, QPointF(-50, -25));
    // Touchpad begin/end and horizontal scrolling carry no vertical step.
    o.koliesko(QPointF(200, 100), 0, 120);
    o.koliesko(QPointF(200, 100), 0);
    EXPECT_EQ(s._zoom, 1.25);
    for (int i = 0; i < 40; ++i) o.koliesko(QPointF(300, 300), 120);
    EXPECT_EQ(s._zoom, 40.0);
    for (int i = 0; i < 80; ++i) o.koliesko(QPointF(300, 300), -120);
    EXPECT_NEAR(s._zoom, 0.3, 1e-12);
    // A double click fits the part again; the layout stays that of zoom 1.
    QTest::mouseDClick(&o.w, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(s._zoom, 1.0);
    EXPECT_EQ(s._pan, QPointF(0, 0));

    // Four pixels (Manhattan) still count as a click, five as a drag.
    o.w.nastav_meranie(QStringLiteral("bod"));
    const QPoint p = o.bod("v", 60, 100);
    QTest::mousePress(&o.w, Qt::LeftButton, {}, p);
    QTest::mouseRelease(&o.w, Qt::LeftButton, {}, p + QPoint(3, 1));
    EXPECT_TRUE(s._mer_a);
    o.klik(p, Qt::RightButton);
    QTest::mousePress(&o.w, Qt::LeftButton, {}, p);
    o.pohyb(p + QPoint(3, 2), Qt::LeftButton);
    EXPECT_EQ(s._pan, QPointF(3, 2));
    QTest::mouseRelease(&o.w, Qt::LeftButton, {}, p + QPoint(3, 2));
    EXPECT_FALSE(s._mer_a);
    // Dragged out and back within 4 px: a click, and the view stays panned.
    QTest::mousePress(&o.w, Qt::LeftButton, {}, p);
    o.pohyb(p + QPoint(50, 0), Qt::LeftButton);
    o.pohyb(p + QPoint(1, 0), Qt::LeftButton);
    QTest::mouseRelease(&o.w, Qt::LeftButton, {}, p + QPoint(1, 0));
    EXPECT_EQ(s._pan, QPointF(53, 2));
    EXPECT_TRUE(s._mer_a);
}

TEST_F(Nc1Kreslenie, EditModeProposesHolesInFileCoordinates) {
    Okno o(bez_hornej_pasnice());
    o.w.nastav_zozadu(true);
    o.w.repaint();
    o.w.nastav_upravu(true);
    EXPECT_EQ(o.w.cursor().shape(), Qt::CrossCursor);
    QSignalSpy nova(&o.w, &Nc1Pohlad::novaDiera);
    // A left drag does not pan in edit mode.
    const QPoint p = o.bod("v", 300, 150);
    QTest::mousePress(&o.w, Qt::LeftButton, {}, p);
    o.pohyb(p + QPoint(40, 0), Qt::LeftButton);
    QTest::mouseRelease(&o.w, Qt::LeftButton, {}, p + QPoint(40, 0));
    EXPECT_EQ(o.w.stav()._pan, QPointF(0, 0));
    EXPECT_EQ(nova.count(), 0);
    o.klik(p);
    ASSERT_EQ(nova.count(), 1);
    const QList<QVariant> a = nova.takeFirst();
    const std::optional<BodNaMm> mm = o.w._na_mm(p);
    ASSERT_TRUE(mm);
    EXPECT_EQ(a[0].toString(), "v");
    EXPECT_EQ(a[1].toDouble(), mm->x);
    // From behind (200 - y) and with the web moved by 20 undone.
    EXPECT_NEAR(a[2].toDouble(), 200 - (mm->y - 20), 1e-9);
}

void posli_klik(Nc1Pohlad& w, const QPointF& p, Qt::MouseButton b = Qt::LeftButton) {
    QMouseEvent press(QEvent::MouseButtonPress, p, p, b, b, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, p, b, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &release);
}

void koliesko(Nc1Pohlad& w, const QPointF& p, int dy) {
    QWheelEvent e(p, p, QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&w, &e);
}

// The holes of the file as the reader gives them: (face, x, y).
std::vector<BodPlochy> diery_suboru(const QString& text) {
    std::vector<BodPlochy> out;
    for (const Hole& h : nc1::parse_text(text).holes) out.push_back({h.face, h.x, h.y});
    return out;
}

TEST_F(Nc1Kreslenie, HitTestsRoundTripAtEveryZoomFromFrontAndBehind) {
    for (const QString& text : {nc1_vzorky::uholnik(), nc1_vzorky::u200(), nc1_vzorky::ipe200(),
                                nc1_vzorky::plech(), bez_hornej_pasnice()}) {
        const std::vector<BodPlochy> subor = diery_suboru(text);
        for (bool zozadu : {false, true}) {
            // Never shown nor painted: the queries lay the part out for the
            // widget's size, as the first paint then does.
            Nc1Pohlad w;
            w.resize(900, 560);
            w.nastav_zozadu(zozadu);
            w.nastav_nc1(text);
            const Nc1Stav& s = w.stav();
            ASSERT_TRUE(s._pasy.empty());
            int krokov = 0;
            for (int kroky : {0, 4, 12}) {
                for (; krokov < kroky; ++krokov) koliesko(w, QPointF(300 + 7 * krokov, 200), 120);
                for (const FaceView& v : s._model->views)
                    for (const Hole& h : v.holes) {
                        const std::optional<QPointF> S = w._na_obrazovku(v.face, h.x, h.y);
                        ASSERT_TRUE(S);
                        const std::optional<BodNaMm> mm = w._na_mm(*S);
                        ASSERT_TRUE(mm);
                        EXPECT_EQ(mm->face, v.face);
                        EXPECT_NEAR(mm->x, h.x, 0.01);
                        EXPECT_NEAR(mm->y, h.y, 0.01);
                        // Hit within the drawn radius plus 5 units, and given
                        // in the file's coordinates.
                        const double r = std::max(3.0, s._sy * h.diameter / 2) + 4.9;
                        for (const QPointF& d : {QPointF(0, 0), QPointF(r, 0), QPointF(0, -r)}) {
                            const std::optional<BodPlochy> t = w._trafena(*S + d * s._zoom);
                            ASSERT_TRUE(t) << v.face.toStdString() << " " << h.x << " " << h.y;
                            const bool v_subore = std::any_of(subor.begin(), subor.end(), [&](const BodPlochy& f) {
                                return f.face == t->face && std::fabs(f.x - t->x) < 1e-9 && std::fabs(f.y - t->y) < 1e-9;
                            });
                            EXPECT_TRUE(v_subore) << t->face.toStdString() << " " << t->x << " " << t->y;
                            if (d.isNull()) {
                                EXPECT_EQ(*t, w._do_nc1(v.face, h.x, h.y, h.slot ? h.slot_dy : 0.0));
                            }
                        }
                    }
            }
            // The layout worked out on demand is the one the paint publishes.
            const std::vector<Pas> pasy = s._pasy;
            const double sx = s._sx, x0 = s._x0;
            QImage img(900, 560, QImage::Format_ARGB32_Premultiplied);
            QPainter p(&img);
            w.vykresli(p, QRectF(0, 0, 900, 560));
            EXPECT_EQ(s._pasy, pasy);
            EXPECT_EQ(s._sx, sx);
            EXPECT_EQ(s._x0, x0);
        }
    }
}

TEST_F(Nc1Kreslenie, ClickingHolesBeforeAndAfterThePaint) {
    // Not painted yet: a click on a hole still reports it.
    Nc1Pohlad w;
    w.resize(900, 560);
    QSignalSpy klik(&w, &Nc1Pohlad::dieraKliknuta);
    QSignalSpy nova(&w, &Nc1Pohlad::novaDiera);
    w.nastav_nc1(nc1_vzorky::plech());
    posli_klik(w, *w._na_obrazovku("v", 200, 150) + QPointF(3, -2));
    ASSERT_EQ(klik.count(), 1);
    EXPECT_EQ(klik.takeFirst(), (QList<QVariant>{"v", 200.0, 150.0}));
    // Another part, again before its paint: its own holes, not the bands of
    // the part before.
    w.nastav_nc1(nc1_vzorky::u200());
    posli_klik(w, *w._na_obrazovku("u", 500, 40));
    ASSERT_EQ(klik.count(), 1);
    EXPECT_EQ(klik.takeFirst(), (QList<QVariant>{"u", 500.0, 40.0}));
    // A circular cut-out is no hole to select; beside every hole nothing.
    w.nastav_nc1(nc1_vzorky::plech());
    posli_klik(w, *w._na_obrazovku("v", 335, 100));
    posli_klik(w, *w._na_obrazovku("v", 150, 100));
    EXPECT_EQ(klik.count(), 0);
    EXPECT_EQ(nova.count(), 0);

    // Shown and seen from behind: the slot across the angle's leg reports its
    // first semicircle as the file has it.
    Okno o(nc1_vzorky::uholnik());
    QSignalSpy klik2(&o.w, &Nc1Pohlad::dieraKliknuta);
    QSignalSpy nova2(&o.w, &Nc1Pohlad::novaDiera);
    o.w.nastav_zozadu(true);
    o.w.repaint();
    o.klik(o.bod("v", 300, 80 - 30 - 10));
    ASSERT_EQ(klik2.count(), 1);
    EXPECT_EQ(klik2.takeFirst(), (QList<QVariant>{"v", 300.0, 30.0}));
    // In edit mode a hole is still selected, not proposed.
    o.w.nastav_upravu(true);
    o.klik(o.bod("u", 200, 80 - 45));
    ASSERT_EQ(klik2.count(), 1);
    EXPECT_EQ(klik2.takeFirst(), (QList<QVariant>{"u", 200.0, 45.0}));
    EXPECT_EQ(nova2.count(), 0);
    // While measuring, a click on a hole takes a point and selects nothing.
    o.w.nastav_meranie(QStringLiteral("bod"));
    o.klik(o.bod("v", 100, 80 - 45));
    EXPECT_EQ(o.w.stav()._mer_a, (BodPlochy{"v", 100, 35}));
    EXPECT_EQ(klik2.count(), 0);
    EXPECT_EQ(nova2.count(), 0);
}

// Texts drawn with the dimension pen, each drawText on its own (chain
// numbers share a baseline).
QStringList koty_textom(Nc1Pohlad& w, int sirka = 900, int vyska = 560) {
    nc1_zaznam::Zariadenie z(sirka, vyska);
    QPainter p(&z);
    w.vykresli(p, QRectF(0, 0, sirka, vyska));
    p.end();
    QStringList out;
    for (const Kus& q : z.kusy())
        if (q.druh == Nc1KreslenieDruh::Text && q.pero.color() == paleta().DIM) out << q.text;
    return out;
}

TEST_F(Nc1Kreslenie, DimensionsOfThePaintedViews) {
    {
        // The plate: X row, the height, the cut corner, the radius and every
        // hole group; the chains left of their columns.
        Nc1Pohlad w;
        w.nastav_nc1(nc1_vzorky::plech());
        const std::vector<Kus> k = nc1_kreslenie_zaznam(w);
        const QStringList t = koty_textom(w);
        for (const char* cislo : {"0", "40", "100", "160", "200", "250", "290", "300", "382", "400"})
            EXPECT_TRUE(t.contains(cislo)) << cislo;
        for (const char* popis : {"2× Ø22", "Ø18 hĺbka 6", "M16", "M16 LH", "Ø20", "Ø18  ovál +40", "Ø30", "R18",
                                  "45.00°", "150", "80", "70"})
            EXPECT_TRUE(t.contains(base::to_q(popis))) << popis;
        // The mark gets its X point but no label; so does the countersink's
        // missing angle.
        EXPECT_FALSE(t.contains(u"Ø2"_s));
        // The running numbers stand upright, the rest horizontal.
        const auto nula = nc1_kreslenie_texty(k, "382");
        ASSERT_EQ(nula.size(), 1u);
        EXPECT_NEAR(std::atan2(nula[0].transformacia.m12(), nula[0].transformacia.m11()) * 180 / std::numbers::pi, -90,
                    1e-9);
        // The plate's height 16 px left of its leftmost vertex.
        const Nc1Stav& s = w.stav();
        const Pas& v = pas(w, "v");
        EXPECT_TRUE(std::any_of(k.begin(), k.end(), [&](const Kus& q) {
            return pero(q, paleta().DIM, 1) && zvisla(q, s._x0 - 16, v.bot, v.top);
        }));
        // Every hole has its height dimensioned by a chain at its column
        // (the marked point too), the circular cut-out its centre.
        for (const Hole& h : diery_pohladu(s._model->views[0]))
            EXPECT_TRUE(std::any_of(s._kotovane.begin(), s._kotovane.end(), [&](const Kotovane& q) {
                return q.druh == QLatin1String("y") && std::fabs(q.x - h.x) <= 0.5 && std::fabs(q.hodnota - h.y) < 0.01;
            })) << h.x << " " << h.y;
        EXPECT_EQ(std::count_if(s._kotovane.begin(), s._kotovane.end(),
                                [](const Kotovane& q) { return q.druh == QLatin1String("x"); }),
                  12);
        // The arrowheads of the cut angle take the pen's colour; the painter
        // is left with no brush.
        EXPECT_EQ(vyber(k, [&](const Kus& q) {
                      return q.druh == Nc1KreslenieDruh::Cesta && q.stetec.color() == paleta().DIM && q.pero.style() == Qt::NoPen;
                  }).size(),
                  2u);
    }
    {
        // The IPE: the skew start cut and its offset, the flange holes' label,
        // the slot; zoomed in the notch's depth appears.
        Okno o(nc1_vzorky::ipe200());
        QStringList t = koty_textom(o.w);
        for (const char* popis : {"11.31°", "40", "8× Ø22", "2× Ø22", "Ø18  ovál +30", "1840", "2000"})
            EXPECT_TRUE(t.contains(base::to_q(popis))) << popis;
        EXPECT_FALSE(t.contains("20"));
        const QPointF zarez = *o.w._na_obrazovku("u", 1086, 90);
        for (int i = 0; i < 3; ++i) o.koliesko(zarez, 120);
        t = koty_textom(o.w);
        EXPECT_TRUE(t.contains("20"));
        // Chain dimensions between neighbouring points.
        o.w.nastav_koty_x(QStringLiteral("retaz"));
        o.w.cely();
        t = koty_textom(o.w);
        for (const char* cislo : {"1680", "60", "856", "854"}) EXPECT_TRUE(t.contains(cislo)) << cislo;
        EXPECT_FALSE(t.contains("1840"));
    }
    {
        // A plate's notch has its depth as a section's has: down from the
        // top edge to the floor at 120, 80 mm, its rounded corners' ends on
        // the X row.
        Nc1Pohlad w;
        w.resize(830, 730);
        w.nastav_nc1(nc1_vzorky::hlavicka("FL10*200", "B", "600", "200", "10") +
                     QStringLiteral("AK\n  v 0 0\n  600 0\n  600 200\n  400 200\n  400 133 -13\n  387 120\n"
                                    "  313 120 -13\n  300 133\n  300 200\n  0 200\n  0 0\nBO\n  v 100 60 22\nEN\n"));
        const QStringList t = koty_textom(w, 830, 730);
        for (const char* cislo : {"80", "200", "300", "313", "387", "400"}) EXPECT_TRUE(t.contains(cislo)) << cislo;
    }
    {
        // Views without holes carry their width, the nominal one of the
        // section where the drawn face is wider.
        Nc1Pohlad w;
        w.nastav_nc1(nc1_vzorky::hlavicka("IPE200", "I", "2000", "200", "100", "8.5", "5.6") + QStringLiteral("EN\n"));
        const QStringList t = koty_textom(w);
        EXPECT_EQ(t.count("200"), 2);  // the web view, and the side view's height
        EXPECT_EQ(t.count("100"), 3);  // both flanges, and the side view's width
    }
}

// A long I-section with holes near both ends: shortened by a break.
QString nosnik_12m() {
    QString bo = QStringLiteral("BO\n");
    for (double x : {100.0, 200.0, 11800.0, 11900.0})
        for (double y : {50.0, 150.0}) bo += QStringLiteral("  v %1 %2 22\n").arg(x).arg(y);
    bo += QStringLiteral("  o 150 25 18\n  u 11850 75 18\n");
    return nc1_vzorky::hlavicka("IPE200", "I", "12000", "200", "100", "8.5", "5.6") + bo + QStringLiteral("EN\n");
}

// A round hole whose depth field is its wall's thickness from the header
// (the plate's, the web's) or more is a hole through that wall: drawn solid
// and labelled without a depth, as the solid builder cuts it; a depth short
// of the wall (on a flange, the web's thickness) is the blind hole, dashed
// with its depth.
TEST_F(Nc1Kreslenie, AHoleDepthOfTheWallOrMoreIsDrawnThrough) {
    const Paleta& c = paleta();
    const auto kruhy = [&](Nc1Pohlad& w, Qt::PenStyle st) {
        const Nc1Stav& s = w.stav();
        return vyber(nc1_kreslenie_zaznam(w),
                     [&](const Kus& q) {
                         return q.druh == Nc1KreslenieDruh::Elipsa && pero(q, c.FG, 1.6, st) &&
                                std::fabs(q.obdlznik.width() / 2 - s._sx * 9) < 1e-9;
                     })
            .size();
    };
    {
        Nc1Pohlad w;
        w.nastav_nc1(nc1_vzorky::hlavicka("FL10*200", "B", "400", "200", "10") +
                     QStringLiteral("AK\n  v 0.00 0.00\n  400.00 0.00\n  400.00 200.00\n  0.00 200.00\n  0.00 0.00\n"
                                    "BO\n  v 100.00 100.00 18.00 10.00\n  v 200.00 100.00 18.00 15.00\n"
                                    "  v 300.00 100.00 18.00 6.00\nEN\n"));
        EXPECT_EQ(kruhy(w, Qt::SolidLine), 2u);
        EXPECT_EQ(kruhy(w, Qt::DashLine), 1u);
        const QStringList t = koty_textom(w);
        EXPECT_TRUE(t.contains(u"2× Ø18"_s)) << t.join(" | ").toStdString();
        EXPECT_TRUE(t.contains(u"Ø18 hĺbka 6"_s)) << t.join(" | ").toStdString();
        EXPECT_FALSE(t.filter(u"hĺbka 1"_s).size()) << t.join(" | ").toStdString();
    }
    {
        Nc1Pohlad w;
        w.nastav_nc1(nc1_vzorky::hlavicka("IPE200", "I", "1000", "200", "100", "8.5", "5.6") +
                     QStringLiteral("BO\n  v 300.00 100.00 18.00 5.60\n  o 500.00 25.00 18.00 8.50\n"
                                    "  u 700.00 25.00 18.00 5.60\nEN\n"));
        EXPECT_EQ(kruhy(w, Qt::SolidLine), 2u);
        EXPECT_EQ(kruhy(w, Qt::DashLine), 1u);
    }
}

// Compares with the stored image (per channel within 24 on all but 0.5 % of
// the pixels), or stores it when VELBRANT_NC1_NOVE_OBRAZY is set.
void porovnaj(const QImage& img, const char* meno) {
    const QString cesta = testsupport::source_dir() + QStringLiteral("/viewer/tests/data/nc1/%1.png").arg(meno);
    if (!qEnvironmentVariableIsEmpty("VELBRANT_NC1_NOVE_OBRAZY")) {
        QDir().mkpath(QFileInfo(cesta).path());
        ASSERT_TRUE(img.save(cesta));
        return;
    }
    QImage vzor(cesta);
    ASSERT_FALSE(vzor.isNull()) << cesta.toStdString();
    vzor = vzor.convertToFormat(img.format());
    ASSERT_EQ(vzor.size(), img.size());
    qint64 ine = 0;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(vzor.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (std::abs(qRed(a[x]) - qRed(b[x])) > 24 || std::abs(qGreen(a[x]) - qGreen(b[x])) > 24 ||
                std::abs(qBlue(a[x]) - qBlue(b[x])) > 24)
                ++ine;
    }
    EXPECT_LE(ine, img.width() * img.height() / 200) << meno;
}

TEST_F(Nc1Kreslenie, ReferenceImages) {
    {
        Nc1Pohlad w;
        w.nastav_nc1(nc1_vzorky::plech());
        porovnaj(obraz(w), "plech");
    }
    {
        Nc1Pohlad w;
        w.nastav_nc1(nosnik_12m());
        w.nastav_skratit(true);
        w.nastav_vyber("v", 11800, 50);
        porovnaj(obraz(w), "nosnik_skrateny");
        EXPECT_FALSE(w.stav()._zlomy.empty());
    }
    {
        Nc1Pohlad w;
        w.nastav_nc1(nc1_vzorky::rura());
        porovnaj(obraz(w), "rura_plast");
    }
    {
        nastav_temu(true);
        Okno o(nc1_vzorky::ipe200());
        o.w.nastav_meranie(QStringLiteral("volne"));
        o.klik(o.bod("v", 160, 50));
        o.klik(o.bod("v", 1840, 150));
        porovnaj(obraz(o.w), "tmave_meranie");
        nastav_temu(false);
    }
    {
        // Chain dimensions of a channel seen from behind.
        Nc1Pohlad w;
        w.nastav_zozadu(true);
        w.nastav_koty_x(QStringLiteral("retaz"));
        w.nastav_nc1(nc1_vzorky::u200());
        porovnaj(obraz(w), "u200_zozadu_retaz");
    }
    {
        // The IPE zoomed in at its start: skew cut, offset, chains, the notch
        // further on.
        Okno o(nc1_vzorky::ipe200());
        for (int i = 0; i < 3; ++i) o.koliesko(QPointF(240, 200), 120);
        porovnaj(obraz(o.w), "ipe200_priblizene");
    }
    {
        // The tube with its notch, window and slot, shortened as the window
        // starts, at 1600 x 1000.
        Nc1Pohlad w;
        w.resize(1600, 1000);
        w.nastav_skratit(true);
        w.nastav_nc1(nc1_vzorky::rura());
        porovnaj(obraz(w, 1600, 1000), "rura_skratena");
    }
    // Fixtures: the round flange and the 9.75 m channel, shortened, at
    // 1600 x 1000; the channel and a disc written about x = 0 in the NC1
    // area of the window's default size.
    const struct {
        const char* subor;
        const char* meno;
        int sirka, vyska;
    } subory[] = {{"dstv-rust/tests/data/P2663.nc", "p2663", 1600, 1000},
                  {"TOPSTEELCAD/test-files/dstv/U101.nc1", "u101_skrateny", 1600, 1000},
                  {"TOPSTEELCAD/test-files/dstv/U101.nc1", "u101_okno", 830, 730},
                  {"dstv-rust/tests/data/P1728.nc", "p1728_okno", 830, 730}};
    for (const auto& d : subory) {
        const QString cesta = testsupport::fixture(QString::fromLatin1(d.subor));
        if (cesta.isEmpty()) continue;
        QFile f(cesta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        Nc1Pohlad w;
        w.resize(d.sirka, d.vyska);
        w.nastav_skratit(true);
        w.nastav_nc1(QString::fromUtf8(f.readAll()));
        porovnaj(obraz(w, d.sirka, d.vyska), d.meno);
    }
}

// What a paint drew for each hole of a view, read off the recording device as
// a fabricator reads the drawing: its x as an upright running number on the
// view's X row, centred on the hole's extension line (measured from `od`,
// the row's start); its height on a Y chain beside its column (within the
// 250 px in which an equal chain stands for its neighbours) or on the chain
// left of the view's start: a tick at the hole's height and, between that
// tick and the next one of the same chain (on the start's chain within
// three lines of them), the number of their distance. Returns what is
// missing, a line each.
QStringList chybajuce_koty(const std::vector<Kus>& k, const Nc1Pohlad& w, const FaceView& v,
                           const std::vector<Hole>& diery, double od = 0.0, bool v_x = true, bool v_y = true,
                           bool retaz = false) {
    const Nc1Stav& s = w.stav();
    const Pas* pas = nullptr;
    for (const Pas& p : s._pasy)
        if (p.face == v.face && p.width == v.width) pas = &p;
    if (!pas) return {QStringLiteral("no band for ") + v.face};
    const double sy = s._sy, yd = pas->bot + 12;
    auto X = [&](double x) { return s._x0 + s._sx * w._fx(x); };
    auto Y = [&](double y) { return v.y_dir < 0 ? pas->top + sy * y : pas->bot - sy * y; };
    struct Text {
        QString t;
        QPointF bod;   // baseline start on the device
        double sirka;  // advance
        double ascent;
        double vyska;  // line height
        bool zvisly;
    };
    std::vector<Text> nc1_kreslenie_texty;
    std::vector<QPointF> ciarky;  // centres of the 45 degree dimension ticks
    std::vector<QLineF> ciary;    // every dimension line
    for (const Kus& q : k) {
        if (q.pero.color() != paleta().DIM) continue;
        if (q.druh == Nc1KreslenieDruh::Text) {
            const QFontMetricsF fm(q.pismo);
            const bool zvisly = std::fabs(q.transformacia.m12() + 1) < 1e-9 && std::fabs(q.transformacia.m11()) < 1e-9;
            nc1_kreslenie_texty.push_back(
                {q.text, q.transformacia.map(q.poloha), fm.horizontalAdvance(q.text), fm.ascent(), fm.height(), zvisly});
        } else if (q.druh == Nc1KreslenieDruh::Ciara) {
            const QLineF& l = q.ciara;
            ciary.push_back(l);
            if (std::fabs(std::fabs(l.dx()) - 7) < 1e-6 && std::fabs(std::fabs(l.dy()) - 7) < 1e-6 && l.dx() * l.dy() < 0)
                ciarky.push_back(l.center());
        }
    }
    QStringList out;
    // In chain mode: the ticks of the X row, and each segment between two
    // neighbouring ticks carries its length (taken back to millimetres
    // through the breaks), centred over the segment, above or below the row.
    // A skew cut's offset dimensioned on the row's own line brings ticks of
    // its own: the ends of a line on the row other than the row itself.
    const double R0 = X(od), R1 = X(s._model->length);
    std::vector<double> ine;
    for (const QLineF& l : ciary)
        if (std::fabs(l.y1() - yd) < 1e-6 && std::fabs(l.y2() - yd) < 1e-6 &&
            (std::fabs(std::min(l.x1(), l.x2()) - R0) > 0.5 || std::fabs(std::max(l.x1(), l.x2()) - R1) > 0.5))
            ine.insert(ine.end(), {l.x1(), l.x2()});
    std::vector<double> rad;
    for (const QPointF& c : ciarky)
        if (std::fabs(c.y() - yd) < 1e-6 && c.x() > R0 - 0.5 && c.x() < R1 + 0.5 &&
            std::none_of(ine.begin(), ine.end(), [&](double x) { return std::fabs(x - c.x()) < 0.5; }))
            rad.push_back(c.x());
    std::sort(rad.begin(), rad.end());
    rad.erase(std::unique(rad.begin(), rad.end(), [](double a, double b) { return b - a < 0.5; }), rad.end());
    if (v_x && retaz) {
        for (size_t i = 0; i + 1 < rad.size(); ++i) {
            const double a = base::py::round(w._fx_inv((rad[i] - s._x0) / s._sx), 2),
                         b = base::py::round(w._fx_inv((rad[i + 1] - s._x0) / s._sx), 2);
            const QString t = g6(base::py::round(b - a, 2));
            if (std::none_of(nc1_kreslenie_texty.begin(), nc1_kreslenie_texty.end(), [&](const Text& q) {
                    const double stred = q.bod.x() + q.sirka / 2;
                    return !q.zvisly && q.t == t && stred > rad[i] - 1 && stred < rad[i + 1] + 1 &&
                           q.bod.y() > yd - 4 - q.vyska && q.bod.y() < yd + 14 + 3 * q.vyska;
                }))
                out << QStringLiteral("%1 chain segment %2 .. %3: no number %4").arg(v.face).arg(a).arg(b).arg(t);
        }
    }
    for (const Hole& h : diery) {
        const QString kde = QStringLiteral("%1 hole at %2, %3: ").arg(v.face).arg(h.x).arg(h.y);
        // x: the upright number, its glyphs straddling the extension line,
        // or aside on a leader from the line's end; in chain mode a tick of
        // the row at the hole.
        const QString tx = g6(base::py::round(h.x - od, 2));
        const double Xh = X(h.x);
        if (v_x && retaz) {
            if (std::none_of(rad.begin(), rad.end(), [&](double c) { return std::fabs(c - Xh) < 0.5; }))
                out << kde + QStringLiteral("no tick on the row");
        } else if (v_x && std::none_of(nc1_kreslenie_texty.begin(), nc1_kreslenie_texty.end(), [&](const Text& t) {
                if (!t.zvisly || t.t != tx || !(t.bod.y() > yd)) return false;
                const double stred = t.bod.x() - t.ascent / 2.0 + 1.0;
                if (std::fabs(stred - Xh) < 1.5) return true;
                return std::any_of(ciary.begin(), ciary.end(), [&](const QLineF& l) {
                    return QLineF(l.p1(), QPointF(Xh, yd + 6)).length() < 0.5 && std::fabs(l.x2() - stred) < 1.5;
                });
            }))
            out << kde + QStringLiteral("no x number ") + tx;
        // y: a tick at its height on a chain near the column, and the number
        // of a segment from that tick to its neighbour on the chain.
        const double Yh = Y(h.y);
        bool ma_y = !v_y;
        for (const QPointF& c : ciarky) {
            const bool na_zaciatku = c.x() < X(od);
            if (ma_y || std::fabs(c.y() - Yh) > 0.5 || (std::fabs(c.x() - Xh) > 300 && !na_zaciatku)) continue;
            std::optional<double> hore, dole;
            for (const QPointF& d : ciarky) {
                if (std::fabs(d.x() - c.x()) > 0.5 || std::fabs(d.y() - c.y()) < 0.5) continue;
                if (d.y() < c.y() && (!hore || d.y() > *hore)) hore = d.y();
                if (d.y() > c.y() && (!dole || d.y() < *dole)) dole = d.y();
            }
            for (const std::optional<double>& susedna : {hore, dole}) {
                if (!susedna) continue;
                const double mm = std::fabs(*susedna - c.y()) / sy;
                ma_y = ma_y || std::any_of(nc1_kreslenie_texty.begin(), nc1_kreslenie_texty.end(), [&](const Text& t) {
                           const double presah = na_zaciatku ? 3 * t.vyska + 2 : 0.0;
                           const double y0 = std::min(*susedna, c.y()) - presah, y1 = std::max(*susedna, c.y()) + presah;
                           bool ok = false;
                           const double cislo = t.t.toDouble(&ok);
                           return ok && !t.zvisly && std::fabs(cislo - mm) < 0.011 &&
                                  (std::fabs(t.bod.x() + t.sirka - (c.x() - 6)) < 3 || std::fabs(t.bod.x() - (c.x() + 6)) < 3) &&
                                  t.bod.y() >= y0 - 1 && t.bod.y() <= y1 + t.ascent + 8;
                       });
            }
        }
        if (!ma_y) out << kde + QStringLiteral("no height");
    }
    return out;
}

// The tube of 1000 mm with an end notch, a 200 mm window and a slot, broken
// where nothing is: the notch, the window, the holes and the slot keep their
// true lengths, and every shell hole is dimensioned along the tube and
// across each side view.
TEST_F(Nc1Kreslenie, TubeIsBrokenOnlyBetweenItsFeatures) {
    const std::pair<double, double> kryte[] = {{0, 50}, {190, 210}, {290, 310}, {400, 600}, {792, 848}};
    for (const auto& [sirka, vyska] : {std::pair{1600, 1000}, {900, 560}, {1920, 1080}}) {
        Nc1Pohlad w;
        w.resize(sirka, vyska);
        w.nastav_skratit(true);
        w.nastav_nc1(nc1_vzorky::rura());
        const std::vector<Kus> k = nc1_kreslenie_zaznam(w, sirka, vyska);
        const Nc1Stav& s = w.stav();
        ASSERT_FALSE(s._zlomy.empty()) << sirka;
        for (const auto& [a, b] : s._zlomy)
            for (const auto& [k0, k1] : kryte) EXPECT_TRUE(b <= k0 || a >= k1) << sirka << ": " << a << ".." << b;
        for (const auto& [k0, k1] : kryte) EXPECT_NEAR(w._fx(k1) - w._fx(k0), k1 - k0, 1e-9) << k0;
        // The window's long edges and the slot are drawn at true length.
        const auto okno = vyber(k, [&](const Kus& q) {
            return q.druh == Nc1KreslenieDruh::Cesta && pero(q, paleta().FG, 1.4) &&
                   std::fabs(q.obdlznik.width() - s._sx * 200) < 1e-6;
        });
        EXPECT_FALSE(okno.empty()) << sirka;
        const auto ovaly = vyber(k, [&](const Kus& q) {
            return q.druh == Nc1KreslenieDruh::Cesta && pero(q, paleta().FG, 1.6) && std::fabs(q.obdlznik.width() - s._sx * 56) < 1e-6;
        });
        EXPECT_EQ(ovaly.size(), 2u) << sirka;  // seen in front in both side views
        if (sirka != 1600) continue;
        const std::pair<double, double> zlomy[] = {{50, 190}, {210, 290}, {310, 400}, {600, 792}, {848, 1000}};
        const std::vector<std::pair<double, double>> ocakavane(std::begin(zlomy), std::end(zlomy));
        EXPECT_EQ(s._zlomy, ocakavane);
        for (const FaceView& v : s._model->views) {
            EXPECT_EQ(chybajuce_koty(k, w, v, diery_plasta(v)).join("\n").toStdString(), "");
            // Along the tube: the notch's end, the window's ends, the slot's
            // far end.
            for (double x : {0.0, 50.0, 200.0, 300.0, 400.0, 600.0, 800.0, 840.0, 1000.0})
                EXPECT_EQ(std::count(s._kotovane.begin(), s._kotovane.end(), Kotovane{v.face, "x", x}), 1)
                    << v.face.toStdString() << " " << x;
        }
        const QStringList t = koty_textom(w, sirka, vyska);
        for (const char* c : {"2× Ø20", "Ø16  ovál +40", "50", "30.53", "69.47", "100"})
            EXPECT_TRUE(t.contains(base::to_q(c))) << c;
    }
}

// In chain mode no number of a chain is dropped while the widget has room
// for it: h5004's last segment of the top flange, 2177.64 to 2259.98, keeps
// its 82.34 at every size.
TEST_F(Nc1Kreslenie, ChainNumbersAreNotDropped) {
    const QString cesta = testsupport::fixture(QStringLiteral("TOPSTEELCAD/test-files/dstv/h5004.nc1"));
    if (cesta.isEmpty()) GTEST_SKIP() << "fixtures not available";
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    for (const auto& [sirka, vyska] : {std::pair{1600, 1000}, {1920, 1080}, {1200, 800}, {900, 560}, {1000, 700}}) {
        Nc1Pohlad w;
        w.resize(sirka, vyska);
        w.nastav_koty_x(QStringLiteral("retaz"));
        w.nastav_nc1(text);
        EXPECT_TRUE(koty_textom(w, sirka, vyska).contains("82.34")) << sirka << " x " << vyska;
    }
}

// The 135 mm angle F1001 is never broken (it was, through its "75", where
// the window is high); a 12 m IPE with holes only near its ends still is,
// once.
TEST_F(Nc1Kreslenie, ShortAngleWholeLongBeamBrokenOnce) {
    const QString cesta = testsupport::fixture(QStringLiteral("TOPSTEELCAD/test-files/dstv/F1001.nc"));
    if (!cesta.isEmpty()) {
        QFile f(cesta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        for (const auto& [sirka, vyska] : {std::pair{1600, 1000}, {1000, 1000}, {900, 560}, {700, 1000}}) {
            Nc1Pohlad w;
            w.resize(sirka, vyska);
            w.nastav_skratit(true);
            w.nastav_nc1(text);
            nc1_kreslenie_zaznam(w, sirka, vyska);
            EXPECT_TRUE(w.stav()._zlomy.empty()) << sirka << " x " << vyska;
        }
    }
    for (const auto& [sirka, vyska] : {std::pair{1600, 1000}, {900, 560}}) {
        Nc1Pohlad w;
        w.resize(sirka, vyska);
        w.nastav_skratit(true);
        w.nastav_nc1(nosnik_12m());
        nc1_kreslenie_zaznam(w, sirka, vyska);
        ASSERT_EQ(w.stav()._zlomy.size(), 1u) << sirka;
        EXPECT_EQ(w.stav()._zlomy[0], (std::pair<double, double>{211, 11789}));
    }
}

QString text_suboru(const QString& cesta) {
    QFile f(cesta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The 9.75 m channel U101 in the NC1 area of the window's default size
// (830 x 730) and at 900 x 560: shortened by breaks between its hole groups
// as at 1600 x 1000 (at its own scale it would be drawn at 0.064 px/mm, its
// web 10 px high), no break through a hole, and every web hole drawn with
// its x and its height.
TEST_F(Nc1Kreslenie, LongChannelIsBrokenAtTheWindowsOwnSize) {
    const QString cesta = testsupport::fixture(QStringLiteral("TOPSTEELCAD/test-files/dstv/U101.nc1"));
    if (cesta.isEmpty()) GTEST_SKIP() << "fixtures not available";
    const QString text = text_suboru(cesta);
    for (const auto& [sirka, vyska] : {std::pair{830, 730}, {900, 560}, {1600, 1000}}) {
        SCOPED_TRACE(sirka);
        Nc1Pohlad w;
        w.resize(sirka, vyska);
        w.nastav_skratit(true);
        w.nastav_nc1(text);
        const std::vector<Kus> k = nc1_kreslenie_zaznam(w, sirka, vyska);
        const Nc1Stav& s = w.stav();
        // Between the hole groups of the file: 1041 .. 1081 and 1222.08 ..
        // 1315.08 are holes, and so on.
        const std::vector<std::pair<double, double>> ocakavane{
            {0, 1041},          {1315.08, 2941},  {2981, 3908.7},  {4001.7, 4938},  {4978, 6238},
            {6278, 6602.7},     {6695.7, 7588},   {7628, 7949.7},  {8042.7, 8988},  {9028, 9335.09}};
        ASSERT_EQ(s._zlomy.size(), ocakavane.size());
        for (size_t i = 0; i < ocakavane.size(); ++i) {
            EXPECT_NEAR(s._zlomy[i].first, ocakavane[i].first, 1e-9) << i;
            EXPECT_NEAR(s._zlomy[i].second, ocakavane[i].second, 1e-9) << i;
        }
        // The web 152 mm high: at least four chain numbers of 11 px.
        EXPECT_GE(s._sy * 152, 44);
        for (const FaceView& v : s._model->views)
            if (v.face == QLatin1String("v")) {
                ASSERT_EQ(v.holes.size(), 26u);
                EXPECT_EQ(chybajuce_koty(k, w, v, v.holes).join("\n").toStdString(), "");
            }
    }
}

// Disc plates written about x = 0 (P1728, P1565, P1730): the whole disc and
// all five holes inside the widget, the X row from the disc's own start
// (x -110, -116.85, -110 in the files) to its end, every hole with its x
// from there and its height, and the reader's message saying so.
TEST_F(Nc1Kreslenie, PartsBeforeTheStartAreDrawnWhole) {
    const struct {
        const char* subor;
        double r;  // the disc's radius: it spans -r .. r
    } diely[] = {{"dstv-rust/tests/data/P1728.nc", 110}, {"dstv-rust/tests/data/P1565.nc", 116.85},
                 {"dstv-rust/tests/data/P1730.nc", 110}};
    for (const auto& d : diely)
        for (const auto& [sirka, vyska] : {std::pair{830, 730}, {1600, 1000}}) {
            SCOPED_TRACE(std::string(d.subor) + " at " + std::to_string(sirka));
            const QString cesta = testsupport::fixture(QString::fromLatin1(d.subor));
            if (cesta.isEmpty()) GTEST_SKIP() << "fixtures not available";
            Nc1Pohlad w;
            w.resize(sirka, vyska);
            w.nastav_skratit(true);
            w.nastav_nc1(text_suboru(cesta));
            const Nc1Stav& s = w.stav();
            ASSERT_TRUE(s._model);
            const std::vector<Kus> k = nc1_kreslenie_zaznam(w, sirka, vyska);
            const FaceView& v = s._model->views.front();
            ASSERT_EQ(v.holes.size(), 5u);
            // The outline and every hole's rim on the widget.
            const auto obrysy = vyber(k, [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Cesta && pero(q, paleta().FG, 2); });
            ASSERT_EQ(obrysy.size(), 1u);
            EXPECT_TRUE(QRectF(0, 0, sirka, vyska).contains(obrysy[0].obdlznik))
                << obrysy[0].obdlznik.left() << " .. " << obrysy[0].obdlznik.right();
            EXPECT_NEAR(obrysy[0].obdlznik.width(), s._sx * 2 * d.r, 0.5);
            for (const Hole& h : v.holes) {
                const double X = s._x0 + s._sx * h.x, R = s._sx * h.diameter / 2;
                EXPECT_GT(X - R, 0) << h.x;
                EXPECT_LT(X + R, sirka) << h.x;
            }
            // The X row from -r to r, its numbers from -r.
            EXPECT_TRUE(std::any_of(k.begin(), k.end(), [&](const Kus& q) {
                const Pas& p = pas(w, "v");
                return q.druh == Nc1KreslenieDruh::Ciara && pero(q, paleta().DIM, 1) && q.ciara.y1() == p.bot + 12 &&
                       q.ciara.y2() == p.bot + 12 && std::fabs(q.ciara.x1() - (s._x0 - s._sx * d.r)) < 1e-6 &&
                       std::fabs(q.ciara.x2() - (s._x0 + s._sx * d.r)) < 1e-6;
            }));
            EXPECT_EQ(chybajuce_koty(k, w, v, v.holes, -d.r).join("\n").toStdString(), "");
            EXPECT_TRUE(nc1_kreslenie_texty(k, g6(2 * d.r)).size() >= 1);
            EXPECT_TRUE(s._chyby.contains(u"diel leží pred x = 0 (obrys od x = "_s + g6(-d.r) +
                                          u"): kóty X sú merané od začiatku obrysu"_s))
                << s._chyby.join("; ").toStdString();
        }
}

// A plate with slots stretched across the face (dx 0, dy 6.4), along the
// part (dx 6.4, dy 0) and a round hole, all of 18 mm: three groups, each
// labelled with its elongation and direction.
TEST_F(Nc1Kreslenie, SlotsAcrossTheFaceSayHowFar) {
    Nc1Pohlad w;
    w.resize(1600, 1000);
    w.nastav_nc1(nc1_vzorky::hlavicka("PL10*200", "B", "400", "200", "10") +
                 QStringLiteral("AK\n  v 0 0\n  400 0\n  400 200\n  0 200\n  0 0\n"
                                "BO\n  v 100 60 18 0.00l 0.00 6.40 0.00\n  v 200 60 18 0.00l 6.40 0.00 0.00\n"
                                "  v 300 60 18\n  v 350 60 18 0.00l 0.00 6.40 0.00\nEN\n"));
    const QStringList t = koty_textom(w, 1600, 1000);
    for (const char* popis : {"2× Ø18  ovál ↕ +6.4", "Ø18  ovál +6.4", "Ø18"}) EXPECT_EQ(t.count(base::to_q(popis)), 1) << popis;
    for (const QString& x : t) EXPECT_FALSE(x.contains(u"ovál +0"_s)) << x.toStdString();
}

// A break avoids the part's inscriptions and marks as it avoids holes: E1's
// "B_1" at 830 x 730 (it was cut by the break 0 .. 664), "pl" and its
// centre-punch marks. A 9980 x 50 flat bar with holes of 18 at 40, 120, 9860
// and 9940 keeps a drawn length of at least three times its height, and at
// either size is broken once, between its hole pairs (129 .. 9851): its ends
// (31 mm to the first rim) and the stretches between the holes of a pair (62
// mm) stay at true length, each end half as long as the pitch beside it.
TEST_F(Nc1Kreslenie, BreaksKeepOffInscriptionsAndLongBarsStayLong) {
    const QString cesta = testsupport::fixture(QStringLiteral("DSTV.Net/DSTV.Net.Test/Data/E1.nc"));
    if (!cesta.isEmpty()) {
        Nc1Pohlad w;
        w.resize(830, 730);
        w.nastav_skratit(true);
        w.nastav_nc1(text_suboru(cesta));
        const std::vector<Kus> k = nc1_kreslenie_zaznam(w, 830, 730);
        const Nc1Stav& s = w.stav();
        ASSERT_FALSE(s._zlomy.empty());
        for (const char* napis : {"B_1", "pl"}) {
            const auto t = nc1_kreslenie_texty(k, QString::fromLatin1(napis));
            ASSERT_EQ(t.size(), 1u) << napis;
            const QFontMetricsF fm(t[0].pismo);
            const QRectF box = t[0].transformacia.mapRect(
                QRectF(t[0].poloha.x(), t[0].poloha.y() - fm.ascent(), fm.horizontalAdvance(napis), fm.height()));
            const double od = w._fx_inv((box.left() - s._x0) / s._sx), po = w._fx_inv((box.right() - s._x0) / s._sx);
            for (const auto& [a, b] : s._zlomy) EXPECT_TRUE(b <= od || a >= po) << napis << ": " << a << ".." << b;
        }
        // The centre-punch marks at 2886.01 .. 2922.52 in the file.
        for (const auto& [a, b] : s._zlomy) EXPECT_TRUE(b <= 2886.01 || a >= 2922.52) << a << ".." << b;
    }
    for (const auto& [sirka, vyska_okna] : {std::pair{1600, 1000}, {830, 730}}) {
        SCOPED_TRACE(sirka);
        Nc1Pohlad w;
        w.resize(sirka, vyska_okna);
        w.nastav_skratit(true);
        w.nastav_nc1(nc1_vzorky::hlavicka("FL50*10", "B", "9980", "50", "10") +
                     QStringLiteral("AK\n  v 0 0\n  9980 0\n  9980 50\n  0 50\n  0 0\n"
                                    "BO\n  v 40 25 18\n  v 120 25 18\n  v 9860 25 18\n  v 9940 25 18\nEN\n"));
        nc1_kreslenie_zaznam(w, sirka, vyska_okna);
        const Nc1Stav& s = w.stav();
        EXPECT_EQ(s._zlomy, (std::vector<std::pair<double, double>>{{129, 9851}}));
        const double dlzka = s._sx * w._fx(9980), vyska = pas(w, "v").bot - pas(w, "v").top;
        EXPECT_GE(dlzka, 3 * vyska - 1e-6) << dlzka << " x " << vyska;
        EXPECT_NEAR(vyska, s._sy * 50, 1e-9);
        // The ends and the pitches of the pairs at true length.
        for (const auto& [a, b] : {std::pair{0.0, 40.0}, {40.0, 120.0}, {9860.0, 9940.0}, {9940.0, 9980.0}})
            EXPECT_NEAR(w._fx(b) - w._fx(a), b - a, 1e-9) << a;
    }
}

// Shaped inner cut-outs are placed by their extreme points, in x and in y
// (0008-SE0008): the turned rectangle in the web, corners (510, 110),
// (535, 153.3), (610, 52.26), (635, 95.57); the slot-shaped cut-out in each
// flange, 400 .. 580 with R 9 ends at y 101 .. 119, so from 391 to 589.
TEST_F(Nc1Kreslenie, ShapedCutOutsArePlaced) {
    const QString cesta = testsupport::fixture(QStringLiteral("dstv-rust/tests/data/0008-SE0008.nc1"));
    if (cesta.isEmpty()) GTEST_SKIP() << "fixtures not available";
    for (const auto& [sirka, vyska] : {std::pair{1600, 1000}, {830, 730}}) {
        SCOPED_TRACE(sirka);
        Nc1Pohlad w;
        w.resize(sirka, vyska);
        w.nastav_skratit(true);
        w.nastav_nc1(text_suboru(cesta));
        const std::vector<Kus> k = nc1_kreslenie_zaznam(w, sirka, vyska);
        auto bod = [](const char* face, double x, double y) {
            return Hole{.face = QString::fromLatin1(face), .x = x, .y = y};
        };
        for (const FaceView& v : w.stav()._model->views) {
            if (v.face == QLatin1String("v")) {
                // Lowest and highest in x and y, leftmost and rightmost in x.
                EXPECT_EQ(chybajuce_koty(k, w, v, {bod("v", 610, 52.26), bod("v", 535, 153.3)}).join("\n").toStdString(),
                          "");
                EXPECT_EQ(chybajuce_koty(k, w, v, {bod("v", 510, 110), bod("v", 635, 95.57)}, 0, true, false)
                              .join("\n")
                              .toStdString(),
                          "");
            } else {
                EXPECT_EQ(chybajuce_koty(k, w, v, {bod("o", 400, 101), bod("o", 400, 119)}, 0, false, true)
                              .join("\n")
                              .toStdString(),
                          "")
                    << v.face.toStdString();
                EXPECT_EQ(chybajuce_koty(k, w, v, {bod("o", 391, 110), bod("o", 589, 110)}, 0, true, false)
                              .join("\n")
                              .toStdString(),
                          "")
                    << v.face.toStdString();
            }
        }
    }
}

// The round flange P2663 (R 275, a cut-out of 300, holes of 33 and 18):
// chains to the true arc, every hole dimensioned in x and y, the plate's
// height of 550 (beside the X row's end).
TEST_F(Nc1Kreslenie, RoundFlangeP2663) {
    const QString cesta = testsupport::fixture(QStringLiteral("dstv-rust/tests/data/P2663.nc"));
    if (cesta.isEmpty()) GTEST_SKIP() << "fixtures not available";
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    Nc1Pohlad w;
    w.resize(1600, 1000);
    w.nastav_nc1(QString::fromUtf8(f.readAll()));
    ASSERT_TRUE(w.stav()._model);
    const QStringList t = koty_textom(w, 1600, 1000);
    const FaceView& v = w.stav()._model->views.front();
    EXPECT_EQ(chybajuce_koty(nc1_kreslenie_zaznam(w, 1600, 1000), w, v, diery_pohladu(v)).join("\n").toStdString(), "");
    for (const auto& [cislo, pocet] : {std::pair{"150.75", 4}, {"98.14", 1}, {"376.32", 1}, {"50.61", 4}, {"398.38", 2},
                                       {"550", 2}, {"R275", 1}, {"6× Ø33", 1}, {"Ø18", 1}, {"Ø300", 1}})
        EXPECT_EQ(t.count(base::to_q(cislo)), pocet) << cislo;
    // Never the polygon's values.
    for (const char* zle : {"141.26", "92.35", "370.53"}) EXPECT_FALSE(t.contains(zle)) << zle;
}

// Every hole gets its drawn numbers, in x and in y, in both dimension modes,
// at the window's default size (the NC1 area of the 1360 x 840 window), at
// 1200 x 800 and at 1600 x 1000, shortened as the window has it by default:
// every face of the round flange, our tube (its side views' shell holes),
// h5004, the 9.75 m channel U101 and the IPE end plate SE0008. In running
// mode each hole has its x number; in chain mode each hole has its tick on
// the row and every segment of the row its length.
TEST_F(Nc1Kreslenie, EveryHoleHasItsDrawnNumbers) {
    std::vector<std::pair<std::string, QString>> diely{{"tube", nc1_vzorky::rura()}};
    for (const char* subor : {"dstv-rust/tests/data/P2663.nc", "TOPSTEELCAD/test-files/dstv/h5004.nc1",
                              "TOPSTEELCAD/test-files/dstv/U101.nc1", "dstv-rust/tests/data/0008-SE0008.nc1"}) {
        const QString cesta = testsupport::fixture(QString::fromLatin1(subor));
        if (cesta.isEmpty()) GTEST_SKIP() << "fixtures not available";
        diely.emplace_back(subor, text_suboru(cesta));
    }
    for (const auto& [meno, text] : diely)
        for (const auto& [sirka, vyska] : {std::pair{830, 730}, {1200, 800}, {1600, 1000}})
            for (const bool retaz : {false, true}) {
                SCOPED_TRACE(meno + " at " + std::to_string(sirka) + (retaz ? " in chain mode" : " running"));
                Nc1Pohlad w;
                w.resize(sirka, vyska);
                w.nastav_skratit(true);
                w.nastav_koty_x(retaz ? QStringLiteral("retaz") : QStringLiteral("postupne"));
                w.nastav_nc1(text);
                ASSERT_TRUE(w.stav()._model);
                const std::vector<Kus> k = nc1_kreslenie_zaznam(w, sirka, vyska);
                int pocet = 0;
                for (const FaceView& v : w.stav()._model->views) {
                    const std::vector<Hole> diery = v.nazov.isEmpty() ? diery_pohladu(v) : diery_plasta(v);
                    pocet += int(diery.size());
                    EXPECT_EQ(chybajuce_koty(k, w, v, diery, 0.0, true, true, retaz).join("\n").toStdString(), "");
                }
                EXPECT_GT(pocet, 0);
            }
}

// Damaged files are drawn within bounds: an arc row whose radius of 9.9e25
// makes a straight edge (never a circle 2e25 mm across), and a crafted tube
// shell of 20,000 points alternating y +-1e9, shown unrolled with a message.
TEST_F(Nc1Kreslenie, DamagedFilesAreDrawnWithinBounds) {
    {
        Nc1Pohlad w;
        w.nastav_nc1(nc1_vzorky::plech_skazeny_oblukom());
        ASSERT_TRUE(w.stav()._model);
        const std::vector<Kus> k = nc1_kreslenie_zaznam(w);
        const Nc1Stav& s = w.stav();
        const auto obrysy = vyber(k, [&](const Kus& q) { return q.druh == Nc1KreslenieDruh::Cesta && pero(q, paleta().FG, 2); });
        ASSERT_EQ(obrysy.size(), 1u);
        const Pas& v = pas(w, "v");
        EXPECT_NEAR(obrysy[0].obdlznik.left(), s._x0, 1e-6);
        EXPECT_NEAR(obrysy[0].obdlznik.right(), s._x0 + s._sx * 400, 1e-6);
        EXPECT_NEAR(obrysy[0].obdlznik.top(), v.top, 1e-6);
        EXPECT_NEAR(obrysy[0].obdlznik.bottom(), v.bot, 1e-6);
        // The straight edge from (400, 100) ends at (300, 200) and is
        // dimensioned as a corner there, without a radius.
        EXPECT_TRUE(std::any_of(obrysy[0].body.begin(), obrysy[0].body.end(), [&](const QPointF& q) {
            return QLineF(q, QPointF(s._x0 + s._sx * 300, v.bot - s._sy * 200)).length() < 1e-6;
        }));
        for (const Kus& q : k) EXPECT_FALSE(q.druh == Nc1KreslenieDruh::Text && q.text.startsWith("R")) << q.text.toStdString();
    }
    {
        Nc1Pohlad w;
        w.nastav_nc1(nc1_vzorky::rura_zubata());
        const Nc1Stav& s = w.stav();
        ASSERT_TRUE(s._model);
        EXPECT_TRUE(s._chyby.contains(u"AK v: plast rury by mal v bocnom pohlade viac ako 200000 bodov, zobrazeny je " u"rozvinuty plast"_s))
            << s._chyby.join("; ").toStdString();
        ASSERT_EQ(s._model->views.size(), 1u);
        EXPECT_EQ(s._model->type_code, "B");
        EXPECT_TRUE(s._model->views[0].plast_viditelne.empty());
        // The paint draws a few thousand primitives, not millions.
        EXPECT_LT(nc1_kreslenie_zaznam(w, 1920, 1080).size(), 20000u);
        // A tube of the same shell within the budget keeps its side views.
        w.nastav_nc1(nc1_vzorky::rura_zubata(400));
        EXPECT_EQ(s._model->views.size(), 2u);
        EXPECT_FALSE(s._chyby.join(" ").contains("rozvinuty plast"));
    }
}

// A load that fails leaves no drawing; the reason stands below "NC1 nie je"
// and is there for the window's status line.
TEST_F(Nc1Kreslenie, FailedLoadShowsItsReason) {
    Nc1Pohlad w;
    w.nastav_nc1(nc1_vzorky::plech());
    ASSERT_TRUE(w.stav()._model);
    w.nastav_nacitanie([](const QString&, bool, bool) -> Nacitanie {
        throw base::ValueError(std::string("kontúra sa nedá zostaviť"));
    });
    w.nastav_nc1(nc1_vzorky::ipe200());
    EXPECT_FALSE(w.stav()._model);
    EXPECT_EQ(w.chyba_nacitania(), u"kontúra sa nedá zostaviť"_s);
    const std::vector<Kus> k = nc1_kreslenie_zaznam(w, 800, 600);
    const auto nie_je = nc1_kreslenie_texty(k, "NC1 nie je");
    const auto dovod = nc1_kreslenie_texty(k, u"kontúra sa nedá zostaviť"_s);
    ASSERT_EQ(nie_je.size(), 1u);
    ASSERT_EQ(dovod.size(), 1u);
    EXPECT_GT(dovod[0].poloha.y(), nie_je[0].poloha.y());
    EXPECT_EQ(dovod[0].pero.color(), paleta().SEL);
    // The next load that succeeds clears the reason; an empty text has none.
    w.nastav_nacitanie(nullptr);
    w.nastav_nc1(nc1_vzorky::ipe200());
    EXPECT_TRUE(w.stav()._model);
    EXPECT_TRUE(w.chyba_nacitania().isEmpty());
    w.nastav_nc1("");
    EXPECT_TRUE(w.chyba_nacitania().isEmpty());
    EXPECT_EQ(vyber(nc1_kreslenie_zaznam(w, 800, 600), [](const Kus& q) { return q.druh == Nc1KreslenieDruh::Text; }).size(), 1u);
}

// The box of every text a paint drew, as the polygon it covers on the screen
// (turned texts turned), a quarter pixel inside so that boxes that only
// touch do not count.
std::vector<std::pair<QString, QPolygonF>> boxy_textov(const std::vector<Kus>& kusy) {
    std::vector<std::pair<QString, QPolygonF>> out;
    for (const Kus& k : kusy) {
        if (k.druh != Nc1KreslenieDruh::Text || k.text.trimmed().isEmpty()) continue;
        const QFontMetricsF fm(k.pismo);
        const QRectF r(k.poloha.x(), k.poloha.y() - fm.ascent(), fm.horizontalAdvance(k.text), fm.ascent() + fm.descent());
        out.emplace_back(k.text, k.transformacia.map(QPolygonF(r.adjusted(0.25, 0.25, -0.25, -0.25))));
    }
    return out;
}

// The leaders of a paint: the dimension pen's slanted lines (every other
// dimension line runs along an axis), its 45 degree ticks left out.
std::vector<QLineF> vodice(const std::vector<Kus>& kusy) {
    std::vector<QLineF> out;
    for (const Kus& k : kusy) {
        if (k.druh != Nc1KreslenieDruh::Ciara || k.pero.color() != paleta().DIM) continue;
        const QLineF& l = k.ciara;
        const bool os = std::fabs(l.dx()) < 0.01 || std::fabs(l.dy()) < 0.01;
        const bool ciarka = std::fabs(std::fabs(l.dx()) - 7) < 1e-6 && std::fabs(std::fabs(l.dy()) - 7) < 1e-6;
        if (!os && !ciarka) out.push_back(l);
    }
    return out;
}

// Two leaders of the list that cross (not where they only meet at an end),
// as the points they join; empty when none do.
QString krizenie(const std::vector<QLineF>& l) {
    for (size_t i = 0; i < l.size(); ++i)
        for (size_t j = i + 1; j < l.size(); ++j) {
            QPointF p;
            if (l[i].intersects(l[j], &p) != QLineF::BoundedIntersection) continue;
            const bool pri_konci = std::any_of(std::begin({l[i].p1(), l[i].p2(), l[j].p1(), l[j].p2()}),
                                               std::end({l[i].p1(), l[i].p2(), l[j].p1(), l[j].p2()}),
                                               [&](const QPointF& q) { return QLineF(p, q).length() < 0.5; });
            if (!pri_konci)
                return QStringLiteral("(%1, %2)-(%3, %4) x (%5, %6)-(%7, %8)")
                    .arg(l[i].x1()).arg(l[i].y1()).arg(l[i].x2()).arg(l[i].y2())
                    .arg(l[j].x1()).arg(l[j].y1()).arg(l[j].x2()).arg(l[j].y2());
        }
    return {};
}

// Two texts of the list that overlap, as "a / b"; empty when none do.
QString prekryv(const std::vector<std::pair<QString, QPolygonF>>& boxy) {
    for (size_t i = 0; i < boxy.size(); ++i)
        for (size_t j = i + 1; j < boxy.size(); ++j)
            if (boxy[i].second.boundingRect().intersects(boxy[j].second.boundingRect()) &&
                boxy[i].second.intersects(boxy[j].second))
                return boxy[i].first + QStringLiteral(" / ") + boxy[j].first;
    return {};
}

// The NC1 fixtures beside the checkout, by path.
QStringList nc1_kreslenie_nc1_fixtures() {
    QStringList files;
    const QString root = testsupport::fixtures_dir();
    for (const char* folder : {"DSTV.Net", "dstv-rust", "dstvparser", "TOPSTEELCAD"}) {
        if (root.isEmpty()) break;
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString lower = path.toLower();
            if (lower.endsWith(QLatin1String(".nc1")) || lower.endsWith(QLatin1String(".nc"))) files.append(path);
        }
    }
    files.sort();
    return files;
}

// At 1600 x 1000 and in the NC1 area of the window's default size (830 x
// 730) no two texts of a drawing overlap, none runs past the widget's edge
// and no two leaders cross, whatever its dimension mode, side, shortening or
// a tube's unrolled shell: every fixture and our own parts.
TEST_F(Nc1Kreslenie, NoTwoTextsOverlapOnAnyPart) {
    std::vector<std::pair<QString, QString>> diely;
    for (const QString& path : testsupport::sweep(nc1_kreslenie_nc1_fixtures())) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        diely.emplace_back(QFileInfo(path).fileName(), QString::fromUtf8(f.readAll()));
    }
    for (const QString& t : {nc1_vzorky::plech(), nc1_vzorky::ipe200(), nc1_vzorky::uholnik(), nc1_vzorky::u200(),
                             nc1_vzorky::jakel(), nc1_vzorky::rura(), nc1_vzorky::rura_uhly()})
        diely.emplace_back(QStringLiteral("own part"), t);
    int nakreslene = 0;
    for (const auto& [meno, text] : diely) {
        const QStringList riadky = text.split(QLatin1Char('\n'));
        const bool rura = std::any_of(riadky.begin(), riadky.end(), [](const QString& r) { return r.trimmed() == "RO"; });
        for (const auto& [sirka, vyska] : {std::pair{1600, 1000}, {830, 730}})
            for (int volba = 0; volba < (rura ? 16 : 8); ++volba) {
                Nc1Pohlad w;
                w.resize(sirka, vyska);
                w.nastav_zozadu(volba & 1);
                w.nastav_koty_x(volba & 2 ? QStringLiteral("retaz") : QStringLiteral("postupne"));
                w.nastav_skratit(volba & 4);
                w.nastav_rozvin(volba & 8);
                w.nastav_nc1(text);
                if (!w.stav()._model) continue;
                QStringList napisy;
                if (w.stav()._part_ozn)
                    for (const Marking& m : w.stav()._part_ozn->markings) napisy << m.text;
                const std::vector<Kus> kusy = nc1_kreslenie_zaznam(w, sirka, vyska);
                const auto boxy = boxy_textov(kusy);
                const QString p = prekryv(boxy);
                EXPECT_TRUE(p.isEmpty()) << meno.toStdString() << " at " << sirka << " option " << volba << ": "
                                         << p.toStdString();
                // No two leaders cross.
                const QString kriz = krizenie(vodice(kusy));
                EXPECT_TRUE(kriz.isEmpty()) << meno.toStdString() << " at " << sirka << " option " << volba
                                            << ": leaders " << kriz.toStdString();
                // No label runs past the widget's edge (inscriptions stand
                // where the file puts them, at their size).
                for (const auto& [t, b] : boxy)
                    EXPECT_TRUE(QRectF(0, 0, sirka, vyska).contains(b.boundingRect()) || napisy.contains(t))
                        << meno.toStdString() << " at " << sirka << " option " << volba << ": " << t.toStdString();
                ++nakreslene;
            }
    }
    EXPECT_GT(nakreslene, 0);
}

// The outline's edges of a paint (the part's pen) that a label's background
// (the drawing's background colour, one line of text high: not the whole
// area, not a break mark) covers or crosses, as their middles; and how many
// backgrounds there were.
struct PopisyNaObryse {
    int pozadi = 0;
    std::vector<QPointF> hrany;
};
PopisyNaObryse popisy_na_obryse(const std::vector<Kus>& k) {
    std::vector<QLineF> hrany;
    for (const Kus& q : k)
        if (q.druh == Nc1KreslenieDruh::Cesta && pero(q, paleta().FG, 2))
            for (qsizetype i = 0; i + 1 < q.body.size(); ++i) hrany.emplace_back(q.body[i], q.body[i + 1]);
    PopisyNaObryse out;
    for (const Kus& q : k) {
        if (q.druh != Nc1KreslenieDruh::Obdlznik || q.stetec.color() != paleta().BG || q.obdlznik.height() > 20)
            continue;
        ++out.pozadi;
        const QRectF r = q.obdlznik.adjusted(0.5, 0.5, -0.5, -0.5);
        const QLineF strany[] = {{r.topLeft(), r.topRight()},
                                 {r.topRight(), r.bottomRight()},
                                 {r.bottomRight(), r.bottomLeft()},
                                 {r.bottomLeft(), r.topLeft()}};
        for (const QLineF& h : hrany) {
            bool cez = r.contains(h.p1()) || r.contains(h.p2());
            for (const QLineF& st : strany) cez = cez || h.intersects(st) == QLineF::BoundedIntersection;
            if (cez) out.hrany.push_back(h.center());
        }
    }
    return out;
}

// Plates whose hole groups stand close: in both modes and at the window's
// default size, at 1200 and at 1600 px no two leaders cross, each label
// stands nearer its own group's rims than any other group's (each hole's
// rim taken from the file: a slot's rim its radius round the rectangle its
// elongations span) and no label covers the outline. A plate 1000 x 242.48
// with a slot elongated both ways at (77.55, 121.24) and one across the
// face at (147.55, 121.24), between them a column of two holes of 25.43;
// and plates 424 x 158 with a tab, a slot of 25.43 elongated both ways in
// the tab (at one end of the part and at the other) and one elongated across
// beside it in the plate, where the slot's label took the other slot or the
// tab's edge, or at the larger sizes stood nearer the other slot.
TEST_F(Nc1Kreslenie, HoleLabelsStandByTheirOwnGroups) {
    struct Diera {
        double x0, y0, x1, y1, r;  // the rectangle the centre sweeps, and the radius, mm
    };
    struct Skupina {
        const char* popis;
        std::vector<Diera> diery;
    };
    const double R = 25.43 / 2;
    const struct {
        const char* meno;
        QString text;
        std::vector<Skupina> skupiny;
    } plechy[] = {
        {"1000 x 242.48",
         nc1_vzorky::hlavicka("FL15*242", "B", "1000", "242.48", "15") +
             QStringLiteral("AK\n  v 0 0\n  1000 0\n  1000 242.48\n  0 242.48\n  0 0\n"
                            "BO\n  v 77.55 121.24 18 0l 8 16.4 0\n  v 147.55 121.24 18 0l 0 6.4 0\n"
                            "  v 112.55 60 25.43\n  v 112.55 182.48 25.43\nEN\n"),
         {{"Ø18  ovál +8 ↕ +16.4", {{77.55, 121.24, 85.55, 137.64, 9}}},
          {"Ø18  ovál ↕ +6.4", {{147.55, 121.24, 147.55, 127.64, 9}}},
          {"2× Ø25.43", {{112.55, 60, 112.55, 60, 12.715}, {112.55, 182.48, 112.55, 182.48, 12.715}}}}},
        {"424 x 158, the tab at the end",
         nc1_vzorky::hlavicka("PL15*158", "B", "424", "158", "15") +
             QStringLiteral(
                 "AK\n  v 0 0\n  344 0\n  344 39\n  424 39\n  424 119\n  344 119\n  344 158\n  0 158\n  0 0\n"
                 "BO\n  v 370 70 25.43 0l 8 16.4 0\n  v 300 79 25.43 0l 0 6.4 0\nEN\n"),
         {{"Ø25.43  ovál +8 ↕ +16.4", {{370, 70, 378, 86.4, R}}}, {"Ø25.43  ovál ↕ +6.4", {{300, 79, 300, 85.4, R}}}}},
        {"424 x 158, the tab at the start",
         nc1_vzorky::hlavicka("PL15*158", "B", "424", "158", "15") +
             QStringLiteral("AK\n  v 60 0\n  424 0\n  424 158\n  60 158\n  60 109\n  0 109\n  0 49\n  60 49\n  60 0\n"
                            "BO\n  v 30 79 25.43 0l 8 16.4 0\n  v 100 79 25.43 0l 0 6.4 0\nEN\n"),
         {{"Ø25.43  ovál +8 ↕ +16.4", {{30, 79, 38, 95.4, R}}}, {"Ø25.43  ovál ↕ +6.4", {{100, 79, 100, 85.4, R}}}}},
    };
    for (const auto& pl : plechy)
        for (const auto& [sirka, vyska] : {std::pair{830, 730}, {1200, 900}, {1600, 1000}})
            for (const bool retaz : {false, true}) {
                SCOPED_TRACE(std::string(pl.meno) + ", " + std::to_string(sirka) + (retaz ? " chain" : " running"));
                Nc1Pohlad w;
                w.resize(sirka, vyska);
                w.nastav_skratit(true);
                w.nastav_koty_x(retaz ? QStringLiteral("retaz") : QStringLiteral("postupne"));
                w.nastav_nc1(pl.text);
                ASSERT_TRUE(w.stav()._model);
                const std::vector<Kus> k = nc1_kreslenie_zaznam(w, sirka, vyska);
                EXPECT_EQ(krizenie(vodice(k)).toStdString(), "");
                const Nc1Stav& s = w.stav();
                const Pas& v = pas(w, "v");
                // How far a box stands from a hole's rim, on the screen.
                auto od_diery = [&](const QRectF& b, const Diera& d) {
                    const double x0 = s._x0 + s._sx * w._fx(d.x0), x1 = s._x0 + s._sx * w._fx(d.x1);
                    const double y0 = v.bot - s._sy * d.y1, y1 = v.bot - s._sy * d.y0;
                    const double dx = std::max({0.0, x0 - b.right(), b.left() - x1});
                    const double dy = std::max({0.0, y0 - b.bottom(), b.top() - y1});
                    return std::max(0.0, std::hypot(dx, dy) - s._sx * d.r);
                };
                for (const Skupina& sk : pl.skupiny) {
                    const auto t = nc1_kreslenie_texty(k, base::to_q(sk.popis));
                    ASSERT_EQ(t.size(), 1u) << sk.popis;
                    const QFontMetricsF fm(t[0].pismo);
                    const QRectF box(t[0].poloha.x(), t[0].poloha.y() - fm.ascent(), fm.horizontalAdvance(t[0].text),
                                     fm.ascent() + fm.descent());
                    double vlastna = 1e300, ina = 1e300;
                    for (const Skupina& ine : pl.skupiny)
                        for (const Diera& d : ine.diery)
                            (&ine == &sk ? vlastna : ina) = std::min(&ine == &sk ? vlastna : ina, od_diery(box, d));
                    EXPECT_LT(vlastna, ina)
                        << sk.popis << ": " << vlastna << " px from its own, " << ina << " px from another";
                }
                const PopisyNaObryse o = popisy_na_obryse(k);
                for (const QPointF& h : o.hrany)
                    ADD_FAILURE() << "a label over the outline at " << h.x() << ", " << h.y();
            }
}

// Where the drawing leaves room, no label's background covers an outline
// edge: our own parts at 1600 x 1000 and at the window's default 830 x 730,
// in either dimension mode, and a plate whose holes sit by its edges, where
// a label's first place would cross one.
TEST_F(Nc1Kreslenie, LabelsKeepOffTheOutlines) {
    const QString pri_hranach = nc1_vzorky::hlavicka("FL10*200", "B", "400", "200", "10") +
                                QStringLiteral("AK\n  v 0 0\n  400 0\n  400 200\n  0 200\n  0 0\n"
                                               "BO\n  v 392 195 8\n  v 8 5 10\n  v 392 5 12\nEN\n");
    for (const QString& t : {nc1_vzorky::plech(), nc1_vzorky::ipe200(), nc1_vzorky::uholnik(), nc1_vzorky::u200(),
                             nc1_vzorky::jakel(), pri_hranach})
        for (const auto& [sirka, vyska] : {std::pair{1600, 1000}, {830, 730}})
        for (const char* rezim : {"postupne", "retaz"}) {
            SCOPED_TRACE(sirka);
            Nc1Pohlad w;
            w.resize(sirka, vyska);
            w.nastav_koty_x(QString::fromLatin1(rezim));
            w.nastav_nc1(t);
            const std::vector<Kus> k = nc1_kreslenie_zaznam(w, sirka, vyska);
            const PopisyNaObryse o = popisy_na_obryse(k);
            for (const QPointF& h : o.hrany)
                ADD_FAILURE() << rezim << ": a label over the outline at " << h.x() << ", " << h.y();
            EXPECT_GT(o.pozadi, 0);
        }
}

TEST_F(Nc1Kreslenie, EveryFixtureInEachViewAndMeasuringMode) {
    QStringList files;
    const QString root = testsupport::fixtures_dir();
    for (const char* folder : {"DSTV.Net", "dstv-rust", "dstvparser", "TOPSTEELCAD"}) {
        if (root.isEmpty()) break;
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString lower = path.toLower();
            if (lower.endsWith(QLatin1String(".nc1")) || lower.endsWith(QLatin1String(".nc"))) files.append(path);
        }
    }
    // Our own parts, the damaged one among them, go through the same.
    QStringList vlastne{nc1_vzorky::plech(), nc1_vzorky::ipe200(), nc1_vzorky::uholnik(), nc1_vzorky::u200(),
                        nc1_vzorky::jakel(),  nc1_vzorky::rura(),   nc1_vzorky::rura_uhly(), nc1_vzorky::poskodeny()};
    std::vector<std::pair<QString, QString>> texty_dielov;
    for (const QString& path : testsupport::sweep(files)) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        texty_dielov.emplace_back(path, QString::fromUtf8(f.readAll()));
    }
    for (const QString& t : vlastne) texty_dielov.emplace_back(QStringLiteral("own part"), t);
    const char* rezimy[] = {"volne", "x", "y", "uhol", "bod", "diera", "roztec", "neznamy"};
    int nakreslene = 0;
    for (const auto& [meno, text] : texty_dielov) {
        for (int volba = 0; volba < 4; ++volba) {
            Nc1Pohlad w;
            w.nastav_zozadu(volba & 1);
            w.nastav_rozvin(volba == 3);
            w.nastav_skratit(volba == 2);
            w.nastav_nc1(text);
            const Nc1Stav& s = w.stav();
            ASSERT_TRUE(s._model) << meno.toStdString() << ": " << s._chyby.join("; ").toStdString();
            obraz(w);
            obraz(w, 140, 90);  // too small to lay out: the last layout stays
            obraz(w);
            if (s._pasy.empty()) continue;
            ++nakreslene;
            // Every view has its X row from the part's start to its end (a
            // part written about its centre from where its outline begins).
            if (volba == 0) {
                const std::vector<Kus> k = nc1_kreslenie_zaznam(w);
                const RozsahDielu r = rozsah_dielu(*s._model);
                const double X0 = s._x0 + s._sx * w._fx(r.od), X1 = s._x0 + s._sx * w._fx(r.po);
                for (const Pas& pas : s._pasy)
                    EXPECT_TRUE(std::any_of(k.begin(), k.end(), [&](const Kus& q) {
                        return q.druh == Nc1KreslenieDruh::Ciara && pero(q, paleta().DIM, 1) &&
                               q.ciara.y1() == pas.bot + 12 && q.ciara.y2() == pas.bot + 12 &&
                               std::fabs(q.ciara.x1() - X0) < 1e-9 && std::fabs(q.ciara.x2() - X1) < 1e-9;
                    })) << meno.toStdString() << " " << pas.face.toStdString();
            }
            const Pas& prvy = s._pasy.front();
            const Pas& posledny = s._pasy.back();
            const QPointF body[] = {{s._x0 + 5, (prvy.top + prvy.bot) / 2}, {450, (posledny.top + posledny.bot) / 2},
                                    {700, prvy.bot}, {20, 540}};
            for (const char* rezim : rezimy) {
                w.nastav_meranie(QString::fromLatin1(rezim));
                for (const QPointF& b : body) {
                    posli_klik(w, b);
                    QMouseEvent pohyb(QEvent::MouseMove, b + QPointF(7, 3), b, Qt::NoButton, Qt::NoButton,
                                      Qt::NoModifier);
                    QCoreApplication::sendEvent(&w, &pohyb);
                    obraz(w);
                }
            }
            EXPECT_FALSE(s._chyby.contains(QStringLiteral("unknown failure"))) << meno.toStdString();
            for (const QString& e : s._chyby) EXPECT_FALSE(e.contains("paintEvent")) << meno.toStdString();
        }
    }
    EXPECT_GT(nakreslene, 0);
}

}  // namespace

}  // namespace nc1_kreslenie_test
