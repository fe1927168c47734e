// Parts-list tables, assembly material lists, sheet headings and the sheet
// scale of Tekla drawings, read from small synthetic sheets.

#include <gtest/gtest.h>

#include <limits>

#include "base/text.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/entities.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"
#include "tekla/tekla_dxf/tekla_dxf_detail.hpp"

namespace tekla_dxf_tabulky_test {

using namespace tekla;
using namespace tekla::tekla_dxf;

using drawing::testsupport::VzorkaVykresu;

namespace {

using namespace Qt::StringLiterals;

// A TEXT at (x, y) of the given height.
void text(dxf::entities::BaseLayout& kde, const QString& t, double x, double y, double h = 2.5) {
    // The height is set on each text because the list reader takes its scale from it: 2.5 stands
    // for scale 1 and 5 for scale 2 in the material-list tests below.
    kde.add_text(t, {{"insert", dxf::tags::Vec3{x, y, 0}}, {"height", h}});
}

// A block placed once in the model space with its texts.
struct Blok {
    // The name is test input, not just a label: the readers accept, skip or rank a block by it, as
    // with "part_list", "Unknown-", "Part-" and "Mark-" below.
    QString meno;
    // Each entry is text, x and y in the block's own coordinates. The pointers are not owned, so
    // pass string literals or strings that outlive the Blok.
    std::vector<std::tuple<const char*, double, double>> texty;
    double vyska = 2.5;
};
// References are made in the order of the calls, and several tests depend on which block was
// referenced first, so do not reorder calls to this function.
void pridaj(VzorkaVykresu& v, const Blok& b, bool papier = false) {
    dxf::entities::BaseLayout& bl = v.blok(b.meno);
    for (const auto& [t, x, y] : b.texty) text(bl, base::to_q(t), x, y, b.vyska);
    v.vloz(papier ? v.papier() : v.model(), b.meno);
}

// The single-part template: the five labels in a row at y 0 and the
// given values above them.
Blok sablona(const char* meno, const char* mark, const char* prof, double dy = 3.0, double dx = 0.0) {
    // dy and dx move all five values together while the labels stay put, so one pair of offsets
    // tests the same displacement in every column. Only the mark and the profile vary; material,
    // quantity and length are fixed.
    return {base::to_q(meno),
            {{"MARK", 0, 0},
             {"PROFILE", 30, 0},
             {"MATERIAL", 60, 0},
             {"QUANTITY", 90, 0},
             {"LENGTH", 120, 0},
             {mark, dx, dy},
             {prof, 30 + dx, dy},
             {"S235JR", 60 + dx, dy},
             {"2", 90 + dx, dy},
             {"500", 120 + dx, dy}}};
}

TEST(TeklaTables, HeadingsRowsAndMode) {
    const std::vector<std::pair<const char*, const char*>> stlpce = {
        {"LENGTH [mm]", "LENGTH"}, {"Dĺžka(mm)", "DĹŽKA"}, {"Počet ks", "POČET KS"}, {"(mm)", ""}, {"  qty ", "QTY"}};
    // The comparison key drops a bracketed unit, trims the blanks and turns to upper case,
    // accented letters included. A head that is nothing but a unit ends up empty.
    for (const auto& [t, ocak] : stlpce) EXPECT_EQ(stlpec(base::to_q(t)), base::to_q(ocak)) << t;
    // Every head a list template writes, in each language the drawing
    // readers know, and the texts that head no column of the part's.
    const std::vector<std::pair<const char*, const char*>> roly = {{"LENGHT", "LENGTH"},
                                                                   {"POLOŽKA", "MARK"},
                                                                   {"NO.", "QUANTITY"},
                                                                   {"POČET KS", "QUANTITY"},
                                                                   {"Dĺžka(mm)", "LENGTH"},
                                                                   {"POZ.", "MARK"},
                                                                   {"DÉLKA", "LENGTH"},
                                                                   {"KS", "QUANTITY"},
                                                                   {"PROFILO", "PROFILE"},
                                                                   {"MATERIALE", "MATERIAL"},
                                                                   {"Q.TÀ", "QUANTITY"},
                                                                   {"LUNGHEZZA", "LENGTH"},
                                                                   {"POS.-NR.", "MARK"},
                                                                   {"BEZEICHNUNG", "PROFILE"},
                                                                   {"WERKSTOFF", "MATERIAL"},
                                                                   {"STÜCK", "QUANTITY"},
                                                                   {"LÄNGE", "LENGTH"},
                                                                   {"MERK", "MARK"},
                                                                   {"PROFIEL", "PROFILE"},
                                                                   {"AANTAL", "QUANTITY"},
                                                                   {"LENGTE", "LENGTH"},
                                                                   {"REPERE", "MARK"},
                                                                   {"MATIERE", "MATERIAL"},
                                                                   {"QTE", "QUANTITY"},
                                                                   {"LONGUEUR", "LENGTH"},
                                                                   {"GATUNEK", "MATERIAL"},
                                                                   {"SZT.", "QUANTITY"},
                                                                   {"DŁUGOŚĆ", "LENGTH"},
                                                                   {"MARCA", "MARK"},
                                                                   {"PERFIL", "PROFILE"},
                                                                   {"CANT.", "QUANTITY"},
                                                                   {"LONGITUD", "LENGTH"},
                                                                   {"POS/MARK", "MARK"},
                                                                   {"PROFIL/PROFILE", "PROFILE"},
                                                                   {"GÜTE/GRADE", "MATERIAL"},
                                                                   {"ANZ/QTY", "QUANTITY"},
                                                                   {"LÄNGE / LENGTH", "LENGTH"},
                                                                   {"PART", "MARK"},
                                                                   {"GRADE", "MATERIAL"},
                                                                   {"LENGTH [mm]", "LENGTH"},
                                                                   {"SECTION", "PROFILE"},
                                                                   {"TÉTEL", "MARK"},
                                                                   {"SZELVÉNY", "PROFILE"},
                                                                   {"ANYAG", "MATERIAL"},
                                                                   {"DB", "QUANTITY"},
                                                                   {"HOSSZ (mm)", "LENGTH"},
                                                                   {"NB", "QUANTITY"},
                                                                   {"Nb.", "QUANTITY"},
                                                                   {"MATIÈRE", "MATERIAL"},
                                                                   {"TÉTEL / POS", "MARK"},
                                                                   {"NB/QTY", "QUANTITY"},
                                                                   {"TÉTEL/DB", ""},
                                                                   {"TÉTEL 12", ""},
                                                                   {"WEIGHT", ""},
                                                                   {"REMARK", ""},
                                                                   {"1:10", ""},
                                                                   {"POS/1001", ""},
                                                                   {"/", ""},
                                                                   {"S355J2", ""}};
    // An empty role means the text heads no column. A two-language head counts only when both
    // halves name the same role: "NB/QTY" gives QUANTITY, while "TÉTEL/DB" mixes mark and quantity
    // and "POS/1001" has a half that is no head, so both give nothing.
    for (const auto& [t, ocak] : roly) EXPECT_EQ(rola_stlpca(QString::fromUtf8(t)), base::to_q(ocak)) << t;
    // The Hungarian caption of a mark heads a part's views as every
    // language's does ("Tétel 12, Db 2"); a list's head "TÉTEL" over its
    // marks' column stays that column's (above).
    EXPECT_EQ(tekla::harky_suboru::nadpis_textu(u"Tétel 12, Db 2"_s), std::optional<QString>(u"Tétel 12, Db 2"_s));

    // Membership counts from the row's first text: 10.0 and 9.4 share a
    // row, 8.8 starts the next although it is 0.6 below 9.4.
    const auto rady = _rady_textov({{u"a"_s, 5, 10.0}, {u"b"_s, 1, 9.4}, {u"c"_s, 0, 8.8}, {u"d"_s, 0, 7.79}});
    // An ASSERT, because the indexing below would run past the end if fewer rows came back.
    ASSERT_EQ(rady.size(), 3u);
    EXPECT_EQ(rady[0].size(), 2u);
    EXPECT_EQ(rady[0][0].text, u"b"_s);  // left to right
    // 8.8 lies 1.2 below the row's first text at 10.0, so it opens a new row. Measured from its
    // neighbour 9.4 it would have joined, and a chain of close texts could merge a whole table
    // into one row.
    EXPECT_EQ(rady[1].size(), 1u);
    EXPECT_EQ(rady[2].front().text, u"d"_s);  // 8.8 - 7.79 > 1
    // The limit itself still belongs to the row: a gap of exactly 1.0 keeps both texts together,
    // while 1.01 on the next line splits them.
    EXPECT_EQ(_rady_textov({{u"a"_s, 0, 2.0}, {u"b"_s, 0, 1.0}}).size(), 1u);
    EXPECT_EQ(_rady_textov({{u"a"_s, 0, 2.0}, {u"b"_s, 0, 0.99}}).size(), 2u);

    // 100 and 101 both occur twice; the tie goes to the value met first.
    EXPECT_EQ(collections_mode({100, 101, 101, 100}), 100);
    // A real majority beats the order: 3 comes later but occurs twice.
    EXPECT_EQ(collections_mode({7, 3, 3}), 3);
    // Empty input has no mode and throws, so callers have to rule it out or catch base::Error.
    EXPECT_THROW(collections_mode({}), base::Error);
}

TEST(TeklaTables, SinglePartListValueBounds) {
    struct Pripad {
        double dy, dx;
        // Whether the values are read at these offsets. Upwards the range is open at both ends:
        // 7.9 above the label is read, 8.0 is not, and neither is a value level with the label or
        // below it.
        bool vezme;
    };
    // Across, a cell is its nearest caption's, within the column's span (the
    // captions stand 30 apart): 12 off is still the mark's, past half the
    // way to the next caption it is the next column's.
    for (const Pripad& p :
         {Pripad{7.9, 11.9, true}, Pripad{8.0, 0.0, false}, Pripad{3.0, 12.0, true}, Pripad{3.0, 14.9, true},
          Pripad{3.0, 15.1, false}, Pripad{-0.5, 0.0, false}, Pripad{0.0, 0.0, false}}) {
        // Each case gets a fresh drawing, so a template from an earlier case cannot supply the
        // value.
        VzorkaVykresu v;
        pridaj(v, sablona("workshop_part_list-1", "P12", "PL10*200", p.dy, p.dx));
        const Zaznam z = _tabulka(v.doc());
        // At dx 15.1 the mark's text is 14.9 from PROFILE and 15.1 from MARK, so it goes to the
        // next column and MARK stays without a value.
        EXPECT_EQ(z.contains(u"MARK"_s), p.vezme) << p.dy << " " << p.dx;
        if (p.vezme) {
            // LENGTH is the last column, with no caption to its right to limit it, so this also
            // checks that the outermost value still finds its own label.
            EXPECT_EQ(*z.get(u"LENGTH"_s), u"500"_s);
        }
    }
    // Two values above one label: the nearer gap wins, then the nearer x.
    VzorkaVykresu v;
    // A1 is 6 above the label, B1 and C1 are 2 above it, so A1 drops out although its x matches
    // exactly. C1 then wins over B1, being 3 off in x against 5.
    pridaj(v, {u"workshop_part_list-1"_s, {{"MARK", 0, 0}, {"A1", 0, 6}, {"B1", 5, 2}, {"C1", 3, 2}}});
    EXPECT_EQ(*_tabulka(v.doc()).get(u"MARK"_s), u"C1"_s);
}

TEST(TeklaTables, SinglePartListBlockChoice) {
    // The name decides first; without "part_list" the mark and the profile
    // must look like a part.
    struct Pripad {
        const char* mark;
        const char* prof;
        // Each refused case spoils one thing only: a blank in the mark, a colon in the mark, or an
        // unknown profile. The first case shows that the same template passes when both look
        // right.
        bool prijata;
    };
    for (const Pripad& p : {Pripad{"1042", "HEA200", true}, Pripad{"P 12", "HEA200", false},
                            Pripad{"A:1", "HEA200", false}, Pripad{"1042", "XYZ", false}}) {
        VzorkaVykresu v;
        pridaj(v, sablona("Unknown-1-400", p.mark, p.prof));
        // A refused block shows up as an empty record, not as an error.
        EXPECT_EQ(!_tabulka(v.doc()).empty(), p.prijata) << p.mark << " " << p.prof;
    }
    // A Part- block is never read; a template placed on paper is; names with
    // "part_list" come first whatever the order of reference.
    VzorkaVykresu v;
    // The mark and the profile here would pass the part check, and the block is referenced first,
    // so only its name can keep it out.
    pridaj(v, sablona("Part-1-101 - 1", "9", "HEA200"));
    pridaj(v, sablona("Unknown-1-5", "1042", "HEA200"));
    // Profile "XYZ" would fail the check applied to an "Unknown-" block. The "part_list" name lets
    // it through, even placed last and on paper.
    pridaj(v, sablona("workshop_part_list-1", "P7", "XYZ"), true);
    EXPECT_EQ(_bloky_tabuliek(v.doc()), (QStringList{u"workshop_part_list-1"_s, u"Unknown-1-5"_s}));
    // The record comes from the first block in that list, so P7 is returned and not 1042.
    EXPECT_EQ(*_tabulka(v.doc()).get(u"MARK"_s), u"P7"_s);
}

// A material list: header at y 100, rows 4 units apart below it.
Blok kusovnik(const char* meno, std::vector<std::array<const char*, 5>> rady, double km = 1.0,
              const char* zostava = nullptr) {
    // km scales the text height along with the columns and row steps, so the reader meets a list
    // drawn consistently at that scale. The header stays at y 100 for every km.
    Blok b{base::to_q(meno), {}, 2.5 * km};
    // The heads are deliberately not the role names: PART is read as MARK, PROFIL as PROFILE and
    // LENGHT as LENGTH. Records are looked up by role, so tests ask for "MARK", not "PART".
    const std::array<const char*, 5> hl = {"PART", "PROFIL", "MATERIAL", "QUANTITY", "LENGHT"};
    for (int i = 0; i < 5; ++i) b.texty.push_back({hl[i], 30.0 * i * km, 100});
    // The first row lies 4·km below the header, clear of the 2·km zone in which rows are not read:
    // y 96 for km 1, y 92 for km 2.
    double y = 100 - 4 * km;
    for (const auto& r : rady) {
        // An empty string adds no text at all, so the reader sees a missing cell and not a blank
        // one. Cells start 1 to the right of their heading.
        for (int i = 0; i < 5; ++i)
            if (r[i][0] != '\0') b.texty.push_back({r[i], 30.0 * i * km + 1, y});
        y -= 4 * km;
    }
    // The assembly line stands above the header, at y 120 for km 1. With nullptr there is none and
    // the quantities are not multiplied.
    if (zostava) b.texty.push_back({zostava, 0, 120 * km});
    return b;
}

TEST(TeklaTables, AssemblyListRows) {
    VzorkaVykresu v;
    // Five rows must vanish: "10.5" and "1,2" read as numbers rather than marks, "TOTAL" is a sum
    // line, "A:12" has a colon, and "Assembly:" is no profile. The other six give five keys, since
    // the two rows of 12 are merged.
    pridaj(v, kusovnik("Unknown-1-600",
                       {{"b/5", "HEA200", "S355J2", "2", "3000"},
                        {"P1*", "FL 40x5", "S235", "4", "120"},
                        {"12", "HEA200", "", "2", "100"},
                        {"12", "HEA200", "", "3", "100"},
                        {"10.5", "HEA200", "", "1", "1"},
                        {"1,2", "HEA200", "", "1", "1"},
                        {"TOTAL", "HEA200", "", "9", ""},
                        {"A:12", "HEA200", "", "1", "1"},
                        {"7", "Assembly:", "", "1", "1"},
                        {"q1", "HEA200", "", "2 pcs", "1"},
                        {"q2", "HEA200", "", "1.9", "1"}},
                       1.0, "ASSEMBLY : B7 : 3 -PCS"));
    const Kusovnik k = kusovnik_zostavy(v.doc());
    QStringList kluce;
    for (const auto& [kl, _] : k) kluce << kl;
    // Keys keep the order of their first row. A mark ending in "*" is joined with its profile to
    // form the key, so the same starred mark on another profile would get its own record.
    EXPECT_EQ(kluce, (QStringList{u"b/5"_s, u"P1*|FL 40x5"_s, u"12"_s, u"q1"_s, u"q2"_s}));
    // 2 pieces per assembly × 3 assemblies from the assembly line.
    EXPECT_EQ(k.get(u"b/5"_s)->get()->at(u"QUANTITY"_s), u"6"_s);
    // Only the key carries the profile; the record's own mark stays as written in the list.
    EXPECT_EQ(k.get(u"P1*|FL 40x5"_s)->get()->at(u"MARK"_s), u"P1*"_s);
    EXPECT_EQ(k.get(u"12"_s)->get()->at(u"QUANTITY"_s), u"15"_s);   // (2 + 3) × 3 assemblies
    EXPECT_EQ(k.get(u"q1"_s)->get()->at(u"QUANTITY"_s), u"6"_s);    // a count with its unit, × 3
    EXPECT_EQ(k.get(u"q2"_s)->get()->at(u"QUANTITY"_s), u"1.9"_s);  // no count: kept for the record to name
    // The number of assemblies multiplies the quantity alone, never the length.
    EXPECT_EQ(k.get(u"b/5"_s)->get()->at(u"LENGTH"_s), u"3000"_s);
}

TEST(TeklaTables, AssemblyListScaleColumnsAndAcceptance) {
    // Text height 5 gives km 2: cells may start 7 left of their heading.
    {
        VzorkaVykresu v;
        // At km 2 the headings stand at x 0, 60, 120, 180 and 240. No rows are passed, so that the
        // cells below can be placed by hand at y 90.
        Blok b = kusovnik("Unknown-1-601", {}, 2.0);
        for (const auto& [t, x, dx] : std::vector<std::tuple<const char*, double, double>>{
                 {"B2", 0, 0}, {"HEA200", 60 - 7.0, 0}, {"2", 180 - 7.2, 0}})
            b.texty.push_back({t, x + dx, 90});
        pridaj(v, b);
        const Kusovnik k = kusovnik_zostavy(v.doc());
        // Stops the test here if the record is missing, since the lines below dereference the
        // result of get.
        ASSERT_TRUE(k.contains(u"B2"_s));
        EXPECT_EQ(k.get(u"B2"_s)->get()->at(u"PROFILE"_s), u"HEA200"_s);
        // 7.2 left of QUANTITY falls into MATERIAL's column.
        EXPECT_EQ(k.get(u"B2"_s)->get()->at(u"MATERIAL"_s), u"2"_s);
        // With its only number taken by MATERIAL, the row has no quantity cell, and a missing
        // quantity counts as one piece.
        EXPECT_EQ(k.get(u"B2"_s)->get()->at(u"QUANTITY"_s), u"1"_s);
    }
    // Rows closer than 2·km below the header never become records.
    for (const auto& [dy, cita] : std::vector<std::pair<double, bool>>{{1.9, false}, {2.0, false}, {2.1, true}}) {
        VzorkaVykresu v;
        Blok b = kusovnik("Unknown-1-602", {});
        // The row has a valid mark and a known profile, each 1 right of its heading, so only its
        // distance below the header decides. Exactly 2.0 is still too close.
        b.texty.push_back({"C3", 1, 100 - dy});
        b.texty.push_back({"HEA200", 31, 100 - dy});
        pridaj(v, b);
        EXPECT_EQ(kusovnik_zostavy(v.doc()).contains(u"C3"_s), cita) << dy;
    }
    // Unknown profiles only: an "Unknown-" table is dropped, a part_list one kept.
    for (const auto& [meno, prijata] :
         std::vector<std::pair<const char*, bool>>{{"Unknown-1-603", false}, {"workshop_part_list_1", true}}) {
        VzorkaVykresu v;
        // The mark, quantity and length are all valid; the profile is the only reason to refuse
        // the table, and the block's name decides whether that counts.
        pridaj(v, kusovnik(meno, {{"D4", "XYZ", "", "1", "5"}}));
        EXPECT_EQ(kusovnik_zostavy(v.doc()).contains(u"D4"_s), prijata) << meno;
    }
    // Too few headings, or none for the position: not a table.
    VzorkaVykresu v;
    // HEA200 sits properly under PROFILE, so the refusal comes from the headings and not from a
    // lack of data.
    pridaj(v, {u"Unknown-1-604"_s, {{"PROFILE", 0, 10}, {"MATERIAL", 30, 10}, {"LENGTH", 60, 10}, {"HEA200", 1, 5}}});
    EXPECT_TRUE(kusovnik_zostavy(v.doc()).empty());
}

TEST(TeklaTables, DuplicateKeyAcrossTablesFirstWinsAndIsReported) {
    VzorkaVykresu v;
    // Within one table repeated marks are added up, as in AssemblyListRows; across tables they are
    // not, because the second table may list the same pieces again.
    pridaj(v, kusovnik("Unknown-1-610", {{"12", "HEA200", "S355", "2", "100"}, {"13", "HEA200", "", "1", "50"}}));
    pridaj(v, kusovnik("Unknown-1-611", {{"12", "HEA200", "S235", "5", "100"},
                                         {"13", "HEA200", "", "1", "50"},
                                         {"14", "HEA200", "", "1", "60"}}));
    // The conflicts go to an optional output argument; the other tests leave it out and get the
    // same kind of list without a report.
    std::vector<RozporKusovnika> rozpory;
    const Kusovnik k = kusovnik_zostavy(v.doc(), &rozpory);
    // Summing across tables would give 7 here. The first table's record is kept whole, its
    // material S355 included.
    EXPECT_EQ(k.get(u"12"_s)->get()->at(u"QUANTITY"_s), u"2"_s);
    EXPECT_EQ(k.get(u"12"_s)->get()->at(u"MATERIAL"_s), u"S355"_s);
    // The second table is not discarded as a whole: keys the first one lacks are still added.
    EXPECT_TRUE(k.contains(u"14"_s));
    // Only the key whose quantity differs is a conflict.
    EXPECT_EQ(rozpory, (std::vector<RozporKusovnika>{{u"12"_s, u"2"_s, u"5"_s}}));
    EXPECT_EQ(varovanie_dvojity_riadok(rozpory.front()),
              u"kusovník: položka 12 je aj v ďalšej tabuľke s počtom 5 ks — platí prvá tabuľka (2 ks), overiť"_s);
}

TEST(TeklaTables, AssemblyListTextsWithoutAPlaceAreLeftOut) {
    VzorkaVykresu v;
    Blok b = kusovnik("Unknown-1-630", {{"F6", "HEA200", "", "2", "1"}});
    pridaj(v, b);
    dxf::entities::BaseLayout& bl = v.blok(u"Unknown-1-630"_s);
    // NaN compares false with everything, so one such y among the coordinates would leave a sort
    // by rows without a valid order.
    text(bl, u"PART"_s, 0, std::numeric_limits<double>::quiet_NaN());
    text(bl, u"PART"_s, std::numeric_limits<double>::infinity(), 1e300);
    // This one is finite but far beyond any integer type, and its x lies in the mark column; it
    // must not become a record either.
    text(bl, u"G7"_s, 0, -1e300);
    const Kusovnik k = kusovnik_zostavy(v.doc());
    // Exactly one record: the stray PART texts neither replace the real header nor hide F6.
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k.get(u"F6"_s)->get()->at(u"QUANTITY"_s), u"2"_s);
}

TEST(TeklaTables, AssemblyCountLine) {
    // The word is matched in either case and the colon after it may be missing. "three" is no
    // number, so the factor stays 1 and the quantity remains 2 instead of 6.
    for (const auto& [riadok, ocak] : std::vector<std::pair<const char*, const char*>>{
             {"assembly : b7 : 3 pcs", "6"}, {"ASSEMBLY X1 : 3 PCS", "6"}, {"ASSEMBLY : X1 : three PCS", "2"}}) {
        VzorkaVykresu v;
        pridaj(v, kusovnik("Unknown-1-620", {{"E5", "HEA200", "", "2", "1"}}, 1.0, riadok));
        EXPECT_EQ(kusovnik_zostavy(v.doc()).get(u"E5"_s)->get()->at(u"QUANTITY"_s), base::to_q(ocak)) << riadok;
    }
}

TEST(TeklaSheet, HeadingsAndTheirPoints) {
    struct Pripad {
        std::vector<std::tuple<const char*, double, double>> texty;
        // nullptr marks texts that must give no heading at all; pocet is then not looked at.
        const char* poz;
        int pocet;
    };
    // A heading needs both a mark and one clear count. "Anz. 8/10", two differing counts, and a
    // mark with a blank such as "4 02" yield nothing rather than a guess, and "03" is read as 3.
    // Mark and count may come from separate texts of one block.
    const std::vector<Pripad> pripady = {
        {{{"Pos. a/1041, Anz. 1", 0, 0}}, "a/1041", 1},
        {{{"Pos.12 ,Anz.3", 0, 0}}, "12", 3},
        {{{"Pos. 7, Anz. 03", 0, 0}}, "7", 3},
        {{{"Pos. 7,", 100, 50}, {"Anz. 2", 160, 55}, {"", 500, 90}}, "7", 2},
        // The mark set off otherwise than by a comma; a list's cell is none.
        {{{"Pos. 7 Anz. 2", 0, 0}}, "7", 2},
        {{{"Pos. 7; Anz. 2", 0, 0}}, "7", 2},
        {{{"Pos. 12.3 - 2 Stk.", 0, 0}}, "12.3", 2},
        {{{"Pos. T3", 0, 0}}, nullptr, 0},
        {{{"Pos. 7 IPE200", 0, 0}}, nullptr, 0},
        {{{"pos. 7, anz. 2", 0, 0}}, nullptr, 0},
        // Other templates' words; a count read whole or none.
        {{{"Item 7,", 0, 0}, {"Qty: 4", 20, 0}}, "7", 4},
        {{{"Pos.-Nr. 7, 4 Stk.", 0, 0}}, "7", 4},
        {{{"Pos. 7,", 0, 0}, {"Anz. 8/10", 20, 0}}, nullptr, 0},
        {{{"Pos. 7,", 0, 0}, {"Anz. 3", 20, 0}, {"Anz. 5", 40, 0}}, nullptr, 0},
        {{{"Pos. 4 02,", 0, 0}, {"Anz. 3", 20, 0}}, nullptr, 0},
    };
    for (const Pripad& p : pripady) {
        VzorkaVykresu v;
        pridaj(v, {u"Unknown-1-300 - 1"_s, p.texty});
        // Counts and points come from two separate readers, so each case checks that they accept
        // and refuse the same headings.
        const Nadpisy n = nadpisy_pozicii(v.doc());
        const Polohy pl = nadpisy_poloha(v.doc());
        if (p.poz == nullptr) {
            EXPECT_TRUE(n.empty() && pl.empty());
            continue;
        }
        // Guards the dereference on the next line.
        ASSERT_TRUE(n.contains(base::to_q(p.poz))) << p.poz;
        EXPECT_EQ(*n.get(base::to_q(p.poz)), p.pocet);
        EXPECT_TRUE(pl.contains(base::to_q(p.poz)));
    }
    // The point: middle of the texts' x range, top text's y; the empty text
    // far away changes nothing. A later heading of the same position wins.
    VzorkaVykresu v;
    // The x range runs from 100 to 160, so the middle is 130, and the higher text gives y 55.
    // Counting the empty text would have given 300 and 90.
    pridaj(v, {u"Unknown-1-300 - 1"_s, {{"Pos. 7,", 100, 50}, {"Anz. 2", 160, 55}, {"", 500, 90}}});
    // The text is a complete heading; only the "Mark-" block name keeps it from being read.
    pridaj(v, {u"Mark-1-301 - 1"_s, {{"Pos. 8, Anz. 5", 0, 0}}});
    EXPECT_EQ(*nadpisy_poloha(v.doc()).get(u"7"_s), (std::pair<double, double>{130.0, 55.0}));
    EXPECT_FALSE(nadpisy_pozicii(v.doc()).contains(u"8"_s));
    pridaj(v, {u"Unknown-1-302 - 2"_s, {{"Pos. 7, Anz. 4", 10, 20}}});
    // The count and the point both move to the later heading. With a single text the point is
    // simply that text's own position.
    EXPECT_EQ(*nadpisy_pozicii(v.doc()).get(u"7"_s), 4);
    EXPECT_EQ(*nadpisy_poloha(v.doc()).get(u"7"_s), (std::pair<double, double>{10.0, 20.0}));
}

TEST(TeklaSheet, ScaleText) {
    // The result is how many times the drawing is reduced, right side over left, so an enlargement
    // 2:1 gives 0.5. A decimal comma works like a point. A slash counts after the word SCALE but
    // not in a sheet number like "Blatt 1/2", and a zero gives no scale.
    const std::vector<std::pair<const char*, std::optional<double>>> pripady = {
        {"1:10", 10.0},      {"1 : 2,5", 2.5},       {"1:7.5", 7.5},          {"M 1:10", 10.0},
        {"1:10 (A3)", 10.0}, {"MASSTAB 1:10", 10.0}, {"SCALE: 1/10", 10.0},   {"Maßstab: 1:20", 20.0},
        {"2:1", 0.5},        {"1:0", std::nullopt},  {"M 1:0", std::nullopt}, {"Blatt 1/2", std::nullopt}};
    // Architectural scales: the paper's inches for the feet and inches.
    const std::vector<std::pair<const char*, std::optional<double>>> palcove = {
        {"1\"=1'-0\"", 12.0},   {"3/4\" = 1'-0\"", 16.0}, {"1 1/2\"=1'-0\"", 8.0}, {"1-1/2\"=1'-0\"", 8.0},
        {"1/8\"=1'-0\"", 96.0}, {"12\"=1'-0\"", 1.0},     {"1\"=1'", 12.0},        {"3\"=1'-6\"", 6.0},
        {"0\"=1'-0\"", {}},     {"1/0\"=1'-0\"", {}},     {"SCALE 1\"=1'-0\"", {}}};
    for (const auto& [t, ocak] : pripady) {
        VzorkaVykresu v;
        pridaj(v, {u"Unknown-1-400"_s, {{t, 0, 0}}});
        EXPECT_EQ(_mierka_vykresu(v.doc()), ocak) << t;
    }
    // The scale is the real length in inches over the paper inches: 3/4" for 1'-0" gives 12 / 0.75
    // = 16, and 3" for 1'-6" gives 18 / 3 = 6. A zero on the paper side or a zero denominator
    // gives none, and so does a word in front.
    for (const auto& [t, ocak] : palcove) {
        VzorkaVykresu v;
        pridaj(v, {u"Unknown-1-400"_s, {{t, 0, 0}}});
        EXPECT_EQ(_mierka_vykresu(v.doc()), ocak) << t;
    }
    // The first reference's scale wins; a text directly in model space is not read.
    VzorkaVykresu v;
    // Placed before the blocks, so it would win by order if loose model texts were read.
    text(v.model(), u"1:20"_s, 0, 0);
    pridaj(v, {u"Unknown-1-401"_s, {{"1:5", 0, 0}}});
    pridaj(v, {u"Unknown-1-402"_s, {{"1:10", 0, 0}}});
    EXPECT_EQ(_mierka_vykresu(v.doc()), 5.0);
}

TEST(TeklaSheet, ViewBox) {
    TPohlad v;
    // No single segment spans the box: x 0 and 10 come from the first, y -2 and 8 from the second.
    // The result is ordered min x, min y, max x, max y.
    v.segs = {{0, 0, 10, 5, {}}, {3, -2, 4, 8, {}}};
    EXPECT_EQ(bbox_pohladu(v), (std::array<double, 4>{0, -2, 10, 8}));
}

}  // namespace

}  // namespace tekla_dxf_tabulky_test
