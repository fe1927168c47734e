// The drawing's units against its dimensions, the control codes and
// invisible characters of its texts, and where an aligned TEXT stands,
// through the converter's command on sheets the test writes. Each sheet's
// truth is its own figures, written down here by hand.

#include <gtest/gtest.h>

#include <functional>

#include "app/tests/dxf2nc1_beh.hpp"
#include "app/tests/dxf2nc1_diely.hpp"
#include "base/text.hpp"
#include "dxf/tools/textlayout.hpp"
#include "order/tests/listy_plochych.hpp"

namespace dxf2nc1_jednotky_texty_test {

namespace {

using namespace Qt::StringLiterals;
using namespace dxf2nc1_diely;
using listy::List;

// The plate 300 × 200 mm of "Pos. 5", "Blech t=10", "Anz. 4" with two holes
// Ø22 at (50, 50) and (250, 150), drawn in units of `mm` millimetres (its
// geometry is the part's millimetres / mm), dimensioned along and across by
// DIMENSIONs of DIMLFAC `lfac` or with the texts `texty` over them.
struct Kreslenie {
    long long insunits = 4;
    double mm = 1.0;
    double lfac = 1.0;
    std::array<QString, 2> texty{u"<>"_s, u"<>"_s};
    double mierka = 1.0;  // drawn at 1:mierka on top of the units
};
List plech(const Kreslenie& k, const std::array<QString, 3>& popis = {u"Pos. 5"_s, u"Blech t=10"_s, u"Anz. 4"_s}) {
    List l(k.insunits);
    const double s = 1.0 / (k.mm * k.mierka);
    l.obdlznik(0, 0, 300 * s, 200 * s);
    l.kruh(50 * s, 50 * s, 11 * s);
    l.kruh(250 * s, 150 * s, 11 * s);
    const std::vector<std::pair<std::string, dxf::tags::Value>> styl{{"dimlfac", dxf::tags::Value(k.lfac)},
                                                                     {"dimtxt", dxf::tags::Value(3.5 * s)},
                                                                     {"dimasz", dxf::tags::Value(3.5 * s)}};
    l.v.kota(l.m(), {150 * s, -30 * s, 0}, {0, 0, 0}, {300 * s, 0, 0}, 0.0, k.texty[0], styl);
    l.v.kota(l.m(), {330 * s, 100 * s, 0}, {300 * s, 0, 0}, {300 * s, 200 * s, 0}, 90.0, k.texty[1], styl);
    for (size_t i = 0; i < popis.size(); ++i) l.text(popis[i], 0, (260 - 8 * double(i)) * s, 5 * s);
    return l;
}

// The plate as it is: 4 pieces, 300 × 200, PL10, its holes as the NC1 file
// places them on the front face.
Diel plech_5() { return {u"5"_s, 4, 300, 200, 10, {{50, 50, 22}, {250, 150, 22}}}; }

}  // namespace

// ---------------------------------------------------------------------------
// The drawing's units and its dimensions' figures

TEST(Dxf2nc1JednotkyTexty, APlateInOtherUnitsIsItsGeometryInMillimetresNeverTheUnitsAndADimensionsScaleBoth) {
    // The plate 300 × 200 mm drawn in mm, cm, dm, m or inches. Its geometry
    // times the unit is the part; the dimensions show it in millimetres
    // (DIMLFAC = the unit, or a text "300") or in the drawing's units
    // (DIMLFAC 1, or a text "30" in cm). A figure of neither (DIMLFAC 20 in
    // cm shows 600, read in cm: 1:20 on top of the units) or a unit the converter has no millimetres for (km) is a
    // manual part naming it; never 10 to 1000 times the plate. A description
    // writing the plate's width ("Blech 10x200"), which fits the drawing
    // as drawn and in its unit alike, leaves the header's unit to hold; one
    // writing its length with its section ("Blech 10x200x300") writes both
    // in millimetres whatever the drawing's unit: read as the plate; a
    // length the outline has not (350) is named.
    const std::array<QString, 3> s_sirkou{u"Pos. 5"_s, u"Blech 10x200"_s, u"Anz. 4"_s},
        s_dlzkou{u"Pos. 5"_s, u"Blech 10x200x300"_s, u"Anz. 4"_s},
        ina_dlzka{u"Pos. 5"_s, u"Blech 10x200x350"_s, u"Anz. 4"_s};
    const struct {
        const char* meno;
        Kreslenie k;
        const char* menuje;  // none: written as the plate
        const std::array<QString, 3>* popis = nullptr;
    } pripady[] = {
        {"mm", {4, 1.0, 1.0}, nullptr},
        {"mm_1_2", {4, 1.0, 2.0, {u"<>"_s, u"<>"_s}, 2.0}, nullptr},
        {"cm_lfac10", {5, 10.0, 10.0}, nullptr},
        {"cm_lfac1", {5, 10.0, 1.0}, nullptr},
        {"dm_lfac100", {14, 100.0, 100.0}, nullptr},
        {"dm_lfac1", {14, 100.0, 1.0}, nullptr},
        {"m_lfac1000", {6, 1000.0, 1000.0}, nullptr},
        {"palce_lfac25_4", {1, 25.4, 25.4}, nullptr},
        {"cm_texty_mm", {5, 10.0, 1.0, {u"300"_s, u"200"_s}}, nullptr},
        {"cm_texty_cm", {5, 10.0, 1.0, {u"30"_s, u"20"_s}}, nullptr},
        {"cm_lfac20", {5, 10.0, 20.0}, "kóty udávajú ešte mierku 1:20 —"},
        {"cm_texty_ine", {5, 10.0, 1.0, {u"450"_s, u"300"_s}}, "kóty udávajú ešte mierku 1:15 —"},
        {"km", {7, 1.0, 1.0}, "km ($INSUNITS = 7) nie je jednotka, ktorú prevodník pozná"},
        {"m_sirka", {6, 1000.0, 1000.0}, nullptr, &s_sirkou},
        {"palce_sirka", {1, 25.4, 25.4}, nullptr, &s_sirkou},
        {"cm_dlzka", {5, 10.0, 10.0}, nullptr, &s_dlzkou},
        {"palce_dlzka", {1, 25.4, 25.4}, nullptr, &s_dlzkou},
        {"m_dlzka", {6, 1000.0, 1000.0}, nullptr, &s_dlzkou},
        {"cm_ina_dlzka", {5, 10.0, 10.0}, "350", &ina_dlzka},
    };
    Davka d;
    for (const auto& c : pripady) d.pridaj(base::to_q(c.meno), c.popis ? plech(c.k, *c.popis) : plech(c.k), u"a"_s);
    const std::map<QString, Beh1> b = d.preved(u"jednotky"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        if (!c.menuje) {
            napisany(r, plech_5());
            continue;
        }
        rucne(r, u"5"_s, 4, base::to_q(c.menuje));
    }
}

TEST(Dxf2nc1JednotkyTexty, EveryReaderOfTheDrawingsUnitOrScaleTakesItOrNamesIt) {
    // The other readers that take the drawing's unit or a scale: a label
    // sheet (its scale line, its units), a flame-cut file (1:1 in mm only)
    // and a stored cut-out (its drawing's units). A unit the converter has
    // no millimetres for (km) is a manual row naming it in each; a scale
    // line whose grade is a material number is read.
    auto stitky_v = [](long long ins) {
        List l = stitkovy_list(STITKY());
        l.v.doc().header().set("$INSUNITS", dxf::tags::Value(ins));
        return l;
    };
    auto vykroj_v = [](long long ins) {
        List l(ins);
        l.obdlznik(0, 0, 200, 100);
        l.kruh(50, 50, 9);
        return l;
    };
    std::vector<Stitok> cislo = STITKY();
    cislo[0].mierka = u"1:10 1.0038"_s;
    Davka d;
    d.pridaj(u"stitkykm"_s, stitky_v(7));
    d.pridaj(u"stitkycislo"_s, stitkovy_list(cislo));
    {
        List f = vypalok(QStringList{u"Qty: 2x"_s, u"Profil: PL8"_s});
        f.v.doc().header().set("$INSUNITS", dxf::tags::Value(7LL));
        d.pridaj(u"vypalokkm"_s, std::move(f));
    }
    d.pridaj(u"vykrojmm"_s, vykroj_v(4), {}, [](const QString& c) { uloz_vykroj(c); });
    d.pridaj(u"vykrojkm"_s, vykroj_v(7), {}, [](const QString& c) { uloz_vykroj(c); });
    const std::map<QString, Beh1> b = d.preved(u"citacky_jednotiek"_s);
    const QString km = u"km ($INSUNITS = 7) nie je jednotka, ktorú prevodník pozná"_s;
    {
        SCOPED_TRACE("stitkykm");
        const Beh1& r = b.at(u"stitkykm"_s);
        for (const Diel& x : stitky_diely()) rucne(r, x.poz, x.pocet, km);
    }
    {
        SCOPED_TRACE("stitkycislo");
        const Beh1& r = b.at(u"stitkycislo"_s);
        for (const Diel& x : stitky_diely()) napisany(r, x);
    }
    {
        const Beh1& r = b.at(u"vypalokkm"_s);
        ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        EXPECT_EQ(r.rep.riadky.front().at(u"nc1"_s), QString()) << spoj(r);
        EXPECT_TRUE(menuje(r, u"$INSUNITS = 7"_s)) << spoj(r);
    }
    napisany(b.at(u"vykrojmm"_s), {u"7"_s, 2, 200, 100, 10, {{50, 50, 18}}});
    rucne(b.at(u"vykrojkm"_s), u"7"_s, 2, km);
}

// ---------------------------------------------------------------------------
// The control codes and invisible characters of texts

TEST(Dxf2nc1JednotkyTexty, ATextsControlCodesAndInvisibleCharactersAreReadAsTheTextIsSeen) {
    // A TEXT underlined, overlined or struck through (%%u, %%o, %%k), or
    // written with a byte-order mark or a zero-width space, reads as it is
    // seen, in every reader: a single plate's mark, count and thickness, a
    // heading, a label, its mark and scale line, a flame-cut file's captions
    // and an Advance cell's count and mark. Each sheet is written with its
    // parts as without the codes.
    const QString U = u"%%U"_s, O = u"%%O"_s, K = u"%%k"_s, BOM = QString(QChar(0xFEFF)), ZW = QString(QChar(0x200B));
    struct Pripad {
        QString meno;
        List list;
        std::vector<Diel> diely;
    };
    std::vector<Pripad> pripady;
    const Kreslenie mm{};
    for (const auto& [meno, popis] : std::vector<std::pair<QString, std::array<QString, 3>>>{
             {u"diel_U"_s, {U + u"Pos. 5"_s, u"Blech t=10"_s, u"Anz. 4"_s}},
             {u"diel_O"_s, {O + u"Pos. 5"_s, u"Blech t=10"_s, u"Anz. 4"_s}},
             {u"diel_bom"_s, {BOM + u"Pos. 5"_s, u"Blech t=10"_s, u"Anz. 4"_s}},
             {u"diel_zw"_s, {u"Pos. 5"_s + ZW, u"Blech t=10"_s, u"Anz. 4"_s}},
             {u"diel_stred"_s, {u"Pos. "_s + U + u"5"_s, u"Blech t=10"_s, u"Anz. 4"_s}},
             {u"diel_pocet"_s, {u"Pos. 5"_s, u"Blech t=10"_s, O + u"Anz. 4"_s}},
             {u"diel_hrubka"_s, {u"Pos. 5"_s, O + u"Blech t=10"_s, u"Anz. 4"_s + K}},
         })
        pripady.push_back({meno, plech(mm, popis), {plech_5()}});
    for (const QString& pred : {U, O, BOM}) {
        std::vector<DielNadpisu> n = NADPISY();
        n[0].nadpis = pred + n[0].nadpis;
        n[1].nadpis = n[1].nadpis + U;
        // A headed sheet's parts are named after its file up to the first "_".
        const QString meno = u"nadpis"_s + QString::number(pripady.size());
        pripady.push_back({meno, nadpisovy_list(n), nadpisy_diely(meno, 3)});
    }
    {
        std::vector<Stitok> s = STITKY();
        s[0].text = U + s[0].text;
        s[1].znacka = "%%O102";
        s[2].mierka = U + s[2].mierka;
        pripady.push_back({u"stitkykody"_s, stitkovy_list(s), stitky_diely()});
        std::vector<Stitok> z = STITKY();
        z[1].znacka =
            "\xEF\xBB\xBF"
            "102";
        pripady.push_back({u"stitkybom"_s, stitkovy_list(z), stitky_diely()});
    }
    pripady.push_back({u"vypalok"_s,
                       vypalok(QStringList{U + u"Qty: 2x"_s, BOM + u"Profil: PL8"_s}),
                       {vypalok_diel(u"vypalok"_s, 2)}});
    {
        std::vector<Bunka> a = BUNKY();
        a[0].znacka = "%%U501";
        a[1].pocet = "%%U3x";
        a[2].znacka =
            "\xEF\xBB\xBF"
            "503";
        pripady.push_back({u"advance"_s, advance_list(a), advance_diely(3)});
    }
    Davka d;
    for (Pripad& p : pripady) d.pridaj(p.meno, std::move(p.list), p.meno.startsWith(u"diel"_s) ? u"a"_s : p.meno);
    const std::map<QString, Beh1> b = d.preved(u"kody"_s);
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.meno.toStdString());
        const Beh1& r = b.at(p.meno);
        EXPECT_EQ(r.rep.riadky.size(), p.diely.size()) << spoj(r);
        for (const Diel& x : p.diely) napisany(r, x);
    }
}

