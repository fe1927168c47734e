// Tekla drawings exported through DWG: the export test, the block geometry,
// the renaming into direct-export block names (views, titles, marks, the
// parts list) and the arcs rebuilt from chains of short lines. The strongest
// check reads a direct-export sheet and its anonymous twin through the Tekla
// view reader and expects the same views.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/prevod/prevod.hpp"
#include "dxf/entities/entities.hpp"
#include "order/citacky.hpp"
#include "tekla/tekla_anonym.hpp"
#include "tekla/tekla_anonym_detail.hpp"
#include "tekla/tests/tekla_harok.hpp"
#include "tekla/tekla_dxf/tekla_dxf_detail.hpp"

namespace tekla_anonym_test {

using namespace tekla::tekla_anonym;

using drawing::testsupport::VzorkaVykresu;

namespace {

using namespace Qt::StringLiterals;

// An anonymous-block sheet: every object a "*U…" block inserted at the
// origin of model space (unless placed otherwise).
struct Anonymny {
    VzorkaVykresu v;
    int n = 0;

    QString novy(dxf::entities::BaseLayout** b = nullptr) {
        const QString m = QStringLiteral("*U%1").arg(++n);
        dxf::entities::BaseLayout& bl = v.blok(m);
        v.vloz(v.model(), m);
        if (b) *b = &bl;
        return m;
    }
    QString obdlznik(const char* vrstva, double x0, double y0, double x1, double y1) {
        dxf::entities::BaseLayout* b = nullptr;
        const QString m = novy(&b);
        for (const auto& [a, c, d, e] :
             std::vector<std::array<double, 4>>{{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}})
            v.ciara(*b, a, c, d, e, base::to_q(vrstva));
        return m;
    }
    QString texty(const char* vrstva, const std::vector<std::tuple<const char*, double, double>>& t) {
        dxf::entities::BaseLayout* b = nullptr;
        const QString m = novy(&b);
        for (const auto& [s, x, y] : t) v.text_vo_vrstve(*b, base::to_q(s), x, y, base::to_q(vrstva));
        return m;
    }
    // A mark: its leader from (x0, y0) to (x1, y1) and its text at the end.
    QString znacka(double x0, double y0, double x1, double y1, const char* text = "P1") {
        dxf::entities::BaseLayout* b = nullptr;
        const QString m = novy(&b);
        v.ciara(*b, x0, y0, x1, y1, u"Značka prvku"_s);
        v.text_vo_vrstve(*b, base::to_q(text), x1, y1, u"Značka prvku"_s);
        return m;
    }
    // The name a block has now (found through its model-space reference).
    QString meno(int i) const {
        int k = 0;
        for (const dxf::entities::Entity* e : const_cast<VzorkaVykresu&>(v).model())
            if (e->dxftype() == "INSERT" && ++k == i) return e->dxf().get_str("name");
        return {};
    }
    dxf::entities::Document& doc() { return v.doc(); }
};

std::vector<std::pair<QString, QString>> mapa(const Premeny& p) { return p.poradie(); }

// ---------------------------------------------------------------------------

TEST(TeklaAnonym, VocabularyAndTextPatterns) {
    EXPECT_EQ(VRSTVY().size(), 37);
    EXPECT_EQ(VRSTVY().value(u"položka"_s), u"Part"_s);
    EXPECT_EQ(VRSTVY().value(u"część"_s), u"Part"_s);
    EXPECT_EQ(VRSTVY().value(u"bemaßung"_s), u"StraightDimension"_s);
    EXPECT_EQ(VRSTVY().value(u"repère boulon"_s), u"Mark"_s);
    EXPECT_EQ(VRSTVY().value(u"inny typ obiektu"_s), u"Unknown"_s);
    EXPECT_EQ(_DIEL(), (QSet<QString>{u"položka"_s, u"part"_s, u"teil"_s, u"diel"_s, u"część"_s, u"pièce"_s}));
    EXPECT_EQ(_KOTA(), (QSet<QString>{u"kóta"_s, u"dimension"_s, u"bemaßung"_s, u"wymiar"_s, u"cote"_s}));

    for (const char* t : {"FRONT VIEW", "front view", "A - A", "B-B", "Řez", "pohľad", "POHLEDSHORA", "ANSICHT",
                          "VUE DESSUS", "widok  z"})
        EXPECT_TRUE(_TITULOK().match(base::to_q(t)).hasMatch()) << t;
    for (const char* t : {"VIEW", "FRONT VIEW 1:10", "ABC-A", "VUE DE FACE", "POHLED Z", "SCHNITT A"})
        EXPECT_FALSE(_TITULOK().match(base::to_q(t)).hasMatch()) << t;
    for (const char* t : {"1:10", "1 : 20", "1:2,5", "1:7.5", "2:1", "M 1:10", "Scale 1 : 10", "MASSTAB 1:10"})
        EXPECT_TRUE(_je_mierka(base::to_q(t))) << t;
    for (const char* t : {"1:", "1/2", "1:10 S235", "FRONT VIEW"}) EXPECT_FALSE(_je_mierka(base::to_q(t))) << t;
}

TEST(TeklaAnonym, ExportTestCountsReferencesAndLayers) {
    struct Pripad {
        const char* popis;
        int pomenovane;                     // references to named blocks
        std::vector<const char*> anonymne;  // the layer of each anonymous block
        bool ocak;
    };
    const std::vector<Pripad> pripady = {
        {"four references", 0, {"Položka", "Kóta", "Položka", "Položka"}, false},
        {"five, four anonymous", 1, {"Part", "Dimension", "Part", "Part"}, true},
        {"five, three anonymous", 2, {"Part", "Dimension", "Part"}, false},
        {"six need five anonymous", 2, {"Part", "Dimension", "Part", "Part"}, false},
        {"six, five anonymous", 1, {"Part", "Dimension", "Part", "Part", "Part"}, true},
        {"part layers, no dimension layer", 0, {"Teil", "Teil", "Schraube", "Teilmarke", "Text"}, false},
        {"dimension layers, no part layer", 0, {"Kóta", "Kóta", "Šroub", "Text", "Text"}, false},
        {"languages mixed, any case", 0, {"PIÈCE", "WYMIAR", "pièce", "Text", "KÓTA"}, true},
    };
    for (const Pripad& p : pripady) {
        Anonymny a;
        for (int i = 0; i < p.pomenovane; ++i) {
            a.v.blok(QStringLiteral("B%1").arg(i));
            a.v.vloz(a.v.model(), QStringLiteral("B%1").arg(i));
        }
        for (const char* vr : p.anonymne) a.obdlznik(vr, 0, 0, 1, 1);
        EXPECT_EQ(je_anonym(a.doc()), p.ocak) << p.popis;
    }

    // A block of nested references only, and a reference to a block the
    // document lacks, add no layer and raise nothing.
    Anonymny a;
    for (int i = 0; i < 3; ++i) a.obdlznik("Kóta", 0, 0, 1, 1);
    dxf::entities::BaseLayout* vnoreny = nullptr;
    a.novy(&vnoreny);
    const QString diel = u"PART_NESTED"_s;
    a.v.ciara(a.v.blok(diel), 0, 0, 1, 1, u"Part"_s);
    a.v.vloz(*vnoreny, diel);
    a.v.model().add_blockref(u"*U404"_s, {0, 0, 0});
    EXPECT_FALSE(je_anonym(a.doc()));
    EXPECT_EQ(_vrstva_bloku(a.doc(), u"*U404"_s), std::nullopt);
    EXPECT_TRUE(_body(a.doc(), u"*U404"_s).empty());
    EXPECT_TRUE(_texty(a.doc(), u"*U404"_s).isEmpty());
    a.obdlznik("Položka", 0, 0, 1, 1);
    EXPECT_TRUE(je_anonym(a.doc()));
}

TEST(TeklaAnonym, BlockLayerPointsTextsAndPartsList) {
    VzorkaVykresu v;
    dxf::entities::BaseLayout& b = v.blok(u"*U1"_s);
    for (int i = 0; i < 2; ++i) v.ciara(b, 0, 0, 1, 1, u"Značka prvku"_s);
    for (int i = 0; i < 3; ++i) v.ciara(b, 0, 0, 1, 1, u"POLOŽKA"_s);
    EXPECT_EQ(_vrstva_bloku(v.doc(), u"*U1"_s), u"položka"_s);
    dxf::entities::BaseLayout& c = v.blok(u"*U2"_s);
    v.vloz(c, u"*U1"_s);  // references do not count
    for (const char* vr : {"Kóta", "Text", "KÓTA", "Text"}) v.ciara(c, 0, 0, 1, 1, base::to_q(vr));
    EXPECT_EQ(_vrstva_bloku(v.doc(), u"*U2"_s), u"kóta"_s);  // a tie: the layer met first

    dxf::entities::BaseLayout& g = v.blok(u"*U3"_s);
    v.oblk(g, 10, 0, 5, 30, 60);
    g.new_entity("SOLID", {{"vtx0", dxf::tags::Vec3{1, 2, 0}},
                           {"vtx1", dxf::tags::Vec3{3, 4, 0}},
                           {"vtx2", dxf::tags::Vec3{5, 6, 0}},
                           {"vtx3", dxf::tags::Vec3{7, 8, 0}}});
    v.text_vo_vrstve(g, u"  "_s, 9, 9, u"Text"_s);
    v.mtext_na(g, u"{\\fArial|b1;Profile} [mm]"_s, 20, 21);
    v.text_na(g, u" Pos. "_s, 30, 31);
    const std::vector<Bod> body = _body(v.doc(), u"*U3"_s);
    EXPECT_EQ(body, (std::vector<Bod>{{5, -5}, {15, 5}, {1, 2}, {3, 4}, {5, 6}, {9, 9}, {20, 21}, {30, 31}}));
    EXPECT_EQ(_bbox(body), (Obdlznik{1, -5, 30, 31}));
    EXPECT_EQ(_bbox({}), std::nullopt);
    EXPECT_EQ(_bbox({{2, 3}}), (Obdlznik{2, 3, 2, 3}));
    const QStringList texty = _texty(v.doc(), u"*U3"_s);
    EXPECT_EQ(texty, (QStringList{u"Profile [mm]"_s, u"Pos."_s}));
    EXPECT_TRUE(_je_kusovnik(texty));
    EXPECT_FALSE(_je_kusovnik({u"PART"_s}));
    EXPECT_FALSE(_je_kusovnik({u"PART"_s, u"PROFILE NAME"_s}));
    EXPECT_TRUE(_je_kusovnik({u"mark"_s, u"profile"_s}));
    EXPECT_FALSE(_je_kusovnik({}));

    EXPECT_EQ(_vzd({0, 0, 1, 1}, {4, 5, 6, 6}), 5.0);
    EXPECT_EQ(_vzd({0, 0, 2, 2}, {1, 1, 3, 3}), 0.0);
    EXPECT_EQ(_vzd({0, 0, 1, 1}, {1, 0, 2, 1}), 0.0);
    EXPECT_EQ(_vzd({0, 0, 1, 1}, {3, 0, 4, 1}), 2.0);
}

TEST(TeklaAnonym, WorkedExampleNamesPartsViewByViewThenTheRest) {
    Anonymny a;
    a.obdlznik("Položka", 0, 100, 50, 120);                                   // 1: upper view
    a.obdlznik("Položka", 0, 0, 50, 20);                                      // 2: lower view
    a.obdlznik("Položka", 50, 100, 80, 110);                                  // 3: touches 1
    a.texty("Kóta", {{"50", 25, -10}, {"", 0, -12}});                         // 4: under the lower view
    a.texty("Jiný typ objektu", {{"FRONT VIEW", 25, 90}, {"1:10", 40, 90}});  // 5: title under the upper view
    const Premeny p = pomenuj(a.doc());
    EXPECT_EQ(mapa(p), (std::vector<std::pair<QString, QString>>{{u"*U1"_s, u"Part-1-1 - 1"_s},
                                                                 {u"*U3"_s, u"Part-1-2 - 1"_s},
                                                                 {u"*U2"_s, u"Part-1-3 - 2"_s},
                                                                 {u"*U4"_s, u"StraightDimension-1-4 - 2"_s},
                                                                 {u"*U5"_s, u"Unknown-1-5 - 1"_s}}));
    // Blocks and references carry the new names; the Tekla test now holds.
    EXPECT_EQ(a.meno(1), u"Part-1-1 - 1"_s);
    EXPECT_EQ(a.meno(5), u"Unknown-1-5 - 1"_s);
    EXPECT_NE(a.doc().blocks().get(u"Part-1-3 - 2"_s), nullptr);
    EXPECT_EQ(a.doc().blocks().get(u"*U2"_s), nullptr);
    EXPECT_TRUE(tekla::je_tekla(a.doc()));
    // A second call finds nothing to rename.
    EXPECT_TRUE(pomenuj(a.doc()).empty());
    EXPECT_EQ(a.meno(1), u"Part-1-1 - 1"_s);
}

TEST(TeklaAnonym, ViewsFromGapsAndPlacementLimits) {
    struct Pripad {
        const char* popis;
        std::vector<Obdlznik> diely;
        std::vector<int> pohlad;  // the view number each part gets, in entry order
    };
    const std::vector<Pripad> pripady = {
        {"2.0 apart: one view", {{0, 0, 10, 10}, {12, 0, 22, 10}}, {1, 1}},
        {"2.01 apart: two views", {{0, 0, 10, 10}, {12.01, 0, 22, 10}}, {1, 2}},
        {"corners 1.5 apart each way: the gap is 2.12", {{0, 0, 10, 10}, {11.5, 11.5, 20, 20}}, {2, 1}},
        {"equal top edges: the left one first", {{100, 0, 110, 10}, {0, 0, 10, 10}}, {2, 1}},
        {"a chain of touching parts is one view", {{0, 0, 10, 10}, {40, 0, 50, 10}, {11, 0, 39, 5}}, {1, 1, 1}},
    };
    for (const Pripad& p : pripady) {
        Anonymny a;
        for (const Obdlznik& o : p.diely) a.obdlznik("Part", o.x0, o.y0, o.x1, o.y1);
        pomenuj(a.doc());
        for (size_t i = 0; i < p.pohlad.size(); ++i)
            EXPECT_TRUE(a.meno(int(i) + 1).endsWith(QStringLiteral(" - %1").arg(p.pohlad[i])))
                << p.popis << " " << a.meno(int(i) + 1).toStdString();
    }

    // Every reference is read where it draws its block: moved a little,
    // scaled a little, turned a whole turn or a little, each block is the
    // line it draws, and the five touching lines are one view.
    Anonymny a;
    for (int i = 0; i < 5; ++i) a.v.blok(QStringLiteral("*U%1").arg(i + 1));
    for (int i = 0; i < 5; ++i) a.v.ciara(a.v.blok(QStringLiteral("*U%1").arg(i + 1)), 0, 0, 10, 10, u"Part"_s);
    a.v.vloz_na(a.v.model(), u"*U1"_s, 1e-6, 0);
    a.v.vloz_na(a.v.model(), u"*U2"_s, 1.1e-6, 0);
    a.v.vloz_na(a.v.model(), u"*U3"_s, 0, 0, 1.000001);
    a.v.vloz_na(a.v.model(), u"*U4"_s, 0, 0, 1.0, 360.0);
    a.v.vloz_na(a.v.model(), u"*U5"_s, 0, 0, 1.0, 1e-9);
    const Premeny p = pomenuj(a.doc());
    EXPECT_EQ(mapa(p), (std::vector<std::pair<QString, QString>>{{u"*U1"_s, u"Part-1-1 - 1"_s},
                                                                 {u"*U2"_s, u"Part-1-2 - 1"_s},
                                                                 {u"*U3"_s, u"Part-1-3 - 1"_s},
                                                                 {u"*U4"_s, u"Part-1-4 - 1"_s},
                                                                 {u"*U5"_s, u"Part-1-5 - 1"_s}}));
}

TEST(TeklaAnonym, MarksTitlesAndObjectsFindTheirViews) {
    // View 1 above (with a part at 0..50 x 100..120), view 2 below.
    auto harok = [] {
        auto a = std::make_unique<Anonymny>();
        a->obdlznik("Part", 0, 100, 50, 120);
        a->obdlznik("Part", 0, 0, 50, 20);
        return a;
    };
    struct Pripad {
        const char* popis;
        std::function<void(Anonymny&)> pridaj;
        const char* ocak;  // the third block's new name
    };
    const std::vector<Pripad> pripady = {
        {"a leader within 0.5 of a part of view 2, the text in view 1",
         [](Anonymny& a) { a.znacka(50.4, 10, 25, 110); }, "Mark-1-3 - 2"},
        {"a leader 0.6 off every part: the view nearest to the mark (the first of equal gaps)",
         [](Anonymny& a) { a.znacka(50.6, 10, 25, 110); }, "Mark-1-3 - 1"},
        {"a mark without a line: the view nearest to its text",
         [](Anonymny& a) {
             a.texty("Značka prvku", {{"P1", 10, 22}});
         },
         "Mark-1-3 - 2"},
        {"a dimension between the views: the nearer one",
         [](Anonymny& a) {
             a.texty("Kóta", {{"100", 10, 90}});
         },
         "StraightDimension-1-3 - 1"},
        {"a title under two stacked views: the nearer above it",
         [](Anonymny& a) {
             a.texty("Jiný typ objektu", {{"A - A", 25, -10}, {"-", 30, -10}});
         },
         "Unknown-1-3 - 2"},
        {"a title between them: only the upper view lies above",
         [](Anonymny& a) {
             a.texty("Jiný typ objektu", {{"Řez", 25, 30}});
         },
         "Unknown-1-3 - 1"},
        {"a title 0.5 into a view's bottom still has it above",
         [](Anonymny& a) {
             a.texty("Jiný typ objektu", {{"Řez", 25, 100.5}});
         },
         "Unknown-1-3 - 1"},
        {"a title more than 5 beyond the sides: the nearest view",
         [](Anonymny& a) {
             a.texty("Jiný typ objektu", {{"Řez", 56, 21}});
         },
         "Unknown-1-3 - 2"},
        {"a title with no view above: the nearest view",
         [](Anonymny& a) {
             a.texty("Jiný typ objektu", {{"Řez", 25, 200}});
         },
         "Unknown-1-3 - 1"},
        {"title and scale texts with one more text: no view",
         [](Anonymny& a) {
             a.texty("Jiný typ objektu", {{"Řez", 25, 30}, {"1:5", 25, 28}, {"x", 0, 0}});
         },
         "Unknown-1-3"},
        {"an unknown block without text: no view", [](Anonymny& a) { a.obdlznik("Jiný typ objektu", 0, 0, 1, 1); },
         "Unknown-1-3"},
        {"a parts list",
         [](Anonymny& a) {
             a.texty("Iný typ objektu", {{"MARK", 0, 0}, {"Profile [mm]", 9, 0}});
         },
         "workshop_part_list-3"},
        {"a text object",
         [](Anonymny& a) {
             a.texty("Text", {{"note", 10, 122}});
         },
         "Text-1-3 - 1"},
    };
    for (const Pripad& p : pripady) {
        auto a = harok();
        p.pridaj(*a);
        pomenuj(a->doc());
        EXPECT_EQ(a->meno(3), base::to_q(p.ocak)) << p.popis;
    }

    // Two view rectangles that overlap, both at gap 0 from a dimension: the
    // first view in view order.
    Anonymny a;
    a.obdlznik("Part", 0, 50, 100, 60);
    a.obdlznik("Part", 0, 0, 10, 50);
    a.obdlznik("Part", 50, 10, 60, 20);  // inside the first view's rectangle, 30 from its parts
    a.texty("Kóta", {{"10", 55, 15}});
    pomenuj(a.doc());
    EXPECT_EQ(a.meno(3), u"Part-1-3 - 2"_s);
    EXPECT_EQ(a.meno(4), u"StraightDimension-1-4 - 1"_s);
}

TEST(TeklaAnonym, RenamingKeepsTheSharedDocumentWhole) {
    // A block inserted twice takes two counter values; the last name stands
    // in the place of the first.
    {
        Anonymny a;
        a.obdlznik("Part", 0, 0, 10, 10);
        const QString kota = a.texty("Kóta", {{"10", 5, -3}});
        a.v.vloz(a.v.model(), kota);
        const Premeny p = pomenuj(a.doc());
        EXPECT_EQ(mapa(p), (std::vector<std::pair<QString, QString>>{{u"*U1"_s, u"Part-1-1 - 1"_s},
                                                                     {u"*U2"_s, u"StraightDimension-1-3 - 1"_s}}));
        EXPECT_EQ(a.meno(2), u"StraightDimension-1-3 - 1"_s);
        EXPECT_EQ(a.meno(3), u"StraightDimension-1-3 - 1"_s);
    }
    // No part: nothing is renamed, not even the dimension.
    {
        Anonymny a;
        a.texty("Kóta", {{"10", 5, -3}});
        a.texty("Text", {{"x", 5, -3}});
        EXPECT_TRUE(pomenuj(a.doc()).empty());
        EXPECT_EQ(a.meno(1), u"*U1"_s);
        EXPECT_EQ(a.meno(2), u"*U2"_s);
    }
    // A new name another block holds is not given; every other name is,
    // and references outside model space follow their blocks.
    {
        Anonymny a;
        a.obdlznik("Part", 0, 0, 10, 10);
        a.obdlznik("Part", 0, 50, 10, 60);
        a.texty("Kóta", {{"10", 5, 30}});
        a.v.blok(u"Part-1-2 - 2"_s);                      // already in the document, no reference
        a.v.model().add_blockref(u"*U404"_s, {0, 0, 0});  // a block the document lacks
        a.v.vloz(a.v.papier(), u"*U1"_s);
        a.v.vloz(a.v.blok(u"VNORENY"_s), u"*U3"_s);
        const Premeny p = pomenuj(a.doc());
        EXPECT_EQ(mapa(p), (std::vector<std::pair<QString, QString>>{{u"*U2"_s, u"Part-1-1 - 1"_s},
                                                                     {u"*U3"_s, u"StraightDimension-1-3 - 1"_s}}));
        EXPECT_EQ(a.meno(1), u"*U1"_s);
        EXPECT_NE(a.doc().blocks().get(u"*U1"_s), nullptr);
        EXPECT_EQ(a.meno(3), u"StraightDimension-1-3 - 1"_s);
        const auto papier = a.v.papier().query("INSERT");
        ASSERT_EQ(papier.size(), 1u);
        EXPECT_EQ(papier[0]->dxf().get_str("name"), u"*U1"_s);
        const auto vnorene = a.doc().blocks().get(u"VNORENY"_s)->query("INSERT");
        ASSERT_EQ(vnorene.size(), 1u);
        EXPECT_EQ(vnorene[0]->dxf().get_str("name"), u"StraightDimension-1-3 - 1"_s);
    }
}

// ---------------------------------------------------------------------------
// The round trip: a direct-export sheet and its anonymous twin give the
// same views through the Tekla view reader.

struct Jazyk {
    const char* popis;
    std::map<QString, const char*> vrstva;  // object type -> layer
};

// Every named block of the sheet becomes "*U<n>" with its entities on the
// layer its type has in the given language.
void na_anonymny(dxf::entities::Document& doc, const Jazyk& j) { teklatest::na_anonymne(doc, j.vrstva); }

// What a view reader gives, without the block names and hole-group ids
// that the two exports number differently.
struct Podpis {
    QString vid;
    std::vector<tekla::Ciara> segs;
    std::vector<tekla::Obluk> arcs;
    std::vector<std::vector<tekla::Kruh>> kruhy;
    std::vector<tekla::Kota> koty;
    std::vector<QStringList> znacky_dielu;
    QStringList znacky_dier;
    QString pozicia, profil;
    double dlzka = 0.0;
    friend bool operator==(const Podpis&, const Podpis&) = default;
};
std::vector<Podpis> podpis(const dxf::entities::Document& doc) {
    std::vector<Podpis> out;
    for (const tekla::TPohladPtr& v : tekla::nacitaj_pohlady(doc, {})) {
        Podpis p{v->vid,          v->segs,        v->arcs,    {},        v->koty,
                 v->znacky_dielu, v->znacky_dier, v->pozicia, v->profil, v->dlzka};
        for (const tekla::Bolt& b : v->bolty) p.kruhy.push_back(b.kruhy);
        out.push_back(p);
    }
    return out;
}

TEST(TeklaAnonym, AnonymousTwinReadsLikeTheDirectExport) {
    const std::vector<Jazyk> jazyky = {
        {"Czech",
         {{u"Part"_s, "Položka"},
          {u"Bolt"_s, "Šroub"},
          {u"StraightDimension"_s, "Kóta"},
          {u"Mark"_s, "Značka prvku"},
          {u"Text"_s, "Text"},
          {u"Unknown"_s, "Jiný typ objektu"}}},
        {"German",
         {{u"Part"_s, "Teil"},
          {u"Bolt"_s, "Schraube"},
          {u"StraightDimension"_s, "Bemaßung"},
          {u"Mark"_s, "Teilmarke"},
          {u"Text"_s, "Text"},
          {u"Unknown"_s, "Anderer Objekttyp"}}},
        {"French parts, Polish dimensions",
         {{u"Part"_s, "Pièce"},
          {u"Bolt"_s, "Boulon"},
          {u"StraightDimension"_s, "Wymiar"},
          {u"Mark"_s, "Repère pièce"},
          {u"Text"_s, "Texte"},
          {u"Unknown"_s, "Inny typ obiektu"}}},
    };
    teklatest::Harok t1 = teklatest::jednodielny();
    const std::vector<Podpis> ocak = podpis(t1.v.doc());
    ASSERT_EQ(ocak.size(), 2u);
    ASSERT_FALSE(ocak[0].segs.empty());
    for (const Jazyk& j : jazyky) {
        teklatest::Harok h = teklatest::jednodielny();
        na_anonymny(h.v.doc(), j);
        ASSERT_FALSE(tekla::je_tekla(h.v.doc())) << j.popis;
        ASSERT_TRUE(je_anonym(h.v.doc())) << j.popis;
        const Premeny p = pomenuj(h.v.doc());
        EXPECT_EQ(p.size(), 8u) << j.popis;
        EXPECT_TRUE(tekla::je_tekla(h.v.doc())) << j.popis;
        EXPECT_EQ(podpis(h.v.doc()), ocak) << j.popis;
        EXPECT_EQ(tekla::tekla_dxf::_bloky_tabuliek(h.v.doc()).value(0), u"workshop_part_list-8"_s) << j.popis;
    }
}

TEST(TeklaAnonym, ConversionDriverRenamesTheTwinAndReadsItAsTekla) {
    // Both sheets through the assembled engine: the twin is renamed in the
    // shared document and gives the same record, down to its NC1 text.
    teklatest::Harok t1 = teklatest::jednodielny();
    teklatest::Harok twin = teklatest::jednodielny();
    na_anonymny(twin.v.doc(), {"Czech",
                               {{u"Part"_s, "Položka"},
                                {u"Bolt"_s, "Šroub"},
                                {u"StraightDimension"_s, "Kóta"},
                                {u"Mark"_s, "Značka prvku"},
                                {u"Text"_s, "Text"},
                                {u"Unknown"_s, "Jiný typ objektu"}}});
    const drawing::prevod::Citacky& c = order::uplne_citacky();
    const auto a = drawing::prevod::spracuj(t1.uloz(u"anon_t1.dxf"_s), std::nullopt, true, c);
    const QString cesta = twin.uloz(u"anon_twin.dxf"_s);
    const auto b = drawing::prevod::spracuj(cesta, std::nullopt, true, c);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].pozicia, u"P12"_s);
    EXPECT_EQ(b[0].zdroj, a[0].zdroj);
    EXPECT_EQ(b[0].kontrola, a[0].kontrola);
    EXPECT_EQ(b[0].varovania, a[0].varovania);
    EXPECT_EQ(b[0].info, a[0].info);
    EXPECT_EQ(drawing::diery::nc1_text(b[0], {}, {}), drawing::diery::nc1_text(a[0], {}, {}));
    // The renaming happened once, in the run's shared document.
    EXPECT_TRUE(tekla::je_tekla(*drawing::diely::nacitaj(cesta)));
}

