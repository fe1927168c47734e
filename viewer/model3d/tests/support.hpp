#pragma once
// Helpers of the 3D model tests: a GLB reader that checks the container and
// every accessor against its buffer, and small XCAF documents built in memory.

#include <cstdint>
#include <cstring>
#include <string>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GC_MakeCircle.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>

#include "base/json.hpp"

namespace m3dtest {

using Json = base::Json;

inline std::uint32_t u32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

struct Glb {
    std::uint32_t total = 0;
    std::uint32_t json_length = 0;
    std::string json_text;  // with its padding
    Json doc;
    std::string bin;
};

// Parses a GLB and checks its structure: header, chunk types and lengths,
// views inside the buffer and aligned, accessors inside their views, indices
// below the vertex count, min/max equal to the data. Failures are reported
// as test failures.
inline Glb citaj_glb(const QByteArray& bytes) {
    Glb g;
    EXPECT_GE(bytes.size(), 28);
    if (bytes.size() < 28) return g;
    const char* p = bytes.constData();
    EXPECT_EQ(std::string(p, 4), "glTF");
    EXPECT_EQ(u32(p + 4), 2u);
    g.total = u32(p + 8);
    EXPECT_EQ(g.total, static_cast<std::uint32_t>(bytes.size()));
    g.json_length = u32(p + 12);
    EXPECT_EQ(g.json_length % 4, 0u);
    EXPECT_EQ(std::string(p + 16, 4), "JSON");
    if (20ull + g.json_length + 8 > static_cast<unsigned long long>(bytes.size())) {
        ADD_FAILURE() << "JSON chunk runs past the file";
        return g;
    }
    g.json_text.assign(p + 20, g.json_length);
    const char* b = p + 20 + g.json_length;
    const std::uint32_t bin_length = u32(b);
    EXPECT_EQ(std::string(b + 4, 4), std::string("BIN\0", 4));
    EXPECT_EQ(bin_length % 4, 0u);
    EXPECT_EQ(28ull + g.json_length + bin_length, static_cast<unsigned long long>(bytes.size()));
    g.bin.assign(b + 8, std::min<std::size_t>(bin_length, bytes.size() - (b + 8 - p)));
    for (unsigned char c : g.json_text) EXPECT_LT(c, 0x80) << "JSON chunk is not ASCII";
    g.doc = base::parse_json(g.json_text);

    const Json& views = g.doc["bufferViews"];
    for (const Json& v : views) {
        const auto off = v["byteOffset"].get<std::uint64_t>();
        const auto len = v["byteLength"].get<std::uint64_t>();
        EXPECT_EQ(off % 4, 0u);
        EXPECT_LE(off + len, g.bin.size());
    }
    EXPECT_EQ(g.doc["buffers"][0]["byteLength"].get<std::uint64_t>(), g.bin.size());
    const Json& acc = g.doc["accessors"];
    // Where an accessor's data begin in the buffer; its data lie within its
    // view, aligned to its component size.
    auto zaciatok = [&](const Json& a, std::size_t width) -> std::size_t {
        const Json& v = views.at(a["bufferView"].get<std::size_t>());
        const std::size_t od = a.value("byteOffset", std::size_t{0});
        const std::size_t n = width * a["count"].get<std::size_t>();
        EXPECT_LE(od + n, v["byteLength"].get<std::size_t>());
        EXPECT_EQ((v["byteOffset"].get<std::size_t>() + od) % std::min<std::size_t>(width, 4), 0u);
        if (v.contains("byteStride")) {
            EXPECT_EQ(v["byteStride"].get<std::size_t>(), width);
        }
        return v["byteOffset"].get<std::size_t>() + od;
    };
    for (const Json& mesh : g.doc["meshes"]) {
        for (const Json& prim : mesh["primitives"]) {
            const Json& pos = acc.at(prim["attributes"]["POSITION"].get<std::size_t>());
            EXPECT_TRUE(pos.contains("min") && pos.contains("max"));
            const std::size_t nverts = pos["count"].get<std::size_t>();
            // The bounds are those of the data.
            const float* f = reinterpret_cast<const float*>(g.bin.data() + zaciatok(pos, 12));
            for (int k = 0; k < 3 && nverts > 0; ++k) {
                float lo = f[k], hi = f[k];
                for (std::size_t i = 1; i < nverts; ++i) {
                    lo = std::min(lo, f[3 * i + k]);
                    hi = std::max(hi, f[3 * i + k]);
                }
                EXPECT_EQ(pos["min"][k].get<double>(), static_cast<double>(lo));
                EXPECT_EQ(pos["max"][k].get<double>(), static_cast<double>(hi));
            }
            if (prim.contains("indices")) {
                const Json& ia = acc.at(prim["indices"].get<std::size_t>());
                const int ct = ia["componentType"].get<int>();
                const std::size_t width = ct == 5123 ? 2 : 4;
                const std::size_t count = ia["count"].get<std::size_t>();
                EXPECT_EQ(count % 3, 0u);
                EXPECT_FALSE(views.at(ia["bufferView"].get<std::size_t>()).contains("byteStride"));
                const char* ip = g.bin.data() + zaciatok(ia, width);
                for (std::size_t i = 0; i < count; ++i) {
                    std::uint32_t x = 0;
                    if (width == 2) {
                        std::uint16_t s;
                        std::memcpy(&s, ip + 2 * i, 2);
                        x = s;
                    } else {
                        std::memcpy(&x, ip + 4 * i, 4);
                    }
                    if (x >= nverts) {
                        ADD_FAILURE() << "index " << x << " >= " << nverts;
                        break;
                    }
                }
                const Json& na = acc.at(prim["attributes"]["NORMAL"].get<std::size_t>());
                EXPECT_EQ(na["count"].get<std::size_t>(), nverts);
                zaciatok(na, 12);
            }
        }
    }
    for (const Json& node : g.doc["nodes"]) EXPECT_LT(node["mesh"].get<std::size_t>(), g.doc["meshes"].size());
    return g;
}

inline Glb citaj_glb_subor(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return citaj_glb(f.readAll());
}

// An XCAF document built in memory.
struct Dokument {
    Handle(TDocStd_Document) doc;
    Handle(XCAFDoc_ShapeTool) tool;

