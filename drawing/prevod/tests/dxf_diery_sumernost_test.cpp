// Orientation-free symmetry rules: a flange or front-side assumption that a
// 180° turn cannot change becomes a note; anything that could change the
// piece keeps the warning.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/prevod/prevod_detail.hpp"
#include "drawing/diery/texty.hpp"

namespace dxf_diery_sumernost_test {

using namespace drawing::diery;
using namespace drawing::prevod;

namespace {

using namespace Qt::StringLiterals;

// Built from the shared opening constant plus a tail, since the cases below depend on how a
// warning starts: one with the same opening and another ending is removed too, while one with this
// text further inside stays.
const QString PASNICA = drawing::diery::PASNICA_NEPOTVRDENA + u" — predpoklad pohľad zhora (európske premietanie)"_s;
const QString STRANA = drawing::diery::U_STRANA_NEZISTENA + u" — predpoklad"_s;
const QString POZN_PASNICA_KONIEC =
    u", konce bez uhlov — je jedno, či je to horná alebo dolná pásnica (kus sa len otočí)"_s;
const QString SUMERNE = u"diery stojiny súmerné (otočením kusu sa nezmenia)"_s;

// Four corners from the origin, with the first point not repeated at the end.
Obrys dxf_diery_sumernost_obdlznik(double L, double h) { return {bod(0, 0), bod(L, 0), bod(L, h), bod(0, h)}; }

// The neutral starting record: web and both flanges are plain rectangles, with no holes and no end
// angles. Each case changes only what it is about, so that change alone decides the outcome. With
// the defaults, the web's centre is at x 500, y 100.
Vysledok profil(const char* kod, double h = 200, double L = 1000) {
    Vysledok r(u"P"_s, 1, u"HEA200"_s, L);
    r.kod = base::to_q(kod);
    r.h = h;
    r.ak.insert_or_assign(u"v"_s, dxf_diery_sumernost_obdlznik(L, h));
    r.ak.insert_or_assign(u"o"_s, dxf_diery_sumernost_obdlznik(L, 100));
    r.ak.insert_or_assign(u"u"_s, dxf_diery_sumernost_obdlznik(L, 100));
    // The unrelated warning comes first and must survive, which shows that the rule removes its
    // own warning and does not clear the list.
    r.varovania << u"iné varovanie"_s << PASNICA;
    return r;
}

Diera diera(const char* f, double x, double y, double d = 18) { return Diera(base::to_q(f), x, y, d); }

// A missing or empty outline counts as a rectangle, and so does one whose closing point repeats
// the first. The notched outline fails although its extents are the same 10 × 5.
TEST(SymmetryRules, PlainRectangle) {
    EXPECT_TRUE(_obdlznik(nullptr));
    const Obrys prazdny;
    EXPECT_TRUE(_obdlznik(&prazdny));
    const Obrys uzavrety = {bod(0, 0), bod(10, 0), bod(10, 5), bod(0, 5), bod(0, 0)};
    EXPECT_TRUE(_obdlznik(&uzavrety));
    const Obrys zarez = {bod(0, 0), bod(10, 0), bod(10, 5), bod(5, 5), bod(5, 3), bod(0, 3)};
    EXPECT_FALSE(_obdlznik(&zarez));
    const Obrys blizke = {bod(0, 0), bod(0.04, 0.02), bod(10, 0), bod(10, 5), bod(0, 5)};
    EXPECT_TRUE(_obdlznik(&blizke));  // equal to a tenth: one corner
}

// Two turns can bring the web holes onto themselves on this 1000 × 200 web. The longitudinal one
// takes (x, y) to (x, 200 − y), so (100, 50) lands on (100, 150); the transverse one takes it to
// (1000 − x, 200 − y), so (100, 50) lands on (900, 150). A single hole at y 100 is its own partner
// under the first.
TEST(SymmetryRules, FlangeRuleApplies) {
    // stred is the middle part of the expected note; null stands for the symmetric web holes text.
    const struct {
        const char* nazov;
        const char* kod;
        std::vector<Diera> diery;
        const char* stred;
    } cases[] = {
        {"holes in o only", "I", {diera("o", 100, 30)}, "stojina bez prvkov"},
        {"longitudinal turn", "I", {diera("o", 100, 30), diera("v", 100, 50), diera("v", 100, 150)}, nullptr},
        {"transverse turn", "I", {diera("v", 100, 50), diera("v", 900, 150)}, nullptr},
        {"one hole at mid-height", "I", {diera("v", 300, 100)}, nullptr},
        {"diameters within 0.1", "I", {diera("v", 100, 50, 18), diera("v", 100, 150, 18.05)}, nullptr},
        {"channel, transverse", "U", {diera("v", 100, 50), diera("v", 900, 150)}, nullptr},
    };
    for (const auto& c : cases) {
        Vysledok r = profil(c.kod);
        r.diery = c.diery;
        _pasnica_je_jedno(r);
        EXPECT_EQ(r.varovania, QStringList{u"iné varovanie"_s}) << c.nazov;
        // Must stop the test here, because the next check indexes the list.
        ASSERT_EQ(r.info.size(), 1) << c.nazov;
        EXPECT_EQ(r.info[0],
                  u"prvky len v jednej pásnici, "_s + (c.stred ? base::to_q(c.stred) : SUMERNE) + POZN_PASNICA_KONIEC)
            << c.nazov;
    }
}

// Each case spoils one condition of the rule, and the record must come out entirely unchanged, not
// merely with its warning kept.
TEST(SymmetryRules, FlangeRuleKeepsTheWarning) {
    auto zarez = [](Vysledok& r) {
        r.ak.insert_or_assign(u"v"_s,
                              Obrys{bod(0, 0), bod(1000, 0), bod(1000, 200), bod(50, 200), bod(50, 150), bod(0, 150)});
    };
    auto zahlbena = [](Vysledok& r) {
        r.diery = {diera("v", 100, 50), diera("v", 100, 150)};
        // Only one hole of the pair is countersunk, so position and diameter still match and the
        // countersink alone decides.
        r.diery[0].zahlbenie = Zahlbenie{30, 8, 90};
    };
    auto zavit = [](Vysledok& r) {
        r.diery = {diera("v", 100, 50), diera("v", 100, 150)};
        r.diery[1].zavit = true;
    };
    const struct {
        const char* nazov;
        std::function<void(Vysledok&)> uprav;
    } cases[] = {
        {"both flanges",
         [](Vysledok& r) {
             r.diery = {diera("o", 1, 1), diera("u", 1, 1)};
         }},
        {"notched web", zarez},
        {"web inner outline", [](Vysledok& r) { r.ik[u"v"_s] = {dxf_diery_sumernost_obdlznik(10, 10)}; }},
        {"further web outline", [](Vysledok& r) { r.ak_dalsie[u"v"_s] = {dxf_diery_sumernost_obdlznik(10, 10)}; }},
        {"end angle",
         [](Vysledok& r) {
             r.uhly = {0, 0.5, 0, 0};
         }},
        {"single off-centre web hole", [](Vysledok& r) { r.diery = {diera("v", 100, 50)}; }},
        {"diameters 18 / 18.2",
         [](Vysledok& r) {
             // The pair 18 / 18.05 passes above; 0.2 apart is beyond the tolerance.
             r.diery = {diera("v", 100, 50, 18), diera("v", 100, 150, 18.2)};
         }},
        {"channel, longitudinal only",
         [](Vysledok& r) {
             r.kod = u"U"_s;
             // The same pair passes on an I. A longitudinal turn would make a channel open to the
             // other side, so it needs the transverse partner of (100, 50) at (900, 150), which is
             // absent.
             r.diery = {diera("v", 100, 50), diera("v", 100, 150)};
         }},
        {"countersunk", zahlbena},
        {"threaded", zavit},
        {"prefix inside only", [](Vysledok& r) { r.varovania = {u"x "_s + PASNICA}; }},
        {"other code", [](Vysledok& r) { r.kod = u"L"_s; }},
    };
    for (const auto& c : cases) {
        Vysledok r = profil("I");
        c.uprav(r);
        const Vysledok pred = r;
        _pasnica_je_jedno(r);
        EXPECT_EQ(r, pred) << c.nazov;
    }
    // An angle of 1e-7 is none; a record with errors still goes through.
    Vysledok r = profil("I");
    r.uhly = {1e-7, 0, 0, 0};
    r.kontrola << u"chyba"_s;
    r.varovania << PASNICA + u" druhé"_s;
    _pasnica_je_jedno(r);
    EXPECT_EQ(r.varovania, QStringList{u"iné varovanie"_s});  // both prefixed warnings go, one note
    EXPECT_EQ(r.info.size(), 1);
}

TEST(SymmetryRules, ChannelFrontSide) {
    // Height 140 puts the mirror line at y 70, so 42 and 98 are partners. The warnings are
    // replaced outright, so an empty list afterwards means the front-side warning went.
    auto kanal = [](std::vector<Diera> d) {
        Vysledok r = profil("U", 140);
        r.varovania = {STRANA};
        r.diery = std::move(d);
        return r;
    };
    Diera ov1 = diera("v", 100, 42), ov2 = diera("v", 100, 98);
    ov1.slot = 20;
    ov2.slot = 20;
    // Same place and diameter as its partner but round, so only the slot length differs.
    Diera ov3 = ov2;
    ov3.slot = 0;
    const struct {
        const char* nazov;
        std::vector<Diera> diery;
        bool plati;
    } cases[] = {
        {"mirrored pair", {diera("v", 100, 42), diera("v", 100, 98)}, true},
        {"one hole", {diera("v", 100, 42)}, false},
        {"hole in o", {diera("v", 100, 42), diera("v", 100, 98), diera("o", 5, 5)}, false},
        {"slots equal", {ov1, ov2}, true},
        {"slots differ", {ov1, ov3}, false},
        {"no holes", {}, true},
        {"x not mirrored", {diera("v", 100, 42), diera("v", 900, 98)}, false},
    };
    for (const auto& c : cases) {
        Vysledok r = kanal(c.diery);
        _strana_u_je_jedno(r);
        EXPECT_EQ(r.varovania.isEmpty(), c.plati) << c.nazov;
        EXPECT_EQ(r.info, c.plati ? QStringList{POZNAMKA_U_STRANA} : QStringList{}) << c.nazov;
    }
    // Both warnings on one channel: the flange note first, then the front side.
    Vysledok r = profil("U", 200);
    r.varovania = {PASNICA, STRANA};
    // Four holes are needed to satisfy both rules: the flange rule pairs (100, 50) with (900,
    // 150), the front-side rule pairs it with (100, 150).
    r.diery = {diera("v", 100, 50), diera("v", 100, 150), diera("v", 900, 50), diera("v", 900, 150)};
    _pasnica_je_jedno(r);
    _strana_u_je_jedno(r);
    EXPECT_TRUE(r.varovania.isEmpty());
    ASSERT_EQ(r.info.size(), 2);
    EXPECT_TRUE(r.info[0].startsWith(u"prvky len v jednej pásnici"_s));
    EXPECT_EQ(r.info[1], POZNAMKA_U_STRANA);
}

}  // namespace

}  // namespace dxf_diery_sumernost_test
