#pragma once
// Random sound parts of every section family the Tekla reader takes (I and
// H beams, channels of the UPN, UPE and UAP series, angles, hollow
// sections, flat bars and plates), each with random features: holes on
// every face, slots, a notch in one flange's edge or in both, a notch in
// one leg's toe, copes at either end, an end mitred 1–60° with the heel
// (the bottom) longer or shorter, a plate's corners cut off (one, two at
// one end, two opposite), a plate's end bevelled for welding on either
// side and its cut-outs (D-shaped, obround, round of two half circles);
// and how the sheet writer draws it: its scale, its
// pose (turned over as a whole, an angle's heel up or down and its other
// leg toward or away from the viewer, a channel seen from its back), which
// views it leaves out (a plate's edge view from either edge among them),
// its projection, whether it comes through the
// export to DWG, and whether its points carry a writer's sub-micron noise;
// every whole scale from 1:4 to 1:25 that fits it on the sheet. Bent
// plates and bent tubes are drawn apart. Each part is its NC1 text, the
// truth a sheet drawn from it must come back as; the sizes of a section are
// the section tables' own (drawing::diery::prierez).
//
// The same seed gives the same parts on any machine: the generator draws
// only integers from its engine and makes every real number from them.

#include <algorithm>
#include <memory>
#include <array>
#include <optional>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QString>

#include "drawing/diery/diery.hpp"
#include "order/tests/nc1_ohnute.hpp"
#include "order/tests/nc1_profil.hpp"
#include "order/tests/nc1_zhoda.hpp"
#include "tekla/tests/diel_harok_dwg.hpp"
#include "tekla/tests/diel_harok_mimo.hpp"
#include "tekla/tests/diel_harok_spoj.hpp"
#include "tekla/tests/diel_harok_nc1.hpp"

