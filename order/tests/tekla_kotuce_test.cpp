// Round plates on Tekla sheets through the assembled engine: the disc files
// of the sample set drawn as part sheets (their circles as the export draws
// them, arcs alone or arcs with short chords in their gaps), read back and
// held against the files themselves, moved so that their outline starts at
// x 0, y 0; the self-check of outlines whose arcs reach the part's end.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "nc1/parser.hpp"
#include "order/tests/cez_zostavu.hpp"
#include "order/tests/nc1_harok.hpp"
#include "testsupport/fixtures.hpp"

using drawing::diery::Vysledok;
using tekla::testy::Harok;

namespace tekla_kotuce_test {

namespace {

using namespace Qt::StringLiterals;

using Bod = std::pair<double, double>;

// A contour's boundary as a closed polyline: its corners, and along each
// arc (the shorter one through its ends, > 0 counter-clockwise) a point
// every degree.
std::vector<Bod> obvod(const nc1::Contour& c) {
    std::vector<Bod> out;
    const auto& b = c.points;
    const std::size_t n = b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const nc1::ContourPoint& p = b[i];
        const nc1::ContourPoint& u = b[(i + 1) % n];
        out.push_back({p.x, p.y});
        const double ch = std::hypot(u.x - p.x, u.y - p.y), R = std::fabs(p.radius);
        if (R < 1e-9 || ch < 1e-9) continue;
        const double h = std::sqrt(std::max(0.0, R * R - ch * ch / 4)), zn = p.radius > 0 ? 1.0 : -1.0;
        const double cx = (p.x + u.x) / 2 - zn * h * (u.y - p.y) / ch, cy = (p.y + u.y) / 2 + zn * h * (u.x - p.x) / ch;
        const double a0 = std::atan2(p.y - cy, p.x - cx);
        double rozp = std::atan2(u.y - cy, u.x - cx) - a0;
        while (zn * rozp < 0) rozp += zn * 2 * std::numbers::pi;
        const int k = static_cast<int>(std::ceil(std::fabs(rozp) * 180 / std::numbers::pi));
        for (int j = 1; j < k; ++j) {
            const double a = a0 + rozp * j / k;
            out.push_back({cx + R * std::cos(a), cy + R * std::sin(a)});
        }
    }
    return out;
}

double plocha(const std::vector<Bod>& o) {
    double s = 0;
    for (std::size_t i = 0; i < o.size(); ++i)
        s += o[i].first * o[(i + 1) % o.size()].second - o[(i + 1) % o.size()].first * o[i].second;
    return std::fabs(s) / 2;
}

// The farthest point of a from the polyline b.
double odstup(const std::vector<Bod>& a, const std::vector<Bod>& b) {
    double naj = 0;
    for (const Bod& p : a) {
        double d = INFINITY;
        for (std::size_t i = 0; i < b.size(); ++i) {
            const Bod& u = b[i];
            const Bod& w = b[(i + 1) % b.size()];
            const double dx = w.first - u.first, dy = w.second - u.second, L2 = dx * dx + dy * dy;
            const double t = L2 > 0 ? std::clamp(((p.first - u.first) * dx + (p.second - u.second) * dy) / L2, 0.0, 1.0) : 0.0;
            d = std::min(d, std::hypot(p.first - u.first - t * dx, p.second - u.second - t * dy));
        }
        naj = std::max(naj, d);
    }
    return naj;
}

// Two contours bound the same region: each boundary within `tol` of the
// other, the same area.
void rovnaky_tvar(const nc1::Contour& vysl, const nc1::Contour& ocak, double tol) {
    const std::vector<Bod> a = obvod(vysl), b = obvod(ocak);
    EXPECT_LE(odstup(a, b), tol);
    EXPECT_LE(odstup(b, a), tol);
    EXPECT_NEAR(plocha(a), plocha(b), 0.002 * plocha(b));
}

struct Vysek {
    double x0, x1, y0, y1;
};
Vysek rozsah(const nc1::Contour& c) {
    Vysek v{INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (const Bod& p : obvod(c))
        v.x0 = std::min(v.x0, p.first), v.x1 = std::max(v.x1, p.first), v.y0 = std::min(v.y0, p.second),
        v.y1 = std::max(v.y1, p.second);
    return v;
}

// Each circle the part's blocks draw as arcs that close it drawn as one
// CIRCLE instead, in the same place.
void kruhy_namiesto_oblukov(Harok& h) {
    for (dxf::entities::BlockLayout* b : h.v.doc().blocks().all()) {
        if (!b->name().startsWith(u"Part-"_s)) continue;
        struct Kruznica {
            double x, y, r, uhol;
            std::vector<dxf::entities::Entity*> obluky;
        };
        std::vector<Kruznica> kruhy;
        for (dxf::entities::Entity* e : b->query("ARC")) {
            const dxf::tags::Vec3 c = dxf::tags::to_vec3(e->dxf().value("center"));
            const double r = e->dxf().get_double("radius");
            double u = e->dxf().get_double("end_angle") - e->dxf().get_double("start_angle");
            while (u <= 0) u += 360;
            auto it = std::find_if(kruhy.begin(), kruhy.end(), [&](const Kruznica& k) {
                return std::hypot(k.x - c.x, k.y - c.y) < 1e-6 && std::fabs(k.r - r) < 1e-6;
            });
            if (it == kruhy.end()) it = kruhy.insert(kruhy.end(), Kruznica{c.x, c.y, r, 0, {}});
            it->uhol += u;
            it->obluky.push_back(e);
        }
        for (const Kruznica& k : kruhy) {
            if (std::fabs(k.uhol - 360) > 1e-6) continue;
            for (dxf::entities::Entity* e : k.obluky) b->delete_entity(e);
            h.v.kruh(*b, k.x, k.y, k.r);
        }
    }
}

}  // namespace

// P1565: a disc Ø233.7 whose two half circles meet at its top and bottom,
// five holes Ø25 placed from its centre (x −56.94 … 70); P2663, P2683 and
// P2684: discs Ø550 meeting left and right, an inner circle Ø300 and seven
// holes of Ø33 and Ø18. Each is drawn at 1:5 and 1:10 with its circles as
// arcs alone, as arcs with gaps of 2° closed by chords, and with gaps of
// 20° (the gaps of the export's blind plates), once dressed as an export:
// and with each circle drawn as one CIRCLE (a plate so drawn was refused as
// holes with no part lines round them, the circle named nowhere): the part
// comes back as its file moved to start at x 0, y 0 — the outline
// and the inner circle the same circles, every hole in its place (the
// converter keeps tenths of a millimetre) and size, the diameter as length
// and width, one note, and for the inner circle, which no dimension gives,
// the warning that its place was measured.
TEST(RoundPlates, DiscFilesDrawnAsSheetsComeBackAsTheirFiles) {
    for (const char* meno : {"P1565.nc", "P2663.nc", "P2683.nc", "P2684.nc"}) {
        const QString cesta = testsupport::fixture(QStringLiteral("dstv-rust/tests/data/") + base::to_q(meno));
        if (cesta.isEmpty()) GTEST_SKIP() << "fixture not available: dstv-rust/tests/data/" << meno;
        const nc1::Part subor = nc1::parse_file(cesta);
        ASSERT_TRUE(subor.warnings.isEmpty()) << meno;
        const nc1::Contour* ak_s = subor.contours_on(u"v"_s, u"AK"_s).front();
        const Vysek vs = rozsah(*ak_s);
        const nc1::Part ocak = nc1harok::posun(subor, -vs.x0, -vs.y0);
        const double D = vs.x1 - vs.x0;
        for (const double mierka : {5.0, 10.0}) {
            // A gap of −1: no arcs, each circle one CIRCLE.
            for (const double tetiva : {0.0, 1.0, 10.0, -1.0}) {
                // Once dressed as an export (layers, arrowheads, extension
                // and centre lines, frames).
                const bool oblecene = mierka == 10.0 && tetiva == 1.0;
                SCOPED_TRACE(std::string(meno) + " at 1:" + std::to_string(int(mierka)) + ", gaps of " +
                             std::to_string(2 * tetiva) + "°" + (oblecene ? ", dressed" : ""));
                Harok h = nc1harok::harok(subor, mierka, subor.header.piece.toUtf8().constData(), subor.header.quantity,
                                          std::max(tetiva, 0.0));
                if (tetiva < 0) kruhy_namiesto_oblukov(h);
                if (oblecene) tekla::testy::oblec(h);
                const drawing::prevod::Zoznam out =
                    zostava::preved(h, QStringLiteral("%1_%2_%3.dxf").arg(base::to_q(meno)).arg(mierka).arg(tetiva));
                ASSERT_EQ(out.size(), 1u);
                const Vysledok& r = out[0];
                EXPECT_EQ(r.pozicia, subor.header.piece);
                EXPECT_TRUE(r.kontrola.isEmpty()) << zostava::spoj(r.kontrola).toStdString();
                const bool s_ik = !ocak.contours_on(u"v"_s, u"IK"_s).empty();
                EXPECT_EQ(r.varovania,
                          s_ik ? QStringList{u"vnútorný výrez IK (1 ks): tvar a poloha odmerané z kresby v mierke, tvar " u"neoverený kótami — over výrez"_s}
                               : QStringList{})
                    << zostava::spoj(r.varovania).toStdString();
                EXPECT_TRUE(r.info.contains(u"kotúč Ø"_s + base::py::qfmt_g(D) +
                                            u" — obrys AK dva polkruhy ako Tekla"_s))
                    << zostava::spoj(r.info).toStdString();

                const nc1::Part p = nc1::parse_text(drawing::diery::nc1_text(r, {}, {}));
                EXPECT_TRUE(p.warnings.isEmpty()) << zostava::spoj(p.warnings).toStdString();
                EXPECT_EQ(p.header.type_code, u"B"_s);
                EXPECT_EQ(p.header.quantity, subor.header.quantity);
                EXPECT_EQ(p.header.grade, subor.header.grade);
                EXPECT_NEAR(p.header.length, subor.header.length, 0.005);
                // The width is the disc's: the file's height row says 233
                // for its Ø233.7.
                EXPECT_NEAR(p.header.height, D, 0.005);
                EXPECT_NEAR(p.header.width, subor.header.width, 0.005);

                for (const char* druh : {"AK", "IK"}) {
                    const auto v = p.contours_on(u"v"_s, base::to_q(druh));
                    const auto o = ocak.contours_on(u"v"_s, base::to_q(druh));
                    ASSERT_EQ(v.size(), o.size()) << druh;
                    for (std::size_t i = 0; i < v.size(); ++i) {
                        SCOPED_TRACE(druh);
                        rovnaky_tvar(*v[i], *o[i], 0.06);
                    }
                }
                std::vector<nc1::Hole> dv = p.holes, dc = ocak.holes;
                const auto podla = [](const nc1::Hole& a, const nc1::Hole& b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); };
                std::sort(dv.begin(), dv.end(), podla);
                std::sort(dc.begin(), dc.end(), podla);
                ASSERT_EQ(dv.size(), dc.size());
                for (std::size_t i = 0; i < dc.size(); ++i) {
                    SCOPED_TRACE(i);
                    EXPECT_EQ(dv[i].face, u"v"_s);
                    EXPECT_NEAR(dv[i].x, dc[i].x, 0.05);
                    EXPECT_NEAR(dv[i].y, dc[i].y, 0.05);
                    EXPECT_EQ(dv[i].diameter, dc[i].diameter);
                }
            }
        }
    }
}

