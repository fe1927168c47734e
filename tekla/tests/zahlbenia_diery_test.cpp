// The side of a countersink read from the screw-head cone drawn in the band
// of an arm seen edge-on.

#include <cmath>
#include <memory>
#include <numbers>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/tests/vzorka_vykresu.hpp"
#include "nc1/dstv_draw.hpp"

#include "tekla/pohlad11.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"
#include "tekla/diel/zahlbenia.hpp"
#include "base/pynum.hpp"

using namespace tekla;
using dxf_diery::Diera;

namespace {

QString zahlbenia_diery_q(const char* s) { return QString::fromUtf8(s); }

// A side view 0..200 × 0..vyska at 1:1 whose hole groups are `bolty`.
struct Bocny {
    TPohlad tv;
    std::unique_ptr<Pohlad11> p;
    Bocny(double vyska, std::vector<Bolt> bolty) {
        tv.segs = {{0, 0, 200, 0, {}}, {200, 0, 200, vyska, {}}, {200, vyska, 0, vyska, {}}, {0, vyska, 0, 0, {}}};
        tv.bolty = std::move(bolty);
        p = std::make_unique<Pohlad11>(tv, 1.0);
    }
};

Bolt ciary(std::vector<Usecka> c) { return Bolt{1, {}, std::move(c), {}, 0}; }

// A line from (x, y) at `uhol` degrees, `L` long, rising or falling.
Usecka sikma(double x, double y, double uhol, double L, bool hore = true) {
    const double a = uhol * std::numbers::pi / 180.0;
    return {x, y, x + L * std::cos(a), y + (hore ? 1 : -1) * L * std::sin(a)};
}

const PrevodX rovnako = [](const Pohlad11&, const std::vector<std::optional<double>>&, double x) {
    return std::optional<double>(x);
};

}  // namespace

TEST(CountersinkSide, VotesOfTheConeLines) {
    const Diera d(zahlbenia_diery_q("v"), 50, 40, 18);  // window along the part: 1.5·18 + 5 = 32 mm
    const StranaZahlbenia VON{zahlbenia_diery_q("von"), 10.5, {}};
    struct Pripad {
        const char* nazov;
        std::vector<Bolt> bolty;
        QString plocha = QStringLiteral("o");
        double vyska = 40;
        std::optional<StranaZahlbenia> ocak{};  // none: no line voted
    };
    const StranaZahlbenia BEZ{std::nullopt, 0, BEZ_KUZELA()};
    const StranaZahlbenia OBE{std::nullopt, 0, KUZEL_NEJEDNOZNACNY()};
    const std::vector<Pripad> pripady{
        {"wide end on the edge", {ciary({{41, 0, 46.5, 10.5}})}, zahlbenia_diery_q("o"), 40, VON},
        {"wide end at the inner face", {ciary({{41, 12, 46.5, 1.5}})}, zahlbenia_diery_q("o"), 40, StranaZahlbenia{zahlbenia_diery_q("dnu"), 12, {}}},
        {"the wide end is the end farther from the axis", {ciary({{46.5, 10.5, 41, 0}})}, zahlbenia_diery_q("o"), 40, VON},
        {"the upper edge", {ciary({{41, 40, 46.5, 29.5}})}, zahlbenia_diery_q("o"), 40, VON},
        {"agreeing lines give the largest depth", {ciary({{41, 0, 46.5, 10.5}, {59, 0, 53, 11.5}})}, zahlbenia_diery_q("o"), 40,
         StranaZahlbenia{zahlbenia_diery_q("von"), 11.5, {}}},
        {"the hole's own face is not searched", {ciary({{41, 0, 46.5, 10.5}})}, zahlbenia_diery_q("v"), 40, BEZ},
        {"nor a view of face x", {ciary({{41, 0, 46.5, 10.5}})}, zahlbenia_diery_q("x"), 40, BEZ},
        {"a group with a circle is seen face-on", {Bolt{1, {{50, 20, 9, {}}}, {{41, 0, 46.5, 10.5}}, {}, 0}}, zahlbenia_diery_q("o"), 40, BEZ},
        {"45 degrees votes", {ciary({sikma(41, 0, 45, 10)})}, zahlbenia_diery_q("o"), 40, StranaZahlbenia{zahlbenia_diery_q("von"), 10 * std::sin(0.7853981633974483), {}}},
        {"10.1 degrees votes", {ciary({sikma(41, 0, 10.1, 10)})}, zahlbenia_diery_q("o"), 40, StranaZahlbenia{zahlbenia_diery_q("von"), 10 * std::sin(10.1 * std::numbers::pi / 180.0), {}}},
        {"79.9 degrees votes", {ciary({sikma(41, 0, 79.9, 10)})}, zahlbenia_diery_q("o"), 40, StranaZahlbenia{zahlbenia_diery_q("von"), 10 * std::sin(79.9 * std::numbers::pi / 180.0), {}}},
        {"9.9 degrees does not", {ciary({sikma(41, 0, 9.9, 10)})}, zahlbenia_diery_q("o"), 40, BEZ},
        {"80.1 degrees does not", {ciary({sikma(41, 0, 80.1, 10)})}, zahlbenia_diery_q("o"), 40, BEZ},
        {"horizontal and vertical lines never", {ciary({{41, 5, 46, 5}, {41, 0, 41, 10}})}, zahlbenia_diery_q("o"), 40, BEZ},
        {"shorter than 1 mm", {ciary({sikma(41, 0, 45, 0.9)})}, zahlbenia_diery_q("o"), 40, BEZ},
        {"an end 33 mm from the hole", {ciary({{17, 0, 22, 10}})}, zahlbenia_diery_q("o"), 40, BEZ},
        {"outside the band", {ciary({{41, 0, 46.5, 18.5}})}, zahlbenia_diery_q("o"), 40, BEZ},
        {"a thin view: both edges in the band", {ciary({{41, 2, 46.5, 12}})}, zahlbenia_diery_q("o"), 15, OBE},
        {"opposite cones", {ciary({{41, 0, 46.5, 10.5}, {41, 12, 46.5, 1.5}})}, zahlbenia_diery_q("o"), 40, OBE},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        Bocny v(p.vyska, p.bolty);
        struct E {
            const TPohlad* tv;
            const Pohlad11* p;
            QString plocha;
            std::vector<std::optional<double>> posuny;
        };
        const auto s = _strana_zahlbenia(d, std::vector<E>{{&v.tv, v.p.get(), p.plocha, {}}}, rovnako, 12);
        ASSERT_EQ(s.strana, p.ocak->strana);
        EXPECT_NEAR(s.hlbka, p.ocak->hlbka, 1e-9);
        EXPECT_EQ(s.dovod, p.ocak->dovod);
    }
    // A view that cannot place an end along the part is passed over.
    Bocny v(40, {ciary({{41, 0, 46.5, 10.5}})});
    const PrevodX nikde = [](const Pohlad11&, const std::vector<std::optional<double>>&, double) {
        return std::optional<double>();
    };
    EXPECT_EQ(_strana_zahlbenia(d, std::vector<PohladPP>{{&v.tv, v.p.get(), zahlbenia_diery_q("o"), {}}}, nikde, 12), BEZ);
}

