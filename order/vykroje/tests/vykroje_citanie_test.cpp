// The reading of one cut-out: its header for the flat reader, the drawing
// units tested against the section, oversized dimension text, scaling, the
// preparation of the cut document, the choice among up to four readings,
// the refusals, the plate rebuilt from its outline and the finishing
// messages in their order.

#include <gtest/gtest.h>

#include <cmath>

#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "flat/plochy/susedia.hpp"
#include "order/susedia.hpp"
#include "order/vykroje/tests/vykroje_pomoc.hpp"
#include "order/vykroje/vykroje.hpp"
#include "order/vykroje/vykroje_detail.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace vykroje_citanie_test {

using namespace order::vykroje;
using namespace vykroje_test;

using drawing::testsupport::VzorkaVykresu;
namespace dd = drawing::diely;

namespace {

base::Json vykroje_citanie_J(const char* t) { return base::parse_json(t, false); }

// The default code 4 is millimetres, so a test that passes no argument starts from a drawing with
// nothing to convert, and a change of size must come from the step under test.
std::unique_ptr<dxf::entities::Document> vykroje_citanie_vykres(long long jednotky = 4) {
    auto d = dxf::entities::Document::new_document("R2010");
    d->header().set("$INSUNITS", jednotky);
    return d;
}

// Measures which factor was applied to a drawing: a line drawn from 0 to 10 ends at 254 after a
// conversion from inches. The search starts at 0, so a drawing without lines, or with line ends
// only at negative x, gives 0. Start points are not looked at. The const_cast only reaches the
// modelspace; the loop changes nothing.
double x_konca(const dxf::entities::Document& d) {
    double x = 0;
    for (const dxf::entities::Entity* e : const_cast<dxf::entities::Document&>(d).modelspace().query("LINE"))
        x = std::max(x, e->dxf().get_vec3("end").x);
    return x;
}

// A one-part sheet in a file: a plate square of 100 at the origin, and
// whatever the test adds.
QString vykres_dielu(const QString& priecinok, long long jednotky, const std::function<void(VzorkaVykresu&)>& pridaj = {},
                     const QString& meno = QStringLiteral("diel.dxf")) {
    VzorkaVykresu v;
    // The code goes into the header alone and the square is not converted, so code 1 with a side
    // of 100 means a square of 100 inches. The additions come after the square and before saving,
    // since the tests read the drawing back from disk.
    v.doc().header().set("$INSUNITS", jednotky);
    stvorec(v.model(), 0, 0, 100);
    if (pridaj) pridaj(v);
    // The name must differ for each drawing a test keeps in the same folder, because a second one
    // under the default name would take the place of the first.
    const QString p = priecinok + QLatin1Char('/') + meno;
    v.uloz(p);
    return p;
}

// Reaches 5 units past the square of 100 on each side, so that its four edges lie wholly inside.
// An edge must be held whole to count as part of the cut-out.
const Vykroj VK{QStringLiteral("V1"), {Obdlznik{-5, -5, 105, 105}}};

}  // namespace

// ---------------------------------------------------------------------------
// Preparation

TEST(PripravaVykroja, HeaderInTheFlatReadersNames) {
    // Covers several rules at once: blanks around values are trimmed, a sheet designation in the
    // profile becomes a thickness with the decimal comma understood (12,5 gives 12.5) and leaves
    // the profile unset, and the length is divided by the millimetres per drawing unit, here 1000
    // / 25.4 or about 39.37 inches.
    flat::plochy::Hlavicka h =
        _prepis(vykroje_citanie_J(
                    R"({"pozicia": " 7a ", "profil": "blech S = 12,5", "pocet": 3, "akost": " S235 ", "dlzka": 1000})"),
                25.4);
    EXPECT_EQ(h.pozicia, u"7a"_s);
    EXPECT_FALSE(h.profil);
    EXPECT_EQ(h.plech_t, 12.5);
    EXPECT_EQ(h.pocet, 3);
    EXPECT_EQ(h.pocet_z, true);
    EXPECT_EQ(h.material, u"S235"_s);
    EXPECT_EQ(h.dlzka, 1000 / 25.4);
    // A thickness given on its own wins over the one written in the profile, 10 against 12.5. A
    // unit of 0.0 must leave the length at 1000 instead of dividing by zero, and a missing unit
    // does the same in the next check.
    h = _prepis(vykroje_citanie_J(R"({"profil": "Blech s=12,5", "plech_t": 10, "dlzka": 1000})"), 0.0);
    EXPECT_EQ(h.plech_t, 10.0);
    EXPECT_EQ(h.dlzka, 1000.0);
    EXPECT_EQ(_prepis(vykroje_citanie_J(R"({"dlzka": 1000})"), std::nullopt).dlzka, 1000.0);
    // Once the header is cleaned, a zero count and blank texts count as not given. The fields stay
    // unset, so they cannot override what is read from the drawing.
    h = _prepis(_cista_hlavicka(vykroje_citanie_J(R"({"pocet": 0, "akost": "", "pozicia": "  ", "profil": "IPE200"})")), 1.0);
    EXPECT_FALSE(h.pocet || h.pocet_z || h.material || h.pozicia);
    // The profile is recognised with the help of the section tables, so its value is checked only
    // where they are present.
    if (!testsupport::data_dir().isEmpty()) {
        EXPECT_EQ(h.profil, u"IPE200"_s);
    }
    EXPECT_TRUE(_prepis(vykroje_citanie_J("{}"), 1.0).empty());
}

