#pragma once
// The converter's constants and the NC1 header patch.
//
// The per-solid conversion writes an NC1 file from the recognised solid
// alone; patch_header then rewrites the header lines with what the IFC model
// says about the mark (mark, grade, quantity, order, drawing) and, for rolled
// sections the catalogue knows with the same dimensions, the catalogue's
// name, root radius, thicknesses and weight; rectangular hollow sections
// modelled with sharp corners get the EN 10219 outer corner radius. Only
// header lines change.

#include <array>
#include <vector>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "step2nc1/same/tolerance.hpp"

namespace profiles::core {
struct Profil;
}
namespace step2nc1::driver {
struct Result;
}

namespace ifc2nc1::header {

// Section codes of rolled sections with root radii.
extern const QStringList RADIUS_TYPES;  // I, U, L, T
// Strict self-check tolerances: volume in per cent, the largest distance
// between the faces of the rebuild and the solid in mm (the fit of the one
// comparison of shapes).
inline constexpr double TOL_DEV = step2nc1::same::IFC_CHECK_DEV_PCT;
inline constexpr double TOL_ERR = step2nc1::same::FIT_MM;
// The most a filled blind pocket may change a part's volume (per cent of the
// solid before the fill): a written part farther from the model's own solid
// is SUSPECT, however well it matches the filled one.
inline constexpr double FILL_MAX_PCT = 5.0;
// The most the written part may differ from the model's own NetVolume or
// Weight quantity (per cent; weight at 7850 kg/m3).
inline constexpr double QUANTITY_MAX_PCT = 10.0;
// The most instances of a mark whose fasteners are gathered for its holes.
inline constexpr int MAX_INST_BOLTS = 40;

// Line index of each header item in an NC1 text split at CR LF (line 0 is
// "ST", line 1 the comment line).
struct HeaderLines {
    int order = 2;
    int drawing = 3;
    int phase = 4;
    int piece = 5;
    int grade = 6;
    int qty = 7;
    int name = 8;
    int code = 9;
    int L = 10;
    int h = 11;
    int b = 12;
    int tf = 13;
    int tw = 14;
    int r = 15;
    int kgm = 16;
};
inline constexpr HeaderLines HDR{};

// Named format or builder limits in a note (searched, case-sensitive); group
// 1 is the size of the limit in per cent: the sloped-flange note and the
// faceted-tube note.
extern const std::array<QRegularExpression, 2> LIMIT_RX;
// A model profile name of a flat plate or bar ("PL10*200", "FL 8x80"),
// matched at the start, ignoring case.
extern const QRegularExpression PLATE_NAME;

// The catalogue record of a model profile name and its short NC1 name, or
// {nullptr, ""}: the name trimmed and upper-cased, a leading "TUBE" or
// "STEEL" dropped, then eight spellings tried in turn against the catalogue
// keys (the first record in table order wins).
struct CatalogName {
    const profiles::core::Profil* rec = nullptr;
    QString short_name;
};

// The grade a model's material names ("STEEL/S355J2" names S355J2): the
// grade of its parts' NC1 headers and STEP files.
QString grade_of_material(const QString& material);

// The NC1 text with its header rewritten from the model. `text` is the file
// as written (Latin-1, CR LF kept); the lines are rejoined with CR LF, so
// every untouched line comes back byte for byte. Sets `res.hdr_changed`
// (the radius changed) and, when the section name changes, `res.profile`;
// appends at most one NOTE to `notes`. An empty `ifc_profile` means the
// model names no profile. A text of fewer than 17 lines, or a header number
// that does not read as one, throws base::Error.
QString patch_header(const QString& text, const QString& mark, int qty, const QString& grade, const QString& order,
                     const QString& drawing, const QString& ifc_profile, step2nc1::driver::Result& res,
                     QStringList& notes);

}  // namespace ifc2nc1::header