// ---------------------------------------------------------------------------
// Marks applied to the holes of a part

namespace {

using dxf_diery::Vysledok;

std::shared_ptr<ZnackaZahlbenia> znacka(const char* druh, const char* text, std::optional<QString> norma,
                                        std::optional<double> M, bool vyslovne = true) {
    auto z = std::make_shared<ZnackaZahlbenia>();
    z->druh = zahlbenia_diery_q(druh);
    z->text = zahlbenia_diery_q(text);
    z->norma = std::move(norma);
    z->M = M;
    z->vyslovne = vyslovne;
    return z;
}

Vysledok diel(const char* kod) {
    Vysledok r(zahlbenia_diery_q("p1"), 1, zahlbenia_diery_q("L100*12"), 500);
    r.kod = zahlbenia_diery_q(kod);
    r.tw = 12;
    r.tf = 12;
    return r;
}

// The angle's arm seen edge-on: one cone line from the edge at 0 to `hlbka`
// inside, wide end on the edge (von) or inside (dnu).
struct Kuzel {
    std::unique_ptr<Bocny> v;
    std::vector<PohladPP> pp;
    Kuzel(const char* plocha, double hlbka, bool von) {
        v = std::make_unique<Bocny>(40, std::vector<Bolt>{ciary({von ? Usecka{41, 0, 46.5, hlbka}
                                                                      : Usecka{41, hlbka, 46.5, 1.5}})});
        pp = {{&v->tv, v->p.get(), zahlbenia_diery_q(plocha), {}}};
    }
};

}  // namespace

