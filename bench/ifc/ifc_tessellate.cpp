// ifc_tessellate FILE...           opens and meshes each file on all cores and
//                                  prints one JSON line per file
// ifc_tessellate --products FILE   the same for one file, finely divided,
//                                  after one JSON line per product: its volume
//                                  and world box in millimetres computed from
//                                  its triangles (or its error)
// ifc_tessellate --model N K OUT   writes a generated model of N beams with K
//                                  openings each
// ifc_tessellate --plain-model N K OUT  the same beams without root fillets
// ifc_tessellate --plate-model C R OUT  writes a plate with C x R holes
// ifc_tessellate --recess-model OUT  writes the beam with 47 recesses and two
//                                  clippings of the library's tests
// ifc_tessellate --openings-model OUT  writes the beam with 44 overlapping and
//                                  flush box openings of the library's tests
//                                  (faces off by up to 0.02 mm)
// ifc_tessellate --accessory-model OUT  writes the faceted accessory of about
//                                  200 loops of six points
// Used by bench/ifc-vs-webifc; not part of the product.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include <Eigen/Geometry>

#include "beam_model.hpp"
#include "ifc/geom/tests/accessory_model.hpp"
#include "ifc/geom/tests/openings_model.hpp"
#include "ifc/geom/tests/recess_model.hpp"
#include "ifc/geometry.hpp"

namespace {

// A JSON string literal of UTF-8 text.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string text_attr(const ifc::Entity& e, const char* name) {
    if (!e.has_attribute(name)) return {};
    ifc::Value v = e.get(name);
    return v.kind() == ifc::Value::Kind::String ? std::string(v.as_string()) : std::string();
}

// Volume and world box of a placed mesh (millimetres). The volume is taken
// about the box's centre, so that an open surface gives the same number as
// another reader's copy of it.
void print_product(const ifc::File& f, const ifc::IteratorShape& s) {
    const ifc::Mesh& m = *s.mesh;
    const size_t n = m.verts.size() / 3;
    std::vector<Eigen::Vector3d> w(n);
    Eigen::Vector3d lo = Eigen::Vector3d::Constant(HUGE_VAL), hi = -lo;
    for (size_t k = 0; k < n; ++k) {
        const Eigen::Vector4d p = s.matrix * Eigen::Vector4d(m.verts[3 * k], m.verts[3 * k + 1], m.verts[3 * k + 2], 1);
        w[k] = p.head<3>();
        lo = lo.cwiseMin(w[k]);
        hi = hi.cwiseMax(w[k]);
    }
    const Eigen::Vector3d c = (lo + hi) / 2;
    double volume = 0;
    for (size_t t = 0; t + 2 < m.faces.size(); t += 3) {
        const Eigen::Vector3d a = w[static_cast<size_t>(m.faces[t])] - c, b = w[static_cast<size_t>(m.faces[t + 1])] - c,
                              d = w[static_cast<size_t>(m.faces[t + 2])] - c;
        volume += a.dot(b.cross(d)) / 6;
    }
    const ifc::Entity& e = f.by_id(s.id);
    std::printf("{\"id\": %d, \"type\": \"%s\", \"gid\": %s, \"triangles\": %zu, \"volume\": %.6g, "
                "\"bbox\": [%.4f, %.4f, %.4f, %.4f, %.4f, %.4f], \"incomplete\": %s}\n",
                s.id, std::string(e.is_a()).c_str(), quoted(text_attr(e, "GlobalId")).c_str(), m.faces.size() / 3,
                volume, lo.x(), lo.y(), lo.z(), hi.x(), hi.y(), hi.z(), s.incomplete.empty() ? "false" : "true");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--model") {
        std::ofstream out(argv[4], std::ios::binary);
        out << benchifc::beam_model(std::atoi(argv[2]), std::atoi(argv[3]));
        return out ? 0 : 1;
    }
    if (argc == 5 && std::string(argv[1]) == "--plain-model") {
        std::ofstream out(argv[4], std::ios::binary);
        out << benchifc::beam_model(std::atoi(argv[2]), std::atoi(argv[3]), false);
        return out ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "--openings-model") {
        std::ofstream out(argv[2], std::ios::binary);
        out << ifcmodels::openings_beam_model(ifcmodels::opening_boxes(0.02));
        return out ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "--accessory-model") {
        std::ofstream out(argv[2], std::ios::binary);
        out << ifcmodels::faceted_accessory_model();
        return out ? 0 : 1;
    }
    if (argc == 5 && std::string(argv[1]) == "--plate-model") {
        std::ofstream out(argv[4], std::ios::binary);
        out << benchifc::plate_model(std::atoi(argv[2]), std::atoi(argv[3]));
        return out ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "--recess-model") {
        std::ofstream out(argv[2], std::ios::binary);
        out << ifcmodels::recess_beam_model();
        return out ? 0 : 1;
    }
    const bool products = argc == 3 && std::string(argv[1]) == "--products";
    if (argc < 2 || (std::string(argv[1]).rfind("--", 0) == 0 && !products)) {
        std::fprintf(stderr, "usage: %s FILE... | --products FILE | --model N K OUT | --plain-model N K OUT | --plate-model C R OUT | --recess-model OUT | --openings-model OUT | --accessory-model OUT\n", argv[0]);
        return 2;
    }
    for (int k = products ? 2 : 1; k < argc; ++k) {
        using clock = std::chrono::steady_clock;
        const auto t0 = clock::now();
        try {
            auto f = ifc::File::open(QString::fromLocal8Bit(argv[k]));
            const auto t1 = clock::now();
            ifc::GeomSettings settings;
            settings.out_scale = 1000.0;
            if (products) {
                // Curved faces finely divided (0.1 mm, circles in at least
                // 126 pieces), so that a comparison sees the shapes and not
                // how coarsely each reader divides them.
                settings.linear_deflection = 1e-4;
                settings.angular_deflection = 0.05;
            }
            ifc::ShapeIterator it(*f, settings);
            size_t shapes = 0, triangles = 0;
            std::vector<ifc::IteratorShape> kept;
            if (it.initialize()) do {
                    ++shapes;
                    triangles += it.get().mesh->faces.size() / 3;
                    if (products) kept.push_back(it.get());
                } while (it.next());
            const auto t2 = clock::now();
            const std::vector<ifc::ShapeError> errors = it.errors();
            if (products) {
                for (const ifc::IteratorShape& s : kept) print_product(*f, s);
                std::map<int, bool> meshed;
                for (const ifc::IteratorShape& s : kept) meshed[s.id] = true;
                for (const ifc::ShapeError& e : errors)
                    if (!meshed.count(e.id))
                        std::printf("{\"id\": %d, \"type\": \"%s\", \"gid\": %s, \"error\": %s}\n", e.id,
                                    std::string(f->by_id(e.id).is_a()).c_str(), quoted(e.global_id).c_str(),
                                    quoted(e.reason).c_str());
            }
            std::printf("{\"file\": %s, \"open_s\": %.6f, \"total_s\": %.6f, \"shapes\": %zu, \"triangles\": %zu, "
                        "\"failed\": %zu}\n",
                        quoted(argv[k]).c_str(), std::chrono::duration<double>(t1 - t0).count(),
                        std::chrono::duration<double>(t2 - t0).count(), shapes, triangles, errors.size());
        } catch (const std::exception& e) {
            std::printf("{\"file\": %s, \"error\": %s}\n", quoted(argv[k]).c_str(), quoted(e.what()).c_str());
        }
        std::fflush(stdout);
    }
    return 0;
}
