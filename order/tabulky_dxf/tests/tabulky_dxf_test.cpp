// The part rows a drawing carries: merging, cells and roles, grid tables,
// labels and headings, Tekla lists and balloons, parts lists, free
// descriptions, place words, the row proposal for a cut-out and the driver,
// on worked examples and small synthetic sheets.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "base/text.hpp"
#include "drawing/poistka.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "flat/plochy/susedia.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"
#include "flat/plochy/zakazka_bunky.hpp"
#include "flat/plochy/zakazka_bunky_detail.hpp"
#include "order/susedia.hpp"
#include "order/tabulky_dxf/tabulky_dxf.hpp"
#include "order/tabulky_dxf/tabulky_dxf_detail.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace tabulky_dxf_test {

using namespace order::tabulky_dxf;

using drawing::testsupport::VzorkaVykresu;

namespace {

using namespace Qt::StringLiterals;

// Builds a row with just a mark and a source; the tests set the fields they need, and the others
// stay empty.
RiadokTabulky tabulky_dxf_R(const char* znacka, const char* zdroj) {
    RiadokTabulky r{base::to_q(znacka)};
    r.zdroj = base::to_q(zdroj);
    return r;
}

// A TEXT of height h at (x, y).
void tabulky_dxf_T(dxf::entities::BaseLayout& m, const char* t, double x, double y, double h = 2.5) {
    m.add_text(base::to_q(t),
               {{"insert", dxf::tags::Value(dxf::tags::Vec3{x, y, 0})}, {"height", dxf::tags::Value(h)}});
}

// ---------------------------------------------------------------------------
// Row record and merging

TEST(RiadkyZluc, RowsOfOneMarkFromSeveralSources) {
    // a goes in first, so it is the row kept and b can only fill its gaps or leave notes.
    RiadokTabulky a = tabulky_dxf_R("1006", "tabuľka"), b = tabulky_dxf_R("1006", "štítok ZORVAND");
    a.profil = u"PL10*120"_s;
    a.dlzka = 1320;
    // A count of 0 counts as a gap. It is filled with the 2 of b before counts are compared, hence
    // no note on the count.
    a.pocet = 0;
    b.profil = u"PL12*80"_s;
    // The difference of exactly 1.0 lies on the tolerance and must still pass, because the
    // comparison is strict.
    b.dlzka = 1321;
    b.pocet = 2;
    b.kotva = order::tabulky_dxf::Bod{5, 6};
    std::vector<RiadokTabulky> z = _zluc({a, b});
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].profil, u"PL10*120"_s);  // the table's profile stays, no note
    EXPECT_EQ(z[0].pocet, 2);               // a count of 0 is filled
    EXPECT_EQ(z[0].kotva, (order::tabulky_dxf::Bod{5, 6}));
    EXPECT_EQ(z[0].zdroj, u"tabuľka + štítok ZORVAND"_s);
    EXPECT_TRUE(z[0].poznamky.isEmpty());  // 1320 and 1321 agree (exactly 1.0)

    // Now 1.5 apart, so the lengths disagree, and with 36 against 2 the counts do as well. The
    // note "y" stands in both rows and must come out once.
    b.dlzka = 1321.5;
    b.poznamky = {u"x"_s, u"y"_s};
    a.poznamky = {u"y"_s};
    a.pocet = 36;
    z = _zluc({a, b});
    EXPECT_EQ(z[0].dlzka, 1320);
    // The order is part of the check: the kept row's own note, the length note, the count note,
    // and then what b adds. Its "y" is left out as already present.
    EXPECT_EQ(z[0].poznamky, (QStringList{u"y"_s, u"dĺžka 1320 (tabuľka) ≠ 1321,5 (štítok ZORVAND)"_s,
                                          u"počet 36 (tabuľka) ≠ 2 (štítok ZORVAND)"_s, u"x"_s}));

    // Three sources: a conflict of the third names the first two joined.
    RiadokTabulky c = tabulky_dxf_R("Pos. 1006", "nadpis TQZ");
    // The mark is written with a caption here, yet shares its key with "1006". When it is merged
    // the source text is already the joined one, and the kept length is still 1320, so the new
    // note compares 1400 with that.
    c.dlzka = 1400;
    z = _zluc({a, b, c});
    EXPECT_EQ(z[0].zdroj, u"tabuľka + štítok ZORVAND + nadpis TQZ"_s);
    EXPECT_EQ(z[0].poznamky.back(), u"dĺžka 1320 (tabuľka + štítok ZORVAND) ≠ 1400 (nadpis TQZ)"_s);

    // Keys of different spellings, empty marks, one source twice.
    z = _zluc({tabulky_dxf_R("a_a01x_364", "tabuľka"), tabulky_dxf_R("a_a01x/364", "kusovník"),
               tabulky_dxf_R("SL10651746-007", "tabuľka"), tabulky_dxf_R("SL10651746/7", "štítok ZORVAND"),
               tabulky_dxf_R("", "kusovník"), tabulky_dxf_R("--", "kusovník"), tabulky_dxf_R("7", "kusovník"),
               tabulky_dxf_R("007", "kusovník")});
    // Eight rows fall into four keys: the spellings with "_" and "/", the mark with "-007" and
    // "/7", the empty mark with "--", and "7" with "007". The groups stand in the order of their
    // first rows.
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0].zdroj, u"tabuľka + kusovník"_s);
    // The kept row has the mark of the first one, which is empty, not the "--" of the second.
    EXPECT_EQ(z[2].znacka, QString());
    // A source is named again for each merged row, even when both come from the same one.
    EXPECT_EQ(z[2].zdroj, u"kusovník + kusovník"_s);
    EXPECT_EQ(z[3].zdroj, u"kusovník + kusovník"_s);
    EXPECT_TRUE(_zluc({}).empty());
}

TEST(RiadkyZluc, DisplayLineAndNumbersForPeople) {
    RiadokTabulky r = tabulky_dxf_R("1006", "tabuľka");
    r.profil = u"PL10*120"_s;
    r.pocet = 36;
    r.akost = u"S355J2"_s;
    r.dlzka = 1320;
    r.miesto = u"vpravo hore"_s;
    EXPECT_EQ(popis(r), u"1006 · PL10*120 · 36× · S355J2 · 1320 mm · tabuľka (vpravo hore)"_s);
    // Absent fields leave no separators behind.
    EXPECT_EQ(popis(tabulky_dxf_R("7", "kusovník")), u"7 · kusovník"_s);
    RiadokTabulky n = tabulky_dxf_R("7", "");
    // Count, length and source are all present here but zero or empty, and none of them may leave
    // a trace in the line.
    n.pocet = 0;
    n.dlzka = 0;
    EXPECT_EQ(popis(n), u"7"_s);
    EXPECT_EQ(cs(std::nullopt), QString());
    EXPECT_EQ(cs(1318.5), u"1318,5"_s);
    EXPECT_EQ(cs(1320.0), u"1320"_s);
    EXPECT_EQ(cs(0.0), u"0"_s);
    // Guards the trimming of zeros: it has to stop at the decimal point, or 100 would shrink to 1.
    EXPECT_EQ(cs(100.0), u"100"_s);
    EXPECT_EQ(cs(12.345), u"12,35"_s);  // the stored double lies above the half
    EXPECT_EQ(cs(0.125), u"0,12"_s);    // an exact half goes to the even digit
}

// ---------------------------------------------------------------------------
// Table cells and column roles

