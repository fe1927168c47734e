// ifc_tessellate FILE...         opens and meshes each file on all cores and
//                                prints one JSON line per file
// ifc_tessellate --model N K OUT writes a generated model of N beams with K
//                                openings each
// Used by bench/ifc-vs-webifc; not part of the product.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "beam_model.hpp"
#include "ifc/geometry.hpp"

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--model") {
        std::ofstream out(argv[4], std::ios::binary);
        out << benchifc::beam_model(std::atoi(argv[2]), std::atoi(argv[3]));
        return out ? 0 : 1;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE... | --model N K OUT\n", argv[0]);
        return 2;
    }
    for (int k = 1; k < argc; ++k) {
        using clock = std::chrono::steady_clock;
        const auto t0 = clock::now();
        try {
            auto f = ifc::File::open(QString::fromLocal8Bit(argv[k]));
            const auto t1 = clock::now();
            ifc::ShapeIterator it(*f, ifc::GeomSettings{});
            size_t shapes = 0, triangles = 0;
            if (it.initialize()) do {
                    ++shapes;
                    triangles += it.get().mesh->faces.size() / 3;
                } while (it.next());
            const auto t2 = clock::now();
            std::printf("{\"file\": \"%s\", \"open_s\": %.3f, \"total_s\": %.3f, \"shapes\": %zu, \"triangles\": %zu, "
                        "\"failed\": %zu}\n",
                        argv[k], std::chrono::duration<double>(t1 - t0).count(),
                        std::chrono::duration<double>(t2 - t0).count(), shapes, triangles, it.errors().size());
        } catch (const std::exception& e) {
            std::printf("{\"file\": \"%s\", \"error\": \"%s\"}\n", argv[k], e.what());
        }
        std::fflush(stdout);
    }
    return 0;
}
