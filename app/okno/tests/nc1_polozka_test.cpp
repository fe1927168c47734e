// Reading NC1 files into the NC1 page's records.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QTemporaryDir>

#include <cmath>
#include <numbers>

#include "app/okno/tests/okno_podpora.hpp"
#include "app/okno/viewer_app.hpp"
#include "base/errors.hpp"
#include "nc1/parser.hpp"
#include "nc1/step/step.hpp"
#include "testsupport/fixtures.hpp"

namespace nc1_polozka_test {

using namespace app::okno;

using okno_test::nc1_text;
using okno_test::zapis;

namespace {

class Nc1Polozka : public ::testing::Test {
protected:
    QTemporaryDir d;
    QString subor(const char* meno, const QByteArray& obsah) {
        return zapis(d.filePath(QString::fromUtf8(meno)), obsah);
    }
};

// The text is the file as the converter reads it: UTF-8 with a byte that
// is none as U+FFFD, every line end LF.
TEST_F(Nc1Polozka, TextAkoHoCitaPrevodnik) {
    QByteArray crlf = nc1_text("P1", "XYZ 1", 2500, 3, 10.0, "BO\n  v  150.00s  35.50  22.00\n");
    crlf.replace("\n", "\r\n");
    crlf.replace("ZAK1", "Z\xE1K");             // Latin-1 byte 0xE1
    crlf.replace("S235JR", "S235JR \xC3\x9C");  // UTF-8 of U+00DC
    const PolozkaNC1 p = nacitaj_nc1_polozku(subor("a.nc1", crlf));
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    lf.replace("Z\xE1K", "Z\xEF\xBF\xBDK");
    EXPECT_EQ(p.text, QString::fromUtf8(lf));
    EXPECT_FALSE(p.text.contains(u'\r'));
    EXPECT_EQ(p.akost, QString::fromUtf8("S235JR \xC3\x9C"));
    EXPECT_EQ(p.pozicia, "P1");
    EXPECT_EQ(p.profil, "XYZ 1");
    EXPECT_EQ(p.pocet, 3);
    EXPECT_EQ(p.dlzka, 2500.0);
    EXPECT_EQ(p.h, 190.0);
    EXPECT_EQ(p.tw, 6.5);
    ASSERT_TRUE(p.hmotnost);
    EXPECT_EQ(*p.hmotnost, 25.0);  // the header's 10 kg/m for a section the tables do not know
    ASSERT_EQ(p.diery.size(), 1u);
    EXPECT_EQ(p.diery[0].plocha, "v");
    EXPECT_EQ(p.diery[0].x, 150.0);
    EXPECT_EQ(p.diery[0].y, 35.5);
    EXPECT_EQ(p.diery[0].d, 22.0);

    // Lone CR line ends parse like LF.
    QByteArray cr = crlf;
    cr.replace("\r\n", "\r");
    const PolozkaNC1 q = nacitaj_nc1_polozku(subor("b.nc1", cr));
    EXPECT_EQ(q.profil, "XYZ 1");
    EXPECT_EQ(q.diery.size(), 1u);
}

TEST_F(Nc1Polozka, PocetHmotnostAZnacka) {
    struct Pripad {
        const char* meno;
        QByteArray piece;
        QByteArray profil;
        double dlzka;
        int pocet;
        double wpm;
        int pocet_ocakavany;
        std::optional<double> hmotnost;
    };
    const Pripad pripady[] = {
        // A count that is none is 0 (named by the reader), never one piece.
        {"q0.nc1", "P", "XYZ 1", 2500, 0, 10.0, 0, 25.0},
        {"qneg.nc1", "P", "XYZ 1", 2500, -3, 10.0, 0, 25.0},
        {"q3.nc1", "P", "XYZ 1", 2500, 3, 10.0, 3, 25.0},
        {"w0.nc1", "P", "XYZ 1", 2500, 1, 0.0, 1, std::nullopt},
        {"l0.nc1", "P", "XYZ 1", 0, 1, 10.0, 1, std::nullopt},
        {"round.nc1", "P", "XYZ 1", 10, 1, 12.5, 1, 0.12},  // 0.125 kg: ties go to the even digit
        // The section table's 42.3 kg/m wins over a missing header value.
        {"hea.nc1", "P", "HEA200", 6000, 1, 0.0, 1, 253.8},
        {"hea2.nc1", "P", "HEA200", 6000, 1, 40.0, 1, 253.8},
        // A section the tables know without its mass: no weight from them,
        // never 0; the header's value when it has one.
        {"t45.nc1", "P", "T 45", 2000, 1, 0.0, 1, std::nullopt},
        {"t45w.nc1", "P", "T 45", 2000, 1, 4.0, 1, 8.0},
        {"hl.nc1", "P", "HL 1100 C", 2000, 1, 0.0, 1, std::nullopt},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.meno);
        const PolozkaNC1 r = nacitaj_nc1_polozku(subor(p.meno, nc1_text(p.piece, p.profil, p.dlzka, p.pocet, p.wpm)));
        EXPECT_EQ(r.pocet, p.pocet_ocakavany);
        EXPECT_EQ(r.hmotnost, p.hmotnost);
        EXPECT_EQ(hmotnost_kusu(r), p.hmotnost);
    }

