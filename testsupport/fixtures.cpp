#include "testsupport/fixtures.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace testsupport {
namespace {
QString from_env_or(const char* name, const char* fallback) {
    QString v = qEnvironmentVariable(name);
    if (v.isEmpty()) v = QString::fromUtf8(fallback);
    return v;
}
}  // namespace

QString fixtures_dir() {
    QString d = from_env_or("VELBRANT_FIXTURES", VELBRANT_FIXTURES_DEFAULT);
    return QFileInfo(d).isDir() ? QDir(d).absolutePath() : QString();
}

QString data_dir() {
    QString d = from_env_or("VELBRANT_DATA", VELBRANT_DATA_DEFAULT);
    return QFileInfo(d).isDir() ? QDir(d).absolutePath() : QString();
}

QString source_dir() { return from_env_or("VELBRANT_SOURCE_DIR", VELBRANT_SOURCE_DIR_DEFAULT); }

QString fixture(const QString& relative) {
    QString root = fixtures_dir();
    if (root.isEmpty()) return {};
    QString p = QDir(root).filePath(relative);
    return QFileInfo::exists(p) ? p : QString();
}

QStringList fixture_files(const QStringList& suffixes, const QString& under) {
    const QString root = fixtures_dir();
    QStringList out;
    if (root.isEmpty()) return out;
    const QString top = under.isEmpty() ? root : QDir(root).filePath(under);
    if (!QFileInfo(top).isDir()) return out;
    for (QDirIterator it(top, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString p = it.next();
        for (const QString& s : suffixes)
            if (p.endsWith(s, Qt::CaseInsensitive)) {
                out << QDir(root).relativeFilePath(p);
                break;
            }
    }
    out.sort();
    return out;
}

QStringList fixture_paths(const QStringList& suffixes, const QString& under) {
    QStringList out = fixture_files(suffixes, under);
    const QDir root(fixtures_dir());
    for (QString& p : out) p = root.filePath(p);
    return out;
}

int sweep_share() { return std::max(1, VELBRANT_SWEEP_SHARE); }

bool in_sweep(const QString& path, int share) {
    if (share <= 1) return true;
    QString rel = path;
    const QString root = fixtures_dir();
    if (!root.isEmpty() && QDir::isAbsolutePath(path)) rel = QDir(root).relativeFilePath(path);
    // The first four bytes of the SHA-1 of the path's UTF-8 text: the same on
    // every machine, and every character of the name counts in the remainder
    // (a multiplicative hash's low bits see only the characters' low bits).
    const QByteArray d = QCryptographicHash::hash(rel.toUtf8(), QCryptographicHash::Sha1);
    std::uint32_t h = 0;
    for (int i = 0; i < 4; ++i) h = (h << 8) | static_cast<unsigned char>(d[i]);
    return h % static_cast<std::uint32_t>(share) == 0;
}

QStringList sweep(const QStringList& paths, int share) {
    QStringList out;
    for (const QString& p : paths)
        if (in_sweep(p, share)) out << p;
    if (out.isEmpty() && !paths.isEmpty()) out << paths.front();
    return out;
}

std::vector<std::string> sweep(const std::vector<std::string>& paths, int share) {
    std::vector<std::string> out;
    for (const std::string& p : paths)
        if (in_sweep(QString::fromStdString(p), share)) out.push_back(p);
    if (out.empty() && !paths.empty()) out.push_back(paths.front());
    return out;
}

std::vector<std::string> fixture_cases(const QStringList& suffixes, const QString& under) {
    std::vector<std::string> out;
    for (const QString& p : sweep(fixture_files(suffixes, under))) out.push_back(p.toStdString());
    if (out.empty()) out.emplace_back();
    return out;
}

std::string case_name(const std::string& path) {
    if (path.empty()) return "no_sample_files";
    std::string out;
    for (char c : path) out += (std::isalnum(static_cast<unsigned char>(c)) != 0) ? c : '_';
    return out;
}

void write_file(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

}  // namespace testsupport
