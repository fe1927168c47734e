#include "family/samokontrola.hpp"

#include "base/ascii.hpp"

namespace samokontrola {

QString ascii_text(const QString& text) { return base::ascii_fold(text); }

}  // namespace samokontrola
