#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <random>

#include <QTemporaryDir>

#include "app/ui_tema.hpp"
#include "app/ui_tema_detail.hpp"
#include "base/child.hpp"
#include "base/files.hpp"
#include "base/text.hpp"

namespace tema = app::ui_tema;

namespace tema_test {

namespace {

using namespace Qt::StringLiterals;

// The map applied key after key, longest keys first, each occurrence
// replaced when no hexadecimal digit follows it (the rule the one-pass
// replacement must reproduce).
QString naive_apply_map(QString text) {
    auto entries = tema::DARK_TO_LIGHT();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [dark, light] : entries) {
        QString out;
        qsizetype i = 0;
        while (i < text.size()) {
            if (text.mid(i, dark.size()).compare(dark, Qt::CaseInsensitive) == 0) {
                const qsizetype after = i + dark.size();
                const bool hex_follows = after < text.size() && QStringLiteral("0123456789abcdefABCDEF").contains(text[after]);
                if (!hex_follows) {
                    out += light;
                    i = after;
                    continue;
                }
            }
            out += text[i];
            ++i;
        }
        text = out;
    }
    return text;
}

// Settings redirected to a fresh INI file for each test; the theme in force
// is forgotten.
class Tema : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QByteArray saved = qgetenv("TRALMO_NASTAVENIA");
    QString ini;
    void SetUp() override {
        ini = dir.filePath("settings.ini");
        qputenv("TRALMO_NASTAVENIA", ini.toUtf8());
        tema::AKTIVNA().reset();
    }
    void TearDown() override {
        qputenv("TRALMO_NASTAVENIA", saved);
        tema::AKTIVNA().reset();
        tema::nastav_priecinok_programu(QString());
        qApp->setStyleSheet(QString());
    }
    void store(const QVariant& v) {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue("tema", v);
    }
    QString stored() {
        QSettings s(ini, QSettings::IniFormat);
        return s.value("tema").toString();
    }
};

TEST_F(Tema, CurrentThemeFromTheStore) {
    EXPECT_EQ(tema::current_theme(), "light");  // empty store
    const struct {
        const char* value;
        const char* theme;
    } cases[] = {{"Dark", "dark"}, {"DARK", "dark"}, {"light", "light"}, {" dark", "light"}, {"blue", "light"}, {"", "light"}};
    for (const auto& c : cases) {
        store(base::to_q(c.value));
        EXPECT_EQ(tema::current_theme(), base::to_q(c.theme)) << c.value;
        EXPECT_EQ(stored(), base::to_q(c.value));  // reading never rewrites
    }
    store(QStringList{"dark", "light"});
    EXPECT_EQ(tema::current_theme(), "light");
    // Once a theme is in force, the store is no longer asked.
    tema::AKTIVNA() = QStringLiteral("dark");
    store("light");
    EXPECT_EQ(tema::current_theme(), "dark");
}

TEST_F(Tema, SetThemeNormalisesAndStores) {
    const struct {
        const char* name;
        const char* theme;
    } cases[] = {{"LIGHT", "light"}, {"sepia", "dark"}, {"Dark", "dark"}, {"", "dark"}};
    for (const auto& c : cases) {
        tema::set_theme(base::to_q(c.name));
        EXPECT_EQ(tema::current_theme(), base::to_q(c.theme)) << c.name;
        EXPECT_EQ(stored(), base::to_q(c.theme)) << c.name;
    }
}

TEST_F(Tema, SetThemeKeepsTheThemeWhenTheStoreCannotBeWritten) {
    // A settings path below a regular file can never be written.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("TRALMO_NASTAVENIA", dir.filePath("file/settings.ini").toUtf8());
    tema::set_theme("light");
    EXPECT_EQ(tema::current_theme(), "light");
    tema::set_theme("dark");
    EXPECT_EQ(tema::current_theme(), "dark");
}

TEST_F(Tema, WhereTheStoreLies) {
    auto s = tema::nastavenia();
    EXPECT_EQ(s->fileName(), ini);
    EXPECT_EQ(s->format(), QSettings::IniFormat);

    qputenv("TRALMO_NASTAVENIA", "");  // empty counts as not set
    s = tema::nastavenia();
    EXPECT_EQ(s->fileName(), QDir(QDir::tempPath())
                                 .filePath(QStringLiteral("tralmo_test_nastavenia_%1.ini")
                                               .arg(QCoreApplication::applicationPid())));

    tema::oznac_testovaci_beh(false);
    const QString saved_app = tema::APLIKACIA;
    tema::APLIKACIA = QStringLiteral("Viewer");
    s = tema::nastavenia();
    EXPECT_EQ(s->format(), QSettings::NativeFormat);
    EXPECT_EQ(s->organizationName(), "Velbrant");
    EXPECT_EQ(s->applicationName(), "Viewer");
    tema::APLIKACIA = saved_app;
    tema::oznac_testovaci_beh(true);
}

