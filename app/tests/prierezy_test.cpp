// A section designation read alike by every program, each through its own
// entry: the drawing converter on a Tekla sheet of the section (the NC1
// header it writes), the order check on a bill row beside the sheet in
// another national spelling ("sedí"), the NC1-to-STEP converter on an NC1
// file of the section whose header gives no weight (the weight it takes
// from the catalogue), the weight service and the NC1 page's list weight.
// Every answer is the shared section data's; the sheets and files are the
// test's own. Inch designations weigh their published weight in every
// program, and a name two table rows share is the row its file states.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/okno/viewer_app.hpp"
#include "app/tests/dxf2nc1_harky.hpp"
#include "app/tests/dxf2nc1_kontrola.hpp"
#include "base/csv.hpp"
#include "base/files.hpp"
#include "base/text.hpp"
#include "nc1/parser.hpp"
#include "order/tests/nc1_harok.hpp"
#include "order/tests/nc1_profil.hpp"
#include "profiles/prierez/tests/udaje_prierezov.hpp"
#include "profiles/services/weight_manager.hpp"
#include "tekla/tests/diel_harok_nc1.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace prierezy_test {

namespace {

using namespace Qt::StringLiterals;
using profiles::testing::Udaj;

constexpr double L = 1000;
// A published weight per metre as the programs write it: to two places.
constexpr double VAHA = 0.006;

std::string f(double v) { return nc1harok::text_koty(v); }

std::string obdlznik(const char* plocha, double dlzka, double w) {
    return "AK\n  " + std::string(plocha) + " 0 0 0\n  " + f(dlzka) + " 0 0\n  " + f(dlzka) + " " + f(w) + " 0\n  0 " +
           f(w) + " 0\n  0 0 0\n";
}

// A straight part of the section `meno` (DSTV code `kod`, figures `u`),
// L long, whose header gives no weight: every face its full rectangle.
QString nc1_dielu(const char* meno, const char* kod, const Udaj& u) {
    const std::string k = kod;
    std::string bloky = obdlznik("v", L, u.h);
    if (k == "I" || k == "U" || k == "M") bloky += obdlznik("o", L, u.b) + obdlznik("u", L, u.b);
    if (k == "L") bloky += obdlznik("u", L, u.b);
    if (k == "M") bloky += obdlznik("h", L, u.h);
    return tekla::testy::nc1_rucne(meno, kod, L, u.h, u.b, u.tf, u.tw, u.r1.value_or(0), {0, 0, 0, 0}, bloky.c_str());
}

QString zapis(const QString& cesta, const QString& text) {
    testsupport::write_file(cesta, text.toUtf8());
    return cesta;
}

// nc1_step over the folder: its report's rows by file name.
std::map<QString, base::csv::DictRow> nc1_step(const QString& priecinok, const QString& out) {
    QProcess p;
    p.start(QStringLiteral(NC1_STEP_EXE), {QStringLiteral("-o"), out, QStringLiteral("--no-png"), priecinok});
    p.waitForStarted(-1);
    p.waitForFinished(-1);
    std::map<QString, base::csv::DictRow> riadky;
    QString text = QString::fromUtf8(base::read_bytes(QDir(out).filePath(QStringLiteral("report.csv"))));
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    for (const base::csv::DictRow& r : base::csv::read_dicts(text).rows)
        riadky[QFileInfo(r.value(QStringLiteral("file"))).fileName()] = r;
    return riadky;
}

// The one NC1 file a run wrote into `out`, read back; none when it wrote
// no file or several.
std::optional<nc1::Part> napisany(const QString& out) {
    const QStringList subory = QDir(out).entryList({QStringLiteral("*.nc1")}, QDir::Files);
    if (subory.size() != 1) return std::nullopt;
    return nc1::parse_file(QDir(out).filePath(subory.front()));
}

// The sheet of a part file, as the Tekla export draws it: the view of face
// v and the view from above.
QString harok(const QString& cesta, const QString& nc1) {
    nc1profil::Volby vo;
    vo.s = 10, vo.zhora = true;
    tekla::testy::Harok h = nc1profil::harok(nc1::parse_text(nc1), vo);
    QDir().mkpath(QFileInfo(cesta).absolutePath());
    h.v.uloz(cesta);
    return cesta;
}

const QByteArray HLAVICKA =
    "Pos.;Profil;L\xC3\xA4nge [mm];St\xC3\xBC"
    "ck;G\xC3\xBCte\n";

// dxf2nc1 on the Tekla sheet of a part of the section `na_harku` (code
// `kod`, figures `u`) with a bill naming it `v_kusovniku`: the run ends 0,
// the order check finds the bill row "sedí", and the NC1 file it wrote is
// given back (none, a failure noted, when it wrote none).
std::optional<nc1::Part> harok_s_kusovnikom(const char* na_harku, const char* v_kusovniku, const char* kod,
                                            const Udaj& u) {
    QTemporaryDir beh;
    const QString dxf = harok(beh.filePath(QStringLiteral("vstup/harok.dxf")), nc1_dielu(na_harku, kod, u));
    const QString bill =
        zapis(beh.filePath(QStringLiteral("kusovnik.csv")),
              QString::fromUtf8(HLAVICKA) + u"P1;"_s + QString::fromUtf8(v_kusovniku) + u";1000;1;S355J2\n"_s);
    const dxf2nc1_kontrola::Kontrola k = dxf2nc1_kontrola::over(beh, bill, dxf);
    EXPECT_EQ(k.beh.kod, 0) << k.beh.out.toStdString() << k.beh.err.toStdString();
    EXPECT_EQ(dxf2nc1_kontrola::riadok(k.csv, u"P1"_s).value(dxf2nc1_kontrola::STAV), u"✓ sedí"_s)
        << k.beh.out.toStdString();
    std::optional<nc1::Part> p = napisany(beh.filePath(QStringLiteral("out")));
    if (!p) ADD_FAILURE() << "no NC1 written: " << k.beh.out.toStdString();
    return p;
}

}  // namespace

// Every national form the tables take (European, British, American in
// inches and in millimetres, Indian, Chinese, Japanese, Australian), each
// in two spellings, one on the sheet and the other on the bill, then the
// other way round:
// the drawing converter writes its data's h, b, tw, tf and published
// weight (never the nominal mass of the name where the data publish
// another), the bill row beside the sheet agrees, nc1_step takes the data's
// weight for a header of either spelling without one and builds the part
// complete, and the weight service and the NC1 page's list weight give
// that weight.
TEST(SectionsInEveryProgram, EveryNationalFormIsOneSection) {
    const struct {
        const char* vykres;
        const char* kusovnik;
        const char* subor;
        const char* riadok;
        const char* kod;
        double vaha = VAHA;
    } pripady[] = {
        {"HD400x187", "HD 400 x 187", "en10365_hl_hlz_hd_hp.csv", "HD 400 x 187", "I"},
        {"HL1000x443", "HL 1000 x 443", "en10365_hl_hlz_hd_hp.csv", "HL 1000 x 443", "I"},
        {"HP320x88", "HP 320 x 88", "en10365_hl_hlz_hd_hp.csv", "HP 320 x 88", "I"},
        {"IPEAA160", "IPE AA 160", "en10365_ipe.csv", "IPE AA 160", "I"},
        {"IPE 220 A", "IPEA220", "en10365_ipe.csv", "IPE A 220", "I"},
        {"HE 300 C", "HEC300", "en10365_he.csv", "HE 300 C", "I"},
        {"HEA-240", "HE 240 A", "en10365_he.csv", "HE 240 A", "I"},
        {"HE-B 200", "HEB 200 S355", "en10365_he.csv", "HE 200 B", "I"},
        {"HE 200 AA", "HEAA200", "en10365_he.csv", "HE 200 AA", "I"},
        {"UAP150", "UAP 150", "channels_upn_upe_uap.csv", "UAP 150", "U"},
        {"U 100", "UPN 100", "channels_upn_upe_uap.csv", "UPN 100", "U"},
        {"L 80 x 8", "L80x80x8", "en10056_1_angles.csv", "L 80x80x8", "L"},
        {"L100*10", "∠100x10", "en10056_1_angles.csv", "L 100x100x10", "L"},
        {"∟100x100x10", "∠ 100x100x10", "en10056_1_angles.csv", "L 100x100x10", "L"},
        {"IPE 270 O", "IPEO270", "en10365_ipe.csv", "IPE O 270", "I"},
        // The metric alias of an AISC channel, whose name carries no figure.
        {"C200x17.1", "C 8 x 11.5", "us_c.csv", "C8X11.5", "U"},
        {"ISMB 300", "MB 300", "is808.csv", "ISMB 300", "I"},
        {"ISMC 200 (24.3)", "ISMC 200 (24.3)", "is808.csv", "ISMC 200 (24.3)", "U"},
        {"ISA 50x50x6", "ISA50x50x6", "is_isa.csv", "ISA50x50x6", "L"},
        {"I 20a", "I20a", "gb_i.csv", "I20a", "I"},
        {"[ 16a", "[16a", "gb_c.csv", "[16a", "U"},
        {"305x165x40 UB", "UB 305x165x40", "uk_ub.csv", "UB305x165x40", "I"},
        {"203 x 203 x 46 UC", "UC203x203x46", "uk_uc.csv", "UC203x203x46", "I"},
        {"PFC 200x90x30", "200x90x30 PFC", "uk_pfc.csv", "PFC200x90x30", "U"},
        {"W12x26", "W310x38.7", "us_w.csv", "W12X26", "I"},
        {"S 24 x 121", "S24X121", "us_s.csv", "S24X121", "I"},
        {"L4X4X1/2", "L 4 x 4 x 1/2", "us_l.csv", "L4X4X1/2", "L"},
        {"HSS6X4X1/4", "HSS 6 x 4 x .250", "us_hss.csv", "HSS6X4X.250", "M"},
        // A fraction of sixteenths is the row the table writes to three
        // places, and a row written as a fraction is found by its decimal.
        {"HSS6X4X3/16", "HSS 6 x 4 x .188", "us_hss.csv", "HSS6X4X.188", "M"},
        {"HSS6X4X5/16", "HSS6X4X.313", "us_hss.csv", "HSS6X4X.313", "M"},
        {"L3X3X3/16", "L 3 x 3 x .188", "us_l.csv", "L3X3X3/16", "L"},
        // A fraction written with blanks round the X's is the section's
        // figure: the bill read "3/16" as the grade 316 beside its S355J2.
        {"L3X3X3/16", "L 3 X 3 X 3/16", "us_l.csv", "L3X3X3/16", "L"},
        {"L2-1/2X2-1/2X3/16", "L 2-1/2 X 2-1/2 X 3/16", "us_l.csv", "L2-1/2X2-1/2X3/16", "L"},
        // The word of the vertical leg names the same angle.
        {"L6X4X1/2 LLV", "L 6 x 4 x 1/2 SLV", "us_l.csv", "L6X4X1/2", "L"},
        // A published weight, not the nominal one of the name (36 lb/ft
        // would be 53.57 kg/m).
        {"HP8X36", "HP 8 x 36", "us_hp.csv", "HP8X36", "I"},
        {"310 UB 40.4", "310UB40.4", "asnzs_ub_uc.csv", "310UB40.4", "I"},
        // A nominal mass written without its decimal zeros names the one row
        // that has it ("310UB32" is 310UB32.0; no other 310 UB weighs 32).
        {"310UB32", "310 UB 32.0", "asnzs_ub_uc.csv", "310UB32.0", "I"},
        {"400WC270", "400 WC 270", "asnzs_wb_wc.csv", "400WC270", "I"},
        {"305x305x88 UBP", "UBP305x305x88", "uk_ubp.csv", "UBP305x305x88", "I"},
        {"1016x305x584 UB", "UB1016x305x584", "uk_ub.csv", "UB1016x305x584", "I"},
        {"UC 356x406x1299", "356x406x1299 UC", "uk_uc.csv", "UC356x406x1299", "I"},
        {"HW175x175", "HW 175 x 175", "gb_h.csv", "HW175x175", "I"},
        {"[200x80x7.5x11", "C 200x80x7.5x11", "supplement/jis_g3192_c.csv", "C 200x80x7.5x11", "U"},
        {"I 200x100x7x10", "I200x100x7x10", "supplement/jis_g3192_i.csv", "I 200x100x7x10", "I"},
        // AISC channels weigh their published weight, not the nominal lb/ft
        // of the name (30 lb/ft would be 44.64 kg/m).
        {"C12X30", "C 12 x 30", "us_c.csv", "C12X30", "U"},
        {"C8X11.5", "C 8 x 11.5", "us_c.csv", "C8X11.5", "U"},
        {"MC6X15.1", "MC 6 x 15.1", "us_mc.csv", "MC6X15.1", "U"},
        {"MC8X20", "MC 8 x 20", "us_mc.csv", "MC8X20", "U"},
        // A row that publishes its area alone weighs that area in steel.
        {"200PFC", "200 PFC", "asnzs_pfc.csv", "200PFC", "U"},
        {"HP14X117", "HP 14 x 117", "us_hp.csv", "HP14X117", "I"},
        {"HP 310 x 93", "HP12X63", "astm_a6m_hp_metric.csv", "HP 310 x 93", "I"},
        {"L 150x75x12", "L150x75x12", "uk_ua.csv", "L150x75x12", "L"},
        // Rows whose published weight is nominal (3.5 and 2.9 lb/ft) while
        // their area weighs 6.1 % and 7.7 % more: the weight is the table's
        // figure in every program, and the solid the row's area, which the
        // NC1-to-STEP converter holds incomplete, naming the row.
        {"C3X3.5", "C 3 x 3.5", "us_c.csv", "C3X3.5", "U"},
        {"M100X4.3", "M3X2.9", "us_m.csv", "M3X2.9", "I"},
    };
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    QTemporaryDir d;
    const QString zdroje = d.filePath(QStringLiteral("zdroje"));
    QDir().mkpath(zdroje);
    std::vector<Udaj> udaje;
    for (const auto& c : pripady) {
        const std::optional<Udaj> u = profiles::testing::udaj(c.subor, c.riadok);
        ASSERT_TRUE(u && u->vaha()) << c.riadok;
        udaje.push_back(*u);
    }
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        const Udaj& u = udaje[i];
        SCOPED_TRACE(c.vykres);
        // An NC1 file of each spelling (its header's section name).
        for (const auto& [pismeno, text] : {std::pair('a', c.vykres), std::pair('b', c.kusovnik)})
            zapis(QDir(zdroje).filePath(QStringLiteral("%1%2.nc1").arg(i).arg(QChar::fromLatin1(pismeno))),
                  nc1_dielu(text, c.kod, u));
        const double kg = *u.vaha();

        // The drawing converter and the order check, in one run: the sheet
        // in one spelling and the bill in the other, then the other way
        // round, so that each spelling is read by both readers.
        for (const auto& [na_harku, v_kusovniku] : {std::pair(c.vykres, c.kusovnik), std::pair(c.kusovnik, c.vykres)}) {
            SCOPED_TRACE(std::string("harok ") + na_harku + ", kusovnik " + v_kusovniku);
            const std::optional<nc1::Part> p = harok_s_kusovnikom(na_harku, v_kusovniku, c.kod, u);
            if (!p) continue;
            EXPECT_EQ(p->header.type_code, QString::fromLatin1(c.kod));
            EXPECT_NEAR(p->header.height, u.h, 0.5);
            EXPECT_NEAR(p->header.width, u.b, 0.5);
            // Thicknesses within the data's rounding: its metric AISC
            // columns give three digits (C12X30's web of 0.51 in is 13).
            EXPECT_NEAR(p->header.web_thickness, u.tw, 0.051);
            EXPECT_NEAR(p->header.flange_thickness, u.tf, 0.051);
            EXPECT_NEAR(p->header.weight_per_m, kg, c.vaha);
        }

        // The weight service and the NC1 page, both spellings.
        for (const char* text : {c.vykres, c.kusovnik}) {
            const profiles::services::Vaha w = profiles::services::get_weight_per_m_ex(base::to_q(text));
            EXPECT_EQ(w.zdroj, u"table"_s) << text;
            EXPECT_NEAR(w.kg_m, kg, c.vaha) << text;
        }
        for (const char* pismeno : {"a", "b"}) {
            const app::okno::PolozkaNC1 polozka = app::okno::nacitaj_nc1_polozku(
                QDir(zdroje).filePath(QStringLiteral("%1%2.nc1").arg(i).arg(QString::fromLatin1(pismeno))));
            EXPECT_TRUE(polozka.hmotnost) << pismeno;
            if (polozka.hmotnost) EXPECT_NEAR(*polozka.hmotnost, kg * L / 1000, c.vaha) << pismeno;
        }
    }

    // The NC1-to-STEP converter over every file at once.
    const std::map<QString, base::csv::DictRow> rows = nc1_step(zdroje, d.filePath(QStringLiteral("step")));
    for (std::size_t n = 0; n < 2 * std::size(pripady); ++n) {
        const std::size_t i = n / 2;
        SCOPED_TRACE(n % 2 ? pripady[i].kusovnik : pripady[i].vykres);
        const auto it = rows.find(QStringLiteral("%1%2.nc1").arg(i).arg(QChar::fromLatin1(n % 2 ? 'b' : 'a')));
        if (it == rows.end()) {
            ADD_FAILURE() << "no row in nc1_step's report";
            continue;
        }
        const base::csv::DictRow& r = it->second;
        const double kg = *udaje[i].vaha();
        EXPECT_NEAR(r.value(u"header_mass_kg"_s).toDouble(), kg * L / 1000, pripady[i].vaha);
        EXPECT_TRUE(r.value(u"warnings"_s).contains(u"header has no weight: kg/m from the Velbrant profile catalog"_s))
            << r.value(u"warnings"_s).toStdString();
        const Udaj& u = udaje[i];
        // The solid of an open section holds the row's area (a hollow one its
        // nominal wall, which AISC weighs; its area is the design wall's).
        const bool otvoreny = std::string_view(pripady[i].kod) != "M" && std::string_view(pripady[i].kod) != "RO";
        const bool dve_vahy =
            otvoreny && u.kg_m && u.plocha_cm2 && std::abs(*u.plocha_cm2 * 0.785 - *u.kg_m) > 0.06 * *u.kg_m;
        EXPECT_EQ(r.value(u"complete"_s), dve_vahy ? u"False"_s : u"True"_s) << r.value(u"warnings"_s).toStdString();
        if (dve_vahy)
            EXPECT_TRUE(
                r.value(u"warnings"_s)
                    .contains(u"the table row "_s + QString::fromLatin1(pripady[i].riadok), Qt::CaseInsensitive))
                << r.value(u"warnings"_s).toStdString();
    }
}

