/*
 * Turns the reference texts of a view into countersink and thread mark records and ties them,
 * where possible, to the view's hole groups. Each text is matched against the vocabulary patterns,
 * which yield a standard, a size and a kind; a text with neither a mark word nor a standard yields
 * no record. The leader's start is then sought in the groups' circles, arcs and polygon rings,
 * while a thread mark without a leader is placed by the distance of its text from the circles. The
 * remaining functions read depths, counterbore words and screw names from single texts and keep no
 * state but their compiled patterns.
 */
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "tekla/zaznam_pohladu.hpp"

namespace tekla::zahlbenia {

namespace {

constexpr auto ZAHLBENIA_UNI = QRegularExpression::UseUnicodePropertiesOption;
constexpr auto ZAHLBENIA_CI = QRegularExpression::CaseInsensitiveOption;

// Unicode properties are added to every pattern so that \w and \b treat letters such as "ĺ" and
// "á" as parts of words. Callers hold the result in a function-local static, so each pattern is
// built once.
QRegularExpression zahlbenia_re(const char* vzor, QRegularExpression::PatternOptions o = {}) {
    QRegularExpression r(QString::fromUtf8(vzor), o | ZAHLBENIA_UNI);
    r.optimize();
    return r;
}

// A number with a point or comma for its decimal separator.
std::optional<double> desatinne(QString t) {
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return base::py::parse_finite(t);
}

}  // namespace

bool _plna(const QString& lt) {
    // Line type names are ASCII nearly always; their upper case is then the
    // ASCII one, and the full Unicode mapping is needed only for the rest.
    const bool ascii = std::all_of(lt.begin(), lt.end(), [](QChar c) { return c.unicode() < 0x80; });
    // A fast path only: it must accept the same names as the full comparison below, so a name
    // added to one belongs in the other too.
    if (ascii) {
        return lt.isEmpty() || lt.compare(QLatin1String("CONTINUOUS"), Qt::CaseInsensitive) == 0 ||
               lt.compare(QLatin1String("BYLAYER"), Qt::CaseInsensitive) == 0 ||
               lt.compare(QLatin1String("BYBLOCK"), Qt::CaseInsensitive) == 0;
    }
    const QString u = base::py::upper(lt);
    return u.isEmpty() || u == QLatin1String("CONTINUOUS") || u == QLatin1String("BYLAYER") ||
           u == QLatin1String("BYBLOCK");
}

// A view without segments gives false.
bool _ma_plnu_ciaru(const TPohlad& tv) {
    return std::any_of(tv.segs.begin(), tv.segs.end(), [](const Ciara& c) { return _plna(c.lt); });
}

// ---------------------------------------------------------------------------
// Vocabulary

const QRegularExpression& _ZAPUSTNE_NORMY() {
    // Group 1 takes an ISO number, group 2 a DIN number and group 3 an optional form letter. "DIN
    // EN ISO 10642" goes through the ISO branch, so its number lands in group 1; _norma_zapustna_m
    // tells the branches apart by that.
    static const QRegularExpression r =
        zahlbenia_re("\\b(?:(?:DIN\\s*)?(?:EN\\s*)?ISO\\s*(10642|2009|7046|7047|14581|14584|15482|15483|7050|7051|1482|1483|"
           "15065)|DIN\\s*(7991|963|964|965|966|7969|7982|7983|7997|7995|7504)\\s*-?\\s*([A-Z]?)\\b)",
           ZAHLBENIA_CI);
    return r;
}
const QRegularExpression& _ZAHLBENIE_TEXT() {
    static const QRegularExpression r =
        zahlbenia_re("countersunk|countersink|\\bCSK\\b|\\bsenk(?:ung|schr|kopf|loch|bohr)|zahĺb|zahlb|zápustn|zapustn|"
           "\\bfrais[ée]|⌵",
           ZAHLBENIA_CI);
    return r;
}
std::optional<QString> slovo_valcoveho_zahlbenia(const QString& text) {
    static const QRegularExpression r = zahlbenia_re(
        "counter[- ]?bor\\w*|\\bc['’]?bore\\w*|\\bspot[- ]?fac\\w*|flachsenk\\w*|zylindersenk\\w*|\\blamag\\w*|"
        "valcov\\w*\\s+zahĺb\\w*|zahĺben\\w*\\s+valcov\\w*|⌴|↧",
        ZAHLBENIA_CI);
    const QRegularExpressionMatch m = r.match(text);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(0);
}
namespace {

const QRegularExpression& HLBKA_ZNACKY() {
    // The figure takes in the letters, points and commas that follow its first digit, so "T=8O" is
    // captured as "8O" and can be refused as a whole instead of being read as 8.
    static const QRegularExpression r =
        zahlbenia_re("(?<!\\w)(?:T\\s*=|tiefe|depth|hĺbka|hlbka)\\s*(\\d[\\w.,]*(?:\\s*mm)?)(?!\\w)", ZAHLBENIA_CI);
    return r;
}

}  // namespace

std::optional<HlbkaZnacky> hlbka_znacky(const QString& text) {
    const QRegularExpressionMatch m = HLBKA_ZNACKY().match(text);
    if (!m.hasMatch()) return std::nullopt;
    const base::figury::Figura f = base::figury::rozmer(m.captured(1));
    // A figure that can't be read still returns a record, with depth 0 and the reason in chyba, so
    // callers must look at chyba before using the depth.
    HlbkaZnacky h{m.captured(0), f.ok() ? f.cislo : 0.0};
    if (!f.ok()) h.chyba = f.vyhrada();
    return h;
}

std::optional<QString> pred_zahlbenim(const QString& text) {
    // Both patterns are tried and the smaller start wins, whichever order the text uses: in "Ø18
    // T=8 ⌵" the depth starts at 4 and the sign at 8, so "Ø18" is returned.
    qsizetype kde = -1;
    for (const QRegularExpression* r : {&_ZAHLBENIE_TEXT(), &HLBKA_ZNACKY()})
        if (const QRegularExpressionMatch m = r->match(text); m.hasMatch() && (kde < 0 || m.capturedStart(0) < kde))
            kde = m.capturedStart(0);
    if (kde < 0) return std::nullopt;
    const QString hlava = base::py::strip(text.left(kde));
    if (hlava.isEmpty()) return std::nullopt;
    return hlava;
}

const QRegularExpression& _ZAVIT_TEXT() {
    static const QRegularExpression r =
        zahlbenia_re("\\b(?:tap(?:ped)?|thread(?:ed)?|závit\\w*|zavit\\w*|gewinde\\w*|taraud\\w*)\\b", ZAHLBENIA_CI);
    return r;
}
const QRegularExpression& _M_ROZMER() {
    // Built without the case option, so a lower-case "m 12" is not taken for a size.
    static const QRegularExpression r = zahlbenia_re("(?<![A-Za-z])M\\s*_?\\s*(\\d+(?:[.,]\\d+)?)\\b");
    return r;
}
const QRegularExpression& _VELKOST_ZA_NORMOU() {
    // Anchored at the start because it is applied to the rest of the text after a standard. A
    // length must follow the diameter, but only the diameter is captured.
    static const QRegularExpression r =
        zahlbenia_re("^\\s*[-–]?\\s*(?:ST\\s*)?(\\d+(?:[.,]\\d+)?)\\s*[x×*]\\s*\\d+(?:[.,]\\d+)?", ZAHLBENIA_CI);
    return r;
}

std::optional<QString> _DIN_ZAPUSTNE_TVARY(const QString& din) {
    // The string is a set of single letters, searched with contains(): forms P and O are both
    // admitted.
    if (din == QLatin1String("7504")) return QStringLiteral("PO");
    return std::nullopt;
}

std::optional<Zahlbenie> _ZAHLBENIE_TEKLA(const QString& norma, double velkost) {
    // Sizes are compared exactly, which works because 16 and 5.5 have exact binary values. Any
    // other pair of standard and size gives none.
    if (norma == QLatin1String("ISO 10642") && velkost == 16.0) return Zahlbenie{29.09, 10.56, 90.0};
    if (norma == QLatin1String("DIN 7504 P") && velkost == 5.5) return Zahlbenie{10.0, 2.8, 90.0};
    return std::nullopt;
}

std::pair<std::optional<QString>, std::optional<qsizetype>> _norma_zapustna_m(const QString& t) {
    QRegularExpressionMatchIterator it = _ZAPUSTNE_NORMY().globalMatch(t);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // An unmatched group starts at -1, so this test picks the ISO branch.
        if (m.capturedStart(1) >= 0) return {QStringLiteral("ISO ") + m.captured(1), m.capturedEnd(0)};
        const QString din = m.captured(2);
        const std::optional<QString> tvary = _DIN_ZAPUSTNE_TVARY(din);
        if (!tvary) return {QStringLiteral("DIN ") + din, m.capturedEnd(0)};
        const QString pismeno = base::py::upper(m.captured(3));
        // A DIN 7504 without an admissible letter doesn't end the search: "DIN 7504 K, DIN 7991"
        // passes over the first standard and returns "DIN 7991".
        if (!pismeno.isEmpty() && tvary->contains(pismeno))
            return {QStringLiteral("DIN ") + din + QLatin1Char(' ') + pismeno, m.capturedEnd(0)};
    }
    return {std::nullopt, std::nullopt};
}

