/*
 * Runs an external converter on a private copy of a drawing and hands back the path of the DXF it
 * wrote. A conversion first settles which program to run, then prepares a temporary folder, starts
 * the process, waits for it and judges the result by the output file. Failures leave as ChybaOda,
 * with texts passed through the installed translator. The setting, the translator and the list of
 * kept folders are process-wide and share one mutex, which is held only for short copies or moves,
 * not while a callback or the converter runs.
 */
#include "family/dwg_oda.hpp"

#include <memory>
#include <mutex>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace family::dwg_oda {

namespace {

std::mutex& zamok() {
    static std::mutex m;
    return m;
}
Nastavenie& nastavenie() {
    static Nastavenie n;
    return n;
}
std::function<QString(const QString&)>& prekladac() {
    static std::function<QString(const QString&)> p;
    return p;
}

// Calls a copy of the translator after releasing the lock. The mutex is not recursive, so a
// translator that called back into this module would otherwise deadlock; for the same reason,
// don't call tr() with zamok() held. An empty translation falls back to the source text.
QString tr(const char* text) {
    const QString s = QString::fromUtf8(text);
    std::function<QString(const QString&)> p;
    {
        std::lock_guard<std::mutex> l(zamok());
        p = prekladac();
    }
    if (!p) return s;
    const QString t = p(s);
    return t.isEmpty() ? s : t;
}

// The temporary folders of this run; removed with their content at exit.
std::vector<std::unique_ptr<QTemporaryDir>>& docasne() {
    static std::vector<std::unique_ptr<QTemporaryDir>> v;
    return v;
}

QString meno(const QString& path) { return QFileInfo(path).fileName(); }

}  // namespace

const QString& ODA_CHYBA() {
    static const QString z = QStringLiteral("[ODA-PREVODNIK]");
    return z;
}

const QString& ADRESA_STIAHNUTIA() {
    static const QString a = QStringLiteral("https://www.opendesign.com/guestfiles/oda_file_converter");
    return a;
}

void nastav_nastavenie(Nastavenie zdroj) {
    std::lock_guard<std::mutex> l(zamok());
    nastavenie() = std::move(zdroj);
}

void nastav_prekladac(std::function<QString(const QString&)> tr) {
    std::lock_guard<std::mutex> l(zamok());
    prekladac() = std::move(tr);
}

std::optional<QString> najdi_prevodnik() {
    Nastavenie zdroj;
    {
        std::lock_guard<std::mutex> l(zamok());
        zdroj = nastavenie();
    }
    if (zdroj) {
        if (std::optional<QString> p = zdroj(); p && !p->trimmed().isEmpty()) {
            const QFileInfo fi(p->trimmed());
            if (fi.isFile() && fi.isExecutable()) return fi.absoluteFilePath();
            // A configured path that isn't an executable file ends the search here, without trying
            // PATH. Only an absent or blank setting falls through to PATH.
            return std::nullopt;
        }
    }
    const QString na_ceste = QStandardPaths::findExecutable(QStringLiteral("ODAFileConverter"));
    if (!na_ceste.isEmpty()) return na_ceste;
    return std::nullopt;
}

QString dwg_na_dxf(const QString& path) {
    const std::optional<QString> p = najdi_prevodnik();
    if (!p)
        throw ChybaOda(meno(path) + QStringLiteral(": ") +
                       tr("prevodník DWG (ODA File Converter) sa nenašiel — nainštalujte ho alebo nastavte cestu k "
                          "nemu v nastaveniach") +
                       QStringLiteral(" ") + ODA_CHYBA());
    return dwg_na_dxf(path, *p);
}

