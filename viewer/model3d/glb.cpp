/*
 * Turns a loaded model into a binary glTF file, either with its full geometry or as a light
 * preview in which a scaled box stands for each product. Each builder packs its arrays into one
 * byte buffer and describes them in a JSON document by offset and index, so the order in which
 * arrays, accessors, meshes and materials are added is part of the result. Both share one node
 * builder for the instances and one finishing step that serialises the document and enforces the
 * size limit. The finished pair then goes to a single writer, which adds the headers, so nothing
 * is written until the whole model has been built and checked.
 */
#include "viewer/model3d/glb.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace viewer::model3d {

namespace {

// These numbers come from the glTF standard, which shares them with OpenGL: the first three go
// into an accessor's componentType, the last two into a buffer view's target.
constexpr int kFloat = 5126;
constexpr int kUShort = 5123;
constexpr int kUInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

// Returns a reference into `obj`, so the record must outlive the result. A member that is present
// but null is returned like any other; a missing one throws with the key as the message.
const Json& pole(const Json& obj, const char* key) {
    if (!obj.is_object()) throw base::KeyError(std::string("instance is not a record"));
    auto it = obj.find(key);
    if (it == obj.end()) throw base::KeyError(std::string(key));
    return *it;
}

// Adds zero to three bytes: a length of 13 grows to 16, while 12 stays as it is.
void pad4(std::string& buf, char fill) {
    while (buf.size() % 4) buf.push_back(fill);
}

// Shifting out one byte at a time gives little-endian order on any host: 0x01020304 is stored as
// 04 03 02 01. `at` must have room for four bytes.
void put_u32(char* at, std::uint32_t v) {
    at[0] = static_cast<char>(v & 0xff);
    at[1] = static_cast<char>((v >> 8) & 0xff);
    at[2] = static_cast<char>((v >> 16) & 0xff);
    at[3] = static_cast<char>((v >> 24) & 0xff);
}

// A view of the vector's own memory, valid until the vector is changed or destroyed; the callers
// copy from it at once.
template <class T>
const char* bytes(const std::vector<T>& v) {
    return reinterpret_cast<const char*>(v.data());
}

// Smallest or largest x, y and z over a flat list of points. The first point seeds the result
// without a check, so the list must hold at least one point and a multiple of three values;
// priprav_glb makes sure of both before calling.
Json bounds(const std::vector<float>& pts, bool want_max) {
    float b[3];
    for (int k = 0; k < 3; ++k) b[k] = pts[k];
    for (std::size_t i = 3; i < pts.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            const float v = pts[i + k];
            // A NaN coordinate makes its bound NaN, which the JSON writer
            // then refuses: such a mesh cannot be shown.
            if (std::isnan(v) || std::isnan(b[k])) b[k] = std::numeric_limits<float>::quiet_NaN();
            else if (want_max ? (v > b[k]) : (v < b[k])) b[k] = v;
        }
    // Widening a float to double is exact, so the bounds describe precisely the coordinates stored
    // in the buffer.
    return Json::array({static_cast<double>(b[0]), static_cast<double>(b[1]), static_cast<double>(b[2])});
}

// `color` is RGBA in linear light, as glTF expects for colour factors, which is why the callers
// pass sRGB values through lin first.
Json material(const char* name, Json color, double metallic, double roughness) {
    Json pbr = Json::object();
    pbr["baseColorFactor"] = std::move(color);
    pbr["metallicFactor"] = metallic;
    pbr["roughnessFactor"] = roughness;
    Json m = Json::object();
    m["name"] = name;
    m["pbrMetallicRoughness"] = std::move(pbr);
    return m;
}

// Decides whether a node can go without a matrix. The tolerance is about 1e-5 on the diagonal but
// 1e-9 elsewhere, so a scale of 1.000001 still counts as identity while a shift of 1e-8 does not.
bool je_jednotkova(const Mat4& m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const double ident = r == c ? 1.0 : 0.0;
            // Written as a negated "within tolerance" so that a NaN, for which every comparison is
            // false, makes the matrix count as not identity.
            if (!(std::fabs(m[4 * r + c] - ident) <= 1e-9 + 1e-5 * std::fabs(ident))) return false;
        }
    return true;
}

