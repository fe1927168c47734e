#pragma once
// The section of a designation, on its own for the many units that need only
// this of diery.hpp: the user's substitution, the name rules, the standard I
// and U table, then the world catalogue; none when nothing knows the name,
// and none for a tee, which only the Tekla reader reads (prierez_aj_t;
// profiles::prierez::dovod names why the others do not).

#include <optional>

#include <QString>

#include "drawing/diery/vysledok.hpp"

namespace profiles::prierez {
struct Uvedene;
}

namespace drawing::diery {

std::optional<Rez> prierez(const std::optional<QString>& profil);
// The section of a designation whose figures the drawing states: they
// choose among the rows of a name several rows share (GB/T 11263's
// HM300x200 is HM298x201x9x14 and HM300x200); none, as above, when they do
// not tell one row.
std::optional<Rez> prierez(const std::optional<QString>& profil, const profiles::prierez::Uvedene& uvedene);
// The section the reading gives, a tee too: for the Tekla reader, which
// reads a tee's views, and for a reader that finds which words of a text
// name the section, the part then refused by its reason.
std::optional<Rez> prierez_aj_t(const std::optional<QString>& profil);
// Why a designation the reading gives as a tee is not converted ("profil T
// 50: T-profil zatiaľ nie je podporovaný — ručne"); "" for any other text.
QString dovod_t_profilu(const QString& profil);

}  // namespace drawing::diery
