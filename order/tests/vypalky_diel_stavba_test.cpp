// The flame-cut part builder through the driver: the sample files end to
// end, and small synthetic parts for its stages and their messages.

#include <gtest/gtest.h>

#include <cmath>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "drawing/dxf_diery_texty.hpp"
#include "drawing/tests/vzorka_vykresu.hpp"
#include "dxf/document.hpp"
#include "order/vypalky_dxf/diel/diel.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

using namespace vypalky_dxf;
using dxf_diery::Vysledok;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
constexpr double PI = 3.14159265358979323846;

struct VzorkaVykresu : drawingtest::VzorkaVykresu {
    VzorkaVykresu() { doc().header().set("$INSUNITS", dxf::Value(4LL)); }
};

std::vector<Vysledok> precitaj(VzorkaVykresu& v, const char* cesta = "/x/K7.dxf", ZKontextu k = {}) {
    return spracuj(U(cesta), &v.doc(), sluzby_vypalkov(std::move(k)));
}
void obdlznik(VzorkaVykresu& v, double x0, double y0, double x1, double y1, const char* vrstva = "0") {
    v.model().add_lwpolyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true, VzorkaVykresu::vrstva(U(vrstva)));
}
void text(VzorkaVykresu& v, const char* t, double x = -50, double y = -50) {
    v.text_vo_vrstve(v.model(), U(t), x, y, U("0"));
}

// The text breaks off after "PL10*" because the width of the part follows there: Stir_1, whose box
// is 119.2 wide, completes it with "119) do poľa Profil", while the parts of pumpenteile.dxf are
// checked for this beginning only.
const QString BEZ_POPISU = U("výpalok bez popisu dielu — hrúbka plechu sa z kresby 1:1 určiť nedá; zadaj profil plechu "
                             "(napr. PL10*");

TEST(DielVypalku, SampleFilesEndToEnd) {
    const QString priecinok = testsupport::fixture(U("dxf2gcode-plasma/dxf"));
    if (priecinok.isEmpty()) GTEST_SKIP() << "sample files not found";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Copies a sample into a directory of its own and returns the path of the copy, so no other
    // drawing lies beside the part for the driver to find, and the fixture directory stays as it
    // was.
    auto sam = [&](const char* meno) {
        const QString d = tmp.filePath(U(meno) + U(".d"));
        QDir().mkpath(d);
        const QString c = QDir(d).filePath(U(meno));
        QFile::copy(QDir(priecinok).filePath(U(meno)), c);
        return c;
    };
    const SluzbyVypalku s = sluzby_vypalkov();
    {
        // With no document handed over the driver has only the path to go by, so loading the file
        // is part of what is tested.
        const auto r = spracuj(sam("Stir_1.dxf"), nullptr, s);
        ASSERT_EQ(r.size(), 1u);
        const Vysledok& x = r[0];
        EXPECT_EQ(x.pozicia, U("Stir_1"));
        EXPECT_EQ(x.zdroj, U("výpalok (CAM)"));
        EXPECT_EQ(x.kod, U("B"));
        EXPECT_EQ(x.pocet, 1);
        EXPECT_EQ(x.dlzka, 160.0);
        EXPECT_EQ(x.h, 119.2);
        EXPECT_EQ(x.profil, U("výpalok Stir_1 160x119.2"));
        // The whole list is compared, so a second message fails the test as surely as a missing
        // one.
        EXPECT_EQ(x.kontrola, QStringList{BEZ_POPISU + U("119) do poľa Profil")});
        EXPECT_TRUE(x.varovania.isEmpty()) << x.varovania.join(U(" | ")).toStdString();
        EXPECT_EQ(x.info, QStringList{dxf_diery::texty::INFO_DIERY});
        ASSERT_TRUE(x.ik.get(U("v")));
        EXPECT_EQ(x.ik.at(U("v")).size(), 8u);
        ASSERT_EQ(x.diery.size(), 5u);
        int male = 0;
        // The order of the holes is left open: the one of 53.6 is known by its diameter and must
        // sit in the middle of the box (160 / 2 = 80, 119.2 / 2 = 59.6), the others must be 0.9
        // and are counted.
        for (const auto& h : x.diery) {
            EXPECT_EQ(h.plocha, U("v"));
            if (h.d == 53.6) {
                EXPECT_EQ(h.x, 80.0);
                EXPECT_EQ(h.y, 59.6);
            } else {
                EXPECT_EQ(h.d, 0.9);
                ++male;
            }
        }
        EXPECT_EQ(male, 4);
        // The outline counter-clockwise from the box corner: 160 × 119.2.
        double xmax = 0, ymax = 0;
        // With the box corner at 0,0 the largest x and y are the length and the width of the box.
        for (const auto& b : x.ak.at(U("v"))) {
            xmax = std::max(xmax, b.x);
            ymax = std::max(ymax, b.y);
        }
        EXPECT_NEAR(xmax, 160.0, 1e-9);
        EXPECT_NEAR(ymax, 119.2, 1e-9);
    }
    {
        const auto r = spracuj(sam("pumpenteile.dxf"), nullptr, s);
        ASSERT_GT(r.size(), 1u);
        for (size_t k = 0; k < r.size(); ++k) {
            // The parts of one file take its name and a number from 1 in the order of the result.
            EXPECT_EQ(r[k].pozicia, U("pumpenteile-") + QString::number(k + 1));
            ASSERT_FALSE(r[k].kontrola.isEmpty());
            bool bez = false;
            for (const QString& t : r[k].kontrola) bez = bez || t.startsWith(BEZ_POPISU);
            EXPECT_TRUE(bez) << k;
        }
    }
    EXPECT_GE(spracuj(sam("ATT00079.dxf"), nullptr, s).size(), 1u);
    // These drawings must give an empty result, not a part carrying an error.
    for (const char* meno : {"DEMO.DXF", "Wiele.DXF", "Część1.DXF", "Drawing2.dxf", "Frontplatte_Texte_aufgebrochen.dxf"})
        EXPECT_TRUE(spracuj(sam(meno), nullptr, s).empty()) << meno;
}

}  // namespace
