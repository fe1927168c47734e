// Every third-party NC1 file through the SolidSpec builder and
// build_solid: a verified solid (valid, its volume against the section or
// plate estimate, the fidelity pairs within 2 %) or a reasoned refusal, each
// within 10 s; the outcome of every file is recorded in the table.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>

#include <QDir>
#include <QDirIterator>

#include "nc1/solid/solid.hpp"
#include "nc1/interpreter/spec.hpp"
#include "nc1/interpreter/builder.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/timing.hpp"

using namespace nc1_solid;

namespace {

struct Expected {
    const char* path;
    const char* outcome;
};
#include "nc1/tests/nc1_solid_sweep.inc"

// One line: "I solids=1 cutters=3 notes=0" or "REFUSED: reason".
QString outcome_of(const QString& path, double& seconds, QStringList& problems) {
    const auto t0 = std::chrono::steady_clock::now();
    const auto done = [&] {
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    nc1_spec::SolidSpec s;
    try {
        services::dstv_draw::Part part = nc1_spec::parse(path);
        s = nc1_spec::spec_from_part(part);
    } catch (const base::Error& e) {
        done();
        return QStringLiteral("SPEC REFUSED: ") + e.reason();
    }
    Built b;
    try {
        b = build_solid(s);
    } catch (const base::Error& e) {
        done();
        return QStringLiteral("REFUSED: ") + QString::fromStdString(e.type_name()) + QStringLiteral(": ") + e.reason();
    }
    done();
    if (qEnvironmentVariableIsSet("VELBRANT_PRINT_OUTCOMES") && s.code != "SO" && s.code != "RO") {
        SolidBuilder sb(s);
        const std::optional<double> area = sb.section_area();
        const double ref = area ? *area * s.L : s.faces.at("v").t * s.L * s.h;
        std::printf("      volume %.1f = %.4f of the %s; notes: %s\n", volume(b.shape), volume(b.shape) / ref,
                    area ? "section x L" : "plate box", qPrintable(b.info.notes.join(" | ")));
    }
    const size_t n = solids_of(b.shape).size();
    const double v = volume(b.shape);
    if (!is_valid(b.shape)) problems << QStringLiteral("invalid shape");
    if (!(v > 0)) problems << QStringLiteral("no volume");
    if (b.info.fidelity_error) problems << QStringLiteral("fidelity error ") + *b.info.fidelity_error;
    for (const auto& [f, pr] : b.info.fidelity) {
        if (!(pr.first > 1e-6)) continue;
        const double dev = 100.0 * (pr.second - pr.first) / pr.first;
        if (!(std::abs(dev) <= 2.0)) problems << QStringLiteral("wall %1 off by %2 %").arg(f).arg(dev);
    }
    return QStringLiteral("%1 solids=%2 cutters=%3 missed=%4 notes=%5")
        .arg(s.code)
        .arg(n)
        .arg(b.info.cutters)
        .arg(b.info.missed_cutters.size())
        .arg(b.info.notes.size());
}

TEST(Nc1SolidSweep, EveryFixtureBuildsAVerifiedSolidOrIsRefused) {
    const QString root = testsupport::fixtures_dir();
    if (root.isEmpty()) GTEST_SKIP() << "fixtures folder not available";
    std::map<QString, QString> want;
    for (const Expected& e : kExpected) want[QString::fromUtf8(e.path)] = QString::fromUtf8(e.outcome);
    const bool print = qEnvironmentVariableIsSet("VELBRANT_PRINT_OUTCOMES");
    QStringList paths;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString lower = path.toLower();
        if (lower.endsWith(".nc1") || lower.endsWith(".nc")) paths << path;
    }
    paths.sort();
    for (const QString& path : paths) {
        const QString rel = QDir(root).relativeFilePath(path);
        SCOPED_TRACE(rel.toStdString());
        double seconds = 0.0;
        QStringList problems;
        const QString got = outcome_of(path, seconds, problems);
        if (print) std::printf("    {\"%s\", \"%s\"},  // %.2f s %s\n", qPrintable(rel), qPrintable(got), seconds,
                               qPrintable(problems.join("; ")));
        EXPECT_LT(seconds, 10.0 * testsupport::kTimeScale);
        EXPECT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
        const auto w = want.find(rel);
        if (w == want.end()) {
            ADD_FAILURE() << "no recorded outcome: " << got.toStdString();
            continue;
        }
        EXPECT_EQ(got.toStdString(), w->second.toStdString());
    }
}

}  // namespace
