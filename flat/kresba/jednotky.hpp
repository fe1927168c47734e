#pragma once
// The units and scale of a flat drawing: the drawing units checked against
// the section the title block names (a drawing whose header says inches is
// read as millimetres when its views fit the section only as drawn, and a
// drawing without units is tried in inches), a sheet with oversized
// dimension text scaled down, the scale of a drawing without dimensions
// from its drawn length and section, and the thickness of an angle named by
// its leg alone.
//
// The shared document of a file is never changed: a conversion is a fresh,
// prepared read of the file (as the shared one was prepared), scaled as a
// whole.

#include <atomic>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include <QString>

#include "drawing/diely/diely.hpp"
#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
}

namespace flat::kresba {

// A drawn size x (mm) matches a section size q: |x - q| <= 0.1 + 0.005 q.
inline bool presne(double x, double q) { return std::abs(x - q) <= 0.1 + 0.005 * q; }

// The decision on the units once the drawing has been read both ways: the
// header's code, the title block's profile, whether the section is known and
// how many section sizes match as drawn and converted (none: no scale).
// (convert, millimetres per unit, note); the no-conversion answer is
// (false, 1.0, "").
struct RozhodnutieJednotiek {
    bool prepocitat = false;
    double faktor = 1.0;
    QString poznamka{};
    friend bool operator==(const RozhodnutieJednotiek&, const RozhodnutieJednotiek&) = default;
};

// How many of the section's sizes (h and b; a plate's width and thickness)
// some view shows at the scale of the drawing's dimensions (0, 1 or 2); none
// when the dimensions give no scale. `jednotka`: millimetres per unit in
// which the drawing was first drawn.
std::optional<int> prierez_sedi(dxf::entities::Document& doc, const drawing::diery::Rez& pr, double jednotka);

// The units the file's header states ($INSUNITS): millimetres per unit (none
// for a code without a length) and the unit's name ("cm"; empty when none).
struct JednotkyHlavicky {
    long long kod = 0;
    std::optional<double> mm{};
    QString nazov{};
};
JednotkyHlavicky jednotky_hlavicky(const dxf::entities::Document& doc);

// The drawing read afresh (prepared as the shared read) and its model space
// scaled uniformly by f, as a drawing in other units is read in millimetres
// (its geometry times the unit); entities that cannot be scaled are deleted.
drawing::diely::Dokument v_mm(const QString& path, double f);

}  // namespace flat::kresba
