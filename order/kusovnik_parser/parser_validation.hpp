#pragma once
// What one cell of a bill of materials holds, judged from its value alone:
// a section designation, a length (millimetres or US feet and inches), a
// piece count, a weight or a steel grade, or a row that is no cut part (a
// fastener, a pipe fitting, a grating, the heading of an assembly). On these
// tests the columns of a bill are scored and assigned to roles, and a parsed
// part is checked before it is accepted.
//
// A cell is a base::py::Value: None, a whole number, a real number or a
// text (whole and real numbers stay distinct: the whole number 11373 is a
// grade, the real 11373.0 is not). Every test accepts any cell and never
// fails; the tables are built once and only read afterwards, so any thread
// may call anything.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/py/pyformat.hpp"

namespace order::kusovnik_parser {

using Bunka = base::py::Value;

bool is_profile(const Bunka& v);
// A section text with a dash written between its designation's letters and
// its size read as a blank: "IPE-200" is "IPE 200", "L-50x5" is "L 50x5";
// any other text unchanged.
QString section_notation(const QString& text);
// A section text without the grade or standard written after its
// designation, apart ("IPE160 S235JR", "IPE 200 EN 10034", a grade of two
// words: "PL8*300 St 37-2") or glued to its size ("IPE200S355"); the text
// trimmed otherwise.
QString section_designation(const QString& text);
// The grade a section text writes beside its designation, the words
// section_designation sets aside ("IPE160 S235JR", "IPE240/S235JR",
// "HEA200 - S355 J2", "IPE 200 (S355J2)", "S355J2 IPE200", "IPE200S355",
// "PL8*300 St 37-2"):
// the grade as written, empty when the text writes none.
QString section_grade(const QString& text);
// A section text as a designation and the one figure written after it
// ("HEB200x6000", "HEB 200 - 6000", "FL 60x8x700", "RD16 x 40", the figure
// named and with its unit: "IPE200 L=6000", "IPE 200, L=6000 mm",
// "HEA200x3000mm"): the two texts, or none when the text does not end in a
// figure after a separator. Whether the designation names a section, and
// whether the figure is its length or a size of it, is the caller's to judge.
std::optional<std::pair<QString, QString>> section_and_length(const QString& text);
// How the texts of a column write their figures: which of "." and "," they
// show as the decimal mark ("2.5", "6000,0", "4500.00") and which as the
// mark that groups thousands ("2.500,0", "1.234.567"). A text of one mark
// and three digits after it ("3.000") shows neither.
struct NumberMarks {
    bool point_decimal = false, point_groups = false, comma_decimal = false, comma_groups = false;
};
NumberMarks number_marks(const std::vector<Bunka>& column);
// The millimetres a length cell states, read whole: a number, or the text
// of one with blanks or marks grouping its thousands and the unit "mm"
// after it ("3000 mm", "6 000 mm", "2.500,0"). A figure of one mark and three
// digits after it ("3.000", "6,000") is a thousand times its fraction or the
// fraction itself: it is read as the column's other texts write that mark,
// and when they do not tell (or tell both) `doubtful` is set and none is
// returned. None for anything else.
std::optional<double> length_figure(const Bunka& v, const NumberMarks& marks = {}, bool* doubtful = nullptr);
// A length cell that writes its own unit after its figure ("2,4 m", "120
// cm", "12 dm", "1200 mm"), read whole by base::figury::dlzka: under a
// column whose heading states the unit of `column_mm` millimetres, a cell
// of another unit is named (`error`: "'2,4 m' je v m, stĺpec v mm"); else a
// cell in centimetres, decimetres or metres gives its millimetres. None
// where the cell writes no unit of a length, its figure is none, or it is
// in millimetres the column takes (length_figure reads it).
struct LengthInUnit {
    std::optional<double> mm;
    QString error;
};
std::optional<LengthInUnit> length_in_unit(const Bunka& v, std::optional<double> column_mm);
// A figure under a column whose heading states its unit (`column_mm`
// millimetres of one), read in that unit whatever its size: its millimetres,
// and `error` where no part is that long or short ("1000 v m je 1000000 mm,
// dĺžka, akú diel nemá (stĺpec v m)"). None where the cell is no positive
// number.
std::optional<LengthInUnit> length_in_column_unit(const Bunka& v, double column_mm);
// What a message says of a length length_figure found doubtful: its text and
// both readings ("'6,000' môže byť 6 aj 6000 mm (stĺpec nepíše, čím oddeľuje
// tisíce)").
QString length_doubt(const Bunka& v);
// The error of a part under an assembly heading whose count is no whole
// number: "zlý počet zostáv: 'zwei' (zostava B1)".
QString assembly_count_error(const QString& count_repr, const QString& assembly);
bool is_length_mm(const Bunka& v, double lo = 1.0, double hi = 30000.0);
bool is_imperial_length(const Bunka& v);
bool is_length(const Bunka& v);
// "ft-in", "mm" or none.
std::optional<QString> length_unit(const Bunka& v);
// The number a cell states, read tolerantly: a number cell, or a text whose
// spaces are thousands separators and whose last written of a comma and a
// point is the decimal mark ("1 234,5", "1.234,5"); none for any other text.
std::optional<double> cell_number(const Bunka& v);
// The number a count cell states: its number as a number cell or text
// reads ("2", "2,0"), or the number of a text that writes the count with its
// unit word ("2 ks", "2 Stk.", "2 pcs", "2x", "x 2"); none otherwise.
std::optional<double> count_number(const Bunka& v);
// A whole number of pieces from 1 to hi (within 1e-9 of it, and not below
// 1), its unit word allowed.
bool is_count(const Bunka& v, long long hi = 100000);
bool is_material_grade(const Bunka& v);
// The strength class of a grade ("S235", "NEREZ", …); an unknown grade is
// its own class; "" for an empty value.
QString material_class(const Bunka& v);
bool is_weight(const Bunka& v, double lo = 0.001, double hi = 100000.0);
bool is_fastener(const Bunka& v);
bool is_assembly_marker(const Bunka& v);
bool is_fitting(const Bunka& v);
bool is_grating(const Bunka& v);
// Whether a text names a section among its words with a figure beside it
// ("HEA 200 – 2 Stk. nachliefern", "2x HEA200 bauseits"): a run of one to
// three words that is a section and no fastener, and a number outside it.
// A note that names a section alone ("Bohrungen Ø22 lt. Zeichnung") does not.
bool names_section_with_figure(const QString& text);
// Whether a text of several words names a section among them ("Stütze
// HEA200 nach Skizze", "HEA 200 nach Skizze"): a run of one to three words
// that is a section and no fastener, beside other words.
bool names_section_among_words(const QString& text);

// The share of a column's usable values (present, not blank, no fastener,
// no grating) that pass the role's test; 0.0 without usable values. An
// unknown role raises base::ValueError "neznáma rola: 'x'".
double score_column(const std::vector<Bunka>& values, const QString& role);

// Columns in the order given, each a key and its values.
using Stlpce = std::vector<std::pair<int, std::vector<Bunka>>>;
// Role → column key from the values alone: profile and material by the
// best score (at least the threshold, strictly above the best so far), then
// among the numeric columns left the largest median is the length and the
// smallest the count (equal medians: the greater key ranks higher).
std::map<QString, int> classify_columns(const Stlpce& columns, double threshold = 0.6);

// The judgements score_column makes of the cells of one grid, each made
// once: a reader that scores the columns of many samples of the same rows
// (the rows from each candidate first row of a table's data) names a
// sample's column by its key and the grid row of its first value, and a
// cell judged for one sample is not judged again for the next. The scores
// are score_column's; each stated figure a test reads is read (and noted)
// the first time, as a reading that judged every cell once would. Rows
// above the first one it was made for are judged afresh.
class PosudkyBuniek {
public:
    explicit PosudkyBuniek(size_t first_row) : od_(first_row) {}
    double score(const std::vector<Bunka>& values, int column, size_t first_row, const QString& role);

private:
    size_t od_;
    // Per column, per row from od_: two bits per judgement (made, passed).
    std::map<int, std::vector<std::uint16_t>> bunky_;
};
// classify_columns of a sample of a grid whose values start at `first_row`,
// its cells judged through `posudky`.
std::map<QString, int> classify_columns(const Stlpce& columns, size_t first_row, PosudkyBuniek& posudky,
                                        double threshold = 0.6);

// A long text as a message shows it: at most UKAZKA_ZNAKOV characters are
// quoted, a longer text as its first UKAZKA_ZNAKOV characters and "…"
// followed by its length ("… (1000000 znakov)"), so that a note about a cell
// of a million characters stays a line.
inline constexpr qsizetype UKAZKA_ZNAKOV = 60;
// A text as a note shows it, cut to an excerpt when it is long, its control
// characters written out ("\x00").
QString ukazka(const QString& text);
// A cell in its literal form ('IPE200', 2500.0, None) as a message quotes
// it, a long text cut to an excerpt: 'xxxx…' (1000000 znakov).
QString repr_ukazka(const Bunka& v);

// One parsed part: entry name → cell. A missing entry is None; "number",
// when present (even as None), is the count instead of "count".
using Diel = std::map<QString, Bunka>;
// The heaviest piece of any order, kg.
inline constexpr double MAX_PIECE_KG = 1e6;

// A piece weight cell read whole: a number cell as it is, a text by the
// reader of stated weights (base::figury::hmotnost: "7,85", "7,85 kg",
// "1.234,5"). `kg` is the weight it states, absent when it states none (an
// empty cell, 0, or a finding); `sprava` the finding, empty when none: a
// weight no piece has (not finite, below zero or above MAX_PIECE_KG, a text
// float() reads as such: "1e20", "inf", "-7,85") is an error "zlá
// hmotnosť: ", a cell that states no weight read whole ("abc", "7,8,5",
// "1e3") a warning "zlá hmotnosť (varovanie): ", each with the cell.
struct HmotnostBunky {
    std::optional<double> kg{};
    QString sprava{};
};
HmotnostBunky citaj_hmotnost(const Bunka& w);

// What is wrong with the part, in the order profile, length, count,
// material, weight. An unknown material and a weight that is no number are
// warnings ("(varovanie)"); a weight that is not finite, below zero or above
// MAX_PIECE_KG is an error ("zlá hmotnosť: "), as is a count that is no
// whole number of pieces; the weight as citaj_hmotnost reads it.
QStringList validate_part(const Diel& part);

}  // namespace order::kusovnik_parser
