// Mirrored pieces, worked by hand: the mirror of one record (holes, slot
// angles, contours with their arcs and bevels, header angles, view maps,
// mitre ends), the pass over a conversion (order, placeholders, symmetric
// pieces counted once), the rigid turnings of each section, and the
// same-part test with the cases where a turned piece must not pass for the
// mirror (holes off centre with a cut-out at one end, countersinks). The
// twin's outline is also read back from the NC1 text the converter writes.

#include <gtest/gtest.h>

#include <cmath>

#include "base/errors.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "flat/zrkadlo.hpp"
#include "flat/zrkadlo_detail.hpp"
#include "testsupport/qt_print.hpp"

namespace zrkadlo_test {

using namespace flat::zrkadlo;

using drawing::diery::bod;
using drawing::diery::Diera;

namespace {

using namespace Qt::StringLiterals;

Vysledok plech(const char* poz, int pocet, double L, double h) {
    Vysledok r(base::to_q(poz), pocet, u"PL10*"_s + QString::number(h), L);
    r.kod = u"B"_s;
    r.h = h;
    r.tf = 10.0;
    return r;
}

Vysledok nosnik(const char* poz, int pocet, double L) {
    Vysledok r(base::to_q(poz), pocet, u"HEA200"_s, L);
    r.kod = u"I"_s;
    r.h = 190.0;
    r.b = 200.0;
    r.tw = 6.5;
    r.tf = 10.0;
    return r;
}

drawing::diery::Zrkadlo ziadost(const char* poz, int n, const char* dovod) {
    return drawing::diery::Zrkadlo{base::to_q(poz), n, base::to_q(dovod)};
}

// The AK rows of an NC1 text as numbers (x, y, radius, bevel), the face
// letter and the suffix of the first row dropped.
std::vector<std::array<double, 4>> ak_riadky(const QString& nc1) {
    std::vector<std::array<double, 4>> out;
    bool v_ak = false;
    for (const QString& l : nc1.split(QLatin1Char('\n'))) {
        if (l == u"AK"_s) {
            v_ak = true;
            continue;
        }
        if (!v_ak) continue;
        if (!l.startsWith(u"  "_s)) break;
        QStringList t = l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (t.size() == 8) t.removeFirst();  // the face letter
        std::array<double, 4> v{};
        for (int i = 0; i < 4; ++i) {
            QString s = t[i];
            while (!s.isEmpty() && s.back().isLetter()) s.chop(1);
            v[size_t(i)] = s.toDouble();
        }
        out.push_back(v);
    }
    return out;
}

}  // namespace

// One record mirrored on a piece 1000 long: every value the mirror changes.
TEST(Zrkadli, HolesSlotsContoursAnglesAndMaps) {
    Vysledok r = plech("P1", 2, 1000, 200);
    r.diery.push_back(Diera(u"v"_s, 250.125, 50, 18));
    struct Slot {
        std::optional<double> uhol, ocakavany;
    };
    const std::vector<Slot> sloty{{30.0, 150.0}, {0.0, 0.0},     {90.0, 90.0},        {135.5, 44.5},
                                  {0.004, 180.0}, {179.999, 0.0}, {std::nullopt, std::nullopt}};
    for (const Slot& s : sloty) {
        Diera d(u"v"_s, 100, 100, 18);
        d.slot = 20;
        d.slot_uhol = s.uhol;
        r.diery.push_back(d);
    }
    r.ak.insert_or_assign(u"v"_s, {bod(0, 0), bod(1000, 0), bod(1000, 200), bod(0, 200)});
    r.uhly = {10, 20, 30, 40};
    base::Json bez = base::Json::object(), s_obratom = base::Json::object();
    bez["plocha"] = "v";
    s_obratom["plocha"] = "v";
    s_obratom["obrat_x"] = 1000.0;
    r.mapa = {bez, s_obratom};
    const Vysledok povodny = r;

    const Vysledok z = zrkadli(r);
    EXPECT_EQ(r, povodny);  // the drawn piece is untouched
    EXPECT_EQ(z.diery[0].x, 749.88);
    for (size_t i = 0; i < sloty.size(); ++i) {
        EXPECT_EQ(z.diery[i + 1].slot_uhol, sloty[i].ocakavany) << i;
        EXPECT_EQ(z.diery[i + 1].x, 900.0);
    }
    EXPECT_EQ(z.ak.at(u"v"_s), (Obrys{bod(1000, 200), bod(0, 200), bod(0, 0), bod(1000, 0)}));
    EXPECT_EQ(z.uhly, (std::array<double, 4>{-20, -10, -40, -30}));
    ASSERT_TRUE(z.mapa[0].contains("obrat_x"));
    EXPECT_EQ(z.mapa[0]["obrat_x"].get<double>(), 1000.0);
    EXPECT_FALSE(z.mapa[1].contains("obrat_x"));
    EXPECT_TRUE(z.kontrola.isEmpty());

    // (5, 0): the zero angles are stored as 0.0, never as −0.0.
    r.uhly = {5, 0, 0, 0};
    const Vysledok z2 = zrkadli(r);
    EXPECT_EQ(z2.uhly, (std::array<double, 4>{0.0, -5.0, 0.0, 0.0}));
    for (const double u : {z2.uhly[0], z2.uhly[2], z2.uhly[3]}) EXPECT_FALSE(std::signbit(u));
}

// Bevels of outer contours and bends are findings of the twin, once each, in
// this order; a bevel only in a further outer contour is none.
TEST(Zrkadli, BevelsAndBendsAreFindings) {
    struct Pripad {
        const char* meno;
        Obrys ak;
        std::vector<Obrys> ak_dalsie;
        bool ohyb;
        QStringList ocakavane;
    };
    const Obrys obdlznik{bod(0, 0), bod(500, 0), bod(500, 100), bod(0, 100)};
    const std::vector<Pripad> pripady{
        {"three values", {bod(0, 0, 0), bod(500, 0, 0), bod(500, 100, 0), bod(0, 100, 0)}, {}, false, {}},
        {"bevel 0", {bod(0, 0, 0, 0), bod(500, 0, 0, 0), bod(500, 100), bod(0, 100)}, {}, false, {}},
        {"bevel 1e-10", {bod(0, 0, 0, 1e-10), bod(500, 0), bod(500, 100), bod(0, 100)}, {}, false, {}},
        {"bevel 15 twice", {bod(0, 0, 0, 15), bod(500, 0, 0, 15), bod(500, 100), bod(0, 100)}, {}, false, {TEXT_UKOS_AK}},
        {"bevel -15", {bod(0, 0, 0, -15), bod(500, 0), bod(500, 100), bod(0, 100)}, {}, false, {TEXT_UKOS_AK}},
        {"bevel in a further contour", obdlznik, {{bod(600, 0, 0, 15), bod(700, 0), bod(700, 50)}}, false, {}},
        {"bend", obdlznik, {}, true, {TEXT_OHYBY_KA}},
        {"bevel and bend", {bod(0, 0, 0, 15), bod(500, 0), bod(500, 100), bod(0, 100)}, {}, true,
         {TEXT_UKOS_AK, TEXT_OHYBY_KA}},
    };
    for (const Pripad& p : pripady) {
        Vysledok r = plech("P1", 1, 500, 100);
        r.kontrola << u"nájdené skôr"_s;
        r.ak.insert_or_assign(u"v"_s, p.ak);
        if (!p.ak_dalsie.empty()) r.ak_dalsie.insert_or_assign(u"v"_s, p.ak_dalsie);
        if (p.ohyb) r.ka.push_back(drawing::diery::OhybPlechu{100, 0, 100, 100, 90, 0});
        QStringList ocakavane{u"nájdené skôr"_s};
        ocakavane << p.ocakavane;
        EXPECT_EQ(zrkadli(r).kontrola, ocakavane) << p.meno;
    }
}

// The mitre strip's end cuts change ends: the twin starts with the drawn
// piece's end seen from the other side.
TEST(Zrkadli, MitreEndsChangeEnds) {
    Vysledok r(u"S1"_s, 1, u"LSP35"_s, 1000);
    r.okop_mitra = drawing::diery::OkopMitra{{0.0, 30.68}, {1000.0, 1000.0}};
    const Vysledok z = zrkadli(r);
    ASSERT_TRUE(z.okop_mitra);
    EXPECT_EQ(z.okop_mitra->zac, (std::array<double, 2>{0.0, 0.0}));
    EXPECT_EQ(z.okop_mitra->kon, (std::array<double, 2>{1000.0, 969.32}));
    // A strip cut at one end only is never its own mirror.
    EXPECT_FALSE(zhodne(r, z));
    Vysledok stvorec = r;
    stvorec.okop_mitra = drawing::diery::OkopMitra{{0.0, 0.0}, {1000.0, 1000.0}};
    EXPECT_EQ(zrkadli(stvorec).okop_mitra, stvorec.okop_mitra);
}

// The contour of a plate with an arc and a bevelled edge: the twin's AK
// rows in the NC1 text are the drawn rows mirrored, every arc and bevel on
// the mirrored edge it belongs to.
TEST(Zrkadli, OutlineRowsOfTheTwinInTheNc1Text) {
    Vysledok r = plech("P7", 1, 1000, 200);
    // (0,0) → (1000,0) → bevelled edge up to (1000,200) → (100,200) → quarter
    // arc r 100 about (100,100) down to (0,100) → back to (0,0).
    r.ak.insert_or_assign(u"v"_s, {bod(0, 0, 0, 0), bod(1000, 0, 0, 30), bod(1000, 200, 0, 0), bod(100, 200, 100, 0),
                                   bod(0, 100, 0, 0)});
    const auto nakreslene = ak_riadky(drawing::diery::nc1_text(r, QString(), QString()));
    const std::vector<std::array<double, 4>> ocak_nakreslene{
        {0, 0, 0, 0}, {1000, 0, 0, 30}, {1000, 200, 0, 0}, {100, 200, 100, 0}, {0, 100, 0, 0}, {0, 0, 0, 0}};
    EXPECT_EQ(nakreslene, ocak_nakreslene);
    // The mirror: (1000,100) → arc r 100 about (900,100) up to (900,200) →
    // (0,200) → bevelled edge down to (0,0) → (1000,0) → up to (1000,100).
    r.zrkadlo = ziadost("P8", 1, "spiegelgleich");
    const std::vector<Vysledok> l = rozvin({r});
    ASSERT_EQ(l.size(), 2u);
    const Vysledok& z = l[1];
    EXPECT_EQ(z.pozicia, u"P8"_s);
    const auto zrkadlove = ak_riadky(drawing::diery::nc1_text(z, QString(), QString()));
    const std::vector<std::array<double, 4>> ocak_zrkadlove{
        {1000, 100, 100, 0}, {900, 200, 0, 0}, {0, 200, 0, 30}, {0, 0, 0, 0}, {1000, 0, 0, 0}, {1000, 100, 0, 0}};
    EXPECT_EQ(zrkadlove, ocak_zrkadlove);
    // The bevel sends the twin to manual handling; the comment line names
    // the drawn piece.
    EXPECT_EQ(z.kontrola, QStringList{TEXT_UKOS_AK});
    EXPECT_TRUE(drawing::diery::nc1_text(z, QString(), QString()).contains(u"zrkadlovy kus k P7"_s));
}

// The pass over a conversion's records.
TEST(Rozvin, OrderTwinsPlaceholdersAndSymmetricPieces) {
    EXPECT_TRUE(rozvin({}).empty());

    // Without requests: the same records, unchanged.
    const Vysledok b = plech("B", 3, 800, 150);
    EXPECT_EQ(rozvin({b, b}), (std::vector<Vysledok>{b, b}));

    // A and C ask for twins (an asymmetric plate), B does not.
    // (An I with one flange hole off the flange's middle line: no turning
    // carries the mirror onto it.)
    Vysledok a = nosnik("A", 1, 1000);
    a.diery.push_back(Diera(u"o"_s, 100, 40, 22));
    a.zrkadlo = ziadost("A'", 2, "zrkadlovo");
    a.info << u"zrkadlový kus: starý"_s << u"iná poznámka"_s;
    Vysledok c = a;
    c.pozicia = u"C"_s;
    c.zrkadlo = ziadost("C'", 1, "spiegelgleich");
    const std::vector<Vysledok> l = rozvin({a, b, c});
    ASSERT_EQ(l.size(), 5u);
    QStringList poradie;
    for (const Vysledok& r : l) poradie << r.pozicia;
    EXPECT_EQ(poradie, (QStringList{u"A"_s, u"A'"_s, u"B"_s, u"C"_s, u"C'"_s}));
    EXPECT_EQ(l[1].pocet, 2);
    EXPECT_EQ(l[1].zrkadlovy_k, u"A"_s);
    EXPECT_TRUE(l[1].zrkadlo.empty());
    EXPECT_EQ(l[1].diery[0].x, 900.0);
    EXPECT_EQ(l[1].info, (QStringList{u"iná poznámka"_s, u"ZRKADLOVÝ kus k A (zrkadlovo): x → L − x — nakreslený je A"_s}));
    EXPECT_EQ(l[0].info.back(), u"zrkadlový kus: A' (2 ks, vlastné NC1)"_s);
    EXPECT_EQ(l[0].pocet, 1);

    // A symmetric plate of 2 with a request for 2: one record of 4.
    Vysledok s = plech("S", 2, 2000, 400);
    s.diery.push_back(Diera(u"v"_s, 100, 200, 18));
    s.zrkadlo = ziadost("S'", 2, "spiegelgleich");
    const std::vector<Vysledok> ls = rozvin({s});
    ASSERT_EQ(ls.size(), 1u);
    EXPECT_EQ(ls[0].pocet, 4);
    EXPECT_EQ(ls[0].info.back(), u"zrkadlový kus S' (spiegelgleich, 2 ks) je ten istý kus — súmerný, zrkadlo je len " u"otočený kus → jedno NC1, 2 + 2 ks"_s);

    // A drawn piece with a finding: a placeholder of length 0.0 with the
    // section, the source, the request's mark and count.
    Vysledok k = nosnik("K", 3, 4000);
    k.zdroj = u"BOCAD"_s;
    k.kontrola << u"chyba"_s;
    k.zrkadlo = ziadost("K'", 2, "gespiegelt");
    const std::vector<Vysledok> lk = rozvin({k});
    ASSERT_EQ(lk.size(), 2u);
    EXPECT_EQ(lk[0].pocet, 3);
    const Vysledok& p = lk[1];
    EXPECT_EQ(p.pozicia, u"K'"_s);
    EXPECT_EQ(p.pocet, 2);
    EXPECT_EQ(p.profil, u"HEA200"_s);
    EXPECT_EQ(p.dlzka, 0.0);
    EXPECT_EQ(p.zdroj, u"BOCAD"_s);
    EXPECT_EQ(p.zrkadlovy_k, u"K"_s);
    EXPECT_TRUE(p.diery.empty() && p.kod.isEmpty());
    EXPECT_EQ(p.kontrola, QStringList{u"zrkadlový kus k K (gespiegelt) — K ide ručne, zrkadlo z neho až po jeho oprave"_s});

    // The mirrored pieces a share of the count ("4x, davon 2x …"): the
    // asymmetric piece keeps the rest as drawn beside its twin, the
    // symmetric one stays its whole count; a share of the whole count
    // leaves no piece as drawn, a manual placeholder.
    Vysledok pa = a;
    pa.pocet = 4;
    pa.zrkadlo = ziadost("A'", 1, "davon");
    pa.zrkadlo.z_poctu = true;
    const std::vector<Vysledok> lpa = rozvin({pa});
    ASSERT_EQ(lpa.size(), 2u);
    EXPECT_EQ(lpa[0].pocet, 3);
    EXPECT_EQ(lpa[1].pocet, 1);
    EXPECT_EQ(lpa[1].pozicia, u"A'"_s);
    Vysledok ps = s;
    ps.pocet = 4;
    ps.zrkadlo.z_poctu = true;
    const std::vector<Vysledok> lps = rozvin({ps});
    ASSERT_EQ(lps.size(), 1u);
    EXPECT_EQ(lps[0].pocet, 4);
    for (const int cely : {2, 1}) {
        Vysledok pc = a;
        pc.pocet = cely;
        pc.zrkadlo = ziadost("A'", 2, "davon");
        pc.zrkadlo.z_poctu = true;
        const std::vector<Vysledok> lpc = rozvin({pc});
        ASSERT_EQ(lpc.size(), 2u);
        EXPECT_EQ(lpc[0].pocet, cely);
        EXPECT_FALSE(lpc[0].kontrola.isEmpty());
        EXPECT_EQ(lpc[1].zrkadlovy_k, u"A"_s);
        EXPECT_FALSE(lpc[1].kontrola.isEmpty());
    }

    // A symmetric piece with a bend is never its own mirror.
    Vysledok o = plech("O", 1, 2000, 400);
    o.ka.push_back(drawing::diery::OhybPlechu{1000, 0, 1000, 400, 90, 0});
    o.zrkadlo = ziadost("O'", 1, "x");
    EXPECT_EQ(rozvin({o}).size(), 2u);

    // A request without its count is the reader's fault.
    Vysledok bez = plech("X", 1, 100, 100);
    bez.zrkadlo.pozicia = u"X'"_s;
    EXPECT_THROW(rozvin({bez}), base::KeyError);
}

// The turnings of each section, as the table of the DSTV position gives them.
TEST(Varianty, TurningsOfEverySection) {
    const auto i = _varianty(u"I"_s, 6000, 300, 150);
    ASSERT_EQ(i.size(), 4u);
    EXPECT_EQ(i[1].fn(u"v"_s, 1000, 50), (Bod2{5000, 250}));
    EXPECT_EQ(*i[1].mapa.get(u"o"_s), u"u"_s);
    EXPECT_EQ(i[1].fn(u"o"_s, 1000, 20), (Bod2{5000, 20}));
    EXPECT_EQ(i[2].fn(u"o"_s, 1000, 20), (Bod2{5000, 130}));
    EXPECT_EQ(i[2].mapa.get(u"o"_s), nullptr);
    EXPECT_EQ(i[3].fn(u"o"_s, 1000, 20), (Bod2{1000, 130}));
    EXPECT_EQ(*i[3].mapa.get(u"o"_s), u"u"_s);
    EXPECT_EQ(i[0].fn(u"v"_s, 1, 2), (Bod2{1, 2}));

    EXPECT_EQ(_varianty(u"U"_s, 6000, 300, 150).size(), 2u);
    EXPECT_EQ(_varianty(u"L"_s, 6000, 80, 80).size(), 2u);
    EXPECT_EQ(_varianty(u"L"_s, 6000, 80, 80.05).size(), 2u);
    EXPECT_EQ(_varianty(u"L"_s, 6000, 100, 80).size(), 1u);
    const auto l = _varianty(u"L"_s, 6000, 80, 80);
    EXPECT_EQ(*l[1].mapa.get(u"v"_s), u"u"_s);
    EXPECT_EQ(l[1].fn(u"u"_s, 100, 30), (Bod2{5900, 30}));

    const auto m = _varianty(u"M"_s, 6000, 200, 100);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[1].fn(u"h"_s, 100, 20), (Bod2{5900, 180}));
    EXPECT_EQ(m[2].fn(u"o"_s, 100, 20), (Bod2{5900, 80}));
    EXPECT_EQ(*m[2].mapa.get(u"h"_s), u"v"_s);
    EXPECT_EQ(m[3].fn(u"u"_s, 100, 20), (Bod2{100, 80}));
    EXPECT_EQ(*m[3].mapa.get(u"u"_s), u"o"_s);
    EXPECT_EQ(*m[3].mapa.get(u"v"_s), u"h"_s);

