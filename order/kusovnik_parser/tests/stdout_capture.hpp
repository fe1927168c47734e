#pragma once
// What a call writes to standard output, for tests of messages printed there.

#include <cstdio>
#include <functional>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

namespace order_tests {

inline QString captured_stdout(const std::function<void()>& f) {
    QTemporaryDir tmp;
    const QByteArray out = tmp.filePath(QStringLiteral("stdout.txt")).toLocal8Bit();
    std::fflush(stdout);
    const int saved = dup(fileno(stdout));
    if (!std::freopen(out.constData(), "w", stdout)) return QStringLiteral("(stdout not redirected)");
    f();
    std::fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);
    QFile file(QString::fromLocal8Bit(out));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace order_tests
