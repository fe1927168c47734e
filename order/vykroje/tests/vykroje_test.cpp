// Manual cut-outs: the record and its stored form, the content key of a
// drawing, all cut-outs of a drawing with unique positions, the preview
// registrations, the merge with the automatic parts, the checks over a set
// of cut-outs, and the row proposal and header for the cut-out dialog.

#include <gtest/gtest.h>

#include <utime.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diely/diely_detail.hpp"
#include "drawing/obrazok_originalu.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "order/susedia.hpp"
#include "order/tabulky_dxf/tabulky_dxf.hpp"
#include "order/vykroje/tests/vykroje_pomoc.hpp"
#include "order/vykroje/vykroje.hpp"
#include "order/vykroje/vykroje_detail.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace vykroje_test_cases {

using namespace order::vykroje;
using namespace vykroje_test;

using drawing::testsupport::VzorkaVykresu;
namespace ddl = drawing::diely;

namespace {

base::Json vykroje_J(const char* t) { return base::parse_json(t, false); }

std::vector<std::pair<QString, QStringList>> polozky(const base::OrderedMap<QString, QStringList>& m) {
    return {m.begin(), m.end()};
}

}  // namespace

// ---------------------------------------------------------------------------
// The record and its stored form

TEST(VykrojZaznam, RectanglesAndHeaderCleaning) {
    EXPECT_EQ(norm_obdlznik(vykroje_J("[10, 20, 0, 5]")), (Obdlznik{0, 5, 10, 20}));
    EXPECT_EQ(norm_obdlznik(vykroje_J(R"(["1.5", 2, 3, 4])")), (Obdlznik{1.5, 2, 3, 4}));
    // Three or five values, a decimal comma, a truth value, a non-finite value.
    for (const char* zle : {"[1, 2, 3]", "[1, 2, 3, 4, 5]", R"(["1,5", 2, 3, 4])", "[true, 2, 3, 4]", R"(["inf", 2, 3, 4])",
                            R"(["nan", 2, 3, 4])", "{}", "null"})
        EXPECT_THROW(norm_obdlznik(vykroje_J(zle)), std::exception) << zle;

    const struct {
        const char* vstup;
        const char* vysledok;
    } hlavicky[] = {
        // A count read whole; one that is no count of pieces is kept as
        // written, for the reading to name (never rounded, never dropped).
        {R"({"pocet": "2.5"})", R"({"pocet": "2.5"})"},
        {R"({"pocet": 2.5})", R"({"pocet": 2.5})"},
        {R"({"pocet": "0.4"})", R"({"pocet": "0.4"})"},
        {R"({"pocet": "4,0"})", R"({"pocet": 4})"},
        {R"({"pocet": "4x"})", R"({"pocet": 4})"},
        {R"({"pocet": 3})", R"({"pocet": 3})"},
        {R"({"pocet": "inf"})", R"({"pocet": "inf"})"},
        {R"({"pocet": 3000000000})", R"({"pocet": 3000000000})"},  // beyond the whole-number range
        {R"({"pocet": true})", R"({"pocet": true})"},
        {R"({"dlzka": "125,5"})", R"({"dlzka": 125.5})"},
        // A size or thickness that is none is kept as written, for the
        // reading to name.
        {R"({"dlzka": 0, "mierka": -10})", R"({"dlzka": 0, "mierka": -10})"},
        {R"({"dlzka": "inf", "mierka": "nan", "plech_t": "1e400"})",
         R"({"dlzka": "inf", "mierka": "nan", "plech_t": "1e400"})"},
        {R"({"plech_t": "1O", "dlzka": "3OO"})", R"({"dlzka": "3OO", "plech_t": "1O"})"},
        {R"({"pozicia": "  1007 "})", R"({"pozicia": "1007"})"},
        {R"({"pozicia": "   "})", "{}"},
        {R"({"pozicia": 1007})", R"({"pozicia": "1007"})"},
        {R"({"akost": null, "farba": "modra"})", "{}"},
        {R"({"plech_t": 12, "mierka": "10", "akost": "S355", "profil": " PL10*120 ", "pozicia": "A", "dlzka": 820, "pocet": 2})",
         R"({"pozicia": "A", "profil": "PL10*120", "pocet": 2, "akost": "S355", "dlzka": 820.0, "mierka": 10.0, "plech_t": 12.0})"},
    };
    for (const auto& c : hlavicky) {
        const Hlavicka h = _cista_hlavicka(vykroje_J(c.vstup));
        EXPECT_EQ(h.dump(), vykroje_J(c.vysledok).dump()) << c.vstup;
    }
    EXPECT_TRUE(_cista_hlavicka(base::Json()).empty());
    EXPECT_TRUE(_cista_hlavicka(vykroje_J("[1, 2]")).empty());
}

TEST(VykrojZaznam, DictionaryFormCopyAndBox) {
    Vykroj v{u"V1"_s, {Obdlznik{0, 0, 10, 10}, Obdlznik{20, -5, 30, 5}}, vykroje_J(R"({"pocet": "2", "farba": 1})"), u"1007"_s,
             u"ručne"_s, PR_STITOK, true};
    EXPECT_EQ(bbox(v), (Obdlznik{0, -5, 30, 10}));
    EXPECT_FALSE(bbox(Vykroj{u"V2"_s}));
    const base::Json d = na_dict(v);
    EXPECT_EQ(d.dump(), vykroje_J(R"({"id": "V1", "obdlzniky": [[0.0, 0.0, 10.0, 10.0], [20.0, -5.0, 30.0, 5.0]],
        "hlavicka": {"pocet": 2}, "riadok_kluc": "1007", "zdroj": "ručne", "priradenie": "stitok", "potvrdene": true})")
                            .dump());
    Vykroj spat = z_dict(d);
    v.hlavicka = _cista_hlavicka(v.hlavicka);
    EXPECT_EQ(spat, v);

    Vykroj k = kopia(v);
    k.obdlzniky.push_back(Obdlznik{1, 1, 2, 2});
    k.hlavicka["pozicia"] = "X";
    EXPECT_EQ(v.obdlzniky.size(), 2u);
    EXPECT_FALSE(v.hlavicka.contains("pozicia"));

    // Rectangles come back normalised; the optional keys default.
    const Vykroj m = z_dict(vykroje_J(R"({"id": 7, "obdlzniky": [[10, 10, 0, 0]]})"));
    EXPECT_EQ(m, (Vykroj{u"7"_s, {Obdlznik{0, 0, 10, 10}}}));
    const struct {
        const char* p;
        bool ano;
    } potvrdene[] = {{"true", true}, {"false", false}, {"null", false}, {"0", false}, {"2", true}, {R"("")", false},
                     {R"("x")", true}, {"[]", false},   {"[0]", true},   {"{}", false}};
    for (const auto& p : potvrdene)
        EXPECT_EQ(z_dict(vykroje_J((std::string(R"({"id": "a", "potvrdene": )") + p.p + "}").c_str())).potvrdene, p.ano) << p.p;
    for (const char* zle : {R"({"obdlzniky": []})", R"({"id": "a", "obdlzniky": null})", R"({"id": "a", "obdlzniky": [[1, 2, 3]]})",
                            R"({"id": "a", "hlavicka": "x"})", R"({"id": "a", "hlavicka": [1]})", "[]"})
        EXPECT_THROW(z_dict(vykroje_J(zle)), std::exception) << zle;
    EXPECT_TRUE(z_dict(vykroje_J(R"({"id": "a", "hlavicka": null})")).hlavicka.empty());
    EXPECT_TRUE(z_dict(vykroje_J(R"({"id": "a", "hlavicka": ""})")).hlavicka.empty());
}

