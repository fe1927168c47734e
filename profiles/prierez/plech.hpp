#pragma once
// The one reading of a plate's or a flat's designation, for every reader
// that meets one: the drawing readers (a title block, a label, a heading, a
// flame-cut file, a model's sheet), the bill reader, the NC1 header and the
// weight service (through prierez::citaj, which reads a designation with a
// width as the plate's section).
//
// A plate is written by its mark or word before its thickness, then its
// width and its length: "PL10x200x300", "P12x250", "BL 12*250", "Bl.12x250",
// "P8mm x 150" (the thickness's unit before the width),
// "Blech 10x200x300", "Plate 10x200", "PL10_200", "PL 10 / 200", "PL10 x 200
// mm", and by its thickness alone: "PL12", "BL12", "P12mm", "PL10mm" (a bare
// "P" with its unit only: "P12" is a part's mark). A flat
// is written by its mark or word before its width and thickness: "FL
// 200x10", "Fl. 80x10", "Flachstahl 200x10", "Flat 80x10", "FB 60x8". The
// figures are parted by "x", "*", "×", "_" or "/", blanks around them free,
// and a unit "mm" may follow the last; a figure after a dash ("PL12-250",
// "Fl 80x10-250") is kept apart, since drawings write a width or a length
// so. A figure is read whole (base::figury::rozmer): "PL10*22O" and
// "PL1e3" are no designation, nor is an inch fraction ("PL8/10*220", the
// catalogue's "PL1/2X6"). A plate's thickness is under its width (a thick
// plate "P80x150" too; "Blech 400x250" states no thickness), a flat's at
// most half its width.
//
// Pure functions over patterns compiled once; any thread may call them.

#include <optional>

#include <QString>
#include <QStringList>

namespace profiles::prierez {

struct Plech {
    qsizetype od = 0, po = 0;                    // the designation's span in the text (UTF-16)
    qsizetype pomlcka_od = -1, pomlcka_po = -1;  // the dash's span, with its blanks
    QString zapis{};                             // the designation as written
    bool plochac = false;                        // a flat: width before thickness
    double hrubka = 0.0;
    std::optional<double> sirka{};        // the width, as written second (a flat's first)
    std::optional<double> dlzka{};        // a third figure (a plate's length)
    std::optional<double> za_pomlckou{};  // the figure after the dash
    // The width's, the third and the dashed figure as written ("150",
    // "200,5"), for a reader that holds them to the rounding of their text.
    QString sirka_zapis{}, dlzka_zapis{}, za_pomlckou_zapis{};
    // The section as the section table writes it ("PL12x250", "FL80x10");
    // empty when the designation states no width.
    QString profil() const;
};

// The words of a plate that a designation or a description writes before
// its figures ("Blech", "Bl\\.", "Plate", "Plech", "Tôle"), as fragments of
// regular expressions matched in any letter case.
const QStringList& slova_plechu();

// The designation that is the whole text (white space around it aside).
std::optional<Plech> plech(const QString& text);

// The first designation in the text at or after `od`, standing apart from
// the words around it (ending at a blank, a comma, a semicolon, a bracket
// or the text's end). One of a thickness alone is found only where
// `aj_hrubka` asks for it; a flat needs its two figures.
std::optional<Plech> najdi_plech(const QString& text, bool aj_hrubka = false, qsizetype od = 0);

// Why a text that opens as a plate's or a flat's designation (its mark or
// word before a figure: "PL1/2x200", "PL10*2O0", "BL200x200", "FL 80x10x300")
// is none, in the one wording every reader names it with: "„PL1/2x200“ nie
// je označenie plechu: …". Empty where the text is one (plech reads it
// whole), does not open as one ("P12", "Pos. 12", "HEA200") or is a plate's
// word before a thickness alone ("Blech 12", read as a stated thickness).
QString vyhrada_plechu(const QString& text);

// The designation's pattern as a fragment of a reader's own pattern (no
// groups of its own, no bounds around it; matched in any letter case), for
// a reader whose context frames a designation (a label's count before it,
// its grade after it): what it matches is read by plech. Where `male_p`
// asks, the bare "P" in lower case too (a context that states a plate).
QString vzor_oznacenia(bool male_p = false);

// The text opens as a plate's or a flat's designation: plech reads it, or
// vyhrada_plechu names why it is none.
bool ako_plech(const QString& text);

// A plate's thickness written as the whole text with the bare "P" ("P12",
// "P8.", "P 8", "p12,5") or with a plate's mark and a dash ("PL-8", "BL -
// 12"): the figure, read whole (base::figury::hrubka); none for another
// text ("PL-8-", "PL-8/10"). A part's mark is written so too, so a reader
// takes it only where another text states the part's mark and this one
// is not it.
std::optional<double> hrubka_za_p(const QString& text);

}  // namespace profiles::prierez
