#pragma once
// The working state of one run of the bent-plate unfolder `_ohyb_plechu`:
// the part record, the views, the chosen section with its scale and
// profile, the face view, the whole legs and every value one phase hands
// to the next, plus the height mappings of the face view onto the unfolded
// width that several phases share.
//
// Each phase fills its own block of members; a member is read only after
// the phase that sets it has run. Heights are drawn units of the face view
// (which shares y and scale with the section), developed coordinates and
// widths millimetres.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "drawing/diery/vysledok.hpp"
#include "tekla/plech_konce/plech_konce.hpp"
#include "tekla/plech_varianty/plech_varianty.hpp"
#include "tekla/profil_rezu.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla::plech_rozbal {

struct RozbalStav {
    RozbalStav(Vysledok& r_, const Pohlady& vs_, std::optional<double> mierka_, int rot_ = 0, bool nova_ = false)
        : r(r_), vs(vs_), mierka(mierka_), _rot(rot_), _nova(nova_) {}

    // --- entry, bends across the length, face view (ohyb4) ---
    Vysledok& r;                   // the part record; the run appends its messages here
    const Pohlady& vs;             // the part's views in drawing order
    std::optional<double> mierka;  // the sheet's scale
    int _rot = 0;                  // re-entry level: 0 outside call, 1 own retry, 2 misaligned-section search
    bool _nova = false;            // compare hole marks with circles at the end

    double t = 0.0;                               // plate thickness, mm
    std::vector<std::optional<double>> mierky;    // scale of each view of vs
    std::size_t i_s = 0;                          // index of the section in vs
    TPohladPtr S;                                 // the section (moved onto F when rez_mimo)
    double sS = 0.0;                              // scale of the section and the face view
    profil_rezu::ProfilRezu pr;                   // the section's profile (moved with S)
    double W = 0.0;                               // unfolded width, mm (not rounded)

    double Sx0 = 0.0, Sx1_ = 0.0;  // least and greatest x of the section's solid lines
    double Sy0 = 0.0, Sy1 = 0.0;   // least and greatest y of the section's solid lines
    TPohladPtr F;                  // the face view
    std::size_t iF = 0;            // its index in vs
    bool rez_mimo = false;         // the section lay elsewhere and was moved onto F's heights

    // The run's result once a phase has ended it: an empty list after a
    // check in r.kontrola, or the one unfolded view.
    std::optional<Pohlady> vysledok;

    // --- whole legs, observer side, end planes (ohyb5) ---
    std::vector<Ciara> plF;                     // solid lines of F
    double Fx0 = 0.0, Fx1 = 0.0;                // their least and greatest x
    double FY0 = 0.0, FY1 = 0.0;                // their least and greatest y
    std::vector<tekla::plech_konce::CeleRameno> cele_x;  // whole legs in profile order, with the middle's depth
    std::vector<tekla::plech_konce::CeleRameno>
        cele;                                   // whole legs sorted ascending (ux unused); never empty once mapped
    bool rez_vlavo = false;                     // observer on the side of the section's smaller x
    bool prekryv = false;                       // the whole legs overlap in F
    bool rovne = false;                         // overlapping legs: the ends are straight
    tekla::plech_konce::CeleRameno blizke;      // the whole leg nearest to the observer
    bool sikmy_rez = false;                     // the ends are cut by planes: outline `sikmy`
    std::vector<tekla::plech_konce::BodRozvinu> sikmy;  // the closed unfolded outline (developed, x)
    std::vector<tekla::plech_konce::Odsadenie> ods_;    // one bevel offset per point of sikmy
    bool rastie = true;                         // developed coordinate grows with the drawn height
    double W_ = 0.0;                            // unfolded width the mappings use, mm (= W)

    // --- bend boundaries, bevels, outline, holes in the face view (ohyb6) ---
    TPohladPtr w;                               // the unfolded view under construction (copy of F)
    std::vector<double> hranice_ohyb;           // bend boundary heights, each rounded to 3 decimals
    std::vector<tekla::plech_konce::BodObrysuKonca> bod;  // plane-cut outline in the unfolded view, counter-clockwise
    std::vector<double> uhly_;                  // signed bevel angle of each edge of bod, degrees
    std::vector<Bolt> bolty;                    // hole groups of the unfolded view so far
    std::vector<std::size_t> z_hrany;           // indices into F->bolty of groups on legs seen edge-on

    // --- edge-seen leg holes, dimensions, marks, length check, KA records (ohyb7) ---
    std::vector<std::size_t> pouz_S;            // indices into S->bolty used by the edge-seen holes
    std::vector<Ciara> plW;                     // solid lines of w
};

// --- height mappings of the face view onto the unfolded width ---

// The unfolded height of a developed coordinate dev (mm): FY0 + dev / sS when
// the developed coordinate grows with the height, else FY0 + (W - dev) / sS.
double vyska_rozvinu(double dev, double FY0, double W, double sS, bool rastie);

// The developed coordinate (mm) of drawn height y, and whether y lies on a
// whole leg (within 0.02 of its range): interpolated along that leg, or,
// beyond the outermost whole leg, stretched between its edge and the view's
// outer edge (FY0 or FY1), which stands for 0 or W. Not clamped.
std::pair<double, bool> dev_y(const RozbalStav& st, double y);

// The developed coordinate of drawn height y_ in drawn units, from the whole
// legs alone; none when no whole leg holds it (within 0.02).
std::optional<double> dev_cele(const RozbalStav& st, double y_);

// The height of drawn height y in the unfolded view, drawn units: the view
// spans FY0 to FY0 + W_ / sS, upwards when `rastie`, downwards otherwise.
double y_syn(const RozbalStav& st, double y);

// Like y_syn, along one given leg (its end heights ya_, yb_ and developed
// coordinates da_, db_ in mm); no tolerance, no clamping.
double y_r(const RozbalStav& st, double y, double ya_, double yb_, double da_, double db_);

// The unsigned bevel angle (degrees) of a through-thickness offset o_ in
// drawn units: atan(|o_| / (t / sS)).
double uhol_ods(const RozbalStav& st, double o_);

// --- the section profile as the neighbouring readers take it ---

// The bends, their positions and arcs and the developed width (flat-bar and
// unfolded-face-view readers).
tekla::plech_varianty::ProfilOhybov profil_ohybov(const profil_rezu::ProfilRezu& pr);
// The two surfaces as (depth, height) and the legs (end-plane reader).
tekla::plech_konce::ProfilKoncov profil_koncov(const profil_rezu::ProfilRezu& pr);
// The legs alone.
std::vector<tekla::plech_konce::RamenoProfilu> ramena_profilu(const profil_rezu::ProfilRezu& pr);

}  // namespace tekla::plech_rozbal
