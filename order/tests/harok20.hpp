#pragma once
// A Tekla sheet of twenty parts at 1:10, as an assembly's shop sheet draws
// them: I and hollow sections in their front view with the view from above
// below it, angles in the view of leg v with the view of leg u above it,
// channels and plates in one view each. Only the front view carries the part
// mark; between it and its other view lie the dimension rows of one or both.
// Each part's holes are given in the DSTV position, the file the sheet must
// give back.

#include <algorithm>
#include <string>
#include <vector>

#include <QString>

#include "tekla/tests/diel_harok.hpp"
#include "tekla/tests/diel_harok_list.hpp"

namespace harok20 {

using tekla::testy::Harok;

struct Diera {
    const char* f;
    double x, y, d;
};

// One part of the sheet and the file it must give.
struct Diel {
    std::string poz, profil, kod;
    double L = 0;
    std::vector<Diera> diery;
};

namespace detail {

inline constexpr double M = 10;

inline std::vector<double> zorad(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}
inline std::string cislo(double v) { return QString::number(v).toStdString(); }

// The chain along a view at drawn height y (every place of xs by its
// difference) and the whole below it.
inline void retaz_x(Harok& h, const std::string& vid, const std::vector<double>& xs, double x0, double y) {
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        h.kota_vod(vid.c_str(), x0 + xs[i] / M, x0 + xs[i + 1] / M, y, cislo(xs[i + 1] - xs[i]).c_str());
    h.kota_vod(vid.c_str(), x0 + xs.front() / M, x0 + xs.back() / M, y - 4, cislo(xs.back() - xs.front()).c_str());
}
// The chain across a view at drawn x whose bottom edge lies at y0.
inline void retaz_y(Harok& h, const std::string& vid, const std::vector<double>& ys, double y0, double x) {
    for (std::size_t i = 0; i + 1 < ys.size(); ++i)
        h.kota_zvi(vid.c_str(), y0 + ys[i] / M, y0 + ys[i + 1] / M, x, cislo(ys[i + 1] - ys[i]).c_str());
}

inline void znacka(Harok& h, const std::string& vid, const Diel& d, double x, double y) {
    h.znacka(vid.c_str(), (d.profil + " ... " + cislo(d.L) + " Pos. " + d.poz).c_str(), x, y);
}

// An I section (or with `jakel` a hollow one: the walls' inner faces
// hidden) H × B, flanges tf, web tw, front view at (x0, y0), the view from
// above below it (24 under its bottom edge), holes of faces v and o.
inline void pasnice(Harok& h, int& vid, const Diel& d, double x0, double y0, double H, double B, double tf, double tw,
                    bool jakel) {
    const std::string v1 = std::to_string(++vid), v2 = std::to_string(++vid);
    const double L = d.L / M, Hd = H / M, Bd = B / M;
    auto f = h.diel(v1.c_str());
    f.obdlznik(x0, y0, x0 + L, y0 + Hd);
    const char* vnutro = jakel ? "DASHED" : nullptr;
    f.ciara(x0, y0 + tf / M, x0 + L, y0 + tf / M, vnutro).ciara(x0, y0 + Hd - tf / M, x0 + L, y0 + Hd - tf / M, vnutro);
    std::vector<double> xs{0, d.L}, ys{0, H};
    std::vector<std::pair<double, double>> web;
    for (const Diera& o : d.diery) {
        xs.push_back(o.x);
        if (o.f == std::string("v")) {
            web.push_back({x0 + o.x / M, y0 + o.y / M});
            ys.push_back(o.y);
        } else {
            h.hrany_diery(v1.c_str(), x0 + o.x / M, o.d / M, y0 + Hd - tf / M, y0 + Hd);
        }
    }
    if (!web.empty()) h.diery(v1.c_str(), web, d.diery.front().d / M);
    xs = zorad(xs);
    retaz_x(h, v1, xs, x0, y0 - 6);
    retaz_y(h, v1, zorad(ys), y0, x0 - 6);
    znacka(h, v1, d, x0 + L * 0.8, y0 + Hd * 0.5);
    // The view from above: the web (the side walls) hidden behind the top
    // flange, its holes solid, y of face o measured from the view's top.
    const double t0 = y0 - 24 - Bd;
    auto t = h.diel(v2.c_str());
    t.obdlznik(x0, t0, x0 + L, t0 + Bd);
    const double a = jakel ? tw : (B - tw) / 2, b = jakel ? B - tw : (B + tw) / 2;
    t.ciara(x0, t0 + a / M, x0 + L, t0 + a / M, "DASHED").ciara(x0, t0 + b / M, x0 + L, t0 + b / M, "DASHED");
    auto& bolt = h.objekt("Bolt", v2.c_str());
    std::vector<double> ys2{0, B};
    for (const Diera& o : d.diery) {
        if (o.f != std::string("o")) continue;
        h.v.kruh(bolt, x0 + o.x / M, t0 + (B - o.y) / M, o.d / 2 / M);
        ys2.push_back(B - o.y);
    }
    retaz_x(h, v2, xs, x0, t0 - 3);
    retaz_y(h, v2, zorad(ys2), t0, x0 + L + 6);
}

// An angle H × B × t heel down with its other leg toward the viewer: the
// view of leg v at (x0, y0) with leg u's hole edges across that leg, the
// view of leg u's outer face from below above it (14 over its top edge, its
// own dimension rows between the two).
inline void uholnik(Harok& h, int& vid, const Diel& d, double x0, double y0, double H, double B, double t) {
    const std::string v1 = std::to_string(++vid), v2 = std::to_string(++vid);
    const double L = d.L / M;
    auto f = h.diel(v1.c_str());
    f.obdlznik(x0, y0, x0 + L, y0 + H / M);
    f.ciara(x0, y0 + t / M, x0 + L, y0 + t / M);
    std::vector<double> xs{0, d.L}, ys{0, H};
    auto& bf = h.objekt("Bolt", v1.c_str());
    for (const Diera& o : d.diery) {
        xs.push_back(o.x);
        if (o.f == std::string("v")) {
            h.v.kruh(bf, x0 + o.x / M, y0 + o.y / M, o.d / 2 / M);
            ys.push_back(o.y);
        } else {
            for (const double e : {-o.d / 2, o.d / 2})
                h.v.ciara(bf, x0 + (o.x + e) / M, y0, x0 + (o.x + e) / M, y0 + t / M);
        }
    }
    xs = zorad(xs);
    retaz_x(h, v1, xs, x0, y0 - 6);
    retaz_y(h, v1, zorad(ys), y0, x0 - 6);
    znacka(h, v1, d, x0 + L * 0.8, y0 + H / M * 0.5);
    const double b0 = y0 + H / M + 14;
    auto b = h.diel(v2.c_str());
    b.obdlznik(x0, b0, x0 + L, b0 + B / M);
    b.ciara(x0, b0 + t / M, x0 + L, b0 + t / M, "DASHED");
    auto& bb = h.objekt("Bolt", v2.c_str());
    std::vector<double> ys2{0, B};
    for (const Diera& o : d.diery) {
        if (o.f != std::string("u")) continue;
        h.v.kruh(bb, x0 + o.x / M, b0 + o.y / M, o.d / 2 / M);
        ys2.push_back(o.y);
    }
    retaz_x(h, v2, xs, x0, b0 - 3);
    retaz_y(h, v2, zorad(ys2), b0, x0 + L + 6);
}

// A plate or a channel in one view at (x0, y0): outline L × H (a channel's
// flanges' inner faces solid), holes of face v, dimensions, the mark.
inline void jeden_pohlad(Harok& h, int& vid, const Diel& d, double x0, double y0, double H, double tf) {
    const std::string v1 = std::to_string(++vid);
    const double L = d.L / M;
    auto f = h.diel(v1.c_str());
    f.obdlznik(x0, y0, x0 + L, y0 + H / M);
    if (tf > 0) f.ciara(x0, y0 + tf / M, x0 + L, y0 + tf / M).ciara(x0, y0 + (H - tf) / M, x0 + L, y0 + (H - tf) / M);
    std::vector<double> xs{0, d.L}, ys{0, H};
    std::vector<std::pair<double, double>> stredy;
    for (const Diera& o : d.diery) {
        xs.push_back(o.x);
        ys.push_back(o.y);
        stredy.push_back({x0 + o.x / M, y0 + o.y / M});
    }
    if (!stredy.empty()) h.diery(v1.c_str(), stredy, d.diery.front().d / M);
    retaz_x(h, v1, zorad(xs), x0, y0 - 6);
    retaz_y(h, v1, zorad(ys), y0, x0 - 6);
    znacka(h, v1, d, x0 + L * 0.8, y0 + H / M * 0.5);
}

}  // namespace detail

// The twenty parts: four each of IPE 200, SHS 100×5, L 100×10, UPE 200 and
// PL 10×200, each with its holes in the DSTV position.
inline std::vector<Diel> diely() {
    std::vector<Diel> out;
    for (int i = 0; i < 4; ++i) {
        const double L = 2000 - 200 * i;
        out.push_back({"I" + std::to_string(i + 1), "IPE200", "I", L,
                       {{"v", 100, 100, 22}, {"v", L - 100, 100, 22}, {"o", 500, 30, 22}, {"o", L - 500, 70, 22}}});
    }
    for (int i = 0; i < 4; ++i) {
        const double L = 1600 - 100 * i;
        out.push_back({"S" + std::to_string(i + 1), "SHS100*5", "M", L,
                       {{"v", 150, 50, 18}, {"v", L - 150, 50, 18}, {"o", 400, 50, 18}, {"o", L - 400, 50, 18}}});
    }
    for (int i = 0; i < 4; ++i) {
        const double L = 1200 - 100 * i;
        out.push_back({"L" + std::to_string(i + 1), "L100*10", "L", L,
                       {{"v", 100, 60, 22}, {"v", L - 100, 60, 22}, {"u", 300.0 + 50 * i, 40, 22}, {"u", L - 300, 70, 22}}});
    }
    for (int i = 0; i < 4; ++i) {
        const double L = 1500 - 100 * i;
        out.push_back({"U" + std::to_string(i + 1), "UPE200", "U", L, {{"v", 120, 100, 22}, {"v", L - 120, 100, 22}}});
    }
    for (int i = 0; i < 4; ++i) {
        const double L = 600 - 50 * i;
        out.push_back({"P" + std::to_string(i + 1), "PL10*200", "B", L,
                       {{"v", 50, 50, 18}, {"v", L - 50, 50, 18}, {"v", 50, 150, 18}, {"v", L - 50, 150, 18}}});
    }
    return out;
}

// The sheet: the parts in five rows of four (cells 300 × 150 drawn), the
// assembly's material list, the title block with the scale.
inline Harok harok(const std::vector<Diel>& ds) {
    using namespace detail;
    Harok h;
    int vid = 0;
    std::vector<tekla::testy::RiadokKusovnika> rady;
    static std::vector<std::array<std::string, 5>> texty;
    texty.clear();
    for (std::size_t i = 0; i < ds.size(); ++i) {
        const Diel& d = ds[i];
        const double x0 = (i % 4) * 300.0, y0 = (i / 4) * 150.0;
        if (d.kod == "I")
            pasnice(h, vid, d, x0, y0, 200, 100, 8.5, 5.6, false);
        else if (d.kod == "M")
            pasnice(h, vid, d, x0, y0, 100, 100, 5, 5, true);
        else if (d.kod == "L")
            uholnik(h, vid, d, x0, y0, 100, 100, 10);
        else if (d.kod == "U")
            jeden_pohlad(h, vid, d, x0, y0, 200, 11);
        else
            jeden_pohlad(h, vid, d, x0, y0, 200, 0);
        texty.push_back({d.poz, d.profil, "S355J2", "1", cislo(d.L)});
    }
    for (const auto& t : texty) rady.push_back({t[0].c_str(), t[1].c_str(), t[2].c_str(), t[3].c_str(), t[4].c_str()});
    tekla::testy::kusovnik_zostavy(h, rady, "ASSEMBLY : Z20 : 1 -PCS", 1300, 600);
    tekla::testy::peciatka(h, M, 1300, -300);
    return h;
}

}  // namespace harok20
