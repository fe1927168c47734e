// The engine as it ships, end to end: sheets of each kind a shop drawing
// reaches the converter in, read through the assembled engine
// (order::uplne_citacky) with nothing stood in, each part held against the
// drawing's own numbers (the comment beside each builder gives them) and
// through its NC1 text read back; the diagnosis of sample drawings without
// line weights; and the source-drawing preview (order::uplny_nahlad) of a
// flat sheet's fields and of Bocad parts. Tekla and HiCAD sheets run the
// same way in harky_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "base/text.hpp"
#include "bocad/tests/harok_bocad.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/obrazok_originalu.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/tools/disassemble.hpp"
#include "flat/tests/harok_listu.hpp"
#include "nc1/parser.hpp"
#include "order/citacky.hpp"
#include "order/tests/nc1_profil.hpp"
#include "order/vykroje/vykroje.hpp"
#include "tekla/tests/diel_harok_mimo.hpp"
#include "tekla/tests/diel_harok_nc1.hpp"
#include "tekla/tests/diel_harok_spoj.hpp"
#include "tekla/tests/tekla_harok.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

using drawing::diery::Vysledok;
using drawing::prevod::Zoznam;
using drawing::testsupport::VzorkaVykresu;

namespace motor_test {

namespace {

using namespace Qt::StringLiterals;

std::string motor_spoj(const QStringList& l) { return l.join(QStringLiteral("\n")).toStdString(); }

QTemporaryDir& motor_dir() {
    static QTemporaryDir d;
    return d;
}

QString motor_cesta(const QString& rel) {
    const QString p = motor_dir().filePath(rel);
    QDir().mkpath(QFileInfo(p).absolutePath());
    return p;
}

Zoznam motor_preved(const QString& cesta,
                    const std::optional<std::vector<drawing::prevod::Vykroj>>& vykroje = std::nullopt) {
    return drawing::prevod::spracuj(cesta, vykroje, true, order::uplne_citacky());
}

// What a part must be: its header, its holes (face, x, y, diameter) and the
// messages it must carry (warnings exactly; notes: each must be among them).
struct Ocakavany {
    const char* pozicia;
    const char* profil;  // as the NC1 header names it
    const char* kod;
    double dlzka, vyska;
    int pocet;
    const char* akost;
    std::vector<std::tuple<const char*, double, double, double>> diery;
    QStringList varovania{};
    QStringList info{};
};

// The record and its NC1 text read back hold what the drawing says.
void over(const Vysledok& r, const Ocakavany& o) {
    SCOPED_TRACE(o.pozicia);
    EXPECT_EQ(r.pozicia, base::to_q(o.pozicia));
    ASSERT_TRUE(r.kontrola.isEmpty()) << motor_spoj(r.kontrola);
    EXPECT_TRUE(r.kolizie.isEmpty()) << motor_spoj(r.kolizie);
    EXPECT_EQ(r.varovania, o.varovania) << motor_spoj(r.varovania);
    for (const QString& t : o.info) EXPECT_TRUE(r.info.contains(t)) << t.toStdString() << "\n" << motor_spoj(r.info);
    const nc1::Part p = nc1::parse_text(drawing::diery::nc1_text(r, QString(), QString()));
    EXPECT_TRUE(p.warnings.isEmpty()) << motor_spoj(p.warnings);
    EXPECT_EQ(p.header.profile_name, base::to_q(o.profil));
    EXPECT_EQ(p.header.type_code, base::to_q(o.kod));
    EXPECT_NEAR(p.header.length, o.dlzka, 0.005);
    EXPECT_NEAR(p.header.height, o.vyska, 0.005);
    EXPECT_EQ(p.header.quantity, o.pocet);
    EXPECT_EQ(p.header.grade, base::to_q(o.akost));
    std::vector<std::tuple<QString, double, double, double>> diery, ocak;
    for (const nc1::Hole& h : p.holes) diery.emplace_back(h.face, h.x, h.y, h.diameter);
    for (const auto& [f, x, y, d] : o.diery) ocak.emplace_back(base::to_q(f), x, y, d);
    std::sort(diery.begin(), diery.end());
    std::sort(ocak.begin(), ocak.end());
    ASSERT_EQ(diery.size(), ocak.size());
    for (size_t i = 0; i < ocak.size(); ++i) {
        EXPECT_EQ(std::get<0>(diery[i]), std::get<0>(ocak[i])) << i;
        EXPECT_NEAR(std::get<1>(diery[i]), std::get<1>(ocak[i]), 0.005) << i;
        EXPECT_NEAR(std::get<2>(diery[i]), std::get<2>(ocak[i]), 0.005) << i;
        EXPECT_NEAR(std::get<3>(diery[i]), std::get<3>(ocak[i]), 0.005) << i;
    }
}

const drawing::testsupport::PeroVykresu MOTOR_HRANA{QStringLiteral("0"), 50};

void motor_obdlznik(VzorkaVykresu& v, double x0, double y0, double x1, double y1) {
    auto& m = v.model();
    v.ciara_perom(m, x0, y0, x1, y0, MOTOR_HRANA);
    v.ciara_perom(m, x1, y0, x1, y1, MOTOR_HRANA);
    v.ciara_perom(m, x1, y1, x0, y1, MOTOR_HRANA);
    v.ciara_perom(m, x0, y1, x0, y0, MOTOR_HRANA);
}

// An I section (h, b, tw, tf, root r) with its lower left corner at (x, y),
// drawn at 1 : k.
void motor_i_prierez(VzorkaVykresu& v, double x, double y, double h, double b, double tw, double tf, double r, double k) {
    auto& m = v.model();
    const double xl = (b - tw) / 2, xr = (b + tw) / 2;
    auto L = [&](double a, double c, double d, double e) {
        v.ciara_perom(m, x + a / k, y + c / k, x + d / k, y + e / k, MOTOR_HRANA);
    };
    auto A = [&](double cx, double cy, double a0, double a1) {
        m.add_arc({x + cx / k, y + cy / k, 0}, r / k, a0, a1, VzorkaVykresu::atributy(MOTOR_HRANA));
    };
    L(0, 0, b, 0), L(b, 0, b, tf), L(b, tf, xr + r, tf);
    A(xr + r, tf + r, 180, 270);
    L(xr, tf + r, xr, h - tf - r);
    A(xr + r, h - tf - r, 90, 180);
    L(xr + r, h - tf, b, h - tf), L(b, h - tf, b, h), L(b, h, 0, h), L(0, h, 0, h - tf), L(0, h - tf, xl - r, h - tf);
    A(xl - r, h - tf - r, 0, 90);
    L(xl, h - tf - r, xl, tf + r);
    A(xl - r, tf + r, 270, 360);
    L(xl - r, tf, 0, tf), L(0, tf, 0, 0);
}

// An equal-leg angle (leg a, thickness t, root r1, toe r2) with its heel at
// (x, y), drawn at 1 : k.
void motor_l_prierez(VzorkaVykresu& v, double x, double y, double a, double t, double r1, double r2, double k) {
    auto& m = v.model();
    auto L = [&](double p, double q, double r, double s) {
        v.ciara_perom(m, x + p / k, y + q / k, x + r / k, y + s / k, MOTOR_HRANA);
    };
    auto A = [&](double cx, double cy, double r, double a0, double a1) {
        m.add_arc({x + cx / k, y + cy / k, 0}, r / k, a0, a1, VzorkaVykresu::atributy(MOTOR_HRANA));
    };
    L(0, 0, a, 0), L(a, 0, a, t - r2);
    A(a - r2, t - r2, r2, 0, 90);
    L(a - r2, t, t + r1, t);
    A(t + r1, t + r1, r1, 180, 270);
    L(t, t + r1, t, a - r2);
    A(t - r2, a - r2, r2, 0, 90);
    L(t - r2, a, 0, a), L(0, a, 0, 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// Flat drawings

// IPE 200 (EN 10365: 200 × 100, web 5.6, flanges 8.5, root 12) drawn 1:1,
// 1500 long: the web view 1500 × 200 with its flange lines, the flange view
// 1500 × 100 with the web hidden, the section, two holes r 11 at x 100 and
// 1300 on the web's middle, and two DIMENSIONs over the length and the
// height whose DIMLFAC 100 makes them say 150000 and 20000. The section, the
// views' heights and "L=1500" agree on 1:1; the dimensions are outvoted.
TEST(Motor, A1To1SheetWhoseDimensionsCarryDimlfac100) {
    VzorkaVykresu v;
    v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
    auto& m = v.model();
    motor_obdlznik(v, 0, 0, 1500, 200);
    v.ciara_perom(m, 0, 8.5, 1500, 8.5, MOTOR_HRANA);
    v.ciara_perom(m, 0, 191.5, 1500, 191.5, MOTOR_HRANA);
    v.kruh_perom(m, 100, 100, 11, MOTOR_HRANA);
    v.kruh_perom(m, 1300, 100, 11, MOTOR_HRANA);
    motor_obdlznik(v, 0, 400, 1500, 500);
    drawing::testsupport::PeroVykresu skryta = MOTOR_HRANA;
    skryta.typ = u"DASHED"_s;
    v.ciara_perom(m, 0, 447.2, 1500, 447.2, skryta);
    v.ciara_perom(m, 0, 452.8, 1500, 452.8, skryta);
    motor_i_prierez(v, 1700, 0, 200, 100, 5.6, 8.5, 12, 1);
    v.kota(m, {0, -60, 0}, {0, 0, 0}, {1500, 0, 0}, 0, u"<>"_s, {{"dimlfac", dxf::tags::Value(100.0)}});
    v.kota(m, {-60, 0, 0}, {0, 0, 0}, {0, 200, 0}, 90, u"<>"_s, {{"dimlfac", dxf::tags::Value(100.0)}});
    for (const auto& [t, x, y] : std::vector<std::tuple<const char*, double, double>>{
             {"DESIGNATION", 2000, 300}, {"QTE", 2100, 300}, {"MATIERE", 2150, 300},
             {"IPE 200 L=1500", 2000, 295}, {"2", 2100, 295}, {"S235JR", 2150, 295}})
        v.text_perom(m, base::to_q(t), x, y);
    const QString c = motor_cesta(u"IPE200 - D1.dxf"_s);
    v.uloz(c);
    const Zoznam out = motor_preved(c);
    ASSERT_EQ(out.size(), 1u);
    over(out[0], {"IPE200", "IPE200", "I", 1500, 200, 2, "S235JR", {{"v", 100, 100, 22}, {"v", 1300, 100, 22}},
                  {u"2 kót (DIMENSION) odporuje kresbe, napr. hodnota 150000 nad kreslenou vzdialenosťou 1500 (DIMLFAC " u"100) — mierka 1:100 z kót sa ignoruje, použitá mierka 1:1 z kresby: prierez v kresbe sedí s " u"profilom IPE200; výšky hlavných pohľadov sedia s profilom IPE200; kreslená dĺžka 1500.0 sa rovná " u"L=1500 z popisu; over"_s,
                   u"diera Ø22: poloha x 100, y 100 odmeraná z výkresu 1:1, nie z kóty — overiť"_s,
                   u"diera Ø22: poloha x 1300, y 100 odmeraná z výkresu 1:1, nie z kóty — overiť"_s}});
    EXPECT_EQ(out[0].b, 100);
}

// An angle labelled "L60" alone, 1200 long at 1:5: two leg views 240 × 12
// with the thickness line 1.2 from the heel, the section of L 60x60x6
// (EN 10056-1: root 8, toe 4) at 1:5 and a DIMENSION over the length whose
// DIMLFAC 5 makes 1200. The thickness comes from the drawn section.
TEST(Motor, AnAngleLabelledByItsLegAlone) {
    VzorkaVykresu v;
    v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
    auto& m = v.model();
    motor_obdlznik(v, 0, 0, 240, 12);
    v.ciara_perom(m, 0, 1.2, 240, 1.2, MOTOR_HRANA);
    motor_obdlznik(v, 0, 40, 240, 52);
    v.ciara_perom(m, 0, 50.8, 240, 50.8, MOTOR_HRANA);
    motor_l_prierez(v, 280, 0, 60, 6, 8, 4, 5);
    v.kota(m, {0, -20, 0}, {0, 0, 0}, {240, 0, 0}, 0, u"<>"_s, {{"dimlfac", dxf::tags::Value(5.0)}});
    v.text_perom(m, u"L60"_s, 100, 70);
    const QString c = motor_cesta(u"U7.dxf"_s);
    v.uloz(c);
    const Zoznam out = motor_preved(c);
    ASSERT_EQ(out.size(), 1u);
    over(out[0], {"U7", "L60x6", "L", 1200, 60, 1, "", {},
                  {u"počet kusov výkres neuvádza — zapísaný 1 ks, over"_s,
                   u"akosť (materiál) výkres neuvádza — NC1 bez akosti, doplň"_s,
                   u"výkres uvádza len „L60“ bez hrúbky — hrúbka 6 určená z prierezu v kresbe (mierka 1:5, 6 meraní " u"sedí s katalógom EN 10056-1), profil L60x6 over"_s}});
    EXPECT_EQ(out[0].b, 60);
    EXPECT_EQ(out[0].tw, 6);
}

// A plate label sheet at 1:10: "1x P10x100-200" with the mark 101 over a
// view 20 × 10 holding a circle r 1 at (5, 5); a disc "4x P8x300-300" over a
// circle r 15; "2x P6x50-80" over nothing. Hand numbers: 200 × 100 with a
// hole Ø20 at (50, 50); a disc Ø300 (centre 150, 150); a blank 80 × 50.
TEST(Motor, APlateLabelSheet) {
    VzorkaVykresu v;
    v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
    auto& m = v.model();
    v.text_perom(m, u"1x P10x100-200"_s, 0, 30, 2.5);
    v.text_perom(m, u"101"_s, 36, 30, 2.5);
    v.text_perom(m, u"1:10 S235JR"_s, 0, 27, 2.5);
    motor_obdlznik(v, 0, 0, 20, 10);
    v.kruh_perom(m, 5, 5, 1, MOTOR_HRANA);
    v.text_perom(m, u"4x P8x300-300"_s, 200, 60, 2.5);
    v.text_perom(m, u"1:10 S355J2"_s, 200, 57, 2.5);
    v.kruh_perom(m, 215, 35, 15, MOTOR_HRANA);
    v.text_perom(m, u"2x P6x50-80"_s, 500, 30, 2.5);
    const QString c = motor_cesta(u"stitky.dxf"_s);
    v.uloz(c);
    const Zoznam out = motor_preved(c);
    ASSERT_EQ(out.size(), 3u);
    over(out[0], {"101", "PL10x100", "B", 200, 100, 1, "S235JR", {{"v", 50, 50, 20}},
                  {u"diera Ø20: poloha x 50, y 50 odmeraná z výkresu 1:10, nie z kóty — overiť"_s},
                  {u"list plechov (3 štítkov) — plech zo štítku „1x P10x100-200“ a pohľadu pod ním"_s}});
    over(out[1], {"P8-300x300", "PL8x300", "B", 300, 300, 4, "S355J2", {}, {},
                  {u"kotúč Ø300 zo štítku „4x P8x300-300“ a kružnice pod ním (mierka 1:10)"_s}});
    ASSERT_EQ(out[1].ak.at(u"v"_s).size(), 2u);
    EXPECT_NEAR(out[1].ak.at(u"v"_s)[0].r.value_or(0.0), 150, 0.005);
    // A label with no view under it: neither the plate's shape nor its holes
    // are drawn, so no rectangle of its sizes is written.
    EXPECT_EQ(out[2].pozicia, u"P6-50x80"_s);
    EXPECT_EQ(out[2].pocet, 2);
    EXPECT_EQ(out[2].kontrola,
              QStringList{u"štítok „2x P6x50-80“: pod štítkom nie je nakreslený pohľad — obdĺžnik "
                          u"80 × 50 zo štítku by bol bez tvaru a dier dielu, diel ručne podľa výkresu"_s});
}

// An Advance Steel part sheet: the header "2x B12 PL 10x200x300 - 1:5" with
// the grade under the count, over the plate drawn 60 × 40 with two circles
// r 2.2 at (10, 10) and (50, 30). At 1:5: 300 × 200, holes Ø22 at (50, 50)
// and (250, 150). The file's name says nothing.
TEST(Motor, AnAdvanceSteelPartSheet) {
    VzorkaVykresu v;
    v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
    auto& m = v.model();
    auto text = [&](const char* t, double x, double y, double h = 2.5) {
        m.add_text(base::to_q(t),
                   {{"insert", dxf::tags::Value(dxf::tags::Vec3{x, y, 0})}, {"height", dxf::tags::Value(h)}});
    };
    text("2x", 0, 100);
    text("B12", 10, 100, 5.0);
    text("PL 10x200x300 - 1:5", 40, 100);
    text("S235JR", 0, 92);
    motor_obdlznik(v, 0, 0, 60, 40);
    v.kruh_perom(m, 10, 10, 2.2, MOTOR_HRANA);
    v.kruh_perom(m, 50, 30, 2.2, MOTOR_HRANA);
    const QString c = motor_cesta(u"list7.dxf"_s);
    v.uloz(c);
    const Zoznam out = motor_preved(c);
    ASSERT_EQ(out.size(), 1u);
    over(out[0], {"B12", "PL10x200", "B", 300, 200, 2, "S235JR", {{"v", 50, 50, 22}, {"v", 250, 150, 22}},
                  {u"diera Ø22: poloha x 50, y 50 odmeraná z výkresu 1:5, nie z kóty — overiť"_s,
                   u"diera Ø22: poloha x 250, y 150 odmeraná z výkresu 1:5, nie z kóty — overiť"_s}});
}

// A sheet of balloon fields: 005 and 006 share one field, described
// "L-Stahl 120/80/10 … 1x wie gezeichnet / 1x spiegelbildlich": leg views
// 1000 × 120 and 1000 × 80 with their thickness lines and one hole r 11 in
// the long leg at x 100, y 60 from the heel; 007 an HEA100 1000 long. The
// mirrored piece is a part of its own, its hole at the other end: the two
// holes lie at x and 1000 − x.
QString balonovy_list(const QString& meno) {
    using namespace harok_listu;
    VzorkaVykresu v;
    v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
    auto& m = v.model();
    balon(v, u"005"_s, 0, 30);
    balon(v, u"006"_s, 0, 25);
    v.text_na(m, u"L-Stahl 120/80/10.....1x wie gezeichnet / 1x spiegelbildlich"_s, 6, 27);
    obdlznik(v, {0, -120, 1000, 0});
    v.ciara_perom(m, 0, -10, 1000, -10, HRANA);
    v.kruh_perom(m, 100, -60, 11, HRANA);
    obdlznik(v, {0, -230, 1000, -150});
    v.ciara_perom(m, 0, -160, 1000, -160, HRANA);
    v.kota(m, {500, -260, 0}, {0, -230, 0}, {1000, -230, 0});
    balon(v, u"007"_s, 0, -400);
    v.text_na(m, u"HEA100 .....1x"_s, 6, -400);
    obdlznik(v, {0, -600, 1000, -500});
    v.kota(m, {500, -630, 0}, {0, -600, 0}, {1000, -600, 0});
    const QString c = motor_cesta(meno);
    v.uloz(c);
    return c;
}

TEST(Motor, AMirroredPairOnABalloonSheet) {
    const Zoznam out = motor_preved(balonovy_list(u"X_3.dxf"_s));
    ASSERT_EQ(out.size(), 3u);
    const Vysledok& a = out[0];
    const Vysledok& b = out[1];
    EXPECT_EQ(a.pozicia, u"X-005"_s);
    EXPECT_EQ(b.pozicia, u"X-006"_s);
    EXPECT_EQ(b.zrkadlovy_k, u"X-005"_s);
    for (const Vysledok* r : {&a, &b}) {
        ASSERT_TRUE(r->kontrola.isEmpty()) << motor_spoj(r->kontrola);
        ASSERT_EQ(r->varovania.size(), 2) << motor_spoj(r->varovania);
        EXPECT_EQ(r->varovania[0], u"akosť (materiál) výkres neuvádza — NC1 bez akosti, doplň"_s);
        EXPECT_TRUE(r->varovania[1].startsWith(u"diera Ø22: poloha x "_s) &&
                    r->varovania[1].endsWith(u", y 60 odmeraná z výkresu 1:1, nie z kóty — overiť"_s))
            << r->varovania[1].toStdString();
        const nc1::Part p = nc1::parse_text(drawing::diery::nc1_text(*r, QString(), QString()));
        EXPECT_EQ(p.header.profile_name, u"L120x80x10"_s);
        EXPECT_EQ(p.header.type_code, u"L"_s);
        EXPECT_NEAR(p.header.length, 1000, 0.005);
        EXPECT_EQ(p.header.quantity, 1);
        ASSERT_EQ(p.holes.size(), 1u);
        EXPECT_NEAR(p.holes[0].y, 60, 0.005);
        EXPECT_NEAR(p.holes[0].diameter, 22, 0.005);
    }
    const nc1::Part pa = nc1::parse_text(drawing::diery::nc1_text(a, QString(), QString()));
    const nc1::Part pb = nc1::parse_text(drawing::diery::nc1_text(b, QString(), QString()));
    ASSERT_EQ(pa.holes.size(), 1u);
    ASSERT_EQ(pb.holes.size(), 1u);
    EXPECT_NEAR(pa.holes[0].x + pb.holes[0].x, 1000, 0.005);
    EXPECT_TRUE(std::abs(pa.holes[0].x - 100) < 0.005 || std::abs(pa.holes[0].x - 900) < 0.005) << pa.holes[0].x;
    EXPECT_TRUE(b.info.contains(u"ZRKADLOVÝ kus k X-005 (popis „spiegelbildlich“ s vlastným krúžkom 006): x → L − x — " u"nakreslený je X-005"_s))
        << motor_spoj(b.info);
    EXPECT_TRUE(a.info.contains(u"zrkadlový kus: X-006 (1 ks, vlastné NC1)"_s)) << motor_spoj(a.info);
    EXPECT_EQ(out[2].pozicia, u"X-007"_s);
    EXPECT_TRUE(out[2].kontrola.isEmpty()) << motor_spoj(out[2].kontrola);
}

// ---------------------------------------------------------------------------
// Tekla through DWG and Bocad

// The one-part Tekla plate sheet P12 (tekla_harok.hpp) saved through DWG:
// every block anonymous ("*U<n>") on the layers of a Czech installation.
TEST(Motor, ATeklaSheetThroughDwgWithAnonymousBlocks) {
    teklatest::Harok h = teklatest::plech_p12();
    teklatest::cez_dwg(h);
    const QString c = motor_cesta(u"anon.dxf"_s);
    h.v.uloz(c);
    const Zoznam out = motor_preved(c);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].zdroj, u"Tekla"_s);
    over(out[0], {"P12", "PL10x200", "B", 500, 200, 2, "S235JR", {{"v", 50, 100, 22}, {"v", 450, 100, 22}},
                  {u"diera Ø22: poloha x 50, y 100 odmeraná z výkresu 1:10, nie z kóty — overiť"_s,
                   u"diera Ø22: poloha x 450, y 100 odmeraná z výkresu 1:10, nie z kóty — overiť"_s}});
}

// The Bocad sheet of bocad/tests/harok_bocad.hpp (two welded assemblies at
// 1:10: 2001 with its main part 1001 HEA200 × 3000, two web holes r 1.1 at
// x 150 and 350 from the view's start 100, on the web's middle; its mirror
// twin 2002 with main part 1003), its plan view with the web drawn hidden.
// Hand numbers: holes Ø22 at x 500 and 2500, y 95 (half of h 190).
QString bocad_list(const QString& meno) {
    bocadtest::HarokBocad h;
    h.harok_a();
    h.stojina_v_podoryse();
    const QString c = motor_cesta(meno);
    h.v.uloz(c);
    return c;
}

TEST(Motor, ABocadSheet) {
    const Zoznam out = motor_preved(bocad_list(u"bocad.dxf"_s));
    ASSERT_EQ(out.size(), 2u);
    over(out[0], {"1001", "HEA200", "I", 3000, 190, 2, "S355J2", {{"v", 500, 95, 22}, {"v", 2500, 95, 22}},
                  {u"diera Ø22: poloha y 95 odmeraná z výkresu 1:1, nie z kóty — overiť"_s},
                  {u"zvarenec 2001 (2 ks), hlavný diel pozícia 1001 TRAEGER: pripojené plechy, skrutky, zvary a ich kóty " u"odstránené, prečítané 2 pohľady hlavného profilu, 4 kót"_s}});
    over(out[1], {"1003", "HEA200", "I", 3000, 190, 1, "S355J2", {},
                  {u"dĺžka len z kresby (chýba celková kóta aj reťaz kót cez celý diel)"_s},
                  {u"chýbajúci pohľad na pásnicu prevzatý od zrkadlového zvarenca 2001 („spiegelgleich\" na liste) — bez " u"otvorov, zrkadlenie nič nemení"_s}});
}

// ---------------------------------------------------------------------------
// Flame-cut files and their order

namespace {

// A 1:1 flame-cut file: a closed outline L × W, its holes (x, y, d) and its
// caption's lines, 8 apart from (60, 60) down.
QString vypalok(const QString& rel, double L, double W, const std::vector<std::array<double, 3>>& diery,
                const QStringList& texty = {}) {
    VzorkaVykresu v;
    v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
    v.lwpoly(v.model(), {{0, 0}, {L, 0}, {L, W}, {0, W}}, true);
    for (const auto& [x, y, d] : diery) v.model().add_circle({x, y, 0}, d / 2, {});
    for (qsizetype i = 0; i < texty.size(); ++i)
        v.model().add_text(texty[i], {{"insert", dxf::tags::Vec3{60, 60 - 8.0 * double(i), 0}}, {"height", 5.0}});
    const QString c = motor_cesta(rel);
    v.uloz(c);
    return c;
}

// A Tekla drawing saved exploded into lines: the program's name, the texts
// and a line.
void rozbity_vykres(const QString& rel, const std::vector<std::tuple<QString, double, double>>& texty) {
    VzorkaVykresu v;
    v.text_na(v.model(), u"Tekla Structures"_s, 0, -50);
    for (const auto& [t, x, y] : texty) v.model().add_text(t, {{"insert", dxf::tags::Vec3{x, y, 0}}, {"height", 2.5}});
    v.ciara(v.model(), 0, 0, 100, 0);
    v.uloz(motor_cesta(rel));
}

std::vector<std::tuple<QString, double, double>> riadok_zoznamu(const QStringList& bunky, double y) {
    std::vector<std::tuple<QString, double, double>> out;
    double x = 10;
    for (const QString& b : bunky) out.push_back({b, x, y}), x += 20;
    return out;
}

// The lists of job `job` around its flame-cut P97: an exploded Tekla plate
// sheet for each count of `nadpisy`, each in its own folder, heading "p97,
// Ks: N" over the row p97 C48 PL10*107 S235JR 1 183, and an assembly list
// of p97 1 piece, TOTAL NUMBER `zostav`.
void zoznamy_p97(const QString& job, const std::vector<int>& nadpisy, const QString& zostav) {
    for (size_t i = 0; i < nadpisy.size(); ++i) {
        auto plechy = riadok_zoznamu({u"p97"_s, u"C48"_s, u"PL10*107"_s, u"S235JR"_s, u"1"_s, u"183"_s}, 100);
        plechy.push_back({u"p97, Ks: "_s + QString::number(nadpisy[i]), 0, 300});
        rozbity_vykres(job + u"/plechy"_s + QString::number(i) + u"/plechy.dxf"_s, plechy);
    }
    auto zostava = riadok_zoznamu({u"p97"_s, u"PL10*107"_s, u"S235JR"_s, u"1"_s, u"183"_s, u"0.0"_s, u"1.1"_s}, 100);
    zostava.push_back({u"TOTAL NUMBER"_s, 10, 200});
    zostava.push_back({zostav, 60, 200});
    rozbity_vykres(job + u"/zostavy/C-31.dxf"_s, zostava);
}

}  // namespace

// P97.dxf: 183 × 107 with four holes Ø18, nothing written on it. Beside its
// folder the job's exploded Tekla plate sheet ("p97, Ks: 14"; p97 C48
// PL10*107 S235JR 1 183) and an assembly list (p97 … 1 piece, TOTAL NUMBER
// 14): thickness 10, grade and 14 pieces from the lists, confirmed twice.
TEST(Motor, AFlameCutFileBesideAnExplodedTeklaList) {
    const QString v = vypalok(u"jobT/vypalky/P97.dxf"_s, 183, 107,
                              {{30, 30, 18}, {153, 30, 18}, {30, 77, 18}, {153, 77, 18}});
    auto plechy = riadok_zoznamu({u"p97"_s, u"C48"_s, u"PL10*107"_s, u"S235JR"_s, u"1"_s, u"183"_s}, 100);
    plechy.push_back({u"p97, Ks: 14"_s, 0, 300});
    rozbity_vykres(u"jobT/plechy.dxf"_s, plechy);
    auto zostava = riadok_zoznamu({u"p97"_s, u"PL10*107"_s, u"S235JR"_s, u"1"_s, u"183"_s, u"0.0"_s, u"1.1"_s}, 100);
    zostava.push_back({u"TOTAL NUMBER"_s, 10, 200});
    zostava.push_back({u"14"_s, 60, 200});
    rozbity_vykres(u"jobT/zostavy/C-31.dxf"_s, zostava);
    const Zoznam out = motor_preved(v);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].zdroj, u"výpalok (CAM)"_s);
    EXPECT_EQ(out[0].b, 10);
    over(out[0], {"P97", "PL10x107", "B", 183, 107, 14, "S235JR",
                  {{"v", 30, 30, 18}, {"v", 153, 30, 18}, {"v", 30, 77, 18}, {"v", 153, 77, 18}}, {},
                  {u"hrúbka 10 mm zo zoznamu dielov výkresu plechy („p97 PL10*107“, dĺžka 183) (výpalok sám hrúbku " u"nenesie)"_s,
                   u"počet 14 ks: nadpis „p97, Ks: 14“ listu plechov aj súčet zostáv (Ks × CELKOM KS: 1 × 14 (C-31)) sa " u"zhodujú — výpalok ho neuvádza; rozmery 107 × 183 zo zoznamu sedia s kresbou"_s}});
}