namespace nc1nahodne {

// One generated part: what it is, its NC1 text, how its sheet draws it and
// the turn the drawn part has against the text (the sheet is drawn from the
// text turned so).
struct Diel {
    std::string popis;
    QString nc1;
    nc1profil::Volby vo;
    nc1zhoda::Otocenie otocenie = nc1zhoda::Otocenie::ziadne;
    // Its views drawn broken across the longest stretch free of features,
    // as the export shortens a long part (when one is long enough).
    bool zlom = false;
    // Exported without hidden lines (the sheet writer's option of the same name).
    bool bez_skrytych = false;
    // Through the export to DWG: every object an anonymous block, every arc
    // (a slot's half circles among them) drawn as chords.
    bool dwg = false;
    // Every block stored about a base point of its own and placed there
    // (tekla/tests/diel_harok_mimo.hpp), the placements drawn from
    // `semeno_blokov`: the sheet looks the same.
    bool mimo_pociatku = false;
    std::uint64_t semeno_blokov = 0;
    // Its sheet states its projection by the symbol of the title area: the
    // converter may not leave the projection undecided.
    bool znacka_premietania = false;
    // Its sheet states its projection in words at a place other than the
    // export's title block (1 + tekla::testy::MiestoVyroku, up to the
    // symbol; 0: none): the converter may not leave the projection
    // undecided.
    int vyrok_premietania = 0;
    // A bent part, drawn by its own writer (none: a straight one, drawn
    // from its text), and its bend records as the hand calculation gives
    // them: x, y, x, y of the bend line, its angle, its inner radius (a
    // tube's: its place along the axis, 0, the place, the diameter, ...).
    std::optional<nc1ohnute::OhnutyPlech> plech;
    std::optional<nc1ohnute::Rura> rura;
    // A straight round tube, drawn by its own writer.
    std::optional<nc1ohnute::RovnaRura> rovna;
    std::vector<std::array<double, 6>> ka;
    // Every point of the sheet (a line's ends, an arc's or a circle's
    // centre) moved on its own by up to this many drawn units (0: none), as
    // a writer's single precision or transform leaves them; the moves drawn
    // from `semeno_sumu`.
    double sum = 0;
    std::uint64_t semeno_sumu = 0;
    // A thread note at tapped holes of face v (its text, the thread's
    // nominal diameter; empty: none), its place among the sheet's hole
    // marks, and how it is drawn: 0 with its leader at the first of them,
    // 1 beside it without a leader, 2 with a leader and every hole of face
    // v one bolt group.
    std::string zavit;
    double zavit_M = 0;
    std::size_t zavit_znacka = 0;
    int zavit_forma = 0;
    // A general note of the sheet stating the diameter of every hole no
    // mark states ("ALL HOLES Ø22 UNLESS NOTED"; empty: none), in a block
    // of its own below the views: a TEXT, or (`poznamka_mtext`) the first
    // numbered line of an MTEXT of notes.
    std::string poznamka;
    bool poznamka_mtext = false;
};

namespace detail {

// The engine's integers as the few kinds of numbers the parts need.
struct Kocka {
    std::mt19937_64 g;
    explicit Kocka(std::uint64_t seed) : g(seed) {}
    // A whole number in [a, b].
    long cele(long a, long b) { return a + static_cast<long>(g() % static_cast<std::uint64_t>(b - a + 1)); }
    // True with chance n in 100.
    bool sanca(int n) { return cele(0, 99) < n; }
    // A multiple of `krok` in [a, b] (a itself when none is).
    double po(double a, double b, double krok) {
        const long i0 = static_cast<long>(std::ceil(a / krok)), i1 = static_cast<long>(std::floor(b / krok));
        return i1 < i0 ? a : krok * static_cast<double>(cele(i0, i1));
    }
    template <class T>
    const T& jeden(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(cele(0, static_cast<long>(v.size()) - 1))];
    }
};

inline std::string f(double v) { return nc1harok::text_koty(v); }

// The scales a sheet is drawn at: 1:1 and every whole one from 1:4 to 1:25
// (the standard row and the scales between, which an export draws too).
inline std::vector<double> vsetky_mierky() {
    std::vector<double> out{1};
    for (int s = 4; s <= 25; ++s) out.push_back(s);
    return out;
}

// A quarter of the sheets with every block stored about a base point of
// its own and placed there, said so in the description; drawn from a copy
// of the part's draw, so that every other draw of the part stays as it was.
inline void bloky_mimo_pociatku(const Kocka& k, Diel& d) {
    Kocka m = k;
    m.g.discard(97);
    if (!m.sanca(25)) return;
    d.mimo_pociatku = true;
    d.semeno_blokov = static_cast<std::uint64_t>(m.cele(1, 1000000000));
    d.popis += ", every block stored about a base point of its own and placed there";
}

// Now and then the sheet's points moved by up to 1e-6, 1e-5 or 1e-4 drawn
// units (the part's last draw: the part is the same either way), said so
// in its description.
inline void sum_bodov(Kocka& k, Diel& d) {
    bloky_mimo_pociatku(k, d);
    if (!k.sanca(20)) return;
    const long n = k.cele(4, 6);
    d.sum = std::pow(10.0, -static_cast<double>(n));
    d.semeno_sumu = static_cast<std::uint64_t>(k.cele(1, 1000000000));
    d.popis += ", every point moved by up to 1e-" + std::to_string(n) + " drawn units";
}

// A corner of an outline, with the bevel of the edge from it and its depth.
struct Roh {
    double x, y, uhol = 0, hlbka = 0;
};
inline std::string ak(const char* plocha, const std::vector<Roh>& b) {
    std::string t = "AK\n";
    for (std::size_t i = 0; i <= b.size(); ++i) {
        const Roh& r = b[i % b.size()];
        t += (i == 0 ? std::string("  ") + plocha + " " : std::string("  ")) + f(r.x) + " " + f(r.y) + " 0";
        if (r.uhol != 0 && i < b.size()) t += " " + f(r.uhol) + " " + f(r.hlbka);
        t += "\n";
    }
    return t;
}
inline std::vector<Roh> obdlznik(double x0, double x1, double w) { return {{x0, 0}, {x1, 0}, {x1, w}, {x0, w}}; }

// A hole (a slot of length `dx` along x, its place its first end's centre).
struct Diera {
    std::string plocha;
    double x, y, d, dx = 0;
    bool zavit = false;  // tapped (a thread of nominal diameter d)
};

// Places along the part kept for one feature each, with a clearance.
struct Miesta {
    std::vector<std::pair<double, double>> obsadene;
    bool volne(double a, double b) const {
        return std::none_of(obsadene.begin(), obsadene.end(),
                            [&](const auto& o) { return a < o.second && o.first < b; });
    }
    // A free place in [a, b] for something w long, `okolie` clear of the
    // rest; none in 20 tries.
    std::optional<double> najdi(Kocka& k, double a, double b, double w, double okolie) {
        for (int i = 0; i < 20; ++i) {
            const double x = k.po(a, b - w, 5);
            if (x < a || x + w > b) return std::nullopt;
            if (volne(x - okolie, x + w + okolie)) {
                obsadene.push_back({x - okolie, x + w + okolie});
                return x;
            }
        }
        return std::nullopt;
    }
};

const std::vector<double> PRIEMERY{14, 18, 22, 26};
// The size off the half millimetre that a face's second group of holes of
// a bolt size takes instead (a 1" pin's 25.4 for 26, 13/16" at the tenth,
// 20.6, for 22), drawn from no number of the engine: the parts of a seed
// stay the parts they were.
inline double mimo_pol_mm(double d, int skupina) {
    if (skupina != 1) return d;
    return d == 26 ? 25.4 : d == 22 ? 20.6 : d;
}

// Holes of one face: up to `skupin` groups of one diameter, each of one to
// three places along the part at heights from `y`, with a slot now and
// then; their marks.
inline void diery(Kocka& k, Miesta& m, const char* plocha, double L, const std::vector<double>& ys, int skupin,
                  std::vector<Diera>& out, std::vector<nc1profil::ZnackaDier>& znacky, std::string& popis,
                  bool ovaly = true) {
    if (ys.empty()) return;
    const int n = static_cast<int>(k.cele(0, skupin));
    std::vector<double> pouzite;
    for (int g = 0; g < n; ++g) {
        double d = mimo_pol_mm(k.jeden(PRIEMERY), g);
        while (std::find(pouzite.begin(), pouzite.end(), d) != pouzite.end()) d += 2;
        pouzite.push_back(d);
        const bool oval = ovaly && k.sanca(20);
        const double dx = oval ? k.po(10, 40, 2) : 0;
        const int miest = static_cast<int>(k.cele(1, 3));
        int pocet = 0;
        for (int i = 0; i < miest; ++i) {
            const std::optional<double> x = m.najdi(k, 3 * d, L - 3 * d - dx, dx, 2 * d);
            if (!x) break;
            for (const double y : ys) out.push_back({plocha, *x, y, d, dx}), ++pocet;
        }
        if (pocet == 0) continue;
        popis +=
            std::string(", ") + std::to_string(pocet) + (oval ? " slots" : " holes") + " Ø" + f(d) + " on " + plocha;
        if (k.sanca(50)) {
            const std::string tvar = k.jeden(std::vector<std::string>{" x D", "*D", "×D", " X D"});
            std::string t = std::to_string(pocet) + tvar + f(d);
            // One hole's mark states no count, in two of the forms.
            if (pocet == 1 && !oval && (tvar == "*D" || tvar == "×D")) t = (tvar == "*D" ? "D" : "Ø") + f(d);
            if (oval) t += "(" + f(dx + d) + "x" + f(d) + ")";
            znacky.push_back({plocha, d, t, k.sanca(80)});
        }
    }
}

inline std::string bo(const std::vector<Diera>& d) {
    if (d.empty()) return {};
    std::string t = "BO\n";
    for (const Diera& o : d) {
        t += "  " + o.plocha + " " + f(o.x) + " " + f(o.y) + (o.zavit ? "g" : "") + " " + f(o.d);
        if (o.dx > 0) t += " 0l " + f(o.dx) + " 0 0";
        t += "\n";
    }
    return t;
}

// Metric threads a note may name, each with its tap drill (the nominal
// diameter less the coarse pitch).
const std::vector<std::pair<double, double>> ZAVITY{{10, 8.5}, {12, 10.25}, {16, 14}, {20, 17.5}, {24, 21}, {30, 26.5}};

// Whether a hole of Ø d could be taken for one of thread M: near its
// nominal diameter or its tap drill.
inline bool ako_zavit(double d, double M) {
    const auto it = std::find_if(ZAVITY.begin(), ZAVITY.end(), [&](const auto& z) { return z.first == M; });
    return std::fabs(d - M) <= 1 || (it != ZAVITY.end() && std::fabs(d - it->second) <= 1);
}

// Up to `n` places across a face of width w for holes of Ø d between the
// heights lo and hi: one in the middle, or two symmetric.
inline std::vector<double> vysky(Kocka& k, double lo, double hi, double d) {
    lo += d / 2 + 5, hi -= d / 2 + 5;
    if (hi < lo) return {};
    // Two at least a diameter and 10 apart.
    if (hi - lo < d + 15 || k.sanca(40)) return {std::round((lo + hi) / 2 * 2) / 2};
    const double a = k.po(lo, std::min(lo + (hi - lo) / 3, (lo + hi - d - 10) / 2), 5);
    if (lo + hi - 2 * a < d + 10) return {std::round((lo + hi) / 2 * 2) / 2};
    return {a, std::round((lo + hi - a) * 2) / 2};
}

// Now and then, on a face v with plain holes, one or two places of tapped
// holes of a thread none of its holes could be taken for, under a thread
// note ("TAP M12", "Gewinde M16", "M20 Gewinde" ...) with its leader at
// the first of them, or standing beside it without one, or with every
// hole of face v drawn as one bolt group. Drawn from an engine of its own
// after the part's other holes, on a face that has holes already: the rest
// of the part and of the run stays as it was drawn without them.
inline void zavity(std::uint64_t seed, int i, Miesta& m, double L, double lo, double hi, std::vector<Diera>& d,
                   std::vector<nc1profil::ZnackaDier>& znacky, nc1profil::Volby& vo, Diel& out, std::string& popis) {
    Kocka k(seed * 2000029u + static_cast<std::uint64_t>(i) + 7919u);
    if (std::none_of(d.begin(), d.end(), [](const Diera& o) { return o.plocha == "v"; }) || !k.sanca(40)) return;
    std::vector<double> mozne;
    for (const std::pair<double, double>& z : ZAVITY) {
        const double M = z.first;
        if (M <= 20 && std::none_of(d.begin(), d.end(), [&](const Diera& o) { return ako_zavit(o.d, M); }))
            mozne.push_back(M);
    }
    if (mozne.empty()) return;
    const double M = k.jeden(mozne);
    const std::vector<double> ys = vysky(k, lo, hi, M);
    if (ys.empty()) return;
    int pocet = 0;
    const int miest = static_cast<int>(k.cele(1, 2));
    for (int j = 0; j < miest; ++j) {
        const std::optional<double> x = m.najdi(k, 3 * M, L - 3 * M, 0, 2 * M);
        if (!x) break;
        for (const double y : ys) d.push_back({"v", *x, y, M, 0, true}), ++pocet;
    }
    if (pocet == 0) return;
    const std::string m_ = "M" + f(M);
    out.zavit =
        k.jeden(std::vector<std::string>{"TAP " + m_, "Gewinde " + m_, m_ + " Gewinde", "závit " + m_, m_ + " tapped"});
    out.zavit_M = M;
    const int forma = static_cast<int>(k.cele(0, 2));
    out.zavit_forma = forma;
    out.zavit_znacka = znacky.size();
    znacky.push_back({"v", M, out.zavit, forma != 1});
    vo.jedna_skupina_v = forma == 2;
    popis += ", " + std::to_string(pocet) + " holes tapped " + m_ + " on v under the note \"" + out.zavit + "\"" +
             (forma == 1   ? " beside them, no leader"
              : forma == 2 ? ", every hole of v one bolt group"
                           : "");
}

// Now and then, on a face whose holes are of two sizes or more, a mark at
// every group of it that has none, so that a view shows two marked
// groups side by side (the count and the diameter in one of the forms an
// export writes, with a leader from the hole or drawn from the text, or
// beside the group without one). Drawn from an engine of its own after the
// part's holes: the rest of the part and of the run stays as it was drawn
// without them.
inline void znacky_skupin(std::uint64_t seed, int i, const std::vector<Diera>& d,
                          std::vector<nc1profil::ZnackaDier>& znacky, std::string& popis) {
    Kocka k(seed * 4000037u + static_cast<std::uint64_t>(i) + 15485863u);
    // Per face, per diameter: the number of holes and a slot's length.
    std::map<std::string, std::map<double, std::pair<int, double>>> plochy;
    for (const Diera& o : d)
        if (!o.zavit) {
            auto& [pocet, dx] = plochy[o.plocha][o.d];
            ++pocet, dx = o.dx;
        }
    for (const auto& [plocha, priemery] : plochy) {
        // A hollow section's back wall is marked in the front view with the
        // front wall, whose marks its groups take (holes through both walls).
        if (plocha == "h" || priemery.size() < 2 || !k.sanca(60)) continue;
        int pridane = 0;
        for (const auto& [dd, n_dx] : priemery) {
            const std::string& stena = plocha;
            const double priemer = dd;
            if (std::any_of(znacky.begin(), znacky.end(),
                            [&](const nc1profil::ZnackaDier& z) { return z.plocha == stena && z.d == priemer; }))
                continue;
            const auto& [pocet, dx] = n_dx;
            const std::string tvar = k.jeden(std::vector<std::string>{" x D", "*D", "×D", " X D"});
            std::string t = std::to_string(pocet) + tvar + f(dd);
            if (dx > 0) t += "(" + f(dx + dd) + "x" + f(dd) + ")";
            nc1profil::ZnackaDier z{plocha, dd, t, k.sanca(80)};
            z.od_textu = z.odkaz && k.sanca(30);
            znacky.push_back(z);
            ++pridane;
        }
        if (pridane > 0) popis += ", every group of " + plocha + " marked";
    }
}

// Now and then, on a plate whose holes no mark states are of one
// diameter, none of them a slot, a general note stating that diameter in
// one of the forms and languages a sheet writes it. Drawn from an engine
// of its own after the part's marks: the rest of the part and of the run
// stays as it was drawn without it.
inline void poznamka_dier(std::uint64_t seed, int i, const std::vector<Diera>& d,
                          const std::vector<nc1profil::ZnackaDier>& znacky, Diel& out, std::string& popis) {
    Kocka k(seed * 6000047u + static_cast<std::uint64_t>(i) + 32452843u);
    if (!k.sanca(30)) return;
    std::set<double> priemery;
    for (const Diera& o : d) {
        const bool znacena = std::any_of(znacky.begin(), znacky.end(), [&](const nc1profil::ZnackaDier& z) {
            return z.plocha == o.plocha && z.d == o.d;
        });
        if (znacena) continue;
        if (o.dx > 0 || o.zavit) return;
        priemery.insert(o.d);
    }
    if (priemery.size() != 1) return;
    const std::string D = f(*priemery.begin());
    const int forma = static_cast<int>(k.cele(0, 4));
    out.poznamka = forma == 0   ? "ALL HOLES Ø" + D + " UNLESS NOTED"
                   : forma == 1 ? "Alle Bohrungen Ø" + D + ", wenn nicht anders angegeben"
                   : forma == 2 ? "HOLES " + D + " DIA U.N.O."
                   : forma == 3 ? "Všetky diery Ø" + D + ", ak nie je uvedené inak"
                                : "1. ALL HOLES Ø" + D + " UNLESS NOTED";
    out.poznamka_mtext = forma == 4;
    popis += ", the note \"" + out.poznamka + "\"" + (out.poznamka_mtext ? " in an MTEXT of notes" : "");
}

// Whether a part's file has an outline edge bevelled on the far side (a
// negative angle, written to a depth).
inline bool ma_ukos_odvrateny(const QString& nc1) {
    const nc1::Part p = nc1::parse_text(nc1);
    return std::any_of(p.contours.begin(), p.contours.end(), [](const nc1::Contour& c) {
        return std::any_of(c.points.begin(), c.points.end(),
                           [](const nc1::ContourPoint& b) { return !b.extra.empty() && b.extra[0] < -1e-9; });
    });
}

// A plate's features beyond its corners and holes, drawn from an engine of
// its own after them, so that every other draw of the part and of the run
// stays as it was: now and then its edge view (seen from its upper or its
// lower edge, in either projection), with an end whose edge is whole cut
// through the thickness for welding at 15–45° on the side toward the face
// view's viewer or the other (the edge view shows it); now and then a
// cut-out in a stretch no hole takes: D-shaped (a half circle over its
// chord, the arc up or down), obround along the part, or round of two half
// circles in the outline (its file's hole, dimensioned to its middle or to
// its edges). Corners `v` (counter-clockwise), the cut-outs' IK rows into
// `ik`, a round cut-out into `polkruh`.
inline void plech_navyse(std::uint64_t seed, int i, double L, double H, double t, std::vector<Roh>& v, Miesta& m,
                         std::string& ik, std::optional<Diera>& polkruh, nc1profil::Volby& vo, std::string& popis,
                         bool tretie_uhol) {
    Kocka k(seed * 5000011u + static_cast<std::uint64_t>(i) + 1299709u);
    if (k.sanca(60)) {
        vo.hrana = k.sanca(50) ? 1 : 2;
        popis += std::string(", its edge view seen from its ") + (vo.hrana == 1 ? "upper" : "lower") + " edge";
        for (std::size_t j = 0; j < v.size(); ++j) {
            Roh& a = v[j];
            const Roh& c = v[(j + 1) % v.size()];
            // An end edge from corner to corner of the plate.
            if (a.x != c.x || std::fabs(a.y - c.y) != H || !k.sanca(35)) continue;
            std::vector<double> uhly;
            for (const double u : {15.0, 20.0, 25.0, 30.0, 35.0, 40.0, 45.0})
                if (t * std::tan(u * std::numbers::pi / 180) <= 15) uhly.push_back(u);
            const double u = k.jeden(uhly);
            const bool dalsia = k.sanca(50);
            a.uhol = dalsia ? -u : u, a.hlbka = dalsia ? t : 0;
            popis +=
                ", its end at x " + f(a.x) + " bevelled " + f(u) + "° on the " + (dalsia ? "far" : "near") + " side";
        }
        if (tretie_uhol && k.sanca(20)) vo.tretie = true, popis += ", third-angle projection";
    }
    if (H < 150 || !k.sanca(40)) return;
    const int druh = static_cast<int>(k.cele(0, 2));  // D-shaped, obround, round
    if (druh == 2) {
        const double d = k.po(400, std::min(1000.0, H * 4), 1) / 10;
        const std::optional<double> x = m.najdi(k, 60, L - 60, d, 30);
        if (!x) return;
        const double yc = k.po(30 + d / 2, H - 30 - d / 2, 5);
        polkruh = Diera{"v", *x + d / 2, yc, d};
        vo.polkruhy_od = d;
        vo.polkruhy_k_hranam = k.sanca(50);
        popis += ", a round cut-out Ø" + f(d) + " of two half circles at x " + f(*x + d / 2) + ", y " + f(yc) +
                 (vo.polkruhy_k_hranam ? ", dimensioned to its edges" : "");
        return;
    }
    const double R = k.po(20, std::min(60.0, H / 4), 5);
    const double w = druh == 0 ? 2 * R : k.po(2 * R + 20, 2 * R + 200, 5);
    const std::optional<double> x = m.najdi(k, 60, L - 60, w, 30);
    if (!x) return;
    const double x0 = *x, x1 = *x + w;
    const auto riadok = [](double px, double py, double r) { return "  v " + f(px) + " " + f(py) + " " + f(r) + "\n"; };
    std::string t_ = "IK\n";
    if (druh == 0) {
        const bool hore = k.sanca(50);
        const double yc = hore ? k.po(30, H - 30 - R, 5) : k.po(30 + R, H - 30, 5);
        // The arc whole or in two halves through its top (bottom), as an
        // export may draw it, then its chord.
        const double r = hore ? -R : R;
        const bool vcelku = k.sanca(50);
        t_ += riadok(x0, yc, r) + (vcelku ? "" : riadok(x0 + R, hore ? yc + R : yc - R, r)) + riadok(x1, yc, 0) +
              riadok(x0, yc, 0);
        popis += ", a D-shaped cut-out R" + f(R) + " over its chord at x " + f(x0) + "–" + f(x1) + ", y " + f(yc) +
                 (hore ? ", the arc up" : ", the arc down") + (vcelku ? " drawn whole" : " drawn in two halves");
    } else {
        const double yc = k.po(30 + R, H - 30 - R, 5);
        t_ += riadok(x0 + R, yc - R, 0) + riadok(x1 - R, yc - R, R) + riadok(x1 - R, yc + R, 0) +
              riadok(x0 + R, yc + R, R) + riadok(x0 + R, yc - R, 0);
        popis += ", an obround cut-out " + f(w) + " × " + f(2 * R) + " at x " + f(x0) + ", y " + f(yc - R);
    }
    ik += t_;
}

}  // namespace detail

