// Whole single-part sheets of sections drawn in the poses a shop drawing
// shows them in (first-angle projection: the view from below above the
// front view, the view from above below it; channels seen from the back,
// angles with the heel up or down and the other leg toward or away from the
// viewer), converted by the drawing converter's driver with the Tekla
// reader, written as NC1 and read back, and held against the NC1 file each
// sheet was drawn from, written by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

#include "drawing/diery/diery.hpp"
#include "tekla/diel/priprava.hpp"
#include "tekla/tests/diel_dvojca.hpp"
#include "tekla/tests/diel_harok.hpp"
#include "tekla/tests/diel_harok_nc1.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

using drawing::diery::Vysledok;
using drawing::prevod::Zoznam;

namespace diel_harky_polohy_test {

using namespace tekla::testy;

namespace {

std::string spravy(const Vysledok& r) {
    return ("kontrola: " + r.kontrola.join(QStringLiteral(" | ")) + "\nvarovania: " +
            r.varovania.join(QStringLiteral(" | ")) + "\ninfo: " + r.info.join(QStringLiteral(" | ")))
        .toStdString();
}

// The one part's record of the driver's list.
Vysledok jediny(const Zoznam& z) {
    EXPECT_EQ(z.size(), 1u);
    if (z.empty()) return Vysledok(QStringLiteral("?"), 0, QString(), 0.0);
    return z.front();
}

struct DieraP {
    const char* f;  // "v", "o", "u"
    double x, y, d;
};

// Places ascending, each once.
std::vector<double> zorad(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// A hole of diameter d (mm) at drawn (x, y) of a view at 1:m: a solid
// circle where the hole is seen, a dashed one where it lies behind.
void kruh(Harok& h, dxf::entities::BaseLayout& bolt, double x, double y, double d, double m, bool plny) {
    if (plny)
        h.v.kruh(bolt, x, y, d / 2 / m);
    else
        h.v.kruh_typ(bolt, x, y, d / 2 / m, QStringLiteral("DASHED"));
}

// The chain of dimensions along a view at drawn height `y`: every place of
// `xs` (real mm, ascending, ends included) by its difference, and the whole.
void retaz_x(Harok& h, const char* vid, std::vector<double> xs, double m, double y) {
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        h.kota_vod(vid, xs[i] / m, xs[i + 1] / m, y,
                   QString::number(xs[i + 1] - xs[i]).toUtf8().constData());
    h.kota_vod(vid, xs.front() / m, xs.back() / m, y - 4, QString::number(xs.back() - xs.front()).toUtf8().constData());
}
// The same across a view whose bottom edge lies at drawn y0: heights in
// real mm above that edge.
void retaz_y(Harok& h, const char* vid, std::vector<double> ys, double m, double y0, double x) {
    for (std::size_t i = 0; i + 1 < ys.size(); ++i)
        h.kota_zvi(vid, y0 + ys[i] / m, y0 + ys[i + 1] / m, x,
                   QString::number(ys[i + 1] - ys[i]).toUtf8().constData());
}

// ---------------------------------------------------------------------------
// I sections and hollow sections: the front view, and the view from below
// above it or the view from above below it or both, holes in both flanges

struct PrierezPasnic {
    const char* profil;
    double L, H, B, tf, tw;
    bool jakel;  // a hollow section: inner wall faces hidden in every view
};

Harok list_pasnic(const PrierezPasnic& p, double m, const std::vector<DieraP>& diery, bool zdola, bool zhora) {
    Harok h;
    const double L = p.L / m, H = p.H / m, B = p.B / m;
    // The front view at the origin; the flanges' inner faces solid on an I
    // section, hidden on a hollow one. Hole edges across a flange's
    // thickness where a flange hole is.
    auto f = h.diel("1");
    f.obdlznik(0, 0, L, H);
    const char* vnutro = p.jakel ? "DASHED" : nullptr;
    f.ciara(0, p.tf / m, L, p.tf / m, vnutro).ciara(0, H - p.tf / m, L, H - p.tf / m, vnutro);
    std::vector<double> xs{0, p.L};
    for (const DieraP& d : diery) {
        xs.push_back(d.x);
        if (d.f == std::string("u")) h.hrany_diery("1", d.x / m, d.d / m, 0, p.tf / m);
        if (d.f == std::string("o")) h.hrany_diery("1", d.x / m, d.d / m, H - p.tf / m, H);
    }
    xs = zorad(xs);
    retaz_x(h, "1", xs, m, -6);
    h.kota_zvi("1", 0, H, -6, QString::number(p.H).toUtf8().constData());
    h.znacka("1", (QString::fromUtf8(p.profil) + QStringLiteral(" ... ") + QString::number(p.L) +
                   QStringLiteral(" Pos. 1"))
                      .toUtf8()
                      .constData(),
             L * 0.8, H * 0.5);

    // A flange view between drawn heights y0 and y0 + B whose back edge is
    // at its bottom (the view from below, above the front view) or at its
    // top (the view from above, below it). The web (the side walls) behind
    // the flange are hidden lines; the near flange's holes solid circles,
    // the far flange's dashed.
    auto pasnica = [&](const char* vid, double y0, bool od_spodu) {
        auto t = h.diel(vid);
        t.obdlznik(0, y0, L, y0 + B);
        const double a = p.jakel ? p.tw : (p.B - p.tw) / 2, b = p.jakel ? p.B - p.tw : (p.B + p.tw) / 2;
        t.ciara(0, y0 + a / m, L, y0 + a / m, "DASHED").ciara(0, y0 + b / m, L, y0 + b / m, "DASHED");
        auto& bolt = h.objekt("Bolt", vid);
        std::vector<double> ys{0, p.B};
        for (const DieraP& d : diery) {
            if (d.f == std::string("v")) continue;
            const double yv = od_spodu ? d.y : p.B - d.y;  // above the view's bottom edge
            const bool blizka = d.f == std::string(od_spodu ? "u" : "o");
            kruh(h, bolt, d.x / m, y0 + yv / m, d.d, m, blizka);
            ys.push_back(yv);
        }
        retaz_x(h, vid, xs, m, y0 - 3);
        retaz_y(h, vid, zorad(ys), m, y0, L + 6);
    };
    if (zdola) pasnica("2", H + 14, true);
    if (zhora) pasnica("3", -24 - B, false);
    list_dielu(h, "1", p.profil, QString::number(p.L).toUtf8().constData(),
               QString::number(m).toUtf8().constData(), L / 2, H + 14 + B + 12);
    return h;
}

}  // namespace

// A hole in a flange seen from below: the view from below, drawn above the
// front view, measures the hole's y from its lower edge, the back of the
// flange. IPE 200 × 1000, HEB 100 × 1000, SHS 100 × 5 and RHS 200 × 100 × 5,
// each with one hole in each flange (o 300 25, u 600 70), drawn at 1:3 with
// the view from below, the view from above or both: every pose gives the
// same NC1, each hole once on its own flange.
TEST(SheetPoses, FlangeHolesSeenFromBelowAndFromAbove) {
    const PrierezPasnic prierezy[] = {
        {"IPE200", 1000, 200, 100, 8.5, 5.6, false},
        {"HEB100", 1000, 100, 100, 10, 6, false},
        {"SHS100*5", 1000, 100, 100, 5, 5, true},
        {"RHS200*100*5", 1000, 200, 100, 5, 5, true},
    };
    const std::vector<DieraP> diery{{"o", 300, 25, 18}, {"u", 600, 70, 18}};
    const struct {
        const char* popis;
        bool zdola, zhora;
    } pohlady[] = {{"from below", true, false}, {"from below and from above", true, true}, {"from above", false, true}};
    int n = 0;
    for (const PrierezPasnic& p : prierezy) {
        for (const auto& v : pohlady) {
            SCOPED_TRACE(std::string(p.profil) + ", " + v.popis);
            Harok h = list_pasnic(p, 3, diery, v.zdola, v.zhora);
            const Zoznam z = cez_ovladac(h, QStringLiteral("pasnice%1.dxf").arg(++n).toUtf8().constData());
            const Vysledok r = jediny(z);
            EXPECT_EQ(r.kontrola, QStringList{}) << spravy(r);
            const bool duty = p.jakel;
            std::string bloky;
            auto ak = [&](const char* f, double w) {
                bloky += std::string("AK\n  ") + f + " 0 0 0\n  1000 0 0\n  1000 " + QString::number(w).toStdString() +
                         " 0\n  0 " + QString::number(w).toStdString() + " 0\n  0 0 0\n";
            };
            ak("v", p.H);
            ak("o", p.B);
            ak("u", p.B);
            if (duty) ak("h", p.H);
            bloky += "BO\n  o 300 25 18\nBO\n  u 600 70 18\n";
            porovnaj_s_nc1(r, nc1_rucne(p.profil, duty ? "M" : "I", 1000, p.H, p.B, p.tf, p.tw, 0, {0, 0, 0, 0},
                                        bloky.c_str()));
        }
    }
}

// ---------------------------------------------------------------------------
// Channels from the open side and from the back

namespace {

// UPN 200 × 1500 (h 200, b 75, tw 8.5, tf 11.5) with holes given in the
// DSTV position, drawn at 1:5 from the open side or from its back (the
// channel turned about its axis: the web's holes at h − y, the top flange
// drawn at the bottom); a flange view below or above the front view or none.
// The front view draws the flanges' inner faces solid from the open side,
// hidden from the back, and each flange hole's edges across its flange.
enum class PohladPasnice { ziadny, zdola, zhora };

Harok list_u(bool od_chrbta, PohladPasnice pp, const std::vector<DieraP>& diery, bool ciary_pasnic = true,
             double skos = 0) {
    constexpr double m = 5, L = 1500, H = 200, B = 75, tf = 11.5, tw = 8.5;
    Harok h;
    // The web's outline; with `skos` the DSTV end cut back by skos per mm
    // of height from the web's lower edge (the end at L − skos·z).
    auto Y = [&](double z) { return (od_chrbta ? H - z : z) / m; };
    auto koniec = [&](double z) { return (L - skos * z) / m; };
    auto f = h.diel("1");
    f.lomena({{0, Y(0)}, {koniec(0), Y(0)}, {koniec(H), Y(H)}, {0, Y(H)}});
    if (ciary_pasnic) {
        const char* lt = od_chrbta ? "DASHED" : nullptr;
        f.ciara(0, Y(tf), koniec(tf), Y(tf), lt).ciara(0, Y(H - tf), koniec(H - tf), Y(H - tf), lt);
    }
    // A flange of the DSTV position lies in the drawing at the bottom ("u"
    // from the open side, "o" from the back) or at the top.
    auto dole = [&](const DieraP& d) { return d.f == std::string(od_chrbta ? "o" : "u"); };
    std::vector<double> xs{0, L}, ys{0, H};
    if (skos != 0) xs.push_back(L - skos * H);
    auto& bf = h.objekt("Bolt", "1");
    for (const DieraP& d : diery) {
        xs.push_back(d.x);
        if (d.f == std::string("v")) {
            const double y = od_chrbta ? H - d.y : d.y;
            h.v.kruh(bf, d.x / m, y / m, d.d / 2 / m);
            ys.push_back(y);
        } else if (dole(d)) {
            h.v.ciara(bf, (d.x - d.d / 2) / m, 0, (d.x - d.d / 2) / m, tf / m);
            h.v.ciara(bf, (d.x + d.d / 2) / m, 0, (d.x + d.d / 2) / m, tf / m);
        } else {
            h.v.ciara(bf, (d.x - d.d / 2) / m, (H - tf) / m, (d.x - d.d / 2) / m, H / m);
            h.v.ciara(bf, (d.x + d.d / 2) / m, (H - tf) / m, (d.x + d.d / 2) / m, H / m);
        }
    }
    xs = zorad(xs);
    ys = zorad(ys);
    retaz_x(h, "1", xs, m, -6);
    retaz_y(h, "1", ys, m, 0, -6);
    h.znacka("1", "UPN200 ... 1500 Pos. 1", 250, 20);
    // The flange view: the near flange's outer face, the web seen edge-on
    // with its inner face hidden behind the flange. First-angle projection
    // puts the side away from the front view's observer next to the front
    // view: the web there when the channel is seen from its open side.
    if (pp != PohladPasnice::ziadny) {
        const bool zdola = pp == PohladPasnice::zdola;
        const double y0 = zdola ? H / m + 14 : -24 - B / m;
        const bool chrbat_hore = zdola == od_chrbta;  // the web at the view's top edge
        auto t = h.diel("2");
        t.obdlznik(0, y0, L / m, y0 + B / m);
        const double yw = chrbat_hore ? y0 + (B - tw) / m : y0 + tw / m;
        t.ciara(0, yw, L / m, yw, "DASHED");
        auto& bt = h.objekt("Bolt", "2");
        std::vector<double> ys2{0, B};
        for (const DieraP& d : diery) {
            if (d.f == std::string("v")) continue;
            const double yv = chrbat_hore ? B - d.y : d.y;  // above the view's bottom edge
            // The flange drawn at the bottom of the front view is the near
            // one from below.
            kruh(h, bt, d.x / m, y0 + yv / m, d.d, m, dole(d) == zdola);
            ys2.push_back(yv);
        }
        retaz_x(h, "2", xs, m, y0 - 3);
        retaz_y(h, "2", zorad(ys2), m, y0, L / m + 6);
    }
    list_dielu(h, "1", "UPN200", "1500", "5", L / m / 2, H / m + 14 + B / m + 12);
    return h;
}

std::string u_ak() {
    return "AK\n  v 0 0 0\n  1500 0 0\n  1500 200 0\n  0 200 0\n  0 0 0\n"
           "AK\n  o 0 0 0\n  1500 0 0\n  1500 75 0\n  0 75 0\n  0 0 0\n"
           "AK\n  u 0 0 0\n  1500 0 0\n  1500 75 0\n  0 75 0\n  0 0 0\n";
}

}  // namespace

// UPN 200 × 1500 with a web hole v 100 60 Ø22 and a hole in each flange,
// o 300 25 and u 900 45 Ø18: drawn from the open side it is read as drawn;
// drawn from its back (hidden flange faces in the front view, the web line
// at the far edge of the flange view) it is turned about its axis into the
// DSTV position, so the web hole stays at y 60 and each flange hole on its
// own flange. Each pose with the view from below, the view from above and
// without a flange view (its web hole alone).
TEST(SheetPoses, ChannelFromTheOpenSideAndFromTheBack) {
    const std::vector<DieraP> vsetky{{"v", 100, 60, 22}, {"o", 300, 25, 18}, {"u", 900, 45, 18}};
    const std::vector<DieraP> stojina{{"v", 100, 60, 22}};
    const struct {
        const char* popis;
        bool od_chrbta;
        PohladPasnice pp;
        const std::vector<DieraP>& diery;
        const char* bo;
        const char* strana;
    } pripady[] = {
        {"open side, view from below", false, PohladPasnice::zdola, vsetky,
         "BO\n  v 100 60 22\nBO\n  o 300 25 18\nBO\n  u 900 45 18\n",
         R"({"kod":"U","znaky":{"čelný pohľad":"otvorená","pohľad 2 nad":"otvorená"},"od_chrbta":false,"rozpor":false})"},
        {"back, view from below", true, PohladPasnice::zdola, vsetky,
         "BO\n  v 100 60 22\nBO\n  o 300 25 18\nBO\n  u 900 45 18\n",
         R"({"kod":"U","znaky":{"čelný pohľad":"chrbát","pohľad 2 nad":"chrbát"},"od_chrbta":true,"rozpor":false})"},
        {"back, view from above", true, PohladPasnice::zhora, vsetky,
         "BO\n  v 100 60 22\nBO\n  o 300 25 18\nBO\n  u 900 45 18\n",
         R"({"kod":"U","znaky":{"čelný pohľad":"chrbát","pohľad 2 pod":"chrbát"},"od_chrbta":true,"rozpor":false})"},
        {"back, front view only", true, PohladPasnice::ziadny, stojina, "BO\n  v 100 60 22\n",
         R"({"kod":"U","znaky":{"čelný pohľad":"chrbát"},"od_chrbta":true,"rozpor":false})"},
        {"open side, front view only", false, PohladPasnice::ziadny, stojina, "BO\n  v 100 60 22\n",
         R"({"kod":"U","znaky":{"čelný pohľad":"otvorená"},"od_chrbta":false,"rozpor":false})"},
    };
    int n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.popis);
        Harok h = list_u(c.od_chrbta, c.pp, c.diery);
        const Vysledok r = jediny(cez_ovladac(h, QStringLiteral("upn%1.dxf").arg(++n).toUtf8().constData()));
        EXPECT_EQ(r.kontrola, QStringList{}) << spravy(r);
        ASSERT_TRUE(r.strana);
        EXPECT_EQ(drawing::diery::strana_json(*r.strana).dump(), c.strana);
        porovnaj_s_nc1(r, nc1_rucne("UPN200", "U", 1500, 200, 75, 11.5, 8.5, 0, {0, 0, 0, 0}, (u_ak() + c.bo).c_str()));
    }
}

