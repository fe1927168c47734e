/*
 * Turns the written name of a steel section into a profile with its standard, family and
 * dimensions. normalize() reduces a name to a key, and rozpoznaj() runs that key through an
 * ordered list of rules, where the first answer wins. A rule takes a row of a CSV table through
 * z_tabulky(), lookup() and profil(), or has mk() build the profile from the figures in the name.
 * load() reads the tables on first need into one state guarded by a mutex and keeps them until
 * nastav_priecinok() drops them. Index keys and searched names go through the same normalize() and
 * palcovy_kluc(), so a change to either acts on both sides at once.
 */
#include "profiles/svet/svet.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <map>
#include <set>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "base/encoding.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "platform/paths.hpp"
#include "profiles/core/text_util.hpp"
#include "profiles/csv_citac.hpp"
#include "profiles/core/hustota.hpp"

// A pattern that must match the whole text, compiled once where it is used.
#define VB_RE(...) ([]() -> const QRegularExpression& { static const QRegularExpression r = cely(__VA_ARGS__); return r; }())

namespace profiles::svet {

using core::detail::je_cislica;
using core::detail::je_medzera;
using core::detail::na_cislo;

// Inch figures: nominal size, outside diameter, STD wall and XS wall. The recogniser multiplies
// them by 25.4, so size 4 with the STD wall is 4.5 * 25.4 = 114.3 mm by 0.237 * 25.4 = 6.02 mm,
// and with the XS wall 8.56 mm thick.
const Rura PIPE[15] = {
    {"1/2", 0.84, 0.109, 0.147},  {"3/4", 1.05, 0.113, 0.154},  {"1", 1.315, 0.133, 0.179},
    {"1-1/4", 1.66, 0.14, 0.191}, {"1-1/2", 1.9, 0.145, 0.2},   {"2", 2.375, 0.154, 0.218},
    {"2-1/2", 2.875, 0.203, 0.276}, {"3", 3.5, 0.216, 0.3},     {"3-1/2", 4.0, 0.226, 0.318},
    {"4", 4.5, 0.237, 0.337},     {"5", 5.563, 0.258, 0.375},   {"6", 6.625, 0.28, 0.432},
    {"8", 8.625, 0.322, 0.5},     {"10", 10.75, 0.365, 0.5},    {"12", 12.75, 0.375, 0.5},
};

// Compares the size as text, not as a value, so a mixed number must come in the hyphenated form
// that normalize() gives it: "1 1/4" is found as "1-1/4". A size outside the list gives null, and
// the recogniser then goes on to its later rules.
const Rura* rura(const QString& velkost) {
    for (const Rura& r : PIPE)
        if (velkost == QLatin1String(r.velkost)) return &r;
    return nullptr;
}

// The first entry of a row is the name of the CSV file without its extension; load() skips a file
// that has no row here. The order counts too: riadok_nazvu() searches the tables from the top, so
// a key held by two of them yields the row of the earlier one. The fifth entry chooses the extra
// dimension keys that nacitaj_tabulku() adds; an empty one adds none.
const MetaTabulky TABLE_META[28] = {
    {"gb_i", "GB/T 706", "I", "I", "ibeam", true, true},
    {"gb_c", "GB/T 706", "U", "U", "channel", true, true},
    {"gb_l", "GB/T 706", "L", "L", ""},
    {"gb_h", "GB/T 11263", "I", "I", "hbeam"},
    {"gost_dvojtavr", "ГОСТ 8239-89", "I", "I", "", true, true},
    {"gost_shveler", "ГОСТ 8240-97", "U", "U", "", true, true},
    {"jis_i", "JIS G 3192", "I", "I", "", true, true},
    {"jis_l", "JIS G 3192", "L", "L", ""},
    {"is_isa", "IS 808", "L", "L", ""},
    {"aisc_s", "AISC (ASTM A6)", "I", "I", "", true, true},
    {"aisc_hp", "AISC (ASTM A6)", "I", "I", ""},
    {"aisc_m", "AISC (ASTM A6)", "I", "I", "", true},
    {"aisc_t", "AISC (ASTM A6)", "T", "T", ""},
    {"aisc_l_unequal", "AISC (ASTM A6)", "L", "L", ""},
    {"asnzs_ub", "AS/NZS 3679.1", "I", "I", ""},
    {"asnzs_pfc", "AS/NZS 3679.1", "U", "U", ""},
    {"aisc_w", "AISC (ASTM A6)", "I", "I", ""},
    {"aisc_l_equal", "AISC (ASTM A6)", "L", "L", ""},
    {"aisc_hss", "ASTM A500", "M", "M", ""},
    {"aisc_hss_round", "ASTM A500", "RO", "RO", ""},
    {"uk_pfc", "BS 4-1", "U", "U", ""},
    {"uk_ubp", "BS 4-1", "I", "I", ""},
    {"uk_ub", "BS 4-1", "I", "I", ""},
    {"uk_uc", "BS 4-1", "I", "I", ""},
    {"asnzs_wb_wc", "AS/NZS 3679.2", "I", "I", ""},
    {"aisc_pipe", "ASME B36.10", "RO", "RO", ""},
    // The recogniser builds C and MC channels from their names; these rows
    // give their published figures, radius and mass to the section reading.
    {"aisc_c", "AISC (ASTM A6)", "U", "U", "", true, true},
    {"aisc_mc", "AISC (ASTM A6)", "U", "U", "", true, true},
};

namespace {

// Null means a table this list does not know. load() passes over such a file, while profil()
// throws for it.
const MetaTabulky* meta(const QString& table) {
    for (const MetaTabulky& m : TABLE_META)
        if (table == QLatin1String(m.nazov)) return &m;
    return nullptr;
}

// Transliteration of the basic Russian alphabet (capitals; small letters are
// upper-cased before).
QString prepis_cyriliky(char32_t c) {
    // The index is the code point less 0x0410, so the argument must lie in 0x0410 to 0x042f;
    // normalize() tests that before the call. The hard and soft signs vanish, and some letters
    // share a Latin spelling (Е and Э both give E), so the result cannot be turned back without
    // knowing the context.
    static const char* const latin[32] = {"A", "B",  "V",    "G", "D", "E", "ZH", "Z", "I",  "I", "K",
                                          "L", "M",  "N",    "O", "P", "R", "S",  "T", "U",  "F", "H",
                                          "C", "CH", "SH", "SHCH", "",  "Y", "",   "E", "YU", "YA"};
    return QString::fromLatin1(latin[c - 0x0410]);
}

}  // namespace

// Works in four passes whose order matters: letters and signs, decimal commas, white space, then
// hyphens. "Швеллер 16П" becomes "SHVELLER16P" and "L 3 1/2 × 3 × 1/4" becomes "L3-1/2x3x1/4". The
// hyphen pass has to come last, since it judges a hyphen by its direct neighbours, which white
// space would hide.
QString normalize(const QString& s) {
    if (s.isEmpty()) return {};
    std::u32string a = base::py::upper(base::py::strip(s)).toStdU32String();
    std::u32string b;
    b.reserve(a.size());
    for (char32_t c : a) {
        if (c >= 0x0430 && c <= 0x044f) c -= 0x20;  // a small letter that upper() left alone
        if (c >= 0x0410 && c <= 0x042f) {
            for (QChar q : prepis_cyriliky(c)) b.push_back(q.unicode());
        } else if (c == U'\u00d7' || c == 'X' || c == '*' || c == U'\u00b7') {
            // Every capital X ends up as a small x, also one inside a word, so "Pipe4XS" has the
            // key "PIPE4xS". Patterns and keys that are compared with a normalized name must allow
            // for that.
            b.push_back('x');
        } else if (c == U'\u2220') {
            b.push_back('L');
        } else {
            b.push_back(c);
        }
    }
    // Commas between digits, left to right, a digit consumed by one match.
    a.clear();
    for (size_t i = 0; i < b.size(); ++i) {
        // The digit after the comma is taken together with it and cannot open another match:
        // "1,2,3" becomes "1.2,3", not "1.2.3".
        if (je_cislica(b[i]) && i + 2 < b.size() && b[i + 1] == ',' && je_cislica(b[i + 2])) {
            a.push_back(b[i]);
            a.push_back('.');
            a.push_back(b[i + 2]);
            i += 2;
            continue;
        }
        a.push_back(b[i]);
    }
    // White space goes; a whole number and a fraction it parts are one
    // figure ("3 1/2" is 3-1/2, never 31/2).
    b.clear();
    for (size_t i = 0; i < a.size(); ++i) {
        if (!je_medzera(a[i])) {
            b.push_back(a[i]);
            continue;
        }
        size_t j = i;
        while (j < a.size() && je_medzera(a[j])) ++j;
        size_t k = j;
        while (k < a.size() && je_cislica(a[k])) ++k;
        // The hyphen is added only when the last kept character is a digit and the gap is followed
        // by digits, a slash and a digit. In "3 x 1/2" the character before the second gap is x,
        // so nothing is inserted there.
        const bool cele = !b.empty() && je_cislica(b.back());
        if (cele && k > j && k + 1 < a.size() && a[k] == '/' && je_cislica(a[k + 1])) b.push_back('-');
        // j is the first character after the gap; the loop's own increment moves i onto it. As
        // a[i] is white space, j is at least i + 1 and the index does not go back.
        i = j - 1;
    }
    a.clear();
    for (size_t i = 0; i < b.size(); ++i) {
        // A hyphen stays only between two digits, where it may join a whole number to its
        // fraction. "HW-200" loses it and "3-1/2" keeps it; "3 - 1/2" also ends as "3-1/2",
        // because its spaces are gone by now.
        if (b[i] == '-') {
            const bool pred = i > 0 && je_cislica(b[i - 1]);
            const bool za = i + 1 < b.size() && je_cislica(b[i + 1]);
            if (!pred || !za) continue;
        }
        a.push_back(b[i]);
    }
    return QString::fromStdU32String(a);
}

namespace {

// anchoredPattern() makes the pattern cover the whole text, so a rule cannot fire on the front
// part of a longer name. With the Unicode option \d also matches decimal digits of other scripts.
QRegularExpression cely(const char* pattern, bool ignore_case = false) {
    QRegularExpression::PatternOptions opts = QRegularExpression::UseUnicodePropertiesOption;
    if (ignore_case) opts |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromUtf8(pattern)), opts);
}