// ---------------------------------------------------------------------------
// Arcs from chains of lines

struct Usek {
    double x1, y1, x2, y2;
    const char* lt = "";
};

// The quarter circle R25 about the origin drawn with four chords.
const std::vector<Bod> STVRT = {{25, 0}, {23.097, 9.567}, {17.678, 17.678}, {9.567, 23.097}, {0, 25}};

std::vector<Usek> retaz(const std::vector<Bod>& b, bool zatvor = false) {
    std::vector<Usek> out;
    for (size_t i = 0; i + 1 < b.size(); ++i) out.push_back({b[i].x, b[i].y, b[i + 1].x, b[i + 1].y});
    if (zatvor) out.push_back({b.back().x, b.back().y, b.front().x, b.front().y});
    return out;
}
std::vector<Bod> mnohouholnik(int n, double r) {
    std::vector<Bod> b;
    for (int i = 0; i < n; ++i)
        b.push_back({r * std::cos(2 * std::numbers::pi * i / n), r * std::sin(2 * std::numbers::pi * i / n)});
    return b;
}

struct Oblk {
    double cx, cy, r, a0, a1;
    QString vrstva, typ;
    long long farba;
};
struct Vysledok {
    int pocet = 0;
    std::vector<Oblk> oblky;
    int ciar = 0;
};
Vysledok spusti(const std::vector<Usek>& u, int min_usekov = 3) {
    VzorkaVykresu v;
    dxf::entities::BaseLayout& b = v.blok(u"Part-1-1 - 1"_s);
    for (const Usek& s : u) {
        if (s.lt[0]) v.ciara_typ(b, s.x1, s.y1, s.x2, s.y2, u"0"_s, base::to_q(s.lt));
        else
            v.ciara(b, s.x1, s.y1, s.x2, s.y2);
    }
    Vysledok out;
    out.pocet = obluky_z_useciek(v.doc(), u"Part-1-1 - 1"_s, min_usekov);
    for (const dxf::entities::Entity* e : b) {
        if (const dxf::entities::Arc* a = e->as<dxf::entities::Arc>(); a && e->dxftype() == "ARC")
            out.oblky.push_back({a->center().x, a->center().y, a->radius(), a->dxf().get_double("start_angle"),
                                 a->dxf().get_double("end_angle"), a->dxf().get_str("layer"),
                                 a->dxf().get_str("linetype"), a->dxf().get_int("color")});
        if (e->dxftype() == "LINE") ++out.ciar;
    }
    return out;
}

