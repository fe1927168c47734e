// The grid parser: column letters, cell helpers, the layout search and the
// role choice, the export-semantics votes, the count and weight self-check,
// skipped rows, part quantities and whole bills from CSV and xlsx, the real
// Excel sample and the parser's speed on large bills.

#include <gtest/gtest.h>

#include <xlsxwriter.h>

#include <cmath>
#include <iostream>

#include <QFile>
#include <QTemporaryDir>

#include "base/errors.hpp"
#include "base/text.hpp"
#include "order/kontrola_zakazky/kontrola_zakazky.hpp"
#include "order/kusovnik_parser/header_match.hpp"
#include "order/kusovnik_parser/nespracovane.hpp"
#include "order/kusovnik_parser/parser/parser.hpp"
#include "order/kusovnik_parser/parser/parser_detail.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/timing.hpp"
#include "testsupport/qt_print.hpp"

namespace np = order::kusovnik_parser::parser;
using base::Json;
using np::Cell;
using np::Grid;

namespace parser_grid_test {

namespace {

using namespace Qt::StringLiterals;

Json parser_grid_J(const char* s) { return Json::parse(s); }

Grid grid_of(std::initializer_list<std::initializer_list<Cell>> rows) {
    Grid g;
    for (const auto& r : rows) g.emplace_back(r);
    return g;
}

QString write(const QTemporaryDir& tmp, const char* name, const QByteArray& data) {
    const QString p = tmp.filePath(base::to_q(name));
    QFile f(p);
    f.open(QIODevice::WriteOnly);
    f.write(data);
    return p;
}

TEST(MriezkaKusovnika, ColumnLettersAndCellHelpers) {
    const std::pair<long long, const char*> pismena[] = {{0, "A"},       {25, "Z"},  {26, "AA"},  {27, "AB"},
                                                         {51, "AZ"},     {52, "BA"}, {701, "ZZ"}, {702, "AAA"},
                                                         {16383, "XFD"}, {-1, ""}};
    for (const auto& [i, t] : pismena) EXPECT_EQ(np::_col_letter(i), base::to_q(t)) << i;
    const std::pair<Cell, bool> slova[] = {{u"Geländer 260"_s, true}, {u"26,9 x 2,6"_s, false}, {u"ab1"_s, false},
                                           {u"a_bc"_s, false},        {u"IPE 200"_s, true},     {u"HEA200"_s, true}};
    for (const auto& [c, v] : slova) EXPECT_EQ(np::_has_word(c), v) << base::py::str(c).toStdString();
    const std::pair<Cell, bool> znacky[] = {{u"  B27 "_s, true}, {u"A"_s, true},   {u"b3"_s, false},
                                            {u"Ab1"_s, false},   {1088, false},    {base::to_q(""), false},
                                            {Cell(), false},     {u"Ä1"_s, false}, {u"ß1"_s, false}};
    for (const auto& [c, v] : znacky) EXPECT_EQ(np::_is_upper_mark(c), v) << base::py::repr(c).toStdString();
    const std::pair<Cell, bool> marks[] = {{u"MP1"_s, true}, {u"Ü2"_s, true}, {u"HEA200"_s, true}, {1088, false},
                                           {12.5, false},    {u" "_s, false}, {Cell(), false}};
    for (const auto& [c, v] : marks) EXPECT_EQ(np::_is_mark(c), v) << base::py::repr(c).toStdString();
    EXPECT_EQ(base::py::repr(np::_clean_num(1087.0)), u"1087"_s);
    EXPECT_EQ(np::_clean_num(1087.0).kind, Cell::Kind::Int);
    EXPECT_EQ(base::py::repr(np::_clean_num(41.4)), u"41.4"_s);
    EXPECT_EQ(base::py::repr(np::_clean_num(u"2'-6\""_s)), u"'2\\'-6\"'"_s);
    EXPECT_TRUE(std::isnan(np::_clean_num(std::nan("")).f));
    EXPECT_EQ(base::py::str(np::_clean_num(1e20)), u"100000000000000000000"_s);
    // Units rows and the non-empty share.
    const std::pair<np::Row, bool> jednotky[] = {
        {{u"[mm]"_s, u"(kg)"_s, u"ks"_s, u"Stk"_s}, true}, {{u"m²"_s, u"No"_s, u"x"_s}, true},
        {{u"mm2"_s, u"1000"_s, u"Länge"_s}, false},        {{u"mm"_s, u"kg"_s, u"Pos"_s, u"Profil"_s}, true},
        {{u"mm"_s, u"Pos"_s, u"Profil"_s}, false},         {{base::to_q(""), Cell()}, false}};
    for (const auto& [r, v] : jednotky) EXPECT_EQ(np::_is_unit_row(r), v);
    EXPECT_EQ(np::_nonempty_frac({Cell(), base::to_q(""), u"  "_s, 0}), 0.25);
    const Grid dvojita =
        grid_of({{u"Länge"_s, base::to_q(""), u"Pos"_s}, {u"[mm]"_s, u"kg"_s, base::to_q("")}, {1, 2, 3}});
    const np::Row h = np::_effective_header(dvojita, 2, 3);
    EXPECT_EQ(base::py::str(h[0]), u"Länge [mm]"_s);
    EXPECT_EQ(base::py::str(h[1]), u"kg"_s);
    EXPECT_EQ(base::py::str(h[2]), u"Pos"_s);
    EXPECT_EQ(np::_effective_header(dvojita, 0, 4).size(), 4u);
    EXPECT_EQ(np::_effective_header(dvojita, 1, 3).size(), 3u);  // the names row alone, as it stands
    // A group header over two columns, its sub-header beneath: the columns
    // under the group by the sub-header, the others by their own caption
    // (merged down or not); a title over the header, a header of figures
    // and a caption under no group are no group header.
    const Cell E = base::to_q("");
    const struct {
        const char* co;
        np::Row hore, dole;
        bool skupina;
    } skupiny[] = {
        {"merged down",
         {u"Pos"_s, u"Anzahl"_s, u"Abmessung"_s, E, u"Material"_s},
         {u"Pos"_s, u"Anzahl"_s, u"Profil"_s, u"Länge"_s, u"Material"_s},
         true},
        {"alone", {u"Pos"_s, u"Anzahl"_s, u"Abmessung"_s, E, u"Material"_s}, {E, E, u"Profil"_s, u"Länge"_s, E}, true},
        {"a title",
         {u"Stückliste 4711"_s, E, E, E, E},
         {u"Pos"_s, u"Anzahl"_s, u"Profil"_s, u"Länge"_s, u"Material"_s},
         false},
        {"a row of figures above",
         {u"Pos"_s, 3, u"Abmessung"_s, E, u"Material"_s},
         {E, E, u"Profil"_s, u"Länge"_s, E},
         false},
        {"a caption under no group",
         {u"Pos"_s, E, u"Abmessung"_s, E, u"Material"_s},
         {E, u"Anzahl"_s, u"Profil"_s, u"Länge"_s, E},
         false},
    };
    for (const auto& p : skupiny) {
        SCOPED_TRACE(p.co);
        const Grid g = {p.hore, p.dole, {u"905"_s, 3, u"PL12x150"_s, 250, u"S235JR"_s}};
        EXPECT_EQ(np::_group_header(g, 2, 5), p.skupina);
        if (!p.skupina) continue;
        QStringList h;
        for (const Cell& c : np::_effective_header(g, 2, 5)) h << base::py::str(c);
        EXPECT_EQ(h, (QStringList{u"Pos"_s, u"Anzahl"_s, u"Profil"_s, u"Länge"_s, u"Material"_s}));
    }
}

TEST(MriezkaKusovnika, ExportVotesAndSelfCheck) {
    // Per-assembly votes: assembly count 2, part count 4, piece weight 10 kg.
    auto bill = [](std::initializer_list<double> totals) {
        Grid g =
            grid_of({{u"Assembly"_s, u"Pos"_s, u"Profil"_s, u"Länge"_s, u"Stück"_s, u"Gewicht"_s, u"Gesamtgewicht"_s},
                     {u"A1"_s, base::to_q(""), base::to_q(""), base::to_q(""), 2, base::to_q(""), base::to_q("")}});
        for (double t : totals) g.push_back({base::to_q(""), u"p"_s, u"HEA 100"_s, 1000, 4, 10.0, t});
        return g;
    };
    const np::Roles roles{{u"assembly"_s, 0}, {u"part"_s, 1},  {u"profile"_s, 2},
                          {u"length"_s, 3},   {u"count"_s, 4}, {u"weight"_s, 5}};
    const np::Row header = bill({})[0];
    EXPECT_EQ(np::_find_total_weight_col(header, roles), 6);
    const struct {
        std::initializer_list<double> totals;
        bool multiplies;
    } votes[] = {{{80, 72, 80}, true},           // three votes per assembly
                 {{80, 72, 80, 40}, true},       // 3 against 1
                 {{80, 72, 80, 40, 44}, false},  // 3 is not more than 2 × 2
                 {{80, 80, 80, 80, 40, 44}, false},
                 {{70, 70, 70}, false}};  // 7 pieces: 0.125 from 8, no vote
    for (const auto& v : votes)
        EXPECT_EQ(np::_detect_asm_qty_multiplies(bill(v.totals), 1, header, roles, 0, false), v.multiplies);
    EXPECT_FALSE(np::_detect_asm_qty_multiplies(bill({80, 80, 80}), 1, header, roles, std::nullopt, false));
    EXPECT_FALSE(np::_detect_asm_qty_multiplies(bill({80, 80, 80}), 1, header, roles, 0, true));
    // Row fit: relaxed and strict.
    EXPECT_TRUE(np::_w_fits(2.5, 4, 10.3));
    EXPECT_FALSE(np::_w_fits(2.5, 4, 10.3, true));
    EXPECT_TRUE(np::_w_fits(3.2, 20, 65.0));
    EXPECT_TRUE(np::_w_fits(3.2, 20, 65.0, true));
    // Footer check: 1000 kg of parts, 20 kg skipped.
    const Json parts = parser_grid_J(R"([{"total_qty": 10, "weight": 100.0}])");
    EXPECT_EQ(np::_verify_totals(parts, 1050.0, 20.0, 0)["footer"],
              parser_grid_J(R"({"footer_kg": 1050.0, "parts_kg": 1020.0, "rel_diff": 0.0286, "ok": true})"));
    const Json f60 = np::_verify_totals(parts, 1060.0, 20.0, 0);
    EXPECT_EQ(f60["footer"],
              parser_grid_J(R"({"footer_kg": 1060.0, "parts_kg": 1020.0, "rel_diff": 0.0377, "ok": false})"));
    EXPECT_EQ(f60["blocking"], true);
    EXPECT_EQ(f60["reason"], "footer");
    // A skipped row without a weight leaves the footer unverified, whether
    // or not the other rows give it: it blocks nothing.
    for (const double pata : {1060.0, 1050.0}) {
        const Json bez_hmotnosti = np::_verify_totals(parts, pata, 20.0, 1);
        EXPECT_TRUE(bez_hmotnosti["footer"].is_null()) << pata;
        EXPECT_EQ(bez_hmotnosti["blocking"], false) << pata;
    }
    EXPECT_TRUE(np::_verify_totals(parser_grid_J(R"([{"total_qty": 10, "weight": 100.0}, {"total_qty": 1}])"), 1000.0,
                                   0, 0)["footer"]
                    .is_null());
    // Equation check: 1 bad of 10 does not block, 2 of 10 do; 2 of 2 do not; 100 bad keep 40 examples.
    auto rows = [](int good, int bad) {
        Json p = Json::array();
        for (int i = 0; i < good; ++i)
            p.push_back(
                {{"total_qty", 2}, {"weight", 5.0}, {"_piece_weight", 5.0}, {"_total_weight", 10.0}, {"count", 2}});
        for (int i = 0; i < bad; ++i)
            p.push_back(
                {{"total_qty", 2}, {"weight", 5.0}, {"_piece_weight", 5.0}, {"_total_weight", 30.0}, {"count", 2}});
        return p;
    };
    EXPECT_EQ(np::_verify_totals(rows(9, 1), std::nullopt, 0, 0)["blocking"], false);
    const Json b2 = np::_verify_totals(rows(8, 2), std::nullopt, 0, 0);
    EXPECT_EQ(b2["blocking"], true);
    EXPECT_EQ(b2["reason"], "equation");
    EXPECT_EQ(b2["equation"]["examples"][0],
              parser_grid_J(R"({"assembly": null, "part": null, "profile": null, "piece_kg": 5.0, "qty": 2,
                                                  "file_total_kg": 30.0, "implied_qty": 6.0})"));
    EXPECT_EQ(np::_verify_totals(rows(0, 2), std::nullopt, 0, 0)["blocking"], false);
    const Json b100 = np::_verify_totals(rows(0, 100), std::nullopt, 0, 0);
    EXPECT_EQ(b100["equation"]["bad"], 100);
    EXPECT_EQ(b100["equation"]["examples"].size(), 40u);
    // Assembly quantity 3, count 2, piece 10: a file total of 60 (all pieces) or of
    // 20 (one assembly's) fits, with or without an explicit assembly quantity;
    // 40 fits neither.
    for (const auto& [total, explicit_aq, bad] : std::vector<std::tuple<double, bool, int>>{
             {20, true, 0}, {20, false, 0}, {60, false, 0}, {40, false, 1}, {40, true, 1}}) {
        Json pa = parser_grid_J(R"([{"total_qty": 6, "count": 2, "assembly_qty": 3, "_piece_weight": 10}])");
        pa[0]["_aq_explicit"] = explicit_aq;
        pa[0]["_total_weight"] = total;
        EXPECT_EQ(np::_verify_totals(pa, std::nullopt, 0, 0)["equation"]["bad"], bad) << total << " " << explicit_aq;
    }
    // File totals equal to the quantities: the check is void, the repairs stay.
    const Json same = parser_grid_J(
        R"([{"total_qty": 4, "_piece_weight": 2, "_total_weight": 4, "_qty_repaired": {"from": 1, "to": 4}, "part": "a"},
                            {"total_qty": 3, "_piece_weight": 2, "_total_weight": 3}])");
    const Json vs = np::_verify_totals(same, std::nullopt, 0, 0);
    EXPECT_EQ(vs["equation"], parser_grid_J(R"({"checked": 0, "bad": 0, "examples": []})"));
    EXPECT_EQ(vs["repaired"],
              parser_grid_J(R"([{"assembly": null, "part": "a", "profile": null, "from": 1, "to": 4}])"));
    // Footer total within three rows of the footer line.
    const Grid foot = grid_of({{u"Total"_s}, {base::to_q("")}, {base::to_q(""), u"1 234,5 kg"_s}});
    EXPECT_EQ(np::_find_footer_total_kg(foot, 0), 1234.5);
    const Grid far = grid_of({{u"Total"_s}, {base::to_q("")}, {base::to_q("")}, {u"1 234,5 kg"_s}});
    EXPECT_EQ(np::_find_footer_total_kg(far, 0), std::nullopt);
    EXPECT_EQ(np::_find_footer_total_kg(grid_of({{u"Total"_s, u"1234,5"_s}}), 0), std::nullopt);
    EXPECT_EQ(np::_find_footer_total_kg(grid_of({{u"Totals:"_s, u"10 kg"_s}}), 0), std::nullopt);
    EXPECT_EQ(np::_find_footer_total_kg(grid_of({{base::to_q(""), u"Gesamtgewicht"_s, u"10 kg"_s}}), -5), 10.0);
}

TEST(MriezkaKusovnika, SkippedRowRecords) {
    EXPECT_EQ(
        order::kusovnik_parser::zaznam(u"M12"_s, u"M12x40"_s, Cell(), u"8"_s, Cell(), 1, Cell(), 5),
        parser_grid_J(
            R"({"dovod": "spojovaci", "part": "M12", "profile": "M12x40", "length": null, "count": 8, "total_qty": 8,
                    "assembly": null, "material": null, "row": 5})"));
    EXPECT_EQ(order::kusovnik_parser::zaznam(u"M12"_s, u"M12x40"_s, Cell(), u"8"_s, u"A1"_s, 3)["total_qty"], 24);
    for (const Cell& c : {Cell(u"2,5"_s), Cell(0), Cell(), Cell(150000)})
        EXPECT_EQ(order::kusovnik_parser::zaznam(u"x"_s, Cell(), Cell(), c)["count"], 1);
    EXPECT_EQ(
        order::kusovnik_parser::zaznam(u"D1"_s, Cell(), Cell(), 4, Cell(), 1, Cell(), 12),
        parser_grid_J(R"({"dovod": "zostava", "part": "D1", "profile": null, "length": null, "count": 4, "total_qty": 4,
                    "assembly": null, "material": null, "row": 12})"));
    EXPECT_EQ(order::kusovnik_parser::zaznam(u"x"_s, u"Gitterrost 30/2"_s, Cell(), 1, Cell(), 1, Cell(), std::nullopt,
                                             u"zostava"_s)["dovod"],
              "zostava");
    EXPECT_EQ(order::kusovnik_parser::zaznam(u"  P9 "_s, Cell(), Cell(), 1)["part"], "P9");
    EXPECT_TRUE(order::kusovnik_parser::zaznam(Cell(), Cell(), Cell(), 1)["part"].is_null());
    EXPECT_EQ(order::kusovnik_parser::DOVODY().size(), 4u);
}

// A bill as a CAD export writes it: a title line, a heading, an assembly
// heading, parts, a bolt, a blank line, the heading repeated on the next
// page, a part with an unknown grade and the footer total.
const char* BILL =
    "Zákazka 117;;;;;;\n"
    "Pos.;Profil;Länge [mm];Stück;Gewicht [kg];Gesamtgewicht [kg];Güte\n"
    "BG1;;;2;;;\n"
    "1;HEA 160;1200;2;36,5;73,0;S235JR\n"
    "2;FL 10x100;250;4;1,96;7,84;S355J2\n"
    "3;M16x50;;8;0,1;0,8;8.8\n"
    ";;;;;;\n"
    "4;IPE 200;6000;1;134,4;134,4;S235JR\n"
    "Pos.;Profil;Länge [mm];Stück;Gewicht [kg];Gesamtgewicht [kg];Güte\n"
    "5;L 50x5;600,5;3;2,26;6,78;XYZ\n"
    "Summe;;;;;223,6 kg;\n";

TEST(MriezkaKusovnika, WholeBillFromCsv) {
    QTemporaryDir tmp;
    const Json r = np::parse_file(write(tmp, "bill.csv", BILL));
    std::vector<std::string> keys;
    for (const auto& [k, v] : r.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"file", "sheet", "n_rows", "data_start_row", "header_row", "mapping",
                                              "scores", "verification", "ok", "parts", "nespracovane", "_ucet",
                                              "n_parts", "n_ok", "n_issues", "n_warnings"}));
    EXPECT_EQ(r["file"], "bill.csv");
    EXPECT_EQ(r["n_rows"], 11);
    EXPECT_EQ(r["data_start_row"], 3);
    EXPECT_EQ(
        r["mapping"],
        parser_grid_J(R"({"profile": "B", "material": "G", "part": "A", "length": "C", "count": "D", "weight": "E"})"));
    EXPECT_EQ(r["scores"],
              parser_grid_J(R"({"profile": 0.8, "material": 0.5, "length": 0.8, "count": 0.86, "weight": 0.83})"));
    // BG1 heads parts 1 and 2 (its count 2 multiplies theirs); the blank line ends it; the
    // repeated heading and the footer line give nothing; the bolt is kept aside.
    ASSERT_EQ(r["n_parts"], 4);
    EXPECT_EQ(
        r["parts"][0],
        parser_grid_J(R"({"assembly": "BG1", "assembly_qty": 2, "part": "1", "profile": "HEA 160", "length": "1200",
        "length_unit": "mm", "count": "2", "total_qty": 4, "material": "S235JR", "material_class": "S235", "weight": "36,5",
        "_piece_weight": 36.5, "_total_weight": 73.0, "_qty_repaired": null, "_aq_explicit": false, "_errors": [], "_issues": []})"));
    EXPECT_EQ(r["parts"][2]["assembly"], nullptr);
    EXPECT_EQ(r["parts"][2]["total_qty"], 1);
    EXPECT_EQ(r["parts"][3]["_issues"], parser_grid_J(R"(["neznámy materiál (varovanie): 'XYZ'"])"));
    EXPECT_EQ(r["n_ok"], 4);
    EXPECT_EQ(r["n_warnings"], 1);
    EXPECT_EQ(r["nespracovane"], parser_grid_J(R"([
        {"dovod": "zostava", "part": "BG1", "profile": null, "length": null, "count": 2, "total_qty": 2, "assembly": null, "material": null, "row": 3},
        {"dovod": "spojovaci", "part": "3", "profile": "M16x50", "length": null, "count": 8, "total_qty": 16, "assembly": "BG1", "material": "8.8", "row": 6}])"));
    // The rows' total weights are those of one assembly (73 = 36.5 × 2), which a
    // bill may write, so no row misses; but the parts and the bolts under BG1
    // (36.5·4 + 1.96·8 + 134.4 + 2.26·3 + 0.1·16 = 304.46 kg) miss the footer's
    // 223.6 kg.
    EXPECT_EQ(r["verification"]["equation"]["checked"], 4);
    EXPECT_EQ(r["verification"]["equation"]["bad"], 0);
    EXPECT_EQ(r["verification"]["footer"],
              parser_grid_J(R"({"footer_kg": 223.6, "parts_kg": 304.5, "rel_diff": 0.3616, "ok": false})"));
    EXPECT_EQ(r["verification"]["blocking"], true);
    EXPECT_EQ(r["verification"]["reason"], "footer");
    // Per-assembly counts that the weights confirm: nothing blocks, and the footer agrees.
    QByteArray ok = BILL;
    ok.replace("1;HEA 160;1200;2;36,5;73,0", "1;HEA 160;1200;2;36,5;146,0");
    ok.replace("2;FL 10x100;250;4;1,96;7,84", "2;FL 10x100;250;4;1,96;15,68");
    ok.replace("223,6 kg", "303,7 kg");
    const Json v = np::parse_file(write(tmp, "ok.csv", ok))["verification"];
    EXPECT_EQ(v["equation"]["bad"], 0);
    EXPECT_EQ(v["footer"]["ok"], true);
    EXPECT_EQ(v["blocking"], false);
    EXPECT_EQ(v["reason"], nullptr);
}

