#include "testsupport/fixtures.hpp"

#include <cctype>

#include <gtest/gtest.h>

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

std::vector<std::string> fixture_cases(const QStringList& suffixes, const QString& under) {
    std::vector<std::string> out;
    for (const QString& p : fixture_files(suffixes, under)) out.push_back(p.toStdString());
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