    const auto p = _varianty(u"B"_s, 2000, 400, 12);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[1].fn(u"v"_s, 100, 50), (Bod2{1900, 350}));
    EXPECT_EQ(p[2].fn(u"v"_s, 100, 50), (Bod2{1900, 50}));
    EXPECT_EQ(p[3].fn(u"v"_s, 100, 50), (Bod2{100, 350}));
    for (const auto& t : p) EXPECT_TRUE(t.mapa.empty());

    for (const char* kod : {"RO", "C", ""}) EXPECT_EQ(_varianty(base::to_q(kod), 1000, 100, 100).size(), 1u) << kod;
}

// Corner sets of outlines and their comparison.
TEST(RovnakeBody, CornersAndFirstFitMatching) {
    EXPECT_TRUE(_vrcholy({}).empty());
    EXPECT_EQ(_vrcholy({{0, 0}, {0.04, 0}}), (std::vector<Bod2>{{0, 0}}));
    EXPECT_EQ(_vrcholy({{0, 0}, {5, 5}}), (std::vector<Bod2>{{0, 0}, {5, 5}}));
    // A point in the middle of an edge is no corner; a notch 0.3 deep
    // vanishes, one 0.31 deep stays.
    EXPECT_EQ(_vrcholy({{0, 0}, {50, 0}, {100, 0}, {100, 10}, {0, 10}}),
              (std::vector<Bod2>{{0, 0}, {100, 0}, {100, 10}, {0, 10}}));
    EXPECT_EQ(_vrcholy({{0, 0}, {50, 0.3}, {100, 0}, {100, 10}, {0, 10}}).size(), 4u);
    EXPECT_EQ(_vrcholy({{0, 0}, {50, 0.31}, {100, 0}, {100, 10}, {0, 10}}).size(), 5u);

    EXPECT_TRUE(_rovnake_body({{0, 0}, {10, 0}}, {{10.6, 0}, {0, 0.6}}));
    EXPECT_FALSE(_rovnake_body({{0, 0}, {10, 0}}, {{10.61, 0}, {0, 0}}));
    EXPECT_FALSE(_rovnake_body({{0, 0}}, {{0, 0}, {1, 1}}));
    // First fit, not the best assignment.
    EXPECT_FALSE(_rovnake_body({{0, 0}, {0.5, 0}}, {{0.5, 0}, {-0.5, 0}}));

    // The outline table: a closing repeat goes, a missing contour is the
    // face's rectangle.
    Vysledok r = nosnik("R", 1, 1000);
    r.ak.insert_or_assign(u"v"_s, {bod(0, 0), bod(1000, 0), bod(1000, 190), bod(0, 190), bod(0, 0.0000005)});
    const auto o = _obrysy(r);
    EXPECT_EQ(o.keys(), (std::vector<QString>{u"v"_s, u"o"_s, u"u"_s}));
    EXPECT_EQ(o.at(u"v"_s).size(), 4u);
    EXPECT_EQ(o.at(u"o"_s), (std::vector<Bod2>{{0, 0}, {1000, 0}, {1000, 200}, {0, 200}}));
}

