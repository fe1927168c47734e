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
    // manual part naming it; never 10 to 1000 times the plate.
    const struct {
        const char* meno;
        Kreslenie k;
        const char* menuje;  // none: written as the plate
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
    };
    Davka d;
    for (const auto& c : pripady) d.pridaj(base::to_q(c.meno), plech(c.k), u"a"_s);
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
// The figure a DIMENSION shows, held against a label's scale

namespace {

// How a label sheet's DIMENSIONs are written: as ezdxf writes them (the
// style EZDXF of factor 100 and each dimension's own DIMLFAC override, a
// geometry block of an MTEXT), as AutoCAD writes them (the factor in the
// style the dimensions use, the measurement in group 42), each view with its
// dimensions drawn full size in a block placed at the label's scale, or an
// R12 file (no subclass markers, the factor in the STANDARD style, a TEXT
// in the geometry block, the edges told by their layer).
enum class FormaKot { ezdxf, autocad, blok, r12 };

// The R12 DXF text of entities given as group pairs, the blocks before them.
struct R12 {
    QString bloky, entity;
    static QString g(int kod, const QString& v) { return QString::number(kod) + u"\n"_s + v + u"\n"_s; }
    static QString g(int kod, double v) { return g(kod, base::py::qfmt_g(v)); }
    static QString bod(int kod, double x, double y) { return g(kod, x) + g(kod + 10, y) + g(kod + 20, 0.0); }
    static QString ciara(const QString& vrstva, double x0, double y0, double x1, double y1) {
        return g(0, u"LINE"_s) + g(8, vrstva) + bod(10, x0, y0) + bod(11, x1, y1);
    }
    static QString text(const QString& vrstva, const QString& t, double x, double y, double h) {
        return g(0, u"TEXT"_s) + g(8, vrstva) + bod(10, x, y) + g(40, h) + g(1, t);
    }
    QString subor(double lfac) const {
        QString vrstvy;
        for (const QString& v : {u"0"_s, u"KONTUR"_s, u"BEMASSUNG"_s})
            vrstvy += g(0, u"LAYER"_s) + g(2, v) + g(70, u"0"_s) + g(62, u"7"_s) + g(6, u"CONTINUOUS"_s);
        return g(0, u"SECTION"_s) + g(2, u"HEADER"_s) + g(9, u"$ACADVER"_s) + g(1, u"AC1009"_s) + g(0, u"ENDSEC"_s) +
               g(0, u"SECTION"_s) + g(2, u"TABLES"_s) + g(0, u"TABLE"_s) + g(2, u"LAYER"_s) + g(70, u"3"_s) + vrstvy +
               g(0, u"ENDTAB"_s) + g(0, u"TABLE"_s) + g(2, u"DIMSTYLE"_s) + g(70, u"1"_s) + g(0, u"DIMSTYLE"_s) +
               g(2, u"STANDARD"_s) + g(70, u"0"_s) + g(144, lfac) + g(0, u"ENDTAB"_s) + g(0, u"ENDSEC"_s) +
               g(0, u"SECTION"_s) + g(2, u"BLOCKS"_s) + bloky + g(0, u"ENDSEC"_s) + g(0, u"SECTION"_s) +
               g(2, u"ENTITIES"_s) + entity + g(0, u"ENDSEC"_s) + g(0, u"EOF"_s);
    }
};

// The label sheet of STITKY at 1:10, each view dimensioned along and across
// in form `f` by dimensions of linear factor `lfac` (for ezdxf 0: no
// override, the style's 100 applies).
struct KotovanyList {
    List l;
    R12 r12;
};
KotovanyList kotovany_list(FormaKot f, double lfac) {
    KotovanyList k;
    List& l = k.l;
    const bool ezdxf = f == FormaKot::ezdxf;
    if (ezdxf) l.v.doc().dimstyles().add(u"EZDXF"_s, {{"dimlfac", dxf::tags::Value(100.0)}});
    if (f == FormaKot::autocad) l.v.doc().dimstyles().add(u"ISO-25"_s, {{"dimlfac", dxf::tags::Value(lfac)}});
    int blokov = 0;
    // A dimension over (x0, y0) … (x1, y1) drawn in `kde` in its units.
    auto kota = [&](dxf::entities::BaseLayout& kde, double x0, double y0, double x1, double y1, double uhol,
                    double ciara) {
        const bool vod = uhol == 0.0;
        const dxf::tags::Vec3 c = vod ? dxf::tags::Vec3{x0, ciara, 0} : dxf::tags::Vec3{ciara, y0, 0};
        const double span = vod ? x1 - x0 : y1 - y0, faktor = ezdxf && lfac == 0.0 ? 100.0 : lfac;
        const QString blok = u"*D"_s + QString::number(++blokov), figura = base::py::qfmt_g(span * faktor);
        if (f == FormaKot::r12) {
            k.r12.bloky +=
                R12::g(0, u"BLOCK"_s) + R12::g(8, u"0"_s) + R12::g(2, blok) + R12::g(70, u"1"_s) + R12::bod(10, 0, 0) +
                R12::g(3, blok) +
                R12::ciara(u"BEMASSUNG"_s, vod ? x0 : ciara, vod ? ciara : y0, vod ? x1 : ciara, vod ? ciara : y1) +
                R12::text(u"BEMASSUNG"_s, figura, vod ? (x0 + x1) / 2 : ciara - 1, vod ? ciara + 1 : (y0 + y1) / 2,
                          1.8) +
                R12::g(0, u"ENDBLK"_s) + R12::g(8, u"0"_s);
            k.r12.entity += R12::g(0, u"DIMENSION"_s) + R12::g(8, u"BEMASSUNG"_s) + R12::g(2, blok) +
                            R12::bod(10, c.x, c.y) +
                            R12::bod(11, vod ? (x0 + x1) / 2 : ciara, vod ? ciara : (y0 + y1) / 2) +
                            R12::g(70, u"0"_s) + R12::g(1, QString()) + R12::g(3, u"STANDARD"_s) +
                            R12::bod(13, x0, y0) + R12::bod(14, x1, y1) + R12::g(50, uhol);
            return;
        }
        std::vector<std::pair<std::string, dxf::tags::Value>> styl;
        if (f != FormaKot::autocad && !(ezdxf && lfac == 0.0)) styl.push_back({"dimlfac", dxf::tags::Value(lfac)});
        dxf::entities::Dimension* d = l.v.kota(kde, c, {x0, y0, 0}, {x1, y1, 0}, uhol, u"<>"_s, styl);
        if (ezdxf) d->dxf().set("dimstyle", dxf::tags::Value(u"EZDXF"_s));
        if (f == FormaKot::autocad) {
            d->dxf().set("dimstyle", dxf::tags::Value(u"ISO-25"_s));
            d->dxf().set("actual_measurement", dxf::tags::Value(span));
        }
        dxf::entities::BaseLayout& g = l.v.blok(blok);
        l.v.mtext_na(g, figura, vod ? (x0 + x1) / 2 : ciara - 1, vod ? ciara + 1 : (y0 + y1) / 2);
        d->dxf().set("geometry", dxf::tags::Value(blok));
    };
    const std::vector<Stitok>& st = STITKY();
    for (size_t i = 0; i < st.size(); ++i) {
        const Stitok& s = st[i];
        const double x = 100.0 * double(i), y0 = -14 - s.h;
        if (f == FormaKot::r12) {
            for (const auto& [t, ty] : {std::pair{s.text, 0.0}, {s.mierka, -4.0}})
                k.r12.entity += R12::text(u"0"_s, t, x, ty, 2.5);
            k.r12.entity += R12::text(u"0"_s, base::to_q(s.znacka), x + 30, 0, 2.5);
            const double x1 = x + s.w, y1 = y0 + s.h;
            for (const auto& [a, b, c, d] :
                 {std::array{x, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x, y1}, {x, y1, x, y0}})
                k.r12.entity += R12::ciara(u"KONTUR"_s, a, b, c, d);
            k.r12.entity += R12::g(0, u"CIRCLE"_s) + R12::g(8, u"KONTUR"_s) +
                            R12::bod(10, x + s.diera[0], y0 + s.diera[1]) + R12::g(40, s.diera[2] / 2);
            kota(l.m(), x, y0, x + s.w, y0, 0.0, y0 - 6);
            kota(l.m(), x, y0, x, y0 + s.h, 90.0, x - 6);
            continue;
        }
        l.stitok(x, 0, s.text, base::to_q(s.znacka), s.mierka);
        if (f == FormaKot::blok) {
            // The view full size in its block, placed at 1:10.
            const QString meno = u"V"_s + base::to_q(s.znacka);
            dxf::entities::BaseLayout& b = l.v.blok(meno);
            l.kam = &b;
            l.obdlznik(0, 0, 10 * s.w, 10 * s.h);
            l.kruh(10 * s.diera[0], 10 * s.diera[1], 10 * s.diera[2] / 2);
            kota(b, 0, 0, 10 * s.w, 0, 0.0, -60);
            kota(b, 0, 0, 0, 10 * s.h, 90.0, -60);
            l.kam = nullptr;
            l.v.vloz_na(l.m(), meno, x, y0, 0.1);
            continue;
        }
        l.obdlznik(x, y0, x + s.w, y0 + s.h);
        l.kruh(x + s.diera[0], y0 + s.diera[1], s.diera[2] / 2);
        kota(l.m(), x, y0, x + s.w, y0, 0.0, y0 - 6);
        kota(l.m(), x, y0, x, y0 + s.h, 90.0, x - 6);
    }
    return k;
}

}  // namespace

