// The self-test's comparison of the 2D page with the solid: NC1 parts the
// test writes, with holes, slots and cut-outs on every face of plates and
// sections, converted by the NC1-to-STEP converter (the solid's openings
// measured on it) and loaded as the page loads them: every face the page
// draws holds the openings the solid has through that wall, and a page that
// leaves one out, or draws one the solid lacks, is named.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <algorithm>
#include <map>

#include <QTemporaryDir>

#include "base/files.hpp"
#include "nc1/step/step.hpp"
#include "viewer/nc1_kreslenie/nacitanie.hpp"
#include "viewer/nc1_kreslenie/teleso.hpp"

namespace kresba_teleso_test {

namespace {

namespace k = viewer::nc1_kreslenie;

// An NC1 part of the header rows 7 to 15 given (section, code, length,
// height, width, flange, web, radius, weight) and these blocks.
QByteArray part(const QByteArray& section, const QByteArray& code, const QByteArray& dims, const QByteArray& blocks) {
    QByteArray t = "ST\n  Z1\n  V1\n  F1\n  P1\n  S235JR\n  1\n  " + section + "\n  " + code + "\n";
    for (const QByteArray& d : dims.split(' ')) t += "  " + d + "\n";
    t += "  0.00\n  0.00\n  0.00\n  0.00\n  0.00\n  -\n  -\n  -\n  -\n";
    return t + blocks + "EN\n";
}

const QByteArray plate_ak =
    "AK\n  v 0.00 0.00 0.00\n  v 600.00 0.00 0.00\n  v 600.00 300.00 0.00\n"
    "  v 0.00 300.00 0.00\n  v 0.00 0.00 0.00\n";

struct Case {
    const char* name;
    QByteArray text;
    size_t openings;  // the solid's openings through its walls
};

const Case kCases[] = {
    {"plate: holes, slots and a cut-out on v and on h",
     part("PL12", "B", "600.00 300.00 12.00 12.00 12.00 0.00 94.20",
          plate_ak +
              "IK\n  h 400.00 100.00 0.00\n  h 480.00 100.00 0.00\n  h 480.00 160.00 0.00\n  h 400.00 160.00 0.00\n"
              "  h 400.00 100.00 0.00\n"
              "BO\n  v 50.00 50.00 14.00\n  v 100.00 250.00 22.00 0.00l 40.00 0.00 0.00\n"
              "  v 150.00o 150.00s 28.00 5.00\n"
              "  h 250.00 50.00 11.00\n  h 300.00 50.00 11.00\n  h 350.00 250.00 18.00 0.00l 30.00 0.00 30.00\n"),
     7},
    {"plate: a countersink over its own round hole",
     part("PL10", "B", "400.00 200.00 10.00 10.00 10.00 0.00 78.50",
          "BO\n  v 200.00 100.00s 30.00 6.00\n  v 200.00 100.00 18.00\n  v 100.00 100.00s 24.00 5.00\n"),
     2},
    // The cones end on the flat ring round a narrower bore, one of them at
    // mid thickness, where the solid's openings are measured.
    {"plate: countersinks over narrower bores of their own rows",
     part("PL10", "B", "400.00 200.00 10.00 10.00 10.00 0.00 78.50",
          "BO\n  v 150.00s 100.00s 30.00 5.00 0.00 0.00 90.00\n  v 150.00s 100.00 18.00 0.00\n"
          "  v 300.00s 100.00s 30.00 3.00 0.00 0.00 90.00\n  v 300.00s 100.00 18.00 0.00\n"),
     2},
    {"plate: outline on h only, holes on v",
     part("PL10", "B", "600.00 300.00 10.00 10.00 10.00 0.00 78.50",
          QByteArray(plate_ak).replace("  v ", "  h ") + "BO\n  v 100.00 100.00 14.00\n  v 200.00 100.00 14.00\n"),
     2},
    {"IPE 200: web, both flanges, a cut-out in the web",
     part("IPE200", "I", "2000.00 200.00 100.00 8.50 5.60 12.00 22.40",
          "IK\n  v 900.00 60.00 0.00\n  v 1100.00 60.00 0.00\n  v 1100.00 140.00 0.00\n  v 900.00 140.00 0.00\n"
          "  v 900.00 60.00 0.00\n"
          "BO\n  v 100.00 100.00 22.00\n  o 300.00 25.00 13.00\n  o 300.00 75.00 13.00\n"
          "  u 500.00 25.00 13.00 0.00l 20.00 0.00 0.00\n"),
     5},
    {"UPE 200: back face drawn on the web, both flanges",
     part("UPE200", "U", "1500.00 200.00 80.00 11.00 6.00 13.00 22.80",
          "BO\n  h 100.00 100.00 18.00\n  v 300.00 100.00 18.00\n  o 500.00 50.00 13.00\n  u 700.00 50.00 13.00\n"),
     4},
    {"angle: its legs v and u, the upper leg written as o",
     part("L100X10", "L", "1000.00 100.00 100.00 10.00 10.00 12.00 15.00",
          "BO\n  v 100.00 60.00 18.00\n  u 300.00 60.00 18.00\n  o 500.00 60.00 18.00\n"),
     3},
    {"hollow section: all four walls",
     part("RHS200X100X8", "M", "1200.00 200.00 100.00 8.00 8.00 12.00 35.00",
          "IK\n  h 500.00 60.00 0.00\n  h 600.00 60.00 0.00\n  h 600.00 140.00 0.00\n  h 500.00 140.00 0.00\n"
          "  h 500.00 60.00 0.00\n"
          "BO\n  v 100.00 100.00 18.00\n  o 200.00 50.00 13.00\n  u 300.00 50.00 13.00\n  h 400.00 100.00 18.00\n"),
     5},
};

// The converter's openings and the page's load of one part.
struct Both {
    nc1::interpreter::Openings solid;
    k::Nacitanie page;
};

Both both(QTemporaryDir& d, const Case& c) {
    const QString path = d.filePath(QString::number(qHash(QString::fromUtf8(c.name))) + QStringLiteral(".nc1"));
    base::atomic_write(path, c.text);
    const nc1::step::Result r =
        nc1::step::convert_file(path, d.filePath(QStringLiteral("out")), false, false, std::nullopt, nullptr, true);
    EXPECT_TRUE(r.ok && r.complete) << r.error.toStdString() << " " << r.warnings.join(" | ").toStdString();
    EXPECT_TRUE(r.openings.has_value());
    return {r.openings.value_or(nc1::interpreter::Openings{}), k::nacitaj_nc1(QString::fromUtf8(c.text), false, false)};
}

QStringList differences(const Both& b) {
    bool compared = false;
    const nc1::Header& h = *b.page._hdr;
    const QStringList out = k::rozdiely_s_telesom(*b.page._model, h.type_code, b.page._posun_stojiny, b.solid,
                                                  &compared, std::max({h.width, h.flange_thickness, h.web_thickness}));
    EXPECT_TRUE(compared);
    return out;
}

// Every drawn face holds what the solid holds through it.
TEST(KresbaTeleso, EveryFaceOfPlatesAndSectionsIsTheSolids) {
    QTemporaryDir d;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Both b = both(d, c);
        size_t through = 0;
        for (const nc1::interpreter::Opening& o : b.solid.openings) through += o.through ? 1 : 0;
        EXPECT_EQ(through, c.openings);
        EXPECT_EQ(differences(b), QStringList{});
    }
}

// A page that leaves out what the solid holds, or draws what it does not,
// is named for it: a face left out (as the page once left out a plate's back
// face h), a hole drawn where the solid has material, a hole drawn smaller
// than the solid's.
TEST(KresbaTeleso, WhatThePageLeavesOutOrAddsIsNamed) {
    QTemporaryDir d;
    const Both whole = both(d, kCases[0]);
    ASSERT_EQ(differences(whole), QStringList{});

    Both without_h = whole;
    std::erase_if(without_h.page._model->views, [](const nc1::FaceView& v) { return v.face == QLatin1String("h"); });
    const QStringList missing = differences(without_h);
    ASSERT_EQ(missing.size(), 4) << missing.join("\n").toStdString();  // two holes, the turned slot, the cut-out
    EXPECT_EQ(missing[0],
              QString::fromUtf8("stena v: teleso má otvor x 244.5–255.5 y 44.5–55.5, ktorý 2D strana nekreslí"));

    const auto hole = [](const char* face, double x, double y, double d) {
        nc1::Hole h;
        h.face = QString::fromLatin1(face);
        h.x = x;
        h.y = y;
        h.diameter = d;
        return h;
    };
    Both extra = whole;
    extra.page._model->views.front().holes.push_back(hole("v", 500, 250, 20));
    EXPECT_EQ(differences(extra),
              QStringList{QString::fromUtf8("plocha v: 2D strana kreslí dieru Ø20 x 500 y 250, teleso má na tom "
                                            "mieste materiál")});

    Both smaller = whole;
    smaller.page._model->views.front().holes.front().diameter = 12;
    EXPECT_EQ(differences(smaller), QStringList{QString::fromUtf8("stena v: otvor telesa x 43–57 y 43–57 nie je to, čo "
                                                                  "2D strana kreslí (x 44–56 y 44–56)")});

    // A hole drawn inside the cut-out of h, where the solid has no material:
    // the solid lacks that hole, though the cut-out's opening holds it.
    Both inside = whole;
    for (nc1::FaceView& v : inside.page._model->views)
        if (v.face == QLatin1String("h")) v.holes.push_back(hole("h", 440, 130, 20));
    const QStringList lacking = differences(inside);
    ASSERT_EQ(lacking.size(), 1) << lacking.join("\n").toStdString();
    EXPECT_TRUE(
        lacking[0].startsWith(QString::fromUtf8("plocha h: 2D strana kreslí dieru Ø20 x 440 y 130 vnútri výrez")))
        << lacking[0].toStdString();

    // An outline drawn longer than the solid's (on both faces).
    Both longer = whole;
    for (nc1::FaceView& v : longer.page._model->views)
        for (nc1::ContourPoint& p : v.outlines.front().points)
            if (p.x > 599) p.x = 650;
    EXPECT_EQ(differences(longer),
              QStringList{QString::fromUtf8("stena v: teleso nemá obrys x 0–650 y 0–300, ktorý 2D strana kreslí")});
}

}  // namespace

}  // namespace kresba_teleso_test
