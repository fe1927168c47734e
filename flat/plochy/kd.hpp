#pragma once
// Dimension objects against the drawing: a flat drawing's DIMENSION entities
// may state values that the geometry does not show (a DIMLFAC other than 1,
// an overridden text), and the scale taken from them would then be wrong.
// The drawing outvotes them only when at least two independent measurements
// of it (the drawn section, the heights of the main views, the drawn length
// against the described length) agree within 0.5 %, no plain dimension
// contradicts it, and the dimension scale differs by more than 2 %; between
// 0.2 % and 2 % the dimension scale stays and the difference is reported.

#include <optional>
#include <vector>

#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"
#include "flat/plochy/susedia.hpp"

namespace flat::plochy {

// The drawing outvotes the dimension scale: the drawing's scale, the
// dimensions (indices into `kd`, in its order) that carry the dimension
// scale against it, and the measurements' descriptions joined by "; ".
struct KresbaProtiKotam {
    double geo = 0.0;
    std::vector<size_t> odporuju;
    QString merania;
};
// A difference between 0.2 % and 2 %: the dimension scale stays.
struct UpozornenieKot {
    double mierka_kd = 0.0, geo = 0.0, rozdiel = 0.0;
    double dlzka_kresba = 0.0, dlzka_koty = 0.0;  // widest view × scale
    QString merania;
};

// The reader's warnings about the check's outcome.
QString text_upozornenie_kot(const UpozornenieKot& u);
QString text_koty_odporuju(size_t pocet, const Kota& k1, double mierka_kd, double geo, const QString& merania);

// The scale a sheet's stamp states ("M 1:10") held against the scale its
// dimensions give: nothing where they agree within 2 %; where the drawing
// is drawn to a scale (not full size, which a stamp of the printed sheet's
// scale stands over) and the two differ by more than 10 %, they are two
// statements of one figure and the part is manual naming both (`kontrola`);
// any other difference a warning naming both, or with DIMENSION entities
// (`kd`), which outrank the stamp, within 10 % a note (`info`). `jednotka`:
// the millimetres per drawing unit the file's header states, where a drawing
// read in millimetres may be drawn in those units (a stamp 1:1 over a
// drawing in cm whose dimensions give 1:10 states no other scale).
struct PeciatkaProtiKotam {
    enum class Zoznam { info, varovania, kontrola } zoznam = Zoznam::info;
    QString text{};
};
std::optional<PeciatkaProtiKotam> pecat_proti_kotam(double pecat, double kot, bool kd, double jednotka = 1.0);

}  // namespace flat::plochy
