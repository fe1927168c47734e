#pragma once
// The order check's comparison keys that the readers of drawing part tables
// share: the canonical position key under which marks of different
// spellings are matched, and the test whether two section texts name the
// same section.
//
// Pure functions over patterns compiled once; any thread may call them.

#include <optional>
#include <utility>
#include <array>

#include <QString>

#include "drawing/dxf_diery.hpp"

namespace kontrola_zakazky {

// The canonical key of a part position: the text trimmed, a leading position
// word (pos, position, poz, pozícia, teil, nr, no as a whole word) and one
// trailing ".nc1" removed, the rest split at white space, "_", "/", "\",
// ".", "-", ":" and "#", pieces of the digits 0 to 9 written without leading
// zeros, joined with "/". Letter case stays. "Pos. 364" gives "364",
// "SL10651746-007" gives "SL10651746/7"; an absent or empty value gives "".
QString kanon(const std::optional<QString>& pozicia);
// A number as position: its text as Python writes it (364.0 gives "364/0").
QString kanon(double pozicia);
QString kanon(long long pozicia);
inline QString kanon(int pozicia) { return kanon(static_cast<long long>(pozicia)); }
inline QString kanon(const char* pozicia) { return kanon(std::optional<QString>(QString::fromUtf8(pozicia))); }
inline QString kanon(const QString& pozicia) { return kanon(std::optional<QString>(pozicia)); }

// A section text's DSTV code and (h, b, tw, tf) in mm, each possibly absent:
// the section lookup, else the strip catalogue, else a plate written as
// "Blech s=15" (thickness only). Absent when none of them knows the text.
struct Rozmery {
    QString kod;
    std::array<std::optional<double>, 4> d{};  // h, b, tw, tf
    friend bool operator==(const Rozmery&, const Rozmery&) = default;
};
std::optional<Rozmery> _rozmery(const std::optional<QString>& profil);
// A section text reduced for a textual comparison: lower case, "," as ".",
// "×" and "*" as "x", a trailing EN 10xxx reference cut off, no white space.
QString _norm_profil(const std::optional<QString>& s);

// Whether the parts-list section text `prof_k` and the drawing's `prof_v`
// name the same section: absent when either is empty or when neither lookup
// resolves them and the reduced texts do not agree (never false then); false
// for different codes or a dimension beyond its tolerance (h, b 1.0 mm; tw,
// tf 0.15 mm); true otherwise. The drawn record `r` stands in for a drawing
// text that the lookups do not know.
std::optional<bool> profil_sedi(const std::optional<QString>& prof_k, const std::optional<QString>& prof_v,
                                const dxf_diery::Vysledok* r = nullptr);

}  // namespace kontrola_zakazky
