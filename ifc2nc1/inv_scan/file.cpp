// The inventory scan of one IFC file and its command.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include <QFileInfo>
#include <Standard_Failure.hxx>

#include "base/errors.hpp"
#include "base/files.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "ifc/util.hpp"
#include "ifc2nc1/inv_scan/inv_scan.hpp"
#include "ifc2nc1/inv_scan/inv_scan_detail.hpp"

namespace ifc2nc1::inv_scan {

namespace py = base::py;
using Json = base::Json;

namespace {

std::string u8(const QString& s) { return s.toStdString(); }

// Asks has_attribute first, so a class without the attribute gives an empty string, the same as an
// attribute that is unset.
QString text_or_empty(const ifc::Entity& e, std::string_view name) {
    if (!e.has_attribute(name)) return {};
    ifc::Value v = e.get(name);
    if (v.is_none()) return {};
    return v.as_qstring();
}

// "Kind: message" of any failure.
QString failure_text(std::exception_ptr p) {
    // Rethrowing lets the catch clauses sort the failure by its type. The pointer must not be
    // null; both callers pass std::current_exception() from inside a catch block.
    try {
        std::rethrow_exception(p);
    } catch (const base::Error& e) {
        return QString::fromStdString(e.type_name()) + ": " + e.reason();
    } catch (const Standard_Failure& e) {
        return QString::fromUtf8(e.DynamicType()->Name()) + ": " + QString::fromUtf8(e.GetMessageString());
    } catch (const std::exception& e) {
        return QStringLiteral("Error: ") + QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Error: unknown failure");
    }
}

// Builds one part's record by walking its property sets in order. For mark, assembly mark, profile
// and material the first set that gives non-empty text wins, and later sets only fill what is
// still empty. Nothing is caught here, so a failure reaches scan_file, which writes a short error
// record instead.
Json part_entry(const ifc::Entity& el, double unit_mm) {
    const PropList props = flat_props(el);
    QString mark, mark_src, asm_mark, profile, material;
    QStringList alts;
    // The four slots are length, width, height and weight, in the order of qkeys and of the "_q"
    // keys written below; all three must stay in step.
    std::optional<double> q[4];
    const QStringList* qkeys[4] = {&LEN_KEYS, &WID_KEYS, &HEI_KEYS, &WGT_KEYS};
    for (const PropSet& set : props) {
        const QString sn = _n(set.name);
        if (auto p = pick(set.props, MARK_KEYS)) {
            // A value that strips to nothing leaves mark empty, so the next set may still supply
            // both mark and mark_src.
            if (mark.isEmpty()) {
                mark = py::strip(py::str(p->value));
                mark_src = set.name + "." + p->key;
            } else {
                alts.push_back(py::strip(py::str(p->value)));
            }
        }
        if (auto p = pick(set.props, ASM_KEYS); p && asm_mark.isEmpty()) asm_mark = py::strip(py::str(p->value));
        if (auto p = pick(set.props, PROFILE_KEYS); p && profile.isEmpty()) profile = py::strip(py::str(p->value));
        // A numeric pick is refused as a material name. pick gives one property per set, so the
        // search then goes on in the next set, not with another key of this one.
        if (auto p = pick(set.props, MAT_KEYS); p && material.isEmpty() && !is_number(p->value))
            material = py::strip(py::str(p->value));
        // Dimensions are read only from sets whose normalised name passes this test:
        // "BaseQuantities" does through "quant", and a name like "Qto_Beam" through its start.
        if (sn.contains(QLatin1String("quant")) || sn.startsWith(QLatin1String("qto")) ||
            sn.contains(QLatin1String("tekla"))) {
            for (int k = 0; k < 4; ++k) {
                // The first value that reads as a number holds the slot; text that does not parse
                // leaves it open for a later set.
                if (q[k]) continue;
                if (auto p = pick(set.props, *qkeys[k]))
                    if (auto v = _num(p->value)) q[k] = v;
            }
        }
    }
    const auto [mat_assoc, prof_mat] = material_name(el);
    const GeomClass g = classify(el, unit_mm);
    const QString tname = type_name(el);
    const Parent parent = parent_assembly(el);

    // Drops repeats but keeps first-seen order: B1, B2, B1 becomes "B1|B2".
    QStringList alt_unique;
    for (const QString& a : alts)
        if (!alt_unique.contains(a)) alt_unique.push_back(a);

    Json e = Json::object();
    e["cls"] = std::string(el.is_a());
    e["guid"] = u8(text_or_empty(el, "GlobalId"));
    e["name"] = u8(text_or_empty(el, "Name"));
    e["tag"] = u8(text_or_empty(el, "Tag"));
    e["object_type"] = u8(text_or_empty(el, "ObjectType"));
    e["type_name"] = u8(tname);
    e["mark"] = u8(mark);
    e["mark_src"] = u8(mark_src);
    e["mark_alts"] = u8(alt_unique.join('|'));
    e["asm_mark"] = u8(asm_mark);
    e["profile_pset"] = u8(profile);
    e["profile_mat"] = u8(prof_mat);
    e["material_pset"] = u8(material);
    e["material_assoc"] = u8(mat_assoc);
    e["length_q"] = base::json_or_null(q[0]);
    e["width_q"] = base::json_or_null(q[1]);
    e["height_q"] = base::json_or_null(q[2]);
    e["weight_q"] = base::json_or_null(q[3]);
    e["parent_name"] = u8(parent.name);
    e["parent_tag"] = u8(parent.tag);
    e["parent_cls"] = u8(parent.cls);
    e["hole_ev"] = u8(hole_evidence(g));
    const Json gj = to_json(g);
    // The geometry keys go in flat beside the others, so a geometry key with the same name would
    // replace a value set above.
    for (auto it = gj.begin(); it != gj.end(); ++it) e[it.key()] = it.value();
    return e;
}

}  // namespace

// Failures in opening the file, reading the header, listing the candidates or checking the size
// leave this function. The applications, the unit, the class counts and the single parts each have
// their own catch, so trouble there costs only that piece of the record.
Json scan_file(const QString& path) {
    const auto t0 = std::chrono::steady_clock::now();
    std::unique_ptr<ifc::File> f = ifc::File::open(path);
    const HeaderInfo header = header_info(*f);

    QStringList apps;
    try {
        const auto all = f->by_type("IfcApplication");
        for (size_t k = 0; k < all.size() && k < 5; ++k)
            apps.push_back(py::strip(text_or_empty(*all[k], "ApplicationFullName") + " " +
                                     text_or_empty(*all[k], "Version")));
    } catch (...) {
    }

    // Millimetres per file unit. A scale of 0.001 gives 1, and 1000 (metres) stays when the scale
    // throws or is zero, negative or not finite.
    double unit_mm = 1000.0;
    try {
        const double s = 1000.0 * ifc::unit_scale(*f);
        if (std::isfinite(s) && s > 0.0) unit_mm = s;
    } catch (...) {
    }

    Json counts = Json::object();
    for (const QString& cls : COUNT_CLASSES) {
        // A class whose lookup throws is written as 0, so each listed class has its key in the
        // record.
        long long n = 0;
        try {
            n = static_cast<long long>(f->by_type(u8(cls), false).size());
        } catch (...) {
        }
        counts[u8(cls)] = n;
    }

    std::vector<std::pair<std::string_view, long long>> others;
    try {
        // Maps a class name to its row in others, which keeps the rows in first-seen order.
        std::unordered_map<std::string_view, size_t> at;
        for (const ifc::Entity* e : f->by_type("IfcElement")) {
            auto [it, fresh] = at.try_emplace(e->is_a(), others.size());
            if (fresh) others.emplace_back(e->is_a(), 0);
            ++others[it->second].second;
        }
    } catch (...) {
    }
    // The stable sort leaves ties in first-seen order: counts 5, 7, 5 for A, B, C become B, A, C.
    // The cut to twelve therefore does not vary between runs on one file.
    std::stable_sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (others.size() > 12) others.resize(12);
    Json other = Json::object();
    for (const auto& [cls, n] : others) other[std::string(cls)] = n;

    std::vector<const ifc::Entity*> cands;
    for (const QString& cls : PART_CLASSES)
        for (const ifc::Entity* e : f->by_type(u8(cls), false)) cands.push_back(e);
    // Proxies count as parts only when they have a Representation.
    for (const ifc::Entity* e : f->by_type("IfcBuildingElementProxy", false))
        if (!e->get("Representation").is_none()) cands.push_back(e);

    Json parts = Json::array();
    for (const ifc::Entity* el : cands) {
        try {
            parts.push_back(part_entry(*el, unit_mm));
        } catch (...) {
            // Cut to 150 characters, so a long message cannot swell the record. The part stays in
            // the list, and n_parts_total includes failed parts.
            const QString why = py::cp_slice(failure_text(std::current_exception()), 0, 150);
            Json e = Json::object();
            e["cls"] = std::string(el->is_a());
            e["guid"] = u8(text_or_empty(*el, "GlobalId"));
            e["name"] = u8(text_or_empty(*el, "Name"));
            e["error"] = u8(why);
            parts.push_back(std::move(e));
        }
    }

    QStringList family_text = {header.originating_system, header.preprocessor, header.authorization};
    family_text += apps;

    const QFileInfo info(path);
    // QFileInfo reports size 0 for a missing file, so without this test a file that vanished
    // during the scan would be recorded as empty.
    if (!info.exists()) throw base::IOError("cannot read the size of " + path);

    Json rec = Json::object();
    rec["path"] = u8(path);
    rec["schema"] = std::string(f->schema());
    rec["size"] = static_cast<long long>(info.size());
    rec["unit_mm"] = unit_mm;
    rec["header"] = to_json(header);
    Json a = Json::array();
    for (const QString& s : apps) a.push_back(u8(s));
    rec["applications"] = std::move(a);
    rec["app_family"] = u8(app_family(family_text.join(' ')));
    rec["counts"] = std::move(counts);
    rec["other_elements"] = std::move(other);
    // Taken before the move below, after which parts no longer holds the list.
    const auto n_parts = parts.size();
    rec["parts"] = std::move(parts);
    rec["n_parts_total"] = static_cast<long long>(n_parts);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    rec["secs"] = py::round(secs, 1);
    return rec;
}

// Takes the input and output paths and returns 0 on success, 1 on failure and 2 on a wrong
// argument count.
int inventory_main(const QStringList& args) {
    if (args.size() != 2) {
        std::fputs("usage: ifc2nc1_inv_scan <file.ifc> <out.json>\n", stderr);
        return 2;
    }
    try {
        // The scan finishes before the output is touched, so a failed scan writes nothing.
        const Json rec = scan_file(args[0]);
        base::DumpOptions o;
        o.indent = 2;
        o.ensure_ascii = false;
        base::atomic_write(args[1], QByteArray::fromStdString(base::dumps(rec, o) + "\n"));
        return 0;
    } catch (...) {
        std::fputs((failure_text(std::current_exception()) + "\n").toUtf8().constData(), stderr);
        return 1;
    }
}

}  // namespace ifc2nc1::inv_scan