    Dokument() {
        doc = new TDocStd_Document(TCollection_ExtendedString("MDTV-XCAF"));
        XCAFApp_Application::GetApplication()->InitDocument(doc);
        tool = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
    }
    static void pomenuj(const TDF_Label& l, const char* name) {
        if (name) TDataStd_Name::Set(l, TCollection_ExtendedString(name, Standard_True));
    }
    // A part shape at the top level (not placed by itself unless it stays free).
    TDF_Label tvar(const TopoDS_Shape& s, const char* name) {
        TDF_Label l = tool->AddShape(s, Standard_False);
        l.ForgetAttribute(TDataStd_Name::GetID());  // the tool names it after the shape type
        pomenuj(l, name);
        return l;
    }
    TDF_Label zostava(const char* name) {
        TDF_Label l = tool->NewShape();
        pomenuj(l, name);
        return l;
    }
    TDF_Label komponent(const TDF_Label& asm_, const TDF_Label& part, const gp_Trsf& t, const char* name = nullptr) {
        TDF_Label c = tool->AddComponent(asm_, part, TopLoc_Location(t));
        // The tool names new components after their label entry; an
        // occurrence without a name of its own has none in a STEP file.
        c.ForgetAttribute(TDataStd_Name::GetID());
        pomenuj(c, name);
        return c;
    }
    void aktualizuj() { tool->UpdateAssemblies(); }
};

inline TopoDS_Shape kvader(double x, double y, double z) { return BRepPrimAPI_MakeBox(x, y, z).Shape(); }

inline gp_Trsf posun(double x, double y, double z) {
    gp_Trsf t;
    t.SetTranslation(gp_Vec(x, y, z));
    return t;
}

// A plate w x h x t (mm) in XY from the origin with round holes of radius r
// at the given centres, built as a prism of a face with inner wires.
inline TopoDS_Shape plech_s_dierami(double w, double h, double t, const std::vector<std::pair<double, double>>& holes,
                                    double r) {
    BRepBuilderAPI_MakeWire outer;
    const gp_Pnt c[4] = {gp_Pnt(0, 0, 0), gp_Pnt(w, 0, 0), gp_Pnt(w, h, 0), gp_Pnt(0, h, 0)};
    for (int i = 0; i < 4; ++i) outer.Add(BRepBuilderAPI_MakeEdge(c[i], c[(i + 1) % 4]).Edge());
    BRepBuilderAPI_MakeFace face(gp_Pln(gp::XOY()), outer.Wire());
    for (const auto& [x, y] : holes) {
        gp_Circ circ(gp_Ax2(gp_Pnt(x, y, 0), gp::DZ()), r);
        TopoDS_Wire w = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circ).Edge()).Wire();
        w.Reverse();
        face.Add(w);
    }
    return BRepPrimAPI_MakePrism(face.Face(), gp_Vec(0, 0, t)).Shape();
}

}  // namespace m3dtest