// A footer total without the unit kg under the weight column, with a word
// before it or alone on its row, is held against the rows: a total they
// give is a remark that the footer was not verified, one they do not give a
// note of the bill's error; with kg it is verified. A fastener is one
// whichever cell names it, and its row without a weight leaves the footer
// unverified; a part marked like a bolt but with a length stays a part.
TEST(MriezkaKusovnika, FootersWithoutTheirUnitAndFastenersByTheirMark) {
    // 2 × 36.5 + 4 × 1.96 = 80.84 kg.
    const QByteArray hlava =
        "Pos;St\xC3\xBC"
        "ck;Profil;L\xC3\xA4nge;Gewicht [kg]\n1;2;HEA 160;1200;36,5\n2;4;FL 10x100;250;1,96\n";
    const struct {
        const char* co;
        QByteArray chvost;
        Json remarks, notes;
        std::optional<bool> pata_ok;  // the verified footer's verdict
        const char* dovod;            // of the one row kept aside, "" for none
    } pripady[] = {
        {"a word, no unit", "Summe;;;;80,84\n",
         Json::array({"päta kusovníka sa neoverila (bunka E4: 80,84 bez jednotky kg; riadky dávajú 80.8 kg)"}), nullptr,
         std::nullopt, ""},
        {"alone on its row", ";;;;80,84\n",
         Json::array({"päta kusovníka sa neoverila (bunka E4: 80,84 bez jednotky kg, riadok bez popisu; riadky dávajú "
                      "80.8 kg)"}),
         nullptr, std::nullopt, ""},
        {"alone, not the rows' total", ";;;;90\n", nullptr,
         Json::array({"päta kusovníka (bunka E4: 90 bez jednotky kg, riadok bez popisu) uvádza 90, riadky dávajú 80.8 "
                      "kg (rozdiel 10.2 %)"}),
         std::nullopt, ""},
        {"a word, no unit, not the rows' total", "Summe;;;;90\n", nullptr,
         Json::array(
             {"päta kusovníka (bunka E4: 90 bez jednotky kg) uvádza 90, riadky dávajú 80.8 kg (rozdiel 10.2 %)"}),
         std::nullopt, ""},
        {"alone with kg", ";;;;80,84 kg\n", nullptr, nullptr, true, ""},
        {"alone with kg, not the rows' total", ";;;;90 kg\n", nullptr, nullptr, false, ""},
        {"a bolt by its mark, no weight", "M16x50;8 ks;Skrutka M16x50 8.8;;\nSumme;;;;80,84 kg\n",
         Json::array({"päta kusovníka sa neoverila (uvádza 80.84 kg, ale riadky bez hmotnosti: 1, prvý: riadok 4 "
                      "(pozícia M16x50))"}),
         nullptr, std::nullopt, "spojovaci"},
        {"a bolt by its size alone", "M16;8;Skrutka;;\nSumme;;;;80,84 kg\n",
         Json::array({"päta kusovníka sa neoverila (uvádza 80.84 kg, ale riadky bez hmotnosti: 1, prvý: riadok 4 "
                      "(pozícia M16))"}),
         nullptr, std::nullopt, "spojovaci"},
        {"a bolt named only by its position cell", "M16x50;8;;;0,1\nSumme;;;;81,64 kg\n", nullptr, nullptr, true,
         "spojovaci"},
    };
    QTemporaryDir tmp;
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.co);
        const Json r = np::parse_file(write(tmp, "pata.csv", hlava + p.chvost));
        EXPECT_EQ(r["n_parts"], 2);
        EXPECT_EQ(r.value("remarks", Json()), p.remarks);
        EXPECT_EQ(r.value("notes", Json()), p.notes);
        const Json& pata = r["verification"]["footer"];
        if (p.pata_ok) EXPECT_EQ(pata.value("ok", Json()), *p.pata_ok) << pata.dump();
        else
            EXPECT_TRUE(pata.is_null()) << pata.dump();
        ASSERT_EQ(r["nespracovane"].size(), std::string(p.dovod).empty() ? 0u : 1u);
        if (!std::string(p.dovod).empty()) EXPECT_EQ(r["nespracovane"][0]["dovod"], p.dovod);
    }
    // A part marked "M12" with a length but no section stays a part, its
    // empty section cell named by its place.
    const Json m = np::parse_file(write(tmp, "m12.csv", hlava + "M12;2;;500;3\n"));
    ASSERT_EQ(m["n_parts"], 3);
    EXPECT_EQ(m["parts"][2]["part"], "M12");
    EXPECT_EQ(m["parts"][2]["_errors"], Json::array({"neznámy/zlý profil: prázdna bunka C4"}));
}