// The part records by id, for the members the page draws by.
class ZaznamyStranky {
public:
    // Keeps pointers into model.diely, so the model must outlive this object and its records must
    // not be moved meanwhile. When several records have the same id, emplace keeps the first one.
    // Entries that are not objects or have no id are passed over.
    explicit ZaznamyStranky(const Model3D& model) {
        if (model.diely.is_array())
            for (const Json& d : model.diely)
                if (d.is_object())
                    if (auto it = d.find("id"); it != d.end()) zaznamy_.emplace(kluc(*it), &d);
    }
    // Text ids are used as they are and other ids by their JSON text, so that every kind of id can
    // serve as a map key.
    static std::string kluc(const Json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }
    // Gives null when no record has the id; the caller then leaves the record out of the node.
    const Json* najdi(const Json& id) const {
        const auto it = zaznamy_.find(kluc(id));
        return it == zaznamy_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<std::string, const Json*> zaznamy_;
};

// The root node of one instance: named by its id, extras {id, meno, typ,
// produkt} and the record's members the page draws by, the matrix `m`
// (column-major) unless it is the identity.
Json uzol_instancie(const Json& inst, long long mesh, const Mat4& m, const ZaznamyStranky& zaznamy) {
    const Json& id = pole(inst, "id");
    Json node = Json::object();
    node["name"] = id;
    node["mesh"] = mesh;
    Json extras = Json::object();
    extras["id"] = id;
    extras["meno"] = pole(inst, "meno");
    extras["typ"] = pole(inst, "typ");
    extras["produkt"] = pole(inst, "produkt");
    if (const Json* z = zaznamy.najdi(id)) {
        Json zaznam = Json::object();
        // Members missing from the record are skipped rather than written as null, so the copied
        // object can be smaller than the list or even empty.
        for (const char* k : ZAZNAM_STRANKY)
            if (auto it = z->find(k); it != z->end()) zaznam[k] = *it;
        extras["zaznam"] = std::move(zaznam);
    }
    node["extras"] = std::move(extras);
    if (!je_jednotkova(m)) {
        Json cm = Json::array();
        // The outer loop runs over columns, which turns the row-major matrix into glTF's
        // column-major order: the translation at m[3], m[7] and m[11] lands at positions 12, 13
        // and 14.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) cm.push_back(m[4 * r + c]);
        node["matrix"] = std::move(cm);
    }
    return node;
}

// The asset member of both files.
Json asset_modelu(const Model3D& model) {
    Json asset = Json::object();
    asset["version"] = "2.0";
    asset["generator"] = "Velbrant model3d";
    asset["extras"] = Json::object();
    // The offset is recorded here for the reader of the file; neither builder adds it to the node
    // matrices.
    asset["extras"]["offset_mm"] = Json::array({model.offset_mm[0], model.offset_mm[1], model.offset_mm[2]});
    asset["extras"]["verzia"] = VERZIA;
    return asset;
}

// A GLB's chunks from its document and buffer.
GlbObsah obsah_glb(const Json& doc, std::string buffer) {
    // `buffer` must already be padded to a multiple of 4, since only the JSON is padded here.
    base::DumpOptions compact;
    compact.ensure_ascii = true;
    compact.item_separator = ",";
    compact.key_separator = ":";
    GlbObsah out;
    out.json = base::dumps(doc, compact);
    pad4(out.json, ' ');
    out.bin = std::move(buffer);
    // Checked after the padding, which counts towards the length. Once this passes, the total and
    // both chunk sizes fit the 32-bit fields that zapis_obsah casts them to.
    if (out.dlzka() > std::numeric_limits<std::uint32_t>::max())
        throw base::ValueError(QStringLiteral("the GLB file would be 4 GiB or more"));
    return out;
}

// a x b of row-major matrices.
Mat4 krat(const Mat4& a, const Mat4& b) {
    // The product applied to a point acts with `b` first and `a` second. The sum needs a separate
    // result, because each output entry reads a whole row and column of the inputs.
    Mat4 out{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double v = 0.0;
            for (int k = 0; k < 4; ++k) v += a[4 * r + k] * b[4 * k + c];
            out[4 * r + c] = v;
        }
    return out;
}

}  // namespace

