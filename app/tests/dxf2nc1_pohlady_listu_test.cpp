// Which drawn shapes of a flat sheet are a part's views, through the
// converter's command on sheets the test writes: a view in a block placed
// at two factors that the placement draws true, frames round texts (a
// heading's cell, a title block's frame) beside the views, a headed plate
// drawn without dimensions on a dimensioned sheet. Each sound sheet's parts
// are its own figures, written down here by hand; each damaged twin is
// named.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/tests/dxf2nc1_beh.hpp"
#include "app/tests/dxf2nc1_diely.hpp"
#include "base/text.hpp"
#include "order/tests/listy_plochych.hpp"

namespace dxf2nc1_pohlady_listu_test {

namespace {

using namespace Qt::StringLiterals;
using namespace dxf2nc1_diely;
using listy::List;

// A whole ellipse about (x, y) with semi-axes a along x and b along y,
// drawn as a part edge where `l` draws.
void elipsa(List& l, double x, double y, double a, double b) {
    dxf::entities::AttrList at = listy::VzorkaVykresu::atributy(listy::HRANA);
    at.push_back({"center", dxf::tags::Value(dxf::tags::Vec3{x, y, 0})});
    at.push_back({"major_axis", dxf::tags::Value(a >= b ? dxf::tags::Vec3{a, 0, 0} : dxf::tags::Vec3{0, b, 0})});
    at.push_back({"ratio", dxf::tags::Value(a >= b ? b / a : a / b)});
    at.push_back({"end_param", dxf::tags::Value(6.283185307179586)});
    l.m().new_entity("ELLIPSE", at);
}

TEST(Dxf2nc1PohladyListu, AViewInABlockAtTwoFactorsIsReadAsTheSheetShowsIt) {
    // The label sheet of three plates at 1:10 whose third view (25 × 40, a
    // hole Ø14 drawn Ø1.4 at (15, 10)) stands in a block placed at (200,
    // −54) turned and at two factors, the block drawn so that the placement
    // gives that view: its outline, and its hole as an ellipse the factors
    // make a circle. The sheet shows the plate true, so it is written as
    // the other two. The twin draws the hole in the block as a circle: the
    // placement makes it an ellipse, and the part is manual naming the
    // placement.
    const struct {
        const char* meno;
        double uhol, sx, sy;
        bool kruh;             // the hole drawn in the block as a circle
        const char* menuje{};  // none: written
    } pripady[] = {
        {"x05_y2", 0, 0.5, 2, false},
        {"uhol90_zrkadlo", 90, -2, 0.5, false},
        {"uhol180_x4", 180, 4, 0.25, false},
        {"kruh_x05_y2", 0, 0.5, 2, true, "blok „POHLAD“ vložený v nerovnakej mierke (x 0.5, y 2)"},
    };
    Davka d;
    for (const auto& c : pripady) {
        List l;
        const std::vector<Stitok>& st = STITKY();
        for (size_t i = 0; i < st.size(); ++i) {
            const Stitok& s = st[i];
            const double x = 100.0 * double(i), y0 = -14 - s.h;
            l.stitok(x, 0, s.text, base::to_q(s.znacka), s.mierka);
            if (i < 2) {
                l.obdlznik(x, y0, x + s.w, y0 + s.h);
                l.kruh(x + s.diera[0], y0 + s.diera[1], s.diera[2] / 2);
                continue;
            }
            // The sheet's offset (u, v) from the placement in the block:
            // turned back, then divided by the factors.
            const double q = c.uhol * std::acos(-1.0) / 180.0;
            const double co = std::round(std::cos(q)), si = std::round(std::sin(q));
            const auto v_bloku = [&](double u, double v) {
                return std::pair{(co * u + si * v) / c.sx, (-si * u + co * v) / c.sy};
            };
            const auto [ax, ay] = v_bloku(0, 0);
            const auto [bx, by] = v_bloku(s.w, s.h);
            const auto [hx, hy] = v_bloku(s.diera[0], s.diera[1]);
            const double r = s.diera[2] / 2;
            l.kam = &l.v.blok(u"POHLAD"_s);
            l.obdlznik(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by));
            if (c.kruh) l.kruh(hx, hy, r);
            else
                elipsa(l, hx, hy, r / std::fabs(c.sx), r / std::fabs(c.sy));
            l.kam = nullptr;
            l.m().add_blockref(u"POHLAD"_s, {x, y0, 0},
                               {{"rotation", dxf::tags::Value(c.uhol)},
                                {"xscale", dxf::tags::Value(c.sx)},
                                {"yscale", dxf::tags::Value(c.sy)}});
        }
        d.pridaj(base::to_q(c.meno), std::move(l));
    }
    const std::map<QString, Beh1> b = d.preved(u"pohlad_dvoch_mierok"_s);
    EXPECT_EQ(b.begin()->second.beh.kod, 1);  // the twin's manual part
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        const std::vector<Diel> diely = stitky_diely();
        EXPECT_EQ(r.rep.riadky.size(), diely.size()) << spoj(r);
        napisany(r, diely[0]);
        napisany(r, diely[1]);
        if (c.menuje) rucne(r, diely[2].poz, diely[2].pocet, QString::fromUtf8(c.menuje));
        else
            napisany(r, diely[2]);
    }
}