// A hollow section written with the square sign ("□100x4", "□120×80×5",
// the cold-formed sections of GB/T 6728) is read alike by every program,
// and so is its European name, whose make is hot-finished: the drawing
// converter writes its figures and the weight of its make's corners, the
// bill in the other spelling agrees, and the weight service gives that
// weight. By hand: cold-formed corners of outer radius 2t and inner t make
// 100 × 100 × 4 1494.8 mm² (11.73 kg/m) and 120 × 80 × 5 1835.6 mm²
// (14.41); hot-finished ones of 1.5t and t make them 1518.8 mm² (11.92) and
// 1873.2 mm² (14.70).
TEST(SectionsInEveryProgram, AHollowSectionWrittenWithTheSquareSign) {
    const struct {
        const char* znak;
        const char* meno;
        double h, b, t, kg_znak, kg_meno;
    } pripady[] = {
        {"□100x4", "SHS 100x4", 100, 100, 4, 11.73, 11.92},
        {"□120×80×5", "RHS 120x80x5", 120, 80, 5, 14.41, 14.70},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.znak);
        const Udaj u{c.h, c.b, c.t, c.t, std::nullopt, std::nullopt};
        const struct {
            const char* na_harku;
            const char* v_kusovniku;
            double kg;
        } behy[] = {{c.znak, c.meno, c.kg_znak}, {c.meno, c.znak, c.kg_meno}};
        for (const auto& r : behy) {
            SCOPED_TRACE(std::string("harok ") + r.na_harku + ", kusovnik " + r.v_kusovniku);
            const std::optional<nc1::Part> p = harok_s_kusovnikom(r.na_harku, r.v_kusovniku, "M", u);
            if (!p) continue;
            EXPECT_EQ(p->header.type_code, u"M"_s);
            EXPECT_EQ(p->header.height, c.h);
            EXPECT_EQ(p->header.width, c.b);
            EXPECT_EQ(p->header.web_thickness, c.t);
            EXPECT_NEAR(p->header.weight_per_m, r.kg, 0.01);
            const profiles::services::Vaha w = profiles::services::get_weight_per_m_ex(QString::fromUtf8(r.na_harku));
            EXPECT_NE(w.zdroj, u"unknown"_s);
            EXPECT_NEAR(w.kg_m, r.kg, 0.01);
        }
    }
}

// Other catalogues' letters for an angle (RSA, a rolled steel angle; UKA, a
// British one) and for a rectangular tube ("Tube rect.", "TUBO"), as part
// files of other programs write them, are the section of the family they
// name in every program: the drawing converter writes an angle as the row
// of the shared data its figures state (h, b, t and root radius), a tube as
// its sides and wall; the bill row beside the sheet in the usual name
// agrees; nc1_step builds the file of these figures complete and names the
// twin whose wall is 1 mm thicker against the section its name states. A
// name no section answers — an angle of sizes no row holds, a tube of two
// figures (round or square?), a letter no catalogue gives an angle — is
// refused naming it.
TEST(SectionsInEveryProgram, AnotherCataloguesAngleOrTubeIsTheSectionOfItsFamily) {
    const struct {
        const char* meno;
        const char* obvykle;
        const char* kod;
        const char* subor;  // an angle: its row in the shared data
        const char* riadok;
        Udaj rozmery{};  // a tube: the figures its name states
    } pripady[] = {
        {"RSA100x100x8", "L 100x100x8", "L", "en10056_1_angles.csv", "L 100x100x8"},
        {"RSA 100x65x8", "L100x65x8", "L", "en10056_1_angles.csv", "L 100x65x8"},
        {"UKA80x80x10", "L 80x80x10", "L", "uk_ea.csv", "L80x80x10"},
        {"UKA 150x75x12", "L150x75x12", "L", "uk_ua.csv", "L150x75x12"},
        {"Tube rect. 100x50x5", "RHS 100x50x5", "M", nullptr, nullptr, {100, 50, 5, 5}},
        {"Tuberect.100x50x5", "RHS100x50x5", "M", nullptr, nullptr, {100, 50, 5, 5}},
        {"TUBO 50x25x2.6", "RHS 50x25x2.6", "M", nullptr, nullptr, {50, 25, 2.6, 2.6}},
        {"TUBO 60x60x4", "SHS 60x4", "M", nullptr, nullptr, {60, 60, 4, 4}},
    };
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    QTemporaryDir d;
    const QString zdroje = d.filePath(QStringLiteral("zdroje"));
    QDir().mkpath(zdroje);
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.meno);
        std::optional<Udaj> u = c.subor ? profiles::testing::udaj(c.subor, c.riadok) : std::optional(c.rozmery);
        ASSERT_TRUE(u && (!c.subor || u->r1)) << c.riadok;
        // Through the drawing converter and the order check, each name on
        // the sheet and the other on the bill.
        for (const auto& [na_harku, v_kusovniku] : {std::pair(c.meno, c.obvykle), std::pair(c.obvykle, c.meno)}) {
            SCOPED_TRACE(std::string("harok ") + na_harku + ", kusovnik " + v_kusovniku);
            const std::optional<nc1::Part> p = harok_s_kusovnikom(na_harku, v_kusovniku, c.kod, *u);
            if (!p) continue;
            EXPECT_EQ(p->header.type_code, QString::fromLatin1(c.kod));
            EXPECT_EQ(p->header.height, u->h);
            EXPECT_EQ(p->header.width, u->b);
            EXPECT_EQ(p->header.web_thickness, u->tw);
            EXPECT_EQ(p->header.flange_thickness, u->tf);
            if (c.subor) {
                EXPECT_EQ(p->header.radius, *u->r1);
                EXPECT_NEAR(p->header.weight_per_m, *u->vaha(), VAHA);
            }
        }
        zapis(QDir(zdroje).filePath(QStringLiteral("%1_vlastny.nc1").arg(i)), nc1_dielu(c.meno, c.kod, *u));
        Udaj iny = *u;
        iny.tw += 1, iny.tf += 1;
        zapis(QDir(zdroje).filePath(QStringLiteral("%1_iny.nc1").arg(i)), nc1_dielu(c.meno, c.kod, iny));
    }
    const std::map<QString, base::csv::DictRow> rows = nc1_step(zdroje, d.filePath(QStringLiteral("step")));
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.meno);
        const auto vlastny = rows.find(QStringLiteral("%1_vlastny.nc1").arg(i));
        const auto iny = rows.find(QStringLiteral("%1_iny.nc1").arg(i));
        ASSERT_TRUE(vlastny != rows.end() && iny != rows.end()) << "no row in nc1_step's report";
        const QString w = vlastny->second.value(u"warnings"_s), w_iny = iny->second.value(u"warnings"_s);
        EXPECT_EQ(vlastny->second.value(u"complete"_s), u"True"_s) << w.toStdString();
        EXPECT_FALSE(w.contains(u"WARN"_s) || w.contains(u"in no section table"_s)) << w.toStdString();
        if (c.subor)
            EXPECT_NEAR(vlastny->second.value(u"header_mass_kg"_s).toDouble(),
                        *profiles::testing::udaj(c.subor, c.riadok)->vaha() * L / 1000, VAHA);
        EXPECT_EQ(iny->second.value(u"complete"_s), u"False"_s) << w_iny.toStdString();
        EXPECT_TRUE(w_iny.contains(u"WARN: witness:"_s) && w_iny.contains(u"the section the header names"_s))
            << w_iny.toStdString();
    }

    // Names no section answers: refused, the section named.
    const struct {
        const char* meno;
        const char* v_zazname;  // the name as the record gives it
        const char* kod;
        Udaj rozmery;
    } odmietnute[] = {
        {"RSA100x90x8", "RSA100x90x8", "L", {100, 90, 8, 8}},
        {"UKA 80x10", "UKA80x10", "L", {80, 80, 10, 10}},
        {"TUBO 60x3", "TUBO60x3", "M", {60, 60, 3, 3}},
        {"RSB100x100x8", "RSB100x100x8", "L", {100, 100, 8, 8}},
    };
    for (const auto& c : odmietnute) {
        SCOPED_TRACE(c.meno);
        QTemporaryDir beh;
        const QString out = beh.filePath(QStringLiteral("out"));
        const dxf2nc1_beh::Beh b =
            dxf2nc1_beh::spusti({QStringLiteral("-o"), out,
                                 harok(beh.filePath(QStringLiteral("h.dxf")), nc1_dielu(c.meno, c.kod, c.rozmery))});
        EXPECT_EQ(b.kod, 1) << b.out.toStdString();
        const dxf2nc1_beh::Report rep = dxf2nc1_beh::report(out);
        ASSERT_EQ(rep.riadky.size(), 1u);
        EXPECT_TRUE(rep.riadky.front()
                        .at(u"kontrola"_s)
                        .contains(u"profil "_s + QString::fromUtf8(c.v_zazname) + u" zatiaľ nepodporovaný"_s))
            << rep.riadky.front().at(u"kontrola"_s).toStdString();
        EXPECT_FALSE(napisany(out));
    }
}

