#pragma once
// Small questions about a rolled section named by its designation: its common
// notation, the height and width of a known section, a rough height for one
// that no table knows, and the full cross-section data of a standard section.
// Nothing here changes a designation; rewritten forms serve lookup only.

#include <array>
#include <optional>
#include <utility>

#include <QString>

namespace profiles::core {

// Height and width of common sections, keyed by series and size in upper case
// without blanks ("HEA200"). The order (HEA, HEB, HEM, IPE, IPN, T; sizes
// ascending) is kept: the drawing JSON writer walks the table directly. The
// T rows are halved IPE 100 to IPE 200, not the tees of EN 10055.
struct RozmeryProfilu {
    const char* kluc;
    int h;
    int b;
};
extern const std::array<RozmeryProfilu, 94> PROFILE_DIMS;

// The cross-section data of a standard section, fields in this order.
struct Rez {
    QString series;
    QString designation;
    double h = 0.0;
    double b = 0.0;
    double tw = 0.0;
    double tf = 0.0;
    double r1 = 0.0;  // 0.0 where the table has no value
    double r2 = 0.0;
    bool operator==(const Rez&) const = default;
};

// The common notation in upper case: "HE 200 A" -> "HEA200", "IPBl 200" ->
// "HEA 200", "UPN 100" -> "UNP 100"; "" for an absent or empty name.
QString prepis_oznacenie(const std::optional<QString>& name);

// Upper case without any white space; "" for an absent or empty name.
QString normalize_profile_name(const std::optional<QString>& name);

// (h, b) from the section table for the European I/H/U series, else from
// PROFILE_DIMS; nullopt when neither knows the section.
std::optional<std::pair<double, double>> get_profile_dims_from_name(const std::optional<QString>& profile_name);

// h of get_profile_dims_from_name.
std::optional<double> get_profile_height(const std::optional<QString>& profile_name);

// The first run of decimal digits in the name as a number ("RHS150x150x5" ->
// 150); nullopt without digits. A rough guess for sections no table knows.
std::optional<double> estimate_height_from_name(const std::optional<QString>& profile_name);

// The standard section's data for any series (tees, angles, IS 808 and JIS
// included); nullopt when the table has no such section or the record lacks
// a web or flange thickness.
std::optional<Rez> get_profile_section(const std::optional<QString>& profile_name);

}  // namespace profiles::core
