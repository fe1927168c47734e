// The unfolder's last phase as rules: bend directions from the legs seen
// edge-on and one reference bend, the KA rows with their signs, positions,
// radii and split half-turns, the hole marks against the circles; and the
// rows through the NC1 writer, its reader and the press-brake plan.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include <QFile>

#include "base/py/pynum.hpp"

#include "drawing/diery/diery.hpp"
#include "nc1/plate_bend.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "tekla/plech_rozbal/diery.hpp"
#include "tekla/plech_rozbal/diery_detail.hpp"
#include "tekla/plech_rozbal/plech_rozbal.hpp"
#include "tekla/plech_rozbal/plech_rozbal_detail.hpp"
#include "tekla/plech_rozbal/fazy.hpp"
#include "tekla/plech_rozbal/tests/plech_rozbal_stavba.hpp"
#include "testsupport/fixtures.hpp"

namespace plech_rozbal_ka_test {

using namespace tekla;
using namespace tekla::plech_rozbal;
using namespace tekla::plech_rozbal::detail;

using drawing::diery::OhybPlechu;
using profil_rezu::OhybRezu;
using profil_rezu::ProfilRezu;
using profil_rezu::RamenoRezu;

namespace {

RamenoRezu rameno(double xa, double ya, double xb, double yb) {
    RamenoRezu r;
    r.od = {xa, ya};
    r.do_ = {xb, yb};
    return r;
}

OhybRezu ohyb(double uhol, int znam, double r_in, bool ostry = false, bool dlhe = false) {
    OhybRezu o;
    o.uhol = uhol;
    o.znam = znam;
    o.r_in = r_in;
    o.ostry = ostry;
    o.dlhe_tetivy = dlhe;
    return o;
}

// The 3 mm L of outer legs 50 and 20 with inner radius 3, drawn 1:1, its
// arcs as six chords each: the horizontal leg first.
ProfilRezu L_profil() {
    std::vector<profil_rezu::Usek> s{{50, 3, 6, 3}};
    auto oblouk = [&](double r) {
        for (int i = 0; i < 6; ++i) {
            const double p = (270.0 - 15.0 * i) * std::numbers::pi / 180, q = (270.0 - 15.0 * (i + 1)) * std::numbers::pi / 180;
            s.push_back({6 + r * std::cos(p), 6 + r * std::sin(p), 6 + r * std::cos(q), 6 + r * std::sin(q)});
        }
    };
    oblouk(3);
    s.push_back({3, 6, 3, 20});
    s.push_back({50, 0, 6, 0});
    oblouk(6);
    s.push_back({0, 6, 0, 20});
    s.push_back({50, 0, 50, 3});
    s.push_back({0, 20, 3, 20});
    auto pr = profil_rezu::profil_rezu(s, 3.0);
    EXPECT_TRUE(pr);
    return pr ? *pr : ProfilRezu{};
}

// A U of three legs: whole legs at x 0 and 40 joined by an inclined web.
std::vector<RamenoRezu> U_ramena() {
    return {rameno(0, 50, 0, 0), rameno(0, 0, 40, -10), rameno(40, -10, 40, 40)};
}

}  // namespace

TEST(RozbalKA, BendDirectionsFromTheEdgeSeenLeg) {
    // An L whose leg before the bend runs to -x from it, the leg after it
    // vertical: -1 with the section on the right, +1 on the left.
    const std::vector<RamenoRezu> L{rameno(0, 1.5, 44, 1.5), rameno(45.5, 3, 45.5, 20)};
    using S = std::vector<std::optional<int>>;
    EXPECT_EQ(_smery_ohybov(L, false), (S{-1}));
    EXPECT_EQ(_smery_ohybov(L, true), (S{1}));
    // A leg within 2 % + 0.001 of the vertical counts as vertical.
    EXPECT_EQ(_smery_ohybov({rameno(-44, 1.5, 0, 1.5), rameno(0, 3, 0.341, 20)}, true), (S{1}));
    EXPECT_EQ(_smery_ohybov({rameno(-44, 1.5, 0, 1.5), rameno(0, 3, 0.342, 20)}, true), (S{{}}));
    // Both legs vertical, or both off it: unknown.
    EXPECT_EQ(_smery_ohybov({rameno(0, 0, 0, 50), rameno(0, 50, 0.5, 100)}, true), (S{{}}));
    EXPECT_EQ(_smery_ohybov({rameno(0, 0, 30, 0), rameno(30, 0, 60, 30)}, true), (S{{}}));
    // U: both bends known, opposite drawn directions.
    EXPECT_EQ(_smery_ohybov(U_ramena(), true), (S{-1, 1}));
    EXPECT_EQ(_smery_ohybov(U_ramena(), false), (S{1, -1}));
}

TEST(RozbalKA, ReferenceBendBesideTheNearestWholeLeg) {
    // Whole legs at x 0 and 40: the nearest is the one at 0 with the
    // section on the left, the one at 40 on the right.
    const auto U = U_ramena();
    EXPECT_EQ(_kluc_blizkeho_ramena(2, U, true), 80.0);
    EXPECT_EQ(_kluc_blizkeho_ramena(2, U, false), -80.0);
    EXPECT_EQ(_blizke_cele_rameno(U, true), 0u);
    EXPECT_EQ(_blizke_cele_rameno(U, false), 2u);
    EXPECT_EQ(_referencny_ohyb(U, _smery_ohybov(U, true), true), 0u);
    EXPECT_EQ(_referencny_ohyb(U, _smery_ohybov(U, false), false), 1u);  // k_bl - 1 before k_bl
    // Two whole legs with middles at the same x: the lower index.
    EXPECT_EQ(_blizke_cele_rameno({rameno(5, 0, 5, 10), rameno(5, 10, 30, 10), rameno(5, 20, 5, 10)}, true), 0u);
    EXPECT_EQ(_blizke_cele_rameno({rameno(0, 0, 30, 0)}, true), std::nullopt);

    using S = std::vector<std::optional<int>>;
    struct Pripad {
        const char* nazov;
        std::vector<long long> kandidati;
        S smery;
        std::optional<std::size_t> ref;
    };
    for (const Pripad& p : {
             Pripad{"k_bl 0: -1 skipped, first known", {-1, 0, 0, 1}, {{}, 1}, 1u},
             Pripad{"k_bl last: one past the bends skipped", {1, 2, 0, 1}, {-1, {}}, 0u},
             Pripad{"before the leg first", {0, 1, 0, 1}, {1, -1}, 0u},
             Pripad{"nothing known", {0, 1, 0, 1}, {{}, {}}, std::nullopt},
             Pripad{"no bends", {-1, 0}, {}, std::nullopt},
         }) {
        SCOPED_TRACE(p.nazov);
        EXPECT_EQ(_prvy_urceny_smer(p.kandidati, p.smery), p.ref);
    }
    // An L both of whose legs are vertical has no reference bend.
    const std::vector<RamenoRezu> zvisle{rameno(0, 0, 0, 50), rameno(0, 50, 0.5, 100)};
    EXPECT_EQ(_referencny_ohyb(zvisle, _smery_ohybov(zvisle, true), true), std::nullopt);
    EXPECT_EQ(SMER_OHYBU_NEURCENY, QStringLiteral("ohýbaný plech: smer ohybu sa nedá určiť (obe ramená v pohľade) — ručne"));
}

TEST(RozbalKA, RowsOfTheLPlateSignedByTheObserverSide) {
    // The 3 mm L named 65: W 65.07, the bend's middle 47.53 from the
    // horizontal leg's end; one row over the part length, ±90°, R 3.
    const ProfilRezu pr = L_profil();
    ASSERT_EQ(pr.ohyby.size(), 1u);
    EXPECT_NEAR(pr.sirka, 65.0686, 1e-4);
    for (const bool rez_vlavo : {true, false}) {
        for (const bool rastie : {true, false}) {
            SCOPED_TRACE(testing::Message() << "rez_vlavo " << rez_vlavo << ", rastie " << rastie);
            const auto smery = _smery_ohybov(pr.ramena, rez_vlavo);
            const auto ref = _referencny_ohyb(pr.ramena, smery, rez_vlavo);
            ASSERT_EQ(ref, 0u);
            QStringList varovania;
            const auto ka = _zaznamy_ka(pr, smery, *ref, {1.0, 3.0, pr.sirka, rastie, 1000.0}, varovania);
            const double y = rastie ? 47.53 : 17.53;
            // The horizontal leg runs toward +x from the bend: the bend goes
            // toward the back when the section is drawn on the left.
            EXPECT_EQ(ka, (std::vector<OhybPlechu>{{0.0, y, 1000.0, y, rez_vlavo ? -90.0 : 90.0, 3.0}}));
            EXPECT_TRUE(varovania.isEmpty());
        }
    }
}

TEST(RozbalKA, RowsFollowTheReferenceThroughTheTurningSenses) {
    // Three bends: a U-like pair turning the same way and a third turning
    // back; positions at 1:2, W 120, the developed coordinate falling.
    ProfilRezu pr;
    pr.ohyby = {ohyb(90, 1, 1.5), ohyb(45.004, 1, 2), ohyb(30, -1, 0, true)};
    pr.poloha = {20, 40, 55};
    QStringList v;
    const std::vector<std::optional<int>> smery{-1, {}, 1};
    const auto ka = _zaznamy_ka(pr, smery, 0, {2.0, 3.0, 120.0, false, 800.0}, v);
    EXPECT_EQ(ka, (std::vector<OhybPlechu>{{0, 80, 800, 80, -90, 3}, {0, 40, 800, 40, -45.0, 4}, {0, 10, 800, 10, 30, 0}}));
    // Only the reference's drawn direction counts.
    EXPECT_EQ(_zaznamy_ka(pr, smery, 2, {2.0, 3.0, 120.0, true, 800.0}, v),
              (std::vector<OhybPlechu>{{0, 40, 800, 40, -90, 3}, {0, 80, 800, 80, -45.0, 4}, {0, 110, 800, 110, 30, 0}}));
    EXPECT_TRUE(v.isEmpty());
}

TEST(RozbalKA, WideHalfTurnOfLongChordsIsTwoHalfBends) {
    // 180° with long chords at inner radius exactly 200 mm, not sharp, t 4:
    // two rows a quarter of the mid-thickness arc either side, half angles.
    const double pol = (200.0 + 2.0) * std::numbers::pi / 4.0;
    struct Pripad {
        const char* nazov;
        OhybRezu o;
        std::vector<OhybPlechu> ka;
        int varovania;
    };
    const auto r2 = [](double x) { return std::round(x * 100) / 100; };
    for (const Pripad& p : {
             Pripad{"long chords, R 200",
                    ohyb(180, 1, 100, false, true),
                    {{0, r2(500 - pol), 2000, r2(500 - pol), 90, 200}, {0, r2(500 + pol), 2000, r2(500 + pol), 90, 200}},
                    1},
             Pripad{"sharp", ohyb(180, 1, 100, true, true), {{0, 500, 2000, 500, 180, 200}}, 0},
             Pripad{"no long chords", ohyb(180, 1, 100, false, false), {{0, 500, 2000, 500, 180, 200}}, 0},
             Pripad{"R 199.98", ohyb(180, 1, 99.99, false, true), {{0, 500, 2000, 500, 180, 199.98}}, 0},
             Pripad{"174.9°", ohyb(174.9, 1, 100, false, true), {{0, 500, 2000, 500, 174.9, 200}}, 0},
         }) {
        SCOPED_TRACE(p.nazov);
        ProfilRezu pr;
        pr.ohyby = {p.o};
        pr.poloha = {250};
        QStringList v;
        EXPECT_EQ(_zaznamy_ka(pr, {1}, 0, {2.0, 4.0, 1200.0, true, 2000.0}, v), p.ka);
        EXPECT_EQ(v.size(), p.varovania);
        if (p.varovania) {
            EXPECT_EQ(v[0], OBLUK_180_AKO_2X90);
        }
    }
    // Two such bends warn twice.
    ProfilRezu dva;
    dva.ohyby = {ohyb(180, 1, 100, false, true), ohyb(178, -1, 110, false, true)};
    dva.poloha = {250, 500};
    QStringList v;
    const auto ka = _zaznamy_ka(dva, {-1, {}}, 0, {2.0, 4.0, 1200.0, true, 2000.0}, v);
    ASSERT_EQ(ka.size(), 4u);
    EXPECT_EQ(ka[0].uhol, -90.0);
    EXPECT_EQ(ka[2].uhol, 89.0);
    EXPECT_EQ(v, (QStringList{OBLUK_180_AKO_2X90, OBLUK_180_AKO_2X90}));
}

TEST(RozbalKA, HoleMarksAgainstTheCircles) {
    // "D18" and "f 22,5" name {18, 22.5}; M16 and a small d name nothing.
    EXPECT_EQ(_priemery_zo_znaciek({QStringLiteral("2xD18"), QStringLiteral("f 22,5"), QStringLiteral("M16"),
                                    QStringLiteral("d13"), QStringLiteral("D18")}),
              (std::vector<double>{18, 22.5}));
    EXPECT_EQ(_priemery_zo_znaciek({QStringLiteral("2xD13,5 + f 22"), QStringLiteral("f\t9.5")}),
              (std::vector<double>{9.5, 13.5, 22}));
    // Digits of another script read as their values.
    EXPECT_EQ(_priemery_zo_znaciek({QStringLiteral("D\u0661\u0668")}), (std::vector<double>{18}));
    EXPECT_TRUE(_priemery_zo_znaciek({QStringLiteral("M16"), QStringLiteral("d13")}).empty());

    // Diameters to the nearest half millimetre, ties to even.
    struct Priemer {
        double rr, sS, d;
    };
    for (const Priemer& p : {Priemer{9.2, 1, 18.5}, Priemer{9.125, 1, 18.0}, Priemer{9.375, 1, 19.0},
                             Priemer{6.625, 1, 13.0}, Priemer{6.875, 1, 14.0}, Priemer{0.92, 10, 18.5}})
        EXPECT_EQ(_zaokruhleny_priemer(p.rr, p.sS), p.d) << p.rr;
    EXPECT_TRUE(_priemer_v_znackach(9.2, 1, {18, 22.5}));
    EXPECT_TRUE(_priemer_v_znackach(6.625, 1, {13.5}));
    EXPECT_FALSE(_priemer_v_znackach(6.625, 1, {13.75}));
    EXPECT_FALSE(_priemer_v_znackach(10, 1, {18, 22.5}));

    auto skupina = [](std::vector<double> polomery) {
        Bolt b;
        for (double r : polomery) b.kruhy.push_back({0, 0, r, {}});
        return b;
    };
    const QStringList znacky{QStringLiteral("D18"), QStringLiteral("f 22,5")};
    EXPECT_EQ(_kontrola_znaciek({skupina({9.2, 11.25})}, znacky, 1.0), std::nullopt);
    EXPECT_EQ(_kontrola_znaciek({skupina({9.2, 10})}, znacky, 1.0),
              QStringLiteral("ohýbaný plech: kružnica Ø20 nie je v značkách dier (18, 22.5) — ručne"));
    // Unmarked diameters ascending, each once; 17.5 lies within 0.6 of 18.
    EXPECT_EQ(_kontrola_znaciek({skupina({8.25, 6.5, 8.75}), skupina({6.5, 9.0})}, {QStringLiteral("D18")}, 1.0),
              QStringLiteral("ohýbaný plech: kružnica Ø13, Ø16.5 nie je v značkách dier (18) — ručne"));
    // No mark read: nothing compared.
    EXPECT_EQ(_kontrola_znaciek({skupina({10})}, {QStringLiteral("M16")}, 1.0), std::nullopt);
    // A mark's figure read whole, or named.
    EXPECT_EQ(
        _kontrola_znaciek({skupina({9})}, {QStringLiteral("2xD18O")}, 1.0),
        QStringLiteral("ohýbaný plech: značka dier „2xD18O“: „18O“ neudáva priemer (číslo väčšie ako 0) — ručne"));
    EXPECT_EQ(_texty_priemerov({13.0, 17.5, 100.25}),
              (QStringList{QStringLiteral("13"), QStringLiteral("17.5"), QStringLiteral("100.25")}));
}

TEST(RozbalKA, SharpBendRowWrittenAsTheReferencePlateFile) {
    // The row of a sharp bend 139 from the unfolded view's lower edge, over
    // a bend line 376 long, is written with five values, radius 0 omitted,
    // exactly as the reference plate file has it.
    {
        ProfilRezu pr;
        pr.ohyby = {ohyb(90, 1, 0, true)};
        pr.poloha = {139};
        QStringList v;
        Vysledok r(QStringLiteral("P1"), 1, QStringLiteral("PL13*376"), 2346);
        r.h = 376;
        r.b = 13;
        for (const auto& o : _zaznamy_ka(pr, {1}, 0, {1.0, 13.0, 376.0, true, 376.0}, v)) r.ka.push_back(o);
        ASSERT_EQ(r.ka, (std::vector<drawing::diery::Ohyb>{OhybPlechu{0, 139, 376, 139, 90, 0}}));
        const QString text = drawing::diery::nc1_text(r, QStringLiteral("Z1"), QStringLiteral("V1"));
        VELBRANT_REQUIRE_FIXTURE(f5001, "TOPSTEELCAD/test-files/dstv/f5001.nc1");
        QFile subor(f5001);
        ASSERT_TRUE(subor.open(QIODevice::ReadOnly));
        QStringList vzor = QString::fromLatin1(subor.readAll()).split(QLatin1Char('\n'));
        for (QString& riadok : vzor) riadok.remove(QLatin1Char('\r'));
        const qsizetype i = vzor.indexOf(QStringLiteral("KA"));
        ASSERT_GE(i, 0);
        ASSERT_LT(i + 1, vzor.size());
        const QStringList nase = text.split(QLatin1Char('\n'));
        const qsizetype j = nase.indexOf(QStringLiteral("KA"));
        ASSERT_GE(j, 0);
        EXPECT_EQ(nase.value(j + 1), vzor[i + 1]);
        EXPECT_EQ(nc1::interpreter::ka_rows(nc1::interpreter::parse_text(text)),
                  (std::vector<std::vector<double>>{{0, 139, 376, 139, 90}}));
    }
}

namespace {

// The last phase's state for the 3 mm L at 1:1 over a part 1000 long.
struct PlechRozbalKaBeh {
    Vysledok r{QStringLiteral("P1"), 1, QStringLiteral("PL3*65"), 1000};
    Pohlady vs;
    RozbalStav st;