// Reads a figure that a pattern has already captured. Text without a usable value throws a
// ValueError, which rozpoznaj() turns into "not a section".
double realne(const QString& digits) {
    const auto x = na_cislo(digits);
    if (!x) throw base::ValueError(QStringLiteral("could not convert string to float: ") + base::py::repr(digits));
    return *x;
}

}  // namespace

// Gives an exception where palce() gives an empty result, so hss_cisla() can read several figures
// in a row and drop the whole set as soon as one fails.
double cislo(const QString& s) {
    if (const auto v = core::detail::palce(s)) return *v;
    throw base::ValueError(QStringLiteral("not an inch figure: ") + base::py::repr(s));
}

QString fmt(std::optional<double> x) {
    if (!x) return {};
    if (std::isfinite(*x) && *x == std::floor(*x)) {
        if (*x == 0) return QStringLiteral("0");
        return base::py::qfmt_f(*x, 0);
    }
    return QString::fromStdString(base::py::repr(*x));
}

// An absent, empty or blank cell is "no value" and must not become 0, since later code tells an
// unknown dimension from a real zero.
std::optional<double> f(const std::optional<QString>& v) {
    if (!v) return std::nullopt;
    const QString s = base::py::strip(*v);
    if (s.isEmpty()) return std::nullopt;
    return base::py::parse_finite(s.toStdString());
}