TEST(BunkyTabulky, RolesNumbersWidthsAndProfiles) {
    // A heading with nullptr as its role must give none. The entries mix languages, units in
    // brackets and captions with a full stop, so the different lookups of _rola are exercised.
    const struct {
        const char* t;
        const char* rola;
    } roly[] = {{"Hm./ks", "hmotnost"},    {"LENGTH [mm]", "dlzka"}, {"Dĺžka(mm)", "dlzka"},
                {"Pos.", "znacka"},        {"QTE", "pocet"},         {"MATERIAL", "akost"},
                {"DESIGNATION", "profil"}, {"Werkstoff", "akost"},   {"Gewicht [kg]", "hmotnost"},
                {"Pos. Länge", nullptr},  // the matcher's 0.9 is below 0.95
                {"Total", nullptr},        {"Baugruppe", nullptr},   {"", nullptr},
                {"Bemerkung", nullptr}};
    for (const auto& r : roly) {
        if (r.rola) EXPECT_EQ(_rola(base::to_q(r.t)), base::to_q(r.rola)) << r.t;
        else
            EXPECT_FALSE(_rola(base::to_q(r.t)).has_value()) << r.t;
    }
    // The cell counts as a number only as a whole. "2x" is a count and no measure, "1O" ends in a
    // letter, "12 3" holds two numbers and "1.234,5" two separators: each gives none rather than
    // its first digits.
    const struct {
        const char* s;
        std::optional<double> v;
    } cisla[] = {{"", std::nullopt},
                 {" 36 ", 36},
                 {"1,5", 1.5},
                 {"ks 3", std::nullopt},
                 {"1.234,5", std::nullopt},
                 {"-5", std::nullopt},
                 {"12 mm", 12},
                 {"2x", std::nullopt},
                 {"5.", 5},
                 {"12,5 kg", 12.5},
                 {"1O", std::nullopt},
                 {"12 3", std::nullopt}};
    for (const auto& c : cisla) EXPECT_EQ(_cislo(base::to_q(c.s)), c.v) << c.s;
    EXPECT_EQ(_cislo(std::nullopt), std::nullopt);
    // 400 nines exceed the greatest double, about 1.8e308, so the value is not finite and must be
    // refused instead of coming out as infinity.
    EXPECT_EQ(_cislo(QString(400, QLatin1Char('9'))), std::nullopt);  // beyond the double range
    // Height 0 falls back to 2.5: 0.6 × 2.5 × 4 characters = 6. With 3.5 the same text gives 8.4.
    EXPECT_DOUBLE_EQ(_sirka(u"1006"_s, 0.0), 6.0);
    EXPECT_DOUBLE_EQ(_sirka(u"1006"_s, 3.5), 8.4);
    EXPECT_DOUBLE_EQ(_sirka(u"1006"_s, std::nullopt), 6.0);
    EXPECT_DOUBLE_EQ(_sirka(base::to_q(""), 3.5), 0.0);
    // The emoji takes two UTF-16 units but is one character: 0.6 × 1.0 × 2 = 1.2, where counting
    // units would give 1.8.
    EXPECT_DOUBLE_EQ(_sirka(u"😀x"_s, 1.0), 1.2);  // code points, not UTF-16 units
    EXPECT_EQ(_profil_z_bunky(u"  PL10*120 "_s), u"PL10*120"_s);
    // No known section is found in this text, so the cell comes back whole.
    EXPECT_EQ(_profil_z_bunky(u"Tôle 10"_s), u"Tôle 10"_s);
    EXPECT_EQ(_profil_z_bunky(std::nullopt), QString());
    // This case depends on the section lookup finding IPE 140, so it is checked only when the data
    // directory is available.
    if (!testsupport::data_dir().isEmpty()) {
        EXPECT_EQ(_profil_z_bunky(u"Poutrelle  IPE 140,\n NF A 45-205"_s), u"IPE 140"_s);
    }
}

TEST(BunkyTabulky, OneRowFromItsCells) {
    const Bbox bb{1, 2, 3, 4};
    // Builds the role map of one table row. A value of nullopt leaves the role present without a
    // cell text, which must read the same as a missing role.
    auto zaz = [](std::initializer_list<std::pair<const char*, std::optional<const char*>>> p) {
        Zaznam z;
        for (const auto& [k, v] : p)
            z.insert_or_assign(base::to_q(k), v ? std::optional<QString>(base::to_q(*v)) : std::nullopt);
        return z;
    };
    // There is no length cell, so the profile cell is split into "HEA160" and 5950. The blanks
    // around the mark go as well.
    RiadokTabulky r = _riadok_z_bunky(
        zaz({{"znacka", " 1006 "}, {"profil", "HEA160 - 5950"}, {"pocet", "36"}, {"akost", "S355J2"}}), bb);
    if (!testsupport::data_dir().isEmpty()) {
        EXPECT_EQ(r.profil, u"HEA160"_s);
        EXPECT_EQ(r.dlzka, 5950);
    }
    EXPECT_EQ(r.znacka, u"1006"_s);
    EXPECT_EQ(r.pocet, 36);
    EXPECT_EQ(r.akost, u"S355J2"_s);
    EXPECT_EQ(r.zdroj, u"tabuľka"_s);
    EXPECT_EQ(r.bbox, bb);
    EXPECT_TRUE(r.poznamky.isEmpty());
    // The length column is filled, so its 1320 stands and the number in the profile cell is not
    // tried.
    r = _riadok_z_bunky(zaz({{"znacka", "1"}, {"profil", "HEA160 - 95"}, {"dlzka", "1320"}}), bb);
    EXPECT_EQ(r.dlzka, 1320);
    // Two digits are too few for a length, so none is set here.
    r = _riadok_z_bunky(zaz({{"znacka", "1"}, {"profil", "HEA160 - 95"}}), bb);
    EXPECT_FALSE(r.dlzka.has_value());
    if (!testsupport::data_dir().isEmpty()) {
        EXPECT_EQ(r.profil, u"HEA160"_s);  // from the section rule, not split
    }
    // A count or length read whole: one that is no figure gives none and a
    // note naming it (never its first digits: "0,5", "2,7" or "1O" pieces).
    r = _riadok_z_bunky(zaz({{"znacka", "1"}, {"akost", "STEEL"}, {"pocet", "0,5"}, {"hmotnost", "12,5 kg"}}), bb);
    EXPECT_EQ(r.akost, QString());
    EXPECT_EQ(r.poznamky, (QStringList{u"počet „0,5“ neudáva počet kusov (celé číslo od 1)"_s,
                                       u"materiál „STEEL“ nie je akosť ocele"_s}));
    EXPECT_FALSE(r.pocet.has_value());
    EXPECT_EQ(r.hmotnost, 12.5);
    // The lower-case grade is accepted and kept as written, although the count beside it is
    // refused.
    EXPECT_EQ(_riadok_z_bunky(zaz({{"znacka", "1"}, {"akost", "s235"}, {"pocet", "2,7"}}), bb).akost, u"s235"_s);
    // Each of these would give a plausible count if the leading digits were taken, apart from "0",
    // which is no number of pieces.
    for (const char* zly : {"2,7", "1O", "0", "2 / 3"})
        EXPECT_FALSE(_riadok_z_bunky(zaz({{"znacka", "1"}, {"pocet", zly}}), bb).pocet.has_value()) << zly;
    for (const auto& [dobry, n] :
         std::vector<std::pair<const char*, int>>{{"2", 2}, {"2x", 2}, {"2 Stk.", 2}, {"2,0", 2}})
        EXPECT_EQ(_riadok_z_bunky(zaz({{"znacka", "1"}, {"pocet", dobry}}), bb).pocet, n) << dobry;
    // The unit after the number is accepted in a length cell too.
    EXPECT_EQ(_riadok_z_bunky(zaz({{"znacka", "1"}, {"dlzka", "340 mm"}}), bb).dlzka, 340);
    // The cell ends in the letter O. It holds digits, so it is read, fails as a whole and leaves a
    // note instead of the length 34.
    EXPECT_EQ(_riadok_z_bunky(zaz({{"znacka", "1"}, {"dlzka", "34O"}}), bb).poznamky,
              QStringList{u"dĺžka „34O“ neudáva rozmer (číslo väčšie ako 0)"_s});
    // A count beyond the integer range is as unreadable as no number.
    EXPECT_FALSE(_riadok_z_bunky(zaz({{"znacka", "1"}, {"pocet", "99999999999999999999"}}), bb).pocet.has_value());
    // Compares the whole record, so a field that is set without a cell to back it fails here. Just
    // mark, source and box may differ from an empty row.
    RiadokTabulky holy = _riadok_z_bunky(zaz({{"znacka", "7"}, {"profil", std::nullopt}}), bb);
    RiadokTabulky ocak{u"7"_s};
    ocak.zdroj = u"tabuľka"_s;
    ocak.bbox = bb;
    EXPECT_EQ(holy, ocak);
}

// ---------------------------------------------------------------------------
// Grid tables

// A table of height-2.5 texts: header POS / PROFIL / KS / AKOSŤ / DĹŽKA at y
// and one row per entry `dy` apart in the direction given.
void tabulka(dxf::entities::BaseLayout& m, double y, double krok, const std::vector<std::vector<const char*>>& riadky) {
    // The x of the five columns. The step between rows carries its sign: -5 sets the first row at
    // y - 5, below the header, and 5 sets it above.
    const double x[] = {0, 20, 50, 65, 85};
    const char* hlava[] = {"POS", "PROFIL", "KS", "AKOSŤ", "DĹŽKA"};
    for (int i = 0; i < 5; ++i) tabulky_dxf_T(m, hlava[i], x[i], y);
    double yy = y;
    for (const auto& r : riadky) {
        yy += krok;
        // An empty string draws nothing, so that cell is truly missing on the sheet and is no text
        // without characters.
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i][0]) tabulky_dxf_T(m, r[i], x[i], yy);
    }
}

