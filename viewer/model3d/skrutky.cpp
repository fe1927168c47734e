/*
 * Two paths run through this code. For bolts without modelled geometry, skrutka_udaje gathers
 * sizes, count and placements from a fastener into a record, and pridaj_skrutky later groups such
 * records by size, builds one mesh per size with bolt_mesh and adds parts, instances and property
 * rows to the model. For tessellated bolts, shank_length and bolt_osy measure the vertices they
 * are given. The functions share no mutable state; results travel in the records, the model and
 * the collector. Translations are turned into metres as each matrix is read, so the later steps
 * apply no unit scale.
 */
#include "viewer/model3d/skrutky.hpp"

#include <cmath>
#include <limits>
#include <map>
#include <numbers>

#include <Eigen/Dense>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "ifc/util.hpp"
#include "viewer/diery_3d.hpp"
#include "viewer/model3d/ifc_dotazy.hpp"

namespace viewer::model3d {

namespace {


// Gives null both for a missing entry and for a set that is not an object, so callers need one
// test for "no value". The find matters: operator[] on a const Json with an absent key is
// undefined.
Json skrutky_hodnota(const Json& set, const char* key) {
    if (!set.is_object()) return nullptr;
    auto it = set.find(key);
    return it == set.end() ? Json() : *it;
}

// The element's placement with its translation in metres.
ifc::Mat4 umiestnenie(const ifc::Entity& el, double unit_scale) {
    // Only the translation column is scaled; the rotation carries no unit. With both factors
    // treated this way, base * m gives R1 * (s * t2) + s * t1, which is the file-unit product with
    // its translation in metres.
    ifc::Mat4 base = ifc::local_placement(ifc_odkaz(el, "ObjectPlacement"));
    base.block<3, 1>(0, 3) *= unit_scale;
    return base;
}

// int() of a bolt count: numbers truncate toward zero, text must be a whole
// decimal number; absent when it does not convert.
std::optional<long long> cele_cislo(const Json& v) {
    switch (v.type()) {
        case Json::value_t::boolean: return v.get<bool>() ? 1 : 0;
        case Json::value_t::number_integer: return v.get<std::int64_t>();
        case Json::value_t::number_unsigned: {
            const auto u = v.get<std::uint64_t>();
            // An unsigned value above the signed maximum would change its value in the cast, so it
            // counts as not convertible.
            if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return std::nullopt;
            return static_cast<long long>(u);
        }
        case Json::value_t::number_float: {
            const double d = std::trunc(v.get<double>());
            // The range is tested before the cast because converting an out-of-range or non-finite
            // double to an integer is undefined. The bound 9.2e18 lies just under the largest long
            // long, about 9.223e18. A value of 3.9 becomes 3, and -0.5 becomes 0.
            if (!std::isfinite(d) || std::abs(d) >= 9.2e18) return std::nullopt;
            return static_cast<long long>(d);
        }
        case Json::value_t::string: return base::py::parse_int(v.get_ref<const std::string&>());
        default: return std::nullopt;
    }
}

}  // namespace

// --- sizes, grade, name --------------------------------------------------------

std::optional<double> cislo_skrutky(const ifc::Entity& el, const Json& bolt, std::initializer_list<const char*> kluce) {
    for (const char* k : kluce) {
        Json v;
        const std::string_view key(k);
        if (key == "NominalDiameter" || key == "NominalLength") {
            // The attribute is asked for only when the entity has it; otherwise v stays null and
            // the search goes on to the next name.
            if (el.has_attribute(key)) v = hodnota_ifc(el.get(key));
        } else {
            v = skrutky_hodnota(bolt, k);
        }
        if (v.is_null()) continue;
        // A value that is present but does not read as a number does not end the search. With a
        // text "M20" under "Bolt size" and 20 under "Diameter", the diameter is 20.
        if (auto d = na_realne(v)) return d;
    }
    return std::nullopt;
}

std::optional<double> priemer_skrutky(const ifc::Entity& el, const Json& bolt) {
    // The order is the precedence: the entity's own attribute wins over the entries of the set,
    // and the first readable number is taken without comparing it with the others.
    return cislo_skrutky(el, bolt, {"NominalDiameter", "Bolt size", "Diameter"});
}

std::optional<double> dlzka_skrutky(const ifc::Entity& el, const Json& bolt) {
    return cislo_skrutky(el, bolt, {"NominalLength", "Bolt length", "Length"});
}

QString skrutka_akost(const Json& psets, const QString& material) {
    const auto m = SKRUTKA_AKOST_VZOR().match(material);
    if (m.hasMatch()) return m.captured(1);
    const Json& bolt = sada(psets, "Tekla Bolt");
    for (const char* key : {"Bolt grade", "Grade", "Bolt standard", "Bolt name"}) {
        // A filled entry that names no class does not stop the loop, so a grade found only in
        // "Bolt name" is still reached after a "Bolt grade" with other text.
        const Json v = skrutky_hodnota(bolt, key);
        if (je_prazdna(v)) continue;
        const auto g = SKRUTKA_AKOST_VZOR().match(QString::fromStdString(text_hodnoty(v)));
        if (g.hasMatch()) return g.captured(1);
    }
    return {};
}

QString skrutka_typ(std::optional<double> d_mm, std::optional<double> L_mm) {
    // A missing size is handed on as null rather than 0, so the naming rule can tell an unknown
    // size from a number.
    return diery_3d::skrutka_nazov(d_mm ? Json(*d_mm) : Json(), L_mm ? Json(*L_mm) : Json());
}

// --- placements ----------------------------------------------------------------

Mat4 mapped_item_matrix(const ifc::Entity& mi) {
    const ifc::Entity* t = ifc_odkaz(mi, "MappingTarget");
    if (!t) throw base::ValueError("mapped item " + mi.label() + " has no target operator");
    Vec3 o{0.0, 0.0, 0.0};
    // An unreadable origin is tolerated here, while the missing target above is an error. Fewer
    // than three coordinates also leave the origin at zero.
    try {
        const ifc::Entity* origin = ifc_odkaz(*t, "LocalOrigin");
        if (origin) {
            const auto c = origin->get("Coordinates").as_doubles();
            if (c.size() >= 3) o = {c[0], c[1], c[2]};
        }
    } catch (const std::exception&) {
        o = {0.0, 0.0, 0.0};
    }
    // The attributes themselves must exist (a 2D operator has no Axis3).
    auto smer = [&](const char* attr, const Vec3& def) {
        // This lookup stands outside the try on purpose of the rule above: an exception from it
        // leaves the function, whereas unreadable or short ratios only fall back to the default
        // axis.
        const ifc::Entity* dir = ifc_odkaz(*t, attr);
        if (!dir) return def;
        try {
            const auto r = dir->get("DirectionRatios").as_doubles();
            if (r.size() < 3) return def;
            return Vec3{r[0], r[1], r[2]};
        } catch (const std::exception&) {
            return def;
        }
    };
    const Vec3 a1 = smer("Axis1", {1.0, 0.0, 0.0});
    const Vec3 a2 = smer("Axis2", {0.0, 1.0, 0.0});
    const Vec3 a3 = smer("Axis3", {0.0, 0.0, 1.0});
    double s = 1.0;
    try {
        const ifc::Value v = t->get("Scale");
        if (!v.is_none()) {
            s = v.as_double();
            // A zero scale would collapse the three axes and with them the whole bolt into a
            // point.
            if (s == 0.0) s = 1.0;
        }
    } catch (const std::exception&) {
        s = 1.0;
    }
    // The matrix is row-major, element [4 * r + c], and its last row stays that of the identity.
    // Scale multiplies the axes but not the origin: with Scale 2, Axis1 (0, 1, 0) and origin (5,
    // 0, 0), column 0 is (0, 2, 0) and the translation remains (5, 0, 0).
    Mat4 m = jednotkova();
    for (int r = 0; r < 3; ++r) {
        m[4 * r + 0] = s * a1[r];
        m[4 * r + 1] = s * a2[r];
        m[4 * r + 2] = s * a3[r];
        m[4 * r + 3] = o[r];
    }
    return m;
}

std::vector<Mat4> skrutka_matice(const ifc::Entity& el, double unit_scale) {
    // Computed before the try so that a malformed element placement reaches the caller; inside it,
    // the error would be swallowed and look like a group without mapped items.
    const ifc::Mat4 base = umiestnenie(el, unit_scale);
    std::vector<Mat4> out;
    try {
        const ifc::Entity* rep = ifc_odkaz(el, "Representation");
        if (!rep) return out;
        for (const ifc::Entity* r : rep->get("Representations").as_entities()) {
            if (!r->is_a("IfcShapeRepresentation")) continue;
            for (const ifc::Entity* item : r->get("Items").as_entities()) {
                if (!item->is_a("IfcMappedItem")) continue;
                ifc::Mat4 m = do_eigen(mapped_item_matrix(*item));
                m.block<3, 1>(0, 3) *= unit_scale;
                // The mapped item's matrix acts first, within the element's frame, and the
                // element's placement second. Swapping the factors would turn the bolt offsets of
                // a rotated group the wrong way.
                out.push_back(z_eigen(base * m));
            }
        }
    } catch (const std::exception&) {
        // The bolts found before the malformed entry stay.
    }
    return out;
}

std::pair<Vec3, Vec3> bolt_local_bbox(double d) {
    // The height has no shank in it, since the length is not known here. For d = 0.02 it is 0.014
    // + 0.016 + 0.0024 = 0.0324; callers that know L overwrite the upper z.
    const double z1 = BOLT_HLAVA * d + BOLT_MATICA * d + BOLT_PODLOZKA * d;
    const double r = BOLT_R_PODLOZKA * d;
    return {Vec3{-r, -r, 0.0}, Vec3{r, r, z1}};
}

std::optional<UdajeSkrutky> skrutka_udaje(const ifc::Entity& el, double unit_scale) {
    const Json psets = ifc_pset_map(el);
    const Json& bolt = sada(psets, "Tekla Bolt");
    const auto d_mm = priemer_skrutky(el, bolt);
    const auto L_mm = dlzka_skrutky(el, bolt);
    // Both sizes must be known and positive before a record is built, as the mesh, the box and the
    // size key are derived from them.
    if (!d_mm || !L_mm || *d_mm <= 0.0 || *L_mm <= 0.0) return std::nullopt;

    UdajeSkrutky u;
    const Json count = skrutky_hodnota(bolt, "Bolt count");
    u.count = 1;
    if (!je_prazdna(count))
        if (auto c = cele_cislo(count)) u.count = *c;
    // A missing or unconvertible count has left the 1 set above; this also lifts a stored zero or
    // negative count to 1. The count is not compared with the number of placements found below.
    u.count = std::max<long long>(1, u.count);

    u.matice = skrutka_matice(el, unit_scale);
    // Keeps the list non-empty, so pridaj_skrutky adds at least one bolt per record, and a lone
    // placement gets the plain GlobalId without a "#k" suffix.
    if (u.matice.empty()) u.matice.push_back(z_eigen(umiestnenie(el, unit_scale)));
    u.gid = ifc_text(el, "GlobalId");
    u.meno = ifc_text(el, "Name");
    if (u.meno.empty()) u.meno = u.gid;
    u.d_mm = *d_mm;
    u.L_mm = *L_mm;
    u.d = *d_mm * unit_scale;
    u.L = *L_mm * unit_scale;
    const auto [bmin, bmax] = bolt_local_bbox(u.d);
    u.bmin_local = bmin;
    u.bmax_local = bmax;
    // Adds the shank to the height from bolt_local_bbox. For M20x60 in a millimetre model: 0.014 +
    // 0.06 + 0.016 + 0.0024 = 0.0924 m, the top of the washer that bolt_mesh builds.
    u.bmax_local[2] = BOLT_HLAVA * u.d + u.L + BOLT_MATICA * u.d + BOLT_PODLOZKA * u.d;
    u.skrutka_typ = skrutka_typ(d_mm, L_mm);
    u.trieda = skrutky_hodnota(sada(psets, "Tekla Common"), "Class");
    u.zostava = ifc_assembly(el);
    return u;
}

// --- measuring ---------------------------------------------------------------------

std::optional<double> shank_length(const std::vector<double>& verts_m, std::optional<double> d_mm) {
    const std::size_t n = verts_m.size() / 3;
    // With at least 8 vertices the divisor n - 1 below cannot be zero.
    if (n < 8 || !d_mm || *d_mm == 0.0) return std::nullopt;
    // A view over the caller's array, not a copy; row-major order matches the x, y, z triples.
    const Eigen::Map<const Eigen::Matrix<double, Eigen::Dynamic, 3, Eigen::RowMajor>> v(verts_m.data(),
                                                                                        static_cast<Eigen::Index>(n), 3);
    // Principal axis analysis: the vertices are centred on their mean, and the direction in which
    // they spread most is taken as the bolt axis. This is what makes the result independent of how
    // the bolt is placed.
    const Eigen::RowVector3d c = v.colwise().mean();
    const Eigen::MatrixX3d q = v.rowwise() - c;
    const Eigen::Matrix3d cov = (q.transpose() * q) / static_cast<double>(n - 1);
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eig(cov);
    // Eigen sorts the eigenvalues in increasing order, so the last column belongs to the largest.
    // Its sign is arbitrary, which does no harm because only the difference tmax - tmin is used.
    const Eigen::Vector3d a = eig.eigenvectors().col(2);  // the largest eigenvalue
    const double r = *d_mm * 0.001 / 2.0;
    // For M20, r is 0.01 m and the tolerance 0.0035 m, so radii between 6.5 and 13.5 mm count as
    // shank. Corners of a head at 0.9 d, 18 mm, fall outside. The 0.5 mm floor takes over for
    // radii below about 1.43 mm.
    const double tol = std::max(0.35 * r, 0.0005);
    double tmin = std::numeric_limits<double>::infinity(), tmax = -tmin;
    std::size_t shank = 0;
    for (Eigen::Index i = 0; i < q.rows(); ++i) {
        const Eigen::Vector3d p = q.row(i).transpose();
        const double t = p.dot(a);
        // Taking the part along the axis away from p leaves the perpendicular part, whose length
        // is the vertex's distance from the axis.
        const double rho = (p - t * a).norm();
        if (std::abs(rho - r) < tol) {
            ++shank;
            tmin = std::min(tmin, t);
            tmax = std::max(tmax, t);
        }
    }
    if (shank < 6) return std::nullopt;
    return (tmax - tmin) * 1000.0;
}

Json bolt_osy(const std::vector<InstanciaIfc>& instances,
              const std::unordered_map<std::string, ProduktIfc>& products_data, const Json& part_info) {
    Json out = Json::array();
    for (const InstanciaIfc& inst : instances) {
        if (inst.typ != "IfcMechanicalFastener") continue;
        Json info = Json::object();
        if (part_info.is_object()) {
            auto it = part_info.find(inst.id);
            if (it != part_info.end() && it->is_object()) info = *it;
        }
        const Json d_mm = skrutky_hodnota(info, "d_mm");
        if (je_prazdna(d_mm)) continue;
        auto pd = products_data.find(inst.produkt);
        // The vertex count test also guarantees that verts[2], the start value of the z range,
        // exists.
        if (pd == products_data.end() || pd->second.verts.size() / 3 < 8) continue;
        const auto& verts = pd->second.verts;
        double t0 = verts[2], t1 = verts[2];
        for (std::size_t i = 2; i < verts.size(); i += 3) {
            t0 = std::min(t0, verts[i]);
            t1 = std::max(t1, verts[i]);
        }
        const Mat4& M = inst.matrix;
        // Image of the axis point (0, 0, t) under the row-major matrix: for a finite matrix this
        // is column 2 times t plus the translation.
        auto bod = [&](double t) {
            Json p = Json::array();
            for (int r = 0; r < 3; ++r)
                p.push_back(M[4 * r + 0] * 0.0 + M[4 * r + 1] * 0.0 + M[4 * r + 2] * t + M[4 * r + 3]);
            return p;
        };
        const auto d = na_realne(d_mm);
        // An empty diameter skips the bolt, but a filled one that is not a number stops the whole
        // call with the instance's id in the message.
        if (!d) throw base::ValueError("bolt diameter of " + inst.id + " is not a number: " + d_mm.dump());
        Json rec = objekt(6);
        rec["id"] = inst.id;
        rec["d_mm"] = *d;
        rec["L_mm"] = skrutky_hodnota(info, "dlzka");
        rec["pset_hole"] = skrutky_hodnota(info, "pset_hole");
        rec["p0"] = bod(t0);
        rec["p1"] = bod(t1);
        out.push_back(std::move(rec));
    }
    return out;
}

// --- simplified bolt -------------------------------------------------------------

SietSkrutky bolt_mesh(double d, double L) {
    using P = std::array<double, 3>;
    std::vector<std::array<P, 3>> tri;
    tri.reserve(128);
    // Adds a closed prism of 2n side triangles and n - 2 per cap: 20 for a hexagon, 44 for a
    // 12-gon, 128 over the four parts. Corners run counter-clockwise seen from +Z, and the
    // triangle order fixes the normals computed later, so it must be kept when editing.
    auto prism = [&](double z0, double z1, double r, int n) {
        std::vector<std::array<double, 2>> p(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const double ang = 2.0 * std::numbers::pi * i / n;
            p[i] = {r * std::cos(ang), r * std::sin(ang)};
        }
        for (int i = 0; i < n; ++i) {
            // The modulo joins the last corner to the first and closes the ring.
            const int j = (i + 1) % n;
            const P a{p[i][0], p[i][1], z0}, b{p[j][0], p[j][1], z0}, c{p[j][0], p[j][1], z1}, e{p[i][0], p[i][1], z1};
            tri.push_back({a, b, c});
            tri.push_back({a, c, e});
        }
        for (int i = 1; i < n - 1; ++i) {
            tri.push_back({P{p[0][0], p[0][1], z1}, P{p[i][0], p[i][1], z1}, P{p[i + 1][0], p[i + 1][1], z1}});
            // The bottom cap swaps the last two corners of the fan, so its normal points to -Z
            // while that of the top cap points to +Z.
            tri.push_back({P{p[0][0], p[0][1], z0}, P{p[i + 1][0], p[i + 1][1], z0}, P{p[i][0], p[i][1], z0}});
        }
    };
    const double h_head = BOLT_HLAVA * d, h_nut = BOLT_MATICA * d, h_was = BOLT_PODLOZKA * d;
    // Each part starts at the z where the previous one ends. For d = 0.02 and L = 0.06 the
    // boundaries are 0, 0.014, 0.074, 0.09 and 0.0924.
    prism(0.0, h_head, BOLT_R_HEX * d, BOLT_N_HEX);
    prism(h_head, h_head + L, d / 2.0, 12);
    prism(h_head + L, h_head + L + h_nut, BOLT_R_HEX * d, BOLT_N_HEX);
    prism(h_head + L + h_nut, h_head + L + h_nut + h_was, BOLT_R_PODLOZKA * d, 12);

    SietSkrutky s;
    s.verts.reserve(tri.size() * 9);
    s.normals.reserve(tri.size() * 9);
    s.indices.reserve(tri.size() * 3);
    for (const auto& t : tri) {
        const double e1[3] = {t[1][0] - t[0][0], t[1][1] - t[0][1], t[1][2] - t[0][2]};
        const double e2[3] = {t[2][0] - t[0][0], t[2][1] - t[0][1], t[2][2] - t[0][2]};
        double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
        double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A triangle without area has no direction; dividing by 1 leaves its normal at zero
        // instead of NaN.
        if (len == 0.0) len = 1.0;
        for (double& x : n) x /= len;
        for (const P& p : t) {
            for (int k = 0; k < 3; ++k) {
                s.verts.push_back(static_cast<float>(p[k]));
                s.normals.push_back(static_cast<float>(n[k]));
            }
            // The argument is evaluated before the element is added, so the new index equals the
            // old size, giving 0, 1, 2 and so on.
            s.indices.push_back(static_cast<std::uint32_t>(s.indices.size()));
        }
    }
    return s;
}

void pridaj_skrutky(Model3D& model, const std::vector<UdajeSkrutky>& bolt_data, const Vec3& offset,
                    KolektorVlastnosti& kolektor) {
    struct Skupina {
        double d_mm, L_mm;
        std::vector<const UdajeSkrutky*> zaznamy;
    };
    std::vector<Skupina> skupiny;
    // Maps a rounded size to its position in skupiny. The vector keeps the order in which sizes
    // first appear, so products are added in input order and not in the map's sorted order;
    // positions also stay valid when the vector grows.
    std::map<std::pair<double, double>, std::size_t> podla_rozmeru;
    for (const UdajeSkrutky& b : bolt_data) {
        // Rounding makes nearly equal sizes share a product: 20.0001 and 20 both give the key 20.
        const double dk = base::py::round(b.d_mm, 3), lk = base::py::round(b.L_mm, 3);
        auto [it, fresh] = podla_rozmeru.emplace(std::make_pair(dk, lk), skupiny.size());
        if (fresh) skupiny.push_back({dk, lk, {}});
        // Holds a pointer into bolt_data, which stays unchanged for the whole call.
        skupiny[it->second].zaznamy.push_back(&b);
    }

    for (const Skupina& g : skupiny) {
        const UdajeSkrutky& first = *g.zaznamy.front();
        // The shared mesh takes the unrounded metre sizes of the group's first record; the others
        // in the group differ from it by no more than the rounding allows.
        const double d = first.d, L = first.L;
        SietSkrutky mesh = bolt_mesh(d, L);
        // CAD (x, y, z) -> glTF (x, z, -y); the values move unchanged.
        auto otoc = [](std::vector<float>& a) {
            for (std::size_t i = 0; i + 2 < a.size(); i += 3) {
                // Both values are saved before either is overwritten. (1, 2, 3) becomes (1, 3,
                // -2). The change is a pure rotation, so the triangle winding survives and the
                // normals can take the same turn.
                const float y = a[i + 1], z = a[i + 2];
                a[i + 1] = z;
                a[i + 2] = -y;
            }
        };
        otoc(mesh.verts);
        otoc(mesh.normals);
        const QString rozmer = base::py::qfmt_g(g.d_mm) + QStringLiteral("x") + base::py::qfmt_g(g.L_mm);
        Produkt p;
        p.key = (QStringLiteral("BOLT_") + rozmer).toStdString();
        p.meno = (QStringLiteral("M") + rozmer).toStdString();
        p.verts = std::move(mesh.verts);
        p.normals = std::move(mesh.normals);
        p.indices = std::move(mesh.indices);
        // The product's local box stays in the CAD frame with the axis along Z, unlike its
        // vertices, which have just been turned to glTF axes.
        auto [bmin, bmax] = bolt_local_bbox(d);
        bmax[2] = BOLT_HLAVA * d + L + BOLT_MATICA * d + BOLT_PODLOZKA * d;
        p.bbox_min_local = bmin;
        p.bbox_max_local = bmax;
        p.pocet_trojuholnikov = static_cast<long long>(p.indices.size() / 3);
        // The key and the triangle count are copied out first because the product is moved away on
        // the next step and the part records below still need them.
        const std::string key = p.key;
        const long long trojuholniky = p.pocet_trojuholnikov;
        model.produkty.uloz(std::move(p));

        const std::string profil = (QStringLiteral("M") + base::py::qfmt_g(g.d_mm)).toStdString();
        const std::string typ = skrutka_typ(g.d_mm, g.L_mm).toStdString();
        for (const UdajeSkrutky* b : g.zaznamy) {
            const Json zostava = b->zostava ? Json(*b->zostava) : Json();
            for (std::size_t k = 0; k < b->matice.size(); ++k) {
                const Mat4& M = b->matice[k];
                // The mesh is already in glTF axes, so the placement must be changed to that basis
                // as well: R^T takes a vertex back to CAD, M places it, and R turns the result.
                Mat4 N = jednotkova();
                for (int r = 0; r < 3; ++r) {
                    for (int c = 0; c < 3; ++c) {
                        // (R M3 R^T)[r][c]: R picks a row and a sign.
                        double s = 0.0;
                        for (int i = 0; i < 3; ++i)
                            for (int j = 0; j < 3; ++j) s += R[r][i] * M[4 * i + j] * R[c][j];
                        N[4 * r + c] = s;
                    }
                    double t = 0.0;
                    // The offset is in the CAD frame and must come off before the turn. A
                    // translation (10, 20, 5) with offset (10, 0, 0) gives (0, 20, 5), then (0, 5,
                    // -20).
                    for (int i = 0; i < 3; ++i) t += R[r][i] * (M[4 * i + 3] - offset[i]);
                    N[4 * r + 3] = t;
                }
                Vec3 lo{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::infinity()};
                Vec3 hi{-lo[0], -lo[1], -lo[2]};
                // A rotated box has its extremes at corners that are not known in advance, so the
                // transformed corners are compared one by one. M is used here and not N: the
                // part's box is in CAD axes.
                for (const Vec3& c : corners(b->bmin_local, b->bmax_local))
                    for (int r = 0; r < 3; ++r) {
                        const double w = M[4 * r] * c[0] + M[4 * r + 1] * c[1] + M[4 * r + 2] * c[2] + M[4 * r + 3];
                        lo[r] = std::min(lo[r], w);
                        hi[r] = std::max(hi[r], w);
                    }
                const bool single = b->matice.size() == 1;
                // The suffix counts from 0, so a group of two gives "#0" and "#1". The same id
                // goes into the part, the instance and the collector row, which is what ties the
                // three together.
                const std::string id = single ? b->gid : b->gid + "#" + std::to_string(k);
                const std::string mark = single ? b->meno : b->meno + "#" + std::to_string(k);
                Json bmin_mm = Json::array(), bmax_mm = Json::array();
                for (int r = 0; r < 3; ++r) {
                    // Offset off first, then metres to millimetres: 12.5 with offset 12 gives 500.
                    bmin_mm.push_back((lo[r] - offset[r]) * 1000.0);
                    bmax_mm.push_back((hi[r] - offset[r]) * 1000.0);
                }

                Json diel = objekt(15);
                diel["id"] = id;
                diel["meno"] = b->meno;
                diel["typ"] = "IfcMechanicalFastener";
                diel["rodic"] = zostava;
                diel["mark"] = mark;
                diel["trieda"] = b->trieda;
                diel["profil"] = profil;
                diel["material"] = "";
                diel["druh"] = "skrutka";
                diel["zostava"] = zostava;
                diel["bez_zostavy"] = !b->zostava.has_value();
                diel["bbox_min_mm"] = std::move(bmin_mm);
                diel["bbox_max_mm"] = std::move(bmax_mm);
                diel["trojuholniky"] = trojuholniky;
                diel["produkt"] = key;
                model.diely.push_back(std::move(diel));

                Json inst = objekt(6);
                inst["id"] = id;
                inst["meno"] = b->meno;
                inst["typ"] = "IfcMechanicalFastener";
                inst["druh"] = "skrutka";
                inst["produkt"] = key;
                inst["matrix"] = matica_json(N);
                model.instancie.push_back(std::move(inst));

                Json row = objekt(9);
                row["mark"] = mark;
                row["meno"] = b->meno;
                row["druh"] = "skrutka";
                row["profil"] = profil;
                // The row carries the group's rounded length, in step with the product key and the
                // bolt name, not the record's own value.
                row["dlzka"] = g.L_mm;
                row["trieda"] = b->trieda;
                row["skrutka_typ"] = typ;
                row["pocet"] = b->count;
                row["zostava"] = zostava;
                kolektor.pridaj(id, std::move(row));
            }
        }
    }
}

}  // namespace viewer::model3d