TEST(Dxf2nc1JednotkyTexty, APartsHeadingOverAViewItWasNotReadFromIsNeverWrittenWithAnotherView) {
    // Two headed plates 400 × 200 and 300 × 150 side by side; the first's
    // heading is no heading the sheet reads (or is missing), so the drawing
    // is read as one part under the second's heading. That part is read from
    // the first plate's view, while its own heading stands over the view it
    // passed over: never written as 402 with 401's plate.
    for (const QString& prvy : {u"Zzz 401 Blech t=10 ... 2x"_s, u"-"_s}) {
        SCOPED_TRACE(prvy.toStdString());
        std::vector<DielNadpisu> n(NADPISY().begin(), NADPISY().begin() + 2);
        n[0].nadpis = prvy;
        const Beh1 b = preved(nadpisovy_list(n), u"cudzi"_s + QString::number(prvy.size()));
        EXPECT_EQ(b.beh.kod, 1) << spoj(b);
        EXPECT_TRUE(dxf2nc1_beh::nc1_subory(b.out).isEmpty()) << spoj(b);
        const std::vector<const Riadok*> rs = riadky(b, u"402"_s);
        ASSERT_EQ(rs.size(), 1u) << spoj(b);
        EXPECT_TRUE(rs.front()->at(u"kontrola"_s).contains(u"nadpis „Pos. 402 Blech t=8 ... 3x“ stojí nad pohľadom"_s))
            << spoj(b);
    }
}