// The same channel cut back at its end over the web's height (x 1500 at the
// web's lower edge, 1480 at the upper: a web angle of atan(20/200) = 5.71°),
// drawn in its front view alone from the open side and from the back. The
// turn about the axis brings the cut's long corner back to the bottom:
// the web's outline and angle as in the DSTV file, and the top flange,
// whose outline ends where it is longest (at its inner face, 188.5 up:
// 1500 − 18.85), stays the top flange.
TEST(SheetPoses, ChannelEndCutFromTheOpenSideAndFromTheBack) {
    for (const bool od_chrbta : {false, true}) {
        SCOPED_TRACE(od_chrbta ? "back" : "open side");
        Harok h = list_u(od_chrbta, PohladPasnice::ziadny, {{"v", 100, 60, 22}}, true, 0.1);
        const Vysledok r = jediny(cez_ovladac(h, od_chrbta ? "upn_rez_chrbat.dxf" : "upn_rez.dxf"));
        EXPECT_EQ(r.kontrola, QStringList{}) << spravy(r);
        porovnaj_s_nc1(r, nc1_rucne("UPN200", "U", 1500, 200, 75, 11.5, 8.5, 0, {0, 5.71, 0, 0},
                                    "AK\n  v 0 0 0\n  1500 0 0\n  1480 200 0\n  0 200 0\n  0 0 0\n"
                                    "AK\n  o 0 0 0\n  1481.15 0 0\n  1481.15 75 0\n  0 75 0\n  0 0 0\n"
                                    "AK\n  u 0 0 0\n  1500 0 0\n  1500 75 0\n  0 75 0\n  0 0 0\n"
                                    "BO\n  v 100 60 22\n"));
    }
}

