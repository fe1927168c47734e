#pragma once
// Flat sheets for the tests and benchmarks of the complete converter, drawn
// as a fabricator's CAD program exports them: label sheets (a label
// "2x P10x200-300" with its position to the right and the scale line
// "1:10 S235JR" under it, the plate's view below at the label's scale, part
// edges 0.50 mm thick), balloon and Advance Steel sheets read field by field,
// and single-part drawings with a title block.

#include <cmath>
#include <utility>
#include <vector>

#include <QString>

#include "drawing/tests/vzorka_vykresu.hpp"
#include "dxf/document.hpp"

namespace listy {

using drawingtest::PeroVykresu;
using drawingtest::VzorkaVykresu;

inline QString u8(const char* s) { return QString::fromUtf8(s); }

// Part edges as the label sheets draw them.
inline const PeroVykresu HRANA{QStringLiteral("0"), 50};

struct List {
    VzorkaVykresu v;

    explicit List(long long insunits = 4) { v.doc().header().set("$INSUNITS", insunits); }

    dxf::BaseLayout& m() { return v.model(); }
    void text(const QString& t, double x, double y, double vyska = 2.5) { v.text_perom(m(), t, x, y, vyska); }
    // A label with its position 30 to the right and, when given, the scale
    // line 4 under it (text height 2.5).
    void stitok(double x, double y, const QString& t, const QString& poz, const QString& mierka = u8("1:10 S235JR")) {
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
        dxf::BaseLayout& b = v.blok(QStringLiteral("KR_") + znacka);
        v.oblk(b, 0, 0, 4, 0, 180);
        v.oblk(b, 0, 0, 4, 180, 360);
        v.text_na(b, znacka, 0, 0);
        v.vloz_na(m(), QStringLiteral("KR_") + znacka, x, y);
    }
    // A horizontal DIMENSION over (x0, y) … (x1, y), its line at y_d.
    void kota(double x0, double x1, double y, double y_d, double dimlfac = 1.0) {
        if (dimlfac == 1.0) v.kota(m(), {(x0 + x1) / 2, y_d, 0}, {x0, y, 0}, {x1, y, 0});
        else v.kota(m(), {(x0 + x1) / 2, y_d, 0}, {x0, y, 0}, {x1, y, 0}, 0.0, QStringLiteral("<>"), {{"dimlfac", dxf::Value(dimlfac)}});
    }
    void uloz(const QString& cesta) const { v.uloz(cesta); }
};

// A plate label "2x P10x200-300" at (x, y) with its position and the view
// under it at 1:10 (20 × 30, 10 below the scale line), a hole Ø22 at its
// middle: the plate 200 × 300 with the hole at (100, 150).
inline void plech_so_stitkom(List& l, double x, double y, const QString& poz, const QString& stitok = u8("2x P10x200-300")) {
    l.stitok(x, y, stitok, poz);
    l.obdlznik(x, y - 44, x + 20, y - 14);
    l.kruh(x + 10, y - 29, 1.1);
}

// A label sheet of n plates in rows of 20, each with its view and hole
// (positions 1000, 1001, …).
inline List list_stitkov(int n) {
    List l;
    for (int k = 0; k < n; ++k) plech_so_stitkom(l, (k % 20) * 100.0, -(k / 20) * 80.0, QString::number(1000 + k));
    return l;
}

}  // namespace listy
