// Every third-party NC1 file through the solid specification builder: a
// record or a reasoned refusal, as recorded per file.

#include <gtest/gtest.h>

#include <iostream>

#include <QDir>
#include <QDirIterator>

#include "nc1/nc1_spec_builder.hpp"
#include "testsupport/fixtures.hpp"

using namespace nc1_spec;

namespace {

QStringList nc1_files(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString lower = path.toLower();
        if (lower.endsWith(QLatin1String(".nc1")) || lower.endsWith(QLatin1String(".nc"))) out.append(path);
    }
    out.sort();
    return out;
}

TEST(Nc1SpecBuildFixtures, Dump) {
    const QString root = testsupport::fixtures_dir();
    if (root.isEmpty()) GTEST_SKIP() << "fixtures folder not available";
    for (const QString& path : nc1_files(root)) {
        dd::Part part = parse(path);
        const QString rel = QDir(root).relativeFilePath(path);
        try {
            const SolidSpec s = spec_from_part(part);
            std::cout << "OK " << rel.toStdString() << " | " << s.code.toStdString() << " faces " << s.faces.size()
                      << " holes " << s.holes.size() << " warns " << s.warnings.size() << "\n";
            for (const QString& w : s.warnings) std::cout << "    " << w.toStdString() << "\n";
        } catch (const Unsupported& e) {
            std::cout << "REFUSED " << rel.toStdString() << " | " << e.what() << "\n";
        }
    }
}

}  // namespace
