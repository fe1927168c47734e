#include "app/ui_tema.hpp"
#include "app/ui_tema_detail.hpp"

#include <QHash>

#include "base/encoding.hpp"
#include "base/files.hpp"
#include "base/py/pytext.hpp"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace app::ui_tema {

namespace {

bool is_theme(const QString& t) { return t == QLatin1String("dark") || t == QLatin1String("light"); }

bool is_hex(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// The map keyed by lower-case dark colour.
const QHash<QString, QString>& lookup() {
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> h;
        for (const auto& [dark, light] : DARK_TO_LIGHT()) h.insert(dark.toLower(), light);
        return h;
    }();
    return table;
}

}  // namespace

std::optional<QString>& AKTIVNA() {
    static std::optional<QString> value;
    return value;
}

QString current_theme() {
    if (AKTIVNA() && is_theme(*AKTIVNA())) return *AKTIVNA();
    try {
        const auto s = nastavenia();
        const QString t = base::py::lower(s->value(QStringLiteral("tema"), QStringLiteral("light")).toString());
        return is_theme(t) ? t : QStringLiteral("light");
    } catch (...) {
        return QStringLiteral("light");
    }
}

void set_theme(const QString& name) {
    QString t = base::py::lower(name);
    if (!is_theme(t)) t = DEFAULT_THEME;
    AKTIVNA() = t;
    try {
        const auto s = nastavenia();
        s->setValue(QStringLiteral("tema"), t);
        s->sync();
    } catch (...) {
        // The theme stays in force for this run.
    }
}

