/*
 * Reads values, placements, property sets, profiles, assembly data and the spatial tree out of IFC
 * entities and returns them as JSON, text or plain structs. The value helpers come first:
 * hodnota_ifc turns an IFC value into JSON, and text_hodnoty and na_realne turn that into text or
 * a real. The element queries build on them, and those such as ifc_pset_map and ifc_material catch
 * exceptions, so a damaged entity costs its own answer and not the whole run. The assembly queries
 * look up sets through ifc_pset_map and sada, while build_ifc_tree climbs with ifc_parent.
 */
#include "viewer/model3d/ifc_dotazy.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "ifc/util.hpp"

namespace viewer::model3d {

// --- values -------------------------------------------------------------------

bool je_prazdna(const Json& v) {
    // Follows Python's idea of a false value: null, false, 0, "" and empty containers are empty,
    // whereas " " and "0" are not.
    switch (v.type()) {
        case Json::value_t::null: return true;
        case Json::value_t::boolean: return !v.get<bool>();
        case Json::value_t::number_integer: return v.get<std::int64_t>() == 0;
        case Json::value_t::number_unsigned: return v.get<std::uint64_t>() == 0;
        case Json::value_t::number_float: return v.get<double>() == 0.0;
        case Json::value_t::string: return v.get_ref<const std::string&>().empty();
        case Json::value_t::array:
        case Json::value_t::object: return v.empty();
        default: return false;
    }
}

namespace {

base::py::Value py_hodnota(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null: return {};
        case Json::value_t::boolean: return base::py::Value(v.get<bool>());
        case Json::value_t::number_integer: return base::py::Value(static_cast<long long>(v.get<std::int64_t>()));
        case Json::value_t::number_unsigned: return base::py::Value(static_cast<unsigned long long>(v.get<std::uint64_t>()));
        case Json::value_t::number_float: return base::py::Value(v.get<double>());
        case Json::value_t::string: return base::py::Value(v.get_ref<const std::string&>());
        case Json::value_t::array: {
            base::py::ValueList items;
            // Lists convert item by item through recursion, so nested lists keep their structure.
            for (const Json& x : v) items.push_back(py_hodnota(x));
            return base::py::Value::list(std::move(items));
        }
        // Objects have no counterpart among the kinds above and are carried as their JSON text.
        default: return base::py::Value(v.dump());
    }
}

}  // namespace

// A string is returned as it is, without quotes; other values take their Python text form, so true
// reads "True".
std::string text_hodnoty(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    return base::py::str(py_hodnota(v)).toStdString();
}

// Checks the whole grammar by hand before converting, since from_chars alone would accept "inf"
// and "nan" and would stop quietly at the first foreign character. "-1.5e3" gives -1500; "1e",
// "12,5" and "12 mm" give nothing.
std::optional<double> cislo_z_textu(std::string_view text) {
    // White space as Python's strip() knows it; the number itself is ASCII.
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const std::string t = base::py::strip(s).toStdString();
    std::size_t i = 0;
    const std::size_t n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    // from_chars does not take a leading plus, so conversion starts after the sign and a minus is
    // applied again at the return.
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
    }
    // Digits on both sides of the point are counted together: "5." and ".5" pass, "." and an empty
    // text do not.
    if (digits == 0) return std::nullopt;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t exp_digits = 0;
        while (i < n && t[i] >= '0' && t[i] <= '9') ++i, ++exp_digits;
        if (exp_digits == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    double value = 0.0;
    const auto res = std::from_chars(t.data() + start, t.data() + n, value, std::chars_format::general);
    // A well-formed number can still be out of range: "1e999" fails here.
    if (res.ec != std::errc() || res.ptr != t.data() + n || !std::isfinite(value)) return std::nullopt;
    // t holds at least one digit by now, so reading its first character is valid.
    return t[0] == '-' ? -value : value;
}

// Booleans count as 1.0 and 0.0 and text is parsed; null, lists, objects and non-finite reals give
// no value.
std::optional<double> na_realne(const Json& v) {
    switch (v.type()) {
        case Json::value_t::boolean: return v.get<bool>() ? 1.0 : 0.0;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return v.get<double>();
        case Json::value_t::number_float: {
            const double d = v.get<double>();
            if (!std::isfinite(d)) return std::nullopt;
            return d;
        }
        case Json::value_t::string: return cislo_z_textu(v.get_ref<const std::string&>());
        default: return std::nullopt;
    }
}

