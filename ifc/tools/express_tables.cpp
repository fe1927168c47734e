// ifc_express_tables SCHEMA.exp SYMBOL OUTPUT.cpp [SOURCE NOTE]
// Generates the C++ tables of one IFC schema from its EXPRESS file. Run by
// hand when a schema changes (see ifc/schema_tables/README.md); the output is
// committed.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ifc/express/express.hpp"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SCHEMA.exp SYMBOL OUTPUT.cpp [SOURCE NOTE]\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    try {
        ifc::express::Schema schema = ifc::express::parse(buf.str());
        std::string note = argc > 4 ? argv[4] : argv[1];
        std::string text = ifc::express::generate_tables(schema, argv[2], note);
        std::ofstream out(argv[3], std::ios::binary);
        out << text;
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", argv[3]);
            return 1;
        }
        std::printf("%s: %zu entities, %zu types\n", schema.name.c_str(), schema.entities.size(),
                    schema.types.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
