// The representation description of an element's Body, the read-only
// inventory of parts and assemblies of an IFC file, and the header scan of
// an NC1 folder tree.

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

#include <QRegularExpression>

#include "base/errors.hpp"
#include "base/py/pytext.hpp"
#include "ifc2nc1/attr.hpp"
#include "ifc2nc1/lib/lib.hpp"
#include "ifc2nc1/lib/lib_detail.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "step2nc1/check.hpp"

namespace ifc2nc1::lib {

using namespace ifc2nc1::attr;

namespace {

namespace py = base::py;
namespace fs = std::filesystem;
using inv_scan::PropValue;

// An optional text attribute: empty when unset (or, with `may_lack`, when the
// class has no such attribute).
QString scan_text_attr(const ifc::Entity& e, std::string_view name, bool may_lack = false) {
    if (may_lack && !e.has_attribute(name)) return {};
    const ifc::Value v = e.get(name);
    if (v.is_none()) return {};
    return v.as_qstring();
}

// Python's str() of a property value; empty for none or absent.
QString text_of(const std::optional<PropValue>& v) {
    if (!v || v->kind == PropValue::Kind::None) return {};
    return py::str(*v);
}

PropValue value_of(const std::optional<PropValue>& v) { return v ? *v : PropValue(); }

QString short_profile(QString cls) {
    cls.remove(QStringLiteral("Ifc"));
    cls.remove(QStringLiteral("ProfileDef"));
    return cls;
}

QString cls_of(const ifc::Entity& e) {
    const std::string_view c = e.is_a();
    return QString::fromUtf8(c.data(), static_cast<qsizetype>(c.size()));
}

std::optional<QString> parent_name(const ifc::Entity& el, QString& tag) {
    tag.clear();
    if (!el.has_inverse("Decomposes")) return QString();
    for (const ifc::Entity* rel : el.inverse("Decomposes")) {
        if (!rel->is_a("IfcRelAggregates")) continue;
        const ifc::Entity& parent = need_ref(*rel, "RelatingObject");
        tag = scan_text_attr(parent, "Tag", true);
        const ifc::Value n = parent.get("Name");
        if (n.is_none()) return std::nullopt;
        return n.as_qstring();
    }
    return QString();
}

}  // namespace

// --- representation description -------------------------------------------------------

RepDescription describe_representation(const ifc::Entity& el) {
    RepDescription d;
    const ifc::Value rep = el.get("Representation");
    if (rep.is_none()) return d;
    std::vector<QString> cutters;
    int steps = 0;
    const auto walk = [&](const ifc::Entity& top) {
        // Depth first, the first operand's whole tree before the second's.
        std::vector<std::pair<const ifc::Entity*, bool>> stack{{&top, true}};
        while (!stack.empty()) {
            if (++steps > DESCRIBE_STEPS)
                throw base::ValueError(el.label() + ": the Body representation nests too deep or holds itself");
            const auto [it, main] = stack.back();
            stack.pop_back();
            if (it->is_a("IfcBooleanResult")) {
                ++d.n_bool;
                stack.emplace_back(&need_ref(*it, "SecondOperand"), false);
                stack.emplace_back(&need_ref(*it, "FirstOperand"), true);
            } else if (it->is_a("IfcExtrudedAreaSolid")) {
                ++d.n_extruded;
                const ifc::Entity& p = need_ref(*it, "SweptArea");
                if (main && d.profile_def.isEmpty()) {
                    d.profile_def = cls_of(p);
                    d.depth = it->get("Depth").as_double();
                    if (p.is_a("IfcArbitraryClosedProfileDef")) {
                        const ifc::Value c = p.get("OuterCurve");
                        const ifc::Entity* curve = c.kind() == ifc::Value::Kind::Entity ? c.as_entity() : nullptr;
                        if (curve && curve->is_a("IfcPolyline"))
                            d.poly_pts = static_cast<int>(curve->get("Points").size());
                    }
                } else if (!main) {
                    cutters.push_back(short_profile(cls_of(p)));
                }
            } else if (it->is_a("IfcPolygonalBoundedHalfSpace")) {
                ++d.n_poly_halfspace;
            } else if (it->is_a("IfcHalfSpaceSolid")) {
                ++d.n_halfspace;
            } else if (it->is_a("IfcFacetedBrep") || it->is_a("IfcManifoldSolidBrep")) {
                d.has_brep = true;
            }
        }
    };
    for (const ifc::Entity* r : list_of(need_ref(el, "Representation"), "Representations")) {
        if (scan_text_attr(*r, "RepresentationIdentifier") != QStringLiteral("Body")) continue;
        d.kind = scan_text_attr(*r, "RepresentationType");
        for (const ifc::Entity* item : list_of(*r, "Items")) {
            ++d.items;
            walk(*item);
        }
    }
    std::sort(cutters.begin(), cutters.end(), py::cp_less);
    cutters.erase(std::unique(cutters.begin(), cutters.end()), cutters.end());
    d.cutter_profiles = QStringList(cutters.begin(), cutters.end()).join(u',');
    return d;
}

// --- inventory ---------------------------------------------------------------------------

const QStringList SCAN_PART_CLASSES = {"IfcColumn", "IfcBeam", "IfcMember", "IfcPlate"};

QString phase_of_path(const QString& path) {
    static const QRegularExpression re(QStringLiteral("Ph(\\d+)"), QRegularExpression::CaseInsensitiveOption |
                                                                        QRegularExpression::UseUnicodePropertiesOption);
    QString p = path;
    p.replace(u'\\', u'/');
    const QRegularExpressionMatch m = re.match(p);
    return m.hasMatch() ? QStringLiteral("Ph") + m.captured(1) : QStringLiteral("?");
}

IfcScan scan_ifc(const QString& path) {
    const std::unique_ptr<ifc::File> f = ifc::File::open(path);
    return scan_ifc(*f, path);
}

IfcScan scan_ifc(const ifc::File& f, const QString& path) {
    IfcScan out;
    out.file = path;
    out.phase = phase_of_path(path);
    out.schema = QString::fromUtf8(f.schema().data(), static_cast<qsizetype>(f.schema().size()));
    for (const ifc::Entity* el : f.by_type("IfcProduct")) {
        const QString cls = cls_of(*el);
        if (SCAN_PART_CLASSES.contains(cls)) {
            const TeklaSets t = tekla_psets(*el);
            ScanPart p;
            p.file = path;
            p.phase_dir = out.phase;
            p.cls = cls;
            p.guid = scan_text_attr(*el, "GlobalId");
            p.step_id = el->id();
            p.name = scan_text_attr(*el, "Name");
            p.tag = scan_text_attr(*el, "Tag", true);
            p.object_type = scan_text_attr(*el, "ObjectType", true);
            p.mark = py::strip(text_of(_pick(t.common, {"repere"})));
            for (const auto& [k, v] : t.common)
                if (k == QStringLiteral("Repère assemblage")) {
                    p.asm_mark = py::strip(text_of(v));
                    break;
                }
            if (p.asm_mark.isEmpty()) p.asm_mark = py::strip(text_of(_pick(t.common, {"repere assemblage", "assembly"})));
            p.profile = text_of(_pick(t.common, {"profil", "profile"}));
            if (p.profile.isEmpty()) p.profile = p.object_type;
            p.material = text_of(_pick(t.common, {"materiau", "material"}));
            p.phase_attr = value_of(_pick(t.common, {"phase"}));
            p.finish = text_of(_pick(t.common, {"finition", "finish"}));
            p.length = value_of(_pick(t.quantities, {"longueur", "length"}));
            p.width = value_of(_pick(t.quantities, {"largeur", "width"}));
            p.height = value_of(_pick(t.quantities, {"hauteur", "height"}));
            p.weight = value_of(_pick(t.quantities, {"poids", "weight"}));
            p.parent = parent_name(*el, p.parent_tag);
            p.n_voids = el->has_inverse("HasOpenings") ? static_cast<int>(el->inverse("HasOpenings").size()) : 0;
            p.placement = local_matrix(*el);
            p.rep = describe_representation(*el);
            out.parts.push_back(std::move(p));
        } else if (cls == QStringLiteral("IfcElementAssembly")) {
            const TeklaSets t = tekla_psets(*el);
            ScanAssembly a;
            a.file = path;
            a.guid = scan_text_attr(*el, "GlobalId");
            a.name = scan_text_attr(*el, "Name");
            a.tag = scan_text_attr(*el, "Tag", true);
            a.mark = text_of(_pick(t.assembly, {"repere"}));
            a.weight = value_of(_pick(t.assembly, {"poids", "weight"}));
            if (el->has_inverse("IsDecomposedBy"))
                for (const ifc::Entity* rel : el->inverse("IsDecomposedBy"))
                    a.n_children += static_cast<int>(rel->get("RelatedObjects").size());
            a.placement = local_matrix(*el);
            out.assemblies.push_back(std::move(a));
        } else if (cls == QStringLiteral("IfcMechanicalFastener")) {
            ++out.n_fasteners;
        } else {
            ++out.n_other;
        }
    }
    return out;
}

// --- NC1 folder scan -------------------------------------------------------------------

std::vector<NcScan> scan_nc(const QString& root) {
    static const QRegularExpression nc_rx(QStringLiteral("\\.nc[12]\\z"), QRegularExpression::CaseInsensitiveOption);
    std::vector<QString> found;
    std::error_code ec;
    // Folders to look into: (path as text, filesystem path).
    std::vector<std::pair<QString, fs::path>> todo{{root, fs::path(root.toStdU16String())}};
    if (!fs::is_directory(todo[0].second, ec)) return {};
    const QString sep = QString(QChar(fs::path::preferred_separator));
    while (!todo.empty()) {
        const auto [text, dir] = todo.back();
        todo.pop_back();
        fs::directory_iterator it(dir, ec);
        if (ec) {
            ec.clear();
            continue;
        }
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            if (ec) break;
            const QString name = QString::fromStdU16String(it->path().filename().u16string());
            if (name.startsWith(u'.')) continue;
            const QString p = text.endsWith(sep) || text.endsWith(u'/') ? text + name : text + sep + name;
            if (nc_rx.match(name).hasMatch()) found.push_back(p);
            if (it->is_directory(ec) && !it->is_symlink(ec)) todo.emplace_back(p, it->path());
            ec.clear();
        }
        ec.clear();
    }
    std::sort(found.begin(), found.end(), py::cp_less);

