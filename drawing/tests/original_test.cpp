// The extract of one part of a shop drawing, over stand-ins of the drawing
// readers.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "drawing/diely/diely.hpp"
#include "drawing/obrazok_originalu.hpp"
#include "dxf/dxf.hpp"
#include "aplikacia.hpp"
#include "drawing/testsupport/subor_vykresu.hpp"

namespace oo = drawing::obrazok_originalu;
namespace ddl = drawing::diely;

namespace original_test {

namespace {

using namespace Qt::StringLiterals;

using drawing::testsupport::aplikacia;

// Readers that recognise nothing, with call counters.
struct Citace {
    // Each counter is raised only by the default reader below it. A test that puts its own
    // function in place of a default must raise the counter itself if it wants to check it.
    int bocad = 0, tekla = 0, plochy = 0, hicad = 0, vyrez = 0;
    std::shared_ptr<oo::Susedia> s = std::make_shared<oo::Susedia>();
    // The readers capture this, so the object has to stay in place and outlive the drawing that
    // uses them. A copy would share s and still count into the first object.
    Citace() {
        // The comma expression raises the counter first and then yields false, so a call is
        // counted although nothing is recognised.
        s->je_bocad = [this](const dxf::entities::Document&) { return ++bocad, false; };
        s->je_tekla = [this](const dxf::entities::Document&) { return ++tekla, false; };
        s->je_plochy = [this](const dxf::entities::Document&) { return ++plochy, false; };
        s->pohlady = [this](const QString&) { return ++hicad, std::vector<ddl::Pohlad>{}; };
        s->ma_vyrez = [this](const QString&, const QString&) { return ++vyrez, false; };
        s->kresba_pola = [](const QString&, const QString&) { return std::shared_ptr<dxf::entities::Document>(); };
        s->oblast_stitku = [](const QString&, const QString&) { return std::optional<oo::Oblast>(); };
        s->rozsahy_pohladov = [](const dxf::entities::Document&) { return std::vector<oo::Oblast>{}; };
        s->bloky_dielov = [](const dxf::entities::Document&) { return std::map<QString, QStringList>{}; };
        s->nacitaj_pohlady = [](const dxf::entities::Document&) {
            return std::vector<std::pair<QString, oo::TeklaPohlad>>{};
        };
        s->texty = [](const dxf::entities::Document&, const QString&) { return std::vector<oo::TextBloku>{}; };
        // The assembly-view rule of the Tekla driver.
        s->bez_zostavnych = [](const std::vector<oo::TeklaPohlad>& vs) {
            // Counts the blocks of a view whose names begin with "Part"; the comparison adds 1 or
            // 0.
            auto n = [](const oo::TeklaPohlad& v) {
                int k = 0;
                for (const QString& b : v.bloky) k += b.startsWith("Part");
                return k;
            };
            bool detail = false, zostava = false;
            // A detail view has exactly one such block, an assembly view five or more. Views with
            // none or with two to four set neither flag.
            for (const auto& v : vs) detail |= n(v) == 1, zostava |= n(v) >= 5;
            // Assembly views are dropped only when a detail view stands beside them. Without one
            // the list goes back unchanged, so a sheet of assembly views alone keeps its parts.
            if (!(detail && zostava)) return vs;
            std::vector<oo::TeklaPohlad> out;
            for (const auto& v : vs)
                if (n(v) < 5) out.push_back(v);
            return out;
        };
    }
};

using drawing::testsupport::Subor;

// Records, for each drawing, the document and the names of the layout's
// entities the filter lets through.
struct Zaznam {
    struct Kresba {
        // Kept for comparing identity only; the pointer does not keep the document alive.
        const dxf::entities::Document* doc;
        bool filter;
        QStringList mena;  // block names of accepted references, or types
    };
    std::vector<Kresba> kresby;
    // The returned function writes into this object, so the recorder must outlive it. Further
    // drawings are appended to kresby, which is why a test clears the list before it counts again.
    oo::Kreslenie kreslenie() {
        return [this](dxf::entities::Document& d, dxf::entities::BaseLayout& l, const oo::FilterEntit* f) {
            Kresba k{&d, f != nullptr, {}};
            for (const dxf::entities::Entity* e : l) {
                // A null filter means that the whole layout is drawn, so every entity is recorded.
                if (f && !(*f)(*e)) continue;
                // A reference is recorded by its block name, since the type INSERT alone would not
                // tell which block was drawn. The strings stay valid after temporary references
                // are gone.
                k.mena << (e->dxftype() == "INSERT" ? e->dxf().get_str("name")
                                                    : QString::fromUtf8(e->dxftype().data(), int(e->dxftype().size())));
            }
            kresby.push_back(k);
        };
    }
};

TEST(Original, OriginTestsInOrderOfPrecedence) {
    // Bocad, Tekla, HiCAD's views, the flat test: the converter's order.
    // HiCAD's views are asked before the flat test, and a sheet whose views
    // name a part, or draw HiCAD's geometry (view 2's block "_ANS0002_g"),
    // is not asked it; a view of neither (view 1, no geometry) is no HiCAD
    // part.
    Subor f;
    f.blok("_ANS0002_g");
    const QString p = f.uloz();
    enum Hicad { ziadny, popisany, s_geometriou };
    const struct {
        bool bocad, tekla;
        Hicad hicad;
        bool plochy;
        // The expected numbers of calls prove that the questions stop at the first yes. A Bocad
        // sheet asks nothing more (0, 0, 0), a Tekla sheet only the Tekla test (1, 0, 0), and only
        // a sheet that is neither and has no HiCAD part reaches the flat test (1, 1, 1).
        int volania_tekla, volania_plochy, volania_hicad;
    } cases[] = {
        {true, true, popisany, true, 0, 0, 0},   {false, true, popisany, true, 1, 0, 0},
        {false, false, popisany, true, 1, 0, 1}, {false, false, s_geometriou, true, 1, 0, 1},
        {false, false, ziadny, true, 1, 1, 1},   {false, false, ziadny, false, 1, 1, 1},
    };
    for (const auto& c : cases) {
        // New counters for each case, so the expected numbers are not sums over the cases before.
        Citace r;
        r.s->je_bocad = [&](const dxf::entities::Document&) { return c.bocad; };
        r.s->je_tekla = [&](const dxf::entities::Document&) { return ++r.tekla, c.tekla; };
        r.s->je_plochy = [&](const dxf::entities::Document&) { return ++r.plochy, c.plochy; };
        r.s->pohlady = [&](const QString&) {
            ++r.hicad;
            ddl::Pohlad v;
            // View "2" belongs to the block "_ANS0002_g" added above, while no block is named for
            // view "1". The case s_geometriou has an empty position, so the geometry alone must
            // make it HiCAD.
            v.view = c.hicad == s_geometriou ? "2" : "1";
            v.pozicia = c.hicad == popisany ? "P" : "";
            return std::vector<ddl::Pohlad>{v};
        };
        oo::Original o(p, r.s);
        // The expected flags exclude each other: a later origin holds only if the earlier ones
        // said no, whatever its own reader would answer.
        const bool hicad = !c.bocad && !c.tekla && c.hicad != ziadny;
        EXPECT_EQ(o.bocad, c.bocad);
        EXPECT_EQ(o.tekla, !c.bocad && c.tekla);
        EXPECT_EQ(o.hicad, hicad);
        EXPECT_EQ(o.plochy, !c.bocad && !c.tekla && !hicad && c.plochy);
        EXPECT_EQ(r.tekla, c.volania_tekla);
        EXPECT_EQ(r.plochy, c.volania_plochy);
        EXPECT_EQ(r.hicad, c.volania_hicad);
        EXPECT_EQ(o.doc, ddl::nacitaj(p));  // the shared document
    }
}

TEST(Original, BocadPartsComeFromTheMapMadeOnTheFirstRequest) {
    Subor f;
    Citace r;
    int mapy = 0;
    r.s->je_bocad = [](const dxf::entities::Document&) { return true; };
    r.s->bloky_dielov = [&](const dxf::entities::Document&) {
        ++mapy;
        return std::map<QString, QStringList>{{"Z1", {"Hlavny", "Stitok"}}, {"101", {"Hlavny", "Stitok"}}};
    };
    oo::Original o(f.uloz(), r.s);
    // Opening the drawing does not build the map; the first call of _bloky does.
    EXPECT_EQ(mapy, 0);
    EXPECT_EQ(o._bloky("101"), (QStringList{"Hlavny", "Stitok"}));
    // The list of views in the second argument changes nothing for a part found in the map.
    EXPECT_EQ(o._bloky("Z1", QStringList{"1"}), (QStringList{"Hlavny", "Stitok"}));
    // A part missing from the map gives an empty list and does not cause the map to be built
    // again, as the single count below shows.
    EXPECT_EQ(o._bloky("102"), QStringList());
    EXPECT_EQ(mapy, 1);
}

TEST(Original, TeklaDetailViewsMontageViewsAndHeadings) {
    Subor f;
    for (const char* b : {"Part-A", "Part-B1", "Part-B2", "Part-B3", "Part-B4", "Part-B5", "Part-C", "Unknown-1",
                          "Unknown-2", "Unknown-3"})
        f.blok(b);
    // Unknown-1 is placed twice on purpose: headings are collected per reference, so its name has
    // to come back twice and in the order of the modelspace.
    for (const char* b : {"Unknown-1", "Unknown-2", "Unknown-3", "Unknown-1"})
        f.doc->modelspace().add_blockref(b, {0, 0, 0});
    Citace r;
    r.s->je_tekla = [](const dxf::entities::Document&) { return true; };
    r.s->nacitaj_pohlady = [](const dxf::entities::Document&) {
        // Each entry holds the view's number, its position and its blocks. Views 1 and 2 share
        // position 1001 with one and five Part blocks, so the assembly rule drops view 2; view 3
        // has no position.
        return std::vector<std::pair<QString, oo::TeklaPohlad>>{
            {"1", {"1001", {"Part-A"}}},
            {"2", {"1001", {"Part-B1", "Part-B2", "Part-B3", "Part-B4", "Part-B5"}}},
            {"3", {"", {"Part-C"}}},
        };
    };
    // The headings differ in spacing and in the comma after the number. "Pos. 1001 ," and
    // "Pos.1001," are accepted, while Unknown-3 with "Pos. 1001" and no comma is missing from the
    // expected list.
    r.s->texty = [](const dxf::entities::Document&, const QString& meno) {
        if (meno == "Unknown-1") return std::vector<oo::TextBloku>{{"Pos. 1001 ,", 0, 0}, {"Anz. 2", 0, 0}};
        if (meno == "Unknown-2") return std::vector<oo::TextBloku>{{"Pos.1001,", 0, 0}, {"Anz. 2", 0, 0}};
        return std::vector<oo::TextBloku>{{"Pos. 1001", 0, 0}, {"Anz. 2", 0, 0}};
    };
    oo::Original o(f.uloz(), r.s);
    EXPECT_EQ(o._bloky("1001"), (QStringList{"Part-A", "Unknown-1", "Unknown-2", "Unknown-1"}));
    EXPECT_EQ(o._bloky("2002"), QStringList());
    // No view carries position 2002, so the view numbers given are used. View 3 without a position
    // yields Part-C; view 1 is left out because it already belongs to 1001.
    EXPECT_EQ(o._bloky("2002", QStringList{"3", "1"}), QStringList{"Part-C"});
    EXPECT_EQ(o._bloky("2002", QStringList{"9"}), QStringList());
    // A position found by its own name ignores the view numbers, so Part-C is not added.
    EXPECT_EQ(o._bloky("1001", QStringList{"3"}), (QStringList{"Part-A", "Unknown-1", "Unknown-2", "Unknown-1"}));
}

TEST(Original, HicadViewsAndTheirMembers) {
    Subor f;
    // The names mix upper and lower case and differently padded numbers, to fix which blocks
    // belong to a view: VIEW_n_ with the plain number and _ANS with at least four digits.
    for (const QString& b : {u"VIEW_1_popis"_s, u"_ANS0001_geo"_s, u"view_2_x"_s, u"_ans0002_"_s, u"VIEW_3_"_s,
                             u"_ANS0003_a"_s, u"VIEW_4_"_s, u"VIEW_5_"_s, u"VIEW_6_"_s, u"VIEW_7_"_s, u"_ANS012_z"_s,
                             u"_ANS0012_x"_s, u"_ANS12345_y"_s, u"VIEW_9_Straße"_s, u"VIEW_9_STRASSE"_s})
        f.blok(b);
    Citace r;
    auto pohlad = [](const char* v, const char* poz, std::array<double, 4> box) {
        ddl::Pohlad p;
        p.view = v;
        p.pozicia = poz;
        p.bbox = box;
        return p;
    };
    r.s->pohlady = [&](const QString&) {
        // View 1 is named P and its box begins at 1000. Unnamed views 2 and 3 end at 995 and
        // 1000.5 and join it; view 4 ends at 1001, view 5 ends 400 below and view 6 reaches out to
        // −400, so they do not. View 7 lies like view 2 but has its own position Q.
        return std::vector<ddl::Pohlad>{
            pohlad("1", "P", {0, 1000, 500, 1200}),   pohlad("2", "", {100, 700, 500, 995}),
            pohlad("3", "", {100, 700, 500, 1000.5}), pohlad("4", "", {100, 700, 500, 1001}),
            pohlad("5", "", {100, 500, 500, 600}),    pohlad("6", "", {-400, 700, 400, 995}),
            pohlad("7", "Q", {100, 700, 500, 995}),   pohlad("12", "R", {0, 0, 1, 1}),
            pohlad("12345", "S", {0, 0, 1, 1}),       pohlad("9", "T", {0, 0, 1, 1}),
        };
    };
    oo::Original o(f.uloz(), r.s);
    EXPECT_EQ(o._bloky("P"),
              (QStringList{"VIEW_1_popis", "_ANS0001_geo", "view_2_x", "_ans0002_", "VIEW_3_", "_ANS0003_a"}));
    // Number 12 is padded to 0012, so "_ANS012_z" with three digits does not match. The five
    // digits of 12345 in the next check are used as they are.
    EXPECT_EQ(o._bloky("R"), QStringList{"_ANS0012_x"});
    EXPECT_EQ(o._bloky("S"), QStringList{"_ANS12345_y"});
    // Two names of one upper-case form: the later one in the block order.
    EXPECT_EQ(o._bloky("T"), QStringList{"VIEW_9_STRASSE"});
    EXPECT_EQ(o._bloky("X"), QStringList());
}

TEST(Original, BlockPartsAreDrawnThroughTemporaryReferences) {
    Subor f;
    f.blok("VIEW_1_a");
    f.blok("_ANS0001_b");
    f.doc->modelspace().add_line({0, 0, 0}, {1, 1, 0});
    Citace r;
    r.s->pohlady = [](const QString&) {
        ddl::Pohlad p;
        p.view = "1";
        p.pozicia = "P";
        return std::vector<ddl::Pohlad>{p};
    };
    oo::Original o(f.uloz(), r.s);
    // Taken before drawing, so that the checks below can show that the references were removed
    // again.
    const size_t pred = o.doc->modelspace().size();
    Zaznam z;
    EXPECT_TRUE(o._kresli(z.kreslenie(), "P"));
    ASSERT_EQ(z.kresby.size(), 1u);
    EXPECT_EQ(z.kresby[0].doc, o.doc.get());
    // The sheet's own line is not among the accepted entities; only the part's two blocks reach
    // the drawing.
    EXPECT_EQ(z.kresby[0].mena, (QStringList{"VIEW_1_a", "_ANS0001_b"}));
    EXPECT_EQ(o.doc->modelspace().size(), pred);
    // An unknown part returns false without calling the drawing function, so the number of
    // recorded drawings stays at 1.
    EXPECT_FALSE(o._kresli(z.kreslenie(), "Q"));
    EXPECT_EQ(z.kresby.size(), 1u);

    // An error while drawing passes after the references are removed.
    const oo::Kreslenie zlyha = [](dxf::entities::Document&, dxf::entities::BaseLayout&, const oo::FilterEntit*) {
        throw drawing::ChybaZlozitosti("príliš");
    };
    EXPECT_THROW(o._kresli(zlyha, "P"), drawing::ChybaZlozitosti);
    EXPECT_EQ(o.doc->modelspace().size(), pred);
    EXPECT_TRUE(o.doc->modelspace().query("INSERT").empty());

    // A part the user cut out by hand is drawn from its field.
    auto pole = std::shared_ptr<dxf::entities::Document>(dxf::entities::Document::new_document());
    pole->modelspace().add_circle({0, 0, 0}, 1);
    // The drawing shares the readers through the pointer, so a reader replaced after construction
    // takes effect at the next call.
    r.s->ma_vyrez = [](const QString&, const QString& poz) { return poz == "P"; };
    r.s->kresba_pola = [&](const QString&, const QString&) { return pole; };
    z.kresby.clear();
    EXPECT_TRUE(o._kresli(z.kreslenie(), "P"));
    ASSERT_EQ(z.kresby.size(), 1u);
    EXPECT_EQ(z.kresby[0].doc, pole.get());
    // The field holds nothing but the part, so it is drawn whole, without a filter.
    EXPECT_FALSE(z.kresby[0].filter);
}

TEST(Original, FlatDrawingsAreFilteredByTheAreaOfTheirViews) {
    Subor f;
    dxf::entities::Layout& msp = f.doc->modelspace();
    f.doc->blocks().new_block("Prazdny");
    // The layers name the expected result. Both ends of a line must lie in the area: na_hrane
    // touches its limits exactly and counts as inside, cez_hranu passes the left limit by 0.001
    // and is out. The reference to the empty block has no extent and is not drawn.
    msp.add_line({0, 0, 0}, {100, 100, 0}, {{"layer", "vnutri"}});
    msp.add_line({-30, -30, 0}, {330, 130, 0}, {{"layer", "na_hrane"}});
    msp.add_line({-30.001, 0, 0}, {0, 0, 0}, {{"layer", "cez_hranu"}});
    msp.add_line({500, 500, 0}, {600, 600, 0}, {{"layer", "mimo"}});
    msp.add_blockref("Prazdny", {0, 0, 0}, {{"layer", "bez_rozmeru"}});
    Citace r;
    r.s->je_plochy = [](const dxf::entities::Document&) { return true; };
    std::vector<oo::Oblast> pohlady = {{0, 0, 100, 100}, {200, 0, 300, 50}};
    r.s->rozsahy_pohladov = [&](const dxf::entities::Document&) { return pohlady; };
    oo::Original o(f.uloz(), r.s);
    // The views together cover 0, 0 to 300, 100; a margin of 30 on each side gives −30, −30 to
    // 330, 130.
    EXPECT_EQ(o._oblast_pohladov(), (oo::Oblast{-30, -30, 330, 130}));
    auto vrstvy = [&](const QString& poz) {
        QStringList out;
        const oo::Kreslenie k = [&](dxf::entities::Document& d, dxf::entities::BaseLayout& l,
                                    const oo::FilterEntit* fl) {
            EXPECT_EQ(&d, o.doc.get());
            // A null filter leaves the function here, before it would be dereferenced below.
            ASSERT_TRUE(fl);
            for (const dxf::entities::Entity* e : l)
                if ((*fl)(*e)) out << e->dxf().get_str("layer");
        };
        EXPECT_TRUE(o._kresli(k, poz));
        return out;
    };
    EXPECT_EQ(vrstvy("P"), (QStringList{"vnutri", "na_hrane"}));
    // The area is worked out anew at every drawing (the converter may have
    // turned the sheet meanwhile).
    pohlady = {{450, 450, 650, 650}};
    // The new view with its margin spans 420 to 680, which holds the line from 500 to 600 and none
    // of the others.
    EXPECT_EQ(vrstvy("P"), QStringList{"mimo"});
    // A recorded label area takes precedence.
    r.s->oblast_stitku = [](const QString&, const QString& poz) {
        // The label area is used without the margin. Widened by 30 it would begin at −31 and let
        // cez_hranu through as well.
        return poz == "S" ? std::optional<oo::Oblast>(oo::Oblast{-1, -1, 101, 101}) : std::nullopt;
    };
    EXPECT_EQ(vrstvy("S"), QStringList{"vnutri"});
    // Without views there is nothing to draw.
    pohlady.clear();
    Zaznam z;
    EXPECT_FALSE(o._kresli(z.kreslenie(), "P"));
    EXPECT_TRUE(z.kresby.empty());
}

// ---------------------------------------------------------------------------
// Images

struct Hicad {
    Subor f;
    Citace r;
    QString p;
    // The number of lines goes to the part's block. The drawing is saved at the end, so a test
    // opens p and adds nothing to f afterwards.
    explicit Hicad(int ciary_dielu = 3) {
        f.blok("VIEW_1_a", ciary_dielu);
        f.doc->modelspace().add_line({0, 0, 0}, {1000, 200, 0});
        r.s->pohlady = [](const QString&) {
            ddl::Pohlad v;
            v.view = "1";
            v.pozicia = "P";
            return std::vector<ddl::Pohlad>{v};
        };
        p = f.uloz();
    }
};

TEST(Original, PartImagesArePngOnlyWhenThereIsSomethingToDraw) {
    aplikacia();
    Hicad h;
    oo::Original o(h.p, h.r.s);
    const QByteArray obraz = o.png("P");
    ASSERT_FALSE(obraz.isEmpty());
    EXPECT_TRUE(obraz.startsWith("\x89PNG\r\n\x1a\n"));
    const QImage img = QImage::fromData(obraz, "PNG");
    // The page is 700 × 260 mm, which at 150 dots per inch makes 4134 × 1535 pixels.
    EXPECT_EQ(img.width(), qRound(700 / 25.4 * 150));
    EXPECT_EQ(img.height(), qRound(260 / 25.4 * 150));
    EXPECT_EQ(o.png("P", 300), obraz);  // the resolution is not part of the key

    // A part no view names is looked for as another reading's part (its
    // field first), and nothing is cached: looked for again.
    int polia = 0;
    // Replacing this reader gives a count of how often the part is really looked for.
    h.r.s->kresba_pola = [&](const QString&, const QString&) {
        return ++polia, std::shared_ptr<dxf::entities::Document>();
    };
    EXPECT_TRUE(o.png("nikde").isEmpty());
    EXPECT_EQ(polia, 1);
    EXPECT_TRUE(o.png("nikde").isEmpty());
    EXPECT_EQ(polia, 2);
    // A page too large to allocate gives no bytes, and nothing is cached.
    oo::Original o2(h.p, h.r.s);
    // The width would be about 27.6 million pixels here and about 55 thousand million in the next
    // check, which no longer fits a 32-bit int.
    EXPECT_TRUE(o2.png("P", 1000000).isEmpty());
    EXPECT_TRUE(o2.png("P", 2000000000).isEmpty());
    EXPECT_EQ(o2.png("P"), obraz);
}

TEST(Original, AComplexityErrorWhileDrawingLeavesNothingBehind) {
    aplikacia();
    // The part's block expands to a million lines through blocks that no
    // layout refers to, so the reading's guard does not see them.
    Subor f;
    // Ten lines in L, and each further block refers ten times to the one before: K has 100, J
    // 1000, I 10,000, H 100,000 and G 1,000,000.
    f.blok("L", 10);
    const char* retaz[] = {"L", "K", "J", "I", "H", "G"};
    for (int n = 1; n < 6; ++n) {
        dxf::entities::BlockLayout& x = f.blok(retaz[n], 0);
        for (int i = 0; i < 10; ++i) x.add_blockref(retaz[n - 1], {0, 0, 0});
    }
    f.blok("VIEW_1_a", 0).add_blockref("G", {0, 0, 0});
    Citace r;
    r.s->pohlady = [](const QString&) {
        ddl::Pohlad v;
        v.view = "1";
        v.pozicia = "P";
        return std::vector<ddl::Pohlad>{v};
    };
    oo::Original o(f.uloz(), r.s);
    // The second attempt must fail in the same way, which shows that the first left neither a
    // cached image nor a temporary reference.
    for (int pokus = 0; pokus < 2; ++pokus) {
        EXPECT_THROW(o.png("P"), drawing::ChybaZlozitosti);
        EXPECT_TRUE(o.doc->modelspace().query("INSERT").empty());
    }
}

TEST(Original, WithoutReadersADrawingIsShownWhole) {
    aplikacia();
    Subor f;
    f.blok("VIEW_1_a");
    f.doc->modelspace().add_line({0, 0, 0}, {1000, 200, 0});
    oo::Original o(f.uloz());
    EXPECT_FALSE(o.bocad || o.tekla || o.plochy);
    EXPECT_TRUE(o.views.empty());
    // The block VIEW_1_a is in the document, but without readers no view names position P, so no
    // block is found and png gives no bytes.
    EXPECT_TRUE(o._bloky("P").isEmpty());
    EXPECT_TRUE(o.png("P").isEmpty());
}

}  // namespace

}  // namespace original_test