const std::vector<std::pair<QString, QString>>& DARK_TO_LIGHT() {
    static const std::vector<std::pair<QString, QString>> map = [] {
        const std::pair<const char*, const char*> rows[] = {
    // #F4F1EA
    {"#0b0f19", "#F4F1EA"},
    {"#1a1a1a", "#F4F1EA"},
    {"#121212", "#F4F1EA"},
    {"#1e1e1e", "#F4F1EA"},
    {"#0a0a0a", "#F4F1EA"},
    {"#0A0A0A", "#F4F1EA"},
    // #E4EFE1
    {"#1f3a1f", "#E4EFE1"},
    {"#0d2818", "#E4EFE1"},
    {"#1b3a1b", "#E4EFE1"},
    {"#1b241b", "#E4EFE1"},
    {"#1a2a1a", "#E4EFE1"},
    {"#1e4620", "#E4EFE1"},
    // #E1EDF5
    {"#e1edf5", "#E1EDF5"},
    {"#e3f2fd", "#E1EDF5"},
    {"#1a1a2a", "#E1EDF5"},
    {"#1f3a52", "#E1EDF5"},
    {"#1a2a3a", "#E1EDF5"},
    {"#1c3048", "#E1EDF5"},
    // #ECE8DE
    {"#1a1a2e", "#ECE8DE"},
    {"#141414", "#ECE8DE"},
    // #DDEAF2
    {"#1a3a4a", "#DDEAF2"},
    // #F9E3E1
    {"#2b1614", "#F9E3E1"},
    {"#3a1a1a", "#F9E3E1"},
    {"#7d1a1a", "#F9E3E1"},
    {"#3a2222", "#F9E3E1"},
    {"#4a2222", "#F9E3E1"},
    // #FBE4C4
    {"#7a3000", "#FBE4C4"},
    {"#5a3a00", "#FBE4C4"},
    {"#3a2a00", "#FBE4C4"},
    {"#2a1a0a", "#FBE4C4"},
    {"#4a2c00", "#FBE4C4"},
    {"#4a3410", "#FBE4C4"},
    // #EBE3F1
    {"#2a1a3a", "#EBE3F1"},
    {"#2a2a3a", "#EBE3F1"},
    // #E8E4DA
    {"#111827", "#E8E4DA"},
    {"#161616", "#E8E4DA"},
    {"#0d0d0d", "#E8E4DA"},
    {"#252525", "#E8E4DA"},
    {"#262626", "#E8E4DA"},
    {"#23272e", "#E8E4DA"},
    // #CBDFF5
    {"#1e293b", "#CBDFF5"},
    // #E0DBCF
    {"#0f172a", "#E0DBCF"},
    // #DAD5C8
    {"#2a2a2a", "#DAD5C8"},
    {"#3a3a3a", "#DAD5C8"},
    {"#222222", "#DAD5C8"},
    {"#222", "#DAD5C8"},
    {"#2d2d2d", "#DAD5C8"},
    // #D6D0C4
    {"#1f2937", "#D6D0C4"},
    {"#1f1f1f", "#D6D0C4"},
    // #C4BEAF
    {"#444444", "#C4BEAF"},
    {"#444", "#C4BEAF"},
    // #C4BCA8
    {"#3a3f47", "#C4BCA8"},
    // #BEB8AA
    {"#374151", "#BEB8AA"},
    {"#334155", "#BEB8AA"},
    {"#333333", "#BEB8AA"},
    {"#333", "#BEB8AA"},
    // #8A8172
    {"#555555", "#8A8172"},
    {"#555", "#8A8172"},
    // #736B5C
    {"#6b7280", "#736B5C"},
    {"#666666", "#736B5C"},
    {"#666", "#736B5C"},
    {"#aaaaaa", "#736B5C"},
    {"#aaa", "#736B5C"},
    {"#999999", "#736B5C"},
    {"#999", "#736B5C"},
    {"#777777", "#736B5C"},
    {"#777", "#736B5C"},
    {"#9e9e9e", "#736B5C"},
    // #2E7D32
    {"#2e7d32", "#2E7D32"},
    // #6B6459
    {"#4b5563", "#6B6459"},
    // #B45309
    {"#ff6600", "#B45309"},
    {"#cc8800", "#B45309"},
    {"#ff8a65", "#B45309"},
    {"#ff7043", "#B45309"},
    // #0F766E
    {"#5eead4", "#0F766E"},
    // #8A5A00
    {"#ffaa00", "#8A5A00"},
    {"#ff8800", "#8A5A00"},
    {"#ffb74d", "#8A5A00"},
    {"#ffe08a", "#8A5A00"},
    {"#ffd600", "#8A5A00"},
    {"#ffd700", "#8A5A00"},
    {"#ff9e40", "#8A5A00"},
    {"#ffcc80", "#8A5A00"},
    {"#ffd699", "#8A5A00"},
    {"#ffb300", "#8A5A00"},
    {"#f0a030", "#8A5A00"},
    {"#f0d0a0", "#8A5A00"},
    {"#7d5000", "#8A5A00"},
    {"#ff9800", "#8A5A00"},
    // #1568B8
    {"#2196f3", "#1568B8"},
    {"#1a82e2", "#1568B8"},
    {"#3b82f6", "#1568B8"},
    {"#1976d2", "#1568B8"},
    {"#1565c0", "#1568B8"},
    // #2E6B32
    {"#69f0ae", "#2E6B32"},
    {"#86efac", "#2E6B32"},
    {"#aed581", "#2E6B32"},
    {"#22c55e", "#2E6B32"},
    {"#476b2a", "#2E6B32"},
    {"#66bb6a", "#2E6B32"},
    {"#22aa55", "#2E6B32"},
    {"#c8f0c8", "#2E6B32"},
    {"#4caf50", "#2E6B32"},
    // #5C574E
    {"#475569", "#5C574E"},
    // #1F5F8B
    {"#64b5f6", "#1F5F8B"},
    {"#90caf9", "#1F5F8B"},
    {"#8fcbef", "#1F5F8B"},
    {"#4fc3f7", "#1F5F8B"},
    {"#80d8ff", "#1F5F8B"},
    {"#66aaff", "#1F5F8B"},
    {"#0277bd", "#1F5F8B"},
    {"#b0c8f0", "#1F5F8B"},
    // #C4362D
    {"#c8102e", "#C4362D"},
    {"#c81030", "#C4362D"},
    {"#e01535", "#C4362D"},
    // #7A3F9E
    {"#6a1a9a", "#7A3F9E"},
    {"#bb86fc", "#7A3F9E"},
    // #0F5296
    {"#2563eb", "#0F5296"},
    {"#1d4ed8", "#0F5296"},
    {"#1a6ec2", "#0F5296"},
    // #4A443B
    {"#94a3b8", "#4A443B"},
    {"#64748b", "#4A443B"},
    {"#586070", "#4A443B"},
    {"#888888", "#4A443B"},
    {"#888", "#4A443B"},
    {"#c0c0c0", "#4A443B"},
    {"#cccccc", "#4A443B"},
    {"#ccc", "#4A443B"},
    {"#b0b0b0", "#4A443B"},
    {"#cbd5e1", "#4A443B"},
    {"#cdd", "#4A443B"},
    {"#cfcfcf", "#4A443B"},
    // #B3261E
    {"#ff5252", "#B3261E"},
    {"#ff5555", "#B3261E"},
    {"#ff7070", "#B3261E"},
    {"#f44336", "#B3261E"},
    {"#f2b8b5", "#B3261E"},
    {"#d32f2f", "#B3261E"},
    {"#662222", "#B3261E"},
    {"#b00020", "#B3261E"},
    {"#ff9999", "#B3261E"},
    {"#e57373", "#B3261E"},
    {"#cc3333", "#B3261E"},
    {"#a00c24", "#B3261E"},
    {"#ff8888", "#B3261E"},
    {"#e53935", "#B3261E"},
    // #0F3D6E
    {"#0d47a1", "#0F3D6E"},
    // #3A362E
    {"#d0d0d0", "#3A362E"},
    {"#d4d4d4", "#3A362E"},
    {"#ddd", "#3A362E"},
    // #242830
    {"#e2e8f0", "#242830"},
    {"#f1f5f9", "#242830"},
    {"#f8fafc", "#242830"},
    {"#e0e0e0", "#242830"},
    {"#eee", "#242830"},
        };
        std::vector<std::pair<QString, QString>> out;
        for (const auto& [dark, light] : rows) out.emplace_back(QString::fromLatin1(dark), QString::fromLatin1(light));
        return out;
    }();
    return map;
}