// A plate's or a flat's designation in every form drafters write is one
// section in every program: the drawing converter on a Tekla sheet of the
// plate writes its width, thickness and weight, the order check finds the
// bill row beside it in another form "sedí", and the weight service gives
// that weight; an NC1 file whose header names the plate so is built
// complete by nc1_step and weighed alike on the NC1 page, and a header
// whose name states another thickness than its fields is named. By hand:
// 250 × 12 mm of steel of 7850 kg/m³ weigh 23.55 kg/m.
TEST(SectionsInEveryProgram, APlatesDesignationInEveryFormIsOneSection) {
    const struct {
        const char* vykres;
        const char* kusovnik;
    } pripady[] = {
        {"PL12x250", "Blech 12x250x1000"}, {"PL12_250", "PL 12 / 250"}, {"Bl. 12*250", "PL12 x 250 mm"},
        {"BL12×250", "Plate 12x250"},      {"P12x250", "Blech 12x250"}, {"FL 250x12", "Flachstahl 250x12"},
        {"Fl. 250x12", "Flat 250x12"},
    };
    // Headers naming a plate 15 thick over fields of 12.
    const char* ine_hrubky[] = {"Blech 15x250x1000", "PL15_250", "Fl. 250x15", "BL15"};
    constexpr double KG = 250 * 12 * 7850e-6;
    const Udaj u{250, 12, 12, 12, std::nullopt, std::nullopt};
    QTemporaryDir d;
    const QString zdroje = d.filePath(QStringLiteral("zdroje"));
    QDir().mkpath(zdroje);
    std::map<QString, const char*> subory;  // file name: the header's name
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.vykres);
        for (const auto& [na_harku, v_kusovniku] : {std::pair(c.vykres, c.kusovnik), std::pair(c.kusovnik, c.vykres)}) {
            SCOPED_TRACE(std::string("harok ") + na_harku + ", kusovnik " + v_kusovniku);
            const std::optional<nc1::Part> p = harok_s_kusovnikom(na_harku, v_kusovniku, "B", u);
            if (!p) continue;
            EXPECT_EQ(p->header.type_code, u"B"_s);
            EXPECT_EQ(p->header.height, 250);
            EXPECT_EQ(p->header.width, 12);
            EXPECT_NEAR(p->header.weight_per_m, KG, VAHA);
        }
        for (const auto& [pismeno, text] : {std::pair('a', c.vykres), std::pair('b', c.kusovnik)}) {
            SCOPED_TRACE(text);
            const profiles::services::Vaha w = profiles::services::get_weight_per_m_ex(QString::fromUtf8(text));
            EXPECT_NE(w.zdroj, u"unknown"_s);
            EXPECT_NEAR(w.kg_m, KG, VAHA);
            const QString meno = QStringLiteral("%1%2.nc1").arg(i).arg(QChar::fromLatin1(pismeno));
            subory[meno] = text;
            const app::okno::PolozkaNC1 polozka =
                app::okno::nacitaj_nc1_polozku(zapis(QDir(zdroje).filePath(meno), nc1_dielu(text, "B", u)));
            const std::optional<double> kg = app::okno::hmotnost_kusu(polozka);
            EXPECT_TRUE(kg);
            if (kg) EXPECT_NEAR(*kg, KG * L / 1000, VAHA);
        }
    }
    for (std::size_t i = 0; i < std::size(ine_hrubky); ++i) {
        const QString meno = QStringLiteral("ina%1.nc1").arg(i);
        subory[meno] = ine_hrubky[i];
        zapis(QDir(zdroje).filePath(meno), nc1_dielu(ine_hrubky[i], "B", u));
    }
    const std::map<QString, base::csv::DictRow> rows = nc1_step(zdroje, d.filePath(QStringLiteral("step")));
    for (const auto& [meno, text] : subory) {
        SCOPED_TRACE(text);
        const auto it = rows.find(meno);
        if (it == rows.end()) {
            ADD_FAILURE() << "no row in nc1_step's report";
            continue;
        }
        const QString varovania = it->second.value(u"warnings"_s);
        if (meno.startsWith(u"ina"_s)) {
            EXPECT_TRUE(varovania.contains(u"states a plate 15 mm thick, the header's fields one 12 mm thick"_s))
                << varovania.toStdString();
            continue;
        }
        EXPECT_NEAR(it->second.value(u"mass_kg"_s).toDouble(), KG * L / 1000, 0.01);
        EXPECT_EQ(it->second.value(u"complete"_s), u"True"_s) << varovania.toStdString();
        EXPECT_FALSE(varovania.contains(u"profile name"_s)) << varovania.toStdString();
    }
}

// A designation the tables name but cannot give NC1 figures for is refused
// alike, naming why: ISMC 200 is two rows of IS 808 and HW200x200 two of
// GB/T 11263, and a drawing states no figure that tells them apart, 20Б1 is
// a ГОСТ Р 57837 name the section data holds no values of. The drawing converter names the reason and writes
// nothing (exit 1) on a Tekla sheet and on a HiCAD sheet, the weight
// service gives no weight; an NC1 file whose
// header states figures of neither row (a web of 9 mm) gets no catalogue
// weight in nc1_step and none on the NC1 page.
TEST(SectionsInEveryProgram, ANameWithoutOneSectionIsRefusedAlike) {
    const struct {
        const char* meno;
        const char* dovod;
    } pripady[] = {
        {"ISMC 200",
         "má v tabuľke profilov viac riadkov (ISMC 200 (22.3), ISMC 200 (24.3)) a nič neurčuje ktorý — "
         "ručne"},
        {"20Б1", "rozpoznaný (ГОСТ Р 57837), ale v tabuľke chýbajú rozmery (h, b, tw, tf) — ručne"},
        // A nominal size GB/T 11263 gives two sections (200x200x8x12 and
        // 200x204x12x12).
        {"HW200x200", "má v tabuľke GB/T 11263 viac riadkov (HW200x200, HW200x204x12x12) a nič neurčuje ktorý — ručne"},
    };
    const Udaj rozmery{200, 76, 9.0, 11.4, 11.0, std::nullopt};
    QTemporaryDir d;
    const QString zdroje = d.filePath(QStringLiteral("zdroje"));
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.meno);
        const QString nc1 = nc1_dielu(c.meno, "U", rozmery);
        const QString subor = zapis(QDir(zdroje).filePath(QStringLiteral("%1.nc1").arg(i)), nc1);
        QTemporaryDir beh;
        const QString out = beh.filePath(QStringLiteral("out"));
        const dxf2nc1_beh::Beh b =
            dxf2nc1_beh::spusti({QStringLiteral("-o"), out, harok(beh.filePath(QStringLiteral("h.dxf")), nc1)});
        EXPECT_EQ(b.kod, 1) << b.out.toStdString();
        const dxf2nc1_beh::Report rep = dxf2nc1_beh::report(out);
        ASSERT_EQ(rep.riadky.size(), 1u);
        EXPECT_TRUE(rep.riadky.front().at(u"kontrola"_s).contains(QString::fromUtf8(c.dovod)))
            << rep.riadky.front().at(u"kontrola"_s).toStdString();
        EXPECT_FALSE(napisany(out));
        // The HiCAD reader of the same converter alike.
        const QString out_h = beh.filePath(QStringLiteral("out_hicad"));
        EXPECT_EQ(dxf2nc1_beh::spusti({QStringLiteral("-o"), out_h,
                                       dxf2nc1_beh::nosnik(beh.filePath(QStringLiteral("hicad.dxf")), c.meno, 1, L,
                                                           rozmery.h, rozmery.tf, "P2")})
                      .kod,
                  1);
        const dxf2nc1_beh::Report hicad = dxf2nc1_beh::report(out_h);
        ASSERT_EQ(hicad.riadky.size(), 1u);
        EXPECT_TRUE(hicad.riadky.front().at(u"kontrola"_s).contains(QString::fromUtf8(c.dovod)))
            << hicad.riadky.front().at(u"kontrola"_s).toStdString();
        EXPECT_FALSE(napisany(out_h));
        EXPECT_EQ(profiles::services::get_weight_per_m_ex(QString::fromUtf8(c.meno)).zdroj, u"unknown"_s);
        EXPECT_FALSE(app::okno::nacitaj_nc1_polozku(subor).hmotnost);
    }
    const std::map<QString, base::csv::DictRow> rows = nc1_step(zdroje, d.filePath(QStringLiteral("step")));
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto it = rows.find(QStringLiteral("%1.nc1").arg(i));
        ASSERT_NE(it, rows.end());
        EXPECT_TRUE(it->second.value(u"warnings"_s).contains(u"no weight in header (and profile not in catalog)"_s))
            << it->second.value(u"warnings"_s).toStdString();
    }
}

