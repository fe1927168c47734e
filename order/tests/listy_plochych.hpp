#pragma once
// Flat sheets for the tests and benchmarks of the complete converter, drawn
// as a fabricator's CAD program exports them: label sheets (a label
// "2x P10x200-300" with its position to the right and the scale line
// "1:10 S235JR" under it, the plate's view below at the label's scale, part
// edges 0.50 mm thick), balloon and Advance Steel sheets read field by field,
// single-part drawings with a title block, and flame-cut plates.

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include <QString>

#include "base/text.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/document.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace listy {

using drawing::testsupport::PeroVykresu;
using drawing::testsupport::VzorkaVykresu;
using flat::plochy::Rozsah;

using namespace Qt::StringLiterals;

// A part as its sheet states it: its row's position and its NC1 header's
// count, length, width and thickness, and its holes (x, y, Ø).
struct Diel {
    QString poz;
    int pocet = 0;
    double L = 0, H = 0, t = 0;
    std::vector<std::array<double, 3>> diery;
};

// Part edges as the label sheets draw them.
inline const PeroVykresu HRANA{QStringLiteral("0"), 50};

struct List {
    VzorkaVykresu v;
    // Where the sheet is drawn: model space, or a block (DoBloku).
    dxf::entities::BaseLayout* kam = nullptr;

    explicit List(long long insunits = 4) { v.doc().header().set("$INSUNITS", insunits); }

    dxf::entities::BaseLayout& m() { return kam ? *kam : v.model(); }
    void text(const QString& t, double x, double y, double vyska = 2.5, double uhol = 0) {
        v.text_perom(m(), t, x, y, vyska, uhol);
    }
    // A label with its position 30 to the right and, when given, the scale
    // line 4 under it (text height 2.5).
    void stitok(double x, double y, const QString& t, const QString& poz, const QString& mierka = u"1:10 S235JR"_s) {
        text(t, x, y);
        if (!poz.isEmpty()) text(poz, x + 30, y);
        if (!mierka.isEmpty()) text(mierka, x, y - 4);
    }
    void obdlznik(double x0, double y0, double x1, double y1, const PeroVykresu& p = HRANA) {
        v.ciara_perom(m(), x0, y0, x1, y0, p);
        v.ciara_perom(m(), x1, y0, x1, y1, p);
        v.ciara_perom(m(), x1, y1, x0, y1, p);
        v.ciara_perom(m(), x0, y1, x0, y0, p);
    }
    void kruh(double x, double y, double r, const PeroVykresu& p = HRANA) { v.kruh_perom(m(), x, y, r, p); }
    // A position balloon (two arcs around its mark) placed at (x, y).
    void balon(const QString& znacka, double x, double y) {
        dxf::entities::BaseLayout& b = v.blok(QStringLiteral("KR_") + znacka);
        v.oblk(b, 0, 0, 4, 0, 180);
        v.oblk(b, 0, 0, 4, 180, 360);
        v.text_na(b, znacka, 0, 0);
        v.vloz_na(m(), QStringLiteral("KR_") + znacka, x, y);
    }
    // A horizontal DIMENSION over (x0, y) … (x1, y), its line at y_d.
    void kota(double x0, double x1, double y, double y_d, double dimlfac = 1.0) {
        if (dimlfac == 1.0) v.kota(m(), {(x0 + x1) / 2, y_d, 0}, {x0, y, 0}, {x1, y, 0});
        else
            v.kota(m(), {(x0 + x1) / 2, y_d, 0}, {x0, y, 0}, {x1, y, 0}, 0.0, QStringLiteral("<>"),
                   {{"dimlfac", dxf::tags::Value(dimlfac)}});
    }
    void uloz(const QString& cesta) const { v.uloz(cesta); }
};

// While it stands, what the sheet draws goes into the block `meno`; at its
// end the block is placed at the origin in what was drawn into before (model
// space or an outer block, so blocks nest).
class DoBloku {
public:
    DoBloku(List& l, const QString& meno) : l_(l), meno_(meno), pred_(l.kam) { l_.kam = &l_.v.blok(meno); }
    ~DoBloku() {
        l_.kam = pred_;
        l_.v.vloz_na(l_.m(), meno_, 0, 0);
    }
    DoBloku(const DoBloku&) = delete;
    DoBloku& operator=(const DoBloku&) = delete;

private:
    List& l_;
    QString meno_;
    dxf::entities::BaseLayout* pred_;
};