QString dwg_na_dxf(const QString& path, const QString& prevodnik, int limit_ms) {
    const QString nazov = meno(path);
    if (!QFileInfo(path).isFile()) throw ChybaOda(nazov + QStringLiteral(": ") + tr("súbor sa nenašiel"));

    // Until the last step this local pointer owns the folder, so each throw below also deletes it
    // with the copied drawing.
    auto dir = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("velbrant-dwg-XXXXXX")));
    if (!dir->isValid())
        throw ChybaOda(nazov + QStringLiteral(": ") + tr("dočasný priečinok sa nedá vytvoriť"));
    QFile::setPermissions(dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QDir d(dir->path());
    const QString vstup = d.filePath(QStringLiteral("vstup"));
    const QString vystup = d.filePath(QStringLiteral("vystup"));
    // The order matters: || stops at the first failure, and the copy needs the input folder to
    // exist.
    if (!d.mkdir(QStringLiteral("vstup")) || !d.mkdir(QStringLiteral("vystup")) ||
        !QFile::copy(path, QDir(vstup).filePath(QStringLiteral("vykres.dwg"))))
        throw ChybaOda(nazov + QStringLiteral(": ") + tr("výkres sa nedá pripraviť na prevod"));

    QProcess proc;
    proc.setProgram(prevodnik);
    // Input folder, output folder, output version, output type, recurse,
    // audit, input file filter.
    proc.setArguments({vstup, vystup, QStringLiteral("ACAD2018"), QStringLiteral("DXF"), QStringLiteral("0"),
                       QStringLiteral("1"), QStringLiteral("vykres.dwg")});
    proc.setWorkingDirectory(dir->path());
    // Error output joins standard output, so the readAll() below picks up both for the message.
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start();
    if (!proc.waitForStarted(30000))
        throw ChybaOda(nazov + QStringLiteral(": ") + tr("prevodník DWG sa nedá spustiť") + QStringLiteral(" (") +
                       proc.errorString() + QStringLiteral(")"));
    if (!proc.waitForFinished(limit_ms)) {
        proc.kill();
        // Gives the killed process up to 5 s to end before unwinding destroys proc and removes its
        // working folder.
        proc.waitForFinished(5000);
        throw ChybaOda(nazov + QStringLiteral(": ") + tr("prevod DWG trval príliš dlho a bol zastavený"));
    }
    const QString dxf = QDir(vystup).filePath(QStringLiteral("vykres.dxf"));
    // The exit code is not consulted: a normal exit with a DXF present counts as success, even if
    // the code is nonzero.
    if (proc.exitStatus() != QProcess::NormalExit || !QFileInfo(dxf).isFile()) {
        QString vypis = QString::fromLocal8Bit(proc.readAll()).trimmed();
        // Keeps the end of the output: of 1000 characters, the first 600 are dropped.
        if (vypis.size() > 400) vypis = vypis.right(400);
        QString sprava = nazov + QStringLiteral(": ") + tr("prevodník DWG nevytvoril výkres DXF");
        if (!vypis.isEmpty()) sprava += QStringLiteral(" (") + vypis + QStringLiteral(")");
        throw ChybaOda(sprava);
    }
    std::lock_guard<std::mutex> l(zamok());
    // Handing the folder over keeps it alive after the return; otherwise dir would delete the DXF
    // whose path the caller receives.
    docasne().push_back(std::move(dir));
    return dxf;
}

OknoChyby okno_chyby(const QString& text, const QString& poslat) {
    OknoChyby o;
    o.nadpis = tr("Prevodník DWG");
    QString t = text;
    // For a message ending in "nastaveniach [ODA-PREVODNIK]", this leaves a trailing space, which
    // trimmed() then drops. Text without the marker is only trimmed.
    t.remove(ODA_CHYBA());
    o.text = t.trimmed();
    o.vysvetlenie = tr("Na otváranie výkresov DWG je potrebný bezplatný ODA File Converter. Po inštalácii "
                       "otvorte výkres znova.") +
                    QStringLiteral("\n") + ADRESA_STIAHNUTIA();
    o.podrobnosti = poslat;
    o.stiahnut = tr("Stiahnuť prevodník");
    o.adresa = ADRESA_STIAHNUTIA();
    return o;
}

}  // namespace family::dwg_oda