    explicit PlechRozbalKaBeh(bool nova) : st(r, vs, 1.0, 0, nova) {
        r.b = 3;
        r.h = 65;
        r.ka = {OhybPlechu{1, 2, 3, 4, 5, 6}};
        st.t = 3;
        st.sS = 1;
        st.pr = L_profil();
        st.W = st.W_ = st.pr.sirka;
        st.rastie = true;
        st.rez_vlavo = false;
        st.w = std::make_shared<TPohlad>();
        Bolt b;
        b.kruhy = {{100, 30, 10, {}}};
        st.w->bolty = {b};
        st.w->znacky_dier = {QStringLiteral("D18"), QStringLiteral("f 22,5")};
    }
};

}  // namespace

TEST(RozbalKA, PhaseGivesTheUnfoldedViewAndTheRecord) {
    // Without the mark check: h 65.07, the one row, the view itself.
    PlechRozbalKaBeh b(false);
    EXPECT_FALSE(faza_ka(b.st));
    ASSERT_TRUE(b.st.vysledok);
    ASSERT_EQ(b.st.vysledok->size(), 1u);
    EXPECT_EQ(b.st.vysledok->front(), b.st.w);
    EXPECT_EQ(b.r.h, 65.07);
    EXPECT_EQ(b.r.ka, (std::vector<drawing::diery::Ohyb>{OhybPlechu{0, 47.53, 1000, 47.53, 90, 3}}));
    EXPECT_TRUE(b.r.kontrola.isEmpty());

    // With it, the Ø20 circle that no mark names ends the run; the record's
    // width and rows stay as they were.
    PlechRozbalKaBeh n(true);
    EXPECT_FALSE(faza_ka(n.st));
    EXPECT_EQ(n.st.vysledok, Pohlady{});
    EXPECT_EQ(n.r.kontrola,
              (QStringList{QStringLiteral("ohýbaný plech: kružnica Ø20 nie je v značkách dier (18, 22.5) — ručne")}));
    EXPECT_EQ(n.r.h, 65);
    EXPECT_EQ(n.r.ka, (std::vector<drawing::diery::Ohyb>{OhybPlechu{1, 2, 3, 4, 5, 6}}));

    // A circle the marks name passes the check.
    PlechRozbalKaBeh m(true);
    m.st.w->bolty[0].kruhy[0].r = 9.2;
    EXPECT_FALSE(faza_ka(m.st));
    EXPECT_EQ(m.st.vysledok, (Pohlady{m.st.w}));

    // Both legs vertical: no direction, one check.
    PlechRozbalKaBeh z(false);
    for (auto& rm : z.st.pr.ramena) rm.do_.x = rm.od.x, rm.do_.y = rm.od.y + 10;
    EXPECT_FALSE(faza_ka(z.st));
    EXPECT_EQ(z.st.vysledok, Pohlady{});
    EXPECT_EQ(z.r.kontrola, QStringList{SMER_OHYBU_NEURCENY});
    EXPECT_EQ(z.r.h, 65);
}

TEST(RozbalKA, LPlateThroughTheWholeUnfolderAndBack) {
    // The L named 65 drawn 1:1: the section beside a 1000 long face view of
    // its vertical leg, the horizontal leg seen edge-on at the bottom. The
    // unfolded record goes through the NC1 writer, its reader and the
    // press-brake plan, which folds it back to outside legs 50 and 20.
    for (const bool vlavo : {true, false}) {
        SCOPED_TRACE(vlavo ? "section on the left" : "section on the right");
        const auto S = testy::rez_L(vlavo ? 0 : 1200, 0);
        const auto F = testy::plocha(100, 0, 1100, 20);
        // The horizontal leg's upper face: hidden behind the vertical leg
        // seen from the left, in sight from the right.
        F->segs.push_back({100, 3, 1100, 3, vlavo ? QStringLiteral("DASHED") : QStringLiteral("CONTINUOUS")});
        Vysledok r(QStringLiteral("P1"), 1, QStringLiteral("PL3*65"), 1000);
        r.b = 3;
        r.h = 65;
        r.kod = QStringLiteral("B");
        r.akost = QStringLiteral("S235");
        const auto w = _ohyb_plechu(r, {S, F}, 1.0);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->size(), 1u) << r.kontrola.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(r.kontrola.isEmpty());
        EXPECT_EQ(r.info, QStringList{QStringLiteral(
                              "ohýbaný plech: rozvinutá šírka 65.07 (neutrálna os v strede hrúbky), ohyby 90° R3")});
        EXPECT_EQ(r.h, 65.07);
        EXPECT_EQ(r.dlzka, 1000);
        const double znamienko = vlavo ? -1.0 : 1.0;
        EXPECT_EQ(r.ka, (std::vector<drawing::diery::Ohyb>{OhybPlechu{0.0, 47.53, 1000, 47.53, znamienko * 90, 3.0}}));
        const TPohlad& v = *w->front();
        EXPECT_NE(w->front(), F);
        EXPECT_EQ(v.mierka_pevna, 1.0);
        EXPECT_EQ(v.segs.size(), 4u);
        EXPECT_EQ(F->segs.size(), 5u);

        const auto part = nc1::interpreter::parse_text(drawing::diery::nc1_text(r, QStringLiteral("Z1"), QStringLiteral("V1")));
        const auto rows = nc1::interpreter::ka_rows(part);
        ASSERT_EQ(rows.size(), 1u);
        const double W = r.h;
        const nc1::interpreter::Pts ak{nc1::interpreter::pt(0, 0), nc1::interpreter::pt(1000, 0), nc1::interpreter::pt(1000, W), nc1::interpreter::pt(0, W),
                               nc1::interpreter::pt(0, 0)};
        const auto plan = nc1::plan(rows, part.header.length, W, 3, ak, {}, 0);
        EXPECT_EQ(plan.U, W);
        const auto& segs = plan.path.segs;
        ASSERT_EQ(segs.size(), 3u);
        EXPECT_NEAR(segs[1].Rc, 3.0 + 1.5, 1e-9);
        // Outside leg = straight run + centre-line radius + half the thickness.
        EXPECT_NEAR(segs[0].s1 - segs[0].s0 + segs[1].Rc + 1.5, 50.0, 0.01);
        EXPECT_NEAR(segs[2].s1 - segs[2].s0 + segs[1].Rc + 1.5, 20.0, 0.01);
        EXPECT_NEAR(std::abs(plan.path.total_turn()), std::numbers::pi / 2, 1e-9);
    }
}

