#pragma once
// The internal helpers of tekla/jakel_vyrezy/ behind jakel_vyrezy.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/jakel_vyrezy/jakel_vyrezy.hpp"

namespace tekla::jakel_vyrezy {

// The lines that the view in direction `smer` ("f" the front view, "zhora" a
// plan view seen from above, anything else one seen from below) shows of the
// cut taking the cells of `box` (a box or a set of cells) on a grid of `nc`
// columns and `nr` rows.
CiaryKvadra _kvader_v_pohlade(const Kvader& box, const QString& smer, int nc, int nr);
CiaryKvadra _kvader_v_pohlade(const Bunky& box, const QString& smer, int nc, int nr);

// Box cut-outs at the ends, at most one per end, end 0 first. An end whose
// drawing fits several boxes gets one doubt in r.kontrola and no record.
std::vector<VyrezKonca> _vyrezy_konca_m(drawing::diery::Vysledok& r, const std::vector<PohladPP>& pp, double tw,
                                        const RealneX& realne_x);
// Box cut-outs between two transverse edges away from the ends, left to
// right. Writes nothing.
std::vector<VyrezStredu> _vyrezy_stredu_m(const drawing::diery::Vysledok& r, const std::vector<PohladPP>& pp, double tw,
                                          const RealneX& realne_x);
// Windows for through plates: closed solid rectangles inside a wall, cut
// through that wall and the opposite one. A record repeating an earlier one
// (same cells, both x within 0.6 mm) is dropped.
std::vector<VyrezStredu> _okna_v_stenach_m(const drawing::diery::Vysledok& r, const std::vector<PohladPP>& pp,
                                           double tw, const RealneX& realne_x);

// The outer contours of the walls "v", "h", "o", "u" with the end cut-outs
// stepped into their ends; none when an outline in r.ak is not a plain
// four-corner one or the end at a cut-out is not straight.
std::optional<base::OrderedMap<QString, drawing::diery::Obrys>> _ak_vyrezov_m(const drawing::diery::Vysledok& r,
                                                                              const std::vector<VyrezKonca>& vyrezy);
// Writes the mid-length cut-outs into r.ak (edge notches) and r.ik (openings
// inside a wall); a reason text and r untouched when a wall would be cut
// through its whole width or a notch does not sit on a straight long edge.
std::optional<QString> _ak_vyrezov_stredu_m(drawing::diery::Vysledok& r, const std::vector<VyrezStredu>& vyrezy);

std::optional<SedloRury> _sedlo_rury(const Pohlad11& p, int i);

std::optional<PokosJakla> _pokos_jakla(const Pohlad11& p, const TPohlad& tv, int i, double hlbka_mm, double r_o_mm);

}  // namespace tekla::jakel_vyrezy
