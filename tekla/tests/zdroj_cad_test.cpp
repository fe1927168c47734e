// The CAD origin of a drawing: one small synthetic document per trace, the
// order in which the traces decide, the bounded walk over title-block texts,
// and real sample files read through the program's drawing input.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QTemporaryDir>

#include "drawing/diely/diely.hpp"
#include "drawing/tests/vzorka_vykresu.hpp"
#include "dxf/entities.hpp"
#include "tekla/tekla_anonym.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"
#include "tekla/tekla_zoznam.hpp"
#include "tekla/zdroj_cad.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

using drawingtest::VzorkaVykresu;
using tekla::zdroj;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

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
    const QString TEKLA = q("Tekla Structures"), NEZNAMY = q("neznámy (AutoCAD/DWG)");
    struct Pripad {
        const char* popis;
        Stopy s;
        QString program;
        QString dovod;  // empty: not checked
    };
    const std::vector<Pripad> pripady = {
        {"Part- and Mark- blocks", {{q("Part-1"), q("Mark-1")}}, TEKLA,
         q("bloky Part-/Mark-/StraightDimension- (DXF export Tekly)")},
        {"one Tekla block is not enough", {{q("Part-1")}}, NEZNAMY, {}},
        {"no Part- block", {{q("Mark-1"), q("Bolt-2")}}, NEZNAMY, {}},
        {"lower-case part-", {{q("part-1"), q("Mark-1")}}, NEZNAMY, {}},
        {"Tekla layers through DWG",
         {{}, {q("Part"), q("Položka"), q("Kóta"), q("Dimension"), q("Značka prvku")}},
         TEKLA,
         q("vrstvy 'part'/'dimension' (export Tekly do DWG)")},
        {"Tekla part and dimension layers without a mark layer", {{}, {q("Part"), q("Kóta")}}, NEZNAMY, {}},
        {"LE_ALL and Dim49", {{}, {q("le_all"), q("Dim49")}}, q("HiCAD"), q("bloky _ANS/VIEW_, vrstvy LE_*/DIM49")},
        {"LE_ALL alone", {{}, {q("LE_ALL")}}, NEZNAMY, {}},
        {"a view_3 block", {{q("view_3")}}, q("HiCAD"), {}},
        {"an _ANS block", {{q("_ans0001_x")}}, q("HiCAD"), {}},
        {"a SW_ block", {{q("SW_NOTE")}}, q("SolidWorks"), q("bloky SW_NOTE/SW_… (BALLOON, WELDING_SYMBOL)")},
        {"a SolidWorks application", {{}, {}, {q("SolidWorks")}}, q("SolidWorks"), {}},
        {"Visible (ISO)", {{}, {q("Visible (ISO)")}}, q("Autodesk Inventor"),
         q("vrstvy „Sketch Geometry (ISO)“, „Center Mark (ISO)“")},
        {"Visible (iso): the tag keeps its case", {{}, {q("Visible (iso)")}}, NEZNAMY, {}},
        {"Hidden (ISO)", {{}, {q("Hidden (ISO)")}}, NEZNAMY, {}},
        {"Visible Narrow (ISO)", {{}, {q("Visible Narrow (ISO)")}}, q("Autodesk Inventor"), {}},
        {"AM_7", {{}, {q("AM_7")}}, q("AutoCAD Mechanical"), q("vrstvy AM_0…AM_12")},
        {"AM_7_N", {{}, {q("AM_7_N")}}, NEZNAMY, {}},
        {"PDF layers from Creo", {{}, {q("PDF_Geometry"), q("x_prt_1")}}, q("PDF → DWG (pôvodne PTC Creo)"),
         q("vrstvy PDF_… (PDFIMPORT v AutoCADe)")},
        {"PDF layers", {{}, {q("PDF_Geometry")}}, q("PDF → DWG"), {}},
        {"both programs in one text: table order", {{}, {}, {}, {q("SolidWorks 2020, Tekla Structures")}}, TEKLA,
         q("text v pečiatke „SolidWorks 2020, Tekla Structures“")},
        {"HiCAD 2020", {{}, {}, {}, {q("HiCAD 2020")}}, q("HiCAD"), {}},
        {"HiCAD2020 is no word", {{}, {}, {}, {q("HiCAD2020")}}, NEZNAMY, {}},
        {"Inventory is no word", {{}, {}, {}, {q("Inventory list")}}, NEZNAMY, {}},
        {"the first text decides", {{}, {}, {}, {q("Solid Edge"), q("Allplan")}}, q("Solid Edge"), {}},
        {"paper-space MTEXT", {{}, {}, {}, {}, {q("  made with SDS/2  ")}}, q("SDS/2"), q("text v pečiatke „made with SDS/2“")},
        {"at most 40 characters quoted",
         {{}, {}, {}, {q("  Zeichnung erstellt mit Advance Steel 2021 von der Firma  ")}},
         q("Autodesk Advance Steel"),
         q("text v pečiatke „Zeichnung erstellt mit Advance Steel 202“")},
        {"Vnější obrys", {{}, {q("Vnější obrys")}}, q("výpalok (CAM)"),
         q("len vrstvy obrysu/číslovania — súbor pre pálenie, nie dielenský výkres")},
        {"cut", {{}, {q("cut")}}, q("výpalok (CAM)"), {}},
        {"Kontura", {{}, {q("Kontura")}}, q("výpalok (CAM)"), {}},
        {"obrysy", {{}, {q("obrysy")}}, q("výpalok (CAM)"), {}},
        {"výpal", {{}, {q("výpal")}}, q("výpalok (CAM)"), {}},
        {"the numbering layer decoded", {{}, {q("Èíslování")}}, q("výpalok (CAM)"), {}},
        {"the numbering layer with its escape kept", {{}, {q("\\U+00C8íslování")}}, q("výpalok (CAM)"), {}},
        {"cutting", {{}, {q("cutting")}}, NEZNAMY, {}},
        {"no trace: four layers listed", {{}, {q("A"), q("it's"), q("C"), q("D"), q("E")}}, NEZNAMY,
         q("bez stôp programu; vrstvy ['0', 'A', \"it's\", 'C']")},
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
    auto v = vykres({{q("Part-1"), q("Mark-1")}});
    EXPECT_EQ(zdroj(v->doc(), [](const dxf::Document&) { return true; }),
              std::make_pair(q("BOCAD-3D"), q("aplikácia BOCAD_DwgExport, hladiny 3_Teile / 97_Stücklisten")));
    // A Bocad test that fails lets the later traces decide.
    EXPECT_EQ(zdroj(v->doc(), [](const dxf::Document&) -> bool { throw std::runtime_error("bocad"); }).first,
              q("Tekla Structures"));
    EXPECT_EQ(zdroj(nullptr), std::make_pair(q("neznámy"), q("výkres sa nedá prečítať")));

    auto u = vykres({});
    u->doc().header().set("$LASTSAVEDBY", dxf::Value(q("jozef")));
    EXPECT_EQ(zdroj(u->doc()).second, q("bez stôp programu; vrstvy ['0'], uložil jozef"));
    u->doc().header().set("$LASTSAVEDBY", dxf::Value(q("")));
    EXPECT_EQ(zdroj(u->doc()).second, q("bez stôp programu; vrstvy ['0']"));
}

