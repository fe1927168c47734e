// The side from which a channel or an angle is drawn.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "base/py/pyformat.hpp"
#include "base/text.hpp"
#include "tekla/zlomy/mierka.hpp"
#include "tekla/zlomy/mierka_detail.hpp"

namespace zlomy_mierka_test {

using namespace tekla;
using namespace tekla::zlomy;

using drawing::diery::StranaDielu;

namespace {

// An empty `lt` stands for a solid line in these tests. A name such as "DASHED" makes the line
// hidden, and "CENTER" or "DASHDOT3" makes it an axis line. The name goes through `fromLatin1`, so
// it has to stay plain ASCII.
Ciara zlomy_mierka_ln(double x1, double y1, double x2, double y2, const char* lt = "") {
    return {x1, y1, x2, y2, QString::fromLatin1(lt)};
}

// A view drawn at scale 1: an outline 0..500 × y0..y1 plus extra lines.
struct Pohlad {
    // The view lives on the heap so that its address survives a move of this object. `p` is built
    // over it, and `e` hands out raw pointers to both.
    std::unique_ptr<TPohlad> tv = std::make_unique<TPohlad>();
    std::unique_ptr<Pohlad11> p;
    // The width is fixed at 500, and `x0` slides the view sideways on the sheet. The four outline
    // lines go in first and the extra ones after them. `p` is built last, once the line list is
    // complete.
    Pohlad(const char* vid, double y0, double y1, std::vector<Ciara> extra, double x0 = 0) {
        tv->vid = QString::fromLatin1(vid);
        tv->segs = {zlomy_mierka_ln(x0, y0, x0 + 500, y0), zlomy_mierka_ln(x0, y1, x0 + 500, y1), zlomy_mierka_ln(x0, y0, x0, y1), zlomy_mierka_ln(x0 + 500, y0, x0 + 500, y1)};
        tv->segs.insert(tv->segs.end(), extra.begin(), extra.end());
        p = std::make_unique<Pohlad11>(*tv, 1.0);
    }
    // The record borrows `tv` and `p` without owning them, so the `Pohlad` has to outlive any use
    // of it. `plocha` takes "v" for a front view and "p" for a view onto a flange. `ref` names the
    // reference edge, "hore" or "dole", or stays empty.
    PohladDielu e(const char* plocha, const char* ref) const {
        return {tv.get(), p.get(), QString::fromLatin1(plocha), QString::fromLatin1(ref)};
    }
};

std::vector<Ciara> ciary(int n, double y, const char* lt) {
    std::vector<Ciara> out;
    for (int i = 0; i < n; ++i) out.push_back(zlomy_mierka_ln(10 + 100 * i, y, 60 + 100 * i, y, lt));
    return out;
}
// `a` is taken by value, so a shared table vector passed as the first argument stays unchanged.
std::vector<Ciara> spoj(std::vector<Ciara> a, const std::vector<Ciara>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using namespace Qt::StringLiterals;

// Builds the expected record for a channel. An empty `od_chrbta` means the side is undecided,
// either because no sign was found or because the signs disagree; `rozpor` tells these two apart.
// `znaky` keeps the order of its arguments.
StranaDielu u(std::vector<std::pair<const char*, const char*>> znaky, std::optional<bool> od_chrbta, bool rozpor) {
    StranaDielu s;
    s.kod = "U";
    for (const auto& [k, v] : znaky) s.znaky.emplace_back(base::to_q(k), base::to_q(v));
    s.od_chrbta = od_chrbta;
    s.rozpor = rozpor;
    return s;
}

// A view of a part: a rectangle and optionally one dimension of value `kota`.
struct Okno {
    // A rectangle on the sheet, with x0 < x1 and y0 < y1. Two of them count as aligned when they
    // share their x ends or their y ends, so the numbers in the table decide which views form a
    // set.
    double x0, x1, y0, y1;
    double kota = 0;  // 0: none
    bool vodorovna = true;
    bool plny = true;
};

// Ids follow the position in the list, not the names of the constants in the test. With {c, e, e,
// a, b, d} the constant `c` becomes view "a", `a` becomes "d", `b` becomes "e" and `d` becomes
// "f". Read the expected lists and notes below that way.
std::vector<TPohlad> pohlady(const std::vector<Okno>& okna) {
    std::vector<TPohlad> out;
    for (size_t i = 0; i < okna.size(); ++i) {
        const Okno& o = okna[i];
        TPohlad v;
        v.vid = QString(QChar(u'a' + static_cast<char16_t>(i)));
        const char* lt = o.plny ? "" : "DASHED";
        v.segs = {zlomy_mierka_ln(o.x0, o.y0, o.x1, o.y0, lt), zlomy_mierka_ln(o.x0, o.y1, o.x1, o.y1, lt), zlomy_mierka_ln(o.x0, o.y0, o.x0, o.y1, lt),
                  zlomy_mierka_ln(o.x1, o.y0, o.x1, o.y1, lt)};
        // The feet stand exactly on both ends of the rectangle, 5 below it, so the dimension spans
        // the whole view whatever its value says. The cases can then vary the value and the
        // direction alone.
        if (o.kota) {
            Kota k;
            k.a = {o.x0, o.y0 - 5};
            k.b = {o.x1, o.y0 - 5};
            k.hodnota = o.kota;
            k.vodorovna = o.vodorovna;
            v.koty = {k};
        }
        out.push_back(std::move(v));
    }
    return out;
}

QStringList vidy(const std::vector<TPohlad>& vs) {
    QStringList out;
    for (const TPohlad& v : vs) out << v.vid;
    return out;
}

TEST(RepeatedViewSets, OnlyTheFirstCompleteSetStays) {
    // Views a, b share their ends; c, d share theirs elsewhere on the sheet.
    const Okno a{0, 230, 0, 20}, b{0, 230, -40, -20, 230}, c{400, 630, 100, 120}, d{400, 630, 60, 80, 230};
    // Passed twice in one case, `e` gives two views aligned with each other but without a
    // whole-length dimension. That makes no complete set, so both stay while the repeated set
    // goes.
    const Okno e{1000, 1100, 500, 510};  // aligned with nothing
    // Takes the window by value and returns a changed copy, so `d` and `e` keep their own values
    // for the other cases.
    auto s = [](Okno o, double kota, bool vod = true) {
        o.kota = kota;
        o.vodorovna = vod;
        return o;
    };
    // A set is a group of aligned views in which some view carries a horizontal dimension equal to
    // the part length. The limit is 1.0: for 230 a value of 231.0 counts and 231.01 does not. From
    // two complete sets on, the one holding the earliest view stays and the views of the others
    // go; views outside a complete set are kept. Alignment passes through a third view: the window
    // 700..800 shares its heights with `b`, and so it lands in the set of `a`.
    const struct {
        const char* pripad;
        std::vector<Okno> okna;
        double dlzka;
        QStringList zostanu;
        const char* poznamka;  // nullptr: none
    } cases[] = {
        {"two complete sets", {a, b, c, d}, 230, {"a", "b"}, "detail nakreslený 2× (pohľady a,b / c,d) — použitá prvá sada"},
        {"231.0 still counts", {a, b, c, s(d, 231.0)}, 230, {"a", "b"},
         "detail nakreslený 2× (pohľady a,b / c,d) — použitá prvá sada"},
        {"231.01 does not", {a, b, c, s(d, 231.01)}, 230, {"a", "b", "c", "d"}, nullptr},
        {"a vertical whole-length dimension does not", {a, b, c, s(d, 230, false)}, 230, {"a", "b", "c", "d"}, nullptr},
        {"three views", {a, b, d}, 230, {"a", "b", "c"}, nullptr},
        {"no length yet", {a, b, c, d}, 0, {"a", "b", "c", "d"}, nullptr},
        {"a single dimensioned view is no set", {a, b, c, s(e, 230)}, 230, {"a", "b", "c", "d"}, nullptr},
        {"the set of the smallest position stays", {c, e, e, a, b, d}, 230, {"a", "b", "c", "f"},
         "detail nakreslený 2× (pohľady a,f / d,e) — použitá prvá sada"},
        {"aligned through a third view: one set of three",
         {a, b, Okno{700, 800, -40, -20}, c, d}, 230, {"a", "b", "c"},
         "detail nakreslený 2× (pohľady a,b,c / d,e) — použitá prvá sada"},
        {"a view sharing the ends joins that set", {a, b, c, d, Okno{0, 230, 900, 920}}, 230, {"a", "b", "e"},
         "detail nakreslený 2× (pohľady a,b,e / c,d) — použitá prvá sada"},
        {"three sets", {a, b, c, d, Okno{2000, 2230, 900, 920}, Okno{2000, 2230, 800, 820, 230}}, 230, {"a", "b"},
         "detail nakreslený 3× (pohľady a,b / c,d / e,f) — použitá prvá sada"},
        {"a view without a solid line joins nothing", {a, b, Okno{0, 230, 300, 320, 230, true, false}, c, d}, 230,
         {"a", "b", "c"}, "detail nakreslený 2× (pohľady a,b / d,e) — použitá prvá sada"},
    };
    for (const auto& c : cases) {
        std::vector<TPohlad> vs = pohlady(c.okna);
        // A fresh result per case, so that `info` holds the note of this one call. The last
        // argument is the part length; 0 stands for a length not known yet, and then nothing is
        // dropped.
        drawing::diery::Vysledok r("P1", 1, "U200", c.dlzka);
        const std::vector<TPohlad> out = _jedna_sada(r, vs);
        // The comparison includes the order: the views that stay keep their original sequence.
        EXPECT_EQ(vidy(out), c.zostanu) << c.pripad;
        EXPECT_EQ(r.info, c.poznamka ? QStringList{base::to_q(c.poznamka)} : QStringList{}) << c.pripad;
    }
}

TEST(ObliqueEdgeAcrossABreak, StretchesOfOneSlopeJoin) {
    // Break edges come in pairs, left then right, so this is one gap from 100 to 101. With {100,
    // 101, 150} the lone 150 has no partner and makes no gap.
    const std::vector<double> zlom{100, 101};
    // The line type "X" is a marker. The joined line is expected to carry it, which shows that the
    // type is taken from the left stretch and not from the solid right one.
    const Ciara lavy = zlomy_mierka_ln(90, 10, 100, 20, "X");
    const Ciara obrys = zlomy_mierka_ln(0, 0, 200, 0);
    // From the far end of the left stretch, (90, 10), to the far end of the right one, (106, 26).
    // The gap between them is bridged.
    const Ciara spojena = zlomy_mierka_ln(90, 10, 106, 26, "X");
    // Slopes may differ by 0.02 when they are small and by 2 % when they are steep: 0.1 against
    // 0.115 joins, 1 against 1.021 does not, 10 against 10.19 joins and 10 against 10.21 does not.
    // A stretch has to end within 0.02 of the gap: 99.981 joins and 99.979 does not. It must also
    // start farther away than that, so 99.99..100 is left alone. The rise across the gap may be
    // zero but may not run against the slope.
    const struct {
        const char* pripad;
        std::vector<Ciara> plne;
        std::vector<double> zlomy_k;
        std::vector<Ciara> vysledok;
    } cases[] = {
        {"no breaks", {lavy, obrys}, {}, {lavy, obrys}},
        {"slope 1 across", {lavy, obrys, zlomy_mierka_ln(101, 21, 106, 26)}, zlom, {obrys, spojena}},
        {"ends stored either way", {zlomy_mierka_ln(100, 20, 90, 10, "X"), zlomy_mierka_ln(106, 26, 101, 21)}, zlom, {spojena}},
        {"falling on while the edge rises", {lavy, zlomy_mierka_ln(101, 19, 106, 24)}, zlom, {lavy, zlomy_mierka_ln(101, 19, 106, 24)}},
        {"the same height on both edges", {lavy, zlomy_mierka_ln(101, 20, 106, 25)}, zlom, {zlomy_mierka_ln(90, 10, 106, 25, "X")}},
        {"slope 1.019", {lavy, zlomy_mierka_ln(101, 21, 111, 31.19)}, zlom, {zlomy_mierka_ln(90, 10, 111, 31.19, "X")}},
        {"slope 1.021", {lavy, zlomy_mierka_ln(101, 21, 111, 31.21)}, zlom, {lavy, zlomy_mierka_ln(101, 21, 111, 31.21)}},
        {"slopes 10 and 10.19", {zlomy_mierka_ln(99, 10, 100, 20), zlomy_mierka_ln(101, 21, 102, 31.19)}, zlom, {zlomy_mierka_ln(99, 10, 102, 31.19)}},
        {"slopes 10 and 10.21", {zlomy_mierka_ln(99, 10, 100, 20), zlomy_mierka_ln(101, 21, 102, 31.21)}, zlom,
         {zlomy_mierka_ln(99, 10, 100, 20), zlomy_mierka_ln(101, 21, 102, 31.21)}},
        {"slopes 0.1 and 0.115", {zlomy_mierka_ln(90, 10, 100, 11), zlomy_mierka_ln(101, 12, 111, 13.15)}, zlom, {zlomy_mierka_ln(90, 10, 111, 13.15)}},
        {"a left end 0.019 from the gap", {zlomy_mierka_ln(90, 10, 99.981, 19.981), zlomy_mierka_ln(101, 21, 106, 26)}, zlom,
         {zlomy_mierka_ln(90, 10, 106, 26)}},
        {"0.021 from it", {zlomy_mierka_ln(90, 10, 99.979, 19.979), zlomy_mierka_ln(101, 21, 106, 26)}, zlom,
         {zlomy_mierka_ln(90, 10, 99.979, 19.979), zlomy_mierka_ln(101, 21, 106, 26)}},
        {"a left stretch wholly at the gap edge", {zlomy_mierka_ln(99.99, 19.99, 100, 20), zlomy_mierka_ln(101, 21, 106, 26)}, zlom,
         {zlomy_mierka_ln(99.99, 19.99, 100, 20), zlomy_mierka_ln(101, 21, 106, 26)}},
        {"horizontal and vertical lines never", {zlomy_mierka_ln(90, 5, 100, 5), zlomy_mierka_ln(101, 5, 110, 5), zlomy_mierka_ln(100, 0, 100, 5)}, zlom,
         {zlomy_mierka_ln(90, 5, 100, 5), zlomy_mierka_ln(101, 5, 110, 5), zlomy_mierka_ln(100, 0, 100, 5)}},
        {"of two fitting right stretches the first", {lavy, zlomy_mierka_ln(101, 21, 106, 26), zlomy_mierka_ln(101, 21, 107, 27)}, zlom,
         {zlomy_mierka_ln(101, 21, 107, 27), spojena}},
        {"three stretches across two breaks", {zlomy_mierka_ln(90, 10, 100, 20), zlomy_mierka_ln(101, 21, 150, 70), zlomy_mierka_ln(151, 71, 160, 80)},
         {100, 101, 150, 151}, {zlomy_mierka_ln(90, 10, 160, 80)}},
        {"an unpaired break end is ignored", {lavy, zlomy_mierka_ln(101, 21, 106, 26)}, {100, 101, 150}, {spojena}},
    };
    // The order is part of the result. Lines that were not joined keep their sequence and a joined
    // one goes to the end, which is why `obrys` precedes `spojena` although `lavy` was given
    // first.
    for (const auto& c : cases) EXPECT_EQ(_sikme_cez_zlomy(c.plne, c.zlomy_k), c.vysledok) << c.pripad;
}

TEST(FeaturesWithoutADimension, RunsOfUnshiftedSegments) {
    // An outline 0..400 × 0..20 broken at 100, 200 and 300 (gaps 1 wide):
    // segments 0..100, 101..200, 201..300, 301..400 at scale 1.
    using P = std::vector<std::optional<double>>;
    // One entry per segment, counted from 0, and an empty one means that the shift of that segment
    // is unknown. `bez1` lacks segment 1, `bez12` lacks 1 and 2, and so on. Segment 0 is known in
    // all four.
    const P bez1{0.0, std::nullopt, 0.0, 0.0};
    const P bez12{0.0, std::nullopt, std::nullopt, 0.0};
    const P bez13{0.0, std::nullopt, 0.0, std::nullopt};
    const P bez123{0.0, std::nullopt, std::nullopt, std::nullopt};
    // A run in `behy` reads: first segment, last segment, smallest x, largest x, touches the
    // bottom or top edge, lies wholly in a band. So {1, 2, 150, 250, true, false} covers segments
    // 1 and 2 with features from 150 to 250, some of them on an edge. Neighbouring segments share
    // a run while each has a feature. With `bez123` and nothing in segment 2, the features at 150
    // and 350 make two runs.
    const struct {
        const char* pripad;
        std::vector<Ciara> ciary;
        std::vector<Obluk> obluky;
        std::vector<Usecka> bolt;
        P posuny;
        std::vector<Usek> pasy;
        std::vector<PrvkyBezKoty> behy;
    } cases[] = {
        {"no shifts", {zlomy_mierka_ln(150, 0, 150, 5)}, {}, {}, {}, {}, {}},
        {"every shift known", {zlomy_mierka_ln(150, 0, 150, 5)}, {}, {}, {0.0, 0.0, 0.0, 0.0}, {}, {}},
        {"only lines from break to break", {}, {}, {}, bez1, {}, {}},
        {"a shifted segment is never examined", {zlomy_mierka_ln(150, 0, 150, 5)}, {}, {}, {0.0, 0.0, std::nullopt, 0.0}, {}, {}},
        {"a vertical edge on the bottom", {zlomy_mierka_ln(150, 0, 150, 5)}, {}, {}, bez1, {}, {{1, 1, 150, 150, true, false}}},
        {"a vertical line at the segment's end", {zlomy_mierka_ln(101, 5, 101, 10)}, {}, {}, bez1, {}, {}},
        {"the same 0.1 inside", {zlomy_mierka_ln(101.1, 5, 101.1, 10)}, {}, {}, bez1, {}, {{1, 1, 101.1, 101.1, false, false}}},
        {"a horizontal edge ending inside", {zlomy_mierka_ln(120, 10, 180, 10)}, {}, {}, bez1, {}, {{1, 1, 120, 180, false, false}}},
        {"an end just short of the segment's end", {zlomy_mierka_ln(120, 10, 199.96, 10)}, {}, {}, bez1, {},
         {{1, 1, 120, 120, false, false}}},
        {"an end further inside", {zlomy_mierka_ln(120, 10, 199.94, 10)}, {}, {}, bez1, {}, {{1, 1, 120, 199.94, false, false}}},
        {"stretches 0.0008 apart merge", {zlomy_mierka_ln(101, 10, 150, 10), zlomy_mierka_ln(150.0008, 10, 200, 10)}, {}, {}, bez1, {}, {}},
        {"stretches 0.0011 apart do not", {zlomy_mierka_ln(101, 10, 150, 10), zlomy_mierka_ln(150.0011, 10, 200, 10)}, {}, {}, bez1, {},
         {{1, 1, 150, 150.0011, false, false}}},
        {"heights 0.0009 apart share a level", {zlomy_mierka_ln(101, 10, 150, 10), zlomy_mierka_ln(150, 10.0009, 200, 10.0009)}, {}, {}, bez1,
         {}, {}},
        {"0.0011 apart do not", {zlomy_mierka_ln(101, 10, 150, 10), zlomy_mierka_ln(150, 10.0011, 200, 10.0011)}, {}, {}, bez1, {},
         {{1, 1, 150, 150, false, false}}},
        {"an oblique line leaving across the segment's end", {zlomy_mierka_ln(180, 5, 210, 15)}, {}, {}, bez1, {},
         {{1, 1, 180, 200, false, false}}},
        {"an arc, its whole circle", {}, {{150, 10, 3, 0, 10}}, {}, bez1, {}, {{1, 1, 147, 153, false, false}}},
        {"an arc reaching the top edge", {}, {{150, 17, 3, 0, 10}}, {}, bez1, {}, {{1, 1, 147, 153, true, false}}},
        {"an arc centred at the segment's end", {}, {{101.04, 10, 3, 0, 10}}, {}, bez1, {}, {}},
        {"a bolt group's line", {zlomy_mierka_ln(150, 0, 150, 5)}, {}, {{150, 0, 150, 5}}, bez1, {}, {}},
        {"a bolt group's line reversed", {zlomy_mierka_ln(150, 0, 150, 5)}, {}, {{150, 5, 150, 0}}, bez1, {},
         {{1, 1, 150, 150, true, false}}},
        {"axis and tiny lines", {zlomy_mierka_ln(150, 0, 150, 5, "dashdot3"), zlomy_mierka_ln(150, 5, 150.00005, 5)}, {}, {}, bez1, {}, {}},
        {"two neighbouring segments, one run", {zlomy_mierka_ln(150, 0, 150, 5), zlomy_mierka_ln(250, 8, 250, 12)}, {}, {}, bez12, {},
         {{1, 2, 150, 250, true, false}}},
        {"segments 1 and 3, two runs", {zlomy_mierka_ln(150, 0, 150, 5), zlomy_mierka_ln(350, 8, 350, 12)}, {}, {}, bez13, {},
         {{1, 1, 150, 150, true, false}, {3, 3, 350, 350, false, false}}},
        {"an empty unshifted segment ends a run", {zlomy_mierka_ln(150, 0, 150, 5), zlomy_mierka_ln(350, 8, 350, 12)}, {}, {}, bez123, {},
         {{1, 1, 150, 150, true, false}, {3, 3, 350, 350, false, false}}},
        {"in a band", {zlomy_mierka_ln(150, 0, 150, 2)}, {}, {}, bez1, {{0, 3}}, {{1, 1, 150, 150, true, true}}},
        {"a run is in a band only when all of it is", {zlomy_mierka_ln(150, 0, 150, 2), zlomy_mierka_ln(250, 8, 250, 12)}, {}, {}, bez12,
         {{0, 3}}, {{1, 2, 150, 250, true, false}}},
    };
    for (const auto& c : cases) {
        TPohlad tv;
        // The outline is broken on both long edges at the same places. The first piece is 100 long
        // and the others 99, for example 101 + 99 = 200, which leaves the gaps 100..101, 200..201
        // and 300..301.
        for (double y : {0.0, 20.0})
            for (double x : {0.0, 101.0, 201.0, 301.0}) tv.segs.push_back(zlomy_mierka_ln(x, y, x == 0 ? 100 : x + 99, y));
        tv.segs.push_back(zlomy_mierka_ln(0, 0, 0, 20));
        tv.segs.push_back(zlomy_mierka_ln(400, 0, 400, 20));
        // Built before the lines of the case are added, so the four segments come from the outline
        // alone, even where a case draws a line over a gap, such as 180..210.
        const Pohlad11 p(tv, 1.0);
        ASSERT_EQ(p.useky.size(), 4u);
        // The call below receives `p` and not `tv`, yet it has to find these lines. `p` therefore
        // refers to `tv`, and `tv` must stay alive and in place until the call is done.
        tv.segs.insert(tv.segs.end(), c.ciary.begin(), c.ciary.end());
        tv.arcs = c.obluky;
        // The third member holds the lines of the bolt group. A segment equal to one of them
        // belongs to the bolt and is no feature. The match depends on direction: the same line
        // stored from (150, 5) to (150, 0) does not cover the segment from (150, 0) to (150, 5).
        if (!c.bolt.empty()) tv.bolty = {Bolt{1, {}, c.bolt, {}, 0}};
        // 0.05 is how far inside a segment a point must lie to count. In segment 101..200 an end
        // at 199.96 is taken as the break itself, so the run is 120..120, while an end at 199.94
        // gives 120..199.94. An arc counts as its whole circle: centre 150 and radius 3 give
        // 147..153 although just 10 degrees are drawn.
        EXPECT_EQ(_prvky_bez_koty(p, c.posuny, 0.05, c.pasy), c.behy) << c.pripad;
    }
}

// An unfolding context over a mirrored view `t` with the given segments
// (scaled mm, scale 1, near end 0).
struct Rozbalenie {
    // `k` points at this `t` and at the object owned by `p`, so a `Rozbalenie` must stay where it
    // was built. The tests create it as a local variable and change `r.t` afterwards, and `k` sees
    // those changes.
    TPohlad t;
    std::unique_ptr<Pohlad11> p;
    KontextRozbalenia k;
    // `useky` must not be empty, because its last end gives the length. An equation {i, j, d} says
    // that the shift of segment j minus the shift of segment i is d.
    Rozbalenie(std::vector<Usek> useky, std::vector<RovnicaPosunu> rov = {}, std::vector<Ciara> segs = {}) {
        // A single line over the full length, there just so that the `Pohlad11` can be built. Its
        // segments and ends are then overwritten with the wanted ones, and the line gives way to
        // those of the case. Setting `t.segs` to the case lines earlier would let them shape the
        // view.
        t.segs = {zlomy_mierka_ln(0, 0, useky.back().second, 0)};
        p = std::make_unique<Pohlad11>(t, 1.0);
        p->useky = useky;
        p->x0 = 0;
        p->x1 = useky.back().second;
        t.segs = std::move(segs);
        k = {&t, p.get(), 1.0, 0.0, static_cast<int>(useky.size()), std::move(rov)};
    }
};

TEST(HeightUnfolding, EmptySegments) {
    // Segment 1 runs from 110 to 150: its band is 110.05 .. 149.95.
    const std::vector<Usek> useky{{0, 100}, {110, 150}, {160, 300}};
    // Both edges run from 0 to 300 and cross segment 1 without ending in it, so they say nothing
    // about what happens there.
    const Ciara hrana1 = zlomy_mierka_ln(0, 0, 300, 0), hrana2 = zlomy_mierka_ln(0, 20, 300, 20);
    // A segment is empty when nothing in it fixes its place. A line end inside counts, unless
    // exactly one other line continues it in the same direction. The bent pair rises 0.2 over 170,
    // about 0.067 degrees, which is beyond the limit of 0.057. For an arc the centre decides: the
    // one centred at 100 with radius 30 reaches 130 and still leaves the segment empty. Axis lines
    // are ignored whatever the case of their type name.
    const struct {
        const char* pripad;
        std::vector<Ciara> segs;
        std::vector<Obluk> arcs;
        std::vector<Bolt> bolty;
        std::vector<Kota> koty;
        bool prazdny;
    } cases[] = {
        {"edges running through", {hrana1, hrana2}, {}, {}, {}, true},
        {"a line ending 0.04 inside, at the break", {hrana1, zlomy_mierka_ln(110.04, 5, 110.04, 15)}, {}, {}, {}, true},
        {"0.06 inside", {hrana1, zlomy_mierka_ln(110.06, 5, 110.06, 15)}, {}, {}, {}, false},
        {"a single line ending inside", {zlomy_mierka_ln(0, 5, 130, 5)}, {}, {}, {}, false},
        {"collinear stretches meeting inside", {zlomy_mierka_ln(0, 5, 130, 5), zlomy_mierka_ln(130, 5, 300, 5)}, {}, {}, {}, true},
        {"stretches bent by more than 0.057 degrees", {zlomy_mierka_ln(0, 5, 130, 5), zlomy_mierka_ln(130, 5, 300, 5.2)}, {}, {}, {}, false},
        {"three lines, one at an angle", {zlomy_mierka_ln(0, 5, 130, 5), zlomy_mierka_ln(130, 5, 300, 5), zlomy_mierka_ln(130, 5, 130, 15)}, {}, {}, {},
         false},
        {"an axis line ending inside", {zlomy_mierka_ln(0, 5, 130, 5, "Center")}, {}, {}, {}, true},
        {"a bolt group's line ending inside", {}, {}, {Bolt{1, {{90, 5, 2, ""}}, {{120, 0, 120, 4}}, {}, 0}}, {},
         false},
        {"bolt circles outside", {}, {}, {Bolt{1, {{90, 5, 2, ""}, {155, 5, 2, ""}}, {}, {}, 0}}, {}, true},
        {"an arc centred outside, passing through", {}, {{100, 5, 30, 0, 90}}, {}, {}, true},
        {"an arc centred inside", {}, {{130, 5, 1, 0, 90}}, {}, {}, false},
    };
    for (const auto& c : cases) {
        Rozbalenie r(useky, {}, c.segs);
        r.t.arcs = c.arcs;
        r.t.bolty = c.bolty;
        r.t.koty = c.koty;
        EXPECT_EQ(prazdny(r.k, 1), c.prazdny) << c.pripad;
    }
    // Both feet stand at x = 130, inside segment 1. In the mirrored view a horizontal dimension
    // measures along the direction being unfolded, so its feet tie the segment down. A vertical
    // one measures across it and leaves the segment empty.
    Kota k;
    k.a = {130, 0};
    k.b = {130, 30};
    for (const bool vod : {false, true}) {
        Rozbalenie r(useky);
        k.vodorovna = vod;
        r.t.koty = {k};
        EXPECT_EQ(prazdny(r.k, 1), !vod) << vod;
    }
    // Taking 0.05 off both ends of 110..110.1 leaves nothing, so even a line ending at 110.05 does
    // not fill the segment.
    Rozbalenie kratky({{0, 100}, {110, 110.1}, {120, 300}}, {}, {zlomy_mierka_ln(0, 5, 110.05, 5)});
    EXPECT_TRUE(prazdny(kratky.k, 1));  // 0.1 long: an empty band
}

TEST(HeightUnfolding, SegmentShiftsForACandidateHeight) {
    // An empty `pos` means that the height was refused, and it is reported apart from a wrong
    // count or a wrong value. The result type carries the message, so a failure shows the segment
    // and both numbers.
    auto blizko = [](const std::optional<std::vector<double>>& pos, std::vector<double> ocak, double tol) {
        if (!pos) return ::testing::AssertionFailure() << "refused";
        if (pos->size() != ocak.size()) return ::testing::AssertionFailure() << "size";
        // The comparison inside is written as a negated `<=`, so a NaN shift fails as well.
        for (size_t i = 0; i < ocak.size(); ++i)
            if (!(std::fabs((*pos)[i] - ocak[i]) <= tol))
                return ::testing::AssertionFailure() << i << ": " << (*pos)[i] << " vs " << ocak[i];
        return ::testing::AssertionSuccess();
    };
    const std::vector<Usek> jeden{{0, 100}, {110, 300}};
    {
        Rozbalenie r(jeden);
        // The drawing ends at 300, so for a height of 500 the last segment has to move by 500 -
        // 300 = 200. The first one holds the near end and stays at 0.
        EXPECT_TRUE(blizko(posuny_vysky(r.k, 500), {0, 200}, 1e-9));
        // The shift is 289.5 - 300 = -10.5, which puts the start of segment 1 at 99.5, half a
        // millimetre before segment 0 ends. At 289.3 it would start at 99.3.
        EXPECT_TRUE(blizko(posuny_vysky(r.k, 289.5), {0, -10.5}, 1e-9));  // 0.5 overlap passes
        EXPECT_FALSE(posuny_vysky(r.k, 289.3));                             // 0.7 does not
    }
    {
        Rozbalenie r(jeden, {{0, 1, 150}});
        // The equation asks for a shift of 150, and so does the height, 450 - 300. Both agree and
        // nothing has to be evened out.
        EXPECT_TRUE(blizko(posuny_vysky(r.k, 450), {0, 150}, 1e-9));
        // The height now asks for 151.5 and the equation for 150. The result lies halfway, 150.75,
        // which leaves 0.75 on either side. At 453 the two are 3 apart, 1.5 would remain on either
        // side, and the height is refused.
        EXPECT_TRUE(blizko(posuny_vysky(r.k, 451.5), {0, 150.75}, 1e-3));
        const auto pos = posuny_vysky(r.k, 451.5);
        ASSERT_TRUE(pos);
        // The near end takes part in the evening out with far more weight than the rest, so its
        // shift is tiny but not exactly 0. Code that uses these shifts cannot compare the first
        // one with 0.
        EXPECT_NE((*pos)[0], 0.0);
        EXPECT_LT(std::fabs((*pos)[0]), 1e-5);  // the near end barely moves
        EXPECT_FALSE(posuny_vysky(r.k, 453));
    }
    const std::vector<Usek> dva{{0, 100}, {110, 150}, {160, 300}};
    {
        Rozbalenie r(dva, {}, {zlomy_mierka_ln(0, 0, 300, 0)});
        // Segment 1 has no equation but is empty, so it goes to the middle of the free space.
        // Segment 2 moves by 200 and starts at 360, which leaves 260 between 100 and 360. A
        // segment 40 long then has 110 on both sides and lies at 210..250, a shift of 100.
        EXPECT_TRUE(blizko(posuny_vysky(r.k, 500), {0, 100, 200}, 1e-9));  // middle at 210..250
        // Here the line ends at 130, inside segment 1. The segment has content whose place is
        // unknown, so it may not simply be centred and the height is refused.
        Rozbalenie plny(dva, {}, {zlomy_mierka_ln(0, 0, 130, 0)});
        EXPECT_FALSE(posuny_vysky(plny.k, 500));
    }
    {
        // Segment 1 reached through segment 2, which the far end fixes.
        Rozbalenie r(dva, {{1, 2, 5}}, {zlomy_mierka_ln(0, 0, 130, 0)});
        // Segment 2 moves by 200 and the equation puts segment 1 at 5 less, 195. That place is
        // known, so the line ending at 130 does not matter here.
        EXPECT_TRUE(blizko(posuny_vysky(r.k, 500), {0, 195, 200}, 1e-6));
    }
    {
        // A triple between two unreached segments stays as a row of zeros.
        const std::vector<Usek> tri{{0, 100}, {110, 150}, {160, 200}, {210, 300}};
        // Nothing ties segments 1 and 2 to either end, so their equation has no unknown left to
        // satisfy it and its whole value remains as the error. The limit lies between: 0.9 is
        // accepted and 1.1 is refused.
        Rozbalenie maly(tri, {{1, 2, 0.9}}), velky(tri, {{1, 2, 1.1}});
        EXPECT_TRUE(posuny_vysky(maly.k, 300));
        EXPECT_FALSE(posuny_vysky(velky.k, 300));
    }
    {
        Rozbalenie r(jeden, {{0, 5, 10}});  // a segment that does not exist
        EXPECT_FALSE(posuny_vysky(r.k, 500));
    }
}

TEST(ScaleFromAnAlignedView, AlignedViewsAndFlangeThickness) {
    // Views 0..500 wide (aligned with each other) unless moved; their own
    // scales and height breaks come from these tables, by view id.
    std::map<QString, double> vlastne;
    std::set<QString> zlomene;
    SluzbyMierky sl;
    // Stands in for the real scale reading. A scale already set on the view wins over the table,
    // and a view missing from the table has none. `vlastne` and `zlomene` are captured by
    // reference, so assigning to them in the loop changes what these services answer.
    sl.mierka_pohladu = [&](TPohlad& v, std::optional<double>, std::pair<double, double>) -> std::optional<double> {
        if (v.mierka_pevna) return v.mierka_pevna;
        const auto it = vlastne.find(v.vid);
        if (it == vlastne.end()) return std::nullopt;
        return it->second;
    };
    // Views listed in `zlomene` get one break across the height, from 8 to 9 within a height of
    // 20. The flange thickness is consulted for such views alone.
    sl.zlomy_y = [&](TPohlad& v) {
        return zlomene.count(v.vid) ? std::vector<Usek>{{8, 9}} : std::vector<Usek>{};
    };
    // Views made with the same `x0` share both ends and so are aligned, although they lie on top
    // of each other. With `x0` = 600 the ends differ and the alignment is gone.
    auto pohlad = [](const char* vid, std::vector<Ciara> extra = {}, double x0 = 0, const char* lt = "") {
        TPohlad v;
        v.vid = QString::fromLatin1(vid);
        v.segs = {zlomy_mierka_ln(x0, 0, x0 + 500, 0, lt), zlomy_mierka_ln(x0, 20, x0 + 500, 20, lt), zlomy_mierka_ln(x0, 0, x0, 20, lt),
                  zlomy_mierka_ln(x0 + 500, 0, x0 + 500, 20, lt)};
        v.segs.insert(v.segs.end(), extra.begin(), extra.end());
        return v;
    };
    auto mierky = [](const std::vector<TPohlad>& vs) {
        std::vector<std::optional<double>> out;
        for (const TPohlad& v : vs) out.push_back(v.mierka_pevna);
        return out;
    };
    using M = std::vector<std::optional<double>>;
    const std::vector<Ciara> pasnice{zlomy_mierka_ln(0, 1, 500, 1), zlomy_mierka_ln(0, 19, 500, 19)};
    // `fixne` lists the scale set on each returned view, in the order given. An empty entry also
    // covers a view with a readable scale of its own, because that scale is not written into the
    // view. When several aligned views could lend, the first in the list does. Flange lines count
    // if they yield one scale: with further lines at 2.0 from both edges, 10 / 1 = 10 and 10 / 2 =
    // 5 both fit and nothing is set.
    const struct {
        const char* pripad;
        std::vector<TPohlad> vs;
        std::map<QString, double> vlastne;
        std::set<QString> zlomene;
        const char* kod;
        double tf;
        M fixne;
        QStringList info;
    } cases[] = {
        {"an own scale stays, no note", {pohlad("a"), pohlad("b")}, {{"a", 5}, {"b", 10}}, {}, "I", 10, {{}, {}}, {}},
        {"two views without scales do not help each other", {pohlad("a"), pohlad("b")}, {}, {}, "I", 10, {{}, {}}, {}},
        {"the earlier aligned view lends, before or after", {pohlad("a"), pohlad("b"), pohlad("c")},
         {{"a", 10}, {"c", 20}}, {}, "I", 10, {{}, 10.0, {}},
         {u"pohľad b: mierka 1:10 zo zarovnaného pohľadu (kóty len cez zlom)"_s}},
        {"the same with the view first", {pohlad("b"), pohlad("a"), pohlad("c")}, {{"a", 12.5}, {"c", 20}}, {}, "I", 10,
         {12.5, {}, {}}, {u"pohľad b: mierka 1:12.5 zo zarovnaného pohľadu (kóty len cez zlom)"_s}},
        {"6.667 does not lend, a later 5 does", {pohlad("a"), pohlad("b"), pohlad("c")}, {{"a", 6.667}, {"c", 5}}, {},
         "I", 10, {{}, 5.0, {}}, {u"pohľad b: mierka 1:5 zo zarovnaného pohľadu (kóty len cez zlom)"_s}},
        {"an unaligned view does not lend", {pohlad("a"), pohlad("b", {}, 600)}, {{"a", 10}}, {}, "I", 10, {{}, {}},
         {}},
        {"flange lines 1.0 from both edges", {pohlad("a", pasnice)}, {}, {"a"}, "I", 10, {10.0},
         {u"pohľad a: mierka 1:10 z hrúbky pásníc tf 10 (kóty len cez zlom)"_s}},
        {"further lines 2.0 from both edges: two fit", {pohlad("a", spoj(pasnice, {zlomy_mierka_ln(0, 2, 500, 2), zlomy_mierka_ln(0, 18, 500, 18)}))},
         {}, {"a"}, "U", 10, {{}}, {}},
        {"1.00 and 1.03: no pair", {pohlad("a", {zlomy_mierka_ln(0, 1, 500, 1), zlomy_mierka_ln(0, 18.97, 500, 18.97)})}, {}, {"a"}, "I", 10,
         {{}}, {}},
        {"flange stretches cut by breaks add up", {pohlad("a", {zlomy_mierka_ln(0, 1, 200, 1), zlomy_mierka_ln(201, 1, 500, 1), zlomy_mierka_ln(0, 19, 500, 19)})},
         {}, {"a"}, "I", 10, {10.0}, {u"pohľad a: mierka 1:10 z hrúbky pásníc tf 10 (kóty len cez zlom)"_s}},
        {"short lines are no flange lines", {pohlad("a", {zlomy_mierka_ln(0, 1, 200, 1), zlomy_mierka_ln(0, 19, 200, 19)})}, {}, {"a"}, "I", 10,
         {{}}, {}},
        {"not for an angle", {pohlad("a", pasnice)}, {}, {"a"}, "L", 10, {{}}, {}},
        {"not without tf", {pohlad("a", pasnice)}, {}, {"a"}, "I", 0, {{}}, {}},
        {"not without a break across the height", {pohlad("a", pasnice)}, {}, {}, "I", 10, {{}}, {}},
        {"a view without a solid line stays", {pohlad("a"), pohlad("b", {}, 0, "DASHED")}, {{"a", 10}}, {}, "I", 10,
         {{}, {}}, {}},
    };
    for (const auto& c : cases) {
        vlastne = c.vlastne;
        zlomene = c.zlomene;
        std::vector<TPohlad> vs = c.vs;
        drawing::diery::Vysledok r("P1", 1, "HEA200", 3000);
        r.kod = c.kod;
        r.tf = c.tf;
        const std::vector<TPohlad> out = _mierka_zo_zarovnaneho(r, vs, 10.0, sl);
        EXPECT_EQ(mierky(out), c.fixne) << c.pripad;
        // `M(vs.size())` is a list of empty entries. The function has to put the scale into the
        // copies it returns and leave its input alone.
        EXPECT_EQ(mierky(vs), M(vs.size())) << c.pripad;  // the views given stay without one
        EXPECT_EQ(r.info, c.info) << c.pripad;
    }
}

TEST(HeightUnfolding, HeightSettledAndViewReplaced) {
    // A view 500 long and 30 high (drawn, scale 10) broken across its height
    // between 14.5 and 15.5: drawn without its gap it is 290 mm high.
    auto kota = [](double ya, double yb, double h) {
        Kota k;
        k.a = {-5, ya};
        k.b = {-5, yb};
        k.hodnota = h;
        k.vodorovna = false;
        return k;
    };
    // The ends are drawn in two pieces, 0..14.5 and 15.5..30, and the edges of the break as axis
    // lines. At scale 10 the two pieces are 145 + 145 = 290 mm.
    auto pohlad = [](std::vector<Ciara> extra, std::vector<Kota> koty) {
        TPohlad v;
        v.vid = "3";
        v.segs = {zlomy_mierka_ln(0, 0, 500, 0), zlomy_mierka_ln(0, 30, 500, 30), zlomy_mierka_ln(0, 0, 0, 14.5), zlomy_mierka_ln(0, 15.5, 0, 30), zlomy_mierka_ln(500, 0, 500, 14.5),
                  zlomy_mierka_ln(500, 15.5, 500, 30), zlomy_mierka_ln(0, 14.5, 500, 14.5, "DASHDOT3"), zlomy_mierka_ln(0, 15.5, 500, 15.5, "DASHDOT3")};
        v.segs.insert(v.segs.end(), extra.begin(), extra.end());
        v.koty = std::move(koty);
        return v;
    };
    // What the unfolding service was called with: the total height, the break edges as drawn, and
    // one shift in millimetres per segment.
    struct Volanie {
        double celkom = 0;
        std::vector<double> zlomy_k, posuny;
    };
    std::vector<Volanie> volania;
    SluzbyRozbalenia sl;
    // The view ids steer these services: "bez" has no scale and "cely" has no break. Any other id
    // has scale 10 and the break 14.5..15.5.
    sl.mierka.mierka_pohladu = [](TPohlad& v, std::optional<double>, std::pair<double, double>) -> std::optional<double> {
        return v.vid == "bez" ? std::nullopt : std::optional<double>(10.0);
    };
    sl.mierka.zlomy_y = [](TPohlad& v) { return v.vid == "cely" ? std::vector<Usek>{} : std::vector<Usek>{{14.5, 15.5}}; };
    // Swaps x and y, so the height runs along x and the code for lengthwise breaks can serve for
    // it. The direction flag of a dimension has to turn too. Applied twice it gives the input
    // back, which the comparison of the segments below relies on.
    sl.transponuj = [](const TPohlad& v) {
        TPohlad t = v;
        for (Ciara& c : t.segs) c = {c.y1, c.x1, c.y2, c.x2, c.lt};
        for (Kota& k : t.koty) {
            k.a = {k.a.y, k.a.x};
            k.b = {k.b.y, k.b.x};
            k.vodorovna = !k.vodorovna;
        }
        return t;
    };
    // Records its arguments and returns the view with "*" added to its id and its lines unchanged.
    // The id shows that the returned view has been through here.
    sl.rozbal_zlomy = [&](const TPohlad& t, double, double celkom, const std::vector<double>& zk,
                          const std::vector<double>& pos) -> std::optional<TPohlad> {
        volania.push_back({celkom, zk, pos});
        TPohlad w = t;
        w.vid = t.vid + "*";
        return w;
    };
    // Candidate heights come from the part sizes and must reach the 290 mm drawn. A plate of 400
    // by 500 leaves two and needs a dimension to choose, while for 400 and 120 just 400 remains.
    // The dimension of 200 spans 100 drawn, so 100 is missing and 300 + 100 = 400. The inclined
    // edge has slope 0.45 and resumes 5 farther on: 5 × 0.45 × 10 = 22.5 mm instead of the 10
    // drawn, hence the shift 12.5. Flange lines at 1.02 mean 10.2 mm, close enough to tf 10; at
    // 1.04 they are not.
    const struct {
        const char* pripad;
        const char* vid;
        std::vector<Ciara> extra;
        std::vector<Kota> koty;
        const char* kod;
        double h, b, dlzka, tf;
        std::optional<double> vyska;  // none: stays broken
        std::vector<double> posuny;
    } cases[] = {
        {"no break across the height", "cely", {}, {}, "B", 400, 0, 500, 0, std::nullopt, {}},
        {"no scale", "bez", {}, {}, "B", 400, 0, 500, 0, std::nullopt, {}},
        {"a plate with two possible heights stays broken", "3", {}, {}, "B", 400, 0, 500, 0, std::nullopt, {}},
        {"a whole-height dimension decides", "3", {}, {kota(0, 30, 400)}, "B", 400, 0, 500, 0, 400, {0, 100}},
        {"a dimension across the break decides", "3", {}, {kota(10, 20, 200)}, "B", 400, 0, 500, 0, 400, {0, 100}},
        {"an inclined edge across the break decides", "3", {zlomy_mierka_ln(100, 10, 110, 14.5), zlomy_mierka_ln(115, 15.5, 125, 20)}, {}, "B",
         312.5, 0, 500, 0, 312.5, {0, 12.5}},  // 145 + 22.5 left out + 145
        {"flange lines at tf from both edges show the web", "3", {zlomy_mierka_ln(0, 1.02, 500, 1.02), zlomy_mierka_ln(0, 28.98, 500, 28.98)},
         {}, "I", 400, 300, 3000, 10, 400, {0, 100}},
        {"flange lines 0.4 off tf do not", "3", {zlomy_mierka_ln(0, 1.04, 500, 1.04), zlomy_mierka_ln(0, 28.96, 500, 28.96)}, {}, "I", 400, 300,
         3000, 10, std::nullopt, {}},
        {"a nominal size short of the drawn height is not tried", "3", {}, {}, "I", 400, 120, 3000, 10, 400, {0, 100}},
    };
    for (const auto& c : cases) {
        volania.clear();
        std::vector<TPohlad> vs{pohlad(c.extra, c.koty)};
        vs[0].vid = c.vid;
        drawing::diery::Vysledok r("P1", 1, "X", c.dlzka);
        r.kod = c.kod;
        r.h = c.h;
        r.b = c.b;
        r.tf = c.tf;
        const std::vector<TPohlad> out = _rozbal_vysku(r, vs, 10.0, sl);
        ASSERT_EQ(out.size(), 1u) << c.pripad;
        // A view that stays broken must leave no trace: no call of the unfolding service, no note
        // and no warning.
        if (!c.vyska) {
            EXPECT_EQ(out[0].vid, QString::fromLatin1(c.vid)) << c.pripad;
            EXPECT_TRUE(volania.empty() && r.info.isEmpty() && r.varovania.isEmpty()) << c.pripad;
            continue;
        }
        ASSERT_EQ(volania.size(), 1u) << c.pripad;
        EXPECT_EQ(out[0].vid, "3*") << c.pripad;
        EXPECT_EQ(out[0].segs, vs[0].segs) << c.pripad;  // mirrored back
        EXPECT_DOUBLE_EQ(volania[0].celkom, *c.vyska) << c.pripad;
        EXPECT_EQ(volania[0].zlomy_k, (std::vector<double>{14.5, 15.5})) << c.pripad;
        ASSERT_EQ(volania[0].posuny.size(), c.posuny.size()) << c.pripad;
        for (size_t i = 0; i < c.posuny.size(); ++i) EXPECT_NEAR(volania[0].posuny[i], c.posuny[i], 1e-6) << c.pripad;
        // The "g" format drops trailing zeros, so the messages read 400 and 312.5. An unfolded
        // height gives both a note and a warning, since the shape inside the break is not known
        // from the drawing.
        const QString v = base::py::format(*c.vyska, "g");
        EXPECT_EQ(r.info, QStringList{u"pohľad 3: prelomený naprieč výškou — rozbalený na "_s + v}) << c.pripad;
        EXPECT_EQ(r.varovania, QStringList{u"pohľad 3: prelomený naprieč výškou — výška rozbalená podľa kót na "_s + v +
                                           u", tvar vo zlome nie je nakreslený, over"_s})
            << c.pripad;
    }
}

TEST(BareRectangle, OnlyTheOutline) {
    // A drawn rectangle 0..500 × 0..20 with its edges split by a break.
    const std::vector<Ciara> obd{zlomy_mierka_ln(0, 0, 200, 0), zlomy_mierka_ln(201, 0, 500, 0), zlomy_mierka_ln(0, 20, 200, 20), zlomy_mierka_ln(201, 20, 500, 20),
                                 zlomy_mierka_ln(0, 0, 0, 20), zlomy_mierka_ln(500, 0, 500, 20)};
    using H = std::vector<std::optional<double>>;
    // A solid inner line is allowed if its distance from an edge, times the scale, matches a
    // thickness. The limit is the larger of 0.5 and 15 %: 0.25 × 10 = 2.5 fits 2.0 and 2.51 does
    // not, while 8.5 still fits 10. Without a usable scale or thickness no inner line is excused.
    // A hidden lengthwise edge must cover 30 % of the length, 150 of 500. A hidden end edge may be
    // off by 0.01 but not by 0.03.
    const struct {
        const char* pripad;
        std::vector<Ciara> extra;
        std::optional<double> s;
        H hrubky;
        bool holy;
    } cases[] = {
        {"the outline alone", {}, std::nullopt, {}, true},
        {"with a scale and thicknesses", {}, 10, {6.0, 8.5}, true},
        {"a solid vertical 0.02 from the left end", {zlomy_mierka_ln(0.02, 0, 0.02, 20)}, std::nullopt, {}, true},
        {"0.03 from it: an inner edge", {zlomy_mierka_ln(0.03, 0, 0.03, 20)}, std::nullopt, {}, false},
        {"0.001 of rise is oblique", {zlomy_mierka_ln(0, 0, 10, 0.001)}, std::nullopt, {}, false},
        {"a channel's wall line 0.85 drawn above the bottom at 1:10", {zlomy_mierka_ln(0, 0.85, 500, 0.85)}, 10, {6.0, 8.5}, true},
        {"the same without thicknesses", {zlomy_mierka_ln(0, 0.85, 500, 0.85)}, 10, {}, false},
        {"the same without a scale", {zlomy_mierka_ln(0, 0.85, 500, 0.85)}, std::nullopt, {6.0, 8.5}, false},
        {"the same at scale 0", {zlomy_mierka_ln(0, 0.85, 500, 0.85)}, 0.0, {6.0, 8.5}, false},
        {"2.5 against 2.0 is within 0.5", {zlomy_mierka_ln(0, 0.25, 500, 0.25)}, 10, {2.0}, true},
        {"2.51 against 2.0 is not", {zlomy_mierka_ln(0, 0.251, 500, 0.251)}, 10, {2.0}, false},
        {"8.5 against 10 is within 15 %", {zlomy_mierka_ln(0, 0.85, 500, 0.85)}, 10, {10.0}, true},
        {"none and 0 do not count", {zlomy_mierka_ln(0, 0.85, 500, 0.85)}, 10, {std::nullopt, 0.0, 8.0}, true},
        {"none and 0 alone", {zlomy_mierka_ln(0, 0.85, 500, 0.85)}, 10, {std::nullopt, 0.0}, false},
        {"a hidden lengthwise edge 30 % long", {zlomy_mierka_ln(0, 10, 150, 10, "DASHED")}, std::nullopt, {}, true},
        {"29 % long", {zlomy_mierka_ln(0, 10, 145, 10, "DASHED")}, std::nullopt, {}, false},
        {"a hidden line on the top edge", {zlomy_mierka_ln(0, 20, 500, 20, "DASHED")}, std::nullopt, {}, false},
        {"a hidden end edge 0.01 longer than the height", {zlomy_mierka_ln(500, -0.005, 500, 20.005, "DASHED")}, std::nullopt,
         {}, true},
        {"0.03 longer", {zlomy_mierka_ln(500, -0.015, 500, 20.015, "DASHED")}, std::nullopt, {}, false},
        {"a hidden end edge 0.01 inside the end", {zlomy_mierka_ln(499.99, 0, 499.99, 20, "DASHED")}, std::nullopt, {}, true},
        {"0.03 inside the end", {zlomy_mierka_ln(499.97, 0, 499.97, 20, "DASHED")}, std::nullopt, {}, false},
        {"a centre line anywhere, even oblique", {zlomy_mierka_ln(-50, -50, 600, 70, "CENTER")}, std::nullopt, {}, true},
        {"a zero-length solid line at a corner", {zlomy_mierka_ln(500, 20, 500, 20)}, std::nullopt, {}, true},
        {"a zero-length solid line inside", {zlomy_mierka_ln(250, 10, 250, 10)}, std::nullopt, {}, false},
    };
    for (const auto& c : cases) {
        TPohlad v;
        v.segs = spoj(obd, c.extra);
        EXPECT_EQ(_holy_obdlznik(v, c.s, c.hrubky), c.holy) << c.pripad;
    }
    // Anything curved, marked or drilled disqualifies it; an empty hole
    // group does not, nor does a record built without ellipses.
    const struct {
        // `uprav` changes one thing on an otherwise bare outline. It is a plain function pointer,
        // so the lambdas in this table cannot capture anything.
        const char* pripad;
        void (*uprav)(TPohlad&);
        bool holy;
    } znaky[] = {
        {"a solid circle", [](TPohlad& v) { v.obluky_diel = 1; }, false},
        {"an arc", [](TPohlad& v) { v.arcs.push_back({}); }, false},
        {"an ellipse", [](TPohlad& v) { v.elipsy = std::vector<Elipsa>{{}}; }, false},
        {"no ellipses", [](TPohlad& v) { v.elipsy = std::vector<Elipsa>{}; }, true},
        {"a hole mark", [](TPohlad& v) { v.znacky_dier.push_back({}); }, false},
        {"a countersink mark", [](TPohlad& v) { v.zahlbenia.push_back({}); }, false},
        {"an empty hole group", [](TPohlad& v) { v.bolty.push_back({}); }, true},
        {"a hole group with a line", [](TPohlad& v) { v.bolty.push_back({1, {}, {{}}, {}, 0}); }, false},
        {"a hole group with an arc count", [](TPohlad& v) { v.bolty.push_back({1, {}, {}, {}, 1}); }, false},
        {"no solid line at all", [](TPohlad& v) { v.segs = {zlomy_mierka_ln(0, 0, 10, 0, "DASHED")}; }, false},
    };
    for (const auto& z : znaky) {
        TPohlad v;
        v.segs = obd;
        z.uprav(v);
        // Called without a scale and thicknesses, so the change alone decides the result.
        EXPECT_EQ(_holy_obdlznik(v), z.holy) << z.pripad;
    }
}

TEST(WholeViewDimension, FeetOnTheDrawnEnds) {
    // `h` is independent of the drawn distance: a view drawn 500 wide may carry 3000. The place of
    // the feet decides whether the dimension counts, and the value is passed on as it is.
    auto kota = [](double xa, double xb, double h, bool vod = true) {
        Kota k;
        k.a = {xa, -5};
        k.b = {xb, -5};
        k.hodnota = h;
        k.vodorovna = vod;
        return k;
    };
    // The feet may be off the ends by 0.04 but not by 0.06, and their order does not matter. If
    // several dimensions fit, the first in the list is taken, 3000 and not 3001.
    const struct {
        const char* pripad;
        std::vector<Kota> koty;
        std::optional<double> hodnota;
    } cases[] = {
        {"the first of two", {kota(0, 500, 3000), kota(500, 0, 3001)}, 3000},
        {"feet 0.04 inside, either order", {kota(499.96, 0.04, 2999)}, 2999},
        {"a foot 0.06 from an end", {kota(0.06, 500, 2999)}, std::nullopt},
        {"a vertical dimension on the ends", {kota(0, 500, 3000, false)}, std::nullopt},
        {"a part of the view", {kota(0, 200, 1200)}, std::nullopt},
    };
    for (const auto& c : cases) {
        Pohlad v("3", 0, 20, {});
        v.tv->koty = c.koty;
        EXPECT_EQ(_kota_celeho(*v.tv), c.hodnota) << c.pripad;
    }
    // The dimension would fit, but hidden and axis lines do not define the ends of a view. Without
    // a solid line there is nothing to compare the feet with.
    TPohlad skryty;
    skryty.segs = {zlomy_mierka_ln(0, 0, 500, 0, "DASHED"), zlomy_mierka_ln(0, 20, 500, 20, "DASHDOT3")};
    skryty.koty = {kota(0, 500, 3000)};
    EXPECT_EQ(_kota_celeho(skryty), std::nullopt);
}

TEST(AlignedViews, SameEndsAndBreakEdges) {
    // A view x0..x1 × y0..y0+20, optionally broken at 100..101 (both edges).
    auto pohlad = [](double x0, double x1, double y0, bool zlom, double posun_zlomu = 0) {
        TPohlad v;
        // `posun_zlomu` moves both edges of the break together, so the gap stays 1 wide while its
        // place differs from that in the partner view.
        const double a = 100 + posun_zlomu, b = 101 + posun_zlomu;
        for (double y : {y0, y0 + 20}) {
            if (zlom) {
                v.segs.push_back(zlomy_mierka_ln(x0, y, a, y));
                v.segs.push_back(zlomy_mierka_ln(b, y, x1, y));
            } else {
                v.segs.push_back(zlomy_mierka_ln(x0, y, x1, y));
            }
        }
        v.segs.push_back(zlomy_mierka_ln(x0, y0, x0, y0 + 20));
        v.segs.push_back(zlomy_mierka_ln(x1, y0, x1, y0 + 20));
        return v;
    };
    // The width limit applies to the first view: it must be wider than 5. So 5.02 against a
    // partner of 4.94 is aligned, and the same pair swapped is not. Ends and break edges may
    // differ by 0.04; 0.06 is too much. Height plays no part, so even overlapping views count as
    // aligned.
    const struct {
        const char* pripad;
        TPohlad v1, v2;
        bool zarovnane;
    } cases[] = {
        {"5.0 wide is too narrow", pohlad(0, 5, 0, false), pohlad(0, 5, -40, false), false},
        {"5.1 wide", pohlad(0, 5.1, 0, false), pohlad(0, 5.1, -40, false), true},
        {"a narrower partner within 0.04", pohlad(0, 5.02, 0, false), pohlad(0.04, 4.98, -40, false), true},
        {"the same pair the other way round", pohlad(0.04, 4.98, 0, false), pohlad(0, 5.02, -40, false), false},
        {"broken and unbroken", pohlad(0, 500, 0, true), pohlad(0, 500, -40, false), false},
        {"break edges 0.04 apart", pohlad(0, 500, 0, true), pohlad(0, 500, -40, true, 0.04), true},
        {"break edges agree, right ends 0.06 apart", pohlad(0, 500, 0, true), pohlad(0, 500.06, -40, true), false},
        {"overlapping in height", pohlad(0, 500, 0, true), pohlad(0, 500, 10, true), true},
    };
    for (const auto& c : cases) {
        // Copies, because the function takes its views as non-const references and the table
        // entries are const.
        TPohlad v1 = c.v1, v2 = c.v2;
        EXPECT_EQ(_zarovnane_pohlady(v1, v2), c.zarovnane) << c.pripad;
    }
    TPohlad skryty;
    skryty.segs = {zlomy_mierka_ln(0, 0, 500, 0, "DASHED")};
    TPohlad plny = pohlad(0, 500, 0, false);
    // Tried in both positions, since the function does not treat its two arguments alike.
    EXPECT_FALSE(_zarovnane_pohlady(skryty, plny));
    EXPECT_FALSE(_zarovnane_pohlady(plny, skryty));
}

TEST(SideOfChannel, SignsOfTheFrontAndFlangeViews) {
    const double tf = 8.5;  // bands 0.5..11.5 and 88.5..99.5 of a 100 high front view
    // Three solid lines in the upper band against three hidden ones in the lower band. The side
    // reads as the back when hidden lines outnumber solid ones, so this tie still means the open
    // side, and `dve_tri` with two against three means the back.
    const auto tri_tri = spoj(ciary(3, 91.5, ""), ciary(3, 8.5, "DASHED"));
    const auto dve_tri = spoj(ciary(2, 91.5, ""), ciary(3, 8.5, "DASHED"));
    // For a flange view below the front view, a web line at its top edge, next to the front view,
    // means the open side, and one at its bottom edge means the back. When this contradicts the
    // front view, both signs are kept, `od_chrbta` stays empty and `rozpor` is set.
    const struct {
        const char* pripad;
        std::vector<Ciara> celne;
        double pod_y1;  // top of a flange view below (none: NaN)
        const char* pod_ref;
        StranaDielu strana;
    } cases[] = {
        {"nothing to read", {}, NAN, "", u({}, std::nullopt, false)},
        {"3 solid, 3 hidden", tri_tri, NAN, "", u({{"čelný pohľad", "otvorená"}}, false, false)},
        {"2 solid, 3 hidden", dve_tri, NAN, "", u({{"čelný pohľad", "chrbát"}}, true, false)},
        {"back, and a flange view below with its web line next to it", dve_tri, -5, "hore",
         u({{"čelný pohľad", "chrbát"}, {"pohľad 7 pod", "otvorená"}}, std::nullopt, true)},
        {"a flange view below, web line at the far edge", {}, -5, "dole", u({{"pohľad 7 pod", "chrbát"}}, true, false)},
        {"its top 5e-7 above the front view's bottom is still below", {}, 5e-7, "hore",
         u({{"pohľad 7 pod", "otvorená"}}, false, false)},
        {"0.01 above overlaps: no sign", {}, 0.01, "hore", u({}, std::nullopt, false)},
        {"a reference edge that is neither", {}, -5, "vlavo", u({}, std::nullopt, false)},
        {"bounds are strict: 11.5 and 0.5 are out, 11.4 is in",
         {zlomy_mierka_ln(0, 11.5, 100, 11.5, "DASHED"), zlomy_mierka_ln(0, 0.5, 100, 0.5, "DASHED"), zlomy_mierka_ln(0, 11.4, 100, 11.4, "DASHED")}, NAN,
         "", u({{"čelný pohľad", "chrbát"}}, true, false)},
        {"short, axis and not quite level lines never count",
         {zlomy_mierka_ln(0, 8.5, 0.9, 8.5, "DASHED"), zlomy_mierka_ln(0, 8.5, 100, 8.5, "DASHDOT3"), zlomy_mierka_ln(0, 8.5, 100, 8.50001, "DASHED")}, NAN,
         "", u({}, std::nullopt, false)},
    };
    for (const auto& c : cases) {
        // The front view is 100 high and is read through its extra lines. `celny` and `pod` must
        // live until the call below, because `pp` holds raw pointers into them.
        const Pohlad celny("3", 0, 100, c.celne);
        std::vector<PohladDielu> pp{celny.e("v", "")};
        std::unique_ptr<Pohlad> pod;
        // NaN marks a case without a flange view. It equals nothing, not even itself, so it has to
        // be tested with `isnan`.
        if (!std::isnan(c.pod_y1)) {
            pod = std::make_unique<Pohlad>("7", c.pod_y1 - 55, c.pod_y1, std::vector<Ciara>{});
            pp.push_back(pod->e("p", c.pod_ref));
        }
        EXPECT_EQ(_strana_pohladu("U", pp, tf, 5.6), c.strana) << c.pripad;
    }

    // Above with the web line next to it; beside at the same height: no sign.
    const Pohlad celny("3", 0, 100, tri_tri);
    // Above the front view the edges trade roles: "dole" is now the edge next to it and means the
    // open side. `vedla` covers the same heights as the front view, is neither above nor below it,
    // and adds no sign.
    const Pohlad nad("8", 105, 160, {});
    const Pohlad vedla("9", 0, 100, {}, 600);
    EXPECT_EQ(_strana_pohladu("U", {celny.e("v", ""), nad.e("p", "dole"), vedla.e("p", "hore")}, tf, 5.6),
              u({{"čelný pohľad", "otvorená"}, {"pohľad 8 nad", "otvorená"}}, false, false));
    // No front view, one view onto a flange alone: the edge its web stands
    // at tells the side as in the view from above (at the top edge the open
    // side toward the viewer); two one over the other, as above and below
    // the front view's place between them; two beside each other nothing.
    EXPECT_EQ(_strana_pohladu("U", {nad.e("p", "dole")}, tf, 5.6),
              u({{"pohľad 8 bez čelného", "chrbát"}}, true, false));
    EXPECT_EQ(_strana_pohladu("U", {nad.e("p", "hore")}, tf, 5.6),
              u({{"pohľad 8 bez čelného", "otvorená"}}, false, false));
    EXPECT_EQ(_strana_pohladu("U", {nad.e("p", "hore"), vedla.e("p", "hore")}, tf, 5.6), std::nullopt);
    const Pohlad pod("10", -60, -5, {});
    // Both webs stand at the edges facing the space between the two views, where the front view
    // would be, so both mean the open side. With the edges turned outward both mean the back.
    EXPECT_EQ(_strana_pohladu("U", {nad.e("p", "dole"), pod.e("p", "hore")}, tf, 5.6),
              u({{"pohľad 8 bez čelného", "otvorená"}, {"pohľad 10 bez čelného", "otvorená"}}, false, false));
    // The lower view is passed first, yet its sign comes second. The signs are ordered from the
    // top of the sheet down and not by argument.
    EXPECT_EQ(_strana_pohladu("U", {pod.e("p", "dole"), nad.e("p", "hore")}, tf, 5.6),
              u({{"pohľad 8 bez čelného", "chrbát"}, {"pohľad 10 bez čelného", "chrbát"}}, true, false));
    EXPECT_EQ(_strana_pohladu("U", {nad.e("p", "dole"), pod.e("p", "dole")}, tf, 5.6),
              u({{"pohľad 8 bez čelného", "otvorená"}, {"pohľad 10 bez čelného", "chrbát"}}, std::nullopt, true));
    // Not a channel or angle: none.
    EXPECT_EQ(_strana_pohladu("I", {celny.e("v", "")}, tf, 5.6), std::nullopt);
    // An angle is read from a front view with a known heel. A flange view alone gives it nothing,
    // unlike a channel.
    EXPECT_EQ(_strana_pohladu("L", {nad.e("p", "dole")}, tf, 5.6), std::nullopt);
}

TEST(SideOfAngle, HeelAndLegTowardTheViewer) {
    const double tf = 10;
    const struct {
        const char* pripad;
        const char* ref;
        std::vector<Ciara> ciary;
        const char* rameno;  // nullptr: no thickness line
        std::optional<bool> zrkadlit;
    } cases[] = {
        {"heel down, solid", "dole", ciary(2, 10, ""), "k pozorovateľovi", false},
        {"heel up, solid", "hore", ciary(2, 90, ""), "k pozorovateľovi", true},
        {"heel down, hidden", "dole", ciary(2, 10, "DASHED"), "od pozorovateľa", true},
        {"heel up, hidden", "hore", ciary(2, 90, "DASHED"), "od pozorovateľa", false},
        {"one of each reads toward the viewer", "dole", spoj(ciary(1, 10.5, ""), ciary(1, 9.5, "DASHED")),
         "k pozorovateľovi", false},
        {"no line within 0.6 of the thickness", "dole", ciary(2, 10.6, ""), nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        const Pohlad v("3", 0, 100, c.ciary);
        StranaDielu s;
        s.kod = "L";
        s.znaky = {{u"päta"_s, base::to_q(c.ref)}};
        // Without a thickness line the heel sign remains but the leg sign is left out entirely,
        // and `zrkadlit_x` stays empty.
        if (c.rameno) s.znaky.emplace_back(u"rameno"_s, base::to_q(c.rameno));
        s.zrkadlit_x = c.zrkadlit;
        EXPECT_EQ(_strana_pohladu("L", {v.e("v", c.ref)}, tf, 10), s) << c.pripad;
    }
    const Pohlad v("3", 0, 100, ciary(2, 10, ""));
    // The same view with an empty `ref`. Without the heel edge there is no side to measure the
    // thickness from, so there is no record at all, not even an empty one.
    EXPECT_EQ(_strana_pohladu("L", {v.e("v", "")}, tf, 10), std::nullopt);  // no known heel
}

TEST(SideRecord, KeysInTheOrderTheDstvPositionReads) {
    // Compared as text, so the order of the keys is checked along with the values. An undecided
    // `od_chrbta` is written as null and not dropped.
    EXPECT_EQ(drawing::diery::strana_json(u({{"čelný pohľad", "chrbát"}}, std::nullopt, true)).dump(),
              base::to_q(R"({"kod":"U","znaky":{"čelný pohľad":"chrbát"},"od_chrbta":null,"rozpor":true})").toStdString());
    StranaDielu l;
    l.kod = "L";
    l.znaky = {{u"päta"_s, u"hore"_s}};
    l.zrkadlit_x = false;
    // For an angle `zrkadlit_x` takes the place that `od_chrbta` has for a channel, and the key of
    // the other kind does not appear.
    EXPECT_EQ(drawing::diery::strana_json(l).dump(),
              base::to_q(R"({"kod":"L","znaky":{"päta":"hore"},"zrkadlit_x":false,"rozpor":false})").toStdString());
}

}  // namespace

}  // namespace zlomy_mierka_test
