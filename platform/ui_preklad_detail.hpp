#pragma once
// The internal helpers of platform/ behind ui_preklad.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "platform/ui_preklad.hpp"

namespace platform::ui_preklad {

// The locale folder: locales/ beside the program.
QString _priecinok();

// Exact sentences and templates (longest fixed text first) of a "_hlasenia"
// object. Throws base::ValueError when a template cannot be compiled.
std::pair<QHash<QString, QString>, std::vector<Sablona>> _priprav_hlasenia(const base::Json& slovnik);

// The sentence search at nesting depth `hlbka`: the translation, or absent.
std::optional<QString> _hladaj_hlasenie(const QString& text, int hlbka = 0);
// Translation of the value of an ordinary marker.
QString _preloz_hodnotu(const QString& v, int hlbka = 0);

}  // namespace platform::ui_preklad
