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

// Runs every rule on `r` (untouched when it carries errors), appends each
// new text once, then moves an all-weak warning list to the notes when
// `vyhodnotit` is set. A non-empty `cesta` becomes `r._cesta` first.
void doplnit(Vysledok& r, const QString& cesta = {}, bool vyhodnotit = true);
// The weak-warning step alone.
void vyhodnot(Vysledok& r);
bool je_slabe(const QString& upozornenie);

// A rule's failure that the engine skips (an unreadable number).
struct ChybaPravidla : base::Error {
    explicit ChybaPravidla(const QString& r) : base::Error(r, "ValueError") {}
};

}  // namespace drawing::tiche_riziko
