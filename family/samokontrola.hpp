#pragma once
// The self-check layer of the product family, as far as the drawing
// converter's NC1 writer uses it: folding of header texts to plain ASCII.

#include <QString>

namespace samokontrola {

// The text folded to plain ASCII (base::ascii_fold): accents fall away,
// characters without an ASCII base disappear. Control characters stay; the
// NC1 writer blanks them itself.
QString ascii_text(const QString& text);

}  // namespace samokontrola