// A child process reports the file its settings would go to.
const base::child::TaskRegistration settings_file_task(
    "app-settings-file", [](const base::Json&, base::child::Channel& ch) {
        qunsetenv("TRALMO_NASTAVENIA");
        tema::oznac_testovaci_beh();
        ch.send(base::Json{{"file", tema::nastavenia()->fileName().toStdString()}});
        return 0;
    });

TEST_F(Tema, EachTestProcessHasItsOwnFile) {
    qputenv("TRALMO_NASTAVENIA", "");
    const QString mine = tema::nastavenia()->fileName();
    base::child::Options o;
    o.task = "app-settings-file";
    o.timeout = std::chrono::seconds(60);
    const auto r = base::child::run(o);
    ASSERT_EQ(r.messages.size(), 1u) << r.stderr_tail;
    const QString theirs = QString::fromStdString(r.messages[0]["file"].get<std::string>());
    EXPECT_TRUE(theirs.contains("tralmo_test_nastavenia_"));
    EXPECT_NE(theirs, mine);
}

TEST(TemaMap, ColourReplacement) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"color: #333;", "color: #BEB8AA;"},
        {"#333333", "#BEB8AA"},
        {"#3333", "#3333"},
        {"#33333", "#33333"},
        {"#3333333", "#3333333"},
        {"#E2E8F0", "#242830"},
        {"#69F0AE", "#2E6B32"},
        {"#123456", "#123456"},
        {"#0A0A0A #0a0a0a", "#F4F1EA #F4F1EA"},
        {"#2e7d32", "#2E7D32"},
        {"##333", "##BEB8AA"},
        {"x#333y", "x#BEB8AAy"},
        {"#HeaderTitle { color: #fff; }", "#HeaderTitle { color: #fff; }"},
        {"", ""},
        {"border:1px solid #374151}", "border:1px solid #BEB8AA}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tema::_apply_map(base::to_q(c.in)), base::to_q(c.out)) << c.in;
        EXPECT_EQ(naive_apply_map(base::to_q(c.in)), base::to_q(c.out)) << c.in;
    }
}

TEST(TemaMap, OnePassEqualsKeyByKeyReplacement) {
    std::vector<QString> pieces;
    for (const auto& [dark, light] : tema::DARK_TO_LIGHT()) {
        pieces.push_back(dark);
        pieces.push_back(dark.toUpper());
        pieces.push_back(light);
    }
    for (const char* p : {"#", "3", "a", "F", ";", " ", "g", "#12", "0"}) pieces.push_back(QString::fromLatin1(p));
    std::mt19937 rng(11);
    for (int round = 0; round < 3000; ++round) {
        QString s;
        const int n = int(rng() % 8);
        for (int i = 0; i < n; ++i) s += pieces[rng() % pieces.size()];
        ASSERT_EQ(tema::_apply_map(s), naive_apply_map(s)) << s.toStdString();
    }
}

TEST(TemaMap, MapInvariants) {
    const auto& map = tema::DARK_TO_LIGHT();
    EXPECT_EQ(map.size(), 155u);
    int seven = 0, four = 0;
    QSet<QString> lights, keys;
    for (const auto& [dark, light] : map) {
        seven += dark.size() == 7;
        four += dark.size() == 4;
        EXPECT_TRUE(dark == dark.toLower() || dark == "#0A0A0A") << dark.toStdString();
        EXPECT_TRUE(QRegularExpression("^#[0-9A-F]{6}$").match(light).hasMatch()) << light.toStdString();
        lights.insert(light);
        keys.insert(dark.toLower());
    }
    EXPECT_EQ(seven, 142);
    EXPECT_EQ(four, 13);
    EXPECT_EQ(lights.size(), 35);
    // A light colour that is also a dark key maps to itself: nothing is
    // replaced twice.
    for (const QString& l : lights) {
        if (keys.contains(l.toLower())) {
            EXPECT_EQ(tema::_apply_map(l), l);
        }
    }
    // Every colour of the shipped dark sheet has a light counterpart.
    const QString qss = QString::fromUtf8(base::read_bytes(tema::_base_qss_path()));
    auto it = QRegularExpression("#[0-9A-Fa-f]{3,8}(?![0-9A-Za-z_-])").globalMatch(qss);
    while (it.hasNext()) {
        const QString c = it.next().captured(0);
        EXPECT_TRUE(keys.contains(c.toLower())) << c.toStdString();
    }
}

