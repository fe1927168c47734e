// Part-wide hole and notch checks of the part drawing interpreter.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "tekla/diel/kontroly.hpp"
#include "tekla/diel/priprava.hpp"
#include "tekla/diel/tests/diel_pohlad_builder.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace diel_kontroly_test {

using namespace tekla;
using namespace tekla::jakel_vyrezy;
using namespace tekla::zahlbenia;
using namespace tekla::diel;
using namespace tekla::testy;

namespace {

using namespace Qt::StringLiterals;

struct DielKontrolyDielna {
    drawing::diery::Vysledok r{u"P1"_s, 1, u"IPE200"_s, 1000.0};
    Stav st;
    explicit DielKontrolyDielna(const QString& code = u"I"_s) {
        r.kod = code;
        st.r = &r;
        st.code = code;
    }
    PouzitelnyPohlad& pohlad(StavbaPohladu b, const QString& plocha, const QString& ref = u"dole"_s, double L = 1000,
                             double H = 100, double s = 1.0, Posuny posuny = {}) {
        b.obrys(0, 0, L, H);
        return pohlad_bez_obrysu(std::move(b), plocha, ref, s, std::move(posuny));
    }
    PouzitelnyPohlad& pohlad_bez_obrysu(StavbaPohladu b, const QString& plocha, const QString& ref = u"dole"_s,
                                        double s = 1.0, Posuny posuny = {}) {
        TPohladPtr v = b.ptr();
        st.vs.push_back(v);
        auto m = std::make_shared<Pohlad11>(v, s);
        if (!posuny.empty()) m->nastav_x(posuny, r.dlzka, false);
        st.pp.push_back(pouzitelny_pohlad(v, m, plocha, ref, std::move(posuny), 0.0));
        return st.pp.back();
    }
    Diera& diera(const char* plocha, double x, double y, double d, bool kriz = false) {
        r.diery.emplace_back(base::to_q(plocha), x, y, d);
        if (kriz) st.krizove.insert(r.diery.back().ident.v);
        return r.diery.back();
    }
};

std::vector<QString> plochy(const drawing::diery::Vysledok& r) {
    std::vector<QString> out;
    for (const auto& d : r.diery) out.push_back(d.plocha);
    return out;
}
std::vector<double> xs(const drawing::diery::Vysledok& r) {
    std::vector<double> out;
    for (const auto& d : r.diery) out.push_back(d.x);
    return out;
}

}  // namespace

// The drawn bands where a perpendicular face is seen edge-on, by section and
// view.
TEST(DielKontroly, EdgeOnBandsBySectionAndView) {
    using Pasy = std::vector<std::pair<double, double>>;
    struct Pripad {
        const char* code;
        const char* plocha;
        const char* ref;
        double tf, tw, s;
        Pasy ocak;  // relative to the view's Y0 = 0, Y1 = 20
    } pripady[] = {
        {"I", "v", "dole", 10, 6, 5, {{0, 2}, {18, 20}}},
        {"I", "p", "dole", 10, 6, 5, {}},
        {"U", "p", "hore", 10, 6, 10, {{19.4, 20}}},
        {"U", "p", "", 10, 6, 10, {}},
        {"U", "v", "dole", 10, 6, 10, {{0, 1}, {19, 20}}},
        {"L", "u", "dole", 10, 10, 5, {{0, 2}}},
        {"L", "v", "hore", 10, 10, 5, {{18, 20}}},
        {"M", "p", "", 10, 4, 2, {{0, 2}, {18, 20}}},
        {"RO", "v", "dole", 10, 4, 2, {}},
        {"B", "v", "dole", 10, 4, 2, {}},
        {"I", "v", "dole", 0, 6, 5, {}},
    };
    for (const auto& c : pripady) {
        DielKontrolyDielna t(base::to_q(c.code));
        t.st.tf_t = c.tf;
        t.st.tw_t = c.tw;
        const auto& e = t.pohlad(StavbaPohladu(), base::to_q(c.plocha), base::to_q(c.ref), 200, 20, c.s);
        const auto pasy = pasy_z_hrany(t.st, *e.p, e.plocha, e.ref);
        ASSERT_EQ(pasy.size(), c.ocak.size()) << c.code << c.plocha << c.ref;
        for (std::size_t i = 0; i < pasy.size(); ++i) {
            EXPECT_NEAR(pasy[i].first, c.ocak[i].first, 1e-9) << c.code << c.plocha;
            EXPECT_NEAR(pasy[i].second, c.ocak[i].second, 1e-9) << c.code << c.plocha;
        }
    }
}

