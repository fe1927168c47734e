// View face classes, parts without NC1, weight per metre and the block
// entity walk.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/diery/diery_detail.hpp"
#include "drawing/poistka.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entity.hpp"
#include "profiles/core/profile_tables.hpp"

namespace dxf_diery_pravidla_test {

using namespace drawing::diery;

namespace {

using namespace Qt::StringLiterals;

const std::optional<QString> NIC = std::nullopt;

TEST(ViewFaces, ClassesEdgesAndMessages) {
    const std::optional<QString> V = u"v"_s, U = u"u"_s, P = u"p"_s, F = u"f"_s, X = u"x"_s;
    const std::optional<QString> D = u"dole"_s, H = u"hore"_s;
    const struct {
        const char* code;
        double H, h, b, tf, tw;
        int i;
        std::vector<double> lines;
        Trieda out;
    } cases[] = {
        {"L", 100, 100, 50, 8, 8, 0, {8}, {V, D, {}}},
        {"L", 101.5, 100, 50, 8, 8, 0, {93.5}, {V, H, {}}},  // exactly 1.5 off still matches
        {"L", 50, 100, 50, 8, 8, 1, {8.59}, {U, D, {}}},
        {"L",
         50,
         100,
         50,
         2.5,
         2.5,
         1,
         {3.1},
         {NIC, NIC, u"nenašla sa päta L (čiara hrúbky 2.5 pri okraji)"_s}},  // 0.6 off is too far
        {"L", 80, 80, 80, 8, 8, 0, {8}, {V, D, {}}},                         // equal legs: first view v ...
        {"L", 80, 80, 80, 8, 8, 2, {72}, {U, H, {}}},                        // ... later views u
        {"L", 80, 80, 80, 8, 8, 0, {8, 72}, {NIC, NIC, u"nenašla sa päta L (čiara hrúbky 8 pri okraji)"_s}},
        {"L", 70, 100, 50, 8, 8, 0, {8}, {NIC, NIC, u"výška 70.0 nie je rameno 100 ani 50"_s}},
        {"I", 200, 200, 100, 8.5, 5.6, 0, {}, {V, D, {}}},
        {"I", 100, 200, 100, 8.5, 5.6, 0, {}, {P, NIC, {}}},
        {"I", 200, 200, 200, 15, 9, 0, {95.5, 104.5}, {P, NIC, {}}},         // square: hidden web edges only
        {"I", 200, 200, 200, 15, 9, 0, {95.5, 104.5, 15, 185}, {V, D, {}}},  // with the flange faces
        {"I", 200, 200, 200, 15, 9, 0, {}, {P, NIC, {}}},         // square, bare: onto a flange, no hidden lines
        {"I", 200, 200, 200, 15, 9, 0, {15, 150}, {P, NIC, {}}},  // one flange face is a notch's floor
        {"U", 75, 200, 75, 11.5, 8.5, 0, {66.5}, {P, H, {}}},
        {"U", 75, 200, 75, 11.5, 8.5, 0, {}, {NIC, NIC, u"nenašiel sa chrbát U (čiara stojiny 8.5)"_s}},
        {"U", 100, 100, 100, 8, 6, 0, {}, {V, D, {}}},  // h = b: never tested for flange lines
        {"M", 100, 100, 100, 5, 5, 0, {}, {F, D, {}}},
        {"M", 100, 100, 100, 5, 5, 1, {}, {P, NIC, {}}},
        {"M", 60, 100, 60, 5, 5, 0, {}, {P, NIC, {}}},
        {"B", 200, 200, 10, 10, 10, 0, {}, {V, D, {}}},
        {"B", 10.4, 200, 10, 10, 10, 0, {}, {X, NIC, {}}},
        {"B", 11.2, 200, 10, 10, 10, 0, {}, {NIC, NIC, u"výška 11.2 nie je h=200 ani b=10"_s}},
        {"RO", 48.3, 48.3, 48.3, 3.6, 3.6, 1, {}, {X, D, {}}},
        {"RU", 20, 20, 20, 0, 0, 0, {}, {V, D, {}}},
        {"C", 150, 150, 50, 8, 6, 0, {}, {NIC, NIC, u"výška 150.0 nie je h=150 ani b=50"_s}},
        {"I", 300, 200, 100, 8.5, 5.6, 0, {}, {NIC, NIC, u"výška 300.0 nie je h=200 ani b=100"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(klasifikuj(base::to_q(c.code), c.H, c.h, c.b, c.tf, c.tw, c.i, c.lines), c.out)
            << c.code << " H " << c.H;
}

TEST(Excluded, FastenersAccessoriesGratings) {
    EXPECT_TRUE(je_spojovaci(u"  bolt_M16x60 "_s));
    for (const char* s : {"BOLT M16", "XNUT_A", ""}) EXPECT_FALSE(je_spojovaci(base::to_q(s))) << s;
    EXPECT_FALSE(je_spojovaci(NIC));
    for (const char* s : {"Reťaz 10", "Kľučka", "Ložisko 6204", "Koleno 90", "über_lock", "RETAZE", "SEILER"})
        EXPECT_TRUE(je_prislusenstvo(base::to_q(s))) << s;
    for (const char* s : {"HEB200", "PLATFORMLOCK", "ÜBERLOCK", "WHOSE", ""})
        EXPECT_FALSE(je_prislusenstvo(base::to_q(s))) << s;
    // A name the section lookup knows is never an accessory or fastener.
    EXPECT_TRUE(je_prislusenstvo(u"ROPE 20x10x2"_s));
    EXPECT_FALSE(je_prislusenstvo(u"FL100x10 LANO"_s));  // a flat bar first
    // A stand-in name holds the file's name, which is no statement of the drawing.
    EXPECT_FALSE(je_prislusenstvo(drawing::diery::ZASTUPNY_PROFIL + u"bearing_plate 160x119.2"_s));
    EXPECT_TRUE(je_prislusenstvo(u"bearing_plate 160x119.2"_s));
    EXPECT_TRUE(je_spojovaci(u"NUT_M20"_s));
    for (const char* s : {"P 30x3/30x19/Zn", "GV 25*2/33*11", "  SP30x3/34x38", "p 30X3/30x19"})
        EXPECT_TRUE(je_rost(base::to_q(s))) << s;
    for (const char* s : {"S235JR", "", "PGS 30x3/30x19", "P 30x3/30"}) EXPECT_FALSE(je_rost(base::to_q(s))) << s;
    EXPECT_FALSE(je_rost(NIC));

    Vysledok r(u"A"_s, 1, u"X"_s, 1);
    EXPECT_FALSE(vyradene(r));
    r.kontrola = {VYRADENE + u" (RETAZ)"_s, VYRADENE_KOLIENKO};
    EXPECT_TRUE(vyradene(r));
    r.kontrola << u"dĺžka nesedí — ručne"_s;
    EXPECT_FALSE(vyradene(r));
}

TEST(WeightPerMetre, FormulaAndSourcesInOrder) {
    EXPECT_NEAR(hmotnost_m(u"B"_s, 200, 0, 10, 0), 15.7, 1e-12);
    EXPECT_NEAR(hmotnost_m(u"I"_s, 200, 100, 5.6, 8.5), 21.38968, 1e-12);
    EXPECT_NEAR(hmotnost_m(u"L"_s, 100, 100, 0, 8), 12.0576, 1e-12);
    EXPECT_NEAR(hmotnost_m(u"I"_s, 10, 100, 5, 8), 12.56, 1e-12);
    EXPECT_NEAR(hmotnost_m(u"RU"_s, 20, 20, 0, 0), 2.4661502330, 1e-9);
    EXPECT_EQ(hmotnost_m(u"X"_s, 1, 1, 1, 1), 0.0);

    Vysledok i(u"I"_s, 1, u"IPE 200"_s, 1000);
    EXPECT_DOUBLE_EQ(vaha_nc1(i, u"IPE200"_s, u"I"_s).kgm, 22.4);  // the section table
    Vysledok lsp(u"L"_s, 1, u" LSP 35 "_s, 1000);
    const VahaNc1 k = vaha_nc1(lsp, u"LSP35"_s, u"I"_s);  // the strip catalogue wins
    EXPECT_DOUBLE_EQ(k.kgm, 1.601);
    EXPECT_EQ(k.nazov, u"LSP 35"_s);
    EXPECT_EQ(k.katalog, TEKLA_KATALOG().get(u"LSP35"_s));
    Vysledok c(u"C"_s, 1, u"C180x15"_s, 1000);
    EXPECT_DOUBLE_EQ(vaha_nc1(c, u"C180X15"_s, u"U"_s).kgm,
                     14.58);  // the channel table when the section table has nothing
    Vysledok b(u"B"_s, 1, u"PL 10x200"_s, 1000);
    b.h = 200, b.tw = 10;
    EXPECT_NEAR(vaha_nc1(b, u"PL10x200"_s, u"B"_s).kgm, 15.7, 1e-12);  // a plate from its dimensions
    Vysledok x(u"X"_s, 1, u"IPE 999"_s, 1000);
    x.h = 999, x.b = 300, x.tf = 20, x.tw = 10;
    // "IPE999" is unknown to the table: its fallback weight is never taken.
    EXPECT_DOUBLE_EQ(vaha_nc1(x, u"IPE999"_s, u"I"_s).kgm, hmotnost_m(u"I"_s, 999, 300, 10, 20));
}

// The header weight of a hollow section counts its rounded corners: the
// area 2t(h + b − 2t) − (4 − π)(ro² − ri²) with the standard's radii
// (cold-formed EN 10219: ro = 2t up to 6 mm, 2.5t up to 10, 3t above, ri =
// ro − t; hot-finished EN 10210: ro = 1.5t, ri = t).
TEST(WeightPerMetre, HollowSectionsWithTheirCornerRadii) {
    const double K = 0.00785, k4 = 4.0 - std::numbers::pi;
    // By dimensions alone: cold-formed. The HSS 51×51×4.8 of a real NC1
    // file (50.8, 4.78; ro 9.56, ri 4.78): its own header says 6.450.
    const double hss = (2 * 4.78 * (101.6 - 9.56) - k4 * (9.56 * 9.56 - 4.78 * 4.78)) * K;
    EXPECT_NEAR(hmotnost_m(u"M"_s, 50.8, 50.8, 4.78, 4.78), hss, 1e-9);
    EXPECT_NEAR(hss, 6.450, 0.01);
    EXPECT_NEAR(hmotnost_m(u"M"_s, 100, 100, 8, 8), (2 * 8 * 184 - k4 * (400 - 144)) * K, 1e-9);      // 2.5t
    EXPECT_NEAR(hmotnost_m(u"M"_s, 200, 100, 12, 12), (2 * 12 * 276 - k4 * (1296 - 576)) * K, 1e-9);  // 3t
    // By name: SHS/RHS are the hot-finished make, CF… the cold-formed one.
    Vysledok shs(u"S"_s, 1, u"SHS100*5"_s, 1000);
    shs.h = shs.b = 100, shs.tw = shs.tf = 5;
    EXPECT_NEAR(vaha_nc1(shs, u"SHS100*5"_s, u"M"_s).kgm, (1900 - k4 * (56.25 - 25)) * K, 1e-6);  // 14.70
    Vysledok cf = shs;
    cf.profil = u"CFSHS100*5"_s;
    EXPECT_NEAR(vaha_nc1(cf, u"CFSHS100*5"_s, u"M"_s).kgm, (1900 - k4 * (100 - 25)) * K, 1e-6);  // 14.41
    Vysledok hs(u"H"_s, 1, u"HSS51X51X4.8"_s, 2259.98);
    hs.h = hs.b = 50.8, hs.tw = hs.tf = 4.78;
    EXPECT_NEAR(vaha_nc1(hs, u"HSS51X51X4.8"_s, u"M"_s).kgm, 6.450, 0.01);
}

TEST(BlockWalk, DepthFirstWhereTheReferencesPlaceTheirBlocks) {
    auto doc = dxf::entities::Document::new_document();
    auto* a = doc->blocks().new_block(u"A"_s);
    auto* b = doc->blocks().new_block(u"B"_s);
    auto* c = doc->blocks().new_block(u"C"_s);
    auto* e = doc->blocks().new_block(u"E"_s);
    a->add_line({0, 0, 0}, {1, 0, 0});
    a->add_blockref(u"B"_s, {100, 100, 0}, {{"rotation", 90.0}});
    a->add_arc({0, 0, 0}, 1, 0, 90);
    b->add_circle({5, 5, 0}, 1);
    b->add_blockref(u"C"_s, {7, 7, 0}, {{"xscale", 2.0}, {"yscale", 2.0}, {"zscale", 2.0}});
    b->add_circle({6, 6, 0}, 1);
    c->add_point({9, 9, 0});
    c->add_blockref(u"E"_s, {0, 0, 0},
                    {{"column_count", 2}, {"row_count", 2}, {"column_spacing", 10.0}, {"row_spacing", 20.0}});
    e->add_point({1, 0, 0});
    const dxf::tools::KeptLeaves obsah = _ents(*doc, u"A"_s);
    QStringList typy;
    for (const dxf::entities::Entity* x : obsah.entities)
        typy << QString::fromLatin1(x->dxftype().data(), x->dxftype().size());
    EXPECT_EQ(typy, (QStringList{u"LINE"_s, u"CIRCLE"_s, u"POINT"_s, u"POINT"_s, u"POINT"_s, u"POINT"_s, u"POINT"_s,
                                 u"CIRCLE"_s, u"ARC"_s}));
    // By hand: B turned by 90 degrees about (100, 100), C scaled 2 at (7, 7)
    // of B, E's copies 10 apart along C's x and 20 along its y.
    const auto bod = [&](std::size_t i, const char* kde) {
        const dxf::tags::Vec3 p = obsah.entities[i]->dxf().get_vec3(kde);
        return std::pair{std::round(p.x * 1e6) / 1e6, std::round(p.y * 1e6) / 1e6};
    };
    using P = std::pair<double, double>;
    EXPECT_EQ(bod(1, "center"), (P{95.0, 105.0}));                   // (5, 5) of B
    EXPECT_EQ(bod(2, "location"), (P{100.0 - 25.0, 100.0 + 25.0}));  // (7 + 18, 7 + 18) of B
    EXPECT_EQ(bod(3, "location"), (P{100.0 - 7.0, 100.0 + 9.0}));    // (7 + 2, 7) of B
    EXPECT_EQ(bod(4, "location"), (P{100.0 - 7.0, 100.0 + 29.0}));   // (7 + 22, 7) of B
    EXPECT_EQ(bod(5, "location"), (P{100.0 - 47.0, 100.0 + 9.0}));   // (7 + 2, 7 + 40) of B
    EXPECT_EQ(bod(6, "location"), (P{100.0 - 47.0, 100.0 + 29.0}));  // (7 + 22, 7 + 40) of B
    EXPECT_EQ(bod(7, "center"), (P{94.0, 106.0}));

    // A block that inserts itself is walked once on its path; a path deeper
    // than the guard allows is refused, never walked on.
    c->add_blockref(u"A"_s, {0, 0, 0});
    EXPECT_EQ(_ents(*doc, u"A"_s).entities.size(), obsah.entities.size());
    auto* hlbka = doc->blocks().new_block(u"D0"_s);
    for (int i = 1; i <= drawing::poistka::MAX_HLBKA; ++i) {
        hlbka->add_blockref(QStringLiteral("D%1").arg(i), {1, 0, 0});
        hlbka = doc->blocks().new_block(QStringLiteral("D%1").arg(i));
    }
    hlbka->add_point({0, 0, 0});
    EXPECT_THROW(_ents(*doc, u"D0"_s), drawing::ChybaZlozitosti);
    EXPECT_EQ(_ents(*doc, u"D1"_s).entities.size(), 1u);  // one block fewer: within the limit

    auto* f = doc->blocks().new_block(u"F"_s);
    f->add_line({0, 0, 0}, {1, 1, 0});
    f->add_blockref(u"MISSING"_s, {0, 0, 0});
    f->add_line({0, 0, 0}, {2, 2, 0});
    QStringList videne;
    EXPECT_THROW(_ents(*doc, u"F"_s, [&](const dxf::entities::Entity&) { return videne << u"x"_s, true; }),
                 base::Error);
    EXPECT_EQ(videne.size(), 1);  // the entities before the missing block were delivered
    EXPECT_THROW(_ents(*doc, u"NONE"_s), base::Error);
}

}  // namespace

}  // namespace dxf_diery_pravidla_test