// The same-part test on the worked cases.
TEST(Zhodne, PlatesBeamsAnglesAndTheirLimits) {
    // A plate 2000 × 400: a hole at (100, 200) is matched already by the
    // half-turn about the normal; one at (100, 50) by turning it over end for end.
    for (const double y : {200.0, 50.0}) {
        Vysledok a = plech("P", 1, 2000, 400);
        a.diery.push_back(Diera(u"v"_s, 100, y, 18));
        EXPECT_TRUE(zhodne(a, zrkadli(a))) << y;
    }
    // An I 6000 long: a flange hole on the flange's middle line is symmetric,
    // one off it is not.
    for (const auto& [y, ano] : {std::pair{75.0, true}, std::pair{40.0, false}}) {
        Vysledok a = nosnik("I", 1, 6000);
        a.b = 150;
        a.diery.push_back(Diera(u"o"_s, 100, y, 22));
        EXPECT_EQ(zhodne(a, zrkadli(a)), ano) << y;
    }
    // An equal-leg angle: a hole on one leg only moves to the other leg.
    Vysledok u(u"L"_s, 1, u"L80*8"_s, 6000);
    u.kod = u"L"_s;
    u.h = u.b = 80;
    u.diery.push_back(Diera(u"v"_s, 100, 30, 18));
    EXPECT_FALSE(zhodne(u, zrkadli(u)));
    u.diery.push_back(Diera(u"u"_s, 100, 30, 18));
    EXPECT_TRUE(zhodne(u, zrkadli(u)));

    // Lengths 0.5 apart pass, 0.7 not; diameters 22.2 pass, 22.4 not.
    Vysledok a = plech("P", 1, 2000, 400);
    Vysledok b = a;
    b.dlzka = 2000.5;
    EXPECT_TRUE(zhodne(a, b));
    b.dlzka = 2000.7;
    EXPECT_FALSE(zhodne(a, b));
    a.diery.push_back(Diera(u"v"_s, 100, 200, 22.0));
    b = zrkadli(a);
    b.diery[0].d = 22.2;
    EXPECT_TRUE(zhodne(a, b));
    b.diery[0].d = 22.4;
    EXPECT_FALSE(zhodne(a, b));
    // A slot angle of 0.0 on either record, whatever else agrees.
    b = zrkadli(a);
    b.diery[0].slot_uhol = 0.0;
    EXPECT_FALSE(zhodne(a, b));
    // Different hole counts.
    b = zrkadli(a);
    b.diery.push_back(b.diery[0]);
    EXPECT_FALSE(zhodne(a, b));

    // Cut angles compared as sorted absolute values.
    Vysledok c = nosnik("C", 1, 1000);
    Vysledok d = c;
    c.uhly = {-30.0, 0.0, 0, 0};
    d.uhly = {0.0, 30.04, 0, 0};
    EXPECT_TRUE(zhodne(c, d));
    d.uhly = {0.0, 30.06, 0, 0};
    EXPECT_FALSE(zhodne(c, d));
}