// The stretch of a part's length to draw broken: the middle half of the
// longest stretch that no corner, hole or slot lies in and no edge crosses
// but along the part, when it is at least a quarter of the part and 20
// drawn at 1:s; none otherwise.
inline std::optional<std::pair<double, double>> stretch_to_break(const nc1::Part& p, double s) {
    const double L = p.header.length;
    std::vector<double> xs{0, L};
    std::vector<std::pair<double, double>> sikme;  // edges not along the part
    for (const nc1::Contour& c : p.contours)
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            const nc1::ContourPoint &a = c.points[i], &b = c.points[(i + 1) % c.points.size()];
            xs.push_back(a.x);
            // An arc may bulge past its ends by its radius.
            const double r = std::fabs(a.radius);
            if (r != 0) xs.push_back(std::min(a.x, b.x) - r), xs.push_back(std::max(a.x, b.x) + r);
            if (std::fabs(a.y - b.y) > 1e-6 || r != 0)
                sikme.push_back({std::min(a.x, b.x) - r, std::max(a.x, b.x) + r});
        }
    for (const nc1::Hole& h : p.holes) {
        const double r = h.diameter / 2 + (h.slot ? std::fabs(h.slot_dx) + std::fabs(h.slot_dy) : 0.0);
        xs.push_back(h.x - r), xs.push_back(h.x + r);
    }
    std::sort(xs.begin(), xs.end());
    std::optional<std::pair<double, double>> best;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const double lo = xs[i], hi = xs[i + 1];
        if (hi - lo < std::max(0.25 * L, 20 * s) || (best && hi - lo <= best->second - best->first)) continue;
        const bool skrz = std::any_of(sikme.begin(), sikme.end(), [&](const std::pair<double, double>& e) {
            return e.first < hi && e.second > lo;
        });
        if (!skrz) best = std::pair{lo, hi};
    }
    if (!best) return std::nullopt;
    const double w = best->second - best->first;
    return std::pair{std::round(best->first + w / 4), std::round(best->second - w / 4)};
}

// The i-th part of the run of `seed`.
inline Diel diel(std::uint64_t seed, int i, bool tretie_uhol = false) {
    using namespace detail;
    Kocka k(seed * 1000003u + static_cast<std::uint64_t>(i));
    Diel out;
    const int rodina = static_cast<int>(k.cele(0, 4));  // I, U, L, M, B
    static const std::vector<std::string> I{"IPE160", "IPE200", "IPE240", "IPE300", "HEA160",
                                            "HEA200", "HEA240", "HEB160", "HEB200"};
    static const std::vector<std::string> U{"UPN160", "UPN200", "UPE160", "UPE200",
                                            "UPE270", "UAP130", "UAP200", "UAP300"};
    static const std::vector<std::string> Lm{"L80*8", "L100*10", "L120*12", "L150*100*12", "L200*100*12"};
    static const std::vector<std::string> M{"SHS100*5", "SHS80*4", "RHS200*100*6", "RHS120*80*5"};
    const std::string meno = rodina == 0   ? k.jeden(I)
                             : rodina == 1 ? k.jeden(U)
                             : rodina == 2 ? k.jeden(Lm)
                             : rodina == 3 ? k.jeden(M)
                                           : std::string();
    double H = 0, B = 0, tf = 0, tw = 0, r = 0;
    std::string kod = "B";
    if (!meno.empty()) {
        const auto rez = drawing::diery::prierez(QString::fromStdString(meno));
        if (!rez) return diel(seed, i + 100000);
        kod = rez->kod.toStdString(), H = rez->h, B = rez->b, tf = rez->tf, tw = rez->tw, r = rez->r;
    }
    std::string profil = meno;
    double L = 0;
    Miesta m;
    std::vector<Diera> d;
    std::vector<nc1profil::ZnackaDier> znacky;
    std::string bloky, popis;
    // A plate's cut-outs (their IK rows) and its round cut-out.
    std::string ik;
    std::optional<Diera> polkruh;
    std::array<double, 4> uhly{0, 0, 0, 0};
    nc1profil::Volby& vo = out.vo;
    // The faces with a feature of their own besides holes (a notch, a cope,
    // a mitre), each of which some view must show as the export draws it.
    std::set<std::string> tvar;
    // Both flanges notched alike at one place: each notch's outline lies
    // behind the other's, so a view onto either flange shows one notch.
    bool zarez_za_zarezom = false;

    if (kod == "I" || kod == "U") {
        const bool i_ = kod == "I";
        L = k.po(800, 4000, 10);
        popis = profil + " × " + f(L);
        std::vector<Roh> v = obdlznik(0, L, H);
        double o0 = 0, o1 = L, u0 = 0, u1 = L;
        std::string o_zar, u_zar;
        // The ends: a cope of the top or the bottom flange with the web
        // under it, or (at the far end) a mitre through the height.
        const int zac = static_cast<int>(k.cele(0, 2)), kon = static_cast<int>(k.cele(0, 3));
        const double c0 = k.po(60, 200, 5), c1 = k.po(60, 200, 5);
        const double hl0 = k.po(tf + r + 10, H / 2, 5), hl1 = k.po(tf + r + 10, H / 2, 5);
        bool mitra = false;
        double uhol = 0;
        if (kon == 3) {
            uhol = static_cast<double>(k.cele(1, 60));
            if (H * std::tan(uhol * std::numbers::pi / 180) > L / 3) uhol = 30;
            mitra = true;
        }
        const double t = std::tan(uhol * std::numbers::pi / 180);
        std::vector<Roh> vv;
        // Bottom-left, going counter-clockwise.
        if (zac == 2) vv.push_back({0, hl0}), vv.push_back({c0, hl0}), vv.push_back({c0, 0}), u0 = c0;
        else
            vv.push_back({0, 0});
        if (kon == 2) vv.push_back({L - c1, 0}), vv.push_back({L - c1, hl1}), vv.push_back({L, hl1}), u1 = L - c1;
        else
            vv.push_back({L, 0});
        if (kon == 1)
            vv.push_back({L, H - hl1}), vv.push_back({L - c1, H - hl1}), vv.push_back({L - c1, H}), o1 = L - c1;
        else if (mitra)
            vv.push_back({L - H * t, H});
        else
            vv.push_back({L, H});
        if (zac == 1) vv.push_back({c0, H}), vv.push_back({c0, H - hl0}), vv.push_back({0, H - hl0}), o0 = c0;
        else
            vv.push_back({0, H});
        v = vv;
        if (zac)
            popis += std::string(", coped ") + (zac == 1 ? "top" : "bottom") + " " + f(c0) + " × " +
                     f(zac == 1 ? hl0 : hl0) + " at the start";
        if (kon == 1 || kon == 2)
            popis +=
                std::string(", coped ") + (kon == 1 ? "top" : "bottom") + " " + f(c1) + " × " + f(hl1) + " at the end";
        if (mitra) popis += ", mitred " + f(uhol) + "° at the end, the bottom longer", uhly = {0, uhol, 0, 0};
        if (zac || kon) tvar.insert("v");
        m.obsadene.push_back({-1, std::max(c0, 40.0) + 30});
        m.obsadene.push_back({L - std::max({c1, H * t, 40.0}) - 30, L + 1});
        // A notch in the edge of one flange or of both: at the toe (of an
        // I also at the back edge), less deep than the flange beside the web.
        const double max_h = i_ ? (B - tw) / 2 - r - 3 : B - tw - r - 3;
        const int zarez = max_h >= 10 ? static_cast<int>(k.cele(0, 3)) : 0;  // none, o, u, both
        std::vector<Roh> o = obdlznik(o0, mitra ? L - (H - tf) * t : o1, B), u = obdlznik(u0, u1, B);
        if (mitra) o[1].uhol = uhol, o[1].hlbka = 0, u[1].uhol = -uhol, u[1].hlbka = tf;
        const auto vyrez = [&](std::vector<Roh>& fl, const char* meno_f, double x, double w, double h, bool vpredu) {
            // Into the bottom edge (y 0, the back) or the top (y b, the
            // toe) of the ring fl = (x0,0) (x1,0) (x1,b) (x0,b).
            if (vpredu) fl.insert(fl.begin() + 3, {{x + w, B}, {x + w, B - h}, {x, B - h}, {x, B}});
            else
                fl.insert(fl.begin() + 1, {{x, 0}, {x, h}, {x + w, h}, {x + w, 0}});
            tvar.insert(meno_f);
            popis += std::string(", a notch ") + f(w) + " × " + f(h) + " at x " + f(x) + " in the " +
                     (vpredu ? "toe" : "back edge") + " of flange " + meno_f;
        };
        if (zarez) {
            const double w = k.po(40, 150, 5), h = k.po(10, max_h, 5);
            if (const auto x = m.najdi(k, 100, L - 100, w, 40)) {
                const bool vpredu = !i_ || k.sanca(60);
                if (zarez == 1 || zarez == 3) vyrez(o, "o", *x, w, h, vpredu);
                if (zarez == 2 || zarez == 3) {
                    // Both: at the same place, or each its own.
                    double x2 = *x;
                    if (zarez == 3 && k.sanca(40))
                        if (const auto y2 = m.najdi(k, 100, L - 100, w, 40)) x2 = *y2;
                    vyrez(u, "u", x2, w, h, vpredu);
                    zarez_za_zarezom = zarez == 3 && x2 == *x;
                }
            }
        }
        bloky = ak("v", v) + ak("o", o) + ak("u", u);
        diery(k, m, "v", L, vysky(k, tf + r, H - tf - r, 22), 2, d, znacky, popis);
        const double lo = i_ ? (B + tw) / 2 + r : tw + r;
        const std::vector<double> ys = i_ ? [&] {
            const double y = k.po(lo + 12, B - 15, 1);
            return y > lo + 10 ? std::vector<double>{B - y, y} : std::vector<double>{};
        }()
                                          : vysky(k, lo, B, 18);
        for (const char* fl : {"o", "u"}) diery(k, m, fl, L, ys, 1, d, znacky, popis);
        zavity(seed, i, m, L, tf + r, H - tf - r, d, znacky, vo, out, popis);
    } else if (kod == "L") {
        L = k.po(500, 3000, 10);
        popis = profil + " × " + f(L);
        std::vector<Roh> v = obdlznik(0, L, H), u = obdlznik(0, L, B);
        if (k.sanca(50)) {
            // Mitred through leg v: the heel longer or shorter.
            const double uhol = static_cast<double>(k.cele(1, 60));
            const double t = std::tan(uhol * std::numbers::pi / 180);
            if (H * t < L / 3) {
                if (k.sanca(50)) {
                    v = {{0, 0}, {L, 0}, {L - H * t, H}, {0, H}};
                    u[1].uhol = -uhol, u[1].hlbka = tf;
                    uhly = {0, uhol, 0, 0};
                    popis += ", mitred " + f(uhol) + "° through leg v, the heel longer";
                    tvar.insert("v");
                } else {
                    v = {{0, 0}, {L - H * t, 0}, {L, H}, {0, H}};
                    const double xu = L - (H - tf) * t;
                    u = {{0, 0}, {xu, 0, uhol, 0}, {xu, B}, {0, B}};
                    uhly = {0, -uhol, 0, 0};
                    popis += ", mitred " + f(uhol) + "° through leg v, the heel shorter";
                    tvar.insert("v");
                }
                m.obsadene.push_back({L - H * t - 40, L + 1});
            }
        }
        m.obsadene.push_back({-1, 30});
        // A notch in one leg's toe (leg v's at y h, leg u's at y b), less
        // deep than the leg beside the heel's root.
        if (k.sanca(35)) {
            const bool vo_v = k.sanca(50);
            const double sirka = vo_v ? H : B, max_h = sirka - tf - r - 5;
            std::vector<Roh>& ram = vo_v ? v : u;
            const double w = k.po(30, 120, 5), h = k.po(10, std::min(max_h, 0.6 * sirka), 5);
            if (max_h >= 10)
                if (const auto x = m.najdi(k, 60, L - 60, w, 30)) {
                    // Into the top edge of the ring: before its corner (0, w).
                    const auto it = std::find_if(ram.begin(), ram.end(),
                                                 [&](const Roh& q) { return q.x == 0 && q.y == sirka; });
                    ram.insert(it, {{*x + w, sirka}, {*x + w, sirka - h}, {*x, sirka - h}, {*x, sirka}});
                    tvar.insert(vo_v ? "v" : "u");
                    popis += ", a notch " + f(w) + " × " + f(h) + " at x " + f(*x) + " in the toe of leg " +
                             (vo_v ? "v" : "u");
                }
        }
        bloky = ak("v", v) + ak("u", u);
        diery(k, m, "v", L, vysky(k, tf + r, H, 18), 2, d, znacky, popis, false);
        diery(k, m, "u", L, vysky(k, tf + r, B, 18), 1, d, znacky, popis, false);
    } else if (kod == "M") {
        L = k.po(600, 3000, 10);
        popis = profil + " × " + f(L);
        bloky = ak("v", obdlznik(0, L, H)) + ak("h", obdlznik(0, L, H)) + ak("o", obdlznik(0, L, B)) +
                ak("u", obdlznik(0, L, B));
        m.obsadene.push_back({-1, 40});
        m.obsadene.push_back({L - 40, L + 1});
        const double rr = r > 0 ? r : 2 * tw;
        // Holes through both walls at one place now and then.
        const std::size_t pred = d.size();
        diery(k, m, "v", L, vysky(k, tw + rr, H - tw - rr, 18), 2, d, znacky, popis, false);
        if (k.sanca(50)) {
            for (std::size_t j = pred, n = d.size(); j < n; ++j) d.push_back({"h", d[j].x, d[j].y, d[j].d, d[j].dx});
            if (d.size() > pred) {
                popis += " through both walls";
                vo.skrz_steny = true;
            }
        }
        diery(k, m, "o", L, vysky(k, tw + rr, B - tw - rr, 18), 1, d, znacky, popis, false);
        diery(k, m, "u", L, vysky(k, tw + rr, B - tw - rr, 18), 1, d, znacky, popis, false);
    } else {
        // A flat bar or a plate: thickness, width, length; a corner cut off
        // now and then.
        const double t = k.jeden(std::vector<double>{8, 10, 12, 15, 20});
        H = k.po(60, 600, 10), L = k.po(std::max(200.0, H), 2500, 10);
        B = t, tf = tw = t;
        profil = "PL" + f(t) + "*" + f(H);
        popis = profil + " × " + f(L);
        std::vector<Roh> v;
        // Its corners (bottom left, bottom right, top right, top left), each
        // cut off now and then: one, two at one end or side, two opposite.
        const bool rezy = k.sanca(50);
        const char* mena_rohov[] = {"bottom left", "bottom right", "top right", "top left"};
        // The cut of the other corner at each end (none: 0).
        std::array<std::pair<double, double>, 2> pri_konci{};
        for (int j = 0; j < 4; ++j) {
            const bool x0 = j == 0 || j == 3, y0 = j < 2;
            const double rx = x0 ? 0 : L, ry = y0 ? 0 : H;
            const double cmax = std::min(H / 3, 80.0);
            if (!rezy || !k.sanca(45) || cmax < 20) {
                v.push_back({rx, ry});
                continue;
            }
            const double cx = k.po(20, cmax, 5);
            double cy = k.sanca(50) ? cx : k.po(20, cmax, 5);
            // Both corners of one end cut alike at a slant other than 45°
            // put the two slants and the end between them on one circle:
            // through the export to DWG they are three chords of an arc as
            // the export draws one, and nothing on the sheet tells them
            // apart. Such a second corner is cut at 45°.
            auto& druhy = pri_konci[x0 ? 0 : 1];
            if (druhy == std::pair{cx, cy} && cx != cy) cy = cx;
            druhy = {cx, cy};
            // Counter-clockwise: a bottom corner's x side after its y side
            // at the start, a top corner's the other way round.
            const Roh po_x{x0 ? cx : L - cx, ry}, po_y{rx, y0 ? cy : H - cy};
            if (j == 0 || j == 2) v.push_back(po_y), v.push_back(po_x);
            else
                v.push_back(po_x), v.push_back(po_y);
            popis += std::string(", its ") + mena_rohov[j] + " corner cut " + f(cx) + " × " + f(cy);
            m.obsadene.push_back(x0 ? std::pair{-1.0, cx + 30} : std::pair{L - cx - 30, L + 1});
        }
        m.obsadene.push_back({-1, 20});
        m.obsadene.push_back({L - 20, L + 1});
        diery(k, m, "v", L, vysky(k, 0, H, 18), 3, d, znacky, popis);
        zavity(seed, i, m, L, 0, H, d, znacky, vo, out, popis);
        plech_navyse(seed, i, L, H, t, v, m, ik, polkruh, vo, popis, tretie_uhol);
        bloky = ak("v", v) + ik;
    }
    detail::znacky_skupin(seed, i, d, znacky, popis);
    if (kod == "B" && !polkruh) detail::poznamka_dier(seed, i, d, znacky, out, popis);
    // A round cut-out is no bolt group: no mark takes it.
    if (polkruh) d.push_back(*polkruh);
    bloky += bo(d);
    out.nc1 = tekla::testy::nc1_rucne(profil.c_str(), kod.c_str(), L, H, B, tf, tw, r, uhly, bloky.c_str());
    out.nc1.replace(QStringLiteral("** P.nc1"), QStringLiteral("** P%1.nc1").arg(i + 1));

    // How the sheet draws it.
    const double Lmax = std::max(L, 1.0);
    std::vector<double> mierky;
    for (int s = 4; s <= 25; ++s)
        if (Lmax / s <= 400 && std::max(H, B) / s >= 3) mierky.push_back(s);
    vo.s = mierky.empty() ? 10 : k.jeden(mierky);
    vo.poz = "P" + std::to_string(i + 1);
    vo.znacky = znacky;
    // Its pose on the sheet.
    std::string poloha;
    if (kod == "L") {
        const int p = static_cast<int>(k.cele(0, 3));
        if (p == 1) vo.obrat_y = vo.odvratene = true, poloha = ", heel up, the other leg away";
        if (p == 2) vo.obrat_x = vo.obrat_y = true, poloha = ", end for end, heel up";
        if (p == 3) vo.obrat_x = vo.odvratene = true, poloha = ", end for end, the other leg away";
    } else if (kod == "U" && k.sanca(25)) {
        vo.obrat_x = vo.odvratene = true;
        poloha = ", seen from its back";
    } else {
        const std::vector<nc1zhoda::Otocenie> ot = nc1zhoda::otocenia(QString::fromStdString(kod));
        out.otocenie = k.jeden(ot);
        if (out.otocenie != nc1zhoda::Otocenie::ziadne) poloha = std::string(", turned ") + nc1zhoda::meno(out.otocenie);
    }
    // The views, as the export chooses them: a face with holes or a feature
    // is drawn in a view that shows it (the web, a hollow section's front
    // and back walls and an angle's leg v in the front view; flange o, the top wall
    // and an angle's leg u from above; flange u and the bottom wall from
    // below, or through the face above them where hidden lines are drawn);
    // a view that shows nothing of its own is drawn now and then. The
    // faces are those of the part as drawn (turned over, flange o is u).
    std::set<std::string> s_prvkami;
    {
        nc1::Part q = nc1::parse_text(out.nc1);
        std::set<std::string> povodne = tvar;
        for (const Diera& o : d) povodne.insert(o.plocha);
        q.holes.clear();
        for (const std::string& pl : povodne) {
            q.holes.push_back({});
            q.holes.back().face = QString::fromStdString(pl);
        }
        for (const nc1::Hole& o : nc1zhoda::otoc(q, out.otocenie).holes) s_prvkami.insert(o.face.toStdString());
    }
    const auto ma = [&](const char* plocha) { return s_prvkami.count(plocha) > 0; };
    const bool flange_views = kod == "I" || kod == "U" || kod == "M";
    // Without hidden lines the sheet must still show every face: a hollow
    // section's back wall is seen only through its front wall, and an
    // angle whose other leg points away shows its heel (the other leg's
    // thickness) in no view but as a hidden line.
    // A channel seen from its back shows its back in a view onto the
    // flanges only as the hidden face of its web.
    out.bez_skrytych = !ma("h") && !(kod == "L" && vo.odvratene) && !(kod == "U" && vo.odvratene) && k.sanca(20);
    // A plate's bevel on the far side shows in its face view only as a
    // hidden line: such a plate keeps its hidden lines (read from the edge
    // view alone, its side is not yet read).
    if (kod == "B" && vo.hrana != 0 && detail::ma_ukos_odvrateny(out.nc1)) out.bez_skrytych = false;
    vo.bez_skrytych = out.bez_skrytych;
    vo.celny = !flange_views || ma("v") || ma("h") || k.sanca(85);
    if (kod == "L") {
        vo.zhora = ma("u") || k.sanca(80);
    } else if (flange_views) {
        vo.zhora = ma("o") || k.sanca(60) || !vo.celny;
        vo.zdola = (ma("u") && (out.bez_skrytych || !vo.zhora || k.sanca(50))) || k.sanca(30) ||
                   (!vo.celny && !vo.zhora);
        // Flanges notched alike, drawn onto one flange alone, look as the
        // near flange's notch on a sheet exported without the far flange's
        // edges: nothing of the far flange shows through the notch either
        // way, and the sheet is refused naming the far flange's edge it does
        // not draw there. An export that shows the far flange's notch draws
        // the front view (the notch's flanks across both flanges) or the
        // view onto the other flange.
        if (zarez_za_zarezom && !vo.celny && !(vo.zhora && vo.zdola)) vo.celny = true;
    }
    // A hollow section drawn in one view is drawn in its front view (a square
    // one's view from above would look the same).
    // Nor is a square one drawn from above and below alone: those two views
    // are its front and back views as well, and nothing on the sheet tells
    // which pair they are.
    if (kod == "M" && !vo.celny && (!(vo.zhora && vo.zdola) || H == B)) vo.celny = true;
    // A channel without hidden lines shows its back only in its front view:
    // from above and below its web's face is hidden, and which long edge of
    // a flange is the back nothing on the sheet tells.
    if (kod == "U" && out.bez_skrytych) vo.celny = true;
    out.dwg = k.sanca(25);
    popis += std::string(", 1:") + f(vo.s) + ", views:" + (vo.celny ? " front" : "") + (vo.zhora ? " above" : "") +
             (vo.zdola ? " below" : "") +
             (out.bez_skrytych ? ", no hidden lines" : "") + poloha + (out.dwg ? ", through the export to DWG" : "");
    out.zlom = k.sanca(30);
    // A plate with its edge view is not yet drawn broken: the reader does
    // not yet read an edge view broken across its thickness.
    if (kod == "B" && vo.hrana != 0) out.zlom = false;
    if (out.zlom) {
        const auto z = stretch_to_break(nc1::parse_text(out.nc1), vo.s);
        out.zlom = z.has_value();
        if (z) popis += ", drawn broken over " + f(z->first) + "–" + f(z->second) + " of the file's x";
    }
    // Drawn in third-angle projection now and then (`tretie_uhol`, the
    // batches' parts): the view from above above the view of face v, the
    // one from below below it (an angle's view of leg u on the other side
    // of the view of leg v). The last draw of a part: the part is the same
    // either way.
    if (tretie_uhol && (kod == "I" || kod == "U" || kod == "M" || kod == "L") && (vo.zhora || vo.zdola) &&
        k.sanca(20)) {
        vo.tretie = true;
        popis += ", third-angle projection";
    }
    out.popis = popis;
    sum_bodov(k, out);
    return out;
}