TEST(RozbalKA, LPlateUnfoldsAtEveryUsualScale) {
    // The same L drawn at the scales shop drawings use: at 1:10 its inner
    // R3 is 0.3 drawn units, at 1:25 only 0.12, so the arcs' chords come
    // near the section reader's tolerance. The record must not depend on
    // the scale.
    const auto zmensi = [](const TPohladPtr& v, double s) {
        for (Ciara& c : v->segs) {
            c.x1 /= s, c.y1 /= s, c.x2 /= s, c.y2 /= s;
        }
        for (Obluk& o : v->arcs) {
            o.cx /= s, o.cy /= s, o.r /= s;
        }
        v->mierka_pevna = s;
        return v;
    };
    for (const double s : {1.0, 5.0, 10.0, 15.0, 20.0, 25.0}) {
        for (const bool vlavo : {true, false}) {
            SCOPED_TRACE(QStringLiteral("1:%1, section %2").arg(s).arg(vlavo ? "left" : "right").toStdString());
            const auto S = zmensi(testy::rez_L(vlavo ? 0 : 1200, 0), s);
            auto F = testy::plocha(100, 0, 1100, 20);
            F->segs.push_back({100, 3, 1100, 3, vlavo ? QStringLiteral("DASHED") : QStringLiteral("CONTINUOUS")});
            F = zmensi(F, s);
            Vysledok r(QStringLiteral("P1"), 1, QStringLiteral("PL3*65"), 1000);
            r.b = 3;
            r.h = 65;
            const auto w = _ohyb_plechu(r, {S, F}, s);
            ASSERT_TRUE(w);
            ASSERT_EQ(w->size(), 1u) << r.kontrola.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(r.kontrola.isEmpty());
            EXPECT_EQ(r.info, QStringList{QStringLiteral(
                                  "ohýbaný plech: rozvinutá šírka 65.07 (neutrálna os v strede hrúbky), ohyby 90° R3")});
            EXPECT_EQ(r.h, 65.07);
            EXPECT_EQ(r.dlzka, 1000);
            EXPECT_EQ(r.ka, (std::vector<drawing::diery::Ohyb>{
                                OhybPlechu{0.0, 47.53, 1000, 47.53, (vlavo ? -1.0 : 1.0) * 90, 3.0}}));
            EXPECT_EQ(w->front()->mierka_pevna, s);
        }
    }
}