// P97 beside the job's lists of S235JR (zoznamy_p97), its own grade
// written on it: the same steel in any spelling is the part's grade;
// another steel is a disagreement naming both, the part manual.
TEST(Motor, AFlameCutFilesGradeIsHeldAgainstItsOrderContext) {
    const struct {
        const char* job;
        const char* text;
        const char* akost;   // the NC1's grade; none: manual
        const char* menuje;  // what the manual part names
    } pripady[] = {
        {"jobG1", "Material: S235JR", "S235JR", nullptr},
        {"jobG2", "Material: 1.0038", "1.0038", nullptr},
        {"jobG3", "Material: S355J2", nullptr, "akosť výpalku „S355J2“, zoznam dielov uvádza „S235JR“ — ručne"},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.job);
        zoznamy_p97(base::to_q(c.job), {14}, u"14"_s);
        const QString v = vypalok(base::to_q(c.job) + u"/vypalky/P97.dxf"_s, 183, 107,
                                  {{30, 30, 18}, {153, 30, 18}, {30, 77, 18}, {153, 77, 18}}, {base::to_q(c.text)});
        const Zoznam out = motor_preved(v);
        ASSERT_EQ(out.size(), 1u);
        if (c.akost) {
            EXPECT_TRUE(out[0].kontrola.isEmpty()) << motor_spoj(out[0].kontrola);
            EXPECT_EQ(out[0].akost, base::to_q(c.akost));
            EXPECT_EQ(out[0].pocet, 14);
        } else {
            EXPECT_TRUE(out[0].kontrola.contains(QString::fromUtf8(c.menuje))) << motor_spoj(out[0].kontrola);
        }
    }
}

