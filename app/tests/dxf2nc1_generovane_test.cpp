// Random flat sheets of every kind through the converter's command, from a
// fixed seed: headed plates, labels, Advance Steel cells, a framed plate
// with its title block in a corner, flame-cut files, their parts in model
// space or in blocks. The sound sheets, converted in one run, end it with
// exit 0 and every part written exactly as the sheet states it; their twins
// with one figure damaged end a second run with exit 1, each naming the
// damaged value and writing every other part exactly. (bench/dxf2nc1 runs
// the same generator from a random seed over many more sheets.)

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/tests/dxf2nc1_beh.hpp"
#include "order/tests/generator_listov.hpp"

namespace dxf2nc1_generovane_test {

namespace {

using namespace Qt::StringLiterals;
namespace gen = listy::generator;

// The sheets of a seed: `na_druh` of each kind, sound or each with one
// figure damaged (the same sheets either way).
std::vector<gen::Harok> harky(std::uint64_t seed, int na_druh, bool poskodit) {
    std::vector<gen::Harok> out;
    for (int druh = 0; druh < 5; ++druh)
        for (int j = 0; j < na_druh; ++j) {
            const int cislo = druh * na_druh + j;
            gen::Generator g(seed * 1000 + std::uint64_t(cislo), cislo);
            out.push_back(g.harok(druh, poskodit));
        }
    return out;
}

// The sheets written into `koren` (each in a folder of its own, so that no
// order context of another stands beside it) and converted in one run.
dxf2nc1_beh::Beh preved(const std::vector<gen::Harok>& hs, const QString& koren, const QString& out) {
    for (const gen::Harok& h : hs) {
        const QString d = QDir(koren).filePath(h.meno);
        QDir().mkpath(d);
        h.list.uloz(QDir(d).filePath(h.meno + u".dxf"_s));
    }
    return dxf2nc1_beh::spusti({u"-o"_s, out, koren});
}

void over(std::uint64_t seed, bool poskodit) {
    QTemporaryDir tmp0;
    QDir tmp(qEnvironmentVariableIsSet("VLB_GEN_NECHAJ") ? qEnvironmentVariable("VLB_GEN_NECHAJ") : tmp0.path());
    const std::vector<gen::Harok> hs = harky(seed, 3, poskodit);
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

TEST(Dxf2nc1Generovane, SoundSheetsAreWrittenExactly) { over(100, false); }

TEST(Dxf2nc1Generovane, ADamagedFigureIsNamed) { over(100, true); }

}  // namespace dxf2nc1_generovane_test