// Another view provides a feature of its face when it reaches the whole
// range with known positions and draws an edge or a hole there outside its
// own edge-on bands.
TEST(DielKontroly, AnotherViewShowsTheFace) {
    DielKontrolyDielna t(u"L"_s);
    t.st.tf_t = 10;
    t.st.tw_t = 10;
    t.pohlad(StavbaPohladu().skryta(500, 20, 500, 80), u"u"_s, u"dole"_s);
    t.pohlad(StavbaPohladu().ciara(500, 20, 500, 80, u"CENTER"_s), u"u"_s, u"dole"_s);
    t.pohlad(StavbaPohladu().ciara(500, 1, 500, 9), u"u"_s, u"dole"_s);
    t.pohlad(StavbaPohladu().diera(405, 50, 10), u"u"_s, u"dole"_s);
    const auto &hrana = t.st.pp[0], &os = t.st.pp[1], &pas = t.st.pp[2], &kruh = t.st.pp[3];
    EXPECT_TRUE(ukazuje_plochu(t.st, hrana, 400, 600));
    EXPECT_FALSE(ukazuje_plochu(t.st, hrana, 400, 499.9));  // the edge 0.1 beyond hi
    EXPECT_FALSE(ukazuje_plochu(t.st, hrana, -5, 600));     // not covered
    EXPECT_TRUE(ukazuje_plochu(t.st, hrana, -0.9, 600));    // covered within 1.0
    EXPECT_FALSE(ukazuje_plochu(t.st, os, 400, 600));
    EXPECT_FALSE(ukazuje_plochu(t.st, pas, 400, 600));
    EXPECT_TRUE(ukazuje_plochu(t.st, kruh, 390, 400.5));  // the circle's left extreme inside
}

// Features of segments without a dimension: one error per kind and place,
// a view already reported without dimensions left alone; flange holes of a
// side view's undimensioned segment against the holes of that flange.
TEST(DielKontroly, FeaturesInUndimensionedSegments) {
    auto pohlad_so_zlomom = [](DielKontrolyDielna& t, const char* vid) {
        t.pohlad_bez_obrysu(StavbaPohladu(base::to_q(vid)).obrys(0, 0, 1000, 100, {{400, 410}}).ciara(600, 0, 600, 50), u"v"_s,
                            u"dole"_s, 1.0, Posuny{0.0, std::nullopt});
    };
    {
        DielKontrolyDielna t(u"B"_s);
        pohlad_so_zlomom(t, "A");
        pohlad_so_zlomom(t, "B");
        prvky_bez_koty(t.st);
        EXPECT_EQ(t.r.kontrola, QStringList{u"pohľad A: zárez / tvarovaný okraj v úseku bez kóty, ručne"_s});
    }
    {
        DielKontrolyDielna t(u"RO"_s);
        t.r.kontrola.append(u"pohľad A: šikmý rez v úseku bez kót"_s);
        pohlad_so_zlomom(t, "A");
        pohlad_so_zlomom(t, "B");
        prvky_bez_koty(t.st);
        EXPECT_EQ(t.r.kontrola.size(), 2);
        EXPECT_EQ(t.r.kontrola[1], u"pohľad B: výrez / štrbina v rúre v úseku bez kóty, ručne"_s);
    }
    struct Pripad {
        std::optional<std::pair<double, double>> rozsah;
        std::vector<double> diery_o;
        bool chyba;
    } pripady[] = {
        {std::pair{100.0, 160.0}, {161.5}, false},
        {std::pair{100.0, 160.0}, {162.5}, true},
        {std::nullopt, {500}, false},
        {std::nullopt, {}, true},
    };
    for (const auto& c : pripady) {
        DielKontrolyDielna t;
        for (double x : c.diery_o) t.diera("o", x, 50, 18);
        t.diera("u", 130, 50, 18);
        const QString text = c.rozsah ? u" (x medzi 100 a 160 — výkres polohu neudáva), ručne"_s : QString();
        t.st.useky_bez_koty.insert_or_assign({nullptr, 1, u"o"_s}, {c.rozsah, text});
        prvky_bez_koty(t.st);
        EXPECT_EQ(t.r.kontrola, c.chyba ? QStringList{u"diera pásnice (bočný pohľad) v úseku bez kóty"_s +
                                                      (c.rozsah ? text : u", ručne"_s)}
                                        : QStringList{});
    }
}