// The first term is the area of a tube with square corners, a*b - (a-2t)*(b-2t). The second
// removes what the rounding cuts off, (4 - pi) * (ro² - ri²), with an outer radius of 2, 2.5 or 3
// walls by thickness. For 100 x 100 x 5, ro is 10 and ri is 5: 1900 - 0.8584 * 75 = 1835.6 mm²,
// which the density constant turns into kg per metre.
double jakel_mass(double a, double b, double t) {
    const double ro = t <= 6 ? 2.0 * t : t <= 10 ? 2.5 * t : 3.0 * t;
    const double ri = ro - t;
    const double area = 2.0 * t * (a + b - 2.0 * t) - 0.8584073464102069 * (ro * ro - ri * ri);
    return base::py::round(area * core::HUSTOTA_KG_MM2_M, 2);
}

// ---- data folder and loading ----

namespace {

// The mutex guards both the folder and the tables. Code that calls load() reads the tables after
// the lock is released, which relies on their staying unchanged once filled, until
// nastav_priecinok() clears them.
struct Stav {
    std::mutex m;
    std::optional<QString> dir;  // chosen on first use
    Tabulky tables;
};

// A local static is built on the first call, and the language makes that safe between threads, so
// the state does not depend on the order in which globals are initialised.
Stav& stav() {
    static Stav s;
    return s;
}

QString vyber_priecinok() {
    const QString name = QStringLiteral("profily_svet_data");
    QStringList candidates;
    candidates << QDir(platform::program_dir()).filePath(name);
    // arguments() needs a living application object; without one this candidate is left out.
    if (QCoreApplication::instance()) {
        const QStringList args = QCoreApplication::arguments();
        if (!args.isEmpty()) candidates << QDir(QFileInfo(args.front()).absolutePath()).filePath(name);
    }
    // canonicalPath() resolves the link and gives the folder of the real executable, which can
    // differ from the folder of the path the program was started by.
    candidates << QDir(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath()).filePath(name);
    for (const QString& c : candidates)
        if (QFileInfo(c).isDir()) return c;
    // No candidate exists: the first is returned all the same, so that load() has a path to name
    // in its error.
    return candidates.front();
}

// Reads one table file into its index; throws ChybaTabuliek.
Index nacitaj_tabulku(const QString& path, const MetaTabulky& m) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ChybaTabuliek(QStringLiteral("cannot read ") + path + QStringLiteral(": ") + file.errorString());
    const QByteArray bytes = file.readAll();
    QString text;
    try {
        text = base::decode(bytes, "utf-8");
    } catch (const std::exception& e) {
        throw ChybaTabuliek(path + QStringLiteral(": ") + QString::fromUtf8(e.what()), "UnicodeDecodeError");
    }
    const auto rows = profiles::detail::citaj_csv(text);
    Index idx;
    if (rows.empty()) return idx;
    const QStringList& header = rows.front();
    auto stlpec = [&header](const char* name) -> qsizetype {
        qsizetype found = -1;
        for (qsizetype i = 0; i < header.size(); ++i)
            if (header[i] == QLatin1String(name)) found = i;  // a later duplicate wins, as in a map
        return found;
    };
    const char* required[] = {"nazov_kanonicky", "aliasy", "h", "b", "tw", "tf", "r1", "r2", "t", "hmotnost_kg_m"};
    qsizetype col[10];
    for (int i = 0; i < 10; ++i) col[i] = stlpec(required[i]);
    const qsizetype zdroj_col = stlpec("zdroj");
    // These two columns may be missing. stlpec() then gives -1, and cell() turns that into "no
    // value" for each row.
    const qsizetype plocha_col = stlpec("plocha_cm2");
    const QString druh = QString::fromLatin1(m.druh);
    // A name whose last figure has a decimal part of zeros ("310UB32.0")
    // is written without it too ("310UB32"): the same figure. Such a key
    // names its row only where no other row of the table has it.
    static const QRegularExpression nuly(QStringLiteral("^(.*\\d)\\.0+$"));
    std::map<QString, std::vector<RiadokPtr>> bez_nul;