// An inch fraction is one figure in every program: a sheet of an
// L4X4X1/2 × 1000 was written with the NC1 weight 0.055 kg/m (legs 4 and
// 4, wall 1) and nc1_step then found its solid +34,430 % over it. Now the
// drawing converter writes each section's published weight (the shared
// AISC data; a metric angle's EN data), nc1_step finds the written part
// complete within 2 % of it (its solid built from the figures in mm to two
// decimals), and the NC1 page lists that weight for a file without one.
TEST(SectionsInEveryProgram, AnInchFractionIsOneFigure) {
    const struct {
        const char* meno;
        const char* kod;
        double a, b, t;  // inches; 0 for a metric section's own figures below
        const char* subor;
        const char* riadok;
    } pripady[] = {
        {"L4X4X1/2", "L", 4, 4, 0.5, "us_l.csv", "L4X4X1/2"},
        {"L6X4X1/2", "L", 6, 4, 0.5, "us_l.csv", "L6X4X1/2"},
        {"L2X2X1/4", "L", 2, 2, 0.25, "us_l.csv", "L2X2X1/4"},
        {"L8X8X1", "L", 8, 8, 1, "us_l.csv", "L8X8X1"},
        {"HSS6X4X1/4", "M", 6, 4, 0.25, "us_hss.csv", "HSS6X4X.250"},
        {"HSS8X8X3/8", "M", 8, 8, 0.375, "us_hss.csv", "HSS8X8X.375"},
        {"HSS6X4X.250", "M", 6, 4, 0.25, "us_hss.csv", "HSS6X4X.250"},
        {"L 80 x 8", "L", 0, 0, 0, "en10056_1_angles.csv", "L 80x80x8"},
        {"L100*10", "L", 0, 0, 0, "en10056_1_angles.csv", "L 100x100x10"},
    };
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    QTemporaryDir d;
    const auto mm = [](double palce) { return std::round(palce * 25.4 * 100) / 100; };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const std::optional<Udaj> data = profiles::testing::udaj(c.subor, c.riadok);
        ASSERT_TRUE(data && data->kg_m);
        const double kg = *data->kg_m;
        Udaj u = *data;
        if (c.a > 0) u = Udaj{mm(c.a), mm(c.b), mm(c.t), mm(c.t), std::nullopt, kg};
        const QString nc1 = nc1_dielu(c.meno, c.kod, u);
        const QString priecinok = d.filePath(base::to_q(c.riadok).replace(u'/', u'_').replace(u' ', u'_'));
        const QString zdroj = zapis(priecinok + u"/zdroj.nc1"_s, nc1);
        const dxf2nc1_beh::Beh b =
            dxf2nc1_beh::spusti({QStringLiteral("-o"), priecinok + u"/out"_s, harok(priecinok + u"/h.dxf"_s, nc1)});
        EXPECT_EQ(b.kod, 0) << b.out.toStdString();
        const std::optional<nc1::Part> p = napisany(priecinok + u"/out"_s);
        ASSERT_TRUE(p) << b.out.toStdString();
        EXPECT_NEAR(p->header.weight_per_m, kg, 0.005);
        EXPECT_NEAR(p->header.height, u.h, 0.005);
        // The wall the sheet does not draw is the data's (HSS8X8X3/8 9.53,
        // the metric column, for the 9.525 of 3/8 in).
        EXPECT_NEAR(p->header.web_thickness, data->tw, 0.005);

        // The written file through nc1_step.
        QDir().mkpath(priecinok + u"/napisany"_s);
        QFile::copy(QDir(priecinok + u"/out"_s).filePath(QDir(priecinok + u"/out"_s).entryList({u"*.nc1"_s}).front()),
                    priecinok + u"/napisany/diel.nc1"_s);
        const auto rows = nc1_step(priecinok + u"/napisany"_s, priecinok + u"/step"_s);
        ASSERT_EQ(rows.size(), 1u);
        const base::csv::DictRow& r = rows.begin()->second;
        EXPECT_EQ(r.value(u"complete"_s), u"True"_s) << r.value(u"warnings"_s).toStdString();
        // The data gives small angles' weights to two digits: L2X2X1/4 4.7
        // kg/m for its 6.09 cm² (4.78), which the solid of its figures and
        // root radius weighs. The bound takes that rounding in.
        double odchylka = 2.0;
        if (data->plocha_cm2 && std::string_view(c.kod) == "L")
            odchylka += std::abs(*data->plocha_cm2 * 0.785 - kg) / kg * 100;
        EXPECT_LT(std::abs(r.value(u"deviation_pct"_s).toDouble()), odchylka)
            << r.value(u"deviation_pct"_s).toStdString();

        const app::okno::PolozkaNC1 polozka = app::okno::nacitaj_nc1_polozku(zdroj);
        ASSERT_TRUE(polozka.hmotnost);
        EXPECT_NEAR(*polozka.hmotnost, kg * L / 1000, 0.005);
    }
}

// ISHB 300 and ISMC 200 are each two rows of IS 808: a file of either
// section, its header stating that row's figures, is that section. nc1_step
// built both complete (the 22.3 row was taken for the 24.3 section, whose
// solid then lay 9 % from it, and the reverse), and the NC1 page lists the
// header's row's weight (it showed 58.8 kg for a header of 63.0 kg/m).
TEST(SectionsInEveryProgram, ANameTwoRowsShareIsTheRowItsHeaderStates) {
    const char* riadky[] = {"ISHB 300 (58.8)", "ISHB 300 (63.0)", "ISMC 200 (22.3)", "ISMC 200 (24.3)"};
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    QTemporaryDir d;
    const QString zdroje = d.filePath(QStringLiteral("zdroje"));
    std::vector<Udaj> udaje;
    for (std::size_t i = 0; i < std::size(riadky); ++i) {
        const std::optional<Udaj> u = profiles::testing::udaj("is808.csv", riadky[i]);
        ASSERT_TRUE(u && u->kg_m) << riadky[i];
        udaje.push_back(*u);
        // The name without the row's mark, the header's figures and weight.
        const QString meno = QString::fromUtf8(riadky[i]).section(u' ', 0, 1);
        QString nc1 = nc1_dielu(meno.toUtf8().constData(), i < 2 ? "I" : "U", *u);
        QStringList r = nc1.split(u'\n');
        r[16] = u"  "_s + QString::number(*u->kg_m);  // the weight row
        const QString subor = zapis(QDir(zdroje).filePath(QStringLiteral("%1.nc1").arg(i)), r.join(u'\n'));
        SCOPED_TRACE(riadky[i]);
        ASSERT_EQ(nc1::parse_file(subor).header.weight_per_m, *u->kg_m);
        const app::okno::PolozkaNC1 polozka = app::okno::nacitaj_nc1_polozku(subor);
        ASSERT_TRUE(polozka.hmotnost);
        EXPECT_NEAR(*polozka.hmotnost, *u->kg_m * L / 1000, 0.005);
    }
    const std::map<QString, base::csv::DictRow> rows = nc1_step(zdroje, d.filePath(QStringLiteral("step")));
    for (std::size_t i = 0; i < std::size(riadky); ++i) {
        SCOPED_TRACE(riadky[i]);
        const auto it = rows.find(QStringLiteral("%1.nc1").arg(i));
        ASSERT_NE(it, rows.end());
        EXPECT_EQ(it->second.value(u"complete"_s), u"True"_s) << it->second.value(u"warnings"_s).toStdString();
        EXPECT_FALSE(it->second.value(u"warnings"_s).contains(u"from the catalogue's"_s))
            << it->second.value(u"warnings"_s).toStdString();
    }

    // The shared name over the figures of a section of none of its rows
    // (ISMC 200 over ISMC 175 of 19.6 kg/m): not complete, the rows named;
    // GB/T 11263's nominal sizes that stand for two rows alike, and each over
    // the figures of its own row complete.
    const struct {
        const char* meno;
        const char* kod;
        const char* subor;
        const char* figury;
        std::vector<const char*> rady;  // empty: the name's own row
    } ine[] = {
        {"ISMC 200", "U", "is808.csv", "ISMC 175 (19.6)", {"ISMC 200 (22.3)", "ISMC 200 (24.3)"}},
        {"ISHB 300", "I", "is808.csv", "ISHB 250 (51.0)", {"ISHB 300 (58.8)", "ISHB 300 (63.0)"}},
        {"ISMC 250", "U", "is808.csv", "ISMC 225 (26.1)", {"ISMC 250 (30.6)", "ISMC 250 (34.2)", "ISMC 250 (38.1)"}},
        // A row within the weight's tolerance, but of another height.
        {"ISMC 300", "U", "is808.csv", "ISMC 250 (34.2)", {"ISMC 300 (36.3)", "ISMC 300 (41.5)", "ISMC 300 (46.2)"}},
        {"ISMC 300", "U", "is808.csv", "ISMC 300 (36.3)", {}},
        {"HW200x200", "I", "gb_h.csv", "HW175x175", {"HW200x200 (49.9", "HW200x204x12x12 (56.2"}},
        {"HN250x125", "I", "gb_h.csv", "HN200x100", {"HN248x124x5x8 (25.1", "HN250x125 (29"}},
        {"HW200x200", "I", "gb_h.csv", "HW200x200", {}},
        {"HN250x125", "I", "gb_h.csv", "HN250x125", {}},
    };
    const QString zle = d.filePath(QStringLiteral("ine"));
    for (std::size_t i = 0; i < std::size(ine); ++i) {
        const std::optional<Udaj> u = profiles::testing::udaj(ine[i].subor, ine[i].figury);
        ASSERT_TRUE(u && u->kg_m) << ine[i].figury;
        QStringList r = nc1_dielu(ine[i].meno, ine[i].kod, *u).split(u'\n');
        r[16] = u"  "_s + QString::number(*u->kg_m);
        zapis(QDir(zle).filePath(QStringLiteral("%1.nc1").arg(i)), r.join(u'\n'));
    }
    const std::map<QString, base::csv::DictRow> zle_rows = nc1_step(zle, d.filePath(QStringLiteral("step_ine")));
    for (std::size_t i = 0; i < std::size(ine); ++i) {
        SCOPED_TRACE(std::string(ine[i].meno) + " over " + ine[i].figury);
        const auto it = zle_rows.find(QStringLiteral("%1.nc1").arg(i));
        ASSERT_NE(it, zle_rows.end());
        const QString w = it->second.value(u"warnings"_s);
        const bool vlastny = ine[i].rady.empty();
        EXPECT_EQ(it->second.value(u"complete"_s), vlastny ? u"True"_s : u"False"_s) << w.toStdString();
        EXPECT_EQ(
            w.contains(u"none of the rows the header's name '"_s + QString::fromUtf8(ine[i].meno) + u"' stands for"_s),
            !vlastny)
            << w.toStdString();
        for (const char* rad : ine[i].rady) EXPECT_TRUE(w.contains(QString::fromUtf8(rad))) << rad;
    }
}


namespace {

// A flat drawing of one part, 1:1 in mm: the side view L × h in thick edge
// lines (an angle's heel line `patka` in from its edge) with its length and
// height dimensioned, its description
// "1  <section>  1000  S235JR" above it and its position over that.
QString plocha_dielu(const QString& cesta, const char* profil, double h, double patka) {
    drawing::testsupport::VzorkaVykresu v;
    v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
    auto& m = v.model();
    const auto& hrana = dxf2nc1_beh::DXF2NC1_HRANA;
    v.ciara_perom(m, 0, 0, L, 0, hrana);
    v.ciara_perom(m, L, 0, L, h, hrana);
    v.ciara_perom(m, L, h, 0, h, hrana);
    v.ciara_perom(m, 0, h, 0, 0, hrana);
    if (patka > 0) v.ciara_perom(m, 0, patka, L, patka, hrana);
    m.add_linear_dim({0, -40, 0}, {0, 0, 0}, {L, 0, 0}, 0);
    m.add_linear_dim({-40, 0, 0}, {0, 0, 0}, {0, h, 0}, 90);
    v.text_perom(m, u"1  "_s + base::to_q(profil) + u"  1000  S235JR"_s, 0, h + 30, 10);
    v.text_perom(m, u"Pos. 1"_s, 0, h + 60, 10);
    QDir().mkpath(QFileInfo(cesta).absolutePath());
    v.uloz(cesta);
    return cesta;
}

}  // namespace

