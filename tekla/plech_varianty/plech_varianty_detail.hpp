#pragma once
// The internal helpers of tekla/plech_varianty/ behind plech_varianty.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/plech_varianty/plech_varianty.hpp"

namespace tekla::plech_varianty {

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
// at 2.5·krok (base::ValueError otherwise) and, where the arc allows it,
// keeps every chord at least MIN_TETIVA_OBLUKA long. Arcs with a radius that is not
// finite and positive or with angles that are not finite are left out;
// angles beyond ±720° are first reduced modulo 360°; an arc gives at most
// 10 000 chords.
std::vector<Ciara> _plne_s_oblukmi(const TPohlad& tv, double krok);

// A flat bar bent across its length: the section `vs[i_s]` at scale `sS`
// gave profile `pr`, developed to `W` mm (the part's length). Returns the
// rectangle W × h at the fixed scale sS, with KA rows across the width, or
// none (record untouched).
std::optional<Pohlady> _ohyb_obdlznik(Vysledok& r, const Pohlady& vs, std::size_t i_s, double sS,
                                      const ProfilOhybov& pr, double W);

// The holes of one group's lines in a band lo..hi running along x: every
// line must be perpendicular to the band and either span it (an edge) or
// cross it with room to spare (an axis); each axis takes the narrowest
// symmetric pair of edges, or, without axes, the edges go in threes. None
// when a line is left unexplained.
std::optional<std::vector<DieraVPase>> _diery_v_pase(const std::vector<Usecka>& ciary, double lo, double hi);

std::optional<RamenoSkupiny> _rameno_skupiny(const TPohlad& F, const TPohlad& S, std::size_t bb,
                                             const std::vector<tekla::plech_konce::CeleRameno>& cele_x, double t_k);

DieryZHrany _diery_z_hrany(const TPohlad& F, const TPohlad& S, const std::vector<std::size_t>& z_hrany,
                           const std::vector<PasRamena>& pasy, double sS);

std::vector<TriedaPolohy> _roz(const std::vector<std::pair<double, double>>& zoz, double k);

PodpisOhybu _podpis_ohybu(const Vysledok& r, const Pohlady& nove);

// A section drawn turned and away from its leg view: every lying view, the
// section turned by quarter turns, at the view's scale, left and right of it.
// None (record untouched), an empty list (one message in `kontrola`), or the
// final unfolder run on `r` with the accepted views.
std::optional<Pohlady> _ohyb_neosadeny(Vysledok& r, const Pohlady& vs, std::optional<double> mierka, std::size_t i_s,
                                       double sS, const SluzbyNeosadeneho& sl);

// A face view drawn already unfolded: the one view (not the section) at the
// section's scale whose extents are W × dlzka, with hidden bend lines fitting
// the bend positions from exactly one edge; one bend. Returns it turned to
// lie along x at the fixed scale sS, with `ka`, `h` and a note set; none
// otherwise (record untouched). `ramena` are the profile's legs.
std::optional<Pohlady> _ohyb_rozvinuty_pohlad(Vysledok& r, const Pohlady& vs, std::size_t i_s, double sS,
                                              const ProfilOhybov& pr,
                                              const std::vector<tekla::plech_konce::RamenoProfilu>& ramena, double W,
                                              const std::vector<std::optional<double>>& mierky,
                                              std::optional<double> mierka);

}  // namespace tekla::plech_varianty