namespace {

Json z_property_value(const ifc::PropertyValue& v) {
    using K = base::py::Value::Kind;
    switch (v.kind) {
        case K::Bool: return v.i != 0;
        case K::Int: return static_cast<std::int64_t>(v.i);
        case K::Float: return v.f;
        case K::Str: return v.s.toStdString();
        case K::List:
        case K::Tuple: {
            Json out = Json::array();
            // A list without storage becomes an empty array, not null.
            if (v.items)
                for (const auto& x : *v.items) out.push_back(z_property_value(x));
            return out;
        }
        // Kinds without a case above become null.
        default: return nullptr;
    }
}

const ifc::Entity* odkaz(const ifc::Entity& e, std::string_view attr) { return ifc_odkaz(e, attr); }
std::string ifc_dotazy_text_atributu(const ifc::Entity& e, std::string_view attr) { return ifc_text(e, attr); }

// A numeric attribute as a real; throws for an unset one.
double cislo_atributu(const ifc::Entity& e, std::string_view attr) { return e.get(attr).as_double(); }

// A numeric attribute as stored: a real, or null when unset.
Json rozmer(const ifc::Entity& e, std::string_view attr) {
    const ifc::Value v = e.get(attr);
    if (v.is_none()) return nullptr;
    return v.as_double();
}

std::string fmt_g(double x) { return base::py::fmt_g(x); }

}  // namespace

// Anything but a single entity, such as an unset attribute or a list, gives nullptr, so callers
// have one condition to test.
const ifc::Entity* ifc_odkaz(const ifc::Entity& e, std::string_view attr) {
    const ifc::Value v = e.get(attr);
    if (v.kind() != ifc::Value::Kind::Entity) return nullptr;
    return v.as_entity();
}

std::string ifc_text(const ifc::Entity& e, std::string_view attr) {
    const ifc::Value v = e.get(attr);
    if (v.is_none()) return {};
    // Unwrapping lets a text inside a typed value be read directly. Other kinds take the longer
    // way through JSON, so numbers get their Python text form.
    const ifc::Value w = v.wrapped();
    if (w.kind() == ifc::Value::Kind::String || w.kind() == ifc::Value::Kind::Enum) return std::string(w.as_string());
    return text_hodnoty(hodnota_ifc(v));
}

Json objekt(std::size_t n) {
    Json o = Json::object();
    // Reaches the container beneath the JSON object to reserve room, which spares moving entries
    // while up to n keys are added. It relies on an object type built on a vector-like container.
    static_cast<Json::object_t::Container&>(o.get_ref<Json::object_t&>()).reserve(n);
    return o;
}

Json hodnota_ifc(const ifc::Value& v) {
    if (v.is_none()) return nullptr;
    return z_property_value(ifc::to_property_value(v));
}

// --- element queries -------------------------------------------------------------

namespace {

// Tests whether the last four values are 0, 0, 0, 1, the bottom row of an affine matrix stored row
// by row. Stored column by column, a translation by (5, 0, 0) would put its 5 at position 12 and
// fail the test.
bool afinny_spodok(const double m[16]) {
    return std::abs(m[12]) <= 1e-6 && std::abs(m[13]) <= 1e-6 && std::abs(m[14]) <= 1e-6 &&
           std::abs(m[15] - 1.0) <= 1e-6 + 1e-5 * 1.0;
}

}  // namespace

Mat4 ifc_matrix(const std::vector<double>& values) {
    Mat4 out = jednotkova();
    if (values.size() == 16) {
        double rows[16], cols[16];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                rows[4 * r + c] = values[4 * r + c];
                cols[4 * r + c] = values[4 * c + r];
            }
        const double* pick = afinny_spodok(rows) ? rows : (afinny_spodok(cols) ? cols : rows);
        for (int i = 0; i < 16; ++i) out[i] = pick[i];
    } else if (values.size() == 12) {
        // Twelve values are the upper three rows; the bottom row stays that of the identity. Any
        // length other than 12 or 16 returns the identity unchanged.
        for (int i = 0; i < 12; ++i) out[i] = values[i];
    }
    return out;
}

Mat4 ifc_matrix(const ifc::IteratorShape& shape) {
    std::vector<double> flat(shape.matrix.data(), shape.matrix.data() + 16);  // column by column
    return ifc_matrix(flat);
}

// Decomposition takes precedence over containment: a part of an assembly leads to the assembly,
// and only the next step leads on to the storey. Once a decomposing relation exists, its answer is
// final even when it names no object.
const ifc::Entity* ifc_parent(const ifc::Entity& obj) {
    try {
        if (obj.has_inverse("Decomposes")) {
            const auto rels = obj.inverse("Decomposes");
            if (!rels.empty()) return odkaz(*rels.front(), "RelatingObject");
        }
        if (obj.has_inverse("ContainedInStructure")) {
            const auto rels = obj.inverse("ContainedInStructure");
            if (!rels.empty()) return odkaz(*rels.front(), "RelatingStructure");
        }
    } catch (const std::exception&) {
    }
    return nullptr;
}

