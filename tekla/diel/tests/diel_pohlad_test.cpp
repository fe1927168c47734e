// The part interpreter's per-view pass up to the holes: hole symbols and the
// view map, the flange a flange view shows, web cut-outs, edges across the
// length, channel flange widths, web-edge notches, flange gaps, the other
// flange's end, the cut record, the flange-view phases and round shapes.

#include <algorithm>

#include <gtest/gtest.h>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "tekla/diel/pohlad.hpp"
#include "tekla/diel/tests/diel_pohlad_builder.hpp"

namespace diel_pohlad_test {

using namespace tekla;
using namespace tekla::jakel_vyrezy;
using namespace tekla::diel;
using namespace tekla::testy;

namespace {

using namespace Qt::StringLiterals;

struct Diel {
    drawing::diery::Vysledok r;
    Stav st;
    Diel(const char* code, double h, double b, double tw, double tf, double dlzka = 1000.0, const char* profil = "")
        : r(u"P1"_s, 1, base::to_q(profil), dlzka) {
        st.r = &r;
        st.code = base::to_q(code);
        st.h = h;
        st.b = b;
        st.tw_t = tw;
        st.tf_t = tf;
    }
    std::size_t pridaj(const StavbaPohladu& v, const char* plocha, Posuny posuny = {}, double s = 1.0,
                       const char* ref = "") {
        auto [tv, p] = s_modelom(v, s);
        if (!posuny.empty()) p->nastav_x(posuny, r.dlzka);
        st.pp.push_back(pouzitelny_pohlad(tv, p, base::to_q(plocha), base::to_q(ref), std::move(posuny), 0.0));
        return st.pp.size() - 1;
    }
};

// A bolt group of one circle and a cross of four arms (1 to 3 from the centre).
Bolt kruh_s_krizom(double cx, double cy, double r, double kx, double ky) {
    Bolt b;
    b.id = 1;
    b.kruhy.push_back({cx, cy, r, {}});
    b.ciary = {{kx, ky - 3, kx, ky - 1}, {kx, ky + 1, kx, ky + 3}, {kx - 3, ky, kx - 1, ky}, {kx + 1, ky, kx + 3, ky}};
    return b;
}

std::vector<std::string> kluce(const base::Json& m) {
    std::vector<std::string> out;
    for (auto it = m.begin(); it != m.end(); ++it) out.push_back(it.key());
    return out;
}

}  // namespace

// A cross on a circle of its own group is that circle (centres within 5 % of
// the radius + 0.001); off it, or on another group's circle, it is a hidden
// hole. Web views of a part with circles take no crosses at all.
TEST(HoleSymbols, CrossesBesideTheCircles) {
    struct Pripad {
        const char* nazov;
        const char* plocha;
        double posun;       // of the cross from the circle's centre
        bool ina_skupina;   // the cross in a group of its own
        std::size_t kruhov; // symbols of the view
    } pripady[] = {
        {"0.02 from the centre: the circle itself", "p", 0.02, false, 1},
        {"0.06 from the centre: a hidden hole", "p", 0.06, false, 2},
        {"on another group's circle", "p", 0.0, true, 2},
        {"web view: no crosses", "v", 0.06, false, 1},
    };
    for (const Pripad& p : pripady) {
        Diel d("I", 300, 150, 7, 10);
        StavbaPohladu v;
        v.obdlznik(0, 0, 1000, 100);
        if (p.ina_skupina) {
            v.diera(100, 50, 2.0).kriz(100, 50, 1, 3);
        } else {
            v.skupina(kruh_s_krizom(100, 50, 1.0, 100 + p.posun, 50));
        }
        d.pridaj(v, p.plocha);
        symboly_a_mapa(d.st, 0);
        ASSERT_EQ(d.st.kruhy.size(), p.kruhov) << p.nazov;
        if (p.kruhov == 2) {
            EXPECT_EQ(d.st.kruhy[1].lt, HIDDEN_KRIZ) << p.nazov;
            EXPECT_EQ(d.st.kruhy[1].r, 1.5) << p.nazov;
        }
    }
    // Holes drawn without circles: the web view takes crosses and plus
    // marks; a plus mark at a cross's centre is not added twice.
    Diel d("I", 300, 150, 7, 10);
    d.st.skrutky_bez_kruznice = true;
    Bolt plus;
    plus.ciary = {{200, 47, 200, 53}, {197, 50, 203, 50}};
    StavbaPohladu v;
    v.obdlznik(0, 0, 1000, 100).kriz(100, 50, 1, 3).skupina(plus);
    d.pridaj(v, "v");
    symboly_a_mapa(d.st, 0);
    ASSERT_EQ(d.st.kruhy.size(), 2u);
    EXPECT_EQ(d.st.kruhy[0].cx, 100);
    EXPECT_EQ(d.st.kruhy[1].cx, 200);
    EXPECT_EQ(d.st.kruhy[1].r, 1.5);
}

// The view map: the solver's keys, then the view's own in their order;
// dimensions and symbols outside the view's box left out.
TEST(HoleSymbols, TheViewMapOfTheRecord) {
    Diel d("I", 300, 150, 7, 10);
    Bolt bod;
    bod.ciary = {{300, 40, 300, 40}};
    StavbaPohladu v;
    v.obdlznik(0, 0, 1000, 100)
        .diera(100, 50, 20)
        .diera(1011.1, 50, 22)  // wholly 0.1 beyond the right end
        .skupina(bod)
        .kota_x(-0.7, 100, 100.7)
        .kota_x(-0.6, 100, 100.6)
        .kota_y(0, 100, 100);
    d.pridaj(v, "v");
    symboly_a_mapa(d.st, 0);
    ASSERT_EQ(d.r.mapa.size(), 1u);
    ASSERT_EQ(d.st.mapa, std::optional<std::size_t>(0));
    const base::Json& m = d.r.mapa[0];
    std::vector<std::string> k = kluce(m);
    const std::vector<std::string> vlastne{"vid",     "X1",      "kruhy",     "obluky",    "koty",    "neistota",
                                           "diery_x", "diery_y", "znacky0_x", "znacky0_y", "ciary_x", "ciary_y"};
    ASSERT_GE(k.size(), vlastne.size());
    EXPECT_EQ(std::vector<std::string>(k.end() - vlastne.size(), k.end()), vlastne);
    EXPECT_EQ(std::vector<std::string>(k.begin(), k.begin() + 7),
              (std::vector<std::string>{"segs", "X0", "s", "Y0", "Y1", "plocha", "ref"}));
    // The drawn extent's right end: the outline's, not the hole beyond it.
    EXPECT_EQ(m["X1"], base::Json(1000.0));
    EXPECT_EQ(m["kruhy"], base::Json::parse("[[100.0, 50.0, 10.0]]"));
    EXPECT_EQ(m["koty"], base::Json::parse("[[100.6, true, [-0.6, 100.0]], [100.0, false, [0.0, 100.0]]]"));
    EXPECT_EQ(m["diery_x"], base::Json::parse("[100.0, 300.0]"));
    EXPECT_EQ(m["diery_y"], base::Json::parse("[50.0, 40.0]"));
    EXPECT_EQ(m["znacky0_x"], base::Json::parse("[300.0]"));
    EXPECT_EQ(m["ciary_x"].size(), 8u);
    EXPECT_FALSE(m.contains("ciary_ohybu"));
    EXPECT_FALSE(m.contains("_skrutky"));
}

// Which flange a flange view shows: votes of the holes the front views
// confirm, ties from above, the sheet position for I, channels and hollow
// sections.
TEST(FlangeIdentity, VotesAndTheSheetPosition) {
    const char* ZDOLA = "pásnica: bočný pohľad nepotvrdil, ktorá — predpoklad pohľad zdola (je nad čelným pohľadom)";
    const char* ZHORA = "pásnica: bočný pohľad nepotvrdil, ktorá — predpoklad pohľad zhora";
    struct Pripad {
        const char* nazov;
        const char* code;
        const char* lt100;
        const char* lt300;
        std::vector<double> o, u;
        double y0;  // the flange view's bottom; the front view is 0..300
        bool zhora;
        const char* ref;
        const char* varovanie;
    } pripady[] = {
        {"solid holes in the top flange", "I", "", "", {89, 111, 289, 311}, {}, -200, true, "hore", nullptr},
        {"dashed holes in the top flange",
         "I",
         "DASHED",
         "DASHED",
         {89, 111, 289, 311},
         {},
         -200,
         false,
         "dole",
         nullptr},
        {"one vote each way", "I", "", "DASHED", {89, 111, 289, 311}, {}, -200, true, "hore", nullptr},
        {"confirmed in both flanges: no vote, no warning",
         "I",
         "",
         "",
         {89, 111},
         {89, 111},
         300,
         false,
         "dole",
         nullptr},
        {"nothing confirmed, above the front view", "I", "", "", {}, {}, 300, false, "dole", ZDOLA},
        {"nothing confirmed, below the front view", "I", "", "", {}, {}, -200, true, "hore", ZHORA},
        // A channel's view above its front view is the view from below too
        // (its notches and outlines went to the other flange).
        {"a channel above the front view", "U", "", "", {}, {}, 300, false, "", ZDOLA},
        {"a channel below the front view", "U", "", "", {}, {}, -200, true, "", ZHORA},
        {"hollow section above the front view", "M", "", "", {}, {}, 300, false, "dole", ZDOLA},
    };
    for (const Pripad& p : pripady) {
        Diel d(p.code, 300, 150, 7, 10);
        d.pridaj(StavbaPohladu(u"cel"_s).obdlznik(0, 0, 1000, 300), "v");
        StavbaPohladu v(u"pas"_s);
        v.obdlznik(0, p.y0, 1000, p.y0 + 150).diera(100, p.y0 + 50, 22, base::to_q(p.lt100)).diera(300, p.y0 + 50, 22, base::to_q(p.lt300));
        d.pridaj(v, "p");
        d.st.znacky_vsetky.insert_or_assign(u"o"_s, p.o);
        d.st.znacky_vsetky.insert_or_assign(u"u"_s, p.u);
        symboly_a_mapa(d.st, 1);
        ktora_pasnica(d.st, 1);
        EXPECT_EQ(d.st.zhora, p.zhora) << p.nazov;
        EXPECT_EQ(d.st.ref_v, base::to_q(p.ref)) << p.nazov;
        EXPECT_EQ(d.r.varovania, p.varovanie ? QStringList{base::to_q(p.varovanie)} : QStringList{}) << p.nazov;
        if (p.varovanie) EXPECT_TRUE(d.r.varovania[0].startsWith(PASNICA_NEPOTVRDENA));
        ASSERT_TRUE(d.st.mapa) << p.nazov;
        EXPECT_EQ(d.r.mapa[*d.st.mapa]["zhora"], p.zhora) << p.nazov;
    }
    // A cross (hidden) confirmed only in the bottom flange votes for the
    // view from above.
    Diel d("I", 300, 150, 7, 10);
    d.pridaj(StavbaPohladu().obdlznik(0, 0, 1000, 300), "v");
    d.pridaj(StavbaPohladu().obdlznik(0, 300, 1000, 450).kriz(100, 350, 1, 3), "p");
    d.st.znacky_vsetky.insert_or_assign(u"u"_s, {98.5, 101.5});
    symboly_a_mapa(d.st, 1);
    ktora_pasnica(d.st, 1);
    EXPECT_TRUE(d.st.zhora);
    EXPECT_TRUE(d.r.varovania.isEmpty());
    // Views of other faces are seen "from above" and keep their edge.
    ktora_pasnica(d.st, 0);
    EXPECT_TRUE(d.st.zhora);
    EXPECT_EQ(d.st.ref_v, QString());
}

// Web cut-outs of an IPE 160 (h 160, tf 7.4): a 50 × 50 opening under the
// top flange with rounded lower corners becomes one IK of the web with its
// note, and a warning since it reaches the flange.
TEST(WebCutOuts, OpeningsBecomeInnerContours) {
    auto otvor = [](StavbaPohladu& v, double r1, double r2) {
        v.ciara(450, 102.6 + r1, 450, 152.6)
            .obluk(450 + r1, 102.6 + r1, r1, 180, 270)
            .ciara(450 + r1, 102.6, 500 - r2, 102.6)
            .obluk(500 - r2, 102.6 + r2, r2, 270, 360)
            .ciara(500, 102.6 + r2, 500, 152.6)
            .ciara(500, 152.6, 450, 152.6);
    };
    struct Pripad {
        double r1, r2;
        const char* oblu;
    } pripady[] = {{20, 20, " (oblúky R20)"}, {10, 8, " (oblúky R10/8)"}};
    for (const Pripad& c : pripady) {
        Diel d("I", 160, 82, 5, 7.4);
        StavbaPohladu v;
        v.obdlznik(0, 0, 1000, 160);
        otvor(v, c.r1, c.r2);
        d.pridaj(v, "v");
        d.pridaj(v, "v");  // a second web view showing the same opening
        vyrezy_stojiny(d.st, 0);
        EXPECT_TRUE(d.st.arcs_v.empty());
        // The opening's lines are gone; its top on the flange's inner edge is
        // the flange's line and stays.
        EXPECT_EQ(d.st.pp[0].p->plne.size(), 5u);
        vyrezy_stojiny(d.st, 1);
        ASSERT_EQ(d.r.ik[u"v"_s].size(), 1u);
        EXPECT_EQ(d.r.info, (QStringList{u"výrez v stojine x 450–500, y 102.6–152.6"_s + base::to_q(c.oblu) + u" — IK v"_s}));
        EXPECT_EQ(d.r.varovania,
                  (QStringList{u"výrez v stojine x 450–500 siaha po pásnicu — pri prechode rúry má NC1 Tekly často aj " u"otvor v pásnici a stojinu otvorenú po okraj profilu; overiť na výkrese dielu"_s}));
        EXPECT_TRUE(d.r.kontrola.isEmpty());
    }
    // In a segment without a dimension: an error holding "bez kót", which
    // the check of undimensioned segments looks for; the lines still go.
    Diel d("I", 160, 82, 5, 7.4);
    StavbaPohladu v;
    v.obrys(0, 0, 1000, 160, {{300, 305}});
    otvor(v, 20, 20);
    d.pridaj(v, "v", {0.0, std::nullopt});
    vyrezy_stojiny(d.st, 0);
    EXPECT_EQ(d.r.kontrola, (QStringList{u"pohľad 1: výrez v stojine v úseku bez kót"_s}));
    EXPECT_TRUE(d.r.kontrola[0].contains(BEZ_KOT));
    EXPECT_TRUE(d.r.ik.empty());
    EXPECT_TRUE(d.st.arcs_v.empty());
    // No flange thickness, or not a web view: only the arcs are copied.
    for (const auto& [tf, plocha] : {std::pair{0.0, "v"}, std::pair{7.4, "p"}}) {
        Diel e("I", 160, 82, 5, tf);
        StavbaPohladu w;
        w.obdlznik(0, 0, 1000, 160);
        otvor(w, 20, 20);
        e.pridaj(w, plocha);
        vyrezy_stojiny(e.st, 0);
        EXPECT_EQ(e.st.arcs_v.size(), 2u);
        EXPECT_TRUE(e.r.ik.empty());
    }
}

// End points of vertical and skew lines are edges unless they are the joint
// of two collinear pieces or lie at a break; vertical lines record their
// heights per 0.1 mm of real x, merged over the lines and views.
TEST(EdgesAcross, PointsAndHeightsByPlace) {
    Diel d("I", 100, 100, 6, 8);
    d.st.desatinne = 2;
    StavbaPohladu v;
    v.ciara(0, 0, 1000, 0)
        .ciara(1000, 0, 1000, 100)
        .ciara(1000, 100, 0, 100)
        .ciara(0, 0, 0, 50)
        .ciara(0, 50, 0, 100)  // the left end in two collinear pieces
        .ciara(99.96, 0, 99.96, 40)
        .ciara(100.04, 60, 100.04, 100)
        .ciara(300.06, 0, 300.06, 20)
        .ciara(600, 0, 650, 100);  // skew: its ends count, no heights
    d.pridaj(v, "v");
    hrany_napriec(d.st, 0);
    EXPECT_EQ(d.st.hrany, (std::vector<double>{1000, 1000, 0, 0, 99.96, 99.96, 100.04, 100.04, 300.06, 300.06, 600, 650}));
    ASSERT_EQ(d.st.hrany_xy.size(), d.st.hrany.size());
    EXPECT_EQ(d.st.hrany_xy[3], (std::pair<double, double>{0, 100}));
    std::vector<std::pair<double, drawing::rezy::Rozsah>> y(d.st.hrany_y.begin(), d.st.hrany_y.end());
    EXPECT_EQ(y, (std::vector<std::pair<double, drawing::rezy::Rozsah>>{
                     {1000.0, {0, 100}}, {0.0, {0, 100}}, {100.0, {0, 100}}, {300.1, {0, 20}}}));
    // The two pieces meeting at a point whose digits round apart (50.0005
    // a hair below and above): one point, inner all the same.
    Diel f("I", 100, 100, 6, 8);
    f.st.desatinne = 2;
    f.pridaj(StavbaPohladu()
                 .ciara(0, 0, 1000, 0)
                 .ciara(1000, 0, 1000, 100)
                 .ciara(1000, 100, 0, 100)
                 .ciara(0, 0, 0, 50.0004999999)
                 .ciara(0, 50.0005000001, 0, 100),
             "v");
    hrany_napriec(f.st, 0);
    EXPECT_EQ(f.st.hrany, (std::vector<double>{1000, 1000, 0, 0}));
    // Three lines through one point: the point counts.
    Diel e("I", 100, 100, 6, 8);
    e.pridaj(StavbaPohladu().obdlznik(0, 0, 1000, 100).ciara(0, 100, 0, 150), "v");
    hrany_napriec(e.st, 0);
    EXPECT_EQ(std::count(e.st.hrany.begin(), e.st.hrany.end(), 0.0), 4);
}

TEST(EdgesAcross, BreakBandsAndPlateSlopes) {
    // Points within 0.6 drawn units of a break gap are its edges.
    Diel d("I", 100, 100, 6, 8);
    StavbaPohladu v;
    v.obrys(0, 0, 300, 20, {{145, 150}}).ciara(144.5, 0, 144.5, 10).ciara(144.3, 10, 144.3, 20);
    d.pridaj(v, "v", {0.0, 700.0});
    hrany_napriec(d.st, 0);
    EXPECT_EQ(std::count(d.st.hrany.begin(), d.st.hrany.end(), 144.3), 2);
    EXPECT_EQ(std::count(d.st.hrany.begin(), d.st.hrany.end(), 144.5), 0);
    // A line rising 0.0005 over 10 units is skew on a plate, level otherwise.
    for (const auto& [code, n] : {std::pair{"B", 2}, std::pair{"I", 0}}) {
        Diel e(code, 100, 100, 6, 8);
        e.pridaj(StavbaPohladu().ciara(10, 50, 20, 50.0005), "v");
        hrany_napriec(e.st, 0);
        EXPECT_EQ(e.st.hrany.size(), std::size_t(n)) << code;
    }
    // An angle's vertical between a line running left at its bottom and one
    // running right at its top, both inside the height: not an edge.
    for (const auto& [x2, n] : {std::pair{200.0, 0}, std::pair{0.0, 2}}) {
        Diel e("L", 100, 100, 10, 10);
        e.pridaj(StavbaPohladu().obdlznik(0, 0, 1000, 100).ciara(0, 30, 100, 30).ciara(100, 30, 100, 60).ciara(100, 60, x2, 60),
                 "v");
        hrany_napriec(e.st, 0);
        EXPECT_EQ(std::count(e.st.hrany.begin(), e.st.hrany.end(), 100.0), n) << x2;
    }
}

// A UNP web view: two full-length lines 5.6 and 7.2 mm from each edge give
// the flange width tw + 1.6 / 0.08 = 26.0 of both flanges.
TEST(ChannelWidths, FromTheSlopeLinesOfTheWebView) {
    struct Pripad {
        const char* nazov;
        const char* profil;
        double dlzka_ciary;  // of the lines at 5.6 and 7.2 from the bottom
        std::vector<double> u, o;
    } pripady[] = {
        {"UNP", "UNP 100", 1000, {26.0}, {26.0}},
        {"blank and small letters", " unp100", 1000, {26.0}, {26.0}},
        {"UPN does not match", "UPN 100", 1000, {}, {}},
        {"a line of 98 %", "UNP 100", 980, {26.0}, {26.0}},
        {"a line of 97 %", "UNP 100", 970, {}, {26.0}},
    };
    for (const Pripad& p : pripady) {
        Diel d("U", 100, 50, 6, 8.5, 1000, p.profil);
        StavbaPohladu v;
        v.obdlznik(0, 0, 1000, 100)
            .ciara(0, 5.6, p.dlzka_ciary, 5.6)
            .ciara(0, 7.2, p.dlzka_ciary, 7.2)
            .ciara(0, 94.4, 1000, 94.4)
            .ciara(0, 92.8, 1000, 92.8);
        d.pridaj(v, "v");
        sirky_kanala(d.st, 0);
        const auto* u = d.st.sirky_unp.get(u"u"_s);
        const auto* o = d.st.sirky_unp.get(u"o"_s);
        EXPECT_EQ(u ? *u : std::vector<double>{}, p.u) << p.nazov;
        EXPECT_EQ(o ? *o : std::vector<double>{}, p.o) << p.nazov;
    }
}

// An IPE 180 (tf 8) web view with two notches 50 long in the bottom edge:
// kept when deeper than tf + 0.6, with a note; their sides leave the edges.
TEST(WebNotches, FromTheEdgeOfTheWebView) {
    struct Pripad {
        double hlbka;
        bool zostava;
    } pripady[] = {{20, true}, {8.7, true}, {8.5, false}};
    for (const Pripad& p : pripady) {
        Diel d("I", 180, 91, 5.3, 8);
        StavbaPohladu v;
        const double t = p.hlbka;
        v.lomena({{0, 0}, {200, 0}, {200, t}, {250, t}, {250, 0}, {700, 0}, {700, t}, {750, t}, {750, 0}, {1000, 0},
                  {1000, 180}, {0, 180}},
                 true);
        d.pridaj(v, "v");
        hrany_napriec(d.st, 0);
        zarezy_stojiny(d.st, 0);
        if (p.zostava) {
            ASSERT_EQ(d.st.zarezy_st.size(), 2u) << p.hlbka;
            EXPECT_EQ(d.st.zarezy_st[0], (drawing::rezy::Zarez{200, 250, 0, p.hlbka}));
            EXPECT_EQ(d.st.zarezy_st[1], (drawing::rezy::Zarez{700, 750, 0, p.hlbka}));
            const QString h = base::py::qfmt_g(p.hlbka);
            EXPECT_EQ(d.r.info, (QStringList{u"zárezy z okraja stojiny: x 200–250 hĺbka "_s + h + u", x 700–750 hĺbka "_s + h}));
            EXPECT_EQ(d.st.hrany, (std::vector<double>{1000, 1000, 0, 0}));
        } else {
            EXPECT_TRUE(d.st.zarezy_st.empty());
            EXPECT_TRUE(d.r.info.isEmpty());
            EXPECT_FALSE(d.st.hrany.empty());
        }
    }
    {   // Notches 50 long and 20 deep at both ends: one side each, the floor
        // running out to the part's end.
        Diel d("I", 180, 91, 5.3, 8);
        StavbaPohladu v;
        v.lomena({{0, 20}, {50, 20}, {50, 0}, {950, 0}, {950, 20}, {1000, 20}, {1000, 180}, {0, 180}}, true);
        d.pridaj(v, "v");
        hrany_napriec(d.st, 0);
        zarezy_stojiny(d.st, 0);
        EXPECT_EQ(d.st.zarezy_st, (std::vector<drawing::rezy::Zarez>{{0, 50, 0, 20}, {950, 1000, 0, 20}}));
        EXPECT_EQ(d.r.info, (QStringList{u"zárezy z okraja stojiny: x 0–50 hĺbka 20, x 950–1000 hĺbka 20"_s}));
        EXPECT_TRUE(d.st.hrany.empty());
    }
}

// A flange cut through over a stretch: the edge line interrupted, with
// full-thickness verticals at both ends of the gap.
TEST(FlangeGaps, InTheWebView) {
    struct Pripad {
        const char* nazov;
        double a2;     // where the edge line goes on
        double prava;  // length of the vertical at a2 (tf 10); 0: none
        std::vector<double> u;
    } pripady[] = {
        {"a gap 300–400", 400, 10, {300, 400}},
        {"no vertical at 400", 400, 0, {}},
        {"a vertical of 60 % of tf", 400, 6, {}},
        {"a gap of 0.08", 300.08, 10, {}},
    };
    for (const Pripad& p : pripady) {
        Diel d("I", 100, 100, 6, 10);
        StavbaPohladu v;
        v.ciara(0, 0, 300, 0).ciara(p.a2, 0, 1000, 0).ciara(1000, 0, 1000, 100).ciara(1000, 100, 0, 100).ciara(0, 100, 0, 0);
        v.ciara(300, 0, 300, 10);
        if (p.prava > 0) v.ciara(p.a2, 0, p.a2, p.prava);
        d.pridaj(v, "v");
        prerusenia_stojiny(d.st, 0);
        const auto* u = d.st.prerusenia_pl.get(u"u"_s);
        EXPECT_EQ(u ? *u : std::vector<double>{}, p.u) << p.nazov;
        EXPECT_EQ(d.st.prerusenia_pl.get(u"o"_s), nullptr) << p.nazov;
    }
}

// The other flange's shaped end: hidden end points off the visible end
// outline (beyond 0.6 mm, within the end's x window) stop the part, listed
// to whole millimetres, ties to even, distinct, ascending.
TEST(OtherFlangeEnd, HiddenEdgesOffTheVisibleEnd) {
    struct Pripad {
        const char* nazov;
        std::vector<Ciara> skryte;
        const char* kontrola;
    } pripady[] = {
        {"points off the end",
         {{101.6, 80, 102.3, 80, u"DASHED"_s}, {230.2, 10, 240, 10, u"DASHED"_s}},
         "pohľad 1: druhá pásnica má na konci iný tvar (skryté hrany x≈102, 230) — ručne"},
        {"points on the end", {{100, 0, 231, 100, u"DASHED"_s}}, nullptr},
        {"solid and axis lines are not the far flange",
         {{101.6, 80, 102.3, 80, base::to_q("")}, {101.6, 80, 102.3, 80, u"DASHDOT3"_s}},
         nullptr},
        {"hidden points on the 5 mm run into the part", {{104.9, 0, 104.9, 0.0, u"DASHED"_s}}, nullptr},
    };
    for (const Pripad& p : pripady) {
        Diel d("I", 300, 100, 6, 10);
        StavbaPohladu v;
        v.obdlznik(0, 0, 1000, 100);
        for (const Ciara& c : p.skryte) v.ciara(c.x1, c.y1, c.x2, c.y2, c.lt);
        d.pridaj(v, "p");
        d.st.konce_r = std::vector<drawing::rezy::Koniec>{
            {u"lomeny"_s, 100, 231, drawing::diery::Obrys{drawing::diery::bod(100, 0, 0), drawing::diery::bod(231, 100, 0)}, 131},
            {u"rovny"_s, 1000, 1000, std::nullopt, 0}};
        ukosy_a_druha_pasnica(d.st, 0);
        EXPECT_EQ(d.r.kontrola, p.kontrola ? QStringList{base::to_q(p.kontrola)} : QStringList{}) << p.nazov;
    }
}

// The tracer's bevel notes go to the part's messages by their kind; a bent
// plate loses the bevels with one warning.
TEST(OtherFlangeEnd, BevelNotesOfAPlate) {
    for (const bool ohyb : {false, true}) {
        Diel d("B", 10, 200, 10, 10);
        d.pridaj(StavbaPohladu().obdlznik(0, 0, 1000, 200), "v");
        d.st.obrys = drawing::diery::Obrys{drawing::diery::bod(0, 0, 0, 30), drawing::diery::bod(1000, 0, 0), drawing::diery::bod(1000, 200, 0),
                                      drawing::diery::bod(0, 200, 0, -30)};
        d.st.ukosy = {{u"info"_s, u"úkos hrany 1"_s}, {u"varovanie"_s, u"úkos nejasný"_s}};
        d.st.ohyb_ = ohyb;
        ukosy_a_druha_pasnica(d.st, 0);
        if (ohyb) {
            EXPECT_EQ(d.r.varovania, (QStringList{u"pohľad 1: hrana úkosu cez hrúbku ohýbaného plechu — v NC1 nie je, " u"skosenie podľa výkresu"_s}));
            EXPECT_TRUE(d.r.info.isEmpty());
            EXPECT_TRUE(std::none_of(d.st.obrys->begin(), d.st.obrys->end(), [](const drawing::diery::Bod& b) { return b.uk; }));
        } else {
            EXPECT_EQ(d.r.info, (QStringList{u"pohľad 1: úkos hrany 1"_s}));
            EXPECT_EQ(d.r.varovania, (QStringList{u"pohľad 1: úkos nejasný"_s}));
            EXPECT_EQ((*d.st.obrys)[0].uk, 30.0);
        }
    }
}

// SHS40*3 mitred 27.151° / 62.849° (runs 20.51 and 78 mm, corner radius 6,
// drawn at 1:5): the cut record of every front view of the hollow section
// carries both, a rectangular one included; the outer radius falls back to
// twice the wall.
TEST(CutRecord, HollowSectionMitresInEveryFrontView) {
    const double s = 5.0;
    auto pohlad = [&](double vyska) {
        StavbaPohladu v;
        const double L = 1000 / s, h = vyska / s, ro = 6 / s, c0 = 3.08 / s, c1 = 11.7 / s;
        v.ciara(c0, 0, L - c1, 0).ciara(c0, h, L - c1, h).ciara(0, ro, 0, h - ro).ciara(L, ro, L, h - ro);
        v.ciara(0, ro, c0, 0).ciara(0, h - ro, c0, h).ciara(L, ro, L - c1, 0).ciara(L, h - ro, L - c1, h);
        v.skryta(20.51 / s, 0, 20.51 / s, h).ciara(L - 78 / s, 0, L - 78 / s, h);
        return v;
    };
    struct Pripad {
        const char* nazov;
        const char* code;
        double h, r;
        const char* plocha;
        bool pokos;
    } pripady[] = {
        {"square, front view", "M", 40, 6, "f", true},
        {"square, wall view", "M", 40, 6, "v", true},
        {"rectangular, front view", "M", 60, 6, "f", true},
        {"no root radius: 2 × wall 3", "M", 40, 0, "f", true},
        {"flange view of the walls", "M", 40, 6, "p", false},
        {"not a hollow section", "I", 40, 6, "v", false},
    };
    for (const Pripad& p : pripady) {
        Diel d(p.code, p.h, 40, 3, 3);
        d.r.r = p.r;
        d.pridaj(pohlad(p.h), p.plocha, {}, s);
        d.st.ref_v = d.st.pp[0].ref;
        zaznam_rezu(d.st, 0);
        ASSERT_EQ(d.st.zaznamy.size(), 1u);
        const drawing::rezy::Zaznam& z = d.st.zaznamy[0];
        if (p.pokos) {
            EXPECT_EQ(z.pokos_hlbka[0], (drawing::rezy::Pokos{0.0, 20.51, false})) << p.nazov;
            EXPECT_EQ(z.pokos_hlbka[1], (drawing::rezy::Pokos{1000.0, 78.0, true})) << p.nazov;
        } else {
            EXPECT_FALSE(z.pokos_hlbka[0] || z.pokos_hlbka[1]) << p.nazov;
        }
        EXPECT_FALSE(z.sedlo);
    }
}

// The record's fields come from the view's steps; the edge heights are
// handed to the record and start empty for the next view; a web view of an
// I section gets its flange ranges, a flange view its vertical lines (solid
// and hidden, no axis lines).
TEST(CutRecord, FieldsAndTheFlangeEntries) {
    Diel d("I", 100, 100, 6, 8);
    d.pridaj(StavbaPohladu(u"S"_s).obdlznik(0, 0, 1000, 100).ciara(0, 8, 1000, 8).ciara(0, 92, 1000, 92), "v");
    d.pridaj(StavbaPohladu(u"P"_s).obdlznik(0, 0, 1000, 100).skryta(300, 0, 300, 100).ciara(500, 0, 500, 100, u"CENTER"_s), "p");
    for (std::size_t i = 0; i < 2; ++i) {
        d.st.ref_v = d.st.pp[i].ref;
        d.st.arcs_v = d.st.pp[i].tv->arcs;
        hrany_napriec(d.st, i);
        zaznam_rezu(d.st, i);
        EXPECT_TRUE(d.st.hrany_y.empty());
    }
    ASSERT_EQ(d.st.zaznamy.size(), 2u);
    const drawing::rezy::Zaznam& s = d.st.zaznamy[0];
    const drawing::rezy::Zaznam& p = d.st.zaznamy[1];
    EXPECT_EQ(s.vid, u"S"_s);
    EXPECT_EQ(s.plocha, u"v"_s);
    EXPECT_EQ(s.H, 100);
    EXPECT_EQ(s.hrany, (std::vector<double>{1000, 1000, 0, 0}));
    ASSERT_TRUE(s.hrany_y);
    EXPECT_EQ(s.hrany_y->size(), 2u);
    EXPECT_EQ(s.pasnice.size(), 2u);
    EXPECT_FALSE(s.pasnice_useky.empty());
    EXPECT_TRUE(s.zvisle.empty());
    EXPECT_EQ(p.zvisle, (std::vector<drawing::rezy::Zvisla>{{1000, 0, 100}, {0, 0, 100}, {300, 0, 100}}));
    EXPECT_TRUE(p.pasnice.empty());
    // The flange view's record holds only its own edges' heights.
    ASSERT_TRUE(p.hrany_y);
    EXPECT_EQ(p.hrany_y->size(), 2u);
}

// A flange view of an I section (b 150, tw 7): cuts through the flange,
// longitudinal runs with small gaps closed, and the notes on edge notches.
TEST(FlangeView, InterruptionsRunsAndNotches) {
    Diel d("I", 300, 150, 7, 10, 3000);
    StavbaPohladu v;
    v.obdlznik(0, 0, 3000, 150)
        .ciara(0.4, 0, 0.4, 150)
        .ciara(1250, 0, 1250, 150)
        .ciara(0, 30, 100, 30)
        .ciara(100.4, 30, 250, 30)
        .ciara(251, 30, 400, 30)
        .ciara(500, 120, 500.5, 120)
        .ciara(600, 120, 600.6, 120);
    d.pridaj(v, "p");
    d.st.ref_v = QString();
    d.st.zhora = true;
    d.st.zaznamy.push_back({});
    pohlad_na_pasnicu(d.st, 0);
    EXPECT_EQ(*d.st.prerusenia_pl.get(u"o"_s), (std::vector<double>{1250}));
    ASSERT_NE(d.st.zuzenie_pl.get(u"o"_s), nullptr);
    const auto& z = *d.st.zuzenie_pl.get(u"o"_s);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].y, 30.0);
    EXPECT_EQ(z[0].behy, (std::vector<std::pair<double, double>>{{0, 250}, {251, 400}}));
    EXPECT_TRUE(z[0].plne);
    EXPECT_EQ(z[0].vid, u"1"_s);
    EXPECT_EQ(z[1].y, 120.0);
    EXPECT_EQ(z[1].behy, (std::vector<std::pair<double, double>>{{600, 600.6}}));  // 0.5 is too short
    EXPECT_TRUE(d.r.kontrola.isEmpty());

    // Three, four and five notches 50 × 20 in the edge y = 0: the note lists
    // up to four, the warning up to three, each followed by " …" only when
    // notches are left out.
    const QString tri = u"zárezy v okraji pásnice o: x 200–250 hĺbka 20, x 500–550 hĺbka 20, x 800–850 hĺbka 20"_s;
    const QString varovanie = u" — rozsah a hĺbka odmerané z kresby, tvar zárezu (roh, polomer) neoverený, over"_s;
    const struct {
        int n;
        QString info, varovanie;
    } pocty[] = {
        {3, tri, tri + varovanie},
        {4, tri + u", x 1100–1150 hĺbka 20"_s, tri + u" …"_s + varovanie},
        {5, tri + u", x 1100–1150 hĺbka 20 …"_s, tri + u" …"_s + varovanie},
    };
    for (const auto& c : pocty) {
        SCOPED_TRACE(c.n);
        Diel e("I", 300, 150, 7, 10, 3000);
        std::vector<Bod2> hrana{{0, 0}};
        for (int k = 0; k < c.n; ++k) {
            const double a = 200 + 300 * k;
            for (const Bod2& b : {Bod2{a, 0}, Bod2{a, 20}, Bod2{a + 50, 20}, Bod2{a + 50, 0}}) hrana.push_back(b);
        }
        hrana.insert(hrana.end(), {{3000, 0}, {3000, 150}, {0, 150}});
        e.pridaj(StavbaPohladu().lomena(hrana, true), "p");
        e.st.zhora = true;
        e.st.zaznamy.push_back({});
        e.st.zaznamy.back().hrany = {0, 200, 250, 1000, 3000};
        pohlad_na_pasnicu(e.st, 0);
        ASSERT_NE(e.st.zarezy_pl.get(u"o"_s), nullptr);
        EXPECT_EQ(e.st.zarezy_pl.get(u"o"_s)->size(), static_cast<std::size_t>(c.n));
        EXPECT_TRUE(e.st.zarezy_skryte.empty());  // found from solid lines
        EXPECT_EQ(e.r.info, QStringList{c.info});
        EXPECT_EQ(e.r.varovania, QStringList{c.varovanie});
        EXPECT_EQ(e.st.zaznamy.back().hrany, (std::vector<double>{0, 1000, 3000}));
    }
}