// Layouts fabricators send. Assembly headings ("B1 2 Baugruppe") above
// parts whose total weight is that of one assembly: all six rows agree with
// their weights, and a row that fits neither reading is still caught. An
// assembly-quantity column multiplies a fastener's count as it does a part's.
TEST(MriezkaKusovnika, AssemblyHeadingsAndAssemblyQuantityColumns) {
    QTemporaryDir tmp;
    const QByteArray zostavy =
        "Pos;St\xC3\xBC"
        "ck;Profil;L\xC3\xA4nge;Einzelgew.;Gesamtgew.;G\xC3\xBCte\n"
        "B1;2;Baugruppe;;;;\n"
        "1;3;HEA 160;1200;36,5;109,5;S235JR\n"
        "2;4;FL 10x100;250;1,96;7,84;S235JR\n"
        "3;1;L 50x5;600;2,26;2,26;S235JR\n"
        "B2;3;Baugruppe;;;;\n"
        "4;2;IPE 200;3000;67,2;134,4;S235JR\n"
        "5;6;FL 8x80;150;0,75;4,5;S235JR\n"
        "6;1;HEA 160;800;24,3;24,3;S235JR\n";
    const Json r = np::parse_file(write(tmp, "zostavy.csv", zostavy));
    ASSERT_EQ(r["ok"], true) << r.dump();
    ASSERT_EQ(r["n_parts"], 6);
    // 2 × 3 pieces of part 1 in B1, 3 × 2 of part 4 in B2.
    EXPECT_EQ(r["parts"][0]["assembly"], "B1");
    EXPECT_EQ(r["parts"][0]["total_qty"], 6);
    EXPECT_EQ(r["parts"][3]["assembly"], "B2");
    EXPECT_EQ(r["parts"][3]["total_qty"], 6);
    EXPECT_EQ(r["verification"]["equation"]["checked"], 6);
    EXPECT_EQ(r["verification"]["equation"]["bad"], 0);
    EXPECT_EQ(r["verification"]["blocking"], false);
    // 150 kg is neither 67.2 × 2 (one assembly) nor 67.2 × 6 (all).
    QByteArray zly = zostavy;
    zly.replace("67,2;134,4", "67,2;150,0");
    const Json z = np::parse_file(write(tmp, "zly.csv", zly))["verification"];
    EXPECT_EQ(z["equation"]["bad"], 1);
    EXPECT_EQ(z["blocking"], true);
    EXPECT_EQ(z["reason"], "equation");
    EXPECT_EQ(z["equation"]["examples"][0]["part"], "4");

    const QByteArray stlpec =
        "Pos;Po\xC4\x8D"
        "et zost\xC3\xA1v;St\xC3\xBC"
        "ck;Profil;L\xC3\xA4nge;G\xC3\xBCte\n"
        "1;2;3;HEA 160;1200;S235JR\n"
        "2;2;1;IPE 200;3000;S235JR\n"
        "7;2;8;M16x50;;8.8\n";
    const Json s = np::parse_file(write(tmp, "stlpec.csv", stlpec));
    ASSERT_EQ(s["ok"], true) << s.dump();
    EXPECT_EQ(s["mapping"]["assembly_qty"], "B");
    EXPECT_EQ(s["parts"][0]["total_qty"], 6);
    ASSERT_EQ(s["nespracovane"].size(), 1u);
    EXPECT_EQ(s["nespracovane"][0]["dovod"], "spojovaci");
    EXPECT_EQ(s["nespracovane"][0]["count"], 8);
    EXPECT_EQ(s["nespracovane"][0]["total_qty"], 16);  // 2 assemblies of 8 bolts
    const order::kontrola_zakazky::Kusovnik k =
        order::kontrola_zakazky::nacitaj_kusovnik(write(tmp, "stlpec2.csv", stlpec));
    ASSERT_EQ(k.nespracovat.size(), 1u);
    EXPECT_EQ(k.nespracovat[0].pocet, 16);
}

