// The dimension texts an export writes besides a plain figure, through the
// drawing converter's command: a reference dimension in brackets, a figure
// not to scale, an approximate one, a one-sided tolerance, equal spaces
// "n*a=L" and ordinate dimensions (one block, every figure from the
// origin's "0"). A sound sheet comes back as the part it was drawn from; a
// figure changed is named with the figure. And the designations of flats
// and plates as the one reading of them takes them.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "app/tests/dxf2nc1_harky.hpp"
#include "app/tests/dxf2nc1_odmietnuty.hpp"
#include "base/text.hpp"
#include "nc1/parser.hpp"
#include "order/tests/nc1_profil.hpp"
#include "order/tests/nc1_zhoda.hpp"
#include "tekla/tests/diel_harok_dwg.hpp"
#include "tekla/tests/diel_harok_nc1.hpp"

namespace dxf2nc1_tekla_koty_test {

namespace {

using namespace Qt::StringLiterals;

using dxf2nc1_harky::odmietnuty;
using dxf2nc1_harky::spravy;

// The text a dimension to be replaced is written with.
const char* const NAHRADIT = "#nahradit";

// The dimension blocks written with NAHRADIT: taken out of the sheet, the
// places of their extension lines (drawn x, ascending) and the height of
// their dimension line returned.
struct Miesta {
    std::vector<double> xs;
    double y = 0;
};
Miesta vyber_nahradene(tekla::testy::Harok& h) {
    Miesta m;
    QStringList mena;
    for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all()) {
        if (!b->name().startsWith(u"StraightDimension"_s)) continue;
        const std::vector<dxf::entities::Entity*> t = b->query("TEXT");
        if (t.empty() || t.front()->dxf().get_str("text") != QString::fromLatin1(NAHRADIT)) continue;
        for (dxf::entities::Entity* e : b->query("LINE")) {
            const dxf::tags::Vec3 a = dxf::tags::to_vec3(e->dxf().value("start")),
                                  c = dxf::tags::to_vec3(e->dxf().value("end"));
            if (a.y == c.y) m.y = a.y;
            else
                m.xs.push_back(a.x);
        }
        for (dxf::entities::Entity* e : b->query("*")) b->delete_entity(e);
        mena << b->name();
    }
    for (dxf::entities::Entity* e : h.v.model().query("INSERT"))
        if (mena.contains(e->dxf().get_str("name"))) h.v.model().delete_entity(e);
    std::sort(m.xs.begin(), m.xs.end());
    m.xs.erase(std::unique(m.xs.begin(), m.xs.end()), m.xs.end());
    return m;
}

// Ordinate dimensions over the places: extension lines down to a base line
// below them, each figure upright at its line.
void od_nuly(tekla::testy::Harok& h, const Miesta& m, const QStringList& texty) {
    auto& k = h.objekt("StraightDimension", "1");
    const double y = m.y - 2;
    h.v.ciara(k, m.xs.front(), y, m.xs.back(), y);
    for (std::size_t i = 0; i < m.xs.size(); ++i) {
        h.v.ciara(k, m.xs[i], y - 1, m.xs[i], y + 1);
        h.v.text_na(k, texty[qsizetype(i)], m.xs[i], y - 1.5, 90);
    }
}

// A run that ends in a record naming `chyba`, or with none the part `zdroj`
// written exact in 2 pieces.
void zdroj_alebo_odmietnuty(const dxf2nc1_harky::Vysledok& v, const QString& chyba, const QString& zdroj) {
    if (!chyba.isEmpty()) {
        odmietnuty(v, chyba);
        return;
    }
    EXPECT_EQ(v.kod, 0) << spravy(v);
    ASSERT_NE(v.diel(), nullptr) << spravy(v);
    EXPECT_EQ(v.diel()->header.quantity, 2);
    EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(zdroj), 0.06), "") << spravy(v);
}

}  // namespace