// A channel whose front view shows no flange face at all, without a flange
// view: from which side it is drawn cannot be told. A web hole off the
// middle would come out mirrored in one of the two poses: the part is
// refused for manual handling. Holes symmetric about the web's middle give
// the same NC1 either way: the part passes with the note that says so.
TEST(SheetPoses, ChannelWhoseSideCannotBeTold) {
    {
        Harok h = list_u(true, PohladPasnice::ziadny, {{"v", 100, 60, 22}}, false);
        const Vysledok r = jediny(cez_ovladac(h, "upn_nezname1.dxf"));
        ASSERT_EQ(r.kontrola.size(), 1u) << spravy(r);
        EXPECT_TRUE(r.kontrola.front().startsWith(QStringLiteral("U: nezistené, z ktorej strany je čelný pohľad")))
            << spravy(r);
    }
    {
        Harok h = list_u(true, PohladPasnice::ziadny, {{"v", 100, 60, 22}, {"v", 100, 140, 22}}, false);
        const Vysledok r = jediny(cez_ovladac(h, "upn_nezname2.dxf"));
        EXPECT_EQ(r.kontrola, QStringList{}) << spravy(r);
        EXPECT_EQ(r.varovania, QStringList{}) << spravy(r);
        EXPECT_TRUE(r.info.contains(QStringLiteral(
            "U: strana čelného pohľadu nerozhoduje — diery stojiny súmerné podľa stredu výšky, pásnice bez prvkov, konce "
            "bez uhlov")))
            << spravy(r);
        porovnaj_s_nc1(r, nc1_rucne("UPN200", "U", 1500, 200, 75, 11.5, 8.5, 0, {0, 0, 0, 0},
                                    (u_ak() + "BO\n  v 100 60 22\n  v 100 140 22\n").c_str()));
    }
}