double lin(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

GlbObsah priprav_glb(const Model3D& model, bool hrany) {
    Json views = Json::array();
    Json accessors = Json::array();
    Json meshes = Json::array();
    Json nodes = Json::array();
    Json materials = Json::array();

    // Two sections, each one buffer view shared by its accessors: every
    // point (positions, normals and edge points, all float VEC3) and then
    // every index. A view per accessor took about a sixth of the JSON text
    // the page has to read before its first frame.
    std::string body;
    std::string index_body;
    std::size_t planned_points = 0;
    std::size_t planned_indices = 0;
    for (const Produkt& p : model.produkty) {
        // Four bytes per float, and four per index plus room for padding. This is just a
        // reservation to avoid regrowing large strings; with 16-bit indices or edges switched off
        // it is larger than needed.
        planned_points += 4 * (p.verts.size() + p.normals.size() + p.hrany.size());
        planned_indices += 4 * p.indices.size() + 4;
    }
    body.reserve(planned_points);
    index_body.reserve(planned_indices);

        // Appends one array to a section and returns the index of its new accessor. The offset is
        // taken before the data goes in and the padding follows it, so each array starts on a
        // multiple of 4: three 16-bit indices take 6 bytes and the next array begins at 8. `count`
        // leaves the padding out.
        auto add_accessor = [&](std::string& section, const char* data, std::size_t size, int type, std::size_t count,
                            const char* kind) -> long long {
        Json a = Json::object();
        a["bufferView"] = 0;  // set once the views are known
        a["byteOffset"] = static_cast<unsigned long long>(section.size());
        a["componentType"] = type;
        a["count"] = static_cast<unsigned long long>(count);
        a["type"] = kind;
        accessors.push_back(std::move(a));
        section.append(data, size);
        pad4(section, '\0');
        return static_cast<long long>(accessors.size()) - 1;
    };

    // The order of these two lines fixes the material numbers that edge_mat and default_mat name
    // below.
    materials.push_back(material("vlb3d_hrany", Json::array({0.0, 0.0, 0.0, 1.0}), 0.0, 1.0));
    materials.push_back(material("vlb3d_diel", Json::array({lin(0.72), lin(0.75), lin(0.78), 1.0}), 0.15, 0.55));
    constexpr int edge_mat = 0;
    constexpr int default_mat = 1;

    std::unordered_map<std::string, long long> mesh_of;
    std::vector<std::uint16_t> idx16;
    for (const Produkt& p : model.produkty) {
        const std::size_t n = p.pocet_vrcholov();
        const QString which = QString::fromStdString(p.key);
        // All checks of a product come before its first accessor. The non-empty vertex list is
        // also what bounds relies on.
        if (p.verts.size() % 3 || n == 0)
            throw base::ValueError(QStringLiteral("product %1 has no vertices").arg(which));
        if (p.normals.size() != p.verts.size())
            throw base::ValueError(QStringLiteral("product %1: normals do not match its vertices").arg(which));
        // Three indices make a triangle; an edge is two points of three floats, hence 6.
        if (p.indices.size() % 3 || p.hrany.size() % 6)
            throw base::ValueError(QStringLiteral("product %1: triangle or edge arrays are incomplete").arg(which));
        // Besides keeping the mesh valid, this check is what makes the narrowing to 16 bits below
        // lossless.
        for (std::uint32_t i : p.indices)
            if (i >= n) throw IndexError(QStringLiteral("product %1: index %2 is out of bounds for %3 vertices").arg(which).arg(i).arg(n));

        // With 65535 vertices the highest index is 65534. One vertex more would need index 65535,
        // which glTF reserves as the primitive restart value for 16-bit indices.
        const bool narrow = n <= 65535;
        const long long a =
            add_accessor(body, bytes(p.verts), p.verts.size() * sizeof(float), kFloat, n, "VEC3");
        accessors[static_cast<std::size_t>(a)]["min"] = bounds(p.verts, false);
        accessors[static_cast<std::size_t>(a)]["max"] = bounds(p.verts, true);
        add_accessor(body, bytes(p.normals), p.normals.size() * sizeof(float), kFloat, n, "VEC3");
        if (narrow) {
            // The scratch vector is kept between products to reuse its memory; assign replaces its
            // whole content.
            idx16.assign(p.indices.begin(), p.indices.end());
            add_accessor(index_body, bytes(idx16), idx16.size() * sizeof(std::uint16_t), kUShort, p.indices.size(),
                         "SCALAR");
        } else {
            add_accessor(index_body, bytes(p.indices), p.indices.size() * sizeof(std::uint32_t), kUInt,
                         p.indices.size(), "SCALAR");
        }
        // Positions, normals and indices are added one right after the other, so they are a, a + 1
        // and a + 2. An accessor inserted between them would break this numbering. The -1 is a
        // mark that is resolved once the views are known.
        accessors[static_cast<std::size_t>(a) + 2]["bufferView"] = -1;  // the index view

        Json tri = Json::object();
        tri["attributes"] = Json::object();
        tri["attributes"]["POSITION"] = a;
        tri["attributes"]["NORMAL"] = a + 1;
        tri["indices"] = a + 2;
        tri["material"] = default_mat;
        // Mode 4 is a list of separate triangles in glTF; mode 1, used for the edges below, is a
        // list of separate line segments.
        tri["mode"] = 4;
        Json primitives = Json::array();
        primitives.push_back(std::move(tri));

        if (hrany && !p.hrany.empty()) {
            const long long e =
                add_accessor(body, bytes(p.hrany), p.hrany.size() * sizeof(float), kFloat, p.hrany.size() / 3, "VEC3");
            // This reference points into the accessor array, so it must not be used after another
            // accessor is added.
            Json& edge = accessors[static_cast<std::size_t>(e)];
            // glTF requires bounds on every POSITION accessor.
            edge["min"] = bounds(p.hrany, false);
            edge["max"] = bounds(p.hrany, true);
            Json line = Json::object();
            line["attributes"] = Json::object();
            line["attributes"]["POSITION"] = e;
            line["material"] = edge_mat;
            line["mode"] = 1;
            primitives.push_back(std::move(line));
        }
        Json mesh = Json::object();
        mesh["name"] = p.meno;
        mesh["primitives"] = std::move(primitives);
        meshes.push_back(std::move(mesh));
        // Instances find their mesh by product key. If a key occurred twice, the later product
        // would take over the entry and the earlier mesh would stay in the file unreferenced.
        mesh_of[p.key] = static_cast<long long>(meshes.size()) - 1;
    }

    const ZaznamyStranky zaznamy(model);
    for (const Json& inst : model.instancie) {
        const Json& produkt = pole(inst, "produkt");
        if (!produkt.is_string()) throw base::KeyError(produkt.dump());
        auto mesh = mesh_of.find(produkt.get_ref<const std::string&>());
        if (mesh == mesh_of.end()) throw base::KeyError(produkt.get<std::string>());
        // Nodes carry just the mesh number, so any number of instances of one product share a
        // single copy of its geometry.
        nodes.push_back(uzol_instancie(inst, mesh->second, matica_z_json(pole(inst, "matrix")), zaznamy));
    }

    // The views: the points (stride given, as glTF wants for a vertex view
    // that several accessors share), then the indices from a multiple of 4.
    std::string buffer = std::move(body);
    // Must be read before the indices are appended, because it becomes the start of the index
    // view. It is a multiple of 4 since every array was padded.
    const std::size_t points_length = buffer.size();
    const long long point_view = points_length ? 0 : -1;
    // View numbers follow the order in which the views are added below: points 0 and indices 1
    // when both exist, and 0 for whichever stands alone.
    const long long index_view = index_body.empty() ? -1 : (points_length ? 1 : 0);
    if (points_length) {
        Json v = Json::object();
        v["buffer"] = 0;
        v["byteOffset"] = 0;
        v["byteLength"] = static_cast<unsigned long long>(points_length);
        v["byteStride"] = 12;
        v["target"] = kArrayBuffer;
        views.push_back(std::move(v));
    }
    if (!index_body.empty()) {
        Json v = Json::object();
        v["buffer"] = 0;
        v["byteOffset"] = static_cast<unsigned long long>(points_length);
        v["byteLength"] = static_cast<unsigned long long>(index_body.size());
        v["target"] = kElementArrayBuffer;
        views.push_back(std::move(v));
        buffer += index_body;
    }
    // Replaces the placeholders: 0 meant the points and -1 the indices.
    for (Json& a : accessors) a["bufferView"] = a["bufferView"].get<long long>() < 0 ? index_view : point_view;

    Json doc = Json::object();
    doc["asset"] = asset_modelu(model);
    doc["scene"] = 0;
    Json scene_nodes = Json::array();
    // Every node is a root of the one scene; there is no hierarchy.
    for (std::size_t i = 0; i < nodes.size(); ++i) scene_nodes.push_back(static_cast<unsigned long long>(i));
    Json scene = Json::object();
    scene["nodes"] = std::move(scene_nodes);
    doc["scenes"] = Json::array({std::move(scene)});
    doc["nodes"] = std::move(nodes);
    doc["meshes"] = std::move(meshes);
    doc["materials"] = std::move(materials);
    doc["accessors"] = std::move(accessors);
    doc["bufferViews"] = std::move(views);
    Json buf = Json::object();
    buf["byteLength"] = static_cast<unsigned long long>(buffer.size());
    doc["buffers"] = Json::array({std::move(buf)});
    return obsah_glb(doc, std::move(buffer));
}

GlbObsah priprav_nahlad_glb(const Model3D& model) {
    // One unit box (corners 0 .. 1), its faces with their own normals and
    // its twelve edges as lines.
    static const float rohy[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                     {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    // Corners run counter-clockwise as seen from outside, which glTF treats as the front. The rows
    // match those of `normaly`: 0, 3, 2, 1 turns towards -z, the first normal there.
    static const int steny[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
    static const float normaly[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {1, 0, 0}, {-1, 0, 0}};
    static const int hrany_boxu[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                          {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    std::vector<float> verts, normals, hrany;
    std::vector<std::uint16_t> indices;
    for (int f = 0; f < 6; ++f) {
        // Corners are repeated for each face, 24 vertices instead of 8, because each face needs
        // its own normal. The second face starts at 4 and gives the triangles 4, 5, 6 and 4, 6, 7.
        const auto zaciatok = static_cast<std::uint16_t>(verts.size() / 3);
        for (int k = 0; k < 4; ++k) {
            verts.insert(verts.end(), rohy[steny[f][k]], rohy[steny[f][k]] + 3);
            normals.insert(normals.end(), normaly[f], normaly[f] + 3);
        }
        for (int t : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(zaciatok + t));
    }
    for (const auto& h : hrany_boxu)
        for (int k : h) hrany.insert(hrany.end(), rohy[k], rohy[k] + 3);
    std::string buffer;
    // Appends one array, pads it and returns where it started in the buffer.
    auto pripoj = [&](const char* data, std::size_t n) {
        const std::size_t od = buffer.size();
        buffer.append(data, n);
        pad4(buffer, '\0');
        return od;
    };
    const std::size_t o_pos = pripoj(bytes(verts), verts.size() * sizeof(float));
    const std::size_t o_nor = pripoj(bytes(normals), normals.size() * sizeof(float));
    const std::size_t o_hr = pripoj(bytes(hrany), hrany.size() * sizeof(float));
    const std::size_t body = buffer.size();
    // Accessor offsets count from the start of their view, so the length of the point section is
    // subtracted. Positions, normals and edges take 288 bytes each, the section ends at 864, and
    // the indices start at 0 in their own view.
    const std::size_t o_idx = pripoj(bytes(indices), indices.size() * sizeof(std::uint16_t)) - body;

    auto accessor = [](std::size_t view, std::size_t od, int typ, std::size_t pocet, const char* druh) {
        Json a = Json::object();
        a["bufferView"] = static_cast<unsigned long long>(view);
        a["byteOffset"] = static_cast<unsigned long long>(od);
        a["componentType"] = typ;
        a["count"] = static_cast<unsigned long long>(pocet);
        a["type"] = druh;
        return a;
    };
    Json accessors = Json::array();
    // The primitives below refer to these accessors by position: 0 positions, 1 normals, 2
    // indices, 3 edge points. Both 24s are counts of points: six faces of four corners, and twelve
    // edges of two ends.
    accessors.push_back(accessor(0, o_pos, kFloat, 24, "VEC3"));
    accessors[0]["min"] = Json::array({0.0, 0.0, 0.0});
    accessors[0]["max"] = Json::array({1.0, 1.0, 1.0});
    accessors.push_back(accessor(0, o_nor, kFloat, 24, "VEC3"));
    accessors.push_back(accessor(1, o_idx, kUShort, indices.size(), "SCALAR"));
    accessors.push_back(accessor(0, o_hr, kFloat, 24, "VEC3"));
    accessors[3]["min"] = Json::array({0.0, 0.0, 0.0});
    accessors[3]["max"] = Json::array({1.0, 1.0, 1.0});
    Json views = Json::array();
    {
        Json v = Json::object();
        v["buffer"] = 0;
        v["byteOffset"] = 0;
        v["byteLength"] = static_cast<unsigned long long>(body);
        v["byteStride"] = 12;
        v["target"] = kArrayBuffer;
        views.push_back(std::move(v));
        Json w = Json::object();
        w["buffer"] = 0;
        w["byteOffset"] = static_cast<unsigned long long>(body);
        w["byteLength"] = static_cast<unsigned long long>(buffer.size() - body);
        w["target"] = kElementArrayBuffer;
        views.push_back(std::move(w));
    }
    Json tri = Json::object();
    tri["attributes"] = Json{{"POSITION", 0}, {"NORMAL", 1}};
    tri["indices"] = 2;
    tri["material"] = 1;
    tri["mode"] = 4;
    Json line = Json::object();
    line["attributes"] = Json{{"POSITION", 3}};
    line["material"] = 0;
    line["mode"] = 1;
    Json mesh = Json::object();
    mesh["name"] = "vlb3d_nahlad";
    mesh["primitives"] = Json::array({std::move(tri), std::move(line)});

    // Each product's box in its own coordinates; each instance places its
    // product's box (a product without points has none).
    std::unordered_map<std::string, Mat4> box_of;
    for (const Produkt& p : model.produkty) {
        if (p.verts.size() < 3 || p.verts.size() % 3) continue;
        double lo[3], hi[3];
        // The first point seeds both bounds, so the loop starts with the second.
        for (int k = 0; k < 3; ++k) lo[k] = hi[k] = p.verts[static_cast<std::size_t>(k)];
        for (std::size_t i = 3; i < p.verts.size(); i += 3)
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], static_cast<double>(p.verts[i + static_cast<std::size_t>(k)]));
                hi[k] = std::max(hi[k], static_cast<double>(p.verts[i + static_cast<std::size_t>(k)]));
            }
        // Without finite bounds there is no usable box matrix; such a product gets no entry and
        // its instances are left out of the preview.
        if (!(std::isfinite(lo[0]) && std::isfinite(lo[1]) && std::isfinite(lo[2]) && std::isfinite(hi[0]) &&
              std::isfinite(hi[1]) && std::isfinite(hi[2])))
            continue;
        // A flat product keeps a sliver of thickness, so that its box has
        // faces to draw.
        const double velkost = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2], 1e-9});
        Mat4 b{};
        for (int k = 0; k < 3; ++k) {
            // Scale on the diagonal and translation in the last column map the unit box onto the
            // bounds: for x from 2 to 5 the scale is 3 and the shift 2, so 0 goes to 2 and 1 to 5.
            b[4 * k + k] = std::max(hi[k] - lo[k], velkost * 1e-4);
            b[4 * k + 3] = lo[k];
        }
        b[15] = 1.0;
        box_of[p.key] = b;
    }
    // Of a node the page reads its id, type, record and matrix: those alone,
    // the matrix to 10 micrometres, and the record as its index in the table
    // of the file's distinct records (asset.extras.zaznamy), the type only
    // where no record has it.
    const ZaznamyStranky zaznamy(model);
    Json nodes = Json::array();
    Json tabulka = Json::array();
    std::unordered_map<std::string, std::size_t> index_zaznamu;
    for (const Json& inst : model.instancie) {
        const Json& produkt = pole(inst, "produkt");
        if (!produkt.is_string()) throw base::KeyError(produkt.dump());
        const auto box = box_of.find(produkt.get_ref<const std::string&>());
        // Unlike priprav_glb, which throws for an unknown product, the preview passes over any
        // instance whose product has no box.
        if (box == box_of.end()) continue;
        // The box matrix acts first, in the product's own coordinates, and the instance's
        // placement second.
        Mat4 m = krat(matica_z_json(pole(inst, "matrix")), box->second);
        for (double& x : m) x = std::round(x * 1e5) / 1e5 + 0.0;  // no "-0.0"
        // Built as a full node and then trimmed, so an instance must have the same members here as
        // for the full file, even those erased below. Mesh 0 is the box, the one mesh of this
        // file.
        Json node = uzol_instancie(inst, 0, m, zaznamy);
        node.erase("name");
        Json& extras = node["extras"];
        extras.erase("meno");
        extras.erase("produkt");
        if (auto z = extras.find("zaznam"); z != extras.end()) {
            // Records count as equal when their JSON text is equal. The text is taken before the
            // record is erased from the node.
            const std::string kluc = z->dump();
            // The table's current size is the index a new record will get, so the record must be
            // pushed right away. Two equal records followed by a different one give z values 0, 0
            // and 1, and a table of two.
            auto [it, nove] = index_zaznamu.emplace(kluc, tabulka.size());
            if (nove) tabulka.push_back(*z);
            // The type stays on the node when the record has none or a different one. The
            // comparison has to come before the record is erased.
            if (z->value("typ", Json()) == extras["typ"]) extras.erase("typ");
            extras.erase("zaznam");
            extras["z"] = static_cast<unsigned long long>(it->second);
        }
        nodes.push_back(std::move(node));
    }

    Json doc = Json::object();
    doc["asset"] = asset_modelu(model);
    // Moved in after the loop, when no more records can be added.
    doc["asset"]["extras"]["zaznamy"] = std::move(tabulka);
    doc["scene"] = 0;
    Json scene_nodes = Json::array();
    for (std::size_t i = 0; i < nodes.size(); ++i) scene_nodes.push_back(static_cast<unsigned long long>(i));
    doc["scenes"] = Json::array({Json{{"nodes", std::move(scene_nodes)}}});
    doc["nodes"] = std::move(nodes);
    doc["meshes"] = Json::array({std::move(mesh)});
    // Same order and values as in priprav_glb, so the material numbers 0 for edges and 1 for faces
    // mean the same in both files.
    doc["materials"] = Json::array({material("vlb3d_hrany", Json::array({0.0, 0.0, 0.0, 1.0}), 0.0, 1.0),
                                     material("vlb3d_diel", Json::array({lin(0.72), lin(0.75), lin(0.78), 1.0}), 0.15, 0.55)});
    doc["accessors"] = std::move(accessors);
    doc["bufferViews"] = std::move(views);
    doc["buffers"] = Json::array({Json{{"byteLength", static_cast<unsigned long long>(buffer.size())}}});
    return obsah_glb(doc, std::move(buffer));
}