// Flange holes of the side views that the hole list lacks, and hollow
// sections seen only from the front.
TEST(DielKontroly, MissingFlangeHolesAndFrontOnlyHollowSections) {
    {   // No completion applies: one error naming the centres, at most six.
        DielKontrolyDielna t;
        t.st.znacky.insert_or_assign(u"o"_s, std::vector<double>{391, 409});
        std::vector<double> u;
        for (int i = 1; i <= 8; ++i) {
            u.push_back(100 * i - 9);
            u.push_back(100 * i + 9);
        }
        t.st.znacky.insert_or_assign(u"u"_s, u);
        chybajuce_diery_pasnic(t.st);
        EXPECT_EQ(t.r.kontrola,
                  (QStringList{u"bočný pohľad ukazuje 1 dier v hornej pásnici, ktoré v NC1 nie sú (x≈400) — doplniť ručne"_s,
                               u"bočný pohľad ukazuje 8 dier v spodnej pásnici, ktoré v NC1 nie sú (x≈100, 200, 300, " u"400, 500, 600…) — doplniť ručne"_s}));
        EXPECT_TRUE(t.r.diery.empty());
    }
    {  // An I's flange-u hole that only the front view's edges show, beside
        // a pair of flange-o holes: the drawing gives neither its place across
        // the flange nor whether it is one hole or a pair (it was written at
        // both y of the pair, one hole as two, under a warning).
        DielKontrolyDielna t;
        t.r.b = 200;
        t.diera("o", 300, 50, 22);
        t.diera("o", 300, 150, 22);
        t.st.znacky.insert_or_assign(u"o"_s, std::vector<double>{289, 311});
        t.st.znacky.insert_or_assign(u"u"_s, std::vector<double>{1489, 1511});
        chybajuce_diery_pasnic(t.st);
        EXPECT_EQ(t.r.kontrola,
                  QStringList{
                      u"bočný pohľad ukazuje 1 dier v spodnej pásnici, ktoré v NC1 nie sú (x≈1500) — doplniť ručne"_s});
        EXPECT_EQ(t.r.diery.size(), 2u);
        EXPECT_TRUE(t.r.varovania.isEmpty());
    }
    {   // A slot explains edges over its whole extent.
        DielKontrolyDielna t(u"L"_s);
        t.diera("o", 400, 50, 18).slot = 30;
        t.st.znacky.insert_or_assign(u"o"_s, std::vector<double>{376, 424});
        chybajuce_diery_pasnic(t.st);
        EXPECT_TRUE(t.r.kontrola.isEmpty());
    }
    {  // A channel's flange holes have no place across the flange with or
        // without a flange view (they were written in the flange's middle
        // without one, under a warning, the part passed): an error.
        for (bool s_pasnicou : {false, true}) {
            DielKontrolyDielna t(u"U"_s);
            t.r.b = 80;
            t.st.znacky.insert_or_assign(u"u"_s, std::vector<double>{291, 309});
            if (s_pasnicou) t.pohlad(StavbaPohladu(), u"p"_s);
            chybajuce_diery_pasnic(t.st);
            EXPECT_EQ(
                t.r.kontrola,
                QStringList{
                    u"bočný pohľad ukazuje 1 dier v spodnej pásnici, ktoré v NC1 nie sú (x≈300) — doplniť ručne"_s});
            EXPECT_TRUE(t.r.diery.empty());
        }
    }
    struct Pripad {
        const char* nazov;
        std::vector<std::pair<double, const char*>> diery;  // diameter, face
        bool zhora;
        QString varovanie;
    } pripady[] = {
        {"22 named, 8 too small", {{22, "v"}, {8, "v"}}, false,
         u"jäkel: len čelný pohľad — či diery Ø22 idú aj cez zadnú stenu, výkres nehovorí — overiť"_s},
        {"a larger back hole explains", {{13, "v"}, {30, "h"}}, false, {}},
        {"an equal back hole does not", {{13, "v"}, {13, "h"}}, false,
         u"jäkel: len čelný pohľad — či diery Ø13 idú aj cez zadnú stenu, výkres nehovorí — overiť"_s},
        {"two sizes", {{22, "v"}, {13, "v"}}, false,
         u"jäkel: len čelný pohľad — či diery Ø13/22 idú aj cez zadnú stenu, výkres nehovorí — overiť"_s},
        {"a top view exists", {{22, "v"}}, true, {}},
    };
    for (const auto& c : pripady) {
        DielKontrolyDielna t(u"M"_s);
        t.st.tw_t = 4;
        t.pohlad(StavbaPohladu(), u"f"_s);
        if (c.zhora) t.pohlad(StavbaPohladu(), u"p"_s);
        double x = 300;
        for (const auto& [d, f] : c.diery) {
            t.diera(f, x, 50, d);
            x += (c.diery.size() == 2 && std::string(c.diery[1].second) == "h") ? 1 : 200;
        }
        chybajuce_diery_pasnic(t.st);
        EXPECT_EQ(t.r.varovania, c.varovanie.isEmpty() ? QStringList{} : QStringList{c.varovanie}) << c.nazov;
    }
}