TEST(MriezkaKusovnika, QuantitiesRepairsAndLengthsInMetres) {
    // An assembly column whose heading quantity does not multiply (no weight
    // evidence), a row whose own weights prove it does, totals stated, metres.
    const Grid g = grid_of({
        {u"Baugruppe"_s, u"Pos"_s, u"Profil"_s, u"Länge [m]"_s, u"Stück"_s, u"Gesamt Stk"_s, u"Einzelgewicht"_s,
         u"Gesamtgewicht"_s},
        {u"A1"_s, base::to_q(""), base::to_q(""), base::to_q(""), 4, base::to_q(""), base::to_q(""), base::to_q("")},
        {base::to_q(""), u"p1"_s, u"HEA 100"_s, 6.1, 2, base::to_q(""), 10.0, 80.0},
        {base::to_q(""), u"p2"_s, u"HEA 100"_s, 6100, 2, 10, 10.0, 100.0},
        {base::to_q(""), u"p3"_s, u"HEA 100"_s, 0, 3, 10, 10.0, 100.0},
        {base::to_q(""), u"p4"_s, u"HEA 100"_s, 2.5, 4, u"7,5"_s, 10.0, 40.0},
        // 10 × 0.2 × 4 = 8 would be the repair, but 0.2 × 4 pieces is no whole piece: the row stays as read
        {base::to_q(""), u"p5"_s, u"HEA 100"_s, 2.5, 0.2, base::to_q(""), 10.0, 8.0},
    });
    const Json r = np::parse_grid(g, u"Stückliste"_s);
    ASSERT_EQ(r["ok"], true) << r.dump();
    EXPECT_EQ(r["file"], "Stückliste");  // no file name: the sheet's
    EXPECT_EQ(r["mapping"]["assembly"], "A");
    EXPECT_EQ(r["mapping"]["total"], "F");
    const Json& p = r["parts"];
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[4]["_qty_repaired"], nullptr);
    EXPECT_EQ(p[4]["total_qty"], 0.2);
    EXPECT_EQ(p[4]["assembly_qty"], 1);
    EXPECT_EQ(p[0]["length"], 6100.0);
    EXPECT_EQ(p[0]["total_qty"], 8);
    EXPECT_EQ(p[0]["assembly_qty"], 4);
    EXPECT_EQ(p[0]["_qty_repaired"], parser_grid_J(R"({"from": 2, "to": 8})"));
    // 6100 under a heading in metres is 6.1 km, no part: named, never taken
    // for millimetres by its size.
    EXPECT_EQ(p[1]["length"], 6100000.0);
    EXPECT_EQ(
        p[1]["_errors"],
        parser_grid_J(R"j(["zlá dĺžka: 6100 v m je 6100000 mm, dĺžka, akú diel nemá (stĺpec v m) (bunka D4)"])j"));
    EXPECT_EQ(p[1]["total_qty"], 10);
    EXPECT_EQ(p[1]["assembly_qty"], 5);
    EXPECT_EQ(p[1]["_aq_explicit"], true);
    EXPECT_EQ(p[2]["length"], 0);        // 0 is not converted
    EXPECT_EQ(p[2]["assembly_qty"], 3);  // 10 / 3 rounded
    EXPECT_EQ(p[3]["total_qty"], 4);     // 7,5 is no total
    EXPECT_EQ(p[3]["_qty_repaired"], nullptr);
    EXPECT_EQ(r["verification"]["repaired"],
              parser_grid_J(R"([{"assembly": "A1", "part": "p1", "profile": "HEA 100", "from": 2, "to": 8}])"));
}