TEST(PripravaVykroja, UnitsTestedAgainstTheSection) {
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "the section tables are not at hand";
    // The scripted projection answers by the unit it is asked with: as drawn (1.0) or converted.
    struct Pripad {
        long long kod;
        const char* profil;
        // The two scripted answers, for the drawing as it stands and for the converted one. An
        // empty answer means that nothing could be compared, which differs from 0, where the
        // comparison was made and nothing agreed.
        std::optional<int> ako_je, prepocitane;
        double mm;
        const char* poznamka;
        bool kopia;
    };
    // With an inch code the drawing is converted unless the answer as drawn speaks against it: 2
    // against 0 keeps millimetres with a note, 2 against 2 keeps them silently, and two empty
    // answers convert on the code alone. Without a usable unit, as with codes 0 and 3, the burden
    // is reversed: only 0 as drawn together with agreement after conversion leads to inches.
    // Metres and centimetres without a known section follow the code, by 1000 and 10.
    const Pripad pripady[] = {
        {4, "IPE 200", 2, 0, 1.0, "", false},
        {1, "IPE 200", 0, 2, 25.4, "jednotky výkresu: palce ($INSUNITS = 1) — prepočítané na mm, prierez IPE 200 sedí", true},
        {1, "IPE 200", 2, 0, 1.0, "$INSUNITS = 1 (palce), ale prierez IPE 200 sedí v mm — výkres je v mm", false},
        {1, "IPE 200", std::nullopt, 1, 25.4, "jednotky výkresu: palce ($INSUNITS = 1) — prepočítané na mm, prierez IPE 200 sedí", true},
        {1, "IPE 200", 2, 2, 1.0, "", false},
        {1, "IPE 200", std::nullopt, std::nullopt, 25.4, "jednotky výkresu: palce ($INSUNITS = 1) — prepočítané na mm (bez kót na overenie)", true},
        {1, "IPE 200", 0, std::nullopt, 1.0, "", false},
        {0, "", std::nullopt, std::nullopt, 1.0, "", false},
        {0, "IPE 200", 0, 2, 25.4,
         "výkres bez jednotiek ($INSUNITS 0): prierez IPE 200 sedí až po prepočte z palcov (× 25,4) — prepočítané na mm", true},
        {0, "IPE 200", 1, std::nullopt, 1.0, "", false},
        {0, "IPE 200", std::nullopt, std::nullopt, 1.0, "", false},
        {6, "", std::nullopt, std::nullopt, 1000.0, "jednotky výkresu: m ($INSUNITS = 6) — prepočítané na mm", true},
        {5, "nieco", std::nullopt, std::nullopt, 10.0, "jednotky výkresu: cm ($INSUNITS = 5) — prepočítané na mm", true},
        {3, "IPE 200", 0, 2, 25.4,
         "výkres bez jednotiek ($INSUNITS 3): prierez IPE 200 sedí až po prepočte z palcov (× 25,4) — prepočítané na mm", true},
    };
    for (const Pripad& p : pripady) {
        order::Susedia s;
        s.prierez_sedi = [&](dxf::entities::Document&, const drawing::diery::Rez&, double jednotka) {
            // Comparing a double with 1.0 exactly is sound here, because the unit of a drawing
            // taken as it stands is the literal 1.0 and not a computed value.
            return jednotka == 1.0 ? p.ako_je : p.prepocitane;
        };
        order::ZmenaSusedov z(s);
        std::shared_ptr<dxf::entities::Document> d = vykroje_citanie_vykres(p.kod);
        H(d->modelspace(), 0, 0, 10, 0);
        int vyrobene = 0;
        // The second argument builds a second document on demand. Counting its calls shows that a
        // copy is made at most once, and the result may hand that copy back in place of the
        // original.
        const Jednotky j = _jednotky(d, [&] {
            ++vyrobene;
            auto c = vykroje_citanie_vykres(p.kod);
            H(c->modelspace(), 0, 0, 10, 0);
            return c;
        }, base::to_q(p.profil));
        const QString ako = QString::number(p.kod) + u" "_s + base::to_q(p.profil);
        EXPECT_EQ(j.mm, p.mm) << ako.toStdString();
        EXPECT_EQ(j.poznamka, base::to_q(p.poznamka)) << ako.toStdString();
        // Compares pointers: a converted result must be a different document, and an unconverted
        // one must be the very document passed in.
        EXPECT_EQ(j.doc != d, p.kopia) << ako.toStdString();
        // For example the line that ends at 10 must end at 254 after inches and at 10000 after
        // metres.
        EXPECT_EQ(x_konca(*j.doc), p.kopia ? 10 * p.mm : 10.0) << ako.toStdString();
        EXPECT_EQ(x_konca(*d), 10.0) << ako.toStdString();  // the cut as drawn is never touched
        EXPECT_LE(vyrobene, 1);
        // A millimetre drawing, or one with neither units nor a profile to test, has nothing to
        // decide, so no copy may be built for it.
        if (p.kod == 4 || (p.kod == 0 && !*p.profil)) {
            EXPECT_EQ(vyrobene, 0);
        }
    }
}

// The factor brings the median height of the numeric texts to 3 units. Five texts of 30 give 3 /
// 30 = 0.1. Heights 6, 10, 12 and 40 have the median (10 + 12) / 2 = 11 and give 3 / 11, so the
// single 40 does not pull the result. Height 8 is still accepted as it is, and two texts are too
// few to judge by.
TEST(PripravaVykroja, OversizedTextAndScaling) {
    const struct {
        std::vector<double> vysky;
        const char* poznamka;
        double f;
    } pripady[] = {
        {{30, 30, 30, 30, 30}, "písmo kót 30 jednotiek — výkroj zmenšený 0.1× (ako list v mm)", 0.1},
        {{8, 8, 8}, "", 1.0},
        {{30, 30}, "", 1.0},
        {{6, 10, 12, 40}, "písmo kót 11 jednotiek — výkroj zmenšený 0.272727× (ako list v mm)", 3.0 / 11.0},
    };
    for (const auto& p : pripady) {
        auto d = vykroje_citanie_vykres();
        H(d->modelspace(), 0, 0, 100, 0);
        for (double h : p.vysky) T(d->modelspace(), u"250"_s, 0, 0, h);
        // If this text were counted, the last row would have the heights 6, 10, 12, 40 and 50, a
        // median of 12 and a factor of 0.25 in place of 3 / 11.
        T(d->modelspace(), u"Pos. 1"_s, 0, 0, 50);  // no number: not counted
        const auto [poznamka, zlyhane] = _velke_pismo(*d);
        EXPECT_EQ(poznamka, base::to_q(p.poznamka));
        EXPECT_EQ(zlyhane, 0);
        EXPECT_DOUBLE_EQ(x_konca(*d), 100 * p.f);
        // The attribute marks a document that was reduced. It must be missing or empty when the
        // factor is 1, so both the pointer and its content are tested.
        const std::any* a = d->attr(dd::VLB_ZMENSENIE);
        EXPECT_EQ(a && a->has_value(), p.f != 1.0);
    }
    // An entity that cannot be transformed is deleted and counted.
    auto d = vykroje_citanie_vykres();
    H(d->modelspace(), 0, 0, 10, 0);
    d->modelspace().new_entity("3DSOLID");
    // The failure does not stop the scaling: the line is still doubled from 10 to 20. An entity
    // left behind at its old size would mix two scales in one document.
    EXPECT_EQ(_skaluj(*d, 2.0), 1);
    EXPECT_TRUE(d->modelspace().query("3DSOLID").empty());
    EXPECT_EQ(x_konca(*d), 20.0);
}