TEST(VykrojZaznam, StoredRecordOfADrawing) {
    EXPECT_EQ(order::vykroje::na_json({}).dump(), vykroje_J(R"({"v": 1, "zdroj": {"sha1": "", "nazov": ""}, "diely": []})").dump());

    const std::vector<Vykroj> v{
        Vykroj{u"V1"_s, {Obdlznik{5, 5, 0, 0}}, vykroje_J(R"({"dlzka": "820,5", "pozicia": " 1007 "})"), u"1007"_s, {}, PR_ZNACKA, false},
        Vykroj{u"V2"_s},  // no rectangle: not stored back
        Vykroj{u"V3"_s, {Obdlznik{0, 0, 1, 1}, Obdlznik{2, 2, 3, 3}}, vykroje_J("{}"), {}, u"x"_s, PR_BEZ, true}};
    const base::Json j = order::vykroje::na_json(v, u"obj-105 - plechy.dxf"_s, u"abc"_s);
    EXPECT_EQ(j["zdroj"].dump(), vykroje_J(R"({"sha1": "abc", "nazov": "obj-105 - plechy.dxf"})").dump());
    const QByteArray text = QByteArray::fromStdString(j.dump(2));
    const std::vector<Vykroj> spat = z_json(text);
    ASSERT_EQ(spat.size(), 2u);
    EXPECT_EQ(spat[0], (Vykroj{u"V1"_s, {Obdlznik{0, 0, 5, 5}}, vykroje_J(R"({"pozicia": "1007", "dlzka": 820.5})"), u"1007"_s, {},
                               PR_ZNACKA, false}));
    EXPECT_EQ(spat[1], v[2]);

    for (const char* zle : {"", "nie je JSON", "[1, 2]", R"({"v": 2, "diely": [{"id": "a", "obdlzniky": [[0,0,1,1]]}]})",
                            R"({"diely": [{"id": "a", "obdlzniky": [[0,0,1,1]]}]})",
                            R"({"v": true, "diely": [{"id": "a", "obdlzniky": [[0,0,1,1]]}]})",
                            R"({"v": 1, "diely": false})", R"({"v": 1, "diely": {"id": "a"}})", R"({"v": 1})"})
        EXPECT_TRUE(z_json(QByteArray(zle)).empty()) << zle;
    EXPECT_EQ(z_json(QByteArray(R"({"v": 1.0, "diely": [{"id": "a", "obdlzniky": [[0,0,1,1]]}]})")).size(), 1u);

    // Damaged entries are skipped, the others read in stored order.
    const std::vector<Vykroj> c = z_json(vykroje_J(R"({"v": 1, "diely": [
        {"id": "prvy", "obdlzniky": [[0, 0, 1, 1]]},
        {"obdlzniky": [[0, 0, 1, 1]]},
        {"id": "prazdny", "obdlzniky": []},
        {"id": "tri", "obdlzniky": [[0, 0, 1]]},
        {"id": "text", "obdlzniky": [[0, 0, 1, 1]], "hlavicka": "pozicia 7"},
        {"id": "nekonecny", "obdlzniky": [["inf", 0, 1, 1]]},
        {"id": "treti", "obdlzniky": [[0, 0, 1, 1]]}]})"));
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].id, u"prvy"_s);
    EXPECT_EQ(c[1].id, u"treti"_s);
    EXPECT_EQ(c[1].riadok_kluc, QString());
    EXPECT_FALSE(c[1].potvrdene);
}

TEST(VykrojZaznam, ContentKeyOfTheDrawingFile) {
    QTemporaryDir tmp;
    auto zapis = [&](const QString& meno, const QByteArray& obsah) {
        QFile f(tmp.path() + QLatin1Char('/') + meno);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obsah);
        return f.fileName();
    };
    // FIPS 180 test vectors, and 3 000 000 bytes "a" (three blocks) by Python's hashlib.
    EXPECT_EQ(kluc_zdroja(zapis(u"prazdny.dxf"_s, {})), u"da39a3ee5e6b4b0d3255bfef95601890afd80709"_s);
    EXPECT_EQ(kluc_zdroja(zapis(u"abc.dxf"_s, "abc")), u"a9993e364706816aba3e25717850c26c9cd0d89d"_s);
    const QByteArray velky(3000000, 'a');
    EXPECT_EQ(kluc_zdroja(zapis(u"velky.dxf"_s, velky)), u"e8935af087fafce14bf157d50ab992c861688ffa"_s);
    QDir(tmp.path()).mkpath(u"ina"_s);
    EXPECT_EQ(kluc_zdroja(zapis(u"ina/kopia s iným menom.DXF"_s, velky)), u"e8935af087fafce14bf157d50ab992c861688ffa"_s);
    EXPECT_THROW(kluc_zdroja(tmp.path() + u"/nie je.dxf"_s), std::exception);
}