// pl1000.dxf: 440 × 300 with four holes Ø27. On an Advance Steel sheet of
// the job the heading "356x pl1000 PL 30x300x440" with "S235JR - 1:10" and
// the callout "4ø27": thickness 30, 356 pieces, the grade.
TEST(Motor, AFlameCutFileBesideAnAdvanceSteelHeading) {
    const QString v = vypalok(u"jobA/vypalky/pl1000.dxf"_s, 440, 300,
                              {{60, 60, 27}, {380, 60, 27}, {60, 240, 27}, {380, 240, 27}});
    VzorkaVykresu s;
    s.vrstvy({u"AS_DIM_ON"_s});
    auto text = [&](const char* t, double x, double y, double h = 2.5) {
        s.papier().add_text(base::to_q(t),
                            {{"insert", dxf::tags::Value(dxf::tags::Vec3{x, y, 0})}, {"height", dxf::tags::Value(h)}});
    };
    text("356x", 40, 200);
    text("pl1000", 50, 200, 5.0);
    text("PL 30x300x440", 80, 200);
    text("S235JR - 1:10", 40, 192);
    text("4ø27", 60, 180);
    for (int i = 0; i < 5; ++i) text(QStringLiteral("poznámka %1").arg(i).toUtf8().constData(), 400, 10.0 + 5 * i);
    s.uloz(motor_cesta(u"jobA/listy/A-listy.dxf"_s));
    const Zoznam out = motor_preved(v);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].b, 30);
    over(out[0], {"pl1000", "PL30x300", "B", 440, 300, 356, "S235JR",
                  {{"v", 60, 60, 27}, {"v", 380, 60, 27}, {"v", 60, 240, 27}, {"v", 380, 240, 27}}, {},
                  {u"hrúbka 30 mm z nadpisu dielu „pl1000 PL 30x300x440“ na liste A-listy (výpalok sám hrúbku nenesie)"_s,
                   u"počet 356 ks z nadpisu dielu „pl1000“ (počet v celej zákazke) — výpalok ho neuvádza; rozmery 300 × " u"440 zo zoznamu sedia s kresbou"_s}});
}

