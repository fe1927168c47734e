#include "base/files.hpp"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "base/errors.hpp"

namespace base {

QByteArray read_bytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw IOError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) throw IOError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    return data;
}

QString read_text(const QString& path, std::string_view codec, DecodeErrors errors) {
    return decode(read_bytes(path), codec, errors);
}

void atomic_write(const QString& path, const QByteArray& data) {
    // QSaveFile writes a temporary file beside the target, flushes and syncs
    // it on commit and renames it over the target.
    QSaveFile f(path);
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)) throw IOError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    if (f.write(data) != data.size()) {
        QString err = f.errorString();
        f.cancelWriting();
        throw IOError(QStringLiteral("%1: %2").arg(path, err));
    }
    if (!f.commit()) throw IOError(QStringLiteral("%1: %2").arg(path, f.errorString()));
}

}  // namespace base