// ---------------------------------------------------------------------------
// Angles with the heel up or down, the other leg toward or away

namespace {

// The four poses of an angle in its front view (the view of leg h): the
// heel at the bottom or the top, the other leg toward the viewer or away
// from him. DSTV's own is heel down, leg toward; heel down with the leg
// away is a half turn about the vertical, heel up with the leg toward a half
// turn about the viewing direction (both reverse x), heel up with the leg
// away a half turn about the part's axis.
struct PolohaL {
    const char* popis;
    bool pata_hore, k_pozorovatelovi;
    bool obratene() const { return pata_hore == k_pozorovatelovi; }
};
const PolohaL POLOHY_L[] = {
    {"heel down, leg toward", false, true},
    {"heel down, leg away", false, false},
    {"heel up, leg toward", true, true},
    {"heel up, leg away", true, false},
};

// L h × b × t × L at 1:m in pose `p`, holes given in the DSTV position. The
// front view: leg h with the other leg's inner face at t from the heel
// edge, solid when the leg points toward the viewer, and each leg-b hole's
// edges across that leg. With `s_ramenom_b` the view of leg b's outer face:
// from below (above the front view) for the heel down, from above (below
// it) for the heel up; its heel edge next to the front view when the leg
// points toward the viewer, leg h's inner face hidden at t from it.
Harok list_l(const char* profil, double L, double H, double B, double t, double m, const PolohaL& p,
             const std::vector<DieraP>& diery, bool s_ramenom_b, double skos = 0) {
    Harok h;
    auto X = [&](double x) { return (p.obratene() ? L - x : x) / m; };
    auto Y = [&](double z) { return (p.pata_hore ? H - z : z) / m; };
    auto f = h.diel("1");
    // Leg h's outline: with `skos` the DSTV end cut back by skos per mm of
    // height from the heel (the end at L − skos·z).
    f.lomena({{X(0), Y(0)}, {X(L), Y(0)}, {X(L - skos * H), Y(H)}, {X(0), Y(H)}});
    f.ciara(X(0), Y(t), X(L - skos * t), Y(t), p.k_pozorovatelovi ? nullptr : "DASHED");
    std::vector<double> xs{0, L}, ys{0, H};
    if (skos != 0) xs.push_back(p.obratene() ? skos * H : L - skos * H);
    auto& bf = h.objekt("Bolt", "1");
    for (const DieraP& d : diery) {
        xs.push_back(p.obratene() ? L - d.x : d.x);
        if (d.f == std::string("v")) {
            const double y = p.pata_hore ? H - d.y : d.y;
            h.v.kruh(bf, X(d.x), y / m, d.d / 2 / m);
            ys.push_back(y);
        } else {
            const double ya = p.pata_hore ? (H - t) / m : 0, yb = p.pata_hore ? H / m : t / m;
            h.v.ciara(bf, X(d.x) - d.d / 2 / m, ya, X(d.x) - d.d / 2 / m, yb);
            h.v.ciara(bf, X(d.x) + d.d / 2 / m, ya, X(d.x) + d.d / 2 / m, yb);
        }
    }
    xs = zorad(xs);
    ys = zorad(ys);
    retaz_x(h, "1", xs, m, -6);
    retaz_y(h, "1", ys, m, 0, -6);
    h.znacka("1", (QString::fromUtf8(profil) + QStringLiteral(" ... ") + QString::number(L) + QStringLiteral(" Pos. 1"))
                      .toUtf8()
                      .constData(),
             L / m * 0.8, H / m * 0.5);
    if (s_ramenom_b) {
        const bool zdola = !p.pata_hore;
        const double y0 = zdola ? H / m + 14 : -24 - B / m;
        // The heel next to the front view: the bottom edge of a view above
        // it, the top edge of a view below it.
        const bool pata_dole = zdola == p.k_pozorovatelovi;
        auto b = h.diel("2");
        b.obdlznik(0, y0, L / m, y0 + B / m);
        const double yi = pata_dole ? y0 + t / m : y0 + (B - t) / m;
        b.ciara(0, yi, L / m, yi, "DASHED");
        auto& bb = h.objekt("Bolt", "2");
        std::vector<double> ys2{0, B};
        for (const DieraP& d : diery) {
            if (d.f != std::string("u")) continue;
            const double yv = pata_dole ? d.y : B - d.y;
            h.v.kruh(bb, X(d.x), y0 + yv / m, d.d / 2 / m);
            ys2.push_back(yv);
        }
        ys2 = zorad(ys2);
        retaz_x(h, "2", xs, m, y0 - 3);
        retaz_y(h, "2", ys2, m, y0, L / m + 6);
    }
    list_dielu(h, "1", profil, QString::number(L).toUtf8().constData(), QString::number(m).toUtf8().constData(),
               L / m / 2, H / m + 14 + B / m + 12);
    return h;
}

}  // namespace

