// Tekla sheets drawn from NC1 parts by the tests' sheet writer, converted by
// the drawing converter's command and held face by face against the part
// each was drawn from: the written part against every view it was read from
// (a view that draws one feature otherwise than the others is an error
// naming it), the account of the views (a view with holes that no part read
// is an error), and the sixth review's sheets: a notch in one flange, an
// angle mitred with its heel shorter, part marks not written "Pos.", slot
// marks on a section's flange, and sound parts that were refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>
#include <tuple>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/tests/dxf2nc1_beh.hpp"
#include "app/tests/dxf2nc1_harky.hpp"
#include "app/tests/dxf2nc1_objem.hpp"
#include "nc1/parser.hpp"
#include "order/tests/nc1_nahodne.hpp"
#include "order/tests/nc1_profil.hpp"
#include "order/tests/nc1_zhoda.hpp"
#include "tekla/tests/diel_harok_dwg.hpp"
#include "tekla/tests/diel_harok_nc1.hpp"
#include "tekla/tests/tekla_harok.hpp"
#include "testsupport/fixtures.hpp"

namespace dxf2nc1_pohlady_test {

namespace {

using namespace Qt::StringLiterals;
using tekla::testy::nc1_rucne;

using dxf2nc1_harky::spravy;

std::string f(double v) { return nc1harok::text_koty(v); }

using nc1profil::ak;
using nc1profil::obdlznik;
using nc1profil::Roh;

// A section's NC1 file of the section tables' sizes with the given blocks.
QString profil(const char* meno, double L, const std::string& bloky, std::array<double, 4> uhly = {0, 0, 0, 0}) {
    const auto rez = drawing::diery::prierez(QString::fromLatin1(meno));
    EXPECT_TRUE(rez) << meno;
    return nc1_rucne(meno, rez->kod.toLatin1().constData(), L, rez->h, rez->b, rez->tf, rez->tw, rez->r, uhly,
                     bloky.c_str());
}

using dxf2nc1_objem::objem;

// The part blocks and hole groups of view `vid` of sheet `ciel` replaced by
// those of the same view of sheet `zdroj` (drawn from another part): the
// view draws what the other part shows, every other view and every text of
// the sheet stays.
void prenes_pohlad(tekla::testy::Harok& ciel, tekla::testy::Harok& zdroj, const char* vid, bool s_kotami = false) {
    const QString koniec = u" - "_s + QString::fromLatin1(vid);
    if (s_kotami) {
        // The view's dimensions too: their lines and texts.
        for (dxf::entities::BlockLayout* b : ciel.v.doc().blocks().all())
            if (b->name().startsWith(u"StraightDimension-"_s) && b->name().endsWith(koniec))
                for (dxf::entities::Entity* e : b->query("*")) b->delete_entity(e);
        for (dxf::entities::BlockLayout* b : zdroj.v.doc().blocks().all()) {
            if (!b->name().startsWith(u"StraightDimension-"_s) || !b->name().endsWith(koniec)) continue;
            auto& nove = ciel.objekt("StraightDimension", vid);
            for (dxf::entities::Entity* e : b->query("*"))
                if (e->dxftype() == "LINE") {
                    const auto* l = e->as<dxf::entities::Line>();
                    ciel.v.ciara(nove, l->start().x, l->start().y, l->end().x, l->end().y);
                } else if (e->dxftype() == "TEXT") {
                    const dxf::tags::Vec3 p = dxf::tags::to_vec3(e->dxf().value("insert"));
                    ciel.v.text_na(nove, e->dxf().get_str("text"), p.x, p.y,
                                   e->dxf().has("rotation") ? e->dxf().get_double("rotation") : 0.0);
                }
        }
    }
    for (const char* typ : {"Part", "Bolt"}) {
        const QString zaciatok = QString::fromLatin1(typ) + u"-"_s;
        for (dxf::entities::BlockLayout* b : ciel.v.doc().blocks().all())
            if (b->name().startsWith(zaciatok) && b->name().endsWith(koniec))
                for (dxf::entities::Entity* e : b->query("*")) b->delete_entity(e);
        for (dxf::entities::BlockLayout* b : zdroj.v.doc().blocks().all()) {
            if (!b->name().startsWith(zaciatok) || !b->name().endsWith(koniec)) continue;
            auto& nove = ciel.objekt(typ, vid);
            for (dxf::entities::Entity* e : b->query("*")) {
                const QString lt = e->dxf().get_str("linetype");
                if (e->dxftype() == "LINE") {
                    const auto* l = e->as<dxf::entities::Line>();
                    ciel.v.ciara_typ(nove, l->start().x, l->start().y, l->end().x, l->end().y, u"0"_s,
                                     lt.isEmpty() ? u"Continuous"_s : lt);
                } else if (e->dxftype() == "ARC") {
                    const auto* a = e->as<dxf::entities::Arc>();
                    ciel.v.oblk_typ(nove, a->center().x, a->center().y, a->radius(), a->start_angle(), a->end_angle(),
                                    lt);
                } else if (e->dxftype() == "CIRCLE") {
                    const auto* c = e->as<dxf::entities::Circle>();
                    if (lt.isEmpty()) ciel.v.kruh(nove, c->center().x, c->center().y, c->radius());
                    else
                        ciel.v.kruh_typ(nove, c->center().x, c->center().y, c->radius(), lt);
                }
            }
        }
    }
}

// Each sheet of `pripady` converted; a sound one must come back as its part
// (exit 0), a case with an `chyba_pohladu` view must exit 1 with an error
// naming that view and write nothing.
struct Pripad {
    std::string nazov;
    QString nc1;
    nc1profil::Volby vo;
    // The view drawn from another part, and that part; none: the sheet as
    // drawn.
    const char* iny_pohlad = nullptr;
    QString iny_nc1{};
    // The views drawn broken between these real x; none when equal.
    double zlom_od = 0, zlom_po = 0;
    // A place the record must name (in real millimetres, across a break).
    const char* miesto = nullptr;
    // The sheet exported without hidden lines (every dashed line left out).
    bool bez_skrytych = false;
};

std::vector<dxf2nc1_harky::Vysledok> preved(const std::vector<Pripad>& pripady, const char* meno) {
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), c.vo));
        if (c.iny_pohlad) {
            tekla::testy::Harok iny = nc1profil::harok(nc1::parse_text(c.iny_nc1), c.vo);
            prenes_pohlad(harky.back(), iny, c.iny_pohlad);
        }
        if (c.zlom_po > c.zlom_od) nc1profil::zlom(harky.back(), nc1::parse_text(c.nc1), c.vo, c.zlom_od, c.zlom_po);
        if (c.bez_skrytych)
            for (dxf::entities::BlockLayout* b : harky.back().v.doc().blocks().all())
                for (dxf::entities::Entity* e : b->query("*"))
                    if (e->dxf().get_str("linetype") == u"DASHED"_s) b->delete_entity(e);
        mena << QStringLiteral("%1%2.dxf").arg(QString::fromLatin1(meno)).arg(mena.size() + 1);
    }
    return dxf2nc1_harky::preved(harky, mena);
}

nc1profil::Volby volby(double s, bool celny, bool zhora, bool zdola = false) {
    nc1profil::Volby v;
    v.s = s, v.celny = celny, v.zhora = zhora, v.zdola = zdola;
    return v;
}

// The written part is its source, turned over as a whole or not.
void ako_zdroj(const dxf2nc1_harky::Vysledok& v, const QString& zdroj) {
    EXPECT_EQ(v.kod, 0) << spravy(v);
    if (!v.diel()) {
        ADD_FAILURE() << "no file written\n" << spravy(v);
        return;
    }
    EXPECT_EQ(nc1zhoda::rozdiel_az_na_otocenie(*v.diel(), nc1::parse_text(zdroj), 0.06), "") << spravy(v);
}

// Each case's verdict: a sound sheet is its part; where one view is drawn
// from another part, the views disagree: exit 1, the record naming the view
// the written part differs from, or the view whose feature the other one
// contradicts (and the case's place, where it gives one), no file.
void posud(const std::vector<Pripad>& pripady, const std::vector<dxf2nc1_harky::Vysledok>& out) {
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Pripad& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (!c.iny_pohlad) {
            ako_zdroj(v, c.nc1);
            continue;
        }
        EXPECT_EQ(v.kod, 1) << spravy(v);
        EXPECT_TRUE(QRegularExpression(u"pohľad(?: [123][ :]|u? ukazuje|e zhora)"_s).match(v.kontrola()).hasMatch())
            << spravy(v);
        EXPECT_TRUE(v.nc1.empty()) << spravy(v);
        if (c.miesto) EXPECT_TRUE(v.kontrola().contains(QString::fromUtf8(c.miesto))) << spravy(v);
    }
}

}  // namespace

// Sheets of an IPE 300 coped at its start with a notch in its top flange's
// toe, web and flange holes (also drawn broken, as the export shortens a
// long part), of an angle mitred 30° with a hole in each leg, of an HEA 200
// notched in its bottom flange seen from below, of an RHS with holes in two
// walls, and of a channel with a web and a flange hole: as drawn each comes
// back as its part; with one feature drawn otherwise in one view only (the
// notch left out, a hole moved 40 mm or left out, the cope longer) the
// views disagree: exit 1, an error naming the view that differs (or the
// side view whose edges the other contradicts, or the view from above
// whose hole edges no circle explains), and no file (the part was written
// with or without the feature, and nothing said so). Across a break the
// record names the places in the part's own millimetres: the gap is held
// as the gap, neither a difference nor a view passed over.
TEST(ViewCheck, AFeatureDrawnOtherwiseInOneViewIsNamedWithTheView) {
    // IPE 300 × 2000: the top flange and 60 of the web coped over 150 at
    // the start, a notch 100 × 40 in the top flange's toe at 800, two web
    // holes Ø22 at 1200, two holes Ø22 in the top flange at 1600.
    const auto ipe = [](double cope, double zarez_x, double diera_x, double pasnica_x) {
        std::vector<Roh> o{{cope, 0},      {2000, 0},      {2000, 150}, {zarez_x + 100, 150}, {zarez_x + 100, 110},
                           {zarez_x, 110}, {zarez_x, 150}, {cope, 150}};
        if (zarez_x < 0) o = {{cope, 0}, {2000, 0}, {2000, 150}, {cope, 150}};
        return profil(
            "IPE300", 2000,
            ak("v", {{0, 0}, {2000, 0}, {2000, 300}, {cope, 300}, {cope, 240}, {0, 240}}) + ak("o", o) +
                ak("u", obdlznik(2000, 150)) + "BO\n  v " + f(diera_x) + " 100 22\n  v " + f(diera_x) + " 200 22\n" +
                (pasnica_x > 0 ? "BO\n  o " + f(pasnica_x) + " 40 22\n  o " + f(pasnica_x) + " 110 22\n" : ""));
    };
    const QString ipe_zdravy = ipe(150, 800, 1200, 1600);
    // L 100×10 × 1000 mitred 30° through leg v, the heel longer (leg u to
    // 1000 with the bevel through its thickness), a hole in each leg.
    const auto uholnik = [](double x_u) {
        const double t = std::tan(30 * std::numbers::pi / 180);
        return profil("L100*10", 1000,
                      ak("v", {{0, 0}, {1000, 0}, {1000 - 100 * t, 100}, {0, 100}}) +
                          ak("u", {{0, 0}, {1000, 0, -30, 10}, {1000, 100}, {0, 100}}) + "BO\n  v 300 60 18\nBO\n  u " +
                          f(x_u) + " 60 18\n",
                      {0, 30, 0, 0});
    };
    // HEA 200 × 1500, a notch 120 × 50 in the bottom flange's toe at 600.
    const auto hea = [](bool zarez) {
        return profil("HEA200", 1500,
                      ak("v", obdlznik(1500, 190)) + ak("o", obdlznik(1500, 200)) +
                          ak("u", zarez ? std::vector<Roh>{{0, 0},
                                                           {1500, 0},
                                                           {1500, 200},
                                                           {720, 200},
                                                           {720, 150},
                                                           {600, 150},
                                                           {600, 200},
                                                           {0, 200}}
                                        : obdlznik(1500, 200)) +
                          "BO\n  v 300 95 22\n");
    };
    // RHS 200×100×6 × 1500: a hole Ø18 in the front wall, two in the top
    // wall.
    const auto rhs = [](double diera_x, double horna_x) {
        return profil("RHS200*100*6", 1500,
                      ak("v", obdlznik(1500, 200)) + ak("o", obdlznik(1500, 100)) + ak("u", obdlznik(1500, 100)) +
                          ak("h", obdlznik(1500, 200)) + "BO\n  v " + f(diera_x) + " 100 18\n" +
                          (horna_x > 0 ? "BO\n  o " + f(horna_x) + " 30 18\n  o " + f(horna_x) + " 70 18\n" : ""));
    };
    const QString rhs_zdravy = rhs(400, 900);
    // UPN 160 × 1200: a web hole Ø18 at 300, a flange hole Ø13 at 800.
    const auto upn = [](double stojina_x, double pasnica_x) {
        return profil("UPN160", 1200,
                      ak("v", obdlznik(1200, 160)) + ak("o", obdlznik(1200, 65)) + ak("u", obdlznik(1200, 65)) +
                          "BO\n  v " + f(stojina_x) + " 80 18\nBO\n  o " + f(pasnica_x) + " 35 13\n");
    };
    const std::vector<Pripad> pripady = {
        {"RHS 200×100 as drawn", rhs_zdravy, volby(10, true, true)},
        {"RHS, the front wall's hole 40 further in the front view", rhs_zdravy, volby(10, true, true), "1",
         rhs(440, 900)},
        {"RHS, the top wall's holes left out of the view from above", rhs_zdravy, volby(10, true, true), "2",
         rhs(400, -1)},
        {"UPN 160 as drawn", upn(300, 800), volby(10, true, true)},
        {"UPN 160, the flange hole 40 further in the view from above", upn(300, 800), volby(10, true, true), "2",
         upn(300, 840)},
        {"UPN 160, the web hole 40 further in the front view", upn(300, 800), volby(10, true, true), "1",
         upn(340, 800)},
        {"IPE 300 as drawn", ipe_zdravy, volby(10, true, true)},
        {"IPE 300 drawn broken", ipe_zdravy, volby(10, true, true), nullptr, {}, 1250, 1550},
        {"IPE 300 broken, the flange holes 40 further in the view from above", ipe_zdravy, volby(10, true, true), "2",
         ipe(150, 800, 1200, 1640), 1250, 1550,
         "pohľad 2: diera Ø22 v pásnici o pri x 1640, bočný pohľad ju nekreslí, kreslí hrany diery Ø22 pri x 1600"},
        {"IPE 300 broken, the web holes 40 further in the front view", ipe_zdravy, volby(10, true, true), "1",
         ipe(150, 800, 1240, 1600), 1000, 1150,
         "pohľad 2 nesedí so zapísaným dielom: v kresbe hrana diery pri x 1189, y 75, zapísaný diel ju nemá"},
        {"IPE 300, the notch left out of the view from above", ipe_zdravy, volby(10, true, true), "2",
         ipe(150, -1, 1200, 1600)},
        {"IPE 300, the notch's flanks left out of the front view", ipe_zdravy, volby(10, true, true), "1",
         ipe(150, -1, 1200, 1600)},
        {"IPE 300, the web holes 40 further in the front view", ipe_zdravy, volby(10, true, true), "1",
         ipe(150, 800, 1240, 1600)},
        {"IPE 300, the flange holes left out of the view from above", ipe_zdravy, volby(10, true, true), "2",
         ipe(150, 800, 1200, -1)},
        {"IPE 300, the cope 40 longer in the front view", ipe_zdravy, volby(10, true, true), "1",
         ipe(190, 800, 1200, 1600)},
        {"L 100×10 mitred, as drawn", uholnik(600), volby(10, true, true)},
        {"L 100×10, leg u's hole 40 further in the view of leg u", uholnik(600), volby(10, true, true), "2",
         uholnik(640)},
        {"HEA 200 notched below, as drawn", hea(true), volby(10, true, false, true)},
        {"HEA 200, the notch left out of the view from below", hea(true), volby(10, true, false, true), "3",
         hea(false)},
    };
    posud(pripady, preved(pripady, "pohlad"));
}

// The check's record names the view and the places: an IPE 300 whose front
// view leaves its web hole out is read without it, and the view from above,
// which draws the hole's edges across the web, says where the written part
// lacks what it draws.
TEST(ViewCheck, TheRecordNamesTheViewAndThePlace) {
    const std::string v = ak("v", obdlznik(2000, 300)),
                      pasnice = ak("o", obdlznik(2000, 150)) + ak("u", obdlznik(2000, 150));
    const QString dve = profil("IPE300", 2000, v + pasnice + "BO\n  v 500 150 22\nBO\n  o 500 40 18\n  o 500 110 18\n");
    const QString bez = profil("IPE300", 2000, v + pasnice + "BO\n  o 500 40 18\n  o 500 110 18\n");
    const std::vector<Pripad> p2 = {{"the web hole left out of the front view", dve, volby(10, true, true), "1", bez}};
    const std::vector<dxf2nc1_harky::Vysledok> out = preved(p2, "miesto");
    EXPECT_EQ(out[0].kod, 1) << spravy(out[0]);
    EXPECT_TRUE(out[0].kontrola().contains(
        u"pohľad 2 nesedí so zapísaným dielom: v kresbe hrana diery pri x 489, y 75, zapísaný diel ju nemá; v kresbe hrana "_s
        u"diery pri x 511, y 75, zapísaný diel ju nemá — ručne"_s))
        << spravy(out[0]);
}

