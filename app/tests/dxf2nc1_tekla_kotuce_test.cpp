// Round plates through the drawing converter's command: a disc whose face
// view has no straight edge at all (its circumference two half arcs, one
// circle in the part's block, or 72 chords as the export to DWG writes it),
// with holes or with a round cut-out, and a disc with one straight flat (a
// D-shaped plate). Each sheet is written by the test and converted; a sound
// sheet comes back as the part it was drawn from, held against a hand
// calculation of its outline, cut-out and holes, and its damaged twin (the
// diameter's dimension a millimetre off, a hole drawn away from its
// dimensioned place) is refused naming what is wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "app/tests/dxf2nc1_harky.hpp"
#include "base/py/pynum.hpp"
#include "nc1/model.hpp"
#include "tekla/tests/diel_harok.hpp"

namespace dxf2nc1_tekla_kotuce_test {

namespace {

using namespace Qt::StringLiterals;

using dxf2nc1_harky::spravy;
using tekla::testy::Harok;

constexpr double S = 10.0;  // the sheet's scale, 1:10

// A hole or a round cut-out: centre and diameter, mm.
struct Kruh {
    double x = 0.0, y = 0.0, d = 0.0;
};

// How the circumference of a disc is drawn.
enum class Forma { Polkruhy, Kruznica, Tetivy };

// What a test sheet's damaged twin changes.
enum class Chyba { Ziadna, Priemer, Diera };

// A figure as a dimension states it, to the tenth.
std::string txt(double v) { return base::py::fmt_g(std::round(v * 10) / 10, 12); }

// A chain of horizontal dimensions over the distinct places `xs` (mm) below
// the view's bottom (drawn y `y0`), `od` drawn units off, and one over the
// whole extent farther off (its text `cela` when given).
void retaz_vod(Harok& h, std::vector<double> xs, double y0, double od, const std::string& cela = {}) {
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end(), [](double a, double b) { return std::fabs(a - b) < 1e-6; }), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        h.kota_vod("1", xs[i] / S, xs[i + 1] / S, y0 - od, txt(xs[i + 1] - xs[i]).c_str());
    h.kota_vod("1", xs.front() / S, xs.back() / S, y0 - 2 * od,
               (cela.empty() ? txt(xs.back() - xs.front()) : cela).c_str());
}
void retaz_zvi(Harok& h, std::vector<double> ys, double x0, double od) {
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end(), [](double a, double b) { return std::fabs(a - b) < 1e-6; }), ys.end());
    for (std::size_t i = 0; i + 1 < ys.size(); ++i)
        h.kota_zvi("1", ys[i] / S, ys[i + 1] / S, x0 - od, txt(ys[i + 1] - ys[i]).c_str());
    h.kota_zvi("1", ys.front() / S, ys.back() / S, x0 - 2 * od, txt(ys.back() - ys.front()).c_str());
}

// The view of the plate's edge below its face view: the rectangle of its
// length (drawn from x 0 to `L`) and thickness, the hidden edges of every
// hole and cut-out, the solid lines `hrany` (mm) where the outline has a
// corner, and the thickness dimensioned.
void hranovy_pohlad(Harok& h, double L, double t, const std::vector<Kruh>& diery, const std::vector<Kruh>& vyrezy,
                    const std::vector<double>& hrany) {
    const double y1 = -25, y0 = y1 - t / S;
    auto e = h.diel("2");
    e.obdlznik(0, y0, L / S, y1);
    for (const double x : hrany) e.ciara(x / S, y0, x / S, y1);
    for (const Kruh& c : vyrezy)
        e.ciara((c.x - c.d / 2) / S, y0, (c.x - c.d / 2) / S, y1, "DASHED")
            .ciara((c.x + c.d / 2) / S, y0, (c.x + c.d / 2) / S, y1, "DASHED");
    for (const Kruh& c : diery) {
        auto b = h.bolt("2");
        b.ciara((c.x - c.d / 2) / S, y0, (c.x - c.d / 2) / S, y1, "DASHED")
            .ciara((c.x + c.d / 2) / S, y0, (c.x + c.d / 2) / S, y1, "DASHED");
    }
    h.kota_zvi("2", y0, y1, -3, txt(t).c_str());
}

