#pragma once
// The internal helpers of flat/plochy/ behind kd.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/plochy/kd.hpp"

namespace flat::plochy {

// The drawn distance of a dimension: |Δx| of a horizontal one, |Δy| of a
// vertical one.
double _vzdialenost_koty(const Kota& k);
// Why a dimension's value differs from its drawn distance, from its source
// tag: "DIMLFAC <factor>", "prepísaný text kóty" or "hodnota nezodpovedá meraniu".
QString _dovod_koty(const Kota& k, double vzd);

// The neighbours of the scale module are those of `susedia` (null: the
// table in force).
std::optional<KresbaProtiKotam> _kd_proti_kresbe(const std::vector<Kota>& kd, std::optional<double> mierka_kd,
                                                 const std::vector<Prvky>& sk, const std::vector<Rozsah>& rozsahy,
                                                 const std::optional<drawing::diery::Rez>& pr,
                                                 std::optional<double> dlzka, std::vector<UpozornenieKot>* upozornenia,
                                                 const Susedia* susedia = nullptr);

// A scale as text: "1:10", "1:1.6", or "2:1" below 1 (the scale module's
// rule when it is connected).
QString _text_mierky(double k);

}  // namespace flat::plochy
