// Which elements the readers of plates drawn unfolded, of section arcs cut
// into chords and of flat bars bent across their length look at: solid
// lines, drawn holes, oblique and level lines, chords touching arc ends.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tekla/plech_varianty/plech_varianty.hpp"
#include "tekla/plech_varianty/plech_varianty_detail.hpp"

namespace plech_varianty_vyber_test {

using namespace tekla;
using namespace tekla::plech_varianty;

namespace {

Ciara ln(double x1, double y1, double x2, double y2, const char* lt = "") {
    return {x1, y1, x2, y2, QString::fromUtf8(lt)};
}

std::vector<Ciara> plech_varianty_vyber_obdlznik(double x0, double y0, double x1, double y1, const char* lt = "") {
    return {ln(x0, y0, x1, y0, lt), ln(x1, y0, x1, y1, lt), ln(x1, y1, x0, y1, lt), ln(x0, y1, x0, y0, lt)};
}

TPohladPtr plech_varianty_vyber_pohlad(const char* vid, std::vector<Ciara> segs) {
    auto v = std::make_shared<TPohlad>();
    v->vid = QString::fromLatin1(vid);
    v->segs = std::move(segs);
    v->mierka_pevna = 1.0;
    return v;
}

Vysledok plech_varianty_vyber_plech(double dlzka, double h, double b) {
    Vysledok r(QStringLiteral("P2"), 1, QStringLiteral("PL"), dlzka);
    r.h = h;
    r.b = b;
    r.kod = QStringLiteral("B");
    return r;
}

Bolt len_pocet_oblukov() {
    Bolt b;
    b.obluky = 4;
    return b;
}

Bolt ciara_diery() {
    Bolt b;
    b.ciary.push_back({20, 0, 20, 8});
    return b;
}

// A plate 1845 × 462 drawn unfolded with one bend line at 231, and its
// section C.
Pohlady rozvinuty() {
    auto a = plech_varianty_vyber_obdlznik(0, 0, 1845, 462);
    a.push_back(ln(-2, 231, 1847, 231, "DASHED"));
    return {plech_varianty_vyber_pohlad("A", a), plech_varianty_vyber_pohlad("C", {ln(0, 0, 0, 231), ln(0, 231, 118.8, 300), ln(8, 0, 8, 228), ln(8, 228, 120, 293)})};
}

const QString POZNAMKA = QStringLiteral(
    "ohýbaný plech nakreslený rozvinutý (pohľad A, čiary ohybu: 1) — NC1 = rozvinutý tvar bez KA (ako Tekla)");

// A flat bar 4 × 50 at 1:1: its section R and the face view F (both long
// edges, the ends and one bend seen across it).
Pohlady pasovina(std::vector<Ciara> navyse = {}) {
    std::vector<Ciara> f{ln(0, 0, 1000, 0), ln(1000, 50, 0, 50), ln(0, 0, 0, 50), ln(1000, 0, 1000, 50),
                         ln(300, 0, 300, 50)};
    f.insert(f.end(), navyse.begin(), navyse.end());
    return {plech_varianty_vyber_pohlad("R", {ln(0, 0, 300, 0), ln(300, 0, 500, 100)}), plech_varianty_vyber_pohlad("F", f)};
}

ProfilOhybov jeden_ostry() {
    ProfilOhybov p;
    p.ohyby = {{30.47, -1, 0.0, true, 0, false}};
    p.poloha = {400};
    p.obluky = {0};
    p.sirka = 1000;
    return p;
}

}  // namespace

TEST(VyberPrvkov, ViewsOfTheBentShapeAreThoseWithASolidLine) {
    // Views without a solid line (none at all, or only dashed, hidden or
    // axis lines) are neither named nor searched for holes; a line without
    // a line type is solid.
    struct Pripad {
        const char* nazov;
        std::vector<Ciara> segs;
        bool pohlad_ohnuteho;
    };
    for (const Pripad& p : {Pripad{"no lines", {}, false},
                            Pripad{"dashed, hidden and axis lines", {ln(0, 0, 9, 0, "DASHED"), ln(0, 1, 9, 1, "HIDDEN"),
                                                                    ln(0, 2, 9, 2, "DASHDOT3")}, false},
                            Pripad{"a line without a line type", {ln(0, 0, 9, 0, "DASHED"), ln(0, 1, 9, 1)}, true},
                            Pripad{"a BYLAYER line", {ln(0, 1, 9, 1, "BYLAYER")}, true}}) {
        SCOPED_TRACE(p.nazov);
        Pohlady vs = rozvinuty();
        vs.push_back(plech_varianty_vyber_pohlad("D", p.segs));
        vs.back()->bolty.push_back(ciara_diery());
        Vysledok r = plech_varianty_vyber_plech(1845, 462, 8);
        const auto w = _rozvinuty_plech(r, vs, 1.0);
        ASSERT_TRUE(w);
        if (p.pohlad_ohnuteho) {
            // Its hole is one only the bent shape shows.
            EXPECT_TRUE(w->empty());
            EXPECT_EQ(r.kontrola.size(), 1);
        } else {
            ASSERT_EQ(w->size(), 1u);
            EXPECT_EQ(r.info, QStringList{POZNAMKA + QStringLiteral("; pohľady ohnutého tvaru C len na kontrolu")});
        }
    }
}

TEST(VyberPrvkov, DrawnHolesAreCirclesLinesOrArcsNotTheArcCount) {
    // A group holding only an arc count draws no hole, for the unfolded
    // plate and for the flat bar; one line of a group in any view does.
    Pohlady vs = rozvinuty();
    vs[1]->bolty.push_back(len_pocet_oblukov());
    Vysledok r = plech_varianty_vyber_plech(1845, 462, 8);
    const auto w = _rozvinuty_plech(r, vs, 1.0);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->size(), 1u);