// A disc of diameter D and thickness t at 1:10, its centre at (D/2, D/2):
// the circumference in form `forma`, each cut-out as the circumference is
// drawn (two half arcs where it is chords), the holes a bolt group each,
// the chains of dimensions over both directions and the edge view below.
// `chyba` changes the overall dimension along the part to D + 1, or draws
// the first hole 3 mm to the right of the place its dimension states;
// `znak` writes that overall figure as a diameter ("Ø300").
Harok kotuc(Forma forma, double D, double t, const std::vector<Kruh>& diery, const std::vector<Kruh>& vyrezy,
            const char* poz, Chyba chyba, bool znak) {
    Harok h;
    const double R = D / 2;
    auto p = h.diel("1");
    const auto obvod = [&](double cx, double cy, double r, bool vonkajsi) {
        if (forma == Forma::Kruznica) {
            h.v.kruh(p.b, cx / S, cy / S, r / S);
        } else if (forma == Forma::Tetivy && vonkajsi) {
            for (int i = 0; i < 72; ++i) {
                const double a = 2 * std::numbers::pi * i / 72, b = 2 * std::numbers::pi * (i + 1) / 72;
                p.ciara((cx + r * std::cos(a)) / S, (cy + r * std::sin(a)) / S, (cx + r * std::cos(b)) / S,
                        (cy + r * std::sin(b)) / S);
            }
        } else {
            h.v.oblk(p.b, cx / S, cy / S, r / S, 0, 180);
            h.v.oblk(p.b, cx / S, cy / S, r / S, 180, 360);
        }
    };
    obvod(R, R, R, true);
    for (const Kruh& c : vyrezy) obvod(c.x, c.y, c.d / 2, false);
    for (std::size_t i = 0; i < diery.size(); ++i) {
        const double posun = chyba == Chyba::Diera && i == 0 ? 3.0 : 0.0;
        h.diery("1", {{(diery[i].x + posun) / S, diery[i].y / S}}, diery[i].d / S);
    }
    std::vector<double> xs{0, D}, ys{0, D};
    for (const std::vector<Kruh>* l : {&diery, &vyrezy})
        for (const Kruh& c : *l) xs.push_back(c.x), ys.push_back(c.y);
    retaz_vod(h, xs, 0, 4, (znak ? "Ø" : "") + txt(chyba == Chyba::Priemer ? D + 1 : D));
    retaz_zvi(h, ys, 0, 4);
    hranovy_pohlad(h, D, t, diery, vyrezy, {});
    const std::string profil = "PL" + txt(t) + "*" + txt(D);
    tekla::testy::list_dielu(h, poz, profil.c_str(), txt(D).c_str(), "10", R / S, D / S + 12, "2");
    return h;
}

// A disc of diameter D cut straight `plocha` mm above its lowest point: the
// flat from (x1, flat) to (x2, flat), the rest of the circumference one arc
// from the flat's right end round over the top to its left end; the chains
// measured from the flat, the corners of the flat seen in the edge view.
Harok d_plech(double D, double plocha, double t, const std::vector<Kruh>& diery, const char* poz) {
    Harok h;
    const double R = D / 2;
    const double a = std::acos((R - plocha) / R);  // half the flat's angle at the centre
    const double x1 = R - R * std::sin(a), x2 = R + R * std::sin(a);
    auto p = h.diel("1");
    p.ciara(x1 / S, plocha / S, x2 / S, plocha / S);
    const double u = a * 180 / std::numbers::pi;
    h.v.oblk(p.b, R / S, R / S, R / S, -90 + u, 270 - u);
    for (const Kruh& c : diery) h.diery("1", {{c.x / S, c.y / S}}, c.d / S);
    std::vector<double> xs{0, D}, ys{plocha, D};
    for (const Kruh& c : diery) xs.push_back(c.x), ys.push_back(c.y);
    retaz_vod(h, xs, plocha / S, 4);
    retaz_zvi(h, ys, 0, 4);
    hranovy_pohlad(h, D, t, diery, {}, {x1, x2});
    const std::string profil = "PL" + txt(t) + "*" + txt(D - plocha);
    tekla::testy::list_dielu(h, poz, profil.c_str(), txt(D).c_str(), "10", R / S, D / S + 12, "2");
    return h;
}

// An outline row or a hole as the NC1 file holds it, to compare within 0.1.
struct Bod {
    double x = 0.0, y = 0.0, r = 0.0;
};

