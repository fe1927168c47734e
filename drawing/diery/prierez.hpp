#pragma once
// The section of a designation, on its own for the many units that need only
// this of diery.hpp: the user's substitution, the name rules, the standard I
// and U table, then the world catalogue; none when nothing knows the name.

#include <optional>

#include <QString>

#include "drawing/diery/vysledok.hpp"

namespace drawing::diery {

std::optional<Rez> prierez(const std::optional<QString>& profil);

}  // namespace drawing::diery
