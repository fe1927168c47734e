#include "order/zakazka_kontext/zakazka_kontext.hpp"
#include "order/zakazka_kontext/zakazka_kontext_detail.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "base/figury.hpp"
#include "base/py/medzery.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/slovnik.hpp"
#include "profiles/prierez/plech.hpp"
#include "profiles/core/hustota.hpp"

namespace order::zakazka_kontext {

namespace py = base::py;

namespace {

// The finite value of a number a pattern captured (comma read as a point);
// none for a number beyond the double range.
std::optional<double> zakazka_kontext_zachyt(QString s) {
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return py::parse_finite(s);
}

std::optional<int> cele(const QString& s) {
    const std::optional<long long> v = py::parse_int(s);
    if (!v || *v < 0 || *v > std::numeric_limits<int>::max()) return std::nullopt;
    return int(*v);
}

const QString& ZAKAZKA_KONTEXT_CIS() {
    static const QString s = QStringLiteral(R"(\d+(?:[.,]\d+)?)");
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// Parts-list row cells

double _c(const QString& x) {
    QString s = x;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<double> v = py::parse_finite(s);
    if (!v) throw base::ValueError(QStringLiteral("could not convert string to float: ") + py::repr(x));
    return *v;
}

bool je_znacka(const QString& znacka) {
    static const py::Re pismeno(QStringLiteral("[A-Za-z]")), cislica(QStringLiteral(R"(\d)"));
    const QString t = py::strip(znacka);
    return py::cp_len(t) >= 2 && pismeno.hladaj(t) && cislica.hladaj(t);
}

QStringList _clenovia(const QString& bunka) {
    static const py::Re skupina(QStringLiteral(R"(^(?P<b>.*?[^A-Za-z])(?P<l>[A-Z])(?P<r>(?:\s*\+\s*[A-Z])+)$)"));
    const QRegularExpressionMatch m = skupina.fullmatch(py::strip(bunka));
    if (!m.hasMatch()) return {};
    const QString b = m.captured(QStringLiteral("b"));
    QStringList out{b + m.captured(QStringLiteral("l"))};
    for (QChar c : m.captured(QStringLiteral("r")))
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) out << b + c;
    return out;
}

bool _riadok_znacky(const QStringList& riadok, const QString& znacka) {
    const QString z = py::lower(py::strip(znacka));
    for (qsizetype i = 0; i + 1 < riadok.size(); ++i)
        if (py::lower(py::strip(riadok[i])) == z) return true;
    return false;
}

QStringList _skupina_riadku(const QStringList& riadok, const QString& znacka) {
    for (qsizetype i = 0; i + 1 < riadok.size(); ++i) {
        const QStringList cl = _clenovia(riadok[i]);
        if (cl.contains(znacka)) return cl;
    }
    return {};
}

QString _akost_riadku(const QStringList& r, const QString& znacka) {
    static const py::Re hx(QStringLiteral(R"(HX\s?\d{3})"), py::RE_I);
    const QString z = py::lower(znacka);
    for (qsizetype i = 2; i + 1 < r.size(); ++i) {
        const QString t = py::strip(r[i]);
        if (py::lower(t) == z) continue;
        // A grade in any letter case ("s235jr" is S235JR).
        QString a = drawing::slovnik::akost_z_textu(t);
        if (a.isEmpty() && hx.cely(t)) a = py::upper(py::split(t).join(QString()));
        if (!a.isEmpty()) return a;
    }
    return {};
}

std::pair<std::optional<double>, std::optional<double>> _plech_riadku(const QStringList& r, const QString& znacka) {
    static const py::Re plo(QStringLiteral(R"(^PLO\s?()") + ZAKAZKA_KONTEXT_CIS() + QString::fromUtf8(R"()\s?[xX×*]\s?()") + ZAKAZKA_KONTEXT_CIS() +
                                QStringLiteral(")$"),
                            py::RE_I);
    const QString z = py::lower(znacka);
    for (qsizetype i = 1; i + 1 < r.size(); ++i) {
        const QString t = py::strip(r[i]);
        if (py::lower(t) == z) continue;
        if (const QRegularExpressionMatch m = plo.fullmatch(t); m.hasMatch()) {
            const std::optional<double> s = zakazka_kontext_zachyt(m.captured(1)), h = zakazka_kontext_zachyt(m.captured(2));
            if (s && h) return {h, s};
            continue;  // a number beyond the double range states nothing
        }
        // A plate's designation in the cell, as the one reading reads it
        // ("PL10", "BL 10x200", "Blech 10x200x300", "FL 80x10").
        if (const std::optional<profiles::prierez::Plech> o = profiles::prierez::najdi_plech(t, true))
            return {o->hrubka, o->sirka};
    }
    return {std::nullopt, std::nullopt};
}

namespace {

// The part mark a member of a file's name writes ("31" of "31_PL10-2ks",
// "12" of "Pos12"), its caption dropped; none for a member that is no mark.
std::optional<QString> znacka_clena_mena(const QString& c) {
    static const py::Re ZNACKA(QStringLiteral(R"(^[A-Za-z]{0,3}\d{1,6}[A-Za-z]?$)"));
    // A mark's caption of the one list joined to the mark ("Pos12", "Poz.31",
    // "Item7"): the mark is what follows it.
    static const py::Re POPIS_ZNACKY(QStringLiteral("^(?:") + base::figury::vzor(base::figury::Slovnik::znacka_pred) +
                                         QStringLiteral(R"()\.?(?=\d))"),
                                     py::RE_I);
    if (const QRegularExpressionMatch m = POPIS_ZNACKY.match(c); m.hasMatch()) {
        const QString z = c.mid(m.capturedEnd(0));
        if (ZNACKA.cely(z)) return z;
    }
    if (ZNACKA.cely(c)) return c;
    return std::nullopt;
}

}  // namespace

std::optional<QString> znacka_mena(const QString& stem) {
    const QString meno = py::strip(py::digits_as_ascii(stem));
    if (const std::optional<ZNazvu> n = z_nazvu_suboru(meno)) {
        if (n->znacka) return n->znacka;
        // A name the plate's figures are read from ("PL10", "10-plech-k2")
        // writes no mark of its own.
        if (n->hrubka || n->hrubka_uvedena || n->pocet || n->pocet_chyba || n->hrubka_chyba) return std::nullopt;
    }
    // A whole name is a mark after a mark's caption ("Pos12") or as digits
    // alone ("13", "13a"): letters before its digits ("T30", "PC8") may be
    // a drawing's or a section's name.
    static const py::Re CISLO_ZNACKY(QStringLiteral(R"(^\d{1,6}[A-Za-z]?$)"));
    const std::optional<QString> z = znacka_clena_mena(meno);
    if (!z || (*z == meno && !CISLO_ZNACKY.cely(meno))) return std::nullopt;
    return z;
}

// ---------------------------------------------------------------------------
// Flame-cut file names

std::optional<ZNazvu> z_nazvu_suboru(const QString& stem, std::optional<double> L, std::optional<double> W) {
    static const py::Re PREDPONA(QStringLiteral(R"(^(\d{1,2})(N?)-(.+?)-k(\d{1,4})$)"), py::RE_I);
    static const py::Re PLECH_SLOVO(QString::fromUtf8("plech|blech|sheet|plate|platte|lamier|t[oô]le"), py::RE_I);
    static const py::Re CLENY(QStringLiteral(R"([-_\s]+)"));
    // A thickness's caption of the one list of stated figures ("THK",
    // "Dicke", "Thickness") before the figures of a plate member: it stands
    // for the plate's mark, as the sign "t" does.
    static const QString POPIS_HRUBKY =
        QStringLiteral("(?:") + base::figury::vzor(base::figury::Slovnik::hrubka_pred) + QStringLiteral(")");
    // The plate member: PL, PLT, BL, a thickness's caption or its sign "t"
    // (lower case: "T10" is a tee) and its figures.
    static const py::Re PL_CLEN_VOLNY(
        QStringLiteral("^(?:PLT|PL|BL|") + POPIS_HRUBKY +
            QString::fromUtf8(R"(|(?-i:t))\s?(\d[^xX×]*)(?:[xX×]([^xX×]+)[xX×]([^xX×]+))?$)"),
        py::RE_I);
    static const py::Re POPIS_HRUBKY_CLENA(QStringLiteral("^") + POPIS_HRUBKY + QStringLiteral(R"(\s?(?=\d))"),
                                           py::RE_I);
    // The plate's mark written apart from its thickness ("PL 10 - 2 ks").
    static const py::Re PL_OSOBITNE(QStringLiteral(R"(^(PLT|PL|BL)\s+(?=\d))"), py::RE_I);
    static const py::Re MM_CLEN(QStringLiteral(R"(^(\d+(?:[.,]\d+)?)\s?mm$)"), py::RE_I);
    // A count's figure and its unit written apart ("4 szt", "4 Stück").
    static const py::Re POCET_OSOBITNE(QStringLiteral(R"((?<![\w.,])(\d{1,4})\s+((?:ks|pcs|szt|kus|kusov|)") +
                                           base::figury::vzor(base::figury::Slovnik::pocet_za) +
                                           QStringLiteral(R"()\.?)(?![\w]))"),
                                       py::RE_I);
    static const py::Re P_CLEN(QStringLiteral(R"(^P\s?(\d+(?:[.,]\d+)?)$)"));
    // A member stating a count: its digits and a unit of the one list of
    // stated figures ("2ks", "4pcs", "2x", "3Stk"); a member of a count's
    // shape whose figure is no count ("2,5ks", "1Oks", "12345ks") is named.
    static const py::Re POCET_CLEN(QStringLiteral(R"(^(\d{1,4})\s?(?:ks|pcs|szt|kus|kusov|x|×|)") +
                                       base::figury::vzor(base::figury::Slovnik::pocet_za) + QStringLiteral(R"()\.?$)"),
                                   py::RE_I);
    static const py::Re AKO_POCET_CLEN(QStringLiteral(R"(^[-+]?[0-9½][0-9.,/eE½+Oo]*\s?(?:ks|pcs|szt|kus|kusov|x|×|)") +
                                           base::figury::vzor(base::figury::Slovnik::pocet_za) +
                                           QStringLiteral(R"()\.?$)"),
                                       py::RE_I);
    static const py::Re KS(QStringLiteral(R"((?<![\w.,])(\d{1,4})\s*ks\b)"), py::RE_I);
    static const py::Re ROZMERY_CLEN(QString::fromUtf8(R"(^(\d+(?:[.,]\d+)?)[xX×](\d+(?:[.,]\d+)?)$)"));
    static const py::Re CISLO_CLEN(QStringLiteral(R"(^\d+(?:[.,]\d+)?$)"));

    const auto znacka_clena = [](const QString& c) { return znacka_clena_mena(c); };

    ZNazvu out;
    // The name's digits as every reader of a text reads them ("PL１０" is "PL10").
    QString meno = py::strip(py::digits_as_ascii(stem));
    if (const QRegularExpressionMatch m = PREDPONA.fullmatch(meno); m.hasMatch() && PLECH_SLOVO.hladaj(m.captured(3))) {
        const std::optional<double> t = zakazka_kontext_zachyt(m.captured(1));
        if (t && std::find(STANDARDNE_HRUBKY.begin(), STANDARDNE_HRUBKY.end(), *t) != STANDARDNE_HRUBKY.end()) {
            out.hrubka = *t;
            out.pocet = cele(m.captured(4));
            out.ako = QStringLiteral("predpona");
            out.nerez = !m.captured(2).isEmpty();
            if (out.pocet.value_or(0) < 1)
                out.pocet_chyba =
                    QStringLiteral("„k") + m.captured(4) + QStringLiteral("“ neudáva počet kusov (celé číslo od 1)");
            return out;
        }
    }
    // The prefix form whose count after the k is no count ("10-plech-k1O",
    // "10-plech-k2,5"): its thickness, the count named.
    static const py::Re PREDPONA_ZLA(QStringLiteral(R"(^(\d{1,2})(N?)-(.+?)-k([^\s]+)$)"), py::RE_I);
    static const py::Re CISLICE(QStringLiteral(R"(\d{1,4})"));
    if (const QRegularExpressionMatch m = PREDPONA_ZLA.fullmatch(meno);
        m.hasMatch() && PLECH_SLOVO.hladaj(m.captured(3)) && !CISLICE.cely(m.captured(4))) {
        const std::optional<double> t = zakazka_kontext_zachyt(m.captured(1));
        if (t && std::find(STANDARDNE_HRUBKY.begin(), STANDARDNE_HRUBKY.end(), *t) != STANDARDNE_HRUBKY.end()) {
            out.hrubka = *t;
            out.ako = QStringLiteral("predpona");
            out.nerez = !m.captured(2).isEmpty();
            out.pocet_chyba =
                QStringLiteral("„k") + m.captured(4) + QStringLiteral("“ neudáva počet kusov (celé číslo od 1)");
            return out;
        }
    }
    if (const QRegularExpressionMatch m = PL_OSOBITNE.match(meno); m.hasMatch())
        meno = m.captured(1) + meno.mid(m.capturedEnd(0));
    meno.replace(POCET_OSOBITNE.qre(), QStringLiteral("\\1\\2"));
    QStringList cleny;
    {
        qsizetype od = 0;
        QRegularExpressionMatchIterator it = CLENY.finditer(meno);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedStart(0) > od) cleny << meno.mid(od, m.capturedStart(0) - od);
            od = m.capturedEnd(0);
        }
        if (od < meno.size()) cleny << meno.mid(od);
    }
    std::set<int> pocty;
    int ks_zhod = 0;
    for (QRegularExpressionMatchIterator it = KS.finditer(meno); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        ++ks_zhod;
        if (const std::optional<int> n = cele(m.captured(1))) pocty.insert(*n);
    }
    QStringList texty_poctov;  // the members and runs that state a count, as written
    for (QRegularExpressionMatchIterator it = KS.finditer(meno); it.hasNext();) texty_poctov << it.next().captured(0);
    for (const QString& c : cleny) {
        if (const QRegularExpressionMatch m = POCET_CLEN.fullmatch(c); m.hasMatch()) {
            if (const std::optional<int> n = cele(m.captured(1))) pocty.insert(*n);
            if (!texty_poctov.contains(c)) texty_poctov << c;
        } else if ((AKO_POCET_CLEN.cely(c) || KS.hladaj(c)) && !out.pocet_chyba) {
            // A count with more before it in its member ("4÷2ks") is none.
            out.pocet_chyba = QStringLiteral("„") + c + QStringLiteral("“ neudáva počet kusov (celé číslo od 1)");
        }
    }
    if (pocty.size() == 1 && *pocty.begin() > 0) out.pocet = *pocty.begin();
    else if (pocty.size() > 1 && !out.pocet_chyba)
        out.pocet_chyba = QStringLiteral("uvádza rôzne počty kusov („") + texty_poctov.join(QStringLiteral("“, „")) +
                          QStringLiteral("“)");
    else if (pocty.size() == 1 && !out.pocet_chyba)
        out.pocet_chyba =
            QStringLiteral("„") + texty_poctov.value(0) + QStringLiteral("“ neudáva počet kusov (celé číslo od 1)");
    auto mapa = [&]() -> std::optional<ZNazvu> {
        if (out == ZNazvu()) return std::nullopt;
        return out;
    };
    if (cleny.isEmpty()) return mapa();