TEST(MriezkoveTabulky, BothDirectionsAndTheirEnds) {
    {
        auto doc = dxf::entities::Document::new_document();
        tabulka(doc->modelspace(), 100, -5,
                {{"1", "PL10*120", "2", "S355J2", "1320"}, {"2", "PL8*80", "4", "S235JR", "500"}});
        const auto z = _z_mriezok(*doc);
        ASSERT_EQ(z.size(), 2u);
        EXPECT_EQ(z[0].znacka, u"1"_s);
        EXPECT_EQ(z[0].pocet, 2);
        EXPECT_EQ(z[0].dlzka, 1320);
        EXPECT_EQ(z[1].akost, u"S235JR"_s);
        // Row box: x 0 − 1.25, y 95 − 1.5, greatest x + width ("1320" at 85: 85 + 6) + 2.5, 95 + 3.
        EXPECT_EQ(z[0].bbox, (Bbox{-1.25, 93.5, 93.5, 98}));
    }
    {
        // Above the header, nearest first; as many above as below: downwards.
        auto doc = dxf::entities::Document::new_document();
        // The rows stand at 105 and 110, above the header at 100. Mark 11 is nearer to it and must
        // come first.
        tabulka(doc->modelspace(), 100, 5, {{"11", "A", "1", "", ""}, {"12", "B", "1", "", ""}});
        auto z = _z_mriezok(*doc);
        ASSERT_EQ(z.size(), 2u);
        EXPECT_EQ(z[0].znacka, u"11"_s);
        // Adds two rows below the header to the two above. The tie goes to the rows below, and the
        // two directions are not mixed: there are still two rows, now starting with 21.
        tabulky_dxf_T(doc->modelspace(), "21", 0, 95);
        tabulky_dxf_T(doc->modelspace(), "C", 20, 95);
        tabulky_dxf_T(doc->modelspace(), "22", 0, 90);
        tabulky_dxf_T(doc->modelspace(), "D", 20, 90);
        z = _z_mriezok(*doc);
        ASSERT_EQ(z.size(), 2u);
        EXPECT_EQ(z[0].znacka, u"21"_s);
    }
    // Limits of the distance between rows. At 11.75, which is 4.7 text heights, both rows are
    // found; at 12.0 the expected number works out as 1 - 1 = 0, since even the first row is too
    // far from the header.
    for (const auto& [krok, pocet] : std::vector<std::pair<double, size_t>>{{11.75, 2}, {12.0, 1}}) {
        auto doc = dxf::entities::Document::new_document();
        tabulka(doc->modelspace(), 100, -krok, {{"1", "X", "1", "", ""}, {"2", "X", "1", "", ""}});
        EXPECT_EQ(_z_mriezok(*doc).size(), pocet - (krok == 12.0 ? 1 : 0)) << krok;
    }
    {
        // A footer without a digit ends the table; a wrapped remark is passed over.
        auto doc = dxf::entities::Document::new_document();
        auto& m = doc->modelspace();
        // The rows go downwards from here: mark 1 at 95, the remark at 91, mark 2 at 88, the
        // footer at 83 and mark 3 at 78.
        tabulka(m, 100, -5, {{"1", "X", "1", "", ""}});
        tabulky_dxf_T(m, "poznámka dlhšia", 20, 91);
        tabulky_dxf_T(m, "2", 0, 88);
        tabulky_dxf_T(m, "Y", 20, 88);
        tabulky_dxf_T(m, "TOTAL", 0, 83);
        // The footer line has a digit, but not in the mark column. The table must end there all
        // the same.
        tabulky_dxf_T(m, "9", 20, 83);
        tabulky_dxf_T(m, "3", 0, 78);
        tabulky_dxf_T(m, "Z", 20, 78);
        const auto z = _z_mriezok(*doc);
        // Marks 1 and 2 only: the remark between them does not end the table, and mark 3 below the
        // footer is not reached.
        ASSERT_EQ(z.size(), 2u);
        EXPECT_EQ(z[1].znacka, u"2"_s);
    }
    {
        // A running number in front of the rows; a title far left on a row's band.
        auto doc = dxf::entities::Document::new_document();
        auto& m = doc->modelspace();
        tabulka(m, 100, -5,
                {{"1", "X", "1", "S235", "10"}, {"2", "Y", "2", "S235", "20"}, {"3", "Z", "3", "S235", "30"}});
        tabulky_dxf_T(m, "9.", -10, 90);      // more than 3 heights left: a running number of the second row
        tabulky_dxf_T(m, "VÝKRES", -40, 85);  // more than 12 heights left: not part of the table
        const auto z = _z_mriezok(*doc);
        ASSERT_EQ(z.size(), 3u);
        // With the running number the second line has six cells for five headings. Mark and count
        // must still come from their own columns and not move by one.
        EXPECT_EQ(z[1].znacka, u"2"_s);
        EXPECT_EQ(z[1].pocet, 2);
        EXPECT_EQ(z[2].znacka, u"3"_s);
    }
}

TEST(MriezkoveTabulky, HeadersCellsAndRepeatedMarks) {
    {
        // Two roles only, or three without a mark column: no header.
        auto doc = dxf::entities::Document::new_document();
        auto& m = doc->modelspace();
        tabulky_dxf_T(m, "POS", 0, 100), tabulky_dxf_T(m, "KS", 20, 100), tabulky_dxf_T(m, "Poznámka", 40, 100);
        tabulky_dxf_T(m, "1", 0, 95), tabulky_dxf_T(m, "2", 20, 95), tabulky_dxf_T(m, "x", 40, 95);
        // The second table has three known roles but no mark column. It stands 45 below the row of
        // the first, far enough for the two to be judged apart.
        tabulky_dxf_T(m, "PROFIL", 0, 50), tabulky_dxf_T(m, "KS", 20, 50), tabulky_dxf_T(m, "DĹŽKA", 40, 50);
        tabulky_dxf_T(m, "IPE", 0, 45), tabulky_dxf_T(m, "2", 20, 45), tabulky_dxf_T(m, "100", 40, 45);
        EXPECT_TRUE(_z_mriezok(*doc).empty());
    }
    {
        // Centred headers: a full row maps by position, a shorter one by the
        // nearest header; of two cells of one role the left one wins.
        auto doc = dxf::entities::Document::new_document();
        auto& m = doc->modelspace();
        // The first row has as many cells as there are headings, so they pair in order. By
        // distance alone "HEA200" at 14 would go to POS at 5, which is 9 away, and not to PROFIL
        // at 30, which is 16 away.
        tabulky_dxf_T(m, "POS", 5, 100), tabulky_dxf_T(m, "PROFIL", 30, 100), tabulky_dxf_T(m, "KS", 60, 100);
        tabulky_dxf_T(m, "7", 0, 95), tabulky_dxf_T(m, "HEA200", 14, 95), tabulky_dxf_T(m, "3", 45, 95);
        // A row of two cells is matched by distance. Both 6 and 8 are nearest to POS at 5, so they
        // compete for the mark and the left one, "8", is taken.
        tabulky_dxf_T(m, "8", 6, 90), tabulky_dxf_T(m, "9", 8, 90);
        const auto z = _z_mriezok(*doc);
        ASSERT_EQ(z.size(), 2u);
        EXPECT_EQ(z[0].profil, u"HEA200"_s);
        EXPECT_EQ(z[0].pocet, 3);
        EXPECT_EQ(z[1].znacka, u"8"_s);
        // The losing "9" is dropped; it does not move on to another free column.
        EXPECT_FALSE(z[1].pocet.has_value());
    }
    {
        // One mark on three rows: counts summed, two notes, one box.
        auto doc = dxf::entities::Document::new_document();
        // Three spellings of one mark. The third row has no count, so the sum is 2 + 3 = 5.
        tabulka(doc->modelspace(), 100, -5,
                {{"5", "X", "2", "", ""}, {"05", "X", "3", "", ""}, {"Pos. 5", "X", "", "", ""}});
        const auto z = _z_mriezok(*doc);
        ASSERT_EQ(z.size(), 1u);
        EXPECT_EQ(z[0].pocet, 5);
        // One note for each row merged into the first, hence the same sentence twice.
        EXPECT_EQ(z[0].poznamky, (QStringList(2, u"značka je v tabuľke vo viacerých riadkoch — počty sčítané"_s)));
        // The box spans the lowest row at 85 to the highest at 95, with the usual margins of 1.5
        // below and 3 above.
        EXPECT_EQ(z[0].bbox->y0, 85 - 1.5);
        EXPECT_EQ(z[0].bbox->y1, 95 + 3);
    }
    {
        auto doc = dxf::entities::Document::new_document();
        // No row states a count, so the sum must stay absent and not turn into 0.
        tabulka(doc->modelspace(), 100, -5, {{"5", "X", "", "", ""}, {"5", "X", "", "", ""}});
        EXPECT_FALSE(_z_mriezok(*doc).at(0).pocet.has_value());
    }
}

// Parts lists "Poz. / Ks / Názov / Hmotnosť" (height 2.5, columns 30 apart)
// with their header at y = 100 and the rows 5 apart above it, as Tekla and
// hand-made assembly drawings place them. Each list is (x of its first
// column, its rows).
void kusovniky_vedla_seba(dxf::entities::BaseLayout& m,
                          const std::vector<std::pair<double, std::vector<std::vector<const char*>>>>& zoznamy) {
    // Columns are 30 apart, so a list starting at 0 has its last heading at 90. The next list
    // starts at 150, a gap of 60 within the same header band.
    for (const auto& [x0, riadky] : zoznamy) {
        const char* hlava[] = {"Poz.", "Ks", "Názov", "Hmotnosť"};
        for (int i = 0; i < 4; ++i) tabulky_dxf_T(m, hlava[i], x0 + 30 * i, 100);
        double y = 100;
        for (const auto& r : riadky) {
            y += 5;
            for (size_t i = 0; i < r.size(); ++i) tabulky_dxf_T(m, r[i], x0 + 30 * i, y);
        }
    }
}