// A plate label "2x P10x200-300" at (x, y) with its position and the view
// under it at 1:10 (20 × 30, 10 below the scale line), a hole Ø22 at its
// middle: the plate 200 × 300 with the hole at (100, 150).
inline void plech_so_stitkom(List& l, double x, double y, const QString& poz, const QString& stitok = u"2x P10x200-300"_s) {
    l.stitok(x, y, stitok, poz);
    l.obdlznik(x, y - 44, x + 20, y - 14);
    l.kruh(x + 10, y - 29, 1.1);
}

// How a cell's header is drawn: its count's height and distance left of the
// mark, and the mark's angle.
struct TvarHlavicky {
    double vyska_poctu = 2.5;
    double odstup_poctu = 10;
    double uhol_znacky = 0;
};

// An Advance Steel cell at x: its frame, the header (count, mark, profile,
// grade with the scale 1:10, or the line `akost`, none when it is empty) at
// the top and the part drawn at 1:10 under it, an overall DIMENSION of its
// drawn length (DIMLFAC 10). `pohlad` is the drawn view's box relative to
// the cell.
inline void advance_bunka(List& l, double x, const char* pocet, const char* znacka, const char* profil,
                          Rozsah pohlad = {20, -100, 120, -90}, const QString& akost = u"S355J2 - 1:10"_s,
                          const TvarHlavicky& tvar = {}) {
    const PeroVykresu ram{QStringLiteral("Ramy"), -1, 3};
    l.v.lwpoly(l.m(), {{x, -200}, {x + 300, -200}, {x + 300, 40}, {x, 40}}, true, ram);
    l.text(base::to_q(pocet), x + 140 - tvar.odstup_poctu, 20, tvar.vyska_poctu);
    l.v.text_perom(l.m(), base::to_q(znacka), x + 140, 20, 5, tvar.uhol_znacky);
    l.text(base::to_q(profil), x + 160, 20);
    if (!akost.isEmpty()) l.text(akost, x + 130, 12);
    l.obdlznik(x + pohlad.x0, pohlad.y0, x + pohlad.x1, pohlad.y1);
    l.kota(x + pohlad.x0, x + pohlad.x1, pohlad.y1, pohlad.y1 + 10, 10.0);
}

// Balloon 005 (or `znacka5`) over a long HEA 100 view 1000 × 100 (1:1, its
// DIMENSION under it) and balloon 006 over another one 400 lower, each with
// its description to the right of the mark.
inline void dva_balony(List& l, const QString& popis5 = u"HEA100 .....1x"_s,
                       const QString& popis6 = u"HEA100 .....1x"_s, const QString& znacka5 = u"005"_s) {
    l.balon(znacka5, 0, 30);
    l.text(popis5, 6, 30);
    l.obdlznik(0, -100, 1000, 0);
    l.kota(0, 1000, -100, -130);
    l.balon(u"006"_s, 0, -300);
    l.text(popis6, 6, -300);
    l.obdlznik(0, -500, 1000, -400);
    l.kota(0, 1000, -500, -530);
}