// A bolt cross whose axis in the side view misses the material bands is a
// bolt of another part; the note, and the cross-only note and view maps
// when no cross is left.
TEST(DielKontroly, BoltCrossesWhoseAxisMissesThePart) {
    EXPECT_TRUE(cez_material(u"L"_s, 10.5, 5, 40, 100));
    EXPECT_FALSE(cez_material(u"L"_s, 10.5, 30, 70, 100));
    EXPECT_TRUE(cez_material(u"L"_s, 10.5, 10.5, 70, 100));
    EXPECT_TRUE(cez_material(u"I"_s, 14, 90, 110, 200));
    EXPECT_FALSE(cez_material(u"U"_s, 14, 90, 110, 200));
    EXPECT_FALSE(cez_material(u"I"_s, 14, 40, 60, 200));

    struct Pripad {
        const char* nazov;
        const char* code;
        double H, y1, y2;
        bool kriz_ostava;
    } pripady[] = {
        {"L 100x10, axis 30..70", "L", 100, 30, 70, false},
        {"L 100x10, axis 5..40", "L", 100, 5, 40, true},
        {"I, axis 90..110 in the web band", "I", 200, 90, 110, true},
        {"U, axis 90..110", "U", 200, 90, 110, false},
    };
    for (const auto& c : pripady) {
        DielKontrolyDielna t(base::to_q(c.code));
        t.st.skrutky_bez_kruznice = true;
        t.st.tw_t = c.H == 100 ? 10 : 8.5;
        t.st.tf_t = c.H == 100 ? 10 : 13.5;
        t.pohlad(StavbaPohladu(u"A"_s), u"v"_s);
        t.pohlad(StavbaPohladu(u"B"_s).os_skrutky(300, c.y1, 300, c.y2), u"u"_s, u"dole"_s, 1000, c.H);
        t.diera("v", 300, 50, 18, true);
        t.diera("o", 300, 50, 18, true);
        t.diera("v", 600, 50, 18, true);
        t.r.info.append(LEN_KRIZIKOM_POZNAMKA);
        t.r.mapa.push_back(base::Json{{"segs", 1}, {"_skrutky", base::Json::array({base::Json::array({1}), base::Json::array({2})})}});
        krize_mimo_materialu(t.st);
        EXPECT_EQ(xs(t.r), c.kriz_ostava ? (std::vector<double>{300, 300, 600}) : (std::vector<double>{300, 600}))
            << c.nazov;
        if (!c.kriz_ostava) {
            EXPECT_EQ(plochy(t.r), (std::vector<QString>{u"o"_s, u"v"_s}));
            // Crosses remain: both the cross-only note and the maps stay.
            EXPECT_EQ(t.r.info, (QStringList{LEN_KRIZIKOM_POZNAMKA,
                                             u"1 značiek skrutiek (krížik bez kružnice) — os skrutky v bočnom pohľade " u"dielom neprechádza, diera v tomto diele nie je (ako Tekla)"_s}));
            EXPECT_TRUE(t.r.mapa[0].contains("_skrutky"));
        } else {
            EXPECT_EQ(t.r.info.size(), 1);
        }
    }
    {   // The last cross dropped: the cross-only note goes, the maps keep the bolt positions.
        DielKontrolyDielna t(u"L"_s);
        t.st.skrutky_bez_kruznice = true;
        t.st.tw_t = t.st.tf_t = 10;
        t.pohlad(StavbaPohladu(u"B"_s).os_skrutky(300, 30, 300, 70), u"u"_s);
        t.diera("v", 300, 50, 18, true);
        t.diera("v", 600, 50, 18);
        t.r.info.append(LEN_KRIZIKOM_POZNAMKA);
        t.r.mapa.push_back(base::Json{{"segs", 1}, {"_skrutky", base::Json::array({base::Json::array({1}), base::Json::array({2})})}});
        krize_mimo_materialu(t.st);
        EXPECT_EQ(xs(t.r), std::vector<double>{600});
        EXPECT_EQ(t.r.info.size(), 1);
        EXPECT_EQ(base::dumps(t.r.mapa[0]), R"({"segs": 1, "skrutky_x": [1], "skrutky_y": [2]})");
    }
    {   // The vertical arm of a cross is no axis.
        DielKontrolyDielna t(u"L"_s);
        t.st.skrutky_bez_kruznice = true;
        t.st.tw_t = t.st.tf_t = 10;
        Bolt plus;
        plus.ciary = {{300, 30, 300, 70}, {280, 50, 320, 50}};
        t.pohlad(StavbaPohladu(u"B"_s).skupina(plus), u"u"_s);
        t.diera("v", 300, 50, 18, true);
        krize_mimo_materialu(t.st);
        EXPECT_EQ(t.r.diery.size(), 1u);
    }
    {   // Nor are the arms of a hidden-hole cross (four arms round an empty
        // middle, no line crossing another); a real axis beside it still counts.
        for (bool s_osou : {false, true}) {
            DielKontrolyDielna t(u"L"_s);
            t.st.skrutky_bez_kruznice = true;
            t.st.tw_t = t.st.tf_t = 10;
            Bolt kriz;
            kriz.ciary = {{300, 35, 300, 45}, {300, 55, 300, 65}, {285, 50, 295, 50}, {305, 50, 315, 50}};
            if (s_osou) kriz.ciary.push_back({300.5, 30, 300.5, 70});
            t.pohlad(StavbaPohladu(u"B"_s).skupina(kriz), u"u"_s);
            t.diera("v", 300, 50, 18, true);
            krize_mimo_materialu(t.st);
            EXPECT_EQ(t.r.diery.size(), s_osou ? 0u : 1u) << s_osou;
        }
    }
}