TEST(MriezkoveTabulky, ListsSideBySideInOneHeaderBand) {
    using Riadky = std::vector<std::vector<const char*>>;
    // The marks of the two lists do not overlap, so a cell read into the wrong list shows up as a
    // wrong mark or count.
    const Riadky lavy = {{"1", "2", "PL10*100", "12,5"}, {"2", "1", "PL8*80", "4,2"}, {"3", "6", "FL20*5", "0,8"}};
    const Riadky pravy = {{"11", "4", "PL12*150", "30,1"}, {"12", "3", "PL6*60", "1,7"}, {"13", "8", "FL30*6", "0,6"}};
    // Hand count of what each sheet draws: (mark, count) of every row, left list first.
    using Ocakavane = std::vector<std::pair<const char*, int>>;
    // Shared by the cases as the part that must not change when other lists are drawn beside the
    // left one.
    const Ocakavane z_laveho = {{"1", 2}, {"2", 1}, {"3", 6}};
    const struct {
        const char* co;
        std::vector<std::pair<double, Riadky>> zoznamy;
        Ocakavane riadky;
    } pripady[] = {
        {"the left list alone", {{0, lavy}}, z_laveho},
        {"two lists side by side",
         {{0, lavy}, {150, pravy}},
         {{"1", 2}, {"2", 1}, {"3", 6}, {"11", 4}, {"12", 3}, {"13", 8}}},
        // The right list ends a row earlier: its band of the third row holds
        // only the left list's cells, which end neither list.
        {"the right list shorter",
         {{0, lavy}, {150, Riadky(pravy.begin(), pravy.begin() + 2)}},
         {{"1", 2}, {"2", 1}, {"3", 6}, {"11", 4}, {"12", 3}}},
        {"three lists side by side",
         {{0, lavy}, {150, pravy}, {300, {{"21", "5", "PL4*40", "0,3"}}}},
         {{"1", 2}, {"2", 1}, {"3", 6}, {"11", 4}, {"12", 3}, {"13", 8}, {"21", 5}}},
    };
    for (const auto& p : pripady) {
        auto doc = dxf::entities::Document::new_document();
        kusovniky_vedla_seba(doc->modelspace(), p.zoznamy);
        const auto z = _z_mriezok(*doc);
        // The size is asserted first because the loop below indexes the expected rows by the same
        // k.
        ASSERT_EQ(z.size(), p.riadky.size()) << p.co;
        for (size_t k = 0; k < z.size(); ++k) {
            EXPECT_EQ(z[k].znacka, base::to_q(p.riadky[k].first)) << p.co << " " << k;
            EXPECT_EQ(z[k].pocet, p.riadky[k].second) << p.co << " " << k;
        }
        // The parts-list source reads the same lists, position first, count
        // second, weight last; the driver gives every mark once.
        const auto kus = order::riadky_kusovnika::kusovnik_riadky(*doc);
        ASSERT_EQ(kus.size(), p.riadky.size()) << p.co;
        for (size_t k = 0; k < kus.size(); ++k) {
            // Four cells to a row show that the line was cut at the list's border; cells of a
            // neighbour would make the row longer.
            ASSERT_EQ(kus[k].size(), 4) << p.co << " " << k;
            EXPECT_EQ(kus[k][0], base::to_q(p.riadky[k].first)) << p.co << " " << k;
            EXPECT_EQ(kus[k][1], QString::number(p.riadky[k].second)) << p.co << " " << k;
        }
        QStringList znacky;
        // The grid reader and the parts-list reader both deliver these marks. Merging must leave
        // one row for each, in the order in which the lists stand from left to right.
        for (const RiadokTabulky& r : riadky_tabuliek(*doc)) znacky << r.znacka;
        QStringList ocakavane;
        for (const auto& [zn, ks] : p.riadky) ocakavane << base::to_q(zn);
        EXPECT_EQ(znacky, ocakavane) << p.co;
    }
    {
        // The right list's values stand left of its centred headings: they
        // belong to it up to the midpoint between the lists' headers
        // (Hmotnosť of the left at 90, Poz. of the right at 150: 120).
        auto doc = dxf::entities::Document::new_document();
        auto& m = doc->modelspace();
        // The left list gets one row at y = 105 and the right one only its headings, so that the
        // values of the right list can be placed off centre by hand on the same line.
        kusovniky_vedla_seba(m, {{0, {lavy[0]}}, {150, {}}});
        // The headings of the right list stand at 150, 180, 210 and 240. Its mark at 122 lies just
        // past the border of 120 and so still belongs to it, although it stands 28 left of its
        // heading.
        tabulky_dxf_T(m, "11", 122, 105), tabulky_dxf_T(m, "4", 176, 105), tabulky_dxf_T(m, "PL12*150", 200, 105),
            tabulky_dxf_T(m, "30,1", 236, 105);
        const auto z = _z_mriezok(*doc);
        ASSERT_EQ(z.size(), 2u);
        // The left weight is unchanged, so the mark at 122 did not slip into the last column of
        // the left list.
        EXPECT_EQ(z[0].hmotnost, 12.5);
        EXPECT_EQ(z[1].znacka, u"11"_s);
        EXPECT_EQ(z[1].pocet, 4);
        EXPECT_EQ(z[1].hmotnost, 30.1);
    }
    {
        // One table with a position and a mark column: the mark role repeats,
        // but the part from the second mark column on repeats no other role
        // of the part before it, so the table reads as one, its mark from the
        // left column, as before.
        ASSERT_EQ(_rola(u"Značka"_s), order::tabulky_dxf::ZNACKA);
        auto doc = dxf::entities::Document::new_document();
        auto& m = doc->modelspace();
        // Behind the second mark column come length and weight; before it stand position, count
        // and name. None of these roles occurs on both sides, unlike with two lists side by side,
        // where count and weight repeat.
        const char* hlava[] = {"Poz.", "Ks", "Názov", "Značka", "Dĺžka", "Hmotnosť"};
        for (int i = 0; i < 6; ++i) tabulky_dxf_T(m, hlava[i], 30 * i, 100);
        const char* riadky[][6] = {{"1", "2", "PL10*100", "B7", "1200", "12,5"},
                                   {"2", "1", "PL8*80", "B8", "600", "4,2"}};
        for (int r = 0; r < 2; ++r)
            for (int i = 0; i < 6; ++i) tabulky_dxf_T(m, riadky[r][i], 30 * i, 95 - 5 * r);
        const auto z = _z_mriezok(*doc);
        ASSERT_EQ(z.size(), 2u);
        // The mark is "1" from the left column and not "B7", while length and weight come from the
        // columns right of the second one. The table was therefore not split.
        EXPECT_EQ(z[0].znacka, u"1"_s);
        EXPECT_EQ(z[0].dlzka, 1200);
        EXPECT_EQ(z[0].hmotnost, 12.5);
        EXPECT_EQ(z[1].znacka, u"2"_s);
        EXPECT_EQ(z[1].dlzka, 600);
    }
}

TEST(MriezkoveTabulky, SampleFilesWithoutGridTables) {
    for (const char* f :
         {"ezdxf/examples_dxf/acad_table_simple.dxf", "ezdxf/examples_dxf/multi_insert_with_attribs.dxf"}) {
        const QString p = testsupport::fixture(base::to_q(f));
        // A missing sample file skips the rest of the test, so the later files are not checked
        // either.
        if (p.isEmpty()) GTEST_SKIP() << f;
        const std::unique_ptr<dxf::entities::Document> doc = drawing::diely::citaj_subor(p).doc;
        // A stored table (ACAD_TABLE) draws its grid and texts where it
        // stands: its cells are the sheet's, the file's own texts (a title
        // and 1 to 6), and it is no parts table.
        std::multiset<QString> texty;
        // A multiset, so that a text drawn twice by mistake would fail the comparison.
        for (const auto& c : flat::plochy::bunky(*doc)) texty.insert(c.text);
        if (QString::fromUtf8(f).contains(u"acad_table"_s))
            EXPECT_EQ(texty, (std::multiset<QString>{u"Title"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s})) << f;
        else
            EXPECT_TRUE(texty.empty()) << f;
        // Holds for both files, with cells and without: numbers in a grid are no parts table as
        // long as no header names the roles.
        EXPECT_TRUE(_z_mriezok(*doc).empty()) << f;
        EXPECT_TRUE(order::riadky_kusovnika::kusovnik_riadky(*doc).empty()) << f;
    }
    // The expected numbers of cells include texts within inserted blocks. The numbers differ
    // between files and serve further down to pick the extra checks.
    const struct {
        const char* f;
        size_t bunky;
    } subory[] = {{"ezdxf/examples_dxf/dimension_in_nested_blocks.dxf", 10},
                  {"ezdxf/examples_dxf/insert_bricscad_level_1.dxf", 120},
                  {"ezdxf/examples_dxf/colors.dxf", 30}};
    for (const auto& s : subory) {
        const QString p = testsupport::fixture(base::to_q(s.f));
        if (p.isEmpty()) GTEST_SKIP() << s.f;
        const std::unique_ptr<dxf::entities::Document> doc = drawing::diely::citaj_subor(p).doc;
        const auto b = flat::plochy::bunky(*doc);
        EXPECT_EQ(b.size(), s.bunky) << s.f;
        if (s.bunky == 10) {
            std::map<QString, int> n;
            // Counts how often each text is drawn: 2 + 6 + 2 make up the ten cells, so the texts
            // of nested inserts come out once for each insertion.
            for (const auto& c : b) ++n[c.text];
            EXPECT_EQ(n, (std::map<QString, int>{{u"BLK1"_s, 2}, {u"BLK2"_s, 6}, {u"BLK3"_s, 2}}));
        }
        if (s.bunky == 30) {
            bool layer_blue = false;
            for (const auto& c : b) layer_blue = layer_blue || c.text == u"LAYER BLUE"_s;
            EXPECT_TRUE(layer_blue);
        }
    }
}

