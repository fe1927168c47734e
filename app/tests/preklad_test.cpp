#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QTemporaryDir>

#include <map>
#include <optional>
#include <set>

#include "app/ui_preklad.hpp"
#include "app/ui_tema.hpp"
#include "base/files.hpp"
#include "testsupport/fixtures.hpp"

namespace pr = app::ui_preklad;
namespace tema = app::ui_tema;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Locale files in a temporary program folder.
class Preklad : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QByteArray saved = qgetenv("TRALMO_NASTAVENIA");
    void SetUp() override {
        QDir(dir.path()).mkdir("locales");
        tema::nastav_priecinok_programu(dir.path());
        qputenv("TRALMO_NASTAVENIA", dir.filePath("settings.ini").toUtf8());
    }
    void TearDown() override {
        pr::nacitaj(QStringLiteral("sk"));
        tema::nastav_priecinok_programu(QString());
        qputenv("TRALMO_NASTAVENIA", saved);
    }
    void file(const char* code, const QByteArray& bytes) {
        base::atomic_write(dir.filePath(QStringLiteral("locales/%1.json").arg(code)), bytes);
    }
    // Loads "de" from a file with these members.
    void load(const char* json) {
        file("de", QByteArray(json));
        ASSERT_EQ(pr::nacitaj(QStringLiteral("de")), "de");
    }
};

const QByteArray kEnglish = R"({"Súbor": "File", "Prázdne": "", "_x": "ignored", "_hlasenia": {"Chyba.": "Error."}})";

TEST_F(Preklad, LanguageChoiceAndFallback) {
    file("en", kEnglish);
    EXPECT_EQ(pr::nacitaj(), "sk");  // no setting stored
    EXPECT_EQ(pr::tr(U("Súbor")), U("Súbor"));

    for (const char* setting : {"EN", "english", ""}) {
        tema::nastavenia()->setValue("jazyk", QString::fromUtf8(setting));
        EXPECT_EQ(pr::nacitaj(), "sk") << setting;
        EXPECT_EQ(pr::jazyk(), "sk");
    }
    tema::nastavenia()->setValue("jazyk", "en");
    EXPECT_EQ(pr::nacitaj(), "en");
    EXPECT_EQ(pr::tr(U("Súbor")), "File");

    // No de.json: English is used, the chosen code stays.
    EXPECT_EQ(pr::nacitaj(QStringLiteral("de")), "de");
    EXPECT_EQ(pr::jazyk(), "de");
    EXPECT_EQ(pr::tr(U("Súbor")), "File");
    EXPECT_EQ(pr::preloz_hlasenie("Chyba."), "Error.");

    // Broken German files fall back to English.
    const QByteArray broken[] = {
        "{not json",
        "\xef\xbb\xbf{\"S\xc3\xba" "bor\": \"Datei\"}",
        "[\"Datei\"]",
        "{\"S\xc3\xba" "bor\": \"Datei\", \"_hlasenia\": [\"x\"]}",
        "{\"S\xc3\xba" "bor\": \"Datei\", \"_hlasenia\": \"x\"}",
        "{\"S\xc3\xba" "bor\": \"Datei\", \"_hlasenia\": 1}",
        "{\"S\xc3\xba" "bor\": \"Datei\", \"_hlasenia\": {\"a {1x} b\": \"y\"}}",
        "{\"S\xc3\xba" "bor\": \"Datei\xff\"}",
    };
    for (const QByteArray& b : broken) {
        file("de", b);
        EXPECT_EQ(pr::nacitaj(QStringLiteral("de")), "de");
        EXPECT_EQ(pr::tr(U("Súbor")), "File") << b.toStdString();
    }
    // A folder in place of the file counts as broken too.
    QFile::remove(dir.filePath("locales/de.json"));
    QDir(dir.path()).mkdir("locales/de.json");
    EXPECT_EQ(pr::nacitaj(QStringLiteral("de")), "de");
    EXPECT_EQ(pr::tr(U("Súbor")), "File");

    // Neither file: everything stays Slovak.
    QFile::remove(dir.filePath("locales/en.json"));
    EXPECT_EQ(pr::nacitaj(QStringLiteral("de")), "de");
    EXPECT_EQ(pr::tr(U("Súbor")), U("Súbor"));
    EXPECT_EQ(pr::preloz_hlasenie("Chyba."), "Chyba.");
}

TEST_F(Preklad, EntriesOfAFile) {
    load(R"({"Súbor": "Datei", "Prázdne": "", "Číslo": 5, "_x": "y", "_hlasenia": [],
             "Riadok\n dva": "Zeile\n zwei"})");
    EXPECT_EQ(pr::tr(U("Súbor")), "Datei");
    EXPECT_EQ(pr::tr(U("súbor")), U("súbor"));  // exact lookup
    EXPECT_EQ(pr::tr(U("Prázdne")), U("Prázdne"));
    EXPECT_EQ(pr::tr(U("Číslo")), U("Číslo"));  // a value that is no text is skipped
    EXPECT_EQ(pr::tr("_x"), "_x");
    EXPECT_EQ(pr::tr("_hlasenia"), "_hlasenia");
    EXPECT_EQ(pr::tr(U("Riadok\n dva")), "Zeile\n zwei");

    EXPECT_EQ(pr::nacitaj(QStringLiteral("sk")), "sk");
    EXPECT_EQ(pr::tr(U("Súbor")), U("Súbor"));
    EXPECT_EQ(pr::preloz_hlasenie(U("Súbor")), U("Súbor"));
}

