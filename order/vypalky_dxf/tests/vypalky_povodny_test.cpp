// The check for the CAD program's unedited export of a flame-cut part in a
// neighbouring folder, over temporary folder trees.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diely/diely_detail.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "dxf/entities/document.hpp"
#include "order/vypalky_dxf/povodny.hpp"
#include "order/vypalky_dxf/povodny_detail.hpp"
#include "testsupport/qt_print.hpp"

namespace vypalky_povodny_test {

using namespace order::vypalky_dxf;

using drawing::testsupport::VzorkaVykresu;
namespace dd = drawing::diely;

namespace {

using namespace Qt::StringLiterals;

Slucka obdlznik_s(double w, double h) {
    return Slucka({{0, 0, w, 0, 0}, {w, 0, w, h, 0}, {w, h, 0, h, 0}, {0, h, 0, 0, 0}}, u"0"_s);
}

// A sibling drawing: the outline w × h at (x0, 0), circles of the given
// diameters and `vyrezov` square cut-outs (each with a circle inside).
struct Surodenec {
    double w = 200, h = 100, x0 = 0;
    std::vector<double> kruhy{};
    int vyrezov = 0;
    bool dva_diely = false;
    bool delena_hrana = false;
};

void vypalky_povodny_uloz(const QString& cesta, const Surodenec& s) {
    VzorkaVykresu v;
    const auto a = VzorkaVykresu::vrstva(u"0"_s);
    if (s.delena_hrana)
        v.model().add_lwpolyline({{s.x0, 0}, {s.x0 + s.w / 2, 0}, {s.x0 + s.w, 0}, {s.x0 + s.w, s.h}, {s.x0, s.h}}, true, a);
    else
        v.model().add_lwpolyline({{s.x0, 0}, {s.x0 + s.w, 0}, {s.x0 + s.w, s.h}, {s.x0, s.h}}, true, a);
    double x = s.x0 + 15;
    for (double d : s.kruhy) {
        v.kruh(v.model(), x, 20, d / 2);
        x += 25;
    }
    for (int k = 0; k < s.vyrezov; ++k) {
        const double xx = s.x0 + 10 + 30 * k;
        v.model().add_lwpolyline({{xx, 60}, {xx + 20, 60}, {xx + 20, 90}, {xx, 90}}, true, a);
        v.kruh(v.model(), xx + 10, 75, 3);  // not an opening: inside the cut-out
    }
    if (s.dva_diely) v.model().add_lwpolyline({{1000, 0}, {1100, 0}, {1100, 50}, {1000, 50}}, true, a);
    QDir().mkpath(QFileInfo(cesta).absolutePath());
    v.uloz(cesta);
}

struct Strom {
    QTemporaryDir tmp;
    QString cesta(const char* rel) { return tmp.filePath(base::to_q(rel)); }
    QString vlastny() {
        const QString c = cesta("vlastny/plech.dxf");
        vypalky_povodny_uloz(c, Surodenec{});
        return c;
    }
};

const QString KONIEC = u"), tento výpalok ich nemá — ak sa majú vŕtať, prevedie sa ten výkres"_s;

TEST(PovodnyExport, SiblingsThatMatchAndThoseThatDoNot) {
    const Slucka obrys = obdlznik_s(200, 100);
    {
        Strom s;
        EXPECT_EQ(_povodny_export(s.vlastny(), obrys, 0), QString());  // no sibling folder
        QDir().mkpath(s.cesta("prazdny"));
        vypalky_povodny_uloz(s.cesta("iny/ine.dxf"), Surodenec{.kruhy = {22}});
        EXPECT_EQ(_povodny_export(s.cesta("vlastny/plech.dxf"), obrys, 0), QString());  // no file of the name
    }
    const struct {
        const char* meno;
        Surodenec sur;
        int n_vnutri;
        QString veta;  // the middle of the sentence, "" for none
    } pripady[] = {
        {"circles and cut-outs", {.kruhy = {22, 22}, .vyrezov = 1}, 0, u"3 otvory (2× Ø22, 1× výrez / ovál"_s},
        {"one opening", {.kruhy = {17.5}}, 0, u"1 otvor (1× Ø17.5"_s},
        {"four", {.kruhy = {10, 10, 12, 12}}, 0, u"4 otvory (2× Ø10, 2× Ø12"_s},
        {"five, cut-outs only", {.vyrezov = 5}, 0, u"5 otvorov (5× výrez / ovál"_s},
        {"17.999 and 18.0 grouped", {.kruhy = {17.999, 18.0}}, 1, u"2 otvory (2× Ø18"_s},
        {"as many openings", {.kruhy = {22, 22}}, 2, {}},
        {"one more is enough", {.kruhy = {22, 22, 22}}, 2, u"3 otvory (3× Ø22"_s},
        {"two parts", {.kruhy = {22}, .dva_diely = true}, 0, {}},
        {"one segment more", {.kruhy = {22}, .delena_hrana = true}, 0, {}},
        {"turned by 90°", {.w = 100, .h = 200, .kruhy = {22}}, 0, {}},
        {"drawn elsewhere", {.x0 = 500, .kruhy = {22}}, 0, u"1 otvor (1× Ø22"_s},
        {"0.04 wider passes", {.w = 200.04, .kruhy = {22}}, 0, u"1 otvor (1× Ø22"_s},
        {"0.06 wider does not", {.w = 200.06, .kruhy = {22}}, 0, {}},
    };
    for (const auto& p : pripady) {
        Strom s;
        const QString vlastny = s.vlastny();
        vypalky_povodny_uloz(s.cesta("export/plech.dxf"), p.sur);
        const QString veta = _povodny_export(vlastny, obrys, p.n_vnutri);
        if (p.veta.isEmpty())
            EXPECT_EQ(veta, QString()) << p.meno;
        else
            EXPECT_EQ(veta, u"súbor s rovnakým menom a obrysom v priečinku „export\" (pôvodný export?) má "_s + p.veta + KONIEC)
                << p.meno;
    }
}

TEST(PovodnyExport, OrderLimitsFailuresAndTheCache) {
    const Slucka obrys = obdlznik_s(200, 100);
    // Five siblings: the match in the fifth is not examined.
    {
        Strom s;
        const QString vlastny = s.vlastny();
        for (const char* d : {"a1", "a2", "a3", "a4"}) vypalky_povodny_uloz(s.cesta((std::string(d) + "/plech.dxf").c_str()), Surodenec{});
        vypalky_povodny_uloz(s.cesta("a5/plech.dxf"), Surodenec{.kruhy = {22}});
        EXPECT_EQ(_povodny_export(vlastny, obrys, 0), QString());
        // Folders sort by code point: "B" before "a".
        vypalky_povodny_uloz(s.cesta("B/plech.dxf"), Surodenec{.kruhy = {22}});
        EXPECT_TRUE(_povodny_export(vlastny, obrys, 0).contains(u"„B\""_s));
    }
    // A broken second candidate ends the check before the third; a first
    // one that matches is reported before the second is read.
    {
        Strom s;
        const QString vlastny = s.vlastny();
        vypalky_povodny_uloz(s.cesta("a/plech.dxf"), Surodenec{});
        QDir().mkpath(s.cesta("b"));
        QFile zly(s.cesta("b/plech.dxf"));
        ASSERT_TRUE(zly.open(QIODevice::WriteOnly));
        zly.write("");
        zly.close();
        vypalky_povodny_uloz(s.cesta("c/plech.dxf"), Surodenec{.kruhy = {22}});
        EXPECT_EQ(_povodny_export(vlastny, obrys, 0), QString());
        vypalky_povodny_uloz(s.cesta("a/plech.dxf"), Surodenec{.kruhy = {22}});
        EXPECT_TRUE(_povodny_export(vlastny, obrys, 0).contains(u"„a\""_s));
    }
    // The cache: a sibling cached before stays, one read here goes.
    {
        Strom s;
        const QString vlastny = s.vlastny();
        vypalky_povodny_uloz(s.cesta("a/plech.dxf"), Surodenec{});
        vypalky_povodny_uloz(s.cesta("b/plech.dxf"), Surodenec{.kruhy = {22}});
        dd::nacitaj(s.cesta("a/plech.dxf"));
        const size_t pred = dd::DOCS().size();
        EXPECT_FALSE(_povodny_export(vlastny, obrys, 0).isEmpty());
        EXPECT_EQ(dd::DOCS().size(), pred);
        EXPECT_TRUE(dd::DOCS().contains(dd::kluc(s.cesta("a/plech.dxf"))));
        EXPECT_FALSE(dd::DOCS().contains(dd::kluc(s.cesta("b/plech.dxf"))));
        dd::DOCS().erase(dd::kluc(s.cesta("a/plech.dxf")));
    }
    // Within one conversion each sibling is read once: the memo answers the
    // second part even after the file is gone.
    {
        Strom s;
        const QString vlastny = s.vlastny();
        vypalky_povodny_uloz(s.cesta("b/plech.dxf"), Surodenec{.kruhy = {22}});
        PamatSurodencov pamat;
        const QString prva = _povodny_export(vlastny, obrys, 0, &pamat);
        EXPECT_FALSE(prva.isEmpty());
        EXPECT_EQ(pamat.size(), 1u);
        QFile::remove(s.cesta("b/plech.dxf"));
        vypalky_povodny_uloz(s.cesta("b/plech.dxf"), Surodenec{});
        EXPECT_EQ(_povodny_export(vlastny, obrys, 0, &pamat), prva);
        EXPECT_EQ(_povodny_export(vlastny, obrys, 0), QString());
    }
    // A sibling whose name differs in letter case only is found; two such
    // names in one folder are none.
    {
        Strom s;
        const QString vlastny = s.vlastny();
        vypalky_povodny_uloz(s.cesta("b/PLECH.DXF"), Surodenec{.kruhy = {22}});
        EXPECT_TRUE(_povodny_export(vlastny, obrys, 0).contains(u"„b\""_s));
        vypalky_povodny_uloz(s.cesta("b/Plech.dxf"), Surodenec{.kruhy = {22}});
        EXPECT_EQ(_povodny_export(vlastny, obrys, 0), QString());
    }
}

}  // namespace

}  // namespace vypalky_povodny_test