// ---------------------------------------------------------------------------
// Labels, Advance Steel headers, field headings and circles

order::Susedia sused_stitkov(std::vector<order::Stitok> st) {
    order::Susedia s;
    // The list is captured by value, since the stored function is called after this helper has
    // returned.
    s.stitky_plechov = [st](const Texty&) { return st; };
    return s;
}

TEST(StitkyANadpisy, LabelsOfPlatesAndProfiles) {
    order::Stitok plech{u"36x P10x71-132"_s, 100, 200, 3.5, u"1006"_s, 36, u"S355J2"_s, {}, 0, 10, 71, 132};
    order::Stitok bez{plech};
    // Without a position the mark has to be made from the plate's dimensions.
    bez.poz.clear();
    order::Stitok opacne{bez};
    // Swaps the two sides, to show that the longer side becomes the length whichever way the label
    // writes them.
    opacne.a = 132;
    opacne.b = 71;
    order::Stitok desatina{bez};
    // Checks a thickness with decimals, which is written with a point in the profile, and equal
    // sides, where width and length are both 80.
    desatina.hr = 12.5;
    desatina.a = desatina.b = 80;
    // A label of a profile has a section and a length instead of plate sides. It has no position
    // either, so its text without the outer blanks becomes the mark.
    order::Stitok profil{u" 2x HEA160x5950 "_s, 0, 0, 3.5, {}, 2, {}, u"HEA160"_s, 5950};
    profil.mierka = 10;
    // Kept as a named object so that it lives to the end of the test; the reader below is given an
    // empty text list and gets its labels from here.
    order::ZmenaSusedov z(sused_stitkov({plech, bez, opacne, desatina, profil}));
    const auto r = _zo_stitkov({});
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].znacka, u"1006"_s);
    EXPECT_EQ(r[0].profil, u"PL10*71"_s);
    EXPECT_EQ(r[0].dlzka, 132);
    EXPECT_EQ(r[0].pocet, 36);
    EXPECT_EQ(r[0].akost, u"S355J2"_s);
    EXPECT_FALSE(r[0].mierka.has_value());
    EXPECT_EQ(r[0].kotva, (order::tabulky_dxf::Bod{100, 200}));
    // The left edge is 100 - 3.5 / 2, the bottom 200 - 3 × 3.5, the top 200 + 3.5. The right edge
    // is 100 + 42 + 3.5, where 42 is the width of 20 characters, more than the 14 of the label's
    // own text.
    EXPECT_EQ(r[0].bbox, (Bbox{98.25, 189.5, 145.5, 203.5}));
    EXPECT_EQ(r[0].zdroj, u"štítok ZORVAND"_s);
    EXPECT_EQ(r[1].znacka, u"P10-71x132"_s);
    // Without a position the width comes from the 14 characters of the text alone.
    EXPECT_DOUBLE_EQ(r[1].bbox->x1, 100 + 0.6 * 3.5 * 14 + 3.5);
    // The mark keeps the sides in the order of the label, while profile and length below are
    // sorted by size: 71 is the width and 132 the length.
    EXPECT_EQ(r[2].znacka, u"P10-132x71"_s);
    EXPECT_EQ(r[2].profil, u"PL10*71"_s);
    EXPECT_EQ(r[2].dlzka, 132);
    EXPECT_EQ(r[3].profil, u"PL12.5*80"_s);
    EXPECT_EQ(r[3].dlzka, 80);
    EXPECT_EQ(r[4].znacka, u"2x HEA160x5950"_s);
    EXPECT_EQ(r[4].profil, u"HEA160"_s);
    EXPECT_EQ(r[4].dlzka, 5950);
    EXPECT_EQ(r[4].mierka, 10);
}

TEST(StitkyANadpisy, AdvanceSteelHeaders) {
    order::Susedia s;
    s.hlavicky_advance = [](const Texty&, int min_diely) -> std::optional<std::vector<order::KotvaPola>> {
        EXPECT_EQ(min_diely, 2);
        return std::vector<order::KotvaPola>{{u"diel"_s, u"1"_s, 1, 2, {}, u"FL150X5"_s, 2, u"S235"_s, 10},
                                             {u"zvarok"_s, u"Z1"_s, 0, 0, {}, u"x"_s, 1, {}, 10},
                                             {u"diel"_s, u"2"_s, 3, 4, {}, u"HEB160"_s, 1, {}, 15}};
    };
    order::ZmenaSusedov z(s);
    flat::plochy::Susedia ps;
    // Rewrites one designation and passes the other through, so the test shows that the profile of
    // the row is the converted one.
    ps.profil_advance = [](const QString& p) { return p == u"FL150X5"_s ? u"PL5*150"_s : p; };
    flat::plochy::ZmenaSusedov zp(ps);
    const auto r = _z_advance({});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].profil, u"PL5*150"_s);
    EXPECT_EQ(r[0].mierka, 10);
    // This source gives an anchor but neither box nor length, so both must stay absent and can be
    // filled from other sources in the merge.
    EXPECT_FALSE(r[0].bbox.has_value());
    EXPECT_FALSE(r[0].dlzka.has_value());
    EXPECT_EQ(r[0].zdroj, u"hlavička Advance Steel"_s);
    EXPECT_EQ(r[1].kotva, (order::tabulky_dxf::Bod{3, 4}));
}

TEST(StitkyANadpisy, FieldHeadingsAndCircles) {
    const char* popisy[] = {"Pos. 002 L-Profil 70/70/7 L=5996 ... 2x", "Pos. 7 Blech t=10 - 120x1320 ... 36x",
                            "Pos. 3 Blech 120x1320 t=10\n4x",          "Pos. 5 Blech s=10 ... 1x",
                            "Pos. 11 Plate t=8 ... 3x S355J2",         "Pos. 6 Blech 10 ... 2x",
                            "Pos. 4 Platte 15 x 200 x 300 ... 1x",     "Pos. 9 Blech s=10 ... 99999999999x"};
    Texty tx;
    std::vector<order::KotvaPola> kotvy;
    for (int i = 0; i < int(std::size(popisy)); ++i) {
        // Text i and heading i are made together. The last value of a heading is the index of its
        // text, which is how the reader gets from the position to the description.
        tx.push_back({base::to_q(popisy[i]), 10.0 * i, 0, 0, 2.5});
        kotvy.push_back({u"diel"_s, QString::number(i), 10.0 * i, 0, i});
    }
    order::Susedia s;
    s.nadpisy_listu = [kotvy](const Texty&) { return kotvy; };
    s.kruzky_listu = [](dxf::entities::Document&, const Texty&) {
        ADD_FAILURE() << "circles are not read beside two headings";
        return std::vector<order::KotvaPola>{};
    };
    order::ZmenaSusedov z(s);
    auto doc = dxf::entities::Document::new_document();
    const auto r = _z_nadpisov(*doc, tx);
    ASSERT_EQ(r.size(), std::size(popisy));
    const struct {
        const char* profil;
        std::optional<double> dlzka;
        std::optional<int> pocet;
        const char* akost;
    } ocak[] = {{"L-Profil 70/70/7", 5996, 2, ""},
                {"PL10*120", 1320, 36, ""},
                {"PL10*120", 1320, 4, ""},
                {"Blech s=10", std::nullopt, 1, ""},
                {"Blech s=8", std::nullopt, 3, "S355J2"},
                {"", std::nullopt, 2, ""},
                {"15 x 200 x 300", std::nullopt, 1, ""},
                {"Blech s=10", std::nullopt, std::nullopt, ""}};
    // The second and third description give the same plate though thickness and sides are in
    // different order. Without sides the words remain as profile and no length is set, a bare
    // "Blech 10" gives no profile, and a count beyond the integer range is absent.
    for (size_t i = 0; i < std::size(ocak); ++i) {
        EXPECT_EQ(r[i].profil, base::to_q(ocak[i].profil)) << popisy[i];
        EXPECT_EQ(r[i].dlzka, ocak[i].dlzka) << popisy[i];
        EXPECT_EQ(r[i].pocet, ocak[i].pocet) << popisy[i];
        EXPECT_EQ(r[i].akost, base::to_q(ocak[i].akost)) << popisy[i];
        EXPECT_EQ(r[i].zdroj, u"nadpis TQZ"_s);
    }
    // Box of a two-line heading of 21 and 2 characters, height 2.5, at (0, 0).
    order::Susedia s2;
    s2.nadpisy_listu = [](const Texty&) {
        return std::vector<order::KotvaPola>{{u"diel"_s, u"1"_s, 0, 0, 0}, {u"diel"_s, u"2"_s, 0, 0, 0}};
    };
    order::ZmenaSusedov z2(s2);
    const auto b = _z_nadpisov(*doc, {{u"123456789012345678901\n2x"_s, 0, 0, 0, 2.5}});
    ASSERT_EQ(b.size(), 2u);
    // The longer line sets the width: 0.6 × 2.5 × 21 = 31.5. The left edge and the top lie one
    // text height of 2.5 from the insertion point.
    EXPECT_EQ(b[0].bbox, (Bbox{-2.5, -10, 31.5, 2.5}));

    // One heading: the circles are read instead, and only those with a description.
    order::Susedia s3;
    // A single heading falls short of the two needed, and it gives no row of its own once the
    // circles are used.
    s3.nadpisy_listu = [](const Texty&) { return std::vector<order::KotvaPola>{{u"diel"_s, u"H"_s, 0, 0, 0}}; };
    s3.kruzky_listu = [](dxf::entities::Document&, const Texty&) {
        return std::vector<order::KotvaPola>{
            {u"diel"_s, u"K1"_s, 5, 5, 0}, {u"diel"_s, u"K2"_s, 6, 6, std::nullopt}, {u"ine"_s, u"K3"_s, 7, 7, 0}};
    };
    order::ZmenaSusedov z3(s3);
    const auto k = _z_nadpisov(*doc, {{u"Pos. 1 HEA200 - 1500 ... 2x"_s, 0, 0, 0, 2.5}});
    // Of the three circles K2 has no text index and K3 is of another kind, so K1 alone remains. It
    // takes its description from text 0 but keeps its own position.
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].znacka, u"K1"_s);
    EXPECT_EQ(k[0].kotva, (order::tabulky_dxf::Bod{5, 5}));
}

