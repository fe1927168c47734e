#pragma once
// Small NC1 parts for the drawing tests, one per kind of section, each with
// what its drawing has to show (holes of every kind, cut-outs, bevels,
// bends, markings, walls seen edge-on, a tube's shell).

#include <QString>

#include "nc1/tests/nc1_test_util.hpp"

namespace nc1_vzorky {

inline QString hlavicka(const char* profil, const char* kod, const char* L, const char* h, const char* b,
                        const char* tf = "", const char* tw = "", const char* uhly[4] = nullptr) {
    return nc1test::section_header(profil, kod, L, h, b, tf, tw, uhly);
}

// A plate 400 long, 200 wide, 10 thick: a skew corner, an R18 corner, a
// bevel on the bottom edge, a corner relief; two holes in one column, a
// blind hole, tapped holes right and left, a countersunk hole, a slot, a
// marked point; a circular cut-out; an inscription, centre-punch points, a
// powder-marking line and a bend across the plate.
// clang-format off
inline QString plech() {
    return hlavicka("FL10*200", "B", "400", "200", "10") +
           QStringLiteral(
               "AK\n"
               "  v     0.00      0.00  0.00  45.00  0.00\n"
               "      400.00      0.00\n"
               "      400.00      0.00w  8.00\n"
               "      400.00    182.00  18.00\n"
               "      382.00    200.00\n"
               "       40.00    200.00\n"
               "        0.00    160.00\n"
               "        0.00      0.00\n"
               "IK\n"
               "  v   320.00    100.00  15.00\n"
               "      350.00    100.00  15.00\n"
               "      320.00    100.00\n"
               "BO\n"
               "  v   100.00     50.00  22.00\n"
               "  v   100.00    150.00  22.00\n"
               "  v   200.00     50.00  18.00   6.00\n"
               "  v   200.00    150.00g 16.00\n"
               "  v   250.00    150.00l 16.00\n"
               "  v   300.00     50.00s 20.00\n"
               "  v   250.00     70.00  18.00   0.00l 40.00 0.00 0.00\n"
               "  v   330.00    160.00m  2.00\n"
               "SI\n"
               "  v    40.00     30.00  30.00  20.00 POS1\n"
               "KO\n"
               "  v    20.00    180.00\n"
               "       40.00    180.00\n"
               "       60.00    180.00\n"
               "       80.00    180.00\n"
               "      100.00    180.00\n"
               "PU\n"
               "  v   140.00    110.00\n"
               "      180.00    110.00\n"
               "      180.00     80.00\n"
               "KA\n"
               "  v   160.00      0.00  160.00  200.00  90.00  10.00\n"
               "EN\n");
}
// clang-format on

// An IPE 200, 2000 long: web holes in two columns near each end, flange
// holes on o and u, a 20 mm notch in the bottom flange, a skew start.
inline QString ipe200() {
    return hlavicka("IPE200", "I", "2000", "200", "100", "8.5", "5.6") +
           QStringLiteral(
               "AK\n"
               "  v     0.00      0.00\n"
               "     2000.00      0.00\n"
               "     2000.00    200.00\n"
               "       40.00    200.00\n"
               "        0.00      0.00\n"
               "AK\n"
               "  o    40.00      0.00\n"
               "     2000.00      0.00\n"
               "     2000.00    100.00\n"
               "       40.00    100.00\n"
               "       40.00      0.00\n"
               "AK\n"
               "  u     0.00      0.00\n"
               "     2000.00      0.00\n"
               "     2000.00    100.00\n"
               "     1146.00    100.00\n"
               "     1146.00     80.00\n"
               "     1086.00     80.00\n"
               "     1086.00    100.00\n"
               "        0.00    100.00\n"
               "        0.00      0.00\n"
               "BO\n"
               "  v   100.00     50.00  22.00\n"
               "  v   100.00    150.00  22.00\n"
               "  v   160.00     50.00  22.00\n"
               "  v   160.00    150.00  22.00\n"
               "  v  1840.00     50.00  22.00\n"
               "  v  1840.00    150.00  22.00\n"
               "  v  1900.00     50.00  22.00\n"
               "  v  1900.00    150.00  22.00\n"
               "  o   100.00     25.00  22.00\n"
               "  o   100.00     75.00  22.00\n"
               "  u   200.00     25.00  18.00   0.00l 30.00 0.00 0.00\n"
               "EN\n");
}

// An angle L80x80x8, 600 long: holes on both legs, a slot across leg v.
inline QString uholnik() {
    return hlavicka("L80*8", "L", "600", "80", "80", "8", "8") +
           QStringLiteral(
               "BO\n"
               "  v   100.00     45.00  18.00\n"
               "  v   300.00     30.00  18.00   0.00l  0.00 10.00 0.00\n"
               "  u   200.00     45.00  18.00\n"
               "EN\n");
}

// A channel U200, 1000 long: web and flange holes.
inline QString u200() {
    return hlavicka("U200", "U", "1000", "200", "75", "11.5", "8.5") +
           QStringLiteral(
               "BO\n"
               "  v   100.00    100.00  22.00\n"
               "  o   300.00     40.00  18.00\n"
               "  u   500.00     40.00  18.00\n"
               "EN\n");
}

// A rectangular hollow section 100 x 60 x 4 (web thickness 0: the flange
// thickness counts), 800 long: holes on every wall.
inline QString jakel() {
    return hlavicka("RHS100*60*4", "M", "800", "100", "60", "4", "0") +
           QStringLiteral(
               "BO\n"
               "  v   100.00     50.00  14.00\n"
               "  h   250.00     50.00  14.00\n"
               "  o   400.00     30.00  12.00\n"
               "  u   550.00     30.00  12.00\n"
               "EN\n");
}

// A round tube D 100, 1000 long, by its unrolled shell (U = 314.16): a notch
// at the start on the seam's side, a window, and holes at the seam (front),
// half round (back) and a slot.
inline QString rura() {
    return hlavicka("RO100*5", "RO", "1000", "100", "5") +
           QStringLiteral(
               "AK\n"
               "  v     0.00      0.00\n"
               "     1000.00      0.00\n"
               "     1000.00    314.16\n"
               "        0.00    314.16\n"
               "        0.00    117.81\n"
               "       50.00    117.81\n"
               "       50.00     39.27\n"
               "        0.00     39.27\n"
               "        0.00      0.00\n"
               "IK\n"
               "  v   400.00     39.27\n"
               "      600.00     39.27\n"
               "      600.00    117.81\n"
               "      400.00    117.81\n"
               "      400.00     39.27\n"
               "BO\n"
               "  v   200.00      0.00  20.00\n"
               "  v   300.00    157.08  20.00\n"
               "  v   800.00     20.00  16.00   0.00l 40.00 0.00 0.00\n"
               "EN\n");
}

// The same tube with only cut angles in its header (30 degrees at the web's
// start) and a plain shell rectangle.
inline QString rura_uhly() {
    static const char* uhly[4] = {"30", "0", "0", "0"};
    return hlavicka("RO100*5", "RO", "1000", "100", "5", "", "", uhly) +
           QStringLiteral(
               "AK\n"
               "  v     0.00      0.00\n"
               "     1000.00      0.00\n"
               "     1000.00    314.16\n"
               "        0.00    314.16\n"
               "        0.00      0.00\n"
               "EN\n");
}

// Damaged input: broken rows, a number of 400 digits, bend rows with an
// overflowing exponent and glued columns, a tube contour far outside its
// strip.
inline QString poskodeny() {
    return hlavicka("RO60", "RO", "500", "60", "4") + QStringLiteral("AK\n  v 0 0\n  500 0\n  500 1e9\n  0 ") +
           QString(400, QLatin1Char('9')) +
           QStringLiteral(
               "\n  0 0\n  x y z\n  250 100000000\n  0 0\n"
               "BO\n  v 100 10 abc\n  v 200 5 12\n"
               "KA\n  v 0 0 500 0 1e999 5\n  v 0.0053834776.97 0 0 0 90\n"
               "EN\n");
}

// A plate whose arc row was damaged by glued columns: a radius of 9.9e25
// over a chord of 141 mm, which is a straight edge.
inline QString plech_skazeny_oblukom() {
    return hlavicka("FL10*200", "B", "400", "200", "10") +
           QStringLiteral(
               "AK\n"
               "  v     0.00      0.00\n"
               "      400.00      0.00\n"
               "      400.00    100.00  99000000000000000000000000.00\n"
               "      300.00    200.00\n"
               "        0.00    200.00\n"
               "        0.00      0.00\n"
               "BO\n"
               "  v   100.00    100.00  22.00\n"
               "EN\n");
}

// A crafted tube: an outer shell contour of `n` points whose y alternates
// between -1e9 and +1e9 along the tube (about 350 KB for 20,000 points).
inline QString rura_zubata(int n = 20000) {
    QString t = hlavicka("RO100*5", "RO", "6000", "100", "5") + QStringLiteral("AK\n");
    t.reserve(t.size() + 18 * n);
    for (int i = 0; i < n; ++i)
        t += QStringLiteral("%1 %2 %3\n")
                 .arg(QLatin1String(i == 0 ? "  v" : "   "))
                 .arg(6000.0 * i / (n - 1), 0, 'f', 1)
                 .arg(QLatin1String(i % 2 ? "1000000000" : "-1000000000"));
    return t + QStringLiteral("EN\n");
}

}  // namespace nc1_vzorky
