#pragma once
// Bent plates of Tekla drawings that the general unfolder does not read:
// plates the drawing also shows unfolded (with their bend lines), flat bars
// bent across their length, and the preparation of a section view's solid
// lines with its arcs cut into chords for the section-profile builder.
//
// Readers answer none (not theirs: the record is untouched), an empty list
// (refused: a message is in `kontrola`) or the views to go on with.
// Everything is in drawn units of the view unless said otherwise.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "drawing/dxf_diery.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla {

using Vysledok = dxf_diery::Vysledok;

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

// The bend lines of an unfolded plate view: non-solid, non-axis lines along
// x or y, joined across gaps up to 0.05, reaching at least 0.5 beyond the
// solid outline at both ends and lying strictly 0.5 inside it across.
CiaryOhybu _ciary_ohybu(const TPohlad& tv);

// A bent plate that the drawing also shows unfolded: exactly one unbroken
// view of the plate's length and width with bend lines. Its copy without
// the bend-line segments, carrying `ciary_ohybu`, is the one view returned.
// A hole drawn only in the bent shape refuses the part.
std::optional<Pohlady> _rozvinuty_plech(Vysledok& r, const Pohlady& vs, std::optional<double> mierka);

// The solid lines of a view with its arcs cut into chords (arcs first, then
// the solid lines, where a chord from an arc's end along its circle shorter
// than the radius is cut along the shorter arc). `krok` > 0 bounds a chord
// at 2.5·krok (base::ValueError otherwise). Arcs with a radius that is not
// finite and positive or with angles that are not finite are left out;
// angles beyond ±720° are first reduced modulo 360°; an arc gives at most
// 10 000 chords.
std::vector<Ciara> _plne_s_oblukmi(const TPohlad& tv, double krok);

// The largest number of chords one arc is cut into.
inline constexpr std::size_t MAX_TETIV_OBLUKA = 10000;

// A flat bar bent across its length: the section `vs[i_s]` at scale `sS`
// gave profile `pr`, developed to `W` mm (the part's length). Returns the
// rectangle W × h at the fixed scale sS, with KA rows across the width, or
// none (record untouched).
std::optional<Pohlady> _ohyb_obdlznik(Vysledok& r, const Pohlady& vs, std::size_t i_s, double sS,
                                      const ProfilOhybov& pr, double W);

// --- flanges seen edge-on, signatures, misaligned sections, unfolded face views ---

// --- end of that section ---

}  // namespace tekla