// Where the inner contours lie counts: an I whose flange holes lie off the
// flange's middle line (so only the identity turning matches them), with a
// web cut-out near one end, is not its own mirror; the same beam with the
// cut-out in the middle is.
TEST(Zhodne, InnerContoursMustLieWhereTheTurnedOnesLie) {
    auto ik = [](double x0, double x1) { return Obrys{bod(x0, 60), bod(x1, 60), bod(x1, 130), bod(x0, 130)}; };
    Vysledok a = nosnik("N1", 2, 1000);
    a.diery.push_back(Diera(u"o"_s, 100, 40, 22));
    a.diery.push_back(Diera(u"o"_s, 900, 40, 22));
    a.ik.insert_or_assign(u"v"_s, {ik(50, 150)});
    a.zrkadlo = ziadost("N2", 2, "spiegelgleich");
    EXPECT_FALSE(zhodne(a, zrkadli(a)));
    const std::vector<Vysledok> l = rozvin({a});
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].pocet, 2);
    const auto& z = l[1].ik.at(u"v"_s);
    ASSERT_EQ(z.size(), 1u);
    double x_min = 1e9, x_max = -1e9;
    for (const auto& p : z[0]) x_min = std::min(x_min, p.x), x_max = std::max(x_max, p.x);
    EXPECT_EQ(x_min, 850.0);
    EXPECT_EQ(x_max, 950.0);

    a.ik.insert_or_assign(u"v"_s, {ik(450, 550)});
    EXPECT_TRUE(zhodne(a, zrkadli(a)));
    EXPECT_EQ(rozvin({a}).size(), 1u);
    // Two contours on one face against one on each of two faces: the counts
    // agree, the faces do not.
    Vysledok e = nosnik("E", 1, 1000);
    e.ik.insert_or_assign(u"v"_s, {ik(450, 550), ik(450, 550)});
    Vysledok f = e;
    f.ik.insert_or_assign(u"v"_s, {ik(450, 550)});
    f.ik.insert_or_assign(u"o"_s, {Obrys{bod(450, 60), bod(550, 60), bod(550, 130), bod(450, 130)}});
    EXPECT_FALSE(zhodne(e, f));
}

