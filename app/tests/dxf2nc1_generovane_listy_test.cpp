// Random sheets of every kind through the converter's command, from a fixed
// seed: headed plates, labels, Advance Steel cells, a framed plate with its
// title block in a corner, flame-cut files, headings and labels asking for
// mirrored pieces, a plate read from its stored cut-out, flame-cut files
// whose name states their figures beside their texts, their parts in model
// space or in blocks, and HiCAD sheets. The sound sheets, converted in one
// run, end it with exit 0 and every part written exactly as the sheet states
// it; their twins with one figure damaged end a second run with exit 1, each
// naming the damaged value and writing every other part exactly.
// (bench/dxf2nc1_listy runs the same generator from a random seed over many
// more sheets.)

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/tests/dxf2nc1_beh.hpp"
#include "order/tests/generator_listov.hpp"

namespace dxf2nc1_generovane_listy_test {

namespace {

using namespace Qt::StringLiterals;
namespace gen = listy::generator;

// The sheets written into `koren` and converted in one run.
dxf2nc1_beh::Beh preved(const std::vector<gen::Harok>& hs, const QString& koren, const QString& out) {
    gen::zapis(hs, koren);
    return dxf2nc1_beh::spusti({u"-o"_s, out, koren});
}

void over(std::uint64_t seed, bool poskodit, const std::vector<gen::Harok>& hs) {
    const QTemporaryDir tmp;
    const QString out = tmp.filePath(u"out"_s);
    const dxf2nc1_beh::Beh b = preved(hs, tmp.filePath(u"harky"_s), out);
    EXPECT_EQ(b.kod, poskodit ? 1 : 0) << b.out.toStdString() << b.err.toStdString();
    const auto riadky = gen::riadky_podla_suboru(out);
    for (const gen::Harok& h : hs) {
        const auto it = riadky.find(h.meno);
        const QString chyby = gen::chyby_harku(h, it == riadky.end() ? decltype(it->second){} : it->second, out);
        EXPECT_EQ(chyby, QString()) << "seed " << seed << ", " << h.meno.toStdString() << " (" << h.druh.toStdString()
                                    << ")";
    }
}

}  // namespace

TEST(Dxf2nc1GenerovaneListy, SoundSheetsAreWrittenExactly) { over(100, false, gen::harky(100, 3, false)); }

TEST(Dxf2nc1GenerovaneListy, ADamagedFigureIsNamed) { over(100, true, gen::harky(100, 3, true)); }

// Headed sheets over their sizes, marks and blocks, among them long plates
// with a neighbour as high as they beside them.
TEST(Dxf2nc1GenerovaneListy, HeadedSheets) {
    for (const bool poskodit : {false, true}) {
        SCOPED_TRACE(poskodit ? "damaged" : "sound");
        over(100, poskodit, gen::harky_druhu(100, 0, 30, poskodit));
    }
}

// HiCAD sheets over the forms of their descriptions, the places of their
// face views and the ways of drawing a hole.
TEST(Dxf2nc1GenerovaneListy, HicadSheets) {
    for (const bool poskodit : {false, true}) {
        SCOPED_TRACE(poskodit ? "damaged" : "sound");
        over(100, poskodit, gen::harky_druhu(100, 8, 30, poskodit));
    }
}

// Sheets of the benchmark's random seeds that it found wrong, each drawn
// again from its seed and number: an Advance Steel sheet of two headers
// whose second plate states its thickness in a word ("PL zweix200x700")
// was taken for no sheet of headers, and its sound part 1905 was left
// manual with the damaged one; each sound part is written, the damaged
// value named.
TEST(Dxf2nc1GenerovaneListy, SheetsTheBenchmarkFoundWrong) {
    const struct {
        std::uint64_t seed;
        int druh, cislo;  // the sheet's kind and its number in the run
        bool poskodit;
    } pripady[] = {{2944113728u, 2, 113, true}};
    for (const auto& c : pripady) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", sheet " + std::to_string(c.cislo));
        gen::Generator g(c.seed * 1000 + std::uint64_t(c.cislo), c.cislo);
        std::vector<gen::Harok> hs;
        hs.push_back(g.harok(c.druh, c.poskodit));
        over(c.seed, c.poskodit, hs);
    }
}

}  // namespace dxf2nc1_generovane_listy_test
