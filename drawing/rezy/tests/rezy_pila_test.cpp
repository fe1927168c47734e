// The saw model's faces, length and header angles, slopes snapped to the
// sheet's angle texts (and the scope that always empties them), and
// cut-back flange ends read from the edges of front views.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <thread>

#include "base/text.hpp"
#include "drawing/rezy/pila.hpp"
#include "drawing/rezy/pila_detail.hpp"
#include "drawing/rezy/rura.hpp"
#include "drawing/rezy/rezy_detail.hpp"

namespace rezy_pila_test {

using namespace drawing::rezy;

using drawing::diery::bod;
using drawing::diery::Vysledok;

namespace {

using namespace Qt::StringLiterals;

// The results are compared with EXPECT_EQ, bit for bit, so the grouping matters: another order of
// multiplication could differ in the last digit.
double tan_deg(double d) { return std::tan(d * (std::numbers::pi / 180.0)); }

using Body = std::vector<std::pair<double, double>>;
// Keeps x and y and drops the radius, so the comparisons below say nothing about arcs.
Body body(const Obrys& o) {
    Body b;
    for (const Bod& p : o) b.emplace_back(p.x, p.y);
    return b;
}

// ---------------------------------------------------------------------------
// Saw model

TEST(SawPlane, FaceOutlinesOfTheSections) {
    // Each expected x follows from a plane's position plus slope times height or depth. A cut at
    // 1000 with slope 1 reaches 1200 at height 200; given the flange thickness 10, the bottom
    // flange is measured at height 10, hence 1010. The U web is taken at depth 6 (800 + 3), the
    // front wall of M at depth 50 (600 - 50) or, through the walls, at 46 (554).
    const struct {
        const char* nazov;
        const char* kod;
        double h, b, tw;
        drawing::rezy::Rez zac, kon;
        std::optional<double> tf;
        std::vector<std::pair<const char*, Body>> plochy;  // in the map's order
    } cases[] = {
        {"I, web cut at the end",
         "I",
         200,
         100,
         6,
         drawing::rezy::Rez{},
         drawing::rezy::Rez{1000, 1},
         std::nullopt,
         {{"v", {{0, 0}, {1000, 0}, {1200, 200}, {0, 200}}},
          {"o", {{0, 0}, {1200, 0}, {1200, 100}, {0, 100}}},
          {"u", {{0, 0}, {1000, 0}, {1000, 100}, {0, 100}}}}},
        {"I through the walls: the bottom flange's top surface",
         "I",
         200,
         100,
         6,
         drawing::rezy::Rez{},
         drawing::rezy::Rez{1000, 1},
         10.0,
         {{"v", {{0, 0}, {1000, 0}, {1200, 200}, {0, 200}}},
          {"o", {{0, 0}, {1200, 0}, {1200, 100}, {0, 100}}},
          {"u", {{0, 0}, {1010, 0}, {1010, 100}, {0, 100}}}}},
        {"U, web cut at the start and plan cut at the end",
         "U",
         100,
         50,
         6,
         drawing::rezy::Rez{50, -0.5},
         drawing::rezy::Rez{800, 0, 0.5},
         std::nullopt,
         {{"v", {{50, 0}, {803, 0}, {803, 100}, {0, 100}}},
          {"o", {{0, 0}, {800, 0}, {825, 50}, {0, 50}}},
          {"u", {{50, 0}, {800, 0}, {825, 50}, {50, 50}}}}},
        {"U through the walls",
         "U",
         100,
         50,
         6,
         drawing::rezy::Rez{50, -0.5},
         drawing::rezy::Rez{800, 0, 0.5},
         8.0,
         {{"v", {{50, 0}, {803, 0}, {803, 100}, {0, 100}}},
          {"o", {{0, 0}, {800, 0}, {825, 50}, {0, 50}}},
          {"u", {{46, 0}, {800, 0}, {825, 50}, {46, 50}}}}},
        {"M: front wall, back wall, then the flanges",
         "M",
         100,
         50,
         4,
         drawing::rezy::Rez{},
         drawing::rezy::Rez{600, 0, -1},
         std::nullopt,
         {{"v", {{0, 0}, {550, 0}, {550, 100}, {0, 100}}},
          {"h", {{0, 0}, {600, 0}, {600, 100}, {0, 100}}},
          {"o", {{0, 0}, {600, 0}, {550, 50}, {0, 50}}},
          {"u", {{0, 0}, {600, 0}, {550, 50}, {0, 50}}}}},
        {"M through the walls: the inner surface of the front wall",
         "M",
         100,
         50,
         4,
         drawing::rezy::Rez{},
         drawing::rezy::Rez{600, 0, -1},
         99.0,
         {{"v", {{0, 0}, {554, 0}, {554, 100}, {0, 100}}},
          {"h", {{0, 0}, {600, 0}, {600, 100}, {0, 100}}},
          {"o", {{0, 0}, {600, 0}, {550, 50}, {0, 50}}},
          {"u", {{0, 0}, {600, 0}, {550, 50}, {0, 50}}}}},
        {"L has its two legs",
         "L",
         80,
         60,
         8,
         drawing::rezy::Rez{},
         drawing::rezy::Rez{500, 0, 0.1},
         8.0,
         {{"v", {{0, 0}, {500.8, 0}, {500.8, 80}, {0, 80}}}, {"u", {{0, 0}, {500, 0}, {506, 60}, {0, 60}}}}},
        {"any other code has face v only",
         "B",
         100,
         0,
         0,
         drawing::rezy::Rez{},
         drawing::rezy::Rez{300},
         5.0,
         {{"v", {{0, 0}, {300, 0}, {300, 100}, {0, 100}}}}},
    };
    for (const auto& c : cases) {
        const Obrysy o = obrysy(base::to_q(c.kod), c.h, c.b, c.tw, c.zac, c.kon, c.tf);
        // The size is asserted, not just expected, because the loop below indexes the expected
        // faces by position.
        ASSERT_EQ(o.size(), c.plochy.size()) << c.nazov;
        size_t i = 0;
        for (const auto& [f, pts] : o) {
            // The faces are compared in iteration order, so a change in the order of insertion
            // fails here even when the outlines are right.
            EXPECT_EQ(f, base::to_q(c.plochy[i].first)) << c.nazov;
            EXPECT_EQ(body(pts), c.plochy[i].second) << c.nazov << " face " << f.toStdString();
            ++i;
        }
    }
    // Unshifted, the planes keep their own x.
    EXPECT_EQ(body(obrysy(u"B"_s, 100, 0, 0, drawing::rezy::Rez{100}, drawing::rezy::Rez{400}, std::nullopt, false)
                       .find(u"v"_s)
                       ->second),
              (Body{{100, 0}, {400, 0}, {400, 100}, {100, 100}}));
    // Two decimals, half to even on the stored value.
    EXPECT_EQ(obrysy(u"B"_s, 100, 0, 0, drawing::rezy::Rez{}, drawing::rezy::Rez{2.675}).find(u"v"_s)->second[1].x,
              2.67);

    const struct {
        const char* kod;
        double want;
    } hlbky[] = {{"I", 47}, {"U", 6}, {"M", 100}, {"L", 0}, {"B", 0}, {"RO", 0}};
    for (const auto& h : hlbky) EXPECT_EQ(hlbka_v(base::to_q(h.kod), 100, 6), h.want) << h.kod;
}

TEST(SawPlane, LengthAndHeaderAngles) {
    // The length comes from the longest outline: the top flange reaches 1200 although the bottom
    // one ends at 1010.
    EXPECT_EQ(dlzka(obrysy(u"I"_s, 200, 100, 6, drawing::rezy::Rez{}, drawing::rezy::Rez{1000, 1}, 10.0)), 1200);
    // The four values are web start, web end, flange start and flange end. A slope of -0.5 gives
    // atan(0.5) = 26.57° with the sign turned round.
    const struct {
        const char* nazov;
        drawing::rezy::Rez zac, kon;
        std::array<double, 4> want;
    } cases[] = {
        {"a positive slope is a negative angle", drawing::rezy::Rez{}, drawing::rezy::Rez{1000, 1}, {0, -45, 0, 0}},
        {"web start and flange end",
         drawing::rezy::Rez{0, -0.5},
         drawing::rezy::Rez{800, 0, 0.5},
         {26.57, 0, 0, -26.57}},
        {"flange start and web end", drawing::rezy::Rez{0, 0, -1}, drawing::rezy::Rez{0, 0.5}, {0, -26.57, 45, 0}},
        {"a tiny slope is a zero angle", drawing::rezy::Rez{0, 1e-9, 1e-9}, drawing::rezy::Rez{0, -1e-9}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const std::array<double, 4> u = uhly(c.zac, c.kon);
        EXPECT_EQ(u, c.want) << c.nazov;
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign is tested separately. Turning the
        // sign of a tiny slope and rounding it could otherwise leave a negative zero unnoticed.
        for (double v : u)
            if (v == 0) {
                EXPECT_FALSE(std::signbit(v)) << c.nazov;
            }
    }
    // Square means both slopes are below 1e-6 in size, with the limit itself excluded. The extra
    // parentheses keep the commas inside the braces from splitting the macro's argument.
    EXPECT_TRUE((drawing::rezy::Rez{0, 9.9e-7, -9.9e-7}.rovny()));
    EXPECT_FALSE((drawing::rezy::Rez{0, 1e-6}.rovny()));
    EXPECT_FALSE((drawing::rezy::Rez{0, 0, -1e-6}.rovny()));
}

// ---------------------------------------------------------------------------
// Angle texts

TEST(SheetAngles, SlopesSnapToTheWrittenAngles) {
    // A slope of 1.02 is 45.57°, within a degree of 45. Texts may also be measured from the other
    // direction: 135 stands for 135 - 90 = 45, and 63.5 for 90 - 63.5 = 26.5, close to the 26.57°
    // of slope 0.5. In the row with two texts the result comes from the later one, as 90 - 45.5 =
    // 44.5.
    const struct {
        const char* nazov;
        std::vector<double> texty;
        double k, want;
    } cases[] = {
        {"no texts", {}, 1.02, 1.02},
        {"45.57 to 45", {45}, 1.02, tan_deg(45)},
        {"already on it", {45}, 1.0001, 1.0001},
        {"more than a degree off", {60}, 0.5, 0.5},
        {"135 is 45 from the perpendicular", {135}, -0.98, -tan_deg(45)},
        {"63.5", {63.5}, -0.5, -tan_deg(26.5)},
        {"a match goes on to a later text", {45, 45.5}, 1.0, tan_deg(44.5)},
        {"90 makes it square", {90}, 0.01, 0.0},
        {"a square slope is never snapped", {90}, 1e-10, 1e-10},
    };
    for (const auto& c : cases) {
        // The texts hold for the lifetime of this object, so each row works with its own list and
        // leaves none to the next.
        UhlyTextRozsah rozsah(c.texty);
        EXPECT_EQ(sklon_z_textu(c.k), c.want) << c.nazov;
    }
    UhlyTextRozsah rozsah({90});
    // The slope keeps its sign even when it becomes zero: -0.01 ends as -0.0. This differs from
    // the header angles, where a negative zero is ruled out above.
    EXPECT_TRUE(std::signbit(sklon_z_textu(-0.01)));
    EXPECT_FALSE(std::signbit(sklon_z_textu(0.01)));
}

TEST(SheetAngles, TheScopeAlwaysEmptiesThemAndThreadsDoNotShare) {
    // The exception leaves the block while the scope is alive, so the check after it shows that
    // unwinding clears the texts just as a normal exit does.
    try {
        UhlyTextRozsah rozsah({45});
        EXPECT_EQ(UHLY_TEXT(), std::vector<double>{45});
        throw std::runtime_error("conversion failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(UHLY_TEXT().empty());
    EXPECT_EQ(sklon_z_textu(1.02), 1.02);

    UhlyTextRozsah rozsah({45});
    double inde = 0;
    // The new thread sees no texts and returns the slope untouched. Joining at once makes it valid
    // to read inde on the next line without further synchronisation.
    std::thread([&] { inde = sklon_z_textu(1.02); }).join();
    EXPECT_EQ(inde, 1.02);
    EXPECT_EQ(sklon_z_textu(1.02), tan_deg(45));

    // The evaluation reads them when its context brings none.
    Vysledok r(u"P1"_s, 1, u"PL"_s, 1000);
    r.kod = u"B"_s, r.h = 100;
    Zaznam z;
    z.vid = u"A"_s, z.plocha = u"v"_s, z.ref = u"dole"_s, z.H = 100;
    // The oblique end runs from 900 to 1002 over a height of 100, a slope of 1.02. The exact -45
    // expected below can come only from the text 45 still in scope, as the bare slope would give
    // -45.57.
    z.konce = {Koniec{u"rovny"_s, 0, 0, {}, {}}, Koniec{u"sikmy"_s, 900, 900 + 100 * 1.02, {}, {}}};
    std::vector<Zaznam> zz{z};
    r.dlzka = 1000;
    vyhodnot_rezy(r, zz, KontextRezov{});
    EXPECT_EQ(r.uhly[1], -45);
}

// ---------------------------------------------------------------------------
// Flange ends from front-view edges

struct Hrana {
    // The default range 0 to 10 covers the whole thickness of the bottom flange of nosnik(), so
    // most rows need to give only an x.
    double x, lo = 0, hi = 10;  // a vertical line through the bottom flange (tf 10)
};
struct Pripad {
    const char* nazov;
    std::vector<Hrana> hrany_y;
    std::vector<Rozsah> useky_u;
    std::optional<std::vector<double>> hrany{};    // the view's edge list (default: the lines' x)
    std::vector<std::vector<Zvisla>> pohlady_p{};  // flange views
    std::array<std::optional<double>, 2> skrat_pred{};
    // Separates "no entry beforehand" from an entry whose two ends are both empty; skrat_pred
    // alone could not tell them apart.
    bool skrat_pred_je = false;
    // In an expected entry an empty side means that no cut-back was recorded at that end, while an
    // empty outer optional means that the flange must have no entry at all.
    std::optional<std::array<std::optional<double>, 2>> skrat_u{};  // expected entry, none: no entry
    QString kontrola{};
    std::vector<double> povolene{};
};

// With b = 100 and tw = 6, a vertical line in a flange view must cover 94 to confirm a flange end.
// The lines from 3 to 97 do so, and the one from 3 to 92.9 covers 89.9.
Vysledok nosnik() {
    Vysledok r(u"P1"_s, 1, u"IPE200"_s, 900);
    r.kod = u"I"_s, r.h = 200, r.b = 100, r.tw = 6, r.tf = 10;
    return r;
}
Zaznam celny(const Pripad& c) {
    Zaznam z;
    z.vid = u"A"_s, z.plocha = u"v"_s, z.ref = u"dole"_s, z.H = 200;
    std::vector<std::pair<double, Rozsah>> hy;
    for (const Hrana& h : c.hrany_y) hy.emplace_back(h.x, Rozsah{h.lo, h.hi});
    z.hrany_y = hy;
    // An explicit list replaces the x of the drawn lines. The rows about snapping need this, as
    // they set the two sources slightly apart.
    if (c.hrany) {
        z.hrany = *c.hrany;
    } else {
        for (const Hrana& h : c.hrany_y) z.hrany.push_back(h.x);
    }
    z.pasnice_useky.insert_or_assign(u"u"_s, c.useky_u);
    // The top flange has its inner line over the full 900, so nothing is to be found there, and
    // the table can check that no entry for it appears.
    z.pasnice_useky.insert_or_assign(u"o"_s, std::vector<Rozsah>{{0, 900}});
    return z;
}
// Stands in for the web's ends in the flange band: index 0 is the start at 0, and any other index
// the end at 900.
const KoniecVPase PAS_0_900 = [](int i, const QString&) -> std::optional<double> { return i == 0 ? 0.0 : 900.0; };
const QString NEROZHODNE =
    u"pohľad A: pásnica u končí na x≈500 (hrana v jej páse), na ktorej strane ostáva, výkres nehovorí (vnútorná hrana "
    u"nakreslená po oboch stranách, "_s;

TEST(FlangeEnds, FromEdgesThroughTheFlangeThickness) {
    using K = std::array<std::optional<double>, 2>;
    const std::vector<Zvisla> cela60{{60, 3, 97}}, cela840{{840, 3, 97}}, kratka60{{60, 3, 92.9}};
    // The close pairs mark the tolerances. A line starting at 0.6 still counts as crossing the
    // thickness, one at 0.7 does not. 300, 300.5 and 301 merge although the outer two are 1.0
    // apart, while 300 and 300.7 stay separate. An inner line from 60 to 450 covers exactly half
    // of the 780 between the edges, which is not enough. An edge at 700.1 snaps to 700.02, at 0.08
    // the nearest in the list.
    const Pripad cases[] = {
        {"strip at both ends", {{60}, {840}}, {{60, 840}}, {}, {}, {}, false, K{60, 840}},
        {"inner line drawn above one strip", {{80}, {820}}, {{0, 820}}, {}, {}, {}, false, K{80, 820}},
        {"flange running to the start", {{700}}, {{0, 700}}, {}, {}, {}, false, K{std::nullopt, 700}},
        {"inner line on both sides of one edge",
         {{500}},
         {{0, 900}},
         {},
         {},
         {},
         false,
         std::nullopt,
         NEROZHODNE + u"iný pohľad nie je) — ručne"_s,
         {500}},
        {"the same with a flange view",
         {{500}},
         {{0, 900}},
         {},
         {{{500, 3, 97}}},
         {},
         false,
         std::nullopt,
         NEROZHODNE + u"ani pohľad na pásnicu to nerozhodne) — ručne"_s,
         {500}},
        {"a line at the band's edge is no candidate", {{1.0}}, {{1.0, 900}}},
        {"a line short of the thickness by 0.7", {{60, 0.7, 10}}, {{60, 900}}},
        {"a line within 0.6 of the thickness", {{60, 0.6, 10.6}}, {{60, 900}}, {}, {}, {}, false, K{60, std::nullopt}},
        {"close lines merge into the first",
         {{300}, {300.5}, {301}},
         {{0, 300}},
         {},
         {},
         {},
         false,
         K{std::nullopt, 300}},
        {"lines 0.7 apart both stay", {{300}, {300.7}}, {{0, 300}}},
        {"a half-covered segment", {{60}, {840}}, {{60, 450}}},
        {"two strips side by side", {{100}, {200}}, {{200, 900}}},
        {"strip, two undecided, strip", {{100}, {500}, {800}}, {{100, 800}}, {}, {}, {}, false, K{100, 500}},
        {"two flange segments", {{100}, {300}, {600}}, {{0, 100}, {300, 600}}},
        {"not in the edge list", {{500}}, {{0, 500}}, std::vector<double>{500.2}},
        {"snapped onto the nearest listed edge",
         {{700.1}},
         {{0, 700}},
         std::vector<double>{699.95, 700.02, 700.2},
         {},
         {},
         false,
         K{std::nullopt, 700.02}},
        {"confirmed by the flange view", {{60}, {840}}, {{60, 840}}, {}, {cela60, cela840}, {}, false, K{60, 840}},
        {"a flange view that shows too little", {{60}, {840}}, {{60, 840}}, {}, {kratka60, cela840}},
        {"a recorded start absorbs a near one",
         {{100.4}, {850}},
         {{100.4, 850}},
         {},
         {},
         K{100, std::nullopt},
         true,
         K{100, 850}},
        {"a far one drops the view's finding",
         {{101}, {850}},
         {{101, 850}},
         {},
         {},
         K{100, std::nullopt},
         true,
         K{100, std::nullopt}},
    };
    for (const Pripad& c : cases) {
        Vysledok r = nosnik();
        std::vector<Zaznam> zz{celny(c)};
        for (const auto& zv : c.pohlady_p) {
            Zaznam p;
            p.vid = u"P"_s, p.plocha = u"p"_s, p.ref = u"dole"_s, p.H = 100, p.zvisle = zv;
            zz.push_back(p);
        }
        Skrat skrat;
        // An end recorded earlier takes part in the result: 100 absorbs a finding at 100.4 and the
        // other end is added, but a finding at 101 leaves the earlier entry as it was, without
        // 850.
        if (c.skrat_pred_je) skrat.insert_or_assign(u"u"_s, c.skrat_pred);
        std::vector<double> povolene;
        _konce_pasnic_z_hran(r, zz, skrat, PAS_0_900, povolene);
        if (c.skrat_u) {
            ASSERT_TRUE(skrat.contains(u"u"_s)) << c.nazov;
            EXPECT_EQ(skrat.find(u"u"_s)->second, *c.skrat_u) << c.nazov;
        } else {
            EXPECT_FALSE(skrat.contains(u"u"_s)) << c.nazov;
        }
        EXPECT_FALSE(skrat.contains(u"o"_s)) << c.nazov;
        // The whole list is compared, so a row without an expected note also proves that no other
        // note was written.
        EXPECT_EQ(r.kontrola, c.kontrola.isEmpty() ? QStringList{} : QStringList{c.kontrola}) << c.nazov;
        EXPECT_EQ(povolene, c.povolene) << c.nazov;
        EXPECT_TRUE(r.varovania.isEmpty()) << c.nazov;
    }
}

TEST(FlangeEnds, MissingInnerLineWarnedOnceAndBandsFromTheWebEnds) {
    // No edge, the bottom flange's inner line drawn over 10 % of the band,
    // the top one over 90 %: one warning, however many views say so.
    Pripad c{"", {}, {{0, 90}}};
    // Views a and b are equal but for the name. The two of them in one call make it possible to
    // see that the warning is written once and not once per view.
    Zaznam a = celny(c);
    a.hrany_y.reset();
    a.pasnice_useky.insert_or_assign(u"o"_s, std::vector<Rozsah>{{0, 810}});
    Zaznam b = a;
    b.vid = u"B"_s;
    Vysledok r = nosnik();
    Skrat skrat;
    std::vector<double> povolene;
    _konce_pasnic_z_hran(r, {a, b}, skrat, PAS_0_900, povolene);
    EXPECT_EQ(r.varovania,
              QStringList{u"pásnica u: vnútorná hrana pásnice sa vo výkrese nekreslí po celej dĺžke (pásnica o ju "
                          u"má) — pásnica u tam môže chýbať alebo je hrana nakreslená inak; NC1 má celú pásnicu z "
                          u"profilu, overiť"_s});
    // skrat is shared by the calls of this test and must still be empty here and after the next
    // two, because the last call is the one expected to fill it.
    EXPECT_TRUE(skrat.empty());
    // 11 % of the band is drawn: no warning.
    a.pasnice_useky.insert_or_assign(u"u"_s, std::vector<Rozsah>{{0, 99}});
    Vysledok r2 = nosnik();
    _konce_pasnic_z_hran(r2, {a}, skrat, PAS_0_900, povolene);
    EXPECT_TRUE(r2.varovania.isEmpty());

    // An end cut in plan has no web end in the flange band: the flange is
    // skipped; the other end's band bounds the search.
    const Zaznam v = celny(Pripad{"", {{60}, {840}}, {{60, 840}}});
    Vysledok r3 = nosnik();
    _konce_pasnic_z_hran(
        r3, {v}, skrat,
        [](int i, const QString&) -> std::optional<double> {
            return i == 0 ? std::nullopt : std::optional<double>(900.0);
        },
        povolene);
    EXPECT_TRUE(skrat.empty());
    // 60 is not inside the band 59.5 to 900 by more than 1.0: the flange
    // runs from the band's start to 840.
    _konce_pasnic_z_hran(
        r3, {v}, skrat, [](int i, const QString&) -> std::optional<double> { return i == 0 ? 59.5 : 900.0; }, povolene);
    // Asserted so that the find on the next line cannot return the end iterator.
    ASSERT_TRUE(skrat.contains(u"u"_s));
    EXPECT_EQ(skrat.find(u"u"_s)->second, (std::array<std::optional<double>, 2>{std::nullopt, 840}));
}

// The evaluation hands I sections to the flange-end reader, accepts the
// flange-end edges it found and passes the ends to the stepped-end writer.
TEST(FlangeEnds, ThroughTheEvaluation) {
    Zaznam v = celny(Pripad{"", {{60}, {840}}, {{60, 840}}});
    v.konce = {Koniec{u"rovny"_s, 0, 0, {}, {}}, Koniec{u"rovny"_s, 900, 900, {}, {}}};
    std::vector<Zaznam> zz{v};
    Vysledok r = nosnik();
    // The optional tells a writer that was not called from one that was called with no flange
    // ends.
    std::optional<Skrat> prijate;
    ZapisovaceRezov zap([&](Vysledok&, const Lomene&, const drawing::rezy::Rez&, const drawing::rezy::Rez&,
                            const Obrysy&, const Skrat& s, const Obrysy&) { prijate = s; });
    vyhodnot_rezy(r, zz, KontextRezov{{}, &zap});
    ASSERT_TRUE(prijate);
    ASSERT_TRUE(prijate->contains(u"u"_s));
    EXPECT_EQ(prijate->find(u"u"_s)->second, (std::array<std::optional<double>, 2>{60, 840}));
    // The view's edges at 60 and 840 would otherwise have nothing to explain them. An empty list
    // shows that the evaluation took them as flange ends and did not report them.
    EXPECT_TRUE(r.kontrola.isEmpty()) << r.kontrola.join("|").toStdString();
}

// ---------------------------------------------------------------------------
// View and edge tests of the end-cut evaluation at their bounds

struct Vysl {
    Vysledok r;
    int lomene = 0;
};
// The record and the views are taken by value, so one test can build on the same parts repeatedly.
// The lambda counts calls by reference into v, which lives until the evaluation has returned.
Vysl rezy_pila_vyhodnot(Vysledok r, std::vector<Zaznam> zz) {
    Vysl v{std::move(r)};
    ZapisovaceRezov zap([&](Vysledok&, const Lomene&, const drawing::rezy::Rez&, const drawing::rezy::Rez&,
                            const Obrysy&, const Skrat&, const Obrysy&) { ++v.lomene; });
    vyhodnot_rezy(v.r, zz, KontextRezov{{}, &zap});
    return v;
}
Vysledok rezy_pila_diel(const char* kod, double L, double h, double b = 0, double tw = 0, double tf = 0) {
    // The name X begins with neither TUBE nor CHS, so tubes built here are drawn on their outer
    // surface whatever their diameter.
    Vysledok r(u"P1"_s, 1, u"X"_s, L);
    r.kod = base::to_q(kod);
    r.h = h, r.b = b, r.tw = tw, r.tf = tf;
    return r;
}
Zaznam rezy_pila_pohlad(const char* vid, const char* plocha, double H, std::vector<Koniec> konce,
                        std::vector<double> hrany = {}) {
    Zaznam z;
    z.vid = base::to_q(vid), z.plocha = base::to_q(plocha), z.ref = u"dole"_s, z.H = H;
    z.konce = std::move(konce);
    z.hrany = std::move(hrany);
    return z;
}
Koniec rezy_pila_rovny(double x) { return Koniec{u"rovny"_s, x, x, {}, {}}; }
Koniec rezy_pila_sikmy(double a, double b) { return Koniec{u"sikmy"_s, a, b, {}, {}}; }
// The elements of a braced list are evaluated from left to right, so the first and last x are read
// before the outline is moved from. With a parenthesised call that order would not be guaranteed.
Koniec rezy_pila_lomeny(Obrys b) { return Koniec{u"lomeny"_s, b.front().x, b.back().x, std::move(b), {}}; }
Koniec spic(Obrys b) { return Koniec{u"spic"_s, b.front().x, b.back().x, std::move(b), {}}; }
// The whole text must match, not a part of it. A reworded note would therefore satisfy the
// negative checks, which is why each text used below also has a case that expects it.
bool ma(const QStringList& l, const char* s) { return l.contains(base::to_q(s)); }

TEST(EvaluationTests, ArcAccountingAtItsBounds) {
    const char* OBLUK = "pohľad A: oblúk v obryse mimo koncov dielu — ručne";
    // The view announces one arc. With radius 1e-9 the stepped end has no arc to account for it,
    // so the note appears; with -0.5 the sign does not matter and the arc is explained.
    const struct {
        const char* nazov;
        double r;
        bool hlasi;
    } polomery[] = {{"a radius of 1e-9 is no arc", 1e-9, true}, {"a negative radius is one", -0.5, false}};
    for (const auto& c : polomery) {
        Zaznam a = rezy_pila_pohlad(
            "A", "v", 200,
            {rezy_pila_lomeny({bod(0, 0, c.r), bod(10, 100, 0.0), bod(10, 200, 0.0)}), rezy_pila_rovny(1000)});
        a.obluky = 1;
        EXPECT_EQ(ma(rezy_pila_vyhodnot(rezy_pila_diel("I", 1000, 200, 100, 6, 9), {a}).r.kontrola, OBLUK), c.hlasi)
            << c.nazov;
    }
    // The oblique end spans 100 to 120, and 0.6 on each side gives 99.4 to 120.6, both limits
    // included. For an angle section even an arc exactly within the end's span is reported.
    const struct {
        const char* nazov;
        const char* kod;
        Rozsah obluk;
        bool hlasi;
    } pasy[] = {
        {"inside the oblique end's band widened by 0.6", "I", {99.4, 120.6}, false},
        {"0.7 before it", "I", {99.3, 120}, true},
        {"an angle section counts no band", "L", {100, 120}, true},
    };
    for (const auto& c : pasy) {
        Zaznam a = rezy_pila_pohlad("A", "v", 200, {rezy_pila_sikmy(100, 120), rezy_pila_rovny(1000)});
        a.obluky = 1;
        a.obluky_x = {c.obluk};
        EXPECT_EQ(ma(rezy_pila_vyhodnot(rezy_pila_diel(c.kod, 1000, 200, 100, 6, 9), {a}).r.kontrola, OBLUK), c.hlasi)
            << c.nazov;
    }
}

TEST(EvaluationTests, TubeTipsAndUndeterminedEnds) {
    const char* SPIC = "rúra: špic na začiatku nesedí s iným pohľadom — ručne";
    const char* NEURCENY = "koniec rúry nie je v žiadnom pohľade rovný ani šikmý rez — ručne";
    // The tip sits at half the height of 60.3, at x 100, and that x is what a straight end in the
    // other view is compared with. A difference of exactly 1.0 still passes.
    const Zaznam tip =
        rezy_pila_pohlad("S", "v", 60.3, {spic({bod(70, 0), bod(100, 30.15), bod(70, 60.3)}), rezy_pila_rovny(1000)});
    const struct {
        const char* nazov;
        double x_rovny;
        bool hlasi;
    } stredy[] = {{"1.0 from the tip's axis", 101.0, false}, {"1.01 from it", 101.01, true}};
    for (const auto& c : stredy) {
        const Vysl v = rezy_pila_vyhodnot(
            rezy_pila_diel("RO", 1000, 60.3, 60.3, 4),
            {tip, rezy_pila_pohlad("R", "p", 60.3, {rezy_pila_rovny(c.x_rovny), rezy_pila_rovny(1000)})});
        EXPECT_EQ(ma(v.r.kontrola, SPIC), c.hlasi) << c.nazov;
        // Whether or not the tip agrees with the other view, the end counts as determined, so the
        // two notes do not appear together.
        EXPECT_FALSE(ma(v.r.kontrola, NEURCENY)) << c.nazov;
    }
    // A tip whose points do not climb is no prism: the end stays undetermined.
    const Zaznam zly =
        rezy_pila_pohlad("S", "v", 60.3, {spic({bod(70, 0), bod(100, 60.3), bod(70, 30)}), rezy_pila_rovny(1000)});
    EXPECT_TRUE(ma(rezy_pila_vyhodnot(rezy_pila_diel("RO", 1000, 60.3, 60.3, 4), {zly}).r.kontrola, NEURCENY));
    // The second way to fail the climb: two points at the same height instead of a height that
    // falls back.
    const Zaznam plochy =
        rezy_pila_pohlad("S", "v", 60.3, {spic({bod(70, 0), bod(100, 0), bod(70, 60.3)}), rezy_pila_rovny(1000)});
    EXPECT_TRUE(ma(rezy_pila_vyhodnot(rezy_pila_diel("RO", 1000, 60.3, 60.3, 4), {plochy}).r.kontrola, NEURCENY));
    // A determined start and an end with saddle records only: no note.
    Zaznam s = rezy_pila_pohlad("A", "v", 60.3, {rezy_pila_rovny(0), Koniec{}});
    s.sedlo = true;
    s.sedla[1] = SedloZ{1000, 40, u"kruh"_s};
    EXPECT_FALSE(ma(rezy_pila_vyhodnot(rezy_pila_diel("RO", 1000, 60.3, 60.3, 4), {s}).r.kontrola, NEURCENY));
}

TEST(EvaluationTests, EdgesOnStepArcsAndHiddenEdgeList) {
    // A stepped start whose half-circle edge bulges to x 150: edges up to
    // 1.5 beyond it are explained by it.
    const Obrys oblukom{bod(100, 0, 50.0), bod(100, 100, 0.0)};
    const struct {
        double xr;
        bool hlasi;
    } hrany[] = {{151.5, false}, {151.51, true}};
    for (const auto& c : hrany) {
        Zaznam a = rezy_pila_pohlad("A", "v", 100, {rezy_pila_lomeny(oblukom), rezy_pila_rovny(1000)}, {c.xr});
        // The count matches the one arc of the stepped end. Otherwise an arc note would fill the
        // list and hide what the edge position does.
        a.obluky = 1;
        const Vysl v = rezy_pila_vyhodnot(rezy_pila_diel("B", 1000, 100), {a});
        EXPECT_EQ(v.lomene, 1);
        EXPECT_EQ(!v.r.kontrola.isEmpty(), c.hlasi) << c.xr << v.r.kontrola.join("|").toStdString();
    }
    Zaznam sk = rezy_pila_pohlad("S", "p", 200, {rezy_pila_rovny(0), rezy_pila_rovny(5000)});
    // Six edges are given but five are named in the note. 20.5 and 30.5 come out as 20 and 30,
    // which shows rounding half to even.
    sk.skryte = {10.4, 20.5, 30.5, 40, 50, 60};
    EXPECT_EQ(rezy_pila_vyhodnot(rezy_pila_diel("I", 5000, 400, 200, 10, 15), {sk}).r.kontrola,
              QStringList{u"pohľad S: skrytá hrana druhej pásnice x≈10, 20, 30, 40, 50 — neznámy tvar, ručne"_s});
}

// The inner tests of the flange-at-web rule at their bounds.
TEST(EvaluationTests, FlangeAtWebBounds) {
    const auto rovny_pri = [](const Koniec& k, double x) { return k.typ == u"rovny"_s && k.x_dole == x; };
    // Draws a section with the web standing back at x 74 and the flanges at x 0. y_pas is where
    // the web part starts, mirrored at the top, and x_hore moves the last flange point alone.
    const auto krok = [](double y_pas, double x_hore) {
        return rezy_pila_lomeny(
            {bod(0, 0), bod(0, y_pas), bod(74, y_pas), bod(74, 200 - y_pas), bod(0, 200 - y_pas), bod(x_hore, 200)});
    };
    const struct {
        const char* nazov;
        Koniec k;
        const char* kod;
        double b, tw;
        bool rovny;
    } cases[] = {
        {"hollow section: a point 0.3 off the crossing edge",
         rezy_pila_lomeny({bod(700, 0), bod(700, 100), bod(700.3, 50)}), "M", 100, 5, true},
        {"0.31 off", rezy_pila_lomeny({bod(700, 0), bod(700, 100), bod(700.31, 50)}), "M", 100, 5, false},
        {"web strip edge widened by 0.6 is in the strip", krok(94.4, 0), "I", 200, 10, true},
        {"0.01 beyond it is flange", krok(94.39, 0), "I", 200, 10, false},
        {"flange points 0.6 apart", krok(94.4, 0.6), "I", 200, 10, true},
        {"0.61 apart", krok(94.4, 0.61), "I", 200, 10, false},
    };
    for (const auto& c : cases) {
        const Koniec out = pasnica_pri_stojine(c.k, base::to_q(c.kod), c.b, c.tw);
        if (c.rovny) {
            EXPECT_TRUE(rovny_pri(out, c.kod == std::string("M") ? 700 : 0)) << c.nazov;
        } else {
            // When the rule does not apply, the end must come back unchanged in every compared
            // field, not merely with another type.
            EXPECT_EQ(out, c.k) << c.nazov;
        }
    }
}

}  // namespace

}  // namespace rezy_pila_test