TEST(MriezkaKusovnika, LayoutsThatAreNoBill) {
    const Json e = np::parse_grid({}, u"S"_s, u"f.xlsx"_s);
    EXPECT_EQ(e, parser_grid_J(R"({"file": "f.xlsx", "sheet": "S", "n_rows": 0, "ok": false,
                       "error": "Nenašiel som stĺpce profil+dĺžka podľa hodnôt (neznámy/nepodporovaný layout).", "parts": []})"));
    // 40 title rows push the header beyond the rows that are tried.
    Grid g;
    for (int i = 0; i < 40; ++i) g.push_back({u"Titel"_s});
    g.push_back({u"Pos"_s, u"Profil"_s, u"Länge"_s});
    g.push_back({1, u"HEA 100"_s, 1000});
    EXPECT_EQ(np::find_best_layout(g), std::nullopt);
    g.erase(g.begin(), g.begin() + 2);
    const auto lay = np::find_best_layout(g);
    ASSERT_TRUE(lay);
    EXPECT_EQ(lay->data_start, 39);
}

TEST(MriezkaKusovnika, RealExcelSampleHasNoBill) {
    VELBRANT_REQUIRE_FIXTURE(path, "SectionSteelCalculationTool/Resources/Testing Sample.xlsx");
    const Json r = np::parse_file(path);
    EXPECT_EQ(r, parser_grid_J(R"({"file": "Testing Sample.xlsx", "sheet": "Sheet1", "n_rows": 59, "ok": false,
                       "error": "Nenašiel som stĺpce profil+dĺžka podľa hodnôt (neznámy/nepodporovaný layout).", "parts": []})"));
    EXPECT_EQ(order::kontrola_zakazky::nacitaj_kusovnik(path).chyba,
              u"V súbore som nenašiel kusovník (stĺpce profil a dĺžka)."_s);
}

TEST(MriezkaKusovnika, BillThroughTheOrderCheck) {
    QTemporaryDir tmp;
    const order::kontrola_zakazky::Kusovnik k = order::kontrola_zakazky::nacitaj_kusovnik(write(tmp, "bill.csv", BILL));
    EXPECT_EQ(k.chyba, QString());
    ASSERT_EQ(k.diely.size(), 4u);
    EXPECT_EQ(k.diely[0].pozicia, u"1"_s);
    EXPECT_EQ(k.diely[0].pocet, 4);
    EXPECT_EQ(k.diely[0].zostavy, QStringList{u"BG1 ×2"_s});
    EXPECT_EQ(k.diely[3].dlzka, 600.5);
    ASSERT_EQ(k.nespracovat.size(), 2u);
    EXPECT_EQ(k.nespracovat[1].dovod, u"spojovaci"_s);
    EXPECT_EQ(order::kontrola_zakazky::nacitaj_kusovnik(write(tmp, "bill.pdf", "%PDF-1.4")).chyba,
              u"PDF kusovník: chýba knižnica pdfplumber."_s);
}

