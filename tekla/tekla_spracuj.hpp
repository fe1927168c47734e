#pragma once
// The Tekla drawing driver.

#include <QString>

namespace tekla {

// An axis (centre) line type: the name contains DOT3 or CENTER (any case).
// No character but the ASCII letters upper-cases to one of the letters of
// these words, so an ASCII scan without an upper-cased copy finds the same.
inline bool _obsahuje_velkymi(const QString& lt, const char* slovo, qsizetype n) {
    const QChar* t = lt.constData();
    for (qsizetype i = 0; i + n <= lt.size(); ++i) {
        qsizetype k = 0;
        for (; k < n; ++k) {
            char16_t c = t[i + k].unicode();
            if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - (u'a' - u'A'));
            if (c != static_cast<char16_t>(slovo[k])) break;
        }
        if (k == n) return true;
    }
    return false;
}
inline bool _os(const QString& lt) { return _obsahuje_velkymi(lt, "DOT3", 4) || _obsahuje_velkymi(lt, "CENTER", 6); }

}  // namespace tekla