Json ifc_pset_map(const ifc::Entity& el) {
    Json out = Json::object();
    try {
        if (!el.has_inverse("IsDefinedBy")) return out;
        for (const ifc::Entity* rel : el.inverse("IsDefinedBy")) {
            if (!rel->is_a("IfcRelDefinesByProperties")) continue;
            // Absent, or (IFC4) a set of several definitions: not a property set.
            const ifc::Entity* pset = odkaz(*rel, "RelatingPropertyDefinition");
            if (!pset || !pset->is_a("IfcPropertySet")) continue;
            // Filled aside and moved into the result after its last property, so an exception
            // midway drops this set as a whole.
            Json inner = Json::object();
            for (const ifc::Entity* prop : pset->get("HasProperties").as_entities()) {
                if (!prop->is_a("IfcPropertySingleValue")) continue;
                const ifc::Value nominal = prop->get("NominalValue");
                // A property without a value leaves no key at all.
                if (nominal.is_none()) continue;
                inner[std::string(prop->get("Name").as_string())] = hodnota_ifc(nominal);
            }
            // A later set with the same name replaces the earlier one; their properties are not
            // merged.
            out[ifc_dotazy_text_atributu(*pset, "Name")] = std::move(inner);
        }
    } catch (const std::exception&) {
        // The sets read completely so far stay.
    }
    return out;
}

std::string ifc_material(const ifc::Entity& el) {
    try {
        if (!el.has_inverse("HasAssociations")) return {};
        for (const ifc::Entity* rel : el.inverse("HasAssociations")) {
            if (!rel->is_a("IfcRelAssociatesMaterial")) continue;
            const ifc::Entity* mat = odkaz(*rel, "RelatingMaterial");
            // Only a plain IfcMaterial is read. Other material definitions are passed over and the
            // search goes on; the first plain one decides, even if its name is empty.
            if (mat && mat->is_a("IfcMaterial")) return ifc_dotazy_text_atributu(*mat, "Name");
        }
    } catch (const std::exception&) {
    }
    return {};
}

const ifc::Entity* ifc_profile_def(const ifc::Entity& el) {
    try {
        const ifc::Entity* rep = odkaz(el, "Representation");
        if (!rep) return nullptr;
        for (const ifc::Entity* r : rep->get("Representations").as_entities()) {
            if (!r->is_a("IfcShapeRepresentation")) continue;
            // The first extruded solid found decides. Only direct items are examined, so a solid
            // nested inside another item, such as a boolean result, is not reached.
            for (const ifc::Entity* item : r->get("Items").as_entities())
                if (item->is_a("IfcExtrudedAreaSolid")) return odkaz(*item, "SweptArea");
        }
    } catch (const std::exception&) {
    }
    return nullptr;
}

std::string ifc_profile_name(const ifc::Entity* prof) {
    if (!prof) return {};
    try {
        if (prof->has_attribute("ProfileName")) {
            std::string name = ifc_dotazy_text_atributu(*prof, "ProfileName");
            if (!name.empty()) return name;
        }
        const ifc::Entity& p = *prof;
        if (p.is_a("IfcIShapeProfileDef"))
            return "I" + fmt_g(cislo_atributu(p, "OverallDepth")) + "x" + fmt_g(cislo_atributu(p, "OverallWidth"));
        if (p.is_a("IfcLShapeProfileDef"))
            return "L" + fmt_g(cislo_atributu(p, "Depth")) + "x" + fmt_g(cislo_atributu(p, "Width")) + "x" +
                   fmt_g(cislo_atributu(p, "Thickness"));
        if (p.is_a("IfcRectangleProfileDef"))
            return "REC" + fmt_g(cislo_atributu(p, "XDim")) + "x" + fmt_g(cislo_atributu(p, "YDim"));
        if (p.is_a("IfcCircleProfileDef")) return "R" + fmt_g(2.0 * cislo_atributu(p, "Radius"));
    } catch (const std::exception&) {
    }
    return {};
}