// How a heading's cell frame is drawn: none, a closed polyline, or four
// LINEs (its long sides 113, 32 heading heights: as long as the sheet's
// dividing lines).
enum class Ramy { ziadne, polyciara, ciary };

// The sheet of NADPISY drawn with the pen `pero`: each heading over its
// plate (TEXT at (x, 30), 3.5 high), the plate with its holes and a
// DIMENSION along and one across; `nadpis402` replaces the second heading,
// `ramy` draws a cell frame round each heading, `bez_kot` leaves the
// dimensions of the parts it names out.
List nadpisy(const listy::PeroVykresu& pero, Ramy ramy, const std::vector<size_t>& bez_kot = {},
             const QString& nadpis402 = {}) {
    List l;
    const std::vector<DielNadpisu>& diely = NADPISY();
    for (size_t i = 0; i < diely.size(); ++i) {
        const DielNadpisu& d = diely[i];
        const double x = 700.0 * double(i);
        l.text(i == 1 && !nadpis402.isEmpty() ? nadpis402 : d.nadpis, x, 30, 3.5);
        if (ramy == Ramy::polyciara)
            l.v.lwpoly(l.m(), {{x - 3, 26}, {x + 110, 26}, {x + 110, 37}, {x - 3, 37}}, true, pero);
        else if (ramy == Ramy::ciary)
            l.obdlznik(x - 3, 26, x + 110, 37, pero);
        const double y0 = -20 - d.h;
        l.obdlznik(x, y0, x + d.w, y0 + d.h, pero);
        for (const auto& [cx, cy, dd] : d.diery) l.v.kruh_perom(l.m(), x + cx, y0 + cy, dd / 2, pero);
        if (std::find(bez_kot.begin(), bez_kot.end(), i) != bez_kot.end()) continue;
        l.v.kota(l.m(), {x + d.w / 2, y0 - 30, 0}, {x, y0, 0}, {x + d.w, y0, 0});
        l.v.kota(l.m(), {x - 30, y0 + d.h / 2, 0}, {x, y0, 0}, {x, y0 + d.h, 0}, 90.0);
    }
    return l;
}

// The plate 12 (300 × 200, a hole Ø18 at (50, 50)) drawn 1:1 with its
// dimensions, "Pos. 12" and "PL10*200" loose over a title block placed at
// (500, −100): the block's frame (−5, −60)–(200, 20), a closed polyline, and
// its attributes QTY (the value `pocet`) and MAT ("MATERIAL: S235JR")
// inside it. No line has a weight: the frame's lines are edges as much as
// the plate's.
List plech_nad_peciatkou(const QString& pocet) {
    const listy::PeroVykresu pero{u"0"_s};
    List l;
    l.obdlznik(0, 0, 300, 200, pero);
    l.v.kruh_perom(l.m(), 50, 50, 9, pero);
    l.kota(0, 300, 0, -30);
    l.v.kota(l.m(), {-30, 100, 0}, {0, 0, 0}, {0, 200, 0}, 90.0, u"<>"_s);
    l.text(u"Pos. 12"_s, 500, 100, 8);
    l.text(u"PL10*200"_s, 500, 85, 8);
    dxf::entities::BaseLayout& b = l.v.blok(u"TITLE_A4"_s);
    l.v.lwpoly(b, {{-5, -60}, {200, -60}, {200, 20}, {-5, 20}}, true, pero);
    for (const auto& [tag, y] : {std::pair{u"QTY"_s, 0.0}, {u"MAT"_s, -20.0}})
        b.new_entity("ATTDEF", {{"tag", dxf::tags::Value(tag)},
                                {"text", dxf::tags::Value(QString())},
                                {"insert", dxf::tags::Value(dxf::tags::Vec3{0, y, 0})},
                                {"height", dxf::tags::Value(8.0)}});
    dxf::entities::Insert* ins = l.m().add_blockref(u"TITLE_A4"_s, {500, -100, 0});
    ins->add_attrib(u"QTY"_s, pocet, {500, -100, 0}, {{"height", dxf::tags::Value(8.0)}});
    ins->add_attrib(u"MAT"_s, u"MATERIAL: S235JR"_s, {500, -120, 0}, {{"height", dxf::tags::Value(8.0)}});
    return l;
}

