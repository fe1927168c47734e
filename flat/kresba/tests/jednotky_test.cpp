// The units and scale of flat drawings: the scale of a drawing without
// dimensions, an angle named by its leg alone, the unit decision with its
// notes (as a table of section counts and on a drawn inch sheet), the copies
// in millimetres of real sample drawings (their extents measured against the
// shared read), and the scaling down of oversized dimension text.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/prierez.hpp"
#include "drawing/poistka.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/document.hpp"
#include "flat/kresba/jednotky.hpp"
#include "flat/kresba/jednotky_detail.hpp"
#include "flat/plochy/susedia.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace jednotky_test {

using namespace flat;
using namespace flat::plochy;
using namespace flat::kresba;

namespace dd = drawing::diely;

namespace {

using namespace Qt::StringLiterals;

QString jednotky_docasny(const QString& meno) {
    static QTemporaryDir dir;
    return dir.filePath(meno);
}

std::map<std::string, int> typy(const dxf::entities::Document& d) {
    std::map<std::string, int> t;
    for (const dxf::entities::Entity* e : const_cast<dxf::entities::Document&>(d).modelspace())
        ++t[std::string(e->dxftype())];
    return t;
}

dxf::geom::BoundingBox rozsah(const dxf::entities::Document& d) {
    std::vector<const dxf::entities::Entity*> v;
    for (const dxf::entities::Entity* e : const_cast<dxf::entities::Document&>(d).modelspace()) v.push_back(e);
    return drawing::poistka::bbox_extents(v);
}

}  // namespace

// ---------------------------------------------------------------------------
// Scale from the drawn length and section

TEST(MierkaZKresby, StandardScalesAndTheirTexts) {
    struct Pripad {
        const char* nazov;
        std::vector<Rozsah> rozsahy;
        double L;
        const char* code;
        double h, b;
        std::optional<double> k;
        const char* text;
    };
    const std::vector<Pripad> pripady = {
        // Widths 100, 250 and 60: the longest is 250, only 1:10 reaches 2500.
        {"longest view", {{0, 0, 100, 10}, {0, 50, 250, 70}, {0, 100, 60, 110}}, 2500, "I", 200, 100, 10,
         "výkres bez kót — mierka 1:10 z kresby (dĺžka 2500.00 ~ L=2500 z popisu, prierez sedí s profilom), poloha "
         "prvkov z presnej kresby"},
        // 20.06 x 10 = 200.6 lies within 1.1 of h = 200.
        {"height within 1.1", {{0, 0, 250, 20.06}}, 2500, "I", 200, 100, 10, nullptr},
        // 19.8 x 10 = 198 matches neither 200 nor 100.
        {"height off", {{0, 0, 250, 19.8}}, 2500, "I", 200, 100, std::nullopt,
         "kreslená dĺžka 250.00 s L=2500 z popisu a prierezom nesedí v žiadnej štandardnej mierke"},
        // Length 1000 within 1.5: 200 x 5 = 1000 fits, 200.4 x 5 = 1002 does not.
        {"length off", {{0, 0, 200.4, 40}}, 1000, "I", 200, 100, std::nullopt,
         "kreslená dĺžka 200.40 s L=1000 z popisu a prierezom nesedí v žiadnej štandardnej mierke"},
        // A plate 200 x 10 at 1:5: 39.8 high (199, within 1.5) and 2.0 on edge (10).
        {"plate", {{0, 0, 200, 39.8}, {0, 60, 200, 62}}, 1000, "B", 200, 10, 5, nullptr},
        // The width alone is not enough: 2.1 x 5 = 10.5 is no thickness of 10.
        {"plate without thickness", {{0, 0, 200, 39.8}, {0, 60, 200, 62.1}}, 1000, "B", 200, 10, std::nullopt,
         "kreslená dĺžka 200.00 s L=1000 z popisu a prierezom nesedí v žiadnej štandardnej mierke"},
        // b = 0 is not compared (a flat view of height 0 would match it).
        {"b zero", {{0, 0, 250, 20.5}, {0, 40, 250, 40}}, 2500, "I", 200, 0, std::nullopt,
         "kreslená dĺžka 250.00 s L=2500 z popisu a prierezom nesedí v žiadnej štandardnej mierke"},
        // A short part: 1.6 x 2.5 = 4.0 and 1.6 x 3 = 4.8 both reach 4.4, and
        // the height fits h at 1:2.5 and b at 1:3.
        {"two scales", {{0, 0, 1.6, 1.6}}, 4.4, "I", 4, 4.8, std::nullopt,
         "dĺžka aj prierez sedia vo viacerých mierkach (1:2.5, 1:3)"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        const auto [k, text] = _mierka_z_kresby(p.rozsahy, p.L, base::to_q(p.code), p.h, p.b);
        EXPECT_EQ(k, p.k);
        if (p.text) EXPECT_EQ(text, base::to_q(p.text));
    }
}

// ---------------------------------------------------------------------------
// An angle named by its leg

TEST(UholnikBezHrubky, LegTextsAndTheWarning) {
    Susedia s;
    int volani = 0;
    s.hrubka_uholnika_z_prierezu = [&](const std::vector<Prvky>&, double a, std::optional<double>,
                                       const std::vector<Rozsah>&) {
        ++volani;
        EXPECT_EQ(a, 60.0);
        ZhodaPrierezu z;
        z.k = 10.0;
        z.merania.assign(5, {u"rameno"_s, 6.0, 10.0});
        return std::tuple{std::optional<double>(6.0), std::optional<ZhodaPrierezu>(z), QString()};
    };
    ZmenaSusedov zmena(s);
    auto t = [](std::initializer_list<const char*> tt) {
        Texty v;
        for (const char* x : tt) v.push_back({base::to_q(x), 0, 0, 0, 2.5});
        return v;
    };
    const auto r = _uholnik_bez_hrubky(t({"  L60 ", "L 60", "Pos. 1"}), {}, {}, std::nullopt);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->first, u"L60x6"_s);
    EXPECT_EQ(r->second, u"výkres uvádza len „L60“ bez hrúbky — hrúbka 6 určená z prierezu v kresbe (mierka 1:10, " u"5 meraní sedí s katalógom EN 10056-1), profil L60x6 over"_s);
    // Two spellings of one size, no leg text, a full designation: nothing,
    // and the section is not measured for them.
    volani = 0;
    EXPECT_FALSE(_uholnik_bez_hrubky(t({"L60", "L60.0"}), {}, {}, std::nullopt));
    EXPECT_FALSE(_uholnik_bez_hrubky(t({"L60x6"}), {}, {}, std::nullopt));
    EXPECT_FALSE(_uholnik_bez_hrubky(t({"L=60", "L 60 mm"}), {}, {}, std::nullopt));
    EXPECT_EQ(volani, 0);
    // Without a measured thickness nothing is said.
    s.hrubka_uholnika_z_prierezu = [](const std::vector<Prvky>&, double, std::optional<double>,
                                      const std::vector<Rozsah>&) {
        return std::tuple{std::optional<double>(), std::optional<ZhodaPrierezu>(), u"nič"_s};
    };
    ZmenaSusedov zmena2(s);
    EXPECT_FALSE(_uholnik_bez_hrubky(t({"l60"}), {}, {}, 10.0));
}