// A flame-cut file beside lists whose headings state no count of pieces:
// an exploded Tekla plate sheet "p97, Ks: 0" over its row of 1 piece and
// an assembly of 8, two plate sheets "p97, Ks: 8" and "p97, Ks: 9", or an
// Advance Steel heading "0x pl1000 PL 30x300x440". The thickness is taken,
// the count is the part's error naming the headings; never 1 piece under a
// warning that the list states none.
TEST(Motor, AFlameCutFilesListHeadingsOfNoCountAreNamed) {
    const struct {
        const char* meno;
        std::vector<int> nadpisy;  // Tekla plate sheets' heading counts; empty: the Advance sheet
        const char* menuje;
        const char* pocet_advance = "0x";  // the Advance header's count cell
    } pripady[] = {
        {"nula", {0}, "nadpis „p97, Ks: 0“ listu plechov neudáva počet kusov (celé číslo od 1)"},
        {"dva", {8, 9}, "nadpisy listov plechov uvádzajú pre značku „p97“ rôzne počty kusov (8, 9)"},
        {"advance", {}, "0x pl1000 PL 30x300x440“"},
        // A count cell that is no count: the header is none the sheet's
        // reader takes, alone on its sheet, and the file is named by it.
        {"advance1O", {}, "„1Ox pl1000 PL 30x300x440“", "1Ox"},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const QString job = u"jobN"_s + base::to_q(c.meno);
        QString v;
        if (c.nadpisy.empty()) {
            v = vypalok(job + u"/vypalky/pl1000.dxf"_s, 440, 300,
                        {{60, 60, 27}, {380, 60, 27}, {60, 240, 27}, {380, 240, 27}});
            VzorkaVykresu s;
            s.vrstvy({u"AS_DIM_ON"_s});
            auto text = [&](const char* t, double x, double y, double h = 2.5) {
                s.papier().add_text(base::to_q(t), {{"insert", dxf::tags::Value(dxf::tags::Vec3{x, y, 0})},
                                                    {"height", dxf::tags::Value(h)}});
            };
            text(c.pocet_advance, 40, 200);
            text("pl1000", 50, 200, 5.0);
            text("PL 30x300x440", 80, 200);
            text("S235JR - 1:10", 40, 192);
            text("4ø27", 60, 180);
            s.uloz(motor_cesta(job + u"/listy/A-listy.dxf"_s));
        } else {
            v = vypalok(job + u"/vypalky/P97.dxf"_s, 183, 107, {{30, 30, 18}, {153, 77, 18}});
            zoznamy_p97(job, c.nadpisy, u"8"_s);
        }
        const Zoznam out = motor_preved(v);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].b, c.nadpisy.empty() ? 30 : 10);
        const QString kontrola = out[0].kontrola.join(u"\n"_s);
        EXPECT_TRUE(kontrola.contains(base::to_q(c.menuje))) << motor_spoj(out[0].kontrola);
        EXPECT_TRUE(kontrola.contains(u"počet kusov"_s)) << motor_spoj(out[0].kontrola);
        EXPECT_FALSE(out[0].varovania.join(u"\n"_s).contains(u"počet kusov neuvádza"_s))
            << motor_spoj(out[0].varovania);
    }
}

