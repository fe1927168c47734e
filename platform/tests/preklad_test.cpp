#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QTemporaryDir>

#include <map>
#include <optional>
#include <set>

#include "base/files.hpp"
#include "base/text.hpp"
#include "platform/nastavenia.hpp"
#include "platform/ui_preklad.hpp"
#include "testsupport/fixtures.hpp"

namespace pr = platform::ui_preklad;

namespace preklad_test {

namespace {

using namespace Qt::StringLiterals;

// Locale files in a temporary program folder.
class Preklad : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QByteArray saved = qgetenv("TRALMO_NASTAVENIA");
    void SetUp() override {
        QDir(dir.path()).mkdir("locales");
        platform::nastav_priecinok_programu(dir.path());
        qputenv("TRALMO_NASTAVENIA", dir.filePath("settings.ini").toUtf8());
    }
    void TearDown() override {
        pr::nacitaj(QStringLiteral("sk"));
        platform::nastav_priecinok_programu(QString());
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
    EXPECT_EQ(pr::tr(u"Súbor"_s), u"Súbor"_s);

    for (const char* setting : {"EN", "english", ""}) {
        platform::nastavenia()->setValue("jazyk", QString::fromUtf8(setting));
        EXPECT_EQ(pr::nacitaj(), "sk") << setting;
        EXPECT_EQ(pr::jazyk(), "sk");
    }
    platform::nastavenia()->setValue("jazyk", "en");
    EXPECT_EQ(pr::nacitaj(), "en");
    EXPECT_EQ(pr::tr(u"Súbor"_s), "File");

    // No de.json: English is used, the chosen code stays.
    EXPECT_EQ(pr::nacitaj(QStringLiteral("de")), "de");
    EXPECT_EQ(pr::jazyk(), "de");
    EXPECT_EQ(pr::tr(u"Súbor"_s), "File");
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
        EXPECT_EQ(pr::tr(u"Súbor"_s), "File") << b.toStdString();
    }
    // A folder in place of the file counts as broken too.
    QFile::remove(dir.filePath("locales/de.json"));
    QDir(dir.path()).mkdir("locales/de.json");
    EXPECT_EQ(pr::nacitaj(QStringLiteral("de")), "de");
    EXPECT_EQ(pr::tr(u"Súbor"_s), "File");

    // Neither file: everything stays Slovak.
    QFile::remove(dir.filePath("locales/en.json"));
    EXPECT_EQ(pr::nacitaj(QStringLiteral("de")), "de");
    EXPECT_EQ(pr::tr(u"Súbor"_s), u"Súbor"_s);
    EXPECT_EQ(pr::preloz_hlasenie("Chyba."), "Chyba.");
}

TEST_F(Preklad, EntriesOfAFile) {
    load(R"({"Súbor": "Datei", "Prázdne": "", "Číslo": 5, "_x": "y", "_hlasenia": [],
             "Riadok\n dva": "Zeile\n zwei"})");
    EXPECT_EQ(pr::tr(u"Súbor"_s), "Datei");
    EXPECT_EQ(pr::tr(u"súbor"_s), u"súbor"_s);  // exact lookup
    EXPECT_EQ(pr::tr(u"Prázdne"_s), u"Prázdne"_s);
    EXPECT_EQ(pr::tr(u"Číslo"_s), u"Číslo"_s);  // a value that is no text is skipped
    EXPECT_EQ(pr::tr("_x"), "_x");
    EXPECT_EQ(pr::tr("_hlasenia"), "_hlasenia");
    EXPECT_EQ(pr::tr(u"Riadok\n dva"_s), "Zeile\n zwei");

    EXPECT_EQ(pr::nacitaj(QStringLiteral("sk")), "sk");
    EXPECT_EQ(pr::tr(u"Súbor"_s), u"Súbor"_s);
    EXPECT_EQ(pr::preloz_hlasenie(u"Súbor"_s), u"Súbor"_s);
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
    for (const auto& c : cases) EXPECT_EQ(pr::preloz_hlasenie(base::to_q(c.in)), base::to_q(c.out)) << c.in;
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
    EXPECT_EQ(pr::preloz_hlasenie(u"dlhé 12 meno"_s), "long 12 name");
    EXPECT_EQ(pr::preloz_hlasenie(u"3,5 posun"_s), u"3,5 posun"_s);  // an "_s" value holds no comma
    EXPECT_EQ(pr::preloz_hlasenie(u"3.5 posun"_s), "shift 3.5");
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

}  // namespace

}  // namespace preklad_test