// Consolidation of the hole list: places to the whole millimetre with halves
// to even, circles before crosses, slots before round holes, crossed slot
// pairs kept, marks shared per place.
TEST(DielKontroly, HoleListConsolidation) {
    struct D {
        double x;
        double slot = 0, slot_y = 0;
        std::optional<double> uhol{};
        bool kriz = false;
    };
    struct Pripad {
        const char* nazov;
        std::vector<D> diery;
        std::vector<double> ocak_x;
        std::vector<double> ocak_slot;
    } pripady[] = {
        {"cross found again at a circle", {{99.6, 0, 0, {}, true}, {100.4}}, {100.4}, {0}},
        {"places 100 and 102", {{100.5}, {101.5}}, {100.5, 101.5}, {0, 0}},
        {"a slot before a round hole", {{100}, {100, 10}}, {100}, {10}},
        {"crossed slots, a third dropped", {{100, 10}, {100, 0, 10}, {100, 12}}, {100, 100}, {10, 0}},
        {"a skew slot takes the place", {{100, 10, 0, 45.0}, {100, 0, 10}}, {100}, {10}},
    };
    for (const auto& c : pripady) {
        DielKontrolyDielna t;
        for (const D& d : c.diery) {
            Diera& h = t.diera("v", d.x, 50, 18, d.kriz);
            h.slot = d.slot;
            h.slot_y = d.slot_y;
            h.slot_uhol = d.uhol;
        }
        zluc_diery(t.st);
        EXPECT_EQ(xs(t.r), c.ocak_x) << c.nazov;
        std::vector<double> sloty;
        for (const auto& d : t.r.diery) sloty.push_back(d.slot);
        EXPECT_EQ(sloty, c.ocak_slot) << c.nazov;
    }
    {   // Marks of two holes at one place end on the survivor.
        DielKontrolyDielna t;
        auto z1 = std::make_shared<ZnackaZahlbenia>(), z2 = std::make_shared<ZnackaZahlbenia>();
        const auto a = t.diera("v", 100, 50, 18).ident.v;
        const auto b = t.diera("v", 100.3, 50, 18).ident.v;
        t.st.zahl[a] = {z1};
        t.st.zahl[b] = {z2, z1};
        zluc_diery(t.st);
        ASSERT_EQ(t.r.diery.size(), 1u);
        EXPECT_EQ(t.st.zahl[t.r.diery[0].ident.v], (std::vector<std::shared_ptr<ZnackaZahlbenia>>{z1, z2}));
    }
    // A mark's diameter no hole of the part has (its view not among those
    // read, so the part's holes stand for it): the mark and the holes named.
    struct Plech {
        const char* nazov;
        QStringList znacky;
        std::vector<double> priemery;
        bool chyba_pred;
        QStringList ocak;
    } plechy[] = {
        {"Ø14 without a hole",
         {u"4*D22"_s, u"2*D14"_s},
         {22},
         false,
         {u"pohľad 1: značka dier „2*D14“ uvádza Ø14 — taký priemer nemá žiadna diera v kresbe (diery dielu: Ø22), ručne"_s}},
        {"14.8 is within 1.0", {u"4*D22"_s, u"2*D14"_s}, {22, 14.8}, false, {}},
        {"an earlier error", {u"2*D14"_s}, {22}, true, {}},
        {"decimal comma",
         {u"2*D 17,5"_s, u"3 * D9"_s},
         {22},
         false,
         {u"pohľad 1: značka dier „2*D 17,5“ uvádza Ø17.5 — taký priemer nemá žiadna diera v kresbe (diery dielu: Ø22), ručne"_s,
          u"pohľad 1: značka dier „3 * D9“ uvádza Ø9 — taký priemer nemá žiadna diera v kresbe (diery dielu: Ø22), ručne"_s}},
    };
    for (const auto& c : plechy) {
        DielKontrolyDielna t(u"B"_s);
        StavbaPohladu b;
        for (const QString& z : c.znacky) b.znacka_diery(z);
        t.st.vs.push_back(b.ptr());
        double x = 100;
        for (double d : c.priemery) t.diera("v", x += 100, 50, d);
        if (c.chyba_pred) t.r.kontrola.append(u"iná chyba"_s);
        zluc_diery(t.st);
        EXPECT_EQ(t.r.kontrola, c.chyba_pred ? QStringList{u"iná chyba"_s} : c.ocak) << c.nazov;
    }
}