TEST_F(Preklad, MessageTemplates) {
    load(R"({"Súbor": "File",
      "_hlasenia": {
        "x {a_s}–{b_s} hĺbka {h_s}": "x {a_s}–{b_s} depth {h_s}",
        "{z_tc} → americké": "{z_tc} → American",
        "{n_j} × {k_s}": "{k_s} pcs of {n_j}",
        "kus {n} z {k_s}": "piece {n} of {k_s}",
        "dvakrát {a} a {a}": "twice {a}",
        "hodnota {v}": "value {v}{nic}",
        "abc": "ABC",
        "abcd": "ABCD",
        "prázdne": "",
        "obal {v}": "[{v}]",
        "(a) [b] {v_s}?": "literal {v_s}",
        "hornej pásnice": "top flange",
        "otvor v {miesto}": "hole in the {miesto}",
        "správa: {m_tr}": "message: {m_tr}",
        "známe": "KNOWN"
      }})");
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"x 120–180 hĺbka 5", "x 120–180 depth 5"},
        {"x 120–180 hĺbka 5, x 1–2 hĺbka 3", "x 120–180 depth 5, x 1–2 depth 3"},
        {"x 120–180 hĺbka 5, neznáme", "x 120–180 hĺbka 5, neznáme"},
        {"A → americké; B → americké", "A → American; B → American"},
        {"A × 1 + B × 2", "1 pcs of A + 2 pcs of B"},
        {"kus A × 1 + B z 2", "piece A × 1 + B of 2"},
        {"dvakrát x a x", "twice x"},
        {"dvakrát x a y", "dvakrát x a y"},
        {"hodnota 5", "value 5{nic}"},
        {"hodnota abc", "value abc{nic}"},     // three characters are never looked up
        {"hodnota abcd", "value ABCD{nic}"},
        {"prázdne", "prázdne"},                  // an empty overall translation gives the text
        {"obal prázdne", "[]"},                  // an empty inner translation is used
        {"(a) [b] 7?", "literal 7"},
        {"(a) [b] 7!", "(a) [b] 7!"},
        {"otvor v hornej pásnice", "hole in the top flange"},
        {"otvor v IPE200", "hole in the IPE200"},
        {"známe; neznáme", "KNOWN; neznáme"},
        {"neznáme; známe; iné", "neznáme; KNOWN; iné"},
        {"správa: známe", "message: KNOWN"},
        {"správa: riadok\nďalší", "message: riadok\nďalší"},
        {"Súbor", "File"},
        {"nič", "nič"},
    };
    for (const auto& c : cases) EXPECT_EQ(pr::preloz_hlasenie(U(c.in)), U(c.out)) << c.in;
}

TEST_F(Preklad, TiesAndOrder) {
    // Equal fixed text: the first member wins; more fixed text wins first.
    load(R"({"_hlasenia": {
        "a {x} b": "first {x}",
        "{x} a {y} b": "second {x} {y}",
        "a {x} b!": "longer {x}",
        "c {x}": "third {x}",
        "c {x}!": "fourth {x}",
        "c {y}!": "fifth {y}"
      }})");
    EXPECT_EQ(pr::preloz_hlasenie("a 1 b"), "first 1");
    EXPECT_EQ(pr::preloz_hlasenie("a 1 b!"), "longer 1");
    EXPECT_EQ(pr::preloz_hlasenie("c 2!"), "fourth 2");
}

TEST_F(Preklad, NestingStopsAtFortyLevels) {
    load(R"({"_hlasenia": {"{x_tr}": "<{x_tr}>"}})");
    EXPECT_EQ(pr::preloz_hlasenie("abc"), QString(40, '<') + "abc" + QString(40, '>'));
}

TEST_F(Preklad, MarkerNames) {
    const QString long_name = QString(40, 'm');
    load(QStringLiteral(R"({"_hlasenia": {"dlhé {%1} meno": "long {%1} name", "{Δx_s} posun": "shift {Δx_s}"}})")
             .arg(long_name)
             .toUtf8()
             .constData());
    EXPECT_EQ(pr::preloz_hlasenie(U("dlhé 12 meno")), "long 12 name");
    EXPECT_EQ(pr::preloz_hlasenie(U("3,5 posun")), U("3,5 posun"));  // an "_s" value holds no comma
    EXPECT_EQ(pr::preloz_hlasenie(U("3.5 posun")), "shift 3.5");
}

