// The locale files shipped with the viewer (app/locales, copied beside the
// program): valid, complete, and loaded as their own language.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "base/files.hpp"
#include "base/json.hpp"
#include "base/text.hpp"
#include "platform/nastavenia.hpp"
#include "platform/ui_preklad.hpp"
#include "testsupport/fixtures.hpp"

namespace pr = platform::ui_preklad;

namespace preklad_test {

namespace {

using namespace Qt::StringLiterals;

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
    platform::nastav_priecinok_programu(QString());
    EXPECT_EQ(pr::nacitaj(QStringLiteral("en")), "en");
    EXPECT_EQ(pr::tr(u"Rodina Velbrant"_s), "The Velbrant family");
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

// The user-facing texts of the 3D loader, the self-test's window paths and
// the command line, as the sources hold them: every literal given to
// preloz() or tr() (adjacent literals joined) and every TEXT_ constant.
QStringList texty_zo_zdrojov() {
    static const QRegularExpression volanie(
        QStringLiteral(R"re((?<![\w:])(?:preloz|tr)\(\s*((?:(?:QStringLiteral|QString::fromUtf8)\s*\(\s*)?"(?:[^"\\]|\\.)*"(?:\s*"(?:[^"\\]|\\.)*")*))re"));
    static const QRegularExpression konstanta(
        QStringLiteral(R"re(\bTEXT_\w+\s*=\s*((?:"(?:[^"\\]|\\.)*"\s*)+);)re"));
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QStringList out;
    for (const char* subor : {"viewer/nacitanie_3d.hpp", "viewer/nacitanie_3d.cpp", "app/okno/okno_3d.cpp",
                              "app/okno/okno_nc1.cpp", "app/okno/samotest.cpp", "app/okno/viewer_app.cpp",
                              "app/okno/viewer_start.hpp", "app/okno/viewer_start.cpp"}) {
        const QString text = QString::fromUtf8(base::read_bytes(testsupport::source_dir() + "/" + subor));
        EXPECT_FALSE(text.isEmpty()) << subor;
        for (const QRegularExpression* re : {&volanie, &konstanta})
            for (auto it = re->globalMatch(text); it.hasNext();) {
                const QString casti = it.next().captured(1);
                QString spojene;
                for (auto l = literal.globalMatch(casti); l.hasNext();) spojene += l.next().captured(1);
                spojene.replace(QStringLiteral("\\n"), QStringLiteral("\n")).replace(QStringLiteral("\\\""), QStringLiteral("\""));
                if (!spojene.isEmpty() && !out.contains(spojene)) out << spojene;
            }
    }
    return out;
}

// The 3D page's own texts, as its sources hold them: every literal given to
// preloz(), the names of its colourings and the family of parts it names
// itself (the page translates them with the table its bridge gives).
QStringList texty_stranky() {
    static const QRegularExpression volanie(QStringLiteral(R"re(\bpreloz\('((?:[^'\\]|\\.)*)'\))re"));
    static const QRegularExpression riadok(QStringLiteral(R"re((?:NAZVY_REZIMOV|INA_RODINA) = ([^\n]*))re"));
    static const QRegularExpression literal(QStringLiteral(R"re('((?:[^'\\]|\\.)*)')re"));
    QStringList out;
    const QDir src(testsupport::source_dir() + "/web/src");
    for (const QString& f : src.entryList({"*.js"}, QDir::Files)) {
        const QString text = QString::fromUtf8(base::read_bytes(src.filePath(f)));
        for (auto it = volanie.globalMatch(text); it.hasNext();) out << it.next().captured(1);
        for (auto it = riadok.globalMatch(text); it.hasNext();)
            for (auto l = literal.globalMatch(it.next().captured(1)); l.hasNext();) {
                const QString t = l.next().captured(1);
                if (t.contains(QRegularExpression(QStringLiteral("[^a-z]")))) out << t;  // not the keys profil, trieda
            }
    }
    out.removeDuplicates();
    return out;
}

TEST(PrekladShipped, EveryLanguageHasACompleteFile) {
    platform::nastav_priecinok_programu(QString());
    const auto en = ui_polozky(QStringLiteral("en"));
    ASSERT_TRUE(en && !en->empty());
    // The loader's reasons, the window's texts on the self-test's way and the
    // command line are all there (those that carry values as a sentence of
    // the messages' templates).
    const QStringList zo_zdrojov = texty_zo_zdrojov();
    for (const char* t : {"V modeli sa nenašiel žiadny diel s geometriou.", "vypíše tento návod a skončí",
                          "3D: pripravujem teleso NC1 {meno}…"})
        EXPECT_TRUE(zo_zdrojov.contains(base::to_q(t))) << t;
    const QStringList stranka = texty_stranky();
    for (const char* t : {"Typ profilu", "Materiál", "iné", "Kliknite na druhý bod", "Otočiť stranu rezu"})
        EXPECT_TRUE(stranka.contains(base::to_q(t))) << t;
    // The page's messages to the window, as it sends them (values as the
    // browser gives them).
    const char* const spravy_stranky[] = {"WebGL2 nie je dostupné",
                                          "Model sa nepodarilo načítať: m.glb: odpoveď 404",
                                          "Model sa nepodarilo načítať: m.glb sa nedá načítať",
                                          "Model sa nepodarilo načítať: m.glb: načítanie prerušené",
                                          "Model sa nepodarilo načítať: m.json nie je platný JSON",
                                          "Model sa nepodarilo zobraziť: x is not a function",
                                          "Chyba príkazu vyber: x is not a function",
                                          "Chyba 3D stránky: Script error."};
    static const QRegularExpression hodnota(QStringLiteral(R"(\{\w+_s\})"));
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
        for (const QString& t : stranka) EXPECT_TRUE(file->count(t)) << "a text of the 3D page: " << t.toStdString();
        // Translated whole: no Slovak word of the message is left (Czech
        // shares some of them, and "Chyba 3D stránky" is Czech as well).
        const bool cs = code == QLatin1String("cs");
        for (const char* t : spravy_stranky) {
            const QString sprava = QString::fromUtf8(t);
            const QString preklad = pr::preloz_hlasenie(sprava);
            if (!cs || !sprava.startsWith(QLatin1String("Chyba 3D"))) EXPECT_NE(preklad, sprava) << t;
            if (cs) continue;
            for (const char* slovo : {"nepodarilo", "odpoveď", "načítať", "prerušené", "platný", "príkazu", "stránky"})
                EXPECT_FALSE(preklad.contains(QString::fromUtf8(slovo))) << t << " -> " << preklad.toStdString();
        }
        for (const QString& t : zo_zdrojov) {
            if (file->count(t)) continue;
            // A sentence with values: a template of the messages takes it.
            QString veta = t;
            veta.replace(hodnota, QStringLiteral("12"));
            EXPECT_TRUE(t.contains(hodnota) && pr::preloz_hlasenie(veta) != veta) << "not translated: " << t.toStdString();
        }
    }
    pr::nacitaj(QStringLiteral("sk"));
}

}  // namespace

}  // namespace preklad_test