// Countersink and thread marks that no hole took: a neighbour's bolt is
// ignored, an explicit mark is an error, a hint one warning per view.
TEST(DielKontroly, MarksLeftOver) {
    auto znacka = [](const char* druh, bool vyslovne, std::optional<int> bolt, const char* text, const char* vid) {
        auto z = std::make_shared<ZnackaZahlbenia>();
        z->druh = base::to_q(druh);
        z->vyslovne = vyslovne;
        z->bolt = bolt;
        z->text = base::to_q(text);
        z->vid = base::to_q(vid);
        return z;
    };
    DielKontrolyDielna t;
    const auto bez_odkazu = znacka("zahlbenie", true, std::nullopt, "ISO 10642", "A");
    const auto zavit = znacka("zavit", true, 1, "M16", "A");
    const auto naznak = znacka("zahlbenie", false, std::nullopt, "DIN 7991", "A");
    const auto naznak2 = znacka("zahlbenie", false, std::nullopt, "DIN 7991", "A");
    const auto cudzia = znacka("zahlbenie", true, 2, "ISO 10642", "A");
    const auto dotyk = znacka("zahlbenie", true, 3, "ISO 10642", "A");
    Bolt vlastna;
    vlastna.id = 1;
    vlastna.kruhy = {{300, 50, 9, {}}};
    Bolt mimo;
    mimo.id = 2;
    mimo.kruhy = {{-9.1, 20, 9, {}}, {-9.1, 80, 9, {}}};
    Bolt dotyka;
    dotyka.id = 3;
    dotyka.kruhy = {{-9.1, 20, 9, {}}, {-9.0, 80, 9, {}}};
    t.pohlad(StavbaPohladu(u"A"_s)
                 .skupina(vlastna)
                 .skupina(mimo)
                 .skupina(dotyka)
                 .zahlbenie(bez_odkazu)
                 .zahlbenie(zavit)
                 .zahlbenie(naznak)
                 .zahlbenie(naznak2)
                 .zahlbenie(cudzia)
                 .zahlbenie(dotyk),
             u"v"_s);
    drazky_a_zahlbenia(t.st);
    EXPECT_EQ(t.r.kontrola,
              (QStringList{u"pohľad A: výkres označuje zahĺbenie („ISO 10642“), ale odkaz nesmeruje na dieru — ručne"_s,
                           u"pohľad A: výkres označuje závit („M16“), ale jeho diera nie je v NC1 — ručne"_s,
                           u"pohľad A: výkres označuje zahĺbenie („ISO 10642“), ale jeho diera nie je v NC1 — ručne"_s}));
    EXPECT_EQ(t.r.varovania, QStringList{u"pohľad A: výkres spomína skrutku so zápustnou hlavou („DIN 7991“) — " u"zahĺbenie nekótuje, NC1 je bez zahĺbenia — overiť"_s});
    for (const auto& z : {bez_odkazu, zavit, naznak, naznak2, cudzia, dotyk}) EXPECT_TRUE(z->_vyhodnotene);
}

