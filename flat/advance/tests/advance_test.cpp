// Advance Steel sheets: the profile notation, the part headers of a sheet of
// cells (the worked two-header sheet, the limits of count, profile and
// grade), the one header of a part sheet, the parts list read once with its
// re-entry guard, the refused assembly and sectionless sheets, a record held
// against its header and parts list, the folded plate, and the checks of a
// drawn part against its header or field heading.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "drawing/poistka.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "flat/advance/advance.hpp"
#include "flat/advance/advance_detail.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/susedia.hpp"
#include "testsupport/qt_print.hpp"
#include "testsupport/timing.hpp"

namespace advance_test {

using namespace flat;
using namespace flat::plochy;
using namespace flat::advance;

using drawing::diery::Vysledok;

namespace {

using namespace Qt::StringLiterals;

// The argument order differs from the record's: the helper takes height before rotation, while
// `TextovyZaznam` holds text, x, y, rotation, height. The default 2.5 suits count, profile and
// grade cells; a mark cell passes 5, twice that, because the header finders tell a mark from its
// count by height.
TextovyZaznam advance_T(const char* t, double x, double y, double h = 2.5, int rot = 0) { return {base::to_q(t), x, y, rot, h}; }

// A drawn plate as the checks receive it: `dlzka` goes into the record's length, `sirka` into `h`
// and the thickness into `b`, under code B. The cases below swap length and width on purpose,
// since a drawing may lay the plate either way.
Vysledok plech(double dlzka, double sirka, double t) {
    Vysledok r(u"1"_s, 1, u"PL"_s, dlzka);
    r.kod = u"B"_s;
    r.h = sirka;
    r.b = t;
    return r;
}

}  // namespace

// A plate with three figures becomes "PL", thickness, "*", width, and its third figure is dropped:
// "PL 20x200x200" gives "PL20*200". A flat bar states its width first, so "FL150X5" turns round
// into "PL5*150". Text that fits neither pattern is put in capitals without blanks and keeps its
// "X", as "PL 20x200" and "FL 150 x 5 x 300" do.
TEST(ProfilAdvance, Notation) {
    const std::vector<std::pair<const char*, const char*>> pripady = {
        {"PL 20x200x200", "PL20*200"},
        {"BL 10 x 100 x 250", "PL10*100"},
        {"pl 12,5x150x300", "PL12.5*150"},
        {"PL20.0X200.00X300", "PL20*200"},
        {"FL150X5", "PL5*150"},
        {"FL 150 x 5", "PL5*150"},
        {"RHS Ø 48,3 x 2,6", "RO48.3X2.6"},
        {"rhs ø48.3x2.6", "RO48.3X2.6"},
        {"RHS ⌀ 60.3 X 4", "RO60.3X4"},
        {"RO48.3X2.6", "RO48.3X2.6"},
        {"HEB160", "HEB160"},
        {"L100X10", "L100X10"},
        {"l 100 x 10", "L100X10"},
        {"hea 200", "HEA200"},
        {"PL 20x200", "PL20X200"},
        {"FL 150 x 5 x 300", "FL150X5X300"},
        {"   ", ""},
        {"PL 1000000x2x3", "PL1000000X2X3"},
        // Every form of the one reading of designations; a thickness over
        // half the width is no plate's.
        {"Blech 10x200x300", "PL10*200"},
        {"PL10_200_300", "PL10*200"},
        {"PL 8x80-600", "PL8*80"},
        {"Flachstahl 150x5", "PL5*150"},
        {"PL 200x20x300", "PL200X20X300"},
    };
    // An expectation that does not abort, with the input printed on failure, so one bad notation
    // does not hide the results of the rows after it.
    for (const auto& [a, b] : pripady) EXPECT_EQ(_profil_advance(base::to_q(a)), base::to_q(b)) << a;
}

TEST(HlavickyAdvance, TwoHeadersOnOneLine) {
    // count 2.5 high, mark 5 high, profile to the right, grade and scale under the count.
    const Texty t{advance_T("111x", 0, 100), advance_T("501", 12, 100, 5), advance_T("RO48.3X2.6", 30, 100), advance_T("S235JR - 1:10", 0, 92),
                  advance_T("2x", 200, 100), advance_T("502", 208, 100, 5), advance_T("PL 20x200x200", 226, 100),
                  advance_T("S355J2 - 1:7,5", 200, 92), advance_T("1250", 50, 20)};
    // Called without a minimum; the two headers found here are enough for the default. The stray
    // "1250" has no count to its left on its line and must come through as an ordinary text.
    const auto r = hlavicky_advance(t);
    ASSERT_TRUE(r);
    // Both names refer into `r`, which therefore has to live as long as the anchors and texts are
    // used below.
    const auto& [kotvy, nove] = *r;
    // Fatal on purpose: the next lines dereference both anchors, which a shorter list would not
    // have.
    ASSERT_EQ(kotvy.size(), 2u);
    const KotvaListu& a = *kotvy[0];
    const KotvaListu& b = *kotvy[1];
    EXPECT_EQ(a.poz, u"501"_s);
    EXPECT_EQ(b.poz, u"502"_s);
    EXPECT_EQ(a.druh, u"diel"_s);
    EXPECT_EQ(b.druh, u"diel"_s);
    EXPECT_EQ(a.mierka, std::optional<double>(10.0));
    // "1:7,5" is read with the comma as a decimal sign, so the scale is 7.5 and not 7.
    EXPECT_EQ(b.mierka, std::optional<double>(7.5));
    EXPECT_EQ(a.n, std::optional<int>(111));
    EXPECT_EQ(b.n, std::optional<int>(2));
    EXPECT_EQ(a.profil, std::optional<QString>(u"RO48.3X2.6"_s));
    EXPECT_EQ(b.profil, std::optional<QString>(u"PL 20x200x200"_s));
    EXPECT_EQ(a.akost, std::optional<QString>(u"S235JR"_s));
    EXPECT_EQ(b.akost, std::optional<QString>(u"S355J2"_s));
    EXPECT_TRUE(a.nadpis && a.advance);
    // The anchor stands at the mark (x = 12, height 5), not at the count at x = 0 where the header
    // begins.
    EXPECT_EQ(a.x, 12.0);
    EXPECT_EQ(a.vys, 5.0);
    EXPECT_EQ(a.y_b, 100.0);
    // The marks are gone; the synthetic headings close the list.
    ASSERT_EQ(nove.size(), 9u);
    // Replacing a mark by its heading keeps the size of the list: nine texts less two marks plus
    // two headings is nine again. The number alone would not show that the marks have gone, hence
    // the search.
    for (const TextovyZaznam& x : nove) {
        EXPECT_NE(x.text, u"501"_s);
        EXPECT_NE(x.text, u"502"_s);
    }
    // The heading takes over the mark's position and height, and its text puts the parts in the
    // order mark, profile, grade, then the count after the dots. The scale is left out, as it has
    // its own field in the anchor.
    EXPECT_EQ(nove[7], (TextovyZaznam{u"Pos. 501 RO48.3X2.6 S235JR ... 111x"_s, 12, 100, 0, 5}));
    EXPECT_EQ(nove[8], (TextovyZaznam{u"Pos. 502 PL 20x200x200 S355J2 ... 2x"_s, 208, 100, 0, 5}));
    // `popis` is an index into the returned list, not into the input. The seven texts that stay
    // fill 0 to 6, so the headings have 7 and 8; inserting or removing texts in that list would
    // make these indices point elsewhere.
    EXPECT_EQ(a.popis, std::optional<int>(7));
    EXPECT_EQ(b.popis, std::optional<int>(8));
    // The synthetic headings are headings the heading reader reads.
    EXPECT_EQ(_NADPIS_RE().match(nove[8].text).captured(1), u"502"_s);
}

TEST(HlavickyAdvance, LimitsOfAHeader) {
    // One header built from its pieces; each row changes one of them.
    struct Pripad {
        const char* nazov;
        Texty texty;
        int min_diely;
        // Zero and -1 are different results: zero means a result that holds no anchors, -1 means
        // that no result is returned.
        int kotiev;  // -1: none
    };
    // `y_akost` is the distance of the grade below the count's line, so 8 puts it at y = 92. The
    // mark is 5 high throughout, which makes a grade distance of 1.5 equal to 0.3 mark heights and
    // 17.5 equal to 3.5.
    auto hlavicka = [](double h_poctu, double y_akost, const char* akost, int rot_znacky, const char* profil) {
        return Texty{advance_T("3x", 0, 100, h_poctu), advance_T("77", 10, 100, 5, rot_znacky), advance_T(profil, 30, 100),
                     advance_T(akost, 0, 100 - y_akost)};
    };
    // The limits come in pairs on both sides. With a mark 5 high the count may be at most 5 / 1.6
    // = 3.125 high: 3.125 passes and 3.2 does not. The assembly header, with its scale behind the
    // profile and no grade cell, is refused here, although `_hlavicka_advance_detail` accepts that
    // very form.
    const std::vector<Pripad> pripady = {
        {"one header", hlavicka(2.5, 8, "S235JR - 1:10", 0, "HEA200"), 2, -1},
        {"one header, minimum 1", hlavicka(2.5, 8, "S235JR - 1:10", 0, "HEA200"), 1, 1},
        {"empty", {}, 2, -1},
        {"empty, minimum 0", {}, 0, 0},
        {"assembly header", {advance_T("1x", 0, 100), advance_T("C1", 12, 100, 5), advance_T("HEB200 - 1:20", 30, 100)}, 1, -1},
        {"count as high as the mark", hlavicka(5, 8, "S235JR - 1:10", 0, "HEA200"), 1, -1},
        {"count over mark / 1.6", hlavicka(3.2, 8, "S235JR - 1:10", 0, "HEA200"), 1, -1},
        {"count exactly mark / 1.6", hlavicka(3.125, 8, "S235JR - 1:10", 0, "HEA200"), 1, 1},
        {"grade 0.3 hp below", hlavicka(2.5, 1.5, "S235JR - 1:10", 0, "HEA200"), 1, -1},
        {"grade 3.5 hp below", hlavicka(2.5, 17.5, "S235JR - 1:10", 0, "HEA200"), 1, 1},
        {"grade without scale", hlavicka(2.5, 8, "S235JR", 0, "HEA200"), 1, -1},
        {"scale 1:0", hlavicka(2.5, 8, "S235JR - 1:0", 0, "HEA200"), 1, -1},
        {"rotated mark", hlavicka(2.5, 8, "S235JR - 1:10", 90, "HEA200"), 1, -1},
        {"welding group", hlavicka(2.5, 8, "S235JR - 1:10", 0, "Welding group"), 1, -1},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        const auto r = hlavicky_advance(p.texty, p.min_diely);
        if (p.kotiev < 0) {
            // Leaves the row here, because the checks below dereference the result.
            EXPECT_FALSE(r);
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(int(r->first.size()), p.kotiev);
        if (p.kotiev == 0) EXPECT_TRUE(r->second.empty());
    }
    // Blanks collapsed in the profile; a grade written without blanks; the
    // welding group is returned beside the parts but does not count.
    Texty t = hlavicka(2.5, 8, "S235JR-1:5", 0, "  FL  150   X 5 ");
    // The second header is moved 300 to the right, so that its cells cannot be taken for cells of
    // the first one. The texts are copied by value because their position is changed.
    for (TextovyZaznam x : hlavicka(2.5, 8, "S235JR - 1:10", 0, "Welding group")) {
        x.x += 300;
        t.push_back(x);
    }
    const auto r = hlavicky_advance(t, 1);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->first.size(), 2u);
    // The profile is trimmed and its runs of blanks collapsed, but it stays in the sheet's
    // notation; turning "FL 150 X 5" into "PL5*150" is the work of `_profil_advance`.
    EXPECT_EQ(r->first[0]->profil, std::optional<QString>(u"FL 150 X 5"_s));
    EXPECT_EQ(r->first[0]->akost, std::optional<QString>(u"S235JR"_s));
    EXPECT_EQ(r->first[0]->mierka, std::optional<double>(5.0));
    EXPECT_EQ(r->first[1]->druh, u"zvarok"_s);
    // The same texts that gave two anchors are refused at minimum 2: the welding group is an
    // anchor of kind "zvarok", so just one part is counted.
    EXPECT_FALSE(hlavicky_advance(t, 2));
}

TEST(HlavickyAdvance, ManyTextsAreFast) {
    // 20 000 texts: dimension numbers (they look like marks), counts and
    // grades scattered over a sheet, and 50 real headers; four times the
    // numbers (80 000) cost at most six times the processor time.
    auto texty = [](int cisla) {
        Texty t;
        // The numbers form a grid of 200 columns 37 apart, with rows 11 apart, and run from 100 to
        // 999. They end at x = 199 × 37 = 7363, well short of the headers, which begin at x =
        // 20000, so they cost search time without joining a header.
        for (int i = 0; i < cisla; ++i) t.push_back({QString::number(100 + i % 900), double(i % 200) * 37.0, double(i / 200) * 11.0, 0, 2.5});
        // Fifty headers of four texts each make 200 texts, which with 19 800 numbers gives the 20
        // 000 of the small sheet. The number of headers stays the same on the large sheet; just
        // the clutter grows.
        for (int k = 0; k < 50; ++k) {
            const double x = 20000 + k * 100.0, y = 500;
            t.push_back(advance_T("2x", x, y));
            t.push_back({QString("P%1").arg(k), x + 10, y, 0, 5});
            t.push_back(advance_T("HEA200", x + 30, y));
            t.push_back(advance_T("S235 - 1:10", x, y - 8));
        }
        return t;
    };
    const Texty male = texty(19800), velke = texty(19800 * testsupport::kGrowthFactor);
    // The header counts are carried out of the timed calls, so that a run which is quick because
    // it gives up early fails the test instead of passing it.
    std::size_t hlavicky[2] = {0, 0};
    const testsupport::Growth g = testsupport::growth([&](int k) {
        // `k` selects the sheet: 1 is the small one, any other value the large one.
        const auto r = hlavicky_advance(k == 1 ? male : velke);
        hlavicky[k == 1 ? 0 : 1] = r ? r->first.size() : 0;
    });
    EXPECT_EQ(hlavicky[0], 50u);
    EXPECT_EQ(hlavicky[1], 50u);
    EXPECT_TRUE(testsupport::grows_linearly(g));
}

TEST(HlavickaAdvanceDetail, OneHeader) {
    struct Pripad {
        const char* nazov;
        Texty texty;
        std::optional<AdvanceHlavicka> ocak;
    };
    // Builds the expected header. `x` and `y` are those of the mark, and `akost` is empty where
    // the scale stands behind the profile, because then no grade cell takes part. `n_text` stays
    // at its default and is therefore cleared in the result before comparing.
    auto H = [](const char* poz, int n, const char* profil, const char* akost, double m, double x, double y) {
        AdvanceHlavicka h;
        h.poz = base::to_q(poz), h.n = n, h.profil = base::to_q(profil), h.akost = base::to_q(akost), h.mierka = m, h.x = x, h.y = y;
        return std::optional<AdvanceHlavicka>(h);
    };
    // The scale may stand in either of two places: "HEB200 - 1:20" splits into profile HEB200 and
    // scale 20, while "S355JR - 1:5" under the count gives grade and scale. A mark 5 high is
    // refused beside a count of 3.2, since 1.6 × 3.2 = 5.12. Two complete headers on a sheet give
    // no result at all, rather than the first one.
    const std::vector<Pripad> pripady = {
        {"scale in the profile", {advance_T("1x", 0, 100), advance_T("C1", 8, 100, 5), advance_T("HEB200 - 1:20", 20, 100)},
         H("C1", 1, "HEB200", "", 20, 8, 100)},
        {"scale under the count",
         {advance_T("2x", 0, 100), advance_T("1004", 8, 100, 5), advance_T("PL 10x209.81x150", 40, 100), advance_T("S355JR - 1:5", 0, 92)},
         H("1004", 2, "PL 10x209.81x150", "S355JR", 5, 8, 100)},
        {"decimal comma, blanks", {advance_T("1x", 0, 100), advance_T("B-12", 8, 100, 5), advance_T("HEB  200 - 1:2,5", 30, 100)},
         H("B-12", 1, "HEB 200", "", 2.5, 8, 100)},
        {"capital X and blanks", {advance_T(" 4 X ", 0, 100), advance_T("7", 8, 100, 5), advance_T("IPE100 - 1:10", 20, 100)},
         H("7", 4, "IPE100", "", 10, 8, 100)},
        {"2x2 is no count", {advance_T("2x2", 0, 100), advance_T("7", 8, 100, 5), advance_T("IPE100 - 1:10", 20, 100)}, std::nullopt},
        {"count as high as the mark", {advance_T("1x", 0, 100, 5), advance_T("C1", 12, 100, 5), advance_T("HEB200 - 1:20", 30, 100)},
         std::nullopt},
        {"mark under 1.6 x count", {advance_T("1x", 0, 100, 3.2), advance_T("C1", 10, 100, 5), advance_T("HEB200 - 1:20", 30, 100)},
         std::nullopt},
        // The count "1x" is 2 characters: the gap may be (2 + 2.5) x 2.5 = 11.25.
        {"gap 11.25", {advance_T("1x", 0, 100), advance_T("C1", 11.25, 100, 5), advance_T("HEB200 - 1:20", 30, 100)},
         H("C1", 1, "HEB200", "", 20, 11.25, 100)},
        {"gap too large", {advance_T("1x", 0, 100), advance_T("C1", 11.375, 100, 5), advance_T("HEB200 - 1:20", 30, 100)}, std::nullopt},
        {"rotated profile", {advance_T("1x", 0, 100), advance_T("C1", 8, 100, 5), advance_T("HEB200 - 1:20", 20, 100, 2.5, 90)},
         std::nullopt},
        {"no scale", {advance_T("1x", 0, 100), advance_T("C1", 8, 100, 5), advance_T("HEB200", 20, 100)}, std::nullopt},
        {"two headers",
         {advance_T("1x", 0, 100), advance_T("C1", 8, 100, 5), advance_T("HEB200 - 1:20", 20, 100), advance_T("1x", 0, 300), advance_T("C2", 8, 300, 5),
          advance_T("HEB200 - 1:20", 20, 300)},
         std::nullopt},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        // (The count cell's own text is what a refusal quotes; the cases
        // here are about which texts make the header.)
        std::optional<AdvanceHlavicka> h = _hlavicka_advance_detail(p.texty);
        if (h) h->n_text.clear();
        EXPECT_EQ(h, p.ocak);
    }
}

// ---------------------------------------------------------------------------
// Parts list and part

TEST(KusovnikAdvance, ReadOnceGuardedAndNeverHidingTheComplexityRefusal) {
    // Length and weight are optional so that a cell reading 0 can be told from a missing one.
    // `zdroj` matters too: it says whether the row came from a table or from a heading.
    auto riadok = [](const char* z, std::optional<double> dl, std::optional<double> kg, const char* zdroj) {
        RiadokTabulky r;
        r.znacka = base::to_q(z), r.dlzka = dl, r.hmotnost = kg, r.zdroj = base::to_q(zdroj), r.pocet = 1;
        return r;
    };
    AdvanceHlavicka adv;
    // Small letters and blanks on purpose: the mark must still find the row "B12".
    adv.poz = u" b12 "_s;
    int citani = 0;
    std::function<std::vector<RiadokTabulky>(dxf::entities::Document&, const QString&)> citaj;
    Susedia s;
    // The installed reader calls whatever `citaj` holds at that moment. Each block below can thus
    // put in another reader without installing the neighbours again; `citaj` has to be set before
    // the first request.
    s.riadky_tabuliek = [&](dxf::entities::Document& d, const QString& p) { return citaj(d, p); };
    ZmenaSusedov zmena(s);
    {
        // The assembly's own row by its mark; part rows with a length or weight.
        drawing::testsupport::VzorkaVykresu v;
        std::pair<std::optional<RiadokTabulky>, std::vector<RiadokTabulky>> vnutri;
        citaj = [&](dxf::entities::Document& d, const QString& p) {
            // Counted before the nested request, so a re-entry that read again would show up as a
            // second reading, or as a recursion without end, since each reading asks for the list
            // once more.
            ++citani;
            vnutri = _kusovnik_advance(d, p, adv);  // the re-entry: nothing, nothing stored
            // Each row tests one rule. B12 is the assembly's own row, found by its mark even with
            // length and weight 0. Row 1 is kept for its length and row 3 for its weight; row 2
            // has neither and is dropped. Row 4 has a length but comes from a heading, not a
            // table, so it is dropped as well.
            return std::vector<RiadokTabulky>{riadok("B12", 0, 0, "tabuľka"), riadok("1", 900, {}, "tabuľka"),
                                              riadok("2", {}, {}, "tabuľka"), riadok("3", {}, 4.5, "tabuľka"),
                                              riadok("4", 500, {}, "nadpis")};
        };
        const auto [z, diely] = _kusovnik_advance(v.doc(), u"a.dxf"_s, adv);
        EXPECT_EQ(citani, 1);
        EXPECT_FALSE(vnutri.first);
        EXPECT_TRUE(vnutri.second.empty());
        ASSERT_TRUE(z);
        EXPECT_EQ(z->znacka, u"B12"_s);
        ASSERT_EQ(diely.size(), 2u);
        EXPECT_EQ(diely[0].znacka, u"1"_s);
        EXPECT_EQ(diely[1].znacka, u"3"_s);
        // A second request answers from the memo.
        EXPECT_EQ(_kusovnik_advance(v.doc(), u"a.dxf"_s, adv).second.size(), 2u);
        EXPECT_EQ(citani, 1);
    }
    {
        // An ordinary failure: an empty list for good, and every record of the
        // sheet says that the list was not checked.
        drawing::testsupport::VzorkaVykresu v;
        // The path is "a.dxf" in each block, but the document is new. The reading expected below
        // shows that the list remembered for the former document does not answer for this one.
        citani = 0;
        // The return type must be written out: a lambda that just throws would be deduced as
        // returning void and could not be stored in `citaj`.
        citaj = [&](dxf::entities::Document&, const QString&) -> std::vector<RiadokTabulky> {
            ++citani;
            throw base::Error(u"poškodená tabuľka"_s);
        };
        const auto r1 = _kusovnik_advance(v.doc(), u"a.dxf"_s, adv);
        const auto r2 = _kusovnik_advance(v.doc(), u"a.dxf"_s, adv);
        EXPECT_FALSE(r1.first);
        EXPECT_TRUE(r2.second.empty());
        // The failure is remembered like a result: of two requests the first alone reached the
        // reader.
        EXPECT_EQ(citani, 1);
        AdvanceHlavicka zost = adv;
        zost.zostava = QStringList{u"1"_s, u"2"_s};
        // Same document as above, so the record is made with the failed list already remembered.
        // The warning has to reach the record, otherwise an unreadable list would look the same as
        // a sheet that has none.
        const auto rs = _diel_advance(u"a.dxf"_s, v.doc(), {}, std::nullopt, {}, false, {}, zost);
        ASSERT_EQ(rs.size(), 1u);
        EXPECT_EQ(rs[0].varovania, QStringList{TEXT_KUSOVNIK_NECITATELNY});
    }
    {
        // The complexity refusal passes, nothing is stored, and the guard is
        // down again: the next request reads.
        drawing::testsupport::VzorkaVykresu v;
        citani = 0;
        citaj = [&](dxf::entities::Document&, const QString&) -> std::vector<RiadokTabulky> {
            ++citani;
            throw drawing::ChybaZlozitosti(u"príliš zložitý výkres"_s);
        };
        // Unlike the ordinary error above, this type must leave the function: turned into an empty
        // list, it would pass for a sheet without a parts list.
        EXPECT_THROW(_kusovnik_advance(v.doc(), u"a.dxf"_s, adv), drawing::ChybaZlozitosti);
        citaj = [&](dxf::entities::Document&, const QString&) {
            ++citani;
            return std::vector<RiadokTabulky>{riadok("B12", 0, 0, "tabuľka")};
        };
        // Were the guard still up, this request would be answered like the nested one in the first
        // block, with no row. Finding B12 proves that it is released when the exception passes.
        EXPECT_TRUE(_kusovnik_advance(v.doc(), u"a.dxf"_s, adv).first);
        EXPECT_EQ(citani, 2);
    }
}

TEST(DielAdvance, RefusedSheets) {
    drawing::testsupport::VzorkaVykresu v;
    AdvanceHlavicka adv;
    adv.poz = u"A7"_s, adv.n = 2, adv.profil = u"Rošt 30/3"_s;
    struct Pripad {
        QStringList zostava;
        const char* chyba;
    };
    // The message states the full number of parts but names at most the first five: seven parts
    // end in "5 …", while exactly five are listed without the dots.
    const std::vector<Pripad> pripady = {
        {{"1", "2", "3", "4", "5", "6", "7"},
         "výkres zostavy A7 s kusovníkom (7 dielov: 1, 2, 3, 4, 5 …) — zostava nie je diel, NC1 sa robí z výkresov "
         "dielov jednotlivých položiek"},
        {{"1", "2", "3", "4", "5"},
         "výkres zostavy A7 s kusovníkom (5 dielov: 1, 2, 3, 4, 5) — zostava nie je diel, NC1 sa robí z výkresov "
         "dielov jednotlivých položiek"},
    };
    for (const Pripad& p : pripady) {
        AdvanceHlavicka a = adv;
        a.zostava = p.zostava;
        // The header argument before `a` is left empty, so the record's mark and count, A7 and 2,
        // come from the sheet header.
        const auto rs = _diel_advance(u"a.dxf"_s, v.doc(), {}, std::nullopt, {}, false, {}, a);
        ASSERT_EQ(rs.size(), 1u);
        EXPECT_EQ(rs[0].pozicia, u"A7"_s);
        EXPECT_EQ(rs[0].pocet, 2);
        EXPECT_EQ(rs[0].zdroj, u"plochý výkres"_s);
        EXPECT_EQ(rs[0].kontrola, QStringList{base::to_q(p.chyba)});
    }
    Hlavicka hl;
    hl.pozicia = u"A7-1"_s, hl.pocet = 4, hl.profil = base::to_q("");
    // Now a header is passed beside `adv`, and its mark and count win: A7-1 and 4 instead of A7
    // and 2. The message still quotes the sheet header's own mark and profile. With `zostava`
    // empty, the assembly refusal does not apply and the missing steel profile is what stops the
    // part.
    const auto rs = _diel_advance(u"a.dxf"_s, v.doc(), {}, std::nullopt, {}, false, hl, adv);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].pozicia, u"A7-1"_s);
    EXPECT_EQ(rs[0].pocet, 4);
    EXPECT_EQ(rs[0].kontrola, QStringList{u"hlavička listu „A7“ (Rošt 30/3) neuvádza oceľový profil ani rozmery plechu " u"(rošt, vlnitý plech, popis zostavy?) a kusovník dielu nemá — profil z " u"kresby sa neháda, ručne"_s});
}