// ---------------------------------------------------------------------------
// Drawing units

TEST(Jednotky, DecisionFromTheSectionCounts) {
    using O = std::optional<int>;
    const O N = std::nullopt;
    struct Pripad {
        long long ins;
        const char* profil;
        bool prierez;
        O mm, k;
        RozhodnutieJednotiek r;
    };
    const QString pal = u"jednotky výkresu: palce ($INSUNITS = 1) — prepočítané na mm"_s;
    const std::vector<Pripad> pripady = {
        {4, "IPE200", true, 0, 2, {}},
        {0, "", false, N, N, {}},
        {1, "", false, N, N, {true, 25.4, pal}},
        {5, "", false, N, N, {true, 10.0, u"jednotky výkresu: cm ($INSUNITS = 5) — prepočítané na mm"_s}},
        {1, "IPE200", true, 0, 2, {true, 25.4, pal + u", prierez IPE200 sedí"_s}},
        {1,
         "IPE200",
         true,
         2,
         0,
         {false, 1.0, u"$INSUNITS = 1 (palce), ale prierez IPE200 sedí v mm — výkres je v mm"_s}},
        {1, "IPE200", true, N, N, {true, 25.4, pal + u" (bez kót na overenie)"_s}},
        {1, "IPE200", true, 1, 1, {true, 25.4, pal + u", prierez IPE200 sedí v oboch — platí jednotka hlavičky"_s}},
        {1, "IPE200", true, 0, 0, {}},
        {0,
         "IPE200",
         true,
         0,
         2,
         {true, 25.4,
          u"výkres bez jednotiek ($INSUNITS 0): prierez IPE200 sedí až po prepočte z palcov (× 25,4) — prepočítané na "
          u"mm"_s}},
        {0,
         "IPE200",
         true,
         N,
         1,
         {true, 25.4,
          u"výkres bez jednotiek ($INSUNITS 0): prierez IPE200 sedí až po prepočte z palcov (× 25,4) — prepočítané na "
          u"mm"_s}},
        {3,
         "HEA 200",
         true,
         0,
         1,
         {true, 25.4,
          u"výkres bez jednotiek ($INSUNITS 3): prierez HEA 200 sedí až po prepočte z palcov (× 25,4) — prepočítané "
          u"na mm"_s}},
        {0, "IPE200", true, 2, 0, {}},
        {0, "IPE200", true, N, N, {}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(std::to_string(p.ins) + " " + p.profil);
        EXPECT_EQ(_rozhodnutie_jednotiek(p.ins, base::to_q(p.profil), p.prierez, p.mm, p.k), p.r);
    }
}

// A sheet drawn in millimetres under the template's inch header: the views
// of an IPE200 (front view 200 high, flange view 100 high) measured by two
// DIMENSIONs match the section as drawn and not in inches.
TEST(Jednotky, InchHeaderOnAMillimetreSheet) {
    drawing::testsupport::VzorkaVykresu v;
    v.doc().header().set("$INSUNITS", dxf::tags::Value(1LL));
    auto& m = v.model();
    // Part edges drawn heavy (0.5 mm), the dimensions thin.
    const drawing::testsupport::PeroVykresu hrana{QStringLiteral("0"), 50};
    auto obdlznik = [&](double x0, double y0, double x1, double y1) {
        v.ciara_perom(m, x0, y0, x1, y0, hrana);
        v.ciara_perom(m, x1, y0, x1, y1, hrana);
        v.ciara_perom(m, x1, y1, x0, y1, hrana);
        v.ciara_perom(m, x0, y1, x0, y0, hrana);
    };
    obdlznik(0, 0, 1000, 200);
    obdlznik(0, -300, 1000, -200);
    v.kota(m, {500, 260, 0}, {0, 200, 0}, {1000, 200, 0});
    v.kota(m, {-60, 100, 0}, {0, 0, 0}, {0, 200, 0}, 90.0);
    const QString p = jednotky_docasny("palce_mm.dxf");
    v.uloz(p);
    const dd::Dokument doc = dd::nacitaj(p);
    const auto pred = rozsah(*doc);
    const long long citania = _citania_v_mm().load();
    const auto [f, pozn, d2] = _jednotka(doc, p, u"IPE200"_s);
    EXPECT_EQ(_citania_v_mm().load(), citania + 1);  // read once more, in inches
    EXPECT_EQ(f, 1.0);
    EXPECT_EQ(pozn, u"$INSUNITS = 1 (palce), ale prierez IPE200 sedí v mm — výkres je v mm"_s);
    EXPECT_EQ(d2, doc);
    const auto po = rozsah(*doc);
    EXPECT_EQ(pred.extmax.x, po.extmax.x);
    EXPECT_EQ(pred.extmin.y, po.extmin.y);
    const auto pr = drawing::diery::prierez(u"IPE200"_s);
    ASSERT_TRUE(pr);
    EXPECT_EQ(prierez_sedi(*doc, *pr, 1.0), 2);
}

// Real sample drawings: inch, centimetre and metre headers give a copy in
// millimetres whose extents are the factor times the shared read's, which
// stays as it was; millimetre drawings and drawings without units or section
// are decided from the header without a second read.
TEST(Jednotky, SampleDrawings) {
    struct Pripad {
        const char* subor;
        double f;
        const char* pozn;
        std::vector<std::string> zmazane;
    };
    const QString pal = u"jednotky výkresu: palce ($INSUNITS = 1) — prepočítané na mm"_s;
    const std::vector<Pripad> pripady = {
        {"ezdxf/examples_dxf/colors.dxf", 25.4, "jednotky výkresu: palce ($INSUNITS = 1) — prepočítané na mm", {}},
        {"ezdxf/examples_dxf/visibility.dxf", 25.4, "jednotky výkresu: palce ($INSUNITS = 1) — prepočítané na mm", {}},
        {"ezdxf/examples_dxf/uncommon.dxf", 25.4, "jednotky výkresu: palce ($INSUNITS = 1) — prepočítané na mm",
         {"3DSOLID", "MESH"}},
        {"ezdxf/integration_tests/data/no_layouts.dxf", 10.0, "jednotky výkresu: cm ($INSUNITS = 5) — prepočítané na mm",
         {}},
        {"ezdxf/examples_dxf/text_alignments.dxf", 1000.0, "jednotky výkresu: m ($INSUNITS = 6) — prepočítané na mm",
         {}},
        {"dxf2gcode-plasma/dxf/Wiele.DXF", 1.0, "", {}},
        {"dxf2gcode-plasma/dxf/Drawing2.dxf", 1.0, "", {}},
        {"dxf2gcode-plasma/dxf/pumpenteile.dxf", 1.0, "", {}},
        {"dxf2gcode-plasma/dxf/1997.DXF", 1.0, "", {}},
        {"dxf2gcode-plasma/dxf/DEMO.DXF", 1.0, "", {}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.subor);
        const QString cesta = testsupport::fixture(base::to_q(p.subor));
        if (!QFile::exists(cesta)) GTEST_SKIP() << "sample files absent";
        const dd::Dokument doc = dd::nacitaj(cesta);
        const auto typy_pred = typy(*doc);
        const bool prazdny = typy_pred.empty();
        const dxf::geom::BoundingBox bb = prazdny ? dxf::geom::BoundingBox{} : rozsah(*doc);
        const long long citania = _citania_v_mm().load();
        const auto [f, pozn, d2] = _jednotka(doc, cesta, QString());
        EXPECT_EQ(f, p.f);
        EXPECT_EQ(pozn, base::to_q(p.pozn));
        if (p.f == 1.0) {
            EXPECT_EQ(d2, doc);
            EXPECT_EQ(_citania_v_mm().load(), citania);
            continue;
        }
        ASSERT_NE(d2, doc);
        EXPECT_EQ(_citania_v_mm().load(), citania + 1);
        // The shared read is unchanged; the copy lost only what cannot be scaled.
        EXPECT_EQ(typy(*doc), typy_pred);
        auto ocak = typy_pred;
        for (const std::string& z : p.zmazane) ocak.erase(z);
        EXPECT_EQ(typy(*d2), ocak);
        const dxf::geom::BoundingBox bb0 = rozsah(*doc), bb2 = rozsah(*d2);
        EXPECT_EQ(bb0.extmin.x, bb.extmin.x);
        EXPECT_EQ(bb0.extmax.y, bb.extmax.y);
        for (auto [a, b] : {std::pair{bb.extmin.x, bb2.extmin.x}, {bb.extmin.y, bb2.extmin.y},
                            {bb.extmax.x, bb2.extmax.x}, {bb.extmax.y, bb2.extmax.y}})
            EXPECT_NEAR(b, a * p.f, 1e-6 * std::max(1.0, std::abs(a * p.f)));
    }
}

// ---------------------------------------------------------------------------
// Oversized dimension text

TEST(VelkePismo, MedianHeightOfNumberTexts) {
    struct Pripad {
        const char* nazov;
        std::vector<std::pair<const char*, double>> texty;
        const char* pozn;
    };
    const std::vector<Pripad> pripady = {
        {"two texts", {{"1200", 30}, {"350", 30}}, ""},
        {"three texts", {{"1200", 30}, {"350", 30}, {"80,5", 30}, {"Pos. 1", 300}},
         "písmo kót 30 jednotiek — výkres zmenšený 0.1× (ako list v mm)"},
        {"median 8", {{"1", 6}, {"2", 8}, {"3", 40}}, ""},
        {"height 0 not counted", {{"1", 30}, {"2", 30}, {"3", 0}}, ""},
        {"median of four", {{"1", 10}, {"2", 20}, {"3", 40}, {"4", 100}},
         "písmo kót 30 jednotiek — výkres zmenšený 0.1× (ako list v mm)"},
    };
    int n = 0;
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        drawing::testsupport::VzorkaVykresu v;
        double x = 0;
        for (const auto& [t, h] : p.texty) {
            dxf::entities::Entity* e = v.text_perom(v.model(), base::to_q(t), x, 100, 2.5);
            e->dxf().set("height", dxf::tags::Value(h));
            x += 1000;
        }
        v.ciara(v.model(), 0, 0, 3000, 0);
        const QString cesta = jednotky_docasny(QString("pismo%1.dxf").arg(++n));
        v.uloz(cesta);
        const dd::Dokument doc = dd::nacitaj(cesta);
        const auto [d2, pozn] = _velke_pismo(doc, cesta);
        EXPECT_EQ(pozn, base::to_q(p.pozn));
        if (!*p.pozn) {
            EXPECT_EQ(d2, doc);
            continue;
        }
        ASSERT_NE(d2, doc);
        // The copy is the drawing scaled by 0.1 as a whole.
        const dxf::geom::BoundingBox a = rozsah(*doc), b = rozsah(*d2);
        EXPECT_NEAR(b.extmax.x, a.extmax.x * 0.1, 1e-9);
        EXPECT_NEAR(b.extmax.y, a.extmax.y * 0.1, 1e-9);
        EXPECT_NEAR(b.extmin.x, a.extmin.x * 0.1, 1e-9);
    }
    // A real sheet with ten number texts 5 high is left alone.
    const QString cesta = testsupport::fixture(u"ezdxf/integration_tests/data/duplicate_handles.dxf"_s);
    if (!QFile::exists(cesta)) GTEST_SKIP() << "sample files absent";
    const dd::Dokument doc = dd::nacitaj(cesta);
    const auto [d2, pozn] = _velke_pismo(doc, cesta);
    EXPECT_EQ(d2, doc);
    EXPECT_EQ(pozn, QString());
}

}  // namespace jednotky_test