// A bent plate as its file: the developed plate, the holes through its
// upright leg at a + (R + t/2)·θ + u across the bends, its bend record at
// a + (R + t/2)·θ/2 (along the length, or across it where the bends run
// across the length: the developed width is then the file's length).
inline Diel diel_plechu(const nc1ohnute::OhnutyPlech& q) {
    using detail::ak;
    using detail::bo;
    using detail::f;
    Diel out;
    const double W = std::round(q.sirka() * 100) / 100, y = q.a + q.ohyb() / 2;
    const double dlzka = q.napriec ? W : q.L, sirka = q.napriec ? q.L : W;
    std::string bloky = ak("v", detail::obdlznik(0, dlzka, sirka));
    std::vector<detail::Diera> bo_;
    for (const auto& o : q.diery) {
        const double u = std::round((q.a + q.ohyb() + o.u) * 100) / 100;
        bo_.push_back(q.napriec ? detail::Diera{"v", u, o.x, o.d} : detail::Diera{"v", o.x, u, o.d});
    }
    bloky += bo(bo_);
    out.nc1 = tekla::testy::nc1_rucne(("PL" + f(q.t) + "*" + f(sirka)).c_str(), "B", dlzka, sirka, q.t, q.t, q.t, 0,
                                      {0, 0, 0, 0}, bloky.c_str());
    if (q.napriec) out.ka.push_back({y, 0, y, q.L, q.uhol, q.R});
    else
        out.ka.push_back({0, y, q.L, y, q.uhol, q.R});
    out.plech = q;
    return out;
}

