// The CAD origin of a drawing: one small synthetic document per trace, the
// order in which the traces decide, the bounded walk over title-block texts,
// and real sample files read through the program's drawing input.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/entities.hpp"
#include "order/citacky.hpp"
#include "tekla/tekla_anonym.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"
#include "tekla/tekla_zoznam.hpp"
#include "tekla/zdroj_cad.hpp"
#include "tekla/zdroj_cad_detail.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

using drawing::testsupport::VzorkaVykresu;
using tekla::zdroj;

namespace zdroj_cad_test {

namespace {

using namespace Qt::StringLiterals;

// The traces a synthetic drawing can carry. The table rows fill the fields by position, so their
// order matters: {{}, {x}} gives a layer and no block.
struct Stopy {
    QStringList bloky, vrstvy, apps, texty_modelu, texty_papiera;
};

// Builds a drawing with just the given traces. The blocks stay without content and are not
// inserted, so it is their names that count. Texts are added in list order, which the row about
// the first text relies on. The caller must keep the returned object for as long as it uses doc().
std::unique_ptr<VzorkaVykresu> vykres(const Stopy& s) {
    auto v = std::make_unique<VzorkaVykresu>();
    for (const QString& b : s.bloky) v->blok(b);
    v->vrstvy(s.vrstvy);
    for (const QString& a : s.apps) v->doc().appids().add(a);
    for (const QString& t : s.texty_modelu) v->text(v->model(), t);
    // Paper space gets MTEXT where model space gets TEXT, so both kinds of text are covered.
    for (const QString& t : s.texty_papiera) v->mtext(v->papier(), t);
    return v;
}

TEST(ZdrojCad, EachTraceInItsOrder) {
    const QString TEKLA = u"Tekla Structures"_s, NEZNAMY = u"neznámy (AutoCAD/DWG)"_s;
    // One drawing and the expected answer. The popis is printed on failure, as many rows differ in
    // a single name.
    struct Pripad {
        const char* popis;
        Stopy s;
        QString program;
        QString dovod;  // empty: not checked
    };
    // Most rows come in pairs, a trace that is just enough and a near miss that falls through to
    // the unknown origin. Within one text the order of the program table decides, between texts
    // the earlier one. A quoted text is trimmed first and then cut: the 40 characters of the long
    // German sample end inside the year, after "202". The final row counts layer 0 among its four
    // names, so D and E are dropped, and the name with an apostrophe is put in double quotes.
    const std::vector<Pripad> pripady = {
        {"Part- and Mark- blocks", {{u"Part-1"_s, u"Mark-1"_s}}, TEKLA,
         u"bloky Part-/Mark-/StraightDimension- (DXF export Tekly)"_s},
        {"one Tekla block is not enough", {{u"Part-1"_s}}, NEZNAMY, {}},
        {"no Part- block", {{u"Mark-1"_s, u"Bolt-2"_s}}, NEZNAMY, {}},
        {"lower-case part-", {{u"part-1"_s, u"Mark-1"_s}}, NEZNAMY, {}},
        {"Tekla layers through DWG",
         {{}, {u"Part"_s, u"Položka"_s, u"Kóta"_s, u"Dimension"_s, u"Značka prvku"_s}},
         TEKLA,
         u"vrstvy 'part'/'dimension' (export Tekly do DWG)"_s},
        {"Tekla part and dimension layers without a mark layer", {{}, {u"Part"_s, u"Kóta"_s}}, NEZNAMY, {}},
        {"LE_ALL and Dim49", {{}, {u"le_all"_s, u"Dim49"_s}}, u"HiCAD"_s, u"bloky _ANS/VIEW_, vrstvy LE_*/DIM49"_s},
        {"LE_ALL alone", {{}, {u"LE_ALL"_s}}, NEZNAMY, {}},
        {"a view_3 block", {{u"view_3"_s}}, u"HiCAD"_s, {}},
        {"an _ANS block", {{u"_ans0001_x"_s}}, u"HiCAD"_s, {}},
        {"a SW_ block", {{u"SW_NOTE"_s}}, u"SolidWorks"_s, u"bloky SW_NOTE/SW_… (BALLOON, WELDING_SYMBOL)"_s},
        {"a SolidWorks application", {{}, {}, {u"SolidWorks"_s}}, u"SolidWorks"_s, {}},
        {"Visible (ISO)", {{}, {u"Visible (ISO)"_s}}, u"Autodesk Inventor"_s,
         u"vrstvy „Sketch Geometry (ISO)“, „Center Mark (ISO)“"_s},
        {"Visible (iso): the tag keeps its case", {{}, {u"Visible (iso)"_s}}, NEZNAMY, {}},
        {"Hidden (ISO)", {{}, {u"Hidden (ISO)"_s}}, NEZNAMY, {}},
        {"Visible Narrow (ISO)", {{}, {u"Visible Narrow (ISO)"_s}}, u"Autodesk Inventor"_s, {}},
        {"AM_7", {{}, {u"AM_7"_s}}, u"AutoCAD Mechanical"_s, u"vrstvy AM_0…AM_12"_s},
        {"AM_7_N", {{}, {u"AM_7_N"_s}}, NEZNAMY, {}},
        {"PDF layers from Creo", {{}, {u"PDF_Geometry"_s, u"x_prt_1"_s}}, u"PDF → DWG (pôvodne PTC Creo)"_s,
         u"vrstvy PDF_… (PDFIMPORT v AutoCADe)"_s},
        {"PDF layers", {{}, {u"PDF_Geometry"_s}}, u"PDF → DWG"_s, {}},
        {"both programs in one text: table order", {{}, {}, {}, {u"SolidWorks 2020, Tekla Structures"_s}}, TEKLA,
         u"text v pečiatke „SolidWorks 2020, Tekla Structures“"_s},
        {"HiCAD 2020", {{}, {}, {}, {u"HiCAD 2020"_s}}, u"HiCAD"_s, {}},
        {"HiCAD2020 is no word", {{}, {}, {}, {u"HiCAD2020"_s}}, NEZNAMY, {}},
        {"Inventory is no word", {{}, {}, {}, {u"Inventory list"_s}}, NEZNAMY, {}},
        {"the first text decides", {{}, {}, {}, {u"Solid Edge"_s, u"Allplan"_s}}, u"Solid Edge"_s, {}},
        {"paper-space MTEXT", {{}, {}, {}, {}, {u"  made with SDS/2  "_s}}, u"SDS/2"_s, u"text v pečiatke „made with SDS/2“"_s},
        {"at most 40 characters quoted",
         {{}, {}, {}, {u"  Zeichnung erstellt mit Advance Steel 2021 von der Firma  "_s}},
         u"Autodesk Advance Steel"_s,
         u"text v pečiatke „Zeichnung erstellt mit Advance Steel 202“"_s},
        {"Vnější obrys", {{}, {u"Vnější obrys"_s}}, u"výpalok (CAM)"_s,
         u"len vrstvy obrysu/číslovania — súbor pre pálenie, nie dielenský výkres"_s},
        {"cut", {{}, {u"cut"_s}}, u"výpalok (CAM)"_s, {}},
        {"Kontura", {{}, {u"Kontura"_s}}, u"výpalok (CAM)"_s, {}},
        {"obrysy", {{}, {u"obrysy"_s}}, u"výpalok (CAM)"_s, {}},
        {"výpal", {{}, {u"výpal"_s}}, u"výpalok (CAM)"_s, {}},
        {"the numbering layer decoded", {{}, {u"Èíslování"_s}}, u"výpalok (CAM)"_s, {}},
        {"the numbering layer with its escape kept", {{}, {u"\\U+00C8íslování"_s}}, u"výpalok (CAM)"_s, {}},
        {"cutting", {{}, {u"cutting"_s}}, NEZNAMY, {}},
        {"no trace: four layers listed", {{}, {u"A"_s, u"it's"_s, u"C"_s, u"D"_s, u"E"_s}}, NEZNAMY,
         u"bez stôp programu; vrstvy ['0', 'A', \"it's\", 'C']"_s},
    };
    for (const Pripad& p : pripady) {
        // Each row gets a new drawing, so no trace leaks from one row to the next.
        auto v = vykres(p.s);
        const auto [program, dovod] = zdroj(v->doc());
        // The reason is printed with a wrong program because it tells which trace decided.
        EXPECT_EQ(program, p.program) << p.popis << ": " << dovod.toStdString();
        if (!p.dovod.isEmpty()) {
            EXPECT_EQ(dovod, p.dovod) << p.popis;
        }
    }
}

TEST(ZdrojCad, BocadFirstFailuresAndLastSavedBy) {
    // These two blocks alone would decide for another program, so the next check proves that the
    // passed-in test is asked before the block names.
    auto v = vykres({{u"Part-1"_s, u"Mark-1"_s}});
    EXPECT_EQ(zdroj(v->doc(), [](const dxf::entities::Document&) { return true; }),
              std::make_pair(u"BOCAD-3D"_s, u"aplikácia BOCAD_DwgExport, hladiny 3_Teile / 97_Stücklisten"_s));
    // A Bocad test that fails lets the later traces decide.
    EXPECT_EQ(zdroj(v->doc(), [](const dxf::entities::Document&) -> bool { throw std::runtime_error("bocad"); }).first,
              u"Tekla Structures"_s);
    // A null document is a valid input: it gets its own answer, different from the one for a
    // readable drawing without traces.
    EXPECT_EQ(zdroj(nullptr), std::make_pair(u"neznámy"_s, u"výkres sa nedá prečítať"_s));

    auto u = vykres({});
    // The name of the last user is appended to the reason when no trace is found; it does not take
    // part in finding the program.
    u->doc().header().set("$LASTSAVEDBY", dxf::tags::Value(u"jozef"_s));
    EXPECT_EQ(zdroj(u->doc()).second, u"bez stôp programu; vrstvy ['0'], uložil jozef"_s);
    // Setting the variable again replaces the earlier value, and the suffix must disappear from
    // the reason.
    u->doc().header().set("$LASTSAVEDBY", dxf::tags::Value(base::to_q("")));
    EXPECT_EQ(zdroj(u->doc()).second, u"bez stôp programu; vrstvy ['0']"_s);
}

TEST(ZdrojCad, TitleBlockWalkIsBoundedAndOpensPaperSpaceBlocksOnly) {
    // A program's name in a block: searched when paper space inserts the
    // block, not when model space does; blocks nested in it stay closed.
    for (const bool v_papieri : {true, false}) {
        VzorkaVykresu v;
        v.text(v.blok(u"PECIATKA"_s), u"Allplan 2019"_s);
        v.vloz(v_papieri ? v.papier() : v.model(), u"PECIATKA"_s);
        EXPECT_EQ(zdroj(v.doc()).first, v_papieri ? u"Allplan"_s : u"neznámy (AutoCAD/DWG)"_s);
    }
    {
        VzorkaVykresu v;
        v.text(v.blok(u"VNUTRI"_s), u"Allplan 2019"_s);
        // Two levels of inserts: paper space opens PECIATKA, but the insert of VNUTRI inside it is
        // not followed, so the name stays unseen.
        v.vloz(v.blok(u"PECIATKA"_s), u"VNUTRI"_s);
        v.vloz(v.papier(), u"PECIATKA"_s);
        EXPECT_EQ(zdroj(v.doc()).first, u"neznámy (AutoCAD/DWG)"_s);
    }
    // The 4001st entity of the layouts is read in full, the 4002nd never.
    for (const int pred : {4000, 4001}) {
        VzorkaVykresu v;
        // The lines carry no text and still use up the bound, because the walk counts entities of
        // every kind. With 4000 lines the text is entity 4001 and is found, with 4001 lines it is
        // entity 4002 and is not.
        for (int i = 0; i < pred; ++i) v.ciara(v.model(), 0, 0, 1, 1);
        v.text(v.model(), u"ProStructures"_s);
        EXPECT_EQ(zdroj(v.doc()).first, pred == 4000 ? u"ProStructures"_s : u"neznámy (AutoCAD/DWG)"_s) << pred;
    }
    // The count runs across layouts; the walk stops at the first match.
    VzorkaVykresu v;
    for (int i = 0; i < 10; ++i) v.text(v.model(), QStringLiteral("t%1").arg(i));
    for (int i = 0; i < 10; ++i) v.text(v.papier(), QStringLiteral("p%1").arg(i));
    QStringList videne;
    // The callback stores each text and then returns whether to go on; the comma operator joins
    // the two steps. Returning false at "p3" ends the walk.
    tekla::_texty_peciatky(
        v.doc(), [&](const QString& t) { return videne << t, t != u"p3"_s; }, 4000);
    // Ten texts from model space and p0 to p3 from paper space. The text that stops the walk has
    // already been stored, so it is counted.
    EXPECT_EQ(videne.size(), 14);
    // The list is shared by both walks; without clearing it the second count would start from 14.
    videne.clear();
    // The callback always asks for more, so here the bound alone ends the walk. A limit of 11 lets
    // 12 entities through, just as 4000 let through 4001 above: ten from model space and two from
    // paper space.
    tekla::_texty_peciatky(v.doc(), [&](const QString& t) { return videne << t, true; }, 11);
    EXPECT_EQ(videne.size(), 12);
}

TEST(ZdrojCad, TheDriversHiCadTestAsksTheOrigin) {
    // HiCAD's layers alone: HiCAD. With the layers of a Tekla drawing saved
    // through DWG as well, the origin says Tekla and the HiCAD test no.
    static QTemporaryDir dir;
    const drawing::prevod::Citacky& c = order::uplne_citacky();
    // Checked fatally because calling an unset function would throw. Of the three, je_hicad is the
    // one called below.
    ASSERT_TRUE(c.je_hicad && c.je_anonym && c.pomenuj);
    int i = 0;
    for (const bool tekla : {false, true}) {
        // The second drawing adds part, dimension and mark layers. All three are needed: the table
        // above shows that part and dimension layers without a mark layer decide nothing.
        auto v = vykres({{}, tekla ? QStringList{u"LE_ALL"_s, u"DIM49"_s, u"Part"_s, u"Kóta"_s, u"Part mark"_s}
                                   : QStringList{u"LE_ALL"_s, u"DIM49"_s}});
        // The counter gives each drawing its own file, so the second answer cannot come from the
        // first path.
        const QString cesta = dir.filePath(QStringLiteral("hicad%1.dxf").arg(++i));
        // The reader's test takes a path and not a document, so the drawing has to be saved first.
        v->uloz(cesta);
        EXPECT_EQ(c.je_hicad(cesta), !tekla);
    }
}

TEST(ZdrojCad, RealSampleFiles) {
    struct Pripad {
        const char* subor;
        const char* program;
        const char* dovod;
    };
    // The expected reasons cover both outcomes, a quoted text and a list of layers. The quoted
    // text writes the program's name in capitals, so the search ignores case.
    const std::vector<Pripad> pripady = {
        {"dxf2gcode-plasma/dxf/Wiele.DXF", "SolidWorks", "text v pečiatke „Produkt SOLIDWORKS Educational.“"},
        {"dxf2gcode-plasma/dxf/Część1.DXF", "SolidWorks", "text v pečiatke „Produkt SOLIDWORKS Educational.“"},
        {"dxf2gcode-plasma/dxf/FLH-001.dxf", "neznámy (AutoCAD/DWG)",
         "bez stôp programu; vrstvy ['0', 'ZEICHNUNG', 'BEMAßUNG', 'FRAESBAHN_6MM']"},
        {"ezdxf/examples_dxf/colors.dxf", "neznámy (AutoCAD/DWG)",
         "bez stôp programu; vrstvy ['0', 'BLUE', 'RED'], uložil xxxxxxx"},
    };
    for (const Pripad& p : pripady) {
        const QString cesta = testsupport::fixture(base::to_q(p.subor));
        // Skipping leaves the whole test, not just this row: rows after a missing file are not
        // checked.
        if (cesta.isEmpty()) GTEST_SKIP() << "fixture not available: " << p.subor;
        const auto doc = drawing::diely::nacitaj(cesta);
        EXPECT_EQ(zdroj(*doc), std::make_pair(base::to_q(p.program), base::to_q(p.dovod))) << p.subor;
    }
}

// A broad run over the sample folders. It does not pin the origin found; it demands that the
// origin test survives each readable file and that the two export tests do not claim a foreign
// drawing.
TEST(ZdrojCad, EverySampleDrawingPassesTheOriginAndExportTests) {
    int n = 0;
    for (const char* priecinok : {"ezdxf", "dxf2gcode-plasma"}) {
        const QString koren = testsupport::fixture(base::to_q(priecinok));
        // A missing folder ends the test at once, even after the first folder has been walked, and
        // the final count is then not reached.
        if (koren.isEmpty()) GTEST_SKIP() << "fixture not available: " << priecinok;
        QDirIterator it(koren, {u"*.dxf"_s, u"*.DXF"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString cesta = it.next();
            std::shared_ptr<dxf::entities::Document> doc;
            // Only reading is inside the try block, so an exception from the tests below is not
            // mistaken for a refused file.
            try {
                doc = drawing::diely::nacitaj(cesta);
            } catch (const std::exception&) {
                continue;  // a file the drawing input refuses is no case here
            }
            // Counts the files that were read, not the files found.
            ++n;
            EXPECT_NO_THROW(zdroj(*doc)) << cesta.toStdString();
            EXPECT_FALSE(tekla::je_anonym(*doc)) << cesta.toStdString();
            EXPECT_FALSE(tekla::tekla_zoznam::je_tekla_rozbita(*doc)) << cesta.toStdString();
        }
    }
    // Without this minimum the test would also pass if the walk found nothing or nearly all files
    // were refused.
    EXPECT_GT(n, 40);
}

}  // namespace

}  // namespace zdroj_cad_test