TEST(DielAdvance, RecordAgainstHeaderAndPartsList) {
    AdvanceHlavicka adv;
    adv.poz = u"B5"_s, adv.n = 3, adv.profil = u"HEA200"_s;
    RiadokTabulky bom;
    bom.znacka = u"1005"_s, bom.dlzka = 900.0, bom.pocet = 2;
    adv.bom = bom;
    const QString dlzka_len = u"dĺžka len z kresby (bez kóty dĺžky)"_s;
    struct Pripad {
        const char* nazov;
        Vysledok r;
        QStringList kontrola, varovania, info;
    };
    Vysledok profil(u"1"_s, 3, u"HEA200"_s, 901.0);
    // Two warnings, to show that a confirmed length removes just the one about the undimensioned
    // length and leaves the other in place.
    profil.varovania = QStringList{dlzka_len, u"iné"_s};
    Vysledok dlhy = profil;
    dlhy.dlzka = 901.5;
    Vysledok chybny = profil;
    chybny.kontrola = QStringList{u"pohľad: nejasný"_s};
    const QString sedi = u"počet kusov 3 z kusovníka listu (zostava B5: 3×)"_s;
    // A difference of 1 from the listed 900 still agrees (901), one of 1.5 does not (901.5). A
    // plate agrees when either of its sides does, so 300 x 900 passes although its length is 300.
    // A record that already has an error is left as it was, without any info lines.
    const std::vector<Pripad> pripady = {
        {"plate 300 x 900", plech(300, 900, 10), {}, {}, {u"dĺžka 300 sedí s kusovníkom listu (diel 1005)"_s, sedi}},
        {"plate 900 x 300", plech(900, 300, 10), {}, {}, {u"dĺžka 900 sedí s kusovníkom listu (diel 1005)"_s, sedi}},
        {"901.0 against 900", profil, {}, {u"iné"_s}, {u"dĺžka 901 sedí s kusovníkom listu (diel 1005)"_s, sedi}},
        {"901.5 against 900",
         dlhy,
         {u"dĺžka z kresby 901.5 ≠ dĺžka v kusovníku 900 (diel 1005) — ručne"_s},
         {dlzka_len, u"iné"_s},
         {sedi}},
        {"record with an error", chybny, {u"pohľad: nejasný"_s}, {dlzka_len, u"iné"_s}, {}},
    };
    for (Pripad p : pripady) {
        SCOPED_TRACE(p.nazov);
        // `plech` makes records of one piece; 3 is the count of the header, which the info line
        // about the pieces repeats.
        p.r.pocet = 3;
        _over_diel_advance(p.r, adv, QString());
        EXPECT_EQ(p.r.kontrola, p.kontrola);
        EXPECT_EQ(p.r.varovania, p.varovania);
        EXPECT_EQ(p.r.info, p.info);
    }
    // A folded plate: view errors only become the one message; any other
    // error keeps them all; a plate read without errors gets nothing.
    const QString hlaska = u"ohýbaný plech …"_s;
    Vysledok r1 = plech(900, 300, 10);
    // Errors beginning with "pohľad" count as view errors. Both do here, so they are replaced by
    // the single message; in the next record "diera mimo" does not, and the whole list stays.
    r1.kontrola = QStringList{u"pohľad A"_s, u"pohľad B"_s};
    _over_diel_advance(r1, adv, hlaska);
    EXPECT_EQ(r1.kontrola, QStringList{hlaska});
    EXPECT_TRUE(r1.info.isEmpty());
    Vysledok r2 = plech(900, 300, 10);
    r2.kontrola = QStringList{u"pohľad A"_s, u"diera mimo"_s};
    _over_diel_advance(r2, adv, hlaska);
    EXPECT_EQ(r2.kontrola, (QStringList{u"pohľad A"_s, u"diera mimo"_s}));
    Vysledok r3 = plech(900, 300, 10);
    // The message replaces errors and is not added on its own: without an error, `kontrola` stays
    // empty even though a message was passed in.
    _over_diel_advance(r3, adv, hlaska);
    EXPECT_TRUE(r3.kontrola.isEmpty());
}

