// Angles with holes in both legs on Tekla sheets, through the assembled
// engine: with the view of the other leg both legs' holes come back in the
// DSTV position; without it the holes the front view shows only by their
// edges are not lost without a word: the part asks for a manual fix naming
// where they are.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "nc1/parser.hpp"
#include "order/tests/cez_zostavu.hpp"
#include "tekla/tests/diel_harok_list.hpp"
#include "testsupport/qt_print.hpp"

using drawing::diery::Vysledok;
using tekla::testy::Harok;

namespace tekla_ramena_test {

namespace {

using namespace Qt::StringLiterals;

struct DieraL {
    const char* f;
    double x, y, d;  // DSTV position: x along, y from the heel
};

// The four poses of the front view (the view of leg v): the heel at the
// bottom or the top, the other leg toward the viewer or away from him; two
// of them lie end for end against the DSTV position.
struct Poloha {
    const char* popis;
    bool pata_hore, k_pozorovatelovi;
    bool obratene() const { return pata_hore == k_pozorovatelovi; }
};
const Poloha POLOHY[] = {
    {"heel down, leg toward", false, true},
    {"heel down, leg away", false, false},
    {"heel up, leg toward", true, true},
    {"heel up, leg away", true, false},
};

// L H × B × t × L at 1:10 in pose `p`: the front view with leg v's holes as
// circles, the other leg's inner face at t from the heel (hidden when the
// leg points away) and each leg-u hole's edges across that leg; with
// `s_ramenom_u` the view of leg u's outer face beside it (from below above
// the front view for the heel down, from above below it for the heel up).
Harok uholnik(const char* profil, double L, double H, double B, double t, const Poloha& p,
              const std::vector<DieraL>& diery, bool s_ramenom_u) {
    const double m = 10;
    Harok h;
    auto X = [&](double x) { return (p.obratene() ? L - x : x) / m; };
    auto Y = [&](double z) { return (p.pata_hore ? H - z : z) / m; };
    auto f = h.diel("1");
    f.obdlznik(0, 0, L / m, H / m);
    f.ciara(0, Y(t), L / m, Y(t), p.k_pozorovatelovi ? nullptr : "DASHED");
    std::vector<double> xs{0, L}, ys{0, H};
    auto& bf = h.objekt("Bolt", "1");
    for (const DieraL& d : diery) {
        xs.push_back(p.obratene() ? L - d.x : d.x);
        if (d.f == std::string("v")) {
            h.v.kruh(bf, X(d.x), Y(d.y), d.d / 2 / m);
            ys.push_back(p.pata_hore ? H - d.y : d.y);
        } else {
            const double ya = p.pata_hore ? (H - t) / m : 0, yb = p.pata_hore ? H / m : t / m;
            for (const double e : {-d.d / 2, d.d / 2}) h.v.ciara(bf, X(d.x) + e / m, ya, X(d.x) + e / m, yb);
        }
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    const auto retaz_x = [&](const char* vid, double y) {
        for (std::size_t i = 0; i + 1 < xs.size(); ++i)
            h.kota_vod(vid, xs[i] / m, xs[i + 1] / m, y, QString::number(xs[i + 1] - xs[i]).toUtf8().constData());
        h.kota_vod(vid, 0, L / m, y - 4, QString::number(L).toUtf8().constData());
    };
    retaz_x("1", -6);
    for (std::size_t i = 0; i + 1 < ys.size(); ++i)
        h.kota_zvi("1", ys[i] / m, ys[i + 1] / m, -6, QString::number(ys[i + 1] - ys[i]).toUtf8().constData());
    h.znacka("1", (std::string(profil) + " ... " + std::to_string(int(L)) + " Pos. A1").c_str(), L / m * 0.8, H / m * 0.5);
    if (s_ramenom_u) {
        const bool zdola = !p.pata_hore;
        const double y0 = zdola ? H / m + 14 : -24 - B / m;
        const bool pata_dole = zdola == p.k_pozorovatelovi;
        auto b = h.diel("2");
        b.obdlznik(0, y0, L / m, y0 + B / m);
        const double yi = pata_dole ? y0 + t / m : y0 + (B - t) / m;
        b.ciara(0, yi, L / m, yi, "DASHED");
        auto& bb = h.objekt("Bolt", "2");
        std::vector<double> ys2{0, B};
        for (const DieraL& d : diery) {
            if (d.f != std::string("u")) continue;
            const double yv = pata_dole ? d.y : B - d.y;
            h.v.kruh(bb, X(d.x), y0 + yv / m, d.d / 2 / m);
            ys2.push_back(yv);
        }
        std::sort(ys2.begin(), ys2.end());
        retaz_x("2", y0 - 3);
        for (std::size_t i = 0; i + 1 < ys2.size(); ++i)
            h.kota_zvi("2", y0 + ys2[i] / m, y0 + ys2[i + 1] / m, L / m + 6,
                       QString::number(ys2[i + 1] - ys2[i]).toUtf8().constData());
    }
    tekla::testy::kusovnik_dielu(h, "A1", profil, "S355J2", 1, std::to_string(int(L)).c_str());
    tekla::testy::peciatka(h, m);
    return h;
}

}  // namespace

// L 120 × 80 × 8 × 1200, holes Ø22 in leg v at x 100 and 1100 (60 from the
// heel) and in leg u at x 500 and 800 (40 from the heel), in all four
// poses. With the view of leg u every pose gives the part in the DSTV
// position with all four holes. Without it the front view still shows leg
// u's holes by their edges across the leg: the part is not written with leg
// v's holes alone but asks for a manual fix naming the edges' places as
// drawn (x 500 and 800, or 400 and 700 in a pose end for end).
TEST(AngleLegs, HolesOfTheOtherLegAreNotLostWithoutAWord) {
    const std::vector<DieraL> diery{{"v", 100, 60, 22}, {"v", 1100, 60, 22}, {"u", 500, 40, 22}, {"u", 800, 40, 22}};
    int n = 0;
    for (const Poloha& p : POLOHY)
        for (const bool s_ramenom : {true, false}) {
            SCOPED_TRACE(std::string(p.popis) + (s_ramenom ? ", with leg u's view" : ", front view alone"));
            Harok h = uholnik("L120*80*8", 1200, 120, 80, 8, p, diery, s_ramenom);
            const drawing::prevod::Zoznam out = zostava::preved(h, QStringLiteral("ramena%1.dxf").arg(++n));
            ASSERT_EQ(out.size(), 1u);
            const Vysledok& r = out[0];
            if (!s_ramenom) {
                const QString xs = p.obratene() ? u"400, 700"_s : u"500, 800"_s;
                EXPECT_EQ(r.kontrola, (QStringList{u"čelný pohľad ukazuje 2 dier v druhom ramene (u), ktoré v NC1 nie sú (x≈"_s +
                                                   xs + u") — pohľad na rameno chýba, doplniť ručne"_s}))
                    << zostava::spoj(r.kontrola).toStdString();
                continue;
            }
            EXPECT_TRUE(r.kontrola.isEmpty()) << zostava::spoj(r.kontrola).toStdString();
            const nc1::Part nc = nc1::parse_text(drawing::diery::nc1_text(r, {}, {}));
            EXPECT_EQ(nc.header.type_code, u"L"_s);
            EXPECT_EQ(nc.header.length, 1200);
            // Both legs whole: leg v 120 and leg u 80 wide over the length.
            for (const auto& [f, sirka] : {std::pair{"v", 120.0}, std::pair{"u", 80.0}}) {
                const auto ak = nc.contours_on(base::to_q(f), u"AK"_s);
                ASSERT_EQ(ak.size(), 1u) << f;
                std::vector<std::pair<double, double>> rohy;
                for (const nc1::ContourPoint& b : ak[0]->points) rohy.push_back({b.x, b.y});
                rohy.pop_back();
                EXPECT_EQ(rohy, (std::vector<std::pair<double, double>>{{0, 0}, {1200, 0}, {1200, sirka}, {0, sirka}})) << f;
            }
            std::vector<std::tuple<QString, double, double, double>> vysl, ocak;
            for (const nc1::Hole& d : nc.holes) vysl.emplace_back(d.face, d.x, d.y, d.diameter);
            for (const DieraL& d : diery) ocak.emplace_back(base::to_q(d.f), d.x, d.y, d.d);
            std::sort(vysl.begin(), vysl.end());
            std::sort(ocak.begin(), ocak.end());
            EXPECT_EQ(vysl, ocak);
        }
}

}  // namespace tekla_ramena_test