TEST(VykrojZaznam, ConstantsAndPluralWords) {
    EXPECT_EQ(_HRANY_TYPY(), (QStringList{u"LINE"_s, u"ARC"_s, u"CIRCLE"_s, u"ELLIPSE"_s, u"LWPOLYLINE"_s, u"POLYLINE"_s, u"SPLINE"_s}));
    EXPECT_EQ(_KLUCE_HLAVICKY(), (QStringList{u"pozicia"_s, u"profil"_s, u"pocet"_s, u"akost"_s, u"dlzka"_s, u"mierka"_s, u"plech_t"_s}));
    const std::vector<std::pair<QString, QString>> tipy(_TIPY().begin(), _TIPY().end());
    EXPECT_EQ(tipy, (std::vector<std::pair<QString, QString>>{{u"tekla"_s, u"Tekla výkresy delí program sám"_s},
                                                              {u"bocad"_s, u"Bocad výkresy delí program sám"_s},
                                                              {u"hicad"_s, u"HiCAD výkresy delí program sám"_s}}));
    const std::vector<std::pair<QString, QString>> znacky(ZNACKA_STAVU().begin(), ZNACKA_STAVU().end());
    EXPECT_EQ(znacky, (std::vector<std::pair<QString, QString>>{{u"ok"_s, u"✓"_s}, {u"pozor"_s, u"⚠"_s}, {u"chyba"_s, u"✗"_s}}));
    EXPECT_EQ(PR_BEZ, u"bez_tabulky"_s);
    EXPECT_EQ(TOL_HRANA_MM, 0.6);
    EXPECT_EQ(order::vykroje::TOL_DLZKA, 1.0);

    const struct {
        int n;
        const char* ciar;
        const char* pohlad;
    } slova[] = {{0, "čiary", "pohľady"}, {1, "čiaru", "pohľad"}, {3, "čiary", "pohľady"}, {4, "čiary", "pohľady"},
                 {5, "čiar", "pohľadov"}, {7, "čiar", "pohľadov"}, {21, "čiar", "pohľadov"}};
    for (const auto& s : slova) {
        EXPECT_EQ(_ciar(s.n), base::to_q(s.ciar)) << s.n;
        EXPECT_EQ(_pohlad(s.n), base::to_q(s.pohlad)) << s.n;
    }
    Vysledok r = diel(u"1"_s, 1, 1);
    r.info << u"poznámka"_s;
    EXPECT_EQ(stav_vysledku(r), u"chyba"_s);
    r.kontrola.clear();
    EXPECT_EQ(stav_vysledku(r), u"pozor"_s);
    r.varovania.clear();
    EXPECT_EQ(stav_vysledku(r), u"ok"_s);
    EXPECT_FALSE(je_z_vykroja(r));
    r.vykroj = QString();
    EXPECT_FALSE(je_z_vykroja(r));
    r.vykroj = u"V1"_s;
    EXPECT_TRUE(je_z_vykroja(r));
}

// ---------------------------------------------------------------------------
// All cut-outs of a drawing

namespace {

// A sheet of three plates side by side (squares of 100 at x = 0, 200, 400).
QString list_troch(const QString& priecinok, const QString& meno = QStringLiteral("list.dxf")) {
    VzorkaVykresu v;
    v.doc().header().set("$INSUNITS", 4LL);
    for (double x : {0.0, 200.0, 400.0}) stvorec(v.model(), x, 0, 100);
    const QString p = priecinok + QLatin1Char('/') + meno;
    v.uloz(p);
    return p;
}

Vykroj vk(const char* id, double x0) { return Vykroj{base::to_q(id), {Obdlznik{x0 - 5, -5, x0 + 105, 105}}}; }

}  // namespace

TEST(SpracujVykroje, PositionsMadeUniqueAcrossTheDrawing) {
    QTemporaryDir tmp;
    const QString p = list_troch(tmp.path());
    auto c = std::make_shared<Citac>();
    order::ZmenaSusedov sus(susedia_s_citacom(c));
    auto precitaj = [&](std::vector<QStringList> pozicie, const std::vector<Vykroj>& v) {
        c->odpovede.clear();
        c->videne.clear();
        for (const QStringList& ps : pozicie) {
            Zoznam z;
            for (const QString& q : ps) z.push_back(diel(q));
            c->odpovede.push_back(z);
        }
        c->odpovede.push_back({});
        return spracuj_vykroje(p, v, Riadky{});
    };
    const std::vector<Vykroj> tri{vk("V1", 0), vk("V2", 200), vk("V3", 400)};
    auto pozicie = [](const Zoznam& z) {
        QStringList l;
        for (const Vysledok& r : z) l << r.pozicia;
        return l;
    };
    // The position that comes again is the part's error, not a warning.
    auto posledne = [](const Vysledok& r) { return r.kontrola.isEmpty() ? QString() : r.kontrola.back(); };

    Zoznam z = precitaj({{u"1007"_s}, {u"1007"_s}, {u"1007"_s}}, tri);
    EXPECT_EQ(pozicie(z), (QStringList{u"1007"_s, u"1007-2"_s, u"1007-3"_s}));
    EXPECT_EQ(posledne(z[1]), u"Pozícia 1007 už je vo výkroji V1 — tento diel má pozíciu 1007-2 (zrkadlový pár? uprav pozíciu a počet)."_s);
    EXPECT_EQ(posledne(z[2]), u"Pozícia 1007 už je vo výkroji V1 — tento diel má pozíciu 1007-3 (zrkadlový pár? uprav pozíciu a počet)."_s);
    EXPECT_EQ(z[0].vykroj, u"V1"_s);
    EXPECT_EQ(z[2].vykroj, u"V3"_s);

    z = precitaj({{u"1007"_s}, {u"1007"_s}, {u"1007-2"_s}}, tri);
    EXPECT_EQ(pozicie(z), (QStringList{u"1007"_s, u"1007-2"_s, u"1007-2-2"_s}));
    EXPECT_EQ(posledne(z[2]),
              u"Pozícia 1007-2 už je vo výkroji V2 — tento diel má pozíciu 1007-2-2 (zrkadlový pár? uprav pozíciu a počet)."_s);

    // Two records of one cut-out; case and blanks count.
    z = precitaj({{u"A"_s, u"A"_s}, {u"a"_s, u"A "_s}}, {vk("V1", 0), vk("V2", 200)});
    EXPECT_EQ(pozicie(z), (QStringList{u"A"_s, u"A-2"_s, u"a"_s, u"A "_s}));
    EXPECT_TRUE(posledne(z[1]).startsWith(u"Pozícia A už je vo výkroji V1 —"_s));
    EXPECT_FALSE(posledne(z[2]).startsWith(u"Pozícia"_s));

    // Every cut-out reads only its own rectangle: the four edges of its plate.
    for (const Citanie& r : c->videne) EXPECT_EQ(r.ciar, 4);

    // The dictionary form is read first; a damaged one stops the call before any reading.
    c->videne.clear();
    z = spracuj_vykroje(p, std::vector<VykrojAleboSlovnik>{vk("V1", 0), na_dict(vk("V2", 200))}, Riadky{});
    EXPECT_EQ(z.size(), 2u);
    EXPECT_EQ(z[1].vykroj, u"V2"_s);
    c->videne.clear();
    EXPECT_THROW(spracuj_vykroje(p, std::vector<VykrojAleboSlovnik>{vk("V1", 0), vykroje_J(R"({"obdlzniky": []})")}, Riadky{}),
                 std::exception);
    EXPECT_TRUE(c->videne.empty());

    // No cut-out: nothing is opened; a missing drawing ends the call.
    EXPECT_TRUE(spracuj_vykroje(tmp.path() + u"/nie je.dxf"_s, std::vector<Vykroj>{}).empty());
    EXPECT_THROW(spracuj_vykroje(tmp.path() + u"/nie je.dxf"_s, tri, Riadky{}), std::exception);

    // A cut-out that cannot be read gives its error record, which takes part in the numbering.
    z = precitaj({{u"list-V1"_s}}, {Vykroj{u"V1"_s}, Vykroj{u"V1"_s}});
    EXPECT_EQ(pozicie(z), (QStringList{u"list-V1"_s, u"list-V1-2"_s}));
    EXPECT_EQ(z[0].kontrola, QStringList{TEXT_BEZ_OBDLZNIKA});
}

