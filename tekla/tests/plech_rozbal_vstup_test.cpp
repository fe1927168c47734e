// The bent-plate unfolder's entry: which parts it declines without a trace,
// which it refuses with a check, and the bound on its own nesting.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/plech_rozbal/plech_rozbal.hpp"
#include "tekla/plech_rozbal/plech_rozbal_detail.hpp"
#include "tekla/rura_ohnuta.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"
#include "tekla/plech_rozbal/tests/plech_rozbal_stavba.hpp"

namespace plech_rozbal_vstup_test {

using namespace tekla;
using namespace tekla::tekla_dxf;
using namespace tekla::plech_rozbal;

using drawing::diery::Vysledok;
using testy::plocha;
using testy::rez_L;

namespace {

const QString PLECH_ROZBAL_VSTUP_POZNAMKA_L =
    QStringLiteral("ohýbaný plech: rozvinutá šírka 65.07 (neutrálna os v strede hrúbky), ohyby 90° R3");

Vysledok plech_rozbal_vstup_plech(double h = 65, double dlzka = 1000, double b = 3) {
    Vysledok r(QStringLiteral("P1"), 1, QStringLiteral("PL3*65"), dlzka);
    r.b = b;
    r.h = h;
    r.kontrola << QStringLiteral("skôr");
    r.info << QStringLiteral("skôr");
    return r;
}

// What a declined part must still hold exactly.
struct Obraz {
    QStringList kontrola, info, varovania;
    double h, dlzka, b;
    std::size_t ka;
    explicit Obraz(const Vysledok& r)
        : kontrola(r.kontrola), info(r.info), varovania(r.varovania), h(r.h), dlzka(r.dlzka), b(r.b), ka(r.ka.size()) {}
    bool operator==(const Obraz&) const = default;
};

// A 1 mm L with outer legs 80 and 80 whose 90° corner of inner radius 30
// is drawn as six long chords on each face (no arcs): an arc the drawing
// shows as a broken line.
TPohladPtr rez_lomeny() {
    auto v = std::make_shared<TPohlad>();
    v->mierka_pevna = 1.0;
    auto c = [&](double x1, double y1, double x2, double y2) { v->segs.push_back({x1, y1, x2, y2, {}}); };
    auto tetivy = [&](double r) {
        for (int i = 0; i < 6; ++i) {
            const double p = (270.0 - 15.0 * i) * std::numbers::pi / 180, q = (270.0 - 15.0 * (i + 1)) * std::numbers::pi / 180;
            c(31 + r * std::cos(p), 31 + r * std::sin(p), 31 + r * std::cos(q), 31 + r * std::sin(q));
        }
    };
    c(80, 1, 31, 1);
    tetivy(30);
    c(1, 31, 1, 80);
    c(80, 0, 31, 0);
    tetivy(31);
    c(0, 31, 0, 80);
    c(80, 0, 80, 1);
    c(0, 80, 1, 80);
    return v;
}

// The L's face view beside the section, 1000 long: its vertical leg seen
// whole, the horizontal leg's edge at height 3; `doplnok` adds to it.
TPohladPtr plech_rozbal_vstup_plocha_L(const std::function<void(TPohlad&)>& doplnok = {}) {
    auto F = plocha(100, 0, 1100, 20);
    // The horizontal leg's upper face, behind the vertical leg seen from the
    // section's left: hidden.
    F->segs.push_back({100, 3, 1100, 3, QStringLiteral("DASHED")});
    if (doplnok) doplnok(*F);
    return F;
}

}  // namespace

TEST(PlechRozbalVstup, NiejeOhnutyPlech) {
    // Declined: the record comes back exactly as it went in.
    struct Pripad {
        const char* nazov;
        Vysledok r;
        Pohlady vs;
    };
    auto hlavny = [] { return Pohlady{rez_L(), plocha(100, 0, 1100, 20)}; };
    std::vector<Pripad> pripady;
    pripady.push_back({"no thickness", plech_rozbal_vstup_plech(65, 1000, 0), hlavny()});
    pripady.push_back({"no length", plech_rozbal_vstup_plech(65, 0), hlavny()});
    pripady.push_back({"negative length", plech_rozbal_vstup_plech(65, -5), hlavny()});
    pripady.push_back({"no views", plech_rozbal_vstup_plech(), {}});
    pripady.push_back({"a flat plate's views", plech_rozbal_vstup_plech(), {plocha(0, 0, 65, 3), plocha(100, 0, 1100, 65)}});
    pripady.push_back({"the section hidden only", plech_rozbal_vstup_plech(), {rez_L(0, 0, "R", "DASHED"), plocha(100, 0, 1100, 20)}});
    for (Pripad& p : pripady) {
        const Obraz pred(p.r);
        EXPECT_FALSE(_ohyb_plechu(p.r, p.vs, 1.0)) << p.nazov;
        EXPECT_EQ(Obraz(p.r), pred) << p.nazov;
    }
}

TEST(PlechRozbalVstup, OdmietnutiaSKontrolou) {
    // Refused: an empty list, always with a new check, earlier messages kept,
    // the note of the unfolded width standing, length and width unchanged.
    struct Pripad {
        const char* nazov;
        double h, dlzka;
        Pohlady vs;
        std::optional<QString> kontrola;  // the new check, when its text is fixed
    };
    const std::vector<Pripad> pripady = {
        {"width against the name", 80, 1000, {rez_L(), plocha(100, 0, 1100, 20)},
         QStringLiteral("ohýbaný plech: rozvinutá šírka 65.07 ≠ názov 80 — ručne")},
        {"the section alone", 65, 1000, {rez_L()}, KONTROLA_LEN_REZ},
        {"no view beside the section", 65, 1000, {rez_L(), plocha(100, 0, 1100, 45)}, KONTROLA_BEZ_POHLADU},
        {"bends across the length, section alone", 300, 65, {rez_L()}, KONTROLA_LEN_REZ},
        {"bends across the length, no face view", 300, 65, {rez_L(), plocha(100, 0, 1100, 45)}, std::nullopt},
        {"slanted edge in the leg seen edge-on", 65, 1000,
         {rez_L(), plech_rozbal_vstup_plocha_L([](TPohlad& F) { F.segs.push_back({500, 0, 510, 3, QStringLiteral("CONTINUOUS")}); })},
         QStringLiteral("ohýbaný plech: šikmá hrana v ramene videnom z hrany — ručne")},
        {"arc in the leg seen edge-on", 65, 1000,
         {rez_L(), plech_rozbal_vstup_plocha_L([](TPohlad& F) { F.arcs.push_back({600, 1.5, 1.0, 0, 180}); })},
         QStringLiteral("ohýbaný plech: oblúk v ramene videnom z hrany — ručne")},
        {"drawn length against the parts list", 65, 1010, {rez_L(), plech_rozbal_vstup_plocha_L()}, std::nullopt},
    };
    for (const Pripad& p : pripady) {
        Vysledok r = plech_rozbal_vstup_plech(p.h, p.dlzka);
        const auto v = _ohyb_plechu(r, p.vs, 1.0);
        ASSERT_TRUE(v) << p.nazov;
        EXPECT_TRUE(v->empty()) << p.nazov;
        ASSERT_GE(r.kontrola.size(), 2) << p.nazov;
        EXPECT_EQ(r.kontrola.first(), QStringLiteral("skôr")) << p.nazov;
        if (p.kontrola) {
            EXPECT_EQ(r.kontrola.mid(1), QStringList{*p.kontrola}) << p.nazov;
        }
        for (const QString& k : r.kontrola.mid(1)) {
            EXPECT_TRUE(k.startsWith(QStringLiteral("ohýbaný plech: "))) << p.nazov;
            EXPECT_TRUE(k.endsWith(QStringLiteral("— ručne"))) << p.nazov;
        }
        ASSERT_GE(r.info.size(), 2) << p.nazov;
        EXPECT_EQ(r.info.mid(0, 2), (QStringList{QStringLiteral("skôr"), PLECH_ROZBAL_VSTUP_POZNAMKA_L})) << p.nazov;
        EXPECT_EQ(r.h, p.h) << p.nazov;
        EXPECT_EQ(r.dlzka, p.dlzka) << p.nazov;
        EXPECT_TRUE(r.ka.empty()) << p.nazov;
    }
}

TEST(PlechRozbalVstup, OblukLomenouCiarou) {
    // A quarter arc of six long chords is refused before any face view is
    // looked for.
    Vysledok r = plech_rozbal_vstup_plech(146, 1000, 1);  // 2 × 49 + 30.5 π / 2 = 145.9
    const auto v = _ohyb_plechu(r, {rez_lomeny(), plocha(200, 0, 1200, 80)}, 1.0);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->empty());
    EXPECT_EQ(r.kontrola,
              (QStringList{QStringLiteral("skôr"),
                           QStringLiteral("ohýbaný plech: oblúk 90° R30 kreslený lomenou čiarou (6 tetív po 15.00°) — "
                                          "rozdelenie na ohyby (KA) sa z kresby určiť nedá, styk oblúkov nevidno — ručne")}));
    EXPECT_EQ(r.info, (QStringList{QStringLiteral("skôr"), QStringLiteral("ohýbaný plech: rozvinutá šírka 145.91 (neutrálna "
                                                                         "os v strede hrúbky), ohyby 90° R30")}));
}

