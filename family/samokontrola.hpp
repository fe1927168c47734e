#pragma once
// Self-check of written NC1 text and its folding to plain ASCII, as the NC1
// writers of the program ask it:
//
// - ascii_text: any text as plain ASCII (compatibility decomposition, then
//   combining marks and every code point from 128 up dropped: "ﬁ½" ->
//   "fi12"). Control characters are kept; a writer that puts the text on one
//   line of a file blanks them itself (header_text).
// - header_text: ascii_text with every character below 0x20 and 0x7F
//   replaced by a blank, so a header value cannot add or shift lines.
// - skontroluj_text: the faults of a written NC1 text that no workshop may
//   receive: a number field that is not finite ("nan", "inf"), a header line
//   holding a control character, a text that does not end with "EN".

#include <QString>
#include <QStringList>

namespace samokontrola {

QString ascii_text(const QString& s);
QString header_text(const QString& s);

struct Zistenia {
    QStringList chyby;      // errors: the file must not be written as it is
    QStringList varovania;  // warnings
};
Zistenia skontroluj_text(const QString& nc1);

}  // namespace samokontrola