// A single-part flat drawing whose description names its section in a
// spelling the description's own section forms do not take (a dash in the
// name, the size of a European wide-flange written apart, designations by
// mass, inch fractions, a decimal web): the drawing converter reads the
// section as every program does, writes the shared data's height, web and
// weight, and keeps the length written after the section apart from it
// ("HE 240 A  1000" is HE 240 A, 1000 long; "L4X4X1/2  1000" no
// "L4X4X1/21000").
TEST(SectionsInEveryProgram, AFlatDrawingsDescriptionIsReadAsEveryProgramReadsIt) {
    const struct {
        const char* napisany;
        const char* subor;
        const char* riadok;
        bool uholnik;
    } pripady[] = {
        {"HEA-240", "en10365_he.csv", "HE 240 A", false},
        {"HE 240 A", "en10365_he.csv", "HE 240 A", false},
        {"HE-B 200", "en10365_he.csv", "HE 200 B", false},
        {"HE 300 C", "en10365_he.csv", "HE 300 C", false},
        {"HD400x187", "en10365_hl_hlz_hd_hp.csv", "HD 400 x 187", false},
        {"HD 400 x 187", "en10365_hl_hlz_hd_hp.csv", "HD 400 x 187", false},
        {"HP320x88", "en10365_hl_hlz_hd_hp.csv", "HP 320 x 88", false},
        {"S12X31.8", "us_s.csv", "S12X31.8", false},
        {"HP10X42", "us_hp.csv", "HP10X42", false},
        {"HP 310 x 79", "astm_a6m_hp_metric.csv", "HP 310 x 79", false},
        {"W310X38.7", "us_w.csv", "W12X26", false},
        {"UB914x305x313", "uk_ub.csv", "UB914x305x313", false},
        {"UB 914x305x313", "uk_ub.csv", "UB914x305x313", false},
        {"PFC180x90x26", "uk_pfc.csv", "PFC180x90x26", false},
        {"I24a", "gb_i.csv", "I24a", false},
        {"360UB56.7", "asnzs_ub_uc.csv", "360UB56.7", false},
        {"400WC270", "asnzs_wb_wc.csv", "400WC270", false},
        {"H 200x100x5.5x8", "jis_g3192.csv", "H 200x100x5.5x8", false},
        {"L4X4X1/2", "us_l.csv", "L4X4X1/2", true},
        {"L6X4X1/2", "us_l.csv", "L6X4X1/2", true},
        {"L2X2X1/4", "us_l.csv", "L2X2X1/4", true},
        {"PFC 200x90x30", "uk_pfc.csv", "PFC200x90x30", false},
        {"200PFC", "asnzs_pfc.csv", "200PFC", false},
        {"C8X11.5", "us_c.csv", "C8X11.5", false},
        {"MC 8 x 20", "us_mc.csv", "MC8X20", false},
    };
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    QTemporaryDir d;
    int i = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.napisany);
        const std::optional<Udaj> u = profiles::testing::udaj(c.subor, c.riadok);
        ASSERT_TRUE(u && u->vaha());
        const QString priecinok = d.filePath(QString::number(i++));
        const QString dxf = plocha_dielu(priecinok + u"/vstup/diel.dxf"_s, c.napisany, u->h, c.uholnik ? u->tw : 0);
        const dxf2nc1_beh::Beh b = dxf2nc1_beh::spusti({QStringLiteral("-o"), priecinok + u"/out"_s, dxf});
        const dxf2nc1_beh::Report rep = dxf2nc1_beh::report(priecinok + u"/out"_s);
        const std::string kontrola = rep.riadky.empty() ? b.out.toStdString() : rep.riadky.front().at(u"kontrola"_s).toStdString();
        EXPECT_EQ(b.kod, 0) << kontrola;
        const std::optional<nc1::Part> p = napisany(priecinok + u"/out"_s);
        if (!p) {
            ADD_FAILURE() << "no NC1 written: " << kontrola;
            continue;
        }
        EXPECT_NEAR(p->header.length, L, 0.005);
        EXPECT_EQ(p->header.quantity, 1);
        EXPECT_NEAR(p->header.height, u->h, 0.5);  // the data rounds inch sizes to whole mm
        EXPECT_NEAR(p->header.web_thickness, u->tw, 0.5);
        EXPECT_NEAR(p->header.weight_per_m, *u->vaha(), VAHA);
        // The data's root radius where it gives one (an AISC channel's
        // too, which its name does not carry).
        if (u->r1) EXPECT_NEAR(p->header.radius, *u->r1, 0.05);
    }
}

// A flat drawing whose description names a section several rows share, and
// nothing on it tells which: the part is manual, its reason naming the rows
// (never "not in the table" for a name the table holds three times).
TEST(SectionsInEveryProgram, AFlatDrawingOfANameSeveralRowsShareNamesTheRows) {
    const struct {
        const char* napisany;
        double h;
        const char* dovod;
    } pripady[] = {
        {"ISMC 250", 250,
         "profil ISMC 250 má v tabuľke profilov viac riadkov (ISMC 250 (30.6), ISMC 250 (34.2), ISMC 250 (38.1)) a "
         "nič neurčuje ktorý — ručne"},
        {"ISHB 250", 250,
         "profil ISHB 250 má v tabuľke profilov viac riadkov (ISHB 250 (51.0), ISHB 250 (54.7)) a nič neurčuje ktorý "
         "— ručne"},
    };
    QTemporaryDir d;
    int i = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.napisany);
        const QString priecinok = d.filePath(QString::number(i++));
        const QString dxf = plocha_dielu(priecinok + u"/vstup/diel.dxf"_s, c.napisany, c.h, 0);
        const dxf2nc1_beh::Beh b = dxf2nc1_beh::spusti({QStringLiteral("-o"), priecinok + u"/out"_s, dxf});
        EXPECT_EQ(b.kod, 1) << b.out.toStdString();
        const dxf2nc1_beh::Report rep = dxf2nc1_beh::report(priecinok + u"/out"_s);
        ASSERT_EQ(rep.riadky.size(), 1u) << b.out.toStdString();
        EXPECT_TRUE(rep.riadky.front().at(u"kontrola"_s).contains(QString::fromUtf8(c.dovod)))
            << rep.riadky.front().at(u"kontrola"_s).toStdString();
        EXPECT_FALSE(napisany(priecinok + u"/out"_s));
    }
}

// A flat drawing of a name several rows share, its side view drawn at the
// height of one row alone: the part is that row (GB/T 11263's HM300x200 is
// HM298x201x9x14 and HM300x200 of 294; HN400x200 is HN396x199x7x11 and
// HN400x200 of 400), its figures and weight the data's, and nc1_step finds
// the written part complete; dxf2nc1 refused both as names of two rows.
TEST(SectionsInEveryProgram, AFlatDrawingOfANameSeveralRowsShareIsTheRowItsViewIsDrawnAt) {
    const struct {
        const char* napisany;
        const char* subor;
        const char* riadok;
    } pripady[] = {
        {"HM300x200", "gb_h.csv", "HM300x200"},
        {"HN400x200", "gb_h.csv", "HN400x200"},
        {"HM300x200", "supplement/gb_t11263_h_all_variants.csv", "HM298x201x9x14"},
        {"HN500x200", "gb_h.csv", "HN500x200"},
        {"HN500x200", "supplement/gb_t11263_h_all_variants.csv", "HN496x199x9x14"},
        {"HN 500 x 200", "supplement/gb_t11263_h_all_variants.csv", "HN506x201x11x19"},
    };
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    QTemporaryDir d;
    int i = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.riadok);
        const std::optional<Udaj> u = profiles::testing::udaj(c.subor, c.riadok);
        ASSERT_TRUE(u && u->vaha());
        const QString priecinok = d.filePath(QString::number(i++));
        const QString out = priecinok + u"/out"_s;
        const dxf2nc1_beh::Beh b =
            dxf2nc1_beh::spusti({u"-o"_s, out, plocha_dielu(priecinok + u"/vstup/diel.dxf"_s, c.napisany, u->h, 0)});
        const dxf2nc1_beh::Report rep = dxf2nc1_beh::report(out);
        EXPECT_EQ(b.kod, 0) << (rep.riadky.empty() ? b.out : rep.riadky.front().at(u"kontrola"_s)).toStdString();
        const std::optional<nc1::Part> p = napisany(out);
        ASSERT_TRUE(p) << b.out.toStdString();
        EXPECT_EQ(p->header.type_code, u"I"_s);
        EXPECT_NEAR(p->header.height, u->h, 0.005);
        EXPECT_NEAR(p->header.width, u->b, 0.005);
        EXPECT_NEAR(p->header.web_thickness, u->tw, 0.005);
        EXPECT_NEAR(p->header.flange_thickness, u->tf, 0.005);
        EXPECT_NEAR(p->header.weight_per_m, *u->vaha(), 0.006);
        const QString napisany_dir = priecinok + u"/napisany"_s;
        QDir().mkpath(napisany_dir);
        QFile::copy(QDir(out).filePath(QDir(out).entryList({u"*.nc1"_s}).front()), napisany_dir + u"/diel.nc1"_s);
        const auto rows = nc1_step(napisany_dir, priecinok + u"/step"_s);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.begin()->second.value(u"complete"_s), u"True"_s)
            << rows.begin()->second.value(u"warnings"_s).toStdString();
    }
}

