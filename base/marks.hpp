#pragma once
// Part marks: texts folded to plain ASCII and made safe as file names. The
// 3D page and the model converters name parts with the same rule, so both
// call these.

#include <QSet>
#include <QString>

namespace base {

// The text folded to plain ASCII (base::ascii_fold): compatibility
// decomposition (NFKD), the typographic dashes, slashes and multiplication
// signs their ASCII signs, then only characters below U+0080 are kept,
// which leaves out every combining mark ("Čelo" -> "Celo", "ﬁ" -> "fi",
// "12–3" -> "12-3"; "Ø" and "ß" vanish).
QString ascii_text(const QString& s);

// What writing a part's name as its mark changed: `dropped` the characters
// of `name` that leave no trace in plain ASCII (ascii_dropped: "Ø", "ß"),
// each once; `changed` whether `written`, the mark in full (before any
// shortening or numbering), is another text than the name trimmed of white
// space ("Ü-7" written "U-7", "12–3" written "12-3"; "P(1)" written "P1" by
// the file-safe rule). Every program that writes a part's mark names a
// dropped character as a doubt of the mark, and any other change with both
// texts.
struct MarkFold {
    bool changed = false;
    QString dropped;
};
MarkFold mark_fold(const QString& name, const QString& written);

// The part mark of a name: ASCII-folded and trimmed of white space (codes 9
// to 13, 28 to 32); runs of \ / : * ? " < > | and white space become one
// "_"; characters other than letters, digits and "_.+-" are dropped; "_"
// and "." are trimmed from both ends; a longer mark keeps its first `limit`
// characters ("W-BEAM-LONG-DESCRIPTION-01" -> "W-BEAM-LONG-DESCRIPT"), so a
// cut mark may end in "_" or "."; an empty result is "part".
QString clean_mark(const QString& s, int limit = 20);
// Whether clean_mark(s, limit) cut the mark short of the whole cleaned name.
bool mark_cut(const QString& s, int limit = 20);

// The k-th numbered form of a mark: clean_mark(base + "_" + k) where it
// keeps the limit, else the cleaned base shortened from its end so that the
// whole suffix follows it ("ABCDEFGHIJKLMNOPQRST", 2 ->
// "ABCDEFGHIJKLMNOPQR_2"): a new mark for every k, never longer than the
// limit.
QString suffixed_mark(const QString& base, int k, int limit = 20);

// Marks taken in one run, held case-folded: "A1" and "a1" would name one
// file on a file system that ignores letter case.
using MarkSet = QSet<QString>;
QString mark_key(const QString& mark);

// The first free mark: the mark itself, else suffixed_mark(mark, k) for
// k = 2, 3 …, compared case-folded; the mark given out is added to used.
// Ends after at most used.size() + 1 candidates.
QString unique_mark(const QString& mark, MarkSet& used, int limit = 20);

}  // namespace base