// The written part against the hand calculation: its sizes, its outline
// and inner contours on face v (points in order, each with its radius) and
// its holes, each within 0.1 mm; empty when it agrees, else what differs.
std::string rozdiel(const nc1::Part& d, double L, double W, double t, const std::vector<Bod>& ak,
                    const std::vector<std::vector<Bod>>& ik, const std::vector<Kruh>& diery) {
    std::string out;
    const auto blizko = [](double a, double b) { return std::fabs(a - b) <= 0.1; };
    const auto pridaj = [&](const std::string& s) { out += (out.empty() ? "" : "; ") + s; };
    if (!blizko(d.header.length, L) || !blizko(d.header.height, W) || !blizko(d.header.web_thickness, t))
        pridaj("header " + txt(d.header.length) + " × " + txt(d.header.height) + " × " + txt(d.header.web_thickness));
    const auto obrys = [&](const nc1::Contour& c, const std::vector<Bod>& chcem, const std::string& meno) {
        std::vector<nc1::ContourPoint> body = c.points;
        if (body.size() > 1 && blizko(body.front().x, body.back().x) && blizko(body.front().y, body.back().y))
            body.pop_back();
        bool ok = body.size() == chcem.size();
        for (std::size_t i = 0; ok && i < body.size(); ++i)
            ok = blizko(body[i].x, chcem[i].x) && blizko(body[i].y, chcem[i].y) && blizko(body[i].radius, chcem[i].r);
        if (ok) return;
        std::string t_ = meno + " " + c.face.toStdString() + ":";
        for (const nc1::ContourPoint& b : c.points)
            t_ += " (" + txt(b.x) + ", " + txt(b.y) + " r " + txt(b.radius) + ")";
        pridaj(t_);
    };
    std::vector<const nc1::Contour*> aks, iks;
    for (const nc1::Contour& c : d.contours) (c.kind == u"AK"_s ? aks : iks).push_back(&c);
    if (aks.size() != 1) pridaj(std::to_string(aks.size()) + " outer contours");
    else
        obrys(*aks.front(), ak, "AK");
    if (iks.size() != ik.size()) pridaj(std::to_string(iks.size()) + " inner contours");
    else
        for (std::size_t i = 0; i < ik.size(); ++i) obrys(*iks[i], ik[i], "IK");
    std::vector<bool> vzata(diery.size(), false);
    for (const nc1::Hole& o : d.holes) {
        bool najdena = false;
        for (std::size_t i = 0; i < diery.size() && !najdena; ++i)
            if (!vzata[i] && o.face == u"v"_s && blizko(o.x, diery[i].x) && blizko(o.y, diery[i].y) &&
                blizko(o.diameter, diery[i].d))
                vzata[i] = najdena = true;
        if (!najdena)
            pridaj("hole " + o.face.toStdString() + " " + txt(o.x) + ", " + txt(o.y) + " Ø" + txt(o.diameter));
    }
    for (std::size_t i = 0; i < diery.size(); ++i)
        if (!vzata[i]) pridaj("no hole " + txt(diery[i].x) + ", " + txt(diery[i].y));
    return out;
}

}  // namespace