TEST(TeklaAnonym, QuarterArcOfFourLinesBecomesOneArc) {
    std::vector<Usek> zakl = retaz(STVRT);
    std::vector<Usek> obratene;
    for (const Usek& s : zakl) obratene.push_back({s.x2, s.y2, s.x1, s.y1});
    std::vector<Usek> zmiesane = {zakl[2], zakl[0], obratene[3], zakl[1]};
    for (const auto& u : {zakl, obratene, zmiesane}) {
        const Vysledok r = spusti(u);
        EXPECT_EQ(r.pocet, 1);
        ASSERT_EQ(r.oblky.size(), 1u);
        EXPECT_EQ(r.ciar, 0);
        const Oblk& a = r.oblky[0];
        EXPECT_NEAR(a.cx, 0.0, 0.002);
        EXPECT_NEAR(a.cy, 0.0, 0.002);
        EXPECT_NEAR(a.r, 25.0, 0.002);
        EXPECT_GT(a.a0, 359.99);
        EXPECT_LE(a.a0, 360.0);
        EXPECT_GT(a.a1, 90.0);
        EXPECT_LT(a.a1, 90.01);
        // A first line that carries neither gives the defaults.
        EXPECT_EQ(a.vrstva, u"0"_s);
        EXPECT_EQ(a.typ, u"Continuous"_s);
        EXPECT_EQ(a.farba, 256);
    }
}

