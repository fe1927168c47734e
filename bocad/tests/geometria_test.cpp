// The sheet reader's geometry on small hand-made cases: polyline edges as
// segments (axis snapping, hidden line types), collinearity and boxes, the
// healing of hidden pieces, the merging of collinear pieces (also against
// the plain restart loop on random segments), bolt holes of a view, and the
// dimensions rebuilt from exploded chains.

#include <gtest/gtest.h>

#include <random>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "bocad/bocad.hpp"
#include "bocad/bocad_detail.hpp"
#include "bocad/tests/harok_bocad.hpp"
#include "testsupport/qt_print.hpp"

namespace geometria_test {

using namespace bocad;

using bocadtest::HarokBocad;

namespace {

using namespace Qt::StringLiterals;

Usecka bocad_geometria_u(double x1, double y1, double x2, double y2, bool h = false) { return Usecka{x1, y1, x2, y2, h}; }

// The segments of one block drawn by `kresli`.
std::vector<Usecka> usecky(const std::function<void(HarokBocad&, dxf::entities::BaseLayout&)>& kresli) {
    HarokBocad h;
    auto& b = h.blok(u"3_Teile"_s);
    kresli(h, b);
    const auto doc = h.zdielany();
    const Prvky pr(*doc);
    return _usecky(pr.bloky[0].ents());
}

// The merge as written: the first mergeable pair from the start, merged,
// then the scan from the start again.
std::vector<Usecka> zluc_od_zaciatku(const std::vector<Usecka>& us) {
    std::vector<Usecka> v = us;
    for (bool zmena = true; zmena;) {
        zmena = false;
        for (std::size_t i = 0; i < v.size() && !zmena; ++i)
            for (std::size_t j = i + 1; j < v.size() && !zmena; ++j) {
                const Usecka a = v[i], b = v[j];
                if (a.skryta != b.skryta || !_na_priamke(a, b)) continue;
                if (!(_v_useku(b.x1, b.y1, a) || _v_useku(b.x2, b.y2, a) || _v_useku(a.x1, a.y1, b) ||
                      _v_useku(a.x2, a.y2, b)))
                    continue;
                const double dx = a.x2 - a.x1, dy = a.y2 - a.y1, d = std::hypot(dx, dy);
                const Bod2 p[4] = {{a.x1, a.y1}, {a.x2, a.y2}, {b.x1, b.y1}, {b.x2, b.y2}};
                int lo = 0, hi = 0;
                for (int k = 1; k < 4; ++k) {
                    auto t = [&](int q) { return ((p[q].first - a.x1) * dx + (p[q].second - a.y1) * dy) / d; };
                    if (t(k) < t(lo)) lo = k;
                    if (t(k) > t(hi)) hi = k;
                }
                v[i] = Usecka{p[lo].first, p[lo].second, p[hi].first, p[hi].second, a.skryta};
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(j));
                zmena = true;
            }
    }
    return v;
}

// One dimension block of lines and texts, rebuilt at scale S.
struct Text {
    const char* t;
    double x, y;
    double vyska = 2.5;
};
std::vector<KotaListu> koty(const std::vector<Usecka>& ciary, const std::vector<Text>& texty, double S = 10,
                            const char* vrstva = "11_freie Vermaßung",
                            std::vector<NesediaciText>* nesediace = nullptr) {
    HarokBocad h;
    auto& b = h.blok(base::to_q(vrstva));
    for (const Usecka& c : ciary) h.poly(b, {{c.x1, c.y1}, {c.x2, c.y2}}, c.skryta ? u"HIDDEN"_s : QString());
    for (const Text& t : texty) h.text(b, base::to_q(t.t), t.x, t.y, t.vyska);
    const auto doc = h.zdielany();
    return kotovanie(Prvky(*doc), S, nesediace);
}

QStringList texty_kot(const std::vector<KotaListu>& k) {
    QStringList out;
    for (const KotaListu& x : k) out << text(x) + (x.cez_zlom ? u" zlom"_s : QString());
    return out;
}

}  // namespace