TEST(SpracujVykroje, TableRowsReadOnceFromAFreshCopy) {
    QTemporaryDir tmp;
    VzorkaVykresu v;
    v.doc().header().set("$INSUNITS", 4LL);
    stvorec(v.model(), 0, 0, 100);
    stvorec(v.model(), 200, 0, 100);
    // A label row of the second plate in its margin; the cut-out of the first
    // must not take it when the rows are known.
    const QString p = tmp.path() + u"/list.dxf"_s;
    v.uloz(p);
    auto c = std::make_shared<Citac>();
    int citane = 0;
    order::ZmenaSusedov sus(susedia_s_citacom(c, [&](order::Susedia& s) {
        s.stitky_plechov = [&](const flat::plochy::Texty&) {
            ++citane;
            return std::vector<order::Stitok>{};
        };
    }));
    c->odpovede = {{diel(u"1"_s)}};
    spracuj_vykroje(p, std::vector<Vykroj>{vk("V1", 0), vk("V2", 200)});
    // The row reading asks the label reader once for the drawing (its own
    // reading), and each cut-out once more for its signs of several parts.
    EXPECT_EQ(citane, 1 + 2);
    citane = 0;
    spracuj_vykroje(p, std::vector<Vykroj>{vk("V1", 0), vk("V2", 200)}, Riadky{});
    EXPECT_EQ(citane, 2);
}

// ---------------------------------------------------------------------------
// A sheet of two plates at 1 : 10, from its part rows to the cut-out readings

namespace {

// Plate 1006 (PL10*120, 1320 long) drawn 132 × 12 at the origin and plate
// 1007 (PL8*80, 500 long) drawn 50 × 8 at x = 200, each with its ZORVAND
// label below; a grid table POS / PROFIL / KS / AKOSŤ / DĹŽKA far above.
// `v_bloku` puts the whole sheet into one block inserted at the origin.
QString list_dvoch(const QString& cesta, bool v_bloku) {
    VzorkaVykresu v;
    v.doc().header().set("$INSUNITS", 4LL);
    dxf::entities::BaseLayout& m = v_bloku ? v.blok(u"LIST"_s) : v.model();
    auto obdlznik = [&](double x0, double a, double b) {
        H(m, x0, 0, x0 + a, 0), H(m, x0 + a, 0, x0 + a, b), H(m, x0 + a, b, x0, b), H(m, x0, b, x0, 0);
    };
    obdlznik(0, 132, 12);
    obdlznik(200, 50, 8);
    T(m, u"36x P10x120-1320"_s, 40, -6);
    T(m, u"1006"_s, 40, -9);
    T(m, u"2x P8x80-500"_s, 210, -6);
    T(m, u"1007"_s, 210, -9);
    const double x[] = {0, 20, 50, 65, 85};
    const char* hlava[] = {"POS", "PROFIL", "KS", "AKOSŤ", "DĹŽKA"};
    const char* riadky[2][5] = {{"1006", "PL10*120", "36", "S355J2", "1320"}, {"1007", "PL8*80", "2", "S235JR", "500"}};
    for (int i = 0; i < 5; ++i) T(m, base::to_q(hlava[i]), x[i], 200);
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 5; ++i) T(m, base::to_q(riadky[r][i]), x[i], 195 - 5 * r);
    if (v_bloku) v.vloz(v.model(), u"LIST"_s);
    v.uloz(cesta);
    return cesta;
}

}  // namespace

TEST(ListDvochPlechov, RowsProposalsAndReadingsOfItsCutOuts) {
    QTemporaryDir tmp;
    // The label reader (a neighbour) gives the labels whose text it is given.
    order::Stitok a{u"36x P10x120-1320"_s, 40, -6, 2.5, u"1006"_s, 36, u"S355J2"_s, {}, 0, 10, 120, 1320, 10.0};
    order::Stitok b{u"2x P8x80-500"_s, 210, -6, 2.5, u"1007"_s, 2, u"S235JR"_s, {}, 0, 8, 80, 500, 10.0};
    auto c = std::make_shared<Citac>();
    order::ZmenaSusedov sus(susedia_s_citacom(c, [&](order::Susedia& s) {
        s.stitky_plechov = [a, b](const flat::plochy::Texty& tx) {
            std::vector<order::Stitok> out;
            for (const order::Stitok& st : {a, b})
                if (std::any_of(tx.begin(), tx.end(),
                                [&](const flat::plochy::TextovyZaznam& t) { return t.text == st.t; }))
                    out.push_back(st);
            return out;
        };
    }));
    for (const bool v_bloku : {false, true}) {
        SCOPED_TRACE(v_bloku ? "in one block" : "in model space");
        const QString p = list_dvoch(tmp.path() + (v_bloku ? u"/blok.dxf"_s : u"/list.dxf"_s), v_bloku);
        auto doc = ddl::cerstvy_doc(p);
        const Riadky rows = order::tabulky_dxf::riadky_tabuliek(*doc, p);
        ASSERT_EQ(rows.size(), 2u);
        const struct {
            const char* znacka;
            const char* profil;
            int pocet;
            const char* akost;
            double dlzka;
        } ocak[] = {{"1006", "PL10*120", 36, "S355J2", 1320}, {"1007", "PL8*80", 2, "S235JR", 500}};
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(rows[i].znacka, base::to_q(ocak[i].znacka));
            EXPECT_EQ(rows[i].profil, base::to_q(ocak[i].profil));
            EXPECT_EQ(rows[i].pocet, ocak[i].pocet);
            EXPECT_EQ(rows[i].akost, base::to_q(ocak[i].akost));
            EXPECT_EQ(rows[i].dlzka, ocak[i].dlzka);
            EXPECT_TRUE(rows[i].poznamky.isEmpty()) << rows[i].poznamky.join(u"; "_s).toStdString();
            if (v_bloku) {
                // The label readers see the texts of model space only: the rows are the table's.
                EXPECT_EQ(rows[i].zdroj, u"tabuľka"_s);
                EXPECT_FALSE(rows[i].mierka);
            } else {
                EXPECT_EQ(rows[i].mierka, 10.0);
                EXPECT_TRUE(rows[i].zdroj.startsWith(u"tabuľka + štítok ZORVAND"_s)) << rows[i].zdroj.toStdString();
            }
        }

        // Each cut-out is proposed its own plate's row: a table row merged with
        // a label, anchored in the window, counts as a mark.
        std::vector<Vykroj> v{Vykroj{u"V1"_s, {Obdlznik{-2, -2, 134, 14}}}, Vykroj{u"V2"_s, {Obdlznik{198, -2, 252, 10}}}};
        // Held in a block, no mark text stands in the window and nothing is
        // proposed: every row is offered and the user picks the row.
        for (size_t i = 0; i < 2; ++i) {
            const order::tabulky_dxf::Navrh n = navrh_pre_vykroj(*doc, v[i], rows);
            if (v_bloku) {
                EXPECT_EQ(n.riadok, nullptr);
                EXPECT_EQ(n.stav, u"nic"_s);
                EXPECT_EQ(n.kandidati, (std::vector<const RiadokTabulky*>{&rows[0], &rows[1]}));
                v[i].priradenie = PR_UZIVATEL;
            } else {
                EXPECT_EQ(n.riadok, &rows[i]) << n.dovod.toStdString();
                EXPECT_EQ(n.priradenie, PR_ZNACKA);
                EXPECT_EQ(n.stav, u"ok"_s);
                EXPECT_EQ(n.dovod, u"Značka „"_s + base::to_q(ocak[i].znacka) + u"“ je vo výkroji."_s);
                v[i].priradenie = n.priradenie;
            }
            v[i].hlavicka = hlavicka_z_riadka(rows[i]);
            v[i].riadok_kluc = rows[i].znacka;
        }
        EXPECT_EQ(v[0].hlavicka.dump(),
                  vykroje_J(v_bloku ? R"({"pozicia": "1006", "profil": "PL10*120", "pocet": 36, "akost": "S355J2", "dlzka": 1320.0})"
                            : R"({"pozicia": "1006", "profil": "PL10*120", "pocet": 36, "akost": "S355J2", "dlzka": 1320.0, "mierka": 10.0})")
                      .dump());

        // Each reading gets its row's header and label scale and sees only its plate's four edges.
        c->videne.clear();
        c->odpovede = {{diel(u"1006"_s)}, {diel(u"1007"_s)}};
        const Zoznam z = spracuj_vykroje(p, v, rows);
        ASSERT_EQ(z.size(), 2u);
        EXPECT_EQ(z[0].pozicia, u"1006"_s);
        EXPECT_EQ(z[0].vykroj, u"V1"_s);
        EXPECT_EQ(z[1].pozicia, u"1007"_s);
        EXPECT_EQ(z[1].vykroj, u"V2"_s);
        ASSERT_GE(c->videne.size(), 2u);
        for (const Citanie& r : c->videne) EXPECT_EQ(r.ciar, 4);
        ASSERT_TRUE(c->videne.front().hlavicka);
        EXPECT_EQ(c->videne.front().hlavicka->profil, u"PL10*120"_s);
        EXPECT_EQ(c->videne.front().hlavicka->dlzka, 1320.0);
        if (v_bloku) EXPECT_FALSE(c->videne.front().mierka_stitku);
        else EXPECT_EQ(c->videne.front().mierka_stitku, 10.0);
        ASSERT_TRUE(c->videne.back().hlavicka);
        EXPECT_EQ(c->videne.back().hlavicka->profil, u"PL8*80"_s);
    }
}