TEST_F(Preklad, ValueCacheIsBounded) {
    load(R"({"_hlasenia": {"hodnota {v}": "value {v}", "slovo": "word"}})");
    for (int i = 0; i < pr::MAX_HODNOT + 5; ++i)
        ASSERT_EQ(pr::preloz_hlasenie(QStringLiteral("hodnota slovo %1").arg(i)), QStringLiteral("value slovo %1").arg(i));
    EXPECT_EQ(pr::pocet_hodnot(), pr::MAX_HODNOT);
    EXPECT_EQ(pr::preloz_hlasenie("hodnota slovo"), "value word");
    pr::nacitaj(QStringLiteral("sk"));
    EXPECT_EQ(pr::pocet_hodnot(), 0);
}

TEST(PrekladShipped, LocaleFilesAreValid) {
    const QDir src(testsupport::source_dir() + "/app/locales");
    const QStringList files = src.entryList({"*.json"}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    EXPECT_FALSE(files.contains("sk.json"));
    for (const QString& f : files) {
        SCOPED_TRACE(f.toStdString());
        const QByteArray bytes = base::read_bytes(src.filePath(f));
        EXPECT_FALSE(bytes.startsWith("\xef\xbb\xbf"));
        const base::Json j = base::parse_json(std::string_view(bytes.constData(), size_t(bytes.size())));
        ASSERT_TRUE(j.is_object());
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key()[0] != '_') {
                EXPECT_TRUE(it.value().is_string()) << it.key();
            }
        }
        const bool known = std::any_of(pr::JAZYKY().begin(), pr::JAZYKY().end(),
                                       [&](const auto& e) { return e.first + ".json" == f; });
        EXPECT_TRUE(known);
    }
    // The files beside the program load.
    tema::nastav_priecinok_programu(QString());
    EXPECT_EQ(pr::nacitaj(QStringLiteral("en")), "en");
    EXPECT_EQ(pr::tr(U("Rodina Velbrant")), "The Velbrant family");
    pr::nacitaj(QStringLiteral("sk"));
}

// Marker names of a text, e.g. {"meno", "max"}.
std::set<QString> znacky(const QString& text) {
    static const QRegularExpression re(QStringLiteral(R"(\{(\w+)\})"), QRegularExpression::UseUnicodePropertiesOption);
    std::set<QString> out;
    for (auto it = re.globalMatch(text); it.hasNext();) out.insert(it.next().captured(1));
    return out;
}

// The UI entries of a shipped locale file (members without "_"); absent,
// with a failure, when the file is missing, has a byte-order mark or is no
// JSON object.
std::optional<std::map<QString, QString>> ui_polozky(const QString& code) {
    const QString path = testsupport::source_dir() + "/app/locales/" + code + ".json";
    if (!QFileInfo(path).isFile()) {
        ADD_FAILURE() << "missing " << path.toStdString();
        return std::nullopt;
    }
    const QByteArray bytes = base::read_bytes(path);
    if (bytes.startsWith("\xef\xbb\xbf")) {
        ADD_FAILURE() << "byte-order mark";
        return std::nullopt;
    }
    const base::Json j = base::parse_json(std::string_view(bytes.constData(), size_t(bytes.size())), true);
    if (!j.is_object()) {
        ADD_FAILURE() << "not a JSON object";
        return std::nullopt;
    }
    std::map<QString, QString> out;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key().empty() || it.key()[0] == '_') continue;
        if (!it.value().is_string()) {
            ADD_FAILURE() << "not a text: " << it.key();
            continue;
        }
        out[QString::fromStdString(it.key())] = QString::fromStdString(it.value().get<std::string>());
    }
    return out;
}

TEST(PrekladShipped, EveryLanguageHasACompleteFile) {
    tema::nastav_priecinok_programu(QString());
    const auto en = ui_polozky(QStringLiteral("en"));
    ASSERT_TRUE(en && !en->empty());
    for (const auto& [code, name] : pr::JAZYKY()) {
        if (code == QLatin1String("sk")) continue;
        SCOPED_TRACE(code.toStdString());
        const auto file = ui_polozky(code);
        if (!file) continue;
        for (const auto& [key, value] : *file) {
            EXPECT_FALSE(value.isEmpty()) << key.toStdString();
            EXPECT_EQ(znacky(value), znacky(key)) << key.toStdString() << " -> " << value.toStdString();
            EXPECT_TRUE(en->count(key)) << "not in en.json: " << key.toStdString();
        }
        for (const auto& entry : *en) EXPECT_TRUE(file->count(entry.first)) << "missing: " << entry.first.toStdString();

        // The copy beside the program loads as this language, not as the
        // English fallback.
        EXPECT_EQ(pr::nacitaj(code), code);
        for (const auto& [key, value] : *file)
            if (pr::tr(key) != value) {
                ADD_FAILURE() << "loaded as " << pr::tr(key).toStdString() << ": " << key.toStdString();
                break;
            }
    }
    pr::nacitaj(QStringLiteral("sk"));
}

}  // namespace