TEST(PripravaVykroja, PreparedCutDocument) {
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "the section tables are not at hand";
    QTemporaryDir tmp;
    // An inch drawing whose section agrees only after conversion, at scale 1 : 10, turned by 2°.
    const QString palce = vykres_dielu(tmp.path(), 1, [](VzorkaVykresu& v) {
        // Lies at x from 300 to 400, beyond the right border of the cut-out at 105. The four edges
        // counted below prove that it was not taken along.
        stvorec(v.model(), 300, 0, 100);  // another part outside the cut-out
    });
    order::Susedia s;
    s.bod_entity = bod_entity;
    // Agreement is reported only for the converted drawing, which makes the preparation choose
    // inches.
    s.prierez_sedi = [](dxf::entities::Document&, const drawing::diery::Rez&, double j) {
        return std::optional<int>(j == 1.0 ? 0 : 2);
    };
    // These two only report a scale and an angle and leave the entities alone, so the coordinates
    // checked below show the unit conversion by itself.
    s.do_mierky_1_1 = [](dxf::entities::Document&) { return 10.0; };
    s.narovnaj = [](dxf::entities::Document&) { return 2.0; };
    {
        order::ZmenaSusedov z(s);
        const _Priprava t = _pripravit(palce, VK, vykroje_citanie_J(R"({"profil": "IPE 200"})"), Riadky{});
        EXPECT_EQ(t.druh == u"plochy"_s || t.druh == u"ine"_s, true);
        EXPECT_EQ(t.pocet_hran, 4);
        EXPECT_EQ(t.jedn.mm, 25.4);
        EXPECT_EQ(t.jedn.poznamka, u"jednotky výkresu: palce ($INSUNITS = 1) — prepočítané na mm, prierez IPE 200 sedí"_s);
        // A conversion from inches gives a warning to verify the sizes, while the scale read from
        // the dimensions is only a note. The two lists are kept apart because the finishing step
        // writes them into different fields of the record.
        EXPECT_EQ(t.upozornenia, QStringList{u"palcový výkres (jednotky $INSUNITS) — rozmery prepočítané na mm, overiť"_s});
        EXPECT_EQ(t.poznamky, QStringList{u"výkroj v mierke 1 : 10 (z kót) — čítaný v skutočnej veľkosti"_s});
        EXPECT_EQ(t.mierka_do_1_1, 10.0);
        EXPECT_EQ(t.narovnanie, 2.0);
        EXPECT_EQ(t.zmensenie, 1.0);
        ASSERT_TRUE(t.doc);
        EXPECT_EQ(t.doc->modelspace().query("LINE").size(), 4u);
        // The side of 100 inches times 25.4. The reported scale of 10 adds nothing here, since the
        // scripted step did not enlarge anything.
        EXPECT_DOUBLE_EQ(x_konca(*t.doc), 2540.0);
        // The cut is now at true size, so the reader must find scale 1 on the document. With 10
        // left there the sizes could be multiplied a second time.
        EXPECT_EQ(std::any_cast<double>(*t.doc->attr(dd::VLB_MIERKA)), 1.0);
    }
    // A millimetre drawing under an inch code, with oversized dimension text:
    // the units note and the reduction note joined.
    const QString velke = vykres_dielu(tmp.path(), 1, [](VzorkaVykresu& v) {
        // Five numeric texts of height 30 lie inside the cut-out, enough for the median rule, and
        // give the factor 3 / 30 = 0.1.
        for (int i = 0; i < 5; ++i) T(v.model(), u"100"_s, 20 + i, 50, 30);
    }, u"velke.dxf"_s);
    s.prierez_sedi = [](dxf::entities::Document&, const drawing::diery::Rez&, double j) {
        // The answers are swapped: the section agrees as drawn, so the inch code is overruled and
        // no inch warning may appear.
        return std::optional<int>(j == 1.0 ? 2 : 0);
    };
    s.do_mierky_1_1 = nullptr;
    s.narovnaj = nullptr;
    {
        order::ZmenaSusedov z(s);
        const _Priprava t = _pripravit(velke, VK, vykroje_citanie_J(R"({"profil": "IPE 200"})"), Riadky{});
        EXPECT_EQ(t.jedn.mm, 1.0);
        // Both notes share one field, the units first and the reduction after it, joined by a
        // semicolon.
        EXPECT_EQ(t.jedn.poznamka, u"$INSUNITS = 1 (palce), ale prierez IPE 200 sedí v mm — výkres je v mm; " u"písmo kót 30 jednotiek — výkroj zmenšený 0.1× (ako list v mm)"_s);
        EXPECT_EQ(t.zmensenie, 0.1);
        EXPECT_TRUE(t.upozornenia.isEmpty());
        EXPECT_TRUE(t.poznamky.isEmpty());
        // The square's side of 100 reduced by 0.1, with no conversion from inches on top.
        EXPECT_DOUBLE_EQ(x_konca(*t.doc), 10.0);
    }
    // A sheet split into fields is never reduced.
    s.polia_listu = [](const QString&, dxf::entities::Document&, const flat::plochy::Jedn&) {
        // Returning a value at all, even an empty set of facts, is what makes the sheet count as
        // one divided into fields.
        return std::optional<order::FaktyListu>(order::FaktyListu{});
    };
    {
        order::ZmenaSusedov z(s);
        // The same path was prepared just above without fields, so remembered results have to be
        // dropped before the new answer can take effect. They are dropped again at the end of the
        // block so that this answer does not reach later preparations.
        vycisti_cache();
        const _Priprava t = _pripravit(velke, VK, vykroje_citanie_J(R"({"profil": "IPE 200"})"), Riadky{});
        EXPECT_TRUE(t.stat.list);
        EXPECT_EQ(t.zmensenie, 1.0);
        EXPECT_EQ(t.jedn.poznamka, u"$INSUNITS = 1 (palce), ale prierez IPE 200 sedí v mm — výkres je v mm"_s);
        vycisti_cache();
    }
    // A metre drawing with an entity that cannot be scaled, and one whose test fails.
    const QString metre = vykres_dielu(tmp.path(), 6, [](VzorkaVykresu& v) {
        // The two extra entities fail at different stages. The point fails when its position is
        // asked for, during the selection. The solid is given a position inside the cut-out, so it
        // is selected and fails only when it is scaled by 1000.
        v.model().new_entity("3DSOLID");
        v.model().add_point({50, 50, 0});
    }, u"metre.dxf"_s);
    order::Susedia s2;
    s2.bod_entity = [](const dxf::entities::Entity& e) -> std::optional<flat::plochy::Bod> {
        if (e.dxftype() == "POINT") throw base::ValueError(std::string("bod sa nedá určiť"));
        if (e.dxftype() == "3DSOLID") return flat::plochy::Bod{50, 50};
        return bod_entity(e);
    };
    {
        order::ZmenaSusedov z(s2);
        const _Priprava t = _pripravit(metre, VK, vykroje_citanie_J("{}"), Riadky{});
        EXPECT_EQ(t.jedn.mm, 1000.0);
        // Each stage counts its own losses and words them differently, so a user can tell an
        // entity that was never judged from one that was dropped while converting.
        EXPECT_EQ(t.upozornenia, (QStringList{u"1 entít výkroja sa nedalo posúdiť — vynechané, diel môže byť neúplný"_s,
                                              u"1 entít výkroja sa nedalo prepočítať — vynechané, diel môže byť neúplný"_s}));
        EXPECT_TRUE(t.doc->modelspace().query("3DSOLID").empty());
        EXPECT_DOUBLE_EQ(x_konca(*t.doc), 100000.0);
    }
    // Drawings the automatic readers divide themselves: nothing is cut.
    order::Susedia b;
    // The answer about the kind of sheet ends the preparation early. The document pointer stays
    // null, so code that uses the result has to look at the refusal before it touches the
    // document.
    b.druh_listu = [](const QString&) { return u"bocad"_s; };
    {
        order::ZmenaSusedov z(b);
        const _Priprava t = _pripravit(palce, VK, vykroje_citanie_J("{}"));
        EXPECT_EQ(t.druh, u"bocad"_s);
        EXPECT_EQ(t.nepodporovany, TIP_BOCAD);
        EXPECT_FALSE(t.doc);
        EXPECT_TRUE(t.riadky.empty());
        EXPECT_FALSE(t.stat.list);
        EXPECT_EQ(t.pocet_hran, 0);
    }
}