    struct Pripad {
        const char* nazov;
        std::size_t pohlad;
        Bolt bb;
        bool prijata;
    };
    for (const Pripad& p : {Pripad{"arc count in the face view", 1, len_pocet_oblukov(), true},
                            Pripad{"arc count in the section", 0, len_pocet_oblukov(), true},
                            Pripad{"a line in the face view", 1, ciara_diery(), false},
                            Pripad{"a line in the section", 0, ciara_diery(), false}}) {
        SCOPED_TRACE(p.nazov);
        Pohlady bar = pasovina();
        bar[p.pohlad]->bolty.push_back(p.bb);
        Vysledok rb = plech_varianty_vyber_plech(1000, 50, 4);
        EXPECT_EQ(_ohyb_obdlznik(rb, bar, 0, 1.0, jeden_ostry(), 1000).has_value(), p.prijata);
    }
}

TEST(VyberPrvkov, FlatBarOnlyLevelAndAxisParallelLines) {
    // Oblique: x and y both apart by more than 0.001, axis lines aside.
    // Level at a height: both ends less than 0.001 from it.
    struct Pripad {
        const char* nazov;
        std::vector<Ciara> navyse;
        bool prijata;
    };
    for (const Pripad& p : {
             Pripad{"an oblique axis line", {ln(0, 0, 100, 50, "DASHDOT3")}, true},
             Pripad{"an oblique dashed line", {ln(0, 0, 100, 50, "DASHED")}, false},
             Pripad{"x apart by 0.001", {ln(500, 0, 500.001, 50, "DASHED")}, true},
             Pripad{"x apart by 0.0011", {ln(500, 0, 500.0011, 50, "DASHED")}, false},
             Pripad{"oblique drawn backwards", {ln(100, 50, 0, 0, "HIDDEN")}, false},
         }) {
        SCOPED_TRACE(p.nazov);
        Vysledok r = plech_varianty_vyber_plech(1000, 50, 4);
        EXPECT_EQ(_ohyb_obdlznik(r, pasovina(p.navyse), 0, 1.0, jeden_ostry(), 1000).has_value(), p.prijata);
    }
    // The bottom edge drawn in two pieces, the second ending 0.001 above 0:
    // it no longer lies at the bottom, which is then not continuous.
    for (const auto& [koniec, prijata] : {std::pair{0.0009, true}, std::pair{0.001, false}}) {
        SCOPED_TRACE(koniec);
        Pohlady vs = pasovina();
        vs[1]->segs[0] = ln(0, 0, 600, 0);
        vs[1]->segs.push_back(ln(1000, koniec, 600, 0));
        Vysledok r = plech_varianty_vyber_plech(1000, 50, 4);
        EXPECT_EQ(_ohyb_obdlznik(r, vs, 0, 1.0, jeden_ostry(), 1000).has_value(), prijata);
    }
    // The section's own index is never the face view.
    Vysledok r = plech_varianty_vyber_plech(1000, 50, 4);
    EXPECT_FALSE(_ohyb_obdlznik(r, pasovina(), 1, 1.0, jeden_ostry(), 1000));
}

TEST(VyberPrvkov, ChordTouchingTheEndOfAnyArc) {
    // A chord 30 long on the circle of radius 35 about the origin. The arc
    // on that circle does not end at the chord; a small arc of another
    // circle does: the chord is still cut on the first circle.
    const double r = 35, u1 = std::numbers::pi / 2 + 2 * std::asin(15.0 / 35);
    const Ciara tetiva = ln(0, r, r * std::cos(u1), r * std::sin(u1));
    const Obluk na_kruhu{0, 0, r, 200, 260};
    const Obluk iny{0, 40, 5, 270, 300};  // starts at (0, 35)
    auto tetiv_oblukov = [](std::vector<Obluk> arcs) {
        TPohlad v;
        v.arcs = std::move(arcs);
        return _plne_s_oblukmi(v, 1.0).size();
    };
    struct Pripad {
        const char* nazov;
        std::vector<Obluk> arcs;
        bool rezana;
    };
    for (const Pripad& p : {Pripad{"end of another circle's arc", {na_kruhu, iny}, true},
                            Pripad{"no arc end at the chord", {na_kruhu}, false},
                            Pripad{"two arcs on the circle", {na_kruhu, {0, 0, r, 0, 90}}, true}}) {
        SCOPED_TRACE(p.nazov);
        TPohlad v;
        v.arcs = p.arcs;
        v.segs = {tetiva};
        const auto s = _plne_s_oblukmi(v, 1.0);
        const std::size_t z_oblukov = tetiv_oblukov(p.arcs);
        ASSERT_GT(s.size(), z_oblukov);
        if (!p.rezana) {
            EXPECT_EQ(s.size(), z_oblukov + 1);
            EXPECT_EQ(s.back(), tetiva);
            continue;
        }
        EXPECT_EQ(s.size(), z_oblukov + 26);
        // Every piece lies on the circle of radius 35.
        for (std::size_t i = z_oblukov; i < s.size(); ++i) EXPECT_NEAR(std::hypot(s[i].x2, s[i].y2), r, 1e-9);
    }
}

}  // namespace plech_varianty_vyber_test
