#include "nc1_corpus.hpp"

#include <chrono>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "base/files.hpp"
#include "nc1/parser.hpp"

namespace nc1bench {

QStringList nc1_files(const QString& dir) {
    QStringList out;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString lower = path.toLower();
        if (lower.endsWith(QLatin1String(".nc1")) || lower.endsWith(QLatin1String(".nc"))) out.append(path);
    }
    out.sort();
    return out;
}

QStringList generate_folder(const QStringList& sources, const QString& target, int count) {
    QStringList out;
    if (sources.isEmpty()) return out;
    std::vector<QByteArray> bytes;
    for (const QString& s : sources) bytes.push_back(base::read_bytes(s));
    QDir().mkpath(target);
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("%1/part_%2.nc1").arg(target).arg(i, 5, 10, QLatin1Char('0'));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) continue;
        f.write(bytes[size_t(i) % bytes.size()]);
        out.append(path);
    }
    return out;
}

Rates measure(const QStringList& files, int rounds) {
    using clock = std::chrono::steady_clock;
    Rates r;
    r.files = int(files.size());
    if (files.isEmpty() || rounds <= 0) return r;
    size_t sink = 0;
    auto t0 = clock::now();
    for (int k = 0; k < rounds; ++k)
        for (const QString& f : files) sink += nc1::parse_file(f).warnings.size();
    const double parse_s = std::chrono::duration<double>(clock::now() - t0).count();
    t0 = clock::now();
    for (int k = 0; k < rounds; ++k)
        for (const QString& f : files) sink += size_t(nc1::scan_header(f).quantity);
    const double scan_s = std::chrono::duration<double>(clock::now() - t0).count();
    const double n = double(files.size()) * rounds;
    r.parse_files_per_s = parse_s > 0 ? n / parse_s : 0;
    r.scan_files_per_s = scan_s > 0 ? n / scan_s : 0;
    if (sink == size_t(-1)) r.files = -1;  // keeps the work from being optimised away
    return r;
}

}  // namespace nc1bench