// P97.dxf whose caption states its thickness, and its count or none, beside
// the job's plate sheet "p97, Ks: 14" (p97 PL10*107) and an assembly of 1 ×
// 14: a thickness or count the caption states otherwise than the lists is
// named, both figures; a count the caption does not state is the lists'.
TEST(Motor, AFlameCutFilesCaptionIsHeldAgainstItsLists) {
    const struct {
        const char* meno;
        QStringList texty;
        int pocet;           // written with this count; 0: manual
        const char* menuje;  // what the error names
    } pripady[] = {
        {"sedi", {u"Thickness: 10"_s}, 14, nullptr},
        {"sedi_pocet", {u"Thickness: 10"_s, u"Qty: 14"_s}, 14, nullptr},
        {"hrubka", {u"Thickness: 12"_s}, 0, "„Thickness: 12“ (hrúbka 12 mm), zoznamy dielov zákazky však hrúbku 10 mm"},
        {"pocet", {u"Thickness: 10"_s, u"Qty: 5"_s}, 0, "„Qty: 5“, zoznamy dielov zákazky však 14 ks"},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const QString job = u"jobP"_s + base::to_q(c.meno);
        const QString v = vypalok(job + u"/vypalky/P97.dxf"_s, 183, 107, {{30, 30, 18}, {153, 77, 18}}, c.texty);
        zoznamy_p97(job, {14}, u"14"_s);
        const Zoznam out = motor_preved(v);
        ASSERT_EQ(out.size(), 1u);
        if (!c.pocet) {
            EXPECT_TRUE(out[0].kontrola.join(u"\n"_s).contains(base::to_q(c.menuje))) << motor_spoj(out[0].kontrola);
            continue;
        }
        EXPECT_TRUE(out[0].kontrola.isEmpty()) << motor_spoj(out[0].kontrola);
        EXPECT_EQ(out[0].pocet, c.pocet);
        EXPECT_EQ(out[0].b, 10);
    }
}