// L 100 × 80 × 10 × 800 with one hole v 100 60 Ø22, drawn heel down with
// the other leg away from the viewer (its inner face hidden): the part lies
// end for end against the DSTV position and comes back reversed, the hole
// at x 100 (drawn at 700).
TEST(SheetPoses, UnequalAngleHeelDownLegAway) {
    Harok h = list_l("L100*80*10", 800, 100, 80, 10, 5, POLOHY_L[1], {{"v", 100, 60, 22}}, false);
    const Vysledok r = jediny(cez_ovladac(h, "l100x80.dxf"));
    EXPECT_EQ(r.kontrola, QStringList{}) << spravy(r);
    ASSERT_TRUE(r.strana);
    EXPECT_EQ(drawing::diery::strana_json(*r.strana).dump(),
              R"({"kod":"L","znaky":{"päta":"dole","rameno":"od pozorovateľa"},"zrkadlit_x":true,"rozpor":false})");
    porovnaj_s_nc1(r, nc1_rucne("L100*80*10", "L", 800, 100, 80, 10, 10, 0, {0, 0, 0, 0},
                                "AK\n  v 0 0 0\n  800 0 0\n  800 100 0\n  0 100 0\n  0 0 0\n"
                                "AK\n  u 0 0 0\n  800 0 0\n  800 80 0\n  0 80 0\n  0 0 0\n"
                                "BO\n  v 100 60 22\n"));
}

// L 100 × 100 × 10 × 1000 with holes in both legs at places that no turn
// maps onto each other and its end cut back over leg h (x 1000 at the heel,
// 990 at the leg's edge: a web angle of atan(10/100) = 5.71° at the end),
// in all four poses, with the view of leg b: every pose gives the DSTV
// file, the heel at y 0 of both legs and the cut at the end.
TEST(SheetPoses, EqualAngleInAllFourPoses) {
    const std::vector<DieraP> diery{{"v", 100, 60, 22}, {"v", 300, 30, 18}, {"u", 500, 25, 18}, {"u", 650, 70, 22}};
    int n = 0;
    for (const PolohaL& p : POLOHY_L) {
        SCOPED_TRACE(p.popis);
        Harok h = list_l("L100*10", 1000, 100, 100, 10, 5, p, diery, true, 0.1);
        const Vysledok r = jediny(cez_ovladac(h, QStringLiteral("l100_%1.dxf").arg(++n).toUtf8().constData()));
        EXPECT_EQ(r.kontrola, QStringList{}) << spravy(r);
        ASSERT_TRUE(r.strana);
        EXPECT_EQ(r.strana->zrkadlit_x, p.obratene());
        porovnaj_s_nc1(r, nc1_rucne("L100*10", "L", 1000, 100, 100, 10, 10, 0, {0, 5.71, 0, 0},
                                    "AK\n  v 0 0 0\n  1000 0 0\n  990 100 0\n  0 100 0\n  0 0 0\n"
                                    "AK\n  u 0 0 0\n  1000 0 0\n  1000 100 0\n  0 100 0\n  0 0 0\n"
                                    "BO\n  v 100 60 22\n  v 300 30 18\nBO\n  u 500 25 18\n  u 650 70 22\n"));
    }
}

// ---------------------------------------------------------------------------
// Slots drawn as two half circles and two lines, several in one bolt group

namespace {

struct Oval {
    double x, y, d, dx, dy;  // centre, width, elongation along x and y (real mm)
};

// A plate PL 10 × W × L at 1:5: the face view with its holes, the edge view
// below, chains through the hole centres. A hole of `ovaly` with no
// elongation is a circle; a slot is drawn as the export draws one (two arcs
// and two lines, or with `ako_tetivy` a closed outline of chords). Every
// hole in one Bolt block with the mark `znacka` at the first, or with
// `po_skupinach` each in a block of its own with its mark of `znacky`
// (none where null), the mark's leader starting at the hole's centre.
struct ListPlechu {
    std::vector<Oval> ovaly;
    bool ako_tetivy = false;
    const char* znacka = nullptr;
    bool po_skupinach = false;
    std::vector<const char*> znacky{};
    double L = 300, W = 200;
};

Harok list_plechu(const ListPlechu& lp) {
    constexpr double m = 5;
    const double L = lp.L, W = lp.W;
    Harok h;
    h.diel("1").obdlznik(0, 0, L / m, W / m);
    dxf::entities::BaseLayout* bolt = nullptr;
    std::vector<double> xs{0, L}, ys{0, W};
    for (std::size_t i = 0; i < lp.ovaly.size(); ++i) {
        const Oval& o = lp.ovaly[i];
        if (!bolt || lp.po_skupinach) bolt = &h.objekt("Bolt", "1");
        const double r = o.d / 2 / m, cx = o.x / m, cy = o.y / m, ex = o.dx / 2 / m, ey = o.dy / 2 / m;
        const bool lezi = o.dx > 0;
        // The two end centres and the axis' normal.
        const double ax = cx - ex, ay = cy - ey, bx = cx + ex, by = cy + ey;
        const double nx = lezi ? 0 : 1, ny = lezi ? 1 : 0;
        if (o.dx == 0 && o.dy == 0) {
            h.v.kruh(*bolt, cx, cy, r);
        } else if (lp.ako_tetivy) {
            std::vector<std::pair<double, double>> body;
            const double u0 = lezi ? 90 : 180;  // the first end's half circle from its side
            for (int k = 0; k <= 8; ++k) {
                const double u = (u0 + 180.0 * k / 8) * std::numbers::pi / 180;
                body.push_back({ax + r * std::cos(u), ay + r * std::sin(u)});
            }
            for (int k = 0; k <= 8; ++k) {
                const double u = (u0 + 180 + 180.0 * k / 8) * std::numbers::pi / 180;
                body.push_back({bx + r * std::cos(u), by + r * std::sin(u)});
            }
            for (std::size_t j = 0; j < body.size(); ++j)
                h.v.ciara(*bolt, body[j].first, body[j].second, body[(j + 1) % body.size()].first,
                          body[(j + 1) % body.size()].second);
        } else {
            h.v.oblk(*bolt, ax, ay, r, lezi ? 90 : 180, lezi ? 270 : 360);
            h.v.oblk(*bolt, bx, by, r, lezi ? -90 : 0, lezi ? 90 : 180);
            h.v.ciara(*bolt, ax + nx * r, ay + ny * r, bx + nx * r, by + ny * r);
            h.v.ciara(*bolt, ax - nx * r, ay - ny * r, bx - nx * r, by - ny * r);
        }
        if (lp.po_skupinach && i < lp.znacky.size() && lp.znacky[i]) h.znacka("1", lp.znacky[i], cx, cy);
        xs.push_back(o.x);
        ys.push_back(o.y);
    }
    xs = zorad(xs);
    ys = zorad(ys);
    retaz_x(h, "1", xs, m, -6);
    retaz_y(h, "1", ys, m, 0, -6);
    const QString profil = QStringLiteral("PL10*%1").arg(W);
    h.znacka("1", (profil + QStringLiteral(" ... %1 Pos. 1").arg(L)).toUtf8().constData(), L / m - 10, W / m - 5);
    if (lp.znacka) h.znacka("1", lp.znacka, lp.ovaly.front().x / m, lp.ovaly.front().y / m);
    h.diel("2").obdlznik(0, -16, L / m, -16 + 10 / m);
    list_dielu(h, "1", profil.toUtf8().constData(), QString::number(L).toUtf8().constData(), "5", L / m / 2,
               W / m + 12);
    return h;
}

Zoznam cez_ovladac_l(const ListPlechu& lp, const char* subor) {
    Harok h = list_plechu(lp);
    return cez_ovladac(h, subor);
}

}  // namespace

