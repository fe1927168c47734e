#include "platform/ui_preklad.hpp"
#include "platform/ui_preklad_detail.hpp"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include "base/encoding.hpp"
#include "base/errors.hpp"
#include "base/files.hpp"
#include "base/py/pytext.hpp"
#include "platform/nastavenia.hpp"

namespace platform::ui_preklad {

namespace {

constexpr auto kUnicode = QRegularExpression::UseUnicodePropertiesOption;

// A marker: "{" word "}". The group is the marker's name.
const QRegularExpression& ZNACKA() {
    static const QRegularExpression re(QStringLiteral(R"(\{(\w+)\})"), kUnicode);
    return re;
}
// A word: a run of at least two letters.
const QRegularExpression& SLOVO() {
    static const QRegularExpression re(QStringLiteral(R"([^\W\d_]{2,})"), kUnicode);
    return re;
}

// The tables of the loaded language.
struct Tabulky {
    QString jazyk = QStringLiteral("sk");
    QHash<QString, QString> preklad;
    QHash<QString, QString> hlasenia;
    std::vector<Sablona> sablony;
    QSet<QString> slova;
};

Tabulky& T() {
    static Tabulky t;
    return t;
}

// The value cache, shared by every search.
struct Hodnoty {
    QMutex lock;
    QHash<QString, std::optional<QString>> map;
};
Hodnoty& H() {
    static Hodnoty h;
    return h;
}

// Python's truthiness of a JSON value.
bool truthy(const base::Json& v) {
    if (v.is_null()) return false;
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    if (v.is_string()) return !v.get<std::string>().empty();
    return !v.empty();  // arrays and objects
}

bool ends_with(const QString& name, const char* suffix) { return name.endsWith(QLatin1String(suffix)); }

// A marker name that can name a group in the expression language the
// templates are written for: a letter or an underscore first, then letters,
// digits or underscores.
bool is_identifier(const QString& name) {
    const std::u32string cps = base::py::to_u32(name);
    if (cps.empty()) return false;
    for (size_t i = 0; i < cps.size(); ++i) {
        const char32_t c = cps[i];
        const auto cat = QChar::category(c);
        const bool letter = cat == QChar::Letter_Uppercase || cat == QChar::Letter_Lowercase ||
                            cat == QChar::Letter_Titlecase || cat == QChar::Letter_Modifier ||
                            cat == QChar::Letter_Other || cat == QChar::Number_Letter || c == U'_';
        const bool digit = cat == QChar::Number_DecimalDigit;
        if (i == 0 ? !letter : !(letter || digit)) return false;
    }
    return true;
}

// White space as the templates' "\s" means it (str.isspace).
const char* const kSpaceClass =
    R"(\t\n\x0B\f\r\x1C-\x1F \x{85}\x{A0}\x{1680}\x{2000}-\x{200A}\x{2028}\x{2029}\x{202F}\x{205F}\x{3000})";

QString capture_fragment(const QString& name) {
    if (ends_with(name, "_s")) return QStringLiteral("[^") + QLatin1String(kSpaceClass) + QStringLiteral(";,]+");
    if (ends_with(name, "_j")) return QStringLiteral(R"((?:(?!; | \+ ).)+?)");
    if (name.startsWith(QLatin1String("zoznam")) || name == QLatin1String("join")) return QStringLiteral(".+?");
    if (ends_with(name, "_tr")) return QStringLiteral(".*?");
    return QStringLiteral("(?:(?!; ).)+?");  // "_tc" and ordinary markers
}

// Replaces each marker of `text` by replacement(name, whole marker).
template <typename F>
QString replace_markers(const QString& text, F&& replacement) {
    QString out;
    qsizetype last = 0;
    auto it = ZNACKA().globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out.append(QStringView(text).sliced(last, m.capturedStart() - last));
        out.append(replacement(m.captured(1), m.captured(0)));
        last = m.capturedEnd();
    }
    out.append(QStringView(text).sliced(last));
    return out;
}

void add_words(const QString& text, QSet<QString>& words) {
    const QString plain = replace_markers(text, [](const QString&, const QString&) { return QStringLiteral(" "); });
    auto it = SLOVO().globalMatch(plain);
    while (it.hasNext()) words.insert(base::py::lower(it.next().captured(0)));
}

bool has_vocabulary_word(const QString& v) {
    const auto& words = T().slova;
    auto it = SLOVO().globalMatch(v);
    while (it.hasNext())
        if (words.contains(base::py::lower(it.next().captured(0)))) return true;
    return false;
}

void clear_tables() {
    Tabulky& t = T();
    t.preklad.clear();
    t.hlasenia.clear();
    t.sablony.clear();
    t.slova.clear();
    QMutexLocker guard(&H().lock);
    H().map.clear();
}

// Loads one locale file into the tables; throws on any fault of the file.
void load_file(const QString& path) {
    const QByteArray bytes = base::read_bytes(path);
    if (base::detect_bom(std::string_view(bytes.constData(), size_t(bytes.size()))) != base::Bom::None)
        throw base::ValueError(std::string("locale file begins with a byte-order mark"));
    (void)base::decode(bytes, "utf-8", base::DecodeErrors::Strict);  // refuses text that is not UTF-8
    const base::Json data = base::parse_json(std::string_view(bytes.constData(), size_t(bytes.size())), true);
    if (!data.is_object()) throw base::ValueError(std::string("locale file is not a JSON object"));

    QHash<QString, QString> preklad;
    QStringList preklad_keys;
    for (auto it = data.begin(); it != data.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        if (key.startsWith(QLatin1Char('_'))) continue;
        if (!it.value().is_string()) continue;  // only texts translate
        preklad.insert(key, QString::fromStdString(it.value().get<std::string>()));
        preklad_keys.append(key);
    }
    base::Json hl = base::Json::object();
    if (const auto it = data.find("_hlasenia"); it != data.end() && truthy(*it)) hl = *it;
    if (!hl.is_object()) throw base::ValueError(std::string("_hlasenia is not an object"));
    auto [hlasenia, sablony] = _priprav_hlasenia(hl);

    QSet<QString> slova;
    for (auto it = hl.begin(); it != hl.end(); ++it) add_words(QString::fromStdString(it.key()), slova);
    for (const QString& k : preklad_keys) add_words(k, slova);

    Tabulky& t = T();
    t.preklad = std::move(preklad);
    t.hlasenia = std::move(hlasenia);
    t.sablony = std::move(sablony);
    t.slova = std::move(slova);
}

// A message value of a "_tr" / "_tc" marker: its translation, or itself
// when none is found or the translation is empty.
QString translate_message(const QString& text, int hlbka) {
    const auto r = _hladaj_hlasenie(text, hlbka);
    return (r && !r->isEmpty()) ? *r : text;
}

}  // namespace

