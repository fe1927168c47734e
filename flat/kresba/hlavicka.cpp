#include "flat/kresba/hlavicka.hpp"
#include "flat/kresba/hlavicka_detail.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "base/akost.hpp"
#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/prierez.hpp"
#include "drawing/poistka.hpp"
#include "drawing/slovnik.hpp"
#include "dxf/entities/document.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/susedia.hpp"
#include "flat/plochy/texty.hpp"
#include "flat/plochy/texty_detail.hpp"
#include "flat/plochy/zakazka_bunky.hpp"
#include "profiles/prierez/plech.hpp"

namespace flat::kresba {

namespace py = base::py;

namespace {

using namespace Qt::StringLiterals;

QString hlavicka_zluc_medzery(const QString& t) { return py::split(t).join(QLatin1Char(' ')); }
QString bodka(QString s) { return s.replace(QLatin1Char(','), QLatin1Char('.')); }

// A count group read whole as a piece count: 1 .. 2^31 - 1, else no count.
std::optional<int> pocet_zo(const QString& g) {
    const base::figury::Figura f = base::figury::pocet(g);
    return f.ok() ? std::optional<int>(int(f.pocet)) : std::nullopt;
}

std::optional<double> cislo_zo(const QString& g) { return py::parse_finite(bodka(g)); }

// A length with the unit written after it read whole: its millimetres;
// none where it is no length above 0 in mm, cm, dm or m.
std::optional<double> dlzka_v_mm(const QString& text) {
    const base::figury::Figura f = base::figury::dlzka(text);
    if (!f.ok() || !(f.cislo > 0)) return std::nullopt;
    const double mm = f.cislo * base::figury::milimetrov(f.jednotka);
    return std::isfinite(mm) ? std::optional<double>(mm) : std::nullopt;
}

// The thickness of a plate description from the start of its number to the
// end of its token, its unit after it, a comma or semicolon ending it; a
// bare number or a fraction right after it ("t=1 0", "t=8 1/2", "t=1 1/2\"")
// leaves it unclear, as does another figure offered beside it ("t=10 bzw.
// 12", "t=10 (früher 12)", "t=10 + 2 Zugabe"); a figure after a line break
// is the next line's ("t=12" over "2 Stück").
base::figury::Figura hrubka_popisu(const QString& text, qsizetype od, bool* s_moznostou = nullptr) {
    // A figure after it with a thickness's word ("t=8 12 THK") is a
    // statement of its own.
    static const py::Re TOKEN(
        base::to_q(
            R"re(\S+?(?:\s*mm)?(?=[,;]?(?:\s|$))(?:[ \t]+\d+\s*/\s*\d+\S*|[ \t]+\d[\d.,]*(?=\s|$)(?![ \t]*(?:mm[ \t]*)?(?i:)re") +
        base::figury::vzor(base::figury::Slovnik::hrubka_za) +
        base::to_q(R"re()(?![^\W\d_]))|[ \t]*[x×*]\s*\d[\d.,]*)?)re"));
    const QRegularExpressionMatch m = TOKEN.match(text, od);
    if (!m.hasMatch()) return base::figury::hrubka(text.mid(od));
    if (const std::optional<base::figury::Moznost> a = base::figury::moznost(text, m.capturedEnd(0));
        a && a->od == m.capturedEnd(0)) {
        base::figury::Figura f = base::figury::hrubka(text.mid(od, a->po - od));
        f.chyba = a->chyba();
        if (s_moznostou) *s_moznostou = true;
        return f;
    }
    return base::figury::hrubka(m.captured(0));
}

// A thickness's sign with its "=" or ":" ("t=", "Dicke:", "ép.=").
const py::Re& znak_hrubky() {
    static const py::Re ZNAK(u"(?<![\\w])(?:"_s + base::figury::vzor(base::figury::Slovnik::hrubka_pred) + u"|"_s +
                                 base::figury::vzor(base::figury::Slovnik::hrubka_znak) + u")\\.?[ \\t]*[=:][ \\t]*"_s,
                             py::RE_I);
    return ZNAK;
}

// The thicknesses a plate description states after its first one (read at
// `od` as `prva`) in any form of the one list ("t=12", "th. 12", "Stärke 12",
// "12 THK"): none when each is the same figure; else the reason, naming the
// differing statements or the one that is no thickness.
std::optional<QString> dalsie_hrubky(const QString& text, qsizetype od, const base::figury::Figura& prva) {
    base::figury::Jedna hrubky;
    QString prvy = prva.text;
    const std::vector<base::figury::HrubkaVTexte> vsetky = base::figury::hrubky_v_texte(text);
    for (const base::figury::HrubkaVTexte& h : vsetky)
        if (h.od <= od && od < h.po) prvy = h.figura.text;
    hrubky.pridaj(prva, prvy);
    for (const base::figury::HrubkaVTexte& h : vsetky) {
        if (h.od <= od) continue;
        if (!h.figura.ok()) return u"„"_s + h.figura.text + u"“ "_s + h.figura.chyba;
        hrubky.pridaj(h.figura, h.figura.text);
    }
    if (!hrubky.rozne()) return std::nullopt;
    return hrubky.vyhrada();
}

// The thickness a plate's word states in `text`, as written: after the word
// its caption or sign of the one list, then "=", ":" or its full stop ("t=10",
// "Dicke: 10", "hr. 10"), a figure with its "mm", or a figure alone ending the
// text's line ("Plech 10": the word and its thickness, nothing else), a
// figure with a word after it of the list ("Blech 12 THK"); or the
// figure with its "mm" before the word, the text nothing else ("10 mm
// Blech"). None where the word has no figure in these forms, and none
// where the word opens a plate's designation the one reading of a
// designation reads ("Bl. 10x150x300", "Blech 8x150-250", as a "PL"
// designation): its figures are the designation's.
std::optional<QString> figura_za_slovom(const QString& text) {
    const QRegularExpressionMatch p = drawing::slovnik::PLECH_SLOVO_RE().search(text);
    if (!p.hasMatch()) return std::nullopt;
    if (const std::optional<profiles::prierez::Plech> o =
            profiles::prierez::najdi_plech(text, false, p.capturedStart(0));
        o && o->od == p.capturedStart(0))
        return std::nullopt;
    static const py::Re HRUBKA(u"[ \\t]*(?:(?:"_s + base::figury::vzor(base::figury::Slovnik::hrubka_pred) + u"|"_s +
                                   base::figury::vzor(base::figury::Slovnik::hrubka_znak) +
                                   u")(?:\\.?[ \\t]*[=:]|\\.)[ \\t]*(\\S+(?:[ \\t]*mm\\b)?)|"
                                   u"(\\d+(?:[.,]\\d+)?(?:[ \\t]*mm)?[ \\t]*(?:"_s +
                                   base::figury::vzor(base::figury::Slovnik::hrubka_za) +
                                   u")(?![^\\W\\d_])\\.?|\\d+(?:[.,]\\d+)?[ \\t]*mm\\b)|"
                                   u"([-+]?\\d\\S*)(?=[ \\t]*(?:\\n|$)))"_s,
                               py::RE_I);
    static const py::Re PRED(u"[ \\t]*([-+]?\\d\\S*?[ \\t]*mm)[ \\t]+"_s, py::RE_I);
    // A figure with another offered beside it ("Plate 10 bzw. 12", "Blech
    // t=10 oder 12"): the figure through the alternative, which no thickness
    // reads, so the text is named.
    static const py::Re FIGURA(u"[ \\t]*(?:(?:"_s + base::figury::vzor(base::figury::Slovnik::hrubka_pred) + u"|"_s +
                                   base::figury::vzor(base::figury::Slovnik::hrubka_znak) +
                                   u")(?:\\.?[ \\t]*[=:]|\\.)[ \\t]*)?(\\d[\\d.,]*(?:[ \\t]*mm\\b)?)"_s,
                               py::RE_I);
    if (const QRegularExpressionMatch f = FIGURA.match(text, p.capturedEnd(0)); f.hasMatch())
        if (const std::optional<base::figury::Moznost> a = base::figury::moznost(text, f.capturedEnd(1));
            a && a->od == f.capturedEnd(1))
            return text.mid(f.capturedStart(1), a->po - f.capturedStart(1));
    if (const QRegularExpressionMatch h = HRUBKA.match(text, p.capturedEnd(0)); h.hasMatch())
        return !h.captured(1).isEmpty() ? h.captured(1) : !h.captured(2).isEmpty() ? h.captured(2) : h.captured(3);
    if (const QRegularExpressionMatch m = PRED.fullmatch(text.left(p.capturedStart(0)));
        m.hasMatch() && py::strip(text.mid(p.capturedEnd(0))).isEmpty())
        return m.captured(1);
    return std::nullopt;
}

}  // namespace

std::optional<double> hrubka_textu(const QString& text) {
    const base::figury::BezZapisu len_skuska;
    if (const QRegularExpressionMatch p = drawing::slovnik::PLECH_RE().search(text); p.hasMatch()) {
        const base::figury::Figura hr = hrubka_popisu(text, p.capturedStart(u"t"_s));
        return hr.ok() ? std::optional<double>(hr.cislo) : std::nullopt;
    }
    if (const std::optional<drawing::slovnik::OznaceniePlechu> o = drawing::slovnik::oznacenie_plechu(text);
        o && !o->plochac && !plochy::_STITOK_PLECHU_RE().match(text).hasMatch() &&
        !plochy::_stitok_plechu2(py::strip(text)).hasMatch())
        return o->hrubka > 0 ? std::optional<double>(o->hrubka) : std::nullopt;
    if (const std::optional<QString> figura = figura_za_slovom(text)) {
        const base::figury::Figura f = base::figury::hrubka(*figura);
        if (f.ok()) return f.cislo;
    }
    return std::nullopt;
}

bool hrubka_samotna(const QString& text) {
    static const py::Re ZNAK(
        u"(?:"_s + base::figury::vzor(base::figury::Slovnik::hrubka_znak) + u")\\s*[.=:]\\s*[-+]?\\d.*"_s, py::RE_I);
    const QString s = hlavicka_zluc_medzery(text);
    return base::figury::tvar(s) == base::figury::Druh::hrubka || ZNAK.cely(s);
}

namespace {

// Why a text that states a plate's thickness in one of the forms above
// offers another beside it ("Blech t=10 oder 12", "Plate 10 (früher 12)"):
// the text and the reason; none where it offers none. It notes nothing as
// read.
std::optional<QString> hrubka_s_moznostou(const QString& text) {
    const base::figury::BezZapisu len_skuska;
    base::figury::Figura f;
    bool s_moznostou = false;
    if (const QRegularExpressionMatch p = drawing::slovnik::PLECH_RE().search(text); p.hasMatch()) {
        f = hrubka_popisu(text, p.capturedStart(u"t"_s), &s_moznostou);
    } else if (const std::optional<QString> figura = figura_za_slovom(text)) {
        f = base::figury::hrubka(*figura);
        if (const std::optional<base::figury::Moznost> a = base::figury::moznost(*figura); a && !f.ok()) {
            f.chyba = a->chyba();
            s_moznostou = true;
        }
    }
    if (!s_moznostou) return std::nullopt;
    return u"„"_s + hlavicka_zluc_medzery(text) + u"“: "_s + f.vyhrada();
}

// Why a section's match `m` in `text` is not the whole section the text
// states: what goes on past its figures ("O" in "PL10*22O", "*O", "1e3" in
// "PL1e3"; a unit "mm" may follow), or a fraction a section of several
// figures takes among them ("8/10" in "PL8/10*220"); empty when the section
// is read whole.
QString prierez_pokracuje(const QString& text, const QRegularExpressionMatch& m) {
    static const py::Re DALEJ(
        base::to_q(R"re((?!mm\b)[^\W_][^\s]*|[.,]\d[^\s]*|[*x×/][ \t]*[^\s]+|[ \t]+\d[\d.,]*\s*[*x×/]\S*)re"));
    if (const QRegularExpressionMatch d = DALEJ.match(text, m.capturedEnd(0)); d.hasMatch())
        return u"za „"_s + m.captured(0) + u"“ pokračuje „"_s + d.captured(0) + u"“"_s;
    static const py::Re ZLOMOK(base::to_q(R"re(\d+(?:[.,]\d+)?\s*/\s*\d+(?:[.,]\d+)?)re"));
    static const py::Re INY_ZNAK(QString::fromUtf8(R"re([*x×])re"), py::RE_I);
    const QString rez = m.captured(0);
    if (const QRegularExpressionMatch z = ZLOMOK.search(rez); z.hasMatch() && INY_ZNAK.search(rez).hasMatch())
        return u"„"_s + z.captured(0) + u"“ medzi rozmermi nie je rozmer"_s;
    return {};
}

// A count as a cell or a count label writes it, read whole: "12", "2,0",
// "2x", "6 pcs"; none for anything else.
std::optional<int> pocet_bunky(const QString& t) { return pocet_zo(t); }

bool rozpoznany(const QString& text) { return drawing::diery::prierez(bodka(text)).has_value(); }

// Whether the word of letters after a section's match `m` reads with it as
// another section ("IPE 240 A" is IPE A 240, "IPE 270 O" IPE O 270, not IPE
// 240 and IPE 270): the text is then the description search's, which reads
// the longest run of words. A grade after it changes nothing.
bool dalsie_slovo_ine(const QString& text, const QRegularExpressionMatch& m) {
    static const py::Re SLOVO(u"[^\\W\\d_]+"_s);
    const QStringList za = py::split(text.mid(m.capturedEnd(0)));
    if (za.isEmpty() || !SLOVO.cely(za.front())) return false;
    const QString sam = bodka(m.captured(0));
    const std::optional<drawing::diery::Rez> b = drawing::diery::prierez_aj_t(sam + u' ' + za.front());
    if (!b) return false;
    const std::optional<drawing::diery::Rez> a = drawing::diery::prierez_aj_t(sam);
    return !a || a->nazov != b->nazov;
}

double vyska(double h) { return h != 0.0 ? h : 2.5; }

// A text written on lines of which a reading took the span od…po: the line
// holding it is noted as read (a description's designation or count line,
// which the account holds line by line).
void precitany_riadok(const QString& text, qsizetype od, qsizetype po) {
    const qsizetype z = od > 0 ? text.lastIndexOf(QLatin1Char('\n'), od - 1) + 1 : 0;
    const qsizetype k = text.indexOf(QLatin1Char('\n'), po);
    if (z > 0 || k >= 0) base::figury::precitany(text.mid(z, k < 0 ? -1 : k - z));
}

// A count the text states that is no count of pieces: the text is kept, the
// first one met, for the part's error.
void pocet_necitatelny(plochy::Hlavicka& out, const QString& text) {
    if (!out.pocet_chyba) out.pocet_chyba = hlavicka_zluc_medzery(text);
}

// The count written with a count word, with the text it was read from.
void pocet_so_slovom(const QString& text, plochy::Hlavicka& out) {
    if (const auto r = drawing::slovnik::pocet_z_textu(text)) {
        base::figury::precitany(text);
        out.pocet = r->first;
        out.pocet_text = r->second;
        out.pocet_z = true;
    }
}

// The count a plate's description states after its dots ("Blech t=10 ...
// 3x", "Blech 14 mm ... 3x"), on a line of its own or after its caption
// ending a line ("Pos. 001 Blech t=12 Qty: 2"), read whole or named; two of
// them that differ leave both named; else one written with a count word.
// A description's count read in another form (`prvy`, as written) held
// against a count after its caption ending a line of the text
// (plochy::pocet_na_konci): the same count, or both named.
void pocet_proti_koncu(const QString& text, const QString& prvy, plochy::Hlavicka& out) {
    const QRegularExpressionMatch k = plochy::pocet_na_konci(text);
    if (!k.hasMatch() || !out.pocet) return;
    const base::figury::Figura f = plochy::pocet_konca(k);
    if ((!f.ok() || f.pocet != *out.pocet) && !out.figura_chyba)
        out.figura_chyba = u"„"_s + hlavicka_zluc_medzery(text) + u"“ uvádza rôzne počty kusov („"_s +
                           hlavicka_zluc_medzery(prvy) + u"“, „"_s + hlavicka_zluc_medzery(k.captured(0)) + u"“)"_s;
}

// A count after its caption ending a line of the text ("Pos. 001 Blech
// t=12 Qty: 2", "Teil 4 BL15x200 Stk. 2"), read whole or named; else one
// written with a count word.
void pocet_konca_alebo_slovom(const QString& text, plochy::Hlavicka& out) {
    if (const QRegularExpressionMatch k = plochy::pocet_na_konci(text); k.hasMatch()) {
        const base::figury::Figura f = plochy::pocet_konca(k);
        if (!f.ok()) {
            pocet_necitatelny(out, text);
            return;
        }
        out.pocet = int(f.pocet);
        out.pocet_text = hlavicka_zluc_medzery(k.captured(0));
        out.pocet_z = true;
        return;
    }
    pocet_so_slovom(text, out);
}

void pocet_za_popisom(const QString& text, plochy::Hlavicka& out) {
    // A description of several lines (an MTEXT's): each line written as a
    // count is a statement of its own, read whole; two of them that differ
    // leave both named, one that is no count names the part.
    if (const base::figury::PoctyRiadkov r = base::figury::pocty_riadkov(text); r.zla || r.pocty.rozne()) {
        if (r.zla) {
            pocet_necitatelny(out, r.zla->text);
            return;
        }
        out.pocet = int(r.pocty.prva().pocet);
        out.pocet_text = r.pocty.texty().front();
        out.pocet_z = true;
        if (!out.figura_chyba) out.figura_chyba = u"„"_s + hlavicka_zluc_medzery(text) + u"“ "_s + r.pocty.vyhrada();
        return;
    }
    const plochy::PocetPopisu za = plochy::pocet_za_bodkami(text);
    const QRegularExpressionMatch c = plochy::pocet_riadku(text);
    if (za.n || (za.text.isEmpty() && c.hasMatch() && pocet_zo(c.captured(1)))) {
        out.pocet = za.n ? *za.n : *pocet_zo(c.captured(1));
        out.pocet_z = true;
        // A count on a line of its own ("3x"): that line read.
        if (!za.n) precitany_riadok(text, c.capturedStart(0), c.capturedEnd(0));
        pocet_proti_koncu(text, za.n ? za.text : c.captured(0), out);
    } else if (!za.text.isEmpty() || c.hasMatch()) {
        pocet_necitatelny(out, text);
    } else {
        pocet_konca_alebo_slovom(text, out);
    }
}

// The count texts of the drawing written with a caption or a unit beside
// the figure (not its "x" alone): one count, or the text that is none, or
// two counts named.
void pocet_z_tvaru(const plochy::Texty& tx, plochy::Hlavicka& out) {
    static const py::Re SLOVO(u"[^\\W\\d_x×]"_s, py::RE_I);
    base::figury::Jedna pocty;
    for (const plochy::TextovyZaznam& t : tx) {
        // A text of several lines: each line written as a count.
        if (const base::figury::PoctyRiadkov r = base::figury::pocty_riadkov(t.text); r.zla || r.pocty.ma()) {
            if (r.zla) {
                pocet_necitatelny(out, r.zla->text);
                return;
            }
            // The first line's figure, then each other one's.
            for (const QString& riadok : r.pocty.texty())
                pocty.pridaj(base::figury::pocet(riadok, base::figury::jednotky_pred()), riadok);
            continue;
        }
        const QString s = hlavicka_zluc_medzery(t.text);
        if (base::figury::tvar(s) != base::figury::Druh::pocet) continue;
        // A caption alone ("POČET KS") heads a column: the cell under it
        // is its figure (pocet_pod_popisom).
        if (base::figury::popis_stlpca_poctu(s)) continue;
        if (!SLOVO.hladaj(QString(s).remove(QRegularExpression(u"(?i)x(?![^\\W\\d_])"_s)))) continue;
        // A count that a request for mirrored pieces follows ("3x + 3x
        // gespiegelt"): the count before it (the request is the mirror's).
        const QRegularExpressionMatch pred = plochy::pocet_riadku(s);
        const base::figury::Figura f =
            base::figury::pocet(pred.hasMatch() ? py::strip(pred.captured(0)) : base::figury::pred_ziadostou(s),
                                base::figury::jednotky_pred());
        if (!f.ok()) {
            pocet_necitatelny(out, s);
            return;
        }
        pocty.pridaj(f, s);
    }
    if (!pocty.ma()) return;
    if (pocty.rozne() && !out.figura_chyba) out.figura_chyba = u"výkres "_s + pocty.vyhrada();
    out.pocet = int(pocty.prva().pocet);
    out.pocet_text = pocty.texty().front();
    out.pocet_z = true;
}

// A count written before a part's one-text description ("2x Pos. 1001
// PL10x150 S355J2", "(2x) Pos. 7 …", "2 x Pos. 7 …"): where the description's
// mark caption begins after it; 0 where the text begins so with no count.
qsizetype za_pocetom_popisu(const QString& text) {
    static const py::Re PRED(u"\\s*(\\(\\s*[^()]*?\\s*\\)|[^\\s()]+(?:[ \\t]+[x×](?!\\S))?)\\s+"_s);
    const QRegularExpressionMatch m = PRED.match(text);
    if (!m.hasMatch() || !drawing::slovnik::POZICIA_RE().match(text, m.capturedEnd(0)).hasMatch()) return 0;
    const base::figury::BezZapisu len_tvar;
    return base::figury::tvar(m.captured(1)) == base::figury::Druh::pocet ? m.capturedEnd(0) : 0;
}

// The words of a part's one-text description written as a count ("Pos. 1001
// PL10x150 S355J2 2x", "… (2x)", "… 2 x", "… x2", "2x Pos. 1001 …"): a word,
// a word and the sign "x" standing after it (no figure after the sign: "10 x
// 150" is a size), or a bracketed run, whose whole is a count's shape
// (base::figury::tvar), each as written. A hole mark's count ("4x Ø18"), a
// request for mirrored or as-drawn pieces and words that change the count
// are their own readings'.
QStringList pocty_slov_popisu(const QString& s) {
    namespace fg = base::figury;
    static const py::Re SLOVO(
        u"(?<!\\S)(\\(\\s*[^()]*?\\s*\\)|[^\\s()]+(?:[ \\t]+[x×](?![ \\t]*\\d)(?!\\S))?)(?!\\S)"_s);
    const fg::BezZapisu len_tvar;
    std::vector<std::pair<qsizetype, qsizetype>> ine;  // spans other readings take
    for (const fg::ZnackaDier& z : fg::znacky_dier(s))
        if (const qsizetype i = s.indexOf(z.text); i >= 0) ine.emplace_back(i, i + z.text.size());
    for (const fg::Slovnik d : {fg::Slovnik::zrkadlo, fg::Slovnik::ako_nakreslene})
        for (const fg::Ziadost& z : fg::ziadosti(s, d)) ine.emplace_back(z.od, z.po);
    QStringList out;
    for (auto it = SLOVO.finditer(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype od = m.capturedStart(1), po = m.capturedEnd(1);
        if (std::any_of(ine.begin(), ine.end(), [&](const auto& x) { return od < x.second && x.first < po; })) continue;
        if (drawing::slovnik::pocet_nie_dielu(s.mid(po, 25))) continue;
        // A caption or a unit alone ("Stk.", "QTY:") is the word of a count
        // beside it, which the count readers read with it.
        const QString w = m.captured(1);
        if (std::any_of(w.begin(), w.end(), [](QChar c) { return c.isNumber(); }) && fg::tvar(w) == fg::Druh::pocet)
            out << w;
    }
    return out;
}

// The grade a heading writes after its section ("S355J2", "S355 J2 +N",
// "HB 400"): a structural grade as the one reading of grades takes it, its
// words joined; else a hardness grade.
QString akost_nadpisu(const QString& zvysok) {
    if (const QString a = drawing::slovnik::akost_s(zvysok); !a.isEmpty()) return a;
    static const py::Re HB(base::to_q(R"re(\b(HB\s?\d{3})\b)re"));
    const QRegularExpressionMatch g = HB.search(zvysok);
    return g.hasMatch() ? g.captured(1) : QString();
}

// A material number a section's line writes after the section and its
// length, the rest of the line ("PL10x150-300 11 523", "PL10x150 L=300
// 1.0577"): the grade as written, which the grade readers of free text do
// not take without its caption; empty for any other rest.
QString akost_za_profilom(const QString& text, qsizetype po) {
    const qsizetype k = text.indexOf(QLatin1Char('\n'), po);
    QStringList slova = py::split(text.mid(po, k < 0 ? -1 : k - po));
    static const QString znak = u"(?:"_s + base::figury::vzor(base::figury::Slovnik::dlzka_znak) + u")\\s*=?"_s;
    static const py::Re DLZKA(u"(?:[-–]|"_s + znak + u")\\s*\\d\\S*|[-–]|"_s + znak, py::RE_I);
    while (!slova.isEmpty() && DLZKA.cely(slova.front())) slova.removeFirst();
    const QString zvysok = slova.join(QLatin1Char(' '));
    if (zvysok.isEmpty() || !drawing::slovnik::je_akost(zvysok) || !drawing::slovnik::akost_z_textu(zvysok).isEmpty())
        return {};
    return zvysok;
}

// The counts a text stating a section at `od`…`po` writes beside it, each
// statement read whole: the whole of the section's line before it where
// that is written as a count ("2x", "2 Stk.", "2X"; "2,5x", "2 5x", "-2x",
// "1Ox", "½x" are no count), and every word of its line written as a count
// ("PL10x150-300 S355J2 2x", "Pos. 7 2x PL10x150"). `zly` is the first statement that
// is no count; none in a text whose words change its count or that writes
// its count after dots (their readings name it).
struct PoctyPriProfile {
    base::figury::Jedna pocty;
    QString zly;
    QString prvy;  // the first statement read, as written
};
PoctyPriProfile pocty_pri_profile(const QString& text, qsizetype od, qsizetype po) {
    namespace fg = base::figury;
    PoctyPriProfile out;
    // (A count after the description's dots is that form's, read whole.)
    if (fg::menia_pocet(text) || !plochy::pocet_za_bodkami(text).text.isEmpty()) return out;
    const qsizetype z = od > 0 ? text.lastIndexOf(QLatin1Char('\n'), od - 1) + 1 : 0;
    const QString pred = hlavicka_zluc_medzery(text.mid(z, od - z));
    // The section as written, blanks inside it too ("PL 10 x 200-300"), to
    // the end of the word it ends in, and the words after it on its line;
    // the longest run of words ending the line written as a count from its
    // figure or sign ("… 2,0 Stk.", "… 3 x 2x", "… (2x)"; a caption there,
    // "… Stk. 2", is the reading of a count after its caption's).
    qsizetype e = std::clamp(po, od, text.size());
    while (e < text.size() && !text.at(e).isSpace()) ++e;
    const qsizetype k = text.indexOf(QLatin1Char('\n'), e);
    const QStringList za = QStringList{text.mid(od, e - od)} + py::split(text.mid(e, k < 0 ? -1 : k - e));
    QString koniec;
    qsizetype j = za.size();
    bool pred_pocet = false;
    {
        const fg::BezZapisu len_tvar;
        pred_pocet = !pred.isEmpty() && fg::tvar(pred) == fg::Druh::pocet;
        for (qsizetype i = std::max<qsizetype>(1, za.size() - 4); i < za.size(); ++i)
            if (const QString beh = za.mid(i).join(QLatin1Char(' '));
                (beh.front().isNumber() || QStringLiteral("x×(+-").contains(beh.front(), Qt::CaseInsensitive)) &&
                fg::tvar(beh) == fg::Druh::pocet) {
                koniec = beh;
                j = i;
                break;
            }
    }
    // The statements of the section's line in the order it writes them,
    // every other word written as a count among them (the first is the
    // part's count). (The text's other lines state their counts line by
    // line: pocty_riadkov.)
    QStringList vyroky;
    if (pred_pocet) vyroky << pred;
    else
        vyroky << pocty_slov_popisu(pred);
    vyroky << pocty_slov_popisu(za.mid(1, j - 1).join(QLatin1Char(' ')));
    if (!koniec.isEmpty()) vyroky << koniec;
    for (const QString& w : vyroky) {
        const fg::Figura f = fg::pocet(w, fg::jednotky_pred());
        if (!f.ok()) {
            out.zly = w;
            return out;
        }
        if (out.prvy.isEmpty()) out.prvy = w;
        out.pocty.pridaj(f, w);
    }
    if (pred_pocet) precitany_riadok(text, z, od);
    if (!koniec.isEmpty()) precitany_riadok(text, od, od);
    return out;
}

// The count a member of the part's description written as one text states,
// its mark first and its members joined by " - " or a separator and a blank
// ("Pos. 5 - Blech t=10 - 4x", "4x" too, as a heading writes it), or one of
// its words written as a count (pocty_slov_popisu: "Pos. 1001 PL10x150
// S355J2 2x", "2x Pos. 1001 PL10x150"): read whole or named; a count stated
// elsewhere that differs leaves both named.
void pocet_v_popise(const plochy::Texty& tx, plochy::Hlavicka& out) {
    static const QRegularExpression CLENY(u"\\s+[-–]\\s+|\\s*[;,]\\s+"_s);
    for (const plochy::TextovyZaznam& t : tx) {
        const QString s = hlavicka_zluc_medzery(t.text);
        if (base::figury::tvar(s) != base::figury::Druh::znacka && !za_pocetom_popisu(s)) continue;
        if (base::figury::menia_pocet(s)) continue;  // named by the reading of such words
        const QStringList cleny = s.split(CLENY);
        // (A text of lines states its counts line by line: pocty_riadkov.)
        if (!t.text.contains(QLatin1Char('\n')) && std::none_of(cleny.begin() + 1, cleny.end(), [](const QString& c) {
                const base::figury::BezZapisu len_tvar;
                return base::figury::tvar(c) == base::figury::Druh::pocet;
            })) {
            base::figury::Jedna pocty;
            for (const QString& w : pocty_slov_popisu(s)) {
                const base::figury::Figura f = base::figury::pocet(w, base::figury::jednotky_pred());
                if (!f.ok()) {
                    pocet_necitatelny(out, s);
                    return;
                }
                pocty.pridaj(f, w);
            }
            if (!pocty.ma()) continue;
            base::figury::precitany(t.text);
            const long long n = pocty.prva().pocet;
            if (pocty.rozne()) {
                if (!out.pocet_z.value_or(false)) out.pocet = int(n), out.pocet_text = s, out.pocet_z = true;
                if (!out.figura_chyba) out.figura_chyba = u"„"_s + s + u"“ "_s + pocty.vyhrada();
                return;
            }
            if (out.pocet_z.value_or(false)) {
                if (out.pocet && *out.pocet != n && !out.figura_chyba)
                    out.figura_chyba = u"výkres uvádza rôzne počty kusov („"_s +
                                       out.pocet_text.value_or(QString::number(*out.pocet)) + u"“, „"_s + s + u"“)"_s;
                return;
            }
            out.pocet = int(n);
            out.pocet_text = s;
            out.pocet_z = true;
            return;
        }
        for (qsizetype i = 1; i < cleny.size(); ++i) {
            if (base::figury::tvar(cleny[i]) != base::figury::Druh::pocet) continue;
            const base::figury::Figura f = base::figury::pocet(cleny[i], base::figury::jednotky_pred());
            if (!f.ok()) {
                pocet_necitatelny(out, s);
                return;
            }
            if (out.pocet_z.value_or(false)) {
                if (out.pocet && *out.pocet != f.pocet && !out.figura_chyba)
                    out.figura_chyba = u"výkres uvádza rôzne počty kusov („"_s +
                                       out.pocet_text.value_or(QString::number(*out.pocet)) + u"“, „"_s + s + u"“)"_s;
                return;
            }
            out.pocet = int(f.pocet);
            out.pocet_text = s;
            out.pocet_z = true;
            return;
        }
    }
}

// The requests for mirrored pieces among the drawing's texts ("+ 4x
// spiegelbildlich", "Anz. 4 + 4 Stk. gegengleich"): the mirrored twin's
// count read whole, or the part named with the request; two requests of
// different counts leave both named. Where no count of the part was read,
// the count before the request is the part's (read whole or named).
void zrkadlo_z_textov(const plochy::Texty& tx, plochy::Hlavicka& out) {
    base::figury::Jedna pocty;
    for (const plochy::TextovyZaznam& t : tx) {
        const QString s = hlavicka_zluc_medzery(t.text);
        const std::optional<base::figury::Zrkadlo> z = base::figury::zrkadlo(s, base::figury::Slovnik::zrkadlo, true);
        if (!z) continue;
        if (!z->chyba.isEmpty()) {
            if (!out.figura_chyba) out.figura_chyba = u"žiadosť o zrkadlové kusy "_s + z->chyba;
            return;
        }
        if (z->pocet && *z->pocet > 0) {
            base::figury::Figura f;
            f.pocet = *z->pocet;
            pocty.pridaj(f, z->text);
            if (z->podiel) out.zrkadlo_z_poctu = true;
        }
        if (out.pocet_z.value_or(false) || out.pocet_chyba) continue;
        const QString pred = py::strip(base::figury::pred_ziadostou(s));
        if (pred.isEmpty()) continue;
        const base::figury::Figura f = base::figury::pocet(pred, base::figury::jednotky_pred());
        if (!f.ok()) {
            pocet_necitatelny(out, s);
            continue;
        }
        out.pocet = int(f.pocet);
        out.pocet_text = s;
        out.pocet_z = true;
    }
    if (!pocty.ma()) return;
    if (pocty.rozne()) {
        if (!out.figura_chyba) out.figura_chyba = u"výkres "_s + pocty.vyhrada() + u" (zrkadlové kusy)"_s;
        return;
    }
    out.zrkadlo = int(pocty.prva().pocet);
}

// A title block's count column in any language: a head of the one list of
// count captions or units ("QTY", "Menge", "Počet", "Q.TÀ", "KS", "STUKS")
// over the one cell of its row (within three text heights under it, in its
// column), or a caption with its ":" and the cell beside it on its line
// ("Menge:" and "4" to its right). The cell is read whole or the part names
// it; a column of more cells is a parts table, another reader's; a caption
// under a caption is no cell.
// The one cell of a title block's caption `k`: with its ":" the nearest
// text to its right on its line, else the one text under it in its column
// (within three text heights, none other within six); none where that is a
// caption itself (`je_popis`).
template <class JePopis>
const plochy::TextovyZaznam* bunka_popisu(const plochy::Texty& tx, const plochy::TextovyZaznam& k, JePopis je_popis) {
    const double h = vyska(k.h);
    const plochy::TextovyZaznam* bunka = nullptr;
    // Beside it: the nearest text to its right on its line.
    if (py::strip(k.text).endsWith(QLatin1Char(':'))) {
        const plochy::TextovyZaznam* vedla = nullptr;
        for (const plochy::TextovyZaznam& t : tx) {
            const double dx = t.x - k.x;
            if (&t == &k || !(std::fabs(t.y - k.y) <= 0.5 * h) || !(dx > 0) || dx > 25.0 * h) continue;
            if (!vedla || dx < vedla->x - k.x) vedla = &t;
        }
        if (vedla && !je_popis(vedla->text)) return vedla;
    }
    int pod = 0;
    for (const plochy::TextovyZaznam& t : tx) {
        const double dy = k.y - t.y, dx = std::fabs(t.x - k.x);
        if (&t == &k || dx > 3.0 * h || !(dy > 0.5 * h) || dy > 6.4 * h) continue;
        ++pod;
        if (dy <= 3.2 * h && (!bunka || k.y - t.y < k.y - bunka->y)) bunka = &t;
    }
    if (!bunka || pod != 1 || je_popis(bunka->text)) return nullptr;
    return bunka;
}

void pocet_pod_popisom(const plochy::Texty& tx, plochy::Hlavicka& out) {
    auto je_popis = [](const QString& t) {
        const QString s = py::strip(t);
        return s.endsWith(QLatin1Char(':')) || base::figury::popis_stlpca_poctu(s);
    };
    base::figury::Jedna pocty;
    for (const plochy::TextovyZaznam& k : tx) {
        if (!base::figury::popis_stlpca_poctu(k.text)) continue;
        const plochy::TextovyZaznam* bunka = bunka_popisu(tx, k, je_popis);
        if (!bunka) continue;
        QString hlava = hlavicka_zluc_medzery(k.text);
        while (hlava.endsWith(QLatin1Char(':'))) hlava.chop(1);
        const QString text = hlava + u": "_s + hlavicka_zluc_medzery(bunka->text);
        // A cell that asks for mirrored pieces after its count ("4 + 4x
        // gespiegelt", "4, davon 2x gespiegelt"): the count before the
        // request, the request the mirror's (zrkadlo_z_textov).
        const std::optional<base::figury::Zrkadlo> z =
            base::figury::zrkadlo(bunka->text, base::figury::Slovnik::zrkadlo, true);
        const base::figury::Figura f = base::figury::pocet(
            z && z->chyba.isEmpty() ? py::strip(base::figury::pred_ziadostou(bunka->text)) : bunka->text);
        if (!f.ok()) {
            pocet_necitatelny(out, text);
            return;
        }
        base::figury::precitany(k.text);
        pocty.pridaj(f, text);
    }
    if (!pocty.ma()) return;
    if (pocty.rozne() && !out.figura_chyba) out.figura_chyba = u"výkres "_s + pocty.vyhrada();
    // A count the drawing states elsewhere ("Anz. 4" beside a title block's
    // QTY 6): both named.
    if (out.pocet_z.value_or(false)) {
        if (out.pocet && *out.pocet != pocty.prva().pocet && !out.figura_chyba)
            out.figura_chyba = u"výkres uvádza rôzne počty kusov („"_s +
                               out.pocet_text.value_or(QString::number(*out.pocet)) + u"“, „"_s +
                               pocty.texty().front() + u"“)"_s;
        return;
    }
    out.pocet = int(pocty.prva().pocet);
    out.pocet_text = pocty.texty().front();
    out.pocet_z = true;
}

// A title block's mark column in any language: a caption of the one list
// of a mark's captions written alone ("Pos.", "Pos.-Nr.", "ITEM", "Poz.",
// "Pozícia", "REPERE") over the one cell of its row, or beside it after its
// ":". The cell is read whole as a mark: (the mark, the caption and its
// cell as one text); a cell that is no mark is the part's error naming it.
std::optional<std::pair<QString, QString>> znacka_pod_popisom(const plochy::Texty& tx, plochy::Hlavicka& out) {
    namespace fg = base::figury;
    auto je_popis = [](const QString& t) {
        const QString s = py::strip(t);
        return s.endsWith(QLatin1Char(':')) || fg::len_popis(s, fg::Slovnik::znacka_pred) ||
               fg::popis_stlpca_poctu(s) || fg::len_popis(s, fg::Slovnik::nazov_pred) ||
               drawing::slovnik::popis_akosti(s);
    };
    for (const plochy::TextovyZaznam& k : tx) {
        if (!fg::len_popis(k.text, fg::Slovnik::znacka_pred)) continue;
        const plochy::TextovyZaznam* bunka = bunka_popisu(tx, k, je_popis);
        if (!bunka) continue;
        QString hlava = hlavicka_zluc_medzery(k.text);
        while (hlava.endsWith(QLatin1Char(':'))) hlava.chop(1);
        const QString text = hlava + u" "_s + hlavicka_zluc_medzery(bunka->text);
        const fg::Figura z = fg::znacka(py::strip(bunka->text));
        if (!z.ok()) {
            if (!out.figura_chyba) out.figura_chyba = u"„"_s + text + u"“: "_s + z.vyhrada();
            return std::nullopt;
        }
        fg::precitany(k.text);
        return std::pair{z.znacka, text};
    }
    return std::nullopt;
}

// An attribute of a title block: its tag, its value and how it is quoted
// ("MENGE: 4").
struct AtributPeciatky {
    QString tag, hodnota, text;
};

// The attributes of a title block whose block was exploded, each read as
// its tag states, the tag being the value's caption: a count under a tag
// that heads a count column ("MENGE", "POCET", "QTY", "QTE", "AANTAL"), a
// plate's thickness under a thickness caption of the one list ("DICKE",
// "THICKNESS", "HRUBKA", "EPAISSEUR", "DIKTE"). Each value is read whole or
// the part names it with its tag ("MENGE: 1O"); a count or a thickness the
// drawing states otherwise elsewhere leaves both named. A count read is
// noted as read under its quote.
void z_atributov(const std::vector<AtributPeciatky>& atributy, plochy::Hlavicka& out, const QString& zo_suboru = {}) {
    for (const AtributPeciatky& a : atributy) {
        const QString& text = a.text;
        if (drawing::diely::tag_poctu(a.tag)) {
            const base::figury::Figura f = base::figury::pocet(a.hodnota);
            if (!f.ok()) {
                pocet_necitatelny(out, text);
                continue;
            }
            base::figury::precitany(text);
            if (!out.pocet_z.value_or(false)) {
                out.pocet = int(f.pocet);
                out.pocet_text = text;
                out.pocet_z = true;
            } else if (out.pocet && *out.pocet != f.pocet && !out.figura_chyba) {
                out.figura_chyba = u"výkres uvádza rôzne počty kusov („"_s +
                                   out.pocet_text.value_or(QString::number(*out.pocet)) + u"“, „"_s + text + u"“)"_s;
            }
        } else if (base::figury::len_popis(QString(a.tag).replace(QLatin1Char('_'), QLatin1Char(' ')),
                                           base::figury::Slovnik::znacka_pred)) {
            // The mark by its tag ("POS", "POS_NR", "ITEM"), read whole, its
            // caption perhaps written before it again ("Pos. 19").
            static const py::Re POPIS(u"\\s*(?:"_s + base::figury::vzor(base::figury::Slovnik::znacka_pred) +
                                          u")(?![^\\W\\d_])\\.?\\s*[:=#]?\\s*"_s,
                                      py::RE_I);
            QString hodnota = a.hodnota;
            if (const QRegularExpressionMatch m = POPIS.match(hodnota);
                m.hasMatch() && m.capturedEnd(0) < hodnota.size())
                hodnota = hodnota.mid(m.capturedEnd(0));
            const base::figury::Figura f = base::figury::znacka(hodnota);
            if (!f.ok()) {
                if (!out.figura_chyba) out.figura_chyba = f.vyhrada();
                continue;
            }
            base::figury::precitany(text);
            // (A mark taken from the file's name alone is no statement.)
            const QString poz = out.pozicia.value_or(QString());
            if (poz.isEmpty() || poz == zo_suboru) out.pozicia = f.znacka;
            else if (poz.compare(f.znacka, Qt::CaseInsensitive) != 0 && !out.figura_chyba)
                out.figura_chyba = u"výkres uvádza rôzne pozície („"_s + poz + u"“, „"_s + text + u"“)"_s;
        } else if (base::figury::len_popis(QString(a.tag).replace(QLatin1Char('_'), QLatin1Char(' ')),
                                           base::figury::Slovnik::hrubka_pred)) {
            const base::figury::Figura f = base::figury::hrubka(a.hodnota);
            if (!f.ok()) {
                if (!out.figura_chyba) out.figura_chyba = u"„"_s + text + u"“ "_s + f.chyba;
                continue;
            }
            // The thickness the description states: its plate's section or
            // its thickness word.
            std::optional<double> ina = out.plech_t;
            QString kde = out.nazov.value_or(QString());
            if (!ina && !out.profil.value_or(QString()).isEmpty()) {
                const std::optional<drawing::diery::Rez> rz = drawing::diery::prierez(*out.profil);
                if (!rz || rz->kod != u"B"_s) continue;
                ina = rz->b;
                kde = *out.profil;
            }
            if (!ina) {
                out.plech_t = f.cislo;
                if (out.nazov.value_or(QString()).isEmpty()) out.nazov = text;
            } else if (std::fabs(*ina - f.cislo) > 0.05 && !out.figura_chyba) {
                out.figura_chyba = u"výkres uvádza rôzne hrúbky plechu („"_s + kde + u"“: "_s + py::qfmt_g(*ina) +
                                   u", „"_s + text + u"“: "_s + py::qfmt_g(f.cislo) + u")"_s;
            }
        }
    }
}

// The attributes among a drawing's texts, each with its tag.
void z_atributov(const plochy::Texty& tx, plochy::Hlavicka& out, const QString& zo_suboru = {}) {
    std::vector<AtributPeciatky> a;
    for (const plochy::TextovyZaznam& t : tx)
        if (!t.atribut.isEmpty())
            a.push_back(
                {t.atribut, t.text, hlavicka_zluc_medzery(t.atribut) + u": "_s + hlavicka_zluc_medzery(t.text)});
    z_atributov(a, out, zo_suboru);
}

// A table or record that sets the count leaves no doubt about it.
void zluc_s_poctom(plochy::Hlavicka& out, const plochy::Hlavicka& r) {
    plochy::zluc(out, r);
    if (r.pocet) out.pocet_nejasny.reset();
    if (r.pocet && !r.pocet_chyba) out.pocet_chyba.reset();
}

// A section a description states in words the section forms do not take,
// with the count before it and the length after it.
struct PopisProfilu {
    QString profil;
    std::optional<int> pocet;
    std::optional<double> dlzka;
};

// The longest run of the words of `text` (at most nine: "L 3 1/2 x 3 1/2 x
// 1/4" is eight) that the one reading
// of a designation reads as a rolled, hollow or tube section or a tee (which
// the part's check then refuses, naming why) and that holds
// a letter other than the "x" between sizes (two sizes alone are a plate's,
// read from its views); the word before it a count only when it is the
// first, the word after it a length only when it is a figure (a run that
// takes the length as well reads nothing: two figures side by side are no
// designation). A round bar or a flat ("RD 30", "Rund 30", "Ø 30,5",
// "Flachstahl 60x8", "FB 60 x 8") only with its length after it: the
// diameter sign alone marks a hole, two sizes alone a plate. None when no
// run reads.
std::optional<PopisProfilu> profil_v_popise(const QString& text) {
    static const QStringList KODY = {u"I"_s, u"U"_s, u"L"_s, u"M"_s, u"RO"_s, u"T"_s, u"C"_s, u"Z"_s};
    static const QStringList TYCE = {u"RU"_s, u"B"_s};
    static const py::Re PISMENO(u"[^\\W\\d_xX×]"_s);
    // A round bar by the diameter sign and its one figure: the bar RD of
    // the one reading.
    static const py::Re ZNAK_TYCE(u"[Ø⌀]\\s*(\\d+(?:[.,]\\d+)?)"_s);
    const QStringList slova = py::split(text);
    if (slova.size() > 12) return std::nullopt;
    const qsizetype n = slova.size();
    for (qsizetype dlzka = std::min<qsizetype>(9, n); dlzka >= 1; --dlzka)
        for (qsizetype i = 0; i + dlzka <= n; ++i) {
            QString beh = slova.mid(i, dlzka).join(QLatin1Char(' '));
            if (!PISMENO.hladaj(beh)) continue;
            if (const QRegularExpressionMatch z = ZNAK_TYCE.fullmatch(beh); z.hasMatch())
                beh = u"RD"_s + bodka(z.captured(1));
            const std::optional<drawing::diery::Rez> rez = drawing::diery::prierez_aj_t(beh);
            if (!rez || !(KODY.contains(rez->kod) || TYCE.contains(rez->kod))) continue;
            PopisProfilu p{beh, std::nullopt, std::nullopt};
            if (i == 1) p.pocet = pocet_zo(slova[0]);
            if (i + dlzka < n)
                if (const base::figury::Figura f = base::figury::rozmer(slova[i + dlzka]); f.ok() && f.cislo > 0.0)
                    p.dlzka = f.cislo;
            if (TYCE.contains(rez->kod) && !p.dlzka) continue;
            return p;
        }
    return std::nullopt;
}

}  // namespace

QString kmen_suboru(const QString& path) {
    const qsizetype lom = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QString meno = path.mid(lom + 1);
    // os.path.splitext: the last dot starts the extension only when a
    // character other than a dot stands before it.
    const qsizetype bod = meno.lastIndexOf(QLatin1Char('.'));
    for (qsizetype i = 0; i < bod; ++i)
        if (meno.at(i) != QLatin1Char('.')) {
            meno.truncate(bod);
            break;
        }
    return meno;
}

// ---------------------------------------------------------------------------
// Counts and lengths

void _pocet_samostatny(const plochy::Texty& tx, plochy::Hlavicka& out, std::optional<size_t> popis,
                       const QString& stem) {
    const QString kmen = py::lower(stem);
    std::vector<size_t> kotvy;
    for (size_t i = 0; i < tx.size(); ++i)
        if ((popis && *popis == i) || plochy::POZ_RE().match(tx[i].text, za_pocetom_popisu(tx[i].text)).hasMatch() ||
            py::lower(py::strip(tx[i].text)) == kmen)
            kotvy.push_back(i);
    if (kotvy.empty()) return;
    struct Kandidat {
        double d;
        int n;
        size_t i;
    };
    std::vector<Kandidat> kand;
    for (size_t i = 0; i < tx.size(); ++i) {
        const plochy::TextovyZaznam& t = tx[i];
        const std::optional<int> n = drawing::slovnik::pocet_samostatny(t.text);
        if (!n) continue;
        const double v = std::max(vyska(t.h), 0.1);
        bool pri_diere = false;
        for (size_t j = 0; j < tx.size() && !pri_diere; ++j)
            if (j != i && plochy::_NA_DIERU_RE().hladaj(tx[j].text) &&
                std::hypot(tx[j].x - t.x, tx[j].y - t.y) <= 4.0 * v)
                pri_diere = true;
        if (pri_diere) continue;
        double d = INFINITY;
        for (size_t k : kotvy)
            d = std::min(d, std::hypot(tx[k].x - t.x, tx[k].y - t.y) / std::max(vyska(tx[k].h), 0.1));
        if (d <= plochy::POCET_SAMOSTATNY_DOSAH) kand.push_back({d, *n, i});
    }
    if (kand.empty()) return;
    const Kandidat* vitaz = &kand[0];
    for (const Kandidat& k : kand)
        if (k.d < vitaz->d) vitaz = &k;
    out.pocet = vitaz->n;
    out.pocet_text = hlavicka_zluc_medzery(tx[vitaz->i].text);
    base::figury::precitany(tx[vitaz->i].text);
    out.pocet_z = true;
    std::set<int> ine;
    for (const Kandidat& k : kand)
        if (k.n != vitaz->n) ine.insert(k.n);
    if (!ine.empty()) out.pocet_ine = std::vector<int>(ine.begin(), ine.end());
}

std::optional<double> dlzka_za_profilom(const QString& text, const QRegularExpressionMatch& m, QString* zly) {
    // The whole token after the dash or "L": a length read whole; sizes, a
    // scale or a count joined to it ("100x200", "1:10", "3500x2") are none.
    static const py::Re pomlcka(u"\\s*[-–]\\s*("_s + base::figury::vzor_zapisu_dlzky() + u")"_s);
    static const py::Re INE(base::to_q(R"re([x×*/]|:)re"));
    const QRegularExpressionMatch n = pomlcka.match(text, m.capturedEnd(0));
    const std::optional<base::figury::DlzkaZaZnakom> l =
        n.hasMatch() ? std::nullopt : base::figury::dlzka_za_prierezom(text, m.capturedEnd(0));
    if (!n.hasMatch() && !l) return std::nullopt;
    const QString token = l ? l->zapis : n.captured(1);
    // A figure with a unit of pieces after it ("PL10*200 - 4 Stk.") is a count.
    static const py::Re JEDNOTKA_POCTU(
        u"\\s*(?:"_s + base::figury::vzor(base::figury::Slovnik::pocet_za) + u")(?![^\\W\\d_])"_s, py::RE_I);
    if (JEDNOTKA_POCTU.match(text, l ? l->po : n.capturedEnd(0)).hasMatch()) return std::nullopt;
    // (After "L" a scale is no length's form: the dash's only is refused so.)
    if (l ? l->spojena : INE.hladaj(token)) return std::nullopt;
    if (const std::optional<double> L = dlzka_v_mm(token)) return L;
    if (zly) *zly = token;
    return std::nullopt;
}

std::optional<double> ina_miera_profilu(const QString& profil, const drawing::diery::Rez& rez) {
    static const QRegularExpression CISLO(QStringLiteral("\\d+(?:[.,]\\d+)?"));
    for (QRegularExpressionMatchIterator it = CISLO.globalMatch(profil); it.hasNext();) {
        const double v = base::py::parse_finite(it.next().captured(0).replace(u',', u'.')).value_or(0.0);
        if (v == 0.0 || v == rez.h || v == rez.b || v == rez.tw || v == rez.tf) continue;
        return v;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Section and plate from description texts

namespace {

// Whether a text states a part's mark after its caption ("Pos. 12").
bool znacka_v_textoch(const plochy::Texty& tx) {
    return std::any_of(tx.begin(), tx.end(), [](const plochy::TextovyZaznam& t) {
        return base::figury::tvar(hlavicka_zluc_medzery(t.text)) == base::figury::Druh::znacka;
    });
}

// The thickness a text states (hrubka_textu), or a plate's designation
// without its width as the description search reads it (a title block's
// "SECTION: PL12", no label's), or after the bare "P" as the whole text
// where `znacka` says another text states the mark.
std::optional<double> hrubka_textu_alebo_p(const QString& text, bool znacka) {
    if (const std::optional<double> h = hrubka_textu(text)) return h;
    {
        const base::figury::BezZapisu len_skuska;
        if (const std::optional<profiles::prierez::Plech> o = profiles::prierez::najdi_plech(text, true);
            o && o->profil().isEmpty() && o->hrubka > 0 && !znak_hrubky().hladaj(text.mid(o->po)) &&
            !plochy::_STITOK_PLECHU_RE().match(text).hasMatch() && !plochy::_stitok_plechu2(py::strip(text)).hasMatch())
            return o->hrubka;
    }
    if (!znacka) return std::nullopt;
    const base::figury::BezZapisu len_skuska;
    return profiles::prierez::hrubka_za_p(hlavicka_zluc_medzery(text));
}

}  // namespace

void _profil_z_popisu(const plochy::Texty& tx, plochy::Hlavicka& out, const QString& stem) {
    auto prazdny = [&] { return out.profil.value_or(QString()).isEmpty(); };
    // The text and the reason the whole-token check below gave it, when it
    // named one: the one reading of a designation may yet read that text.
    std::pair<QString, QString> chyba_textu;
    // The section, count and length the description search reads in a text.
    const auto z_popisu = [&](const plochy::TextovyZaznam& t, const PopisProfilu& p) {
        out.profil = p.profil;
        base::figury::precitany(t.text);
        if (out.nazov.value_or(QString()).isEmpty()) out.nazov = hlavicka_zluc_medzery(t.text);
        if (p.pocet) {
            out.pocet = *p.pocet;
            out.pocet_z = true;
        }
        if (p.dlzka) out.dlzka = *p.dlzka;
        if (chyba_textu.first == t.text && out.figura_chyba == chyba_textu.second) out.figura_chyba.reset();
    };
    static const py::Re pocet_profil(
        base::to_q(R"re(\s*(\d+)\s*[x×]\s*(\d+(?:[.,]\d+)?(?:\s*[x×*]\s*\d+(?:[.,]\d+)?){1,2})\s+(?:)re") +
            base::figury::vzor(base::figury::Slovnik::dlzka_znak) + u")\\s*="_s,
        py::RE_I);
    if (prazdny())
        for (const plochy::TextovyZaznam& t : tx) {
            const QRegularExpressionMatch m = pocet_profil.match(t.text);
            if (!m.hasMatch() || !rozpoznany(m.captured(2))) continue;
            QString p = bodka(m.captured(2));
            p.remove(QRegularExpression(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption));
            out.profil = p;
            base::figury::precitany(t.text);
            if (out.nazov.value_or(QString()).isEmpty()) out.nazov = t.text;
            if (const std::optional<int> n = pocet_zo(m.captured(1))) {
                out.pocet = *n;
                out.pocet_z = true;
            } else {
                pocet_necitatelny(out, t.text);
            }
            break;
        }
    if (prazdny())
        for (const plochy::TextovyZaznam& t : tx) {
            const QRegularExpressionMatch m = plochy::PROFIL_RE().search(t.text);
            if (!m.hasMatch()) continue;
            // The section is its whole token: one that goes on past its
            // figures ("PL1e3*240", "PL10*22O", "PL10*220*O") or that takes a
            // fraction among them ("PL8/10*220") is not the section the text
            // states, and is named.
            if (const QString dalej = prierez_pokracuje(t.text, m); !dalej.isEmpty()) {
                if (!out.figura_chyba) {
                    out.figura_chyba = u"„"_s + hlavicka_zluc_medzery(t.text) +
                                       u"“ neudáva profil dielu celým údajom ("_s + dalej + u")"_s;
                    chyba_textu = {t.text, *out.figura_chyba};
                }
                continue;
            }
            if (!rozpoznany(m.captured(0))) continue;
            if (dalsie_slovo_ine(t.text, m)) {
                if (const std::optional<PopisProfilu> p = profil_v_popise(t.text)) {
                    z_popisu(t, *p);
                    break;
                }
                continue;
            }
            const QString s = m.captured(0);
            out.profil = bodka(s);
            base::figury::precitany(t.text);
            precitany_riadok(t.text, m.capturedStart(0), m.capturedEnd(0));
            if (out.nazov.value_or(QString()).isEmpty()) out.nazov = t.text;
            QString zla_dlzka;
            if (const std::optional<double> d = dlzka_za_profilom(t.text, m, &zla_dlzka); d && *d != 0.0)
                out.dlzka = *d;
            else if (!zla_dlzka.isEmpty() && !out.figura_chyba)
                out.figura_chyba = u"„"_s + hlavicka_zluc_medzery(t.text) + u"“: dĺžka „"_s + zla_dlzka +
                                   u"“ neudáva rozmer (číslo väčšie ako 0)"_s;
            if (const QString a = akost_za_profilom(t.text, m.capturedEnd(0));
                !a.isEmpty() && out.material.value_or(QString()).isEmpty())
                out.material = a;
            const QString e = py::escape(s);
            const py::Re hladania[] = {
                py::Re(base::to_q(R"re((\d+)\s*[x×]\s*)re") + e),
                py::Re(u"(\\d+)\\s*(?:"_s + base::figury::vzor(base::figury::Slovnik::pocet_za) + u")\\.?\\s*"_s + e,
                       py::RE_I),
            };
            static const py::Re anz(base::to_q(R"re(\bAnz(?:ahl)?\.?\s*:?\s*(\d+)\s*[x×]?(?![\d.,]))re"), py::RE_I);
            std::optional<int> n;
            QString prvy;              // the count's text as written
            bool necitatelny = false;  // a count written in one of these forms that is no count
            // The count written before the section or as a word of the
            // text, read whole; the forms below only where it writes none.
            if (const PoctyPriProfile pp = pocty_pri_profile(t.text, m.capturedStart(0), m.capturedEnd(0));
                !pp.zly.isEmpty()) {
                necitatelny = true;
            } else if (pp.pocty.ma()) {
                n = int(pp.pocty.prva().pocet);
                prvy = pp.prvy;
                if (pp.pocty.rozne() && !out.figura_chyba)
                    out.figura_chyba = u"„"_s + hlavicka_zluc_medzery(t.text) + u"“ "_s + pp.pocty.vyhrada();
            }
            for (const py::Re* re : {&hladania[0], &hladania[1], &anz, &plochy::POCET_RIADOK_RE()}) {
                if (n || necitatelny) break;
                const QRegularExpressionMatch c = re->search(t.text);
                if (!c.hasMatch()) continue;
                // The digits before the section are a count only where they
                // start a word: glued to a letter, a sign or another figure
                // ("a3x", "²3x") they are the end of something else, which is
                // no count of pieces.
                if (re == &hladania[0] || re == &hladania[1])
                    if (const qsizetype i = c.capturedStart(1); i > 0) {
                        const QChar p = t.text.at(i - 1);
                        if (!py::is_space(p.unicode()) && !QStringLiteral("([:=;").contains(p)) {
                            necitatelny = true;
                            break;
                        }
                    }
                if ((n = pocet_zo(c.captured(1)))) {
                    precitany_riadok(t.text, c.capturedStart(0), c.capturedEnd(0));
                    prvy = c.captured(0);
                    break;
                }
                necitatelny = true;
            }
            // A count line that a mirror request follows ("3x + 3x spiegelbildlich").
            if (!n && !necitatelny)
                if (const QRegularExpressionMatch c = plochy::pocet_riadku(t.text); c.hasMatch()) {
                    n = pocet_zo(c.captured(1));
                    necitatelny = !n;
                }
            // Else the count after the description's dots, read whole.
            if (!n && !necitatelny)
                if (const plochy::PocetPopisu za = plochy::pocet_za_bodkami(t.text); !za.text.isEmpty()) {
                    n = za.n;
                    necitatelny = !za.n;
                }
            if (n) {
                out.pocet = *n;
                out.pocet_z = true;
                pocet_proti_koncu(t.text, prvy.isEmpty() ? QString::number(*n) : prvy, out);
            } else if (const QRegularExpressionMatch c =
                           plochy::_POCET_ZA_PROFILOM_RE().match(t.text, m.capturedEnd(0));
                       !necitatelny && c.hasMatch() && pocet_zo(c.captured(1))) {
                out.pocet = *pocet_zo(c.captured(1));
                out.pocet_z = true;
            } else if (necitatelny || c.hasMatch()) {
                pocet_necitatelny(out, t.text);
            } else {
                pocet_konca_alebo_slovom(t.text, out);
            }
            break;
        }
    // A plate's designation the section forms above do not take: its mark
    // "P" or a plate's word before its thickness and width ("P12x250",
    // "Blech 12x250", "Bl.12x250", "Blech 10x200x300", "PL10_200"), a flat's
    // ("Flachstahl 200x10", "Fl. 80x10"), its thickness and one size after
    // a dash ("PL12-250") or its thickness alone ("PL10mm", "BL12"), read by
    // the one reading of a plate's designation.
    // Sizes with the thickness stated by its sign after them ("Plate 400 x
    // 250 t=12") are the plate description's, below. The section is held
    // against the views as every section is, the one size against the
    // outline (diel.cpp). A plate label ("2x P10x200-300") is the label
    // reader's.
    if (prazdny())
        for (const plochy::TextovyZaznam& t : tx) {
            const std::optional<profiles::prierez::Plech> o = profiles::prierez::najdi_plech(t.text, true);
            if (!o || znak_hrubky().hladaj(t.text.mid(o->po))) continue;
            if (plochy::_STITOK_PLECHU_RE().match(t.text).hasMatch() ||
                plochy::_stitok_plechu2(py::strip(t.text)).hasMatch())
                continue;
            if (const QString p = o->profil(); !p.isEmpty()) {
                if (!rozpoznany(p)) continue;
                out.profil = p;
                if (o->za_pomlckou) out.dlzka = *o->za_pomlckou;
                else if (o->dlzka)
                    out.dlzka = *o->dlzka;
            } else {
                out.plech_t = o->hrubka;
                if (o->za_pomlckou) out.plech_rozmer = *o->za_pomlckou;
            }
            base::figury::precitany(t.text);
            precitany_riadok(t.text, o->od, o->po);
            if (out.nazov.value_or(QString()).isEmpty()) out.nazov = hlavicka_zluc_medzery(t.text);
            if (const QString g = akost_nadpisu(t.text.mid(o->po));
                !g.isEmpty() && out.material.value_or(QString()).isEmpty())
                out.material = g;
            if (!out.pocet_z.value_or(false)) {
                const QRegularExpressionMatch c = plochy::_POCET_ZA_PROFILOM_RE().match(t.text, o->po);
                if (c.hasMatch() && pocet_zo(c.captured(1))) {
                    out.pocet = *pocet_zo(c.captured(1));
                    out.pocet_z = true;
                } else if (c.hasMatch()) {
                    pocet_necitatelny(out, t.text);
                } else {
                    // After its dots or on a line of its own ("P12mm S355J2
                    // ... 2x"), as a plate's description states it.
                    pocet_za_popisom(t.text, out);
                }
            }
            break;
        }
    // A description the forms above do not take ("1  HEA-240  1000  S235JR",
    // "HP 310 x 79", "360UB56.7", "L4X4X1/2", "H 200x100x5.5x8"): the
    // section is the longest run of its words the one reading of a
    // designation reads, a count the word before it, a length the word
    // after it.
    if (prazdny())
        for (const plochy::TextovyZaznam& t : tx)
            if (const std::optional<PopisProfilu> p = profil_v_popise(t.text)) {
                z_popisu(t, *p);
                break;
            }
    if (prazdny())
        for (const plochy::TextovyZaznam& t : tx) {
            const QRegularExpressionMatch p = drawing::slovnik::PLECH_RE().search(t.text);
            if (!p.hasMatch()) continue;
            // The thickness is the whole token after its sign ("t=10", "t=10
            // mm"): "t=1O", "t=8/10", "t=10-12" or "t=1 0" is none, and named.
            const base::figury::Figura hr = hrubka_popisu(t.text, p.capturedStart(u"t"_s));
            if (hr.ok()) out.plech_t = hr.cislo;
            else if (!out.figura_chyba)
                out.figura_chyba = u"„"_s + hlavicka_zluc_medzery(t.text) + u"“: "_s + hr.vyhrada();
            // A second thickness in the text ("Blech t=10 t=12"): the same
            // figure, or the thickness is unclear and both are named.
            if (hr.ok())
                if (const std::optional<QString> ine = dalsie_hrubky(t.text, p.capturedStart(u"t"_s), hr);
                    ine && !out.figura_chyba)
                    out.figura_chyba = u"„"_s + hlavicka_zluc_medzery(t.text) + u"“ "_s + *ine;
            const bool pred = !p.captured(u"a"_s).isEmpty();
            const QString a = p.captured(pred ? u"a"_s : u"a2"_s), b = p.captured(pred ? u"b"_s : u"b2"_s);
            if (!a.isEmpty()) {
                const std::optional<double> ra = cislo_zo(a), rb = cislo_zo(b);
                if (ra && rb) out.plech_rozmery = std::make_pair(*ra, *rb);
            }
            const QStringList riadky = t.text.split(QLatin1Char('\n'));
            QString riadok = riadky.value(0);
            for (const QString& r : riadky)
                if (drawing::slovnik::PLECH_RE().hladaj(r) || plochy::_PLECH_RE().hladaj(r)) {
                    riadok = r;
                    break;
                }
            if (out.nazov.value_or(QString()).isEmpty())
                out.nazov = plochy::_NADPIS_RE().zaciatok(t.text) ? hlavicka_zluc_medzery(t.text) : riadok;
            if (const QString g = akost_nadpisu(p.captured(u"zvysok"_s));
                !g.isEmpty() && out.material.value_or(QString()).isEmpty())
                out.material = g;
            pocet_za_popisom(t.text, out);
            break;
        }
    // A heading beside the designation read above ("PL10*150" in the view,
    // "Pos. 001 Blech t=12 S355J2 2x" over it) states the part's count all
    // the same: read as its description's (its thickness is held against
    // the designation's with every other statement below).
    if (!prazdny() && !out.pocet_z.value_or(false))
        for (const plochy::TextovyZaznam& t : tx)
            if (plochy::_NADPIS_RE().zaciatok(t.text) && drawing::slovnik::PLECH_RE().search(t.text).hasMatch()) {
                pocet_za_popisom(t.text, out);
                break;
            }
    // A plate's word with a thickness after it that the form above did not
    // read: without its sign ("Blech 8 mm", as flame-cut files write it),
    // or one that is no thickness ("Blech t=-10"), named.
    if (prazdny() && out.plech_t.value_or(0.0) == 0.0 && !out.figura_chyba)
        for (const plochy::TextovyZaznam& t : tx) {
            const std::optional<QString> figura = figura_za_slovom(t.text);
            if (!figura) continue;
            base::figury::Figura f = base::figury::hrubka(*figura);
            if (!f.ok()) {
                if (const std::optional<base::figury::Moznost> a = base::figury::moznost(*figura)) f.chyba = a->chyba();
                out.figura_chyba = u"„"_s + hlavicka_zluc_medzery(t.text) + u"“: "_s + f.vyhrada();
                // The text is the part's description, named as such where
                // the part cannot be read; its count is the drawing's all the
                // same.
                if (out.nazov.value_or(QString()).isEmpty()) out.nazov = hlavicka_zluc_medzery(t.text);
                if (!out.pocet_z.value_or(false)) pocet_za_popisom(t.text, out);
                break;
            }
            out.plech_t = f.cislo;
            if (out.nazov.value_or(QString()).isEmpty()) out.nazov = hlavicka_zluc_medzery(t.text);
            if (!out.pocet_z.value_or(false)) pocet_za_popisom(t.text, out);
            break;
        }
    // A plate's thickness written alone with a caption or a sign of the one
    // list, a text or a line of one (a heading's MTEXT "Pos. 1\Pt = 12
    // mm\P2x"): read whole, or named.
    if (prazdny() && out.plech_t.value_or(0.0) == 0.0 && !out.figura_chyba) {
        bool najdena = false;
        for (const plochy::TextovyZaznam& t : tx) {
            for (const QString& riadok : py::splitlines(t.text)) {
                const QString s = hlavicka_zluc_medzery(riadok);
                if (!hrubka_samotna(s)) continue;
                const base::figury::Figura f = base::figury::hrubka(s);
                najdena = true;
                if (!f.ok()) {
                    out.figura_chyba = f.vyhrada();
                    break;
                }
                out.plech_t = f.cislo;
                if (out.nazov.value_or(QString()).isEmpty()) out.nazov = s;
                break;
            }
            if (najdena) break;
        }
    }
    // A plate's thickness after the bare "P" as a text of its own ("P12",
    // "P8."), where another text states the part's mark ("Pos. 12"): a mark
    // is written so too, and is then no thickness.
    if (prazdny() && out.plech_t.value_or(0.0) == 0.0 && !out.figura_chyba && znacka_v_textoch(tx))
        for (const plochy::TextovyZaznam& t : tx) {
            const QString s = hlavicka_zluc_medzery(t.text);
            const std::optional<double> h = profiles::prierez::hrubka_za_p(s);
            if (!h) continue;
            out.plech_t = *h;
            base::figury::precitany(t.text);
            if (out.nazov.value_or(QString()).isEmpty()) out.nazov = s;
            break;
        }
    // A text that begins as a plate's section and that no form above read
    // ("PL-10*160", "PL½*200", "PL1/2x200") states a section the part cannot
    // be read with: named, in the one reading's words where it refuses it.
    if (prazdny() && out.plech_t.value_or(0.0) == 0.0 && !out.figura_chyba) {
        for (const plochy::TextovyZaznam& t : tx)
            if (profiles::prierez::ako_plech(t.text)) {
                const QString v = profiles::prierez::vyhrada_plechu(hlavicka_zluc_medzery(t.text));
                out.figura_chyba = !v.isEmpty() ? v
                                                : u"„"_s + hlavicka_zluc_medzery(t.text) +
                                                      u"“ neudáva profil dielu (napr. „PL10*200“)"_s;
                break;
            }
    }
    if (prazdny() && out.plech_t.value_or(0.0) == 0.0) {
        QString s = stem;
        s.replace(QRegularExpression(QStringLiteral("_+")), u" "_s);
        const QRegularExpressionMatch m = plochy::PROFIL_RE().search(s);
        if (m.hasMatch() && rozpoznany(m.captured(0))) {
            out.profil = bodka(m.captured(0));
            const std::optional<drawing::diery::Rez> r = drawing::diery::prierez(*out.profil);
            QStringList rozmery;
            for (double v : {r->h, r->b})
                if (v != 0.0) rozmery << py::qfmt_g(v);
            std::set<QString> texty;
            for (const plochy::TextovyZaznam& t : tx) texty.insert(bodka(py::strip(t.text)));
            const bool vsetky =
                std::all_of(rozmery.begin(), rozmery.end(), [&](const QString& x) { return texty.count(x) != 0; });
            out.profil_z_nazvu = !rozmery.isEmpty() && vsetky ? u"potvrdený"_s : u"nepotvrdený"_s;
        }
    }
}

// ---------------------------------------------------------------------------
// One-row part tables

namespace {

struct Rozlozenie {
    const char* kotva;
    std::vector<const char*> slova;
    std::vector<const char*> povinne;
    const char* xref;          // nullptr: the anchor itself
    double pas2;               // the upper limit of the second-row band, in heights
    bool bez_mark;             // texts reading MARK do not count in that band
    const char* druhy_riadok;  // what a text of that band must be for a second row
    const char* stlpec_poctu;
    const char* pocet_vzor;
    const char* stlpec_hmotnosti;
};

const Rozlozenie& KIBLO() {
    static const Rozlozenie r{"QTY",
                              {"QTY", "POS", "DESCRIPTION", "MATERIAL", "WEIGHT", "REMARK"},
                              {"QTY", "POS", "DESCRIPTION"},
                              nullptr,
                              5.5,
                              false,
                              R"re(\d{1,3})re",
                              "QTY",
                              R"re(\d{1,4})re",
                              "WEIGHT"};
    return r;
}
const Rozlozenie& QUENSAR() {
    static const Rozlozenie r{"PROFILE",
                              {"MARK", "PROFILE", "MATERIAL", "PCS", "LENGTH (MM)", "AREA (MM2)", "WEIGHT (KG)"},
                              {"MARK", "PROFILE", "PCS", "LENGTH (MM)"},
                              "MARK",
                              7.0,
                              true,
                              R"re([A-Za-z]\w*)re",
                              "PCS",
                              R"re(\d{1,5})re",
                              "WEIGHT (KG)"};
    return r;
}

// The cells of the one data row (word -> text); none when the layout's
// header line, or exactly one data row, is not there.
std::optional<std::vector<std::pair<QString, QString>>> bunky_riadku(const plochy::Texty& tx, const Rozlozenie& r) {
    std::vector<std::pair<QString, const plochy::TextovyZaznam*>> hdr;
    const plochy::TextovyZaznam* kotva = nullptr;
    double h = 2.5;
    for (const plochy::TextovyZaznam& q : tx) {
        if (py::upper(py::strip(q.text)) != QLatin1String(r.kotva)) continue;
        h = vyska(q.h);
        hdr.clear();
        for (const plochy::TextovyZaznam& t : tx) {
            if (!(std::fabs(t.y - q.y) < 0.5 * h)) continue;
            const QString w = py::upper(py::strip(t.text));
            if (std::none_of(r.slova.begin(), r.slova.end(), [&](const char* s) { return w == QLatin1String(s); }))
                continue;
            auto it = std::find_if(hdr.begin(), hdr.end(), [&](const auto& p) { return p.first == w; });
            if (it == hdr.end()) hdr.emplace_back(w, &t);
            else
                it->second = &t;
        }
        const bool vsetky = std::all_of(r.povinne.begin(), r.povinne.end(), [&](const char* s) {
            return std::any_of(hdr.begin(), hdr.end(), [&](const auto& p) { return p.first == QLatin1String(s); });
        });
        if (vsetky) {
            kotva = &q;
            break;
        }
    }
    if (!kotva) return std::nullopt;
    const double hy = kotva->y;
    double xref = kotva->x;
    if (r.xref)
        for (const auto& [w, t] : hdr)
            if (w == QLatin1String(r.xref)) xref = t->x;
    const py::Re druhy(base::to_q(r.druhy_riadok));
    std::vector<const plochy::TextovyZaznam*> riadok;
    for (const plochy::TextovyZaznam& t : tx) {
        const double dy = t.y - hy;
        if (0.5 * h < dy && dy <= 3.2 * h && t.x >= xref - 3.0 * h) riadok.push_back(&t);
        if (3.2 * h < dy && dy <= r.pas2 * h && std::fabs(t.x - xref) <= 6.0 * h) {
            const QString s = py::strip(t.text);
            if (r.bez_mark && py::upper(s) == QLatin1String("MARK")) continue;
            if (druhy.cely(s)) return std::nullopt;  // a second data row: an assembly's table
        }
    }
    if (riadok.empty()) return std::nullopt;
    std::vector<std::pair<QString, QString>> bunky;
    for (const plochy::TextovyZaznam* t : riadok) {
        const std::pair<QString, const plochy::TextovyZaznam*>* naj = nullptr;
        for (const auto& p : hdr)
            if (!naj || std::fabs(p.second->x - t->x) < std::fabs(naj->second->x - t->x)) naj = &p;
        if (std::none_of(bunky.begin(), bunky.end(), [&](const auto& b) { return b.first == naj->first; }))
            bunky.emplace_back(naj->first, hlavicka_zluc_medzery(t->text));
    }
    return bunky;
}

// Whether neither `tx` nor the drawing's kept cells hold a text reading
// `slovo`: then no one-row table can anchor there, and the look over every
// text of the drawing is spared. False when no cells are kept for the drawing.
bool bez_slova(const dxf::entities::Document& doc, const plochy::Texty& tx, const char* slovo) {
    const plochy::PamatBuniek* p = plochy::_pamat_buniek(doc);
    if (!p || p->slova.count(QLatin1String(slovo))) return false;
    return std::none_of(tx.begin(), tx.end(), [&](const plochy::TextovyZaznam& t) {
        return py::upper(py::strip(t.text)) == QLatin1String(slovo);
    });
}

QString hlavicka_bunka(const std::vector<std::pair<QString, QString>>& b, const char* w) {
    for (const auto& [k, v] : b)
        if (k == QLatin1String(w)) return v;
    return {};
}

void pocet_a_akost(const std::vector<std::pair<QString, QString>>& b, const Rozlozenie& r, plochy::Hlavicka& out) {
    const QString q = hlavicka_bunka(b, r.stlpec_poctu);
    // The cell read whole with its unit ("2", "2 Stk."), its digits in the layout's form.
    const base::figury::Figura f = base::figury::pocet(q);
    if (const std::optional<int> n = f.ok() && py::Re(base::to_q(r.pocet_vzor)).cely(f.hodnota)
                                         ? std::optional<int>(int(f.pocet))
                                         : std::nullopt) {
        out.pocet = *n;
        out.pocet_z = true;
    } else if (!q.isEmpty()) {
        pocet_necitatelny(out, QString::fromLatin1(r.stlpec_poctu) + u": "_s + q);
    }
    // The row's piece weight, read whole; a cell that states none is left
    // to the column positions it serves.
    if (const QString w = hlavicka_bunka(b, r.stlpec_hmotnosti); !w.isEmpty())
        if (const base::figury::Figura f = base::figury::hmotnost(w); f.ok()) out.hmotnost = std::pair{w, f.cislo};
    static const py::Re s3(base::to_q(R"re(S\d{3})re"), py::RE_I);
    const QString m = hlavicka_bunka(b, "MATERIAL");
    if (!m.isEmpty() && (drawing::slovnik::je_akost(m) || s3.zaciatok(m))) out.material = m;
}

// The boxes of a drawn parts table's rows of other parts than `znacka` (all
// its rows where the title states no mark): their texts state those parts'
// figures, the table's reader holds each row against its part; none is a
// second figure of the title's part.
std::vector<plochy::Rozsah> riadky_inych_dielov(dxf::entities::Document& doc, const QString& path,
                                                const QString& znacka) {
    std::vector<plochy::Rozsah> out;
    const auto s = plochy::susedia();
    // The reader of the tables reads titles of its own (a label's group):
    // those take no table rows in turn.
    static thread_local bool cita = false;
    if (!s->riadky_tabuliek || cita) return out;
    std::vector<plochy::RiadokTabulky> riadky;
    try {
        cita = true;
        riadky = s->riadky_tabuliek(doc, path);
        cita = false;
    } catch (const drawing::ChybaZlozitosti&) {
        cita = false;
        throw;
    } catch (const std::exception&) {
        cita = false;
        return out;  // a table that cannot be read leaves every text to the title
    }
    auto kluc = [](const QString& z) { return py::upper(py::split(z).join(QString())); };
    const QString k = kluc(znacka);
    for (const plochy::RiadokTabulky& r : riadky)
        if (r.zdroj.contains(plochy::ZDROJ_TABULKY) && r.bbox && r.rozlozenie.isEmpty() &&
            !py::strip(r.znacka).isEmpty() && (k.isEmpty() || kluc(r.znacka) != k))
            out.push_back(*r.bbox);
    return out;
}

bool v_riadku(const plochy::TextovyZaznam& t, const std::vector<plochy::Rozsah>& riadky) {
    return std::any_of(riadky.begin(), riadky.end(), [&](const plochy::Rozsah& b) {
        return b.x0 - 0.5 <= t.x && t.x <= b.x1 + 0.5 && b.y0 - 0.5 <= t.y && t.y <= b.y1 + 0.5;
    });
}

}  // namespace

plochy::Hlavicka _tabulka_kiblo(const plochy::Texty& tx) {
    plochy::Hlavicka out;
    const auto b = bunky_riadku(tx, KIBLO());
    if (!b) return out;
    const QString popis = hlavicka_bunka(*b, "DESCRIPTION");
    bool precitane = false;
    if (const auto pl = plochy::plech_kiblo(popis)) {
        out.plech_t = pl->first;
        out.plech_rozmery = pl->second;
        precitane = true;
    } else if (const QRegularExpressionMatch m = plochy::_KIBLO_PROFIL_RE().fullmatch(popis); m.hasMatch()) {
        const QString meno = bodka(hlavicka_zluc_medzery(m.captured(u"p"_s)));
        if (drawing::diery::prierez(meno)) {
            if (const std::optional<double> L = cislo_zo(m.captured(u"L"_s))) {
                out.profil = meno;
                out.dlzka = *L;
                precitane = true;
            }
        }
    }
    if (!precitane) out.tabulka_nerozpoznana = true;
    out.nazov = popis;
    out.tabulka_kiblo = true;
    pocet_a_akost(*b, KIBLO(), out);
    // The row's POS cell is the part's mark, read whole; one that is no mark
    // names the cell.
    if (const QString poz = hlavicka_bunka(*b, "POS"); !poz.isEmpty()) {
        if (const base::figury::Figura z = base::figury::znacka(poz); z.ok()) out.pozicia = z.znacka;
        else
            out.figura_chyba = u"POS „"_s + poz + u"“: "_s + z.vyhrada();
    }
    return out;
}

plochy::Hlavicka _tabulka_quensar_cti(const plochy::Texty& tx) {
    plochy::Hlavicka out;
    const auto b = bunky_riadku(tx, QUENSAR());
    if (!b) return out;
    const QString prof = bodka(hlavicka_bunka(*b, "PROFILE"));
    if (!prof.isEmpty() && drawing::diery::prierez(prof)) {
        out.profil = prof;
        out.nazov = prof;
        if (const std::optional<double> L = plochy::cislo_textu(hlavicka_bunka(*b, "LENGTH (MM)")); L && *L > 0)
            out.dlzka = *L;
    }
    pocet_a_akost(*b, QUENSAR(), out);
    return out;
}

plochy::Hlavicka _tabulka_quensar(dxf::entities::Document& doc, const plochy::Texty& tx) {
    if (const std::any* a = doc.attr(drawing::diely::VLB_QUENSAR_TAB))
        if (const auto* h = std::any_cast<plochy::Hlavicka>(a)) return *h;
    plochy::Hlavicka r = _tabulka_quensar_cti(tx);
    doc.set_attr(drawing::diely::VLB_QUENSAR_TAB, r);
    return r;
}

// ---------------------------------------------------------------------------
// The title block reader

plochy::Hlavicka hlavicka(dxf::entities::Document& doc, const QString& path, const std::optional<plochy::Texty>& tx_) {
    const plochy::Texty tx = tx_ ? *tx_ : plochy::zaznamy_textov(doc);
    plochy::Hlavicka out;
    out.pozicia = QString();
    out.profil = QString();
    out.pocet = 1;
    out.pocet_z = false;
    out.material = QString();
    out.mierka = std::optional<double>();
    out.nazov = QString();
    auto prazdne = [](const std::optional<QString>& s) { return s.value_or(QString()).isEmpty(); };

    // 3. The title block of columns DESIGNATION, QTE, MATIERE: its
    // designation column headed by any designation caption of the one list
    // ("DÉSIGNATION", "Benennung", "Bezeichnung", "Description", "Popis",
    // plochy::hlava_nazvu), its count column by any count caption ("QTE",
    // "QUANTITÉ", "NOMBRE", "Menge") and its grade column by any grade
    // caption ("MATIÈRE", "NUANCE", "Werkstoff"), its heads read with their
    // accents or without.
    auto stlpec = [](const QString& t) { return py::upper(base::figury::bez_diakritiky(py::strip(t))); };
    const plochy::TextovyZaznam* hlavicka_tb = plochy::hlava_nazvu(tx);
    const bool tb = hlavicka_tb != nullptr;
    if (tb) {
        const double hx = hlavicka_tb->x, hy = hlavicka_tb->y;
        (void)hx;
        std::vector<const plochy::TextovyZaznam*> riadok;
        std::map<QString, double> stlp;
        QString hlava_poctu, hlava_akosti;
        for (const plochy::TextovyZaznam& t : tx) {
            const double dy = t.y - hy;
            if (-12.0 < dy && dy < -1.0) riadok.push_back(&t);
            if (std::fabs(dy) < 1.0) {
                stlp[stlpec(t.text)] = t.x;
                if (hlava_poctu.isEmpty() && base::figury::popis_stlpca_poctu(t.text)) hlava_poctu = stlpec(t.text);
                if (hlava_akosti.isEmpty() && drawing::slovnik::popis_akosti(t.text)) hlava_akosti = stlpec(t.text);
            }
        }
        auto pod = [&](const QString& nazov) -> QString {
            auto it = stlp.find(nazov);
            if (it == stlp.end() || riadok.empty()) return {};
            const plochy::TextovyZaznam* naj = riadok[0];
            for (const plochy::TextovyZaznam* r : riadok)
                if (std::fabs(r->x - it->second) < std::fabs(naj->x - it->second)) naj = r;
            return naj->text;
        };
        out.nazov = pod(stlpec(hlavicka_tb->text));
        if (!hlava_poctu.isEmpty()) {
            // A count is taken only when it is a whole number of pieces; any
            // other figure in the cell is the part's error.
            const QString q = py::strip(pod(hlava_poctu));
            if (const std::optional<int> n = pocet_bunky(q)) {
                out.pocet = *n;
                out.pocet_z = true;
            } else if (!q.isEmpty() && q != QLatin1String("-")) {
                pocet_necitatelny(out, hlava_poctu + u": "_s + q);
            }
        }
        // The grade column headed by any grade caption of the one list
        // ("MATIÈRE", "NUANCE", "QUALITÉ").
        if (!hlava_akosti.isEmpty()) out.material = pod(hlava_akosti);
    }
    // 4. The section from the description.
    {
        static const py::Re re(
            base::to_q(
                R"re(\b(IPE|IPN|HEA|HEB|HEM|UPN|UPE|UAP|L)\s*(\d+(?:[.,]\d+)?(?:\s*[x×*]\s*\d+(?:[.,]\d+)?)*))re"),
            py::RE_I);
        const QRegularExpressionMatch m = re.search(*out.nazov);
        if (m.hasMatch()) {
            out.profil = py::upper(m.captured(1)) + u" "_s + bodka(m.captured(2));
            base::figury::precitany(*out.nazov);
        }
    }
    // 5. The sheet scale.
    // A text that is a scale alone ("1:10", "1 : 7,69", "2:1", "1:10 (A3)"),
    // read by the one reader of scales.
    auto mierka_z = [](const QString& t) -> std::optional<double> {
        const std::optional<base::figury::MierkaVTexte> m = base::figury::mierka_v_texte(t);
        if (!m || !m->cely || !m->figura.ok()) return std::nullopt;
        return m->figura.cislo;
    };
    {
        const QString t = plochy::_vedla(tx, u"Ech"_s, 4.0);
        out.mierka = t.isEmpty() ? std::optional<double>() : mierka_z(t);
        if (out.mierka_alebo_0() == 0.0) {
            out.mierka = std::optional<double>();
            for (const plochy::TextovyZaznam& r : tx)
                if (py::strip(r.text).startsWith(QLatin1Char('1')))
                    if (const std::optional<double> m = mierka_z(r.text); m && *m != 0.0) {
                        out.mierka = m;
                        break;
                    }
        }
    }
    // 6. The position from the file name.
    const QString stem = kmen_suboru(path);
    {
        const QString pred = py::strip(stem.section(u" - "_s, 0, 0));
        out.pozicia = pred.isEmpty() ? stem : pred;
    }
    // 7. The Advance Steel header.
    const std::shared_ptr<const plochy::Susedia> s = plochy::susedia();
    if (!tb && !(s->hlavicky_advance && s->hlavicky_advance(tx, 2)) && s->hlavicka_advance_detail) {
        if (std::optional<plochy::AdvanceHlavicka> adv = s->hlavicka_advance_detail(tx)) {
            std::vector<plochy::RiadokTabulky> diely;
            if (s->kusovnik_advance) diely = s->kusovnik_advance(doc, path, *adv).second;
            const std::optional<plochy::RiadokTabulky> bom =
                diely.size() == 1 ? std::optional<plochy::RiadokTabulky>(diely[0]) : std::nullopt;
            adv->bom = bom;
            adv->zostava.clear();
            if (diely.size() >= 2)
                for (const plochy::RiadokTabulky& r : diely) adv->zostava << r.znacka;
            auto konv = [&](const QString& p) { return s->profil_advance ? s->profil_advance(p) : QString(); };
            QString prof = konv(adv->profil);
            if (!drawing::diery::prierez(prof) && bom && !bom->profil.isEmpty()) prof = konv(bom->profil);
            out.advance = *adv;
            out.nazov = adv->profil;
            out.mierka = std::optional<double>(adv->mierka);
            out.pozicia = bom ? bom->znacka : adv->poz;
            out.pocet = bom && bom->pocet.value_or(0) != 0 ? *bom->pocet : adv->n;
            out.pocet_z = true;
            // A count cell that states no count of pieces ("0x", "1Ox"): the
            // part is a manual fix naming it, never 0 pieces written.
            if (*out.pocet < 1) pocet_necitatelny(out, adv->n_text);
            if (drawing::diery::prierez(prof)) {
                out.profil = prof;
                base::figury::precitany(adv->profil);
            }
            if (bom && bom->dlzka.value_or(0.0) != 0.0) out.dlzka = *bom->dlzka;
            const QString akost = !adv->akost.isEmpty() ? adv->akost : (bom ? bom->akost : QString());
            if (!akost.isEmpty()) out.material = akost;
        }
    }
    // 8. Description texts.
    _profil_z_popisu(tx, out, stem);
    // 9. Free texts.
    // "QTY: 12", "Anzahl: 4", "Počet 2x", "Quantité : 6 pcs": a count caption
    // of the one list, in every language it holds, and the count after it
    // to the end of the text or of its member (", ", ";", " - "); what else
    // follows is no count. A caption right after a figure is its unit
    // ("4 Stück").
    const auto qty = [](const QString& t) {
        static const py::Re re(u"(?<![^\\W\\d_])(?:"_s + base::figury::vzor(base::figury::Slovnik::pocet_pred) +
                                   u")(?![^\\W\\d_])\\.?[ \\t]*[:.=]?[ \\t]*([^\\n]*)"_s,
                               py::RE_I);
        for (QRegularExpressionMatchIterator it = re.finditer(t); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString pred = py::rstrip(t.left(m.capturedStart(0)));
            if (pred.isEmpty() || !pred.back().isDigit()) return m;
        }
        return QRegularExpressionMatch();
    };
    // Two "Qty" statements of other counts leave the count unclear: both named.
    base::figury::Jedna qty_pocty;
    std::pair<QString, QString> poz_textu;  // the mark a text states, and the text
    // The mark the first title block's text states, and the text: another
    // title block stating another leaves the mark unclear, both named.
    std::pair<QString, QString> poz_peciatky;
    for (const plochy::TextovyZaznam& r : tx) {
        const QString& t = r.text;
        // A mark's caption alone heads a column: no mark of its own.
        const QRegularExpressionMatch m = base::figury::len_popis(t, base::figury::Slovnik::znacka_pred)
                                              ? QRegularExpressionMatch()
                                              : drawing::slovnik::POZICIA_RE().match(t, za_pocetom_popisu(t));
        // The mark a title block's sheet states ("Pos. 5" beside a
        // DÉSIGNATION/QUANTITÉ/MATIÈRE block) is read as on any other sheet:
        // the file's name is the mark only where the sheet states none.
        if (m.hasMatch()) {
            // The mark is read whole: what a blank parts from it ("Pos. 7 09",
            // "Pos. 12 A", "Pos. 12 / 1") leaves the mark unclear.
            const QString uvedena = drawing::slovnik::znacka_pozicie(t, m);
            const base::figury::Figura z = base::figury::znacka(uvedena);
            // Its number sign is no part of it ("Pos.: #12" is mark 12); a
            // mark that is none stays as stated, never its first group.
            const QString poz = z.ok() ? z.znacka : hlavicka_zluc_medzery(uvedena);
            out.pozicia = poz;
            poz_textu = {poz, t};
            if (r.peciatka && z.ok()) {
                if (poz_peciatky.first.isEmpty()) poz_peciatky = poz_textu;
                else if (poz_peciatky.first.compare(poz, Qt::CaseInsensitive) != 0 && !out.figura_chyba)
                    out.figura_chyba = u"výkres uvádza rôzne pozície („"_s +
                                       hlavicka_zluc_medzery(poz_peciatky.second) + u"“, „"_s +
                                       hlavicka_zluc_medzery(t) + u"“)"_s;
            }
            if (!z.ok() && !out.figura_chyba)
                out.figura_chyba = u"„"_s + hlavicka_zluc_medzery(t) + u"“: "_s + z.vyhrada();
        }
        // A caption alone ("QTY REQD") heads a column: no count of its own.
        if (const QRegularExpressionMatch q = qty(t);
            q.hasMatch() && !tb && !base::figury::len_popis(t, base::figury::Slovnik::pocet_pred)) {
            static const py::Re KONIEC(u"\\s+[-–—]\\s+|,\\s+|;"_s);
            QString hodnota = q.captured(1);
            if (const QRegularExpressionMatch k = KONIEC.search(hodnota); k.hasMatch())
                hodnota.truncate(k.capturedStart(0));
            hodnota = py::strip(hodnota);
            // Mirrored pieces asked for after the count ("Anzahl: 4 + 4x
            // gespiegelt"): the count before the request, the request the
            // mirror's (zrkadlo_z_textov). A request, or words that change
            // the count ("Anz. 4x3"), that leave no count here are the
            // readings' below, which name what they do not take.
            const std::optional<base::figury::Zrkadlo> z =
                base::figury::zrkadlo(hodnota, base::figury::Slovnik::zrkadlo, true);
            const bool ine_citanie = z || base::figury::zrkadlo(hodnota, base::figury::Slovnik::ako_nakreslene) ||
                                     base::figury::menia_pocet(t);
            if (z && z->chyba.isEmpty()) hodnota = py::strip(base::figury::pred_ziadostou(hodnota));
            // A caption of the list longer than the word ("Qty required: 4")
            // reads its figure after the whole caption.
            std::optional<int> n = pocet_bunky(hodnota);
            if (!n)
                if (const base::figury::Figura c = base::figury::pocet(t); c.ok()) n = int(c.pocet);
            if (n) {
                base::figury::Figura f;
                f.pocet = *n;
                qty_pocty.pridaj(f, hlavicka_zluc_medzery(t));
                out.pocet = qty_pocty.prva().pocet;
                out.pocet_text = qty_pocty.texty().front();
                out.pocet_z = true;
            } else if (!hodnota.isEmpty() && !ine_citanie) {
                pocet_necitatelny(out, t);
            }
        }
        // "L=3000": the length read whole ("L=3OOO" names the text).
        if (!out.dlzka)
            if (const std::optional<base::figury::DlzkaZaZnakom> l = base::figury::dlzka_za_znakom(t);
                l && !l->spojena) {
                if (const std::optional<double> L = dlzka_v_mm(l->zapis)) out.dlzka = *L;
                else if (!out.figura_chyba)
                    out.figura_chyba = u"„"_s + hlavicka_zluc_medzery(t) + u"“: dĺžka „"_s + l->zapis +
                                       u"“ neudáva rozmer (číslo väčšie ako 0)"_s;
            }
        if (prazdne(out.material)) out.material = drawing::slovnik::akost_s(t);
        // A text, a line of a text of lines (a heading's MTEXT) or a word of
        // a description ("Pos. 12 Blech t=10 ... 2x s235jr") that is one
        // structural grade alone in another letter case ("s235jr", "s355j2
        // +n") names it as the grade tables spell it.
        for (const QString& k : py::splitlines(t))
            if (const QString g = base::akost::zapis(k); prazdne(out.material) && g != hlavicka_zluc_medzery(k))
                out.material = g;
        if (prazdne(out.material)) out.material = drawing::slovnik::akost_slova(t);
        if (out.mierka_alebo_0() == 0.0)
            if (const std::optional<base::figury::MierkaVTexte> k = base::figury::mierka_v_texte(t); k && k->slovo) {
                // The scale after its word read whole, to the end of its
                // word ("M 1:1O" is no scale 1:1): one that is none is named.
                const base::figury::Figura& f = k->figura;
                if (f.ok()) out.mierka = f.cislo;
                else if (!out.figura_chyba)
                    out.figura_chyba = u"„"_s + hlavicka_zluc_medzery(t) + u"“: mierka "_s + f.vyhrada();
            }
    }
    if (qty_pocty.rozne() && !out.figura_chyba) out.figura_chyba = u"výkres "_s + qty_pocty.vyhrada();
    // The mark column of a title block of caption cells over value cells:
    // the mark, or both where a text states another.
    if (const std::optional<std::pair<QString, QString>> z = znacka_pod_popisom(tx, out)) {
        if (!poz_textu.first.isEmpty() && poz_textu.first.compare(z->first, Qt::CaseInsensitive) != 0) {
            if (!out.figura_chyba)
                out.figura_chyba = u"výkres uvádza rôzne pozície („"_s + hlavicka_zluc_medzery(poz_textu.second) +
                                   u"“, „"_s + z->second + u"“)"_s;
        } else {
            out.pozicia = z->first;
            poz_textu = *z;
        }
    }
    // 10. Other grades.
    if (prazdne(out.material))
        for (const plochy::TextovyZaznam& r : tx) {
            const QString a = drawing::slovnik::akost_ina(r.text);
            if (!a.isEmpty()) {
                out.material = a;
                break;
            }
        }
    // A grade caption whose value names no grade ("Material: S3S5J2"): the
    // material the drawing states all the same, which the part's identity
    // then names as no grade.
    if (prazdne(out.material)) {
        static const py::Re MATERIAL(
            u"\\s*(?:"_s + drawing::slovnik::vzor_popisu_akosti() + u")(?![^\\W\\d_])\\s*[:=]\\s*(\\S.*?)\\s*"_s,
            py::RE_I);
        for (const plochy::TextovyZaznam& r : tx)
            if (const QRegularExpressionMatch m = MATERIAL.fullmatch(r.text); m.hasMatch()) {
                out.material = hlavicka_zluc_medzery(m.captured(1));
                break;
            }
    }
    // 11. Position candidates and the description text.
    std::vector<std::pair<QString, size_t>> kandidati;
    for (size_t i = 0; i < tx.size(); ++i)
        if (const QRegularExpressionMatch m =
                drawing::slovnik::POZICIA_RE().match(tx[i].text, za_pocetom_popisu(tx[i].text));
            m.hasMatch() && !base::figury::len_popis(tx[i].text, base::figury::Slovnik::znacka_pred))
            kandidati.emplace_back(base::figury::znacka(drawing::slovnik::znacka_pozicie(tx[i].text, m)).hodnota, i);
    std::optional<size_t> popis;
    if (!out.nazov->isEmpty())
        for (size_t i = 0; i < tx.size(); ++i)
            if (tx[i].text == *out.nazov) {
                popis = i;
                break;
            }
    auto vzd = [&](size_t a, size_t b) { return std::hypot(tx[a].x - tx[b].x, tx[a].y - tx[b].y); };
    // 12. Counts written with a count word.
    if (!*out.pocet_z && !tb) {
        struct K {
            int n;
            QString kus;
            size_t i;
        };
        std::vector<K> kand;
        for (size_t i = 0; i < tx.size(); ++i)
            if (const auto r = drawing::slovnik::pocet_z_textu(tx[i].text)) kand.push_back({r->first, r->second, i});
        std::set<int> hodnoty;
        for (const K& k : kand) hodnoty.insert(k.n);
        const std::optional<size_t> kotva =
            popis ? popis : (kandidati.empty() ? std::nullopt : std::optional<size_t>(kandidati[0].second));
        if (hodnoty.size() == 1 || (hodnoty.size() > 1 && kotva)) {
            const K* v = &kand[0];
            if (hodnoty.size() > 1)
                for (const K& k : kand)
                    if (vzd(k.i, *kotva) < vzd(v->i, *kotva)) v = &k;
            out.pocet = v->n;
            out.pocet_text = v->kus;
            base::figury::precitany(tx[v->i].text);
            out.pocet_z = true;
            if (hodnoty.size() > 1) {
                std::vector<int> ine;
                for (int n : hodnoty)
                    if (n != v->n) ine.push_back(n);
                out.pocet_ine = ine;
                // Two counts each under its caption ("Anz. 4", "Anz. 6") are two
                // statements of the part's one count: both are named.
                static const py::Re POPIS(
                    u"^\\s*(?:"_s + base::figury::vzor(base::figury::Slovnik::pocet_pred) + u")(?![^\\W\\d_])"_s,
                    py::RE_I);
                QStringList s_popisom;
                std::set<int> ich;
                for (const K& k : kand)
                    if (POPIS.search(tx[k.i].text).hasMatch() && !s_popisom.contains(k.kus))
                        s_popisom << k.kus, ich.insert(k.n);
                if (ich.size() > 1 && POPIS.search(tx[v->i].text).hasMatch() && !out.figura_chyba)
                    out.figura_chyba = u"výkres uvádza rôzne počty kusov („"_s + s_popisom.join(u"“, „"_s) + u"“)"_s;
            }
        } else if (!hodnoty.empty()) {
            out.pocet_nejasny = std::vector<int>(hodnoty.begin(), hodnoty.end());
        } else {
            _pocet_samostatny(tx, out, popis, stem);
        }
    }
    // 12'. A "Qty" text's count beside a count text of another form the
    // drawing states ("Qty: 12" far off and the description's "Anz. 4"):
    // which one is the part's is unclear, both named.
    if (qty_pocty.ma() && !qty_pocty.rozne() && !tb && !out.figura_chyba && out.pocet) {
        static const py::Re SLOVO(u"[^\\W\\d_x×]"_s, py::RE_I);
        QStringList ine;
        // Each line of a text a statement of its own: a description written
        // on lines states its count on one of them, its sign alone beside
        // the figure too ("PL10*200" over "x2").
        std::vector<std::pair<QString, bool>> riadky;  // a line, and whether its text has more
        for (const plochy::TextovyZaznam& t : tx) {
            const QStringList r = t.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            for (const QString& x : r)
                if (!py::strip(x).isEmpty()) riadky.emplace_back(x, r.size() > 1);
        }
        for (const auto& riadok : riadky) {
            const QString& text = riadok.first;
            if (qty(text).hasMatch()) continue;
            const QString s = hlavicka_zluc_medzery(text);
            std::optional<long long> n;
            {
                const base::figury::BezZapisu len_skuska;
                if (const auto r = drawing::slovnik::pocet_z_textu(text)) {
                    n = r->first;
                } else if (base::figury::tvar(s) == base::figury::Druh::pocet && !base::figury::popis_stlpca_poctu(s) &&
                           (riadok.second ||
                            SLOVO.hladaj(QString(s).remove(QRegularExpression(u"(?i)x(?![^\\W\\d_])"_s))))) {
                    if (const base::figury::Figura f = base::figury::pocet(s, base::figury::jednotky_pred()); f.ok())
                        n = f.pocet;
                }
            }
            if (n && *n != *out.pocet && !ine.contains(s)) ine << s;
        }
        if (!ine.isEmpty())
            out.figura_chyba = u"výkres uvádza rôzne počty kusov („"_s + qty_pocty.texty().front() + u"“, „"_s +
                               ine.join(u"“, „"_s) + u"“)"_s;
    }
    // 12a. A count text that none of the forms above took, written with a
    // caption or a unit ("Stk. 4", "Anz. 1O", "4,5 Stk"): read whole, or
    // the part is a manual fix naming it (never 1 piece the drawing did not
    // state).
    if (!*out.pocet_z && !tb && !out.pocet_chyba && !out.pocet_nejasny) pocet_z_tvaru(tx, out);
    // 12b. A title block's count column headed by a caption of the one list,
    // held against a count read above.
    if (!tb && !out.pocet_chyba && !out.pocet_nejasny) pocet_pod_popisom(tx, out);
    // 12c. The count in the part's one-text description.
    if (!out.pocet_chyba && !out.pocet_nejasny) pocet_v_popise(tx, out);
    // 12d. The title block's attributes, each under its tag.
    // (A file's name that states a mark before its " - " is held against
    // the attribute's; one that is only a name is none.)
    z_atributov(tx, out, stem.contains(u" - "_s) ? QString() : stem);
    // 12e. Mirrored pieces a text asks for after the part's count.
    zrkadlo_z_textov(tx, out);
    // 12f. Words beside a count that change it ("2 Sätze à 3x", "3x pro
    // Seite", "+ 1x Reserve", "davon 2x"): whichever form above read the
    // count, it is no count of the part's pieces, and the text is named.
    if (!out.figura_chyba)
        for (const plochy::TextovyZaznam& t : tx) {
            // A share of mirrored pieces read whole is the mirror's ("Anz. 4,
            // davon 2x gespiegelt").
            if (const std::optional<base::figury::Zrkadlo> z =
                    base::figury::zrkadlo(t.text, base::figury::Slovnik::zrkadlo, true);
                z && z->chyba.isEmpty())
                continue;
            if (const std::optional<QString> m = base::figury::menia_pocet(t.text)) {
                out.figura_chyba = base::figury::vyhrada_menia(t.text, *m);
                // The text states the count, as none: no warning that the
                // drawing states none.
                out.pocet = 0;
                out.pocet_z = true;
                break;
            }
        }
    // 12g. A text of several lines (an MTEXT's) whose lines state counts of
    // their own: each line is a statement as a TEXT of its own is, so
    // whichever form above read the count, lines stating other counts leave
    // it unclear, both named, and a line that is no count names the part.
    if (!out.figura_chyba && !out.pocet_chyba)
        for (const plochy::TextovyZaznam& t : tx) {
            const base::figury::PoctyRiadkov r = base::figury::pocty_riadkov(t.text);
            if (r.zla) {
                pocet_necitatelny(out, r.zla->text);
                break;
            }
            if (r.pocty.rozne()) {
                out.figura_chyba = u"„"_s + hlavicka_zluc_medzery(t.text) + u"“ "_s + r.pocty.vyhrada();
                break;
            }
        }
    // 13. The position nearest to the description.
    if (popis) {
        std::set<QString> znacky;
        for (const auto& [z, i] : kandidati) znacky.insert(z);
        if (znacky.size() >= 2) {
            const std::pair<QString, size_t>* naj = &kandidati[0];
            for (const auto& k : kandidati)
                if (vzd(k.second, *popis) < vzd(naj->second, *popis)) naj = &k;
            out.pozicia = naj->first;
            poz_textu = {naj->first, tx[naj->second].text};
        }
    }
    // 14. The QUENSAR part table.
    if (const std::any* a = doc.attr(drawing::diely::VLB_QUENSAR); a && a->has_value()) {
        const plochy::Hlavicka r = _tabulka_quensar(doc, tx);
        if (!r.empty()) zluc_s_poctom(out, r);
    }
    // 15. The KIBLO part table.
    if (!tb && !out.advance && !bez_slova(doc, tx, "QTY")) {
        const plochy::Hlavicka r = _tabulka_kiblo(plochy::_texty_s_blokmi(doc, tx));
        if (!r.empty()) {
            out.plech_t.reset();
            out.plech_rozmery.reset();
            out.dlzka.reset();
            out.profil = QString();
            zluc_s_poctom(out, r);
            if (r.pozicia) poz_textu = {*r.pozicia, u"POS "_s + *r.pozicia};
        }
    }
    // A mark the file's name states before its " - " ("1301 - plaque.dxf")
    // and another a text states: which one the part is, neither says; the
    // part keeps the name's mark and names both.
    {
        const QString pred = py::strip(stem.section(u" - "_s, 0, 0));
        const base::figury::BezZapisu skusa;
        if (stem.contains(u" - "_s) && !poz_textu.first.isEmpty() && base::figury::znacka(pred).ok() &&
            out.pozicia == poz_textu.first && py::strip(poz_textu.first).compare(pred, Qt::CaseInsensitive) != 0) {
            if (!out.figura_chyba)
                out.figura_chyba = u"názov súboru uvádza pozíciu „"_s + pred + u"“, text „"_s +
                                   hlavicka_zluc_medzery(poz_textu.second) + u"“ pozíciu „"_s + poz_textu.first +
                                   u"“ — ktorá platí, sa určiť nedá"_s;
            out.pozicia = pred;
        }
    }
    // The rows of other parts in a parts table drawn on the sheet, read when
    // a figure of another part's is met.
    std::optional<std::vector<plochy::Rozsah>> ine_riadky_;
    auto ine_riadky = [&]() -> const std::vector<plochy::Rozsah>& {
        if (!ine_riadky_) ine_riadky_ = riadky_inych_dielov(doc, path, out.pozicia.value_or(QString()));
        return *ine_riadky_;
    };
    // 16. A plate's thickness the drawing states twice ("PL 12x200x300" and
    // "Blech t=10", "Blech t=10" and a title block's "Blech 12"): one figure,
    // or both are named.
    if (!out.figura_chyba) {
        std::optional<double> cital;
        QString kde;
        if (out.plech_t && *out.plech_t > 0) {
            cital = out.plech_t;
            kde = out.nazov.value_or(QString());
        } else if (out.profil && !out.profil->isEmpty()) {
            if (const std::optional<drawing::diery::Rez> rz = drawing::diery::prierez(*out.profil);
                rz && rz->kod == u"B"_s && rz->b > 0) {
                cital = rz->b;
                kde = *out.profil;
            }
        }
        if (cital) {
            // The text the figure was read from names it, where one states it.
            std::optional<QString> ina;
            double hr_ina = 0.0;
            const bool znacka = znacka_v_textoch(tx);
            for (const plochy::TextovyZaznam& t : tx) {
                const std::optional<double> h = hrubka_textu_alebo_p(t.text, znacka);
                if (!h) continue;
                if (std::fabs(*h - *cital) <= 0.05) {
                    if (kde.isEmpty() || std::fabs(hrubka_textu_alebo_p(kde, znacka).value_or(*cital) - *cital) > 0.05)
                        kde = hlavicka_zluc_medzery(t.text);
                } else if (!ina && !v_riadku(t, ine_riadky())) {
                    ina = hlavicka_zluc_medzery(t.text);
                    hr_ina = *h;
                }
            }
            if (ina)
                out.figura_chyba = u"výkres uvádza rôzne hrúbky plechu („"_s +
                                   (kde.isEmpty() ? py::qfmt_g(*cital) : kde) + u"“: "_s + py::qfmt_g(*cital) +
                                   u", „"_s + *ina + u"“: "_s + py::qfmt_g(hr_ina) + u")"_s;
            // Another text that states the plate's thickness in a form that
            // is none ("Blech t=10 oder 12" beside the title block's "Blech
            // t=10"): the thickness is unclear, the text named.
            if (!ina)
                for (const plochy::TextovyZaznam& t : tx)
                    if (const std::optional<QString> c = hrubka_s_moznostou(t.text)) {
                        out.figura_chyba = *c;
                        break;
                    }
        }
    }
    // 17. The grades the drawing states (its texts, its title block's cell, a
    // heading): one grade, or every one is named. The Advance header's grade
    // line is its own reader's, beside a parts list of other parts' grades.
    if (!out.advance) {
        drawing::slovnik::Akosti akosti;
        for (const plochy::TextovyZaznam& t : tx) akosti.pridaj_text(t.text);
        if (akosti.rozne()) {
            akosti = {};
            for (const plochy::TextovyZaznam& t : tx)
                if (!v_riadku(t, ine_riadky())) akosti.pridaj_text(t.text);
        }
        if (akosti.rozne()) {
            const QString c = u"výkres "_s + akosti.vyhrada();
            out.figura_chyba = prazdne(out.figura_chyba) ? c : *out.figura_chyba + u"; "_s + c;
        }
        // A grade caption whose value names no grade ("MATERIAL: S3S5J2" in a
        // second title block) beside the grade the part was read with: which
        // one holds, the drawing does not say; both named.
        else if (!prazdne(out.material)) {
            static const py::Re MATERIAL(
                u"\\s*(?:"_s + drawing::slovnik::vzor_popisu_akosti() + u")(?![^\\W\\d_])\\s*[:=]\\s*(\\S.*?)\\s*"_s,
                py::RE_I);
            for (const plochy::TextovyZaznam& t : tx) {
                const QRegularExpressionMatch m = MATERIAL.fullmatch(t.text);
                if (!m.hasMatch() || drawing::slovnik::akost_celeho_textu(hlavicka_zluc_medzery(t.text))) continue;
                const QString c = u"výkres uvádza akosť „"_s + *out.material + u"“ aj „"_s +
                                  hlavicka_zluc_medzery(t.text) + u"“, ktoré akosť neudáva"_s;
                if (hlavicka_zluc_medzery(m.captured(1)) == *out.material) break;
                out.figura_chyba = prazdne(out.figura_chyba) ? c : *out.figura_chyba + u"; "_s + c;
                break;
            }
        }
    }
    // 18. A plate's designation written whole as a text of its own that the
    // part's section agrees with (the title's "PL10" beside a table cell's
    // "PL10*200": the thickness, and the width where it states one) is the
    // same plate, read with it.
    {
        QStringList rovnake;
        {
            const base::figury::BezZapisu len_skuska;
            std::optional<profiles::prierez::Plech> cital;
            for (const std::optional<QString>* p : {&out.profil, &out.nazov})
                if (!cital && !prazdne(*p)) cital = profiles::prierez::najdi_plech(py::strip(**p), true);
            if (cital && cital->hrubka > 0)
                for (const plochy::TextovyZaznam& t : tx) {
                    const QString s = py::strip(t.text);
                    const std::optional<profiles::prierez::Plech> o = profiles::prierez::najdi_plech(s, true);
                    if (!o || o->od != 0 || o->po != s.size() || o->hrubka != cital->hrubka) continue;
                    if (o->sirka && (!cital->sirka || *o->sirka != *cital->sirka)) continue;
                    if (o->dlzka || o->za_pomlckou) continue;
                    rovnake << t.text;
                }
        }
        for (const QString& t : rovnake) base::figury::precitany(t);
    }
    return out;
}

void pocty_skrytych_atributov(const dxf::entities::Document& doc, plochy::Hlavicka& out) {
    std::vector<AtributPeciatky> a;
    for (const drawing::diely::SkrytyAtribut& s : drawing::diely::skryte_pocty(doc))
        a.push_back({s.tag, s.text, drawing::diely::znenie_atributu(s)});
    z_atributov(a, out);
}

}  // namespace flat::kresba