TEST(PlechRozbalVstup, HranicaVnorenia) {
    // Six runs deep, a further run declines the part and leaves it untouched.
    std::vector<std::unique_ptr<VnorenieRozbalu>> drzane;
    for (int i = 0; i < MAX_VNORENIE_ROZBALU - 1; ++i) drzane.push_back(std::make_unique<VnorenieRozbalu>());
    Vysledok r = plech_rozbal_vstup_plech();
    EXPECT_TRUE(_ohyb_plechu(r, {rez_L()}, 1.0));  // the sixth level still runs
    EXPECT_EQ(VnorenieRozbalu::hlbka(), MAX_VNORENIE_ROZBALU - 1);

    drzane.push_back(std::make_unique<VnorenieRozbalu>());
    Vysledok s = plech_rozbal_vstup_plech();
    const Obraz pred(s);
    EXPECT_FALSE(_ohyb_plechu(s, {rez_L()}, 1.0));
    EXPECT_EQ(Obraz(s), pred);
    drzane.clear();
    EXPECT_EQ(VnorenieRozbalu::hlbka(), 0);
}

TEST(PlechRozbalVstup, CezInterpreterDielu) {
    // The part interpreter hands a plate drawn bent to the unfolder and reads
    // the unfolded view: a plain 1000 × 65.07 plate with its one bend line.
    const Pohlady vs{rez_L(), plech_rozbal_vstup_plocha_L()};
    auto novy = [] {
        Vysledok r(QStringLiteral("P1"), 1, QStringLiteral("PL3*65"), 1000);
        r.b = 3;
        r.h = 65;
        r.kod = QStringLiteral("B");
        r.akost = QStringLiteral("S235");
        return r;
    };
    diel::SluzbyDielu sl;
    pripoj_citatele_ohybov(sl);
    ASSERT_TRUE(sl.ohyb_plechu);
    Vysledok r = novy();
    diel::spracuj_diel(r, vs, 1.0, std::nullopt, sl);
    EXPECT_TRUE(r.kontrola.isEmpty()) << r.kontrola.join('\n').toStdString();
    EXPECT_EQ(r.h, 65.07);
    EXPECT_EQ(r.dlzka, 1000.0);
    ASSERT_EQ(r.ka.size(), 1u);
    EXPECT_EQ(std::get<drawing::diery::OhybPlechu>(r.ka[0]), (drawing::diery::OhybPlechu{0.0, 47.53, 1000, 47.53, -90, 3.0}));
    EXPECT_TRUE(r.info.contains(PLECH_ROZBAL_VSTUP_POZNAMKA_L));
    EXPECT_TRUE(r.ak.empty());  // a plain rectangle needs no outline of its own

    // The driver's interpreter is wired the same way.
    Vysledok s = novy();
    SLUZBY().spracuj_diel(s, vs, 1.0);
    EXPECT_EQ(s.h, r.h);
    EXPECT_EQ(s.ka, r.ka);
    EXPECT_EQ(s.kontrola, r.kontrola);
}