TEST(Dxf2nc1PohladyListu, AFrameRoundTextsBesideTheViewsIsNoView) {
    // A heading standing in its cell's frame, and a title block's frame
    // round its values under the part's loose mark and section: the frames
    // hold texts alone, so the parts are read from their plates, written as
    // stated. Each twin states a count that is no count in the framed text,
    // and that part is manual naming it: the framed text is still read. A
    // cell drawn as four LINEs as long as the sheet's dividing lines is the
    // cell as its polyline is (each heading was refused as having no view
    // under it, exit 1).
    const Diel d12{u"12"_s, 3, 300, 200, 10, {{50, 50, 18}}};
    struct Pripad {
        const char* meno;
        List list;
        std::vector<Diel> zapisane;
        std::optional<std::pair<QString, QString>> rucny{};  // the position, the text it names
    };
    std::vector<Pripad> pripady;
    for (const auto& [meno, ramy] : {std::pair{"bunky", Ramy::polyciara}, std::pair{"ciary", Ramy::ciary}}) {
        const QString m = QString::fromLatin1(meno);
        pripady.push_back({meno, nadpisy(listy::HRANA, ramy), nadpisy_diely(m, 3)});
        const std::vector<Diel> n = nadpisy_diely(m + u"3x2"_s, 3);
        pripady.push_back({ramy == Ramy::ciary ? "ciary3x2" : "bunky3x2",
                           nadpisy(listy::HRANA, ramy, {}, u"Pos. 402 Blech t=8 ... 3 x 2"_s),
                           {n[0], n[2]},
                           std::pair{n[1].poz, u"3 x 2"_s}});
    }
    pripady.push_back({"peciatka", plech_nad_peciatkou(u"QTY: 3"_s), {d12}});
    pripady.push_back({"peciatka3x2", plech_nad_peciatkou(u"QTY: 3 x 2"_s), {}, std::pair{u"12"_s, u"3 x 2"_s}});
    Davka d;
    for (Pripad& p : pripady) d.pridaj(base::to_q(p.meno), std::move(p.list));
    const std::map<QString, Beh1> b = d.preved(u"ramy_textov"_s);
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.meno);
        const Beh1& r = b.at(base::to_q(p.meno));
        EXPECT_EQ(r.rep.riadky.size(), p.zapisane.size() + (p.rucny ? 1 : 0)) << spoj(r);
        for (const Diel& z : p.zapisane) napisany(r, z);
        if (!p.rucny) continue;
        const std::vector<const Riadok*> rs = riadky(r, p.rucny->first);
        ASSERT_EQ(rs.size(), 1u) << spoj(r);
        EXPECT_EQ(rs.front()->at(u"nc1"_s), QString()) << spoj(r);
        EXPECT_TRUE(rs.front()->at(u"kontrola"_s).contains(p.rucny->second)) << spoj(r);
    }
}

TEST(Dxf2nc1PohladyListu, AHeadedPlateWithoutDimensionsIsReadAtTheSheetsScale) {
    // The sheet of headed plates whose second plate (300 × 150, a hole Ø18)
    // is drawn without its dimensions, beside the two dimensioned 1:1: it
    // is read at the sheet's scale with the sheet's edges, its lines with
    // weights or, on a sheet of no weights, told from the dimensions as the
    // sheet tells them, and written as stated. The twin leaves every
    // dimension out: no scale is stated anywhere, and the plate is manual
    // naming the missing scale.
    const struct {
        const char* meno;
        listy::PeroVykresu pero;
        std::vector<size_t> bez_kot;
        bool rucny = false;
    } pripady[] = {
        {"hrubky", listy::HRANA, {1}},
        {"bezhrubok", listy::PeroVykresu{u"0"_s}, {1}},
        {"bezkot", listy::HRANA, {0, 1, 2}, true},
    };
    Davka d;
    for (const auto& c : pripady) d.pridaj(base::to_q(c.meno), nadpisy(c.pero, Ramy::ziadne, c.bez_kot));
    const std::map<QString, Beh1> b = d.preved(u"nadpis_bez_kot"_s);
    for (const auto& c : pripady) {
        SCOPED_TRACE(c.meno);
        const Beh1& r = b.at(base::to_q(c.meno));
        const std::vector<Diel> n = nadpisy_diely(base::to_q(c.meno), 3);
        EXPECT_EQ(r.rep.riadky.size(), n.size()) << spoj(r);
        if (c.rucny) {
            rucne(r, n[1].poz, n[1].pocet, u"nezistená mierka výkresu"_s);
            continue;
        }
        for (const Diel& z : n) napisany(r, z);
    }
}

}  // namespace

}  // namespace dxf2nc1_pohlady_listu_test