// A line the export draws, left out of one view of a sound sheet: the
// check's record names which line it is (the far flange's edge seen through
// a notch in the near one, a line across a flange seen edge-on at a corner
// of its outline, the other side's edge of a bevel), so that whoever reads
// it knows the drawing leaves out what an export draws. An IPE 300 with a
// notch 100 × 40 in its top flange's toe at 800, and an angle L 100×10
// mitred 30° with the heel shorter, each at 1:10 with the front view and
// the view onto the flange or the other leg (the IPE's view from above
// below the front view, its bottom edge at drawn y −45; the angle's view of
// leg u above it, at 24); the line left out is given by its drawn ends, the
// place named by hand (the bevel's other edge at 1000 − 100·tan 30°).
TEST(ViewCheck, AMissingLineIsNamedAsTheLineAnExportDraws) {
    const QString ipe =
        profil("IPE300", 2000,
               ak("v", obdlznik(2000, 300)) +
                   ak("o", {{0, 0}, {2000, 0}, {2000, 150}, {900, 150}, {900, 110}, {800, 110}, {800, 150}, {0, 150}}) +
                   ak("u", obdlznik(2000, 150)));
    const double t = std::tan(30 * std::numbers::pi / 180);
    const QString l = profil("L100*10", 1000,
                             ak("v", {{0, 0}, {1000 - 100 * t, 0}, {1000, 100}, {0, 100}}) +
                                 ak("u", {{0, 0}, {1000 - 90 * t, 0, 30, 0}, {1000 - 90 * t, 100}, {0, 100}}),
                             {0, -30, 0, 0});
    struct Bez {
        std::string nazov;
        QString nc1;
        const char* vid;
        // The drawn line left out: its ends, in either order.
        double x1, y1, x2, y2;
        const char* zaznam;
    };
    const double yl = 24, xb = (1000 - 90 * t) / 10;
    const std::vector<Bez> pripady = {
        {"the bottom flange's toe seen through the top flange's notch, left out of the view from above", ipe, "2", 80,
         -45, 90, -45,
         "pohľad 2 nesedí so zapísaným dielom: zapísaný diel má hranu pásnice u viditeľnú mimo pásnice o pri x "
         "801.2–898.8, y 150, pohľad ju nekreslí"},
        {"the line across the top flange at the notch's corner, left out of the front view", ipe, "1", 80, 28.93, 80,
         30, "zapísaný diel má čiaru cez hrúbku pásnice o pri rohu obrysu pri x 800"},
        {"the bevel's other side's edge, left out of the view of leg u", l, "2", xb - t, yl, xb - t, yl + 10,
         "zapísaný diel má hranu druhej strany úkosu ramena u pri x 942.3"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Bez& c : pripady) {
        harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), volby(10, true, true)));
        int zrusene = 0;
        for (dxf::entities::BlockLayout* b : harky.back().v.doc().blocks().all()) {
            if (!b->name().startsWith(u"Part-"_s) || !b->name().endsWith(u" - "_s + QString::fromLatin1(c.vid)))
                continue;
            for (dxf::entities::Entity* e : b->query("LINE")) {
                const auto* n = e->as<dxf::entities::Line>();
                const auto je = [](const dxf::tags::Vec3& v, double x, double y) {
                    return std::hypot(v.x - x, v.y - y) < 0.02;
                };
                if ((je(n->start(), c.x1, c.y1) && je(n->end(), c.x2, c.y2)) ||
                    (je(n->start(), c.x2, c.y2) && je(n->end(), c.x1, c.y1)))
                    b->delete_entity(e), ++zrusene;
            }
        }
        EXPECT_EQ(zrusene, 1) << c.nazov;
        mena << QStringLiteral("bez_ciary%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        EXPECT_EQ(out[i].kod, 1) << spravy(out[i]);
        EXPECT_TRUE(out[i].kontrola().contains(QString::fromUtf8(pripady[i].zaznam))) << spravy(out[i]);
    }
}

// A broken view's dimension across its break is not held by its drawn
// length, yet the view's dimensions must add up. An IPE 300 drawn broken
// over 1250…1550 whose piece 1200…1600 is stated 410 in every view is
// refused naming it; so is a generated UPE 270 (seed 7, part 26) drawn
// broken whose first dimension along its view, across the break, is stated
// 10 longer, and an angle whose only dimension along its views, across
// the break, is its whole length stated otherwise: the record names the
// dimensions across the break among which one does not fit, not only the
// residual. As stated, the IPE comes back as its part.
TEST(ViewCheck, ADimensionAcrossABreakStatedOtherwiseIsNamed) {
    const std::string v = ak("v", obdlznik(2000, 300)),
                      pasnice = ak("o", obdlznik(2000, 150)) + ak("u", obdlznik(2000, 150));
    const QString diel =
        profil("IPE300", 2000, v + pasnice + "BO\n  v 1200 150 22\nBO\n  o 1600 40 18\n  o 1600 110 18\n");
    nc1profil::Volby zmenene = volby(10, true, true);
    zmenene.text = [](const nc1profil::Text& t) {
        return t.druh == nc1profil::Druh::pozdlz && t.text == "400" ? std::string("410") : t.text;
    };
    std::vector<Pripad> p = {{"as stated", diel, volby(10, true, true)}, {"400 stated 410", diel, zmenene}};
    for (Pripad& c : p) c.zlom_od = 1250, c.zlom_po = 1550;
    const std::vector<dxf2nc1_harky::Vysledok> out = preved(p, "zlom_kota");
    ako_zdroj(out[0], diel);
    EXPECT_EQ(out[1].kod, 1) << spravy(out[1]);
    EXPECT_TRUE(out[1].nc1.empty()) << spravy(out[1]);
    EXPECT_TRUE(QRegularExpression(u"pohľad [12]: kót[ay] [^|]*\\b410\\b"_s).match(out[1].kontrola()).hasMatch())
        << spravy(out[1]);

    // An L 100 × 10 × 660 with no feature drawn broken over 165…495 at 1:25
    // whose dimensions along its views are its whole length, the front
    // view's chain of one piece stated 670: that dimension is named (the
    // residual alone was).
    const QString uholnik = profil("L100*10", 660, ak("v", obdlznik(660, 100)) + ak("u", obdlznik(660, 100)));
    nc1profil::Volby dlhsi = volby(25, true, true);
    dlhsi.text = [](const nc1profil::Text& t) {
        return t.druh == nc1profil::Druh::pozdlz && t.i == 0 ? std::string("670") : t.text;
    };
    std::vector<Pripad> l = {{"L100*10 × 660 stated 670", uholnik, dlhsi}};
    l[0].zlom_od = 165, l[0].zlom_po = 495;
    const dxf2nc1_harky::Vysledok cely = preved(l, "zlom_cela")[0];
    EXPECT_EQ(cely.kod, 1) << spravy(cely);
    EXPECT_TRUE(cely.nc1.empty()) << spravy(cely);
    EXPECT_TRUE(
        QRegularExpression(u"pohľad \\d: kóty cez prerušenie pohľadu \\([^)]*\\b670\\b[^)]*\\) sa so zvyškom nezhodujú|"
                           u"pohľad \\d: kóta 670 cez celý prerušený pohľad ≠ dĺžka dielu 660"_s)
            .match(cely.kontrola())
            .hasMatch())
        << spravy(cely);

    nc1nahodne::Diel upe = nc1nahodne::diel(7, 26);
    upe.zlom = true;
    ASSERT_TRUE(nc1nahodne::stretch_to_break(nc1::parse_text(upe.nc1), upe.vo.s)) << upe.popis;
    auto zmena = std::make_shared<std::string>();
    upe.vo.text = [zmena](const nc1profil::Text& t) {
        if (t.druh != nc1profil::Druh::pozdlz || t.i != 0) return t.text;
        *zmena = nc1harok::text_koty(std::stod(t.text) + 10);
        return *zmena;
    };
    tekla::testy::Harok h = nc1nahodne::harok(upe);
    const dxf2nc1_harky::Vysledok r = dxf2nc1_harky::preved(h, u"zlom_upe.dxf"_s);
    EXPECT_EQ(r.kod, 1) << spravy(r);
    EXPECT_TRUE(r.nc1.empty()) << spravy(r);
    EXPECT_TRUE(
        QRegularExpression(u"pohľad \\d: kóty cez prerušenie pohľadu \\([^)]*\\b"_s + QString::fromStdString(*zmena) +
                           u"\\b[^)]*\\) sa so zvyškom nezhodujú, jedna z nich nesedí — výkres si protirečí, ručne|"
                           u"pohľad \\d: kóta [\\d.]+ cez prerušenie pohľadu ≠ [\\d.]+ súčet kót [^|]*\\b"_s +
                           QString::fromStdString(*zmena) + u"\\b[^|]* — výkres si protirečí, ručne"_s)
            .match(r.kontrola())
            .hasMatch())
        << upe.popis << "\n"
        << spravy(r);
}

// A view drawn broken shows no length across its break, but its figures
// do: the overall one and the chain of pieces that spans it state the same
// length, and the overall one states the part's length in the list. An IPE
// 200 × 6000 and a plate 6000 × 200 broken over 1000…5000 at 1:15, holes
// at 100 and 5850 (chain 100 / 5750 / 150): as drawn each comes back as its
// part; with the overall figure 1, 2 or 3 mm off, or the chain's piece
// across the break 1 mm off, each is refused naming the changed figure and
// the one it contradicts (the overall 1 or 2 mm off passed with a warning
// and a hole 0.7 mm from its place).
TEST(ViewCheck, AnOverallFigureAcrossABreakIsHeldAgainstItsChainAndTheLength) {
    const std::string diery = "BO\n  v 100 100 18\n  v 5850 100 22\n";
    const QString ipe =
        profil("IPE200", 6000,
               ak("v", obdlznik(6000, 200)) + ak("o", obdlznik(6000, 100)) + ak("u", obdlznik(6000, 100)) + diery);
    const QString plech = nc1_rucne("PL10*200", "B", 6000, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                    (ak("v", obdlznik(6000, 200)) + diery).c_str());
    struct Zmena {
        const char* nazov;
        const char* z;
        const char* na;
        // What the record must name: the changed figure and the other.
        const char* vzor;
    } zmeny[] = {
        {"as drawn", nullptr, nullptr, nullptr},
        {"overall 6002", "6000", "6002", "kóta 6002 cez [^|]*(6000 súčet kót 100 \\+ 5750 \\+ 150|dĺžka dielu 6000)"},
        {"overall 6001", "6000", "6001", "kóta 6001 cez [^|]*(6000 súčet kót 100 \\+ 5750 \\+ 150|dĺžka dielu 6000)"},
        {"overall 5999", "6000", "5999", "kóta 5999 cez [^|]*(6000 súčet kót 100 \\+ 5750 \\+ 150|dĺžka dielu 6000)"},
        {"overall 6003", "6000", "6003", "kóta 6003 cez [^|]*(6000 súčet kót 100 \\+ 5750 \\+ 150|dĺžka dielu 6000)"},
        {"piece 5751", "5750", "5751", "kóta 6000 cez prerušenie pohľadu ≠ 6001 súčet kót 100 \\+ 5751 \\+ 150"},
    };
    for (const auto& [meno, nc1] : {std::pair{"IPE200", ipe}, std::pair{"PL10*200", plech}}) {
        std::vector<Pripad> p;
        for (const Zmena& z : zmeny) {
            nc1profil::Volby vo = volby(15, true, std::string(meno) == "IPE200");
            if (z.z) {
                const std::string od = z.z, na = z.na;
                vo.text = [od, na](const nc1profil::Text& t) {
                    return t.druh == nc1profil::Druh::pozdlz && t.text == od ? na : t.text;
                };
            }
            p.push_back({std::string(meno) + " " + z.nazov, nc1, vo});
            p.back().zlom_od = 1000, p.back().zlom_po = 5000;
        }
        const std::vector<dxf2nc1_harky::Vysledok> out = preved(p, "zlom_celok");
        for (std::size_t i = 0; i < std::size(zmeny); ++i) {
            SCOPED_TRACE(p[i].nazov);
            if (!zmeny[i].vzor) {
                ako_zdroj(out[i], nc1);
                continue;
            }
            EXPECT_EQ(out[i].kod, 1) << spravy(out[i]);
            EXPECT_TRUE(out[i].nc1.empty()) << spravy(out[i]);
            EXPECT_TRUE(QRegularExpression(QString::fromUtf8(zmeny[i].vzor)).match(out[i].kontrola()).hasMatch())
                << spravy(out[i]);
        }
    }
}

// A whole figure 1 mm off the span an export draws exactly states the
// part twice, at 1:50 as at 1:25: a PL15 × 800 × 3000 with four holes
// (chain along 225 / 1275 / 1275 / 225), its width written 801, its length
// 3001 or its first piece of the chain 226, was written at 1:50 from the
// drawing with exit 0 (the width with no word). Each is refused naming the
// figure and the drawn span; as drawn each scale comes back as its part.
TEST(ViewCheck, AWholeFigureOneMillimetreOffAnExactSpanIsRefusedAtEveryScale) {
    const QString plech = nc1_rucne(
        "PL15*800", "B", 3000, 800, 15, 15, 15, 0, {0, 0, 0, 0},
        (ak("v", obdlznik(3000, 800)) + "BO\n  v 225 225 39\n  v 1500 400 39\n  v 2775 225 39\n" + "  v 2775 575 39\n")
            .c_str());
    struct Zmena {
        const char* nazov;
        nc1profil::Druh druh;
        const char* z;
        const char* na;
        const char* vzor;
    };
    const Zmena zmeny[] = {
        {"as drawn", nc1profil::Druh::pozdlz, nullptr, nullptr, nullptr},
        {"width 801", nc1profil::Druh::napriec, "800", "801", "kóta 801 naprieč dielu ≠ 800 v kresbe"},
        {"length 3001", nc1profil::Druh::pozdlz, "3000", "3001", "kóta 3001 pozdĺž dielu ≠ 3000 v kresbe"},
        {"chain piece 226", nc1profil::Druh::pozdlz, "225", "226", "kóta 226 pozdĺž dielu ≠ 225 v kresbe"},
    };
    std::vector<Pripad> p;
    for (const double s : {25.0, 40.0, 50.0})
        for (const Zmena& z : zmeny) {
            nc1profil::Volby vo = volby(s, true, false);
            if (z.z) {
                const nc1profil::Druh druh = z.druh;
                const std::string od = z.z, na = z.na;
                auto prvy = std::make_shared<bool>(true);
                vo.text = [druh, od, na, prvy](const nc1profil::Text& t) {
                    if (t.druh != druh || t.text != od || !*prvy) return t.text;
                    *prvy = false;
                    return na;
                };
            }
            p.push_back({"1:" + f(s) + " " + z.nazov, plech, vo});
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = preved(p, "cela_kota");
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(p[i].nazov);
        const Zmena& z = zmeny[i % std::size(zmeny)];
        if (!z.vzor) {
            ako_zdroj(out[i], plech);
            continue;
        }
        EXPECT_EQ(out[i].kod, 1) << spravy(out[i]);
        EXPECT_TRUE(out[i].nc1.empty()) << spravy(out[i]);
        EXPECT_TRUE(out[i].kontrola().contains(QString::fromUtf8(z.vzor))) << spravy(out[i]);
    }
}

// A hole mark stating what no NC1 hole carries: a PL15 × 200 × 400 with two
// holes marked "2xØ26/Ø40x10 counterbore", "⌴Ø40 ↧10", "Flachsenkung",
// "c'bore", or "2xM16" at Ø14 holes and "2x M20" at Ø17.5 (a tap drill, the
// thread unstated) or "2xM16" at Ø22 (another bolt's hole), was written as
// two plain holes with exit 0 and no word.
// Each is refused naming the mark's word, sign or size; "2xØ26" at Ø26 and
// "2xM16" at Ø18 come back as their part. A bolt mark written with no blank
// ("2xM20") in a view that carries no part mark, the heading stating the
// part, was taken for a part mark the sheet does not read and the part
// refused for it; it is read as the bolts of its holes.
TEST(HoleMarks, AMarkStatingWhatNoNc1HoleCarriesIsNamed) {
    const struct {
        double d;
        const char* znacka;
        const char* vzor;               // none: the sheet is sound
        bool bez_znacky_dielu = false;  // the view carries the hole mark alone
    } pripady[] = {
        {26, "2xØ26", nullptr},
        {18, "2xM16", nullptr},
        {26, "2xØ26/Ø40x10 counterbore", "značka dier „2xØ26/Ø40x10 counterbore“ uvádza „counterbore“"},
        {26, "2x Ø26 Counterbore Ø40 depth 10", "uvádza „Counterbore“"},
        {26, "2x Ø26 ⌴Ø40 ↧10", "značka dier „2x Ø26 ⌴Ø40 ↧10“ uvádza „⌴“"},
        {26, "2x Ø26 ↧10", "uvádza „↧“"},
        {26, "2xØ26 Flachsenkung Ø40x10", "uvádza „Flachsenkung“"},
        {26, "2x Ø26 c'bore Ø40x10", "uvádza „c'bore“"},
        {14, "2xM16", "značka „2xM16“ pri diere Ø14 — skrutka M16 dierou neprejde"},
        {17.5, "2x M20", "značka „2x M20“ pri diere Ø17.5 — skrutka M20 dierou neprejde"},
        // A bolt's hole is its clearance hole, of EN 1090-2 or the size + 2
        // mm: "2xM12" at Ø14 is sound, "2xM16" at Ø22 another bolt's hole.
        {14, "2xM12", nullptr},
        {22, "2xM16", "značka „2xM16“ pri diere Ø22 — diera pre skrutku M16 je Ø18"},
        {22, "2xM20", nullptr, true},
        {18, "2XM16", nullptr, true},
        {13, "2×M12", nullptr, true},
        {26, "2xM20", "značka „2xM20“ pri diere Ø26 — diera pre skrutku M20 je Ø22", true},
        {18, "2xM20", "značka „2xM20“ pri diere Ø18 — skrutka M20 dierou neprejde", true},
    };
    std::vector<Pripad> p;
    std::vector<QString> nc1;
    for (const auto& c : pripady) {
        nc1.push_back(nc1_rucne(
            "PL15*200", "B", 400, 200, 15, 15, 15, 0, {0, 0, 0, 0},
            (ak("v", obdlznik(400, 200)) + "BO\n  v 100 110 " + f(c.d) + "\n  v 300 110 " + f(c.d) + "\n").c_str()));
        nc1profil::Volby vo = volby(5, true, false);
        vo.znacky.push_back({"v", c.d, c.znacka});
        vo.bez_znacky_dielu = c.bez_znacky_dielu;
        p.push_back(
            {std::string(c.znacka) + " at Ø" + f(c.d) + (c.bez_znacky_dielu ? ", no part mark" : ""), nc1.back(), vo});
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = preved(p, "znacka");
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(p[i].nazov);
        if (!pripady[i].vzor) {
            ako_zdroj(out[i], nc1[i]);
            continue;
        }
        EXPECT_EQ(out[i].kod, 1) << spravy(out[i]);
        EXPECT_TRUE(out[i].nc1.empty()) << spravy(out[i]);
        EXPECT_TRUE(out[i].kontrola().contains(QString::fromUtf8(pripady[i].vzor))) << spravy(out[i]);
    }
}