// A generated bill of `n` rows and 30 columns written with libxlsxwriter.
QString big_bill(const QString& path, int n, bool stray) {
    lxw_workbook* wb = workbook_new(path.toLocal8Bit().constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Stückliste");
    const char* h[] = {"Pos.", "Profil", "Länge", "Stück", "Gewicht", "Güte"};
    for (int c = 0; c < 30; ++c)
        worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), c < 6 ? h[c] : "Info", nullptr);
    const char* prof[] = {"HEA 160", "IPE 200", "L 50x5", "FL 10x100", "RHS 100x50x4"};
    for (int r = 1; r <= n; ++r) {
        worksheet_write_number(ws, static_cast<lxw_row_t>(r), 0, r, nullptr);
        worksheet_write_string(ws, static_cast<lxw_row_t>(r), 1, prof[r % 5], nullptr);
        worksheet_write_number(ws, static_cast<lxw_row_t>(r), 2, 1000 + r % 900, nullptr);
        worksheet_write_number(ws, static_cast<lxw_row_t>(r), 3, 1 + r % 4, nullptr);
        worksheet_write_number(ws, static_cast<lxw_row_t>(r), 4, 12.5, nullptr);
        worksheet_write_string(ws, static_cast<lxw_row_t>(r), 5, "S235JR", nullptr);
        for (int c = 6; c < 30; ++c)
            worksheet_write_string(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), "x", nullptr);
        if (stray && r <= 50) worksheet_write_number(ws, static_cast<lxw_row_t>(r), 16383, 1, nullptr);
    }
    workbook_close(wb);
    return path;
}

// Work grows with the bill, not faster: four times the rows within six times
// the processor time (best of three), for a plain 30-column bill and for one
// whose first 50 rows carry a stray value in column XFD; the stray column
// adds one column to the sample, not sixteen thousand.
TEST(MriezkaKusovnika, LargeBillsInLinearWork) {
    QTemporaryDir tmp;
    for (const auto& [stray, n] : std::vector<std::pair<bool, int>>{{false, 1250}, {true, 300}}) {
        const QString paths[] = {
            big_bill(tmp.filePath(QStringLiteral("%1_%2.xlsx").arg(stray).arg(n)), n, stray),
            big_bill(tmp.filePath(QStringLiteral("%1_%2.xlsx").arg(stray).arg(4 * n)), 4 * n, stray)};
        Json parts[2];
        const testsupport::Growth g = testsupport::growth([&](int k) {
            const int i = k == 1 ? 0 : 1;
            parts[i] = np::parse_file(paths[i])["n_parts"];
        });
        EXPECT_EQ(parts[0], n);
        EXPECT_EQ(parts[1], 4 * n);
        EXPECT_TRUE(testsupport::grows_linearly(g)) << (stray ? "stray" : "plain");
    }
    const std::vector<np::Sheet> s = np::load_sheets(big_bill(tmp.filePath(QStringLiteral("sample.xlsx")), 300, true));
    EXPECT_EQ(np::_columns_from(s[0].rows, 1, 16384).size(), 31u);
}

}  // namespace

