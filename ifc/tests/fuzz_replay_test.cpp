// Replays the inputs under ifc/fuzz/p21/ and ifc/fuzz/ifc_geom/ (our own
// seeds and inputs that once crashed, hung or broke a rule) through the fuzz
// targets' code, and checks what each reads and builds as.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ifc/fuzz/geom_harness.hpp"
#include "ifc/fuzz/p21_harness.hpp"
#include "ifc/fuzz/zip_harness.hpp"
#include "testsupport/fixtures.hpp"

namespace {

ifc::fuzz::P21Outcome replay(const QString& name) {
    QFile f(testsupport::source_dir() + QStringLiteral("/ifc/fuzz/p21/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    const QByteArray data = f.readAll();
    return ifc::fuzz::p21_input(reinterpret_cast<const uint8_t*>(data.constData()), static_cast<size_t>(data.size()));
}

TEST(IfcFuzzInputs, ReplayWithoutCrashing) {
    QDir dir(testsupport::source_dir() + QStringLiteral("/ifc/fuzz/p21"));
    const QStringList names = dir.entryList(QDir::Files);
    ASSERT_GE(names.size(), 4);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_NO_THROW(replay(name));
    }
}

TEST(IfcFuzzInputs, WhatTheKeptInputsReadAs) {
    {
        // The seed: a beam placed through a chain of two placements, rotated
        // a quarter turn, with a property set, in millimetres.
        const auto o = replay(QStringLiteral("seed-beam-placement-pset.ifc"));
        EXPECT_FALSE(o.refusal.has_value());
        EXPECT_EQ(o.schema, "IFC4");
        EXPECT_EQ(o.entities, 20u);
        ASSERT_EQ(o.origins.size(), 1u);
        EXPECT_EQ(o.origins[0], (std::array<double, 3>{1500.0, 2000.0, 3000.0}));
        EXPECT_EQ(o.psets, 1u);
        EXPECT_EQ(o.refused_values, 0u);
        EXPECT_EQ(o.unit_scale, 0.001);
    }
    {
        // Two placements relative to each other: the loop is refused, never
        // followed.
        const auto o = replay(QStringLiteral("placement-loop.ifc"));
        EXPECT_FALSE(o.refusal.has_value());
        EXPECT_TRUE(o.origins.empty());
        EXPECT_GE(o.refused_values, 1u);
    }
    {
        // Self-referencing property sets and a beam typed by itself.
        const auto o = replay(QStringLiteral("pset-shapes.ifc"));
        EXPECT_FALSE(o.refusal.has_value());
        EXPECT_EQ(o.entities, 5u);
    }
}

ifc::fuzz::GeomOutcome build(const QString& name) {
    QFile f(testsupport::source_dir() + QStringLiteral("/ifc/fuzz/ifc_geom/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    const QByteArray data = f.readAll();
    return ifc::fuzz::geom_input(reinterpret_cast<const uint8_t*>(data.constData()), static_cast<size_t>(data.size()));
}

TEST(IfcFuzzInputs, GeometryInputsKeepTheirRules) {
    QDir dir(testsupport::source_dir() + QStringLiteral("/ifc/fuzz/ifc_geom"));
    const QStringList names = dir.entryList(QDir::Files);
    ASSERT_GE(names.size(), 2);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(build(name).broken, "");
    }
    {
        // The only product's record holds 7 values where its class has 9:
        // refused when it is read, nothing built of it.
        const auto o = build(QStringLiteral("product-record-of-too-few-values.ifc"));
        EXPECT_EQ(o.products, 0u);
    }
    {
        // Eight notches flush with the beam's faces up to 0.02 mm: all cut,
        // one solid (the kernel's answer for all at once is four).
        const auto o = build(QStringLiteral("side-notches-flush-within-rounding.ifc"));
        EXPECT_EQ(o.products, 1u);
        EXPECT_EQ(o.cut, 8u);
        EXPECT_EQ(o.lost, 0u);
    }
    {
        // A 16-gon void six times, two overlapping and one past the outline:
        // the section is the grid's.
        const auto o = build(QStringLiteral("plate-with-repeated-and-overlapping-voids.ifc"));
        EXPECT_EQ(o.profiles, 1u);
        EXPECT_GE(o.meshed, 1u);
    }
    {
        // Two plates, the second extruded along (0,0,0): it is refused, the
        // first is built.
        const auto o = build(QStringLiteral("extrusion-without-direction.ifc"));
        EXPECT_EQ(o.items, 1u);
        EXPECT_EQ(o.products, 1u);
    }
    {
        // Three plates of one volume and two shapes, faceted breps under
        // mapped items (loose faces, as faceted models come): each built.
        const auto o = build(QStringLiteral("plates-of-two-shapes-under-mapped-items.ifc"));
        EXPECT_EQ(o.products, 3u);
    }
    {
        // Plates inside an opening larger than them, or equal to them: the
        // opening is reported lost, never cut into nothing.
        const auto o = build(QStringLiteral("plates-inside-their-openings.ifc"));
        EXPECT_EQ(o.products, 2u);
        EXPECT_EQ(o.lost, 2u);
        EXPECT_EQ(o.cut, 0u);
    }
}

// The archive target's corpus: every kept input keeps the rules; the seeds
// open, or are refused, as their making says.
TEST(IfcFuzzInputs, ArchivesKeepTheirRules) {
    const QDir dir(testsupport::source_dir() + QStringLiteral("/ifc/fuzz/ifc_zip"));
    const QStringList names = dir.entryList(QDir::Files);
    ASSERT_GE(names.size(), 4);
    auto open = [&](const QString& name) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray data = f.readAll();
        return ifc::fuzz::zip_input(reinterpret_cast<const uint8_t*>(data.constData()), static_cast<size_t>(data.size()));
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(open(name).broken, "");
    }
    EXPECT_EQ(open(QStringLiteral("seed-beam.ifczip")).entities, 2u);
    EXPECT_EQ(open(QStringLiteral("seed-stored-two-entries.ifczip")).entities, 2u);
    EXPECT_EQ(open(QStringLiteral("seed-stored-two-entries.ifczip")).models, 1u);
    // Two models: both listed, the first opened.
    const auto two = open(QStringLiteral("seed-two-models.ifczip"));
    EXPECT_EQ(two.models, 2u);
    EXPECT_FALSE(two.refusal.has_value());
    EXPECT_EQ(open(QStringLiteral("seed-no-model.ifczip")).refusal, std::optional<std::string>("IoError"));
    // Two megabytes of blanks in two kilobytes: beyond the ratio of any model.
    EXPECT_EQ(open(QStringLiteral("seed-dense.ifczip")).refusal, std::optional<std::string>("IoError"));
}

}  // namespace