// PL 10 × 200 × 300 with two slots Ø18 in one bolt group, each 20 long:
// lying (along x, at x 60 and 200, y 100) or standing (along y, at x 60 and
// 200, y 100), drawn as two half circles and two lines per slot or as
// closed outlines of chords, with the mark of both and without a mark. Each
// arc pairs only with the other end of its own slot: the plate gets its two
// slots and nothing else, no warning, and no note of holes drawn only as
// crosses.
TEST(SheetPoses, SlotsOfOneBoltGroupDrawnAsArcs) {
    const struct {
        const char* popis;
        std::vector<Oval> ovaly;
        const char* bo;
    } pripady[] = {
        {"lying", {{60, 100, 18, 20, 0}, {200, 100, 18, 20, 0}}, "BO\n  v 50 100 18 0l 20 0 0\n  v 190 100 18 0l 20 0 0\n"},
        {"standing", {{60, 100, 18, 0, 20}, {200, 100, 18, 0, 20}}, "BO\n  v 60 90 18 0l 0 20 0\n  v 200 90 18 0l 0 20 0\n"},
    };
    int n = 0;
    for (const auto& c : pripady)
        for (const bool tetivy : {false, true})
            for (const char* znacka : {"2*D18(18x38)", static_cast<const char*>(nullptr)}) {
                SCOPED_TRACE(std::string(c.popis) + (tetivy ? ", chords" : ", arcs and lines") +
                             (znacka ? ", marked" : ""));
                Harok h = list_plechu({c.ovaly, tetivy, znacka});
                const Vysledok r = jediny(cez_ovladac(h, QStringLiteral("ovaly%1.dxf").arg(++n).toUtf8().constData()));
                EXPECT_EQ(r.kontrola, QStringList{}) << spravy(r);
                EXPECT_EQ(r.varovania, QStringList{}) << spravy(r);
                // Slots drawn as outlines are no holes drawn only as crosses.
                EXPECT_FALSE(r.info.contains(tekla::diel::LEN_KRIZIKOM_POZNAMKA)) << spravy(r);
                porovnaj_s_nc1(r, nc1_rucne("PL10*200", "B", 300, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                            (std::string("AK\n  v 0 0 0\n  300 0 0\n  300 200 0\n  0 200 0\n  0 0 0\n") +
                                             c.bo)
                                                .c_str()));
            }
}

// ---------------------------------------------------------------------------
// Hole diameters stated by their marks

// PL 10 × 100 × 200 with one hole v 100 50 Ø25.4 (an inch pin hole) drawn
// at 1:5: the circle states 25.4, and the hole is written 25.4 (it was
// moved to the half millimetre, 25.5, with exit 0 and a warning: a hole the
// drawing does not have). The hole's mark "1*D25.4" states the diameter; a
// mark within the drawing's accuracy at 1:5 (0.15 mm) is the hole's
// ("1*D25.5"); one further off but within 0.6 mm ("1*D25") leaves the hole
// undecided, naming both; one that disagrees (22) leaves the circle's size
// with a warning, and the mark without its hole is an error.
TEST(SheetPoses, HoleDiameterStatedByItsMark) {
    const QString NIE_V_ZNACKACH = QString::fromUtf8(
        "Ø25.4 nie je v značkách dier ([22.0]) — priemer z kresby presne v mierke, značky dier ho neuvádzajú; overiť");
    const struct {
        const char* popis;
        const char* znacka;
        const char* bo;
        QStringList varovania;
        const char* kontrola;
    } pripady[] = {
        {"marked 1*D25.4", "1*D25.4", "BO\n  v 100 50 25.4\n", {}, nullptr},
        {"without a mark", nullptr, "BO\n  v 100 50 25.4\n", {}, nullptr},
        {"marked 1*D25.5", "1*D25.5", "BO\n  v 100 50 25.5\n", {}, nullptr},
        {"marked 1*D25",
         "1*D25",
         nullptr,
         {},
         "pohľad 1: kružnica Ø25.4 pri x 100 a značka dier Ø25 sa líšia o viac než presnosť kresby (0.1 mm) — priemer "
         "diery výkres neurčuje, ručne"},
        {"marked 1*D22",
         "1*D22",
         nullptr,
         {NIE_V_ZNACKACH},
         "pohľad 1: značka dier „1*D22“ uvádza Ø22 — taký priemer nemá žiadna diera v kresbe (diery dielu: Ø25.4)"},
    };
    int n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.popis);
        ListPlechu lp{{{100, 50, 25.4, 0, 0}}};
        lp.po_skupinach = true;
        lp.znacky = {c.znacka};
        lp.L = 200, lp.W = 100;
        const Vysledok r = jediny(cez_ovladac_l(lp, QStringLiteral("palec%1.dxf").arg(++n).toUtf8().constData()));
        EXPECT_EQ(r.varovania, c.varovania) << spravy(r);
        if (!c.bo) {
            ASSERT_EQ(r.kontrola.size(), 1) << spravy(r);
            EXPECT_TRUE(r.kontrola[0].startsWith(QString::fromUtf8(c.kontrola))) << spravy(r);
            continue;
        }
        EXPECT_EQ(r.kontrola, QStringList{}) << spravy(r);
        porovnaj_s_nc1(r, nc1_rucne("PL10*100", "B", 200, 100, 10, 10, 10, 0, {0, 0, 0, 0},
                                    (std::string("AK\n  v 0 0 0\n  200 0 0\n  200 100 0\n  0 100 0\n  0 0 0\n") + c.bo)
                                        .c_str()));
    }
}

