// The CAD origin of a drawing: one small synthetic document per trace, the
// order in which the traces decide, the bounded walk over title-block texts,
// and real sample files read through the program's drawing input.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QTemporaryDir>

#include "drawing/diely/diely.hpp"
#include "drawing/tests/vzorka_vykresu.hpp"
#include "dxf/entities.hpp"
#include "order/citacky.hpp"
#include "tekla/tekla_anonym.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"
#include "tekla/tekla_zoznam.hpp"
#include "tekla/zdroj_cad.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

using drawingtest::VzorkaVykresu;
using tekla::zdroj;

namespace {

QString zdroj_cad_q(const char* s) { return QString::fromUtf8(s); }

struct Stopy {
    QStringList bloky, vrstvy, apps, texty_modelu, texty_papiera;
};

std::unique_ptr<VzorkaVykresu> vykres(const Stopy& s) {
    auto v = std::make_unique<VzorkaVykresu>();
    for (const QString& b : s.bloky) v->blok(b);
    v->vrstvy(s.vrstvy);
    for (const QString& a : s.apps) v->doc().appids().add(a);
    for (const QString& t : s.texty_modelu) v->text(v->model(), t);
    for (const QString& t : s.texty_papiera) v->mtext(v->papier(), t);
    return v;
}

TEST(ZdrojCad, EachTraceInItsOrder) {
    const QString TEKLA = zdroj_cad_q("Tekla Structures"), NEZNAMY = zdroj_cad_q("neznámy (AutoCAD/DWG)");
    struct Pripad {
        const char* popis;
        Stopy s;
        QString program;
        QString dovod;  // empty: not checked
    };
    const std::vector<Pripad> pripady = {
        {"Part- and Mark- blocks", {{zdroj_cad_q("Part-1"), zdroj_cad_q("Mark-1")}}, TEKLA,
         zdroj_cad_q("bloky Part-/Mark-/StraightDimension- (DXF export Tekly)")},
        {"one Tekla block is not enough", {{zdroj_cad_q("Part-1")}}, NEZNAMY, {}},
        {"no Part- block", {{zdroj_cad_q("Mark-1"), zdroj_cad_q("Bolt-2")}}, NEZNAMY, {}},
        {"lower-case part-", {{zdroj_cad_q("part-1"), zdroj_cad_q("Mark-1")}}, NEZNAMY, {}},
        {"Tekla layers through DWG",
         {{}, {zdroj_cad_q("Part"), zdroj_cad_q("Položka"), zdroj_cad_q("Kóta"), zdroj_cad_q("Dimension"), zdroj_cad_q("Značka prvku")}},
         TEKLA,
         zdroj_cad_q("vrstvy 'part'/'dimension' (export Tekly do DWG)")},
        {"Tekla part and dimension layers without a mark layer", {{}, {zdroj_cad_q("Part"), zdroj_cad_q("Kóta")}}, NEZNAMY, {}},
        {"LE_ALL and Dim49", {{}, {zdroj_cad_q("le_all"), zdroj_cad_q("Dim49")}}, zdroj_cad_q("HiCAD"), zdroj_cad_q("bloky _ANS/VIEW_, vrstvy LE_*/DIM49")},
        {"LE_ALL alone", {{}, {zdroj_cad_q("LE_ALL")}}, NEZNAMY, {}},
        {"a view_3 block", {{zdroj_cad_q("view_3")}}, zdroj_cad_q("HiCAD"), {}},
        {"an _ANS block", {{zdroj_cad_q("_ans0001_x")}}, zdroj_cad_q("HiCAD"), {}},
        {"a SW_ block", {{zdroj_cad_q("SW_NOTE")}}, zdroj_cad_q("SolidWorks"), zdroj_cad_q("bloky SW_NOTE/SW_… (BALLOON, WELDING_SYMBOL)")},
        {"a SolidWorks application", {{}, {}, {zdroj_cad_q("SolidWorks")}}, zdroj_cad_q("SolidWorks"), {}},
        {"Visible (ISO)", {{}, {zdroj_cad_q("Visible (ISO)")}}, zdroj_cad_q("Autodesk Inventor"),
         zdroj_cad_q("vrstvy „Sketch Geometry (ISO)“, „Center Mark (ISO)“")},
        {"Visible (iso): the tag keeps its case", {{}, {zdroj_cad_q("Visible (iso)")}}, NEZNAMY, {}},
        {"Hidden (ISO)", {{}, {zdroj_cad_q("Hidden (ISO)")}}, NEZNAMY, {}},
        {"Visible Narrow (ISO)", {{}, {zdroj_cad_q("Visible Narrow (ISO)")}}, zdroj_cad_q("Autodesk Inventor"), {}},
        {"AM_7", {{}, {zdroj_cad_q("AM_7")}}, zdroj_cad_q("AutoCAD Mechanical"), zdroj_cad_q("vrstvy AM_0…AM_12")},
        {"AM_7_N", {{}, {zdroj_cad_q("AM_7_N")}}, NEZNAMY, {}},
        {"PDF layers from Creo", {{}, {zdroj_cad_q("PDF_Geometry"), zdroj_cad_q("x_prt_1")}}, zdroj_cad_q("PDF → DWG (pôvodne PTC Creo)"),
         zdroj_cad_q("vrstvy PDF_… (PDFIMPORT v AutoCADe)")},
        {"PDF layers", {{}, {zdroj_cad_q("PDF_Geometry")}}, zdroj_cad_q("PDF → DWG"), {}},
        {"both programs in one text: table order", {{}, {}, {}, {zdroj_cad_q("SolidWorks 2020, Tekla Structures")}}, TEKLA,
         zdroj_cad_q("text v pečiatke „SolidWorks 2020, Tekla Structures“")},
        {"HiCAD 2020", {{}, {}, {}, {zdroj_cad_q("HiCAD 2020")}}, zdroj_cad_q("HiCAD"), {}},
        {"HiCAD2020 is no word", {{}, {}, {}, {zdroj_cad_q("HiCAD2020")}}, NEZNAMY, {}},
        {"Inventory is no word", {{}, {}, {}, {zdroj_cad_q("Inventory list")}}, NEZNAMY, {}},
        {"the first text decides", {{}, {}, {}, {zdroj_cad_q("Solid Edge"), zdroj_cad_q("Allplan")}}, zdroj_cad_q("Solid Edge"), {}},
        {"paper-space MTEXT", {{}, {}, {}, {}, {zdroj_cad_q("  made with SDS/2  ")}}, zdroj_cad_q("SDS/2"), zdroj_cad_q("text v pečiatke „made with SDS/2“")},
        {"at most 40 characters quoted",
         {{}, {}, {}, {zdroj_cad_q("  Zeichnung erstellt mit Advance Steel 2021 von der Firma  ")}},
         zdroj_cad_q("Autodesk Advance Steel"),
         zdroj_cad_q("text v pečiatke „Zeichnung erstellt mit Advance Steel 202“")},
        {"Vnější obrys", {{}, {zdroj_cad_q("Vnější obrys")}}, zdroj_cad_q("výpalok (CAM)"),
         zdroj_cad_q("len vrstvy obrysu/číslovania — súbor pre pálenie, nie dielenský výkres")},
        {"cut", {{}, {zdroj_cad_q("cut")}}, zdroj_cad_q("výpalok (CAM)"), {}},
        {"Kontura", {{}, {zdroj_cad_q("Kontura")}}, zdroj_cad_q("výpalok (CAM)"), {}},
        {"obrysy", {{}, {zdroj_cad_q("obrysy")}}, zdroj_cad_q("výpalok (CAM)"), {}},
        {"výpal", {{}, {zdroj_cad_q("výpal")}}, zdroj_cad_q("výpalok (CAM)"), {}},
        {"the numbering layer decoded", {{}, {zdroj_cad_q("Èíslování")}}, zdroj_cad_q("výpalok (CAM)"), {}},
        {"the numbering layer with its escape kept", {{}, {zdroj_cad_q("\\U+00C8íslování")}}, zdroj_cad_q("výpalok (CAM)"), {}},
        {"cutting", {{}, {zdroj_cad_q("cutting")}}, NEZNAMY, {}},
        {"no trace: four layers listed", {{}, {zdroj_cad_q("A"), zdroj_cad_q("it's"), zdroj_cad_q("C"), zdroj_cad_q("D"), zdroj_cad_q("E")}}, NEZNAMY,
         zdroj_cad_q("bez stôp programu; vrstvy ['0', 'A', \"it's\", 'C']")},
    };
    for (const Pripad& p : pripady) {
        auto v = vykres(p.s);
        const auto [program, dovod] = zdroj(v->doc());
        EXPECT_EQ(program, p.program) << p.popis << ": " << dovod.toStdString();
        if (!p.dovod.isEmpty()) {
            EXPECT_EQ(dovod, p.dovod) << p.popis;
        }
    }
}

TEST(ZdrojCad, BocadFirstFailuresAndLastSavedBy) {
    auto v = vykres({{zdroj_cad_q("Part-1"), zdroj_cad_q("Mark-1")}});
    EXPECT_EQ(zdroj(v->doc(), [](const dxf::Document&) { return true; }),
              std::make_pair(zdroj_cad_q("BOCAD-3D"), zdroj_cad_q("aplikácia BOCAD_DwgExport, hladiny 3_Teile / 97_Stücklisten")));
    // A Bocad test that fails lets the later traces decide.
    EXPECT_EQ(zdroj(v->doc(), [](const dxf::Document&) -> bool { throw std::runtime_error("bocad"); }).first,
              zdroj_cad_q("Tekla Structures"));
    EXPECT_EQ(zdroj(nullptr), std::make_pair(zdroj_cad_q("neznámy"), zdroj_cad_q("výkres sa nedá prečítať")));

    auto u = vykres({});
    u->doc().header().set("$LASTSAVEDBY", dxf::Value(zdroj_cad_q("jozef")));
    EXPECT_EQ(zdroj(u->doc()).second, zdroj_cad_q("bez stôp programu; vrstvy ['0'], uložil jozef"));
    u->doc().header().set("$LASTSAVEDBY", dxf::Value(zdroj_cad_q("")));
    EXPECT_EQ(zdroj(u->doc()).second, zdroj_cad_q("bez stôp programu; vrstvy ['0']"));
}

TEST(ZdrojCad, TitleBlockWalkIsBoundedAndOpensPaperSpaceBlocksOnly) {
    // A program's name in a block: searched when paper space inserts the
    // block, not when model space does; blocks nested in it stay closed.
    for (const bool v_papieri : {true, false}) {
        VzorkaVykresu v;
        v.text(v.blok(zdroj_cad_q("PECIATKA")), zdroj_cad_q("Allplan 2019"));
        v.vloz(v_papieri ? v.papier() : v.model(), zdroj_cad_q("PECIATKA"));
        EXPECT_EQ(zdroj(v.doc()).first, v_papieri ? zdroj_cad_q("Allplan") : zdroj_cad_q("neznámy (AutoCAD/DWG)"));
    }
    {
        VzorkaVykresu v;
        v.text(v.blok(zdroj_cad_q("VNUTRI")), zdroj_cad_q("Allplan 2019"));
        v.vloz(v.blok(zdroj_cad_q("PECIATKA")), zdroj_cad_q("VNUTRI"));
        v.vloz(v.papier(), zdroj_cad_q("PECIATKA"));
        EXPECT_EQ(zdroj(v.doc()).first, zdroj_cad_q("neznámy (AutoCAD/DWG)"));
    }
    // The 4001st entity of the layouts is read in full, the 4002nd never.
    for (const int pred : {4000, 4001}) {
        VzorkaVykresu v;
        for (int i = 0; i < pred; ++i) v.ciara(v.model(), 0, 0, 1, 1);
        v.text(v.model(), zdroj_cad_q("ProStructures"));
        EXPECT_EQ(zdroj(v.doc()).first, pred == 4000 ? zdroj_cad_q("ProStructures") : zdroj_cad_q("neznámy (AutoCAD/DWG)")) << pred;
    }
    // The count runs across layouts; the walk stops at the first match.
    VzorkaVykresu v;
    for (int i = 0; i < 10; ++i) v.text(v.model(), QStringLiteral("t%1").arg(i));
    for (int i = 0; i < 10; ++i) v.text(v.papier(), QStringLiteral("p%1").arg(i));
    QStringList videne;
    tekla::_texty_peciatky(
        v.doc(), [&](const QString& t) { return videne << t, t != zdroj_cad_q("p3"); }, 4000);
    EXPECT_EQ(videne.size(), 14);
    videne.clear();
    tekla::_texty_peciatky(v.doc(), [&](const QString& t) { return videne << t, true; }, 11);
    EXPECT_EQ(videne.size(), 12);
}

TEST(ZdrojCad, TheDriversHiCadTestAsksTheOrigin) {
    // HiCAD's layers alone: HiCAD. With the layers of a Tekla drawing saved
    // through DWG as well, the origin says Tekla and the HiCAD test no.
    static QTemporaryDir dir;
    const dxf_diery::Citacky& c = order::uplne_citacky();
    ASSERT_TRUE(c.je_hicad && c.je_anonym && c.pomenuj);
    int i = 0;
    for (const bool tekla : {false, true}) {
        auto v = vykres({{}, tekla ? QStringList{zdroj_cad_q("LE_ALL"), zdroj_cad_q("DIM49"), zdroj_cad_q("Part"), zdroj_cad_q("Kóta"), zdroj_cad_q("Part mark")}
                                   : QStringList{zdroj_cad_q("LE_ALL"), zdroj_cad_q("DIM49")}});
        const QString cesta = dir.filePath(QStringLiteral("hicad%1.dxf").arg(++i));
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
    const std::vector<Pripad> pripady = {
        {"dxf2gcode-plasma/dxf/Wiele.DXF", "SolidWorks", "text v pečiatke „Produkt SOLIDWORKS Educational.“"},
        {"dxf2gcode-plasma/dxf/Część1.DXF", "SolidWorks", "text v pečiatke „Produkt SOLIDWORKS Educational.“"},
        {"dxf2gcode-plasma/dxf/FLH-001.dxf", "neznámy (AutoCAD/DWG)",
         "bez stôp programu; vrstvy ['0', 'ZEICHNUNG', 'BEMAßUNG', 'FRAESBAHN_6MM']"},
        {"ezdxf/examples_dxf/colors.dxf", "neznámy (AutoCAD/DWG)",
         "bez stôp programu; vrstvy ['0', 'BLUE', 'RED'], uložil xxxxxxx"},
    };
    for (const Pripad& p : pripady) {
        const QString cesta = testsupport::fixture(zdroj_cad_q(p.subor));
        if (cesta.isEmpty()) GTEST_SKIP() << "fixture not available: " << p.subor;
        const auto doc = drawing::dxf_diely::nacitaj(cesta);
        EXPECT_EQ(zdroj(*doc), std::make_pair(zdroj_cad_q(p.program), zdroj_cad_q(p.dovod))) << p.subor;
    }
}

TEST(ZdrojCad, EverySampleDrawingPassesTheOriginAndExportTests) {
    int n = 0;
    for (const char* priecinok : {"ezdxf", "dxf2gcode-plasma"}) {
        const QString koren = testsupport::fixture(zdroj_cad_q(priecinok));
        if (koren.isEmpty()) GTEST_SKIP() << "fixture not available: " << priecinok;
        QDirIterator it(koren, {zdroj_cad_q("*.dxf"), zdroj_cad_q("*.DXF")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString cesta = it.next();
            std::shared_ptr<dxf::Document> doc;
            try {
                doc = drawing::dxf_diely::nacitaj(cesta);
            } catch (const std::exception&) {
                continue;  // a file the drawing input refuses is no case here
            }
            ++n;
            EXPECT_NO_THROW(zdroj(*doc)) << cesta.toStdString();
            EXPECT_FALSE(tekla::je_anonym(*doc)) << cesta.toStdString();
            EXPECT_FALSE(tekla::zoznam::je_tekla_rozbita(*doc)) << cesta.toStdString();
        }
    }
    EXPECT_GT(n, 40);
}

}  // namespace