std::optional<QString> _norma_zapustna(const QString& t) { return _norma_zapustna_m(t).first; }

std::optional<double> _velkost_skrutky(const QString& t) {
    if (const QRegularExpressionMatch m = _M_ROZMER().match(t); m.hasMatch()) return desatinne(m.captured(1));
    const auto [norma, koniec] = _norma_zapustna_m(t);
    if (!norma) return std::nullopt;
    // The end index is set whenever the standard is, so it can be dereferenced here. For "DIN 7982
    // ST4,8x25" the rest begins at "ST4,8x25" and the size is 4.8.
    const QRegularExpressionMatch m = _VELKOST_ZA_NORMOU().match(t.mid(*koniec));
    if (!m.hasMatch()) return std::nullopt;
    return desatinne(m.captured(1));
}

QString _nazov_skrutky(const std::optional<QString>& norma, std::optional<double> M) {
    const bool ma_normu = norma && !norma->isEmpty();
    // A size of 0 is treated like a missing one; without a standard either, a generic screw name
    // is returned.
    if (!M || *M == 0) return ma_normu ? *norma : QStringLiteral("skrutka so zápustnou hlavou");
    if (ma_normu)
        for (std::string_view p : _SKRUTKY_DO_PLECHU)
            if (norma->startsWith(QLatin1String(p.data(), static_cast<qsizetype>(p.size()))))
                return *norma + QLatin1Char(' ') + base::py::qfmt_g(*M);
    QString out = QStringLiteral("M") + base::py::qfmt_g(*M);
    if (ma_normu) out += QLatin1Char(' ') + *norma;
    return out;
}

