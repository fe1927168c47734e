// The part interpreter's entry: messages about unusable views held back
// while it runs and resolved on every way out.

#include <gtest/gtest.h>

#include <stdexcept>

#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/tests/diel_pohlad_builder.hpp"

using namespace tekla;
using namespace tekla::diel;
using namespace tekla::testy;

namespace {

QString diel_spracuj_q(const char* s) { return QString::fromUtf8(s); }

// Builds one usable view per name, each from the same 100 by 10 rectangle read at scale 1. Only
// the names differ, so the texts expected below depend on nothing else about the views. The same
// name may be given twice, which gives two separate views.
std::vector<PouzitelnyPohlad> pouzite(const std::vector<const char*>& mena) {
    std::vector<PouzitelnyPohlad> pp;
    for (const char* m : mena) {
        auto [v, p] = s_modelom(StavbaPohladu(diel_spracuj_q(m)).obdlznik(0, 0, 100, 10), 1.0);
        pp.push_back(pouzitelny_pohlad(v, p, diel_spracuj_q("v"), {}, {}, 0.0));
    }
    return pp;
}

// The fixed middle of a resolved warning: the held message goes before it, the view names and the
// closing request to check come after it.
const QString KONIEC = diel_spracuj_q(" — tento pohľad sa nepoužil, diel určil pohľad ");

}  // namespace

// Runs the flush alone on a prepared list. With used views each held message turns into a warning
// that names at most three different views; without any view the messages go to `kontrola` in the
// order they were held. The names 3, 1, 2, 1 give "1, 2, 3": sorted, and the repeated one named
// once.
TEST(DielVstup, HeldBackMessagesResolvedByTheUsedViews) {
    struct Pripad {
        const char* popis;
        std::vector<const char*> mena;
        QStringList odlozene;
        QStringList varovania;
        QStringList kontrola;
    } pripady[] = {
        {"four views named 3, 1, 2, 1", {"3", "1", "2", "1"}, {diel_spracuj_q("pohľad 7: nezistená mierka")},
         {diel_spracuj_q("pohľad 7: nezistená mierka") + KONIEC + diel_spracuj_q("1, 2, 3; overiť")}, {}},
        {"five names: the first three sorted", {"e", "d", "c", "b", "a"}, {diel_spracuj_q("s")}, {diel_spracuj_q("s") + KONIEC + diel_spracuj_q("a, b, c; overiť")}, {}},
        {"names sorted as text", {"9", "10"}, {diel_spracuj_q("s")}, {diel_spracuj_q("s") + KONIEC + diel_spracuj_q("10, 9; overiť")}, {}},
        {"every message a warning of its own", {"2"}, {diel_spracuj_q("a"), diel_spracuj_q("b")},
         {diel_spracuj_q("a") + KONIEC + diel_spracuj_q("2; overiť"), diel_spracuj_q("b") + KONIEC + diel_spracuj_q("2; overiť")}, {}},
        {"no usable view: errors in order", {}, {diel_spracuj_q("a"), diel_spracuj_q("b")}, {}, {diel_spracuj_q("a"), diel_spracuj_q("b")}},
        {"nothing held back", {"1"}, {}, {}, {}},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.popis);
        Vysledok r(diel_spracuj_q("P1"), 1, diel_spracuj_q("PL10*100"), 1000.0);
        // Assigning a list, even an empty one, is what switches holding back on; without a value
        // in the optional a message would go straight to `kontrola`.
        r._mak = c.odlozene;
        _mak_vypis(r, pouzite(c.mena));
        EXPECT_EQ(r.varovania, c.varovania);
        EXPECT_EQ(r.kontrola, c.kontrola);
        // An assertion, since the next line reads through the optional. The flush empties the list
        // but must not remove it, or messages of a later step would be reported at once.
        ASSERT_TRUE(r._mak.has_value());  // holding back stays on
        EXPECT_TRUE(r._mak->isEmpty());
    }
}

// Follows one record through the three states: no list, a list flushed with views, and the same
// list filled and flushed again without views.
TEST(DielVstup, HoldingBackOnlyInsideTheCall) {
    Vysledok r(diel_spracuj_q("P1"), 1, diel_spracuj_q("PL10*100"), 1000.0);
    _mak(r, diel_spracuj_q("a"));  // outside the interpreter: an error at once
    EXPECT_EQ(r.kontrola, QStringList{diel_spracuj_q("a")});
    EXPECT_FALSE(r._mak.has_value());

    // A message held back after the pass's own flush is an error on exit,
    // although views were used.
    r._mak = QStringList{};
    _mak(r, diel_spracuj_q("b"));
    _mak_vypis(r, pouzite({"1"}));
    // Held back again because the flush before it left the list in place. The empty set of views
    // in the next flush then makes it an error, while "b" stays the warning it already became.
    _mak(r, diel_spracuj_q("c"));
    _mak_vypis(r, {});
    EXPECT_EQ(r.varovania, QStringList{diel_spracuj_q("b") + KONIEC + diel_spracuj_q("1; overiť")});
    EXPECT_EQ(r.kontrola, (QStringList{diel_spracuj_q("a"), diel_spracuj_q("c")}));
}

