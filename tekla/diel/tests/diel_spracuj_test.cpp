// The part interpreter's entry: messages about unusable views held back
// while it runs and resolved on every way out.

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/text.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/diel/spracuj_diel_detail.hpp"
#include "tekla/diel/tests/diel_pohlad_builder.hpp"

namespace diel_spracuj_test {

using namespace tekla;
using namespace tekla::diel;
using namespace tekla::testy;

namespace {

using namespace Qt::StringLiterals;

// Builds one usable view per name. The views share the same 100 × 10 rectangle at scale 1, so in
// the tests only the names can change a message.
std::vector<PouzitelnyPohlad> pouzite(const std::vector<const char*>& mena) {
    std::vector<PouzitelnyPohlad> pp;
    for (const char* m : mena) {
        auto [v, p] = s_modelom(StavbaPohladu(base::to_q(m)).obdlznik(0, 0, 100, 10), 1.0);
        pp.push_back(pouzitelny_pohlad(v, p, u"v"_s, {}, {}, 0.0));
    }
    return pp;
}

// The part of the warning between the held message and the view names. It must match the
// interpreter's wording to the letter, dash and spaces included.
const QString KONIEC = u" — tento pohľad sa nepoužil, diel určil pohľad "_s;

}  // namespace

// With usable views each held message becomes a warning naming up to three of them, sorted and
// without repeats; with none it becomes an error. In the five-name case the list e, d, c, b, a
// gives "a, b, c", so the sort comes before the cut to three.
TEST(DielVstup, HeldBackMessagesResolvedByTheUsedViews) {
    struct Pripad {
        const char* popis;
        std::vector<const char*> mena;
        QStringList odlozene;
        QStringList varovania;
        QStringList kontrola;
    } pripady[] = {
        {"four views named 3, 1, 2, 1", {"3", "1", "2", "1"}, {u"pohľad 7: nezistená mierka"_s},
         {u"pohľad 7: nezistená mierka"_s + KONIEC + u"1, 2, 3; overiť"_s}, {}},
        {"five names: the first three sorted", {"e", "d", "c", "b", "a"}, {u"s"_s}, {u"s"_s + KONIEC + u"a, b, c; overiť"_s}, {}},
        {"names sorted as text", {"9", "10"}, {u"s"_s}, {u"s"_s + KONIEC + u"10, 9; overiť"_s}, {}},
        {"every message a warning of its own", {"2"}, {u"a"_s, u"b"_s},
         {u"a"_s + KONIEC + u"2; overiť"_s, u"b"_s + KONIEC + u"2; overiť"_s}, {}},
        {"no usable view: errors in order", {}, {u"a"_s, u"b"_s}, {}, {u"a"_s, u"b"_s}},
        {"nothing held back", {"1"}, {}, {}, {}},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        Vysledok r(u"P1"_s, 1, u"PL10*100"_s, 1000.0);
        // Giving the optional a list, even an empty one, is what switches holding back on; the
        // test does here what the interpreter does for itself.
        r._mak = c.odlozene;
        _mak_vypis(r, pouzite(c.mena));
        EXPECT_EQ(r.varovania, c.varovania);
        EXPECT_EQ(r.kontrola, c.kontrola);
        ASSERT_TRUE(r._mak.has_value());  // holding back stays on
        EXPECT_TRUE(r._mak->isEmpty());
    }
}

// An empty optional and an empty list mean different things: without a list _mak writes an error
// at once, with one it only stores the message.
TEST(DielVstup, HoldingBackOnlyInsideTheCall) {
    Vysledok r(u"P1"_s, 1, u"PL10*100"_s, 1000.0);
    _mak(r, u"a"_s);  // outside the interpreter: an error at once
    EXPECT_EQ(r.kontrola, QStringList{u"a"_s});
    EXPECT_FALSE(r._mak.has_value());

    // A message held back after the pass's own flush is an error on exit,
    // although views were used.
    r._mak = QStringList{};
    _mak(r, u"b"_s);
    _mak_vypis(r, pouzite({"1"}));
    _mak(r, u"c"_s);
    // No views are passed this time, so "c" ends as an error. "b" does not come up again, which
    // shows that the first flush emptied the list.
    _mak_vypis(r, {});
    EXPECT_EQ(r.varovania, QStringList{u"b"_s + KONIEC + u"1; overiť"_s});
    EXPECT_EQ(r.kontrola, (QStringList{u"a"_s, u"c"_s}));
}

// Both ways out of a bend reader are tried, an exception and a true result. After either one the
// optional must be empty, or later messages on the same record would be held and never shown.
TEST(DielVstup, FailureStillFlushesAndLeavesNoHeldList) {
    Vysledok r(u"P1"_s, 1, u"RO 48.3*3.6"_s, 1000.0);
    r.kod = u"RO"_s;
    SluzbyDielu sl;
    // Holds a message back first and throws afterwards, so the message can reach kontrola only if
    // the flush also runs while the exception leaves the call.
    sl.ohyb_rury = [](Vysledok& rr, const Pohlady&, std::optional<double>) -> bool {
        _mak(rr, u"pohľad 1: nezistená mierka"_s);
        throw std::runtime_error("reader failed");
    };
    EXPECT_THROW(spracuj_diel(r, {StavbaPohladu(u"1"_s).obdlznik(0, 0, 100, 5).ptr()}, 10.0, std::nullopt, sl),
                 std::runtime_error);
    // The reader failed before any view was used, so the held message comes out as an error and
    // not as a warning.
    EXPECT_EQ(r.kontrola, QStringList{u"pohľad 1: nezistená mierka"_s});
    EXPECT_FALSE(r._mak.has_value());

    // A reader that writes the record ends the call; nothing held back stays.
    Vysledok r2(u"P2"_s, 1, u"RO 48.3*3.6"_s, 1000.0);
    r2.kod = u"RO"_s;
    sl.ohyb_rury = [](Vysledok& rr, const Pohlady&, std::optional<double>) {
        rr.info << u"ohyb"_s;
        return true;
    };
    spracuj_diel(r2, {StavbaPohladu(u"1"_s).obdlznik(0, 0, 100, 5).ptr()}, 10.0, std::nullopt, sl);
    EXPECT_EQ(r2.info, QStringList{u"ohyb"_s});
    EXPECT_TRUE(r2.kontrola.isEmpty());
    EXPECT_FALSE(r2._mak.has_value());
}

TEST(DielVstup, PlateThroughTheWholeInterpreter) {
    // A plate 1000 × 100 × 10 drawn at 1:10 with two Ø22 holes dimensioned
    // along and across, and its edge view under it.
    Vysledok r(u"P1"_s, 2, u"PL10*100"_s, 1000.0);
    r.kod = u"B"_s;
    r.h = 100;
    r.b = 10;
    r.tf = 10;
    r.tw = 10;
    const TPohladPtr celny = StavbaPohladu(u"1"_s)
                                 .obdlznik(0, 0, 100, 10)
                                 .diery({{10, 5}, {90, 5}}, 2.2)
                                 .retaz_x({0, 10, 90, 100}, 10)
                                 .kota_x(0, 100, 1000, -10)
                                 .kota_y(0, 5, 50, -5)
                                 .kota_y(5, 10, 50, -5)
                                 .ptr();
    // The edge view is 1 drawn unit high, which at 1:10 is the plate's thickness of 10 mm.
    const TPohladPtr hrana = StavbaPohladu(u"2"_s).obdlznik(0, -20, 100, -19).kota_x(0, 100, 1000, -25).ptr();
    spracuj_diel(r, {celny, hrana}, 10.0);
    // Puts the record's messages into the output of a failed check, where they usually tell which
    // phase went another way.
    SCOPED_TRACE((r.info + r.varovania + r.kontrola).join(u" | "_s).toStdString());
    EXPECT_TRUE(r.kontrola.isEmpty());
    EXPECT_FALSE(r._mak.has_value());
    EXPECT_EQ(r.dlzka, 1000.0);
    ASSERT_EQ(r.diery.size(), 2u);
    EXPECT_EQ(r.diery[0].plocha, u"v"_s);
    // Drawn values times 10: the hole at (10, 5) with diameter 2.2 becomes x 100, y 50, Ø22, and
    // the second one at 90 becomes x 900.
    EXPECT_EQ(r.diery[0].x, 100.0);
    EXPECT_EQ(r.diery[0].y, 50.0);
    EXPECT_EQ(r.diery[0].d, 22.0);
    EXPECT_EQ(r.diery[1].x, 900.0);
}

}  // namespace diel_spracuj_test