const std::vector<std::pair<QString, QString>>& JAZYKY() {
    static const std::vector<std::pair<QString, QString>> table{
        {QStringLiteral("sk"), QString::fromUtf8("Slovenčina")}, {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("cs"), QString::fromUtf8("Čeština")},    {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("pl"), QStringLiteral("Polski")},         {QStringLiteral("hu"), QStringLiteral("Magyar")},
        {QStringLiteral("fr"), QString::fromUtf8("Français")},   {QStringLiteral("it"), QStringLiteral("Italiano")},
        {QStringLiteral("es"), QString::fromUtf8("Español")},
    };
    return table;
}

QString _priecinok() { return QDir(priecinok_programu()).absoluteFilePath(QStringLiteral("locales")); }

QString nacitaj(const std::optional<QString>& j) {
    QString code;
    if (j) {
        code = *j;
    } else {
        try {
            code = nastavenia()->value(QStringLiteral("jazyk"), QStringLiteral("sk")).toString();
        } catch (...) {
            code = QStringLiteral("sk");
        }
    }
    const bool known = std::any_of(JAZYKY().begin(), JAZYKY().end(), [&](const auto& e) { return e.first == code; });
    T().jazyk = known ? code : QStringLiteral("sk");
    clear_tables();
    if (T().jazyk == QLatin1String("sk")) return T().jazyk;

    for (const QString& candidate : {T().jazyk, QStringLiteral("en")}) {
        const QString path = QDir(_priecinok()).filePath(candidate + QStringLiteral(".json"));
        if (!QFileInfo::exists(path)) continue;
        try {
            load_file(path);
            break;
        } catch (...) {
            clear_tables();  // a broken file leaves nothing behind
        }
    }
    return T().jazyk;
}

QString jazyk() { return T().jazyk; }

const QHash<QString, QString>& preklady() { return T().preklad; }

QString tr(const QString& text) {
    const auto it = T().preklad.constFind(text);
    if (it != T().preklad.constEnd() && !it->isEmpty()) return *it;
    return text;
}

