// Integrity of the delivered world section tables: every row carries its
// provenance, is found by the recogniser under its own designation, and its
// area and mass agree with its dimensions (catching transcription errors).

#include <cmath>
#include <map>
#include <numbers>

#include <gtest/gtest.h>

#include "profiles/core/tests/csv_subor.hpp"
#include "profiles/svet/svet.hpp"
#include "testsupport/qt_print.hpp"

namespace svet_data_test {

namespace {

using namespace profiles::svet;
using profiles::testing::nacitaj_csv;

std::optional<double> cislo_bunky(const QString& s) {
    if (s.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = s.toDouble(&ok);
    EXPECT_TRUE(ok) << s.toStdString();
    return v;
}

profiles::testing::CsvTabulka tabulka(const char* name) {
    return nacitaj_csv(QStringLiteral("profiles/profily_svet_data/") + QLatin1String(name) + QStringLiteral(".csv"));
}

bool aisc(const std::string& table) { return table.rfind("aisc_", 0) == 0; }
bool kanaly(std::string_view table) { return table == "aisc_c" || table == "aisc_mc"; }

TEST(WorldSectionData, EveryRowHasProvenanceAndIsRecognised) {
    for (const MetaTabulky& m : TABLE_META) {
        const auto t = tabulka(m.nazov);
        for (const char* col : {"nazov_kanonicky", "aliasy", "h", "b", "tw", "tf", "r1", "r2", "t", "hmotnost_kg_m",
                                "zdroj"})
            EXPECT_TRUE(t.hlavicka.contains(QLatin1String(col))) << m.nazov << " " << col;
        for (const auto& row : t.riadky) {
            const QString name = row["nazov_kanonicky"];
            EXPECT_FALSE(row["zdroj"].isEmpty()) << m.nazov << " " << name.toStdString();
            // Russian tables are read with their word, as drawings write them.
            QString text = name;
            if (std::string_view(m.nazov) == "gost_dvojtavr") text = QStringLiteral("Двутавр ") + name;
            if (std::string_view(m.nazov) == "gost_shveler") text = QStringLiteral("Швеллер ") + name;
            const auto p = rozpoznaj(text);
            ASSERT_TRUE(p) << m.nazov << " " << text.toStdString();
            if (kanaly(m.nazov)) {
                // The recogniser's channel record of the name stays (no
                // figures, the name's mass); the row is the one the name
                // reads for its published figures, under its aliases too.
                EXPECT_EQ(p->norma, QStringLiteral("CISC/AISC")) << text.toStdString();
                EXPECT_EQ(p->nazov_kanonicky, normalize(name)) << text.toStdString();
                EXPECT_FALSE(p->h) << text.toStdString();
                for (const QString& meno :
                     QStringList{name} + row["aliasy"].split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
                    const RiadokPtr r = riadok_nazvu(meno);
                    ASSERT_TRUE(r) << meno.toStdString();
                    EXPECT_EQ(r->nazov_kanonicky, name) << meno.toStdString();
                }
                continue;
            }
            EXPECT_EQ(p->norma, QString::fromUtf8(m.norma)) << text.toStdString();
            EXPECT_EQ(p->nazov_kanonicky, name) << text.toStdString();
        }
    }
}

// Area in cm² from the dimensions; tapered flanges carry their mean
// thickness, so rectangles and fillets give the area to about 1 %.
double plocha(const QString& rodina, double h, double b, double tw, double tf, double r1, double r2) {
    double a;
    if (rodina == QLatin1String("L"))
        a = tw * (h + b - tw) + (1 - std::numbers::pi / 4) * (r1 * r1 - 2 * r2 * r2);
    else if (rodina == QLatin1String("U"))
        a = h * tw + 2 * tf * (b - tw) + (2 - std::numbers::pi / 2) * (r1 * r1 - r2 * r2);
    else
        a = h * tw + 2 * tf * (b - tw) + (4 - std::numbers::pi) * (r1 * r1 - r2 * r2);
    return a / 100;
}

TEST(WorldSectionData, AreaAndMassAgreeWithTheDimensions) {
    // Published values that disagree beyond rounding, kept as published:
    // (table, designation) -> the check that they fail.
    const std::map<std::pair<std::string, std::string>, const char*> published = {
        {{"gb_c", "[6.5"}, "area"},       // GB/T 706 gives 8.547 cm²
        {{"aisc_m", "M4X4.08"}, "mass"},  // AISC: 1.27 in² at 4.08 lb/ft
        {{"aisc_m", "M3X2.9"}, "mass"},   // AISC: 0.914 in² at 2.9 lb/ft
        {{"aisc_t", "WT7X19"}, "mass"},   // AISC metric tee data of a cut W shape
        {{"aisc_t", "WT7X15"}, "mass"},
        {{"aisc_t", "WT3X4.25"}, "mass"},
        {{"aisc_l_unequal", "L8X4X9/16"}, "mass"},
        {{"aisc_l_unequal", "L2-1/2X1-1/2X3/16"}, "mass"},
        // AISC metric masses of W shapes given as published (W14X38 57.8 kg/m
        // at 72.3 cm², its metric designation W360X57.8), and small angles'
        // masses rounded to two digits.
        {{"aisc_w", "W14X38"}, "mass"},
        {{"aisc_w", "W14X30"}, "mass"},
        {{"aisc_w", "W6X8.5"}, "mass"},
        {{"aisc_l_equal", "L5X5X5/16"}, "mass"},
        {{"aisc_l_equal", "L2X2X1/4"}, "mass"},
        {{"aisc_l_equal", "L2X2X3/16"}, "mass"},
        {{"aisc_l_equal", "L2X2X1/8"}, "mass"},
        // AISC channels whose published metric mass lies 2 to 6 % off their
        // area (C5X9 13.0 kg/m at 17 cm², C3X3.5 5.2 at 7.03).
        {{"aisc_c", "C5X9"}, "mass"},
        {{"aisc_c", "C5X6.7"}, "mass"},
        {{"aisc_c", "C3X3.5"}, "mass"},
        {{"aisc_mc", "MC10X6.5"}, "mass"},
        {{"aisc_mc", "MC6X7"}, "mass"},
        {{"aisc_mc", "MC6X6.5"}, "mass"},
        // AS/NZS: the nominal mass of the designation against an area
        // derived from the dimensions.
        {{"asnzs_ub", "310UB40.4"}, "mass"},
        {{"asnzs_ub", "200UB22.3"}, "mass"},
        {{"asnzs_ub", "150UC30.0"}, "mass"},
    };
    int checked_area = 0, checked_mass = 0;
    size_t pinned = 0;
    for (const MetaTabulky& m : TABLE_META) {
        const std::string table = m.nazov;
        const QString rodina = QString::fromLatin1(m.rodina);
        for (const auto& row : tabulka(m.nazov).riadky) {
            const std::string name = row["nazov_kanonicky"].toStdString();
            const auto h = cislo_bunky(row["h"]), b = cislo_bunky(row["b"]), tw = cislo_bunky(row["tw"]),
                       tf = cislo_bunky(row["tf"]), r1 = cislo_bunky(row["r1"]), r2 = cislo_bunky(row["r2"]),
                       kg = cislo_bunky(row["hmotnost_kg_m"]), area = cislo_bunky(row["plocha_cm2"]);
            const auto known = published.find({table, name});
            if (known != published.end()) ++pinned;
            const bool skip_area = known != published.end() && std::string_view(known->second) == "area";
            const bool skip_mass = known != published.end() && std::string_view(known->second) == "mass";
            // The sources round metric AISC values to three significant digits.
            const double mass_tol = aisc(table) ? 0.015 : 0.01;
            if (kg && area && !skip_mass) {
                // AISC gives a hollow section's area for its design wall
                // (0.93 of the nominal) and its mass for the nominal wall; their corners
                // differ too, up to 3 % on small thick sections.
                const bool hss = table == "aisc_hss" || table == "aisc_hss_round";
                const double nominal = hss ? *area / 0.93 : *area;
                if (table == "aisc_pipe")  // the ring of the nominal wall
                    EXPECT_NEAR(std::numbers::pi * (*h - *tw) * *tw * 0.00785, *kg, mass_tol * *kg) << name;
                else
                    EXPECT_NEAR(nominal * 0.785, *kg, (hss ? 0.03 : mass_tol) * *kg) << table << " " << name;
                ++checked_mass;
            }
            // AISC radii are derived from the design k-distance, not fillets.
            if (area && r1 && h && b && tw && tf && !aisc(table) && rodina != QLatin1String("T") && !skip_area) {
                EXPECT_NEAR(plocha(rodina, *h, *b, *tw, *tf, *r1, r2.value_or(0)), *area, 0.02 * *area)
                    << table << " " << name;
                ++checked_area;
            }
            if (rodina == QLatin1String("L") || m.nazov == std::string("is_isa")) {
                EXPECT_EQ(tw, tf) << table << " " << name;
                if (!row["t"].isEmpty()) {
                    EXPECT_EQ(cislo_bunky(row["t"]), tw) << table << " " << name;
                }
            }
        }
    }
    EXPECT_EQ(pinned, published.size());
    EXPECT_GT(checked_area, 500);
    EXPECT_GT(checked_mass, 1000);
}

// American designations carry their weight in lb/ft; the metric mass of the
// row must give it back.
TEST(WorldSectionData, AmericanMassesMatchTheDesignation) {
    const std::map<std::string, double> published = {
        {"WT7X19", 28.9}, {"WT3X4.25", 6.5}, {"C5X9", 13.0}, {"C5X6.7", 10.4}};
    for (const char* table : {"aisc_s", "aisc_hp", "aisc_m", "aisc_t", "aisc_c", "aisc_mc"}) {
        for (const auto& row : tabulka(table).riadky) {
            const QString name = row["nazov_kanonicky"];
            const double lb_ft = name.section(QLatin1Char('X'), -1).toDouble();
            const double kg = *cislo_bunky(row["hmotnost_kg_m"]);
            if (auto it = published.find(name.toStdString()); it != published.end()) {
                EXPECT_EQ(kg, it->second);
                continue;
            }
            EXPECT_NEAR(kg, lb_ft * profiles::svet::LBFT_KGM, 0.015 * kg) << table << " " << name.toStdString();
        }
    }
}

}  // namespace

}  // namespace svet_data_test