TEST(PlechRozbalVstup, PohladNaPlochuRozvinuty) {
    // No view at the section's heights or of its height, but a face view
    // drawn already unfolded (1000 × 65.07, a hidden bend line): after the
    // turned views and the misaligned-section search give nothing, that view
    // is read.
    for (const double y_ohybu : {47.53, 65.07 - 47.53}) {
        SCOPED_TRACE(y_ohybu);
        auto F = plocha(100, 0, 1100, 65.07);
        F->segs.push_back({100, y_ohybu, 1100, y_ohybu, QStringLiteral("DASHED")});
        Vysledok r = plech_rozbal_vstup_plech();
        const auto v = _ohyb_plechu(r, {rez_L(), F}, 1.0);
        ASSERT_TRUE(v);
        if (v->empty()) {
            ADD_FAILURE() << r.kontrola.join('\n').toStdString();
            continue;
        }
        EXPECT_EQ(r.kontrola, QStringList{QStringLiteral("skôr")});
        EXPECT_NEAR(r.h, 65.07, 0.005);
        ASSERT_EQ(r.ka.size(), 1u);
        const auto o = std::get<drawing::diery::OhybPlechu>(r.ka[0]);
        // The bend line where the view draws it, across the drawn length.
        EXPECT_NEAR(o.y1, y_ohybu, 0.011);
        EXPECT_EQ(o, (drawing::diery::OhybPlechu{0.0, o.y1, 1000.0, o.y1, o.uhol, 3.0}));
        EXPECT_EQ(std::fabs(o.uhol), 90.0);
        EXPECT_TRUE(r.info.back().startsWith(QStringLiteral("ohýbaný plech: pohľad na plochu je rozvinutý")));
    }
}

}  // namespace plech_rozbal_vstup_test