// ---------------------------------------------------------------------------
// Parts lists, free descriptions, Tekla lists and balloons

TEST(KusovnikyAPopisy, PartsListRowsAndDescriptions) {
    auto doc = dxf::entities::Document::new_document();
    auto& m = doc->modelspace();
    double y = 100;
    // The rows are stacked upwards from y = 100 with the header below them at 95. The columns are
    // 20 apart, and short rows simply leave the right-hand ones empty.
    for (const auto& row : std::vector<std::vector<const char*>>{{"1", "2", "UNP 120", "S235JR", "12,5"},
                                                                 {"1", "2", "L1234"},
                                                                 {"1", "2", "L 50x5", "x"},
                                                                 {"A", "2", "IPE 200", "1"},
                                                                 {"3", "2"}}) {
        double x = 0;
        for (const char* c : row) tabulky_dxf_T(m, c, x, y), x += 20;
        y += 5;
    }
    tabulky_dxf_T(m, "Poz.", 0, 95), tabulky_dxf_T(m, "Ks", 20, 95), tabulky_dxf_T(m, "Názov", 40, 95),
        tabulky_dxf_T(m, "Hm./Ks", 80, 95);
    const auto r = _z_kusovnika(*doc);
    // Five rows are drawn and four come back: the one with the mark "A" is left out. The three
    // rows of mark 1 stay apart, because this reader does not merge.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].profil, u"UNP 120"_s);
    EXPECT_EQ(r[0].pocet, 2);
    EXPECT_EQ(r[0].akost, u"S235JR"_s);
    EXPECT_EQ(r[0].hmotnost, 12.5);
    EXPECT_FALSE(r[0].dlzka.has_value());
    EXPECT_EQ(r[0].zdroj, u"kusovník"_s);
    // "L1234" is a letter with a number and no section, so it must not be taken for a profile. "L
    // 50x5" further down is one.
    EXPECT_EQ(r[1].profil, QString());
    EXPECT_FALSE(r[1].hmotnost.has_value());
    EXPECT_EQ(r[2].profil, u"L 50x5"_s);
    EXPECT_EQ(r[3].znacka, u"3"_s);
    EXPECT_EQ(r[3].pocet, 2);

    // Free descriptions: every text to its nearest anchor (the first of two
    // equally near), one row per mark, the count only when it was read.
    auto d2 = dxf::entities::Document::new_document();
    // "S355J2" at (50, 0) is 50 from the first "Pos. 5" and from "Pos. 6" alike, but only about 41
    // from the second "Pos. 5" at (40, 40). The captions without a real mark, "Pos. -" and "Pos.",
    // must give no row.
    Texty tx{{u"Pos. 5"_s, 0, 0, 0, 2.5},     {u"Blech s=10"_s, 1, -3, 0, 2.5}, {u"Pos. 6"_s, 100, 0, 0, 2.5},
             {u"HEA200"_s, 101, -3, 0, 2.5},  {u"Pos. 5"_s, 40, 40, 0, 2.5},    {u"S355J2"_s, 50, 0, 0, 2.5},
             {u"Pos. -"_s, 300, 300, 0, 2.5}, {u"Pos."_s, 310, 300, 0, 2.5}};
    const auto p = _z_popiskov(*d2, u"vykres.dxf"_s, tx);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].znacka, u"5"_s);
    // Mark 5 has two anchors; the row keeps the position of the first.
    EXPECT_EQ(p[0].kotva, (order::tabulky_dxf::Bod{0, 0}));
    EXPECT_EQ(p[0].zdroj, u"popis vo výkrese"_s);
    // No text states a count, so it must be absent and not a presumed 1.
    EXPECT_FALSE(p[0].pocet.has_value());
    EXPECT_EQ(p[1].znacka, u"6"_s);
    // A description without any position text has no anchor to hang on and gives nothing.
    EXPECT_TRUE(_z_popiskov(*d2, {}, {{u"HEA200"_s, 0, 0, 0, 2.5}}).empty());
    // The number sign after the position word is the mark's caption, no
    // part of it: "Pos.: #5" and "Pos. 5" are one mark 5.
    const auto z =
        _z_popiskov(*d2, u"vykres.dxf"_s,
                    {{u"Pos.: #5"_s, 0, 0, 0, 2.5}, {u"Blech s=10"_s, 1, -3, 0, 2.5}, {u"Pos. 5"_s, 40, 40, 0, 2.5}});
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].znacka, u"5"_s);
    EXPECT_EQ(z[0].profil, u"Blech s=10"_s);
    // A mark a blank splits is read whole, as the title block reads it: the
    // row of "Pos. 12 A" is no row of part 12, nor is "Pos. 12 / 1"'s; a
    // grade in lower case is its grade.
    for (const QString& poz : {u"12 A"_s, u"12 / 1"_s}) {
        const auto w = _z_popiskov(
            *d2, u"vykres.dxf"_s,
            {{u"Pos. "_s + poz, 0, 0, 0, 2.5}, {u"Blech s=10"_s, 1, -3, 0, 2.5}, {u"s235jr"_s, 1, -6, 0, 2.5}});
        ASSERT_EQ(w.size(), 1u) << poz.toStdString();
        EXPECT_EQ(w[0].znacka, poz);
        // Here the grade comes back in upper case, whereas a grid cell keeps its grade as written.
        EXPECT_EQ(w[0].akost, u"S235JR"_s);
    }
}

// Each free description is read as a title block together with every text
// of the drawing, those inside blocks included: a one-row table of the
// KIBLO layout standing in a block gives each group its plate. Without the
// table's QTY heading no group reads one.
TEST(KusovnikyAPopisy, FreeDescriptionsReadTablesInsideBlocks) {
    // The same sheet is read twice. With "QTX" in place of the heading the table is not
    // recognised, which proves that the values in the other run come from the table.
    for (const char* kotva : {"QTY", "QTX"}) {
        VzorkaVykresu v;
        auto& b = v.blok(u"TAB"_s);
        const double x[] = {0, 10, 30, 80, 110};
        const char* h[] = {"POS", "DESCRIPTION", "MATERIAL", "WEIGHT"};
        tabulky_dxf_T(b, kotva, x[0], 0);
        for (int i = 0; i < 4; ++i) tabulky_dxf_T(b, h[i], x[i + 1], 0);
        const char* r[] = {"2", "7", "P 10-135x85", "S235JR", "1,2"};
        for (int i = 0; i < 5; ++i) tabulky_dxf_T(b, r[i], x[i], 5);
        // Placed far from both position texts, so the values cannot reach the groups by nearness.
        v.vloz_na(v.model(), u"TAB"_s, 500, 500);
        tabulky_dxf_T(v.model(), "Pos. 5", 0, 0);
        tabulky_dxf_T(v.model(), "Pos. 6", 100, 0);
        const Texty tx = flat::plochy::zaznamy_textov(v.doc());
        // The text records hold the two position texts only. The table's texts must therefore be
        // fetched from the document itself.
        ASSERT_EQ(tx.size(), 2u);
        const auto p = _z_popiskov(v.doc(), u"vykres.dxf"_s, tx);
        if (QLatin1String(kotva) == QLatin1String("QTX")) {
            // Groups with nothing but a mark give no row at all.
            EXPECT_TRUE(p.empty());
            continue;
        }
        ASSERT_EQ(p.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(p[i].znacka, i == 0 ? u"5"_s : u"6"_s);
            // The plate "P 10-135x85" gives its thickness of 10. Count and grade come from the
            // same table row, but its own mark 7 must not replace the marks 5 and 6, and no length
            // is set.
            EXPECT_EQ(p[i].profil, u"Blech s=10"_s);
            EXPECT_EQ(p[i].pocet, 2);
            EXPECT_EQ(p[i].akost, u"S235JR"_s);
            EXPECT_FALSE(p[i].dlzka.has_value());
        }
    }
}