TEST(BocadUsecky, PolylineEdges) {
    using V = std::vector<std::pair<double, double>>;
    struct Pripad {
        const char* meno;
        V body;
        const char* typ;
        std::vector<Usecka> ocakavane;
    };
    const std::vector<Pripad> pripady{
        {"a rectangle without its closing vertex", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, "",
         {bocad_geometria_u(0, 0, 10, 0), bocad_geometria_u(10, 0, 10, 5), bocad_geometria_u(10, 5, 0, 5)}},
        {"a repeated vertex", {{0, 0}, {0, 0}, {10, 0}}, "", {bocad_geometria_u(0, 0, 10, 0)}},
        {"one vertex", {{3, 3}}, "", {}},
        {"snapped level", {{0, 0}, {10, 0.0015}}, "", {bocad_geometria_u(0, 0.00075, 10, 0.00075)}},
        {"too short to snap", {{0, 0}, {0.015, 0.001}}, "", {bocad_geometria_u(0, 0, 0.015, 0.001)}},
        {"snapped upright", {{5, 0}, {5.0015, 3}}, "", {bocad_geometria_u(5.00075, 0, 5.00075, 3)}},
        {"too slanted to snap", {{5, 0}, {5.003, 3}}, "", {bocad_geometria_u(5, 0, 5.003, 3)}},
        {"hidden in lower case", {{0, 0}, {10, 0}}, "hidden", {bocad_geometria_u(0, 0, 10, 0, true)}},
        {"by layer", {{0, 0}, {10, 0}}, "BYLAYER", {bocad_geometria_u(0, 0, 10, 0)}},
        {"a longer name", {{0, 0}, {10, 0}}, "HIDDEN2", {bocad_geometria_u(0, 0, 10, 0)}},
    };
    for (const Pripad& p : pripady) {
        const auto us = usecky([&](HarokBocad& h, dxf::entities::BaseLayout& b) {
            if (QString(p.typ) == QLatin1String("HIDDEN2")) h.v.doc().linetypes().add(u"HIDDEN2"_s);
            h.v.polyciara(b, [&] {
                std::vector<drawing::testsupport::VzorkaVykresu::Vrchol> v;
                for (const auto& [x, y] : p.body) v.push_back({x, y});
                return v;
            }(), true, u"0"_s, base::to_q(p.typ));
        });
        EXPECT_EQ(us, p.ocakavane) << p.meno;
    }
    // Lines are no edges here, nor a light-weight polyline with an arc; one
    // of straight segments is, closed where its flag closes it.
    EXPECT_TRUE(usecky([](HarokBocad& h, dxf::entities::BaseLayout& b) {
                    h.ciara(b, 0, 0, 10, 0);
                    b.add_lwpolyline({{0, 0, 0, 0, 0.5}, {5, 5, 0, 0, 0}}, false);
                }).empty());
    EXPECT_EQ(usecky([](HarokBocad& h, dxf::entities::BaseLayout& b) {
                  h.v.lwpoly(b, {{0, 0}, {5, 0}, {5, 5}}, true);
              }),
              (std::vector<Usecka>{bocad_geometria_u(0, 0, 5, 0), bocad_geometria_u(5, 0, 5, 5),
                                   bocad_geometria_u(5, 5, 0, 0)}));
}

TEST(BocadUsecky, LinesAndBoxes) {
    EXPECT_TRUE(_na_priamke(bocad_geometria_u(0, 0, 10, 0), bocad_geometria_u(2, 0.015, 8, 0.015)));
    EXPECT_FALSE(_na_priamke(bocad_geometria_u(0, 0, 10, 0), bocad_geometria_u(2, 0.025, 8, 0.025)));
    EXPECT_TRUE(_na_priamke(bocad_geometria_u(0, 0, 10, 0), bocad_geometria_u(110, 0, 120, 0)));
    EXPECT_FALSE(_na_priamke(bocad_geometria_u(0, 0, 10, 0), bocad_geometria_u(5, 0, 5, 0)));
    // The short piece's own direction (0.01 rad off) does not matter.
    EXPECT_TRUE(_na_priamke(bocad_geometria_u(0, 0, 100, 0), bocad_geometria_u(50, 0.005, 51, 0.015)));
    EXPECT_TRUE(_na_priamke(bocad_geometria_u(50, 0.005, 51, 0.015), bocad_geometria_u(0, 0, 100, 0)));
    EXPECT_TRUE(_v_useku(0.02, 5, bocad_geometria_u(-10, 5, 0, 5)));
    EXPECT_FALSE(_v_useku(0.03, 5, bocad_geometria_u(-10, 5, 0, 5)));
    EXPECT_TRUE(_v_useku(-5, 5.015, bocad_geometria_u(-10, 5, 0, 5)));
}