TEST(MarksOnHoles, Threads) {
    const auto M16 = znacka("zavit", "TAP M16", std::nullopt, 16.0);
    struct Pripad {
        double d;
        std::vector<std::shared_ptr<ZnackaZahlbenia>> z;
        double d_po;
        bool zavit;
        const char* zoznam;  // "info", "varovania", "kontrola"
        const char* text;
    };
    const std::vector<Pripad> pripady{
        {16.5, {M16}, 16, true, "info", "závit M16 („TAP M16“) — BO „g“ ako Tekla"},
        {16.6, {M16}, 16.6, false, "kontrola",
         "diera v x=50 y=40 Ø16.6: závit „TAP M16“ nesedí s nakreslenou dierou (ani menovitý Ø, ani vrták) — ručne"},
        {14.2, {M16}, 14.2, false, "varovania",
         "diera v x=50 y=40 Ø14.2 = vrták pre závit M16 („TAP M16“) — NC1 ako Tekla bez „g“, závit narezať dodatočne"},
        {17.5, {znacka("zavit", "M20 tapped", std::nullopt, 20.0)}, 17.5, false, "varovania",
         "diera v x=50 y=40 Ø17.5 = vrták pre závit M20 („M20 tapped“) — NC1 ako Tekla bez „g“, závit narezať dodatočne"},
        {2.5, {znacka("zavit", "M3 závit", std::nullopt, 3.0)}, 3, true, "info", "závit M3 („M3 závit“) — BO „g“ ako Tekla"},
        {12, {znacka("zavit", "M12 závit", std::nullopt, 12.0), M16}, 12, false, "kontrola",
         "diera v x=50 y=40 Ø12: závit „M12 závit“; „TAP M16“ nesedí s nakreslenou dierou (ani menovitý Ø, ani vrták) — ručne"},
        {12, {znacka("zavit", "závit", std::nullopt, std::nullopt)}, 12, false, "kontrola",
         "diera v x=50 y=40 Ø12: závit „závit“ nesedí s nakreslenou dierou (ani menovitý Ø, ani vrták) — ručne"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.d);
        Vysledok r = diel("B");
        r.diery.emplace_back(zahlbenia_diery_q("v"), 50, 40, p.d);
        ZnackyDier zahl{{r.diery[0].ident.v, p.z}};
        const auto videne = _vyries_zahlbenia(r, std::vector<PohladPP>{}, rovnako, zahl);
        EXPECT_EQ(videne.size(), p.z.size());
        for (const auto& z : p.z) EXPECT_TRUE(z->_vyhodnotene && videne.count(z.get()));
        EXPECT_EQ(r.diery[0].d, p.d_po);
        EXPECT_EQ(r.diery[0].zavit, p.zavit);
        const QStringList& zoznam = std::string(p.zoznam) == "info" ? r.info
                                    : std::string(p.zoznam) == "varovania" ? r.varovania : r.kontrola;
        EXPECT_EQ(zoznam, QStringList{zahlbenia_diery_q(p.text)});
        EXPECT_EQ(r.info.size() + r.varovania.size() + r.kontrola.size(), 1);
        for (const auto& z : p.z) z->_vyhodnotene = false;
    }
    // Two tapped holes of one size share the note; two tap-drill holes warn each.
    Vysledok r = diel("B");
    for (double x : {10.0, 20.0}) r.diery.emplace_back(zahlbenia_diery_q("v"), x, 40, 16);
    for (double x : {30.0, 40.0}) r.diery.emplace_back(zahlbenia_diery_q("v"), x, 40, 14);
    ZnackyDier zahl;
    for (const auto& d : r.diery) zahl[d.ident.v] = {M16};
    EXPECT_EQ(_vyries_zahlbenia(r, std::vector<PohladPP>{}, rovnako, zahl).size(), 1u);
    EXPECT_EQ(r.info.size(), 1);
    EXPECT_EQ(r.varovania.size(), 2);
}