TEST(PripravaVykroja, RowTextsLeftOutOnlyWhenTheHeaderGivesTheSection) {
    QTemporaryDir tmp;
    // The text stands at 20, 20, inside the box of the table row from 10, 10 to 60, 30, and so
    // belongs to that row rather than to the part.
    const QString p = vykres_dielu(tmp.path(), 4, [](VzorkaVykresu& v) { T(v.model(), u"2x PL10*100"_s, 20, 20); });
    flat::plochy::RiadokTabulky r{u"1"_s, u"PL10*100"_s};
    r.bbox = flat::plochy::Rozsah{10, 10, 60, 30};
    order::Susedia s;
    s.bod_entity = bod_entity;
    order::ZmenaSusedov z(s);
    const struct {
        const char* hlavicka;
        QString priradenie;
        // Texts left in the cut. The row's text goes when the header gives a profile or a sheet
        // thickness. It stays when the cut-out is assigned to no row, even though a profile is
        // given, and when the header has only a position, because then the text may be the sole
        // source of the section.
        std::size_t textov;
    } pripady[] = {{R"({"profil": "PL10*100"})", PR_STITOK, 0}, {R"({"plech_t": 10})", QString(), 0},
                   {R"({"profil": "PL10*100"})", PR_BEZ, 1}, {R"({"pozicia": "1"})", PR_STITOK, 1}};
    for (const auto& c : pripady) {
        Vykroj v = VK;
        v.priradenie = c.priradenie;
        const _Priprava t = _pripravit(p, v, vykroje_citanie_J(c.hlavicka), Riadky{r});
        EXPECT_EQ(t.doc->modelspace().query("TEXT").size(), c.textov) << c.hlavicka;
        // The rows are handed on unchanged whether or not their texts were removed.
        EXPECT_EQ(t.riadky, Riadky{r});
    }
    // Given as an empty list: nothing read, nothing removed.
    const _Priprava t = _pripravit(p, VK, vykroje_citanie_J(R"({"profil": "PL10*100"})"), Riadky{});
    EXPECT_EQ(t.doc->modelspace().query("TEXT").size(), 1u);
}

// ---------------------------------------------------------------------------
// Reading

TEST(CitanieVykroja, ReadingsChosenByScore) {
    struct Pripad {
        const char* nazov;
        // Each pair holds the number of errors and the number of warnings of one reading. The
        // readings are listed in the order they are asked for, so a row without a late reading
        // simply ends sooner.
        std::vector<std::pair<int, int>> skore;  // plain, chain, late, late with chain; (-1, -1): no record
        bool mierka;
        // The switches expected at each reading, chain first and late second. The length of the
        // list also fixes how many readings are made.
        std::vector<std::pair<bool, bool>> citania;
        int vybrane;  // the reading taken, -1 none
    };
    // Errors weigh more than warnings: 1 error with 5 warnings beats 3 errors with 1 warning. With
    // equal errors fewer warnings win, so (0, 1) beats (0, 3). A complete tie keeps the reading
    // already held. The chain reading is tried after errors or an empty result, not for warnings
    // alone, and late readings need a given scale.
    const Pripad pripady[] = {
        {"equal errors keep the plain reading", {{2, 0}, {2, 0}}, false, {{false, false}, {true, false}}, 0},
        {"fewer errors win", {{3, 1}, {1, 5}}, false, {{false, false}, {true, false}}, 1},
        {"clean late reading ends the search", {{0, 2}, {0, 0}}, true, {{false, false}, {false, true}}, 1},
        {"no retry without a given scale", {{0, 2}}, false, {{false, false}}, 0},
        {"four readings", {{2, 0}, {1, 0}, {0, 3}, {0, 1}}, true, {{false, false}, {true, false}, {false, true}, {true, true}}, 3},
        {"a tie keeps the current reading", {{2, 0}, {1, 0}, {1, 0}, {1, 0}}, true,
         {{false, false}, {true, false}, {false, true}, {true, true}}, 1},
        {"clean at once", {{0, 0}}, true, {{false, false}}, 0},
        // A reading without a record failed: the other readings are tried.
        {"empty plain reading", {{-1, -1}, {0, 1}}, false, {{false, false}, {true, false}}, 1},
        {"no reading gives a record", {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}, true,
         {{false, false}, {true, false}, {false, true}, {true, true}}, -1},
    };
    for (const Pripad& p : pripady) {
        auto c = std::make_shared<Citac>();
        for (size_t i = 0; i < p.skore.size(); ++i) {
            // The marker -1 becomes an empty answer, a reading that ran and found nothing, as
            // opposed to a record with errors in it.
            if (p.skore[i].first < 0) {
                c->odpovede.push_back({});
                continue;
            }
            // The index serves as the position, so the position in the result tells which reading
            // was taken.
            Vysledok r = diel(QString::number(i), p.skore[i].first, p.skore[i].second);
            c->odpovede.push_back({r});
        }
        order::ZmenaSusedov z(susedia_s_citacom(c));
        auto d = vykroje_citanie_vykres();
        // This attribute is what allows the late readings. Without it the same scores lead to
        // fewer attempts, as the row without a given scale shows.
        if (p.mierka) d->set_attr(dd::VLB_MIERKA_STITKU, 10.0);
        const Zoznam rs = _citaj(u"x.dxf"_s, *d, flat::plochy::Jedn{}, vykroje_citanie_J("{}"));
        std::vector<std::pair<bool, bool>> citania;
        for (const Citanie& v : c->videne) citania.emplace_back(v.retaz, v.neskoro);
        EXPECT_EQ(citania, p.citania) << p.nazov;
        if (p.vybrane < 0) {
            EXPECT_TRUE(rs.empty()) << p.nazov;
        } else {
            ASSERT_EQ(rs.size(), 1u) << p.nazov;
            EXPECT_EQ(rs[0].pozicia, QString::number(p.vybrane)) << p.nazov;
        }
        // Both switches live on the document and are turned on for single readings. They must be
        // back at false even when the chosen reading was made with them on, or the next use of the
        // document would inherit them.
        EXPECT_FALSE(std::any_cast<bool>(*d->attr(dd::VLB_RETAZ)));
        EXPECT_FALSE(std::any_cast<bool>(*d->attr(dd::VLB_MIERKA_NESKORO)));
    }
    // A reader that fails: the error passes, the document's switches end off.
    auto c = std::make_shared<Citac>();
    // The single error in the plain answer is needed: it makes the search go on to the chain
    // reading, and only there does the scripted reader throw. The error therefore leaves while the
    // switch is on, which is the case the checks after it are about.
    c->odpovede = {{diel(u"0"_s, 1)}};
    c->pri_citani = [&](dxf::entities::Document& d) {
        if (std::any_cast<bool>(*d.attr(dd::VLB_RETAZ))) throw base::ValueError(std::string("čítanie zlyhalo"));
    };
    order::ZmenaSusedov z(susedia_s_citacom(c));
    auto d = vykroje_citanie_vykres();
    EXPECT_THROW(_citaj(u"x.dxf"_s, *d, flat::plochy::Jedn{}, vykroje_citanie_J("{}")), base::ValueError);
    EXPECT_FALSE(std::any_cast<bool>(*d->attr(dd::VLB_RETAZ)));
    EXPECT_FALSE(std::any_cast<bool>(*d->attr(dd::VLB_MIERKA_NESKORO)));
}