// A second ring of circles round holes that no mark explains (a
// counterbore, or a washer drawn round the hole): a PL15 × 200 × 400 whose
// two Ø26 holes each carry a Ø40 ring, or whose one Ø18 hole of two
// carries a Ø30 ring, in the holes' bolt group, directly and through DWG,
// was written with plain holes and exit 0, the ring dropped as the same
// hole. It is refused naming the place and both diameters.
TEST(HoleMarks, ASecondRingRoundAHoleNoMarkExplainsIsNamed) {
    const struct {
        double d, D;
        bool obe;  // a ring round each hole; else round the first only
        const char* vzor;
    } pripady[] = {
        {26, 40, true, "plocha v, x 100, y 110: Ø26 a Ø40; plocha v, x 300, y 110: Ø26 a Ø40"},
        {18, 30, false, "plocha v, x 100, y 110: Ø18 a Ø30 —"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    for (const auto& c : pripady)
        for (const bool dwg : {false, true}) {
            const QString nc1 = nc1_rucne(
                "PL15*200", "B", 400, 200, 15, 15, 15, 0, {0, 0, 0, 0},
                (ak("v", obdlznik(400, 200)) + "BO\n  v 100 110 " + f(c.d) + "\n  v 300 110 " + f(c.d) + "\n").c_str());
            tekla::testy::Harok h = nc1profil::harok(nc1::parse_text(nc1), volby(5, true, false));
            // The ring round each circle of the holes' group, about its centre.
            for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all()) {
                if (!b->name().startsWith(u"Bolt-"_s)) continue;
                std::vector<std::array<double, 2>> stredy;
                for (dxf::entities::Entity* e : b->query("CIRCLE")) {
                    const dxf::tags::Vec3 m = e->dxf().get_vec3("center");
                    stredy.push_back({m.x, m.y});
                }
                std::sort(stredy.begin(), stredy.end());
                for (std::size_t i = 0; i < stredy.size() && (c.obe || i == 0); ++i)
                    h.v.kruh(*b, stredy[i][0], stredy[i][1], c.D / 2 / 5);
            }
            if (dwg) tekla::testy::na_dwg(h);
            harky.push_back(std::move(h));
            nazvy.push_back("Ø" + f(c.D) + " round Ø" + f(c.d) + (c.obe ? ", both holes" : ", one hole") +
                            (dwg ? ", DWG" : ""));
            mena << QStringLiteral("prstenec%1.dxf").arg(mena.size() + 1);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        EXPECT_EQ(out[i].kod, 1) << spravy(out[i]);
        EXPECT_TRUE(out[i].nc1.empty()) << spravy(out[i]);
        EXPECT_TRUE(out[i].kontrola().contains(u"sústredné kružnice na jednom mieste bez značky zahĺbenia: "_s +
                                               QString::fromUtf8(pripady[i / 2].vzor)))
            << spravy(out[i]);
    }
}

namespace {

// The face view (view 1) of a PL 10 × 200 × 600 with holes Ø18 at (100,
// 50) and (500, 150) at 1:s, dimensioned along and across, its part mark
// stating `profil`.
void celny_pl600(tekla::testy::Harok& h, double s, const char* profil) {
    const double L = 600 / s, W = 200 / s;
    h.diel("1").obdlznik(0, 0, L, W);
    h.diery("1", {{100 / s, 50 / s}, {500 / s, 150 / s}}, 18 / s);
    h.kota_vod("1", 0, 100 / s, W + 5, "100");
    h.kota_vod("1", 100 / s, 500 / s, W + 5, "400");
    h.kota_vod("1", 500 / s, L, W + 5, "100");
    h.kota_vod("1", 0, L, W + 10, "600");
    h.kota_zvi("1", 0, 50 / s, -5, "50");
    h.kota_zvi("1", 50 / s, 150 / s, -5, "100");
    h.kota_zvi("1", 150 / s, W, -5, "50");
    h.kota_zvi("1", 0, W, -10, "200");
    h.znacka("1", (std::string(profil) + " ... 600 Pos. P1").c_str(), L / 2, W / 2);
}

}  // namespace

namespace {

// The face view of celny_pl600 with each dimension block holding one
// DIMENSION entity instead of the export's lines and text: its text `text`
// ("<>" the span measured times the style's factor, which is the scale),
// the along chain written as ordinate dimensions from the left end where
// `poradnice`; `zmena` replaces the text of the dimension whose measured
// figure it names ("600" the overall one, "400" the chain's middle piece).
void celny_pl600_dimenzie(tekla::testy::Harok& h, double s, bool poradnice, const char* text,
                          const char* zmena_z = nullptr, const char* zmena_na = nullptr) {
    const double L = 600 / s, W = 200 / s;
    h.diel("1").obdlznik(0, 0, L, W);
    h.diery("1", {{100 / s, 50 / s}, {500 / s, 150 / s}}, 18 / s);
    const std::vector<std::pair<std::string, dxf::tags::Value>> styl{{"dimlfac", dxf::tags::Value(s)}};
    const auto t = [&](double mm) { return QString::fromUtf8(zmena_z && f(mm) == zmena_z ? zmena_na : text); };
    const auto vod = [&](double xa, double xb, double y) {
        h.v.kota(h.objekt("StraightDimension", "1"), {(xa + xb) / 2, y, 0}, {xa, 0, 0}, {xb, 0, 0}, 0.0,
                 t((xb - xa) * s), styl);
    };
    const auto zvi = [&](double ya, double yb, double x) {
        h.v.kota(h.objekt("StraightDimension", "1"), {x, (ya + yb) / 2, 0}, {0, ya, 0}, {0, yb, 0}, 90.0,
                 t((yb - ya) * s), styl);
    };
    if (poradnice) {
        // Each feature's place from the left end: its origin, the feature
        // and the end of its leader.
        for (const double x : {100 / s, 500 / s}) {
            dxf::entities::Dimension* d =
                h.v.kota(h.objekt("StraightDimension", "1"), {0, 0, 0}, {0, 0, 0}, {x, 0, 0}, 0.0, t(x * s), styl);
            d->dxf().set("dimtype", dxf::tags::Value(6LL | 64LL));
            d->dxf().set("defpoint", dxf::tags::Value(dxf::tags::Vec3{0, 0, 0}));
            d->dxf().set("defpoint2", dxf::tags::Value(dxf::tags::Vec3{x, 0, 0}));
            d->dxf().set("defpoint3", dxf::tags::Value(dxf::tags::Vec3{x, W + 5, 0}));
        }
    } else {
        vod(0, 100 / s, W + 5);
        vod(100 / s, 500 / s, W + 5);
        vod(500 / s, L, W + 5);
    }
    vod(0, L, W + 10);
    zvi(0, 50 / s, -5);
    zvi(50 / s, 150 / s, -5);
    zvi(150 / s, W, -5);
    zvi(0, W, -10);
    h.znacka("1", "PL10*200 ... 600 Pos. P1", L / 2, W / 2);
}

}  // namespace

// A sheet whose dimension blocks each hold a DIMENSION entity (the span
// measured through the style's factor, the scale; an override of its own;
// a reference or approximate figure; the chain along as ordinate
// dimensions), at 1:5 and 1:10, directly and through the export to DWG:
// its DIMENSIONs were never read as dimensions, so a stated 601 over the
// drawn 600 was written as 600 with exit 0, and every hole of a sound
// sheet was noted as measured off the drawing, not placed by a dimension.
// Each DIMENSION states its figure as the export's own dimension text
// does: a sound sheet comes back as its part with no such note, a figure
// 1 mm off the drawing is refused naming it.
TEST(ViewCheck, ADimensionEntityStatesItsFigureAsTheExportsDimensionDoes) {
    const QString plech = nc1_rucne("PL10*200", "B", 600, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                    (ak("v", obdlznik(600, 200)) + "BO\n  v 100 50 18\n  v 500 150 18\n").c_str());
    struct Pripad {
        const char* nazov;
        bool poradnice;
        const char* text;
        const char *z, *na;  // the figure stated otherwise, or none
        const char* chyba;   // what the record names, or none (sound)
    };
    const Pripad pripady[] = {
        {"measured", false, "<>", nullptr, nullptr, nullptr},
        {"measured, the overall one in brackets", false, "<>", "600", "(600)", nullptr},
        {"measured, the overall one approximate", false, "<>", "600", "~600", nullptr},
        {"measured with a prefix", false, "L=<>", nullptr, nullptr, nullptr},
        {"measured with a one-sided tolerance", false, "<> +1/-0", nullptr, nullptr, nullptr},
        {"measured, the overall one with a one-sided tolerance", false, "<>", "600", "<>-0.5+1", nullptr},
        {"stated, as measured", false, "<>", "400", "400", nullptr},
        {"ordinate", true, "<>", nullptr, nullptr, nullptr},
        {"the overall one stated 601", false, "<>", "600", "601", "kóta 601 pozdĺž dielu ≠ 600 v kresbe"},
        {"the chain's middle stated 401", false, "<>", "400", "401", "401"},
        {"ordinate, the far hole stated 501", true, "<>", "500", "501", "501"},
        {"the overall one across stated 201", false, "<>", "200", "201", "201"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    std::vector<const char*> chyby;
    for (const Pripad& c : pripady)
        for (const double s : {5.0, 10.0})
            for (const bool dwg : {false, true}) {
                tekla::testy::Harok h;
                celny_pl600_dimenzie(h, s, c.poradnice, c.text, c.z, c.na);
                tekla::testy::list_dielu(h, "P1", "PL10*200", "600", f(s).c_str(), 300 / s, 200 / s + 30);
                if (dwg) tekla::testy::na_dwg(h);
                harky.push_back(std::move(h));
                mena << QStringLiteral("dimenzie%1.dxf").arg(mena.size() + 1);
                nazvy.push_back(std::string(c.nazov) + " at 1:" + f(s) + (dwg ? ", DWG" : ""));
                chyby.push_back(c.chyba);
            }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        if (!chyby[i]) {
            ako_zdroj(out[i], plech);
            EXPECT_FALSE((out[i].info() + out[i].varovania()).contains(u"nie z kóty"_s)) << spravy(out[i]);
            EXPECT_EQ(dxf2nc1_harky::pomenovane_navyse(out[i]).toStdString(), "");
            continue;
        }
        EXPECT_EQ(out[i].kod, 1) << spravy(out[i]);
        EXPECT_TRUE(out[i].nc1.empty()) << spravy(out[i]);
        EXPECT_TRUE(out[i].kontrola().contains(QString::fromUtf8(chyby[i]))) << spravy(out[i]);
    }
}

// A hole's edges in a plate's edge view are held as its place in the face
// view is: a PL 10 × 200 × 600 with holes Ø18 at x 100 and 500, its edge
// view under the face view drawing each hole's hidden edges across the
// thickness, at 1:5, 1:10 and 1:20. With one hole's edges drawn 1 mm along
// (92 and 110 for the hole at 100, its edges at 91 and 109) the sheet was
// written with exit 0 (the edges were held to 1.1 to 1.4 mm); it is refused
// naming the drawn edge and the written hole. Drawn 0.3 mm along (a place
// the sheet's whole-millimetre figures round to) it comes back as its part.
TEST(ViewCheck, AHolesEdgesInAnEdgeViewAreHeldToTheFaceViewsHole) {
    const QString plech = nc1_rucne("PL10*200", "B", 600, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                    (ak("v", obdlznik(600, 200)) + "BO\n  v 100 50 18\n  v 500 150 18\n").c_str());
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    std::vector<double> posuny;
    for (const double s : {5.0, 10.0, 20.0})
        for (const double posun : {0.0, 0.3, 1.0, -1.0}) {
            tekla::testy::Harok h;
            const double L = 600 / s, W = 200 / s, t = 10 / s, e = -W - 20;
            celny_pl600(h, s, "PL10*200");
            h.diel("2").obdlznik(0, e, L, e + t);
            h.kota_zvi("2", e, e + t, -5, "10");
            auto& b = h.objekt("Bolt", "2");
            for (const double x : {100.0, 500.0})
                for (const double hrana : {x - 9, x + 9}) {
                    const double xd = (hrana + (x == 100.0 ? posun : 0.0)) / s;
                    h.v.ciara_typ(b, xd, e, xd, e + t, u"0"_s, u"DASHED"_s);
                }
            tekla::testy::list_dielu(h, "P1", "PL10*200", "600", f(s).c_str(), L / 2, W + 30);
            harky.push_back(std::move(h));
            mena << QStringLiteral("hrany%1.dxf").arg(mena.size() + 1);
            nazvy.push_back("1:" + f(s) + ", the first hole's edges " + f(posun) + " mm along");
            posuny.push_back(posun);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        if (std::fabs(posuny[i]) < 0.5) {
            ako_zdroj(out[i], plech);
            continue;
        }
        EXPECT_EQ(out[i].kod, 1) << spravy(out[i]);
        EXPECT_TRUE(out[i].nc1.empty()) << spravy(out[i]);
        const QString hrana = posuny[i] > 0 ? u"92"_s : u"90"_s;
        EXPECT_TRUE(
            out[i].kontrola().contains(u"pohľad 2 nesedí so zapísaným dielom: v kresbe hrana diery pri x "_s + hrana))
            << spravy(out[i]);
        EXPECT_TRUE(out[i].kontrola().contains(u"zapísaná diera Ø18 pri x 100 má hranu pri x 91"_s)) << spravy(out[i]);
    }
}

// A plate PL10 × 300 × 900 at 1:10 with a D-shaped cut-out (a half circle
// R40 over its chord, drawn as one arc or as two quarters meeting at its
// top) and an obround one (two half circles R25 joined by lines), drawn
// whole or broken between them (its break symbol a block of its own, as
// the sheet writer draws every break), directly and through the export to
// DWG: each comes back as its file. The half circle in two quarters was no
// window's edge (their joint meets no line) and a broken view's symbol
// block counted as a second part, whose windows are not read: both were
// refused, "oblúk v obryse mimo koncov dielu".
TEST(PlateCutOuts, ACutOutsArcInPiecesOrABrokenViewIsItsCutOut) {
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    std::vector<QString> zdroje;
    for (const bool stvrtiny : {false, true})
        for (const bool zlom : {false, true})
            for (const bool dwg : {false, true}) {
                const std::string d = stvrtiny ? "  v 300 100 -40\n  v 340 140 -40\n  v 380 100 0\n  v 300 100 0\n"
                                               : "  v 300 100 -40\n  v 380 100 0\n  v 300 100 0\n";
                const QString plech =
                    nc1_rucne("PL10*300", "B", 900, 300, 10, 10, 10, 0, {0, 0, 0, 0},
                              (ak("v", obdlznik(900, 300)) + "IK\n" + d +
                               "IK\n  v 590 75 0\n  v 690 75 25\n  v 690 125 0\n  v 590 125 25\n  v 590 75 0\n" +
                               "BO\n  v 100 150 18\n  v 820 150 18\n")
                                  .c_str());
                const nc1::Part p = nc1::parse_text(plech);
                nc1profil::Volby vo;
                vo.s = 10;
                tekla::testy::Harok h = nc1profil::harok(p, vo);
                if (zlom) nc1profil::zlom(h, p, vo, 430, 510);
                if (dwg) tekla::testy::na_dwg(h);
                harky.push_back(std::move(h));
                zdroje.push_back(plech);
                mena << QStringLiteral("vyrezy%1.dxf").arg(mena.size() + 1);
                nazvy.push_back(std::string(stvrtiny ? "the half circle in two quarters" : "the half circle whole") +
                                (zlom ? ", broken" : "") + (dwg ? ", through DWG" : ""));
            }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        ako_zdroj(out[i], zdroje[i]);
    }
}

// A plate's edge view dimensioned across its thickness states the
// thickness: a PL 10 × 200 × 600 with its edge view below the face view at
// 1:5, 1:9 and 1:10, the edge view's figure 10 written 11 or 12, was
// written from the section with exit 0 and no word; it is refused naming
// the figure and the section's thickness. With the edge view's length
// dimensioned as well, at 1:9 (a scale off the standard row) its two
// figures pooled moved the view off the sheet's scale: its length no
// longer the part's, it was set aside with a warning and its thickness
// figure held against nothing (exit 0). As drawn it comes back as its part.
TEST(ViewCheck, AnEdgeViewsThicknessFigureIsHeldAgainstTheSection) {
    using tekla::testy::nc1_rucne;
    const QString plech = nc1_rucne("PL10*200", "B", 600, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                    (ak("v", obdlznik(600, 200)) + "BO\n  v 100 50 18\n  v 500 150 18\n").c_str());
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    for (const double s : {5.0, 9.0, 10.0})
        for (const bool s_dlzkou : {false, true})
            for (const char* hrubka : {"10", "11", "12"}) {
                tekla::testy::Harok h;
                const double L = 600 / s, W = 200 / s, t = 10 / s, e = -W - 20;
                celny_pl600(h, s, "PL10*200");
                // The edge view under the face view, its thickness dimensioned.
                h.diel("2").obdlznik(0, e, L, e + t);
                h.kota_zvi("2", e, e + t, -5, hrubka);
                if (s_dlzkou) h.kota_vod("2", 0, L, e - 8, "600");
                tekla::testy::list_dielu(h, "P1", "PL10*200", "600", f(s).c_str(), L / 2, W + 30);
                harky.push_back(std::move(h));
                mena << QStringLiteral("hrubka%1.dxf").arg(mena.size() + 1);
                nazvy.push_back("1:" + f(s) + (s_dlzkou ? " with its length" : "") + " thickness " + hrubka);
            }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        if (i % 3 == 0) {
            ako_zdroj(out[i], plech);
            continue;
        }
        EXPECT_EQ(out[i].kod, 1) << spravy(out[i]);
        EXPECT_TRUE(out[i].nc1.empty()) << spravy(out[i]);
        EXPECT_TRUE(out[i].kontrola().contains(u"pohľad 2: kóta hrúbky "_s + QString::number(10 + int(i % 3)) +
                                               u" ≠ hrúbka prierezu 10 (v kresbe 10)"_s))
            << spravy(out[i]);
    }
}

