/*
 * Supplies the viewer with its stateless helpers: the update address and installer pattern, file
 * suffix tests, asset paths, number and size formatting, text templates and the command line. The
 * formatters take a QVariant, show a dash for an empty value, format what can be read as a number
 * and otherwise return the value's own text. User texts go through preloz first and have their
 * placeholders filled by vypln afterwards, so translations must keep the placeholder names. The
 * only data kept between calls are the function-local constants, built on first use.
 */
#include "app/okno/viewer_app.hpp"
#include "app/okno/viewer_app_detail.hpp"

#include <algorithm>
#include <cmath>

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "app/ui_reklama.hpp"
#include "app/ui_tema.hpp"
#include "app/verzia.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "platform/ui_preklad.hpp"

#ifndef VELBRANT_OTA_SERVER
// Used only when the build defines no address of its own.
#define VELBRANT_OTA_SERVER "https://api.velbrant.example"
#endif

namespace app::okno {

QString OTA_SERVER() { return QStringLiteral(VELBRANT_OTA_SERVER); }

// The reference stays valid until the program ends, as the expression is a function-local static
// compiled on the first call.
const QRegularExpression& OTA_URL_RE() {
    static const QRegularExpression re(QString::fromLatin1(OTA_URL_VZOR));
    return re;
}

bool plna_zhoda(const QRegularExpression& re, const QString& text) {
    // A pattern written with ^...$ would accept a trailing "\n"; the anchored
    // form demands the whole text.
    const QRegularExpression cele(QRegularExpression::anchoredPattern(re.pattern()), re.patternOptions());
    // A path ending in "6.exe" passes, while the same path followed by a line feed fails. The
    // pattern's own ^ and $ may stay inside the anchored form, where they do no harm.
    return cele.match(text).hasMatch();
}

const QStringList& PRIPONY_3D() {
    // Entries must be lower case and include the dot, because ma_priponu lowers only the file name
    // before comparing.
    static const QStringList p{".ifc", ".ifczip", ".stp", ".step"};
    return p;
}
const QStringList& PRIPONY_NC1() {
    static const QStringList p{".nc1", ".nc"};
    return p;
}
const QStringList& PRIPONY_DXF() {
    static const QStringList p{".dxf"};
    return p;
}
const QStringList& PRIPONY_VSETKY() {
    // Built from the three functions and not from global lists, so it does not depend on the order
    // in which globals are initialised.
    static const QStringList p = PRIPONY_3D() + PRIPONY_NC1() + PRIPONY_DXF();
    return p;
}

bool ma_priponu(const QString& meno, const QStringList& pripony) {
    const QString m = meno.toLower();
    for (const QString& p : pripony)
        if (m.endsWith(p)) return true;
    return false;
}

// cleanPath gives forward slashes and drops a trailing one, which lets the callers append
// "/assets/..." directly.
QString _zaklad_programu() { return QDir::cleanPath(ui_tema::priecinok_programu()); }

QString _logo_cesta() {
    return QDir::toNativeSeparators(_zaklad_programu() + QStringLiteral("/assets/logo.png"));
}

// Falls back to the logo when there is no icon file; whether the logo exists is not checked.
QString _ikona_cesta() {
    const QString ico = QDir::toNativeSeparators(_zaklad_programu() + QStringLiteral("/assets/app.ico"));
    if (QFileInfo(ico).isFile()) return ico;
    return _logo_cesta();
}

// Returns a URL in both cases: a file URL for the first licence text found, trying the program's
// folder before its "licencie" subfolder, or else the web page.
QString _licencie_url() {
    const QString base = _zaklad_programu();
    for (const QString& rel : {QStringLiteral("/THIRD_PARTY_LICENSES.txt"),
                               QStringLiteral("/licencie/THIRD_PARTY_LICENSES.txt")}) {
        const QString cesta = base + rel;
        if (QFileInfo(cesta).isFile()) return QUrl::fromLocalFile(cesta).toString();
    }
    return ui_reklama::ODKAZ + QStringLiteral("/free-viewer/");
}

namespace {

// Looks at the stored type only, so text holding digits is not a number here. A bool is one, and
// is formatted as 1 or 0.
bool je_cislo(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Text made only of spaces is not empty, so it is not replaced by the dash.
bool je_prazdne(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return true;
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

// The value as a double, or none when it is no number (the caller then
// shows the value's own text).
std::optional<double> na_cislo(const QVariant& v) {
    if (je_cislo(v)) return v.toDouble();
    if (v.typeId() == QMetaType::QString) {
        auto d = base::py::parse_float(v.toString().toStdString());
        // Text such as "nan" or "inf" parses but is refused here, so it is shown as it was
        // written.
        if (d && std::isfinite(*d)) return d;
    }
    return std::nullopt;
}

}  // namespace

QString _fmt_cislo(double x) {
    // NaN and infinity are handled before the whole-number test: trunc leaves an infinity
    // unchanged, so it would pass as a whole number.
    if (!std::isfinite(x)) return base::to_q(base::py::repr(x));
    if (x == std::trunc(x)) return base::py::qfmt_g(x);
    return base::py::qfmt_f(x, 1);
}

QString _fmt_cislo(const QVariant& v) {
    // The order of the steps matters: an empty value becomes a dash before any conversion, and
    // text that is no number is returned untouched.
    if (je_prazdne(v)) return QStringLiteral("—");
    if (je_cislo(v)) return _fmt_cislo(v.toDouble());
    auto d = na_cislo(v);
    if (!d) return v.toString();
    return _fmt_cislo(*d);
}

QString _fmt_plocha(const QVariant& v) {
    if (je_prazdne(v)) return QStringLiteral("—");
    std::optional<double> a;
    if (je_cislo(v)) a = v.toDouble();
    else if (v.typeId() == QMetaType::QString) a = base::py::parse_float(v.toString().toStdString());
    if (!a) return v.toString();
    const double x = *a;
    // A negative area is shown as zero too.
    if (x <= 0) return QStringLiteral("0 m²");
    // Below 0.01 m² two decimals would show little or nothing, so the unit changes: 0.005 m²
    // becomes 5000 mm² without decimals, and 0.00005 m² becomes 50.0 mm².
    if (x < 0.01) {
        const double mm = x * 1000000.0;
        return base::py::qfmt_f(mm, mm >= 100 ? 0 : 1) + QStringLiteral(" mm²");
    }
    return base::py::qfmt_f(x, 2) + QStringLiteral(" m²");
}

QString _fmt_velkost(const QString& cesta) {
    const QFileInfo fi(cesta);
    if (cesta.isEmpty() || !fi.exists()) return QStringLiteral("—");
    const qint64 n = fi.size();
    if (n < 0) return QStringLiteral("—");
    // The steps are powers of 1024: 1023 stays in bytes, 1536 gives 1.5 kB and 1048576 gives 1.0
    // MB. MB is the largest unit, so bigger files just get a larger number.
    if (n < 1024) return QString::number(n) + QStringLiteral(" B");
    if (n < 1048576) return base::py::qfmt_f(double(n) / 1024.0, 1) + QStringLiteral(" kB");
    return base::py::qfmt_f(double(n) / 1048576.0, 1) + QStringLiteral(" MB");
}

double zaokruhli(double x, int n) { return base::py::round(x, n); }

QString preloz(const char* text) { return platform::ui_preklad::tr(QString::fromUtf8(text)); }
QString preloz(const QString& text) { return platform::ui_preklad::tr(text); }

QString vypln(const QString& sablona, std::initializer_list<std::pair<QString, QString>> hodnoty) {
    QString out;
    out.reserve(sablona.size());
    qsizetype i = 0;
    while (i < sablona.size()) {
        const QChar c = sablona.at(i);
        if (c == u'{') {
            const qsizetype end = sablona.indexOf(u'}', i + 1);
            // Also false when there is no closing brace, since indexOf then returns -1; the brace
            // is copied as plain text.
            if (end > i) {
                const QStringView meno = QStringView(sablona).mid(i + 1, end - i - 1);
                bool najdene = false;
                for (const auto& [k, val] : hodnoty) {
                    if (meno == k) {
                        out += val;
                        najdene = true;
                        break;
                    }
                }
                if (najdene) {
                    // Continues behind the closing brace of the template. The value went straight
                    // to the output and is not scanned, so a value "{b}" stays as it is even when
                    // b is also given.
                    i = end + 1;
                    continue;
                }
            }
        }
        // After an unknown name only the opening brace is copied and the scan moves on by one
        // character. In "{x {a}" the first brace finds no match, but "{a}" is still filled.
        out += c;
        ++i;
    }
    return out;
}

QString meno_suboru(const QString& cesta) {
    // A path without a separator is returned whole, and one ending in a separator gives an empty
    // name.
    const qsizetype i = std::max(cesta.lastIndexOf(u'/'), cesta.lastIndexOf(u'\\'));
    return i < 0 ? cesta : cesta.mid(i + 1);
}

QString chvost(const QString& text, qsizetype n) {
    if (n <= 0) return QString();
    // Walk back n code points from the end.
    qsizetype i = text.size();
    qsizetype pocet = 0;
    while (i > 0 && pocet < n) {
        --i;
        // Steps over both halves of a pair but counts them once: for a letter followed by an
        // emoji, n = 1 returns the two units of the emoji. A lone surrogate counts as one.
        if (i > 0 && text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate()) --i;
        ++pocet;
    }
    return text.mid(i);
}

// Expects the arguments without the program's own name, which would otherwise be taken as a file
// to open.
Argumenty rozober_argumenty(const QStringList& args) {
    Argumenty a;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& s = args.at(i);
        // The next argument is taken as the output whatever it looks like, even if it is empty or
        // starts with "--". As the last argument, --samotest has no output and is skipped like an
        // unknown option.
        if (s == QStringLiteral("--samotest") && i + 1 < args.size()) {
            a.samotest_out = args.at(i + 1);
            ++i;
        } else if (s == QStringLiteral("--version")) {
            a.verzia = true;
        } else if (s == QStringLiteral("--help") || s == QStringLiteral("-h")) {
            a.pomoc = true;
        } else if (s.startsWith(QStringLiteral("--"))) {
            // Unknown long options are ignored without a message. A single dash is not enough:
            // apart from -h, an argument such as "-x" is kept as a file.
            continue;
        } else {
            a.subory << s;
        }
    }
    return a;
}

QString text_verzie() { return NAZOV + QStringLiteral(" ") + QString::fromLatin1(verzia::VIEWER_VERZIA) + u'\n'; }

QString text_pomoci() {
    // In the interface's language, piece by piece; the options' column as
    // wide as its longest entry, the description wrapped at 80 columns.
    const QString subor = preloz("SÚBOR"), vystup = preloz("VÝSTUP"), pouzitie = preloz("Použitie:");
    // The second usage line is indented by the length of the translated heading plus one space, so
    // both commands start in the same column.
    QString t = pouzitie + QStringLiteral(" velbrant-viewer [") + subor + QStringLiteral("…]\n") +
                QString(pouzitie.size() + 1, u' ') + QStringLiteral("velbrant-viewer --samotest ") + vystup +
                QStringLiteral(" [") + subor + QStringLiteral("…]\n\n");
    QString riadok;
    for (const QString& slovo :
         preloz("Otvorí diely NC1 (.nc1, .nc; aj celý priečinok), výkresy DXF a modely IFC a STEP (.ifc, .ifczip, "
                ".stp, .step).")
             .split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the joining space, so a line of exactly 80 characters is kept. The test for an
        // empty line lets a word longer than 80 stand alone without a blank line before it.
        if (!riadok.isEmpty() && riadok.size() + 1 + slovo.size() > 80) {
            t += riadok + u'\n';
            riadok.clear();
        }
        riadok += (riadok.isEmpty() ? QString() : QStringLiteral(" ")) + slovo;
    }
    t += riadok + QStringLiteral("\n\n");
    // The translated output name is used in the option and filled into its description, so both
    // show the same word.
    const std::pair<QString, QString> volby[] = {
        {QStringLiteral("--samotest ") + vystup,
         vypln(preloz("otvorí súbory bez okna, zapíše správu do {vystup} a skončí"), {{QStringLiteral("vystup"), vystup}})},
        {QStringLiteral("--version"), preloz("vypíše verziu a skončí")},
        {QStringLiteral("-h, --help"), preloz("vypíše tento návod a skončí")},
    };
    qsizetype sirka = 0;
    for (const auto& [volba, _] : volby) sirka = std::max(sirka, volba.size());
    // Pads each option to the widest one plus two spaces. The width is measured after translation,
    // because the output name differs between languages.
    for (const auto& [volba, popis] : volby)
        t += QStringLiteral("  ") + volba + QString(sirka - volba.size() + 2, u' ') + popis + u'\n';
    return t;
}

}  // namespace app::okno