namespace {

// Lines as Python's print of the same report writes them (the expected
// texts were produced by Python's repr, ljust and str.format).
TEST(MriezkaKusovnika, ConsoleReport) {
    const Json fail =
        parser_grid_J(R"({"file": "a.xlsx", "sheet": "S", "n_rows": 3, "ok": false, "error": "zlé", "parts": []})");
    EXPECT_EQ(np::report_text(fail), u"\n=== a.xlsx  (hárok: S, riadkov: 3) ===\n  \u274C zlé\n"_s);
    Json rep = parser_grid_J(R"({"file": "b.csv", "sheet": "b.csv", "n_rows": 30, "data_start_row": 2,
                     "mapping": {"profile": "B", "length": "C"}, "scores": {"profile": 0.8, "length": 1.0},
                     "ok": true, "parts": [], "n_parts": 26, "n_ok": 25, "n_issues": 1})");
    rep["parts"].push_back(parser_grid_J(
        R"({"assembly": "A1", "assembly_qty": 2, "part": 1087, "profile": "IPE200", "length": 6000, "count": 1,
                                "total_qty": 2, "material": "S235JR", "material_class": "S235", "weight": 134.4, "_issues": []})"));
    rep["parts"].push_back(parser_grid_J(
        R"({"assembly": null, "assembly_qty": 1, "part": "it's", "profile": "HEA 1000 x 300 x 20 x 40", "length": "6,1",
                                "count": null, "total_qty": null, "material": "X", "material_class": null, "weight": null,
                                "_issues": ["a", "b"]})"));
    for (int i = 2; i < 26; ++i) rep["parts"].push_back(rep["parts"][0]);
    const QStringList lines = np::report_text(rep).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 1 + 1 + 4 + 25 + 1 + 1);
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines[1], u"=== b.csv  (hárok: b.csv, riadkov: 30) ==="_s);
    EXPECT_EQ(lines[2], u"  dáta od riadku: 2"_s);
    EXPECT_EQ(lines[3], u"  mapovanie stĺpcov (podľa HODNÔT): {'profile': 'B', 'length': 'C'}"_s);
    EXPECT_EQ(lines[4], u"  istoty: {'profile': 0.8, 'length': 1.0}"_s);
    EXPECT_EQ(lines[5], u"  dielov: 26  |  OK: 25  |  s problémom: 1"_s);
    EXPECT_EQ(
        lines[6],
        u"     1. zostava='A1'      ×2 diel=1087     profil='IPE200'       dĺžka=6000     ks/zost=1    spolu=2    "
        u"mat='S235JR'  trieda='S235' hmot=134.4"_s);
    EXPECT_EQ(
        lines[7],
        u"     2. zostava=None      ×1 diel=\"it's\"   profil='HEA 1000 x 300 x 20 x 40' dĺžka='6,1'    ks/zost=None "
        u"spolu=None mat='X'       trieda=None   hmot=None  \u26A0\uFE0F a; b"_s);
    EXPECT_TRUE(lines[30].startsWith(u"    25. "_s));
    EXPECT_EQ(lines[31], u"   … (+1 ďalších)"_s);
    rep["n_parts"] = 25;
    EXPECT_FALSE(np::report_text(rep).contains(u"ďalších"_s));
}

}  // namespace
namespace {

// Column grids of a header row and data rows, built column by column.
Grid columns(const std::vector<std::pair<const char*, std::vector<Cell>>>& cols) {
    size_t n = 0;
    for (const auto& c : cols) n = std::max(n, c.second.size());
    Grid g(n + 1);
    for (const auto& [h, vals] : cols) {
        g[0].emplace_back(base::to_q(h));
        for (size_t i = 0; i < n; ++i) g[i + 1].push_back(i < vals.size() ? vals[i] : Cell(base::to_q("")));
    }
    return g;
}

std::vector<Cell> rep(std::initializer_list<Cell> v, int times) {
    std::vector<Cell> out;
    for (int k = 0; k < times; ++k) out.insert(out.end(), v.begin(), v.end());
    return out;
}

std::map<QString, int> as_map(const np::Roles& r) { return std::map<QString, int>(r.begin(), r.end()); }

TEST(StlpceKusovnika, RolesFromHeadersValuesAndMagnitudes) {
    const std::vector<Cell> profiles = rep({u"HEA 100"_s, u"IPE 200"_s}, 5);
    const std::vector<Cell> lengths = rep({1200, 6000}, 5);
    const std::vector<Cell> counts = rep({1, 2}, 5);
    const std::vector<Cell> blank(10, Cell(base::to_q("")));
    const std::vector<Cell> grades = rep({u"S235JR"_s, u"S355J2"_s}, 5);
    const std::vector<Cell> half = rep({u"HEA 100"_s, u"Rohr ab"_s}, 5);  // half the values are sections
    const std::vector<Cell> less = {u"HEA 100"_s, u"HEA 100"_s, u"HEA 100"_s, u"HEA 100"_s, u"x"_s,
                                    u"x"_s,       u"x"_s,       u"x"_s,       u"x"_s};
    const std::vector<Cell> kg = rep({12.35, 7.5}, 5);
    const struct {
        const char* co;
        std::vector<std::pair<const char*, std::vector<Cell>>> cols;
        std::map<QString, int> roles;
    } pripady[] = {
        {"two equal section columns: the lower index",
         {{"a", profiles}, {"b", profiles}, {"c", lengths}},
         {{"profile", 0}, {"length", 2}}},
        {"a headed column with half its values wins over a full one",
         {{"x", profiles}, {"Profil", half}, {"Länge", lengths}},
         {{"profile", 1}, {"length", 2}}},
        {"below half: the full column",
         {{"x", profiles}, {"Profil", less}, {"Länge", lengths}},
         {{"profile", 0}, {"length", 2}}},
        {"the section column is never the grade",
         {{"Güte", profiles}, {"y", grades}, {"Länge", lengths}},
         {{"profile", 0}, {"material", 1}, {"length", 2}}},
        {"a part heading over the grade column stays without role",
         {{"Profil", profiles}, {"Pos", grades}, {"Länge", lengths}},
         {{"profile", 0}, {"material", 1}, {"length", 2}}},
        // (the weights, no whole numbers of pieces, are no count by their magnitude either)
        {"assembly quantity over weights: none; over an empty column: taken",
         {{"Profil", profiles}, {"Anzahl Baugruppen", kg}, {"Länge", lengths}, {"Gesamt Stk", blank}},
         {{"profile", 0}, {"total", 3}, {"length", 2}}},
        {"counts with their unit words are the count, weights beside them none",
         {{"Profil", profiles}, {"a", kg}, {"b", lengths}, {"c", rep({u"2 Stk"_s, u"1 ks"_s}, 5)}},
         {{"profile", 0}, {"length", 2}, {"count", 3}}},
        {"a weight heading over sections: no weight",
         {{"Profil", profiles}, {"Gewicht", profiles}, {"Länge", lengths}},
         {{"profile", 0}, {"length", 2}}},
        {"magnitudes: 6000 the length, 2 the count",
         {{"Profil", profiles}, {"a", rep({6000}, 10)}, {"b", rep({45}, 10)}, {"c", rep({2}, 10)}},
         {{"profile", 0}, {"length", 1}, {"count", 3}}},
        {"one numeric candidate is the length",
         {{"Profil", profiles}, {"a", lengths}},
         {{"profile", 0}, {"length", 1}}},
        {"equal medians: length the higher index, count the lower",
         {{"Profil", profiles}, {"a", counts}, {"b", counts}},
         {{"profile", 0}, {"length", 2}, {"count", 1}}},
        {"length by header, count the smallest free median",
         {{"Profil", profiles}, {"Länge", lengths}, {"a", rep({40}, 10)}, {"b", counts}},
         {{"profile", 0}, {"length", 1}, {"count", 3}}},
        {"a blank grid: only headed identifier and section columns",
         {{"Profil", blank}, {"Pos", blank}, {"Länge", blank}, {"Gesamt Stk", blank}},
         {{"profile", 0}, {"part", 1}, {"total", 3}}},
    };
    for (const auto& p : pripady) {
        const Grid g = columns(p.cols);
        const np::Combined c = np::_combine_roles(g, 1, static_cast<int>(p.cols.size()));
        EXPECT_EQ(as_map(c.roles), p.roles) << p.co;
    }
    // Order of assignment: value-strong, identifiers, class, quantities, numbers.
    const Grid g =
        columns({{"Pos", counts}, {"Länge", lengths}, {"Profil", profiles}, {"Güte", grades}, {"Stück", counts}});
    const np::Combined c = np::_combine_roles(g, 1, 5);
    QStringList order;
    for (const auto& [r, i] : c.roles) order << r;
    EXPECT_EQ(order, (QStringList{"profile", "material", "part", "length", "count"}));
}

TEST(StlpceKusovnika, HeaderPreferenceAssemblyInferenceAndLayout) {
    // A part heading over an empty column loses to one over numbered cells.
    const np::Row header{u"PARTNO."_s, u"Pos."_s, u"Profil"_s};
    const np::Cols cols{{1, rep({1, 2}, 3)}, {2, rep({u"HEA 100"_s}, 6)}};
    EXPECT_EQ(as_map(np::_header_roles_prefer_data(header, cols)),
              (std::map<QString, int>{{"part", 1}, {"profile", 2}}));
    // A total-weight heading gives way to a per-piece weight with data, and takes the role without one.
    const np::Row w{u"Gesamtgewicht"_s, u"Einzelgewicht"_s};
    EXPECT_EQ(as_map(np::_header_roles_prefer_data(w, {{0, {1.5}}, {1, {0.5}}})),
              (std::map<QString, int>{{"weight", 1}}));
    EXPECT_EQ(as_map(np::_header_roles_prefer_data(w, {{0, {1.5}}})), (std::map<QString, int>{{"weight", 0}}));
    // Group column: 0.7 of the cells without length and 0.5 marks, both inclusive.
    const std::vector<Cell> vals{u"D1"_s, u"D2"_s, u"D3"_s, u"D4"_s, u"D5"_s, u"x"_s, u"y"_s, u"z"_s, u"w"_s, u"v"_s};
    std::vector<Cell> len(10, Cell(base::to_q("")));
    for (int i : {0, 1, 2}) len[static_cast<size_t>(i)] = Cell(1000);
    EXPECT_TRUE(np::_looks_like_group_col(vals, len));
    len[3] = Cell(1000);
    EXPECT_FALSE(np::_looks_like_group_col(vals, len));
    EXPECT_FALSE(np::_looks_like_group_col({base::to_q(""), Cell()}, {}));
    // Assembly inferred from a second part heading whose marks stand on rows without length.
    const Grid g =
        columns({{"Teil", {base::to_q(""), u"P1"_s, u"P2"_s, base::to_q(""), u"P3"_s, u"P4"_s}},
                 {"Pos", {u"D1"_s, base::to_q(""), base::to_q(""), u"D2"_s, base::to_q(""), base::to_q("")}},
                 {"Profil", {base::to_q(""), u"HEA 100"_s, u"IPE 200"_s, base::to_q(""), u"HEA 100"_s, u"IPE 200"_s}},
                 {"Länge", {base::to_q(""), 1000, 2000, base::to_q(""), 1500, 3000}}});
    const np::Combined c = np::_combine_roles(g, 1, 4);
    EXPECT_EQ(np::role_of(c.roles, u"part"_s), 0);
    EXPECT_EQ(np::role_of(c.roles, u"assembly"_s), 1);
    const Json r = np::parse_grid(g);
    ASSERT_EQ(r["n_parts"], 4);
    EXPECT_EQ(r["parts"][0]["assembly"], "D1");
    EXPECT_EQ(r["parts"][3]["assembly"], "D2");
    // Layouts: a header at row 2 under two rows of nothing wins over the part rows below.
    const Grid lay = grid_of({{u"Firma"_s},
                              {u"Projekt"_s},
                              {u"Pos"_s, u"Profil"_s, u"Länge"_s},
                              {1, u"HEA 100"_s, 1000},
                              {2, u"IPE 200"_s, 2000}});
    EXPECT_EQ(np::find_best_layout(lay)->data_start, 3);
    // Part rows only: the earliest start that finds the most roles by value.
    const Grid only = grid_of({{1, u"HEA 100"_s, 1000}, {2, u"IPE 200"_s, 2000}, {3, u"HEA 100"_s, 3000}});
    EXPECT_EQ(np::find_best_layout(only)->data_start, 0);
    // Sections the catalogue does not know, under a heading that names them.
    const Grid unknown =
        grid_of({{u"Pos"_s, u"Profil"_s, u"Länge"_s}, {1, u"Sonder 17"_s, 1000}, {2, u"Sonder 18"_s, 2000}});
    EXPECT_EQ(np::find_best_layout(unknown)->data_start, 1);
    EXPECT_EQ(np::find_best_layout(grid_of({{u"a"_s}, {u"b"_s}, {u"c"_s}})), std::nullopt);
}

TEST(StlpceKusovnika, ExplodedExportsAndTotalWeightColumns) {
    const np::Roles roles{{u"part"_s, 0}, {u"length"_s, 1}, {u"material"_s, 2}, {u"weight"_s, 3}};
    auto cols = [](std::vector<Cell> part, std::vector<Cell> len, std::vector<Cell> mat, std::vector<Cell> w) {
        return np::Cols{{0, part}, {1, len}, {2, mat}, {3, w}};
    };
    // Two summary rows (capital mark, a length, neither grade nor weight) make an exploded export; one does not.
    EXPECT_TRUE(
        np::_detect_exploded(cols({u"A11"_s, u"b3"_s, u"B27"_s}, {1000, 1000, 2000},
                                  {base::to_q(""), u"S235"_s, base::to_q("")}, {base::to_q(""), 12.3, base::to_q("")}),
                             roles));
    EXPECT_FALSE(
        np::_detect_exploded(cols({u"A11"_s, u"b3"_s, u"b4"_s}, {1000, 1000, 2000},
                                  {base::to_q(""), u"S235"_s, base::to_q("")}, {base::to_q(""), 12.3, base::to_q("")}),
                             roles));
    // A capital mark with a weight, or without a length, is no summary row.
    EXPECT_FALSE(np::_detect_exploded(
        cols({u"A11"_s, u"B27"_s}, {1000, base::to_q("")}, {base::to_q(""), base::to_q("")}, {12.3, base::to_q("")}),
        roles));
    EXPECT_FALSE(np::_detect_exploded(
        cols({u"A11"_s, u"B27"_s}, {1000, 2000}, {base::to_q(""), base::to_q("")}, {base::to_q(""), base::to_q("")}),
        {{u"part"_s, 0}, {u"length"_s, 1}}));
    // The total-weight column: not the mapped weight, the leftmost of two.
    const np::Row h{u"Gesamtgewicht"_s, u"Gewicht"_s, u"Gesamtgewicht kg"_s, u"Ges. Gewicht"_s};
    EXPECT_EQ(np::_find_total_weight_col(h, {{u"weight"_s, 1}}), 0);
    EXPECT_EQ(np::_find_total_weight_col(h, {{u"weight"_s, 0}}), 2);
    EXPECT_EQ(np::_find_total_weight_col({}, {{u"weight"_s, 0}}), std::nullopt);
    EXPECT_EQ(np::_find_total_weight_col({u"Gesamtgewicht"_s}, {{u"weight"_s, 0}}), std::nullopt);
}

}  // namespace