    std::optional<double> hrubka;
    QString ako;
    std::vector<std::pair<double, double>> pary;
    std::vector<std::pair<QString, double>> jednotlive;
    std::vector<QString> texty_parov;
    auto v_rozsahu = [](double t) { return 0.5 <= t && t <= 100.0; };
    // The plate member heads the name, or follows a part mark that heads it.
    // A member of the thickness and its "mm" stands for the plate member,
    // also after a plate's word ("Blech 12mm 4 Stück").
    auto plechovy = [&](const QString& c) {
        if (const QRegularExpressionMatch m = MM_CLEN.fullmatch(c); m.hasMatch())
            return QStringLiteral("PL") + m.captured(1);
        return c;
    };
    // A member read by the one reading of plate designations ("PL10",
    // "PL10x200x300", "BL 10x200", "Blech 10x200x300", "FL 80x10"), the
    // thickness's sign standing for the plate's mark ("t10").
    auto podla_citania = [](const QString& c) -> std::optional<profiles::prierez::Plech> {
        QString s = c;
        if (s.startsWith(QLatin1Char('t')) && s.size() > 1 && (s[1].isDigit() || s[1] == QLatin1Char(' ')))
            s = QStringLiteral("PL") + s.mid(1);
        else if (const QRegularExpressionMatch m = POPIS_HRUBKY_CLENA.match(s); m.hasMatch())
            s = QStringLiteral("PL") + s.mid(m.capturedEnd(0));
        std::optional<profiles::prierez::Plech> o = profiles::prierez::plech(s);
        if (o && o->za_pomlckou) o.reset();
        return o;
    };
    auto je_clen = [&](const QString& c) { return podla_citania(c) || PL_CLEN_VOLNY.cely(c); };
    qsizetype hlava = 0;
    if (cleny.size() >= 3 && !je_clen(plechovy(cleny[0])) && (znacka_clena(cleny[0]) || PLECH_SLOVO.cely(cleny[0])) &&
        je_clen(plechovy(cleny[1])))
        hlava = 1;
    // The plate member: its thickness and sizes each read whole; a member
    // whose figures are none ("PL1O", "PL0", "PL10,5,0", "PL10x2OOx300") or
    // whose thickness is no plate's ("PL0,4", "PL250") is named.
    const QString prvy = plechovy(cleny[hlava]);
    // The name's thickness as its plate member writes it, for the texts to
    // be held against (a name of that member alone, "PL10", too).
    std::optional<double> uvedena;
    if (const std::optional<profiles::prierez::Plech> o = podla_citania(prvy); o && v_rozsahu(o->hrubka))
        uvedena = o->hrubka;
    else if (const QRegularExpressionMatch m = PL_CLEN_VOLNY.fullmatch(prvy); m.hasMatch() && !py::grupa(m, 2))
        if (const base::figury::Figura t = base::figury::hrubka(m.captured(1)); t.ok() && v_rozsahu(t.cislo))
            uvedena = t.cislo;
    // What the name states beside its confirmed figures: the thickness it
    // writes held against the texts.
    auto s_uvedenou = [&](std::optional<ZNazvu> z) -> std::optional<ZNazvu> {
        if (!uvedena) return z;
        if (!z) z = ZNazvu{};
        z->hrubka_uvedena = uvedena;
        return z;
    };
    if (const std::optional<profiles::prierez::Plech> o = podla_citania(prvy); o && cleny.size() >= hlava + 2) {
        if (v_rozsahu(o->hrubka)) {
            hrubka = o->hrubka;
            ako = QStringLiteral("PL");
            if (o->sirka && o->dlzka) pary.emplace_back(*o->sirka, *o->dlzka);
        } else {
            out.hrubka_chyba = QStringLiteral("„") + cleny[hlava] +
                               QStringLiteral("“ neudáva hrúbku plechu na pálenie (od 0,5 do 100 mm)");
        }
    } else if (const QRegularExpressionMatch m = PL_CLEN_VOLNY.fullmatch(prvy);
               m.hasMatch() && cleny.size() >= hlava + 2) {
        const base::figury::Figura t = base::figury::hrubka(m.captured(1));
        const std::optional<QString> a = py::grupa(m, 2), b = py::grupa(m, 3);
        const std::optional<base::figury::Figura> fa = a ? std::optional(base::figury::rozmer(*a)) : std::nullopt,
                                                  fb = b ? std::optional(base::figury::rozmer(*b)) : std::nullopt;
        const bool rozmery = !fa || (fa->ok() && fb->ok());
        if (t.ok() && v_rozsahu(t.cislo) && rozmery) {
            // Figures the one reading refuses as a plate's ("PL10x15x300":
            // a thickness over half its width): named in its words.
            const QString v = profiles::prierez::vyhrada_plechu(
                QStringLiteral("PL") + m.captured(1) +
                (a ? QStringLiteral("x") + *a + QStringLiteral("x") + *b : QString()));
            out.hrubka_chyba = !v.isEmpty() ? v
                                            : QStringLiteral("„") + cleny[hlava] +
                                                  QStringLiteral("“ neudáva rozmery plechu (čísla väčšie ako 0)");
        } else if (!t.ok()) {
            out.hrubka_chyba =
                QStringLiteral("„") + cleny[hlava] + QStringLiteral("“ neudáva hrúbku plechu (číslo väčšie ako 0)");
        } else if (!v_rozsahu(t.cislo)) {
            out.hrubka_chyba = QStringLiteral("„") + cleny[hlava] +
                               QStringLiteral("“ neudáva hrúbku plechu na pálenie (od 0,5 do 100 mm)");
        } else {
            out.hrubka_chyba =
                QStringLiteral("„") + cleny[hlava] + QStringLiteral("“ neudáva rozmery plechu (čísla väčšie ako 0)");
        }
    }
    if (!hrubka && cleny.size() >= 3 && ks_zhod == 1)
        if (const QRegularExpressionMatch m = P_CLEN.fullmatch(cleny[0]); m.hasMatch()) {
            const std::optional<double> t = zakazka_kontext_zachyt(m.captured(1));
            bool clen_ks = false;
            for (qsizetype i = 1; i < cleny.size(); ++i) clen_ks = clen_ks || KS.cely(cleny[i]);
            if (t && v_rozsahu(*t) && clen_ks) {
                hrubka = t;
                ako = QStringLiteral("P");
            }
        }
    if (!hrubka && !out.hrubka_chyba && cleny.size() >= hlava + 2 && profiles::prierez::ako_plech(prvy))
        out.hrubka_chyba = profiles::prierez::vyhrada_plechu(prvy);
    if (!hrubka) return s_uvedenou(mapa());
    // A second plate member of another thickness ("PL12-4ks-PL10"): the
    // name states two, both named.
    for (qsizetype i = hlava + 1; i < cleny.size(); ++i)
        if (const QString c = plechovy(cleny[i]); je_clen(c)) {
            const std::optional<profiles::prierez::Plech> o = podla_citania(c);
            const base::figury::Figura t =
                o ? base::figury::Figura{} : base::figury::hrubka(PL_CLEN_VOLNY.fullmatch(c).captured(1));
            if (o ? std::fabs(o->hrubka - *hrubka) < 1e-9 : (t.ok() && std::fabs(t.cislo - *hrubka) < 1e-9)) continue;
            out.hrubka_chyba = QStringLiteral("uvádza rôzne hrúbky plechu („") + cleny[hlava] + QStringLiteral("“, „") +
                               cleny[i] + QStringLiteral("“)");
            return mapa();
        }
    for (qsizetype i = hlava + 1; i < cleny.size(); ++i) {
        if (const QRegularExpressionMatch m = ROZMERY_CLEN.fullmatch(cleny[i]); m.hasMatch()) {
            if (const auto x = zakazka_kontext_zachyt(m.captured(1)), y = zakazka_kontext_zachyt(m.captured(2)); x && y) pary.emplace_back(*x, *y);
        } else if (CISLO_CLEN.cely(cleny[i])) {
            if (const auto x = zakazka_kontext_zachyt(cleny[i])) jednotlive.emplace_back(py::qfmt_g(*x), *x);
        }
    }
    QStringList ok, zle;
    if (L && W && *L != 0 && *W != 0) {
        auto tol = [](double s) { return std::max(1.0, 0.01 * s); };
        auto blizko = [&](double s, double d) { return std::fabs(s - d) <= tol(s); };
        for (const auto& [a, b] : pary) {
            const QString t = py::qfmt_g(a) + QChar(0x00D7) + py::qfmt_g(b);
            if ((blizko(a, *L) && blizko(b, *W)) || (blizko(a, *W) && blizko(b, *L)))
                ok << t;
            else
                zle << t;
        }
        for (const auto& [t, s] : jednotlive)
            if (blizko(s, *L) || blizko(s, *W)) ok << t;
    }
    bool potvrdene = out.pocet.has_value();
    for (const QString& t : ok) potvrdene = potvrdene || t.contains(QChar(0x00D7));
    if (!potvrdene && zle.isEmpty()) return s_uvedenou(out.pocet_chyba ? mapa() : std::nullopt);
    out.hrubka = hrubka;
    out.ako = ako;
    if (hlava == 1) out.znacka = znacka_clena(cleny[0]);
    if (!ok.isEmpty()) out.rozmery_ok = ok;
    if (!zle.isEmpty()) out.rozmery_zle = zle;
    return out;
}

