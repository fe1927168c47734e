#pragma once
// The self-check layer of the product family, as the NC1 writers use it:
//
// - ascii_text: header texts folded to plain ASCII (base::ascii_fold):
//   accents fall away, characters without an ASCII base disappear. Control
//   characters stay; the NC1 writer blanks them itself.
// - header_text: ascii_text with every character below 0x20 and 0x7F
//   replaced by a blank, so a header value cannot add or shift lines.
// - skontroluj_text: the faults of a written NC1 text that no workshop may
//   receive: a number line holding a value that is not finite ("nan",
//   "inf"), a control character, a text that does not end with "EN".

#include <QString>
#include <QStringList>

namespace family::samokontrola {

QString ascii_text(const QString& text);
QString header_text(const QString& text);

struct Zistenia {
    QStringList chyby;      // errors: the file must not be written as it is
    QStringList varovania;  // warnings
};
Zistenia skontroluj_text(const QString& nc1);

}  // namespace family::samokontrola