TEST(BocadUsecky, HiddenPiecesHealed) {
    const Usecka s1 = bocad_geometria_u(0, 0, 10, 0), s2 = bocad_geometria_u(11.11, 0, 20, 0), h = bocad_geometria_u(10.01, 0, 11.1, 0, true);
    EXPECT_EQ(_zacel_skryte({s1, h, s2}), (std::vector<Usecka>{s1, bocad_geometria_u(10.01, 0, 11.1, 0), s2}));
    EXPECT_EQ(_zacel_skryte({s1, h}), (std::vector<Usecka>{s1, h}));
    // A distance of exactly _EPS is no touch.
    const Usecka l = bocad_geometria_u(-10, 0, 0, 0), k = bocad_geometria_u(0.02, 0, 1, 0, true), r = bocad_geometria_u(1.01, 0, 5, 0);
    EXPECT_EQ(_zacel_skryte({l, k, r}), (std::vector<Usecka>{l, k, r}));
    // Covered: dropped, although both its ends touch the solid one too.
    EXPECT_EQ(_zacel_skryte({bocad_geometria_u(0.01, 0, 9.99, 0, true), bocad_geometria_u(0, 0, 10, 0)}), (std::vector<Usecka>{bocad_geometria_u(0, 0, 10, 0)}));
    // Two hidden pieces in a row stay hidden.
    const std::vector<Usecka> rad{bocad_geometria_u(0, 0, 10, 0), bocad_geometria_u(10, 0, 11, 0, true), bocad_geometria_u(11, 0, 12, 0, true), bocad_geometria_u(12, 0, 20, 0)};
    EXPECT_EQ(_zacel_skryte(rad), rad);
}

TEST(BocadUsecky, CollinearPiecesMerged) {
    EXPECT_EQ(_zluc({bocad_geometria_u(0, 0, 10, 0), bocad_geometria_u(10.015, 0, 20, 0)}), (std::vector<Usecka>{bocad_geometria_u(0, 0, 20, 0)}));
    EXPECT_EQ(_zluc({bocad_geometria_u(0, 0, 10, 0), bocad_geometria_u(10.03, 0, 20, 0)}).size(), 2u);
    EXPECT_EQ(_zluc({bocad_geometria_u(10, 0, 0, 0), bocad_geometria_u(5, 0, 20, 0)}), (std::vector<Usecka>{bocad_geometria_u(20, 0, 0, 0)}));
    EXPECT_EQ(_zluc({bocad_geometria_u(0, 0, 10, 0), bocad_geometria_u(10, 0, 20, 0, true)}).size(), 2u);
    // A, C, B along one line: one segment from A's start to C's end, at A.
    const Usecka x = bocad_geometria_u(5, 5, 6, 6);
    EXPECT_EQ(_zluc({bocad_geometria_u(0, 0, 10, 0), x, bocad_geometria_u(20, 0, 30, 0), bocad_geometria_u(10, 0, 20, 0)}), (std::vector<Usecka>{bocad_geometria_u(0, 0, 30, 0), x}));
    EXPECT_EQ(_zluc({bocad_geometria_u(2, 0, 8, 0), bocad_geometria_u(0, 0, 10, 0)}), (std::vector<Usecka>{bocad_geometria_u(0, 0, 10, 0)}));
    const std::vector<Usecka> vstup{bocad_geometria_u(0, 0, 10, 0), bocad_geometria_u(10, 0, 20, 0)};
    const std::vector<Usecka> kopia = vstup;
    _zluc(vstup);
    EXPECT_EQ(vstup, kopia);
    // The same pairs in the same order as the loop that starts over after
    // every merge, on random pieces of a few lines.
    std::mt19937 g(7);
    std::uniform_int_distribution<int> ciara(0, 3), kus(0, 40), skryta(0, 4);
    for (int pokus = 0; pokus < 300; ++pokus) {
        std::vector<Usecka> us;
        const int n = 5 + pokus % 40;
        for (int i = 0; i < n; ++i) {
            const double y = ciara(g) * 3.0, a = kus(g) * 0.5, b = a + 0.5 + kus(g) * 0.25;
            const bool obrat = kus(g) % 2 == 0;
            us.push_back(obrat ? bocad_geometria_u(b, y, a, y, skryta(g) == 0) : bocad_geometria_u(a, y, b, y, skryta(g) == 0));
            if (i % 7 == 3) us.push_back(bocad_geometria_u(a, 0, a, 9));  // uprights
        }
        ASSERT_EQ(_zluc(us), zluc_od_zaciatku(us)) << pokus;
    }
}