// Ellipse arcs outside the reach of the skew end cuts: the first one is an
// error; arcs at flange holes are ignored.
TEST(DielKontroly, EllipseArcsOutsideTheSkewCuts) {
    using Oblk = Stav::ElipsaR;
    struct Pripad {
        const char* nazov;
        std::vector<Oblk> oblky;
        bool lavy, pravy;
        QString chyba;
    } pripady[] = {
        {"inside the left reach", {{u"A"_s, 3, 85.8}}, true, false, {}},
        {"beyond the left reach", {{u"A"_s, 3, 86.5}}, true, false, u"pohľad A: oblúk (elipsa) mimo šikmého rezu — ručne"_s},
        {"inside the right reach", {{u"A"_s, 914.2, 998}}, false, true, {}},
        {"an end without a position", {{u"A"_s, std::nullopt, 50}}, true, false,
         u"pohľad A: oblúk (elipsa) mimo šikmého rezu — ručne"_s},
        {"over a flange hole", {{u"A"_s, 489.5, 510.5}}, false, false, {}},
        {"first of two", {{u"B"_s, 400, 420}, {u"C"_s, 600, 620}}, false, false,
         u"pohľad B: oblúk (elipsa) mimo šikmého rezu — ručne"_s},
        {"square ends, near the end", {{u"A"_s, 0.5, 1.0}}, false, false, {}},
    };
    for (const auto& c : pripady) {
        DielKontrolyDielna t;
        t.diera("o", 500, 50, 22);
        drawing::rezy::Zaznam z;
        z.konce.resize(2);
        z.konce[0].typ = c.lavy ? u"sikmy"_s : u"rovny"_s;
        z.konce[0].x_dole = 0;
        z.konce[0].x_hore = 85;
        z.konce[1].typ = c.pravy ? u"lomeny"_s : u"rovny"_s;
        z.konce[1].x_dole = 1000;
        z.konce[1].x_hore = 1000;
        z.konce[1].body = drawing::diery::Obrys{drawing::diery::bod(1000, 0), drawing::diery::bod(915, 50), drawing::diery::bod(1000, 100)};
        t.st.zaznamy.push_back(z);
        t.st.elipsy_r = c.oblky;
        elipsy_mimo_rezov(t.st);
        EXPECT_EQ(t.r.kontrola, c.chyba.isEmpty() ? QStringList{} : QStringList{c.chyba}) << c.nazov;
    }
}