TEST(MarksOnHoles, Countersinks) {
    const auto ISO16 = znacka("zahlbenie", "2*M16 - DIN ISO 10642", zahlbenia_diery_q("ISO 10642"), 16.0);
    const QString VON_V = zahlbenia_diery_q("zahĺbenie M16 ISO 10642 (vonkajšia strana ramena v → plocha h): Ø29.09 × 10.56, 90° — katalóg Tekly");
    struct Pripad {
        const char* nazov;
        const char* kod;
        QString plocha;
        double hlbka;
        bool von;
        std::vector<std::shared_ptr<ZnackaZahlbenia>> z;
        bool zahlbene;
        QString strana;
        QStringList info, varovania, kontrola;
    };
    const QString L = zahlbenia_diery_q("diera v x=50 y=40 Ø18");
    const std::vector<Pripad> pripady{
        {"outer face of arm v", "L", zahlbenia_diery_q("v"), 10.5, true, {ISO16, ISO16}, true, zahlbenia_diery_q("h"), {VON_V}, {}, {}},
        {"depth 10.7 passes", "L", zahlbenia_diery_q("v"), 10.7, true, {ISO16}, true, zahlbenia_diery_q("h"), {VON_V}, {}, {}},
        {"depth 10.9 does not", "L", zahlbenia_diery_q("v"), 10.9, true, {ISO16}, false, {}, {}, {},
         {L + zahlbenia_diery_q(": zahĺbenie M16 ISO 10642 — hĺbka kužeľa vo výkrese 10.90 ≠ katalóg Tekly 10.56, ručne")}},
        {"inner face of arm v", "L", zahlbenia_diery_q("v"), 10.5, false, {ISO16}, true, {},
         {zahlbenia_diery_q("zahĺbenie M16 ISO 10642 (vnútorná strana ramena v → plocha v): Ø29.09 × 10.56, 90° — katalóg Tekly")}, {}, {}},
        {"inner face of arm u", "L", zahlbenia_diery_q("u"), 10.5, false, {ISO16}, true, zahlbenia_diery_q("o"),
         {zahlbenia_diery_q("zahĺbenie M16 ISO 10642 (vnútorná strana ramena u → plocha o): Ø29.09 × 10.56, 90° — katalóg Tekly")},
         {zahlbenia_diery_q("zahĺbenie z vnútornej strany ramena u → plocha o podľa normy DSTV — na origináli Tekly neoverené")}, {}},
        {"a plate", "B", zahlbenia_diery_q("v"), 10.5, true, {ISO16}, false, {}, {}, {},
         {L + zahlbenia_diery_q(": zahĺbenie M16 ISO 10642 na profile B — strana pre NC1 zatiaľ neoverená na origináli, ručne")}},
        {"two screws", "L", zahlbenia_diery_q("v"), 10.5, true, {ISO16, znacka("zahlbenie", "M12 ISO 10642", zahlbenia_diery_q("ISO 10642"), 12.0)}, false, {},
         {}, {},
         {L + zahlbenia_diery_q(": zahĺbenie („2*M16 - DIN ISO 10642“; „M12 ISO 10642“) — rôzne skrutky pri tej istej diere, ručne")}},
        {"no screw", "L", zahlbenia_diery_q("v"), 10.5, true, {znacka("zahlbenie", "Countersunk hole", std::nullopt, std::nullopt)}, false,
         {}, {}, {},
         {L + zahlbenia_diery_q(": zahĺbenie („Countersunk hole“) — skrutka (norma, M) vo výkrese nie je, rozmer zahĺbenia neznámy, ručne")}},
        {"outside the catalogue", "L", zahlbenia_diery_q("v"), 10.5, true, {znacka("zahlbenie", "M12 ISO 10642", zahlbenia_diery_q("ISO 10642"), 12.0)},
         false, {}, {}, {},
         {L + zahlbenia_diery_q(": zahĺbenie pre skrutku M12 ISO 10642 („M12 ISO 10642“) — rozmer (Ø, hĺbku) výkres neudáva a v overenom "
                "katalógu Tekly nie je, ručne")}},
        {"thread and countersink", "L", zahlbenia_diery_q("v"), 10.5, true, {znacka("zavit", "TAP M16", std::nullopt, 16.0), ISO16}, false,
         {}, {}, {},
         {L + zahlbenia_diery_q(": výkres pri nej ukazuje závit aj zahĺbenie („TAP M16“; „2*M16 - DIN ISO 10642“) — ručne")}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        Vysledok r = diel(p.kod);
        r.diery.emplace_back(p.plocha, 50, 40, 18);
        const Kuzel k(p.plocha == zahlbenia_diery_q("v") ? "u" : "v", p.hlbka, p.von);
        ZnackyDier zahl{{r.diery[0].ident.v, p.z}};
        _vyries_zahlbenia(r, k.pp, rovnako, zahl);
        EXPECT_EQ(r.diery[0].zahlbenie.has_value(), p.zahlbene);
        if (p.zahlbene) {
            EXPECT_EQ(*r.diery[0].zahlbenie, (dxf_diery::Zahlbenie{29.09, 10.56, 90.0}));
        }
        EXPECT_EQ(r.diery[0].strana, p.strana);
        EXPECT_EQ(r.info, p.info);
        EXPECT_EQ(r.varovania, p.varovania);
        EXPECT_EQ(r.kontrola, p.kontrola);
    }
    // No cone in any other view; an oval with a mark.
    Vysledok r = diel("L");
    r.diery.emplace_back(zahlbenia_diery_q("v"), 50, 40, 18);
    r.diery.emplace_back(zahlbenia_diery_q("v"), 90, 40, 18);
    r.diery[1].slot = 20;
    ZnackyDier zahl{{r.diery[0].ident.v, {ISO16}}, {r.diery[1].ident.v, {ISO16}}};
    _vyries_zahlbenia(r, std::vector<PohladPP>{}, rovnako, zahl);
    EXPECT_EQ(r.kontrola, (QStringList{L + zahlbenia_diery_q(": zahĺbenie M16 ISO 10642 — ") + BEZ_KUZELA() + zahlbenia_diery_q(", ručne"),
                                       zahlbenia_diery_q("diera v x=90 y=40 Ø18: oválna diera a „2*M16 - DIN ISO 10642“ — zahĺbenie / "
                                         "závit oválu, ručne")}));
}

TEST(MarksOnHoles, HintsOnPlates) {
    const auto DIN7504 = [] { return znacka("zahlbenie", "DIN 7504P 5.5*45", zahlbenia_diery_q("DIN 7504 P"), 5.5, false); };
    // Twelve holes Ø6, the hint reaches two: all twelve are countersunk.
    {
        Vysledok r = diel("B");
        for (int i = 0; i < 12; ++i) r.diery.emplace_back(zahlbenia_diery_q("v"), 10.0 * (i + 1), 20, 6);
        r.diery.emplace_back(zahlbenia_diery_q("v"), 200, 20, 6.04);  // within 0.05: written too
        r.diery.emplace_back(zahlbenia_diery_q("v"), 210, 20, 6);
        r.diery.back().zavit = true;
        r.diery.emplace_back(zahlbenia_diery_q("h"), 220, 20, 6);
        r.diery.emplace_back(zahlbenia_diery_q("v"), 230, 20, 6);
        r.diery.back().slot_y = 5;
        r.diery.emplace_back(zahlbenia_diery_q("v"), 240, 20, 6);  // carries an explicit mark of its own
        const auto z = DIN7504();
        const auto vysl = znacka("zahlbenie", "M6 csk", std::nullopt, 6.0);
        ZnackyDier zahl{{r.diery[0].ident.v, {z}}, {r.diery[1].ident.v, {z, z}}, {r.diery[16].ident.v, {vysl}}};
        const auto videne = _vyries_zahlbenia(r, std::vector<PohladPP>{}, rovnako, zahl);
        EXPECT_EQ(videne.size(), 2u);
        int zahlbenych = 0;
        for (const auto& d : r.diery) zahlbenych += d.zahlbenie.has_value();
        EXPECT_EQ(zahlbenych, 13);
        EXPECT_EQ(*r.diery[12].zahlbenie, (dxf_diery::Zahlbenie{10.0, 2.8, 90.0}));
        for (size_t i : {13, 14, 15, 16}) EXPECT_FALSE(r.diery[i].zahlbenie) << i;
        EXPECT_EQ(r.varovania,
                  QStringList{zahlbenia_diery_q("zahĺbenie DIN 7504 P 5.5 z voľného textu „DIN 7504P 5.5*45“ (ukazuje na 3 z 13 dier Ø6): "
                                "zapísané do všetkých 13 dier Ø6 na prednú stranu plechu (v) ako Tekla — Ø10 × 2.8, 90° "
                                "z katalógu Tekly; stranu ani rozsah výkres nekótuje — overiť")});
    }
    struct Pripad {
        const char* nazov;
        const char* kod;
        std::vector<double> d;
        std::shared_ptr<ZnackaZahlbenia> z;
        const char* kontrola;  // "" when written
    };
    const auto ISO = [](double M) { return znacka("zahlbenie", "ISO 10642", zahlbenia_diery_q("ISO 10642"), M, false); };
    const std::vector<Pripad> pripady{
        {"no size", "B", {17}, znacka("zahlbenie", "ISO 10642", zahlbenia_diery_q("ISO 10642"), std::nullopt, false),
         "diera v x=0 y=0 Ø17: text „ISO 10642“ ukazuje na dieru — skrutka so zápustnou hlavou, veľkosť skrutky v texte nie "
         "je, výkres rozmer zahĺbenia nekótuje — ručne"},
        {"outside the catalogue", "I", {17}, ISO(12),
         "diera v x=0 y=0 Ø17: text „ISO 10642“ ukazuje na dieru — skrutka so zápustnou hlavou, zahĺbenie pre M12 ISO 10642 "
         "v overenom katalógu Tekly nie je, výkres rozmer zahĺbenia nekótuje — ručne"},
        {"not a plate", "I", {17}, ISO(16),
         "diera v x=0 y=0 Ø17: text „ISO 10642“ (zahĺbenie M16 ISO 10642) pri profile I — voľný text neurčuje stranu ramena "
         "/ steny ani ktoré diery, ručne"},
        {"17 and 17.004 are one size", "B", {17, 17.004}, ISO(16), ""},
        {"17 and 17.01 are not", "B", {17, 17.01}, ISO(16),
         "diera v x=0 y=0 Ø17: text „ISO 10642“ (zahĺbenie M16 ISO 10642) ukazuje na skupinu s oválom / rôznymi Ø — ručne"},
        {"Ø16 is no clearance", "B", {16}, ISO(16),
         "diera v x=0 y=0 Ø16: text „ISO 10642“ — diera Ø16 nie je diera pre skrutku M16 ISO 10642 (zahĺbenie Ø29.09), ručne"},
        {"Ø18 fits", "B", {18}, ISO(16), ""},
        {"Ø18.5 does not", "B", {18.5}, ISO(16),
         "diera v x=0 y=0 Ø18.5: text „ISO 10642“ — diera Ø18.5 nie je diera pre skrutku M16 ISO 10642 (zahĺbenie Ø29.09), "
         "ručne"},
        {"Ø6 fits 5.5", "B", {6}, DIN7504(), ""},
        {"Ø5.5 does not", "B", {5.5}, DIN7504(),
         "diera v x=0 y=0 Ø5.5: text „DIN 7504P 5.5*45“ — diera Ø5.5 nie je diera pre skrutku DIN 7504 P 5.5 (zahĺbenie Ø10), "
         "ručne"},
        {"Ø8 does not", "B", {8}, DIN7504(),
         "diera v x=0 y=0 Ø8: text „DIN 7504P 5.5*45“ — diera Ø8 nie je diera pre skrutku DIN 7504 P 5.5 (zahĺbenie Ø10), "
         "ručne"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        Vysledok r = diel(p.kod);
        for (double d : p.d) r.diery.emplace_back(zahlbenia_diery_q("v"), 0, 0, d);
        std::vector<size_t> indexy;
        for (size_t i = 0; i < r.diery.size(); ++i) indexy.push_back(i);
        const ZnackyDier zahl;
        _vyries_naznak(r, *p.z, indexy, zahl);
        _vyries_naznak(r, *p.z, indexy, zahl);  // warnings once, manual fixes every time
        if (*p.kontrola) {
            EXPECT_EQ(r.kontrola, (QStringList{zahlbenia_diery_q(p.kontrola), zahlbenia_diery_q(p.kontrola)}));
            for (const auto& d : r.diery) EXPECT_FALSE(d.zahlbenie);
        } else {
            EXPECT_TRUE(r.kontrola.isEmpty());
            EXPECT_EQ(r.varovania.size(), 1);
            for (const auto& d : r.diery) EXPECT_TRUE(d.zahlbenie);
        }
    }
}

// ---------------------------------------------------------------------------
// A sheet with a countersink bolt mark and a thread text led into bolt
// blocks: read by the view reader, the marks reach the holes of their
// groups, are applied, and the NC1 file written carries them.

TEST(MarksOnHoles, SheetMarksToHolesToNc1) {
    drawingtest::VzorkaVykresu v;
    auto objekt = [&](const char* meno) -> dxf::BaseLayout& {
        auto& b = v.blok(zahlbenia_diery_q(meno));
        v.vloz(v.model(), zahlbenia_diery_q(meno));
        return b;
    };
    auto& p = objekt("Part-1-100 - 3");
    v.ciara(p, 0, 0, 100, 0);
    v.ciara(p, 100, 0, 100, 20);
    v.ciara(p, 100, 20, 0, 20);
    v.ciara(p, 0, 20, 0, 0);
    auto& b1 = objekt("Bolt-1-0011 - 3");
    v.kruh(b1, 20, 10, 0.9);
    v.kruh(b1, 40, 10, 0.9);
    auto& b2 = objekt("Bolt-1-0012 - 3");
    v.kruh(b2, 80, 10, 0.8);
    auto znacka_na = [&](const char* meno, std::vector<const char*> texty, double x, double y) {
        auto& m = objekt(meno);
        double ty = 30;
        for (const char* t : texty) v.text_na(m, zahlbenia_diery_q(t), x + 5, ty += 3);
        v.ciara(m, x, y, x + 5, 30);
    };
    znacka_na("Mark-1-200 - 3", {"2*M16 - DIN ISO 10642"}, 20.3, 10.2);
    znacka_na("Text-1-201 - 3", {"TAP", "M16"}, 80, 10);
    QTemporaryDir dir;
    const QString cesta = dir.filePath(zahlbenia_diery_q("zahlbenia.dxf"));
    v.uloz(cesta);
    const Pohlady vs = nacitaj_pohlady(*drawing::dxf_diely::nacitaj(cesta), {});
    ASSERT_EQ(vs.size(), 1u);
    ASSERT_EQ(vs[0]->zahlbenia.size(), 2u);

    // The arm v at 1:10; its holes taken from the hole groups with the marks
    // of their groups.
    Vysledok r(zahlbenia_diery_q("a1"), 1, zahlbenia_diery_q("L100x100x12"), 1000);
    r.kod = zahlbenia_diery_q("L");
    r.h = 100, r.b = 100, r.tw = 12, r.tf = 12;
    const Pohlad11 pv(vs[0], 10);
    ZnackyDier zahl;
    for (const Bolt& b : vs[0]->bolty)
        for (const Kruh& k : b.kruhy) {
            r.diery.emplace_back(zahlbenia_diery_q("v"), pv.x(k.cx), pv.y(k.cy), base::py::round(2 * k.r * 10, 1));
            zahl[r.diery.back().ident.v] = znacky_skupiny(*vs[0], b.id);
        }
    ASSERT_EQ(r.diery.size(), 3u);
    EXPECT_EQ(r.diery[0].x, 200);
    EXPECT_EQ(r.diery[2].d, 16);
    // The side view of arm u draws both screw heads wide at the outer face.
    Bocny u(40, {ciary({{191, 0, 196.5, 10.5}}), ciary({{391, 0, 396.5, 10.5}})});
    const auto videne = _vyries_zahlbenia(r, std::vector<PohladPP>{{vs[0].get(), &pv, zahlbenia_diery_q("v"), {}}, {&u.tv, u.p.get(), zahlbenia_diery_q("u"), {}}},
                                          rovnako, zahl);
    EXPECT_EQ(videne.size(), 2u);
    for (const auto& z : vs[0]->zahlbenia) EXPECT_TRUE(z->_vyhodnotene);
    EXPECT_TRUE(r.kontrola.isEmpty()) << r.kontrola.join(u'\n').toStdString();
    for (int i : {0, 1}) {
        EXPECT_EQ(r.diery[i].zahlbenie, (dxf_diery::Zahlbenie{29.09, 10.56, 90.0}));
        EXPECT_EQ(r.diery[i].strana, zahlbenia_diery_q("h"));
    }
    EXPECT_TRUE(r.diery[2].zavit);
    EXPECT_EQ(r.info, (QStringList{zahlbenia_diery_q("zahĺbenie M16 ISO 10642 (vonkajšia strana ramena v → plocha h): Ø29.09 × 10.56, 90° — katalóg Tekly"),
                                   zahlbenia_diery_q("závit M16 („TAP M16“) — BO „g“ ako Tekla")}));

    const QString text = dxf_diery::nc1_text(r, QString(), QString());
    const auto nc = services::dstv_draw::parse_text(text);
    SCOPED_TRACE(text.toStdString());
    // Each countersunk hole as its countersink row and its hole row, on the
    // face the countersink opens on.
    ASSERT_EQ(nc.holes.size(), 5u);
    int zahlbene = 0, zavity = 0, diery_h = 0;
    for (const auto& h : nc.holes) {
        if (h.hole_type == zahlbenia_diery_q("s")) {
            ++zahlbene;
            EXPECT_EQ(h.face, zahlbenia_diery_q("h"));
            EXPECT_NEAR(h.diameter, 29.09, 1e-9);
            EXPECT_NEAR(h.depth, 10.56, 1e-9);
        } else if (h.face == zahlbenia_diery_q("h")) {
            ++diery_h;
            EXPECT_NEAR(h.diameter, 18, 1e-9);
        } else if (h.hole_type == zahlbenia_diery_q("g")) {
            ++zavity;
            EXPECT_EQ(h.face, zahlbenia_diery_q("v"));
            EXPECT_NEAR(h.x, 800, 1e-9);
            EXPECT_NEAR(h.diameter, 16, 1e-9);
        }
    }
    EXPECT_EQ(zahlbene, 2);
    EXPECT_EQ(diery_h, 2);
    EXPECT_EQ(zavity, 1);
}

// ---------------------------------------------------------------------------
// Oval marks and ovals rebuilt from crosses

TEST(OvalMarks, MarksCrossesAndMessages) {
    struct Kriz {
        QString plocha;
        double d;
        std::optional<double> bok;
    };
    struct Pripad {
        const char* nazov;
        std::vector<QStringList> pohlady;  // hole marks per view
        std::vector<Kriz> krize;
        std::vector<double> kruhy{};        // plain round holes on face v
        int ovalov;                         // holes that end as ovals
        double slot = 0, slot_y = 0;        // of the first cross
        bool kontrola = false;
    };
    const QString o = zahlbenia_diery_q("o"), u = zahlbenia_diery_q("u"), v = zahlbenia_diery_q("v");
    const std::vector<Kriz> styri{{o, 22, 22.0}, {o, 22, 22.0}, {u, 22, 22.0}, {u, 22, 22.0}};
    const std::vector<Pripad> pripady{
        {"four crosses, axis across", {{zahlbenia_diery_q("4*D22(22x72)")}}, styri, {}, 4, 0, 50},
        {"the pair in either order, with ×", {{zahlbenia_diery_q("4*D22(72×22)")}}, styri, {}, 4, 0, 50},
        {"upper-case X is no mark", {{zahlbenia_diery_q("4*D22(22X72)")}}, styri, {}, 0},
        {"(22x22) is no oval", {{zahlbenia_diery_q("4*D22(22x22)")}}, styri, {22}, 0},
        {"22.5 long is no oval", {{zahlbenia_diery_q("4*D22(22x22.5)")}}, styri, {22}, 0},
        {"a decimal comma", {{zahlbenia_diery_q("2*D17,5(17,5x40)")}}, {{o, 17.5, 17.5}, {o, 17.5, 17.5}}, {}, 2, 0, 22.5},
        {"counts add up within a view", {{zahlbenia_diery_q("2*D22(22x72)"), zahlbenia_diery_q("2*D22(22x72)")}}, styri, {}, 4, 0, 50},
        {"counts of two views do not", {{zahlbenia_diery_q("2*D22(22x72)")}, {zahlbenia_diery_q("2*D22(22x72)")}}, styri, {}, 0, 0, 0, true},
        {"a mark without a count", {{zahlbenia_diery_q("D22(22x72)")}}, {}, {22}, 0, 0, 0, true},
        {"a cross without side width is no obstacle",
         {{zahlbenia_diery_q("4*D22(22x72)")}}, {{o, 22, 22.0}, {o, 22, 22.0}, {u, 22, 22.0}, {u, 22, 22.0}, {o, 22, std::nullopt}}, {}, 4, 0, 50},
        {"a contradicting side view blocks all",
         {{zahlbenia_diery_q("4*D22(22x72)")}}, {{o, 22, 22.0}, {o, 22, 22.0}, {u, 22, 22.0}, {u, 22, 22.0}, {o, 22, 30.0}}, {}, 0, 0, 0, true},
        {"crosses on the web are not rebuilt", {{zahlbenia_diery_q("2*D22(22x72)")}}, {{v, 22, 22.0}, {v, 22, 22.0}}, {}, 0, 0, 0, true},
        {"axis along the part", {{zahlbenia_diery_q("2*D22(22x72)")}}, {{o, 72, 72.0}, {o, 72, 72.0}}, {}, 2, 50, 0},
        {"refused crosses of the length and no round hole: silent", {{zahlbenia_diery_q("2*D22(22x72)")}}, {{o, 72, 30.0}, {o, 72, 30.0}}, {}, 0},
        {"rebuilt once, the later view finds the ovals", {{zahlbenia_diery_q("4*D22(22x72)")}, {zahlbenia_diery_q("D22(22x72)")}}, styri, {}, 4, 0, 50},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        Vysledok r = diel("I");
        Krizove krizove;
        for (const Kriz& k : p.krize) {
            r.diery.emplace_back(k.plocha, 100.0 * (r.diery.size() + 1), 50, k.d);
            krizove[r.diery.back().ident.v] = k.bok;
        }
        for (double d : p.kruhy) r.diery.emplace_back(v, 900, 50, d);
        std::vector<TPohlad> vs(p.pohlady.size());
        std::vector<const TPohlad*> ptr;
        for (size_t i = 0; i < vs.size(); ++i) {
            vs[i].znacky_dier = p.pohlady[i];
            ptr.push_back(&vs[i]);
        }
        ptr.push_back(ptr.front());  // a view listed twice is examined once
        _kontrola_ovalu_zo_znacky(r, ptr, krizove);
        int ovalov = 0;
        for (const auto& d : r.diery) ovalov += d.slot != 0 || d.slot_y != 0;
        EXPECT_EQ(ovalov, p.ovalov);
        if (p.ovalov) {
            EXPECT_EQ(r.diery[0].slot, p.slot);
            EXPECT_EQ(r.diery[0].slot_y, p.slot_y);
            EXPECT_EQ(r.info.size(), 1);
            EXPECT_EQ(r.varovania.size(), 1);
        } else {
            EXPECT_TRUE(r.info.isEmpty());
        }
        EXPECT_EQ(r.kontrola.size(), p.kontrola ? 1 : 0) << r.kontrola.join(u'\n').toStdString();
    }
    // The texts.
    Vysledok r = diel("I");
    Krizove krizove;
    for (int i = 0; i < 4; ++i) {
        r.diery.emplace_back(zahlbenia_diery_q("o"), 100.0 * i, 50, 22);
        krizove[r.diery.back().ident.v] = 22.0;
    }
    r.diery.emplace_back(zahlbenia_diery_q("v"), 900, 50, 17.5);
    TPohlad w;
    w.znacky_dier = {zahlbenia_diery_q("4*D22(22x72)"), zahlbenia_diery_q("D17,5(17,5x40)")};
    _kontrola_ovalu_zo_znacky(r, {&w}, krizove);
    EXPECT_EQ(r.diery[0].d, 22);
    EXPECT_EQ(r.diery[0].slot_y, 50);
    EXPECT_EQ(r.info, QStringList{zahlbenia_diery_q("4× ovál 22×72 z krížikov (stred oválu = krížik, smer osi z bočného pohľadu) — tvar "
                                    "oválu vo výkrese nie je nakreslený, je len značka")});
    EXPECT_EQ(r.varovania, QStringList{zahlbenia_diery_q("4× ovál 22×72: vo výkrese je len krížik a značka (tvar nie je nakreslený) — stred "
                                         "oválu = krížik, smer osi z šírky diery v bočnom pohľade, over")});
    EXPECT_EQ(r.kontrola, QStringList{zahlbenia_diery_q("značka „D17,5(17,5x40)“ označuje oválnu dieru 17.5×40, ale z výkresu sa ovál "
                                        "nenašiel (v NC1 je okrúhla Ø17.5) — ručne")});
}

// ---------------------------------------------------------------------------
// Marks no part used, at the end of a drawing: the cases beside the driver's
// own table.

TEST(UnusedMarks, SizesWithoutTapDrillViewsAndKnownWarnings) {
    auto diel_s = [](std::vector<double> d) {
        Vysledok r(zahlbenia_diery_q("P1"), 1, zahlbenia_diery_q("PL10"), 100);
        for (double x : d) r.diery.emplace_back(zahlbenia_diery_q("v"), 10.0, 10.0, x);
        return r;
    };
    // No tap drill for M2.5 nor for M50: only the nominal diameter fits.
    for (auto [M, d, text] : {std::tuple{2.5, 1.9, "závit M2.5"}, std::tuple{50.0, 45.0, "závit M50"}}) {
        auto v = std::make_shared<TPohlad>();
        v->vid = zahlbenia_diery_q("5");
        v->zahlbenia = {znacka("zavit", text, std::nullopt, M)};
        std::vector<Vysledok> out{diel_s({d, M})};
        _zahlbenia_nevyhodnotene({v}, out);
        EXPECT_EQ(out[0].varovania,
                  QStringList{zahlbenia_diery_q("pohľad 5: „") + zahlbenia_diery_q(text) + zahlbenia_diery_q("“ (len mimo detailu dielu) — závit k dieram dielu nepriradené, "
                                                             "diery Ø") + QString::fromStdString(base::py::fmt_g(M)) +
                              zahlbenia_diery_q(", NC1 je bez neho — overiť")});
    }
    // The same hint text in two views: two messages; a warning the part
    // already carries is not repeated.
    auto a = std::make_shared<TPohlad>(), b = std::make_shared<TPohlad>();
    a->vid = zahlbenia_diery_q("1");
    b->vid = zahlbenia_diery_q("2");
    a->zahlbenia = {znacka("zahlbenie", "ISO 10642 M16", zahlbenia_diery_q("ISO 10642"), 16.0, false)};
    b->zahlbenia = {znacka("zahlbenie", "ISO 10642 M16", zahlbenia_diery_q("ISO 10642"), 16.0, false)};
    std::vector<Vysledok> out{diel_s({18})};
    const QString druhy = zahlbenia_diery_q("pohľad 2: „ISO 10642 M16“ (len mimo detailu dielu) — zahĺbenie k dieram dielu nepriradené, "
                            "diery Ø18, NC1 je bez neho — overiť");
    out[0].varovania = {druhy};
    _zahlbenia_nevyhodnotene({a, b}, out);
    EXPECT_EQ(out[0].varovania,
              (QStringList{druhy, zahlbenia_diery_q("pohľad 1: „ISO 10642 M16“ (len mimo detailu dielu) — zahĺbenie k dieram dielu "
                                    "nepriradené, diery Ø18, NC1 je bez neho — overiť")}));
}