namespace {

// A workbook of the given sheets, each a list of rows of texts and numbers.
QString workbook(const QString& path,
                 const std::vector<std::pair<const char*, std::vector<std::vector<Cell>>>>& sheets) {
    lxw_workbook* wb = workbook_new(path.toLocal8Bit().constData());
    for (const auto& [title, rows] : sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, title);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const Cell& v = rows[r][c];
                if (v.kind == Cell::Kind::Str)
                    worksheet_write_string(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                           v.s.toUtf8().constData(), nullptr);
                else
                    worksheet_write_number(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                           v.kind == Cell::Kind::Int ? static_cast<double>(v.i) : v.f, nullptr);
            }
    }
    workbook_close(wb);
    return path;
}

TEST(MriezkaKusovnika, SheetChoiceOfTheFileEntry) {
    QTemporaryDir tmp;
    const std::vector<std::vector<Cell>> cover{{u"Zákazka 117"_s}, {u"Kunde"_s}};
    const Cell pos = u"Pos"_s, prof = u"Profil"_s, len = u"Länge"_s, stk = u"Stück"_s;
    const std::vector<std::vector<Cell>> five{{pos, prof, len, stk},      {1, u"HEA 100"_s, 1000, 2},
                                              {2, u"IPE 200"_s, 2000, 1}, {3, u"HEA 100"_s, 1500, 4},
                                              {4, u"IPE 200"_s, 2500, 1}, {5, u"L 50x5"_s, 600, 8}};
    const std::vector<std::vector<Cell>> two{
        {pos, prof, len, stk}, {1, u"HEA 100"_s, 1000, 2}, {2, u"IPE 200"_s, 2000, 1}};
    // Only the heading: a layout is found from it, but no row is a part.
    const std::vector<std::vector<Cell>> none{{pos, prof, len, stk},
                                              {u"Baugruppe 1"_s, base::to_q(""), base::to_q(""), base::to_q("")}};
    // Positions and lengths but no counts, and counts but no positions: no bill.
    const std::vector<std::vector<Cell>> no_count{
        {pos, prof, len}, {1, u"HEA 100"_s, 1000}, {2, u"IPE 200"_s, 2000}, {3, u"HEA 100"_s, 1500}};
    const std::vector<std::vector<Cell>> no_pos{{prof, len, stk}, {u"HEA 100"_s, 1000, 2}, {u"IPE 200"_s, 2000, 1}};
    const struct {
        const char* co;
        std::vector<std::pair<const char*, std::vector<std::vector<Cell>>>> sheets;
        const char* sheet;
        bool ok;
        int n_parts;
    } pripady[] = {
        {"a cover sheet first: the parts list", {{"Titel", cover}, {"Teile", five}}, "Teile", true, 5},
        {"equal parts: the earlier sheet", {{"A", two}, {"B", two}}, "A", true, 2},
        {"more parts later", {{"A", two}, {"B", five}}, "B", true, 5},
        {"no layout anywhere: the first sheet's failure", {{"Titel", cover}, {"Notiz", cover}}, "Titel", false, 0},
        {"a bill beside sheets without positions or counts",
         {{"Typen", no_count}, {"Teile", two}, {"Mengen", no_pos}},
         "Teile",
         true,
         2},
        {"no sheet with positions and counts: no bill",
         {{"Titel", cover}, {"Typen", no_count}, {"Mengen", no_pos}},
         "Typen",
         false,
         0},
    };
    int n = 0;
    for (const auto& p : pripady) {
        const QString path = workbook(tmp.filePath(QStringLiteral("w%1.xlsx").arg(n++)), p.sheets);
        const Json r = np::parse_file(path);
        EXPECT_EQ(r["sheet"], p.sheet) << p.co;
        EXPECT_EQ(r["ok"], p.ok) << p.co;
        if (p.ok) EXPECT_EQ(r["n_parts"], p.n_parts) << p.co;
        EXPECT_EQ(r["file"], QStringLiteral("w%1.xlsx").arg(n - 1).toStdString()) << p.co;
        if (!p.ok && std::string(p.sheet) == "Typen") {
            EXPECT_EQ(r["error"], np::NOT_A_BILL) << p.co;
        }
    }
    // A first sheet with a layout and no part is kept over a later one without layout.
    const Json first = np::parse_file(workbook(tmp.filePath(QStringLiteral("n.xlsx")), {{"A", none}, {"B", cover}}));
    EXPECT_EQ(first["sheet"], "A");
    EXPECT_EQ(first["ok"], true);
    EXPECT_EQ(first["n_parts"], 0);
    // A PDF is no file for this entry.
    EXPECT_THROW(np::parse_file(tmp.filePath(QStringLiteral("x.pdf"))), base::ValueError);
    // No sheets at all: the failure report of an empty grid.
    EXPECT_EQ(np::parse_file(write(tmp, "empty.csv", "")),
              parser_grid_J(R"({"file": "empty.csv", "sheet": "empty.csv", "n_rows": 0, "ok": false,
        "error": "Nenašiel som stĺpce profil+dĺžka podľa hodnôt (neznámy/nepodporovaný layout).", "parts": []})"));
}

}  // namespace

}  // namespace parser_grid_test