// ---------------------------------------------------------------------------
// Preview registrations

TEST(RegistraciaVykrojov, EntriesUnderTheFinalPositions) {
    QTemporaryDir tmp;
    const QString p = list_troch(tmp.path());
    auto c = std::make_shared<Citac>();
    std::vector<bool> hlavicka_pri_otoceni;
    order::ZmenaSusedov sus(susedia_s_citacom(c, [&](order::Susedia& s) {
        s.otoc_zvisly = [&](dxf::entities::Document& d, double) {
            const std::any* a = d.attr(ddl::VLB_HLAVICKA);
            hlavicka_pri_otoceni.push_back(a && a->has_value());
        };
    }));
    Vysledok zrk = diel(u"1007"_s);
    zrk.zrkadlo.pozicia = u"1008"_s;
    c->odpovede = {{zrk}, {diel(u"1007"_s)}, {diel(u"2000"_s)}};
    Vykroj v2 = vk("V2", 200);
    v2.priradenie = PR_BEZ;
    const Zoznam z = spracuj_vykroje(p, std::vector<Vykroj>{vk("V1", 0), v2, vk("V3", 400)}, Riadky{});
    ASSERT_EQ(z.size(), 3u);
    for (const char* q : {"1007", "1008", "1007-2", "2000"}) EXPECT_TRUE(ma_vyrez(p, base::to_q(q))) << q;
    EXPECT_FALSE(ma_vyrez(p, u"9"_s));
    EXPECT_FALSE(ma_vyrez(tmp.path() + u"/nie je.dxf"_s, u"1007"_s));

    // The first holder of 1007 keeps its own cut-out; the suffixed part shows its own.
    auto x_ciar = [](const std::shared_ptr<dxf::entities::Document>& d) {
        double x = 1e9;
        for (const dxf::entities::Entity* e : d->modelspace().query("LINE"))
            x = std::min(x, e->dxf().get_vec3("start").x);
        return x;
    };
    std::shared_ptr<dxf::entities::Document> d = kresba_vyrezu(p, u"1007"_s);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->modelspace().query("LINE").size(), 4u);
    EXPECT_EQ(x_ciar(d), 0.0);
    EXPECT_EQ(x_ciar(kresba_vyrezu(p, u"1008"_s)), 0.0);
    EXPECT_EQ(x_ciar(kresba_vyrezu(p, u"1007-2"_s)), 200.0);
    // The rebuild of a cut-out read without a row sets no header before turning.
    hlavicka_pri_otoceni.clear();
    kresba_vyrezu(p, u"1007-2"_s);
    Vykroj v4 = vk("V4", 400);
    v4.hlavicka = vykroje_J(R"({"profil": "PL10*100"})");
    c->odpovede = {{diel(u"3000"_s)}};
    cti_vyrez(p, v4, {std::nullopt, Riadky{}});
    kresba_vyrezu(p, u"3000"_s);
    // A header given to the reading counts for the rebuild as it did for the reading.
    Vykroj v5 = vk("V5", 400);
    v5.priradenie = PR_BEZ;
    c->odpovede = {{diel(u"4000"_s)}};
    cti_vyrez(p, v5, {vykroje_J(R"({"profil": "PL10*100"})"), Riadky{}});
    kresba_vyrezu(p, u"4000"_s);
    EXPECT_EQ(hlavicka_pri_otoceni, (std::vector<bool>{false, true, true}));

    // The preview's own table finds the cut-out entries, and the field entries
    // of the sheet reader otherwise.
    drawing::obrazok_originalu::Susedia prev;
    int polia = 0;
    prev.kresba_pola = [&](const QString&, const QString&) {
        ++polia;
        return std::shared_ptr<dxf::entities::Document>();
    };
    pripoj(prev);
    EXPECT_TRUE(prev.ma_vyrez(p, u"1007"_s));
    EXPECT_TRUE(prev.kresba_pola(p, u"1007"_s));
    EXPECT_FALSE(prev.kresba_pola(p, u"9"_s));
    EXPECT_EQ(polia, 1);

    // A sheet-field entry is no cut-out entry; dropping takes the cut-out entries only.
    const ddl::Kluc k = ddl::kluc(p);
    flat::plochy::POLIA_KRESBA().set(k, u"P1"_s, flat::plochy::PoleKresby{});
    flat::plochy::POLIA_KRESBA().set(k, u"P2"_s, flat::plochy::PoleKresby{});
    EXPECT_FALSE(ma_vyrez(p, u"P1"_s));
    EXPECT_EQ(odregistruj(p), 6);
    EXPECT_FALSE(ma_vyrez(p, u"1007"_s));
    EXPECT_TRUE(flat::plochy::POLIA_KRESBA().get(k, u"P1"_s));
    EXPECT_TRUE(flat::plochy::POLIA_KRESBA().get(k, u"P2"_s));
    EXPECT_EQ(odregistruj(p), 0);
    EXPECT_EQ(odregistruj(tmp.path() + u"/nie je.dxf"_s), 0);

    // A file saved again has a new key: its old entries are no longer found.
    c->odpovede = {{diel(u"1007"_s)}};
    cti_vyrez(p, vk("V1", 0), {std::nullopt, Riadky{}});
    EXPECT_TRUE(ma_vyrez(p, u"1007"_s));
    const QFileInfo fi(p);
    utimbuf t{fi.lastModified().toSecsSinceEpoch() + 10, fi.lastModified().toSecsSinceEpoch() + 10};
    ASSERT_EQ(utime(p.toLocal8Bit().constData(), &t), 0);
    EXPECT_FALSE(ma_vyrez(p, u"1007"_s));
    // A reading without registration, and a refused cut-out, register nothing.
    c->odpovede = {{diel(u"5000"_s)}};
    MoznostiCitania bez{std::nullopt, Riadky{}, false};
    cti_vyrez(p, vk("V1", 0), bez);
    EXPECT_FALSE(ma_vyrez(p, u"5000"_s));
    cti_vyrez(p, Vykroj{u"V9"_s, {}, vykroje_J(R"({"pozicia": "6000"})")}, {std::nullopt, Riadky{}});
    EXPECT_FALSE(ma_vyrez(p, u"6000"_s));
    odregistruj(p);
}

