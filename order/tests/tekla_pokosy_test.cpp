// Open sections mitred through their height on Tekla sheets, through the
// assembled engine: each flange cut through its thickness comes back as the
// section's NC1 writes it (the outline to the flange's farther surface, the
// bevel of its end edge bringing the nearer one back to the cut), and the
// NC1-to-STEP converter's solid of the written file holds the volume of the
// mitred section worked out by hand.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "nc1/parser.hpp"
#include "nc1/step/step.hpp"
#include "order/tests/cez_zostavu.hpp"
#include "order/tests/harky.hpp"
#include "order/tests/nc1_rohy.hpp"
#include "testsupport/fixtures.hpp"

using drawing::diery::Vysledok;
using tekla::testy::Harok;

namespace tekla_pokosy_test {

namespace {

using namespace Qt::StringLiterals;

double tg(double stupne) { return std::tan(stupne * std::numbers::pi / 180); }

// The web view at 1:10 of section `profil` (height H, flanges tf thick) L
// long, its far end cut through the height by the plane that ends the
// bottom edge at L and the top edge w before it (the flanges' inner lines
// ending on the cut), dimensioned with the length, the end's offset `kota_w`
// and the height; its mark, the single-part list and the title block.
Harok pokos(const char* profil, double L, double H, double tf, double w, const char* kota_w) {
    Harok h;
    const double s = 10;
    auto d = h.diel("1");
    d.lomena({{0, 0}, {L / s, 0}, {(L - w) / s, H / s}, {0, H / s}});
    for (const double y : {tf, H - tf}) d.ciara(0, y / s, (L - w * y / H) / s, y / s);
    const QByteArray dlzka = QByteArray::number(L);
    h.kota_vod("1", 0, L / s, -8, dlzka.constData());
    h.kota_vod("1", (L - w) / s, L / s, H / s + 4, kota_w);
    h.kota_zvi("1", 0, H / s, -5, QByteArray::number(H).constData());
    h.znacka("1", (std::string(profil) + " ... " + dlzka.constData() + " Pos. M1").c_str(), L / s / 3, H / s / 2);
    tekla::testy::kusovnik_dielu(h, "M1", profil, "S355J2", 1, dlzka.constData());
    tekla::testy::peciatka(h, 10);
    return h;
}

using nc1rohy::RohO;
using nc1rohy::rohy;
using nc1rohy::rovnake_rohy;

}  // namespace

// A UPE 160 × 1200 mitred 30° through its height at the far end (the bottom
// edge to 1200, the top to 1200 − 160·tan 30° = 1107.62) and an IPE 300 ×
// 1500 mitred 45° (the top to 1200). The top flange's inner face reaches
// farther than its outer face: its outline runs to the inner one (1113.11,
// 1210.70) and its end edge carries the bevel through the flange, +30° or
// +45° (the outer face the shorter); the bottom flange's outer face reaches
// farther: its outline to 1200 or 1500 and the bevel −30° or −45° to the
// flange's depth 9.5 or 10.7. The written file's solid (the NC1-to-STEP
// converter's) holds the section's area times its length at the centroid
// (1200 − 80·tan 30°, 1500 − 150·tan 45°) within 50 mm³: the flanges square
// through their thickness held 3,599 and 16,850 mm³ more.
TEST(MitredSections, OpenSectionFlangesCarryTheBevelThroughTheirThickness) {
    const double pi = std::numbers::pi;
    const struct {
        const char* profil;
        double L, H, b, tw, tf, r, uhol;
        const char* kota_w;
        double o_x, u_x;
    } pripady[] = {
        {"UPE160", 1200, 160, 70, 5.5, 9.5, 12, 30, "92.38", 1113.11, 1200},
        {"IPE300", 1500, 300, 150, 7.1, 10.7, 15, 45, "300", 1210.7, 1500},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.profil);
        Harok h = pokos(c.profil, c.L, c.H, c.tf, c.H * tg(c.uhol), c.kota_w);
        const drawing::prevod::Zoznam out = zostava::preved(h, QStringLiteral("pokos%1.dxf").arg(++n));
        ASSERT_EQ(out.size(), 1u);
        const Vysledok& r = out[0];
        EXPECT_TRUE(r.kontrola.isEmpty()) << zostava::spoj(r.kontrola).toStdString();
        EXPECT_TRUE(r.varovania.isEmpty()) << zostava::spoj(r.varovania).toStdString();
        const QString text = drawing::diery::nc1_text(r, {}, {});
        const nc1::Part p = nc1::parse_text(text);
        EXPECT_TRUE(p.warnings.isEmpty()) << zostava::spoj(p.warnings).toStdString();
        EXPECT_EQ(p.header.length, c.L);
        EXPECT_EQ(p.header.angles, (std::array<double, 4>{0, c.uhol, 0, 0}));
        const double hore = c.L - c.H * tg(c.uhol);
        rovnake_rohy(rohy(p, "v"), {{0, 0}, {c.L, 0}, {hore, c.H}, {0, c.H}}, 0.005);
        rovnake_rohy(rohy(p, "o"), {{0, 0}, {c.o_x, 0, c.uhol, 0}, {c.o_x, c.b}, {0, c.b}}, 0.005);
        rovnake_rohy(rohy(p, "u"), {{0, 0}, {c.u_x, 0, -c.uhol, c.tf}, {c.u_x, c.b}, {0, c.b}}, 0.005);

        // The volume by hand: flanges, web and the two (channel) or four (I)
        // root fillets, times the length at mid-height.
        const double koutov = c.profil[0] == 'U' ? 2 : 4;
        const double A = 2 * c.b * c.tf + (c.H - 2 * c.tf) * c.tw + koutov * (1 - pi / 4) * c.r * c.r;
        const double V = A * (c.L - c.H / 2 * tg(c.uhol));
        const QString subor = dir.filePath(QStringLiteral("M1_%1.nc1").arg(n));
        QFile f(subor);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        f.close();
        const nc1::step::Result s =
            nc1::step::convert_file(subor, dir.filePath(QStringLiteral("step%1").arg(n)), false, false);
        ASSERT_TRUE(s.ok) << s.error.toStdString();
        EXPECT_TRUE(s.complete) << s.warnings.join(u" | "_s).toStdString();
        EXPECT_NEAR(s.volume_mm3, V, 50);
    }
}