Json ifc_profile_dims(const ifc::Entity* prof) {
    Json out = Json::object();
    if (!prof) return out;
    try {
        const ifc::Entity& p = *prof;
        if (p.is_a("IfcIShapeProfileDef")) {
            // An unset dimension is written as null and the other keys are kept.
            out["h"] = rozmer(p, "OverallDepth");
            out["b"] = rozmer(p, "OverallWidth");
            out["tw"] = rozmer(p, "WebThickness");
            out["tf"] = rozmer(p, "FlangeThickness");
            out["r"] = rozmer(p, "FilletRadius");
        } else if (p.is_a("IfcLShapeProfileDef")) {
            out["h"] = rozmer(p, "Depth");
            out["b"] = rozmer(p, "Width");
            out["t"] = rozmer(p, "Thickness");
            out["r"] = rozmer(p, "FilletRadius");
        } else if (p.is_a("IfcRectangleProfileDef")) {
            out["x"] = rozmer(p, "XDim");
            out["y"] = rozmer(p, "YDim");
        } else if (p.is_a("IfcCircleProfileDef")) {
            // Doubling needs an actual number, so unlike the dimensions above an unset radius
            // throws and leaves the result empty.
            out["d"] = 2.0 * cislo_atributu(p, "Radius");
        }
    } catch (const std::exception&) {
        // Discards keys already written, so a failed read gives an empty object and not a partial
        // one.
        return Json::object();
    }
    return out;
}

const ifc::Entity* ifc_assembly_obj(const ifc::Entity& el) {
    try {
        if (!el.has_inverse("Decomposes")) return nullptr;
        for (const ifc::Entity* rel : el.inverse("Decomposes")) {
            // Stricter than ifc_parent: only aggregation makes an assembly, and a relation without
            // an object is skipped in favour of the next.
            if (!rel->is_a("IfcRelAggregates")) continue;
            if (const ifc::Entity* obj = odkaz(*rel, "RelatingObject")) return obj;
        }
    } catch (const std::exception&) {
    }
    return nullptr;
}

std::optional<std::string> ifc_assembly(const ifc::Entity& el) {
    const ifc::Entity* obj = ifc_assembly_obj(el);
    if (!obj) return std::nullopt;
    return ifc_dotazy_text_atributu(*obj, "GlobalId");
}

namespace {

std::string orezany_text(const Json& v) { return base::py::strip(QString::fromStdString(text_hodnoty(v))).toStdString(); }

}  // namespace

std::string ifc_assembly_mark(const ifc::Entity* obj) {
    if (!obj) return {};
    const Json psets = ifc_pset_map(*obj);
    const Json& set = sada(psets, "Tekla Assembly");
    // The first key with a value that is not empty wins. The set read is that of the assembly
    // object, not of the part.
    for (const char* key : {"Assembly/Cast unit Mark", "Assembly mark", "Cast unit Mark"}) {
        auto it = set.find(key);
        if (it != set.end() && !je_prazdna(*it)) return orezany_text(*it);
    }
    // Objects without a Tag (a storey that aggregates parts) have no mark.
    if (obj->has_attribute("Tag")) {
        const Json tag = hodnota_ifc(obj->get("Tag"));
        if (!je_prazdna(tag)) return orezany_text(tag);
    }
    return {};
}

std::optional<double> ifc_assembly_weight(const ifc::Entity* obj) {
    if (!obj) return std::nullopt;
    const Json psets = ifc_pset_map(*obj);
    const Json& set = sada(psets, "Tekla Assembly");
    for (const char* key : {"Assembly/Cast unit weight", "Assembly weight"}) {
        auto it = set.find(key);
        // A null or unreadable value moves on to the next key, but 0 is accepted as a weight
        // because je_prazdna is not consulted.
        if (it == set.end() || it->is_null()) continue;
        // The value's text is read: True or 12,5 do not count as weights.
        if (auto w = cislo_z_textu(text_hodnoty(*it))) return w;
    }
    return std::nullopt;
}

// --- spatial tree ------------------------------------------------------------------

const UzolIfc* StromIfc::najdi(const std::string& id) const {
    auto it = podla_id.find(id);
    // The pointer leads into the uzly vector and becomes invalid when nodes are added.
    return it == podla_id.end() ? nullptr : &uzly[it->second];
}

namespace {

Json uzol_json(const StromIfc& s, std::size_t i) {
    const UzolIfc& u = s.uzly[i];
    Json n = objekt(5);
    n["id"] = u.id;
    n["meno"] = u.meno;
    n["typ"] = u.typ;
    Json deti = Json::array();
    // The recursion ends because build_ifc_tree links a node to at most one parent and does not
    // close a circle.
    for (std::size_t k : u.deti) deti.push_back(uzol_json(s, k));
    n["deti"] = std::move(deti);
    n["rodic"] = u.rodic ? Json(*u.rodic) : Json();
    return n;
}

std::string id_uzla(const ifc::Entity& obj) {
    std::string gid = ifc_dotazy_text_atributu(obj, "GlobalId");
    if (!gid.empty()) return gid;
    // An entity without a GlobalId is identified by its number in the file's data, so entity 42
    // becomes "_42".
    return "_" + std::to_string(obj.id());
}

}  // namespace