// A plate PL10*200 × 500 with four holes Ø22 in a row 100 apart (x 100 …
// 400, y 100), drawn at 1:10 with its chain along (100 five times), its
// overall 500 and the chain across. Its overall written as an export
// overrides it (each was refused as no figure: "kóta sa nečíta, ručne"), the
// three spaces between the holes as one "3*100=300" (each hole between
// at its place of the pitch, one drawn 5 mm off it named), the chain along as
// ordinate dimensions "0" … "500" (each figure was named as a dimension
// whose lines show nothing measured): each comes back as the plate, directly
// and through the export to DWG. The same forms stating another figure are
// named with it, whatever the form: a reference or not-to-scale figure is
// held against the drawing as any.
TEST(DimensionTexts, EveryFormAnExportWritesIsReadWithItsFigure) {
    const QString plech =
        tekla::testy::nc1_rucne("PL10*200", "B", 500, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                "AK\n  v 0 0 0\n  500 0 0\n  500 200 0\n  0 200 0\n  0 0 0\n"
                                "BO\n  v 100 100 22\n  v 200 100 22\n  v 300 100 22\n  v 400 100 22\n");
    enum class Forma { celkova, rozostupy, od_nuly };
    struct Pripad {
        const char* nazov;
        Forma forma;
        QString text;    // the overall's text, the equal spaces' text
        QStringList od;  // the ordinate figures
        bool dwg;
        QString chyba;       // empty: the plate comes back
        double posun = 0.0;  // the second hole's circle moved along, mm
    };
    const QStringList od_nuly_texty{u"0"_s, u"100"_s, u"200"_s, u"300"_s, u"400"_s, u"500"_s};
    QStringList od_nuly_210 = od_nuly_texty;
    od_nuly_210[2] = u"210"_s;
    const std::vector<Pripad> pripady{
        {"reference", Forma::celkova, u"(500)"_s, {}, false, {}},
        {"not to scale", Forma::celkova, u"500*"_s, {}, false, {}},
        {"approximate", Forma::celkova, u"≈500"_s, {}, false, {}},
        {"approximate, tilde", Forma::celkova, u"~500"_s, {}, false, {}},
        {"one-sided tolerance", Forma::celkova, u"500+1"_s, {}, false, {}},
        {"tolerance both ways", Forma::celkova, u"500 +1/-0,5"_s, {}, true, {}},
        {"reference 510", Forma::celkova, u"(510)"_s, {}, false, u"510"_s},
        {"not to scale 510", Forma::celkova, u"510*"_s, {}, false, u"510"_s},
        {"approximate 510", Forma::celkova, u"≈510"_s, {}, true, u"510"_s},
        {"tolerance 510", Forma::celkova, u"510+1"_s, {}, false, u"510"_s},
        {"equal spaces", Forma::rozostupy, u"3*100=300"_s, {}, false, {}},
        {"equal spaces, DWG", Forma::rozostupy, u"3 x 100 = 300"_s, {}, true, {}},
        {"equal spaces summed wrong", Forma::rozostupy, u"3*100=310"_s, {}, false, u"3 × 100 je 300, nie 310"_s},
        {"equal spaces of another pitch", Forma::rozostupy, u"3*101=303"_s, {}, false, u"303"_s},
        {"equal spaces, a hole off its pitch",
         Forma::rozostupy,
         u"3*100=300"_s,
         {},
         false,
         u"diera Ø22: poloha x 205 z výkresu nie je na kóte, kóta „100“ končí pri x 200, kde nie je nič"_s,
         5},
        {"ordinate", Forma::od_nuly, {}, od_nuly_texty, false, {}},
        {"ordinate, DWG", Forma::od_nuly, {}, od_nuly_texty, true, {}},
        {"ordinate 210", Forma::od_nuly, {}, od_nuly_210, false, u"210"_s},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        nc1profil::Volby vo;
        vo.s = 10, vo.poz = "P1", vo.pocet = 2;
        const Forma forma = c.forma;
        const std::string celkova = c.text.toStdString();
        vo.text = [forma, celkova](const nc1profil::Text& t) {
            if (t.druh != nc1profil::Druh::pozdlz) return t.text;
            if (forma == Forma::celkova && t.text == "500") return celkova;
            if (forma == Forma::rozostupy && t.i >= 1 && t.i <= 3) return std::string(NAHRADIT);
            if (forma == Forma::od_nuly && t.i <= 4) return std::string(NAHRADIT);
            return t.text;
        };
        harky.push_back(nc1profil::harok(nc1::parse_text(plech), vo));
        tekla::testy::Harok& h = harky.back();
        if (c.forma == Forma::rozostupy) {
            const Miesta m = vyber_nahradene(h);
            ASSERT_EQ(m.xs.size(), 4u);
            h.kota_vod("1", m.xs.front(), m.xs.back(), m.y, c.text.toUtf8().constData());
        } else if (c.forma == Forma::od_nuly) {
            const Miesta m = vyber_nahradene(h);
            ASSERT_EQ(m.xs.size(), 6u);
            od_nuly(h, m, c.od);
        }
        if (c.posun != 0)
            for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all()) {
                if (!b->name().startsWith(u"Bolt-"_s) || !b->name().endsWith(u" - 1"_s)) continue;
                const auto kruhy = b->query("CIRCLE");
                ASSERT_GE(kruhy.size(), 2u);
                const dxf::tags::Vec3 s = kruhy[1]->dxf().get_vec3("center");
                kruhy[1]->dxf().set("center", dxf::tags::Vec3{s.x + c.posun / vo.s, s.y, s.z});
                break;
            }
        if (c.dwg) tekla::testy::na_dwg(h);
        mena << QStringLiteral("koty%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        zdroj_alebo_odmietnuty(out[i], c.chyba, plech);
    }
}

