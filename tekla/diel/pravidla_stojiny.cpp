/*
 * Tests where the ends of drawn lines lie relative to a view's break lines, and splits a line at a
 * given height into sorted pieces. The end tests share one helper and differ only in tolerance,
 * 0.02 for the first pass and 0.05 for the second. The functions keep no state and change none of
 * their input.
 */
#include "tekla/diel/pravidla_stojiny.hpp"
#include "tekla/diel/pravidla_stojiny_detail.hpp"

#include <algorithm>
#include <cmath>

namespace tekla::diel {

namespace {

bool koniec_pri(const Ciara& g, double x, double tol) { return std::fabs(g.x1 - x) < tol || std::fabs(g.x2 - x) < tol; }

}  // namespace

bool _join_piece_at_break_end(const Ciara& g2, double zl_b) { return koniec_pri(g2, zl_b, 0.02); }

bool _bridge_edge_at_break_start(const Ciara& g1, double zl) { return koniec_pri(g1, zl, 0.05); }

bool _bridge_piece_at_break_end(const Ciara& g2, double zp) { return koniec_pri(g2, zp, 0.05); }

// Both ends of g2 are compared with g1.y1, so g1 has to be horizontal; its own y2 is not looked
// at.
bool _bridge_edge_resumes(const Ciara& g1, double zp, const std::vector<Ciara>& plne) {
    return std::any_of(plne.begin(), plne.end(), [&](const Ciara& g2) {
        return std::fabs(g2.y1 - g1.y1) < 0.001 && std::fabs(g2.y2 - g1.y1) < 0.001 && _bridge_piece_at_break_end(g2, zp);
    });
}

std::vector<std::pair<double, double>> _edge_line_pieces(const std::vector<Ciara>& plne, double y_k) {
    std::vector<std::pair<double, double>> kusy;
    for (const Ciara& g : plne)
        if (std::fabs(g.y1 - y_k) < 0.001 && std::fabs(g.y2 - y_k) < 0.001 && std::fabs(g.x1 - g.x2) > 1e-06)
            kusy.emplace_back(std::min(g.x1, g.x2), std::max(g.x1, g.x2));
    std::sort(kusy.begin(), kusy.end());
    return kusy;
}

bool _gap_is_view_break(double b1, double a2, const std::vector<double>& zlomy_k) {
    for (std::size_t i = 0; i + 1 < zlomy_k.size(); i += 2)
        if (std::fabs(b1 - zlomy_k[i]) < 0.05 && std::fabs(a2 - zlomy_k[i + 1]) < 0.05) return true;
    return false;
}

}  // namespace tekla::diel