    std::vector<NcScan> out;
    out.reserve(found.size());
    for (const QString& p : found) {
        NcScan r;
        r.path = p;
        const QString file = p.mid(std::max(p.lastIndexOf(u'/'), p.lastIndexOf(u'\\')) + 1);
        const qsizetype dot = file.lastIndexOf(u'.');
        r.ext = py::lower(file.mid(dot));
        r.stem = file.left(dot);
        r.phase_dir = phase_of_path(p);
        QString slashes = p;
        slashes.replace(u'\\', u'/');
        r.kind = slashes.split(u'/').contains(QStringLiteral("plats")) ? QStringLiteral("plats") : QStringLiteral("profils");
        try {
            const nc1::Part part = nc1::interpreter::parse(p);
            const nc1::Header& h = part.header;
            r.piece = py::strip(h.piece);
            r.profile = py::strip(h.profile_name);
            r.type = py::upper(h.type_code);
            r.length = h.length;
            r.h = h.height;
            r.b = h.width;
            r.tf = h.flange_thickness;
            r.tw = h.web_thickness;
            r.qty = h.quantity;
            r.phase_hdr = h.phase;
            r.drawing = h.drawing;
            r.n_holes = static_cast<int>(part.holes.size());
            for (const auto& c : part.contours) {
                if (c.kind == QStringLiteral("AK")) ++r.n_ak;
                if (c.kind == QStringLiteral("IK")) ++r.n_ik;
            }
            r.grade = h.grade;
            r.order = h.order;
            r.weight_per_m = h.weight_per_m;
            r.read = true;
        } catch (const std::exception&) {
            r = NcScan{r.path, r.ext, r.stem, r.phase_dir, r.kind};
            r.err = py::cp_slice(step2nc1::current_failure(), 0, 200);
        }
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace ifc2nc1::lib