TEST(CitanieVykroja, RefusalsAndErrorRecords) {
    QTemporaryDir tmp;
    const QString p = vykres_dielu(tmp.path(), 4, {}, u"obj-105 - plechy.dxf"_s);
    auto c = std::make_shared<Citac>();
    c->odpovede = {{diel(u"1"_s)}};
    order::ZmenaSusedov z(susedia_s_citacom(c));
    // No header and an empty list of rows, so the records below depend only on the cut-out and the
    // file name.
    const MoznostiCitania bez_riadkov{std::nullopt, Riadky{}};

    // A cut-out without rectangles does not throw but gives one record that carries the reason.
    // Its position is the part of the file name before " - " followed by the cut-out's name, so
    // "obj-105 - plechy" and "3" give "obj-105-3". A count that is not given becomes 1.
    Zoznam rs = cti_vyrez(p, Vykroj{u"3"_s}, bez_riadkov);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].pozicia, u"obj-105-3"_s);
    EXPECT_EQ(rs[0].pocet, 1);
    EXPECT_EQ(rs[0].profil, QString());
    EXPECT_EQ(rs[0].dlzka, 0.0);
    EXPECT_EQ(rs[0].zdroj, u"plochý výkres"_s);
    EXPECT_EQ(rs[0].kontrola, QStringList{u"Výkroj nemá žiadny obdĺžnik."_s});
    EXPECT_EQ(rs[0].vykroj, u"3"_s);
    EXPECT_TRUE(rs[0].info.isEmpty() && rs[0].varovania.isEmpty());
    // The header's count read whole: one that is none writes 0 pieces.
    for (const auto& [pocet, cakane] :
         std::vector<std::pair<const char*, int>>{{R"("2.6")", 0}, {R"("3,0")", 3}, {"0", 0}}) {
        // The count is pasted in as raw JSON, so the first two cases bring their own quotes and
        // are texts, while the last is a number.
        const Vykroj v{u"3"_s, {}, vykroje_citanie_J((std::string(R"({"pozicia": "P7", "profil": "IPE 200", "pocet": )") + pocet + "}").c_str())};
        rs = cti_vyrez(p, v, bez_riadkov);
        EXPECT_EQ(rs[0].pocet, cakane) << pocet;
        EXPECT_EQ(rs[0].pozicia, u"P7"_s);
        EXPECT_EQ(rs[0].profil, u"IPE 200"_s);
    }
    // The header given to the call completes and overrides the stored one.
    MoznostiCitania m = bez_riadkov;
    m.hlavicka = vykroje_citanie_J(R"({"pozicia": "P9", "akost": "S355"})");
    // The headers are merged key by key: P9 replaces P7, and the count of 2, which the call does
    // not give, survives from the stored header.
    rs = cti_vyrez(p, Vykroj{u"3"_s, {}, vykroje_citanie_J(R"({"pozicia": "P7", "pocet": 2})")}, m);
    EXPECT_EQ(rs[0].pozicia, u"P9"_s);
    EXPECT_EQ(rs[0].pocet, 2);

    // Rectangles that hold no whole edge.
    rs = cti_vyrez(p, Vykroj{u"4"_s, {Obdlznik{20, 20, 80, 80}}}, bez_riadkov);
    EXPECT_EQ(rs[0].kontrola, QStringList{u"Vo výkroji nie je žiadna kresba dielu (0 čiar)."_s});
    EXPECT_EQ(rs[0].pozicia, u"obj-105-4"_s);
    // A stem with only blanks before " - " gives the whole stem.
    EXPECT_EQ(_pozicia_default(u"/a/b/   - x.y.dxf"_s, Vykroj{u"2"_s}), u"   - x.y-2"_s);
    EXPECT_EQ(_pozicia_default(u"C:/v/obj-105 - plechy - 2.DXF"_s, Vykroj{u"3"_s}), u"obj-105-3"_s);

    // Kinds the automatic readers divide themselves, as the driver answers
    // for the sheet: nothing is read.
    const QString tekla = vykres_dielu(tmp.path(), 4, {}, u"tekla.dxf"_s);
    {
        order::ZmenaSusedov zt(susedia_s_citacom(c, [tekla](order::Susedia& s) {
            // The answer depends on the path, so only this one drawing is refused and the other
            // one keeps its ordinary kind.
            s.druh_listu = [tekla](const QString& cesta) { return cesta == tekla ? u"tekla"_s : QString(); };
        }));
        rs = cti_vyrez(tekla, VK, bez_riadkov);
    }
    EXPECT_EQ(rs[0].kontrola,
              QStringList{u"Výkroje zatiaľ nie sú pre tento druh výkresu: Tekla výkresy delí program sám."_s});
    EXPECT_EQ(rs[0].pozicia, u"tekla-V1"_s);
    // Covers the earlier refusals as well: the same reader has been installed since the start of
    // the test, and none of the cases so far may have reached it.
    EXPECT_TRUE(c->videne.empty());

    // No reading gives a record: one error record says so.
    c->odpovede = {{}};
    rs = cti_vyrez(p, VK, bez_riadkov);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].kontrola, QStringList{u"Z výkroja sa nenačítal žiadny diel."_s});
    EXPECT_EQ(rs[0].vykroj, u"V1"_s);
    EXPECT_FALSE(ma_vyrez(p, u"obj-105-V1"_s));
    // An unreadable drawing is the caller's error.
    EXPECT_THROW(cti_vyrez(tmp.path() + u"/nie je.dxf"_s, VK, bez_riadkov), std::exception);
}