std::pair<QHash<QString, QString>, std::vector<Sablona>> _priprav_hlasenia(const base::Json& slovnik) {
    QHash<QString, QString> exact;
    std::vector<Sablona> templates;
    for (auto it = slovnik.begin(); it != slovnik.end(); ++it) {
        if (!it.value().is_string()) continue;  // only texts translate
        const QString sk = QString::fromStdString(it.key());
        const QString en = QString::fromStdString(it.value().get<std::string>());
        auto markers = ZNACKA().globalMatch(sk);
        if (!markers.hasNext()) {
            exact.insert(sk, en);
            continue;
        }
        QString pattern;
        qsizetype fixed = 0;
        QStringList names;
        qsizetype last = 0;
        while (markers.hasNext()) {
            const auto m = markers.next();
            const QString piece = sk.mid(last, m.capturedStart() - last);
            pattern += QRegularExpression::escape(piece);
            fixed += base::py::cp_len(piece);
            const QString name = m.captured(1);
            if (!is_identifier(name))
                throw base::ValueError(QStringLiteral("bad marker name {%1} in message template").arg(name));
            // Groups are numbered in the expression; their names are kept
            // beside it, so any marker name (also a long one) can be used.
            const qsizetype seen = names.indexOf(name);
            if (seen >= 0) {
                pattern += QStringLiteral("\\k<g%1>").arg(seen + 1);
            } else {
                names.append(name);
                pattern += QStringLiteral("(?<g%1>").arg(names.size()) + capture_fragment(name) + QLatin1Char(')');
            }
            last = m.capturedEnd();
        }
        const QString tail = sk.mid(last);
        pattern += QRegularExpression::escape(tail);
        fixed += base::py::cp_len(tail);

        Sablona s{QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                     kUnicode | QRegularExpression::DotMatchesEverythingOption),
                  en, fixed, names};
        if (!s.vyraz.isValid())
            throw base::ValueError(QStringLiteral("message template does not compile: ") + s.vyraz.errorString());
        s.vyraz.optimize();
        templates.push_back(std::move(s));
    }
    std::stable_sort(templates.begin(), templates.end(),
                     [](const Sablona& a, const Sablona& b) { return a.pevne > b.pevne; });
    return {std::move(exact), std::move(templates)};
}

QString preloz_hlasenie(const QString& text) {
    const Tabulky& t = T();
    if (t.preklad.isEmpty() && t.hlasenia.isEmpty() && t.sablony.empty()) return text;
    const auto r = _hladaj_hlasenie(text, 0);
    return (r && !r->isEmpty()) ? *r : text;
}

std::optional<QString> _hladaj_hlasenie(const QString& text, int hlbka) {
    const Tabulky& t = T();
    if (const auto it = t.preklad.constFind(text); it != t.preklad.constEnd()) return *it;
    if (const auto it = t.hlasenia.constFind(text); it != t.hlasenia.constEnd()) return *it;
    if (hlbka >= MAX_HLBKA) return std::nullopt;
    const int inner = hlbka + 1;

    for (const Sablona& s : t.sablony) {
        const auto m = s.vyraz.match(text);
        if (!m.hasMatch()) continue;
        QHash<QString, QString> values;
        for (qsizetype g = 0; g < s.mena.size(); ++g) {
            const QString& name = s.mena[g];
            const QString value = m.captured(int(g + 1));
            if (ends_with(name, "_tr") || ends_with(name, "_tc")) values.insert(name, translate_message(value, inner));
            else if (ends_with(name, "_s") || ends_with(name, "_j")) values.insert(name, value);
            else values.insert(name, _preloz_hodnotu(value, inner));
        }
        return replace_markers(s.en, [&](const QString& name, const QString& whole) {
            const auto it = values.constFind(name);
            return it != values.constEnd() ? *it : whole;
        });
    }

    for (const char* sep_text : {"; ", ", ", " + "}) {
        const QString sep = QString::fromLatin1(sep_text);
        if (!text.contains(sep)) continue;
        const QStringList parts = text.split(sep);
        std::vector<std::optional<QString>> found;
        found.reserve(size_t(parts.size()));
        for (const QString& part : parts) found.push_back(_hladaj_hlasenie(part, inner));
        const bool any = std::any_of(found.begin(), found.end(), [](const auto& f) { return f.has_value(); });
        const bool all = std::all_of(found.begin(), found.end(), [](const auto& f) { return f.has_value(); });
        if (sep == QLatin1String("; ") ? !any : !all) continue;
        QStringList joined;
        for (qsizetype i = 0; i < parts.size(); ++i) joined.append(found[size_t(i)] ? *found[size_t(i)] : parts[i]);
        return joined.join(sep);
    }
    return std::nullopt;
}

QString _preloz_hodnotu(const QString& v, int hlbka) {
    if (base::py::cp_len(v) < 4) return v;
    {
        QMutexLocker guard(&H().lock);
        const auto it = H().map.constFind(v);
        if (it != H().map.constEnd()) return it->value_or(v);
    }
    std::optional<QString> found;
    if (has_vocabulary_word(v)) found = _hladaj_hlasenie(v, hlbka);
    {
        QMutexLocker guard(&H().lock);
        if (H().map.size() < MAX_HODNOT) H().map.insert(v, found);
    }
    return found ? *found : v;
}

int pocet_hodnot() {
    QMutexLocker guard(&H().lock);
    return int(H().map.size());
}

}  // namespace platform::ui_preklad