// A plate PL20*400 × 6000 (two holes Ø22 at x 60, y 60 and x 5940, y 340),
// drawn exactly at 1:100 and at 1:50, then with its overall or the chain's
// middle piece stated 1 mm or 2 mm more. A whole figure stands at most half
// a millimetre off the span it rounds, and a hundredth of a drawn unit at
// 1:100 is the figure's own millimetre, so the span is drawn exactly: each
// changed figure is named with it at every scale (at 1:100 the 1 mm ones
// were written with a note that the drawing and the rounded dimensions
// differ by 1.0 mm within the shop's tolerance, exit 0).
TEST(DimensionTexts, AWholeFigureAMillimetreOffAnExactDrawingIsNamedAtEveryScale) {
    const QString plech = tekla::testy::nc1_rucne(
        "PL20*400", "B", 6000, 400, 20, 20, 20, 0, {0, 0, 0, 0},
        "AK\n  v 0 0 0\n  6000 0 0\n  6000 400 0\n  0 400 0\n  0 0 0\nBO\n  v 60 60 22\n  v 5940 340 22\n");
    struct Pripad {
        double s;
        std::string kota, text;  // the figure along changed, its text; none changed when empty
    };
    std::vector<Pripad> pripady;
    for (const double s : {100.0, 50.0}) {
        pripady.push_back({s, {}, {}});
        for (const auto& [kota, text] : std::vector<std::pair<std::string, std::string>>{
                 {"6000", "6001"}, {"5880", "5881"}, {"6000", "6002"}, {"5880", "5878"}})
            pripady.push_back({s, kota, text});
    }
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        nc1profil::Volby vo;
        vo.s = c.s, vo.poz = "P1", vo.pocet = 2;
        const std::string kota = c.kota, text = c.text;
        vo.text = [kota, text](const nc1profil::Text& t) {
            return t.druh == nc1profil::Druh::pozdlz && !kota.empty() && t.text == kota ? text : t.text;
        };
        harky.push_back(nc1profil::harok(nc1::parse_text(plech), vo));
        mena << QStringLiteral("mm%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE("1:" + std::to_string(int(c.s)) + " " + c.kota + " as " + c.text);
        zdroj_alebo_odmietnuty(out[i], c.text.empty() ? QString() : u"kóta "_s + QString::fromStdString(c.text), plech);
    }
}

// A flat 120 × 12 × 800 with two holes Ø14 named "FLT120*12" (and the
// same as "FL120*12") comes back as its file (it was refused as a plate no
// line cuts); a plate 200 × 10 named "PL200*10" (or "PL200X10"), its width
// before its thickness, is no plate's designation as the one reading of
// plates reads it, and is named so (the reason was that no view could be
// used); named "PL10X200" it comes back as its file.
TEST(SheetSections, AFlatsAndAPlatesDesignationIsReadAsThePlateReaderReadsIt) {
    const QString plochac = tekla::testy::nc1_rucne(
        "FL120*12", "B", 800, 120, 12, 12, 12, 0, {0, 0, 0, 0},
        "AK\n  v 0 0 0\n  800 0 0\n  800 120 0\n  0 120 0\n  0 0 0\nBO\n  v 40 60 14\n  v 760 60 14\n");
    const QString plech = tekla::testy::nc1_rucne(
        "PL10*200", "B", 800, 200, 10, 10, 10, 0, {0, 0, 0, 0},
        "AK\n  v 0 0 0\n  800 0 0\n  800 200 0\n  0 200 0\n  0 0 0\nBO\n  v 40 100 14\n  v 760 100 14\n");
    const struct {
        const char* profil;
        const QString* zdroj;
        QString chyba;
    } pripady[] = {
        {"FLT120*12", &plochac, {}},
        {"FL120*12", &plochac, {}},
        {"PL200*10", &plech, u"profil „PL200*10“ nie je označenie plechu"_s},
        // Parted by "X" or "x" it is the same designation, named the same.
        {"PL200X10", &plech, u"profil „PL200X10“ nie je označenie plechu"_s},
        {"PL200x10", &plech, u"profil „PL200x10“ nie je označenie plechu"_s},
        // Its thickness first, by any of the marks: the plate.
        {"PL10X200", &plech, {}},
        {"PL10*200", &plech, {}},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        nc1profil::Volby vo;
        vo.s = 10, vo.poz = "P1", vo.pocet = 2, vo.profil = c.profil;
        harky.push_back(nc1profil::harok(nc1::parse_text(*c.zdroj), vo));
        mena << QStringLiteral("prierez%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < std::size(pripady); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.profil);
        zdroj_alebo_odmietnuty(out[i], c.chyba, *c.zdroj);
        if (c.chyba.isEmpty() && out[i].diel())
            EXPECT_EQ(out[i].diel()->header.web_thickness, c.zdroj == &plochac ? 12 : 10);
    }
}

}  // namespace dxf2nc1_tekla_koty_test