TEST(DielAdvance, FoldedPlateMessage) {
    // Four texts yield two bends. "Up 113°" appears twice, once rotated and once between blanks,
    // and is named once; "Up 113" has no degree sign and is no bend. The message lists them
    // sorted, with Down before Up, not in sheet order.
    const Texty t{advance_T("Up 113°", 0, 0, 2.5, 90), advance_T("Down 67°", 0, 10), advance_T(" Up 113° ", 50, 0), advance_T("Up 113", 0, 0)};
    EXPECT_EQ(_hlaska_ohnuteho_plechu(u" PL 20x200x200 "_s, t),
              u"ohýbaný plech „PL 20x200x200“ (Down 67°, Up 113°): pohľady na liste sú v zloženom tvare, NC1 " u"rozvinutého plechu sa robí z výpalku (DXF s rozvinutým tvarom, ktorý dielňa dostáva samostatne) — z " u"tohto listu ručne"_s);
    EXPECT_EQ(_hlaska_ohnuteho_plechu(u"BL 10 × 100 × 250"_s, t).left(36), u"ohýbaný plech „BL 10 × 100 × 250“ (D"_s);
    EXPECT_TRUE(_hlaska_ohnuteho_plechu(u"pl 20x200x200"_s, t).startsWith(u"ohýbaný plech „pl 20x200x200“ (D"_s));
    EXPECT_TRUE(_hlaska_ohnuteho_plechu(u"Blech 20x200-200"_s, t).startsWith(u"ohýbaný plech „Blech 20x200-200“ (D"_s));
    // An empty string means that there is no message. It takes both a plate designation of three
    // figures and a bend text: here the flat bar lacks the first, the next case the second, and
    // HEA200 is no plate at all.
    EXPECT_EQ(_hlaska_ohnuteho_plechu(u"FL 200x20"_s, t), QString());
    EXPECT_EQ(_hlaska_ohnuteho_plechu(u"PL 20x200x200"_s, {advance_T("Up 113", 0, 0)}), QString());
    EXPECT_EQ(_hlaska_ohnuteho_plechu(u"HEA200"_s, t), QString());
}