TEST(CitanieVykroja, HeaderAndScaleHandedToTheReader) {
    QTemporaryDir tmp;
    const QString p = vykres_dielu(tmp.path(), 4);
    const QString velke = vykres_dielu(tmp.path(), 4, [](VzorkaVykresu& v) {
        for (int i = 0; i < 5; ++i) T(v.model(), u"100"_s, 20 + i, 50, 30);
    }, u"velke.dxf"_s);
    // Two positions and two profiles inside one cut-out mark it as holding more than one part.
    const QString dva = vykres_dielu(tmp.path(), 4, [](VzorkaVykresu& v) {
        T(v.model(), u"Pos. 1"_s, 10, 10), T(v.model(), u"Pos. 2"_s, 10, 20);
        T(v.model(), u"IPE 200"_s, 10, 30), T(v.model(), u"HEA 100"_s, 10, 40);
    }, u"dva.dxf"_s);
    auto c = std::make_shared<Citac>();
    c->odpovede = {{diel(u"1"_s)}};
    order::ZmenaSusedov z(susedia_s_citacom(c));
    const MoznostiCitania m{std::nullopt, Riadky{}};
    // Returns what the reader saw at its first reading. The list is emptied first so that an
    // earlier call cannot answer for this one, and at(0) throws if the reader was not reached at
    // all.
    auto citaj = [&](const QString& path, const Vykroj& v) {
        c->videne.clear();
        cti_vyrez(path, v, m);
        return c->videne.at(0);
    };
    Vykroj v = VK;
    v.hlavicka = vykroje_citanie_J(R"({"pozicia": "1007", "profil": "PL10*100", "dlzka": 820, "mierka": 10})");
    Citanie r = citaj(p, v);
    ASSERT_TRUE(r.hlavicka);
    EXPECT_EQ(r.hlavicka->pozicia, u"1007"_s);
    EXPECT_EQ(r.hlavicka->dlzka, 820.0);
    // The scale from the header reaches the reader as the given scale, and this drawing was not
    // resized, so 10 stays 10.
    EXPECT_EQ(r.mierka_stitku, 10.0);
    // Shrunk by 0.1 for its oversized text: the given scale is 10 / 0.1.
    r = citaj(velke, v);
    EXPECT_DOUBLE_EQ(*r.mierka_stitku, 100.0);
    // Read without a row and without any header: no override.
    Vykroj bez = VK;
    bez.priradenie = PR_BEZ;
    r = citaj(p, bez);
    EXPECT_FALSE(r.hlavicka);
    EXPECT_FALSE(r.mierka_stitku);
    // A cut-out that shows two parts: neither the header nor the scale.
    if (!testsupport::data_dir().isEmpty()) {
        r = citaj(dva, v);
        EXPECT_FALSE(r.hlavicka);
        EXPECT_FALSE(r.mierka_stitku);
        const Zoznam rs = cti_vyrez(dva, v, m);
        ASSERT_EQ(rs.size(), 1u);
        EXPECT_EQ(rs[0].varovania.value(0),
                  u"Výkroj obsahuje viac dielov (1, 2) — hlavička z tabuľky sa nepoužila; vykroj každý diel zvlášť."_s);
    }
}

// ---------------------------------------------------------------------------
// Plate from its outline

TEST(CitanieVykroja, PlateRebuiltFromTheViewOutline) {
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "the section tables are not at hand";
    // Views are told apart by their one element's first value; their extents,
    // outlines and the scale each outline was measured with are scripted.
    struct Pohlad {
        // The view's extent is built as this value by a height of 1, so the number is directly the
        // area by which views are ordered. An empty outline stands for a view whose edges do not
        // close.
        double plocha;
        std::optional<std::pair<double, double>> obrys;
    };
    auto skus = [](const std::vector<Pohlad>& pohlady, const char* hlavicka, const _Priprava* t = nullptr,
                   std::vector<double>* mierky = nullptr) {
        flat::plochy::Susedia ps;
        ps.pohlady = [n = pohlady.size()](dxf::entities::Document&, const std::vector<flat::plochy::Kota>&) {
            std::vector<flat::plochy::Prvky> v;
            for (size_t i = 0; i < n; ++i) {
                // The index of the view is stored as the first coordinate of its only line. The
                // two functions below read it back to find the scripted data, so they do not
                // depend on the order in which the views are visited.
                v.push_back({flat::plochy::Prvok::L{double(i), 0, 0, 0}});
            }
            return v;
        };
        ps.rozsah = [pohlady](const flat::plochy::Prvky& p) {
            const double a = pohlady[size_t(p[0].ako<flat::plochy::PrvokL>()->x1)].plocha;
            return std::optional<flat::plochy::Rozsah>(flat::plochy::Rozsah{0, 0, a, 1});
        };
        flat::plochy::ZmenaSusedov zp(ps);
        order::Susedia s;
        s.obrys_z_prvkov = [pohlady, mierky](const flat::plochy::Prvky& p,
                                             double m) -> std::optional<order::ObrysPlechu> {
            // Recorded before the outline is looked up, so a view that does not close leaves its
            // scale here too.
            if (mierky) mierky->push_back(m);
            const auto& o = pohlady[size_t(p[0].ako<flat::plochy::PrvokL>()->x1)].obrys;
            if (!o) return std::nullopt;
            order::ObrysPlechu r;
            r.sirka = o->first;
            r.vyska = o->second;
            r.body = {drawing::diery::bod(0, 0, 0), drawing::diery::bod(o->first, 0, 0), drawing::diery::bod(o->first, o->second, 0),
                      drawing::diery::bod(0, o->second, 0)};
            r.diery = {{50, 60, 18}};
            return r;
        };
        order::ZmenaSusedov z(s);
        auto d = vykroje_citanie_vykres();
        // The reading to be replaced, with one error and one warning. If the rebuilding succeeds,
        // its error is gone but its position, count and grade are kept. If not, it comes back as
        // it was, which is why the checks below use one remaining error as the sign of an
        // unchanged record.
        Vysledok zly = diel(u"1007"_s, 1, 1);
        zly.akost = u"S355"_s;
        zly.pocet = 3;
        return _plech_z_obrysu(*d, flat::plochy::Jedn{}, vykroje_citanie_J(hlavicka), {zly}, t);
    };
    const char* riadok = R"({"profil": "PL10*120", "dlzka": 820, "mierka": 10})";
    // The outline differs from the row by 0.8 in length and 0.3 in width, close enough to be
    // accepted. The record then takes the drawn sizes, 820.8 and 120.3, and only the thickness of
    // 10 comes from the profile in the table.
    Zoznam rs = skus({{5, {{820.8, 120.3}}}}, riadok);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].profil, u"PL10*120.3"_s);
    EXPECT_EQ(rs[0].dlzka, 820.8);
    EXPECT_EQ(rs[0].h, 120.3);
    EXPECT_EQ(rs[0].b, 10.0);
    EXPECT_EQ(rs[0].tf, 10.0);
    EXPECT_EQ(rs[0].tw, 10.0);
    EXPECT_EQ(rs[0].kod, u"B"_s);
    EXPECT_EQ(rs[0].pozicia, u"1007"_s);
    EXPECT_EQ(rs[0].pocet, 3);
    EXPECT_EQ(rs[0].akost, u"S355"_s);
    EXPECT_EQ(rs[0].zdroj, u"plochý výkres"_s);
    EXPECT_TRUE(rs[0].kontrola.isEmpty() && rs[0].varovania.isEmpty());
    EXPECT_EQ(rs[0].info, QStringList{u"obrys priamo z hrán pohľadu (úsečky a oblúky) — rozmer sedí s riadkom tabuľky"_s});
    ASSERT_EQ(rs[0].diery.size(), 1u);
    EXPECT_EQ(rs[0].diery[0].plocha, u"v"_s);
    EXPECT_EQ(rs[0].diery[0].d, 18.0);
    // A length 1.2 away from the row is too far, so the faulty reading is kept. The limit itself
    // is included, as the next check shows with a difference of exactly 1.0 in both directions.
    EXPECT_TRUE(skus({{5, {{821.2, 120}}}}, riadok)[0].kontrola.size() == 1);
    EXPECT_EQ(skus({{5, {{821.0, 121.0}}}}, riadok)[0].dlzka, 821.0);  // exactly 1.0 still agrees
    // The outline may agree with the row the other way round, but it is not turned afterwards: its
    // width of 120 becomes the length and its height of 820 goes into the profile.
    rs = skus({{5, {{120.0, 820.0}}}}, riadok);
    EXPECT_EQ(rs[0].profil, u"PL10*820"_s);
    EXPECT_EQ(rs[0].dlzka, 120.0);
    // The larger view first; a view that does not close is skipped.
    EXPECT_EQ(skus({{5, {{820, 120}}}, {9, {{820.5, 120}}}}, riadok)[0].dlzka, 820.5);
    EXPECT_EQ(skus({{5, {{820, 120}}}, {9, std::nullopt}}, riadok)[0].dlzka, 820.0);
    // No scale, no plate section, no length: unchanged.
    for (const char* h : {R"({"profil": "PL10*120", "dlzka": 820})", R"({"profil": "IPE 200", "dlzka": 820, "mierka": 10})",
                          R"({"profil": "PL10*120", "mierka": 10})", R"({"dlzka": 820, "mierka": 10})"})
        EXPECT_EQ(skus({{5, {{820, 120}}}}, h)[0].kontrola.size(), 1u) << h;
    // Measured at the scale of the prepared cut: reduced by 0.5, enlarged from 1 : 4.
    std::vector<double> mierky;
    _Priprava t;
    t.zmensenie = 0.5;
    t.mierka_do_1_1 = 4.0;
    skus({{5, {{820, 120}}}}, riadok, &t, &mierky);
    // The scale of 10 in the row belongs to the drawing as it was. Reduced by 0.5 it becomes 10 /
    // 0.5 = 20, and the enlargement by 4 already made leaves 20 / 4 = 5. The comparison with a
    // list of one value also shows that the outline was measured once. Without a preparation the
    // scale stays at 10.
    EXPECT_EQ(mierky, std::vector<double>{5.0});
    mierky.clear();
    skus({{5, {{820, 120}}}}, riadok, nullptr, &mierky);
    EXPECT_EQ(mierky, std::vector<double>{10.0});
}

