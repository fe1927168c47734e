// The static block-expansion guard, the blocks an entity expands, and the
// expansion budget.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "drawing/poistka.hpp"
#include "drawing/poistka_detail.hpp"
#include "drawing/preklad.hpp"
#include "dxf/dxf.hpp"
#include "testsupport/qt_print.hpp"

namespace dp = drawing::poistka;

namespace dxf_poistka_test {

namespace {

using namespace Qt::StringLiterals;

struct DxfPoistkaVykres {
    std::unique_ptr<dxf::entities::Document> doc = dxf::entities::Document::new_document();
    dxf::entities::Layout& msp = doc->modelspace();

    dxf::entities::BlockLayout& blok(const QString& meno, int ciary = 0) {
        dxf::entities::BlockLayout* b = doc->blocks().get(meno);
        if (!b) b = doc->blocks().new_block(meno);
        for (int i = 0; i < ciary; ++i) b->add_line({0, 0, 0}, {1, double(i), 0});
        return *b;
    }
    static dxf::entities::Entity* vloz(dxf::entities::BaseLayout& kam, const QString& meno, int kolko = 1,
                                       long long r = 0, long long c = 0) {
        dxf::entities::Entity* e = nullptr;
        for (int i = 0; i < kolko; ++i) {
            dxf::entities::AttrList a;
            if (r) a.push_back({"row_count", r});
            if (c) a.push_back({"column_count", c});
            e = kam.add_blockref(meno, {0, 0, 0}, a);
        }
        return e;
    }
    // A chain of n nested blocks below the model space: L1 inserts L2 ...
    void retaz(int n) {
        for (int i = 1; i <= n; ++i) {
            blok(QString("L%1").arg(i), 1);
            if (i > 1) vloz(blok(QString("L%1").arg(i - 1)), QString("L%1").arg(i));
        }
        vloz(msp, "L1");
    }
};

// The message of a refused count, or "" when the drawing is accepted.
QString sprava(const DxfPoistkaVykres& v, const QString& nazov = "plech.dxf", int hlbka = dp::MAX_HLBKA,
               uint64_t entit = dp::MAX_ENTIT, uint64_t minsert = dp::MAX_MINSERT) {
    try {
        dp::spocitaj(*v.doc, nazov, hlbka, entit, minsert);
        return {};
    } catch (const drawing::ChybaZlozitosti& e) {
        EXPECT_EQ(e.type_name(), "ChybaZlozitosti");
        return e.reason();
    }
}

const QString kEntit =
    u"Výkres „plech.dxf“ obsahuje príliš zložité vnorené bloky (po rozbalení by mal viac ako 250000 prvkov, čo je " u"limit). Mohol by zaplniť pamäť počítača, preto sa neotvára. Rozložte bloky v CAD programe (EXPLODE / BURST), " u"výkres zjednodušte a uložte znova."_s;

TEST(DxfPoistka, CountsOfTheStaticGuard) {
    const struct {
        const char* nazov;
        std::function<void(DxfPoistkaVykres&)> stavba;
        uint64_t pocet;
    } cases[] = {
        {"no references", [](DxfPoistkaVykres& v) { v.msp.add_line({0, 0, 0}, {1, 1, 0}); }, 0},
        {"flat entities of a layout are not counted",
         [](DxfPoistkaVykres& v) {
             for (int i = 0; i < 300000; ++i) v.msp.add_point({0, 0, 0});
         },
         0},
        {"1000 inserts of a 100-line block",
         [](DxfPoistkaVykres& v) { v.blok("B", 100), DxfPoistkaVykres::vloz(v.msp, "B", 1000); }, 101000},
        {"2500 inserts of a 99-line block", [](DxfPoistkaVykres& v) { v.blok("B", 99), DxfPoistkaVykres::vloz(v.msp, "B", 2500); }, 250000},
        {"two layouts of 200000 each",
         [](DxfPoistkaVykres& v) {
             v.blok("B", 99);
             DxfPoistkaVykres::vloz(v.msp, "B", 2000);
             DxfPoistkaVykres::vloz(*v.doc->layout("Layout1"), "B", 2000);
         },
         200000},
        {"an insert of a missing block counts one", [](DxfPoistkaVykres& v) { DxfPoistkaVykres::vloz(v.msp, "NIE", 3); }, 3},
        {"a diamond counts its bottom block once per path",
         [](DxfPoistkaVykres& v) {
             v.blok("D", 10);
             DxfPoistkaVykres::vloz(v.blok("B"), "D");
             DxfPoistkaVykres::vloz(v.blok("C"), "D");
             DxfPoistkaVykres::vloz(v.blok("A"), "B");
             DxfPoistkaVykres::vloz(v.blok("A"), "C");
             DxfPoistkaVykres::vloz(v.msp, "A");
         },
         25},
        {"MINSERT of 100 x 100 of a 20-line block",
         [](DxfPoistkaVykres& v) { v.blok("B", 20), DxfPoistkaVykres::vloz(v.msp, "B", 1, 100, 100); }, 1 + 10000 * 20},
        {"16 nested levels", [](DxfPoistkaVykres& v) { v.retaz(16); }, 16 + 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nazov);
        DxfPoistkaVykres v;
        c.stavba(v);
        EXPECT_EQ(dp::spocitaj(*v.doc, "plech.dxf"), c.pocet);
        EXPECT_NO_THROW(dp::skontroluj(*v.doc, "/x/plech.dxf"));
    }
}

TEST(DxfPoistka, RefusalsAndTheirMessages) {
    const QString hlbka = u"Výkres „plech.dxf“ obsahuje príliš hlboko vnorené bloky (zanorenie viac než 16 úrovní). " u"Mohol by zaplniť pamäť počítača, preto sa neotvára. Rozložte bloky v CAD programe (EXPLODE " u"/ BURST), výkres zjednodušte a uložte znova."_s;
    auto minsert = [](const char* r, const char* c, const char* k) {
        return u"Výkres „plech.dxf“ obsahuje pole blokov (MINSERT) s %1 × %2 = %3 kópiami, limit je 10000. Pole " u"rozložte alebo zmenšite v CAD programe a uložte znova."_s
            .arg(r, c, k);
    };
    auto cyklus = [](const char* blok, const char* cesta) {
        return u"Výkres „plech.dxf“ je poškodený: blok „%1“ sa odkazuje sám na seba (cyklus %2). Opravte ho v CAD " u"programe."_s
            .arg(base::to_q(blok), base::to_q(cesta));
    };
    const struct {
        const char* nazov;
        std::function<void(DxfPoistkaVykres&)> stavba;
        QString sprava;
    } cases[] = {
        {"2501 inserts of a 99-line block", [](DxfPoistkaVykres& v) { v.blok("B", 99), DxfPoistkaVykres::vloz(v.msp, "B", 2501); }, kEntit},
        {"a 300000-line block inserted once", [](DxfPoistkaVykres& v) { v.blok("B", 300000), DxfPoistkaVykres::vloz(v.msp, "B"); },
         kEntit},
        {"MINSERT of 100 x 101", [](DxfPoistkaVykres& v) { v.blok("B", 1), DxfPoistkaVykres::vloz(v.msp, "B", 1, 100, 101); },
         minsert("100", "101", "10100")},
        {"MINSERT of a missing block", [](DxfPoistkaVykres& v) { DxfPoistkaVykres::vloz(v.msp, "NIE", 1, 101, 100); },
         minsert("101", "100", "10100")},
        {"counts whose product leaves 32 bits", [](DxfPoistkaVykres& v) { DxfPoistkaVykres::vloz(v.msp, "NIE", 1, 2000000000, 2000000000); },
         minsert("2000000000", "2000000000", "4000000000000000000")},
        {"the array test comes before the cycle of its block",
         [](DxfPoistkaVykres& v) { DxfPoistkaVykres::vloz(v.blok("A"), "A"), DxfPoistkaVykres::vloz(v.msp, "A", 1, 200, 200); },
         minsert("200", "200", "40000")},
        {"a block inserting itself", [](DxfPoistkaVykres& v) { DxfPoistkaVykres::vloz(v.blok("A", 1), "A"), DxfPoistkaVykres::vloz(v.msp, "A"); },
         cyklus("A", "A > A")},
        {"a chain back to its start",
         [](DxfPoistkaVykres& v) {
             DxfPoistkaVykres::vloz(v.blok("A"), "B");
             DxfPoistkaVykres::vloz(v.blok("B"), "C");
             DxfPoistkaVykres::vloz(v.blok("C"), "A");
             DxfPoistkaVykres::vloz(v.msp, "A");
         },
         cyklus("A", "A > B > C > A")},
        {"a cycle entered from its middle",
         [](DxfPoistkaVykres& v) {
             DxfPoistkaVykres::vloz(v.blok("X"), "A");
             DxfPoistkaVykres::vloz(v.blok("A"), "B");
             DxfPoistkaVykres::vloz(v.blok("B"), "A");
             DxfPoistkaVykres::vloz(v.msp, "X");
         },
         cyklus("A", "A > B > A")},
        {"17 nested levels", [](DxfPoistkaVykres& v) { v.retaz(17); }, hlbka},
        {"deep levels are refused before a cycle closes",
         [](DxfPoistkaVykres& v) {
             v.retaz(17);
             DxfPoistkaVykres::vloz(v.blok("L17"), "L1");
         },
         hlbka},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nazov);
        DxfPoistkaVykres v;
        c.stavba(v);
        EXPECT_EQ(sprava(v), c.sprava);
        // Nothing is kept between checks: a second one refuses the same way.
        EXPECT_EQ(sprava(v), c.sprava);
    }
}

TEST(DxfPoistka, TheMemoIsSharedAndComesBeforeTheDepthTest) {
    // X is counted from the model space first; reached again below three
    // levels (limit 3) it is taken from the memo without a depth test.
    DxfPoistkaVykres v;
    v.blok("X", 5);
    DxfPoistkaVykres::vloz(v.msp, "X");
    DxfPoistkaVykres::vloz(v.blok("A"), "B");
    DxfPoistkaVykres::vloz(v.blok("B"), "C");
    DxfPoistkaVykres::vloz(v.blok("C"), "X");
    DxfPoistkaVykres::vloz(v.msp, "A");
    EXPECT_EQ(sprava(v, "plech.dxf", 3), QString());
    EXPECT_EQ(dp::spocitaj(*v.doc, "", 3), 6u + 9u);
    // Without the first reference the same path is too deep.
    DxfPoistkaVykres w;
    w.blok("X", 5);
    DxfPoistkaVykres::vloz(w.blok("A"), "B");
    DxfPoistkaVykres::vloz(w.blok("B"), "C");
    DxfPoistkaVykres::vloz(w.blok("C"), "X");
    DxfPoistkaVykres::vloz(w.msp, "A");
    EXPECT_NE(sprava(w, "plech.dxf", 3), QString());

    // The limit applies to each layout and to each block's own sum.
    DxfPoistkaVykres z;
    z.blok("B", 30);
    DxfPoistkaVykres::vloz(z.msp, "B");
    EXPECT_EQ(sprava(z, "p.dxf", 16, 31), QString());
    EXPECT_NE(sprava(z, "p.dxf", 16, 30), QString());
}

TEST(DxfPoistka, MessagesNameTheFileByItsLastComponent) {
    DxfPoistkaVykres v;
    DxfPoistkaVykres::vloz(v.blok("A"), "A");
    DxfPoistkaVykres::vloz(v.msp, "A");
    const struct {
        const char* nazov;
        const char* meno;
    } cases[] = {{"/zakazky/7/plech.dxf", "plech.dxf"}, {"plech.dxf", "plech.dxf"}, {"", ""}, {"/a/b/", ""}};
    for (const auto& c : cases) {
        try {
            dp::skontroluj(*v.doc, base::to_q(c.nazov));
            ADD_FAILURE() << c.nazov;
        } catch (const drawing::ChybaZlozitosti& e) {
            EXPECT_TRUE(e.reason().startsWith(u"Výkres „%1“ je poškodený"_s.arg(base::to_q(c.meno)))) << e.what();
        }
    }
    // Messages are translated with their placeholders unfilled and filled
    // in the translation.
    drawing::nastav_prekladac([](const QString& t) {
        return t.startsWith(u"Výkres „{meno}“ je poškodený"_s) ? QStringLiteral("Drawing {meno}: cycle {cesta} at {blok}")
                                                                 : QString();
    });
    EXPECT_EQ(dp::_text_cyklus("a.dxf", "B", "B > B"), QStringLiteral("Drawing a.dxf: cycle B > B at B"));
    EXPECT_TRUE(dp::_text_hlbka("a.dxf", 16).startsWith(u"Výkres „a.dxf“"_s));
    drawing::nastav_prekladac({});
    // The placeholders are filled once: a file name that looks like one stays.
    EXPECT_TRUE(dp::_text_hlbka("{max}.dxf", 16).startsWith(u"Výkres „{max}.dxf“ obsahuje"_s));
}

TEST(DxfPoistka, BlocksAnEntityExpands) {
    DxfPoistkaVykres v;
    dxf::entities::BlockLayout& okno = v.blok("Okno", 1);
    dxf::entities::BlockLayout& strasse = v.blok(u"Straße"_s, 1);
    dxf::entities::BlockLayout& strasse2 = v.blok(u"STRASSE"_s, 1);
    dxf::entities::BlockLayout& geo = v.blok("*D1", 1);
    dxf::entities::BlockLayout& sipka = v.blok("_ArchTick", 1);
    dxf::entities::BlockLayout& sipka2 = v.blok("_Dot", 1);
    dxf::entities::BlockLayout& tabulka = v.blok("*T1", 1);
    dxf::entities::Entity* standard = v.doc->dimstyles().get("Standard");
    ASSERT_TRUE(standard);
    standard->dxf().set("dimblk_handle", sipka.block_record_handle());
    // A handle of something other than a block record is skipped.
    standard->dxf().set("dimblk1_handle", v.doc->layers().get("0")->handle());
    standard->dxf().set("dimblk2_handle", sipka2.block_record_handle());
    v.doc->dimstyles().add("Iny");

    using R = std::vector<dp::Odkaz>;
    auto dim = [&](const char* geometry, const char* style) {
        dxf::entities::AttrList a;
        if (geometry) a.push_back({"geometry", base::to_q(geometry)});
        if (style) a.push_back({"dimstyle", base::to_q(style)});
        return v.msp.new_entity("DIMENSION", a);
    };
    const struct {
        const char* nazov;
        dxf::entities::Entity* e;
        R odkazy;
    } cases[] = {
        {"a line", v.msp.add_line({0, 0, 0}, {1, 0, 0}), R{}},
        {"a text", v.msp.add_text("t"), R{}},
        {"a plain insert", DxfPoistkaVykres::vloz(v.msp, "Okno"), R{{&okno, 1}}},
        {"the name in other case", DxfPoistkaVykres::vloz(v.msp, "OKNO"), R{{&okno, 1}}},
        {"sharp s stays", DxfPoistkaVykres::vloz(v.msp, u"Straße"_s), R{{&strasse, 1}}},
        {"its capital spelling is another block", DxfPoistkaVykres::vloz(v.msp, "STRASSE"), R{{&strasse2, 1}}},
        {"a missing block", DxfPoistkaVykres::vloz(v.msp, "Dvere"), R{}},
        {"a MINSERT of 3 x 4", DxfPoistkaVykres::vloz(v.msp, "Okno", 1, 3, 4), R{{&okno, 12}}},
        {"rows 0 and columns 5", DxfPoistkaVykres::vloz(v.msp, "Okno", 1, 0, 5), R{{&okno, 5}}},
        {"negative rows", DxfPoistkaVykres::vloz(v.msp, "Okno", 1, -3, 2), R{{&okno, 2}}},
        {"a dimension with its geometry block", dim("*D1", nullptr), R{{&geo, 1}}},
        {"a dimension without geometry: the style's arrows twice", dim(nullptr, nullptr),
         R{{&sipka, 2}, {&sipka2, 2}}},
        {"a dimension naming a missing geometry block", dim("*D9", "Standard"), R{{&sipka, 2}, {&sipka2, 2}}},
        {"a dimension of a style without arrows", dim(nullptr, "Iny"), R{}},
        {"a dimension of a missing style", dim(nullptr, "Ziadny"), R{}},
        {"a leader: the style's arrows always", v.msp.new_entity("LEADER"), R{{&sipka, 2}, {&sipka2, 2}}},
        {"a table: its block, not its geometry",
         v.msp.new_entity("ACAD_TABLE", {{"block_record_handle", tabulka.block_record_handle()}, {"geometry", "Okno"}}),
         R{{&tabulka, 1}}},
        {"a table without a block: its geometry", v.msp.new_entity("ACAD_TABLE", {{"geometry", "Okno"}}),
         R{{&okno, 1}}},
    };
    for (const auto& c : cases) EXPECT_EQ(dp::odkazy(*v.doc, *c.e), c.odkazy) << c.nazov;

    const struct {
        long long r, c;
        std::pair<long long, long long> pole;
    } polia[] = {{0, 0, {1, 1}}, {3, 4, {3, 4}}, {0, 5, {1, 5}}, {-3, 2, {1, 2}}, {7, -1, {7, 1}}};
    for (const auto& p : polia)
        EXPECT_EQ(dp::_pole(*DxfPoistkaVykres::vloz(v.msp, "Okno", 1, p.r, p.c)), p.pole) << p.r << " " << p.c;
}

TEST(DxfPoistka, MultileaderBlocksAndItsStyle) {
    // A multileader's own blocks once, its style's blocks twice. The style is
    // an object, written into the file by hand.
    DxfPoistkaVykres v;
    const QString obsah = v.blok("Obsah", 1).block_record_handle();
    const QString sipka = v.blok("Sipka", 1).block_record_handle();
    const QString styl_blok = v.blok("StylBlok", 1).block_record_handle();
    v.msp.new_entity("MULTILEADER", {{"block_record_handle", obsah}, {"style_handle", QString("ABCD0")}});
    std::string text = v.doc->to_dxf().toStdString();
    const std::string styl = "0\nMLEADERSTYLE\n5\nABCD0\n100\nAcDbMLeaderStyle\n341\n" + sipka.toStdString() +
                             "\n343\n" + styl_blok.toStdString() + "\n";
    const size_t objekty = text.find("OBJECTS\n");
    ASSERT_NE(objekty, std::string::npos);
    const size_t koniec = text.find("0\nENDSEC", objekty);
    text.insert(koniec, styl);
    auto doc = dxf::entities::read_bytes(text);
    const dxf::entities::Entity* ml = doc->modelspace().query("MULTILEADER").at(0);
    EXPECT_EQ(dp::odkazy(*doc, *ml), (std::vector<dp::Odkaz>{{doc->blocks().get("Obsah"), 1},
                                                              {doc->blocks().get("StylBlok"), 2},
                                                              {doc->blocks().get("Sipka"), 2}}));
}

TEST(DxfPoistka, BombsBehindStyleArrowsAndMultileaderBlocks) {
    // Every place where the DXF library expands a block counts: a dimension
    // style's arrow blocks named by name (DIMBLK, DIMBLK1, DIMBLK2) or by
    // handle (DIMLDRBLK), a leader's own style override of its arrow block
    // (DIMLDRBLK in its XDATA), a multileader's content block in its context
    // data and the arrow block of one of its leader lines. Each case is built
    // once with a harmless block of 10 lines (its exact count) and once with
    // a bomb: 300 inserts of a 1000-line block, 300300 entities.
    auto styl = [](const char* attr, bool meno) {
        return [attr, meno](DxfPoistkaVykres& v, dxf::entities::BlockLayout& b) {
            dxf::entities::Entity* standard = v.doc->dimstyles().get("Standard");
            standard->dxf().set(attr, meno ? b.name() : b.block_record_handle());
            return standard;
        };
    };
    auto multileader = [](std::vector<dxf::tags::RawTag> (*tagy)(const std::string&)) {
        return [tagy](DxfPoistkaVykres& v, dxf::entities::BlockLayout& b) {
            dxf::entities::Entity* ml = v.msp.new_entity("MULTILEADER", {{"content_type", 1LL}});
            ml->raw_tags_for_update() = tagy(b.block_record_handle().toStdString());
            return ml;
        };
    };
    auto prepis_sipky = [](DxfPoistkaVykres& v, dxf::entities::BlockLayout& b) {
        dxf::entities::Entity* leader = v.msp.new_entity("LEADER");
        leader->as<dxf::entities::Leader>()->vertices_for_update() = {{0, 0, 0}, {10, 5, 0}};
        dxf::tools::DimStyleOverride ov(*leader);
        ov.set("dimldrblk_handle", b.block_record_handle());
        ov.commit();
        return leader;
    };
    const struct {
        const char* nazov;
        const char* entita;  // the referring entity put into the model space, or nullptr
        std::function<dxf::entities::Entity*(DxfPoistkaVykres&, dxf::entities::BlockLayout&)> odkaz;
        uint64_t pocet;  // with the harmless block: the reference itself and its expansion
    } cases[] = {
        {"DIMBLK by name", "DIMENSION", styl("dimblk", true), 1 + 2 * 10},
        {"DIMBLK1 by name", "DIMENSION", styl("dimblk1", true), 1 + 2 * 10},
        {"DIMBLK2 by name", "DIMENSION", styl("dimblk2", true), 1 + 2 * 10},
        {"DIMBLK by handle", "DIMENSION", styl("dimblk_handle", false), 1 + 2 * 10},
        {"DIMLDRBLK of a leader", "LEADER", styl("dimldrblk_handle", false), 1 + 2 * 10},
        {"DIMLDRBLK in a leader's own style override", nullptr, prepis_sipky, 1 + 10},
        {"multileader content in its context data", nullptr, multileader([](const std::string& h) {
             return std::vector<dxf::tags::RawTag>{{300, "CONTEXT_DATA{"}, {296, "1"}, {341, h}, {301, "}"}};
         }),
         1 + 10},
        {"arrow block of one leader line", nullptr, multileader([](const std::string& h) {
             return std::vector<dxf::tags::RawTag>{{300, "CONTEXT_DATA{"},
                                                   {302, "LEADER{"},
                                                   {304, "LEADER_LINE{"},
                                                   {91, "0"},
                                                   {305, "}"},
                                                   {303, "}"},
                                                   {301, "}"},
                                                   {94, "0"},
                                                   {345, h}};
         }),
         1 + 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nazov);
        for (const bool bomba : {false, true}) {
            DxfPoistkaVykres v;
            dxf::entities::BlockLayout& ciel = v.blok(bomba ? "BOMBA" : "Sipka", bomba ? 0 : 10);
            if (bomba) {
                v.blok("Tisic", 1000);
                DxfPoistkaVykres::vloz(ciel, "Tisic", 300);
            }
            c.odkaz(v, ciel);
            if (c.entita) v.msp.new_entity(c.entita);
            if (bomba) {
                EXPECT_EQ(sprava(v), kEntit);
            } else {
                EXPECT_EQ(dp::spocitaj(*v.doc, "plech.dxf"), c.pocet);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Budget

struct FalosneHodiny {
    double teraz = 0;
    int citania = 0;
    dp::Hodiny hodiny() {
        return [this] {
            ++citania;
            return teraz;
        };
    }
};

TEST(DxfPoistka, TheBudgetCountsElementsAndReadsTheClockEvery256) {
    const QString rozpocet = u"Výkres „plech.dxf“ sa pri meraní alebo kreslení rozbalil na príliš veľa prvkov (alebo " u"trvá príliš dlho), preto sa spracovanie zastavilo. Rozložte bloky v CAD programe " u"(EXPLODE / BURST), výkres zjednodušte a uložte znova."_s;
    {
        dp::Rozpocet r("plech.dxf");
        EXPECT_EQ(r.max_poloziek, 500000u);
        EXPECT_EQ(r.max_cas_s, 120.0);
        for (int i = 0; i < 500000; ++i) r.tik();
        try {
            r.tik();
            FAIL();
        } catch (const drawing::ChybaZlozitosti& e) {
            EXPECT_EQ(e.reason(), rozpocet);
        }
    }
    {
        FalosneHodiny h;
        dp::Rozpocet r("x", std::nullopt, std::nullopt, h.hodiny());
        EXPECT_EQ(h.citania, 1);
        h.teraz = 1000;  // long past the limit
        for (int i = 0; i < 255; ++i) r.tik();
        EXPECT_EQ(h.citania, 1);
        EXPECT_THROW(r.tik(), drawing::ChybaZlozitosti);
        EXPECT_EQ(h.citania, 2);
    }
    {
        FalosneHodiny h;
        dp::Rozpocet r("x", 10000, 120.0, h.hodiny());
        h.teraz = 120.0;  // not past the limit yet
        r.tik(256);
        EXPECT_EQ(h.citania, 2);
        r.tik(250);
        h.teraz = 500;
        r.tik(10);  // 516 steps over 512: no reading
        EXPECT_EQ(h.citania, 2);
        EXPECT_THROW(r.tik(508), drawing::ChybaZlozitosti);  // 1024
        EXPECT_EQ(h.citania, 3);
    }
}

TEST(DxfPoistka, WatchedWalksStopBeforeTheElementOverTheLimit) {
    dp::Rozpocet r("", 3);
    std::vector<int> videne;
    const std::vector<int> prvky = {1, 2, 3, 4, 5};
    try {
        r.sleduj(prvky, [&](int x) { videne.push_back(x); });
        FAIL();
    } catch (const drawing::ChybaZlozitosti& e) {
        EXPECT_TRUE(e.reason().startsWith(u"Výkres „“ sa pri meraní"_s));
    }
    EXPECT_EQ(videne, (std::vector<int>{1, 2, 3}));
    // A renewed budget has the same name and limits and starts from zero.
    const dp::Rozpocet n = r.obnoveny();
    EXPECT_EQ(n.pocet, 0u);
    EXPECT_EQ(n.max_poloziek, 3u);
}

}  // namespace

}  // namespace dxf_poistka_test
