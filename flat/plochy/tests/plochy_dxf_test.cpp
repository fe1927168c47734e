// The flat-drawing reader's set-up: the per-drawing memory, the unit and
// bend tables, the shared patterns (spans checked against CPython's re on
// the same pattern strings) and the process-wide caches.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/prevod/prevod_detail.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/document.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "testsupport/qt_print.hpp"

namespace plochy_dxf_test {

using namespace flat;
using namespace flat::plochy;

namespace {

using namespace Qt::StringLiterals;

TEST(PlochyPamat, OneMemoryPerDocumentKeptOnTheDocument) {
    auto doc = dxf::entities::Document::new_document();
    Pamat& a = pamat(*doc);
    a.hrana_lw = std::optional<int>(18);
    Pamat& b = pamat(*doc);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(b.hrana_lw, std::optional<std::optional<int>>(18));
    // It is the value drawing input sees under the memory's name.
    EXPECT_EQ(drawing::diely::pamat_vykresu(*doc), &a);

    // A memory already on a document is taken, not made anew.
    auto iny = dxf::entities::Document::new_document();
    auto vlastna = std::make_shared<Pamat>();
    vlastna->list = true;
    iny->set_attr(drawing::diely::VLB_PAMAT, std::shared_ptr<drawing::diely::PamatVykresu>(vlastna));
    EXPECT_EQ(&pamat(*iny), vlastna.get());

    // A foreign value under the name is replaced by a memory.
    auto cudzi = dxf::entities::Document::new_document();
    cudzi->set_attr(drawing::diely::VLB_PAMAT, 7);
    EXPECT_TRUE(pamat(*cudzi).empty());
    EXPECT_NE(drawing::diely::pamat_vykresu(*cudzi), nullptr);

    // Without a document every call gives a fresh memory nobody keeps.
    auto p1 = _pamat_ptr(nullptr);
    p1->narovnany = 1.5;
    EXPECT_FALSE(_pamat_ptr(nullptr)->narovnany.has_value());
}

TEST(PlochyPamat, ClearForgetsEveryOwnersEntriesButTheDrawingsHistory) {
    auto doc = dxf::entities::Document::new_document();
    Pamat& p = pamat(*doc);
    EXPECT_TRUE(p.empty());
    p.hrana_lw = std::optional<int>();  // a stored none is a result
    EXPECT_FALSE(p.empty());
    EXPECT_TRUE(p.hrana_lw.has_value());
    EXPECT_FALSE(p.hrana_lw->has_value());
    p.bez_hrubok = BezHrubok();
    p.vzor[u"BORDER"_s] = u"os"_s;
    p.konce_odkazov[{u"0"_s, 7}].konce.insert({1.0, 2.0});
    p.texty_odkazov = std::vector<OdkazText>{};
    p.ine["kusovnik_adv"] = 3;
    p.narovnany = 0.5;
    p.otoceny = false;
    p.hrany_vrstiev[u"A"_s] = 18;
    p.list = true;
    p.bez_vrstvy = u"X"_s;
    p.clear();
    EXPECT_EQ(&pamat(*doc), &p);  // the same object, emptied
    // The history stays: the drawing is not straightened or turned twice.
    EXPECT_EQ(p.narovnany, 0.5);
    EXPECT_EQ(p.otoceny, false);
    p.narovnany.reset();
    p.otoceny.reset();
    EXPECT_TRUE(p.empty());
}

TEST(PlochyPamat, TheConvertersSecondLookKeepsTheDrawingsHistory) {
    // A drawing held in one block is exploded by the converter's second look,
    // which empties the memory; what the drawing went through stays.
    drawing::testsupport::VzorkaVykresu v;
    v.vloz(v.model(), u"B"_s);
    v.ciara(v.blok(u"B"_s), 0, 0, 100, 0);
    Pamat& p = pamat(v.doc());
    p.narovnany = 0.0022;
    p.otoceny = true;
    p.hrana_lw = std::optional<int>(25);
    std::optional<double> narovnany_pri_teste;
    std::optional<bool> otoceny_pri_teste;
    bool hrana_pri_teste = true;
    drawing::prevod::DiagnozaSluzby s;
    s.je_plochy = [&](dxf::entities::Document& d) {
        narovnany_pri_teste = pamat(d).narovnany;
        otoceny_pri_teste = pamat(d).otoceny;
        hrana_pri_teste = pamat(d).hrana_lw.has_value();
        return false;
    };
    s.plochy = [](const QString&) { return drawing::prevod::Zoznam{}; };
    drawing::prevod::bez_dielov(u"x.dxf"_s, v.doc(), s);
    EXPECT_EQ(narovnany_pri_teste, 0.0022);
    EXPECT_EQ(otoceny_pri_teste, true);
    EXPECT_FALSE(hrana_pri_teste);
}

TEST(PlochyNastavenie, UnitAndBendTables) {
    const std::map<int, double> mm{{1, 25.4}, {2, 304.8}, {4, 1.0}, {5, 10.0}, {6, 1000.0},
                                   {9, 0.0254}, {10, 914.4}, {13, 0.001}, {14, 100.0}};
    EXPECT_EQ(JEDNOTKY_MM(), mm);
    for (int k : {0, 3, 7, 8, 11, 12, 15, 16, 20}) EXPECT_EQ(JEDNOTKY_MM().count(k), 0u) << k;
    EXPECT_EQ(NAZVY_JEDNOTIEK().count(4), 0u);
    EXPECT_EQ(NAZVY_JEDNOTIEK().at(13), u"µm"_s);
    EXPECT_EQ(NAZVY_JEDNOTIEK().size(), 8u);
    EXPECT_EQ(_R_OHYBU().at(u"S235"_s).front().second, std::nullopt);
    EXPECT_EQ(_R_OHYBU().at(u"S355"_s).back(), (std::pair<double, std::optional<double>>{20, 50}));
    EXPECT_EQ(MIERKY.size(), 11u);
    EXPECT_EQ(HRUBA, 25);
}

struct Vzor {
    const base::py::Re& (*re)();
    const char* ano;
    const char* nie;
};

// Every pattern of the set-up: a text it finds (search) and one it does not.
TEST(PlochyNastavenie, EveryPatternFindsItsTextAndNotTheOther) {
    const Vzor vzory[] = {
        {_POPIS_DIERY_RE,
         "3\xc3\xb8"
         "23",
         "%%c23"},
        {_POPIS_DIERY_RE, "4 x D18", "4 x D 18"},
        {_NA_DIERU_RE, "M12", "M16x50"},
        {_KIBLO_PROFIL_RE, "L 60x60x6-60", "L 60x60x6-60 mm"},
        {_POCET_ZA_PROFILOM_RE, " - L=1200 mm - 2x", " - L=1200 mm"},
        {PROFIL_RE, "IPE 240 L=3450", "Anz. 2x"},
        {POZ_RE, "Pos. 5", "Positionierung"},
        {_UHOLNIK_BEZ_HRUBKY_RE, "L 60", "60"},
        {POCET_RE, "L 60x6 ......3x", "......3x100"},
        {POCET_RIADOK_RE, "Pos. 1\n 2x \nBlech", "2x6"},
        {_NADPIS_RE, "Pos. 12A\nzvysok", "Position"},
        {_PLECH_RE, "Blech 10", "Blechdicke"},
        {_ZVAROK_RE, "Schwei\xc3\x9fgruppe", "Gruppe"},
        {_WIE_RE, "1x wie gezeichnet", "wie gezeichnet"},
        {_SPIEGEL_RE, "1 Stk. spiegelbildlich", "spiegelbildlich"},
        {_CISLO_VYKRESU_RE, "AB123456", "AB12345"},
        {_ADV_POCET_RE, " 2 x ", "2 x 3"},
        {_ADV_POZ_RE, "A12b", "ABCD1"},
        {_ADV_AKOST_RE, "S355J2 - 1:20", "S355J2 1:20"},
        {_ADV_ZNACKA_RE, "BT-12-3", "B-12345"},
        {_ADV_MIERKA_RE, "HEB160 - 1 : 20", "HEB160 1:20"},
        {_ADV_OHYB_RE, "up 90\xc2\xb0", "up 90"},
        {_NADPIS_POZ_POHLADU, "POS. 12 (1:10)", "POS. 1234 (1:10)"},
        {_STITOK_PLECHU_RE, "P10-135x85-2ks, S355", "P10-135x85-2kss"},
        {_STITOK_PROFILU_RE, "2 x HEB160x1200", "2 x HEB160"},
        {_MIERKA_AKOST_RE, "1:20 S355", "1:20 s355 x"},
    };
    for (const Vzor& v : vzory) {
        EXPECT_TRUE(v.re().hladaj(base::to_q(v.ano))) << v.re().pattern().toStdString() << " / " << v.ano;
        EXPECT_FALSE(v.re().hladaj(base::to_q(v.nie))) << v.re().pattern().toStdString() << " / " << v.nie;
    }
    // A label of the second notation: its count, then a plate's designation
    // in any form the one reading of designations takes, stating thickness,
    // width and length.
    for (const char* ano : {"2 x P10x135-85", "2x Blech 10x135-85", "(2x) PL 10 / 135 - 85", "2x PL10x135x85 S235JR"})
        EXPECT_TRUE(_stitok_plechu2(base::to_q(ano)).hasMatch()) << ano;
    for (const char* nie : {"2 x P10x135", "2x PL12", "2x HEA200x85", "2x Blech 10x135"})
        EXPECT_FALSE(_stitok_plechu2(base::to_q(nie)).hasMatch()) << nie;
    // POCET_RE takes the count before a trailing multiplication sign.
    EXPECT_EQ(POCET_RE().search(u"Fl 100x6 .....3x"_s).captured(1), u"3"_s);
    // _NADPIS_RE's second group runs over later lines.
    EXPECT_EQ(_NADPIS_RE().match(u"pos.12A\nBlech t=10\n2x"_s).captured(2), u"Blech t=10\n2x"_s);
}

// Spans of the section pattern as CPython's re gives them (search).
TEST(PlochyNastavenie, SectionPatternSpansAgreeWithPythonRe) {
    const struct {
        const char* text;
        int zac, kon;  // -1: no match
    } pripady[] = {
        {"IPE 240 L=3450", 0, 7},       {"HEA200 - 1520", 0, 6},        {"hea 200", 0, 7},
        {"Rohr \xc3\x98" "48,3x2,6", 0, 14}, {"CHS \xc3\x98 60.3 x 4", 0, 14}, {"L 60x60x6", 0, 9},
        {"L-Stahl 120/80/10", 0, 17},   {"U-Profil UPN 200", 0, 16},    {"HE 300 A", 0, 8},
        {"HE300AA", 0, 7},              {"203x133x25 UB", 0, 13},       {"W 10x49", 0, 7},
        {"HSS 6x6x1/4", 0, 11},         {"PIPE 2-1/2 STD", 0, 14},      {"C 250x30", 0, 8},
        {"MC 310x74", 0, 9},            {"HI400-10-300*15", 0, 15},     {"ISMB 300", 0, 8},
        {"IPE A 200", 0, 9},            {"BH 400x200x8x12", 0, 15},     {"100 x 100 x 10", 0, 14},
        {"FL 100x6", 0, 8},             {"PL10*114", 0, 8},             {"Anz. 2x", -1, -1},
        {"POS 12", -1, -1},             {"1:5", -1, -1},                {"RO 48.3x2.6 (S235)", 0, 11},
        {"ROHR 76,1x2,9", 0, 13},       {"SHS70*4", 0, 7},              {"UB 305x165x40", 0, 13},
        {"Pl. 12", -1, -1},             {"TUBE 50X3", 0, 9},
    };
    for (const auto& p : pripady) {
        const QRegularExpressionMatch m = PROFIL_RE().search(base::to_q(p.text));
        SCOPED_TRACE(p.text);
        if (p.zac < 0) {
            EXPECT_FALSE(m.hasMatch());
            continue;
        }
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.capturedStart(0), p.zac);
        EXPECT_EQ(m.capturedEnd(0), p.kon);
    }
    const struct {
        const char* text;
        const char* pocet;  // "" no match
    } chvosty[] = {{" - L=1200 mm - 2x", "2"}, {" (3x)", "3"}, {" 12x ", "12"},
                   {" - 1200 - 2x", ""},        {" L 1200 2\xc3\x97", "2"}, {" - 1234x", ""}};
    for (const auto& c : chvosty) {
        const QRegularExpressionMatch m = _POCET_ZA_PROFILOM_RE().match(base::to_q(c.text));
        EXPECT_EQ(m.hasMatch() ? m.captured(1) : QString(), base::to_q(c.pocet)) << c.text;
    }
}

TEST(PlochyKese, EntriesByFileKeyAndPositionAndStaleKeysDropped) {
    MapaPoli<Rozsah> m;
    const drawing::diely::Kluc k1{u"/a/b.dxf"_s, 100, 5};
    const drawing::diely::Kluc k2{u"/a/b.dxf"_s, 120, 9};  // the same file changed
    const drawing::diely::Kluc ine{u"/a/c.dxf"_s, 100, 5};
    m.set(k1, u"1"_s, {0, 0, 1, 1});
    m.set(k1, u"2"_s, {0, 0, 2, 2});
    m.set(ine, u"1"_s, {0, 0, 3, 3});
    EXPECT_EQ(m.get(k1, u"2"_s), (Rozsah{0, 0, 2, 2}));
    EXPECT_FALSE(m.get(k1, u"3"_s).has_value());
    m.set(k2, u"1"_s, {0, 0, 4, 4});
    EXPECT_FALSE(m.get(k1, u"1"_s).has_value());  // the old key of the same path is gone
    EXPECT_TRUE(m.get(ine, u"1"_s).has_value());   // another file keeps its entries
    EXPECT_EQ(m.size(), 2u);
    m.zmen(k2, u"1"_s, [](Rozsah& r) { r.x1 = 8; });
    EXPECT_EQ(m.get(k2, u"1"_s)->x1, 8);
    EXPECT_TRUE(m.erase(ine, u"1"_s));
    EXPECT_FALSE(m.erase(ine, u"1"_s));
    EXPECT_EQ(m.size(), 1u);
}

}  // namespace

}  // namespace plochy_dxf_test