    // Mark: the piece, else the file name without its last extension, as the
    // converters name the part (never the phase).
    QByteArray bez = nc1_text("", "XYZ 1", 100);
    EXPECT_EQ(nacitaj_nc1_polozku(subor("m1.nc1", bez)).pozicia, "m1");
    EXPECT_EQ(nacitaj_nc1_polozku(subor("A12.old.nc1", bez)).pozicia, "A12.old");
    EXPECT_EQ(nacitaj_nc1_polozku(subor(".nc1", bez)).pozicia, ".nc1");
}

// A plate's mass is its volume in steel, never the header's weight field
// times its length: that field is a mass per square metre (78.5 for 10 mm)
// or per metre of the full width. Held against a hand calculation and
// against the volume of the solid nc1_step builds and measures, for a plate
// of our own and every plate among the sample files.
TEST_F(Nc1Polozka, APlatesMassIsItsVolumeInSteel) {
    QByteArray plech =
        "ST\n  ZAK1\n  V1\n  F1\n  P7\n  S235JR\n  1\n  PL10\n  B\n  150\n  60\n  10\n  10\n  10\n"
        "  0\n  78.5\n  0.02\n  0\n  0\n  0\n  0\n  -\n  -\n  -\n  -\n"
        "AK\n  v 0 0\n  150 0\n  150 60\n  0 60\n  0 0\n"
        "BO\n  v 30 30 18\n  v 120 30 18\nEN\n";
    const double ruka = (150.0 * 60.0 - 2 * std::numbers::pi * 9.0 * 9.0) * 10.0 * 7.85e-6;  // 0.6666 kg
    const PolozkaNC1 p = nacitaj_nc1_polozku(subor("P7.nc1", plech));
    EXPECT_TRUE(p.plech);
    EXPECT_EQ(hmotnost_kusu(p), 0.67) << ruka;  // not 78.5 x 0.15 = 11.78 kg

    // The solid nc1_step builds and measures, and the panel's figure.
    QStringList plechy;
    for (const QString& path :
         testsupport::sweep(testsupport::fixture_paths({QStringLiteral(".nc1"), QStringLiteral(".nc")})))
        if (nc1::parse_file(path).header.type_code.toUpper() == QLatin1String("B")) plechy << path;
    plechy.prepend(d.filePath(QStringLiteral("P7.nc1")));
    // Countersinks, whose cone and bore the panel counts as the solid holds
    // them (never as a hole of the surface diameter through the wall): held
    // to the solid's mass within the panel's rounding.
    const QByteArray hlavicka =
        "ST\n  ZAK1\n  V1\n  F1\n  Z1\n  S235JR\n  1\n  PL10\n  B\n  400\n  200\n  10\n  10\n"
        "  10\n  0\n  78.5\n  0.08\n  0\n  0\n  0\n  0\n  -\n  -\n  -\n  -\n"
        "AK\n  v 0 0\n  400 0\n  400 200\n  0 200\n  0 0\nBO\n";
    const char* zahlbenia[] = {
        "  v 100 100s 18 5\n  v 300 100 18\n",  // beside a hole of its size: 6.25 kg, not 6.24
        "  v 100 100s 18 5\n  v 100 100 10\n",  // on a hole of its own row at its centre
        "  v 100 100s 30 12\n",                 // deeper than the wall
        "  v 100 100s 12 8\n",                  // its cone closes before its depth: no bore
        "  v 100 100s 24 4 60\n  v 300 100s 24 4 120\n",
    };
    QStringList presne;
    for (const char* z : zahlbenia) {
        presne << subor(qPrintable(QStringLiteral("Z%1.nc1").arg(presne.size())), hlavicka + z + "EN\n");
        plechy << presne.back();
    }
    int zmerane = 0;
    for (const QString& path : plechy) {
        SCOPED_TRACE(path.toStdString());
        const std::optional<double> m = hmotnost_kusu(nacitaj_nc1_polozku(path));
        const nc1::step::Result r = nc1::step::convert_file(path, d.filePath(QStringLiteral("out")), false, false);
        if (!r.ok) {
            EXPECT_FALSE(m) << r.error.toStdString();
            EXPECT_FALSE(presne.contains(path)) << r.error.toStdString();
            continue;
        }
        ASSERT_TRUE(m) << r.mass_kg;
        const double tolerancia = presne.contains(path) ? 0.0051 : 0.005 + 0.002 * r.mass_kg;
        EXPECT_NEAR(*m, r.mass_kg, tolerancia) << r.warnings.join(" | ").toStdString();
        ++zmerane;
    }
    EXPECT_GT(zmerane, plechy.size() / 2);
}

// An outline's arc radius is relative to the direction it is written in (+
// convex): a plate of 600 x 300 x 12 with four R60 corners weighs the same
// on the panel written either way, (600 x 300 - (4 - pi) 60^2) x 12 mm3 of
// steel by hand, never the plate with its corners cut concave.
TEST_F(Nc1Polozka, APlatesRoundedCornersWeighTheSameWrittenEitherWay) {
    const QByteArray hlavicka =
        "ST\n  ZAK1\n  V1\n  F1\n  P8\n  S235JR\n  1\n  PL12\n  B\n  600\n  300\n  12\n  12\n  12\n"
        "  0\n  94.2\n  0\n  0\n  0\n  0\n  0\n  -\n  -\n  -\n  -\nAK\n";
    const QByteArray ccw =
        "  v 60 0 0\n  v 540 0 60\n  v 600 60 0\n  v 600 240 60\n  v 540 300 0\n  v 60 300 60\n"
        "  v 0 240 0\n  v 0 60 60\n  v 60 0 0\n";
    const QByteArray cw =
        "  v 60 0 60\n  v 0 60 0\n  v 0 240 60\n  v 60 300 0\n  v 540 300 60\n  v 600 240 0\n"
        "  v 600 60 60\n  v 540 0 0\n  v 60 0 0\n";
    const double ruka = (600.0 * 300.0 - (4 - std::numbers::pi) * 60 * 60) * 12 * 7.85e-6;  // 16.66 kg
    for (const auto& [meno, obrys] : {std::pair("ccw.nc1", ccw), std::pair("cw.nc1", cw)}) {
        SCOPED_TRACE(meno);
        const std::optional<double> m = hmotnost_kusu(nacitaj_nc1_polozku(subor(meno, hlavicka + obrys + "EN\n")));
        ASSERT_TRUE(m);
        EXPECT_NEAR(*m, ruka, 0.0051);
    }
}

TEST_F(Nc1Polozka, BezProfiluJeOdmietnuty) {
    const QString bez_st = subor("part.nc1", "SI\n  v 10 10 0 10 ABC\nEN\n");
    QByteArray prazdny = nc1_text("P", "   ", 100);
    const QString bez_profilu = subor("prazdny.nc1", prazdny);
    for (const QString& p : {bez_st, bez_profilu}) {
        try {
            nacitaj_nc1_polozku(p);
            ADD_FAILURE() << "accepted " << p.toStdString();
        } catch (const base::ValueError& e) {
            EXPECT_EQ(e.reason(), QStringLiteral("Súbor „") + QFileInfo(p).fileName() +
                                      QStringLiteral("“ nie je platný NC1 (chýba profil v hlavičke)."));
        }
    }
    EXPECT_THROW(nacitaj_nc1_polozku(d.filePath("chyba.nc1")), base::IOError);
}

TEST_F(Nc1Polozka, VelaDier) {
    QByteArray bo = "BO\n";
    for (int i = 0; i < 150; ++i) bo += "  v  " + QByteArray::number(10 + i) + ".00s  40.00  18.00\n";
    const PolozkaNC1 p = nacitaj_nc1_polozku(subor("diery.nc1", nc1_text("P", "XYZ 1", 6000, 1, 0, bo)));
    EXPECT_EQ(p.diery.size(), 150u);
    EXPECT_EQ(p.diery[149].x, 159.0);
}

}  // namespace

}  // namespace nc1_polozka_test