// ---------------------------------------------------------------------------
// Finishing

TEST(DokoncenieVykroja, MessagesInTheirOrder) {
    // No drawing is created at this path. Finishing needs it only for the default position, which
    // comes from "obj-105".
    const QString path = u"/z/obj-105 - plechy.dxf"_s;
    // Cleans the header as a real call would and finishes one record. The record is taken by value
    // because finishing changes the list in place, so one prepared record can serve several
    // checks.
    auto dokonci = [&](const Vykroj& v, const char* hlavicka, const _Priprava& t, Vysledok r) {
        Zoznam rs{std::move(r)};
        _dokonci(path, v, _cista_hlavicka(vykroje_citanie_J(hlavicka)), t, rs);
        return rs[0];
    };
    _Priprava t;
    t.poznamky << u"pozn. prípravy"_s;
    t.upozornenia << u"upoz. prípravy"_s;
    t.pretina = 4;
    Vykroj v{u"V1"_s, {Obdlznik{0, 0, 1, 1}, Obdlznik{2, 2, 3, 3}, Obdlznik{4, 4, 5, 5}}, vykroje_citanie_J("{}"), {}, {}, PR_GEOMETRIA};
    // The reader gave the file's own name as the position, which is replaced by the default one.
    // The length is 1.5 away from the 820 of the header, over the limit of 1.0.
    Vysledok r = diel(u"obj-105"_s, 0, 1, 821.5);
    r.info << u"výkres bez kót — mierka 1:10"_s;
    Vysledok f = dokonci(v, R"({"profil": "PL10*100", "dlzka": 820, "mierka": 12.5})", t, r);
    EXPECT_EQ(f.vykroj, u"V1"_s);
    EXPECT_EQ(f.pozicia, u"obj-105-V1"_s);
    // The cut-out's own line comes first, then the reader's notes, those of the preparation and
    // the given scale. The warnings follow the same idea: reader, preparation, lines cut by the
    // border, length, scale, and the request to confirm the row at the end. The comparison is on
    // whole lists, so a change of order fails as well.
    EXPECT_EQ(f.info, (QStringList{u"výkroj V1 (3 pohľady) — diel čítaný len z jeho obdĺžnikov"_s, u"výkres bez kót — mierka 1:10"_s,
                                   u"pozn. prípravy"_s, u"mierka 1 : 12.5 zadaná (štítok / používateľ)"_s}));
    EXPECT_EQ(f.varovania,
              (QStringList{u"varovanie 1"_s, u"upoz. prípravy"_s,
                           u"Okraj výkroja pretína 4 čiary dielu — nevzali sa, diel môže byť neúplný (chýbajúca diera, ukrojený koniec). " u"Obdĺžnik rozšír, nech celé pohľady ležia vo vnútri."_s,
                           u"Dĺžka z kresby 821,5 mm ≠ tabuľka 820 mm — platí kresba."_s, u"Mierka určená z dĺžky v tabuľke."_s,
                           u"Riadok priradený podľa profilu a dĺžky — potvrď."_s}));
    EXPECT_TRUE(f.kontrola.isEmpty());

    // Plural words and borders of the length check.
    _Priprava prazdna;
    const struct {
        int obdlznikov, pretina;
        double dlzka;
        const char* pohlad;
        const char* ciar;
        // Slovak has separate forms for one, for two to four and for five or more, so the rows use
        // 1, 2, 5 and 7, and the record above adds 3 and 4. The lengths are 0.4, 1.0 and 1.1 away
        // from 820, and only the last may warn. A count of 0 cut lines gives no message.
        bool dlzka_varuje;
    } slova[] = {{1, 1, 820.4, "1 pohľad", "1 čiaru", false}, {5, 7, 821.0, "5 pohľadov", "7 čiar", false},
                 {2, 0, 818.9, "2 pohľady", "", true}};
    for (const auto& s : slova) {
        Vykroj w{u"V2"_s, std::vector<Obdlznik>(size_t(s.obdlznikov), Obdlznik{0, 0, 1, 1}), vykroje_citanie_J("{}"), u"k"_s, {}, PR_ZNACKA};
        _Priprava tt;
        tt.pretina = s.pretina;
        const Vysledok x = dokonci(w, R"({"pozicia": "1", "dlzka": 820})", tt, diel(u"1"_s, 0, 0, s.dlzka));
        // Looked for at the end of the list, because a part without messages gets a summary line
        // ahead of it.
        EXPECT_EQ(x.info.value(x.info.size() - 1), u"výkroj V2 ("_s + base::to_q(s.pohlad) + u") — diel čítaný len z jeho obdĺžnikov"_s);
        EXPECT_EQ(x.varovania.join(u"|"_s).contains(u"pretína "_s + base::to_q(s.ciar) + u" dielu"_s), s.pretina != 0);
        EXPECT_EQ(x.varovania.join(u"|"_s).contains(u"Dĺžka z kresby"_s), s.dlzka_varuje) << s.dlzka;
    }

    // Several parts: only the first six names, and no further messages.
    _Priprava viac;
    // Eight names, so that the limit of six shows. The length of 700 is far from the 820 in the
    // header, yet neither the length nor the scale nor the row is mentioned: the header was not
    // used, so comparing with it would mislead. The warnings of the reader and the preparation
    // stay.
    viac.viac_dielov = QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s};
    viac.upozornenia << u"upoz."_s;
    f = dokonci(v, R"({"profil": "PL10*100", "dlzka": 820, "mierka": 10})", viac, diel(u"A"_s, 0, 1, 700));
    EXPECT_EQ(f.varovania, (QStringList{u"Výkroj obsahuje viac dielov (1, 2, 3, 4, 5, 6) — hlavička z tabuľky sa nepoužila; " u"vykroj každý diel zvlášť."_s,
                                        u"varovanie 1"_s, u"upoz."_s}));
    EXPECT_EQ(f.info, QStringList{u"výkroj V1 (3 pohľady) — diel čítaný len z jeho obdĺžnikov"_s});

    // The reader's errors: scale and profile messages first.
    Vysledok e = diel(u"1"_s);
    // The errors are entered with the scale first, yet the advice on the profile must come out
    // first. The advice is placed in front and the reader's own texts are kept after it, in their
    // order.
    e.kontrola << u"Nezistená mierka výkresu"_s << u"Profil XY nie je v tabuľke profilov"_s;
    f = dokonci(v, R"({"pozicia": "1"})", prazdna, e);
    EXPECT_EQ(f.kontrola, (QStringList{u"Profil nerozpoznaný — vyber riadok tabuľky alebo zadaj profil."_s,
                                       u"Nezistená mierka — zadaj mierku alebo vyber riadok s dĺžkou."_s, u"Nezistená mierka výkresu"_s,
                                       u"Profil XY nie je v tabuľke profilov"_s}));
    // The cut-out was assigned by profile and length, but with errors present the request to
    // confirm the row is left out.
    EXPECT_FALSE(f.varovania.join(QString()).contains(u"Riadok priradený"_s));

    // Assignment messages and the summary of a clean part.
    const struct {
        QString priradenie, riadok;
        const char* hlavicka;
        // A null pointer means something different here than in the two fields below: no warning
        // at all is expected, while for the notes it only means that they are not compared.
        const char* varovanie;
        const char* info_prva;
        const char* info_posledna;
    } priradenia[] = {
        {PR_BEZ, u"1007"_s, R"({"pozicia": "1007"})", "Bez riadka tabuľky — údaje (pozícia, počet, akosť) sú len z kresby / predpoklad, over.", nullptr, nullptr},
        {PR_ZNACKA, {}, R"({"akost": "S235"})", "Bez riadka tabuľky — údaje (pozícia, počet, akosť) sú len z kresby / predpoklad, over.", nullptr, nullptr},
        {PR_UZIVATEL, {}, R"({"pozicia": "P1"})", nullptr, "Diel načítaný z výkroja.", "údaje zadané používateľom"},
        {PR_UZIVATEL, u"p1"_s, R"({"pozicia": "P1"})", nullptr, "Diel načítaný z výkroja; údaje z riadku tabuľky (značka P1).", nullptr},
        {PR_ZNACKA, u"1007"_s, R"({"pocet": 2})", nullptr, "Diel načítaný z výkroja; údaje z riadku tabuľky (značka 1007).", nullptr},
    };
    for (const auto& p : priradenia) {
        Vykroj w{u"V3"_s, {Obdlznik{0, 0, 1, 1}}, vykroje_citanie_J("{}"), p.riadok, {}, p.priradenie};
        f = dokonci(w, p.hlavicka, prazdna, diel(u"x"_s));
        EXPECT_EQ(f.varovania, p.varovanie ? QStringList{base::to_q(p.varovanie)} : QStringList{}) << p.hlavicka;
        if (p.info_prva) {
            EXPECT_EQ(f.info.value(0), base::to_q(p.info_prva)) << p.hlavicka;
        }
        if (p.info_posledna) {
            EXPECT_EQ(f.info.value(f.info.size() - 1), base::to_q(p.info_posledna)) << p.hlavicka;
        }
    }
    // A position the reader took from the file name gives way to the default
    // one, unless the header has a position.
    EXPECT_EQ(dokonci(v, "{}", prazdna, diel(u"obj-105 - plechy"_s)).pozicia, u"obj-105-V1"_s);
    EXPECT_EQ(dokonci(v, R"({"pozicia": "7"})", prazdna, diel(u"obj-105"_s)).pozicia, u"obj-105"_s);
    EXPECT_EQ(dokonci(v, "{}", prazdna, diel(u"obj"_s)).pozicia, u"obj"_s);
    // A note that begins with a capital V, or no header length: no scale warning.
    Vysledok n = diel(u"1"_s);
    n.info << u"Výkres bez kót — mierka 1:10"_s;
    // The note is recognised by its exact beginning, with a lower case letter. The three checks
    // change one condition at a time, and the last one, with both met, shows that the warning can
    // appear for this record.
    EXPECT_FALSE(dokonci(v, R"({"dlzka": 1250})", prazdna, n).varovania.join(QString()).contains(u"Mierka určená"_s));
    n.info.back() = u"výkres bez kót — mierka 1:10"_s;
    EXPECT_FALSE(dokonci(v, R"({"pozicia": "1"})", prazdna, n).varovania.join(QString()).contains(u"Mierka určená"_s));
    EXPECT_TRUE(dokonci(v, R"({"dlzka": 1250})", prazdna, n).varovania.join(QString()).contains(u"Mierka určená"_s));
}

}  // namespace vykroje_citanie_test