// Every form of a disc with holes, and with a round cut-out, comes back with
// the outline the NC1 writer writes a disc with (two half circles through
// its left and right points), the cut-out as an inner contour of two half
// circles, the holes at their places, the diameter its length and width, its
// heading's count, its overall figure written plain or as the diameter
// ("Ø300"); each damaged twin is refused: the overall dimension one more
// than the diameter drawn, a hole drawn 3 mm off the place its chain
// states.
TEST(RoundPlates, ADiscWithoutAStraightEdgeComesBackInEveryFormItIsDrawn) {
    const std::vector<Kruh> diery300{{50, 150, 22}, {250, 150, 22}, {150, 50, 22}, {150, 250, 22}};
    const std::vector<Kruh> diery500{{60, 250, 26}, {440, 250, 26}};
    const std::vector<Kruh> vyrez500{{250, 250, 160}};
    const struct {
        const char* nazov;
        Forma forma;
        bool s_vyrezom;
    } tvary[] = {
        {"two half arcs", Forma::Polkruhy, false}, {"two half arcs, a cut-out", Forma::Polkruhy, true},
        {"one circle", Forma::Kruznica, false},    {"one circle, a cut-out", Forma::Kruznica, true},
        {"72 chords", Forma::Tetivy, false},       {"72 chords, a cut-out", Forma::Tetivy, true},
    };
    // Each sheet sound and its damaged twins, the overall figure along the
    // part written plain or as the diameter.
    const struct {
        Chyba chyba;
        bool znak;
    } dvojice[] = {{Chyba::Ziadna, false},
                   {Chyba::Ziadna, true},
                   {Chyba::Priemer, false},
                   {Chyba::Priemer, true},
                   {Chyba::Diera, false}};
    std::vector<Harok> harky;
    QStringList mena;
    for (const auto& c : tvary)
        for (const auto& [z, znak] : dvojice) {
            const double D = c.s_vyrezom ? 500 : 300;
            harky.push_back(kotuc(c.forma, D, c.s_vyrezom ? 20 : 15, c.s_vyrezom ? diery500 : diery300,
                                  c.s_vyrezom ? vyrez500 : std::vector<Kruh>{}, "3900", z, znak));
            mena << QStringLiteral("kotuc%1.dxf").arg(mena.size() + 1);
        }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    std::size_t k = 0;
    for (const auto& c : tvary)
        for (const auto& [z, znak] : dvojice) {
            const dxf2nc1_harky::Vysledok& v = out[k++];
            SCOPED_TRACE(std::string(c.nazov) + (znak ? ", the overall figure as a diameter" : "") +
                         (z == Chyba::Priemer ? ", the diameter's dimension 1 more"
                          : z == Chyba::Diera ? ", a hole drawn 3 mm off"
                                              : ""));
            if (z != Chyba::Ziadna) {
                EXPECT_EQ(v.kod, 1) << spravy(v);
                EXPECT_TRUE(v.nc1.empty()) << spravy(v);
                // The overall figure against the drawn diameter; the moved
                // hole where the edge view still shows it, at its stated place.
                const double D = c.s_vyrezom ? 500 : 300;
                const Kruh& prva = (c.s_vyrezom ? diery500 : diery300).front();
                const std::string zaznam =
                    z == Chyba::Priemer
                        ? "pohľad 1: kóta " + txt(D + 1) + " pozdĺž dielu ≠ " + txt(D) + " v kresbe (o 1 mm)"
                        : "pohľad 2 nesedí so zapísaným dielom: v kresbe hrana diery pri x " + txt(prva.x - prva.d / 2);
                EXPECT_TRUE(v.kontrola().contains(QString::fromStdString(zaznam))) << zaznam << "\n" << spravy(v);
                continue;
            }
            ASSERT_EQ(v.kod, 0) << spravy(v);
            ASSERT_NE(v.diel(), nullptr) << spravy(v);
            const nc1::Part& d = *v.diel();
            EXPECT_EQ(d.header.quantity, 2);
            EXPECT_EQ(d.header.piece, u"3900"_s);
            const double D = c.s_vyrezom ? 500 : 300, R = D / 2;
            std::vector<std::vector<Bod>> ik;
            if (c.s_vyrezom) ik.push_back({{250 - 80, 250, -80}, {250 + 80, 250, -80}});
            EXPECT_EQ(
                rozdiel(d, D, D, c.s_vyrezom ? 20 : 15, {{0, R, R}, {D, R, R}}, ik, c.s_vyrezom ? diery500 : diery300),
                "")
                << spravy(v);
        }
}

// A disc with one straight flat: its length the extent across the flat's
// direction (the diameter), its width from the flat to the opposite top,
// the outline from the flat's left corner along it and round the arc in two
// halves through its top, the holes measured from the flat. Hand
// calculation for D 400: the flat's half chord √(200² − (200 − f)²).
TEST(RoundPlates, ADShapedPlateComesBackWithItsFlatAndItsArc) {
    const std::vector<Kruh> diery{{200, 200, 22}, {120, 250, 18}};
    std::vector<Harok> harky;
    QStringList mena;
    for (const double f : {20.0, 60.0}) {
        harky.push_back(d_plech(400, f, 15, diery, "3950"));
        mena << QStringLiteral("dplech%1.dxf").arg(mena.size() + 1);
    }
    const std::vector<dxf2nc1_harky::Vysledok> out = dxf2nc1_harky::preved(harky, mena);
    std::size_t k = 0;
    for (const double f : {20.0, 60.0}) {
        const dxf2nc1_harky::Vysledok& v = out[k++];
        SCOPED_TRACE("flat " + txt(f));
        ASSERT_EQ(v.kod, 0) << spravy(v);
        ASSERT_NE(v.diel(), nullptr) << spravy(v);
        const double c = std::sqrt(200.0 * 200.0 - (200.0 - f) * (200.0 - f));
        std::vector<Kruh> zdola;
        for (const Kruh& d : diery) zdola.push_back({d.x, d.y - f, d.d});
        EXPECT_EQ(
            rozdiel(*v.diel(), 400, 400 - f, 15, {{200 - c, 0, 0}, {200 + c, 0, 200}, {200, 400 - f, 200}}, {}, zdola),
            "")
            << spravy(v);
    }
}

}  // namespace dxf2nc1_tekla_kotuce_test