// The i-th tee of the run of `seed` (its own draw: the other parts of the
// run stay as they are): a tee of the section tables (its sizes theirs:
// EN 10055's T 50, AISC WT by their inch and metric names),
// 500–3000 long, its flange on top in the front view; now and then its
// flange coped at either end with the stem under it, or its far end mitred
// 1–45° through the height, the stem's tip longer; a notch in the flange's
// edge (the toe, y b, or the back, y 0), one in the stem's tip; holes in the
// stem at its middle height and in the flange on one side of the stem or
// both, a slot now and then.
// Drawn in its front view and from above, each a sixth of the time alone,
// every third one beside its front view from below instead (the stem
// before the flange, its faces and holes seen), a fifth without
// hidden lines where it is not as tall as wide, at a whole scale 1:4 to
// 1:16 that fits it on the sheet; a quarter through the export to DWG, a
// third broken.
inline Diel diel_t(std::uint64_t seed, int i) {
    using namespace detail;
    Kocka k(seed * 4000037u + static_cast<std::uint64_t>(i) + 15485863u);
    Diel out;
    static const std::vector<std::string> T{"T50", "WT4X10.5", "WT5X15", "WT155X30"};
    const std::string profil = k.jeden(T);
    const auto rez = drawing::diery::prierez_aj_t(QString::fromStdString(profil));
    if (!rez || rez->kod != QStringLiteral("T")) return out;
    const double H = rez->h, B = rez->b, tf = rez->tf, tw = rez->tw, r = rez->r;
    const double L = k.po(500, 3000, 10);
    std::string popis = profil + " × " + f(L);
    std::array<double, 4> uhly{0, 0, 0, 0};
    Miesta m;
    std::set<std::string> tvar;
    // The ends: a cope of the flange with the stem under it, or (at the far
    // end) a mitre through the height.
    const int zac = static_cast<int>(k.cele(0, 1)), kon = static_cast<int>(k.cele(0, 2));
    const double c0 = k.po(40, 120, 5), c1 = k.po(40, 120, 5);
    const double hl0 = k.po(tf + r + 5, H - 15, 1), hl1 = k.po(tf + r + 5, H - 15, 1);
    double uhol = 0, o0 = 0, o1 = L;
    if (kon == 2) uhol = static_cast<double>(k.cele(1, 45));
    const double t = std::tan(uhol * std::numbers::pi / 180);
    std::vector<Roh> v{{0, 0}, {L, 0}};
    if (kon == 1) v.push_back({L, H - hl1}), v.push_back({L - c1, H - hl1}), v.push_back({L - c1, H}), o1 = L - c1;
    else
        v.push_back({L - H * t, H});
    if (zac == 1) v.push_back({c0, H}), v.push_back({c0, H - hl0}), v.push_back({0, H - hl0}), o0 = c0;
    else
        v.push_back({0, H});
    if (zac) popis += ", its flange coped " + f(c0) + " × " + f(hl0) + " at the start";
    if (kon == 1) popis += ", its flange coped " + f(c1) + " × " + f(hl1) + " at the end";
    if (kon == 2) popis += ", mitred " + f(uhol) + "° at the end, the stem's tip longer", uhly = {0, uhol, 0, 0};
    if (zac || kon) tvar.insert("v");
    m.obsadene.push_back({-1, std::max(c0, 30.0) + 25});
    m.obsadene.push_back({L - std::max({c1, H * t, 30.0}) - 25, L + 1});
    std::vector<Roh> o = obdlznik(o0, kon == 2 ? L - (H - tf) * t : o1, B);
    if (kon == 2) o[1].uhol = uhol, o[1].hlbka = 0;
    // A notch in the flange's edge, less deep than the flange beside the stem.
    const double max_h = (B - tw) / 2 - r - 3;
    if (max_h >= 8 && k.sanca(35)) {
        const double w = k.po(30, 100, 5), h = k.po(8, max_h, 1);
        if (const auto x = m.najdi(k, 80, L - 80, w, 30)) {
            const bool vpredu = k.sanca(50);
            if (vpredu) o.insert(o.begin() + 3, {{*x + w, B}, {*x + w, B - h}, {*x, B - h}, {*x, B}});
            else
                o.insert(o.begin() + 1, {{*x, 0}, {*x, h}, {*x + w, h}, {*x + w, 0}});
            tvar.insert("o");
            popis += ", a notch " + f(w) + " × " + f(h) + " at x " + f(*x) + " in the " +
                     (vpredu ? "toe" : "back edge") + " of the flange";
        }
    }
    // A notch in the stem's tip, short of the stem's middle.
    const double max_st = std::floor((H - tf - r) / 2 - 12);
    if (max_st >= 8 && k.sanca(30)) {
        const double w = k.po(30, 100, 5), h = k.po(8, max_st, 1);
        if (const auto x = m.najdi(k, 80, L - 80, w, 30)) {
            v.insert(v.begin() + 1, {{*x, 0}, {*x, h}, {*x + w, h}, {*x + w, 0}});
            tvar.insert("v");
            popis += ", a notch " + f(w) + " × " + f(h) + " at x " + f(*x) + " in the stem's tip";
        }
    }
    // Holes: in the stem at its middle height, in the flange either side of
    // the stem (or one at its middle where the stem leaves no room).
    std::vector<Diera> d;
    std::vector<nc1profil::ZnackaDier> znacky;
    const auto skupina = [&](const char* plocha, double dm, const std::vector<double>& ys) {
        if (ys.empty()) return;
        const bool oval = k.sanca(15);
        const double dx = oval ? k.po(10, 30, 2) : 0;
        const int miest = static_cast<int>(k.cele(1, 3));
        int pocet = 0;
        for (int j = 0; j < miest; ++j) {
            const std::optional<double> x = m.najdi(k, 3 * dm, L - 3 * dm - dx, dx, 2 * dm);
            if (!x) break;
            for (const double y : ys) d.push_back({plocha, *x, y, dm, dx}), ++pocet;
        }
        if (pocet)
            popis += std::string(", ") + std::to_string(pocet) + (oval ? " slots" : " holes") + " Ø" + f(dm) + " on " +
                     plocha;
    };
    const bool velky = std::min(H, B) > 100;
    if (k.sanca(75)) {
        const double dm = k.jeden(velky ? std::vector<double>{13, 18, 22} : std::vector<double>{11, 13, 14, 18});
        const double y = std::round((H - tf - r) / 2 * 2) / 2;
        if (y - dm / 2 >= 5) skupina("v", dm, {y});
    }
    if (k.sanca(65)) {
        const double dm = k.jeden(velky ? std::vector<double>{13, 18, 22} : std::vector<double>{9, 11, 13});
        const double lo = (B + tw) / 2 + r + dm / 2 + 1, hi = B - dm / 2 - 3;
        if (hi >= lo) {
            const double y = std::round((lo + hi) / 2 * 2) / 2;
            const int strany = static_cast<int>(k.cele(0, 2));  // both sides of the stem, y b side, y 0 side
            skupina("o", dm,
                    strany == 0 ? std::vector<double>{B - y, y} : std::vector<double>{strany == 1 ? y : B - y});
        }
    }
    std::string bloky = ak("v", v) + ak("o", o) + bo(d);
    out.nc1 = tekla::testy::nc1_rucne(profil.c_str(), "T", L, H, B, tf, tw, r, uhly, bloky.c_str());
    out.nc1.replace(QStringLiteral("** P.nc1"), QStringLiteral("** T%1.nc1").arg(i + 1));
    nc1profil::Volby& vo = out.vo;
    std::vector<double> mierky;
    for (int s = 4; s <= 16; ++s)
        if (L / s <= 400 && std::max(H, B) / s >= 3) mierky.push_back(s);
    vo.s = mierky.empty() ? 10 : k.jeden(mierky);
    vo.poz = "T" + std::to_string(i + 1);
    vo.znacky = znacky;
    std::set<std::string> s_prvkami = tvar;
    for (const Diera& q : d) s_prvkami.insert(q.plocha);
    const int vidy = static_cast<int>(k.cele(0, 5));
    vo.celny = vidy != 0 || s_prvkami.count("v") > 0;
    vo.zhora = vidy != 1 || s_prvkami.count("o") > 0;
    // Every third tee drawn with its front view seen from below instead of
    // from above (the stem before the flange); the run's draw unchanged.
    if (vo.celny && vo.zhora && i % 3 == 2) vo.zhora = false, vo.zdola = true;
    // A tee as tall as wide shows its view from above without hidden lines
    // as a bare rectangle: it keeps them.
    out.bez_skrytych = H != B && k.sanca(20);
    vo.bez_skrytych = out.bez_skrytych;
    out.dwg = k.sanca(25);
    popis += std::string(", 1:") + f(vo.s) + ", views:" + (vo.celny ? " front" : "") + (vo.zhora ? " above" : "") +
             (vo.zdola ? " below" : "") + (out.bez_skrytych ? ", no hidden lines" : "") +
             (out.dwg ? ", through the export to DWG" : "");
    out.zlom = k.sanca(30);
    if (out.zlom) {
        const auto z = stretch_to_break(nc1::parse_text(out.nc1), vo.s);
        out.zlom = z.has_value();
        if (z) popis += ", drawn broken over " + f(z->first) + "–" + f(z->second) + " of the file's x";
    }
    out.popis = popis;
    sum_bodov(k, out);
    return out;
}

// The i-th part of the run of `seed` of the families the sections' writer
// does not draw (its own draw: the other parts of the run stay as they
// are). A straight round tube (CHS 33.7–114.3), 300–4000 long, each end
// square or mitred 1–45° either way, with or without hidden lines; or a
// plate bent once through 30–150° about an inner radius of one to two
// thicknesses, the leg its face view shows whole upright with up to three
// holes where no other piece of the section covers it; or a round tube
// bent once in the plane of its view through 20–150° either way about an
// axis radius of 1.5–4 diameters, its bend drawn as 6–12 chords. Each at
// 1:1 or a whole scale from 1:4 to 1:25 that fits it on the sheet; a
// quarter through the export to DWG, a fifth with its points moved by
// sub-micron noise.
inline Diel dalsi(std::uint64_t seed, int i) {
    using namespace detail;
    Kocka k(seed * 2000029u + static_cast<std::uint64_t>(i) + 7919u);
    Diel out;
    out.dwg = k.sanca(25);
    const std::string dwg = out.dwg ? ", through the export to DWG" : "";
    const int rodina = static_cast<int>(k.cele(0, 2));  // CHS, bent plate, bent tube
    if (rodina == 0) {
        static const std::vector<std::array<double, 2>> CHS{{33.7, 3.2}, {42.4, 4},   {48.3, 4},   {60.3, 5},
                                                            {76.1, 5},   {88.9, 6.3}, {114.3, 6.3}};
        const std::array<double, 2>& rez = k.jeden(CHS);
        nc1ohnute::RovnaRura r;
        r.D = rez[0], r.t = rez[1];
        r.L = k.po(300, 4000, 10);
        std::string popis = "RO" + f(r.D) + "*" + f(r.t) + " × " + f(r.L);
        std::vector<double> mierky;
        for (const double s : vsetky_mierky())
            if (r.L / s <= 400 && r.D / s >= 2.5) mierky.push_back(s);
        r.s = mierky.empty() ? 10 : k.jeden(mierky);
        // A mitre reaching at least 0.1 mm along (a slope drawn finer is read
        // as a square end), from 1° on.
        const long od = std::max(1L, static_cast<long>(std::ceil(std::atan(0.1 / r.D) * 180 / std::numbers::pi)));
        for (int j = 0; j < 2; ++j)
            if (k.sanca(40)) {
                r.uhly[static_cast<std::size_t>(j)] = static_cast<double>(k.cele(od, 45));
                r.hore_kratsia[static_cast<std::size_t>(j)] = k.sanca(50);
                popis += std::string(", mitred ") + f(r.uhly[static_cast<std::size_t>(j)]) + "° at the " +
                         (j == 0 ? "start" : "end") + ", the " +
                         (r.hore_kratsia[static_cast<std::size_t>(j)] ? "top" : "bottom") + " shorter";
            }
        r.skryte = k.sanca(60);
        r.poz = std::to_string(i + 1);
        out.nc1 = tekla::testy::nc1_rucne(("RO" + f(r.D) + "*" + f(r.t)).c_str(), "RO", r.L, r.D, r.D, r.t, r.t, 0,
                                          {r.uhly[0], r.uhly[1], 0, 0}, "");
        out.popis = popis + ", 1:" + f(r.s) + (r.skryte ? "" : ", no hidden lines") + dwg;
        out.rovna = r;
        sum_bodov(k, out);
        return out;
    }
    if (rodina == 1) {
        nc1ohnute::OhnutyPlech q;
        q.t = k.jeden(std::vector<double>{4, 5, 6, 8, 10});
        q.R = k.jeden(std::vector<double>{q.t, 1.5 * q.t, 2 * q.t});
        q.a = k.po(40, 150, 5), q.b = k.po(60, 160, 5);
        q.uhol = k.po(30, 150, 5);
        q.L = k.po(300, 2000, 10);
        std::vector<double> mierky;
        for (const double s : vsetky_mierky())
            if (q.L / s <= 400 && q.t / s >= 0.4) mierky.push_back(s);
        q.s = k.jeden(mierky);
        q.poz = std::to_string(i + 1);
        const double u0 = nc1ohnute::volne_nad_ohybom(q);
        std::string popis = "PL" + f(q.t) + " bent " + f(q.uhol) + "° R" + f(q.R) + ", legs " + f(q.a) + " and " +
                            f(q.b) + " × " + f(q.L) + ", 1:" + f(q.s);
        Miesta m;
        m.obsadene.push_back({-1, 30}), m.obsadene.push_back({q.L - 30, q.L + 1});
        const int n = static_cast<int>(k.cele(0, 3));
        for (int j = 0; j < n; ++j) {
            const double d = k.jeden(PRIEMERY);
            const double lo = u0 + d / 2 + 10, hi = q.b - d / 2 - 10;
            if (hi < lo) break;
            const std::optional<double> x = m.najdi(k, 2 * d, q.L - 2 * d, 0, 2 * d);
            if (!x) break;
            q.diery.push_back({*x, k.po(lo, hi, 1), d});
            popis += ", a hole Ø" + f(d) + " at x " + f(*x) + ", " + f(q.diery.back().u) + " up the leg";
        }
        // Now and then short along its bend: the bends across the length;
        // now and then, without holes, as long along it as the face view is
        // high (a flat bar's drawing too). On an engine of its own, so that
        // every other draw stays as it was.
        Kocka kn(seed * 2000029u + static_cast<std::uint64_t>(i) + 104729u);
        if (q.L <= 1000 && kn.sanca(30)) {
            q.L = kn.po(std::max(60.0, 0.3 * q.sirka()), 0.8 * q.sirka(), 5);
            if (kn.sanca(20)) q.L = std::round(nc1ohnute::vyska_pohladu(q)), q.diery.clear();
            q.diery.erase(std::remove_if(q.diery.begin(), q.diery.end(),
                                         [&](const auto& o) {
                                             return o.x < std::max(30.0, 2 * o.d) ||
                                                    o.x > q.L - std::max(30.0, 2 * o.d);
                                         }),
                          q.diery.end());
            q.napriec = true;
            popis = "PL" + f(q.t) + " bent " + f(q.uhol) + "° R" + f(q.R) + ", legs " + f(q.a) + " and " + f(q.b) +
                    " × " + f(q.L) + " across its length, 1:" + f(q.s);
            for (const auto& o : q.diery)
                popis += ", a hole Ø" + f(o.d) + " at x " + f(o.x) + ", " + f(o.u) + " up the leg";
        }
        const bool na_dwg = out.dwg;
        out = diel_plechu(q);
        out.dwg = na_dwg;
        out.popis = popis + dwg;
        sum_bodov(k, out);
        return out;
    }
    nc1ohnute::Rura r;
    r.D = k.jeden(std::vector<double>{33.7, 42.4, 48.3, 60.3, 76.1});
    r.A1 = k.po(150, 1200, 10), r.A2 = k.po(150, 1200, 10);
    r.R = k.po(1.5 * r.D, 4 * r.D, 5);
    r.uhol = k.po(20, 150, 5);
    r.vpravo = k.sanca(50);
    r.tetiv = static_cast<int>(k.cele(6, 12));
    std::vector<double> mierky;
    for (const double s : vsetky_mierky())
        if (std::max(r.A1, r.A2) / s <= 300 && r.D / s >= 3) mierky.push_back(s);
    r.s = mierky.empty() ? 10 : k.jeden(mierky);
    r.poz = std::to_string(i + 1);
    out.nc1 =
        tekla::testy::nc1_rucne(("RO" + f(r.D) + "*3").c_str(), "RO", r.dlzka(), r.D, r.D, 3, 3, 0, {0, 0, 0, 0}, "");
    out.ka.push_back({r.ohyb_x(), 0, r.ohyb_x(), r.D, r.uhol, r.R - r.D / 2});
    out.popis = "RO" + f(r.D) + " bent " + f(r.uhol) + (r.vpravo ? "° clockwise" : "°") + " R" + f(r.R) + ", arms " +
                f(r.A1) + " and " + f(r.A2) + ", " + std::to_string(r.tetiv) + " chords, 1:" + f(r.s) + dwg;
    out.rura = r;
    sum_bodov(k, out);
    return out;
}