// Every name the shared data give several rows, each row drawn in the side
// view of a flat drawing at its own height: where no other row of the name
// has that height or that width (within 1.5 mm), the part is that row, its
// figures and weight the data's, and nc1_step finds it complete; where
// another row has, the part is manual naming the rows. The names and rows
// are read from the data files here, not from the program's tables: IS
// 808's rows written with their weight ("ISWB 200 (28.8)", "ISWB 200
// (52.0)": ISWB 200 drawn 203 high was refused as a name of two rows;
// "ISMCP 125" was not read as a section at all), and GB/T 11263's rows whose
// source names their nominal size (its second variants, which the source
// leaves unnamed, are the rows of the test above). A GB row whose drawn
// height an unnamed row has too is left out: the data do not say whose.
TEST(SectionsInEveryProgram, EveryNameSeveralRowsShareIsTheRowItsViewIsDrawnAtOrManual) {
    const QString data = testsupport::data_dir();
    if (data.isEmpty()) GTEST_SKIP() << "section data not available";
    struct Riadok {
        QString nazov;
        double h, b, tw, tf, kg;
    };
    std::map<QString, std::vector<Riadok>> mena;
    const auto pridaj = [&](const QString& meno, const Riadok& r) {
        std::vector<Riadok>& v = mena[meno];
        for (const Riadok& x : v)
            if (x.h == r.h && x.b == r.b && x.tw == r.tw && x.tf == r.tf) return;  // one row in two files
        v.push_back(r);
    };
    const auto citaj = [&](const QString& subor) {
        QFile f(data + u"/sections/"_s + subor);
        if (!f.open(QIODevice::ReadOnly)) return base::csv::DictTable{};
        return base::csv::read_dicts(QString::fromUtf8(f.readAll()));
    };
    const auto riadok = [](const base::csv::DictRow& r) -> std::optional<Riadok> {
        bool a = false, b = false, c = false, e = false, g = false;
        Riadok x{r.value(u"designation"_s),     r.value(u"h"_s).toDouble(&a),  r.value(u"b"_s).toDouble(&b),
                 r.value(u"tw"_s).toDouble(&c), r.value(u"tf"_s).toDouble(&e), r.value(u"kg_per_m"_s).toDouble(&g)};
        if (!(a && b && c && e && g)) return std::nullopt;
        return x;
    };
    // IS 808's rows of one name, each written with its weight after it.
    static const QRegularExpression S_VAHOU(u"^(.*\\S)\\s+\\([\\d.]+\\)$"_s);
    for (const base::csv::DictRow& r : citaj(u"is808.csv"_s).rows)
        if (const QRegularExpressionMatch m = S_VAHOU.match(r.value(u"designation"_s)); m.hasMatch())
            if (const std::optional<Riadok> x = riadok(r)) pridaj(m.captured(1), *x);
    // GB/T 11263: the nominal sizes of gb_h.csv, and each row of the full
    // table under the nominal size its source names ("HM row '300*200'").
    std::set<QString> gb;
    for (const base::csv::DictRow& r : citaj(u"gb_h.csv"_s).rows)
        if (const std::optional<Riadok> x = riadok(r)) {
            pridaj(x->nazov, *x);
            gb.insert(x->nazov);
        }
    // A row the source leaves unnamed ("HW row '(unnamed)'", HW502x465x15x25)
    // has no nominal size in the data: a drawn height it has too is left out.
    static const QRegularExpression NOMINAL(u"\\b(H[WMN]) row '(?:(\\d+)\\*(\\d+)|(\\(unnamed\\)))'"_s);
    std::vector<Riadok> bez_mena;
    for (const base::csv::DictRow& r : citaj(u"supplement/gb_t11263_h_all_variants.csv"_s).rows)
        if (const QRegularExpressionMatch m = NOMINAL.match(r.value(u"source"_s)); m.hasMatch())
            if (const std::optional<Riadok> x = riadok(r)) {
                if (m.capturedLength(4) > 0) bez_mena.push_back(*x);
                else {
                    pridaj(m.captured(1) + m.captured(2) + u'x' + m.captured(3), *x);
                    gb.insert(m.captured(1) + m.captured(2) + u'x' + m.captured(3));
                }
            }
    struct Pripad {
        QString meno;
        Riadok r;
        bool sam;  // no other row of the name has the drawn height as its height or width
    };
    std::vector<Pripad> pripady;
    for (const auto& [meno, rady] : mena) {
        if (rady.size() < 2) continue;
        // The view's length is a figure of the drawing too: a name with a row
        // of that height or width is left to the cases above.
        if (std::any_of(rady.begin(), rady.end(),
                        [](const Riadok& x) { return std::abs(x.h - L) <= 1.5 || std::abs(x.b - L) <= 1.5; }))
            continue;
        for (const Riadok& r : rady) {
            if (gb.count(meno) && std::any_of(bez_mena.begin(), bez_mena.end(), [&](const Riadok& x) {
                    return !(x.h == r.h && x.b == r.b && x.tw == r.tw && x.tf == r.tf) &&
                           (std::abs(x.h - r.h) <= 1.5 || std::abs(x.b - r.h) <= 1.5);
                }))
                continue;
            bool sam = true;
            for (const Riadok& x : rady)
                if (&x != &r && (std::abs(x.h - r.h) <= 1.5 || std::abs(x.b - r.h) <= 1.5)) sam = false;
            pripady.push_back({meno, r, sam});
        }
    }
    ASSERT_GE(pripady.size(), 10u);  // the data hold such names
    QTemporaryDir d;
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE((c.meno + u" drawn as "_s + c.r.nazov).toStdString());
        const QString priecinok = d.filePath(QString::number(i));
        const QString out = priecinok + u"/out"_s;
        const QByteArray meno = c.meno.toUtf8();
        const dxf2nc1_beh::Beh b = dxf2nc1_beh::spusti(
            {u"-o"_s, out, plocha_dielu(priecinok + u"/vstup/diel.dxf"_s, meno.constData(), c.r.h, 0)});
        const dxf2nc1_beh::Report rep = dxf2nc1_beh::report(out);
        const QString kontrola = rep.riadky.empty() ? b.out : rep.riadky.front().at(u"kontrola"_s);
        if (!c.sam) {
            EXPECT_EQ(b.kod, 1) << kontrola.toStdString();
            EXPECT_TRUE(kontrola.contains(u"viac riadkov"_s)) << kontrola.toStdString();
            EXPECT_FALSE(napisany(out));
            continue;
        }
        EXPECT_EQ(b.kod, 0) << kontrola.toStdString();
        const std::optional<nc1::Part> p = napisany(out);
        if (!p) {
            ADD_FAILURE() << "no NC1 written: " << kontrola.toStdString();
            continue;
        }
        EXPECT_NEAR(p->header.height, c.r.h, 0.005);
        EXPECT_NEAR(p->header.width, c.r.b, 0.005);
        EXPECT_NEAR(p->header.web_thickness, c.r.tw, 0.005);
        EXPECT_NEAR(p->header.flange_thickness, c.r.tf, 0.005);
        EXPECT_NEAR(p->header.weight_per_m, c.r.kg, 0.006);
        QDir().mkpath(d.filePath(u"napisane"_s));
        QFile::copy(QDir(out).filePath(QDir(out).entryList({u"*.nc1"_s}).front()),
                    d.filePath(u"napisane/%1.nc1"_s.arg(i)));
    }
    // The written parts through nc1_step at once: each complete.
    const auto rows = nc1_step(d.filePath(u"napisane"_s), d.filePath(u"step"_s));
    EXPECT_EQ(rows.size(),
              std::size_t(std::count_if(pripady.begin(), pripady.end(), [](const Pripad& c) { return c.sam; })));
    for (const auto& [subor, row] : rows) {
        SCOPED_TRACE(subor.toStdString());
        EXPECT_EQ(row.value(u"complete"_s), u"True"_s) << row.value(u"warnings"_s).toStdString();
    }
}

// A flat drawing's description naming its section by the angle sign, with
// the series letter after the size, or as a round bar or a flat in a
// bill's words, beside a bill naming it otherwise: the drawing converter
// writes the data's figures and weight (a bar's and a flat's weight by hand:
// π/4·d² and b·t in steel of 7850 kg/m³), the order check finds the bill row
// "sedí", and the weight service gives that weight for both spellings. The
// angle sign was dropped and "∠100x100x10" written as the hollow section
// SHS100x10 of 25.6 kg/m; "IPE 240 A" was IPE 240; the bars and flats were
// refused, a bar's "Ø30" as a mark of a hole the part lacks.
TEST(SectionsInEveryProgram, AFlatDrawingsSignLetterBarOrFlatIsTheSectionTheBillNames) {
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    const double OCEL = 7.85e-3;  // kg/m per mm²
    const auto tyc = [&](double d) { return Udaj{d, d, 0, 0, std::nullopt, std::numbers::pi / 4 * d * d * OCEL}; };
    const auto plochac = [&](double b, double t) { return Udaj{b, t, t, t, std::nullopt, b * t * OCEL}; };
    const struct {
        const char* vykres;
        const char* kusovnik;
        const char* kod;
        std::optional<Udaj> u;
        bool patka;  // an angle's heel line in its view
    } pripady[] = {
        {"∠100x100x10", "L 100x100x10", "L", profiles::testing::udaj("en10056_1_angles.csv", "L 100x100x10"), true},
        {"∟100x100x10", "L100x100x10", "L", profiles::testing::udaj("en10056_1_angles.csv", "L 100x100x10"), true},
        {"∠ 75x75x8", "L75x75x8", "L", profiles::testing::udaj("en10056_1_angles.csv", "L 75x75x8"), true},
        {"∠75x8", "L 75x75x8", "L", profiles::testing::udaj("en10056_1_angles.csv", "L 75x75x8"), true},
        {"IPE 220 A", "IPE A 220", "I", profiles::testing::udaj("en10365_ipe.csv", "IPE A 220"), false},
        {"IPE 240 A", "IPEA240", "I", profiles::testing::udaj("en10365_ipe.csv", "IPE A 240"), false},
        {"IPE 270 O", "IPE O 270", "I", profiles::testing::udaj("en10365_ipe.csv", "IPE O 270"), false},
        // A world table's alias whose figures the name does not carry: its row.
        {"C200x17.1", "C8X11.5", "U", profiles::testing::udaj("us_c.csv", "C8X11.5"), false},
        {"RD 30", "Ø30", "RU", tyc(30), false},
        {"Rund 30", "RD30", "RU", tyc(30), false},
        {"RD 30,5", "Ø 30,5", "RU", tyc(30.5), false},
        // The bar by its diameter sign alone, in the description's row above
        // the view: the section, no hole mark of one Ø30 hole.
        {"Ø30", "Rund 30", "RU", tyc(30), false},
        {"Ø 30,5", "RD 30.5", "RU", tyc(30.5), false},
        {"Flachstahl 60x8", "FL 60x8", "B", plochac(60, 8), false},
        {"FB 60 x 8", "Flachstahl 60x8", "B", plochac(60, 8), false},
    };
    int i = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.vykres);
        ASSERT_TRUE(c.u && c.u->vaha());
        const Udaj& u = *c.u;
        const double kg = *u.vaha();
        QTemporaryDir beh;
        const QString dxf =
            plocha_dielu(beh.filePath(u"vstup/diel%1.dxf"_s.arg(i++)), c.vykres, u.h, c.patka ? u.tw : 0);
        const QString bill =
            zapis(beh.filePath(QStringLiteral("kusovnik.csv")),
                  QString::fromUtf8(HLAVICKA) + u"1;"_s + QString::fromUtf8(c.kusovnik) + u";1000;1;S235JR\n"_s);
        const dxf2nc1_kontrola::Kontrola k = dxf2nc1_kontrola::over(beh, bill, dxf);
        const dxf2nc1_beh::Report rep = dxf2nc1_beh::report(beh.filePath(u"out"_s));
        const std::string kontrola =
            rep.riadky.empty() ? k.beh.out.toStdString() : rep.riadky.front().at(u"kontrola"_s).toStdString();
        EXPECT_EQ(k.beh.kod, 0) << kontrola;
        EXPECT_EQ(dxf2nc1_kontrola::riadok(k.csv, u"1"_s).value(dxf2nc1_kontrola::STAV), u"✓ sedí"_s)
            << k.beh.out.toStdString();
        const std::optional<nc1::Part> p = napisany(beh.filePath(u"out"_s));
        if (!p) {
            ADD_FAILURE() << "no NC1 written: " << kontrola;
            continue;
        }
        EXPECT_EQ(p->header.type_code, QString::fromLatin1(c.kod));
        EXPECT_NEAR(p->header.height, u.h, 0.005);
        EXPECT_NEAR(p->header.width, u.b, 0.005);
        EXPECT_NEAR(p->header.weight_per_m, kg, VAHA);
        for (const char* text : {c.vykres, c.kusovnik}) {
            const profiles::services::Vaha w = profiles::services::get_weight_per_m_ex(QString::fromUtf8(text));
            EXPECT_NE(w.zdroj, u"unknown"_s) << text;
            EXPECT_NEAR(w.kg_m, kg, VAHA) << text;
        }
    }
}

// What a flat drawing's description does not tell is manual, its reason
// naming what it states: three bare sizes over an angle's view (an angle
// and a square hollow section are written alike: it was written as
// SHS100x10 of 25.6 kg/m), a label "IPE 240 A" over a view drawn at IPE
// 240's height (written IPE 240 without a word), and tees, which the
// converter does not read, said as such, not as missing from the tables.
TEST(SectionsInEveryProgram, AFlatDrawingOfSizesAloneAContradictedLetterOrATeeIsManual) {
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    const struct {
        const char* napisany;
        double h, patka;
        const char* dovod;
    } pripady[] = {
        {"100x100x10", 100, 10,
         "profil „100x100x10“ udáva len rozmery, nie tvar (uholník L, jakl SHS/RHS alebo plech?) — ručne"},
        {"IPE 240 A", 240, 0, "výška 240.0 nie je h=237"},
        {"IPE 300 A", 300, 0, "výška 300.0 nie je h=297"},
        {"T 50", 50, 0, "profil T 50: T-profil zatiaľ nie je podporovaný — ručne"},
        {"WT230x56.5", 231, 0, "profil WT230x56.5: T-profil zatiaľ nie je podporovaný — ručne"},
    };
    QTemporaryDir d;
    int i = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.napisany);
        const QString priecinok = d.filePath(QString::number(i++));
        const QString dxf = plocha_dielu(priecinok + u"/vstup/diel.dxf"_s, c.napisany, c.h, c.patka);
        const dxf2nc1_beh::Beh b = dxf2nc1_beh::spusti({QStringLiteral("-o"), priecinok + u"/out"_s, dxf});
        EXPECT_EQ(b.kod, 1) << b.out.toStdString();
        const dxf2nc1_beh::Report rep = dxf2nc1_beh::report(priecinok + u"/out"_s);
        ASSERT_EQ(rep.riadky.size(), 1u) << b.out.toStdString();
        const QString kontrola = rep.riadky.front().at(u"kontrola"_s);
        EXPECT_TRUE(kontrola.contains(QString::fromUtf8(c.dovod))) << kontrola.toStdString();
        EXPECT_FALSE(kontrola.contains(u"nie je v tabuľke"_s)) << kontrola.toStdString();
        EXPECT_FALSE(napisany(priecinok + u"/out"_s));
    }
}