// ---------------------------------------------------------------------------
// Plate size checks and thickness from weight

std::optional<std::pair<double, double>> min_obdlznik(const std::vector<std::pair<double, double>>& body) {
    std::vector<std::pair<double, double>> p;
    p.reserve(body.size());
    for (const auto& [x, y] : body) {
        if (!std::isfinite(x) || !std::isfinite(y)) continue;  // a point that is no number spans nothing
        p.emplace_back(py::round(x, 4), py::round(y, 4));
    }
    std::sort(p.begin(), p.end());
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return std::nullopt;
    auto krizenie = [](const std::pair<double, double>& o, const std::pair<double, double>& a,
                       const std::pair<double, double>& b) {
        return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
    };
    auto polovica = [&](auto zac, auto kon) {
        std::vector<std::pair<double, double>> h;
        for (auto it = zac; it != kon; ++it) {
            while (h.size() >= 2 && krizenie(h[h.size() - 2], h.back(), *it) <= 0) h.pop_back();
            h.push_back(*it);
        }
        return h;
    };
    std::vector<std::pair<double, double>> dolna = polovica(p.begin(), p.end());
    std::vector<std::pair<double, double>> horna = polovica(p.rbegin(), p.rend());
    dolna.pop_back();
    horna.pop_back();
    std::vector<std::pair<double, double>> obal = dolna;
    obal.insert(obal.end(), horna.begin(), horna.end());
    if (obal.size() < 3) return std::nullopt;
    std::optional<double> naj_plocha;
    std::pair<double, double> out{0, 0};
    for (size_t i = 0; i < obal.size(); ++i) {
        const auto& a = obal[i];
        const auto& b = obal[(i + 1) % obal.size()];
        const double dl = std::hypot(b.first - a.first, b.second - a.second);
        if (dl < 1e-9) continue;
        const double ux = (b.first - a.first) / dl, uy = (b.second - a.second) / dl;
        double p0 = std::numeric_limits<double>::infinity(), p1 = -p0, q0 = p0, q1 = -p0;
        for (const auto& [x, y] : obal) {
            const double s = (x - a.first) * ux + (y - a.second) * uy;
            const double t = -(x - a.first) * uy + (y - a.second) * ux;
            p0 = std::min(p0, s);
            p1 = std::max(p1, s);
            q0 = std::min(q0, t);
            q1 = std::max(q1, t);
        }
        const double w = p1 - p0, h = q1 - q0;
        if (!naj_plocha || w * h < *naj_plocha) {
            naj_plocha = w * h;
            out = {std::max(w, h), std::min(w, h)};
        }
    }
    if (!naj_plocha) return std::nullopt;
    return out;
}

