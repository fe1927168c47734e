// View face classes, parts without NC1, weight per metre and the block
// entity walk.

#include <gtest/gtest.h>

#include <numbers>

#include "drawing/diery/diery.hpp"
#include "dxf/document.hpp"
#include "dxf/entity.hpp"
#include "profiles/core/profile_tables.hpp"

using namespace dxf_diery;

namespace {

QString dxf_diery_pravidla_q(const char* s) { return QString::fromUtf8(s); }
const std::optional<QString> NIC = std::nullopt;

TEST(ViewFaces, ClassesEdgesAndMessages) {
    const std::optional<QString> V = dxf_diery_pravidla_q("v"), U = dxf_diery_pravidla_q("u"), P = dxf_diery_pravidla_q("p"), F = dxf_diery_pravidla_q("f"), X = dxf_diery_pravidla_q("x");
    const std::optional<QString> D = dxf_diery_pravidla_q("dole"), H = dxf_diery_pravidla_q("hore");
    const struct {
        const char* code;
        double H, h, b, tf, tw;
        int i;
        std::vector<double> lines;
        Trieda out;
    } cases[] = {
        {"L", 100, 100, 50, 8, 8, 0, {8}, {V, D, {}}},
        {"L", 101.5, 100, 50, 8, 8, 0, {93.5}, {V, H, {}}},          // exactly 1.5 off still matches
        {"L", 50, 100, 50, 8, 8, 1, {8.59}, {U, D, {}}},
        {"L", 50, 100, 50, 2.5, 2.5, 1, {3.1}, {NIC, NIC, dxf_diery_pravidla_q("nenašla sa päta L (čiara hrúbky 2.5 pri okraji)")}},  // 0.6 off is too far
        {"L", 80, 80, 80, 8, 8, 0, {8}, {V, D, {}}},                // equal legs: first view v ...
        {"L", 80, 80, 80, 8, 8, 2, {72}, {U, H, {}}},               // ... later views u
        {"L", 80, 80, 80, 8, 8, 0, {8, 72}, {NIC, NIC, dxf_diery_pravidla_q("nenašla sa päta L (čiara hrúbky 8 pri okraji)")}},
        {"L", 70, 100, 50, 8, 8, 0, {8}, {NIC, NIC, dxf_diery_pravidla_q("výška 70.0 nie je rameno 100 ani 50")}},
        {"I", 200, 200, 100, 8.5, 5.6, 0, {}, {V, D, {}}},
        {"I", 100, 200, 100, 8.5, 5.6, 0, {}, {P, NIC, {}}},
        {"I", 200, 200, 200, 15, 9, 0, {95.5, 104.5}, {P, NIC, {}}},          // square: hidden web edges only
        {"I", 200, 200, 200, 15, 9, 0, {95.5, 104.5, 15, 185}, {V, D, {}}},    // with the flange faces
        {"I", 200, 200, 200, 15, 9, 0, {}, {V, D, {}}},
        {"U", 75, 200, 75, 11.5, 8.5, 0, {66.5}, {P, H, {}}},
        {"U", 75, 200, 75, 11.5, 8.5, 0, {}, {NIC, NIC, dxf_diery_pravidla_q("nenašiel sa chrbát U (čiara stojiny 8.5)")}},
        {"U", 100, 100, 100, 8, 6, 0, {}, {V, D, {}}},               // h = b: never tested for flange lines
        {"M", 100, 100, 100, 5, 5, 0, {}, {F, D, {}}},
        {"M", 100, 100, 100, 5, 5, 1, {}, {P, NIC, {}}},
        {"M", 60, 100, 60, 5, 5, 0, {}, {P, NIC, {}}},
        {"B", 200, 200, 10, 10, 10, 0, {}, {V, D, {}}},
        {"B", 10.4, 200, 10, 10, 10, 0, {}, {X, NIC, {}}},
        {"B", 11.2, 200, 10, 10, 10, 0, {}, {NIC, NIC, dxf_diery_pravidla_q("výška 11.2 nie je h=200 ani b=10")}},
        {"RO", 48.3, 48.3, 48.3, 3.6, 3.6, 1, {}, {X, D, {}}},
        {"RU", 20, 20, 20, 0, 0, 0, {}, {V, D, {}}},
        {"C", 150, 150, 50, 8, 6, 0, {}, {NIC, NIC, dxf_diery_pravidla_q("výška 150.0 nie je h=150 ani b=50")}},
        {"I", 300, 200, 100, 8.5, 5.6, 0, {}, {NIC, NIC, dxf_diery_pravidla_q("výška 300.0 nie je h=200 ani b=100")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(klasifikuj(dxf_diery_pravidla_q(c.code), c.H, c.h, c.b, c.tf, c.tw, c.i, c.lines), c.out) << c.code << " H " << c.H;
}

TEST(Excluded, FastenersAccessoriesGratings) {
    EXPECT_TRUE(je_spojovaci(dxf_diery_pravidla_q("  bolt_M16x60 ")));
    for (const char* s : {"BOLT M16", "XNUT_A", ""}) EXPECT_FALSE(je_spojovaci(dxf_diery_pravidla_q(s))) << s;
    EXPECT_FALSE(je_spojovaci(NIC));
    for (const char* s : {"Reťaz 10", "Kľučka", "Ložisko 6204", "Koleno 90", "über_lock", "RETAZE", "SEILER"})
        EXPECT_TRUE(je_prislusenstvo(dxf_diery_pravidla_q(s))) << s;
    for (const char* s : {"HEB200", "PLATFORMLOCK", "ÜBERLOCK", "WHOSE", ""}) EXPECT_FALSE(je_prislusenstvo(dxf_diery_pravidla_q(s))) << s;
    // A name the section lookup knows is never an accessory or fastener.
    EXPECT_TRUE(je_prislusenstvo(dxf_diery_pravidla_q("ROPE 20x10x2")));
    EXPECT_FALSE(je_prislusenstvo(dxf_diery_pravidla_q("FL100x10 LANO")));  // a flat bar first
    // A stand-in name holds the file's name, which is no statement of the drawing.
    EXPECT_FALSE(je_prislusenstvo(dxf_diery::ZASTUPNY_PROFIL + dxf_diery_pravidla_q("bearing_plate 160x119.2")));
    EXPECT_TRUE(je_prislusenstvo(dxf_diery_pravidla_q("bearing_plate 160x119.2")));
    EXPECT_TRUE(je_spojovaci(dxf_diery_pravidla_q("NUT_M20")));
    for (const char* s : {"P 30x3/30x19/Zn", "GV 25*2/33*11", "  SP30x3/34x38", "p 30X3/30x19"}) EXPECT_TRUE(je_rost(dxf_diery_pravidla_q(s))) << s;
    for (const char* s : {"S235JR", "", "PGS 30x3/30x19", "P 30x3/30"}) EXPECT_FALSE(je_rost(dxf_diery_pravidla_q(s))) << s;
    EXPECT_FALSE(je_rost(NIC));

    Vysledok r(dxf_diery_pravidla_q("A"), 1, dxf_diery_pravidla_q("X"), 1);
    EXPECT_FALSE(vyradene(r));
    r.kontrola = {VYRADENE + dxf_diery_pravidla_q(" (RETAZ)"), VYRADENE_KOLIENKO};
    EXPECT_TRUE(vyradene(r));
    r.kontrola << dxf_diery_pravidla_q("dĺžka nesedí — ručne");
    EXPECT_FALSE(vyradene(r));
}

TEST(WeightPerMetre, FormulaAndSourcesInOrder) {
    EXPECT_NEAR(hmotnost_m(dxf_diery_pravidla_q("B"), 200, 0, 10, 0), 15.7, 1e-12);
    EXPECT_NEAR(hmotnost_m(dxf_diery_pravidla_q("I"), 200, 100, 5.6, 8.5), 21.38968, 1e-12);
    EXPECT_NEAR(hmotnost_m(dxf_diery_pravidla_q("L"), 100, 100, 0, 8), 12.0576, 1e-12);
    EXPECT_NEAR(hmotnost_m(dxf_diery_pravidla_q("I"), 10, 100, 5, 8), 12.56, 1e-12);
    EXPECT_NEAR(hmotnost_m(dxf_diery_pravidla_q("RU"), 20, 20, 0, 0), 2.4661502330, 1e-9);
    EXPECT_EQ(hmotnost_m(dxf_diery_pravidla_q("X"), 1, 1, 1, 1), 0.0);

    Vysledok i(dxf_diery_pravidla_q("I"), 1, dxf_diery_pravidla_q("IPE 200"), 1000);
    EXPECT_DOUBLE_EQ(vaha_nc1(i, dxf_diery_pravidla_q("IPE200"), dxf_diery_pravidla_q("I")).kgm, 22.4);         // the section table
    Vysledok lsp(dxf_diery_pravidla_q("L"), 1, dxf_diery_pravidla_q(" LSP 35 "), 1000);
    const VahaNc1 k = vaha_nc1(lsp, dxf_diery_pravidla_q("LSP35"), dxf_diery_pravidla_q("I"));                  // the strip catalogue wins
    EXPECT_DOUBLE_EQ(k.kgm, 1.601);
    EXPECT_EQ(k.nazov, dxf_diery_pravidla_q("LSP 35"));
    EXPECT_EQ(k.katalog, TEKLA_KATALOG().get(dxf_diery_pravidla_q("LSP35")));
    Vysledok c(dxf_diery_pravidla_q("C"), 1, dxf_diery_pravidla_q("C180x15"), 1000);
    EXPECT_DOUBLE_EQ(vaha_nc1(c, dxf_diery_pravidla_q("C180X15"), dxf_diery_pravidla_q("U")).kgm, 14.58);       // the channel table when the section table has nothing
    Vysledok b(dxf_diery_pravidla_q("B"), 1, dxf_diery_pravidla_q("PL 10x200"), 1000);
    b.h = 200, b.tw = 10;
    EXPECT_NEAR(vaha_nc1(b, dxf_diery_pravidla_q("PL10x200"), dxf_diery_pravidla_q("B")).kgm, 15.7, 1e-12);      // a plate from its dimensions
    Vysledok x(dxf_diery_pravidla_q("X"), 1, dxf_diery_pravidla_q("IPE 999"), 1000);
    x.h = 999, x.b = 300, x.tf = 20, x.tw = 10;
    // "IPE999" is unknown to the table: its fallback weight is never taken.
    EXPECT_DOUBLE_EQ(vaha_nc1(x, dxf_diery_pravidla_q("IPE999"), dxf_diery_pravidla_q("I")).kgm, hmotnost_m(dxf_diery_pravidla_q("I"), 999, 300, 10, 20));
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
    EXPECT_NEAR(hmotnost_m(dxf_diery_pravidla_q("M"), 50.8, 50.8, 4.78, 4.78), hss, 1e-9);
    EXPECT_NEAR(hss, 6.450, 0.01);
    EXPECT_NEAR(hmotnost_m(dxf_diery_pravidla_q("M"), 100, 100, 8, 8), (2 * 8 * 184 - k4 * (400 - 144)) * K, 1e-9);   // 2.5t
    EXPECT_NEAR(hmotnost_m(dxf_diery_pravidla_q("M"), 200, 100, 12, 12), (2 * 12 * 276 - k4 * (1296 - 576)) * K, 1e-9);  // 3t
    // By name: SHS/RHS are the hot-finished make, CF… the cold-formed one.
    Vysledok shs(dxf_diery_pravidla_q("S"), 1, dxf_diery_pravidla_q("SHS100*5"), 1000);
    shs.h = shs.b = 100, shs.tw = shs.tf = 5;
    EXPECT_NEAR(vaha_nc1(shs, dxf_diery_pravidla_q("SHS100*5"), dxf_diery_pravidla_q("M")).kgm, (1900 - k4 * (56.25 - 25)) * K, 1e-6);  // 14.70
    Vysledok cf = shs;
    cf.profil = dxf_diery_pravidla_q("CFSHS100*5");
    EXPECT_NEAR(vaha_nc1(cf, dxf_diery_pravidla_q("CFSHS100*5"), dxf_diery_pravidla_q("M")).kgm, (1900 - k4 * (100 - 25)) * K, 1e-6);  // 14.41
    Vysledok hs(dxf_diery_pravidla_q("H"), 1, dxf_diery_pravidla_q("HSS51X51X4.8"), 2259.98);
    hs.h = hs.b = 50.8, hs.tw = hs.tf = 4.78;
    EXPECT_NEAR(vaha_nc1(hs, dxf_diery_pravidla_q("HSS51X51X4.8"), dxf_diery_pravidla_q("M")).kgm, 6.450, 0.01);
}

TEST(BlockWalk, DepthFirstUntransformedAndCycleSafe) {
    auto doc = dxf::Document::new_document();
    auto* a = doc->blocks().new_block(dxf_diery_pravidla_q("A"));
    auto* b = doc->blocks().new_block(dxf_diery_pravidla_q("B"));
    auto* c = doc->blocks().new_block(dxf_diery_pravidla_q("C"));
    auto* e = doc->blocks().new_block(dxf_diery_pravidla_q("E"));
    a->add_line({0, 0, 0}, {1, 0, 0});
    a->add_blockref(dxf_diery_pravidla_q("B"), {100, 100, 0}, {{"xscale", 3.0}, {"rotation", 45.0}});
    a->add_arc({0, 0, 0}, 1, 0, 90);
    b->add_circle({5, 5, 0}, 1);
    b->add_blockref(dxf_diery_pravidla_q("C"), {7, 7, 0});
    b->add_circle({6, 6, 0}, 1);
    c->add_point({9, 9, 0});
    c->add_blockref(dxf_diery_pravidla_q("A"), {0, 0, 0});  // a cycle back to A
    auto typy = [&](const QString& n) {
        QStringList t;
        for (const dxf::Entity* x : _ents(*doc, n)) t << QString::fromLatin1(x->dxftype().data(), x->dxftype().size());
        return t;
    };
    EXPECT_EQ(typy(dxf_diery_pravidla_q("A")), (QStringList{dxf_diery_pravidla_q("LINE"), dxf_diery_pravidla_q("CIRCLE"), dxf_diery_pravidla_q("POINT"), dxf_diery_pravidla_q("CIRCLE"), dxf_diery_pravidla_q("ARC")}));
    const auto centre = _ents(*doc, dxf_diery_pravidla_q("A"))[1]->dxf().get_vec3("center");  // no transform
    EXPECT_EQ(centre.x, 5.0);
    EXPECT_EQ(centre.y, 5.0);
    EXPECT_TRUE(typy(dxf_diery_pravidla_q("E")).isEmpty());

    e->add_line({0, 0, 0}, {1, 1, 0});
    e->add_blockref(dxf_diery_pravidla_q("MISSING"), {0, 0, 0});
    e->add_line({0, 0, 0}, {2, 2, 0});
    QStringList videne;
    EXPECT_THROW(_ents(*doc, dxf_diery_pravidla_q("E"), [&](const dxf::Entity&) { return videne << dxf_diery_pravidla_q("x"), true; }), base::Error);
    EXPECT_EQ(videne.size(), 1);  // the entities before the missing block were delivered
    EXPECT_THROW(_ents(*doc, dxf_diery_pravidla_q("NONE")), base::Error);
}

}  // namespace