// A header naming an Australian channel, whose table gives its figures and
// area and no weight: nc1_step holds the modelled section against the
// weight of that area in steel. A 230PFC header with the figures of the
// 300PFC (both from the shared data) is named with that weight and
// incomplete (it was complete, exit 0); one with its own figures is
// complete.
TEST(SectionsInEveryProgram, AHeadersFiguresAreHeldAgainstASectionWithoutAPublishedWeight) {
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    const std::optional<Udaj> vlastny = profiles::testing::udaj("asnzs_pfc.csv", "230PFC");
    const std::optional<Udaj> iny = profiles::testing::udaj("asnzs_pfc.csv", "300PFC");
    ASSERT_TRUE(vlastny && iny);
    QTemporaryDir d;
    zapis(d.filePath(u"in/vlastny.nc1"_s), nc1_dielu("230PFC", "U", *vlastny));
    zapis(d.filePath(u"in/iny.nc1"_s), nc1_dielu("230PFC", "U", *iny));
    const auto rows = nc1_step(d.filePath(u"in"_s), d.filePath(u"out"_s));
    ASSERT_EQ(rows.size(), 2u);
    const base::csv::DictRow& v = rows.at(u"vlastny.nc1"_s);
    EXPECT_EQ(v.value(u"complete"_s), u"True"_s) << v.value(u"warnings"_s).toStdString();
    const base::csv::DictRow& i = rows.at(u"iny.nc1"_s);
    EXPECT_EQ(i.value(u"complete"_s), u"False"_s);
    ASSERT_TRUE(vlastny->plocha_cm2);
    const QString vaha = base::py::qfmt_g(*vlastny->plocha_cm2 * 0.785);  // 25.1278 kg/m
    EXPECT_TRUE(i.value(u"warnings"_s).contains(u"WARN: witness:"_s) &&
                i.value(u"warnings"_s).contains(u"the catalogue's %1 kg/m of 230PFC"_s.arg(vaha)))
        << i.value(u"warnings"_s).toStdString();
}

namespace {

// An NC1 file of the section `meno` (code `kod`) with the figures and the
// weight of the row `u`.
QString nc1_s_vahou(const char* meno, const char* kod, const Udaj& u) {
    QStringList r = nc1_dielu(meno, kod, u).split(u'\n');
    r[16] = u"  "_s + QString::number(u.kg_m.value_or(0));  // the weight row
    return r.join(u'\n');
}

// A drawing of a part of `meno` (code `kod`) with the figures `u`: the
// Tekla sheet of its NC1 file for the codes the sheet draws, a flat drawing
// for a tube or a tee; its position and grade.
struct Vykres {
    QString dxf, poz, akost;
};
Vykres vykres(const QTemporaryDir& beh, const char* meno, const char* kod, const Udaj& u) {
    const std::string k = kod;
    if (k == "RO" || k == "T")
        return {plocha_dielu(beh.filePath(u"vstup/diel.dxf"_s), meno, u.h, 0), u"1"_s, u"S235JR"_s};
    return {harok(beh.filePath(u"vstup/harok.dxf"_s), nc1_dielu(meno, kod, u)), u"P1"_s, u"S355J2"_s};
}

// dxf2nc1 on the drawing of `na_vykrese` beside a bill naming `v_kusovniku`
// for its position; the position.
std::pair<dxf2nc1_kontrola::Kontrola, QString> s_kusovnikom(const QTemporaryDir& beh, const char* na_vykrese,
                                                            const char* v_kusovniku, const char* kod, const Udaj& u) {
    const Vykres v = vykres(beh, na_vykrese, kod, u);
    const QString bill =
        zapis(beh.filePath(u"kusovnik.csv"_s), QString::fromUtf8(HLAVICKA) + v.poz + u";"_s +
                                                   QString::fromUtf8(v_kusovniku) + u";1000;1;"_s + v.akost + u"\n"_s);
    return {dxf2nc1_kontrola::over(beh, bill, v.dxf), v.poz};
}

}  // namespace

// A header whose figures or type code are another section's than the one
// its name gives, within the weight of that name: nc1_step names both and
// the part is incomplete ("IPE 200" over the figures of IPE A 220 was
// complete, exit 0; code U under "IPE 200" was cut as a channel, code I
// under "UPE 200" as an I; "C200x17.1", the alias of C8X11.5, over the
// figures of C8X18.75 and "W310x39", W12X26's Canadian name that no table
// holds, over W12X40's were held against nothing). A name over its own
// row's figures stays complete, a hollow section's also over the design
// wall its row's source gives (HSS5X5X.500: tdes 11.8). The figures and
// weights are the shared data's rows.
TEST(SectionsInEveryProgram, AHeaderOfAnotherSectionThanItsNameIsNamed) {
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    const struct {
        const char* meno;
        const char* kod;
        const char* subor;
        const char* riadok;    // the row whose figures and weight the header states
        double stena;          // a wall stated instead of the row's (0: the row's)
        const char* pomenuje;  // nullptr: complete
    } pripady[] = {
        {"IPE 200", "I", "en10365_ipe.csv", "IPE 200", 0, nullptr},
        {"IPE 200", "I", "en10365_ipe.csv", "IPE A 220", 0, "are not those of IPE 200, the section the header names"},
        {"IPE 240", "I", "en10365_ipe.csv", "IPE O 220", 0, "are not those of IPE 240, the section the header names"},
        {"UPN 200", "U", "channels_upn_upe_uap.csv", "UPE 220", 0, "are not those of UPN 200"},
        {"L 100x100x10", "L", "en10056_1_angles.csv", "L 120x120x8", 0, "are not those of L 100x100x10"},
        {"IPE 200", "U", "en10365_ipe.csv", "IPE 200", 0,
         "WARN: witness: the header's type code U is not that of 'IPE 200', the section the header names (code I)"},
        {"UPE 200", "I", "channels_upn_upe_uap.csv", "UPE 200", 0,
         "WARN: witness: the header's type code I is not that of 'UPE 200', the section the header names (code U)"},
        {"C200x17.1", "U", "us_c.csv", "C8X11.5", 0, nullptr},
        {"C200x17.1", "U", "us_c.csv", "C8X18.75", 0, "are not those of C8X11.5, the section the header names"},
        {"W310x39", "I", "us_w.csv", "W12X26", 0, nullptr},
        {"W310x39", "I", "us_w.csv", "W12X40", 0, "from the 39 kg/m its name states"},
        {"HSS127x127x12.7", "M", "us_hss.csv", "HSS5X5X.500", 0, nullptr},
        {"HSS127x127x12.7", "M", "us_hss.csv", "HSS5X5X.500", 11.8, nullptr},
        {"HSS 5x5x1/2", "M", "us_hss.csv", "HSS5X5X.500", 11.8, nullptr},
        {"HSS127x127x12.7", "M", "us_hss.csv", "HSS5X5X.250", 0, "are not those of HSS5X5X.500"},
    };
    QTemporaryDir d;
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        std::optional<Udaj> u = profiles::testing::udaj(c.subor, c.riadok);
        ASSERT_TRUE(u && u->kg_m) << c.riadok;
        if (c.stena > 0) u->tw = u->tf = c.stena;
        zapis(d.filePath(u"in/%1.nc1"_s.arg(i)), nc1_s_vahou(c.meno, c.kod, *u));
    }
    const auto rows = nc1_step(d.filePath(u"in"_s), d.filePath(u"out"_s));
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(std::string(c.meno) + " " + c.kod + " over " + c.riadok);
        const auto it = rows.find(u"%1.nc1"_s.arg(i));
        ASSERT_NE(it, rows.end());
        const QString notes = it->second.value(u"warnings"_s);
        EXPECT_EQ(it->second.value(u"complete"_s), c.pomenuje ? u"False"_s : u"True"_s) << notes.toStdString();
        if (c.pomenuje) EXPECT_TRUE(notes.contains(QString::fromUtf8(c.pomenuje))) << notes.toStdString();
        EXPECT_FALSE(!c.pomenuje && notes.contains(u"are not those of"_s)) << notes.toStdString();
    }
}