// Flange lines in a segment without a dimension: one error for the view.
TEST(FlangeView, LinesWithoutADimension) {
    Diel d("I", 300, 150, 7, 10, 3000);
    StavbaPohladu v;
    v.obrys(0, 0, 300, 150, {{145, 150}}).ciara(200, 0, 200, 20).ciara(220, 0, 220, 20).ciara(200, 20, 220, 20);
    d.pridaj(v, "p", {0.0, std::nullopt});
    d.st.zaznamy.push_back({});
    pohlad_na_pasnicu(d.st, 0);
    EXPECT_EQ(d.r.kontrola, (QStringList{u"pohľad 1: hrana pásnice (zárez) v úseku bez kóty — poloha neznáma, ručne"_s}));
}

// Round shapes drawn with the outline: one error per view; ellipse-arc ends
// in real x, none in a segment without a dimension.
TEST(RoundShapes, OneErrorPerViewAndEllipseEnds) {
    Diel d("B", 10, 200, 10, 10, 300);
    TPohlad a = StavbaPohladu(u"A"_s).obdlznik(0, 0, 300, 100).pohlad();
    a.obluky_diel = 2;
    a.elipsy = std::vector<Elipsa>{{10, 0, 20, 5}};
    TPohlad b = StavbaPohladu(u"B"_s).obrys(0, 0, 300, 100, {{145, 150}}).pohlad();
    b.obluky_diel = 1;
    b.elipsy = std::vector<Elipsa>{{200, 0, 100, 5}};
    auto ta = std::make_shared<TPohlad>(a), tb = std::make_shared<TPohlad>(b);
    auto pb = std::make_shared<Pohlad11>(tb, 1.0);
    pb->nastav_x({0.0, std::nullopt}, 300);
    d.st.pp.push_back(pouzitelny_pohlad(ta, std::make_shared<Pohlad11>(ta, 1.0), u"v"_s, {}, {}, 0.0));
    d.st.pp.push_back(pouzitelny_pohlad(tb, pb, u"v"_s, {}, {0.0, std::nullopt}, 0.0));
    oblukove_tvary(d.st, 0);
    oblukove_tvary(d.st, 1);
    EXPECT_EQ(d.r.kontrola, (QStringList{u"pohľad A: oblúk v obryse — ručne"_s, u"pohľad B: oblúk v obryse — ručne"_s}));
    ASSERT_EQ(d.st.elipsy_r.size(), 2u);
    EXPECT_EQ(d.st.elipsy_r[0].xa, 10.0);
    EXPECT_EQ(d.st.elipsy_r[0].xb, 20.0);
    EXPECT_EQ(d.st.elipsy_r[1].vid, u"B"_s);
    EXPECT_EQ(d.st.elipsy_r[1].xa, std::nullopt);
    EXPECT_EQ(d.st.elipsy_r[1].xb, 100.0);
}