// Every line's ends and every arc's and circle's centre of every block of
// sheet h through `bod`, and every arc's and circle's radius and angles
// through `cislo`.
template <class Bod, class Cislo>
inline void prepis_body(tekla::testy::Harok& h, Bod bod, Cislo cislo) {
    for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all())
        for (dxf::entities::Entity* e : b->query("*")) {
            if (e->dxftype() == "LINE") {
                const auto* l = e->as<dxf::entities::Line>();
                const dxf::tags::Vec3 a = l->start(), c = l->end();
                e->dxf().set("start", dxf::tags::Value(bod(a))), e->dxf().set("end", dxf::tags::Value(bod(c)));
            } else if (e->dxftype() == "ARC" || e->dxftype() == "CIRCLE") {
                e->dxf().set("center", dxf::tags::Value(bod(dxf::tags::to_vec3(e->dxf().value("center")))));
                for (const char* v : {"radius", "start_angle", "end_angle"})
                    if (e->dxf().has(v))
                        e->dxf().set(v, dxf::tags::Value(cislo(dxf::tags::to_double(e->dxf().value(v)))));
            }
        }
}

// Every line's ends and every arc's and circle's centre of every block of
// sheet h moved on its own by up to `sum` drawn units.
inline void posun_body(tekla::testy::Harok& h, double sum, std::uint64_t semeno) {
    detail::Kocka k(semeno);
    prepis_body(
        h,
        [&](dxf::tags::Vec3 p) {
            p.x += sum * static_cast<double>(k.cele(-1000, 1000)) / 1000;
            p.y += sum * static_cast<double>(k.cele(-1000, 1000)) / 1000;
            return p;
        },
        [](double v) { return v; });
}

// Every line's ends, every arc's and circle's centre and radius and every
// arc's angles of every block of sheet h written to `desatin` decimals, as
// an export set to that precision writes them (at 1:13 a radius of 22 is
// drawn 1.69, 21.97).
inline void na_desatiny(tekla::testy::Harok& h, int desatin) {
    const double k = std::pow(10.0, desatin);
    const auto r = [k](double v) { return std::round(v * k) / k; };
    prepis_body(
        h,
        [&](dxf::tags::Vec3 p) {
            p.x = r(p.x), p.y = r(p.y), p.z = r(p.z);
            return p;
        },
        r);
}

// The sheet of a generated part: the part turned as drawn, its hole marks
// on the faces the turn carries their groups to.
inline tekla::testy::Harok harok(const Diel& d) {
    if (d.plech || d.rura || d.rovna) {
        tekla::testy::Harok h = d.plech  ? nc1ohnute::ohnuty_plech(*d.plech)
                                : d.rura ? nc1ohnute::rura(*d.rura)
                                         : nc1ohnute::rovna_rura(*d.rovna);
        if (d.dwg) tekla::testy::na_dwg(h);
        if (d.sum > 0) posun_body(h, d.sum, d.semeno_sumu);
        if (d.mimo_pociatku) tekla::testy::mimo_pociatku(h, d.semeno_blokov);
        return h;
    }
    const nc1::Part p = nc1::parse_text(d.nc1);
    nc1profil::Volby vo = d.vo;
    for (nc1profil::ZnackaDier& z : vo.znacky) {
        nc1::Part q;
        q.header = p.header;
        q.holes.push_back({});
        q.holes.back().face = QString::fromStdString(z.plocha);
        z.plocha = nc1zhoda::otoc(q, d.otocenie).holes.front().face.toStdString();
    }
    const nc1::Part drawn = nc1zhoda::otoc(p, d.otocenie);
    tekla::testy::Harok h = nc1profil::harok(drawn, vo);
    if (d.zlom)
        if (const auto z = stretch_to_break(drawn, vo.s)) nc1profil::zlom(h, drawn, vo, z->first, z->second);
    if (d.bez_skrytych)
        for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all())
            for (dxf::entities::Entity* e : b->query("*"))
                if (e->dxf().get_str("linetype") == QStringLiteral("DASHED")) b->delete_entity(e);
    if (d.vyrok_premietania > 0)
        tekla::testy::vyrok_premietania(
            h, static_cast<tekla::testy::MiestoVyroku>(d.vyrok_premietania - 1),
            d.vo.tretie ? QStringLiteral("THIRD ANGLE PROJECTION") : QStringLiteral("Projection: 1st angle"),
            d.vo.tretie);
    if (!d.poznamka.empty()) {
        const QString blok = QStringLiteral("Unknown-1-%1 - 1").arg(++h.id);
        auto& b = h.v.blok(blok);
        h.v.vloz(h.v.model(), blok);
        if (d.poznamka_mtext)
            h.v.mtext_na(b, QString::fromStdString("NOTES:\\P" + d.poznamka + "\\P2. WELD a=4"), 450, -270);
        else
            h.v.text_na(b, QString::fromStdString(d.poznamka), 450, -270);
    }
    if (d.dwg) tekla::testy::na_dwg(h);
    if (d.sum > 0) posun_body(h, d.sum, d.semeno_sumu);
    if (d.mimo_pociatku) tekla::testy::mimo_pociatku(h, d.semeno_blokov);
    return h;
}

// Part d without its general note (a note of the title area is the
// sheet's, not the file's other sheets').
inline void bez_poznamky(Diel& d) {
    if (d.poznamka.empty()) return;
    const std::string t = ", the note \"" + d.poznamka + "\"" + (d.poznamka_mtext ? " in an MTEXT of notes" : "");
    if (const std::size_t k = d.popis.find(t); k != std::string::npos) d.popis.erase(k, t.size());
    d.poznamka.clear();
}

// Part d's twin with its general note of the holes stating a diameter no
// hole of the part has, and the note's text (its line of an MTEXT); none
// without a note.
inline std::optional<std::pair<Diel, std::string>> dvojca_poznamky(Diel d) {
    if (d.poznamka.empty()) return std::nullopt;
    const nc1::Part p = nc1::parse_text(d.nc1);
    double stary = 0;
    for (const nc1::Hole& o : p.holes)
        if (d.poznamka.find(detail::f(o.diameter)) != std::string::npos) stary = std::max(stary, o.diameter);
    if (stary == 0) return std::nullopt;
    for (const double D : {12.0, 14.0, 18.0, 22.0, 26.0, 30.0, 33.0}) {
        if (std::any_of(p.holes.begin(), p.holes.end(),
                        [&](const nc1::Hole& o) { return std::fabs(o.diameter - D) < 1; }))
            continue;
        const std::string z = detail::f(stary);
        d.poznamka.replace(d.poznamka.find(z), z.size(), detail::f(D));
        d.popis += ", the note stating Ø" + detail::f(D);
        std::string text = d.poznamka;
        return std::pair{std::move(d), std::move(text)};
    }
    return std::nullopt;
}

// Part d's twin with its thread note naming another thread, one no hole of
// the part could be taken for, and the note's text; none without a note.
inline std::optional<std::pair<Diel, std::string>> dvojca_zavitu(Diel d) {
    if (d.zavit.empty()) return std::nullopt;
    const nc1::Part p = nc1::parse_text(d.nc1);
    for (const std::pair<double, double>& zavit : detail::ZAVITY) {
        const double M = zavit.first;
        if (std::any_of(p.holes.begin(), p.holes.end(),
                        [&](const nc1::Hole& o) { return detail::ako_zavit(o.diameter, M); }))
            continue;
        std::string t = d.zavit;
        const std::string z = "M" + detail::f(d.zavit_M), na = "M" + detail::f(M);
        t.replace(t.find(z), z.size(), na);
        d.vo.znacky[d.zavit_znacka].text = t;
        return std::pair{std::move(d), t};
    }
    return std::nullopt;
}

// Part d's twin with a hole mark that its leader's holes contradict, and
// the changed mark's text; none where the part has no mark to change. In
// turn as `druh` asks (where the part allows, else the next): 0 the
// diameters of two leader marks of one face of holes of two sizes
// swapped, 1 one leader mark's diameter turned into that of another group
// of its face, 2 one mark's count one more. Sizes less than a millimetre
// apart are not taken for each other (a mark within 0.6 of a drawn hole
// states its size).
inline std::optional<std::pair<Diel, std::string>> dvojca_znacky(Diel d, int druh) {
    std::vector<nc1profil::ZnackaDier>& zn = d.vo.znacky;
    const auto hole = [&](std::size_t j) {
        return !(!d.zavit.empty() && j == d.zavit_znacka) && zn[j].text.find('(') == std::string::npos &&
               zn[j].text.size() > detail::f(zn[j].d).size();
    };
    const auto s_priemerom = [&](std::size_t j, double na) {
        std::string t = zn[j].text;
        t.replace(t.size() - detail::f(zn[j].d).size(), std::string::npos, detail::f(na));
        return t;
    };
    const nc1::Part p = nc1::parse_text(d.nc1);
    for (int krok = 0; krok < 3; ++krok) {
        const int k = (druh + krok) % 3;
        for (std::size_t a = 0; a < zn.size(); ++a) {
            if (!hole(a)) continue;
            if (k == 0 && zn[a].odkaz) {
                for (std::size_t b = a + 1; b < zn.size(); ++b) {
                    if (!hole(b) || !zn[b].odkaz || zn[b].plocha != zn[a].plocha || std::fabs(zn[b].d - zn[a].d) < 1)
                        continue;
                    const std::string ta = s_priemerom(a, zn[b].d), tb = s_priemerom(b, zn[a].d);
                    zn[a].text = ta, zn[b].text = tb;
                    d.popis += ", the marks \"" + ta + "\" and \"" + tb + "\" swapped";
                    return std::pair{std::move(d), ta};
                }
            } else if (k == 1 && zn[a].odkaz) {
                for (const nc1::Hole& o : p.holes) {
                    if (o.face.toStdString() != zn[a].plocha || std::fabs(o.diameter - zn[a].d) < 1 || o.slot ||
                        !o.hole_type.isEmpty())
                        continue;
                    const std::string t = s_priemerom(a, o.diameter);
                    zn[a].text = t;
                    d.popis += ", the mark \"" + t + "\" at the holes Ø" + detail::f(zn[a].d);
                    return std::pair{std::move(d), t};
                }
            } else if (k == 2) {
                const std::size_t n = zn[a].text.find_first_not_of("0123456789");
                if (n == 0 || n == std::string::npos) continue;
                const std::string t = std::to_string(std::stoi(zn[a].text.substr(0, n)) + 1) + zn[a].text.substr(n);
                zn[a].text = t;
                d.popis += ", the mark \"" + t + "\" counting one more";
                return std::pair{std::move(d), t};
            }
        }
    }
    return std::nullopt;
}