// Every view of a plate answers for its figures: a PL 10 × 200 × 600 drawn
// at 1:5 and 1:10 with its edge view under the face view (its length and
// thickness dimensioned) and a section A-A beside it (its width and
// thickness dimensioned). One figure of the edge view or of the section
// written otherwise than the outline it spans (length 601, width 201,
// thickness 12) was written from the face view with exit 0 and no word,
// and the list's section PL10*201 over the width drawn and dimensioned 200
// with a note (its NC1 header PL10x201 over a height of 200); each is
// refused naming the figure and the drawn size. As drawn the sheet comes
// back as its part.
TEST(ViewCheck, AFigureOfAnEdgeViewASectionOrTheListIsHeldAgainstTheDrawing) {
    const QString plech = nc1_rucne("PL10*200", "B", 600, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                    (ak("v", obdlznik(600, 200)) + "BO\n  v 100 50 18\n  v 500 150 18\n").c_str());
    struct Figury {
        const char* nazov;
        const char *dlzka_hrany, *sirka_rezu, *hrubka_rezu, *profil;
        const char* vzor;  // none: sound
    };
    const std::vector<Figury> pripady = {
        {"as drawn", "600", "200", "10", "PL10*200", nullptr},
        {"edge view length", "601", "200", "10", "PL10*200", "pohľad 2: kóta 601 ≠ 600 v kresbe (o 1 mm)"},
        {"section width", "600", "201", "10", "PL10*200", "pohľad 3: kóta 201 ≠ 200 v kresbe (o 1 mm)"},
        {"section thickness", "600", "200", "12", "PL10*200", "pohľad 3: kóta 12 ≠ 10 v kresbe (o 2 mm)"},
        {"list width", "600", "200", "10", "PL10*201",
         "šírka plechu 200 v kresbe a kótach ≠ 201 v profile „PL10*201“ (o 1 mm)"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    std::vector<std::string> nazvy;
    std::vector<const char*> vzory;
    for (const double s : {5.0, 10.0})
        for (const Figury& c : pripady) {
            tekla::testy::Harok h;
            const double L = 600 / s, W = 200 / s, t = 10 / s, e = -W - 20, x3 = L + 40;
            celny_pl600(h, s, c.profil);
            // The edge view under the face view.
            h.diel("2").obdlznik(0, e, L, e + t);
            h.kota_vod("2", 0, L, e - 5, c.dlzka_hrany);
            h.kota_zvi("2", e, e + t, L + 5, "10");
            // The section A-A beside it.
            h.diel("3").obdlznik(x3, 0, x3 + t, W);
            h.kota_zvi("3", 0, W, x3 - 5, c.sirka_rezu);
            h.kota_vod("3", x3, x3 + t, W + 5, c.hrubka_rezu);
            h.v.text_na(h.objekt("Text", "3"), u"A-A"_s, x3, W + 15);
            tekla::testy::list_dielu(h, "P1", c.profil, "600", s == 5.0 ? "5" : "10", L / 2, W + 30);
            harky.push_back(std::move(h));
            mena << QStringLiteral("figury%1.dxf").arg(mena.size() + 1);
            nazvy.push_back("1:" + f(s) + " " + c.nazov);
            vzory.push_back(c.vzor);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(nazvy[i]);
        if (!vzory[i]) {
            ako_zdroj(out[i], plech);
            continue;
        }
        EXPECT_EQ(out[i].kod, 1) << spravy(out[i]);
        EXPECT_TRUE(out[i].nc1.empty()) << spravy(out[i]);
        EXPECT_TRUE(out[i].kontrola().contains(QString::fromUtf8(vzory[i]))) << spravy(out[i]);
    }
}

// A detail view at a scale of its own: the PL 10 × 200 × 600 at 1:10 with
// a detail of one hole's corner (the corner's two edges, the hole, its two
// figures from the edges) titled with its scale. Drawn at that scale and
// agreeing with the face view, the sheet comes back as its part, directly
// and through DWG, with a note naming the hole the detail shows (it was
// refused as a view no reading took). A detail that states a figure or a
// diameter otherwise than the face view, or whose title states a scale it
// is not drawn at, is refused naming both figures.
TEST(ViewAccount, ADetailAtItsStatedScaleIsHeldAgainstThePart) {
    const QString plech = nc1_rucne("PL10*200", "B", 600, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                    (ak("v", obdlznik(600, 200)) + "BO\n  v 100 50 18\n  v 500 150 18\n").c_str());
    struct Detail {
        const char* nazov;
        const char* nadpis;
        double d;                // the scale it is drawn at
        bool vzdialeny;          // the far corner's hole (500, 150), else the near one's (100, 50)
        double ex, ey, priemer;  // the hole drawn: its distances from the corner's edges
        const char *kx, *ky;     // the figures of those distances
        bool dwg;
        bool zdravy;
        const char* vzor;  // sound: the note; else the error
    };
    const std::vector<Detail> pripady = {
        {"near corner 1:4", "DETAIL B 1:4", 4, false, 100, 50, 18, "100", "50", false, true,
         "pohľad 2: detail „DETAIL B 1:4“ v mierke 1:4 súhlasí s dielom (diera Ø18 pri x 100, y 50)"},
        {"far corner 1:2", "DETAIL C 1:2", 2, true, 100, 50, 18, "100", "50", false, true,
         "pohľad 2: detail „DETAIL C 1:2“ v mierke 1:2 súhlasí s dielom (diera Ø18 pri x 500, y 150)"},
        {"near corner 1:4 through DWG", "DETAIL B 1:4", 4, false, 100, 50, 18, "100", "50", true, true,
         "detail „DETAIL B 1:4“ v mierke 1:4 súhlasí s dielom (diera Ø18 pri x 100, y 50)"},
        {"figure along", "DETAIL B 1:4", 4, false, 120, 50, 18, "120", "50", false, false,
         "pohľad 2: detail „DETAIL B 1:4“ v mierke 1:4 nesedí s dielom: kóta 120 detailu, v diele 100"},
        {"figure across", "DETAIL B 1:4", 4, false, 100, 60, 18, "100", "60", false, false,
         "kóta 60 detailu, v diele 50"},
        {"far corner figure", "DETAIL C 1:2", 2, true, 90, 50, 18, "90", "50", false, false,
         "kóta 90 detailu, v diele 100"},
        {"diameter", "DETAIL B 1:4", 4, false, 100, 50, 22, "100", "50", false, false,
         "detail „DETAIL B 1:4“ v mierke 1:4 nesedí s dielom: diera Ø22 detailu — diel v pohľadoch má diery Ø18"},
        {"title scale", "DETAIL B 1:5", 4, false, 100, 50, 18, "100", "50", false, false,
         "pohľad 2: kóta 100 ≠ 125 v kresbe (o 25 mm)"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Detail& c : pripady) {
        tekla::testy::Harok h;
        const double s = 10, L = 600 / s, W = 200 / s, d = c.d, x2 = 0, y2 = -80;
        celny_pl600(h, s, "PL10*200");
        // The corner (x2, y2) and its edges along and across the plate, the
        // far corner's drawn leftwards and downwards.
        const double sx = c.vzdialeny ? -1 : 1, sy = c.vzdialeny ? -1 : 1;
        const double hx = x2 + sx * c.ex / d, hy = y2 + sy * c.ey / d;
        h.diel("2").ciara(x2, y2, x2 + sx * 200 / d, y2).ciara(x2, y2, x2, y2 + sy * 100 / d);
        h.diery("2", {{hx, hy}}, c.priemer / d);
        h.kota_vod("2", std::min(x2, hx), std::max(x2, hx), y2 - sy * 5, c.kx);
        h.kota_zvi("2", std::min(y2, hy), std::max(y2, hy), x2 - sx * 5, c.ky);
        h.v.text_na(h.objekt("Text", "2"), QString::fromUtf8(c.nadpis), x2 - 30, y2 + 100 / d + 5);
        tekla::testy::list_dielu(h, "P1", "PL10*200", "600", "10", L / 2, W + 30);
        if (c.dwg)
            teklatest::na_anonymne(h.v.doc(), {{u"Part"_s, "Položka"},
                                               {u"Bolt"_s, "Šroub"},
                                               {u"StraightDimension"_s, "Kóta"},
                                               {u"Mark"_s, "Značka prvku"},
                                               {u"Text"_s, "Text"},
                                               {u"Unknown"_s, "Jiný typ objektu"}});
        harky.push_back(std::move(h));
        mena << QStringLiteral("detail%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Detail& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        if (c.zdravy) {
            ako_zdroj(out[i], plech);
            EXPECT_TRUE(out[i].info().contains(QString::fromUtf8(c.vzor))) << spravy(out[i]);
            continue;
        }
        EXPECT_EQ(out[i].kod, 1) << spravy(out[i]);
        EXPECT_TRUE(out[i].nc1.empty()) << spravy(out[i]);
        EXPECT_TRUE(out[i].kontrola().contains(QString::fromUtf8(c.vzor))) << spravy(out[i]);
    }
}

// A symbol of the sheet's template in a block of its own name beside the
// views (a north arrow: its shaft and open head, a circle, "N"), clear of
// every view and its dimensions: sheet furniture, the sheet comes back as
// its part with a note naming the block (its circle was named as drawing no
// reading took, exit 1). What could be a part stays named: the arrow drawn
// over the face view (its circle a hole?), its head closed round (an
// outline), a rectangle with two circles in such a block (a plate).
TEST(ViewAccount, ASymbolBlockClearOfTheViewsIsSheetFurnitureWhatCouldBeAPartIsNamed) {
    const QString plech = nc1_rucne("PL10*200", "B", 600, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                    (ak("v", obdlznik(600, 200)) + "BO\n  v 100 50 18\n  v 500 150 18\n").c_str());
    enum class Kresba { sipka, sipka_uzavreta, obdlznik };
    const struct {
        const char* nazov;
        Kresba co;
        double x, y;       // the circle's centre
        const char* vzor;  // a note on a sound sheet; else the error
        bool zdravy;
    } pripady[] = {
        {"north arrow beside the views", Kresba::sipka, 150, 60,
         "blok „NORTH_ARROW“ mimo pohľadov (1 kružnica, 3 čiary) nie je objektom exportu", true},
        {"north arrow over the face view", Kresba::sipka, 30, 10, "kružnica r 8 so stredom x 30, y 10", false},
        {"north arrow with its head closed", Kresba::sipka_uzavreta, 150, 60, "kružnica r 8 so stredom x 150, y 60",
         false},
        {"a rectangle with two circles", Kresba::obdlznik, 150, 60,
         "uzavretý obrys x 145…175, y 55…65 v bloku „NORTH_ARROW“", false},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        tekla::testy::Harok h;
        celny_pl600(h, 10, "PL10*200");
        tekla::testy::list_dielu(h, "P1", "PL10*200", "600", "10", 30, 50);
        dxf::entities::BaseLayout& b = h.v.blok(u"NORTH_ARROW"_s);
        h.v.vloz(h.v.model(), u"NORTH_ARROW"_s);
        const double x = c.x, y = c.y;
        if (c.co == Kresba::obdlznik) {
            h.v.ciara(b, x - 5, y - 5, x + 25, y - 5);
            h.v.ciara(b, x + 25, y - 5, x + 25, y + 5);
            h.v.ciara(b, x + 25, y + 5, x - 5, y + 5);
            h.v.ciara(b, x - 5, y + 5, x - 5, y - 5);
            h.v.kruh(b, x, y, 1.8);
            h.v.kruh(b, x + 20, y, 1.8);
        } else {
            h.v.ciara(b, x, y - 10, x, y + 20);
            h.v.ciara(b, x - 5, y + 10, x, y + 20);
            h.v.ciara(b, x + 5, y + 10, x, y + 20);
            if (c.co == Kresba::sipka_uzavreta) h.v.ciara(b, x - 5, y + 10, x + 5, y + 10);
            h.v.kruh(b, x, y, 8);
            h.v.text_na(b, u"N"_s, x - 2, y + 23);
        }
        harky.push_back(std::move(h));
        mena << QStringLiteral("vybava%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        if (pripady[i].zdravy) {
            ako_zdroj(out[i], plech);
            EXPECT_TRUE(out[i].info().contains(QString::fromUtf8(pripady[i].vzor))) << spravy(out[i]);
            continue;
        }
        EXPECT_EQ(out[i].kod, 1) << spravy(out[i]);
        EXPECT_TRUE(out[i].kontrola().contains(QString::fromUtf8(pripady[i].vzor))) << spravy(out[i]);
    }
}

// The account of the views: an IPE 200 sheet whose front view carries its
// two web holes under a part mark the reading does not take (an ellipsis
// character for the three full stops, as a cp1250 text gives it) and whose
// view from above has no mark: the part was read from the view from above
// alone, with the right section and length and no hole (exit 0, no word).
// Now the front view with its holes is an error naming it and its mark.
TEST(ViewAccount, AViewWithHolesThatNoPartReadIsAnError) {
    const QString ipe = profil("IPE200", 2000,
                               ak("v", obdlznik(2000, 200)) + ak("o", obdlznik(2000, 100)) +
                                   ak("u", obdlznik(2000, 100)) + "BO\n  v 1000 70 22\n  v 1000 130 22\n");
    nc1profil::Volby vo = volby(10, true, true);
    vo.poz = "1001";
    vo.text = [](const nc1profil::Text& t) {
        if (t.druh != nc1profil::Druh::znacka_dielu) return t.text;
        return std::string("IPE200 \u2026 2000 Poz. 1001");
    };
    const std::vector<dxf2nc1_harky::Vysledok> out = preved({{"ellipsis", ipe, vo}}, "ucet");
    const dxf2nc1_harky::Vysledok& v = out[0];
    EXPECT_EQ(v.kod, 1) << spravy(v);
    EXPECT_TRUE(
        v.kontrola().contains(u"pohľad 1: v kresbe 2 diery, pohľad sa pri čítaní dielu nepoužil (značka „IPE200 "
                              u"\u2026 2000 Poz. 1001“ nie je značka dielu, ktorú výkres číta) — ručne"_s))
        << spravy(v);
    EXPECT_TRUE(v.nc1.empty());
}

// A notch cut into one flange's edge (its toe, or an I's back edge) of an
// HEA 200, HEB 200, IPE 200, IPE 300, UPN 160 and HEA 240, drawn with the
// front view and the view from above or below or both (a channel also from
// its back, and with the two views onto the flanges alone): written in
// that flange alone (a channel's view above its front view is the view from
// below; without a front view the upper of the two views onto the flanges
// is). An I's view from above drawn above its front view (third angle) is
// told by the notch's flanks, which the front view draws across the flange
// they are in. An HEA 240 with another notch in each flange keeps each its
// own, one notched in both flanges at one place both, and a smaller notch
// in the other flange within one in the near flange (seen through it,
// drawn solid) is the other flange's. A channel's notch as deep as its web
// is thick, drawn with and without hidden lines: its bottom, a line at the
// web's thickness from the toe, was taken for the web's line (the back at
// the toe, the notch then an edge no cut explains) or left the view without
// a back.
TEST(FlangeNotches, ANotchInOneFlangeIsWrittenInThatFlangeAlone) {
    std::vector<Pripad> pripady;
    for (const char* meno : {"HEA200", "HEB200", "IPE200", "IPE300", "UPN160", "HEA240"}) {
        const auto rez = drawing::diery::prierez(QString::fromLatin1(meno));
        ASSERT_TRUE(rez);
        const double L = 2000, H = rez->h, B = rez->b;
        const bool u = rez->kod == u"U"_s;
        const double h = u ? (B - rez->tw - rez->r) / 2 : (B - rez->tw) / 4;
        const auto zarez = [&](double x, double w, bool spicka, double hl = 0) {
            const double d = hl > 0 ? hl : h;
            return spicka ? std::vector<Roh>{{0, 0},         {L, 0},     {L, B}, {x + w, B},
                                             {x + w, B - d}, {x, B - d}, {x, B}, {0, B}}
                          : std::vector<Roh>{{0, 0}, {x, 0}, {x, d}, {x + w, d}, {x + w, 0}, {L, 0}, {L, B}, {0, B}};
        };
        struct Tvar {
            const char* nazov;
            std::vector<Roh> o, u;
            // Drawn third angle too (not yet told: a far flange's notch seen
            // solid through the near one's, whose flanks the front view
            // draws in the far flange).
            bool tretie = true;
        };
        std::vector<Tvar> tvary = {{"in the top flange's toe", zarez(500, 100, true), obdlznik(L, B)},
                                   {"in the bottom flange's toe", obdlznik(L, B), zarez(500, 100, true)}};
        if (!u) tvary.push_back({"in the top flange's back edge", zarez(500, 100, false), obdlznik(L, B)});
        if (u)
            tvary.push_back({"in the top flange's toe as deep as the web is thick", zarez(500, 100, true, rez->tw),
                             obdlznik(L, B)});
        if (std::string(meno) == "HEA240") {
            tvary.push_back({"another in each flange", zarez(500, 100, true), zarez(1200, 150, true)});
            tvary.push_back({"one place in both flanges", zarez(500, 100, true), zarez(500, 100, true)});
            // Seen from above through the top flange's notch, the bottom
            // flange's smaller one is drawn solid.
            tvary.push_back({"a smaller one in the other flange within it", zarez(500, 200, true),
                             zarez(550, 100, true, h * 0.6), false});
        }
        for (const Tvar& t : tvary) {
            const std::string bloky = ak("v", obdlznik(L, H)) + ak("o", t.o) + ak("u", t.u);
            const QString s_dierou = profil(meno, L, bloky + "BO\n  v 1000 " + f(H / 2) + " 22\n");
            const std::string n = std::string(meno) + ", a notch " + t.nazov;
            // Notched at one place in both flanges, the far flange's notch
            // lies under the near one's: both views onto the flanges show it.
            const bool obe = t.o.size() > 4 && t.u.size() > 4 && t.o[3].x == t.u[3].x;
            if (!obe) {
                pripady.push_back({n + ", front view and the view from above", s_dierou, volby(10, true, true)});
                pripady.push_back({n + ", front view and the view from below", s_dierou, volby(10, true, false, true)});
                if (!u && t.tretie) {
                    nc1profil::Volby tretie = volby(10, true, true);
                    tretie.tretie = true;
                    pripady.push_back({n + ", the view from above drawn above the front view", s_dierou, tretie});
                }
            }
            pripady.push_back({n + ", all three views", s_dierou, volby(10, true, true, true)});
            if (!u)
                pripady.push_back(
                    {n + ", the views onto the flanges alone", profil(meno, L, bloky), volby(10, false, true, true)});
            if (u) {
                nc1profil::Volby zozadu = volby(10, true, true, true);
                zozadu.obrat_x = zozadu.odvratene = true;
                pripady.push_back({n + ", seen from its back", s_dierou, zozadu});
                nc1profil::Volby bez = volby(10, true, true, true);
                bez.bez_skrytych = true;
                pripady.push_back({n + ", all three views, no hidden lines", s_dierou, bez});
            }
        }
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = preved(pripady, "zarez");
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        ako_zdroj(out[i], pripady[i].nc1);
    }
}

// Both flanges notched at one corner, at the start or the end, one notch the
// larger (an I's near or far tip, a channel's toe; either flange the
// smaller): seen onto a flange the outline runs along the smaller notch, the
// far flange showing through the larger one, and the larger notch's floor
// and flank are drawn inside it, solid from its own flange, hidden from the
// other.
// Each sheet, with all three views, the front view and the view from above
// or from below, comes back as its part, each notch in its own flange and
// the part's end straight; with the larger notch drawn 5 mm longer in one
// view, or the smaller one in another, the views disagree: exit 1, an error
// naming a view, no file.
TEST(FlangeNotches, TwoNotchesOfOneCornerEachStayInTheirFlange) {
    std::vector<Pripad> pripady;
    for (const char* meno : {"IPE300", "IPE240", "HEB220", "HEA260", "UPE200", "UPE180"}) {
        const auto rez = drawing::diery::prierez(QString::fromLatin1(meno));
        ASSERT_TRUE(rez) << meno;
        const double L = 2400, H = rez->h, B = rez->b;
        const bool u = rez->kod == u"U"_s;
        // The larger notch and the smaller one (reach from the part's end, depth).
        const double w_v = u ? 200 : 180, h_v = u ? 35 : std::round(B / 2 - rez->tw / 2 - 10);
        const double w_m = u ? 130 : 120, h_m = u ? 25 : h_v - 20;
        const double y_d = u ? B / 2 : B / 4;  // a flange hole's place, clear of the web
        // At the start, or at the end (the same corner turned end for end).
        const auto kut = [&](double w, double d, bool spicka, bool na_konci) {
            std::vector<Roh> r = spicka ? std::vector<Roh>{{0, 0}, {L, 0}, {L, B}, {w, B}, {w, B - d}, {0, B - d}}
                                        : std::vector<Roh>{{0, d}, {w, d}, {w, 0}, {L, 0}, {L, B}, {0, B}};
            if (!na_konci) return r;
            for (Roh& q : r) q.x = L - q.x;
            std::reverse(r.begin(), r.end());
            return r;
        };
        const auto diel = [&](bool spicka, bool na_konci, bool mensi_o, double dlhsi_v, double dlhsi_m) {
            const std::vector<Roh> v = kut(w_v + dlhsi_v, h_v, spicka, na_konci),
                                   m = kut(w_m + dlhsi_m, h_m, spicka, na_konci);
            return profil(meno, L,
                          ak("v", obdlznik(L, H)) + ak("o", mensi_o ? m : v) + ak("u", mensi_o ? v : m) +
                              "BO\n  v 1000 " + f(H / 2) + " 22\nBO\n  o " + f(L - 900) + " " + f(y_d) +
                              " 18\nBO\n  u " + f(L - 600) + " " + f(y_d) + " 18\n");
        };
        for (const bool spicka : {true, false})
            for (const bool na_konci : {false, true})
                for (const bool mensi_o : {false, true}) {
                    if (u && !spicka) continue;
                    const QString zdravy = diel(spicka, na_konci, mensi_o, 0, 0);
                    const std::string n =
                        std::string(meno) + (spicka ? ", near tip" : ", far tip") +
                        (na_konci ? " at the end" : " at the start") +
                        (mensi_o ? ", the top flange's notch the smaller" : ", the bottom's the smaller");
                    pripady.push_back({n + ", all three views", zdravy, volby(10, true, true, true)});
                    pripady.push_back({n + ", the front view and the view from above", zdravy, volby(10, true, true)});
                    pripady.push_back(
                        {n + ", the front view and the view from below", zdravy, volby(10, true, false, true)});
                    if (std::string(meno) != "IPE300" && std::string(meno) != "UPE200") continue;
                    // Views 1 front, 2 from above, 3 from below.
                    pripady.push_back({n + ", the larger notch 5 mm longer in the view from below", zdravy,
                                       volby(10, true, true, true), "3", diel(spicka, na_konci, mensi_o, 5, 0)});
                    pripady.push_back({n + ", the smaller notch 5 mm longer in the view from above", zdravy,
                                       volby(10, true, true, true), "2", diel(spicka, na_konci, mensi_o, 0, 5)});
                    pripady.push_back({n + ", the larger notch 5 mm longer in the front view", zdravy,
                                       volby(10, true, true, true), "1", diel(spicka, na_konci, mensi_o, 5, 0)});
                }
    }
    posud(pripady, preved(pripady, "kut"));
}

// An angle mitred through leg v with the heel shorter: leg u is cut through
// its thickness, its outline at its inner face with the bevel to its outer
// face. L 100×10, L 120×12 and L 200×100×12 at 25° to 30° (and 15° and
// 45° beside them), drawn with the bevel line of leg u's end in the view of
// leg u and leg v seen edge-on over the heel band out past leg u's end, heel
// down or up with the other leg away, and heel down with leg u seen from
// within (the bevel line hidden, the outline read to tenths; and the sheet
// without hidden lines, where only leg v's inner face drawn solid tells the
// side): the written
// file is the source, bevel and all, and its solid holds the volume the
// same angle mitred with the heel longer gives (V_shorter + V_longer =
// 2·A·L − A·h·tan α, A·L the straight bar's: the plane through the top and
// the plane through the heel cut off wedges of one section's moments).
TEST(MitredAngles, TheOtherLegKeepsItsBevelWithTheHeelShorter) {
    struct Uhol {
        const char* meno;
        double uhol;
    };
    std::vector<Pripad> pripady;
    std::vector<std::pair<QString, QString>> objemy;  // heel shorter, heel longer
    std::vector<QString> rovne;
    for (const Uhol& c : {Uhol{"L100*10", 25}, Uhol{"L100*10", 30}, Uhol{"L120*12", 27}, Uhol{"L200*100*12", 30},
                          Uhol{"L100*10", 15}, Uhol{"L120*12", 45}}) {
        const auto rez = drawing::diery::prierez(QString::fromLatin1(c.meno));
        ASSERT_TRUE(rez);
        const double L = 1000, H = rez->h, B = rez->b, t = rez->tf, tg = std::tan(c.uhol * std::numbers::pi / 180);
        const std::string bo = "BO\n  v 300 " + f(std::round(H * 0.6)) + " 18\n";
        const auto kratsia = [&](const std::string& d) {
            return profil(c.meno, L,
                          ak("v", {{0, 0}, {L - H * tg, 0}, {L, H}, {0, H}}) +
                              ak("u", {{0, 0}, {L - (H - t) * tg, 0, c.uhol, 0}, {L - (H - t) * tg, B}, {0, B}}) + d,
                          {0, -c.uhol, 0, 0});
        };
        // The three bars of the volume relation without the hole.
        const QString dlhsia = profil(
            c.meno, L,
            ak("v", {{0, 0}, {L, 0}, {L - H * tg, H}, {0, H}}) + ak("u", {{0, 0}, {L, 0, -c.uhol, t}, {L, B}, {0, B}}),
            {0, c.uhol, 0, 0});
        const QString rovny = profil(c.meno, L, ak("v", obdlznik(L, H)) + ak("u", obdlznik(L, B)));
        const std::string n = std::string(c.meno) + " at " + f(c.uhol) + "°";
        pripady.push_back({n + ", heel down", kratsia(bo), volby(10, true, true)});
        nc1profil::Volby hore = volby(10, true, true);
        hore.obrat_y = hore.odvratene = true;
        pripady.push_back({n + ", heel up, the other leg away", kratsia(bo), hore});
        nc1profil::Volby zvnutra = volby(10, true, true);
        zvnutra.zvnutra = true;
        pripady.push_back({n + ", heel down, leg u seen from within", kratsia(bo), zvnutra});
        pripady.push_back({n + ", heel down, leg u seen from within, no hidden lines", kratsia(bo), zvnutra, nullptr,
                           QString(), 0, 0, nullptr, true});
        objemy.push_back({kratsia(""), dlhsia});
        rovne.push_back(rovny);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = preved(pripady, "uholnik");
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        ako_zdroj(out[i], pripady[i].nc1);
        if (i % 4 || !out[i].diel()) continue;
        const nc1::Part zdroj = nc1::parse_text(pripady[i].nc1);
        const double V = objem(out[i].diel()->raw_text), Vl = objem(objemy[i / 4].second), Vs = objem(rovne[i / 4]);
        const double L = zdroj.header.length, H = zdroj.header.height;
        const double tg = std::tan(std::fabs(zdroj.header.angles[1]) * std::numbers::pi / 180);
        const double ocakavany = 2 * Vs - Vs / L * H * tg - Vl;
        // The source holds the relation to its hundredths; the written
        // file the source to the length's rounding (a tenth of a millimetre
        // of section).
        const double Vk = objem(objemy[i / 4].first);
        EXPECT_NEAR(Vk, ocakavany, Vs / L * 0.05) << Vk - ocakavany;
        EXPECT_NEAR(V, objem(pripady[i].nc1), Vs / L * 0.2) << V - objem(pripady[i].nc1);
    }
}

// An angle mitred through leg v with a notch in one leg's toe: the notch
// makes the drawn leg's outline the part's, and that outline crosses the
// heel band on the saw plane, where the other leg ends on the plane too,
// with its bevel (it was cut square where the outline crosses the band at a
// twentieth of its thickness, 759.04 for 760, its bevel lost), and the
// view of leg u with the heel shorter draws the other side's edge of its
// end's bevel across the leg, which left that view without an outline (its
// notch then an edge no cut explains). L 100×10 and L 150×100×12 mitred
// 30° and 50° with the heel longer and shorter, a notch 60 × 40 in the toe
// of leg v or of leg u, heel down and up, the other leg away, also through
// the export to DWG: each comes back as its file. The same with the notch
// as deep as the leg is thick: its bottom is a line at the thickness from
// the toe's edge as the heel line is from the heel's, and the view was
// refused as showing no heel ("nenašla sa päta L").
TEST(MitredAngles, ANotchInALegKeepsTheMitreOfBothLegs) {
    struct Pripad_ {
        std::string nazov;
        QString nc1;
        nc1profil::Volby vo;
        bool dwg;
    };
    std::vector<Pripad_> pripady;
    for (const auto& [meno, uhol] : {std::pair{"L100*10", 30.0}, std::pair{"L150*100*12", 50.0}}) {
        const auto rez = drawing::diery::prierez(QString::fromLatin1(meno));
        ASSERT_TRUE(rez);
        const double L = 1200, H = rez->h, B = rez->b, t = rez->tf, tg = std::tan(uhol * std::numbers::pi / 180);
        for (const bool dlhsia : {true, false})
            for (const auto& [vo_v, hl] :
                 {std::pair{true, 40.0}, std::pair{false, 40.0}, std::pair{true, t}, std::pair{false, t}}) {
                // The heel longer: leg v's top cut back, leg u cut through its
                // thickness (bevel to its inner face); shorter: the other way.
                std::vector<Roh> v = dlhsia ? std::vector<Roh>{{0, 0}, {L, 0}, {L - H * tg, H}, {0, H}}
                                            : std::vector<Roh>{{0, 0}, {L - H * tg, 0}, {L, H}, {0, H}};
                const double xu = L - (H - t) * tg;
                std::vector<Roh> u = dlhsia ? std::vector<Roh>{{0, 0}, {L, 0, -uhol, t}, {L, B}, {0, B}}
                                            : std::vector<Roh>{{0, 0}, {xu, 0, uhol, 0}, {xu, B}, {0, B}};
                std::vector<Roh>& ram = vo_v ? v : u;
                const double w = vo_v ? H : B;
                ram.insert(ram.end() - 1, {{460, w}, {460, w - hl}, {400, w - hl}, {400, w}});
                const QString subor = profil(meno, L, ak("v", v) + ak("u", u) + "BO\n  v 200 " + f(H / 2) + " 18\n",
                                             {0, dlhsia ? uhol : -uhol, 0, 0});
                const std::string n = std::string(meno) + " mitred " + f(uhol) + "°, the heel " +
                                      (dlhsia ? "longer" : "shorter") + ", a notch 60 × " + f(hl) + " in leg " +
                                      (vo_v ? "v" : "u");
                struct Poloha {
                    const char* nazov;
                    bool obrat_y, odvratene, dwg;
                };
                for (const Poloha& pl : {Poloha{"heel down", false, false, false},
                                         Poloha{"heel up, the other leg away", true, true, false},
                                         Poloha{"heel down, through the export to DWG", false, false, true}}) {
                    nc1profil::Volby vo = volby(10, true, true);
                    vo.obrat_y = pl.obrat_y, vo.odvratene = pl.odvratene;
                    pripady.push_back({n + ", " + pl.nazov, subor, vo, pl.dwg});
                }
            }
    }
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad_& c : pripady) {
        nc1nahodne::Diel d;
        d.nc1 = c.nc1, d.vo = c.vo, d.dwg = c.dwg;
        harky.push_back(nc1nahodne::harok(d));
        mena << QStringLiteral("pokos_zarez%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        ako_zdroj(out[i], pripady[i].nc1);
    }
}

// An angle mitred through leg v at a few degrees: the bevel of leg u's end
// across its thickness t is drawn t · tan α / s wide, a few hundredths
// (L 80×8 at 3° at 1:25, 0.017), less than the tracer's tolerance for
// joints. Turned end for end, the bevel's other-side line was taken for
// the end line beside it and leg u's outline ended on the other's (its
// corner 0.35 off, written with exit 0) or on the other leg's band.
// L 80×8 at 3° and 6°, L 100×10 at 4°, L 120×12 at 2°, the heel shorter
// and longer, at 1:10, 1:20 and 1:25, heel down or up, the other leg away,
// each also turned end for end: each comes back as its file, bevel and all.
TEST(MitredAngles, ABevelDrawnAFewHundredthsWideStaysApartFromTheEnd) {
    struct Uhol {
        const char* meno;
        double uhol;
    };
    struct Poloha {
        const char* nazov;
        bool obrat_x, obrat_y, odvratene;
    };
    std::vector<Pripad> pripady;
    for (const Uhol& c : {Uhol{"L80*8", 3}, Uhol{"L80*8", 6}, Uhol{"L100*10", 4}, Uhol{"L120*12", 2}}) {
        const auto rez = drawing::diery::prierez(QString::fromLatin1(c.meno));
        ASSERT_TRUE(rez);
        const double L = 1800, H = rez->h, B = rez->b, t = rez->tf, tg = std::tan(c.uhol * std::numbers::pi / 180);
        const std::string bo =
            "BO\n  v 300 " + f(std::round(H * 0.6)) + " 18\n  u 600 " + f(std::round(B * 0.6)) + " 18\n";
        // The heel shorter: leg u cut through its thickness, its outline at
        // the inner face, the bevel to the outer one; longer: leg u's bevel
        // from its end to the inner face.
        const double xu = L - (H - t) * tg;
        const QString kratsia = profil(c.meno, L,
                                       ak("v", {{0, 0}, {L - H * tg, 0}, {L, H}, {0, H}}) +
                                           ak("u", {{0, 0}, {xu, 0, c.uhol, 0}, {xu, B}, {0, B}}) + bo,
                                       {0, -c.uhol, 0, 0});
        const QString dlhsia = profil(c.meno, L,
                                      ak("v", {{0, 0}, {L, 0}, {L - H * tg, H}, {0, H}}) +
                                          ak("u", {{0, 0}, {L, 0, -c.uhol, t}, {L, B}, {0, B}}) + bo,
                                      {0, c.uhol, 0, 0});
        for (const double s : {10.0, 20.0, 25.0})
            for (const Poloha& pl :
                 {Poloha{"heel down", false, false, false}, Poloha{"heel up, the other leg away", false, true, true},
                  Poloha{"end for end, heel up", true, true, false},
                  Poloha{"end for end, the other leg away", true, false, true}}) {
                nc1profil::Volby vo = volby(s, true, true);
                vo.obrat_x = pl.obrat_x, vo.obrat_y = pl.obrat_y, vo.odvratene = pl.odvratene;
                const std::string n = std::string(c.meno) + " at " + f(c.uhol) + "°, 1:" + f(s) + ", " + pl.nazov;
                pripady.push_back({n + ", the heel shorter", kratsia, vo});
                pripady.push_back({n + ", the heel longer", dlhsia, vo});
            }
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = preved(pripady, "uzky_ukos");
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        ako_zdroj(out[i], pripady[i].nc1);
    }
}

// An angle mitred through leg v at a degree or a few, drawn broken: the
// view of leg v states its whole length with the figure over the view and
// the chain to the mitre's shorter edge and on to its tip, and that
// chain's first piece ends less than a drawn unit short of the view's end
// (L 80×8 at 6°: 1531.59 of 1540, 0.49 drawn at 1:17; L 120×12 at 1°:
// 977.91 of 980). The piece was taken for the figure over the whole view
// and held against the length ("kóta 1531.59 cez celý prerušený pohľad ≠
// dĺžka dielu 1540"), a sound sheet refused. Each angle with the heel
// shorter and longer, at 1:17 heel down and at 1:25 end for end with the
// heel up, comes back as its file; as its twin whose figure over the view
// states the length 1 more, it is refused naming that figure against the
// length; as its twin whose piece to the shorter edge is stated 1 more, it
// is refused naming the piece in the chain the whole figure does not hold.
TEST(MitredAngles, TheChainToTheShorterEdgeOfABrokenViewIsNoLength) {
    struct Uhol {
        const char* meno;
        double uhol, L;
    };
    struct Poloha {
        const char* nazov;
        double s;
        bool obrat_x, obrat_y;
    };
    struct Dvojca {
        const char* nazov;
        std::string z, na;   // the figure's text as drawn and as stated
        std::string zaznam;  // what the record must name
    };
    std::vector<Pripad> pripady;
    std::vector<std::string> zaznamy;  // empty: a sound sheet
    for (const Uhol& c : {Uhol{"L80*8", 6, 1540}, Uhol{"L120*12", 1, 980}}) {
        const auto rez = drawing::diery::prierez(QString::fromLatin1(c.meno));
        ASSERT_TRUE(rez);
        const double L = c.L, H = rez->h, B = rez->b, t = rez->tf, tg = std::tan(c.uhol * std::numbers::pi / 180);
        const double xu = L - (H - t) * tg;
        const QString kratsia = profil(
            c.meno, L,
            ak("v", {{0, 0}, {L - H * tg, 0}, {L, H}, {0, H}}) + ak("u", {{0, 0}, {xu, 0, c.uhol, 0}, {xu, B}, {0, B}}),
            {0, -c.uhol, 0, 0});
        const QString dlhsia = profil(
            c.meno, L,
            ak("v", {{0, 0}, {L, 0}, {L - H * tg, H}, {0, H}}) + ak("u", {{0, 0}, {L, 0, -c.uhol, t}, {L, B}, {0, B}}),
            {0, c.uhol, 0, 0});
        // The piece of leg v's chain to the mitre's nearer corner, as the
        // file states that corner.
        const double kus = std::stod(f(L - H * tg));
        const std::vector<Dvojca> dvojcata = {
            {"as drawn", "", "", ""},
            {"the figure over the view stated 1 more", f(L), f(L + 1),
             "kóta " + f(L + 1) + " cez celý prerušený pohľad ≠ dĺžka dielu " + f(L)},
            {"the piece to the nearer corner stated 1 more", f(kus), f(kus + 1),
             "kóta " + f(L) + " cez prerušenie pohľadu ≠ " + f(L + 1) + " súčet kót "},
        };
        for (const auto& [heel, subor] : {std::pair{"shorter", kratsia}, std::pair{"longer", dlhsia}})
            for (const Poloha& pl :
                 {Poloha{"1:17, heel down", 17, false, false}, Poloha{"1:25, end for end, heel up", 25, true, true}})
                for (const Dvojca& d : dvojcata) {
                    nc1profil::Volby vo = volby(pl.s, true, true);
                    vo.obrat_x = pl.obrat_x, vo.obrat_y = pl.obrat_y;
                    if (!d.z.empty())
                        vo.text = [z = d.z, na = d.na](const nc1profil::Text& x) {
                            return x.druh == nc1profil::Druh::pozdlz && x.text == z ? na : x.text;
                        };
                    pripady.push_back({std::string(c.meno) + " mitred " + f(c.uhol) + "°, the heel " + heel + ", " +
                                           pl.nazov + ", " + d.nazov,
                                       subor, vo});
                    pripady.back().zlom_od = L / 4, pripady.back().zlom_po = 3 * L / 4;
                    zaznamy.push_back(d.zaznam);
                }
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = preved(pripady, "pokos_zlom");
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        if (zaznamy[i].empty()) {
            ako_zdroj(out[i], pripady[i].nc1);
            continue;
        }
        EXPECT_EQ(out[i].kod, 1) << spravy(out[i]);
        EXPECT_TRUE(out[i].nc1.empty()) << spravy(out[i]);
        EXPECT_TRUE(out[i].kontrola().contains(QString::fromStdString(zaznamy[i]))) << spravy(out[i]);
    }
}

// A part mark whose position does not stand after "Pos.": "Poz. 1001" (the
// Slovak and Czech abbreviation), "Pos 1001", "1001" without the word, a
// word of the cp1250 page ("Pozícia 1001"): each IPE 200 sheet with two
// web holes under such a mark on its front view and a view from above
// without a mark is read with its holes (the front view was passed over,
// the part read from the view from above: 0 holes, exit 0).
TEST(PartMarks, APositionAfterAnyWordOrNoneIsReadWithItsHoles) {
    const QString ipe = profil("IPE200", 2000,
                               ak("v", obdlznik(2000, 200)) + ak("o", obdlznik(2000, 100)) +
                                   ak("u", obdlznik(2000, 100)) + "BO\n  v 1000 70 22\n  v 1000 130 22\n");
    std::vector<Pripad> pripady;
    for (const char* slovo : {"Pos. ", "Poz. ", "Pos ", "", "Pozícia "}) {
        nc1profil::Volby vo = volby(10, true, true);
        vo.poz = "1001";
        const std::string t = std::string("IPE200 ... 2000 ") + slovo + "1001";
        vo.text = [t](const nc1profil::Text& x) { return x.druh == nc1profil::Druh::znacka_dielu ? t : x.text; };
        pripady.push_back({t, ipe, vo});
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = preved(pripady, "znacka");
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        ako_zdroj(out[i], pripady[i].nc1);
        EXPECT_EQ(out[i].nc1.count(u"1001.nc1"_s), 1u);
    }
}

// A rerun of a sheet whose part goes manual into the folder of a good run:
// the good 1001.nc1 stays as it was, and the row and the console name it as
// a file of the earlier run (the rerun replaced it with a file of 0 holes
// before).
TEST(PartMarks, AManualRerunNamesThePartAnEarlierRunWrote) {
    const QString ipe = profil("IPE200", 2000,
                               ak("v", obdlznik(2000, 200)) + ak("o", obdlznik(2000, 100)) +
                                   ak("u", obdlznik(2000, 100)) + "BO\n  v 1000 70 22\n  v 1000 130 22\n");
    QTemporaryDir dir;
    nc1profil::Volby vo = volby(10, true, true);
    vo.poz = "1001";
    tekla::testy::Harok dobry = nc1profil::harok(nc1::parse_text(ipe), vo);
    vo.text = [](const nc1profil::Text& x) {
        return x.druh == nc1profil::Druh::znacka_dielu ? std::string("IPE200 \u2026 2000 Pos. 1001") : x.text;
    };
    tekla::testy::Harok zly = nc1profil::harok(nc1::parse_text(ipe), vo);
    const QString a = dir.filePath(u"a/ipe.dxf"_s), b = dir.filePath(u"b/ipe.dxf"_s), out = dir.filePath(u"out"_s);
    QDir().mkpath(dir.filePath(u"a"_s));
    QDir().mkpath(dir.filePath(u"b"_s));
    dobry.v.uloz(a);
    zly.v.uloz(b);
    const dxf2nc1_beh::Beh prvy = dxf2nc1_beh::spusti({u"-o"_s, out, a});
    ASSERT_EQ(prvy.kod, 0) << prvy.out.toStdString() << prvy.err.toStdString();
    QFile f(QDir(out).filePath(u"1001.nc1"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray povodny = f.readAll();
    f.close();
    ASSERT_EQ(nc1::parse_text(QString::fromUtf8(povodny)).holes.size(), 2u);
    const dxf2nc1_beh::Beh druhy = dxf2nc1_beh::spusti({u"-o"_s, out, b});
    EXPECT_EQ(druhy.kod, 1) << druhy.out.toStdString() << druhy.err.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), povodny);
    const dxf2nc1_beh::Report r = dxf2nc1_beh::report(out);
    ASSERT_EQ(r.riadky.size(), 1u);
    EXPECT_TRUE(
        r.riadky[0]
            .at(u"kontrola"_s)
            .contains(
                u"1001.nc1 v priečinku je z predošlého behu — tento beh ho nezapísal ani nenahradil, diel je na ručnú prácu"_s))
        << r.riadky[0].at(u"kontrola"_s).toStdString();
    EXPECT_TRUE(r.riadky[0].at(u"kontrola"_s).contains(u"pohľad 1: v kresbe 2 diery"_s))
        << r.riadky[0].at(u"kontrola"_s).toStdString();
    EXPECT_TRUE(druhy.err.contains(u"pozícia 1001 je na ručnú prácu, 1001.nc1 v priečinku je z predošlého behu"_s))
        << druhy.err.toStdString();
}

// A slot's size a hole mark states, on every face and in every form: an
// IPE 220's flange slots drawn 34 × 14 and a UPE 270's 48 × 18, each marked
// at its edges in the front view with another length ("44x14", "58x18"),
// were written as drawn with no word; the same mark on the flange view or
// on the web, as on a plate, was a warning, and "2*D14 Langloch 14x44" or
// "2*D14x44" passed unread. The sheet states the slot twice: each is now a
// manual row naming the mark and the slots the part has, no file; the
// right size in any form comes back as drawn.
TEST(SlotMarks, ASlotsMarkedSizeIsHeldOnEveryFace) {
    struct Oval {
        const char* meno;
        const char* plocha;
        double d, dx;
        const char* znacka;
        bool pri_hranach;
        const char* chyba;  // none: the mark states the drawn size
    };
    const Oval ovaly[] = {
        {"IPE220", "o", 14, 20, "2 x D14(44x14)", true,
         "pohľad 1: značka dier „2 x D14(44x14)“ uvádza ovál 44×14, diel má ovály 14×34 (o) — ručne"},
        {"IPE220", "u", 14, 20, "2 x D14(44x14)", true,
         "pohľad 1: značka dier „2 x D14(44x14)“ uvádza ovál 44×14, diel má ovály 14×34 (u) — ručne"},
        {"UPE270", "o", 18, 30, "2 x D18(58x18)", true,
         "pohľad 1: značka dier „2 x D18(58x18)“ uvádza ovál 58×18, diel má ovály 18×48 (o) — ručne"},
        {"IPE220", "o", 14, 20, "2 x D14(44x14)", false, "oválna diera 14×34 nesedí so značkou [(44.0, 14.0)] — ručne"},
        {"IPE220", "v", 14, 20, "2 x D14(44x14)", false, "oválna diera 14×34 nesedí so značkou [(44.0, 14.0)] — ručne"},
        {"IPE220", "v", 14, 20, "2*D14 Langloch 14x44", false,
         "oválna diera 14×34 nesedí so značkou [(14.0, 44.0)] — ručne"},
        {"IPE220", "v", 14, 20, "2*D14x44", false, "oválna diera 14×34 nesedí so značkou [(14.0, 44.0)] — ručne"},
        {"IPE220", "o", 14, 20, "2 x D14(34x14)", true, nullptr},
        {"UPE270", "o", 18, 30, "2 x D18(48x18)", true, nullptr},
        {"IPE220", "v", 14, 20, "2*D14 Langloch 14x34", false, nullptr},
        {"IPE220", "v", 14, 20, "2*D14x34", false, nullptr},
    };
    std::vector<Pripad> pripady;
    for (const Oval& c : ovaly) {
        const auto rez = drawing::diery::prierez(QString::fromLatin1(c.meno));
        ASSERT_TRUE(rez);
        const double L = 2000, H = rez->h, B = rez->b;
        const double y = std::string(c.plocha) == "v" ? H / 2 : rez->kod == u"U"_s ? B * 0.6 : B * 0.25;
        std::string bo = "BO\n";
        for (const double x : {500.0, 1500.0})
            bo += std::string("  ") + c.plocha + " " + f(x) + " " + f(y) + " " + f(c.d) + " 0l " + f(c.dx) + " 0 0\n";
        nc1profil::Volby vo = volby(10, true, true);
        vo.znacky = {{c.plocha, c.d, c.znacka, true, c.pri_hranach}};
        pripady.push_back(
            {std::string(c.meno) + " " + c.plocha + " " + c.znacka + (c.pri_hranach ? " at the edges" : ""),
             profil(c.meno, L, ak("v", obdlznik(L, H)) + ak("o", obdlznik(L, B)) + ak("u", obdlznik(L, B)) + bo), vo});
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = preved(pripady, "oval");
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        if (ovaly[i].chyba) {
            EXPECT_EQ(out[i].kod, 1) << spravy(out[i]);
            EXPECT_TRUE(out[i].nc1.empty()) << spravy(out[i]);
            EXPECT_TRUE(out[i].kontrola().contains(QString::fromUtf8(ovaly[i].chyba))) << spravy(out[i]);
            continue;
        }
        ako_zdroj(out[i], pripady[i].nc1);
        EXPECT_FALSE(out[i].varovania().contains(u"ovál"_s)) << spravy(out[i]);
    }
}

// Slot marks without a leader, each beside its group: an HEA 240 with two
// slots Ø14 × 36 in flange o and two Ø14 × 48 in flange u, both groups in
// the view from above (u's hidden under o). A mark stands by the group it
// states; it was held against every group of its view, so the mark of one
// group refused the other ("oválna diera 14×48 nesedí so značkou [(36.0,
// 14.0)]"). Each mark now goes to the nearest group of the width it
// states: marked at one group or at both, the sheet comes back exact; a
// mark stating neither group's length is named, no file.
TEST(SlotMarks, AMarkWithoutALeaderIsItsNearestGroupsOfItsWidth) {
    const auto rez = drawing::diery::prierez(u"HEA240"_s);
    ASSERT_TRUE(rez);
    const double L = 2600, H = rez->h, B = rez->b;
    const std::string bo =
        "BO\n  o 400 60 14 0l 22 0 0\n  o 1300 60 14 0l 22 0 0\n"
        "  u 850 60 14 0l 34 0 0\n  u 2000 60 14 0l 34 0 0\n";
    const QString nosnik =
        profil("HEA240", L, ak("v", obdlznik(L, H)) + ak("o", obdlznik(L, B)) + ak("u", obdlznik(L, B)) + bo);
    const nc1profil::ZnackaDier pri_o{"o", 14, "2 x D14(36x14)", false}, pri_u{"u", 14, "2 x D14(48x14)", false};
    const struct {
        const char* nazov;
        std::vector<nc1profil::ZnackaDier> znacky;
        const char* chyba;  // none: the sheet is sound
    } pripady[] = {
        {"the mark of flange o's slots at them", {pri_o}, nullptr},
        {"the mark of flange u's slots at them", {pri_u}, nullptr},
        {"each group's mark at it", {pri_o, pri_u}, nullptr},
        {"a mark of neither length at flange o's slots",
         {{"o", 14, "2 x D14(40x14)", false}},
         "oválna diera 14×36 nesedí so značkou [(40.0, 14.0)] — ručne"},
        {"a mark of neither length at flange u's slots",
         {{"u", 14, "2 x D14(40x14)", false}},
         "oválna diera 14×48 nesedí so značkou [(40.0, 14.0)] — ručne"},
    };
    // Each sheet as exported and in the DWG form (its slots as chords).
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const bool dwg : {false, true})
        for (const auto& c : pripady) {
            nc1profil::Volby vo = volby(10, true, true);
            vo.znacky = c.znacky;
            harky.push_back(nc1profil::harok(nc1::parse_text(nosnik), vo));
            if (dwg) tekla::testy::na_dwg(harky.back());
            mena << QStringLiteral("ovaly_bez_odkazu%1.dxf").arg(mena.size() + 1);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto& c = pripady[i % std::size(pripady)];
        SCOPED_TRACE(std::string(c.nazov) + (i >= std::size(pripady) ? ", DWG" : ""));
        if (c.chyba) {
            EXPECT_EQ(out[i].kod, 1) << spravy(out[i]);
            EXPECT_TRUE(out[i].nc1.empty()) << spravy(out[i]);
            EXPECT_TRUE(out[i].kontrola().contains(QString::fromUtf8(c.chyba))) << spravy(out[i]);
            continue;
        }
        ako_zdroj(out[i], nosnik);
        EXPECT_TRUE(out[i].kontrola().isEmpty()) << spravy(out[i]);
    }
}

// Sound parts that were refused, each read as the part it is: the file
// 0008-SE0008 (an IPE 300 whose flanges are cut back at both ends round a
// web tongue, two web cut-outs, a rounded slot in each flange) drawn with
// the views from above and from below; an IPE 300 whose top flange is cut
// back over its whole width; a UPE 180 whose two slots and two holes Ø22
// are drawn as the export's broken crosses without circles under the marks
// "2*D22(52x22)" and "2*D22" (the marks summed, 4 against 2 counted); an
// RHS and an SHS with two holes at one x through both walls.
TEST(SoundParts, EachIsReadAsThePartItIs) {
    VELBRANT_REQUIRE_FIXTURE(se0008, "dstv-rust/tests/data/0008-SE0008.nc1");
    QFile subor(se0008);
    ASSERT_TRUE(subor.open(QIODevice::ReadOnly));
    const QString se = QString::fromLatin1(subor.readAll());
    std::vector<Pripad> pripady;
    for (const double s : {5.0, 10.0}) {
        nc1profil::Volby vo = volby(s, true, true, true);
        vo.poz = "SE0008";
        pripady.push_back({"0008-SE0008 at 1:" + f(s), se, vo});
    }
    const QString orezana = profil("IPE300", 1500,
                                   ak("v", {{0, 0}, {1500, 0}, {1500, 300}, {150, 300}, {150, 289.3}, {0, 289.3}}) +
                                       ak("o", {{150, 0}, {1500, 0}, {1500, 150}, {150, 150}}) +
                                       ak("u", obdlznik(1500, 150)) + "BO\n  v 700 150 22\n");
    pripady.push_back({"IPE 300, the top flange cut back 150 over its whole width", orezana, volby(10, true, true)});
    const QString upe =
        profil("UPE180", 1500,
               ak("v", obdlznik(1500, 180)) + ak("o", obdlznik(1500, 75)) + ak("u", obdlznik(1500, 75)) +
                   "BO\n  v 45 90 22 0l 30 0 0\n  v 1425 90 22 0l 30 0 0\n  v 400 90 22\n  v 1100 90 22\n");
    nc1profil::Volby krize = volby(10, true, true);
    krize.krize = true;
    krize.znacky = {{"v", 22, "2*D22(52x22)", true}, {"v", 22, "2*D22", true}};
    pripady.push_back({"UPE 180, slots and holes as broken crosses", upe, krize});
    for (const char* meno : {"RHS200*100*6", "SHS100*5"}) {
        const auto rez = drawing::diery::prierez(QString::fromLatin1(meno));
        ASSERT_TRUE(rez);
        const double H = rez->h, B = rez->b;
        const std::string y1 = f(H * 0.3), y2 = f(H * 0.7);
        const QString jakel =
            profil(meno, 1000,
                   ak("v", obdlznik(1000, H)) + ak("h", obdlznik(1000, H)) + ak("o", obdlznik(1000, B)) +
                       ak("u", obdlznik(1000, B)) + "BO\n  v 300 " + y1 + " 18\n  v 300 " + y2 + " 18\nBO\n  h 300 " +
                       y1 + " 18\n  h 300 " + y2 + " 18\n");
        for (const double s : {5.0, 20.0}) {
            nc1profil::Volby vo = volby(s, true, true);
            vo.skrz_steny = true, vo.profil = meno;
            pripady.push_back({std::string(meno) + " bolted through both walls at one x, 1:" + f(s), jakel, vo});
        }
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = preved(pripady, "zdravy");
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        ako_zdroj(out[i], pripady[i].nc1);
    }
}

// Hole marks of two groups side by side, each held against the group of
// the diameter it states: a PL 8 × 90 at 1:20 with a row of three Ø16 slots
// round a row of three Ø18 holes, each group's mark on a leader from its
// first place (the Ø18 mark's leader ends inside the lines of the slots'
// group, which took it, and the slots' mark then counted six of three), and
// an L 120 × 12 at 1:25 with Ø14 and Ø16 holes 60 apart, each mark beside
// its group's first hole without a leader (the Ø16 mark stands nearer a
// Ø14 hole, whose group it counted): each comes back as its file.
TEST(HoleMarks, AMarkCountsTheGroupOfTheDiameterItStates) {
    const QString plech = nc1_rucne(
        "PL8*90", "B", 1620, 90, 8, 8, 8, 0, {0, 0, 0, 0},
        (ak("v", obdlznik(1620, 90)) + "BO\n  v 850 45 18\n  v 940 45 18\n  v 1090 45 18\n"
                                       "  v 290 45 16 0l 30 0 0\n  v 600 45 16 0l 30 0 0\n  v 1345 45 16 0l 30 0 0\n")
            .c_str());
    nc1profil::Volby vp = volby(20, true, false);
    vp.znacky = {{"v", 18, "3 x D18", true}, {"v", 16, "3 X D16(46x16)", true}};
    const QString uholnik = profil("L120*12", 2750,
                                   ak("v", obdlznik(2750, 120)) + ak("u", obdlznik(2750, 120)) +
                                       "BO\n  v 2115 40 16\n  v 2115 105 16\n  v 595 40 16\n  v 595 105 16\n"
                                       "  v 2175 40 14\n  v 2175 105 14\n  v 1595 40 14\n  v 1595 105 14\n"
                                       "  v 145 40 14\n  v 145 105 14\n");
    nc1profil::Volby vl = volby(25, true, true);
    vl.znacky = {{"v", 16, "4*D16", false}, {"v", 14, "6*D14", false}};
    const std::vector<Pripad> p = {{"PL8×90, slots round holes, marks on leaders", plech, vp},
                                   {"L120×12, Ø14 and Ø16 60 apart, marks without leaders", uholnik, vl}};
    const std::vector<dxf2nc1_harky::Vysledok> out = preved(p, "znacky_skupin");
    for (std::size_t i = 0; i < p.size(); ++i) {
        SCOPED_TRACE(p[i].nazov);
        ako_zdroj(out[i], p[i].nc1);
        EXPECT_FALSE(out[i].kontrola().contains(u"značka dier"_s)) << spravy(out[i]);
    }
}

// A mark on a leader that ends in a hole of one group, where the lines of
// a row of slots span that hole (their group's box holds the leader's end
// too): the mark is held against the hole it points at. A PL 8 × 220 at
// 1:8 with four Ø14 holes, four Ø25.4 holes between four Ø22 slots, each
// group marked on a leader from its first place. The sound marks come
// back as the file; the Ø25.4 group's mark stating Ø14 (another group's
// size, its count the group's), or one hole more than the group, was
// counted against the slots (four places, none at the leader's end) and
// passed with exit 0: each is refused naming the mark.
TEST(HoleMarks, AMarkIsHeldAgainstTheHoleItsLeaderEndsIn) {
    const QString plech = nc1_rucne(
        "PL8*220", "B", 1010, 220, 8, 8, 8, 0, {0, 0, 0, 0},
        (ak("v", obdlznik(1010, 220)) +
         "BO\n  v 165 45 14\n  v 165 175 14\n  v 375 45 14\n  v 375 175 14\n"
         "  v 580 45 25.4\n  v 580 175 25.4\n  v 705 45 25.4\n  v 705 175 25.4\n"
         "  v 250 45 22 0l 40 0 0\n  v 250 175 22 0l 40 0 0\n  v 805 45 22 0l 40 0 0\n  v 805 175 22 0l 40 0 0\n")
            .c_str());
    const struct {
        const char* nazov;
        const char* znacka;  // the Ø25.4 group's mark
        bool zdravy;
    } pripady[] = {
        {"the sound marks", "4×D25.4", true},
        {"the Ø25.4 group's mark stating Ø14", "4×D14", false},
        {"the Ø25.4 group's mark counting one more", "5×D25.4", false},
        {"the Ø25.4 group's mark stating Ø14 in another form", "4 x D14", false},
    };
    std::vector<Pripad> p;
    for (const auto& c : pripady) {
        nc1profil::Volby vo = volby(8, true, false);
        vo.znacky = {{"v", 14, "4×D14", true}, {"v", 25.4, c.znacka, true}, {"v", 22, "4*D22(62x22)", true}};
        p.push_back({c.nazov, plech, vo});
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = preved(p, "znacka_v_diere");
    for (std::size_t i = 0; i < p.size(); ++i) {
        SCOPED_TRACE(p[i].nazov);
        if (pripady[i].zdravy) {
            ako_zdroj(out[i], p[i].nc1);
            EXPECT_FALSE(out[i].kontrola().contains(u"značka dier"_s)) << spravy(out[i]);
            continue;
        }
        EXPECT_EQ(out[i].kod, 1) << spravy(out[i]);
        EXPECT_FALSE(out[i].diel()) << spravy(out[i]);
        EXPECT_TRUE(out[i].kontrola().contains(u"„"_s + QString::fromUtf8(pripady[i].znacka) + u"“"_s))
            << spravy(out[i]);
    }
}

// A notch in a channel's flange toe with a hole of the flange half a
// millimetre beside the notch's bottom, dimensioned in the view that sees
// the hole, the notch's bottom not where the view sees it hidden through
// the other flange: that bottom was taken for the hole's place, clamped to
// its value's uncertainty, and written 0.43 off with exit 0. Seen in two
// views, solid in the view of its flange, the solid view's depth is the
// notch's; seen hidden alone, its drawn depth. A UAP 300 turned end for
// end and upside down at 1:25, a notch 130 × 15 with Ø14 holes at y 85.5; a
// UPE 200 at 1:20, a notch 100 × 30 in flange u with Ø14 holes at y 50.5; a
// UAP 130 seen from its back at 1:20 and 1:25 (where half a millimetre is
// within the drawing's accuracy: the bottom was moved to the hole's place,
// 35.43 for 35, because the hole drawn there was not seen as the place's
// owner), from above alone, a notch 100 × 20 in flange u with Ø26 holes at
// y 35.5, at 1:25 also with a hole of flange o half a millimetre before the
// notch's flank along the part: each comes back as its file.
TEST(FlangeNotches, ANotchsBottomBesideAHolesPlaceKeepsItsDepth) {
    const auto pas = [](double L, double b, double x, double w, double h) {
        return std::vector<Roh>{{0, 0}, {L, 0}, {L, b}, {x + w, b}, {x + w, b - h}, {x, b - h}, {x, b}, {0, b}};
    };
    const QString uap =
        profil("UAP300", 2090,
               ak("v", obdlznik(2090, 300)) + ak("o", pas(2090, 100, 1620, 130, 15)) + ak("u", obdlznik(2090, 100)) +
                   "BO\n  o 1840 40 14\n  o 1840 85.5 14\n  o 790 40 14\n  o 790 85.5 14\n");
    nc1profil::Volby vu = volby(25, true, true, true);
    vu.obrat_x = vu.obrat_y = true;
    const QString upe = profil("UPE200", 1800,
                               ak("v", obdlznik(1800, 200)) + ak("o", obdlznik(1800, 80)) +
                                   ak("u", pas(1800, 80, 700, 100, 30)) + "BO\n  u 400 50.5 14\n  u 1300 50.5 14\n");
    const QString uap130 =
        profil("UAP130", 2000,
               ak("v", obdlznik(2000, 130)) + ak("o", obdlznik(2000, 55)) + ak("u", pas(2000, 55, 1500, 100, 20)) +
                   "BO\n  u 500 35.5 26\n  u 1000 35.5 26\n");
    const QString uap130_x =
        profil("UAP130", 2000,
               ak("v", obdlznik(2000, 130)) + ak("o", obdlznik(2000, 55)) + ak("u", pas(2000, 55, 1500, 100, 20)) +
                   "BO\n  u 500 35.5 26\n  u 1000 35.5 26\n  o 1499.5 30 14\n");
    nc1profil::Volby vz = volby(20, true, true);
    vz.obrat_x = vz.odvratene = true;
    nc1profil::Volby vz25 = vz;
    vz25.s = 25;
    const std::vector<Pripad> p = {
        {"UAP300 turned, a notch 130 × 15, holes at 85.5", uap, vu},
        {"UPE200, a notch 100 × 30 in flange u, holes at 50.5", upe, volby(20, true, true, true)},
        {"UAP130 from its back, the notch hidden alone, holes at 35.5", uap130, vz},
        {"UAP130 from its back at 1:25, the notch hidden alone, holes at 35.5", uap130, vz25},
        {"UAP130 from its back at 1:25, a hole of flange o at x 1499.5", uap130_x, vz25}};
    const std::vector<dxf2nc1_harky::Vysledok> out = preved(p, "zarez_pasnice");
    for (std::size_t i = 0; i < p.size(); ++i) {
        SCOPED_TRACE(p[i].nazov);
        ako_zdroj(out[i], p[i].nc1);
    }
}

}  // namespace dxf2nc1_pohlady_test

namespace dxf2nc1_pohlady_test {

// A flange hole (a wall's, a leg's) drawn 3 or 40 mm further in one view
// only, that view's dimensions with it (each view is sound on its own): HEA
// 200, IPE 300, UPN 160, UPE 200, RHS 200×100 and L 100×10, moved in the
// front view, the view from above or the one from below. The views disagree
// on the hole's place: exit 1, no file, and the records name both places
// (one named alone, or a warning and the hole written at the moved place,
// was what the reading gave).
TEST(ViewCheck, AFlangeHoleMovedInOneViewIsRefusedNamingBothPlaces) {
    const auto s = [](const char* meno, double x) {
        const auto rez = drawing::diery::prierez(QString::fromLatin1(meno));
        const double B = rez->b, H = rez->h, L = 1500;
        const bool i_ = rez->kod == u"I"_s;
        std::string bl = ak("v", obdlznik(L, H));
        if (rez->kod == u"L"_s)
            return profil(meno, L, bl + ak("u", obdlznik(L, B)) + "BO\n  u " + f(x) + " " + f(B / 2 + 10) + " 18\n");
        bl += ak("o", obdlznik(L, B)) + ak("u", obdlznik(L, B));
        if (rez->kod == u"M"_s) bl += ak("h", obdlznik(L, H));
        const double y = i_ ? B / 2 - 45 : (rez->kod == u"M"_s ? B / 2 : B / 2 + 5);
        bl += "BO\n  o " + f(x) + " " + f(y) + " 18\n";
        if (i_) bl += "  o " + f(x) + " " + f(B - y) + " 18\n";
        return profil(meno, L, bl);
    };
    struct Pripad {
        std::string nazov;
        QString nc1, iny;
        const char* vid;
        double x;
        nc1profil::Volby vo;
    };
    std::vector<Pripad> pripady;
    for (const char* meno : {"HEA200", "IPE300", "UPN160", "UPE200", "RHS200*100*6", "L100*10"})
        for (const double posun : {40.0, 3.0})
            for (const char* vid : {"1", "2", "3"}) {
                const bool l = std::string(meno) == "L100*10";
                if (l && std::string(vid) == "3") continue;
                pripady.push_back({std::string(meno) + ", the hole " + f(posun) + " further in view " + vid,
                                   s(meno, 600), s(meno, 600 + posun), vid, 600 + posun, volby(10, true, true, !l)});
            }
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Pripad& c : pripady) {
        harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), c.vo));
        tekla::testy::Harok iny = nc1profil::harok(nc1::parse_text(c.iny), c.vo);
        prenes_pohlad(harky.back(), iny, c.vid, true);
        mena << QStringLiteral("posunuta%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        EXPECT_EQ(v.kod, 1) << spravy(v);
        EXPECT_TRUE(v.nc1.empty()) << spravy(v);
        for (const double x : {600.0, pripady[i].x})
            EXPECT_TRUE(QRegularExpression(u"(?<![\\d.])"_s + QString::fromStdString(f(x)) + u"(?![\\d.])"_s)
                            .match(v.kontrola())
                            .hasMatch())
                << x << "\n"
                << spravy(v);
    }
}

}  // namespace dxf2nc1_pohlady_test

