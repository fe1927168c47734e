#include "base/figury.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_set>

#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"

namespace base::figury {

namespace {

using namespace Qt::StringLiterals;

QString zluc(const QString& t) { return py::split(t).join(u' '); }

bool pismeno(QChar c) { return c.isLetter(); }

// `s` without one of the words at its start (the longest that fits): a
// word ending in a letter only before a character that is no letter; then
// white space and one ":" or "=" after it. True when a word was taken off.
bool bez_pred(QString& s, const QStringList& slova) {
    const QString* naj = nullptr;
    for (const QString& w : slova) {
        if (w.isEmpty() || !s.startsWith(w, Qt::CaseInsensitive)) continue;
        if (pismeno(w.back()) && s.size() > w.size() && pismeno(s.at(w.size()))) continue;
        if (!naj || w.size() > naj->size()) naj = &w;
    }
    if (!naj) return false;
    s = py::lstrip(s.mid(naj->size()));
    if (!s.isEmpty() && (s.front() == u':' || s.front() == u'=')) s = py::lstrip(s.mid(1));
    return true;
}

// `s` without one of the words at its end (the longest that fits): a word
// starting with a letter only after a character that is no letter.
bool bez_za(QString& s, const QStringList& slova) {
    const QString* naj = nullptr;
    for (const QString& w : slova) {
        if (w.isEmpty() || w.size() > s.size() || !s.endsWith(w, Qt::CaseInsensitive)) continue;
        const qsizetype pred = s.size() - w.size() - 1;
        if (pismeno(w.front()) && pred >= 0 && pismeno(s.at(pred))) continue;
        if (!naj || w.size() > naj->size()) naj = &w;
    }
    if (!naj) return false;
    s = py::rstrip(s.left(s.size() - naj->size()));
    return true;
}

const QStringList& POCET_PRED() {
    static const QStringList l{u"x"_s, u"×"_s};
    return l;
}
const QStringList& POCET_ZA() {
    static const QStringList l{u"x"_s,   u"×"_s,    u"pcs"_s,  u"pcs."_s,  u"pc"_s,  u"pc."_s,
                               u"stk"_s, u"stk."_s, u"stck"_s, u"stck."_s, u"st."_s, u"stück"_s,
                               u"ks"_s,  u"ks."_s,  u"szt"_s,  u"szt."_s,  u"off"_s};
    return l;
}
const QStringList& HRUBKA_PRED() {
    static const QStringList l{u"t"_s};
    return l;
}
const QStringList& PRIEMER_PRED() {
    static const QStringList l{u"Ø"_s, u"⌀"_s, u"∅"_s, u"ø"_s, u"%%c"_s, u"dia"_s, u"dia."_s, u"D"_s};
    return l;
}
const QStringList& MM() {
    static const QStringList l{u"mm"_s};
    return l;
}

const py::Re& CELE() {
    static const py::Re re(u"[0-9]+(?:[.,]0+)?"_s);
    return re;
}
const py::Re& DESATINNE() {
    static const py::Re re(u"[0-9]+(?:[.,][0-9]+)?"_s);
    return re;
}
const py::Re& ZNACKA() {
    static const py::Re re(u"[A-Za-z0-9]+(?:[-./_][A-Za-z0-9]+)*"_s);
    return re;
}

// The text without the reader's words, then (as often as they stand) the
// figure's own: brackets around, a full stop after, its words before and
// after.
QString hodnota(const QString& text, const Slova& slova, const QStringList& pred, const QStringList& za,
                bool zatvorky) {
    QString s = zluc(text);
    bez_pred(s, slova.pred);
    bez_za(s, slova.za);
    for (int k = 0; k < 4; ++k) {
        const QString pred_tym = s;
        if (zatvorky && s.startsWith(u'(')) s = py::strip(s.mid(1));
        if (zatvorky && s.endsWith(u')')) s = py::strip(s.left(s.size() - 1));
        if (zatvorky && s.endsWith(u'.') && !s.endsWith(u"..")) s = py::rstrip(s.left(s.size() - 1));
        bez_pred(s, pred);
        bez_za(s, za);
        if (s == pred_tym) break;
    }
    return s;
}

thread_local int t_bez_zapisu = 0;

Figura zaciatok(Druh d, const QString& text) {
    if (Zapis* z = Zapis::tento(); z && t_bez_zapisu == 0) z->pridaj(text);
    Figura f;
    f.druh = d;
    f.text = zluc(text);
    return f;
}

std::optional<double> desatinne(const QString& h) {
    if (!DESATINNE().cely(h)) return std::nullopt;
    QString c = h;
    c.replace(u',', u'.');
    const std::optional<double> v = py::parse_finite(c);
    if (!v || !(*v > 0.0) || *v > 1e7) return std::nullopt;
    return v;
}

}  // namespace

QString Figura::vyhrada() const { return u"„"_s + text + u"“ "_s + chyba; }

Figura pocet(const QString& text, const Slova& slova) {
    Figura f = zaciatok(Druh::pocet, text);
    f.hodnota = hodnota(text, slova, POCET_PRED(), POCET_ZA(), true);
    std::optional<long long> n;
    if (CELE().cely(f.hodnota)) {
        QString c = f.hodnota;
        const qsizetype bod = std::max(c.indexOf(u'.'), c.indexOf(u','));
        if (bod >= 0) c.truncate(bod);
        n = py::parse_int(c);
    }
    if (n && *n >= 1 && *n <= INT_MAX) f.pocet = *n;
    else
        f.chyba = u"neudáva počet kusov (celé číslo od 1)"_s;
    return f;
}

namespace {

// A decimal figure (a thickness, a diameter) after its own words.
Figura desatinna(Druh d, const QString& text, const Slova& slova, const QStringList& pred, const QString& chyba) {
    Figura f = zaciatok(d, text);
    f.hodnota = hodnota(text, slova, pred, MM(), false);
    if (const std::optional<double> v = desatinne(f.hodnota)) f.cislo = *v;
    else
        f.chyba = chyba;
    return f;
}

}  // namespace

Figura hrubka(const QString& text, const Slova& slova) {
    return desatinna(Druh::hrubka, text, slova, HRUBKA_PRED(), u"neudáva hrúbku (číslo väčšie ako 0)"_s);
}

Figura priemer(const QString& text, const Slova& slova) {
    return desatinna(Druh::priemer, text, slova, PRIEMER_PRED(), u"neudáva priemer (číslo väčšie ako 0)"_s);
}

Figura rozmer(const QString& text, const Slova& slova) {
    return desatinna(Druh::rozmer, text, slova, {}, u"neudáva rozmer (číslo väčšie ako 0)"_s);
}

Figura mierka(const QString& text, const Slova& slova) {
    static const QStringList PRED{u"M"_s, u"Maßstab"_s, u"Massstab"_s, u"Scale"_s, u"Mierka"_s};
    static const py::Re MIERKA(u"1\\s*:\\s*(\\S+)"_s);
    Figura f = zaciatok(Druh::mierka, text);
    f.hodnota = hodnota(text, slova, PRED, {}, false);
    const QRegularExpressionMatch m = MIERKA.fullmatch(f.hodnota);
    if (const std::optional<double> v = m.hasMatch() ? desatinne(m.captured(1)) : std::nullopt) f.cislo = *v;
    else
        f.chyba = u"neudáva mierku (1 : číslo väčšie ako 0)"_s;
    return f;
}

Figura znacka(const QString& text, const Slova& slova, int dlzka) {
    Figura f = zaciatok(Druh::znacka, text);
    f.hodnota = hodnota(text, slova, {}, {}, false);
    if (ZNACKA().cely(f.hodnota) && f.hodnota.size() <= dlzka) f.znacka = f.hodnota;
    else
        f.chyba = u"nie je značka dielu (jeden celok písmen a číslic, oddeľovače len medzi nimi)"_s;
    return f;
}

std::optional<Druh> tvar(const QString& text) {
    // A count written with its sign or unit, the figure before it perhaps
    // damaged ("12x", "x12", "(12x)", "12 pcs", "1e3x", "1 0x", "3 x 2x").
    static const py::Re POCET(
        u"\\(?\\s*(?:[x×]\\s*[-+]?[0-9][^\\s]*|[-+]?[0-9½](?:[0-9.,/eE½+Oo-]|\\s+(?=[0-9x×])|[x×](?=\\s*[0-9]))*\\s*"
        u"(?:[x×]|pcs?|stk|stck|st|stück|ks|szt)\\.?)\\s*\\)?\\.?"_s,
        py::RE_I);
    static const py::Re POCET_POPIS(
        u"(?:qty|quantity|anz|anzahl|stückzahl|stueckzahl|menge|počet|pocet|pcs|stk|ks|aantal|nombre|quantité|"
        u"quantite)\\b\\.?\\s*[:=]?\\s*\\S.*"_s,
        py::RE_I);
    static const py::Re HRUBKA(
        u"(?:t|thk|thickness|dicke|blechstärke|blechstaerke|stärke|hrúbka|hrubka|épaisseur|epaisseur|dikte)\\b\\.?"
        u"\\s*[:=]?\\s*[-+]?[0-9].*"_s,
        py::RE_I);
    // A diameter alone or after a count ("Ø26", "4x Ø18", "Ø1O"): no section
    // ("Ø60x5") and nothing after it but its unit.
    static const py::Re PRIEMER(u"(?:[0-9]+\\s*[x×]\\s*)?(?:Ø|⌀|∅|ø|%%c)\\s*[0-9][^x×*/\\s]*(?:\\s*mm)?"_s, py::RE_I);
    static const py::Re ZNACKA_DIELU(
        u"(?:pos(?:ition)?|pos\\.?\\s*-?\\s*nr|poz(?:ícia|icia)?|item|teil(?:-?nr)?|mark|marke)\\b\\.?\\s*[:.#]?"
        u"\\s*[A-Za-z0-9].*"_s,
        py::RE_I | py::RE_S);
    const QString s = zluc(text);
    if (s.isEmpty()) return std::nullopt;
    if (POCET.cely(s) || POCET_POPIS.cely(s)) return Druh::pocet;
    if (HRUBKA.cely(s)) return Druh::hrubka;
    if (PRIEMER.cely(s)) return Druh::priemer;
    if (ZNACKA_DIELU.cely(s)) return Druh::znacka;
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Figures of one kind met in several places

namespace {

bool ista(const Figura& a, const Figura& b) {
    if (a.druh != b.druh) return false;
    switch (a.druh) {
        case Druh::pocet: return a.pocet == b.pocet;
        case Druh::znacka: return a.znacka == b.znacka;
        default: return std::fabs(a.cislo - b.cislo) <= 1e-9 * std::max(1.0, std::fabs(a.cislo));
    }
}

QString mnozne(Druh d) {
    switch (d) {
        case Druh::pocet: return u"počty kusov"_s;
        case Druh::hrubka: return u"hrúbky"_s;
        case Druh::priemer: return u"priemery"_s;
        case Druh::znacka: return u"značky"_s;
        case Druh::rozmer: return u"rozmery"_s;
        case Druh::mierka: return u"mierky"_s;
    }
    return {};
}

}  // namespace

void Jedna::pridaj(const Figura& f, const QString& text) {
    if (!f.ok()) return;
    const QString t = text.isEmpty() ? f.text : zluc(text);
    if (!prva_) {
        prva_ = f;
        texty_ = QStringList{t};
        return;
    }
    if (ista(*prva_, f)) return;
    rozne_ = true;
    if (!texty_.contains(t)) texty_ << t;
}

QString Jedna::vyhrada() const {
    return u"uvádza rôzne "_s + (prva_ ? mnozne(prva_->druh) : QString()) + u" („"_s + texty_.join(u"“, „"_s) + u"“)"_s;
}

// ---------------------------------------------------------------------------
// The notes of a reading

namespace {

thread_local Zapis* t_zapis = nullptr;

QString kluc(const QString& t) { return py::casefold(zluc(t)); }

}  // namespace

BezZapisu::BezZapisu() { ++t_bez_zapisu; }
BezZapisu::~BezZapisu() { --t_bez_zapisu; }

void precitany(const QString& text) {
    if (Zapis* z = Zapis::tento()) z->pridaj(text);
}

Zapis::Zapis() : vonkajsi_(t_zapis) { t_zapis = this; }

Zapis::~Zapis() { t_zapis = vonkajsi_; }

Zapis* Zapis::tento() { return t_zapis; }

void Zapis::pridaj(const QString& text) {
    QString k = kluc(text);
    if (k.isEmpty()) return;
    texty_.push_back(std::move(k));
    kluce_.reset();
}

bool Zapis::precitany(const QString& text) const {
    if (texty_.empty()) return false;
    if (!kluce_) {
        kluce_.emplace(texty_);
        std::sort(kluce_->begin(), kluce_->end());
        kluce_->erase(std::unique(kluce_->begin(), kluce_->end()), kluce_->end());
    }
    auto je = [&](const QString& k) { return std::binary_search(kluce_->begin(), kluce_->end(), k); };
    const QString t = kluc(text);
    if (je(t)) return true;
    // A run of the text's words (at most six): a count after its caption,
    // a heading's mark or count.
    const QStringList slova = t.split(u' ', Qt::SkipEmptyParts);
    static const QString OKRAJ = u",;:()[]"_s;
    for (qsizetype i = 0; i < slova.size(); ++i) {
        QString beh;
        for (qsizetype j = i; j < slova.size() && j < i + 6; ++j) {
            beh = j == i ? slova[j] : beh + u' ' + slova[j];
            if (je(beh) || je(py::strip(beh, OKRAJ))) return true;
        }
    }
    return false;
}

}  // namespace base::figury
