// Dimension objects against the drawing: which measurements of the drawing
// outvote the scale of DIMENSION entities, the gap in which they only warn,
// and the reader's texts. The scale module's measurements are faked with the
// values the cases need; the standard scales are those of the scale module.

#include <gtest/gtest.h>

#include <cmath>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "flat/plochy/kd.hpp"
#include "flat/plochy/kd_detail.hpp"
#include "flat/plochy/susedia.hpp"
#include "testsupport/qt_print.hpp"

namespace plochy_kd_test {

using namespace flat;
using namespace flat::plochy;

namespace {

using namespace Qt::StringLiterals;

// The scale module's snapping to its standard scales (within TOL_SNAP).
std::pair<double, bool> zaokruhli(double k) {
    // Ascending order matters on a tie: the strict comparison below keeps the smaller of two
    // equally near scales.
    static const double STD[] = {0.05, 0.1, 0.2, 0.25, 0.5, 1, 2, 2.5, 3, 4, 5, 10, 15, 20, 25, 30, 40, 50, 75, 100};
    double naj = STD[0];
    // Nearness is relative, not absolute: 1.6 is 0.6 off scale 1 but only 0.2 off scale 2, so 2 is
    // picked.
    for (double s : STD)
        if (std::fabs(k / s - 1) < std::fabs(k / naj - 1)) naj = s;
    // Beyond the tolerance the caller gets its own k back unrounded, with false, not the nearest
    // scale.
    return std::fabs(k / naj - 1) <= TOL_SNAP ? std::pair{naj, true} : std::pair{k, false};
}

// An empty optional stands for a measurement the drawing does not give, so {} leaves only the
// drawn length to go by.
struct Merania {
    std::optional<double> a, b;  // section, view heights
};
Susedia susedia_s(Merania m) {
    Susedia s;
    s.zaokruhli_mierku = zaokruhli;
    // The fakes ignore their arguments and hold m by copy, so the views handed to the check can
    // matter only through its own use of them, such as the length.
    s.mierka_z_prierezu = [m](const auto&, const auto&, const auto&) { return m.a; };
    s.mierka_z_pohladov = [m](const auto&, const auto&, const auto&) { return m.b; };
    return s;
}

// A horizontal dimension from the origin. Its factor is hodnota / dlzka, e.g. 80 / 50 = 1.6; an
// empty zdroj makes it a plain dimension.
Kota plochy_kd_kota(double hodnota, double dlzka, const char* zdroj = "") {
    Kota k;
    k.hodnota = hodnota;
    k.a = {0, 0};
    k.b = {dlzka, 0};
    k.vodorovna = true;
    k.zdroj = base::to_q(zdroj);
    return k;
}

const drawing::diery::Rez IPE{u"IPE200"_s, u"I"_s, 200, 100, 5.6, 8.5, 12};
// One view 950 units wide, one 100.
const std::vector<Prvky> SK{{Prvok::L{0, 0, 950, 0}}, {Prvok::L{0, 0, 100, 0}}};
// The extents pair with SK by index. The widest, 950, is the one the length L is compared with.
const std::vector<Rozsah> RZ{{0, 0, 950, 200}, {1000, 0, 1100, 200}};

TEST(KotyProtiKresbe, DimlfacOutvotedByTheViewsAndTheLength) {
    // z is not used again: the fakes reach the check through this object and not through an
    // argument, so it has to be a named local that lives past the call.
    ZmenaSusedov z(susedia_s({std::nullopt, 1.0}));
    // All three carry the same factor: 80 / 50, 1520 / 950 and 160 / 100 are each 1.6, against 1.0
    // from the drawing.
    const std::vector<Kota> kd{plochy_kd_kota(80, 50, "dimlfac:1.6"), plochy_kd_kota(1520, 950, "dimlfac:1.6"), plochy_kd_kota(160, 100, "dimlfac:1.6")};
    std::vector<UpozornenieKot> u;
    const auto r = _kd_proti_kresbe(kd, 1.6, SK, RZ, IPE, 950.0, &u);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->geo, 1.0);
    // These are indices into kd, not values.
    EXPECT_EQ(r->odporuju, (std::vector<size_t>{0, 1, 2}));
    EXPECT_EQ(r->merania, u"výšky hlavných pohľadov sedia s profilom IPE200; kreslená dĺžka 950.0 sa rovná L=950 z popisu"_s);
    EXPECT_TRUE(u.empty());
    EXPECT_EQ(text_koty_odporuju(r->odporuju.size(), kd[0], 1.6, r->geo, r->merania),
              u"3 kót (DIMENSION) odporuje kresbe, napr. hodnota 80 nad kreslenou vzdialenosťou 50 (DIMLFAC 1.6) — " u"mierka 1:1.6 z kót sa ignoruje, použitá mierka 1:1 z kresby: výšky hlavných pohľadov sedia s " u"profilom IPE200; kreslená dĺžka 950.0 sa rovná L=950 z popisu; over"_s);
}

TEST(KotyProtiKresbe, CasesOfTheCheck) {
    // Three outcomes are told apart: prebije with no warning (the drawing wins), no prebije with
    // one warning (the gap), and neither.
    struct Pripad {
        const char* popis;
        Merania m;
        std::vector<Kota> kd;
        double mierka_kd;
        std::optional<double> L;
        bool prebije;
        size_t upozorneni;
    };
    const Kota dim = plochy_kd_kota(80, 50, "dimlfac:1.6");
    // Where the drawing wins, a dimension has to carry the doubted scale: 102 / 100 = 1.02, and
    // 80.32 / 50 = 1.6064 is still near enough to 1.6, while 60 / 50 = 1.2 is not. A warning needs
    // no such match, as dim (1.6) against 1.0021 shows. Measurements are held against their
    // middle: 1.000 and 1.008 lie 0.4 % from 1.004, but 1.000 and 1.011 about 0.55 % from 1.0055.
    // For the length, 959.5 / 950 = 1.01 is already too far.
    const std::vector<Pripad> pripady = {
        {"only the length, 1.5 % apart: a warning", {}, {plochy_kd_kota(96.425, 95, "dimlfac:1.015")}, 1.015, 950.0, false, 1},
        {"just under 2 %: the gap", {1.0, 1.0}, {dim}, 1.0199999999999998, 950.0, false, 1},
        {"just over 2 %: the drawing", {1.0, 1.0}, {plochy_kd_kota(102, 100, "dimlfac:1.02")}, 1.0200000001, 950.0, true, 0},
        {"just under 0.2 %: nothing", {1.0, 1.0}, {dim}, 1.0019999, 950.0, false, 0},
        {"just over 0.2 %: a warning", {1.0, 1.0}, {dim}, 1.0021, 950.0, false, 1},
        {"one measurement 10 % off: nothing", {1.0, std::nullopt}, {dim}, 1.1, std::nullopt, false, 0},
        {"1.000 and 1.008 agree", {1.0, 1.008}, {plochy_kd_kota(80.32, 50, "dimlfac:1.6")}, 1.6, std::nullopt, true, 0},
        {"1.000 and 1.011 do not", {1.0, 1.011}, {dim}, 1.6, std::nullopt, false, 0},
        {"the length does not fit the widest view", {1.0, 1.0}, {dim}, 1.6, 960.0, false, 0},
        {"a plain dimension against the drawing", {1.0, 1.0}, {dim, plochy_kd_kota(80, 50)}, 1.6, std::nullopt, false, 0},
        {"an overridden text without the length", {1.0, 1.0}, {plochy_kd_kota(80, 50, "text")}, 1.6, std::nullopt, false, 0},
        {"an overridden text with the length", {1.0, std::nullopt}, {plochy_kd_kota(80, 50, "text")}, 1.6, 950.0, true, 0},
        {"L / W = 1.01 gives no length measurement", {1.0, std::nullopt}, {dim}, 1.6, 959.5, false, 0},
        {"a dimension of zero drawn length is passed over", {1.0, 1.0}, {plochy_kd_kota(80, 0, ""), dim}, 1.6, 950.0, true, 0},
        {"a dimension that agrees with the drawing is passed over", {1.0, 1.0}, {plochy_kd_kota(50.1, 50), dim}, 1.6, 950.0, true, 0},
        {"a contradicting dimension of another factor carries nothing", {1.0, 1.0}, {plochy_kd_kota(60, 50, "dimlfac:1.2")}, 1.6,
         950.0, false, 0},
    };
    for (const Pripad& p : pripady) {
        ZmenaSusedov z(susedia_s(p.m));
        // A new list for each case, so that the count below is that case's alone.
        std::vector<UpozornenieKot> u;
        const auto r = _kd_proti_kresbe(p.kd, p.mierka_kd, SK, RZ, IPE, p.L, &u);
        EXPECT_EQ(r.has_value(), p.prebije) << p.popis;
        EXPECT_EQ(u.size(), p.upozorneni) << p.popis;
    }
    // Nothing to go by: no value and no warning.
    ZmenaSusedov z(susedia_s({1.0, 1.0}));
    // One list serves all the calls below, so the single check at the end covers every one of
    // them.
    std::vector<UpozornenieKot> u;
    EXPECT_FALSE(_kd_proti_kresbe({}, 1.6, SK, RZ, IPE, 950.0, &u));
    EXPECT_FALSE(_kd_proti_kresbe({plochy_kd_kota(80, 50)}, std::nullopt, SK, RZ, IPE, 950.0, &u));
    EXPECT_FALSE(_kd_proti_kresbe({plochy_kd_kota(80, 50)}, 0.0, SK, RZ, IPE, 950.0, &u));
    EXPECT_FALSE(_kd_proti_kresbe({plochy_kd_kota(80, 50)}, 1.6, SK, RZ, std::nullopt, 950.0, &u));
    EXPECT_FALSE(_kd_proti_kresbe({plochy_kd_kota(80, 50)}, 1.6, {}, {}, IPE, 950.0, &u));
    // Two views but one extent: lists of unequal length give no result either.
    EXPECT_FALSE(_kd_proti_kresbe({plochy_kd_kota(80, 50)}, 1.6, SK, {RZ[0]}, IPE, 950.0, &u));
    EXPECT_TRUE(u.empty());
}

TEST(KotyProtiKresbe, WarningTextsAndReasons) {
    // With both faked measurements absent, the warning can rest on the drawn length alone, which
    // is why its text names no profile.
    ZmenaSusedov z(susedia_s({}));
    std::vector<UpozornenieKot> u;
    EXPECT_FALSE(_kd_proti_kresbe({plochy_kd_kota(96.425, 95, "dimlfac:1.015")}, 1.015, SK, RZ, IPE, 950.0, &u));
    ASSERT_EQ(u.size(), 1u);
    // The length by the dimensions is 950 * 1.015 = 964.25, printed as 964.2.
    EXPECT_EQ(text_upozornenie_kot(u[0]),
              u"mierka 1:1.015 z kót (DIMENSION) sa o 1.50 % líši od mierky 1:1 z kresby (kreslená dĺžka 950.0 sa " u"rovná L=950 z popisu) — dĺžka podľa kresby 950.0, podľa kót 964.2; použitá mierka z kót, over"_s);
    // The reason follows zdroj: the factor after "dimlfac:", the overridden text, or the general
    // wording when it is empty.
    EXPECT_EQ(_dovod_koty(plochy_kd_kota(1, 1, "dimlfac:0.5"), 1), u"DIMLFAC 0.5"_s);
    EXPECT_EQ(_dovod_koty(plochy_kd_kota(1, 1, "text"), 1), u"prepísaný text kóty"_s);
    EXPECT_EQ(_dovod_koty(plochy_kd_kota(1, 1, ""), 1), u"hodnota nezodpovedá meraniu"_s);
    EXPECT_EQ(_text_mierky(1.6), u"1:1.6"_s);
    // A scale below 1 is an enlargement and is written inverted: 1 / 0.5 = 2.
    EXPECT_EQ(_text_mierky(0.5), u"2:1"_s);
    EXPECT_EQ(_text_mierky(10), u"1:10"_s);
    // A vertical dimension measures along y only and without sign: from 10 to -20 is 30. The x
    // offset of 2 must not count; the straight distance would be about 30.07.
    Kota zvisla = plochy_kd_kota(30, 0);
    zvisla.vodorovna = false;
    zvisla.a = {5, 10};
    zvisla.b = {7, -20};
    EXPECT_EQ(_vzdialenost_koty(zvisla), 30.0);
}

}  // namespace

}  // namespace plochy_kd_test