// ---------------------------------------------------------------------------
// Manual cut-outs

// Two plates drawn at 1:10 side by side under a parts table (1006 PL10*120
// 36× S355J2 1320; 1007 PL8*80 2× S235JR 500): the automatic reading takes
// the sheet for an assembly. The user's cut-out V1 around the first plate
// (132 × 12, circles r 0.9 at x 2 and 130 on its middle), with the row's
// header and the scale 10, is stored beside the drawing: plate 1006 comes
// back, 1320 × 120 with holes Ø18 at x 20 and 1300, y 60. The assembly
// record the merge drops stays, with its reason and the merge named: plate
// 1007 has no cut-out and no NC1.
TEST(Motor, AManualCutOutStoredBesideTheDrawing) {
    VzorkaVykresu v;
    v.doc().header().set("$INSUNITS", dxf::tags::Value(4LL));
    auto& m = v.model();
    motor_obdlznik(v, 0, 0, 132, 12);
    v.kruh_perom(m, 2, 6, 0.9, MOTOR_HRANA);
    v.kruh_perom(m, 130, 6, 0.9, MOTOR_HRANA);
    motor_obdlznik(v, 200, 0, 250, 8);
    const double x[] = {0, 20, 50, 65, 85};
    const char* hlava[] = {"POS", "PROFIL", "KS", "AKOSŤ", "DĹŽKA"};
    const char* riadky[2][5] = {{"1006", "PL10*120", "36", "S355J2", "1320"}, {"1007", "PL8*80", "2", "S235JR", "500"}};
    for (int i = 0; i < 5; ++i) v.text_perom(m, base::to_q(hlava[i]), x[i], 200);
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 5; ++i) v.text_perom(m, base::to_q(riadky[r][i]), x[i], 195 - 5 * r);
    const QString c = motor_cesta(u"dva.dxf"_s);
    v.uloz(c);
    const Zoznam bez = motor_preved(c);
    ASSERT_EQ(bez.size(), 1u);
    ASSERT_EQ(bez[0].kontrola.size(), 1);
    EXPECT_TRUE(bez[0].kontrola[0].startsWith(u"výkres zostavy s kusovníkom (2 položiek"_s)) << motor_spoj(bez[0].kontrola);

    // The dialog's record, stored beside the drawing under its content key.
    drawing::prevod::Vykroj vk{u"V1"_s, {drawing::prevod::Obdlznik{134, 14, -2, -2}}};
    vk.hlavicka = base::Json::parse(R"({"pozicia": "1006", "profil": "PL10*120", "pocet": 36, "akost": "S355J2",
                                        "dlzka": 1320, "mierka": 10})");
    vk.priradenie = order::vykroje::PR_UZIVATEL;
    base::atomic_write_text(order::vykroje::subor_vykrojov(c),
                            QString::fromStdString(order::vykroje::na_json({vk}, u"dva.dxf"_s, order::vykroje::kluc_zdroja(c)).dump()));
    const std::optional<order::vykroje::UlozeneVykroje> ulozene = order::vykroje::ulozene_vykroje(c);
    ASSERT_TRUE(ulozene);
    EXPECT_EQ(ulozene->chyba, QString());
    ASSERT_EQ(ulozene->vykroje.size(), 1u);

    const Zoznam out = motor_preved(c, ulozene->vykroje);
    // 1006 from its cut-out, the drawing's own record, and 1007: a row of the
    // drawing's table that no cut-out and no view gives, a manual record.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[2].pozicia, u"1007"_s);
    EXPECT_EQ(out[2].pocet, 2);
    EXPECT_TRUE(out[2].kontrola.join(u" | "_s).contains(u"diel nemá na výkrese výkroj ani pohľad"_s))
        << motor_spoj(out[2].kontrola);
    EXPECT_EQ(out[1].pozicia, u"dva"_s);
    EXPECT_EQ(
        out[1].kontrola,
        (QStringList{u"pri zlúčení s výkrojmi odstránený automatický záznam dva — výkroj s touto pozíciou nie je, NC1 "
                     u"nemá; vykroj ho alebo ručne (Výkroje: 1 diel (nahradili 0, pridané 1), odstránené "
                     u"nerozpoznané: 1, ponechané automatické: 0.)"_s,
                     bez[0].kontrola[0]}));
    EXPECT_EQ(out[0].vykroj, u"V1"_s);
    over(out[0], {"1006", "PL10x120", "B", 1320, 120, 36, "S355J2", {{"v", 20, 60, 18}, {"v", 1300, 60, 18}},
                  {u"dĺžka len z kresby (chýba celková kóta aj reťaz kót cez celý diel)"_s,
                   u"diera Ø18: poloha x 20, y 60 odmeraná z výkresu 1:10, nie z kóty — overiť"_s,
                   u"diera Ø18: poloha x 1300, y 60 odmeraná z výkresu 1:10, nie z kóty — overiť"_s},
                  {u"výkroj V1 (1 pohľad) — diel čítaný len z jeho obdĺžnikov"_s,
                   u"mierka 1 : 10 zadaná (štítok / používateľ)"_s}});

    // Stored for another version of the drawing: not taken, and said.
    v.text_perom(m, u"rev. B"_s, 0, 300);
    v.uloz(c);
    const std::optional<order::vykroje::UlozeneVykroje> stare = order::vykroje::ulozene_vykroje(c);
    ASSERT_TRUE(stare);
    EXPECT_TRUE(stare->vykroje.empty());
    EXPECT_TRUE(stare->chyba.contains(u"patria inému obsahu výkresu"_s)) << stare->chyba.toStdString();
    QFile::remove(order::vykroje::subor_vykrojov(c));
    EXPECT_FALSE(order::vykroje::ulozene_vykroje(c));
}

