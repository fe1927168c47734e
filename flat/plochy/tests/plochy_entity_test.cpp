// Effective entity properties, the part-edge test, drawings without line
// weights and hole-callout leaders.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/entity_detail.hpp"
#include "testsupport/qt_print.hpp"

namespace plochy_entity_test {

using namespace flat;
using namespace flat::plochy;

namespace {

using namespace Qt::StringLiterals;

// Small drawing builder. Each instance owns a new document, and findings such as the edge weight
// or the callout texts are kept on that document, so a case that needs a fresh finding takes a new
// instance instead of reusing one.
struct Vykres {
    std::unique_ptr<dxf::entities::Document> doc = dxf::entities::Document::new_document();
    dxf::entities::BaseLayout& msp() { return doc->modelspace(); }
    // An entity may name a layer that was never added here. It then has no layer record to inherit
    // from, which several cases below rely on.
    void vrstva(const char* meno, dxf::entities::AttrList a = {}) { doc->layers().add(base::to_q(meno), a); }
    // Writes the pattern as raw DXF groups: 72 is the alignment code, 73 the number of elements,
    // 40 the total length and one 49 per element. Positive elements are dashes, negative ones gaps
    // and zero a dot. {5, -2.5} gives 73 = 2, 40 = 7.5, then 49 = 5 and 49 = -2.5.
    void typ(const char* meno, std::vector<double> vzor) {
        dxf::entities::AttrList a;
        auto* e = doc->linetypes().add(base::to_q(meno), a);
        std::vector<dxf::tags::RawTag>& t = e->raw_tags_for_update();
        t.push_back({72, "65"});
        t.push_back({73, std::to_string(vzor.size())});
        double spolu = 0;
        // Gaps are negative, so the absolute values are summed: 5 and -2.5 make a length of 7.5,
        // not 2.5.
        for (double v : vzor) spolu += std::fabs(v);
        t.push_back({40, std::to_string(spolu)});
        for (double v : vzor) t.push_back({49, std::to_string(v)});
    }
    // The returned entity belongs to the document, so the pointer is good only while this drawing
    // lives.
    dxf::entities::Entity* ciara(double x0, double y0, double x1, double y1, dxf::entities::AttrList a = {}) {
        return msp().add_line({x0, y0, 0}, {x1, y1, 0}, a);
    }
};

dxf::entities::AttrList A(std::initializer_list<std::pair<const char*, dxf::tags::Value>> a) {
    dxf::entities::AttrList out;
    for (const auto& [k, v] : a) out.emplace_back(k, v);
    return out;
}
dxf::tags::Value S(const char* s) { return dxf::tags::Value(base::to_q(s)); }
dxf::tags::Value I(long long i) { return dxf::tags::Value(i); }

// Each row draws one line and checks its effective line type, then the kind derived from it. Names
// without a record and names whose record has a telling pattern are mixed on purpose, since the
// two are judged differently.
TEST(PlochyVlastnosti, LineTypeKinds) {
    Vykres v;
    v.vrstva("SKRYTA", A({{"linetype", S("HIDDEN2")}}));
    // Equal dashes with gaps (MOJA1) read as hidden. A dot (MOJA2), dashes of clearly different
    // length (MOJA3: 20 and 5) or a very short dash (MOJA4: 0.2 with a gap of 1) read as a centre
    // line.
    v.typ("MOJA1", {5, -2.5});
    v.typ("MOJA2", {12.7, -5.08, 0, -5.08});
    v.typ("MOJA3", {20, -3, 5, -3});
    v.typ("MOJA4", {0.2, -1});
    v.typ("MOJA5", {5});
    // The name contains DOT but the pattern is two equal dashes, so the kind is hidden: a pattern
    // outranks the name. Its sibling ending in B gets no record, and there the name decides.
    v.typ("DXK_LINE_DOT_A", {2, -1, 2, -1});
    const struct {
        const char* vrstva;
        const char* typ;  // "" none
        const char* lt;
        const char* druh;
    } pripady[] = {
        {"SKRYTA", "ByLayer", "HIDDEN2", "skryta"},
        {"SKRYTA", "", "HIDDEN2", "skryta"},
        {"0", "", "CONTINUOUS", ""},  // layer 0 carries Continuous
        {"NEZNAMA", "", "", ""},      // no layer record
        {"0", "BYBLOCK", "BYBLOCK", ""},
        {"0", "DASHDOT", "DASHDOT", "os"},
        {"0", "DASHDOT2", "DASHDOT2", "os"},
        {"0", "DASHED", "DASHED", "skryta"},
        {"0", "ZIGZAG", "ZIGZAG", "zlom"},
        {"0", "BORDER", "BORDER", "os"},  // judged by its pattern (the standard one has dots)
        {"0", "ACAD_ISO02W100", "ACAD_ISO02W100", "skryta"},
        {"0", "ACAD_ISO03W100", "ACAD_ISO03W100", "skryta"},
        {"0", "ACAD_ISO10W100", "ACAD_ISO10W100", "os"},
        {"0", "MOJA1", "MOJA1", "skryta"},
        {"0", "MOJA2", "MOJA2", "os"},
        {"0", "MOJA3", "MOJA3", "os"},
        {"0", "MOJA4", "MOJA4", "os"},
        {"0", "MOJA5", "MOJA5", ""},  // a single dash without a gap
        {"0", "DXK_LINE_DOT_A", "DXK_LINE_DOT_A", "skryta"},
        {"0", "DXK_LINE_DOT_B", "DXK_LINE_DOT_B", "os"},  // no pattern: the name's DOT
    };
    for (const auto& p : pripady) {
        dxf::entities::AttrList a = A({{"layer", S(p.vrstva)}});
        // An empty type leaves the attribute out altogether, a different input from an explicit
        // ByLayer, though both must end at the layer's type.
        if (*p.typ) a.emplace_back("linetype", S(p.typ));
        const dxf::entities::Entity* e = v.ciara(0, 0, 10, 0, a);
        SCOPED_TRACE(std::string(p.vrstva) + " " + p.typ);
        EXPECT_EQ(_lt(*e), base::to_q(p.lt));
        EXPECT_EQ(_druh_lt(*e), base::to_q(p.druh));
        // The two predicates must agree with the kind; for a break line ("zlom") both are false.
        EXPECT_EQ(_skryta(*e), QString(base::to_q(p.druh)) == u"skryta"_s);
        EXPECT_EQ(_os(*e), QString(base::to_q(p.druh)) == u"os"_s);
    }
    // The pattern kind is kept per drawing and name.
    EXPECT_EQ(pamat(*v.doc).vzor.at(u"MOJA1"_s), u"skryta"_s);
}

// Raw weight and colour as inherited. The DXF codes are -1 for by layer, -2 for by block and -3
// for default. By layer and a missing attribute both go to the layer, and whatever finds no weight
// there ends as 0.
TEST(PlochyVlastnosti, RawWeightsEdgePenAndColours) {
    Vykres v;
    v.vrstva("V50", A({{"lineweight", I(50)}}));
    v.vrstva("BEZ");
    // A negative layer colour marks the layer as switched off; the colour itself is the absolute
    // value, so lines on it read as 3.
    v.vrstva("VYP", A({{"color", I(-3)}}));
    const struct {
        const char* vrstva;
        long long lw;  // -9: none given
        int surova;
    } vahy[] = {{"V50", -9, 50}, {"V50", -1, 50}, {"0", -2, 0}, {"0", -3, 0}, {"BEZ", -1, 0}, {"0", 35, 35}, {"X", -1, 0}};
    for (const auto& p : vahy) {
        dxf::entities::AttrList a = A({{"layer", S(p.vrstva)}});
        // -9 is no DXF weight, so it can stand for a missing attribute without clashing with -1,
        // -2 or -3.
        if (p.lw != -9) a.emplace_back("lineweight", I(p.lw));
        EXPECT_EQ(_lw_surova(*v.ciara(0, 0, 1, 0, a)), p.surova) << p.vrstva << " " << p.lw;
    }
    // Colours: own, from the layer, BYBLOCK, switched-off layer, no layer record.
    EXPECT_EQ(_farba(*v.ciara(0, 0, 1, 0, A({{"color", I(3)}}))), 3);
    EXPECT_EQ(_farba(*v.ciara(0, 0, 1, 0, A({{"layer", S("VYP")}}))), 3);
    EXPECT_EQ(_farba(*v.ciara(0, 0, 1, 0, A({{"color", I(0)}}))), 7);
    // 256 means by layer, but this layer has no record, so the colour falls back to 7, the same
    // result as BYBLOCK (0) above.
    EXPECT_EQ(_farba(*v.ciara(0, 0, 1, 0, A({{"layer", S("ZIADNA")}, {"color", I(256)}}))), 7);
    EXPECT_EQ(_farba(*v.ciara(0, 0, 1, 0, A({{"layer", S("BEZ")}}))), 7);
}

// Some drawings draw their edges at 18 with thinner lines beside them. hrana_lw finds that weight
// and _lw then reports lines of it as 25, a weight je_hrana accepts; other weights pass through
// unchanged.
TEST(PlochyVlastnosti, DrawingEdgeWeight) {
    // Makes one new drawing per case with one line per entry. The flag gives the line a centre
    // type, so its weight must not speak for the edges.
    auto s_vahami = [](std::vector<std::pair<long long, bool>> ciary) {  // (weight, centre line)
        auto v = std::make_unique<Vykres>();
        for (const auto& [w, os] : ciary) {
            dxf::entities::AttrList a = A({{"lineweight", I(w)}});
            if (os) a.emplace_back("linetype", S("CENTER"));
            v->ciara(0, 0, 1, 0, a);
        }
        return v;
    };
    {
        auto v = s_vahami({{13, false}, {18, false}, {13, true}});
        EXPECT_EQ(hrana_lw(*v->doc), 18);
        // 18 is the edge weight found here, so it is raised to 25. The lines of 13, 0 and 30 that
        // follow show that thinner, weightless and thicker lines keep their own value.
        EXPECT_EQ(_lw(*v->ciara(0, 0, 1, 0, A({{"lineweight", I(18)}}))), 25);
        EXPECT_EQ(_lw(*v->ciara(0, 0, 1, 0, A({{"lineweight", I(13)}}))), 13);
        EXPECT_EQ(_lw(*v->ciara(0, 0, 1, 0, A({{"lineweight", I(0)}}))), 0);
        EXPECT_EQ(_lw(*v->ciara(0, 0, 1, 0, A({{"lineweight", I(30)}}))), 30);
    }
    EXPECT_EQ(hrana_lw(*s_vahami({{13, false}, {18, true}})->doc), std::nullopt);  // only centre lines 18
    // With a line of 35 beside the 13 the drawing gets no special edge weight. The stamped cases
    // below start from this same pair, so a weight found there can come only from the stamp.
    EXPECT_EQ(hrana_lw(*s_vahami({{13, false}, {35, false}})->doc), std::nullopt);
    EXPECT_EQ(hrana_lw(*s_vahami({{18, false}, {18, false}})->doc), std::nullopt);  // a single level
    {
        // A split sheet: dimensions 13, edges 18, centre lines 30; four circles of 18.
        auto v = s_vahami({{13, false}, {18, false}, {30, true}});
        // The sheet flag lives in the drawing's memory and is set before hrana_lw is first asked.
        pamat(*v->doc).list = true;
        for (int i = 0; i < 4; ++i) v->msp().add_circle({0, 0, 0}, 5, A({{"lineweight", I(18)}}));
        EXPECT_EQ(hrana_lw(*v->doc), 18);
        // The same sheet with edges and circles of 13 and nothing thinner: no change.
        auto w = s_vahami({{13, false}, {30, true}});
        pamat(*w->doc).list = true;
        for (int i = 0; i < 4; ++i) w->msp().add_circle({0, 0, 0}, 5, A({{"lineweight", I(13)}}));
        EXPECT_EQ(hrana_lw(*w->doc), std::nullopt);
    }
    {
        // Carried over from the sheet: 18 taken without counting; 0 and none ignored.
        auto v = s_vahami({{13, false}, {35, false}});
        v->doc->set_attr(drawing::diely::VLB_HRANA_LW, 18);
        EXPECT_EQ(hrana_lw(*v->doc), 18);
        auto w = s_vahami({{13, false}, {35, false}});
        // 0 must not come back as a weight. The search runs as if nothing were stamped and finds
        // none for 13 and 35.
        w->doc->set_attr(drawing::diely::VLB_HRANA_LW, 0);
        EXPECT_EQ(hrana_lw(*w->doc), std::nullopt);
        auto x = s_vahami({{13, false}, {35, false}});
        x->doc->set_attr(drawing::diely::VLB_HRANA_LW, std::any{});
        EXPECT_EQ(hrana_lw(*x->doc), std::nullopt);
    }
    {
        // Per-layer edge weights decide for their layers, whatever the drawing's is.
        auto v = s_vahami({{13, false}, {18, false}});
        // Here the per-layer weights are put straight into the memory; the next drawing gets them
        // through the document attribute, so both ways in are covered.
        pamat(*v->doc).hrany_vrstiev = {{u"A"_s, 18}};
        EXPECT_EQ(_lw(*v->ciara(0, 0, 1, 0, A({{"layer", S("A")}, {"lineweight", I(18)}}))), 25);
        EXPECT_EQ(_lw(*v->ciara(0, 0, 1, 0, A({{"layer", S("A")}, {"lineweight", I(13)}}))), 13);
        auto w = s_vahami({{13, false}, {35, false}});
        w->doc->set_attr(drawing::diely::VLB_HRANY_VRSTIEV, std::map<QString, int>{{u"A"_s, 13}});
        // With 13 as layer A's edge weight, a line of 13 is raised to 25, while above, where A's
        // weight is 18, the same line stayed at 13. The drawing as a whole has no edge weight, so
        // the layer alone decides.
        EXPECT_EQ(_lw(*w->ciara(0, 0, 1, 0, A({{"layer", S("A")}, {"lineweight", I(13)}}))), 25);
    }
}

// Centre and break lines are refused first, even at weight 50. After that a weight of 25, here
// taken from the layer, or a hidden type makes an edge, and a thin solid line is none. The rules
// for weightless drawings follow.
TEST(PlochyHrany, ExclusionsWeightsAndRules) {
    Vykres v;
    v.vrstva("V25", A({{"lineweight", I(25)}}));
    // These lines keep bez_hrubok from treating the drawing as weightless, which is checked below.
    // Otherwise the thin lines could be judged by a weightless rule instead of by their weight.
    for (int i = 0; i < 3; ++i) v.ciara(0, 0, 1, 0, A({{"lineweight", I(35)}}));  // the drawing has weights
    EXPECT_FALSE(je_hrana(*v.ciara(0, 0, 1, 0, A({{"lineweight", I(50)}, {"linetype", S("CENTER")}}))));
    EXPECT_FALSE(je_hrana(*v.ciara(0, 0, 1, 0, A({{"lineweight", I(50)}, {"linetype", S("ZIGZAG")}}))));
    EXPECT_TRUE(je_hrana(*v.ciara(0, 0, 1, 0, A({{"layer", S("V25")}}))));
    EXPECT_TRUE(je_hrana(*v.ciara(0, 0, 1, 0, A({{"lineweight", I(13)}, {"linetype", S("HIDDEN")}}))));
    EXPECT_FALSE(je_hrana(*v.ciara(0, 0, 1, 0, A({{"lineweight", I(13)}}))));
    EXPECT_EQ(bez_hrubok(*v.doc), BezHrubok());

    // Rules stamped on weightless drawings.
    auto s_pravidlom = [](std::any r) {
        // The rule is stamped on the document before anything asks for it, so it is taken in place
        // of a search. The drawing holds one line without a weight and gives no grounds for a rule
        // of its own.
        auto w = std::make_unique<Vykres>();
        w->ciara(0, 0, 1, 0);
        w->doc->set_attr(drawing::diely::VLB_BEZ_HRUBOK, std::move(r));
        return w;
    };
    {
        // Layer and colour of the dimensions each exclude on their own: K with colour 3 fails by
        // layer, X with colour 1 fails by colour, and layer 0 with colour 3 passes. A centre line
        // stays refused whatever the rule says.
        auto w = s_pravidlom(ParKot{u"K"_s, 1});
        EXPECT_FALSE(je_hrana(*w->ciara(0, 0, 1, 0, A({{"layer", S("K")}, {"color", I(3)}}))));
        EXPECT_FALSE(je_hrana(*w->ciara(0, 0, 1, 0, A({{"layer", S("X")}, {"color", I(1)}}))));
        EXPECT_TRUE(je_hrana(*w->ciara(0, 0, 1, 0, A({{"color", I(3)}}))));
        EXPECT_FALSE(je_hrana(*w->ciara(0, 0, 1, 0, A({{"linetype", S("CENTER")}}))));
        // With neither layer nor colour set, nothing is excluded, so the line on K in colour 1 is
        // an edge.
        auto x = s_pravidlom(ParKot{});
        EXPECT_TRUE(je_hrana(*x->ciara(0, 0, 1, 0, A({{"layer", S("K")}, {"color", I(1)}}))));
    }
    {
        PravidloHran r{u"@hrany"_s, u"0"_s, 5, {u"KOTY"_s}};
        r.typ = u"CONTINUOUS"_s;
        // An empty set differs from no set: it must exist before the leader's handle can be
        // inserted below.
        r.odkazy = std::unordered_set<QString>{};
        auto w = s_pravidlom(r);
        const dxf::entities::Entity* odkaz = w->ciara(5, 5, 6, 6, A({{"color", I(5)}, {"linetype", S("Continuous")}}));
        PravidloHran r2 = r;
        r2.odkazy->insert(odkaz->handle());
        // The leader gets its handle only once drawn, so the rule is stamped a second time with
        // that handle in it. This has to come before the first je_hrana, because the finding is
        // then kept in the memory.
        w->doc->set_attr(drawing::diely::VLB_BEZ_HRUBOK, r2);
        EXPECT_TRUE(je_hrana(*w->ciara(0, 0, 1, 0, A({{"color", I(5)}, {"linetype", S("Continuous")}}))));
        // Layer 0 carries Continuous, so the effective type would match, but this rule wants the
        // type written on the line itself.
        EXPECT_FALSE(je_hrana(*w->ciara(0, 0, 1, 0, A({{"color", I(5)}, {"linetype", S("BYLAYER")}}))));
        // Layer, colour and type all fit the rule; the handle in the leader set is what rules this
        // line out.
        EXPECT_FALSE(je_hrana(*odkaz));
        // Layer names are compared whole, so "00" is not layer 0.
        EXPECT_FALSE(
            je_hrana(*w->ciara(0, 0, 1, 0, A({{"layer", S("00")}, {"color", I(5)}, {"linetype", S("Continuous")}}))));
    }
    {
        // Without a colour in the rule, a line on layer 0 passes in any colour, here 2, while
        // another layer still fails.
        auto w = s_pravidlom(PravidloHran{u"@hrany"_s, u"0"_s, std::nullopt, {u"KOTY"_s}});
        EXPECT_TRUE(je_hrana(*w->ciara(0, 0, 1, 0, A({{"color", I(2)}}))));
        EXPECT_FALSE(je_hrana(*w->ciara(0, 0, 1, 0, A({{"layer", S("X")}}))));
    }
    {
        // For a named layer, either the layer or the colour is enough: P with colour 9 and Q with
        // colour 3 both pass. A dimension layer is refused even in the edge colour, and Q with
        // colour 4 matches neither.
        auto w = s_pravidlom(PravidloHran{u"@hrany"_s, u"P"_s, 3, {u"K"_s}});
        EXPECT_TRUE(je_hrana(*w->ciara(0, 0, 1, 0, A({{"layer", S("P")}, {"color", I(9)}}))));
        EXPECT_TRUE(je_hrana(*w->ciara(0, 0, 1, 0, A({{"layer", S("Q")}, {"color", I(3)}}))));
        EXPECT_FALSE(je_hrana(*w->ciara(0, 0, 1, 0, A({{"layer", S("K")}, {"color", I(3)}}))));
        EXPECT_FALSE(je_hrana(*w->ciara(0, 0, 1, 0, A({{"layer", S("Q")}, {"color", I(4)}}))));
    }
    // An entity outside any document is no edge unless thick or hidden.
    auto doc = dxf::entities::Document::new_document();
    auto volna = doc->modelspace().add_line({0, 0, 0}, {1, 0, 0})->copy();
    EXPECT_FALSE(je_hrana(*volna));
}

// Weightless drawings: the finding from DIMENSIONs, from an edge layer, from layer 0.
TEST(PlochyBezHrubok, TheFindingsOfWeightlessDrawings) {
    auto ciary = [](Vykres& v, int n, dxf::entities::AttrList a) {
        for (int i = 0; i < n; ++i) v.ciara(0, i, 10, i, a);
    };
    {
        Vykres v;
        v.msp().add_text(u"x"_s);
        EXPECT_EQ(bez_hrubok(*v.doc), BezHrubok());  // no geometry
    }
    {
        Vykres v;
        ciary(v, 50, {});
        // One weight of 5 among 51 lines is enough for the drawing not to count as weightless.
        v.ciara(0, 0, 1, 1, A({{"lineweight", I(5)}}));
        EXPECT_EQ(bez_hrubok(*v.doc), BezHrubok());  // one weight among weightless lines
    }
    {
        Vykres v;
        ciary(v, 3, {});
        // Both dimensions share layer DIM and colour 1, so both values go into the finding.
        v.msp().add_linear_dim({0, 5, 0}, {0, 0, 0}, {10, 0, 0}, 0, u"<>"_s, u"Standard"_s, A({{"layer", S("DIM")}, {"color", I(1)}}));
        v.msp().add_linear_dim({0, 5, 0}, {0, 0, 0}, {20, 0, 0}, 0, u"<>"_s, u"Standard"_s, A({{"layer", S("DIM")}, {"color", I(1)}}));
        EXPECT_EQ(bez_hrubok(*v.doc), BezHrubok(ParKot{u"DIM"_s, 1}));
        Vykres w;
        ciary(w, 3, {});
        // The colours 1 and 3 disagree, so no colour is kept. Both dimensions lie on layer 0
        // together with the lines, and that layer is not taken as a dimension layer either.
        w.msp().add_linear_dim({0, 5, 0}, {0, 0, 0}, {10, 0, 0}, 0, u"<>"_s, u"Standard"_s, A({{"color", I(1)}}));
        w.msp().add_linear_dim({0, 5, 0}, {0, 0, 0}, {10, 0, 0}, 0, u"<>"_s, u"Standard"_s, A({{"color", I(3)}}));
        EXPECT_EQ(bez_hrubok(*w.doc), BezHrubok(ParKot{std::nullopt, std::nullopt}));
    }
    {
        Vykres v;  // no dimension layer
        ciary(v, 20, A({{"layer", S("HRANY")}}));
        EXPECT_EQ(bez_hrubok(*v.doc), BezHrubok());
    }
    // Spellings that must be recognised as dimension layers, in mixed case and with accented
    // letters.
    for (const char* kot : {"Bema\xc3\x9fung", "AM_DIM", "Koty", "k\xc3\xb3ty"}) {
        // Ten lines are the least an edge layer needs; nine give no finding.
        for (int n : {9, 10}) {
            Vykres v;
            ciary(v, 2, A({{"layer", S(kot)}}));
            // DEFPOINTS has three times as many lines as the edge layer and must still never be
            // chosen, not even when HRANY falls short with nine.
            ciary(v, 30, A({{"layer", S("DEFPOINTS")}}));
            ciary(v, n, A({{"layer", S("HRANY")}, {"color", I(1)}}));
            const BezHrubok r = bez_hrubok(*v.doc);
            SCOPED_TRACE(std::string(kot) + " " + std::to_string(n));
            if (n == 9) {
                EXPECT_EQ(r, BezHrubok());
            } else {
                EXPECT_EQ(r, BezHrubok(PravidloHran{u"@hrany"_s, u"HRANY"_s, 1, {base::to_q(kot)}}));
            }
        }
    }
    {
        Vykres v;  // 10 red + 1 blue: red (10 >= 9.9); 9 red + 2 blue: none
        ciary(v, 1, A({{"layer", S("KOTY")}}));
        ciary(v, 10, A({{"layer", S("H")}, {"color", I(1)}}));
        ciary(v, 1, A({{"layer", S("H")}, {"color", I(5)}}));
        EXPECT_EQ(std::get<PravidloHran>(*bez_hrubok(*v.doc)).farba, 1);
        Vykres w;
        ciary(w, 1, A({{"layer", S("KOTY")}}));
        // The layer still qualifies with 9 + 2 = 11 lines. Only the colour is dropped, as 9 is
        // below nine tenths of 11.
        ciary(w, 9, A({{"layer", S("H")}, {"color", I(1)}}));
        ciary(w, 2, A({{"layer", S("H")}, {"color", I(5)}}));
        EXPECT_EQ(std::get<PravidloHran>(*bez_hrubok(*w.doc)).farba, std::nullopt);
    }
    {
        // Layer 0, explicit style: 6 lines pass, 5 fail, 6 + 1 of another colour fail.
        auto nula = [&](int n1, int n2) {
            auto v = std::make_unique<Vykres>();
            // The single line on KOTY supplies the dimension layer; without one no edge rule is
            // found, as the case with only HRANY shows.
            ciary(*v, 1, A({{"layer", S("KOTY")}}));
            ciary(*v, n1, A({{"linetype", S("CONTINUOUS")}, {"color", I(1)}}));
            ciary(*v, n2, A({{"linetype", S("CONTINUOUS")}, {"color", I(2)}}));
            return v;
        };
        auto v = nula(6, 0);
        PravidloHran ocak{u"@hrany"_s, u"0"_s, 1, {u"KOTY"_s}};
        ocak.typ = u"CONTINUOUS"_s;
        // The expected rule must hold an empty leader set, not a missing one, because the
        // comparison tells the two apart.
        ocak.odkazy = std::unordered_set<QString>{};
        EXPECT_EQ(bez_hrubok(*v->doc), BezHrubok(ocak));
        EXPECT_EQ(bez_hrubok(*nula(5, 0)->doc), BezHrubok());
        EXPECT_EQ(bez_hrubok(*nula(6, 1)->doc), BezHrubok());
    }
    {
        // Colour test: 10 of colour 3 pass; white (7, also from the layer) never counts.
        Vykres v;
        ciary(v, 1, A({{"layer", S("KOTY")}}));
        ciary(v, 10, A({{"color", I(3)}}));
        // White lines neither count towards the colour nor spoil it: three of them beside ten of
        // colour 3 leave the finding at 3. The lines have no type of their own, so the rule names
        // none.
        ciary(v, 3, A({{"color", I(7)}}));
        const auto& r = std::get<PravidloHran>(*bez_hrubok(*v.doc));
        EXPECT_EQ(r.farba, 3);
        EXPECT_EQ(r.typ, std::nullopt);
        EXPECT_TRUE(r.odkazy.has_value());
        Vykres w;
        ciary(w, 1, A({{"layer", S("KOTY")}}));
        ciary(w, 20, {});  // white from layer 0
        EXPECT_EQ(bez_hrubok(*w.doc), BezHrubok());
        Vykres x;  // ... unless AS_DIM_ON is a dimension layer
        ciary(x, 1, A({{"layer", S("AS_DIM_ON")}}));
        ciary(x, 20, {});
        const auto& s = std::get<PravidloHran>(*bez_hrubok(*x.doc));
        EXPECT_EQ(s.vrstva, u"0"_s);
        EXPECT_EQ(s.farba, std::nullopt);
    }
    {
        // A stamped finding is taken; a stamped none is ignored; a stored none is kept.
        Vykres v;
        ciary(v, 3, {});
        // No line here is on layer X or of colour 2, so this result can come only from the stamp.
        v.doc->set_attr(drawing::diely::VLB_BEZ_HRUBOK, ParKot{u"X"_s, 2});
        EXPECT_EQ(bez_hrubok(*v.doc), BezHrubok(ParKot{u"X"_s, 2}));
        Vykres w;
        ciary(w, 3, A({{"lineweight", I(25)}}));
        w.doc->set_attr(drawing::diely::VLB_BEZ_HRUBOK, std::any{});
        EXPECT_EQ(bez_hrubok(*w.doc), BezHrubok());
        ciary(w, 3, {});
        // still the stored none, although the drawing changed: the memory was not emptied
        w.msp().delete_entity(w.msp().query("LINE").front());
        EXPECT_EQ(bez_hrubok(*w.doc), BezHrubok());
    }
}

// Hole-callout leaders: polylines and LINE pieces against their callouts.
TEST(PlochyOdkazy, LeaderPolylinesAndLinePieces) {
    // A drawing with one callout of height 2 at the given point. The text literal is split after
    // the hex escape because the digits 23 would otherwise be read as part of it.
    auto vykres = [](double tx, double ty) {
        auto v = std::make_unique<Vykres>();
        v->msp().add_text(
            base::to_q("3\xc3\xb8"
                       "23"),
            A({{"insert", dxf::tags::Value(dxf::tags::Vec3{tx, ty, 0})}, {"height", dxf::tags::Value(2.0)}}));
        return v;
    };
    // The leader polyline is expected to start with the slanted run and end with the horizontal
    // underline beneath the callout.
    auto poly = [](Vykres& v, std::vector<std::pair<double, double>> body, bool uzavreta = false) {
        std::vector<dxf::entities::LwVertex> b;
        for (auto [x, y] : body) b.push_back({x, y});
        return v.msp().add_lwpolyline(b, uzavreta);
    };
    {
        auto v = vykres(10, 20.5);  // on the underline (10, 20)-(30, 20), h = 2
        EXPECT_TRUE(_je_odkaz(*poly(*v, {{0, 0}, {10, 20}, {30, 20}})));
        EXPECT_FALSE(_je_odkaz(*poly(*v, {{30, 20}, {10, 20}, {0, 0}})));  // underline first
        EXPECT_FALSE(_je_odkaz(*poly(*v, {{0, 0}, {10, 20}, {30, 20}}, true)));
        // Two points give a slanted run but no underline, so there is nothing for the callout to
        // stand on.
        EXPECT_FALSE(_je_odkaz(*poly(*v, {{0, 0}, {10, 20}})));
        // A mirrored leader is judged where it is drawn.
        std::vector<dxf::entities::LwVertex> zrk{{0, 0}, {-10, 20}, {-30, 20}};
        // Extrusion (0, 0, -1) mirrors x, so the stored points -10 and -30 are drawn at 10 and 30,
        // right under the callout.
        EXPECT_TRUE(_je_odkaz(
            *v->msp().add_lwpolyline(zrk, false, A({{"extrusion", dxf::tags::Value(dxf::tags::Vec3{0, 0, -1})}}))));
        // The slanted run: exactly 15 heights passes, a bit longer does not.
        EXPECT_TRUE(_je_odkaz(*poly(*v, {{10 - 18, 20 - 24}, {10, 20}, {30, 20}})));      // 30 = 15 x 2
        // The run is now about 30.14 long, just over the limit of 30.
        EXPECT_FALSE(_je_odkaz(*poly(*v, {{10 - 18.1, 20 - 24.1}, {10, 20}, {30, 20}})));
    }
    {
        // The callout's place against the underline (10..30 at y 20).
        const struct {
            // The limits for h = 2 are inclusive: the text may start 1 left of the underline, and
            // lie from 0.5 below it to 7 above. Each limit is paired with a point 0.01 beyond it.
            double x, y;
            bool odkaz;
        } polohy[] = {{9.0, 20.5, true}, {8.99, 20.5, false}, {12, 19.5, true}, {12, 19.49, false}, {12, 27.0, true}, {12, 27.01, false}};
        for (const auto& p : polohy) {
            // Callout texts are collected once per drawing, so every position needs its own
            // document.
            auto v = vykres(p.x, p.y);
            EXPECT_EQ(_je_odkaz(*poly(*v, {{0, 0}, {10, 20}, {30, 20}})), p.odkaz) << p.x << " " << p.y;
        }
        // An underline longer than 12 h + 2 has no callout: a long edge with "2 x Ø30" above it.
        auto v = vykres(10, 20.5);
        // The limit is 12 x 2 + 2 = 26 and this underline measures 26.1.
        EXPECT_FALSE(_je_odkaz(*poly(*v, {{0, 0}, {10, 20}, {36.1, 20}})));
    }
    {
        // LINE pieces: ends rounded to 0.1 meet (10.04 and 10.01), 10.06 does not.
        for (const auto& [xs, spolu] : {std::pair{10.01, true}, std::pair{10.06, false}}) {
            auto v = vykres(10.5, 20.5);
            const dxf::entities::Entity* pod = v->ciara(10.04, 20, 30, 20);
            const dxf::entities::Entity* sikma = v->ciara(0, 0, xs, 20);
            // This line touches the far end of the underline, but a vertical piece must not become
            // part of the leader.
            const dxf::entities::Entity* zvisla = v->ciara(30, 20, 30, 0);
            EXPECT_EQ(_je_odkaz(*pod), spolu) << xs;
            EXPECT_EQ(_je_odkaz(*sikma), spolu) << xs;
            EXPECT_FALSE(_je_odkaz(*zvisla));
        }
        // A later slanted line at the same end decides; when it passes, both are leaders.
        auto v = vykres(10.5, 20.5);
        const dxf::entities::Entity* pod = v->ciara(10, 20, 30, 20);
        const dxf::entities::Entity* dlha = v->ciara(-40, -40, 10, 20);  // about 78 > 30
        const dxf::entities::Entity* kratka = v->ciara(0, 0, 10, 20);    // about 22.4 <= 30
        EXPECT_TRUE(_je_odkaz(*pod));
        // Too long to qualify by itself, this line is still a leader because it shares the end
        // (10, 20) that the short one has confirmed.
        EXPECT_TRUE(_je_odkaz(*dlha));
        EXPECT_TRUE(_je_odkaz(*kratka));
        // Another colour does not see the callout.
        EXPECT_FALSE(_je_odkaz(*v->ciara(10, 20, 30, 20, A({{"color", I(2)}}))));
    }
    {
        // A callout as MTEXT makes no leader; one written with the control
        // code reads as it is seen ("3Ø23") and does.
        {
            // The polyline and the callout's place are the ones that pass above with a TEXT, so
            // the MTEXT is what makes the difference.
            Vykres v;
            v.msp().add_mtext(base::to_q("3\xc3\xb8"
                                         "23"),
                              A({{"insert", dxf::tags::Value(dxf::tags::Vec3{10, 20.5, 0})}}));
            EXPECT_FALSE(_je_odkaz(*poly(v, {{0, 0}, {10, 20}, {30, 20}})));
        }
        Vykres v;
        v.msp().add_text(u"3%%c23"_s, A({{"insert", dxf::tags::Value(dxf::tags::Vec3{10, 20.5, 0})}}));
        EXPECT_TRUE(_je_odkaz(*poly(v, {{0, 0}, {10, 20}, {30, 20}})));
    }
    {
        // The sheet's handle set: leaders only, ARCs and CIRCLEs fall out.
        auto v = vykres(10, 20.5);
        const dxf::entities::Entity* l = poly(*v, {{0, 0}, {10, 20}, {30, 20}});
        const dxf::entities::Entity* o = v->msp().add_arc({0, 0, 0}, 5, 0, 90);
        const dxf::entities::Entity* k = v->msp().add_circle({0, 0, 0}, 5);
        // A long line with no callout over it, so it must stay out of the set too.
        const dxf::entities::Entity* c = v->ciara(0, 0, 100, 0);
        EXPECT_EQ(_odkazy_listu({l, o, k, c}), std::unordered_set<QString>{l->handle()});
        // A callout TEXT of height 0 counts as 2.5 high.
        auto w = std::make_unique<Vykres>();
        w->msp().add_text(
            base::to_q("4\xc3\xb8"
                       "15"),
            A({{"insert", dxf::tags::Value(dxf::tags::Vec3{10, 20.5, 0})}, {"height", dxf::tags::Value(0.0)}}));
        // The underline of 30 also fits only with the assumed height: 12 x 2.5 + 2 = 32, whereas a
        // height of 2 would allow just 26.
        EXPECT_TRUE(_je_odkaz(*poly(*w, {{10 - 22.5, 20 - 30}, {10, 20}, {40, 20}})));  // 37.5 = 15 x 2.5
        // Read after _je_odkaz, which fills the list of callout texts; before that call the
        // optional would hold nothing to dereference.
        EXPECT_DOUBLE_EQ(pamat(*w->doc).texty_odkazov->front().h, 2.5);
    }
}

}  // namespace

}  // namespace plochy_entity_test
