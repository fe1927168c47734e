// Structured PDF bills from their table rows: headings, numbers, tube
// designations, assembly and part rows, the footer, the weight check and the
// report as a whole; the file entry with a table reader that fails and
// without one.

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include <QTemporaryDir>

#include "base/errors.hpp"
#include "base/text.hpp"
#include "order/kusovnik_parser/parser/parser.hpp"
#include "order/kusovnik_parser/pdf_kusovnik.hpp"
#include "order/kusovnik_parser/pdf_kusovnik_detail.hpp"
#include "order/kusovnik_parser/tests/stdout_capture.hpp"
#include "testsupport/qt_print.hpp"

using base::Json;
using order::kusovnik_parser::Cell;

namespace pdf_kusovnik_test {

namespace {

using namespace Qt::StringLiterals;

Json pdf_kusovnik_J(const char* s) { return Json::parse(s); }

std::vector<Cell> pdf_kusovnik_R(std::initializer_list<const char*> cells) {
    std::vector<Cell> r;
    for (const char* c : cells) r.emplace_back(base::to_q(c));
    return r;
}
QStringList pdf_kusovnik_L(std::initializer_list<const char*> cells) {
    QStringList r;
    for (const char* c : cells) r << base::to_q(c);
    return r;
}

TEST(PdfKusovnik, HeadingsNumbersAndTubes) {
    EXPECT_EQ(
        order::kusovnik_parser::_header_index(
            pdf_kusovnik_R({"Pos.", "Stück", "Profil", "Güte", "Länge", "Gewicht", "Ges.Gew."})),
        (std::map<QString, int>{
            {"pos", 0}, {"qty", 1}, {"profile", 2}, {"grade", 3}, {"length", 4}, {"weight", 5}, {"total_weight", 6}}));
    EXPECT_EQ(
        order::kusovnik_parser::_header_index(
            pdf_kusovnik_R({"Ges. Gew.", "x", "Position", "Pos", "STK", "GUETE", "Laenge", "Profil", "GEWICHT"})),
        (std::map<QString, int>{
            {"pos", 2}, {"qty", 4}, {"profile", 7}, {"grade", 5}, {"length", 6}, {"weight", 8}, {"total_weight", 0}}));
    EXPECT_TRUE(order::kusovnik_parser::_header_index(
        pdf_kusovnik_R({"Pos.", "STÜCK", "Profil", "GÜTE", "LÄNGE", "Gewicht", "Ges.\nGew."})));
    // A parts list of fewer columns or other words: its roles by the bill
    // vocabulary; a position, a count, a section and a length are needed.
    EXPECT_EQ(
        order::kusovnik_parser::_header_index(pdf_kusovnik_R({"Pos.", "Stück", "Profil", "Güte", "Länge", "Gewicht"})),
        (std::map<QString, int>{{"pos", 0}, {"qty", 1}, {"profile", 2}, {"grade", 3}, {"length", 4}, {"weight", 5}}));
    EXPECT_EQ(order::kusovnik_parser::_header_index(
                  pdf_kusovnik_R({"Pos.", "Stück", "Profil", "Güte", "Länge", "Gesamtgewicht"})),
              (std::map<QString, int>{
                  {"pos", 0}, {"qty", 1}, {"profile", 2}, {"grade", 3}, {"length", 4}, {"total_weight", 5}}));
    EXPECT_EQ(
        order::kusovnik_parser::_header_index(
            pdf_kusovnik_R({"Tétel", "Db", "Szelvény", "Anyagminőség", "Hossz", "Tömeg", "Össztömeg"})),
        (std::map<QString, int>{
            {"pos", 0}, {"qty", 1}, {"profile", 2}, {"grade", 3}, {"length", 4}, {"weight", 5}, {"total_weight", 6}}));
    EXPECT_FALSE(order::kusovnik_parser::_header_index(pdf_kusovnik_R({"Pos.", "Stück", "Güte", "Länge", "Gewicht"})));
    EXPECT_FALSE(order::kusovnik_parser::_header_index(
        pdf_kusovnik_R({"101", "2", "HEA200", "S235JR", "1500", "21,1", "42,2"})));
    const std::pair<const char*, std::optional<double>> cisla[] = {
        {"1 234,5", 1234.5}, {"12,0", 12.0}, {"", std::nullopt}, {"-", std::nullopt}, {"1.234,5", std::nullopt}, {" .5 ", 0.5},
        {"5.", 5.0},         {"1e3", 1000.0}, {"inf", std::nullopt}, {"1_000", std::nullopt}};
    for (const auto& [t, v] : cisla) EXPECT_EQ(order::kusovnik_parser::_num(Cell(base::to_q(t))), v) << t;
    EXPECT_EQ(order::kusovnik_parser::_num(Cell()), std::nullopt);
    EXPECT_EQ(order::kusovnik_parser::_norm_pdf(Cell(u"  STÜCK\n pro\tTeil "_s)), u"stück pro teil"_s);
    const std::pair<const char*, const char*> rury[] = {
        {"FRR120*60*4", "RHS120x60x4"},   {"QRO 100 x 100 x 5", "SHS100x100x5"}, {"rhs120X60X4", "RHS120x60x4"},
        {"RHS100x100x5", "SHS100x100x5"}, {"SHS120x60x4", "RHS120x60x4"},       {"RRW120x80x5,5", "RHS120x80x5.5"},
        {"VKR 100.0×100×4", "SHS100x100x4"}, {"  HEA200 ", "HEA200"},            {"RHS120x60", "RHS120x60"},
        {"RHS120x60x4 S355", "RHS120x60x4 S355"}};
    for (const auto& [a, b] : rury)
        EXPECT_EQ(order::kusovnik_parser::normalize_profile(Cell(base::to_q(a))), base::to_q(b)) << a;
    EXPECT_EQ(order::kusovnik_parser::normalize_profile(Cell()), QString());
}

const std::vector<QStringList> PRIKLAD{
    pdf_kusovnik_L({"Pos.", "Stück", "Profil", "Güte", "Länge", "Gewicht", "Ges.Gew."}),
    pdf_kusovnik_L({"B1", "3", "", "", "", "100", ""}),
    pdf_kusovnik_L({"101", "2", "HEA200", "S235JR", "1500", "21,1", "42,2"}),
    pdf_kusovnik_L({"102", "1", "FRR120*60*4", "S355J2H", "2000,4", "", "57,8"}),
    pdf_kusovnik_L({"Gesamtgewicht", "", "", "", "", "", "300"}),
};

TEST(PdfKusovnik, WorkedExampleAsAWholeReport) {
    const std::optional<Json> r = order::kusovnik_parser::parse_rows(PRIKLAD, u"stueckliste.pdf"_s);
    ASSERT_TRUE(r);
    // 21.1 × 6 + 57.8 × 3 = 126.6 + 173.4 = 300: the footer agrees exactly, the assembly too;
    // 101 states both weights, 21.1 × 2 = 42.2, and is checked beside the assembly.
    EXPECT_EQ(*r, pdf_kusovnik_J(R"({"ok": true, "file": "stueckliste.pdf", "parts": [
        {"assembly": "B1", "assembly_qty": 3, "part": "101", "profile": "HEA200", "length": 1500, "length_unit": "mm", "count": 2,
         "total_qty": 6, "material": "S235JR", "material_class": "S235", "weight": 21.1, "_piece_weight": 21.1,
         "_total_weight": 42.2, "_errors": [], "_issues": []},
        {"assembly": "B1", "assembly_qty": 3, "part": "102", "profile": "RHS120x60x4", "length": 2000, "length_unit": "mm", "count": 1,
         "total_qty": 3, "material": "S355J2H", "material_class": "S355", "weight": 57.8, "_errors": [], "_issues": []}],
      "nespracovane": [], "_ucet": {"riadky": [1, 2, 3, 4, 5]},
      "n_parts": 2, "n_ok": 2, "n_issues": 0, "n_warnings": 0,
      "mapping": {"pos": "0", "qty": "1", "profile": "2", "grade": "3", "length": "4", "weight": "5", "total_weight": "6"},
      "detected_format": "structured_pdf",
      "verification": {"equation": {"checked": 2, "bad": 0, "examples": []}, "repaired": [],
                       "footer": {"footer_kg": 300.0, "parts_kg": 300.0, "rel_diff": 0.0, "ok": true}, "blocking": false, "reason": null}})"));
}

TEST(PdfKusovnik, RowsAssembliesFooterAndCheck) {
    // Parts before the first assembly, a weight-0 assembly, rows whose count,
    // position or length cannot be read, lengths rounded to even.
    const std::vector<QStringList> rows{
        pdf_kusovnik_L({"vorab", "1", "L 50x5", "S235", "1234,5", "", "2,0"}),
        pdf_kusovnik_L({"Pos.", "Stück", "Profil", "Güte", "Länge", "Gewicht", "Ges.Gew."}),
        pdf_kusovnik_L({"P0", "1", "FL 10", "", "1235,5", "", ""}),  // no grade and no weight: a part without grade
        pdf_kusovnik_L({"B0", "2", "", "", "", "0", ""}),            // weight 0: an assembly
        pdf_kusovnik_L({"x", "0", "HEA100", "S235", "100", "", "1"}),
        pdf_kusovnik_L({"x", "2,5", "HEA100", "S235", "100", "", "1"}),
        pdf_kusovnik_L({"", "1", "HEA100", "S235", "100", "", "1"}),
        pdf_kusovnik_L({"y", "1", "HEA100", "S235", "0", "", "1"}),
        pdf_kusovnik_L({"y", "1e999", "HEA100", "S235", "100", "", "1"}),  // a count beyond any whole number
        pdf_kusovnik_L({"z", "1", "HEA100", "S235", "-5", "", ""}),
        pdf_kusovnik_L({"Pos.", "Stück", "Profil", "Güte", "Länge", "Gewicht", "Ges.Gew."}),  // the next page's heading
        pdf_kusovnik_L({"GESAMTGEWICHT:", "0", "312,4"}),
        pdf_kusovnik_L({"Summe Gesamtgewicht", "", "999"}),
        pdf_kusovnik_L({"Gesamtgewicht 5 kg"}),
    };
    const std::optional<Json> r = order::kusovnik_parser::parse_rows(rows);
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["file"], "");
    const Json& p = (*r)["parts"];
    ASSERT_EQ(p.size(), 8u);
    EXPECT_EQ(p[0]["assembly"], nullptr);
    EXPECT_EQ(p[0]["length"], 1234);
    EXPECT_EQ(p[0]["weight"], 2.0);
    EXPECT_EQ(p[1]["length"], 1236);
    EXPECT_EQ(p[1]["material"], "");
    EXPECT_EQ(p[1]["material_class"], nullptr);
    EXPECT_EQ(p[1]["weight"], nullptr);
    // Every row with a position or a section and a count reaches the report,
    // what cannot be read named as the grid parser names it: a count of no
    // whole piece leaves the total unknown.
    const struct {
        const char* part;
        Json count, total_qty, length, errors;
    } riadky[] = {
        {"vorab", 1, 1, 1234, Json::array()},
        {"P0", 1, 1, 1236, Json::array()},
        {"x", "0", nullptr, 100, {"zlý počet: '0' (riadok 5)"}},
        {"x", "2,5", nullptr, 100, {"zlý počet: '2,5' (riadok 6)"}},
        {"", 1, 2, 100, Json::array()},
        {"y", 1, 2, "0", {"zlá dĺžka: '0'"}},
        {"y", "1e999", nullptr, 100, {"zlý počet: '1e999' (riadok 9)"}},
        {"z", 1, 2, -5, {"zlá dĺžka: -5"}},
    };
    for (size_t i = 0; i < std::size(riadky); ++i) {
        SCOPED_TRACE(i);
        const Json& c = p[i];
        EXPECT_EQ(c["part"], riadky[i].part);
        EXPECT_EQ(c["count"], riadky[i].count);
        EXPECT_EQ(c["total_qty"], riadky[i].total_qty);
        EXPECT_EQ(c["length"], riadky[i].length);
        EXPECT_EQ(c["_errors"], riadky[i].errors);
    }
    EXPECT_EQ(p[7]["assembly"], "B0");
    EXPECT_EQ((*r)["n_issues"], 5);
    // Parts without a weight (or a count) leave the footer unverified, said
    // so in a remark, no note of a difference.
    EXPECT_TRUE((*r)["verification"]["footer"].is_null());
    EXPECT_FALSE(r->contains("notes"));
    EXPECT_EQ((*r)["remarks"], Json::array({"päta kusovníka sa neoverila (uvádza 312.4 kg, ale riadky bez hmotnosti "
                                            "alebo počtu: 5, prvý: pozícia 'P0')"}));
    // No part rows: no bill; no assembly rows: a bill of its parts, each counted once.
    const std::optional<Json> bez_zostav = order::kusovnik_parser::parse_rows({PRIKLAD[0], PRIKLAD[2], PRIKLAD[3]});
    ASSERT_TRUE(bez_zostav);
    EXPECT_EQ((*bez_zostav)["n_parts"], 2);
    EXPECT_EQ((*bez_zostav)["parts"][0]["assembly"], nullptr);
    EXPECT_EQ((*bez_zostav)["parts"][0]["total_qty"], 2);
    EXPECT_FALSE(order::kusovnik_parser::parse_rows({PRIKLAD[0], PRIKLAD[1]}));
    EXPECT_FALSE(order::kusovnik_parser::parse_rows({}));
    // Assembly tolerance: 100 kg against 100.9 passes, against 101.5 fails (implied 0.99).
    auto asm_of = [](double parts) { return order::kusovnik_parser::PdfAssembly{u"B"_s, 1, 100.0, parts}; };
    EXPECT_EQ(order::kusovnik_parser::_verify({asm_of(100.9)}, Json::array(), std::nullopt)["equation"]["bad"], 0);
    const Json v = order::kusovnik_parser::_verify({asm_of(101.5)}, Json::array(), std::nullopt);
    EXPECT_EQ(v["equation"]["examples"][0], pdf_kusovnik_J(R"({"assembly": "B", "part": "—", "profile": "", "qty": 1, "piece_kg": 101.5,
                                                 "file_total_kg": 100.0, "implied_qty": 0.99})"));
    EXPECT_EQ(order::kusovnik_parser::_verify({asm_of(0.0)}, Json::array(),
                                              std::nullopt)["equation"]["examples"][0]["implied_qty"],
              nullptr);
    std::vector<order::kusovnik_parser::PdfAssembly> ten(10, asm_of(100.0));
    ten[0] = asm_of(200);
    EXPECT_EQ(order::kusovnik_parser::_verify(ten, Json::array(), std::nullopt)["blocking"], false);
    ten.pop_back();
    EXPECT_EQ(order::kusovnik_parser::_verify(ten, Json::array(), std::nullopt)["reason"], "equation");
    std::vector<order::kusovnik_parser::PdfAssembly> many(45, asm_of(0.0));
    const Json m = order::kusovnik_parser::_verify(many, Json::array(), std::nullopt);
    EXPECT_EQ(m["equation"]["bad"], 45);
    EXPECT_EQ(m["equation"]["examples"].size(), 40u);
    const Json parts = pdf_kusovnik_J(R"([{"weight": 103.0, "total_qty": 10}])");
    EXPECT_EQ(order::kusovnik_parser::_verify({asm_of(100.0)}, parts, 1000.0)["footer"],
              pdf_kusovnik_J(R"({"footer_kg": 1000.0, "parts_kg": 1030.0, "rel_diff": 0.03, "ok": true})"));
    const Json f = order::kusovnik_parser::_verify({asm_of(100.0)},
                                                   pdf_kusovnik_J(R"([{"weight": 103.1, "total_qty": 10}])"), 1000.0);
    EXPECT_EQ(f["footer"]["ok"], false);
    EXPECT_EQ(f["reason"], "footer");
}

TEST(PdfKusovnik, FileEntryWithAndWithoutTheReader) {
    order::kusovnik_parser::set_table_reader({});
    EXPECT_THROW(order::kusovnik_parser::parse_pdf(u"/x/kus.pdf"_s),
                 order::kusovnik_parser::parser::MissingLibraryError);
    order::kusovnik_parser::set_table_reader([](const QString& path) -> std::vector<QStringList> {
        if (path.endsWith(QLatin1String("ok.pdf"))) return PRIKLAD;
        throw base::IOError(path + QStringLiteral(": No such file"));
    });
    const std::optional<Json> r = order::kusovnik_parser::parse_pdf(u"/x/y/ok.pdf"_s);
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)["file"], "ok.pdf");
    // A failure prints one line on standard output and gives no report.
    std::optional<Json> none = Json();
    const QString out =
        order_tests::captured_stdout([&] { none = order::kusovnik_parser::parse_pdf(u"/x/missing.pdf"_s); });
    EXPECT_FALSE(none);
    EXPECT_EQ(out, u"[PDF kusovník] čítanie zlyhalo: /x/missing.pdf: No such file\n"_s);
    order::kusovnik_parser::set_table_reader({});
}

}  // namespace

}  // namespace pdf_kusovnik_test