// ---------------------------------------------------------------------------
// Diagnosis

// Sample drawings that are no shop drawing and carry no line weights: the
// one diagnosis that says so, on one record named after the file.
TEST(Motor, SampleDrawingsWithoutLineWeights) {
    const QString bez_hrubok = u"čiary výkresu nemajú hrúbky (hrúbka podľa farby v CTB) a výkres nemá kótovacie objekty — " u"hrany dielu sa nedajú odlíšiť od kót, ručne"_s;
    for (const char* rel : {"ezdxf/examples_dxf/colors.dxf", "ezdxf/examples_dxf/xclip.dxf",
                            "ezdxf/integration_tests/data/ASCII_R12.dxf"}) {
        SCOPED_TRACE(rel);
        const QString p = testsupport::fixture(base::to_q(rel));
        if (p.isEmpty() || !QFileInfo::exists(p)) GTEST_SKIP() << "no sample file " << rel;
        const Zoznam out = motor_preved(p);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].pozicia, QFileInfo(p).completeBaseName());
        EXPECT_EQ(out[0].pocet, 1);
        EXPECT_EQ(out[0].zdroj, u"nerozpoznaný výkres"_s);
        EXPECT_EQ(out[0].kontrola, QStringList{bez_hrubok});
    }
}

// ---------------------------------------------------------------------------
// The source-drawing preview

