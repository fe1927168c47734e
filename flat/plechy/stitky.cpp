#include "flat/plechy/stitky.hpp"
#include "flat/plechy/stitky_detail.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <numeric>
#include <tuple>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/slovnik.hpp"
#include "drawing/diery/diery.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/mriezka.hpp"
#include "flat/plochy/texty.hpp"
#include "profiles/prierez/plech.hpp"

namespace flat::plechy {

namespace py = base::py;
using namespace Qt::StringLiterals;

namespace {

const py::Re& _POZICIA_RE() {
    // Digits with a letter after them, or groups of them joined by "-", ".",
    // "/" or "_" ("4-02"), its letters before them joined so too ("A-12"),
    // as the headings' and the Advance cells' marks: a mark is never cut at
    // its separator.
    static const py::Re re(base::to_q(
        R"re(\d{2,6}[A-Za-z]?|\d{1,6}[A-Za-z]?(?:[-./_]\d{1,6}[A-Za-z]?){1,3}|[A-Za-z]{1,3}[-./_]\d{1,6}[A-Za-z]?(?:[-./_]\d{1,6}[A-Za-z]?){0,3})re"));
    return re;
}

// A label number: comma or point; none when it is no finite number.
std::optional<double> stitky_plechov_cislo(const QString& s) {
    QString c = s;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto v = py::parse_float(c);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}
// A label whose count follows its designation ("P12x150-250 x3", "… 3 Stck",
// "… QTY: 3", "… Pcs 3", "… 3 nos"): the count read whole by the one reading
// of counts (its units before it too), the label the same with its count
// before its designation ("3x P12x150-250"), as a label writes it. None
// where what follows is no count (a grade, a request for mirrored pieces,
// words that change the count) or no count reads from it.
std::optional<QString> pocet_pred_oznacenim(const QString& text) {
    static const py::Re RE(u"\\s*(?P<ozn>"_s + profiles::prierez::vzor_oznacenia(true) + u")\\s+(?P<p>\\S.*?)\\s*"_s,
                           py::RE_I);
    const QRegularExpressionMatch m = RE.fullmatch(text);
    if (!m.hasMatch()) return std::nullopt;
    const QString p = m.captured(u"p"_s);
    if (base::figury::tvar(p) != base::figury::Druh::pocet || base::figury::menia_pocet(p) ||
        base::figury::zrkadlo(p) || base::figury::zrkadlo(p, base::figury::Slovnik::ako_nakreslene))
        return std::nullopt;
    base::figury::Figura f = base::figury::pocet(p);
    if (!f.ok()) f = base::figury::pocet(p, base::figury::jednotky_pred());
    if (!f.ok()) return std::nullopt;
    return QString::number(f.pocet) + u"x "_s + m.captured(u"ozn"_s);
}

// A label's count: its digits as a number, or 0 with the digits kept when
// they are beyond any count.
std::optional<int> stitky_plechov_pocet(const QString& s, QString& pocet_text) {
    pocet_text.clear();
    const auto v = py::parse_int(s);
    if (v && *v >= 0 && *v <= INT_MAX) return int(*v);
    const QString t = py::strip(s);
    // A whole number with zero decimals ("4.0"), read as every count is.
    if (t.contains(u'.') || t.contains(u',')) {
        const base::figury::BezZapisu len_skuska;
        if (const base::figury::Figura f = base::figury::pocet(t); f.ok()) return int(f.pocet);
    }
    if (t.isEmpty() || std::any_of(t.begin(), t.end(), [](QChar c) { return !c.isDigit(); })) return std::nullopt;
    pocet_text = t;
    return 0;
}

// The texts sorted by y for the windows around each label, with the
// position and scale tests made once per text.
struct StitkyPlechovIndexTextov {
    const plochy::Texty& tx;
    std::vector<int> podla_y;
    std::vector<QString> orez;
    std::vector<char> je_poz;
    std::vector<std::optional<QRegularExpressionMatch>> mierka;
    std::vector<char> ako_mierka;  // a line that begins as a scale ("1:…"), read or not
    std::vector<char> ma_cislicu;
    std::vector<char> ako_stitok;  // written as a label is: no position of another label
    explicit StitkyPlechovIndexTextov(const plochy::Texty& t) : tx(t) {
        const int n = int(tx.size());
        podla_y.resize(size_t(n));
        std::iota(podla_y.begin(), podla_y.end(), 0);
        std::stable_sort(podla_y.begin(), podla_y.end(), [&](int a, int b) {
            return py::nan_last_less(tx[size_t(a)].y, tx[size_t(b)].y);
        });
        orez.resize(size_t(n));
        je_poz.resize(size_t(n));
        mierka.resize(size_t(n));
        ako_mierka.resize(size_t(n));
        ma_cislicu.resize(size_t(n));
        ako_stitok.resize(size_t(n));
        // A line written as a scale ("1:…", "0:10", "2:10"): read whole or named.
        static const py::Re ZACIATOK_MIERKY(u"\\s*"_s + plochy::SLOVO_MIERKY() + base::to_q(R"re(\d+\s*:.*)re"),
                                            py::RE_S | py::RE_I);
        for (int i = 0; i < n; ++i) {
            orez[size_t(i)] = py::strip(tx[size_t(i)].text);
            je_poz[size_t(i)] = _je_pozicia(orez[size_t(i)]);
            ma_cislicu[size_t(i)] =
                std::any_of(orez[size_t(i)].begin(), orez[size_t(i)].end(), [](QChar c) { return c.isDigit(); });
            QRegularExpressionMatch m = plochy::_mierka_akost(tx[size_t(i)].text);
            if (m.hasMatch()) mierka[size_t(i)] = m;
            ako_mierka[size_t(i)] = m.hasMatch() || ZACIATOK_MIERKY.cely(tx[size_t(i)].text);
            ako_stitok[size_t(i)] = plochy::ako_stitok(tx[size_t(i)].text);
        }
    }
    // Every text with lo < y < hi (strict).
    template <class F>
    void okno_y(double lo, double hi, F&& f) const {
        auto it = std::upper_bound(podla_y.begin(), podla_y.end(), lo,
                                   [&](double v, int i) { return v < tx[size_t(i)].y; });
        for (; it != podla_y.end() && tx[size_t(*it)].y < hi; ++it)
            if (tx[size_t(*it)].y > lo) f(*it);
    }
};

}  // namespace

// A typographic dash between its groups is its hyphen ("12–1").
bool _je_pozicia(const QString& orezany) { return _POZICIA_RE().cely(base::figury::so_spojovnikom(orezany)); }

plochy::TextovyZaznam zaznam_stitku(const StitokPlechu& st) {
    plochy::TextovyZaznam z{st.t, st.x, st.y, st.rot, st.hgt};
    z.vzad = st.vzad;
    z.dolu = st.dolu;
    return z;
}

std::optional<int> text_za_stitkom(const plochy::Texty& tx, const StitokPlechu& st, double sirka,
                                   const OknoTextov& okno, const std::function<bool(int)>& ber) {
    const plochy::TextovyZaznam z = zaznam_stitku(st);
    std::optional<int> best;
    double best_po = 0.0;
    okno(plochy::okno_v_ramci_textu(z, 0, sirka, -0.6 * st.hgt, 0.6 * st.hgt), [&](int i) {
        if (!ber(i)) return;
        const plochy::VRamciTextu v = plochy::v_ramci_textu(z, tx[size_t(i)].x, tx[size_t(i)].y);
        if (!(std::fabs(v.hore) < 0.6 * st.hgt) || !(v.po > 0 && v.po < sirka)) return;
        if (!best || v.po < best_po || (v.po == best_po && i < *best)) {
            best = i;
            best_po = v.po;
        }
    });
    return best;
}

namespace {

// How far along a label's line its mark is looked for: the nearest text
// within it, the next one within twice it.
double sirka_pozicie(const StitokPlechu& st) { return 0.8 * st.hgt * (double(py::cp_len(st.t)) + 6.0); }

}  // namespace

plochy::Texty texty_stitkov(const plochy::Texty& texty, const plochy::Texty& atributy) {
    plochy::Texty out = texty;
    if (atributy.empty()) return out;
    const base::figury::BezZapisu skusa;
    std::vector<char> vzaty(atributy.size(), 0);
    const auto ber = [&](size_t i) {
        plochy::TextovyZaznam t = atributy[i];
        t.atribut.clear();
        out.push_back(std::move(t));
        vzaty[i] = 1;
    };
    for (size_t i = 0; i < atributy.size(); ++i) {
        plochy::TextovyZaznam t = atributy[i];
        t.atribut.clear();
        if (!stitky_plechov(plochy::Texty{t}).empty()) ber(i);
    }
    const std::vector<StitokPlechu> stitky = stitky_plechov(out);
    std::vector<plochy::Rozsah> body;
    body.reserve(atributy.size());
    for (const plochy::TextovyZaznam& a : atributy) body.push_back({a.x, a.y, a.x, a.y});
    const plochy::MriezkaRozsahov mriezka(body);
    for (const StitokPlechu& st : stitky) {
        const plochy::TextovyZaznam z = zaznam_stitku(st);
        const double sirka = 2.0 * sirka_pozicie(st);
        const plochy::Rozsah o = plochy::okno_v_ramci_textu(z, 0, sirka, -0.6 * st.hgt, 0.6 * st.hgt);
        mriezka.v_okne(o.x0, o.y0, o.x1, o.y1, [&](int i) {
            const plochy::TextovyZaznam& a = atributy[size_t(i)];
            if (vzaty[size_t(i)]) return;
            const plochy::VRamciTextu v = plochy::v_ramci_textu(z, a.x, a.y);
            if (std::fabs(v.hore) < 0.6 * st.hgt && v.po > 0 && v.po < sirka &&
                std::fabs(a.h - st.hgt) <= 0.25 * st.hgt)
                ber(size_t(i));
        });
    }
    return out;
}

double _sirka_stitku(const StitokPlechu& st) {
    double znaky = double(py::cp_len(st.t));
    if (!st.poz.isEmpty()) znaky += double(py::cp_len(st.poz)) + 2.0;
    return 0.6 * st.hgt * znaky;
}

QString _profil_zorvand(const QString& p) {
    static const py::Re SHS(base::to_q(R"re(TR[CČ]TV(\d+(?:\.\d+)?)X(\d+(?:\.\d+)?))re"));
    static const py::Re RHS(base::to_q(R"re(TROBD(\d+(?:\.\d+)?)X(\d+(?:\.\d+)?)X(\d+(?:\.\d+)?))re"));
    static const py::Re PL(base::to_q(R"re(PL(\d+(?:\.\d+)?)X(\d+(?:\.\d+)?))re"));
    QString u = py::upper(p);
    u.replace(QLatin1Char(','), QLatin1Char('.'));
    if (auto m = SHS.fullmatch(u); m.hasMatch())
        return QStringLiteral("SHS") + m.captured(1) + QLatin1Char('x') + m.captured(1) + QLatin1Char('x') + m.captured(2);
    if (auto m = RHS.fullmatch(u); m.hasMatch())
        return QStringLiteral("RHS") + m.captured(1) + QLatin1Char('x') + m.captured(2) + QLatin1Char('x') + m.captured(3);
    if (auto m = PL.fullmatch(u); m.hasMatch()) {
        const auto a = py::parse_float(m.captured(1)), b = py::parse_float(m.captured(2));
        if (a && b && std::isfinite(*a) && std::isfinite(*b))
            return QStringLiteral("PL") + py::qfmt_g(std::min(*a, *b)) + QLatin1Char('*') + py::qfmt_g(std::max(*a, *b));
    }
    return p;
}

std::vector<StitokPlechu> stitky_plechov(const plochy::Texty& texty) {
    std::vector<StitokPlechu> out;
    if (texty.empty()) return out;
    // Every text is tried as a label: a label read is noted whole, never a
    // figure of it ("12" of "3x P12x150-250" is no reading of "Qty: 12").
    // (The labels are noted as the tries end.)
    std::vector<QString> kusy_stitkov;  // the pieces of labels written apart, read with them
    struct Zapis {
        const std::vector<StitokPlechu>& out;
        const std::vector<QString>& kusy;
        ~Zapis() {
            for (const StitokPlechu& st : out) base::figury::precitany(st.t);
            for (const QString& k : kusy) base::figury::precitany(k);
        }
    } zapis{out, kusy_stitkov};
    const base::figury::BezZapisu skusa;
    const StitkyPlechovIndexTextov idx(texty);

    std::optional<int> kus_stitku;  // the label's second piece, no position of it
    double kus_pod = 0.0;           // how far under the label's line its count stands (0: on it)
    std::optional<int> poz_i;       // the text the label's position was read from
    // Of each label read: the text of its position and its second piece.
    std::vector<std::optional<int>> poz_zaznamu, kus_zaznamu;
    std::vector<char> obsadene(texty.size(), 0);  // texts other labels' positions hold
    const OknoTextov okno = [&](const plochy::Rozsah& b, const std::function<void(int)>& f) {
        idx.okno_y(b.y0 - 1e-9, b.y1 + 1e-9, [&](int i) {
            const double x = texty[size_t(i)].x;
            if (b.x0 - 1e-9 <= x && x <= b.x1 + 1e-9) f(i);
        });
    };
    // The first scale line under the label in record order, its scale read
    // whole ("1:1O" is none, and named), and the grade after it.
    auto mierka_pod = [&](StitokPlechu& st) {
        std::optional<int> prvy;
        const plochy::TextovyZaznam z = zaznam_stitku(st);
        // Under the label's count where that stands under the label.
        const double hlbka = 2.5 * st.hgt + kus_pod;
        okno(plochy::okno_v_ramci_textu(z, -2 * st.hgt, 2 * st.hgt, -hlbka, 0), [&](int i) {
            if (!idx.ako_mierka[size_t(i)]) return;
            const auto& q = texty[size_t(i)];
            const plochy::VRamciTextu v = plochy::v_ramci_textu(z, q.x, q.y);
            if (!(0 < -v.hore && -v.hore < hlbka) || !(std::fabs(v.po) < 2 * st.hgt)) return;
            if (!prvy || i < *prvy) prvy = i;
        });
        st.mierka.reset();
        st.akost.clear();
        st.mierka_text.clear();
        if (prvy) {
            const std::optional<QRegularExpressionMatch>& m = idx.mierka[size_t(*prvy)];
            // "1:10" or an enlarging "2:1", the grade after it.
            const QString& riadok = texty[size_t(*prvy)].text;
            const std::optional<base::figury::MierkaVTexte> v = base::figury::mierka_v_texte(riadok);
            const base::figury::Figura f =
                m   ? base::figury::mierka(m->capturedLength(1) ? u"1:"_s + m->captured(1) : m->captured(2) + u":1"_s)
                : v ? v->figura
                    : base::figury::mierka(py::split(riadok).value(0));
            if (m && f.ok()) {
                st.mierka = f.cislo;
                st.akost = py::grupa_alebo(*m, 3);
            } else {
                // Two grades on the line ("1:10 S235JR S355J2") are named as
                // such, through the one grade check.
                drawing::slovnik::Akosti akosti;
                akosti.pridaj_text(texty[size_t(*prvy)].text);
                st.mierka_text = u"riadok mierky „"_s + py::split(texty[size_t(*prvy)].text).join(u' ') + u"“ "_s +
                                 (!f.ok()          ? f.chyba
                                  : akosti.rozne() ? akosti.vyhrada()
                                                   : u"nie je mierka s akosťou (napr. „1:10 S235JR“)"_s);
            }
        }
    };
    auto pozicia = [&](StitokPlechu& st) {
        // The nearest text with a digit to the right on the label's line is
        // where its position stands: the position read whole in the sheet's
        // form ("113", "113-1", "12A"), or a text that is none ("11 3",
        // "113-A"), named. Another label's text is none of them, nor a text
        // another label's position was read from.
        const double sirka = sirka_pozicie(st);
        const auto volny = [&](int i) { return i != kus_stitku && !idx.ako_stitok[size_t(i)] && !obsadene[size_t(i)]; };
        std::optional<int> best = text_za_stitkom(texty, st, sirka, okno, [&](int i) {
            return volny(i) && (idx.je_poz[size_t(i)] || idx.ma_cislicu[size_t(i)]);
        });
        // A position set further along the line (an MTEXT label placed by
        // the length of its formatting codes): the next text on the line
        // within twice the window, when it is a position and nothing stands
        // between.
        if (!best)
            if (const std::optional<int> dalsi = text_za_stitkom(texty, st, 2 * sirka, okno, volny);
                dalsi && idx.je_poz[size_t(*dalsi)])
                best = dalsi;
        poz_i = best;
        st.poz.clear();
        st.poz_text.clear();
        if (best) {
            const QString& t = idx.orez[size_t(*best)];
            if (idx.je_poz[size_t(*best)]) st.poz = t;
            else if (const base::figury::Figura z = base::figury::znacka(t); !z.ok())
                st.poz_text = z.vyhrada();
            else
                st.poz_text =
                    u"„"_s + t +
                    u"“ nie je pozícia štítku (číslice, písmeno za nimi, skupiny spojené „-“, „.“, „/“ či „_“, písmená pred "_s
                    u"nimi tak spojené)"_s;
        }
    };
    auto pozicia_a_mierka = [&](StitokPlechu& st) -> bool {
        pozicia(st);
        mierka_pod(st);
        return true;
    };

    // The label's request for mirrored pieces after its figures: none, the
    // count read whole, or the request named; a tail that asks for none is
    // no label.
    // A grade written first in the tail ("4x P10x120-300 S355J2") is the
    // label's grade (`akost_stitku`), held against its scale line's; a figure
    // after the length other than the length itself ("… -300 x2", "… -300
    // (x 2)") may change the count,
    // so the label is kept with its part manual naming it.
    QString akost_stitku;
    auto zrkadlo = [&akost_stitku](StitokPlechu& st, const QRegularExpressionMatch& m, bool za_v_oznaceni = false) {
        akost_stitku.clear();
        std::optional<QString> zvysok = py::grupa(m, u"zrk"_s);
        // (The length written again after it, "P4x158-5980x5980", is the notation's.)
        if (const std::optional<QString> za = py::grupa(m, u"za"_s);
            !za_v_oznaceni && za && !za->isEmpty() && stitky_plechov_cislo(*za) != std::optional<double>(st.b))
            st.pocet_za = py::strip(m.captured(0).mid(m.capturedEnd(u"ozn"_s) - m.capturedStart(0),
                                                      m.capturedEnd(u"za"_s) - m.capturedEnd(u"ozn"_s)));
        if (zvysok) {
            static const py::Re PRVE(u"^\\s*,?\\s*(\\S+)"_s);
            // A grade of two or three words ("S355 J2", "S355 J2 +N"):
            // words that are one grade as the one reading of grades takes
            // it, nothing of them left over.
            static const py::Re SLOVA[] = {py::Re(u"^\\s*,?\\s*(\\S+\\s+\\S+\\s+\\S+)(?!\\S)"_s),
                                           py::Re(u"^\\s*,?\\s*(\\S+\\s+\\S+)(?!\\S)"_s)};
            for (const py::Re& re : SLOVA) {
                const QRegularExpressionMatch a = re.match(*zvysok);
                if (!a.hasMatch() || !plochy::je_akost_slov(a.captured(1))) continue;
                akost_stitku = py::split(a.captured(1)).join(QString());
                zvysok = zvysok->mid(a.capturedEnd(0));
                break;
            }
            if (const QRegularExpressionMatch a = PRVE.match(*zvysok);
                akost_stitku.isEmpty() && a.hasMatch() && drawing::slovnik::je_akost(a.captured(1)) &&
                drawing::slovnik::akost_z_textu(a.captured(1)) == a.captured(1)) {
                akost_stitku = a.captured(1);
                zvysok = zvysok->mid(a.capturedEnd(0));
            }
            static const py::Re CISLO_ZA(u"^\\s*\\(?\\s*[x×*]\\s*\\d+(?:[.,]\\d+)?\\s*\\)?\\s*$"_s, py::RE_I);
            if (st.pocet_za.isEmpty() && CISLO_ZA.match(*zvysok).hasMatch()) {
                st.pocet_za = py::split(*zvysok).join(u' ');
                zvysok.reset();
            }
        }
        if (!zvysok || py::strip(*zvysok).isEmpty()) return true;
        std::optional<base::figury::Zrkadlo> z = base::figury::zrkadlo(*zvysok, base::figury::Slovnik::zrkadlo, true);
        // Joined to the label's own count ("5x P8x150-250 und spiegelbildlich").
        if (!z) z = base::figury::zrkadlo(m.captured(1) + u"x"_s + *zvysok);
        if (!z) return false;
        st.zrkadlo = z->pocet;
        st.zrkadlo_chyba = z->chyba;
        st.zrkadlo_z_poctu = z->podiel;
        return true;
    };
    // The label's own grade beside its scale line's: the part's grade, or
    // the two named through the one grade check.
    auto akost_k_mierke = [](StitokPlechu& st, const QString& akost) {
        if (akost.isEmpty()) return;
        if (st.akost.isEmpty()) {
            st.akost = akost;
            return;
        }
        drawing::slovnik::Akosti akosti;
        akosti.pridaj(akost, py::split(st.t).join(u' '));
        akosti.pridaj(st.akost);
        if (akosti.rozne() && st.mierka_text.isEmpty())
            st.mierka_text = u"štítok s riadkom mierky "_s + akosti.vyhrada();
    };
    // A plate's thickness read whole ("8", "8 mm"); one that is none ("0")
    // keeps the label, its thickness named.
    auto hrubka = [](StitokPlechu& st, const QString& t) -> std::optional<double> {
        const base::figury::Figura f = base::figury::hrubka(t);
        if (f.ok()) return f.cislo;
        const std::optional<double> v = stitky_plechov_cislo(t);
        if (!v) return std::nullopt;
        st.hrubka_text = f.vyhrada();
        return 0.0;
    };
    // A plate's sizes that are no sizes ("P12x0-250") keep the label, named.
    auto rozmery = [](StitokPlechu& st, const QString& a, const QString& b) {
        for (const QString& t : {a, b})
            if (const base::figury::Figura f = base::figury::rozmer(t); !f.ok() && st.rozmer_text.isEmpty())
                st.rozmer_text = f.vyhrada();
        st.pol_a = base::figury::pol_cislice(a).value_or(0.5);
        st.pol_b = base::figury::pol_cislice(b).value_or(0.5);
    };
    // The thickness, width and length of a label's designation, as the one
    // reading of designations reads it: the length after its dash
    // ("P10x150-250", "Blech 10 x 150 - 250") or as its third figure
    // ("PL10x150x250"). A designation that reading refuses ("P12x0-250",
    // "P1/2x150-250", "P200x150-250") keeps the label by its figures as
    // written, named in that reading's words.
    // Only what the one reading reads where `aj_odmietnute` does not ask.
    auto rozmery_stitku = [&](StitokPlechu& st, QString ozn,
                              bool aj_odmietnute) -> std::optional<std::array<double, 3>> {
        if (ozn.startsWith(QLatin1Char('p'))) ozn[0] = QLatin1Char('P');  // the count before it states a plate
        const std::optional<profiles::prierez::Plech> o = profiles::prierez::plech(ozn);
        if (o && !o->plochac && o->sirka && o->dlzka.has_value() != o->za_pomlckou.has_value()) {
            st.pol_a = base::figury::pol_cislice(o->sirka_zapis).value_or(0.5);
            st.pol_b = base::figury::pol_cislice(o->dlzka ? o->dlzka_zapis : o->za_pomlckou_zapis).value_or(0.5);
            return std::array<double, 3>{o->hrubka, *o->sirka, o->dlzka ? *o->dlzka : *o->za_pomlckou};
        }
        if (!aj_odmietnute) return std::nullopt;
        static const QRegularExpression figura(u"\\d+(?:[.,]\\d+)?"_s);
        QStringList f;
        for (QRegularExpressionMatchIterator it = figura.globalMatch(ozn); it.hasNext();) f << it.next().captured(0);
        if (f.size() < 3) return std::nullopt;
        const auto hr = hrubka(st, f[0]), a = stitky_plechov_cislo(f[1]), b = stitky_plechov_cislo(f[2]);
        if (!hr || !a || !b) return std::nullopt;
        rozmery(st, f[1], f[2]);
        if (st.hrubka_text.isEmpty() && st.rozmer_text.isEmpty()) {
            st.rozmer_text = profiles::prierez::vyhrada_plechu(ozn);
            if (st.rozmer_text.isEmpty())
                st.rozmer_text = u"„"_s + py::strip(ozn) + u"“ neudáva hrúbku, šírku a dĺžku plechu"_s;
        }
        return std::array<double, 3>{*hr, *a, *b};
    };
    // A label's count written as a text of its own ("4x" and, on its line
    // at its height, "P10x120-300" beginning within its length and four
    // heights): the two are the label.
    auto druhy_kus = [&](const plochy::TextovyZaznam& rec) -> std::optional<int> {
        if (rec.rot != 0 || !(rec.h > 0) || base::figury::tvar(py::strip(rec.text)) != base::figury::Druh::pocet)
            return std::nullopt;
        std::optional<int> best;
        idx.okno_y(rec.y - 0.2 * rec.h, rec.y + 0.2 * rec.h, [&](int i) {
            const plochy::TextovyZaznam& q = texty[size_t(i)];
            const double dx = q.x - rec.x;
            if (q.rot != 0 || !(std::fabs(q.h - rec.h) <= 0.2 * rec.h) || !(dx > 0) ||
                !(dx <= (double(py::cp_len(rec.text)) + 4.0) * rec.h))
                return;
            if (!best || dx < texty[size_t(*best)].x - rec.x) best = i;
        });
        return best;
    };
    // A label's count written under its designation, at its start and
    // height ("P12x150-250" over "3x"): the one count text there, itself no
    // first piece of a label on its own line, is the label's count.
    auto kus_pod_oznacenim = [&](const plochy::TextovyZaznam& rec) -> std::optional<int> {
        if (rec.rot != 0 || !(rec.h > 0) || !plochy::_stitok_plechu2(u"1x "_s + py::strip(rec.text)).hasMatch())
            return std::nullopt;
        std::optional<int> best;
        int pocet = 0;
        idx.okno_y(rec.y - 2.0 * rec.h, rec.y - 0.8 * rec.h, [&](int i) {
            const plochy::TextovyZaznam& q = texty[size_t(i)];
            if (q.rot != 0 || !(std::fabs(q.h - rec.h) <= 0.2 * rec.h) || !(std::fabs(q.x - rec.x) <= 0.5 * rec.h) ||
                base::figury::tvar(idx.orez[size_t(i)]) != base::figury::Druh::pocet)
                return;
            ++pocet;
            best = i;
        });
        if (pocet != 1 || druhy_kus(texty[size_t(*best)])) return std::nullopt;
        return best;
    };
    std::vector<char> je_stitok(texty.size(), 0);  // texts a label was read from, its pieces too
    // A label stands where its text does, as high and turned as it.
    const auto na_mieste = [](StitokPlechu& st, const plochy::TextovyZaznam& rec) {
        st.x = rec.x;
        st.y = rec.y;
        st.hgt = rec.h != 0.0 && std::isfinite(rec.h) ? rec.h : 3.0;
        st.rot = rec.rot;
        st.vzad = rec.vzad;
        st.dolu = rec.dolu;
    };
    for (const auto& rec : texty) {
        const size_t ri = size_t(&rec - texty.data());
        StitokPlechu st;
        st.t = rec.text;
        kus_stitku.reset();
        kus_pod = 0.0;
        poz_i.reset();
        if (const std::optional<int> k = druhy_kus(rec))
            if (plochy::_stitok_plechu2(py::strip(rec.text) + u" "_s + idx.orez[size_t(*k)]).hasMatch()) {
                st.t = py::strip(rec.text) + u" "_s + idx.orez[size_t(*k)];
                kus_stitku = *k;
            }
        if (!kus_stitku && !plochy::_stitok_plechu2(rec.text).hasMatch())
            if (const std::optional<int> k = kus_pod_oznacenim(rec)) {
                st.t = idx.orez[size_t(*k)] + u" "_s + py::strip(rec.text);
                kus_stitku = *k;
                kus_pod = rec.y - texty[size_t(*k)].y;
            }
        na_mieste(st, rec);
        if (!std::isfinite(st.x) || !std::isfinite(st.y)) continue;
        if (auto m = plochy::_STITOK_PLECHU_RE().match(st.t); m.hasMatch()) {
            const auto hr = hrubka(st, m.captured(1)), a = stitky_plechov_cislo(m.captured(2)),
                       b = stitky_plechov_cislo(m.captured(3));
            const auto n = stitky_plechov_pocet(m.captured(4), st.pocet_text);
            if (!hr || !a || !b || !n) continue;
            st.druh = StitokPlechu::Druh::Plech1;
            rozmery(st, m.captured(2), m.captured(3));
            st.hr = *hr;
            st.a = *a;
            st.b = *b;
            st.n = *n;
            st.akost = py::grupa_alebo(m, 5);
            // A figure stated after the grade is held against the label's:
            // its thickness again ("t=8") is read, another thickness, a
            // count, a diameter or a mark there is named.
            if (const QString za = py::strip(st.t.mid(m.capturedEnd(0))); !za.isEmpty())
                if (const std::optional<base::figury::Druh> d = base::figury::tvar(za)) {
                    const base::figury::Figura f =
                        *d == base::figury::Druh::hrubka ? base::figury::hrubka(za) : base::figury::Figura{};
                    if (*d != base::figury::Druh::hrubka || !f.ok() || std::fabs(f.cislo - st.hr) > 1e-9)
                        st.za_akostou = za;
                }
            // The notation states no scale; a grade line under the label
            // ("1:1 S235JR") states the grade again: held against the label's,
            // two grades named.
            StitokPlechu pod = st;
            mierka_pod(pod);
            if (!pod.akost.isEmpty() && !st.akost.isEmpty()) {
                drawing::slovnik::Akosti akosti;
                akosti.pridaj(st.akost, py::split(st.t).join(u' '));
                akosti.pridaj(pod.akost);
                if (akosti.rozne()) st.mierka_text = u"štítok s riadkom mierky "_s + akosti.vyhrada();
            }
            out.push_back(std::move(st));
            je_stitok[ri] = 1;
            poz_zaznamu.emplace_back();
            kus_zaznamu.emplace_back();
            continue;
        }
        // The count after the designation read as written before it.
        const QString pred = pocet_pred_oznacenim(py::strip(st.t)).value_or(st.t);
        if (auto m = plochy::_stitok_plechu2(pred); m.hasMatch()) {
            const auto n = stitky_plechov_pocet(m.captured(1), st.pocet_text);
            // A designation the one reading refuses is named whole, the
            // figure after it too ("PL1/2x150x250").
            QString ozn = m.captured(u"ozn"_s);
            const bool cely = m.capturedStart(u"za"_s) >= 0 && !rozmery_stitku(st, ozn, false);
            if (cely) ozn = pred.mid(m.capturedStart(u"ozn"_s), m.capturedEnd(u"za"_s) - m.capturedStart(u"ozn"_s));
            const std::optional<std::array<double, 3>> f = rozmery_stitku(st, ozn, true);
            if (!f || !n) continue;
            st.hr = (*f)[0];
            st.a = (*f)[1];
            st.b = (*f)[2];
            if (!zrkadlo(st, m, cely)) continue;
            st.druh = StitokPlechu::Druh::Plech2;
            st.n = st.pocet_za.isEmpty() ? *n : 0;
            if (!pozicia_a_mierka(st)) continue;
            akost_k_mierke(st, akost_stitku);
            if (kus_stitku) kusy_stitkov.insert(kusy_stitkov.end(), {rec.text, texty[size_t(*kus_stitku)].text});
            out.push_back(std::move(st));
            je_stitok[ri] = 1;
            if (kus_stitku) je_stitok[size_t(*kus_stitku)] = 1;
            poz_zaznamu.push_back(poz_i);
            kus_zaznamu.push_back(kus_stitku);
            continue;
        }
        if (auto m = plochy::_STITOK_PROFILU_RE().fullmatch(st.t); m.hasMatch()) {
            const QString meno = _profil_zorvand(m.captured(2));
            bool znamy = drawing::diery::prierez(meno).has_value();
            if (!znamy) znamy = drawing::diery::dstv_name(meno).kod != QStringLiteral("?");
            if (!znamy) continue;
            const auto n = stitky_plechov_pocet(m.captured(1), st.pocet_text);
            const auto L = stitky_plechov_cislo(m.captured(3));
            if (!n || !L || !zrkadlo(st, m)) continue;
            st.druh = StitokPlechu::Druh::Profil;
            st.profil = meno;
            st.L = *L;
            st.a = *L;
            st.n = *n;
            if (!pozicia_a_mierka(st)) continue;
            akost_k_mierke(st, akost_stitku);
            out.push_back(std::move(st));
            je_stitok[ri] = 1;
            poz_zaznamu.push_back(poz_i);
            kus_zaznamu.push_back(kus_stitku);
        }
    }
    // A position text on the lines of two labels (a tall label reaching over
    // the next one's line) is the position of the label whose text it
    // follows nearest: by the end of the label's text, not its insertion
    // point. The others look again past the texts the labels hold; where no
    // label is plainly nearest, each of them is named with the text. A text
    // written as a label that reads as none ("1Ox P12x150-250") holds its
    // position too: the label reader names it under that mark.
    const size_t precitanych = out.size();
    std::vector<StitokPlechu> neprecitane;
    for (size_t i = 0; i < texty.size() && precitanych > 0; ++i) {
        if (!idx.ako_stitok[i] || je_stitok[i]) continue;
        const plochy::TextovyZaznam& rec = texty[i];
        if (!std::isfinite(rec.x) || !std::isfinite(rec.y)) continue;
        StitokPlechu st;
        st.t = idx.orez[i];
        na_mieste(st, rec);
        kus_stitku.reset();
        pozicia(st);
        if (!poz_i) continue;
        neprecitane.push_back(std::move(st));
        poz_zaznamu.push_back(poz_i);
        kus_zaznamu.emplace_back();
    }
    const auto stitok = [&](size_t k) -> const StitokPlechu& {
        return k < precitanych ? out[k] : neprecitane[k - precitanych];
    };
    const auto odstup = [&](size_t k, int i) {
        const StitokPlechu& st = stitok(k);
        const plochy::VRamciTextu v = plochy::v_ramci_textu(zaznam_stitku(st), texty[size_t(i)].x, texty[size_t(i)].y);
        return std::fabs(v.po - 0.6 * st.hgt * double(py::cp_len(st.t))) + std::fabs(v.hore);
    };
    for (int kolo = 0; kolo < 4; ++kolo) {
        std::map<int, std::vector<size_t>> kto;
        for (size_t k = 0; k < poz_zaznamu.size(); ++k)
            if (poz_zaznamu[k]) kto[*poz_zaznamu[k]].push_back(k);
        bool zmena = false;
        std::fill(obsadene.begin(), obsadene.end(), 0);
        for (const auto& [i, ks] : kto) obsadene[size_t(i)] = 1;
        for (auto& zaznam : kto) {
            const int i = zaznam.first;
            std::vector<size_t>& ks = zaznam.second;
            // (One label written twice over itself is no other label.)
            const auto ten_isty = [&](size_t a, size_t b) {
                const StitokPlechu &sa = stitok(a), &sb = stitok(b);
                return sa.t == sb.t && sa.x == sb.x && sa.y == sb.y && sa.rot == sb.rot;
            };
            if (std::all_of(ks.begin(), ks.end(), [&](size_t k) { return ten_isty(k, ks.front()); })) continue;
            zmena = true;
            std::stable_sort(ks.begin(), ks.end(), [&](size_t a, size_t b) { return odstup(a, i) < odstup(b, i); });
            const bool jasne = kolo < 3 && odstup(ks[1], i) - odstup(ks[0], i) > stitok(ks[0]).hgt;
            if (jasne) {
                for (size_t q = 1; q < ks.size(); ++q) {
                    if (ks[q] >= precitanych) {
                        poz_zaznamu[ks[q]].reset();
                        continue;
                    }
                    kus_stitku = kus_zaznamu[ks[q]];
                    pozicia(out[ks[q]]);
                    poz_zaznamu[ks[q]] = poz_i;
                    if (poz_i) obsadene[size_t(*poz_i)] = 1;
                }
                continue;
            }
            QStringList mena;
            for (size_t k : ks) mena << u"„"_s + py::split(stitok(k).t).join(u' ') + u"“"_s;
            for (size_t k : ks) {
                poz_zaznamu[k].reset();
                if (k >= precitanych) continue;
                out[k].poz.clear();
                out[k].poz_text = u"„"_s + idx.orez[size_t(i)] + u"“ stojí na riadku štítkov "_s +
                                  mena.join(u" aj "_s) + u" — ktorého štítku je, sa určiť nedá"_s;
            }
        }
        if (!zmena) break;
    }
    return out;
}

PridelPohladov _pohlady_profilov(const std::vector<StitokPlechu>& stitky, const std::vector<plochy::Prvky>& sk,
                                 const std::vector<plochy::Rozsah>& rz) {
    PridelPohladov out;
    std::vector<int> prof;
    for (int k = 0; k < int(stitky.size()); ++k)
        if (!stitky[size_t(k)].profil.isEmpty()) prof.push_back(k);
    const std::size_t n = std::min(sk.size(), rz.size());
    for (std::size_t j = 0; j < n; ++j) {
        const plochy::Rozsah& r = rz[j];
        std::optional<int> best;
        std::tuple<bool, bool, double> best_kluc{};
        for (int k : prof) {
            const StitokPlechu& s = stitky[size_t(k)];
            if (!(r.x0 - 10 * s.hgt <= s.x && s.x <= r.x1 + 2 * s.hgt)) continue;
            const double vzd = s.y >= r.y1 ? s.y - r.y1 : s.y <= r.y0 ? (r.y0 - s.y) * 1.2 : 0.0;
            const bool sedi = s.mierka && *s.mierka != 0.0 && s.L != 0.0 &&
                              std::fabs((r.x1 - r.x0) * *s.mierka - s.L) <= std::max(2.0, 0.005 * s.L);
            const std::tuple<bool, bool, double> kluc{!sedi, sedi && s.y < r.y1, vzd};
            if (!best || kluc < best_kluc) {
                best = k;
                best_kluc = kluc;
            }
        }
        if (!best) continue;
        if (std::get<2>(best_kluc) <= 60 * stitky[size_t(*best)].hgt) out[*best].push_back(int(j));
    }
    return out;
}

PridelPohladov _pohlady_podla_koty(const std::vector<StitokPlechu>& stitky, const std::vector<plochy::Prvky>& sk,
                                   const std::vector<plochy::Rozsah>& rz, const std::vector<plochy::Kota>& koty) {
    PridelPohladov out;
    std::vector<int> prof;
    for (int k = 0; k < int(stitky.size()); ++k)
        if (!stitky[size_t(k)].profil.isEmpty() && stitky[size_t(k)].L != 0.0) prof.push_back(k);
    if (prof.empty()) return out;
    const std::size_t n = std::min(sk.size(), rz.size());
    for (std::size_t j = 0; j < n; ++j) {
        const plochy::Rozsah& r = rz[j];
        std::vector<double> hodn;
        for (const plochy::Kota& k : koty)
            if (k.vodorovna && std::fabs(std::min(k.a.x, k.b.x) - r.x0) <= 1.0 &&
                std::fabs(std::max(k.a.x, k.b.x) - r.x1) <= 1.0)
                hodn.push_back(k.hodnota);
        if (hodn.empty()) continue;
        std::vector<int> kand;
        for (int k : prof) {
            const StitokPlechu& s = stitky[size_t(k)];
            if (std::none_of(hodn.begin(), hodn.end(), [&](double h) { return std::fabs(s.L - h) <= 1.0; })) continue;
            if (r.x0 - 10 * s.hgt <= s.x && s.x <= r.x1) kand.push_back(k);
        }
        if (kand.empty()) continue;
        const double m = (r.y0 + r.y1) / 2;
        std::vector<int> nad;
        for (int k : kand)
            if (stitky[size_t(k)].y > m) nad.push_back(k);
        const std::vector<int>& z = nad.empty() ? kand : nad;
        int best = z.front();
        for (int k : z)
            if (std::fabs(stitky[size_t(k)].y - m) < std::fabs(stitky[size_t(best)].y - m)) best = k;
        out[best].push_back(int(j));
    }
    return out;
}

}  // namespace flat::plechy
