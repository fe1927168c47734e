// Shortened views: segment shifts by least squares, length from
// dimensions, real x at a part end, dimensioned positions and the view map.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "drawing/diery/posuny.hpp"
#include "drawing/diery/posuny_detail.hpp"
#include "family/samokontrola/zaznam.hpp"
#include "family/upravy.hpp"

namespace dxf_diery_posuny_test {

using namespace drawing::diery;

namespace {

using namespace Qt::StringLiterals;

// Both feet lie at y 0, and hodnota is the value the dimension reads. It differs from xb − xa
// where the view is shortened, and that difference is what fixes the shifts.
Kota kota(double xa, double xb, double hodnota) {
    Kota k;
    k.a = {xa, 0.0};
    k.b = {xb, 0.0};
    k.hodnota = hodnota;
    k.vodorovna = true;
    return k;
}

// The segments must be given from left to right, because the view's ends are taken from the first
// and the last one. An empty list gets both ends at 0, which the odd-breaks case relies on.
PohladUseky pohlad(std::vector<Usek> useky, std::vector<Kota> vod) {
    PohladUseky p;
    p.useky = std::move(useky);
    p.vod = std::move(vod);
    p.x0 = p.useky.empty() ? 0.0 : p.useky.front().first;
    p.x1 = p.useky.empty() ? 0.0 : p.useky.back().second;
    return p;
}

// NaN compares unequal even to itself, so the loop has to recognise it with std::isnan before any
// numeric check.
constexpr double NIC = std::numeric_limits<double>::quiet_NaN();  // absent shift in a table

// A segment's shift is added to its drawing x to give the real x. In the plain two-segment case
// 800 must read 1000, so the second shift is 200. With 1001 on the dimension and 1000 as the
// length, the fit settles halfway at 200.5 and leaves 0.5 on each. With one segment the dimension
// cannot move anything, and the first shift is held so close to 0 that nearly all of the 2 mm
// stays as residual.
TEST(SegmentShifts, SolvedCases) {
    const struct {
        const char* nazov;
        std::vector<Usek> useky;
        std::vector<Kota> vod;
        double dlzka;
        std::vector<double> posuny;  // NaN: absent
        double zvysok;
        double tol;
    } cases[] = {
        {"one segment", {{0, 1000}}, {kota(0, 1000, 1000)}, 1000, {0.0}, 0.0, 1e-9},
        {"one segment, length off", {{0, 1000}}, {kota(0, 1000, 1000)}, 1002, {0.000002}, 1.999998, 1e-6},
        {"two segments", {{0, 400}, {410, 800}}, {kota(0, 800, 1000)}, 1000, {0.0, 200.0}, 0.0, 1e-9},
        {"two segments, shared misfit", {{0, 400}, {410, 800}}, {kota(0, 800, 1001)}, 1000, {0.0, 200.5}, 0.5, 1e-6},
        {"middle segment untied",
         {{0, 100}, {110, 200}, {210, 300}},
         {kota(0, 300, 900)},
         900,
         {0.0, NIC, 600.0},
         0.0,
         1e-9},
        {"point in a gap, second attempt", {{0, 400}, {420, 800}}, {kota(410, 800, 450)}, 900, {0.0, 100.0}, 0.0, 1e-9},
    };
    for (const auto& c : cases) {
        const RieseniePosunov r = ries_posuny(pohlad(c.useky, c.vod), c.dlzka);
        EXPECT_EQ(r.chyba, QString()) << c.nazov;
        ASSERT_TRUE(r.posuny) << c.nazov;
        ASSERT_EQ(r.posuny->size(), c.posuny.size()) << c.nazov;
        for (size_t i = 0; i < c.posuny.size(); ++i) {
            // An untied segment must come back without a value, not as 0, and the optional must
            // not be dereferenced here.
            if (std::isnan(c.posuny[i])) {
                EXPECT_FALSE((*r.posuny)[i]) << c.nazov << " " << i;
                continue;
            }
            ASSERT_TRUE((*r.posuny)[i]) << c.nazov << " " << i;
            EXPECT_NEAR(*(*r.posuny)[i], c.posuny[i], c.tol) << c.nazov << " " << i;
        }
        EXPECT_NEAR(r.zvysok, c.zvysok, c.tol) << c.nazov;
    }
}

// In the undetermined case the dimension from 150 to 250 ties the two middle segments to each
// other but to neither end, so the pair could slide freely. That is an error, unlike a single
// segment without any dimension, which is just left absent.
TEST(SegmentShifts, Failures) {
    PohladUseky bez = pohlad({}, {});
    bez.zlomy = {10, 20, 30};
    const struct {
        const char* nazov;
        PohladUseky p;
        double dlzka;
        const char* chyba;
    } cases[] = {
        {"odd breaks", bez, 1000, "nepárny počet zlomov (3)"},
        {"undetermined", pohlad({{0, 100}, {110, 200}, {210, 300}, {310, 400}}, {kota(150, 250, 100)}), 400,
         "kóty neurčujú polohu úsekov jednoznačne"},
        // The gap point would lie at 600, beyond the left-out piece: the
        // first attempt's failure is returned.
        {"gap point outside", pohlad({{0, 400}, {420, 800}}, {kota(410, 800, 300)}), 900, "bod 410.0 mimo dielu"},
    };
    for (const auto& c : cases) {
        const RieseniePosunov r = ries_posuny(c.p, c.dlzka);
        EXPECT_FALSE(r.posuny) << c.nazov;
        EXPECT_EQ(r.zvysok, 0.0) << c.nazov;
        EXPECT_EQ(r.chyba, base::to_q(c.chyba)) << c.nazov;
    }
    // Calling the second attempt directly shows its own message, which ries_posuny replaces with
    // the first one's. The length gives the second segment a shift of 100, so the left-out piece
    // spans 400 to 520, and 900 − 300 = 600 falls outside it.
    const RieseniePosunov druhy = _posuny_riesenie(pohlad({{0, 400}, {420, 800}}, {kota(410, 800, 300)}), 900, true);
    EXPECT_EQ(druhy.chyba, u"päta kóty v medzere zlomu leží mimo vynechaného kusa"_s);
}

// The dimension has both feet in the first segment, so that shift cancels out and no solution can
// reduce the 1.6. The length 790 is met exactly by a second shift of −10 and adds no misfit.
TEST(SegmentShifts, LargeResidualWithoutGapPointKeepsTheFirstAnswer) {
    // Residual 1.6 on two segments, no dimension point in a gap's middle.
    const PohladUseky p = pohlad({{0, 400}, {410, 800}}, {kota(0, 300, 301.6)});
    const RieseniePosunov r = ries_posuny(p, 800 - 10);
    const RieseniePosunov prvy = _posuny_riesenie(p, 790, false);
    ASSERT_TRUE(r.posuny);
    EXPECT_NEAR(r.zvysok, 1.6, 1e-6);
    EXPECT_EQ(r.zvysok, prvy.zvysok);
}

// A point 0.5 away from both segments goes to the lower index. The reach past an end is 0.6, so
// 405, in the middle of a wider gap, belongs to none.
TEST(SegmentShifts, SegmentLookup) {
    const std::vector<Usek> tesne = {{0, 400}, {401, 800}};
    EXPECT_EQ(usek_pohladu(tesne, 400.5), 0);
    EXPECT_EQ(usek_pohladu(tesne, 401.7), 1);
    EXPECT_EQ(usek_pohladu({{0, 400}, {410, 800}}, 405), std::nullopt);
    EXPECT_EQ(usek_pohladu({{0, 400}, {410, 800}}, 400.6), 0);  // inclusive
}

TEST(LengthFromDimensions, NodesEdgesAndTheAnchor) {
    // The chain solver is another module's; a fake records what it is given
    // and answers node 1 with the sum of the edges that start at node 0.
    struct Volanie {
        std::map<int, std::pair<double, double>> kotvy;
        std::vector<HranaKoty> koty;
        std::vector<std::optional<double>> geo;
    } v;
    // The fake captures this by reference, so each change below alters the answer to the next
    // call.
    RetazRiesenie odpoved;
    RetazKot fake = [&](const auto& kotvy, const auto& koty, const auto& geo) {
        v.kotvy = kotvy;
        v.koty = koty;
        v.geo.clear();
        for (int i = 0; i < 4; ++i) v.geo.push_back(geo(i));
        return odpoved;
    };
    odpoved.znam = {{0, {0.0, 0.0}}, {1, {1000.0, 0.51}}};
    // The view starts at 5, so positions are measured from there: node 0 is the left end, node 1
    // the right end at 1005 − 5 = 1000. The foot at 5.5 is near enough to count as the left end.
    PohladUseky p = pohlad({{5, 1005}}, {kota(1005, 5.5, 1000)});
    const auto d = _dlzka_z_kot(p, fake);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->first, 1000.0);
    EXPECT_EQ(d->second, 0.51);
    ASSERT_EQ(v.koty.size(), 1u);
    EXPECT_EQ(v.koty[0].od, 0);  // right to left given, left to right taken; 5.5 joins x0
    EXPECT_EQ(v.koty[0].po, 1);
    EXPECT_EQ(v.kotvy, (std::map<int, std::pair<double, double>>{{0, {0.0, 0.0}}}));
    EXPECT_EQ(v.geo[1], 1000.0);
    EXPECT_EQ(v.geo[2], std::nullopt);

