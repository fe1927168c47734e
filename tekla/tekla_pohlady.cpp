#include "tekla/tekla_pohlady.hpp"
#include "tekla/tekla_pohlady_detail.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <set>
#include <utility>

#include <QHash>

#include "base/figury.hpp"
#include "base/zhluky.hpp"
#include "base/py/pynum.hpp"
#include "base/py/medzery.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/bloky_na_miesto.hpp"
#include "drawing/poistka.hpp"
#include "drawing/slovnik.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tags/errors.hpp"
#include "dxf/entities/mtext.hpp"
#include "dxf/tools/dimension.hpp"
#include "dxf/tools/hatch.hpp"
#include "tekla/tekla_anonym.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace tekla {

namespace {

constexpr auto TEKLA_POHLADY_UNI = QRegularExpression::UseUnicodePropertiesOption;

QRegularExpression tekla_pohlady_re(const char* vzor, QRegularExpression::PatternOptions o = TEKLA_POHLADY_UNI) {
    QRegularExpression r(QString::fromUtf8(vzor), o | TEKLA_POHLADY_UNI);
    r.optimize();
    return r;
}

bool tekla_pohlady_cele(const QRegularExpression& r, const QString& t) {
    const QRegularExpressionMatch m =
        r.match(t, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    return m.hasMatch() && m.capturedEnd(0) == t.size();
}

}  // namespace

// ---------------------------------------------------------------------------
// Patterns and tables

const QRegularExpression& _NUM() {
    static const QRegularExpression r = tekla_pohlady_re("\\A\\d+(?:[.,]\\d+)?\\z");
    return r;
}
const QRegularExpression& ZNACKA_DIERY() {
    // A count before the D may stand with its sign and blanks ("4 x D 5,5",
    // "4 X D 22"), or apart as the text's first figure or the first after a
    // separator ("4 D 5,5": symboly_dier::figury_dier).
    static const QRegularExpression r = tekla_pohlady_re(
        "\\bD\\d|(?:^|\\s)f\\s*\\d|\\*D\\d|\\d\\s*[*xX\\x{00d7}]\\s*(?:D|f)\\s*\\d|(?:^|[,;(])\\s*\\d+\\s+(?:D|f)\\s*\\d");
    return r;
}
const QRegularExpression& ZNACKA_POS() {
    static const QRegularExpression r = tekla_pohlady_re("Pos\\.");
    return r;
}
namespace {

// The position of a part mark from `slova` on: the whole token after the
// position word ("Pos. 1001", "Pos.1001", "Pos: 1001", "Pos.: 1001",
// "Poz.1001", "POS 1001"), after any other word ("Teil 1001", "Nr. 1001")
// or alone ("1001"); the index past it, or none (a position word with
// nothing after it).
std::optional<std::pair<QString, qsizetype>> pozicia_znacky(const QStringList& slova, qsizetype od) {
    if (od >= slova.size()) return std::nullopt;
    static const QRegularExpression slovo(QStringLiteral("^\\p{L}+\\.?:?$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    QString poz;
    qsizetype za = od + 1;
    const QString zvysok = slova.mid(od).join(QLatin1Char(' '));
    if (const QRegularExpressionMatch m = drawing::slovnik::POZICIA_RE().match(zvysok); m.hasMatch()) {
        // The mark read whole, as every reader reads it after its caption:
        // one a blank splits ("Pos. 12 A", "Pos. 12 / 1") is no mark this
        // reading takes (the view is named with its text), not part 12.
        const QString cela = drawing::slovnik::znacka_pozicie(zvysok, m);
        if (cela != m.captured(1) && !base::figury::znacka(cela).ok()) return std::nullopt;
        poz = cela;
        // The words the position word and its mark took.
        za = od + base::py::split(zvysok.left(m.capturedStart(1) + cela.size())).size();
    } else if (slovo.match(slova[od]).hasMatch() && od + 1 < slova.size()) {
        poz = slova[od + 1];
        za = od + 2;
    } else {
        poz = slova[od];
    }
    // A position word with nothing after it is no position ("Pos.", "Pos:"),
    // nor are its signs alone.
    static const QRegularExpression znak(QStringLiteral("[\\p{L}\\p{N}]"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    if (!znak.match(poz).hasMatch() ||
        ((poz.endsWith(QLatin1Char('.')) || poz.endsWith(QLatin1Char(':'))) && slovo.match(poz).hasMatch()))
        return std::nullopt;
    // Its number sign is no part of the mark ("Pos.: #1001" is mark 1001).
    if (const base::figury::Figura f = base::figury::znacka(poz); f.ok()) poz = f.znacka;
    return std::pair{poz, za};
}

bool je_cislo(const QString& t) { return tekla_pohlady_cele(_NUM(), t); }

}  // namespace

std::optional<ZnackaDielu> citaj_znacku_dielu(const QString& text) {
    // "HEA400...2000": the ellipsis parts the words it is glued to.
    QString t = text;
    t.replace(QLatin1String("..."), QLatin1String(" ... "));
    QStringList slova = base::py::split(t);
    if (slova.size() < 3) return std::nullopt;
    ZnackaDielu out;
    // The position first ("Pos. 1001 - HEA400 - 2000"): only after its word.
    qsizetype zac = 0;
    if (drawing::slovnik::POZICIA_RE().match(slova.join(QLatin1Char(' '))).hasMatch()) {
        if (const auto p = pozicia_znacky(slova, 0)) {
            out.pozicia = p->first;
            zac = p->second;
            if (zac < slova.size() && (slova[zac] == QStringLiteral("-") || slova[zac] == QStringLiteral("\u2013")))
                ++zac;
        } else {
            return std::nullopt;
        }
    }
    // The length after its separator: "...", "L=", a dash, an "x"; the first
    // kind the mark writes, its last place (a section's own figures stand
    // before it: "L 80 x 80 x 8 x 1100").
    static const QRegularExpression l_rovna(QStringLiteral("^[Ll]=(.*)$"));
    const QStringList druhy[] = {{QStringLiteral("...")},
                                 {},
                                 {QStringLiteral("-"), QStringLiteral("\u2013")},
                                 {QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("\u00d7")}};
    qsizetype sep = -1, dlzka = -1;
    for (int k = 0; k < 4 && sep < 0; ++k)
        for (qsizetype i = slova.size() - 1; i > zac; --i) {
            if (k == 1) {
                const QRegularExpressionMatch m = l_rovna.match(slova[i]);
                if (!m.hasMatch()) continue;
                if (!m.captured(1).isEmpty() && je_cislo(m.captured(1))) {
                    sep = dlzka = i;
                    break;
                }
                if (m.captured(1).isEmpty() && i + 1 < slova.size() && je_cislo(slova[i + 1])) {
                    sep = i, dlzka = i + 1;
                    break;
                }
                continue;
            }
            // A dash or an "x" parts a section of one word from its length
            // ("PL 10 x 200" is a plate's own figures).
            if (druhy[k].contains(slova[i]) && i + 1 < slova.size() && je_cislo(slova[i + 1]) &&
                (k == 0 || i == zac + 1)) {
                sep = i, dlzka = i + 1;
                break;
            }
        }
    if (sep < 0) return std::nullopt;
    out.profil = slova.mid(zac, sep - zac).join(QLatin1Char(' '));
    if (out.profil.isEmpty()) return std::nullopt;
    out.dlzka = sep == dlzka ? l_rovna.match(slova[sep]).captured(1) : slova[dlzka];
    qsizetype za = dlzka + 1;
    if (za < slova.size() && (slova[za] == QStringLiteral("-") || slova[za] == QStringLiteral("\u2013"))) ++za;
    if (out.pozicia.isEmpty()) {
        const auto p = pozicia_znacky(slova, za);
        if (!p) return std::nullopt;
        out.pozicia = p->first;
        za = p->second;
    }
    out.zvysok = slova.mid(za);
    return out;
}

std::optional<double> _uhol_textu(const QString& text) {
    // The one reading of an angle's figure; here only a text that writes its
    // degree sign is one (a bare "30" in a block is a dimension's).
    if (!text.contains(u'°') && !text.contains(QLatin1String("%%d"), Qt::CaseInsensitive)) return std::nullopt;
    const base::figury::Figura f = base::figury::uhol(text);
    if (!f.ok()) return std::nullopt;
    return f.cislo;
}

bool je_std_mierka(double s) { return std::find(_STD_MIERKY.begin(), _STD_MIERKY.end(), s) != _STD_MIERKY.end(); }

std::optional<double> _STUPANIE(int m) {
    static constexpr std::pair<int, double> T[] = {
        {3, 0.5},  {4, 0.7},  {5, 0.8},  {6, 1.0},  {8, 1.25}, {10, 1.5}, {12, 1.75}, {14, 2.0}, {16, 2.0}, {18, 2.5},
        {20, 2.5}, {22, 2.5}, {24, 3.0}, {27, 3.0}, {30, 3.5}, {33, 3.5}, {36, 4.0},  {42, 4.5}, {48, 5.0}};
    for (const auto& [k, v] : T)
        if (k == m) return v;
    return std::nullopt;
}

std::optional<double> _DIN934_S(int m) {
    static constexpr std::pair<int, double> T[] = {{5, 8},   {6, 10},  {8, 13},  {10, 17}, {12, 19},
                                                   {14, 22}, {16, 24}, {18, 27}, {20, 30}, {22, 32},
                                                   {24, 36}, {27, 41}, {30, 46}, {33, 50}, {36, 55}};
    for (const auto& [k, v] : T)
        if (k == m) return v;
    return std::nullopt;
}

bool znacka_zavitu(const QString& text) {
    for (const base::figury::Figura& f : base::figury::zavity(text))
        if (f.ok() && f.cislo == std::floor(f.cislo) && f.cislo < 100 && _STUPANIE(static_cast<int>(f.cislo)))
            return true;
    return false;
}

TPohladPtr najdi_pohlad(const Pohlady& vs, const QString& vid) {
    for (const TPohladPtr& v : vs)
        if (v && v->vid == vid) return v;
    return nullptr;
}

std::optional<std::pair<double, QString>> mierka_nadpisu(const TPohlad& v) {
    static const QRegularExpression MIERKA(
        QStringLiteral(R"((?<![\d.,])\d+(?:[.,]\d+)?\s*:\s*\d+(?:[.,]\d+)?(?![\d.,]))"));
    for (const TextOdkaz& t : v.texty_odkaz)
        for (auto it = MIERKA.globalMatch(t.text); it.hasNext();)
            if (const std::optional<double> s = harky_suboru::mierka_textu(it.next().captured(0)); s && *s > 0)
                return std::pair{*s, base::py::strip(t.text)};
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Recognition and block access

bool je_tekla(const dxf::entities::Document& doc) {
    // The sheet's objects grouped into blocks are its objects still.
    for (const dxf::entities::Entity* e : drawing::diely::odkazy_modelu(doc, tekla_anonym::objekt_harku)) {
        const QString meno = e->dxf().get_str("name");
        if (meno.startsWith(BLOK_DIELU) && tekla_pohlady_cele(NAZOV(), meno)) return true;
    }
    return false;
}

void _ents(const dxf::entities::Document& doc, const QString& name,
           const std::function<bool(const dxf::entities::Entity&)>& visit) {
    drawing::poistka::prejdi_blok(doc, name, visit);
}

std::vector<TextBloku> _texty(const dxf::entities::Document& doc, const QString& name) {
    std::vector<TextBloku> out;
    _ents(doc, name, [&](const dxf::entities::Entity& e) {
        if (e.dxftype() == "TEXT") {
            const auto* t = e.as<dxf::entities::Text>();
            const dxf::tags::Vec3 p = t->insert();
            if (std::isfinite(p.x) && std::isfinite(p.y))
                out.push_back({base::py::strip(t->text()), p.x, p.y, e.handle()});
        } else if (e.dxftype() == "MTEXT") {
            const auto* t = e.as<dxf::entities::MText>();
            const dxf::tags::Vec3 p = t->insert();
            if (std::isfinite(p.x) && std::isfinite(p.y))
                out.push_back({base::py::strip(t->plain_text()), p.x, p.y, e.handle()});
        } else if (e.dxftype() == "ATTRIB") {
            // A nested reference's attribute, a text where it stands.
            const dxf::tags::Vec3 p = e.dxf().get_vec3("insert");
            if (std::isfinite(p.x) && std::isfinite(p.y))
                out.push_back({base::py::strip(e.dxf().get_str("text")), p.x, p.y, e.handle()});
        }
        return true;
    });
    return out;
}

}  // namespace tekla

// ---------------------------------------------------------------------------
// Dimension blocks

namespace tekla {

namespace {

bool tekla_pohlady_konecne(std::initializer_list<double> xs) {
    for (double x : xs)
        if (!std::isfinite(x)) return false;
    return true;
}

// A dimension text's length of its span: a plain number without its
// spaces, or any other form the one reading of dimension texts takes as
// the span's length ("600 mm", "(600)", "600*", "7*100=700"), or a
// diameter alone ("Ø300") over the span across a round part; none when the
// text states none.
std::optional<double> cislo_koty(const QString& t) {
    QString bez = t;
    bez.remove(QLatin1Char(' '));
    if (!tekla_pohlady_cele(_NUM(), bez)) {
        if (const std::optional<double> d = base::figury::kota(t).dlzka()) return d;
        // A straight dimension across a round part written as its diameter
        // ("Ø300"): the span it measures.
        if (base::figury::tvar(t) == base::figury::Druh::priemer)
            if (const base::figury::Figura f = base::figury::priemer(t); f.ok()) return f.cislo;
        return std::nullopt;
    }
    bez.replace(QLatin1Char(','), QLatin1Char('.'));
    return base::py::parse_finite(bez);
}

}  // namespace

bool _text_v_palcoch(const QString& text) {
    // Feet with inches (6'-6 3/4", 1'-0"), inches with a fraction (1 1/2",
    // 13/16") or the inch mark (9", 3.5").
    static const QRegularExpression PALCE(
        QStringLiteral(
            R"(^\s*(?:\d+\s*'\s*-?\s*(?:\d+(?:\s+\d+/\d+)?|\d+/\d+)?\s*"?|(?:\d+\s+)?\d+/\d+\s*"?|\d+(?:[.,]\d+)?\s*")\s*$)"),
        QRegularExpression::UseUnicodePropertiesOption);
    return PALCE.match(text).hasMatch();
}

namespace {

// A straight dimension block's lines (those across and upright to the
// drawing's precision of a coordinate apart) and the figures of its texts.
struct ObsahKoty {
    struct Cislo {
        double hodnota;
        double r;               // the text's direction, modulo 180°
        double x, y;            // its insertion point
        long long medzier = 0;  // equal spaces "n*a=L": n; their pitch a
        double rozostup = 0.0;
    };
    std::vector<Usecka> lines;
    std::vector<Cislo> nums;
    std::vector<const Usecka*> hor, ver;
    // The block's DIMENSION entities: each one read whole (its feet, its
    // line and the figure its text shows), and the texts of those that
    // state no span (a figure that is none, "15OO"; no straight or
    // ordinate dimension).
    std::vector<std::pair<Kota, Cislo>> dimenzie;
    int dimenzii = 0;
    QStringList texty_dimenzii;
    // Its radius, diameter and angular DIMENSIONs read whole (`ine` of them,
    // an angle "<>" that states nothing of its own among them).
    KotyOblukov oblukove;
    int ine = 0;
};

// A DIMENSION's text as it stands, its format codes and the spaces of
// other widths plain.
QString text_dimenzie(const dxf::entities::Entity& e) {
    QString text = base::py::strip(
        base::py::digits_as_ascii(base::py::spaces_as_blank(base::py::drop_format_chars(e.dxf().get_str("text")))));
    if (text.contains(QLatin1Char('\\')) || text.contains(QLatin1Char('{')))
        text = base::py::strip(dxf::entities::plain_mtext(text));
    return text;
}

// The precision of an angle its legs draw, degrees: their points to the
// drawing's precision over legs of a few drawn units.
constexpr double PRESNOST_UHLA = 0.05;

// A radius or diameter DIMENSION (at a hole, an arc): the radius between its
// points and the figure its text shows. "<>" shows the measure times the
// style's linear factor, a diameter dimension's the diameter; a text states
// its figure as the one reading of dimension texts reads it, its sign telling
// a diameter ("Ø22", "%%c22", "2x Ø22") from a radius ("R11"), a figure
// without a sign the dimension's own kind. False where the text states no
// figure ("R1O", "2*10=20"): the block names it as any dimension text. A
// figure whose points measure no radius (one point twice, a coordinate that
// is no number) is kept as one nothing holds.
bool citaj_polomer(const dxf::entities::Entity& e, int typ, const QString& text, ObsahKoty& o) {
    const base::figury::TextKoty k = base::figury::kota(text);
    const double m = dxf::tools::get_measurement(e);  // drawn units: the diameter (3), the radius (4)
    const dxf::tags::Vec3 a = e.dxf().get_vec3("defpoint"), b = e.dxf().get_vec3("defpoint4");
    if (!std::isfinite(m) || !(m > 0) || !tekla_pohlady_konecne({a.x, a.y, b.x, b.y})) {
        // A figure of its own its points measure nothing against: named.
        if (k.merana || !k.figura.ok()) return false;
        o.oblukove.nedrzane.push_back(text);
        ++o.ine;
        return true;
    }
    KotaPolomeru q;
    q.polomer = typ == 3 ? m / 2 : m;
    q.priemer = typ == 3;
    q.text = text;
    q.body = {{a.x, a.y}, {b.x, b.y}};
    if (k.merana) {
        const std::optional<dxf::tools::ShownLength> z = dxf::tools::shown_length(e, m);
        if (!z) return false;
        q.hodnota = z->value;
        q.text.replace(QLatin1String("<>"), base::py::qfmt_g(z->value));
        if (q.text.isEmpty()) q.text = base::py::qfmt_g(z->value);
    } else {
        if (!k.figura.ok() || k.medzier > 0) return false;
        q.hodnota = k.figura.cislo;
        if (base::figury::tvar(text) == base::figury::Druh::priemer) q.priemer = true;
        else if (text.startsWith(QLatin1Char('R'), Qt::CaseInsensitive))
            q.priemer = false;
    }
    if (!std::isfinite(q.hodnota) || !(q.hodnota > 0)) return false;
    o.oblukove.polomery.push_back(q);
    ++o.ine;
    return true;
}

// The angle an angular DIMENSION's "<>" shows: its measure to the decimals
// of its style's angles (DIMADEC; -1 takes those of its lengths), followed
// by the degree sign. None where its style writes angles otherwise than in
// decimal degrees (DIMAUNIT) or a style value is no finite number.
std::optional<QString> ukazany_uhol(const dxf::entities::Entity& e, double m) {
    const dxf::tools::DimStyleOverride st(const_cast<dxf::entities::Entity&>(e));  // read only: nothing is set
    if (dxf::tags::to_double(st.get("dimaunit", dxf::tags::Value(0LL)), std::nan("")) != 0) return std::nullopt;
    double dec = dxf::tags::to_double(st.get("dimadec", dxf::tags::Value(0LL)), std::nan(""));
    if (dec == -1) dec = dxf::tags::to_double(st.get("dimdec", dxf::tags::Value(2LL)), std::nan(""));
    if (!std::isfinite(dec) || !std::isfinite(m)) return std::nullopt;
    const int des = static_cast<int>(std::clamp(std::trunc(dec), 0.0, 8.0));
    return base::py::qfmt_g(base::py::round(m, des)) + u'°';
}

// An angular DIMENSION (three points, or two lines): the angle its legs draw
// and the figure its text states ("30°", "30%%d", "30"), read whole as an
// angle (base::figury::uhol). "<>" shows the angle as drawn, as its style
// writes it ("29°" of 29.2° at no decimals): that figure is stated as a
// typed one is, and agrees with its legs. The figure agrees with the legs
// to half its last digit and their precision; a two-line one's figure may
// state the angle on either side of its legs. False where the text states
// no figure ("3O°"): the block names it. A figure whose legs measure no
// angle is kept as one nothing holds.
// Whether an angular DIMENSION measures from a leg upright in the view (the
// part's square end) with none along the view's length: its legs (three
// points: from the vertex; two lines: each line), each along or upright
// within its drawn precision over its length.
bool od_kolmice(const dxf::entities::Entity& e, int typ) {
    const auto bod = [&](const char* n) { return e.dxf().get_vec3(n); };
    const dxf::tags::Vec3 p = bod("defpoint"), p2 = bod("defpoint2"), p3 = bod("defpoint3"), p4 = bod("defpoint4");
    const std::array<std::array<double, 2>, 2> ramena =
        typ == 5 ? std::array<std::array<double, 2>, 2>{{{p2.x - p4.x, p2.y - p4.y}, {p3.x - p4.x, p3.y - p4.y}}}
                 : std::array<std::array<double, 2>, 2>{{{p3.x - p2.x, p3.y - p2.y}, {p.x - p4.x, p.y - p4.y}}};
    bool zvisle = false, pozdlz = false;
    for (const auto& [dx, dy] : ramena) {
        const double d = std::hypot(dx, dy);
        if (!std::isfinite(d) || !(d > PRESNOST_SURADNIC)) continue;
        if (std::fabs(dx) <= PRESNOST_SURADNIC + 1e-3 * d) zvisle = true;
        if (std::fabs(dy) <= PRESNOST_SURADNIC + 1e-3 * d) pozdlz = true;
    }
    return zvisle && !pozdlz;
}

bool citaj_uhol(const dxf::entities::Entity& e, int typ, const QString& text, ObsahKoty& o) {
    const double m = dxf::tools::get_measurement(e);  // degrees, 0 to 180
    const bool merana = base::figury::kota(text).merana;
    if (!std::isfinite(m)) {
        if (merana || !base::figury::uhol(text).ok()) return false;
        o.oblukove.nedrzane.push_back(text);
        ++o.ine;
        return true;
    }
    if (merana) {
        ++o.ine;
        const std::optional<QString> ukazany = ukazany_uhol(e, m);
        if (!ukazany) return true;
        QString t = text;
        t.replace(QLatin1String("<>"), *ukazany);
        const base::figury::Figura f = base::figury::uhol(t);
        // Words round "<>" the one reading does not take: no stated figure.
        if (!f.ok()) return true;
        o.oblukove.uhly.push_back(KotaUhla{m, f.cislo, true, t, od_kolmice(e, typ)});
        return true;
    }
    const base::figury::Figura f = base::figury::uhol(text);
    if (!f.ok()) return false;
    const double tol = base::figury::pol_cislice(f.hodnota).value_or(0.5) + PRESNOST_UHLA;
    KotaUhla u;
    u.kresba = m;
    u.hodnota = f.cislo;
    u.sedi = std::fabs(f.cislo - m) <= tol || (typ == 2 && std::fabs(f.cislo - (180.0 - m)) <= tol);
    u.text = text;
    u.od_kolmice = od_kolmice(e, typ);
    o.oblukove.uhly.push_back(u);
    ++o.ine;
    return true;
}

// One DIMENSION of a dimension block read as the block's own lines and
// text would be: a straight one (rotated across or upright, or aligned
// with either) between its two feet, its line through its first point;
// an ordinate one from its origin to the feature it marks, its line at the
// end of its leader. Its figure is its text's ("801", "(800)", "~800");
// "<>", alone or with words round it, shows the span measured times the
// style's linear factor, to the style's decimals. None, with the text
// kept in `texty_dimenzii`, where it states no span.
void citaj_dimenziu(const dxf::entities::Entity& e, ObsahKoty& o) {
    const QString text = text_dimenzie(e);
    try {
        if (const auto* dim = e.as<dxf::entities::Dimension>()) {
            const int typ = dim->dimtype();
            if ((typ == 3 || typ == 4) && citaj_polomer(e, typ, text, o)) return;
            if ((typ == 2 || typ == 5) && citaj_uhol(e, typ, text, o)) return;
        }
    } catch (const std::exception&) {
    }
    ++o.dimenzii;
    const auto necitana = [&] { o.texty_dimenzii.push_back(text); };
    try {
        const auto* dim = e.as<dxf::entities::Dimension>();
        if (!dim) return necitana();
        const int typ = dim->dimtype();
        const dxf::tags::Vec3 p1 = e.dxf().get_vec3("defpoint"), p2 = e.dxf().get_vec3("defpoint2"),
                              p3 = e.dxf().get_vec3("defpoint3");
        if (!tekla_pohlady_konecne({p1.x, p1.y, p2.x, p2.y, p3.x, p3.y})) return necitana();
        bool vod = false;
        double od = 0.0, po = 0.0, ciara = 0.0;
        if (typ == 0 || typ == 1) {
            if (typ == 0) {
                const double u = base::py::floor_mod(e.dxf().get_double("angle", 0.0), 180.0);
                if (std::fabs(u) < 0.01 || std::fabs(u - 180.0) < 0.01) vod = true;
                else if (std::fabs(u - 90.0) < 0.01)
                    vod = false;
                else
                    return necitana();
            } else if (std::fabs(p2.y - p3.y) <= PRESNOST_SURADNIC) {
                vod = true;
            } else if (std::fabs(p2.x - p3.x) > PRESNOST_SURADNIC) {
                return necitana();
            }
            od = vod ? p2.x : p2.y, po = vod ? p3.x : p3.y, ciara = vod ? p1.y : p1.x;
        } else if (typ == 6) {
            vod = (e.dxf().get_int("dimtype", 0) & 64) != 0;
            od = vod ? p1.x : p1.y, po = vod ? p2.x : p2.y, ciara = vod ? p3.y : p3.x;
        } else {
            return necitana();
        }
        od = base::py::round(od, 3), po = base::py::round(po, 3);
        if (od == po) return necitana();
        const base::figury::TextKoty k = base::figury::kota(text);
        std::optional<double> hodnota;
        if (k.merana) {
            const std::optional<dxf::tools::ShownLength> m =
                dxf::tools::shown_length(e, dxf::tools::get_measurement(e));
            if (m) hodnota = m->value;
        } else {
            hodnota = cislo_koty(text);
        }
        if (!hodnota || !std::isfinite(*hodnota)) return necitana();
        Kota kota;
        kota.hodnota = *hodnota;
        kota.a = vod ? drawing::diely::Bod{std::min(od, po), 0.0} : drawing::diely::Bod{0.0, std::min(od, po)};
        kota.b = vod ? drawing::diely::Bod{std::max(od, po), 0.0} : drawing::diely::Bod{0.0, std::max(od, po)};
        kota.vodorovna = vod;
        kota.ciara = base::py::round(ciara, 2);
        const dxf::tags::Vec3 t = e.dxf().get_vec3("text_midpoint", p1);
        o.dimenzie.push_back({kota, ObsahKoty::Cislo{*hodnota, vod ? 0.0 : 90.0, t.x, t.y, k.medzier, k.rozostup}});
    } catch (const std::exception&) {
        necitana();
    }
}

void obsah_koty(const dxf::entities::Document& doc, const QString& name, ObsahKoty& o) {
    _ents(doc, name, [&](const dxf::entities::Entity& e) {
        if (e.dxftype() == "LINE") {
            const auto* l = e.as<dxf::entities::Line>();
            const dxf::tags::Vec3 a = l->start(), b = l->end();
            if (tekla_pohlady_konecne({a.x, a.y, b.x, b.y})) o.lines.push_back({a.x, a.y, b.x, b.y});
        } else if (e.dxftype() == "TEXT") {
            const auto* t = e.as<dxf::entities::Text>();
            const double r = t->rotation();
            const dxf::tags::Vec3 p = t->insert();
            if (!std::isfinite(r) || !tekla_pohlady_konecne({p.x, p.y})) return true;
            const QString text = base::py::strip(t->text());
            if (const auto h = cislo_koty(text)) {
                const base::figury::TextKoty k = base::figury::kota(text);
                o.nums.push_back({*h, base::py::floor_mod(r, 180.0), p.x, p.y, k.medzier, k.rozostup});
            }
        } else if (dxf::entities::Dimension::matches(e.type())) {
            citaj_dimenziu(e, o);
        }
        return true;
    });
    // A line across or upright to the drawing's precision of a coordinate:
    // the dimension line of a short figure (half a millimetre at 1:15 is
    // 0.033 drawn units) is upright whatever noise the writer left in its
    // ends.
    for (const Usecka& l : o.lines) {
        const double dx = std::fabs(l.x1 - l.x2), dy = std::fabs(l.y1 - l.y2);
        if (dy <= 0.002 * dx + PRESNOST_SURADNIC && dx > dy) o.hor.push_back(&l);
        if (dx <= 0.002 * dy + PRESNOST_SURADNIC && dy > dx) o.ver.push_back(&l);
    }
}

// The distinct places of the extension lines along the dimension, ascending.
std::vector<double> miesta_vyniesok(const std::vector<const Usecka*>& kolme, bool vodorovna) {
    std::vector<double> xs;
    for (const Usecka* l : kolme) {
        const double p = base::py::round(vodorovna ? (l->x1 + l->x2) / 2 : (l->y1 + l->y2) / 2, 3);
        if (std::find(xs.begin(), xs.end(), p) == xs.end()) xs.push_back(p);
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

}  // namespace

namespace {

// The one dimension of a block and its text's figure.
std::optional<std::pair<Kota, ObsahKoty::Cislo>> kota_bloku(const dxf::entities::Document& doc, const QString& name) {
    ObsahKoty o;
    obsah_koty(doc, name, o);
    // A block of one DIMENSION and no figure of its own drawn beside it is
    // that dimension (its radius, diameter and angular ones apart: a block
    // of lines and a figure is read by them whatever else it holds).
    if (o.dimenzii > 0) {
        if (o.dimenzii == 1 && o.dimenzie.size() == 1 && o.nums.empty()) return o.dimenzie.front();
        return std::nullopt;
    }
    std::vector<ObsahKoty::Cislo> nums = o.nums;
    const std::vector<const Usecka*>&hor = o.hor, &ver = o.ver;

    if (nums.size() > 1) {
        const bool vodor = !hor.empty() && ver.size() >= 2;
        std::vector<ObsahKoty::Cislo> par;
        for (const ObsahKoty::Cislo& c : nums)
            if ((std::min(c.r, 180.0 - c.r) < 1.0) == vodor) par.push_back(c);
        if (par.size() == 1) nums = par;
    }
    if (nums.size() != 1) return std::nullopt;
    const ObsahKoty::Cislo cislo = nums.front();
    const double hodnota = cislo.hodnota;

    // One direction: the longest line across, every piece of it at its
    // height, and at least two distinct extension-line positions.
    auto citaj = [&](const std::vector<const Usecka*>& pozdlz, const std::vector<const Usecka*>& kolme,
                     bool vodorovna) -> std::optional<Kota> {
        if (pozdlz.empty() || kolme.size() < 2) return std::nullopt;
        auto dlzka = [&](const Usecka* l) { return vodorovna ? std::fabs(l->x1 - l->x2) : std::fabs(l->y1 - l->y2); };
        auto poloha = [&](const Usecka* l) { return vodorovna ? (l->y1 + l->y2) / 2 : (l->x1 + l->x2) / 2; };
        const Usecka* hl = pozdlz.front();
        for (const Usecka* l : pozdlz)
            if (dlzka(l) > dlzka(hl)) hl = l;
        const double c = poloha(hl);
        for (const Usecka* l : pozdlz)
            if (!(std::fabs(poloha(l) - c) < 0.05)) return std::nullopt;
        const std::vector<double> xs = miesta_vyniesok(kolme, vodorovna);
        if (xs.size() < 2) return std::nullopt;
        Kota k;
        k.hodnota = hodnota;
        k.a = vodorovna ? drawing::diely::Bod{xs.front(), 0.0} : drawing::diely::Bod{0.0, xs.front()};
        k.b = vodorovna ? drawing::diely::Bod{xs.back(), 0.0} : drawing::diely::Bod{0.0, xs.back()};
        k.vodorovna = vodorovna;
        k.ciara = base::py::round(c, 2);
        return k;
    };
    std::optional<Kota> k = citaj(hor, ver, true);
    if (!k) k = citaj(ver, hor, false);
    if (!k) return std::nullopt;
    return std::pair{*k, cislo};
}

}  // namespace

std::optional<Kota> _kota(const dxf::entities::Document& doc, const QString& name) {
    if (auto k = kota_bloku(doc, name)) return k->first;
    return std::nullopt;
}

std::vector<Kota> _koty_bloku(const dxf::entities::Document& doc, const QString& name) {
    // A block of several DIMENSION entities (an ordinate row, a chain):
    // each that reads, where every one of them does.
    {
        ObsahKoty o;
        obsah_koty(doc, name, o);
        if (o.dimenzii > 1 && o.nums.empty() && o.dimenzie.size() == std::size_t(o.dimenzii)) {
            std::vector<Kota> out;
            for (const auto& [k, c] : o.dimenzie) out.push_back(k);
            return out;
        }
        if (o.dimenzii > 1) return {};
    }
    if (const auto k = kota_bloku(doc, name)) {
        std::vector<Kota> out{k->first};
        // Equal spaces "n*a=L": the whole span, and each of its n spaces of
        // the pitch a at its place, so every place between states its figure.
        const long long n = k->second.medzier;
        if (n > 1 && n <= 1000) {
            const double a = k->first.vodorovna ? k->first.a.x : k->first.a.y;
            const double b = k->first.vodorovna ? k->first.b.x : k->first.b.y;
            for (long long i = 0; i < n; ++i) {
                Kota c = k->first;
                c.hodnota = k->second.rozostup;
                const double od = a + (b - a) * double(i) / double(n), po = a + (b - a) * double(i + 1) / double(n);
                c.a = c.vodorovna ? drawing::diely::Bod{od, 0.0} : drawing::diely::Bod{0.0, od};
                c.b = c.vodorovna ? drawing::diely::Bod{po, 0.0} : drawing::diely::Bod{0.0, po};
                out.push_back(c);
            }
        }
        return out;
    }
    return _koty_od_nuly(doc, name);
}

QStringList _texty_dimenzii(const dxf::entities::Document& doc, const QString& name) {
    ObsahKoty o;
    obsah_koty(doc, name, o);
    return o.texty_dimenzii;
}

KotyOblukov _koty_oblukov(const dxf::entities::Document& doc, const QString& name) {
    ObsahKoty o;
    obsah_koty(doc, name, o);
    return o.oblukove;
}

std::vector<Kota> _koty_od_nuly(const dxf::entities::Document& doc, const QString& name) {
    ObsahKoty o;
    obsah_koty(doc, name, o);
    if (o.nums.size() < 2 || o.dimenzii > 0) return {};
    // Every figure at its own extension line: the nearest place along the
    // dimension, nearer than half the way to the next one.
    const auto citaj = [&](const std::vector<const Usecka*>& pozdlz, const std::vector<const Usecka*>& kolme,
                           bool vodorovna) -> std::vector<Kota> {
        if (pozdlz.empty()) return {};
        const std::vector<double> xs = miesta_vyniesok(kolme, vodorovna);
        if (xs.size() < o.nums.size()) return {};
        const Usecka* hl = pozdlz.front();
        const auto dlzka = [&](const Usecka* l) {
            return vodorovna ? std::fabs(l->x1 - l->x2) : std::fabs(l->y1 - l->y2);
        };
        for (const Usecka* l : pozdlz)
            if (dlzka(l) > dlzka(hl)) hl = l;
        std::vector<std::pair<double, double>> miesto_hodnota;
        std::optional<double> nula;
        for (const ObsahKoty::Cislo& c : o.nums) {
            const double p = vodorovna ? c.x : c.y;
            std::size_t naj = 0;
            for (std::size_t i = 1; i < xs.size(); ++i)
                if (std::fabs(xs[i] - p) < std::fabs(xs[naj] - p)) naj = i;
            double druha = std::numeric_limits<double>::infinity();
            if (naj > 0) druha = std::min(druha, xs[naj] - xs[naj - 1]);
            if (naj + 1 < xs.size()) druha = std::min(druha, xs[naj + 1] - xs[naj]);
            if (!(std::fabs(xs[naj] - p) < 0.5 * druha)) return {};
            for (const auto& [m, h] : miesto_hodnota)
                if (m == xs[naj]) return {};
            miesto_hodnota.emplace_back(xs[naj], c.hodnota);
            if (c.hodnota == 0) {
                if (nula) return {};
                nula = xs[naj];
            }
        }
        if (!nula) return {};
        std::vector<Kota> out;
        for (const auto& [m, h] : miesto_hodnota) {
            if (h == 0) continue;
            Kota k;
            k.hodnota = h;
            const double a = std::min(*nula, m), b = std::max(*nula, m);
            k.a = vodorovna ? drawing::diely::Bod{a, 0.0} : drawing::diely::Bod{0.0, a};
            k.b = vodorovna ? drawing::diely::Bod{b, 0.0} : drawing::diely::Bod{0.0, b};
            k.vodorovna = vodorovna;
            k.ciara = base::py::round(vodorovna ? (hl->y1 + hl->y2) / 2 : (hl->x1 + hl->x2) / 2, 2);
            out.push_back(k);
        }
        return out;
    };
    if (std::vector<Kota> k = citaj(o.hor, o.ver, true); !k.empty()) return k;
    return citaj(o.ver, o.hor, false);
}

// ---------------------------------------------------------------------------
// Hatched holes

namespace {

std::optional<std::vector<dxf::tools::BoundaryPath>> cesty_vyplne(const dxf::entities::Entity& h) {
    try {
        return dxf::tools::hatch_data(h).paths;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool konecna_cesta(const dxf::tools::BoundaryPath& p) {
    for (const dxf::tools::HatchVertex& v : p.vertices)
        if (!tekla_pohlady_konecne({v.x, v.y, v.bulge})) return false;
    for (const dxf::tools::HatchEdge& e : p.edges)
        if (!tekla_pohlady_konecne(
                {e.start.x, e.start.y, e.end.x, e.end.y, e.center.x, e.center.y, e.radius, e.start_angle, e.end_angle}))
            return false;
    return true;
}

}  // namespace

std::optional<std::array<double, 3>> _hatch_kruh(const dxf::entities::Entity& h) {
    const auto cesty = cesty_vyplne(h);
    if (!cesty || cesty->size() != 1 || !konecna_cesta(cesty->front())) return std::nullopt;
    const dxf::tools::BoundaryPath& p = cesty->front();
    if (!p.edges.empty()) {
        for (const dxf::tools::HatchEdge& e : p.edges)
            if (e.type != dxf::tools::HatchEdge::Arc) return std::nullopt;
        const dxf::tools::HatchEdge& o = p.edges.front();
        const double cx = o.center.x, cy = o.center.y, rr = o.radius;
        if (!(rr > 0)) return std::nullopt;
        double rozp = 0.0;
        for (const dxf::tools::HatchEdge& e : p.edges) {
            if (std::fabs(e.radius - rr) > 0.001 * rr || std::hypot(e.center.x - cx, e.center.y - cy) > 0.001 * rr)
                return std::nullopt;
            double s = base::py::floor_mod(e.end_angle - e.start_angle, 360.0);
            if (s == 0) s = 360.0;
            rozp += s;
        }
        if (std::fabs(rozp - 360.0) <= 1.0) return std::array<double, 3>{cx, cy, rr};
        return std::nullopt;
    }
    if (!p.vertices.empty()) {
        if (p.vertices.size() != 2) return std::nullopt;
        for (const dxf::tools::HatchVertex& v : p.vertices)
            if (!(std::fabs(std::fabs(v.bulge) - 1.0) < 0.001)) return std::nullopt;
        const dxf::tools::HatchVertex &a = p.vertices[0], &b = p.vertices[1];
        const double rr = std::hypot(b.x - a.x, b.y - a.y) / 2;
        if (rr > 0) return std::array<double, 3>{(a.x + b.x) / 2, (a.y + b.y) / 2, rr};
    }
    return std::nullopt;
}

std::vector<Usecka> _hatch_ovalne_hrany(const dxf::entities::Entity& h) {
    const auto cesty = cesty_vyplne(h);
    if (!cesty || cesty->size() != 1 || !konecna_cesta(cesty->front())) return {};
    const dxf::tools::BoundaryPath& p = cesty->front();
    if (!p.edges.empty() || p.vertices.size() < 8) return {};
    for (const dxf::tools::HatchVertex& v : p.vertices)
        if (std::fabs(v.bulge) > 1e-9) return {};
    std::vector<Usecka> out;
    const size_t n = p.vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const dxf::tools::HatchVertex &a = p.vertices[i], &b = p.vertices[(i + 1) % n];
        out.push_back({a.x, a.y, b.x, b.y});
    }
    return out;
}

}  // namespace tekla

// ---------------------------------------------------------------------------
// The view reader

namespace tekla {

namespace {

// The line type of a leaf of a view's block: a line drawn in a pattern
// (its own, its layer's where it is BYLAYER, the block reference's where it
// is BYBLOCK) carries the pattern's name; a solid one its own entry as
// stored, empty where it names none.
QString typ_ciary(const dxf::entities::Entity& e, const dxf::entities::Entity* odkaz = nullptr) {
    const QString kresli = dxf::entities::shown_linetype(e, odkaz);
    return tekla::zahlbenia::_plna(kresli) ? e.dxf().get_str("linetype") : kresli;
}

// The reference text of a Text, Mark or MarkSet block: its non-empty texts
// joined with blanks, the lines themselves, and the point its leader points
// at (tekla_anonym::hrot_odkazu).
struct TextBlokuOdkaz {
    QStringList riadky;
    std::optional<std::pair<double, double>> zaciatok;
    std::optional<std::pair<double, double>> miesto;  // the first text's insertion point
};

TextBlokuOdkaz odkaz_bloku(const dxf::entities::Document& doc, const QString& meno) {
    TextBlokuOdkaz o;
    for (const TextBloku& t : _texty(doc, meno))
        if (!t.text.isEmpty()) {
            o.riadky.push_back(t.text);
            if (!o.miesto) o.miesto = std::pair{t.x, t.y};
        }
    std::vector<tekla_anonym::Usek> ciary;
    _ents(doc, meno, [&](const dxf::entities::Entity& e) {
        if (e.dxftype() != "LINE") return true;
        const dxf::tags::Vec3 a = e.as<dxf::entities::Line>()->start(), b = e.as<dxf::entities::Line>()->end();
        if (tekla_pohlady_konecne({a.x, a.y, b.x, b.y})) ciary.push_back({{a.x, a.y}, {b.x, b.y}});
        return true;
    });
    const std::optional<tekla_anonym::Bod> text =
        o.miesto ? std::optional(tekla_anonym::Bod{o.miesto->first, o.miesto->second}) : std::nullopt;
    if (const auto hrot = tekla_anonym::hrot_odkazu(ciary, text)) o.zaciatok = std::pair{hrot->x, hrot->y};
    return o;
}

namespace {

// The closed rings of solid lines of a part block (its lines from `od` on)
// that draw a circle as chords (tekla_anonym::kruh_z_prstenca: a round
// cut-out or a disc a writer drew as a polygon of many short sides), each
// its circle's two half arcs as the export draws a circle; a polygon of
// fewer, longer sides stays lines.
void kruhy_z_prstencov(TPohlad& v, std::size_t od) {
    std::vector<std::size_t> plne;
    for (std::size_t i = od; i < v.segs.size(); ++i)
        if (tekla::zahlbenia::_plna(v.segs[i].lt)) plne.push_back(i);
    if (plne.size() < 12) return;
    // Line ends within the drawing's precision are one point.
    base::Zhluky<2> miesta(PRESNOST_SURADNIC);
    std::vector<std::array<std::size_t, 2>> konce(plne.size());
    for (std::size_t i = 0; i < plne.size(); ++i) {
        const Ciara& c = v.segs[plne[i]];
        konce[i] = {miesta.pridaj({c.x1, c.y1}), miesta.pridaj({c.x2, c.y2})};
    }
    std::vector<std::vector<std::size_t>> susedia(miesta.size());
    for (std::size_t i = 0; i < plne.size(); ++i)
        if (konce[i][0] != konce[i][1])
            for (const std::size_t k : konce[i]) susedia[k].push_back(i);
    std::vector<char> videne(plne.size(), 0), von(v.segs.size(), 0);
    bool nieco = false;
    for (std::size_t c0 = 0; c0 < plne.size(); ++c0) {
        if (videne[c0] || konce[c0][0] == konce[c0][1]) continue;
        // The ring through line c0: every point of it meets two lines.
        std::deque<tekla::tekla_anonym::Bod> body;
        std::vector<std::size_t> ciary{c0};
        videne[c0] = 1;
        const Ciara& prva = v.segs[plne[c0]];
        body.push_back({prva.x1, prva.y1});
        body.push_back({prva.x2, prva.y2});
        std::size_t k = konce[c0][1], c = c0;
        bool prstenec = true;
        while (k != konce[c0][0]) {
            if (susedia[k].size() != 2) {
                prstenec = false;
                break;
            }
            c = susedia[k][0] == c ? susedia[k][1] : susedia[k][0];
            if (videne[c]) {
                prstenec = false;
                break;
            }
            videne[c] = 1;
            ciary.push_back(c);
            const bool od_a = konce[c][0] == k;
            const Ciara& l = v.segs[plne[c]];
            body.push_back(od_a ? tekla::tekla_anonym::Bod{l.x2, l.y2} : tekla::tekla_anonym::Bod{l.x1, l.y1});
            k = konce[c][od_a ? 1 : 0];
        }
        if (!prstenec || susedia[k].size() != 2 || ciary.size() < 12) continue;
        const std::optional<tekla::tekla_anonym::Kruznica> kr = tekla::tekla_anonym::kruh_z_prstenca(body);
        if (!kr) continue;
        for (const std::size_t i : ciary) von[plne[i]] = 1;
        v.arcs.push_back({kr->ux, kr->uy, kr->r, 0.0, 180.0});
        v.arcs.push_back({kr->ux, kr->uy, kr->r, 180.0, 360.0});
        nieco = true;
    }
    if (!nieco) return;
    std::size_t j = od;
    for (std::size_t i = od; i < v.segs.size(); ++i)
        if (!von[i]) v.segs[j++] = v.segs[i];
    v.segs.resize(j);
}

}  // namespace

// The lines, arcs and circles of a part's block into its view; `odkaz` the
// reference that places the block (the line type of what is drawn BYBLOCK).
void citaj_diel(const dxf::entities::Document& doc, const QString& meno, TPohlad& v,
                const dxf::entities::Entity* odkaz) {
    const std::size_t od_ciar = v.segs.size();
    v.part_rozsahy.push_back({meno, static_cast<int>(v.segs.size()), static_cast<int>(v.arcs.size())});
    const auto typ_ciary = [odkaz](const dxf::entities::Entity& e) { return tekla::typ_ciary(e, odkaz); };
    _ents(doc, meno, [&](const dxf::entities::Entity& povodna) {
        return tekla::tekla_anonym::hrany_entity(povodna, [&](const dxf::entities::Entity& e) {
            const std::string_view t = e.dxftype();
            if (t == "LINE") {
                const auto* l = e.as<dxf::entities::Line>();
                const dxf::tags::Vec3 a = l->start(), b = l->end();
                if (tekla_pohlady_konecne({a.x, a.y, b.x, b.y})) {
                    v.segs.push_back({a.x, a.y, b.x, b.y, typ_ciary(e)});
                    if (e.has_xdata(tekla::tekla_anonym::TETIVY_OBLUKA)) v.tetivy_obluka.push_back(v.segs.back());
                } else {
                    ++v.vynechane;
                }
            } else if (t == "ARC") {
                if (!tekla::zahlbenia::_plna(typ_ciary(e))) return true;
                const auto* o = e.as<dxf::entities::Arc>();
                const dxf::tags::Vec3 c = o->center();
                const double r = o->radius(), a0 = o->start_angle(), a1 = o->end_angle();
                if (tekla_pohlady_konecne({c.x, c.y, r, a0, a1})) v.arcs.push_back({c.x, c.y, r, a0, a1});
                else
                    ++v.vynechane;
            } else if (t == "CIRCLE") {
                if (!tekla::zahlbenia::_plna(typ_ciary(e))) return true;
                const auto* o = e.as<dxf::entities::Circle>();
                const dxf::tags::Vec3 c = o->center();
                if (tekla_pohlady_konecne({c.x, c.y, o->radius()})) {
                    ++v.obluky_diel;
                    v.kruhy_diel.push_back({c.x, c.y, o->radius(), typ_ciary(e)});
                } else {
                    ++v.vynechane;
                }
            } else if (t == "ELLIPSE") {
                if (!tekla::zahlbenia::_plna(typ_ciary(e))) return true;
                const dxf::tags::Vec3 c = dxf::tags::to_vec3(e.dxf().value("center"));
                const dxf::tags::Vec3 m = dxf::tags::to_vec3(e.dxf().value("major_axis"));
                if (tekla_pohlady_konecne({c.x, c.y, m.x, m.y, e.dxf().get_double("ratio", 1.0),
                                           e.dxf().get_double("start_param", 0.0),
                                           e.dxf().get_double("end_param", 0.0)}))
                    ++v.obluky_diel;
                else
                    ++v.vynechane;
            }
            return true;
        });
    });
    kruhy_z_prstencov(v, od_ciar);
}

Bolt citaj_bolt(const dxf::entities::Document& doc, const QString& meno, const QString& id, int& vynechane,
                const dxf::entities::Entity* odkaz) {
    Bolt g;
    if (const auto n = base::py::parse_int(id.toStdString()); n && *n <= std::numeric_limits<int>::max() && *n >= 0)
        g.id = static_cast<int>(*n);
    const auto typ_ciary = [odkaz](const dxf::entities::Entity& e) { return tekla::typ_ciary(e, odkaz); };
    _ents(doc, meno, [&](const dxf::entities::Entity& povodna) {
        return tekla::tekla_anonym::hrany_entity(povodna, [&](const dxf::entities::Entity& e) {
            const std::string_view t = e.dxftype();
            if (t == "CIRCLE") {
                const auto* o = e.as<dxf::entities::Circle>();
                const dxf::tags::Vec3 c = o->center();
                if (tekla_pohlady_konecne({c.x, c.y, o->radius()}))
                    g.kruhy.push_back({c.x, c.y, o->radius(), typ_ciary(e)});
                else
                    ++vynechane;
            } else if (t == "LINE") {
                const auto* l = e.as<dxf::entities::Line>();
                const dxf::tags::Vec3 a = l->start(), b = l->end();
                if (tekla_pohlady_konecne({a.x, a.y, b.x, b.y})) {
                    g.ciary.push_back({a.x, a.y, b.x, b.y});
                    ++(tekla::zahlbenia::_plna(typ_ciary(e)) ? g.plne : g.skryte);
                } else {
                    ++vynechane;
                }
            } else if (t == "ARC") {
                const auto* o = e.as<dxf::entities::Arc>();
                const dxf::tags::Vec3 c = o->center();
                if (!tekla_pohlady_konecne({c.x, c.y, o->radius(), o->start_angle(), o->end_angle()})) {
                    ++vynechane;
                    return true;
                }
                ++g.obluky;
                ++(tekla::zahlbenia::_plna(typ_ciary(e)) ? g.plne : g.skryte);
                g.oblukyg.push_back({c.x, c.y, o->radius()});
            } else if (t == "HATCH") {
                if (const auto k = _hatch_kruh(e)) {
                    g.kruhy.push_back({(*k)[0], (*k)[1], (*k)[2], QString()});
                } else {
                    for (const Usecka& u : _hatch_ovalne_hrany(e)) g.ciary.push_back(u), ++g.plne;
                }
            }
            return true;
        });
    });
    return g;
}

// Every x of the sheet's lines, arcs, circles and hole groups within the
// drawing's precision of one read before takes that one's value, and every
// y likewise: a line drawn level or upright is so exactly, ends that meet
// share their point, views in projection share their x, whatever noise the
// writer's arithmetic left in the points. Every later comparison of
// coordinates of the reader and of the view check, exact or within its own
// tolerance, then holds within the drawing's precision.
void zjednot_suradnice(const Pohlady& vs) {
    base::Zhluky<1> xs(PRESNOST_SURADNIC), ys(PRESNOST_SURADNIC);
    const auto x = [&xs](double& v) { v = xs.prvy(xs.pridaj({v}))[0]; };
    const auto y = [&ys](double& v) { v = ys.prvy(ys.pridaj({v}))[0]; };
    const auto ciara = [&](auto& c) { x(c.x1), y(c.y1), x(c.x2), y(c.y2); };
    const auto stred = [&](auto& k) { x(k.cx), y(k.cy); };
    for (const TPohladPtr& p : vs) {
        TPohlad& v = *p;
        for (Ciara& c : v.segs) ciara(c);
        for (Ciara& c : v.tetivy_obluka) ciara(c);
        for (Obluk& a : v.arcs) stred(a);
        for (Kruh& k : v.kruhy_diel) stred(k);
        for (Bolt& b : v.bolty) {
            for (Kruh& k : b.kruhy) stred(k);
            for (Usecka& u : b.ciary) ciara(u);
            for (KruhG& g : b.oblukyg) stred(g);
        }
    }
}

// Whether a mark's text states holes or bolts in any form the one reading
// of hole marks takes (a diameter alone, "Ø26", one hole's), or a thread's
// or a bolt's size ("TAP M16", "4xM20"), also with a countersink or a depth
// after it ("Ø18 ⌵Ø30 90°", "Ø18 T=8"): no part's mark.
bool znacka_dier_textu(const QString& spolu) {
    if (ZNACKA_POS().match(spolu).hasMatch()) return false;
    const auto znacka_dier = [](const QString& t) {
        return ZNACKA_DIERY().match(t).hasMatch() || !base::figury::znacky_dier(t).empty() ||
               base::figury::tvar(t) == base::figury::Druh::priemer || znacka_zavitu(t);
    };
    if (znacka_dier(spolu)) return true;
    const std::optional<QString> pred_zahlbenim = tekla::zahlbenia::pred_zahlbenim(spolu);
    return pred_zahlbenim && znacka_dier(*pred_zahlbenim);
}

namespace {

// A view's drawn extent: its lines, arcs and circles (a circle by its
// radius), what the loose marks and dimensions of the model space are placed
// by.
struct RozsahPohladu {
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void pridaj(double x, double y, double r = 0.0) {
        x0 = std::min(x0, x - r), y0 = std::min(y0, y - r), x1 = std::max(x1, x + r), y1 = std::max(y1, y + r);
    }
    // How far a point lies outside it (0 inside).
    double od(double x, double y) const {
        return std::hypot(std::max({x0 - x, 0.0, x - x1}), std::max({y0 - y, 0.0, y - y1}));
    }
    bool drzi(double x, double y) const {
        const double t = PRESNOST_SURADNIC;
        return x0 - t <= x && x <= x1 + t && y0 - t <= y && y <= y1 + t;
    }
};

std::vector<RozsahPohladu> rozsahy_pohladov(const Pohlady& vs) {
    std::vector<RozsahPohladu> rozsahy(vs.size());
    for (std::size_t i = 0; i < vs.size(); ++i) {
        if (!vs[i]) continue;
        RozsahPohladu& o = rozsahy[i];
        for (const Ciara& c : vs[i]->segs) o.pridaj(c.x1, c.y1), o.pridaj(c.x2, c.y2);
        for (const Obluk& c : vs[i]->arcs) o.pridaj(c.cx, c.cy, c.r);
        for (const Kruh& c : vs[i]->kruhy_diel) o.pridaj(c.cx, c.cy, c.r);
        for (const Bolt& b : vs[i]->bolty)
            for (const Kruh& c : b.kruhy) o.pridaj(c.cx, c.cy, c.r);
    }
    return rozsahy;
}

}  // namespace

// The hole and bolt marks of the model space written as texts of their
// own, as an exploded Mark block leaves them: each with the lines of its
// leader (a model-space line one end of which lies at the text), the view
// it is read with and the point its leader ends at, or where it stands
// without one: the view nearest that point (in it, or within ten heights
// of the text or a tenth of the view's size); a mark by no view is none of
// theirs (the sheet's account names it).
void volne_znacky_dier(const dxf::entities::Document& doc, const Pohlady& vs) {
    struct Text {
        QString text, handle;
        double x = 0.0, y = 0.0, h = 0.0;
        std::vector<tekla_anonym::Usek> ciary;
        std::vector<QString> handles;
    };
    std::vector<Text> texty;
    {
        const base::figury::BezZapisu len_skuska;
        for (const dxf::entities::Entity* e : doc.modelspace()) {
            if (!e || (e->type() != dxf::entities::TypeId::Text && e->type() != dxf::entities::TypeId::MText)) continue;
            const dxf::tags::Vec3 p = e->dxf().get_vec3("insert");
            const QString t = base::py::split(dxf::entities::shown_text(*e)).join(QLatin1Char(' '));
            if (t.isEmpty() || !std::isfinite(p.x) || !std::isfinite(p.y) || !znacka_dier_textu(t) ||
                base::figury::poznamka_dier(t))
                continue;
            const double h = dxf::entities::shown_height(*e);
            texty.push_back({t, e->handle(), p.x, p.y, h > 0 && std::isfinite(h) ? h : 2.5, {}, {}});
        }
    }
    if (texty.empty() || vs.empty()) return;
    // The lines whose end lies at a text's insertion point, by the texts' x.
    std::sort(texty.begin(), texty.end(), [](const Text& a, const Text& b) { return a.x < b.x; });
    double h_max = 0.0;
    for (const Text& t : texty) h_max = std::max(h_max, t.h);
    for (const dxf::entities::Entity* e : doc.modelspace()) {
        if (!e || e->type() != dxf::entities::TypeId::Line) continue;
        const auto* l = e->as<dxf::entities::Line>();
        const dxf::tags::Vec3 a = l->start(), b = l->end();
        if (!tekla_pohlady_konecne({a.x, a.y, b.x, b.y})) continue;
        for (const dxf::tags::Vec3& k : {a, b}) {
            const double dosah = 1.5 * h_max;
            auto it = std::lower_bound(texty.begin(), texty.end(), k.x - dosah,
                                       [](const Text& t, double x) { return t.x < x; });
            for (; it != texty.end() && it->x <= k.x + dosah; ++it)
                if (std::hypot(it->x - k.x, it->y - k.y) <= 1.5 * it->h) {
                    it->ciary.push_back({{a.x, a.y}, {b.x, b.y}});
                    it->handles.push_back(e->handle());
                    break;
                }
        }
    }
    // Each view's extent: its lines, arcs and circles.
    const std::vector<RozsahPohladu> rozsahy = rozsahy_pohladov(vs);
    for (const Text& t : texty) {
        const std::optional<tekla_anonym::Bod> hrot =
            t.ciary.empty() ? std::nullopt : tekla_anonym::hrot_odkazu(t.ciary, tekla_anonym::Bod{t.x, t.y});
        const double x = hrot ? hrot->x : t.x, y = hrot ? hrot->y : t.y;
        std::optional<std::size_t> pohlad;
        double najblizsie = INFINITY;
        for (std::size_t i = 0; i < vs.size(); ++i) {
            const RozsahPohladu& o = rozsahy[i];
            if (!vs[i] || !(o.x0 <= o.x1)) continue;
            const double d = o.od(x, y);
            const double okraj = std::max(10.0 * t.h, 0.1 * std::hypot(o.x1 - o.x0, o.y1 - o.y0));
            if (std::isfinite(d) && d <= okraj && d < najblizsie) najblizsie = d, pohlad = i;
        }
        if (!pohlad) continue;
        TPohlad& v = *vs[*pohlad];
        base::figury::precitany(t.text);
        TextOdkaz o{t.text, std::nullopt, std::nullopt, t.x, t.y};
        if (hrot) o.x = hrot->x, o.y = hrot->y;
        v.texty_odkaz.push_back(o);
        v.znacky_dier.push_back(t.text);
        if (hrot) v.znacky_dier_geo.push_back({t.text, hrot->x, hrot->y});
        else
            v.znacky_dier_bez_odkazu.push_back({t.text, t.x, t.y});
        v.volne.push_back(t.handle);
        v.volne.insert(v.volne.end(), t.handles.begin(), t.handles.end());
    }
}

}  // namespace

namespace {

// A dimension block's radius, diameter and angular DIMENSIONs into its view:
// an angle its figure states and its legs agree with is an angle text of the
// view, as a text "30°" of the block would be, stating the cut's angle to the
// part's length (one measured from the square end is 90° less its angle from
// square: "44.6°" from the end is a text's "45.4°").
void pridaj_koty_oblukov(TPohlad& v, const KotyOblukov& k) {
    v.koty_polomerov.insert(v.koty_polomerov.end(), k.polomery.begin(), k.polomery.end());
    v.koty_uhlov.insert(v.koty_uhlov.end(), k.uhly.begin(), k.uhly.end());
    v.koty_nedrzane.append(k.nedrzane);
    for (const KotaUhla& u : k.uhly)
        if (u.sedi) v.uhly_textov.push_back(u.od_kolmice ? 90.0 - std::min(u.hodnota, 180.0 - u.hodnota) : u.hodnota);
}

// The DIMENSIONs drawn in the model space beside the views' blocks (a
// straight one between two feet, a radius, diameter or angular one): each
// read as a dimension block's, into the view whose drawn extent (its lines,
// arcs and circles) holds its definition points, the smallest of several,
// and held there as the block's would be. One no view holds, or that states
// nothing it measures, is left to the sheet's account.
void volne_koty(const dxf::entities::Document& doc, const Pohlady& vs) {
    const std::vector<RozsahPohladu> rozsahy = rozsahy_pohladov(vs);
    for (const dxf::entities::Entity* e : doc.modelspace()) {
        if (!e || !dxf::entities::Dimension::matches(e->type())) continue;
        const auto* dim = e->as<dxf::entities::Dimension>();
        if (!dim) continue;
        const int typ = dim->dimtype();
        std::vector<const char*> mena;
        if (typ == 0 || typ == 1) mena = {"defpoint2", "defpoint3"};
        else if (typ == 3 || typ == 4)
            mena = {"defpoint", "defpoint4"};
        else if (typ == 5)
            mena = {"defpoint2", "defpoint3", "defpoint4"};
        else if (typ == 2)
            mena = {"defpoint", "defpoint2", "defpoint3", "defpoint4"};
        else
            continue;
        ObsahKoty o;
        try {
            citaj_dimenziu(*e, o);
        } catch (const std::exception&) {
            continue;
        }
        if (o.dimenzie.empty() && o.oblukove.polomery.empty() && o.oblukove.uhly.empty() &&
            o.oblukove.nedrzane.isEmpty())
            continue;
        std::optional<std::size_t> pohlad;
        double plocha = INFINITY;
        for (std::size_t i = 0; i < vs.size(); ++i) {
            const RozsahPohladu& r = rozsahy[i];
            if (!vs[i] || !(r.x0 <= r.x1)) continue;
            const bool drzi = std::all_of(mena.begin(), mena.end(), [&](const char* n) {
                const dxf::tags::Vec3 p = e->dxf().get_vec3(n);
                return std::isfinite(p.x) && std::isfinite(p.y) && r.drzi(p.x, p.y);
            });
            const double a = (r.x1 - r.x0) * (r.y1 - r.y0);
            if (drzi && a < plocha) plocha = a, pohlad = i;
        }
        if (!pohlad) continue;
        TPohlad& v = *vs[*pohlad];
        pridaj_koty_oblukov(v, o.oblukove);
        for (const auto& [k, c] : o.dimenzie) v.koty.push_back(k);
        v.volne.push_back(e->handle());
    }
}

}  // namespace

Pohlady nacitaj_pohlady(const dxf::entities::Document& doc, const ZuzenieNaDiel& len_diel_znacky) {
    Pohlady out;
    QHash<QString, qsizetype> index;
    for (const dxf::entities::Entity* e : doc.modelspace()) {
        if (!e || e->dxftype() != "INSERT") continue;
        const QString meno = e->dxf().get_str("name");
        const QRegularExpressionMatch m = NAZOV().match(meno);
        if (!m.hasMatch() || m.capturedStart(4) < 0) continue;
        const QString typ = m.captured(1), vid = m.captured(4);
        auto it = index.constFind(vid);
        if (it == index.constEnd()) {
            auto v = std::make_shared<TPohlad>();
            v->vid = vid;
            it = index.insert(vid, out.size());
            out.push_back(std::move(v));
        }
        TPohlad& v = *out[*it];
        v.bloky.push_back(meno);
        if (typ == QLatin1String("Part")) {
            citaj_diel(doc, meno, v, e);
        } else if (typ == QLatin1String("Bolt")) {
            v.bolty.push_back(citaj_bolt(doc, meno, m.captured(3), v.vynechane, e));
            v.bolty.back().poradie = static_cast<int>(v.bolty.size()) - 1;
        } else if (typ == QLatin1String("StraightDimension")) {
            pridaj_koty_oblukov(v, _koty_oblukov(doc, meno));
            if (std::vector<Kota> k = _koty_bloku(doc, meno); !k.empty()) {
                v.koty.insert(v.koty.end(), k.begin(), k.end());
            } else {
                std::vector<TextBloku> texty = _texty(doc, meno);
                for (const QString& t : _texty_dimenzii(doc, meno)) texty.push_back({t, 0.0, 0.0, {}});
                for (const TextBloku& t : texty) {
                    if (_text_v_palcoch(t.text)) {
                        v.koty_nemetricke.push_back(t.text);
                        continue;
                    }
                    // A "0" of a dimension of no span measures nothing; any
                    // other figure whose lines are no dimension is named.
                    if (const auto c = cislo_koty(t.text)) {
                        if (*c != 0) v.koty_bez_ciar.push_back(t.text);
                        continue;
                    }
                    if (const base::figury::TextKoty k = base::figury::kota(t.text); !k.merana && !k.figura.ok())
                        v.koty_necitane.push_back(t.text);
                }
            }
        } else if (typ == QLatin1String("AngleDimension")) {
            pridaj_koty_oblukov(v, _koty_oblukov(doc, meno));
            for (const TextBloku& t : _texty(doc, meno))
                if (const auto u = _uhol_textu(t.text)) v.uhly_textov.push_back(*u);
        } else if (typ == QLatin1String("Text") || typ == QLatin1String("Mark") || typ == QLatin1String("MarkSet")) {
            const TextBlokuOdkaz o = odkaz_bloku(doc, meno);
            for (const QString& t : o.riadky)
                if (const auto u = _uhol_textu(t)) v.uhly_textov.push_back(*u);
            const QString spolu = o.riadky.join(QLatin1Char(' '));
            TextOdkaz t{spolu, std::nullopt, std::nullopt};
            if (o.zaciatok) {
                t.x = o.zaciatok->first;
                t.y = o.zaciatok->second;
            }
            if (o.miesto) {
                t.tx = o.miesto->first;
                t.ty = o.miesto->second;
            }
            v.texty_odkaz.push_back(t);
            // A Text block states no part; its hole mark is read as a Mark
            // block's or a loose one's, a note on holes is none.
            if (typ == QLatin1String("Text") && (!znacka_dier_textu(spolu) || base::figury::poznamka_dier(spolu)))
                continue;
            if (znacka_dier_textu(spolu)) {
                v.znacky_dier.push_back(spolu);
                if (o.zaciatok) v.znacky_dier_geo.push_back({spolu, o.zaciatok->first, o.zaciatok->second});
                else if (o.miesto)
                    v.znacky_dier_bez_odkazu.push_back({spolu, o.miesto->first, o.miesto->second});
            } else {
                v.znacky_dielu.push_back(o.riadky);
            }
        }
    }

    volne_znacky_dier(doc, out);
    volne_koty(doc, out);

    // Position, profile and length from the first part mark that states them;
    // a further one of another position is kept for the driver to name.
    for (const TPohladPtr& v : out) {
        for (std::size_t i = 0; i < v->znacky_dielu.size(); ++i) {
            const QStringList& riadky = v->znacky_dielu[i];
            if (const std::optional<ZnackaDielu> z = citaj_znacku_dielu(riadky.join(QLatin1Char(' ')))) {
                for (std::size_t j = i + 1; j < v->znacky_dielu.size(); ++j) {
                    const QString t = v->znacky_dielu[j].join(QLatin1Char(' '));
                    if (const std::optional<ZnackaDielu> w = citaj_znacku_dielu(t); w && w->pozicia != z->pozicia)
                        v->ine_znacky << t;
                }
                v->profil = z->profil;
                const base::figury::Figura d = base::figury::rozmer(z->dlzka);
                v->dlzka = d.ok() ? d.cislo : 0.0;
                if (!d.ok() && d.hodnota.contains(QRegularExpression(QStringLiteral("[1-9]")))) v->dlzka_zla = d.text;
                v->pozicia = z->pozicia;
                v->znacka_zvysok = z->zvysok;
                break;
            }
            if (riadky.size() == 2 && riadky[0].contains(QLatin1Char('/'))) {
                v->pozicia = riadky[0];
                v->profil = riadky[1];
                break;
            }
        }
    }

    zjednot_suradnice(out);
    for (const TPohladPtr& v : out) {
        // Each Part block's lines, for the break symbols among them.
        std::vector<PartRozsah>& r = v->part_rozsahy;
        bool s_hranou = false;
        for (std::size_t i = 0; i < r.size(); ++i) {
            const std::size_t s0 =
                std::min<std::size_t>(static_cast<std::size_t>(std::max(0, r[i].segs_od)), v->segs.size());
            const std::size_t s1 =
                i + 1 < r.size() ? std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, r[i + 1].segs_od)), s0,
                                                           v->segs.size())
                                 : v->segs.size();
            const std::size_t a0 = static_cast<std::size_t>(std::max(0, r[i].arcs_od));
            const std::size_t a1 =
                i + 1 < r.size() ? static_cast<std::size_t>(std::max(0, r[i + 1].arcs_od)) : v->arcs.size();
            r[i].zlom = s1 > s0 && a1 <= a0 && znak_zlomu(v->segs, s0, s1);
            s_hranou = s_hranou || !r[i].zlom;
        }
        if (!s_hranou)
            for (PartRozsah& q : r) q.zlom = false;
        if (len_diel_znacky) len_diel_znacky(*v);
        v->zahlbenia = tekla::zahlbenia::_zahlbenia_pohladu(*v);
    }
    return out;
}

bool znak_zlomu(const std::vector<Ciara>& segs, std::size_t s0, std::size_t s1) {
    s1 = std::min(s1, segs.size());
    return s0 < s1 &&
           std::none_of(segs.begin() + static_cast<std::ptrdiff_t>(s0), segs.begin() + static_cast<std::ptrdiff_t>(s1),
                        [](const Ciara& c) { return std::fabs(c.y1 - c.y2) < 1e-6 && std::fabs(c.x1 - c.x2) > 0.5; });
}

int bloky_dielov(const TPohlad& v) {
    int n = 0;
    for (const QString& b : v.bloky)
        if (b.startsWith(QLatin1String("Part"))) ++n;
    for (const PartRozsah& r : v.part_rozsahy)
        if (r.zlom) --n;
    return n;
}

std::vector<BlokDielu> bloky_s_inymi_dielmi(const TPohlad& v) {
    const std::vector<PartRozsah>& r = v.part_rozsahy;
    const std::size_t ns = v.segs.size();
    std::vector<BlokDielu> out;
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (r[i].zlom) continue;
        const std::size_t s0 = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, r[i].segs_od)), ns);
        const std::size_t s1 =
            i + 1 < r.size() ? std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, r[i + 1].segs_od)), s0, ns)
                             : ns;
        BlokDielu b;
        bool prvy = true;
        for (std::size_t j = s0; j < s1; ++j) {
            const Ciara& c = v.segs[j];
            if (!std::isfinite(c.x1) || !std::isfinite(c.y1) || !std::isfinite(c.x2) || !std::isfinite(c.y2)) continue;
            if (prvy) b.x0 = b.x1 = c.x1, b.y0 = b.y1 = c.y1, prvy = false;
            b.x0 = std::min({b.x0, c.x1, c.x2}), b.x1 = std::max({b.x1, c.x1, c.x2});
            b.y0 = std::min({b.y0, c.y1, c.y2}), b.y1 = std::max({b.y1, c.y1, c.y2});
        }
        if (!prvy) out.push_back(b);
    }
    if (out.size() < 2) return {};
    const auto hlavny = std::max_element(out.begin(), out.end(), [](const BlokDielu& a, const BlokDielu& b) {
        return std::hypot(a.x1 - a.x0, a.y1 - a.y0) < std::hypot(b.x1 - b.x0, b.y1 - b.y0);
    });
    const double y0 = hlavny->y0, y1 = hlavny->y1, tol = 0.05 * (y1 - y0) + PRESNOST_SURADNIC;
    // A piece of a broken view stands beside the largest; a block within
    // its length (a stiffener between the flanges) draws a part on it.
    const double x0 = hlavny->x0, x1 = hlavny->x1;
    bool iny = false;
    for (BlokDielu& b : out) {
        const bool na_nom = &b != &*hlavny && b.x0 >= x0 - PRESNOST_SURADNIC && b.x1 <= x1 + PRESNOST_SURADNIC;
        b.vlastny = !na_nom && std::fabs(b.y0 - y0) <= tol && std::fabs(b.y1 - y1) <= tol;
        iny = iny || !b.vlastny;
    }
    if (!iny) return {};
    return out;
}

