// The NC1 writer against hand-checked files: a plate, an I section, an
// angle, a tube and a bent plate, each compared byte for byte and read back
// by the NC1 reader without a warning.

#include <gtest/gtest.h>

#include <QFile>

#include "drawing/diery/diery.hpp"
#include "nc1/parser.hpp"

namespace dxf_diery_nc1_golden_test {

using namespace drawing::diery;

namespace {

// A file that cannot be opened is only a non-fatal failure here. The empty text it returns then
// fails the comparison in the test as well.
QString golden(const char* name) {
    QFile f(QStringLiteral(VELBRANT_DIERY_DATA "/nc1/") + QString::fromUtf8(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll());
}

Vysledok dxf_diery_nc1_golden_plech() {
    Vysledok r(QStringLiteral("P1"), 2, QStringLiteral("PL 10x200"), 500.0);
    r.h = 200.0, r.b = 10.0, r.tf = 10.0, r.tw = 10.0;
    r.akost = QStringLiteral("S235JR");
    return r;
}

Vysledok ipe() {
    Vysledok r(QStringLiteral("B12"), 1, QStringLiteral("IPE 200"), 1200.0);
    r.h = 200.0, r.b = 100.0, r.tf = 8.5, r.tw = 5.6, r.r = 12.0;
    r.akost = QStringLiteral("S355J2");
    // The first angle is a negative zero, which the number field must write without its sign.
    r.uhly = {-0.0, 0.0, 0.0, 0.0};
    // These three holes are in order of neither x nor y, so the byte comparison also pins the
    // order in which the writer puts its rows.
    r.diery.emplace_back(QStringLiteral("v"), 100.0, 50.0, 22.0);
    r.diery.emplace_back(QStringLiteral("v"), 100.0, 30.0, 22.0);
    r.diery.emplace_back(QStringLiteral("v"), 50.0, 80.0, 22.0);
    Diera zahl(QStringLiteral("v"), 300.0, 100.0, 18.0);
    zahl.zahlbenie = Zahlbenie{29.09, 10.56, 90.0};
    r.diery.push_back(zahl);
    Diera zavit(QStringLiteral("o"), 400.0, 25.0, 16.0);
    zavit.zavit = zavit.zavit_lavy = true;
    zavit.zahlbenie = Zahlbenie{20.0, 2.0, 90.0};  // a threaded hole is never countersunk
    r.diery.push_back(zavit);
    Diera sikma(QStringLiteral("v"), 500.0, 100.0, 18.0);
    sikma.slot = 40.0;
    sikma.slot_uhol = 30.0;
    r.diery.push_back(sikma);
    // The record places a slot by its middle and the row by its start, so 600 less half of 30 puts
    // this one at x 585.
    Diera slot(QStringLiteral("u"), 600.0, 50.0, 18.0);
    slot.slot = 30.0;
    r.diery.push_back(slot);
    Diera zozadu(QStringLiteral("v"), 700.0, 100.0, 13.0);
    zozadu.zahlbenie = Zahlbenie{26.0, 6.5, 90.0};
    zozadu.strana = QStringLiteral("h");
    r.diery.push_back(zozadu);
    return r;
}

Vysledok uholnik() {
    Vysledok r(QStringLiteral("A3"), 4, QStringLiteral("L 120x80x8"), 800.0);
    r.h = 120.0, r.b = 80.0, r.tf = 8.0, r.tw = 8.0, r.r = 11.0;
    r.akost = QStringLiteral("S235JR");
    // The point at x 400 lies on the straight edge between its neighbours and has no bevel of its
    // own, so the outline clean-up drops it.
    r.ak[QStringLiteral("v")] = {bod(0, 0, 0), bod(800, 0, 0, -45), bod(800, 120, 0), bod(400, 120, 0), bod(0, 120, 0)};
    // The arc from 430.65 to 369.35 spans 61.3, which needs a radius of at least 30.65. The stated
    // 30.6 is a rounding short, and the writer raises it with the sign kept.
    r.ak[QStringLiteral("u")] = {bod(0, 0, 0),           bod(800, 0, 0),     bod(800, 80, 0),
                                 bod(430.65, 80, -30.6), bod(369.35, 80, 0), bod(0, 80, 0)};
    r.ik[QStringLiteral("v")] = {
        {bod(100, 40, 0), bod(200, 40, 0), bod(200, 70, 10), bod(190, 80, 0), bod(100, 80, 0)}};
    r.diery.emplace_back(QStringLiteral("u"), 50.0, 40.0, 18.0);
    Diera d(QStringLiteral("u"), 150.0, 30.0, 14.0);
    d.strana = QStringLiteral("o");
    r.diery.push_back(d);
    return r;
}

Vysledok dxf_diery_nc1_golden_rura() {
    Vysledok r(QStringLiteral("R4"), 1, QStringLiteral("Rohr Ø48,3x3,6"), 1500.0);
    r.h = 48.3, r.b = 48.3, r.tf = 3.6, r.tw = 3.6;
    r.akost = QStringLiteral("S235JR");
    // A skew cut leaves a round tube without an AK block, so the one contour expected back is the
    // inner one below.
    r.uhly = {30.0, 0.0, 0.0, 0.0};
    r.ik[QStringLiteral("v")] = {{bod(200, 20), bod(260, 20), bod(260, 40), bod(200, 40)}};
    // On a tube y runs along the unrolled wall: the circumference is 48.3 times pi, or 151.74, and
    // 75.87 is half way round.
    r.diery.emplace_back(QStringLiteral("v"), 700.0, 75.87, 10.0);
    // The two bends differ in their last field: a radius of 0.0 is written as a column, an absent
    // one leaves the column out.
    r.ka.push_back(OhybRury{1000.0, 45.0, 0.0});
    r.ka.push_back(OhybRury{1200.0, -30.0, std::nullopt});
    return r;
}

Vysledok ohnuty_plech() {
    Vysledok r(QStringLiteral("K5"), 1, QStringLiteral("BL 8*300"), 600.0);
    r.h = 300.0, r.b = 8.0, r.tf = 8.0, r.tw = 8.0;
    r.akost = QStringLiteral("S235JR");
    // The step from 300 to 300.01 is merged, and the point left at 300 then lies on the bottom
    // edge and goes too. The four corners remain.
    r.ak[QStringLiteral("v")] = {bod(0, 0, 0),   bod(300, 0, 0),       bod(300.01, 0, 0),
                                 bod(600, 0, 0), bod(600, 300, 0, 30), bod(0, 300, 0, -30)};
    // For a plate bend a last value of 0 means no radius column, unlike the tube bend with 0.0;
    // the second bend writes its 12.
    r.ka.push_back(OhybPlechu{200, 0, 200, 300, 90, 0});
    r.ka.push_back(OhybPlechu{400, 0, 400, 300, -45, 12});
    return r;
}

TEST(Nc1Golden, WriterMatchesTheHandCheckedFilesAndTheReaderTakesThemWithoutWarning) {
    const struct {
        const char* file;
        Vysledok r;
        const char* vykres;
        size_t holes;
        size_t contours;
    } cases[] = {
        {"plate.nc1", dxf_diery_nc1_golden_plech(), "V 7", 0, 1},
        {"ipe.nc1", ipe(), "V 7\r\nrev B", 10, 3},  // a line break in the drawing text stays on its line
        {"angle.nc1", uholnik(), "V 7", 2, 3},
        {"tube.nc1", dxf_diery_nc1_golden_rura(), "V 7", 1, 1},
        {"bent_plate.nc1", ohnuty_plech(), "V 7", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString text = nc1_text(c.r, QStringLiteral("Z-1"), QString::fromUtf8(c.vykres));
        EXPECT_EQ(text.toStdString(), golden(c.file).toStdString());
        // An empty list means that the writer left nothing of the record out, which the byte
        // comparison alone would not say in words.
        EXPECT_TRUE(nc1_nezapisane(c.r).isEmpty()) << nc1_nezapisane(c.r).join(u'\n').toStdString();

        const auto part = nc1::parse_text(text);
        EXPECT_TRUE(part.warnings.isEmpty()) << part.warnings.join(u'\n').toStdString();
        EXPECT_EQ(part.holes.size(), c.holes);
        EXPECT_EQ(part.contours.size(), c.contours);
        EXPECT_EQ(part.header.piece, c.r.pozicia);
        EXPECT_DOUBLE_EQ(part.header.length, c.r.dlzka);
    }
}

}  // namespace

}  // namespace dxf_diery_nc1_golden_test
