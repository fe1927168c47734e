/*
 * Exercises the DWG entry point with a fake converter module, so that no real conversion takes
 * place. The fake hands out a loader that is passed as the last argument of the calls under test;
 * the loader counts its calls, and the module's callbacks record what they were given. The edition
 * is passed as a string: outside "beta" the tests expect a refusal without a single load, in
 * "beta" the path reaches the fake unchanged. The self-test rows are checked with import answers
 * made up for each case, and the closing test asks the real build with nothing replaced.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "drawing/dwg_vstup.hpp"
#include "drawing/dwg_vstup_detail.hpp"

namespace dv = drawing::dwg_vstup;

namespace {

// A converter module that records what it was asked.
struct FalosnyModul {
    // The callbacks set in the constructor capture `this`, so a copy of the object would go on
    // recording into the original; use each fake where it was made.
    dv::ModulDwg modul;
    QStringList prevody;
    QStringList okna;
    int nacitania = 0;

    FalosnyModul() {
        modul.dwg_na_dxf = [this](const QString& p) {
            prevody << p;
            return QStringLiteral("/tmp/x.dxf");
        };
        // A made-up marker: okno_prevodnika opens its window for an error text that contains it
        // ("a.dwg: chýba <<ODA>>") and not for "iná chyba".
        modul.ODA_CHYBA = QStringLiteral("<<ODA>>");
        modul.okno_chyby = [this](const QString& text, const QString& poslat) {
            okna << text + QStringLiteral("|") + poslat;
            family::dwg_oda::OknoChyby o;
            o.text = text;
            o.podrobnosti = poslat;
            return o;
        };
    }
    // The written return type keeps the result a reference to `modul`; the fake must therefore
    // outlive every use of the loader. The count rises before the name is checked, so a request
    // for a wrong name counts as a load too.
    dv::NacitajModul loader() {
        return [this](const QString& meno) -> const dv::ModulDwg& {
            ++nacitania;
            if (meno != QLatin1String("dwg_oda")) throw dv::ModulNenajdeny(meno);
            return modul;
        };
    }
};

// A loader for a module that cannot be had. The return type has to be written out, since a body
// that only throws would be deduced as void.
dv::NacitajModul nenacitatelny() {
    return [](const QString& meno) -> const dv::ModulDwg& { throw dv::ModulNenajdeny(meno); };
}

TEST(DwgVstup, DwgIsRecognisedByItsLastExtensionInAnyCase) {
    const struct {
        const char* cesta;
        bool dwg;
    } cases[] = {{"a.dwg", true},       {"C:/x/PLAN.DWG", true}, {"plan.DwG", true}, {"plan.dxf", false},
                 {"plan.dwg.bak", false}, {"dwg", false},          {".dwg", true},     {"", false}};
    // Only what follows the last dot decides: "plan.dwg.bak" is no DWG, "dwg" without a dot is
    // none either, while a bare ".dwg" is one.
    for (const auto& c : cases) EXPECT_EQ(dv::je_dwg(QString::fromUtf8(c.cesta)), c.dwg) << c.cesta;
}

TEST(DwgVstup, SaleEditionRefusesWithTheBareFileNameAndLoadsNothing) {
    FalosnyModul m;
    // Caught by hand because the reason and the type name are read from the exception; the FAIL
    // line reports a call that returns normally.
    try {
        dv::dwg_na_dxf(QStringLiteral("/data/zakazka 7/Nosník.dwg"), "predaj", m.loader());
        FAIL() << "no refusal";
    } catch (const drawing::DwgNepodporovane& e) {
        EXPECT_EQ(e.reason(), QStringLiteral("Nosník.dwg: DWG výkresy táto verzia neotvára — ulož výkres v CAD ako "
                                             "DXF (napr. AutoCAD: Uložiť ako → DXF)"));
        EXPECT_EQ(e.type_name(), "DwgNepodporovane");
    }
    // A refusal is a conversion error that every front end handles.
    EXPECT_THROW(dv::dwg_na_dxf(QStringLiteral("x.dwg"), "", m.loader()), drawing::ChybaPrevodu);
    EXPECT_FALSE(dv::okno_prevodnika(QStringLiteral("<<ODA>>"), {}, "predaj", m.loader()));
    // One fake serves all three calls above, so a count of 0 shows that neither the two refusals
    // nor the window question touched the loader.
    EXPECT_EQ(m.nacitania, 0);
    EXPECT_TRUE(m.prevody.isEmpty());
}

TEST(DwgVstup, BetaEditionHandsTheFileToTheConverterModule) {
    FalosnyModul m;
    EXPECT_EQ(dv::dwg_na_dxf(QStringLiteral("/d/a.dwg"), "beta", m.loader()), QStringLiteral("/tmp/x.dxf"));
    EXPECT_EQ(m.prevody, QStringList{QStringLiteral("/d/a.dwg")});
    // A module that cannot be loaded passes its error.
    EXPECT_THROW(dv::dwg_na_dxf(QStringLiteral("a.dwg"), "beta", nenacitatelny()), dv::ModulNenajdeny);

    EXPECT_FALSE(dv::okno_prevodnika(QStringLiteral("iná chyba"), QStringLiteral("p"), "beta", m.loader()));
    EXPECT_TRUE(m.okna.isEmpty());
    const auto okno = dv::okno_prevodnika(QStringLiteral("a.dwg: chýba <<ODA>>"), QStringLiteral("p"), "beta",
                                          m.loader());
    ASSERT_TRUE(okno);
    EXPECT_EQ(okno->text, QStringLiteral("a.dwg: chýba <<ODA>>"));
    EXPECT_EQ(okno->podrobnosti, QStringLiteral("p"));
    // Both arguments are recorded in one string, so swapping the message and the text to send
    // would show here.
    EXPECT_EQ(m.okna, QStringList{QStringLiteral("a.dwg: chýba <<ODA>>|p")});
}

TEST(DwgVstup, SelfTestRows) {
    using R = std::vector<dv::Riadok>;
    // Stands in for the question whether a module can be imported: "dwg_oda" gets `oda`, any other
    // name gets `odafc`.
    auto importy = [](bool odafc, bool oda) {
        return [=](const QString& m) { return m == QLatin1String("dwg_oda") ? oda : odafc; };
    };
    FalosnyModul m;
    const struct {
        const char* nazov;
        std::string_view ed;
        // Outside a package the module rows are left out whatever the import answers are. Within
        // one, a row's flag says whether the check passed, not whether the module is there: in
        // "predaj" an absent converter module (`oda` false) gives a true row.
        bool z_balika;
        bool odafc, oda;
        R riadky;
    } cases[] = {
        {"beta outside the package", "beta", false, true, true, R{{true, "edicia: beta"}}},
        {"sale outside the package", "predaj", false, true, true,
         R{{true, "edicia: predaj"}, {true, "predaj: DWG sa neotvara"}}},
        {"beta package", "beta", true, false, true,
         R{{true, "edicia: beta"},
           {true, "v baliku nie je obal prevodnika DWG (ezdxf odafc)"},
           {true, "beta: modul pre DWG je v baliku"}}},
        {"beta package without its module", "beta", true, false, false,
         R{{true, "edicia: beta"},
           {true, "v baliku nie je obal prevodnika DWG (ezdxf odafc)"},
           {false, "beta: modul pre DWG je v baliku"}}},
        {"sale package with the library's wrapper", "predaj", true, true, false,
         R{{true, "edicia: predaj"},
           {true, "predaj: DWG sa neotvara"},
           {false, "v baliku nie je obal prevodnika DWG (ezdxf odafc)"},
           {true, "predaj: modul pre DWG nie je v baliku"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nazov);
        EXPECT_EQ(dv::samotest_riadky(c.ed, c.z_balika, importy(c.odafc, c.oda), m.loader()), c.riadky);
    }
    // An ordinary error ends the rows with a failed row naming its type; the
    // rows made before it stay.
    auto chybny = [](const QString&) -> bool { throw base::KeyError(std::string("x"));
        return false;
    };
    EXPECT_EQ(dv::samotest_riadky("predaj", true, chybny, m.loader()),
              (R{{true, "edicia: predaj"}, {true, "predaj: DWG sa neotvara"}, {false, "edicia: kontrola DWG KeyError"}}));
}

TEST(DwgVstup, ThisBuildHoldsTheConverterModuleAndNoLibraryWrapper) {
    EXPECT_TRUE(dv::_da_sa_importovat(QStringLiteral("dwg_oda")));
    EXPECT_FALSE(dv::_da_sa_importovat(QStringLiteral("ezdxf.addons.odafc")));
    EXPECT_FALSE(dv::_da_sa_importovat(QStringLiteral("")));
    // Called without arguments, the self-test runs as the beta edition outside a package, hence
    // the single row.
    EXPECT_EQ(dv::samotest_riadky(), (std::vector<dv::Riadok>{{true, "edicia: beta"}}));
}

}  // namespace