// A dashed flange notch repeating a visible one of the other flange goes
// unless the front view interrupts its own flange band; then the flanks of
// the remaining notches leave the view records' edges.
TEST(DielKontroly, DashedFlangeNotchesAndNotchFlanks) {
    const ZarezOkraja horny{0, 50, 0, 20}, dolny{0, 50, 0, 20};
    struct Pripad {
        const char* nazov;
        ZarezOkraja skryty;
        std::vector<std::pair<double, double>> hrany_xy;  // front view edge ends (x, y), H 200
        bool ostava;
    } pripady[] = {
        {"top band interrupted, bottom whole", dolny, {{50, 195}, {50, 185}}, false},
        {"both bands interrupted", dolny, {{50, 195}, {50, 5}}, true},
        {"other edge: no counterpart", {0, 50, 1, 20}, {{50, 195}}, true},
        {"other depth, no band", {0, 50, 0, 12}, {}, true},
        {"same depth, no band", dolny, {}, false},
    };
    for (const auto& c : pripady) {
        DielKontrolyDielna t;
        t.st.tf_t = 10;
        t.r.r = 0;
        t.st.zarezy_pl.insert_or_assign(u"o"_s, std::vector<ZarezOkraja>{horny});
        t.st.zarezy_pl.insert_or_assign(u"u"_s, std::vector<ZarezOkraja>{c.skryty});
        t.st.zarezy_skryte.insert({u"u"_s, c.skryty});
        drawing::rezy::Zaznam z;
        z.plocha = u"v"_s;
        z.H = 200;
        z.hrany_xy = c.hrany_xy;
        t.st.zaznamy.push_back(z);
        skryte_zarezy_pasnic(t.st);
        EXPECT_EQ(t.st.zarezy_pl.contains(u"u"_s), c.ostava) << c.nazov;
        if (!c.ostava) {
            EXPECT_EQ(t.r.info, QStringList{u"zárez pásnice u x 0–50 len z čiarkovaných hrán pôdorysu — čelný pohľad ho " u"v páse pásnice nemá (pás ide nepretrhnutý), vynechaný"_s});
        }
    }
    {   // Flanks: an edge only in the top band near a notch end goes; one
        // through the whole height stays; one 1 mm off stays.
        DielKontrolyDielna t;
        t.st.tf_t = 10;
        t.st.zarezy_pl.insert_or_assign(u"o"_s, std::vector<ZarezOkraja>{horny});
        drawing::rezy::Zaznam z;
        z.plocha = u"v"_s;
        z.H = 200;
        z.hrany = {50.4, 51, 300};
        z.hrany_xy = std::vector<std::pair<double, double>>{{50.4, 195}, {50.4, 190}, {51, 195}, {51, 190}, {300, 0}, {300, 200}};
        drawing::rezy::Zaznam cely = z;
        cely.hrany_xy = std::vector<std::pair<double, double>>{{50.4, 0}, {50.4, 200}};
        cely.hrany = {50.4};
        t.st.zaznamy = {z, cely};
        skryte_zarezy_pasnic(t.st);
        EXPECT_EQ(t.st.zaznamy[0].hrany, (std::vector<double>{51, 300}));
        EXPECT_EQ(t.st.zaznamy[1].hrany, std::vector<double>{50.4});
    }
}

// A feature in the middle segment of a view dimensioned at both ends gets
// its possible range in the error; in the heel band of an angle it is left
// to the view of the other leg when that view shows the range.
TEST(DielKontroly, UndimensionedFeatureWithItsRange) {
    for (bool druhy_pohlad : {false, true}) {
        DielKontrolyDielna t(u"L"_s);
        t.st.tf_t = 10;
        t.st.tw_t = 10;
        t.pohlad_bez_obrysu(StavbaPohladu(u"A"_s).obrys(0, 0, 1000, 100, {{300, 310}, {600, 610}}).ciara(450, 2, 450, 8),
                            u"v"_s, u"dole"_s, 1.0, Posuny{0.0, std::nullopt, 20.0});
        if (druhy_pohlad) t.pohlad(StavbaPohladu(u"B"_s).ciara(460, 20, 460, 80), u"u"_s, u"dole"_s);
        prvky_bez_koty(t.st);
        EXPECT_EQ(t.r.kontrola,
                  druhy_pohlad ? QStringList{}
                               : QStringList{u"pohľad A: výrez v úseku bez kóty (x medzi 440 a 480 — výkres polohu " u"neudáva), ručne"_s});
    }
}

}  // namespace diel_kontroly_test