TEST(ZdrojCad, TitleBlockWalkIsBoundedAndOpensPaperSpaceBlocksOnly) {
    // A program's name in a block: searched when paper space inserts the
    // block, not when model space does; blocks nested in it stay closed.
    for (const bool v_papieri : {true, false}) {
        VzorkaVykresu v;
        v.text(v.blok(q("PECIATKA")), q("Allplan 2019"));
        v.vloz(v_papieri ? v.papier() : v.model(), q("PECIATKA"));
        EXPECT_EQ(zdroj(v.doc()).first, v_papieri ? q("Allplan") : q("neznámy (AutoCAD/DWG)"));
    }
    {
        VzorkaVykresu v;
        v.text(v.blok(q("VNUTRI")), q("Allplan 2019"));
        v.vloz(v.blok(q("PECIATKA")), q("VNUTRI"));
        v.vloz(v.papier(), q("PECIATKA"));
        EXPECT_EQ(zdroj(v.doc()).first, q("neznámy (AutoCAD/DWG)"));
    }
    // The 4001st entity of the layouts is read in full, the 4002nd never.
    for (const int pred : {4000, 4001}) {
        VzorkaVykresu v;
        for (int i = 0; i < pred; ++i) v.ciara(v.model(), 0, 0, 1, 1);
        v.text(v.model(), q("ProStructures"));
        EXPECT_EQ(zdroj(v.doc()).first, pred == 4000 ? q("ProStructures") : q("neznámy (AutoCAD/DWG)")) << pred;
    }
    // The count runs across layouts; the walk stops at the first match.
    VzorkaVykresu v;
    for (int i = 0; i < 10; ++i) v.text(v.model(), QStringLiteral("t%1").arg(i));
    for (int i = 0; i < 10; ++i) v.text(v.papier(), QStringLiteral("p%1").arg(i));
    QStringList videne;
    tekla::_texty_peciatky(
        v.doc(), [&](const QString& t) { return videne << t, t != q("p3"); }, 4000);
    EXPECT_EQ(videne.size(), 14);
    videne.clear();
    tekla::_texty_peciatky(v.doc(), [&](const QString& t) { return videne << t, true; }, 11);
    EXPECT_EQ(videne.size(), 12);
}

TEST(ZdrojCad, TheDriversHiCadTestAsksTheOrigin) {
    // HiCAD's layers alone: HiCAD. With the layers of a Tekla drawing saved
    // through DWG as well, the origin says Tekla and the HiCAD test no.
    static QTemporaryDir dir;
    const dxf_diery::Citacky c = tekla::citacky_s_teklou();
    ASSERT_TRUE(c.je_hicad && c.je_anonym && c.pomenuj);
    int i = 0;
    for (const bool tekla : {false, true}) {
        auto v = vykres({{}, tekla ? QStringList{q("LE_ALL"), q("DIM49"), q("Part"), q("Kóta"), q("Part mark")}
                                   : QStringList{q("LE_ALL"), q("DIM49")}});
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
        const QString cesta = testsupport::fixture(q(p.subor));
        if (cesta.isEmpty()) GTEST_SKIP() << "fixture not available: " << p.subor;
        const auto doc = drawing::dxf_diely::nacitaj(cesta);
        EXPECT_EQ(zdroj(*doc), std::make_pair(q(p.program), q(p.dovod))) << p.subor;
    }
}

TEST(ZdrojCad, EverySampleDrawingPassesTheOriginAndExportTests) {
    int n = 0;
    for (const char* priecinok : {"ezdxf", "dxf2gcode-plasma"}) {
        const QString koren = testsupport::fixture(q(priecinok));
        if (koren.isEmpty()) GTEST_SKIP() << "fixture not available: " << priecinok;
        QDirIterator it(koren, {q("*.dxf"), q("*.DXF")}, QDir::Files, QDirIterator::Subdirectories);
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
