#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/errors.hpp"
#include "viewer/diery_3d.hpp"

namespace d3 = viewer::diery_3d;
using base::Json;

namespace {

// A closed box mesh from (0, 0, 0) to (sx, sy, sz): 8 vertices, 12 triangles;
// with `diagonal` the top and bottom are split along the diagonal through
// their centre, so a bolt through the centre crosses two triangles per face.
Json box_mesh(double sx, double sy, double sz) {
    Json verts = Json::array();
    for (int i = 0; i < 8; ++i) {
        verts.push_back((i & 1) ? sx : 0.0);
        verts.push_back((i & 2) ? sy : 0.0);
        verts.push_back((i & 4) ? sz : 0.0);
    }
    const int f[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                          {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    Json faces = Json::array();
    for (const auto& t : f)
        for (int k : t) faces.push_back(k);
    return Json{{"verts", verts}, {"faces", faces}};
}

const Json kIdentity = Json::parse("[[1,0,0,0],[0,1,0,0],[0,0,1,0],[0,0,0,1]]");

struct Model {
    Json diely = Json::array();
    Json instancie = Json::object();
    Json produkty = Json::object();
};

Model plate_model() {
    Model m;
    m.produkty["PL"] = box_mesh(100, 100, 10);
    m.diely.push_back(Json{{"id", "plate"}, {"druh", "plech"}, {"produkt", "PL"}, {"bbox_min_mm", {0.0, 0.0, 0.0}},
                           {"bbox_max_mm", {100.0, 100.0, 10.0}}});
    m.instancie["plate"] = kIdentity;
    return m;
}

Json bolt(const char* id, d3::Vec3 p0, d3::Vec3 p1, Json d = 16.0, Json pset = Json()) {
    return Json{{"id", id}, {"d_mm", d}, {"L_mm", 50.0}, {"pset_hole", pset}, {"p0", {p0[0], p0[1], p0[2]}}, {"p1", {p1[0], p1[1], p1[2]}}};
}

Json holes(const Model& m, const Json& bolts, const Json& existing = Json(), const std::vector<std::string>* ids = nullptr) {
    return d3::spocitaj_diery(bolts, m.diely, m.instancie, m.produkty, ids, existing);
}

TEST(Diery3d, BoltThroughAPlate) {
    const Model m = plate_model();
    struct Case {
        const char* what;
        d3::Vec3 p0, p1;
        bool hole;
        d3::Vec3 c0, c1;
    } cases[] = {
        {"through", {30, 60, -20}, {30, 60, 30}, true, {30, 60, 0}, {30, 60, 10}},
        {"ends swapped", {30, 60, 30}, {30, 60, -20}, true, {30, 60, 10}, {30, 60, 0}},
        {"on the split diagonal", {50, 50, -20}, {50, 50, 30}, true, {50, 50, 0}, {50, 50, 10}},
        {"starts inside", {30, 60, 5}, {30, 60, 30}, false, {}, {}},
        {"stops short", {30, 60, -20}, {30, 60, -1}, false, {}, {}},
        // The top's crossing is reported by both halves of the split: two values.
        {"inside, on the diagonal", {50, 50, 5}, {50, 50, 30}, true, {50, 50, 10}, {50, 50, 10}},
        {"zero length", {30, 60, 0}, {30, 60, 0}, false, {}, {}},
    };
    for (const auto& c : cases) {
        const Json r = holes(m, Json::array({bolt("S1", c.p0, c.p1, 16.0, 17.5)}));
        if (!c.hole) {
            EXPECT_TRUE(r.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(r["plate"].size(), 1u) << c.what;
        const Json& h = r["plate"][0];
        std::vector<std::string> keys;
        for (auto it = h.begin(); it != h.end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"c", "c0", "c1", "n", "d_mm", "pset_hole", "skrutka_id"}));
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(h["c0"][k].get<double>(), c.c0[k], 1e-9) << c.what;
            EXPECT_NEAR(h["c1"][k].get<double>(), c.c1[k], 1e-9) << c.what;
            EXPECT_NEAR(h["c"][k].get<double>(), (c.c0[k] + c.c1[k]) / 2, 1e-9) << c.what;
        }
        EXPECT_NEAR(h["n"][2].get<double>(), c.p1[2] > c.p0[2] ? 1.0 : -1.0, 1e-12) << c.what;
        EXPECT_EQ(h["d_mm"], 16.0);
        EXPECT_EQ(h["pset_hole"], 17.5);
        EXPECT_EQ(h["skrutka_id"], "S1");
    }
}

TEST(Diery3d, PartsThatGetNoHole) {
    Model m = plate_model();
    // A bolt part never receives holes, even when named.
    m.diely.push_back(Json{{"id", "nut"}, {"druh", "skrutka"}, {"produkt", "PL"}, {"bbox_min_mm", {0.0, 0.0, 0.0}},
                           {"bbox_max_mm", {100.0, 100.0, 10.0}}});
    m.instancie["nut"] = kIdentity;
    const Json through = Json::array({bolt("S", {30, 60, -20}, {30, 60, 30})});
    EXPECT_EQ(holes(m, through).size(), 1u);
    const std::vector<std::string> only_nut = {"nut", "unknown"};
    EXPECT_TRUE(holes(m, through, Json(), &only_nut).empty());

    // Existing openings: a circle along the axis within r + 1 mm of the hole's
    // middle suppresses it; one across the axis does not.
    struct Case {
        Json circle;
        bool suppressed;
    } cases[] = {{Json::array({30, 60, 0, 0, 0, 1, 9}), true},
                 {Json::array({30, 60, 0, 1, 0, 0, 9}), false},
                 {Json::array({30, 60, 0, 0.7071, 0, 0.7071, 9}), true},
                 {Json::array({30, 60, 5, 0, 0, 1}), true},       // radius 0, centre at the middle
                 {Json::array({30, 61.5, 5, 0, 0, 1}), false},    // 1.5 mm off, radius 0
                 {Json::array({30, 64, 0, 0, 0, -1, 3}), false}};  // 5 mm off, r + 1 = 4
    for (const auto& c : cases) {
        const Json existing = {{"plate", Json::array({c.circle})}};
        EXPECT_EQ(holes(m, through, existing).empty(), c.suppressed) << c.circle.dump();
    }

    // The box prefilter has a tolerance of 1e-6 mm; the mesh itself decides.
    Model near = plate_model();
    near.diely[0]["bbox_max_mm"] = Json::array({29.99, 100.0, 10.0});
    EXPECT_TRUE(holes(near, through).empty());
    near.diely[0]["bbox_max_mm"] = Json::array({29.9999995, 100.0, 10.0});
    EXPECT_EQ(holes(near, through).size(), 1u);

    // A 12-number matrix, a missing product or a missing matrix skips the part.
    Model skipped = plate_model();
    skipped.instancie["plate"] = Json::parse("[1,0,0,0, 0,1,0,0, 0,0,1,0]");
    EXPECT_TRUE(holes(skipped, through).empty());
    skipped.instancie = Json::object();
    EXPECT_TRUE(holes(skipped, through).empty());
    EXPECT_TRUE(holes(plate_model(), Json::array()).empty());
}

TEST(Diery3d, MatricesPlaceTheMeshAndBoltsKeepTheirOrder) {
    Model m = plate_model();
    // The same plate turned 90 degrees about Z and moved to x = 1000, flat list form.
    m.produkty["PL2"] = box_mesh(100, 100, 10);
    m.diely.push_back(Json{{"id", "moved"}, {"druh", "plech"}, {"produkt", "PL2"}, {"bbox_min_mm", {900.0, 0.0, 0.0}},
                           {"bbox_max_mm", {1000.0, 100.0, 10.0}}});
    m.instancie["moved"] = Json::parse("[0,-1,0,1000, 1,0,0,0, 0,0,1,0, 0,0,0,1]");
    const Json bolts = Json::array({bolt("A", {950, 20, -5}, {950, 20, 15}), bolt("B", {30, 60, -5}, {30, 60, 15}),
                                    bolt("C", {910, 90, 15}, {910, 90, -5})});
    const Json r = holes(m, bolts);
    ASSERT_EQ(r["moved"].size(), 2u);
    EXPECT_EQ(r["moved"][0]["skrutka_id"], "A");
    EXPECT_EQ(r["moved"][1]["skrutka_id"], "C");
    EXPECT_EQ(r["moved"][1]["c0"], Json::parse("[910.0, 90.0, 10.0]"));
    ASSERT_EQ(r["plate"].size(), 1u);

    const auto flat = d3::cad_matrix(Json::parse("[1,0,0,5, 0,1,0,6, 0,0,1,7, 0,0,0,1]"));
    const auto rows = d3::cad_matrix(Json::parse("[[1,0,0,5],[0,1,0,6],[0,0,1,7],[0,0,0,1]]"));
    ASSERT_TRUE(flat && rows);
    EXPECT_EQ(*flat, *rows);
    EXPECT_FALSE(d3::cad_matrix(Json()));
    EXPECT_FALSE(d3::cad_matrix(Json::parse("[[1,0,0,5],[0,1,0,6],[0,0,1,7]]")));
    EXPECT_THROW(d3::cad_matrix(Json::parse("[[1,0,0,\"x\"],[0,1,0,6],[0,0,1,7],[0,0,0,1]]")), base::ValueError);
}

TEST(Diery3d, BadInputFailsTheWholeCall) {
    const Model m = plate_model();
    EXPECT_THROW(holes(m, Json::array({Json{{"id", "S"}, {"p0", {0, 0, 0}}}})), base::KeyError);
    EXPECT_THROW(holes(m, Json::array({bolt("S", {30, 60, -20}, {30, 60, 30}), Json{{"p1", {0, 0, 0}}}})), base::KeyError);
    Model bad_face = plate_model();
    bad_face.produkty["PL"]["faces"][5] = 8;  // one past the last vertex
    EXPECT_THROW(holes(bad_face, Json::array({bolt("S", {30, 60, -20}, {30, 60, 30})})), base::Error);
    bad_face.produkty["PL"]["faces"][5] = -1;
    EXPECT_THROW(holes(bad_face, Json::array({bolt("S", {30, 60, -20}, {30, 60, 30})})), base::Error);
    Model no_id = plate_model();
    no_id.diely.push_back(Json{{"druh", "profil"}});
    EXPECT_THROW(holes(no_id, Json::array({bolt("S", {30, 60, -20}, {30, 60, 30})})), base::KeyError);
    // With ids, records without an id are never looked at.
    const std::vector<std::string> ids = {"plate"};
    EXPECT_EQ(holes(no_id, Json::array({bolt("S", {30, 60, -20}, {30, 60, 30})}), Json(), &ids).size(), 1u);
}

TEST(Diery3d, SegmentTriangleCrossings) {
    const std::vector<double> tri = {0, 0, 0, 10, 0, 0, 0, 10, 0};
    struct Case {
        d3::Vec3 p0, d;
        double L;
        std::size_t hits;
    } cases[] = {
        {{2, 2, -5}, {0, 0, 1}, 10, 1},   // through the middle
        {{5, 5, -5}, {0, 0, 1}, 10, 1},   // on the hypotenuse
        {{0, 0, -5}, {0, 0, 1}, 10, 1},   // through a corner
        {{6, 6, -5}, {0, 0, 1}, 10, 0},   // outside
        {{2, 2, -5}, {0, 0, 1}, 4.9, 0},  // too short
        {{2, 2, 5}, {0, 0, 1}, 10, 0},    // behind the start
        {{-5, 2, 0}, {1, 0, 0}, 20, 0},   // in the triangle's plane
    };
    for (const auto& c : cases)
        EXPECT_EQ(d3::seg_triangle_ts(c.p0, c.d, c.L, tri, {0, 1, 2}).size(), c.hits) << c.p0[0] << "," << c.p0[1];
    EXPECT_NEAR(d3::seg_triangle_ts({2, 2, -5}, {0, 0, 1}, 10, tri, {0, 1, 2})[0], 5.0, 1e-12);
    EXPECT_TRUE(d3::seg_triangle_ts({2, 2, -5}, {0, 0, 1}, 10, {}, {}).empty());
    EXPECT_TRUE(d3::bbox_pretinaju({0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {2, 2, 2}));
    EXPECT_FALSE(d3::bbox_pretinaju({0, 0, 0}, {1, 1, 1}, {1.01, 0, 0}, {2, 2, 2}));
}

// An I beam 6 m long with bolts through both flanges: one hole per bolt,
// spanning both walls it crosses.
TEST(Diery3d, FlangeBoltsOfAnIBeam) {
    // Section 200 high, 100 wide, flanges 10, web 6, along X; as three boxes.
    auto part = [](double x0, double y0, double z0, double sx, double sy, double sz) {
        Json m = box_mesh(sx, sy, sz);
        for (std::size_t i = 0; i < m["verts"].size(); i += 3) {
            m["verts"][i] = m["verts"][i].get<double>() + x0;
            m["verts"][i + 1] = m["verts"][i + 1].get<double>() + y0;
            m["verts"][i + 2] = m["verts"][i + 2].get<double>() + z0;
        }
        return m;
    };
    Json bottom = part(0, -50, 0, 6000, 100, 10), web = part(0, -3, 10, 6000, 6, 180), top = part(0, -50, 190, 6000, 100, 10);
    Json verts = bottom["verts"], faces = bottom["faces"];
    for (const Json* extra : {&web, &top}) {
        const long long base = static_cast<long long>(verts.size() / 3);
        for (const Json& v : (*extra)["verts"]) verts.push_back(v);
        for (const Json& f : (*extra)["faces"]) faces.push_back(f.get<long long>() + base);
    }
    Model m;
    m.produkty["HEA"] = Json{{"verts", verts}, {"faces", faces}};
    m.diely.push_back(Json{{"id", "beam"}, {"druh", "profil"}, {"produkt", "HEA"}, {"bbox_min_mm", {0.0, -50.0, 0.0}},
                           {"bbox_max_mm", {6000.0, 50.0, 200.0}}});
    m.instancie["beam"] = kIdentity;
    Json bolts = Json::array();
    for (int i = 0; i < 4; ++i) bolts.push_back(bolt(("F" + std::to_string(i)).c_str(), {100.0 + 100 * i, 30, 230}, {100.0 + 100 * i, 30, -30}));
    const Json r = holes(m, bolts);
    ASSERT_EQ(r["beam"].size(), 4u);
    EXPECT_EQ(r["beam"][2]["c0"], Json::parse("[300.0, 30.0, 200.0]"));
    EXPECT_EQ(r["beam"][2]["c1"], Json::parse("[300.0, 30.0, 0.0]"));
    EXPECT_EQ(r["beam"][2]["c"], Json::parse("[300.0, 30.0, 100.0]"));
}

// A fin plate 300 x 200 x 12 standing upright (its own Z along the model's
// -Y, placed at (1000, 500, 2000)) with four bolts in a 2 x 2 pattern along
// the model's -Y, and a fifth that passes beside it: four holes in bolt
// order, from the near face to the far one, and in the plate's fabrication
// frame at their drilled positions with their diameters.
TEST(Diery3d, PlateWithFourBolts) {
    Model m;
    m.produkty["FIN"] = box_mesh(300, 200, 12);
    m.diely.push_back(Json{{"id", "fin"}, {"druh", "plech"}, {"produkt", "FIN"}, {"bbox_min_mm", {1000.0, 488.0, 2000.0}},
                           {"bbox_max_mm", {1300.0, 500.0, 2200.0}}});
    const Json matrix = Json::parse("[[1,0,0,1000],[0,0,-1,500],[0,1,0,2000],[0,0,0,1]]");
    m.instancie["fin"] = matrix;
    const double pattern[4][2] = {{50, 50}, {250, 50}, {50, 150}, {250, 150}};  // the plate's own x, y
    Json bolts = Json::array();
    for (int k = 0; k < 4; ++k) {
        const double x = 1000 + pattern[k][0], z = 2000 + pattern[k][1];
        bolts.push_back(bolt(("B" + std::to_string(k)).c_str(), {x, 530, z}, {x, 450, z}, k == 3 ? 20.0 : 16.0,
                             k == 3 ? Json() : Json(18.0)));
    }
    bolts.push_back(bolt("beside", {1350, 530, 2050}, {1350, 450, 2050}));
    const Json r = holes(m, bolts);
    ASSERT_EQ(r.size(), 1u);
    const Json& h = r["fin"];
    ASSERT_EQ(h.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        const double x = 1000 + pattern[k][0], z = 2000 + pattern[k][1];
        EXPECT_EQ(h[k]["skrutka_id"], "B" + std::to_string(k));
        EXPECT_EQ(h[k]["c0"], Json::array({x, 500.0, z})) << k;
        EXPECT_EQ(h[k]["c1"], Json::array({x, 488.0, z})) << k;
        EXPECT_EQ(h[k]["c"], Json::array({x, 494.0, z})) << k;
        EXPECT_EQ(h[k]["n"], Json::array({0.0, -1.0, 0.0})) << k;
    }
    const auto rows = d3::diery_vyrobne(m.diely[0], h, m.produkty["FIN"]["verts"], matrix);
    ASSERT_EQ(rows.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(rows[k].plocha, "plocha") << k;
        EXPECT_NEAR(rows[k].x, pattern[k][0], 1e-9) << k;
        EXPECT_NEAR(rows[k].y, pattern[k][1], 1e-9) << k;
        EXPECT_EQ(rows[k].d, k == 3 ? 22.0 : 18.0) << k;  // the model's value, else size + 2
    }
}

// A plate whose faces are fine grids (4,800 triangles), turned out of the
// model's axes, against 400 bolts, many of them exactly through grid lines
// and corners (crossings shared by two or more triangles), some starting
// inside the plate or passing beside it: the holes are exactly those that
// testing every triangle gives.
TEST(Diery3d, IndexedTrianglesFindWhatEveryTriangleFinds) {
    const int nx = 40, ny = 30;
    const double sx = 400, sy = 300, sz = 15;
    std::vector<double> local;
    std::vector<long long> faces;
    for (int z = 0; z < 2; ++z)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                for (double v : {sx * i / nx, sy * j / ny, sz * z}) local.push_back(v);
    const int layer = (nx + 1) * (ny + 1);
    for (int z = 0; z < 2; ++z)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const long long a = z * layer + j * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
                for (long long k : {a, b, d, a, d, c}) faces.push_back(k);
            }
    // Turned 30 degrees about Z and 20 about X, then moved.
    const double cz = std::cos(0.5235987755982988), sz_ = std::sin(0.5235987755982988);
    const double cx = std::cos(0.3490658503988659), sx_ = std::sin(0.3490658503988659);
    const double M[12] = {cz, -sz_ * cx, sz_ * sx_, 2500, sz_, cz * cx, -cz * sx_, -700, 0, sx_, cx, 1200};
    Json matrix = Json::array();
    for (int r = 0; r < 3; ++r) matrix.push_back(Json::array({M[4 * r], M[4 * r + 1], M[4 * r + 2], M[4 * r + 3]}));
    matrix.push_back(Json::array({0, 0, 0, 1}));
    auto place = [&](double x, double y, double z) {
        return d3::Vec3{M[0] * x + M[1] * y + M[2] * z + M[3], M[4] * x + M[5] * y + M[6] * z + M[7],
                        M[8] * x + M[9] * y + M[10] * z + M[11]};
    };
    std::vector<double> world;
    d3::Vec3 lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
    for (std::size_t v = 0; v < local.size(); v += 3) {
        const d3::Vec3 w = place(local[v], local[v + 1], local[v + 2]);
        for (int k = 0; k < 3; ++k) {
            world.push_back(w[k]);
            lo[k] = std::min(lo[k], w[k]);
            hi[k] = std::max(hi[k], w[k]);
        }
    }
    Model m;
    m.produkty["G"] = Json{{"verts", local}, {"faces", faces}};
    m.diely.push_back(Json{{"id", "g"}, {"druh", "plech"}, {"produkt", "G"}, {"bbox_min_mm", {lo[0], lo[1], lo[2]}},
                           {"bbox_max_mm", {hi[0], hi[1], hi[2]}}});
    m.instancie["g"] = matrix;

    // Bolts along the plate's own normal, given in its own coordinates.
    unsigned seed = 12345;
    auto rnd = [&] { return (seed = seed * 1103515245u + 12345u) / 4294967296.0; };
    Json bolts = Json::array();
    for (int k = 0; k < 400; ++k) {
        double x = rnd() * (sx + 40) - 20, y = rnd() * (sy + 40) - 20;
        if (k % 4 == 1) x = sx * std::floor(rnd() * (nx + 1)) / nx;  // on a grid line
        if (k % 4 == 2) {                                              // on a grid corner
            x = sx * std::floor(rnd() * (nx + 1)) / nx;
            y = sy * std::floor(rnd() * (ny + 1)) / ny;
        }
        if (k % 8 == 3) y = x * sy / sx;  // along a cell's diagonal (a triangle edge) now and then
        const double z0 = k % 10 == 7 ? 5.0 : -30.0;  // some start inside
        const d3::Vec3 p0 = place(x, y, z0), p1 = place(x, y, 45.0);
        bolts.push_back(bolt(("b" + std::to_string(k)).c_str(), p0, p1));
    }
    const Json r = holes(m, bolts);
    std::size_t n = 0, found = 0;
    for (const Json& b : bolts) {
        const d3::Vec3 p0{b["p0"][0], b["p0"][1], b["p0"][2]}, p1{b["p1"][0], b["p1"][1], b["p1"][2]};
        const d3::Vec3 seg{p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
        const double L = std::sqrt(seg[0] * seg[0] + seg[1] * seg[1] + seg[2] * seg[2]);
        const d3::Vec3 dvec{seg[0] / L, seg[1] / L, seg[2] / L};
        const std::vector<double> ts = d3::seg_triangle_ts(p0, dvec, L, world, faces);
        if (ts.size() < 2) continue;
        ++n;
        const auto [t0, t1] = std::minmax_element(ts.begin(), ts.end());
        ASSERT_LT(found, r["g"].size()) << b["id"];
        const Json& h = r["g"][found++];
        EXPECT_EQ(h["skrutka_id"], b["id"]);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(h["c0"][k].get<double>(), p0[k] + dvec[k] * *t0) << b["id"];
            EXPECT_EQ(h["c1"][k].get<double>(), p0[k] + dvec[k] * *t1) << b["id"];
        }
    }
    EXPECT_EQ(r["g"].size(), n);
    EXPECT_GT(n, 250u);
    EXPECT_LT(n, 400u);
}

TEST(Diery3d, FabricationFrames) {
    struct Case {
        const char* what;
        Json diel, verts, matrix;
        d3::Vec3 origin, X, Y, Z;
    } cases[] = {
        {"plate", Json{{"druh", "plech"}}, Json::parse("[0,0,0, 300,120,10]"), Json(), {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"plate turned and moved", Json{{"druh", "plech"}}, Json::parse("[[0,0,0],[300,120,10]]"),
         Json::parse("[[0,-1,0,1000],[1,0,0,0],[0,0,1,0],[0,0,0,1]]"), {1000, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {"profile, left-handed", Json{{"druh", "profil"}}, Json::parse("[0,0,0, 300,150,6000]"), Json(), {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
        {"same, as a plate", Json{{"druh", "plech"}}, Json::parse("[0,0,0, 300,150,6000]"), Json(), {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"box only", Json{{"bbox_min_mm", {5, 6, 7}}, {"bbox_max_mm", {15, 106, 8}}}, Json::parse("[1, 2]"), Json(), {5, 6, 7}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {"12-number matrix ignored", Json{{"druh", "plech"}}, Json::parse("[0,0,0, 300,120,10]"), Json::parse("[1,0,0,9, 0,1,0,9, 0,0,1,9]"), {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        const d3::Sustava s = d3::vyrobna_sustava(c.diel, c.verts, c.matrix);
        EXPECT_EQ(s.origin, c.origin) << c.what;
        EXPECT_EQ(s.X, c.X) << c.what;
        EXPECT_EQ(s.Y, c.Y) << c.what;
        EXPECT_EQ(s.Z, c.Z) << c.what;
    }
    EXPECT_THROW(d3::vyrobna_sustava(Json(), Json()), base::Error);
    EXPECT_THROW(d3::vyrobna_sustava(Json{{"druh", "plech"}}, Json::parse("[0,0,0,1]")), base::ValueError);

    const d3::Vec3 X{0, 0, 1}, Y{0, 1, 0}, Z{1, 0, 0};
    EXPECT_EQ(d3::plocha({0, 1, 0}, X, Y, Z), "bok");
    EXPECT_EQ(d3::plocha({1, 0, 0}, X, Y, Z), "plocha");
    EXPECT_EQ(d3::plocha({0, 0, 1}, X, Y, Z), QString::fromUtf8("čelo"));
    EXPECT_EQ(d3::plocha({1, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), QString::fromUtf8("čelo"));
    EXPECT_EQ(d3::plocha({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), QString::fromUtf8("čelo"));
}

TEST(Diery3d, ProductionHoleRows) {
    const Json plate = {{"druh", "plech"}};
    const Json verts = Json::parse("[0,0,0, 300,120,10]");
    auto rows = d3::diery_vyrobne(plate, Json::array({Json{{"c", {50, 30, 5}}, {"n", {0, 0, 1}}, {"d_mm", 16}}}), verts);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].plocha, "plocha");
    EXPECT_EQ(rows[0].x, 50.0);
    EXPECT_EQ(rows[0].y, 30.0);
    EXPECT_EQ(rows[0].d, 18.0);

    const Json turned = Json::parse("[[0,-1,0,1000],[1,0,0,0],[0,0,1,0],[0,0,0,1]]");
    for (const char* n : {"[0,0,1]", "[0,0,-1]"}) {
        rows = d3::diery_vyrobne(plate, Json::array({Json{{"c", {990, 50, 5}}, {"n", Json::parse(n)}, {"d_mm", 20}, {"pset_hole", 21.5}}}),
                                 verts, turned);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].plocha, "plocha");
        EXPECT_NEAR(rows[0].x, 50.0, 1e-12);
        EXPECT_NEAR(rows[0].y, 10.0, 1e-12);
        EXPECT_EQ(rows[0].d, 21.5);
    }
    // Missing centre and axis: measured from the origin along Z.
    rows = d3::diery_vyrobne(plate, Json::array({Json{{"d_mm", 12}}}), verts);
    EXPECT_EQ(rows[0].plocha, "plocha");
    EXPECT_EQ(rows[0].x, 0.0);
    EXPECT_TRUE(d3::diery_vyrobne(plate, Json(), verts).empty());
    EXPECT_THROW(d3::diery_vyrobne(plate, Json::array({Json{{"c", {1, 2, 3}}}}), verts), base::ValueError);
}

}  // namespace