// A round tube's right end drawn as a spike (bottom corner, tip on the axis,
// top corner): its depths behind the tip, equal within 0.05 mm taken as
// their mean, and the tip kept within half a unit of the length's last
// decimal of the length (a whole 1024 here: ±0.5).
TEST(EndShapes, TubeSpikeAtTheRightEnd) {
    struct Pripad {
        const char* nazov;
        double xd, xh, tip;  // drawn x of the bottom and top corner, of the tip
        std::optional<int> desatinne;
        double tip_r, dole_r, hore_r;
    } pripady[] = {
        {"0.3 beyond the length", 1000.3, 1000.3, 1024.3, std::nullopt, 1024.3, 1000.3, 1000.3},
        {"0.7 beyond: held at +0.5", 1000.7, 1000.7, 1024.7, std::nullopt, 1024.5, 1000.5, 1000.5},
        {"depths 24.02 and 24.06 become 24.04", 1000.28, 1000.24, 1024.3, 2, 1024.3, 1000.26, 1000.26},
        {"depths 24.0 and 24.1 stay apart", 1000.3, 1000.2, 1024.3, 2, 1024.3, 1000.3, 1000.2},
    };
    for (const Pripad& p : pripady) {
        Diel d("RO", 50, 50, 3, 3, 1024);
        d.st.desatinne = p.desatinne;
        StavbaPohladu v;
        v.ciara(0, 0, p.xd, 0).ciara(0, 50, p.xh, 50).ciara(0, 0, 0, 50).ciara(p.xd, 0, p.tip, 25).ciara(p.tip, 25, p.xh, 50);
        d.pridaj(v, "v");
        d.st.arcs_v.clear();
        tvary_koncov(d.st, 0);
        ASSERT_TRUE(d.st.konce_r) << p.nazov;
        const drawing::rezy::Koniec& k = (*d.st.konce_r)[1];
        ASSERT_EQ(k.typ, u"spic"_s) << p.nazov;
        ASSERT_TRUE(k.body && k.body->size() == 3) << p.nazov;
        EXPECT_DOUBLE_EQ((*k.body)[1].x, p.tip_r) << p.nazov;
        EXPECT_DOUBLE_EQ((*k.body)[0].x, p.dole_r) << p.nazov;
        EXPECT_DOUBLE_EQ((*k.body)[2].x, p.hore_r) << p.nazov;
        EXPECT_DOUBLE_EQ(k.x_dole, p.dole_r) << p.nazov;
        EXPECT_EQ((*k.body)[1].y, 25) << p.nazov;
        EXPECT_EQ((*d.st.konce_r)[0].typ, u"rovny"_s) << p.nazov;
        EXPECT_TRUE(d.r.kontrola.isEmpty()) << p.nazov;
    }
}