bool v_inom_diele(const TPohlad& v, double x, double y) {
    const double t = PRESNOST_SURADNIC;
    return std::any_of(v.ine_diely.begin(), v.ine_diely.end(), [&](const std::array<double, 4>& b) {
        return x >= b[0] - t && x <= b[2] + t && y >= b[1] - t && y <= b[3] + t;
    });
}

void len_kruhy_bloku(TPohlad& v, const std::array<double, 4>& box) {
    const double t = PRESNOST_SURADNIC;
    const auto v_bloku = [&](const Kruh& k) {
        return k.cx >= box[0] - t && k.cx <= box[2] + t && k.cy >= box[1] - t && k.cy <= box[3] + t;
    };
    const std::size_t pred = v.kruhy_diel.size();
    std::erase_if(v.kruhy_diel, [&](const Kruh& k) { return !v_bloku(k); });
    v.obluky_diel = std::max(0, v.obluky_diel - static_cast<int>(pred - v.kruhy_diel.size()));
    if (v.tetivy_obluka.empty()) return;
    std::set<std::array<double, 4>> ciary;
    for (const Ciara& c : v.segs) ciary.insert({c.x1, c.y1, c.x2, c.y2});
    std::erase_if(v.tetivy_obluka, [&](const Ciara& c) { return ciary.count({c.x1, c.y1, c.x2, c.y2}) == 0; });
}

std::optional<std::size_t> blok_pri(const std::vector<BlokDielu>& bloky, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    std::optional<std::size_t> best;
    double bd = 0.0, druha = -1.0;
    for (std::size_t i = 0; i < bloky.size(); ++i) {
        const BlokDielu& b = bloky[i];
        double d = std::hypot(std::max({b.x0 - x, 0.0, x - b.x1}), std::max({b.y0 - y, 0.0, y - b.y1}));
        // Within the view's own part a mark stands at the part by as much as
        // it stands off its outline: one on a stiffener drawn inside the
        // outline is the stiffener's, one by the beam's edge the beam's.
        if (b.vlastny && d == 0.0) d = std::min({x - b.x0, b.x1 - x, y - b.y0, b.y1 - y});
        if (!best || d < bd) {
            if (best) druha = bd;
            best = i, bd = d;
        } else if (druha < 0 || d < druha) {
            druha = d;
        }
    }
    if (!best || (druha >= 0 && druha < 1.5 * bd) || (bd <= PRESNOST_SURADNIC && druha <= PRESNOST_SURADNIC))
        return std::nullopt;
    return best;
}

}  // namespace tekla