namespace dxf2nc1_pohlady_test {

// Holes no shop can drill as drawn, each beside its sound twin with the hole
// where a drill makes it: an HEA 300 flange hole Ø22 over the web (y 150,
// the web 145.75–154.25) and one whose centre stands 6 from the flange's tip
// (cutting its edge), an IPE 240 web hole Ø18 at y 12 (in the bottom
// flange, 9.8 thick), a UPN 160 flange hole Ø18 at y 10 (into the web at the
// back, 7.5 thick) and an L 100×10 hole Ø18 in leg u at y 12 (into the other
// leg at the heel). Each was written with exit 0 and nothing said; now
// exit 1, no file, and the record names the hole and the plate or edge it
// reaches into; each twin comes back as its file.
TEST(HolePlaces, AHoleNoShopCanDrillAsDrawnIsNamed) {
    struct Dvojica {
        const char* meno;
        const char* plocha;
        double y, y_zdravy, d;
        const char* zaznam;
    };
    const std::vector<Dvojica> dvojice = {
        {"HEA300", "o", 150, 100, 22,
         "diera Ø22 na ploche o (x=700, y=150) zasahuje do steny prierezu (y 145.75–154.25)"},
        {"HEA300", "o", 294, 250, 22, "diera Ø22 na ploche o (x=700, y=294) siaha za okraj plochy (šírka 0–300)"},
        {"IPE240", "v", 12, 60, 18, "diera Ø18 na ploche v (x=700, y=12) zasahuje do steny prierezu (y 0–9.8)"},
        {"UPN160", "o", 10, 35, 18, "diera Ø18 na ploche o (x=700, y=10) zasahuje do steny prierezu (y 0–7.5)"},
        {"L100*10", "u", 12, 55, 18, "diera Ø18 na ploche u (x=700, y=12) zasahuje do steny prierezu (y 0–10)"},
    };
    std::vector<Pripad> pripady;
    for (const Dvojica& c : dvojice) {
        const auto rez = drawing::diery::prierez(QString::fromLatin1(c.meno));
        ASSERT_TRUE(rez) << c.meno;
        const double L = 1500, H = rez->h, B = rez->b;
        const bool l = rez->kod == u"L"_s;
        const std::string bloky =
            ak("v", obdlznik(L, H)) + (l ? ak("u", obdlznik(L, B)) : ak("o", obdlznik(L, B)) + ak("u", obdlznik(L, B)));
        for (const double y : {c.y, c.y_zdravy})
            pripady.push_back({std::string(c.meno) + ", a hole Ø" + f(c.d) + " in " + c.plocha + " at y " + f(y),
                               profil(c.meno, L, bloky + "BO\n  " + c.plocha + " 700 " + f(y) + " " + f(c.d) + "\n"),
                               volby(10, true, true, !l)});
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = preved(pripady, "diera_mimo");
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        SCOPED_TRACE(pripady[i].nazov);
        if (i % 2 == 1) {
            ako_zdroj(out[i], pripady[i].nc1);
            continue;
        }
        EXPECT_EQ(out[i].kod, 1) << spravy(out[i]);
        EXPECT_TRUE(out[i].nc1.empty()) << spravy(out[i]);
        EXPECT_TRUE(out[i].kontrola().contains(QString::fromUtf8(dvojice[i / 2].zaznam))) << spravy(out[i]);
    }
}

}  // namespace dxf2nc1_pohlady_test