Json StromIfc::korene_json() const {
    Json out = Json::array();
    for (std::size_t k : korene) out.push_back(uzol_json(*this, k));
    return out;
}

Json StromIfc::strom_json() const {
    Json root = objekt(4);
    root["id"] = "root";
    root["meno"] = "Model";
    root["typ"] = "root";
    root["deti"] = korene_json();
    return root;
}

// Adds each element and then climbs its ancestors until it meets a known node or a root. Two beams
// on one storey share it: the first beam creates the storey and what lies above, the second adds
// just its own node and a link.
StromIfc build_ifc_tree(const std::vector<const ifc::Entity*>& elements) {
    StromIfc s;
    // Returns the position, not a reference, because uzly may reallocate when the next node is
    // pushed.
    auto novy = [&](const ifc::Entity& obj, std::string id) {
        UzolIfc u;
        u.id = std::move(id);
        u.meno = ifc_dotazy_text_atributu(obj, "Name");
        u.typ = std::string(obj.is_a());
        if (u.meno.empty()) u.meno = u.typ;
        const std::size_t i = s.uzly.size();
        s.podla_id.emplace(u.id, i);
        s.uzly.push_back(std::move(u));
        return i;
    };
    for (const ifc::Entity* el : elements) {
        if (!el) continue;
        std::string id = id_uzla(*el);
        // A repeated element, or one already created as an ancestor of an earlier one, has its
        // chain in place and must not be linked a second time.
        if (s.podla_id.count(id)) continue;
        // The element's node, then its ancestors up to a node that exists.
        std::vector<std::size_t> retaz{novy(*el, std::move(id))};
        const ifc::Entity* obj = el;
        for (;;) {
            const std::size_t cur = retaz.back();
            const ifc::Entity* parent = ifc_parent(*obj);
            if (!parent) {
                s.korene.push_back(cur);
                break;
            }
            std::string pid = id_uzla(*parent);
            auto it = s.podla_id.find(pid);
            std::size_t p = 0;
            bool existuje = it != s.podla_id.end();
            if (existuje) {
                p = it->second;
                // Only a node of the current climb can close a circle, since earlier chains
                // already ended at a root. If A lies in B and B in A, starting from A creates B,
                // then finds A again, and B becomes the root with A below it.
                if (std::find(retaz.begin(), retaz.end(), p) != retaz.end()) {
                    s.korene.push_back(cur);  // the chain returns into itself
                    break;
                }
            } else {
                p = novy(*parent, std::move(pid));
            }
            // The parent is stored as an id and the children as positions, which stay valid when
            // the vector grows.
            s.uzly[cur].rodic = s.uzly[p].id;
            s.uzly[p].deti.push_back(cur);
            // A known parent is already linked to its own ancestors; climbing further would add it
            // to its parent's children twice.
            if (existuje) break;
            retaz.push_back(p);
            obj = parent;
        }
    }
    return s;
}

// --- records ---------------------------------------------------------------------

std::pair<Vec3, Vec3> rozsah_vrcholov(const std::vector<double>& verts) {
    // Fewer than three values hold no vertex, so the range collapses to the origin.
    if (verts.size() < 3) return {Vec3{0.0, 0.0, 0.0}, Vec3{0.0, 0.0, 0.0}};
    Vec3 lo{verts[0], verts[1], verts[2]}, hi = lo;
    // The bound tests the third coordinate, which leaves out an incomplete last vertex.
    for (std::size_t i = 3; i + 2 < verts.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], verts[i + k]);
            hi[k] = std::max(hi[k], verts[i + k]);
        }
    return {lo, hi};
}

// Copies through (row, column) access, so the result is row by row whatever the storage order of
// the source; a translation lands at positions 3, 7 and 11.
Mat4 z_eigen(const ifc::Mat4& m) {
    Mat4 out{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[4 * r + c] = m(r, c);
    return out;
}

// The inverse of z_eigen: position 4 * r + c returns to row r, column c.
ifc::Mat4 do_eigen(const Mat4& m) {
    ifc::Mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out(r, c) = m[4 * r + c];
    return out;
}

const Json& sada(const Json& psets, const char* name) {
    // One shared empty object serves every missing set, so callers can search the result without a
    // null test. An entry that is not an object is treated as missing as well.
    static const Json empty = Json::object();
    auto it = psets.find(name);
    if (it == psets.end() || !it->is_object()) return empty;
    return *it;
}

}  // namespace viewer::model3d
