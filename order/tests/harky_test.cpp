// Whole sheets end to end: sheets built by the test sheet builders, plain
// and dressed as a real export (layers, arrowheads, extension lines, centre
// lines, frames, title block and parts list), through the converter's
// complete table, the NC1 writer and the NC1 reader. Every number checked is
// the drawing's own: its dimensions, the section's sizes, or the hand
// calculation written beside the sheet's builder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <functional>

#include <QTemporaryDir>

#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/prevod/prevod.hpp"
#include "nc1/parser.hpp"
#include "order/citacky.hpp"
#include "order/tests/harky.hpp"

using drawing::diery::Vysledok;
using drawing::prevod::Zoznam;
using harky::Harok;

namespace harky_test {

namespace {

using namespace Qt::StringLiterals;

// The folder is made on the first call and lives until the program ends, when its destructor
// removes it with the sheets inside. All callers share it, so each sheet needs its own file name.
QTemporaryDir& priecinok() {
    static QTemporaryDir dir;
    return dir;
}

Zoznam harky_preved(const QString& cesta) {
    return drawing::prevod::spracuj(cesta, std::nullopt, true, order::uplne_citacky());
}

// Position and diameter are compared with the hole read back from the NC1 to within 0.005, while
// face and slot must match exactly. A row that leaves out `slot` therefore demands a plain round
// hole.
struct DieraO {
    const char* plocha;
    double x, y, d;
    bool slot = false;
};

// One expected part: its header, holes, bend rows (x1, y1, x2, y2, |angle|,
// radius) and messages. `info` lists notes that must be among the record's.
struct DielO {
    const char* pozicia;
    const char* profil;
    const char* kod;
    // Length and height as the NC1 header gives them. For a bent part they are the developed
    // sizes, so U1 expects 240.27 across although its profile says 240.
    double dlzka, h;
    // The first count belongs to the plain sheet, the second to the dressed one, whose list may
    // state more pieces.
    int pocet, pocet_oblecene;
    std::array<double, 4> uhly;
    std::vector<DieraO> diery;
    // The angle is stored without its sign, because the test takes the absolute value of the fifth
    // number before comparing.
    std::vector<std::array<double, 6>> ka;
    // The number of entries is the number of inner outlines expected on face v. Left empty, it
    // demands that the face has none.
    std::vector<std::array<double, 4>> ik_v;  // the first inner outline of face v: x0, y0, x1, y1
    // The complete list in its order, compared as a whole. The note about a missing piece count is
    // left out here, since the test puts it in front for plain sheets.
    QStringList varovania;
    QStringList info;
};

struct HarokO {
    const char* nazov;
    // The sheet; dressed: with its title block, parts list and heading, and
    // laid over with the dressing of a real export.
    std::function<QString(bool oblecene, const QString& cesta)> uloz;
    // In the order the converter returns the parts: the test pairs them by index, not by mark.
    std::vector<DielO> diely;
    // The plain form states no count (a Tekla sheet of its views alone: no
    // heading, no list, none in the mark): each part says its 1 piece.
    bool holy_bez_poctu = true;
};

QString harky_spoj(const QStringList& l) { return l.join(QStringLiteral("\n")); }

// The numbers of one NC1 block row.
std::vector<double> cisla(const QString& riadok) {
    // Tokens that are not entirely a number are dropped without a trace, so a face letter
    // disappears and the first number moves to index 0. A number with a letter joined to it is
    // dropped too, which shifts the ones after it. A row without numbers gives an empty vector.
    std::vector<double> out;
    for (const QString& t : riadok.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (ok) out.push_back(v);
    }
    return out;
}

// A single-part Tekla sheet, dressed: heading, parts list and title block
// with the scale, then the export's dressing.
std::function<QString(bool, const QString&)> tekla_harok(std::function<Harok()> stavba, const char* poz,
                                                          const char* profil, int pocet, const char* dlzka,
                                                          double mierka, double nx, double ny) {
    // Everything is captured by value, but for the mark, profile and length that copies only the
    // pointers. They must outlive the returned function, as the string literals in the table do.
    // The sheet is built anew at each call, so dressing one form leaves nothing behind in the
    // other.
    return [=](bool oblecene, const QString& cesta) {
        Harok h = stavba();
        if (oblecene) {
            tekla::testy::nadpis(h, poz, pocet, nx, ny);
            tekla::testy::kusovnik_dielu(h, poz, profil, "S355J2", pocet, dlzka);
            tekla::testy::peciatka(h, mierka);
            tekla::testy::oblec(h);
        }
        h.v.uloz(cesta);
        return cesta;
    };
}

// The HiCAD sheet, dressed: arrowheads in its dimension blocks, a frame, a
// title block with the scale and the parts list as texts of the sheet.
QString hicad_harok(bool oblecene, const QString& cesta) {
    drawing::testsupport::HicadList l = harky::hicad_pasovina();
    if (oblecene) {
        dxf::entities::Document& doc = l.v.doc();
        for (dxf::entities::BlockLayout* b : doc.blocks().all()) {
            if (!b->name().startsWith(QStringLiteral("_D"))) continue;
            for (dxf::entities::Entity* e : b->query("LINE")) {
                const auto* c = e->as<dxf::entities::Line>();
                // Picks a horizontal line at least 5 long, which leaves room for the 3 long
                // arrowhead and passes over the upright lines and short strokes of the block.
                if (std::fabs(c->start().y - c->end().y) > 1e-9 || std::fabs(c->start().x - c->end().x) < 5) continue;
                const dxf::tags::Vec3 a = c->start();
                // The block grows while its query result is being walked, but the `break` below
                // leaves the loop straight after, so one arrowhead is added per block and the walk
                // never goes on over a changed block.
                dxf::entities::Entity* s =
                    b->new_entity("SOLID", {{"layer", dxf::tags::Value(QStringLiteral("DIM49"))}});
                s->dxf().set("vtx0", dxf::tags::Value(a));
                s->dxf().set("vtx1", dxf::tags::Value(dxf::tags::Vec3{a.x + 3, a.y + 0.5, 0}));
                s->dxf().set("vtx2", dxf::tags::Value(dxf::tags::Vec3{a.x + 3, a.y - 0.5, 0}));
                // A SOLID has four corners; repeating the third makes it a triangle. For a line
                // starting at (10, 50) the tip is (10, 50) and the base runs from (13, 50.5) to
                // (13, 49.5).
                s->dxf().set("vtx3", dxf::tags::Value(dxf::tags::Vec3{a.x + 3, a.y - 0.5, 0}));
                break;
            }
        }
        for (const auto& [a, b, c, d] : std::vector<std::array<double, 4>>{
                 {800, 300, 2000, 300}, {2000, 300, 2000, 900}, {2000, 900, 800, 900}, {800, 900, 800, 300},
                 {1700, 300, 1700, 380}, {1700, 380, 2000, 380}})
            l.v.ciara(l.v.model(), a, b, c, d);
        // List values share the x of their heading and lie 10 above it: "3" at x 1760 belongs to
        // "Stk.", "Fl 100x10" at 1810 to "Benennung". The 3 must agree with the count expected for
        // P7.
        for (const auto& [t, x, y] : std::vector<std::tuple<const char*, double, double>>{
                 {"M 1:1", 1710, 310}, {"Werkstattzeichnung", 1710, 340}, {"Pos.", 1710, 360}, {"Stk.", 1760, 360},
                 {"Benennung", 1810, 360}, {"P7", 1710, 370}, {"3", 1760, 370}, {"Fl 100x10", 1810, 370}})
            l.v.text_vo_vrstve(l.v.model(), base::to_q(t), x, y, QStringLiteral("TXT"));
    }
    return l.uloz(cesta);
}

std::vector<HarokO> harky_tabulky() {
    const std::array<double, 4> rovne{0, 0, 0, 0};
    std::vector<HarokO> t;
    // The holes mirror about mid-length: 50 and 120 from the left end become 1950 and 1880. The
    // count 2 handed to the sheet is the dressed count expected below, so the two change together.
    t.push_back({"IPE 200 × 2000, four holes Ø22 at each end",
                 tekla_harok(harky::ipe, "B1", "IPE200", 2, "2000", 10, 100, 30),
                 {{"B1", "IPE200", "I", 2000, 200, 1, 2, rovne,
                   {{"v", 50, 60, 22}, {"v", 50, 140, 22}, {"v", 120, 60, 22}, {"v", 120, 140, 22},
                    {"v", 1880, 60, 22}, {"v", 1880, 140, 22}, {"v", 1950, 60, 22}, {"v", 1950, 140, 22}},
                   {}, {}, {}, {}}}});
    t.push_back({"plate 300 × 200 × 12, four holes Ø18", tekla_harok(harky::plech, "P2", "PL12*200", 4, "300", 5, 30, 50),
                 {{"P2", "PL12x200", "B", 300, 200, 1, 4, rovne,
                   {{"v", 40, 40, 18}, {"v", 260, 40, 18}, {"v", 40, 160, 18}, {"v", 260, 160, 18}}, {}, {}, {}, {}}}});
    t.push_back({"angle L 100×10 with a 30° end cut",
                 tekla_harok([] { return harky::uholnik(); }, "L3", "L100*10", 1, "1000", 10, 50, 20),
                 {{"L3", "L100x10", "L", 1000, 100, 1, 1, {0, 30, 0, 0}, {}, {}, {}, {},
                   {u"šikmý rez: uhly 0° / 30° / 0° / 0°"_s}}}});
    // The expected places are true ones, not those of the shortened picture: the second hole lies
    // at 6000 - 100 = 5900.
    t.push_back({"IPE 300 × 6000 drawn broken", tekla_harok(harky::prelomeny, "N4", "IPE300", 1, "6000", 20, 100, 25),
                 {{"N4", "IPE300", "I", 6000, 300, 1, 1, rovne, {{"v", 100, 150, 22}, {"v", 5900, 150, 22}}, {}, {}, {}, {}}}});
    // The lambda fixes the argument, since `tekla_harok` calls its builder without any. The
    // warning counts two cut-outs, one for each wall, yet one outline is listed because the test
    // looks at face v alone. The window 300 to 400 by 25 to 75 is centred on the 100 high wall.
    t.push_back({"SHS 100×5 mitred 45° with a window through both walls",
                 tekla_harok([] { return harky::shs_pokos_okno(4); }, "S5", "SHS100*5", 1, "1000", 10, 50, 20),
                 {{"S5",
                   "SHS100x5",
                   "M",
                   1000,
                   100,
                   1,
                   1,
                   {0, 0, 0, -45},
                   {},
                   {},
                   {{300, 25, 400, 75}},
                   {u"otvor v stene jäkla (štrbina pre plech) — v NC1 aj v protiľahlej stene (plech prechádza naskrz), "
                    u"overiť"_s,
                    u"vnútorný výrez IK (2 ks): tvar a poloha odmerané z kresby v mierke, tvar neoverený kótami — over "
                    u"výrez"_s},
                   {u"šikmý rez: uhly 0° / 0° / 0° / -45°"_s}}}});
    // The arc on the axis is 80 · π/3 = 83.78 and the bend row sits at its middle: 200 + 41.89 =
    // 241.89. With 150 straight after the bend the length is 200 + 83.78 + 150 = 433.78, which the
    // header must carry instead of the list's rounded 434. The row's radius is the inner one, 80 -
    // 33.7/2 = 63.15.
    t.push_back({"round tube 33.7 bent 60° at R80 (axis)", tekla_harok(harky::rura, "R6", "RO33.7*3.2", 1, "434", 1, 100, 60),
                 {{"R6", "CHS33.7x3.2", "RO", 433.78, 33.7, 1, 1, rovne, {}, {{241.89, 0, 241.89, 33.7, 60, 63.15}}, {},
                   {}, {u"ohýbaná rúra: rozvinutá dĺžka po osi 433.78 (kusovník 434); ohyby x 241.89 60° R80 (os)"_s}}}});
    // With the neutral axis at half thickness each bend has radius 6 + 3 = 9 and a quarter arc of
    // 14.14. The width is then 48 + 14.14 + 116 + 14.14 + 48 = 240.27, and the bend rows lie at
    // the arcs' middles, 48 + 7.07 = 55.07 and 240.27 - 55.07, rounded to 185.21. The higher row
    // comes first because rows are compared in file order.
    t.push_back({"U plate 6 thick, section beside the face view unmarked",
                 tekla_harok([] { return harky::u_plech(); }, "U1", "PL6*240", 2, "1000", 10, 50, 12),
                 {{"U1", "PL6x240", "B", 1000, 240.27, 1, 2, rovne, {},
                   {{0, 185.21, 1000, 185.21, 90, 6}, {0, 55.07, 1000, 55.07, 90, 6}}, {},
                   {u"ohýbaný plech: rozvinutá šírka 240.27 (neutrálna os v strede hrúbky), ohyby 90° R6, 90° R6 — " u"rozvinutá šírka a polomery ohybov sú vypočítané z kresby; overiť"_s},
                   {u"ohýbaný plech: rozvinutá šírka 240.27 (neutrálna os v strede hrúbky), ohyby 90° R6, 90° R6"_s}}}});
    // Three pieces are expected from the plain form as well, so the closing `false` keeps the
    // missing count warning out of its expected list.
    t.push_back(
        {"HiCAD flat bar 100 × 10 × 500",
         hicad_harok,
         {{"P7", "FL100x10", "B", 500, 100, 3, 3, rovne, {{"v", 60, 50, 18}, {"v", 440, 50, 18}}, {}, {}, {}, {}}},
         false});
    {
        HarokO h{"40 views: twenty IPE 200 beams", nullptr, {}};
        h.uloz = [](bool oblecene, const QString& cesta) {
            Harok s = harky::harok_40();
            if (oblecene) {
                std::vector<std::array<QByteArray, 5>> rady;
                // The counts run 1, 2, 3, 1 and so on, which gives B20 (i = 19) two pieces. The
                // expected parts further down repeat this formula and must follow any change to
                // it.
                for (int i = 0; i < 20; ++i)
                    rady.push_back({QStringLiteral("B%1").arg(i + 1, 2, 10, QLatin1Char('0')).toUtf8(), "IPE200", "S355J2",
                                    QByteArray::number(i % 3 + 1), "2000"});
                std::vector<tekla::testy::RiadokKusovnika> r;
                // These rows hold bare pointers into the byte arrays of `rady`, which therefore
                // has to stay alive and unchanged until the list has been drawn.
                for (const auto& x : rady) r.push_back({x[0].constData(), x[1].constData(), x[2].constData(), x[3].constData(), x[4].constData()});
                tekla::testy::kusovnik_zostavy(s, r, "ASSEMBLY : Z1 : 1 -PCS", 1200, 0);
                tekla::testy::peciatka(s, 10);
                tekla::testy::oblec(s);
            }
            s.v.uloz(cesta);
            return cesta;
        };
        std::vector<DieraO> d;
        for (double x : {50.0, 120.0, 190.0, 1810.0, 1880.0, 1950.0})
            for (double y : {60.0, 140.0}) d.push_back({"v", x, y, 22});
        // The expected parts keep only pointers to their marks and leave this function inside the
        // table, so the texts need static storage. They are all filled in before the second loop
        // takes the first pointer.
        static std::vector<QByteArray> mena;
        for (int i = 0; i < 20; ++i) mena.push_back(QStringLiteral("B%1").arg(i + 1, 2, 10, QLatin1Char('0')).toUtf8());
        for (int i = 0; i < 20; ++i)
            h.diely.push_back({mena[i].constData(), "IPE200", "I", 2000, 200, 1, i % 3 + 1, rovne, d, {}, {}, {}, {}});
        t.push_back(std::move(h));
    }
    return t;
}

}  // namespace

TEST(WholeSheets, EndToEndThroughTheNc1Reader) {
    int n = 0;
    for (const HarokO& hs : harky_tabulky()) {
        // Both forms are held to the same geometry, so dressing may change nothing but the piece
        // count and the warning about it.
        for (const bool oblecene : {false, true}) {
            SCOPED_TRACE(std::string(hs.nazov) + (oblecene ? " (dressed)" : " (plain)"));
            // The counter runs on across sheets and forms, so no drawing overwrites an earlier one
            // in the shared folder.
            const QString cesta = hs.uloz(oblecene, priecinok().filePath(QStringLiteral("h%1.dxf").arg(++n)));
            const Zoznam out = harky_preved(cesta);
            // Checked with ASSERT because the loop indexes both lists by the same `i`. A failure
            // ends the whole test, leaving the remaining sheets unchecked.
            ASSERT_EQ(out.size(), hs.diely.size());
            for (std::size_t i = 0; i < out.size(); ++i) {
                const Vysledok& r = out[i];
                const DielO& o = hs.diely[i];
                SCOPED_TRACE(o.pozicia);
                EXPECT_EQ(r.pozicia, base::to_q(o.pozicia));
                ASSERT_TRUE(r.kontrola.isEmpty()) << harky_spoj(r.kontrola).toStdString();
                QStringList varovania = o.varovania;
                if (!oblecene && hs.holy_bez_poctu)
                    varovania.prepend(u"počet kusov výkres neuvádza — zapísaný 1 ks, over"_s);
                EXPECT_EQ(r.varovania, varovania) << harky_spoj(r.varovania).toStdString();
                // Further notes on the record are allowed here, unlike the warnings, which must
                // match completely.
                for (const QString& t : o.info) EXPECT_TRUE(r.info.contains(t)) << t.toStdString() << "\n" << harky_spoj(r.info).toStdString();

                // The written NC1, read back.
                const nc1::Part p = nc1::parse_text(drawing::diery::nc1_text(r, QString(), QString()));
                EXPECT_TRUE(p.warnings.isEmpty()) << harky_spoj(p.warnings).toStdString();
                const nc1::Header& hl = p.header;
                EXPECT_EQ(hl.profile_name, base::to_q(o.profil)) << hl.profile_name.toStdString();
                EXPECT_EQ(hl.type_code, base::to_q(o.kod));
                // Half of the second decimal: the table's values are rounded to two places, so an
                // exact 433.776 still passes against 433.78.
                EXPECT_NEAR(hl.length, o.dlzka, 0.005);
                EXPECT_NEAR(hl.height, o.h, 0.005);
                EXPECT_EQ(hl.quantity, oblecene ? o.pocet_oblecene : o.pocet);
                for (int k = 0; k < 4; ++k) EXPECT_NEAR(hl.angles[k], o.uhly[k], 0.005) << k;
                // The holes in the order of their place, face by face.
                std::vector<nc1::Hole> diery = p.holes;
                // Both lists are sorted by face, x and y, so the order of holes in the file does
                // not matter. The comparison is exact: y decides between two holes of a column
                // only if their x read back identical.
                std::sort(diery.begin(), diery.end(), [](const nc1::Hole& a, const nc1::Hole& b) {
                    return std::tie(a.face, a.x, a.y) < std::tie(b.face, b.x, b.y);
                });
                std::vector<DieraO> ocak = o.diery;
                std::sort(ocak.begin(), ocak.end(), [](const DieraO& a, const DieraO& b) {
                    // `make_tuple` stores the converted face names by value; `tie` could not bind
                    // to these temporaries.
                    return std::make_tuple(base::to_q(a.plocha), a.x, a.y) < std::make_tuple(base::to_q(b.plocha), b.x, b.y);
                });
                ASSERT_EQ(diery.size(), ocak.size());
                for (std::size_t k = 0; k < ocak.size(); ++k) {
                    EXPECT_EQ(diery[k].face, base::to_q(ocak[k].plocha)) << k;
                    EXPECT_NEAR(diery[k].x, ocak[k].x, 0.005) << k;
                    EXPECT_NEAR(diery[k].y, ocak[k].y, 0.005) << k;
                    EXPECT_NEAR(diery[k].diameter, ocak[k].d, 0.005) << k;
                    EXPECT_EQ(diery[k].slot, ocak[k].slot) << k;
                }
                std::vector<std::vector<double>> ka;
                for (const nc1::RawBlock& b : p.raw_blocks)
                    if (b.kind == QStringLiteral("KA"))
                        for (const QString& l : b.lines)
                            if (auto c = cisla(l); !c.empty()) ka.push_back(c);
                ASSERT_EQ(ka.size(), o.ka.size());
                for (std::size_t k = 0; k < o.ka.size(); ++k) {
                    // Guards the six reads below; further numbers in the row are accepted and
                    // ignored.
                    ASSERT_GE(ka[k].size(), 6u) << k;
                    for (int j = 0; j < 6; ++j)
                        EXPECT_NEAR(j == 4 ? std::fabs(ka[k][j]) : ka[k][j], o.ka[k][j], 0.005) << k << " " << j;
                }
                if (o.ik_v.empty()) {
                    EXPECT_TRUE(p.contours_on(u"v"_s, u"IK"_s).empty());
                } else {
                    const auto ik = p.contours_on(u"v"_s, u"IK"_s);
                    // Makes `ik[0]` valid. Only the bounding box of the first outline is measured,
                    // so its corners in between are not checked.
                    ASSERT_EQ(ik.size(), o.ik_v.size());
                    EXPECT_NEAR(ik[0]->x_min(), o.ik_v[0][0], 0.005);
                    EXPECT_NEAR(ik[0]->y_min(), o.ik_v[0][1], 0.005);
                    EXPECT_NEAR(ik[0]->x_max(), o.ik_v[0][2], 0.005);
                    EXPECT_NEAR(ik[0]->y_max(), o.ik_v[0][3], 0.005);
                }
            }
        }
    }
}

}  // namespace harky_test
