#pragma once
// The channel of the end-plane search's tests and benchmark: 0.5 thick, its
// near leg (depth 0) 100 high and its far leg (depth 60) 60 high, joined by
// a web at the bottom seen edge-on. The left end is cut by x = 100 - 0.5·u,
// the right end is square at 300. Each surface of the near leg is drawn
// `kopie_blizkeho` times; the far leg gets `ciar_dalsieho` end lines, its
// two surfaces in turn.

#include <vector>

#include <QString>

#include "tekla/plech_konce/plech_konce.hpp"

namespace tekla::testy {

struct Kanal {
    tekla::plech_konce::ProfilKoncov pr;
    std::vector<tekla::plech_konce::CeleRameno> cele;
    TPohlad F;
};

inline Kanal kanal(int ciar_dalsieho = 2, int kopie_blizkeho = 1) {
    const auto ln = [](double x1, double y1, double x2, double y2) {
        return Ciara{x1, y1, x2, y2, QString::fromLatin1("")};
    };
    Kanal k;
    k.pr.A = {{-0.25, 100}, {-0.25, -0.25}, {60.25, -0.25}, {60.25, 60}};
    k.pr.B = {{0.25, 100}, {0.25, 0.25}, {59.75, 0.25}, {59.75, 60}};
    k.pr.ramena = {{{0, 100}, {0, 0}, 0, 100}, {{0, 0}, {60, 0}, 100, 160}, {{60, 0}, {60, 60}, 160, 220}};
    k.cele = {{0, 100, 100, 0, 0, 100, 0}, {0, 60, 0, 60, 160, 220, 60}};
    const auto x = [](double u) { return 100 - 0.5 * u; };
    for (int i = 0; i < kopie_blizkeho; ++i) {
        k.F.segs.push_back(ln(x(-0.25), 0, x(-0.25), 100));
        k.F.segs.push_back(ln(x(0.25), 0, x(0.25), 100));
    }
    for (int i = 0; i < ciar_dalsieho; ++i) {
        const double u = i % 2 == 0 ? 59.75 : 60.25;
        k.F.segs.push_back(ln(x(u), 0, x(u), 60));
    }
    k.F.segs.push_back(ln(x(60.25), -0.25, 300, -0.25));
    k.F.segs.push_back(ln(x(59.75), 0.25, 300, 0.25));
    k.F.segs.push_back(ln(x(-0.25), 100, 300, 100));
    k.F.segs.push_back(ln(300, -0.25, 300, 100));
    return k;
}

}  // namespace tekla::testy