namespace {

// What the preview draws of a part: entity types of the layout it draws
// (those its filter passes), and the names of the block references.
std::map<std::string, int> nakreslene(drawing::obrazok_originalu::Original& o, const QString& poz, QStringList* bloky = nullptr) {
    std::map<std::string, int> t;
    const bool nieco = o._kresli(
        [&](dxf::entities::Document&, dxf::entities::BaseLayout& l, const drawing::obrazok_originalu::FilterEntit* f) {
            for (const dxf::entities::Entity* e : l) {
                if (f && !(*f)(*e)) continue;
                ++t[std::string(e->dxftype())];
                if (bloky && e->dxftype() == "INSERT") *bloky << e->dxf().get_str("name");
            }
        },
        poz);
    if (!nieco) t.clear();
    return t;
}

}  // namespace

// The balloon sheet after its reading: the field of 005 (its two balloons,
// the description, the eight edges and two thickness lines, the hole and
// the dimension) for 005 and for its mirrored twin 006; the field of 007
// (its balloon, description, four edges and dimension) for 007.
TEST(Motor, PreviewOfAFlatFieldAndOfBocadPartBlocks) {
    const QString c = balonovy_list(u"X_4.dxf"_s);
    ASSERT_EQ(motor_preved(c).size(), 3u);
    drawing::obrazok_originalu::Original o(c, order::uplny_nahlad());
    EXPECT_TRUE(o.plochy);
    const std::map<std::string, int> pole5{{"CIRCLE", 1}, {"DIMENSION", 1}, {"INSERT", 2}, {"LINE", 10}, {"TEXT", 1}};
    EXPECT_EQ(nakreslene(o, u"X-005"_s), pole5);
    EXPECT_EQ(nakreslene(o, u"X-006"_s), pole5);
    EXPECT_EQ(nakreslene(o, u"X-007"_s),
              (std::map<std::string, int>{{"DIMENSION", 1}, {"INSERT", 1}, {"LINE", 4}, {"TEXT", 1}}));

    // A Bocad part: the blocks of its own assembly's views only.
    const QString b = bocad_list(u"bocad_nahlad.dxf"_s);
    ASSERT_EQ(motor_preved(b).size(), 2u);
    drawing::obrazok_originalu::Original ob(b, order::uplny_nahlad());
    EXPECT_TRUE(ob.bocad);
    QStringList b1, b3;
    EXPECT_FALSE(nakreslene(ob, u"1001"_s, &b1).empty());
    EXPECT_FALSE(nakreslene(ob, u"1003"_s, &b3).empty());
    for (const char* m : {"E2001", "P2001"}) {
        EXPECT_TRUE(b1.contains(base::to_q(m))) << m << ": " << b1.join(QLatin1Char(',')).toStdString();
        EXPECT_FALSE(b3.contains(base::to_q(m))) << m;
    }
    EXPECT_TRUE(b3.contains(u"E2002"_s)) << b3.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(b1.contains(u"E2002"_s));
    EXPECT_TRUE(nakreslene(ob, u"1002"_s).empty());
}

// The preview of a file of two Tekla sheets, the second under a drawing
// number of its own with its views numbered from 1 as the first's: each
// part's preview draws the view blocks of its own sheet, none of the
// other's (both sheets' views "1" were one view). And of a sheet whose
// blocks are stored about a base point of their own and placed off the
// origin, it draws the views where the sheet shows them (they were drawn
// where the blocks store them).
TEST(Motor, PreviewOfATeklaFileOfTwoSheetsAndOfBlocksPlacedOffTheOrigin) {
    const nc1::Part plech = nc1::parse_text(
        tekla::testy::nc1_rucne("PL10*200", "B", 500, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                "AK\n  v 0 0 0\n  500 0 0\n  500 200 0\n  0 200 0\n  0 0 0\nBO\n  v 100 100 22\n"));
    const auto harok = [&](const char* poz) {
        nc1profil::Volby vo;
        vo.s = 10, vo.poz = poz;
        return nc1profil::harok(plech, vo);
    };
    static QTemporaryDir dir;
    {
        tekla::testy::Harok a = harok("P1"), b = harok("P2");
        tekla::testy::pripoj(a, b, {2, 0, 3000});
        const QString cesta = dir.filePath(u"dva_harky.dxf"_s);
        a.v.uloz(cesta);
        drawing::obrazok_originalu::Original o(cesta, order::uplny_nahlad());
        ASSERT_TRUE(o.tekla);
        for (const auto& [poz, vykres] : {std::pair{"P1", "Part-1-"}, std::pair{"P2", "Part-2-"}}) {
            SCOPED_TRACE(poz);
            QStringList bloky, diely;
            EXPECT_FALSE(nakreslene(o, base::to_q(poz), &bloky).empty());
            for (const QString& m : bloky)
                if (m.startsWith(u"Part-"_s)) diely << m;
            EXPECT_FALSE(diely.isEmpty()) << bloky.join(u", "_s).toStdString();
            for (const QString& m : diely) EXPECT_TRUE(m.startsWith(base::to_q(vykres))) << m.toStdString();
        }
    }
    // Where the sheet shows the views: the extent of the part blocks as
    // the sheet places them, before they are stored off the origin.
    tekla::testy::Harok c = harok("P3");
    const auto rozsah_dielov = [](const dxf::entities::BaseLayout& l,
                                  const drawing::obrazok_originalu::FilterEntit* f) {
        std::vector<const dxf::entities::Entity*> e;
        for (const dxf::entities::Entity* x : l)
            if ((!f || (*f)(*x)) && x->dxftype() == "INSERT" && x->dxf().get_str("name").startsWith(u"Part-"_s))
                e.push_back(x);
        return dxf::tools::bbox::extents(e, true);
    };
    const dxf::geom::BoundingBox ocakavany = rozsah_dielov(c.v.model(), nullptr);
    ASSERT_TRUE(ocakavany.has_data);
    tekla::testy::mimo_pociatku(c, 7);
    const QString cesta = dir.filePath(u"mimo.dxf"_s);
    c.v.uloz(cesta);
    drawing::obrazok_originalu::Original o(cesta, order::uplny_nahlad());
    ASSERT_TRUE(o.tekla);
    dxf::geom::BoundingBox nakresleny;
    EXPECT_TRUE(o._kresli([&](dxf::entities::Document&, dxf::entities::BaseLayout& l,
                              const drawing::obrazok_originalu::FilterEntit* f) { nakresleny = rozsah_dielov(l, f); },
                          u"P3"_s));
    ASSERT_TRUE(nakresleny.has_data);
    EXPECT_NEAR(nakresleny.extmin.x, ocakavany.extmin.x, 1e-6);
    EXPECT_NEAR(nakresleny.extmin.y, ocakavany.extmin.y, 1e-6);
    EXPECT_NEAR(nakresleny.extmax.x, ocakavany.extmax.x, 1e-6);
    EXPECT_NEAR(nakresleny.extmax.y, ocakavany.extmax.y, 1e-6);
}

}  // namespace motor_test