// An end whose corner lies in a segment without a dimension is reported,
// whatever its shape, and placed at 0.0.
TEST(EndShapes, CornersWithoutADimension) {
    Diel d("I", 100, 100, 6, 8, 3000);
    d.pridaj(StavbaPohladu().obrys(0, 0, 300, 100, {{145, 150}}), "v", {0.0, std::nullopt});
    d.st.arcs_v.clear();
    tvary_koncov(d.st, 0);
    ASSERT_TRUE(d.st.konce_r);
    EXPECT_EQ((*d.st.konce_r)[1].typ, u"rovny"_s);
    EXPECT_EQ((*d.st.konce_r)[1].x_dole, 0.0);
    EXPECT_EQ((*d.st.konce_r)[0].x_dole, 0.0);
    EXPECT_EQ(d.r.kontrola, (QStringList{u"pohľad 1: šikmý rez v úseku bez kót"_s}));
    EXPECT_TRUE(d.r.kontrola[0].contains(BEZ_KOT));
}

// The whole pass over an IPE 160 web view with an opening and a flange view
// with a hole the web view confirms: one record per view, the opening as IK,
// the flange view seen from above.
TEST(ViewPass, WebAndFlangeViewOfAnIBeam) {
    Diel d("I", 160, 82, 5, 7.4);
    StavbaPohladu web(u"A"_s);
    web.obdlznik(0, 0, 1000, 160)
        .ciara(450, 122.6, 450, 152.6)
        .obluk(470, 122.6, 20, 180, 270)
        .ciara(470, 102.6, 480, 102.6)
        .obluk(480, 122.6, 20, 270, 360)
        .ciara(500, 122.6, 500, 152.6)
        .ciara(500, 152.6, 450, 152.6)
        .diera_z_boku(200, 22, 152.6, 160);
    d.pridaj(web, "v");
    d.pridaj(StavbaPohladu(u"B"_s).obdlznik(0, -200, 1000, -118).diera(200, -159, 22), "p");
    d.st.znacky_vsetky.insert_or_assign(u"o"_s, {189, 211});
    for (std::size_t i = 0; i < d.st.pp.size(); ++i) EXPECT_TRUE(pohlad_po_pohlade(d.st, i));
    ASSERT_EQ(d.st.zaznamy.size(), 2u);
    EXPECT_EQ(d.st.zaznamy[0].vid, u"A"_s);
    EXPECT_EQ(d.st.zaznamy[1].vid, u"B"_s);
    EXPECT_EQ(d.st.zaznamy[1].ref, u"hore"_s);
    EXPECT_TRUE(d.st.zhora);
    EXPECT_EQ(d.r.ik[u"v"_s].size(), 1u);
    EXPECT_EQ(d.r.mapa.size(), 2u);
    EXPECT_EQ(d.st.kr_pl.size(), 1u);
    EXPECT_TRUE(d.r.kontrola.isEmpty()) << d.r.kontrola.join(u"; "_s).toStdString();
}

}  // namespace diel_pohlad_test