// Parts `od` .. `od + kolko - 1` of the run of `seed` with their sheets and
// the sheets' file names.
struct Davka {
    std::vector<Diel> diely;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
};
// Some drawn in third-angle projection; with `dalsie` (the benchmark's
// run) about one part in eight of the other families (`dalsi`) and about
// one in fourteen a tee (`diel_t`), drawn apart from the rest's draw. A
// quarter of the straight parts' sheets state their projection in words (or
// by the symbol) in one of the places a sheet may
// (tekla::testy::MiestoVyroku), drawn apart too.
inline Davka davka(std::uint64_t seed, int od, int kolko, bool dalsie = false) {
    Davka d;
    for (int i = od; i < od + kolko; ++i) {
        detail::Kocka k(seed * 3000017u + static_cast<std::uint64_t>(i) + 104729u);
        d.diely.push_back(dalsie && k.sanca(12)  ? dalsi(seed, i)
                          : dalsie && k.sanca(8) ? diel_t(seed, i)
                                                 : diel(seed, i, true));
        static const char* const MIESTA[] = {"an attribute of a title block's reference",
                                             "a constant attribute of a named title block",
                                             "an MTEXT in a block nested in the title block",
                                             "an attribute of a reference nested in a block",
                                             "a text loose in model space",
                                             "a text in paper space",
                                             "a text in a block placed in paper space",
                                             "the symbol loose in paper space"};
        Diel& x = d.diely.back();
        if (!x.plech && !x.rura && !x.rovna && k.sanca(25)) {
            x.vyrok_premietania = 1 + static_cast<int>(k.cele(0, static_cast<long>(std::size(MIESTA)) - 1));
            x.popis += std::string(", its projection stated as ") + MIESTA[x.vyrok_premietania - 1];
        }
        d.harky.push_back(harok(d.diely.back()));
        d.mena << QStringLiteral("nahodny%1_%2.dxf").arg(seed).arg(i);
    }
    return d;
}

// Parts `od` .. `od + kolko - 1` of the run of `seed` two to a file, as a
// file holding several drawings: each pair's second sheet drawn beside the
// first, in turn under a drawing number of its own with its views numbered
// from 1 as the first's, and under the first's number with its views
// numbered on past the first's; both sheets in the first's form (directly
// or through the export to DWG). File k (`harky[k]`, `mena[k]`) holds the
// parts `subory[k]` of `diely`.
struct DavkaSuborov {
    std::vector<Diel> diely;
    std::vector<std::vector<std::size_t>> subory;
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
};
inline DavkaSuborov po_dvoch(std::uint64_t seed, int od, int kolko) {
    DavkaSuborov d;
    for (int i = od; i + 1 < od + kolko; i += 2) {
        Diel a = diel(seed, i, true), b = diel(seed, i + 1, true);
        bez_poznamky(a), bez_poznamky(b);
        const bool dwg = a.dwg;
        // The blocks of the file placed off the origin as the first's are,
        // once both sheets stand in it.
        const bool mimo = a.mimo_pociatku;
        a.dwg = b.dwg = false;
        a.mimo_pociatku = b.mimo_pociatku = false;
        tekla::testy::Harok ha = harok(a), hb = harok(b);
        tekla::testy::Pripojenie p;
        if ((i - od) / 2 % 2 == 1) p.vykres = 1, p.posun_pohladov = 10;
        p.dx = tekla::testy::vedla(ha, hb);
        tekla::testy::pripoj(ha, hb, p);
        if (dwg) tekla::testy::na_dwg(ha);
        if (mimo) tekla::testy::mimo_pociatku(ha, a.semeno_blokov);
        a.dwg = b.dwg = dwg;
        a.mimo_pociatku = b.mimo_pociatku = mimo;
        const std::string subor = p.vykres == 2 ? ", the first of two drawings in a file"
                                                : ", the first of two sheets of one drawing in a file";
        a.popis += subor + (dwg ? " through DWG" : "");
        b.popis += (p.vykres == 2 ? ", the second of two drawings in a file"
                                  : ", the second of two sheets of one drawing in a file") +
                   std::string(dwg ? " through DWG" : "");
        d.subory.push_back({d.diely.size(), d.diely.size() + 1});
        d.diely.push_back(std::move(a));
        d.diely.push_back(std::move(b));
        d.harky.push_back(std::move(ha));
        d.mena << QStringLiteral("dva%1_%2.dxf").arg(seed).arg(i);
    }
    return d;
}

// Parts `od` .. `od + kolko - 1` of the other families of the run of
// `seed` with their sheets.
inline Davka davka_dalsie(std::uint64_t seed, int od, int kolko) {
    Davka d;
    for (int i = od; i < od + kolko; ++i) {
        d.diely.push_back(dalsi(seed, i));
        d.harky.push_back(harok(d.diely.back()));
        d.mena << QStringLiteral("dalsi%1_%2.dxf").arg(seed).arg(i);
    }
    return d;
}

// Part d drawn at a scale of 1:4 to 1:25 (whole ones off the export's
// usual series among them), the `i`-th of the series that its sheet takes
// (the view at most 400 drawn units long, the section at least 3 across),
// its views unbroken: a figure it states can be held against the drawn
// distance it spans.
inline Diel v_mierke(Diel d, int i) {
    static constexpr double MIERKY[] = {4, 7, 9, 12, 13, 18, 25, 5, 6, 11, 14, 16, 22, 8, 10, 15, 20};
    constexpr int N = static_cast<int>(std::size(MIERKY));
    const nc1::Header h = nc1::parse_text(d.nc1).header;
    for (int j = 0; j < N; ++j) {
        const double s = MIERKY[(i + j) % N];
        if (std::max(h.length, 1.0) / s <= 400 && std::max(h.height, h.width) / s >= 3) {
            d.vo.s = s;
            break;
        }
    }
    d.zlom = false;
    return d;
}

// The kinds of figure a twin states 1 mm off the drawing: a piece of the
// chain along the part, the overall length, two neighbouring pieces of the
// chain (one longer, the next shorter: their sum holds), a figure across
// the part, the single-part list's length.
// And of a plate: its edge view's thickness, a cut-out's size across.
// And the edges of the part's first hole where a view draws them across a
// thickness (a plate's edge view, a web's hole seen from above or below, a
// flange's hole in the view of face v): drawn 1 mm along the part.
enum class FiguraDvojcata { retaz, celkova, par, napriec, dlzka_listu, hrubka, vyrez, hrany_diery };
inline const char* meno_figury(FiguraDvojcata f) {
    switch (f) {
        case FiguraDvojcata::retaz: return "a chain figure along";
        case FiguraDvojcata::celkova: return "the overall figure";
        case FiguraDvojcata::par: return "a chain pair whose sum holds";
        case FiguraDvojcata::napriec: return "a figure across";
        case FiguraDvojcata::dlzka_listu: return "the list's length";
        case FiguraDvojcata::hrubka: return "the edge view's thickness";
        case FiguraDvojcata::vyrez: return "a cut-out's size across";
        case FiguraDvojcata::hrany_diery: return "a hole's edges across a thickness";
    }
    return "";
}

// Part d's sheet with one figure of kind `f` stated 1 mm off what the sheet
// draws, and the texts it states instead; none where the sheet states no
// such figure.
struct Dvojca {
    tekla::testy::Harok harok;
    std::vector<std::string> figury;
};
inline std::optional<Dvojca> dvojca_o_mm(const Diel& d, FiguraDvojcata f) {
    using nc1profil::Druh;
    if (f == FiguraDvojcata::hrany_diery) {
        // The edges drawn 1 mm along, named where the record names the
        // drawn edge; none where no view draws the first hole's edges.
        Diel dvojca = d;
        auto hrany = std::make_shared<std::vector<std::string>>();
        dvojca.vo.posun_hran_diery = 1.0;
        dvojca.vo.hrana_posunuta = [hrany](double x) {
            // As the record writes a place: to a tenth of a millimetre.
            const std::string t = nc1harok::text_koty(std::round(x * 10) / 10);
            if (std::find(hrany->begin(), hrany->end(), t) == hrany->end()) hrany->push_back(t);
        };
        Dvojca out{harok(dvojca), {}};
        if (hrany->empty()) return std::nullopt;
        out.figury = *hrany;
        return out;
    }
    const std::string L = nc1harok::text_koty(nc1::parse_text(d.nc1).header.length);
    // The texts the sound sheet states, in the order it writes them.
    std::vector<nc1profil::Text> texty;
    {
        Diel zapis = d;
        zapis.vo.text = [&texty](const nc1profil::Text& t) {
            texty.push_back(t);
            return t.text;
        };
        (void)harok(zapis);
    }
    const auto cislo = [](const std::string& t) { return QString::fromStdString(t).toDouble(); };
    // The changes: (kind, number among its kind) → the text stated.
    std::vector<std::pair<std::pair<Druh, int>, std::string>> zmeny;
    const auto zmen = [&](const nc1profil::Text& t, double o) {
        zmeny.push_back({{t.druh, t.i}, nc1harok::text_koty(cislo(t.text) + o)});
    };
    for (std::size_t j = 0; j < texty.size() && zmeny.empty(); ++j) {
        const nc1profil::Text& t = texty[j];
        const bool pozdlz = t.druh == Druh::pozdlz;
        if (f == FiguraDvojcata::retaz && pozdlz && t.text != L) zmen(t, 1);
        if (f == FiguraDvojcata::celkova && pozdlz && t.text == L) zmen(t, 1);
        if (f == FiguraDvojcata::napriec && t.druh == Druh::napriec) zmen(t, 1);
        if (f == FiguraDvojcata::dlzka_listu && t.druh == Druh::dlzka) zmen(t, 1);
        if (f == FiguraDvojcata::hrubka && t.druh == Druh::hrubka) zmen(t, 1);
        if (f == FiguraDvojcata::vyrez && t.druh == Druh::vyrez) zmen(t, 1);
        if (f == FiguraDvojcata::par && pozdlz && t.text != L && j + 1 < texty.size() &&
            texty[j + 1].druh == Druh::pozdlz && texty[j + 1].text != L && cislo(texty[j + 1].text) > 1)
            zmen(t, 1), zmen(texty[j + 1], -1);
    }
    if (zmeny.empty()) return std::nullopt;
    Diel dvojca = d;
    dvojca.vo.text = [zmeny](const nc1profil::Text& t) {
        for (const auto& [kde, text] : zmeny)
            if (kde.first == t.druh && kde.second == t.i) return text;
        return t.text;
    };
    Dvojca out{harok(dvojca), {}};
    for (const auto& z : zmeny) out.figury.push_back(z.second);
    return out;
}

// Part d's sheet with its edge view drawn as that of a plate whose ends
// are square (its bevels left out of the edge view alone); none where the
// part has no bevelled end or no edge view.
inline std::optional<tekla::testy::Harok> dvojca_ukosu(const Diel& d) {
    if (d.vo.hrana == 0 || d.plech || d.rura || d.rovna) return std::nullopt;
    const nc1::Part p = nc1::parse_text(d.nc1);
    // A bevel its face view shows: on the near side (solid), or on the far
    // side where hidden lines are drawn. A far one without them shows in
    // the edge view alone, and that view drawn square is another plate's.
    const bool bez_skrytych = d.bez_skrytych;
    const bool ukos = std::any_of(p.contours.begin(), p.contours.end(), [bez_skrytych](const nc1::Contour& c) {
        return std::any_of(c.points.begin(), c.points.end(), [bez_skrytych](const nc1::ContourPoint& b) {
            return !b.extra.empty() && (b.extra[0] > 1e-9 || (b.extra[0] < -1e-9 && !bez_skrytych));
        });
    });
    if (!ukos) return std::nullopt;
    Diel dvojca = d;
    dvojca.vo.hrana_bez_ukosov = true;
    return harok(dvojca);
}