// ---------------------------------------------------------------------------
// Merge with the automatic parts

namespace {

Vysledok vykroje_A(const char* poz, bool chyba = false) { return diel(base::to_q(poz), chyba ? 1 : 0); }
Vysledok vykroje_V(const char* poz, bool chyba = false) {
    Vysledok r = diel(base::to_q(poz), chyba ? 1 : 0);
    r.vykroj = u"V"_s;
    return r;
}
QStringList poz_zdroj(const Zoznam& z) {
    QStringList l;
    for (const Vysledok& r : z)
        l << r.pozicia + (je_z_vykroja(r) ? u"*"_s : QString()) +
                 (r.kontrola.value(0).startsWith(ODSTRANENY_AUTOMATICKY) ? u"!"_s : QString());
    return l;
}
QStringList vykroje_L(std::initializer_list<const char*> c) {
    QStringList l;
    for (const char* s : c) l << base::to_q(s);
    return l;
}

}  // namespace

TEST(ZlucVykroje, MergesAndTheirSummaries) {
    const struct {
        const char* nazov;
        Zoznam a, v;
        bool ponechat;
        QStringList vysledok;
        Suhrn suhrn;
    } pripady[] = {
        {"failed B replaced", {vykroje_A("A"), vykroje_A("B", true), vykroje_A("C")}, {vykroje_V("B"), vykroje_V("D")}, true, vykroje_L({"A", "B*", "C", "D*"}),
         Suhrn{2, vykroje_L({"B"}), vykroje_L({"D"}), {}, vykroje_L({"A", "C"})}},
        {"failed E dropped", {vykroje_A("A"), vykroje_A("E", true)}, {vykroje_V("D")}, true, vykroje_L({"A", "D*"}), Suhrn{1, {}, vykroje_L({"D"}), vykroje_L({"E"}), vykroje_L({"A"})}},
        {"every cut-out failed", {vykroje_A("A"), vykroje_A("E", true)}, {vykroje_V("D", true)}, true, vykroje_L({"A", "E", "D*"}),
         Suhrn{1, {}, vykroje_L({"D"}), {}, vykroje_L({"A", "E"})}},
        {"second automatic P", {vykroje_A("P"), vykroje_A("Q"), vykroje_A("P")}, {vykroje_V("P")}, true, vykroje_L({"P*", "Q"}), Suhrn{1, vykroje_L({"P"}), {}, vykroje_L({"P"}), vykroje_L({"Q"})}},
        {"two cut-out P", {vykroje_A("P")}, {vykroje_V("P"), vykroje_V("P")}, true, vykroje_L({"P*", "P*"}), Suhrn{2, vykroje_L({"P"}), {}, {}, {}}},
        {"automatic not kept", {vykroje_A("A"), vykroje_A("B"), vykroje_A("C", true)}, {vykroje_V("B")}, false, vykroje_L({"B*"}), Suhrn{1, vykroje_L({"B"}), {}, vykroje_L({"A", "C"}), {}}},
        {"no cut-outs", {vykroje_A("A"), vykroje_A("B", true)}, {}, false, vykroje_L({"A", "B"}), Suhrn{0, {}, {}, {}, vykroje_L({"A", "B"})}},
    };
    for (const auto& p : pripady) {
        const auto [z, s] = zluc_so_suhrnom(p.a, p.v, p.ponechat);
        EXPECT_EQ(poz_zdroj(z), p.vysledok) << p.nazov;
        EXPECT_EQ(s, p.suhrn) << p.nazov;
        EXPECT_EQ(poz_zdroj(zluc(p.a, p.v, p.ponechat)), p.vysledok) << p.nazov;
    }
    // The driver's merge of the same cases: a dropped part whose position no
    // record writes stays, with its error (!).
    const QStringList bez_straty[] = {vykroje_L({"A", "B*", "C", "D*"}),
                                      vykroje_L({"A", "D*", "E!"}),
                                      vykroje_L({"A", "E", "D*"}),
                                      vykroje_L({"P*", "Q"}),
                                      vykroje_L({"P*", "P*"}),
                                      vykroje_L({"B*", "A!", "C!"}),
                                      vykroje_L({"A", "B"})};
    static_assert(std::size(bez_straty) == std::size(pripady));
    for (size_t i = 0; i < std::size(pripady); ++i)
        EXPECT_EQ(poz_zdroj(zluc_bez_straty(pripady[i].a, pripady[i].v, pripady[i].ponechat)), bez_straty[i])
            << pripady[i].nazov;
    // The second automatic P is named on the cut-out record that writes P.
    const Zoznam p2 = zluc_bez_straty({vykroje_A("P"), vykroje_A("Q"), vykroje_A("P")}, {vykroje_V("P")});
    EXPECT_TRUE(
        p2[0].info.contains(ODSTRANENY_AUTOMATICKY +
                            u"P nahradený týmto dielom z výkroja (Výkroje: 1 diel "_s
                            u"(nahradili 1, pridané 0), odstránené nerozpoznané: 1, ponechané automatické: 1.)"_s))
        << p2[0].info.join(u"\n"_s).toStdString();
    const Zoznam a{vykroje_A("A"), vykroje_A("B")}, v{vykroje_V("B")};
    EXPECT_EQ(poz_zdroj(zluc(a, v, true, false)), vykroje_L({"B*"}));
    EXPECT_EQ(poz_zdroj(zluc(a, v, false, true)), vykroje_L({"A", "B*"}));

    EXPECT_EQ(suhrn_text(Suhrn{4, vykroje_L({"1", "2", "3"}), vykroje_L({"4"}), vykroje_L({"5"}), vykroje_L({"6", "7"})}),
              u"Výkroje: 4 diely (nahradili 3, pridané 1), odstránené nerozpoznané: 1, ponechané automatické: 2."_s);
    EXPECT_EQ(suhrn_text(Suhrn{0, {}, {}, {}, vykroje_L({"A", "B"})}),
              u"Výkroje: 0 diely (nahradili 0, pridané 0), odstránené nerozpoznané: 0, ponechané automatické: 2."_s);
    for (const auto& [n, slovo] : std::vector<std::pair<int, const char*>>{{1, "diel"}, {2, "diely"}, {4, "diely"}, {5, "dielov"}, {12, "dielov"}})
        EXPECT_TRUE(suhrn_text(Suhrn{n, {}, {}, {}, {}}).startsWith(u"Výkroje: "_s + QString::number(n) + u" "_s + base::to_q(slovo) + u" ("_s)) << n;

    // Rebuilt from the finished lists.
    EXPECT_EQ(suhrn_z_vysledkov({vykroje_A("X"), vykroje_A("X"), vykroje_A("Y"), vykroje_A("Q")}, {vykroje_V("Y"), vykroje_V("Y"), vykroje_A("Q"), vykroje_V("N")}),
              (Suhrn{3, vykroje_L({"Y"}), vykroje_L({"N"}), vykroje_L({"X", "X"}), vykroje_L({"Q"})}));
    // A second automatic record of a replaced position counts as removed in the
    // merge, but not in the rebuilt summary.
    const Zoznam pa{vykroje_A("P"), vykroje_A("Q"), vykroje_A("P")};
    const auto [zl, sh] = zluc_so_suhrnom(pa, {vykroje_V("P")});
    EXPECT_EQ(suhrn_z_vysledkov(pa, zl), (Suhrn{1, vykroje_L({"P"}), {}, {}, vykroje_L({"Q"})}));
    EXPECT_EQ(sh.odstranene, vykroje_L({"P"}));
}

