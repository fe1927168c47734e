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

// The drawn distance of a dimension: |Δx| of a horizontal one, |Δy| of a
// vertical one.
double _vzdialenost_koty(const Kota& k);
// Why a dimension's value differs from its drawn distance, from its source
// tag: "DIMLFAC <factor>", "prepísaný text kóty" or "hodnota nezodpovedá meraniu".
QString _dovod_koty(const Kota& k, double vzd);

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

// The neighbours of the scale module are those of `susedia` (null: the
// table in force).
std::optional<KresbaProtiKotam> _kd_proti_kresbe(const std::vector<Kota>& kd, std::optional<double> mierka_kd,
                                                 const std::vector<Prvky>& sk, const std::vector<Rozsah>& rozsahy,
                                                 const std::optional<drawing::diery::Rez>& pr, std::optional<double> dlzka,
                                                 std::vector<UpozornenieKot>* upozornenia, const Susedia* susedia = nullptr);

// A scale as text: "1:10", "1:1.6", or "2:1" below 1 (the scale module's
// rule when it is connected).
QString _text_mierky(double k);
// The reader's warnings about the check's outcome.
QString text_upozornenie_kot(const UpozornenieKot& u);
QString text_koty_odporuju(size_t pocet, const Kota& k1, double mierka_kd, double geo, const QString& merania);

}  // namespace flat::plochy
