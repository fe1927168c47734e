// The single-part reader of flat drawings, phase by phase, over one working
// state: the neighbours that are not built yet are fakes that give just the
// values each case needs, so that the cases show the phases' own thresholds,
// orders and texts.

#include <gtest/gtest.h>

#include <cmath>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/prierez.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/entities.hpp"
#include "flat/diel/kontext.hpp"
#include "flat/plochy/kd.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "testsupport/qt_print.hpp"

namespace diel_test {

using namespace flat;
using namespace flat::plochy;
using namespace flat::diel;

using drawing::testsupport::VzorkaVykresu;

namespace {

namespace dd = drawing::diely;
using namespace Qt::StringLiterals;

// Gives a closed outline as four line elements, running from (x0, y0) round to its start. It holds
// no arc or circle, so a case that needs a view to pass as a drawn section has to add the arcs
// itself.
Prvky diel_obdlznik(double x0, double y0, double x1, double y1) {
    return {Prvok::L{x0, y0, x1, y0}, Prvok::L{x1, y0, x1, y1}, Prvok::L{x1, y1, x0, y1}, Prvok::L{x0, y1, x0, y0}};
}
// The extent of a view's lines, arcs and circles (the view detection's rule
// for these elements).
std::optional<Rozsah> diel_rozsah(const Prvky& p) {
    // A view without elements has no extent. Without this return the inverted box set up below
    // would go out as if it were a real one.
    if (p.empty()) return std::nullopt;
    // The box starts inside out, with the minima at 1e300 and the maxima at -1e300, so that the
    // first point added sets all four sides and no side needs a separate first-time test.
    Rozsah r{1e300, 1e300, -1e300, -1e300};
    auto pridaj = [&](double x, double y) {
        r.x0 = std::min(r.x0, x), r.y0 = std::min(r.y0, y), r.x1 = std::max(r.x1, x), r.y1 = std::max(r.y1, y);
    };
    for (const Prvok& e : p) {
        if (const Prvok::L* l = e.ako<Prvok::L>()) pridaj(l->x1, l->y1), pridaj(l->x2, l->y2);
        // An arc counts with its full circle, not with its sweep: the quarter arc {10, 10, 5, 0,
        // 90} reaches from 5 to 15 on both axes. The arcs added in these cases lie inside their
        // rectangles, so they do not change the extent.
        if (const Prvok::A* a = e.ako<Prvok::A>()) pridaj(a->cx - a->r, a->cy - a->r), pridaj(a->cx + a->r, a->cy + a->r);
        if (const Prvok::C* c = e.ako<Prvok::C>()) pridaj(c->cx - c->r, c->cy - c->r), pridaj(c->cx + c->r, c->cy + c->r);
    }
    return r;
}
// The stated value and the drawn distance are given apart, and their ratio is the scale the
// dimension speaks for: diel_kota(500, 0, 50) states 1:10. Both points share one y, so vodorovna =
// false changes just the flag and not the geometry.
Kota diel_kota(double hodnota, double xa, double xb, double y = -10, bool vodorovna = true, const char* zdroj = "") {
    Kota k;
    k.hodnota = hodnota;
    k.a = {xa, y};
    k.b = {xb, y};
    k.vodorovna = vodorovna;
    k.zdroj = base::to_q(zdroj);
    return k;
}

// One reading's working state over an in-memory drawing.
struct Citanie {
    // The context below keeps a pointer to the document this drawing hands out, so the drawing has
    // to live as long as the context. Members are destroyed in reverse order of declaration, which
    // lets k go first; keep v declared ahead of it.
    VzorkaVykresu v;
    Susedia s;
    Kontext k;
    Citanie() {
        // The extent is the one neighbour set from the start. The others stay unset until a case
        // assigns them, and the phases test for that: premietanie, for example, leaves the views
        // where they are if na_europske is not given.
        s.rozsah = diel_rozsah;
        k.doc = &v.doc();
        k.path = u"/x/diel.dxf"_s;
    }
    // The fakes are copied into a new constant set at the moment of the call, so a fake assigned
    // to s afterwards does not reach k. Call it after the last change of s; calling it again is
    // allowed and replaces the earlier copy.
    Kontext& zacni() {
        k.s = std::make_shared<const Susedia>(s);
        return k;
    }
    // A record and a section, as the identity phase leaves them.
    void ipe200() {
        // The record has to exist before a phase writes through *k.r. Its length starts at 0, and
        // with that value odovzdanie skips the search for end views, so cases about them must set
        // the length themselves.
        k.r.emplace(u"P1"_s, 1, u"IPE200"_s, 0.0);
        k.hl.profil = u"IPE200"_s;
        k.pr = drawing::diery::prierez(u"IPE200"_s);
        k.code = u"I"_s;
        // A case may overwrite code, h or b after this call, but the section record in pr and the
        // profile name then still say IPE200.
        k.h = 200, k.b = 100, k.tw_t = 5.6, k.tf_t = 8.5, k.rad = 12;
    }
};

// ---------------------------------------------------------------------------
// Scale

// A DIMENSION entity 100 units long whose text states `hodnota`.
void dimension(VzorkaVykresu& v, double hodnota, double x = 0, double y = 0) {
    // The measured points lie 100 units apart, so the stated value divided by 100 is the scale:
    // 498 gives 4.98. The dimension line runs 10 units below them.
    v.model().add_linear_dim({x, y - 10, 0}, {x, y, 0}, {x + 100, y, 0}, 0.0,
                             base::py::qfmt_g(hodnota));
}

TEST(DielMierka, DimensionEntitiesStampLabelAndFixedScale) {
    struct Pripad {
        const char* popis;
        std::vector<double> hodnoty;  // DIMENSION values over 100 units
        // Zero stands for a drawing without a stamp: the loop then leaves the header's scale empty
        // instead of storing 0.
        double pecat;
        std::optional<double> stitok, pevna;
        // The scale finally used and the scale the DIMENSION entities give are expected apart,
        // because they can differ: with a label of 20 over dimensions of 500, the first is 20 and
        // the second stays 5.
        std::optional<double> mierka, mierka_kd;
        std::optional<double> listu{};  // the sheet's scale stamped on a field
    };
    // The rows show the order of precedence. For the fixed scale, 5.004 fits both dimensions of
    // 500 over 100 units as well as their own 5.0 does and replaces it, while 10.0 would need 1000
    // in their place and is passed over. The sheet's scale comes into use where dimensions and
    // stamp are both absent.
    const std::vector<Pripad> pripady = {
        {"ratios 4.98, 5.0 and 5.02: their median", {498, 500, 502}, 0, {}, {}, 5.0, 5.0},
        {"the DIMENSION entities outrank the stamp", {1015, 1015}, 10, {}, {}, 10.15, 10.15},
        {"a stamp and no dimensions", {}, 10, {}, {}, 10.0, {}},
        {"neither stamp nor dimensions", {}, 0, {}, {}, {}, {}},
        {"a label's scale has the last word", {500, 500}, 0, 20.0, {}, 20.0, 5.0},
        {"a fixed scale fitting as many wins", {500, 500}, 0, {}, 5.004, 5.004, 5.0},
        {"a fixed scale fitting fewer does not", {500, 500}, 0, {}, 10.0, 5.0, 5.0},
        {"a fixed scale never replaces a missing one", {}, 0, {}, 5.0, {}, {}},
        {"the sheet's scale stands where nothing gives one", {}, 0, {}, {}, 2.0, {}, 2.0},
        {"the sheet's scale yields to the field's dimensions", {500, 500}, 0, {}, {}, 5.0, 5.0, 1.0},
        {"the sheet's scale yields to the stamp", {}, 10, {}, {}, 10.0, {}, 1.0},
    };
    for (const Pripad& p : pripady) {
        Citanie c;
        // Each dimension is set 30 units above the one before, so that two with the same value,
        // such as 1015 and 1015, still differ in place.
        for (size_t i = 0; i < p.hodnoty.size(); ++i) dimension(c.v, p.hodnoty[i], 0, 30.0 * double(i));
        if (p.pecat != 0.0) c.k.hl.mierka = std::optional<double>(p.pecat);
        if (p.stitok) c.v.doc().set_attr(dd::VLB_MIERKA_STITKU, *p.stitok);
        if (p.pevna) c.v.doc().set_attr(dd::VLB_MIERKA, *p.pevna);
        if (p.listu) c.v.doc().set_attr(dd::VLB_MIERKA_LISTU, *p.listu);
        Kontext& k = c.zacni();
        mierka_a_koty(k);
        if (p.mierka) {
            // The check must stop the test here, since the next line reads the optional's value.
            ASSERT_TRUE(k.mierka) << p.popis;
            EXPECT_NEAR(*k.mierka, *p.mierka, 1e-9) << p.popis;
        } else {
            EXPECT_FALSE(k.ma_mierku()) << p.popis;
        }
        EXPECT_EQ(k.mierka_kd.has_value(), p.mierka_kd.has_value()) << p.popis;
        if (p.mierka_kd) {
            EXPECT_NEAR(*k.mierka_kd, *p.mierka_kd, 1e-9) << p.popis;
        }
        // However the scale was settled, the dimensions themselves stay: the row with the label's
        // scale of 20 still expects both of its entries.
        EXPECT_EQ(k.koty.size(), p.hodnoty.size()) << p.popis;
    }
}

TEST(DielMierka, DimensionsOfOtherPartsOnTheSheet) {
    // One view 0..100 × 0..50 of this part; dimensions 2 outside it stay,
    // 2.5 outside go, one across two views goes; without the part's views
    // all count.
    auto spusti = [](bool s_castou) {
        Citanie c;
        // Over 104, 52.5 and 200 units the values 520, 262 and 1000 all state a scale of about 5.
        // The three dimensions therefore agree with each other, and what sets them apart is where
        // their ends lie relative to the views.
        c.v.model().add_linear_dim({-2, -10, 0}, {-2, 0, 0}, {102, 0, 0}, 0.0, u"520"_s);
        c.v.model().add_linear_dim({-2.5, -10, 0}, {-2.5, 0, 0}, {50, 0, 0}, 0.0, u"262"_s);
        c.v.model().add_linear_dim({50, -10, 0}, {50, 0, 0}, {250, 0, 0}, 0.0, u"1000"_s);
        // The part's views are handed over in cast just for the first run. Left unset, it switches
        // the sorting out off, and the count goes from 1 to 3.
        if (s_castou) c.k.cast = std::vector<Prvky>{diel_obdlznik(0, 0, 100, 50), diel_obdlznik(200, 0, 300, 50)};
        Kontext& k = c.zacni();
        mierka_a_koty(k);
        return k.kd.size();
    };
    EXPECT_EQ(spusti(true), 1u);
    EXPECT_EQ(spusti(false), 3u);
}

TEST(DielMierka, StampNote) {
    struct Pripad {
        double pecat, mierka;
        // Tells whether the scale came from DIMENSION entities. The same 10 against 10.3 is a mere
        // note with them and a warning without them.
        bool s_dimension;
        const char* info;
        const char* varovanie;
        const char* kontrola = nullptr;
    };
    // A stamp of another scale than a drawing drawn to scale: two statements
    // of its scale, both named; over a drawing drawn full size the stamp
    // states the printed sheet's scale.
    const char* dve =
        "mierka v pečiatke 1:5, podľa kót 1:10 — pečiatka a kóty uvádzajú rôznu mierku kresby, "
        "ktorá platí, sa určiť nedá; ručne";
    // A stamp of 10 against 10.15 passes without a word, while 10.3 is mentioned. With a stamp of
    // 5 against 10 the result is a check, with or without DIMENSION entities. A stamp of 10 over a
    // drawing at 1 stays a warning, since a full-size drawing may be printed reduced.
    const std::vector<Pripad> pripady = {
        {10, 10.15, true, nullptr, nullptr},
        {10, 10.3, true, "mierka v pečiatke 1:10, podľa kót 1:10.3 — použitá z kót", nullptr},
        {10, 10.3, false, nullptr, "mierka v pečiatke 1:10, podľa kót 1:10.3 — použitá z kót"},
        {0, 10.3, false, nullptr, nullptr},
        {5, 10, true, nullptr, nullptr, dve},
        {5, 10, false, nullptr, nullptr, dve},
        {10, 1, false, nullptr, "mierka v pečiatke 1:10, podľa kót 1:1 — použitá z kót"},
    };
    for (const Pripad& p : pripady) {
        Citanie c;
        c.ipe200();
        if (p.pecat != 0.0) c.k.hl.mierka = std::optional<double>(p.pecat);
        c.k.mierka = p.mierka;
        // One entry is enough, as the case needs the list of DIMENSION entities to be non-empty;
        // its value of 1 over 1 unit takes no part in the expected texts.
        if (p.s_dimension) c.k.kd = {diel_kota(1, 0, 1)};
        Kontext& k = c.zacni();
        poznamka_peciatky(k);
        // All three lists are compared whole, so a message that lands in the wrong list fails
        // twice: once where it is missing and once where it is too many.
        EXPECT_EQ(k.r->info, p.info ? QStringList{base::to_q(p.info)} : QStringList{}) << p.mierka;
        EXPECT_EQ(k.r->varovania, p.varovanie ? QStringList{base::to_q(p.varovanie)} : QStringList{}) << p.mierka;
        EXPECT_EQ(k.r->kontrola, p.kontrola ? QStringList{base::to_q(p.kontrola)} : QStringList{}) << p.mierka;
    }
}

TEST(DielMierka, DimensionEntitiesSetAsideAgainstTheDrawing) {
    Citanie c;
    c.ipe200();
    // This fake leaves the scale as it is and confirms just the value 1. The 1.6 of the dimensions
    // is thereby not confirmed, while the scale taken from the drawing is.
    c.s.zaokruhli_mierku = [](double m) { return std::pair{m, std::fabs(m - 1.0) < 1e-9}; };
    c.s.mierka_z_pohladov = [](const auto&, const auto&, const auto&) { return std::optional<double>(1.0); };
    // The outline agrees with the part at scale 1 in two ways: its height of 200 is that of the
    // IPE200 and its length of 950 is the described one. The expected warning names both as the
    // grounds for setting the dimensions aside.
    c.k.sk = {diel_obdlznik(0, 0, 950, 200)};
    c.k.hl.dlzka = 950.0;
    // Both dimensions give 1.6 (80 over 50 and 1520 over 950), so they agree with each other and
    // just the comparison with the drawing can expose them. The first one is quoted in the warning
    // as its example.
    c.k.kd = {diel_kota(80, 0, 50, -10, true, "dimlfac:1.6"), diel_kota(1520, 0, 950, -20, true, "dimlfac:1.6")};
    // The dimension read from a text states 200 over 200 units, which fits scale 1. It stands
    // ahead of the DIMENSION entities and is counted in koty_z_textov, and it is the one that has
    // to survive.
    c.k.koty = {diel_kota(200, 0, 200, -5, false)};
    c.k.koty_z_textov = 1;
    c.k.koty.insert(c.k.koty.end(), c.k.kd.begin(), c.k.kd.end());
    c.k.mierka = c.k.mierka_kd = 1.6;
    Kontext& k = c.zacni();
    koty_proti_kresbe(k);
    EXPECT_EQ(k.mierka, 1.0);
    EXPECT_TRUE(k.kd.empty());
    ASSERT_EQ(k.koty.size(), 1u);
    EXPECT_EQ(k.koty[0].hodnota, 200.0);
    // The entries set aside are kept in a list of their own: both leave kd and koty and turn up
    // here.
    EXPECT_EQ(k.kd_zahodene.size(), 2u);
    EXPECT_EQ(k.r->varovania,
              QStringList{u"2 kót (DIMENSION) odporuje kresbe, napr. hodnota 80 nad kreslenou vzdialenosťou 50 (DIMLFAC " u"1.6) — mierka 1:1.6 z kót sa ignoruje, použitá mierka 1:1 z kresby: výšky hlavných " u"pohľadov sedia s profilom IPE200; kreslená dĺžka 950.0 sa rovná L=950 z popisu; over"_s});
}

// ---------------------------------------------------------------------------
// Part identity

TEST(DielIdentita, GradeCountsAndMissingGrade) {
    struct Pripad {
        const char* popis;
        std::function<void(Hlavicka&)> hl;
        const char* akost;
        QStringList info, varovania;
    };
    // A complete header that raises no remark. The rows start from it and change just what they
    // are about, so whatever message appears comes from that change.
    auto zaklad = [](Hlavicka& h) {
        h.pozicia = u"P1"_s, h.pocet = 2, h.pocet_z = true, h.profil = u"IPE200"_s, h.material = u"S235JR"_s;
    };
    // With several candidate counts the text "2x" and the other counts are set as well, yet the
    // one warning about the ambiguity is all that is expected: the two count remarks of the row
    // before it must not appear beside it.
    const std::vector<Pripad> pripady = {
        {"S235JR by the pattern", zaklad, "S235JR", {}, {}},
        {"1.4301 as a grade", [&](Hlavicka& h) { zaklad(h), h.material = u"1.4301"_s; }, "1.4301", {}, {}},
        {"STEEL is no grade", [&](Hlavicka& h) { zaklad(h), h.material = u"STEEL"_s; }, "", {},
         {u"materiál „STEEL“ nie je akosť ocele (S355J2, St 37-2, 1.4301 …) — NC1 bez akosti, doplň"_s}},
        {"no material", [&](Hlavicka& h) { zaklad(h), h.material = base::to_q(""); }, "", {},
         {u"akosť (materiál) výkres neuvádza — NC1 bez akosti, doplň"_s}},
        {"a count from a text, other counts beside it",
         [&](Hlavicka& h) {
             zaklad(h);
             h.pocet_text = u"2x"_s;
             h.pocet_ine = std::vector<int>{3, 4};
         },
         "S235JR", {u"počet kusov 2 z textu „2x“"_s},
         {u"na výkrese sú aj iné počty (3, 4) — použitý 2 pri popise dielu, over"_s}},
        {"several candidate counts win over the text",
         [&](Hlavicka& h) {
             zaklad(h);
             h.pocet_text = u"2x"_s;
             h.pocet_ine = std::vector<int>{3, 4};
             h.pocet_nejasny = std::vector<int>{2, 4};
         },
         "S235JR", {}, {u"výkres uvádza viac počtov kusov (2, 4) a nevedno, ktorý patrí dielu — zapísaný 1 ks, over"_s}},
        {"no count on the drawing", [&](Hlavicka& h) { zaklad(h), h.pocet_z = false; }, "S235JR", {},
         {u"počet kusov výkres neuvádza — zapísaný 1 ks, over"_s}},
        {"the section from the file name, confirmed", [&](Hlavicka& h) { zaklad(h), h.profil_z_nazvu = u"potvrdený"_s; },
         "S235JR", {u"profil IPE200 z mena súboru — výkres ho neuvádza; rozmery rezu ho potvrdzujú"_s}, {}},
        {"the section from the file name, unconfirmed",
         [&](Hlavicka& h) { zaklad(h), h.profil_z_nazvu = u"nepotvrdený"_s; }, "S235JR", {},
         {u"profil IPE200 len z mena súboru — výkres ho neuvádza, over"_s}},
    };
    for (const Pripad& p : pripady) {
        Citanie c;
        p.hl(c.k.hl);
        // Some view has to be there, because identita refuses a drawing without views before it
        // looks at grade or count.
        c.k.sk = {diel_obdlznik(0, 0, 100, 20)};
        Kontext& k = c.zacni();
        // A false return would end the row's reading, so the test stops here instead of comparing
        // a record that was not completed.
        ASSERT_TRUE(identita(k)) << p.popis;
        EXPECT_EQ(k.r->akost, base::to_q(p.akost)) << p.popis;
        EXPECT_EQ(k.r->info, p.info) << p.popis;
        EXPECT_EQ(k.r->varovania, p.varovania) << p.popis;
        EXPECT_EQ(k.r->kod, u"I"_s) << p.popis;
        EXPECT_EQ(k.r->h, 200.0) << p.popis;
        EXPECT_EQ(k.code, u"I"_s) << p.popis;
    }
}

TEST(DielIdentita, RefusalsInTheirOrder) {
    struct Pripad {
        const char* popis;
        std::function<void(Citanie&)> priprav;
        QString kontrola;
    };
    // The starting point is a part with no section named, one view and one text that describes no
    // part. The text matters: without it the refusal for a drawing without any text would answer
    // in place of the one a row asks for.
    auto bez_profilu = [](Citanie& c) {
        c.k.hl.pozicia = u"P1"_s, c.k.hl.pocet = 1, c.k.hl.pocet_z = true, c.k.hl.profil = base::to_q("");
        c.k.hl.material = u"S235JR"_s;
        c.k.sk = {diel_obdlznik(0, 0, 300, 150)};
        c.k.texty = {{u"ZAKAZKA 12"_s, 0, 0, 0, 2.5}};
    };
    // Several refusals differ by a single value. An outline of 300 × 10 at scale 1 is refused as
    // an edge view, and one of 300 × 150 without a scale is refused for the missing scale, not for
    // a missing face. A parts list of 5 rows makes an assembly, while one of a single row does
    // not.
    const std::vector<Pripad> pripady = {
        {"no view", [&](Citanie& c) { bez_profilu(c), c.k.sk.clear(); }, u"vo výkrese sa nenašiel pohľad dielu"_s},
        {"an unrecognised one-row table",
         [&](Citanie& c) { bez_profilu(c), c.k.hl.tabulka_nerozpoznana = true, c.k.hl.nazov = u"SKRUTKA M10"_s; },
         u"profil z tabuľky dielu nerozpoznaný („SKRUTKA M10“) — zatiaľ ručne"_s},
        {"an edge view thicker than described",
         [&](Citanie& c) {
             // The header says 10 mm and the fake measures 12 on the edge view. That gap is
             // refused, whereas the 10.4 against 10 in the plate test further down is accepted and
             // used.
             bez_profilu(c), c.k.hl.plech_t = 10.0, c.k.hl.nazov = u"PL 10"_s;
             c.s.plech = [](const auto&, double) { return std::optional(std::tuple{0, 12.0, 150.0}); };
         },
         u"plech: hrúbka z pohľadu na hranu 12 ≠ popis „PL 10“ (10) — ručne"_s},
        {"a section-like text the tables do not hold",
         [&](Citanie& c) {
             bez_profilu(c), c.k.texty.push_back({u"HEB 9999"_s, 0, 0, 0, 2.5});
         },
         u"profil „HEB 9999“ z popisu dielu nie je v tabuľke profilov (chýba rozmer?) — ručne"_s},
        {"a plate with only its edge view",
         [&](Citanie& c) {
             bez_profilu(c), c.k.hl.plech_t = 10.0, c.k.hl.nazov = u"PL 10"_s;
             // The view's short side equals the thickness of 10, so it cannot be the face. The
             // scale has to be given here, or the refusal would speak of the missing scale.
             c.k.sk = {diel_obdlznik(0, 0, 300, 10)}, c.k.mierka = 1.0;
         },
         u"plech „PL 10“: pohľad na plochu sa nenašiel (len pohľad na hranu) — ručne"_s},
        // Its face view drawn on a sheet of no scale (no dimensions): the
        // scale is the gap, not the view.
        {"a plate's face view on a sheet of no scale",
         [&](Citanie& c) { bez_profilu(c), c.k.hl.plech_t = 10.0, c.k.hl.nazov = u"PL 10"_s; },
         u"plech „PL 10“: nezistená mierka výkresu (výkres nemá kóty ani údaj mierky) — rozmery plechu sa z pohľadu "
         u"určiť nedajú — ručne"_s},
        {"a drawing without any text", [&](Citanie& c) { bez_profilu(c), c.k.texty.clear(); },
         u"výkres nemá žiadny text (ani popis dielu, ani kóty) — profil ani rozmery sa z čistej kresby (pohľad 3D "
         u"modelu, izometria?) určiť nedajú, ručne"_s},
        {"an assembly with a parts list of 5 rows",
         [&](Citanie& c) {
             bez_profilu(c);
             c.s.kusovnik_riadky = [](dxf::entities::Document&) {
                 // The content of the rows plays no part in the expected text; their number does,
                 // as the 5 is repeated in the message.
                 return std::vector<QStringList>(5, QStringList{u"1"_s});
             };
         },
         u"výkres zostavy s kusovníkom (5 položiek) — zostava nie je diel, NC1 sa robí z výkresov dielov / výpalkov "
         u"jednotlivých položiek"_s},
        {"a parts list of one row: not recognised",
         [&](Citanie& c) {
             bez_profilu(c);
             c.s.kusovnik_riadky = [](dxf::entities::Document&) {
                 return std::vector<QStringList>(1, QStringList{u"1"_s});
             };
         },
         u"profil z tabuľky dielu nerozpoznaný: výkres neuvádza profil ani hrúbku dielu (ani v tabuľke dielu, ani v "
         u"texte) — ak je to len rámik s pečiatkou, diel na ňom nie je; zatiaľ ručne"_s},
        {"a section the tables do not hold", [&](Citanie& c) { bez_profilu(c), c.k.hl.profil = u"XYZ 12"_s; },
         u"profil XYZ 12 nie je v tabuľke profilov"_s},
    };
    for (const Pripad& p : pripady) {
        Citanie c;
        p.priprav(c);
        Kontext& k = c.zacni();
        EXPECT_FALSE(identita(k)) << p.popis;
        ASSERT_TRUE(k.koniec) << p.popis;
        // A refusal ends the reading through koniec, which holds exactly one record even though no
        // part was read, so the caller still gets something that carries the reason.
        ASSERT_EQ(k.koniec->size(), 1u) << p.popis;
        ASSERT_FALSE(k.r->kontrola.isEmpty()) << p.popis;
        // Just the first check is compared. That is what fixes the order of the refusals: a later
        // reason may follow, but it must not come first.
        EXPECT_EQ(k.r->kontrola.front(), p.kontrola) << p.popis;
    }
}

TEST(DielIdentita, PlatesAndAnglesCompletedFromTheViews) {
    // Scale 1 lets the view sizes be read as millimetres, and the count of 3 is marked as found on
    // the drawing. The cases below change these fields to show what each one does.
    auto bez_profilu = [](Citanie& c) {
        c.k.hl.pozicia = u"P1"_s, c.k.hl.pocet = 3, c.k.hl.pocet_z = true, c.k.hl.profil = base::to_q("");
        c.k.hl.material = u"S235JR"_s, c.k.hl.nazov = u"PL 10"_s;
        c.k.texty = {{u"PL 10"_s, 0, 0, 0, 2.5}};
        c.k.mierka = 1.0;
    };
    {
        // A face view 300 × 150 and the described thickness.
        Citanie c;
        bez_profilu(c);
        c.k.hl.plech_t = 10.0;
        c.k.sk = {diel_obdlznik(0, 0, 300, 150)};
        Kontext& k = c.zacni();
        ASSERT_TRUE(identita(k));
        // The name is built from the described thickness of 10 and the shorter side of the face,
        // 150. The longer side of 300 does not enter it.
        EXPECT_EQ(k.r->profil, u"BL10*150"_s);
        // For a plate the identity phase already settles the main view, here the face at index 0.
        // The length phase later starts from that choice.
        EXPECT_EQ(k.hlavny, 0);
        EXPECT_EQ(k.r->info, (QStringList{u"plech: hrúbka 10 z popisu „PL 10“ (pohľad na hranu nenájdený)"_s,
                                          u"plech bez tabuľky dielu: 10 × 150 z pohľadov, počet kusov 3 z popisu"_s}));
        EXPECT_EQ(k.code, u"B"_s);
    }
    {
        // A view 300 × 15 is no face of a 10 mm plate (15 is not more than 20).
        Citanie c;
        bez_profilu(c);
        c.k.hl.plech_t = 10.0;
        c.k.sk = {diel_obdlznik(0, 0, 300, 15)};
        Kontext& k = c.zacni();
        EXPECT_FALSE(identita(k));
        EXPECT_EQ(k.r->kontrola.at(0), u"plech „PL 10“: pohľad na plochu sa nenašiel (len pohľad na hranu) — ručne"_s);
    }
    {
        // The view detection finds a plate: an edge view 10.4 thick of a 10 mm plate.
        Citanie c;
        bez_profilu(c);
        c.k.hl.plech_t = 10.0;
        // The header still holds the count 3, but it is no longer marked as coming from the
        // drawing. The note therefore says 1 piece, which shows that the mark decides and not the
        // number.
        c.k.hl.pocet_z = false;
        c.k.sk = {diel_obdlznik(0, 0, 300, 150), diel_obdlznik(0, 200, 300, 210.4)};
        // The fake's second and third values are the thickness and the width, as the resulting
        // name BL10.4*150 shows. The measured 10.4 goes into the name in place of the described
        // 10.
        c.s.plech = [](const auto&, double) { return std::optional(std::tuple{0, 10.4, 150.0}); };
        Kontext& k = c.zacni();
        ASSERT_TRUE(identita(k));
        EXPECT_EQ(k.r->profil, u"BL10.4*150"_s);
        EXPECT_EQ(k.r->info.back(), u"plech bez tabuľky dielu: 10.4 × 150 z pohľadov, počet kusov 1 (zmeníš vpravo)"_s);
    }
    {
        // An angle described without its thickness.
        Citanie c;
        bez_profilu(c);
        c.k.hl.nazov = u"L 50"_s;
        c.k.sk = {diel_obdlznik(0, 0, 300, 50)};
        // The fake returns the completed name together with the warning that explains it. Both
        // have to arrive in the record unchanged.
        c.s.uholnik_bez_hrubky = [](const Texty&, const auto&, const auto&, double) {
            return std::optional(std::pair{u"L50x5"_s, u"uholník L 50 bez hrúbky — hrúbka 5 z rezu"_s});
        };
        Kontext& k = c.zacni();
        ASSERT_TRUE(identita(k));
        EXPECT_EQ(k.r->profil, u"L50x5"_s);
        // The completed name is written back to the header too, so that phases reading it from
        // there work with the same section as the record.
        EXPECT_EQ(k.hl.profil, u"L50x5"_s);
        EXPECT_EQ(k.r->varovania.back(), u"uholník L 50 bez hrúbky — hrúbka 5 z rezu"_s);
        EXPECT_EQ(k.code, u"L"_s);
    }
}

// ---------------------------------------------------------------------------
// Views, reach and scale fallbacks

TEST(DielPohlady, ReachOfTheDimensionAssignment) {
    struct Pripad {
        const char* popis;
        double pecat;
        std::optional<double> mierka;
        std::vector<double> vysky;
        double dosah;
    };
    // At stamp 10 and scale 1 the reach is 80 · 10 / 1 = 800. A stamp of 5 under scale 10 would
    // give 40, but a stamp that does not exceed the scale leaves the base of 80. The lettering is
    // looked at just where there is no stamp and a scale is known, and it can raise the reach but
    // not lower it.
    const std::vector<Pripad> pripady = {
        {"stamp 1:10 over a 1:1 model", 10, 1.0, {}, 800},
        {"stamp 1:5 under the scale 10", 5, 10.0, {}, 80},
        {"no stamp, lettering 2, 25, 25, 30 at scale 1", 0, 1.0, {2, 25, 25, 30}, 800},
        {"no stamp, lettering 2.5 at scale 5", 0, 5.0, {2.5, 2.5}, 80},
        {"with a stamp the lettering does not count", 10, 10.0, {25, 25, 25}, 80},
        {"no scale", 0, std::nullopt, {25, 25}, 80},
        {"heights of zero count for nothing", 0, 1.0, {0, 0, 0, 25}, 800},
    };
    for (const Pripad& p : pripady) {
        Citanie c;
        c.ipe200();
        if (p.pecat != 0.0) c.k.hl.mierka = std::optional<double>(p.pecat);
        c.k.mierka = p.mierka;
        for (double h : p.vysky) c.k.texty.push_back({u"x"_s, 0, 0, 0, h});
        c.k.sk = {diel_obdlznik(0, 0, 100, 20)};
        // The start value of -1 matches no expected reach, so a phase that forgot to call the
        // assignment would be noticed.
        double dosah_susedov = -1;
        c.s.prirad_koty = [&](const std::vector<Kota>&, const std::vector<Rozsah>& r, double d) {
            dosah_susedov = d;
            return std::vector<std::vector<Kota>>(r.size());
        };
        Kontext& k = c.zacni();
        pohlady_a_koty(k);
        EXPECT_NEAR(k.dosah, p.dosah, 1e-9) << p.popis;
        // The reach is checked in two places because it has two uses: it stays in the context, and
        // the same value must be the one handed to the assignment of dimensions.
        EXPECT_NEAR(dosah_susedov, p.dosah, 1e-9) << p.popis;
        // With no corner or edge neighbours set, the views pass through unchanged, and the extents
        // are those of the plain outline.
        EXPECT_EQ(k.rozsahy, (std::vector<Rozsah>{{0, 0, 100, 20}})) << p.popis;
    }
}

TEST(DielMierkaZaloha, DrawingsWithoutScaleOrDimensions) {
    struct Pripad {
        const char* popis;
        std::function<void(Citanie&)> priprav;
        bool dalej;
        QString kontrola, info;
    };
    // The described length of 1500 against 150 drawn units would be a scale of 10, and no scale is
    // set. The extents are filled in by hand because the phase that computes them is not run here.
    auto bez_kot = [](Citanie& c) {
        c.ipe200();
        c.k.hl.dlzka = 1500.0;
        c.k.sk = {diel_obdlznik(0, 0, 150, 20)};
        c.k.rozsahy = {{0, 0, 150, 20}};
    };
    // Where the fakes give no scale, the reason goes to different places. Without dimensions it
    // becomes part of the check; with dimensions the check stays short and the reason is added as
    // a note.
    const std::vector<Pripad> pripady = {
        {"no dimensions, the drawing gives 1:10",
         [&](Citanie& c) {
             bez_kot(c);
             c.s.mierka_z_kresby = [](const auto&, double, const QString&, double, double) {
                 return std::pair{std::optional<double>(10.0), u"mierka 1:10 z kreslenej dĺžky"_s};
             };
         },
         true, {}, u"mierka 1:10 z kreslenej dĺžky"_s},
        {"no dimensions, neither drawing nor section",
         [&](Citanie& c) {
             bez_kot(c);
             c.s.mierka_z_kresby = [](const auto&, double, const QString&, double, double) {
                 return std::pair{std::optional<double>(), u"dĺžka nesedí so žiadnou mierkou"_s};
             };
         },
         false, u"nezistená mierka výkresu — výkres bez kót, dĺžka nesedí so žiadnou mierkou"_s, {}},
        {"no dimensions, the drawn section gives the scale",
         [&](Citanie& c) {
             bez_kot(c);
             c.s.mierka_z_profilu = [](const auto&, const auto&, const auto&, std::optional<double>) {
                 return std::tuple{std::optional<double>(10.0), u"mierka z prierezu IPE200: 1:10"_s, base::to_q("")};
             };
         },
         true, {}, u"mierka z prierezu IPE200: 1:10"_s},
        {"dimensions and no scale, nothing helps",
         [&](Citanie& c) {
             bez_kot(c);
             c.k.koty = {diel_kota(500, 0, 50)};
             c.s.mierka_z_profilu = [](const auto&, const auto&, const auto&, std::optional<double>) {
                 return std::tuple{std::optional<double>(), base::to_q(""), u"prierez v kresbe sa nenašiel"_s};
             };
         },
         false, u"nezistená mierka výkresu"_s, u"prierez v kresbe sa nenašiel"_s},
    };
    for (const Pripad& p : pripady) {
        Citanie c;
        p.priprav(c);
        Kontext& k = c.zacni();
        // The return value says whether the reading goes on, which it does exactly in the two rows
        // where a fake supplies the scale 10.
        EXPECT_EQ(mierka_zaloha(k), p.dalej) << p.popis;
        EXPECT_EQ(k.r->kontrola, p.kontrola.isEmpty() ? QStringList{} : QStringList{p.kontrola}) << p.popis;
        EXPECT_EQ(k.r->info, p.info.isEmpty() ? QStringList{} : QStringList{p.info}) << p.popis;
    }
}

TEST(DielMierkaZaloha, DoubledSkewPiecesAndTheConfirmedProfile) {
    auto harok = [](double kusok, bool skryty) {
        // The state is held by pointer so that it can be handed out of the lambda without being
        // moved, since its context refers to the drawing stored beside it.
        auto c = std::make_unique<Citanie>();
        c->ipe200();
        c->k.hl.dlzka = 1500.0;
        c->k.hl.profil_z_nazvu = u"nepotvrdený"_s;
        // The warning is put in by the same function the reader uses for its text. The phase must
        // take it out again once the drawn section confirms the profile, and it finds it by the
        // exact wording.
        c->k.r->varovania << text_profil_z_mena(u"IPE200"_s);
        Prvky v = diel_obdlznik(0, 0, 150, 20);
        // A 3-4-5 piece: its length is exact.
        v.push_back(Prvok::L{100, 5, 100 + kusok * 0.06, 5 + kusok * 0.08, skryty ? Lt::Dashed : Lt::Continuous});
        v.push_back(Prvok::L{20, 5, 20.0005, 15});  // a short vertical piece never counts
        c->k.sk = {v};
        c->k.rozsahy = {{0, 0, 150, 20}};
        c->s.mierka_z_profilu = [](const auto&, const auto&, const auto&, std::optional<double>) {
            return std::tuple{std::optional<double>(10.0), u"mierka z prierezu IPE200: 1:10"_s, base::to_q("")};
        };
        return c;
    };
    {
        auto c = harok(0.59, false);
        Kontext& k = c->zacni();
        // A piece of 0.59 mm is refused as a doubled edge although the scale itself was found. The
        // next loop marks the limits: 0.6 passes, and so does 0.3 when its line is dashed.
        EXPECT_FALSE(mierka_zaloha(k));
        EXPECT_EQ(k.r->kontrola, QStringList{u"výkres bez kót: hrana kreslená dvojito (šikmý kúsok 0.59 mm pri x≈1000 — " u"skosená hrana?) — roh obrysu sa bez kóty nedá určiť presne, ručne"_s});
        // The section confirmed the file name's profile before.
        EXPECT_TRUE(k.r->varovania.isEmpty());
        EXPECT_EQ(k.r->info.back(), u"profil IPE200 z mena súboru — výkres ho neuvádza; prierez v kresbe ho potvrdzuje"_s);
    }
    for (const auto& [kusok, skryty] : {std::pair{0.6, false}, std::pair{0.3, true}}) {
        auto c = harok(kusok, skryty);
        Kontext& k = c->zacni();
        EXPECT_TRUE(mierka_zaloha(k)) << kusok;
        EXPECT_TRUE(k.r->kontrola.isEmpty()) << kusok;
        // The three marks tell later phases that the scale rests on the drawing and its section
        // and not on dimensions. They have to be set together when the reading goes on.
        EXPECT_TRUE(k.z_kresby && k.mierka_kresba && k.z_prierezu) << kusok;
    }
    // A warning that differs in any character stays.
    auto c = harok(0.6, false);
    // One trailing space is enough to make the text another one, so the warning is kept although
    // the section confirms the profile.
    c->k.r->varovania = {text_profil_z_mena(u"IPE200"_s) + u" "_s};
    Kontext& k = c->zacni();
    EXPECT_TRUE(mierka_zaloha(k));
    EXPECT_EQ(k.r->varovania.size(), 1);
}

// ---------------------------------------------------------------------------
// Projection

TEST(DielPremietanie, SignsWeakGuessAndUnseenFaces) {
    using Vysledok3 = std::tuple<std::optional<QString>, std::vector<std::pair<QString, QString>>, std::optional<int>>;
    struct Pripad {
        const char* popis;
        // What the sign search returns: the verdict, which is "A", "?" or nothing in these rows,
        // then the signs with the projection each speaks for, and last the index of the front view
        // if it is known.
        Vysledok3 prem;
        double jednotka;
        QString code;
        // Set while the drawing is being re-read as European. It bars the weak guess, for
        // otherwise that re-read would come to the same third-angle result it is meant to be
        // compared with.
        bool len_eur;
        bool dalej, slabe;
        QStringList kontrola, info;
    };
    const std::vector<std::pair<QString, QString>> dva{{u"diera len v hornom pohľade"_s, u"E"_s},
                                                       {u"skosenie kreslené dole"_s, u"A"_s}};
    // The unit must be 25.4 to within 1e-9: 25.4000001 is off by 1e-7 and gets no guess. The guess
    // also needs the code I, U or M, so an inch drawing of an angle stays as it is. Where the
    // signs contradict each other, nothing further is tried and the reading ends.
    const std::vector<Pripad> pripady = {
        {"contradicting signs", {u"?"_s, dva, {}}, 1.0, u"I"_s, false, false, false,
         {u"premietanie (európske / americké) sa nedá určiť — znaky si odporujú: diera len v hornom pohľade → " u"európske; skosenie kreslené dole → americké"_s},
         {}},
        {"a millimetre drawing without a sign stays European", {std::nullopt, {}, {}}, 1.0, u"I"_s, false, true, false,
         {}, {}},
        {"an inch I section in a column: weak third angle", {std::nullopt, {}, {}}, 25.4, u"I"_s, false, true, true, {},
         {u"americké premietanie (obsah pohľadov ho neurčuje — podľa jednotiek výkresu: palce) — pohľady nad / pod " u"čelným čítané ako pri európskom"_s}},
        {"an inch hollow section too", {std::nullopt, {}, {}}, 25.4, u"M"_s, false, true, true, {}, {}},
        {"an inch angle stays European", {std::nullopt, {}, {}}, 25.4, u"L"_s, false, true, false, {}, {}},
        {"25.4000001 is no inch drawing", {std::nullopt, {}, {}}, 25.4000001, u"I"_s, false, true, false, {}, {}},
        {"the European re-read makes no guess", {std::nullopt, {}, {}}, 25.4, u"U"_s, true, true, false, {}, {}},
        {"signs that all say third angle", {u"A"_s, {{u"pohľad zdola nad čelným"_s, u"A"_s}}, 0}, 1.0, u"I"_s, false,
         true, false, {},
         {u"americké premietanie (pohľad zdola nad čelným) — pohľady nad / pod čelným čítané ako pri európskom"_s}},
    };
    for (const Pripad& p : pripady) {
        Citanie c;
        c.ipe200();
        c.k.code = p.code;
        c.k.jednotka = p.jednotka;
        c.k.len_eur = p.len_eur;
        c.k.mierka = 1.0;
        c.k.sk = {diel_obdlznik(0, 0, 1000, 200), diel_obdlznik(0, 300, 1000, 400)};
        c.k.rozsahy = {{0, 0, 1000, 200}, {0, 300, 1000, 400}};
        c.k.pk = {{}, {}};
        c.s.premietanie = [&](const auto&, const auto&, const QString&, double, double, double, double, double) {
            return p.prem;
        };
        // The front view is found in the column in all rows, so whether a guess is made depends
        // just on the sign, the unit, the code and the European flag.
        c.s.celny_v_stlpci = [](const auto&, double, double) { return std::optional<int>(0); };
        bool presunute = false;
        // Records whether the index of the front view arrived as 0, and moves the second view from
        // above the front one (300 to 400) to below it (-200 to -100).
        c.s.na_europske = [&](const std::vector<Prvky>& sk, const auto& pk, const auto&, std::optional<int> celny) {
            presunute = celny == 0;
            std::vector<Prvky> nove = sk;
            nove[1] = diel_obdlznik(0, -200, 1000, -100);
            return std::pair{nove, pk};
        };
        Kontext& k = c.zacni();
        EXPECT_EQ(premietanie(k), p.dalej) << p.popis;
        EXPECT_EQ(k.slabe, p.slabe) << p.popis;
        EXPECT_EQ(k.r->kontrola, p.kontrola) << p.popis;
        // The row of the hollow section lists no note but does expect the guess, hence the second
        // half of the condition. Rows with neither are not asked about a move.
        if (!p.info.isEmpty() || p.slabe) {
            EXPECT_TRUE(presunute) << p.popis;
            // The extents must be computed again after the move. Had the old ones been kept, this
            // view would still be reported at 300 to 400.
            EXPECT_EQ(k.rozsahy[1], (Rozsah{0, -200, 1000, -100})) << p.popis;
        }
        if (!p.info.isEmpty()) {
            EXPECT_EQ(k.r->info, p.info) << p.popis;
        }
    }
    // Faces no view shows: a check, and the reading goes on.
    for (const auto& [code, text] :
         {std::pair{u"M"_s, u"výkres nekreslí skryté hrany a žiadny pohľad neukazuje hornú stenu o ani dolnú stenu u — jej " u"diery a výrezy výkres neurčuje, ručne"_s},
          std::pair{u"I"_s, u"výkres nekreslí skryté hrany a žiadny pohľad neukazuje hornú pásnicu o ani spodnú pásnicu u " u"— jej diery a výrezy výkres neurčuje, ručne"_s}}) {
        Citanie c;
        c.ipe200();
        c.k.code = code;
        c.s.neurcene_plochy = [](const auto&, const auto&, const QString&, double, double, double, double, double) {
            return QStringList{u"o"_s, u"u"_s};
        };
        Kontext& k = c.zacni();
        // Undetermined faces add a check but do not stop the reading, unlike contradicting signs.
        // No sign search is set here, so no projection note gets in the way.
        EXPECT_TRUE(premietanie(k));
        EXPECT_EQ(k.r->kontrola, QStringList{text});
    }
}

// ---------------------------------------------------------------------------
// Main view and length

TEST(DielHlavny, MainViewRules) {
    struct Pripad {
        const char* popis;
        QString code;
        double h, b;
        std::vector<Prvky> sk;
        std::optional<double> dlzka;
        int hlavny;
        QStringList info;
    };
    // The first view has the size of the 200 × 100 section and is wider than the side view, 100
    // against 60. By width alone it would win; the four arcs mark it as a drawn section, and the
    // main view is then the second one.
    std::vector<Prvky> prierez_sirsi{diel_obdlznik(0, 0, 100, 200), diel_obdlznik(200, 0, 260, 200)};
    for (int i = 0; i < 4; ++i) prierez_sirsi[0].push_back(Prvok::A{10, 10, 5, 0, 90});
    std::vector<Prvky> u_jeden_oblouk{diel_obdlznik(0, 0, 100, 200), diel_obdlznik(200, 0, 260, 200)};
    // With a single arc the same outline is not taken for a section, so the wider first view stays
    // the main one.
    u_jeden_oblouk[0].push_back(Prvok::A{10, 10, 5, 0, 90});
    // Views of 1000 and 999.6 count as equally wide, and the one lying between the other two is
    // taken, which here is the last in the list. For the short piece the widest view, 200, is
    // passed over for the one that is exactly 150 wide, ahead of the one 150.3 wide. As a plate
    // the same layout keeps the widest view.
    const std::vector<Pripad> pripady = {
        {"two views of one width: the first", u"I"_s, 200, 100,
         {diel_obdlznik(0, 0, 1000, 200), diel_obdlznik(0, 300, 1000, 400)}, {}, 0, {}},
        {"a section drawn wider than the side view", u"I"_s, 200, 100, prierez_sirsi, {}, 1, {}},
        {"a U section view with one arc is no section", u"U"_s, 200, 100, u_jeden_oblouk, {}, 0, {}},
        {"a square hollow section in three views: the middle one", u"M"_s, 100, 100,
         {diel_obdlznik(0, 0, 1000, 100), diel_obdlznik(0, 400, 1000, 500), diel_obdlznik(0, 200, 999.6, 300)}, {}, 2, {}},
        {"two such views: the upper one", u"M"_s, 100, 100, {diel_obdlznik(0, 0, 1000, 100), diel_obdlznik(0, 200, 1000, 300)},
         {}, 1, {}},
        {"a short piece: the view as long as the description", u"I"_s, 200, 100,
         {diel_obdlznik(0, 0, 200, 100), diel_obdlznik(300, 0, 450, 200), diel_obdlznik(500, 0, 650.3, 150)}, 150.0, 1,
         {u"krátky kus: dĺžka 150 z popisu — hlavný je pohľad v tejto dĺžke, nie prierez"_s}},
        {"a plate never takes the short-piece rule", u"B"_s, 10, 200,
         {diel_obdlznik(0, 0, 200, 100), diel_obdlznik(300, 0, 450, 200)}, 150.0, 0, {}},
    };
    for (const Pripad& p : pripady) {
        Citanie c;
        c.ipe200();
        c.k.code = p.code, c.k.h = p.h, c.k.b = p.b;
        c.k.hl.dlzka = p.dlzka;
        c.k.mierka = 1.0;
        c.k.sk = p.sk;
        // The neighbours have to be in place before the extents can be asked for, which is why
        // zacni() is called here and once more below.
        c.k.rozsahy = c.zacni().rozsahy_z(p.sk);
        c.k.pk.resize(p.sk.size());
        Kontext& k = c.zacni();
        hlavny_a_dlzka(k);
        EXPECT_EQ(k.hlavny, p.hlavny) << p.popis;
        EXPECT_EQ(k.r->info, p.info) << p.popis;
    }
}

TEST(DielHlavny, PartLength) {
    struct Pripad {
        const char* popis;
        std::vector<Kota> koty;  // of the main view 0..500.1
        bool s_dimension;
        QString code;
        bool pevna;
        double dlzka;
        QStringList info, varovania;
    };
    // The drawn length 500.1 replaces the stated 500 just where DIMENSION entities exist; without
    // them the stated value is kept. Of 499 and 500.05 the greater is the one named in the note. A
    // lone dimension of 200 does not span the part, so the drawn length is used with a warning.
    const std::vector<Pripad> pripady = {
        {"an overall dimension and an exact drawing", {diel_kota(500, 0, 500.1)}, true, u"I"_s, false, 500.1,
         {u"dĺžka z presnej kresby 500.1 (kóty 500)"_s}, {}},
        {"the same without DIMENSION entities", {diel_kota(500, 0, 500.1)}, false, u"I"_s, false, 500, {}, {}},
        {"several overall dimensions: the greatest", {diel_kota(499, 0, 500.1), diel_kota(500.05, 0.1, 500)}, true, u"I"_s, false,
         500.1, {u"dĺžka z presnej kresby 500.1 (kóty 500.05)"_s}, {}},
        {"no overall dimension, no chain: the drawing", {diel_kota(200, 0, 200)}, false, u"I"_s, false, 500.1, {},
         {u"dĺžka len z kresby (chýba celková kóta aj reťaz kót cez celý diel)"_s}},
    };
    for (const Pripad& p : pripady) {
        Citanie c;
        c.ipe200();
        c.k.code = p.code;
        c.k.mierka = 1.0;
        c.k.sk = {diel_obdlznik(0, 0, 500.1, 200)};
        c.k.rozsahy = {{0, 0, 500.1, 200}};
        c.k.pk = {p.koty};
        if (p.s_dimension) c.k.kd = {diel_kota(1, 0, 1)};
        Kontext& k = c.zacni();
        hlavny_a_dlzka(k);
        EXPECT_NEAR(k.r->dlzka, p.dlzka, 1e-9) << p.popis;
        EXPECT_EQ(k.r->info, p.info) << p.popis;
        EXPECT_EQ(k.r->varovania, p.varovania) << p.popis;
    }
    // A plate with the fixed-scale memo and a whole overall dimension takes
    // a drawn length up to 0.5 away; 500.7 keeps the tolerance 0.15.
    for (const auto& [hodnota, ocak] : {std::pair{500.0, 500.4}, std::pair{500.7, 500.7}}) {
        Citanie c;
        c.ipe200();
        c.k.code = u"B"_s;
        c.k.mierka = 1.0;
        c.k.hlavny = 0;
        c.k.sk = {diel_obdlznik(0, 0, 500.4, 200)};
        c.k.rozsahy = {{0, 0, 500.4, 200}};
        c.k.pk = {{diel_kota(hodnota, 0, 500.4)}};
        c.k.kd = {diel_kota(1, 0, 1)};
        c.v.doc().set_attr(dd::VLB_MIERKA, 1.0);
        Kontext& k = c.zacni();
        hlavny_a_dlzka(k);
        EXPECT_NEAR(k.r->dlzka, ocak, 1e-9) << hodnota;
    }
    // A chain of dimensions across the part.
    Citanie c;
    c.ipe200();
    c.k.mierka = 1.0;
    c.k.sk = {diel_obdlznik(0, 0, 1000, 200)};
    c.k.rozsahy = {{0, 0, 1000, 200}};
    c.k.pk = {{diel_kota(400, 0, 400), diel_kota(600, 400, 1000)}};
    // Neither 400 nor 600 spans the part alone. The fake answers just when it receives both
    // dimensions and the extent from 0 to 1000, so the length of 1000 also proves that the right
    // view's data was passed.
    c.s.dlzka_z_retaze = [](const std::vector<Kota>& k, double x0, double x1, double) {
        return k.size() == 2 && x0 == 0 && x1 == 1000 ? std::optional<double>(1000.0) : std::nullopt;
    };
    Kontext& k = c.zacni();
    hlavny_a_dlzka(k);
    EXPECT_EQ(k.r->dlzka, 1000.0);
    // A length from a chain counts as stated by the drawing, so the warning that it was merely
    // measured must be absent.
    EXPECT_TRUE(k.r->varovania.isEmpty());
}

// ---------------------------------------------------------------------------
// View set and the interpreter

struct Volanie {
    QStringList vidy;
    std::optional<double> mierka;
    int desatinne = 0;
    std::optional<std::pair<std::vector<double>, std::vector<double>>> ohyby;
    QString pozicia;
    std::vector<std::optional<double>> pevne;
};

TEST(DielOdovzdanie, EndViewsOrderAndNames) {
    struct Pripad {
        const char* popis;
        double dlzka;
        Prvky koncovy;
        QStringList vidy;
        bool poznamka;
    };
    // Builds a view of the given width and height with n quarter arcs in its middle. The arcs stay
    // inside the outline, so the size compared with the section is that of the rectangle.
    auto s_oblukmi = [](double w, double v, int n) {
        Prvky p = diel_obdlznik(0, 0, w, v);
        for (int i = 0; i < n; ++i) p.push_back(Prvok::A{w / 2, v / 2, 5, 0, 90});
        return p;
    };
    Prvky s_kruhom = s_oblukmi(100, 200, 4);
    s_kruhom.push_back(Prvok::C{50, 50, 5});
    // Beyond the size and the four arcs, the part must be longer than twice the section's greater
    // side, here 2 · 200 = 400. At exactly 400 the condition fails and all views stay. A circle
    // keeps the view because leaving it out would lose a hole.
    const std::vector<Pripad> pripady = {
        {"an end view of a 3000 mm IPE 200", 3000, s_oblukmi(100, 200, 4), {u"1"_s, u"2"_s}, true},
        {"the end view turned by 90°", 3000, s_oblukmi(200.8, 100.5, 4), {u"1"_s, u"2"_s}, true},
        {"201.5 wide is none", 3000, s_oblukmi(201.5, 100, 4), {u"1"_s, u"2"_s, u"3"_s}, false},
        {"three arcs are none", 3000, s_oblukmi(100, 200, 3), {u"1"_s, u"2"_s, u"3"_s}, false},
        {"an end view with a hole stays", 3000, s_kruhom, {u"1"_s, u"2"_s, u"3"_s}, false},
        {"a short beam keeps every view", 400, s_oblukmi(100, 200, 4), {u"1"_s, u"2"_s, u"3"_s}, false},
    };
    for (const Pripad& p : pripady) {
        Citanie c;
        c.ipe200();
        // ipe200() left the length at 0, and without this line no end view would be looked for.
        c.k.r->dlzka = p.dlzka;
        c.k.mierka = 1.0;
        c.k.hlavny = 0;
        c.k.sk = {diel_obdlznik(0, 0, 3000, 200), diel_obdlznik(0, 300, 3000, 400), p.koncovy};
        c.k.rozsahy = c.zacni().rozsahy_z(c.k.sk);
        c.k.pk.resize(3);
        Volanie vol;
        // Setting this neighbour also keeps the real interpreter from running, so the case sees
        // just what the phase hands over.
        c.s.spracuj_diel = [&](Vysledok&, const tekla::Pohlady& vs, std::optional<double> m, int d) {
            for (const auto& v : vs) vol.vidy << v->vid;
            vol.mierka = m, vol.desatinne = d;
        };
        Kontext& k = c.zacni();
        odovzdanie(k);
        // The names are numbered after the end view is taken out, so they run on without a gap:
        // "1", "2" and not "1", "3".
        EXPECT_EQ(vol.vidy, p.vidy) << p.popis;
        EXPECT_EQ(vol.mierka, 1.0) << p.popis;
        EXPECT_EQ(vol.desatinne, 2) << p.popis;
        EXPECT_EQ(k.r->info.contains(u"koncový pohľad (prierez profilu) — dĺžku ani diery neurčuje, vynechaný"_s),
                  p.poznamka)
            << p.popis;
    }
    // Widths 40, 120 and 120 besides the main view: the 120s by index, then 40.
    Citanie c;
    c.ipe200();
    c.k.code = u"B"_s;
    c.k.mierka = 2.0;
    // The main view stands third in the list and has to come out first. The expected order of
    // indices is 2, 1, 3, 0, as the widths besides it are 40, 120 and 120.
    c.k.hlavny = 2;
    c.k.sk = {diel_obdlznik(0, 0, 40, 10), diel_obdlznik(0, 20, 120, 30), diel_obdlznik(0, 40, 300, 60), diel_obdlznik(0, 70, 120, 80)};
    c.k.rozsahy = c.zacni().rozsahy_z(c.k.sk);
    // Just the main view has a dimension. That makes the single entry found on the first record
    // below a proof that the order was applied to the dimensions as well as to the views.
    c.k.pk = {{}, {}, {diel_kota(600, 0, 300)}, {}};
    c.k.r->pozicia = u"P7"_s;
    c.k.r->dlzka = 600;
    std::vector<std::pair<QString, double>> vidy;
    tekla::TPohladPtr prvy;
    c.s.tpohlad = [](const QString& vid, const Prvky& p, const std::vector<Kota>& koty, const QStringList&) {
        auto v = std::make_shared<tekla::TPohlad>();
        v->vid = vid;
        v->koty = koty;
        v->obluky_diel = int(p.size());
        return v;
    };
    c.s.spracuj_diel = [&](Vysledok&, const tekla::Pohlady& vs, std::optional<double>, int) {
        // A record without the fixed scale would appear as 0 here. The fake that builds the
        // records does not set it, so the 2.0 in each of them comes from the phase itself.
        for (const auto& v : vs) vidy.push_back({v->vid, v->mierka_pevna.value_or(0)});
        prvy = vs.front();
    };
    Kontext& k = c.zacni();
    odovzdanie(k);
    EXPECT_EQ(vidy, (std::vector<std::pair<QString, double>>{{u"1"_s, 2.0}, {u"2"_s, 2.0}, {u"3"_s, 2.0}, {u"4"_s, 2.0}}));
    ASSERT_TRUE(prvy);
    // Position and length are written to the first record alone, after the ordering, so they go to
    // the main view and not to whichever view was drawn first.
    EXPECT_EQ(prvy->pozicia, u"P7"_s);
    EXPECT_EQ(prvy->dlzka, 600.0);
    EXPECT_EQ(prvy->koty.size(), 1u);
}

TEST(DielOdovzdanie, BendLinesAcrossTheMainView) {
    struct Pripad {
        const char* popis;
        bool ohyb;
        std::vector<std::array<double, 4>> osi;
        std::optional<std::pair<std::vector<double>, std::vector<double>>> ocak;
    };
    // A line may end up to 0.5 short of the view's edge: 0.4 and 299.6 pass, 0.6 does not. It may
    // also run past the edge, as the vertical one from -1 to 101 does. It must lie strictly
    // between the other two edges, so y = 100 is out. Positions are rounded to two places, 50.123
    // to 50.12, and with no line found the field stays empty.
    const std::vector<Pripad> pripady = {
        {"0.4 short of each end counts", true, {{0.4, 50.123, 299.6, 50.123}}, std::pair{std::vector<double>{50.12}, std::vector<double>{}}},
        {"0.6 short does not", true, {{0.6, 50, 299.4, 50}}, std::nullopt},
        {"on the top edge does not", true, {{0, 100, 300, 100}}, std::nullopt},
        {"a vertical one", true, {{150.006, -1, 150.006, 101}}, std::pair{std::vector<double>{}, std::vector<double>{150.01}}},
        {"no bent-plate memo: none looked for", false, {{0, 50, 300, 50}}, std::nullopt},
    };
    for (const Pripad& p : pripady) {
        Citanie c;
        c.ipe200();
        c.k.code = u"B"_s;
        c.k.mierka = 1.0;
        c.k.hlavny = 0;
        c.k.sk = {diel_obdlznik(0, 0, 300, 100)};
        c.k.rozsahy = {{0, 0, 300, 100}};
        c.k.pk = {{}};
        // The memo is what makes the phase look for bend lines at all. When it is absent, even a
        // centre line right across the view is left alone.
        if (p.ohyb) c.v.doc().set_attr(dd::VLB_OHYB, true);
        for (const auto& [x0, y0, x1, y1] : p.osi) c.v.ciara_typ(c.v.model(), x0, y0, x1, y1, u"0"_s, u"CENTER"_s);
        c.v.ciara(c.v.model(), 0, 60, 300, 60);  // a solid line is no bend line
        std::optional<std::pair<std::vector<double>, std::vector<double>>> ohyby;
        c.s.spracuj_diel = [&](Vysledok&, const tekla::Pohlady& vs, std::optional<double>, int) {
            ohyby = vs.front()->ciary_ohybu;
        };
        Kontext& k = c.zacni();
        odovzdanie(k);
        EXPECT_EQ(ohyby, p.ocak) << p.popis;
    }
}

}  // namespace

TEST(DielZnackyDier, HoleMarksAreReadByTheOneHoleMarkReader) {
    // A plate with two holes Ø18 and one Ø22, beside one text: each form a
    // mark is written in is read (fewer holes than a mark states is the
    // part's error naming both, more a warning), a damaged count or diameter
    // is named, a section ("2x Ø114x4") or a slot is no mark.
    const struct {
        const char16_t* text;
        const char16_t* kontrola;  // a part of the error; null: none
        // Set where the part has more holes of the diameter than the mark states: "1xØ18" beside
        // two such holes is a warning, while "3xØ18" is an error.
        bool varuje = false;
    } pripady[] = {
        {u"2xØ18", nullptr},
        {u"2 x Ø 18", nullptr},
        {u"2×ø18", nullptr},
        {u"2X%%c18", nullptr},
        {u"(2x Ø18)", nullptr},
        {u"2xØ18, 1xØ22", nullptr},
        {u"Bohrung 1x⌀22", nullptr},
        {u"3xØ18", u"„3xØ18“: diel má len 2 × Ø18"},
        {u"2xØ22", u"„2xØ22“: diel má len 1 × Ø22"},
        {u"1xØ18", nullptr, true},
        {u"1OxØ18", u"značka dier „1OxØ18“: „1O“ neudáva počet kusov"},
        {u"2,5xØ18", u"značka dier „2,5xØ18“: „2,5“ neudáva počet kusov"},
        {u"2xØ1B", u"značka dier „2xØ1B“: „Ø1B“ neudáva priemer"},
        {u"2x Ø114x4", nullptr},
        {u"Langloch 20x40", nullptr},
        {u"Ø18", nullptr},
        {u"Ø26", u"Ø26"},
    };
    for (const auto& c : pripady) {
        const QString t = QString::fromUtf16(c.text);
        SCOPED_TRACE(t.toStdString());
        drawing::diery::Vysledok r(u"1"_s, 1, u"PL10*200"_s, 300);
        // The counts behind the expected texts: two holes of 18 and one of 22. A mark that gives a
        // diameter without a count passes if such a hole exists, as Ø18 does, and Ø26 is an error
        // because none does.
        r.diery = {{u"v"_s, 50, 50, 18}, {u"v"_s, 250, 50, 18}, {u"v"_s, 150, 100, 22}};
        _kontrola_znaciek_dier(r, {TextovyZaznam{t, 0, 0, 0, 2.5}}, 1.0);
        if (c.kontrola) {
            ASSERT_FALSE(r.kontrola.isEmpty());
            // The errors are joined and searched for a part of the text, so further words around
            // it do not matter. A row without an expected error is stricter: there the list has to
            // be empty.
            EXPECT_TRUE(r.kontrola.join(u" | "_s).contains(QString::fromUtf16(c.kontrola)))
                << r.kontrola.join(u" | "_s).toStdString();
        } else {
            EXPECT_TRUE(r.kontrola.isEmpty()) << r.kontrola.join(u" | "_s).toStdString();
        }
        // This holds for the rows with an error too: a mark reported as an error must not raise a
        // warning as well.
        EXPECT_EQ(!r.varovania.isEmpty(), c.varuje) << r.varovania.join(u" | "_s).toStdString();
    }
}

}  // namespace diel_test