// ---------------------------------------------------------------------------
// Checks against the header and the heading

TEST(ProtiHlavicke, PlateHeader) {
    const QString dlzka_len = u"dĺžka len z kresby"_s;
    struct Pripad {
        const char* profil;
        Vysledok r;
        QStringList kontrola;
        QStringList varovania;
    };
    Vysledok tyc(u"1"_s, 1, u"HEA200"_s, 200);
    tyc.varovania = QStringList{dlzka_len};
    // A length of 0 means there is nothing to compare, so the record must come back untouched,
    // warning included, just like the bar above.
    Vysledok nula = plech(0, 200, 20);
    nula.varovania = QStringList{dlzka_len};
    auto s_varovanim = [&](Vysledok r) {
        // The middle warning has an addition behind the known words, so it has to be recognised by
        // its beginning; "a" and "b" show that its neighbours keep their order.
        r.varovania = QStringList{u"a"_s, dlzka_len + u" (x)"_s, u"b"_s};
        return r;
    };
    // Thickness 20.04 agrees with 20, 20.1 does not, and then the thickness is the sole message
    // although the width is wrong too. Sides are compared in either order: 150 × 209.5 fits 209.81
    // × 150, being 0.31 off, while 151.5 is 1.5 off and is refused. The warning about the length
    // goes only when everything agrees.
    const std::vector<Pripad> pripady = {
        {"PL 20x200x200", s_varovanim(plech(200, 200, 20.04)), {}, {u"a"_s, u"b"_s}},
        {"PL 20x200x200",
         s_varovanim(plech(200, 300, 20.1)),
         {u"hrúbka plechu z kresby 20.1 ≠ hlavička „PL 20x200x200“ (t=20) — ručne"_s},
         {u"a"_s, dlzka_len + u" (x)"_s, u"b"_s}},
        {" PL 10x209.81x150 ", plech(150, 209.5, 10), {}, {}},
        {"PL 10x209.81x150", plech(209.81, 150, 10), {}, {}},
        {"PL 10x209,81X150",
         plech(151.5, 209.5, 10),
         {u"plech z kresby 151.5 × 209.5 ≠ hlavička „PL 10x209,81X150“ (209.81 × 150) — ručne"_s},
         {}},
        // Every form of the one reading of designations is held alike.
        {"PL 10×209.81×150",
         plech(151.5, 209.5, 10),
         {u"plech z kresby 151.5 × 209.5 ≠ hlavička „PL 10×209.81×150“ (209.81 × 150) — ručne"_s},
         {}},
        {"pl 10x209.81x150",
         plech(151.5, 209.5, 10),
         {u"plech z kresby 151.5 × 209.5 ≠ hlavička „pl 10x209.81x150“ (209.81 × 150) — ručne"_s},
         {}},
        {"Blech 10x209.81x150", plech(150, 209.5, 10), {}, {}},
        {"PL 10x209.81-150", plech(150, 209.5, 10), {}, {}},
        {"PL 10x209.81-250",
         plech(150, 209.5, 10),
         {u"plech z kresby 150 × 209.5 ≠ hlavička „PL 10x209.81-250“ (209.81 × 250) — ručne"_s},
         {}},
        {"PL 209.81x10x150",
         plech(150, 209.5, 10),
         {u"hlavička „PL 209.81x10x150“ nie je označenie plechu: plech sa píše hrúbkou pred šírkou a dĺžkou "
          u"(„PL10x200x300“), pásovina šírkou a hrúbkou („FL 80x10“), hrúbka pod polovicou šírky — ručne"_s},
         {}},
        {"PL 20x200x200", tyc, {}, {dlzka_len}},
        {"PL 20x200x200", nula, {}, {dlzka_len}},
    };
    for (Pripad p : pripady) {
        SCOPED_TRACE(p.profil);
        _proti_hlavicke_advance(p.r, base::to_q(p.profil));
        EXPECT_EQ(p.r.kontrola, p.kontrola);
        EXPECT_EQ(p.r.varovania, p.varovania);
    }
}

