// The account of a flat sheet and its stated figures, through the
// converter's command on sheets the test writes: a part drawn in a block is
// read as one drawn in model space; a count, thickness, diameter or mark is
// read from the whole of its value or the part is a manual row naming it;
// a stated figure is held against the drawing; and an item of the drawing
// that no reader takes is named. Each sheet's truth is its own figures,
// written down here by hand.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/tests/dxf2nc1_beh.hpp"
#include "app/tests/dxf2nc1_diely.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "bocad/tests/harok_bocad.hpp"
#include "dxf/tools/disassemble.hpp"
#include "dxf/tools/transform.hpp"
#include "nc1/parser.hpp"
#include "order/tests/generator_listov.hpp"
#include "order/citacky.hpp"
#include "order/tests/harky.hpp"
#include "order/tests/listy_plochych.hpp"
#include "tekla/tests/tekla_harok.hpp"
#include "testsupport/qt_print.hpp"

namespace dxf2nc1_ucet_listu_test {

namespace {

using namespace Qt::StringLiterals;
using namespace dxf2nc1_diely;
using listy::DoBloku;
using listy::List;

// The label sheet of three plates with the drawing of one of them
// (0 the label, its mark and scale line and the view, 1 the view alone, 2
// the view mirrored, 3 the texts alone) in a block, nested when asked.
List stitky_s_blokom(size_t ktory, int co, bool vnoreny = false) {
    List l;
    for (size_t i = 0; i < STITKY().size(); ++i) {
        const Stitok& s = STITKY()[i];
        const double x = 100.0 * double(i), y0 = -14 - s.h;
        auto texty = [&] { l.stitok(x, 0, s.text, base::to_q(s.znacka), s.mierka); };
        auto pohlad = [&] {
            l.obdlznik(x, y0, x + s.w, y0 + s.h);
            l.kruh(x + s.diera[0], y0 + s.diera[1], s.diera[2] / 2);
        };
        if (i != ktory) {
            texty();
            pohlad();
        } else if (co == 2) {
            // The block holds the mirror image; placed mirrored, the sheet shows the view.
            texty();
            {
                dxf::entities::BaseLayout& b = l.v.blok(u"ZRKADLO"_s);
                dxf::entities::BaseLayout* pred = l.kam;
                l.kam = &b;
                l.obdlznik(-(x + s.w), y0, -x, y0 + s.h);
                l.kruh(-(x + s.diera[0]), y0 + s.diera[1], s.diera[2] / 2);
                l.kam = pred;
            }
            l.v.vloz_na(l.m(), u"ZRKADLO"_s, 0, 0)->dxf().set("xscale", -1.0);
        } else {
            std::optional<DoBloku> vonku;
            if (vnoreny) vonku.emplace(l, u"VONKU"_s);
            {
                const DoBloku blok(l, u"DNU"_s);
                if (co == 0 || co == 3) texty();
                if (co == 0 || co == 1) pohlad();
            }
            if (co == 3) pohlad();
            if (co == 1) texty();
        }
    }
    return l;
}

// The headed sheet with its second part (heading, plate and dimensions) in a block.
List nadpisy_s_blokom() {
    List l;
    for (size_t i = 0; i < NADPISY().size(); ++i) {
        const DielNadpisu& d = NADPISY()[i];
        std::optional<DoBloku> blok;
        if (i == 1) blok.emplace(l, u"NADPIS"_s);
        const double x = 700.0 * double(i), y0 = -20 - d.h;
        l.text(d.nadpis, x, 30, 3.5);
        l.obdlznik(x, y0, x + d.w, y0 + d.h);
        for (const auto& [cx, cy, dd] : d.diery) l.kruh(x + cx, y0 + cy, dd / 2);
        l.v.kota(l.m(), {x + d.w / 2, y0 - 30, 0}, {x, y0, 0}, {x + d.w, y0, 0});
        l.v.kota(l.m(), {x - 30, y0 + d.h / 2, 0}, {x, y0, 0}, {x, y0 + d.h, 0}, 90.0);
    }
    return l;
}

// The headed sheet drawn whole in a block, placed in a block `hlbka` deep
// (each outer block holding only the next one's reference); `vahy` false:
// its lines at the default weight and each heading an MTEXT of three lines
// ("Pos. 401", "Blech t=10", "2x"), as an export without line weights draws it.
List nadpisy_v_bloku(int hlbka, bool vahy) {
    List l;
    std::vector<std::unique_ptr<DoBloku>> bloky;
    for (int i = 0; i < hlbka; ++i) bloky.push_back(std::make_unique<DoBloku>(l, u"LIST"_s + QString::number(i)));
    std::vector<DielNadpisu> n = NADPISY();
    if (vahy) {
        nakresli_nadpisy(l, n);
    } else {
        const listy::PeroVykresu bez_vahy{u"0"_s, -1};
        for (size_t i = 0; i < n.size(); ++i) {
            const DielNadpisu& d = n[i];
            const double x = 700.0 * double(i), y0 = -20 - d.h;
            QString t = d.nadpis;
            t.replace(u" Blech"_s, u"\\PBlech"_s).replace(u" ... "_s, u"\\P"_s);
            l.m().add_mtext(
                t, {{"insert", dxf::tags::Value(dxf::tags::Vec3{x, 33.5, 0})}, {"char_height", dxf::tags::Value(3.5)}});
            l.obdlznik(x, y0, x + d.w, y0 + d.h, bez_vahy);
            for (const auto& [cx, cy, dd] : d.diery) l.kruh(x + cx, y0 + cy, dd / 2, bez_vahy);
            l.v.kota(l.m(), {x + d.w / 2, y0 - 30, 0}, {x, y0, 0}, {x + d.w, y0, 0});
            l.v.kota(l.m(), {x - 30, y0 + d.h / 2, 0}, {x, y0, 0}, {x, y0 + d.h, 0}, 90.0);
        }
    }
    while (!bloky.empty()) bloky.pop_back();  // the innermost placed first
    return l;
}

// The Advance Steel sheet with its second cell in a block.
List advance_s_blokom() {
    List l;
    for (size_t i = 0; i < BUNKY().size(); ++i) {
        const Bunka& b = BUNKY()[i];
        std::optional<DoBloku> blok;
        if (i == 1) blok.emplace(l, u"BUNKA"_s);
        const double x = 320.0 * double(i);
        listy::advance_bunka(l, x, b.pocet, b.znacka, b.profil, b.pohlad, b.akost, b.tvar);
        l.kruh(x + b.diera[0], b.diera[1], b.diera[2] / 2);
    }
    return l;
}

}  // namespace

// ---------------------------------------------------------------------------
// Blocks

TEST(Dxf2nc1UcetListu, APartDrawnInABlockIsReadAsOneInModelSpace) {
    // Each sheet as the sound one states it, exit 0: a label sheet whose
    // third label and view stand in a nested block, whose third view alone
    // stands in a block (plain or mirrored, its image as the sheet shows
    // it), or whose third label does over its view in model space; a headed
    // sheet whose second heading and plate stand in a block, or drawn whole
    // in a block, placed alone or three blocks deep (a sheet of parts, never
    // a flame-cut file of its plates); an Advance Steel sheet whose second
    // cell does.
    const struct {
        const char* meno;
        List list;
        std::vector<Diel> diely;
    } pripady[] = {
        {"stitokvnoreny", stitky_s_blokom(2, 0, true), stitky_diely()},
        {"pohladvbloku", stitky_s_blokom(2, 1), stitky_diely()},
        {"pohladzrkadlovo", stitky_s_blokom(2, 2), stitky_diely()},
        {"stitokvbloku", stitky_s_blokom(2, 3), stitky_diely()},
        {"nadpisvbloku", nadpisy_s_blokom(), nadpisy_diely(u"nadpisvbloku"_s, 3)},
        {"nadpisyvbloku", nadpisy_v_bloku(1, true), nadpisy_diely(u"nadpisyvbloku"_s, 3)},
        {"nadpisybezvahvbloku", nadpisy_v_bloku(1, false), nadpisy_diely(u"nadpisybezvahvbloku"_s, 3)},
        {"nadpisybezvahvnorene", nadpisy_v_bloku(3, false), nadpisy_diely(u"nadpisybezvahvnorene"_s, 3)},
        {"ADVbunkavbloku", advance_s_blokom(), advance_diely(3)},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1 b = preved(c.list, base::to_q(c.meno));
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
        EXPECT_EQ(b.rep.riadky.size(), c.diely.size()) << spoj(b);
        for (const Diel& d : c.diely) napisany(b, d);
    }
}

TEST(Dxf2nc1UcetListu, APartDrawnByBlockTakesTheLineWeightOfItsPlacement) {
    // The headed sheet whose plate 401 (outline and holes) stands in a block
    // drawn with line weight BYBLOCK: placed with 0.50 mm, on a layer of
    // 0.50 mm, or through a block placed BYBLOCK itself inside one placed
    // with 0.50 mm, its edges are as thick as the other plates' and the
    // sheet is read as the sound one states it, exit 0. Placed with 0.18 mm
    // the plate is drawn as thin as the dimensions: no edges under its
    // heading, that part manual.
    enum class Vlozenie { vaha, vrstva, vnorene, tenke };
    const struct {
        const char* meno;
        Vlozenie ako;
    } pripady[] = {{"vaha", Vlozenie::vaha},
                   {"vrstva", Vlozenie::vrstva},
                   {"vnorene", Vlozenie::vnorene},
                   {"tenke", Vlozenie::tenke}};
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        List l;
        l.v.doc().layers().add(u"HRANY"_s, {{"lineweight", dxf::tags::Value(50LL)}});
        for (size_t i = 0; i < NADPISY().size(); ++i) {
            const DielNadpisu& d = NADPISY()[i];
            const double x = 700.0 * double(i), y0 = -20 - d.h;
            l.text(d.nadpis, x, 30, 3.5);
            if (i == 0) {
                const drawing::testsupport::PeroVykresu podla_bloku{u"0"_s, -2};
                dxf::entities::BaseLayout& b = l.v.blok(u"P401"_s);
                for (const auto& [a, e, f, g] : std::vector<std::array<double, 4>>{
                         {0, 0, d.w, 0}, {d.w, 0, d.w, d.h}, {d.w, d.h, 0, d.h}, {0, d.h, 0, 0}})
                    l.v.ciara_perom(b, a, e, f, g, podla_bloku);
                for (const auto& [cx, cy, dd] : d.diery) l.v.kruh_perom(b, cx, cy, dd / 2, podla_bloku);
                dxf::entities::Entity* v = nullptr;
                if (c.ako == Vlozenie::vnorene) {
                    l.v.vloz_na(l.v.blok(u"OBAL"_s), u"P401"_s, 0, 0)->dxf().set("lineweight", dxf::tags::Value(-2LL));
                    v = l.v.vloz_na(l.m(), u"OBAL"_s, x, y0);
                } else {
                    v = l.v.vloz_na(l.m(), u"P401"_s, x, y0);
                }
                if (c.ako == Vlozenie::vrstva) v->dxf().set("layer", dxf::tags::Value(u"HRANY"_s));
                else
                    v->dxf().set("lineweight", dxf::tags::Value(c.ako == Vlozenie::tenke ? 18LL : 50LL));
            } else {
                l.obdlznik(x, y0, x + d.w, y0 + d.h);
                for (const auto& [cx, cy, dd] : d.diery) l.kruh(x + cx, y0 + cy, dd / 2);
            }
            l.v.kota(l.m(), {x + d.w / 2, y0 - 30, 0}, {x, y0, 0}, {x + d.w, y0, 0});
            l.v.kota(l.m(), {x - 30, y0 + d.h / 2, 0}, {x, y0, 0}, {x, y0 + d.h, 0}, 90.0);
        }
        const QString meno = u"bloknadpisu"_s + base::to_q(c.meno);
        const Beh1 b = preved(l, meno);
        const std::vector<Diel> diely = nadpisy_diely(meno, 3);
        if (c.ako == Vlozenie::tenke) {
            EXPECT_EQ(b.beh.kod, 1) << spoj(b);
            EXPECT_EQ(dxf2nc1_beh::nc1_subory(b.out).size(), 2) << spoj(b);
            rucne(b, diely[0].poz, diely[0].pocet, u"Pos. 401"_s);
            napisany(b, diely[1]);
            napisany(b, diely[2]);
            continue;
        }
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
        EXPECT_EQ(b.rep.riadky.size(), diely.size()) << spoj(b);
        for (const Diel& d : diely) napisany(b, d);
    }
}

// ---------------------------------------------------------------------------
// Flame-cut captions

TEST(Dxf2nc1UcetListu, AFlameCutCountOnItsOwnLineIsTheCount) {
    // Beside "PL10*100 S235JR": a line of a count's shape is the count, or a
    // manual row naming it; never the mark, never 1 piece with a warning.
    const struct {
        const char* riadok;
        int ks;  // 0: manual
    } pripady[] = {{"12x", 12},   {"x12", 12},  {"12X", 12}, {"12pcs", 12}, {"12Stk", 12}, {"12ks", 12},
                   {"(12x)", 12}, {"12x.", 12}, {"0x", 0},   {"1e3x", 0},   {"1Ox", 0},    {"3 x 2x", 0}};
    Davka d;
    int n = 0;
    for (const auto& c : pripady)
        d.pridaj(u"PV"_s + QString::number(++n), vypalok({base::to_q(c.riadok), u"PL10*100 S235JR"_s}));
    // A mark beside a combined caption stays the mark.
    d.pridaj(u"PVZ"_s, vypalok({u"P1103"_s, u"12 + PL10*100 + S235JR"_s}));
    const std::map<QString, Beh1> b = d.preved(u"vypalky_pocet"_s);
    EXPECT_EQ(b.begin()->second.beh.kod, 1) << spoj(b.begin()->second);
    n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.riadok);
        const QString meno = u"PV"_s + QString::number(++n);
        const Beh1& r = b.at(meno);
        if (c.ks == 0) {
            rucne(r, meno, 0, base::to_q(c.riadok));
            continue;
        }
        napisany(r, {meno, c.ks, 200, 100, 10, {{20, 20, 18}, {180, 20, 18}, {20, 80, 18}, {180, 80, 18}}});
        EXPECT_FALSE(r.rep.riadky.front().at(u"varovania"_s).contains(u"neuvádza počet kusov"_s)) << spoj(r);
    }
    napisany(b.at(u"PVZ"_s),
             {u"P1103"_s, 12, 200, 100, 10, {{20, 20, 18}, {180, 20, 18}, {20, 80, 18}, {180, 80, 18}}});
}

TEST(Dxf2nc1UcetListu, AFlameCutCountInAnAttributeTheSheetDoesNotShowIsStated) {
    // Beside "PL10*100 S235JR" and a count line, if any: a count under a
    // count's tag in an attribute flagged invisible, or in a constant
    // attribute of a placed block (which every reference draws), is a count
    // the file states, read whole and held against the count line; another
    // hidden attribute (a title block's date) states nothing and changes
    // nothing.
    using dxf::tags::Value;
    enum class Druh { neviditelny, konstantny };
    const struct {
        const char* riadok;  // the count line; none: no line
        const char* tag;
        const char* text;
        Druh druh;
        int ks;                        // written with this count; 0: manual
        const char* menuje = nullptr;  // what the manual row names
    } pripady[] = {
        {nullptr, "QTY", "4", Druh::neviditelny, 4},
        {nullptr, "MENGE", "4 Stk.", Druh::neviditelny, 4},
        {nullptr, "QTY", "4", Druh::konstantny, 4},
        {"4x", "QTY", "4", Druh::neviditelny, 4},
        {"4x", "QTY", "4", Druh::konstantny, 4},
        {"2x", "QTY", "4", Druh::neviditelny, 0, "„2x“, „QTY: 4 (neviditeľný atribút (ATTRIB) bloku „ATR“)“"},
        {"2x", "POCET_KS", "4", Druh::konstantny, 0, "„2x“, „POCET_KS: 4"},
        {nullptr, "QTY", "1O", Druh::neviditelny, 0, "„QTY: 1O"},
        {"2x", "DATUM", "2024", Druh::neviditelny, 2},
    };
    Davka d;
    int n = 0;
    for (const auto& c : pripady) {
        QStringList texty{u"PL10*100 S235JR"_s};
        if (c.riadok) texty.prepend(base::to_q(c.riadok));
        List l = vypalok(texty);
        dxf::entities::BaseLayout& blok = l.v.blok(u"ATR"_s);
        if (c.druh == Druh::konstantny)
            blok.new_entity("ATTDEF", {{"tag", Value(base::to_q(c.tag))},
                                       {"text", Value(base::to_q(c.text))},
                                       {"insert", Value(dxf::tags::Vec3{0, 0, 0})},
                                       {"height", Value(3.0)},
                                       {"flags", Value(2LL)}});
        auto* r = l.m().add_blockref(u"ATR"_s, {50, 80, 0}, {})->as<dxf::entities::Insert>();
        if (c.druh == Druh::neviditelny)
            r->add_attrib(base::to_q(c.tag), base::to_q(c.text), {50, 80, 0},
                          {{"flags", Value(1LL)}, {"height", Value(3.0)}});
        d.pridaj(u"PA"_s + QString::number(++n), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"vypalky_skryty_pocet"_s);
    n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.text + " " + (c.riadok ? c.riadok : ""));
        const QString meno = u"PA"_s + QString::number(++n);
        const Beh1& r = b.at(meno);
        if (c.ks == 0) {
            rucne(r, meno, 0, base::to_q(c.menuje));
            continue;
        }
        napisany(r, {meno, c.ks, 200, 100, 10, {{20, 20, 18}, {180, 20, 18}, {20, 80, 18}, {180, 80, 18}}});
        EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
        EXPECT_FALSE(r.rep.riadky.front().at(u"varovania"_s).contains(u"neuvádza počet kusov"_s)) << spoj(r);
    }
}

TEST(Dxf2nc1UcetListu, AFlameCutThicknessIsReadWhole) {
    const struct {
        const char* riadok;
        bool cita;  // read as 10 mm
    } pripady[] = {
        {"Thickness: 1O", false},
        {"Thickness: 1 0", false},
        {"Thickness: 1O mm", false},
        {"Dicke: 1o", false},
        {"Thickness: 1.O", false},
        {"Thickness: 8/10", false},
        {"Thickness: 10-12", false},
        {"Thickness: 12O", false},
        {"Thickness: -10", false},
        // A figure in mm with no caption is no thickness, nor the mark.
        {"10mm", false},
        {"Thickness: 10", true},
        {"Thickness: 10,0", true},
        {"t = 10 mm", true},
        {"Dicke: 10 mm", true},
        {"Hrubka: 10", true},
        {"THK 10", true},
        {"Blechstärke 10", true},
        {"t=10", true},
    };
    Davka d;
    int n = 0;
    for (const auto& c : pripady)
        d.pridaj(u"PT"_s + QString::number(++n), vypalok({u"Qty: 2"_s, base::to_q(c.riadok)}));
    const std::map<QString, Beh1> b = d.preved(u"vypalky_hrubka"_s);
    EXPECT_EQ(b.begin()->second.beh.kod, 1);
    n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.riadok);
        const QString meno = u"PT"_s + QString::number(++n);
        if (c.cita) {
            napisany(b.at(meno), {meno, 2, 200, 100, 10, {{20, 20, 18}, {180, 20, 18}, {20, 80, 18}, {180, 80, 18}}});
            // The line read is no item the account names.
            EXPECT_EQ(b.at(meno).rep.riadky.size(), 1u) << spoj(b.at(meno));
        } else
            rucne(b.at(meno), meno, 2, base::to_q(c.riadok));
    }
}

TEST(Dxf2nc1UcetListu, FlameCutCaptionsInOtherWordsAreReadOrNamed) {
    // Captions the table now has are read; a caption no flame-cut file
    // writes is named, not a general diagnosis.
    // A plate described as a single-part drawing describes it ("Pos. 5",
    // "Blech t=8", "Anz. 4"), as a drawing without line weights and
    // dimensions is read here.
    const struct {
        QStringList texty;
        int ks;  // 0: manual naming the first or second text
        double t = 8;
        const char* poz = nullptr;  // the position written; none: the file's
        const char* akost = "";     // the NC1's grade
    } pripady[] = {
        {{u"Stückzahl: 4"_s, u"Profil: PL8"_s}, 4},
        {{u"Anz.: 4"_s, u"Profil: PL8"_s}, 4},
        {{u"Qty 4"_s, u"Profil: PL8"_s}, 4},
        {{u"Qty: 4"_s, u"THK 8"_s}, 4},
        {{u"Qty: 4"_s, u"Blechstärke 8"_s}, 4},
        {{u"Gewicht: 4"_s, u"Qty: 4"_s, u"Profil: PL8"_s}, 0},
        {{u"Qty: 4"_s, u"5x"_s, u"Profil: PL8"_s}, 0},
        {{u"Pos. 5"_s, u"Blech t=8"_s, u"Anz. 4"_s}, 4, 8, "5"},
        {{u"Pos. 5"_s, u"Plech hr. 8"_s, u"Anz. 4"_s}, 4, 8, "5"},
        {{u"Pos. 5"_s, u"Blech Dicke: 8"_s, u"Anz. 4"_s}, 4, 8, "5"},
        {{u"Pos. 5"_s, u"Blech t=8O"_s, u"Anz. 4"_s}, 0},
        {{u"Pos. 5"_s, u"Blech t=8mm S355J2"_s, u"Anz. 4"_s}, 4, 8, "5", "S355J2"},
        {{u"Pos. 5"_s, u"Blech t=8O S355J2"_s, u"Anz. 4"_s}, 0},
        {{u"Pos. 5"_s, u"Blech Farbe: 8"_s, u"Anz. 4"_s}, 0},
        {{u"Pos. 5"_s, u"Blech t=8"_s, u"Gewicht 4"_s}, 0},
        // The caption's point alone before the position, and the German
        // captions with their "Nr.": the position, the text read.
        {{u"Pos.33"_s, u"Blech t=8"_s, u"Anz. 4"_s}, 4, 8, "33"},
        {{u"Poz.7"_s, u"Blech t=8"_s, u"Anz. 4"_s}, 4, 8, "7"},
        {{u"Pos. Nr. 12"_s, u"Blech t=8"_s, u"Anz. 4"_s}, 4, 8, "12"},
        {{u"Pos.-Nr. 12"_s, u"Blech t=8"_s, u"Anz. 4"_s}, 4, 8, "12"},
        {{u"Teil-Nr. 5"_s, u"Blech t=8"_s, u"Anz. 4"_s}, 4, 8, "5"},
        // The number sign before the mark, alone on its line or after its caption.
        {{u"#12"_s, u"Blech t=8"_s, u"Anz. 4"_s}, 4, 8, "12"},
        {{u"# 12"_s, u"Blech t=8"_s, u"Anz. 4"_s}, 4, 8, "12"},
        {{u"Pos. #12"_s, u"Blech t=8"_s, u"Anz. 4"_s}, 4, 8, "12"},
        // The plate's word and its thickness in mm, read whole.
        {{u"Qty: 4"_s, u"Blech 8 mm"_s}, 4},
        {{u"Qty: 4"_s, u"Plech 8mm"_s}, 4},
        {{u"Qty: 4"_s, u"Blech 8O mm"_s}, 0},
        {{u"Qty: 4"_s, u"Blech 0 mm"_s}, 0},
        // A grade under a caption of another language.
        {{u"Qty: 4"_s, u"Profil: PL8"_s, u"Güte: S275JR"_s}, 4, 8, nullptr, "S275JR"},
        {{u"Qty: 4"_s, u"Profil: PL8"_s, u"Gatunek: S355J2"_s}, 4, 8, nullptr, "S355J2"},
        {{u"Qty: 4"_s, u"Profil: PL8"_s, u"Materiale: S355J2"_s}, 4, 8, nullptr, "S355J2"},
        {{u"Qty: 4"_s, u"Profil: PL8"_s, u"Werkstoff: S355J2"_s}, 4, 8, nullptr, "S355J2"},
        // A caption shortened with its full stop.
        {{u"Qty: 4"_s, u"Profil: PL8"_s, u"Kwal.: S355MC"_s}, 4, 8, nullptr, "S355MC"},
        {{u"Qty: 4"_s, u"Profil: PL8"_s, u"Kwal. S355J2"_s}, 4, 8, nullptr, "S355J2"},
        {{u"Qty: 4"_s, u"Profil: PL8"_s, u"Kwal.: S355J2 S235JR"_s}, 0},
        // A grade after its caption without a colon, in the one list of
        // grade captions every reader takes; a caption before no grade names it.
        {{u"Qty: 4"_s, u"Profil: PL8"_s, u"Material S355J2"_s}, 4, 8, nullptr, "S355J2"},
        {{u"Qty: 4"_s, u"Profil: PL8"_s, u"Nuance S275JR"_s}, 4, 8, nullptr, "S275JR"},
        {{u"Qty: 4"_s, u"Profil: PL8"_s, u"Stahlsorte: S355J2"_s}, 4, 8, nullptr, "S355J2"},
        {{u"Qty: 4"_s, u"Profil: PL8"_s, u"Material S355J2 S235JR"_s}, 0},
        // The captions of one line, each with its value.
        {{u"Pos: 31 Qty: 4 Thickness: 8"_s}, 4, 8, "31"},
        {{u"Pos: 31 Qty: 4 Thickness: 8 Material: S355J2"_s}, 4, 8, "31", "S355J2"},
        {{u"Pos: 31 Qty: 4O Thickness: 8"_s}, 0},
    };
    Davka d;
    int n = 0;
    for (const auto& c : pripady) d.pridaj(u"PC"_s + QString::number(++n), vypalok(c.texty));
    // The captions in one MTEXT, each in a column of its own.
    {
        List f = vypalok({});
        f.v.mtext_na(f.m(), u"Pos: 31\\NQty: 4\\NThickness: 8"_s, 50, 40);
        d.pridaj(u"PCstlpce"_s, std::move(f));
    }
    const std::map<QString, Beh1> b = d.preved(u"vypalky_popisy"_s);
    napisany(b.at(u"PCstlpce"_s),
             {u"31"_s, 4, 200, 100, 8, {{20, 20, 18}, {180, 20, 18}, {20, 80, 18}, {180, 80, 18}}});
    n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.texty.join(u" | "_s).toStdString());
        const QString meno = u"PC"_s + QString::number(++n);
        if (c.ks == 0) {
            const Beh1& r = b.at(meno);
            ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
            EXPECT_EQ(r.rep.riadky.front().at(u"nc1"_s), QString());
            // The text, or the captioned member of its line that is no figure.
            QStringList texty;
            for (const QString& t : c.texty) texty << t << t.split(QRegularExpression(u"\\s+(?=\\S+:)"_s));
            EXPECT_TRUE(std::any_of(texty.begin(), texty.end(), [&](const QString& t) { return menuje(r, t); }))
                << spoj(r);
            continue;
        }
        napisany(b.at(meno), {c.poz ? base::to_q(c.poz) : meno,
                              c.ks,
                              200,
                              100,
                              c.t,
                              {{20, 20, 18}, {180, 20, 18}, {20, 80, 18}, {180, 80, 18}}});
        const std::vector<const Riadok*> r = riadky(b.at(meno), c.poz ? base::to_q(c.poz) : meno);
        ASSERT_EQ(r.size(), 1u);
        QFile f(QDir(b.at(meno).out).filePath(r.front()->at(u"nc1"_s)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(nc1::parse_text(QString::fromUtf8(f.readAll())).header.grade, base::to_q(c.akost));
    }
}

// ---------------------------------------------------------------------------
// Bocad totals

// The flat bar P7 of harky::hicad_pasovina as its sheet states it: 100 × 10
// × 500, holes Ø18 60 from each end on its middle.
Diel hicad_p7(int pocet) { return {u"P7"_s, pocet, 500, 100, 10, {{60, 50, 18}, {440, 50, 18}}}; }

// The Bocad sheet `h` saved in its own folder `meno` and converted.
Beh1 bocad_beh(bocadtest::HarokBocad& h, const QString& meno) {
    const QString d = priecinok().filePath(meno);
    QDir().mkpath(d);
    const QString cesta = QDir(d).filePath(u"bocad.dxf"_s);
    h.v.uloz(cesta);
    Beh1 b;
    b.out = QDir(d).filePath(u"out"_s);
    b.beh = dxf2nc1_beh::spusti({u"-o"_s, b.out, cesta});
    b.rep = dxf2nc1_beh::report(b.out);
    return b;
}

TEST(Dxf2nc1UcetListu, ABocadFigureIsReadWholeOrNamed) {
    // Assembly 2001 (its main part 1001 HEA200 × 3000, once per assembly)
    // and its mirror twin 2002 (main part 1003, "1 x"): the assemblies'
    // count after "TOTAL", the main part's Stk. and Länge cells and the
    // frame's scale, each read whole or named in 1001's row; the counts
    // written as MTEXT are read as those written as TEXT. "TOTAL" stated
    // twice with another count names both. A main row without its Stk.
    // cell counts one per assembly, and a second scale in the frame (a
    // detail's?) is passed over for the one the views fit, each with a
    // warning naming it. A count written again as an MTEXT over the TEXT
    // after "TOTAL" or in the Stk. cell is a second statement: another
    // figure names both, the same one is the count.
    enum class Pole { total, stk, dlzka, mierka, nr, znova, mierka2, total_znova, stk_znova, stub };
    const struct {
        Pole pole;
        const char* text;
        int ks;  // 0: manual
        bool mtext = false;
        const char* varuje = nullptr;  // the warning of a part written
    } pripady[] = {{Pole::total, "3 x", 3},
                   {Pole::total, "3 x", 3, true},
                   {Pole::total, "1O x", 0, true},
                   {Pole::total, "zwei", 0},
                   {Pole::total, "2 x", 2, true},
                   {Pole::total, "2 x\t2 x", 2},
                   {Pole::total, "2 x\t3 x", 0},
                   {Pole::stk, "2", 4, true},
                   {Pole::stk, "1O", 0, true},
                   {Pole::total, "12 x", 12},
                   {Pole::total, "-2 x", 0},
                   {Pole::total, "1/2 x", 0},
                   {Pole::total, "zwei x", 0},
                   {Pole::total, "drei Stk.", 0},
                   {Pole::total, "2,5 x", 0},
                   {Pole::total, "-0 x", 0},
                   {Pole::total, "0 x", 0},
                   {Pole::stk, "2", 4},
                   {Pole::stk, "1O", 0},
                   {Pole::stk, "-1", 0},
                   {Pole::stk, "1 0", 0},
                   {Pole::stk, "zwei", 0},
                   {Pole::stk, "zwei Stk.", 0},
                   // 1001 on a second row of another length.
                   {Pole::znova, "3200", 0},
                   {Pole::dlzka, "3OOO", 0},
                   // Thousands grouped by a blank are the one length; a blank
                   // elsewhere leaves none.
                   {Pole::dlzka, "3 000", 2},
                   {Pole::dlzka, "30 00", 0},
                   {Pole::dlzka, "3000-", 0},
                   // 1001 of another length than 2001's own row states.
                   {Pole::dlzka, "3200", 0},
                   {Pole::dlzka, "2000", 0},
                   // 1001 of this length and a stub 1005 HEA200 × 500 in
                   // 2001's list: beside a 1001 of 2001's length the stub
                   // is no main part; beside a 1001 of another length which
                   // HEA200 is the main part cannot be told.
                   {Pole::stub, "3000", 2},
                   {Pole::stub, "2000", 0},
                   {Pole::mierka, "1:1O", 0},
                   {Pole::mierka, "1:0", 0},
                   // The row's number that is no whole number keeps the row, named.
                   {Pole::nr, "2O", 0},
                   {Pole::nr, "2,5", 0},
                   {Pole::stk, "", 2, false, "riadok kusovníka 1001 nemá počet kusov (stĺpec Stk.)"},
                   {Pole::mierka2, "1:20", 2, false, "pečiatka uvádza aj inú mierku („1:20“) — použitá mierka 1:10"},
                   {Pole::mierka2, "1:10", 2},
                   {Pole::total_znova, "3 x", 0},
                   {Pole::total_znova, "2 x", 2},
                   // A second count whose figure is none, its digits not
                   // before its "x" or none at all.
                   {Pole::total_znova, "1Ox", 0},
                   {Pole::total_znova, "½x", 0},
                   {Pole::total_znova, "zweix", 0},
                   {Pole::stk_znova, "2", 0},
                   {Pole::stk_znova, "1", 2}};
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.text);
        bocadtest::HarokBocad h;
        bocadtest::Volby o;
        // "count\tcount": the header states "TOTAL" twice.
        const QStringList tt = base::to_q(c.text).split(u'\t');
        const QString t = tt.front();
        if (tt.size() > 1) o.druhy_total = tt.back();
        QString mierka2;
        (c.pole == Pole::total         ? o.pocet_2001
         : c.pole == Pole::stk         ? o.stk_1001
         : c.pole == Pole::dlzka       ? o.dlzka_1001
         : c.pole == Pole::nr          ? o.nr_1001
         : c.pole == Pole::znova       ? o.dlzka_1001_znova
         : c.pole == Pole::mierka      ? o.mierka
         : c.pole == Pole::total_znova ? o.total_znova
         : c.pole == Pole::stk_znova   ? o.stk_1001_znova
         : c.pole == Pole::stub        ? o.dlzka_1001
                                       : mierka2) = t;
        if (c.pole == Pole::stub) o.dlzka_1005 = u"500"_s;
        o.pocty_mtext = c.mtext;
        h.harok_a(o);
        h.stojina_v_podoryse();
        if (!mierka2.isEmpty()) h.text(h.v.blok(u"RAHMEN"_s), mierka2, 500, 10);
        const Beh1 b = bocad_beh(h, u"bocad_"_s + QString::number(&c - pripady));
        EXPECT_EQ(b.beh.kod, c.ks ? 0 : 1) << spoj(b);
        // 2001's own row is the assembly's summary, never a part written.
        const std::vector<const Riadok*> z = riadky(b, u"2001"_s);
        if (c.pole == Pole::stub && c.ks == 0) {
            // The summary row stands for the record, naming each HEA200 row.
            ASSERT_EQ(z.size(), 1u) << spoj(b);
            EXPECT_EQ(z.front()->at(u"nc1"_s), QString());
            for (const QString& s :
                 {u"„2001 Zusammenbau 1x HEA200  L=3000“"_s, u"„1001 TRAEGER 1x HEA200 S355J2 L=2000“"_s,
                  u"„1005 STUTZEN 1x HEA200 S355J2 L=500“"_s})
                EXPECT_TRUE(z.front()->at(u"kontrola"_s).contains(s)) << spoj(b);
            continue;
        }
        EXPECT_TRUE(z.empty()) << spoj(b);
        const std::vector<const Riadok*> r = riadky(b, u"1001"_s);
        ASSERT_EQ(r.size(), 1u) << spoj(b);
        if (c.ks == 0) {
            EXPECT_EQ(r.front()->at(u"nc1"_s), QString());
            if (c.pole != Pole::mierka) EXPECT_EQ(r.front()->at(u"count"_s), u"0"_s);
            // "0 x" is a count of no pieces; every other text is named whole.
            if (c.pole == Pole::znova)
                EXPECT_TRUE(r.front()->at(u"kontrola"_s).contains(u"L=3000“, „1001 TRAEGER 1x HEA200 S355J2 L="_s + t))
                    << spoj(b);
            else if (c.pole == Pole::dlzka && (t == u"3200"_s || t == u"2000"_s))
                EXPECT_TRUE(r.front()
                                ->at(u"kontrola"_s)
                                .contains(u"uvádza dĺžku "_s + t + u", riadok zvarenca 2001 dĺžku 3000"_s))
                    << spoj(b);
            else if (c.pole == Pole::total_znova)
                EXPECT_TRUE(r.front()->at(u"kontrola"_s).contains(u"„TOTAL 2 x“, „TOTAL "_s + t + u"“"_s)) << spoj(b);
            else if (c.pole == Pole::stk_znova)
                EXPECT_TRUE(r.front()->at(u"kontrola"_s).contains(u"stĺpec Stk. uvádza dva údaje („1“, „2“)"_s))
                    << spoj(b);
            else if (std::string(c.text) != "0 x" && tt.size() == 1)
                EXPECT_TRUE(
                    r.front()->at(u"kontrola"_s).contains((c.pole == Pole::total ? u"„TOTAL "_s : u"„"_s) + t + u"“"_s))
                    << spoj(b);
            if (tt.size() > 1)
                EXPECT_TRUE(r.front()->at(u"kontrola"_s).contains(u"„TOTAL 2 x“, „TOTAL 3 x“"_s)) << spoj(b);
            continue;
        }
        ASSERT_FALSE(r.front()->at(u"nc1"_s).isEmpty()) << spoj(b);
        QFile f(QDir(b.out).filePath(r.front()->at(u"nc1"_s)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const nc1::Part n = nc1::parse_text(QString::fromUtf8(f.readAll()));
        EXPECT_EQ(n.header.quantity, c.ks);
        EXPECT_DOUBLE_EQ(n.header.length, 3000.0);
        EXPECT_FALSE(r.front()->at(u"varovania"_s).contains(u"počet zvarencov za TOTAL sa neprečítal"_s)) << spoj(b);
        if (c.varuje) {
            EXPECT_TRUE(r.front()->at(u"varovania"_s).contains(QString::fromUtf8(c.varuje))) << spoj(b);
        } else {
            EXPECT_FALSE(r.front()->at(u"varovania"_s).contains(u"nemá počet kusov"_s)) << spoj(b);
            EXPECT_FALSE(r.front()->at(u"varovania"_s).contains(u"inú mierku"_s)) << spoj(b);
        }
    }
}

// Sheet A's parts list is the parts table drawn on the sheet: 2001's main
// part 1001 (HEA200 × 3000, once in each of the 2 assemblies) with its row
// as the views draw it, or with a second row of 1001 stating 3200. The
// sound list writes 1001 with 2 pieces of 3000, exit 0, no part named; the
// row that disagrees leaves 1001 manual, the two rows named once.
TEST(Dxf2nc1UcetListu, ABocadListThatDisagreesWithItselfIsNamedOnce) {
    const struct {
        const char* znova;   // 1001's second row's length; none: no second row
        const char* menuje;  // 1001's error; none: written
    } pripady[] = {{nullptr, nullptr},
                   {"3200",
                    "zvarenec 2001 (2 ks), hlavný diel pozícia 1001 TRAEGER: riadok kusovníka 1001 stojí v dvoch "
                    "riadkoch s inými údajmi („1001 TRAEGER 1x HEA200 S355J2 L=3000“, „1001 TRAEGER 1x HEA200 "
                    "S355J2 L=3200“) — ručne"}};
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.znova ? c.znova : "sound");
        bocadtest::HarokBocad h;
        bocadtest::Volby o;
        if (c.znova) o.dlzka_1001_znova = base::to_q(c.znova);
        h.harok_a(o);
        h.stojina_v_podoryse();
        const Beh1 b = bocad_beh(h, u"bocad_tabulka_"_s + (c.znova ? base::to_q(c.znova) : u"zdravy"_s));
        const std::vector<const Riadok*> r = riadky(b, u"1001"_s);
        ASSERT_EQ(r.size(), 1u) << spoj(b);
        for (const Riadok& x : b.rep.riadky)
            if (x.at(u"position"_s) != u"1001"_s) EXPECT_EQ(x.at(u"kontrola"_s), QString()) << spoj(b);
        if (!c.menuje) {
            EXPECT_EQ(b.beh.kod, 0) << spoj(b);
            EXPECT_EQ(r.front()->at(u"kontrola"_s), QString()) << spoj(b);
            ASSERT_FALSE(r.front()->at(u"nc1"_s).isEmpty()) << spoj(b);
            QFile f(QDir(b.out).filePath(r.front()->at(u"nc1"_s)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const nc1::Part n = nc1::parse_text(QString::fromUtf8(f.readAll()));
            EXPECT_EQ(n.header.quantity, 2);
            EXPECT_DOUBLE_EQ(n.header.length, 3000.0);
            continue;
        }
        EXPECT_EQ(b.beh.kod, 1) << spoj(b);
        EXPECT_EQ(r.front()->at(u"nc1"_s), QString()) << spoj(b);
        EXPECT_EQ(r.front()->at(u"kontrola"_s), QString::fromUtf8(c.menuje)) << spoj(b);
    }
}

// The scale a title block, a stamp or a scale line writes, in each form the
// one reader of scales takes ("M 1:10", "M1:10", "Maßstab: 1:10", "Scale
// 1 : 10", "1:10 (A3)", "SCALE: 1/10"), through every reader that takes a
// sheet's scale from a text: Bocad's frame (read only as a bare "1:10", the
// part was refused for want of a scale), a label's scale line before its
// grade and an Advance cell's grade line (a word before the scale left the
// line no scale line) and the title block of a framed plate drawn at 1:10
// stating 1:20 (the part manual naming the stamp against the dimensions;
// "1:20 (A3)" and "SCALE: 1/20" were passed over there, the part written).
// A scale that states none ("M 1:1O") is named in each.
TEST(Dxf2nc1UcetListu, AScaleInEveryFormATitleWritesIsReadByEveryReader) {
    const std::vector<QString> formy = {u"M 1:%1"_s,    u"M1:%1"_s,       u"Maßstab: 1:%1"_s, u"Scale 1 : %1"_s,
                                        u"1:%1 (A3)"_s, u"SCALE: 1/%1"_s, u"MASSTAB 1:%1"_s};
    const QString zla = u"M 1:1O"_s;
    // Bocad: assembly 2001's main part 1001 (HEA200 × 3000) under the frame's scale.
    std::vector<QString> ramy;
    for (const QString& f : formy) ramy.push_back(f.arg(10));
    ramy.push_back(zla);
    for (std::size_t i = 0; i < ramy.size(); ++i) {
        const QString& t = ramy[i];
        SCOPED_TRACE("Bocad " + t.toStdString());
        bocadtest::HarokBocad h;
        bocadtest::Volby o;
        o.mierka = t;
        h.harok_a(o);
        h.stojina_v_podoryse();
        const Beh1 b = bocad_beh(h, u"bocad_mierka"_s + QString::number(i));
        const std::vector<const Riadok*> r = riadky(b, u"1001"_s);
        ASSERT_EQ(r.size(), 1u) << spoj(b);
        if (t == zla) {
            EXPECT_EQ(b.beh.kod, 1) << spoj(b);
            EXPECT_TRUE(r.front()->at(u"kontrola"_s).contains(u"„M 1:1O“"_s)) << spoj(b);
            continue;
        }
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
        EXPECT_FALSE(r.front()->at(u"nc1"_s).isEmpty()) << spoj(b);
    }
    // The flat readers, in one run.
    struct Pripad {
        QString meno;
        List list;
        std::vector<Diel> diely;  // written as they are; none: manual naming `menuje`
        QString menuje{};
        QString varuje{};  // a warning of the part's row
        QString akost{};   // the first part's grade, which its scale line states
    };
    std::vector<Pripad> pripady;
    const std::vector<QString> so_slovom = {u"M 1:10"_s, u"Maßstab: 1:10"_s, u"Scale 1 : 10"_s, u"M1:10"_s};
    for (const QString& m : so_slovom) {
        std::vector<Stitok> st = STITKY();
        st[0].mierka = m + u" S235JR"_s;
        pripady.push_back(
            {u"stitok"_s + QString::number(pripady.size()), stitkovy_list(st), stitky_diely(), {}, {}, u"S235JR"_s});
        std::vector<Bunka> a = BUNKY();
        a[0].akost = u"S355J2 - "_s + m;
        pripady.push_back({u"advance"_s + QString::number(pripady.size()), advance_list(a), advance_diely(3)});
    }
    {
        std::vector<Stitok> st = STITKY();
        st[0].mierka = zla + u" S235JR"_s;
        pripady.push_back({u"stitokzly"_s, stitkovy_list(st), {}, u"1:1O"_s});
    }
    for (const QString& f : formy)
        pripady.push_back(
            {u"ramik"_s + QString::number(pripady.size()),
             listy::plech_v_ramiku(200, -60, listy::HRANA, {}, {}, {u"Blech t=10"_s, f.arg(20), u"S235JR"_s}),
             {},
             u"mierka v pečiatke 1:20, podľa kót 1:10"_s});
    pripady.push_back(
        {u"ramikzly"_s,
         listy::plech_v_ramiku(200, -60, listy::HRANA, {}, {}, {u"Blech t=10"_s, u"M 1:2O"_s, u"S235JR"_s}),
         {},
         u"„M 1:2O“: mierka"_s});
    Davka d;
    for (Pripad& p : pripady) {
        const QString stem = p.meno.startsWith(u"ramik"_s) ? u"12"_s : p.meno;
        d.pridaj(p.meno, std::move(p.list), stem);
    }
    const std::map<QString, Beh1> b = d.preved(u"mierky_citaciek"_s);
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.meno.toStdString());
        const Beh1& r = b.at(p.meno);
        if (p.diely.empty()) {
            EXPECT_TRUE(menuje(r, p.menuje)) << spoj(r);
            continue;
        }
        for (const Diel& x : p.diely) napisany(r, x);
        if (!p.akost.isEmpty()) {
            const std::vector<const Riadok*> rs = riadky(r, p.diely.front().poz);
            ASSERT_EQ(rs.size(), 1u) << spoj(r);
            QFile f(QDir(r.out).filePath(rs.front()->at(u"nc1"_s)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << spoj(r);
            EXPECT_EQ(nc1::parse_text(QString::fromUtf8(f.readAll())).header.grade, p.akost) << spoj(r);
        }
        if (!p.varuje.isEmpty())
            EXPECT_TRUE(std::any_of(r.rep.riadky.begin(), r.rep.riadky.end(), [&](const Riadok& x) {
                return x.at(u"varovania"_s).contains(p.varuje);
            })) << spoj(r);
    }
}

// 2001's holes (bolt centres 50 and 250 sheet units from its start at 1:10:
// x 500 and 2500 on its main part 1001) drawn by the bolt block's own
// circles, by a one-circle bolt block placed at each hole, by that block as
// a MINSERT of two copies 200 apart and by a block of the two placements
// placed in the bolt block: 1001 written alike with both holes each time.
TEST(Dxf2nc1UcetListu, BoltsDrawnByBlocksNestedInTheBoltBlockAreHoles) {
    std::optional<std::multiset<std::tuple<double, double, double>>> vzor;
    for (const int forma : {0, 1, 2, 3}) {
        SCOPED_TRACE(forma);
        bocadtest::HarokBocad h;
        bocadtest::Volby o;
        o.skrutky_vnorene = forma;
        h.harok_a(o);
        h.stojina_v_podoryse();
        const Beh1 b = bocad_beh(h, u"bocad_vnorene_skrutky_"_s + QString::number(forma));
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
        const std::vector<const Riadok*> r = riadky(b, u"1001"_s);
        ASSERT_EQ(r.size(), 1u) << spoj(b);
        ASSERT_FALSE(r.front()->at(u"nc1"_s).isEmpty()) << spoj(b);
        QFile f(QDir(b.out).filePath(r.front()->at(u"nc1"_s)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const nc1::Part n = nc1::parse_text(QString::fromUtf8(f.readAll()));
        std::multiset<std::tuple<double, double, double>> diery;
        std::set<double> xs;
        for (const auto& d : n.holes) diery.insert({d.x, d.y, d.diameter}), xs.insert(d.x);
        EXPECT_EQ(diery.size(), 2u) << spoj(b);
        EXPECT_EQ(xs, (std::set<double>{500.0, 2500.0})) << spoj(b);
        if (!vzor) vzor = diery;
        EXPECT_EQ(diery, *vzor);
    }
}

// Assembly 2001's sheet with what `kresli` adds (into 2001's elevation block
// E2001, or into a part block of its own on the parts' layer), through the
// converter.
Beh1 bocad_s_prvkom(const QString& meno, bool vlastny_blok,
                    const std::function<void(bocadtest::HarokBocad&, dxf::entities::BaseLayout&)>& kresli) {
    bocadtest::HarokBocad h;
    h.harok_a();
    h.stojina_v_podoryse();
    if (kresli) kresli(h, vlastny_blok ? h.blok(u"3_Teile"_s) : h.v.blok(u"E2001"_s));
    return bocad_beh(h, u"bocad_prvok_"_s + meno);
}

TEST(Dxf2nc1UcetListu, WhatABocadMainPartsViewDrawsIsReadOrNamed) {
    // Main part 1001 (HEA200 × 3000 at 1:10): its elevation E2001 spans x
    // 100…400, y 100…119 of the sheet, the web between the flange lines at
    // y 101 and 118. An item drawn in the elevation's block, or in a part
    // block of its own within the elevation, that the reading draws no edge
    // or hole from is named in 1001's row, the part manual.
    using Kresli = std::function<void(bocadtest::HarokBocad&, dxf::entities::BaseLayout&)>;
    const Kresli kruh = [](auto& h, auto& b) { h.kruh(b, 250, 109.5, 1.3); };
    const Kresli elipsa = [](auto& h, auto& b) { h.v.elipsa(b, 250, 109.5, 2, 0.5); };
    const Kresli krivka = [](auto&, auto& b) {
        auto* s = b.new_entity("SPLINE")->template as<dxf::entities::Spline>();
        s->dxf().set("degree", dxf::tags::Value(3LL));
        s->data_for_update().fit_points = {{248, 108, 0}, {250, 111, 0}, {252, 108, 0}};
    };
    const struct {
        const char* meno;
        bool vlastny_blok;
        Kresli kresli;
        const char* nazov;  // how the row names it
    } pripady[] = {
        {"kruh", false, kruh, "kružnica v bloku E2001"},
        {"elipsa", false, elipsa, "elipsa v bloku E2001"},
        {"krivka", false, krivka, "krivka v bloku E2001"},
        {"ciara", false, [](auto& h, auto& b) { h.ciara(b, 248, 107, 252, 112); }, "čiara v bloku E2001"},
        {"oblukova", false,
         [](auto&, auto& b) {
             b.add_lwpolyline({{248, 108, 0, 0, 1.0}, {252, 108, 0, 0, 1.0}}, true);
         },
         "lomená čiara s oblúkmi v bloku E2001"},
        // The same circle as the export's polyline of vertex entities: no
        // edge, whose chords would cross the web.
        {"oblukova_polyline", false,
         [](auto& h, auto& b) {
             h.v.polyciara(b, {{248, 108, 1.0}, {252, 108, 1.0}, {248, 108, 0.0}}, false, u"0"_s);
         },
         "lomená čiara s oblúkmi v bloku E2001"},
        {"pocet", false, [](auto& h, auto& b) { h.text(b, u"12x"_s, 250, 109); }, "text „12x“ v bloku E2001"},
        {"elipsa_blok", true, elipsa, "elipsa v bloku B"},
        {"krivka_blok", true, krivka, "krivka v bloku B"},
        {"kruh_blok", true, kruh, "kružnica v bloku B"},
        // A closed light-weight outline in a block of its own: no plate as
        // the export draws one, which the cleaning would drop.
        {"lomena_blok", true,
         [](auto& h, auto& b) {
             h.v.lwpoly(b, {{247, 106}, {253, 106}, {253, 112}, {247, 112}}, true);
         },
         "lomená čiara v bloku B"},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1 b = bocad_s_prvkom(base::to_q(c.meno), c.vlastny_blok, c.kresli);
        EXPECT_EQ(b.beh.kod, 1) << spoj(b);
        const std::vector<const Riadok*> r = riadky(b, u"1001"_s);
        ASSERT_EQ(r.size(), 1u) << spoj(b);
        EXPECT_EQ(r.front()->at(u"nc1"_s), QString()) << spoj(b);
        EXPECT_TRUE(r.front()->at(u"kontrola"_s).contains(QString::fromUtf8(c.nazov))) << spoj(b);
    }
    // The same cut-out drawn as the export's polyline and as a closed
    // light-weight one: one cut-out 60 × 60 mm in the web, the part written
    // alike from either.
    std::vector<nc1::Contour> vyrezy[2];
    for (const bool lw : {false, true}) {
        SCOPED_TRACE(lw ? "LWPOLYLINE" : "POLYLINE");
        const Beh1 b = bocad_s_prvkom(lw ? u"vyrez_lw"_s : u"vyrez"_s, false, [lw](auto& h, auto& blok) {
            if (lw) h.v.lwpoly(blok, {{247, 106}, {253, 106}, {253, 112}, {247, 112}}, true);
            else
                h.obdlznik(blok, 247, 106, 253, 112);
        });
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
        const std::vector<const Riadok*> r = riadky(b, u"1001"_s);
        ASSERT_EQ(r.size(), 1u) << spoj(b);
        ASSERT_FALSE(r.front()->at(u"nc1"_s).isEmpty()) << spoj(b);
        QFile f(QDir(b.out).filePath(r.front()->at(u"nc1"_s)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const nc1::Part n = nc1::parse_text(QString::fromUtf8(f.readAll()));
        for (const nc1::Contour& k : n.contours)
            if (k.kind == u"IK"_s) vyrezy[lw].push_back(k);
        ASSERT_EQ(vyrezy[lw].size(), 1u) << spoj(b);
        EXPECT_NEAR(vyrezy[lw][0].x_max() - vyrezy[lw][0].x_min(), 60.0, 0.05);
        EXPECT_NEAR(vyrezy[lw][0].y_max() - vyrezy[lw][0].y_min(), 60.0, 0.05);
    }
    EXPECT_EQ(vyrezy[0], vyrezy[1]);
}

// A slot of 2001's main part 1001 drawn where the export may draw it: in a
// bolt block of its own on the bolts' layer, or in the elevation's block.
// At 1:10 the slot 70 × 22 is 7.0 × 2.2 of the sheet: end centres 2.4 either
// side of its centre, radius 1.1; along the part or across it. Drawn as
// the export's closed POLYLINE in the part's block it is a slot, no edge.
struct SlotListu {
    double cx = 250, cy = 109.5;
    bool napriec = false;
    bool kusy = false;        // two half arcs and two lines, else one closed polyline
    bool bez_obluka = false;  // the pieces without the first end's arc
    bool poly = false;        // the closed polyline of vertex entities the export draws edges with
};
void kresli_slot(bocadtest::HarokBocad& h, dxf::entities::BaseLayout& b, const SlotListu& s) {
    const double a = 2.4, r = 1.1;
    // The axis (ux, uy) from the first end to the second, the side (nx, ny).
    const double ux = s.napriec ? 0.0 : 1.0, uy = s.napriec ? 1.0 : 0.0, nx = -uy * r, ny = ux * r;
    const double ax = s.cx - a * ux, ay = s.cy - a * uy, bx = s.cx + a * ux, by = s.cy + a * uy;
    if (s.poly) {
        h.v.polyciara(
            b, {{ax - nx, ay - ny, 0.0}, {bx - nx, by - ny, 1.0}, {bx + nx, by + ny, 0.0}, {ax + nx, ay + ny, 1.0}},
            true, u"0"_s);
        return;
    }
    if (!s.kusy) {
        b.add_lwpolyline({{ax - nx, ay - ny, 0, 0, 0.0},
                          {bx - nx, by - ny, 0, 0, 1.0},
                          {bx + nx, by + ny, 0, 0, 0.0},
                          {ax + nx, ay + ny, 0, 0, 1.0}},
                         true);
        return;
    }
    h.ciara(b, ax - nx, ay - ny, bx - nx, by - ny);
    h.ciara(b, ax + nx, ay + ny, bx + nx, by + ny);
    const double z = s.napriec ? 0.0 : -90.0;  // the second end's arc runs from the side -n to +n
    b.add_arc({bx, by, 0}, r, z, z + 180.0);
    if (!s.bez_obluka) b.add_arc({ax, ay, 0}, r, z + 180.0, z + 360.0);
}

TEST(Dxf2nc1UcetListu, ABocadSlotIsASlotOfThePart) {
    // 1001 (HEA200 × 3000, 2 pieces) has its web holes Ø22 at sheet x 150
    // and 350, y 109.5 of its elevation (x 100…400): part x 500 and 2500. A
    // slot 70 × 22 centred at sheet (250, 109.5) is a slot of the part at x
    // 1500 on the holes' line, its elongation 48 along the part or across
    // it, whichever block and form draws it.
    const struct {
        const char* meno;
        bool vlastny_blok;  // in a bolt block of its own, else in the elevation's block
        SlotListu s;
    } pripady[] = {
        {"skrutky_lomena", true, {}},
        {"skrutky_kusy", true, {.kusy = true}},
        {"skrutky_napriec", true, {.napriec = true, .kusy = true}},
        {"diel_lomena", false, {}},
        {"diel_kusy", false, {.kusy = true}},
        {"diel_napriec", false, {.napriec = true}},
        {"diel_polyline", false, {.poly = true}},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        bocadtest::HarokBocad h;
        h.harok_a();
        h.stojina_v_podoryse();
        kresli_slot(h, c.vlastny_blok ? h.blok(u"5_Schrauben"_s) : h.v.blok(u"E2001"_s), c.s);
        const Beh1 b = bocad_beh(h, u"bocad_slot_"_s + base::to_q(c.meno));
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
        const std::vector<const Riadok*> r = riadky(b, u"1001"_s);
        ASSERT_EQ(r.size(), 1u) << spoj(b);
        EXPECT_EQ(r.front()->at(u"kontrola"_s), QString()) << spoj(b);
        ASSERT_FALSE(r.front()->at(u"nc1"_s).isEmpty()) << spoj(b);
        QFile f(QDir(b.out).filePath(r.front()->at(u"nc1"_s)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const nc1::Part n = nc1::parse_text(QString::fromUtf8(f.readAll()));
        EXPECT_EQ(n.header.quantity, 2);
        std::vector<nc1::Hole> kruhove, sloty;
        for (const nc1::Hole& d : n.holes) (d.slot ? sloty : kruhove).push_back(d);
        ASSERT_EQ(kruhove.size(), 2u) << spoj(b);
        ASSERT_EQ(sloty.size(), 1u) << spoj(b);
        const nc1::Hole& o = sloty.front();
        EXPECT_EQ(o.face, kruhove.front().face);
        EXPECT_NEAR(o.diameter, 22.0, 0.01);
        EXPECT_NEAR(o.slot_dx, c.s.napriec ? 0.0 : 48.0, 0.01);
        EXPECT_NEAR(o.slot_dy, c.s.napriec ? 48.0 : 0.0, 0.01);
        EXPECT_NEAR(o.x + o.slot_dx / 2.0, 1500.0, 0.05);
        EXPECT_NEAR(o.y + o.slot_dy / 2.0, kruhove.front().y, 0.05);
    }
    // What of a bolt block is neither a hole circle nor a slot is named in
    // 1001's row, the part manual: an end arc missing leaves an arc and two
    // lines; a polyline of arcs that closes no slot and draws no circle (a
    // half circle and a flatter arc back; two half circles are its hole).
    const struct {
        const char* meno;
        std::function<void(bocadtest::HarokBocad&, dxf::entities::BaseLayout&)> kresli;
        const char* nazov;
    } zle[] = {
        {"bez_obluka", [](auto& h, auto& b) { kresli_slot(h, b, {.kusy = true, .bez_obluka = true}); },
         "oblúk v bloku B"},
        {"oblukova",
         [](auto&, auto& b) {
             b.add_lwpolyline({{248, 108, 0, 0, 1.0}, {252, 108, 0, 0, 0.5}}, true);
         },
         "lomená čiara s oblúkmi v bloku B"},
    };
    for (const auto& c : zle) {
        SCOPED_TRACE(c.meno);
        bocadtest::HarokBocad h;
        h.harok_a();
        h.stojina_v_podoryse();
        c.kresli(h, h.blok(u"5_Schrauben"_s));
        const Beh1 b = bocad_beh(h, u"bocad_slot_zly_"_s + base::to_q(c.meno));
        EXPECT_EQ(b.beh.kod, 1) << spoj(b);
        const std::vector<const Riadok*> r = riadky(b, u"1001"_s);
        ASSERT_EQ(r.size(), 1u) << spoj(b);
        EXPECT_EQ(r.front()->at(u"nc1"_s), QString()) << spoj(b);
        EXPECT_TRUE(r.front()->at(u"kontrola"_s).contains(QString::fromUtf8(c.nazov))) << spoj(b);
    }
}

// A sheet of one plate 2001 (2 ×, FL200x20, 500 long), its list's only row:
// the outline in part millimetres (x along the 500, y across the 200) with
// the bulge of each vertex's segment, drawn at 1:S as the export's POLYLINE
// repeating its first vertex or as a closed light-weight one, upright (the
// part's x along the sheet's y, its y leftwards) or lying; holes Ø22 at
// (100, 50) and (400, 150); the label's leader ends inside the outline or,
// with `kratky`, 2 right of it and 2 above its bottom.
struct Plech {
    using Obrys = std::vector<std::tuple<double, double, double>>;
    Obrys obrys;
    double S = 10;
    bool stojaci = false;
    bool lw = false;
    bool kratky = false;
    double dlzka_obrysu = 500;  // the outline's long side drawn (mm)
    // A parts table of texts in its frame drawn under the sheet (MARK,
    // QUANTITY, PROFILE, LENGTH, MATERIAL over these rows); none: no table.
    std::vector<std::array<QString, 5>> tabulka{};
    // How the bolt block draws the holes: circles, two half arcs, four
    // quarter arcs, a closed polyline of two half circles (bulge 1), or two
    // half arcs whose radii and centres differ in their last digits, as an
    // export rounds them.
    enum class Diery { kruh, polovice, stvrtiny, vyduta, polovice_zaokruhlene } diery = Diery::kruh;
    const char* profil = "FL200x20";  // the list's section of 2001
    long long jednotky = 4;           // the sheet's $INSUNITS
};
Beh1 bocad_plech(const Plech& o, const QString& meno) {
    bocadtest::HarokBocad h;
    h.v.doc().header().set("$INSUNITS", dxf::tags::Value(o.jednotky));
    const double X0 = 100, Y0 = 100, S = o.S, k = o.dlzka_obrysu / 500.0;
    auto bod = [&](double x, double y) -> std::pair<double, double> {
        x *= k;
        if (o.stojaci) return {X0 + (200 - y) / S, Y0 + x / S};
        return {X0 + x / S, Y0 + y / S};
    };
    auto& ram = h.blok(u"99_Rahmen"_s);
    h.text(ram, u"MASSTAB"_s, 700, 20);
    h.text(ram, u"1:"_s + QString::number(static_cast<int>(S)), 700, 15);
    h.kusovnik(QString::fromUtf8("97_Stücklisten_Legenden"), 500, 300, u"2001"_s, u"2 x"_s,
               {{{"1", "1", "2001", "BLECH", "1", o.profil, "S235JR", "500", "15,7"}}});
    auto& t = h.blok(u"3_Teile"_s, u"T2001"_s);
    if (o.lw) {
        std::vector<dxf::entities::LwVertex> v;
        for (const auto& [x, y, b] : o.obrys) {
            const auto [sx, sy] = bod(x, y);
            v.push_back({sx, sy, 0, 0, b});
        }
        t.add_lwpolyline(v, true);
    } else {
        std::vector<drawing::testsupport::VzorkaVykresu::Vrchol> v;
        for (const auto& [x, y, b] : o.obrys) {
            const auto [sx, sy] = bod(x, y);
            v.push_back({sx, sy, b});
        }
        v.push_back(v.front());
        v.back().bulge = 0;
        h.v.polyciara(t, v, false, u"0"_s);
    }
    auto& s = h.blok(u"5_Schrauben"_s);
    for (const auto& [x, y] : {std::pair{100.0, 50.0}, std::pair{400.0, 150.0}}) {
        const auto [sx, sy] = bod(x, y);
        const double r = 11.0 / S;
        switch (o.diery) {
            case Plech::Diery::kruh: h.kruh(s, sx, sy, r); break;
            case Plech::Diery::polovice:
                s.add_arc({sx, sy, 0}, r, 0, 180);
                s.add_arc({sx, sy, 0}, r, 180, 360);
                break;
            case Plech::Diery::stvrtiny:
                for (int q = 0; q < 4; ++q) s.add_arc({sx, sy, 0}, r, 90.0 * q, 90.0 * q + 90);
                break;
            case Plech::Diery::vyduta: s.add_lwpolyline({{sx - r, sy, 0, 0, 1}, {sx + r, sy, 0, 0, 1}}, true); break;
            case Plech::Diery::polovice_zaokruhlene:
                s.add_arc({sx, sy, 0}, r * (1 + 3e-15), 0, 180);
                s.add_arc({sx + 1e-12, sy, 0}, r * (1 - 3e-15), 180, 360);
                break;
        }
    }
    const double sirka = (o.stojaci ? 200 : 500 * k) / S, vyska = (o.stojaci ? 500 * k : 200) / S;
    auto& l = h.blok(u"23_Teilbezeichnung"_s);
    h.text(l, u"2001"_s, X0 + 2, Y0 + vyska + 10);
    h.poly(l, {{X0 + 2, Y0 + vyska + 9}, o.kratky ? std::pair{X0 + sirka + 2, Y0 + 2} : std::pair{X0 + 1, Y0 + 1}});
    if (!o.tabulka.empty()) {
        auto& m = h.v.model();
        std::vector<std::array<QString, 5>> r{{u"MARK"_s, u"QUANTITY"_s, u"PROFILE"_s, u"LENGTH"_s, u"MATERIAL"_s}};
        r.insert(r.end(), o.tabulka.begin(), o.tabulka.end());
        const double x[] = {0, 25, 50, 80, 105};
        for (size_t i = 0; i < r.size(); ++i)
            for (size_t j = 0; j < 5; ++j) h.text(m, r[i][j], 100 + x[j], -50 - 5.0 * double(i));
        const double hore = -46, dole = -46 - 5.0 * double(r.size());
        for (size_t i = 0; i <= r.size(); ++i) h.ciara(m, 98, hore - 5.0 * double(i), 230, hore - 5.0 * double(i));
        for (const double xx : {-2.0, 23.0, 48.0, 78.0, 103.0, 130.0}) h.ciara(m, 100 + xx, hore, 100 + xx, dole);
    }
    return bocad_beh(h, u"bocad_plech_"_s + meno);
}

// The plate 2001 (2 x, FL200x20, 500 long) with a parts table drawn under
// the sheet: the row as the list states it, or with another count, plate
// thickness or length. The sound row leaves 2001 written, exit 0; a row
// that differs leaves it manual naming both figures, once.
TEST(Dxf2nc1UcetListu, ABocadSheetsDrawnPartsTableIsHeldAgainstItsList) {
    const Plech::Obrys obdlznik{{0, 0, 0}, {500, 0, 0}, {500, 200, 0}, {0, 200, 0}};
    const struct {
        const char* meno;
        const char* pocet;
        const char* profil;
        const char* dlzka;
        const char* menuje;  // none: written
    } pripady[] = {
        {"zdrava", "2", "FL200x20", "500", nullptr},
        {"pocet", "3", "FL200x20", "500", "počet 3 ks, diel má 2 ks"},
        {"hrubka", "2", "FL200x25", "500", "hrúbka 25 mm, diel má 20 mm"},
        {"dlzka", "2", "FL200x20", "560", "dĺžka 560 mm, diel má 500 mm"},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        Plech o{obdlznik};
        o.tabulka = {{u"2001"_s, base::to_q(c.pocet), base::to_q(c.profil), base::to_q(c.dlzka), u"S235JR"_s}};
        const Beh1 r = bocad_plech(o, u"tabulka_"_s + base::to_q(c.meno));
        ASSERT_EQ(riadky(r, u"2001"_s).size(), 1u) << spoj(r);
        if (!c.menuje) {
            EXPECT_EQ(r.beh.kod, 0) << spoj(r);
            napisany(r, {u"2001"_s, 2, 500, 200, 20, {{100, 50, 22}, {400, 150, 22}}});
            continue;
        }
        EXPECT_EQ(r.beh.kod, 1) << spoj(r);
        rucne(r, u"2001"_s, 2, QString::fromUtf8(c.menuje));
        const QString k = riadky(r, u"2001"_s).front()->at(u"kontrola"_s);
        EXPECT_EQ(k.count(QString::fromUtf8(c.menuje)), 1) << spoj(r);
    }
}

TEST(Dxf2nc1UcetListu, ABocadPlateComesBackExactHoweverItIsDrawn) {
    // The plate 2001 by hand: 500 × 200 × 20, 2 pieces, holes Ø22 at (100,
    // 50) and (400, 150) (a set a half turn maps onto itself; circles, or
    // arcs and polylines that draw them); an arc corner
    // of radius 40 from (40, 200) to (0, 160) (a quarter circle, bulge
    // tan 22.5°), a chamfer 40 × 40 from (460, 0) to (500, 40).
    const double b = std::tan(std::numbers::pi / 8);
    using Obrys = std::vector<std::tuple<double, double, double>>;
    const Obrys obdlznik{{0, 0, 0}, {500, 0, 0}, {500, 200, 0}, {0, 200, 0}};
    const Obrys oblukovy{{0, 0, 0}, {500, 0, 0}, {500, 200, 0}, {40, 200, b}, {0, 160, 0}};
    const Obrys skoseny{{0, 0, 0}, {460, 0, 0}, {500, 40, 0}, {500, 200, 0}, {40, 200, b}, {0, 160, 0}};
    // The far end a half circle of radius 100 about (400, 100): the plate
    // reaches x 500 only at the arc's middle, which no vertex marks.
    const Obrys polkruhovy{{0, 0, 0}, {400, 0, 1.0}, {400, 200, 0}, {0, 200, 0}};
    using Body = std::set<std::tuple<double, double, double>>;  // (x, y, radius) of the outline
    const Body rohy{{0, 0, 0}, {500, 0, 0}, {500, 200, 0}, {0, 200, 0}};
    const Body s_oblukom{{0, 0, 0}, {500, 0, 0}, {500, 200, 0}, {40, 200, 40}, {0, 160, 0}};
    const Body so_skosenim{{0, 0, 0}, {460, 0, 0}, {500, 40, 0}, {500, 200, 0}, {40, 200, 40}, {0, 160, 0}};
    const Body s_polkruhom{{0, 0, 0}, {400, 0, 100}, {400, 200, 0}, {0, 200, 0}};
    // The same turned a half about the plate's middle: an upright plate may
    // be read from either end.
    auto pol_otacky = [](const Body& t) {
        Body o;
        for (const auto& [x, y, r] : t) o.insert({500 - x, 200 - y, r});
        return o;
    };
    const struct {
        const char* meno;
        Plech o;
        Body ocak;
    } pripady[] = {
        {"1_10", {obdlznik}, rohy},
        {"1_50_kratky", {obdlznik, 50, false, false, true}, rohy},
        {"1_50_kratky_oblukovy", {oblukovy, 50, false, true, true}, s_oblukom},
        {"oblukovy", {oblukovy}, s_oblukom},
        {"oblukovy_lw", {oblukovy, 10, false, true}, s_oblukom},
        {"skoseny", {skoseny}, so_skosenim},
        {"skoseny_1_15", {skoseny, 15}, so_skosenim},
        {"stojaci", {obdlznik, 10, true}, rohy},
        {"stojaci_oblukovy", {oblukovy, 10, true, true}, s_oblukom},
        {"polkruhovy", {polkruhovy}, s_polkruhom},
        {"stojaci_polkruhovy", {polkruhovy, 10, true}, s_polkruhom},
        // The holes drawn otherwise than as circles, as every other reader reads them.
        {"diery_polovice", {obdlznik, 10, false, false, false, 500, {}, Plech::Diery::polovice}, rohy},
        {"diery_stvrtiny", {obdlznik, 10, false, false, false, 500, {}, Plech::Diery::stvrtiny}, rohy},
        {"diery_vyduta", {obdlznik, 10, false, false, false, 500, {}, Plech::Diery::vyduta}, rohy},
        {"diery_zaokruhlene", {obdlznik, 10, false, false, false, 500, {}, Plech::Diery::polovice_zaokruhlene}, rohy},
        {"stojaci_diery_stvrtiny", {oblukovy, 10, true, true, false, 500, {}, Plech::Diery::stvrtiny}, s_oblukom},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1 r = bocad_plech(c.o, base::to_q(c.meno));
        EXPECT_EQ(r.beh.kod, 0) << spoj(r);
        napisany(r, {u"2001"_s, 2, 500, 200, 20, {{100, 50, 22}, {400, 150, 22}}});
        const std::vector<const Riadok*> rs = riadky(r, u"2001"_s);
        if (rs.size() != 1 || rs.front()->at(u"nc1"_s).isEmpty()) continue;
        QFile f(QDir(r.out).filePath(rs.front()->at(u"nc1"_s)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const nc1::Part n = nc1::parse_text(QString::fromUtf8(f.readAll()));
        std::vector<Body> ak;
        for (const nc1::Contour& k : n.contours) {
            if (k.kind != u"AK"_s) continue;
            Body t;
            for (const nc1::ContourPoint& q : k.points)
                t.insert({base::py::round(q.x, 2), base::py::round(q.y, 2), std::fabs(base::py::round(q.radius, 2))});
            ak.push_back(t);
        }
        ASSERT_EQ(ak.size(), 1u) << spoj(r);
        if (c.o.stojaci) EXPECT_TRUE(ak[0] == c.ocak || ak[0] == pol_otacky(c.ocak)) << spoj(r);
        else
            EXPECT_EQ(ak[0], c.ocak) << spoj(r);
    }
    // Upright with its long side 450 while the list states 500: no plate
    // drawn upright, and still refused as a profile drawn turned.
    const Beh1 r = bocad_plech({obdlznik, 10, true, false, false, 450}, u"stojaci_kratsi"_s);
    EXPECT_EQ(r.beh.kod, 1) << spoj(r);
    rucne(r, u"2001"_s, 2, QString::fromUtf8("v pohľadoch je profil natočený (výška obrysu 450 mm"));
    // The list's section a plate 200 thick and 20 wide, which no view
    // draws: refused, its row naming the section.
    Plech bl{obdlznik};
    bl.profil = "BL200x20";
    const Beh1 n = bocad_plech(bl, u"bl_prierez"_s);
    EXPECT_EQ(n.beh.kod, 1) << spoj(n);
    rucne(n, u"2001"_s, 2, u"nekreslí profil „BL200x20“"_s);
}

// A slot drawn both by the part and by its bolt: one slot where the two
// agree, refused naming both where they do not.
TEST(Dxf2nc1UcetListu, ABocadSlotDrawnTwiceIsHeldAgainstItself) {
    // 1001's slot 70 × 22 at sheet (250, 109.5) in the elevation's block,
    // and again in a bolt block: as 70 × 22 (in pieces), 80 × 22, 70 × 18.
    const struct {
        const char* meno;
        SlotListu druhy;
        double a = 2.4, r = 1.1;  // the second drawing's half axis and radius (sheet)
        const char* nazov;        // how the row names it, none: written
    } pripady[] = {
        {"rovnaky", {.kusy = true}, 2.4, 1.1, nullptr},
        {"dlhsi", {}, 2.9, 1.1, "80 × 22 mm"},
        {"uzsi", {}, 2.6, 0.9, "70 × 18 mm"},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        bocadtest::HarokBocad h;
        h.harok_a();
        h.stojina_v_podoryse();
        kresli_slot(h, h.v.blok(u"E2001"_s), {});
        auto& s = h.blok(u"5_Schrauben"_s);
        if (c.druhy.kusy) {
            kresli_slot(h, s, c.druhy);
        } else {
            const double ax = 250 - c.a, bx = 250 + c.a, y = 109.5;
            s.add_lwpolyline({{ax, y - c.r, 0, 0, 0.0},
                              {bx, y - c.r, 0, 0, 1.0},
                              {bx, y + c.r, 0, 0, 0.0},
                              {ax, y + c.r, 0, 0, 1.0}},
                             true);
        }
        const Beh1 b = bocad_beh(h, u"bocad_slot_dvakrat_"_s + base::to_q(c.meno));
        if (!c.nazov) {
            EXPECT_EQ(b.beh.kod, 0) << spoj(b);
            const std::vector<const Riadok*> r = riadky(b, u"1001"_s);
            ASSERT_EQ(r.size(), 1u) << spoj(b);
            EXPECT_EQ(r.front()->at(u"kontrola"_s), QString()) << spoj(b);
            QFile f(QDir(b.out).filePath(r.front()->at(u"nc1"_s)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const nc1::Part n = nc1::parse_text(QString::fromUtf8(f.readAll()));
            int sloty = 0;
            for (const nc1::Hole& d : n.holes)
                if (d.slot) {
                    ++sloty;
                    EXPECT_NEAR(d.slot_dx, 48.0, 0.01);
                    EXPECT_NEAR(d.diameter, 22.0, 0.01);
                }
            EXPECT_EQ(sloty, 1) << spoj(b);
            continue;
        }
        EXPECT_EQ(b.beh.kod, 1) << spoj(b);
        rucne(b, u"1001"_s, 2, QString::fromUtf8("oválna diera je nakreslená dvakrát s rôznymi rozmermi"));
        for (const QString& t : {QString::fromUtf8("70 × 22 mm"), QString::fromUtf8(c.nazov)})
            EXPECT_TRUE(riadky(b, u"1001"_s).front()->at(u"kontrola"_s).contains(t)) << t.toStdString() << spoj(b);
    }
}

// 2001's main part 1001 in its one row: manual naming `nazov`, or (none)
// written, 2 pieces of 3000 mm.
void riadok_1001(const Beh1& b, const char* nazov) {
    const std::vector<const Riadok*> r = riadky(b, u"1001"_s);
    ASSERT_EQ(r.size(), 1u) << spoj(b);
    if (nazov) {
        EXPECT_EQ(r.front()->at(u"nc1"_s), QString()) << spoj(b);
        EXPECT_TRUE(r.front()->at(u"kontrola"_s).contains(QString::fromUtf8(nazov))) << spoj(b);
        return;
    }
    EXPECT_EQ(r.front()->at(u"kontrola"_s), QString()) << spoj(b);
    QFile f(QDir(b.out).filePath(r.front()->at(u"nc1"_s)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << spoj(b);
    const nc1::Part n = nc1::parse_text(QString::fromUtf8(f.readAll()));
    EXPECT_EQ(n.header.quantity, 2) << spoj(b);
    EXPECT_DOUBLE_EQ(n.header.length, 3000.0);
}

// Sheet A and the plate's sheet with its parts table, saved in millimetres
// and in other units ($INSUNITS centimetres, inches, metres), whose tables
// the account reads as the sheet stands or scaled to millimetres: sheet A's
// parts lists, whose counts are each assembly's, are its reader's alone
// (1001 written 2 × 3000, no record naming anything, exit 0); the table
// drawn under the plate is still held against it (its count 3 against the
// plate's 2 named).
TEST(Dxf2nc1UcetListu, ABocadSheetInOtherUnitsReadsItsTablesWithoutItsPartsLists) {
    const struct {
        long long kod;
        const char* meno;
    } jednotky[] = {{4, "mm"}, {5, "cm"}, {1, "in"}, {6, "m"}};
    for (const auto& j : jednotky) {
        SCOPED_TRACE(j.meno);
        bocadtest::HarokBocad h;
        h.harok_a();
        h.stojina_v_podoryse();
        h.v.doc().header().set("$INSUNITS", dxf::tags::Value(j.kod));
        const Beh1 b = bocad_beh(h, u"bocad_jednotky_"_s + base::to_q(j.meno));
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
        riadok_1001(b, nullptr);
        for (const Riadok& x : b.rep.riadky) EXPECT_EQ(x.at(u"kontrola"_s), QString()) << spoj(b);

        Plech o{{{0, 0, 0}, {500, 0, 0}, {500, 200, 0}, {0, 200, 0}}};
        o.jednotky = j.kod;
        o.tabulka = {{u"2001"_s, u"3"_s, u"FL200x20"_s, u"500"_s, u"S235JR"_s}};
        const Beh1 p = bocad_plech(o, u"tabulka_jednotky_"_s + base::to_q(j.meno));
        EXPECT_EQ(p.beh.kod, 1) << spoj(p);
        rucne(p, u"2001"_s, 2, u"počet 3 ks, diel má 2 ks"_s);
    }
}

TEST(Dxf2nc1UcetListu, ATextOnABocadSheetNoReadingTookIsNamed) {
    // Assembly 2001's sheet (1001 twice, its elevation x 100…400, y 100…119
    // and plan above it) with a label block more: a label names its part by
    // its first text, so a count beside 2001's label, or a label of a count
    // or of a mark no list carries, is no label the reading took. One by
    // the main part's views is held against it (the part manual naming
    // both); one far from every view is named in the sheet's row of what
    // no reading took, the part written. A label of a position the lists
    // carry (the twin's plate 1004) is the sheet's. A label or a part's
    // text of a mark alone that no list carries (2005) names a part the
    // sheet lacks: a manual row of that mark names it, once however many
    // labels state it, the parts written.
    using Kresli = std::function<void(bocadtest::HarokBocad&, dxf::entities::BaseLayout&)>;
    const auto stitok = [](const char* text) -> Kresli {
        return [text](auto& h, auto& b) {
            h.text(b, base::to_q(text), 600, 200);
            h.poly(b, {{601, 199}, {590, 190}});
        };
    };
    const struct {
        const char* meno;
        Kresli kresli;
        const char* nazov;             // what names it; none: the sheet is sound
        bool pri_diele;                // named in 1001's row, else in the sheet's
        const char* zaznam = nullptr;  // the mark of the row of its own that names it
    } pripady[] = {
        {"pocet_pri_popise",
         [](auto& h, auto& b) {
             h.text(b, u"2001"_s, 170, 133);
             h.poly(b, {{172, 132}, {175, 115}});
             h.text(b, u"5x"_s, 180, 133);
         },
         "„5x“", true},
        // The count on a line of the label's own MTEXT.
        {"pocet_v_popise",
         [](auto& h, auto& b) {
             h.mtext(b, u"2001\\P5x"_s, 170, 133);
             h.poly(b, {{172, 132}, {175, 115}});
         },
         "„5x“", true},
        {"pocet_daleko", stitok("12x"), "text „12x“", false},
        {"znacka_daleko", stitok("Pos. 905"), "text „Pos. 905“", false},
        {"oznacenie_daleko", stitok("PL12*150-250"), "text „PL12*150-250“", false},
        {"mtext_daleko", [](auto& h, auto& b) { h.mtext(b, u"12x"_s, 600, 200); }, "text „12x“", false},
        {"pozicia_zoznamu", stitok("1004"), nullptr, false},
        {"znacka_mimo_zoznamov", stitok("2005"), "štítok „2005“", false, "2005"},
        {"znacka_mimo_zoznamov_dvakrat",
         [&](auto& h, auto& b) {
             stitok("2005")(h, b);
             auto& d = h.blok(u"23_Teilbezeichnung"_s);
             h.text(d, u"2005"_s, 700, 250);
             h.poly(d, {{701, 249}, {690, 240}});
         },
         "štítok „2005“", false, "2005"},
        {"znacka_mimo_zoznamov_v_dieli", [](auto& h, auto&) { h.text(h.blok(u"3_Teile"_s), u"2005"_s, 600, 200); },
         "štítok „2005“", false, "2005"},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        bocadtest::HarokBocad h;
        h.harok_a();
        h.stojina_v_podoryse();
        c.kresli(h, h.blok(u"23_Teilbezeichnung"_s));
        const Beh1 b = bocad_beh(h, u"bocad_text_"_s + base::to_q(c.meno));
        EXPECT_EQ(b.beh.kod, c.nazov ? 1 : 0) << spoj(b);
        riadok_1001(b, c.pri_diele ? c.nazov : nullptr);
        const std::vector<const Riadok*> nevzate = riadky(b, u"bocad-nevzate"_s);
        if (c.zaznam) {
            const std::vector<const Riadok*> r = riadky(b, base::to_q(c.zaznam));
            ASSERT_EQ(r.size(), 1u) << spoj(b);
            EXPECT_EQ(r.front()->at(u"nc1"_s), QString()) << spoj(b);
            EXPECT_TRUE(r.front()->at(u"kontrola"_s).contains(QString::fromUtf8(c.nazov))) << spoj(b);
            EXPECT_TRUE(nevzate.empty()) << spoj(b);
        } else if (c.nazov && !c.pri_diele) {
            ASSERT_EQ(nevzate.size(), 1u) << spoj(b);
            EXPECT_TRUE(nevzate.front()->at(u"kontrola"_s).contains(QString::fromUtf8(c.nazov))) << spoj(b);
        } else {
            EXPECT_TRUE(nevzate.empty()) << spoj(b);
        }
    }
}

TEST(Dxf2nc1UcetListu, APartOrBoltFarFromEveryViewOnABocadSheetIsNamed) {
    // Assembly 2001's sheet (its views x 100…400, y 100…159, 20 high) with
    // a part block or a bolt block more. One far from every view the
    // reading took, that no label of a listed position points into, is
    // drawn beside the assemblies: named in the sheet's row of what no
    // reading took, both main parts still written. One by a view (a plate
    // on the elevation's end, a bolt in it) or labelled with a listed
    // position (the twin's plate 1004) is the sheet's, which stays sound.
    using Kresli = std::function<void(bocadtest::HarokBocad&)>;
    const auto diel = [](double x, double y) {
        return [x, y](bocadtest::HarokBocad& h) { h.obdlznik(h.blok(u"3_Teile"_s), x, y, x + 30, y + 20); };
    };
    const struct {
        const char* meno;
        Kresli kresli;
        const char* nazov;  // what the sheet's row names; none: the sheet is sound
    } pripady[] = {
        {"diel_daleko", diel(800, 100), "uzavretý obrys x 800…830, y 100…120"},
        {"diel_s_dierami_daleko",
         [&](bocadtest::HarokBocad& h) {
             diel(800, 100)(h);
             auto& s = h.blok(u"5_Schrauben"_s);
             h.kruh(s, 810, 110, 1.1);
             h.kruh(s, 820, 110, 1.1);
         },
         "uzavretý obrys x 800…830, y 100…120"},
        {"skrutka_daleko", [](bocadtest::HarokBocad& h) { h.kruh(h.blok(u"5_Schrauben"_s), 900, 300, 1.1); },
         "kružnica r 1.1 so stredom x 900, y 300"},
        {"diel_pri_pohlade", diel(401, 100), nullptr},
        {"diel_so_skrutkou_pri_pohlade",
         [&](bocadtest::HarokBocad& h) {
             diel(401, 100)(h);
             h.kruh(h.blok(u"5_Schrauben"_s), 415, 110, 1.1);
         },
         nullptr},
        {"diel_s_popisom",
         [&](bocadtest::HarokBocad& h) {
             diel(800, 100)(h);
             auto& b = h.blok(u"23_Teilbezeichnung"_s);
             h.text(b, u"1004"_s, 810, 128);
             h.poly(b, {{812, 127}, {815, 110}});
         },
         nullptr},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        bocadtest::HarokBocad h;
        h.harok_a();
        h.stojina_v_podoryse();
        c.kresli(h);
        const Beh1 b = bocad_beh(h, u"bocad_mimo_"_s + base::to_q(c.meno));
        EXPECT_EQ(b.beh.kod, c.nazov ? 1 : 0) << spoj(b);
        riadok_1001(b, nullptr);
        ASSERT_EQ(riadky(b, u"1003"_s).size(), 1u) << spoj(b);
        EXPECT_FALSE(riadky(b, u"1003"_s).front()->at(u"nc1"_s).isEmpty()) << spoj(b);
        const std::vector<const Riadok*> nevzate = riadky(b, u"bocad-nevzate"_s);
        if (c.nazov) {
            ASSERT_EQ(nevzate.size(), 1u) << spoj(b);
            EXPECT_TRUE(nevzate.front()->at(u"kontrola"_s).contains(QString::fromUtf8(c.nazov))) << spoj(b);
        } else {
            EXPECT_TRUE(nevzate.empty()) << spoj(b);
        }
    }
}

TEST(Dxf2nc1UcetListu, ABocadDimensionIsHeldAgainstTheSpanItMeasures) {
    // A second overall dimension under 2001's elevation, drawn whole or
    // broken (the views shortened, 3000 across the break): its text is the
    // span it measures, or it names its figure and the span, 1001 manual.
    const struct {
        const char* text;
        bool zlom;
        const char* nazov;  // none: written as 3000
    } pripady[] = {
        {"3000", false, nullptr},       {"3050", false, "kóta 3050 nad kreslenou vzdialenosťou 3000"},
        {"2950", false, "kóta „2950“"}, {"3O00", false, "„3O00“"},
        {"3000", true, nullptr},        {"3O00", true, "„3O00“"},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(std::string(c.text) + (c.zlom ? " broken" : ""));
        bocadtest::HarokBocad h;
        bocadtest::Volby o;
        o.zlom = c.zlom;
        h.harok_a(o);
        if (!c.zlom) h.stojina_v_podoryse();
        // The web's hidden edges in the broken plan, broken with it.
        if (c.zlom)
            for (const double y : {148.675, 149.325})
                for (const auto& [x0, x1] : {std::pair{100.0, 200.0}, {202.0, 302.0}})
                    h.poly(h.v.blok(u"P2001"_s), {{x0, y}, {x1, y}}, u"HIDDEN"_s);
        h.retaz({{100, 98.5}, {c.zlom ? 302 : 400, 98.5}}, 70, {base::to_q(c.text)});
        const Beh1 b = bocad_beh(h, u"bocad_kota_"_s + QString::number(&c - pripady));
        EXPECT_EQ(b.beh.kod, c.nazov ? 1 : 0) << spoj(b);
        riadok_1001(b, c.nazov);
    }
}

// ---------------------------------------------------------------------------
// Heading marks

TEST(Dxf2nc1UcetListu, AHeadingMarkIsTheWholeToken) {
    // The second heading's mark changed (402, a plate 300 × 150, 3 pieces).
    const struct {
        const char* znacka;
        bool cita;
    } pripady[] = {{"4-02", true},
                   {"4/02", true},
                   {"4.02", true},
                   {"12-1", true},
                   {"12a", true},
                   {"001", true},
                   {"4 02", false},
                   // Its letters joined to its digits by a separator.
                   {"A-12", true},
                   {"HP_7", true}};
    Davka d;
    int n = 0;
    for (const auto& c : pripady) {
        std::vector<DielNadpisu> s = NADPISY();
        s[1].nadpis = u"Pos. "_s + base::to_q(c.znacka) + u" Blech t=8 ... 3x"_s;
        d.pridaj(u"NZ"_s + QString::number(++n), nadpisovy_list(s));
    }
    // Three marks of one group: each part its own.
    std::vector<DielNadpisu> tri = NADPISY();
    for (size_t i = 0; i < 3; ++i) tri[i].nadpis.replace(u"Pos. 40"_s, u"Pos. 4-0"_s);
    d.pridaj(u"NZT"_s, nadpisovy_list(tri));
    const std::map<QString, Beh1> b = d.preved(u"nadpisy_znacky"_s);
    n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.znacka);
        const QString meno = u"NZ"_s + QString::number(++n);
        const Beh1& r = b.at(meno);
        std::vector<Diel> diely = nadpisy_diely(meno, 3);
        diely[1].poz = meno + u"-"_s + base::to_q(c.znacka);
        napisany(r, diely[0]);
        napisany(r, diely[2]);
        if (c.cita) {
            napisany(r, diely[1]);
            EXPECT_EQ(r.rep.riadky.size(), 3u) << spoj(r);
        } else {
            EXPECT_EQ(dxf2nc1_beh::nc1_subory(r.out).filter(meno + u"-"_s).size(), 2) << spoj(r);
            EXPECT_TRUE(menuje(r, u"Pos. "_s + base::to_q(c.znacka) + u" Blech"_s)) << spoj(r);
        }
    }
    std::vector<Diel> diely = nadpisy_diely(u"NZT"_s, 3);
    for (size_t i = 0; i < 3; ++i) diely[i].poz = u"NZT-4-0"_s + QString::number(i + 1);
    for (const Diel& x : diely) napisany(b.at(u"NZT"_s), x);
}

// ---------------------------------------------------------------------------
// Stated figures held against the drawing

TEST(Dxf2nc1UcetListu, ADiameterWrittenBesideAHoleIsHeldAgainstIt) {
    // An IPE 200 × 1000 drawn 1:1 with four web holes drawn Ø22, each
    // labelled in one form; the framed plate with its hole drawn Ø18 labelled.
    auto ipe = [](const QString& pri_diere, bool znak) {
        List l;
        l.obdlznik(0, 0, 1000, 200);
        l.v.ciara_perom(l.m(), 0, 8.5, 1000, 8.5, listy::HRANA);
        l.v.ciara_perom(l.m(), 0, 191.5, 1000, 191.5, listy::HRANA);
        for (const double x : {100.0, 200.0, 800.0, 900.0}) {
            l.kruh(x, 100, 11);
            if (znak) {
                // The diameter's sign drawn as a small circle of chords, its number beside it.
                std::vector<std::pair<double, double>> b;
                for (int k = 0; k < 16; ++k)
                    b.emplace_back(x + 15 + 1.2 * std::cos(k * std::numbers::pi / 8),
                                   115 + 1.2 * std::sin(k * std::numbers::pi / 8));
                l.v.lwpoly(l.m(), b, true, drawing::testsupport::PeroVykresu{u"0"_s, 13});
                l.text(pri_diere, x + 17, 114);
            } else if (!pri_diere.isEmpty()) {
                l.text(pri_diere, x + 15, 115);
            }
        }
        l.kota(0, 1000, 0, -40);
        double x = 0;
        for (const QString& t : {u"Pos. 1"_s, u"IPE200"_s, u"2x"_s, u"S355J2"_s}) l.text(t, x, 260, 3.5), x += 60;
        return l;
    };
    auto plech = [](const QString& pri_diere) {
        List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s);
        l.text(pri_diere, 7, 7);
        return l;
    };
    const struct {
        const char* meno;
        std::function<List()> list;
        const char* napisany;  // the figure the manual row names; none: written
        const char* nakresleny;
    } pripady[] = {
        {"ipe_d26", [&] { return ipe(u"Ø26"_s, false); }, "Ø26", "Ø22"},
        {"ipe_1x_d26", [&] { return ipe(u"1x Ø26"_s, false); }, "1x Ø26", "Ø26"},
        {"ipe_znak_26", [&] { return ipe(u"26"_s, true); }, "Ø26", "Ø22"},
        {"ipe_d22", [&] { return ipe(u"Ø22"_s, false); }, nullptr, nullptr},
        {"plech_d22", [&] { return plech(u"Ø22"_s); }, "Ø22", "Ø18"},
        {"plech_d18", [&] { return plech(u"Ø18"_s); }, nullptr, nullptr},
    };
    Davka d;
    for (const auto& c : pripady) d.pridaj(base::to_q(c.meno), c.list());
    const std::map<QString, Beh1> b = d.preved(u"priemery"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        const Riadok& x = r.rep.riadky.front();
        if (!c.napisany) {
            EXPECT_EQ(x.at(u"kontrola"_s), QString()) << spoj(r);
            EXPECT_FALSE(x.at(u"nc1"_s).isEmpty());
            continue;
        }
        EXPECT_EQ(x.at(u"nc1"_s), QString()) << spoj(r);
        EXPECT_TRUE(x.at(u"kontrola"_s).contains(base::to_q(c.napisany))) << spoj(r);
        EXPECT_TRUE(x.at(u"kontrola"_s).contains(base::to_q(c.nakresleny))) << spoj(r);
    }
    napisany(b.at(u"plech_d18"_s), ramik_diel(2));
    // A label sheet whose plate 102 has its hole drawn Ø18 and labelled
    // "Ø26": 102 is manual naming both, its neighbours are written.
    List l = stitkovy_list(STITKY());
    l.text(u"Ø26"_s, 100 + 5 + 2, -14 - 25 + 5 + 2);
    const Beh1 s = preved(l, u"priemery_stitok"_s);
    EXPECT_EQ(s.beh.kod, 1);
    const std::vector<Diel> st = stitky_diely();
    napisany(s, st[0]);
    napisany(s, st[2]);
    rucne(s, u"102"_s, 5, u"Ø26"_s);
    rucne(s, u"102"_s, 5, u"Ø18"_s);
}

TEST(Dxf2nc1UcetListu, ALabelWithoutAScaleLineIsReadAtTheScaleItsViewFits) {
    // The label sheet drawn at 1:10 without its scale lines, and labels in
    // the first notation ("P10 - 200 x 300 - 2 ks, S235JR"), which has none:
    // each plate read at the standard scale at which its view is the
    // label's sizes. A label 320 long over the view of 300 fits no scale:
    // that plate is manual naming the scale and the label's figures beside
    // the view's, its neighbours written.
    std::vector<Stitok> bez = STITKY();
    for (Stitok& s : bez) s.mierka.clear();
    std::vector<Stitok> prva = bez;
    const char* prve[] = {"P10 - 200 x 300 - 2 ks, S235JR", "P8 - 150 x 250 - 5 ks, S235JR",
                          "P12 - 250 x 400 - 3 ks, S235JR"};
    for (size_t i = 0; i < prva.size(); ++i) prva[i].text = base::to_q(prve[i]), prva[i].znacka = "";
    std::vector<Stitok> zly = bez;
    zly[1].text = u"5x P8x150-320"_s;
    Davka d;
    d.pridaj(u"bez_mierky"_s, stitkovy_list(bez));
    d.pridaj(u"prva_notacia"_s, stitkovy_list(prva));
    d.pridaj(u"zly_stitok"_s, stitkovy_list(zly));
    const std::map<QString, Beh1> b = d.preved(u"stitky_bez_mierky"_s);
    const std::vector<Diel> st = stitky_diely();
    const Beh1& r = b.at(u"bez_mierky"_s);
    EXPECT_EQ(r.rep.riadky.size(), 3u) << spoj(r);
    for (const Diel& x : st) napisany(r, x);
    const Beh1& p = b.at(u"prva_notacia"_s);
    EXPECT_EQ(p.rep.riadky.size(), 3u) << spoj(p);
    const char* mena[] = {"P10-200x300", "P8-150x250", "P12-250x400"};
    for (size_t i = 0; i < st.size(); ++i) {
        Diel x = stitky_diely_kreslene()[i];
        x.poz = base::to_q(mena[i]);
        napisany(p, x);
    }
    const Beh1& z = b.at(u"zly_stitok"_s);
    napisany(z, st[0]);
    napisany(z, st[2]);
    rucne(z, u"102"_s, 5, u"mierka"_s);
    rucne(z, u"102"_s, 5, u"pohľad pod ním (15 × 25 v kresbe) nemá jeho rozmer 320 × 150"_s);
}

TEST(Dxf2nc1UcetListu, AFirstNotationLabelsGradeIsHeldAgainstTheScaleLineUnderIt) {
    // The label sheet drawn at 1:10. Labels in the first notation ("P8 - 150
    // x 250 - 5 ks, S235JR") over a scale line "1:10 S235JR" are written; a
    // line "1:10 S355J2" under one states another grade: that plate manual
    // naming both, its neighbours written.
    std::vector<Stitok> prva = STITKY();
    const char* prve[] = {"P10 - 200 x 300 - 2 ks, S235JR", "P8 - 150 x 250 - 5 ks, S235JR",
                          "P12 - 250 x 400 - 3 ks, S235JR"};
    for (size_t i = 0; i < prva.size(); ++i) prva[i].text = base::to_q(prve[i]), prva[i].znacka = "";
    std::vector<Stitok> ina = prva;
    ina[1].mierka = u"1:10 S355J2"_s;
    Davka d;
    d.pridaj(u"prva_akost"_s, stitkovy_list(prva));
    d.pridaj(u"prva_ina_akost"_s, stitkovy_list(ina));
    const std::map<QString, Beh1> b = d.preved(u"stitky_akost_kota"_s);
    const std::vector<Diel> st = stitky_diely_kreslene();
    const char* mena[] = {"P10-200x300", "P8-150x250", "P12-250x400"};
    const Beh1& p = b.at(u"prva_akost"_s);
    EXPECT_EQ(p.rep.riadky.size(), 3u) << spoj(p);
    for (size_t i = 0; i < st.size(); ++i) {
        Diel x = st[i];
        x.poz = base::to_q(mena[i]);
        napisany(p, x);
    }
    const Beh1& a = b.at(u"prva_ina_akost"_s);
    for (size_t i : {0u, 2u}) {
        Diel x = st[i];
        x.poz = base::to_q(mena[i]);
        napisany(a, x);
    }
    rucne(a, base::to_q(mena[1]), 5, u"S355J2"_s);
    rucne(a, base::to_q(mena[1]), 5, u"S235JR"_s);
}

TEST(Dxf2nc1UcetListu, AHatchInsideAPartsViewIsNamedOnThatPart) {
    // A solid disc (a HATCH, no circle drawn) inside the view of one part of
    // a label sheet, a heading sheet and a framed single plate: no reading
    // takes it for a hole, so that part is manual naming it, the others
    // written. A hatched band beside the views, or in the frame's title
    // field, is no part's: every part written. A disc filling a hole circle
    // of the view is that hole drawn filled: every part written.
    using C = listy::VzorkaVykresu;
    const auto disk = [](List& l, double x, double y, double r) {
        l.v.vypln(l.m(), {C::cesta_vrcholov({{x - r, y, 1}, {x + r, y, 1}})});
    };
    const auto pas = [](List& l, double x0, double y0, double x1, double y1) {
        l.v.vypln(l.m(), {C::cesta_vrcholov({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}})});
    };
    Davka d;
    {
        List l = stitkovy_list(STITKY());
        disk(l, 107, -30, 2);
        d.pridaj(u"stitky_disk"_s, std::move(l));
        List p = stitkovy_list(STITKY());
        pas(p, 0, -100, 250, -95);
        d.pridaj(u"stitky_pas"_s, std::move(p));
        List v = stitkovy_list(STITKY());
        disk(v, 10, -29, 1.1);
        d.pridaj(u"stitky_plna_diera"_s, std::move(v));
    }
    {
        List l = nadpisovy_list(NADPISY());
        disk(l, 200, -120, 5);
        d.pridaj(u"nadpisydisk"_s, std::move(l));
        List p = nadpisovy_list(NADPISY());
        pas(p, 0, -400, 1800, -390);
        d.pridaj(u"nadpisypas"_s, std::move(p));
    }
    {
        List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"Stk. 4"_s);
        disk(l, 15, 12, 0.5);
        d.pridaj(u"ramik_disk"_s, std::move(l));
        List p = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"Stk. 4"_s);
        pas(p, 200, -95, 380, -90);
        d.pridaj(u"ramik_pas"_s, std::move(p));
    }
    const std::map<QString, Beh1> b = d.preved(u"srafy_v_pohladoch"_s);
    const std::vector<Diel> st = stitky_diely();
    const Beh1& s = b.at(u"stitky_disk"_s);
    napisany(s, st[0]);
    napisany(s, st[2]);
    rucne(s, u"102"_s, 5, u"šrafa x 105…109, y -32…-28 (HATCH)"_s);
    for (const Diel& x : st) napisany(b.at(u"stitky_plna_diera"_s), x);
    const Beh1& n = b.at(u"nadpisydisk"_s);
    const std::vector<Diel> nd = nadpisy_diely(u"nadpisydisk"_s, 3);
    napisany(n, nd[1]);
    napisany(n, nd[2]);
    rucne(n, u"nadpisydisk-401"_s, 2, u"šrafa x 195…205, y -125…-115 (HATCH)"_s);
    rucne(b.at(u"ramik_disk"_s), u"12"_s, 4, u"šrafa x 14.5…15.5, y 11.5…12.5 (HATCH)"_s);
    for (const char* meno : {"stitky_pas", "nadpisypas", "ramik_pas"}) {
        SCOPED_TRACE(meno);
        const Beh1& r = b.at(base::to_q(meno));
        EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
    }
    for (const Diel& x : st) napisany(b.at(u"stitky_pas"_s), x);
    for (const Diel& x : nadpisy_diely(u"nadpisypas"_s, 3)) napisany(b.at(u"nadpisypas"_s), x);
    napisany(b.at(u"ramik_pas"_s), ramik_diel(4));
}

TEST(Dxf2nc1UcetListu, AFlameCutFilesDiameterTextsAreHeldAgainstItsHoles) {
    // The flame-cut plate 200 × 100 (PL8, four holes Ø18) with a diameter
    // written beside a hole, beside the plate, or as the attribute of a
    // block placed beside it: "Ø18" or "%%c18" agrees, the file is read as a
    // flame-cut file and written; "Ø22" is manual naming it.
    enum Kde { pri_diere, vedla, atribut };
    const struct {
        const char* text;
        const char* menuje;  // none: written
        Kde kde = pri_diere;
    } pripady[] = {{"Ø18", nullptr},      {"%%c18", nullptr},        {"Ø22", "Ø22"},         {"Ø18", nullptr, vedla},
                   {"Ø22", "Ø22", vedla}, {"Ø18", nullptr, atribut}, {"Ø22", "Ø22", atribut}};
    Davka d;
    int n = 0;
    for (const auto& c : pripady) {
        List f = vypalok({u"Qty: 2"_s, u"Profil: PL8"_s});
        if (c.kde == atribut) {
            f.v.blok(u"D"_s).new_entity("ATTDEF", {{"tag", dxf::tags::Value(u"D"_s)},
                                                   {"text", dxf::tags::Value(QString())},
                                                   {"insert", dxf::tags::Value(dxf::tags::Vec3{0, 0, 0})},
                                                   {"height", dxf::tags::Value(5.0)}});
            f.m().add_blockref(u"D"_s, {400, 300, 0})->add_attrib(u"D"_s, base::to_q(c.text), {400, 300, 0});
        } else {
            f.v.text_na(f.m(), base::to_q(c.text), c.kde == vedla ? 400 : 30, c.kde == vedla ? 300 : 25);
        }
        d.pridaj(u"PD"_s + QString::number(++n), std::move(f));
    }
    const std::map<QString, Beh1> b = d.preved(u"vypalky_priemery"_s);
    n = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(int(c.kde)));
        const QString meno = u"PD"_s + QString::number(++n);
        const Beh1& r = b.at(meno);
        EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        if (!c.menuje) napisany(r, vypalok_diel(meno, 2));
        else
            rucne(r, meno, 2, base::to_q(c.menuje));
    }
}

TEST(Dxf2nc1UcetListu, ADescriptionIsHeldAgainstItsDrawing) {
    // The framed plate 300 × 200 (t 10) described as 320 × 200: either may be
    // the part, so it is manual naming both figures. One described as
    // PL12x200 beside an edge view 1 × 20 at 1:10 dimensioned 10: written as
    // described, with a warning naming both thicknesses.
    List a = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s,
                                   {u"Pos. 12"_s, u"Plate 320 x 200 t=10"_s, u"1:10"_s});
    // The plate's designation in each form the one reading of a designation
    // reads ("Blech 12x200x300", "PL12_200", "PL12mm"), held alike.
    auto s_hranou = [](const QString& profil) {
        List h = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s, {u"Pos. 12"_s, profil, u"1:10"_s});
        h.obdlznik(60, 0, 61, 20);
        h.v.kota(h.m(), {60.5, 30, 0}, {60, 20, 0}, {61, 20, 0}, 0.0, u"<>"_s, {{"dimlfac", dxf::tags::Value(10.0)}});
        return h;
    };
    List h = s_hranou(u"PL12x200"_s), h_blech = s_hranou(u"Blech 12x200x300"_s), h_us = s_hranou(u"PL12_200"_s),
         h_mm = s_hranou(u"PL12mm"_s);
    const struct {
        const char* meno;
        List* list;
        Diel diel;
        const char* varovanie;
    } pripady[] = {
        {"popis_pl12",
         &h,
         {u"12"_s, 2, 300, 200, 12, {{50, 50, 18}}},
         "uvádza hrúbku 12, pohľad na hranu plechu má 10"},
        {"popis_blech",
         &h_blech,
         {u"12"_s, 2, 300, 200, 12, {{50, 50, 18}}},
         "uvádza hrúbku 12, pohľad na hranu plechu má 10"},
        {"popis_pl_us",
         &h_us,
         {u"12"_s, 2, 300, 200, 12, {{50, 50, 18}}},
         "uvádza hrúbku 12, pohľad na hranu plechu má 10"},
    };
    {
        const Beh1 b = preved(a, u"popis_320"_s);
        EXPECT_EQ(b.beh.kod, 1) << spoj(b);
        rucne(b, u"12"_s, 2, u"uvádza plech 320 × 200, kresba a kóty dávajú 300 × 200"_s);
    }
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1 b = preved(*c.list, base::to_q(c.meno));
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
        napisany(b, c.diel);
        ASSERT_EQ(b.rep.riadky.size(), 1u);
        EXPECT_TRUE(b.rep.riadky.front().at(u"varovania"_s).contains(base::to_q(c.varovanie))) << spoj(b);
    }
    // A thickness alone ("PL12mm") against the edge view: as a described
    // thickness, the part is manual naming both.
    const Beh1 b = preved(h_mm, u"popis_pl_mm"_s);
    EXPECT_EQ(b.beh.kod, 1) << spoj(b);
    rucne(b, u"12"_s, 2, u"plech: hrúbka z pohľadu na hranu 10 ≠ popis „PL12mm“ (12)"_s);
}

TEST(Dxf2nc1UcetListu, ATitleBlocksSectionAndUnitsAreHeldAgainstTheDrawing) {
    // The framed plate 300 × 200 (t 10) under title blocks whose section is
    // damaged, states a figure no size of the plate is, or is sound with its
    // unit; and the same plate drawn in centimetres at 1:1 ($INSUNITS 5).
    auto ramik = [](const QString& profil, const QString& mierka = u"1:10"_s) {
        return listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s, {u"Pos. 12"_s, profil, mierka});
    };
    const struct {
        const char* meno;
        std::function<List()> list;
        QStringList mena;  // what the manual row names; none: written as drawn
    } pripady[] = {
        {"pl_2OO", [&] { return ramik(u"PL10*2OO"_s); }, {u"PL10*2OO"_s}},
        {"pl_8_10", [&] { return ramik(u"PL8/10*200"_s); }, {u"PL8/10*200"_s, u"„8/10“"_s}},
        {"pl_200_5", [&] { return ramik(u"PL10*200*5"_s); }, {u"PL10*200*5"_s, u"jeho 200"_s}},
        {"pl_mm", [&] { return ramik(u"PL10*200mm"_s); }, {}},
        // A length after the section read whole, or named.
        {"pl_dlzka", [&] { return ramik(u"PL10*200 - 300"_s); }, {}},
        {"pl_dlzka_3OO", [&] { return ramik(u"PL10*200 - 3OO"_s); }, {u"„3OO“"_s}},
        {"pl_l_3O0", [&] { return ramik(u"PL10*200 L=3O0"_s); }, {u"„3O0“"_s}},
        // Drawn 30 × 20 cm at 1:1, dimensioned as drawn (30 and 20).
        {"cm",
         [] {
             List l(5);
             l.obdlznik(-100, -100, 390, 250);
             l.obdlznik(0, 0, 30, 20);
             l.kruh(5, 5, 0.9);
             l.v.kota(l.m(), {15, -10, 0}, {0, 0, 0}, {30, 0, 0});
             l.v.kota(l.m(), {-10, 10, 0}, {0, 0, 0}, {0, 20, 0}, 90.0);
             double y = -60;
             for (const QString& t : {u"Pos. 12"_s, u"PL10*200"_s, u"1:1"_s, u"QTY: 2"_s})
                 l.text(t, 200, y, 3.5), y -= 10;
             return l;
         },
         {u"jednotky cm ($INSUNITS = 5)"_s}},
    };
    Davka d;
    for (const auto& c : pripady) d.pridaj(base::to_q(c.meno), c.list());
    const std::map<QString, Beh1> b = d.preved(u"ramik_profil"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        if (c.mena.isEmpty()) {
            napisany(r, ramik_diel(2));
            continue;
        }
        for (const QString& m : c.mena) rucne(r, u"12"_s, 2, m);
    }
}

TEST(Dxf2nc1UcetListu, ATitleSheetsDimensionShortOfItsOutlineIsHeldAgainstIt) {
    // Plate 12 (PL10*200, its length drawn only) at 1:1 under its title
    // block, a hole Ø18 at (50, 50): the outline 300 long with its 300 across
    // it (and a hole's 250 from its end), or a chain of 2 and 298, is
    // written; the outline drawn 301
    // long with the dimension 300 from either end leaves the part manual
    // naming both figures.
    const struct {
        const char* meno;
        double dlzka;                                 // the outline drawn
        std::vector<std::pair<double, double>> koty;  // horizontal dimensions, from x to x
        bool rucne;
    } pripady[] = {
        {"300", 300, {{0, 300}, {0, 250}}, false},
        {"retaz", 300, {{0, 2}, {2, 300}}, false},  // a chain across it, its first link short
        {"301_zlava", 301, {{0, 300}}, true},
        {"301_sprava", 301, {{1, 301}}, true},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l;
        l.obdlznik(0, 0, c.dlzka, 200);
        l.kruh(50, 50, 9);
        double y = -20;
        for (const auto& [od, po] : c.koty) l.v.kota(l.m(), {(od + po) / 2, y, 0}, {od, 0, 0}, {po, 0, 0}), y -= 15;
        l.v.kota(l.m(), {-20, 100, 0}, {0, 0, 0}, {0, 200, 0}, 90.0);
        y = 100;
        for (const QString& t : {u"Pos. 12"_s, u"PL10*200"_s, u"1:1"_s, u"QTY: 2"_s}) l.text(t, 500, y, 8), y -= 15;
        d.pridaj(u"kd"_s + base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"kota_kratsia"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(u"kd"_s + base::to_q(c.meno));
        if (!c.rucne) {
            napisany(r, ramik_diel(2));
            continue;
        }
        rucne(r, u"12"_s, 2, u"dĺžka z kresby 301 ≠ kóta 300"_s);
    }
}

TEST(Dxf2nc1UcetListu, ACircleNoPartUsesIsThatPartsErrorAndTwoCountsAreManual) {
    // A countersink's circle (Ø40 round the Ø18 hole of label 102, Ø36 round
    // the Ø18 of heading 402) that no hole of its part is; a heading that
    // states two counts.
    Davka d;
    {
        List l = stitkovy_list(STITKY());
        l.kruh(100 + 5, -14 - 25 + 5, 2.0);
        d.pridaj(u"zahlbeniestitok"_s, std::move(l));
    }
    {
        List l = nadpisovy_list(NADPISY());
        l.kruh(700 + 100, -20 - 150 + 75, 18);
        d.pridaj(u"zahlbenienadpis"_s, std::move(l));
    }
    {
        std::vector<DielNadpisu> s = NADPISY();
        s[1].nadpis = u"Pos. 402 Blech t=8 ... 10x ... 12x"_s;
        d.pridaj(u"dvapocty"_s, nadpisovy_list(s));
    }
    const std::map<QString, Beh1> b = d.preved(u"kruhy"_s);
    EXPECT_EQ(b.begin()->second.beh.kod, 1);
    const std::vector<Diel> st = stitky_diely();
    napisany(b.at(u"zahlbeniestitok"_s), st[0]);
    napisany(b.at(u"zahlbeniestitok"_s), st[2]);
    rucne(b.at(u"zahlbeniestitok"_s), u"102"_s, 5, u"kružnica Ø40"_s);
    for (const char* meno : {"zahlbenienadpis", "dvapocty"}) {
        const std::vector<Diel> nd = nadpisy_diely(base::to_q(meno), 3);
        napisany(b.at(base::to_q(meno)), nd[0]);
        napisany(b.at(base::to_q(meno)), nd[2]);
    }
    rucne(b.at(u"zahlbenienadpis"_s), u"zahlbenienadpis-402"_s, 3, u"kružnica Ø36"_s);
    rucne(b.at(u"dvapocty"_s), u"dvapocty-402"_s, 0, u"10x ... 12x"_s);
}

namespace {

// A sound sheet of each flat reader whose edges are drawn at 0.50 mm, with a
// place inside its first part's outline clear of its holes, and that part's
// hole.
struct ListSMiestom {
    const char* meno;
    std::function<List()> list;
    std::function<std::vector<Diel>(const QString& stem)> diely;  // the sound sheet's parts, the first affected
    double x, y, r;     // a place inside the first part's outline, no hole there
    double hx, hy, hr;  // the first part's hole
    Diera nc1;          // the circle at (x, y) as the first part's hole in its NC1
};
// An ellipse of axes 2a × a about (cx, cy), whole or its half, in `pero`.
void elipsa(dxf::entities::BaseLayout& b, double cx, double cy, double a, const listy::PeroVykresu& pero,
            bool cela = true) {
    dxf::entities::AttrList x = listy::VzorkaVykresu::atributy(pero);
    x.push_back({"center", dxf::tags::Value(dxf::tags::Vec3{cx, cy, 0})});
    x.push_back({"major_axis", dxf::tags::Value(dxf::tags::Vec3{a, 0, 0})});
    x.push_back({"ratio", dxf::tags::Value(0.5)});
    x.push_back({"end_param", dxf::tags::Value(cela ? 2 * std::numbers::pi : std::numbers::pi)});
    b.new_entity("ELLIPSE", x);
}

const std::vector<ListSMiestom>& citacky_tenkych() {
    static const std::vector<ListSMiestom> citacky = {
        {"nadpis",
         [] { return nadpisovy_list(NADPISY()); },
         [](const QString& m) { return nadpisy_diely(m, 3); },
         200,
         -120,
         11,
         50,
         -90,
         11,
         {200, 100, 22}},
        {"stitok",
         [] { return stitkovy_list(STITKY()); },
         [](const QString&) { return stitky_diely(); },
         5,
         -20,
         0.9,
         10,
         -29,
         1.1,
         {240, 150, 18}},
        {"advance",
         [] { return advance_list(BUNKY()); },
         [](const QString&) { return advance_diely(3); },
         90,
         -95,
         1.1,
         40,
         -95,
         1.1,
         {700, 50, 22}},
        {"ramik",
         [] { return listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"Stk. 4"_s); },
         [](const QString&) { return std::vector<Diel>{ramik_diel(4)}; },
         20,
         12,
         0.9,
         5,
         5,
         0.9,
         {200, 120, 18}},
    };
    return citacky;
}

}  // namespace

TEST(Dxf2nc1UcetListu, AWholeCircleInsideAPartDrawnThinnerThanItsEdgesIsAHoleNamedWithItsWeight) {
    // The edges of every sheet are drawn at 0.50 mm. Inside the first part's
    // outline, away from its holes, a whole circle (a CIRCLE, four quarter
    // arcs of one, or a closed LWPOLYLINE or 2D POLYLINE of two vertices of
    // bulge 1) at a thinner weight: DEFAULT, BYLAYER on layer 0 (whose weight is
    // DEFAULT), 0, 0.13 or 0.18 mm. The edges' test takes these weights for
    // annotation; a circle wholly inside the part that nothing marks as
    // annotation is the part's hole all the same: written at its place
    // (worked out here by hand from the drawn place and the sheet's scale),
    // its weight named in a warning. A thin circle in a centre line, or one
    // drawn over a hole of the part, is none of that: every part written as
    // stated, no manual row. A thin circle round a text (a balloon) inside the part
    // cannot be told from annotation: the part is manual naming it; so is
    // the part holding a ring drawn as such a polyline with a line width (a
    // filled band), which no reading takes for a hole.
    const std::vector<ListSMiestom>& citacky = citacky_tenkych();
    enum Kde { vnutri, na_diere, s_textom };
    enum Vysledok { diera, bez_nej, rucne_menuje };
    enum Tvar { kruh, oblky, lwpolyline, polyline, pas };
    const struct {
        const char* meno;
        listy::PeroVykresu pero;
        Tvar tvar;
        Kde kde;
        Vysledok vysledok;
        const char* hrubka = nullptr;  // the weight the warning names
    } pera[] = {
        {"bylayer", {u"0"_s, -1}, kruh, vnutri, diera, "predvolená (DEFAULT)"},
        {"default", {u"0"_s, -3}, kruh, vnutri, diera, "predvolená (DEFAULT)"},
        {"nula", {u"0"_s, 0}, kruh, vnutri, diera, "predvolená (DEFAULT)"},
        {"13", {u"0"_s, 13}, kruh, vnutri, diera, "hrúbka čiary 0.13 mm"},
        {"18", {u"0"_s, 18}, kruh, vnutri, diera, "hrúbka čiary 0.18 mm"},
        {"oblukybylayer", {u"0"_s, -1}, oblky, vnutri, diera, "predvolená (DEFAULT)"},
        {"obluky18", {u"0"_s, 18}, oblky, vnutri, diera, "hrúbka čiary 0.18 mm"},
        {"lwpdefault", {u"0"_s, -3}, lwpolyline, vnutri, diera, "predvolená (DEFAULT)"},
        {"lwp18", {u"0"_s, 18}, lwpolyline, vnutri, diera, "hrúbka čiary 0.18 mm"},
        {"pldefault", {u"0"_s, -3}, polyline, vnutri, diera, "predvolená (DEFAULT)"},
        {"os", {u"0"_s, 18, 256, u"CENTER"_s}, kruh, vnutri, bez_nej},
        {"lwpos", {u"0"_s, 18, 256, u"CENTER"_s}, lwpolyline, vnutri, bez_nej},
        {"nadiere", {u"0"_s, 18}, kruh, na_diere, bez_nej},
        {"lwpnadiere", {u"0"_s, -3}, lwpolyline, na_diere, bez_nej},
        {"balon", {u"0"_s, 18}, kruh, s_textom, rucne_menuje},
        {"lwpbalon", {u"0"_s, -3}, lwpolyline, s_textom, rucne_menuje},
        {"lwppas", {u"0"_s, -3}, pas, vnutri, rucne_menuje},
    };
    Davka d;
    for (const ListSMiestom& c : citacky)
        for (const auto& p : pera) {
            List l = c.list();
            const double x = p.kde == na_diere ? c.hx : c.x, y = p.kde == na_diere ? c.hy : c.y,
                         r = p.kde == na_diere ? c.hr : c.r;
            dxf::entities::AttrList a = listy::VzorkaVykresu::atributy(p.pero);
            if (p.tvar == oblky) {
                for (int k = 0; k < 4; ++k) l.m().add_arc({x, y, 0}, r, 90.0 * k, 90.0 * (k + 1), a);
            } else if (p.tvar == lwpolyline || p.tvar == pas) {
                dxf::entities::Entity* e = l.m().add_lwpolyline({{x - r, y, 0, 0, 1}, {x + r, y, 0, 0, 1}}, true, a);
                if (p.tvar == pas) e->dxf().set("const_width", dxf::tags::Value(0.2 * r));
            } else if (p.tvar == polyline) {
                a.push_back({"flags", dxf::tags::Value(1LL)});
                auto* pl = l.m().new_entity("POLYLINE", a)->as<dxf::entities::Polyline>();
                pl->append_vertex({x - r, y, 0}, {{"bulge", dxf::tags::Value(1.0)}});
                pl->append_vertex({x + r, y, 0}, {{"bulge", dxf::tags::Value(1.0)}});
            } else {
                l.kruh(x, y, r, p.pero);
            }
            if (p.kde == s_textom) l.text(u"7"_s, x - 0.2 * r, y - 0.2 * r, 0.4 * r);
            d.pridaj(base::to_q(c.meno) + base::to_q(p.meno), std::move(l));
        }
    const std::map<QString, Beh1> b = d.preved(u"tenke_kruhy"_s);
    for (const ListSMiestom& c : citacky)
        for (const auto& p : pera) {
            const QString meno = base::to_q(c.meno) + base::to_q(p.meno);
            SCOPED_TRACE(meno.toStdString());
            const Beh1& r = b.at(meno);
            std::vector<Diel> diely = c.diely(meno);
            for (size_t i = 1; i < diely.size(); ++i) napisany(r, diely[i]);
            if (p.vysledok == rucne_menuje) {
                rucne(r, diely[0].poz, diely[0].pocet, u"kreslená tenšie ako hrany dielu"_s);
                continue;
            }
            EXPECT_EQ(r.rep.riadky.size(), diely.size()) << spoj(r);
            if (p.vysledok == diera) diely[0].diery.push_back(c.nc1);
            napisany(r, diely[0]);
            EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
            const std::vector<const Riadok*> prvy = riadky(r, diely[0].poz);
            ASSERT_EQ(prvy.size(), 1u);
            const QString& varovania = prvy.front()->at(u"varovania"_s);
            EXPECT_EQ(varovania.contains(u"kreslená tenšie ako hrany dielu, čítaná ako diera"_s), p.vysledok == diera)
                << spoj(r);
            if (p.hrubka) EXPECT_TRUE(varovania.contains(base::to_q(p.hrubka))) << spoj(r);
        }
}

TEST(Dxf2nc1UcetListu, AnEllipseOrSplineInsideAPartDrawnThinnerThanItsEdgesLeavesThePartManual) {
    // Inside the first part's outline of every flat reader's sheet, away
    // from its holes, an ellipse, an elliptic arc or an open spline in a
    // line of layer 0 at the DEFAULT weight or at 0.18 mm, thinner than the
    // parts' edges (0.50 mm): the edges' test passes it over, so no reading
    // takes it, yet it may be a hole or a cut-out of the plate. The part is
    // manual naming it, the other parts written. The same ellipse in a
    // centre line is a drawing aid: every part written, no manual row.
    const struct {
        const char* meno;
        listy::PeroVykresu pero;
        int tvar;            // 0 an ellipse, 1 an elliptic arc, 2 an open spline
        const char* menuje;  // what the part's manual row names; none: every part written
    } krivky[] = {
        {"elipsa", {u"0"_s, -1}, 0, "v obryse dielu je krivka kreslená tenšie ako hrany dielu: uzavretá elipsa"},
        {"elipsa18", {u"0"_s, 18}, 0, "uzavretá elipsa"},
        {"oblukelipsy", {u"0"_s, -1}, 1, "v obryse dielu je krivka kreslená tenšie ako hrany dielu: eliptický oblúk"},
        {"krivka", {u"0"_s, -1}, 2, "v obryse dielu je krivka kreslená tenšie ako hrany dielu: krivka (SPLINE)"},
        {"os", {u"0"_s, 18, 256, u"CENTER"_s}, 0, nullptr},
    };
    Davka d;
    for (const ListSMiestom& c : citacky_tenkych())
        for (const auto& k : krivky) {
            List l = c.list();
            const double x = c.x, y = c.y, r = c.r;
            if (k.tvar == 2) {
                auto* s =
                    l.m().new_entity("SPLINE", listy::VzorkaVykresu::atributy(k.pero))->as<dxf::entities::Spline>();
                s->dxf().set("degree", dxf::tags::Value(3LL));
                s->data_for_update().fit_points = {{x - r, y, 0}, {x, y + 0.4 * r, 0}, {x + r, y, 0}};
            } else {
                elipsa(l.m(), x, y, r, k.pero, k.tvar == 0);
            }
            d.pridaj(base::to_q(c.meno) + base::to_q(k.meno), std::move(l));
        }
    const std::map<QString, Beh1> b = d.preved(u"tenke_krivky"_s);
    for (const ListSMiestom& c : citacky_tenkych())
        for (const auto& k : krivky) {
            const QString meno = base::to_q(c.meno) + base::to_q(k.meno);
            SCOPED_TRACE(meno.toStdString());
            const Beh1& r = b.at(meno);
            const std::vector<Diel> diely = c.diely(meno);
            for (size_t i = 1; i < diely.size(); ++i) napisany(r, diely[i]);
            if (k.menuje) {
                rucne(r, diely[0].poz, diely[0].pocet, base::to_q(k.menuje));
                continue;
            }
            EXPECT_EQ(r.rep.riadky.size(), diely.size()) << spoj(r);
            napisany(r, diely[0]);
            EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
        }
}

TEST(Dxf2nc1UcetListu, AClosedOutlineInsideAPartDrawnThinnerThanItsEdgesLeavesThePartManual) {
    // Inside the first part's outline of every flat reader's sheet, away
    // from its holes, a closed rectangle (an LWPOLYLINE or a POLYLINE of
    // vertices) of layer 0 at the DEFAULT weight or at 0.18 mm, thinner than
    // the parts' edges: no reading takes it for a cut-out by its weight, yet
    // it may be one. The part is manual naming it, the other parts written.
    // The rectangle drawn round a note, or in a centre line, is drawing:
    // every part written.
    enum Tvar { lwpolyline, polyline };
    const struct {
        const char* meno;
        listy::PeroVykresu pero;
        Tvar tvar;
        bool s_textom;
        bool menuje;
    } obrysy[] = {
        {"lwp", {u"0"_s, -1}, lwpolyline, false, true},
        {"lwp18", {u"0"_s, 18}, lwpolyline, false, true},
        {"pl", {u"0"_s, -3}, polyline, false, true},
        {"poznamka", {u"0"_s, -1}, lwpolyline, true, false},
        {"os", {u"0"_s, 18, 256, u"CENTER"_s}, lwpolyline, false, false},
    };
    Davka d;
    for (const ListSMiestom& c : citacky_tenkych())
        for (const auto& o : obrysy) {
            List l = c.list();
            const double x0 = c.x - c.r, y0 = c.y - 0.6 * c.r, x1 = c.x + c.r, y1 = c.y + 0.6 * c.r;
            dxf::entities::AttrList a = listy::VzorkaVykresu::atributy(o.pero);
            if (o.tvar == lwpolyline) {
                l.m().add_lwpolyline({{x0, y0, 0, 0, 0}, {x1, y0, 0, 0, 0}, {x1, y1, 0, 0, 0}, {x0, y1, 0, 0, 0}}, true,
                                     a);
            } else {
                a.push_back({"flags", dxf::tags::Value(1LL)});
                auto* pl = l.m().new_entity("POLYLINE", a)->as<dxf::entities::Polyline>();
                for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}})
                    pl->append_vertex({x, y, 0});
            }
            if (o.s_textom) l.text(u"POZOR"_s, x0 + 0.1 * c.r, c.y - 0.2 * c.r, 0.4 * c.r);
            d.pridaj(base::to_q(c.meno) + base::to_q(o.meno), std::move(l));
        }
    const std::map<QString, Beh1> b = d.preved(u"tenke_obrysy"_s);
    for (const ListSMiestom& c : citacky_tenkych())
        for (const auto& o : obrysy) {
            const QString meno = base::to_q(c.meno) + base::to_q(o.meno);
            SCOPED_TRACE(meno.toStdString());
            const Beh1& r = b.at(meno);
            const std::vector<Diel> diely = c.diely(meno);
            for (size_t i = 1; i < diely.size(); ++i) napisany(r, diely[i]);
            if (o.menuje) {
                rucne(r, diely[0].poz, diely[0].pocet, u"kreslená tenšie ako hrany dielu: uzavretý obrys"_s);
                continue;
            }
            napisany(r, diely[0]);
        }
}

TEST(Dxf2nc1UcetListu, AClosedOutlineInsideAPlateDrawnAsItsEdgesIsItsWindow) {
    // Inside the first plate of every flat reader's sheet (headings, labels
    // and Advance cells at 1:1 and 1:10, a framed plate at 1:10, a single
    // plate at 1:1, a flame-cut file), away from its holes, a rectangle
    // drawn in the pen of the plate's edges: a closed LWPOLYLINE, a POLYLINE
    // of vertices closed by its flag, or four LINEs. It is the plate's
    // window: the plate written as its sheet states it with one inner
    // contour IK on its face v at the rectangle's place (worked out here by
    // hand from the drawn corners and the sheet's scale), exit 0. Three
    // sides of it alone, open, are no window: an edge the plate's outline
    // does not explain, the plate manual naming it, the others written.
    struct Okno {
        const char* meno;
        std::function<List()> list;
        std::function<std::vector<Diel>(const QString& stem)> diely;
        double x, y, r;  // the rectangle's drawn centre and half its width (its height 1.2 r)
        double s;        // mm per drawn unit
        double nx, ny;   // the centre in the first plate's NC1
        listy::PeroVykresu pero;
        // The label sheet's views stand with their label's length upright:
        // its NC1 is the view turned a quarter, the window's width along y.
        bool napriec = false;
    };
    std::vector<Okno> citacky;
    for (const ListSMiestom& c : citacky_tenkych())
        citacky.push_back({c.meno, c.list, c.diely, c.x, c.y, c.r, c.nc1[2] / (2 * c.r), c.nc1[0], c.nc1[1],
                           listy::HRANA, std::string_view(c.meno) == "stitok"});
    citacky.push_back({"jediny", [] { return jediny_list(u"2x PL10x200-300 S235JR"_s); },
                       [](const QString&) { return std::vector<Diel>{ramik_diel(2)}; }, 200, 100, 30, 1, 200, 100,
                       listy::HRANA});
    citacky.push_back({"vypalok", [] { return listy::vypalok(u"Qty: 2"_s); },
                       [](const QString& m) { return std::vector<Diel>{vypalok_diel(m, 2)}; }, 140, 50, 15, 1, 140, 50,
                       listy::PeroVykresu{u"0"_s}});
    enum Tvar { lwpolyline, polyline, ciary, otvorene };
    const std::pair<const char*, Tvar> tvary[] = {
        {"lwp", lwpolyline}, {"pl", polyline}, {"ciary", ciary}, {"otvorene", otvorene}};
    // Each sheet in a run of its own, for its exit code.
    std::map<QString, Beh1> b;
    for (const Okno& c : citacky)
        for (const auto& [t, tvar] : tvary) {
            if (tvar == otvorene && std::string_view(c.meno) == "vypalok") continue;
            List l = c.list();
            const double x0 = c.x - c.r, y0 = c.y - 0.6 * c.r, x1 = c.x + c.r, y1 = c.y + 0.6 * c.r;
            const std::vector<std::pair<double, double>> rohy{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            if (tvar == lwpolyline) {
                l.v.lwpoly(l.m(), rohy, true, c.pero);
            } else if (tvar == polyline) {
                dxf::entities::AttrList a = listy::VzorkaVykresu::atributy(c.pero);
                a.push_back({"flags", dxf::tags::Value(1LL)});
                auto* pl = l.m().new_entity("POLYLINE", a)->as<dxf::entities::Polyline>();
                for (const auto& [x, y] : rohy) pl->append_vertex({x, y, 0});
            } else {
                for (size_t i = 0; i < (tvar == ciary ? 4u : 3u); ++i)
                    l.v.ciara_perom(l.m(), rohy[i].first, rohy[i].second, rohy[(i + 1) % 4].first,
                                    rohy[(i + 1) % 4].second, c.pero);
            }
            const QString meno = base::to_q(c.meno) + base::to_q(t);
            b[meno] = preved(l, meno);
        }
    for (const Okno& c : citacky)
        for (const auto& [t, tvar] : tvary) {
            if (tvar == otvorene && std::string_view(c.meno) == "vypalok") continue;
            const QString meno = base::to_q(c.meno) + base::to_q(t);
            SCOPED_TRACE(meno.toStdString());
            const Beh1& r = b.at(meno);
            const std::vector<Diel> diely = c.diely(meno);
            for (size_t i = 1; i < diely.size(); ++i) napisany(r, diely[i]);
            EXPECT_EQ(r.beh.kod, tvar == otvorene ? 1 : 0) << spoj(r);
            if (tvar == otvorene) {
                rucne(r, diely[0].poz, diely[0].pocet, u"nesedí s tvarom rezu"_s);
                continue;
            }
            napisany(r, diely[0]);
            EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
            const std::vector<const Riadok*> rs = riadky(r, diely[0].poz);
            ASSERT_EQ(rs.size(), 1u) << spoj(r);
            QFile f(QDir(r.out).filePath(rs.front()->at(u"nc1"_s)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const nc1::Part p = nc1::parse_text(QString::fromUtf8(f.readAll()));
            std::vector<const nc1::Contour*> ik;
            for (const nc1::Contour& k : p.contours)
                if (k.kind == u"IK"_s) ik.push_back(&k);
            ASSERT_EQ(ik.size(), 1u) << spoj(r);
            EXPECT_EQ(ik.front()->face, u"v"_s);
            std::set<std::pair<double, double>> body;
            for (const nc1::ContourPoint& q : ik.front()->points)
                body.insert({base::py::round(q.x, 1), base::py::round(q.y, 1)});
            const double dx = (c.napriec ? 0.6 : 1.0) * c.s * c.r, dy = (c.napriec ? 1.0 : 0.6) * c.s * c.r;
            const std::set<std::pair<double, double>> ocak{
                {base::py::round(c.nx - dx, 1), base::py::round(c.ny - dy, 1)},
                {base::py::round(c.nx + dx, 1), base::py::round(c.ny - dy, 1)},
                {base::py::round(c.nx + dx, 1), base::py::round(c.ny + dy, 1)},
                {base::py::round(c.nx - dx, 1), base::py::round(c.ny + dy, 1)}};
            EXPECT_EQ(body, ocak) << spoj(r);
        }
}

TEST(Dxf2nc1UcetListu, AValueThatIsNoNumberNamesItsEntityAndLeavesItsPartManual) {
    // Sound sheets of four readers, the file damaged after it is written: a
    // value of the first part's first hole circle, or of its outline, that
    // is no number ("abc", empty, "9..0", "22x", "400x"). Read by the number
    // it begins with it would be another hole (Ø18 for "9..0", Ø2 for an
    // empty radius) or a plate of the size it happens to state. The part is
    // manual naming the entity and the value, its neighbours written; a
    // value padded with blanks is the number it states.
    struct Citacka {
        const char* meno;
        std::function<List()> list;
        std::function<std::vector<Diel>(const QString& stem)> diely;  // the first is the damaged one
    };
    const Citacka citacky[] = {
        {"vypalok",
         [] {
             return vypalok({u"Qty: 2"_s, u"Thickness: 10"_s});
         },
         [](const QString& m) {
             return std::vector<Diel>{{m, 2, 200, 100, 10, {{20, 20, 18}, {180, 20, 18}, {20, 80, 18}, {180, 80, 18}}}};
         }},
        {"ramik", [] { return listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"Stk. 4"_s); },
         [](const QString&) { return std::vector<Diel>{ramik_diel(4)}; }},
        {"stitok", [] { return stitkovy_list(STITKY()); }, [](const QString&) { return stitky_diely(); }},
        // Its DIMENSIONs written without geometry blocks, as the repaired
        // reading keeps them: the headed plates are read by them.
        {"nadpis", [] { return nadpisovy_list(NADPISY()); }, [](const QString& m) { return nadpisy_diely(m, 3); }},
    };
    const struct {
        const char* meno;
        const char* typ;   // the entity: the first of its type
        int kod, kolkaty;  // its group and which of them
        const char* hodnota;
        bool cislo;           // the value is a number, read whole
        bool vsetky = false;  // the value is the entity's place: any part's, all of them manual
    } skody[] = {
        {"abc", "CIRCLE", 40, 1, "abc", false},         {"prazdny", "CIRCLE", 40, 1, "", false},
        {"bodky", "CIRCLE", 40, 1, "9..0", false},      {"pripona", "CIRCLE", 40, 1, "22x", false},
        {"stred", "CIRCLE", 10, 1, "x60", false, true}, {"medzery", "CIRCLE", 40, 1, "  %1  ", true},
    };
    // The value of the `kolkaty`-th group `kod` after the first `typ` of the file.
    const auto poskod = [](const char* typ, int kod, int kolkaty, const QString& hodnota) {
        return [=](const QString& cesta) {
            QFile f(cesta);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QStringList r = QString::fromUtf8(f.readAll()).split(u'\n');
            f.close();
            qsizetype i = 0;
            while (i + 1 < r.size() && !(r[i].trimmed() == u"0"_s && r[i + 1].trimmed() == base::to_q(typ))) ++i;
            ASSERT_LT(i + 1, r.size());
            int n = 0;
            for (i += 2; i + 1 < r.size(); i += 2) {
                if (r[i].trimmed() == u"0"_s) break;
                if (r[i].trimmed() == QString::number(kod) && ++n == kolkaty) {
                    r[i + 1] = hodnota.contains(u"%1"_s) ? hodnota.arg(r[i + 1].trimmed()) : hodnota;
                    break;
                }
            }
            ASSERT_EQ(n, kolkaty);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(r.join(u'\n').toUtf8());
        };
    };
    Davka d;
    for (const Citacka& c : citacky)
        for (const auto& k : skody)
            d.pridaj(base::to_q(c.meno) + base::to_q(k.meno), c.list(), {},
                     poskod(k.typ, k.kod, k.kolkaty, base::to_q(k.hodnota)));
    // The flame-cut plate's outline with a vertex x that is no number.
    d.pridaj(u"vypalokvrchol"_s, citacky[0].list(), {}, poskod("LWPOLYLINE", 10, 2, u"200x"_s));
    const std::map<QString, Beh1> b = d.preved(u"poskodene_hodnoty"_s);
    // The neighbours written; every other row of the sheet manual, without
    // its NC1 (a value of the circle's centre or of the outline leaves no
    // place to tell which part it was), and a row naming the entity's type
    // and the value.
    const auto over_list = [&](const QString& meno, const Citacka& c, bool cislo, bool vsetky, const QString& typ,
                               const QString& hodnota) {
        SCOPED_TRACE(meno.toStdString());
        const Beh1& r = b.at(meno);
        const std::vector<Diel> diely = c.diely(meno);
        const size_t od = cislo ? 0 : vsetky ? diely.size() : 1;
        for (size_t i = od; i < diely.size(); ++i) napisany(r, diely[i]);
        if (cislo) {
            EXPECT_FALSE(rucny_riadok(r)) << spoj(r);
            return;
        }
        EXPECT_EQ(b.at(meno).beh.kod, 1);
        for (const Riadok& x : r.rep.riadky) {
            if (std::any_of(diely.begin() + std::ptrdiff_t(od), diely.end(),
                            [&](const Diel& d) { return d.poz == x.at(u"position"_s); }))
                continue;
            EXPECT_EQ(x.at(u"nc1"_s), QString()) << spoj(r);
            EXPECT_NE(x.at(u"kontrola"_s), QString()) << spoj(r);
        }
        EXPECT_TRUE(menuje(r, typ + u" (handle "_s)) << spoj(r);
        EXPECT_TRUE(menuje(r, hodnota)) << hodnota.toStdString() << "\n" << spoj(r);
    };
    for (const Citacka& c : citacky)
        for (const auto& k : skody)
            over_list(base::to_q(c.meno) + base::to_q(k.meno), c, k.cislo, k.vsetky, base::to_q(k.typ),
                      u"skupina "_s + QString::number(k.kod) + u" „"_s + base::to_q(k.hodnota) + u"“"_s);
    over_list(u"vypalokvrchol"_s, citacky[0], false, false, u"LWPOLYLINE"_s, u"skupina 10 „200x“"_s);
}

TEST(Dxf2nc1UcetListu, TwoFiguresOfOneKindForOnePartAreManual) {
    // A heading, a flame-cut file and a framed plate that state the
    // thickness or the grade twice, or a thickness with another offered
    // beside it: the same figure or grade written another way is read; two
    // leave the part manual, its row naming both.
    auto nadpis = [](const QString& t) {
        return [t] {
            std::vector<DielNadpisu> n = NADPISY();
            n[1].nadpis = t;
            return nadpisovy_list(n);
        };
    };
    auto plech = [](const QStringList& t) { return [t] { return vypalok(t); }; };
    // The framed plate 12 ("Pos. 12", "Blech t=10" in its title block) with
    // texts beside it.
    auto ramik = [](const QStringList& t) {
        return [t] {
            List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s,
                                           {u"Pos. 12"_s, u"Blech t=10"_s, u"1:10"_s});
            double y = -60;
            for (const QString& x : t) l.text(x, 100, y, 3.5), y -= 8;
            return l;
        };
    };
    // The framed plate 12 whose description is one MTEXT of lines.
    auto ramik_riadky = [](const QString& t) {
        return [t] {
            List l =
                listy::plech_v_ramiku(200, -60, listy::HRANA, {}, {}, {u"1:10"_s, u"S235JR"_s, u"Stahlbau GmbH"_s});
            l.m().add_mtext(
                u"Pos. 12\\PPL10*200\\P"_s + t + u"\\PS235JR"_s,
                {{"insert", dxf::tags::Value(dxf::tags::Vec3{200, 100, 0})}, {"char_height", dxf::tags::Value(3.5)}});
            return l;
        };
    };
    const struct {
        const char* meno;
        std::function<List()> list;
        const char* za;  // after the sheet's name: the part's row ("12": the framed plate's own)
        int pocet;
        bool citany;  // written as its sound twin; else manual
        QStringList mena;
        const char* akost = "";     // the grade the written part carries
        const char* poz = nullptr;  // the part's row where the sheet's name is not in it
    } pripady[] = {
        {"nadpisakosti",
         nadpis(u"Pos. 402 Blech t=8 S235JR ... 3x S355J2"_s),
         "-402",
         3,
         false,
         {u"S235JR"_s, u"S355J2"_s}},
        {"nadpisakost", nadpis(u"Pos. 402 Blech t=8 S355J2 ... 3x S355J2+N"_s), "-402", 3, true, {}, "S355J2"},
        {"nadpisbzw", nadpis(u"Pos. 402 Blech t=8 bzw. 10 ... 3x"_s), "-402", 3, false, {u"bzw. 10"_s}},
        {"nadpisfruher", nadpis(u"Pos. 402 Blech t=8 (früher 10) ... 3x"_s), "-402", 3, false, {u"(früher 10)"_s}},
        {"nadpiszugabe", nadpis(u"Pos. 402 Blech t=8 + 2 Zugabe ... 3x"_s), "-402", 3, false, {u"+ 2"_s}},
        {"vypalokakosti",
         plech({u"Qty: 2"_s, u"Thickness: 8"_s, u"Material: S235JR"_s, u"Material: S355J2"_s}),
         "",
         2,
         false,
         {u"„S235JR“ v „Material: S235JR“"_s, u"„S355J2“ v „Material: S355J2“"_s}},
        {"vypalokakost",
         plech({u"Qty: 2"_s, u"Thickness: 8"_s, u"Material: S355J2+N"_s, u"Grade: S355 J2"_s}),
         "",
         2,
         true,
         {},
         "S355J2+N"},
        {"ramikakosti", ramik({u"S235JR"_s, u"S355J2"_s}), "12", 2, false, {u"„S235JR“, „S355J2“"_s}},
        {"ramikakost", ramik({u"S355J2"_s, u"Material: S355J2"_s}), "12", 2, true, {}, "S355J2"},
        // A grade written as its material number alone is the grade, read.
        {"ramikcislo", ramik({u"1.0038"_s}), "12", 2, true, {}, "1.0038"},
        {"ramikoder", ramik({u"Blech t=10 oder 12"_s}), "12", 2, false, {u"„Blech t=10 oder 12“"_s, u"oder 12"_s}},
        // A label's scale line and an Advance cell's grade line with two
        // grades: the one grade check names them.
        {"stitokakosti",
         [] {
             std::vector<Stitok> st = STITKY();
             st[1].mierka = u"1:10 S235JR S355J2"_s;
             return stitkovy_list(st);
         },
         "",
         5,
         false,
         {u"rôzne akosti („S235JR“ v „1:10 S235JR S355J2“, „S355J2“ v „1:10 S235JR S355J2“)"_s},
         "",
         "102"},
        {"bunkaakosti",
         [] {
             std::vector<Bunka> bu = BUNKY();
             bu[1].akost = u"S355J2 S235JR - 1:10"_s;
             return advance_list(bu);
         },
         "",
         3,
         false,
         {u"rôzne akosti („S355J2“ v „S355J2 S235JR - 1:10“, „S235JR“ v „S355J2 S235JR - 1:10“)"_s},
         "",
         "502"},
        {"nadpist10t12", nadpis(u"Pos. 402 Blech t=10 t=12 ... 3x"_s), "-402", 3, false, {u"t=10"_s, u"t=12"_s}},
        {"nadpist8t8", nadpis(u"Pos. 402 Blech t=8 t = 8,0 ... 3x"_s), "-402", 3, true, {}},
        {"vypalok1012",
         plech({u"Qty: 2"_s, u"Thickness: 10"_s, u"t = 12"_s}),
         "",
         2,
         false,
         {u"Thickness: 10"_s, u"t = 12"_s}},
        {"vypalok88", plech({u"Qty: 2"_s, u"Thickness: 8"_s, u"t = 8 mm"_s}), "", 2, true, {}},
        // Each line of an MTEXT is a statement of its own, as a TEXT would be.
        {"riadky34", ramik_riadky(u"3 Stk.\\P4 Stk."_s), "12", 3, false, {u"„3 Stk.“, „4 Stk.“"_s}},
        {"riadky3x2", ramik_riadky(u"3 Stk.\\P2x"_s), "12", 3, false, {u"„3 Stk.“, „2x“"_s}},
        // A count after a sign no caption of the list reads: named.
        {"ramikn7", ramik({u"n=7"_s}), "12", 2, false, {u"„n=7“"_s}},
        {"riadky33", ramik_riadky(u"3 Stk.\\PStk. 3"_s), "12", 3, true, {}},
    };
    Davka d;
    for (const auto& c : pripady) d.pridaj(base::to_q(c.meno), c.list());
    const std::map<QString, Beh1> b = d.preved(u"dve_figury"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const QString m = base::to_q(c.meno);
        const Beh1& r = b.at(m);
        const bool v_ramiku = QLatin1String(c.za) == QLatin1String("12");
        const QString poz = c.poz ? base::to_q(c.poz) : v_ramiku ? u"12"_s : m + base::to_q(c.za);
        if (c.citany) {
            const Diel diel = v_ramiku  ? ramik_diel(c.pocet)
                              : c.za[0] ? nadpisy_diely(m, 2)[1]
                                        : vypalok_diel(m, c.pocet);
            napisany(r, diel);
            if (*c.akost) {
                const std::vector<const Riadok*> rs = riadky(r, poz);
                ASSERT_EQ(rs.size(), 1u) << spoj(r);
                QFile f(QDir(r.out).filePath(rs.front()->at(u"nc1"_s)));
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(nc1::parse_text(QString::fromUtf8(f.readAll())).header.grade, base::to_q(c.akost));
            }
            continue;
        }
        for (const QString& t : c.mena) rucne(r, poz, c.pocet, t);
    }
}

TEST(Dxf2nc1UcetListu, AThicknessInEveryFormOfItsSignIsReadOrHeldAgainstTheOtherByEveryReader) {
    // The forms of a thickness's sign a drawing writes: a short sign with its
    // full stop or "=", a caption without its colon, the word after the
    // figure. Each form, by every reader: alone it is the part's thickness;
    // beside the part's own thickness the same figure is read, another
    // leaves the part manual, its row naming the form as written (a heading
    // "Blech t=8 …", a flame-cut file's "Thickness: 8", a framed plate's
    // "PL10*200", a label "5x P8x150-250" with the text beside it).
    const char* formy[] = {"th. %1", "s=%1", "Stärke %1", "%1 THK"};
    const auto forma = [](const char* f, int t) { return QString::fromUtf8(f).arg(t); };
    auto nadpis = [](const QString& t) {
        std::vector<DielNadpisu> n = NADPISY();
        n[1].nadpis = t;
        return nadpisovy_list(n);
    };
    // The framed plate 12 (PL10*200, or "Blech" with no figure) and a text beside it.
    auto ramik = [](const QString& blech, const QString& t) {
        List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s, {u"Pos. 12"_s, blech, u"1:10"_s});
        l.text(t, 100, -60, 3.5);
        return l;
    };
    // The label sheet, a text between label 102 ("5x P8x150-250") and its view.
    auto stitky = [](const QString& t) {
        List l = stitkovy_list(STITKY());
        l.text(t, 102, -7, 2.5);
        return l;
    };
    struct Pripad {
        QString meno;
        List list;
        QString poz;  // the part's row
        int pocet;
        std::optional<Diel> diel;  // written as this; else manual naming `meno_textu`
        QString meno_textu{};
    };
    std::vector<Pripad> pripady;
    for (size_t i = 0; i < std::size(formy); ++i) {
        const QString k = QString::number(i);
        const char* f = formy[i];
        // Alone: the thickness.
        pripady.push_back({u"nadpissam"_s + k, nadpis(u"Pos. 402 Blech "_s + forma(f, 8) + u" ... 3x"_s), u"-402"_s, 3,
                           nadpisy_diely(u"nadpissam"_s + k, 2)[1]});
        pripady.push_back(
            {u"vypaloksam"_s + k, vypalok({u"Qty: 2"_s, forma(f, 8)}), {}, 2, vypalok_diel(u"vypaloksam"_s + k, 2)});
        pripady.push_back({u"ramiksam"_s + k, ramik(u"Blech"_s, forma(f, 10)), u"12"_s, 2, ramik_diel(2)});
        // Beside the part's own: the same figure read, another named.
        pripady.push_back({u"nadpisrovna"_s + k, nadpis(u"Pos. 402 Blech t=8 "_s + forma(f, 8) + u" ... 3x"_s),
                           u"-402"_s, 3, nadpisy_diely(u"nadpisrovna"_s + k, 2)[1]});
        pripady.push_back({u"nadpisina"_s + k, nadpis(u"Pos. 402 Blech t=8 "_s + forma(f, 12) + u" ... 3x"_s),
                           u"-402"_s, 3, std::nullopt, forma(f, 12)});
        pripady.push_back({u"vypalokrovna"_s + k,
                           vypalok({u"Qty: 2"_s, u"Thickness: 8"_s, forma(f, 8)}),
                           {},
                           2,
                           vypalok_diel(u"vypalokrovna"_s + k, 2)});
        pripady.push_back({u"vypalokina"_s + k,
                           vypalok({u"Qty: 2"_s, u"Thickness: 8"_s, forma(f, 12)}),
                           {},
                           2,
                           std::nullopt,
                           forma(f, 12)});
        pripady.push_back(
            {u"ramikina"_s + k, ramik(u"PL10*200"_s, forma(f, 12)), u"12"_s, 2, std::nullopt, forma(f, 12)});
        pripady.push_back({u"stitokina"_s + k, stitky(forma(f, 10)), u"102"_s, 5, std::nullopt, forma(f, 10)});
    }
    // A sign's figure that is none is named, never read as its digits.
    pripady.push_back(
        {u"nadpiszla"_s, nadpis(u"Pos. 402 Blech t=8 th. 1O ... 3x"_s), u"-402"_s, 3, std::nullopt, u"th. 1O"_s});
    Davka d;
    for (Pripad& c : pripady) d.pridaj(c.meno, std::move(c.list));
    const std::map<QString, Beh1> b = d.preved(u"formy_hrubky"_s);
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.meno.toStdString());
        const Beh1& r = b.at(c.meno);
        const QString poz = c.poz.isEmpty() ? c.meno : c.poz.startsWith(u'-') ? c.meno + c.poz : c.poz;
        if (c.diel) {
            Diel diel = *c.diel;
            diel.poz = poz;
            napisany(r, diel);
        } else {
            rucne(r, poz, c.pocet, c.meno_textu);
        }
    }
}

// ---------------------------------------------------------------------------
// False alarms

TEST(Dxf2nc1UcetListu, AHeadingWrittenOnLinesReadsEachLinesFigure) {
    // Heading 402 written as one MTEXT of three lines, or as texts of their
    // own on one line, 40 apart (as an exploded MTEXT leaves them): its
    // thickness on one line, its count on the next is no second figure of
    // the thickness. A count among the pieces that is none leaves 402
    // manual naming it, its neighbours read.
    using Nadpis = std::function<void(List&, double)>;
    auto mtext = [](const char* t) -> Nadpis {
        return [t](List& l, double x) {
            dxf::entities::MText* m = l.v.mtext_na(l.m(), base::to_q(t), x, 30);
            m->dxf().set("char_height", dxf::tags::Value(3.5));
        };
    };
    auto kusy = [](std::vector<const char*> k) -> Nadpis {
        return [k](List& l, double x) {
            for (size_t j = 0; j < k.size(); ++j) l.text(base::to_q(k[j]), x + 40.0 * double(j), 30, 3.5);
        };
    };
    const struct {
        Nadpis nadpis;
        const char* menuje = nullptr;  // none: every part written
        int ks = 0;                    // the count of 402's manual row
    } pripady[] = {
        {mtext("Pos. 402\\PBlech t=8\\P3 Stück")},
        {mtext("Pos. 402\\PBlech t=8\\P3x")},
        {mtext("Pos. 402\\PBlech t=8 mm\\P3 Stk.")},
        {kusy({"Pos. 402", "Blech t=8", "3x"})},
        {kusy({"Pos. 402", "Blech t=8 mm", "3 Stk."})},
        {kusy({"Pos. 402", "Blech t=8", "3,5x"}), "3,5x"},
        // The thickness alone after its caption or sign, as a title block
        // states a plate.
        {mtext("Pos. 402\\Pt = 8 mm\\P3x")},
        {mtext("Pos. 402\\PDicke: 8\\P3 Stück")},
        {kusy({"Pos. 402", "t = 8 mm", "3x"})},
        {mtext("Pos. 402\\Pt = 8O mm\\P3x"), "8O", 3},
    };
    Davka d;
    int i = 0;
    for (const auto& c : pripady) {
        List l;
        const std::vector<DielNadpisu>& n = NADPISY();
        for (size_t k = 0; k < n.size(); ++k) {
            const double x = 700.0 * double(k);
            if (k == 1) c.nadpis(l, x);
            else
                l.text(n[k].nadpis, x, 30, 3.5);
            const double y0 = -20 - n[k].h;
            l.obdlznik(x, y0, x + n[k].w, y0 + n[k].h);
            for (const auto& [cx, cy, dd] : n[k].diery) l.kruh(x + cx, y0 + cy, dd / 2);
            l.v.kota(l.m(), {x + n[k].w / 2, y0 - 30, 0}, {x, y0, 0}, {x + n[k].w, y0, 0});
            l.v.kota(l.m(), {x - 30, y0 + n[k].h / 2, 0}, {x, y0, 0}, {x, y0 + n[k].h, 0}, 90.0);
        }
        d.pridaj(u"riadky"_s + QString::number(++i), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"nadpisy_riadky"_s);
    i = 0;
    for (const auto& c : pripady) {
        const QString meno = u"riadky"_s + QString::number(++i);
        SCOPED_TRACE(meno.toStdString());
        const Beh1& beh = b.at(meno);
        const std::vector<Diel> diely = nadpisy_diely(meno, 3);
        if (c.menuje) {
            napisany(beh, diely[0]);
            napisany(beh, diely[2]);
            rucne(beh, meno + u"-402"_s, c.ks, base::to_q(c.menuje));
            continue;
        }
        EXPECT_EQ(beh.rep.riadky.size(), 3u) << spoj(beh);
        for (const Diel& x : diely) napisany(beh, x);
    }
}

TEST(Dxf2nc1UcetListu, APlatesStatedLengthIsHeldAgainstItsDrawingInEveryForm) {
    // Heading 401 (a plate 400 × 200, t 10) stating its sizes in each form
    // the one reading of a designation takes, on the lines of an MTEXT or on
    // one TEXT line, on sheets named with dashes as sheets often are: sizes
    // that agree are read, the sheet holds its three parts and nothing
    // else; a length of 420 leaves 401 manual naming both figures, its
    // neighbours written, and no row says the heading was never read.
    const struct {
        const char* nadpis;  // "%1" the length
        bool mtext;
    } formy[] = {
        {"Pos. 401\\PBlech 10x200x%1\\P2x", true},      {"Pos. 401\\PBlech 10 x 200 x %1\\P2x", true},
        {"Pos. 401\\PPL10x200x%1\\P2x", true},          {"Pos. 401 Blech 10x200x%1 ... 2x", false},
        {"Pos. 401 Blech 10 x 200 x %1 ... 2x", false}, {"Pos. 401 PL10x200x%1 ... 2x", false},
    };
    Davka d;
    std::vector<std::pair<QString, bool>> listy;  // the sheet, its length contradicts
    int i = 0;
    for (const auto& f : formy)
        for (const int L : {400, 420}) {
            std::vector<DielNadpisu> n = NADPISY();
            n[0].nadpis = base::to_q(f.nadpis).arg(L);
            n[0].mtext = f.mtext;
            const QString meno = u"hd-plate-"_s + QString::number(++i);
            d.pridaj(meno, nadpisovy_list(n));
            listy.emplace_back(meno, L != 400);
        }
    // The framed plate 300 × 200 whose title block states it so.
    for (const int L : {300, 320}) {
        const QString meno = u"tb-plate-"_s + QString::number(L);
        d.pridaj(meno, listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s,
                                             {u"Pos. 12"_s, u"Blech 10x200x"_s + QString::number(L), u"1:10"_s}));
    }
    const std::map<QString, Beh1> b = d.preved(u"dlzka_plechu"_s);
    for (const auto& [meno, zla] : listy) {
        SCOPED_TRACE(meno.toStdString());
        const Beh1& beh = b.at(meno);
        const std::vector<Diel> diely = nadpisy_diely(meno, 3);
        EXPECT_EQ(beh.rep.riadky.size(), 3u) << spoj(beh);
        EXPECT_FALSE(menuje(beh, u"nevzalo"_s)) << spoj(beh);
        napisany(beh, diely[1]);
        napisany(beh, diely[2]);
        if (!zla) {
            napisany(beh, diely[0]);
            continue;
        }
        rucne(beh, meno + u"-401"_s, 2, u"420"_s);
        rucne(beh, meno + u"-401"_s, 2, u"400 × 200"_s);
    }
    napisany(b.at(u"tb-plate-300"_s), ramik_diel(2));
    rucne(b.at(u"tb-plate-320"_s), u"12"_s, 2, u"320"_s);
    rucne(b.at(u"tb-plate-320"_s), u"12"_s, 2, u"300 × 200"_s);
}

TEST(Dxf2nc1UcetListu, AHeadingOverItsOwnViewBesideALabelSheetIsNoNoteOfTheSheet) {
    // The label sheet of 101, 102, 103 (1:10) with, far to its right, a 1:1
    // plate 400 × 150 under the MTEXT heading "Pos. 002 / Blech t=10 / 3x"
    // (on one TEXT line too): the heading is its own view's, no note of the
    // whole sheet stating the labels' parts a thickness of 10. Every label's
    // part is written as its label states it; the headed plate is written
    // exact or its row names the heading.
    for (const bool mtext : {true, false}) {
        SCOPED_TRACE(mtext);
        List l = stitkovy_list(STITKY());
        l.obdlznik(2000, 0, 2400, 150);
        for (const double x : {2100.0, 2300.0}) l.kruh(x, 75, 9);
        if (mtext) l.v.mtext_na(l.m(), u"Pos. 002\\PBlech t=10\\P3x"_s, 2000, 230)->dxf().set("char_height", 10.0);
        else
            l.text(u"Pos. 002 Blech t=10 3x"_s, 2000, 200, 10);
        const Beh1 r = preved(l, mtext ? u"stitky_nadpis_mtext"_s : u"stitky_nadpis_text"_s);
        for (const Diel& d : stitky_diely()) napisany(r, d);
        const bool pomenovany = std::any_of(r.rep.riadky.begin(), r.rep.riadky.end(), [](const Riadok& x) {
            return x.at(u"nc1"_s).isEmpty() && x.at(u"kontrola"_s).contains(u"Pos. 002"_s);
        });
        const std::vector<const Riadok*> n = riadky(r, u"002"_s);
        if (!pomenovany) {
            ASSERT_EQ(n.size(), 1u) << spoj(r);
            napisany(r, {u"002"_s, 3, 400, 150, 10, {{100, 75, 18}, {300, 75, 18}}});
        }
    }
}

TEST(Dxf2nc1UcetListu, ALabelSheetsLoneFigureTextIsNamed) {
    // The label sheet of 101, 102, 103 ("3x P12x250-400" among them) with a
    // count, mark, count caption or section standing alone below every
    // label and view, as TEXT, MTEXT or a block reference's ATTRIB: named,
    // exit 1, the three plates still written. A section is named though a
    // plate of the sheet has its figures ("PL12*250-400", 103's) and though
    // its length is damaged; so is a count beside a word no list knows.
    const char* texty[] = {"12x",          "Pos. 905",     "Qty: 12",      "12 Stück",   "4 Stk.",
                           "PL12*150-250", "PL12*250-400", "PL12*150-25O", "2x gekantet"};
    enum class Druh { text, mtext, atrib };
    Davka d;
    int n = 0;
    for (const char* t : texty)
        for (Druh druh : {Druh::text, Druh::mtext, Druh::atrib}) {
            List l = stitkovy_list(STITKY());
            const QString s = base::to_q(t);
            if (druh == Druh::text) {
                l.text(s, 40, -150);
            } else if (druh == Druh::mtext) {
                l.v.mtext_na(l.m(), s, 40, -150)->dxf().set("char_height", dxf::tags::Value(2.5));
            } else {
                l.v.blok(u"ZNACKA"_s);
                dxf::entities::Insert* i = l.m().add_blockref(u"ZNACKA"_s, {40, -150, 0});
                i->add_attrib(u"POZ"_s, s, {40, -150, 0});
            }
            d.pridaj(u"L"_s + QString::number(++n), std::move(l));
        }
    const std::map<QString, Beh1> b = d.preved(u"stitky_samostatne"_s);
    n = 0;
    for (const char* t : texty)
        for (int druh = 0; druh < 3; ++druh) {
            SCOPED_TRACE(std::string(t) + " " + std::to_string(druh));
            const Beh1& r = b.at(u"L"_s + QString::number(++n));
            for (const Diel& x : stitky_diely()) napisany(r, x);
            EXPECT_TRUE(menuje(r, u"„"_s + base::to_q(t) + u"“"_s)) << spoj(r);
        }
    EXPECT_EQ(b.begin()->second.beh.kod, 1);
}

TEST(Dxf2nc1UcetListu, HeadingsInOtherWordsAreRead) {
    // The headings' word in each form a sheet writes, and headings that give
    // the plate by its designation.
    Davka d;
    const char* slova[] = {"Position", "Pos.-Nr.",    "Poz.",          "Item",    "Teil",   "Mark",
                           "Pos:",     "Teil-Nr",     "Teil-Nr.",      "Pozícia", "Repère", "Posizione",
                           "Marke",    "Bauteil-Nr.", "Positions-Nr.", "Pozice",  "#"};
    int i = 0;
    for (const char* s : slova) {
        std::vector<DielNadpisu> n = NADPISY();
        for (DielNadpisu& x : n) x.nadpis.replace(u"Pos."_s, base::to_q(s));
        d.pridaj(u"slovo"_s + QString::number(++i), nadpisovy_list(n));
    }
    // The number sign joined to the mark ("#401"), on one line and on lines of an MTEXT.
    for (const bool mtext : {false, true}) {
        std::vector<DielNadpisu> n = NADPISY();
        for (DielNadpisu& x : n) {
            x.nadpis.replace(u"Pos. "_s, u"#"_s);
            if (!mtext) continue;
            x.nadpis.replace(x.nadpis.indexOf(u' '), 1, u"\\P"_s).replace(u" ... "_s, u"\\P"_s);
            x.mtext = true;
        }
        d.pridaj(u"slovo"_s + QString::number(++i), nadpisovy_list(n));
    }
    // Heading 401's plate in a plate's word and thickness sign of the one
    // list, its neighbours as they are.
    // Its thickness written after the word without a sign ("Blech 10 mm"),
    // on a sheet of three headings and alone on its sheet.
    // A thickness's caption of the one list after the word, with or without
    // its colon, or joined to the word ("Blechstärke").
    const char* plechy[] = {"Blacha gr. 10",  "Lamiera sp. 10",  "Chapa esp. 10",      "Tôle ép. 10",
                            "Plaat t=10",     "Blech 10 mm",     "Blech 10mm",         "Blech 10,0 mm",
                            "Plate 10 mm",    "Blech Stärke 10", "Blech Stärke 10 mm", "Blech Stärke: 10",
                            "Blechstärke 10", "Blechdicke 10",   "Blech Dicke 10",     "Plate thickness 10"};
    for (const char* plech : plechy) {
        std::vector<DielNadpisu> n = NADPISY();
        n[0].nadpis = u"Pos. 401 "_s + base::to_q(plech) + u" ... 2x"_s;
        d.pridaj(u"slovo"_s + QString::number(++i), nadpisovy_list(n));
    }
    std::map<QString, QString> sam;  // a sheet of one heading: its mark
    for (const char* plech : plechy) {
        std::vector<DielNadpisu> n = NADPISY();
        const QString poz = QString::number(410 + i);
        n[0].nadpis = u"Pos. "_s + poz + u" "_s + base::to_q(plech) + u" ... 2x"_s;
        sam[u"slovo"_s + QString::number(++i)] = poz;
        d.pridaj(u"slovo"_s + QString::number(i), nadpisovy_list({n[0]}));
    }
    // Headings that give each plate as its designation.
    std::vector<DielNadpisu> n = NADPISY();
    n[0].nadpis = u"Pos. 401 PL10x200 ... 2x"_s;
    n[1].nadpis = u"Pos. 402 PL8x150 ... 3x"_s;
    n[2].nadpis = u"Pos. 403 PL12x120 ... 4x"_s;
    d.pridaj(u"slovo"_s + QString::number(++i), nadpisovy_list(n));
    // And in the other forms of the one reading of a designation: the
    // thickness alone, three figures, the figures parted by "_", a flat.
    n[0].nadpis = u"Pos. 401 BL10 ... 2x"_s;
    n[1].nadpis = u"Pos. 402 P8mm ... 3x"_s;
    n[2].nadpis = u"Pos. 403 Blech 12x120x250 ... 4x"_s;
    d.pridaj(u"slovo"_s + QString::number(++i), nadpisovy_list(n));
    n[0].nadpis = u"Pos. 401 PL10_200 ... 2x"_s;
    n[1].nadpis = u"Pos. 402 Flachstahl 150x8 ... 3x"_s;
    n[2].nadpis = u"Pos. 403 PL12mm ... 4x"_s;
    d.pridaj(u"slovo"_s + QString::number(++i), nadpisovy_list(n));
    const std::map<QString, Beh1> b = d.preved(u"nadpisy_slova"_s);
    EXPECT_EQ(b.begin()->second.beh.kod, 0) << spoj(b.begin()->second);
    for (const auto& [meno, beh] : b) {
        SCOPED_TRACE(meno.toStdString());
        if (const auto s = sam.find(meno); s != sam.end()) {
            Diel x = nadpisy_diely(meno, 1).front();
            x.poz = s->second;
            EXPECT_EQ(beh.rep.riadky.size(), 1u) << spoj(beh);
            napisany(beh, x);
            continue;
        }
        EXPECT_EQ(beh.rep.riadky.size(), 3u) << spoj(beh);
        for (const Diel& x : nadpisy_diely(meno, 3)) napisany(beh, x);
    }
}

TEST(Dxf2nc1UcetListu, AHeadingsCountAfterItsCaptionEndingItsLineIsRead) {
    // Heading 403 (t=12, 4 pieces) on its sheet of three, and heading 401
    // (t=10, 2 pieces) alone on its sheet, each written on one line with its
    // count after a caption of the one list at the line's end (or at the end
    // of a line of an MTEXT): the count is read. A count that is none, or a
    // second count on the heading that differs, leaves the part manual
    // naming it; one that states the same count changes nothing.
    const struct {
        const char* nadpis;            // {m} the mark, {t} the thickness, {w} the width, {n} the count
        const char* menuje = nullptr;  // what the manual row names; none: written
        bool mtext = false;
    } pripady[] = {
        {"Pos. {m} Blech t={t} Qty: {n}"},
        {"Pos. {m} - Blech t={t} - Anz. {n}"},
        {"Teil {m} BL{t}x{w} Stk. {n}"},
        {"Pos. {m} Blech t={t} Stückzahl: {n}"},
        {"Pos. {m} Blech t={t} Menge: {n} Stk"},
        {"Pos. {m} Blech t={t} Počet kusov: {n}"},
        // The captions of the other languages' templates, as the one list
        // of count captions reads them in a sheet's lists.
        {"Pos. {m} Blech t={t} Nb {n}"},
        {"Pos. {m} Blech t={t} Nbre: {n}"},
        {"Pos. {m} Blech t={t} Qté {n}"},
        {"Pos. {m} Blech t={t} Q.tà {n}"},
        {"Pos. {m} Blech t={t} Cant. {n}"},
        {"Pos. {m} Blech t={t} Szt. {n}"},
        {"Pos. {m} Blech t={t} Ilość {n}"},
        {"Pos. {m} Blech t={t} Aantal {n}"},
        {"Pos. {m} Blech t={t} Db {n}"},
        {"Pos. {m} Blech t={t} ... {n}x Nb 5", "Nb 5"},
        {"Pos. {m}\\PBlech t={t} Qty: {n}", nullptr, true},
        {"Pos. {m} Blech t={t} ... {n}x Qty: {n}"},
        {"Pos. {m} Blech t={t} Qty: 1O", "Qty: 1O"},
        {"Pos. {m} Blech t={t} Anz. 2,5", "Anz. 2,5"},
        {"Pos. {m} Blech t={t} ... {n}x Qty: 5", "Qty: 5"},
        {"Pos. {m}\\PBlech t={t} ... {n}x Qty: 5", "Qty: 5", true},
    };
    Davka d;
    int i = 0;
    const auto nadpis = [](const char* vzor, int m, int t, int w, int n) {
        return base::to_q(vzor)
            .replace(u"{m}"_s, QString::number(m))
            .replace(u"{t}"_s, QString::number(t))
            .replace(u"{w}"_s, QString::number(w))
            .replace(u"{n}"_s, QString::number(n));
    };
    for (const auto& c : pripady) {
        std::vector<DielNadpisu> n = NADPISY();
        n[2].nadpis = nadpis(c.nadpis, 403, 12, 120, 4);
        n[2].mtext = c.mtext;
        d.pridaj(u"tri"_s + QString::number(++i), nadpisovy_list(n));
        n[0].nadpis = nadpis(c.nadpis, 401, 10, 200, 2);
        n[0].mtext = c.mtext;
        d.pridaj(u"sam"_s + QString::number(i), nadpisovy_list({n[0]}));
    }
    const std::map<QString, Beh1> b = d.preved(u"nadpisy_konca"_s);
    i = 0;
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.nadpis);
        const QString tri = u"tri"_s + QString::number(++i), sam = u"sam"_s + QString::number(i);
        const Beh1& r3 = b.at(tri);
        const Beh1& r1 = b.at(sam);
        const std::vector<Diel> diely = nadpisy_diely(tri, 3);
        Diel jeden = nadpisy_diely(sam, 1).front();
        jeden.poz = u"401"_s;
        napisany(r3, diely[0]);
        napisany(r3, diely[1]);
        if (!c.menuje) {
            EXPECT_EQ(r3.rep.riadky.size(), 3u) << spoj(r3);
            napisany(r3, diely[2]);
            EXPECT_EQ(r1.rep.riadky.size(), 1u) << spoj(r1);
            napisany(r1, jeden);
            continue;
        }
        for (const Beh1* r : {&r3, &r1}) {
            EXPECT_TRUE(menuje(*r, base::to_q(c.menuje))) << spoj(*r);
            for (const Riadok& x : r->rep.riadky)
                EXPECT_TRUE(x.at(u"nc1"_s).isEmpty() || x.at(u"position"_s) != diely[2].poz) << spoj(*r);
        }
        EXPECT_TRUE(rucny_riadok(r1)) << spoj(r1);
        for (const Riadok& x : r1.rep.riadky) EXPECT_TRUE(x.at(u"nc1"_s).isEmpty()) << spoj(r1);
    }
}

TEST(Dxf2nc1UcetListu, ASoundDrawingWithAStoredCutOutEndsWithExitZero) {
    // The drawing written as `meno` with its stored cut-outs (`diely`, the
    // JSON text; none: uloz_vykroj's V1) and converted.
    auto s_vykrojmi = [](const List& l, const QString& meno, const QString& diely = {}) {
        const QString d = priecinok().filePath(u"vykroj_"_s + meno);
        QDir().mkpath(d);
        const QString c = QDir(d).filePath(meno + u".dxf"_s);
        l.uloz(c);
        uloz_vykroj(c, u"2"_s, diely);
        Beh1 b;
        b.out = QDir(d).filePath(u"out"_s);
        b.beh = dxf2nc1_beh::spusti({u"-o"_s, b.out, c});
        b.rep = dxf2nc1_beh::report(b.out);
        return b;
    };
    // A plate 200 × 100 drawn 1:1 with its hole and no description: the
    // automatic reading cannot write it; the user's cut-out around it, with
    // its header, is that plate, and no part is lost.
    List l;
    l.obdlznik(0, 0, 200, 100);
    l.kruh(50, 50, 9);
    const Beh1 b = s_vykrojmi(l, u"jeden"_s);
    EXPECT_EQ(b.beh.kod, 0) << spoj(b);
    ASSERT_EQ(b.rep.riadky.size(), 1u) << spoj(b);
    napisany(b, {u"7"_s, 2, 200, 100, 10, {{50, 50, 18}}});
    EXPECT_TRUE(b.rep.riadky.front().at(u"info"_s).contains(u"jeho pohľady sú vo výkroji V1"_s)) << spoj(b);

    // Two plates without a description, each in a cut-out of its own, the
    // second 150 × 80 (t 8) with two holes Ø14: the automatic reading of the
    // whole drawing failed, the cut-outs took all of it, and the sheet ends
    // with its two parts and exit 0. (A cut-out that leaves a plate out
    // keeps that failure: AStoredCutOutKeepsTheSheetsOtherParts.)
    l.obdlznik(400, 0, 550, 80);
    l.kruh(420, 40, 7);
    l.kruh(530, 40, 7);
    const Beh1 b2 = s_vykrojmi(l, u"dva"_s, QStringLiteral(R"([
        {"id": "V1", "obdlzniky": [[-5, -5, 205, 105]], "priradenie": "uzivatel",
         "hlavicka": {"pozicia": "7", "profil": "PL10*100", "pocet": 2, "akost": "S235JR", "dlzka": 200,
                      "mierka": 1, "plech_t": 10}},
        {"id": "V2", "obdlzniky": [[395, -5, 555, 85]], "priradenie": "uzivatel",
         "hlavicka": {"pozicia": "8", "profil": "PL8*80", "pocet": 3, "akost": "S235JR", "dlzka": 150,
                      "mierka": 1, "plech_t": 8}}])"));
    EXPECT_EQ(b2.beh.kod, 0) << spoj(b2);
    ASSERT_EQ(b2.rep.riadky.size(), 2u) << spoj(b2);
    napisany(b2, {u"7"_s, 2, 200, 100, 10, {{50, 50, 18}}});
    napisany(b2, {u"8"_s, 3, 150, 80, 8, {{20, 40, 14}, {130, 40, 14}}});
    // (the automatic reading's record named on the part that took its place)
    EXPECT_TRUE(b2.rep.riadky.front().at(u"info"_s).contains(u"pri zlúčení s výkrojmi odstránený automatický záznam"_s))
        << spoj(b2);
}

// ---------------------------------------------------------------------------
// The account

// ---------------------------------------------------------------------------
// The account after every reader of the driver's dispatch

namespace {

using drawing::testsupport::VzorkaVykresu;

// A sheet of one reader: what its parts are, how it is written with the
// item a test adds (into the layout it is given: the model space, or the
// block the whole sheet stands in), and which items can stand on it beside
// its parts without being read as one of them.
struct ListCitacky {
    const char* meno;
    std::function<void(const QString& cesta, const std::function<void(VzorkaVykresu&, dxf::entities::BaseLayout&)>&)>
        uloz;
    std::function<std::vector<Diel>(const QString& stem)> diely;
    bool kresba = true;
    std::pair<double, double> kde{-2000, -300};
    // A drawn parts table can stand beside its parts (a flame-cut file
    // carries none).
    bool tabulka = true;
    // The sheet's own manual row, its parts none (a sheet whose main part
    // the reader cannot tell): what it names.
    const char* vlastny_rucny = nullptr;
    // The added item stands by the part (a flame-cut file's one plate).
    bool pri_diele = false;
};

// A sheet class whose drawing lives in `v`, saved after the item is added to
// its model space.
template <class H>
std::function<void(const QString&, const std::function<void(VzorkaVykresu&, dxf::entities::BaseLayout&)>&)> v_modeli(
    std::function<H()> novy) {
    return [novy](const QString& cesta, const std::function<void(VzorkaVykresu&, dxf::entities::BaseLayout&)>& pridaj) {
        H h = novy();
        pridaj(h.v, h.v.model());
        h.v.uloz(cesta);
    };
}

// The rational quadratic spline of a circle, closed.
void kruhovy_splajn(dxf::entities::BaseLayout& b, double cx, double cy, double r) {
    auto* s = b.new_entity("SPLINE", VzorkaVykresu::atributy(listy::HRANA))->as<dxf::entities::Spline>();
    s->dxf().set("degree", dxf::tags::Value(2LL));
    s->dxf().set("flags", dxf::tags::Value(1LL));
    auto& x = s->data_for_update();
    const double w = std::sqrt(0.5);
    x.control_points = {{cx + r, cy, 0},     {cx + r, cy + r, 0}, {cx, cy + r, 0},
                        {cx - r, cy + r, 0}, {cx - r, cy, 0},     {cx - r, cy - r, 0},
                        {cx, cy - r, 0},     {cx + r, cy - r, 0}, {cx + r, cy, 0}};
    x.knots = {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1};
    x.weights = {1, w, 1, w, 1, w, 1, w, 1};
}

// A face of kind `typ` (TRACE, 3DFACE) of corners (x, y)…(x + d, y + d/2),
// drawn in the parts' edges.
void plocha(dxf::entities::BaseLayout& b, const char* typ, double x, double y, double d = 80) {
    dxf::entities::AttrList a = VzorkaVykresu::atributy(listy::HRANA);
    const std::array<dxf::tags::Vec3, 4> rohy{{{x, y, 0}, {x + d, y, 0}, {x + d, y + d / 2, 0}, {x, y + d / 2, 0}}};
    for (size_t i = 0; i < 4; ++i) a.push_back({"vtx" + std::to_string(i), dxf::tags::Value(rohy[i])});
    b.new_entity(typ, a);
}

// A mesh of one face of corners (x, y)…(x + d, y + d/2), drawn in the
// parts' edges.
void siet(dxf::entities::BaseLayout& b, double x, double y, double d = 80) {
    using dxf::tags::RawTag;
    auto c = [](int kod, double v) { return RawTag{kod, base::py::repr(v)}; };
    auto n = [](int kod, int v) { return RawTag{kod, std::to_string(v)}; };
    dxf::entities::Entity* m = b.new_entity("MESH", VzorkaVykresu::atributy(listy::HRANA));
    std::vector<RawTag> t{RawTag{100, "AcDbSubDMesh"}, n(71, 2), n(72, 0), n(91, 0), n(92, 4)};
    for (const auto& [vx, vy] :
         std::vector<std::pair<double, double>>{{x, y}, {x + d, y}, {x + d, y + d / 2}, {x, y + d / 2}})
        for (const RawTag& r : {c(10, vx), c(20, vy), c(30, 0)}) t.push_back(r);
    for (const RawTag& r : {n(93, 5), n(90, 4), n(90, 0), n(90, 1), n(90, 2), n(90, 3), n(94, 0), n(95, 0), n(90, 0)})
        t.push_back(r);
    m->raw_tags_for_update() = std::move(t);
}

// A multiline of two elements 1 apart from (x, y + d/4) to (x + d, y + d/4),
// drawn in the parts' edges.
void multiciara(dxf::entities::BaseLayout& b, double x, double y, double d = 80) {
    using dxf::tags::RawTag;
    auto c = [](int kod, double v) { return RawTag{kod, base::py::repr(v)}; };
    auto n = [](int kod, int v) { return RawTag{kod, std::to_string(v)}; };
    dxf::entities::Entity* m = b.new_entity("MLINE", VzorkaVykresu::atributy(listy::HRANA));
    const double my = y + d / 4;
    std::vector<RawTag> t{c(40, 1.0), n(70, 0), n(71, 1), n(72, 2), n(73, 2), c(10, x), c(20, my), c(30, 0)};
    for (const double vx : {x, x + d}) {
        for (const RawTag& r :
             {c(11, vx), c(21, my), c(31, 0), c(12, 1), c(22, 0), c(32, 0), c(13, 0), c(23, 1), c(33, 0)})
            t.push_back(r);
        for (const double o : {0.5, -0.5})
            for (const RawTag& r : {n(74, 2), c(41, o), c(41, 0), n(75, 0)}) t.push_back(r);
    }
    m->raw_tags_for_update() = std::move(t);
}

// A multileader whose text `text` (height 2.5) stands at (x, y), its leader
// from 30 to the left.
void odkaz(dxf::entities::BaseLayout& b, const QString& text, double x, double y) {
    using dxf::tags::RawTag;
    auto c = [](int kod, double v) { return RawTag{kod, base::py::repr(v)}; };
    dxf::entities::Entity* m = b.new_entity("MULTILEADER", {{"content_type", dxf::tags::Value(2LL)}});
    m->raw_tags_for_update() = {RawTag{300, "CONTEXT_DATA{"},
                                c(41, 2.5),
                                c(140, 2.5),
                                RawTag{290, "1"},
                                RawTag{304, text.toStdString()},
                                c(11, 0),
                                c(21, 0),
                                c(31, 1),
                                c(12, x),
                                c(22, y),
                                c(32, 0),
                                c(13, 1),
                                c(23, 0),
                                c(33, 0),
                                RawTag{171, "1"},
                                RawTag{302, "LEADER{"},
                                c(10, x),
                                c(20, y),
                                c(30, 0),
                                RawTag{304, "LEADER_LINE{"},
                                c(10, x - 30),
                                c(20, y - 10),
                                c(30, 0),
                                RawTag{91, "0"},
                                RawTag{305, "}"},
                                RawTag{303, "}"},
                                RawTag{301, "}"}};
}

// Block `blok` of `v` with an attribute definition `tag` (no default
// text, height 2.5) at its origin.
void s_definiciou(VzorkaVykresu& v, const QString& blok, const QString& tag) {
    v.blok(blok).new_entity("ATTDEF", {{"tag", dxf::tags::Value(tag)},
                                       {"text", dxf::tags::Value(QString())},
                                       {"insert", dxf::tags::Vec3{0, 0, 0}},
                                       {"height", dxf::tags::Value(2.5)}});
}

// A multileader whose content is block `blok` of document `v` placed at
// (x, y), its attribute definitions given the values `hodnoty` (tag, text),
// its leader from 30 to the left.
void odkaz_bloku(VzorkaVykresu& v, dxf::entities::BaseLayout& b, const QString& blok,
                 const std::vector<std::pair<QString, QString>>& hodnoty, double x, double y) {
    using dxf::tags::RawTag;
    auto c = [](int kod, double h) { return RawTag{kod, base::py::repr(h)}; };
    const dxf::entities::BlockLayout* d = v.doc().blocks().get(blok);
    const std::string zaznam = d->block_record_handle().toStdString();
    dxf::entities::Entity* m = b.new_entity(
        "MULTILEADER",
        {{"content_type", dxf::tags::Value(1LL)}, {"block_record_handle", dxf::tags::Value(d->block_record_handle())}});
    std::vector<RawTag> t{RawTag{300, "CONTEXT_DATA{"},
                          c(41, 2.5),
                          c(140, 2.5),
                          RawTag{290, "0"},
                          RawTag{296, "1"},
                          RawTag{341, zaznam},
                          c(14, 0),
                          c(24, 0),
                          c(34, 1),
                          c(15, x),
                          c(25, y),
                          c(35, 0),
                          c(16, 1),
                          c(26, 1),
                          c(36, 1),
                          c(46, 0),
                          RawTag{302, "LEADER{"},
                          c(10, x),
                          c(20, y),
                          c(30, 0),
                          RawTag{304, "LEADER_LINE{"},
                          c(10, x - 30),
                          c(20, y - 10),
                          c(30, 0),
                          RawTag{91, "0"},
                          RawTag{305, "}"},
                          RawTag{303, "}"},
                          RawTag{301, "}"}};
    int i = 0;
    for (const auto& [tag, text] : hodnoty)
        for (const dxf::entities::Entity* a : *d)
            if (a->type() == dxf::entities::TypeId::AttDef && a->dxf().get_str("tag") == tag) {
                t.push_back(RawTag{330, a->handle().toStdString()});
                t.push_back(RawTag{177, std::to_string(++i)});
                t.push_back(c(44, 0));
                t.push_back(RawTag{302, text.toStdString()});
            }
    m->raw_tags_for_update() = std::move(t);
}

// A leader from 30 left of (x, y) to it with its annotation, an MTEXT of
// `text` there.
void vodiaca(dxf::entities::BaseLayout& b, const QString& text, double x, double y) {
    dxf::entities::Entity* t =
        b.add_mtext(text, {{"insert", dxf::tags::Vec3{x, y, 0}}, {"char_height", dxf::tags::Value(2.5)}});
    dxf::entities::Entity* l = b.new_entity(
        "LEADER", {{"annotation_type", dxf::tags::Value(0LL)}, {"annotation_handle", dxf::tags::Value(t->handle())}});
    l->as<dxf::entities::Leader>()->vertices_for_update() = {{x - 30, y - 10, 0}, {x, y, 0}};
}

// A drawn parts table of one row at (x, y): its header POS / PROFIL / KS /
// AKOSŤ / DĹŽKA and the row of position 905, a plate PL12*150 × 250, 3 off.
void tabulka_905(dxf::entities::BaseLayout& b, double x, double y) {
    const double dx[] = {0, 20, 50, 65, 85};
    const char* hlava[] = {"POS", "PROFIL", "KS", "AKOSŤ", "DĹŽKA"};
    const char* riadok[] = {"905", "PL12*150", "3", "S235JR", "250"};
    for (int i = 0; i < 5; ++i) {
        b.add_text(base::to_q(hlava[i]), {{"insert", dxf::tags::Vec3{x + dx[i], y, 0}}, {"height", 2.5}});
        b.add_text(base::to_q(riadok[i]), {{"insert", dxf::tags::Vec3{x + dx[i], y - 5, 0}}, {"height", 2.5}});
    }
}

// A diameter DIMENSION with `text` across the circle at (x, y) of radius
// r drawn 1:`mierka`, in `b`, or in a block of its own placed on layer
// `vrstva` of `b` where one is given.
void kota_priemeru(VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y, double r, double mierka,
                   const QString& text, const QString& vrstva = {}) {
    const double k = r * std::sqrt(0.5);
    const dxf::tags::Vec3 a{x - k, y - k, 0}, e{x + k, y + k, 0};
    dxf::entities::BaseLayout& kde = vrstva.isEmpty() ? b : v.blok(u"KOTA_PRIEMERU"_s);
    dxf::entities::Dimension* d = v.kota(kde, a, a, e, 45.0, text, {{"dimlfac", dxf::tags::Value(mierka)}});
    d->dxf().set("dimtype", dxf::tags::Value(3LL | 32LL));
    d->dxf().set("defpoint", dxf::tags::Value(a));
    d->dxf().set("defpoint4", dxf::tags::Value(e));
    if (!vrstva.isEmpty()) b.add_blockref(u"KOTA_PRIEMERU"_s, {0, 0, 0}, {{"layer", dxf::tags::Value(vrstva)}});
}

// Sound sheets of every reader the driver dispatches to, by the reader's
// name: each one's parts as the sheet states them, and where an added item
// stands clear of them.
std::map<QString, std::vector<ListCitacky>> listy_kazdej_citacky() {
    return {
        {u"Bocad"_s,
         {{"bocad", v_modeli<bocadtest::HarokBocad>([] {
               bocadtest::HarokBocad h;
               h.harok_a();
               h.stojina_v_podoryse();
               return h;
           }),
           [](const QString&) {
               // Hand numbers: holes Ø22 at x 500 and 2500 on the web's middle (h 190).
               return std::vector<Diel>{{u"1001"_s, 2, 3000, 190, 6.5, {{500, 95, 22}, {2500, 95, 22}}},
                                        {u"1003"_s, 1, 3000, 190, 6.5, {}}};
           }},
          // Without its assembly's parts list: the sheet manual, and what
          // else is drawn on it named all the same.
          {"bocadbez",
           v_modeli<bocadtest::HarokBocad>([] {
               bocadtest::HarokBocad h;
               // A part's block and the frame, as the export lays them out.
               h.poly(h.blok(u"3_Teile"_s), {{0, 0}, {300, 0}, {300, 200}, {0, 200}, {0, 0}});
               h.text(h.blok(u"97_Rahmen"_s), u"Pos."_s, 0, 0);
               return h;
           }),
           [](const QString&) { return std::vector<Diel>{}; },
           true,
           {-2000, -300},
           true,
           "list BOCAD bez kusovníka zvarenca"}}},
        {u"Tekla cez DWG"_s,
         {{"dwg", v_modeli<teklatest::Harok>([] {
               teklatest::Harok h = teklatest::plech_p12();
               teklatest::cez_dwg(h);
               return h;
           }),
           [](const QString&) {
               return std::vector<Diel>{{u"P12"_s, 2, 500, 200, 10, {{50, 100, 22}, {450, 100, 22}}}};
           }}}},
        {u"Tekla"_s,
         {{"tekla", v_modeli<teklatest::Harok>([] { return teklatest::plech_p12(); }),
           [](const QString&) {
               return std::vector<Diel>{{u"P12"_s, 2, 500, 200, 10, {{50, 100, 22}, {450, 100, 22}}}};
           }}}},
        {u"plochý výkres"_s,
         {{"nadpisy", v_modeli<List>([] { return nadpisovy_list(NADPISY()); }),
           [](const QString& m) { return nadpisy_diely(m, 3); }},
          {"stitky", v_modeli<List>([] { return stitkovy_list(STITKY()); }),
           [](const QString&) { return stitky_diely(); }},
          {"ADV", v_modeli<List>([] { return advance_list(BUNKY()); }),
           [](const QString&) { return advance_diely(3); }},
          // A framed sheet's single part is read from every view of the
          // sheet and from every text: only a count can stand beside it,
          // within the frame.
          {"ramik",
           v_modeli<List>([] { return listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s); }),
           [](const QString&) { return std::vector<Diel>{ramik_diel(2)}; },
           false,
           {330, 200},
           false},
          // The framed plate without a mark of its own: the file's name
          // states it before its " - ".
          {"13 - ramik",
           v_modeli<List>([] {
               return listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s,
                                            {u"PL10*200"_s, u"1:10"_s, u"S235JR"_s});
           }),
           [](const QString&) {
               Diel d = ramik_diel(2);
               d.poz = u"13"_s;
               return std::vector<Diel>{d};
           },
           false,
           {330, 200},
           false}}},
        {u"HiCAD"_s,
         {{"hicad", v_modeli<drawing::testsupport::HicadList>([] { return harky::hicad_pasovina(); }),
           [](const QString&) { return std::vector<Diel>{hicad_p7(3)}; }}}},
        {u"bez dielov"_s,
         {// A flame-cut file: every outline on it is a part, only a text stands beside its plate.
          {"V",
           v_modeli<List>([] { return listy::vypalok(u"Qty: 2x"_s); }),
           [](const QString& m) { return std::vector<Diel>{vypalok_diel(m, 2)}; },
           false,
           {120, 70},
           false,
           nullptr,
           true},
          // A flame-cut file drawn whole in one block: a flame-cut file once
          // the block is exploded.
          {"Vbloku",
           [](const QString& cesta, const std::function<void(VzorkaVykresu&, dxf::entities::BaseLayout&)>& pridaj) {
               List l;
               {
                   const DoBloku b(l, u"CELY"_s);
                   l.v.lwpoly(l.m(), {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, true, listy::PeroVykresu{u"0"_s});
                   for (const auto& [x, y] : {std::pair{20.0, 20.0}, {180.0, 20.0}, {20.0, 80.0}, {180.0, 80.0}})
                       l.v.kruh(l.m(), x, y, 9);
                   l.v.text_na(l.m(), u"Qty: 2x"_s, 50, 40);
                   l.v.text_na(l.m(), u"Profil: PL8"_s, 50, 50);
                   pridaj(l.v, l.m());
               }
               l.v.uloz(cesta);
           },
           [](const QString& m) { return std::vector<Diel>{vypalok_diel(m, 2)}; },
           false,
           {120, 70},
           false,
           nullptr,
           true},
          // A headed sheet drawn whole in one block: read once the block is exploded.
          {"vbloku",
           [](const QString& cesta, const std::function<void(VzorkaVykresu&, dxf::entities::BaseLayout&)>& pridaj) {
               List l;
               {
                   const DoBloku b(l, u"CELY"_s);
                   nakresli_nadpisy(l, NADPISY());
                   pridaj(l.v, l.m());
               }
               l.v.uloz(cesta);
           },
           [](const QString& m) { return nadpisy_diely(m, 3); }}}},
    };
}

}  // namespace

TEST(Dxf2nc1UcetListu, AFaceOrAMultilineInsideAPartsViewIsNamedOnThatPart) {
    // A multiline or a filled face drawn in the parts' edges inside the view
    // of plate 102 of a label sheet, or of the framed single plate: no
    // reading takes it for an edge or a hole, so that part is manual naming
    // it, the others written.
    const struct {
        const char* meno;
        std::function<void(dxf::entities::BaseLayout&, double, double)> pridaj;
        const char* menuje;
    } kresby[] = {
        {"mline", [](dxf::entities::BaseLayout& b, double x, double y) { multiciara(b, x, y, 8); },
         "multičiara (MLINE)"},
        {"3dface", [](dxf::entities::BaseLayout& b, double x, double y) { plocha(b, "3DFACE", x, y, 8); },
         "plocha (3DFACE)"},
        {"mesh", [](dxf::entities::BaseLayout& b, double x, double y) { siet(b, x, y, 8); }, "sieť plôch (MESH)"},
    };
    Davka d;
    for (const auto& k : kresby) {
        // In 102's view (x 100…115, y -39…-14), and in the framed plate's
        // (x 0…30, y 0…20).
        List l = stitkovy_list(STITKY());
        k.pridaj(l.m(), 102, -35);
        d.pridaj(u"stitky_"_s + base::to_q(k.meno), std::move(l));
        List r = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"Stk. 4"_s);
        k.pridaj(r.m(), 5, 5);
        d.pridaj(u"ramik_"_s + base::to_q(k.meno), std::move(r));
    }
    const std::map<QString, Beh1> b = d.preved(u"plochy_v_pohladoch"_s);
    const std::vector<Diel> st = stitky_diely();
    for (const auto& k : kresby) {
        SCOPED_TRACE(k.meno);
        const Beh1& s = b.at(u"stitky_"_s + base::to_q(k.meno));
        napisany(s, st[0]);
        napisany(s, st[2]);
        rucne(s, u"102"_s, 5, base::to_q(k.menuje));
        rucne(b.at(u"ramik_"_s + base::to_q(k.meno)), u"12"_s, 4, base::to_q(k.menuje));
    }
}

TEST(Dxf2nc1UcetListu, EveryReaderOfTheDispatchHasItsSheetAccounted) {
    // For each reader the driver dispatches to (its own list), its sound
    // sheets: every part as the sheet states it, exit 0; and each with one
    // item no reader takes added clear of the parts — a circle, an ellipse,
    // a spline, a closed outline, a count on its own line, a row of a drawn
    // parts table, or a circle (a CIRCLE or a polyline of two vertices of
    // bulge 1), an ellipse or an open spline in a thin line of layer 0
    // (thinner than the parts' edges, which the flat readers tell parts by):
    // a manual row naming it, exit 1, every part still written.
    const std::map<QString, std::vector<ListCitacky>> listy_citaciek = listy_kazdej_citacky();
    const struct {
        const char* meno;
        std::function<void(VzorkaVykresu&, dxf::entities::BaseLayout&, double, double)> pridaj;
        const char* menuje;
        bool kresba;
        bool tabulka = false;
        bool daleko = false;  // it must stand far from every part
        bool pocet = false;   // a count: beside a flame-cut plate's own it leaves the plate's count unclear
    } polozky[] = {
        {"", [](VzorkaVykresu&, dxf::entities::BaseLayout&, double, double) {}, nullptr, false},
        {"kruh",
         [](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             v.kruh_perom(b, x, y, 20, listy::HRANA);
         },
         "kružnica r 20", true},
        {"elipsa",
         [](VzorkaVykresu&, dxf::entities::BaseLayout& b, double x, double y) { elipsa(b, x, y, 40, listy::HRANA); },
         "uzavretá elipsa", true},
        {"krivka",
         [](VzorkaVykresu&, dxf::entities::BaseLayout& b, double x, double y) { kruhovy_splajn(b, x, y, 25); },
         "uzavretá krivka (SPLINE)", true},
        {"obrys",
         [](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             for (const auto& [a, c, d, e] : std::vector<std::array<double, 4>>{{x, y, x + 100, y},
                                                                                {x + 100, y, x + 100, y + 50},
                                                                                {x + 100, y + 50, x, y + 50},
                                                                                {x, y + 50, x, y}})
                 v.ciara_perom(b, a, c, d, e, listy::HRANA);
         },
         "-2000", true},
        {"pocet",
         [](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             v.text_perom(b, u"17x"_s, x, y, 2.5);
         },
         "„17x“", false, false, false, true},
        // A mark after its caption and a plate's designation far from every
        // part: outside the region of each part's views and of the other
        // texts its reading took, widened by 5 % of its larger side. Neither
        // is any part's mark or size.
        {"znacka",
         [](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             v.text_perom(b, u"Pos. 905"_s, x, y, 2.5);
         },
         "„Pos. 905“", false, false, true},
        {"oznacenie",
         [](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             v.text_perom(b, u"PL12*150-250"_s, x, y, 2.5);
         },
         "„PL12*150-250“", false, false, true},
        {"riadok", [](VzorkaVykresu&, dxf::entities::BaseLayout& b, double x, double y) { tabulka_905(b, x, y); },
         "„905", false, true},
        // A part (outline and hole) in a block of its own, and a lone arc of part edges.
        {"blok",
         [](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             dxf::entities::BaseLayout& c = v.blok(u"CUDZI"_s);
             for (const auto& [a, e, f, g] : std::vector<std::array<double, 4>>{{x, y, x + 100, y},
                                                                                {x + 100, y, x + 100, y + 50},
                                                                                {x + 100, y + 50, x, y + 50},
                                                                                {x, y + 50, x, y}})
                 v.ciara_perom(c, a, e, f, g, listy::HRANA);
             v.kruh_perom(c, x + 50, y + 25, 9, listy::HRANA);
             v.vloz(b, u"CUDZI"_s);
         },
         "-2000", true},
        {"oblk",
         [](VzorkaVykresu&, dxf::entities::BaseLayout& b, double x, double y) {
             b.add_arc({x, y, 0}, 20, 0, 90, VzorkaVykresu::atributy(listy::HRANA));
         },
         "oblúk r 20", true},
        // A ring drawn as a closed polyline of two half circles with a line
        // width: no hole or outline of any part (the flat readers name it as
        // a band besides), the account names it.
        {"pas",
         [](VzorkaVykresu&, dxf::entities::BaseLayout& b, double x, double y) {
             b.add_lwpolyline({{x - 20, y, 0, 0, 1}, {x + 20, y, 0, 0, 1}}, true, VzorkaVykresu::atributy(listy::HRANA))
                 ->dxf()
                 .set("const_width", dxf::tags::Value(4.0));
         },
         "uzavretý obrys x -2020…-1980, y -320…-280", true},
        {"tenkykruh",
         [](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             v.kruh_perom(b, x, y, 20, listy::PeroVykresu{});
         },
         "kružnica r 20 so stredom", true},
        {"tenkypas",
         [](VzorkaVykresu&, dxf::entities::BaseLayout& b, double x, double y) {
             b.add_lwpolyline({{x - 20, y, 0, 0, 1}, {x + 20, y, 0, 0, 1}}, true,
                              VzorkaVykresu::atributy(listy::PeroVykresu{}));
         },
         "kružnica r 20 so stredom", true},
        {"tenkaelipsa",
         [](VzorkaVykresu&, dxf::entities::BaseLayout& b, double x, double y) {
             elipsa(b, x, y, 40, listy::PeroVykresu{});
         },
         "uzavretá elipsa x -2040…-1960, y -320…-280", true},
        // A thin closed outline alone, and a thin ring with a line width (a
        // filled band): named; the same outline round a note is a box of the
        // sheet's annotation, no item.
        {"tenkyobdlznik",
         [](VzorkaVykresu&, dxf::entities::BaseLayout& b, double x, double y) {
             b.add_lwpolyline({{x, y, 0, 0, 0}, {x + 80, y, 0, 0, 0}, {x + 80, y + 40, 0, 0, 0}, {x, y + 40, 0, 0, 0}},
                              true, VzorkaVykresu::atributy(listy::PeroVykresu{}));
         },
         "uzavretý obrys x -2000…-1920, y -300…-260", true},
        {"tenkypassosirkou",
         [](VzorkaVykresu&, dxf::entities::BaseLayout& b, double x, double y) {
             b.add_lwpolyline({{x - 20, y, 0, 0, 1}, {x + 20, y, 0, 0, 1}}, true,
                              VzorkaVykresu::atributy(listy::PeroVykresu{}))
                 ->dxf()
                 .set("const_width", dxf::tags::Value(4.0));
         },
         "uzavretý obrys x -2020…-1980, y -320…-280", true},
        {"ramcekpoznamky",
         [](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             b.add_lwpolyline({{x, y, 0, 0, 0}, {x + 80, y, 0, 0, 0}, {x + 80, y + 40, 0, 0, 0}, {x, y + 40, 0, 0, 0}},
                              true, VzorkaVykresu::atributy(listy::PeroVykresu{}));
             v.text_perom(b, u"entgraten"_s, x + 10, y + 15, 2.5);
         },
         nullptr, true},
        {"tenkakrivka",
         [](VzorkaVykresu&, dxf::entities::BaseLayout& b, double x, double y) {
             auto* s =
                 b.new_entity("SPLINE", VzorkaVykresu::atributy(listy::PeroVykresu{}))->as<dxf::entities::Spline>();
             s->dxf().set("degree", dxf::tags::Value(3LL));
             s->data_for_update().fit_points = {{x - 30, y, 0}, {x, y + 20, 0}, {x + 30, y, 0}};
         },
         "krivka (SPLINE) x", true},
        // A filled face (SOLID, TRACE, 3DFACE) and a multiline drawn in the
        // parts' edges: no reading takes them.
        {"solid",
         [](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             v.solid(b, {{x, y}, {x + 80, y}, {x, y + 40}, {x + 80, y + 40}}, listy::HRANA);
         },
         "výplň (SOLID) x -2000…-1920, y -300…-260", true},
        {"trace", [](VzorkaVykresu&, dxf::entities::BaseLayout& b, double x, double y) { plocha(b, "TRACE", x, y); },
         "výplň (TRACE) x -2000…-1920, y -300…-260", true},
        {"face", [](VzorkaVykresu&, dxf::entities::BaseLayout& b, double x, double y) { plocha(b, "3DFACE", x, y); },
         "plocha (3DFACE) x -2000…-1920, y -300…-260", true},
        {"mline", [](VzorkaVykresu&, dxf::entities::BaseLayout& b, double x, double y) { multiciara(b, x, y); },
         "multičiara (MLINE) x -2000…-1920", true},
        {"mesh", [](VzorkaVykresu&, dxf::entities::BaseLayout& b, double x, double y) { siet(b, x, y); },
         "sieť plôch (MESH) x -2000…-1920, y -300…-260", true},
        // What a stored table (ACAD_TABLE) draws in its block stands where
        // the table places it: a row of a parts table, a circle.
        {"acadtableriadok",
         [](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             v.tabulka(b, u"*T1"_s, x, y);
             tabulka_905(v.blok(u"*T1"_s), 0, 0);
         },
         "„905", false, true},
        {"acadtablekruh",
         [](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             v.tabulka(b, u"*T1"_s, x - 50, y - 20);
             v.kruh_perom(v.blok(u"*T1"_s), 50, 20, 20, listy::HRANA);
         },
         "kružnica r 20", true},
        // A count written in a multileader's text, as one on its own line.
        {"odkazpocet",
         [](VzorkaVykresu&, dxf::entities::BaseLayout& b, double x, double y) { odkaz(b, u"17x"_s, x, y); }, "„17x“",
         false, false, false, true},
        // The same count as the value a multileader gives the attribute of
        // its block (named with its tag where a reading reads it so), and as
        // the annotation of a leader.
        {"odkazblok",
         [](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             s_definiciou(v, u"POZNAMKA"_s, u"POCET"_s);
             odkaz_bloku(v, b, u"POZNAMKA"_s, {{u"POCET"_s, u"17x"_s}}, x, y);
         },
         "17x“", false, false, false, true},
        {"vodiaca",
         [](VzorkaVykresu&, dxf::entities::BaseLayout& b, double x, double y) { vodiaca(b, u"17x"_s, x, y); }, "„17x“",
         false, false, false, true},
        // A part's own count written again in a multileader clear of the
        // parts: the readings took the count where the part states it, this
        // one none.
        {"opakovany", [](VzorkaVykresu&, dxf::entities::BaseLayout& b, double x, double y) { odkaz(b, u"3x"_s, x, y); },
         "„3x“", false, false, false, true},
        // A request for mirrored pieces on its own line far from every part:
        // it asks for pieces of some part the sheet does not say (a sheet of
        // one part excepted, below).
        {"zrkadlo",
         [](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             v.text_perom(b, u"2x spiegelbildlich"_s, x, y, 2.5);
         },
         "„2x spiegelbildlich“", false, false, true},
    };

    // Every reader the driver dispatches to has its sheets here.
    std::vector<QString> citacky;
    for (const drawing::prevod::CitackaVykresu& c : drawing::prevod::citacky_vykresu(order::uplne_citacky()))
        citacky.push_back(c.meno);
    for (const QString& c : citacky) EXPECT_TRUE(listy_citaciek.count(c)) << "no sheet of reader " << c.toStdString();

    const QString koren = priecinok().filePath(u"citacky"_s);
    QDir(koren).removeRecursively();
    // Each sheet: its name, its reader's sheet, what it names, whether it adds a count.
    std::vector<std::tuple<QString, const ListCitacky*, const char*, bool>> behy;
    for (const QString& c : citacky) {
        const auto it = listy_citaciek.find(c);
        if (it == listy_citaciek.end()) continue;
        for (const ListCitacky& lc : it->second)
            for (const auto& p : polozky) {
                if ((p.kresba && !lc.kresba) || (p.tabulka && !lc.tabulka) || (p.daleko && lc.pri_diele)) continue;
                const QString meno = base::to_q(lc.meno) + base::to_q(p.meno);
                const QString d = QDir(koren).filePath(u"listy/"_s + meno);
                QDir().mkpath(d);
                lc.uloz(QDir(d).filePath(meno + u".dxf"_s), [&](VzorkaVykresu& v, dxf::entities::BaseLayout& b) {
                    p.pridaj(v, b, lc.kde.first, lc.kde.second);
                });
                behy.emplace_back(meno, &lc, p.menuje, p.pocet);
            }
    }
    const QString out = QDir(koren).filePath(u"out"_s);
    const dxf2nc1_beh::Beh beh = dxf2nc1_beh::spusti({u"-o"_s, out, QDir(koren).filePath(u"listy"_s)});
    const Report rep = dxf2nc1_beh::report(out);
    EXPECT_EQ(beh.kod, 1);
    for (const auto& [meno, lc, co, pocet] : behy) {
        SCOPED_TRACE(meno.toStdString());
        Beh1 b{beh, {rep.stlpce, {}}, out};
        for (const Riadok& r : rep.riadky)
            if (r.at(u"file"_s).endsWith(u"/"_s + meno + u".dxf"_s)) b.rep.riadky.push_back(r);
        std::vector<Diel> diely = lc->diely(meno);
        const std::string citacka = lc->meno;
        const bool zrkadlo = co && std::string(co) == "„2x spiegelbildlich“";
        // A title block's sheet of one part reads a lone mirror request as
        // that part's: 2 pieces as drawn and 2 mirrored, exit 0.
        if (zrkadlo && (citacka == "ramik" || citacka == "13 - ramik")) {
            EXPECT_EQ(b.rep.riadky.size(), diely.size()) << spoj(b);
            EXPECT_FALSE(rucny_riadok(b)) << spoj(b);
            diely.front().pocet += 2;
            for (const Diel& x : diely) napisany(b, x);
            continue;
        }
        if (!co) {
            // The sound sheet: its parts and nothing else.
            EXPECT_EQ(b.rep.riadky.size(), diely.size() + (lc->vlastny_rucny ? 1 : 0)) << spoj(b);
            if (lc->vlastny_rucny) {
                EXPECT_TRUE(menuje(b, base::to_q(lc->vlastny_rucny))) << spoj(b);
                EXPECT_FALSE(menuje(b, u"nevzalo"_s)) << spoj(b);
            }
        } else {
            EXPECT_TRUE(rucny_riadok(b)) << spoj(b);
            EXPECT_TRUE(menuje(b, base::to_q(co))) << spoj(b);
        }
        // A count beside a flame-cut plate's own leaves its count unclear.
        if (co && (citacka == "V" || citacka == "Vbloku") && pocet) continue;
        // On a framed single part's sheet, one its reading takes as a second
        // count (an attribute's value after its tag) leaves the part manual
        // naming both; so does a Tekla sheet's title block.
        if (co && pocet && citacka.find("ramik") != std::string::npos && menuje(b, u"rôzne počty kusov"_s)) continue;
        if (co && pocet && (citacka == "tekla" || citacka == "dwg") &&
            menuje(b, u"popisové pole „POCET: 17x“ — výkres neuvádza jeden počet"_s))
            continue;
        // The heading and Advance readers take a sheet's lone request into
        // each of its parts: named now, the parts' counts as they read them.
        if (zrkadlo && (citacka == "nadpisy" || citacka == "ADV" || citacka == "vbloku")) continue;
        for (const Diel& x : diely) napisany(b, x);
    }
}

using Box = std::array<double, 4>;

// The first part's view on each reader's sound sheet (x0, y0, x1, y1), by
// hand from its drawing.
const std::map<std::string, Box>& pohlady_prvych_dielov() {
    static const std::map<std::string, Box> p{
        {"stitky", {0, -44, 20, -14}},   {"nadpisy", {0, -220, 400, -20}}, {"vbloku", {0, -220, 400, -20}},
        {"ADV", {20, -100, 120, -90}},   {"ramik", {0, 0, 30, 20}},        {"13 - ramik", {0, 0, 30, 20}},
        {"V", {0, 0, 200, 100}},         {"Vbloku", {0, 0, 200, 100}},     {"hicad", {1000, 500, 1500, 600}},
        {"tekla", {100, 100, 150, 120}}, {"dwg", {100, 100, 150, 120}},    {"bocad", {100, 139, 400, 159}},
    };
    return p;
}

TEST(Dxf2nc1UcetListu, ALoneMarkByAViewIsNamedOnEveryReadersSheet) {
    // Each reader's sound sheet (the driver's own list of readers) with one
    // text added by the view of its first part — beside it, under it or
    // inside its box: a part's mark written alone that no part of the sheet
    // bears ("905"), the same mark after its caption, a count and a plate's
    // designation. No reading takes it for a part: a row names it, exit 1;
    // a mark alone leaves every part written as the sheet states it, a
    // figure the first part does not state leaves that part manual at most.
    // A flame-cut file's every text is its plate's: "Pos. 905" is the
    // plate's mark, and a figure alone by it may be a dimension's figure
    // drawn as a text, so the file is no flame-cut file the reader can take
    // (manual).
    const std::map<std::string, Box>& pohlady = pohlady_prvych_dielov();
    const char* texty[] = {"905", "Pos. 905", "12x", "PL12*150-250"};
    const std::map<QString, std::vector<ListCitacky>> listy = listy_kazdej_citacky();
    std::set<QString> citacky;
    for (const drawing::prevod::CitackaVykresu& c : drawing::prevod::citacky_vykresu(order::uplne_citacky()))
        citacky.insert(c.meno);
    struct Pripad {
        QString meno, text;
        const ListCitacky* lc;
        std::pair<double, double> bod;
    };
    std::vector<Pripad> pripady;
    std::set<QString> pokryte;
    for (const auto& [citacka, lcs] : listy)
        for (const ListCitacky& lc : lcs) {
            const auto it = pohlady.find(lc.meno);
            if (it == pohlady.end()) continue;
            pokryte.insert(citacka);
            const auto [x0, y0, x1, y1] = it->second;
            const std::pair<double, double> body[] = {
                {x1 + 5, 0.5 * (y0 + y1)}, {0.5 * (x0 + x1), y0 - 5}, {0.5 * (x0 + x1), 0.5 * (y0 + y1)}};
            for (size_t k = 0; k < 3; ++k)
                for (size_t t = 0; t < std::size(texty); ++t)
                    pripady.push_back({base::to_q(lc.meno) + u"z"_s + QString::number(k) + QString::number(t),
                                       base::to_q(texty[t]), &lc, body[k]});
        }
    // Every reader with parts to stand by (the one with the parts list
    // missing reads none).
    for (const QString& c : citacky) EXPECT_TRUE(pokryte.count(c)) << "no sheet of reader " << c.toStdString();

    const QString koren = priecinok().filePath(u"osamela_znacka"_s);
    QDir(koren).removeRecursively();
    for (const Pripad& p : pripady) {
        const QString d = QDir(koren).filePath(u"listy/"_s + p.meno);
        QDir().mkpath(d);
        p.lc->uloz(QDir(d).filePath(p.meno + u".dxf"_s), [&](VzorkaVykresu& v, dxf::entities::BaseLayout& b) {
            v.text_perom(b, p.text, p.bod.first, p.bod.second, 2.5);
        });
    }
    const QString out = QDir(koren).filePath(u"out"_s);
    const dxf2nc1_beh::Beh beh = dxf2nc1_beh::spusti({u"-o"_s, out, QDir(koren).filePath(u"listy"_s)});
    const Report rep = dxf2nc1_beh::report(out);
    EXPECT_EQ(beh.kod, 1);
    for (const Pripad& p : pripady) {
        SCOPED_TRACE((p.meno + u" „"_s + p.text + u"“"_s).toStdString());
        Beh1 b{beh, {rep.stlpce, {}}, out};
        for (const Riadok& r : rep.riadky)
            if (r.at(u"file"_s).endsWith(u"/"_s + p.meno + u".dxf"_s)) b.rep.riadky.push_back(r);
        const std::vector<Diel> diely = p.lc->diely(p.meno);
        const bool vypalok = p.lc->pri_diele;
        const bool znacka = p.text == u"905"_s;
        if (vypalok && p.text == u"Pos. 905"_s) {
            Diel d = diely.front();
            d.poz = u"905"_s;
            napisany(b, d);
            continue;
        }
        if (vypalok && znacka) {
            EXPECT_TRUE(rucny_riadok(b)) << spoj(b);
            continue;
        }
        EXPECT_TRUE(menuje(b, u"„"_s + p.text + u"“"_s) ||
                    (!znacka && !riadky(b, diely.front().poz).empty() &&
                     !riadky(b, diely.front().poz).front()->at(u"kontrola"_s).isEmpty()))
            << spoj(b);
        for (size_t i = znacka ? 0 : 1; i < diely.size(); ++i) napisany(b, diely[i]);
    }
}

TEST(Dxf2nc1UcetListu, AMarkUnderTheRowOfViewsAndAThicknessInAViewAreNamedOnEveryReadersSheet) {
    // Each reader's sound sheet with one text added: a part's mark no part
    // bears written alone as an MTEXT with its formatting codes seventeen
    // heights under the first part's view (under the row of views, beyond
    // the room of one view's own notes), a count of pieces ("2 Stk.", as an
    // MTEXT too) far beside the views, where no part's heading or label
    // stands (the readers try it as a count, none takes it; not on a
    // framed plate's sheet), or a plate's
    // thickness alone ("PL15", no part's) as a TEXT inside that view. No
    // reading takes any: a row names it, exit 1; the mark and the count
    // leave every part written, the thickness the first part manual at
    // most. A flame-cut file's every text is its plate's (the lone-mark test
    // above).
    const std::map<std::string, Box>& pohlady = pohlady_prvych_dielov();
    const std::map<QString, std::vector<ListCitacky>> listy = listy_kazdej_citacky();
    struct Pripad {
        QString meno, text;
        const ListCitacky* lc;
        std::pair<double, double> bod;
        bool mtext;
    };
    std::vector<Pripad> pripady;
    for (const auto& [citacka, lcs] : listy)
        for (const ListCitacky& lc : lcs) {
            const auto it = pohlady.find(lc.meno);
            if (it == pohlady.end() || lc.pri_diele) continue;
            const auto [x0, y0, x1, y1] = it->second;
            pripady.push_back({base::to_q(lc.meno) + u"pod"_s, u"909"_s, &lc, {0.5 * (x0 + x1), y0 - 17 * 2.5}, true});
            // (On a framed plate's sheet a text beyond the frame takes the
            // reading of its view with it, the part manual: another case.)
            if (!std::string_view(lc.meno).ends_with("ramik"))
                pripady.push_back(
                    {base::to_q(lc.meno) + u"vedla"_s, u"2 Stk."_s, &lc, {x0 - 600, 0.5 * (y0 + y1)}, true});
            pripady.push_back(
                {base::to_q(lc.meno) + u"vnutri"_s, u"PL15"_s, &lc, {0.5 * (x0 + x1), 0.5 * (y0 + y1)}, false});
        }
    ASSERT_FALSE(pripady.empty());
    const QString koren = priecinok().filePath(u"znacka_pod_pohladmi"_s);
    QDir(koren).removeRecursively();
    for (const Pripad& p : pripady) {
        const QString d = QDir(koren).filePath(u"listy/"_s + p.meno);
        QDir().mkpath(d);
        p.lc->uloz(QDir(d).filePath(p.meno + u".dxf"_s), [&](VzorkaVykresu& v, dxf::entities::BaseLayout& b) {
            if (!p.mtext) {
                v.text_perom(b, p.text, p.bod.first, p.bod.second, 2.5);
                return;
            }
            b.add_mtext(u"{\\fArial|b0|i0;\\W0.9;\\C1;"_s + p.text + u"}"_s,
                        {{"insert", dxf::tags::Value(dxf::tags::Vec3{p.bod.first, p.bod.second + 2.5, 0})},
                         {"char_height", dxf::tags::Value(2.5)}});
        });
    }
    const QString out = QDir(koren).filePath(u"out"_s);
    const dxf2nc1_beh::Beh beh = dxf2nc1_beh::spusti({u"-o"_s, out, QDir(koren).filePath(u"listy"_s)});
    const Report rep = dxf2nc1_beh::report(out);
    EXPECT_EQ(beh.kod, 1);
    for (const Pripad& p : pripady) {
        SCOPED_TRACE((p.meno + u" „"_s + p.text + u"“"_s).toStdString());
        Beh1 b{beh, {rep.stlpce, {}}, out};
        for (const Riadok& r : rep.riadky)
            if (r.at(u"file"_s).endsWith(u"/"_s + p.meno + u".dxf"_s)) b.rep.riadky.push_back(r);
        const std::vector<Diel> diely = p.lc->diely(p.meno);
        EXPECT_TRUE(rucny_riadok(b)) << spoj(b);
        EXPECT_TRUE(menuje(b, u"„"_s + p.text + u"“"_s)) << spoj(b);
        for (size_t i = p.mtext ? 0 : 1; i < diely.size(); ++i) napisany(b, diely[i]);
    }
}

TEST(Dxf2nc1UcetListu, APointInAPartsViewLeavesThePartManualOnEverySheetKind) {
    // Each reader's sound sheet (the driver's own list of readers) as it
    // is, with a POINT at the centre of a hole its first part's view draws
    // (a centre mark), or with a POINT at the middle of that view and a
    // diameter "Ø22" written beside it (a hole whose circle the drawing does
    // not draw). No reading makes a hole of a point, and none may pass over
    // it: the first part is manual naming the point where it stands (and
    // the text beside it), every other part written as the sheet states it;
    // the sheet as it is writes every part, exit 0. A flame-cut file takes
    // a point as its marking point and names it as one its NC1 lacks.
    const auto g = [](double x) { return base::py::qfmt_g(base::py::round(x, 1)); };
    const std::map<std::string, Box>& pohlady = pohlady_prvych_dielov();
    const std::map<QString, std::vector<ListCitacky>> listy = listy_kazdej_citacky();
    std::set<QString> citacky;
    for (const drawing::prevod::CitackaVykresu& c : drawing::prevod::citacky_vykresu(order::uplne_citacky()))
        citacky.insert(c.meno);
    enum Bod { ziadny, v_strede_diery, volny };
    struct Pripad {
        QString meno;
        const ListCitacky* lc;
        Bod bod;
        std::pair<double, double> kde;
    };
    // The centre of the first circle the sheet draws inside the view, its
    // blocks placed where their references place them.
    const auto stred_kruhu = [](const ListCitacky& lc, const Box& box) {
        std::optional<std::pair<double, double>> out;
        const QString c = priecinok().filePath(u"bod_v_pohlade_stred.dxf"_s);
        lc.uloz(c, [&](VzorkaVykresu&, dxf::entities::BaseLayout& b) {
            std::vector<const dxf::entities::Entity*> es;
            for (const dxf::entities::Entity* e : b.query()) es.push_back(e);
            dxf::tools::Decomposition d(es);
            while (const dxf::entities::Entity* e = d.next()) {
                if (out || e->type() != dxf::entities::TypeId::Circle) continue;
                const dxf::tags::Vec3 k = e->dxf().get_vec3("center");
                if (box[0] < k.x && k.x < box[2] && box[1] < k.y && k.y < box[3]) out = {k.x, k.y};
            }
        });
        QFile::remove(c);
        return out;
    };
    std::vector<Pripad> pripady;
    std::set<QString> pokryte;
    for (const auto& [citacka, lcs] : listy)
        for (const ListCitacky& lc : lcs) {
            const auto it = pohlady.find(lc.meno);
            if (it == pohlady.end()) continue;
            pokryte.insert(citacka);
            const auto [x0, y0, x1, y1] = it->second;
            const QString m = base::to_q(lc.meno);
            pripady.push_back({m + u"cely"_s, &lc, ziadny, {}});
            pripady.push_back({m + u"volny"_s, &lc, volny, {0.5 * (x0 + x1), 0.5 * (y0 + y1)}});
            // Bocad's 1001 has its holes in its elevation (x 100…400, y
            // 100…119), under the plan the box names.
            const bool bocad = std::string_view(lc.meno) == "bocad";
            if (const auto s = stred_kruhu(lc, bocad ? Box{100, 100, 400, 119} : it->second))
                pripady.push_back({m + u"stred"_s, &lc, v_strede_diery, *s});
        }
    for (const QString& c : citacky) EXPECT_TRUE(pokryte.count(c)) << "no sheet of reader " << c.toStdString();
    // A hole's centre on a sheet of every kind but the heading sheet drawn
    // in a block (the heading sheet's own is), a flame-cut file's too.
    EXPECT_GE(std::count_if(pripady.begin(), pripady.end(), [](const Pripad& p) { return p.bod == v_strede_diery; }),
              12);

    // Each sheet in a run of its own, its exit code its own.
    const QString koren = priecinok().filePath(u"bod_v_pohlade"_s);
    QDir(koren).removeRecursively();
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.meno.toStdString());
        const QString d = QDir(koren).filePath(p.meno);
        QDir().mkpath(d);
        const QString c = QDir(d).filePath(p.meno + u".dxf"_s);
        p.lc->uloz(c, [&](VzorkaVykresu& v, dxf::entities::BaseLayout& b) {
            if (p.bod == ziadny) return;
            b.new_entity("POINT", {})
                ->dxf()
                .set("location", dxf::tags::Value(dxf::tags::Vec3{p.kde.first, p.kde.second, 0}));
            if (p.bod == volny) v.text_perom(b, u"Ø22"_s, p.kde.first + 1.5, p.kde.second + 1, 2.5);
        });
        Beh1 b;
        b.out = QDir(d).filePath(u"out"_s);
        b.beh = dxf2nc1_beh::spusti({u"-o"_s, b.out, c});
        b.rep = dxf2nc1_beh::report(b.out);
        const std::vector<Diel> diely = p.lc->diely(p.meno);
        // A flame-cut file's point in its hole is the hole's drilling point:
        // the plate as the file states it. One elsewhere is a marking point
        // its NC1 lacks, in the notes, the diameter beside it named. Bocad's
        // 1003 is read from 2001's plan too (assembly 2002 is drawn as its
        // mirror): a point there is in both parts' views.
        const bool vypalok = p.lc->pri_diele;
        const size_t s_bodom = p.bod == ziadny || (vypalok && p.bod == v_strede_diery)     ? 0
                               : std::string_view(p.lc->meno) == "bocad" && p.bod == volny ? 2
                                                                                           : 1;
        EXPECT_EQ(b.beh.kod, s_bodom == 0 ? 0 : 1) << spoj(b);
        for (size_t i = s_bodom; i < diely.size(); ++i) napisany(b, diely[i]);
        if (s_bodom == 0) continue;
        if (vypalok) {
            rucne(b, diely.front().poz, diely.front().pocet, u"text „Ø22“ uvádza dieru Ø22"_s);
            EXPECT_TRUE(
                riadky(b, diely.front().poz).front()->at(u"info"_s).contains(u"výpalok má 1 bodov na označenie"_s))
                << spoj(b);
            continue;
        }
        const QString bod = u"v pohľadoch dielu je bod: bod (POINT) (x "_s + g(p.kde.first) + u", y "_s +
                            g(p.kde.second) + u")"_s + (p.bod == volny ? u" pri texte „Ø22“"_s : QString()) +
                            u" — miesto dielu (stred diery?)"_s;
        for (size_t i = 0; i < s_bodom; ++i) rucne(b, diely[i].poz, diely[i].pocet, bod);
    }
}

TEST(Dxf2nc1UcetListu, APlateBesideAHeadingSheetIsNoFurtherViewOfItsLastPart) {
    // The heading sheet's three parts with a plate 200 × 100 (one hole Ø18,
    // dimensioned as they are) drawn far right of part 403, under a mark in another form than the
    // sheet's headings ("Pos. 13", its plate and count on lines of their
    // own), under a heading of the sheet's own form, or under no text. 403
    // is read from its own view alone, as the sheet states it, whatever
    // stands beside it: a heading of the sheet's form is a part of its own
    // (exit 0); the view under the other mark is named with the mark, of no
    // part read, and so is the view under no text, by 403's reading (exit
    // 1); the plate is never written under another mark.
    const struct {
        const char* meno;
        std::vector<std::pair<QString, double>> texty;  // each with its height above the plate's top
        const char* menuje;
    } pripady[] = {
        {"ina",
         {{u"Pos. 13"_s, 30}, {u"PL12*100"_s, 40}, {u"QTY: 5"_s, 50}},
         "nadpis „Pos. 13“ nad pohľadom (v kresbe x 2400…2600, y -120…-20) čítanie listu nevzalo za nadpis dielu"},
        {"nadpis", {{u"Pos. 13 Blech t=8 ... 5x"_s, 50}}, nullptr},
        {"ziadny", {}, "pohľad s dierami (v kresbe x 2400…2600, y -120…-20) bez nadpisu dielu"},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.meno);
        const QString stem = u"doska"_s + base::to_q(p.meno);
        List l = nadpisovy_list(NADPISY());
        l.obdlznik(2400, -120, 2600, -20);
        l.kruh(2450, -70, 9);
        l.v.kota(l.m(), {2500, -150, 0}, {2400, -120, 0}, {2600, -120, 0});
        l.v.kota(l.m(), {2370, -70, 0}, {2400, -120, 0}, {2400, -20, 0}, 90.0);
        for (const auto& [t, dy] : p.texty) l.text(t, 2400, -20 + dy, 3.5);
        const Beh1 s = preved(l, stem);
        EXPECT_EQ(s.beh.kod, p.menuje ? 1 : 0) << spoj(s);
        for (const Diel& diel : nadpisy_diely(stem, 3)) napisany(s, diel);
        // The plate under a mark is no view 403 was read from.
        if (!p.texty.empty())
            for (const Riadok* r : riadky(s, stem + u"-403"_s))
                EXPECT_FALSE(r->at(u"varovania"_s).contains(u"pohľad 2"_s)) << spoj(s);
        if (!p.menuje) {
            napisany(s, Diel{stem + u"-13"_s, 5, 200, 100, 8, {{50, 50, 18}}});
            EXPECT_FALSE(rucny_riadok(s)) << spoj(s);
            continue;
        }
        EXPECT_TRUE(menuje(s, base::to_q(p.menuje))) << spoj(s);
        for (const Riadok& r : s.rep.riadky)
            if (!r.at(u"kontrola"_s).isEmpty()) EXPECT_EQ(r.at(u"nc1"_s), QString()) << spoj(s);
        EXPECT_TRUE(riadky(s, stem + u"-13"_s).empty() || riadky(s, stem + u"-13"_s).front()->at(u"nc1"_s).isEmpty())
            << spoj(s);
    }
}

TEST(Dxf2nc1UcetListu, AHoleCountInADimensionsTextIsHeldAgainstTheHolesInEveryReader) {
    // A diameter dimension on one hole of each reader's sound sheet (in its
    // model space, on a Bocad sheet in a block of its dimensions' layer, at
    // the sheet's scale), its text a hole mark: the count of the part's
    // holes of that diameter passes, every part exact, exit 0; a count the
    // holes do not bear out, more or fewer than drawn, or a diameter the
    // part has no hole of, leaves the measured part manual naming the text
    // and both counts (a count that is none, "1O" or "2,5", naming the
    // text), the other parts written, exit 1. Hand counts from the
    // writers: Bocad's 1001 has 2 holes Ø22 (drawn r 1.1 at 1:10 by the
    // sheet's bolt blocks, one at (150, 109.5) in 1001's elevation); Tekla's
    // P12, in both forms, 2 Ø22 (r 1.1 at 1:10, one at (105, 110)); HiCAD's
    // P7 2 Ø18 (r 9 at 1:1, one at (1060, 550)); the flame-cut file's plate
    // 4 Ø18 (r 9 at 1:1, one at (20, 20)), its dimension a drawing aid.
    const std::map<QString, std::vector<ListCitacky>> listy_citaciek = listy_kazdej_citacky();
    const struct {
        const char* citacka;  // the reader of the driver's list
        const char* list;     // its sheet
        double x, y, r, mierka;
        int dier;
        int d;
        QString poz;                    // the measured part ("" for the sheet's own name)
        QString vrstva_bloku;           // the dimension in a block of this layer ("": in model space)
        const char* odmieta = nullptr;  // the sheet with a dimension is refused so, whatever it states
    } citacky[] = {
        {"Bocad", "bocad", 150, 109.5, 1.1, 10, 2, 22, u"1001"_s, u"11_freie Vermaßung"_s},
        {"Tekla", "tekla", 105, 110, 1.1, 10, 2, 22, u"P12"_s},
        {"Tekla cez DWG", "dwg", 105, 110, 1.1, 10, 2, 22, u"P12"_s},
        {"HiCAD", "hicad", 1060, 550, 9, 1, 2, 18, u"P7"_s},
        {"bez dielov", "V", 20, 20, 9, 1, 4, 18, QString(), QString()},
    };
    // The text ("{n}": the holes drawn, "{m}" that count and `navyse`, "{d}"
    // their diameter, "{e}" that and `ine_d`).
    const struct {
        const char* meno;
        QString text;
        int navyse;  // the count stated beyond the holes drawn
        int ine_d;   // the diameter stated beyond the holes'
        bool zdrava;
        bool bez_poctu = false;  // its count is no count of holes ("1O", "2,5")
    } texty[] = {
        {"sedi", u"{n}x%%c<>"_s, 0, 0, true},
        {"sedisoznakom", u"{n}xØ{d}"_s, 0, 0, true},
        {"navyse", u"{m}xØ{d}"_s, 1, 0, false},
        {"menej", u"{m}x%%c<>"_s, -1, 0, false},
        {"inypriemer", u"{n}xØ{e}"_s, 0, 8, false},
        {"pismeno", u"1Ox%%c<>"_s, 0, 0, false, true},
        {"desatinny", u"2,5xØ{d}"_s, 0, 0, false, true},
    };
    const auto napis = [](QString t, int n, int d, int navyse, int ine_d) {
        return t.replace(u"{m}"_s, QString::number(n + navyse))
            .replace(u"{n}"_s, QString::number(n))
            .replace(u"{e}"_s, QString::number(d + ine_d))
            .replace(u"{d}"_s, QString::number(d));
    };
    const QString koren = priecinok().filePath(u"koty_so_znackou"_s);
    QDir(koren).removeRecursively();
    struct Pripad {
        QString meno;
        const ListCitacky* lc;
        QString poz;
        std::optional<QString> menuje;
        bool odmietnuty = false;
    };
    std::vector<Pripad> zdrave, poskodene;
    for (const auto& c : citacky) {
        const auto it = listy_citaciek.find(base::to_q(c.citacka));
        ASSERT_NE(it, listy_citaciek.end()) << c.citacka;
        const auto lc = std::find_if(it->second.begin(), it->second.end(),
                                     [&](const ListCitacky& x) { return std::string(x.meno) == c.list; });
        ASSERT_NE(lc, it->second.end()) << c.list;
        for (const auto& t : texty) {
            const QString meno = base::to_q(c.list) + u"_"_s + base::to_q(t.meno);
            const QString text = napis(t.text, c.dier, c.d, t.navyse, t.ine_d);
            const bool zdrava = t.zdrava && !c.odmieta;
            const QString d = QDir(koren).filePath((zdrava ? u"zdrave/"_s : u"poskodene/"_s) + meno);
            QDir().mkpath(d);
            lc->uloz(QDir(d).filePath(meno + u".dxf"_s), [&](VzorkaVykresu& v, dxf::entities::BaseLayout& b) {
                kota_priemeru(v, b, c.x, c.y, c.r, c.mierka, text, c.vrstva_bloku);
            });
            const QString poz = c.poz.isEmpty() ? meno : c.poz;
            if (c.odmieta) {
                poskodene.push_back({meno, &*lc, poz, base::to_q(c.odmieta), true});
                continue;
            }
            if (t.zdrava) {
                zdrave.push_back({meno, &*lc, poz, std::nullopt});
                continue;
            }
            // The text as the record quotes it, "<>" the measured figure.
            const QString citovany =
                napis(QString(t.text).replace(u"%%c<>"_s, u"Ø{d}"_s), c.dier, c.d, t.navyse, t.ine_d);
            const int d_textu = c.d + t.ine_d;
            if (t.bez_poctu) {
                poskodene.push_back({meno, &*lc, poz, u"kóta so značkou dier „"_s + citovany + u"“: "_s});
                continue;
            }
            poskodene.push_back({meno, &*lc, poz,
                                 u"kóta so značkou dier „"_s + citovany + u"“ uvádza "_s +
                                     QString::number(c.dier + t.navyse) + u" × Ø"_s + QString::number(d_textu) +
                                     u", diel má "_s + QString::number(t.ine_d ? 0 : c.dier) + u" × Ø"_s +
                                     QString::number(d_textu)});
        }
    }
    // Each sound sheet alone (its exit code its own: the sheets share
    // their parts' marks), the damaged ones in one run.
    const auto over = [&](const QString& priecinok, const std::vector<Pripad>& pripady, int kod) {
        const QString out = priecinok + u"_out"_s;
        const dxf2nc1_beh::Beh beh = dxf2nc1_beh::spusti({u"-o"_s, out, priecinok});
        const Report rep = dxf2nc1_beh::report(out);
        EXPECT_EQ(beh.kod, kod) << priecinok.toStdString() << "\n" << beh.out.toStdString() << beh.err.toStdString();
        for (const Pripad& x : pripady) {
            SCOPED_TRACE(x.meno.toStdString());
            Beh1 b{beh, {rep.stlpce, {}}, out};
            for (const Riadok& r : rep.riadky)
                if (r.at(u"file"_s).endsWith(u"/"_s + x.meno + u".dxf"_s)) b.rep.riadky.push_back(r);
            std::vector<Diel> diely = x.lc->diely(x.meno);
            if (x.odmietnuty) {
                EXPECT_TRUE(menuje(b, *x.menuje)) << spoj(b);
                EXPECT_TRUE(std::all_of(b.rep.riadky.begin(), b.rep.riadky.end(), [](const Riadok& r) {
                    return r.at(u"nc1"_s).isEmpty();
                })) << spoj(b);
                continue;
            }
            EXPECT_EQ(b.rep.riadky.size(), diely.size()) << spoj(b);
            for (const Diel& d : diely) {
                if (x.menuje && d.poz == x.poz) rucne(b, d.poz, d.pocet, *x.menuje);
                else
                    napisany(b, d);
            }
        }
    };
    for (const Pripad& x : zdrave) over(QDir(koren).filePath(u"zdrave/"_s + x.meno), {x}, 0);
    over(QDir(koren).filePath(u"poskodene"_s), poskodene, 1);
}

TEST(Dxf2nc1UcetListu, AnOrdinalIsNoCountInEveryReader) {
    // For each reader the driver dispatches to, its sound sheets with a
    // note written with an ordinal added where an item stands
    // clear of the parts (on the framed sheet, within its frame beside its
    // "QTY: 2"): "1st" is no count of pieces, "St." glued to its 1 the
    // ending of the ordinal. Every part exactly as the sheet states it, no
    // row of its own, exit 0.
    const std::map<QString, std::vector<ListCitacky>> listy_citaciek = listy_kazdej_citacky();
    for (const auto& [citacka, sady] : listy_citaciek)
        for (const ListCitacky& lc : sady) {
            // A flame-cut file states its plate in its captions alone: a
            // note of other words leaves it manual, ordinal or not.
            if (lc.vlastny_rucny || lc.pri_diele) continue;
            for (const char* text : {"1st angle projection", "Projection: 1st angle", "21st revision"}) {
                const QString meno = base::to_q(lc.meno);
                SCOPED_TRACE(meno.toStdString() + " " + text);
                const QString koren = priecinok().filePath(u"radove"_s);
                QDir(koren).removeRecursively();
                QDir().mkpath(koren);
                const QString cesta = QDir(koren).filePath(meno + u".dxf"_s);
                lc.uloz(cesta, [&](VzorkaVykresu& v, dxf::entities::BaseLayout& b) {
                    v.text_perom(b, base::to_q(text), lc.kde.first, lc.kde.second, 2.5);
                });
                const QString out = QDir(koren).filePath(u"out"_s);
                const Beh1 b{dxf2nc1_beh::spusti({u"-o"_s, out, cesta}), dxf2nc1_beh::report(out), out};
                const std::vector<Diel> diely = lc.diely(meno);
                EXPECT_EQ(b.beh.kod, 0) << spoj(b);
                EXPECT_EQ(b.rep.riadky.size(), diely.size()) << spoj(b);
                for (const Diel& x : diely) napisany(b, x);
            }
        }
}

TEST(Dxf2nc1UcetListu, AnOpenPolylineOfPartEdgesInAHeadingsFieldIsNamed) {
    // The headed sheet with an open polyline of part edges under plate 401,
    // below its dimension, inside the field its heading reads: the field's
    // reading takes no view of it, the sheet's account names it, every part
    // still written.
    // (Each plate's outline one closed polyline, as CAD programs draw it.)
    List l;
    for (size_t i = 0; i < NADPISY().size(); ++i) {
        const DielNadpisu& d = NADPISY()[i];
        const double x = 700.0 * double(i), y0 = -20 - d.h;
        l.text(d.nadpis, x, 30, 3.5);
        l.v.lwpoly(l.m(), {{x, y0}, {x + d.w, y0}, {x + d.w, y0 + d.h}, {x, y0 + d.h}}, true, listy::HRANA);
        for (const auto& [cx, cy, dd] : d.diery) l.kruh(x + cx, y0 + cy, dd / 2);
        l.v.kota(l.m(), {x + d.w / 2, y0 - 30, 0}, {x, y0, 0}, {x + d.w, y0, 0});
        l.v.kota(l.m(), {x - 30, y0 + d.h / 2, 0}, {x, y0, 0}, {x, y0 + d.h, 0}, 90.0);
    }
    l.v.lwpoly(l.m(), {{100, -620}, {200, -620}, {200, -570}}, false, listy::HRANA);
    const Beh1 b = preved(l, u"lomena"_s);
    EXPECT_EQ(b.beh.kod, 1) << spoj(b);
    EXPECT_TRUE(menuje(b, u"neuzavretá čiara hrán dielu (LWPOLYLINE, 1 ks) x 100…200, y -620…-570"_s)) << spoj(b);
    for (const Diel& x : nadpisy_diely(u"lomena"_s, 3)) napisany(b, x);
}

TEST(Dxf2nc1UcetListu, ACurveWhoseControlPointsReachOverAPartIsNamedWhereItIsDrawn) {
    // An Advance Steel sheet of plates 501 and 503 and, under plate 501's
    // view, a closed cubic spline of part edges whose control points reach
    // round that view (x 1.7…175, y -233…-60) while the curve passes clear
    // of it (x 38…124, y -197…-111): no frame round the part, an outline no
    // reading took, named; both plates written.
    List l = advance_list({BUNKY()[0], BUNKY()[2]});
    auto* s = l.m().new_entity("SPLINE", VzorkaVykresu::atributy(listy::HRANA))->as<dxf::entities::Spline>();
    s->dxf().set("degree", dxf::tags::Value(3LL));
    auto& x = s->data_for_update();
    x.control_points = {{55, -180, 0}, {108.33, -233.33, 0}, {175, -60, 0}, {1.67, -126.67, 0}, {55, -180, 0}};
    x.knots = {0, 0, 0, 0, 0.5, 1, 1, 1, 1};
    const Beh1 b = preved(l, u"krivka"_s);
    EXPECT_EQ(b.beh.kod, 1) << spoj(b);
    EXPECT_TRUE(menuje(b, u"uzavretá krivka (SPLINE) x 38"_s)) << spoj(b);
    const std::vector<Diel> d = advance_diely(3);
    napisany(b, d[0]);
    napisany(b, d[2]);
}

TEST(Dxf2nc1UcetListu, WhatThePrintedSheetDoesNotShowNoReaderTakes) {
    // For each reader the driver dispatches to, its sound sheets, each with
    // a circle r 20 of the parts' edges added (inside the flame-cut plate)
    // that the printed sheet does not show — on a layer turned off, frozen
    // or not plotted, with the invisible flag, on "Defpoints", in a block
    // whose reference is hidden so, or standing upright (extrusion (1,0,0):
    // its OCS x is the drawing's y, its elevation the drawing's x): beside
    // the parts, every part exactly as the sheet states it, no manual row,
    // the circle named as not read. Inside the flame-cut plate a hidden
    // circle is a hole the sheet hides: the plate is manual naming it with
    // its layer and place (one standing upright is no hole, the plate
    // exact). A circle drawn facing away (extrusion (0,0,-1), its OCS x the
    // drawing's -x) is on the sheet at its drawn place: named there as any
    // loose circle is, never at its OCS x.
    using dxf::tags::Value;
    using dxf::tags::Vec3;
    using listy::PeroVykresu;
    const auto vrstvy = [](VzorkaVykresu& v) {
        v.doc().layers().add(u"ALT_VYP"_s, {{"color", Value(-7LL)}});
        v.doc().layers().add(u"ALT_ZMR"_s, {{"flags", Value(1LL)}});
        v.doc().layers().add(u"ALT_NETLAC"_s, {{"plot", Value(0LL)}});
    };
    const auto g = [](double x) { return base::py::qfmt_g(x); };
    const auto kruh = [&](double x, double y) { return u"kružnica r 20 so stredom x "_s + g(x) + u", y "_s + g(y); };
    const auto blok = [&](double x, double y) { return u"blok „STARY“ (x "_s + g(x) + u", y "_s + g(y) + u")"_s; };
    const struct {
        const char* meno;
        std::function<void(VzorkaVykresu&, dxf::entities::BaseLayout&, double, double)> pridaj;
        std::function<QString(double, double)> co;  // the words naming the circle, none where it is on the sheet
        const char* preco = nullptr;                // and why it is not read
        // Only where the sheet draws blocks: a flame-cut file drawn in model
        // space holds no block reference of its own.
        bool len_s_blokmi = false;
        // Drawing the plot hides (not an attribute, not out of the plane):
        // inside a part's view it is the part's.
        bool skryta = true;
    } formy[] = {
        {"vypnuta",
         [&](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             vrstvy(v);
             v.kruh_perom(b, x, y, 20, PeroVykresu{u"ALT_VYP"_s, 50});
         },
         kruh, "na vypnutej vrstve „ALT_VYP“"},
        {"zmrazena",
         [&](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             vrstvy(v);
             v.kruh_perom(b, x, y, 20, PeroVykresu{u"ALT_ZMR"_s, 50});
         },
         kruh, "na zmrazenej vrstve „ALT_ZMR“"},
        {"netlacena",
         [&](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             vrstvy(v);
             v.kruh_perom(b, x, y, 20, PeroVykresu{u"ALT_NETLAC"_s, 50});
         },
         kruh, "na vrstve „ALT_NETLAC“, ktorej tlač je vypnutá"},
        {"neviditelna",
         [](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             v.kruh_perom(b, x, y, 20, listy::HRANA)->dxf().set("invisible", Value(1LL));
         },
         kruh, "s príznakom neviditeľnosti"},
        {"defpoints",
         [](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             v.vrstvy({u"Defpoints"_s});
             v.kruh_perom(b, x, y, 20, PeroVykresu{u"Defpoints"_s, 50});
         },
         kruh, "na vrstve „Defpoints“, ktorá sa netlačí"},
        {"blokzmrazeny",
         [&](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             vrstvy(v);
             v.kruh_perom(v.blok(u"STARY"_s), 0, 0, 20, listy::HRANA);
             b.add_blockref(u"STARY"_s, {x, y, 0}, VzorkaVykresu::vrstva(u"ALT_ZMR"_s));
         },
         blok, "na zmrazenej vrstve „ALT_ZMR“"},
        // Its block holds only drawing of layer "0", which takes the reference's layer.
        {"blokvypnuty",
         [&](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             vrstvy(v);
             v.kruh_perom(v.blok(u"STARY"_s), 0, 0, 20, listy::HRANA);
             b.add_blockref(u"STARY"_s, {x, y, 0}, VzorkaVykresu::vrstva(u"ALT_VYP"_s));
         },
         blok, "na vypnutej vrstve „ALT_VYP“"},
        {"bloknetlaceny",
         [&](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             vrstvy(v);
             v.kruh_perom(v.blok(u"STARY"_s), 0, 0, 20, listy::HRANA);
             b.add_blockref(u"STARY"_s, {x, y, 0}, VzorkaVykresu::vrstva(u"ALT_NETLAC"_s));
         },
         blok, "na vrstve „ALT_NETLAC“, ktorej tlač je vypnutá"},
        {"blokneviditelny",
         [](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             v.kruh_perom(v.blok(u"STARY"_s), 0, 0, 20, listy::HRANA);
             b.add_blockref(u"STARY"_s, {x, y, 0}, {{"invisible", Value(1LL)}});
         },
         blok, "s príznakom neviditeľnosti"},
        // An attribute flagged invisible whose text reads as a count, its
        // tag no count's: no text of the sheet. (A count under a count's
        // tag is a count the file states, which the flame-cut reading holds
        // against its texts.)
        {"atributneviditelny",
         [](VzorkaVykresu& v, dxf::entities::BaseLayout& b, double x, double y) {
             v.blok(u"ATR"_s);
             auto* r = b.add_blockref(u"ATR"_s, {x, y, 0}, {})->as<dxf::entities::Insert>();
             r->add_attrib(u"POZNAMKA"_s, u"Qty: 7"_s, {x, y, 0}, {{"flags", Value(1LL)}, {"height", Value(5.0)}});
         },
         [](double, double) { return u"atribút (ATTRIB) „POZNAMKA“ s textom „Qty: 7“ bloku „ATR“"_s; },
         "s príznakom neviditeľnosti (skupina 70)", false, false},
        {"stojaca",
         [](VzorkaVykresu&, dxf::entities::BaseLayout& b, double x, double y) {
             dxf::entities::AttrList a = VzorkaVykresu::atributy(listy::HRANA);
             a.push_back({"extrusion", Value(Vec3{1, 0, 0})});
             b.add_circle({y, 0, x}, 20, a);
         },
         kruh, "stojí mimo roviny výkresu (vysunutie 1, 0, 0)", false, false},
        // Not hidden: drawn on the sheet, only in the mirrored OCS.
        {"dole",
         [](VzorkaVykresu&, dxf::entities::BaseLayout& b, double x, double y) {
             dxf::entities::AttrList a = VzorkaVykresu::atributy(listy::HRANA);
             a.push_back({"extrusion", Value(Vec3{0, 0, -1})});
             b.add_circle({-x, y, 0}, 20, a);
         },
         nullptr, nullptr, false, false},
    };

    const std::map<QString, std::vector<ListCitacky>> listy_citaciek = listy_kazdej_citacky();
    std::vector<QString> citacky;
    for (const drawing::prevod::CitackaVykresu& c : drawing::prevod::citacky_vykresu(order::uplne_citacky()))
        citacky.push_back(c.meno);
    const QString koren = priecinok().filePath(u"netlacene"_s);
    QDir(koren).removeRecursively();
    std::vector<std::tuple<QString, const ListCitacky*, size_t>> behy;  // name, sheet, form
    for (const QString& c : citacky) {
        const auto it = listy_citaciek.find(c);
        ASSERT_TRUE(it != listy_citaciek.end()) << "no sheet of reader " << c.toStdString();
        for (const ListCitacky& lc : it->second)
            for (size_t f = 0; f < std::size(formy); ++f) {
                // A circle the sheet shows stands only beside the parts of
                // sheets whose reader tells part edges from other drawing.
                if (!formy[f].co && !lc.kresba) continue;
                if (formy[f].len_s_blokmi && std::string_view(lc.meno) == "V") continue;
                const QString meno = base::to_q(lc.meno) + base::to_q(formy[f].meno);
                const QString d = QDir(koren).filePath(u"listy/"_s + meno);
                QDir().mkpath(d);
                lc.uloz(QDir(d).filePath(meno + u".dxf"_s), [&](VzorkaVykresu& v, dxf::entities::BaseLayout& b) {
                    formy[f].pridaj(v, b, lc.kde.first, lc.kde.second);
                });
                behy.emplace_back(meno, &lc, f);
            }
    }
    const QString out = QDir(koren).filePath(u"out"_s);
    const dxf2nc1_beh::Beh beh = dxf2nc1_beh::spusti({u"-o"_s, out, QDir(koren).filePath(u"listy"_s)});
    const Report rep = dxf2nc1_beh::report(out);
    for (const auto& [meno, lc, f] : behy) {
        SCOPED_TRACE(meno.toStdString());
        Beh1 b{beh, {rep.stlpce, {}}, out};
        for (const Riadok& r : rep.riadky)
            if (r.at(u"file"_s).endsWith(u"/"_s + meno + u".dxf"_s)) b.rep.riadky.push_back(r);
        const auto [x, y] = lc->kde;
        const std::vector<Diel> diely = lc->diely(meno);
        if (formy[f].co) {
            // Named with its place (in the block's coordinates where the
            // sheet stands in a block) and why it is not read.
            const QString co = formy[f].co(x, y), preco = QString::fromUtf8(formy[f].preco);
            EXPECT_EQ(b.rep.riadky.size(), diely.size() + (lc->vlastny_rucny ? 1 : 0)) << spoj(b);
            if (lc->pri_diele && formy[f].skryta) {
                // The plate's hole the sheet hides: named with why on it.
                for (const Diel& d : diely) {
                    rucne(b, d.poz, d.pocet, co);
                    for (const Riadok* r : riadky(b, d.poz)) {
                        const QString& k = r->at(u"kontrola"_s);
                        EXPECT_GT(k.indexOf(preco, k.indexOf(co)), k.indexOf(co)) << k.toStdString();
                    }
                }
                continue;
            }
            if (!lc->vlastny_rucny) EXPECT_FALSE(rucny_riadok(b)) << spoj(b);
            ASSERT_FALSE(b.rep.riadky.empty());
            for (const Riadok& r : b.rep.riadky) {
                const QString& info = r.at(u"info"_s);
                const qsizetype k = info.indexOf(co);
                EXPECT_TRUE(k >= 0 && info.indexOf(preco, k) > k)
                    << co.toStdString() << " … " << preco.toStdString() << "\n"
                    << info.toStdString();
            }
        } else {
            EXPECT_TRUE(rucny_riadok(b)) << spoj(b);
            EXPECT_TRUE(menuje(b, u"kružnica r 20"_s)) << spoj(b);
            EXPECT_FALSE(menuje(b, u"so stredom x "_s + g(-x) + u", y "_s + g(y))) << spoj(b);
        }
        for (const Diel& d : diely) napisany(b, d);
    }
}

TEST(Dxf2nc1UcetListu, APartsOwnDrawingTheSheetHidesLeavesThePartManual) {
    // A part's own hole or outline the printed sheet does not show — on a
    // layer frozen, turned off or not plotted, on "Defpoints", or in a block
    // of layer-0 drawing placed on such a layer — never changes the part
    // silently. Hand truth: plate 401 of the headed sheet (400 × 200) has
    // its hole Ø22 at x 50, y 130, on the sheet x 50, y -90; hidden, 401 is
    // manual naming the circle, its layer and place, and 402 and 403 stay
    // exact. The flame-cut plate 200 × 100 with its outline hidden is
    // manual naming it, never a plate read from its holes. A frame round
    // the whole headed sheet and a note beside its parts on the hidden
    // layer are none of a part's: every part exact, exit 0. A whole part
    // 404 (its outline and heading "Pos. 404") drawn clear of the sheet's
    // parts on the hidden layer, or in a block of layer-0 drawing placed on
    // it, is read by no reading: a row names its heading and the layer that
    // hides it, the sheet's parts exact.
    using dxf::tags::Value;
    using listy::PeroVykresu;
    const struct {
        const char* meno;
        QString vrstva;
        dxf::entities::AttrList vlastnosti;
        const char* preco;
        bool blok = false;
    } druhy[] = {
        {"zmrazena", u"ALT"_s, {{"flags", Value(1LL)}}, "na zmrazenej vrstve „ALT“"},
        {"vypnuta", u"ALT"_s, {{"color", Value(-7LL)}}, "na vypnutej vrstve „ALT“"},
        {"netlacena", u"ALT"_s, {{"plot", Value(0LL)}}, "na vrstve „ALT“, ktorej tlač je vypnutá"},
        {"defpoints", u"Defpoints"_s, {}, "na vrstve „Defpoints“, ktorá sa netlačí"},
        {"blokvypnuty", u"ALT"_s, {{"color", Value(-7LL)}}, "na vypnutej vrstve „ALT“", true},
        {"bloknetlaceny", u"ALT"_s, {{"plot", Value(0LL)}}, "na vrstve „ALT“, ktorej tlač je vypnutá", true},
    };
    const std::map<QString, std::vector<ListCitacky>> listy_citaciek = listy_kazdej_citacky();
    const auto list = [&](const QString& citacka, const char* meno) -> const ListCitacky& {
        for (const ListCitacky& lc : listy_citaciek.at(citacka))
            if (std::string_view(lc.meno) == meno) return lc;
        throw std::runtime_error(meno);
    };
    const ListCitacky& nadpisy = list(u"plochý výkres"_s, "nadpisy");
    const ListCitacky& vypalok = list(u"bez dielov"_s, "V");
    const QString koren = priecinok().filePath(u"skryte_vlastne"_s);
    QDir(koren).removeRecursively();
    // The entity `e` of layout `b` hidden as `d` hides it: moved to the
    // hidden layer, or into a block placed on it.
    const auto skry = [](VzorkaVykresu& v, dxf::entities::BaseLayout& b, dxf::entities::Entity* e, const auto& d) {
        if (!v.doc().layers().get(d.vrstva)) v.doc().layers().add(d.vrstva, d.vlastnosti);
        if (!d.blok) {
            e->dxf().set("layer", Value(d.vrstva));
            return;
        }
        dxf::entities::BaseLayout& stary = v.blok(u"STARY"_s);
        std::unique_ptr<dxf::entities::Entity> kopia = e->copy();
        kopia->dxf().set("layer", Value(u"0"_s));
        stary.add_entity(std::move(kopia));
        b.add_blockref(u"STARY"_s, {0, 0, 0}, VzorkaVykresu::vrstva(d.vrstva));
        b.delete_entity(e);
    };
    std::vector<std::tuple<QString, QString, size_t>> behy;  // name, what, kind
    for (size_t k = 0; k < std::size(druhy); ++k) {
        const auto& d = druhy[k];
        const QString m = base::to_q(d.meno);
        const auto uloz = [&](const ListCitacky& lc, const QString& meno, const auto& pridaj) {
            const QString dir = QDir(koren).filePath(u"listy/"_s + meno);
            QDir().mkpath(dir);
            lc.uloz(QDir(dir).filePath(meno + u".dxf"_s), pridaj);
        };
        uloz(nadpisy, u"diera"_s + m, [&](VzorkaVykresu& v, dxf::entities::BaseLayout& b) {
            for (dxf::entities::Entity* e : b.snapshot())
                if (e->type() == dxf::entities::TypeId::Circle && e->dxf().get_vec3("center").x == 50.0 &&
                    e->dxf().get_vec3("center").y == -90.0)
                    return skry(v, b, e, d);
        });
        behy.emplace_back(u"diera"_s + m,
                          d.blok ? u"blok „STARY“ (x 0, y 0)"_s : u"kružnica r 11 so stredom x 50, y -90"_s, k);
        uloz(vypalok, u"obrys"_s + m, [&](VzorkaVykresu& v, dxf::entities::BaseLayout& b) {
            for (dxf::entities::Entity* e : b.snapshot())
                if (e->type() == dxf::entities::TypeId::LWPolyline) return skry(v, b, e, d);
        });
        behy.emplace_back(
            u"obrys"_s + m,
            d.blok ? u"blok „STARY“ (x 0, y 0)"_s : u"lomená čiara (LWPOLYLINE, 4 vrcholov, od x 0, y 0)"_s, k);
        uloz(nadpisy, u"ram"_s + m, [&](VzorkaVykresu& v, dxf::entities::BaseLayout& b) {
            dxf::entities::Entity* ram =
                v.lwpoly(b, {{-100, -600}, {2200, -600}, {2200, 100}, {-100, 100}}, true, listy::HRANA);
            skry(v, b, ram, d);
            dxf::entities::Entity* poznamka = v.text_na(b, u"REV A: diery 401 zmenené"_s, 1500, 60);
            poznamka->dxf().set("layer", Value(d.vrstva));
        });
        behy.emplace_back(u"ram"_s + m, QString(), k);
        uloz(nadpisy, u"diel"_s + m, [&](VzorkaVykresu& v, dxf::entities::BaseLayout& b) {
            if (!v.doc().layers().get(d.vrstva)) v.doc().layers().add(d.vrstva, d.vlastnosti);
            dxf::entities::BaseLayout& kde = d.blok ? v.blok(u"DIEL404"_s) : b;
            const QString vrstva = d.blok ? u"0"_s : d.vrstva;
            v.lwpoly(kde, {{2500, -300}, {2700, -300}, {2700, -200}, {2500, -200}}, true, listy::HRANA)
                ->dxf()
                .set("layer", Value(vrstva));
            v.text_na(kde, u"Pos. 404"_s, 2500, -170)->dxf().set("layer", Value(vrstva));
            v.text_na(kde, u"2x"_s, 2500, -185)->dxf().set("layer", Value(vrstva));
            if (d.blok) b.add_blockref(u"DIEL404"_s, {0, 0, 0}, VzorkaVykresu::vrstva(d.vrstva));
        });
        behy.emplace_back(u"diel"_s + m, u"„Pos. 404“"_s, k);
    }
    const QString out = QDir(koren).filePath(u"out"_s);
    const dxf2nc1_beh::Beh beh = dxf2nc1_beh::spusti({u"-o"_s, out, QDir(koren).filePath(u"listy"_s)});
    EXPECT_EQ(beh.kod, 1);
    const Report rep = dxf2nc1_beh::report(out);
    for (const auto& [meno, co, k] : behy) {
        SCOPED_TRACE(meno.toStdString());
        Beh1 b{beh, {rep.stlpce, {}}, out};
        for (const Riadok& r : rep.riadky)
            if (r.at(u"file"_s).endsWith(u"/"_s + meno + u".dxf"_s)) b.rep.riadky.push_back(r);
        const QString preco = QString::fromUtf8(druhy[k].preco);
        const QString& co_text = co;
        const auto pomenovany = [&, co = co_text](const QString& poz, int pocet) {
            rucne(b, poz, pocet, co);
            for (const Riadok* r : riadky(b, poz)) {
                const QString& t = r->at(u"kontrola"_s);
                EXPECT_GT(t.indexOf(preco, t.indexOf(co)), t.indexOf(co)) << t.toStdString();
            }
        };
        if (meno.startsWith(u"diera"_s)) {
            const std::vector<Diel> d = nadpisy_diely(meno, 3);
            EXPECT_EQ(b.rep.riadky.size(), 3u) << spoj(b);
            pomenovany(d[0].poz, d[0].pocet);
            napisany(b, d[1]);
            napisany(b, d[2]);
        } else if (meno.startsWith(u"obrys"_s)) {
            EXPECT_EQ(b.rep.riadky.size(), 1u) << spoj(b);
            pomenovany(meno, 2);
        } else if (meno.startsWith(u"diel"_s)) {
            EXPECT_TRUE(rucny_riadok(b)) << spoj(b);
            EXPECT_TRUE(menuje(b, co)) << spoj(b);
            const QString vsetko = QString::fromStdString(spoj(b));
            EXPECT_GT(vsetko.indexOf(preco, vsetko.indexOf(co)), vsetko.indexOf(co)) << spoj(b);
            for (const Diel& d : nadpisy_diely(meno, 3)) napisany(b, d);
        } else {
            EXPECT_FALSE(rucny_riadok(b)) << spoj(b);
            EXPECT_EQ(b.rep.riadky.size(), 3u) << spoj(b);
            for (const Diel& d : nadpisy_diely(meno, 3)) napisany(b, d);
        }
    }
}

TEST(Dxf2nc1UcetListu, ALineOfNoLengthInABocadMainPartsViewIsNoDrawingOfThePart) {
    // The Bocad sheet with a line of no length in a view block of its main
    // part (E2001, on "3_Teile"), as other readers meet dots: no hole, no
    // cut-out, no drawing left unread; both parts exact, exit 0.
    const std::map<QString, std::vector<ListCitacky>> listy_citaciek = listy_kazdej_citacky();
    const ListCitacky& lc = listy_citaciek.at(u"Bocad"_s).front();
    ASSERT_EQ(std::string_view(lc.meno), "bocad");
    const QString koren = priecinok().filePath(u"bodka_bocad"_s);
    QDir(koren).removeRecursively();
    QDir().mkpath(koren);
    const QString cesta = QDir(koren).filePath(u"bodka.dxf"_s);
    lc.uloz(cesta, [](VzorkaVykresu& v, dxf::entities::BaseLayout&) { v.ciara(v.blok(u"E2001"_s), 200, 50, 200, 50); });
    const QString out = QDir(koren).filePath(u"out"_s);
    const Beh1 b{dxf2nc1_beh::spusti({u"-o"_s, out, cesta}), dxf2nc1_beh::report(out), out};
    EXPECT_EQ(b.beh.kod, 0) << spoj(b);
    const std::vector<Diel> diely = lc.diely(u"bodka"_s);
    EXPECT_EQ(b.rep.riadky.size(), diely.size()) << spoj(b);
    for (const Diel& d : diely) napisany(b, d);
}

TEST(Dxf2nc1UcetListu, ACountInAnAttributeTheSheetDoesNotShowIsTakenOrNamedByEveryReader) {
    // For each reader the driver dispatches to, its sound sheets, each with a
    // count under a count's tag that the printed sheet does not show: an
    // attribute flagged invisible, or a constant attribute of a placed block.
    // A reading of one part takes it as it takes its block's attributes:
    // the part's count when it states the same, else the part manual naming
    // it. A sheet of several parts, or a reader that reads no count from
    // attributes, names it in the sheet's record of what no reading took,
    // every part written as the sheet states it.
    using dxf::tags::Value;
    const struct {
        const char* meno;
        const char* tag;
        bool konstantny;
        int ks;  // the count it states; 0: the sheet's part's own
    } formy[] = {
        {"rovnaky", "QTY", false, 0},
        {"iny", "QTY", false, 9},
        {"konstantny", "MENGE", true, 9},
        {"konstantnyrovnaky", "POCET_KS", true, 0},
    };
    // The readings of one part that read its count from attributes.
    const std::set<std::string> jedneho{"ramik", "13 - ramik", "V", "Vbloku"};
    const std::map<QString, std::vector<ListCitacky>> listy_citaciek = listy_kazdej_citacky();
    const QString koren = priecinok().filePath(u"skryty_pocet"_s);
    QDir(koren).removeRecursively();
    std::vector<std::tuple<QString, const ListCitacky*, size_t, QString>> behy;  // name, sheet, form, its quote
    for (const drawing::prevod::CitackaVykresu& c : drawing::prevod::citacky_vykresu(order::uplne_citacky())) {
        const auto it = listy_citaciek.find(c.meno);
        ASSERT_TRUE(it != listy_citaciek.end()) << "no sheet of reader " << c.meno.toStdString();
        for (const ListCitacky& lc : it->second)
            for (size_t f = 0; f < std::size(formy); ++f) {
                const QString meno = base::to_q(lc.meno) + base::to_q(formy[f].meno);
                const std::vector<Diel> diely = lc.diely(meno);
                const int ks = formy[f].ks ? formy[f].ks : (diely.empty() ? 1 : diely.front().pocet);
                const QString tag = base::to_q(formy[f].tag), hodnota = QString::number(ks);
                const QString d = QDir(koren).filePath(u"listy/"_s + meno);
                QDir().mkpath(d);
                lc.uloz(QDir(d).filePath(meno + u".dxf"_s), [&](VzorkaVykresu& v, dxf::entities::BaseLayout& b) {
                    const auto [x, y] = lc.kde;
                    dxf::entities::BaseLayout& blok = v.blok(u"ATR"_s);
                    if (formy[f].konstantny)
                        blok.new_entity("ATTDEF", {{"tag", Value(tag)},
                                                   {"text", Value(hodnota)},
                                                   {"insert", Value(dxf::tags::Vec3{0, 0, 0})},
                                                   {"height", Value(3.0)},
                                                   {"flags", Value(2LL)}});
                    auto* r = b.add_blockref(u"ATR"_s, {x, y, 0}, {})->as<dxf::entities::Insert>();
                    if (!formy[f].konstantny)
                        r->add_attrib(tag, hodnota, {x, y, 0}, {{"flags", Value(1LL)}, {"height", Value(3.0)}});
                });
                // A constant one is a text of its reference too: a reading
                // that takes it there quotes it as its reference shows it.
                behy.emplace_back(
                    meno, &lc, f,
                    tag + u": "_s + hodnota +
                        (formy[f].konstantny ? QString() : u" (neviditeľný atribút (ATTRIB) bloku „ATR“)"_s));
            }
    }
    const QString out = QDir(koren).filePath(u"out"_s);
    const dxf2nc1_beh::Beh beh = dxf2nc1_beh::spusti({u"-o"_s, out, QDir(koren).filePath(u"listy"_s)});
    const Report rep = dxf2nc1_beh::report(out);
    for (const auto& [meno, lc, f, znenie] : behy) {
        SCOPED_TRACE(meno.toStdString());
        Beh1 b{beh, {rep.stlpce, {}}, out};
        for (const Riadok& r : rep.riadky)
            if (r.at(u"file"_s).endsWith(u"/"_s + meno + u".dxf"_s)) b.rep.riadky.push_back(r);
        const std::vector<Diel> diely = lc->diely(meno);
        if (jedneho.count(lc->meno)) {
            if (!formy[f].ks) {
                EXPECT_FALSE(rucny_riadok(b)) << spoj(b);
                EXPECT_EQ(b.rep.riadky.size(), 1u) << spoj(b);
                for (const Diel& x : diely) napisany(b, x);
            } else {
                EXPECT_TRUE(rucny_riadok(b)) << spoj(b);
                EXPECT_TRUE(menuje(b, znenie)) << spoj(b);
                for (const Riadok& r : b.rep.riadky) EXPECT_TRUE(r.at(u"nc1"_s).isEmpty()) << spoj(b);
            }
            continue;
        }
        EXPECT_TRUE(rucny_riadok(b)) << spoj(b);
        EXPECT_TRUE(menuje(b, znenie)) << spoj(b);
        // A Tekla sheet reads a title block's attribute under a count's tag
        // as the title block's count: one other than the heading's and the
        // list's leaves the part manual naming them.
        const std::string citacka = lc->meno;
        if ((citacka == "tekla" || citacka == "dwg") && formy[f].konstantny && formy[f].ks) {
            EXPECT_TRUE(menuje(b, u"popisové pole „"_s + znenie + u"“ — výkres neuvádza jeden počet"_s)) << spoj(b);
            for (const Riadok& r : b.rep.riadky) EXPECT_TRUE(r.at(u"nc1"_s).isEmpty()) << spoj(b);
            continue;
        }
        for (const Diel& x : diely) napisany(b, x);
    }
}

TEST(Dxf2nc1UcetListu, ASheetDrawnTurnedIsNeverWrittenAtTheBoxRoundItsParts) {
    // For each reader the driver dispatches to, its sound sheets with every
    // entity turned about the origin by 30° or by 1° (a sheet drawn whole in
    // a block turned inside it): no part is written at the box round its
    // turned outline (the 400 × 250 flame-cut plate turned 30° has the box
    // 471.41 × 416.51). A part written is the one the sheet states, exactly:
    // a flame-cut plate read in its own frame (200 × 100, its holes from its
    // corner), the turn named; the flat readers, which take a part's size
    // from its views, name the turn.
    const std::map<QString, std::vector<ListCitacky>> listy_citaciek = listy_kazdej_citacky();
    const QString koren = priecinok().filePath(u"otocene"_s);
    QDir(koren).removeRecursively();
    const double uhly[] = {30.0, 1.0};
    std::vector<std::tuple<QString, QString, const ListCitacky*>> behy;  // name, reader, sheet
    for (const drawing::prevod::CitackaVykresu& c : drawing::prevod::citacky_vykresu(order::uplne_citacky())) {
        const auto it = listy_citaciek.find(c.meno);
        ASSERT_TRUE(it != listy_citaciek.end()) << "no sheet of reader " << c.meno.toStdString();
        for (const ListCitacky& lc : it->second)
            for (const double uhol : uhly) {
                const QString meno = base::to_q(lc.meno) + u"_"_s + QString::number(uhol);
                const QString d = QDir(koren).filePath(u"listy/"_s + meno);
                QDir().mkpath(d);
                lc.uloz(QDir(d).filePath(meno + u".dxf"_s), [&](VzorkaVykresu&, dxf::entities::BaseLayout& b) {
                    const dxf::geom::Matrix44 m = dxf::geom::Matrix44::z_rotate(uhol * std::numbers::pi / 180.0);
                    for (dxf::entities::Entity* e : b.snapshot()) {
                        const bool kota = e->dxftype() == "DIMENSION";
                        const double a0 = kota ? e->dxf().get_double("angle", 0.0) : 0.0;
                        dxf::tools::transform(*e, m);
                        if (kota) e->dxf().set("angle", dxf::tags::Value(a0 + uhol));
                    }
                });
                behy.emplace_back(meno, c.meno, &lc);
            }
    }
    const QString out = QDir(koren).filePath(u"out"_s);
    const dxf2nc1_beh::Beh beh = dxf2nc1_beh::spusti({u"-o"_s, out, QDir(koren).filePath(u"listy"_s)});
    const Report rep = dxf2nc1_beh::report(out);
    for (const auto& [meno, citacka, lc] : behy) {
        SCOPED_TRACE(meno.toStdString());
        Beh1 b{beh, {rep.stlpce, {}}, out};
        for (const Riadok& r : rep.riadky)
            if (r.at(u"file"_s).endsWith(u"/"_s + meno + u".dxf"_s)) b.rep.riadky.push_back(r);
        ASSERT_FALSE(b.rep.riadky.empty()) << spoj(b);
        const std::vector<Diel> diely = lc->diely(meno);
        for (const Riadok& r : b.rep.riadky) {
            if (r.at(u"nc1"_s).isEmpty()) continue;
            const auto d =
                std::find_if(diely.begin(), diely.end(), [&](const Diel& x) { return x.poz == r.at(u"position"_s); });
            ASSERT_TRUE(d != diely.end()) << spoj(b);
            napisany(b, *d);
        }
        if (citacka == u"plochý výkres"_s) EXPECT_TRUE(menuje(b, u"otočený voči osiam výkresu"_s)) << spoj(b);
        // A flame-cut plate is read turned back into its own frame: as the
        // sheet states it, the turn named.
        if (citacka == u"bez dielov"_s && lc->diely(meno).size() == 1 && !lc->tabulka) {
            for (const Diel& x : diely) napisany(b, x);
            for (const Riadok& r : b.rep.riadky)
                EXPECT_TRUE(
                    r.at(u"varovania"_s).contains(u"čítaný vo vlastnom smere pozdĺž najdlhšej hrany: 200 × 100"_s))
                    << spoj(b);
        } else if (citacka == u"bez dielov"_s) {
            EXPECT_TRUE(menuje(b, u"otočený voči osiam výkresu"_s)) << spoj(b);
        }
    }
}

TEST(Dxf2nc1UcetListu, AnEntityThatDrawsNothingIsNamedOnItsSheet) {
    // For each reader the driver dispatches to, its sound sheets, each with
    // one entity added that draws no edge, hole or outline, at the weight of
    // the parts' edges and thin (a flame-cut file's only thin: it carries no
    // weights). What draws nothing at all (a circle or an arc of radius 0, a
    // polyline without vertices) no reading takes, nor tells the sheet by:
    // every part as the sheet states it, every row naming the entity with
    // its place; inside the flame-cut plate too. A dot (a line of no length,
    // a polyline of one point, a POINT) is a flame-cut file's marking point,
    // named there as one the NC1 lacks; on every other sheet every row names
    // it.
    using dxf::entities::LwVertex;
    using listy::PeroVykresu;
    const auto g = [](double x) { return base::py::qfmt_g(x); };
    const struct {
        const char* meno;
        std::function<void(dxf::entities::BaseLayout&, double, double, const dxf::entities::AttrList&)> pridaj;
        const char* co;
        bool bodka = false;  // a dot, else nothing drawn at all
    } prvky[] = {
        {"kruh",
         [](auto& b, double x, double y, const auto& a) {
             b.add_circle({x, y, 0}, 0.0, a);
         },
         "kružnica r 0 (x %1, y %2)"},
        {"oblk",
         [](auto& b, double x, double y, const auto& a) {
             b.add_arc({x, y, 0}, 0.0, 0, 90, a);
         },
         "oblúk r 0 (x %1, y %2)"},
        {"prazdna", [](auto& b, double, double, const auto& a) { b.add_lwpolyline({}, false, a); },
         "lomená čiara bez vrcholov"},
        {"ciara",
         [](auto& b, double x, double y, const auto& a) {
             b.add_line({x, y, 0}, {x, y, 0}, a);
         },
         "úsečka dĺžky 0 (x %1, y %2)", true},
        {"poly3",
         [](auto& b, double x, double y, const auto& a) {
             b.add_lwpolyline({LwVertex{x, y}, LwVertex{x, y}, LwVertex{x, y}}, true, a);
         },
         "lomená čiara v jednom bode (x %1, y %2)", true},
        {"point",
         [](auto& b, double x, double y, const auto& a) {
             b.new_entity("POINT", a)->dxf().set("location", dxf::tags::Value(dxf::tags::Vec3{x, y, 0}));
         },
         "bod (POINT) (x %1, y %2)", true},
    };
    const PeroVykresu pera[] = {PeroVykresu{u"0"_s}, listy::HRANA};

    const std::map<QString, std::vector<ListCitacky>> listy_citaciek = listy_kazdej_citacky();
    const QString koren = priecinok().filePath(u"bez_rozmeru"_s);
    QDir(koren).removeRecursively();
    struct Beh2 {
        QString meno;
        const ListCitacky* lc;
        QString co;
        bool bodka, vypalok;
    };
    std::vector<Beh2> behy;
    const auto pridaj = [&](const ListCitacky& lc, const QString& meno, const auto& p, const PeroVykresu& pero,
                            double x, double y, bool vypalok) {
        const QString d = QDir(koren).filePath(u"listy/"_s + meno);
        QDir().mkpath(d);
        lc.uloz(QDir(d).filePath(meno + u".dxf"_s), [&](VzorkaVykresu&, dxf::entities::BaseLayout& b) {
            p.pridaj(b, x, y, VzorkaVykresu::atributy(pero));
        });
        behy.push_back({meno, &lc, base::to_q(p.co).arg(g(x), g(y)), p.bodka, vypalok});
    };
    for (const drawing::prevod::CitackaVykresu& c : drawing::prevod::citacky_vykresu(order::uplne_citacky())) {
        const auto it = listy_citaciek.find(c.meno);
        ASSERT_TRUE(it != listy_citaciek.end()) << "no sheet of reader " << c.meno.toStdString();
        for (const ListCitacky& lc : it->second) {
            const bool vypalok = std::string(lc.meno) == "V" || std::string(lc.meno) == "Vbloku";
            for (const auto& p : prvky)
                for (size_t i = 0; i < (vypalok ? 1u : std::size(pera)); ++i)
                    pridaj(lc, base::to_q(lc.meno) + base::to_q(p.meno) + QString::number(i), p, pera[i], lc.kde.first,
                           lc.kde.second, vypalok);
            // Inside the flame-cut plate 200 × 100, at its middle.
            if (vypalok) pridaj(lc, base::to_q(lc.meno) + u"stred"_s, prvky[0], pera[0], 100, 50, true);
        }
    }
    const QString out = QDir(koren).filePath(u"out"_s);
    const dxf2nc1_beh::Beh beh = dxf2nc1_beh::spusti({u"-o"_s, out, QDir(koren).filePath(u"listy"_s)});
    const Report rep = dxf2nc1_beh::report(out);
    for (const Beh2& x : behy) {
        SCOPED_TRACE(x.meno.toStdString());
        Beh1 b{beh, {rep.stlpce, {}}, out};
        for (const Riadok& r : rep.riadky)
            if (r.at(u"file"_s).endsWith(u"/"_s + x.meno + u".dxf"_s)) b.rep.riadky.push_back(r);
        const std::vector<Diel> diely = x.lc->diely(x.meno);
        for (const Diel& d : diely) napisany(b, d);
        if (x.bodka) {
            // A flame-cut file's mark; elsewhere the rows whose views hold
            // it name it (a thick one may stand as a view of its own, a
            // manual row naming its place).
            if (x.vypalok)
                for (const Riadok& r : b.rep.riadky)
                    EXPECT_TRUE(r.at(u"info"_s).contains(u"výpalok má 1 bodov na označenie bez priemeru"_s)) << spoj(b);
            else
                EXPECT_TRUE(std::any_of(b.rep.riadky.begin(), b.rep.riadky.end(), [&](const Riadok& r) {
                    return r.at(u"varovania"_s).contains(u"je bod: "_s + x.co);
                })) << spoj(b);
            continue;
        }
        EXPECT_EQ(b.rep.riadky.size(), diely.size() + (x.lc->vlastny_rucny ? 1 : 0)) << spoj(b);
        const QString co = u"prvok bez rozmeru, ktorý nekreslí nič: "_s + x.co;
        for (const Riadok& r : b.rep.riadky)
            EXPECT_TRUE(r.at(u"varovania"_s).contains(co)) << co.toStdString() << "\n" << spoj(b);
    }
}

TEST(Dxf2nc1UcetListu, AFlameCutFilesDrawingAidsAreNamedByWhatTheyAre) {
    // The flame-cut plate 200 × 100 (four holes Ø18) without line weights,
    // with a drawing aid: a pitch circle r 40 at its middle in a centre line
    // type, given itself or by its layer, or a symmetry axis on a layer of
    // axes, is no cut edge: the plate read without it (never with a Ø80
    // hole), the aid named. A circle in a hidden line type may be an edge of
    // the far side: not read as a flame-cut file, the drawing manual naming
    // what it is. A fill (a hatched disc where no circle is drawn), a mesh
    // of faces or an attribute's definition stating another count is no
    // item a flame-cut file holds, nor is a reference to a block the file
    // does not define: the plate manual naming it, never a reason that names
    // none.
    using dxf::tags::Value;
    const struct {
        const char* meno;
        std::function<void(List&)> pridaj;
        const char* menuje;
        bool os;  // a centre line or axis: read without it
    } pripady[] = {
        {"typ",
         [](List& l) {
             l.m().add_circle({100, 50, 0}, 40, {{"linetype", Value(u"CENTER"_s)}});
         },
         "kružnica r 40 so stredom x 100, y 50", true},
        {"vrstva",
         [](List& l) {
             l.v.doc().layers().add(u"MITTELLINIEN"_s, {{"linetype", Value(u"CENTER"_s)}});
             l.v.kruh(l.m(), 100, 50, 40, u"MITTELLINIEN"_s);
         },
         "kružnica r 40 so stredom x 100, y 50", true},
        {"os", [](List& l) { l.v.ciara(l.m(), -20, 50, 220, 50, u"ACHSEN"_s); }, "čiara x -20, y 50 – x 220, y 50",
         true},
        // A construction line (XLINE, RAY) draws no edge either.
        {"xline",
         [](List& l) {
             l.m().new_entity("XLINE", {{"start", Value(dxf::tags::Vec3{0, 50, 0})},
                                        {"unit_vector", Value(dxf::tags::Vec3{1, 0, 0})}});
         },
         "konštrukčná čiara (XLINE) v hladine „0“", true},
        {"ray",
         [](List& l) {
             l.m().new_entity("RAY", {{"start", Value(dxf::tags::Vec3{100, 0, 0})},
                                      {"unit_vector", Value(dxf::tags::Vec3{0, 1, 0})}});
         },
         "konštrukčná čiara (RAY) v hladine „0“", true},
        {"skryta",
         [](List& l) {
             l.m().add_circle({100, 50, 0}, 40, {{"linetype", Value(u"HIDDEN"_s)}});
         },
         "kružnica r 40 so stredom x 100, y 50 v type čiary „HIDDEN“", false},
        {"srafa",
         [](List& l) {
             l.v.vypln(l.m(), {VzorkaVykresu::cesta_vrcholov({{91, 50, 1}, {109, 50, 1}})});
         },
         "šrafa (HATCH) v hladine „0“", false},
        {"attdef",
         [](List& l) {
             l.m().new_entity("ATTDEF", {{"tag", Value(u"QTY"_s)},
                                         {"text", Value(u"Qty: 7"_s)},
                                         {"insert", Value(dxf::tags::Vec3{50, 70, 0})},
                                         {"height", Value(5.0)}});
         },
         "definícia atribútu (ATTDEF) „QTY“ s textom „Qty: 7“", false},
        {"siet", [](List& l) { l.m().new_entity("MESH", {}); }, "sieť plôch (MESH) v hladine „0“", false},
        // A reference to a block the file does not define draws nothing the
        // reading sees: named by its block's name.
        {"blok",
         [](List& l) {
             l.m().new_entity("INSERT",
                              {{"name", Value(u"NOT_DEFINED"_s)}, {"insert", Value(dxf::tags::Vec3{300, 0, 0})}});
         },
         "vloženie nedefinovaného bloku „NOT_DEFINED“ v hladine „0“", false},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.meno);
        List l = listy::vypalok(u"Qty: 2x"_s);
        p.pridaj(l);
        const QString meno = u"pomocne"_s + base::to_q(p.meno);
        const Beh1 b = preved(l, meno);
        if (p.os) {
            EXPECT_EQ(b.beh.kod, 0) << spoj(b);
            ASSERT_EQ(b.rep.riadky.size(), 1u) << spoj(b);
            napisany(b, vypalok_diel(meno, 2));
            EXPECT_TRUE(b.rep.riadky.front()
                            .at(u"varovania"_s)
                            .contains(u"osi a stredové čiary výkresu ("_s + base::to_q(p.menuje)))
                << spoj(b);
            continue;
        }
        EXPECT_EQ(b.beh.kod, 1);
        EXPECT_TRUE(menuje(b, base::to_q(p.menuje))) << spoj(b);
        for (const Riadok& r : b.rep.riadky) EXPECT_EQ(r.at(u"nc1"_s), QString()) << spoj(b);
    }
}

TEST(Dxf2nc1UcetListu, AFlameCutPlateDrawnFilledIsReadAndAPartialFillIsNamed) {
    // The flame-cut plate 200 × 100 (four holes Ø18) with a solid hatch:
    // bounded by the plate's outline, alone or with its holes as islands,
    // it draws the plate filled — the plate written as drawn, the fill noted;
    // bounded by half the plate or by the outline and a disc where no hole
    // is drawn, it marks what the file does not state — the plate manual
    // naming it.
    using V = VzorkaVykresu;
    const auto obrys = V::cesta_vrcholov({{0, 0, 0}, {200, 0, 0}, {200, 100, 0}, {0, 100, 0}});
    std::vector<dxf::tools::BoundaryPath> diery;
    for (const auto& [x, y] : {std::pair{20.0, 20.0}, {180.0, 20.0}, {20.0, 80.0}, {180.0, 80.0}})
        diery.push_back(V::cesta_vrcholov({{x - 9, y, 1}, {x + 9, y, 1}}));
    const struct {
        const char* meno;
        std::vector<dxf::tools::BoundaryPath> cesty;
        bool vypln;  // the plate's fill: written
    } pripady[] = {
        {"obrys", {obrys}, true},
        {"s_dierami", {obrys, diery[0], diery[1], diery[2], diery[3]}, true},
        {"polovica", {V::cesta_vrcholov({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}})}, false},
        {"s_kotucom", {obrys, V::cesta_vrcholov({{91, 50, 1}, {109, 50, 1}})}, false},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        List l = listy::vypalok(u"Qty: 2x"_s);
        l.v.vypln(l.m(), c.cesty);
        const QString meno = u"vyplneny"_s + base::to_q(c.meno);
        const Beh1 b = preved(l, meno);
        if (c.vypln) {
            EXPECT_EQ(b.beh.kod, 0) << spoj(b);
            ASSERT_EQ(b.rep.riadky.size(), 1u) << spoj(b);
            napisany(b, vypalok_diel(meno, 2));
            EXPECT_TRUE(b.rep.riadky.front().at(u"info"_s).contains(u"obrys dielu vyplnený šrafou"_s)) << spoj(b);
            continue;
        }
        EXPECT_EQ(b.beh.kod, 1) << spoj(b);
        EXPECT_TRUE(menuje(b, u"šrafa (HATCH) v hladine „0“"_s)) << spoj(b);
        for (const Riadok& r : b.rep.riadky) EXPECT_EQ(r.at(u"nc1"_s), QString()) << spoj(b);
    }
}

TEST(Dxf2nc1UcetListu, AFlameCutFileWithABlockOfOneAttributeBesideItsPlateIsReadAsDrawn) {
    // The flame-cut plate 200 × 100 drawn in the model space beside a block
    // reference whose block holds only an attribute's definition (a title
    // block's field), its attribute a grade: the plate written with that
    // grade, the record saying the blocks were exploded, never that the
    // drawing stood whole in a block.
    for (const auto& [text, akost] : {std::pair{"S235JR", "S235JR"}, {"Material: S355J2", "S355J2"}}) {
        SCOPED_TRACE(text);
        List l = listy::vypalok(u"Qty: 2x"_s);
        l.v.blok(u"TB"_s).new_entity("ATTDEF", {{"tag", dxf::tags::Value(u"MAT"_s)},
                                                {"text", dxf::tags::Value(QString())},
                                                {"insert", dxf::tags::Value(dxf::tags::Vec3{0, 0, 0})},
                                                {"height", dxf::tags::Value(5.0)}});
        l.m().add_blockref(u"TB"_s, {300, 0, 0})->add_attrib(u"MAT"_s, base::to_q(text), {300, 0, 0});
        const QString meno = u"atribut"_s + base::to_q(akost);
        const Beh1 b = preved(l, meno);
        EXPECT_EQ(b.beh.kod, 0) << spoj(b);
        ASSERT_EQ(b.rep.riadky.size(), 1u) << spoj(b);
        napisany(b, vypalok_diel(meno, 2));
        const Riadok& r = b.rep.riadky.front();
        EXPECT_TRUE(r.at(u"info"_s).contains(u"kresba dielu mimo blokov, vo výkrese aj vložené bloky (TB)"_s))
            << spoj(b);
        EXPECT_FALSE(r.at(u"info"_s).contains(u"kresba celá v bloku"_s)) << spoj(b);
        QFile f(QDir(b.out).filePath(r.at(u"nc1"_s)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(nc1::parse_text(QString::fromUtf8(f.readAll())).header.grade, base::to_q(akost));
    }
}

TEST(Dxf2nc1UcetListu, AFlameCutFilesTitleBlockAttributesAreReadByTheirTags) {
    // The flame-cut plate 200 × 100 "Profil: PL8" beside a title block whose
    // attributes state its count under the tag QTY and one field more: a
    // mark under a mark's tag is the part's mark; the drawer, the date or
    // the sheet is a title-block field the record names, never the part's
    // mark (the plate keeps the file's name); exit 0, count 2 either way.
    // A field of another tag that writes a mark's or a count's caption
    // before its value states that figure, read whole: "Pos. 77" is the
    // mark, "Pos. 12 13" and "Qty 2 3" state none, the plate manual naming
    // them, as the same line written as a text would.
    const struct {
        const char* tag;
        const char* text;
        const char* znacka;  // the part's mark; empty: the file's name
        const char* pole;    // the field the record names
        bool rucne = false;  // the plate manual, its row naming the field
    } pripady[] = {
        {"POS", "77", "77", ""},
        {"GEZEICHNET", "Müller", "", "GEZEICHNET: Müller"},
        {"DATUM", "12.03.2024", "", "DATUM: 12.03.2024"},
        {"BLATT", "1", "", "BLATT: 1"},
        {"TXT", "Pos. 77", "77", ""},
        {"TXT", "Pos. 12 13", "", "Pos. 12 13", true},
        {"TXT", "Qty 2 3", "", "Qty 2 3", true},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.tag);
        List l = vypalok(QStringList{u"Profil: PL8"_s});
        dxf::entities::BaseLayout& tb = l.v.blok(u"TB"_s);
        for (const char* tag : {"QTY", c.tag})
            tb.new_entity("ATTDEF", {{"tag", dxf::tags::Value(base::to_q(tag))},
                                     {"text", dxf::tags::Value(QString())},
                                     {"insert", dxf::tags::Value(dxf::tags::Vec3{0, 0, 0})},
                                     {"height", dxf::tags::Value(5.0)}});
        dxf::entities::Insert* i = l.m().add_blockref(u"TB"_s, {300, 0, 0});
        i->add_attrib(u"QTY"_s, u"2"_s, {300, 0, 0});
        i->add_attrib(base::to_q(c.tag), base::to_q(c.text), {300, 10, 0});
        const QString meno = u"ramik"_s + base::to_q(c.tag) + QString::number(&c - pripady);
        const Beh1 b = preved(l, meno);
        EXPECT_EQ(b.beh.kod, c.rucne ? 1 : 0) << spoj(b);
        ASSERT_EQ(b.rep.riadky.size(), 1u) << spoj(b);
        if (c.rucne) {
            EXPECT_TRUE(rucny_riadok(b)) << spoj(b);
            EXPECT_TRUE(menuje(b, base::to_q(c.pole))) << spoj(b);
            continue;
        }
        napisany(b, vypalok_diel(*c.znacka ? base::to_q(c.znacka) : meno, 2));
        if (*c.pole)
            EXPECT_TRUE(b.rep.riadky.front().at(u"info"_s).contains(u"„"_s + base::to_q(c.pole) + u"“"_s)) << spoj(b);
    }
}

TEST(Dxf2nc1UcetListu, WhatNoReadingTookBesideASinglePlateOrOnABocadSheetIsNamed) {
    // The framed plate 12 (300 × 200 at 1:10) beside a closed rectangle of
    // edge lines 12 × 6, shorter than half the part: a detail or a section
    // where a text at it names it (its name, its section mark, its scale),
    // else drawn beside the part and named. A Bocad sheet without its
    // assembly's parts list beside a thin outline and circle loose in the
    // model space (an export places only blocks there), and a plate on a
    // drawing the Bocad export marked beside a thin ellipse on the export's
    // layer of part views: named whatever their weight.
    using Pridaj = std::function<void(VzorkaVykresu&, dxf::entities::BaseLayout&)>;
    auto obdlznik = [](double x, double y, const char* text = nullptr, double ty = 0) {
        return [=](VzorkaVykresu& v, dxf::entities::BaseLayout& b) {
            for (const auto& [a, c, d, e] : std::vector<std::array<double, 4>>{
                     {x, y, x + 12, y}, {x + 12, y, x + 12, y + 6}, {x + 12, y + 6, x, y + 6}, {x, y + 6, x, y}})
                v.ciara_perom(b, a, c, d, e, listy::HRANA);
            if (text) v.text_perom(b, base::to_q(text), x, ty, 2.5);
        };
    };
    // A closed outline 30 × 6 (the part's own length, 300 at 1:10) in edge
    // lines or as one closed polyline, far from the part, nothing at it.
    auto dlhy = [](double x, double y, bool lomena) {
        return [=](VzorkaVykresu& v, dxf::entities::BaseLayout& b) {
            if (lomena) {
                v.lwpoly(b, {{x, y}, {x + 30, y}, {x + 30, y + 6}, {x, y + 6}}, true, listy::HRANA);
                return;
            }
            for (const auto& [a, c, d, e] : std::vector<std::array<double, 4>>{
                     {x, y, x + 30, y}, {x + 30, y, x + 30, y + 6}, {x + 30, y + 6, x, y + 6}, {x, y + 6, x, y}})
                v.ciara_perom(b, a, c, d, e, listy::HRANA);
        };
    };
    // The plate in its frame, or without it (its view, dimensions and texts alone).
    auto ramik = [](const Pridaj& p, bool s_ramikom = true) -> std::function<void(const QString&)> {
        return [p, s_ramikom](const QString& cesta) {
            List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s);
            if (!s_ramikom) {
                l = List();
                l.obdlznik(0, 0, 30, 20);
                l.kruh(5, 5, 0.9);
                l.kota(0, 30, 0, -10, 10.0);
                l.v.kota(l.m(), {-10, 10, 0}, {0, 0, 0}, {0, 20, 0}, 90.0, u"<>"_s,
                         {{"dimlfac", dxf::tags::Value(10.0)}});
                for (const auto& [t, y] :
                     {std::pair{u"Pos. 12"_s, -60.0}, {u"PL10*200"_s, -70.0}, {u"1:10"_s, -80.0}, {u"QTY: 2"_s, -90.0}})
                    l.text(t, 200, y, 3.5);
            }
            p(l.v, l.v.model());
            l.uloz(cesta);
        };
    };
    const struct {
        const char* meno;
        std::function<void(const QString&)> uloz;
        std::vector<Diel> diely;
        const char* menuje;  // what the manual row names; none: exit 0, the parts alone
    } pripady[] = {
        {"obdlznik", ramik(obdlznik(250, 150)), {ramik_diel(2)}, "uzavretý obrys x 250…262, y 150…156"},
        {"daleko", ramik(obdlznik(2500, 2500), false), {ramik_diel(2)}, "uzavretý obrys x 2500…2512, y 2500…2506"},
        {"blizko", ramik(obdlznik(60, 0), false), {ramik_diel(2)}, "uzavretý obrys x 60…72, y 0…6"},
        // An outline of the part's length drawn apart from it (no view of the
        // part shares its width or height), nothing measuring it: the part
        // is read from its own views, the outline named beside it.
        {"daleko_dlhy",
         ramik(dlhy(2500, 2500, false), false),
         {ramik_diel(2)},
         "uzavretý obrys x 2500…2530, y 2500…2506"},
        {"daleko_lomena",
         ramik(dlhy(2500, 2500, true), false),
         {ramik_diel(2)},
         "uzavretý obrys x 2500…2530, y 2500…2506"},
        // A flame-cut file with a second outline and no text at it: the
        // described plate is the file's part, the outline named.
        {"vypalok_obrys",
         [](const QString& cesta) {
             List l = vypalok({u"Qty: 2"_s, u"Thickness: 10"_s});
             l.v.lwpoly(l.m(), {{3000, 3000}, {3300, 3000}, {3300, 3060}, {3000, 3060}}, true,
                        drawing::testsupport::PeroVykresu{u"0"_s});
             l.uloz(cesta);
         },
         {{u"vypalok_obrys"_s, 2, 200, 100, 10, {{20, 20, 18}, {180, 20, 18}, {20, 80, 18}, {180, 80, 18}}}},
         "uzavretý obrys x 3000…3300, y 3000…3060"},
        {"blizko_rez", ramik(obdlznik(60, 0, "B-B", 8), false), {ramik_diel(2)}, nullptr},
        {"detail", ramik(obdlznik(250, 150, "Detail A", 160)), {ramik_diel(2)}, nullptr},
        {"rez", ramik(obdlznik(250, 150, "A-A", 145)), {ramik_diel(2)}, nullptr},
        {"bocad",
         [](const QString& cesta) {
             bocadtest::HarokBocad h;
             h.poly(h.blok(u"3_Teile"_s), {{0, 0}, {300, 0}, {300, 200}, {0, 200}, {0, 0}});
             h.text(h.blok(u"97_Rahmen"_s), u"Pos."_s, 0, 0);
             h.v.lwpoly(h.v.model(), {{2000, 2000}, {2300, 2000}, {2300, 2060}, {2000, 2060}}, true);
             h.v.kruh(h.v.model(), 2500, 2030, 11);
             h.v.uloz(cesta);
         },
         {},
         "uzavretý obrys x 2000…2300, y 2000…2060; kružnica r 11 so stredom x 2500, y 2030"},
        {"bocad_plech",
         [](const QString& cesta) {
             List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s);
             l.v.doc().appids().add(u"BOCAD_DwgExport"_s);
             l.v.vrstvy({u"3_Teile"_s});
             dxf::entities::AttrList a = VzorkaVykresu::vrstva(u"3_Teile"_s);
             a.push_back({"center", dxf::tags::Value(dxf::tags::Vec3{2500, 2500, 0})});
             a.push_back({"major_axis", dxf::tags::Value(dxf::tags::Vec3{40, 0, 0})});
             a.push_back({"ratio", dxf::tags::Value(0.5)});
             a.push_back({"end_param", dxf::tags::Value(2 * std::numbers::pi)});
             l.m().new_entity("ELLIPSE", a);
             l.uloz(cesta);
         },
         {ramik_diel(2)},
         "uzavretá elipsa x 2460…2540, y 2480…2520"},
    };
    const QString koren = priecinok().filePath(u"nevzate_vedla"_s);
    QDir(koren).removeRecursively();
    for (const auto& c : pripady) {
        const QString d = QDir(koren).filePath(u"listy/"_s + base::to_q(c.meno));
        QDir().mkpath(d);
        c.uloz(QDir(d).filePath(base::to_q(c.meno) + u".dxf"_s));
    }
    const QString out = QDir(koren).filePath(u"out"_s);
    const dxf2nc1_beh::Beh beh = dxf2nc1_beh::spusti({u"-o"_s, out, QDir(koren).filePath(u"listy"_s)});
    const Report rep = dxf2nc1_beh::report(out);
    EXPECT_EQ(beh.kod, 1);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        Beh1 b{beh, {rep.stlpce, {}}, out};
        for (const Riadok& r : rep.riadky)
            if (r.at(u"file"_s).endsWith(u"/"_s + base::to_q(c.meno) + u".dxf"_s)) b.rep.riadky.push_back(r);
        for (const Diel& x : c.diely) napisany(b, x);
        if (!c.menuje) {
            EXPECT_EQ(b.rep.riadky.size(), c.diely.size()) << spoj(b);
            continue;
        }
        EXPECT_TRUE(menuje(b, base::to_q(c.menuje))) << spoj(b);
    }
}

TEST(Dxf2nc1UcetListu, APartsTableWithoutADrawingHasItsRowsNamed) {
    // A drawing of a parts table alone (rows 905 and 906), no line drawn:
    // no reader takes it, and its one manual row names both positions.
    List l;
    tabulka_905(l.m(), 0, 0);
    const char* riadok[] = {"906", "PL10*120", "4", "S235JR", "300"};
    const double dx[] = {0, 20, 50, 65, 85};
    for (int i = 0; i < 5; ++i)
        l.m().add_text(base::to_q(riadok[i]), {{"insert", dxf::tags::Vec3{dx[i], -10, 0}}, {"height", 2.5}});
    const Beh1 b = preved(l, u"len_tabulka"_s);
    EXPECT_EQ(b.beh.kod, 1);
    ASSERT_EQ(b.rep.riadky.size(), 1u) << spoj(b);
    EXPECT_TRUE(menuje(b, u"pozície „905“, „906“"_s)) << spoj(b);
    EXPECT_TRUE(dxf2nc1_beh::nc1_subory(b.out).isEmpty());
}

TEST(Dxf2nc1UcetListu, AnOrphanOnALabelSheetIsNamed) {
    // Left of the label sheet's three plates, one item of a label's or a
    // figure's shape that no label takes: a count as a text, a multi-line
    // text, a block's attribute, a multileader's or a leader's text, a
    // position, a plate's designation, a dimension of nothing (drawn without
    // its block), a label's own count written again on its own, or a part's
    // mark written again apart from its label. A manual row names it, exit 1,
    // every plate written.
    const struct {
        const char* meno;
        std::function<void(List&)> pridaj;
        const char* menuje;
    } pripady[] = {
        {"text", [](List& l) { l.text(u"12x"_s, -2000, -300); }, "text „12x“"},
        {"text17", [](List& l) { l.v.text_perom(l.m(), u"17x"_s, -2000, -300, 2.5); }, "text „17x“"},
        {"mtext",
         [](List& l) {
             l.m().add_mtext(u"12x"_s, {{"insert", dxf::tags::Vec3{-2000, -300, 0}}, {"char_height", 2.5}});
         },
         "text „12x“"},
        {"atribut",
         [](List& l) {
             l.v.blok(u"POZNAMKA"_s);
             l.v.vloz_na(l.m(), u"POZNAMKA"_s, -2000, -300)->add_attrib(u"POCET"_s, u"12x"_s, {-2000, -300, 0});
         },
         "text „12x“"},
        {"atribut_vnoreny",
         [](List& l) {
             l.v.blok(u"POZNAMKA"_s);
             l.v.vloz_na(l.v.blok(u"RAMIK"_s), u"POZNAMKA"_s, -2000, -300)
                 ->add_attrib(u"POCET"_s, u"12x"_s, {-2000, -300, 0});
             l.v.vloz_na(l.m(), u"RAMIK"_s, 0, 0);
         },
         "text „12x“"},
        // A cell of a stored table (ACAD_TABLE): a text where the table places it.
        {"acadtable",
         [](List& l) {
             l.v.tabulka(l.m(), u"*T1"_s, -2010, -295);
             l.v.text_perom(l.v.blok(u"*T1"_s), u"12x"_s, 10, -5, 2.5);
         },
         "text „12x“ (x -2000, y -300)"},
        {"pozicia", [](List& l) { l.text(u"Pos. 905"_s, -2000, -300); }, "text „Pos. 905“"},
        {"plech", [](List& l) { l.text(u"PL12*150-250"_s, -2000, -300); }, "text „PL12*150-250“"},
        // A request for mirrored pieces that no label's line holds.
        {"spiegelbildlich", [](List& l) { l.text(u"2x spiegelbildlich"_s, -2000, -300); }, "text „2x spiegelbildlich“"},
        {"gespiegelt", [](List& l) { l.text(u"2x gespiegelt"_s, -2000, -300); }, "text „2x gespiegelt“"},
        {"mirrored",
         [](List& l) {
             l.m().add_mtext(u"2x mirrored"_s, {{"insert", dxf::tags::Vec3{-2000, -300, 0}}, {"char_height", 2.5}});
         },
         "text „2x mirrored“"},
        {"zrkadlovo", [](List& l) { l.text(u"+ 2x zrkadlovo"_s, -2000, -300); }, "text „+ 2x zrkadlovo“"},
        {"spiegelverkehrt", [](List& l) { l.text(u"2x spiegelverkehrt"_s, -2000, -300); }, "text „2x spiegelverkehrt“"},
        {"kota",
         [](List& l) {
             l.v.kota(l.m(), {-1950, -330, 0}, {-2000, -300, 0}, {-1900, -300, 0});
         },
         "kóta"},
        // The count in a multileader's text, in a leader's note, in a text
        // of a multileader's block and as the value it gives the block's
        // attribute.
        {"odkaz", [](List& l) { odkaz(l.m(), u"12x"_s, -2000, -300); }, "text „12x“"},
        {"vodiaca", [](List& l) { vodiaca(l.m(), u"12x"_s, -2000, -300); }, "text „12x“"},
        {"odkaz_blok_text",
         [](List& l) {
             l.v.text_na(l.v.blok(u"POZNAMKA"_s), u"12x"_s, 0, 0);
             odkaz_bloku(l.v, l.m(), u"POZNAMKA"_s, {}, -2000, -300);
         },
         "text „12x“"},
        {"odkaz_blok_atribut",
         [](List& l) {
             s_definiciou(l.v, u"POZNAMKA"_s, u"POCET"_s);
             odkaz_bloku(l.v, l.m(), u"POZNAMKA"_s, {{u"POCET"_s, u"12x"_s}}, -2000, -300);
         },
         "text „12x“"},
        // 103's count "3x" written again on its own right of the labels, in
        // a multileader or a text: the label's count was read from the label.
        {"odkaz_opakovany", [](List& l) { odkaz(l.m(), u"3x"_s, 330, -30); }, "text „3x“"},
        {"text_opakovany", [](List& l) { l.text(u"3x"_s, 330, -30); }, "text „3x“"},
        // A part's mark written alone a second time, its label's mark
        // beside its label: far away, or below the parts.
        {"znacka_dvakrat", [](List& l) { l.text(u"102"_s, -2000, -300); }, "text „102“ (x -2000, y -300)"},
        {"znacka_pod_dielmi", [](List& l) { l.text(u"102"_s, 40, -150); }, "text „102“ (x 40, y -150)"},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l = stitkovy_list(STITKY());
        c.pridaj(l);
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"osirotene"_s);
    EXPECT_EQ(b.begin()->second.beh.kod, 1);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        EXPECT_TRUE(menuje(r, base::to_q(c.menuje))) << spoj(r);
        for (const Diel& x : stitky_diely()) napisany(r, x);
    }

    // Plate 102's label asks for 5 mirrored pieces on its own line: the
    // sheet is sound, 102 written 10 times. The same request written once
    // more apart from every label is no label's (the label quotes its own
    // within its text): named, 102 still 10.
    std::vector<Stitok> so_zrkadlom = STITKY();
    so_zrkadlom[1].text = u"5x P8x150-250 + 5x spiegelbildlich"_s;
    std::vector<Diel> diely = stitky_diely();
    diely[1].pocet = 10;
    const Beh1 zdravy = preved(stitkovy_list(so_zrkadlom), u"zrkadlo_stitku"_s);
    EXPECT_EQ(zdravy.beh.kod, 0) << spoj(zdravy);
    EXPECT_EQ(zdravy.rep.riadky.size(), diely.size()) << spoj(zdravy);
    for (const Diel& x : diely) napisany(zdravy, x);
    List druhy = stitkovy_list(so_zrkadlom);
    druhy.text(u"5x spiegelbildlich"_s, -2000, -300);
    const Beh1 b2 = preved(druhy, u"zrkadlo_navyse"_s);
    EXPECT_EQ(b2.beh.kod, 1) << spoj(b2);
    EXPECT_TRUE(menuje(b2, u"text „5x spiegelbildlich“"_s)) << spoj(b2);
    for (const Diel& x : diely) napisany(b2, x);
    // The request on the label's next line, over its scale line: 102's
    // mirrored pieces, the sheet sound.
    std::vector<Stitok> bez_mierky = STITKY();
    bez_mierky[1].mierka.clear();
    List riadok = stitkovy_list(bez_mierky);
    riadok.text(u"+ 5x spiegelbildlich"_s, 100, -4);
    riadok.text(u"1:10 S235JR"_s, 100, -8);
    const Beh1 b3 = preved(riadok, u"zrkadlo_pod_stitkom"_s);
    EXPECT_EQ(b3.beh.kod, 0) << spoj(b3);
    EXPECT_EQ(b3.rep.riadky.size(), diely.size()) << spoj(b3);
    for (const Diel& x : diely) napisany(b3, x);
}

TEST(Dxf2nc1UcetListu, ALabelDrawnAsAMultileaderOrALeadersNoteIsReadAsTheSameTextOrNamed) {
    // The label sheet of plates 101, 102 and 103, 102's label "5x P8x150-250"
    // drawn where its text stands as a multileader's text, as a leader's
    // note or as the value a multileader gives its block's attribute: the
    // label as the text states it, every plate written as the sheet states
    // it, nothing else.
    const QString stitok = STITKY()[1].text;
    const struct {
        const char* meno;
        std::function<void(List&)> pridaj;
        bool cita;
    } pripady[] = {
        // Its first line's baseline on the label line (the text hangs from its top left).
        {"odkaz", [&](List& l) { odkaz(l.m(), stitok, 100, 2.5); }, true},
        {"vodiaca", [&](List& l) { vodiaca(l.m(), stitok, 100, 2.5); }, true},
        {"odkaz_blok",
         [&](List& l) {
             s_definiciou(l.v, u"STITOK"_s, u"STITOK"_s);
             odkaz_bloku(l.v, l.m(), u"STITOK"_s, {{u"STITOK"_s, stitok}}, 100, 0);
         },
         true},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l = stitkovy_list(STITKY());
        for (dxf::entities::Entity* e : l.m().snapshot())
            if (e->type() == dxf::entities::TypeId::Text && e->dxf().get_str("text") == stitok) l.m().delete_entity(e);
        c.pridaj(l);
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    // (The three sheets write the same positions in one run: its exit code
    // says so, the rows below what each sheet gave.)
    const std::map<QString, Beh1> b = d.preved(u"stitok_odkazom"_s);
    const std::vector<Diel> diely = stitky_diely();
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        napisany(r, diely[0]);
        napisany(r, diely[2]);
        if (c.cita) {
            napisany(r, diely[1]);
            EXPECT_EQ(r.rep.riadky.size(), 3u) << spoj(r);
            continue;
        }
        EXPECT_TRUE(riadky(r, u"102"_s).empty()) << spoj(r);
        EXPECT_TRUE(menuje(r, u"text „"_s + stitok + u"“"_s)) << spoj(r);
    }
}

TEST(Dxf2nc1UcetListu, ALabelSheetOfTwoLabelsOneUnreadableWritesTheOtherAndQuotesIt) {
    // The label sheet of plates 101 and 102 (1:10), 102's label written
    // otherwise: a label the readers cannot read leaves the sheet a label
    // sheet, 101 written as stated and 102 manual quoting its label; a label
    // whose blanks are thin or no-break spaces is the label, both written.
    const struct {
        const char16_t* text;
        bool cita;
    } pripady[] = {
        {u"5x P8x150-250-2", false},
        {u"5,5x P8x150-250", false},
        {u"5x P8x150-25O", false},
        {u"5x P8x150\u2009-\u2009250", true},
        {u"5x\u00a0P8x150\u202f-\u202f250", true},
    };
    const std::vector<Diel> diely = stitky_diely();
    Davka d;
    int n = 0;
    for (const auto& c : pripady) {
        std::vector<Stitok> s{STITKY()[0], STITKY()[1]};
        s[1].text = QString::fromUtf16(c.text);
        d.pridaj(u"dva"_s + QString::number(++n), stitkovy_list(s));
    }
    const std::map<QString, Beh1> b = d.preved(u"dva_stitky"_s);
    n = 0;
    for (const auto& c : pripady) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        const Beh1& r = b.at(u"dva"_s + QString::number(++n));
        napisany(r, diely[0]);
        if (c.cita) {
            napisany(r, diely[1]);
            EXPECT_EQ(r.rep.riadky.size(), 2u) << spoj(r);
            continue;
        }
        const std::vector<const Riadok*> rs = riadky(r, u"102"_s);
        ASSERT_EQ(rs.size(), 1u) << spoj(r);
        EXPECT_EQ(rs.front()->at(u"nc1"_s), QString());
        EXPECT_TRUE(menuje(r, u"štítok „"_s + text + u"“"_s)) << spoj(r);
    }
}

TEST(Dxf2nc1UcetListu, AFigureTextInAPartsViewIsHeldAgainstThePart) {
    // A count, a thickness or a plate's designation standing in 101's view
    // (2x P10x200-300), low or high in it:
    // one that states another figure than the part's leaves 101 manual
    // naming the text, one that agrees changes nothing; 102 and 103 are
    // written either way.
    const struct {
        const char* text;
        bool ine;
    } pripady[] = {
        {"4x", true},           {"5 Stk.", true}, {"Qty: 5", true}, {"t=12", true},
        {"PL12*150-250", true}, {"2x", false},    {"t=10", false},  {"PL10*200-300", false},
    };
    const std::pair<const char*, std::pair<double, double>> miesta[] = {{"v_pohlade", {0.5, -43}},
                                                                        {"v_pohlade_hore", {0.5, -16}}};
    Davka d;
    for (const auto& c : pripady)
        for (const auto& [kde, bod] : miesta) {
            List l = stitkovy_list(STITKY());
            l.text(base::to_q(c.text), bod.first, bod.second, 1.0);
            d.pridaj(base::to_q(c.text) + u"_"_s + base::to_q(kde), std::move(l));
        }
    const std::map<QString, Beh1> b = d.preved(u"text_v_pohlade"_s);
    const std::vector<Diel> diely = stitky_diely();
    for (const auto& c : pripady)
        for (const auto& [kde, bod] : miesta) {
            SCOPED_TRACE(std::string(c.text) + " " + kde);
            const Beh1& r = b.at(base::to_q(c.text) + u"_"_s + base::to_q(kde));
            if (c.ine) rucne(r, u"101"_s, 2, u"„"_s + base::to_q(c.text) + u"“"_s);
            else
                napisany(r, diely[0]);
            napisany(r, diely[1]);
            napisany(r, diely[2]);
        }
}

TEST(Dxf2nc1UcetListu, AFigureTextByAPartOrOnItsSheetIsHeldAgainstThePartInEveryReader) {
    // Each reader's sound sheet with one text added that states a figure of
    // its first part: its count, its thickness or its grade, standing in the
    // part's view or under its label (heading, cell, title block), or, as a
    // caption of the whole sheet away from every part, a thickness or a
    // grade. A text that agrees is the part's: exit 0, every part exactly as
    // the sheet states it. One that states another figure leaves the part
    // manual naming the text (a note of the sheet every part whose figure it
    // is not), exit 1, every other part written.
    using Bod = std::pair<double, double>;
    struct Miesta {
        Bod v_pohlade;
        std::optional<Bod> pod_stitkom;
        std::optional<Bod> mimo;      // clear of every part
        std::vector<QString> akosti;  // each part's grade, empty: none
        // The reader takes a grade written by the part as its grade (a
        // single part's sheet, whose every text is the part's; a headed
        // plate's field).
        bool akost_textom = false;
        bool plech = true;  // the parts are plates: a thickness is theirs
        // The count of a part whose sheet states two (a flame-cut file reads
        // every text as a caption of its plate: none of them holds).
        std::optional<int> pocet_pri_dvoch{};
        // The reader takes a captioned count in the part's field as the
        // part's count ("Qty: 7" in a headed plate's view).
        bool pocet_textom = false;
    };
    const std::map<std::string, Miesta> miesta{
        {"stitky", {{4, -38}, Bod{12, -9}, Bod{600, 300}, {u"S235JR"_s, u"S235JR"_s, u"S235JR"_s}}},
        {"nadpisy", {{200, -150}, Bod{100, 5}, Bod{0, 500}, {{}, {}, {}}, true, true, std::nullopt, true}},
        {"ADV", {{80, -95}, Bod{150, 0}, Bod{0, 400}, {u"S355J2"_s, u"S355J2"_s, u"S355J2"_s}}},
        {"ramik", {{20, 12}, std::nullopt, std::nullopt, {{}}, true}},
        {"V", {{120, 70}, std::nullopt, std::nullopt, {{}}, true, true, 0}},
        {"hicad", {{1250, 530}, std::nullopt, std::nullopt, {{}}}},
        {"tekla", {{130, 104}, std::nullopt, Bod{-500, 500}, {u"S235JR"_s}}},
        {"dwg", {{130, 104}, std::nullopt, Bod{-500, 500}, {u"S235JR"_s}}},
        {"bocad", {{250, 110}, std::nullopt, Bod{-500, 600}, {u"S355J2"_s, u"S355J2"_s}, false, false}},
    };
    const auto g = [](double x) { return base::py::qfmt_g(x); };
    struct Pripad {
        QString meno, text;
        const ListCitacky* lc;
        std::pair<double, double> bod;
        std::vector<size_t> rucne;   // the parts the text leaves manual
        std::optional<int> pocet{};  // their count in the manual row, where not the part's
    };
    std::vector<Pripad> zhodne, ine;
    const std::map<QString, std::vector<ListCitacky>> listy = listy_kazdej_citacky();
    size_t pokryte = 0;
    for (const auto& [citacka, lcs] : listy)
        for (const ListCitacky& lc : lcs) {
            const auto it = miesta.find(lc.meno);
            if (it == miesta.end()) continue;
            ++pokryte;
            const Miesta& m = it->second;
            const std::vector<Diel> diely = lc.diely(u"x"_s);
            const Diel& d = diely.front();
            const QString akost = m.akosti.front();
            const auto pridaj = [&](std::vector<Pripad>& kam, const char* druh, const QString& text,
                                    std::pair<double, double> bod, std::vector<size_t> rucne,
                                    std::optional<int> pocet = std::nullopt) {
                // No "_" in the name: a sheet's number, its parts' marks' stem, is its name up to one.
                kam.push_back({base::to_q(lc.meno) + base::to_q(druh) + QString::number(kam.size()), text, &lc, bod,
                               std::move(rucne), pocet});
            };
            std::vector<std::pair<const char*, Bod>> body{{"v", m.v_pohlade}};
            if (m.pod_stitkom) body.emplace_back("pod", *m.pod_stitkom);
            for (const auto& [kde, bod] : body) {
                pridaj(zhodne, kde, QString::number(d.pocet) + u"x"_s, bod, {});
                if (m.plech) pridaj(zhodne, kde, u"t="_s + g(d.t), bod, {});
                if (!akost.isEmpty()) pridaj(zhodne, kde, akost, bod, {});
                pridaj(ine, kde, QString::number(d.pocet + 5) + u"x"_s, bod, {0}, m.pocet_pri_dvoch);
                if (!m.pocet_textom)
                    pridaj(ine, kde, u"Qty: "_s + QString::number(d.pocet + 5), bod, {0}, m.pocet_pri_dvoch);
                if (m.plech) pridaj(ine, kde, u"Blech t="_s + g(d.t + 5), bod, {0});
                if (!m.akost_textom) pridaj(ine, kde, u"S275JR"_s, bod, {0});
            }
            if (!m.mimo) continue;
            // A caption of the whole sheet: every part it would cover.
            std::vector<size_t> ina_hrubka, vsetky;
            for (size_t i = 0; i < diely.size(); ++i) {
                vsetky.push_back(i);
                if (diely[i].t != d.t) ina_hrubka.push_back(i);
            }
            if (m.plech) {
                pridaj(ina_hrubka.empty() ? zhodne : ine, "mimo", u"Blech t="_s + g(d.t), *m.mimo, ina_hrubka);
                pridaj(ine, "mimo", u"Blech t=25"_s, *m.mimo, vsetky);
            }
            if (!akost.isEmpty() && std::count(m.akosti.begin(), m.akosti.end(), akost) == qsizetype(m.akosti.size()))
                pridaj(zhodne, "mimo", u"Werkstoff: "_s + akost, *m.mimo, {});
            if (!akost.isEmpty()) pridaj(ine, "mimo", u"Werkstoff: S275JR"_s, *m.mimo, vsetky);
        }
    EXPECT_EQ(pokryte, miesta.size());

    // A run of the sheets, its exit code asserted (the sheets that agree run
    // so that no two sheets of one part mark meet: the second would end the
    // run with exit 1).
    const auto spusti = [&](const std::vector<Pripad>& pripady, const QString& nazov, int kod) {
        const QString koren = priecinok().filePath(nazov);
        QDir(koren).removeRecursively();
        for (const Pripad& p : pripady) {
            const QString d = QDir(koren).filePath(u"listy/"_s + p.meno);
            QDir().mkpath(d);
            p.lc->uloz(QDir(d).filePath(p.meno + u".dxf"_s), [&](VzorkaVykresu& v, dxf::entities::BaseLayout& b) {
                v.text_na(b, p.text, p.bod.first, p.bod.second);
            });
        }
        const QString out = QDir(koren).filePath(u"out"_s);
        const dxf2nc1_beh::Beh beh = dxf2nc1_beh::spusti({u"-o"_s, out, QDir(koren).filePath(u"listy"_s)});
        const Report rep = dxf2nc1_beh::report(out);
        EXPECT_EQ(beh.kod, kod);
        for (const Pripad& p : pripady) {
            SCOPED_TRACE((p.meno + u" „"_s + p.text + u"“"_s).toStdString());
            Beh1 b{beh, {rep.stlpce, {}}, out};
            for (const Riadok& r : rep.riadky)
                if (r.at(u"file"_s).endsWith(u"/"_s + p.meno + u".dxf"_s)) b.rep.riadky.push_back(r);
            const std::vector<Diel> diely = p.lc->diely(p.meno);
            EXPECT_EQ(b.rep.riadky.size(), diely.size()) << spoj(b);
            for (size_t i = 0; i < diely.size(); ++i)
                if (std::find(p.rucne.begin(), p.rucne.end(), i) != p.rucne.end())
                    rucne(b, diely[i].poz, p.pocet.value_or(diely[i].pocet), u"„"_s + p.text + u"“"_s);
                else
                    napisany(b, diely[i]);
        }
    };
    std::vector<std::vector<Pripad>> davky;
    std::map<QString, size_t> v_davke;  // by the sheet's first part mark
    for (const Pripad& p : zhodne) {
        const size_t k = v_davke[p.lc->diely(u"x"_s).front().poz]++;
        if (davky.size() <= k) davky.resize(k + 1);
        davky[k].push_back(p);
    }
    for (size_t k = 0; k < davky.size(); ++k) spusti(davky[k], u"figura_pri_diele_zhodna"_s + QString::number(k), 0);
    spusti(ine, u"figura_pri_diele_ina"_s, 1);
}

// ---------------------------------------------------------------------------
// One part of a sheet the readers cannot take, its neighbours sound

TEST(Dxf2nc1UcetListu, ADamagedPartOfASheetLeavesItsSoundNeighboursWritten) {
    // Sheets of three parts, one of them what its reader cannot take (or, on
    // the Advance sheet, a cell it reads whole): that part's row names it,
    // and the other two are written as stated. Each damage once spread over
    // the sheet: the line of a heading its reader could not take held as a
    // note of the sheet against every part; a cell's profile that the field
    // reads but the heading search over the view does not, which took the
    // next cells' line for a heading left over (a false row of 502 beside
    // its own, 501 manual); a flame-cut outline whose thickness text cannot
    // be read counted as one without a description, leaving the texts of
    // the others in doubt; a view placed stretched making every part of the
    // sheet manual.
    // Advance cells side by side, 60 apart, without frames: count, mark and
    // profile over each plate drawn at 1:10 with its holes and dimensions.
    struct Plech {
        const char* pocet;
        const char* znacka;
        const char* profil;
        double L, W;
        std::vector<std::array<double, 3>> diery;
    };
    auto bunky = [&](const std::vector<Plech>& pl) {
        List l;
        for (size_t i = 0; i < pl.size(); ++i) {
            const Plech& p = pl[i];
            const double x0 = 60.0 * double(i), y = p.W / 10 + 15;
            l.text(base::to_q(p.pocet), x0, y, 2.5);
            l.text(base::to_q(p.znacka), x0 + 8, y, 5);
            l.text(base::to_q(p.profil), x0 + 22, y, 5);
            l.text(u"S235JR - 1:10"_s, x0, y - 8, 2.5);
            l.obdlznik(x0, 0, x0 + p.L / 10, p.W / 10);
            for (const auto& [hx, hy, d] : p.diery) l.kruh(x0 + hx / 10, hy / 10, d / 20);
            l.kota(x0, x0 + p.L / 10, 0, -2, 10.0);
            l.v.kota(l.m(), {x0 - 2, p.W / 20, 0}, {x0, 0, 0}, {x0, p.W / 10, 0}, 90.0, u"<>"_s,
                     {{"dimlfac", dxf::tags::Value(10.0)}});
        }
        return l;
    };
    const std::vector<Plech> ADV{{"3x", "501", "PL 12x200x300", 300, 200, {{50, 50, 22}, {250, 150, 22}}},
                                 {"2x", "502", "PL 10x150x400", 400, 150, {{100, 75, 18}, {300, 75, 18}}},
                                 {"5x", "503", "PL 8x120x250", 250, 120, {{60, 60, 14}}}};
    const std::vector<Diel> ADV_DIELY{{u"501"_s, 3, 300, 200, 12, {{50, 50, 22}, {250, 150, 22}}},
                                      {u"502"_s, 2, 400, 150, 10, {{100, 75, 18}, {300, 75, 18}}},
                                      {u"503"_s, 5, 250, 120, 8, {{60, 60, 14}}}};
    // A flame-cut file of three outlines 1:1, each with its own texts.
    auto vypalky = [&](const QString& hrubka13) {
        List f = vypalok({u"Pos: 12"_s, u"Qty: 3"_s, u"Thickness: 8"_s});
        const drawing::testsupport::PeroVykresu pero{u"0"_s};
        f.v.lwpoly(f.m(), {{400, 0}, {700, 0}, {700, 150}, {400, 150}}, true, pero);
        f.v.kruh(f.m(), 500, 75, 9);
        f.v.kruh(f.m(), 600, 75, 9);
        double y = 110;
        for (const QString& t : {u"Pos: 13"_s, u"Qty: 2"_s, hrubka13}) f.v.text_na(f.m(), t, 420, y), y += 10;
        f.v.lwpoly(f.m(), {{800, 0}, {1050, 0}, {1050, 120}, {800, 120}}, true, pero);
        f.v.kruh(f.m(), 860, 60, 7);
        y = 30;
        for (const QString& t : {u"Pos: 14"_s, u"Qty: 5"_s, u"Thickness: 6"_s}) f.v.text_na(f.m(), t, 880, y), y += 10;
        return f;
    };
    // The label sheet whose first view stands in a block drawn at half its
    // width, placed at x 2: the sheet shows the view's size, its hole an
    // ellipse.
    auto natiahnuty = [&] {
        List l;
        const std::vector<Stitok>& st = STITKY();
        for (size_t i = 0; i < st.size(); ++i) {
            const Stitok& s = st[i];
            const double x = 100.0 * double(i), y0 = -14 - s.h;
            l.stitok(x, 0, s.text, base::to_q(s.znacka), s.mierka);
            if (i > 0) {
                l.obdlznik(x, y0, x + s.w, y0 + s.h);
                l.kruh(x + s.diera[0], y0 + s.diera[1], s.diera[2] / 2);
                continue;
            }
            l.kam = &l.v.blok(u"POHLAD"_s);
            l.obdlznik(0, 0, s.w / 2, s.h);
            l.kruh(s.diera[0] / 2, s.diera[1], s.diera[2] / 2);
            l.kam = nullptr;
            l.m().add_blockref(u"POHLAD"_s, {x, y0, 0}, {{"xscale", dxf::tags::Value(2.0)}});
        }
        return l;
    };
    const struct {
        const char* meno;
        std::function<List()> list;
        std::function<std::vector<Diel>(const QString& meno)> zdrave;
        const char* rucny = nullptr;  // the damaged part's row, its count and what it names
        int pocet = 0;
        const char* menuje = nullptr;
    } pripady[] = {
        {"nadpis",
         [] {
             std::vector<DielNadpisu> n = NADPISY();
             n[0].nadpis = u"Pos. 401\\PBlech t=1O\\P2x"_s;
             n[0].mtext = true;
             return nadpisovy_list(n);
         },
         [](const QString& m) {
             const std::vector<Diel> d = nadpisy_diely(m, 3);
             return std::vector<Diel>{d[1], d[2]};
         },
         "-401", 2, "t=1O"},
        {"advance",
         [&] {
             std::vector<Plech> p = ADV;
             p[0].profil = "PL 12mm x 200 x 300";
             return bunky(p);
         },
         [&](const QString&) { return ADV_DIELY; }},
        {"vypalok", [&] { return vypalky(u"Thickness: 9 1/2"_s); },
         [](const QString&) {
             return std::vector<Diel>{
                 {u"12"_s, 3, 200, 100, 8, {{20, 20, 18}, {180, 20, 18}, {20, 80, 18}, {180, 80, 18}}},
                 {u"14"_s, 5, 250, 120, 6, {{60, 60, 14}}}};
         },
         "13", 2, "9 1/2"},
        {"stitky", natiahnuty,
         [](const QString&) {
             const std::vector<Diel> d = stitky_diely();
             return std::vector<Diel>{d[1], d[2]};
         },
         "101", 2, "blok „POHLAD“ vložený v nerovnakej mierke (x 2, y 1)"},
    };
    Davka d;
    for (const auto& c : pripady) d.pridaj(base::to_q(c.meno), c.list());
    // The sound twins: the same sheets with nothing damaged.
    d.pridaj(u"vypalok_zdravy"_s, vypalky(u"Thickness: 10"_s));
    const std::map<QString, Beh1> b = d.preved(u"jeden_poskodeny"_s);
    EXPECT_EQ(b.at(u"vypalok"_s).beh.kod, 1);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const QString meno = base::to_q(c.meno);
        const Beh1& r = b.at(meno);
        const std::vector<Diel> zdrave = c.zdrave(meno);
        EXPECT_EQ(r.rep.riadky.size(), zdrave.size() + (c.rucny ? 1 : 0)) << spoj(r);
        for (const Diel& z : zdrave) napisany(r, z);
        if (c.rucny) {
            const QString poz = c.rucny[0] == '-' ? meno + base::to_q(c.rucny) : base::to_q(c.rucny);
            rucne(r, poz, c.pocet, QString::fromUtf8(c.menuje));
        }
    }
    {
        SCOPED_TRACE("vypalok_zdravy");
        const Beh1& r = b.at(u"vypalok_zdravy"_s);
        EXPECT_EQ(r.rep.riadky.size(), 3u) << spoj(r);
        napisany(r, {u"13"_s, 2, 300, 150, 10, {{100, 75, 18}, {200, 75, 18}}});
    }
}

TEST(Dxf2nc1UcetListu, ACountGluedToTheWordBeforeItIsNoCountOfTheSheet) {
    // A single-part sheet's description whose count stands glued to a
    // letter, a sign or another figure before it ("a3x", "²3x"): the digits
    // end another word (a superscript 2 before them may be the count's first
    // figure), never the count 3 read from its last digits. Manual, naming
    // the description; the count standing as a word of its own ("3x",
    // "(3x)") is read.
    const struct {
        const char* zapis;
        bool citany;
    } pripady[] = {
        {"a3x", false},     {"\u00b23x", false}, {"Nr3x", false}, {"_3x", false},
        {"a3 Stk.", false}, {"3x", true},        {"(3x)", true},
    };
    Davka d;
    for (size_t i = 0; i < std::size(pripady); ++i)
        d.pridaj(u"zlepeny"_s + QString::number(i),
                 jediny_list(QString::fromUtf8(pripady[i].zapis) + u" PL10x200-300 S235JR"_s));
    const std::map<QString, Beh1> b = d.preved(u"zlepeny_pocet"_s);
    for (size_t i = 0; i < std::size(pripady); ++i) {
        const QString zapis = QString::fromUtf8(pripady[i].zapis);
        SCOPED_TRACE(zapis.toStdString());
        const Beh1& r = b.at(u"zlepeny"_s + QString::number(i));
        if (pripady[i].citany) {
            napisany(r, ramik_diel(3));
            continue;
        }
        ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        EXPECT_EQ(r.rep.riadky.front().at(u"nc1"_s), QString()) << spoj(r);
        EXPECT_TRUE(menuje(r, u"„"_s + zapis + u" PL10x200-300 S235JR“"_s)) << spoj(r);
    }
}

// ---------------------------------------------------------------------------
// Every field of every flat reader, fed the same damaged values

TEST(Dxf2nc1UcetListu, DamagedFiguresOfEveryReaderAreNamed) {
    // Reader × field, listed once: how the sheet writes the value, the parts
    // it still states and the row the damaged part's position has. Every
    // damaged value ends in a row naming it and no NC1 for that part; a
    // value that is a figure of its field (a thickness of 2,5 mm, a mark
    // with a separator) is that figure. The fields are the counts,
    // thicknesses and marks of headings, labels, balloons, Advance cells,
    // title blocks, single-part sheets' descriptions and flame-cut texts,
    // the counts of mirror requests
    // (headings, labels, balloons, a sheet's notes), of a flame-cut file's
    // name, of a stored cut-out's header and of a hole mark in a dimension's
    // text (Tekla, both forms, Bocad, HiCAD).
    struct Pole {
        const char* meno;
        std::function<List(const QString&)> list;
        std::function<std::vector<Diel>(const QString&)> ostatne;  // the parts the change leaves
        std::function<std::optional<Diel>(const QString& meno, const QString& v)> citany;  // the part when v is read
        bool v_profile = false;  // the value stands inside a section's figures
        // A value that is a figure of the field, which the drawing then
        // contradicts (a scale of 1:2,5 under a view drawn at 1:10): its
        // part is manual, its row naming the figures compared.
        const char* figura = nullptr;
        // The sheet's file name for the value (a flame-cut file's name
        // states figures), the values the field can be written with, and
        // what stands beside the sheet (a stored cut-out).
        std::function<QString(const QString& v)> subor{};
        std::function<bool(const QString& v)> berie{};
        std::function<void(const QString& cesta, const QString& v)> po{};
    };
    auto nadpis = [](const QString& t) {
        std::vector<DielNadpisu> n = NADPISY();
        n[2].nadpis = t;
        return nadpisovy_list(n);
    };
    // Heading 403 written on lines of an MTEXT, its count on the last.
    auto nadpis_riadky = [](const QString& t) {
        std::vector<DielNadpisu> n = NADPISY();
        n[2].nadpis = u"Pos. 403\\PBlech t=12\\P"_s + t;
        n[2].mtext = true;
        return nadpisovy_list(n);
    };
    auto nadpisy_ine = [](const QString& m) { return std::vector<Diel>{nadpisy_diely(m, 2)}; };
    auto stitok = [](const QString& t, const char* z = "102") {
        std::vector<Stitok> s = STITKY();
        s[1].text = t;
        s[1].znacka = z;
        return stitkovy_list(s);
    };
    auto stitky_ine = [](const QString&) {
        std::vector<Diel> d = stitky_diely();
        d.erase(d.begin() + 1);
        return d;
    };
    auto bunka = [](const std::string& pocet, const std::string& znacka, const std::string& profil) {
        std::vector<Bunka> b = BUNKY();
        static thread_local std::string p, z, pr;
        p = pocet, z = znacka, pr = profil;
        b[1].pocet = p.c_str();
        b[1].znacka = z.c_str();
        b[1].profil = pr.c_str();
        return advance_list(b);
    };
    auto bunky_ine = [](const QString&) {
        std::vector<Diel> d = advance_diely(3);
        d.erase(d.begin() + 1);
        return d;
    };
    auto ramik = [](const QString& pos, const QString& pl, const QString& qty) {
        return listy::plech_v_ramiku(200, -60, listy::HRANA, {}, qty, {pos, pl, u"1:10"_s});
    };
    // The framed plate 12 whose description is one MTEXT of lines, its count
    // on the third.
    auto ramik_riadky = [](const QString& t) {
        List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, {}, {u"1:10"_s, u"S235JR"_s, u"Stahlbau GmbH"_s});
        l.m().add_mtext(
            u"Pos. 12\\PPL10*200\\P"_s + t + u"\\PS235JR"_s,
            {{"insert", dxf::tags::Value(dxf::tags::Vec3{200, 100, 0})}, {"char_height", dxf::tags::Value(3.5)}});
        return l;
    };
    // The framed plate 12 with a block of one visible attribute beside its
    // description, under a tag that heads no column.
    auto ramik_atribut = [](const QString& t) {
        List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, u"QTY: 2"_s);
        l.v.blok(u"POZNAMKA"_s);
        l.v.vloz_na(l.m(), u"POZNAMKA"_s, 200, -85)->add_attrib(u"TEXT1"_s, t, {200, -85, 0});
        return l;
    };
    // The label sheet of 101, 102, 103 with its parts table, 102's count cell `t`.
    auto stitky_tabulka = [](const QString& t) {
        List l = stitkovy_list(STITKY());
        const double x[] = {1000, 1020, 1050, 1065, 1085};
        const char* hlava[] = {"POS", "PROFIL", "KS", "AKOSŤ", "DĹŽKA"};
        const std::array<QString, 5> riadky[] = {{u"101"_s, u"PL10*200"_s, u"2"_s, u"S235JR"_s, u"300"_s},
                                                 {u"102"_s, u"PL8*150"_s, t, u"S235JR"_s, u"250"_s},
                                                 {u"103"_s, u"PL12*250"_s, u"3"_s, u"S235JR"_s, u"400"_s}};
        for (int i = 0; i < 5; ++i) l.text(base::to_q(hlava[i]), x[i], -100);
        double y = -100;
        for (const auto& r : riadky) {
            y -= 5;
            for (size_t i = 0; i < 5; ++i) l.text(r[i], x[i], y);
        }
        return l;
    };
    auto ziadne = [](const QString&) { return std::vector<Diel>{}; };
    auto balon_006 = [](const QString& m) { return std::vector<Diel>{{m + u"-006"_s, 1, 1000, 96, 5, {}}}; };
    auto necitany = [](const QString&, const QString&) { return std::optional<Diel>{}; };
    // The plate 200 × 100 drawn 1:1 with its hole and no description, its
    // stored cut-out's header the part (dxf2nc1_diely::uloz_vykroj).
    auto kresba_vykroja = [](const QString&) {
        List l;
        l.obdlznik(0, 0, 200, 100);
        l.kruh(50, 50, 9);
        return l;
    };
    auto cislo = [](const QString& v) { return base::py::parse_finite(QString(v).replace(u',', u'.')); };
    // The sheets of a reader with a writer of its own (HiCAD, Bocad) are
    // written over the file the table's sheet leaves: its list is empty.
    auto prazdny = [](const QString&) { return List{}; };
    // HiCAD: the flat bar P7 (100 × 10 × 500, holes Ø18 60 from each end)
    // under the description block's texts, and a second block of its view.
    auto hicad = [](const QString& cesta, const QStringList& popis, const QStringList& dalsi = {}) {
        drawing::testsupport::HicadList l = harky::hicad_pasovina([&](drawing::testsupport::HicadList& h) {
            h.popis(1, popis);
            if (!dalsi.isEmpty()) h.popis(1, dalsi);
        });
        l.v.uloz(cesta);
    };
    // Bocad: assembly 2001 (main part 1001 HEA200 × 3000) and its twin 2002
    // (main part 1003), the options changed by `zmen`.
    auto bocad = [](const QString& cesta, const std::function<void(bocadtest::Volby&)>& zmen) {
        bocadtest::HarokBocad h;
        bocadtest::Volby o;
        zmen(o);
        h.harok_a(o);
        h.stojina_v_podoryse();
        h.v.uloz(cesta);
    };
    // Hand numbers of the twin's main part: HEA 200 (h 190, web 6.5) × 3000, no hole.
    auto bocad_1003 = [](const QString&) { return std::vector<Diel>{{u"1003"_s, 1, 3000, 190, 6.5, {}}}; };
    // A field of such a reader: its sheet written by `pis` for the value.
    auto vlastny = [&](const char* meno, std::function<std::vector<Diel>(const QString&)> ostatne,
                       std::function<void(const QString& cesta, const QString& v)> pis) {
        return Pole{meno, prazdny, std::move(ostatne), necitany, false, nullptr, {}, {}, std::move(pis)};
    };
    const Pole polia[] = {
        {"nadpispocet", [&](const QString& v) { return nadpis(u"Pos. 403 Blech t=12 ... "_s + v + u"x"_s); },
         nadpisy_ine, [](const QString&, const QString&) { return std::optional<Diel>{}; }},
        {"nadpisriadok", [&](const QString& v) { return nadpis_riadky(v + u"x"_s); }, nadpisy_ine,
         [](const QString&, const QString&) { return std::optional<Diel>{}; }},
        {"nadpishrubka", [&](const QString& v) { return nadpis(u"Pos. 403 Blech t="_s + v + u" ... 4x"_s); },
         nadpisy_ine,
         [&](const QString& m, const QString& v) -> std::optional<Diel> {
             if (v != u"2,5"_s) return std::nullopt;
             Diel d = nadpisy_diely(m, 3)[2];
             d.t = *cislo(v);
             return d;
         }},
        {"stitokpocet", [&](const QString& v) { return stitok(v + u"x P8x150-250"_s); }, stitky_ine,
         [](const QString&, const QString&) { return std::optional<Diel>{}; }},
        {"stitokpocetx", [&](const QString& v) { return stitok(u"x"_s + v + u" P8x150-250"_s); }, stitky_ine, necitany},
        {"stitokhrubka", [&](const QString& v) { return stitok(u"5x P"_s + v + u"x150-250"_s); }, stitky_ine,
         [&](const QString&, const QString& v) -> std::optional<Diel> {
             if (v != u"2,5"_s) return std::nullopt;
             return Diel{u"102"_s, 5, 250, 150, 2.5, {{50, 100, 18}}};
         },
         true},
        {"stitokmierka",
         [&](const QString& v) {
             std::vector<Stitok> s = STITKY();
             s[1].mierka = u"1:"_s + v + u" S235JR"_s;
             return stitkovy_list(s);
         },
         stitky_ine, [](const QString&, const QString&) { return std::optional<Diel>{}; }, false, "2,5"},
        {"balonpocet",
         [&](const QString& v) {
             List l;
             listy::dva_balony(l, u"HEA100 ....."_s + v + u"x"_s);
             return l;
         },
         // Balloon 006 stays the HEA 100 × 1000 it states once.
         [](const QString& m) {
             return std::vector<Diel>{{m + u"-006"_s, 1, 1000, 96, 5, {}}};
         },
         [](const QString&, const QString&) { return std::optional<Diel>{}; }},
        {"bunkapocet", [&](const QString& v) { return bunka((v + u"x"_s).toStdString(), "502", "PL 8x80x600"); },
         bunky_ine, [](const QString&, const QString&) { return std::optional<Diel>{}; }},
        // The scale of a cell's grade line whose grade is written in two words.
        {"bunkamierka",
         [&](const QString& v) {
             std::vector<Bunka> b = BUNKY();
             b[1].akost = u"S355 J2 - 1:"_s + v;
             return advance_list(b);
         },
         bunky_ine, necitany, false, "2,5"},
        {"bunkahrubka",
         [&](const QString& v) { return bunka("3x", "502", (u"PL "_s + v + u"x80x600"_s).toStdString()); }, bunky_ine,
         [&](const QString&, const QString& v) -> std::optional<Diel> {
             if (v != u"2,5"_s) return std::nullopt;
             return Diel{u"502"_s, 3, 600, 80, 2.5, {{300, 40, 18}}};
         },
         true},
        {"ramikpocet", [&](const QString& v) { return ramik(u"Pos. 12"_s, u"PL10*200"_s, u"QTY: "_s + v); }, ziadne,
         [](const QString&, const QString&) { return std::optional<Diel>{}; }},
        // A single-part sheet's description, its count before the section
        // or ending it.
        {"jedinypocet", [&](const QString& v) { return jediny_list(v + u"x PL10x200-300 S235JR"_s); }, ziadne,
         necitany},
        {"jedinypocetkoniec", [&](const QString& v) { return jediny_list(u"PL10x200-300 S235JR "_s + v + u"x"_s); },
         ziadne, necitany},
        // A count after a caption of another language, a count on its own
        // line of a description written on lines, in an attribute under a
        // tag of no column, in a parts table's cell.
        {"ramikanzahl", [&](const QString& v) { return ramik(u"Pos. 12"_s, u"PL10*200"_s, u"Anzahl: "_s + v); }, ziadne,
         necitany},
        {"ramikpocetks", [&](const QString& v) { return ramik(u"Pos. 12"_s, u"PL10*200"_s, u"Počet kusov: "_s + v); },
         ziadne, necitany},
        {"ramikquantite", [&](const QString& v) { return ramik(u"Pos. 12"_s, u"PL10*200"_s, u"Quantité : "_s + v); },
         ziadne, necitany},
        {"ramikriadok", [&](const QString& v) { return ramik_riadky(v + u"x"_s); }, ziadne, necitany},
        {"ramikriadokstk", [&](const QString& v) { return ramik_riadky(v + u" Stk."_s); }, ziadne, necitany},
        {"ramikriadokx", [&](const QString& v) { return ramik_riadky(u"x"_s + v); }, ziadne, necitany},
        {"ramikatribut", [&](const QString& v) { return ramik_atribut(v + u"x"_s); }, ziadne, necitany},
        {"stitoktabulka", [&](const QString& v) { return stitky_tabulka(v + u" Stk."_s); }, stitky_ine, necitany},
        {"ramikhrubka", [&](const QString& v) { return ramik(u"Pos. 12"_s, u"PL"_s + v + u"*200"_s, u"QTY: 2"_s); },
         ziadne,
         [&](const QString&, const QString& v) -> std::optional<Diel> {
             if (v != u"2,5"_s) return std::nullopt;
             return Diel{u"12"_s, 2, 300, 200, 2.5, {{50, 50, 18}}};
         }},
        {"vypalokpocet",
         [&](const QString& v) {
             return vypalok({u"Qty: "_s + v, u"Profil: PL8"_s});
         },
         ziadne, [](const QString&, const QString&) { return std::optional<Diel>{}; }},
        {"nadpiszrkadlo",
         [&](const QString& v) { return nadpis(u"Pos. 403 Blech t=12 ... 4x + "_s + v + u"x spiegelbildlich"_s); },
         nadpisy_ine, necitany},
        {"stitokzrkadlo", [&](const QString& v) { return stitok(u"5x P8x150-250 + "_s + v + u"x spiegelbildlich"_s); },
         stitky_ine, necitany},
        {"balonzrkadlo",
         [&](const QString& v) {
             List l;
             listy::dva_balony(l, u"HEA100 .....1x + "_s + v + u"x spiegelbildlich"_s);
             return l;
         },
         balon_006, necitany},
        {"listzrkadlo",
         [&](const QString& v) {
             List l;
             listy::dva_balony(l);
             l.text(v + u"x spiegelbildlich"_s, 2000, -640);
             return l;
         },
         ziadne, necitany},
        // A file's name has no "/" and splits its members at blanks and dashes.
        {"vypalokmeno", [&](const QString&) { return vypalok({u"Profil: PL8"_s}); }, ziadne, necitany, false, nullptr,
         [](const QString& v) { return u"PL8-"_s + v + u"ks"_s; },
         [](const QString& v) { return !v.contains(QRegularExpression(u"[-/ ]|zwei"_s)); }},
        {"vykrojpocet",
         kresba_vykroja,
         ziadne,
         necitany,
         false,
         nullptr,
         {},
         {},
         [](const QString& cesta, const QString& v) { uloz_vykroj(cesta, u"\""_s + v + u"\""_s); }},
        // HiCAD: the count of a description, in brackets or bare, and of a
        // mirror request after it or in a block of its own.
        vlastny("hicadpocet", ziadne,
                [&](const QString& c, const QString& v) { hicad(c, {u"("_s + v + u"x) Fl 100x10 - 500 P7"_s}); }),
        vlastny("hicadpocetbez", ziadne,
                [&](const QString& c, const QString& v) { hicad(c, {v + u"x Fl 100x10 - 500 P7"_s}); }),
        vlastny("hicadpocetkusy", ziadne,
                [&](const QString& c, const QString& v) {
                    hicad(c, {u"("_s + v, u"Stk.) Fl 100x10"_s, u"-"_s, u"500"_s, u"P7"_s});
                }),
        vlastny("hicadzrkadlo", ziadne,
                [&](const QString& c, const QString& v) {
                    hicad(c, {u"(3x) Fl 100x10 - 500 P7 + "_s + v + u"x mirrored"_s});
                }),
        vlastny("hicadzrkadloblok", ziadne,
                [&](const QString& c, const QString& v) {
                    hicad(c, {u"(3x) Fl 100x10 - 500 P7"_s}, {u"+ "_s + v + u"x spiegelbildlich"_s});
                }),
        // Bocad: the assemblies' count after "TOTAL", the main part's Stk.
        // cell and a second count written over the first as an MTEXT.
        vlastny("bocadtotal", bocad_1003,
                [&](const QString& c, const QString& v) {
                    bocad(c, [&](bocadtest::Volby& o) { o.pocet_2001 = v + u" x"_s; });
                }),
        vlastny("bocadstk", bocad_1003,
                [&](const QString& c, const QString& v) { bocad(c, [&](bocadtest::Volby& o) { o.stk_1001 = v; }); }),
        vlastny("bocadtotalznova", bocad_1003,
                [&](const QString& c, const QString& v) {
                    bocad(c, [&](bocadtest::Volby& o) { o.total_znova = v + u"x"_s; });
                }),
        // The count of a hole mark in a diameter dimension's text on one
        // of the part's two holes Ø22 (Tekla, both forms, and Bocad's 1001:
        // r 1.1 at 1:10) or Ø18 (HiCAD's P7: r 9 at 1:1).
        vlastny("teklakota", ziadne,
                [&](const QString& c, const QString& v) {
                    teklatest::Harok h = teklatest::plech_p12();
                    kota_priemeru(h.v, h.v.model(), 105, 110, 1.1, 10, v + u"x%%c<>"_s);
                    h.v.uloz(c);
                }),
        vlastny("teklakotadwg", ziadne,
                [&](const QString& c, const QString& v) {
                    teklatest::Harok h = teklatest::plech_p12();
                    teklatest::cez_dwg(h);
                    kota_priemeru(h.v, h.v.model(), 105, 110, 1.1, 10, v + u"x%%c<>"_s);
                    h.v.uloz(c);
                }),
        vlastny("hicadkota", ziadne,
                [&](const QString& c, const QString& v) {
                    drawing::testsupport::HicadList l = harky::hicad_pasovina();
                    kota_priemeru(l.v, l.v.model(), 1060, 550, 9, 1, v + u"x%%c<>"_s);
                    l.v.uloz(c);
                }),
        vlastny("bocadkota", bocad_1003,
                [&](const QString& c, const QString& v) {
                    bocadtest::HarokBocad h;
                    h.harok_a();
                    h.stojina_v_podoryse();
                    kota_priemeru(h.v, h.v.model(), 150, 109.5, 1.1, 10, v + u"x%%c<>"_s, u"11_freie Vermaßung"_s);
                    h.v.uloz(c);
                }),
        {"vypalokhrubka",
         [&](const QString& v) {
             return vypalok({u"Qty: 2"_s, u"Thickness: "_s + v});
         },
         ziadne,
         [&](const QString& m, const QString& v) -> std::optional<Diel> {
             if (v != u"2,5"_s) return std::nullopt;
             Diel d = vypalok_diel(m, 2);
             d.t = 2.5;
             return d;
         }},
    };
    // The marks: the whole token with its separator, or (where a word
    // introduces it) a second group after it, which names the text.
    const struct {
        const char* meno;
        std::function<List(const QString&)> list;
        std::function<std::vector<Diel>(const QString&)> ostatne;
        std::function<Diel(const QString& meno, const QString& z)> citany;
    } znacky[] = {
        {"nadpisznacka", [&](const QString& z) { return nadpis(u"Pos. "_s + z + u" Blech t=12 ... 4x"_s); },
         nadpisy_ine,
         [](const QString& m, const QString& z) {
             Diel d = nadpisy_diely(m, 3)[2];
             d.poz = m + u"-"_s + z;
             return d;
         }},
        {"stitokznacka", [&](const QString& z) { return stitok(u"5x P8x150-250"_s, z == u"4-02"_s ? "4-02" : "4 02"); },
         stitky_ine,
         [](const QString&, const QString& z) {
             return Diel{z, 5, 250, 150, 8, {{50, 100, 18}}};
         }},
        {"bunkaznacka", [&](const QString& z) { return bunka("3x", z.toStdString(), "PL 8x80x600"); }, bunky_ine,
         [](const QString&, const QString& z) {
             return Diel{z, 3, 600, 80, 8, {{300, 40, 18}}};
         }},
        {"ramikznacka", [&](const QString& z) { return ramik(u"Pos. "_s + z, u"PL10*200"_s, u"QTY: 2"_s); }, ziadne,
         [](const QString&, const QString& z) {
             return Diel{z, 2, 300, 200, 10, {{50, 50, 18}}};
         }},
        {"balonznacka",
         [&](const QString& z) {
             List l;
             listy::dva_balony(l, u"HEA100 .....1x"_s, u"HEA100 .....1x"_s, z);
             return l;
         },
         [](const QString& m) {
             return std::vector<Diel>{{m + u"-006"_s, 1, 1000, 96, 5, {}}};
         },
         [](const QString& m, const QString& z) { return Diel{m + u"-"_s + z, 1, 1000, 96, 5, {}}; }},
        {"vypalokznacka",
         [&](const QString& z) {
             return vypalok({u"Pos: "_s + z, u"Qty: 2"_s, u"Profil: PL8"_s});
         },
         ziadne,
         [](const QString& m, const QString& z) {
             Diel d = vypalok_diel(m, 2);
             d.poz = z;
             return d;
         }},
    };
    Davka d;
    std::vector<std::tuple<QString, QString, std::function<std::vector<Diel>(const QString&)>, std::optional<Diel>>>
        ocak;
    std::set<QString> figury;  // the sheets of a field's figure the drawing contradicts
    int n = 0;
    for (const Pole& p : polia)
        for (const QString& v : listy::generator::POSKODENE()) {
            if (p.v_profile && (v == u"3 x 2"_s || v == u"8/10"_s)) continue;  // a section of more figures there
            if (p.berie && !p.berie(v)) continue;
            const QString meno = base::to_q(p.meno) + QString::number(++n);
            if (p.figura && v == base::to_q(p.figura)) figury.insert(meno);
            std::function<void(const QString&)> po;
            if (p.po) po = [f = p.po, v](const QString& c) { f(c, v); };
            d.pridaj(meno, p.list(v), p.subor ? p.subor(v) : QString(), po);
            ocak.emplace_back(meno, v, p.ostatne, p.citany(meno, v));
        }
    for (const auto& z : znacky)
        for (const QString& v : {u"4-02"_s, u"4 02"_s}) {
            // A header's mark stands alone: a blank leaves it no mark at all,
            // read under no other.
            if (v == u"4 02"_s && std::string(z.meno) == "bunkaznacka") continue;
            const QString meno = base::to_q(z.meno) + QString::number(++n);
            d.pridaj(meno, z.list(v));
            ocak.emplace_back(meno, v, z.ostatne,
                              v == u"4-02"_s ? std::optional<Diel>(z.citany(meno, v)) : std::nullopt);
        }
    // The sound figures of every reader, each written in the captions and
    // units of every other: a count ("{n}") with its unit or caption, a
    // thickness ("{t}") with its unit, a mirror request in another unit.
    const QStringList pocty{
        u"{n}x"_s,     u"{n}X"_s,        u"{n} x"_s,      u"{n}×"_s,    u"{n} Stück"_s, u"{n} Stk."_s,   u"{n} Stk"_s,
        u"{n} St."_s,  u"{n} ks"_s,      u"{n} ks."_s,    u"{n} pcs"_s, u"{n} pcs."_s,  u"{n} off"_s,    u"{n} No."_s,
        u"{n} Nos"_s,  u"{n} szt."_s,    u"{n} kusov"_s,  u"{n} ea"_s,  u"{n}.0x"_s,    u"{n},0 Stk."_s, u"{N}x"_s,
        u"{N} Stk."_s, u"{n} stycken"_s, u"{n} sztuki"_s, u"{n} db"_s,  u"{n} uds."_s};
    // A count standing alone: in brackets, its sign before it.
    const QStringList samostatne{u"({n}x)"_s, u"x{n}"_s, u"({n} Stk.)"_s};
    const QStringList popisy{u"Qty: {n}"_s,          u"Stückzahl: {n}"_s,    u"Anzahl: {n}"_s,   u"Menge: {n}"_s,
                             u"No. off {n}"_s,       u"Počet kusov: {n}"_s,  u"Quantité: {n}"_s, u"Aantal: {n}"_s,
                             u"Kusů: {n}"_s,         u"Kusov: {n}"_s,        u"Qty: {N}"_s,      u"Darabszám: {n} db"_s,
                             u"Liczba sztuk: {n}"_s, u"Cantidad: {n} uds."_s};
    // "{N}" and "{T}" write the figure in full-width digits ("４x", "t=１２"):
    // a decimal digit of any script is that digit to every reader.
    const QStringList mena{u"{n}ks"_s,    u"{n}pcs"_s, u"{n}x"_s,   u"{n}Stk"_s,
                           u"{n}kusov"_s, u"{n}szt"_s, u"{n}off"_s, u"{N}ks"_s};
    const QStringList hrubky{u"{t}"_s, u"{t}mm"_s, u"{t} mm"_s, u"{t},0"_s, u"{t}.0"_s, u"{T}"_s, u"{T} mm"_s};
    const QStringList zrkadla{
        u"+ {n} Stück spiegelbildlich"_s, u"+ {n} Stk. gespiegelt"_s,     u"+ {n} off opp. hand"_s,
        u"+ {n} pcs mirrored"_s,          u"({n}x zrkadlovo)"_s,          u"+ {n} ks gegengleich"_s,
        u"+ {n}x spiegelverkehrt"_s,      u"+ {n} Stk. seitenverkehrt"_s, u"+ {n}x lustrzane odbicie"_s,
        u"+ {n}x spiegelbeeld"_s,         u"+ {n} st spegelbild"_s,       u"+ {n}x zrcadlené"_s};
    // A figure's digits written full-width ("12" as "１２").
    auto siroke = [](const QString& cislo) {
        QString out;
        for (const QChar c : cislo) out += c.isDigit() ? QChar(u'\uff10' + (c.unicode() - u'0')) : c;
        return out;
    };
    auto ascii_cislice = [](QString t) {
        for (QChar& c : t)
            if (c.unicode() >= 0xff10 && c.unicode() <= 0xff19) c = QChar(u'0' + (c.unicode() - 0xff10));
        return t;
    };
    struct Zdrave {
        const char* meno;
        QStringList zapisy;  // the forms, "{n}" or "{t}" the figure
        int n = 0;
        double t = 0;
        std::function<List(const QString& zapis)> list;
        std::function<std::vector<Diel>(const QString& meno)> diely;  // every part the sheet states
        std::function<QString(const QString& zapis)> subor{};
        std::function<void(const QString& cesta, const QString& zapis)> po{};
    };
    auto s_poctom = [](std::vector<Diel> d, size_t i, int n) {
        d[i].pocet = n;
        return d;
    };
    const Zdrave zdrave[] = {
        {"Znadpispocet", pocty + samostatne, 4, 0,
         [&](const QString& z) { return nadpis(u"Pos. 403 Blech t=12 ... "_s + z); },
         [](const QString& m) { return nadpisy_diely(m, 3); }},
        // A heading's count on a line of its own, in every form of a count.
        {"Znadpisriadok", pocty + samostatne + popisy + QStringList{u"Menge: {n} Stk"_s, u"Anz. {n}"_s}, 4, 0,
         [&](const QString& z) { return nadpis_riadky(z); }, [](const QString& m) { return nadpisy_diely(m, 3); }},
        {"Zstitokpocet", pocty + samostatne, 5, 0, [&](const QString& z) { return stitok(z + u" P8x150-250"_s); },
         [](const QString&) { return stitky_diely(); }},
        {"Zbalonpocet", pocty, 3, 0,
         [&](const QString& z) {
             List l;
             listy::dva_balony(l, u"HEA100 ....."_s + z);
             return l;
         },
         [](const QString& m) {
             return std::vector<Diel>{{m + u"-005"_s, 3, 1000, 96, 5, {}}, {m + u"-006"_s, 1, 1000, 96, 5, {}}};
         }},
        {"Zbunkapocet", pocty + samostatne, 3, 0,
         [&](const QString& z) { return bunka(z.toStdString(), "502", "PL 8x80x600"); },
         [](const QString&) { return advance_diely(3); }},
        {"Zramikpocet", pocty + popisy, 2, 0,
         [&](const QString& z) {
             return ramik(u"Pos. 12"_s, u"PL10*200"_s, z.contains(u':') || z.startsWith(u"No."_s) ? z : u"QTY: "_s + z);
         },
         [](const QString&) { return std::vector<Diel>{ramik_diel(2)}; }},
        {"Zramikriadok", pocty + samostatne + popisy, 2, 0, [&](const QString& z) { return ramik_riadky(z); },
         [](const QString&) { return std::vector<Diel>{ramik_diel(2)}; }},
        {"Zjedinypocet", pocty + samostatne, 2, 0,
         [&](const QString& z) { return jediny_list(z + u" PL10x200-300 S235JR"_s); },
         [](const QString&) { return std::vector<Diel>{ramik_diel(2)}; }},
        {"Zjedinypocetkoniec", pocty + samostatne, 2, 0,
         [&](const QString& z) { return jediny_list(u"PL10x200-300 S235JR "_s + z); },
         [](const QString&) { return std::vector<Diel>{ramik_diel(2)}; }},
        {"Zvypalokpocet", pocty + samostatne + popisy, 2, 0,
         [&](const QString& z) {
             return vypalok({z, u"Profil: PL8"_s});
         },
         [](const QString& m) { return std::vector<Diel>{vypalok_diel(m, 2)}; }},
        // A flame-cut file's mark after a caption of the one list.
        {"Zvypalokznacka",
         {u"Positie: 12"_s, u"Pozycja: 12"_s, u"Posizione: 12"_s, u"Märke: 12"_s, u"Repère : 12"_s, u"Tétel: 12"_s,
          u"Marca: 12"_s},
         0,
         0,
         [&](const QString& z) {
             return vypalok({z, u"Qty: 2"_s, u"Profil: PL8"_s});
         },
         [](const QString&) { return std::vector<Diel>{vypalok_diel(u"12"_s, 2)}; }},
        // A title block's mark after a caption of the one list: the part's
        // mark, not its file's name.
        {"Zramikznacka",
         {u"Tétel: 12"_s, u"Pozycja: 12"_s, u"Marca: 12"_s, u"Märke: 12"_s},
         0,
         0,
         [&](const QString& z) { return ramik(z, u"PL10*200"_s, u"QTY: 2"_s); },
         [](const QString&) { return std::vector<Diel>{ramik_diel(2)}; }},
        {"Zvypalokmeno", mena, 2, 0, [&](const QString&) { return vypalok({u"Profil: PL8"_s}); },
         [](const QString& m) { return std::vector<Diel>{vypalok_diel(m, 2)}; },
         [](const QString& z) { return u"PL8-"_s + z; }},
        {"Zvykrojpocet",
         {u"{n}"_s, u"\"{n}\""_s, u"\"{n}x\""_s, u"\"{n} Stk.\""_s, u"\"{n} ks\""_s, u"\"{N}\""_s},
         2,
         0,
         kresba_vykroja,
         [](const QString&) {
             return std::vector<Diel>{{u"7"_s, 2, 200, 100, 10, {{50, 50, 18}}}};
         },
         {},
         [](const QString& cesta, const QString& z) { uloz_vykroj(cesta, z); }},
        {"Znadpishrubka", hrubky + QStringList{u"{t}."_s}, 0, 12,
         [&](const QString& z) { return nadpis(u"Pos. 403 Blech t="_s + z + u" ... 4x"_s); },
         [](const QString& m) { return nadpisy_diely(m, 3); }},
        {"Zstitokhrubka", hrubky, 0, 8, [&](const QString& z) { return stitok(u"5x P"_s + z + u"x150-250"_s); },
         [](const QString&) { return stitky_diely(); }},
        {"Zbunkahrubka",
         {u"{t}"_s, u"{t},0"_s, u"{t}.0"_s, u"{T}"_s},
         0,
         8,
         [&](const QString& z) { return bunka("3x", "502", (u"PL "_s + z + u"x80x600"_s).toStdString()); },
         [](const QString&) { return advance_diely(3); }},
        {"Zramikhrubka",
         {u"{t}"_s, u"{t},0"_s, u"{t}.0"_s, u"{T}"_s},
         0,
         10,
         [&](const QString& z) { return ramik(u"Pos. 12"_s, u"PL"_s + z + u"*200"_s, u"QTY: 2"_s); },
         [](const QString&) { return std::vector<Diel>{ramik_diel(2)}; }},
        {"Zvypalokhrubka", hrubky + QStringList{u"{t}."_s,
                                                u"THK {t}"_s,
                                                u"Dicke: {t}"_s,
                                                u"Blechstärke {t}"_s,
                                                u"t = {t}"_s,
                                                u"Stärke: {t}"_s,
                                                u"Hrúbka: {t}"_s,
                                                u"Tloušťka: {t}"_s,
                                                u"Épaisseur: {t}"_s,
                                                u"Dikte {t}"_s,
                                                u"Profil: PL{t}"_s,
                                                u"Profil: P{t}mm"_s,
                                                u"Profil: P{t}."_s,
                                                u"Profil: BL{t}"_s,
                                                u"Profil: PL{t}mm"_s,
                                                u"Tjocklek: {t}"_s,
                                                u"Plaatdikte {t}"_s,
                                                u"Plåttjocklek: {t}"_s,
                                                u"Grubość blachy: {t} mm"_s,
                                                u"Vastagság: {t}"_s,
                                                u"Espesor: {t}"_s},
         0, 8,
         [&](const QString& z) {
             // A caption of its own, or the thickness after "Thickness:".
             const bool s_popisom = z.contains(u':') || (z.contains(u' ') && !z.endsWith(u"mm"_s));
             return vypalok({u"Qty: 2"_s, s_popisom ? z : u"Thickness: "_s + z});
         },
         [](const QString& m) { return std::vector<Diel>{vypalok_diel(m, 2)}; }},
        // A heading's plate on a line of its own: a plate's word and a
        // thickness caption of the one list, joined to the word too.
        {"Znadpisriadokplech",
         {u"Blech Stärke {t}"_s, u"Blechstärke {t}"_s, u"Blech Stärke {t} mm"_s, u"Blechdicke {t}"_s,
          u"Blech Stärke {T}"_s, u"Plåt tjocklek {t}"_s, u"Plaat dikte {t}"_s},
         0,
         12,
         [&](const QString& z) {
             std::vector<DielNadpisu> n = NADPISY();
             n[2].nadpis = u"Pos. 403\\P"_s + z + u"\\P4x"_s;
             n[2].mtext = true;
             return nadpisovy_list(n);
         },
         [](const QString& m) { return nadpisy_diely(m, 3); }},
        {"Znadpiszrkadlo", zrkadla, 4, 0,
         [&](const QString& z) { return nadpis(u"Pos. 403 Blech t=12 ... 4x "_s + z); },
         [&](const QString& m) { return s_poctom(nadpisy_diely(m, 3), 2, 8); }},
        // The pieces as drawn and mirrored, each on the heading's line of
        // its count.
        {"Znadpisriadokzrkadlo",
         {u"{n}x wie gezeichnet / {n}x spiegelbildlich"_s, u"{n}x + {n}x spiegelbildlich"_s,
          u"{n} Stk. wie gezeichnet, {n} Stk. gespiegelt"_s, u"{n}x as drawn / {n}x opp. hand"_s,
          u"{n}x wie gezeichnet / {n}x spiegelverkehrt"_s, u"{n}x wie gezeichnet / {n}x seitenverkehrt"_s},
         4,
         0,
         [&](const QString& z) { return nadpis_riadky(z); },
         [&](const QString& m) { return s_poctom(nadpisy_diely(m, 3), 2, 8); }},
        {"Zstitokzrkadlo", zrkadla, 5, 0, [&](const QString& z) { return stitok(u"5x P8x150-250 "_s + z); },
         [&](const QString&) { return s_poctom(stitky_diely(), 1, 10); }},
        // HiCAD: the description's count before its section, bare or in
        // brackets, and a mirror request after it; Bocad: the count after "TOTAL".
        {"Zhicadpocet",
         pocty + QStringList{u"x{n}"_s},
         3,
         0,
         prazdny,
         [](const QString&) { return std::vector<Diel>{hicad_p7(3)}; },
         {},
         [&](const QString& c, const QString& z) { hicad(c, {z + u" Fl 100x10 - 500 P7"_s}); }},
        {"Zhicadpocetzatvorky",
         pocty,
         3,
         0,
         prazdny,
         [](const QString&) { return std::vector<Diel>{hicad_p7(3)}; },
         {},
         [&](const QString& c, const QString& z) { hicad(c, {u"("_s + z + u") Fl 100x10 - 500 P7"_s}); }},
        // The bracketed count split over the block's texts as the export
        // writes it ("(3", "Stk.) Fl 100x10", "-", "500", "P7"): the text
        // after the figure is the count's unit, no count of its own.
        {"Zhicadpocetkusy",
         {u"{n}x"_s, u"{n} x"_s, u"{n} Stk."_s, u"{n} Stück"_s, u"{n} pcs."_s, u"{n} ks"_s, u"{n} No."_s,
          u"{N} Stk."_s},
         3,
         0,
         prazdny,
         [](const QString&) { return std::vector<Diel>{hicad_p7(3)}; },
         {},
         [&](const QString& c, const QString& z) {
             hicad(c, {u"("_s + z.left(1), z.mid(1) + u") Fl 100x10"_s, u"-"_s, u"500"_s, u"P7"_s});
         }},
        {"Zhicadzrkadlo",
         zrkadla,
         2,
         0,
         prazdny,
         [](const QString&) { return std::vector<Diel>{hicad_p7(5)}; },
         {},
         [&](const QString& c, const QString& z) { hicad(c, {u"(3x) Fl 100x10 - 500 P7 "_s + z}); }},
        {"Zbocadtotal",
         pocty,
         2,
         0,
         prazdny,
         [](const QString&) {
             // Hand numbers: holes Ø22 at x 500 and 2500 on the web's middle (h 190).
             return std::vector<Diel>{{u"1001"_s, 2, 3000, 190, 6.5, {{500, 95, 22}, {2500, 95, 22}}},
                                      {u"1003"_s, 1, 3000, 190, 6.5, {}}};
         },
         {},
         [&](const QString& c, const QString& z) { bocad(c, [&](bocadtest::Volby& o) { o.pocet_2001 = z; }); }},
        {"Zbalonzrkadlo", zrkadla, 2, 0,
         [&](const QString& z) {
             List l;
             listy::dva_balony(l, u"HEA100 .....1x "_s + z);
             return l;
         },
         [](const QString& m) {
             return std::vector<Diel>{{m + u"-005"_s, 3, 1000, 96, 5, {}}, {m + u"-006"_s, 1, 1000, 96, 5, {}}};
         }},
    };
    std::vector<std::tuple<QString, QString, std::vector<Diel>>> zdrave_ocak;
    for (const Zdrave& z : zdrave)
        for (QString zapis : z.zapisy) {
            zapis.replace(u"{n}"_s, QString::number(z.n)).replace(u"{t}"_s, base::py::qfmt_g(z.t));
            zapis.replace(u"{N}"_s, siroke(QString::number(z.n))).replace(u"{T}"_s, siroke(base::py::qfmt_g(z.t)));
            const QString meno = base::to_q(z.meno) + QString::number(++n);
            const QString subor = z.subor ? z.subor(zapis) : meno;
            std::function<void(const QString&)> po;
            if (z.po) po = [f = z.po, zapis](const QString& c) { f(c, zapis); };
            d.pridaj(meno, z.list(zapis), subor, po);
            // A part named by its file is named by its ASCII digits.
            zdrave_ocak.emplace_back(meno, zapis, z.diely(z.subor ? ascii_cislice(subor) : meno));
        }
    // Each count form of every reader with a number word for its figure
    // ("zwei Stk.", "Qty: drei", "+ two pcs mirrored"): a count is read from
    // its digits, so the part is manual naming the word, every other part
    // written. `slovom` names the part each count field states.
    const std::map<std::string, std::function<QString(const QString& meno)>> slovom{
        {"Znadpispocet", [](const QString& m) { return m + u"-403"_s; }},
        {"Znadpisriadok", [](const QString& m) { return m + u"-403"_s; }},
        {"Zstitokpocet", [](const QString&) { return u"102"_s; }},
        {"Zbalonpocet", [](const QString& m) { return m + u"-005"_s; }},
        {"Zbunkapocet", [](const QString&) { return u"502"_s; }},
        {"Zramikpocet", [](const QString&) { return u"12"_s; }},
        {"Zramikriadok", [](const QString&) { return u"12"_s; }},
        {"Zjedinypocet", [](const QString&) { return u"12"_s; }},
        {"Zjedinypocetkoniec", [](const QString&) { return u"12"_s; }},
        {"Zvypalokpocet", [](const QString& m) { return m; }},
        {"Zvykrojpocet", [](const QString&) { return u"7"_s; }},
        {"Znadpiszrkadlo", [](const QString& m) { return m + u"-403"_s; }},
        {"Zstitokzrkadlo", [](const QString&) { return u"102"_s; }},
        {"Zbalonzrkadlo", [](const QString& m) { return m + u"-005"_s; }},
        {"Zhicadpocet", [](const QString&) { return u"P7"_s; }},
        {"Zhicadpocetzatvorky", [](const QString&) { return u"P7"_s; }},
        {"Zhicadzrkadlo", [](const QString&) { return u"P7"_s; }},
        {"Zbocadtotal", [](const QString&) { return u"1001"_s; }},
    };
    const QStringList slova_cisiel{u"zwei"_s, u"drei"_s, u"two"_s, u"dva"_s, u"deux"_s, u"vier"_s, u"trzy"_s};
    std::vector<std::tuple<QString, QString, QString, std::vector<Diel>>> slovom_ocak;
    for (const Zdrave& z : zdrave) {
        const auto k = slovom.find(z.meno);
        if (k == slovom.end()) continue;
        qsizetype i = 0;
        for (QString zapis : z.zapisy) {
            // "x{n}" puts the word after the sign: no count of a word's shape.
            // A stored cut-out's bare JSON number is no text to write a word in.
            // Zero decimals after a word are no form of a count.
            // A form of full-width digits has no "{n}" to write a word in.
            if (zapis.startsWith(u"x{"_s) || zapis == u"{n}"_s || zapis.contains(u"{n}.0"_s) ||
                zapis.contains(u"{n},0"_s) || !zapis.contains(u"{n}"_s))
                continue;
            const QString slovo = slova_cisiel[i++ % slova_cisiel.size()];
            zapis.replace(u"{n}"_s, slovo);
            const QString meno = base::to_q(z.meno) + u"slovom"_s + QString::number(++n);
            std::function<void(const QString&)> po;
            if (z.po) po = [f = z.po, zapis](const QString& c) { f(c, zapis); };
            d.pridaj(meno, z.list(zapis), meno, po);
            const QString poz = k->second(meno);
            std::vector<Diel> ine = z.diely(meno);
            std::erase_if(ine, [&](const Diel& x) { return x.poz == poz; });
            slovom_ocak.emplace_back(meno, slovo, poz, ine);
        }
    }
    const std::map<QString, Beh1> b = d.preved(u"tabulka"_s);
    for (const auto& [meno, slovo, poz, ine] : slovom_ocak) {
        SCOPED_TRACE(meno.toStdString() + " " + slovo.toStdString());
        const Beh1& r = b.at(meno);
        for (const Diel& x : ine) napisany(r, x);
        EXPECT_TRUE(menuje(r, slovo)) << spoj(r);
        for (const Riadok& x : r.rep.riadky)
            EXPECT_TRUE(x.at(u"nc1"_s).isEmpty() || x.at(u"position"_s) != poz) << spoj(r);
    }
    for (const auto& [meno, zapis, diely] : zdrave_ocak) {
        SCOPED_TRACE(meno.toStdString() + " " + zapis.toStdString());
        const Beh1& r = b.at(meno);
        for (const Diel& x : diely) napisany(r, x);
        EXPECT_EQ(r.rep.riadky.size(), diely.size()) << spoj(r);
    }
    for (const auto& [meno, v, ostatne, citany] : ocak) {
        SCOPED_TRACE(meno.toStdString() + " " + v.toStdString());
        const Beh1& r = b.at(meno);
        for (const Diel& x : ostatne(meno)) napisany(r, x);
        if (citany) {
            napisany(r, *citany);
            continue;
        }
        if (!figury.count(meno)) EXPECT_TRUE(menuje(r, v)) << spoj(r);
        // Every sheet of the table states its part's count (in the field or
        // beside it): a record is never said to lack one, whichever figure
        // the change damaged.
        for (const Riadok& x : r.rep.riadky)
            EXPECT_FALSE(x.at(u"varovania"_s).contains(u"počet kusov výkres neuvádza"_s)) << spoj(r);
        // No NC1 beside those of the parts the change leaves.
        for (const Riadok& x : r.rep.riadky)
            if (!x.at(u"nc1"_s).isEmpty()) {
                const std::vector<Diel> o = ostatne(meno);
                EXPECT_TRUE(
                    std::any_of(o.begin(), o.end(), [&](const Diel& y) { return y.poz == x.at(u"position"_s); }))
                    << x.at(u"position"_s).toStdString() << "\n"
                    << spoj(r);
            }
    }
}

// A record made manual by one figure says what the drawing states of its
// count: the heading's count where a designation in the part's view states
// another thickness than the heading, and no "the drawing states no count"
// beside a stored cut-out's header count that is no count of pieces.
TEST(Dxf2nc1UcetListu, AManualRecordSaysWhatCountTheDrawingStates) {
    const struct {
        const char* meno;
        std::function<List()> list;
        std::function<void(const QString& cesta)> po;
        QString chyba;  // the error the row names
        int pocet;      // the count the row carries
    } pripady[] = {
        // Heading 403 states 4 pieces of 12 mm; its view's text "PL10*120" another thickness.
        {"nadpisprotiprierezu",
         [] {
             List l = nadpisovy_list(NADPISY());
             l.text(u"PL10*120"_s, 1520, -70);
             return l;
         },
         {},
         u"rôzne hrúbky plechu"_s,
         4},
        // The stored cut-out's header of the position, section and count "1O", no assignment stated.
        {"vykrojbezpriradenia",
         [] {
             List l;
             l.obdlznik(0, 0, 200, 100);
             l.kruh(50, 50, 9);
             return l;
         },
         [](const QString& cesta) {
             uloz_vykroj(cesta, {},
                         uR"([{"id": "V1", "obdlzniky": [[-5, -5, 205, 105]],
                   "hlavicka": {"pozicia": "7", "profil": "PL10*100", "pocet": "1O", "akost": "S235JR",
                                "dlzka": 200, "plech_t": 10}}])"_s);
         },
         u"„1O“"_s, 0},
        // Its position field written with the number sign: the field holds the mark itself, named.
        {"vykrojznakpozicie",
         [] {
             List l;
             l.obdlznik(0, 0, 200, 100);
             l.kruh(50, 50, 9);
             return l;
         },
         [](const QString& cesta) {
             uloz_vykroj(cesta, {},
                         uR"([{"id": "V1", "obdlzniky": [[-5, -5, 205, 105]],
                   "hlavicka": {"pozicia": "#7", "profil": "PL10*100", "pocet": 2, "akost": "S235JR",
                                "dlzka": 200, "plech_t": 10}}])"_s);
         },
         u"„#7“"_s, 2},
    };
    Davka d;
    for (const auto& p : pripady) d.pridaj(base::to_q(p.meno), p.list(), {}, p.po);
    const std::map<QString, Beh1> b = d.preved(u"pocetprichybe"_s);
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.meno);
        const Beh1& r = b.at(base::to_q(p.meno));
        EXPECT_TRUE(menuje(r, p.chyba)) << spoj(r);
        bool s_chybou = false;
        for (const Riadok& x : r.rep.riadky) {
            EXPECT_FALSE(x.at(u"varovania"_s).contains(u"počet kusov výkres neuvádza"_s)) << spoj(r);
            if (!x.at(u"kontrola"_s).contains(p.chyba)) continue;
            s_chybou = true;
            EXPECT_TRUE(x.at(u"nc1"_s).isEmpty()) << spoj(r);
            EXPECT_EQ(x.at(u"count"_s), QString::number(p.pocet)) << spoj(r);
        }
        EXPECT_TRUE(s_chybou) << spoj(r);
    }
}

// The framed plate 12 described by one MTEXT of lines, its count a line of
// the sign before the figure ("x2"), beside a count written elsewhere on the
// sheet: the line is the count, never a figure of the section above it, and
// held against the other statement (another count names both).
TEST(Dxf2nc1UcetListu, ACountLineUnderAnMTextsDesignationIsHeldAgainstTheSheetsCount) {
    const struct {
        const char* meno;
        const char* riadok;
        const char* qty;    // the count text beside the title block, none where empty
        const char* rozne;  // what the manual row names; none: written with 2 pieces
    } pripady[] = {
        {"sam", "x2", "", nullptr},
        {"zhodny", "x2", "QTY: 2", nullptr},
        {"iny", "x2", "QTY: 3", "„x2“"},
        {"iny_pred", "2x", "QTY: 3", "„2x“"},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l = listy::plech_v_ramiku(200, -60, listy::HRANA, {}, QString::fromUtf8(c.qty),
                                       {u"1:10"_s, u"S235JR"_s, u"Stahlbau GmbH"_s});
        l.m().add_mtext(
            u"Pos. 12\\PPL10*200\\P"_s + QString::fromUtf8(c.riadok) + u"\\PS235JR"_s,
            {{"insert", dxf::tags::Value(dxf::tags::Vec3{200, 100, 0})}, {"char_height", dxf::tags::Value(3.5)}});
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"riadok_poctu"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        if (!c.rozne) {
            EXPECT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
            napisany(r, ramik_diel(2));
            continue;
        }
        ASSERT_EQ(r.rep.riadky.size(), 1u) << spoj(r);
        const Riadok& x = r.rep.riadky.front();
        EXPECT_EQ(x.at(u"position"_s), u"12"_s) << spoj(r);
        EXPECT_TRUE(x.at(u"nc1"_s).isEmpty()) << spoj(r);
        for (const QString& t : {QString::fromUtf8(c.rozne), u"„QTY: 3“"_s})
            EXPECT_TRUE(x.at(u"kontrola"_s).contains(t)) << t.toStdString() << "\n" << spoj(r);
    }
}

// The label sheet of 101, 102, 103 with 102's label in another form, or a
// mark written alone. A section's length after a dash ("2x UPE100-500",
// mark 104, its view 500 × 100 at 1:10 in 102's place) is no label the
// reader takes: 104 is a manual row naming it, 101 and 103 still written;
// written with "x" it is read. A mark alone on the labels' line or over a
// view ("104"), or a label's mark left without its label ("102"), is a part
// the sheet does not read: named, the plates written. A figure beside a view
// (a dimension's "200") and a title block's loose figures far from every
// view ("200", "1.0038") are none.
TEST(Dxf2nc1UcetListu, ASectionLabelWithItsLengthAfterADashAndALoneMarkAreNamed) {
    enum class Ocak { presne, rucny_104, profil_104, menuje_znacku };
    const struct {
        const char* meno;
        const char* stitok_102;                                        // 102's label; none: as STITKY() writes it
        std::vector<std::tuple<const char*, double, double>> texty{};  // written alone at (x, y)
        Ocak ocak = Ocak::presne;
        const char* znacka = "104";   // the mark named
        bool bez_stitku_102 = false;  // 102's label and scale line left out, its mark kept
    } pripady[] = {
        {"upe_pomlcka", "2x UPE100-500", {}, Ocak::rucny_104},
        {"u_pomlcka", "2x U100-450", {}, Ocak::rucny_104},
        {"upe_x", "2x UPE100x500", {}, Ocak::profil_104},
        {"znacka_v_riadku", nullptr, {{"104", 40, 0}}, Ocak::menuje_znacku},
        {"znacka_nad_pohladom", nullptr, {{"104", 10, -8}}, Ocak::menuje_znacku},
        {"znacka_bez_stitku", nullptr, {}, Ocak::menuje_znacku, "102", true},
        {"volne_cisla", nullptr, {{"200", 35, -30}, {"200", 400, -200}, {"1.0038", 400, -210}}},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l;
        for (size_t i = 0; i < STITKY().size(); ++i) {
            const Stitok& s = STITKY()[i];
            const double x = 100.0 * double(i);
            const bool profil = i == 1 && c.stitok_102;
            if (i == 1 && c.bez_stitku_102) l.text(base::to_q(s.znacka), x + 30, 0);
            else if (profil)
                l.stitok(x, 0, base::to_q(c.stitok_102), u"104"_s, s.mierka);
            else
                l.stitok(x, 0, s.text, base::to_q(s.znacka), s.mierka);
            const double w = profil ? 50 : s.w, h = profil ? 10 : s.h;
            const double y0 = -14 - h;
            l.obdlznik(x, y0, x + w, y0 + h);
            l.kruh(x + (profil ? 5 : s.diera[0]), y0 + (profil ? 5 : s.diera[1]), (profil ? 1.4 : s.diera[2]) / 2);
        }
        for (const auto& [t, x, y] : c.texty) l.text(base::to_q(t), x, y);
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"stitky_formy"_s);
    const std::vector<Diel> diely = stitky_diely();
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        napisany(r, diely[0]);
        napisany(r, diely[2]);
        if (c.ocak == Ocak::presne) {
            napisany(r, diely[1]);
            EXPECT_EQ(r.rep.riadky.size(), 3u) << spoj(r);
        }
        if (c.ocak == Ocak::menuje_znacku) {
            if (!c.bez_stitku_102) napisany(r, diely[1]);
            EXPECT_TRUE(menuje(r, u"text „"_s + base::to_q(c.znacka) + u"“"_s)) << spoj(r);
        }
        if (c.ocak == Ocak::rucny_104) {
            EXPECT_EQ(r.rep.riadky.size(), 3u) << spoj(r);
            const std::vector<const Riadok*> x = riadky(r, u"104"_s);
            ASSERT_EQ(x.size(), 1u) << spoj(r);
            EXPECT_TRUE(x.front()->at(u"nc1"_s).isEmpty()) << spoj(r);
            EXPECT_TRUE(x.front()->at(u"kontrola"_s).contains(u"„"_s + base::to_q(c.stitok_102) + u"“"_s)) << spoj(r);
        }
        if (c.ocak == Ocak::profil_104) {
            // UPE100 × 500, 2 pieces, its one hole Ø14.
            EXPECT_EQ(r.rep.riadky.size(), 3u) << spoj(r);
            const std::vector<const Riadok*> x = riadky(r, u"104"_s);
            ASSERT_EQ(x.size(), 1u) << spoj(r);
            EXPECT_EQ(x.front()->at(u"kontrola"_s), QString()) << spoj(r);
            QFile f(QDir(r.out).filePath(x.front()->at(u"nc1"_s)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << spoj(r);
            const nc1::Part p = nc1::parse_text(QString::fromUtf8(f.readAll()));
            EXPECT_EQ(p.header.quantity, 2);
            EXPECT_DOUBLE_EQ(p.header.length, 500);
            EXPECT_DOUBLE_EQ(p.header.height, 100);
            ASSERT_EQ(p.holes.size(), 1u);
            EXPECT_DOUBLE_EQ(p.holes.front().diameter, 14);
        }
    }
    EXPECT_EQ(b.begin()->second.beh.kod, 1);
}

TEST(Dxf2nc1UcetListu, EveryMarkOrLabelOfAPartNoReadingTookIsQuoted) {
    // Twelve parts stated by their texts alone, which no reading takes: each
    // text is quoted on the record that names them (a fabricator finds the
    // part by it), none only counted. The label sheet of 101 … 103 with
    // twelve labels and their marks on "Defpoints" (the printed sheet does
    // not show them), the three plates exact; a frame that writes twelve
    // marks alone (the flat reader takes the frame); a sheet of one line no
    // reader takes that writes them.
    constexpr int N = 12;
    const auto skryte = [] {
        List l = stitkovy_list(STITKY());
        l.v.vrstvy({u"Defpoints"_s});
        const listy::PeroVykresu defpoints{u"Defpoints"_s, 50};
        for (int i = 0; i < N; ++i) {
            l.v.text_perom(l.m(), u"2x P6x100-"_s + QString::number(110 + i), 1000, 40.0 * i, 2.5, 0, defpoints);
            l.v.text_perom(l.m(), QString::number(601 + i), 1040, 40.0 * i, 2.5, 0, defpoints);
        }
        return l;
    };
    const auto znacky = [] {
        List l;
        l.obdlznik(0, 0, 2000, 1000, listy::PeroVykresu{u"0"_s, 25});
        for (int i = 0; i < N; ++i) l.text(QString::number(601 + i), 100 + 120.0 * i, 500, 5);
        return l;
    };
    const auto bez_dielu = [] {
        List l;
        l.v.ciara_perom(l.m(), 0, 0, 2000, 0, listy::PeroVykresu{u"0"_s, 25});
        for (int i = 0; i < N; ++i) l.text(QString::number(601 + i), 100 + 120.0 * i, 500, 5);
        return l;
    };
    const struct {
        const char* meno;
        std::function<List()> list;
        std::function<QString(int)> text;  // how the record quotes the i-th part's text
        bool plechy;                       // the plates 101 … 103 are on the sheet, exact
    } pripady[] = {
        {"skryte", skryte, [](int i) { return u"„2x P6x100-"_s + QString::number(110 + i) + u"“"_s; }, true},
        {"znacky", znacky, [](int i) { return u"„"_s + QString::number(601 + i) + u"“"_s; }, false},
        {"bezdielu", bez_dielu, [](int i) { return u"„"_s + QString::number(601 + i) + u"“"_s; }, false},
    };
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1 b = preved(c.list(), u"vsetky_"_s + QString::fromUtf8(c.meno));
        for (int i = 0; i < N; ++i) EXPECT_TRUE(menuje(b, c.text(i))) << i << spoj(b);
        if (c.plechy)
            for (const Diel& d : stitky_diely()) napisany(b, d);
        EXPECT_FALSE(std::any_of(b.rep.riadky.begin(), b.rep.riadky.end(), [](const Riadok& r) {
            return r.at(u"kontrola"_s).contains(u"a ďalš"_s);
        })) << spoj(b);
        EXPECT_EQ(b.beh.kod, 1);
    }
}

}  // namespace dxf2nc1_ucet_listu_test
