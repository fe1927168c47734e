#pragma once
// The flat-drawing reader's neighbours that live in other units or above
// this folder (sheet labels and Advance Steel headers, scale from a
// cross-section, drawing part tables): one table of functions.
// A neighbour that is not connected answers "nothing found" (no value, an
// empty list, false), so the reader then goes on as if the drawing carried
// nothing of that kind. The units that provide them fill the table when the
// program starts; tests fill it for one test with `ZmenaSusedov`.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <QString>

#include "drawing/dxf_diery.hpp"
#include "flat/plochy_zaznamy.hpp"

namespace dxf {
class Document;
}

namespace plochy_dxf {

// The scale module's tolerances: independent measurements of one drawing's
// scale agree within TOL_REL of their median; a measured scale within
// TOL_SNAP of a standard scale is that scale.
inline constexpr double TOL_REL = 0.005;
inline constexpr double TOL_SNAP = 0.002;

struct Susedia {
    // --- sheet labels and Advance Steel headers -----------------------------
    // The position balloons of a multi-part sheet: (anchors, number of balloons).
    std::function<std::pair<std::vector<KotvaListu>, int>(dxf::Document&, const Texty&)> kruzky_listu;
    // The single Advance Steel part header of a one-part sheet (none when
    // there is none or more than one).
    std::function<std::optional<AdvanceHlavicka>(const Texty&)> hlavicka_advance_detail;
    // Whether the texts hold at least `min_diely` Advance Steel part headers.
    std::function<bool(const Texty&, int min_diely)> hlavicky_advance;
    // The sheet's Advance Steel bill: (the assembly's own row, the part rows).
    std::function<std::pair<std::optional<RiadokTabulky>, std::vector<RiadokTabulky>>(
        dxf::Document&, const QString& path, const AdvanceHlavicka&)>
        kusovnik_advance;
    // An Advance Steel profile text in the converter's notation.
    std::function<QString(const QString&)> profil_advance;
    // The split of a sheet by its position descriptions, or an error text.
    std::function<std::variant<std::vector<CastListu>, QString>(dxf::Document&, const Texty&,
                                                                const std::vector<std::pair<QString, Bod>>&, double)>
        casti_listu;

    // --- scale from a cross-section -----------------------------------------
    // (scale, is standard): a standard scale when within TOL_SNAP of one.
    std::function<std::pair<double, bool>(double)> zaokruhli_mierku;
    // The scale from the drawn cross-section / from the main views' heights;
    // none when the drawing does not show it.
    std::function<std::optional<double>(const std::vector<Prvky>&, const dxf_diery::Rez&, const std::vector<Rozsah>&)>
        mierka_z_prierezu;
    std::function<std::optional<double>(const std::vector<Prvky>&, const std::vector<Rozsah>&, const dxf_diery::Rez&)>
        mierka_z_pohladov;
};

// The table in force (a reader holds it for the length of its call, so a
// replacement meanwhile does not change it under its feet).
std::shared_ptr<const Susedia> susedia();
// Replaces the table (the providers' start-up, tests).
void nastav_susedov(Susedia s);

// Sets a table for as long as it lives and restores the previous one.
class ZmenaSusedov {
public:
    explicit ZmenaSusedov(Susedia s);
    ~ZmenaSusedov();
    ZmenaSusedov(const ZmenaSusedov&) = delete;
    ZmenaSusedov& operator=(const ZmenaSusedov&) = delete;

private:
    std::shared_ptr<const Susedia> predtym_;
};

}  // namespace plochy_dxf