    for (size_t r = 1; r < rows.size(); ++r) {
        const QStringList& line = rows[r];
        // The check sits inside the row loop, so a table with a header and no rows loads as an
        // empty index whatever its columns are.
        for (int i = 0; i < 10; ++i)
            if (col[i] < 0)
                throw ChybaTabuliek(path + QStringLiteral(": no column ") + QLatin1String(required[i]), "KeyError");
        // A line shorter than the header is accepted, and its missing cells count as no value. The
        // aliasy cell below is the exception: a line that ends before it stops the loading of the
        // table.
        auto cell = [&line](qsizetype c) -> std::optional<QString> {
            if (c < 0 || c >= line.size()) return std::nullopt;
            return line[c];
        };
        const auto aliasy = cell(col[1]);
        if (!aliasy)
            throw ChybaTabuliek(path + QStringLiteral(": line ") + QString::number(r + 1) +
                                    QStringLiteral(" has no aliasy cell"),
                                "AttributeError");
        auto row = std::make_shared<Riadok>();
        row->nazov_kanonicky = cell(col[0]).value_or(QString());
        row->h = f(cell(col[2]));
        row->b = f(cell(col[3]));
        row->tw = f(cell(col[4]));
        row->tf = f(cell(col[5]));
        row->r1 = f(cell(col[6]));
        row->r2 = f(cell(col[7]));
        row->t = f(cell(col[8]));
        row->hmotnost_kg_m = f(cell(col[9]));
        row->zdroj = cell(zdroj_col);
        row->plocha_cm2 = f(cell(plocha_col));

        // A row is filed under its canonical name, its aliases and, for three kinds of table, a
        // name made from its dimensions. An "ibeam" row with h 200, b 100 and tw 7 is also
        // "I200x100x7". An "hbeam" row adds tf: "H200x100x5.5x8", and "HN200x100x5.5x8" if its
        // name starts with HN, the form that the recogniser's series prefix rule can find.
        QStringList keys{row->nazov_kanonicky};
        for (const QString& a : aliasy->split(QLatin1Char('|')))
            if (!a.isEmpty()) keys << a;
        const QString dims = fmt(row->h) + QLatin1Char('x') + fmt(row->b) + QLatin1Char('x') + fmt(row->tw);
        if (druh == QLatin1String("ibeam")) {
            keys << QStringLiteral("I") + dims;
        } else if (druh == QLatin1String("channel")) {
            keys << QStringLiteral("[") + dims;
        } else if (druh == QLatin1String("hbeam")) {
            const QString dims4 = dims + QLatin1Char('x') + fmt(row->tf);
            keys << QStringLiteral("H") + dims4;
            for (const char* pre : {"HW", "HM", "HN", "HT"})
                if (row->nazov_kanonicky.startsWith(QLatin1String(pre))) keys << QLatin1String(pre) + dims4;
        }
        const RiadokPtr shared = row;
        // The keys of one row share one object, so pointer equality means "the same row"; the zero
        // rule below and hss_metricky() both depend on that. When two rows have the same key, the
        // later one replaces the earlier.
        for (const QString& k : keys) idx[normalize(k)] = shared;
        for (const QString& k : keys)
            if (const QRegularExpressionMatch z = nuly.match(normalize(k)); z.hasMatch())
                bez_nul[z.captured(1)].push_back(shared);
        // American angles and hollow sections are written with their inch
        // figures in many ways ("HSS6X4X.250", "HSS 6 x 4 x 1/4"): each row
        // is found by the figures' values too.
        if (QLatin1String(m.nazov).startsWith(QLatin1String("aisc_")))
            if (const std::optional<QString> k = palcovy_kluc(row->nazov_kanonicky)) idx[*k] = shared;
    }
    // This has to wait until the whole table is read, because only then is it known whether some
    // row owns the short name. A row can stand in the list twice, through its name and an alias,
    // so the test is whether the pointers are equal and not whether there is just one.
    for (const auto& [k, rady_kluca] : bez_nul) {
        const auto& rady = rady_kluca;
        const bool jeden = std::all_of(rady.begin(), rady.end(), [&](const RiadokPtr& x) { return x == rady.front(); });
        if (jeden && !idx.count(k)) idx[k] = rady.front();
    }
    return idx;
}

}  // namespace

QString data_dir() {
    Stav& s = stav();
    std::lock_guard lock(s.m);
    if (!s.dir) s.dir = vyber_priecinok();
    return *s.dir;
}

// Reads the folder once and then hands out the same tables. A folder without any known table
// leaves them empty, and the next call looks again.
const Tabulky& load() {
    Stav& s = stav();
    std::lock_guard lock(s.m);
    if (!s.tables.empty()) return s.tables;
    // data_dir() cannot be called here: it would lock the same std::mutex a second time in this
    // thread, and that mutex is not recursive.
    if (!s.dir) s.dir = vyber_priecinok();
    QDir dir(*s.dir);
    if (!dir.exists() || !dir.isReadable())
        throw ChybaTabuliek(QStringLiteral("the world section tables are missing: ") + *s.dir);
    QStringList names = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    // The fixed order means that, of two unreadable tables, the same one is reported on each
    // system.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return base::py::cp_less(a, b); });
    for (const QString& name : names) {
        if (!name.endsWith(QLatin1String(".csv"))) continue;
        const QString table = name.left(name.size() - 4);
        const MetaTabulky* m = meta(table);
        if (!m) continue;
        Index idx = nacitaj_tabulku(dir.filePath(name), *m);
        s.tables.emplace(table, std::move(idx));
    }
    return s.tables;
}

// An empty result means the tables can be used. Both ways of lacking them, the exception and a
// folder with no known table, come out as one text. The call loads the tables if that has not
// happened yet, so the first one can take time.
std::optional<QString> chyba_tabuliek() {
    try {
        if (load().empty()) return QStringLiteral("the world section tables are missing: ") + data_dir();
    } catch (const ChybaTabuliek& e) {
        return e.reason();
    }
    return std::nullopt;
}

// Builds a key from the values of the figures, so "HSS6X4X.250" and "HSS 6 x 4 x 1/4" both give
// HSS with 6, 4 and 0.25. The loader files rows under it and the recogniser searches by it. The
// bar between the parts keeps it apart from the alias keys, since aliases are split at that
// character. Other series, a wrong count of figures, or a figure that is zero or unreadable give
// no key.
std::optional<QString> palcovy_kluc(const QString& nazov) {
    const QString n = normalize(nazov);
    QString rad;
    for (const char* r : {"HSS", "L"})
        if (n.startsWith(QLatin1String(r))) rad = QLatin1String(r);
    if (rad.isEmpty()) return std::nullopt;
    const QStringList casti = n.mid(rad.size()).split(QLatin1Char('x'));
    // A round HSS has two figures, its diameter and wall.
    if (casti.size() != 3 && !(rad == QLatin1String("HSS") && casti.size() == 2)) return std::nullopt;
    QString k = rad;
    for (const QString& c : casti) {
        const std::optional<double> v = core::detail::palce(c);
        if (!v || !(*v > 0)) return std::nullopt;
        // The tables write a fraction of sixteenths as its decimal to three
        // places, the half up ("HSS6X4X.188" is 3/16 = 0.1875, ".313" is
        // 5/16): a figure is its value to those three places.
        const double tisiciny = std::floor(*v * 1000 + 0.5) / 1000;
        // Rounding half to even, as Python does it, would not serve here: 5/16 = 0.3125 would
        // become 0.312 and miss the table's ".313", while floor(312.5 + 0.5) gives 313.
        k += QLatin1Char('|') + QString::fromStdString(base::py::repr(tisiciny));
    }
    return k;
}

