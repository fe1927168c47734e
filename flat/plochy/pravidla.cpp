/*
 * Small rules over texts, dimensions, views and counts that the caller hands in, each answering
 * with a value or a Slovak message. For an assembly sheet they form a chain: the band under the
 * PART heading is cut out, split into rows, and the rows are read down to the total for the part
 * marks. For a single part, the end views are found first and then left out of the reading order
 * of the others. The count, projection and face messages share small joining helpers. No result is
 * remembered between calls; the function-local statics hold just compiled patterns.
 */
#include "flat/plochy/pravidla.hpp"
#include "flat/plochy/pravidla_detail.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_set>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diery/prierez.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/susedia.hpp"
#include "flat/plochy/texty.hpp"

namespace flat::plochy {

namespace py = base::py;

namespace {

using namespace Qt::StringLiterals;

// Takes long long so that both int counts and the sizes of Qt lists pass without narrowing.
QString plochy_pravidla_cislo(long long n) { return QString::fromStdString(py::int_str(n)); }

}  // namespace

// ---------------------------------------------------------------------------
// The driver of a sheet.

bool _nadpis_designation(const Texty& texty) { return hlava_nazvu(texty) != nullptr; }

// The set answers only whether a position was met before; the order comes from the list, so
// captions 5, 7, 5 give 5, 7.
QStringList _rozne_pozicie(const std::vector<Popiska>& popisky) {
    QStringList poz;
    std::unordered_set<QString> videne;
    for (const Popiska& p : popisky)
        if (videne.insert(p.pozicia).second) poz << p.pozicia;
    return poz;
}

// Positions are compared exactly, case included. With no part lacking a profile the sentence would
// carry an empty list, so it has meaning only when at least one lacks it.
QString _dovod_bez_profilu(const std::vector<CastListu>& casti, const QStringList& s_profilom) {
    QStringList bez;
    for (const CastListu& c : casti)
        if (!s_profilom.contains(c.pozicia)) bez << c.pozicia;
    return u"diely "_s + bez.join(u", "_s) + u" bez popisu profilu"_s;
}

// The number is that of all positions while the list stops at six: eight positions read as 8 with
// six named.
QString text_rozdelenie_nejednoznacne(const QStringList& poz, const QString& dovod) {
    return u"na liste je "_s + plochy_pravidla_cislo(poz.size()) + u" dielov ("_s + poz.mid(0, 6).join(u", "_s) +
           u") — rozdelenie pohľadov nejednoznačné ("_s + dovod + u"), ručne"_s;
}

// ---------------------------------------------------------------------------
// The check of dimension objects against the drawing.

double _najsirsi(const std::vector<Rozsah>& rozsahy) {
    // Starts from the first extent, not from 0; at() throws on an empty list.
    double w = rozsahy.at(0).x1 - rozsahy.at(0).x0;
    for (const Rozsah& r : rozsahy) w = std::max(w, r.x1 - r.x0);
    return w;
}

bool _nesuhlasia(const std::vector<double>& ks, double k0) {
    for (double k : ks)
        if (std::fabs(k / k0 - 1.0) > TOL_REL) return true;
    return false;
}

// Taken by value, so the caller's list stays as it was while the copy is handed on.
double _median(std::vector<double> hodnoty) { return hodnoty.empty() ? 0.0 : py::median(std::move(hodnoty)); }

QString _popisy_merani(const std::vector<Meranie>& merania) {
    QStringList p;
    for (const Meranie& m : merania) p << m.popis;
    return p.join(u"; "_s);
}

bool _ma_c(const std::vector<Meranie>& merania) {
    for (const Meranie& m : merania)
        if (m.znacka == QLatin1String("C")) return true;
    return false;
}

QString popis_prierezu(const QString& profil) { return u"prierez v kresbe sedí s profilom "_s + profil; }

QString popis_pohladov(const QString& profil) { return u"výšky hlavných pohľadov sedia s profilom "_s + profil; }

QString popis_dlzky(double dlzka_kreslena, double L) {
    return u"kreslená dĺžka "_s + py::qfmt_f(dlzka_kreslena, 1) + u" sa rovná L="_s +
           py::qfmt_g(L) + u" z popisu"_s;
}

// ---------------------------------------------------------------------------
// The QUENSAR assembly test.

bool je_peciatka_quensar(const QString& t) { return py::upper(py::strip(t)).startsWith(QLatin1String("MATERIAL LIST FOR")); }

// The heading must be the whole text, whereas the stamp need only begin with its words: "MATERIAL
// LIST FOR 3 ASSEMBLY: K14" is a stamp, "PARTS" is no heading.
bool je_hlavicka_part(const QString& t) { return py::upper(py::strip(t)) == QLatin1String("PART"); }

namespace {

// On the stamp's line, to its right.
bool pri_peciatke(const TextovyZaznam& t, const TextovyZaznam& p) { return std::fabs(t.y - p.y) < 3.0 && t.x > p.x; }

// Like the patterns below, compiled on the first call and kept, so it does not depend on the order
// in which static objects of other files are built.
const py::Re& ZNACKA_ZOSTAVY_RE() {
    static const py::Re re(base::to_q(R"re([A-Za-z]{1,3}\d{1,4})re"));
    return re;
}
// Four digits at most keep the value within 9999, so the later casts to int cannot overflow.
const py::Re& POCET_ZOSTAV_RE() {
    static const py::Re re(base::to_q(R"re(\d{1,4})re"));
    return re;
}
const py::Re& ZNACKA_V_PECIATKE_RE() {
    static const py::Re re(base::to_q(R"re(ASSEMBLY\s*:?\s*(\S+)?)re"), py::RE_I);
    return re;
}
// The group ends at a blank or colon: "FOR 3 ASSEMBLY: K14" gives "3", but "FOR ASSEMBLY: K14"
// gives "ASSEMBLY", which the count reader has to tell from a count.
const py::Re& POCET_V_PECIATKE_RE() {
    static const py::Re re(base::to_q(R"re(MATERIAL LIST FOR\s*([^\s:]+)?)re"), py::RE_I);
    return re;
}
const py::Re& ZNACKA_DIELU_RE() {
    static const py::Re re(base::to_q(R"re([A-Za-z]\w{0,12})re"));
    return re;
}

// The band's limits are multiples of this height; with 0 they would close up and no text could lie
// between them.
double vyska_alebo(double h) { return h != 0.0 ? h : 2.5; }

}  // namespace

// The order of the texts decides, not their distance from the stamp: the first one that fits is
// taken even if another stands nearer.
QString _znacka_pri_peciatke(const Texty& tx, const TextovyZaznam& peciatka) {
    for (const TextovyZaznam& t : tx) {
        if (!pri_peciatke(t, peciatka)) continue;
        const QString s = py::strip(t.text);
        if (ZNACKA_ZOSTAVY_RE().cely(s)) return s;
    }
    return {};
}

std::optional<QString> _znacka_v_peciatke(const QString& text_peciatky) {
    const QRegularExpressionMatch m = ZNACKA_V_PECIATKE_RE().search(text_peciatky);
    std::optional<QString> g = py::grupa(m, 1);
    // An empty group becomes no value, so the answer is either a non-empty mark or none.
    if (g && g->isEmpty()) return std::nullopt;
    return g;
}

Texty _pas_tabulky(const Texty& tx, const TextovyZaznam& hlavicka_part) {
    const double h = vyska_alebo(hlavicka_part.h);
    Texty pas;
    for (const TextovyZaznam& t : tx) {
        const double dy = t.y - hlavicka_part.y;
        // Below the heading means a negative dy. For a height of 2.5 the band runs from 1.25 to
        // 22.5 below it and starts 7.5 to its left, with no limit on the right; the heading
        // itself, at dy 0, falls outside.
        if (-9.0 * h < dy && dy < -0.5 * h && t.x >= hlavicka_part.x - 3.0 * h) pas.push_back(t);
    }
    return pas;
}

// The height must be above 0, or no record ever joins a row. With h = 2.5 the reach is 1.5: of the
// y values 100, 99 and 98.2 the second joins the first, but the third is 1.8 from the row's first
// record and opens a new row, although it is only 0.8 from its neighbour.
std::vector<Texty> _riadky_tabulky(const Texty& pas, double h) {
    Texty zor = pas;
    std::stable_sort(zor.begin(), zor.end(), [](const TextovyZaznam& a, const TextovyZaznam& b) { return a.y > b.y; });
    std::vector<Texty> riadky;
    for (const TextovyZaznam& t : zor) {
        if (!riadky.empty() && std::fabs(riadky.back().front().y - t.y) < 0.6 * h)
            riadky.back().push_back(t);
        else
            riadky.push_back({t});
    }
    // Done only once all rows are complete: until then front() is the record the heights are
    // measured against, afterwards it is the leftmost cell, which is read as the row's mark.
    for (Texty& r : riadky)
        std::stable_sort(r.begin(), r.end(), [](const TextovyZaznam& a, const TextovyZaznam& b) { return a.x < b.x; });
    return riadky;
}

bool _ma_bunku_profilu(const Texty& riadok) {
    // Cell 0 holds the mark and is not asked, so a row of one cell has no section.
    for (size_t i = 1; i < riadok.size(); ++i) {
        QString s = py::strip(riadok[i].text);
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        if (drawing::diery::prierez(s)) return true;
    }
    return false;
}

// Relies on rows given top first. A row without a proper mark or without a section is passed over
// and does not end the table.
QStringList _znacky_dielov(const std::vector<Texty>& riadky) {
    QStringList znacky;
    for (const Texty& r : riadky) {
        if (r.empty()) continue;
        const QString znacka = py::strip(r.front().text);
        // Must come before the mark test, because "TOTAL" itself fits the mark pattern. Rows A1,
        // TOTAL, B2 give only A1.
        if (py::upper(znacka).startsWith(QLatin1String("TOTAL"))) break;
        if (ZNACKA_DIELU_RE().cely(znacka) && _ma_bunku_profilu(r)) znacky << znacka;
    }
    return znacky;
}

// When ASSEMBLY follows FOR directly, the stamp gives no count and the texts beside it are asked.
// A count word in the stamp settles the answer even when it is unreadable: the 0 is returned at
// once and the neighbours are not consulted. So 0 means a count that could not be read, 1 may mean
// that none was written.
int _pocet_pri_peciatke(const Texty& tx, const TextovyZaznam& peciatka) {
    // A stamp written as one text carries its own count ("... FOR 3 ASSEMBLY"),
    // read whole: one that is no count ("FOR 3A", "FOR 12345") is 0.
    if (const std::optional<QString> g = py::grupa(POCET_V_PECIATKE_RE().search(peciatka.text), 1);
        g && !g->startsWith(u"ASSEMBLY"_s, Qt::CaseInsensitive)) {
        const base::figury::Figura f = base::figury::pocet(*g);
        return f.ok() && POCET_ZOSTAV_RE().cely(f.hodnota) ? static_cast<int>(f.pocet) : 0;
    }
    for (const TextovyZaznam& t : tx) {
        if (!pri_peciatke(t, peciatka)) continue;
        const QString s = py::strip(t.text);
        if (!POCET_ZOSTAV_RE().cely(s)) continue;
        if (const std::optional<long long> n = py::parse_int(s)) return static_cast<int>(*n);
    }
    return 1;
}

// The number counts all items, the list shows eight: ten items read as 10, eight marks and an
// ellipsis. With no items the colon is left out too.
QString text_zostava_quensar(const QString& znacka, const QStringList& polozky) {
    QString zoznam;
    if (!polozky.isEmpty()) {
        zoznam = u": "_s + polozky.mid(0, 8).join(u", "_s);
        if (polozky.size() > 8) zoznam += u" …"_s;
    }
    return u"výkres zostavy QUENSAR „"_s + znacka + u"“ s kusovníkom ("_s + plochy_pravidla_cislo(polozky.size()) + u" položiek"_s +
           zoznam +
           u") — zostava nie je diel, NC1 sa robí z výkresov dielov (3. DWG) a z výpalkov jednotlivých položiek"_s;
}

// ---------------------------------------------------------------------------
// The single-part reader.

bool _vlastna_kota(const Kota& k, const std::vector<Rozsah>& rz_c) {
    // Both ends must lie in the same extent, so a dimension running from one view to another
    // belongs to neither. The margin of 2 is in the units of the coordinates; no scale is applied.
    for (const Rozsah& r : rz_c)
        if (std::min(k.a.x, k.b.x) >= r.x0 - 2 && std::max(k.a.x, k.b.x) <= r.x1 + 2 &&
            std::min(k.a.y, k.b.y) >= r.y0 - 2 && std::max(k.a.y, k.b.y) <= r.y1 + 2)
            return true;
    return false;
}

QString _texty_poctov(const std::vector<int>& pocty) {
    QStringList t;
    for (int n : pocty) t << plochy_pravidla_cislo(n);
    return t.join(u", "_s);
}

QString _prve_oznacenie(const Texty& texty) {
    for (const TextovyZaznam& t : texty) {
        const QRegularExpressionMatch m = PROFIL_RE().search(t.text);
        if (m.hasMatch()) return m.captured(0);
    }
    return {};
}

std::vector<double> _vysky_pisma(const Texty& texty) {
    std::vector<double> v;
    for (const TextovyZaznam& t : texty)
        if (t.h != 0.0) v.push_back(t.h);
    // Only zero heights are dropped above, so a NaN can get here; a plain less-than would then not
    // be a valid ordering for the sort.
    std::stable_sort(v.begin(), v.end(), py::nan_last_less);
    return v;
}

std::optional<double> _dosah_podla_pisma(const Texty& texty, double mierka) {
    const std::vector<double> v = _vysky_pisma(texty);
    // The scale divides below, so zero, NaN and infinity are turned away first.
    if (v.empty() || !(mierka != 0.0) || !std::isfinite(mierka)) return std::nullopt;
    const double q = v[v.size() / 2] / 2.5;
    // A middle height of 25 gives q = 10: at scale 1 the reach is 800, at scale 10 the ratio is
    // only 1 and no reach is asked for.
    if (q / mierka > 1.5) return 80.0 * q / mierka;
    return std::nullopt;
}

QString _texty_znakov(const std::vector<std::pair<QString, QString>>& znaky_p) {
    QStringList t;
    // Any letter but E is reported as American.
    for (const auto& [popis, pismeno] : znaky_p)
        t << popis + u" → "_s + (pismeno == QLatin1String("E") ? u"európske"_s : u"americké"_s);
    return t.join(u"; "_s);
}

QString _nazvy_plocha(const QStringList& neurc, const QString& code) {
    const bool m = code == QLatin1String("M");
    QStringList t;
    for (const QString& f : neurc) {
        if (f == QLatin1String("o"))
            t << (m ? u"hornú stenu o"_s : u"hornú pásnicu o"_s);
        else if (f == QLatin1String("u"))
            t << (m ? u"dolnú stenu u"_s : u"spodnú pásnicu u"_s);
        else if (f == QLatin1String("h"))
            t << u"zadnú stenu h"_s;
        else
            t << f;  // no other face letter is given; named as it is
    }
    return t.join(u" ani "_s);
}

int _pocet_oblukov(const Prvky& pohlad) {
    return static_cast<int>(std::count_if(pohlad.begin(), pohlad.end(), [](const Prvok& p) { return p.druh() == 'A'; }));
}

int _pocet_vodorovnych(const std::vector<Kota>& koty) {
    return static_cast<int>(std::count_if(koty.begin(), koty.end(), [](const Kota& k) { return k.vodorovna; }));
}

bool _ma_kruh(const Prvky& pohlad) {
    return std::any_of(pohlad.begin(), pohlad.end(), [](const Prvok& p) { return p.druh() == 'C'; });
}

double _tol_dlzky(bool ma_celkovu, const std::vector<Kota>& koty_hlavneho) {
    // Three horizontal dimensions without an overall one allow 0.25 mm, an overall one 0.15 mm. No
    // horizontal dimension counts as one, so 0.15 is also the least.
    const int n_k = ma_celkovu ? 1 : std::max(1, _pocet_vodorovnych(koty_hlavneho));
    return 0.1 + 0.05 * n_k;
}

namespace {

int potrebne_obluky(const QString& code) { return code == QLatin1String("I") ? 4 : 2; }

}  // namespace

// The drawn extent is brought to millimetres first: at scale 10 a view of 10 by 20 fits b = 100, h
// = 200. A section lying on its side fails here, while _koncove_pohlady accepts it.
bool _prierez_pohlad(const std::vector<Prvky>& sk, const std::vector<Rozsah>& rozsahy, int i, double mierka,
                     double b, double h, const QString& code) {
    const Rozsah& r = rozsahy.at(size_t(i));
    const double w = (r.x1 - r.x0) * mierka, v = (r.y1 - r.y0) * mierka;
    return std::fabs(w - b) <= 1.0 && std::fabs(v - h) <= 1.0 && _pocet_oblukov(sk.at(size_t(i))) >= potrebne_obluky(code);
}

std::vector<int> _koncove_pohlady(const std::vector<Prvky>& sk, const std::vector<Rozsah>& rozsahy, int hlavny,
                                  double mierka, double b, double h, const QString& code) {
    std::vector<int> out;
    if (code != QLatin1String("I") && code != QLatin1String("U")) return out;
    for (int i = 0; i < static_cast<int>(sk.size()); ++i) {
        // A view with a circle may show a hole, and what is returned here is treated as telling
        // nothing about holes, so such a view is kept out of the list.
        if (i == hlavny || _ma_kruh(sk[size_t(i)])) continue;
        const Rozsah& r = rozsahy.at(size_t(i));
        const double w = (r.x1 - r.x0) * mierka, v = (r.y1 - r.y0) * mierka;
        const bool sedi = (std::fabs(w - b) <= 1.0 && std::fabs(v - h) <= 1.0) ||
                          (std::fabs(w - h) <= 1.0 && std::fabs(v - b) <= 1.0);
        if (sedi && _pocet_oblukov(sk[size_t(i)]) >= potrebne_obluky(code)) out.push_back(i);
    }
    return out;
}

// With main view 1, end view 3 and widths 50, 200, 80, 20 for views 0 to 3, the order is 1, 2, 0.
// The main view comes first whatever its width, and equal widths keep their index order.
std::vector<int> _poradie(int n, int hlavny, const std::vector<int>& prierezy, const std::vector<Rozsah>& rozsahy) {
    std::vector<int> ostatne;
    for (int i = 0; i < n; ++i)
        if (i != hlavny && std::find(prierezy.begin(), prierezy.end(), i) == prierezy.end()) ostatne.push_back(i);
    std::stable_sort(ostatne.begin(), ostatne.end(), [&](int a, int b) {
        const Rozsah& ra = rozsahy.at(size_t(a));
        const Rozsah& rb = rozsahy.at(size_t(b));
        return (ra.x1 - ra.x0) > (rb.x1 - rb.x0);
    });
    std::vector<int> out{hlavny};
    out.insert(out.end(), ostatne.begin(), ostatne.end());
    return out;
}

QString text_viac_poctov(const std::vector<int>& pocet_nejasny) {
    return u"výkres uvádza viac počtov kusov ("_s + _texty_poctov(pocet_nejasny) +
           u") a nevedno, ktorý patrí dielu — zapísaný 1 ks, over"_s;
}

QString text_ine_pocty(const std::vector<int>& pocet_ine, int pocet) {
    return u"na výkrese sú aj iné počty ("_s + _texty_poctov(pocet_ine) + u") — použitý "_s + plochy_pravidla_cislo(pocet) +
           u" pri popise dielu, over"_s;
}

QString text_profil_mimo_tabulky(const QString& oznacenie) {
    return u"profil „"_s + oznacenie + u"“ z popisu dielu nie je v tabuľke profilov (chýba rozmer?) — ručne"_s;
}

QString text_premietanie(const std::vector<std::pair<QString, QString>>& znaky_p) {
    return u"premietanie (európske / americké) sa nedá určiť — znaky si odporujú: "_s + _texty_znakov(znaky_p);
}

QString text_neurcene_plochy(const QStringList& neurc, const QString& code) {
    return u"výkres nekreslí skryté hrany a žiadny pohľad neukazuje "_s + _nazvy_plocha(neurc, code) +
           u" — jej diery a výrezy výkres neurčuje, ručne"_s;
}

// The extern declaration in pravidla.hpp gives this constant external linkage; without that
// include it would be private to this file. It is built at program start, so static objects of
// other files must not read it while they are being built.
const QString INFO_KONCOVY_POHLAD = QString::fromUtf8("koncový pohľad (prierez profilu) — dĺžku ani diery neurčuje, vynechaný");

// Adds one warning at most, and the unclear counts win. A list that is present but empty counts as
// absent, so the second case is still tried.
void _varovania_poctov(const Hlavicka& hl, int pocet, QStringList& varovania) {
    if (hl.pocet_nejasny && !hl.pocet_nejasny->empty()) {
        varovania << text_viac_poctov(*hl.pocet_nejasny);
    } else if (hl.pocet_z.value_or(false) && hl.pocet_text && !hl.pocet_text->isEmpty() && hl.pocet_ine &&
               !hl.pocet_ine->empty()) {
        varovania << text_ine_pocty(*hl.pocet_ine, pocet);
    }
}

}  // namespace flat::plochy