// The straight parts `od` .. `od + kolko - 1` of the run of `seed` three to
// a file, as a file of several drawings whose title blocks state no scale
// draws them: each sheet in its frame (a closed polyline, four lines or
// lines in the title block's block, by turns) and the next 2 drawn units
// beside it, one drawing's objects with the views numbered on, or through
// DWG as the first part is drawn; every other file's title blocks state no
// scale; each sheet states its projection by the symbol (a closed polyline
// or lines, turned a quarter on every other sheet; in the export's title
// block, the template's named title block or loose in model space, by
// turns). With `dvojcata`, one
// sheet of each file (by turns) is its part's twin with a figure 1 mm off
// (dvojca_o_mm): `figury` holds, per part, the figures the record of a twin
// must name (empty for a sound sheet).
struct SuboryVRamoch : DavkaSuborov {
    std::vector<std::vector<std::string>> figury;
};
inline SuboryVRamoch v_ramoch(std::uint64_t seed, int od, int kolko, bool dvojcata = false) {
    SuboryVRamoch d;
    constexpr FiguraDvojcata DRUHY[] = {FiguraDvojcata::celkova, FiguraDvojcata::retaz, FiguraDvojcata::napriec};
    for (int i = od; i + 2 < od + kolko; i += 3) {
        const int subor = (i - od) / 3;
        std::vector<Diel> diely;
        std::vector<tekla::testy::Harok> harky;
        // At a scale a figure 1 mm off shows at (v_mierke).
        for (int j = 0; j < 3; ++j) {
            diely.push_back(v_mierke(diel(seed, i + j, true), i + j));
            bez_poznamky(diely.back());
        }
        const bool dwg = diely.front().dwg, mimo = diely.front().mimo_pociatku;
        const std::uint64_t semeno = diely.front().semeno_blokov;
        for (int j = 0; j < 3; ++j) {
            Diel& x = diely[std::size_t(j)];
            x.dwg = x.mimo_pociatku = false;
            x.znacka_premietania = true;
            std::vector<std::string> figury;
            std::optional<tekla::testy::Harok> h;
            // The kind of this file's turn, or the next the sheet states.
            for (int k = 0; dvojcata && j == subor % 3 && !h && k < 3; ++k) {
                const FiguraDvojcata f = DRUHY[(subor + k) % 3];
                if (std::optional<Dvojca> t = dvojca_o_mm(x, f)) {
                    h = std::move(t->harok);
                    figury = t->figury;
                    x.popis += std::string(", its twin (") + meno_figury(f) + ")";
                }
            }
            if (!h) h = harok(x);
            if (subor % 2 == 1) tekla::testy::bez_mierky(*h);
            // The symbol in the export's title block, in the template's
            // named title block or loose in model space, by turns.
            const int kde = (subor + j) % 3;
            dxf::entities::BaseLayout& blok =
                kde == 2 ? h->v.model()
                         : tekla::testy::blok_listu(
                               *h, kde == 0 ? QStringLiteral("Unknown-1-9000") : QStringLiteral("title_block_1_1"));
            tekla::testy::znacka_premietania(*h, blok, 750, -280, {x.vo.tretie, j % 2, subor % 2 == 0});
            x.popis += kde == 0   ? ", the projection symbol in the title block"
                       : kde == 1 ? ", the projection symbol in a named title block"
                                  : ", the projection symbol loose in model space";
            tekla::testy::oramuj(*h, static_cast<tekla::testy::Ram>((subor + j) % 3));
            harky.push_back(std::move(*h));
            d.figury.push_back(figury);
        }
        // The last sheet put beside the one before it, and so on.
        for (std::size_t j = harky.size() - 1; j > 0; --j)
            tekla::testy::pripoj(harky[j - 1], harky[j], {1, 10, tekla::testy::vedla(harky[j - 1], harky[j], 2)});
        if (dwg) tekla::testy::na_dwg(harky.front());
        if (mimo) tekla::testy::mimo_pociatku(harky.front(), semeno);
        std::vector<std::size_t> cisla;
        for (std::size_t j = 0; j < diely.size(); ++j) {
            Diel& x = diely[j];
            x.dwg = dwg, x.mimo_pociatku = mimo;
            x.popis += ", sheet " + std::to_string(j + 1) + " of three in frames" +
                       (subor % 2 ? ", no scale stated" : "") + (dwg ? " through DWG" : "");
            cisla.push_back(d.diely.size());
            d.diely.push_back(std::move(x));
        }
        d.subory.push_back(cisla);
        d.harky.push_back(std::move(harky.front()));
        d.mena << QStringLiteral("ramy%1_%2.dxf").arg(seed).arg(i);
    }
    return d;
}

// The bend records of a written part against the hand calculation's: as
// many, each at its place (across the width of a plate, along a tube's
// axis; from either edge, the part turned over as a whole or not), of its
// angle either way and its inner radius. Empty when they agree.
inline std::string rozdiel_ohybov(const Diel& d, const nc1::Part& p) {
    std::vector<std::vector<double>> ka;
    for (const nc1::RawBlock& b : p.raw_blocks)
        if (b.kind == QStringLiteral("KA"))
            for (const QString& l : b.lines) {
                std::vector<double> r;
                for (const QString& t : l.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    bool ok = false;
                    const double v = t.toDouble(&ok);
                    if (ok) r.push_back(v);
                }
                ka.push_back(r);
            }
    if (ka.size() != d.ka.size()) return std::to_string(ka.size()) + " bend records ≠ " + std::to_string(d.ka.size());
    const double W = p.header.height, L = p.header.length;
    for (std::size_t i = 0; i < ka.size(); ++i) {
        const std::vector<double>& r = ka[i];
        const std::array<double, 6>& e = d.ka[i];
        if (r.size() < 6) return "a bend record of " + std::to_string(r.size()) + " figures";
        const auto blizko = [](double a, double b) { return std::fabs(a - b) <= 0.06; };
        // A record across the part (a tube's, a plate's bent across its
        // length) has one x, one along it one y.
        const bool napriec = e[0] == e[2];
        const bool miesto = napriec ? (blizko(r[0], e[0]) || blizko(r[0], L - e[0])) && blizko(r[0], r[2])
                                    : (blizko(r[1], e[1]) || blizko(r[1], W - e[1])) && blizko(r[1], r[3]);
        if (!miesto || !blizko(std::fabs(r[4]), e[4]) || !blizko(r[5], e[5]))
            return "bend record " + nc1zhoda::detail::cislo(r[0]) + " " + nc1zhoda::detail::cislo(r[1]) + " " +
                   nc1zhoda::detail::cislo(r[2]) + " " + nc1zhoda::detail::cislo(r[3]) + " " +
                   nc1zhoda::detail::cislo(r[4]) + " " + nc1zhoda::detail::cislo(r[5]) + " ≠ " +
                   nc1zhoda::detail::cislo(e[0]) + " " + nc1zhoda::detail::cislo(e[1]) + " … " +
                   nc1zhoda::detail::cislo(e[4]) + " " + nc1zhoda::detail::cislo(e[5]);
    }
    return {};
}

// A straight round tube written against its figures: its section code,
// length, diameter and end angles, no holes, and one outline of its
// surface unrolled (C = πD round, from the side toward the viewer of its
// front view, the bottom at C/4) whose every corner lies on an end's
// curve of the hand calculation, x = m/2·(1 ± sin 2πy/C) from the start
// and L − m/2·(1 ± sin 2πy/C) from the end for a mitre reaching m = D·tan α
// along (+ where the bottom is the shorter), or along a long edge (y 0, C).
// Empty when it is the tube.
inline std::string rozdiel_rovnej_rury(const nc1ohnute::RovnaRura& t, const nc1::Part& p) {
    using nc1zhoda::detail::cislo;
    const nc1::Header& h = p.header;
    if (h.type_code != QStringLiteral("RO")) return "section code " + h.type_code.toStdString() + " ≠ RO";
    if (std::fabs(h.length - t.L) > 0.06) return "length " + cislo(h.length) + " ≠ " + cislo(t.L);
    if (std::fabs(h.height - t.D) > 0.06) return "diameter " + cislo(h.height) + " ≠ " + cislo(t.D);
    std::vector<double> u{std::fabs(h.angles[0]), std::fabs(h.angles[1])}, v{t.uhly[0], t.uhly[1]};
    std::sort(u.begin(), u.end()), std::sort(v.begin(), v.end());
    if (std::fabs(u[0] - v[0]) > 0.05 || std::fabs(u[1] - v[1]) > 0.05)
        return "end angles " + cislo(h.angles[0]) + ", " + cislo(h.angles[1]) + " ≠ " + cislo(t.uhly[0]) + ", " +
               cislo(t.uhly[1]);
    if (!p.holes.empty()) return std::to_string(p.holes.size()) + " holes written, none drawn";
    const std::vector<const nc1::Contour*> ak = p.contours_on(QStringLiteral("v"), QStringLiteral("AK"));
    if (ak.size() != 1) return std::to_string(ak.size()) + " outlines of face v ≠ 1";
    const double C = std::round(std::numbers::pi * t.D * 100) / 100;
    const auto koniec = [&](int i, double y) {
        const double m = t.presah(i), z = t.hore_kratsia[static_cast<std::size_t>(i)] ? -1.0 : 1.0;
        const double x = m / 2 * (1 + z * std::sin(2 * std::numbers::pi * y / C));
        return i == 0 ? x : t.L - x;
    };
    double y0 = 1e9, y1 = -1e9;
    for (const nc1::ContourPoint& q : ak.front()->points) {
        y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        const bool na_hrane = std::fabs(q.y) <= 0.06 || std::fabs(q.y - C) <= 0.06;
        if (na_hrane || std::fabs(q.x - koniec(0, q.y)) <= 0.06 || std::fabs(q.x - koniec(1, q.y)) <= 0.06) continue;
        return "AK v: corner " + cislo(q.x) + ", " + cislo(q.y) + " on neither end (" + cislo(koniec(0, q.y)) + ", " +
               cislo(koniec(1, q.y)) + ")";
    }
    if (std::fabs(y0) > 0.06 || std::fabs(y1 - C) > 0.06)
        return "AK v: across " + cislo(y0) + " … " + cislo(y1) + " ≠ 0 … " + cislo(C);
    return {};
}

// Whether nothing on a sheet without hidden lines need tell which flange
// (wall) its views onto the flanges show: the part with what its flanges
// (top and bottom walls) hold moved each to the other, across it (y to B -
// y), as the views read in the other projection give it, is the part
// itself turned over as a whole or not. Where it is another part, only a
// view check may decide, and the converter may refuse the sheet naming the
// projection as undecided.
inline bool premietanie_nerozhoduje(const Diel& d) {
    if (!d.bez_skrytych || d.plech || d.rura || d.rovna || !(d.vo.zhora || d.vo.zdola) || !d.vo.celny) return true;
    const nc1::Part p = nc1::parse_text(d.nc1);
    const QString& kod = p.header.type_code;
    if (kod != QStringLiteral("I") && kod != QStringLiteral("U") && kod != QStringLiteral("M")) return true;
    const auto druha = [](const QString& f) {
        return f == QStringLiteral("o") ? QStringLiteral("u") : f == QStringLiteral("u") ? QStringLiteral("o") : f;
    };
    nc1::Part q = p;
    const double B = p.header.width;
    for (nc1::Hole& h : q.holes)
        if (druha(h.face) != h.face) h.face = druha(h.face), h.y = B - h.y - h.slot_dy;
    for (nc1::Contour& c : q.contours)
        if (druha(c.face) != c.face) {
            c.face = druha(c.face);
            for (nc1::ContourPoint& b : c.points) b.y = B - b.y, b.radius = -b.radius;
        }
    return nc1zhoda::rozdiel_az_na_otocenie(q, p, 0.06).empty();
}

// What a run of the converter on a generated part's sheet must give: the
// part is sound, so exit 0 with the written file the part (turned over as a
// whole or not); a refusal of it is a failure as much as a file written
// wrong, but for a sheet that does not tell the projection where the part
// rests on it (`premietanie_nerozhoduje`), refused naming that. Empty when
// it came back, else what went wrong.
inline std::string posudok(const Diel& d, int kod, const QString& kontrola, const nc1::Part* zapisany) {
    if (kod != 0 && !d.znacka_premietania && d.vyrok_premietania == 0 && !premietanie_nerozhoduje(d) &&
        kontrola.contains(QStringLiteral("pohľad ukazuje, určuje len premietanie a výkres ho neudáva")))
        return {};
    if (kod == 0) {
        if (!zapisany) return "exit 0 without one file written";
        std::string r;
        if (d.rovna) r = rozdiel_rovnej_rury(*d.rovna, *zapisany);
        else if (d.rura) {
            // A bent tube: straight as developed, of the axis's length.
            const nc1::Header& h = zapisany->header;
            if (h.type_code != QStringLiteral("RO")) r = "section code " + h.type_code.toStdString() + " ≠ RO";
            else if (std::fabs(h.length - d.rura->dlzka()) > 0.06)
                r = "length " + nc1zhoda::detail::cislo(h.length) + " ≠ " + nc1zhoda::detail::cislo(d.rura->dlzka());
            else if (std::fabs(h.height - d.rura->D) > 0.06)
                r = "diameter " + nc1zhoda::detail::cislo(h.height) + " ≠ " + nc1zhoda::detail::cislo(d.rura->D);
            else if (!zapisany->holes.empty())
                r = std::to_string(zapisany->holes.size()) + " holes written, none drawn";
        } else {
            r = nc1zhoda::rozdiel_az_na_otocenie(*zapisany, nc1::parse_text(d.nc1), 0.06);
        }
        if (r.empty() && (d.plech || d.rura)) r = rozdiel_ohybov(d, *zapisany);
        return r.empty() ? r : "exit 0 with the file written wrong: " + r;
    }
    return "a sound sheet refused, exit " + std::to_string(kod) + ": " + kontrola.toStdString();
}

}  // namespace nc1nahodne