TEST(TeklaAnonym, ArcRunRules) {
    const std::vector<Usek> zakl = retaz(STVRT);
    std::vector<Usek> rozdelena = zakl;
    rozdelena.push_back({17.678, 17.678, 30, 40});
    std::vector<Usek> carkovana = zakl;
    carkovana.push_back({17.678, 17.678, 30, 40, "DASHED"});
    std::vector<Usek> prisne = zakl, volne = zakl;
    prisne[2].x1 = 17.6786, prisne[1].x2 = 17.6774;  // 0.0012 apart
    volne[2].x1 = 17.6784, volne[1].x2 = 17.6776;    // 0.0008 apart
    std::vector<Usek> vlas = zakl;                   // a hair apart, astride 17.6785
    vlas[2].x1 = 17.67850001, vlas[1].x2 = 17.67849999;
    // Chords 10, 17.9, 10 on a circle R50 (a ratio within 1.8); 10, 18.1, 10
    // exceeds it. Each spans less than 30° of the circle.
    const auto tetivy = [](double stredna) {
        const double r = 50, a = std::asin(stredna / 2 / r), b = a + 2 * std::asin(5 / r);
        return std::vector<Bod>{{-r * std::sin(b), r * std::cos(b)},
                                {-r * std::sin(a), r * std::cos(a)},
                                {r * std::sin(a), r * std::cos(a)},
                                {r * std::sin(b), r * std::cos(b)}};
    };
    // R25: chords 30 (1.2 r, over 74° of the circle), 22.36, 22.36.
    const std::vector<Bod> r12 = {{25, 0}, {7, 24}, {-15, 20}, {-25, 0}};
    // A plate's end cut off 20 × 20 at both corners, drawn at 1:15: the
    // chamfer, the end, the chamfer lie on one circle, each over 46° of it.
    const std::vector<Bod> skosy = {{1.3333, 4.6667}, {0, 3.3333}, {0, 1.3333}, {1.3333, 0}};
    // A plate 140 wide whose end is cut 20 × 40 and 25 × 45 at its corners,
    // at 1:24: each line under 30° of the circle through three of the
    // corners, the fourth 0.008 off it (within 2 % of the radius), their
    // lengths 1.86, 2.29 and 2.15.
    const std::vector<Bod> dva_skosy = {{20.0 / 24, 140.0 / 24}, {0, 100.0 / 24}, {0, 45.0 / 24}, {25.0 / 24, 0}};
    // R0.1 with a middle point off the circle by 0.004 (within the 0.005 floor)
    // and by 0.006.
    auto maly = [](double posun) {
        std::vector<Bod> b;
        for (int i = 0; i <= 4; ++i) {
            const double u = std::numbers::pi / 2 * i / 4, r = i == 2 ? 0.1 + posun : 0.1;
            b.push_back({r * std::cos(u), r * std::sin(u)});
        }
        return b;
    };
    std::vector<Usek> nabeh = zakl;
    nabeh.insert(nabeh.begin(), {35, 0, 25, 0});
    std::vector<Usek> nabeh2 = zakl;
    nabeh2.push_back({25, -10, 25, 0});
    // A "D": a half circle of chords closed by its diameter (2 r).
    std::vector<Bod> d;
    for (int i = 0; i <= 6; ++i)
        d.push_back({25 * std::cos(std::numbers::pi * i / 6), 25 * std::sin(std::numbers::pi * i / 6)});
    // A D R2.38 of eight chords closed by its diameter, as a sheet through
    // the export to DWG holds it (its lines in the block's order), every end
    // up to 1e-4 off: its arc no run of exact points spans whole.
    const std::vector<Usek> d_dwg = {
        {200.83314, 326.54772, 200.83315, 331.30933}, {203.21418, 328.92875, 203.03289, 329.83964},
        {203.03304, 329.83982, 202.51706, 330.61216}, {202.51680, 330.61201, 201.74433, 331.12841},
        {201.74457, 331.12844, 200.83338, 331.30951}, {200.83315, 326.54760, 201.74436, 326.72873},
        {201.74464, 326.72906, 202.51689, 327.24513}, {202.51688, 327.24482, 203.03318, 328.01740},
        {203.03322, 328.01743, 203.21442, 328.92866}};
    // An obround of two half circles R2.38, eight chords each, and sides
    // 4.76 between them, every end moved by up to 1e-4: its arcs take no
    // side.
    std::vector<Usek> obround;
    {
        std::vector<Bod> b;
        for (int i = 0; i <= 8; ++i)
            b.push_back({4.76 + 2.38 * std::sin(std::numbers::pi * i / 8), -2.38 * std::cos(std::numbers::pi * i / 8)});
        for (int i = 0; i <= 8; ++i)
            b.push_back({-2.38 * std::sin(std::numbers::pi * i / 8), 2.38 * std::cos(std::numbers::pi * i / 8)});
        const auto posun = [](int k) { return Bod{1e-4 * std::sin(7.3 * k), 1e-4 * std::cos(3.1 * k)}; };
        for (std::size_t i = 0; i < b.size(); ++i) {
            const Bod &p = b[i], &q = b[(i + 1) % b.size()];
            const Bod u = posun(int(2 * i)), w = posun(int(2 * i + 1));
            obround.push_back({p.x + u.x, p.y + u.y, q.x + w.x, q.y + w.y});
        }
    }

    struct Pripad {
        const char* popis;
        std::vector<Usek> u;
        int oblukov;
        int ciar;
    };
    const std::vector<Pripad> pripady = {
        {"the first three lines", {zakl[0], zakl[1], zakl[2]}, 1, 0},
        {"two lines", {zakl[0], zakl[1]}, 0, 2},
        {"a solid line at the middle splits the chain", rozdelena, 0, 5},
        {"a dashed one does not", carkovana, 1, 1},
        {"ends 17.6786 and 17.6774 do not meet", prisne, 0, 4},
        {"ends 17.6784 and 17.6776 meet", volne, 1, 0},
        {"ends a hair apart, their digits rounding apart, meet", vlas, 1, 0},
        {"collinear", retaz({{0, 0}, {1, 0}, {2, 0}, {3, 0}}), 0, 3},
        {"left then right", retaz({{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}), 0, 4},
        {"a chord ratio within 1.8", retaz(tetivy(17.9)), 1, 0},
        {"a chord ratio above 1.8", retaz(tetivy(18.1)), 0, 3},
        {"a chord of 1.2 r, over 30° of the circle", retaz(r12), 0, 3},
        {"an end cut off at both corners stays lines", retaz(skosy), 0, 3},
        {"an end cut off at its corners by two cuts near one circle stays lines", retaz(dva_skosy), 0, 3},
        {"a small arc within the tolerance floor", retaz(maly(0.004)), 1, 0},
        {"a small arc beyond it", retaz(maly(0.006)), 0, 4},
        {"a lead-in line stays a line", nabeh, 1, 1},
        {"a lead-in line at the other end", nabeh2, 1, 1},
        {"a square stays", retaz(mnohouholnik(4, 10), true), 0, 4},
        {"a pentagon ring stays", retaz(mnohouholnik(5, 10), true), 0, 5},
        {"a hexagon ring stays", retaz(mnohouholnik(6, 10), true), 0, 6},
        {"an octagon ring stays", retaz(mnohouholnik(8, 10), true), 0, 8},
        {"a ring of 16 chords is its circle in two halves", retaz(mnohouholnik(16, 10), true), 2, 0},
        {"a ring of 36 chords is its circle in two halves", retaz(mnohouholnik(36, 4.5), true), 2, 0},
        {"a D gets its arc", retaz(d, true), 1, 1},
        {"a D whose ends lie 1e-4 off its circle gets one arc", d_dwg, 1, 1},
        {"an obround whose ends lie 1e-4 off gets its two arcs", obround, 2, 2},
    };
    for (const Pripad& p : pripady) {
        const Vysledok r = spusti(p.u);
        EXPECT_EQ(r.pocet, p.oblukov) << p.popis;
        EXPECT_EQ(int(r.oblky.size()), p.oblukov) << p.popis;
        EXPECT_EQ(r.ciar, p.ciar) << p.popis;
    }
}

TEST(TeklaAnonym, ArcTakesTheFirstLinesAttributes) {
    VzorkaVykresu v;
    dxf::entities::BaseLayout& b = v.blok(u"B"_s);
    const std::vector<Usek> u = retaz(STVRT);
    b.add_line({u[0].x1, u[0].y1, 0}, {u[0].x2, u[0].y2, 0},
               {{"layer", u"OBRYS"_s}, {"linetype", u"CONTINUOUS"_s}, {"color", 3LL}});
    for (size_t i = 1; i < u.size(); ++i) b.add_line({u[i].x1, u[i].y1, 0}, {u[i].x2, u[i].y2, 0}, {{"color", 5LL}});
    EXPECT_EQ(obluky_z_useciek(v.doc(), u"B"_s), 1);
    const auto oblky = b.query("ARC");
    ASSERT_EQ(oblky.size(), 1u);
    EXPECT_EQ(oblky[0]->dxf().get_str("layer"), u"OBRYS"_s);
    EXPECT_EQ(oblky[0]->dxf().get_str("linetype"), u"CONTINUOUS"_s);
    EXPECT_EQ(oblky[0]->dxf().get_int("color"), 3);
    EXPECT_EQ(obluky_z_useciek(v.doc(), u"B"_s), 0);  // an arc is no line of a chain
    EXPECT_THROW(obluky_z_useciek(v.doc(), u"NIE_JE"_s), std::exception);

    EXPECT_EQ(_kruh_3_body({0, 0}, {1, 1}, {2, 2}), std::nullopt);
    const auto k = _kruh_3_body({1, 0}, {0, 1}, {-1, 0});
    ASSERT_TRUE(k);
    EXPECT_NEAR(k->ux, 0.0, 1e-12);
    EXPECT_NEAR(k->uy, 0.0, 1e-12);
    EXPECT_NEAR(k->r, 1.0, 1e-12);
}

TEST(TeklaAnonym, RenamingRebuildsArcsOfPartBlocksOnly) {
    Anonymny a;
    dxf::entities::BaseLayout* diel = nullptr;
    a.novy(&diel);
    for (const Usek& s : retaz(STVRT)) a.v.ciara(*diel, s.x1, s.y1, s.x2, s.y2, u"Part"_s);
    dxf::entities::BaseLayout* kota = nullptr;
    a.novy(&kota);
    for (const Usek& s : retaz(STVRT)) a.v.ciara(*kota, s.x1, s.y1 - 50, s.x2, s.y2 - 50, u"Dimension"_s);
    pomenuj(a.doc());
    EXPECT_EQ(a.doc().blocks().get(u"Part-1-1 - 1"_s)->query("ARC").size(), 1u);
    EXPECT_EQ(a.doc().blocks().get(u"StraightDimension-1-2 - 1"_s)->query("LINE").size(), 4u);
}

// A slot as the export to DWG draws it: its half circles Rr about x cx ± s/2
// as chords (n to a quarter), its straight sides s between them. The chain
// searched from a side on took the side and a few chords for one arc of a
// larger radius (a 16 × 14 slot at 1:10: R0.76 beside R0.7), or a chord, the
// side and the next chord (four points of one circle), as the block happened
// to hold its lines first. In every order and direction of its lines the
// slot is its two half circles, whole, and its two sides.
TEST(TeklaAnonym, ASlotsChordsAreItsHalfCirclesInEveryOrderOfItsLines) {
    struct Drazka {
        double r, s;
        int n;
    };
    for (const Drazka& d : std::vector<Drazka>{
             {0.7, 0.05, 4}, {0.7, 0.2, 4}, {0.7, 0.2, 3}, {0.7, 0.3, 4}, {0.7, 0.2, 6}, {7, 2, 4}, {0.35, 0.1, 4}}) {
        std::vector<Bod> b;
        for (const double z : {1.0, -1.0})
            for (int i = 0; i <= 2 * d.n; ++i) {
                const double u = (z > 0 ? -90.0 : 90.0) + 90.0 * i / d.n;
                b.push_back({70 + z * d.s / 2 + d.r * std::cos(u * std::numbers::pi / 180),
                             15 + d.r * std::sin(u * std::numbers::pi / 180)});
            }
        const std::vector<Usek> ring = retaz(b, true);
        std::vector<std::vector<Usek>> poradia;
        for (std::size_t k = 0; k < ring.size(); ++k) {
            std::vector<Usek> u(ring.begin() + long(k), ring.end());
            u.insert(u.end(), ring.begin(), ring.begin() + long(k));
            poradia.push_back(u);
            std::reverse(u.begin(), u.end());
            for (Usek& x : u) x = {x.x2, x.y2, x.x1, x.y1};
            poradia.push_back(u);
        }
        // Every third line first, then the rest, some turned round.
        std::vector<Usek> zmiesane;
        for (std::size_t q = 0; q < ring.size(); q += 3) zmiesane.push_back(ring[q]);
        for (std::size_t q = 0; q < ring.size(); ++q)
            if (q % 3 != 0) zmiesane.push_back(q % 2 ? Usek{ring[q].x2, ring[q].y2, ring[q].x1, ring[q].y1} : ring[q]);
        poradia.push_back(zmiesane);
        for (std::size_t p = 0; p < poradia.size(); ++p) {
            SCOPED_TRACE("R" + std::to_string(d.r) + " side " + std::to_string(d.s) + ", " + std::to_string(d.n) +
                         " chords to a quarter, order " + std::to_string(p));
            const Vysledok v = spusti(poradia[p]);
            EXPECT_EQ(v.pocet, 2);
            EXPECT_EQ(v.ciar, 2);
            ASSERT_EQ(v.oblky.size(), 2u);
            // The right half circle first (the arcs in one order too).
            for (int z = 0; z < 2; ++z) {
                const Oblk& o = v.oblky[size_t(z)];
                EXPECT_NEAR(o.cx, 70 + (z == 0 ? 1 : -1) * d.s / 2, 1e-9);
                EXPECT_NEAR(o.cy, 15, 1e-9);
                EXPECT_NEAR(o.r, d.r, 1e-9);
                EXPECT_NEAR(std::fmod(o.a0, 360.0), z == 0 ? 270 : 90, 1e-6);
                EXPECT_NEAR(std::fmod(o.a1, 360.0), z == 0 ? 90 : 270, 1e-6);
            }
        }
    }
}

}  // namespace

}  // namespace tekla_anonym_test