// ---------------------------------------------------------------------------
// Where an aligned TEXT stands

TEST(Dxf2nc1JednotkyTexty, AnAlignedTextStandsAtItsAlignmentPointWhereItsFirstPointIsLeftAtTheOrigin) {
    // Every TEXT of a label sheet, a heading sheet and an Advance sheet
    // aligned centre, right, middle or centre-middle: its alignment point
    // (group 11) puts its start where the sheet draws it, its first point
    // (group 10) is 0,0 as some writers leave it, or the start itself. The
    // parts are read as from texts aligned on the left.
    const struct {
        const char* meno;
        int h, v;
        bool nula;  // group 10 left at 0,0
    } zarovnania[] = {
        {"stred", 1, 0, true},       {"vpravo", 2, 0, true},         {"stred_zakl", 4, 0, true},
        {"stred_stred", 1, 2, true}, {"stred_s_bodom", 1, 0, false},
    };
    // Each TEXT of the sheet aligned: its alignment point where that
    // alignment puts the text's start at its first point.
    auto zarovnaj = [](List& l, int h, int v, bool nula) {
        for (dxf::entities::Entity* e : l.v.model().query("TEXT")) {
            const dxf::tools::TextLine z = dxf::tools::layout_text(*e);
            const double w = z.width, c = z.cap_height;
            const double dx = h == 1 || h == 4 ? w / 2 : h == 2 ? w : 0;
            const double dy = h == 4 || v == 2 ? c / 2 : v == 3 ? c : 0;
            const dxf::tags::Vec3 p = e->dxf().get_vec3("insert");
            e->dxf().set("halign", dxf::tags::Value(static_cast<long long>(h)));
            e->dxf().set("valign", dxf::tags::Value(static_cast<long long>(v)));
            e->dxf().set("align_point", dxf::tags::Value(dxf::tags::Vec3{p.x + dx, p.y + dy, 0}));
            if (nula) e->dxf().set("insert", dxf::tags::Value(dxf::tags::Vec3{0, 0, 0}));
        }
    };
    const struct {
        const char* meno;
        std::function<List()> list;
        std::vector<Diel> diely;
    } listy_[] = {
        {"stitky", [] { return stitkovy_list(STITKY()); }, stitky_diely()},
        {"nadpisy", [] { return nadpisovy_list(NADPISY()); }, nadpisy_diely(u"nadpisy"_s, 3)},
        {"advance", [] { return advance_list(BUNKY()); }, advance_diely(3)},
    };
    Davka d;
    for (const auto& z : zarovnania)
        for (const auto& s : listy_) {
            List l = s.list();
            zarovnaj(l, z.h, z.v, z.nula);
            const QString meno = base::to_q(s.meno) + u"_"_s + base::to_q(z.meno);
            d.pridaj(meno, std::move(l), base::to_q(s.meno));
        }
    const std::map<QString, Beh1> b = d.preved(u"zarovnanie"_s);
    for (const auto& z : zarovnania)
        for (const auto& s : listy_) {
            const QString meno = base::to_q(s.meno) + u"_"_s + base::to_q(z.meno);
            SCOPED_TRACE(meno.toStdString());
            const Beh1& r = b.at(meno);
            EXPECT_EQ(r.rep.riadky.size(), s.diely.size()) << spoj(r);
            for (const Diel& x : s.diely) napisany(r, x);
        }
}

}  // namespace dxf2nc1_jednotky_texty_test