// A plate 300 × 100 with half-round ends R50 and a hole Ø22 at the centre
// of each, and discs Ø220 drawn as two half circles meeting left and right
// or at the top and bottom, one of them with a hole at its centre: the
// outline reaches the length where its arcs do, so the self-check that the
// outline reaches the part's end finds nothing to warn of.
TEST(RoundPlates, OutlinesWhoseArcsReachTheEndGiveNoSelfCheckWarning) {
    const double s = 5;
    struct Pripad {
        const char* nazov;
        double dlzka;
        std::vector<std::array<double, 5>> obluky;  // cx, cy, r, a0, a1 (drawn)
        std::vector<std::array<double, 4>> ciary;
        std::vector<std::pair<double, double>> diery;
        QStringList info;
    };
    const QString plech = u"tvarovaný plech (skosený roh / zárez / zaoblenie) — obrys AK v NC1"_s;
    const std::vector<Pripad> pripady{
        {"half-round ends", 300, {{10, 10, 10, 90, 270}, {50, 10, 10, 270, 90}}, {{10, 0, 50, 0}, {10, 20, 50, 20}},
         {{10, 10}, {50, 10}}, {plech}},
        {"disc meeting left and right", 220, {{22, 22, 22, 0, 180}, {22, 22, 22, 180, 360}}, {}, {},
         {u"kotúč Ø220 (záslepka) — obrys AK dva polkruhy ako Tekla"_s}},
        {"disc meeting at its top and bottom", 220, {{22, 22, 22, 90, 270}, {22, 22, 22, 270, 90}}, {}, {},
         {u"kotúč Ø220 (záslepka) — obrys AK dva polkruhy ako Tekla"_s}},
        {"disc with a hole", 220, {{22, 22, 22, 90, 270}, {22, 22, 22, 270, 90}}, {}, {{22, 22}},
         {u"kotúč Ø220 — obrys AK dva polkruhy ako Tekla"_s, plech}},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        Harok h;
        auto d = h.diel("1");
        for (const auto& [cx, cy, r, a0, a1] : p.obluky) h.v.oblk(d.b, cx, cy, r, a0, a1);
        for (const auto& [x1, y1, x2, y2] : p.ciary) d.ciara(x1, y1, x2, y2);
        if (!p.diery.empty()) h.diery("1", p.diery, 22.0 / s);
        const double L = p.dlzka / s, H = p.dlzka == 300 ? 20 : L;
        const std::string dl = base::py::fmt_g(p.dlzka), vy = base::py::fmt_g(H * s);
        h.kota_vod("1", 0, L, -10, dl.c_str());
        h.kota_zvi("1", 0, H, -10, vy.c_str());
        for (const auto& [x, y] : p.diery) {
            const std::string a = base::py::fmt_g(x * s);
            if (x > 0 && x < L) h.kota_vod("1", 0, x, -5, a.c_str());
            const std::string c = base::py::fmt_g(y * s);
            h.kota_zvi("1", 0, y, -5, c.c_str());
        }
        const std::string profil = "PL10*" + vy;
        h.znacka("1", (profil + " ... " + dl + " Pos. K1").c_str(), L / 2, H / 2);
        tekla::testy::kusovnik_dielu(h, "K1", profil.c_str(), "S355J2", 1, dl.c_str());
        tekla::testy::peciatka(h, s);
        const drawing::prevod::Zoznam out =
            zostava::preved(h, QStringLiteral("oblukom_%1.dxf").arg(base::to_q(p.nazov)));
        ASSERT_EQ(out.size(), 1u);
        const Vysledok& r = out[0];
        EXPECT_TRUE(r.kontrola.isEmpty()) << zostava::spoj(r.kontrola).toStdString();
        for (const QString& t : r.varovania) EXPECT_FALSE(t.startsWith(u"samokontrola:"_s)) << t.toStdString();
        for (const QString& t : p.info) EXPECT_TRUE(r.info.contains(t)) << t.toStdString() << "\n" << zostava::spoj(r.info).toStdString();
        EXPECT_EQ(r.dlzka, p.dlzka);
        // The written outline, read back, spans the length.
        const nc1::Part nc = nc1::parse_text(drawing::diery::nc1_text(r, {}, {}));
        const auto ak = nc.contours_on(u"v"_s, u"AK"_s);
        ASSERT_EQ(ak.size(), 1u);
        const Vysek v = rozsah(*ak[0]);
        EXPECT_NEAR(v.x0, 0, 0.01);
        EXPECT_NEAR(v.x1, p.dlzka, 0.01);
        ASSERT_EQ(nc.holes.size(), p.diery.size());
        for (std::size_t i = 0; i < p.diery.size(); ++i) {
            EXPECT_NEAR(nc.holes[i].x, p.diery[i].first * s, 0.05);
            EXPECT_NEAR(nc.holes[i].y, p.diery[i].second * s, 0.05);
            EXPECT_EQ(nc.holes[i].diameter, 22);
        }
    }
}

}  // namespace tekla_kotuce_test