const QString LIGHT_OVERRIDE = QString::fromUtf8(
    "\n"
    "/* ── SVETLÝ REŽIM — doladenie ──────────────────────────── */\n"
    "#HeaderTitle { color: #242830; }                 /* bol biely na tmavom headeri */\n"
    "QTableWidget::item:selected { color: #0F3D6E; }  /* modrý text na svetlomodrom výbere */\n"
    "QPushButton.NavBtn:checked {\n"
    "    color: #1A6FD0;\n"
    "    border-left-color: #1A6FD0;\n"
    "}\n"
    "QComboBox::down-arrow { border-top-color: #242830; }  /* šípka combo (bola svetlá) */\n");

const std::vector<RoleColor>& ROLE_COLORS() {
    static const std::vector<RoleColor> roles{
    {"text", "#e2e8f0", "#242830"},
    {"text.primary", "#e2e8f0", "#242830"},
    {"text_dim", "#94a3b8", "#4A443B"},
    {"text.secondary", "#94a3b8", "#4A443B"},
    {"text.tertiary", "#736b5c", "#736B5C"},
    {"text.disabled", "#5C574E", "#ADA695"},
    {"accent", "#3b82f6", "#1568B8"},
    {"accent.default", "#3b82f6", "#1568B8"},
    {"accent.fg", "#8FCBEF", "#1F5F8B"},
    {"ok", "#7FD68A", "#2E6B32"},
    {"success.fg", "#7FD68A", "#2E6B32"},
    {"success.solid", "#4CAF50", "#2E7D32"},
    {"warn", "#F0C060", "#8A5A00"},
    {"warning.fg", "#F0C060", "#8A5A00"},
    {"error", "#F2B8B5", "#B3261E"},
    {"error.fg", "#F2B8B5", "#B3261E"},
    {"error.solid", "#E04B42", "#C4362D"},
    {"manual", "#F0C060", "#8A5A00"},
    {"grade", "#7FD68A", "#2E6B32"},
    {"semantic.grade.fg", "#7FD68A", "#2E6B32"},
    {"bg", "#0b0f19", "#F4F1EA"},
    {"surface.base", "#0b0f19", "#F4F1EA"},
    {"bg_alt", "#111827", "#E8E4DA"},
    {"surface.raised", "#111827", "#FAF8F3"},
    };
    return roles;
}