TEST(BocadKruhy, CentresInTheBoxAndEachCircleOnce) {
    HarokBocad h;
    auto& s1 = h.blok(u"5_Schrauben"_s);
    h.kruh(s1, 99.7, 50, 1);     // exactly 0.3 left of the box
    h.kruh(s1, 99.69, 60, 1);    // 0.31 left
    h.kruh(s1, 110, 50, 20);     // centre inside, outline beyond
    h.kruh(s1, 150, 50, 7.0);
    h.kruh(s1, 150, 50, 7.004);  // the same circle
    h.kruh(s1, 150, 50, 9.0);    // another radius
    h.kruh(s1, 170, 50, 1);
    h.kruh(s1, 170.004, 50, 1);  // the same
    h.kruh(s1, 170.006, 55, 1);
    h.kruh(s1, 170.012, 55, 1);  // 0.006 apart: two
    h.v.oblk(s1, 180, 50, 1, 0, 90);
    auto& s2 = h.blok(u"5_Schrauben"_s);
    h.kruh(s2, 110, 50, 20);  // the first block's circle drawn again
    h.kruh(s2, 190, 50, 2);
    auto& d = h.blok(u"3_Teile"_s);
    h.kruh(d, 120, 50, 1);  // a part block's circle
    const auto doc = h.zdielany();
    const auto k = _kruhy(Prvky(*doc), Box{100, 40, 200, 70});
    const std::vector<Kruh> ocak{{99.7, 50, 1}, {110, 50, 20}, {150, 50, 7.0}, {150, 50, 9.0}, {170, 50, 1},
                                 {170.006, 55, 1}, {170.012, 55, 1}, {190, 50, 2}};
    EXPECT_EQ(k, ocak);
    EXPECT_TRUE(_kruhy(Prvky(*doc), Box{500, 500, 600, 600}).empty());
}

TEST(BocadKoty, TextForm) {
    EXPECT_EQ(text(KotaListu{true, {10, 5.5}, {130, 5.5}, 25.3, 1200}), u"Kota(H 1200 (10.0, 5.5)->(130.0, 5.5) @25.3)"_s);
    EXPECT_EQ(text(KotaListu{false, {1, 2}, {1, 4.25}, 7, 2.5, true}), u"Kota(V 2.5 (1.0, 2.0)->(1.0, 4.25) @7.0)"_s);
}