bool _sedia_rozmery(const std::optional<std::pair<double, double>>& rozmery, std::optional<double> L,
                    std::optional<double> W, const std::optional<std::pair<double, double>>& alt) {
    if (!rozmery) return false;
    const auto [a, b] = *rozmery;
    auto tol = [](double v) { return std::max(0.6, 0.002 * v); };
    auto skus = [&, a = a, b = b](std::optional<double> d1, std::optional<double> d2) {
        if (!d1 || !d2 || *d1 == 0 || *d2 == 0) return false;
        return (std::fabs(a - *d1) <= tol(a) && std::fabs(b - *d2) <= tol(b)) ||
               (std::fabs(a - *d2) <= tol(a) && std::fabs(b - *d1) <= tol(b));
    };
    if (skus(L, W)) return true;
    if (alt && skus(alt->first, alt->second)) return true;
    return false;
}

std::optional<std::pair<double, double>> hrubka_z_hmotnosti(std::optional<double> hmotnost,
                                                           std::optional<double> plocha) {
    if (!hmotnost || !std::isfinite(*hmotnost) || *hmotnost == 0 || *hmotnost < MIN_HMOTNOST) return std::nullopt;
    if (!plocha || !std::isfinite(*plocha) || *plocha <= 0) return std::nullopt;
    const double t = *hmotnost / (*plocha * profiles::core::HUSTOTA_KG_MM3);
    const double tol = TOL_ZAKLAD + 0.06 / *hmotnost;
    std::optional<double> jedna;
    int kolko = 0;
    for (double h : HRUBKY_Z_HMOTNOSTI)
        if (std::fabs(t - h) / h <= tol) {
            jedna = h;
            ++kolko;
        }
    if (kolko != 1) return std::nullopt;
    return std::make_pair(*jedna, t);
}

}  // namespace order::zakazka_kontext