namespace {

long long zapis_obsah(const QString& cesta, const GlbObsah& obsah, std::uint32_t* crc32) {
    std::uint32_t crc = 0;
    // The cast loses nothing, because obsah_glb has already refused anything longer.
    const auto total = static_cast<std::uint32_t>(obsah.dlzka());
    atomicky_zapis(cesta, [&](QIODevice& fh) {
        char header[12];
        std::memcpy(header, "glTF", 4);
        put_u32(header + 4, 2);
        put_u32(header + 8, total);
        // Reset inside the callback, so the checksum covers exactly the bytes of one run of it.
        crc = 0;
        // Every byte goes through this helper, headers included, so the checksum is that of the
        // whole file. It is computed only when the caller asked for it.
        auto zapis = [&](const char* data, std::size_t size) {
            zapis_vsetko(fh, data, size);
            if (crc32) crc = crc32_pridaj(crc, data, size);
        };
        zapis(header, 12);
        // Eight bytes are set aside for the chunk header, length first and then the type, and the
        // text follows in the same string.
        std::string json_chunk(8, '\0');
        put_u32(json_chunk.data(), static_cast<std::uint32_t>(obsah.json.size()));
        std::memcpy(json_chunk.data() + 4, "JSON", 4);
        json_chunk += obsah.json;
        zapis(json_chunk.data(), json_chunk.size());
        char bin_header[8];
        put_u32(bin_header, static_cast<std::uint32_t>(obsah.bin.size()));
        // Copies four bytes: the zero after the three letters belongs to the chunk type.
        std::memcpy(bin_header + 4, "BIN\0", 4);
        zapis(bin_header, 8);
        zapis(obsah.bin.data(), obsah.bin.size());
    });
    // Set after the write has returned, so the caller's value stays untouched if writing throws.
    if (crc32) *crc32 = crc;
    return static_cast<long long>(total);
}

}  // namespace

// The content is complete before the writer is called, so a model that cannot be converted throws
// without touching the target file.
long long zapis_glb(const QString& cesta, const Model3D& model, bool hrany, std::uint32_t* crc32) {
    return zapis_obsah(cesta, priprav_glb(model, hrany), crc32);
}

// Takes no checksum argument; the null pointer makes the writer skip that work.
long long zapis_nahlad_glb(const QString& cesta, const Model3D& model) {
    return zapis_obsah(cesta, priprav_nahlad_glb(model), nullptr);
}

}  // namespace viewer::model3d
