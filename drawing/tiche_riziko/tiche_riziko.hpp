#pragma once
// Quiet-risk warnings: wherever a part's NC1 carries a value measured from
// the drawing (or computed from what was drawn) that no dimension confirms,
// the finished record gets a warning. The rules judge only from what the
// record says about how its values were obtained; there is no reference NC1.
// A record whose warnings all belong to weak families has them moved to its
// notes, so that the part is not marked for checking.

#include <functional>
#include <optional>
#include <vector>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "base/errors.hpp"
#include "drawing/diery/vysledok.hpp"

namespace drawing::tiche_riziko {

using drawing::diery::Vysledok;

// One rule: no text, one text or (the estimate-note rule) a list.
struct Pravidlo {
    const char* nazov;
    std::function<QStringList(const Vysledok&)> beh;
};

// The rules in the order their warnings are appended.
const std::vector<Pravidlo>& PRAVIDLA();

// One promoted note kind: the pattern searched in a note, and the reason.
struct Povysenie {
    QRegularExpression vzor;
    QString dovod;
};
const std::vector<Povysenie>& _POVYSIT();
// The weak warning families.
const std::vector<QRegularExpression>& _SLABE_RX();
const QRegularExpression& _RE_SIRKA();
const QRegularExpression& _RE_PRIECINOK();

// Runs every rule on `r` (untouched when it carries errors), appends each
// new text once, then moves an all-weak warning list to the notes when
// `vyhodnotit` is set. A non-empty `cesta` becomes `r._cesta` first.
void doplnit(Vysledok& r, const QString& cesta = {}, bool vyhodnotit = true);
// The weak-warning step alone.
void vyhodnot(Vysledok& r);
bool je_slabe(const QString& upozornenie);

// General number format (printf %g, precision 6).
QString _g(double x);
bool _je_vypalok(const Vysledok& r);
// Off the 0.5 mm grid by more than 0.06 mm.
bool _desatinne(double v);

// The rules, by their place in PRAVIDLA.
std::optional<QString> _pravidlo_dlhy_pas_vypalku(const Vysledok& r);
std::optional<QString> _pravidlo_velka_diera_vypalku(const Vysledok& r);
std::optional<QString> _pravidlo_ovaly_v_prelomenom_pohlade(const Vysledok& r);
std::optional<QString> _pravidlo_diery_v_usekoch_bez_kot(const Vysledok& r);
std::optional<QString> _pravidlo_rozmer_plechu_z_kresby(const Vysledok& r);
std::optional<QString> _pravidlo_necely_uhol_rezu(const Vysledok& r);
std::optional<QString> _pravidlo_rura_so_sikmym_rezom(const Vysledok& r);
QStringList _pravidlo_odhady_citacky(const Vysledok& r);
std::optional<QString> _pravidlo_desatinne_diery_v_profile(const Vysledok& r);
std::optional<QString> _pravidlo_priecinok_stare(const Vysledok& r);
// Every hole whose x or y the view's dimensions do not give: its place was
// measured from the drawing at its scale. The views' maps (with their
// dimension feet, "koty") say where each hole lies in the drawing; a hole no
// map with dimensions shows is not judged here.
QStringList _pravidlo_diery_bez_koty(const Vysledok& r);

// A rule's failure that the engine skips (an unreadable number).
struct ChybaPravidla : base::Error {
    explicit ChybaPravidla(const QString& r) : base::Error(r, "ValueError") {}
};

}  // namespace drawing::tiche_riziko