TEST(KusovnikyAPopisy, TeklaListAndBalloons) {
    VzorkaVykresu v;
    // Makes a block, inserts it into the model space and returns it for filling. The insert names
    // the block, so what is drawn into it afterwards appears on the sheet as well.
    auto objekt = [&](const char* meno) -> dxf::entities::BaseLayout& {
        auto& b = v.blok(base::to_q(meno));
        v.vloz(v.model(), base::to_q(meno));
        return b;
    };
    auto& p1 = objekt("Part-1-101 - 1");
    v.ciara(p1, 0, 0, 100, 0);
    v.ciara(p1, 0, 0, 0, 20);
    v.text_na(objekt("Mark-1-8 - 1"), u"HEA200 ... 612,5 Pos. a/1041"_s, 0, -3);
    v.text(objekt("Unknown-1-10 - 2"), u"Pos. a/1041, Anz. 2"_s);
    auto& p2 = objekt("Part-1-102 - 2");
    v.ciara(p2, 200, 50, 300, 60);
    // The second mark repeats a/1041 with another section and length, to show which of the two
    // descriptions is kept.
    v.text_na(objekt("Mark-1-9 - 2"), u"HEB100 ... 700 Pos. a/1041"_s, 0, -3);
    auto doc = dxf::entities::Document::new_document();
    // A drawing without such blocks must give an empty result from both Tekla readers and no
    // error.
    EXPECT_TRUE(_z_tekla_balonov(*doc).empty());
    EXPECT_TRUE(_z_tekla_zoznamu(*doc).empty());
    const auto r = _z_tekla_balonov(v.doc());
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].znacka, u"a/1041"_s);
    EXPECT_EQ(r[0].pocet, 2);
    // Profile and length are those of the first mark text; HEB100 and 700 are not taken. The count
    // of 2 comes from the separate balloon text.
    EXPECT_EQ(r[0].profil, u"HEA200"_s);
    EXPECT_EQ(r[0].dlzka, 612.5);
    // The box joins the lines of both part blocks: (0, 0) to (100, 20) and (200, 50) to (300, 60).
    EXPECT_EQ(r[0].bbox, (Bbox{0, 0, 300, 60}));
    EXPECT_EQ(r[0].zdroj, u"balón Tekla"_s);
}

// ---------------------------------------------------------------------------
// Place words

TEST(MiestaRiadkov, NinePhrasesAndTheirEdges) {
    // The two texts span 300 by 210, and the rows' points all lie inside, so the thirds fall at
    // 100 and 200 across and at 70 and 140 upwards.
    const Texty tx{{u"a"_s, 0, 0, 0, 2.5}, {u"b"_s, 300, 210, 0, 2.5}};
    std::vector<RiadokTabulky> rows(7, tabulky_dxf_R("1", "x"));
    // Placed by the centre of its box, (290, 200), and not by a corner.
    rows[0].bbox = Bbox{280, 190, 300, 210};
    rows[1].kotva = order::tabulky_dxf::Bod{10, 5};
    rows[2].kotva = order::tabulky_dxf::Bod{150, 100};
    rows[3].kotva = order::tabulky_dxf::Bod{150, 200};
    rows[4].kotva = order::tabulky_dxf::Bod{10, 100};
    rows[5].kotva = order::tabulky_dxf::Bod{200, 100};  // fx exactly 2/3
    // Has neither box nor anchor, so the old text must survive.
    rows[6].miesto = u"staré"_s;
    _miesta(rows, tx);
    const char* ocak[] = {"vpravo hore", "vľavo dole", "v strede", "hore", "vľavo", "v strede", "staré"};
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].miesto, base::to_q(ocak[i])) << i;
    std::vector<RiadokTabulky> plocha(1, tabulky_dxf_R("1", "x"));
    plocha[0].kotva = order::tabulky_dxf::Bod{5, 0};
    // Both texts and the anchor lie at y = 0. The extent has no height, so no place is set rather
    // than dividing by zero.
    _miesta(plocha, {{u"a"_s, 0, 0, 0, 2.5}, {u"b"_s, 300, 0, 0, 2.5}});
    EXPECT_EQ(plocha[0].miesto, QString());
    // Without texts the row's anchor is the sole point and the extent is empty both ways.
    _miesta(plocha, {});
    EXPECT_EQ(plocha[0].miesto, QString());
}

// ---------------------------------------------------------------------------
// Row proposal for a cut-out

RiadokTabulky S(const char* znacka, const char* zdroj, double x, double y, const char* profil = "",
                std::optional<double> dlzka = {}) {
    RiadokTabulky r = tabulky_dxf_R(znacka, zdroj);
    // The anchor is what sets these rows apart from plain table rows: it lets them be found by
    // where they stand, while a row without one is found through texts or geometry.
    r.kotva = order::tabulky_dxf::Bod{x, y};
    r.profil = base::to_q(profil);
    r.dlzka = dlzka;
    return r;
}