TEST(Dxf2nc1JednotkyTexty, ADimensionsFigureIsItsSpanWhereDrawnTimesItsFactorAndALabelsScaleIsHeldAgainstIt) {
    // The label sheet at 1:10 whose views are dimensioned in every form a
    // writer uses. The figure a dimension shows is its span where it was
    // drawn times its linear factor (a block placed at 1:10 shows its full
    // size figures): at DIMLFAC 10 (1 in the block) the dimensions state the
    // labels' scale and every plate is written. A factor of another drawing
    // scale (1: the dimensions show the drawn length; 5) is a second scale of
    // the views, each part manual naming the dimension's figure and both
    // scales; a factor that is no drawing scale (ezdxf's style of 100, left
    // as written) is named in a warning, the plates written.
    const struct {
        const char* meno;
        FormaKot f;
        double lfac;
        const char* menuje;  // the manual parts' record; none: written
        const char* varuje;  // a warning on every part
    } pripady[] = {
        {"ezdxf", FormaKot::ezdxf, 10, nullptr, nullptr},
        {"autocad", FormaKot::autocad, 10, nullptr, nullptr},
        {"blok", FormaKot::blok, 1, nullptr, nullptr},
        {"r12", FormaKot::r12, 10, nullptr, nullptr},
        {"ezdxf_styl", FormaKot::ezdxf, 0, nullptr, "(DIMLFAC 100) pri pohľade štítku"},
        {"ezdxf_lfac1", FormaKot::ezdxf, 1, "kóty udávajú mierku 1:1, štítok 1:10", nullptr},
        {"autocad_lfac5", FormaKot::autocad, 5, "kóty udávajú mierku 1:5, štítok 1:10", nullptr},
        {"blok_lfac05", FormaKot::blok, 0.5, "kóty udávajú mierku 1:5, štítok 1:10", nullptr},
        {"r12_lfac1", FormaKot::r12, 1, "kóty udávajú mierku 1:1, štítok 1:10", nullptr},
    };
    Davka d;
    for (const auto& c : pripady) {
        KotovanyList k = kotovany_list(c.f, c.lfac);
        std::function<void(const QString&)> po;
        if (c.f == FormaKot::r12)
            po = [t = k.r12.subor(c.lfac)](const QString& cesta) {
                QFile s(cesta);
                ASSERT_TRUE(s.open(QIODevice::WriteOnly | QIODevice::Truncate));
                s.write(t.toUtf8());
            };
        d.pridaj(base::to_q(c.meno), std::move(k.l), {}, po);
    }
    const std::map<QString, Beh1> b = d.preved(u"kotovane_stitky"_s);
    const std::vector<Diel> diely = stitky_diely();
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        for (size_t i = 0; i < diely.size(); ++i) {
            const Diel& x = diely[i];
            if (c.menuje) {
                // The view's drawn length and the dimension's figure over it.
                const QString meria = u"meria "_s + base::py::qfmt_g(x.H);
                rucne(r, x.poz, x.pocet, base::to_q(c.menuje));
                rucne(r, x.poz, x.pocet, meria);
                continue;
            }
            napisany(r, x);
            const std::vector<const Riadok*> rs = riadky(r, x.poz);
            ASSERT_EQ(rs.size(), 1u);
            if (c.varuje) EXPECT_TRUE(rs.front()->at(u"varovania"_s).contains(base::to_q(c.varuje))) << spoj(r);
            else
                EXPECT_FALSE(rs.front()->at(u"varovania"_s).contains(u"DIMLFAC"_s)) << spoj(r);
        }
    }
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