    p.vod = {kota(5.7, 1005, 1000)};  // 0.7 off: a node of its own
    (void)_dlzka_z_kot(p, fake);
    EXPECT_EQ(v.koty[0].od, 2);
    EXPECT_NEAR(*v.geo[2], 0.7, 1e-12);
    // Node 1 still has a known value here, yet its conflict alone is enough to reject the length.
    odpoved.rozpory = {{1, {999.0, 1001.0}}};
    EXPECT_FALSE(_dlzka_z_kot(p, fake));  // a right end in conflict
    odpoved.rozpory.clear();
    odpoved.znam.erase(1);
    EXPECT_FALSE(_dlzka_z_kot(p, fake));  // not placed
    p.vod.clear();
    EXPECT_FALSE(_dlzka_z_kot(p, fake));  // no dimension
}

TEST(LengthFromDimensions, RoundingUncertaintyAndTheChoice) {
    // The uncertainty is half a unit of the last decimal plus 0.01: 437.3 gives 0.05 + 0.01.
    // Decimals beyond the fourth are not counted, so 1.23456 gives 0.00005 + 0.01.
    EXPECT_DOUBLE_EQ(neistota_koty(45), 0.51);
    EXPECT_DOUBLE_EQ(neistota_koty(437.3), 0.06);
    EXPECT_DOUBLE_EQ(neistota_koty(1684.85), 0.015);
    EXPECT_NEAR(neistota_koty(1.23456), 0.01005, 1e-12);
    const double T = family::samokontrola::TOLERANCIA_VYROBY;
    EXPECT_EQ(_dlzka_podla_kot(437.3, 437.0, 0), 437.3);
    // The expectation is computed from T so that it follows the constant: the 0.3 difference is
    // accepted only if T is at least 0.24. The more finely stated value is then the one returned.
    EXPECT_EQ(_dlzka_podla_kot(437.0, 437.3, 99), 0.3 <= 0.06 + T ? std::optional(437.3) : std::nullopt);
    EXPECT_EQ(_dlzka_podla_kot(684.8, 684.85, 0), 0.05 <= 0.015 + T ? std::optional(684.85) : std::nullopt);
    // Beyond rounding plus the production tolerance: for manual handling.
    EXPECT_EQ(_dlzka_podla_kot(500.0, 500.0 + 0.51 + T + 0.01, 0), std::nullopt);
    EXPECT_EQ(_dlzka_podla_kot(500.0, 500.0 + T, 0), std::optional(500.0 + T));  // whole value: z = 0.51
}

TEST(LengthFromDimensions, EndsAndDimensionedPositions) {
    const PohladUseky p = pohlad({{0, 400}, {410, 800}}, {kota(100, 350, 250)});
    const ZoznamPosunov s = {0.0, 100.0};
    // −5 lies outside the segments, so the end index picks the shift: 0 takes the first segment's,
    // 1 the last one's, hence 805 + 100.
    EXPECT_EQ(_x_pri_konci(p, s, 0, -5), -5.0);
    EXPECT_EQ(_x_pri_konci(p, s, 1, 805), 905.0);
    EXPECT_EQ(_x_pri_konci(p, std::nullopt, 1, 805), 805.0);
    EXPECT_EQ(_x_pri_konci(p, ZoznamPosunov{}, 1, 805), 805.0);
    EXPECT_EQ(_x_pri_konci(p, ZoznamPosunov{std::nullopt, 100.0}, 0, 7), 7.0);
    PohladUseky posunuty = p;
    posunuty.x0 = 3;
    // Without a usable shift the result is the distance from the view's left end, 7 − 3.
    EXPECT_EQ(_x_pri_konci(posunuty, std::nullopt, 0, 7), 4.0);
    // Only the feet at 100 and 350 count, with a reach of 0.6. The 225 in the list does not make
    // that position dimensioned.
    for (double x : {100.5, 349.5, 100.6}) EXPECT_TRUE(_je_okotovana(p, x, {225})) << x;
    for (double x : {100.7, 225.0}) EXPECT_FALSE(_je_okotovana(p, x, {225})) << x;
}

TEST(ViewMap, BuildAndConvert) {
    EXPECT_TRUE(mapa_pohladu_z_usekov({{0, 100}}, std::nullopt, 0, 1, 0, 0, u"v"_s, u"dole"_s).empty());
    EXPECT_TRUE(mapa_pohladu_z_usekov({{0, 100}}, ZoznamPosunov{}, 0, 1, 0, 0, u"v"_s, u"dole"_s).empty());
    const base::Json m =
        mapa_pohladu_z_usekov({{0, 100}, {110, 200}}, ZoznamPosunov{std::nullopt, 5.0}, 0, 1, 0, 0, u"v"_s, u"dole"_s);
    // A segment without a shift is dropped from the map, since its real position is unknown. Each
    // remaining entry holds start, end and shift.
    EXPECT_EQ(m.at("segs").dump(), "[[110.0,200.0,5.0]]");
    EXPECT_EQ(m.at("plocha"), "v");

    const base::Json jeden = mapa_pohladu_z_usekov({{0, 500}}, ZoznamPosunov{0.0}, 0, 1, 0, 0, u"v"_s, u"dole"_s);
    const struct {
        double x;
        std::optional<double> kresba;
    } cases[] = {{250, 250}, {500.9, 500.9}, {-1, -1}, {501.5, std::nullopt}, {-1.01, std::nullopt}};
    // Real x converts back up to 1 past a segment's end, inclusive, and is not clamped: 500.9
    // stays 500.9.
    for (const auto& c : cases) EXPECT_EQ(kresba_x(jeden, c.x), c.kresba) << c.x;

    const base::Json zlom =
        mapa_pohladu_z_usekov({{0, 300}, {310, 600}}, ZoznamPosunov{0.0, 700.0}, 0, 1, 0, 0, u"v"_s, u"dole"_s);
    // The second segment covers real 1010 to 1300, so 1020 − 700 = 320, while 1000 falls in the
    // left-out piece.
    EXPECT_EQ(kresba_x(zlom, 1020), 320.0);
    EXPECT_EQ(kresba_x(zlom, 1000), std::nullopt);
    const base::Json tesny =
        mapa_pohladu_z_usekov({{0, 300}, {301, 600}}, ZoznamPosunov{0.0, -0.5}, 0, 1, 0, 0, u"v"_s, u"dole"_s);
    // Both segments can take 300.5, the second as 301, and the earlier one wins.
    EXPECT_EQ(kresba_x(tesny, 300.5), 300.5);
    const base::Json mierka = mapa_pohladu_z_usekov({{0, 2000}}, ZoznamPosunov{0.0}, 100, 10, 0, 0, u"v"_s, u"dole"_s);
    // The real distance is divided by the scale and then added to the origin: 100 + 500 / 10.
    EXPECT_EQ(kresba_x(mierka, 500), 150.0);

    // A reversed part: the DSTV position marks its maps with the length.
    std::vector<base::Json> mapy = {
        mapa_pohladu_z_usekov({{0, 1200}}, ZoznamPosunov{0.0}, 0, 1, 0, 0, u"v"_s, u"dole"_s), base::Json::object()};
    mapy[0]["diery"] = base::Json::array();  // a reader's own key is kept
    family::upravy::oznac_obrat(mapy, 1200);
    EXPECT_TRUE(mapy[1].empty());  // no map stays no map
    EXPECT_EQ(kresba_x(mapy[0], 0), 1200.0);
    EXPECT_EQ(kresba_x(mapy[0], 1200), 0.0);
    EXPECT_TRUE(mapy[0].contains("diery"));

    base::Json y = mapa_pohladu_z_usekov({{0, 1}}, ZoznamPosunov{0.0}, 0, 2, 10, 40, u"v"_s, u"dole"_s);
    // With "dole" the scaled distance goes up from the lower edge, 10 + 6 / 2. With "hore" it goes
    // down from the upper one, 40 − 3.
    EXPECT_EQ(kresba_y(y, 6), 13.0);
    y["ref"] = "hore";
    EXPECT_EQ(kresba_y(y, 6), 37.0);
}

}  // namespace

}  // namespace dxf_diery_posuny_test