// An equal-leg angle of leg 60 and thickness t, 1200 long, drawn at 1:5:
// its leg's face view (240 × 12, the heel a line t/5 above the lower edge),
// its section 40 to the left (root radius 8, toe radius 4 of EN 10056-1's
// L 60 × 6), an overall DIMENSION of 1200 (DIMLFAC 5) and the part's texts,
// the section named by its leg alone ("L60").
inline List uholnik_l60(double t, const char* nazov = "L60") {
    List l;
    const double s = 5.0, L = 1200 / s, r1 = 8, r2 = 4;
    l.obdlznik(0, 0, L, 60 / s);
    l.v.ciara_perom(l.m(), 0, t / s, L, t / s, HRANA);
    auto P = [&](double x, double y) { return std::pair{-40 + x / s, y / s}; };
    auto ciara = [&](std::pair<double, double> a, std::pair<double, double> b) {
        l.v.ciara_perom(l.m(), a.first, a.second, b.first, b.second, HRANA);
    };
    auto oblk = [&](std::pair<double, double> c, double r, double a0, double a1) {
        l.m().add_arc({c.first, c.second, 0}, r / s, a0, a1, VzorkaVykresu::atributy(HRANA));
    };
    ciara(P(0, 0), P(60, 0));
    ciara(P(60, 0), P(60, t - r2));
    oblk(P(60 - r2, t - r2), r2, 0, 90);
    ciara(P(60 - r2, t), P(t + r1, t));
    oblk(P(t + r1, t + r1), r1, 180, 270);
    ciara(P(t, t + r1), P(t, 60 - r2));
    oblk(P(t - r2, 60 - r2), r2, 0, 90);
    ciara(P(t - r2, 60), P(0, 60));
    ciara(P(0, 60), P(0, 0));
    l.kota(0, L, 0, -10, s);
    l.text(u"Pos. 7"_s, 0, 40, 3.5);
    l.text(base::to_q(nazov), 0, 35, 3.5);
    l.text(u"2x"_s, 30, 35, 3.5);
    l.text(u"S235JR"_s, 50, 35, 3.5);
    return l;
}

// A plate 300 × 200 at 1:10 (its view 30 × 20, a hole Ø18 at (50, 50)),
// dimensioned by DIMENSION entities (DIMLFAC 10), its title block "Pos. 12",
// "PL10*200", "1:10" (or the lines `blok`) at (x, y) and, when given, a
// count line under them, and a frame drawn around x −100 … 390,
// y −100 … 250. `pero` draws the part and the frame; `koty` the dimensions.
inline List plech_v_ramiku(double x, double y, const PeroVykresu& pero = HRANA, const PeroVykresu& koty = {},
                           const QString& pocet = {},
                           const std::array<QString, 3>& blok = {u"Pos. 12"_s, u"PL10*200"_s, u"1:10"_s}) {
    List l;
    l.obdlznik(-100, -100, 390, 250, pero);
    l.obdlznik(0, 0, 30, 20, pero);
    l.kruh(5, 5, 0.9, pero);
    l.v.kota(l.m(), {15, -10, 0}, {0, 0, 0}, {30, 0, 0}, 0.0, u"<>"_s, {{"dimlfac", dxf::tags::Value(10.0)}}, koty);
    l.v.kota(l.m(), {-10, 10, 0}, {0, 0, 0}, {0, 20, 0}, 90.0, u"<>"_s, {{"dimlfac", dxf::tags::Value(10.0)}}, koty);
    for (size_t i = 0; i < blok.size(); ++i) l.text(blok[i], x, y - 10 * double(i), 3.5);
    if (!pocet.isEmpty()) l.text(pocet, x, y - 30, 3.5);
    return l;
}

// A flame-cut plate 200 × 100 drawn 1:1 with four holes Ø18 at (20, 20),
// (180, 20), (20, 80) and (180, 80), its count line `pocet` and, unless that
// line is a combined caption ("2 + PL8 + S235"), "Profil: PL8" (or `profil`).
inline List vypalok(const QString& pocet, const QString& profil = u"Profil: PL8"_s) {
    List f;
    f.v.lwpoly(f.m(), {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, true, PeroVykresu{u"0"_s});
    for (const auto& [x, y] : {std::pair{20.0, 20.0}, {180.0, 20.0}, {20.0, 80.0}, {180.0, 80.0}}) f.v.kruh(f.m(), x, y, 9);
    f.v.text_na(f.m(), pocet, 50, 40);
    if (!pocet.contains(u'+')) f.v.text_na(f.m(), profil, 50, 50);
    return f;
}

// A label sheet of n plates in rows of 20, each with its view and hole
// (positions 1000, 1001, …).
inline List list_stitkov(int n) {
    List l;
    for (int k = 0; k < n; ++k) plech_so_stitkom(l, (k % 20) * 100.0, -(k / 20) * 80.0, QString::number(1000 + k));
    return l;
}

}  // namespace listy