// Every family of designations the one reading takes, inch and metric: a
// designation is its own row and a name near it that no table holds is
// none. nc1_step finds a header of the designation with its own row's
// figures and weight complete, and one with another row's figures and
// weight of the same table named and incomplete (Pipe6SCH40 with the figures
// of the Pipe8SCH40 and WT6X13 with those of the WT6X20 were complete, exit
// 0: neither table was read); a header naming the near name takes no
// catalogue weight. The drawing converter writes the data's figures and
// weight for a drawing of the designation (its Tekla sheet; a flat drawing
// of a tube or a tee, the tee, which it writes none of, refused naming why),
// and the order check finds the bill row of
// the designation "sedí" and one of the near name not; a drawing of the near
// name is refused, named, without an NC1. Figures and weights are the
// shared data's; a name no table holds is checked absent from its file.
TEST(SectionsInEveryProgram, ADesignationIsItsOwnRowAndANameNoTableHoldsIsNone) {
    const struct {
        const char* meno;
        const char* kod;
        const char* subor;
        const char* riadok;
        const char* iny;     // another row of the same table
        const char* ziadny;  // a name no table holds (none where the name states every figure)
    } pripady[] = {
        {"W12X26", "I", "us_w.csv", "W12X26", "W12X30", "W12X27"},
        {"S12X31.8", "I", "us_s.csv", "S12X31.8", "S12X40.8", "S12X32"},
        {"M12X11.8", "I", "us_m.csv", "M12X11.8", "M12X10", "M12X12"},
        {"HP10X42", "I", "us_hp.csv", "HP10X42", "HP10X57", "HP10X43"},
        {"C10X20", "U", "us_c.csv", "C10X20", "C10X30", "C10X21"},
        {"MC12X35", "U", "us_mc.csv", "MC12X35", "MC12X45", "MC12X36"},
        {"L4X4X1/2", "L", "us_l.csv", "L4X4X1/2", "L4X4X1/4", nullptr},
        {"L6X4X1/2", "L", "us_l.csv", "L6X4X1/2", "L6X4X3/4", nullptr},
        {"HSS6X4X1/4", "M", "us_hss.csv", "HSS6X4X.250", "HSS6X4X.500", nullptr},
        {"Pipe6SCH40", "RO", "us_pipe.csv", "Pipe6SCH40", "Pipe8SCH40", "Pipe7SCH40"},
        {"WT6X13", "T", "us_wt_mt_st.csv", "WT6X13", "WT6X20", "WT6X14"},
        {"W310X38.7", "I", "us_w.csv", "W12X26", "W12X30", "W310X39"},
        {"C250X30", "U", "us_c.csv", "C10X20", "C10X30", "C250X31"},
        {"HP 310 x 79", "I", "astm_a6m_hp_metric.csv", "HP 310 x 79", "HP 310 x 110", "HP 310 x 80"},
        {"IPE 200", "I", "en10365_ipe.csv", "IPE 200", "IPE 240", "IPE 210"},
        {"IPE A 200", "I", "en10365_ipe.csv", "IPE A 200", "IPE A 240", "IPE A 210"},
        {"IPN 200", "I", "en10365_ipn.csv", "IPN 200", "IPN 240", "IPN 210"},
        {"HEB 200", "I", "en10365_he.csv", "HE 200 B", "HE 240 B", "HEB 210"},
        {"HEM 200", "I", "en10365_he.csv", "HE 200 M", "HE 240 M", "HEM 210"},
        {"HE 200 AA", "I", "en10365_he.csv", "HE 200 AA", "HE 240 AA", "HE 210 AA"},
        {"HP320x88", "I", "en10365_hl_hlz_hd_hp.csv", "HP 320 x 88", "HP 320 x 117", "HP320x89"},
        {"HEA 240", "I", "en10365_he.csv", "HE 240 A", "HE 260 A", "HEA 250"},
        {"HD400x187", "I", "en10365_hl_hlz_hd_hp.csv", "HD 400 x 187", "HD 400 x 216", "HD400x188"},
        {"UPN 200", "U", "channels_upn_upe_uap.csv", "UPN 200", "UPN 240", "UPN 210"},
        {"UPE 200", "U", "channels_upn_upe_uap.csv", "UPE 200", "UPE 240", "UPE 210"},
        {"UAP 150", "U", "channels_upn_upe_uap.csv", "UAP 150", "UAP 200", "UAP 160"},
        {"L100x100x10", "L", "en10056_1_angles.csv", "L 100x100x10", "L 100x100x12", nullptr},
        {"UB914x305x313", "I", "uk_ub.csv", "UB914x305x313", "UB914x305x381", "UB914x305x300"},
        {"UC356x368x177", "I", "uk_uc.csv", "UC356x368x177", "UC356x368x129", "UC356x368x178"},
        {"UBP305x305x88", "I", "uk_ubp.csv", "UBP305x305x88", "UBP305x305x110", "UBP305x305x89"},
        {"PFC180x90x26", "U", "uk_pfc.csv", "PFC180x90x26", "PFC200x90x30", "PFC180x90x27"},
        {"360UB56.7", "I", "asnzs_ub_uc.csv", "360UB56.7", "360UB44.7", "360UB56"},
        {"400WC270", "I", "asnzs_wb_wc.csv", "400WC270", "400WC328", "400WC271"},
        {"I24a", "I", "gb_i.csv", "I24a", "I24b", "I24d"},
        {"[16a", "U", "gb_c.csv", "[16a", "[16b", "[16d"},
        {"HW175x175", "I", "gb_h.csv", "HW175x175", "HW200x200", "HW175x176"},
        {"ISMB 300", "I", "is808.csv", "ISMB 300", "ISMB 350", "ISMB 310"},
        {"ISA45x45x5", "L", "is_isa.csv", "ISA45x45x5", "ISA45x45x6", nullptr},
    };
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    QTemporaryDir d;
    const QString zdroje = d.filePath(u"zdroje"_s);
    std::vector<std::pair<Udaj, Udaj>> udaje;
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.meno);
        const std::optional<Udaj> u = profiles::testing::udaj(c.subor, c.riadok);
        const std::optional<Udaj> iny = profiles::testing::udaj(c.subor, c.iny);
        ASSERT_TRUE(u && u->kg_m && iny && iny->kg_m);
        if (c.ziadny) ASSERT_FALSE(profiles::testing::udaj(c.subor, c.ziadny));
        udaje.emplace_back(*u, *iny);
        zapis(QDir(zdroje).filePath(u"%1_vlastny.nc1"_s.arg(i)), nc1_s_vahou(c.meno, c.kod, *u));
        zapis(QDir(zdroje).filePath(u"%1_iny.nc1"_s.arg(i)), nc1_s_vahou(c.meno, c.kod, *iny));
        if (c.ziadny) zapis(QDir(zdroje).filePath(u"%1_ziadny.nc1"_s.arg(i)), nc1_dielu(c.ziadny, c.kod, *u));
    }

    const std::map<QString, base::csv::DictRow> rows = nc1_step(zdroje, d.filePath(u"step"_s));
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.meno);
        const auto riadok = [&](const char* druh) -> base::csv::DictRow {
            const auto it = rows.find(u"%1_%2.nc1"_s.arg(i).arg(QLatin1String(druh)));
            if (it == rows.end()) ADD_FAILURE() << "no row in nc1_step's report: " << druh;
            return it == rows.end() ? base::csv::DictRow{} : it->second;
        };
        const base::csv::DictRow vlastny = riadok("vlastny"), iny = riadok("iny");
        EXPECT_EQ(vlastny.value(u"complete"_s), u"True"_s) << vlastny.value(u"warnings"_s).toStdString();
        EXPECT_FALSE(vlastny.value(u"warnings"_s).contains(u"WARN"_s)) << vlastny.value(u"warnings"_s).toStdString();
        EXPECT_EQ(iny.value(u"complete"_s), u"False"_s) << iny.value(u"warnings"_s).toStdString();
        EXPECT_TRUE(iny.value(u"warnings"_s).contains(u"WARN: witness:"_s) &&
                    iny.value(u"warnings"_s).contains(u"the section the header names"_s))
            << iny.value(u"warnings"_s).toStdString();
        if (c.ziadny) {
            const QString w = riadok("ziadny").value(u"warnings"_s);
            EXPECT_TRUE(w.contains(u"no weight in header (and profile not in catalog)"_s)) << w.toStdString();
            EXPECT_FALSE(w.contains(u"from the Velbrant profile catalog"_s)) << w.toStdString();
            // The witness says the section was held against no catalogue
            // (a WARN where the mass its name states is not the section's:
            // WT6X14's 20.8 kg/m over WT6X13's figures).
            EXPECT_TRUE(w.contains(u"witness: the section '%1' the header names is in no section table"_s.arg(
                QString::fromLatin1(c.ziadny))))
                << w.toStdString();
        }
    }

    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        const Udaj& u = udaje[i].first;
        SCOPED_TRACE(c.meno);
        {
            QTemporaryDir beh;
            const auto [k, poz] = s_kusovnikom(beh, c.meno, c.meno, c.kod, u);
            const std::optional<nc1::Part> p = napisany(beh.filePath(u"out"_s));
            const dxf2nc1_beh::Report rep = dxf2nc1_beh::report(beh.filePath(u"out"_s));
            const std::string kontrola =
                (rep.riadky.empty() ? k.beh.out : rep.riadky.front().at(u"kontrola"_s)).toStdString();
            if (std::string_view(c.kod) == "T") {
                EXPECT_EQ(k.beh.kod, 1);
                EXPECT_FALSE(p);
                EXPECT_NE(kontrola.find("tvar T Converter nepodporuje — ručne"), std::string::npos) << kontrola;
                continue;
            }
            EXPECT_EQ(k.beh.kod, 0) << kontrola;
            EXPECT_EQ(dxf2nc1_kontrola::riadok(k.csv, poz).value(dxf2nc1_kontrola::STAV), u"✓ sedí"_s)
                << k.beh.out.toStdString();
            if (!p) {
                ADD_FAILURE() << "no NC1 written: " << kontrola;
                continue;
            }
            EXPECT_EQ(p->header.type_code, QString::fromLatin1(c.kod));
            EXPECT_NEAR(p->header.height, u.h, 0.5);  // the data rounds inch sizes to whole mm
            EXPECT_NEAR(p->header.web_thickness, u.tw, 0.051);
            EXPECT_NEAR(p->header.weight_per_m, *u.kg_m, 0.015 * *u.kg_m);
        }
        if (!c.ziadny) continue;
        {
            QTemporaryDir beh;
            const auto [k, poz] = s_kusovnikom(beh, c.meno, c.ziadny, c.kod, u);
            EXPECT_NE(dxf2nc1_kontrola::riadok(k.csv, poz).value(dxf2nc1_kontrola::STAV), u"✓ sedí"_s) << c.ziadny;
        }
        {
            QTemporaryDir beh;
            const QString out = beh.filePath(u"out"_s);
            const dxf2nc1_beh::Beh b = dxf2nc1_beh::spusti({u"-o"_s, out, vykres(beh, c.ziadny, c.kod, u).dxf});
            EXPECT_EQ(b.kod, 1) << c.ziadny;
            EXPECT_FALSE(napisany(out)) << c.ziadny;
            const dxf2nc1_beh::Report rep = dxf2nc1_beh::report(out);
            ASSERT_EQ(rep.riadky.size(), 1u);
            EXPECT_FALSE(rep.riadky.front().at(u"kontrola"_s).isEmpty()) << c.ziadny;
        }
    }
}

// A blank ends a figure, in every kind of reader: a bill row whose section
// cell holds the length after the section ("L4X4X1/2 1000") is that section
// 1000 long beside a Tekla sheet of it ("sedí"; the reading joined the two
// figures into an angle 1/21000 in thick), and an NC1 header naming
// "L 100x100x10 1000" with the angle's own figures and weight is complete
// (its figures were held against an angle 101000 mm thick). The flat
// drawing's description is the case of the test above.
TEST(SectionsInEveryProgram, ALengthAfterTheSectionIsNoFigureOfIt) {
    const struct {
        const char* profil;
        const char* s_dlzkou;
        const char* kod;
        const char* subor;
        const char* riadok;
    } pripady[] = {
        {"L4X4X1/2", "L4X4X1/2 1000", "L", "us_l.csv", "L4X4X1/2"},
        {"L 100x100x10", "L 100x100x10 1000", "L", "en10056_1_angles.csv", "L 100x100x10"},
        {"HSS 6 x 4 x 1/4", "HSS 6 x 4 x 1/4 1000", "M", "us_hss.csv", "HSS6X4X.250"},
        {"H 200x100x5.5x8", "H 200x100x5.5x8 1000", "I", "jis_g3192.csv", "H 200x100x5.5x8"},
    };
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    QTemporaryDir d;
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.s_dlzkou);
        const std::optional<Udaj> u = profiles::testing::udaj(c.subor, c.riadok);
        ASSERT_TRUE(u && u->kg_m);
        zapis(d.filePath(u"zdroje/%1.nc1"_s.arg(i)), nc1_s_vahou(c.s_dlzkou, c.kod, *u));
        // A Tekla sheet of the section, its bill row "✓ sedí" and the run 0.
        harok_s_kusovnikom(c.profil, c.s_dlzkou, c.kod, *u);
    }
    const std::map<QString, base::csv::DictRow> rows = nc1_step(d.filePath(u"zdroje"_s), d.filePath(u"step"_s));
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        SCOPED_TRACE(pripady[i].s_dlzkou);
        const auto it = rows.find(u"%1.nc1"_s.arg(i));
        ASSERT_NE(it, rows.end());
        EXPECT_EQ(it->second.value(u"complete"_s), u"True"_s) << it->second.value(u"warnings"_s).toStdString();
    }
}

// An inch angle whose thickness has a fraction, drawn as a flat sheet 1:1
// with its legs and heel line at the data's metric figures: the drawing
// converter writes the data's legs and thickness (L6X6X3/4 152 × 19.1, not
// the name's exact 152.4 × 19.05) and its published weight, and nc1_step
// finds the written part complete. An L8X8X1-1/8 was read as L8X8X1 (the
// description's section form stopped at the hyphen), whose heel line of
// 25.4 mm the drawing does not have, and refused.
TEST(SectionsInEveryProgram, AnInchAngleWithAFractionOnAFlatDrawingIsItsOwn) {
    const struct {
        const char* meno;
        double a, b, t;  // inches
        const char* riadok = nullptr;  // the data's row, when not the name
    } pripady[] = {
        {"L4X4X1/2", 4, 4, 0.5},
        {"L6X6X3/4", 6, 6, 0.75},
        {"L8X8X1-1/8", 8, 8, 1.125},
        {"L3-1/2X3-1/2X1/4", 3.5, 3.5, 0.25},
        // A whole number and its fraction apart, and the fractions as one
        // character each (the legs were read as 31).
        {"L 3 1/2 x 3 1/2 x 1/4", 3.5, 3.5, 0.25, "L3-1/2X3-1/2X1/4"},
        {"L3½X3½X¼", 3.5, 3.5, 0.25, "L3-1/2X3-1/2X1/4"},
    };
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    QTemporaryDir d;
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.meno);
        const std::optional<Udaj> data = profiles::testing::udaj("us_l.csv", c.riadok ? c.riadok : c.meno);
        ASSERT_TRUE(data && data->kg_m && data->r1);
        const double h = data->h, b = data->b, t = data->tw;
        // The data's metric columns round the inch figures to three digits.
        EXPECT_NEAR(h, c.a * 25.4, 0.5);
        EXPECT_NEAR(t, c.t * 25.4, 0.05 + 1e-9);
        const QString priecinok = d.filePath(QString::number(i));
        const QString out = priecinok + u"/out"_s;
        const dxf2nc1_beh::Beh beh =
            dxf2nc1_beh::spusti({u"-o"_s, out, plocha_dielu(priecinok + u"/vstup/diel.dxf"_s, c.meno, h, t)});
        const dxf2nc1_beh::Report rep = dxf2nc1_beh::report(out);
        EXPECT_EQ(beh.kod, 0) << (rep.riadky.empty() ? beh.out : rep.riadky.front().at(u"kontrola"_s)).toStdString();
        const std::optional<nc1::Part> p = napisany(out);
        ASSERT_TRUE(p) << beh.out.toStdString();
        EXPECT_EQ(p->header.type_code, u"L"_s);
        EXPECT_NEAR(p->header.height, h, 0.006);
        EXPECT_NEAR(p->header.width, b, 0.006);
        EXPECT_NEAR(p->header.web_thickness, t, 0.006);
        EXPECT_NEAR(p->header.flange_thickness, t, 0.006);
        EXPECT_NEAR(p->header.weight_per_m, *data->kg_m, 0.005);
        EXPECT_NEAR(p->header.radius, *data->r1, 0.005);  // the data's root radius, not 0
        EXPECT_NEAR(p->header.length, L, 0.005);

        const QString napisany_dir = priecinok + u"/napisany"_s;
        QDir().mkpath(napisany_dir);
        QFile::copy(QDir(out).filePath(QDir(out).entryList({u"*.nc1"_s}).front()), napisany_dir + u"/diel.nc1"_s);
        const auto rows = nc1_step(napisany_dir, priecinok + u"/step"_s);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.begin()->second.value(u"complete"_s), u"True"_s)
            << rows.begin()->second.value(u"warnings"_s).toStdString();
    }
}

}  // namespace prierezy_test
