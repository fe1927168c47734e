// The unfolder's hole and length rules: edge-seen holes as circles or
// slots, dimensions and marks carried over, the drawn length against the
// parts list, holes of other views and of the section.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "base/py/pynum.hpp"
#include "tekla/plech_rozbal/diery.hpp"
#include "tekla/plech_rozbal/diery_detail.hpp"
#include "tekla/plech_rozbal/fazy.hpp"

namespace plech_rozbal_diery_test {

using namespace tekla;
using namespace tekla::plech_rozbal;
using namespace tekla::plech_varianty;
using namespace tekla::plech_konce;
using namespace tekla::plech_rozbal::detail;

namespace {

// One whole leg over heights 0..10 of the face view (with the 0.02 slack of
// the height mapping), developed 5 mm per drawn unit; y_syn shifts by 100.
const DevY DEV_Y = [](double y) { return std::pair{5.0 * y, y >= -0.02 && y <= 10.02}; };
const YSyn Y_SYN = [](double y) { return 100.0 + y; };

Kota kota(double hodnota, double ax, double ay, double bx, double by, bool vodorovna) {
    Kota k;
    k.hodnota = hodnota;
    k.a = {ax, ay};
    k.b = {bx, by};
    k.vodorovna = vodorovna;
    k.ciara = 7.5;
    k.zdroj = QStringLiteral("dimlfac:2");
    return k;
}

Vysledok plech_rozbal_diery_plech(double dlzka) {
    Vysledok r(QStringLiteral("P1"), 1, QStringLiteral("PL3*65"), dlzka);
    r.b = 3.0;
    r.h = 65.0;
    return r;
}

std::vector<Ciara> plech_rozbal_diery_obdlznik(double x0, double x1) {
    return {{x0, 0, x1, 0, {}}, {x1, 0, x1, 10, {}}, {x1, 10, x0, 10, {}}, {x0, 10, x0, 0, {}}};
}

TPohladPtr plech_rozbal_diery_pohlad(const char* vid, std::vector<Ciara> segs, std::vector<Bolt> bolty) {
    auto v = std::make_shared<TPohlad>();
    v->vid = QString::fromLatin1(vid);
    v->segs = std::move(segs);
    v->bolty = std::move(bolty);
    return v;
}

Bolt kruh(double cx, double cy, double r) {
    Bolt b;
    b.kruhy.push_back({cx, cy, r, {}});
    return b;
}

Bolt ciary(std::vector<Usecka> c) {
    Bolt b;
    b.ciary = std::move(c);
    return b;
}

}  // namespace

TEST(RozbalDiery, StripsOfLevelLegsOnly) {
    // A leg counts as level up to a rise of 2 % of its run plus 0.001; a leg
    // with no run never does. t 3 mm at 1:2 gives a band of 1.5 drawn units.
    profil_rezu::ProfilRezu pr;
    auto rameno = [](double xa, double ya, double xb, double yb) {
        profil_rezu::RamenoRezu r;
        r.od = {xa, ya};
        r.do_ = {xb, yb};
        r.dev = {1, 2};
        return r;
    };
    pr.ramena = {rameno(0, 0, 50, 1.001), rameno(0, 0, 0, 30), rameno(0, 5, 50, 6.002), rameno(3, 0, 3 + 1e-7, 0)};
    const auto pasy = _pasy_lezatych_ramien(pr, 3.0, 2.0);
    ASSERT_EQ(pasy.size(), 1u);
    EXPECT_DOUBLE_EQ(pasy[0].lo, 0.5005 - 0.75);
    EXPECT_DOUBLE_EQ(pasy[0].hi, 0.5005 + 0.75);
    EXPECT_EQ(pasy[0].rm.od, (BodProfilu{0, 0}));
    EXPECT_EQ(pasy[0].rm.dev_do, 2.0);
}

TEST(RozbalDiery, EdgeSeenHolesBecomeCirclesOrSlots) {
    // Sizes along/across in mm at 1:2; FY0 50, W 120. A difference below
    // 0.3 mm is a circle of the size along; 0.3 is a slot.
    struct Pripad {
        const char* nazov;
        DieraZHrany d;
        bool rastie;
        Bolt ocakavana;
    };
    Bolt kruh10 = kruh(30, 50 + 40.0 / 2, 5.0 / 2);
    kruh10.kruhy[0].lt = QStringLiteral("Continuous");
    Bolt naprieč;
    naprieč.obluky = 2;
    const double pol = std::fabs(10.0 - 10.3) / 2 / 2;  // the slot's half offset across
    naprieč.oblukyg = {{30, 70 - pol, 2.5}, {30, 70 + pol, 2.5}};
    Bolt pozdlz;
    pozdlz.obluky = 2;
    pozdlz.oblukyg = {{30 - 3.5, 50 + 120.0 / 2, 3.5}, {30 + 3.5, 50 + 120.0 / 2, 3.5}};
    for (const Pripad& p : {Pripad{"10.0 x 10.29 is round", {30, 40, 10.0, 10.29}, true, kruh10},
                            Pripad{"10.0 x 10.3 is a slot across", {30, 40, 10.0, 10.3}, true, naprieč},
                            Pripad{"28 x 14 slot along, developed 0 falling", {30, 0, 28, 14}, false, pozdlz}}) {
        SCOPED_TRACE(p.nazov);
        const Bolt b = _skupina_diery_z_hrany(p.d, 50, 120, 2.0, p.rastie);
        EXPECT_EQ(b, p.ocakavana);
        EXPECT_EQ(b.id, std::nullopt);
    }
    EXPECT_EQ(_poznamka_dier_z_hrany(2),
              QStringLiteral("ohýbaný plech: 2 dier v ramene videnom z hrany (poloha pozdĺž z pohľadu, naprieč z rezu)"));
}

TEST(RozbalDiery, DimensionsCarriedIntoTheUnfoldedView) {
    const Kota pozdlz = kota(300, 0, -5, 300, -5, true);
    const Kota na_ramene = kota(8, 20, 9, 20, 1, false);  // drawn top to bottom
    const Kota do_pasu = kota(12, 20, 1, 20, 11, false);
    const std::vector<Kota> koty{pozdlz, na_ramene, do_pasu};

    const auto rovne = _koty_rozvinu(koty, DEV_Y, Y_SYN, false);
    ASSERT_EQ(rovne.size(), 2u);
    EXPECT_EQ(rovne[0], pozdlz);
    Kota presunuta = kota(8, 20, 101, 20, 109, false);
    EXPECT_EQ(rovne[1], presunuta);  // a at the lower height, value, ciara and zdroj kept

    // Ends cut by planes: the dimensions along the plate go.
    EXPECT_EQ(_koty_rozvinu(koty, DEV_Y, Y_SYN, true), (std::vector<Kota>{presunuta}));
}

TEST(RozbalDiery, HoleMarksOfAllViewsOnceAndMovedWithTheirPoints) {
    auto F = plech_rozbal_diery_pohlad("F", {}, {});
    F->znacky_dier = {QStringLiteral("2xD18"), QStringLiteral("f 22,5")};
    F->znacky_dier_geo = {{QStringLiteral("2xD18"), 3, 4}};
    auto S = plech_rozbal_diery_pohlad("S", {}, {});
    S->znacky_dier = {QStringLiteral("M16"), QStringLiteral("2xD18")};
    auto T = plech_rozbal_diery_pohlad("T", {}, {});
    T->znacky_dier = {QStringLiteral("f 22,5"), QStringLiteral("M16"), QStringLiteral("D13")};
    EXPECT_EQ(_znacky_dier_vsetky(*F, {S, F, T}),
              (QStringList{QStringLiteral("2xD18"), QStringLiteral("f 22,5"), QStringLiteral("M16"), QStringLiteral("D13")}));
    EXPECT_EQ(_znacky_geo_rozvinu(F->znacky_dier_geo, Y_SYN),
              (std::vector<ZnackaDieryGeo>{{QStringLiteral("2xD18"), 3, 104}}));
}

TEST(RozbalDiery, DrawnLengthAgainstThePartsList) {
    // The plate drawn 847.456 long at 1:1 against 850 in the parts list.
    struct Pripad {
        const char* nazov;
        double dlzka;
        double kresba;
        std::vector<Kota> koty;
        bool sikmy_rez;
        std::optional<QString> kontrola;
        std::optional<QString> varovanie;
        double dlzka_potom;
        QStringList chyby = {};
    };
    const std::vector<BodRozvinu> sikmy{{0, 0}, {10, 2}, {65, 0.5}, {0, 845}, {65, 847.456}};  // reach 2 + 2.456
    const QString bez_koty =
        QStringLiteral("ohýbaný plech: dĺžka z kresby 847.46 (šikmé konce, bez kóty cez celý pohľad) ≠ kusovník 850 — "
                       "NC1 podľa kresby, overiť");
    const auto rozpor = [](const char* kota, const char* zoznam) {
        return QStringList{QStringLiteral("ohýbaný plech: dĺžka z kresby 847.46 (kóta ") + QString::fromUtf8(kota) +
                           QStringLiteral(") nesedí s kusovníkom ") + QString::fromUtf8(zoznam) +
                           QStringLiteral(" — výkres si protirečí (detail z iného stavu dielu?), ručne")};
    };
    const std::vector<Pripad> pripady = {
        {"straight ends, no dimension",
         850,
         847.456,
         {},
         false,
         QStringLiteral("ohýbaný plech: nakreslená dĺžka 847.5 ≠ kusovník 850 — ručne"),
         std::nullopt,
         850},
        // A dimension confirming the drawing against a list 1.44 off: the
        // drawing and the list state two lengths.
        {"a dimension confirms the drawing",
         848.9,
         847.456,
         {kota(847.5, 0, -5, 847.456, -5, true)},
         false,
         std::nullopt,
         std::nullopt,
         847.46,
         rozpor("847.5", "848.9")},
        {"the first of two confirming dimensions",
         848.9,
         847.456,
         {kota(847, 0, -5, 847.456, -5, true), kota(847.456, 0, -9, 847.456, -9, true)},
         false,
         std::nullopt,
         std::nullopt,
         847.46,
         rozpor("847", "848.9")},
        {"the list's own rounding, dimensioned",
         847.5,
         847.456,
         {kota(847.5, 0, -5, 847.456, -5, true)},
         false,
         std::nullopt,
         std::nullopt,
         847.5},
        {"value 0.61 off does not confirm",
         850,
         847.456,
         {kota(848.066, 0, -5, 847.456, -5, true)},
         false,
         QStringLiteral("ohýbaný plech: nakreslená dĺžka 847.5 ≠ kusovník 850 — ručne"),
         std::nullopt,
         850},
        {"span 0.61 short does not confirm",
         850,
         847.456,
         {kota(847.456, 0, -5, 846.846, -5, true)},
         false,
         QStringLiteral("ohýbaný plech: nakreslená dĺžka 847.5 ≠ kusovník 850 — ručne"),
         std::nullopt,
         850},
        {"a vertical dimension does not confirm",
         850,
         847.456,
         {kota(847.456, 0, -5, 847.456, -5, false)},
         false,
         QStringLiteral("ohýbaný plech: nakreslená dĺžka 847.5 ≠ kusovník 850 — ručne"),
         std::nullopt,
         850},
        // Drawn exactly 847.5: a whole list figure half a millimetre off is
        // its rounding; a millimetre off it states another length.
        {"half a millimetre off a whole figure passes", 848, 847.5, {}, false, std::nullopt, std::nullopt, 848},
        {"1.0 off is checked",
         848.5,
         847.5,
         {},
         false,
         QStringLiteral("ohýbaný plech: nakreslená dĺžka 847.5 ≠ kusovník 848.5 — ručne"),
         std::nullopt,
         848.5},
        {"1.01 off is checked",
         848.51,
         847.5,
         {},
         false,
         QStringLiteral("ohýbaný plech: nakreslená dĺžka 847.5 ≠ kusovník 848.51 — ručne"),
         std::nullopt,
         848.51},
        {"plane-cut ends within their reach plus 1 mm", 850, 847.456, {}, true, std::nullopt, bez_koty, 847.46},
        {"plane-cut ends, drawn longer than the list",
         845,
         847.456,
         {},
         true,
         QStringLiteral("ohýbaný plech: nakreslená dĺžka 847.5 ≠ kusovník 845 — ručne"),
         std::nullopt,
         845},
        {"plane-cut ends, beyond their reach",
         853,
         847.456,
         {},
         true,
         QStringLiteral("ohýbaný plech: nakreslená dĺžka 847.5 ≠ kusovník 853 — ručne"),
         std::nullopt,
         853},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        Vysledok r = plech_rozbal_diery_plech(p.dlzka);
        const auto text = _kontrola_dlzky(r, p.koty, plech_rozbal_diery_obdlznik(0, p.kresba), 1.0, p.sikmy_rez, sikmy);
        EXPECT_EQ(text, p.kontrola);
        EXPECT_EQ(r.varovania, p.varovanie ? QStringList{*p.varovanie} : QStringList{});
        EXPECT_EQ(r.dlzka, p.dlzka_potom);
        EXPECT_EQ(r.kontrola, p.chyby);
    }

    // A dimension that confirms a drawn length the list states otherwise
    // does not make the list wrong: the drawing contradicts it, and the
    // record needs manual work (as a straight part would), from a
    // millimetre on. 800 drawn and dimensioned against 1200 listed; 847.5
    // against 848.5 and 850.
    for (const auto& [dlzka, kresba, chyba] :
         {std::tuple{1200.0, 800.0,
                     "ohýbaný plech: dĺžka z kresby 800.00 (kóta 800) nesedí s kusovníkom 1200 — výkres si protirečí "
                     "(detail z iného stavu dielu?), ručne"},
          std::tuple{850.0, 847.5,
                     "ohýbaný plech: dĺžka z kresby 847.50 (kóta 847.5) nesedí s kusovníkom 850 — výkres si protirečí "
                     "(detail z iného stavu dielu?), ručne"},
          std::tuple{848.5, 847.5,
                     "ohýbaný plech: dĺžka z kresby 847.50 (kóta 847.5) nesedí s kusovníkom 848.5 — výkres si "
                     "protirečí (detail z iného stavu dielu?), ručne"}}) {
        SCOPED_TRACE(dlzka);
        Vysledok r = plech_rozbal_diery_plech(dlzka);
        EXPECT_FALSE(_kontrola_dlzky(r, {kota(kresba, 0, -5, kresba, -5, true)}, plech_rozbal_diery_obdlznik(0, kresba),
                                     1.0, false, sikmy));
        EXPECT_EQ(r.kontrola, QStringList{QString::fromUtf8(chyba)});
        EXPECT_TRUE(r.varovania.isEmpty()) << r.varovania.join(u'|').toStdString();
        EXPECT_EQ(r.dlzka, kresba);
    }

    // Ends reaching 2 mm each: exactly their reach + 1.0 short is accepted,
    // a quarter millimetre more is not.
    const std::vector<BodRozvinu> konce{{0, 0}, {10, 2}, {65, 0.5}, {0, 845.5}, {65, 847.5}};
    for (const auto& [dlzka, prijata] : {std::pair{852.5, true}, std::pair{852.75, false}}) {
        Vysledok r = plech_rozbal_diery_plech(dlzka);
        EXPECT_EQ(!_kontrola_dlzky(r, {}, plech_rozbal_diery_obdlznik(0, 847.5), 1.0, true, konce), prijata) << dlzka;
        EXPECT_EQ(r.dlzka, prijata ? 847.5 : dlzka);
    }

    // No solid lines: no drawn length, no check; lengths are scaled.
    Vysledok bez = plech_rozbal_diery_plech(850);
    EXPECT_FALSE(_kontrola_dlzky(bez, {}, {}, 1.0, false, {}));
    EXPECT_EQ(_dlzka_kresby({}, 2.0), 0.0);
    EXPECT_EQ(_dlzka_kresby(plech_rozbal_diery_obdlznik(-10, 415), 2.0), 850.0);
}

TEST(RozbalDiery, HolesInOtherViews) {
    // The section S (x 0..1) with one hole group, the face view F; a third
    // view with holes is a second drawing of the section when it has as
    // many groups and a solid extent within 0.05 of the section's.
    auto S = plech_rozbal_diery_pohlad("S", plech_rozbal_diery_obdlznik(0, 1), {kruh(5, 5, 1)});
    auto F = plech_rozbal_diery_pohlad("F", plech_rozbal_diery_obdlznik(0, 800), {kruh(5, 5, 1)});
    struct Pripad {
        const char* nazov;
        TPohladPtr T;
        bool hlasi;
    };
    Bolt len_obluky;
    len_obluky.obluky = 2;
    for (const Pripad& p : {
             Pripad{"0.04 wider, as many groups", plech_rozbal_diery_pohlad("T", plech_rozbal_diery_obdlznik(0, 1.04), {kruh(1, 1, 1)}), false},
             Pripad{"0.05 narrower", plech_rozbal_diery_pohlad("T", plech_rozbal_diery_obdlznik(0, 0.95), {kruh(1, 1, 1)}), true},
             Pripad{"one group more", plech_rozbal_diery_pohlad("T", plech_rozbal_diery_obdlznik(0, 1), {kruh(1, 1, 1), kruh(2, 2, 1)}), true},
             Pripad{"only hidden lines", plech_rozbal_diery_pohlad("T", {{0, 0, 1, 0, QStringLiteral("DASHED")}}, {kruh(1, 1, 1)}), true},
             Pripad{"groups with an arc count alone", plech_rozbal_diery_pohlad("T", plech_rozbal_diery_obdlznik(0, 10), {len_obluky}), false},
             Pripad{"no groups", plech_rozbal_diery_pohlad("T", plech_rozbal_diery_obdlznik(0, 10), {}), false},
         }) {
        SCOPED_TRACE(p.nazov);
        const auto text = _diery_inych_pohladov({F, p.T, S}, 2, 0, *S, 0, 1);
        EXPECT_EQ(text.has_value(), p.hlasi);
        if (p.hlasi) {
            EXPECT_EQ(*text, QStringLiteral("ohýbaný plech: pohľad T má diery (iné rameno) — ručne"));
        }
    }
    // The section and the face view themselves are never examined.
    EXPECT_FALSE(_diery_inych_pohladov({F, S}, 1, 0, *S, 0, 10));
}

TEST(RozbalDiery, LeftoverHolesOfTheSection) {
    // Whole legs: x 20 (heights 0..40) and x 60 (heights 10..30), t 3 mm at
    // 1:1, so a wall line may lie 3.05 off the centre line.
    const std::vector<CeleRameno> cele_x{{0, 40, 0, 40, 0, 40, 20}, {10, 30, 10, 30, 50, 70, 60}};
    struct Pripad {
        const char* nazov;
        Usecka c;
        bool v_ramene;
    };
    for (const Pripad& p : {
             Pripad{"wall from xm - t to xm + t", {17, 12, 23, 12}, true},
             Pripad{"wall 3.06 off", {16.94, 12, 20, 13}, false},
             Pripad{"level axis across the centre line", {15, 12, 25, 12}, true},
             Pripad{"level axis beside the centre line", {21, 12, 25, 12}, false},
             Pripad{"axis 0.05 above the top", {15, 40.05, 25, 40.05}, true},
             Pripad{"axis 0.06 above the top", {15, 40.06, 25, 40.06}, false},
             Pripad{"line along the second leg", {60, 11, 60, 29}, true},
             Pripad{"line along the second leg beyond its top", {60, 11, 60, 35}, false},
         }) {
        SCOPED_TRACE(p.nazov);
        EXPECT_EQ(_ciara_v_celom_ramene(p.c, cele_x, 3.0, 1.0), p.v_ramene);
    }
    EXPECT_TRUE(_konce_v_hrubke({21, 0, 19, 5}, 20, 3.0, 1.5));
    EXPECT_FALSE(_konce_v_hrubke({20, 0, 22.06, 5}, 20, 3.0, 1.5));

    // Lines are examined first, then circles and arcs; used groups never.
    Bolt stena = ciary({{17, 12, 23, 12}});
    Bolt stena_s_kruhom = stena;
    stena_s_kruhom.kruhy.push_back({20, 12, 3, {}});
    Bolt von_s_kruhom = ciary({{21, 12, 25, 12}});
    von_s_kruhom.kruhy.push_back({20, 12, 3, {}});
    Bolt oblukom;
    oblukom.oblukyg.push_back({20, 12, 3});
    struct Skupiny {
        const char* nazov;
        std::vector<Bolt> bolty;
        std::vector<std::size_t> pouz;
        std::optional<QString> text;
    };
    for (const Skupiny& p : {
             Skupiny{"walls in a whole leg", {stena}, {}, std::nullopt},
             Skupiny{"a circle besides", {stena, stena_s_kruhom}, {}, DIERA_V_REZE},
             Skupiny{"an arc", {oblukom}, {}, DIERA_V_REZE},
             Skupiny{"a line outside before the circle", {von_s_kruhom}, {}, DIERA_Z_HRANY_V_REZE},
             Skupiny{"used groups are skipped", {von_s_kruhom, stena, oblukom}, {0, 2}, std::nullopt},
         }) {
        SCOPED_TRACE(p.nazov);
        auto S = plech_rozbal_diery_pohlad("S", {}, p.bolty);
        EXPECT_EQ(_zvysne_diery_rezu(*S, p.pouz, cele_x, 3.0, 1.0), p.text);
    }
}

namespace {

// A run's state after the outline phases: the 3 mm L at 1:1 seen from its
// vertical leg (heights 6..20, developed 48.7..62.7) with the horizontal
// leg edge-on in the band 0..3 (developed 0..44); the unfolded view `w` a
// copy of F.
struct PlechRozbalDieryBeh {
    Vysledok r = plech_rozbal_diery_plech(1000);
    TPohladPtr F = plech_rozbal_diery_pohlad("F", plech_rozbal_diery_obdlznik(0, 800), {});
    TPohladPtr S = plech_rozbal_diery_pohlad("S", {}, {});
    Pohlady vs{S, F};
    RozbalStav st{r, vs, 1.0};