// Searches by comparing the given name with the metric name worked out for each row, so it walks
// the whole table instead of using the index. An exception from load() passes through to the
// caller, unlike in riadok_nazvu().
RiadokPtr hss_metricky(const QString& text) {
    const Tabulky& t = load();
    const auto it = t.find(QStringLiteral("aisc_hss"));
    if (it == t.end()) return nullptr;
    const QString key = normalize(text);
    // The metric designation rounds the sides to the millimetre and the
    // wall to a tenth (HSS2X2X.188, 50.8 × 50.8 × 4.76, is "HSS51X51X4.8");
    // a name two rows round to alike is neither's.
    RiadokPtr najdeny;
    for (const auto& [_, row] : it->second) {
        // Only names with two capital X, thus three figures, take part; the canonical name is
        // tested as the table writes it, not normalized.
        if (!row || !row->h || !row->b || !row->tw || row->nazov_kanonicky.count(QLatin1Char('X')) != 2) continue;
        const QString k =
            normalize(QStringLiteral("HSS") + fmt(base::py::round(*row->h, 0)) + QLatin1Char('x') +
                      fmt(base::py::round(*row->b, 0)) + QLatin1Char('x') + fmt(base::py::round(*row->tw, 1)));
        // The index holds a row under several keys, so the row already found turns up again and
        // must not count as a second match.
        if (k != key || row == najdeny) continue;
        if (najdeny) return nullptr;
        najdeny = row;
    }
    return najdeny;
}

// The first table in TABLE_META order that has the key answers. Tables that cannot be loaded give
// null, the same as an unknown name; chyba_tabuliek() tells the two apart.
RiadokPtr riadok_nazvu(const QString& text) {
    const QString key = normalize(text);
    if (key.isEmpty()) return nullptr;
    try {
        for (const MetaTabulky& m : TABLE_META)
            if (RiadokPtr r = lookup(QString::fromLatin1(m.nazov), key)) return r;
    } catch (const ChybaTabuliek&) {
    }
    return nullptr;
}

// The key is used as it is, so the caller must have passed it through normalize() or
// palcovy_kluc(). A missing table and a missing key both give null, while a failed load throws.
RiadokPtr lookup(const QString& table, const QString& key) {
    const Tabulky& t = load();
    const auto it = t.find(table);
    if (it == t.end()) return nullptr;
    const auto r = it->second.find(key);
    return r == it->second.end() ? nullptr : r->second;
}

// Joins what is common to the table (standard, family, DSTV code) with the figures of the row.
// z_riadku marks the profile as read from a row; mk(), which works from a name, does not set it. A
// table without a TABLE_META row throws a KeyError.
Profil profil(const QString& table, const Riadok& row, std::optional<QString> poznamka) {
    const MetaTabulky* m = meta(table);
    if (!m) throw base::KeyError(table);
    Profil p;
    p.norma = QString::fromUtf8(m->norma);
    p.rodina = QString::fromLatin1(m->rodina);
    p.nazov_kanonicky = row.nazov_kanonicky;
    p.h = row.h;
    p.b = row.b;
    p.tw = row.tw;
    p.tf = row.tf;
    p.r1 = row.r1;
    p.r2 = row.r2;
    p.t = row.t;
    p.hmotnost_kg_m = row.hmotnost_kg_m;
    p.dstv_kod = QString::fromLatin1(m->dstv);
    p.zdroj = row.zdroj;
    p.poznamka = std::move(poznamka);
    p.z_riadku = true;
    return p;
}

namespace detail {

// Clearing the tables makes the next load() read the new folder; an empty text returns to the
// automatic choice. A RiadokPtr given out before stays valid because it shares ownership, but
// references and iterators into the tables do not.
void nastav_priecinok(const QString& dir) {
    Stav& s = stav();
    std::lock_guard lock(s.m);
    s.dir = dir.isEmpty() ? std::nullopt : std::optional(dir);
    s.tables.clear();
}

}  // namespace detail

// ---- the recogniser ----

namespace {

const QString N1 = QStringLiteral("rozmery v palcoch prepočítané na mm");
const QString N2 = QStringLiteral("rozmery podľa ASME B36.10 v palcoch prepočítané na mm");
const QString N3 = QStringLiteral("rozmery z názvu; polomer zaoblenia nie je v tabuľke — r = 0");
const QString N4 = QStringLiteral("rozmery nie sú v tabuľke (ГОСТ Р 57837 / 26020)");
const QString N5 = QStringLiteral("AISC kanál (palce); dimenzie rieši Converter");
const QString N6 = QStringLiteral("CISC kanál (metrický); dimenzie rieši Converter");

// Each of these two macros brings one capture group, so the group numbers in a rule follow from
// how many stand before it. This one takes a plain decimal with a digit in front of the point.
#define VB_N R"((\d+(?:\.\d+)?))"
// Inch figures: a mixed number (1-1/2), a fraction (3/8) or a decimal that may start with its
// point (.250).
#define VB_P R"((\d+-\d+/\d+|\d+/\d+|\d*\.?\d+))"

// Fills Profil by position, so the order here must follow the order of its fields. The source is
// left empty, as no table row stands behind the profile.
Profil mk(const char* norma, const char* rodina, const QString& nazov, std::optional<double> h,
          std::optional<double> b, std::optional<double> tw, std::optional<double> tf, std::optional<double> r1,
          std::optional<double> r2, std::optional<double> t, std::optional<double> mass, const char* dstv,
          std::optional<QString> poznamka = std::nullopt) {
    return Profil{QString::fromUtf8(norma), QString::fromLatin1(rodina), nazov, h, b, tw, tf, r1, r2, t, mass,
                  QString::fromLatin1(dstv), std::nullopt, std::move(poznamka)};
}

// An empty result is not a final "no": the rules below test it and go on, so a name that fits a
// pattern but has no row can still be answered by a later rule.
std::optional<Profil> z_tabulky(const char* table, const QString& key) {
    const QString t = QString::fromLatin1(table);
    if (RiadokPtr row = lookup(t, key)) return profil(t, *row);
    return std::nullopt;
}

double r2d(double x) { return base::py::round(x, 2); }

// Inch values of an HSS designation; none when a fraction has no value.
std::optional<std::vector<double>> hss_cisla(const QRegularExpressionMatch& m, int n) {
    std::vector<double> out;
    try {
        for (int g = 1; g <= n; ++g) out.push_back(cislo(m.captured(g)));
    } catch (const base::Error&) {
        return std::nullopt;
    }
    return out;
}

// pi * (d - t) * t is the exact area of the ring, the mean circumference times the wall. For d 100
// and t 5 that is pi * 95 * 5 = 1492.3 mm².
double krug(double d, double t) { return base::py::round(std::numbers::pi * (d - t) * t * core::HUSTOTA_KG_MM2_M, 2); }

}  // namespace