namespace dxf2nc1_pohlady_test {

// Sections drawn and dimensioned to figures 0.1–0.3 mm off their table's
// (the W21X44 of real files at its inch figures 525.78 × 165.10, the table
// holding the rounded metric 526 × 165; an IPE 300, a UPE 200, an L 120×80
// and an RHS 150×100 likewise), each with what is measured from the far
// edge of a view: web and flange holes near the top edge, a notch in a
// flange's toe, a cope at the start, holes near a leg's or a wall's edge.
// Each comes back as the part drawn, its header's sizes those the drawing
// dimensions (a hole was placed from the table's edge, 0.1 off its
// dimension, exit 0). The IPE's view from below drawn and dimensioned at
// another width than the view from above: the views state two widths,
// exit 1, no file, the record naming both; its overall width stated 150.5
// over pieces of 150.3: the record names the figure and the pieces' sum
// (the notch was written 29.76 deep for 30, exit 0).
TEST(SectionSizes, ADrawingDimensionedOffTheTablesFiguresIsReadByItsDimensions) {
    // A section's NC1 file at the drawn sizes h × b, the rest of the table.
    const auto kresleny = [](const char* meno, double L, double H, double B, const std::string& bloky) {
        const auto rez = drawing::diery::prierez(QString::fromLatin1(meno));
        EXPECT_TRUE(rez) << meno;
        return nc1_rucne(meno, rez->kod.toLatin1().constData(), L, H, B, rez->tf, rez->tw, rez->r, {0, 0, 0, 0},
                         bloky.c_str());
    };
    const double Hw = 525.78, Bw = 165.1;
    const QString w21 = kresleny("W21X44", 2000, Hw, Bw,
                                 ak("v", obdlznik(2000, Hw)) + ak("o", obdlznik(2000, Bw)) +
                                     ak("u", obdlznik(2000, Bw)) + "BO\n  v 150 " + f(Hw - 38.1) +
                                     " 22\n  v 1850 100 22\n  o 300 38.1 20.5\n  o 300 127 20.5\n  u 1700 127 20.5\n");
    const double Hi = 300.2, Bi = 150.3;
    const auto ipe = [&](double B) {
        // Coped at the start 120 long, 40 deep from the top; a notch 100 ×
        // 30 in the top flange's toe; holes 50 below the top edge, 30 from
        // the flange's far edge.
        const std::vector<Roh> v = {{0, 0}, {2000, 0}, {2000, Hi}, {120, Hi}, {120, Hi - 40}, {0, Hi - 40}};
        const std::vector<Roh> o = {{120, 0},      {2000, 0},     {2000, B}, {900, B},
                                    {900, B - 30}, {800, B - 30}, {800, B},  {120, B}};
        return kresleny("IPE300", 2000, Hi, B,
                        ak("v", v) + ak("o", o) + ak("u", obdlznik(2000, B)) + "BO\n  v 400 " + f(Hi - 50) +
                            " 22\n  o 1500 " + f(B - 30) + " 18\n  u 1500 " + f(B - 30) + " 18\n");
    };
    const double Hu = 200.3, Bu = 80.2;
    const QString upe = kresleny("UPE200", 1500, Hu, Bu,
                                 ak("v", obdlznik(1500, Hu)) + ak("o", obdlznik(1500, Bu)) +
                                     ak("u", obdlznik(1500, Bu)) + "BO\n  v 300 " + f(Hu - 45) + " 22\n  o 700 " +
                                     f(Bu - 25) + " 14\n  u 1100 " + f(Bu - 25) + " 14\n");
    const double Hl = 120.3, Bl = 80.2;
    const QString uholnik = kresleny("L120X80X10", 1200, Hl, Bl,
                                     ak("v", obdlznik(1200, Hl)) + ak("u", obdlznik(1200, Bl)) + "BO\n  v 200 " +
                                         f(Hl - 30) + " 18\n  u 900 " + f(Bl - 25) + " 18\n");
    const double Hm = 150.2, Bm = 100.2;
    const QString jakel = kresleny("RHS150*100*6", 1500, Hm, Bm,
                                   ak("v", obdlznik(1500, Hm)) + ak("o", obdlznik(1500, Bm)) +
                                       ak("u", obdlznik(1500, Bm)) + ak("h", obdlznik(1500, Hm)) + "BO\n  v 400 " +
                                       f(Hm - 35) + " 18\n  o 900 " + f(Bm - 30) + " 18\n");
    struct Rez {
        const char* nazov;
        QString nc1;
        nc1profil::Volby vo;
        QString chyba{};  // the view from below drawn from the IPE of width 150.1
    };
    // Every dimension across a view stated `z` written `na`.
    const auto prepisane = [](nc1profil::Volby vo, std::string z, std::string na) {
        vo.text = [z, na](const nc1profil::Text& t) {
            return t.druh == nc1profil::Druh::napriec && t.text == z ? na : t.text;
        };
        return vo;
    };
    const std::vector<Rez> pripady = {
        {"W21X44 at 525.78 × 165.10", w21, volby(10, true, true, true)},
        {"W21X44 at 525.78 × 165.10, the front view and the view from above", w21, volby(10, true, true)},
        {"IPE 300 at 300.2 × 150.3, coped and notched", ipe(Bi), volby(10, true, true, true)},
        {"UPE 200 at 200.3 × 80.2", upe, volby(10, true, true, true)},
        {"L 120×80×10 at 120.3 × 80.2", uholnik, volby(10, true, true)},
        {"RHS 150×100×6 at 150.2 × 100.2", jakel, volby(10, true, true)},
        {"IPE 300, the view from below at 150.1", ipe(Bi), volby(10, true, true, true),
         u"šírka prierezu: pohľad 2 kóty 150.3, pohľad 3 kóty 150.1 (tabuľka 150)"_s},
        {"IPE 300, the overall width stated 150.5", ipe(Bi), prepisane(volby(10, true, true, true), "150.3", "150.5"),
         u"pohľad 2: kóta 150.5 naprieč pohľadom ≠ súčet kót reťaze 150.3 — výkres si protirečí, ručne"_s},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const Rez& c : pripady) {
        harky.push_back(nc1profil::harok(nc1::parse_text(c.nc1), c.vo));
        if (!c.chyba.isEmpty() && !c.vo.text) {
            tekla::testy::Harok iny = nc1profil::harok(nc1::parse_text(ipe(150.1)), c.vo);
            prenes_pohlad(harky.back(), iny, "3", true);
        }
        mena << QStringLiteral("prierez%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    for (std::size_t i = 0; i < pripady.size(); ++i) {
        const Rez& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        const dxf2nc1_harky::Vysledok& v = out[i];
        if (c.chyba.isEmpty()) {
            ako_zdroj(v, c.nc1);
            continue;
        }
        EXPECT_EQ(v.kod, 1) << spravy(v);
        EXPECT_TRUE(v.kontrola().contains(c.chyba)) << spravy(v);
        EXPECT_TRUE(v.nc1.empty()) << spravy(v);
    }
}

}  // namespace dxf2nc1_pohlady_test

namespace dxf2nc1_pohlady_test {

// An IPE 300 with a pair of holes Ø22 in flange o at x 300 (y 50 and 100)
// and one in flange u at x 1500 (y 50), drawn in the view of face v and the
// view from above at 1:10. With the hidden lines the view from above draws
// the flange-u hole dashed: the file as it is. Exported without the hidden
// circles only the edges across flange u in the view of face v show that
// hole, and nothing states its place across the flange or whether it is
// one hole: exit 1 naming it (it was written at both y of the flange-o
// pair, one hole as two, exit 0 with a warning).
TEST(FlangeHoles, AHoleOnlyTheFrontViewsEdgesShowIsLeftToTheManualFix) {
    const auto rez = drawing::diery::prierez(u"IPE300"_s);
    ASSERT_TRUE(rez);
    const double L = 2000;
    const QString nc1 =
        profil("IPE300", L,
               ak("v", obdlznik(L, rez->h)) + ak("o", obdlznik(L, rez->b)) + ak("u", obdlznik(L, rez->b)) +
                   "BO\n  o 300 50 22\n  o 300 100 22\n  u 1500 50 22\n");
    std::vector<tekla::testy::Harok> harky;
    for (const bool skryte : {true, false}) {
        harky.push_back(nc1profil::harok(nc1::parse_text(nc1), volby(10, true, true)));
        if (skryte) continue;
        // The view from above without its hidden circles.
        for (dxf::entities::BlockLayout* b : harky.back().v.doc().blocks().all())
            if (b->name().startsWith(u"Bolt-"_s) && b->name().endsWith(u" - 2"_s))
                for (dxf::entities::Entity* e : b->query("CIRCLE"))
                    if (e->dxf().get_str("linetype").compare(u"DASHED"_s, Qt::CaseInsensitive) == 0)
                        b->delete_entity(e);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out =
        dxf2nc1_harky::preved(harky, {u"skryte_diery.dxf"_s, u"bez_skrytych_dier.dxf"_s});
    {
        SCOPED_TRACE("with the hidden circles");
        ako_zdroj(out[0], nc1);
    }
    SCOPED_TRACE("without the hidden circles");
    EXPECT_EQ(out[1].kod, 1) << spravy(out[1]);
    EXPECT_TRUE(out[1].kontrola().contains(
        u"bočný pohľad ukazuje 1 dier v spodnej pásnici, ktoré v NC1 nie sú (x≈1500) — doplniť ručne"_s))
        << spravy(out[1]);
    EXPECT_TRUE(out[1].nc1.empty()) << spravy(out[1]);
}

// A radius or diameter DIMENSION is held at the scale of the view it lies
// in: the PL 10 × 200 × 600 with its holes Ø18 drawn twice, its face view
// at 1:10 (the hole at x 100, y 50 drawn at 10, 5, radius 0.9) and a second
// face view above it at 1:5 (that hole at 20, 70, radius 1.8). A figure
// passed where it agreed at either view's scale: "R4.5" at the hole of the
// 1:10 view (0.9 drawn is 4.5 at 1:5) and "R18" at the 1:5 view's (1.8 is
// 18 at 1:10) came back with exit 0 and the holes Ø18. Each is held at its
// own view's scale, R9 and Ø18 by hand; a radius whose points lie in no view
// read at a scale, or measure nothing (its two points one), held against
// nothing, was at most a warning: now each names the dimension, exit 1.
TEST(ViewCheck, ARadiusDimensionIsHeldAtTheScaleOfTheViewItLiesIn) {
    const QString plech = nc1_rucne("PL10*200", "B", 600, 200, 10, 10, 10, 0, {0, 0, 0, 0},
                                    (ak("v", obdlznik(600, 200)) + "BO\n  v 100 50 18\n  v 500 150 18\n").c_str());
    const struct {
        const char* nazov;
        const char* vid;    // the view whose block holds it
        bool priemer;       // a diameter DIMENSION across the hole, else a radius from its centre
        double cx, cy, rk;  // the circle its points lie on, drawn
        const char* text;
        const char* chyba;  // the record naming it; none: the sheet is sound
    } pripady[] = {
        {"R9 at the 1:10 view's hole", "1", false, 10, 5, 0.9, "R9", nullptr},
        {"R9 at the 1:5 view's hole", "3", false, 20, 70, 1.8, "R9", nullptr},
        {"%%c18 at the 1:10 view's hole", "1", true, 10, 5, 0.9, "%%c18", nullptr},
        {"%%c18 at the 1:5 view's hole", "3", true, 20, 70, 1.8, "%%c18", nullptr},
        {"R4.5 at the 1:10 view's hole", "1", false, 10, 5, 0.9, "R4.5",
         "pohľad 1: kóta „R4.5“ ≠ R9 v kresbe (mierka 1:10) — výkres si protirečí, ručne"},
        {"R18 at the 1:5 view's hole", "3", false, 20, 70, 1.8, "R18",
         "pohľad 3: kóta „R18“ ≠ R9 v kresbe (mierka 1:5) — výkres si protirečí, ručne"},
        {"%%c9 at the 1:10 view's hole", "1", true, 10, 5, 0.9, "%%c9",
         "pohľad 1: kóta „%%c9“ ≠ Ø18 v kresbe (mierka 1:10) — výkres si protirečí, ručne"},
        {"%%c36 at the 1:5 view's hole", "3", true, 20, 70, 1.8, "%%c36",
         "pohľad 3: kóta „%%c36“ ≠ Ø18 v kresbe (mierka 1:5) — výkres si protirečí, ručne"},
        {"R9 off every view", "1", false, 200, 5, 0.9, "R9",
         "pohľad 1: kóta „R9“ sa s kresbou neporovnala (neleží v žiadnom pohľade dielu so známou mierkou) — ručne"},
        {"R9 whose points are one", "1", false, 10, 5, 0, "R9",
         "pohľad 1: kóta „R9“ sa s kresbou neporovnala (jej body nemerajú polomer ani uhol) — ručne"},
    };
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        tekla::testy::Harok h;
        const double s = 10, L = 600 / s, W = 200 / s;
        celny_pl600(h, s, "PL10*200");
        // The second face view at 1:5, its bottom edge at y 60.
        const double s3 = 5, y0 = 60, W3 = 200 / s3;
        h.diel("3").obdlznik(0, y0, 600 / s3, y0 + W3);
        h.diery("3", {{100 / s3, y0 + 50 / s3}, {500 / s3, y0 + 150 / s3}}, 18 / s3);
        for (const auto& [a, b, t] : {std::tuple{0.0, 100.0, "100"}, {100.0, 500.0, "400"}, {500.0, 600.0, "100"}})
            h.kota_vod("3", a / s3, b / s3, y0 + W3 + 5, t);
        h.kota_vod("3", 0, 600 / s3, y0 + W3 + 10, "600");
        for (const auto& [a, b, t] : {std::tuple{0.0, 50.0, "50"}, {50.0, 150.0, "100"}, {150.0, 200.0, "50"}})
            h.kota_zvi("3", y0 + a / s3, y0 + b / s3, -5, t);
        h.kota_zvi("3", y0, y0 + W3, -10, "200");
        // Its points: the centre and the point at 45° on the circle, or the
        // circle's two points at 45° and 225°.
        const double k = c.rk / std::sqrt(2.0);
        dxf::entities::Dimension* d =
            h.objekt("StraightDimension", c.vid)
                .add_linear_dim({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.0, QString::fromUtf8(c.text));
        d->dxf().set("dimtype", dxf::tags::Value(c.priemer ? 3LL : 4LL));
        d->dxf().set("defpoint", dxf::tags::Value(c.priemer ? dxf::tags::Vec3{c.cx - k, c.cy - k, 0}
                                                            : dxf::tags::Vec3{c.cx, c.cy, 0}));
        d->dxf().set("defpoint4", dxf::tags::Value(dxf::tags::Vec3{c.cx + k, c.cy + k, 0}));
        tekla::testy::list_dielu(h, "P1", "PL10*200", "600", "10", L / 2, W + 30);
        harky.push_back(std::move(h));
        mena << QStringLiteral("polomer_pohladu%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    ASSERT_EQ(out.size(), std::size(pripady));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE(c.nazov);
        if (!c.chyba) {
            ako_zdroj(out[i], plech);
            EXPECT_EQ(out[i].varovania(), u""_s) << spravy(out[i]);
            continue;
        }
        EXPECT_EQ(out[i].kod, 1) << spravy(out[i]);
        EXPECT_TRUE(out[i].nc1.empty()) << spravy(out[i]);
        EXPECT_TRUE(out[i].kontrola().contains(QString::fromUtf8(c.chyba))) << c.chyba << "\n" << spravy(out[i]);
    }
}

// An angular DIMENSION whose text is "<>" states the angle its legs draw as
// its style shows it, as a typed "45°" does: a PL 10 × 100 × 1000 at 1:10,
// its far end cut at 45° (the top corner at 1000 − 100·tan 45° = 900 by
// hand) drawn at 44.6° (901.39) or 45°, the dimension's legs the square end
// and the cut, or the bottom edge and the cut (45.4° drawn, the angle a text
// states). Its "<>" (no decimals: "45°") stated nothing: the outline
// kept the drawn 901.4 and the sheet warned that the angle was measured
// from the drawing with no angle dimension. It is the cut's stated figure
// now: the corner at 900, no warning, exit 0. A style of one decimal shows
// the angle as drawn ("44.6°" from the end, "45.4°" from the edge): the
// corner stays at 901.4.
TEST(WrittenCutAngles, AnAngleDimensionShowingItsMeasureStatesTheCutAngle) {
    const struct {
        double nakreslene;    // the angle drawn from the square end
        bool od_hrany;        // the legs: the bottom edge and the cut, else the square end and the cut
        long long desatinne;  // DIMADEC of the dimension
        const char* roh;      // the top corner's x written, by hand
        bool podla_textu;     // the note that the cut follows the sheet's figure
    } pripady[] = {{44.6, false, 0, "900", true},
                   {45.0, false, 0, "900", false},
                   {44.6, false, 1, "901.4", false},
                   {44.6, true, 0, "900", true},
                   {44.6, true, 1, "901.4", false}};
    std::vector<tekla::testy::Harok> harky;
    QStringList mena;
    for (const auto& c : pripady) {
        tekla::testy::Harok h;
        const double w = 100 * std::tan(c.nakreslene * std::numbers::pi / 180) / 10;
        h.diel("1").ciara(0, 0, 100, 0).ciara(100, 0, 100 - w, 10).ciara(100 - w, 10, 0, 10).ciara(0, 10, 0, 0);
        h.kota_vod("1", 0, 100, -6, "1000");
        h.kota_zvi("1", 0, 10, -5, "100");
        h.znacka("1", "PL10*100 ... 1000 Pos. P3", 40, 5);
        // About the end's bottom corner: the square end's upright, the cut.
        dxf::entities::Dimension* d = h.v.kota(h.objekt("AngleDimension", "1"), {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.0,
                                               u"<>"_s, {{"dimadec", dxf::tags::Value(c.desatinne)}});
        d->dxf().set("dimtype", dxf::tags::Value(5LL));
        d->dxf().set("defpoint", dxf::tags::Value(dxf::tags::Vec3{99, 5, 0}));
        d->dxf().set("defpoint2",
                     dxf::tags::Value(c.od_hrany ? dxf::tags::Vec3{94, 0, 0} : dxf::tags::Vec3{100, 6, 0}));
        d->dxf().set("defpoint3", dxf::tags::Value(dxf::tags::Vec3{100 - 0.6 * w, 6, 0}));
        d->dxf().set("defpoint4", dxf::tags::Value(dxf::tags::Vec3{100, 0, 0}));
        tekla::testy::list_dielu(h, "P3", "PL10*100", "1000", "10", 50, 40);
        harky.push_back(std::move(h));
        mena << QStringLiteral("uhol_merany%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    ASSERT_EQ(out.size(), std::size(pripady));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto& c = pripady[i];
        SCOPED_TRACE("drawn at " + f(c.nakreslene) + (c.od_hrany ? " from the edge, " : " from the end, ") +
                     std::to_string(c.desatinne) + " decimals");
        ako_zdroj(
            out[i],
            nc1_rucne("PL10*100", "B", 1000, 100, 10, 10, 10, 0, {0, 0, 0, 0},
                      (std::string("AK\n  v 0 0 0\n  1000 0 0\n  ") + c.roh + " 100 0\n  0 100 0\n  0 0 0\n").c_str()));
        EXPECT_EQ(out[i].info().contains(u"šikmý rez na konci: uhol 45° podľa textu výkresu (nakreslený 44.6°)"_s),
                  c.podla_textu)
            << spravy(out[i]);
        if (c.desatinne == 0) EXPECT_FALSE(out[i].varovania().contains(u"bez kóty uhla"_s)) << spravy(out[i]);
    }
}

}  // namespace dxf2nc1_pohlady_test