// ---------------------------------------------------------------------------
// Polygon circles

std::optional<double> _mnohouholnik_okolo(const std::vector<Usecka>& ciary, double x0, double y0) {
    struct Bod {
        double d, x, y;
    };
    std::vector<Bod> body;
    body.reserve(ciary.size() * 2);
    auto pridaj = [&](double x, double y) {
        const double d = std::hypot(x - x0, y - y0);
        // Non-finite distances are dropped, since a NaN would break the ordering that the sort and
        // the binary search rely on.
        if (std::isfinite(d)) body.push_back({d, x, y});
    };
    for (const Usecka& c : ciary) {
        pridaj(c.x1, c.y1);
        pridaj(c.x2, c.y2);
    }
    // Points by distance, so that each candidate radius looks only at the
    // points of its own ring.
    std::sort(body.begin(), body.end(), [](const Bod& a, const Bod& b) { return a.d < b.d; });
    // Rounding to two decimals merges nearly equal radii, and the set runs in ascending order, so
    // the first radius that passes is the smallest. Points at the centre itself propose no radius.
    std::set<double> kandidati;
    for (const Bod& b : body)
        if (b.d > 0.001) kandidati.insert(base::py::round(b.d, 2));
    for (double rho : kandidati) {
        // The ring is 2 % of the radius wide on either side, plus 0.001: 0.201 at a radius of 10.
        // The search bounds are 1e-9 wider so that rounding can't lose a border point; the fabs
        // test below decides.
        const double tol = 0.02 * rho + 0.001;
        auto it = std::lower_bound(body.begin(), body.end(), rho - tol - 1e-9,
                                   [](const Bod& b, double d) { return b.d < d; });
        std::set<double> uhly;
        for (; it != body.end() && it->d <= rho + tol + 1e-9; ++it)
            if (std::fabs(it->d - rho) <= tol)
                uhly.insert(base::py::round(base::py::floor_mod(base::py::degrees(std::atan2(it->y - y0, it->x - x0)), 360.0), 1));
        if (uhly.size() < 8) continue;
        // Starts with the gap across 0°, which the loop over neighbours can't see. For octagon
        // corners at 0°, 45° up to 315° it is 360 - 315 + 0 = 45, like the other gaps, so the ring
        // is accepted; a hexagon already fails on its six directions.
        double medzera = 360.0 - *uhly.rbegin() + *uhly.begin();
        for (auto a = uhly.begin(), b = std::next(a); b != uhly.end(); ++a, ++b) medzera = std::max(medzera, *b - *a);
        if (medzera < 60.0) return rho;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Mark records

std::vector<std::shared_ptr<ZnackaZahlbenia>> _zahlbenia_pohladu(const TPohlad& v) {
    static const QRegularExpression R_PRED_CISLOM = zahlbenia_re("Ř(?=\\d)");
    static const QRegularExpression POCET_M = zahlbenia_re("\\d+\\s*\\*\\s*M\\s*\\d");
    std::vector<std::shared_ptr<ZnackaZahlbenia>> out;
    for (const TextOdkaz& o : v.texty_odkaz) {
        QString text = o.text;
        text.replace(R_PRED_CISLOM, QStringLiteral("Ø"));
        // Matching uses this copy with "%%c" replaced, while the record keeps its text from the
        // string before that replacement.
        QString skuska = text;
        skuska.replace(QLatin1String("%%c"), QStringLiteral("Ø"));

        const std::optional<QString> norma = _norma_zapustna(skuska);
        const bool slovo_z = _ZAHLBENIE_TEXT().match(skuska).hasMatch();
        const bool slovo_t = _ZAVIT_TEXT().match(skuska).hasMatch();
        // A thread mark's size read whole ("M20x1,5" is 20; "M2O", "M20-24",
        // "M0" none, the first such named); a screw's for any other mark.
        std::optional<double> M;
        QString chyba_M;
        if (slovo_t) {
            for (const base::figury::Figura& f : base::figury::zavity(skuska))
                if (!f.ok()) {
                    if (chyba_M.isEmpty()) chyba_M = f.vyhrada();
                } else if (!M) {
                    M = f.cislo;
                }
            // One unreadable size voids the readable ones as well, so the loop must run through
            // all figures before M can be relied on.
            if (!chyba_M.isEmpty()) M.reset();
        } else {
            M = _velkost_skrutky(skuska);
        }
        const bool velkost = M && *M != 0;
        const bool pocet = POCET_M.match(skuska).hasMatch();

        QString druh;
        bool vyslovne = true;
        // The order of these tests settles mixed texts. A thread word with a size wins over a
        // countersink word; without a size, a countersink word or a standard wins, and the thread
        // word counts only last.
        if (slovo_t && velkost) {
            druh = QStringLiteral("zavit");
        } else if (slovo_z || (norma && pocet)) {
            druh = QStringLiteral("zahlbenie");
        } else if (norma) {
            druh = QStringLiteral("zahlbenie");
            // A standard alone only hints at a countersink; with a count such as "4*M12" beside it
            // the mark is explicit.
            vyslovne = false;
        } else if (slovo_t) {
            druh = QStringLiteral("zavit");
        } else {
            continue;
        }

        std::optional<int> bolt;
        std::optional<std::pair<int, std::size_t>> kruh_odkazu, kruh_pri_texte;
        std::vector<std::pair<int, std::size_t>> kruhy_pri_texte;
        // A leader that starts in no hole group leaves the links empty; it doesn't fall back to
        // the search by text position.
        if (o.x && o.y) {
            const double x0 = *o.x, y0 = *o.y;
            auto v_kruhu = [&](double cx, double cy, double r) { return std::hypot(x0 - cx, y0 - cy) <= r + 0.05; };
            for (const Bolt& b : v.bolty) {
                const auto k = std::find_if(b.kruhy.begin(), b.kruhy.end(),
                                            [&](const Kruh& c) { return v_kruhu(c.cx, c.cy, c.r); });
                const bool kruh =
                    k != b.kruhy.end() || std::any_of(b.oblukyg.begin(), b.oblukyg.end(),
                                                      [&](const KruhG& c) { return v_kruhu(c.cx, c.cy, c.r); });
                // The costlier polygon test runs only when no circle or arc holds the point. It
                // asks whether the segments ring the leader's start itself, taken as the centre.
                const auto polygon = kruh ? std::nullopt : _mnohouholnik_okolo(b.ciary, x0, y0);
                if (kruh || (polygon && *polygon != 0)) {
                    bolt = b.id;
                    // The circle link needs a real circle and a group with a place number. A hit
                    // on an arc or a polygon sets only the group id.
                    if (k != b.kruhy.end() && b.poradie)
                        kruh_odkazu = std::pair{*b.poradie, static_cast<std::size_t>(k - b.kruhy.begin())};
                    break;
                }
            }
        } else if (druh == QStringLiteral("zavit") && o.tx && o.ty) {
            // A thread note standing beside its holes without a leader: the
            // circle whose edge is nearest to its text, and those about as
            // near or within a few drawn millimetres of it. The text stands
            // so far off its hole's edge on the sheet whatever the scale,
            // while the holes about it close in as the scale shrinks: at
            // 1:23 a plain hole 50 mm along stands nearer to the text than
            // the tapped hole it was put beside.
            std::vector<std::pair<double, std::pair<int, std::size_t>>> vzdialenosti;
            for (const Bolt& b : v.bolty) {
                if (!b.poradie) continue;
                for (std::size_t i = 0; i < b.kruhy.size(); ++i) {
                    const Kruh& c = b.kruhy[i];
                    // Distance to the circle's edge, or 0 when the text stands inside the circle.
                    const double d = std::max(0.0, std::hypot(*o.tx - c.cx, *o.ty - c.cy) - c.r);
                    if (std::isfinite(d)) vzdialenosti.push_back({d, {*b.poradie, i}});
                }
            }
            // Nearest first, the drawing's order among equals.
            std::stable_sort(vzdialenosti.begin(), vzdialenosti.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            if (!vzdialenosti.empty()) {
                kruh_pri_texte = vzdialenosti.front().second;
                constexpr double PRI_TEXTE = 3.0;
                const double naj = vzdialenosti.front().first;
                // With the nearest edge at 1 mm the limit is 3 mm, with 4 mm it is 6 mm. The list
                // is sorted, so the loop can stop at the first circle beyond the limit, and it
                // keeps at most eight.
                const double az_po = std::max(1.5 * naj, PRI_TEXTE) + 1e-9;
                for (const auto& [d, miesto] : vzdialenosti) {
                    if (d > az_po || kruhy_pri_texte.size() == 8) break;
                    kruhy_pri_texte.push_back(miesto);
                }
            }
        }
        auto z = std::make_shared<ZnackaZahlbenia>();
        z->druh = druh;
        z->text = base::py::strip(text);
        z->norma = norma;
        z->M = M;
        z->chyba_M = chyba_M;
        z->vyslovne = vyslovne;
        z->bolt = bolt;
        z->kruh_odkazu = kruh_odkazu;
        z->kruh_pri_texte = kruh_pri_texte;
        z->kruhy_pri_texte = std::move(kruhy_pri_texte);
        z->vid = v.vid;
        out.push_back(std::move(z));
    }
    return out;
}

}  // namespace tekla::zahlbenia