// Rebuilt dimensions on a 1:10 sheet: a dimension line
// at y 10 from x 0 to the last extension line, extension lines from y 8 to
// their foot at y 15.
TEST(BocadKoty, ValuesPairsAndBreaks) {
    auto retaz = [](std::vector<double> miesta, double pata = 15) {
        std::vector<Usecka> c{bocad_geometria_u(miesta.front(), 10, miesta.back(), 10)};
        for (double x : miesta) c.push_back(bocad_geometria_u(x, 8, x, pata));
        return c;
    };
    // A text centred at x: its insertion point 0.75 per character left.
    auto stred = [](const char* t, double x, double y = 11) { return Text{t, x - 0.75 * double(std::strlen(t)), y}; };
    struct Pripad {
        const char* meno;
        std::vector<Usecka> ciary;
        std::vector<Text> texty;
        QStringList ocakavane;
        // The texts at a dimension line that measure no span: "text over
        // the span it stands over".
        QStringList nesediace{};
    };
    const std::vector<Pripad> pripady{
        {"1200 over 120", retaz({10, 130}), {stred("1200", 70)}, {u"Kota(H 1200 (10.0, 15.0)->(130.0, 15.0) @10.0)"_s}},
        {"0.5 off", retaz({10, 130.05}), {stred("1200", 70)}, {u"Kota(H 1200 (10.0, 15.0)->(130.05, 15.0) @10.0)"_s}},
        {"0.7 off, no break either", retaz({10, 130.07}), {stred("1200", 70)}, {}, {u"1200 over 1200.7"_s}},
        {"no whole numbers",
         retaz({0, 100}),
         {stred("12.5", 50), stred("-50", 50), stred("R20", 50), stred("1 200", 50)},
         {},
         {u"12.5 over 1000"_s, u"-50 over 1000"_s, u"R20 over 1000"_s, u"1 200 over 1000"_s}},
        {"3.5 across and 1 beyond the end",
         retaz({0, 12}),
         {{"120", 13, 13.5}},
         {u"Kota(H 120 (0.0, 15.0)->(12.0, 15.0) @10.0)"_s}},
        {"3.51 across", retaz({0, 12}), {{"120", 5, 13.51}}, {}},
        {"1.01 beyond the end", retaz({0, 12}), {{"120", 13.01, 11}}, {}},
        {"a dimension line shorter than 1.0",
         {bocad_geometria_u(0, 10, 0.9, 10), bocad_geometria_u(0, 8, 0, 15), bocad_geometria_u(0.9, 8, 0.9, 15)},
         {{"9", 0, 11}},
         {}},
        {"hidden lines take no part",
         {bocad_geometria_u(0, 10, 100, 10, true), bocad_geometria_u(0, 8, 0, 15), bocad_geometria_u(100, 8, 100, 15)},
         {stred("1000", 50)},
         {}},
        {"the nearer pair", retaz({0, 10, 20}), {stred("100", 5)}, {u"Kota(H 100 (0.0, 15.0)->(10.0, 15.0) @10.0)"_s}},
        {"a tie goes to the earlier pair",
         retaz({0, 10, 20}),
         {stred("100", 10)},
         {u"Kota(H 100 (0.0, 15.0)->(10.0, 15.0) @10.0)"_s}},
        {"an outer pair", retaz({0, 10, 20}), {stred("200", 10)}, {u"Kota(H 200 (0.0, 15.0)->(20.0, 15.0) @10.0)"_s}},
        {"across a break",
         retaz({0, 20, 30}),
         {stred("2000", 10)},
         {u"Kota(H 2000 (0.0, 15.0)->(20.0, 15.0) @10.0) zlom"_s}},
        {"a break centre beyond the last line", retaz({0, 20, 30}), {stred("2000", 31)}, {}, {u"2000 over 0"_s}},
        {"smaller than every distance", retaz({0, 20, 30}), {stred("50", 10)}, {}, {u"50 over 200"_s}},
        {"a centre on the middle line takes the lower pair",
         retaz({0, 20, 30}),
         {stred("2000", 20)},
         {u"Kota(H 2000 (0.0, 15.0)->(20.0, 15.0) @10.0) zlom"_s}},
        {"an extension line in two pieces",
         {bocad_geometria_u(0, 10, 30, 10), bocad_geometria_u(0, 8, 0, 15), bocad_geometria_u(30, 8, 30, 12),
          bocad_geometria_u(30, 9, 30, 15)},
         {stred("300", 15)},
         {u"Kota(H 300 (0.0, 15.0)->(30.0, 12.0) @10.0)"_s}},
    };
    for (const Pripad& p : pripady) {
        std::vector<NesediaciText> n;
        EXPECT_EQ(texty_kot(koty(p.ciary, p.texty, 10, "11_freie Vermaßung", &n)), p.ocakavane) << p.meno;
        QStringList nt;
        for (const NesediaciText& x : n) nt << x.text + u" over "_s + base::py::qfmt_g(base::py::round(x.rozpatie, 1));
        EXPECT_EQ(nt, p.nesediace) << p.meno;
    }

    // A vertical chain: feet (x of the far end, y), its line's x, p1 below p2.
    const auto v = koty({bocad_geometria_u(10, 0, 10, 50), bocad_geometria_u(8, 0, 15, 0), bocad_geometria_u(8, 50, 15, 50)}, {{"500", 9, 20}});
    EXPECT_EQ(texty_kot(v), QStringList{u"Kota(V 500 (15.0, 0.0)->(15.0, 50.0) @10.0)"_s});
    // Layer 11 before layer 15, whatever the sheet order.
    HarokBocad h;
    for (const char* vrstva : {"15_Kote", "11_freie Vermaßung"}) {
        auto& b = h.blok(base::to_q(vrstva));
        h.poly(b, {{0, 10}, {10, 10}});
        h.poly(b, {{0, 8}, {0, 15}});
        h.poly(b, {{10, 8}, {10, 15}});
        h.text(b, QString(vrstva).startsWith(QLatin1String("15")) ? u"1500"_s : u"100"_s, 5, 11);
    }
    const auto doc = h.zdielany();
    const auto k = kotovanie(Prvky(*doc), 10);
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0].hodnota, 100);
    EXPECT_TRUE(k[1].cez_zlom);
}

}  // namespace geometria_test
