// The engine's assembly: after it, every hook of every neighbour table the
// engine runs with is connected (except the few that are empty by design,
// each named here with its reason), the bill parser reads PDF tables, and
// the assembly is made once whichever threads ask for it first.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <QTemporaryDir>

#include "drawing/prevod/prevod.hpp"
#include "drawing/obrazok_originalu.hpp"
#include "flat/plochy/susedia.hpp"
#include "order/citacky.hpp"
#include "order/kusovnik_parser/parser/parser.hpp"
#include "order/kusovnik_parser/pdf_kusovnik.hpp"
#include "order/susedia.hpp"
#include "order/vypalky_dxf/kontext.hpp"

namespace {

using Haky = std::vector<std::pair<const char*, bool>>;

// Hooks that stay empty in the assembled engine, and why.
const std::map<std::string, std::string>& prazdne_zamerne() {
    static const std::map<std::string, std::string> m = {
        {"flat::Susedia::pohlady",
         "a test's replacement of the flat reader's view detection; empty, the reader runs its own"},
        {"flat::Susedia::rozsah",
         "a test's replacement of a view's extent; empty, the reader measures the view itself"},
        {"flat::Susedia::spracuj_diel",
         "a test's replacement of the part drawing interpreter; empty, the reader runs this build's"},
    };
    return m;
}

}  // namespace

TEST(Zostava, NoHookOfAnyNeighbourTableIsLeftEmpty) {
    const drawing::prevod::Citacky& c = order::uplne_citacky();
    const std::vector<std::pair<std::string, Haky>> tabulky = {
        {"drawing::prevod::Citacky", drawing::prevod::haky(c)},
        {"drawing::prevod::DiagnozaSluzby", drawing::prevod::haky(order::zostava().diagnoza)},
        {"order::vypalky_dxf::SusediaKontextu", order::vypalky_dxf::haky(order::zostava().kontext_vypalkov)},
        {"flat::Susedia", flat::plochy::haky(*flat::plochy::susedia())},
        {"order::Susedia", order::haky(*order::susedia())},
        {"drawing::obrazok_originalu::Susedia", drawing::obrazok_originalu::haky(*order::uplny_nahlad())},
    };
    std::set<std::string> videne;
    for (const auto& [tabulka, haky] : tabulky) {
        EXPECT_FALSE(haky.empty()) << tabulka;
        for (const auto& [meno, zapojeny] : haky) {
            const std::string cele = tabulka + "::" + meno;
            EXPECT_TRUE(videne.insert(cele).second) << cele << " is listed twice";
            if (const auto it = prazdne_zamerne().find(cele); it != prazdne_zamerne().end())
                EXPECT_FALSE(zapojeny) << cele << " is connected, but stays empty by design: " << it->second;
            else
                EXPECT_TRUE(zapojeny) << cele << " is not connected by the assembly";
        }
    }
    for (const auto& [meno, dovod] : prazdne_zamerne()) EXPECT_TRUE(videne.count(meno)) << meno << ": no such hook";

    // The bill parser's PDF table reader: a file that is not there is the
    // reader's error, no longer the missing reader's.
    QTemporaryDir dir;
    try {
        order::kusovnik_parser::read_pdf_table_rows(dir.filePath(QStringLiteral("nie_je.pdf")));
        ADD_FAILURE() << "a missing file read as a PDF bill";
    } catch (const order::kusovnik_parser::parser::MissingLibraryError& e) {
        ADD_FAILURE() << "the PDF table reader is not installed: " << e.what();
    } catch (const base::IOError&) {
    }
}

TEST(Zostava, ThreadsAskingAtOnceGetOneAssembly) {
    // Eight threads ask at the same moment: every one gets the same table,
    // and the process-wide tables they see afterwards are the assembled ones.
    constexpr int N = 8;
    std::vector<const drawing::prevod::Citacky*> tabulky(N, nullptr);
    // One byte per thread: the bits of a vector<bool> share words, and two
    // threads setting theirs at once lose one of them.
    std::vector<char> plochy(N, 0), objednavka(N, 0);
    {
        std::vector<std::jthread> vlakna;
        for (int i = 0; i < N; ++i)
            vlakna.emplace_back([&, i] {
                tabulky[size_t(i)] = &order::uplne_citacky();
                plochy[size_t(i)] = char(bool(flat::plochy::susedia()->riadky_tabuliek));
                objednavka[size_t(i)] = char(bool(order::susedia()->spracuj_otoc));
            });
    }
    for (int i = 0; i < N; ++i) {
        EXPECT_EQ(tabulky[size_t(i)], tabulky[0]) << i;
        EXPECT_TRUE(plochy[size_t(i)]) << i;
        EXPECT_TRUE(objednavka[size_t(i)]) << i;
    }
    EXPECT_EQ(order::uplny_nahlad().get(), order::uplny_nahlad().get());
}

TEST(Zostava, ATestsOwnTableOutlivesNoAssembly) {
    // A table a test sets for itself is in force while it lives, also when
    // the engine is assembled meanwhile; afterwards the assembled one is.
    {
        order::ZmenaSusedov z(order::Susedia{});
        flat::plochy::ZmenaSusedov zp(flat::plochy::Susedia{});
        (void)order::uplne_citacky();
        EXPECT_FALSE(order::susedia()->spracuj_otoc);
        EXPECT_FALSE(flat::plochy::susedia()->riadky_tabuliek);
    }
    EXPECT_TRUE(order::susedia()->spracuj_otoc);
    EXPECT_TRUE(flat::plochy::susedia()->riadky_tabuliek);
}