namespace {

// The rules are tried from the top, so moving one can change what a name means. kontext serves a
// single rule, the one for a bare number; the others look only at the name.
std::optional<Profil> rozpoznaj_textu(const QString& text, const std::optional<QString>& kontext) {
    const QString raw = base::py::strip(text);
    const QString key = normalize(text);
    // A text that is not blank can still have an empty key, for example one made of hyphens alone.
    if (key.isEmpty()) return std::nullopt;
    const QString ctx = normalize(kontext.value_or(QString()));

    // 1, 2: AISC HSS, rectangular and round; inches when a fraction is
    // written or the wall is 1 or less (no hollow section has a wall of 1 mm
    // or less, and 1 in is the thickest AISC wall: HSS34X10X1, HSS18X1.000).
    if (auto m = VB_RE("HSS" VB_P "x" VB_P "x" VB_P).match(key); m.hasMatch()) {
        // A size of the AISC table with its published values.
        if (const std::optional<QString> k = palcovy_kluc(key))
            if (auto p = z_tabulky("aisc_hss", *k)) return p;
        // Reached when the table has no such size. "HSS100x100x6" has no fraction and a wall above
        // 1, so it is taken in millimetres with corner radii of 12; "HSS5x5x.2" is taken in inches
        // and scaled by PALEC. The mass stays empty, as the name does not give it.
        if (const auto v = hss_cisla(m, 3)) {
            const double a = (*v)[0], b = (*v)[1], t = (*v)[2];
            const bool palce =
                m.captured(1).contains('/') || m.captured(2).contains('/') || m.captured(3).contains('/') || t <= 1.0;
            const double k = palce ? PALEC : 1.0;
            return mk("ASTM A500", "M", key, r2d(a * k), r2d(b * k), std::nullopt, std::nullopt, r2d(2 * t * k),
                      r2d(2 * t * k), r2d(t * k), std::nullopt, "M", palce ? std::optional(N1) : std::nullopt);
        }
    }
    if (auto m = VB_RE("HSS" VB_P "x" VB_P).match(key); m.hasMatch()) {
        // A round size of the AISC table with its published values, by its
        // name, its metric alias or its inch figures written otherwise.
        if (auto p = z_tabulky("aisc_hss_round", key)) return p;
        if (const std::optional<QString> k = palcovy_kluc(key))
            if (auto p = z_tabulky("aisc_hss_round", *k)) return p;
        if (const auto v = hss_cisla(m, 2)) {
            const double d = (*v)[0], t = (*v)[1];
            const bool palce = m.captured(1).contains('/') || m.captured(2).contains('/') || t <= 1.0;
            const double k = palce ? PALEC : 1.0;
            return mk("ASTM A500", "RO", key, r2d(d * k), r2d(d * k), std::nullopt, std::nullopt, 0.0, 0.0,
                      r2d(t * k), std::nullopt, "RO", palce ? std::optional(N1) : std::nullopt);
        }
    }
    // 3: AISC pipe: a row of the AISC table by its name ("Pipe6SCH40",
    // "Pipe150STD"), else a size of the B36.10 list with its STD or XS wall.
    if (key.startsWith(QLatin1String("PIPE")))
        if (auto p = z_tabulky("aisc_pipe", key)) return p;
    // Case is ignored because normalize() has made "XS" into "xS"; the wall is chosen after
    // toUpper() for the same reason.
    if (auto m = VB_RE(R"(PIPE(\d+-\d+/\d+|\d+/\d+|\d+)(STD|XS))", true).match(key); m.hasMatch()) {
        if (const Rura* p = rura(m.captured(1))) {
            const double t = m.captured(2).toUpper() == QLatin1String("STD") ? p->std_stena : p->xs_stena;
            return mk("ASME B36.10", "RO", key, r2d(p->d * 25.4), r2d(p->d * 25.4), std::nullopt, std::nullopt, 0.0,
                      0.0, r2d(t * 25.4), std::nullopt, "RO", N2);
        }
    }
    // 4 to 7: AISC tees, S, HP (inch depth) and M shapes from their tables.
    if (VB_RE("(WT|MT|ST)" VB_N "x" VB_N).match(key).hasMatch())
        if (auto p = z_tabulky("aisc_t", key)) return p;
    if (VB_RE("S" VB_N "x" VB_N).match(key).hasMatch())
        if (auto p = z_tabulky("aisc_s", key)) return p;
    // The first figure is tested as a depth: 12 is looked up here, while 310 is too large for
    // inches and leaves the name to the later rules.
    if (auto m = VB_RE("HP" VB_N "x" VB_N).match(key); m.hasMatch() && realne(m.captured(1)) <= 18)
        if (auto p = z_tabulky("aisc_hp", key)) return p;
    if (VB_RE("M" VB_N "x" VB_N).match(key).hasMatch())
        if (auto p = z_tabulky("aisc_m", key)) return p;
    if (VB_RE("W" VB_N "x" VB_N).match(key).hasMatch())
        if (auto p = z_tabulky("aisc_w", key)) return p;
    // 8: GB H sections by their series prefix.
    if (key.startsWith(QLatin1String("HW")) || key.startsWith(QLatin1String("HM")) ||
        key.startsWith(QLatin1String("HN")) || key.startsWith(QLatin1String("HT")))
        if (auto p = z_tabulky("gb_h", key)) return p;
    // 9, 10: JIS H and I sections with all four dimensions in the name.
    const auto jis = [&key](const QRegularExpressionMatch& m) {
        return mk("JIS G 3192", "I", key, realne(m.captured(1)), realne(m.captured(2)), realne(m.captured(3)),
                  realne(m.captured(4)), 0.0, 0.0, std::nullopt, std::nullopt, "I", N3);
    };
    if (auto m = VB_RE("H" VB_N "x" VB_N "x" VB_N "x" VB_N).match(key); m.hasMatch()) return jis(m);
    if (auto m = VB_RE("I" VB_N "x" VB_N "x" VB_N "x" VB_N).match(key); m.hasMatch()) {
        if (auto p = z_tabulky("jis_i", key)) return p;
        return jis(m);
    }
    // 11 to 14: GB I-beams and channels by dimensions or number.
    if (VB_RE("I" VB_N "x" VB_N "x" VB_N).match(key).hasMatch())
        if (auto p = z_tabulky("gb_i", key)) return p;
    if (VB_RE(R"(I(\d+(?:\.\d+)?)([ABC]?))").match(key).hasMatch())
        if (auto p = z_tabulky("gb_i", key)) return p;
    if (VB_RE(R"(\[)" VB_N "x" VB_N "x" VB_N).match(key).hasMatch())
        if (auto p = z_tabulky("gb_c", key)) return p;
    if (VB_RE(R"(\[(\d+(?:\.\d+)?)([ABC]?))").match(key).hasMatch())
        if (auto p = z_tabulky("gb_c", key)) return p;
    // 15: IS angles.
    if (key.startsWith(QLatin1String("ISA")))
        if (auto p = z_tabulky("is_isa", key)) return p;
    // 16: angles in the American, GB, JIS and IS tables.
    if (raw.contains(QChar(0x2220)) || key.startsWith(QLatin1Char('L'))) {
        if (auto p = z_tabulky("aisc_l_unequal", key)) return p;
        if (auto p = z_tabulky("aisc_l_equal", key)) return p;
        if (const std::optional<QString> k = palcovy_kluc(key)) {
            if (auto p = z_tabulky("aisc_l_unequal", *k)) return p;
            if (auto p = z_tabulky("aisc_l_equal", *k)) return p;
        }
        // The metric tables are searched with both legs written out. An angle with two figures has
        // equal legs, so "L50x5" is searched as "L50x50x5", and in the IS table as "ISA50x50x5".
        QString a, b, t;
        if (auto m = VB_RE("L" VB_N "x" VB_N "x" VB_N).match(key); m.hasMatch()) {
            a = m.captured(1), b = m.captured(2), t = m.captured(3);
        } else if (auto m2 = VB_RE("L" VB_N "x" VB_N).match(key); m2.hasMatch()) {
            a = b = m2.captured(1), t = m2.captured(2);
        }
        if (!a.isEmpty()) {
            const QString legs = a + QLatin1Char('x') + b + QLatin1Char('x') + t;
            if (auto p = z_tabulky("gb_l", QStringLiteral("L") + legs)) return p;
            if (auto p = z_tabulky("jis_l", QStringLiteral("L") + legs)) return p;
            if (auto p = z_tabulky("is_isa", QStringLiteral("ISA") + legs)) return p;
        }
    }
    // 17, 18: ГОСТ 8240 channels, with or without the word.
    if (auto m = VB_RE("SHVELLER" VB_N "([PUELS])").match(key); m.hasMatch())
        if (auto p = z_tabulky("gost_shveler", m.captured(1) + m.captured(2))) return p;
    // The key leaves out the word and keeps only the number and the series letter, so "Швеллер
    // 16П" and "16П" both look up "16P".
    if (auto m = VB_RE(VB_N "([PUELS])").match(key); m.hasMatch())
        if (auto p = z_tabulky("gost_shveler", m.captured(1) + m.captured(2))) return p;
    // 19: ГОСТ Р 57837 I-beams, named with their Cyrillic series letter.
    if (auto m = VB_RE(R"((\d{2})(B|SH|K)(\d))").match(key); m.hasMatch()) {
        // normalize() has made the series letter Latin, and the profile gets it back in Cyrillic:
        // "35Ш1" arrives as "35SH1" and is named "35Ш1" again. The dimensions and the mass stay
        // empty.
        const QString s = m.captured(2);
        const QString cyr = s == QLatin1String("B") ? QStringLiteral("Б") : s == QLatin1String("SH") ? QStringLiteral("Ш")
                                                                                                    : QStringLiteral("К");
        const auto none = std::nullopt;
        return mk("ГОСТ Р 57837", "I", m.captured(1) + cyr + m.captured(3), none, none, none, none, none, none, none,
                  none, "I", N4);
    }
    // 20 to 22: ГОСТ 8239 I-beams by the word, by the standard, or by a hint.
    if (auto m = VB_RE(R"(DVUTAVR(\d+))").match(key); m.hasMatch())
        if (auto p = z_tabulky("gost_dvojtavr", m.captured(1))) return p;
    // "I20 ГОСТ 8239" has the key "I20GOST8239", from which only the 20 is looked up.
    if (auto m = VB_RE(R"(I(\d{2,3})GOST\d*)").match(key); m.hasMatch())
        if (auto p = z_tabulky("gost_dvojtavr", m.captured(1))) return p;
    // A bare number says too little by itself, so it counts as an I-beam only when the context
    // mentions ГОСТ, which normalize() has turned into "GOST" in ctx.
    if (kontext && !kontext->isEmpty() && VB_RE(R"(\d{2,3})").match(key).hasMatch() &&
        ctx.contains(QLatin1String("GOST")))
        if (auto p = z_tabulky("gost_dvojtavr", key)) return p;
    // 23: AS/NZS rolled and welded sections, British parallel flange
    // channels, bearing piles, beams and columns.
    if (auto p = z_tabulky("asnzs_ub", key)) return p;
    if (auto p = z_tabulky("asnzs_wb_wc", key)) return p;
    if (auto p = z_tabulky("asnzs_pfc", key)) return p;
    if (auto p = z_tabulky("uk_pfc", key)) return p;
    if (auto p = z_tabulky("uk_ubp", key)) return p;
    // British beams and columns the rolled-section table does not hold
    // (UB1016x305x584, UC356x406x1299).
    if (auto p = z_tabulky("uk_ub", key)) return p;
    if (auto p = z_tabulky("uk_uc", key)) return p;
    // 24: C and MC channels by name: AISC (inches, lb/ft) up to C15, else CISC.
    if (auto m = VB_RE("(MC|C)" VB_N "x" VB_N).match(key); m.hasMatch()) {
        const bool c = m.captured(1) == QLatin1String("C");
        const double d = realne(m.captured(2)), w = realne(m.captured(3));
        // The second figure is a mass in either system: in "C15x50" it is 50 lb/ft and gets
        // converted, in "C380x74" it is 74 kg/m and stays. The tables of C and MC channels are not
        // asked here, so the profile has no dimensions.
        const bool aisc = c && d <= 15;
        const double mass = aisc ? base::py::round(w * LBFT_KGM, 2) : w;
        const auto none = std::nullopt;
        return mk("CISC/AISC", "U", key, none, none, none, none, none, none, none, mass, "U", aisc ? N5 : N6);
    }
    // 25, 26: JIS STKR and STK; the grade in front of the size is dropped. A
    // graded reading that leaves a wall of half the size or more is a size
    // without grade (STK1016x9 is 1016 x 9, not grade 101 and 6 x 9).
    if (auto m = VB_RE(R"(STKR(\d{3})?)" VB_N "x" VB_N "x" VB_N).match(key); m.hasMatch()) {
        // "STKR400 100x100x6" arrives without its space as "STKR400100x100x6", where the optional
        // group takes the 400 and the sides begin at group 2. In "STKR100x100x6" the group gives
        // its three digits back, since a figure must follow it, and capturedStart(1) is then -1.
        double a = realne(m.captured(2)), b = realne(m.captured(3)), t = realne(m.captured(4));
        if (m.capturedStart(1) >= 0 && t >= std::min(a, b) / 2)
            if (auto u = VB_RE("STKR" VB_N "x" VB_N "x" VB_N).match(key); u.hasMatch())
                a = realne(u.captured(1)), b = realne(u.captured(2)), t = realne(u.captured(3));
        // The name is put together again from the figures, so the same size in two grades gets the
        // same name. The wall fills tw, tf and t alike.
        return mk("JIS G 3466", "M", QStringLiteral("STKR") + fmt(a) + QLatin1Char('x') + fmt(b) + QLatin1Char('x') + fmt(t),
                  a, b, t, t, base::py::round(2 * t, 1), base::py::round(2 * t, 1), t, jakel_mass(a, b, t), "M");
    }
    if (auto m = VB_RE(R"(STK(\d{3})?)" VB_N "x" VB_N).match(key); m.hasMatch()) {
        double d = realne(m.captured(2)), t = realne(m.captured(3));
        if (m.capturedStart(1) >= 0 && t >= d / 2)
            if (auto u = VB_RE("STK" VB_N "x" VB_N).match(key); u.hasMatch())
                d = realne(u.captured(1)), t = realne(u.captured(2));
        return mk("JIS G 3444", "RO", QStringLiteral("STK") + fmt(d) + QLatin1Char('x') + fmt(t), d, d, t, t, 0.0, 0.0,
                  t, krug(d, t), "RO");
    }
    // 27 to 29: GB □ and ○ hollow sections.
    if (auto m = VB_RE("□" VB_N "x" VB_N "x" VB_N).match(key); m.hasMatch()) {
        const double a = realne(m.captured(1)), b = realne(m.captured(2)), t = realne(m.captured(3));
        return mk("GB/T 6728", "M", QStringLiteral("□") + fmt(a) + QLatin1Char('x') + fmt(b) + QLatin1Char('x') + fmt(t),
                  a, b, t, t, base::py::round(2 * t, 1), base::py::round(2 * t, 1), t, jakel_mass(a, b, t), "M");
    }
    // Two figures mean a square: the first is the side and the second the wall, and the name is
    // written out in full, so "□100x5" becomes "□100x100x5".
    if (auto m = VB_RE("□" VB_N "x" VB_N).match(key); m.hasMatch()) {
        const double a = realne(m.captured(1)), t = realne(m.captured(2));
        return mk("GB/T 6728", "M", QStringLiteral("□") + fmt(a) + QLatin1Char('x') + fmt(a) + QLatin1Char('x') + fmt(t),
                  a, a, t, t, base::py::round(2 * t, 1), base::py::round(2 * t, 1), t, jakel_mass(a, a, t), "M");
    }
    if (auto m = VB_RE("○" VB_N "x" VB_N).match(key); m.hasMatch()) {
        const double d = realne(m.captured(1)), t = realne(m.captured(2));
        return mk("GB/T 6728", "RO", QStringLiteral("○") + fmt(d) + QLatin1Char('x') + fmt(t), d, d, t, t, 0.0, 0.0, t,
                  krug(d, t), "RO");
    }
    return std::nullopt;
}

}  // namespace

// The way in for callers. It turns a ValueError from a figure read by realne() into an empty
// result, so a name with an impossible number is treated like any unknown text.
std::optional<Profil> rozpoznaj(const QString& text, const std::optional<QString>& kontext) {
    if (base::py::strip(text).isEmpty()) return std::nullopt;
    try {
        return rozpoznaj_textu(text, kontext);
    } catch (const base::ValueError&) {
        return std::nullopt;  // a number beyond the floating-point range: not a section
    }
}

}  // namespace profiles::svet

// The patterns above are this file's own (the same names mean other patterns in
// other units of the library).
#undef VB_RE
#undef VB_N
#undef VB_P
