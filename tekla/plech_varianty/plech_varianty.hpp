#pragma once
// Bent plates of Tekla drawings that the general unfolder does not read:
// plates the drawing also shows unfolded (with their bend lines), flat bars
// bent across their length, and the preparation of a section view's solid
// lines with its arcs cut into chords for the section-profile builder.
//
// Readers answer none (not theirs: the record is untouched), an empty list
// (refused: a message is in `kontrola`) or the views to go on with.
// Everything is in drawn units of the view unless said otherwise.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "drawing/diery/vysledok.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "tekla/plech_konce/plech_konce.hpp"
#include "tekla/profil_rezu.hpp"

namespace tekla {
using Vysledok = drawing::diery::Vysledok;
}  // namespace tekla

namespace tekla::plech_varianty {

// One bend of a section profile, as the flat-bar reader reads it: angle
// (degrees), turn direction (+1/-1), inner radius (drawn units), sharp
// corner, chords of its drawn arc and whether they are long.
struct OhybProfilu {
    double uhol = 0.0;
    int znam = 1;
    double r_in = 0.0;
    bool ostry = false;
    int n_tet = 0;
    bool dlhe_tetivy = false;
    friend bool operator==(const OhybProfilu&, const OhybProfilu&) = default;
};

// What the flat-bar reader reads of a section profile: its bends in profile
// order, each bend's middle along the neutral axis from the profile's first
// end, each bend's arc length at mid-thickness (0 when sharp), and the
// developed width. Drawn units.
struct ProfilOhybov {
    std::vector<OhybProfilu> ohyby;
    std::vector<double> poloha;
    std::vector<double> obluky;
    double sirka = 0.0;
    friend bool operator==(const ProfilOhybov&, const ProfilOhybov&) = default;
};

// Positions of the bend lines of an unfolded view: y of its horizontal ones,
// x of its vertical ones, each rounded to 2 decimals, first-met order.
using CiaryOhybu = std::pair<std::vector<double>, std::vector<double>>;

// A position key of a bend line (round half even to 2 decimals); the one
// helper that both finds and removes bend lines, so that keys compare equal.
double kluc_ohybu(double v);

// The largest number of chords one arc is cut into.
inline constexpr std::size_t MAX_TETIV_OBLUKA = 10000;

// The shortest chord an arc is cut into where it can be longer: a piece not
// longer than the section reader's tolerance is dropped, and one shorter
// than √2 times it may snap both its ends onto one node, either way the
// bend is lost. A small inner radius drawn at 1:10 or smaller (R3 of a
// 3 mm plate is 0.3 drawn units) is therefore cut into fewer, longer
// chords; the chord ends stay on the arc, so its radius and angle read as
// before. This bound wins over the 2.5·krok one (both can only meet where
// the drawn thickness is itself below the tolerance).
inline constexpr double MIN_TETIVA_OBLUKA = 2.5 * profil_rezu::TOL_REZU;

// --- flanges seen edge-on, signatures, misaligned sections, unfolded face views ---

// A hole read in the thickness band of a leg seen edge-on: where its axis
// lies along the band and half its size along the band (drawn units).
struct DieraVPase {
    double poz = 0.0, pol = 0.0;
    friend bool operator==(const DieraVPase&, const DieraVPase&) = default;
};

// The whole leg that the section twin of face-view group `bb` (an index into
// F.bolty) passes through, as an index into `cele_x`, with the twin's holes
// along that leg (absent when its lines do not read as holes). Groups are
// paired by the rank of their ids. None when the twin passes through no
// whole leg or several, draws a circle or an arc, or the groups cannot be
// paired.
struct RamenoSkupiny {
    std::size_t rm = 0;
    std::optional<std::vector<DieraVPase>> diery;
    friend bool operator==(const RamenoSkupiny&, const RamenoSkupiny&) = default;
};

// The thickness band of a leg lying in the section (seen edge-on in the face
// view) with that leg of the profile.
struct PasRamena {
    double lo = 0.0, hi = 0.0;
    tekla::plech_konce::RamenoProfilu rm;
};

// A hole of a leg seen edge-on: x along in the face view (drawn units), the
// developed coordinate across (mm), the sizes along and across (mm).
struct DieraZHrany {
    double x = 0.0, c = 0.0, a = 0.0, s = 0.0;
    friend bool operator==(const DieraZHrany&, const DieraZHrany&) = default;
};

// The holes of the face-view groups `z_hrany` (indices into F.bolty), the
// section groups that gave them (indices into S.bolty) and an error text;
// on an error both lists are empty.
struct DieryZHrany {
    std::vector<DieraZHrany> out;
    std::vector<std::size_t> pouz;  // ascending, no repeats
    std::optional<QString> chyba;
};

// Position classes of (position, value) pairs: each class is its first
// member and a count; a pair joins the first class within k (inclusive).
struct TriedaPolohy {
    std::pair<double, double> rep;
    int pocet = 0;
};

// The signature of a finished bent-plate reading: width, length, bend rows
// in order, then the sorted solid segments, hole circles and hole arcs of
// the first new view, every number rounded to 2 decimals. Equal signatures
// are the same part.
struct PodpisOhybu {
    double h = 0.0, dlzka = 0.0;
    std::vector<std::vector<double>> ka;
    std::vector<std::array<double, 4>> segs;
    std::vector<std::array<double, 3>> kruhy, obluky;
    friend bool operator==(const PodpisOhybu&, const PodpisOhybu&) = default;
};

// What the search over misaligned sections calls: the unfolder run
// (record, views, drawing scale, rotation level, hole-mark check) and the
// legs of a section's profile with the drawn thickness t (none when the
// section is not read as a bent plate).
struct SluzbyNeosadeneho {
    std::function<std::optional<Pohlady>(Vysledok&, const Pohlady&, std::optional<double>, int, bool)> ohyb_plechu;
    std::function<std::optional<std::vector<tekla::plech_konce::RamenoProfilu>>(const TPohlad&, double)> ramena_rezu;
};

inline const QString NEOSADENY_NEJEDNOZNACNY = QStringLiteral(
    "ohýbaný plech: rez nie je zarovnaný s pohľadom na rameno a z výkresu sa nedá určiť, ktorou stranou je "
    "plech nakreslený (viac rôznych rozvinutí) — ručne");

// --- end of that section ---

}  // namespace tekla::plech_varianty