// ---------------------------------------------------------------------------
// Checks over a set of cut-outs

TEST(SkontrolujSadu, RowsUsedTwiceScalesAndRowsWithoutCutOut) {
    auto vyk = [](const char* id, const char* riadok) { return Vykroj{base::to_q(id), {Obdlznik{0, 0, 1, 1}}, vykroje_J("{}"), base::to_q(riadok)}; };
    auto s_mierkou = [](const char* m) {
        Vysledok r = diel(u"x"_s);
        r.info << u"výkroj V (1 pohľad) — diel čítaný len z jeho obdĺžnikov"_s;
        if (*m) r.info << u"mierka 1 : "_s + base::to_q(m) + u" zadaná (štítok / používateľ)"_s;
        return r;
    };
    flat::plochy::RiadokTabulky r1{u"1007"_s, u"PL12*80"_s, 4};
    flat::plochy::RiadokTabulky r2{u"1008"_s, u"PL12*80"_s};
    flat::plochy::RiadokTabulky r3{u"1009"_s, {}, 0};
    flat::plochy::RiadokTabulky r4{u"1009"_s};

    EXPECT_TRUE(skontroluj_sadu({}, {}).empty());
    EXPECT_EQ(polozky(skontroluj_sadu({}, {}, Riadky{r1, r2, r3, r4})),
              (std::vector<std::pair<QString, QStringList>>{
                  {QString(), vykroje_L({"▢ riadok bez výkroja: 1007 (PL12*80, 4×)", "▢ riadok bez výkroja: 1008 (PL12*80)",
                                 "▢ riadok bez výkroja: 1009 (?)", "▢ riadok bez výkroja: 1009 (?)"})}}));

    // Three cut-outs of one row, scales 10 and 20 and a third without a record;
    // a cut-out of a row the table does not have; a failed cut-out claims its row.
    const std::vector<Vykroj> v{vyk("V1", "1007"), vyk("V2", "1007"), vyk("V3", "1007"), vyk("V4", "7777"), vyk("V5", "1008")};
    Vysledok zlyhany = diel(u"1008"_s, 1);
    const auto out = skontroluj_sadu(v, {s_mierkou("10"), s_mierkou("20"), s_mierkou(""), s_mierkou("10"), zlyhany}, Riadky{r1, r2, r3});
    const QString rozne = u"Výkroje toho istého riadka majú rôznu mierku."_s;
    EXPECT_EQ(polozky(out), (std::vector<std::pair<QString, QStringList>>{
                                {u"V2"_s, {u"Riadok už použitý vo V1."_s, rozne}},
                                {u"V3"_s, {u"Riadok už použitý vo V1."_s, rozne}},
                                {u"V1"_s, {rozne}},
                                {QString(), vykroje_L({"▢ riadok bez výkroja: 1009 (?)"})}}));
    // Equal notes, or a note and none: no scale warning.
    EXPECT_EQ(polozky(skontroluj_sadu({vyk("V1", "1"), vyk("V2", "1")}, {s_mierkou("12.5"), s_mierkou("12.5")})),
              (std::vector<std::pair<QString, QStringList>>{{u"V2"_s, {u"Riadok už použitý vo V1."_s}}}));
    EXPECT_EQ(polozky(skontroluj_sadu({vyk("V1", "1"), vyk("V2", "")}, {s_mierkou("10"), s_mierkou("20")}, Riadky{})),
              (std::vector<std::pair<QString, QStringList>>{}));
}

// ---------------------------------------------------------------------------
// Row proposal and header

