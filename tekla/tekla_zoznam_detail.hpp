#pragma once
// The internal helpers of tekla/ behind tekla_zoznam.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/tekla_zoznam.hpp"

namespace tekla::tekla_zoznam {

// None when the file's status cannot be read.
std::optional<KlucSuboru> _kluc(const QString& cesta);

// Bytes charged to the prefilter in this process.
std::atomic<qint64>& _precitane();

// Lower-cased marks of a Tekla drawing: every run of ASCII letters and digits
// that is one to three letters and one to four digits. None when the bytes
// do not hold "Tekla Structures".
std::optional<QSet<QString>> _znacky_v_bajtoch(std::string_view bajty);
// The same for a file, cached per file version; none when the file is not a
// Tekla drawing, cannot be read, is larger than MAX_BAJTOV, or the budget is
// spent.
std::optional<QSet<QString>> _znacky_suboru(const QString& cesta);

// Texts grouped into lines, top first: a text joins the last line when its y
// lies less than `tol` from the line's first y; each line left to right.
std::vector<RiadokTextu> _riadky(std::vector<PolozkaTextu> tx, double tol = 1.0);

// The short name of an assembly drawing: its first token of one to three
// letters, a hyphen and one to three digits, else its first 24 characters.
QString _kratko(const QString& meno);
// The grade in a text (an S grade first, else another grade), or empty.
QString _akost(const QString& t);
// A decimal number with a point or a comma; base::ValueError otherwise.
double _c(const QString& t);

// The parts lists of a drawing, read once per file version (a failure too,
// as null). With `pop` the drawing's document leaves the drawing input's
// cache once its texts are taken.
ZoznamPtr _cti(const QString& cesta, bool pop = true);

// The lower-case names, without extension, of the DXF files in the drawing's
// folder and in the folders beside it, the drawing itself left out. A
// folder that cannot be read, or that holds more than MAX_SUBOROV DXF files,
// adds nothing. Listings are kept per folder and its modification time.
QSet<QString> _vypalky_okolo(const QString& cesta);

// The DXF drawings to search for a flame-cut file: those in the parent of
// its folder and in that parent's other subfolders, by name.
QStringList _zdroje(const QString& cesta);

}  // namespace tekla::tekla_zoznam
