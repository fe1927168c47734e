// The side of a countersink read from the screw-head cone drawn in the band
// of an arm seen edge-on.

#include <cmath>
#include <numbers>
#include <memory>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "nc1/dstv_draw.hpp"

#include "base/text.hpp"
#include "tekla/pohlad11.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"
#include "tekla/tekla_dxf/tekla_dxf_detail.hpp"
#include "tekla/diel/zahlbenia.hpp"
#include "tekla/diel/zahlbenia_detail.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"
#include "base/py/pynum.hpp"

namespace zahlbenia_diery_test {

using namespace tekla;
using namespace tekla::tekla_dxf;
using namespace tekla::zahlbenia;

using drawing::diery::Diera;
using tekla::diel::_kontrola_ovalu_zo_znacky;
using tekla::diel::_strana_zahlbenia;
using tekla::diel::_vyries_naznak;
using tekla::diel::_vyries_zahlbenia;
using tekla::diel::BEZ_KUZELA;
using tekla::diel::Krizove;
using tekla::diel::KUZEL_NEJEDNOZNACNY;
using tekla::diel::PrevodX;
using tekla::diel::StranaZahlbenia;
using tekla::diel::znacky_skupiny;
using tekla::diel::ZnackyDier;

namespace {

using namespace Qt::StringLiterals;

// A side view 0..200 × 0..vyska at 1:1 whose hole groups are `bolty`.
struct Bocny {
    // tv is filled completely before p is made from it in the constructor. Tests hand out raw
    // pointers to both, so a Bocny has to outlive each call that receives them.
    TPohlad tv;
    std::unique_ptr<Pohlad11> p;
    // The outline is a closed rectangle of four segments, so the view has two long edges, y = 0
    // and y = vyska, from which the depth of a cone can be measured. The hole groups are moved in
    // before the Pohlad11 is built, at scale 1, which lets the tables below write millimetres
    // directly.
    Bocny(double vyska, std::vector<Bolt> bolty) {
        tv.segs = {{0, 0, 200, 0, {}}, {200, 0, 200, vyska, {}}, {200, vyska, 0, vyska, {}}, {0, vyska, 0, 0, {}}};
        tv.bolty = std::move(bolty);
        p = std::make_unique<Pohlad11>(tv, 1.0);
    }
};

// A hole group with lines but no circles, as a hole looks when the arm is seen from its edge. The
// empty circle list matters: the table below shows that a group holding a circle gives no vote,
// even when it also holds a good cone line.
Bolt ciary(std::vector<Usecka> c) { return Bolt{1, {}, std::move(c), {}, 0}; }

// A line from (x, y) at `uhol` degrees, `L` long, rising or falling.
Usecka sikma(double x, double y, double uhol, double L, bool hore = true) {
    // The second end lies L·cos further along the part and L·sin up or down, so L = 10 at 45
    // degrees climbs 7.07 mm. The expected depths in the table are built from the same sine.
    const double a = uhol * std::numbers::pi / 180.0;
    return {x, y, x + L * std::cos(a), y + (hore ? 1 : -1) * L * std::sin(a)};
}

// Conversion that leaves x as it is: positions in the side view and positions of the holes share
// one axis here, so a cone drawn at 41 to 46.5 belongs to a hole at x = 50 without any shift.
const PrevodX rovnako = [](const Pohlad11&, const std::vector<std::optional<double>>&, double x) {
    return std::optional<double>(x);
};

}  // namespace

TEST(CountersinkSide, VotesOfTheConeLines) {
    // With the hole at x = 50 the window runs from 18 to 82. The row with ends at 17 and 22 shows
    // that one end outside is enough to lose the vote: 17 is 33 mm away although 22 is only 28.
    const Diera d(u"v"_s, 50, 40, 18);  // window along the part: 1.5·18 + 5 = 32 mm
    // Expected result of the basic cone: the line starts at (41, 0), 9 mm from the axis, and ends
    // at (46.5, 10.5), 3.5 mm from it. The end farther from the axis is the wide one and sits on
    // the edge, hence "von"; the depth is the 10.5 reached from that edge.
    const StranaZahlbenia VON{u"von"_s, 10.5, {}};
    struct Pripad {
        const char* nazov;
        std::vector<Bolt> bolty;
        QString plocha = QStringLiteral("o");
        double vyska = 40;
        // Each row of the table sets this, which is what makes the unchecked dereferences in the
        // loop valid. A new row must give an expected result too, BEZ when no line should vote.
        std::optional<StranaZahlbenia> ocak{};  // none: no line voted
    };
    // Both failures have no side and depth 0 and differ just in the reason, so the comparison of
    // dovod below is what tells "no cone found" from "cones that contradict each other".
    const StranaZahlbenia BEZ{std::nullopt, 0, BEZ_KUZELA()};
    const StranaZahlbenia OBE{std::nullopt, 0, KUZEL_NEJEDNOZNACNY()};
    // The band is 12 mm deep from an edge. A line reaching 18.5 leaves it and is ignored. In the
    // view 15 mm high the bands 0..12 and 3..15 overlap, so a line from 2 to 12 cannot be tied to
    // one edge and the answer is ambiguous. The angle rows bracket the accepted slopes: 10.1 and
    // 79.9 degrees vote, 9.9 and 80.1 do not. In the agreeing pair, depths 10.5 and 11.5 give
    // 11.5.
    const std::vector<Pripad> pripady{
        {"wide end on the edge", {ciary({{41, 0, 46.5, 10.5}})}, u"o"_s, 40, VON},
        {"wide end at the inner face", {ciary({{41, 12, 46.5, 1.5}})}, u"o"_s, 40, StranaZahlbenia{u"dnu"_s, 12, {}}},
        {"the wide end is the end farther from the axis", {ciary({{46.5, 10.5, 41, 0}})}, u"o"_s, 40, VON},
        {"the upper edge", {ciary({{41, 40, 46.5, 29.5}})}, u"o"_s, 40, VON},
        {"agreeing lines give the largest depth", {ciary({{41, 0, 46.5, 10.5}, {59, 0, 53, 11.5}})}, u"o"_s, 40,
         StranaZahlbenia{u"von"_s, 11.5, {}}},
        {"the hole's own face is not searched", {ciary({{41, 0, 46.5, 10.5}})}, u"v"_s, 40, BEZ},
        {"nor a view of face x", {ciary({{41, 0, 46.5, 10.5}})}, u"x"_s, 40, BEZ},
        {"a group with a circle is seen face-on", {Bolt{1, {{50, 20, 9, {}}}, {{41, 0, 46.5, 10.5}}, {}, 0}}, u"o"_s, 40, BEZ},
        {"45 degrees votes", {ciary({sikma(41, 0, 45, 10)})}, u"o"_s, 40, StranaZahlbenia{u"von"_s, 10 * std::sin(0.7853981633974483), {}}},
        {"10.1 degrees votes", {ciary({sikma(41, 0, 10.1, 10)})}, u"o"_s, 40, StranaZahlbenia{u"von"_s, 10 * std::sin(10.1 * std::numbers::pi / 180.0), {}}},
        {"79.9 degrees votes", {ciary({sikma(41, 0, 79.9, 10)})}, u"o"_s, 40, StranaZahlbenia{u"von"_s, 10 * std::sin(79.9 * std::numbers::pi / 180.0), {}}},
        {"9.9 degrees does not", {ciary({sikma(41, 0, 9.9, 10)})}, u"o"_s, 40, BEZ},
        {"80.1 degrees does not", {ciary({sikma(41, 0, 80.1, 10)})}, u"o"_s, 40, BEZ},
        {"horizontal and vertical lines never", {ciary({{41, 5, 46, 5}, {41, 0, 41, 10}})}, u"o"_s, 40, BEZ},
        {"shorter than 1 mm", {ciary({sikma(41, 0, 45, 0.9)})}, u"o"_s, 40, BEZ},
        {"an end 33 mm from the hole", {ciary({{17, 0, 22, 10}})}, u"o"_s, 40, BEZ},
        {"outside the band", {ciary({{41, 0, 46.5, 18.5}})}, u"o"_s, 40, BEZ},
        {"a thin view: both edges in the band", {ciary({{41, 2, 46.5, 12}})}, u"o"_s, 15, OBE},
        {"opposite cones", {ciary({{41, 0, 46.5, 10.5}, {41, 12, 46.5, 1.5}})}, u"o"_s, 40, OBE},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        // Built anew for each row and kept in a named variable, because the element passed to the
        // call below holds bare pointers into it.
        Bocny v(p.vyska, p.bolty);
        // A local type with the same four members as PohladPP. That the call accepts it shows that
        // the function works on any element type with these members, not on PohladPP alone.
        struct E {
            const TPohlad* tv;
            const Pohlad11* p;
            QString plocha;
            std::vector<std::optional<double>> posuny;
        };
        // The last argument is the depth of the band searched from the edge, the same 12 that the
        // rows with ends at 12 and 18.5 are written against.
        const auto s = _strana_zahlbenia(d, std::vector<E>{{&v.tv, v.p.get(), p.plocha, {}}}, rovnako, 12);
        // A wrong side ends the whole test here, since depth and reason mean little without it.
        // The depth is compared with a tolerance because several rows compute it through a sine.
        ASSERT_EQ(s.strana, p.ocak->strana);
        EXPECT_NEAR(s.hlbka, p.ocak->hlbka, 1e-9);
        EXPECT_EQ(s.dovod, p.ocak->dovod);
    }
    // A view that cannot place an end along the part is passed over.
    Bocny v(40, {ciary({{41, 0, 46.5, 10.5}})});
    // A conversion that returns no position. The view drawn above is the one that gave "von" in
    // the first row, so the BEZ expected below comes from the conversion alone.
    const PrevodX nikde = [](const Pohlad11&, const std::vector<std::optional<double>>&, double) {
        return std::optional<double>();
    };
    EXPECT_EQ(_strana_zahlbenia(d, std::vector<PohladPP>{{&v.tv, v.p.get(), u"o"_s, {}}}, nikde, 12), BEZ);
}

// ---------------------------------------------------------------------------
// Marks applied to the holes of a part

namespace {

using drawing::diery::Vysledok;

// Builds a mark as the sheet reader would deliver it. An empty M means the text states no size, an
// empty norma that it names no standard. vyslovne is true for a mark that belongs to the hole
// explicitly and false for a hint from free text, which the hint test below exercises. The mark is
// shared because one mark can hang on several holes.
std::shared_ptr<ZnackaZahlbenia> znacka(const char* druh, const char* text, std::optional<QString> norma,
                                        std::optional<double> M, bool vyslovne = true) {
    auto z = std::make_shared<ZnackaZahlbenia>();
    z->druh = base::to_q(druh);
    z->text = base::to_q(text);
    z->norma = std::move(norma);
    z->M = M;
    z->vyslovne = vyslovne;
    return z;
}

// The profile text stays that of an angle whatever kod is passed; the tests steer the outcome
// through kod, with "B" for a plate and "L" or "I" for profiles with arms.
Vysledok vysledok_dielu(const char* kod) {
    Vysledok r(u"p1"_s, 1, u"L100*12"_s, 500);
    r.kod = base::to_q(kod);
    r.tw = 12;
    r.tf = 12;
    return r;
}

// The angle's arm seen edge-on: one cone line from the edge at 0 to `hlbka`
// inside, wide end on the edge (von) or inside (dnu).
struct Kuzel {
    // Held on the heap so that the addresses stored in pp stay the same if the Kuzel itself is
    // moved. They are valid as long as this object lives.
    std::unique_ptr<Bocny> v;
    std::vector<PohladPP> pp;
    // The end at x = 41 is the wide one in both forms, being 9 mm from a hole at x = 50. For von
    // it lies on the edge and the narrow end at depth hlbka; otherwise the wide end lies at hlbka
    // and the narrow one 1.5 mm from the edge. Either way the deepest point is hlbka.
    Kuzel(const char* plocha, double hlbka, bool von) {
        v = std::make_unique<Bocny>(40, std::vector<Bolt>{ciary({von ? Usecka{41, 0, 46.5, hlbka}
                                                                      : Usecka{41, hlbka, 46.5, 1.5}})});
        // Taken after the view exists, since these are addresses inside it. plocha names the face
        // this view shows, which decides whether it is searched for a given hole.
        pp = {{&v->tv, v->p.get(), base::to_q(plocha), {}}};
    }
};

}  // namespace

TEST(MarksOnHoles, Threads) {
    // One mark object is shared by several rows and by the four holes at the end of this test, so
    // its evaluated flag has to be cleared between rows.
    const auto M16 = znacka("zavit", "TAP M16", std::nullopt, 16.0);
    struct Pripad {
        double d;
        std::vector<std::shared_ptr<ZnackaZahlbenia>> z;
        double d_po;
        bool zavit;
        const char* zoznam;  // "info", "varovania", "kontrola"
        const char* text;
    };
    // The nominal diameter is tried before the tap drill: Ø2.5 is the drill for M3 but is also
    // within 0.5 of 3, so it becomes a thread of Ø3. Ø16.5 is still taken as M16 and corrected to
    // 16, Ø16.6 is refused. A drill diameter stays as drawn and gives a warning. Two marks of
    // different size make the hole manual even though Ø12 would fit M12.
    const std::vector<Pripad> pripady{
        {16.5, {M16}, 16, true, "info", "závit M16 („TAP M16“) — BO „g“ ako Tekla"},
        {16.6, {M16}, 16.6, false, "kontrola",
         "diera v x=50 y=40 Ø16.6: závit „TAP M16“ nesedí s nakreslenou dierou (ani menovitý Ø, ani vrták) — ručne"},
        {14.2, {M16}, 14.2, false, "varovania",
         "diera v x=50 y=40 Ø14.2 = vrták pre závit M16 („TAP M16“) — NC1 ako Tekla bez „g“, závit narezať dodatočne"},
        {17.5, {znacka("zavit", "M20 tapped", std::nullopt, 20.0)}, 17.5, false, "varovania",
         "diera v x=50 y=40 Ø17.5 = vrták pre závit M20 („M20 tapped“) — NC1 ako Tekla bez „g“, závit narezať dodatočne"},
        {2.5, {znacka("zavit", "M3 závit", std::nullopt, 3.0)}, 3, true, "info", "závit M3 („M3 závit“) — BO „g“ ako Tekla"},
        {12, {znacka("zavit", "M12 závit", std::nullopt, 12.0), M16}, 12, false, "kontrola",
         "diera v x=50 y=40 Ø12: závit „M12 závit“; „TAP M16“ nesedí s nakreslenou dierou (ani menovitý Ø, ani vrták) — ručne"},
        {12, {znacka("zavit", "závit", std::nullopt, std::nullopt)}, 12, false, "kontrola",
         "diera v x=50 y=40 Ø12: závit „závit“ nesedí s nakreslenou dierou (ani menovitý Ø, ani vrták) — ručne"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.d);
        Vysledok r = vysledok_dielu("B");
        r.diery.emplace_back(u"v"_s, 50, 40, p.d);
        // Marks are looked up by the identity of the hole, not by its index, so the key must be
        // read from the hole after it has been added.
        ZnackyDier zahl{{r.diery[0].ident.v, p.z}};
        // No views are passed: a thread is settled from the diameter and the mark alone, while a
        // countersink needs a side view to find its side.
        const auto videne = _vyries_zahlbenia(r, std::vector<PohladPP>{}, rovnako, zahl);
        // The returned set holds the marks that were dealt with, including those that ended in a
        // manual row. A refused mark therefore still counts as seen and must not turn up later as
        // unused.
        EXPECT_EQ(videne.size(), p.z.size());
        for (const auto& z : p.z) EXPECT_TRUE(z->_vyhodnotene && videne.count(z.get()));
        EXPECT_EQ(r.diery[0].d, p.d_po);
        EXPECT_EQ(r.diery[0].zavit, p.zavit);
        // Anything but "info" and "varovania" selects the manual list. The check on the sum of the
        // three sizes below then proves that no second message went to another list.
        const QStringList& zoznam = std::string(p.zoznam) == "info" ? r.info
                                    : std::string(p.zoznam) == "varovania" ? r.varovania : r.kontrola;
        EXPECT_EQ(zoznam, QStringList{base::to_q(p.text)});
        EXPECT_EQ(r.info.size() + r.varovania.size() + r.kontrola.size(), 1);
        // Without this reset the check of _vyhodnotene in the next row would pass on the flag left
        // by this one.
        for (const auto& z : p.z) z->_vyhodnotene = false;
    }
    // A thread mark whose size is none ("M2O", "M20-24"), read from its
    // text: the hole's error names the size, never a thread of another.
    for (const char* t : {"TAP M2O", "Gewinde M20-24"}) {
        SCOPED_TRACE(t);
        TPohlad v;
        v.vid = u"4"_s;
        // The text goes through the real reader instead of znacka(), because the point is what
        // size the reader finds in it. Exactly one mark must come out before zs[0] may be used.
        v.texty_odkaz.push_back({base::to_q(t), std::nullopt, std::nullopt});
        const auto zs = tekla::zahlbenia::_zahlbenia_pohladu(v);
        ASSERT_EQ(zs.size(), 1u);
        Vysledok r = vysledok_dielu("B");
        // Ø20 is chosen because it would fit M20 exactly. If "M2O" or "M20-24" were read as M20,
        // the hole would become a thread and the check on zavit would fail.
        r.diery.emplace_back(u"v"_s, 50, 40, 20);
        ZnackyDier zahl{{r.diery[0].ident.v, {zs[0]}}};
        _vyries_zahlbenia(r, std::vector<PohladPP>{}, rovnako, zahl);
        EXPECT_FALSE(r.diery[0].zavit);
        // Everything after the first space, so "TAP M2O" leaves "M2O" and "Gewinde M20-24" leaves
        // "M20-24", the part the message quotes as giving no size.
        const QString m = base::to_q(t).section(u' ', 1);
        EXPECT_EQ(r.kontrola, QStringList{u"diera v x=50 y=40 Ø20: závit „"_s + base::to_q(t) + u"“: „"_s + m +
                                          u"“ neudáva veľkosť závitu (M a číslo väčšie ako 0) — ručne"_s});
    }
    // Two tapped holes of one size share the note; two tap-drill holes warn each.
    Vysledok r = vysledok_dielu("B");
    for (double x : {10.0, 20.0}) r.diery.emplace_back(u"v"_s, x, 40, 16);
    for (double x : {30.0, 40.0}) r.diery.emplace_back(u"v"_s, x, 40, 14);
    ZnackyDier zahl;
    // Four holes carry one mark, so the returned set has one entry. The info text names no hole
    // and is therefore kept once for both Ø16 holes, while the warnings contain x and stay
    // separate for x = 30 and x = 40.
    for (const auto& d : r.diery) zahl[d.ident.v] = {M16};
    EXPECT_EQ(_vyries_zahlbenia(r, std::vector<PohladPP>{}, rovnako, zahl).size(), 1u);
    EXPECT_EQ(r.info.size(), 1);
    EXPECT_EQ(r.varovania.size(), 2);
}

TEST(MarksOnHoles, Countersinks) {
    const auto ISO16 = znacka("zahlbenie", "2*M16 - DIN ISO 10642", u"ISO 10642"_s, 16.0);
    // The dimensions in the message and in the hole come from the catalogue, 10.56 deep, not from
    // the drawn cone, which here is 10.5 or 10.7.
    const QString VON_V = u"zahĺbenie M16 ISO 10642 (vonkajšia strana ramena v → plocha h): Ø29.09 × 10.56, 90° — katalóg Tekly"_s;
    struct Pripad {
        const char* nazov;
        const char* kod;
        QString plocha;
        double hlbka;
        bool von;
        std::vector<std::shared_ptr<ZnackaZahlbenia>> z;
        bool zahlbene;
        QString strana;
        // All three lists are compared in full, so an empty list in a row states that no such
        // message may appear.
        QStringList info, varovania, kontrola;
    };
    const QString L = u"diera v x=50 y=40 Ø18"_s;
    // The drawn depth only checks the catalogue value: 10.7 differs from 10.56 by 0.14 and passes,
    // 10.9 differs by 0.34 and does not. On the outer side of arm v the countersink opens on h; on
    // the inner side of v the hole keeps its own face and strana stays empty; on the inner side of
    // u it opens on o, with an added warning. The same mark twice counts as one screw, two
    // different screws are refused.
    const std::vector<Pripad> pripady{
        {"outer face of arm v", "L", u"v"_s, 10.5, true, {ISO16, ISO16}, true, u"h"_s, {VON_V}, {}, {}},
        {"depth 10.7 passes", "L", u"v"_s, 10.7, true, {ISO16}, true, u"h"_s, {VON_V}, {}, {}},
        {"depth 10.9 does not", "L", u"v"_s, 10.9, true, {ISO16}, false, {}, {}, {},
         {L + u": zahĺbenie M16 ISO 10642 — hĺbka kužeľa vo výkrese 10.90 ≠ katalóg Tekly 10.56, ručne"_s}},
        {"inner face of arm v", "L", u"v"_s, 10.5, false, {ISO16}, true, {},
         {u"zahĺbenie M16 ISO 10642 (vnútorná strana ramena v → plocha v): Ø29.09 × 10.56, 90° — katalóg Tekly"_s}, {}, {}},
        {"inner face of arm u", "L", u"u"_s, 10.5, false, {ISO16}, true, u"o"_s,
         {u"zahĺbenie M16 ISO 10642 (vnútorná strana ramena u → plocha o): Ø29.09 × 10.56, 90° — katalóg Tekly"_s},
         {u"zahĺbenie z vnútornej strany ramena u → plocha o podľa normy DSTV — na origináli Tekly neoverené"_s}, {}},
        {"a plate", "B", u"v"_s, 10.5, true, {ISO16}, false, {}, {}, {},
         {L + u": zahĺbenie M16 ISO 10642 na profile B — strana pre NC1 zatiaľ neoverená na origináli, ručne"_s}},
        {"two screws", "L", u"v"_s, 10.5, true, {ISO16, znacka("zahlbenie", "M12 ISO 10642", u"ISO 10642"_s, 12.0)}, false, {},
         {}, {},
         {L + u": zahĺbenie („2*M16 - DIN ISO 10642“; „M12 ISO 10642“) — rôzne skrutky pri tej istej diere, ručne"_s}},
        {"no screw", "L", u"v"_s, 10.5, true, {znacka("zahlbenie", "Countersunk hole", std::nullopt, std::nullopt)}, false,
         {}, {}, {},
         {L + u": zahĺbenie („Countersunk hole“) — skrutka (norma, M) vo výkrese nie je, rozmer zahĺbenia neznámy, ručne"_s}},
        {"outside the catalogue", "L", u"v"_s, 10.5, true, {znacka("zahlbenie", "M12 ISO 10642", u"ISO 10642"_s, 12.0)},
         false, {}, {}, {},
         {L + u": zahĺbenie pre skrutku M12 ISO 10642 („M12 ISO 10642“) — rozmer (Ø, hĺbku) výkres neudáva a v overenom " u"katalógu Tekly nie je, ručne"_s}},
        {"thread and countersink", "L", u"v"_s, 10.5, true, {znacka("zavit", "TAP M16", std::nullopt, 16.0), ISO16}, false,
         {}, {}, {},
         {L + u": výkres pri nej ukazuje závit aj zahĺbenie („TAP M16“; „2*M16 - DIN ISO 10642“) — ručne"_s}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        Vysledok r = vysledok_dielu(p.kod);
        r.diery.emplace_back(p.plocha, 50, 40, 18);
        // The cone is drawn in the view of the other arm, since a hole in v is seen from the side
        // where u is seen face-on, and the hole's own face is not searched.
        const Kuzel k(p.plocha == u"v"_s ? "u" : "v", p.hlbka, p.von);
        ZnackyDier zahl{{r.diery[0].ident.v, p.z}};
        _vyries_zahlbenia(r, k.pp, rovnako, zahl);
        EXPECT_EQ(r.diery[0].zahlbenie.has_value(), p.zahlbene);
        if (p.zahlbene) {
            EXPECT_EQ(*r.diery[0].zahlbenie, (drawing::diery::Zahlbenie{29.09, 10.56, 90.0}));
        }
        // Rows without a countersink leave strana out, which gives a null QString; Qt treats it as
        // equal to an empty one, so this also checks that a refused hole keeps no side.
        EXPECT_EQ(r.diery[0].strana, p.strana);
        EXPECT_EQ(r.info, p.info);
        EXPECT_EQ(r.varovania, p.varovania);
        EXPECT_EQ(r.kontrola, p.kontrola);
    }
    // No cone in any other view; an oval with a mark.
    Vysledok r = vysledok_dielu("L");
    r.diery.emplace_back(u"v"_s, 50, 40, 18);
    r.diery.emplace_back(u"v"_s, 90, 40, 18);
    r.diery[1].slot = 20;
    ZnackyDier zahl{{r.diery[0].ident.v, {ISO16}}, {r.diery[1].ident.v, {ISO16}}};
    // With no views the round hole fails for lack of a cone, and its message carries the reason
    // text of the side search. The second hole is turned away for being oval, so the missing view
    // does not appear in its message.
    _vyries_zahlbenia(r, std::vector<PohladPP>{}, rovnako, zahl);
    EXPECT_EQ(r.kontrola, (QStringList{L + u": zahĺbenie M16 ISO 10642 — "_s + BEZ_KUZELA() + u", ručne"_s,
                                       u"diera v x=90 y=40 Ø18: oválna diera a „2*M16 - DIN ISO 10642“ — zahĺbenie / " u"závit oválu, ručne"_s}));
}

TEST(MarksOnHoles, HintsOnPlates) {
    // Makes a new mark on each call, so the evaluated flag of one case cannot leak into another.
    const auto DIN7504 = [] { return znacka("zahlbenie", "DIN 7504P 5.5*45", u"DIN 7504 P"_s, 5.5, false); };
    // Twelve holes Ø6, the hint reaches two: all twelve are countersunk.
    {
        Vysledok r = vysledok_dielu("B");
        // These take indices 0 to 11. The holes added after them are addressed by index below, 12
        // to 16, so their order must be kept.
        for (int i = 0; i < 12; ++i) r.diery.emplace_back(u"v"_s, 10.0 * (i + 1), 20, 6);
        r.diery.emplace_back(u"v"_s, 200, 20, 6.04);  // within 0.05: written too
        r.diery.emplace_back(u"v"_s, 210, 20, 6);
        r.diery.back().zavit = true;
        r.diery.emplace_back(u"h"_s, 220, 20, 6);
        r.diery.emplace_back(u"v"_s, 230, 20, 6);
        r.diery.back().slot_y = 5;
        r.diery.emplace_back(u"v"_s, 240, 20, 6);  // carries an explicit mark of its own
        const auto z = DIN7504();
        const auto vysl = znacka("zahlbenie", "M6 csk", std::nullopt, 6.0);
        // The hint is entered once for hole 0 and twice for hole 1, which is why the message below
        // speaks of 3 of 13 although two holes are concerned. Hole 16 has a mark of its own and is
        // left out of the spreading.
        ZnackyDier zahl{{r.diery[0].ident.v, {z}}, {r.diery[1].ident.v, {z, z}}, {r.diery[16].ident.v, {vysl}}};
        const auto videne = _vyries_zahlbenia(r, std::vector<PohladPP>{}, rovnako, zahl);
        EXPECT_EQ(videne.size(), 2u);
        int zahlbenych = 0;
        for (const auto& d : r.diery) zahlbenych += d.zahlbenie.has_value();
        // The twelve equal holes plus the one of Ø6.04. The remaining four stay plain for one
        // reason each: a thread, the other face h, an oval, and a mark of its own.
        EXPECT_EQ(zahlbenych, 13);
        EXPECT_EQ(*r.diery[12].zahlbenie, (drawing::diery::Zahlbenie{10.0, 2.8, 90.0}));
        for (size_t i : {13, 14, 15, 16}) EXPECT_FALSE(r.diery[i].zahlbenie) << i;
        EXPECT_EQ(r.varovania,
                  QStringList{u"zahĺbenie DIN 7504 P 5.5 z voľného textu „DIN 7504P 5.5*45“ (ukazuje na 3 z 13 dier Ø6): " u"zapísané do všetkých 13 dier Ø6 na prednú stranu plechu (v) ako Tekla — Ø10 × 2.8, 90° " u"z katalógu Tekly; stranu ani rozsah výkres nekótuje — overiť"_s});
    }
    struct Pripad {
        const char* nazov;
        const char* kod;
        std::vector<double> d;
        std::shared_ptr<ZnackaZahlbenia> z;
        const char* kontrola;  // "" when written
    };
    const auto ISO = [](double M) { return znacka("zahlbenie", "ISO 10642", u"ISO 10642"_s, M, false); };
    // The group a hint points at is compared much more strictly than the rest of the plate: 17 and
    // 17.004 pass as one size, 17.01 does not. The row with M12 on profile "I" gets the catalogue
    // message and not the one about the profile, so the catalogue is asked first. For M16 a hole
    // of 17 or 18 fits, 16 and 18.5 do not; for 5.5 a hole of 6 fits, 5.5 and 8 do not.
    const std::vector<Pripad> pripady{
        {"no size", "B", {17}, znacka("zahlbenie", "ISO 10642", u"ISO 10642"_s, std::nullopt, false),
         "diera v x=0 y=0 Ø17: text „ISO 10642“ ukazuje na dieru — skrutka so zápustnou hlavou, veľkosť skrutky v texte nie "
         "je, výkres rozmer zahĺbenia nekótuje — ručne"},
        {"outside the catalogue", "I", {17}, ISO(12),
         "diera v x=0 y=0 Ø17: text „ISO 10642“ ukazuje na dieru — skrutka so zápustnou hlavou, zahĺbenie pre M12 ISO 10642 "
         "v overenom katalógu Tekly nie je, výkres rozmer zahĺbenia nekótuje — ručne"},
        {"not a plate", "I", {17}, ISO(16),
         "diera v x=0 y=0 Ø17: text „ISO 10642“ (zahĺbenie M16 ISO 10642) pri profile I — voľný text neurčuje stranu ramena "
         "/ steny ani ktoré diery, ručne"},
        {"17 and 17.004 are one size", "B", {17, 17.004}, ISO(16), ""},
        {"17 and 17.01 are not", "B", {17, 17.01}, ISO(16),
         "diera v x=0 y=0 Ø17: text „ISO 10642“ (zahĺbenie M16 ISO 10642) ukazuje na skupinu s oválom / rôznymi Ø — ručne"},
        {"Ø16 is no clearance", "B", {16}, ISO(16),
         "diera v x=0 y=0 Ø16: text „ISO 10642“ — diera Ø16 nie je diera pre skrutku M16 ISO 10642 (zahĺbenie Ø29.09), ručne"},
        {"Ø18 fits", "B", {18}, ISO(16), ""},
        {"Ø18.5 does not", "B", {18.5}, ISO(16),
         "diera v x=0 y=0 Ø18.5: text „ISO 10642“ — diera Ø18.5 nie je diera pre skrutku M16 ISO 10642 (zahĺbenie Ø29.09), "
         "ručne"},
        {"Ø6 fits 5.5", "B", {6}, DIN7504(), ""},
        {"Ø5.5 does not", "B", {5.5}, DIN7504(),
         "diera v x=0 y=0 Ø5.5: text „DIN 7504P 5.5*45“ — diera Ø5.5 nie je diera pre skrutku DIN 7504 P 5.5 (zahĺbenie Ø10), "
         "ručne"},
        {"Ø8 does not", "B", {8}, DIN7504(),
         "diera v x=0 y=0 Ø8: text „DIN 7504P 5.5*45“ — diera Ø8 nie je diera pre skrutku DIN 7504 P 5.5 (zahĺbenie Ø10), "
         "ručne"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        Vysledok r = vysledok_dielu(p.kod);
        for (double d : p.d) r.diery.emplace_back(u"v"_s, 0, 0, d);
        // The hint points at every hole of the part, so a row with two diameters tests the
        // comparison within the group.
        std::vector<size_t> indexy;
        for (size_t i = 0; i < r.diery.size(); ++i) indexy.push_back(i);
        const ZnackyDier zahl;
        _vyries_naznak(r, *p.z, indexy, zahl);
        _vyries_naznak(r, *p.z, indexy, zahl);  // warnings once, manual fixes every time
        // An empty expected text means the countersink was written. Then the second call must add
        // no second warning, whereas a refusal is expected twice.
        if (*p.kontrola) {
            EXPECT_EQ(r.kontrola, (QStringList{base::to_q(p.kontrola), base::to_q(p.kontrola)}));
            for (const auto& d : r.diery) EXPECT_FALSE(d.zahlbenie);
        } else {
            EXPECT_TRUE(r.kontrola.isEmpty());
            EXPECT_EQ(r.varovania.size(), 1);
            for (const auto& d : r.diery) EXPECT_TRUE(d.zahlbenie);
        }
    }
}

// ---------------------------------------------------------------------------
// A sheet with a countersink bolt mark and a thread text led into bolt
// blocks: read by the view reader, the marks reach the holes of their
// groups, are applied, and the NC1 file written carries them.

TEST(MarksOnHoles, SheetMarksToHolesToNc1) {
    drawing::testsupport::VzorkaVykresu v;
    // Creates a block and inserts it into the model under the same name. The return type is
    // spelled out as a reference because plain deduction would drop it, and the lines drawn later
    // have to reach the block that was inserted.
    auto objekt = [&](const char* meno) -> dxf::entities::BaseLayout& {
        auto& b = v.blok(base::to_q(meno));
        v.vloz(v.model(), base::to_q(meno));
        return b;
    };
    auto& p = objekt("Part-1-100 - 3");
    v.ciara(p, 0, 0, 100, 0);
    v.ciara(p, 100, 0, 100, 20);
    v.ciara(p, 100, 20, 0, 20);
    v.ciara(p, 0, 20, 0, 0);
    auto& b1 = objekt("Bolt-1-0011 - 3");
    // The sheet is at 1:10, so a radius of 0.9 is a hole of Ø18, the clearance hole for M16, and
    // the 0.8 below is Ø16, the nominal diameter of the thread.
    v.kruh(b1, 20, 10, 0.9);
    v.kruh(b1, 40, 10, 0.9);
    auto& b2 = objekt("Bolt-1-0012 - 3");
    v.kruh(b2, 80, 10, 0.8);
    // Puts the texts and one leader line into a single block. ty is raised before each use, so the
    // texts stand at 33, 36 and so on, just above the end of the leader at y = 30; its other end
    // is the point the mark refers to.
    auto znacka_na = [&](const char* meno, std::vector<const char*> texty, double x, double y) {
        auto& m = objekt(meno);
        double ty = 30;
        for (const char* t : texty) v.text_na(m, base::to_q(t), x + 5, ty += 3);
        v.ciara(m, x, y, x + 5, 30);
    };
    // The leader ends 0.36 from the centre of the first circle, inside its radius of 0.9 but not
    // exactly on the centre. The mark still has to reach both holes of that group, not just the
    // one pointed at.
    znacka_na("Mark-1-200 - 3", {"2*M16 - DIN ISO 10642"}, 20.3, 10.2);
    // Two separate texts in one block must be joined into the one mark "TAP M16", as the info
    // message further down quotes it.
    znacka_na("Text-1-201 - 3", {"TAP", "M16"}, 80, 10);
    QTemporaryDir dir;
    const QString cesta = dir.filePath(u"zahlbenia.dxf"_s);
    v.uloz(cesta);
    const Pohlady vs = nacitaj_pohlady(*drawing::diely::nacitaj(cesta), {});
    // Later lines index vs[0] without looking, so the test has to stop here when the sheet does
    // not give exactly one view.
    ASSERT_EQ(vs.size(), 1u);
    ASSERT_EQ(vs[0]->zahlbenia.size(), 2u);

    // The arm v at 1:10; its holes taken from the hole groups with the marks
    // of their groups.
    Vysledok r(u"a1"_s, 1, u"L100x100x12"_s, 1000);
    r.kod = u"L"_s;
    r.h = 100, r.b = 100, r.tw = 12, r.tf = 12;
    // Scale 10 turns sheet units into millimetres on the part, so the circles at 20, 40 and 80
    // become holes at 200, 400 and 800.
    const Pohlad11 pv(vs[0], 10);
    ZnackyDier zahl;
    for (const Bolt& b : vs[0]->bolty)
        for (const Kruh& k : b.kruhy) {
            // Rounding to one decimal removes floating-point noise from 2 · 0.9 · 10, so that the
            // diameter compares as exactly 18.
            r.diery.emplace_back(u"v"_s, pv.x(k.cx), pv.y(k.cy), base::py::round(2 * k.r * 10, 1));
            // Each hole receives the marks of its whole group, looked up by the group's id. The
            // key is taken from the hole just appended, so this must follow the emplace_back.
            zahl[r.diery.back().ident.v] = znacky_skupiny(*vs[0], b.id);
        }
    ASSERT_EQ(r.diery.size(), 3u);
    EXPECT_EQ(r.diery[0].x, 200);
    EXPECT_EQ(r.diery[2].d, 16);
    // The side view of arm u draws both screw heads wide at the outer face.
    Bocny u(40, {ciary({{191, 0, 196.5, 10.5}}), ciary({{391, 0, 396.5, 10.5}})});
    // The face view v is passed as well, as a real run would have it, and must not disturb the
    // result. No shift is needed because pv and the side view both measure x along the part in
    // millimetres.
    const auto videne = _vyries_zahlbenia(r, std::vector<PohladPP>{{vs[0].get(), &pv, u"v"_s, {}}, {&u.tv, u.p.get(), u"u"_s, {}}},
                                          rovnako, zahl);
    EXPECT_EQ(videne.size(), 2u);
    // The marks in the view are the same shared objects that were put in zahl, so the flag set
    // while applying them is visible here. It is what keeps them from being reported as unused.
    for (const auto& z : vs[0]->zahlbenia) EXPECT_TRUE(z->_vyhodnotene);
    EXPECT_TRUE(r.kontrola.isEmpty()) << r.kontrola.join(u'\n').toStdString();
    for (int i : {0, 1}) {
        EXPECT_EQ(r.diery[i].zahlbenie, (drawing::diery::Zahlbenie{29.09, 10.56, 90.0}));
        EXPECT_EQ(r.diery[i].strana, u"h"_s);
    }
    EXPECT_TRUE(r.diery[2].zavit);
    EXPECT_EQ(r.info, (QStringList{u"zahĺbenie M16 ISO 10642 (vonkajšia strana ramena v → plocha h): Ø29.09 × 10.56, 90° — katalóg Tekly"_s,
                                   u"závit M16 („TAP M16“) — BO „g“ ako Tekla"_s}));

    // The result is written as NC1 text and read back by the parser, so the checks below concern
    // the file and not the structures it was made from.
    const QString text = drawing::diery::nc1_text(r, QString(), QString());
    const auto nc = nc1::parse_text(text);
    SCOPED_TRACE(text.toStdString());
    // Each countersunk hole as its countersink row and its hole row, on the
    // face the countersink opens on.
    ASSERT_EQ(nc.holes.size(), 5u);
    int zahlbene = 0, zavity = 0, diery_h = 0;
    for (const auto& h : nc.holes) {
        // Countersink rows are sorted out first because they lie on face h just like the rows of
        // their holes; with the order reversed they would be counted as plain holes. The totals 2
        // + 2 + 1 equal the five rows asserted above, so no row escapes the branches unnoticed.
        if (h.hole_type == u"s"_s) {
            ++zahlbene;
            EXPECT_EQ(h.face, u"h"_s);
            EXPECT_NEAR(h.diameter, 29.09, 1e-9);
            EXPECT_NEAR(h.depth, 10.56, 1e-9);
        } else if (h.face == u"h"_s) {
            ++diery_h;
            EXPECT_NEAR(h.diameter, 18, 1e-9);
        } else if (h.hole_type == u"g"_s) {
            ++zavity;
            EXPECT_EQ(h.face, u"v"_s);
            EXPECT_NEAR(h.x, 800, 1e-9);
            EXPECT_NEAR(h.diameter, 16, 1e-9);
        }
    }
    EXPECT_EQ(zahlbene, 2);
    EXPECT_EQ(diery_h, 2);
    EXPECT_EQ(zavity, 1);
}

// ---------------------------------------------------------------------------
// Oval marks and ovals rebuilt from crosses

TEST(OvalMarks, MarksCrossesAndMessages) {
    struct Kriz {
        QString plocha;
        double d;
        // Width of the hole as measured in a side view; empty when no side view gave one. Plain
        // round holes have no entry in krizove at all, which is a different case from an empty
        // width.
        std::optional<double> bok;
    };
    struct Pripad {
        const char* nazov;
        std::vector<QStringList> pohlady;  // hole marks per view
        std::vector<Kriz> krize;
        std::vector<double> kruhy{};        // plain round holes on face v
        int ovalov;                         // holes that end as ovals
        double slot = 0, slot_y = 0;        // of the first cross
        bool kontrola = false;
    };
    const QString o = u"o"_s, u = u"u"_s, v = u"v"_s;
    const std::vector<Kriz> styri{{o, 22, 22.0}, {o, 22, 22.0}, {u, 22, 22.0}, {u, 22, 22.0}};
    // The slot is length minus width: 72 − 22 = 50, and 40 − 17.5 = 22.5. A side width equal to
    // the short size means the long axis runs across the part and fills slot_y; a width of 72
    // means it runs along the part and fills slot. Ovals are rebuilt when the number in the marks
    // of one view agrees with the usable crosses: 2 + 2 in one view makes four, 2 in each of two
    // views does not. One contradicting width of 30 stops the whole group.
    const std::vector<Pripad> pripady{
        {"four crosses, axis across", {{u"4*D22(22x72)"_s}}, styri, {}, 4, 0, 50},
        {"the pair in either order, with ×", {{u"4*D22(72×22)"_s}}, styri, {}, 4, 0, 50},
        {"upper-case X is no mark", {{u"4*D22(22X72)"_s}}, styri, {}, 0},
        {"(22x22) is no oval", {{u"4*D22(22x22)"_s}}, styri, {22}, 0},
        {"22.5 long is no oval", {{u"4*D22(22x22.5)"_s}}, styri, {22}, 0},
        {"a decimal comma", {{u"2*D17,5(17,5x40)"_s}}, {{o, 17.5, 17.5}, {o, 17.5, 17.5}}, {}, 2, 0, 22.5},
        {"counts add up within a view", {{u"2*D22(22x72)"_s, u"2*D22(22x72)"_s}}, styri, {}, 4, 0, 50},
        {"counts of two views do not", {{u"2*D22(22x72)"_s}, {u"2*D22(22x72)"_s}}, styri, {}, 0, 0, 0, true},
        {"a mark without a count", {{u"D22(22x72)"_s}}, {}, {22}, 0, 0, 0, true},
        {"a cross without side width is no obstacle",
         {{u"4*D22(22x72)"_s}}, {{o, 22, 22.0}, {o, 22, 22.0}, {u, 22, 22.0}, {u, 22, 22.0}, {o, 22, std::nullopt}}, {}, 4, 0, 50},
        {"a contradicting side view blocks all",
         {{u"4*D22(22x72)"_s}}, {{o, 22, 22.0}, {o, 22, 22.0}, {u, 22, 22.0}, {u, 22, 22.0}, {o, 22, 30.0}}, {}, 0, 0, 0, true},
        {"crosses on the web are not rebuilt", {{u"2*D22(22x72)"_s}}, {{v, 22, 22.0}, {v, 22, 22.0}}, {}, 0, 0, 0, true},
        {"axis along the part", {{u"2*D22(22x72)"_s}}, {{o, 72, 72.0}, {o, 72, 72.0}}, {}, 2, 50, 0},
        {"refused crosses of the length and no round hole: silent", {{u"2*D22(22x72)"_s}}, {{o, 72, 30.0}, {o, 72, 30.0}}, {}, 0},
        {"rebuilt once, the later view finds the ovals", {{u"4*D22(22x72)"_s}, {u"D22(22x72)"_s}}, styri, {}, 4, 0, 50},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        Vysledok r = vysledok_dielu("I");
        Krizove krizove;
        for (const Kriz& k : p.krize) {
            // The x is computed from the current count, so the holes stand at 100, 200 and so on
            // and no two crosses share a place.
            r.diery.emplace_back(k.plocha, 100.0 * (r.diery.size() + 1), 50, k.d);
            krizove[r.diery.back().ident.v] = k.bok;
        }
        for (double d : p.kruhy) r.diery.emplace_back(v, 900, 50, d);
        // Sized in full before any address is taken; letting the vector grow inside the loop could
        // move the views and leave ptr dangling.
        std::vector<TPohlad> vs(p.pohlady.size());
        std::vector<const TPohlad*> ptr;
        for (size_t i = 0; i < vs.size(); ++i) {
            vs[i].znacky_dier = p.pohlady[i];
            ptr.push_back(&vs[i]);
        }
        ptr.push_back(ptr.front());  // a view listed twice is examined once
        _kontrola_ovalu_zo_znacky(r, ptr, krizove);
        int ovalov = 0;
        for (const auto& d : r.diery) ovalov += d.slot != 0 || d.slot_y != 0;
        EXPECT_EQ(ovalov, p.ovalov);
        // However many ovals were rebuilt, they are reported together in one info line and one
        // warning. The slot is checked on the first hole, which is the first cross since crosses
        // are added before the round holes.
        if (p.ovalov) {
            EXPECT_EQ(r.diery[0].slot, p.slot);
            EXPECT_EQ(r.diery[0].slot_y, p.slot_y);
            EXPECT_EQ(r.info.size(), 1);
            EXPECT_EQ(r.varovania.size(), 1);
        } else {
            EXPECT_TRUE(r.info.isEmpty());
        }
        // At most one manual row per case: two views whose marks fail in the same way still give
        // one message.
        EXPECT_EQ(r.kontrola.size(), p.kontrola ? 1 : 0) << r.kontrola.join(u'\n').toStdString();
    }
    // The texts.
    Vysledok r = vysledok_dielu("I");
    Krizove krizove;
    for (int i = 0; i < 4; ++i) {
        r.diery.emplace_back(u"o"_s, 100.0 * i, 50, 22);
        krizove[r.diery.back().ident.v] = 22.0;
    }
    r.diery.emplace_back(u"v"_s, 900, 50, 17.5);
    TPohlad w;
    // The second mark has no count and matches a round Ø17.5 hole, so it ends as a manual row. The
    // message quotes the mark with its decimal commas but prints the sizes with points.
    w.znacky_dier = {u"4*D22(22x72)"_s, u"D17,5(17,5x40)"_s};
    _kontrola_ovalu_zo_znacky(r, {&w}, krizove);
    EXPECT_EQ(r.diery[0].d, 22);
    EXPECT_EQ(r.diery[0].slot_y, 50);
    EXPECT_EQ(r.info, QStringList{u"4× ovál 22×72 z krížikov (stred oválu = krížik, smer osi z bočného pohľadu) — tvar " u"oválu vo výkrese nie je nakreslený, je len značka"_s});
    EXPECT_EQ(r.varovania, QStringList{u"4× ovál 22×72: vo výkrese je len krížik a značka (tvar nie je nakreslený) — stred " u"oválu = krížik, smer osi z šírky diery v bočnom pohľade, over"_s});
    EXPECT_EQ(r.kontrola, QStringList{u"značka „D17,5(17,5x40)“ označuje oválnu dieru 17.5×40, ale z výkresu sa ovál " u"nenašiel (v NC1 je okrúhla Ø17.5) — ručne"_s});
}

// ---------------------------------------------------------------------------
// Marks no part used, at the end of a drawing: the cases beside the driver's
// own table.

TEST(UnusedMarks, SizesWithoutTapDrillViewsAndKnownWarnings) {
    // The holes share one position and differ in diameter alone, which is what decides here
    // whether an unused mark could concern the part.
    auto diel_s = [](std::vector<double> d) {
        Vysledok r(u"P1"_s, 1, u"PL10"_s, 100);
        for (double x : d) r.diery.emplace_back(u"v"_s, 10.0, 10.0, x);
        return r;
    };
    // No tap drill for M2.5 nor for M50: only the nominal diameter fits.
    for (auto [M, d, text] : {std::tuple{2.5, 1.9, "závit M2.5"}, std::tuple{50.0, 45.0, "závit M50"}}) {
        auto v = std::make_shared<TPohlad>();
        v->vid = u"5"_s;
        v->zahlbenia = {znacka("zavit", text, std::nullopt, M)};
        // The part has one hole of a smaller diameter and one of the nominal size; the expected
        // message lists just the nominal one.
        std::vector<Vysledok> out{diel_s({d, M})};
        _zahlbenia_nevyhodnotene({v}, out);
        EXPECT_EQ(out[0].varovania,
                  QStringList{u"pohľad 5: „"_s + base::to_q(text) + u"“ (len mimo detailu dielu) — závit k dieram dielu nepriradené, " u"diery Ø"_s + base::py::qfmt_g(M) +
                              u", NC1 je bez neho — overiť"_s});
    }
    // The same hint text in two views: two messages; a warning the part
    // already carries is not repeated.
    auto a = std::make_shared<TPohlad>(), b = std::make_shared<TPohlad>();
    a->vid = u"1"_s;
    b->vid = u"2"_s;
    a->zahlbenia = {znacka("zahlbenie", "ISO 10642 M16", u"ISO 10642"_s, 16.0, false)};
    b->zahlbenia = {znacka("zahlbenie", "ISO 10642 M16", u"ISO 10642"_s, 16.0, false)};
    std::vector<Vysledok> out{diel_s({18})};
    const QString druhy = u"pohľad 2: „ISO 10642 M16“ (len mimo detailu dielu) — zahĺbenie k dieram dielu nepriradené, " u"diery Ø18, NC1 je bez neho — overiť"_s;
    // The part starts with the warning of view 2 already present. The message includes the view's
    // name, so view 1 adds its own line after it, while the one from view 2 is recognised by its
    // full text and not added again.
    out[0].varovania = {druhy};
    _zahlbenia_nevyhodnotene({a, b}, out);
    EXPECT_EQ(out[0].varovania,
              (QStringList{druhy, u"pohľad 1: „ISO 10642 M16“ (len mimo detailu dielu) — zahĺbenie k dieram dielu " u"nepriradené, diery Ø18, NC1 je bez neho — overiť"_s}));
}

TEST(UnusedMarks, ACountersinkOfItsAngleAloneIsEveryHoledPartsManualRow) {
    // A countersink mark no part used that states its angle and no screw
    // ("2*%%c18 Senkung 90°"): the parts with holes are manual naming it, no
    // warning; one that names its screw stays the warning.
    auto diel_s = [](std::vector<double> d) {
        Vysledok r(u"P1"_s, 1, u"PL10"_s, 100);
        for (double x : d) r.diery.emplace_back(u"v"_s, 10.0, 10.0, x);
        return r;
    };
    auto v = std::make_shared<TPohlad>();
    v->vid = u"3"_s;
    v->zahlbenia = {znacka("zahlbenie", "2*%%c18 Senkung 90°", std::nullopt, std::nullopt)};
    // One part with a hole and one without. The second must stay free of messages, since a
    // countersink mark cannot concern a part that has no holes.
    std::vector<Vysledok> out{diel_s({18}), diel_s({})};
    _zahlbenia_nevyhodnotene({v}, out);
    EXPECT_EQ(out[0].kontrola,
              QStringList{u"pohľad 3: „2*%%c18 Senkung 90°“ (len mimo detailu dielu) — zahĺbenie s uhlom 90° — priemer "
                          u"zahĺbenia neuvádza, NC1 by bol s obyčajnými dierami; ručne"_s});
    EXPECT_TRUE(out[0].varovania.isEmpty());
    EXPECT_TRUE(out[1].kontrola.isEmpty());
    // The text states 90° as well, but the mark now has a norm and a size, and that moves it from
    // the manual rows to the warnings.
    v->zahlbenia = {znacka("zahlbenie", "ISO 10642 M16 90°", u"ISO 10642"_s, 16.0)};
    // Fresh parts, so that the manual row from the first half cannot satisfy or spoil the checks
    // that follow.
    out = {diel_s({18})};
    _zahlbenia_nevyhodnotene({v}, out);
    EXPECT_TRUE(out[0].kontrola.isEmpty());
    EXPECT_EQ(out[0].varovania.size(), 1);
}

}  // namespace zahlbenia_diery_test