    PlechRozbalDieryBeh() {
        st.t = 3;
        st.sS = 1;
        st.S = S;
        st.i_s = 0;
        st.F = F;
        st.iF = 1;
        auto rameno = [](double xa, double ya, double xb, double yb, double d0, double d1) {
            profil_rezu::RamenoRezu rm;
            rm.od = {xa, ya};
            rm.do_ = {xb, yb};
            rm.dev = {d0, d1};
            return rm;
        };
        st.pr.ramena = {rameno(50, 1.5, 6, 1.5, 0, 44), rameno(1.5, 6, 1.5, 20, 48.7, 62.7)};
        st.cele = {{6, 20, 6, 20, 48.7, 62.7, 0}};
        st.cele_x = {{6, 20, 6, 20, 48.7, 62.7, 1.5}};
        st.FY0 = 0;
        st.FY1 = 20;
        st.W = st.W_ = 65.07;
        st.rastie = true;
        st.w = std::make_shared<TPohlad>(*F);
        st.w->segs = {{0, 0, 800, 0, {}}, {800, 0, 800, 65.07, {}}, {0, 30, 800, 30, QStringLiteral("DASHED")}};
    }
};

// A hole through the edge-seen leg: two edges across the band and its axis.
Bolt diera_v_pase(double x, double pol, int id) {
    Bolt b = ciary({{x - pol, 0, x - pol, 3}, {x, -2, x, 5}, {x + pol, 0, x + pol, 3}});
    b.id = id;
    return b;
}

}  // namespace

TEST(RozbalDiery, PhaseCompletesTheUnfoldedView) {
    PlechRozbalDieryBeh b;
    b.F->koty = {kota(800, 0, -5, 800, -5, true), kota(14, 900, 20, 900, 6, false), kota(20, 900, 0, 900, 20, false)};
    b.F->znacky_dier = {QStringLiteral("D18")};
    b.S->znacky_dier = {QStringLiteral("f 22,5"), QStringLiteral("D18")};
    b.F->znacky_dier_geo = {{QStringLiteral("D18"), 100, 10}};
    b.st.bolty = {kruh(100, 55, 9)};
    const TPohlad F_pred = *b.F;

    ASSERT_TRUE(faza_diery_z_hrany(b.st));
    const TPohlad& w = *b.st.w;
    EXPECT_EQ(w.bolty, b.st.bolty);
    // The dimension across the whole leg moves with it; the one reaching into
    // the edge-seen band goes.
    ASSERT_EQ(w.koty.size(), 2u);
    EXPECT_EQ(w.koty[0], b.F->koty[0]);
    EXPECT_EQ(w.koty[1].a, (drawing::diely::Bod{900, 48.7}));
    EXPECT_NEAR(w.koty[1].b.y, 62.7, 1e-9);
    EXPECT_EQ(w.mierka_pevna, 1.0);
    EXPECT_EQ(w.znacky_dier, (QStringList{QStringLiteral("D18"), QStringLiteral("f 22,5")}));
    ASSERT_EQ(w.znacky_dier_geo.size(), 1u);
    EXPECT_NEAR(w.znacky_dier_geo[0].y, 52.7, 1e-9);
    EXPECT_EQ(b.st.plW.size(), 2u);
    EXPECT_TRUE(b.st.pouz_S.empty());
    EXPECT_TRUE(b.r.info.isEmpty());  // no edge-seen groups: no note
    // F itself is untouched.
    EXPECT_EQ(b.F->bolty, F_pred.bolty);
    EXPECT_EQ(b.F->koty, F_pred.koty);
    EXPECT_EQ(b.F->znacky_dier, F_pred.znacky_dier);
    EXPECT_EQ(b.F->mierka_pevna, std::nullopt);
}

TEST(RozbalDiery, PhasePlacesHolesOfTheEdgeSeenLeg) {
    // The hole at x 400 in the face view, at depth 25 in the section: 10 mm,
    // developed 25 mm from the horizontal leg's free end.
    PlechRozbalDieryBeh b;
    b.F->bolty = {diera_v_pase(400, 5, 3)};
    b.S->bolty = {diera_v_pase(25, 5, 9)};
    b.st.z_hrany = {0};
    ASSERT_TRUE(faza_diery_z_hrany(b.st));
    Bolt kruh_ = kruh(400, 25, 5);
    kruh_.kruhy[0].lt = QStringLiteral("Continuous");
    ASSERT_EQ(b.st.w->bolty.size(), 1u);
    const Bolt& w0 = b.st.w->bolty[0];
    ASSERT_EQ(w0.kruhy.size(), 1u);
    EXPECT_EQ(w0.kruhy[0].lt, kruh_.kruhy[0].lt);
    EXPECT_NEAR(w0.kruhy[0].cx, 400, 1e-9);
    EXPECT_NEAR(w0.kruhy[0].cy, 25, 1e-9);
    EXPECT_NEAR(w0.kruhy[0].r, 5, 1e-9);
    EXPECT_TRUE(w0.ciary.empty() && w0.oblukyg.empty() && w0.obluky == 0 && !w0.id);
    EXPECT_EQ(b.st.pouz_S, (std::vector<std::size_t>{0}));
    EXPECT_EQ(b.r.info, (QStringList{_poznamka_dier_z_hrany(1)}));

    // The same hole drawn outside the band: the pairing's text ends the run.
    PlechRozbalDieryBeh mimo;
    mimo.F->bolty = {ciary({{395, 10, 395, 13}, {400, 8, 400, 15}, {405, 10, 405, 13}})};
    mimo.F->bolty[0].id = 3;
    mimo.S->bolty = {diera_v_pase(25, 5, 9)};
    mimo.st.z_hrany = {0};
    EXPECT_FALSE(faza_diery_z_hrany(mimo.st));
    EXPECT_EQ(mimo.st.vysledok, Pohlady{});
    EXPECT_EQ(mimo.r.kontrola, (QStringList{QStringLiteral("ohýbaný plech: diera mimo pásu ramena videného z hrany — ručne")}));
}

TEST(RozbalDiery, PhaseChecksLengthOtherViewsAndTheSection) {
    // Each check ends the run with one new check and an empty result;
    // passing them all leaves the record as it was.
    struct Pripad {
        const char* nazov;
        std::function<void(PlechRozbalDieryBeh&)> priprav;
        std::optional<QString> kontrola;
    };
    for (const Pripad& p : {
             Pripad{"all pass", [](PlechRozbalDieryBeh&) {}, std::nullopt},
             Pripad{"drawn 800 against 1000", [](PlechRozbalDieryBeh& b) { b.st.plW = plech_rozbal_diery_obdlznik(0, 800); },
                    QStringLiteral("ohýbaný plech: nakreslená dĺžka 800.0 ≠ kusovník 1000 — ručne")},
             Pripad{"a third view with holes",
                    [](PlechRozbalDieryBeh& b) { b.vs.push_back(plech_rozbal_diery_pohlad("T", plech_rozbal_diery_obdlznik(0, 40), {kruh(1, 1, 1)})); },
                    QStringLiteral("ohýbaný plech: pohľad T má diery (iné rameno) — ručne")},
             Pripad{"a circle in the section", [](PlechRozbalDieryBeh& b) { b.S->bolty = {kruh(1.5, 10, 5)}; }, DIERA_V_REZE},
             Pripad{"a used section group is not examined",
                    [](PlechRozbalDieryBeh& b) {
                        b.S->bolty = {kruh(1.5, 10, 5)};
                        b.st.pouz_S = {0};
                    },
                    std::nullopt},
         }) {
        SCOPED_TRACE(p.nazov);
        PlechRozbalDieryBeh b;
        b.st.plW = plech_rozbal_diery_obdlznik(0, 1000);
        p.priprav(b);
        const Vysledok pred = b.r;
        const bool dalej = faza_kontrola_dlzky(b.st);
        EXPECT_EQ(dalej, !p.kontrola);
        if (p.kontrola) {
            EXPECT_EQ(b.st.vysledok, Pohlady{});
            EXPECT_EQ(b.r.kontrola, QStringList{*p.kontrola});
        } else {
            EXPECT_EQ(b.r, pred);
        }
    }
}

}  // namespace plech_rozbal_diery_test
