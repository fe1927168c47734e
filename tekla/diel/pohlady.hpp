#pragma once
// The view pass of the interpreter: every view of the part in turn gets its
// scale, loses the holes of a neighbouring part beyond the part's end, gets
// its millimetre model and a length check, the face it shows and its segment
// shifts, and ends as a usable-view record in `Stav::pp`, or is skipped with
// a note, an error or a held-back message. The closing step resolves the
// held-back messages and ends the call for a straight piece or when no view
// is usable.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "drawing/diery/diery.hpp"
#include "tekla/diel/stav.hpp"

namespace tekla::diel {

// Runs the view pass; false when the call has ended.
bool prechod_pohladov(Stav& st);

// What the pass knows of the view it is working on.
struct KrokPohladu {
    std::size_t i_vw = 0;              // index of the view in `vs`
    TPohladPtr tv;                     // the view (a filtered copy once foreign holes are out)
    std::optional<double> s;           // its scale
    std::shared_ptr<Pohlad11> p;       // its model at s
    double dl = 0.0;                   // drawn length at s, mm
    double H = 0.0;                    // model height, mm
    QString plocha, ref, chyba_kl;     // face, reference edge, classification error
    std::vector<Kruh> kruhy;           // every circle of every hole group
};

// The pass's set-up: empty `pp`, each view's own scale, a round tube's slots.
void zaciatok_prechodu(Stav& st);
// The steps of one view, in order; false: the view is skipped.
bool nie_privela_ciar(Stav& st, KrokPohladu& k);
bool cudzie_diery(Stav& st, KrokPohladu& k);
bool bez_mierky(Stav& st, KrokPohladu& k);
bool model_pohladu(Stav& st, KrokPohladu& k);
bool plocha_pohladu(Stav& st, KrokPohladu& k);
bool posuny_pohladu(Stav& st, KrokPohladu& k);
// The figures along a broken view `p` that cross its break, each held
// against the chain of the view's other figures that spans it and, over the
// whole view, against the part's length `r.dlzka`: a disagreement an error
// naming both (before a plate's broken view is unfolded by its figures).
void koty_cez_zlom(Vysledok& r, const TPohlad& tv, const Pohlad11& p);
// After the pass; false when the call has ended.
bool koniec_prechodu(Stav& st);

// The face a view of height H (the i_vw-th) shows and its reference edge;
// an angle's heel and a channel's back are told by the lines that run along
// the view alone (a notch's bottom as deep as the thickness is no heel or
// web line).
drawing::diery::Trieda trieda_pohladu(const Stav& st, double H, int i_vw, const Pohlad11& p);

// The most solid lines a view of one part is read with: a face with a
// thousand windows has some twelve thousand; a view of more is a pattern or
// text drawn as lines over the part, whose outline cannot be read, and the
// work on it would grow with the square of its lines' density. It is not
// read, with a held-back message.
inline constexpr std::size_t MAX_CIAR_POHLADU = 100'000;

// The held-back message of a view whose scale stays unknown, and the part's
// error when no view is usable.
inline const QString NEZISTENA_MIERKA = QStringLiteral("nezistená mierka");
inline const QString ZIADNY_POHLAD = QStringLiteral("žiadny použiteľný pohľad");
// The error of holes drawn in a round tube or bar.
inline const QString DIERY_V_RURE = QStringLiteral("diery v rúre/tyči — zatiaľ ručne");
// The error of a hole group whose arcs form no known shape.
inline const QString NEZNAMY_TVAR = QStringLiteral("neznámy tvar diery (oblúky) — ručne");

}  // namespace tekla::diel
