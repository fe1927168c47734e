// Set-up of the part interpreter's hole phases: shifts taken from aligned
// views, flange hole marks of the web views with the bolt-axis wall rule,
// and the corner filter of the marks.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "tekla/diel/znacky.hpp"
#include "tekla/diel/tests/diel_pohlad_builder.hpp"

namespace diel_znacky_test {

using namespace tekla;
using namespace tekla::diel;
using namespace tekla::testy;

namespace {

using namespace Qt::StringLiterals;

struct Diel {
    drawing::diery::Vysledok r{u"P1"_s, 1, u"IPE 300"_s, 1000.0};
    Stav st;
    explicit Diel(const char* code, double tf = 10.0) {
        st.r = &r;
        st.code = base::to_q(code);
        st.tf_t = tf;
        st.tw_t = 6.0;
    }
    // Adds a usable view; returns its model.
    std::shared_ptr<Pohlad11> pridaj(const StavbaPohladu& b, const char* plocha, Posuny posuny = {}, double s = 1.0) {
        auto [v, p] = s_modelom(b, s);
        st.pp.push_back(pouzitelny_pohlad(v, p, base::to_q(plocha), QString(), std::move(posuny), 0.0));
        return p;
    }
};

using O = std::optional<double>;

}  // namespace

// Three aligned broken views complete one another in order: A takes index 0
// from B and index 1 from C (two notes), then B and C take their missing
// entries from the completed A.
TEST(AlignedShifts, CompletedInOrderFromEachOther) {
    Diel d("I");
    auto pohlad = [](const char* vid) { return StavbaPohladu(base::to_q(vid)).obrys(0, 0, 300, 20, {{95, 100}, {195, 200}}); };
    d.pridaj(pohlad("A"), "v", {std::nullopt, std::nullopt, 5.0});
    d.pridaj(pohlad("B"), "p", {1.0, std::nullopt, 5.0});
    d.pridaj(pohlad("C"), "p", {std::nullopt, 2.0, 5.0});
    ASSERT_EQ(d.st.pp[0].p->useky.size(), 3u);
    posuny_zo_zarovnanych(d.st);
    const Posuny cele{1.0, 2.0, 5.0};
    for (const auto& e : d.st.pp) EXPECT_EQ(e.posuny, cele) << e.tv->vid.toStdString();
    const QString t = u"úseky bez kót prevzaté zo zarovnaného pohľadu "_s;
    EXPECT_EQ(d.r.info, (QStringList{u"pohľad A: "_s + t + u"B"_s, u"pohľad A: "_s + t + u"C"_s,
                                     u"pohľad B: "_s + t + u"A"_s, u"pohľad C: "_s + t + u"A"_s}));
    EXPECT_TRUE(d.r.info[0].contains(USEKY_PREVZATE));
}

TEST(AlignedShifts, WhatTheCandidatesCannotGive) {
    auto pohlad = [](const char* vid, double x1 = 300) {
        return StavbaPohladu(base::to_q(vid)).obrys(0, 0, x1, 20, {{145, 150}});
    };
    struct Pripad {
        const char* nazov;
        Posuny a, b;
        double x1_b;  // the second view's right end
        Posuny ocakavane;
        int poznamok;
    } pripady[] = {
        {"the unknown entry is taken", {0.0, std::nullopt}, {0.0, 12.0}, 300, {0.0, 12.0}, 1},
        {"both unknown: rebuilt but equal, no note", {0.0, std::nullopt}, {0.0, std::nullopt}, 300, {0.0, std::nullopt}, 0},
        {"not aligned: different right end", {0.0, std::nullopt}, {0.0, 12.0}, 340, {0.0, std::nullopt}, 0},
        {"no shifts on the candidate", {0.0, std::nullopt}, {}, 300, {0.0, std::nullopt}, 0},
    };
    for (const Pripad& p : pripady) {
        Diel d("I");
        d.pridaj(pohlad("1"), "v", p.a);
        d.pridaj(pohlad("2", p.x1_b), "p", p.b);
        posuny_zo_zarovnanych(d.st);
        EXPECT_EQ(d.st.pp[0].posuny, p.ocakavane) << p.nazov;
        EXPECT_EQ(d.st.pp[1].posuny, p.b) << p.nazov;
        EXPECT_EQ(d.r.info.size(), p.poznamok) << p.nazov;
    }
    // A single view changes nothing.
    Diel d("I");
    d.pridaj(pohlad("1"), "v", {0.0, std::nullopt});
    posuny_zo_zarovnanych(d.st);
    EXPECT_EQ(d.st.pp[0].posuny, (Posuny{0.0, std::nullopt}));
    EXPECT_TRUE(d.r.info.isEmpty());
}

// The flange bands of a web view 300 high with tf 10: inclusive bounds, a
// mark in the web ignored; views of other faces and other sections give none.
TEST(FlangeMarks, BandsOfTheWebView) {
    struct Znacka {
        double x, ya, yb;
    };
    const std::vector<Znacka> znacky{{101, 291, 300.5}, {102, -0.5, 11}, {103, 50, 60}, {104, 288, 300}, {105, 289, 300}};
    struct Pripad {
        const char* code;
        const char* plocha;
        std::vector<double> o, u;
    } pripady[] = {
        {"I", "v", {101, 105}, {102}}, {"U", "v", {101, 105}, {102}}, {"M", "f", {101, 105}, {102}},
        {"I", "p", {}, {}},            {"I", "u", {}, {}},            {"L", "v", {}, {}},
        {"RO", "v", {}, {}},           {"B", "v", {}, {}},
    };
    for (const Pripad& p : pripady) {
        Diel d(p.code);
        auto m = d.pridaj(StavbaPohladu().obdlznik(0, 0, 1000, 300), p.plocha);
        ASSERT_EQ(m->vyska, 300);
        m->znacky.clear();
        for (const Znacka& z : znacky) m->znacky.push_back({z.x, z.ya, z.yb});
        znacky_pasnic(d.st);
        EXPECT_EQ(*d.st.znacky.get(u"o"_s), p.o) << p.code << " " << p.plocha;
        EXPECT_EQ(*d.st.znacky.get(u"u"_s), p.u) << p.code << " " << p.plocha;
    }
}

// A hollow section 100 high (wall 4) drawn 1:1, the hole's edges drawn at
// the top edge and the bolt axis running out below by `dole` and above by
// `hore` drawn units.
TEST(FlangeMarks, TheBoltAxisChoosesTheWall) {
    struct Pripad {
        const char* nazov;
        double dole, hore;
        bool hrany_dole;  // the edges are drawn at the bottom edge too
        std::vector<double> o, u;
        const char* info;
        const char* kontrola;
    } pripady[] = {
        {"10 below, 1 above: moved to the bottom wall", 10, 1, false, {}, {495, 505},
         "pohľad 1: x=500.0: os skrutky presahuje za dolnú stenu, hrany diery sú kreslené v hornej — diera v dolnej "
         "stene (rozhoduje os skrutky, ako Tekla)",
         nullptr},
        {"3 below, 1 above: undecided", 3, 1, false, {495, 505}, {}, nullptr,
         "pohľad 1: x=500.0: os skrutky presahuje za dolnú stenu, hrany diery sú v hornej — bočný pohľad si "
         "protirečí, v ktorej stene je diera, ručne"},
        {"0.1 inside at the top counts as 0", 0.8, -0.1, false, {}, {495, 505},
         "pohľad 1: x=500.0: os skrutky presahuje za dolnú stenu, hrany diery sú kreslené v hornej — diera v dolnej "
         "stene (rozhoduje os skrutky, ako Tekla)",
         nullptr},
        {"running out on the side of the edges: no rule", 1, 10, false, {495, 505}, {}, nullptr, nullptr},
        {"edges in both walls: no rule", 10, 1, true, {495, 505}, {495, 505}, nullptr, nullptr},
    };
    for (const Pripad& p : pripady) {
        Diel d("M", 4.0);
        StavbaPohladu b;
        b.obdlznik(0, 0, 1000, 100).diera_z_boku(500, 10, 96, 100);
        if (p.hrany_dole) b.diera_z_boku(500, 10, 0, 4);
        Bolt os;
        os.ciary.push_back({500, -p.dole, 500, 100 + p.hore});
        b.skupina(os);
        // The edges and the axis form one bolt group.
        TPohlad v = b.pohlad();
        Bolt spolu;
        for (const Bolt& g : v.bolty) spolu.ciary.insert(spolu.ciary.end(), g.ciary.begin(), g.ciary.end());
        spolu.id = 1;
        v.bolty = {spolu};
        auto tv = std::make_shared<TPohlad>(v);
        auto m = std::make_shared<Pohlad11>(tv, 1.0);
        d.st.pp.push_back(pouzitelny_pohlad(tv, m, u"f"_s, QString(), {}, 0.0));
        znacky_pasnic(d.st);
        EXPECT_EQ(*d.st.znacky.get(u"o"_s), p.o) << p.nazov;
        EXPECT_EQ(*d.st.znacky.get(u"u"_s), p.u) << p.nazov;
        EXPECT_EQ(d.r.info, p.info ? QStringList{base::to_q(p.info)} : QStringList{}) << p.nazov;
        EXPECT_EQ(d.r.kontrola, p.kontrola ? QStringList{base::to_q(p.kontrola)} : QStringList{}) << p.nazov;
    }
    // An axis in a segment without a dimension: the error names x=None and
    // nothing moves.
    {
        Diel d("M", 4.0);
        StavbaPohladu b;
        b.obrys(0, 0, 1000, 100, {{300, 305}});
        Bolt g;
        g.ciary = {{495, 96, 495, 100}, {505, 96, 505, 100}, {500, -10, 500, 101}};
        b.skupina(g);
        auto m = d.pridaj(b, "f", {0.0, std::nullopt});
        m->nastav_x({0.0, std::nullopt}, 1000.0);
        znacky_pasnic(d.st);
        EXPECT_EQ(d.r.kontrola, (QStringList{u"pohľad 1: x=None: os skrutky presahuje za dolnú stenu, hrany diery sú v " u"hornej — bočný pohľad si protirečí, v ktorej stene je diera, ručne"_s}));
        EXPECT_TRUE(d.st.znacky.get(u"u"_s)->empty());
        // Both marks lie in the undimensioned segment: one entry for the
        // flange, holding the later mark's values.
        ASSERT_EQ(d.st.useky_bez_koty.size(), 1u);
        EXPECT_EQ(d.st.useky_bez_koty.begin()->first.plocha, u"o"_s);
        EXPECT_EQ(d.st.useky_bez_koty.begin()->first.usek, std::optional<int>(1));
    }
    // Without a wall thickness the rule does not run.
    Diel d("M", 0.0);
    auto tv = StavbaPohladu().obdlznik(0, 0, 1000, 100).os_skrutky(500, -10, 500, 101).ptr();
    d.st.pp.push_back(pouzitelny_pohlad(tv, std::make_shared<Pohlad11>(tv, 1.0), u"f"_s, QString(), {}, 0.0));
    znacky_pasnic(d.st);
    EXPECT_TRUE(d.r.info.isEmpty() && d.r.kontrola.isEmpty());
}

// Marks within 1.0 mm of a flange view's line end leave znacky but stay in
// znacky_vsetky; bocny follows what is left; the collections start empty.
TEST(FlangeMarks, CornerFilterAndTheEmptyCollections) {
    struct Pripad {
        std::vector<double> o;
        bool s_pasnicou;
        std::vector<double> ostava;
        bool bocny;
    } pripady[] = {
        {{500.6, 501.1}, true, {501.1}, true},
        {{500.6, 499.0}, true, {}, false},
        {{500.6}, false, {500.6}, true},
        {{}, true, {}, false},
    };
    for (const Pripad& p : pripady) {
        Diel d("I");
        if (p.s_pasnicou) d.pridaj(StavbaPohladu().obdlznik(0, 0, 500, 50), "p");
        d.st.znacky.insert_or_assign(u"o"_s, p.o);
        d.st.znacky.insert_or_assign(u"u"_s, {});
        d.st.zaznamy.push_back({});
        d.st.hrany_y.insert_or_assign(1.0, {0.0, 1.0});
        zlucenie_znaciek(d.st);
        EXPECT_EQ(*d.st.znacky.get(u"o"_s), p.ostava);
        EXPECT_EQ(*d.st.znacky_vsetky.get(u"o"_s), p.o);
        EXPECT_EQ(d.st.bocny, p.bocny);
        EXPECT_TRUE(d.st.zaznamy.empty() && d.st.hrany_y.empty());
        EXPECT_TRUE(d.st.hrany_stien.empty());  // not a hollow section
    }
}

}  // namespace diel_znacky_test