// A countersink names the surface it opens on: turning a plate over swaps
// that surface, the mirror keeps it. So a countersunk plate is never its
// own mirror, and the twin keeps the countersink's side.
TEST(Zhodne, CountersunkPlateIsNeverItsOwnMirror) {
    Vysledok a = plech("Z1", 1, 2000, 400);
    Diera d(u"v"_s, 100, 50, 18);
    d.zahlbenie = drawing::diery::Zahlbenie{36, 9, 90};
    d.strana = u"v"_s;
    a.diery.push_back(d);
    a.zrkadlo = ziadost("Z2", 1, "spiegelgleich");
    const std::vector<Vysledok> l = rozvin({a});
    ASSERT_EQ(l.size(), 2u);
    const Diera& t = l[1].diery.at(0);
    EXPECT_EQ(t.x, 1900.0);
    EXPECT_EQ(t.y, 50.0);
    EXPECT_EQ(t.zahlbenie, d.zahlbenie);
    EXPECT_EQ(t.strana, u"v"_s);
    // Without the countersink the plate turned over end for end is the mirror.
    a.diery[0].zahlbenie.reset();
    EXPECT_EQ(rozvin({a}).size(), 1u);
}

// The conversion driver's mirror step is this pass once it is connected.
TEST(Rozvin, ConnectedToTheDriverTable) {
    drawing::prevod::Citacky c;
    EXPECT_FALSE(c.rozvin);
    pripoj_zrkadlo(c);
    ASSERT_TRUE(c.rozvin);
    Vysledok a = nosnik("A", 1, 1000);
    a.diery.push_back(Diera(u"o"_s, 100, 40, 22));
    a.zrkadlo = ziadost("B", 1, "x");
    EXPECT_EQ(c.rozvin({a}), rozvin({a}));
}

}  // namespace zrkadlo_test