TEST(ProtiNadpisu, FieldHeading) {
    // A length the heading states otherwise than the drawing is a warning;
    // a plate's sizes or thickness leave the part manual, naming both.
    struct Pripad {
        const char* nadpis;
        Vysledok r;
        QStringList varovania;
        // Has a default so that rows which expect no error can leave it out.
        QStringList kontrola{};
    };
    auto tyc = [](double d) { return Vysledok(u"1"_s, 1, u"HEA200"_s, d); };
    // Lengths are compared in millimetres: "0,6 m" and "60 cm" are both 600. A difference of 1 is
    // silent, 1.5 is a warning. "BL=600" is not read as a length, and "L=600x2" is passed over,
    // while "6O0", with a letter inside, is reported as unreadable. For a plate the sides and the
    // thickness are compared instead of L, and both can be reported together, as for 253 × 247
    // with thickness 12.
    const std::vector<Pripad> pripady = {
        {"Pos. 1  HEA200 L=600", tyc(601), {}},
        {"Pos. 1  HEA200\n L = 600 ... 2x",
         tyc(601.5),
         {u"dĺžka z kresby 601.5 ≠ nadpis „Pos. 1 HEA200 L = 600 ... 2x“ (L=600) — NC1 podľa kresby, over"_s}},
        {"Pos. 1 BL=600", tyc(700), {}},
        // The length read whole in its unit, never its first digits.
        {"Pos. 1 HEA200 L=0,6 m", tyc(600.5), {}},
        {"Pos. 1 HEA200 L=60 cm",
         tyc(700),
         {u"dĺžka z kresby 700 ≠ nadpis „Pos. 1 HEA200 L=60 cm“ (L=600) — NC1 podľa kresby, over"_s}},
        {"Pos. 1 HEA200 L=6O0",
         tyc(601),
         {u"nadpis „Pos. 1 HEA200 L=6O0“: dĺžka „6O0“ neudáva dĺžku (číslo väčšie ako 0, za ním mm, cm, dm alebo "
          u"m) — NC1 podľa kresby, over"_s}},
        {"Pos. 1 HEA200 L=600x2", tyc(700), {}},
        {"Pos. 1 HEA200 L=600", tyc(0), {}},
        {"Pos. 2 Blech 251x247 t=10 L=100", plech(247, 251.4, 10), {}},
        {"Pos. 2 Blech 251x247 t=10",
         plech(247, 251.4, 12),
         {},
         {u"hrúbka plechu z kresby 12 ≠ nadpis „Pos. 2 Blech 251x247 t=10“ (t=10) — ktorá platí, sa určiť nedá; ručne"_s}},
        {"Pos. 2 Blech 251×247 s=10",
         plech(253, 247, 12),
         {},
         {u"plech z kresby 253 × 247 ≠ nadpis „Pos. 2 Blech 251×247 s=10“ (251 × 247) — ktorý platí, sa určiť nedá; ručne"_s,
          u"hrúbka plechu z kresby 12 ≠ nadpis „Pos. 2 Blech 251×247 s=10“ (t=10) — ktorá platí, sa určiť nedá; ručne"_s}},
        {"Pos. 2 Blech 251X247 t=10", plech(253, 247, 12), {}},
    };
    // The row is copied because the check writes its findings into the record. Warnings and errors
    // are compared separately, since a finding in the wrong list would change whether the part is
    // left for manual work.
    for (Pripad p : pripady) {
        SCOPED_TRACE(p.nadpis);
        _proti_nadpisu(p.r, base::to_q(p.nadpis));
        EXPECT_EQ(p.r.varovania, p.varovania);
        EXPECT_EQ(p.r.kontrola, p.kontrola);
    }
}

}  // namespace advance_test