TEST(RozbalKA, LastChecksThroughTheWholeUnfolder) {
    // The L drawn 847.456 long, dimensioned 847.5: against 848.9 in the
    // parts list the drawing contradicts the list (unfolded with the drawn
    // length, the record manual naming both); against 847.5 the list states
    // the drawn length rounded and is taken. Every refusal ends with an empty
    // list and one new check; an accepted length runs the bend lines over
    // the part's length.
    struct Pripad {
        const char* nazov;
        std::function<void(Pohlady&)> priprav;
        bool nova;
        std::optional<QString> kontrola;  // none: unfolded
        double zoznam = 847.5;
        QStringList chyby = {};  // the records of an unfolded plate
        double dlzka = 847.5;    // the length written
    };
    Kota kota;
    kota.hodnota = 847.5;
    kota.a = {100, -5};
    kota.b = {947.456, -5};
    kota.vodorovna = true;
    Bolt kruh;
    kruh.kruhy = {{500, 12, 10, {}}};
    const auto s_kotou = [kota](Pohlady& vs) { vs[1]->koty = {kota}; };
    for (const Pripad& p : {
             Pripad{"no confirming dimension", [](Pohlady&) {}, false,
                    QStringLiteral("ohýbaný plech: nakreslená dĺžka 847.5 ≠ kusovník 848.9 — ručne"), 848.9},
             Pripad{"a dimension confirms the drawing the list contradicts",
                    s_kotou,
                    false,
                    std::nullopt,
                    848.9,
                    {QStringLiteral("ohýbaný plech: dĺžka z kresby 847.46 (kóta 847.5) nesedí s kusovníkom 848.9 — "
                                    "výkres si protirečí (detail z iného stavu dielu?), ručne")},
                    847.46},
             Pripad{"the list states the drawn length", s_kotou, false, std::nullopt},
             Pripad{"a third view with holes",
                    [&](Pohlady& vs) {
                        s_kotou(vs);
                        auto T = testy::plocha(0, 100, 200, 150, QStringLiteral("T"));
                        T->bolty = {kruh};
                        vs.push_back(T);
                    },
                    false, QStringLiteral("ohýbaný plech: pohľad T má diery (iné rameno) — ručne")},
             Pripad{"a circle of the face view no mark names",
                    [&](Pohlady& vs) {
                        s_kotou(vs);
                        vs[1]->bolty = {kruh};
                        vs[0]->znacky_dier = {QStringLiteral("2xD18")};
                    },
                    true, QStringLiteral("ohýbaný plech: kružnica Ø20 nie je v značkách dier (18) — ručne")},
             Pripad{"the same without the mark check",
                    [&](Pohlady& vs) {
                        s_kotou(vs);
                        vs[1]->bolty = {kruh};
                        vs[0]->znacky_dier = {QStringLiteral("2xD18")};
                    },
                    false, std::nullopt},
         }) {
        SCOPED_TRACE(p.nazov);
        Pohlady vs{testy::rez_L(0, 0), testy::plocha(100, 0, 947.456, 20)};
        vs[1]->segs.push_back({100, 3, 947.456, 3, QStringLiteral("CONTINUOUS")});
        p.priprav(vs);
        Vysledok r(QStringLiteral("P1"), 1, QStringLiteral("PL3*65"), p.zoznam);
        r.b = 3;
        r.h = 65;
        r.kod = QStringLiteral("B");
        const auto w = _ohyb_plechu(r, vs, 1.0, 0, p.nova);
        ASSERT_TRUE(w);
        EXPECT_TRUE(r.varovania.isEmpty()) << r.varovania.join(QLatin1Char('\n')).toStdString();
        if (p.kontrola) {
            EXPECT_TRUE(w->empty());
            EXPECT_EQ(r.kontrola, QStringList{*p.kontrola});
            EXPECT_EQ(r.h, 65);
            EXPECT_TRUE(r.ka.empty());
            continue;
        }
        ASSERT_EQ(w->size(), 1u) << r.kontrola.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(r.kontrola, p.chyby);
        EXPECT_EQ(r.dlzka, p.dlzka);
        EXPECT_EQ(r.h, 65.07);
        ASSERT_EQ(r.ka.size(), 1u);
        EXPECT_EQ(std::get<OhybPlechu>(r.ka[0]).x2, p.dlzka);
        EXPECT_EQ(w->front()->koty, vs[1]->koty);
    }
}

}  // namespace plech_rozbal_ka_test