TEST(NavrhRiadku, OutcomesOfTheProposal) {
    const Obdlznik o{0, 0, 100, 50};
    // O1
    EXPECT_EQ(navrhni_riadky(Vyrez{{o}}, {}).dovod,
              u"Výkres nemá žiadnu tabuľku ani štítky dielov — údaje zadaj ručne."_s);
    // O3 with a label, and with a heading (kind "znacka").
    {
        const std::vector<RiadokTabulky> rows{S("1006", "štítok ZORVAND", 50, 25)};
        const Navrh n = navrhni_riadky(Vyrez{{o}}, rows);
        // Compares addresses: the proposal points into the caller's vector, so that vector must
        // outlive it and must not grow while the proposal is in use.
        EXPECT_EQ(n.riadok, &rows[0]);
        EXPECT_EQ(n.stav, u"ok"_s);
        EXPECT_EQ(n.priradenie, u"stitok"_s);
        EXPECT_EQ(n.dovod, u"Štítok „1006“ je vo výkroji."_s);
        // The second row names a label among its sources but stands 500 beyond the cut-out, so it
        // must not compete with the heading inside.
        const std::vector<RiadokTabulky> h{S("5", "nadpis TQZ", 50, 25), S("6", "tabuľka + štítok ZORVAND", 600, 25)};
        const Navrh m = navrhni_riadky(Vyrez{{o}}, h);
        EXPECT_EQ(m.priradenie, u"znacka"_s);
        EXPECT_EQ(m.dovod, u"Značka „5“ je vo výkroji."_s);
    }
    // The window's border counts; with vyska_pisma 0 the margin is 15.
    {
        // The anchor lies exactly 15 beyond the right edge and 15 above the top. The margin is 6 ×
        // 2.5 = 15, with 2.5 standing in for the letter height of 0.
        const std::vector<RiadokTabulky> rows{S("1", "štítok ZORVAND", 115, 65)};
        Vyrez v{{o}};
        v.vyska_pisma = 0;
        EXPECT_EQ(navrhni_riadky(v, rows).stav, u"ok"_s);
    }
    // A neighbour's label: 106 stays, 112 goes to the other cut-out, 110 stays.
    for (const auto& [x, moj] : std::vector<std::pair<double, bool>>{{106, true}, {112, false}, {110, true}}) {
        const std::vector<RiadokTabulky> rows{S("1", "štítok ZORVAND", x, 25)};
        Vyrez v{{o}};
        v.ine = {Obdlznik{120, 0, 220, 50}};
        EXPECT_EQ(navrhni_riadky(v, rows).riadok == &rows[0], moj) << x;
    }
    // O2 and O7: the drawing's section contradicts the row.
    if (!testsupport::data_dir().isEmpty()) {
        // The label lies in the middle of the cut-out, so the position alone would give "ok". The
        // different section lowers that to a warning.
        const std::vector<RiadokTabulky> rows{S("1", "štítok ZORVAND", 50, 25, "HEA200")};
        Vyrez v{{o}};
        v.profil = u"IPE200"_s;
        const Navrh n = navrhni_riadky(v, rows);
        EXPECT_EQ(n.stav, u"pozor"_s);
        EXPECT_EQ(n.dovod,
                  u"Štítok „1“ je pri výkroji, ale profil z kresby (IPE200) nesedí s riadkom (HEA200) — over, či to "
                  u"nie je značka susedného dielu."_s);
        // This row has no anchor. It is found through the text "Pos. 007", whose caption and
        // leading zeros must not hide that it is mark 7.
        RiadokTabulky t = tabulky_dxf_R("7", "tabuľka");
        t.profil = u"HEA200"_s;
        const std::vector<RiadokTabulky> tab{t};
        v.texty = {{u"Pos. 007"_s, 10, 10, 2.5}};
        const Navrh m = navrhni_riadky(v, tab);
        EXPECT_EQ(m.priradenie, u"znacka"_s);
        EXPECT_EQ(m.dovod.left(20), u"Text značky „7“ je p"_s);
    }
    // O4 and O5: several anchors; seven list five and say 7.
    {
        std::vector<RiadokTabulky> rows{S("1", "nadpis TQZ", 10, 10, "", 500), S("2", "nadpis TQZ", 20, 10, "", 800)};
        Vyrez v{{o}};
        // Both labels lie inside. Only the row with length 800 agrees with the value from the
        // drawing, which settles the choice.
        v.hodnoty = {800};
        Navrh n = navrhni_riadky(v, rows);
        EXPECT_EQ(n.riadok, &rows[1]);
        EXPECT_EQ(n.priradenie, u"stitok"_s);
        EXPECT_EQ(n.dovod, u"Vo výkroji je 2 štítkov — sedí len „2“ s profilom a dĺžkou z kresby."_s);
        // Five more rows of length 800 make six that agree, so the geometry no longer decides. The
        // reason lists the first five marks, while the candidates hold all seven.
        for (int i = 3; i <= 7; ++i)
            rows.push_back(S(QByteArray::number(i).constData(), "nadpis TQZ", 10 + i, 10, "", 800));
        n = navrhni_riadky(v, rows);
        EXPECT_EQ(n.riadok, nullptr);
        EXPECT_EQ(n.kandidati.size(), 7u);
        EXPECT_EQ(n.dovod,
                  u"Vo výkroji je 7 štítkov / značiek (1, 2, 3, 4, 5) — vyber správny riadok (alebo výkroj zúž)."_s);
    }
    // O6: the owner's label above; the band's edges.
    for (const auto& [x, y, ano] : std::vector<std::tuple<double, double, bool>>{
             {-4, 70, true}, {-6, 70, false}, {102, 70, false}, {50, 90, false}}) {
        // A height of 70 is above the window, which ends at 50 + 15, but within 15 × 2.5 = 37.5 of
        // the top edge; 90 is beyond that. Sideways -4 is still accepted, -6 and 102 are not. The
        // second row is in the band but is no plate label, so it does not compete.
        const std::vector<RiadokTabulky> rows{S("9", "štítok ZORVAND", x, y), S("8", "hlavička Advance Steel", 50, 70)};
        const Navrh n = navrhni_riadky(Vyrez{{o}}, rows);
        EXPECT_EQ(n.riadok == &rows[0], ano) << x << " " << y;
        if (ano) {
            EXPECT_EQ(n.dovod, u"Štítok „9“ je tesne nad výkrojom (mimo neho) — potvrď."_s);
        }
    }
    // O8, O9 and texts inside a row's box.
    {
        RiadokTabulky a = tabulky_dxf_R("a_a01x/37", "tabuľka"), b = tabulky_dxf_R("SL10651746-006", "tabuľka");
        // The box marks where the table row itself is drawn. Its mark text at (90, 42) lies inside
        // it and says nothing about the part in the cut-out.
        b.bbox = Bbox{80, 40, 95, 45};
        const std::vector<RiadokTabulky> rows{a, b};
        Vyrez v{{o}};
        // "140" and "IPE140" do not look like marks and must be passed over. The next two texts
        // are spellings of one mark, so together they point to one row and not to two.
        v.texty = {{u"140"_s, 10, 10, 2.5},
                   {u"IPE140"_s, 10, 10, 2.5},
                   {u"a_a01x_37"_s, 20, 20, 2.5},
                   {u"a/a01x/37"_s, 30, 30, 2.5},
                   {u"SL10651746-006"_s, 90, 42, 2.5}};
        Navrh n = navrhni_riadky(v, rows);
        EXPECT_EQ(n.riadok, &rows[0]);
        EXPECT_EQ(n.dovod, u"Text značky „a_a01x/37“ je vo výkroji."_s);
        // The same mark now also stands outside the box of its row. It counts, and two different
        // marks leave the choice to the user.
        v.texty.push_back({u"SL10651746-006"_s, 50, 20, 2.5});
        n = navrhni_riadky(v, rows);
        EXPECT_EQ(
            n.dovod,
            u"Vo výkroji je viac značiek (a_a01x/37, SL10651746-006) — vyber správny riadok (alebo výkroj zúž)."_s);
    }
    // O10 to O12: the geometry.
    {
        RiadokTabulky a = tabulky_dxf_R("1", "tabuľka"), b = tabulky_dxf_R("2", "tabuľka");
        a.dlzka = 1320;
        b.dlzka = 1500;
        const std::vector<RiadokTabulky> rows{a, b};
        Vyrez v{{o}};
        // Exactly 1.0 from the 1320 of the first row, so it still agrees; 1318.9 below is 1.1 away
        // and fits neither row.
        v.hodnoty = {1319.0};
        EXPECT_EQ(navrhni_riadky(v, rows).dovod, u"Priradené podľa profilu a dĺžky z kresby (riadok „1“) — potvrď."_s);
        v.hodnoty = {1318.9};
        EXPECT_EQ(navrhni_riadky(v, rows).stav, u"nic"_s);
        v.hodnoty = {};
        // The length is used even with no other values: 1320.5 is half a millimetre from the first
        // row.
        v.dlzka = 1320.5;
        EXPECT_EQ(navrhni_riadky(v, rows).riadok, &rows[0]);
        // The length of 1320.5 is still set, so it fits row 1 while the value 1500 fits row 2.
        // With two rows fitting, none is chosen.
        v.hodnoty = {1500};
        EXPECT_EQ(navrhni_riadky(v, rows).dovod,
                  u"Profilu a dĺžke z kresby vyhovuje 2 riadkov (1, 2) — nie je jednoznačné, vyber ručne."_s);
        // Clears every value. With nothing to go by, all rows are offered for a choice by hand.
        v = Vyrez{{o}};
        const Navrh n = navrhni_riadky(v, rows);
        EXPECT_EQ(n.kandidati.size(), 2u);
        EXPECT_EQ(n.dovod,
                  u"Riadok sa nedá určiť z kresby (výkroj nemá značku ani rozpoznanú dĺžku) — vyber riadok tabuľky "
                  u"alebo zadaj údaje ručne."_s);
    }
}

TEST(NavrhRiadku, MarksAndDistances) {
    EXPECT_TRUE(_vyzera_ako_znacka(u"a_a01x/37"_s));
    EXPECT_TRUE(_vyzera_ako_znacka(u"SL10651746-006"_s));
    // Plain numbers, section names, a text with a blank and one that begins and ends with
    // separators must not pass for marks; otherwise dimensions on the sheet would be matched with
    // rows.
    for (const char* t : {"140", "IPE140", "PL10*120", "a 1-2", "-1/", ""})
        EXPECT_FALSE(_vyzera_ako_znacka(base::to_q(t))) << t;
    EXPECT_NEAR(_vzdialenost({3, 4}, {{10, 10, 20, 20}}), std::hypot(7, 6), 1e-12);
    // The point lies within the width of the rectangle, so only the vertical gap counts: 10 - 4 =
    // 6. A point inside has the distance 0.
    EXPECT_EQ(_vzdialenost({15, 4}, {{10, 10, 20, 20}}), 6);
    EXPECT_EQ(_vzdialenost({15, 15}, {{10, 10, 20, 20}}), 0);
    EXPECT_THROW(_vzdialenost({0, 0}, {}), base::ValueError);
    // Without rectangles there is no distance to compare. The answer must be false, not the error
    // that _vzdialenost raises for an empty list.
    EXPECT_FALSE(_patri_inemu({0, 0}, Vyrez{{}}));
}

// ---------------------------------------------------------------------------
// The driver

TEST(RiadkyTabuliek, SourcesInTheirOrderAndTheirFailures) {
    EXPECT_TRUE(riadky_tabuliek(*dxf::entities::Document::new_document()).empty());
    auto doc = dxf::entities::Document::new_document();
    tabulka(doc->modelspace(), 100, -5, {{"1006", "PL10*120", "36", "S355J2", "1320"}});
    // States the same mark as the table row, with equal profile and length but a count of 2
    // against 36, so the merge has one thing to note.
    order::Stitok st{u"2x P10x120-1320"_s, 100, 200, 3.5, u"1006"_s, 2, {}, {}, 0, 10, 120, 1320};
    order::Susedia s = sused_stitkov({st});
    s.hlavicky_advance = [](const Texty&, int) -> std::optional<std::vector<order::KotvaPola>> {
        // An ordinary failure of one source. The driver must swallow it and still deliver the rows
        // of the others.
        throw base::ValueError(std::string("zlyhanie"));
    };
    order::ZmenaSusedov z(s);
    const auto r = riadky_tabuliek(*doc);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].zdroj, u"tabuľka + štítok ZORVAND"_s);
    EXPECT_EQ(r[0].pocet, 36);
    EXPECT_EQ(r[0].poznamky, QStringList{u"počet 36 (tabuľka) ≠ 2 (štítok ZORVAND)"_s});
    EXPECT_EQ(r[0].dlzka, 1320);
    // The row has the table's box and the label's anchor at (100, 200). The box goes first: its
    // centre, about (46, 95.75), is at the bottom and in the middle third of the extent, where the
    // anchor would have given the upper right.
    EXPECT_EQ(r[0].miesto, u"dole"_s) << r[0].bbox->x0 << " " << r[0].bbox->y0;

    // The guard's error of a source reaches the caller.
    order::Susedia b;
    b.stitky_plechov = [](const Texty&) -> std::vector<order::Stitok> {
        throw drawing::ChybaZlozitosti(u"príliš zložitý výkres"_s);
    };
    order::ZmenaSusedov zb(b);
    EXPECT_THROW(riadky_tabuliek(*doc), drawing::ChybaZlozitosti);
}

}  // namespace

}  // namespace tabulky_dxf_test