TEST(NavrhVykroja, WindowTextHeightAndValues) {
    {
        // The height is taken over the whole drawing: index 2 of 4.
        auto doc = dxf::entities::Document::new_document();
        for (double h : {7.0, 2.0, 5.0, 3.5}) T(doc->modelspace(), u"x"_s, 500, 500, h);
        EXPECT_EQ(popis_vyrezu(*doc, Vykroj{u"V1"_s, {Obdlznik{0, 0, 10, 10}}}).vyska_pisma, 5.0);
    }
    {
        // Height 2.5, margin 20: the window is (-20, -20, 120, 120).
        auto doc = dxf::entities::Document::new_document();
        auto& m = doc->modelspace();
        stvorec(m, 0, 0, 100);
        T(m, u"320"_s, 50, 110), T(m, u"318,5"_s, 50, 115), T(m, u"0"_s, 50, 105), T(m, u"Pos. 3"_s, 50, 50);
        T(m, u"77"_s, 120, 50), T(m, u"88"_s, 120.01, 50);
        // Dimensions: midpoint in the margin (10), one of the value of a text
        // (320, listed once), one outside the window (30).
        m.add_linear_dim({110, 60, 0}, {105, 50, 0}, {115, 50, 0}, 0.0);
        m.add_linear_dim({0, 20, 0}, {-110, 10, 0}, {210, 10, 0}, 0.0);
        m.add_linear_dim({300, 60, 0}, {300, 50, 0}, {330, 50, 0}, 0.0);
        const Vykroj v{u"V1"_s, {Obdlznik{100, 100, 0, 0}}};
        const order::tabulky_dxf::Vyrez r = popis_vyrezu(*doc, v, {}, true, {Obdlznik{300, 0, 200, 100}});
        EXPECT_EQ(r.vyska_pisma, 2.5);
        EXPECT_EQ(r.obdlzniky, (std::vector<Obdlznik>{{0, 0, 100, 100}}));
        EXPECT_EQ(r.ine, (std::vector<Obdlznik>{{200, 0, 300, 100}}));
        EXPECT_EQ(r.hodnoty, (std::vector<double>{10, 77, 318.5, 320}));
        QStringList texty;
        for (const order::tabulky_dxf::TextVyrezu& t : r.texty) texty << t.text;
        EXPECT_EQ(texty, vykroje_L({"320", "318,5", "0", "Pos. 3", "77"}));
        ASSERT_EQ(r.texty.size(), 5u);
        EXPECT_EQ(r.texty[1], (order::tabulky_dxf::TextVyrezu{u"318,5"_s, 50, 115, 2.5}));
        EXPECT_EQ(r.profil, QString());
        EXPECT_FALSE(r.dlzka);
    }
    {
        // No text: height 2.5, margin 20; a midpoint on the widened border counts.
        auto doc = dxf::entities::Document::new_document();
        auto& m = doc->modelspace();
        m.add_linear_dim({119, 60, 0}, {118, 50, 0}, {122, 50, 0}, 0.0);
        m.add_linear_dim({125, 60, 0}, {120, 50, 0}, {123, 50, 0}, 0.0);
        const order::tabulky_dxf::Vyrez r = popis_vyrezu(*doc, Vykroj{u"V1"_s, {Obdlznik{0, 0, 100, 100}}});
        EXPECT_EQ(r.vyska_pisma, 2.5);
        EXPECT_EQ(r.hodnoty, (std::vector<double>{4}));
    }
}

TEST(NavrhVykroja, GeometryReadFromTheDrawingAlone) {
    QTemporaryDir tmp;
    const QString p = list_troch(tmp.path());
    auto c = std::make_shared<Citac>();
    order::ZmenaSusedov sus(susedia_s_citacom(c));
    auto doc = ddl::cerstvy_doc(p);
    Vysledok r = diel(u"1"_s);
    r.profil = u"IPE 200"_s;
    r.dlzka = 1250;
    c->odpovede = {{r}};
    const Vykroj v{u"V1"_s, {Obdlznik{-5, -5, 105, 105}}, vykroje_J(R"({"profil": "HEA 100", "dlzka": 3})"), u"k"_s, {}, PR_ZNACKA};
    order::tabulky_dxf::Vyrez x = popis_vyrezu(*doc, v, p);
    EXPECT_EQ(x.profil, u"IPE 200"_s);
    EXPECT_EQ(x.dlzka, 1250.0);
    // Read as a bare cut-out: no header reached the reader, nothing was registered.
    ASSERT_FALSE(c->videne.empty());
    EXPECT_FALSE(c->videne.front().hlavicka);
    EXPECT_FALSE(ma_vyrez(p, u"1"_s));
    r.dlzka = 0;
    c->odpovede = {{r}};
    EXPECT_FALSE(popis_vyrezu(*doc, v, p).dlzka);
    // No path, or geometry not asked for: nothing is read.
    c->videne.clear();
    x = popis_vyrezu(*doc, v, {}, true);
    EXPECT_EQ(x.profil, QString());
    x = popis_vyrezu(*doc, v, p, false);
    EXPECT_EQ(x.profil, QString());
    EXPECT_TRUE(c->videne.empty());
    // A failing reading leaves profile and length empty.
    c->pri_citani = [](dxf::entities::Document&) { throw base::ValueError(std::string("čítanie zlyhalo")); };
    x = popis_vyrezu(*doc, v, p);
    EXPECT_EQ(x.profil, QString());
    EXPECT_FALSE(x.dlzka);
    c->pri_citani = nullptr;

    // The proposal: a label anchored in the window gives the row.
    flat::plochy::RiadokTabulky stitok{u"9"_s, u"PL10*100"_s, 2};
    stitok.zdroj = u"štítok ZORVAND"_s;
    stitok.kotva = flat::plochy::Bod{50, 50};
    stitok.bbox = flat::plochy::Rozsah{40, 40, 60, 55};
    const std::vector<flat::plochy::RiadokTabulky> rows{flat::plochy::RiadokTabulky{u"7"_s, u"HEA 100"_s}, stitok};
    const order::tabulky_dxf::Navrh n = navrh_pre_vykroj(*doc, Vykroj{u"V1"_s, {Obdlznik{-5, -5, 105, 105}}}, rows, {}, false);
    EXPECT_EQ(n.riadok, &rows[1]);
    EXPECT_EQ(n.priradenie, PR_STITOK);
}

TEST(NavrhVykroja, HeaderFromTheChosenRow) {
    flat::plochy::RiadokTabulky r{u" 1007 "_s, u"PL10*120"_s, 2, u"S355"_s, 820.0, std::nullopt, 10.0};
    for (const char* zdroj : {"štítok ZORVAND", "hlavička Advance Steel", "tabuľka + štítok ZORVAND"}) {
        r.zdroj = base::to_q(zdroj);
        EXPECT_EQ(hlavicka_z_riadka(r).dump(),
                  vykroje_J(R"({"pozicia": "1007", "profil": "PL10*120", "pocet": 2, "akost": "S355", "dlzka": 820.0, "mierka": 10.0})").dump())
            << zdroj;
    }
    for (const char* zdroj : {"tabuľka", "popis vo výkrese", "kusovník", "nadpis TQZ", "Štítok"}) {
        r.zdroj = base::to_q(zdroj);
        EXPECT_FALSE(hlavicka_z_riadka(r).contains("mierka")) << zdroj;
    }
    flat::plochy::RiadokTabulky k{u"5"_s, u"IPE 200"_s, 0, u"  "_s};
    k.zdroj = u"tabuľka"_s;
    EXPECT_EQ(hlavicka_z_riadka(k).dump(), vykroje_J(R"({"pozicia": "5", "profil": "IPE 200"})").dump());
}

}  // namespace vykroje_test_cases