// Covers two ways out of the interpreter through a replaced pipe reader: an exception and an early
// successful return. In both the record must end without a held list.
TEST(DielVstup, FailureStillFlushesAndLeavesNoHeldList) {
    Vysledok r(diel_spracuj_q("P1"), 1, diel_spracuj_q("RO 48.3*3.6"), 1000.0);
    r.kod = diel_spracuj_q("RO");
    SluzbyDielu sl;
    // The body has no return statement, so the result type is spelled out; otherwise it would be
    // deduced as void. The message is held before the throw, so it can reach `kontrola` only if
    // the interpreter flushes while the exception passes through.
    sl.ohyb_rury = [](Vysledok& rr, const Pohlady&, std::optional<double>) -> bool {
        _mak(rr, diel_spracuj_q("pohľad 1: nezistená mierka"));
        throw std::runtime_error("reader failed");
    };
    EXPECT_THROW(spracuj_diel(r, {StavbaPohladu(diel_spracuj_q("1")).obdlznik(0, 0, 100, 5).ptr()}, 10.0, std::nullopt, sl),
                 std::runtime_error);
    EXPECT_EQ(r.kontrola, QStringList{diel_spracuj_q("pohľad 1: nezistená mierka")});
    EXPECT_FALSE(r._mak.has_value());

    // A reader that writes the record ends the call; nothing held back stays.
    Vysledok r2(diel_spracuj_q("P2"), 1, diel_spracuj_q("RO 48.3*3.6"), 1000.0);
    r2.kod = diel_spracuj_q("RO");
    // Holds nothing back and reports success, so its note in `info` is all the record should gain.
    sl.ohyb_rury = [](Vysledok& rr, const Pohlady&, std::optional<double>) {
        rr.info << diel_spracuj_q("ohyb");
        return true;
    };
    spracuj_diel(r2, {StavbaPohladu(diel_spracuj_q("1")).obdlznik(0, 0, 100, 5).ptr()}, 10.0, std::nullopt, sl);
    EXPECT_EQ(r2.info, QStringList{diel_spracuj_q("ohyb")});
    EXPECT_TRUE(r2.kontrola.isEmpty());
    EXPECT_FALSE(r2._mak.has_value());
}

TEST(DielVstup, PlateThroughTheWholeInterpreter) {
    // A plate 1000 × 100 × 10 drawn at 1:10 with two Ø22 holes dimensioned
    // along and across, and its edge view under it.
    Vysledok r(diel_spracuj_q("P1"), 2, diel_spracuj_q("PL10*100"), 1000.0);
    // The record is in millimetres and the views below in drawn units, a tenth of that at 1:10:
    // width 100 is drawn as 10, thickness 10 as 1.
    r.kod = diel_spracuj_q("B");
    r.h = 100;
    r.b = 10;
    r.tf = 10;
    r.tw = 10;
    // The chain 0, 10, 90, 100 puts the holes 100 mm from either end, and the two dimensions of 50
    // across put them at mid-width. Diameter 2.2 drawn is 22 mm.
    const TPohladPtr celny = StavbaPohladu(diel_spracuj_q("1"))
                                 .obdlznik(0, 0, 100, 10)
                                 .diery({{10, 5}, {90, 5}}, 2.2)
                                 .retaz_x({0, 10, 90, 100}, 10)
                                 .kota_x(0, 100, 1000, -10)
                                 .kota_y(0, 5, 50, -5)
                                 .kota_y(5, 10, 50, -5)
                                 .ptr();
    const TPohladPtr hrana = StavbaPohladu(diel_spracuj_q("2")).obdlznik(0, -20, 100, -19).kota_x(0, 100, 1000, -25).ptr();
    spracuj_diel(r, {celny, hrana}, 10.0);
    // Joins all messages of the record, so a failed expectation below also shows what the
    // interpreter reported.
    SCOPED_TRACE((r.info + r.varovania + r.kontrola).join(diel_spracuj_q(" | ")).toStdString());
    EXPECT_TRUE(r.kontrola.isEmpty());
    EXPECT_FALSE(r._mak.has_value());
    EXPECT_EQ(r.dlzka, 1000.0);
    ASSERT_EQ(r.diery.size(), 2u);
    EXPECT_EQ(r.diery[0].plocha, diel_spracuj_q("v"));
    // Drawn 10 times the scale 10; the second hole at drawn 90 gives 900 in the same way.
    EXPECT_EQ(r.diery[0].x, 100.0);
    EXPECT_EQ(r.diery[0].y, 50.0);
    EXPECT_EQ(r.diery[0].d, 22.0);
    EXPECT_EQ(r.diery[1].x, 900.0);
}