TEST(TemaMap, StyleSheetsPerTheme) {
    const QString base = QStringLiteral("QWidget{color:#e2e8f0;background:#0b0f19}");
    const QString light = QStringLiteral("QWidget{color:#242830;background:#F4F1EA}");
    EXPECT_EQ(tema::build_stylesheet(base, "light"), light + "\n" + tema::LIGHT_OVERRIDE);
    EXPECT_EQ(tema::build_stylesheet(base, "Light"), base);
    EXPECT_EQ(tema::build_stylesheet(base, "dark"), base);
    EXPECT_EQ(tema::build_stylesheet(base), base);
    EXPECT_EQ(tema::themed_qss(base, QStringLiteral("light")), light);
    EXPECT_EQ(tema::themed_qss(base, QStringLiteral("dark")), base);
    EXPECT_EQ(tema::map_color("#69F0AE", QStringLiteral("light")), "#2E6B32");
    EXPECT_EQ(tema::map_color("#69F0AE", QStringLiteral("dark")), "#69F0AE");
    EXPECT_EQ(tema::map_color("#123456", QStringLiteral("light")), "#123456");

    const QString& o = tema::LIGHT_OVERRIDE;
    EXPECT_TRUE(o.startsWith("\n/* ── SVETLÝ REŽIM — doladenie ──"));
    EXPECT_TRUE(o.endsWith(u"QComboBox::down-arrow { border-top-color: #242830; }  /* šípka combo (bola svetlá) */\n"_s));
    EXPECT_EQ(o.count('\n'), 9);
    EXPECT_TRUE(o.contains(u"#HeaderTitle { color: #242830; }                 /* bol biely na tmavom headeri */\n"_s));
    EXPECT_TRUE(o.contains("QPushButton.NavBtn:checked {\n    color: #1A6FD0;\n    border-left-color: #1A6FD0;\n}\n"));
}

TEST(TemaMap, RoleColours) {
    EXPECT_EQ(tema::ROLE_COLORS().size(), 24u);
    const struct {
        const char* role;
        const char* theme;
        const char* colour;
    } cases[] = {
        {"text", "light", "#242830"},        {"nope", "light", "#242830"},       {"nope", "dark", "#e2e8f0"},
        {"accent", "sepia", "#3b82f6"},      {"accent", "Light", "#3b82f6"},     {"bg_alt", "light", "#E8E4DA"},
        {"surface.raised", "light", "#FAF8F3"}, {"bg_alt", "dark", "#111827"},   {"surface.raised", "dark", "#111827"},
        {"text.tertiary", "dark", "#736b5c"}, {"accent.fg", "dark", "#8FCBEF"},  {"error.solid", "light", "#C4362D"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tema::color(base::to_q(c.role), base::to_q(c.theme)), base::to_q(c.colour)) << c.role << " " << c.theme;
}

TEST_F(Tema, ApplyTheme) {
    // The shipped sheet beside the program.
    const QString sheet = QString::fromUtf8(base::read_bytes(tema::_base_qss_path()));
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_EQ(tema::apply_theme(qApp, QStringLiteral("dark")), "dark");
    EXPECT_EQ(qApp->styleSheet(), sheet);
    EXPECT_EQ(tema::current_theme(), "dark");
    EXPECT_EQ(tema::apply_theme(qApp, QStringLiteral("light")), "light");
    EXPECT_EQ(qApp->styleSheet(), tema::_apply_map(sheet) + "\n" + tema::LIGHT_OVERRIDE);
    EXPECT_EQ(tema::current_theme(), "light");
    EXPECT_EQ(stored(), "");  // applying records nothing

    // Only the exact names count; absent means the current theme.
    EXPECT_EQ(tema::apply_theme(qApp, QStringLiteral("LIGHT")), "dark");
    EXPECT_EQ(qApp->styleSheet(), sheet);
    tema::AKTIVNA() = QStringLiteral("light");
    EXPECT_EQ(tema::apply_theme(qApp), "light");

    // Without style.qss (or with a folder in its place) the sheet is empty.
    QTemporaryDir empty;
    tema::nastav_priecinok_programu(empty.path());
    EXPECT_EQ(tema::apply_theme(qApp, QStringLiteral("light")), "light");
    EXPECT_EQ(qApp->styleSheet(), "\n" + tema::LIGHT_OVERRIDE);
    EXPECT_EQ(tema::apply_theme(qApp, QStringLiteral("dark")), "dark");
    EXPECT_EQ(qApp->styleSheet(), "");
    QDir(empty.path()).mkdir("style.qss");
    EXPECT_EQ(tema::apply_theme(qApp, QStringLiteral("light")), "light");
    EXPECT_EQ(qApp->styleSheet(), "\n" + tema::LIGHT_OVERRIDE);
    // Text that is not UTF-8 counts as no sheet.
    QDir(empty.path()).rmdir("style.qss");
    base::atomic_write(empty.filePath("style.qss"), QByteArray("QWidget{color:#333}\xff"));
    EXPECT_EQ(tema::apply_theme(qApp, QStringLiteral("dark")), "dark");
    EXPECT_EQ(qApp->styleSheet(), "");
}

TEST_F(Tema, NativeTitleBarNeverFails) {
    QWidget window;
    QWidget child(&window);
    tema::apply_native_titlebar(&window, QStringLiteral("dark"));
    tema::apply_native_titlebar(&child);
    tema::apply_native_titlebar(nullptr, QStringLiteral("light"));
    EXPECT_FALSE(child.testAttribute(Qt::WA_NativeWindow));
}

}  // namespace

}  // namespace tema_test