// The UPN 160 of a real NC1 file, 2157 long, its far end cut at −19.33° in
// the web's plane (56.13 over the height of 160), drawn at 1:10 with the
// file's numbers: the web and both flanges come back as the file writes
// them, the top flange to its outer face 2157 with −19.33° to the depth
// 10.5, the bottom one to its inner face 2104.55 (the file 2104.52) with
// +19.33°.
TEST(MitredSections, AChannelOfARealFileComesBackWithItsFlangeBevels) {
    VELBRANT_REQUIRE_FIXTURE(cesta, "dstvparser/Examples/files/4055_UPN 160.nc_N°1 pz.nc");
    const nc1::Part subor = nc1::parse_file(cesta);
    const double L = subor.header.length, H = subor.header.height, tf = subor.header.flange_thickness;
    const double w = 56.13, s = 10;
    Harok h;
    auto d = h.diel("1");
    // The web view as the file lays it: the bottom edge the shorter.
    d.lomena({{0, 0}, {(L - w) / s, 0}, {L / s, H / s}, {0, H / s}});
    for (const double y : {tf, H - tf}) d.ciara(0, y / s, (L - w + w * y / H) / s, y / s);
    h.kota_vod("1", 0, L / s, H / s + 8, "2157");
    h.kota_vod("1", (L - w) / s, L / s, -4, "56.13");
    h.kota_zvi("1", 0, H / s, -5, "160");
    h.znacka("1", "UPN160 ... 2157 Pos. 4055", 100, 8);
    tekla::testy::kusovnik_dielu(h, "4055", "UPN160", "S275JR", 1, "2157");
    tekla::testy::peciatka(h, 10);
    const drawing::prevod::Zoznam out = zostava::preved(h, u"upn160_4055.dxf"_s);
    ASSERT_EQ(out.size(), 1u);
    const Vysledok& r = out[0];
    EXPECT_TRUE(r.kontrola.isEmpty()) << zostava::spoj(r.kontrola).toStdString();
    const nc1::Part p = nc1::parse_text(drawing::diery::nc1_text(r, {}, {}));
    EXPECT_TRUE(p.warnings.isEmpty()) << zostava::spoj(p.warnings).toStdString();
    EXPECT_EQ(p.header.length, L);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(p.header.angles[i], subor.header.angles[i], 0.005) << i;
    rovnake_rohy(rohy(p, "v"), {{0, 0}, {2100.87, 0}, {2157, 160}, {0, 160}}, 0.005);
    rovnake_rohy(rohy(p, "o"), {{0, 0}, {2157, 0, -19.33, 10.5}, {2157, 65}, {0, 65}}, 0.005);
    rovnake_rohy(rohy(p, "u"), {{0, 0}, {2104.55, 0, 19.33, 0}, {2104.55, 65}, {0, 65}}, 0.005);
    // The file's own corners, to its rounding.
    const std::vector<RohO> o_suboru = rohy(subor, "o"), u_suboru = rohy(subor, "u");
    ASSERT_EQ(o_suboru.size(), 4u);
    ASSERT_EQ(u_suboru.size(), 4u);
    EXPECT_NEAR(o_suboru[1].x, 2157, 0.05);
    EXPECT_EQ(o_suboru[1].uhol, -19.33);
    EXPECT_NEAR(u_suboru[0].x, 2104.55, 0.05);
    EXPECT_EQ(u_suboru[0].uhol, 19.33);
}

}  // namespace tekla_pokosy_test