// A mark holds for the bolt group its leader points at: beside a group
// marked "1*D22", an unmarked group's 21.5 circle stays 21.5.
TEST(SheetPoses, HoleMarkHoldsForItsOwnGroup) {
    ListPlechu lp{{{60, 50, 22, 0, 0}, {140, 50, 21.5, 0, 0}}};
    lp.po_skupinach = true;
    lp.znacky = {"1*D22", nullptr};
    lp.L = 200, lp.W = 100;
    const Vysledok r = jediny(cez_ovladac_l(lp, "dve_skupiny.dxf"));
    EXPECT_EQ(r.kontrola, QStringList{}) << spravy(r);
    porovnaj_s_nc1(r, nc1_rucne("PL10*100", "B", 200, 100, 10, 10, 10, 0, {0, 0, 0, 0},
                                "AK\n  v 0 0 0\n  200 0 0\n  200 100 0\n  0 100 0\n  0 0 0\n"
                                "BO\n  v 60 50 22\n  v 140 50 21.5\n"));
}

// Imperial slot widths 31.78, 28.6 and 25.43, each slot 20 long in a bolt
// group of its own: marked with the diameter alone ("1*D31.78") or with the
// diameter and the oval's sizes ("1*D31.78(31.78x51.78)"), every width
// comes back exact, not rounded to the half millimetre.
TEST(SheetPoses, ImperialSlotWidthsFromTheirMarks) {
    const std::vector<Oval> ovaly{{60, 60, 31.78, 20, 0}, {150, 60, 28.6, 20, 0}, {240, 60, 25.43, 20, 0}};
    const std::vector<const char*> len_priemer{"1*D31.78", "1*D28.6", "1*D25.43"};
    const std::vector<const char*> s_rozmermi{"1*D31.78(31.78x51.78)", "1*D28.6(28.6x48.6)", "1*D25.43(25.43x45.43)"};
    int n = 0;
    for (const auto* znacky : {&len_priemer, &s_rozmermi}) {
        SCOPED_TRACE(znacky == &len_priemer ? "diameter marks" : "oval marks");
        ListPlechu lp{ovaly};
        lp.po_skupinach = true;
        lp.znacky = *znacky;
        const Vysledok r = jediny(cez_ovladac_l(lp, QStringLiteral("palce%1.dxf").arg(++n).toUtf8().constData()));
        EXPECT_EQ(r.kontrola, QStringList{}) << spravy(r);
        EXPECT_EQ(r.varovania, QStringList{}) << spravy(r);
        porovnaj_s_nc1(r, nc1_rucne("PL10*200", "B", 300, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                    "AK\n  v 0 0 0\n  300 0 0\n  300 200 0\n  0 200 0\n  0 0 0\n"
                                    "BO\n  v 50 60 31.78 0l 20 0 0\n  v 140 60 28.6 0l 20 0 0\n"
                                    "  v 230 60 25.43 0l 20 0 0\n"));
    }
}

// ---------------------------------------------------------------------------
// A shortened view whose end is a web tab

namespace {

// IPE 200 × 2000 whose web runs on to 2000 between z 20 and 180 while the
// flanges stop at 1930 (a tab), with one hole v 1965 100 Ø22, drawn at
// 1:2.5 shortened by one break 30 … 1900 (drawn 12 … 13); with `znak` the
// export's break symbol (teeth standing out of the outline), without it a
// gap without a symbol whose upper edges resume 0.3 later than the lower
// ones (nothing marks it as a break); with `rez` the end view under it.
Harok list_jazyka(bool znak, bool rez) {
    constexpr double m = 2.5;
    auto X = [](double x) { return x <= 30 ? x / m : 13 + (x - 1900) / m; };  // drawn x of a real x
    Harok h;
    auto f = h.diel("1");
    for (const double y : {0.0, 8.5, 191.5, 200.0})
        f.ciara(0, y / m, X(30), y / m).ciara(X(1900) + (znak || y < 100 ? 0.0 : 0.3), y / m, X(1930), y / m);
    f.ciara(0, 0, 0, 200 / m);
    f.ciara(X(1930), 0, X(1930), 20 / m).ciara(X(1930), 180 / m, X(1930), 200 / m);
    f.ciara(X(1930), 20 / m, X(2000), 20 / m).ciara(X(2000), 20 / m, X(2000), 180 / m);
    f.ciara(X(2000), 180 / m, X(1930), 180 / m);
    if (znak) f.znak_zlomu(0, 200 / m, X(30), X(1900));
    auto& b = h.objekt("Bolt", "1");
    h.v.kruh(b, X(1965), 100 / m, 11 / m);
    h.kota_vod("1", 0, X(30), -4, "30");
    h.kota_vod("1", X(30), X(1900), -4, "1870");
    h.kota_vod("1", X(1900), X(1930), -4, "30");
    h.kota_vod("1", X(1930), X(1965), -4, "35");
    h.kota_vod("1", X(1965), X(2000), -4, "35");
    h.kota_vod("1", 0, X(2000), -8, "2000");
    retaz_y(h, "1", {0, 20, 100, 180, 200}, m, 0, X(2000) + 6);
    h.znacka("1", "IPE200 ... 2000 Pos. 1", 5, 40);
    if (rez) {
        // The I of the end view, 100 wide and 200 high, under the front view.
        const double y0 = -110;
        h.diel("2").lomena({{0, y0},
                            {40, y0},
                            {40, y0 + 3.4},
                            {21.12, y0 + 3.4},
                            {21.12, y0 + 76.6},
                            {40, y0 + 76.6},
                            {40, y0 + 80},
                            {0, y0 + 80},
                            {0, y0 + 76.6},
                            {18.88, y0 + 76.6},
                            {18.88, y0 + 3.4},
                            {0, y0 + 3.4}});
    }
    list_dielu(h, "1", "IPE200", "2000", "2.5", X(2000) / 2, 200 / m + 12);
    return h;
}

}  // namespace