QString _apply_map(const QString& qss) {
    // One pass: a key matches only where the run of hexadecimal digits after
    // "#" ends with the key (it must not be followed by another digit), so
    // each "#" is looked up once with its whole run of 6 or 3 digits. Every
    // light value that is itself a key maps to itself, so this gives the
    // result of replacing key after key, longest first.
    const auto& table = lookup();
    QString out;
    out.reserve(qss.size());
    const qsizetype n = qss.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = qss[i];
        if (c != u'#') {
            out.append(c);
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && is_hex(qss[j])) ++j;
        const qsizetype run = j - i - 1;
        if (run == 6 || run == 3) {
            const auto it = table.constFind(qss.mid(i, j - i).toLower());
            if (it != table.constEnd()) {
                out.append(*it);
                i = j;
                continue;
            }
        }
        out.append(QStringView(qss).sliced(i, j - i));
        i = j;
    }
    return out;
}

QString build_stylesheet(const QString& base_qss, const QString& theme) {
    if (theme == QLatin1String("light")) return _apply_map(base_qss) + QLatin1Char('\n') + LIGHT_OVERRIDE;
    return base_qss;
}

QString themed_qss(const QString& qss, const std::optional<QString>& theme) {
    return (theme ? *theme : current_theme()) == QLatin1String("light") ? _apply_map(qss) : qss;
}

QString map_color(const QString& hex_color, const std::optional<QString>& theme) {
    return (theme ? *theme : current_theme()) == QLatin1String("light") ? _apply_map(hex_color) : hex_color;
}

QString color(const QString& role, const std::optional<QString>& theme) {
    const QString t = (theme ? *theme : current_theme());
    const bool light = t == QLatin1String("light");  // any other name takes the dark table
    const char* text_color = nullptr;
    for (const auto& r : ROLE_COLORS()) {
        const char* c = light ? r.light : r.dark;
        if (role == QLatin1String(r.role)) return QString::fromLatin1(c);
        if (!text_color && std::string_view(r.role) == "text") text_color = c;
    }
    return QString::fromLatin1(text_color);
}

QString _base_qss_path() {
    return QDir(QFileInfo(priecinok_programu()).absoluteFilePath()).filePath(QStringLiteral("style.qss"));
}

void _farebna_schema(QApplication* app, const QString& theme) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (!app) return;
    app->styleHints()->setColorScheme(theme == QLatin1String("dark") ? Qt::ColorScheme::Dark : Qt::ColorScheme::Light);
#else
    // This Qt has no colour-scheme setting.
    (void)app;
    (void)theme;
#endif
}

QString apply_theme(QApplication* app, const std::optional<QString>& theme) {
    QString t = (theme ? *theme : current_theme());
    if (!is_theme(t)) t = DEFAULT_THEME;
    AKTIVNA() = t;

    QString base;
    try {
        const QString path = _base_qss_path();
        if (QFileInfo::exists(path)) {
            base = base::decode(base::read_bytes(path), "utf-8", base::DecodeErrors::Strict);
            // Read as text: CR LF and lone CR become LF.
            base.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        }
    } catch (...) {
        base.clear();
    }
    try {
        _farebna_schema(app, t);
    } catch (...) {
    }
    try {
        if (app) app->setStyleSheet(build_stylesheet(base, t));
    } catch (...) {
    }
    return t;
}

void apply_native_titlebar(QWidget* widget, const std::optional<QString>& theme) {
#ifdef Q_OS_WIN
    try {
        const QString t = (theme ? *theme : current_theme());
        // Only a top-level window: asking a child for its handle would make
        // it a native window of its own.
        if (!widget || !widget->isWindow()) return;
        HWND hwnd = reinterpret_cast<HWND>(widget->winId());
        if (!hwnd) return;
        HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
        if (!dwm) return;
        using SetAttr = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
        auto fn = reinterpret_cast<SetAttr>(reinterpret_cast<void*>(GetProcAddress(dwm, "DwmSetWindowAttribute")));
        const INT32 value = t == QLatin1String("dark") ? 1 : 0;
        if (fn)
            for (DWORD attribute : {DWORD(20), DWORD(19)})
                if (fn(hwnd, attribute, &value, sizeof value) == 0) break;
        FreeLibrary(dwm);
    } catch (...) {
    }
#else
    (void)widget;
    (void)theme;
#endif
}

}  // namespace app::ui_tema