// The tab sheet with its break symbol: the tab's edges are longer than the
// shortened flanges, so the break is found from its symbol, not from the
// longest edges; the view is used and the hole comes back at its place,
// the flanges' outlines ending at 1930. An end view drawn beside it is
// left out with a note naming it.
TEST(SheetPoses, ShortenedViewBesideAWebTab) {
    for (const bool rez : {false, true}) {
        SCOPED_TRACE(rez ? "with the end view" : "front view");
        Harok h = list_jazyka(true, rez);
        const Vysledok r = jediny(cez_ovladac(h, rez ? "ipe_jazyk_rez.dxf" : "ipe_jazyk.dxf"));
        EXPECT_EQ(r.kontrola, QStringList{}) << spravy(r);
        EXPECT_EQ(r.info.contains(QStringLiteral(
                      "pohľad 2: dĺžka v mierke 100.0 ≠ 2000 — kratší ako polovica dĺžky dielu (detail alebo rez), nepoužitý")),
                  rez)
            << spravy(r);
        porovnaj_s_nc1(r, nc1_rucne("IPE200", "I", 2000, 200, 100, 8.5, 5.6, 0, {0, 0, 0, 0},
                                    "AK\n  v 0 0 0\n  1930 0 0\n  1930 20 0\n  2000 20 0\n  2000 180 0\n  1930 180 0\n"
                                    "  1930 200 0\n  0 200 0\n  0 0 0\n"
                                    "AK\n  o 0 0 0\n  1930 0 0\n  1930 100 0\n  0 100 0\n  0 0 0\n"
                                    "AK\n  u 0 0 0\n  1930 0 0\n  1930 100 0\n  0 100 0\n  0 0 0\n"
                                    "BO\n  v 1965 100 22\n"));
    }
}

// The same view whose gap has no break symbol and whose upper edges do not
// resume where the lower ones do: nothing tells it is a break, and the
// view, 132.5 of 2000 long, is not used; the error names it and says why,
// not only that no view was usable.
TEST(SheetPoses, AViewLeftOutForItsLengthIsNamed) {
    Harok h = list_jazyka(false, false);
    const Vysledok r = jediny(cez_ovladac(h, "ipe_jazyk_bez_znaku.dxf"));
    EXPECT_EQ(r.kontrola,
              (QStringList{QStringLiteral("pohľad 1: dĺžka v mierke 132.5 ≠ 2000 — kratší ako polovica dĺžky dielu (detail "
                                          "alebo rez), nepoužitý"),
                           QStringLiteral("žiadny použiteľný pohľad")}))
        << spravy(r);
}

// The UB 254 × 146 × 31 of TOPSTEELCAD's M1001.nc (1912.15 long, its web
// running on as a tab 18.6 … 201.4 from 1842.10 where the flanges stop, two
// holes Ø22 at x 1872.15 in the tab) drawn at 1:5 shortened by a break 30 …
// 1800 with the export's break symbol, dimensioned in whole millimetres as
// a shop drawing is: the part comes back as the file holds it, the holes'
// x to the one decimal a drawing without decimals gives (1872.1).
TEST(SheetPoses, RealTabbedBeamDrawnShortened) {
    VELBRANT_REQUIRE_FIXTURE(cesta, "TOPSTEELCAD/test-files/dstv/M1001.nc");
    const nc1::Part subor = nc1::parse_file(cesta);
    ASSERT_EQ(subor.header.length, 1912.15);
    constexpr double m = 5, L = 1912.15, H = 251.4, tf = 8.6, xt = 1842.10, z0 = 18.6, z1 = 201.4;
    auto X = [](double x) { return x <= 30 ? x / m : 7 + (x - 1800) / m; };  // drawn x of a real x
    Harok h;
    auto f = h.diel("1");
    for (const double y : {0.0, tf, H - tf, H}) f.ciara(0, y / m, X(30), y / m).ciara(X(1800), y / m, X(xt), y / m);
    f.ciara(0, 0, 0, H / m);
    f.ciara(X(xt), 0, X(xt), z0 / m).ciara(X(xt), z1 / m, X(xt), H / m);
    f.ciara(X(xt), z0 / m, X(L), z0 / m).ciara(X(L), z0 / m, X(L), z1 / m).ciara(X(L), z1 / m, X(xt), z1 / m);
    f.znak_zlomu(0, H / m, X(30), X(1800));
    auto& b = h.objekt("Bolt", "1");
    for (const double y : {91.4, 161.4}) h.v.kruh(b, X(1872.15), y / m, 11 / m);
    h.kota_vod("1", 0, X(30), -4, "30");
    h.kota_vod("1", X(30), X(1800), -4, "1770");
    h.kota_vod("1", X(1800), X(xt), -4, "42");
    h.kota_vod("1", X(xt), X(1872.15), -4, "30");
    h.kota_vod("1", X(1872.15), X(L), -4, "40");
    h.kota_vod("1", 0, X(L), -8, "1912");
    const double ys[] = {0, z0, 91.4, 161.4, z1, H};
    for (std::size_t i = 0; i + 1 < std::size(ys); ++i)
        h.kota_zvi("1", ys[i] / m, ys[i + 1] / m, X(L) + 6,
                   QString::number(std::round(ys[i + 1] - ys[i])).toUtf8().constData());
    h.znacka("1", "UB254x146x31 ... 1912 Pos. M1001", 3, 30);
    list_dielu(h, "M1001", "UB254x146x31", "1912.15", "5", X(L) / 2, H / m + 12, "1", "S275JR");
    const Vysledok r = jediny(cez_ovladac(h, "m1001.dxf"));
    EXPECT_EQ(r.kontrola, QStringList{}) << spravy(r);
    porovnaj_s_nc1_tol(nc1_zo_zaznamu(r), subor, 0.1);
}

}  // namespace diel_harky_polohy_test
